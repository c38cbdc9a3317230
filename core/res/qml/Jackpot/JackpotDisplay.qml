import QtQuick 2.5
import "JackpotDisplay.js" as Jackpot

// The bad-beat jackpot in spinning digit boxes: the value in hundredths,
// its currency to the left.
Item {
    id: display

    property int value: JPModel.jackpotValue
    property string currency: JPModel.jackpotCurrency
    property int spinners: 7
    property string comma: "."
    property string separator: ","
    property int digitWidth: 20
    property int maxDigitWidth: 20
    property int digitHeight: 30
    property int maxDigitHeight: 30
    property int digitSpaceWidth: 1
    property int separatorWidth: 10
    property int maxSeparatorWidth: 10
    property int fontsize: 15
    property color fontcolor: "white"
    property int fontweight: Font.Bold
    property string spinnerbgimage: ""

    readonly property bool commaShown: Jackpot.commaShown(value, spinners)
    property var digits: []
    property var boxes: []
    // What the boxes show, for the scripts that read the panel.
    readonly property string shownText: Jackpot.text(value, spinners, comma, separator)

    function rebuild() {
        var list = Jackpot.boxes(spinners, commaShown, currency)
        var unit = Jackpot.unitWidth(width, list.length, spinners, Jackpot.separatorCount(spinners, commaShown),
                                     currency.length, digitSpaceWidth)
        digitWidth = Math.max(0, Math.min(maxDigitWidth, Math.floor(unit)))
        separatorWidth = Math.max(0, Math.min(maxSeparatorWidth, Math.floor(unit / 2)))
        digitHeight = Math.max(0, Math.min(maxDigitHeight, height))
        digits = Jackpot.digits(value, spinners)
        boxes = list
    }

    onValueChanged: digits = Jackpot.digits(value, spinners)
    onCommaShownChanged: rebuild()
    onCurrencyChanged: rebuild()
    onWidthChanged: resizeTimer.restart()
    onHeightChanged: resizeTimer.restart()
    Component.onCompleted: rebuild()

    Timer {
        id: resizeTimer
        interval: 500
        onTriggered: display.rebuild()
    }

    Row {
        anchors.centerIn: parent
        spacing: display.digitSpaceWidth

        Repeater {
            model: display.boxes

            Item {
                readonly property bool isDigit: modelData.kind === "digit"
                width: isDigit || modelData.kind === "currency" ? display.digitWidth : display.separatorWidth
                height: display.digitHeight

                NumberSpinner {
                    anchors.fill: parent
                    visible: parent.isDigit
                    source: display.spinnerbgimage
                    digit: parent.isDigit && display.digits.length > modelData.index ? display.digits[modelData.index] : 0
                    fontsize: display.fontsize
                    fontcolor: display.fontcolor
                    fontweight: display.fontweight
                }

                NumberSeparator {
                    anchors.fill: parent
                    visible: !parent.isDigit
                    source: display.spinnerbgimage
                    character: modelData.kind === "comma" ? display.comma
                             : modelData.kind === "separator" ? display.separator
                             : (modelData.character || "")
                    fontsize: display.fontsize
                    fontcolor: display.fontcolor
                    fontweight: display.fontweight
                }
            }
        }
    }
}
