import QtQuick 2.5

// One seat of the table page. Nicknames come from the server: plain text.
Item {
    id: entry

    property string nameText: ""
    property string moneyText: ""
    property QtObject style: null
    property string folder: ""

    width: 145
    height: 20

    Image {
        x: 5
        anchors.verticalCenter: parent.verticalCenter
        source: entry.folder + "players.png"
    }
    Text {
        objectName: "playerName"
        x: 25
        width: 55
        height: parent.height
        verticalAlignment: Text.AlignVCenter
        textFormat: Text.PlainText
        elide: Text.ElideRight
        color: entry.style ? entry.style.tableinfo_playername_textcolor : "white"
        font.pixelSize: entry.style ? entry.style.tableinfo_playername_textheight : 12
        text: entry.nameText
    }
    Text {
        objectName: "playerMoney"
        x: 85
        width: 55
        height: parent.height
        horizontalAlignment: Text.AlignRight
        verticalAlignment: Text.AlignVCenter
        textFormat: Text.PlainText
        elide: Text.ElideLeft
        color: entry.style ? entry.style.tableinfo_playermoney_textcolor : "white"
        font.pixelSize: entry.style ? entry.style.tableinfo_playermoney_textheight : 12
        text: entry.moneyText
    }
}
