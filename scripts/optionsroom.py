#!/usr/bin/env python3
"""The table's option pages end to end: the built client on a display
against the local room, the room seating the player at a six-seat table in
every hand (--sit-in).

  optionsroom.py BUILD_DIR [DIR]

Tried as a new player would: the options dialog, opened from the table's
"more" menu, sets the dealer's chat to summary lines, the own seat at six-seat
tables to the lower left and the first pre-flop quick-bet button to three
times, then OK. The table turns the player's box to the lower left, the next
hand holds back the dealer's lines above summary and offers the "3x" button
(DIR/options-effect.png, default docs/screenshots); after the client ends
the settings store holds the nine preferred seats and the thirteen values of
the slider record.

The dialog's widgets are clicked with xdotool where the table dialogs'
screenshot driver (kvtabledialogs --layout) lays them out on this screen;
the pages are found by typing their names into the page list. Without
DISPLAY it starts a virtual screen of its own (Xvfb). With KV_OPTIONS_STEPS
set to a folder it keeps a picture of the screen after each step there. Needs
xdotool and ImageMagick.
"""

import os
import re
import sqlite3
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from roomdriver import check_main, settled_shot, shown_ids  # noqa: E402
from tableroom import (TABLE, Session, click_at, geometry, layout_rect, localroom,  # noqa: E402
                       table_title, window, xdotool)

OPTIONS_LOGGING = ("kestrova.table.chat.debug=true;kestrova.table.engine.debug=true;"
                   "kestrova.table.scene.debug=true")
OPTIONS_TITLE = "Options"
SLIDER_KEYS = ["slider%sflopbutton%d%s" % (when, n, part) for part in ("type", "values") for when in ("pre", "post")
               for n in (1, 2, 3)] + ["slidersteptype"]


def dialog_geometry(build, dialog):
    """Where each named widget of a table options page is in the options
    dialog at its theme size, from its top-left corner, as the table dialogs'
    screenshot driver lays it out on this screen."""
    env = dict(os.environ, ASAN_OPTIONS="detect_leaks=0", QTWEBENGINE_DISABLE_SANDBOX="1")
    shown = subprocess.run([os.path.join(build, "tools/kvtabledialogs"), "--layout", dialog], env=env,
                           capture_output=True, text=True, timeout=120)
    rects = {}
    for line in shown.stdout.splitlines():
        words = line.split()
        if len(words) == 5:
            rects.setdefault(words[0], tuple(int(v) for v in words[1:]))
    if not rects:
        raise SystemExit("tableroom: no geometry of %s:\n%s" % (dialog, shown.stderr[-2000:]))
    return rects


def click_in(wid, rects, name):
    """Clicks the middle of a named widget of a window laid out as `rects`.
    The clicks and keys after it queue behind it at the screen, so the
    client takes them in turn."""
    x, y, _, _ = geometry(wid)
    left, top, width, height = rects[name]
    click_at((x + left, y + top, width, height))


def choose_page(wid, rects, name):
    """Shows an options page: the page list takes the focus from a click on
    its first row and finds the page by its typed name."""
    x, y, _, _ = geometry(wid)
    left, top, width, _ = rects["TW_TreeView"]
    click_at((x + left, y + top + 2, width, 16))
    xdotool("type", "--delay", "20", name)
    # The page is laid out in a turn after the keys, and nothing the client
    # writes or shows as a window says when: clicks queued before it would
    # land on the page before.
    time.sleep(0.8)


def pick_from(session, wid, rects, box, typed):
    """Opens a combo box's list, finds the entry by its typed start, takes it."""
    before = shown_ids()
    click_in(wid, rects, box)
    session.wait(lambda: shown_ids() - before, "the list of " + box)
    xdotool("type", "--delay", "20", typed)
    xdotool("key", "Return")
    session.wait(lambda: not shown_ids() - before, "the list of %s to close" % box)


def stored_settings(session, keys):
    """The account's stored rows of these keys in the settings store."""
    store = os.path.join(session.client_dir, "../Tmp/settings.sqlite")
    marks = ", ".join("?" * len(keys))
    with sqlite3.connect(store, timeout=5) as db:
        return dict(db.execute("SELECT URS_cKey, URS_cValue FROM tbl_settings WHERE URS_cUser = 'demo' AND "
                               "URS_cKey IN (%s)" % marks, keys).fetchall())


def step_picture(name):
    """With KV_OPTIONS_STEPS set to a folder, the screen after each step."""
    folder = os.environ.get("KV_OPTIONS_STEPS")
    if folder:
        os.makedirs(folder, exist_ok=True)
        subprocess.run(["import", "-window", "root", os.path.join(folder, name + ".png")], check=False)


def options_check(build, folder, out):
    pages = {name: dialog_geometry(build, "options-table-" + name) for name in ("chat", "preferredseat", "slider")}
    session = Session(build, folder, ["--sit-in", "--offer-raise", "--deal-on-stdin", "--step-ms", "200",
                                      "--pause-ms", "100", "--wait-ms", "20000"], seats=6, logging=OPTIONS_LOGGING)
    try:
        wid, _ = session.table
        xdotool("windowmove", "--sync", wid, "20", "20")
        # As a new player would: the "more" menu, its options entry.
        opened = "table %d more menu open" % TABLE["id"]
        menus = session.client.log().count(opened)
        click_at(layout_rect(build, session.client_dir, wid, "topbar.xml",
                             lambda node: node.get("alias") == "container.button.more"))
        session.wait(lambda: session.client.log().count(opened) > menus, "the table's more menu to open")
        click_at(layout_rect(build, session.client_dir, wid, "topbar.xml",
                             lambda node: node.get("alias") == "container.button.moremenu.options"))
        options = session.wait(lambda: window(OPTIONS_TITLE), "the options dialog")[0]
        xdotool("windowmove", "--sync", options, "300", "40")
        step_picture("opened")
        choose_page(options, pages["chat"], "Chat")
        step_picture("chat-page")
        click_in(options, pages["chat"], "RB_DealerChatSummary")
        step_picture("dealer-summary")
        choose_page(options, pages["preferredseat"], "Preferred")
        click_in(options, pages["preferredseat"], "PB_6Players")
        click_in(options, pages["preferredseat"], "PB_Seat5")
        step_picture("lower-left")
        choose_page(options, pages["slider"], "Bet")
        pick_from(session, options, pages["slider"], "CO_PreFlopType1", "Mul")
        step_picture("multiplier")
        pick_from(session, options, pages["slider"], "CO_PreFlopValue1", "3")
        step_picture("three-times")
        click_in(options, pages["slider"], "PB_OK")
        session.wait(lambda: not window(OPTIONS_TITLE), "the options dialog to close")
        applied = len(session.client.log())
        # The next hand seats the player: the own seat's place, the
        # quick-bet button and the dealer's lines.
        session.room.go()
        turned = "table %d turned: own seat %d drawn at place 4" % (TABLE["id"], localroom.PLAYER_SEAT)
        session.wait(lambda: turned in session.client.log()[applied:],
                     lambda: "the table to turn\n" + session.client.log()[-2000:])
        session.wait(lambda: len(session.asks()) >= 1, "the room's first move request")
        button = 'quick-bet button 1 before the flop: "3x" shown'
        session.wait(lambda: button in session.client.log()[applied:],
                     "the 3x button\n" + session.client.log()[-3000:])
        xdotool("windowraise", wid)
        # The player's turn: still but for its clock, taken as it is after a while.
        settled_shot(wid, window(table_title(6))[1], os.path.join(out, "options-effect.png"),
                     check=session.client.check, timeout=10, accept_last=True)
        session.wait(lambda: re.search(r"table %d game \d+ ended" % TABLE["id"], session.client.log()[applied:]),
                     "the end of the hand", 240.0)
        after = session.client.log()[applied:]
        held = re.findall(r"line of kind (\d) held back by the chat options", after)
        shown = re.findall(r'line of kind (\d) from "" : "', after)
        if "1" in held or "2" not in held:
            raise SystemExit("tableroom: dealer lines held back after the change: %s of %s" % (held, shown))
        session.client.check()
        session.client.stop()
        seats = stored_settings(session, ["preferredseatindex%d" % n for n in range(2, 11)])
        slider = stored_settings(session, SLIDER_KEYS)
        if len(seats) != 9 or seats.get("preferredseatindex6") != "4":
            raise SystemExit("tableroom: the stored preferred seats: %s" % seats)
        if len(slider) != 13 or slider.get("sliderpreflopbutton1type") != "2" or \
                slider.get("sliderpreflopbutton1values") != "1":
            raise SystemExit("tableroom: the stored slider record: %s" % slider)
        print("options: the table turned the own seat to place 4, the next hand held back %d dealer lines above "
              "summary and offered the 3x button; stored: %s, %s" % (len(held), seats, slider))
    finally:
        session.stop()


def main():
    return check_main(options_check, "kvoptions-", __doc__)


if __name__ == "__main__":
    sys.exit(main())
