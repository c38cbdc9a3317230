"""The room ends at its SIGTERM while its threads are busy: clients stuck in
the middle of a list transfer, tables opening (each a dealer thread of its
own) at the moment the signal comes."""
import os
import signal
import struct
import subprocess
import sys
import time
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, ".."))
import stagedroom  # noqa: E402
from roomclient import Client, login_record  # noqa: E402

ROOM = os.path.join(HERE, "..", "localroom.py")
TABLES = 24  # every demo table the login may list
ROUNDS = 12  # the room left running by a signal a starting thread took: about one round in six
ENDS_WITHIN = 5.0


class EndsAtSigterm(unittest.TestCase):
    def setUp(self):
        self.folder, self.config = stagedroom.staged_config(self)

    def start(self):
        game_port, web_port = stagedroom.point_at_free_ports(self.config)
        log = open(os.path.join(self.folder, "room.log"), "w+")
        self.addCleanup(log.close)
        room = subprocess.Popen([sys.executable, ROOM, "--config", self.config, "--keepalive-ms", "300",
                                 "--tables", str(TABLES), "--open-at-login", "--lobby-tables", "3000",
                                 "--list-change-ms", "100", "--list-changes", "50"], stderr=log)
        deadline = time.monotonic() + 60
        while "game server on" not in self.said(log):
            self.assertIsNone(room.poll(), self.said(log))
            self.assertLess(time.monotonic(), deadline, "the room did not start")
            time.sleep(0.05)
        return room, game_port, web_port, log

    @staticmethod
    def said(log):
        log.seek(0)
        return log.read()

    def test_ends_while_clients_are_mid_transfer_and_tables_open(self):
        for round_ in range(ROUNDS):
            room, game_port, web_port, log = self.start()
            try:
                # One client asks for the whole list and reads nothing, the
                # other opens every table.
                stuck, opener = Client(game_port, web_port, receive_buffer=4096), Client(game_port, web_port)
                clients = [stuck, opener]
                for client in clients:
                    self.addCleanup(client.sock.close)
                for client in clients:
                    client.send("LGIN", 0, 0, login_record("demo", "demo"))
                # Every table kind, money and limit: more rows than the
                # client's buffers hold.
                stuck.send("LOBB", 1, 0, b"LLSL" + bytes([1]) + struct.pack("<HBH", 0xFFFF, 0xFF, 0xFFFF) + b"\0\0")
                time.sleep(0.3)
                for table in range(1001, 1001 + TABLES):
                    opener.send("PKRT", 2, table, b"RQTC" + struct.pack("<I", table) + b"\x01\xff")
                    opener.send("PKRT", 2, table, b"TMSG" + struct.pack("<I", table) + b"RQTI")
                time.sleep(0.02)
                room.send_signal(signal.SIGTERM)
                try:
                    code = room.wait(ENDS_WITHIN)
                except subprocess.TimeoutExpired:
                    self.fail("round %d: the room still ran %.0f s after its SIGTERM\n%s" % (
                        round_, ENDS_WITHIN, self.said(log)[-2000:]))
                self.assertEqual(code, 0)
                self.assertNotIn("sent the list", self.said(log), "the list went out before the signal")
            finally:
                if room.poll() is None:
                    room.kill()
                    room.wait()



class RoomOnlyEndsWithItsClient(unittest.TestCase):
    """scripts/run --room-only starts a room for the client that runs from
    the installation (after its room was stopped, say): the room ends when
    that client ends, which holds the installation's lock while it runs;
    with no client there it runs until it is stopped."""

    def setUp(self):
        self.folder, config = stagedroom.staged_config(self, "run", "Contents", "Resources")
        stagedroom.point_at_free_ports(config)
        self.lock = os.path.join(self.folder, "run.lock")

    def start(self):
        log = open(os.path.join(self.folder, "out.log"), "w+")
        self.addCleanup(log.close)
        env = dict(os.environ, KV_RUN_BUILD_DIR=self.folder)
        run = subprocess.Popen(["bash", os.path.join(HERE, "..", "..", "scripts", "run"), "--room-only"],
                               stdout=log, stderr=subprocess.STDOUT, env=env, start_new_session=True)
        self.addCleanup(self.end, run)
        deadline = time.monotonic() + 60
        while "game server on" not in EndsAtSigterm.said(log):
            self.assertIsNone(run.poll(), EndsAtSigterm.said(log))
            self.assertLess(time.monotonic(), deadline, "the room did not start")
            time.sleep(0.05)
        with open(os.path.join(self.folder, "run", "room.pid")) as f:
            return run, int(f.read()), log

    @staticmethod
    def end(run):
        if run.poll() is None:
            os.killpg(run.pid, signal.SIGKILL)
            run.wait()

    @staticmethod
    def alive(pid):
        try:
            os.kill(pid, 0)
        except ProcessLookupError:
            return False
        # A process ended but not yet waited for is no room that runs.
        with open("/proc/%d/stat" % pid) as f:
            return f.read().rsplit(")", 1)[1].split()[0] != "Z"

    def test_ends_when_the_client_ends(self):
        # The client's run holds the lock, as scripts/run's client does.
        # flock runs sleep as its child: end the whole group, and keep the
        # child off our output, or the test's runner waits for its pipe.
        client = subprocess.Popen(["flock", "-o", self.lock, "sleep", "600"], start_new_session=True,
                                  stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.addCleanup(self.end, client)
        time.sleep(0.3)
        run, room, log = self.start()
        time.sleep(1.0)
        self.assertTrue(self.alive(room), EndsAtSigterm.said(log))
        self.end(client)
        try:
            self.assertEqual(run.wait(ENDS_WITHIN), 0, EndsAtSigterm.said(log))
        except subprocess.TimeoutExpired:
            self.fail("the room outlived its client by %.0f s\n%s" % (ENDS_WITHIN, EndsAtSigterm.said(log)))
        self.assertFalse(self.alive(room))
        self.assertIn("the client ended", EndsAtSigterm.said(log))

    def test_without_a_client_it_runs_until_stopped(self):
        run, room, log = self.start()
        time.sleep(2.0)
        self.assertIsNone(run.poll(), EndsAtSigterm.said(log))
        self.assertTrue(self.alive(room))
        run.send_signal(signal.SIGTERM)
        run.wait(ENDS_WITHIN)
        deadline = time.monotonic() + ENDS_WITHIN
        while self.alive(room) and time.monotonic() < deadline:
            time.sleep(0.05)
        self.assertFalse(self.alive(room))


if __name__ == "__main__":
    unittest.main()
