import QtQuick 2.3
import QtQuick.Controls 1.3
import CppModels 1.0

// A column of CAbstractTable, described by its header model.
TableViewColumn {
    id: column

    property CModelAbstractTableHeader mydatamodel: null
    property int headerindex: -1
    // The column's font weight from the table's column data; -1: the row
    // style's.
    property int fontweight: -1
    // The cells of the icons' column and of a hidden column; the others
    // take the table's item delegate.
    property Component iconcell: null
    property Component hiddencell: null

    delegate: role === "icons" ? iconcell : (visible ? null : hiddencell)

    movable: false
    width: 50

    function takeModel() {
        if (!mydatamodel)
            return
        role = mydatamodel.role
        visible = mydatamodel.defaultwidth > 0
        title = mydatamodel.title.text
    }

    onMydatamodelChanged: takeModel()
    Component.onCompleted: takeModel()
    onWidthChanged: if (__view) __view.recalculateColumns(headerindex)
}
