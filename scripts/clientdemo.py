#!/usr/bin/env python3
"""Runs the built client on a display against the local room.

  clientdemo.py BUILD_DIR bench [RUNS]   start-up time to the login window,
                                         against a bare widget program
  clientdemo.py BUILD_DIR screenshot PNG the login window over the client

The client runs from a copy of the build's installation tree, with the lobby
plug-in that shows the lobby window and asks for the login window once the
client is connected. Needs DISPLAY (the shell scripts start Xvfb), xwininfo
and ImageMagick.
"""

import os
import re
import statistics
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(ROOT, "scripts"))
from roomdriver import make_installation, room_money, stop  # noqa: E402,F401 (the checks take them from here too)
LOGIN_TITLE = "Log in"


def start_room(client, options=()):
    room = subprocess.Popen([sys.executable, os.path.join(ROOT, "localroom/localroom.py"), "--config",
                             os.path.join(client, "../Resources/config.sqlite")] + room_money(options)
                            + list(options),
                            stderr=subprocess.PIPE, text=True)
    line = room.stderr.readline()
    if "game server on" not in line:
        raise SystemExit("the local room did not start: " + line)
    return room


def window_shown(pattern):
    tree = subprocess.run(["xwininfo", "-root", "-tree"], capture_output=True, text=True).stdout
    for match in re.finditer(r'^\s+(0x[0-9a-f]+) "([^"]*)"', tree, re.M):
        if pattern in match.group(2):
            info = subprocess.run(["xwininfo", "-id", match.group(1)], capture_output=True, text=True).stdout
            if "IsViewable" in info:
                return True
    return False


def launch(command, cwd, env, pattern, timeout=30.0):
    """Starts the program; returns it and the milliseconds until its window showed."""
    start = time.monotonic()
    process = subprocess.Popen(command, cwd=cwd, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    while time.monotonic() - start < timeout:
        if window_shown(pattern):
            return process, (time.monotonic() - start) * 1000.0
        if process.poll() is not None:
            raise SystemExit("%s ended before its window %r showed" % (command[0], pattern))
        time.sleep(0.002)
    process.kill()
    raise SystemExit("%s showed no window %r within %ds" % (command[0], pattern, timeout))


def bench(build, client, env, runs):
    bare = os.path.join(build, "benchmarks/bare_widget")
    rows = []
    for _ in range(runs):
        process, bare_ms = launch([bare], client, env, "Bare - " + LOGIN_TITLE)
        stop(process)
        process, client_ms = launch(["./main"], client, env, LOGIN_TITLE)
        stop(process)
        rows.append((bare_ms, client_ms))
    print("%4s  %12s  %12s" % ("run", "bare ms", "client ms"))
    for i, (bare_ms, client_ms) in enumerate(rows, 1):
        print("%4d  %12.1f  %12.1f" % (i, bare_ms, client_ms))
    median_bare = statistics.median(r[0] for r in rows)
    median_client = statistics.median(r[1] for r in rows)
    print("%4s  %12.1f  %12.1f" % ("med", median_bare, median_client))
    print("ratio client / bare: %.2f" % (median_client / median_bare))


def screenshot(client, env, png):
    process, shown_ms = launch(["./main"], client, env, LOGIN_TITLE)
    try:
        time.sleep(1.0)  # the window's first paint
        os.makedirs(os.path.dirname(os.path.abspath(png)), exist_ok=True)
        subprocess.run(["import", "-window", "root", png], check=True)
        print("login window after %.0f ms; saved %s" % (shown_ms, png))
    finally:
        stop(process)


def main():
    if len(sys.argv) < 3 or sys.argv[2] not in ("bench", "screenshot"):
        sys.stderr.write(__doc__)
        return 2
    build = os.path.abspath(sys.argv[1])
    env = dict(os.environ)
    # Real windows, whatever platform the shell set for the unit tests.
    env["QT_QPA_PLATFORM"] = "xcb"
    if os.geteuid() == 0:
        # The web engine's sandbox cannot run as root.
        env["QTWEBENGINE_DISABLE_SANDBOX"] = "1"
    with tempfile.TemporaryDirectory(prefix="kvclient-") as folder:
        env.setdefault("XDG_RUNTIME_DIR", folder)
        os.chmod(folder, 0o700)
        env["HOME"] = os.path.join(folder, "home")
        os.makedirs(env["HOME"])
        client = make_installation(build, folder)
        room = start_room(client)
        try:
            if sys.argv[2] == "bench":
                bench(build, client, env, int(sys.argv[3]) if len(sys.argv) > 3 else 10)
            else:
                screenshot(client, env, sys.argv[3] if len(sys.argv) > 3 else "docs/screenshots/client-login.png")
        finally:
            stop(room)
    return 0


if __name__ == "__main__":
    sys.exit(main())
