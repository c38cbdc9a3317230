#!/usr/bin/env python3
"""A re-login lost with its connection: the built client on a display
against the local room, through a relay between the two.

  reloginroom.py BUILD_DIR

Logged in, with the demo table open, the room is ended and started again on
the same ports (a new key, no sessions). The client fetches the new key, says
hello afresh and sends its login again; the relay cuts that one connection
half a second after its hello, holding what the client sent after it (the
login), and resets both ends, as a network fault would. The next hello
resumes the cut connection, which the room holds without a login: the
client must log in there again. Then every account request is answered: the
cashier the client asks at each connection and a seat clicked at the table
(the room's offer, Cancel: "BYNC"), and the room refuses nothing "without a
login".

Prints how long the client took to be logged in again. Without DISPLAY it
starts a virtual screen of its own (Xvfb). Needs xdotool.
"""

import os
import select
import shutil
import socket
import sqlite3
import struct
import sys
import threading
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import buyinroom  # noqa: E402
from roomdriver import Client, Room, client_env, make_installation, on_a_screen, private_folder  # noqa: E402
from tableroom import TABLE, Session  # noqa: E402

HOLD_S = 0.5
HELLO_SIZES = {b"GCLC": 600, b"GCLR": 632}
REFUSED = "without a login"


def reset(sock):
    """Closes with a reset, not an orderly end."""
    try:
        sock.setsockopt(socket.SOL_SOCKET, socket.SO_LINGER, struct.pack("ii", 1, 0))
        sock.close()
    except OSError:
        pass


def read_exact(sock, n):
    data = b""
    while len(data) < n:
        chunk = sock.recv(n - len(data))
        if not chunk:
            return None
        data += chunk
    return data


class Relay:
    """Passes both directions on; once armed, it cuts the next new connection
    (hello "GCLC") HOLD_S after its hello: what the client sends after the
    hello is held, and both ends are reset."""

    def __init__(self, room_port):
        self.room_port = room_port
        self.listener = socket.socket()
        self.listener.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
        self.listener.bind(("127.0.0.1", 0))
        self.listener.listen(16)
        self.port = self.listener.getsockname()[1]
        self.lock = threading.Lock()
        self.armed = False
        self.held = []  # bytes held back by each cut
        threading.Thread(target=self.accept_loop, daemon=True).start()

    def arm(self):
        with self.lock:
            self.armed = True

    def cuts(self):
        with self.lock:
            return list(self.held)

    def accept_loop(self):
        while True:
            try:
                client, _ = self.listener.accept()
            except OSError:
                return
            threading.Thread(target=self.serve, args=(client,), daemon=True).start()

    def serve(self, client):
        try:
            room = socket.create_connection(("127.0.0.1", self.room_port))
        except OSError:
            reset(client)
            return
        try:
            tag = read_exact(client, 4)
            hello = tag + (read_exact(client, HELLO_SIZES[tag] - 4) or b"") if tag in HELLO_SIZES else tag
            if not hello:
                raise OSError("no hello")
            with self.lock:
                cut = self.armed and tag == b"GCLC"
                self.armed = self.armed and not cut
            room.sendall(hello)
        except OSError:
            reset(client)
            reset(room)
            return
        threading.Thread(target=self.pump, args=(room, client), daemon=True).start()
        if not cut:
            self.pump(client, room)
            return
        held = b""
        deadline = time.monotonic() + HOLD_S
        while time.monotonic() < deadline:
            ready, _, _ = select.select([client], [], [], max(0.0, deadline - time.monotonic()))
            if ready:
                chunk = client.recv(65536)
                if not chunk:
                    break
                held += chunk
        reset(client)
        reset(room)
        with self.lock:
            self.held.append(len(held))

    @staticmethod
    def pump(source, target):
        try:
            while True:
                chunk = source.recv(65536)
                if not chunk:
                    break
                target.sendall(chunk)
        except OSError:
            pass
        for sock in (source, target):
            try:
                sock.shutdown(socket.SHUT_RDWR)
            except OSError:
                pass

    def close(self):
        self.listener.close()


class RelayedSession(Session):
    """tableroom's session, the client connected to the room through a
    relay: the room keeps a copy of the configuration of its own, the
    client's points at the relay."""

    def __init__(self, build, folder, options, logging):
        self.build = build
        self.before_login = None
        self.folder = folder
        self.seats = TABLE["seats"]
        self.env = client_env(folder, logging)
        self.client_dir = make_installation(build, folder)
        config = os.path.join(self.client_dir, "../Resources/config.sqlite")
        roomside = os.path.join(folder, "roomside")
        os.makedirs(os.path.join(roomside, "Resources"))
        os.makedirs(os.path.join(roomside, "Tmp"))
        os.makedirs(os.path.join(roomside, "Client"))
        shutil.copy2(config, os.path.join(roomside, "Resources/config.sqlite"))
        self.room_dir = os.path.join(roomside, "Client")
        with sqlite3.connect(config) as db:
            (server,) = db.execute("SELECT COV_cValue FROM tbl_config WHERE COV_cKey = 'clientip_1'").fetchone()
            self.relay = Relay(int(server.rsplit(":", 1)[1]))
            db.execute("UPDATE tbl_config SET COV_cValue = ? WHERE COV_cKey = 'clientip_1'",
                       ("127.0.0.1:%d" % self.relay.port,))
        self.options = options + ["--table-delay-ms", "1500", "--seats", str(self.seats), "--open-at-login"]
        self.room = Room(self.room_dir, self.options)
        self.client = Client(self.client_dir, self.env)
        try:
            self.open_table()
        except BaseException:
            self.stop()
            raise

    def stop(self):
        super().stop()
        self.relay.close()


def run(build, folder):
    session = RelayedSession(build, folder, list(buyinroom.ROOM_OPTIONS), buyinroom.LOGGING)
    try:
        player = buyinroom.Run.__new__(buyinroom.Run)
        player.session = session
        player.table = session.table[0]
        session.relay.arm()
        session.room.stop()
        restarted = time.monotonic()
        session.room = Room(session.room_dir, session.options)
        session.wait(session.relay.cuts, "the relay to cut the new connection after its hello")
        session.wait(lambda: "resumed a connection without a login" in session.room.log(),
                     lambda: "the hello that resumes the cut connection\n" + session.room.log()[-2000:])
        session.wait(lambda: "demo logged in" in session.room.log(),
                     lambda: "the login on the resumed connection\n" + session.room.log()[-3000:])
        back = time.monotonic() - restarted
        # The account's requests: the cashier the client asks, a seat once
        # the table is back (a hand ended there since the new login).
        session.wait(lambda: "answered RQC2" in session.room.log(),
                     lambda: "the cashier's answer\n" + session.room.log()[-3000:])
        ended = session.client.log().count("table %d game" % TABLE["id"])
        session.wait(lambda: session.client.log().count("table %d game" % TABLE["id"]) > ended,
                     "a hand at the table after the new login")
        since = player.take_seat(1)
        player.press("PB_Cancel", since, "the buy-in dialog's Cancel")
        player.wait(lambda: player.room_says(r"BYNC for seat %d.*" % buyinroom.SEAT),
                    lambda: "the room to get BYNC\n" + session.room.log()[-2000:])
        log = session.room.log()
        refused = [line for line in log.splitlines() if "refused" in line and REFUSED in line]
        session.client.check()
        print("relogin: the relay held %d bytes after the hello and cut the connection; the client logged in on the "
              "resumed one %.1f s after the room restarted; %d logins, %d requests refused %s" % (
                  session.relay.cuts()[0], back, log.count("demo logged in"), len(refused), REFUSED))
        if refused:
            raise SystemExit("reloginroom: the room refused:\n%s" % "\n".join(refused[:10]))
    finally:
        session.stop()


def main():
    if len(sys.argv) != 2:
        sys.stderr.write(__doc__)
        return 2
    with on_a_screen(), private_folder("kvrelogin-") as folder:
        run(os.path.abspath(sys.argv[1]), folder)
    return 0


if __name__ == "__main__":
    sys.exit(main())
