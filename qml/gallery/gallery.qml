import QtQuick 2.5
import CppModels 1.0
import "qrc:///res/qml2/components"
import "component:/componentstyles"

// Every control of the component library on one page, for a picture.
CWindow {
    id: page
    width: 900
    height: 620

    Rectangle { anchors.fill: parent; color: "#f5f5f2" }

    Column {
        x: 24; y: 20
        spacing: 14

        CText { text: "Buttons, check boxes and the switch"; curstyle: CTextStyle { fontsize: 15; weight: Font.Bold } }
        Row {
            spacing: 12
            CButton { mydatamodel: Gallery.button; mystyle: CButtonStyle { width: 120; height: 30 } }
            CButton { mydatamodel: Gallery.toggle; mystyle: CButtonStyle { width: 120; height: 30 } }
            CButton { mydatamodel: Gallery.disabledButton; mystyle: CButtonStyle { width: 120; height: 30 } }
        }
        Row {
            spacing: 18
            CCheckBox { mydatamodel: Gallery.checkOn }
            CCheckBox { mydatamodel: Gallery.checkOff }
        }
        CSwitch { width: 300; height: 44; mydatamodel: Gallery.switcher }

        CText { text: "Texts and progress"; curstyle: CTextStyle { fontsize: 15; weight: Font.Bold } }
        CText { text: "<b>Player</b> names show as they stand"; }
        CText { width: 220; height: 18; text: "This long line shrinks its font to fit the box" ; wrapMode: Text.NoWrap }
        Row {
            spacing: 12
            CProgressBar { width: 200; height: 20; mydatamodel: Gallery.progress }
            CProgressBar { width: 200; height: 20 }
        }

        CText { text: "Range slider"; curstyle: CTextStyle { fontsize: 15; weight: Font.Bold } }
        CRangeSlider { width: 380; height: 56; mydatamodel: Gallery.range }
    }

    CText { x: 470; y: 20; text: "Sortable table"; curstyle: CTextStyle { fontsize: 15; weight: Font.Bold } }
    CAbstractTable {
        x: 470; y: 50
        width: 400; height: 300
        mydatamodel: Gallery.table
    }
}
