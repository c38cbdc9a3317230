#!/usr/bin/env python3
"""A sit-and-go as a player plays it in the classic lobby, end to end: the
built client on a display against the local room.

  sngroom.py BUILD_DIR play [PNG]
  sngroom.py BUILD_DIR play-qml2 [PNG]     the same in the second-generation
                                           lobby: its sit-and-go menu, the
                                           panel's Register and "Go to my
                                           seat"
  sngroom.py BUILD_DIR late-qml2 [PNG]     a late registration for the
                                           scheduled "Sunday Major" (the room
                                           never starts it): "Go to my seat"
                                           says why in a box and goes

In a play-money room the Sit & Go button lists the room's sit-and-gos; a
double click on the waiting "Omaha Nine" opens its tournament lobby, whose
Register and the dialog's money button register the account (the lobby's
balance drops by the buy-in). The room fills it with made-up players and
starts it; "Go to my seat" opens its table, where the room deals its hands
until it ends, and the prize of the account's place goes to the balance.
It prints the balance before, after the registration and at the end, and
with PNG takes a picture of the sit-and-go's table while it deals.

The rows and buttons are clicked with xdotool where the client's debug lines
say they are. Without DISPLAY it starts a virtual screen of its own (Xvfb).
Needs xdotool and ImageMagick.
"""

import os
import re
import sys
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(ROOT, "scripts"))
sys.path.insert(0, os.path.join(ROOT, "localroom"))
import lobby2room  # noqa: E402
import lobbyroom  # noqa: E402
from lobbyroom import BALANCE, LIST_VIEW, LOGGING, Session, press, trn_title  # noqa: E402
import lobbylists  # noqa: E402
import sitandgo  # noqa: E402
from roomdriver import (RoomSession, click_point, close_box, geometry, on_a_screen, private_folder,  # noqa: E402
                        settled_shot, window, windows, xdotool)

SNG_BUTTON = "PB_GameType6"
KIND = "Omaha Nine"
WAITS = re.compile(r"sit-and-go (\d+) \(%s\) waits with (\d+) of (\d+)" % re.escape(KIND))
BOX_REGISTERED = re.compile(re.escape("You are registered for the tournament.") + "$")
ENDED = re.compile(r"sit-and-go (\d+): (.* has ended: .*\.) balance (\d+)")
# A hand a step every 300 ms; the room plays a move the player leaves after
# 1.5 s; a made-up player out after each hand.
PACE = ["--play-money", "--step-ms", "300", "--pause-ms", "1500", "--wait-ms", "1500", "--list-change-ms", "4000",
        "--sng-seconds", "10,20"]


def balance(session):
    """The play money the lobby shows now."""
    found = BALANCE.findall(session.client.log())
    return found[-1][1] if found else None


def show_sngs(session):
    place = session.wait(lambda: session.button_rect(SNG_BUTTON), "the Sit & Go button")
    lobbyroom.press_until(session, lambda: session.button_rect(SNG_BUTTON) or place,
                          lambda: session.sent_list(lobbylists.LIST_SNGS),
                          lambda: "the sit-and-go list (LLSL)\n" + session.room.log()[-3000:])


def waiting_row(session):
    """(id, row rectangle) of the waiting sit-and-go of KIND in the view."""
    def found():
        waiting = WAITS.findall(session.room.log())
        rows = session.view_rows() or []
        if not waiting or int(waiting[-1][0]) not in rows:
            return None
        sng_id = int(waiting[-1][0])
        rect = session.row_rect(LIST_VIEW, rows.index(sng_id))
        return (sng_id, rect) if rect else None
    return session.wait(found, lambda: "a waiting %s in the view %s" % (KIND, session.view_rows()))


def play(build, folder, png):
    started = time.monotonic()
    session = Session(build, folder, PACE, logging=LOGGING + ";kestrova.table.engine.info=true")
    try:
        # The lobby shows 0 until the cashier's figures of the login come.
        session.wait(lambda: balance(session), "the lobby's balance")
        try:
            session.wait(lambda: balance(session) != "0", "the cashier's figures", timeout=10)
        except SystemExit:
            pass
        before = balance(session)
        print("balance at the login: %s" % before)
        show_sngs(session)
        sng_id, rect = waiting_row(session)
        info = next(i for i in lobbylists.read_sngs()[0].values() if i["name"] == KIND)
        title = trn_title({"name": KIND, "id": sng_id})
        press(rect, repeat=2)
        session.wait(lambda: window(title), "the tournament lobby of %d" % sng_id)
        press(session.wait(lambda: session.button_rect("PB_Register", title), "the register button"))
        pay = session.wait(lambda: session.button_rect("PB_Cash"), "the dialog's money button")
        registered = "registered demo for %d" % sng_id
        lobbyroom.press_until(session, lambda: session.button_rect("PB_Cash") or pay,
                              lambda: registered in session.room.log(), "the registration")
        close_box(session, BOX_REGISTERED)
        paid = session.wait(lambda: balance(session) != before and balance(session), "the balance to drop")
        print("registered for %s (%d), buy-in %d: balance %s" % (KIND, sng_id, info["buy_in"], paid))
        start = "sit-and-go %d started with demo" % sng_id
        session.wait(lambda: start in session.room.log(), lambda: start + "\n" + session.room.log()[-2000:])
        session.wait(lambda: lobbyroom.says(session, "PB_Register", title) == "Go to my seat",
                     lambda: "Go to my seat, not %r" % lobbyroom.says(session, "PB_Register", title))
        press(session.button_rect("PB_Register", title))
        table_id = sng_table(session, sng_id, png)
        text, room_balance, hands = the_end(session, sng_id, table_id)
        after = session.wait(lambda: balance(session) not in (paid, None) and balance(session),
                             "the balance after the end", timeout=20) if "wins" in text else paid
        print("%s %d hands dealt; the room's balance %s; the lobby shows %s" % (text, hands, room_balance, after))
        session.client.check()
    finally:
        session.stop()
    print("sit-and-go played: %.1f s" % (time.monotonic() - started))


def sng_table(session, sng_id, png):
    """The sit-and-go's table window once the room deals there; with PNG
    its picture mid-hand."""
    table_id = sitandgo.TABLE_ID_BASE + sng_id
    table_title = re.compile(r"^9 - %s \(%d\) - " % (re.escape(KIND), table_id))
    found = session.wait(lambda: window(table_title), lambda: "the table %d\n%s" % (
        table_id, session.client.log()[-3000:]))
    dealt = "table %d: omaha, game" % table_id
    session.wait(lambda: dealt in session.room.log(), lambda: dealt + "\n" + session.room.log()[-2000:])
    boxes = window(re.compile(r"^Error"))
    if boxes:
        raise SystemExit("sngroom: an error box over the table: %r" % (boxes,))
    connects = session.room.log().count("table %d: connect mode" % table_id)
    if connects != 1:
        raise SystemExit("sngroom: the client asked %d times to connect to table %d" % (connects, table_id))
    print("table: %r" % found[1])
    if png:
        # Mid-hand, the cards dealt.
        time.sleep(3)
        settled_shot(found[0], found[1], png, timeout=20, accept_last=True)
        print("picture: %s" % png)
    return table_id


def the_end(session, sng_id, table_id):
    """The room's line on the end, and the hands dealt at the table."""
    ended = session.wait(lambda: [m for m in ENDED.finditer(session.room.log()) if int(m.group(1)) == sng_id],
                         lambda: "the end of the sit-and-go\n" + session.room.log()[-2000:], timeout=600)
    hands = session.room.log().count("table %d: omaha, game" % table_id)
    return ended[0].group(2), ended[0].group(3), hands


class Lobby2Session(lobby2room.Session):
    """The second-generation lobby of a play-money installation, its
    dialogs' buttons logged where they are."""

    def __init__(self, build, folder, room_options):
        RoomSession.__init__(self, build, folder, room_options, settings={
            "pokerlobbytype": "qml2", "link_login": "", "moneytype": "1"},
            logging=lobby2room.LOGGING + ";kestrova.places.debug=true", quiet_pages=True)

    def button_rect(self, name):
        return lobbyroom.button_rect(self.client.log(), name)


def logged_in(session, menu_item):
    """The lobby window, once the menu entry shows and the top bar's login
    went through."""
    wid, _ = session.wait(lobby2room.find_lobby, lambda: "the lobby window\n" + session.client.log()[-3000:])
    session.item(menu_item)
    lobby2room.log_in_from_top_bar(session, wid)
    session.item("nickname", text=lambda t: t == "demo")
    return wid


def play_qml2(build, folder, png):
    """The second-generation lobby: log in from the top bar, the sit-and-go
    menu, the waiting Omaha Nine's row, the panel's Register and the
    dialog's money button, then "Go to my seat"."""
    started = time.monotonic()
    session = Lobby2Session(build, folder, PACE)
    try:
        wid = logged_in(session, "menu_sngs")
        before = session.item("moneyValue", text=lambda t: t not in ("", "0"))[2]
        print("balance at the login: %s" % before)
        lobby2room.click_placed(session, wid, "menu_sngs", lambda: session.rows(lobby2room.MENU_SNGS),
                                "the sit-and-go list")

        def placed():
            # The newest of its kind with a free seat, as the page lists it.
            rows = session.rows(lobby2room.MENU_SNGS) or []
            free = [r[0] for r in rows if r[1] == KIND and int(r[2].split("/")[0]) < int(r[2].split("/")[1])]
            first = session.items().get("firstRow")
            if not free or not first or not first[0]:
                return None
            x, y, width, height = first[1]
            at = [r[0] for r in rows].index(free[-1])
            return free[-1], (x, y + at * height, width, height)
        sng_id, (x, y, width, height) = session.wait(placed, lambda: "a waiting %s in %s" % (
            KIND, session.rows(lobby2room.MENU_SNGS)))
        left, top, _, _ = geometry(wid)
        xdotool("windowraise", wid)
        click_point(left + x + width // 3, top + y + height // 2)
        session.wait(lambda: "answered RTDI for %d" % sng_id in session.room.log(), "the panel's details")
        irft = "offered the registration for %d" % sng_id
        lobby2room.click_placed(session, wid, "trnRegister", lambda: irft in session.room.log(),
                                lambda: irft + "\n" + session.room.log()[-2000:])
        pay = session.wait(lambda: session.button_rect("PB_Cash"), "the dialog's money button")
        registered = "registered demo for %d" % sng_id
        lobbyroom.press_until(session, lambda: session.button_rect("PB_Cash") or pay,
                              lambda: registered in session.room.log(), "the registration")
        close_box(session, BOX_REGISTERED)
        paid = session.item("moneyValue", text=lambda t: t not in ("", "0", before))[2]
        print("registered for %s (%d): balance %s" % (KIND, sng_id, paid))
        start = "sit-and-go %d started with demo" % sng_id
        session.wait(lambda: start in session.room.log(), lambda: start + "\n" + session.room.log()[-2000:])
        seat = "answered RTST for %d: OKAY" % sng_id
        session.item("trnGoToSeat")
        lobby2room.click_placed(session, wid, "trnGoToSeat", lambda: seat in session.room.log(),
                                lambda: seat + "\n" + session.room.log()[-2000:])
        table_id = sng_table(session, sng_id, png)
        text, room_balance, hands = the_end(session, sng_id, table_id)
        after = session.item("moneyValue", text=lambda t: t not in ("", "0", paid))[2] if "wins" in text else paid
        print("%s %d hands dealt; the room's balance %s; the lobby shows %s" % (text, hands, room_balance, after))
        session.client.check()
    finally:
        session.stop()
    print("sit-and-go played in the second-generation lobby: %.1f s" % (time.monotonic() - started))


LATE = 5002  # "Sunday Major", late registration, takes points


def late_qml2(build, folder, png):
    """A scheduled tournament registered for late with points: the room
    never starts it, so "Go to my seat" brings the room's word in a box and
    the panel offers the seat no more."""
    session = Lobby2Session(build, folder, PACE)
    try:
        wid = logged_in(session, "menu_trns")
        lobby2room.click_placed(session, wid, "menu_trns", lambda: session.rows(lobby2room.MENU_TRNS),
                                "the tournament list")
        lobby2room.click_row(session, wid, lobby2room.MENU_TRNS, LATE)
        session.wait(lambda: "answered RTDI for %d" % LATE in session.room.log(), "the panel's details")
        irft = "offered the registration for %d" % LATE
        lobby2room.click_placed(session, wid, "trnRegister", lambda: irft in session.room.log(), irft)
        pay = session.wait(lambda: session.button_rect("PB_Points"), "the dialog's points button")
        registered = "registered demo for %d" % LATE
        lobbyroom.press_until(session, lambda: session.button_rect("PB_Points") or pay,
                              lambda: registered in session.room.log(), "the registration")
        close_box(session, BOX_REGISTERED)
        session.item("trnGoToSeat")
        before = {w for w, _ in windows()}
        lobby2room.click_placed(session, wid, "trnGoToSeat",
                                lambda: "answered RTST for %d" % LATE in session.room.log(), "the seat's answer")
        box = session.wait(lambda: next(((w, t) for w, t in windows() if w not in before), None), "the box")
        print("the room: %s; the box: %r" % (
            [line for line in session.room.log().splitlines() if "answered RTST" in line][-1], box[1]))
        if png:
            settled_shot(box[0], box[1], png)
            print("picture: %s" % png)
        session.item("trnGoToSeat", shown=False)
        print("the panel offers no seat")
        session.client.check()
    finally:
        session.stop()


def main():
    if len(sys.argv) < 3 or sys.argv[2] not in ("play", "play-qml2", "late-qml2"):
        sys.stderr.write(__doc__)
        return 2
    png = os.path.abspath(sys.argv[3]) if len(sys.argv) > 3 else None
    with on_a_screen():
        with private_folder("kvsng-") as folder:
            {"play": play, "play-qml2": play_qml2, "late-qml2": late_qml2}[sys.argv[2]](
                os.path.abspath(sys.argv[1]), folder, png)
    return 0


if __name__ == "__main__":
    sys.exit(main())
