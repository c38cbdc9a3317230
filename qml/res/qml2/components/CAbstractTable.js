// Columns and column widths of one CAbstractTable (not shared: each table
// has its own flags).

var completed = false
var inited = false
var applying = false

function setCompleted() {
    completed = true
}

function reset() {
    destroyHeaders()
    view.captionNeeds = []
    view.cellNeeds = []
    inited = false
    applying = false
}

function createHeaders() {
    if (!completed)
        return
    reset()
    if (!view.mydatamodel)
        return
    var component = Qt.createComponent("CAbstractTableHeader.qml")
    if (component.status === Component.Error) {
        console.log(component.errorString())
        return
    }
    if (component.status !== Component.Ready) {
        console.log("header component status " + component.status)
        return
    }
    var headers = view.mydatamodel.getHeaders()
    var lastVisible = -1
    for (var i = 0; i < headers.length; ++i) {
        var data = view.columndata
        var column = component.createObject(view, { "mydatamodel": headers[i], "resizable": headers[i].resizeable,
                                                    "headerindex": i,
                                                    "horizontalAlignment": data && data.align && data.align[i] !== undefined
                                                                           ? data.align[i] : Text.AlignHCenter,
                                                    "fontweight": data && data.fontweight && data.fontweight[i] !== undefined
                                                                  ? data.fontweight[i] : -1,
                                                    "iconcell": view.iconCell, "hiddencell": view.hiddenCell })
        if (column.visible)
            lastVisible = i
        view.addColumn(column)
    }
    if (lastVisible >= 0)
        view.getColumn(lastVisible).resizable = false
}

function guarded() {
    return completed && view.columnCount > 0 && !applying && view.mydatamodel
}

// The shown titles' least widths by column, 0 where no cell has said yet.
function captionNeeds() {
    var needs = []
    for (var i = 0; i < view.columnCount; ++i)
        needs.push(view.getColumn(i).visible && view.captionNeeds[i] !== undefined ? view.captionNeeds[i] : 0)
    return needs
}

// What each shown column's widest cell needs, 0 where none has said yet.
function cellNeeds() {
    var needs = []
    for (var i = 0; i < view.columnCount; ++i)
        needs.push(view.getColumn(i).visible && view.cellNeeds[i] !== undefined ? view.cellNeeds[i] : 0)
    return needs
}

// What each shown column needs for its title and its widest cell.
function columnNeeds() {
    var titles = captionNeeds()
    var cells = cellNeeds()
    for (var i = 0; i < titles.length; ++i)
        titles[i] = Math.max(titles[i], cells[i])
    return titles
}

function currentWidths() {
    var widths = []
    for (var i = 0; i < view.columnCount; ++i) {
        var column = view.getColumn(i)
        widths.push(column.visible ? column.width : -1)
    }
    return widths
}

function recalculateColumns(changedcol) {
    if (!guarded())
        return
    if (!inited) {
        loadStored()
        return
    }
    applyColumnsWidth(view.mydatamodel.recalculateColumns(view.viewport.width, currentWidths(), changedcol,
                                                          captionNeeds(), cellNeeds()))
}

function restoreDefault() {
    if (!guarded())
        return
    applyColumnsWidth(view.mydatamodel.restoreDefault(view.viewport.width, captionNeeds(), cellNeeds()))
}

function loadStored() {
    if (!guarded())
        return
    var widths = view.mydatamodel.loadStored(view.viewport.width, captionNeeds(), cellNeeds())
    if (widths.length > 0)
        applyColumnsWidth(widths)
    else
        restoreDefault()
}

function applyColumnsWidth(widths) {
    if (!completed || view.columnCount === 0 || !widths || widths.length === 0 || applying)
        return
    inited = true
    applying = true
    for (var i = 0; i < view.columnCount && i < widths.length; ++i) {
        var column = view.getColumn(i)
        if (widths[i] >= 0 && column.width !== widths[i])
            column.width = widths[i]
    }
    applying = false
}

function destroyHeaders() {
    while (view.columnCount > 0)
        view.removeColumn(0)
}
