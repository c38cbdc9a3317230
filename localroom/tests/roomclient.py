"""The room as a process and a client of it that speaks the wire: what the
tests that talk to a running room share. The client fetches a key from the
room's key service, says hello with session keys of its own, sends framed,
enciphered packets and reads the room's packets back."""
import hashlib
import os
import resource
import socket
import struct
import subprocess
import sys
import time
import urllib.request

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, ".."))
import fakeroom  # noqa: E402
import stagedroom  # noqa: E402

ROOM = os.path.join(HERE, "..", "localroom.py")
# Ceilings for what comes by itself; never a pause of a fixed length.
START_CEILING = 60.0
ANSWER_CEILING = 30.0


def login_record(name, password):
    """The 71-byte "ULLG" of a login as the client sends it."""
    return (b"ULLG" + name.encode("latin-1")[:31].ljust(32, b"\0")
            + hashlib.md5(password.encode("latin-1")).hexdigest().upper().encode("ascii").ljust(33, b"\0") + b"\0\0")


def wait_until(condition, ceiling=ANSWER_CEILING, step=0.02):
    deadline = time.monotonic() + ceiling
    while True:
        result = condition()
        if result or time.monotonic() > deadline:
            return result
        time.sleep(step)


class Room:
    """localroom.py on ports free now, its error channel in a file."""

    def __init__(self, test, *options, accounts=None, open_files=None):
        """`accounts`: the bytes of the accounts file it starts with, in
        its folder; `open_files`: the most files the room may have open."""
        self.folder, self.config = stagedroom.staged_config(test)
        self.game_port, self.web_port = stagedroom.point_at_free_ports(self.config)
        self.log_file = open(os.path.join(self.folder, "room.log"), "w+")
        test.addCleanup(self.log_file.close)
        self.accounts = os.path.join(self.folder, "accounts.json")
        if accounts is not None:
            with open(self.accounts, "wb") as f:
                f.write(accounts)
            options += ("--accounts", self.accounts)
        self.process = subprocess.Popen([sys.executable, ROOM, "--config", self.config, "--keepalive-ms", "300"]
                                        + list(options), stderr=self.log_file,
                                        preexec_fn=None if open_files is None else lambda: resource.setrlimit(
                                            resource.RLIMIT_NOFILE, (open_files, open_files)))
        test.addCleanup(self.stop)
        if not wait_until(lambda: "game server on" in self.said() or self.process.poll() is not None,
                          START_CEILING) or self.process.poll() is not None:
            test.fail("the room did not start:\n%s" % self.said())

    def said(self):
        self.log_file.seek(0)
        return self.log_file.read()

    def stop(self):
        if self.process.poll() is None:
            self.process.terminate()
            try:
                self.process.wait(START_CEILING)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()


class Client:
    """One connection to the room, after its hello. With a small receive
    buffer the room's sends to it soon block."""

    def __init__(self, game_port, web_port, receive_buffer=None, session=None):
        """With `session` (32 bytes) the hello resumes that connection's
        session ("GCLR") instead of asking for a new one."""
        answer = urllib.request.urlopen("http://127.0.0.1:%d/encryptionkey/add" % web_port, b"type=1",
                                        timeout=ANSWER_CEILING).read()
        client_id, key = answer.split(b"-", 1)
        to_server, to_client = os.urandom(256), os.urandom(256)
        plain = b"1234567890" + to_server + to_client
        tag = b"GCLC" if session is None else b"GCLR"
        hello = bytearray(fakeroom.HELLO_SIZES[tag])
        hello[:4] = tag
        struct.pack_into("<BBII", hello, 4, 0, 0, int(client_id), fakeroom.CLIENT_VERSION)
        hello[32] = 3 if session is None else 0
        hello[46:568] = fakeroom.RC4(key).crypt(plain)
        hello[568:584] = hashlib.md5(plain).digest()
        if session is not None:
            hello[584:616] = session
        self.sock = socket.socket()
        if receive_buffer:
            self.sock.setsockopt(socket.SOL_SOCKET, socket.SO_RCVBUF, receive_buffer)
        self.sock.connect(("127.0.0.1", game_port))
        self.sock.sendall(bytes(hello))
        self.cipher = fakeroom.RC4(to_server)
        self.decipher = fakeroom.RC4(to_client)
        self.sequence = 0
        self.inbox = b""
        self.ended = False
        # (group, module, target, payload) of every sub-packet received.
        self.received = []

    def close(self):
        self.sock.close()

    def send(self, group, module, target, payload):
        packet = fakeroom.build_packet(group, module, target, [payload])
        self.send_raw(b"R4" + struct.pack("<HHHIHI", len(packet), self.sequence & 0xFFFF, 0, sum(packet), 0, 0)
                      + self.cipher.crypt(packet))
        self.sequence += 1

    def send_raw(self, data):
        self.sock.sendall(data)

    def read(self, ceiling=0.0):
        """Reads what has come, waiting up to `ceiling` seconds for something."""
        ready = fakeroom.ready_within(self.sock, ceiling)
        while ready and not self.ended:
            try:
                chunk = self.sock.recv(65536)
            except ConnectionResetError:
                chunk = b""
            if not chunk:
                self.ended = True
                break
            self.inbox += chunk
            ready = fakeroom.ready_within(self.sock, 0)
        while len(self.inbox) >= fakeroom.R4_HEADER:
            length = struct.unpack_from("<H", self.inbox, 2)[0]
            if len(self.inbox) < fakeroom.R4_HEADER + length:
                break
            packet = self.decipher.crypt(self.inbox[fakeroom.R4_HEADER:fakeroom.R4_HEADER + length])
            self.inbox = self.inbox[fakeroom.R4_HEADER + length:]
            parsed = fakeroom.split_packet(packet)
            if parsed is not None:
                module, target = struct.unpack_from("<BI", packet, 4)
                self.received += [(parsed[0], module, target, sub) for sub in parsed[1]]

    def session(self):
        """The session the room's "GCCO" gave this connection, once it came."""
        given = self.wait_for("CONN", b"GCCO")
        return given[0][6:38] if given else None

    def answers(self, group, tag, at=0):
        """The payloads received of that group whose tag stands at `at`."""
        self.read()
        return [payload for g, _, _, payload in self.received if g == group and payload[at:at + 4] == tag]

    def wait_for(self, group, tag, at=0, count=1):
        """The payloads of that tag, once `count` of them came (fewer at the
        ceiling)."""
        def came():
            self.read(0.05)
            return len(self.answers(group, tag, at)) >= count
        wait_until(came, step=0)
        return self.answers(group, tag, at)

    def wait_for_end(self):
        return wait_until(lambda: self.read(0.05) or self.ended, step=0)

    def login(self, name="demo", password="demo"):
        """Logs in and returns the "LGNI" answer's payload."""
        before = len(self.answers("LGIN", b"LGNI"))
        self.send("LGIN", 0, 0, login_record(name, password))
        answers = self.wait_for("LGIN", b"LGNI", count=before + 1)
        return answers[before] if len(answers) > before else None
