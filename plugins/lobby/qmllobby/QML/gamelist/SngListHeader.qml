import QtQuick 2.12

// The sit-and-go captions: name, game, players and buy-in.
TrnListHeader {
    sng: true
}
