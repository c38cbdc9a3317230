#!/usr/bin/env python3
"""A tournament's rebuy and add-on offers and the reserved seat end to end:
the built client on a display against the local room.

  trnofferroom.py BUILD_DIR

At the room's tournament table, the account seated in every hand
(--tournament --sit-in): after a hand the room offers an add-on with a
rebuy ("TRAV"); the player chooses both in the dialog and clicks Add-on, and
the room finds "TRRQ" with "ARMN" byte for byte. The next offer gives a few
seconds only; left alone it runs out and the room gets "TOUT".

Then a room that keeps a seat for the account some seconds after the login
(--reserved-seat, --reserved-seconds), with no table open at the login: the
player takes it in the dialog,
the room gets "RQTC" with mode 1 and the seat, and the table's window opens;
the second offer, kept for a few seconds, is left to run out and the room
gets "RLWL".

The dialogs' widgets are clicked where the client says they are (its
"kestrova.places" lines), once their window is the one under the pointer.
The virtual screen has no window manager to keep a dialog over the tables:
the account has table popups off. The check fails when the client ends, writes a
sanitizer report or drops a packet. Without DISPLAY it starts a virtual
screen of its own (Xvfb). Needs xdotool.
"""

import os
import re
import sqlite3
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "localroom"))
import tournament  # noqa: E402
from roomdriver import (LOGIN_TITLE, PLACES_LOGGING, Client, Room, client_env, make_installation,  # noqa: E402
                        placed, press_widget, run_checks, type_login, wait_for, widget_on_screen,
                        window)

LOGGING = PLACES_LOGGING + ";kestrova.table.engine.debug=true"
TOURNAMENT_TABLE = tournament.TOURNAMENT_TABLE["id"]
# The first offer's answer time leaves room for a loaded machine; the next
# ones run out.
OFFER_SECONDS = (90, 4)
# The room keeps a seat this long after the login and after each answer:
# nothing waits for it but the check.
KEPT_AFTER = 2
# The first kept seat waits long enough for a loaded machine; the second
# runs out.
KEPT_SECONDS = (90, 4)
# The demo table the login does not open: the room keeps the seat there.
KEPT_TABLE = 1002


def table_popups_off(client_dir):
    """The account's table option "no table popups", as the player sets it:
    the account is asked to move at two tables several times a second, and
    each table that asks comes to the front, over the dialog the check
    clicks."""
    with sqlite3.connect(os.path.join(client_dir, "../Tmp/settings.sqlite"), timeout=10) as db:
        db.execute("INSERT OR REPLACE INTO tbl_settings (URS_cUser, URS_cArea, URS_cKey, URS_cValue, URS_iType) "
                   "VALUES ('demo', 'table', 'disabletablepopup', 'true', 1)")


class Run:
    """One client against one room, logged in. Nothing here waits for a
    table: a loaded machine gives a table window its title long after the
    room's offer, and a dialog left alone meanwhile runs out. The tables run
    without animations, and the room deals at a pace the client under the
    sanitizers keeps up with: a client that lags behind the room takes its
    clicks only after the packets queued before them."""

    def __init__(self, build, folder, options):
        self.env = client_env(folder, LOGGING)
        self.client_dir = make_installation(build, folder, animations_off=True)
        self.room = Room(self.client_dir, options + ["--step-ms", "400", "--pause-ms", "1500"])
        try:
            self.client = Client(self.client_dir, self.env)
        except BaseException:
            self.room.stop()
            raise
        try:
            self.log_in()
        except BaseException:
            self.stop()
            raise

    def log_in(self):
        """Types the account into the login window until the room sees the
        login (the window may not have had the keyboard yet)."""
        self.wait(lambda: window(LOGIN_TITLE),
                  lambda: "the login window\n%s\n%s" % (self.client_log()[-3000:], self.room_log()[-2000:]))
        # The stores are open by now; the account's settings load with the login.
        table_popups_off(self.client_dir)
        for attempt in range(3):
            shown = window(LOGIN_TITLE)
            if shown:
                type_login(shown[0])
            try:
                return self.wait(lambda: "demo logged in" in self.room_log(),
                                 lambda: "the login\n" + self.room_log()[-2000:], 120.0 if attempt == 2 else 30.0)
            except SystemExit:
                if attempt == 2:
                    raise
                print("trnofferroom: no login yet, typing again")

    def wait(self, condition, what, timeout=120.0):
        def checked():
            self.client.check()
            return condition()
        return wait_for(checked, what, timeout)

    def room_log(self):
        return self.room.log()

    def client_log(self, since=0):
        return self.client.log()[since:]

    def room_says(self, pattern, count=1):
        found = re.findall(r"local room: %s" % pattern, self.room_log())
        return found if len(found) >= count else None

    def line_end(self, pattern, since=0):
        """The offset in the client's log just after its first line (from
        offset `since`) that matches; None before one. A dialog logs its
        offer before the places of its widgets, so this marks where they
        start."""
        found = re.compile(pattern).search(self.client_log(), since)
        return found.end() if found else None

    def widget(self, name, since, timeout=120.0):
        """The window and screen rectangle of the widget where the client
        last placed it (after offset `since`), once the window shows and
        the place has stayed while the window's did."""
        def shown():
            found = placed(self.client_log(), name, since)
            on_screen = widget_on_screen(*found) if found else None
            return on_screen if on_screen and placed(self.client_log(), name, since) == found else None
        return self.wait(shown, lambda: "%s on the screen\n%s" % (name, self.client_log()[-2000:]), timeout)

    def client_says(self, text, since=0):
        return self.client_log().count(text, since)

    def press_until(self, name, since, line, at_left=False, tries=6, timeout=120.0):
        """Clicks the widget until the client writes one more `line`. A click
        the window did not get is tried again, where the client places the
        widget then."""
        before = self.client_says(line)
        for _ in range(tries):
            # A table that keeps its place over the dialog gets no click:
            # it might be on one of its buttons.
            if not press_widget(*self.widget(name, since, timeout), at_left=at_left, covered_click=False):
                continue
            try:
                # Long enough for a client that takes its clicks late: a click
                # made again on an answered dialog would reach the table
                # behind it.
                return self.wait(lambda: self.client_says(line) > before, line, 30.0)
            except SystemExit:
                self.client.check()
        raise SystemExit("trnofferroom: %d tries on %s and still not %r\n%s"
                         % (tries, name, line, self.client_log()[-3000:]))

    def stop(self):
        self.client.stop()
        self.room.stop()


def offers_check(build, folder):
    seconds = ",".join(str(s) for s in OFFER_SECONDS)
    # The login opens the tournament table (and the demo table beside it).
    run = Run(build, folder, ["--tournament", "--sit-in", "--open-at-login", "--wait-ms", "300",
                              "--rebuy-seconds", seconds])
    try:
        offered = "table %d: offered an add-on with a rebuy, %d seconds to answer" % (TOURNAMENT_TABLE,
                                                                                     OFFER_SECONDS[0])
        run.wait(lambda: run.room_says(re.escape(offered)), lambda: "the room's offer\n" + run.room_log()[-3000:],
                 240.0)
        since = run.wait(lambda: run.line_end(r"table %d add-on offer shown, double option true , %d seconds.*"
                                              % (TOURNAMENT_TABLE, OFFER_SECONDS[0])),
                         lambda: "the client's add-on dialog\n" + run.client_log()[-3000:])
        # Both: the double option, then the dialog's add-on button. A click
        # that came while the new window took the pointer is lost: clicked
        # again until the dialog says the option is chosen. (A click on the
        # chosen option changes nothing and says nothing: not a step here.)
        run.press_until("CB_SelectionDouble", since, "tournament offer: the double option chosen", at_left=True)
        run.press_until("PB_RebuyAddon", since, "tournament offer answered")
        answer = run.wait(lambda: run.room_says(r"table %d: (TRRQ .*)" % TOURNAMENT_TABLE),
                          lambda: "the room to get TRRQ\n" + run.room_log()[-3000:])[0]
        if answer != "TRRQ as expected: ARMN":
            raise SystemExit("trnofferroom: the room got %s, not ARMN\n%s" % (answer, run.client_log()[-3000:]))
        # The next offer runs out.
        again = "table %d: offered .*, %d seconds to answer" % (TOURNAMENT_TABLE, OFFER_SECONDS[1])
        run.wait(lambda: run.room_says(again), lambda: "the room's next offer\n" + run.room_log()[-3000:], 240.0)
        answers = run.wait(lambda: run.room_says(r"table %d: (TRRQ .*)" % TOURNAMENT_TABLE, 2),
                           lambda: "the room to get the second TRRQ\n" + run.room_log()[-3000:])
        if answers[1] != "TRRQ as expected: TOUT":
            raise SystemExit("trnofferroom: the offer left alone brought %s, not TOUT" % answers[1])
        run.client.check()
        print("tournament offers: both chosen, %s; the next offer ran out, %s" % (answers[0], answers[1]))
    finally:
        run.stop()


def reserved_seat_check(build, folder):
    seconds = ",".join(str(s) for s in KEPT_SECONDS)
    # No table opens at the login: the lobby alone, until the seat is taken.
    run = Run(build, folder, ["--reserved-seat", str(KEPT_AFTER), "--reserved-seconds", seconds])
    offered = "reserved seat %d of table %d offered for %%d seconds" % (tournament.RESERVED_SEAT, KEPT_TABLE)
    answered = re.compile(r"reserved seat of table %d answered: ([a-z ]+), (\d+) seconds left" % KEPT_TABLE)

    def answers():
        return answered.findall(run.client_log())

    try:
        kept = r"kept seat %d at table %d for the account, \d+ seconds" % (tournament.RESERVED_SEAT, KEPT_TABLE)
        run.wait(lambda: run.room_says(kept), lambda: "the room to keep a seat\n" + run.room_log()[-3000:])
        # The dialog's places follow its line, which may come before the
        # table the login opens has its title.
        since = run.wait(lambda: run.line_end(re.escape(offered % KEPT_SECONDS[0])),
                         lambda: "the client's reserved seat dialog\n" + run.client_log()[-3000:])
        # Taken while the seat is still kept, or the check says why not.
        run.press_until("PB_Take", since, "reserved seat of table %d answered" % KEPT_TABLE,
                        timeout=KEPT_SECONDS[0] - 15)
        since = len(run.client_log())
        first = run.wait(answers, lambda: "the dialog's answer\n" + run.client_log()[-3000:])[0]
        if first[0] != "taken":
            raise SystemExit("trnofferroom: the first reserved seat was %s with %s of %d seconds left, not taken\n%s"
                             % (first[0], first[1], KEPT_SECONDS[0], run.client_log()[-3000:]))
        taken = run.wait(lambda: run.room_says(r"table %d: (reserved seat taken.*)" % KEPT_TABLE),
                         lambda: "the room to get RQTC\n" + run.room_log()[-3000:])[0]
        expected = "reserved seat taken as expected: RQTC mode 1 seat %d" % tournament.RESERVED_SEAT
        if taken != expected:
            raise SystemExit("trnofferroom: %s" % taken)
        opened = run.wait(lambda: window(re.compile(r".* \(%d\) - .*" % KEPT_TABLE)), "the kept table's window")
        # The second offer is left to run out.
        run.wait(lambda: run.room_says(kept, 2), lambda: "the second offer\n" + run.room_log()[-3000:])
        run.wait(lambda: offered % KEPT_SECONDS[1] in run.client_log(since),
                 lambda: "the second dialog\n%s\n%s" % (run.client_log()[since:][-3000:], run.room_log()[-2000:]))
        second = run.wait(lambda: answers()[1:], lambda: "the second dialog to run out\n" + run.client_log()[-3000:])[0]
        if second != ("ran out", "0"):
            raise SystemExit("trnofferroom: the second reserved seat was %s with %s seconds left" % second)
        left = run.wait(lambda: run.room_says(r"table %d: (RLWL .*)" % KEPT_TABLE),
                        lambda: "the room to get RLWL\n" + run.room_log()[-3000:])[0]
        if not left.startswith("RLWL as expected"):
            raise SystemExit("trnofferroom: %s" % left)
        # In this order: the first seat taken, the second left to run out.
        log = run.room_log()
        order = [log.index(line) for line in ("reserved seat taken", "kept seat %d at table %d for the account, %d "
                                                                     "seconds" % (tournament.RESERVED_SEAT, KEPT_TABLE,
                                                                                  KEPT_SECONDS[1]), "RLWL as expected")]
        if order != sorted(order):
            raise SystemExit("trnofferroom: the kept seats were not answered in turn\n" + log[-3000:])
        if run.room_says(r"an RLWL for table"):
            raise SystemExit("trnofferroom: an RLWL came for a seat not kept\n" + run.room_log()[-3000:])
        run.client.check()
        print("reserved seat: taken with %s of %d seconds left (%s, window %r); the second offer ran out (%s)"
              % (first[1], KEPT_SECONDS[0], taken, opened[1], left))
    finally:
        run.stop()


def main():
    return run_checks(__doc__, "kvtrnoffers-", (("offers", offers_check), ("reserved", reserved_seat_check)))


if __name__ == "__main__":
    sys.exit(main())
