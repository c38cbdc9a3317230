#!/usr/bin/env python3
"""The fake room on its own: a local room a person can run the client against.

It serves, on 127.0.0.1, the encryption-key service and the game server on
the ports the installation's configuration points at, answers the client's
hello, keeps the connection alive, and accepts a login for one account (any
other name or password is refused with "WRNG"). A disconnect request ends the
connection the way the real room does. It speaks through the protocol code of
fakeroom.py and runs until it is stopped (Ctrl+C or SIGTERM).

Usage: localroom.py --config Contents/Resources/config.sqlite
                    [--account NAME:PASSWORD]   (default demo:demo)
"""

import argparse
import hashlib
import http.server
import os
import select
import signal
import socket
import sqlite3
import struct
import sys
import threading
import time
import urllib.parse

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import fakeroom  # noqa: E402

KEEPALIVE_SECONDS = 10.0


def log(text):
    sys.stderr.write("local room: %s\n" % text)
    sys.stderr.flush()


def read_config(path):
    """The game server's port and the key service's port and paths."""
    with sqlite3.connect("file:%s?mode=ro" % urllib.parse.quote(path), uri=True) as db:
        rows = dict(db.execute("SELECT COV_cKey, COV_cValue FROM tbl_config"))
    server = rows.get("clientip_1", "")
    host, _, ports = server.partition(":")
    if host != "127.0.0.1" or not ports:
        raise SystemExit("the configuration's game server is not on this machine: %r" % server)
    game_port = int(ports.split(",")[0])
    key_links = [urllib.parse.urlsplit(rows.get(k, "")) for k in ("link_encryptionkey_add", "link_encryptionkey_update")]
    web_ports = {link.port for link in key_links if link.hostname == "127.0.0.1"}
    if len(web_ports) != 1:
        raise SystemExit("the configuration's key service is not on one local port")
    return game_port, web_ports.pop(), {link.path for link in key_links}


class Room:
    def __init__(self, account, password):
        self.account = account
        self.password_hash = hashlib.md5(password.encode("latin-1")).hexdigest().upper()
        self.key = os.urandom(64)
        self.lock = threading.Lock()
        self.next_client_id = 1000
        self.sessions = set()

    def new_client_id(self):
        with self.lock:
            self.next_client_id += 1
            return self.next_client_id

    def new_session(self):
        session = os.urandom(32)
        with self.lock:
            self.sessions.add(session)
        return session

    def knows_session(self, session):
        with self.lock:
            return session in self.sessions


class Connection(fakeroom.FakeRoom):
    """One client connection, served from the hello to its end."""

    def __init__(self, room, conn, peer):  # pylint: disable=super-init-not-called
        self.room = room
        self.peer = peer
        self.conn = conn
        self.inbox = b""
        self.held = b""
        self.key = room.key
        self.send_rc4 = None
        self.recv_rc4 = None
        self.send_counter = 0
        self.echo = 0

    def serve(self):
        try:
            self.run_connection()
        except (fakeroom.CommandError, fakeroom.Timeout, fakeroom.Closed, OSError, ValueError) as e:
            log("connection %s ended: %s" % (self.peer, e or type(e).__name__))
        finally:
            self.conn.close()

    def run_connection(self):
        hello = self.cmd_hello({"timeout": 10000})
        if hello["event"] != "hello" or not hello["ok"]:
            log("refusing a broken hello from %s: %s" % (self.peer, hello.get("problems", hello["event"])))
            return
        if hello["tag"] == "GCLC":
            self.cmd_answer({"kind": "GCCO", "timezone": 0, "session": self.room.new_session().hex()})
        elif self.room.knows_session(bytes.fromhex(hello["session"])):
            self.cmd_answer({"kind": "GCRO"})
        else:
            self.cmd_answer({"kind": "GCRF", "code": "BSES"})
            return
        log("client %d connected (%s)" % (hello["clientid"], hello["tag"]))
        self.keep_alive()
        next_keepalive = time.monotonic() + KEEPALIVE_SECONDS
        while True:
            frame = {"event": "idle"}
            # Wait for a frame's first byte here; once it came, the whole frame is read.
            if self.inbox or select.select([self.conn], [], [], 1.0)[0]:
                frame = self.cmd_recv({"timeout": 10000})
            if frame["event"] == "eof":
                log("client closed the connection")
                return
            if time.monotonic() >= next_keepalive:
                self.keep_alive()
                next_keepalive = time.monotonic() + KEEPALIVE_SECONDS
            if frame["event"] != "frame":
                continue
            if not frame["ok"] or "group" not in frame:
                log("dropping a broken frame")
                continue
            if not self.handle(frame["group"], [bytes.fromhex(s) for s in frame["subs"]]):
                return

    def keep_alive(self):
        self.echo += 1
        self.cmd_keepalive({"tag": "KALV", "time": int(time.time()), "echo": self.echo, "players": 1,
                            "tables": 0, "money": "R", "jackpot": 0, "tournaments": 0})

    def handle(self, group, subs):
        """False when the connection ends."""
        for sub in subs:
            tag = sub[:4]
            if group == "CONN" and tag == b"RQSD":
                log("client asked to disconnect")
                return False
            if group == "LGIN" and tag == b"ULLG" and len(sub) == 71:
                self.login(sub)
            elif group == "CONN" and tag == b"KALV":
                pass
            else:
                log("no answer for %s/%s" % (group, tag.decode("latin-1", "replace")))
        return True

    def login(self, record):
        name = record[4:36].split(b"\0")[0].decode("latin-1")
        password_hash = record[36:69].split(b"\0")[0].decode("latin-1")
        if name == self.room.account and password_hash == self.room.password_hash:
            answer = self.login_answer({"answer": "LGS2", "nickname": name, "status": 1})
            log("%s logged in" % name)
        else:
            answer = self.login_answer({"answer": "WRNG"})
            log("refused the login of %r" % name)
        self.cmd_send({"packet": fakeroom.build_packet("LGIN", 0, 0, [answer]).hex()})


def key_service(room, paths):
    class Handler(http.server.BaseHTTPRequestHandler):
        def log_message(self, fmt, *args):
            pass

        def answer(self, status, body):
            self.send_response(status)
            self.send_header("Content-Length", str(len(body)))
            self.end_headers()
            self.wfile.write(body)

        def do_GET(self):
            self.answer(404, b"")

        def do_POST(self):
            length = min(int(self.headers.get("Content-Length", "0") or 0), 4096)
            form = urllib.parse.parse_qs(self.rfile.read(length).decode("latin-1"))
            if urllib.parse.urlsplit(self.path).path not in paths:
                self.answer(404, b"")
            elif form.get("clientid", [""])[0].isdigit():
                self.answer(200, form["clientid"][0].encode("ascii") + b"-" + room.key)
            elif form.get("type") == ["1"]:
                self.answer(200, str(room.new_client_id()).encode("ascii") + b"-" + room.key)
            else:
                self.answer(200, b"ERROR invalid request")

    return Handler


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--config", required=True, help="the installation's config.sqlite")
    parser.add_argument("--account", default="demo:demo", help="NAME:PASSWORD of the one account")
    args = parser.parse_args()
    name, sep, password = args.account.partition(":")
    if not name or not sep:
        parser.error("--account takes NAME:PASSWORD")
    game_port, web_port, key_paths = read_config(args.config)
    room = Room(name, password)

    web = http.server.ThreadingHTTPServer(("127.0.0.1", web_port), key_service(room, key_paths))
    threading.Thread(target=web.serve_forever, daemon=True).start()
    listener = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    listener.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
    listener.bind(("127.0.0.1", game_port))
    listener.listen(8)
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(0))
    log("game server on 127.0.0.1:%d, key service on 127.0.0.1:%d, account %s" % (game_port, web_port, name))
    try:
        while True:
            conn, peer = listener.accept()
            conn.setsockopt(socket.IPPROTO_TCP, socket.TCP_NODELAY, 1)
            threading.Thread(target=Connection(room, conn, peer).serve, daemon=True).start()
    except KeyboardInterrupt:
        pass
    finally:
        listener.close()
        web.shutdown()
    return 0


if __name__ == "__main__":
    sys.exit(main())
