import QtQuick 2.3
import "qrc:///res/qml2/Lobby/styles"
import "qrc:///res/qml2/componentstyles" as Base

// The theme's set for the second-generation lobby: the compiled-in one,
// with the names of the list tables on the left and in bold.
CLobbyContentStyleDefault {
    // Ring games and beams: id, name, icons, game, limit, blinds, players,
    // waiting, average pot, players per flop, hands per hour.
    sCD_MainInnerRinggame: Base.CTableColumnData {
        align: [Text.AlignHCenter, Text.AlignLeft, Text.AlignHCenter, Text.AlignHCenter, Text.AlignHCenter,
                Text.AlignRight, Text.AlignHCenter, Text.AlignHCenter, Text.AlignRight, Text.AlignHCenter,
                Text.AlignHCenter, Text.AlignHCenter]
        fontweight: [Font.Normal, Font.DemiBold]
    }
    // Sit-and-goes: id, name, icons, game, buy-in, players, status.
    sCD_MainInnerSng: Base.CTableColumnData {
        align: [Text.AlignHCenter, Text.AlignLeft, Text.AlignHCenter, Text.AlignHCenter, Text.AlignRight,
                Text.AlignHCenter, Text.AlignHCenter]
        fontweight: [Font.Normal, Font.DemiBold]
    }
    // Tournaments: id, date, name, icons, game, buy-in, players, status.
    sCD_MainInnerTrn: Base.CTableColumnData {
        align: [Text.AlignHCenter, Text.AlignLeft, Text.AlignLeft, Text.AlignHCenter, Text.AlignHCenter,
                Text.AlignRight, Text.AlignHCenter, Text.AlignHCenter]
        fontweight: [Font.Normal, Font.Normal, Font.DemiBold]
    }
}
