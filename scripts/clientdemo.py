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
# Libraries the client loads when first used, none of them needed before the
# login: (what the report calls it, a library of it that shows in the maps).
LATE_LIBRARIES = (("web engine", "libQt5WebEngineCore"), ("media library", "libQt5Multimedia"),
                  ("GL driver", "_dri.so"))


def cpu_ms(pid):
    """Processor time (user and system, all threads) the process has used so
    far; unlike the time to the window, it hardly depends on the load of the
    rest of the machine."""
    with open("/proc/%d/stat" % pid) as stat:
        fields = stat.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) * 1000.0 / os.sysconf("SC_CLK_TCK")


def timed_start(watch, command, cwd, env, pattern, log_path, timeout=60.0):
    """Starts the program and waits for the server to map its window.
    Returns the milliseconds from the start to the map, the processor
    milliseconds used by then, the client's phase marks (milliseconds from
    the start) and which of the libraries loaded on first use (LATE_LIBRARIES)
    were in the process."""
    watch.drain()
    with open(log_path, "w") as log:
        start = time.monotonic()
        process = subprocess.Popen(command, cwd=cwd, env=env, stdout=subprocess.DEVNULL, stderr=log)
        mapped = watch.wait(pattern, lambda: process.poll() is None, timeout)
        try:
            used = cpu_ms(process.pid)
            with open("/proc/%d/maps" % process.pid) as maps:
                text = maps.read()
            loaded = {name for name, library in LATE_LIBRARIES if library in text}
        except OSError:
            used, loaded = 0.0, set()
        stop(process)
    if mapped is None:
        raise SystemExit("%s showed no window %r (see %s)" % (command[0], pattern, log_path))
    marks = {}
    with open(log_path) as log:
        for line in log:
            match = PHASE_LINE.search(line.strip())
            if match and match.group(1) not in marks:
                marks[match.group(1)] = float(match.group(2)) - start * 1000.0
    return (mapped - start) * 1000.0, used, marks, loaded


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
    cpu_ratios = {label: [] for label, _ in clients}
    all_marks = {label: [] for label, _ in clients}
    late_at_login = {name: 0 for name, _ in LATE_LIBRARIES}
    for round_no in range(1, rounds + 1):
        walls, cpus = [], []
        for _ in range(runs):
            wall, cpu, _, _ = timed_start(watch, [bare], clients[0][1], env, "Bare - " + LOGIN_TITLE, log_path)
            wall_row, cpu_row = [wall], [cpu]
            for index, (label, client) in enumerate(clients):
                wall, cpu, marks, loaded = timed_start(watch, ["./main"], client, env, LOGIN_TITLE, log_path)
                wall_row.append(wall)
                cpu_row.append(cpu)
                all_marks[label].append(marks)
                if index == 0:
                    for name in loaded:
                        late_at_login[name] += 1
            walls.append(wall_row)
            cpus.append(cpu_row)
        print("round %d: ms to the window shown (processor ms used by then)" % round_no)
        print("  %4s" % "run" + "".join("  %18s" % label for label in labels))
        for i, (wall_row, cpu_row) in enumerate(zip(walls, cpus), 1):
            print("  %4d" % i + "".join("  %9.1f (%6.0f)" % pair for pair in zip(wall_row, cpu_row)))
        wall_med = [statistics.median(row[i] for row in walls) for i in range(len(labels))]
        cpu_med = [statistics.median(row[i] for row in cpus) for i in range(len(labels))]
        print("  %4s" % "med" + "".join("  %9.1f (%6.0f)" % pair for pair in zip(wall_med, cpu_med)))
        for i, (label, _) in enumerate(clients, 1):
            ratios[label].append(wall_med[i] / wall_med[0])
            cpu_ratios[label].append(cpu_med[i] / cpu_med[0])
            print("  ratio %s / bare: %.2f (processor time %.2f)" % (label, ratios[label][-1], cpu_ratios[label][-1]))
        sys.stdout.flush()
    watch.close()
    print()
    for label, _ in clients:
        print("ratio %s / bare, per round: %s; median %.2f" % (
            label, " ".join("%.2f" % v for v in ratios[label]), statistics.median(ratios[label])))
        print("  processor time, per round: %s; median %.2f" % (
            " ".join("%.2f" % v for v in cpu_ratios[label]), statistics.median(cpu_ratios[label])))
    print()
    print("phases (median ms over %d starts each; from the process start, and the step from the previous):"
          % len(all_marks[clients[0][0]]))
    print("  %-18s" % "" + "".join("  %19s" % label for label, _ in clients))
    previous = {label: 0.0 for label, _ in clients}
    for phase in PHASES:
        cells = []
        for label, _ in clients:
            values = [marks[phase] for marks in all_marks[label] if phase in marks]
            if len(values) < len(all_marks[label]) or not values:
                cells.append("  %19s" % "not reported")
                continue
            at = statistics.median(values)
            cells.append("  %9.1f %+9.1f" % (at, at - previous[label]))
            previous[label] = at
        print("  %-18s" % phase + "".join(cells))
    for name, _ in LATE_LIBRARIES:
        print("%s loaded when the login window showed: %d of %d starts" % (name, late_at_login[name],
                                                                           len(all_marks[clients[0][0]])))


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
