// What a table row shows beside its values: the row's button and the
// translated tooltip of an icon.

// "seatme", "join", "leave" or "" (nothing to show).
function buttonKind(beams, loggedIn, waitinglist) {
    if (!loggedIn)
        return ""
    if (beams)
        return "join"
    if (waitinglist < 0)
        return "seatme"
    return waitinglist === 0 ? "join" : "leave"
}

function buttonText(kind) {
    if (kind === "seatme")
        return TranslationModel.getTranslation("QL_SEATME", "QLOB")
    if (kind === "join")
        return TranslationModel.getTranslation("JOIN", "CORE")
    if (kind === "leave")
        return TranslationModel.getTranslation("LEAVE", "CORE")
    return ""
}

function buttonImage(kind) {
    if (kind === "seatme")
        return "seatme_button"
    if (kind === "join")
        return "joinwl_button"
    return "leavewl_button"
}

function press(selection, beams, kind, id) {
    if (!selection)
        return
    if (beams)
        selection.joinBeam(id)
    else if (kind === "seatme")
        selection.seatMe(id)
    else if (kind === "join")
        selection.joinWaitinglist(id)
    else if (kind === "leave")
        selection.leaveWaitinglist(id)
}

function tooltip(key) {
    return key ? TranslationModel.getTranslation(key, "LOBBY") : ""
}
