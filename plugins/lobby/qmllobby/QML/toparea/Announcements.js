// The announcement panel's turn: views 0 jackpot, 1 page, 2 text.

// The view after `current` among the available ones (a list of three
// flags), going round; -1 when none is available. With one available view
// that view stays.
function nextView(current, available) {
    if (!available[0] && !available[1] && !available[2])
        return -1
    var view = current < 0 ? -1 : current % 3
    do {
        view = (view + 1) % 3
    } while (!available[view])
    return view
}
