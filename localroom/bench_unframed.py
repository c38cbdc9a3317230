#!/usr/bin/env python3
"""What bytes that form no frame cost the room: a logged-in client writes
MEGABYTES of them after its hello, in 64 KiB writes, until it has written
them all or the room ends the connection. Prints the room's growth in
resident memory and the seconds until the room is done with them, the
median of three runs, for this room and, given a second room folder (the
baseline, e.g. `git archive main localroom | tar -x -C /tmp/base`), for that
one beside it.

  bench_unframed.py CONFIG [MEGABYTES] [BASELINE_FOLDER]

CONFIG is a staged config.sqlite (build-asan/stage/Contents/Resources/).
"""
import fcntl
import os
import statistics
import struct
import subprocess
import sys
import tempfile
import termios
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "tests"))
import roomclient  # noqa: E402
import stagedroom  # noqa: E402

WRITE = 64 * 1024


def unsent(sock):
    """Bytes still in the socket's send queue (SIOCOUTQ)."""
    return struct.unpack("i", fcntl.ioctl(sock.fileno(), termios.TIOCOUTQ, b"\0" * 4))[0]


def resident_kib(pid):
    with open("/proc/%d/status" % pid) as f:
        return next(int(line.split()[1]) for line in f if line.startswith("VmRSS:"))


def one_run(room_script, staged, megabytes):
    with tempfile.TemporaryDirectory() as folder:
        config = os.path.join(folder, "config.sqlite")
        with open(staged, "rb") as src, open(config, "wb") as dst:
            dst.write(src.read())
        game_port, web_port = stagedroom.point_at_free_ports(config)
        log = open(os.path.join(folder, "room.log"), "w+")
        room = subprocess.Popen([sys.executable, room_script, "--config", config], stderr=log)
        try:
            def started():
                log.seek(0)
                return "game server on" in log.read()
            if not roomclient.wait_until(started, roomclient.START_CEILING):
                raise SystemExit("the room at %s did not start" % room_script)
            client = roomclient.Client(game_port, web_port)
            client.login()
            before = resident_kib(room.pid)
            junk = bytes(range(7, 250)) * (WRITE // 243 + 1)
            began = time.monotonic()
            try:
                for _ in range(megabytes * 1024 * 1024 // WRITE):
                    client.send_raw(junk[:WRITE])
            except (BrokenPipeError, ConnectionResetError):
                pass
            # Taken by the room: nothing waits in this side's queue, and its
            # memory stays put.
            roomclient.wait_until(lambda: client.read(0.05) or client.ended or unsent(client.sock) == 0, 600)
            settled = [resident_kib(room.pid), time.monotonic()]

            def settles():
                now = resident_kib(room.pid)
                if now != settled[0]:
                    settled[:] = [now, time.monotonic()]
                return time.monotonic() - settled[1] > 0.5
            roomclient.wait_until(settles, 600)
            seconds = settled[1] - began
            grown = resident_kib(room.pid) - before
            client.close()
            return grown / 1024.0, seconds
        finally:
            room.terminate()
            room.wait()
            log.close()


def median_of_three(room_script, staged, megabytes):
    runs = [one_run(room_script, staged, megabytes) for _ in range(3)]
    return statistics.median(r[0] for r in runs), statistics.median(r[1] for r in runs)


def main():
    if len(sys.argv) < 2:
        raise SystemExit(__doc__)
    staged = sys.argv[1]
    megabytes = int(sys.argv[2]) if len(sys.argv) > 2 else 24
    rooms = [("this room", os.path.join(HERE, "localroom.py"))]
    if len(sys.argv) > 3:
        rooms.append(("baseline", os.path.join(sys.argv[3], "localroom.py")))
    print("%d MiB of bytes that form no frame, median of three runs" % megabytes)
    for name, script in rooms:
        grown, seconds = median_of_three(script, staged, megabytes)
        print("%-10s resident memory %+7.1f MiB, %7.2f s" % (name, grown, seconds))


if __name__ == "__main__":
    main()
