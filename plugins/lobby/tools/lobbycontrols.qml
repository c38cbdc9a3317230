import QtQuick 2.5
import "qrc:/QML/res"

// The QML lobby's controls side by side on the general theme, for the
// picture scripts/screenshot-qml-lobby takes.
Rectangle {
    width: 720
    height: 400
    color: "#1f2a33"

    Column {
        x: 20
        y: 20
        spacing: 14

        Row {
            spacing: 12
            Button {
                width: 137; height: 52; text: "View table"; textcolor: "#ffffff"; textsize: 16
                bgImage: Display.graphicsDir + "/lobby/gamelists/tablelist/opentable_button_bg.png"
            }
            Button {
                width: 137; height: 52; text: "View table"; textcolor: "#ffffff"; textsize: 16
                disabled: true; textcolorDisabled: "#8a9aa5"
                bgImageDisabled: Display.graphicsDir + "/lobby/gamelists/tablelist/opentable_button_bg_disabled.png"
            }
            Button {
                width: 100; height: 52; text: "A caption too long to fit"; textcolor: "#ffffff"; textsize: 16
                bgImage: Display.graphicsDir + "/lobby/gamelists/tablelist/sortby_button_bg.png"
            }
        }
        Row {
            spacing: 12
            Label { width: 220; height: 24; text: "<img src=x> stays text"; textsize: 16 }
            LineEdit { x: 0; y: 0; width: 200; height: 25; text: "demo"; textcolor: "#e8edf0" }
        }
        Row {
            spacing: 20
            Checkbox { text: "Hide full tables"; checked: true; maxwidth: 190 }
            Checkbox { text: "Hide every table whose seats are all taken"; maxwidth: 190 }
            Checkbox { text: "Disabled"; disabled: true; textcolor: "#8a9aa5" }
        }
        Row {
            spacing: 20
            OnOffSwitch { checked: false }
            OnOffSwitch { checked: true }
            Row {
                spacing: 2
                Icon { source: "qrc:/res/icon/cashgame/speed.png"; text: "Speed table" }
                Icon { source: "qrc:/res/icon/cashgame/deepstack.png"; text: "Deep stack" }
                Icon { id: shownIcon; source: "qrc:/res/icon/cashgame/bbjp.png"; text: "Bad beat jackpot" }
            }
            Tooltip { text: "Bad beat jackpot"; bShown: true }
        }
    }

    Flickable {
        id: area
        x: 20
        y: 250
        width: 300
        height: 130
        contentHeight: 600
        clip: true
        Column {
            Repeater {
                model: 20
                Text { text: "Row " + (index + 1); color: "#e8edf0"; height: 30; font.pixelSize: 14 }
            }
        }
    }
    ScrollBar { scrollArea: area; x: 322; y: 250; width: 16; height: 130 }
    ScrollBar { scrollArea: area2; orientation: Qt.Horizontal; x: 360; y: 364; width: 200; height: 16 }
    Flickable { id: area2; x: 360; y: 250; width: 200; height: 110; contentWidth: 500; clip: true
        Rectangle { width: 500; height: 110; color: "#26333d"
            Text { x: 10; y: 40; text: "A page wider than its view"; color: "#e8edf0"; font.pixelSize: 16 } } }

    MinMaxSlider {
        x: 590
        y: 20
        entries: ["0.02", "0.10", "0.50", "2", "10", "50"]
        minindex: 1
        maxindex: 4
    }
    MinMaxSlider {
        x: 590
        y: 20
        visible: false
        entries: ["one"]
    }
}
