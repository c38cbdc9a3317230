#!/usr/bin/env python3
"""Checks that logging out and restarting end the client at once.

  logoutcheck.py BUILD_DIR [logout]

Runs the built client (the real program and plug-ins) on a display against
the local room, logs in as the room's account through the login window,
chooses the account menu's last entry (Log Out) and answers its question
("Are you sure you want to quit?") with Yes. The room ends the connection on
the client's disconnect request, as the real room does. Reported: the times
from the answer to the end of the connection and from there to the end of
the process (at most KV_QUIT_LIMIT_MS, default 1000), and the connections the
room saw (exactly one). Exits non-zero when a check fails. Needs DISPLAY
(check-logout starts Xvfb) and xdotool.

The client offers no way to restart it yet: the one shipped language and
the one lobby type leave nothing whose change asks for a restart.
"""

import os
import queue
import sqlite3
import subprocess
import sys
import tempfile
import threading
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "localroom"))
import clientdemo  # noqa: E402
import fakeroom  # noqa: E402
import roomdriver  # noqa: E402

ACCOUNT = ("demo", "demo")
QUIT_TITLE = "Are you sure?"
QUIT_LIMIT_S = float(os.environ.get("KV_QUIT_LIMIT_MS", "1000")) / 1000.0


class Room:
    """The local room with its log lines collected as they come."""

    def __init__(self, client):
        # The login opens the demo table, so the client quits with a table open.
        self.process = clientdemo.start_room(client, ["--open-at-login"])
        self.lines = []
        self.lock = threading.Lock()
        self.arrived = queue.Queue()
        threading.Thread(target=self.read, daemon=True).start()

    def read(self):
        for line in self.process.stderr:
            with self.lock:
                self.lines.append((time.monotonic(), line.rstrip("\n")))
            self.arrived.put(None)

    def count(self, text, since=0.0):
        with self.lock:
            return sum(1 for when, line in self.lines if text in line and when >= since)

    def wait_for(self, text, timeout, since=0.0):
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            if self.count(text, since):
                return True
            try:
                self.arrived.get(timeout=0.1)
            except queue.Empty:
                pass
        return False

    def dump(self):
        with self.lock:
            return "\n".join(line for _, line in self.lines)


def xdotool(*args):
    return subprocess.run(["xdotool"] + list(args), capture_output=True, text=True).stdout.strip()


def visible_window(name, timeout=60.0):
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        ids = xdotool("search", "--onlyvisible", "--name", name).split()
        if ids:
            return ids[-1]
        time.sleep(0.1)
    raise SystemExit("no window %r within %ds" % (name, timeout))


def log_in(room):
    window = visible_window(clientdemo.LOGIN_TITLE)
    xdotool("windowactivate", "--sync", window)
    time.sleep(0.3)
    # The name field has the focus; the password field follows it.
    xdotool("key", "--clearmodifiers", "ctrl+a")
    xdotool("type", "--delay", "20", ACCOUNT[0])
    xdotool("key", "Tab")
    xdotool("type", "--delay", "20", ACCOUNT[1])
    xdotool("key", "Return")
    if not room.wait_for("%s logged in" % ACCOUNT[0], 30):
        raise SystemExit("the room logged nobody in:\n" + room.dump())


def menu_bar_item(window, index):
    """Clicks the index-th title of the menu bar at the top of the window."""
    geometry = dict(line.split("=") for line in xdotool("getwindowgeometry", "--shell", window).splitlines())
    # The menu bar's first row; titles about 90 pixels apart in the shipped
    # theme, the first one starting at the window's left edge.
    xdotool("mousemove", "--window", window, str(20 + 90 * index), "10", "click", "1")
    return geometry


def ask_logout(window, room):
    xdotool("windowactivate", "--sync", window)
    # Keys pressed before the menu dropped down would go to the lobby.
    before = roomdriver.shown_ids()
    left, top, _, _ = roomdriver.geometry("0x%x" % int(window))
    menu_bar_item(window, 0)
    roomdriver.wait_for(lambda: roomdriver.dropped_menu(before, left, top), "the account menu", 30)
    # Logout is the account menu's last entry: up from the top wraps to it.
    xdotool("key", "Up")
    xdotool("key", "Return")
    # It asks whether to quit; Yes, the first of its buttons, takes the focus
    # once the box is up. On a busy machine a key can come before the focus:
    # it is pressed again while the box stays and the room heard nothing.
    question = visible_window(QUIT_TITLE, 15)
    for _ in range(5):
        xdotool("windowactivate", "--sync", question)
        time.sleep(0.3)
        started = time.monotonic()
        xdotool("key", "space")
        if room.wait_for("the client asked to disconnect", 3, since=started - 0.1) or \
                not xdotool("search", "--onlyvisible", "--name", QUIT_TITLE):
            break
    return started


def main_pids(client):
    """The processes running this installation's program."""
    exe = os.path.realpath(os.path.join(client, "main"))
    pids = []
    for entry in os.listdir("/proc"):
        if entry.isdigit():
            try:
                if os.path.realpath("/proc/%s/exe" % entry) == exe:
                    pids.append(int(entry))
            except OSError:
                pass
    return pids


def wait_gone(process, timeout):
    try:
        process.wait(timeout)
        return True
    except subprocess.TimeoutExpired:
        return False


def check_env():
    """The client's environment for the checks: the web engine's sandbox off
    for root; the sanitizers' exit report is not part of the client's
    quitting."""
    env = dict(os.environ)
    # Real windows, whatever platform the shell set for the unit tests.
    env["QT_QPA_PLATFORM"] = "xcb"
    if os.geteuid() == 0:
        env["QTWEBENGINE_DISABLE_SANDBOX"] = "1"
    env["ASAN_OPTIONS"] = env.get("ASAN_OPTIONS", "") + ":detect_leaks=0"
    return env


def end_run(process, client, room, failures, folder, log):
    """Ends the client and the room; on a failure shows what both said."""
    if process.poll() is None:
        process.kill()
        process.wait()
    for pid in main_pids(client):
        os.kill(pid, 9)
    clientdemo.stop(room.process)
    if failures:
        print(room.dump())
        log.close()
        with open(os.path.join(folder, "client.log")) as f:
            print(f.read()[-4000:])


def run(kind, build, env):
    failures = []
    with tempfile.TemporaryDirectory(prefix="kvlogout-") as folder:
        os.chmod(folder, 0o700)
        client = clientdemo.make_installation(build, folder)
        room = Room(client)
        log = open(os.path.join(folder, "client.log"), "w")
        process = subprocess.Popen(["./main"], cwd=client, env=env, stdout=log, stderr=log)
        try:
            log_in(room)
            lobby = visible_window("Lobby", 30)
            visible_window(r"\(%d\)" % fakeroom.DEMO_TABLE["id"], 60)  # the table window the login opens
            asked = ask_logout(lobby, room)
            if not wait_gone(process, 15):
                failures.append("%s: the client did not end" % kind)
            ended = time.monotonic()
            print("%s: the client ended %.0f ms after the request" % (kind, (ended - asked) * 1000))
            with room.lock:
                closed = [when for when, line in room.lines if "connection closed" in line]
            if not closed:
                failures.append("%s: the connection did not end" % kind)
            else:
                # What the client controls: from the end of the connection,
                # which the room makes on the disconnect request, to its own.
                took = ended - closed[0]
                print("%s: the connection ended %.0f ms after the request, the client %.0f ms after that"
                      % (kind, (closed[0] - asked) * 1000, took * 1000))
                if took > QUIT_LIMIT_S:
                    failures.append("%s: the client took %.0f ms to end after its connection" % (kind, took * 1000))
            # A late reconnection would show within the time the room needs
            # to serve one.
            time.sleep(2.0)
            hellos = room.count("hello G")
            print("%s: the room saw %d connection(s)" % (kind, hellos))
            expected = 1
            if hellos != expected:
                failures.append("%s: %d connections instead of %d" % (kind, hellos, expected))
        finally:
            end_run(process, client, room, failures, folder, log)
    return failures


def main():
    if len(sys.argv) < 2:
        sys.stderr.write(__doc__)
        return 2
    build = os.path.abspath(sys.argv[1])
    kinds = sys.argv[2:] or ["logout"]
    if any(kind != "logout" for kind in kinds):
        sys.stderr.write(__doc__)
        return 2
    env = check_env()
    failures = []
    for kind in kinds:
        failures += run(kind, build, env)
    for failure in failures:
        print("FAILED: " + failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
