#!/usr/bin/env python3
"""Checks that the client comes back by itself after the room restarted.

  roomrestartcheck.py BUILD_DIR [table] [qml]   (both when none is named)

table: runs the built client (the real program and plug-ins) on a display
against the local room, logs in through the login window and waits for a
hand on the table the login opens. Then it ends the room mid-hand: the table
window's title must say "[ disconnected ]". It starts the room again on the
same ports (a new run: a new key, no sessions): the client's resumed hello
is refused as unreadable, and the client must fetch the new key, say hello
afresh, log the player in again, ask for the table again and see the next
hand dealt, its title back to a good connection, all by itself.

qml: the client with the QML lobby shows the room's no-limit hold'em tables.
The room is ended and started again, once while nobody is logged in and once
logged in through the user area: each time the new room must be asked for
the same list ("LLSL") and send it, and the page must show its rows again.

Exits non-zero when a step does not come within its time. Needs DISPLAY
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
import qmllobbyroom  # noqa: E402
import roomdriver  # noqa: E402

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


def sent_lists(room):
    """(games, money, limits) of each ring-game list the room sent."""
    return [tuple(int(m.group(n), 0) for n in (2, 3, 4)) for m in qmllobbyroom.SENT_LIST.finditer(room.log())
            if int(m.group(1)) == qmllobbyroom.lobbylists.LIST_TABLES]


def run_qml(build, _env):
    """The QML lobby's list after a room restart, logged out and logged in."""
    failures = []
    options = ["--list-change-ms", "2000"]
    with roomdriver.private_folder("kvroomrestartqml-") as folder:
        session = qmllobbyroom.Session(build, folder, options)
        try:
            qmllobbyroom.listed_tables(session)
            chosen = sent_lists(session.room)[-1]
            print("the room sent the list of games %#x, money %#x, limits %#x" % chosen)
            for state in ("logged out", "logged in"):
                if state == "logged in":
                    qmllobbyroom.log_in(session)
                session.room.stop()
                mark = len(session.client.log())
                session.room = roomdriver.Room(session.client_dir, options)
                restarted = time.monotonic()
                if state == "logged in":
                    step(failures, "%s: the client logs the player in again" % state,
                         bool(session.wait(lambda: session.logins() > 0, "the login after the restart")))
                asked = session.wait(lambda: sent_lists(session.room), "the list selection after the restart")
                step(failures, "%s: the new room is asked for the same list and sends it" % state,
                     asked[0] == chosen)

                def shown_again():
                    found = [qmllobbyroom.parse_rows(text)
                             for text in qmllobbyroom.ROWS.findall(session.client.log()[mark:])]
                    return found[-1] if found and found[-1] else None
                rows = session.wait(shown_again, "the rows shown again after the restart")
                step(failures, "%s: the page shows the new room's rows (%d)" % (state, len(rows)), bool(rows))
                step(failures, "%s: the list was asked for once" % state,
                     session.room.log().count("the client chose the list") == 1)
                print("%s: the list back %.1f s after the room restarted" % (state, time.monotonic() - restarted))
            session.client.check()
        except SystemExit as gave_up:
            step(failures, "qml: %s" % gave_up, False)
        finally:
            session.stop()
    return failures


def main():
    kinds = sys.argv[2:] or ["table", "qml"]
    if len(sys.argv) < 2 or any(kind not in ("table", "qml") for kind in kinds):
        sys.stderr.write(__doc__)
        return 2
    env = logoutcheck.check_env()
    build = os.path.abspath(sys.argv[1])
    failures = []
    if "table" in kinds:
        failures += run(build, env)
    if "qml" in kinds:
        failures += run_qml(build, env)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
