#!/usr/bin/env python3
"""The tournament lobby's dialogs stay with their tournament, end to end: the
built client on a display against the local room.

  trnlobbyroom.py BUILD_DIR check

In a room with real money the lobby lists the room's tournaments. A double
click opens the voucher race's tournament lobby, whose Register and the
dialog's voucher register the account ("IRFT", "CRFT" with payment kind 2)
and whose Unregister takes it out again ("URFT"): the room's answer leaves
the registration dialog hidden. Prize info shows the voucher race's prizes
in a window of its own ("RTPS"). Then the club's cup, chosen in the lobby's
list, opens in the same window: the voucher race's prize window goes, and
the cup's Register, its password typed into the dialog and the dialog's
money button pay for the cup: the room gets "CRFT" with the cup's id, byte
for byte, and registers the account there, never for the voucher race.

The rows and buttons are clicked with xdotool where the client's debug lines
say they are. The check fails when the client ends, writes a sanitizer
report or drops a packet. Without DISPLAY it starts a virtual screen of its
own (Xvfb). Needs xdotool.
"""

import os
import re
import shutil
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(ROOT, "scripts"))
sys.path.insert(0, os.path.join(ROOT, "localroom"))
import lobbyroom  # noqa: E402
from lobbyroom import LIST_VIEW, REAL_MONEY, STILL_MS, Session, press, trn_title  # noqa: E402
import trnlobby  # noqa: E402
from roomdriver import close_box, on_a_screen, window, xdotool  # noqa: E402

# The room's voucher race and club's cup (localroom/lobby_tournaments.txt):
# both registering and listed for real money; the cup asks for a password.
VOUCHER_RACE = 5007
CLUB_CUP = 5006
# Payment kinds: money, a voucher.
MONEY, VOUCHER = 0, 2
BOX_REGISTERED = re.compile(re.escape("You are registered for the tournament.") + "$")


def prize_title(trn_id):
    return "Prizes of tournament %d" % trn_id


def crft_line(trn_id, kind, password=""):
    return "[CRFT %s, a password of %d bytes, zero-padded]" % (
        (b"CRFT" + trn_id.to_bytes(4, "little") + bytes([kind])).hex(), len(password))


def request_line(tag, trn_id):
    return "[%s %s]" % (tag, (tag.encode() + trn_id.to_bytes(4, "little")).hex())


def room_after(session, mark):
    return session.room.log()[mark:]


def row_of(session, trn_id):
    rows = session.view_rows()
    if trn_id not in rows:
        raise SystemExit("trnlobbyroom: tournament %d is not in the lobby's list %s" % (trn_id, rows))
    return session.wait(lambda: session.row_rect(LIST_VIEW, rows.index(trn_id)),
                        "the row of tournament %d" % trn_id)


def open_prizes(session, tournaments, trn_id):
    """Prize info in the tournament lobby shows the prizes in a window of
    their own."""
    title = trn_title(tournaments[trn_id])
    press(session.wait(lambda: session.button_rect("PB_PrizeInfo", title), "the prize info button"))
    asked = "answered RTPS for %d" % trn_id
    session.wait(lambda: asked in session.room.log(), lambda: "%s\n%s" % (asked, session.room.log()[-3000:]))
    found = session.wait(lambda: window(prize_title(trn_id)), "the window %r" % prize_title(trn_id))
    print("prizes: %r shown" % found[1])


def pay(session, mark, button, trn_id, kind, password=""):
    """The dialog's button, clicked until the room has a "CRFT"; that it
    names trn_id byte for byte."""
    place = session.wait(lambda: session.button_rect(button), lambda: "the dialog's %s\n%s" % (
        button, session.client.log()[-3000:]))
    lobbyroom.press_until(session, lambda: session.button_rect(button) or place,
                          lambda: re.findall(r"\[CRFT [0-9a-f]+", room_after(session, mark)),
                          lambda: "a CRFT\n" + session.room.log()[-3000:])
    expected = crft_line(trn_id, kind, password)
    if expected not in room_after(session, mark):
        raise SystemExit("trnlobbyroom: the payment went out as %s, not %s" % (
            re.findall(r"\[CRFT [^]]+\]", room_after(session, mark)), expected))
    return expected


def register(session, tournaments, trn_id, button, kind, password=""):
    """Register in the tournament lobby showing trn_id and pay: "IRFT" and
    "CRFT" name it, the room registers the account there, the success box
    shows. Returns the room log's length before the request."""
    title = trn_title(tournaments[trn_id])
    mark = len(session.room.log())
    press(session.wait(lambda: session.button_rect("PB_Register", title), "the register button"))
    irft = request_line("IRFT", trn_id)
    session.wait(lambda: irft in room_after(session, mark), lambda: "%s\n%s" % (irft, session.room.log()[-3000:]))
    if password:
        field = session.wait(lambda: session.button_rect("LE_Password"), "the dialog's password field")
        press(field)
        xdotool("type", "--delay", "20", password)
    crft = pay(session, mark, button, trn_id, kind, password)
    registered = "registered demo for %d" % trn_id
    session.wait(lambda: registered in room_after(session, mark),
                 lambda: "%s\n%s" % (registered, session.room.log()[-3000:]))
    close_box(session, BOX_REGISTERED)
    print("register %d: %s, %s" % (trn_id, irft, crft))
    return mark


def unregister(session, tournaments, trn_id):
    """Unregister: "URFT" names trn_id; the room's "URTO" answers it."""
    title = trn_title(tournaments[trn_id])
    session.wait(lambda: lobbyroom.says(session, "PB_Register", title) == "Unregister",
                 lambda: "the button to say Unregister, not %r" % lobbyroom.says(session, "PB_Register", title))
    mark = len(session.room.log())
    press(session.wait(lambda: session.button_rect("PB_Register", title), "the unregister button"))
    urft = request_line("URFT", trn_id)
    session.wait(lambda: urft in room_after(session, mark), lambda: "%s\n%s" % (urft, session.room.log()[-3000:]))
    session.wait(lambda: "unregistered demo from %d" % trn_id in room_after(session, mark), "the unregistration")
    close_box(session, re.compile("Unregistered$"))
    print("unregister %d: %s" % (trn_id, urft))


def check(build, folder):
    started = time.monotonic()
    session = Session(build, folder, ["--list-change-ms", str(STILL_MS)], settings=REAL_MONEY)
    try:
        tournaments = lobbyroom.show_tournaments(session)
        lobbyroom.open_tournament(session, tournaments, VOUCHER_RACE, row_of(session, VOUCHER_RACE))
        register(session, tournaments, VOUCHER_RACE, "PB_Voucher", VOUCHER)
        unregister(session, tournaments, VOUCHER_RACE)
        open_prizes(session, tournaments, VOUCHER_RACE)
        # The cup chosen in the lobby's list: the same window shows it.
        lobbyroom.open_tournament(session, tournaments, CLUB_CUP, row_of(session, CLUB_CUP))
        session.wait(lambda: window(prize_title(VOUCHER_RACE)) is None,
                     "the voucher race's prize window to go with the voucher race")
        print("choose: tournament %d shown, the prizes of %d gone" % (CLUB_CUP, VOUCHER_RACE))
        mark = register(session, tournaments, CLUB_CUP, "PB_Cash", MONEY, trnlobby.CLUB_PASSWORD)
        again = "registered demo for %d" % VOUCHER_RACE
        if again in room_after(session, mark):
            raise SystemExit("trnlobbyroom: the room registered the account for %d again" % VOUCHER_RACE)
        session.client.check()
    finally:
        session.stop()
    print("tournament lobby check: %.1f s" % (time.monotonic() - started))


def main():
    if len(sys.argv) < 3 or sys.argv[2] != "check":
        sys.stderr.write(__doc__)
        return 2
    keep = os.environ.get("KV_KEEP_RUN")
    with on_a_screen():
        with tempfile.TemporaryDirectory(prefix="kvtrnlobby-") as folder:
            if keep:
                folder = os.path.abspath(keep)
                os.makedirs(folder)
            os.chmod(folder, 0o700)
            own = os.path.join(folder, "check")
            os.makedirs(own, mode=0o700)
            try:
                check(os.path.abspath(sys.argv[1]), own)
            finally:
                if not keep:
                    shutil.rmtree(own, ignore_errors=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
