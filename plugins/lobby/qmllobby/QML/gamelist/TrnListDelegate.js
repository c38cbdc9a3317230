// What a tournament or sit-and-go row shows beside its values: which
// button, with which text, and the translated tooltip of an icon.

// "register", "unregister" or "" (the state text shows).
function buttonKind(registerable, unregisterable, loggedIn, registered) {
    if (!loggedIn)
        return ""
    if (!registered && registerable)
        return "register"
    if (registered && unregisterable)
        return "unregister"
    return ""
}

function buttonText(kind, lateRegistration) {
    if (kind === "register")
        return lateRegistration ? TranslationModel.getTranslation("LATE_REG", "CORE")
                                : TranslationModel.getTranslation("TRN_BUTTON_REGISTER", "TRNLOBBY")
    if (kind === "unregister")
        return TranslationModel.getTranslation("TRN_BUTTON_UNREGISTER", "TRNLOBBY")
    return ""
}

// The start's day in the narrow date column: "December 07" as "Dec 07"
// (the month's first three letters, the day as it stands).
function shortDate(text) {
    var parts = String(text).split(" ")
    if (parts.length < 2)
        return String(text)
    var day = parts.pop()
    var month = parts.join(" ")
    return (month.length > 3 ? month.substr(0, 3) : month) + " " + day
}

// A sit-and-go's state: finished, its level, or waiting.
function sngState(level) {
    if (level === 255)
        return TranslationModel.getTranslation("FINISHED", "CORE")
    if (level > 0)
        return TranslationModel.getTranslation("LEVEL", "CORE") + " " + level
    return TranslationModel.getTranslation("WAITING", "CORE")
}

function tooltip(key) {
    return key ? TranslationModel.getTranslation(key, "LOBBY") : ""
}
