#!/usr/bin/env python3
"""The second-generation lobby's tournament panel end to end: the built
client with lobby type "qml2" against the local room, on a display, used as
a new player would.

  trnpanelroom.py BUILD_DIR check          the player logs in from the top
                                           bar and opens the tournaments; a
                                           click on a registering
                                           tournament's row fills the panel
                                           from the room's details ("RTDI",
                                           its name and registered players);
                                           Register asks for the offer
                                           ("IRFT"), the dialog's payment
                                           completes it ("CRFT"), the count
                                           grows by one and the panel offers
                                           Unregister, which ("URFT") takes
                                           the count back and offers Register
                                           again; the prizes tab makes its
                                           web view on the room's prizes
                                           link (web session 14), which
                                           fetches the room's prizes page;
                                           the running tournament the
                                           account plays fills the panel
                                           with its stacks, and its go-to-seat
                                           ("RTST", answered "TTST" "OKAY")
                                           opens its table's window
  trnpanelroom.py BUILD_DIR screenshot DIR DIR/qml2-tournament-registering.png
                                           and qml2-tournament-running.png

The room lists a few made-up tournaments besides its own (--lobby-tournaments):
the first of them that registers for money is the one registered for; the
account plays the room's own running tournament at the room's tournament
table (--tournament --seated-in). What the page shows is read from its debug
lines ("lobby2 item ..."), which give the places and texts of the panel's
parts; the registration dialog's buttons are clicked where the client says
they are ("kestrova.places"). A step that gives up is reported and the
next one runs; the check fails when a step did, the client ended or wrote a
sanitizer report. Without DISPLAY it starts a virtual screen of its own
(Xvfb). Needs xdotool and ImageMagick.
"""

import os
import re
import sys
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(ROOT, "scripts"))
sys.path.insert(0, os.path.join(ROOT, "localroom"))
import lobby2room  # noqa: E402
import lobbylists  # noqa: E402
import tournament  # noqa: E402
from lobby2room import MENU_TRNS, click_placed, find_lobby, log_in_from_top_bar  # noqa: E402
import lobbyroom  # noqa: E402
from lobbyroom import press, table_title  # noqa: E402
from roomdriver import (START_TIMEOUT, Client, Room, click_point, client_env, close_box, geometry,  # noqa: E402
                        make_installation, private_folder, run_step, settled_shot, steps_main, window, xdotool)

LOGGING = "kestrova.lobby2.debug=true;kestrova.places.debug=true"
MADE_UP = 5
# The room's own running tournament (lobby_tournaments.txt).
RUNNING = 5003


class Session(lobby2room.Session):
    """One client with the second-generation lobby against a room that lists
    made-up tournaments too."""

    def __init__(self, build, folder, seated=False):
        self.env = client_env(folder, LOGGING)
        # An installation of real money, as the room plays for the money
        # of its rows: its lists open on the tournaments for money.
        self.client_dir = make_installation(build, folder, settings={"pokerlobbytype": "qml2", "link_login": "",
                                                                     "moneytype": "0"})
        # The room's lists stand still: a change may start a registering
        # tournament's late registration, and its lobby would follow.
        options = ["--lobby-tournaments", str(MADE_UP), "--list-change-ms", "3600000"]
        if seated:
            options += ["--tournament", "--seated-in", str(RUNNING)]
        self.room = Room(self.client_dir, options)
        self.client = Client(self.client_dir, self.env, quiet_pages=True)

    def button_rect(self, name):
        return lobbyroom.button_rect(self.client.log(), name)


def tournaments():
    """The room's tournaments by id, its own and the made-up ones."""
    return {t["id"]: t for t in lobbylists.all_tournaments(MADE_UP)}


def registering_for_money():
    """The first made-up tournament that registers and takes money, no
    voucher and no points."""
    for t in lobbylists.made_up_tournaments(MADE_UP):
        if t["status"] == 2 and t["money"] in "RE" and t["buy_in"] > 0 and not t["bits"] & 0x3000:
            return t
    raise SystemExit("trnpanelroom: no made-up tournament registers for money")


def choose(session, wid, trn):
    """Clicks the tournament's row and waits for the panel to show it: the
    room answered its details and the panel left its loading view."""
    def placed():
        rows = session.rows(MENU_TRNS) or []
        ids = [r[0] for r in rows]
        first = session.items().get("firstRow")
        table = session.items().get("listTableView")
        if trn["id"] not in ids or not first or not first[0] or not table:
            return None
        index = ids.index(trn["id"])
        x, y, width, height = first[1]
        if y + (index + 1) * height > table[1][1] + table[1][3]:
            raise SystemExit("trnpanelroom: %s is row %d, below the list's end" % (trn["name"], index))
        return x, y + index * height, width, height
    x, y, width, height = session.wait(placed, lambda: "the row of %s in %s" % (trn["name"], session.rows(MENU_TRNS)))
    asked = session.room.log().count("answered RTDI for %d" % trn["id"])
    left, top, _, _ = geometry(wid)
    xdotool("windowraise", wid)
    click_point(left + x + width // 3, top + y + height // 2)
    session.wait(lambda: session.room.log().count("answered RTDI for %d" % trn["id"]) > asked,
                 lambda: "the details of %d (RTDI)\n%s" % (trn["id"], session.room.log()[-2000:]))
    session.item("trnMain")
    print("chose %s (%d): the room's details, the panel shows it" % (trn["name"], trn["id"]))


def count(session):
    """The registered players the panel's cell shows."""
    text = session.item("trnCount_playersRegistered")[2]
    return int(text) if text.isdigit() else None


def register_round_trip(session, wid, trn):
    trn_id = trn["id"]
    before = session.wait(lambda: count(session), "the registered players' count")
    if before != trn["players"]:
        raise SystemExit("trnpanelroom: the panel counts %d players, the room %d" % (before, trn["players"]))
    print("the panel counts the room's %d players" % before)
    register = session.item("trnRegister", text=lambda t: t.startswith("Register"))[2]
    irft = "[IRFT %s]" % (b"IRFT" + trn_id.to_bytes(4, "little")).hex()
    # The panel may still lay its boxes out for the chosen tournament.
    click_placed(session, wid, "trnRegister", lambda: irft in session.room.log(),
                 lambda: "%s\n%s" % (irft, session.room.log()[-3000:]))
    button = session.wait(lambda: session.button_rect("PB_Cash"), lambda: "the registration dialog's PB_Cash\n%s" % (
        session.client.log()[-3000:]))
    press(button)
    crft = "[CRFT %s, a password of 0 bytes, zero-padded]" % (b"CRFT" + trn_id.to_bytes(4, "little") + b"\0").hex()
    session.wait(lambda: crft in session.room.log(), lambda: "%s\n%s" % (crft, session.room.log()[-3000:]))
    box = close_box(session, re.compile(re.escape("You are registered for the tournament.") + "$"))
    session.item("trnUnRegister")
    session.item("trnRegister", shown=False)
    session.wait(lambda: count(session) == before + 1, lambda: "the count %d, not %s" % (before + 1, count(session)))
    print("register: %r; %s, %s; the box %r; %d players, Unregister offered" % (register, irft, crft, box, before + 1))

    urft = "[URFT %s]" % (b"URFT" + trn_id.to_bytes(4, "little")).hex()
    click_placed(session, wid, "trnUnRegister", lambda: urft in session.room.log(),
                 lambda: "%s\n%s" % (urft, session.room.log()[-3000:]))
    close_box(session, re.compile("Unregistered$"))
    session.item("trnRegister", text=lambda t: t.startswith("Register"))
    session.item("trnUnRegister", shown=False)
    session.wait(lambda: count(session) == before, lambda: "the count %d, not %s" % (before, count(session)))
    print("unregister: %s; %d players, Register offered again" % (urft, before))


PRIZES_PAGE = "lobby page /tournament/prizes"


def prizes_page(session, wid, trn_id):
    """The prizes tab asks for its link's web session (link 14), makes its
    web view on the room's prizes link, and the view fetches the room's
    prizes page; the information tab brings the table back. The web engine
    starts its first page slowly on a busy machine: as long as a first
    window."""
    asked = session.room.log().count("for requester 14")
    fetched = session.room.log().count(PRIZES_PAGE)
    # The tab row may still be laid out anew for the chosen tournament; the
    # tab's web session request goes out once.
    click_placed(session, wid, "trnTabPrizes", lambda: session.room.log().count("for requester 14") > asked,
                 lambda: "the prizes link's web session (RWI2)\n" + session.room.log()[-2000:])
    link = session.item("trnWebPrizes", text=lambda t: "/tournament/prizes?id=%d" % trn_id in t)[2]
    session.wait(lambda: session.room.log().count(PRIZES_PAGE) > fetched,
                 lambda: "the room's prizes page to be fetched\n%s\n%s" % (
                     session.room.log()[-2000:], session.client.log()[-2000:]), START_TIMEOUT)
    click_placed(session, wid, "trnTabInfo", lambda: not (session.items().get("trnWebPrizes") or [True])[0],
                 "the information tab to hide the prizes' web view")
    session.item("trnWebPrizes", shown=False)
    print("prizes: the web view fetched the room's %s" % link.split("?")[0])


def open_tournaments(session):
    wid, _ = session.wait(find_lobby, lambda: "the lobby window\n" + session.client.log()[-3000:])
    session.item("menu_trns")
    log_in_from_top_bar(session, wid)
    session.item("nickname", text=lambda t: t == "demo")
    # The top bar is laid out anew for the logged-in account.
    click_placed(session, wid, "menu_trns", lambda: (session.items().get("trnRightDlg") or [False])[0],
                 "the tournaments page")
    session.item("trnRightDlg")
    session.item("listTableView")
    return wid


def go_to_seat(session, wid, trn):
    """The running tournament the account plays offers its seat; the click
    asks the room for it ("RTST") and the room's table opens."""
    session.item("trnGoToSeat")
    asked = session.room.log().count("answered RTST for %d: OKAY" % trn["id"])
    # The panel may lay its boxes out anew after the button first shows; a
    # click that landed is not repeated, however slow the answer.
    click_placed(session, wid, "trnGoToSeat",
                lambda: session.room.log().count("answered RTST for %d: OKAY" % trn["id"]) > asked,
                lambda: "the room's seat in %d (RTST)\n%s" % (trn["id"], session.room.log()[-2000:]))
    title = table_title(tournament.TOURNAMENT_TABLE)
    shown = session.wait(lambda: window(title), lambda: "the window of table %d\n%s" % (
        tournament.TOURNAMENT_TABLE["id"], session.client.log()[-3000:]))
    print("go to seat: RTST answered OKAY, the window %r" % shown[1])


def run(build):
    started = time.monotonic()
    failures = []
    with private_folder("kvtrnpanel-") as folder:
        session = Session(build, folder, seated=True)
        try:
            wid = open_tournaments(session)
            listed = tournaments()
            trn = registering_for_money()

            def shows_the_details():
                choose(session, wid, trn)
                print("panel: %r" % session.item("trnInfoName", text=lambda t: t == trn["name"])[2])
            if run_step(failures, "a registering tournament's row fills the panel from the room's details",
                        shows_the_details):
                run_step(failures, "Register, the payment and Unregister move the room's count and the buttons",
                         lambda: register_round_trip(session, wid, trn))
                run_step(failures, "the prizes tab's web view fetches the room's prizes page",
                         lambda: prizes_page(session, wid, trn["id"]))
            running = listed[RUNNING]

            def shows_the_stacks():
                choose(session, wid, running)
                session.item("trnStacksBox")
                session.item("trnRegister", shown=False)
                session.item("trnStartsValue", text=lambda t: t not in ("", "-"))
                print("running: %s shows its stacks and blinds" % running["name"])
            if run_step(failures, "a running tournament shows its stacks", shows_the_stacks):
                run_step(failures, "go to seat opens the tournament's table",
                         lambda: go_to_seat(session, wid, running))
            session.client.check()
        finally:
            session.stop()
    print("trnpanel check: %.1f s" % (time.monotonic() - started))
    return failures


def screenshots(build, out="docs/screenshots"):
    with private_folder("kvtrnpanel-") as folder:
        session = Session(build, folder)
        try:
            wid = open_tournaments(session)
            title = find_lobby()[1]
            listed = tournaments()
            # The countdowns tick: after a while the last picture counts.
            still = dict(check=session.client.check, timeout=20, accept_last=True)
            choose(session, wid, registering_for_money())
            session.item("trnRegister")
            settled_shot(wid, title, os.path.join(os.path.abspath(out), "qml2-tournament-registering.png"), **still)
            choose(session, wid, listed[RUNNING])
            session.item("trnStacksBox")
            settled_shot(wid, title, os.path.join(os.path.abspath(out), "qml2-tournament-running.png"), **still)
            session.client.check()
        finally:
            session.stop()
    return []


def main():
    return steps_main(None, "trnpanelroom", __doc__, modes={"check": run, "screenshot": screenshots})


if __name__ == "__main__":
    sys.exit(main())
