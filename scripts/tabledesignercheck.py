#!/usr/bin/env python3
"""The table's designer page end to end: the real client in developer mode
beside the local room.

  tabledesignercheck.py BUILD_DIR

Starts the built client of a copy of the installation with --designer and
KV_DESIGNER_PAGES=1 on a virtual screen of its own. Then, on the page
"PokerTable":
  1. "Show" opens the test table (id 805306368) with its two seats;
  2. "Deal To Player" and "Flop" reach the table's engine and scene, and no
     made-up packet is dropped by the table's readers;
  3. "Play Winning Sound" sends a winner record that the engine pays: the
     hand of the test table ends;
  4. the dealer speaks the winning hand (its log line). The dealer's voice
     runs only while the table window is the active one, and a click on the
     page makes the designer window the active one: the table window takes
     the focus again (xdotool windowfocus; the virtual screen has no window
     manager to activate it).
Exits non-zero when a step does not come within its time. Needs xdotool and
xwininfo.
"""

import os
import re
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from designercheck import Check as DesignerCheck, place, step  # noqa: E402
from roomdriver import (PLACES_LOGGING, Room, client_env, make_installation, steps_main, stop,  # noqa: E402
                        window, xdotool)

TEST_TABLE = 0x30000000
TABLE_TITLE = re.compile(r"^2 - Testtable \(%d\) - " % TEST_TABLE)
WINNING_SPEECH = re.compile(r"winning speech of hand \d+ in \d+ words")
LOGGING = PLACES_LOGGING + ";kestrova.table.scene.debug=true;kestrova.themes.dealer.debug=true"


class Check(DesignerCheck):
    """The designer window's driver, with the local room only."""

    def __init__(self, build, folder):
        import subprocess
        self.folder = folder
        self.client = make_installation(build, folder)
        self.room = Room(self.client, [])
        env = client_env(folder, LOGGING)
        env["KV_DESIGNER_PAGES"] = "1"
        self.log_path = os.path.join(folder, "client.log")
        with open(self.log_path, "w") as log:
            self.process = subprocess.Popen(["./main", "--designer"], cwd=self.client, env=env,
                                            stdout=subprocess.DEVNULL, stderr=log)

    def stop(self):
        stop(self.process)
        self.room.stop()


def run(build):
    failures = []
    with tempfile.TemporaryDirectory(prefix="kvtabledesigner-") as folder:
        os.chmod(folder, 0o700)
        check = Check(build, folder)
        try:
            check.wait(lambda: "designer window shows the page PokerTable" in check.client_log(),
                       "the table's designer page")
            # Wide enough for every page's tab.
            check.wait(lambda: check.designer(), "the designer window")
            xdotool("windowsize", check.designer()[0], "900", "760")
            check.open_tab("PokerTable")
            check.wait(lambda: place(check.client_log(), "PB_Show"), "the page's Show button")

            check.press("PB_Show")
            shown = check.wait(lambda: window(TABLE_TITLE), "the test table's window", 60)
            seats = check.wait(lambda: all("table %d seat %d box shows" % (TEST_TABLE, seat) in check.client_log()
                                           for seat in (0, 1)), "the test table's two seats", 60)
            step(failures, "Show opens the test table with its seats", bool(shown) and seats)

            mark = len(check.client_log())
            check.press("PB_DealToPlayer")
            check.press("PB_DealFlop")
            check.press("PB_PlayWinningSound")
            # The dealer speaks only at the active table, and the click made
            # the designer window the active one: the table takes the focus
            # again at once, long before the winner record has gone round
            # the event thread to its engine.
            xdotool("windowfocus", "--sync", shown[0])
            ended = check.wait(lambda: "table %d game 123456789 ended" % TEST_TABLE in check.client_log()[mark:],
                               "the test table's hand to end", 60)
            step(failures, "dealing, the flop and the winner record run through the engine in order", ended)
            # The winner is not the player (nobody is logged in): the dealer
            # names the winning hand. Should the focus still have come late,
            # the same record again.
            for _ in range(3):
                try:
                    spoken = check.wait(lambda: WINNING_SPEECH.search(check.client_log(), mark), "the winning speech",
                                        30)
                    break
                except SystemExit:
                    check.press("PB_PlayWinningSoundRetry")
                    xdotool("windowfocus", "--sync", shown[0])
            else:
                spoken = None
            step(failures, "the winning sound is spoken at the active table (%s)"
                 % (spoken.group(0) if spoken else "no speech"), bool(spoken))
            check.check_log()
        finally:
            if failures:
                print(check.client_log()[-4000:])
            check.stop()
    return failures


def main():
    return steps_main(run, "tabledesignercheck", __doc__)


if __name__ == "__main__":
    sys.exit(main())
