#!/usr/bin/env python3
"""One table, one truth: the built client against the local room, on a
display, comparing what the lobby says of a table with what the room and
the table window say, and timing the lobby's balance.

  lobbytruthroom.py BUILD_DIR rows [MINUTES]    the classic lobby: a table
                                                whose made-up players come
                                                and go is selected; for
                                                MINUTES (default 3) of list
                                                changes every change of its
                                                row brings a player panel
                                                with the row's counts, each
                                                panel as the room answered
                                                it; then its table window
                                                opens and shows the panel's
                                                players at the panel's seats
  lobbytruthroom.py BUILD_DIR rows2 [MINUTES]   the same in the
                                                second-generation lobby,
                                                whose preview shows the
                                                panel's seats too
  lobbytruthroom.py BUILD_DIR balance           the classic lobby's balance
                                                after more play chips, a
                                                buy-in and a leave at the
                                                demo table: each within a
                                                second of the room's line
                                                (the three times printed)
  lobbytruthroom.py BUILD_DIR drop              bought in, the connection
                                                cut: the room ends the seat
                                                and gives its chips back,
                                                and the lobby shows that
                                                balance within a second of
                                                the client's resumed
                                                connection

What the client shows is read from its debug lines ("selected table ...",
"lobby balance ..."), what the room holds from its log ("answered RPWL for
table ...", "table ... shows seated ..."). The check fails when the client
ends, writes a sanitizer report or a comparison fails. Without DISPLAY it
starts a virtual screen of its own (Xvfb). Needs xdotool.
"""

import os
import re
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import lobby2room  # noqa: E402
import lobbyroom  # noqa: E402
from buyinroom import SEAT, Run  # noqa: E402
from roomdriver import click_point, geometry, on_a_screen, press_widget, private_folder, xdotool  # noqa: E402
from tableleaveroom import leave_between_hands  # noqa: E402
from tableroom import Session as TableSession  # noqa: E402

# A dealt table of the hold'em list whose made-up players come and go.
WATCHED = 1101
LISTS_LOGGING = "kestrova.lobby.lists.debug=true"
# Rows change every second: the watched row a few times a minute.
CHANGING = ["--list-change-ms", "1000", "--list-changes", "2"]
ROW = re.compile(r"^kestrova\.lobby\.lists: selected table (\d+)'s row: players (\S+) waiting (\S+)$", re.M)
PANEL = re.compile(r"^kestrova\.lobby\.lists: selected table (\d+): players (\d+) waiting (\d+) seated ?(.*)$", re.M)
ANSWER = re.compile(r"answered RPWL for table (\d+): players (\d+) waiting (\d+) seated ?(.*)$", re.M)
SHOWS = re.compile(r"table (\d+) shows seated ?(.*)$", re.M)
BALANCE = re.compile(r"^kestrova\.lobby\.lists: lobby balance: real (.*), play (.*)$", re.M)
# How long a panel may take to follow its row.
FOLLOW_S = 5.0
# How long the lobby's balance may take after the room's line.
BALANCE_S = 1.0


def seats(text):
    """{seat: name} of "seat:name:chips ..."."""
    found = {}
    for item in text.split():
        seat, name, _ = item.split(":")
        found[int(seat)] = name
    return found


def compare_rows(session, table_id, minutes):
    """Every row change of the table brings a panel with its counts (the
    panel the room answered); returns the number of changes followed."""
    started = time.monotonic()
    while time.monotonic() - started < minutes * 60:
        session.client.check()
        time.sleep(1)
    # Its row stays as it is once the table window holds it; a panel the
    # last change asked for may still be on its way.
    time.sleep(FOLLOW_S)
    log = session.client.log()
    events = sorted([(m.start(), "row", m) for m in ROW.finditer(log) if int(m.group(1)) == table_id] +
                    [(m.start(), "panel", m) for m in PANEL.finditer(log) if int(m.group(1)) == table_id])
    panels = [(int(m.group(2)), int(m.group(3)), m.group(4).strip()) for _, kind, m in events if kind == "panel"]
    answers = [(int(m.group(2)), int(m.group(3)), m.group(4).strip()) for m in ANSWER.finditer(session.room.log())
               if int(m.group(1)) == table_id]
    if panels != answers[:len(panels)] or len(answers) - len(panels) > 1:
        raise SystemExit("lobbytruthroom: the panels of table %d are not the room's answers:\n%s\n%s" % (
            table_id, panels[-5:], answers[-5:]))
    changes, followed, wrong = 0, 0, []
    row = None
    for at, (_, kind, m) in enumerate(events):
        if kind != "row":
            continue
        changes += 1
        row = (int(m.group(2)), int(m.group(3)))
        nxt = next((e for e in events[at + 1:]), None)
        if nxt is None or nxt[1] == "row":
            continue  # a newer change came first: its panel answers both
        panel = (int(nxt[2].group(2)), int(nxt[2].group(3)))
        if panel == row:
            followed += 1
        else:
            wrong.append("row %s, panel %s" % (row, panel))
    if wrong or not changes:
        raise SystemExit("lobbytruthroom: %d row changes of table %d, panels that differ: %s" % (
            changes, table_id, "; ".join(wrong) or "none"))
    return changes, followed, panels[-1]


def latest_panel(session, table_id):
    found = [m for m in PANEL.finditer(session.client.log()) if int(m.group(1)) == table_id]
    return seats(found[-1].group(4)) if found else None


def select(session, table_id, click):
    """Clicks the table's row until the room is asked for its players: a
    row laid out anew between its report and the click takes none."""
    for attempt in range(5):
        click()
        try:
            return session.wait(lambda: "answered RPWL for table %d" % table_id in session.room.log(),
                                "the panel of table %d" % table_id, 15 if attempt < 4 else 60)
        except SystemExit:
            if attempt == 4:
                raise


def seated_panel(session, table_id):
    """Waits for the panel to seat somebody, so that the window has players
    to compare (the row goes on changing meanwhile)."""
    session.wait(lambda: latest_panel(session, table_id), "a player at table %d" % table_id, 300)


def table_shows_the_panel(session, table_id):
    """The table window's table information seats the players of the panel,
    which follows the last change before the window held the table."""
    shown = session.wait(lambda: [m for m in SHOWS.finditer(session.room.log()) if int(m.group(1)) == table_id],
                         "the table information of table %d" % table_id)
    time.sleep(FOLLOW_S)
    table, panel = seats(shown[0].group(2)), latest_panel(session, table_id)
    if table != panel:
        raise SystemExit("lobbytruthroom: table %d's window seats %s, its panel %s" % (table_id, table, panel))
    return table


def watch_then_open(session, table_id, minutes, open_table):
    """The row and panel compared for `minutes`; then, with somebody at the
    table, open_table() and the window compared with the panel. The row's
    changes, the panels that followed them, the window's seats."""
    changes, followed, _ = compare_rows(session, table_id, float(minutes))
    seated_panel(session, table_id)
    open_table()
    table = table_shows_the_panel(session, table_id)
    session.client.check()
    return changes, followed, sorted(table.items())


def rows(build, folder, minutes=3):
    session = lobbyroom.Session(build, folder, CHANGING, logging=lobbyroom.LOGGING + ";" + LISTS_LOGGING)
    try:
        lobbyroom.check_list(session)
        # The lobby's own filter shows what it shows: the first row of its
        # view is watched.
        watched = session.view_rows()[0]
        select(session, watched,
               lambda: lobbyroom.press(session.row_rect(lobbyroom.LIST_VIEW, session.view_rows().index(watched))))
        changes, followed, table = watch_then_open(session, watched, minutes, lambda: lobbyroom.press(
            session.row_rect(lobbyroom.LIST_VIEW, session.view_rows().index(watched)), repeat=2))
        print("classic: %d changes of table %d's row in %s minutes, %d panels followed at once (the others by a "
              "newer change), each as the room answered; its window seats %s as the panel" % (
                  changes, watched, minutes, followed, table))
    finally:
        session.stop()


def rows2(build, folder, minutes=3):
    lobby2room.LOGGING = lobby2room.LOGGING + ";" + LISTS_LOGGING
    session = lobby2room.Session(build, folder, CHANGING)
    try:
        wid, _ = lobby2room.lobby_window(session)
        lobby2room.log_in_from_top_bar(session, wid)
        session.wait(lambda: session.rows(lobby2room.MENU_RINGGAMES), "the ring-game list")
        select(session, WATCHED, lambda: lobby2room.click_row(session, wid, lobby2room.MENU_RINGGAMES, WATCHED))
        def preview_and_open():
            preview = session.wait(lambda: session.preview(WATCHED), "the preview of table %d" % WATCHED)
            shown = {seat: name for seat, name, _, free in preview if not free}
            if shown != latest_panel(session, WATCHED):
                raise SystemExit("lobbytruthroom: the preview of table %d seats %s, its panel %s" % (
                    WATCHED, shown, latest_panel(session, WATCHED)))
            # A double click on its row opens the table.
            ids = [r[0] for r in session.rows(lobby2room.MENU_RINGGAMES)]
            _, (x, y, width, height), _ = session.item("firstRow")
            left, top, _, _ = geometry(wid)
            click_point(left + x + width // 3, top + y + ids.index(WATCHED) * height + height // 2, repeat=2)

        changes, followed, table = watch_then_open(session, WATCHED, minutes, preview_and_open)
        print("second generation: %d changes of table %d's row in %s minutes, %d panels followed at once, each as "
              "the room answered; the preview and the window seat %s as the panel" % (
                  changes, WATCHED, minutes, followed, table))
    finally:
        session.stop()


class BalanceRun(Run):
    """The demo table of a play-money room, opened at the login, with the
    classic lobby beside it saying its balance."""

    def __init__(self, build, folder, options=()):
        from buyinroom import LOGGING, ROOM_OPTIONS
        self.session = TableSession(build, folder,
                                    ROOM_OPTIONS + ["--play-money", "--pause-ms", "4000"] + list(options),
                                    logging=LOGGING + ";" + LISTS_LOGGING)
        self.table = self.session.table[0]
        xdotool("windowmove", self.table, "20", "20")

    def balance(self):
        found = BALANCE.findall(self.client_log())
        return found[-1][1] if found else None


def timed(run, room_line, play, what):
    """Seconds from the room's line to the lobby's balance of `play`: both
    watched every 10 ms."""
    run.wait(lambda: re.search(room_line, run.room_log()), lambda: "%s\n%s" % (what, run.room_log()[-2000:]))
    said = time.monotonic()
    run.wait(lambda: run.balance() == play, lambda: "the lobby's balance %s after %s, not %s" % (
        play, what, run.balance()), 30)
    shown = time.monotonic() - said
    if shown > BALANCE_S:
        raise SystemExit("lobbytruthroom: the lobby showed %s %.2f s after %s" % (play, shown, what))
    return shown


def grant_and_buy_in(run):
    """More play chips (11,000), then a buy-in for 2,000 (9,000): the times
    the lobby took after the room's lines."""
    # Watched closely: the time is the point.
    run.session.wait = lambda condition, what, timeout=120: poll(run.session, condition, what, timeout)
    run.wait(lambda: run.balance() == "1,000", "the lobby's balance at the login")
    since = run.take_seat(1)
    button = run.widget("PB_CashierMorePlaymoney", since, "the more-play-chips button")
    press_widget(*button)
    granted = timed(run, r"granted \d+ play chips", "11,000", "the grant")
    print("balance: 11,000 %.2f s after the grant" % granted)
    run.wait(lambda: run.room_says(r"offered seat %d: .*" % SEAT, 2), "the fresh offer")
    # The refilled dialog lays its buttons out anew without saying where:
    # it is cancelled (or runs out), and the seat asked for again.
    run.press("PB_Cancel", since, "the buy-in dialog's Cancel")
    run.wait(lambda: run.room_says(r"BYNC for seat %d.*" % SEAT), "the room to get BYNC", 90)
    since = run.take_seat(3)
    run.enter_amount(since, "2000")
    run.press("PB_BuyIn", since, "the Buy-in button")
    bought = timed(run, r"BYNR as expected", "9,000", "the buy-in")
    print("balance: 9,000 %.2f s after the buy-in" % bought)
    return granted, bought


def balance(build, folder):
    run = BalanceRun(build, folder)
    try:
        granted, bought = grant_and_buy_in(run)
        left = leave_between_hands(build, run, lambda: timed(run, r"left seat %d with 2000" % SEAT, "11,000",
                                                              "the leave"))
        run.stop()
        print("balance: the lobby showed 11,000 %.2f s after the grant, 9,000 %.2f s after the buy-in, 11,000 "
              "%.2f s after the leave" % (granted, bought, left))
    finally:
        run.session.stop()


def drop(build, folder):
    run = BalanceRun(build, folder, ["--drop-on-stdin"])
    try:
        grant_and_buy_in(run)
        resumed = run.room_log().count("resumed the connection of demo")
        run.session.room.go()
        run.wait(lambda: run.room_says(r"left seat %d with 2000; play balance 11000" % SEAT),
                 lambda: "the room to end the seat\n" + run.room_log()[-2000:])
        cut = time.monotonic()
        run.wait(lambda: run.room_log().count("resumed the connection of demo") > resumed,
                 lambda: "the client to resume its connection\n" + run.room_log()[-2000:])
        back = time.monotonic()
        run.wait(lambda: run.balance() == "11,000", lambda: "the lobby's balance 11,000 after the drop, not %s" %
                 run.balance(), 30)
        shown = time.monotonic() - back
        run.stop()
        if shown > BALANCE_S:
            raise SystemExit("lobbytruthroom: the lobby showed 11,000 %.2f s after the resumed connection" % shown)
        print("drop: the room ended the seat, the client resumed its connection %.2f s after the cut, and the lobby "
              "showed 11,000 %.2f s after that" % (back - cut, shown))
    finally:
        run.session.stop()


def poll(session, condition, what, timeout):
    deadline = time.monotonic() + timeout
    while True:
        session.client.check()
        value = condition()
        if value:
            return value
        if time.monotonic() > deadline:
            raise SystemExit("lobbytruthroom: no %s" % (what() if callable(what) else what))
        time.sleep(0.01)


MODES = {"rows": rows, "rows2": rows2, "balance": balance, "drop": drop}


def main():
    if len(sys.argv) < 3 or sys.argv[2] not in MODES:
        sys.stderr.write(__doc__)
        return 2
    with on_a_screen(), private_folder("kvlobbytruth-") as folder:
        MODES[sys.argv[2]](os.path.abspath(sys.argv[1]), folder, *sys.argv[3:])
    return 0


if __name__ == "__main__":
    sys.exit(main())
