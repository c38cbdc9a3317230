#!/usr/bin/env python3
"""The buddy list end to end: the built client on a display against the
local room, which opens its demo table at the login and has the seated
players chat (--chatter).

  buddyroom.py BUILD_DIR [DIR]

Tried as a new player would: log in, "My Account" → "Buddy List", the add
button, "Carol" typed into the dialog and Return. The room must get "RBAD"
for Carol byte for byte and the window then show Carol online with the
counts 1 and 0 (DIR/buddylist-room.png, default docs/screenshots). Then Bob
is added from his seat's menu at the table (the buddy sub-menu's entry): the
window shows both online. Last "Block chat" on Bob's seat: his next line at
the table is held back while the others' still show.

The window's widgets are clicked where the buddy-list demo (kvbuddylistdemo
--layout) lays them out on this screen; menus are worked with the keyboard.
Without DISPLAY it starts a virtual screen of its own (Xvfb). Needs xdotool
and ImageMagick.
"""

import os
import re
import subprocess
import sys
import math
import xml.etree.ElementTree as ElementTree

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from roomdriver import (LOGIN_TITLE, Client, Room, click_at, client_env, geometry, make_installation,  # noqa: E402
                        check_main, dropped_menu, settled_shot, shown_ids, stop, type_login, wait_for, window, xdotool)
from tableroom import TABLE, layout_set, table_title  # noqa: E402

LOGGING = "kestrova.buddylist.shown.debug=true;kestrova.table.chat.debug=true"
WINDOW_TITLE = "Buddy List"
DIALOG_TITLE = "Add buddy"


def demo_layout(build, dialog):
    """Where each named widget of the window or dialog is, from its top-left
    corner, as the buddy-list demo lays it out on this screen."""
    env = dict(os.environ, ASAN_OPTIONS="detect_leaks=0", QTWEBENGINE_DISABLE_SANDBOX="1")
    shown = subprocess.run([os.path.join(build, "tools/kvbuddylistdemo"), "--layout", dialog], env=env,
                           capture_output=True, text=True, timeout=120)
    rects = {}
    for line in shown.stdout.splitlines():
        words = line.split()
        if len(words) == 5:
            rects.setdefault(words[0], tuple(int(v) for v in words[1:]))
    if not rects:
        raise SystemExit("buddyroom: no layout of %s:\n%s" % (dialog, shown.stderr[-2000:]))
    return rects


def click_in(wid, rects, name):
    x, y, _, _ = geometry(wid)
    left, top, width, height = rects[name]
    click_at((x + left, y + top, width, height))


def nick_field(name):
    return name.encode("latin-1").ljust(12, b"\0")


class Run:
    def __init__(self, build, folder):
        self.build = build
        self.client_dir = make_installation(build, folder)
        self.room = Room(self.client_dir, ["--open-at-login", "--chatter", "--step-ms", "300", "--pause-ms", "800"])
        self.client = Client(self.client_dir, client_env(folder, LOGGING))

    def wait(self, condition, what, timeout=120.0):
        def checked():
            self.client.check()
            return condition()
        return wait_for(checked, what, timeout)

    def shows(self, text):
        """The last list the window showed holds `text`."""
        shown = re.findall(r"buddy list shows: (.*)", self.client.log())
        return shown and text in shown[-1]

    def counts(self):
        found = re.findall(r"buddy counts: online (\d+) offline (\d+)", self.client.log())
        return tuple(int(v) for v in found[-1]) if found else None

    def stop(self):
        self.client.stop()
        self.room.stop()


def seat_rect(run, wid, seat, seats):
    """The screen rectangle of a seat's player box while the player watches:
    the place of display position seat + 1 (its beam mark sits on the box) in
    the table document's layout of that many seats, placed from the view's
    centre, every offset scaled as the scene scales the design size into the
    window."""
    x, y, width, height = geometry(wid)
    folder = os.path.join(run.build, "plugins/table/tableview", layout_set(run.client_dir, width, height))
    design = ElementTree.parse(os.path.join(folder, "table.xml")).getroot()
    factor = min(width / float(design.get("w")), height / float(design.get("h")))
    for elements in design.iter("elements"):
        if elements.get("id") != "%dx0" % seats:
            continue
        for node in elements.iter("pix"):
            if node.get("alias") == "player%d.beam.anim" % (seat + 1):
                left = x + width // 2 + math.floor(factor * float(node.get("x")))
                top = y + height // 2 + math.floor(factor * float(node.get("y")))
                return left, top, math.floor(factor * float(node.get("w"))), math.floor(factor * float(node.get("h")))
    raise SystemExit("buddyroom: no box of seat %d in %s" % (seat, folder))


def seat_menu(run, table, seat):
    """Right-clicks a seat's box and waits for the seat menu under the mouse."""
    xdotool("windowraise", table)
    before = shown_ids()
    click_at(seat_rect(run, table, seat, TABLE["seats"]), button="3")
    run.wait(lambda: shown_ids() - before, "the menu of seat %d" % seat)


def account_menu(run, lobby):
    """Opens "My Account", the first title of the lobby's menu bar, and waits
    for it to drop down: keys pressed before would go to the lobby."""
    xdotool("windowraise", lobby)
    xdotool("windowfocus", "--sync", lobby)
    before = shown_ids()
    left, top, _, _ = geometry(lobby)
    xdotool("mousemove", "--window", lobby, "20", "10", "click", "1")
    run.wait(lambda: dropped_menu(before, left, top), "the account menu")


def buddy_check(build, folder, out):
    rects = demo_layout(build, "buddylist")
    dialog_rects = demo_layout(build, "addbuddy")
    run = Run(build, folder)
    try:
        login = run.wait(lambda: window(LOGIN_TITLE), "the login window")
        type_login(login[0])
        run.wait(lambda: "demo logged in" in run.room.log(), "the login\n" + run.room.log())
        table = run.wait(lambda: window(table_title(TABLE["seats"])), "the table window")[0]
        lobby = run.wait(lambda: window(re.compile(r".*Lobby.*")), "the lobby window")[0]

        # The buddy list is the account menu's last entry but the logout.
        account_menu(run, lobby)
        xdotool("key", "Up")
        xdotool("key", "Up")
        xdotool("key", "Return")
        run.wait(lambda: "buddy list: none" in run.room.log(), "the list request\n" + run.room.log()[-2000:])
        buddies = run.wait(lambda: window(WINDOW_TITLE), "the buddy-list window")[0]
        run.wait(lambda: run.counts() == (0, 0), "the counts 0 and 0")

        click_in(buddies, rects, "PB_AddBuddy")
        dialog = run.wait(lambda: window(DIALOG_TITLE), "the add-buddy dialog")[0]
        click_in(dialog, dialog_rects, "LE_NickName")
        xdotool("type", "--delay", "30", "Carol")
        xdotool("key", "Return")
        expected = "RBAD Carol (%s): OKAY" % (b"RBAD" + nick_field("Carol")).hex()
        run.wait(lambda: expected in run.room.log(), "the room to get %s\n%s" % (expected, run.room.log()[-2000:]))
        run.wait(lambda: run.shows("Carol online") and run.counts() == (1, 0),
                 lambda: "Carol online, counts 1 and 0\n" + run.client.log()[-2000:])
        settled_shot(buddies, WINDOW_TITLE, os.path.join(out, "buddylist-room.png"), check=run.client.check)

        # Bob from his seat's menu: the buddy sub-menu comes second last,
        # its one entry adds him.
        seat_menu(run, table, 2)
        xdotool("key", "Up")
        xdotool("key", "Up")
        before = shown_ids()
        xdotool("key", "Right")
        run.wait(lambda: shown_ids() - before, "the buddy sub-menu")
        xdotool("key", "Return")
        expected = "RBAD Bob (%s): OKAY" % (b"RBAD" + nick_field("Bob")).hex()
        run.wait(lambda: expected in run.room.log(), "the room to get %s\n%s" % (expected, run.room.log()[-2000:]))
        run.wait(lambda: run.shows("Carol online, Bob online") and run.counts() == (2, 0),
                 lambda: "Carol and Bob online\n" + run.client.log()[-2000:])

        # Block Bob's chat: the seat menu's last entry.
        seat_menu(run, table, 2)
        xdotool("key", "Up")
        xdotool("key", "Return")
        blocked_at = len(run.client.log())
        held = 'line from "Bob" held back: the player\'s chat is blocked'
        run.wait(lambda: held in run.client.log()[blocked_at:],
                 lambda: "Bob's next line held back\n" + run.client.log()[-3000:], 240.0)
        shown_others = re.findall(r'line of kind \d+ from "(?:Carol|Rail)"', run.client.log()[blocked_at:])
        run.client.check()
        print("buddy list: Carol added through the dialog (RBAD byte for byte), Bob from his seat's menu, both "
              "online with the counts 2 and 0; Bob's chat held back after the block, %d other lines came"
              % len(shown_others))
    finally:
        run.stop()


def main():
    return check_main(buddy_check, "kvbuddy-", __doc__)


if __name__ == "__main__":
    sys.exit(main())
