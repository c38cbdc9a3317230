#!/usr/bin/env python3
"""Checks that a player's run keeps a quiet console and ends well.

  quietruncheck.py BUILD_DIR

Runs scripts/run as a player would (KV_RUN_BUILD_DIR=BUILD_DIR, no logging
rules, no runtime folder, the machine's own sound outputs) with two tables
opened at the login, the player seated at the first: logs in, watches hands
at both tables, stops the room and starts it again with
`scripts/run --room-only` as docs/running.md says, waits for the client to
log in again and for the next hand, then logs out (Log Out, Yes). The run
must end with exit code 0, and the client's part of the terminal (the
room's lines taken out) may hold only the lines listed in EXPLAINED, each
printed with why it is there. Exits non-zero otherwise. Needs DISPLAY
(check-quietrun starts Xvfb) and xdotool.
"""

import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import threading
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import logoutcheck  # noqa: E402
import roomrestartcheck  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
FIRST, SECOND = 1001, 1002
WAIT_S = 120
ROOM_OPTIONS = ["--sit-in", "--open-at-login", "--tables", "2", "--step-ms", "300", "--pause-ms", "1000", "--wait-ms", "500"]

# What a player's run may print besides the room's own lines, and why.
EXPLAINED = [
    (re.compile(r"^kestrova\.sound: no sound output opens \(.*\): the client plays silently until the next start$"),
     "a machine without a sound server or card: said once, the client plays on silently"),
    (re.compile(r"^kestrova\.secret: no secret store \(.*\): passwords are not remembered$"),
     "a desktop without a secret service: said once, \"Remember password\" cannot keep the password"),
    (re.compile(r"^\[0/2\] Re-checking globbed directories\.\.\.$|^ninja: no work to do\.$"),
     "scripts/run's build step (not the client): the build is up to date"),
    (re.compile(r"^\[\d+:\d+:\d+/\d+\.\d+:ERROR:command_buffer_proxy_impl\.cc\(\d+\)\] "
                r"ContextResult::kTransientFailure: Failed to send GpuChannelMsg_CreateCommandBuffer\.$"),
     "the web engine's own log (Chromium): its GPU process on a screen without a GPU (Xvfb); "
     "the pages draw in software"),
    (re.compile(r"^qt\.qpa\.xcb: QXcbConnection: XCB error: 3 \(BadWindow\), sequence: \d+, resource id: \d+, "
                r"major code: 40 \(TranslateCoords\), minor code: 0$"),
     "Qt's X11 layer under a window manager: it asked where a window is that the client had just closed or "
     "made anew, and the X server said it no longer exists; Qt drops the answer"),
]


class RoomLog:
    """run/room.log as the rooms write it, its lines timed as they come (the
    shape logoutcheck's steps take)."""

    def __init__(self, path):
        self.path = path
        self.lines = []
        self.lock = threading.Lock()
        self.done = False
        threading.Thread(target=self.follow, daemon=True).start()

    def follow(self):
        offset, rest = 0, ""
        while not self.done:
            try:
                with open(self.path, errors="replace") as f:
                    f.seek(offset)
                    text = f.read()
                    offset = f.tell()
            except FileNotFoundError:
                text = ""
            rest += text
            *whole, rest = rest.split("\n")
            now = time.monotonic()
            with self.lock:
                self.lines += [(now, line) for line in whole]
            time.sleep(0.05)

    def count(self, text, since=0.0):
        with self.lock:
            return sum(1 for when, line in self.lines if text in line and when >= since)

    def wait_for(self, text, timeout, since=0.0, times=1):
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            if self.count(text, since) >= times:
                return True
            time.sleep(0.1)
        return False

    def dump(self):
        with self.lock:
            return "\n".join(line for _, line in self.lines)


def step(failures, what, ok):
    print("%s: %s" % ("ok" if ok else "FAILED", what), flush=True)
    if not ok:
        failures.append(what)
    return ok


def client_lines(terminal, room_lines):
    """The terminal's lines that are not the room's (scripts/run copies the
    room's lines there too), sanitizer noise of the test build aside."""
    rooms = set(room_lines)
    return [line for line in terminal.splitlines() if line.strip() and line not in rooms]


def explain(lines):
    """(line, why) for the explained lines and the unexplained ones."""
    explained, unexplained = [], []
    for line in lines:
        why = next((why for pattern, why in EXPLAINED if pattern.search(line)), None)
        (explained if why else unexplained).append((line, why))
    return explained, unexplained


def end(process, timeout=30):
    try:
        os.killpg(process.pid, signal.SIGTERM)
        process.wait(timeout)
    except ProcessLookupError:
        pass
    except subprocess.TimeoutExpired:
        os.killpg(process.pid, signal.SIGKILL)
        process.wait()


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    build = os.path.abspath(sys.argv[1])
    run_dir = os.path.join(build, "run")
    home = tempfile.mkdtemp(prefix="kvquietrun-")
    env = dict(os.environ, KV_RUN_BUILD_DIR=build, HOME=home, QT_QPA_PLATFORM="xcb")
    for name in ("QT_LOGGING_RULES", "XDG_RUNTIME_DIR", "QT_GSTREAMER_PLAYBIN_AUDIOSINK"):
        env.pop(name, None)
    # The sanitizers' exit report is not the client's console.
    env["ASAN_OPTIONS"] = env.get("ASAN_OPTIONS", "") + ":detect_leaks=0"
    for name in ("room.log", "room.pid"):
        if os.path.exists(os.path.join(run_dir, name)):
            os.unlink(os.path.join(run_dir, name))
    room = RoomLog(os.path.join(run_dir, "room.log"))
    failures = []
    terminal_path = os.path.join(home, "terminal.log")
    terminal = open(terminal_path, "w")
    run = subprocess.Popen([os.path.join(ROOT, "scripts/run")] + ROOM_OPTIONS, cwd=ROOT, env=env,
                           stdout=terminal, stderr=subprocess.STDOUT, start_new_session=True)
    again = None
    try:
        if not room.wait_for("game server on", 900):
            raise SystemExit("the room did not start:\n" + open(terminal_path).read()[-3000:])
        logoutcheck.log_in(room)
        step(failures, "three hands at table %d, the player seated" % FIRST,
             room.wait_for("table %d: game" % FIRST, WAIT_S, times=3))
        step(failures, "a hand at the second table, %d" % SECOND, room.wait_for("table %d: game" % SECOND, WAIT_S))

        with open(os.path.join(run_dir, "room.pid")) as f:
            os.kill(int(f.read().strip()), signal.SIGTERM)
        step(failures, "the room stopped; a table says it is disconnected",
             roomrestartcheck.title_shows(r"\[ disconnected \]", WAIT_S))
        restarted = time.monotonic()
        again_out = open(os.path.join(home, "room-only.log"), "w")
        again = subprocess.Popen([os.path.join(ROOT, "scripts/run"), "--room-only"], cwd=ROOT, env=env,
                                 stdout=again_out, stderr=subprocess.STDOUT, start_new_session=True)
        step(failures, "the client logs in again", room.wait_for("demo logged in", WAIT_S, since=restarted))
        step(failures, "the next hand at table %d" % FIRST,
             room.wait_for("table %d: game" % FIRST, WAIT_S, since=restarted))

        lobby = logoutcheck.visible_window("Lobby", 30)
        logoutcheck.ask_logout(lobby, room)
        try:
            code = run.wait(60)
        except subprocess.TimeoutExpired:
            code = None
        step(failures, "scripts/run ends with exit code 0 (%s)" % code, code == 0)
        try:
            again_code = again.wait(30)
        except subprocess.TimeoutExpired:
            again_code = None
        step(failures, "scripts/run --room-only ends with its client (exit code %s)" % again_code,
             again_code == 0)
    finally:
        end(run)
        if again:
            end(again)
        room.done = True
        terminal.close()
    with open(terminal_path, errors="replace") as f:
        said = f.read()
    lines = client_lines(said, [line for _, line in room.lines])
    explained, unexplained = explain(lines)
    print("the client's console over the run (%d line(s)):" % len(lines))
    for line, why in explained:
        print("  %s\n      why: %s" % (line, why))
    for line, _ in unexplained:
        print("  %s\n      NOT EXPLAINED" % line)
    step(failures, "every line the run printed is explained", not unexplained)
    if failures:
        print(room.dump()[-4000:])
        sys.exit("%d checks failed" % len(failures))
    shutil.rmtree(home, ignore_errors=True)
    print("a quiet run: several hands, a second table, a room restart and a quit")


if __name__ == "__main__":
    main()
