#!/usr/bin/env python3
"""A buddy's entry end to end: the built client on a display against the
local room, where Alice, Bob and Carol sit at the demo table.

  buddyentryroom.py BUILD_DIR [DIR]

Tried as a new player would: log in, "My Account" → "Buddy List", the add
button, "Carol" typed into the dialog and Return. The new entry asks where
Carol plays: the room must get "RBT2" for Carol byte for byte. The player
opens the entry (its expand button, "RBT2" once more), picks the tables tab
and sees the demo table with its game, blinds and players. A double click on
its row brings the table's window up (the room answers its connect request
as for any listed table) with Carol seated: DIR/buddy-at-table.png, default
docs/screenshots.

The window's widgets, tabs and rows are clicked where the buddy-list demo
(kvbuddylistdemo --layout) lays them out on this screen. Without DISPLAY it
starts a virtual screen of its own (Xvfb). Needs xdotool and
ImageMagick.
"""

import os
import re
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from buddyroom import DIALOG_TITLE, WINDOW_TITLE, account_menu, click_in, demo_layout, nick_field  # noqa: E402
from roomdriver import (LOGIN_TITLE, Client, Room, click_at, client_env, geometry, make_installation,  # noqa: E402
                        check_main, settle, shoot, stop, type_login, wait_for, window, xdotool)
from tableroom import TABLE, table_title  # noqa: E402

LOGGING = "kestrova.buddylist.shown.debug=true"
BUDDY = "Carol"


class Run:
    def __init__(self, build, folder):
        self.client_dir = make_installation(build, folder)
        self.room = Room(self.client_dir, ["--step-ms", "300", "--pause-ms", "800"])
        self.client = Client(self.client_dir, client_env(folder, LOGGING))

    def wait(self, condition, what, timeout=120.0):
        def checked():
            self.client.check()
            return condition()
        return wait_for(checked, what, timeout)

    def stop(self):
        self.client.stop()
        self.room.stop()


def entry_check(build, folder, out):
    rects = demo_layout(build, "buddylist")
    dialog_rects = demo_layout(build, "addbuddy")
    open_rects = demo_layout(build, "buddy-expanded")
    run = Run(build, folder)
    try:
        login = run.wait(lambda: window(LOGIN_TITLE), "the login window")
        type_login(login[0])
        run.wait(lambda: "demo logged in" in run.room.log(), "the login\n" + run.room.log())
        lobby = run.wait(lambda: window(re.compile(r".*Lobby.*")), "the lobby window")[0]

        # "My Account", then its buddy-list entry, the last but the logout.
        # Keys pressed before the menu has dropped down go to the lobby.
        account_menu(run, lobby)
        for key in ("Up", "Up", "Return"):
            xdotool("key", key)
        run.wait(lambda: "buddy list: none" in run.room.log(), "the list request\n" + run.room.log()[-2000:])
        buddies = run.wait(lambda: window(WINDOW_TITLE), "the buddy-list window")[0]

        click_in(buddies, rects, "PB_AddBuddy")
        dialog = run.wait(lambda: window(DIALOG_TITLE), "the add-buddy dialog")[0]
        click_in(dialog, dialog_rects, "LE_NickName")
        xdotool("type", "--delay", "30", BUDDY)
        xdotool("key", "Return")
        added = "RBAD %s (%s): OKAY" % (BUDDY, (b"RBAD" + nick_field(BUDDY)).hex())
        run.wait(lambda: added in run.room.log(), "the room to get %s\n%s" % (added, run.room.log()[-2000:]))

        # The new entry asks twice where Carol plays, byte for byte.
        asked = "RBT2 %s (%s): table %d %s" % (BUDDY, (b"RBT2" + nick_field(BUDDY)).hex(), TABLE["id"], TABLE["name"])
        run.wait(lambda: run.room.log().count(asked) >= 2,
                 lambda: "two requests %s\n%s" % (asked, run.room.log()[-2000:]))
        before = run.room.log().count(asked)
        # Clicked where the demo lays the entry out: once the window lists
        # Carol and its picture holds still (the entry laid out and painted).
        # The click asks the room, so it is made once.
        run.wait(lambda: re.search(r"^.*buddy list shows: %s\b" % BUDDY, run.client.log(), re.M),
                 lambda: "the list with %s\n%s" % (BUDDY, run.client.log()[-2000:]))
        settle(buddies, check=run.client.check, still_for=0.6)
        click_in(buddies, rects, "PB_Expand")
        run.wait(lambda: run.room.log().count(asked) > before,
                 lambda: "the expand button's request\n" + run.room.log()[-2000:])
        shown = re.compile(r"buddy %s Buddy_TableList shows: %s \| NL Hold'em \| (\S+)/(\S+) \| 3/%d"
                           % (BUDDY, re.escape(TABLE["name"]), TABLE["seats"]))
        found = run.wait(lambda: shown.findall(run.client.log()),
                         lambda: "the table in Carol's list\n" + run.client.log()[-3000:])
        # The open entry laid out with its list before its tab is clicked.
        settle(buddies, check=run.client.check, still_for=0.6)
        click_in(buddies, open_rects, "TW_Tabs_tab1")

        # A double click on the row opens the table.
        x, y, _, _ = geometry(buddies)
        left, top, width, height = open_rects["TV_TableList_row0"]
        click_at((x + left, y + top, width, height), repeat=2)
        table, title = run.wait(lambda: window(table_title(TABLE["seats"])),
                                lambda: "the table window\n" + run.room.log()[-2000:])
        run.wait(lambda: "answered RQTI for table %d" % TABLE["id"] in run.room.log(),
                 lambda: "the table's information\n" + run.room.log()[-2000:])
        time.sleep(3.0)
        shown = window(table_title(TABLE["seats"]))
        shoot(table, shown[1] if shown else title, os.path.join(out, "buddy-at-table.png"))
        run.client.check()
        print("buddy entry: RBAD and three RBT2 for %s byte for byte; the entry shows %s, NL Hold'em, blinds %s/%s, "
              "3/%d; a double click opened table %d" % (BUDDY, TABLE["name"], found[-1][0], found[-1][1],
                                                       TABLE["seats"], TABLE["id"]))
    finally:
        run.stop()


def main():
    return check_main(entry_check, "kvbuddyentry-", __doc__)


if __name__ == "__main__":
    sys.exit(main())
