#!/usr/bin/env python3
"""Checks that a second scripts/run leaves the running one alone.

  secondruncheck.py BUILD_DIR

Starts scripts/run (KV_RUN_BUILD_DIR=BUILD_DIR, so it builds nothing new)
with --open-at-login, logs in through the login window and waits for the
demo table's hands. Then it starts scripts/run a second time: that run must
say the installation is in use and stop. Afterwards the first run's
configuration must still name its room's port, its room's log must not have
been emptied, its client must still be running and connected (the room deals
it further hands, the table's title says it has a good connection). Exits
non-zero when a check fails. Needs DISPLAY (check-secondrun starts Xvfb) and
xdotool.
"""

import os
import signal
import sqlite3
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import logoutcheck  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
TABLE = 1001
WAIT_S = 90


class RoomLog:
    """run/room.log as the running room writes it."""

    def __init__(self, path):
        self.path = path

    def text(self):
        try:
            with open(self.path, encoding="utf-8", errors="replace") as f:
                return f.read()
        except FileNotFoundError:
            return ""

    def wait_for(self, text, timeout, after=0):
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            if text in self.text()[after:]:
                return True
            time.sleep(0.2)
        return False

    def dump(self):
        return self.text()


def game_server(config):
    with sqlite3.connect("file:%s?mode=ro" % config, uri=True) as db:
        return db.execute("SELECT COV_cValue FROM tbl_config WHERE COV_cKey = 'clientip_1'").fetchone()[0]


def step(failures, what, ok):
    print("%s: %s" % ("ok" if ok else "FAILED", what))
    if not ok:
        failures.append(what)
    return ok


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    build = os.path.abspath(sys.argv[1])
    run_dir = os.path.join(build, "run")
    env = dict(os.environ, KV_RUN_BUILD_DIR=build, ASAN_OPTIONS="detect_leaks=0",
               QT_GSTREAMER_PLAYBIN_AUDIOSINK="fakesink")
    room_log = RoomLog(os.path.join(run_dir, "room.log"))
    if os.path.exists(room_log.path):
        os.unlink(room_log.path)
    failures = []
    first_out = open(os.path.join(build, "secondrun-first.log"), "w")
    first = subprocess.Popen([os.path.join(ROOT, "scripts/run"), "--open-at-login"], cwd=ROOT, env=env,
                             stdout=first_out, stderr=subprocess.STDOUT, start_new_session=True)
    try:
        if not room_log.wait_for("game server on", 600):
            raise SystemExit("the first run's room did not start")
        logoutcheck.log_in(room_log)
        dealing = "table %d: " % TABLE
        step(failures, "the first run's client sees hands on table %d" % TABLE,
             room_log.wait_for(dealing, WAIT_S))
        config = os.path.join(run_dir, "Contents/Resources/config.sqlite")
        server = game_server(config)
        before = len(room_log.text())

        second = subprocess.run([os.path.join(ROOT, "scripts/run")], cwd=ROOT, env=env, capture_output=True,
                                text=True, timeout=300)
        said = second.stdout + second.stderr
        step(failures, "the second run stops (exit %d)" % second.returncode, second.returncode != 0)
        step(failures, "the second run says the installation is in use", "leaves it alone" in said)
        step(failures, "the first run goes on", first.poll() is None)
        step(failures, "the configuration still names the first room (%s)" % server, game_server(config) == server)
        step(failures, "the room's log was not emptied", len(room_log.text()) >= before)
        after = len(room_log.text())
        step(failures, "the first client is dealt another hand", room_log.wait_for("dealt to the end", WAIT_S, after))
        step(failures, "no connection closed", "connection closed" not in room_log.text()[before:])
        step(failures, "the table's title says good connection",
             bool(logoutcheck.xdotool("search", "--onlyvisible", "--name", r"good connection \]")))
    finally:
        try:
            os.killpg(first.pid, signal.SIGTERM)
        except ProcessLookupError:
            pass
        try:
            first.wait(30)
        except subprocess.TimeoutExpired:
            os.killpg(first.pid, signal.SIGKILL)
            first.wait()
        first_out.close()
    if failures:
        print(room_log.dump()[-4000:])
        sys.exit("%d checks failed" % len(failures))
    print("a second scripts/run left the first running and connected")


if __name__ == "__main__":
    main()
