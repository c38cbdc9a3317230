#!/usr/bin/env python3
"""A very long chat line and leaving a seat, end to end: the built client on
a display against the local room's demo table.

  tableleaveroom.py BUILD_DIR [quick]

"quick" (the test suite's run) leaves out the long line.

First as a new player: a click on the open seat, an amount and Buy-in; once
the box shows the chips, a chat line of 3,608 characters is typed into the
docked chat: the room gets it byte for byte, the client goes on following
the table (the next hand ends in its log) and spends no whole core on it.
Between two hands the table's Leave Table button asks whether to leave;
Yes sends "RQTD", the room's "TDOK" closes the window, and the room gives
the chips back to the account's balance.

Then seated in every hand (--sit-in): in the middle of a hand the window's
own close button (WM_DELETE_WINDOW, as a window manager sends it) asks the
same question; No keeps the player seated and sends nothing; asked again,
Yes sends "RQTD" and the window closes.

The question is answered Yes with the key of its focused button, No with
its own close button; the table's button is clicked where the table
document places it. The check fails when the client ends, writes a sanitizer report
or drops a packet. Without DISPLAY it starts a virtual screen of its own
(Xvfb). Needs xdotool.
"""

import os
import re
import struct
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from buyinroom import BUY_IN, BUY_IN_CENTS, LOGGING, SEAT, Run  # noqa: E402
from lobby2room import ask_to_close  # noqa: E402
from roomdriver import click_at, close_box, cpu_seconds, run_checks, window, xdotool  # noqa: E402
from tableroom import TABLE, chat_rect, layout_rect, table_title  # noqa: E402

TABLE_ID = TABLE["id"]
REAL_BALANCE = 500000  # the account's money at the start, in cents
LONG_LINE = "".join("%04d long line, " % n for n in range(226))[:3608]
# The client's share of one core while the table plays on after the line.
MOST_CPU = 0.6
# The question's title ("AREYOUSURE_TITLE" of the core's texts).
QUESTION = re.compile(r"^Are you sure\?$")


def chat_packet(text):
    raw = text.encode("utf-8")
    return b"TMSG" + struct.pack("<I", TABLE_ID) + b"TCHT" + struct.pack("<H", len(raw)) + raw


def ended_games(run):
    return re.findall(r"table %d game (\d+) ended" % TABLE_ID, run.client_log())


def begun_games(run):
    """The games the room began at the table, oldest first."""
    return re.findall(r"table %d: \w+, game (\d+)" % TABLE_ID, run.room_log())


def hand_running(run):
    """Whether the room is in the middle of a hand: its newest game began
    and the client has not ended it."""
    begun = begun_games(run)
    return bool(begun) and begun[-1] not in ended_games(run)


# How long one close request may take to show (or take away) the question
# before it goes again: on a busy machine the event can come before the
# window takes it.
RETRY_AFTER = 10.0
ATTEMPTS = 6


def repeat_until(run, action, done, what):
    """action() until done() holds, again after RETRY_AFTER seconds without
    it; action() returns False when there is nothing left to act on."""
    for attempt in range(ATTEMPTS):
        if action() is False:
            break
        try:
            return run.wait(done, what, RETRY_AFTER)
        except SystemExit:
            if attempt == ATTEMPTS - 1:
                raise
            print("tableleaveroom: %s not yet, once more" % what)
    return run.wait(done, what)


def close_until(run, wid, done, what):
    """The window's close button (WM_DELETE_WINDOW) until done() holds; only
    while the window is still there, so nothing is sent to a window gone."""
    def close():
        if window(re.compile("^" + re.escape(wid[1]) + "$")) is None:
            return False
        ask_to_close(wid[0])
        return True
    return repeat_until(run, close, done, what)


def ask_leave(run):
    """The table window's close button until the client asks whether to
    leave; the client asks one question at a time, so a repeat while it asks
    changes nothing."""
    table = window(table_title(TABLE["seats"]))
    if table is None:
        raise SystemExit("tableleaveroom: the table window is gone before it was closed")
    close_until(run, (run.table, table[1]), lambda: window(QUESTION), "the leave question")


def seated(run):
    """Whether the client counts the player seated: a close while it does
    not leaves without asking, as it should."""
    seats = re.findall(r"table %d own seat (\d+)" % TABLE_ID, run.client_log())
    return bool(seats) and seats[-1] != "255"


def answer_leave(run, yes):
    """Answers the leave question: Yes with its button, which has the
    keyboard; No as its window's close button does."""
    if yes:
        close_box(run.session, QUESTION)
        return
    box = run.wait(lambda: window(QUESTION), "the leave question")
    close_until(run, box, lambda: window(QUESTION) is None, "the leave question to close")


def leaves(run, before):
    """The room answered one more "RQTD" and the table window is gone."""
    run.wait(lambda: run.room_log().count("answered RQTD for table %d" % TABLE_ID) > before,
             lambda: "the room to get RQTD\n" + run.room_log()[-2000:])
    run.wait(lambda: window(table_title(TABLE["seats"])) is None, "the table window to close")


def leave_between_hands(build, run, answered=None):
    """Between hands: Leave Table, Yes; answered() runs once Yes is given,
    before the window is gone."""
    run.wait(lambda: not hand_running(run), "a pause between hands")
    before = run.room_log().count("answered RQTD for table %d" % TABLE_ID)
    xdotool("windowraise", run.table)
    button = layout_rect(build, run.session.client_dir, run.table, "topbar.xml",
                         lambda node: node.get("alias") == "container.button.leavetable")
    # Clicks on the table go nowhere while it asks.
    repeat_until(run, lambda: click_at(button), lambda: window(QUESTION), "the leave question")
    answer_leave(run, True)
    result = answered() if answered is not None else None
    leaves(run, before)
    return result


def long_line_and_leave_between_hands(build, folder, long_line=True):
    run = Run(build, folder, ["--pause-ms", "4000"])
    try:
        # The large layouts, where the docked chat has its input.
        xdotool("windowsize", "--sync", run.table, "1180", "774")
        time.sleep(1.5)
        since = run.take_seat(1)
        run.enter_amount(since, BUY_IN)
        run.press("PB_BuyIn", since, "the Buy-in button")
        run.wait(lambda: run.box_shows(BUY_IN, since),
                 lambda: "the box of seat %d to show %s\n%s" % (SEAT, BUY_IN, run.client_log()[-3000:]))

        share = None
        if long_line:
            share = send_long_line(build, run)

        leave_between_hands(build, run)
        # The chips bought in go back to the balance.
        given_back = "table %d: left seat %d with %d; real balance %d" % (TABLE_ID, SEAT, BUY_IN_CENTS, REAL_BALANCE)
        run.wait(lambda: given_back in run.room_log(), lambda: "the room to give the stack back\n" +
                 run.room_log()[-2000:])
        run.stop()
        if share is not None:
            print("long line: %d characters reached the room byte for byte, the next hand ended, the client used "
                  "%.0f%% of a core" % (len(LONG_LINE), share * 100))
        print("left between hands with Leave Table and Yes (RQTD, the window closed, the stack back in the "
              "balance)")
    finally:
        run.session.stop()


def send_long_line(build, run):
    """Types the long line into the docked chat; the room gets it and the
    client plays on without spending a whole core. Returns the share of a
    core the client used until the next hand ended."""
    # The long line, typed into the docked chat.
    xdotool("windowraise", run.table)
    click_at(chat_rect(build, run.session.client_dir, run.table, "widget.chatdialog.input"))
    xdotool("type", "--delay", "2", LONG_LINE)
    xdotool("key", "Return")
    expected = "table %d: chat from demo: %s" % (TABLE_ID, chat_packet(LONG_LINE).hex())
    run.wait(lambda: expected in run.room_log(), lambda: "the room to get the long line\n" +
             run.room_log()[-1500:])
    # Measured until a hand dealt after the line has ended: the end of the
    # hand the line fell into is mostly drawing, whatever the line did.
    begun = set(begun_games(run))
    pid = run.session.client.process.pid
    start, used = time.monotonic(), cpu_seconds(pid)
    run.wait(lambda: any(game not in begun for game in ended_games(run)), "the next hand to end after the long line",
             120.0)
    share = (cpu_seconds(pid) - used) / (time.monotonic() - start)
    if share > MOST_CPU:
        raise SystemExit("tableleaveroom: the client used %.0f%% of a core after the long line" % (share * 100))
    return share


def close_in_a_hand(build, folder):
    run = Run(build, folder, ["--sit-in", "--pause-ms", "3000"])
    try:
        run.wait(lambda: re.search(r"table %d: \w+, game \d+" % TABLE_ID, run.room_log()), "a hand to begin")
        run.wait(lambda: hand_running(run) and seated(run), "a hand under way, the player seated in the client")
        before = run.room_log().count("answered RQTD for table %d" % TABLE_ID)
        # The window's close button: asked, No keeps the seat.
        ask_leave(run)
        answer_leave(run, False)
        # Again in a hand, Yes: the window is still there to ask.
        run.wait(lambda: hand_running(run) and seated(run), "a hand under way, the player seated in the client")
        ask_leave(run)
        answer_leave(run, True)
        in_hand = hand_running(run)
        leaves(run, before)
        # One RQTD in all: No sent none.
        if run.room_log().count("answered RQTD for table %d" % TABLE_ID) != before + 1:
            raise SystemExit("tableleaveroom: No sent RQTD\n" + run.room_log()[-2000:])
        run.stop()
        print("close button: No kept the seat; Yes %s sent RQTD and the window closed" %
              ("in the middle of a hand" if in_hand else "(the hand had just ended)"))
    finally:
        run.session.stop()


def main():
    long_line = True
    if sys.argv[2:] == ["quick"]:
        long_line = False
        del sys.argv[2]
    return run_checks(__doc__, "kvtableleave-",
                      (("buyin", lambda build, folder: long_line_and_leave_between_hands(build, folder, long_line)),
                       ("sitin", close_in_a_hand)))


if __name__ == "__main__":
    sys.exit(main())
