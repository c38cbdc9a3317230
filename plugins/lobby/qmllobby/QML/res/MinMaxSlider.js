// The steps of the min-max slider: one position per entry, the thumbs
// snapped to them when released. Every index is kept inside the entries.

function clampIndex(index) {
    return Math.max(0, Math.min(index, slider.steps - 1))
}

function setUp() {
    slider.steps = slider.entries ? slider.entries.length : 0
    slider.positions = []
    if (slider.steps < 2) {
        slider.ready = false
        return
    }
    var distance = Math.round(track.height / (slider.steps - 1))
    var list = []
    for (var i = 0; i < slider.steps; ++i)
        list.push(minThumb.height + i * distance)
    slider.stepDistance = distance
    slider.positions = list
    track.height = list[slider.steps - 1] - minThumb.height
    slider.ready = true
    placeMin(clampIndex(slider.minindex))
    placeMax(clampIndex(slider.maxindex))
}

function placeMin(index) {
    minThumb.y = slider.positions[index] - (minThumb.height - 1)
    minLabel.text = slider.entries[index]
}

function placeMax(index) {
    maxThumb.y = slider.positions[index]
    maxLabel.text = slider.entries[index]
}

function indexAt(y) {
    return clampIndex(Math.round((y - slider.positions[0]) / slider.stepDistance))
}

function releaseMin(y, follow) {
    if (!slider.ready)
        return
    var index = indexAt(y + minThumb.height)
    placeMin(index)
    slider.minindex = index
    if (follow && index >= slider.maxindex)
        releaseMax(y + minThumb.height, false)
}

function releaseMax(y, follow) {
    if (!slider.ready)
        return
    var index = indexAt(y)
    placeMax(index)
    slider.maxindex = index
    if (follow && index <= slider.minindex)
        releaseMin(y - minThumb.height, false)
}

function dragMin() {
    if (!slider.ready)
        return
    minLabel.text = slider.entries[indexAt(minThumb.y + minThumb.height)]
    var maxStep = slider.positions[clampIndex(slider.maxindex)]
    if (minThumb.y + minThumb.height - 1 >= maxStep) {
        maxThumb.y = minThumb.y + minThumb.height - 1
        maxLabel.text = slider.entries[indexAt(maxThumb.y)]
    } else {
        placeMax(clampIndex(slider.maxindex))
    }
}

function dragMax() {
    if (!slider.ready)
        return
    maxLabel.text = slider.entries[indexAt(maxThumb.y)]
    var minStep = slider.positions[clampIndex(slider.minindex)]
    if (maxThumb.y <= minStep) {
        minThumb.y = maxThumb.y - (minThumb.height - 1)
        minLabel.text = slider.entries[indexAt(minThumb.y + minThumb.height)]
    } else {
        placeMin(clampIndex(slider.minindex))
    }
}
