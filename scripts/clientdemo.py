#!/usr/bin/env python3
"""Runs the built client on a display against the local room.

  clientdemo.py BUILD_DIR bench [RUNS] [--rounds R] [--baseline BUILD_DIR]
                                         start-up time to the login window,
                                         against a bare widget program, with
                                         the client's phases
  clientdemo.py BUILD_DIR screenshot PNG the login window over the client

The client runs from a copy of the build's installation tree, with the lobby
plug-in that shows the lobby window and asks for the login window once the
client is connected. Needs DISPLAY (the shell scripts start Xvfb), xwininfo
and ImageMagick.
"""

import argparse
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
import xscreen  # noqa: E402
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


# The client's marks (StartupPhases), in the order of the start.
PHASES = ("main", "application", "stores", "singletons", "plug-ins loaded", "plug-ins started", "connected",
          "login asked")
PHASE_LINE = re.compile(r"kestrova\.startup\.phases: (.+) ([0-9.]+)$")


def timed_start(watch, command, cwd, env, pattern, log_path, timeout=60.0):
    """Starts the program and waits for the server to map its window.
    Returns the milliseconds from the start to the map, the client's phase
    marks (milliseconds from the start) and whether the web engine's library
    was in the process by then."""
    watch.drain()
    with open(log_path, "w") as log:
        start = time.monotonic()
        process = subprocess.Popen(command, cwd=cwd, env=env, stdout=subprocess.DEVNULL, stderr=log)
        mapped = watch.wait(pattern, lambda: process.poll() is None, timeout)
        try:
            with open("/proc/%d/maps" % process.pid) as maps:
                engine = "libQt5WebEngineCore" in maps.read()
        except OSError:
            engine = False
        stop(process)
    if mapped is None:
        raise SystemExit("%s showed no window %r (see %s)" % (command[0], pattern, log_path))
    marks = {}
    with open(log_path) as log:
        for line in log:
            match = PHASE_LINE.search(line.strip())
            if match and match.group(1) not in marks:
                marks[match.group(1)] = float(match.group(2)) - start * 1000.0
    return (mapped - start) * 1000.0, marks, engine


def bench(build, clients, env, runs, rounds, folder):
    """`clients`: (label, client folder) pairs, the first the one measured;
    each round starts the bare program and each client in turn, `runs` times."""
    watch = xscreen.MapWatch()
    bare = os.path.join(build, "benchmarks/bare_widget")
    env = dict(env)
    env["QT_LOGGING_RULES"] = "kestrova.startup.phases.debug=true"
    log_path = os.path.join(folder, "start.log")
    labels = ["bare"] + [label for label, _ in clients]
    ratios = {label: [] for label, _ in clients}
    all_marks = []
    engine_at_login = 0
    starts = 0
    for round_no in range(1, rounds + 1):
        rows = []
        for _ in range(runs):
            row = [timed_start(watch, [bare], clients[0][1], env, "Bare - " + LOGIN_TITLE, log_path)[0]]
            for index, (label, client) in enumerate(clients):
                shown, marks, engine = timed_start(watch, ["./main"], client, env, LOGIN_TITLE, log_path)
                row.append(shown)
                if index == 0:
                    all_marks.append(marks)
                    engine_at_login += engine
                    starts += 1
            rows.append(row)
        print("round %d: ms to the window shown" % round_no)
        print("  %4s" % "run" + "".join("  %12s" % label for label in labels))
        for i, row in enumerate(rows, 1):
            print("  %4d" % i + "".join("  %12.1f" % value for value in row))
        medians = [statistics.median(row[i] for row in rows) for i in range(len(labels))]
        print("  %4s" % "med" + "".join("  %12.1f" % value for value in medians))
        for i, (label, _) in enumerate(clients, 1):
            ratios[label].append(medians[i] / medians[0])
            print("  ratio %s / bare: %.2f" % (label, medians[i] / medians[0]))
    watch.close()
    print()
    for label, values in ratios.items():
        print("ratio %s / bare, per round: %s; median %.2f" % (
            label, " ".join("%.2f" % v for v in values), statistics.median(values)))
    print()
    print("phases of %s (median ms over %d starts; from the process start, and the step from the previous):"
          % (clients[0][0], len(all_marks)))
    previous = 0.0
    for phase in PHASES:
        values = [marks[phase] for marks in all_marks if phase in marks]
        if len(values) < len(all_marks) or not values:
            print("  %-18s not reported" % phase)
            continue
        at = statistics.median(values)
        print("  %-18s %8.1f  %+8.1f" % (phase, at, at - previous))
        previous = at
    print("web engine loaded when the login window showed: %d of %d starts" % (engine_at_login, starts))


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
        rooms = []
        try:
            if sys.argv[2] == "bench":
                parser = argparse.ArgumentParser(prog="clientdemo.py BUILD_DIR bench")
                parser.add_argument("runs", nargs="?", type=int, default=10)
                parser.add_argument("--rounds", type=int, default=3)
                parser.add_argument("--baseline", help="a build dir of the client to measure beside this one")
                options = parser.parse_args(sys.argv[3:])
                clients = []
                for label, tree in [("client", build)] + ([("baseline", options.baseline)] if options.baseline else []):
                    place = os.path.join(folder, label)
                    os.makedirs(place)
                    client = make_installation(os.path.abspath(tree), place)
                    rooms.append(start_room(client))
                    clients.append((label, client))
                bench(build, clients, env, options.runs, options.rounds, folder)
            else:
                client = make_installation(build, folder)
                rooms.append(start_room(client))
                screenshot(client, env, sys.argv[3] if len(sys.argv) > 3 else "docs/screenshots/client-login.png")
        finally:
            for room in rooms:
                stop(room)
    return 0


if __name__ == "__main__":
    sys.exit(main())
