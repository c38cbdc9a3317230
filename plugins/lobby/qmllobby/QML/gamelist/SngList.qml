import QtQuick 2.12

// The sit-and-goes: the tournament page on the sit-and-go list, which
// feeds nothing to the information area.
TrnList {
    sng: true
}
