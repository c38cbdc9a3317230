#!/usr/bin/env python3
"""Checks that the client comes back by itself after the room restarted.

  roomrestartcheck.py BUILD_DIR

Runs the built client (the real program and plug-ins) on a display against
the local room, logs in through the login window and waits for a hand on the
table the login opens. Then it ends the room mid-hand: the table window's
title must say "[ disconnected ]". It starts the room again on the same
ports (a new run: a new key, no sessions): the client's resumed hello is
refused as unreadable, and the client must fetch the new key, say hello
afresh, log the player in again, ask for the table again and see the next
hand dealt, its title back to "[ good connection ]", all by itself. Exits
non-zero when a step does not come within its time. Needs DISPLAY
(check-roomrestart starts Xvfb), xdotool and xwininfo.
"""

import os
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import clientdemo  # noqa: E402
import logoutcheck  # noqa: E402

TABLE = 1001
WAIT_S = 60


def title_shows(pattern, timeout):
    """Whether a shown window's title matches `pattern` (a regular
    expression, as xdotool takes it) within `timeout` seconds."""
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        if logoutcheck.xdotool("search", "--onlyvisible", "--name", pattern):
            return True
        time.sleep(0.2)
    return False


def step(failures, what, ok):
    print("%s: %s" % ("ok" if ok else "FAILED", what))
    if not ok:
        failures.append(what)
    return ok


def run(build, env):
    failures = []
    with tempfile.TemporaryDirectory(prefix="kvroomrestart-") as folder:
        os.chmod(folder, 0o700)
        client = clientdemo.make_installation(build, folder)
        room = logoutcheck.Room(client)
        log = open(os.path.join(folder, "client.log"), "w")
        process = subprocess.Popen(["./main"], cwd=client, env=env, stdout=log, stderr=log)
        try:
            logoutcheck.log_in(room)
            dealing = "table %d: " % TABLE
            if not step(failures, "a hand is dealt on table %d" % TABLE, room.wait_for(dealing, WAIT_S)):
                return failures
            if not step(failures, "the table says it is connected", title_shows(r"good connection \]", WAIT_S)):
                return failures

            clientdemo.stop(room.process)
            step(failures, "the room ended; the table says it is disconnected",
                 title_shows(r"\[ disconnected \]", WAIT_S))

            first = room
            room = logoutcheck.Room(client)
            restarted = time.monotonic()
            step(failures, "the kept session's hello is refused", room.wait_for("hello GCLR", WAIT_S) and
                 room.count("refused") > 0)
            step(failures, "the client says hello afresh and logs in again",
                 room.wait_for("demo logged in", WAIT_S) and room.count("hello GCLC") == 1)
            step(failures, "it asks for the table again", room.wait_for("answered RQTI for table %d" % TABLE, WAIT_S))
            step(failures, "the next hand is dealt on it", room.wait_for(dealing, WAIT_S))
            step(failures, "the table says it is connected again", title_shows(r"good connection \]", WAIT_S))
            step(failures, "the client still runs", process.poll() is None)
            print("back %.1f s after the room restarted" % (time.monotonic() - restarted))
            if failures:
                print(first.dump())
        finally:
            logoutcheck.end_run(process, client, room, failures, folder, log)
    return failures


def main():
    if len(sys.argv) != 2:
        sys.stderr.write(__doc__)
        return 2
    env = logoutcheck.check_env()
    failures = run(os.path.abspath(sys.argv[1]), env)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
