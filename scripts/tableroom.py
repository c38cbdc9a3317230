#!/usr/bin/env python3
"""Runs the built client on a display against the local room, logs in, and
watches the table the room's login answer lists play the scripted hands.

  tableroom.py BUILD_DIR check           the whole road, as a test: the room
                                         sees "RQTC" and "RQTI", the table
                                         window's title is the one built from
                                         the room's table information, and the
                                         seven scripted hands are played from
                                         the deal to the showdown, once with
                                         animations and once without; in the
                                         first hold'em hand the player sits in
                                         and answers the room's move requests
                                         with the action buttons, and the room
                                         finds each move the script's, byte
                                         for byte
  tableroom.py BUILD_DIR chat            the table's chat end to end, the
                                         room seating the player in every
                                         hand (--sit-in): a line typed into
                                         the docked chat reaches the room as
                                         "TCHT" byte for byte and shows once
                                         when the room echoes it; the same
                                         from the chat window; a note typed on
                                         a seated player is kept in the store
                                         and shown again after a restart
  tableroom.py BUILD_DIR history [DIR]   the hand history end to end, the
                                         room seating the player in every
                                         hand (--sit-in): after each of three
                                         hands the day's file holds the
                                         hand's text, the store its row
                                         within the batch time; the window,
                                         opened from the table's "more" menu,
                                         shows the newest hand and "3 / 3"
                                         (DIR/handhistory-room.png); the
                                         client restarted shows "3 / 3"
                                         again before the next hand, and
                                         "4 / 4" after it; "Web replay"
                                         hands on the room's page of the
                                         hand
  tableroom.py BUILD_DIR history-files   the day files at two tables: one
                                         table's day file cannot be written
                                         (a folder in its place) while the
                                         other's hands go on being written;
                                         the client killed with a hand torn
                                         at the end of one file and the
                                         other saved with CR LF line ends:
                                         every hand ends up once in its
                                         table's file and the store, and no
                                         byte that was in a file goes
  tableroom.py BUILD_DIR history-store [DIR]
                                         the disk under the hand-history
                                         store full after the start (a
                                         tmpfs of 2 MB, needs root): the
                                         hands reach the day's file, wait
                                         outside the store, the player is
                                         told once (the box's picture to
                                         DIR/handhistory-store-full.png);
                                         after the client's end and a new
                                         start every hand is in the store
  tableroom.py BUILD_DIR history-front   the player's own hand-history
                                         window of the table stays in front
                                         of it when the table comes up for
                                         the player's turn: with the window
                                         open and another program's window
                                         over both, the room asks the player
                                         for a move; the table comes up over
                                         the other window, the history over
                                         the table (the stacking order of
                                         the virtual screen, which has no
                                         window manager)
  tableroom.py BUILD_DIR history-quit [N]  logging out and quitting with the
                                         hand-history window open: after a
                                         hand, the window opened from the
                                         "more" menu, then the account menu's
                                         Log Out or the lobby's close button,
                                         answered Yes; the client must end by
                                         itself with exit code 0 and no
                                         sanitizer report; each way N times
                                         (default 2)
  tableroom.py BUILD_DIR screenshot DIR  the table window while it connects
                                         (DIR/table-connecting.png), once the
                                         table is in (DIR/table-window.png),
                                         and mid-hand: a ten-seat table in the
                                         large layouts (DIR/table-hand-large.png)
                                         and a six-seat one in the small
                                         layouts (DIR/table-hand-small.png),
                                         then its chat window where the table
                                         puts it (DIR/table-chat-room.png)

The client runs from a copy of the build's installation tree on ports picked
now, so several runs do not meet. The login is typed into the login window
and the action buttons are clicked with xdotool, at the place the layout
documents of the build give them in the window; the pictures come from
ImageMagick's import. The check fails when the client ends, writes a
sanitizer report or drops a table packet, or a hand does not end. Without
DISPLAY it starts a virtual screen of its own (Xvfb). Needs xdotool and
ImageMagick.
"""

import math
import os
import re
import shutil
import sqlite3
import struct
import subprocess
import sys
import time
import urllib.request
import xml.etree.ElementTree as ElementTree

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(ROOT, "localroom"))
sys.path.insert(0, os.path.join(ROOT, "scripts"))
import fakeroom  # noqa: E402
import handdealer  # noqa: E402
import localroom  # noqa: E402
import roomdriver  # noqa: E402
from roomdriver import (LOGIN_TITLE, START_TIMEOUT, TIMEOUT, Client, Room, click_at, click_point,  # noqa: E402
                        client_env, geometry, make_installation, move_pointer, on_a_screen, private_folder, shoot, stop,
                        steady_geometry, type_login, wait_for, window, windows, xdotool)

CONNECTING_TITLE = "Refreshing the table information."
TABLE = fakeroom.DEMO_TABLE
# The hand the player sits in, and the moves of it the room asks for.
PLAYED = "holdem"
BUTTON_TYPES = {"fold": localroom.ABT_FOLD, "check": localroom.ABT_CHECK, "call": localroom.ABT_CALL}


def table_title(seats):
    """The title the client builds from the room's table information."""
    return re.compile(r"^%d - %s \(%d\) - NL Hold'em - Blinds \S+/\S+ - \[ .+ \]$"
                      % (seats, re.escape(TABLE["name"]), TABLE["id"]))


# -- where the scene puts an action button --------------------------------------

def table_theme(client):
    """The folder of the installation's first table theme (the one in use)."""
    themes = os.path.join(client, "../Resources/themes/pokertable")
    return os.path.join(themes, sorted(os.listdir(themes))[0], "Qt")


def layout_set(client, width, height):
    """The layout set ("small", "large") the table theme picks for a view size:
    the first size limit greater in both directions, else the last entry."""
    config = ElementTree.parse(os.path.join(table_theme(client), "config.xml"))
    chosen = None
    view = next(c for c in config.getroot().iter("component") if c.get("name") == "tableview")
    for size in view.iter("size"):
        chosen = size.find("customview").get("src")
        if "h" in size.attrib and int(size.get("h")) > width and int(size.get("v")) > height:
            break
    return re.match(r"tableview_(\w+)\.xml$", chosen).group(1)


def layout_rect(build, client, wid, document, wanted):
    """The screen rectangle (x, y, width, height) of the first container or
    item of a layout document of the build for which wanted(node) holds,
    placed as action_button_rect places a button."""
    x, y, width, height = geometry(wid)
    folder = os.path.join(build, "plugins/table/tableview", layout_set(client, width, height))
    design = ElementTree.parse(os.path.join(folder, "table.xml")).getroot()
    factor = min(width / float(design.get("w")), height / float(design.get("h")))
    root = ElementTree.parse(os.path.join(folder, document)).getroot()

    def scaled(node, key):
        return math.floor(factor * float(node.get(key, 0)))

    def find(node, left, top):
        for child in node:
            cx, cy = left + scaled(child, "x"), top + scaled(child, "y")
            if child.get("halign") == "right":
                cx += width
            if child.get("valign") == "bottom":
                cy += height
            if wanted(child):
                return cx, cy, scaled(child, "w"), scaled(child, "h")
            found = find(child, cx, cy) if child.tag == "container" else None
            if found:
                return found
        return None

    found = find(root.find("elements"), 0, 0)
    if found is None:
        raise SystemExit("tableroom: nothing wanted in %s of %s" % (document, folder))
    return x + found[0], y + found[1], found[2], found[3]


def chat_rect(build, client, wid, name):
    """Where the docked chat's button of a type or its widget of an alias is."""
    return layout_rect(build, client, wid, "chatarea.xml",
                       lambda node: node.get("aliasparam") == "buttontype=" + name or node.get("alias") == name)


def action_button_rect(build, client, wid, position):
    """The screen rectangle (x, y, width, height) of action button 1 to 4.
    The view fills the window; the layout's design size scales to it keeping
    its aspect ratio, every offset scaled (rounded down) and added to its
    container's, an anchored container's to the view's far side."""
    x, y, width, height = geometry(wid)
    folder = os.path.join(build, "plugins/table/tableview", layout_set(client, width, height))
    design = ElementTree.parse(os.path.join(folder, "table.xml")).getroot()
    factor = min(width / float(design.get("w")), height / float(design.get("h")))
    area = ElementTree.parse(os.path.join(folder, "actionarea.xml")).getroot()

    def scaled(node, key):
        return math.floor(factor * float(node.get(key, 0)))

    def find(node, left, top):
        for child in node:
            if child.tag != "container":
                continue
            cx, cy = left + scaled(child, "x"), top + scaled(child, "y")
            if child.get("halign") == "right":
                cx += width
            if child.get("valign") == "bottom":
                cy += height
            if child.get("aliasparam") == "buttontype=actionbutton%d" % position:
                return cx, cy, scaled(child, "w"), scaled(child, "h")
            found = find(child, cx, cy)
            if found:
                return found
        return None

    found = find(area.find("elements"), 0, 0)
    if found is None:
        raise SystemExit("tableroom: no action button %d in %s" % (position, folder))
    return x + found[0], y + found[1], found[2], found[3]


def shows_button(client, rect, folder):
    """Whether the screen shows an action button's picture (plain or under
    the mouse) in the rectangle: its left edge, clear of the label, compared
    with the theme's picture scaled to the button."""
    x, y, width, height = rect
    strip = max(4, width // 8)
    shot = os.path.join(folder, "button-shot.png")
    subprocess.run(["import", "-window", "root", "-crop", "%dx%d+%d+%d" % (strip, height, x, y), "+repage", shot],
                   check=True, capture_output=True)
    pictures = os.path.join(table_theme(client), "pics/actionarea")
    for look in ("actionbutton.png", "actionbutton_hovered.png"):
        reference = os.path.join(folder, "button-" + look)
        subprocess.run(["convert", os.path.join(pictures, look), "-resize", "%dx%d!" % (width, height), "-crop",
                        "%dx%d+0+0" % (strip, height), "+repage", reference], check=True, capture_output=True)
        compared = subprocess.run(["compare", "-metric", "RMSE", shot, reference, "null:"], capture_output=True,
                                  text=True)
        match = re.search(r"\(([\d.e+-]+)\)", compared.stderr)
        if match and float(match.group(1)) < 0.12:
            return True
    return False


def asked_moves(name):
    """The moves of the player's seat the room asks for in a scripted hand."""
    hand = next(h for h in handdealer.all_hands() if h.name == name)
    return [words[1] for key, words, _, _ in hand.steps
            if key == "move" and int(words[0]) == localroom.PLAYER_SEAT and words[1] in BUTTON_TYPES]


def button_for(request, move):
    """The position (1 to 4) of the move's button in a move request the room
    logged ("13:0 6:25": type and amount of each button shown)."""
    offered = [int(button.split(":")[0]) for button in request.split()]
    if BUTTON_TYPES[move] not in offered:
        raise SystemExit("tableroom: the room offers no %s: %s" % (move, request))
    return offered.index(BUTTON_TYPES[move]) + 1


# -- the runs ---------------------------------------------------------------------

class Session:
    """One client against one room, from the login to the open table."""

    def __init__(self, build, folder, options, animations_off=False, table_delay_ms=1500, seats=TABLE["seats"],
                 connecting_png=None, logging=None, before_login=None):
        self.build = build
        self.before_login = before_login
        self.folder = folder
        self.seats = seats
        env = client_env(folder, logging)
        self.env = env
        self.client_dir = make_installation(build, folder, animations_off)
        # The table opens from the login answer, as the table checks want it.
        self.room = Room(self.client_dir, options + ["--table-delay-ms", str(table_delay_ms), "--seats", str(seats),
                                                     "--open-at-login"])
        self.client = Client(self.client_dir, env)
        try:
            self.open_table(connecting_png)
        except BaseException:
            self.stop()
            raise

    def open_table(self, connecting_png=None):
        """Logs in and waits for the table window the login opens."""
        seats = self.seats
        # The login window opens on the first connection only: the logs
        # tell a dropped first connection from a slow start.
        login = self.wait(lambda: window(LOGIN_TITLE),
                          lambda: "the login window\n%s\n%s" % (self.client.log()[-3000:], self.room.log()[-2000:]),
                          START_TIMEOUT)
        logins = self.room.log().count("demo logged in") + 1
        if self.before_login:
            # The stores are open by now; the account's settings load with the login.
            self.before_login(self.client_dir)
        type_login(login[0])
        self.wait(lambda: self.room.log().count("demo logged in") >= logins, "the login\n" + self.room.log())
        connecting = self.wait(lambda: window(CONNECTING_TITLE), "the table window while it connects")
        if connecting_png:
            time.sleep(1.0)  # the first paint
            shoot(connecting[0], connecting[1], connecting_png)
        self.table = self.wait(lambda: window(table_title(seats)),
                               "the table window's built title\n" + self.room.log())
        log = self.room.log()
        for tag in ("RQTC", "RQTI"):
            if "answered %s for table %d" % (tag, TABLE["id"]) not in log:
                raise SystemExit("tableroom: the room did not answer %s:\n%s" % (tag, log))

    def restart_client(self):
        """Ends the client and starts it again from the same installation and
        home, logged in again at the table."""
        self.client.stop()
        self.client = Client(self.client_dir, self.env)
        self.open_table()

    def wait(self, condition, what, timeout=TIMEOUT):
        def checked():
            self.client.check()
            return condition()
        return wait_for(checked, what, timeout)

    def asks(self):
        """The buttons of each move request the room sent, in order."""
        return re.findall(r"asked seat %d for a move: (.*)" % localroom.PLAYER_SEAT, self.room.log())

    def answer(self, count, move):
        """Waits for the room's move request number `count` and for its
        buttons on the screen, then clicks the move's as a player would."""
        request = self.wait(lambda: self.asks()[count - 1] if len(self.asks()) >= count else None,
                            "move request %d of the room" % count)
        xdotool("windowraise", self.table[0])
        position = button_for(request, move)
        rect = self.wait(lambda: self.shown_button(position), "the %s button (%s) on the screen" % (move, request))
        click_point(rect[0] + rect[2] // 2, rect[1] + rect[3] // 2)
        # Away, so the next request's buttons show without the mouse over them.
        move_pointer(0, 0)

    def shown_button(self, position):
        """The rectangle of the action button once the screen shows it there:
        the scene may still be settling into the window's size."""
        rect = action_button_rect(self.build, self.client_dir, self.table[0], position)
        return rect if shows_button(self.client_dir, rect, self.folder) else None

    def games(self):
        """The game id of each scripted hand the room began, its first round."""
        games = {}
        for name, game in re.findall(r"table %d: (\w+), game (\d+)" % TABLE["id"], self.room.log()):
            games.setdefault(name, game)
        return games

    def play_hands(self, moves):
        """Has the room (gated) deal the seven hands one after the other, each
        once the client ended the one before; in the played hand the player
        clicks `moves` as the room asks for them."""
        for name in [hand.name for hand in handdealer.all_hands()]:
            self.room.go()
            game = self.wait(lambda: self.games().get(name), "the %s hand\n%s" % (name, self.room.log()))
            if name == PLAYED:
                for count, move in enumerate(moves, 1):
                    self.answer(count, move)
            ended = "table %d game %s ended" % (TABLE["id"], game)
            self.wait(lambda: ended in self.client.log(), "the end of the %s hand (%s)" % (name, ended))
        log = self.room.log()
        right = re.findall(r"seat %d's move is the script's (\w+)" % localroom.PLAYER_SEAT, log)
        if right != moves:
            raise SystemExit("tableroom: the player's moves %s, the script's %s:\n%s" % (right, moves, log))
        self.client.check()

    def stop(self):
        self.client.stop()
        self.room.stop()


def check(build, folder):
    # The player sits in the first hold'em hand while animations run; then
    # the hands again without animations, faster.
    moves = asked_moves(PLAYED)
    for animations_off, step_ms, play in ((False, 150, PLAYED), (True, 50, None)):
        started = time.monotonic()
        where = os.path.join(folder, "animations-off" if animations_off else "animations-on")
        os.mkdir(where)
        options = ["--deal-on-stdin", "--step-ms", str(step_ms), "--pause-ms", "100"] + (["--play", play] if play else [])
        session = Session(build, where, options, animations_off)
        try:
            session.play_hands(moves if play else [])
        finally:
            session.stop()
        print("seven hands, animations %s%s: %.1f s" % ("off" if animations_off else "on",
                                                         ", the player's moves %s" % ", ".join(moves) if play else "",
                                                         time.monotonic() - started))


def screenshots(build, folder, out):
    moves = asked_moves(PLAYED)
    for name, seats, size in (("small", 6, None), ("large", 10, (1180, 774))):
        where = os.path.join(folder, name)
        os.mkdir(where)
        first = name == "small"
        # The table window is seen before its information arrives.
        session = Session(build, where, ["--play", PLAYED, "--pause-ms", "3500"], table_delay_ms=3000 if first else 0,
                          seats=seats, connecting_png=os.path.join(out, "table-connecting.png") if first else None)
        try:
            wid, title = session.table
            if size:
                xdotool("windowmove", wid, "20", "20")
                xdotool("windowsize", "--sync", wid, str(size[0]), str(size[1]))
            if first:
                time.sleep(1.5)  # the scene's first paint
                shoot(wid, title, os.path.join(out, "table-window.png"))
            # Mid-hand: the small table waits for the call after the deal,
            # the large one for the check after the flop.
            count = 1 if first else 2
            for number in range(1, count):
                session.answer(number, moves[number - 1])
            session.wait(lambda: len(session.asks()) >= count, "move request %d" % count)
            time.sleep(1.5)  # the deal's and the buttons' paint
            shoot(wid, title, os.path.join(out, "table-hand-%s.png" % name))
            if first:
                chat_window_at_its_place(session, wid, os.path.join(out, "table-chat-room.png"))
            session.client.check()
        finally:
            session.stop()


def chat_window_at_its_place(session, wid, png):
    """The small table's Chat button opens the chat window where the table
    puts it: the whole screen, the table at its own place in the middle,
    its pressed Chat button and the board in sight."""
    button = chat_rect(session.build, session.client_dir, wid, "chatdialog.showchat")
    click_at(button)
    title = "%s (%d)" % (TABLE["name"], TABLE["id"])
    chat = session.wait(lambda: window(title), "the chat window")[0]
    place = steady_geometry(chat, "the chat window")
    x, y, width, height = place
    bx, by, bwidth, bheight = button
    if x < bx + bwidth and bx < x + width and y < by + bheight and by < y + height:
        raise SystemExit("tableroom: the chat window at %s lies over its table's Chat button at %s" % (place, button))
    time.sleep(1.0)  # the window's first paint
    subprocess.run(["import", "-window", "root", png], check=True)
    click_at(button)
    session.wait(lambda: window(title) is None, "the table's Chat button to close the chat window")


CHAT_LOGGING = "kestrova.table.chat.debug=true;kestrova.table.notes.debug=true;kestrova.table.engine.debug=true"
NOTE = "calls light, folds to raises"


def chat_packet(text):
    raw = text.encode("utf-8")
    return b"TMSG" + struct.pack("<I", TABLE["id"]) + b"TCHT" + struct.pack("<H", len(raw)) + raw


def shown_lines(client, text):
    """How often the client drew a line of the account with that text."""
    return len(re.findall(r'line of kind 4 from "demo" : "%s"' % re.escape(text), client.log()))


def say(session, text):
    """Types a line and presses Enter; the room must get it byte for byte and
    the client show its echo once."""
    xdotool("type", "--delay", "30", text)
    xdotool("key", "Return")
    expected = "table %d: chat from demo: %s" % (TABLE["id"], chat_packet(text).hex())
    session.wait(lambda: expected in session.room.log(), "the room to get %r\n%s" % (text, session.room.log()[-3000:]))
    session.wait(lambda: shown_lines(session.client, text) >= 1, "the client to show %r" % text)
    time.sleep(2.0)  # time for a second copy to show, if one came
    if shown_lines(session.client, text) != 1:
        raise SystemExit("tableroom: %r shown %d times" % (text, shown_lines(session.client, text)))
    if session.room.log().count(expected) != 1:
        raise SystemExit("tableroom: the room got %r more than once" % text)


def open_notes_of_first_player(session, wid):
    """The notes tab, the players menu and its first entry."""
    for name in ("chatdialog.notes", "chatdialog.notesplayer", "notesmenu.player1"):
        click_at(chat_rect(session.build, session.client_dir, wid, name))
        time.sleep(0.8)


def chat_check(build, folder):
    session = Session(build, folder, ["--sit-in", "--pause-ms", "3000"], logging=CHAT_LOGGING)
    try:
        wid, _ = session.table
        xdotool("windowmove", wid, "20", "20")
        xdotool("windowsize", "--sync", wid, "1180", "774")
        time.sleep(1.5)
        # Docked: click into the input, type, Enter.
        click_at(chat_rect(build, session.client_dir, wid, "widget.chatdialog.input"))
        say(session, "hello room, docked")
        # A note on the first other player, typed into the notes area.
        open_notes_of_first_player(session, wid)
        click_at(chat_rect(build, session.client_dir, wid, "widget.chatdialog.notesedit"))
        xdotool("type", "--delay", "30", NOTE)
        # The player's model writes its row 3 s after the last change.
        store = os.path.join(session.client_dir, "../Tmp/playerinfo.sqlite")
        notes = []

        def note_stored():
            time.sleep(0.5)  # a read now and then, not a lock every poll
            try:
                with sqlite3.connect("file:%s?mode=ro" % store, uri=True) as db:
                    notes[:] = [row[0] for row in db.execute("SELECT PIN_cNote FROM tbl_playerinfo")]
            except sqlite3.Error:
                return False
            return NOTE in notes
        session.wait(note_stored, lambda: "the note in the store: %r" % notes)
        nick = re.findall(r'notes on "(\w+)" shown', session.client.log())[-1]
        # Undocked: the window's input holds the focus.
        click_at(chat_rect(build, session.client_dir, wid, "chatdialog.chat"))
        click_at(chat_rect(build, session.client_dir, wid, "chatdialog.undock"))
        title = "%s (%d)" % (TABLE["name"], TABLE["id"])
        chat = session.wait(lambda: window(title), "the chat window")
        xdotool("windowfocus", "--sync", chat[0])
        time.sleep(0.5)
        say(session, "and from the window")
        # Again after a restart: the note is shown for the same player.
        session.restart_client()
        wid, _ = session.table
        xdotool("windowmove", wid, "20", "20")
        xdotool("windowsize", "--sync", wid, "1180", "774")
        time.sleep(1.5)
        # The client comes back watching; the room seats the player at the
        # next hand, whose table information lays the players out anew and
        # closes a players menu opened before it.
        seated = "table %d own seat %d" % (TABLE["id"], localroom.PLAYER_SEAT)
        session.wait(lambda: seated in session.client.log(), "the player seated again after the restart")
        time.sleep(1.0)
        # The window was open when the client ended: the table docks anew.
        open_notes_of_first_player(session, wid)
        shown = 'notes on "%s" shown: %d characters' % (nick, len(NOTE))
        session.wait(lambda: shown in session.client.log(), "the note after the restart\n" + session.client.log()[-2000:])
        session.client.check()
        print("chat: docked and window lines sent and shown once, the note on %s kept across a restart" % nick)
    finally:
        session.stop()


HISTORY_LOGGING = "kestrova.table.handhistory.debug=true;kestrova.table.scene.debug=true"
# The store's batch is written 15 s after the hand; the wait allows for a
# loaded machine.
HISTORY_STORE_TIMEOUT = 90.0


def history_file_text(session):
    """The text of the account's hand-history files, all days and tables."""
    home = session.env["HOME"]
    text = ""
    for root, _, files in os.walk(home):
        if os.sep + "HandHistory" + os.sep in root:
            for name in sorted(files):
                with open(os.path.join(root, name), encoding="utf-8-sig", errors="replace") as f:
                    text += f.read()
    return text


def stored_games(session):
    """The game ids of the rows in the hand-history store."""
    store = os.path.join(session.client_dir, "../Tmp/handhistory.sqlite")
    if not os.path.exists(store):
        return set()
    try:
        with sqlite3.connect(store, timeout=5) as db:
            return {row[0] for row in db.execute("SELECT PHH_iGameID FROM tbl_pokertablehandhistory")}
    except sqlite3.OperationalError:
        return set()


def open_history_window(session, games):
    """Opens the hand-history window from the table's "more" menu and waits
    for the client to say it shows the newest hand of all."""
    wid, _ = session.table
    xdotool("windowraise", wid)
    shown = "window shows game %s %d / %d" % (games[-1], len(games), len(games))
    before = session.client.log().count(shown)
    opened = "table %d more menu open" % TABLE["id"]
    menus = session.client.log().count(opened)
    click_at(layout_rect(session.build, session.client_dir, wid, "topbar.xml",
                         lambda node: node.get("alias") == "container.button.more"))
    session.wait(lambda: session.client.log().count(opened) > menus, "the table's more menu to open")
    click_at(layout_rect(session.build, session.client_dir, wid, "topbar.xml",
                         lambda node: node.get("alias") == "container.button.moremenu.handhistory"))
    session.wait(lambda: session.client.log().count(shown) > before,
                 "the window to show %s\n%s" % (shown, session.client.log()[-3000:]))
    return session.wait(lambda: window(re.compile(r"^Hand history.* %s\b" % games[-1])), "the hand-history window")


def new_games(session, games):
    """The game ids the room began that are not in `games`, in order."""
    found = []
    for game in re.findall(r"table %d: \w+, game (\d+)" % TABLE["id"], session.room.log()):
        if game not in games and game not in found:
            found.append(game)
    return found


def play_history_hand(session, games):
    """Lets the room deal its next hand, waits for the client to end it and
    for the hand in the day's file; its game id goes to `games`. A go-ahead
    given while a reconnected client's table starts may go unused: it is
    given again, a bounded number of times."""
    game = None
    for _ in range(4):
        session.room.go()
        try:
            game = session.wait(lambda: (new_games(session, games) or [None])[0], "a new hand", 15.0)
            break
        except SystemExit:
            continue
    if game is None:
        raise SystemExit("tableroom: the room dealt no new hand\n" + session.room.log()[-3000:])
    ended = "table %d game %s ended" % (TABLE["id"], game)
    session.wait(lambda: ended in session.client.log(), "the end of the hand (%s)" % ended)
    games.append(game)
    heading = "Hand history for game #%s " % game
    session.wait(lambda: heading in history_file_text(session), "game %s in the day's file" % game)


def web_replay(session, wid, game):
    """Clicks "Web replay" (the bottom right corner of the window's form):
    the client hands the room's game-history page on, and the room's page
    tells the hand of that game."""
    # Clicked once: a second click would hand the page on twice.
    x, y, width, height = steady_geometry(wid, "the hand-history window")
    opened = "web replay of game %s opens http://127.0.0.1:" % game
    click_point(x + width - 53, y + height - 19)
    session.wait(lambda: opened in session.client.log(), "the web replay of %s\n%s" % (game, session.client.log()[-2000:]))
    config = os.path.join(session.client_dir, "../Resources/config.sqlite")
    with sqlite3.connect("file:%s?mode=ro" % config, uri=True) as db:
        link = db.execute("SELECT COV_cValue FROM tbl_config WHERE COV_cKey = 'link_gamehistory'").fetchone()[0]
    with urllib.request.urlopen(link.replace("%GAMEID%", game), timeout=10) as answer:
        page = answer.read().decode("utf-8")
    if "<title>Game #%s</title>" % game not in page or " wins " not in page:
        raise SystemExit("tableroom: the room's replay page of game %s tells no hand:\n%s" % (game, page))
    print("history: the web replay of game %s opens the room's page of the hand" % game)


def history_check(build, folder, out):
    session = Session(build, folder, ["--sit-in", "--deal-on-stdin", "--step-ms", "60", "--pause-ms", "100",
                                      "--wait-ms", "200"], logging=HISTORY_LOGGING)
    try:
        games = []
        for _ in range(3):
            play_history_hand(session, games)
        session.wait(lambda: {int(g) for g in games} <= stored_games(session),
                     lambda: "the store's rows of %s (has %s)" % (games, sorted(stored_games(session))),
                     HISTORY_STORE_TIMEOUT)
        text = history_file_text(session)
        if any(text.count("Hand history for game #%s " % g) != 1 for g in games):
            raise SystemExit("tableroom: a hand is not in the day's file exactly once:\n" + text[-3000:])
        hh = open_history_window(session, games)
        time.sleep(1.5)  # the replay's first paint
        shoot(hh[0], hh[1], os.path.join(out, "handhistory-room.png"))
        session.client.check()
        print("history: games %s in the day's file and the store, the window shows %s, %d / %d"
              % (", ".join(games), games[-1], len(games), len(games)))
        web_replay(session, hh[0], games[-1])
        # A restarted client has the table's recent hands from the store,
        # before the table's next hand; that hand joins them.
        session.restart_client()
        open_history_window(session, games)
        session.client.check()
        play_history_hand(session, games)
        session.wait(lambda: int(games[-1]) in stored_games(session),
                     lambda: "the store's row of %s after the restart" % games[-1], HISTORY_STORE_TIMEOUT)
        open_history_window(session, games)
        text = history_file_text(session)
        if any(text.count("Hand history for game #%s " % g) != 1 for g in games):
            raise SystemExit("tableroom: after the restart a hand is not in the day's file exactly once:\n"
                             + text[-3000:])
        session.client.check()
        print("history: after a restart the window shows %s, %d / %d, and the next hand %s, %d / %d"
              % (games[-2], len(games) - 1, len(games) - 1, games[-1], len(games), len(games)))
    finally:
        session.stop()


# -- the day files: nothing lost ---------------------------------------------------

# The login opens both tables; the player sits in at each.
FILE_TABLES = localroom.demo_tables(2)
# What a client killed while it appends a hand leaves at the end of the file.
TORN = "***** Hand history for game #12"


def day_file_name(table):
    """The file name the client gives a table's day file."""
    return re.sub(r"[ \\/:*?\"<>|]", "_", table["name"]) + ".txt"


def day_files(session):
    """Table id -> the path of its day file, for the files there are."""
    found = {}
    for root, _, files in os.walk(session.env["HOME"]):
        if os.sep + "HandHistory" + os.sep not in root:
            continue
        for table in FILE_TABLES:
            path = os.path.join(root, day_file_name(table))
            if os.path.isfile(path):
                found[table["id"]] = path
    return found


def file_bytes(path):
    try:
        with open(path, "rb") as f:
            return f.read()
    except OSError:
        return b""


def heading(game):
    return ("Hand history for game #%s " % game).encode("ascii")


def ended_games(session, known):
    """(table id, game id) of the hands the client ended that are not in
    `known`, in the room's order."""
    log = session.client.log()
    return [(int(t), g) for t, g in re.findall(r"table (\d+): \w+, game (\d+)", session.room.log())
            if (int(t), g) not in known and "table %s game %s ended" % (t, g) in log]


def play_until(session, hands, wanted, what):
    """Gives the room go-aheads, one at a time, until wanted(hands) holds;
    each hand the client ends joins `hands` (table id, game id)."""
    for _ in range(12):
        if wanted(hands):
            return
        before = len(hands)
        session.room.go()
        try:
            session.wait(lambda: len(hands) + len(ended_games(session, hands)) > before, "a hand to end", 30.0)
        except SystemExit:
            continue
        hands.extend(ended_games(session, hands))
    if not wanted(hands):
        raise SystemExit("tableroom: %s: the hands %s\n%s" % (what, hands, session.room.log()[-3000:]))


def history_files_missing(session, path, table, games):
    """What a wait for a table's hands in its file found, for the failure."""
    text = file_bytes(path)
    counts = ", ".join("%s: %d" % (g, text.count(heading(g))) for g in games)
    said = [line for line in session.client.log().splitlines()
            if "handhistory" in line or ("table %d" % table) in line]
    return "every hand of table %d once in its file %s (times each is there: %s)\n%s" % (
        table, path, counts, "\n".join(said[-60:]))


def history_files_check(build, folder):
    """Two tables: one table's day file cannot be written (a folder in its
    place) while the other's can; the client is killed with a hand torn at
    the end of one file, and the other file is saved with CR LF line ends
    meanwhile. Every hand ends up once in its table's file, in order, and no
    byte that was in a file goes."""
    session = Session(build, folder, ["--sit-in", "--seat-table", "all", "--deal-on-stdin", "--tables", "2", "--step-ms", "60",
                                      "--pause-ms", "100", "--wait-ms", "200"], logging=HISTORY_LOGGING)
    try:
        hands = []
        played = lambda table: [g for t, g in hands if t == table]  # noqa: E731
        # The first hand, at either table, makes the day's folder.
        play_until(session, hands, lambda h: h, "a first hand")
        first = hands[0][0]
        session.wait(lambda: first in day_files(session), "the first hand's day file")
        writable = day_files(session)[first]
        blocked_table = next(t for t in FILE_TABLES if t["id"] != first)
        blocked = os.path.join(os.path.dirname(writable), day_file_name(blocked_table))
        os.mkdir(blocked)
        # Two hands at the blocked table; the other's hands go on arriving.
        start = len(hands)
        play_until(session, hands, lambda h: len([1 for t, _ in h[start:] if t == blocked_table["id"]]) >= 2
                   and h[-1][0] == first, "two hands at the blocked table, then one at the other")
        for game in played(first):
            session.wait(lambda: file_bytes(writable).count(heading(game)) == 1,
                         "game %s in its writable file while the other is blocked" % game)
        told = "hand histories cannot be written to"
        if session.client.log().count(told) != 1:
            raise SystemExit("tableroom: the blocked file told %d times, not once:\n%s"
                             % (session.client.log().count(told), session.client.log()[-3000:]))
        # Writable again: the held hands arrive, in order, with the next.
        os.rmdir(blocked)
        play_until(session, hands, lambda h: h[-1][0] == blocked_table["id"], "a hand at the unblocked table")
        for table in FILE_TABLES:
            # Looked for on every try: the unblocked table's file may come
            # only with its held hands.
            path_of = lambda: day_files(session).get(table["id"], "")  # noqa: E731
            session.wait(lambda: all(file_bytes(path_of()).count(heading(g)) == 1 for g in played(table["id"])),
                         lambda: history_files_missing(session, path_of(), table["id"], played(table["id"])))
            text = file_bytes(path_of())
            order = [text.index(heading(g)) for g in played(table["id"])]
            if order != sorted(order):
                raise SystemExit("tableroom: table %d's hands out of order in its file" % table["id"])
        print("history files: table %d's hands %s held while its file was a folder and written in order once it "
              "was free, table %d's %s written meanwhile; the player told once"
              % (blocked_table["id"], ", ".join(played(blocked_table["id"])), first, ", ".join(played(first))))

        # Killed in mid-write of a hand's text, not of the store's batch:
        # the rows so far are in.
        session.wait(lambda: {int(g) for _, g in hands} <= stored_games(session),
                     lambda: "the store's rows of %s (has %s)" % (hands, sorted(stored_games(session))),
                     HISTORY_STORE_TIMEOUT)
        # A torn hand at the end of one file; the other file saved again
        # with CR LF line ends while the client is away.
        files = day_files(session)
        torn_path, crlf_path = files[first], files[blocked_table["id"]]
        session.client.process.kill()
        session.client.process.wait()
        with open(torn_path, "ab") as f:
            f.write(TORN.encode("ascii"))
        crlf = file_bytes(crlf_path).replace(b"\n", b"\r\n")
        with open(crlf_path, "wb") as f:
            f.write(crlf)
        kept = {torn_path: file_bytes(torn_path), crlf_path: crlf}
        session.restart_client()
        start = len(hands)
        play_until(session, hands, lambda h: {t for t, _ in h[start:]} == {t["id"] for t in FILE_TABLES},
                   "a hand at each table after the restart")
        for path, before in kept.items():
            session.wait(lambda: file_bytes(path).startswith(before) and len(file_bytes(path)) > len(before),
                         "%s kept whole, with the next hand after it" % path)
        for table in FILE_TABLES:
            text = file_bytes(day_files(session)[table["id"]])
            for game in played(table["id"]):
                if text.count(heading(game)) != 1:
                    raise SystemExit("tableroom: game %s is %d times in table %d's file"
                                     % (game, text.count(heading(game)), table["id"]))
        session.wait(lambda: {int(g) for _, g in hands} <= stored_games(session),
                     lambda: "the store's rows of %s (has %s)" % (hands, sorted(stored_games(session))),
                     HISTORY_STORE_TIMEOUT)
        session.client.check()
        print("history files: after a kill the torn tail and the CR LF file kept, games %s each once in its "
              "table's file and in the store" % ", ".join(g for _, g in hands))
    finally:
        session.stop()


def from_the_top(*wids):
    """Each window's place in the screen's stacking order, 0 the topmost;
    None for a window not shown."""
    order = [wid for wid, _ in windows()]
    return [order.index(wid) if wid in order else None for wid in wids]


def history_front_check(build, folder):
    session = Session(build, folder, ["--sit-in", "--deal-on-stdin", "--step-ms", "60", "--pause-ms", "100",
                                      "--wait-ms", "1500"], logging=HISTORY_LOGGING)
    other = None
    try:
        # Two hands: the table's menu offers the history from the second on.
        games = []
        for _ in range(2):
            play_history_hand(session, games)
        session.wait(lambda: {int(g) for g in games} <= stored_games(session), "the hands in the store",
                     HISTORY_STORE_TIMEOUT)
        history = open_history_window(session, games)
        table = session.table
        # Another program's window over both.
        other = subprocess.Popen(["xlogo", "-geometry", "1280x800+0+0"], stdout=subprocess.DEVNULL,
                                 stderr=subprocess.DEVNULL)
        logo = session.wait(lambda: window("xlogo"), "the other program's window")
        session.wait(lambda: from_the_top(logo[0], history[0], table[0])[0] == 0, "the other window on top")
        asked = len(session.asks())
        ended = len(re.findall(r"table %d game \d+ ended" % TABLE["id"], session.client.log()))
        session.room.go()
        session.wait(lambda: len(session.asks()) > asked, "the room to ask the player for a move")

        def table_up():
            places = from_the_top(logo[0], history[0], table[0])
            return None not in places and places[2] < places[0] and places
        places = session.wait(table_up, "the table to come up over the other window for the player's turn")
        # Once raised, the order holds to the end of the hand.
        session.wait(lambda: len(re.findall(r"table %d game \d+ ended" % TABLE["id"], session.client.log())) > ended,
                     "the end of the hand")
        places = from_the_top(logo[0], history[0], table[0])
        if None in places or not places[1] < places[2] < places[0]:
            raise SystemExit("tableroom: from the top, the history window at %s, the table at %s, the other window "
                             "at %s: the table came up over its own history" % (places[1], places[2], places[0]))
        session.client.check()
        print("history front: on the player's turn the table came up over another window, its hand-history window "
              "stayed in front of it (%s, %s, %s from the top)" % (places[1], places[2], places[0]))
    finally:
        if other:
            other.terminate()
            other.wait(10)
        session.stop()


QUIT_QUESTION = "Are you sure?"


def ask_to_close(wid):
    """What a window manager's close button sends: WM_DELETE_WINDOW (the
    virtual screen has no window manager)."""
    import lobby2room  # noqa: E402
    lobby2room.ask_to_close(wid)


def bring_forward(wid):
    """Raises the window and gives it the keyboard; without a window manager
    xdotool's activation fails, so raise and focus are asked for apart."""
    for command in ("windowraise", "windowfocus"):
        subprocess.run(["xdotool", command, wid], capture_output=True)


def end_with_history_open(build, folder, way):
    """One run: a hand, its hand-history window open, then the client ended
    the player's way ("logout" or "quit"); the client must end by itself,
    cleanly."""
    session = Session(build, folder, ["--sit-in", "--deal-on-stdin", "--step-ms", "60", "--pause-ms", "100",
                                      "--wait-ms", "200"], logging=HISTORY_LOGGING)
    try:
        games = []
        # The "more" menu's entry is enabled from the hand after the first kept one.
        for _ in range(2):
            play_history_hand(session, games)
        open_history_window(session, games)
        session.client.check()
        lobby = session.wait(lambda: window(re.compile(r".*Lobby$")), "the lobby window")[0]
        if way == "logout":
            bring_forward(lobby)
            before = roomdriver.shown_ids()
            left, top, _, _ = geometry(lobby)
            xdotool("mousemove", "--window", lobby, "20", "10", "click", "1")
            session.wait(lambda: roomdriver.dropped_menu(before, left, top), "the account menu")
            # Log Out is the account menu's last entry: up from the top wraps to it.
            xdotool("key", "Up")
            xdotool("key", "Return")
        else:
            ask_to_close(lobby)
        question = session.wait(lambda: window(QUIT_QUESTION), "the question %r" % QUIT_QUESTION)[0]
        process = session.client.process
        for _ in range(5):
            bring_forward(question)
            time.sleep(0.3)
            xdotool("key", "space")
            try:
                process.wait(15)
                break
            except subprocess.TimeoutExpired:
                if not window(QUIT_QUESTION):
                    raise SystemExit("tableroom: %s: the client did not end\n%s" % (way, session.client.log()[-3000:]))
        if process.poll() is None:
            raise SystemExit("tableroom: %s: the question stayed, the client runs on" % way)
        fatal = [line for line in session.client.log().splitlines() if roomdriver.FATAL.search(line)]
        if process.returncode != 0 or fatal:
            raise SystemExit("tableroom: %s with the hand-history window open: the client ended with %s\n%s"
                             % (way, process.returncode, "\n".join(fatal[:20]) or session.client.log()[-3000:]))
        print("history-quit: %s with the hand-history window of game %s open: the client ended cleanly"
              % (way, games[-1]))
    finally:
        session.stop()


def history_quit_check(build, folder, rounds):
    for round_ in range(rounds):
        for way in ("logout", "quit"):
            where = os.path.join(folder, "%s-%d" % (way, round_))
            os.mkdir(where)
            end_with_history_open(build, where, way)


# The file systems small_disk_installation mounted, for the end of the run.
SMALL_DISKS = []


def small_disk_installation(build, folder, *args, **kwargs):
    """make_installation with the copy's Tmp on a file system of its own of
    2 MB (tmpfs, needs root), the stores and the client's log (kept outside,
    where a full disk does not cut it) as the copy had them."""
    client_dir = roomdriver.make_installation(build, folder, *args, **kwargs)
    tmp = os.path.realpath(os.path.join(client_dir, "../Tmp"))
    kept = os.path.join(folder, "tmp-before")
    shutil.copytree(tmp, kept)
    subprocess.run(["mount", "-t", "tmpfs", "-o", "size=2m,mode=0755", "kvstores", tmp], check=True)
    SMALL_DISKS.append(tmp)
    shutil.copytree(kept, tmp, dirs_exist_ok=True)
    log = os.path.join(folder, "client.log")
    open(log, "w").close()
    os.symlink(log, os.path.join(tmp, "client.log"))
    return client_dir


def fill_disk(path):
    """Writes a file at path until its file system takes no byte more."""
    with open(path, "wb", buffering=0) as f:
        block = b"\0" * 65536
        try:
            while True:
                f.write(block)
        except OSError:
            pass
        for size in (4096, 512, 1):
            try:
                while True:
                    f.write(b"\0" * size)
            except OSError:
                pass


def history_store_check(build, folder, out=None):
    """The disk under the hand-history store fills after the start: the hands
    played reach the day's file, the store takes none of them, the player is
    told once (the box's picture to out/handhistory-store-full.png when out
    is given); after the client's end and a new start with room on the disk
    again, every hand played is in the store."""
    if os.geteuid() != 0:
        raise SystemExit("tableroom: history-store mounts a small file system and needs root")
    filler = []

    def fill(client_dir):
        filler.append(os.path.join(client_dir, "../Tmp/filler"))
        fill_disk(filler[0])

    global make_installation
    plain = make_installation
    make_installation = small_disk_installation
    session = None
    try:
        session = Session(build, folder, ["--sit-in", "--deal-on-stdin", "--step-ms", "60", "--pause-ms", "100",
                                          "--wait-ms", "200"], logging=HISTORY_LOGGING, before_login=fill)
        make_installation = plain
        games = []
        for _ in range(3):
            play_history_hand(session, games)
        print("history-store: the disk under the store is full; hands %s are in the day's file" % ", ".join(games))
        said = "hand rows not stored, kept in "
        session.wait(lambda: said in session.client.log(), "the rows kept outside the store\n%s" %
                     session.client.log()[-3000:], HISTORY_STORE_TIMEOUT)
        told = session.wait(lambda: window("Error"), "the box that tells the player")
        if out:
            time.sleep(1.0)  # the first paint
            shoot(told[0], told[1], os.path.join(out, "handhistory-store-full.png"))
        kept = re.search(r"kept in (\S+) for the next write", session.client.log()).group(1)
        print("history-store: the store took none (%s); kept in %s; the player told in \"%s\"" %
              (", ".join(sorted(stored_games(session))) or "no rows", kept, told[1]))
        # Log Out and the end of the program, the disk still full.
        session.client.stop()
        os.remove(filler[0])
        session.before_login = None
        session.client = Client(session.client_dir, session.env)
        session.open_table()
        session.wait(lambda: set(games) <= {str(game) for game in stored_games(session)},
                     "every hand in the store after the next start: %s of %s\n%s" %
                     (sorted(stored_games(session)), games, session.client.log()[-3000:]), HISTORY_STORE_TIMEOUT)
        if os.path.exists(kept):
            raise SystemExit("tableroom: %s is left after its rows went into the store" % kept)
        print("history-store: after the next start the store holds %s; %s is gone" %
              (", ".join(sorted(str(game) for game in stored_games(session))), kept))
    finally:
        make_installation = plain
        if session:
            session.stop()
        while SMALL_DISKS:
            # Lazily: the client's last files may still be closing.
            subprocess.run(["umount", "-l", SMALL_DISKS.pop()], check=False)


def run(build, mode, out):
    with private_folder("kvtable-") as folder:
        if mode == "check":
            check(build, folder)
        elif mode == "chat":
            chat_check(build, folder)
        elif mode == "history":
            history_check(build, folder, out)
        elif mode == "history-files":
            history_files_check(build, folder)
        elif mode == "history-front":
            history_front_check(build, folder)
        elif mode == "history-store":
            history_store_check(build, folder, out if len(sys.argv) > 3 else None)
        elif mode == "history-quit":
            history_quit_check(build, folder, int(out) if out.isdigit() else 2)
        else:
            screenshots(build, folder, out)


def main():
    if len(sys.argv) < 3 or sys.argv[2] not in ("check", "chat", "history", "history-files", "history-front",
                                                     "history-quit", "history-store", "screenshot"):
        sys.stderr.write(__doc__)
        return 2
    with on_a_screen():
        run(os.path.abspath(sys.argv[1]), sys.argv[2], sys.argv[3] if len(sys.argv) > 3 else "docs/screenshots")
    return 0


if __name__ == "__main__":
    sys.exit(main())
