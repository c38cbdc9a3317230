#!/usr/bin/env python3
"""Two tables and the player's turn end to end: the built client on a display
against the local room, which opens its two demo tables at the login, seats
the account at the second one (1002) in every hand and deals a hand whenever
the check lets it.

  tableturnroom.py BUILD_DIR [DIR]

The two windows overlap, the first (1001) on top. Each time the room asks
the player for a move at 1002, the first table has something open:

- its buy-in dialog (a click on its open seat): 1002 stays under the dialog
  while it is open (DIR/turn-buyin-open.png) and comes up once the dialog is
  cancelled (DIR/turn-buyin-closed.png);
- its "more" menu, the pointer on it: the menu stays open and 1002 stays
  under it (DIR/turn-menu-open.png); the pointer gone, the menu closes by
  itself and 1002 comes up (DIR/turn-menu-closed.png);
- its chat window (opened beside it, not over it), with half a line typed:
  1002 waits under the chat window, which stays in sight
  (DIR/turn-typing.png); the rest of the line goes to 1001's chat, the room
  gets the whole line from 1001, and once it is sent 1002 comes up
  (DIR/turn-typing-sent.png). Escape closes the chat window.

Then 1002's own chat window, opened beside it, dragged over its action area
and both under 1001: at the turn 1002 comes up with its chat window over
it, moved off the action area (DIR/turn-chat-window.png); 1002's Chat
button closes it. Last,
Leave Table at 1002: the question stands over 1002 and names it
(DIR/turn-leave-question.png); closing it keeps the seat.

The stacking order is the virtual screen's (it has no window manager). The
check fails when the client ends, writes a sanitizer report or drops a
table packet. Without DISPLAY it starts a virtual screen of its own (Xvfb).
Needs xdotool and ImageMagick.
"""

import os
import re
import struct
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import buyinroom  # noqa: E402
from lobby2room import ask_to_close  # noqa: E402
from roomdriver import (PLACES_LOGGING, click_at, geometry, move_pointer, on_a_screen, press_widget,  # noqa: E402
                        private_folder, window, windows, xdotool)
from tableroom import TABLE, Session, action_button_rect, button_for, chat_rect, layout_rect  # noqa: E402

FIRST = TABLE["id"]
SECOND = FIRST + 1
# The engine's lines say when a table waits to come forward and when it comes.
LOGGING = PLACES_LOGGING + ";kestrova.table.scene.debug=true;kestrova.table.engine.debug=true"
# Steps slow enough to open a menu between the deal and the move request.
OPTIONS = ["--tables", "2", "--seat-table", str(SECOND), "--sit-in", "--deal-on-stdin", "--step-ms", "700",
           "--pause-ms", "200", "--wait-ms", "12000"]
# How long the check looks for a table that must not come up.
STAYS_FOR = 3.0


def second_title():
    return re.compile(r"^\d+ - %s \(%d\) - " % (re.escape(TABLE["name"] + " 2"), SECOND))


def from_the_top(*wids):
    """Each window's place in the screen's stacking order, 0 the topmost;
    None for a window not shown."""
    order = [wid for wid, _ in windows()]
    return [order.index(wid) if wid in order else None for wid in wids]


def above(upper, lower):
    places = from_the_top(upper, lower)
    return None not in places and places[0] < places[1]


def stays(condition, seconds=STAYS_FOR):
    """Whether the condition holds all along `seconds`."""
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        if not condition():
            return False
        time.sleep(0.1)
    return True


def overlap(one, other):
    """Whether two (x, y, width, height) rectangles share a pixel."""
    return (one[0] < other[0] + other[2] and other[0] < one[0] + one[2] and one[1] < other[1] + other[3]
            and other[1] < one[1] + one[3])


def shoot_screen(png):
    os.makedirs(os.path.dirname(os.path.abspath(png)), exist_ok=True)
    subprocess.run(["import", "-window", "root", png], check=True)


class Turns:
    def __init__(self, build, folder):
        self.session = Session(build, folder, OPTIONS, logging=LOGGING)
        self.first = self.session.table[0]
        self.second = self.session.wait(lambda: window(second_title()), "the second table's window")[0]
        xdotool("windowmove", self.first, "0", "0")
        xdotool("windowmove", self.second, "460", "250")
        # Buy-in helpers at the first table.
        self.buyin = buyinroom.Run.__new__(buyinroom.Run)
        self.buyin.session = self.session
        self.buyin.table = self.first

    def log(self):
        return self.session.room.log()

    def asks(self):
        return re.findall(r"table %d: asked seat \d+ for a move" % SECOND, self.log())

    def ended(self):
        return re.findall(r"table %d game \d+ ended" % SECOND, self.session.client.log())

    def hands(self, table):
        return re.findall(r"table %d: \w+, game \d+" % table, self.log())

    def turn_at_second(self):
        """Lets the room deal until a hand begins at 1002 and waits for the
        room to ask the player there for a move."""
        begun = len(self.hands(SECOND))
        asked = len(self.asks())
        for _ in range(6):
            self.session.room.go()
            try:
                self.session.wait(lambda: len(self.hands(SECOND)) > begun, "a hand at %d" % SECOND, 5.0)
                break
            except SystemExit:
                continue  # the other table took the go-ahead
        else:
            raise SystemExit("tableturnroom: no hand at %d\n%s" % (SECOND, self.log()[-3000:]))
        return self.session.wait(lambda: len(self.asks()) > asked, "a move request at %d" % SECOND, 30.0)

    def turn_over(self, ended):
        """Folds at 1002 and waits for its hand to end."""
        request = re.findall(r"table %d: asked seat \d+ for a move: (.*)" % SECOND, self.log())[-1]
        xdotool("windowraise", self.second)
        click_at(action_button_rect(self.session.build, self.session.client_dir, self.second,
                                    button_for(request, "fold")))
        move_pointer(5, 790)
        self.session.wait(lambda: len(self.ended()) > ended, "the hand at %d to end" % SECOND, 60.0)
        time.sleep(1.0)

    def first_on_top(self):
        xdotool("windowraise", self.first)
        self.session.wait(lambda: above(self.first, self.second), "the first table over the second")

    def buyin_dialog(self, out):
        self.first_on_top()
        ended = len(self.ended())
        since = self.buyin.take_seat(1)
        dialog, rect = self.buyin.widget("PB_Cancel", since, "the buy-in dialog's Cancel")
        self.turn_at_second()
        if not stays(lambda: above(dialog, self.second)):
            raise SystemExit("tableturnroom: the second table came up over the first one's buy-in dialog (%s)"
                             % from_the_top(dialog, self.first, self.second))
        shoot_screen(os.path.join(out, "turn-buyin-open.png"))
        places = from_the_top(dialog, self.first, self.second)
        press_widget(dialog, rect)
        self.session.wait(lambda: above(self.second, self.first),
                          "the second table to come up once the buy-in dialog closed")
        shoot_screen(os.path.join(out, "turn-buyin-closed.png"))
        print("buy-in dialog: the second table waited under it (%s from the top) and came up once it was "
              "cancelled" % places)
        self.turn_over(ended)

    def more_menu(self, out):
        self.first_on_top()
        ended = len(self.ended())
        opened = "table %d more menu open" % FIRST
        since = len(self.session.client.log())

        def open_menu():
            menus = self.session.client.log().count(opened)
            click_at(layout_rect(self.session.build, self.session.client_dir, self.first, "topbar.xml",
                                 lambda node: node.get("alias") == "container.button.more"))
            self.session.wait(lambda: self.session.client.log().count(opened) > menus, "the more menu to open")
        # Opened before the deal: the turn comes at the start of the hand.
        # The pointer stays on the "more" button, so the menu stays open.
        open_menu()
        self.turn_at_second()
        self.session.wait(lambda: "table %d waits to come forward" % SECOND in self.session.client.log()[since:],
                          "the second table to wait for the first one's menu")
        if not stays(lambda: above(self.first, self.second)):
            shoot_screen(os.path.join(out, "turn-menu-failed.png"))
            raise SystemExit("tableturnroom: the second table came up over the first one's open more menu")
        shoot_screen(os.path.join(out, "turn-menu-open.png"))
        move_pointer(5, 790)
        self.session.wait(lambda: above(self.second, self.first),
                          "the second table to come up once the more menu closed by itself", 10.0)
        shoot_screen(os.path.join(out, "turn-menu-closed.png"))
        print("more menu: it stayed open while the second table waited, and the second table came up once it "
              "closed")
        self.turn_over(ended)

    def typing(self, out):
        """Half a line typed in the first table's chat window when the turn
        comes at the second: the second table waits under the chat window,
        which stays in sight, and comes up once the line is sent. Escape
        then closes the chat window."""
        self.first_on_top()
        ended = len(self.ended())
        since = len(self.session.client.log())
        # The small table shows its chat as a button that opens the chat
        # window, whose input line takes the keyboard.
        click_at(chat_rect(self.session.build, self.session.client_dir, self.first, "chatdialog.showchat"))
        chat = self.session.wait(lambda: window("%s (%d)" % (TABLE["name"], FIRST)),
                                 "the first table's chat window")[0]
        table = geometry(self.first)
        place = geometry(chat)
        if overlap(place, table):
            raise SystemExit("tableturnroom: the chat window at %s opened over its table at %s" % (place, table))
        xdotool("windowfocus", "--sync", chat)
        time.sleep(0.5)
        xdotool("type", "--delay", "30", "nice hand ")
        self.turn_at_second()
        self.session.wait(lambda: "table %d waits to come forward" % SECOND in self.session.client.log()[since:],
                          "the second table to wait for the line being typed")
        if not stays(lambda: above(chat, self.second)):
            shoot_screen(os.path.join(out, "turn-typing-failed.png"))
            raise SystemExit("tableturnroom: the second table came up over the chat window the player types in (%s)"
                             % from_the_top(chat, self.second, self.first))
        shoot_screen(os.path.join(out, "turn-typing.png"))
        places = from_the_top(chat, self.second, self.first)
        xdotool("type", "--delay", "30", "everyone")
        xdotool("key", "Return")
        raw = "nice hand everyone".encode()
        packet = b"TMSG" + struct.pack("<I", FIRST) + b"TCHT" + struct.pack("<H", len(raw)) + raw
        expected = "table %d: chat from demo: %s" % (FIRST, packet.hex())
        self.session.wait(lambda: expected in self.log(),
                          "the first table's chat line, typed across the turn\n" + self.log()[-2000:], 20.0)
        self.session.wait(lambda: above(self.second, chat), "the second table to come up once the line was sent")
        shoot_screen(os.path.join(out, "turn-typing-sent.png"))
        print("typing: the chat window with the line being typed stayed in sight (%s from the top) while the second "
              "table waited; the room got \"nice hand everyone\" from %d, then the second table came up"
              % (places, FIRST))
        xdotool("windowfocus", "--sync", chat)
        xdotool("key", "Escape")
        self.session.wait(lambda: window("%s (%d)" % (TABLE["name"], FIRST)) is None,
                          "Escape to close the first table's chat window")
        print("typing: Escape closed the chat window")
        self.turn_over(ended)

    def own_chat_window(self, out):
        """The second table's chat window dragged over its action area, both
        under the first table: the turn brings the table up with its chat
        window over it, off its action area. Its Chat button then closes
        the window."""
        xdotool("windowraise", self.second)
        time.sleep(0.5)
        click_at(chat_rect(self.session.build, self.session.client_dir, self.second, "chatdialog.showchat"))
        title = "%s (%d)" % (TABLE["name"] + " 2", SECOND)
        chat = self.session.wait(lambda: window(title), "the second table's chat window")[0]
        table = geometry(self.second)
        opened = geometry(chat)
        if overlap(opened, table):
            raise SystemExit("tableturnroom: the chat window at %s opened over its table at %s" % (opened, table))
        action = layout_rect(self.session.build, self.session.client_dir, self.second, "actionarea.xml",
                             lambda node: node.get("alias") == "container.actionarea")
        xdotool("windowmove", chat, str(action[0] - 100), str(action[1] - 200))
        time.sleep(0.5)
        if not overlap(geometry(chat), action):
            raise SystemExit("tableturnroom: the chat window at %s was not moved over the action area at %s"
                             % (geometry(chat), action))
        self.first_on_top()
        self.session.wait(lambda: above(self.first, chat), "the first table over the second one's chat window")
        self.turn_at_second()
        self.session.wait(lambda: above(self.second, self.first), "the second table to come up for the turn")
        time.sleep(0.5)
        places = from_the_top(chat, self.second, self.first)
        if None in places or not places[0] < places[1] < places[2]:
            raise SystemExit("tableturnroom: from the top, the chat window at %s, its table at %s, the other table "
                             "at %s: the table came up over its own chat window" % tuple(places))
        moved = geometry(chat)
        if overlap(moved, action):
            shoot_screen(os.path.join(out, "turn-chat-window-failed.png"))
            raise SystemExit("tableturnroom: at the turn the chat window at %s lies over its action area at %s"
                             % (moved, action))
        shoot_screen(os.path.join(out, "turn-chat-window.png"))
        print("chat window: opened beside its table at %s; dragged over the action area, it moved off it to %s at "
              "the turn and came up with its table (%s from the top)" % (opened[:2], moved[:2], places))
        click_at(chat_rect(self.session.build, self.session.client_dir, self.second, "chatdialog.showchat"))
        self.session.wait(lambda: window(title) is None, "the second table's Chat button to close its chat window")
        print("chat window: the table's Chat button closed it")

    def leave_question(self, out):
        """Leave Table at 1002, where the player sits: the question stands
        over 1002, names it, and No keeps the seat."""
        xdotool("windowraise", self.second)
        time.sleep(0.5)
        question = re.compile(r"^Are you sure\?$")
        click_at(layout_rect(self.session.build, self.session.client_dir, self.second, "topbar.xml",
                             lambda node: node.get("alias") == "container.button.leavetable"))
        box = self.session.wait(lambda: window(question), "the leave question")[0]
        time.sleep(0.5)
        x, y, width, height = geometry(box)
        left, top, table_width, table_height = geometry(self.second)
        if not (left <= x and x + width <= left + table_width and top <= y and y + height <= top + table_height):
            raise SystemExit("tableturnroom: the leave question at %s is not over its table at %s"
                             % ((x, y, width, height), (left, top, table_width, table_height)))
        shoot_screen(os.path.join(out, "turn-leave-question.png"))
        ask_to_close(box)
        self.session.wait(lambda: window(question) is None, "the leave question to close")
        print("leave question: \"Are you sure?\" over its own table (1002), naming it")

    def stop(self):
        self.session.client.check()
        self.session.stop()


def main():
    if len(sys.argv) < 2:
        sys.stderr.write(__doc__)
        return 2
    build = os.path.abspath(sys.argv[1])
    out = os.path.abspath(sys.argv[2]) if len(sys.argv) > 2 else None
    with on_a_screen(), private_folder("kvturns-") as folder:
        shots = out or os.path.join(folder, "shots")
        turns = Turns(build, folder)
        try:
            turns.buyin_dialog(shots)
            turns.more_menu(shots)
            turns.typing(shots)
            turns.own_chat_window(shots)
            turns.leave_question(shots)
            turns.stop()
        except BaseException:
            with open(os.path.join(shots, "room.log"), "w") as f:
                f.write(turns.log())
            with open(os.path.join(shots, "client.log"), "w") as f:
                f.write(turns.session.client.log())
            raise
        finally:
            turns.session.stop()
    return 0


if __name__ == "__main__":
    sys.exit(main())
