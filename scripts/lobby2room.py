#!/usr/bin/env python3
"""Runs the built client with the second-generation lobby (lobby type "qml2")
against the local room, on a display, and uses it as a new player would.

  lobby2room.py BUILD_DIR check           the lobby window opens at 1120 x 733
                                          with its menu and top bar; the
                                          player logs in from the top bar's
                                          button and sees the nickname and
                                          the balance, which follows the
                                          room's cashier answers ("RQC2"
                                          after each reload); the news and
                                          others entries show the room's
                                          pages ("RWI2" 17 and 18); closing
                                          the window asks first
  lobby2room.py BUILD_DIR screenshot DIR  DIR/qml2-loggedout.png (login and
                                          sign-up) and DIR/qml2-loggedin.png
                                          (nickname, buddy list, balances,
                                          cashier)
  lobby2room.py BUILD_DIR lists           each game entry of the menu shows
                                          the room's list of that kind (names
                                          and players); sorted by players, a
                                          count the room changes moves its
                                          row; a double click on a table
                                          opens it, on a beam asks for its
                                          buy-in ("CRBI")
  lobby2room.py BUILD_DIR listshots DIR   DIR/qml2-ringgames.png,
                                          qml2-tournaments.png and
                                          qml2-sitandgos.png, each with the
                                          room's games

The client runs from a copy of the build's installation tree, configured for
the second-generation lobby alone, with a cashier reload of a few seconds,
on ports picked now. What the page shows is read from its debug lines
("lobby2 ..."), which give the top bar's texts and the places of its
buttons, and clicked there with xdotool. The check fails when the client
ends or writes a sanitizer report. Without DISPLAY it starts a virtual screen
of its own (Xvfb). Needs xdotool, xwininfo and ImageMagick.
"""

import ctypes
import ctypes.util
import os
import re
import sys
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(ROOT, "scripts"))
sys.path.insert(0, os.path.join(ROOT, "localroom"))
import lobbylists  # noqa: E402
from roomdriver import (LOGIN_TITLE, TIMEOUT, Client, Room, client_env, geometry, make_installation,  # noqa: E402
                        on_a_screen, private_folder, shoot, type_login, wait_for, window, windows, xdotool)

LOGGING = "kestrova.lobby2.debug=true"
RELOAD_SECONDS = 3
# "lobby2 item NAME visible x,y,w,h 'text'": one shown item of the page.
ITEM = re.compile(r"lobby2 item (\w+) (shown|hidden) (-?\d+),(-?\d+),(\d+),(\d+) '(.*)'$", re.M)
PAGE_SIZE = (1120, 733)
# "lobby2 item rows MENU id<TAB>name<TAB>players|...": the active table's rows
# in their shown order.
ROWS = re.compile(r"lobby2 item rows (\d+) (.*)$", re.M)
MENU_RINGGAMES, MENU_BEAMS, MENU_TRNS, MENU_SNGS = 1, 2, 3, 4
SENT_LIST = re.compile(r"sent the list of kind (\d+), games (0x[0-9a-f]+|0), money (0x[0-9a-f]+|0), "
                       r"limits (0x[0-9a-f]+|0): (\d+) rows")


class Session:
    """One client with the second-generation lobby against one room."""

    def __init__(self, build, folder):
        self.env = client_env(folder, LOGGING)
        self.client_dir = make_installation(build, folder, settings={
            "pokerlobbytype": "qml2", "link_login": "", "cashierreload": str(RELOAD_SECONDS)})
        self.room = Room(self.client_dir, [])
        self.client = Client(self.client_dir, self.env)

    def wait(self, condition, what, timeout=TIMEOUT):
        def checked():
            self.client.check()
            return condition()
        return wait_for(checked, what, timeout)

    def items(self):
        """The newest state the page reported of each item: name -> (shown,
        rect on the window, text)."""
        found = {}
        for m in ITEM.finditer(self.client.log()):
            found[m.group(1)] = (m.group(2) == "shown", tuple(int(v) for v in m.group(3, 4, 5, 6)), m.group(7))
        return found

    def item(self, name, shown=True, text=None):
        def ready():
            state = self.items().get(name)
            if not state or state[0] != shown or (text is not None and not text(state[2])):
                return None
            return state
        return self.wait(ready, lambda: "item %s %s; page says %s\n%s" % (
            name, "shown" if shown else "hidden", self.items().get(name),
            "\n".join(line for line in self.client.log().splitlines() if ".qml:" in line)[-3000:]))

    def rows(self, menu):
        """The newest rows the page reported while the menu entry was
        active: [(id, name, players)], or None."""
        found = None
        for m in ROWS.finditer(self.client.log()):
            if int(m.group(1)) == menu:
                found = [tuple(r.split("\t")) for r in m.group(2).split("|") if r]
        return [(int(r[0]), r[1], r[2]) for r in found if len(r) == 3] if found is not None else None

    def stop(self):
        self.client.stop()
        self.room.stop()


def find_lobby():
    """The lobby's window: the one of the page's size."""
    for wid, title in windows():
        try:
            size = geometry(wid)[2:]
        except AttributeError:  # the window went while it was asked about
            continue
        if not LOGIN_TITLE.match(title) and size == PAGE_SIZE:
            return wid, title
    return None


def lobby_window(session):
    return session.wait(find_lobby, lambda: "the lobby window\n" + session.client.log()[-3000:])


def click_item(session, wid, name):
    _, (x, y, width, height), _ = session.item(name)
    left, top, _, _ = geometry(wid)
    xdotool("mousemove", "--sync", str(left + x + width // 2), str(top + y + height // 2))
    xdotool("click", "1")




def log_in_from_top_bar(session, wid):
    click_item(session, wid, "login")
    login = session.wait(lambda: window(LOGIN_TITLE), "the login window after the top bar's button")
    type_login(login[0])
    session.wait(lambda: "demo logged in" in session.room.log(), lambda: "the login\n" + session.room.log())


class XClientMessage(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("window", ctypes.c_ulong), ("message_type", ctypes.c_ulong),
                ("format", ctypes.c_int), ("data", ctypes.c_long * 5)]


class XEvent(ctypes.Union):
    _fields_ = [("xclient", XClientMessage), ("pad", ctypes.c_long * 24)]


def ask_to_close(wid):
    """What a window manager's close button sends: WM_DELETE_WINDOW. The
    virtual screen has no window manager, so it comes from here."""
    x11 = ctypes.CDLL(ctypes.util.find_library("X11"))
    x11.XOpenDisplay.restype = ctypes.c_void_p
    x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
    x11.XInternAtom.restype = ctypes.c_ulong
    x11.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
    x11.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long, ctypes.POINTER(XEvent)]
    x11.XFlush.argtypes = [ctypes.c_void_p]
    x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
    display = x11.XOpenDisplay(None)
    if not display:
        raise SystemExit("lobby2room: no X display to ask the window to close")
    event = XEvent()
    event.xclient.type = 33  # ClientMessage
    event.xclient.window = int(wid, 16)
    event.xclient.message_type = x11.XInternAtom(display, b"WM_PROTOCOLS", 0)
    event.xclient.format = 32
    event.xclient.data[0] = x11.XInternAtom(display, b"WM_DELETE_WINDOW", 0)
    x11.XSendEvent(display, int(wid, 16), 0, 0, ctypes.byref(event))
    x11.XFlush(display)
    x11.XCloseDisplay(display)


def expected_rows(session, menu):
    """The rows the room's list of the menu entry should show: id -> (name,
    players), from the selection the room answered last for that kind. The
    filter starts on real money, so play-money games stay hidden."""
    kind = {MENU_RINGGAMES: lobbylists.LIST_TABLES, MENU_BEAMS: lobbylists.LIST_BEAMS,
            MENU_TRNS: lobbylists.LIST_TOURNAMENTS, MENU_SNGS: lobbylists.LIST_SNGS}[menu]
    sent = session.wait(lambda: [m for m in SENT_LIST.finditer(session.room.log()) if int(m.group(1)) == kind],
                        lambda: "the list of kind %d (LLSL)\n%s" % (kind, session.room.log()[-3000:]))
    selection = tuple(int(sent[-1].group(n), 0) for n in (2, 3, 4))
    lists = lobbylists.Lists()
    if kind in (lobbylists.LIST_TABLES, lobbylists.LIST_BEAMS):
        return {t["id"]: (t["name"][:20], "%d/%d" % (t["players"], t["seats"])) for t in lists.tables
                if lobbylists.in_list(t, kind, selection) and t["money"] in "RE"}
    if kind == lobbylists.LIST_TOURNAMENTS:
        return {t["id"]: (t["name"], str(t["players"])) for t in lists.tournaments if t["money"] in "RE"}
    rows = {}
    for sng in lists.sngs:
        info = lists.sng_infos[sng["main_id"]]
        if info["money"] in "RE":
            rows[sng["id"]] = (info["name"], "%d/%d" % (sng["players"], info["seats"]))
    return rows


def shows_the_rooms_list(session, wid, menu, entry):
    """Chooses the menu entry and waits for its table to show the room's
    rows, names as the room sent them."""
    if entry:
        click_item(session, wid, entry)
    expected = expected_rows(session, menu)
    if not expected:
        raise SystemExit("lobby2room: the room has no games for menu entry %d" % menu)

    def complete():
        rows = session.rows(menu)
        return rows if rows is not None and {r[0] for r in rows} == set(expected) else None
    rows = session.wait(complete, lambda: "the rows of menu entry %d: %s, the room's %s" % (
        menu, session.rows(menu), sorted(expected)))
    wrong = ["%d: %r, the room's %r" % (r[0], r[1], expected[r[0]][0]) for r in rows if r[1] != expected[r[0]][0]]
    if wrong:
        raise SystemExit("lobby2room: names not as the room sent them:\n" + "\n".join(wrong))
    print("menu %d: %d rows: %s" % (menu, len(rows), ", ".join("%s (%s)" % (r[1], r[2]) for r in rows[:6])))
    return rows


def players_of(text):
    return int(text.split("/")[0])


def row_moves(session, wid):
    """Sorts the ring games by players and waits until the room changes a
    count and the row stands elsewhere, the order kept."""
    click_item(session, wid, "playersHeader")

    def sorted_rows():
        rows = session.rows(MENU_RINGGAMES)
        counts = [players_of(r[2]) for r in rows or []]
        # Tables with players stay above empty ones in both orders.
        seated = [c for c in counts if c > 0]
        if not rows or counts[:len(seated)] != seated:
            return None
        return rows if seated in (sorted(seated), sorted(seated, reverse=True)) else None
    first = session.wait(sorted_rows, lambda: "the rows sorted by players: %s" % session.rows(MENU_RINGGAMES))
    before = {r[0]: (r[2], i) for i, r in enumerate(first)}

    def moved():
        rows = sorted_rows()
        for i, r in enumerate(rows or []):
            if r[0] in before and before[r[0]][0] != r[2] and before[r[0]][1] != i:
                return r, before[r[0]], i
        return None
    row, (players, place), now = session.wait(moved, "a row the room changed to move", timeout=90)
    print("moved: %s from place %d (%s) to place %d (%s)" % (row[1], place, players, now, row[2]))


def move_others_away(lobby_wid):
    """The screen has no window manager: a window the lobby opened (a table,
    the beam's buy-in) stays over it. Escape closes the beam's dialog, which
    holds the lobby's input while it shows."""
    for other, _ in windows():
        if other != lobby_wid:
            xdotool("key", "--window", other, "Escape")


def double_click_first_row(session, wid):
    _, (x, y, width, height), _ = session.item("firstRow")
    left, top, _, _ = geometry(wid)
    xdotool("mousemove", "--sync", str(left + x + width // 3), str(top + y + height // 2))
    xdotool("click", "--repeat", "2", "--delay", "80", "1")


def lists(build, folder):
    started = time.monotonic()
    session = Session(build, folder)
    try:
        wid, _ = lobby_window(session)
        tables = shows_the_rooms_list(session, wid, MENU_RINGGAMES, None)
        # A beam's buy-in is asked for a logged-in player.
        log_in_from_top_bar(session, wid)
        session.item("nickname", text=lambda t: t == "demo")
        row_moves(session, wid)
        shows_the_rooms_list(session, wid, MENU_BEAMS, "menu_beams")
        offered = session.room.log().count("offered the buy-in")
        double_click_first_row(session, wid)
        session.wait(lambda: session.room.log().count("offered the buy-in") > offered,
                     lambda: "the beam's buy-in (CRBI) after the double click\n" + session.room.log()[-2000:])
        print("beam: its buy-in was asked for")
        session.wait(lambda: [w for w, _ in windows() if w != wid], "the beam's buy-in window")
        move_others_away(wid)
        shows_the_rooms_list(session, wid, MENU_TRNS, "menu_trns")
        shows_the_rooms_list(session, wid, MENU_SNGS, "menu_sngs")
        # Last: the table's window may cover the lobby's.
        shows_the_rooms_list(session, wid, MENU_RINGGAMES, "menu_ringgames")
        before = session.room.log().count("RQTC")
        double_click_first_row(session, wid)
        session.wait(lambda: session.room.log().count("RQTC") > before,
                     lambda: "the table request (RQTC) after the double click\n" + session.room.log()[-2000:])
        print("open: a table was asked for (%d tables listed)" % len(tables))
        session.client.check()
    finally:
        session.stop()
    print("lobby2 lists: %.1f s" % (time.monotonic() - started))


def list_screenshots(build, folder, out):
    session = Session(build, folder)
    try:
        wid, title = lobby_window(session)
        for menu, entry, picture in ((MENU_RINGGAMES, None, "qml2-ringgames.png"),
                                     (MENU_TRNS, "menu_trns", "qml2-tournaments.png"),
                                     (MENU_SNGS, "menu_sngs", "qml2-sitandgos.png")):
            shows_the_rooms_list(session, wid, menu, entry)
            time.sleep(1.5)
            session.client.check()
            shoot(wid, title, os.path.join(out, picture))
    finally:
        session.stop()


def check(build, folder):
    started = time.monotonic()
    session = Session(build, folder)
    try:
        wid, title = lobby_window(session)
        session.item("menu_ringgames")
        session.item("login")
        session.item("signUp")
        session.item("nickname", shown=False)
        _, _, width, height = geometry(wid)
        content = session.item("lobbyRoot")[1]
        if content[2:] != (1120, 733):
            raise SystemExit("lobby2room: the page is %dx%d, not 1120x733" % content[2:])
        print("window: %r %dx%d, page %dx%d" % (title, width, height, content[2], content[3]))

        log_in_from_top_bar(session, wid)
        session.item("nickname", text=lambda t: t == "demo")
        first = session.item("moneyValue", text=lambda t: t not in ("", "0"))[2]
        print("logged in: demo, balance %s" % first)
        # The room's next cashier answer is a little richer: the figure moves.
        before = session.room.log().count("answered RQC2")
        session.wait(lambda: session.room.log().count("answered RQC2") > before, "a cashier reload (RQC2)",
                     timeout=RELOAD_SECONDS * 4 + 10)
        moved = session.item("moneyValue", text=lambda t: t not in ("", "0", first))[2]
        print("balance moved: %s -> %s" % (first, moved))

        for entry, requester, page in (("news", 17, "newsWeb"), ("others", 18, "othersWeb")):
            asked = session.room.log().count("for requester %d" % requester)
            click_item(session, wid, "menu_" + entry)
            session.wait(lambda: session.room.log().count("for requester %d" % requester) > asked,
                         "the web session of requester %d" % requester)
            session.wait(lambda: "lobby page /%s" % ("news" if entry == "news" else "games") in session.room.log(),
                         "the room's %s page to be fetched" % entry)
            session.item(page)
            print("%s: the room's page" % entry)

        # Closing asks first, and the window stays.
        lobby_windows = set(w for w, _ in windows())
        ask_to_close(wid)
        session.wait(lambda: "lobby2 close asked" in session.client.log(), "the close to be asked")
        box = session.wait(lambda: [t for w, t in windows() if w not in lobby_windows], "the close confirmation")
        if not find_lobby():
            raise SystemExit("lobby2room: the lobby window closed without asking")
        print("close: asked first (%s)" % box[0])
        session.client.check()
    finally:
        session.stop()
    print("lobby2 check: %.1f s" % (time.monotonic() - started))


def screenshots(build, folder, out):
    session = Session(build, folder)
    try:
        wid, title = lobby_window(session)
        session.item("login")
        session.item("menu_ringgames")
        time.sleep(1.5)
        shoot(wid, title, os.path.join(out, "qml2-loggedout.png"))
        log_in_from_top_bar(session, wid)
        session.item("nickname", text=lambda t: t == "demo")
        session.item("moneyValue", text=lambda t: t not in ("", "0"))
        time.sleep(1.5)
        session.client.check()
        shoot(wid, title, os.path.join(out, "qml2-loggedin.png"))
    finally:
        session.stop()


def main():
    if len(sys.argv) < 3 or sys.argv[2] not in ("check", "screenshot", "lists", "listshots"):
        sys.stderr.write(__doc__)
        return 2
    with on_a_screen(), private_folder("kvlobby2-") as folder:
        build = os.path.abspath(sys.argv[1])
        out = sys.argv[3] if len(sys.argv) > 3 else "docs/screenshots"
        if sys.argv[2] == "check":
            check(build, folder)
        elif sys.argv[2] == "lists":
            lists(build, folder)
        elif sys.argv[2] == "listshots":
            list_screenshots(build, folder, out)
        else:
            screenshots(build, folder, out)
    return 0


if __name__ == "__main__":
    sys.exit(main())
