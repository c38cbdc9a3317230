#!/usr/bin/env python3
"""Buying in, a rebuy and more play chips end to end: the built client on a
display against the local room, which opens its demo table at the login and
deals its scripted hands there.

  buyinroom.py BUILD_DIR

Tried as a new player would, at the real-money table: a click on the open
seat 1 brings the room's offer ("TSOK") and the buy-in dialog; Cancel sends
"BYNC". A second click, 35 typed into the amount and Buy-in: the room finds
"BYNR" byte for byte (seat 1, 35.00, no password, the top-up values 0 of
the rules a new player has),
seats the account there, and from the next hand the player's box shows the
chips. The table's "more" menu, its rebuy entry: the room's rebuy offer
("RBAV") opens the dialog in rebuy mode; 20 typed and Rebuy: the room finds
"MKR2" byte for byte, and the box shows 55 from the next hand. Then at the
play-money table (--play-money), where the account has fewer chips than the
table's minimum: the offer shows why instead of the amount; the dialog's
more-play-chips button brings "MPMG" and a fresh offer, and the refilled
dialog shows the amount again.

The dialogs' widgets are clicked where the client says they are (its
"kestrova.places" lines), the seat's box where the table document places
it. The check fails when the client ends, writes a sanitizer report or drops
a packet. Without DISPLAY it starts a virtual screen of its own (Xvfb).
Needs xdotool.
"""

import os
import re
import struct
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from buddyroom import seat_rect  # noqa: E402
from roomdriver import (PLACES_LOGGING, click_at, placed, press_widget, run_checks, stop,  # noqa: E402
                        widget_on_screen, xdotool)
from tableroom import TABLE, Session, layout_rect  # noqa: E402

LOGGING = PLACES_LOGGING + ";kestrova.table.scene.debug=true;kestrova.table.engine.debug=true"
SEAT = 1
TABLE_ID = TABLE["id"]
# What the player types, and what it is in cents.
BUY_IN, BUY_IN_CENTS = "35", 3500
REBUY, REBUY_CENTS = "20", 2000
ROOM_OPTIONS = ["--step-ms", "200", "--pause-ms", "1500"]


class Run:
    """One client and one room, and what the check does there."""

    def __init__(self, build, folder, options):
        self.session = Session(build, folder, ROOM_OPTIONS + options, logging=LOGGING)
        self.table = self.session.table[0]
        xdotool("windowmove", self.table, "20", "20")

    def wait(self, condition, what, timeout=120.0):
        return self.session.wait(condition, what, timeout)

    def room_log(self):
        return self.session.room.log()

    def client_log(self):
        return self.session.client.log()

    def room_says(self, pattern, count=1):
        """The room's log lines for the table that match (a pattern without
        groups), without their head, once there are `count` of them."""
        found = re.findall(r"local room: table %d: (%s)" % (TABLE_ID, pattern), self.room_log())
        return found if len(found) >= count else None

    def take_seat(self, offers):
        """Clicks the open seat until the room offers it for the
        `offers`-th time: a click while the table's scene is laid out anew
        may go nowhere."""
        since = len(self.client_log())
        # The seat's picture sits on the upper part of the box and takes no
        # left click: the box's lower part, under the picture.
        for right in (0.5, 0.9, 0.5, 0.9, 0.5):
            xdotool("windowraise", self.table)
            x, y, width, height = seat_rect(self.session, self.table, SEAT, TABLE["seats"])
            click_at((x + int(width * right), y + int(height * 0.93), 1, 1))
            try:
                self.wait(lambda: self.room_says(r"offered seat %d: .*" % SEAT, offers), "the room's seat offer", 20.0)
                return since
            except SystemExit:
                continue
        raise SystemExit("buyinroom: no offer of seat %d after five clicks\n%s" % (SEAT, self.room_log()[-3000:]))

    def widget(self, name, since, what):
        """The screen place of a dialog's widget shown after offset `since`
        of the client's log, once its window shows."""
        def shown():
            found = placed(self.client_log(), name, since)
            return widget_on_screen(*found) if found else None
        return self.wait(shown, lambda: "%s (%s)\n%s" % (what, name, self.client_log()[-2000:]))

    def press(self, name, since, what):
        """Clicks the widget where its window is now, once that window is the
        one under the pointer. On a busy machine a dialog was placed anew
        on the screen after its first look: a click at the old place landed
        on the table beside it, and the step's answer never came."""
        self.wait(lambda: press_widget(*self.widget(name, since, what), covered_click=False),
                  lambda: "%s uncovered under the pointer" % what)

    def enter_amount(self, since, text):
        """Clicks into the dialog's amount, replaces it with `text`."""
        wid, _ = self.widget("LE_BuyInAmount", since, "the amount field")
        xdotool("windowraise", wid)
        xdotool("windowfocus", "--sync", wid)
        # The keys queue behind the click at the screen, so they reach the
        # field the click gave the keyboard.
        self.press("LE_BuyInAmount", since, "the amount field")
        xdotool("key", "ctrl+a")
        xdotool("type", "--delay", "40", text)

    def box_shows(self, digits, since):
        """The seat's box shows an amount whose digits are `digits`."""
        for shown in re.findall(r"table %d seat %d box shows (.*)" % (TABLE_ID, SEAT), self.client_log()[since:]):
            if re.sub(r"[^\d]", "", shown).rstrip("0") == digits.rstrip("0"):
                return shown
        return None

    def more_menu(self, entry):
        """Opens the table's "more" menu and clicks one of its entries."""
        opened = "table %d more menu open" % TABLE_ID
        menus = self.client_log().count(opened)
        xdotool("windowraise", self.table)
        click_at(layout_rect(self.session.build, self.session.client_dir, self.table, "topbar.xml",
                             lambda node: node.get("alias") == "container.button.more"))
        # The entries are shown in the turn that writes the line; the click
        # comes after it.
        self.wait(lambda: self.client_log().count(opened) > menus, "the table's more menu to open")
        click_at(layout_rect(self.session.build, self.session.client_dir, self.table, "topbar.xml",
                             lambda node: node.get("alias") == "container.button.moremenu." + entry))

    def stop(self):
        self.session.client.check()
        self.session.stop()


def real_money_check(build, folder):
    run = Run(build, folder, [])
    try:
        # An offer cancelled.
        since = run.take_seat(1)
        run.press("PB_Cancel", since, "the buy-in dialog's Cancel")
        run.wait(lambda: run.room_says(r"BYNC for seat %d \(offered %d\)" % (SEAT, SEAT)), "the room to get BYNC\n" +
                 run.room_log()[-2000:])

        # Bought in with a typed amount.
        since = run.take_seat(2)
        run.enter_amount(since, BUY_IN)
        run.press("PB_BuyIn", since, "the Buy-in button")
        bought = run.wait(lambda: run.room_says(r"BYNR (?:as expected|refused).*"),
                          lambda: "the room to get BYNR\n" + run.room_log()[-2000:])
        # A new player's top-up rules are off: both values 0.
        expected = "BYNR as expected: seat %d, %d, top-up 0 to 0;" % (SEAT, BUY_IN_CENTS)
        if not bought[0].startswith(expected):
            raise SystemExit("buyinroom: the room got another buy-in: %s\n%s" % (bought[0], run.room_log()[-2000:]))
        shown = run.wait(lambda: run.box_shows(BUY_IN, since),
                         lambda: "the box of seat %d to show %s\n%s" % (SEAT, BUY_IN, run.client_log()[-3000:]))

        # A rebuy from the table's menu.
        since = len(run.client_log())
        run.more_menu("rebuy")
        run.wait(lambda: run.room_says(r"offered a rebuy: %d chips.*" % BUY_IN_CENTS),
                 lambda: "the room's rebuy offer\n" + run.room_log()[-2000:])
        run.enter_amount(since, REBUY)
        run.press("PB_BuyIn", since, "the Rebuy button")
        added = run.wait(lambda: run.room_says(r"MKR2 .*"), lambda: "the room to get MKR2\n" + run.room_log()[-2000:])
        packet = b"TMSG" + struct.pack("<I", TABLE_ID) + b"MKR2" + struct.pack("<I", REBUY_CENTS)
        if added[0] != "MKR2 as expected: %d, chips %d (%s)" % (REBUY_CENTS, BUY_IN_CENTS + REBUY_CENTS, packet.hex()):
            raise SystemExit("buyinroom: the room got another rebuy: %s, expected %s" % (added[0], packet.hex()))
        total = str((BUY_IN_CENTS + REBUY_CENTS) // 100)
        topped = run.wait(lambda: run.box_shows(total, since),
                          lambda: "the box of seat %d to show %s\n%s" % (SEAT, total, run.client_log()[-3000:]))
        run.stop()
        print("buy-in: cancelled (BYNC), bought in for %s (%s; the box showed %s), rebuy of %s (MKR2 byte for "
              "byte; the box showed %s)" % (BUY_IN, bought[0], shown, REBUY, topped))
    finally:
        run.session.stop()


def play_money_check(build, folder):
    run = Run(build, folder, ["--play-money"])
    try:
        since = run.take_seat(1)
        offer = run.room_says(r"offered seat %d: .*" % SEAT)[0]
        # What the dialog showed of the first offer is in the log before the
        # press: read after the grant, the log may already hold the refill.
        run.widget("PB_CashierMorePlaymoney", since, "the more-play-chips button")
        pressed = len(run.client_log())
        run.press("PB_CashierMorePlaymoney", since, "the more-play-chips button")
        run.wait(lambda: run.room_says(r"granted \d+ play chips.*"),
                 lambda: "the room to grant play chips\n" + run.room_log()[-2000:])
        # The dialog asks for the seat again, and the fresh offer refills it.
        fresh = run.wait(lambda: run.room_says(r"offered seat %d: .*" % SEAT, 2),
                         lambda: "the fresh offer\n" + run.room_log()[-2000:])[1]
        if placed(run.client_log()[:pressed], "LE_BuyInAmount", since):
            raise SystemExit("buyinroom: the amount showed while the minimum was out of reach (%s)" % offer)
        run.widget("LE_BuyInAmount", pressed, "the amount in the refilled dialog")
        run.stop()
        print("play money: %s; more play chips granted (MPMG), then %s, and the dialog shows the amount" %
              (offer, fresh))
    finally:
        run.session.stop()


def main():
    return run_checks(__doc__, "kvbuyin-", (("real", real_money_check), ("play", play_money_check)))


if __name__ == "__main__":
    sys.exit(main())
