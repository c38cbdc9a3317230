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
                                          room's games on a play-money
                                          installation (as scripts/run lays
                                          it out), at the window's own size,
                                          and the same at 1024 and 1280 px
                                          wide (qml2-ringgames-1024.png ...)
  lobby2room.py BUILD_DIR preview         a table chosen in the ring-game
                                          list shows the room's players at
                                          their seats in the preview, and
                                          its waiting tab the room's waiting
                                          players; "hide empty tables" hides
                                          the room's empty tables and is
                                          still set after a restart; a free
                                          seat's click opens the table asking
                                          for that seat (connect mode 4)
  lobby2room.py BUILD_DIR previewshots DIR
                                          DIR/qml2-preview.png (the demo
                                          table's seats),
                                          qml2-preview-waiting.png (a waiting
                                          tab) and qml2-filters.png (the game
                                          type pop-up open)

The client runs from a copy of the build's installation tree, configured for
the second-generation lobby alone, with a cashier reload of a few seconds,
on ports picked now. What the page shows is read from its debug lines
("lobby2 ..."), which give the top bar's texts and the places of its
buttons, and clicked there with xdotool. The check fails when the client
ends or writes a sanitizer report. Without DISPLAY it starts a virtual screen
of its own (Xvfb). Needs xdotool and ImageMagick.
"""

import contextlib
import ctypes
import ctypes.util
import os
import re
import sqlite3
import subprocess
import sys
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(ROOT, "scripts"))
sys.path.insert(0, os.path.join(ROOT, "localroom"))
import fakeroom  # noqa: E402
import lobbylists  # noqa: E402
import localroom  # noqa: E402
import waitinglists  # noqa: E402
from roomdriver import (LOGIN_TITLE, START_TIMEOUT, Client, RoomSession, click_point, geometry,  # noqa: E402
                        on_a_screen, page_shot, private_folder, settled_shot, wait_for, window, windows, xdotool)

LOGGING = "kestrova.lobby2.debug=true"
RELOAD_SECONDS = 3
# "lobby2 item NAME visible x,y,w,h 'text'": one shown item of the page.
# A check box or checkable button ends in " checked" or " unchecked".
ITEM = re.compile(r"lobby2 item (\w+) (shown|hidden) (-?\d+),(-?\d+),(\d+),(\d+) '(.*)'(?: (checked|unchecked))?$",
                  re.M)
PAGE_SIZE = (1120, 733)
# "lobby2 item rows MENU id<TAB>name<TAB>players|...": the active table's rows
# in their shown order.
ROWS = re.compile(r"lobby2 item rows (\d+) (.*)$", re.M)
# "lobby2 item preview TABLE seat<TAB>name<TAB>money<TAB>free|...": the
# selected table's seats in the preview; "lobby2 item waiting TABLE
# place<TAB>name|...": its waiting tab's rows.
PREVIEW = re.compile(r"lobby2 item preview (\d+) (.*)$", re.M)
WAITING = re.compile(r"lobby2 item waiting (\d+) (.*)$", re.M)
MENU_RINGGAMES, MENU_BEAMS, MENU_TRNS, MENU_SNGS = 1, 2, 3, 4
SENT_LIST = re.compile(r"sent the list of kind (\d+), games (0x[0-9a-f]+|0), money (0x[0-9a-f]+|0), "
                       r"limits (0x[0-9a-f]+|0): (\d+) rows")


class Session(RoomSession):
    """One client with the second-generation lobby against one room."""

    def __init__(self, build, folder, room_options=(), settings=None):
        """`settings`: more configuration values, over the session's own.
        The installation is of real money, as the room plays for the money
        of its rows (`scripts/run`'s play-money installation: `settings`
        {"moneytype": "1"})."""
        super().__init__(build, folder, room_options, settings=dict({
            "pokerlobbytype": "qml2", "link_login": "", "cashierreload": str(RELOAD_SECONDS), "moneytype": "0"},
            **(settings or {})),
            logging=LOGGING, quiet_pages=True)

    def restart_client(self):
        """Ends the client and starts it again on the same installation and
        home, so it reads the settings the first one kept."""
        self.client.stop()
        # The first run's log stays beside the new one.
        os.replace(self.client.log_path, self.client.log_path + ".1")
        self.client = Client(self.client_dir, self.env, quiet_pages=True)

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

    def checked(self, name):
        """Whether the newest report of a check box says it is checked."""
        found = None
        for m in ITEM.finditer(self.client.log()):
            if m.group(1) == name:
                found = m.group(8)
        return found == "checked"

    def preview(self, table_id):
        """The newest seats the preview showed for the table: [(seat, name,
        money, free)], or None."""
        found = None
        for m in PREVIEW.finditer(self.client.log()):
            if int(m.group(1)) == table_id:
                found = [tuple(r.split("\t")) for r in m.group(2).split("|") if r]
        return [(int(r[0]), r[1], r[2], r[3] == "free") for r in found if len(r) == 4] if found is not None else None

    def waiting(self, table_id):
        """The newest rows of the waiting tab for the table: [(place, name)]."""
        found = None
        for m in WAITING.finditer(self.client.log()):
            if int(m.group(1)) == table_id:
                found = [tuple(r.split("\t")) for r in m.group(2).split("|") if r]
        return [(r[0], r[1]) for r in found if len(r) == 2] if found is not None else None

    def rows(self, menu):
        """The newest rows the page reported while the menu entry was
        active: [(id, name, players)], or None."""
        found = None
        for m in ROWS.finditer(self.client.log()):
            if int(m.group(1)) == menu:
                found = [tuple(r.split("\t")) for r in m.group(2).split("|") if r]
        return [(int(r[0]), r[1], r[2]) for r in found if len(r) == 3] if found is not None else None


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
    return session.wait(find_lobby, lambda: "the lobby window\n" + session.client.log()[-3000:], START_TIMEOUT)


def click_item(session, wid, name):
    _, (x, y, width, height), _ = session.item(name)
    left, top, _, _ = geometry(wid)
    click_point(left + x + width // 2, top + y + height // 2)




def log_in_from_top_bar(session, wid):
    click_item(session, wid, "login")
    session.log_in_at_window("the login window after the top bar's button")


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


def opening_money(session):
    """The money types the lists open on: play money in an installation of
    play money only, real money and euro in any other."""
    config = os.path.join(session.client_dir, os.pardir, "Resources", "config.sqlite")
    return "P" if localroom.read_play_money(config) else "RE"


def expected_rows(session, menu):
    """The rows the room's list of the menu entry should show: id -> (name,
    players), from the selection the room answered last for that kind. The
    filter starts on the installation's money, so the other money's games
    stay hidden."""
    kind = {MENU_RINGGAMES: lobbylists.LIST_TABLES, MENU_BEAMS: lobbylists.LIST_BEAMS,
            MENU_TRNS: lobbylists.LIST_TOURNAMENTS, MENU_SNGS: lobbylists.LIST_SNGS}[menu]
    sent = session.wait(lambda: [m for m in SENT_LIST.finditer(session.room.log()) if int(m.group(1)) == kind],
                        lambda: "the list of kind %d (LLSL)\n%s" % (kind, session.room.log()[-3000:]))
    selection = tuple(int(sent[-1].group(n), 0) for n in (2, 3, 4))
    lists = lobbylists.Lists()
    money = opening_money(session)
    # A room of play money lists every game for play chips.
    if ", play money" in session.room.log():
        for row in lists.tables + lists.tournaments + list(lists.sng_infos.values()):
            row["money"] = "P"
    if kind in (lobbylists.LIST_TABLES, lobbylists.LIST_BEAMS):
        return {t["id"]: (t["name"][:20], "%d/%d" % (t["players"], t["seats"])) for t in lists.tables
                if lobbylists.in_list(t, kind, selection) and t["money"] in money}
    if kind == lobbylists.LIST_TOURNAMENTS:
        return {t["id"]: (t["name"], str(t["players"])) for t in lists.tournaments if t["money"] in money}
    rows = {}
    for sng in lists.sngs:
        info = lists.sng_infos[sng["main_id"]]
        if info["money"] in money:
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


# "tournament panel shows ID": the tournament the panel switched to.
PANEL = re.compile(r"tournament panel shows (\d+)")


def panel_shows_a_listed_tournament(session, rows):
    """The tournament panel takes a tournament the list shows, asked of the
    room ("RTDI"); the room's first tournament is one the real-money list
    hides."""
    ids = {r[0] for r in rows}

    def shown():
        found = [int(m.group(1)) for m in PANEL.finditer(session.client.log())]
        return found[-1] if found and found[-1] in ids else None
    tid = session.wait(shown, lambda: "the tournament panel on one of %s\n%s" % (
        sorted(ids), "\n".join(line for line in session.client.log().splitlines() if "panel" in line)[-2000:]))
    session.wait(lambda: "answered RTDI for %d" % tid in session.room.log(),
                 lambda: "the room's answer to RTDI for %d\n%s" % (tid, session.room.log()[-2000:]))
    print("tournament panel: shows %d" % tid)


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


def close_beam_dialog(session, lobby_wid):
    """Closes the beam's buy-in dialog as its close button does: it holds
    the lobby's input while it shows (modal to the lobby), and a key sent to
    it closes nothing, as it is no dialog box. The screen has no window
    manager, so the close request comes from here. The dialog cancels the
    buy-in ("BBYC") and goes."""
    dialogs = session.wait(lambda: [w for w, _ in windows() if w != lobby_wid], "the beam's buy-in window")
    cancelled = session.room.log().count("the buy-in was cancelled")
    for dialog in dialogs:
        ask_to_close(dialog)
    session.wait(lambda: session.room.log().count("the buy-in was cancelled") > cancelled,
                 lambda: "the beam's buy-in cancelled (BBYC) on the close\n" + session.room.log()[-2000:])
    session.wait(lambda: not [w for w, _ in windows() if w != lobby_wid], "the beam's buy-in window to go")


def double_click_first_row(session, wid):
    _, (x, y, width, height), _ = session.item("firstRow")
    left, top, _, _ = geometry(wid)
    click_point(left + x + width // 3, top + y + height // 2, repeat=2)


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
        close_beam_dialog(session, wid)
        print("beam: its buy-in dialog closed, the buy-in cancelled")
        panel_shows_a_listed_tournament(session, shows_the_rooms_list(session, wid, MENU_TRNS, "menu_trns"))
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


# The demo table, whose players sit at fixed seats, and a full table of the
# lobby's list with players waiting.
DEMO_TABLE = fakeroom.DEMO_TABLE["id"]
WAITING_TABLE = 1102
# The room keeps its list's counts: which tables are empty stays known.
STEADY_ROOM = ["--list-change-ms", "3600000"]


def click_row(session, wid, menu, table_id):
    """A click on the row of that table in the active list: rows stand one
    row height apart from the first."""
    ids = [r[0] for r in session.wait(lambda: session.rows(menu), "the rows of menu entry %d" % menu)]
    if table_id not in ids:
        raise SystemExit("lobby2room: table %d is not listed: %s" % (table_id, ids))
    _, (x, y, width, height), _ = session.item("firstRow")
    _, (_, list_y, _, list_height), _ = session.item("listTableView")
    middle = y + ids.index(table_id) * height + height // 2
    if middle >= list_y + list_height:
        raise SystemExit("lobby2room: the row of table %d is below the list's end" % table_id)
    left, top, _, _ = geometry(wid)
    click_point(left + x + width // 3, top + middle)


def room_seats(table_id):
    """The room's players of a table by seat: {seat: name}, and its seats."""
    if table_id == DEMO_TABLE:
        players = fakeroom.DEMO_TABLE["players"]
        return {seat: p[0] for seat, p in enumerate(players) if p}, fakeroom.DEMO_TABLE["seats"]
    # As the room seats the table's players: as many as its row says.
    table = next(t for t in localroom.lobby_room_tables(lobbylists.Lists().tables, set()) if t["id"] == table_id)
    return {seat: p[0] for seat, p in enumerate(table["players"]) if p}, table["seats"]


def room_waiting(table_id):
    table = next(t for t in lobbylists.Lists().tables if t["id"] == table_id)
    names = waitinglists.NAMES
    return [names[(table_id + 7 + n) % len(names)] for n in range(table["waiting"])]


def shows_the_players(session, wid, table_id):
    """Selects the table in the ring-game list and waits for the preview to
    show the room's players at their seats, free seats as buttons."""
    players, count = room_seats(table_id)

    def as_the_room():
        seats = session.preview(table_id)
        if not seats or len(seats) != count:
            return None
        for seat, name, money, free in seats:
            if name != players.get(seat, "") or free != (seat not in players) or bool(money) != (not free):
                return None
        return seats
    what = lambda: "the preview of table %d as the room seats it, %r: %r" % (
        table_id, players, session.preview(table_id))
    # The list may be laid out anew between the report of its rows and the
    # click (the login's refresh after a restart): a click that chose no
    # table is made again on the rows as they are then. Choosing the chosen
    # row again changes nothing.
    for _ in range(4):
        click_row(session, wid, MENU_RINGGAMES, table_id)
        try:
            seats = session.wait(as_the_room, what, timeout=15)
            break
        except SystemExit:
            pass
    else:
        click_row(session, wid, MENU_RINGGAMES, table_id)
        seats = session.wait(as_the_room, what)
    session.item("tableName", text=lambda t: t == next(
        t["name"] for t in lobbylists.Lists().tables if t["id"] == table_id)[:20])
    print("preview: table %d, %s" % (table_id, ", ".join(
        "%d %s" % (seat, "%s (%s)" % (name, money) if not free else "free") for seat, name, money, free in seats)))
    return seats


def click_until(session, wid, name, done, what):
    """Clicks the item until done() holds: a row of the page may be laid
    out anew between the report of an item's place and the click (the tab
    row after a new table's counts)."""
    for _ in range(5):
        click_item(session, wid, name)
        try:
            return session.wait(done, what, timeout=10)
        except SystemExit:
            pass
    return session.wait(done, what)


def click_placed(session, wid, name, done, what):
    """Clicks the item and waits for done(); clicks again only when the page
    reports the item at another place than the one clicked (laid out anew
    meanwhile, the click met what was there before). A click that did land
    is never repeated: a second request would be a second payment."""
    for _ in range(5):
        place = session.item(name)[1]
        left, top, _, _ = geometry(wid)
        click_point(left + place[0] + place[2] // 2, top + place[1] + place[3] // 2)
        session.wait(lambda: done() or (session.items().get(name) or (None, place))[1] != place, what)
        if done():
            return
        print("%s moved from %s to %s before the click took: again" % (name, place, session.items()[name][1]))
    return session.wait(done, what)


def choose_tab(session, wid, tab, page):
    click_until(session, wid, tab, lambda: session.checked(tab) and (session.items().get(page) or [False])[0],
                "%s checked and %s shown" % (tab, page))


def shows_the_waiting_list(session, wid, table_id):
    """The waiting tab of the selected table: the room's waiting players in
    their order."""
    choose_tab(session, wid, "tabWaiting", "waitingTable")
    expected = [(str(n + 1), name) for n, name in enumerate(room_waiting(table_id))]
    session.wait(lambda: session.waiting(table_id) == expected, lambda: "the waiting tab of table %d: %r, "
                 "the room's %r" % (table_id, session.waiting(table_id), expected))
    print("waiting: table %d, %s" % (table_id, ", ".join("%s %s" % w for w in expected)))
    choose_tab(session, wid, "tabPlayers", "tablePicture")


def set_box(session, wid, name, checked):
    """Clicks a check box once and waits for the page to show it in the
    state asked for. Not again meanwhile: a box turns over on every click,
    and a client busy with a list took the first click after the wait for it
    had given up, so a second click turned the box back (a filter kept without
    its store box, hide empty tables off after a restart)."""
    if session.checked(name) != checked:
        click_item(session, wid, name)
        session.wait(lambda: session.checked(name) == checked,
                     "%s %s" % (name, "checked" if checked else "unchecked"))


def stored_ringgame_filter(session):
    """The ring-game filter the client keeps in its settings store ("" when
    none), or None while the store cannot be read."""
    path = os.path.join(session.client_dir, "../Tmp/settings.sqlite")
    try:
        with contextlib.closing(sqlite3.connect("file:%s?mode=ro" % path, uri=True, timeout=5)) as db:
            found = db.execute("SELECT URS_cValue FROM tbl_settings WHERE URS_cUser = '' AND URS_cArea = 'filter' "
                               "AND URS_cKey = 'filter2ringgame'").fetchone()
    except sqlite3.Error:
        return None
    return found[0] if found else ""


def hides_empty_tables(session):
    """Waits for the ring-game list without the room's empty tables;
    returns the ids it hid."""
    expected = expected_rows(session, MENU_RINGGAMES)
    empty = {i for i, (_, players) in expected.items() if players_of(players) == 0}
    if not empty:
        raise SystemExit("lobby2room: the room has no empty table to hide")
    shown = set(expected) - empty
    session.wait(lambda: {r[0] for r in session.rows(MENU_RINGGAMES) or []} == shown,
                 lambda: "the ring games without the empty %s: %s" % (sorted(empty), session.rows(MENU_RINGGAMES)))
    return empty


def preview(build, folder):
    started = time.monotonic()
    session = Session(build, folder, STEADY_ROOM)
    try:
        wid, _ = lobby_window(session)
        shows_the_rooms_list(session, wid, MENU_RINGGAMES, None)
        session.item("ringgameRightDlg")
        shows_the_players(session, wid, DEMO_TABLE)
        shows_the_players(session, wid, WAITING_TABLE)
        shows_the_waiting_list(session, wid, WAITING_TABLE)

        # Hiding the empty tables, kept in the settings, outlives the client.
        # The client writes its settings a moment after a change: the restart
        # waits for the store to hold the new filter.
        set_box(session, wid, "storeFilter", True)
        kept = session.wait(lambda: stored_ringgame_filter(session), "the ring-game filter kept in the settings")
        set_box(session, wid, "hideEmpty", True)
        empty = hides_empty_tables(session)
        session.wait(lambda: stored_ringgame_filter(session) not in (None, "", kept),
                     "the ring-game filter with hidden empty tables kept in the settings")
        print("hide empty: %s hidden" % sorted(empty))
        session.restart_client()
        wid, _ = lobby_window(session)
        session.wait(lambda: session.checked("hideEmpty"), "hide empty tables checked after the restart")
        hides_empty_tables(session)
        print("restart: hide empty still checked, %s still hidden" % sorted(empty))

        # A free seat's click opens the table asking for that seat.
        log_in_from_top_bar(session, wid)
        session.item("nickname", text=lambda t: t == "demo")
        seats = shows_the_players(session, wid, DEMO_TABLE)
        free = next(seat for seat, _, _, is_free in seats if is_free)
        asked = "table %d: connect mode 4, seat %d" % (DEMO_TABLE, free)
        click_until(session, wid, "seat%d" % free, lambda: asked in session.room.log(),
                    lambda: "%r after the seat's click\n%s" % (asked, session.room.log()[-2000:]))
        # A sanitizer build makes its first table window slowly on a busy
        # machine: as long as its first lobby window.
        opened = session.wait(lambda: window(re.compile(r".*\(%d\).*" % DEMO_TABLE)),
                              lambda: "the window of table %d" % DEMO_TABLE, START_TIMEOUT)
        print("seat: %s; window %r" % (asked, opened[1]))
        session.client.check()
    finally:
        session.stop()
    print("lobby2 preview: %.1f s" % (time.monotonic() - started))


# The page paints after the lines the script waits for, and a loaded client
# may paint nothing for a few seconds before it does: a picture waits for the
# whole window to stay still for a while (the jackpot counts up to its sum
# meanwhile), or takes what it has in the end.
STILL = dict(timeout=90, accept_last=True, still_for=5)
# The pictures' lobbies reload the cashier's balance rarely: a figure that
# changes every few seconds never lets the page stand still.
SHOT_SETTINGS = {"cashierreload": "3600"}


def preview_screenshots(build, folder, out):
    session = Session(build, folder, STEADY_ROOM)
    try:
        wid, title = lobby_window(session)
        shows_the_rooms_list(session, wid, MENU_RINGGAMES, None)
        shows_the_players(session, wid, DEMO_TABLE)
        settled_shot(wid, title, os.path.join(out, "qml2-preview.png"), check=session.client.check, **STILL)
        shows_the_players(session, wid, WAITING_TABLE)
        choose_tab(session, wid, "tabWaiting", "waitingTable")
        expected = [(str(n + 1), name) for n, name in enumerate(room_waiting(WAITING_TABLE))]
        session.wait(lambda: session.waiting(WAITING_TABLE) == expected, "the waiting tab")
        settled_shot(wid, title, os.path.join(out, "qml2-preview-waiting.png"), check=session.client.check, **STILL)
        click_item(session, wid, "filterGameType")
        session.item("filterGameTypePopup")
        settled_shot(wid, title, os.path.join(out, "qml2-filters.png"), check=session.client.check, **STILL)
    finally:
        session.stop()


# The widths the lists are pictured at besides the window's own: the least
# screen the lobby is made for and a common one.
SHOT_WIDTHS = (1024, 1280)


def resize_window(wid, width, height):
    """The window at that size (the screen has no window manager: xdotool
    sets the size and the client lays the page out again), moved left where
    the screen would cut it."""
    x, y = geometry(wid)[:2]
    screen_width = int(subprocess.run(["xdotool", "getdisplaygeometry"], capture_output=True, text=True,
                                      check=True).stdout.split()[0])
    if x + width > screen_width:
        xdotool("windowmove", wid, str(max(0, screen_width - width)), str(y))
        wait_for(lambda: geometry(wid)[0] + width <= screen_width, "the lobby moved inside the screen")
    xdotool("windowsize", wid, str(width), str(height))
    wait_for(lambda: geometry(wid)[2:] == (width, height), "the lobby at %d x %d (is %s)" % (
        width, height, geometry(wid)))


def list_screenshots(build, folder, out):
    # Play money, as scripts/run lays the installation out: its stakes
    # ("2,500/5,000") are the room's longest.
    session = Session(build, folder, STEADY_ROOM + ["--play-money"], settings=dict(SHOT_SETTINGS, moneytype="1"))
    try:
        wid, title = lobby_window(session)
        own = geometry(wid)[2:]
        for menu, entry, name in ((MENU_RINGGAMES, None, "qml2-ringgames"),
                                  (MENU_TRNS, "menu_trns", "qml2-tournaments"),
                                  (MENU_SNGS, "menu_sngs", "qml2-sitandgos")):
            shows_the_rooms_list(session, wid, menu, entry)
            for width in (None,) + SHOT_WIDTHS:
                resize_window(wid, width or own[0], own[1])
                picture = "%s%s.png" % (name, "-%d" % width if width else "")
                # The panel's busy bar moves till a row is chosen: still but
                # for that band.
                page_shot(session, wid, title, os.path.join(out, picture), moving_rows=40, **STILL)
            resize_window(wid, *own)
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
        # The lobby asks the cashier again; with no hand played the room's
        # figure stays what it was.
        before = session.room.log().count("answered RQC2")
        session.wait(lambda: session.room.log().count("answered RQC2") > before, "a cashier reload (RQC2)",
                     timeout=RELOAD_SECONDS * 4 + 10)
        again = session.item("moneyValue", text=lambda t: t not in ("", "0"))[2]
        if again != first:
            raise SystemExit("lobby2room: the balance moved from %s to %s with no hand played" % (first, again))
        print("cashier reload: balance %s" % again)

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
    session = Session(build, folder, STEADY_ROOM, settings=SHOT_SETTINGS)
    try:
        wid, title = lobby_window(session)
        session.item("login")
        session.item("menu_ringgames")
        shows_the_rooms_list(session, wid, MENU_RINGGAMES, None)
        page_shot(session, wid, title, os.path.join(out, "qml2-loggedout.png"), **STILL)
        log_in_from_top_bar(session, wid)
        session.item("nickname", text=lambda t: t == "demo")
        session.item("moneyValue", text=lambda t: t not in ("", "0"))
        page_shot(session, wid, title, os.path.join(out, "qml2-loggedin.png"), **STILL)
    finally:
        session.stop()


def main():
    if len(sys.argv) < 3 or sys.argv[2] not in ("check", "screenshot", "lists", "listshots", "preview",
                                                "previewshots"):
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
        elif sys.argv[2] == "preview":
            preview(build, folder)
        elif sys.argv[2] == "previewshots":
            preview_screenshots(build, folder, out)
        else:
            screenshots(build, folder, out)
    return 0


if __name__ == "__main__":
    sys.exit(main())
