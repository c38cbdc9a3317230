// The sit-and-go rows use the tournament rows' helpers.
.import "TrnListDelegate.js" as Trn

function buttonKind(registerable, unregisterable, loggedIn, registered) {
    return Trn.buttonKind(registerable, unregisterable, loggedIn, registered)
}

function buttonText(kind, lateRegistration) {
    return Trn.buttonText(kind, lateRegistration)
}

function sngState(level) {
    return Trn.sngState(level)
}

function tooltip(key) {
    return Trn.tooltip(key)
}
