// Steps, positions and snapping of one CRangeSlider (not shared: each
// slider has its own state).

var stepCount = 0
var positions = []
var distance = 0
var sliderStart = 0
var sliderEnd = 0
var chunks = []
var chunkComponent = null
var laying = false

function destroyChunks() {
    for (var i = 0; i < chunks.length; ++i) {
        if (chunks[i])
            chunks[i].destroy()
    }
    chunks = []
}

function lineLength() {
    return slider.orientationhorizontal ? lineBackground.width : lineBackground.height
}

function layout() {
    // Making a mark can resize the line, which lays out again.
    if (laying || !slider.completed)
        return
    laying = true
    doLayout()
    laying = false
}

function doLayout() {
    var entries = slider.entries ? slider.entries : []
    if (entries.length === 0)
        return
    if (entries.length < 2) {
        console.log("range slider works only for minimum 2 entries!")
        return
    }
    var length = lineLength()
    if (length < 0)
        return
    stepCount = entries.length
    distance = Math.max(1, Math.round(length / (stepCount - 1)))
    sliderStart = 0
    sliderEnd = length
    positions = []
    for (var i = 0; i < stepCount - 1; ++i)
        positions.push(i * distance)
    positions.push(length)

    if (!slider.showchunk) {
        destroyChunks()
    } else {
        // Marks past a shrunk list go.
        while (chunks.length > stepCount) {
            var extra = chunks.pop()
            if (extra)
                extra.destroy()
        }
        if (!chunkComponent)
            chunkComponent = Qt.createComponent("CChunk.qml")
        for (var c = 0; c < stepCount; ++c) {
            if (!chunks[c]) {
                // On the slider, not in the line frame, which clips.
                chunks[c] = chunkComponent.createObject(slider, {
                    "chunkindex": c, "orientationhorizontal": slider.orientationhorizontal,
                    "line": lineBackground, "offset": slider.chunkoffset })
                chunks[c].text = Qt.binding(textBinding(c))
                chunks[c].active = Qt.binding(activeBinding(c))
            }
            chunks[c].orientationhorizontal = slider.orientationhorizontal
            chunks[c].curstyle = slider.curstyle ? slider.curstyle.chunk : null
            if (slider.orientationhorizontal)
                chunks[c].x = positions[c]
            else
                chunks[c].y = positions[c]
        }
    }
    placeThumbs()
}

function textBinding(index) {
    return function() { return slider.entries && index < slider.entries.length ? slider.entries[index].text : "" }
}

function activeBinding(index) {
    return function() {
        return (index === slider.minindex && slider.minactive) || (index === slider.maxindex && slider.maxactive)
    }
}

function place(thumb, index) {
    if (index < 0 || index >= positions.length)
        return
    if (slider.orientationhorizontal)
        thumb.x = positions[index]
    else
        thumb.y = positions[index]
}

function placeThumbs() {
    place(minThumb, slider.minactive ? slider.minindex : 0)
    place(maxThumb, slider.maxactive ? slider.maxindex : positions.length - 1)
}

function stepOf(position) {
    if (distance <= 0)
        return 0
    return Math.max(0, Math.min(stepCount - 1, Math.round(position / distance)))
}

function minMoved(position, moving) {
    if (stepCount < 2)
        return
    slider.minindex = stepOf(position)
    if (moving) {
        while (slider.maxindex < stepCount - 1 && position > positions[slider.maxindex]) {
            slider.maxindex = slider.maxindex + 1
            place(maxThumb, slider.maxindex)
        }
        return
    }
    snap()
}

function maxMoved(position, moving) {
    if (stepCount < 2)
        return
    slider.maxindex = stepOf(position)
    if (moving) {
        while (position < positions[slider.minindex]) {
            if (slider.minindex <= 0) {
                slider.minindex = 0
                place(minThumb, 0)
                break
            }
            slider.minindex = slider.minindex - 1
            place(minThumb, slider.minindex)
        }
        return
    }
    snap()
}

function snap() {
    if (slider.minindex > slider.maxindex) {
        var lower = slider.maxindex
        slider.maxindex = slider.minindex
        slider.minindex = lower
    }
    placeThumbs()
}

function positionOf(index) {
    return index >= 0 && index < positions.length ? positions[index] : -1
}

function chunkCount() {
    var count = 0
    for (var i = 0; i < chunks.length; ++i) {
        if (chunks[i])
            ++count
    }
    return count
}
