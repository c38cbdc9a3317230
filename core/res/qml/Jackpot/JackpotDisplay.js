// The jackpot display's arithmetic: which digit each box shows, where the
// comma and the separators stand, and how wide the boxes are. Plain
// functions of their arguments, so any script engine can check them.

// The value is in hundredths: up to `spinners` digits the boxes show the
// hundredths behind the comma; a longer value drops them.
function commaShown(value, spinners) {
    return String(Math.max(0, Math.floor(value))).length <= spinners
}

// The digit of every box, box 0 the rightmost; a box past the value's
// digits shows 0.
function digits(value, spinners) {
    var whole = Math.max(0, Math.floor(value))
    if (!commaShown(whole, spinners))
        whole = Math.floor(whole / 100)
    var text = String(whole)
    var out = []
    for (var i = 0; i < spinners; ++i) {
        var at = text.length - 1 - i
        out.push(at >= 0 ? Number(text.charAt(at)) : 0)
    }
    return out
}

function separatorCount(spinners, comma) {
    return Math.floor((comma ? spinners + 1 : spinners) / 3)
}

// The boxes from left to right: the currency's characters, the last one
// nearest the digits, then the digits with the comma behind box 1 and a
// separator behind every third digit.
function boxes(spinners, comma, currency) {
    var fromRight = []
    for (var i = 0; i < spinners; ++i) {
        fromRight.push({ "kind": "digit", "index": i })
        if (i === spinners - 1)
            break
        if (comma && i === 1)
            fromRight.push({ "kind": "comma" })
        else if (comma ? (i >= 4 && (i - 4) % 3 === 0) : ((i + 1) % 3 === 0))
            fromRight.push({ "kind": "separator" })
    }
    var out = []
    var chars = String(currency || "")
    for (var c = 0; c < chars.length; ++c)
        out.push({ "kind": "currency", "character": chars.charAt(c) })
    for (var r = fromRight.length - 1; r >= 0; --r)
        out.push(fromRight[r])
    return out
}

// What the boxes show, the currency left out: 1234567 reads "12,345.67".
function text(value, spinners, comma, separator) {
    var shown = commaShown(value, spinners)
    var d = digits(value, spinners)
    var list = boxes(spinners, shown, "")
    var out = ""
    for (var i = 0; i < list.length; ++i) {
        if (list[i].kind === "digit")
            out += d[list[i].index]
        else
            out += list[i].kind === "comma" ? comma : separator
    }
    return out
}

// One unit of width: digit and currency boxes take a unit, separators half.
function unitWidth(width, boxCount, spinners, separators, currencyChars, digitSpace) {
    var gaps = digitSpace * Math.max(0, boxCount - 1)
    return (width - gaps) / (spinners + separators / 2 + currencyChars)
}
