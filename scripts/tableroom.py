#!/usr/bin/env python3
"""Runs the built client on a display against the local room, logs in and
waits for the table the room's login answer lists.

  tableroom.py BUILD_DIR check           the whole road, as a test: the room
                                         sees "RQTC" and "RQTI", and the table
                                         window's title is the one built from
                                         the room's table information
  tableroom.py BUILD_DIR screenshot DIR  the table window while it connects
                                         (DIR/table-connecting.png) and once
                                         the table is in (DIR/table-window.png)

The client runs from a copy of the build's installation tree on ports picked
now, so several runs do not meet. The login is typed into the login window
with xdotool; the pictures come from ImageMagick's import. Without DISPLAY it
starts a virtual screen of its own (Xvfb). Needs xdotool, xwininfo and
ImageMagick.
"""

import os
import re
import shutil
import socket
import sqlite3
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(ROOT, "core/tests/fakeroom"))
import fakeroom  # noqa: E402

LOGIN_TITLE = re.compile(r".* - Log in$")
CONNECTING_TITLE = "Refreshing the table information."
TABLE = fakeroom.DEMO_TABLE
# The title the client builds from the room's table information.
TABLE_TITLE = re.compile(r"^%d - %s \(%d\) - NL Hold'em - Blinds \S+/\S+ - \[ .+ \]$"
                         % (TABLE["seats"], re.escape(TABLE["name"]), TABLE["id"]))
TIMEOUT = 60.0


def free_port():
    with socket.socket() as probe:
        probe.bind(("127.0.0.1", 0))
        return probe.getsockname()[1]


def make_installation(build, folder):
    """A copy of the installation whose configuration points at free ports."""
    contents = os.path.join(folder, "Contents")
    shutil.copytree(os.path.join(build, "stage/Contents"), contents, symlinks=True)
    os.chmod(os.path.join(contents, "Client/Plugins"), 0o755)
    game, web = free_port(), free_port()
    with sqlite3.connect(os.path.join(contents, "Resources/config.sqlite")) as db:
        for key, value in db.execute("SELECT COV_cKey, COV_cValue FROM tbl_config").fetchall():
            new = value.replace("127.0.0.1:29100", "127.0.0.1:%d" % game).replace("127.0.0.1:29180",
                                                                                     "127.0.0.1:%d" % web)
            if new != value:
                db.execute("UPDATE tbl_config SET COV_cValue = ? WHERE COV_cKey = ?", (new, key))
    return os.path.join(contents, "Client")


class Room:
    """The local room beside the client; its log says what it answered."""

    def __init__(self, client, delay_ms):
        log_path = os.path.join(client, "../Tmp/room.log")
        self.log_file = open(log_path, "w+")
        self.process = subprocess.Popen(
            [sys.executable, os.path.join(ROOT, "core/tests/fakeroom/localroom.py"), "--config",
             os.path.join(client, "../Resources/config.sqlite"), "--table-delay-ms", str(delay_ms)],
            stderr=self.log_file)
        wait_for(lambda: "game server on" in self.log(), "the local room to start")

    def log(self):
        self.log_file.seek(0)
        return self.log_file.read()

    def stop(self):
        stop(self.process)
        self.log_file.close()


def wait_for(condition, what, timeout=TIMEOUT):
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        value = condition()
        if value:
            return value
        time.sleep(0.05)
    raise SystemExit("tableroom: gave up waiting for %s; windows: %s" % (what, windows()))


def windows():
    """(id, title) of every viewable top-level window."""
    tree = subprocess.run(["xwininfo", "-root", "-children"], capture_output=True, text=True).stdout
    found = []
    for match in re.finditer(r'^\s+(0x[0-9a-f]+) "([^"]*)"', tree, re.M):
        info = subprocess.run(["xwininfo", "-id", match.group(1)], capture_output=True, text=True).stdout
        if "IsViewable" in info:
            found.append((match.group(1), match.group(2)))
    return found


def window(title):
    """The id of the viewable window whose title matches (a text or a pattern)."""
    for wid, name in windows():
        if (title.match(name) if hasattr(title, "match") else name == title):
            return wid, name
    return None


def xdotool(*args):
    subprocess.run(["xdotool"] + list(args), check=True, capture_output=True)


def stop(process):
    process.terminate()
    try:
        process.wait(10)
    except subprocess.TimeoutExpired:
        process.kill()
        process.wait()


def shoot(wid, title, png):
    """The window's picture under a bar with its title: the virtual screen has
    no window manager to draw one."""
    os.makedirs(os.path.dirname(os.path.abspath(png)), exist_ok=True)
    subprocess.run(["import", "-window", wid, png], check=True)
    subprocess.run(["convert", png, "-gravity", "north", "-background", "#2f3437", "-splice", "0x26",
                    "-font", "DejaVu-Sans", "-pointsize", "13", "-fill", "#f0f0f0", "-annotate", "+0+5", title,
                    png], check=True)


def run(build, mode, out):
    env = dict(os.environ)
    if os.geteuid() == 0:
        # The web engine's sandbox cannot run as root.
        env["QTWEBENGINE_DISABLE_SANDBOX"] = "1"
    env.setdefault("ASAN_OPTIONS", "detect_leaks=0")
    with tempfile.TemporaryDirectory(prefix="kvtable-") as folder:
        os.chmod(folder, 0o700)
        env.setdefault("XDG_RUNTIME_DIR", folder)
        client = make_installation(build, folder)
        # The table window is seen before its information arrives, the
        # pictures need it a little longer.
        room = Room(client, 3000 if mode == "screenshot" else 1500)
        process = subprocess.Popen(["./main"], cwd=client, env=env, stdout=subprocess.DEVNULL,
                                   stderr=open(os.path.join(client, "../Tmp/client.log"), "w"))
        try:
            login = wait_for(lambda: window(LOGIN_TITLE), "the login window")
            type_login(login[0])
            wait_for(lambda: "demo logged in" in room.log(), "the login\n" + room.log())
            connecting = wait_for(lambda: window(CONNECTING_TITLE), "the table window while it connects")
            if mode == "screenshot":
                time.sleep(1.0)  # the first paint
                shoot(connecting[0], connecting[1], os.path.join(out, "table-connecting.png"))
            table = wait_for(lambda: window(TABLE_TITLE), "the table window's built title\n" + room.log())
            log = room.log()
            for tag in ("RQTC", "RQTI"):
                if "answered %s for table %d" % (tag, TABLE["id"]) not in log:
                    raise SystemExit("tableroom: the room did not answer %s:\n%s" % (tag, log))
            if mode == "screenshot":
                time.sleep(1.5)  # the scene's first paint
                shoot(table[0], table[1], os.path.join(out, "table-window.png"))
            print("table window: %s" % table[1])
            if process.poll() is not None:
                raise SystemExit("tableroom: the client ended")
        finally:
            stop(process)
            room.stop()


def type_login(wid):
    """Types the room's account into the login window."""
    xdotool("windowfocus", "--sync", wid)
    time.sleep(0.3)
    xdotool("type", "--delay", "20", "demo")
    xdotool("key", "Tab")
    xdotool("type", "--delay", "20", "demo")
    xdotool("key", "Return")


def own_display():
    """A virtual screen of its own, on a display number the server picks, so
    runs started at once never share one."""
    read, write = os.pipe()
    server = subprocess.Popen(["Xvfb", "-displayfd", str(write), "-screen", "0", "1280x800x24", "-nolisten", "tcp"],
                              pass_fds=(write,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write)
    with os.fdopen(read) as pipe:
        number = pipe.readline().strip()
    if not number:
        stop(server)
        raise SystemExit("tableroom: the virtual screen did not start")
    os.environ["DISPLAY"] = ":" + number
    return server


def main():
    if len(sys.argv) < 3 or sys.argv[2] not in ("check", "screenshot"):
        sys.stderr.write(__doc__)
        return 2
    server = None if os.environ.get("DISPLAY") else own_display()
    try:
        run(os.path.abspath(sys.argv[1]), sys.argv[2], sys.argv[3] if len(sys.argv) > 3 else "docs/screenshots")
    finally:
        if server:
            stop(server)
    return 0


if __name__ == "__main__":
    sys.exit(main())
