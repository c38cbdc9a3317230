#!/usr/bin/env python3
"""The designer window end to end: the real client in developer mode against
the local room.

  designercheck.py BUILD_DIR

Starts the built client of a copy of the installation with --designer and
KV_DESIGNER_PAGES=1 beside the local room, on a virtual screen of its own.
Then:
  1. the designer window shows the core's pages "Connection",
     "ManInTheMiddle" and "Themes";
  2. "FakeLogin" on the ManInTheMiddle page logs the player "fakelogin" in:
     the login window goes, and the room never saw a login;
  3. the lobby plug-in hands over its pages "PokerLobby" and "TrnLobby", and
     "Show" on the lobby page opens the beam buy-in dialog from the page's
     made-up offer, routed through the core;
  4. on the Connection page, with configuration updates switched off, the
     preset "Second local room" and "Apply" restart the client, which then
     connects to a second local room running on the preset's ports;
  5. a client of lobby type "qml2": "Show" on the tournament page with the
     status "Running" fills the second-generation lobby's tournament panel
     for 12346, which takes the made-up details and shows the running
     tournament's stacks.
Exits non-zero when a step does not come within its time. Needs xdotool.
"""

import os
import re
import sqlite3
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from roomdriver import (PLACES_LOGGING, FATAL, LOGIN_TITLE, Room, click_at, client_env, geometry,  # noqa: E402
                        make_installation, steps_main, stop, wait_for, window, windows, xdotool)

# The second local room's ports, as res/config/connections.xml names them.
SECOND_GAME_PORT = 29200
SECOND_WEB_PORT = 29280
SECOND_LINKS = {
    "clientip_1": "127.0.0.1:%d" % SECOND_GAME_PORT,
    "link_encryptionkey_add": "http://127.0.0.1:%d/rest/clientid/add" % SECOND_WEB_PORT,
    "link_encryptionkey_update": "http://127.0.0.1:%d/rest/clientid/update" % SECOND_WEB_PORT,
}
PAGES = ("Connection", "ManInTheMiddle", "Themes", "PokerLobby", "TrnLobby")
# The beam buy-in dialog's title: the text of its key "BEAM".
BEAM_TITLE = re.compile(r"^Beam")
PLACE = re.compile(r'^kestrova\.places: (\w+) at (-?\d+),(-?\d+) size (\d+)x(\d+)(.*) in "Designer"$', re.M)
# The second-generation lobby's page: its window's size and the items it
# reports ("lobby2 item NAME shown|hidden x,y,w,h 'text'", a button's
# "checked" or "unchecked" after it).
LOBBY2_SIZE = (1120, 733)
# An item squeezed by its box reports a negative size.
LOBBY2_ITEM = re.compile(r"lobby2 item (\w+) (shown|hidden) (-?\d+),(-?\d+),(-?\d+),(-?\d+) '(.*)'"
                         r"(?: (?:un)?checked)?$", re.M)
TEST_TOURNAMENT = 12346
# The stacks the tournament page makes up for its test tournaments:
# smallest, average and largest, as the panel writes them.
TEST_STACKS = ("13", "2,000", "22,123")


def place(log, widget):
    """(x, y, width, height, rest of the line) of the newest place line of a
    widget in the designer window; None before one."""
    found = [m for m in PLACE.finditer(log) if m.group(1) == widget]
    if not found:
        return None
    m = found[-1]
    return tuple(int(m.group(n)) for n in range(2, 6)) + (m.group(6),)


def port_free(port):
    import socket
    probe = socket.socket()
    # As the room binds: the closed connections of the run before leave the
    # port in TIME_WAIT for a minute, which keeps no listener out.
    probe.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
    try:
        probe.bind(("127.0.0.1", port))
        return True
    except OSError:
        return False
    finally:
        probe.close()


def clients_of(client):
    """Pids of the programs running from the installation's client folder:
    the first client and the one its restart started."""
    pids = []
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            if os.readlink("/proc/%s/cwd" % entry) == os.path.realpath(client) and \
                    os.path.basename(os.readlink("/proc/%s/exe" % entry)) == "main":
                pids.append(int(entry))
        except OSError:
            continue
    return pids


class Check:
    def __init__(self, build, folder, lobby2=False):
        """With lobby2 the client runs the second-generation lobby, whose
        tournament panel the tournament page fills, and no second room."""
        self.folder = folder
        self.client = make_installation(build, folder, settings={"pokerlobbytype": "qml2"} if lobby2 else None)
        self.room = Room(self.client, [])
        self.second = None
        if not lobby2:
            self.start_second_room(folder)
        env = client_env(folder, PLACES_LOGGING + (";kestrova.lobby2.debug=true" if lobby2 else ""))
        env["KV_DESIGNER_PAGES"] = "1"
        self.log_path = os.path.join(folder, "client.log")
        with open(self.log_path, "w") as log:
            self.process = subprocess.Popen(["./main", "--designer"], cwd=self.client, env=env,
                                            stdout=subprocess.DEVNULL, stderr=log)

    def start_second_room(self, folder):
        # The second room reads its ports from a configuration of its own.
        second = os.path.join(folder, "second.sqlite")
        with sqlite3.connect(os.path.join(self.client, "../Resources/config.sqlite")) as source, \
                sqlite3.connect(second) as target:
            source.backup(target)
        with sqlite3.connect(second) as db:
            db.executemany("INSERT OR REPLACE INTO tbl_config (COV_cKey, COV_cValue) VALUES (?, ?)",
                           SECOND_LINKS.items())
        self.second_log = open(os.path.join(folder, "second-room.log"), "w+")
        self.second = subprocess.Popen([sys.executable, os.path.join(os.path.dirname(__file__), "..",
                                                                     "localroom/localroom.py"),
                                        "--config", second], stderr=self.second_log)
        wait_for(lambda: "game server on" in self.second_says() or self.second.poll() is not None,
                 "the second local room to start")
        if self.second.poll() is not None:
            raise SystemExit("designercheck: the second local room did not start:\n" + self.second_says())

    def second_says(self):
        self.second_log.seek(0)
        return self.second_log.read()

    def client_log(self):
        with open(self.log_path, errors="replace") as f:
            return f.read()

    def check_log(self):
        fatal = [line for line in self.client_log().splitlines() if FATAL.search(line)]
        if fatal:
            raise SystemExit("designercheck: the client reported:\n" + "\n".join(fatal[:20]))

    def wait(self, condition, what, timeout=120.0):
        def checked():
            self.check_log()
            return condition()
        return wait_for(checked, what, timeout)

    def designer(self):
        return window("Designer")

    def press(self, widget, at=None):
        """Clicks a widget of the designer window: its middle, or the point
        `at` inside it."""
        shown = self.wait(lambda: self.designer() and place(self.client_log(), widget),
                          "the widget %s in the designer window" % widget)
        wid = self.designer()[0]
        x, y, w, h, _ = place(self.client_log(), widget)
        left, top, _, _ = geometry(wid)
        xdotool("windowraise", wid)
        if at:
            click_at((left + x + at[0], top + y + at[1], 1, 1))
        else:
            click_at((left + x, top + y, w, h))
        return shown

    def lobby2(self):
        """The second-generation lobby's window: the one of its page's size."""
        for wid, title in windows():
            try:
                if geometry(wid)[2:] == LOBBY2_SIZE and not LOGIN_TITLE.match(title):
                    return wid
            except AttributeError:  # gone meanwhile
                continue
        return None

    def lobby2_item(self, name, shown=True):
        """(x, y, width, height) of an item the lobby's page reports in the
        state asked for, from its newest line; None otherwise."""
        found = [m for m in LOBBY2_ITEM.finditer(self.client_log()) if m.group(1) == name]
        if not found or (found[-1].group(2) == "shown") != shown:
            return None
        return tuple(int(found[-1].group(n)) for n in range(3, 7))

    def lobby2_text(self, name):
        """The text of an item the lobby's page shows, from its newest line;
        None while it is hidden or not reported."""
        found = [m for m in LOBBY2_ITEM.finditer(self.client_log()) if m.group(1) == name]
        return found[-1].group(7) if found and found[-1].group(2) == "shown" else None

    def press_lobby2(self, name):
        rect = self.wait(lambda: self.lobby2() and self.lobby2_item(name), "the lobby's item " + name)
        wid = self.lobby2()
        left, top, _, _ = geometry(wid)
        xdotool("windowraise", wid)
        click_at((left + rect[0], top + rect[1], rect[2], rect[3]))

    def open_tab(self, name):
        def tab():
            found = place(self.client_log(), "TB_DesignerPages")
            if not found:
                return None
            listed = found[4].strip()[len("tabs "):].split(";")
            tabs = dict(item.split("=", 1) for item in listed if "=" in item)
            return found, tabs.get(name)
        found, rect = self.wait(lambda: (tab() or (None, None))[1] and tab(), "the tab " + name)
        x, y = found[0], found[1]
        tx, ty, tw, th = (int(v) for v in rect.split(","))
        wid = self.designer()[0]
        left, top, _, _ = geometry(wid)
        xdotool("windowraise", wid)
        since = len(self.client_log())
        click_at((left + x + tx, top + y + ty, tw, th))
        # The page's widgets say where they are as it shows.
        self.wait(lambda: PLACE.search(self.client_log(), since), "the page of the tab " + name)

    def stop(self):
        for pid in clients_of(self.client):
            try:
                os.kill(pid, 15)
            except OSError:
                pass
        stop(self.process)
        self.room.stop()
        if self.second:
            stop(self.second)
            self.second_log.close()


def step(failures, what, ok):
    print("%s: %s" % ("ok" if ok else "FAILED", what))
    if not ok:
        failures.append(what)
    return ok


def trn_panel(build, failures):
    """A client of the second-generation lobby: its tournament panel shows
    the tournament page's test tournament 12346 in "Running"."""
    with tempfile.TemporaryDirectory(prefix="kvdesigner2-") as folder:
        os.chmod(folder, 0o700)
        check = Check(build, folder, lobby2=True)
        try:
            check.wait(lambda: "designer window shows the page TrnLobby" in check.client_log(), "the designer pages")
            check.press_lobby2("menu_trns")
            # The panel loads and then shows the list's chosen tournament; the
            # room may answer between two of the page's reports, so its
            # loading view need not be seen.
            check.wait(lambda: check.lobby2_item("trnRightDlg") and
                       (check.lobby2_item("trnLoading") or check.lobby2_item("trnMain")), "the tournament panel", 60)
            xdotool("windowsize", check.designer()[0], "900", "760")
            check.open_tab("TrnLobby")
            # Its mark: the middle of a stretched radio button hits nothing.
            check.press("RB_TrnStatusRunning", at=(8, 8))
            since = len(check.client_log())
            check.press("PB_TournamentLobby")
            shows = "tournament panel shows %d" % TEST_TOURNAMENT
            check.wait(lambda: shows in check.client_log()[since:], shows, 60)
            # The panel showed the list's tournament before, stacks included:
            # only the page's made-up stacks say its details reached the panel.
            def stacks():
                return tuple(check.lobby2_text(name) for name in
                             ("trnSmallestStack", "trnAverageStack", "trnLargestStack"))
            check.wait(lambda: stacks() == TEST_STACKS, lambda: "the panel's stacks of %d %s (shown: %s)" % (
                TEST_TOURNAMENT, TEST_STACKS, stacks()), 60)
            step(failures, "the tournament page's Running fills the qml2 panel for %d" % TEST_TOURNAMENT,
                 check.lobby2_item("trnMain") is not None and check.lobby2_item("trnStacksBox") is not None)
        except SystemExit:
            print("\n".join(line for line in check.client_log().splitlines() if "lobby2" in line)[-3000:])
            raise
        finally:
            if failures:
                print(check.client_log()[-4000:])
            check.stop()


def run(build):
    failures = []
    for port in (SECOND_GAME_PORT, SECOND_WEB_PORT):
        if not port_free(port):
            raise SystemExit("designercheck: port %d of the second local room is taken" % port)
    with tempfile.TemporaryDirectory(prefix="kvdesigner-") as folder:
        os.chmod(folder, 0o700)
        check = Check(build, folder)
        try:
            check.wait(lambda: all("designer window shows the page %s" % page in check.client_log()
                                   for page in PAGES), "the designer pages")
            step(failures, "the designer window shows %s" % ", ".join(PAGES), check.designer() is not None)

            check.wait(lambda: window(LOGIN_TITLE), "the login window")
            check.open_tab("ManInTheMiddle")
            check.press("PB_FakeLogin")
            gone = check.wait(lambda: window(LOGIN_TITLE) is None, "the login window to go", 60)
            step(failures, "FakeLogin logs in without the room",
                 gone and "logged in" not in check.room.log())

            # Wide enough for every page's tab.
            xdotool("windowsize", check.designer()[0], "900", "760")
            shown_before = window(BEAM_TITLE) is not None
            check.open_tab("PokerLobby")
            check.press("PB_ShowBeam")
            beam = check.wait(lambda: window(BEAM_TITLE), "the beam buy-in dialog", 60)
            step(failures, "the lobby page's Show opens the beam buy-in dialog",
                 not shown_before and beam is not None)

            check.open_tab("Connection")
            # The page was laid out before the window grew, and it places its
            # widgets anew (and says so) only once shown: clicked on the old
            # places, the presets' click took "Local room" and the one on
            # Apply hit nothing. Its group box spans the window when laid out.
            width = geometry(check.designer()[0])[2]

            def spans(found):
                return found and 2 * found[0] + found[2] == width
            check.wait(lambda: spans(place(check.client_log(), "GB_DisableConfigUpdates")),
                       "the Connection page laid out at the window's width %d" % width, 60)
            # The check mark of the group box's title switches the updates off.
            check.press("GB_DisableConfigUpdates", at=(8, 8))
            check.press("Preset_Second_local_room")
            first = check.process
            check.press("PB_Apply")
            ended = check.wait(lambda: first.poll() is not None, "the client to end for its restart", 60)
            step(failures, "Apply ends the client", ended)
            restarted = check.wait(lambda: [pid for pid in clients_of(check.client) if pid != first.pid],
                                   "the client to start again", 60)
            step(failures, "the client starts again", bool(restarted))
            step(failures, "the restarted client connects to the second local room",
                 check.wait(lambda: "hello GCLC" in check.second_says(), "a hello at the second room", 120))
            with sqlite3.connect(os.path.join(check.client, "../Resources/config.sqlite")) as db:
                server = db.execute("SELECT COV_cValue FROM tbl_config WHERE COV_cKey = 'clientip_1'").fetchone()
            step(failures, "the configuration names the second room",
                 server and server[0] == "127.0.0.1:%d,%d" % (SECOND_GAME_PORT, SECOND_GAME_PORT + 1))
        except SystemExit:
            print("\n".join(line for line in check.client_log().splitlines() if "Designer" in line)[-3000:])
            raise
        finally:
            if failures:
                print(check.client_log()[-4000:])
            check.stop()
    trn_panel(build, failures)
    return failures


def main():
    return steps_main(run, "designercheck", __doc__)


if __name__ == "__main__":
    sys.exit(main())
