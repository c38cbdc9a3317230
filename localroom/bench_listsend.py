#!/usr/bin/env python3
"""The local room's own CPU time to serve a big table list: a client of
this script's making selects the list ("LLSL"), reads its transfer, then
asks for the main information of every row as the lobby does ("RTD5" of 50
ids, the next once the reply is in). The figure is the room process's
utime + stime from the selection to the last reply.

  localroom/bench_listsend.py [--room DIR] [--tables 10000 50000] [--runs 3]
                              [--baseline DIR] [--pace MS]

--room (default: this folder) and --baseline name localroom folders; with a
baseline both are measured in the same rounds, one after the other. Time
benchmarks with flock /tmp/kv-bench.lock taskset -c 0,1 (the room runs on
the first of the cores given, this client on the second). --pace waits that
long after each reply before the next request, as the client's own round
trip does (1.2-1.5 ms); the room changes ten rows every 100 ms meanwhile, as
under bench-lobby.
"""

import argparse
import hashlib
import os
import socket
import sqlite3
import statistics
import struct
import subprocess
import sys
import tempfile
import time
import urllib.request

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import fakeroom  # noqa: E402

KIND = "HOLD,N,R"
# The bits an "LLSL" selects no-limit hold'em for real money with.
SELECTION = (1, 1, 1)


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def make_config(folder, game_port, web_port):
    path = os.path.join(folder, "config.sqlite")
    with sqlite3.connect(path) as db:
        db.execute("CREATE TABLE tbl_config (COV_cKey TEXT, COV_cValue TEXT)")
        db.executemany("INSERT INTO tbl_config VALUES (?, ?)", [
            ("clientip_1", "127.0.0.1:%d" % game_port),
            ("link_encryptionkey_add", "http://127.0.0.1:%d/key" % web_port),
            ("link_encryptionkey_update", "http://127.0.0.1:%d/key" % web_port),
            ("moneytype", "3")])
    return path


def cpu_seconds(pid):
    with open("/proc/%d/stat" % pid) as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


class Client:
    """The client's side of a connection: the hello, frames both ways."""

    def __init__(self, game_port, web_port, room):
        answer = b""
        # A room of 50,000 tables takes seconds to start on a busy machine.
        deadline = time.monotonic() + 120
        while time.monotonic() < deadline and room.poll() is None:
            try:
                answer = urllib.request.urlopen("http://127.0.0.1:%d/key" % web_port, b"type=1", timeout=5).read()
                break
            except OSError:
                time.sleep(0.05)
        client_id, _, key = answer.partition(b"-")
        if not key:
            raise SystemExit("bench_listsend: no key from the room")
        # The key service opens before the game's listener.
        while True:
            try:
                self.sock = socket.create_connection(("127.0.0.1", game_port))
                break
            except ConnectionRefusedError:
                if time.monotonic() > deadline:
                    raise
                time.sleep(0.05)
        c2s, s2c = os.urandom(256), os.urandom(256)
        plain = b"1234567890" + c2s + s2c
        hello = (b"GCLC" + struct.pack("<BBIIII", 1, 1, int(client_id), fakeroom.CLIENT_VERSION, 0, 0)).ljust(32, b"\0")
        hello = (hello + bytes([3])).ljust(46, b"\0") + fakeroom.RC4(key).crypt(plain) + hashlib.md5(plain).digest()
        self.sock.sendall(hello.ljust(fakeroom.HELLO_SIZES[b"GCLC"], b"\0"))
        self.send_rc4, self.recv_rc4 = fakeroom.RC4(c2s), fakeroom.RC4(s2c)
        self.counter = 0
        self.inbox = bytearray()
        self.at = 0
        self.packet = b""
        if self.payloads()[0][:4] != b"GCCO":
            raise SystemExit("bench_listsend: the room did not take the hello")

    def send(self, payload):
        packet = fakeroom.build_packet("LOBB", 0, 0, [payload])
        head = b"R4" + struct.pack("<HHHIHI", len(packet), self.counter & 0xFFFF, 0, sum(packet) & 0xFFFFFFFF, 0, 0)
        self.counter += 1
        self.sock.sendall(head + self.send_rc4.crypt(packet))

    def payloads(self):
        """The payloads of the next whole packet."""
        while True:
            if len(self.inbox) - self.at >= fakeroom.R4_HEADER:
                length = struct.unpack_from("<H", self.inbox, self.at + 2)[0]
                end = self.at + fakeroom.R4_HEADER + length
                if len(self.inbox) >= end:
                    self.packet += self.recv_rc4.crypt(self.inbox[self.at + fakeroom.R4_HEADER:end])
                    self.at = end
                    if len(self.packet) >= 11 and struct.unpack_from("<H", self.packet, 9)[0] == len(self.packet):
                        packet, self.packet = self.packet, b""
                        return fakeroom.split_packet(packet)[1]
                    continue
            del self.inbox[:self.at]
            self.at = 0
            chunk = self.sock.recv(1 << 20)
            if not chunk:
                raise SystemExit("bench_listsend: the room closed the connection")
            self.inbox += chunk


def measure(room_dir, tables, pace=0.0):
    """(room CPU seconds, wall seconds, rows, room CPU seconds until the
    transfer was read) of one list served."""
    with tempfile.TemporaryDirectory(prefix="kvbenchroom-") as folder:
        game_port, web_port = free_port(), free_port()
        config = make_config(folder, game_port, web_port)
        cores = sorted(os.sched_getaffinity(0))
        # As bench-lobby runs it: ten changes every 100 ms once a list is shown.
        command = [sys.executable, os.path.join(room_dir, "localroom.py"), "--config", config,
                   "--lobby-tables", str(tables), "--made-up-kind", KIND, "--keepalive-ms", "600000",
                   "--list-change-ms", "100", "--list-changes", "10"]
        room = subprocess.Popen(["taskset", "-c", str(cores[0])] + command, stderr=subprocess.DEVNULL)
        client = None
        try:
            if len(cores) > 1:
                os.sched_setaffinity(0, cores[1:])
            client = Client(game_port, web_port, room)
            time.sleep(0.2)
            start_cpu, start = cpu_seconds(room.pid), time.monotonic()
            client.send(b"LLSL" + struct.pack("<BHBHB", 1, *SELECTION, 0))
            ids = []
            while True:
                payloads = client.payloads()
                if payloads[0] == b"LENDTDE6":
                    break
                ids += [struct.unpack_from("<I", p, 4)[0] for p in payloads if p[:4] == b"TDE6"]
            list_cpu = cpu_seconds(room.pid) - start_cpu
            asked = 0
            for at in range(0, len(ids), 50):
                batch = ids[at:at + 50]
                client.send(b"RTD5" + struct.pack("<B%dI" % len(batch), len(batch), *batch))
                while True:
                    reply = client.payloads()[0]
                    if reply[:4] == b"TD5R":
                        break
                # A spin, not a sleep: a sleep of 1.5 ms took 25 on a busy machine.
                until = time.monotonic() + pace
                while time.monotonic() < until:
                    pass
                if reply[4] != len(batch):
                    raise SystemExit("bench_listsend: %d of %d rows answered" % (reply[4], len(batch)))
                asked += len(batch)
            return cpu_seconds(room.pid) - start_cpu, time.monotonic() - start, asked, list_cpu
        finally:
            os.sched_setaffinity(0, cores)
            if client is not None:
                client.sock.close()
                time.sleep(0.2)
            room.terminate()
            room.wait(10)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--room", default=HERE)
    parser.add_argument("--baseline")
    parser.add_argument("--tables", type=int, nargs="+", default=[10000, 50000])
    parser.add_argument("--runs", type=int, default=3)
    parser.add_argument("--pace", type=float, default=0.0, help="ms between a reply and the next request")
    args = parser.parse_args()
    rooms = [("this", os.path.abspath(args.room))]
    if args.baseline:
        rooms.insert(0, ("baseline", os.path.abspath(args.baseline)))
    print("load before: %s" % open("/proc/loadavg").read().strip())
    figures = {}
    for _ in range(args.runs):
        for tables in args.tables:
            for name, folder in rooms:
                figures.setdefault((name, tables), []).append(measure(folder, tables, args.pace / 1000.0))
    print("load after:  %s" % open("/proc/loadavg").read().strip())
    for tables in args.tables:
        for name, _ in rooms:
            runs = figures[name, tables]
            print("%6d tables, %-8s: %d rows, room CPU %.3f s (runs %s; transfer %.3f s), wall %.3f s" % (
                tables, name, runs[0][2], statistics.median(r[0] for r in runs),
                " ".join("%.3f" % r[0] for r in runs), statistics.median(r[3] for r in runs),
                statistics.median(r[1] for r in runs)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
