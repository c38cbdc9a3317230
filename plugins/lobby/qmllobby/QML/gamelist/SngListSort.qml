import QtQuick 2.12

// The sit-and-go sort choice, with missing players.
TrnListSort {
    sng: true
}
