#!/usr/bin/env python3
"""Runs the built client on a display against the local room, logs in, and
works the lobby window as a player would.

  lobbyroom.py BUILD_DIR check           the whole road, as a test: after the
                                         login the room gets the list
                                         selection ("LLSL") and the main
                                         information requests ("RTD5"); the
                                         window lists every table the room
                                         sent, with its name and blinds; a
                                         click on a row fills the players
                                         panel ("RPWL", "PWLS"); a double
                                         click opens the table window ("RQTC",
                                         "RQTI", its title built from the
                                         "TBIN"); the tournaments' game
                                         button lists the room's
                                         tournaments; a click on one shows
                                         its information in the lobby
                                         ("RTDI"); a double click opens its
                                         tournament lobby titled with its
                                         name and id, its players and tables
                                         listed ("RTDI", "TLSL" with the id);
                                         its Register asks for the offer
                                         ("IRFT"), the dialog's payment
                                         button registers ("CRFT", both byte
                                         for byte), the room's "CRTO" shows
                                         the success box, the button turns
                                         to Unregister and the player list
                                         shows the account; Unregister
                                         ("URFT") takes it out again; Close
                                         ends the list ("TLSL" 0). Before
                                         the tournaments, with eight made-up
                                         play-money tables in the room's list
                                         and the list held still: the
                                         players header sorts the rows both
                                         ways; the filter bar's "Full" hides
                                         exactly the full tables and a stakes
                                         preset exactly those outside its
                                         blinds. Then the steps of
                                         check-beam and check-quick, each
                                         with a client of its own
  lobbyroom.py BUILD_DIR check-beam      in an installation with real money:
                                         the beams' game button lists the
                                         room's beams; a double click on a
                                         beam without a password opens the
                                         buy-in dialog, whose Buy In sends
                                         "CRBA" byte for byte, and the
                                         room's tables open
  lobbyroom.py BUILD_DIR check-quick     in the quick lobby type against a
                                         play-money room: hold'em, no limit,
                                         six seats and its stake ("LLQS",
                                         "LQSR"), Seat Me sends the "TQSR"
                                         the room expects byte for byte,
                                         the table opens with the account
                                         seated, the lobby's balance
                                         follows the seat within a second
                                         and comes back on leaving;
                                         fixed limit at ten seats,
                                         whose table is full, answers
                                         "TQSF" and the dialog offers a new
                                         table, whose button sends "OQER"
                                         and the new table opens
  lobbyroom.py BUILD_DIR screenshot DIR  the lobby with a tournament's
                                         information
                                         (DIR/lobby-trninfo.png), and that
                                         tournament's lobby
                                         (DIR/trnlobby.png); from a second
                                         run with the made-up tables, the
                                         lobby's tables sorted by players
                                         (DIR/lobby-tables.png), its
                                         tournaments
                                         (DIR/lobby-tournaments.png) and the
                                         registration dialog over the
                                         tournament's lobby
                                         (DIR/lobby-registration.png); the
                                         beam buy-in over the beam list
                                         (DIR/lobby-beam.png); the classic
                                         and quick lobbies' own pictures
                                         come from lobbytypes.py

The client runs from a copy of the build's installation tree on ports picked
now, so several runs do not meet; the login is typed into the login window
and the rows are clicked with xdotool where the client's list says they are
(its debug lines); the pictures come from ImageMagick's import. The check
fails when the client ends, writes a sanitizer report or drops a lobby or
table packet. Without DISPLAY it starts a virtual screen of its own (Xvfb).
Needs xdotool and ImageMagick.
"""

import os
import re
import shutil
import sqlite3
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(ROOT, "localroom"))
sys.path.insert(0, os.path.join(ROOT, "scripts"))
import beams  # noqa: E402
import lobbylists  # noqa: E402
import localroom  # noqa: E402
from lobby2room import ask_to_close  # noqa: E402
from roomdriver import (TIMEOUT, RoomSession, click_at, close_box, geometry, money, on_a_screen,  # noqa: E402
                        settle, settled_shot, window, xdotool)

# The client's debug lines the check reads: the lists' rows, the players
# panel, where a list's rows are in its window.
LOGGING = "kestrova.lobby.lists.debug=true;kestrova.lobby.rows.debug=true;kestrova.places.debug=true"
LIST_VIEW = "TV_List"
# The game buttons of the tournaments and the beams (the shipped
# configuration's fifth and eighth).
TOURNAMENT_BUTTON = "PB_GameType5"
BEAM_BUTTON = "PB_GameType8"
# A button only the small tournament view inside the lobby window has.
TRN_INFO = "PB_OpenTrnLobby"
# The made-up tables the road adds to the room's list: of the kind the
# shipped play-money lobby shows first (no-limit hold'em for play chips).
MADE_UP_KIND = ("HOLD", "N", "P")
MADE_UP = 8
STILL_MS = 3600 * 1000
CHOSE_LIST = "the client chose the list of kind"
SENT_LIST = re.compile(r"sent the list of kind (\d+), games (0x[0-9a-f]+|0), money (0x[0-9a-f]+|0), "
                       r"limits (0x[0-9a-f]+|0): (\d+) rows")
SHOWN_ROW = re.compile(r'^kestrova\.lobby\.rows: (table|beam) row (\d+) shown: "(.*)" blinds "(.*)"$', re.M)
# The quick lobby's lists: what their rows say.
QUICK_ROWS = re.compile(r"^kestrova\.places: (LW_Ringgames\w+) lists (\d+) rows: (.*)$", re.M)
# The table engine names the account's own seat.
OWN_SEAT = re.compile(r"^kestrova\.table\.engine: table (\d+) own seat (\d+)$", re.M)
# The classic lobby's balance, as it shows it.
BALANCE = re.compile(r"^kestrova\.lobby\.lists: lobby balance: real (.*), play (.*)$", re.M)
# How long the lobby's balance may take after the room seated the account.
BALANCE_S = 1.0
# What closing a table the account sits at asks.
LEAVE_QUESTION = re.compile(r"^Are you sure\?$")
QUICK_DIALOG = re.compile(r"^Quick Seat")
QUICK_LOGGING = LOGGING + ";kestrova.table.engine.debug=true"
# The first lobby type a configuration allows is the one a new player gets.
QUICK_LOBBY = {"pokerlobbytype": "quick;classic"}
# Real money beside play money: the lobby shows the beams, which are played
# for money.
REAL_MONEY = {"moneytype": "0"}
SHOWN_LIST = re.compile(r"^kestrova\.lobby\.lists: (table|beam) list: (transfer ended, )?(\d+) of (\d+) rows shown$",
                        re.M)
PLACE = re.compile(r'^kestrova\.places: (\w+) rows at (-?\d+),(-?\d+) size (\d+)x(\d+) row height (\d+) in "(.*)"$',
                   re.M)
VIEW_ROWS = re.compile(r'^kestrova\.places: (\w+) shows (\d+) rows: (.*)$', re.M)
BUTTON = re.compile(r'^kestrova\.places: (\w+) at (-?\d+),(-?\d+) size (\d+)x(\d+) in "(.*)"$', re.M)
WIDGET = re.compile(r'^kestrova\.places: (\w+) at (-?\d+),(-?\d+) size (\d+)x(\d+) in "(.*)"$', re.M)
PANEL = re.compile(r"^kestrova\.lobby\.lists: player panel of table (\d+): (\d+) rows, seated (.*)$", re.M)
HEADER = re.compile(r'^kestrova\.places: (\w+) header at (-?\d+),(-?\d+) size (\d+)x(\d+) sections (.*) '
                    r'sorted by (-?\d+) (ascending|descending) in "(.*)"$', re.M)
# A section as the list last drew it: its caption cut short (the text drawn
# after "cut"), and the sort arrow's place and whether it lies clear of the
# caption.
SECTION = re.compile(r'\[(\d+):(-?\d+)\+(\d+) "([^"]*)"((?: cut "[^"]*")?)((?: arrow -?\d+\+\d+ [a-z ]+)?)\]')
SAYS = re.compile(r'^kestrova\.places: (\w+) says "(.*)" in "(.*)"$', re.M)
TRN_PLAYER = re.compile(r'^kestrova\.lobby\.rows: tournament player row (\d+) (listed: "(.*)"|removed)$', re.M)


def blinds(table):
    """The list's blinds cell: "small/big", the big blind alone without a
    small one."""
    big = money(table["big_blind"], table["money"])
    return money(table["small_blind"], table["money"]) + "/" + big if table["small_blind"] else big


def press(rect, repeat=1):
    """Raises the window of a rectangle that row_rect or button_rect gave
    (the screen has no window manager to do it) and clicks its middle."""
    xdotool("windowraise", rect[4])
    click_at(rect, repeat=repeat)


def press_until(session, place, condition, what, attempts=6):
    """Clicks place() until the condition holds and returns its value. A
    button takes clicks once the client has read what enables it, which on a
    busy machine may come after its place is logged: a click that found it
    off is made again."""
    for attempt in range(attempts):
        press(place())
        try:
            return session.wait(condition, what, timeout=TIMEOUT if attempt == attempts - 1 else 15)
        except SystemExit:
            session.client.check()
            value = condition()
            if value:
                return value
            if attempt == attempts - 1:
                raise


def table_title(table):
    """The title the client builds from the room's table information."""
    return re.compile(r"^%d - %s \(%d\) - .+ - \[ .+ \]$" % (table["seats"], re.escape(table["name"]), table["id"]))


def button_rect(log, name, title=None):
    """The screen rectangle of a button the client watches (in a window whose
    title `title` matches, if given), from the newest place the log gives and
    its window's place on the screen; None before any."""
    places = [m for m in BUTTON.finditer(log) if m.group(1) == name and (title is None or title.match(m.group(6)))]
    found = window(places[-1].group(6)) if places else None
    if found is None:
        return None
    left, top = geometry(found[0])[:2]
    x, y, width, height = (int(places[-1].group(n)) for n in range(2, 6))
    return left + x, top + y, width, height, found[0]


class Session(RoomSession):
    """One client against one room, from the start to the lobby's list."""

    def __init__(self, build, folder, options=(), settings=None, made_up=0, logging=LOGGING):
        # made_up more tables of the kind the lobby shows first.
        options = list(options)
        if made_up:
            options += ["--lobby-tables", str(made_up), "--made-up-kind", ",".join(MADE_UP_KIND)]
        self.tables = lobbylists.all_tables(made_up, MADE_UP_KIND if made_up else None)
        # A play-money room lists every row in play chips, as it sends them.
        if "--play-money" in options:
            for table in self.tables:
                table["money"] = "P"
        super().__init__(build, folder, options, settings, logging)
        try:
            self.log_in_at_window()
        except BaseException:
            self.stop()
            raise

    def sent_list(self, kind, after=None):
        """The selection (games, money, limits) and row count of the newest
        list of that kind the room sent (after the line holding `after`), or
        None."""
        log = self.room.log()
        log = log[log.find(after):] if after and after in log else "" if after else log
        found = [m for m in SENT_LIST.finditer(log) if int(m.group(1)) == kind]
        if not found:
            return None
        last = found[-1]
        return tuple(int(last.group(n), 0) for n in (2, 3, 4)), int(last.group(5))

    def shown_rows(self, kind="table"):
        """id: (name, blinds) of each row the client's list says it shows."""
        return {int(m.group(2)): (m.group(3), m.group(4)) for m in SHOWN_ROW.finditer(self.client.log())
                if m.group(1) == kind}

    def list_complete(self, rows, kind="table"):
        """Whether the client took every transfer of the list the room sent
        and shows all of `rows` rows."""
        lists = {"table": lobbylists.LIST_TABLES, "beam": lobbylists.LIST_BEAMS}
        sent = len([m for m in SENT_LIST.finditer(self.room.log()) if int(m.group(1)) == lists[kind]])
        done = [m for m in SHOWN_LIST.finditer(self.client.log()) if m.group(1) == kind]
        taken = len([m for m in done if m.group(2)])
        return taken >= sent > 0 and int(done[-1].group(3)) == int(done[-1].group(4)) == rows

    def row_rect(self, view, row):
        """The screen rectangle of a list's row, from the newest place the
        list gave for its rows and its window's place on the screen."""
        places = [m for m in PLACE.finditer(self.client.log()) if m.group(1) == view]
        if not places:
            return None
        x, y, width, height, row_height = (int(places[-1].group(n)) for n in range(2, 7))
        found = window(places[-1].group(7))
        if found is None or (row + 1) * row_height > height:
            return None
        left, top = geometry(found[0])[:2]
        return left + x, top + y + row * row_height, width, row_height, found[0]

    def view_rows(self, view=LIST_VIEW):
        """The ids of the first rows a list view shows, in its order, from
        its newest line; None before the first."""
        found = [m for m in VIEW_ROWS.finditer(self.client.log()) if m.group(1) == view]
        return [int(i) for i in found[-1].group(3).split() if i.isdigit()] if found else None

    def button_rect(self, name, title=None):
        return button_rect(self.client.log(), name, title)

    def panel(self, table_id):
        """The seated players the players panel shows for a table, or None."""
        found = [m for m in PANEL.finditer(self.client.log()) if int(m.group(1)) == table_id]
        return found[-1].group(3).split() if found else None

def listed_tables(session, selection):
    """The room's tables of the table list for a selection, by id."""
    return {t["id"]: t for t in session.tables if lobbylists.in_list(t, lobbylists.LIST_TABLES, selection)}


def check_list(session):
    """The room gets the selection and the main-information requests; the
    list shows each of the room's tables with its name and blinds."""
    sent = session.wait(lambda: session.sent_list(lobbylists.LIST_TABLES, "demo logged in"),
                        "the list selection (LLSL) after the login\n"
                        + session.room.log()[-3000:])
    selection, rows = sent
    tables = listed_tables(session, selection)
    if rows != len(tables) or not tables:
        raise SystemExit("lobbyroom: the room sent %d rows for %s, its list has %d" % (rows, selection, len(tables)))
    session.wait(lambda: "answered the main information of" in session.room.log(), "the main information (RTD5)")
    session.wait(lambda: session.list_complete(len(tables)),
                 lambda: "all %d rows shown\n%s" % (len(tables), session.client.log()[-3000:]))
    shown = session.shown_rows()
    wrong = []
    for table_id, table in sorted(tables.items()):
        if shown.get(table_id) != (table["name"], blinds(table)):
            wrong.append("%d: shown %r, the room's %r" % (table_id, shown.get(table_id), (table["name"], blinds(table))))
    if wrong:
        raise SystemExit("lobbyroom: rows not as the room sent them:\n" + "\n".join(wrong))
    # The view shows those of them that the lobby's own filters let through.
    session.wait(lambda: session.view_rows() and set(session.view_rows()) <= set(tables),
                 lambda: "the view to show only the room's rows, not %s" % session.view_rows())
    in_view = session.view_rows()
    # The lobby names its list once for the connection and once for the
    # login, however often it re-applies its selection.
    log = session.room.log()
    at_login = log.find("demo logged in")
    named = (log[:at_login].count(CHOSE_LIST), log[at_login:].count(CHOSE_LIST))
    if named != (1, 1):
        raise SystemExit("lobbyroom: the room got %d list selections before the login and %d after it, not one each"
                         % named)
    print("list: selection %s, %d tables with their names and blinds; the view shows %s" % (
        selection, len(tables), ", ".join("%s (%s)" % (tables[i]["name"], shown[i][1]) for i in in_view)))
    return tables


def click_first_row(session, tables):
    """The list's first row, selected: the room is asked for that table's
    players ("RPWL") and the panel shows those the room seats there."""
    rect = session.wait(lambda: session.row_rect(LIST_VIEW, 0), lambda: "the list's place\n"
                        + session.client.log()[-3000:])

    def answered():
        """The row the view shows first now, once the room answered its
        players and the panel shows them last. The lobby selects the row
        listed first by itself and asks for its players, on a busy machine
        also after the click, and the view may still sort rows in above it;
        a click on the row already selected asks nothing new. The room's
        players come and go: an empty panel is a panel too."""
        first = (session.view_rows() or [None])[0]
        asked = {int(t) for t in re.findall(r"answered RPWL for table (\d+)", session.room.log())}
        panels = list(PANEL.finditer(session.client.log()))
        return first if first in asked and panels and int(panels[-1].group(1)) == first else None

    def what():
        return "the first row's players in the panel: the view shows %s first, the room answered the players of %s, " \
            "the panels %s" % (session.view_rows(), re.findall(r"answered RPWL for table (\d+)", session.room.log()),
                               [m.group(1) for m in PANEL.finditer(session.client.log())])
    table_id = press_until(session, lambda: session.row_rect(LIST_VIEW, 0) or rect, answered, what)
    seated = session.panel(table_id)
    print("row click: table %d (%s), the panel seats %s" % (table_id, tables[table_id]["name"],
                                                            " ".join(seated) or "nobody"))
    return table_id, rect


def open_table(session, tables, table_id, rect):
    """A double click on the row opens its table window, connected and named
    from the room's table information."""
    press(rect, repeat=2)
    for tag in ("RQTC", "RQTI"):
        text = "answered %s for table %d" % (tag, table_id)
        session.wait(lambda: text in session.room.log(), lambda: "%s\n%s" % (text, session.room.log()[-3000:]))
    table = dict(tables[table_id])
    # The room serves a list's table with the seats of its list row.
    found = session.wait(lambda: window(table_title(table)), "the table window of %d" % table_id)
    print("double click: table window %r" % found[1])
    return found


def beam_request(beam_id, sessions=1):
    """The "CRBA" the buy-in dialog sends for a beam without a password when
    Buy In is pressed at once: one session of the least buy-in, no password,
    no automatic top-up."""
    low = beams.limits(beams.BEAMS[beam_id])[0]
    return (b"CRBA" + beam_id.to_bytes(4, "little") + bytes([sessions]) + low.to_bytes(4, "little") + bytes(12) +
            bytes(8))


def buy_into_beam(session, before_buying=None):
    """The beams' game button shows the room's beams; a double click on the
    first row opens the buy-in dialog, whose Buy In sends the "CRBA" byte for
    byte, and the room's tables open."""
    place = session.wait(lambda: session.button_rect(BEAM_BUTTON), "the beams' game button")
    sent = press_until(session, lambda: session.button_rect(BEAM_BUTTON) or place,
                       lambda: session.sent_list(lobbylists.LIST_BEAMS), "the beam list (LLSL)")
    session.wait(lambda: session.list_complete(sent[1], "beam"), "the beam list shown")
    shown = session.shown_rows("beam")
    open_beams = [b for b, beam in beams.BEAMS.items() if not beam["password"]]

    def open_row():
        """(row,) of the first beam without a password in the view's order."""
        found = [n for n, i in enumerate(session.view_rows() or []) if i in open_beams]
        return (found[0],) if found else None
    # The view's order is its sorting's.
    row, = session.wait(open_row, lambda: "a beam without a password in the view, not %s" % session.view_rows())
    rect = session.wait(lambda: session.row_rect(LIST_VIEW, row), "the beam list's place")
    press(rect, repeat=2)
    offered = session.wait(lambda: re.findall(r"beam (0x[0-9a-f]+): offered the buy-in", session.room.log()),
                           lambda: "a buy-in offer (CRBI)\n" + session.room.log()[-3000:])
    beam_id = int(offered[0], 16)
    if beam_id not in shown or beams.BEAMS[beam_id]["password"]:
        raise SystemExit("lobbyroom: beam row %d asked for %#x, not a listed beam without a password" % (row, beam_id))
    buy = session.wait(lambda: session.button_rect("PB_BuyIn"), lambda: "the buy-in dialog's Buy In button\n"
                       + session.client.log()[-3000:])
    if before_buying:
        before_buying()

    def sent():
        return re.findall(r"beam %#x: ([0-9a-f]+)$" % beam_id, session.room.log(), re.M)
    # The button takes clicks once the client has read the offer.
    request = press_until(session, lambda: session.button_rect("PB_BuyIn") or buy, sent,
                          lambda: "the buy-in (CRBA)\n" + session.room.log()[-3000:])
    if request[0] != beam_request(beam_id).hex():
        raise SystemExit("lobbyroom: CRBA %s, expected %s" % (request[0], beam_request(beam_id).hex()))
    tables = [int(t) for t in session.wait(lambda: re.findall(r"beam %#x: 1 sessions of \d+, tables ([\d, ]+)"
                                                               % beam_id, session.room.log()), "the beam's tables")[0]
              .split(", ")]
    for table_id in tables:
        text = "answered RQTI for table %d" % table_id
        session.wait(lambda: text in session.room.log(), lambda: "%s\n%s" % (text, session.room.log()[-3000:]))
        session.wait(lambda: window(re.compile(r"^\d+ - .+ \(%d\) - .+ - \[ .+ \]$" % table_id)),
                     "the window of table %d" % table_id)
    print("beam: %s bought in with %s, tables %s open" % (shown[beam_id][0], request[0],
                                                           ", ".join(str(t) for t in tables)))


def trn_title(tournament):
    """The tournament lobby's title: the name and id first."""
    return re.compile(r"^%s \(#%d\) \| " % (re.escape(tournament["name"]), tournament["id"]))


def room_count(session, text):
    return session.room.log().count(text)


def show_tournaments(session):
    """The tournaments' game button names the tournament list ("LLSL" of
    kind 3); the view shows the room's tournaments."""
    place = session.wait(lambda: session.button_rect(TOURNAMENT_BUTTON), "the tournaments' game button")
    press_until(session, lambda: session.button_rect(TOURNAMENT_BUTTON) or place,
                lambda: session.sent_list(lobbylists.LIST_TOURNAMENTS),
                lambda: "the tournament list (LLSL)\n" + session.room.log()[-3000:])
    tournaments = {t["id"]: t for t in lobbylists.read_tournaments()}
    rows = session.wait(lambda: (session.view_rows() or None) and set(session.view_rows()) <= set(tournaments)
                        and session.view_rows(),
                        lambda: "the view to show the room's tournaments, not %s" % session.view_rows())
    print("tournaments: the view shows %s" % ", ".join(tournaments[i]["name"] for i in rows))
    return tournaments


def click_tournament(session, tournaments):
    """A click on the first tournament row shows its information in the
    lobby window: the small view asked for the details ("RTDI"; the list
    may have selected the row before)."""
    rect = session.wait(lambda: session.row_rect(LIST_VIEW, 0), "the tournament list's place")
    first = session.view_rows()[0]
    press(rect)
    asked = "answered RTDI for %d" % first
    session.wait(lambda: asked in session.room.log(), lambda: "%s\n%s" % (asked, session.room.log()[-3000:]))
    lobby = session.wait(lambda: window(re.compile(r".*Lobby.*")), "the lobby window")
    shown = session.wait(lambda: [m for m in WIDGET.finditer(session.client.log())
                                  if m.group(1) == TRN_INFO and m.group(6) == lobby[1] and int(m.group(5)) > 0],
                         lambda: "the tournament's information in the lobby\n" + session.client.log()[-3000:])
    print("tournament click: %s (%d), its information shown in the lobby (%s at %s,%s)" % (
        tournaments[first]["name"], first, TRN_INFO, *shown[-1].group(2, 3)))
    return first, rect


def open_tournament(session, tournaments, trn_id, rect):
    """A double click opens the tournament lobby: its window is titled with
    the name and id, the room was asked for the details and the lists
    ("RTDI", "TLSL" with the id), and the players and tables it streamed are
    listed."""
    tournament = tournaments[trn_id]
    caching = re.compile(r"TLSL %d: (\d+) players, (\d+) tables" % trn_id)
    before = len(caching.findall(session.room.log()))
    press(rect, repeat=2)
    found = session.wait(lambda: window(trn_title(tournament)), lambda: "the tournament lobby of %d\n%s" % (
        trn_id, session.client.log()[-3000:]))
    # The room's list changes its tournaments' entrants and status: what it
    # streams is what it says here.
    streamed = session.wait(lambda: caching.findall(session.room.log())[before:],
                            lambda: "TLSL %d\n%s" % (trn_id, session.room.log()[-3000:]))
    players, tables = (int(n) for n in streamed[0])
    for view, rows in (("TV_TournamentPlayers", players), ("TV_TournamentTables", tables)):
        session.wait(lambda: [m for m in VIEW_ROWS.finditer(session.client.log())
                              if m.group(1) == view and int(m.group(2)) == rows],
                     lambda: "%s to show %d rows\n%s" % (view, rows, session.client.log()[-3000:]))
    print("tournament double click: window %r, %d players and %d tables listed" % (found[1], players, tables))
    return found


def close_tournament(session, found):
    """Close in the tournament lobby ends it and the room's list caching
    ("TLSL" 0)."""
    ended = "ended the list caching"
    before = room_count(session, ended)
    press(session.wait(lambda: session.button_rect("PB_Close", re.compile(re.escape(found[1]) + "$")),
                       lambda: "the tournament lobby's Close button\n" + session.client.log()[-3000:]))
    session.wait(lambda: room_count(session, ended) > before, lambda: "TLSL 0\n" + session.room.log()[-3000:])
    session.wait(lambda: window(found[1]) is None, "the tournament lobby to close")
    print("close: the tournament lobby closed, TLSL 0 sent")


# The small filter bar's ring-game stake presets: the blinds levels of the
# filter (big blinds in cents) and, from the configuration value
# "filterringgamess", the last level of each range but the last.
BLIND_LEVELS = [2, 4, 10, 20, 40, 50, 100, 200, 400, 600, 800, 1000, 2000, 4000, 5000, 10000, 20000, 40000]
PRESETS = ["PB_S_%d" % n for n in (4, 3, 2, 5)]
HIDE_FULL = "CB_R_HideFullTables2"


def preset_range(session, n):
    """(least, most) big blind of the n-th preset (1-based) for play-money
    tables; None for an open end. An installation of play money only reads
    the levels as chips; any other as cents, which play chips are compared
    with divided by 100."""
    config = os.path.join(session.client_dir, "../Resources/config.sqlite")
    with sqlite3.connect(config) as db:
        row = db.execute("SELECT COV_cValue FROM tbl_config WHERE COV_cKey = 'filterringgamess'").fetchone()
    ends = [int(v) for v in row[0].split(",")]
    divisor = 1 if localroom.read_play_money(config) else 100
    low = None if n == 1 else BLIND_LEVELS[ends[n - 2] + 1] // divisor
    high = None if n > len(ends) else BLIND_LEVELS[ends[n - 1]] // divisor
    return low, high


def header(session, view=LIST_VIEW):
    """The newest header line of a list: its screen place and window, its
    sections ({text: (logical, x, width)}) and how it sorts."""
    found = [m for m in HEADER.finditer(session.client.log()) if m.group(1) == view]
    if not found:
        return None
    m = found[-1]
    sections = {s.group(4): (int(s.group(1)), int(s.group(2)), int(s.group(3))) for s in SECTION.finditer(m.group(6))}
    drawn = {s.group(4): (s.group(5).strip(), s.group(6).strip()) for s in SECTION.finditer(m.group(6))}
    return {"at": (int(m.group(2)), int(m.group(3))), "size": (int(m.group(4)), int(m.group(5))),
            "height": int(m.group(5)), "sections": sections, "drawn": drawn,
            "sorted": (int(m.group(7)), m.group(8)), "title": m.group(9)}


def click_header(session, text, view=LIST_VIEW):
    """Clicks the header section of that text; its logical column."""
    found = session.wait(lambda: (header(session, view) or {}).get("sections", {}).get(text) and header(session, view),
                         lambda: "the %s header with %r\n%s" % (view, text, session.client.log()[-3000:]))
    logical, x, width = found["sections"][text]
    win = window(found["title"])
    left, top = geometry(win[0])[:2]
    press((left + found["at"][0] + x, top + found["at"][1], width, found["height"], win[0]))
    return logical


def in_order(keys, order):
    return all(a <= b for a, b in zip(keys, keys[1:])) if order == "ascending" else \
        all(a >= b for a, b in zip(keys, keys[1:]))


def sort_by_players(session, tables):
    """A click on the players header sorts the rows by their players (then
    seats) one way, a second click the other way; both keep every row."""
    shown = set(session.view_rows())
    keys = {i: (tables[i]["players"], tables[i]["seats"]) for i in shown}
    if len(set(keys.values())) < 2:
        raise SystemExit("lobbyroom: the rows %s leave nothing to sort by players" % sorted(shown))
    orders = []
    for _ in range(2):
        column = click_header(session, "Players")
        # The second click turns the order the first one set.
        wanted = ({"ascending": "descending", "descending": "ascending"}[orders[-1]],) if orders else \
            ("ascending", "descending")

        def sorted_view():
            state = header(session)
            rows = session.view_rows()
            if state["sorted"][0] != column or state["sorted"][1] not in wanted or set(rows) != shown:
                return None
            return in_order([keys[i] for i in rows], state["sorted"][1]) and (state["sorted"][1], rows)
        order, rows = session.wait(sorted_view, lambda: "the rows sorted by players (%s), not %s (%s)" % (
            " or ".join(wanted), session.view_rows(), (header(session) or {}).get("sorted")))
        orders.append(order)
        print("players header: %s, %s" % (order, " ".join("%s %d/%d" % (tables[i]["name"], *keys[i]) for i in rows)))


def filter_rows(session, tables):
    """Ticking "Full" in the filter bar removes exactly the full tables; the
    stakes preset then keeps exactly those of its blinds; "All" stakes and
    unticking bring the rows back."""
    shown = set(session.view_rows())
    full = {i for i in shown if tables[i]["players"] >= tables[i]["seats"]}

    def kept(button):
        low, high = preset_range(session, int(button[5:]))
        big = {i: tables[i]["big_blind"] for i in shown - full}
        return low, high, {i for i, b in big.items() if (low is None or b >= low) and (high is None or b <= high)}
    # A preset that keeps some of the rows and hides others shows most.
    button = next((b for b in PRESETS if kept(b)[2] and kept(b)[2] != shown - full), PRESETS[0])
    low, high, keeps = kept(button)
    steps = [(HIDE_FULL, shown - full, "full tables hidden"),
             (button, keeps,
              "stakes %s to %s" % (low, high if high is not None else "any")),
             ("PB_S_All", shown - full, "all stakes"),
             (HIDE_FULL, shown, "full tables shown")]
    for name, expected, what in steps:
        current = set(session.view_rows())
        if expected == current:
            raise SystemExit("lobbyroom: %s would change nothing on the rows %s" % (name, sorted(current)))
        press(session.wait(lambda: session.button_rect(name), lambda: "the filter bar's %s\n%s" % (
            name, session.client.log()[-2000:])))
        session.wait(lambda: set(session.view_rows()) == expected,
                     lambda: "%s: the rows %s, not %s" % (what, sorted(expected), sorted(session.view_rows())))
        print("filter %s: %s" % (what, ", ".join(sorted(tables[i]["name"] for i in expected))))


def says(session, name, title):
    """What a watched button of the window titled so says last."""
    found = [m.group(2) for m in SAYS.finditer(session.client.log()) if m.group(1) == name and title.match(m.group(3))]
    return found[-1] if found else None


def trn_players(session):
    """The tournament player rows the client listed and still lists, by id."""
    rows = {}
    for m in TRN_PLAYER.finditer(session.client.log()):
        if m.group(3) is not None:
            rows[int(m.group(1))] = m.group(3)
        else:
            rows.pop(int(m.group(1)), None)
    return rows


def register_and_unregister(session, tournaments, trn_id, found, before_paying=None):
    """In the tournament lobby Register asks for the offer ("IRFT", byte for
    byte); the dialog's payment button completes it ("CRFT", byte for byte,
    no password); the room's "CRTO" shows the success box; the button then
    says Unregister and the player list holds the account. Unregister
    ("URFT") takes it out again."""
    tournament = tournaments[trn_id]
    # Its title may say more once the room's details came; name and id stay.
    title = trn_title(tournament)
    account = "demo"

    def counted(rows):
        found = [m for m in VIEW_ROWS.finditer(session.client.log()) if m.group(1) == "TV_TournamentPlayers"]
        return found and int(found[-1].group(2)) == rows
    listed = len(trn_players(session))
    session.wait(lambda: counted(listed), lambda: "the player list of %d rows\n%s" % (
        listed, session.client.log()[-2000:]))
    press(session.wait(lambda: session.button_rect("PB_Register", title), "the register button"))
    irft = "[IRFT %s]" % (b"IRFT" + trn_id.to_bytes(4, "little")).hex()
    session.wait(lambda: irft in session.room.log(), lambda: "%s\n%s" % (irft, session.room.log()[-3000:]))
    # A free tournament offers only the free registration, others money.
    pay = "PB_Free" if tournament["buy_in"] == 0 and tournament["fee"] == 0 else "PB_Cash"
    button = session.wait(lambda: session.button_rect(pay), lambda: "the registration dialog's %s\n%s" % (
        pay, session.client.log()[-3000:]))
    if before_paying:
        before_paying()
    press(button)
    crft = "[CRFT %s, a password of 0 bytes, zero-padded]" % (b"CRFT" + trn_id.to_bytes(4, "little") + b"\0").hex()
    session.wait(lambda: crft in session.room.log(), lambda: "%s\n%s" % (crft, session.room.log()[-3000:]))
    registered = "registered %s for %d" % (account, trn_id)
    session.wait(lambda: registered in session.room.log(), registered)
    box = close_box(session, re.compile(re.escape("You are registered for the tournament.") + "$"))
    session.wait(lambda: says(session, "PB_Register", title) == "Unregister",
                 lambda: "the button to say Unregister, not %r" % says(session, "PB_Register", title))
    session.wait(lambda: account in trn_players(session).values() and counted(listed + 1),
                 lambda: "the player list with %s\n%s" % (account, session.client.log()[-3000:]))
    print("register: %s, %s; the box %r; the button says Unregister, %d players listed with %s" % (
        irft, crft, box, listed + 1, account))
    press(session.wait(lambda: session.button_rect("PB_Register", title), "the unregister button"))
    urft = "[URFT %s]" % (b"URFT" + trn_id.to_bytes(4, "little")).hex()
    session.wait(lambda: urft in session.room.log(), lambda: "%s\n%s" % (urft, session.room.log()[-3000:]))
    close_box(session, re.compile("Unregistered$"))
    session.wait(lambda: (says(session, "PB_Register", title) or "").startswith("Register"),
                 lambda: "the button to say Register, not %r" % says(session, "PB_Register", title))
    session.wait(lambda: account not in trn_players(session).values() and counted(listed),
                 lambda: "the player list without %s\n%s" % (account, session.client.log()[-3000:]))
    print("unregister: %s; the button says Register again, %d players listed" % (urft, listed))


def quick_rows(session, name, after=0):
    """The texts of a quick list's rows from its newest line (one written
    after that many characters of the client's log), or None."""
    found = [m for m in QUICK_ROWS.finditer(session.client.log(), after) if m.group(1) == name]
    if not found:
        return None
    return found[-1].group(3).split(" | ") if int(found[-1].group(2)) else []


def choose_quick(session, name, pick, what, after=0):
    """Clicks the first row of a quick list whose text `pick` accepts, once
    the list shows it (filled after `after`); (row, text)."""
    def ready():
        rows = quick_rows(session, name, after) or []
        hits = [n for n, text in enumerate(rows) if pick(text)]
        rect = session.row_rect(name, hits[0]) if hits else None
        return (hits[0], rows[hits[0]], rect) if rect else None
    row, text, rect = session.wait(ready, lambda: "%s in %s, which lists %s\n%s" % (
        what, name, quick_rows(session, name, after), session.client.log()[-3000:]))
    # What the click fills comes after this much of the log.
    mark = len(session.client.log())
    press(rect)
    return row, text, mark


def quick_chain(session, limit, seats, choose_game=True):
    """Hold'em (unless it is chosen already), a limit, a seat count and the
    first stake of the quick lists: the room is asked for the stakes
    ("LLQS") and lists them ("LQSR"); the stake row's text. Each level is
    clicked once the click above it has filled it."""
    mark = 0
    if choose_game:
        mark = choose_quick(session, "LW_RinggamesGameType", lambda t: t.startswith("Hold"), "hold'em")[2]
    mark = choose_quick(session, "LW_RinggamesLimitType", lambda t: t == limit, limit, mark)[2]
    mark = choose_quick(session, "LW_RinggamesSeater", lambda t: t == str(seats), "%d seats" % seats, mark)[2]
    listed = re.compile(r"listed (\d+) stakes for game 1, limit %d, %d seats" % (
        {"No Limit": 1, "Fixed Limit": 4}[limit], seats))
    count = int(session.wait(lambda: listed.findall(session.room.log()),
                             lambda: "the stakes of %s at %d seats (LLQS)\n%s" % (limit, seats,
                                                                                   session.room.log()[-3000:]))[-1])
    if count == 0:
        raise SystemExit("lobbyroom: the room lists no stakes for %s at %d seats" % (limit, seats))
    return choose_quick(session, "LW_RinggamesStakes", lambda t: len(quick_rows(session, "LW_RinggamesStakes", mark))
                        == count, "%d stakes" % count, mark)[1]


def seat_me(session):
    """Seat Me: the room's verdict on the seat request ("TQSR")."""
    verdicts = re.compile(r"^.*TQSR matches (listed row \d+ byte for byte|no listed row): .*$", re.M)
    before = len(verdicts.findall(session.room.log()))
    press(session.wait(lambda: session.button_rect("PB_SeatMe"), "the Seat Me button"))
    verdict = session.wait(lambda: verdicts.findall(session.room.log())[before:],
                           lambda: "a seat request (TQSR)\n" + session.room.log()[-3000:])[0]
    if not verdict.startswith("listed row"):
        raise SystemExit("lobbyroom: " + [m.group(0) for m in verdicts.finditer(session.room.log())][-1])
    return verdict


def opened_seated(session, table_id, what):
    """The table window the room had the client open, with the account at
    the seat the client found for it."""
    text = "answered RQTI for table %d" % table_id
    session.wait(lambda: text in session.room.log(), lambda: "%s\n%s" % (text, session.room.log()[-3000:]))
    found = session.wait(lambda: window(re.compile(r"^\d+ - .+ \(%d\) - .+ - \[ .+ \]$" % table_id)),
                         "the window of %s %d" % (what, table_id))
    seat = session.wait(lambda: [int(m.group(2)) for m in OWN_SEAT.finditer(session.client.log())
                                 if int(m.group(1)) == table_id and int(m.group(2)) != 255],
                        lambda: "the account seated at table %d\n%s" % (table_id, session.client.log()[-3000:]))[-1]
    return found, seat


def chips(text):
    """The play chips of a balance as the lobby writes it ("11,000")."""
    return int(re.sub(r"\D", "", text))


def play_balance(session):
    """The play chips the lobby's balance shows now, or None."""
    found = BALANCE.findall(session.client.log())
    return found[-1][1] if found else None


def quick_seat(session):
    """Hold'em, no limit, six seats and its stake; Seat Me seats the account
    at a table of that kind, and the lobby's balance follows the chips the
    seat took within a second."""
    stake = quick_chain(session, "No Limit", 6)
    # The login's figures are in long before the stakes are.
    before = session.wait(lambda: play_balance(session), "the lobby's balance")
    verdict = seat_me(session)
    seated = session.wait(lambda: re.findall(r"quick seat at table (\d+), seat (\d+)", session.room.log()),
                          lambda: "the quick seat\n" + session.room.log()[-3000:])[-1]
    said = time.monotonic()
    table_id, room_seat = int(seated[0]), int(seated[1])
    during = session.wait(lambda: play_balance(session) != before and play_balance(session),
                          lambda: "the lobby's balance to follow the seat; it stays at %s" % before, 10)
    shown = time.monotonic() - said
    if shown > BALANCE_S or chips(during) >= chips(before):
        raise SystemExit("lobbyroom: the lobby's balance went from %s to %s %.2f s after the quick seat" % (
            before, during, shown))
    found, seat = opened_seated(session, table_id, "table")
    if seat != room_seat:
        raise SystemExit("lobbyroom: the room seated the account at %d, the client at %d" % (room_seat, seat))
    # Leaving gives the chips back, and the lobby says so.
    ask_to_close(found[0])
    close_box(session, LEAVE_QUESTION)
    session.wait(lambda: re.search(r"table %d: left seat %d with \d+" % (table_id, seat), session.room.log()),
                 lambda: "the room to give the seat's chips back\n" + session.room.log()[-3000:])
    after = session.wait(lambda: play_balance(session) == before and before,
                         lambda: "the lobby's balance back at %s; it shows %s" % (before, play_balance(session)), 10)
    print("quick seat: hold'em no limit, 6 seats, %s: TQSR %s; table %r, seat %d; the lobby's balance %s before, "
          "%s %.2f s after the seat, %s after leaving" % (stake, verdict, found[1], seat, before, during, shown, after))


def quick_full(session):
    """A stake whose tables are all full: "TQSF" opens the dialog offering a
    new table and the waiting list; Open New Table sends "OQER" and the new
    table opens with the account seated."""
    stake = quick_chain(session, "Fixed Limit", 10, choose_game=False)
    seat_me(session)
    session.wait(lambda: "every table of that quick selection is full" in session.room.log(),
                 lambda: "the full answer (TQSF)\n" + session.room.log()[-3000:])
    dialog = session.wait(lambda: window(QUICK_DIALOG), "the quick seating dialog")
    for name in ("PB_OpenNewTable", "PB_JoinWL"):
        session.wait(lambda: session.button_rect(name, QUICK_DIALOG),
                     lambda: "%s in the dialog\n%s" % (name, session.client.log()[-3000:]))
    press(session.button_rect("PB_OpenNewTable", QUICK_DIALOG))
    opened = session.wait(lambda: re.findall(r"opened new table (\d+) for the quick selection", session.room.log()),
                          lambda: "a new table (OQER)\n" + session.room.log()[-3000:])
    found, seat = opened_seated(session, int(opened[-1]), "new table")
    session.wait(lambda: window(dialog[1]) is None, "the dialog to close")
    print("quick full: hold'em fixed limit, 10 seats, %s: the dialog offered both; new table %r, seat %d" % (
        stake, found[1], seat))


def check(build, folder):
    started = time.monotonic()
    # The list holds still while the road sorts and filters it.
    session = Session(build, folder, ["--list-change-ms", str(STILL_MS)], settings=ANNOUNCEMENT, made_up=MADE_UP)
    try:
        tables = check_list(session)
        table_id, rect = click_first_row(session, tables)
        open_table(session, tables, table_id, rect)
        sort_by_players(session, tables)
        filter_rows(session, tables)
        tournaments = show_tournaments(session)
        trn_id, rect = click_tournament(session, tournaments)
        found = open_tournament(session, tournaments, trn_id, rect)
        register_and_unregister(session, tournaments, trn_id, found)
        close_tournament(session, found)
        session.client.check()
    finally:
        session.stop()
    print("lobby check: %.1f s" % (time.monotonic() - started))


def check_beam(build, folder):
    session = Session(build, folder, settings=REAL_MONEY)
    try:
        buy_into_beam(session)
        session.client.check()
    finally:
        session.stop()


def check_quick(build, folder):
    # The list holds still: its changes would seat players at the full table.
    session = Session(build, folder, ["--play-money", "--list-change-ms", str(STILL_MS)], settings=QUICK_LOBBY,
                      logging=QUICK_LOGGING)
    try:
        quick_seat(session)
        quick_full(session)
        session.client.check()
    finally:
        session.stop()


# The sub-commands that check, and the clients each starts in turn.
CHECKS = {"check": [check, check_beam, check_quick], "check-beam": [check_beam], "check-quick": [check_quick]}


def in_own_folders(steps, folder, *args):
    """Each step's client with an installation copy of its own, one at a
    time; a copy goes when its step ends (unless kept)."""
    for step in steps:
        started = time.monotonic()
        own = os.path.join(folder, step.__name__)
        os.makedirs(own)
        os.chmod(own, 0o700)
        try:
            step(*args[:1], own, *args[1:])
        finally:
            if not os.environ.get("KV_KEEP_RUN"):
                shutil.rmtree(own, ignore_errors=True)
        print("lobby %s: %.1f s" % (step.__name__, time.monotonic() - started))


# The classic lobby's ticker scrolls for ever: a band of its height may
# move in a still picture, and one that never settles is taken as it is.
TICKER_ROWS = 40
STILL = dict(moving_rows=TICKER_ROWS, timeout=30, accept_last=True)


def lobby_shot(session, found, png):
    """A window's picture once the client has drawn what it was told: the
    panels and lists paint in the turns after their lines."""
    settled_shot(found[0], found[1], png, check=session.client.check, **STILL)


def settle_all(session, wids):
    for wid in wids:
        settle(wid, check=session.client.check, **STILL)


# The tournament pictures show today's announcement in the box the jackpot
# shares with it (the jackpot is in the classic lobby's own picture).
ANNOUNCEMENT = {"displaybadbeatjackpot": "false"}


def screenshots(build, folder, out):
    session = Session(build, folder, ["--list-change-ms", "60000"], settings=ANNOUNCEMENT)
    try:
        check_list(session)
        lobby = session.wait(lambda: window(re.compile(r".*Lobby.*")), "the lobby window")
        tournaments = show_tournaments(session)
        trn_id, rect = click_tournament(session, tournaments)
        lobby_shot(session, lobby, os.path.join(out, "lobby-trninfo.png"))
        lobby_shot(session, open_tournament(session, tournaments, trn_id, rect), os.path.join(out, "trnlobby.png"))
    finally:
        session.stop()
    road_screenshots(build, os.path.join(folder, "road"), out)


def shoot_together(windows, title, png):
    """One picture of the screen around several windows (a dialog over its
    lobby) under a bar with the title."""
    places = [geometry(w) for w in windows]
    left, top = min(p[0] for p in places), min(p[1] for p in places)
    right, bottom = max(p[0] + p[2] for p in places), max(p[1] + p[3] for p in places)
    subprocess.run(["import", "-window", "root", "-crop", "%dx%d+%d+%d" % (right - left, bottom - top, left, top),
                    "+repage", png], check=True)
    subprocess.run(["convert", png, "-gravity", "north", "-background", "#2f3437", "-splice", "0x26",
                    "-font", "DejaVu-Sans", "-pointsize", "13", "-fill", "#f0f0f0", "-annotate", "+0+5", title,
                    png], check=True)


def road_screenshots(build, folder, out):
    """The road's pictures: the lobby with the room's tables, sorted by
    players (lobby-tables.png), its tournaments (lobby-tournaments.png) and
    the registration dialog over the tournament's lobby
    (lobby-registration.png)."""
    os.makedirs(folder, mode=0o700)
    session = Session(build, folder, ["--list-change-ms", str(STILL_MS)], settings=ANNOUNCEMENT, made_up=MADE_UP)
    try:
        tables = check_list(session)
        click_first_row(session, tables)
        sort_by_players(session, tables)
        lobby = session.wait(lambda: window(re.compile(r".*Lobby.*")), "the lobby window")
        lobby_shot(session, lobby, os.path.join(out, "lobby-tables.png"))
        tournaments = show_tournaments(session)
        trn_id, rect = click_tournament(session, tournaments)
        lobby_shot(session, lobby, os.path.join(out, "lobby-tournaments.png"))
        found = open_tournament(session, tournaments, trn_id, rect)

        def dialog_shot():
            dialog = [session.button_rect(name) for name in ("PB_Free", "PB_Cash")]
            shown = [found[0]] + [d[4] for d in dialog if d][:1]
            settle_all(session, shown)
            shoot_together(shown, found[1], os.path.join(out, "lobby-registration.png"))
        register_and_unregister(session, tournaments, trn_id, found, dialog_shot)
    finally:
        session.stop()


def lobby_window(session):
    return session.wait(lambda: window(re.compile(r".*Lobby.*")), "the lobby window")


def screenshots_beam(build, folder, out):
    session = Session(build, folder, ["--list-change-ms", "60000"], settings=REAL_MONEY)
    try:
        def dialog_shot():
            lobby = lobby_window(session)
            shown = [lobby[0], session.button_rect("PB_BuyIn")[4]]
            # The beam's information page and the announcement are web pages,
            # white until painted, and a white page is as still as a painted
            # one: still for a few seconds.
            for wid in shown:
                settle(wid, check=session.client.check, still_for=5, **STILL)
            shoot_together(shown, lobby[1], os.path.join(out, "lobby-beam.png"))
        buy_into_beam(session, dialog_shot)
    finally:
        session.stop()


def run(build, mode, out):
    # KV_KEEP_RUN=DIR keeps the runs' installations and logs there.
    keep = os.environ.get("KV_KEEP_RUN")
    with tempfile.TemporaryDirectory(prefix="kvlobby-") as folder:
        if keep:
            folder = os.path.abspath(keep)
            os.makedirs(folder)
        os.chmod(folder, 0o700)
        if mode == "screenshot":
            in_own_folders([screenshots, screenshots_beam], folder, build, out)
        else:
            in_own_folders(CHECKS[mode], folder, build)


def main():
    if len(sys.argv) < 3 or sys.argv[2] not in list(CHECKS) + ["screenshot"]:
        sys.stderr.write(__doc__)
        return 2
    with on_a_screen():
        run(os.path.abspath(sys.argv[1]), sys.argv[2], sys.argv[3] if len(sys.argv) > 3 else "docs/screenshots")
    return 0


if __name__ == "__main__":
    sys.exit(main())
