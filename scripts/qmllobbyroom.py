#!/usr/bin/env python3
"""Runs the built client with the QML lobby against the local room, on a
display, and works its table list as a player would.

  qmllobbyroom.py BUILD_DIR check           the room gets the list selection
                                            ("LLSL") and the main-information
                                            requests ("RTD5"); the page shows
                                            every table the room listed with
                                            its name, blinds and players,
                                            sorted by players (empty tables
                                            last); a player count the room
                                            changes moves that row; a double
                                            click on a row opens the table
                                            window ("RQTC"); the player logs
                                            in through the user area, typed
                                            as a new user would, and the
                                            area turns to the nickname and
                                            balance; the announcement panel
                                            turns between the jackpot and
                                            today's text
  qmllobbyroom.py BUILD_DIR screenshot DIR  the lobby with the room's tables
                                            (DIR/qmllobby-tables.png), before
                                            and after the login
                                            (DIR/qmllobby-loggedout.png,
                                            DIR/qmllobby-loggedin.png)

The client runs from a copy of the build's installation tree, configured for
the QML lobby alone, on ports picked now. The rows are read from the page's
debug lines ("qml rows table: ..."), which give each shown row's place on
the screen, and double-clicked there with xdotool. The check fails when the
client ends or writes a sanitizer report. Without DISPLAY it starts a
virtual screen of its own (Xvfb). Needs xdotool, xwininfo and ImageMagick.
"""

import os
import re
import subprocess
import sys
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(ROOT, "localroom"))
sys.path.insert(0, os.path.join(ROOT, "scripts"))
import lobbylists  # noqa: E402
from roomdriver import (TIMEOUT, Client, Room, click_at, client_env, make_installation, on_a_screen,  # noqa: E402
                        private_folder, shoot, wait_for, window, xdotool)

LOGGING = "kestrova.lobby.rows.debug=true"
SENT_LIST = re.compile(r"sent the list of kind (\d+), games (0x[0-9a-f]+|0), money (0x[0-9a-f]+|0), "
                       r"limits (0x[0-9a-f]+|0): (\d+) rows")
ROWS = re.compile(r"qml rows table: (.*)$", re.M)
ROW = re.compile(r"^(\d+) '(.*)' (\S+) (\d+)/(\d+) @(-?\d+),(-?\d+),(\d+),(\d+)$")
AREA = re.compile(r"qml userarea: (in|out) nick '(.*)' money '(.*)' user (\S+) password (\S+) login (\S+)$", re.M)
VIEWS = re.compile(r"qml announcements: view (\d)")
# The panel turns every two seconds here.
SETTINGS = {"pokerlobbytype": "qml", "link_login": "", "topadvertisementswaptime": "2"}
SIGNS = {"R": "$", "E": "\u20ac"}


def money(amount, kind):
    """An amount as the list writes it: play chips as they are, money in
    whole units with the cents after a point where there are any."""
    if kind not in SIGNS:
        return "{:,}".format(amount)
    units, rest = divmod(amount, 100)
    return SIGNS[kind] + ("{:,}".format(units) if rest == 0 else "{:,}.{:02d}".format(units, rest))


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


class Session:
    """One client with the QML lobby against one room."""

    def __init__(self, build, folder, options=(), list_style=0):
        self.env = client_env(folder, LOGGING)
        # The list style's setting defaults to the configuration's value.
        self.client_dir = make_installation(build, folder, settings=dict(SETTINGS, qmllobbylisttype=str(list_style)))
        self.room = Room(self.client_dir, list(options))
        self.client = Client(self.client_dir, self.env)

    def wait(self, condition, what, timeout=TIMEOUT):
        def checked():
            self.client.check()
            return condition()
        return wait_for(checked, what, timeout)

    def shown(self):
        """The newest rows the page says it shows, or None before any."""
        found = ROWS.findall(self.client.log())
        return parse_rows(found[-1]) if found else None

    def stop(self):
        self.client.stop()
        self.room.stop()


def listed_tables(session):
    sent = session.wait(lambda: [m for m in SENT_LIST.finditer(session.room.log())
                                 if int(m.group(1)) == lobbylists.LIST_TABLES],
                        lambda: "the list selection (LLSL)\n" + session.room.log()[-3000:])
    last = sent[-1]
    selection = tuple(int(last.group(n), 0) for n in (2, 3, 4))
    tables = {t["id"]: t for t in lobbylists.Lists().tables
              if lobbylists.in_list(t, lobbylists.LIST_TABLES, selection)}
    if int(last.group(5)) != len(tables) or not tables:
        raise SystemExit("qmllobbyroom: the room sent %s rows, its list has %d" % (last.group(5), len(tables)))
    session.wait(lambda: "answered the main information of" in session.room.log(), "the main information (RTD5)")
    return tables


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
    area = session.wait(lambda: (lambda a: a if a and not a[0] and a[3] else None)(user_area(session)),
                        lambda: "the user area's login form\n" + session.client.log()[-2000:])
    lobby = session.wait(lambda: window(re.compile(r".*Lobby.*")), "the lobby window")
    for attempt in range(3):
        xdotool("windowfocus", "--sync", lobby[0])
        click_at(area[3])
        # Over whatever an earlier try left in the fields.
        xdotool("key", "ctrl+a")
        xdotool("type", "--delay", "20", "demo")
        xdotool("key", "Tab")
        xdotool("key", "ctrl+a")
        xdotool("type", "--delay", "20", "demo")
        xdotool("key", "Return")
        try:
            session.wait(lambda: "demo logged in" in session.room.log(),
                         lambda: "the login (ULLG)\n" + session.room.log()[-2000:] + "\n"
                         + "\n".join(line for line in session.client.log().splitlines()
                                     if "userarea" in line)[-3000:],
                         timeout=20 if attempt < 2 else TIMEOUT)
            break
        except SystemExit:
            if attempt == 2:
                raise
            # The window may not have had the keyboard yet.
            print("login: no login request yet, typing again")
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


def check(build, folder):
    started = time.monotonic()
    session = Session(build, folder, ["--list-change-ms", "2000"])
    try:
        tables = listed_tables(session)
        rows = check_rows(session, tables)
        log_in(session)
        panel_turns(session)
        row_moves(session, rows)
        open_table(session, session.shown())
        session.client.check()
    finally:
        session.stop()
    print("qml lobby check: %.1f s" % (time.monotonic() - started))


def settled_shot(session, wid, title, png):
    """The window's picture once two grabs a moment apart agree: the page
    paints after the rows it logs."""
    previous = None
    deadline = time.monotonic() + TIMEOUT
    while time.monotonic() < deadline:
        session.client.check()
        grab = subprocess.run(["import", "-window", wid, "ppm:-"], capture_output=True, check=True).stdout
        if grab == previous:
            shoot(wid, title, png)
            return
        previous = grab
        time.sleep(0.3)
    raise SystemExit("qmllobbyroom: the lobby's picture did not settle")


def screenshots(build, folder, out):
    # The one-line rows under the column header, whose sort column shows.
    session = Session(build, folder, ["--list-change-ms", "600000"], list_style=1)
    try:
        check_rows(session, listed_tables(session))
        lobby = session.wait(lambda: window(re.compile(r".*Lobby.*")), "the lobby window")
        settled_shot(session, lobby[0], lobby[1], os.path.join(out, "qmllobby-tables.png"))
        shoot(lobby[0], lobby[1], os.path.join(out, "qmllobby-loggedout.png"))
        log_in(session)
        # The card's turn and the pictures of the avatar.
        settled_shot(session, lobby[0], lobby[1], os.path.join(out, "qmllobby-loggedin.png"))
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
