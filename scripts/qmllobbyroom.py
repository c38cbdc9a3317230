#!/usr/bin/env python3
"""Runs the built client with the QML lobby against the local room, on a
display, and works its table list as a player would.

  qmllobbyroom.py BUILD_DIR check           a click on the ring games of the
                                            game-type column: the room gets
                                            the list selection ("LLSL") and
                                            the main-information requests
                                            ("RTD5"); the page shows every
                                            table the room listed with its
                                            name, blinds and players, sorted
                                            by players (empty tables last); a
                                            click on the first row lists its
                                            seats and players in the
                                            information area; a
                                            player count the room changes
                                            moves that row; a double click on
                                            a row opens the table window
                                            ("RQTC"). Then the tournaments and
                                            the sit-and-goes: the page shows
                                            the room's with their names,
                                            players and buy-ins ("RTR5",
                                            "RSG5"), late registration on top;
                                            the other games' link button shows
                                            the room's rules page through a
                                            web session (requester 11). The
                                            player logs in through the user
                                            area, typed as a new user would,
                                            and the area turns to the nickname
                                            and balance; the announcement
                                            panel turns between the jackpot
                                            and today's text. Then, logged in
                                            on a play-money room, quick
                                            seating: game, limit, seats and
                                            stakes clicked in turn ("LLQS"),
                                            Seat Me ("TQSR") seats the account
                                            at the demo table, and the user
                                            area's balance follows the seat
                                            within a second.
  qmllobbyroom.py BUILD_DIR screenshot DIR  the lobby with the room's tables
                                            (DIR/qmllobby-tables.png), before
                                            and after the login, with the
                                            room's tournaments
                                            (DIR/qmllobby-loggedout.png,
                                            DIR/qmllobby-loggedin.png), and
                                            quick seating with all four
                                            chosen, logged in
                                            (DIR/qmllobby-quickseat.png), and
                                            the first table's seats in the
                                            information area
                                            (DIR/qmllobby-infoarea.png)

The client runs from a copy of the build's installation tree, configured for
the QML lobby alone, on ports picked now. The rows are read from the page's
debug lines ("qml rows table: ..."), which give each shown row's place on
the screen, and double-clicked there with xdotool. The check fails when the
client ends or writes a sanitizer report. Without DISPLAY it starts a
virtual screen of its own (Xvfb). Needs xdotool and ImageMagick.
"""

import os
import re
import sys
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(ROOT, "localroom"))
sys.path.insert(0, os.path.join(ROOT, "scripts"))
import lobbylists  # noqa: E402
from roomdriver import (START_TIMEOUT, RoomSession, click_at, money, on_a_screen, page_shot,  # noqa: E402
                        private_folder, type_account_keys, window, xdotool)

LOGGING = "kestrova.lobby.rows.debug=true"
SENT_LIST = re.compile(r"sent the list of kind (\d+), games (0x[0-9a-f]+|0), money (0x[0-9a-f]+|0), "
                       r"limits (0x[0-9a-f]+|0): (\d+) rows")
ROWS = re.compile(r"qml rows table: (.*)$", re.M)
ROW = re.compile(r"^(\d+) '(.*)' (\S+) (\d+)/(\d+) @(-?\d+),(-?\d+),(\d+),(\d+)$")
INFO_SEATS = re.compile(r"qml infoarea: table (\d+): (.*)$", re.M)
AREA = re.compile(r"qml userarea: (in|out) nick '(.*)' money '(.*)' user (\S+) password (\S+) login (\S+)$", re.M)
VIEWS = re.compile(r"qml announcements: view (\d)")
PLAY_MONEY = re.compile(r"qml userarea: play money '(.*)'$", re.M)
# How long the user area's balance may take after the room seated the account.
BALANCE_S = 1.0
# How long the page may take to show what the room sent last.
ROWS_CATCH_UP_S = 30
# The panel turns every two seconds here.
SETTINGS = {"pokerlobbytype": "qml", "link_login": "", "topadvertisementswaptime": "2"}
TRN_ROWS = {"trn": re.compile(r"qml rows trn: (.*)$", re.M), "sng": re.compile(r"qml rows sng: (.*)$", re.M)}
TRN_ROW = re.compile(r"^(\d+) '(.*)' (\S+) (\S+) @(-?\d+),(-?\d+),(\d+),(\d+)$")
GAMETYPES = re.compile(r"qml gametypes: (.*)$", re.M)
FILTERS = re.compile(r"qml filters: (.*)$", re.M)
GAMETYPE = re.compile(r"^(game )?(\d+) '(.*)' @(-?\d+),(-?\d+),(\d+),(\d+)$")
QUICK = re.compile(r"qml quick: (.*)$", re.M)
RECT = re.compile(r"@(-?\d+),(-?\d+),(\d+),(\d+)")
# The list kinds of the game types' first games, by caption key.
TYPE_KINDS = {"QL_RINGGAMES_HEADER": lobbylists.LIST_TABLES, "QL_TOURNAMENTS_HEADER": lobbylists.LIST_TOURNAMENTS,
              "QL_SNGS_HEADER": lobbylists.LIST_SNGS}


def parse_rows(text):
    """The rows of one debug line: (id, name, blinds, players, seats, rect)."""
    rows = []
    for part in text.split("; ") if text.strip() else []:
        found = ROW.match(part.strip())
        if found:
            g = found.groups()
            rows.append((int(g[0]), g[1], g[2], int(g[3]), int(g[4]), tuple(int(v) for v in g[5:9])))
    return rows


def in_order(rows):
    """Players descending, seats breaking ties, empty tables last."""
    keys = [(r[3] > 0, r[3], r[4]) for r in rows]
    return all(keys[i] >= keys[i + 1] for i in range(len(keys) - 1))


def parse_trn_rows(text):
    """The rows of one tournament or sit-and-go line: (id, name, players,
    buy-in, rect)."""
    rows = []
    for part in text.split("; ") if text.strip() else []:
        found = TRN_ROW.match(part.strip())
        if found:
            g = found.groups()
            rows.append((int(g[0]), g[1], g[2], g[3], tuple(int(v) for v in g[4:8])))
    return rows


def parse_gametypes(text):
    """The entries of one game-type line: {caption key: rect}, the games'
    keys with "game " before them."""
    entries = {}
    for part in text.split("; "):
        found = GAMETYPE.match(part.strip())
        if found:
            g = found.groups()
            entries[(g[0] or "") + g[2]] = tuple(int(v) for v in g[3:7])
    return entries


def parse_quick(text):
    """One quick-seating line: {column: (current, [(entry, rect)])}, the
    Seat Me button's (on, rect) and the play-money caption's rect."""
    columns = {}
    parts = text.split("; ")
    for part in parts[:4]:
        head, _, rows = part.partition(": ")
        name, current = head.split(" ")
        entries = []
        for row in rows.split(" | ") if rows else []:
            label, _, rect = row.rpartition(" @")
            entries.append((label.strip("'"), tuple(int(v) for v in rect.split(","))))
        columns[name] = (int(current), entries)
    seat = parts[4]
    money = parts[5]
    return (columns, (seat.startswith("seatme on"), tuple(int(v) for v in RECT.search(seat).groups())),
            (money.split(" ")[1], tuple(int(v) for v in RECT.search(money).groups())))


def centre(rect):
    return str(rect[0] + rect[2] // 2), str(rect[1] + rect[3] // 2)


def click(rect):
    xdotool("mousemove", *centre(rect))
    xdotool("click", "1")


class Session(RoomSession):
    """One client with the QML lobby against one room."""

    def __init__(self, build, folder, options=(), list_style=0, settings=None):
        # A room of real and play money, unless it plays for play money
        # alone: the lists start on the real-money side. The list style's
        # setting defaults to the configuration's value. `settings`: more
        # configuration values, over these.
        settings = dict(SETTINGS, moneytype="1" if "--play-money" in options else "3",
                        qmllobbylisttype=str(list_style), **(settings or {}))
        super().__init__(build, folder, options, settings, LOGGING, quiet_pages=True)

    def shown(self):
        """The newest rows the page says it shows, or None before any."""
        found = ROWS.findall(self.client.log())
        return parse_rows(found[-1]) if found else None

    def trn_shown(self, kind):
        found = TRN_ROWS[kind].findall(self.client.log())
        return parse_trn_rows(found[-1]) if found else None

    def gametypes(self):
        found = GAMETYPES.findall(self.client.log())
        return parse_gametypes(found[-1]) if found else None

    def quick(self, after=0):
        found = QUICK.findall(self.client.log()[after:])
        return parse_quick(found[-1]) if found else None

    def filters(self):
        found = FILTERS.findall(self.client.log())
        return parse_gametypes(found[-1]) if found else None

    def choose_filter(self, key):
        """Clicks a filter button of the chosen game."""
        buttons = self.wait(lambda: (self.filters() or {}).get(key) and self.filters(),
                            lambda: "the filter button %s\n%s" % (key, self.client.log()[-2000:]))
        before = self.room.log().count("the client chose the list")
        click(buttons[key])
        self.wait(lambda: self.room.log().count("the client chose the list") > before,
                  lambda: "the list of the filter button %s\n%s" % (key, self.room.log()[-2000:]))

    def choose_type(self, key):
        """Clicks a game type of the column and waits until it stands on top.
        The column is the first thing a check waits for after the start."""
        entries = self.wait(lambda: (self.gametypes() or {}).get(key) and self.gametypes(),
                            lambda: "the game type %s in the column\n%s" % (key, self.client.log()[-2000:]),
                            START_TIMEOUT)
        top = min(rect[1] for name, rect in entries.items() if not name.startswith("game "))
        click(entries[key])
        self.wait(lambda: (self.gametypes() or {}).get(key, (0, -1))[1] == top,
                  lambda: "the game type %s on top\n%s" % (key, self.client.log()[-2000:]))

def listed_tables(session):
    """Hold'em no limit: the ring games' first game, then its no-limit
    button (the limits stand in the order of their keys)."""
    def tables_sent():
        return [m for m in SENT_LIST.finditer(session.room.log()) if int(m.group(1)) == lobbylists.LIST_TABLES]
    session.choose_type("QL_RINGGAMES_HEADER")
    session.wait(tables_sent, lambda: "the list selection (LLSL)\n" + session.room.log()[-3000:])
    session.choose_filter("NO_LIMIT")
    sent = session.wait(lambda: [m for m in tables_sent() if int(m.group(4), 0) == 1],
                        lambda: "the no-limit list selection (LLSL)\n" + session.room.log()[-3000:])
    last = sent[-1]
    selection = tuple(int(last.group(n), 0) for n in (2, 3, 4))
    tables = {t["id"]: t for t in lobbylists.Lists().tables
              if lobbylists.in_list(t, lobbylists.LIST_TABLES, selection)}
    if int(last.group(5)) != len(tables) or not tables:
        raise SystemExit("qmllobbyroom: the room sent %s rows, its list has %d" % (last.group(5), len(tables)))
    session.wait(lambda: "answered the main information of" in session.room.log(), "the main information (RTD5)")
    # The money switch starts on real money: the play-money tables stay
    # hidden.
    return {i: t for i, t in tables.items() if t["money"] in "RE"}


def check_rows(session, tables):
    """Every shown row is one of the room's tables with its name, blinds and
    players, in the list's order; as many rows as fit show."""
    def complete():
        rows = session.shown()
        return rows if rows and len(rows) >= min(len(tables), 6) else None
    rows = session.wait(complete, lambda: "the page's rows\n" + session.client.log()[-3000:])
    wrong = []
    for row_id, name, shown_blinds, players, seats, _ in rows:
        table = tables.get(row_id)
        if table is None:
            wrong.append("%d is not the room's" % row_id)
            continue
        expected = "%s/%s" % (money(table["small_blind"], table["money"]), money(table["big_blind"], table["money"]))
        if (name, shown_blinds, seats) != (table["name"], expected, table["seats"]):
            wrong.append("%d: shown %r, the room's %r" % (row_id, (name, shown_blinds, seats),
                                                           (table["name"], expected, table["seats"])))
    if wrong:
        raise SystemExit("qmllobbyroom: rows not as the room sent them:\n" + "\n".join(wrong))
    if not in_order(rows):
        raise SystemExit("qmllobbyroom: rows not sorted by players: %s" % [(r[0], r[3]) for r in rows])
    print("rows: %s" % ", ".join("%s (%s, %d/%d)" % (r[1], r[2], r[3], r[4]) for r in rows))
    return rows


def row_moves(session, first):
    """Waits until the room has changed a shown table's players and the page
    shows the rows in the new order with that row elsewhere."""
    before = {r[0]: (r[3], i) for i, r in enumerate(first)}

    def moved():
        rows = session.shown()
        if not rows or not in_order(rows):
            return None
        for i, r in enumerate(rows):
            if r[0] in before and before[r[0]][0] != r[3] and before[r[0]][1] != i:
                return r, before[r[0]], i
        return None
    row, (players, place), now = session.wait(moved, "a row the room changed to move", timeout=90)
    print("moved: %s from place %d (%d players) to place %d (%d players)" % (row[1], place, players, now, row[3]))


def info_area(session, rows, tables):
    """A click on the first row: the information area lists that table's
    seats, the room's players at theirs."""
    row_id, name, _, _, _, (x, y, width, height) = rows[0]
    table = tables[row_id]
    mark = len(session.client.log())
    xdotool("mousemove", str(x + 300), str(y + height // 2))
    xdotool("click", "1")

    def listed():
        # The newest seats of the table: a new choice empties the list first.
        found = None
        for table_id, text in INFO_SEATS.findall(session.client.log()[mark:]):
            if int(table_id) == row_id and text:
                found = [entry.split(" ", 2) for entry in text.split("|")]
        return found
    seats = session.wait(listed, lambda: "the information area's seats of table %d\n%s"
                         % (row_id, session.client.log()[-3000:]))
    named = [s for s in seats if len(s) == 3 and s[1]]
    # The room moves players about: the seats and their numbering are fixed,
    # each player has chips.
    numbers = [s[0] for s in seats]
    if (len(seats) != table["seats"] or numbers != [str(n) for n in range(1, len(seats) + 1)]
            or any(not s[2] for s in named)):
        raise SystemExit("qmllobbyroom: the information area shows %r for %s (%d seats)"
                         % (seats, name, table["seats"]))
    print("info area: %s with %s" % (name, ", ".join("%s at %s" % (s[1], s[0]) for s in named)))


def open_table(session, rows):
    row_id, name, _, _, _, (x, y, width, height) = rows[0]
    before = session.room.log().count("RQTC")
    xdotool("mousemove", str(x + 300), str(y + height // 2))
    xdotool("click", "--repeat", "2", "--delay", "80", "1")
    session.wait(lambda: session.room.log().count("RQTC") > before,
                 lambda: "the table request (RQTC) after the double click\n" + session.room.log()[-2000:])
    found = session.wait(lambda: window(re.compile(r".*\(%d\).*" % row_id)),
                         lambda: "the window of table %d" % row_id)
    print("open: %s opened in %r" % (name, found[1]))


def registered_since(shown, listed):
    """Whether a row's players ("N" or "N/SEATS") are the room's listed
    count or more: while the list shows, the room adds registrations now
    and then, and a busy machine reads the rows after some came."""
    shown_count, _, shown_seats = shown.partition("/")
    listed_count, _, listed_seats = listed.partition("/")
    return shown_seats == listed_seats and shown_count.isdigit() and int(shown_count) >= int(listed_count)


def room_trn_rows(session, kind):
    """The room's rows: id -> (name, players, buy-in, fee, money). The
    tournaments of its lists; the sit-and-gos as its log says it sent them,
    as its clock fills, starts and removes them while the list shows."""
    if kind == "trn":
        return {t["id"]: (t["name"], str(t["players"]), t["buy_in"], t["fee"], t["money"])
                for t in lobbylists.Lists().tournaments}
    infos, _ = lobbylists.read_sngs()
    expected = {}
    for row_id, sng in (lobbylists.sng_rows_sent(session.room.log()) or {}).items():
        info = infos[sng["main"]]
        expected[row_id] = (info["name"], "%d/%d" % (sng["players"], info["seats"]), info["buy_in"], info["fee"],
                            info["money"])
    return expected


def rows_not_the_rooms(kind, rows, expected):
    """What the shown rows say otherwise than the room's. A tournament's
    count may have grown since the list (registered_since); a sit-and-go's
    is the one the room sent last."""
    wrong = []
    for row_id, name, players, buy_in, _ in rows:
        if row_id not in expected:
            wrong.append("%d is not the room's" % row_id)
            continue
        e_name, e_players, e_buy_in, e_fee, e_money = expected[row_id]
        shown_buy_in = "%s+%s" % (money(e_buy_in, e_money), money(e_fee, e_money)) if e_buy_in or e_fee else None
        same_players = registered_since(players, e_players) if kind == "trn" else players == e_players
        if name != e_name or not same_players or (shown_buy_in and buy_in != shown_buy_in):
            wrong.append("%d: shown %r, the room's %r" % (row_id, (name, players, buy_in),
                                                           (e_name, e_players, shown_buy_in)))
    return wrong


def tournament_rows(session, kind):
    """Chooses the tournaments (or sit-and-goes) in the column; the rows the
    page shows once the room has sent the list and its main information,
    each checked against the room's: name, players and buy-in."""
    header, list_kind = (("QL_SNGS_HEADER", lobbylists.LIST_SNGS) if kind == "sng"
                         else ("QL_TOURNAMENTS_HEADER", lobbylists.LIST_TOURNAMENTS))
    session.choose_type(header)
    session.wait(lambda: [m for m in SENT_LIST.finditer(session.room.log()) if int(m.group(1)) == list_kind],
                 lambda: "the list selection of kind %d (LLSL)\n%s" % (list_kind, session.room.log()[-3000:]))
    session.wait(lambda: session.trn_shown(kind), lambda: "the %s rows\n%s" % (kind, session.client.log()[-3000:]))
    # The page follows the room's changes a moment later.
    def as_sent():
        shown = session.trn_shown(kind)
        return shown if shown and not rows_not_the_rooms(kind, shown, room_trn_rows(session, kind)) else None
    rows = session.wait(as_sent, lambda: "the %s rows as the room sent them; not so:\n%s" % (
        kind, "\n".join(rows_not_the_rooms(kind, session.trn_shown(kind), room_trn_rows(session, kind)))),
        timeout=ROWS_CATCH_UP_S)
    print("%s rows: %s" % (kind, ", ".join("%s (%s, %s)" % (r[1], r[2], r[3]) for r in rows)))
    return rows


def rect(text):
    """x, y, width and height of an "@x,y,w,h" place; None for "-"."""
    found = re.match(r"@(-?\d+),(-?\d+),(\d+),(\d+)$", text)
    return tuple(int(v) for v in found.groups()) if found else None


def user_area(session):
    """The user area's newest state: (logged in, nick, money, user field,
    password field, login button)."""
    found = AREA.findall(session.client.log())
    if not found:
        return None
    state, nick, amount, user, password, login = found[-1]
    return state == "in", nick, amount, rect(user), rect(password), rect(login)


def log_in(session):
    """Types the room's account into the user area as a new user would: a
    click into the name field, the name, Tab, the password, Enter. The card
    turns to the nickname and the balance."""
    # The first thing the quick seat's check waits for after the start.
    area = session.wait(lambda: (lambda a: a if a and not a[0] and a[3] else None)(user_area(session)),
                        lambda: "the user area's login form\n" + session.client.log()[-2000:], START_TIMEOUT)
    lobby = session.wait(lambda: window(re.compile(r".*Lobby.*")), "the lobby window")

    def type_account():
        xdotool("windowfocus", "--sync", lobby[0])
        click_at(area[3])
        # Over whatever an earlier try left in the fields.
        type_account_keys()
    session.log_in(type_account, "ULLG from the user area")
    area = session.wait(lambda: (lambda a: a if a and a[0] and a[1] == "demo" and re.search(r"\d", a[2]) else None)(
        user_area(session)), lambda: "the nickname and balance in the user area\n" + session.client.log()[-2000:])
    print("login: the user area shows %s with %s" % (area[1], area[2]))


def panel_turns(session):
    """The announcement panel shows the jackpot and today's text in turn."""
    def turned():
        views = VIEWS.findall(session.client.log())
        return views if len(views) >= 3 and len(set(views)) >= 2 else None
    views = session.wait(turned, lambda: "the announcement panel to turn\n" + session.client.log()[-2000:], timeout=60)
    print("announcements: views %s" % " ".join(views))


def check_tournaments(session):
    rows = tournament_rows(session, "trn")
    late = [t["id"] for t in lobbylists.Lists().tournaments if t["status"] == 22]
    if late and rows[0][0] not in late:
        raise SystemExit("qmllobbyroom: late registration is not on top: %s" % [r[0] for r in rows])
    session.wait(lambda: "answered the main information of" in session.room.log(), "the main information (RTR5)")
    tournament_rows(session, "sng")


def check_rules(session):
    """The other games' first button is a link: the page comes through a web
    session of requester 11 ("RWI2") and the room serves it."""
    session.choose_type("QL_OTHERS_HEADER")
    session.wait(lambda: re.search(r"answered RWI2 of module 1 for requester 11", session.room.log()),
                 lambda: "the game selection's web session (RWI2)\n" + session.room.log()[-3000:])
    session.wait(lambda: "lobby page /rules" in session.room.log(),
                 lambda: "the rules page asked for\n" + session.room.log()[-3000:])
    print("rules: the room's page through a web session of requester 11")


def choose_quick(session, column, pick, what):
    """Clicks the first entry of a quick-seating column that `pick` accepts,
    once the column shows entries; the entry's text."""
    def entries():
        shown = session.quick()
        return [e for e in shown[0][column][1] if pick(e[0])] if shown else None
    found = session.wait(entries, lambda: "%s in the quick column %s\n%s" % (what, column,
                                                                              session.client.log()[-2000:]))
    click(found[0][1])
    session.wait(lambda: session.quick() and session.quick()[0][column][0] >= 0,
                 lambda: "%s chosen\n%s" % (what, session.client.log()[-2000:]))
    return found[0][0]


def quick_choices(session):
    """Play money, then hold'em, no limit, six seats and the first stake the
    room lists ("LLQS"); the four texts."""
    shown = session.wait(session.quick, lambda: "the quick-seating view\n" + session.client.log()[-2000:])
    if shown[2][0] != "play":
        click(shown[2][1])
        session.wait(lambda: session.quick() and session.quick()[2][0] == "play", "the play-money side")
    game = choose_quick(session, "quickGames", lambda t: t.startswith("Hold"), "hold'em")
    limit = choose_quick(session, "quickLimits", lambda t: t == "No Limit", "no limit")
    seats = choose_quick(session, "quickSeats", lambda t: t == "6", "six seats")
    session.wait(lambda: re.search(r"listed \d+ stakes for game 1, limit 1, 6 seats", session.room.log()),
                 lambda: "the stakes (LLQS)\n" + session.room.log()[-3000:])
    stake = choose_quick(session, "quickBlinds", lambda t: True, "a stake")
    return game, limit, seats, stake


def play_money(session):
    """The play chips' balance the user area has now, or None."""
    found = PLAY_MONEY.findall(session.client.log())
    return found[-1] if found else None


def quick_seat(session):
    """Seat Me seats the account at the demo table of the chosen kind, and
    the user area's balance follows the chips the seat took within a
    second."""
    choices = quick_choices(session)
    session.wait(lambda: session.quick() and session.quick()[1][0], "Seat Me enabled")
    before = session.wait(lambda: play_money(session), "the play chips' balance")
    click(session.quick()[1][1])
    verdict = session.wait(lambda: re.findall(r"TQSR matches (listed row \d+ byte for byte|no listed row)",
                                              session.room.log()),
                           lambda: "a seat request (TQSR)\n" + session.room.log()[-3000:])[-1]
    if not verdict.startswith("listed row"):
        raise SystemExit("qmllobbyroom: the seat request matches no listed row")
    seated = session.wait(lambda: re.findall(r"quick seat at table (\d+), seat (\d+)", session.room.log()),
                          lambda: "the quick seat\n" + session.room.log()[-3000:])[-1]
    said = time.monotonic()
    table_id = int(seated[0])
    during = session.wait(lambda: play_money(session) != before and play_money(session),
                          lambda: "the user area's balance to follow the seat; it stays at %s" % before, 10)
    shown = time.monotonic() - said
    if shown > BALANCE_S:
        raise SystemExit("qmllobbyroom: the user area showed %s %.2f s after the quick seat" % (during, shown))
    found = session.wait(lambda: window(re.compile(r".*\(%d\).*" % table_id)),
                         lambda: "the window of table %d" % table_id)
    print("quick seat: %s: TQSR %s; table %r, seat %s; the user area's balance %s before, %s %.2f s after the seat" % (
        ", ".join(choices), verdict, found[1], seated[1], before, during, shown))


def own_folder(folder, name):
    """A folder of its own for a second client's installation copy."""
    own = os.path.join(folder, name)
    os.makedirs(own)
    os.chmod(own, 0o700)
    return own


def check(build, folder):
    started = time.monotonic()
    session = Session(build, folder, ["--list-change-ms", "2000"])
    try:
        tables = listed_tables(session)
        rows = check_rows(session, tables)
        info_area(session, rows, tables)
        log_in(session)
        panel_turns(session)
        row_moves(session, rows)
        check_tournaments(session)
        check_rules(session)
        # Back to the tables, whose rows the page lists again once shown.
        mark = len(session.client.log())
        session.choose_type("QL_RINGGAMES_HEADER")
        # The page may log an empty list first, before the room's list is
        # back in the model: wait for rows.
        def shown_again():
            found = [parse_rows(text) for text in ROWS.findall(session.client.log()[mark:])]
            return found[-1] if found and found[-1] else None
        open_table(session, session.wait(shown_again, "the table rows shown again"))
        session.client.check()
    finally:
        session.stop()
    # The quick seat on play money: the room's account may not play for real.
    session = Session(build, own_folder(folder, "quick"), ["--play-money", "--list-change-ms", "600000"])
    try:
        log_in(session)
        session.choose_type("HEADER_QUICKSEATING")
        quick_seat(session)
        session.client.check()
    finally:
        session.stop()
    print("qml lobby check: %.1f s" % (time.monotonic() - started))


# The pictures' lobbies keep the announcement panel on its first view: a
# panel that turns every few seconds never lets the page stand still.
SHOT_SETTINGS = {"topadvertisementswaptime": "3600"}


def wait_for_counts(session):
    """The page's jackpot, player and table counts come with the room's first
    keep-alive."""
    session.wait(lambda: "keep-alive:" in session.room.log(), "the room's counts (a keep-alive)")


def screenshots(build, folder, out):
    # The one-line rows under the column header, whose sort column shows.
    session = Session(build, folder, ["--list-change-ms", "600000"], list_style=1, settings=SHOT_SETTINGS)
    try:
        tables = listed_tables(session)
        check_rows(session, tables)
        lobby = session.wait(lambda: window(re.compile(r".*Lobby.*")), "the lobby window")
        wait_for_counts(session)
        page_shot(session, lobby[0], lobby[1], os.path.join(out, "qmllobby-tables.png"))
        page_shot(session, lobby[0], lobby[1], os.path.join(out, "qmllobby-loggedout.png"),
                  filled=lambda: user_area(session) and not user_area(session)[0], what="the login form")
        log_in(session)
        rows = tournament_rows(session, "trn")
        # The card's turn, the pictures of the avatar and the rows' icons.
        page_shot(session, lobby[0], lobby[1], os.path.join(out, "qmllobby-loggedin.png"),
                  filled=lambda: session.trn_shown("trn") and len(session.trn_shown("trn")) >= len(rows),
                  what="the tournament rows")
    finally:
        session.stop()
    session = Session(build, own_folder(folder, "quick"), ["--play-money", "--list-change-ms", "600000"],
                      settings=SHOT_SETTINGS)
    try:
        log_in(session)
        session.choose_type("HEADER_QUICKSEATING")
        quick_choices(session)
        lobby = session.wait(lambda: window(re.compile(r".*Lobby.*")), "the lobby window")
        page_shot(session, lobby[0], lobby[1], os.path.join(out, "qmllobby-quickseat.png"),
                  filled=lambda: session.quick() and session.quick()[1][0], what="Seat Me enabled")
    finally:
        session.stop()
    # The first table clicked: its seats in the information area, on a
    # lobby of its own so that the other pictures show no selection.
    session = Session(build, own_folder(folder, "info"), ["--list-change-ms", "600000"], list_style=1,
                      settings=SHOT_SETTINGS)
    try:
        tables = listed_tables(session)
        rows = check_rows(session, tables)
        info_area(session, rows, tables)
        lobby = session.wait(lambda: window(re.compile(r".*Lobby.*")), "the lobby window")
        wait_for_counts(session)
        page_shot(session, lobby[0], lobby[1], os.path.join(out, "qmllobby-infoarea.png"))
    finally:
        session.stop()


def main():
    if len(sys.argv) < 3 or sys.argv[2] not in ("check", "screenshot"):
        sys.stderr.write(__doc__)
        return 2
    with on_a_screen(), private_folder("kvqmllobby-") as folder:
        build = os.path.abspath(sys.argv[1])
        if sys.argv[2] == "check":
            check(build, folder)
        else:
            screenshots(build, folder, sys.argv[3] if len(sys.argv) > 3 else "docs/screenshots")
    return 0


if __name__ == "__main__":
    sys.exit(main())
