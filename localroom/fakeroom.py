#!/usr/bin/env python3
"""The room's side of the game connection: the client's tests drive it
command by command, and the local room (localroom.py) serves through its
automatic mode.

It speaks the server side of the game connection with its own RC4, MD5 and
zlib (standard library only), independently of the client's code, so a test
checks the client against the wire format rather than against itself. Where
the system's libcrypto has RC4 and agrees with the own loop, the streams use
it (KV_ROOM_PLAIN_RC4=1 keeps the own loop).

It listens on 127.0.0.1 at a port chosen at run time and is driven by a test
through stdin/stdout, one JSON object per line:

  start:   prints {"event": "listening", "port": N}
  then:    every command line gets exactly one reply line; a failed command
           replies {"event": "error", "cmd": ..., "message": ...}.

Commands ("cmd"):
  key      {"hex": 64 bytes}: the encryption key the hello is wrapped with.
  accept   {"timeout": ms}: waits for the (next) client -> "accepted"; a
           client connected before is closed.
  hello    {"timeout": ms}: reads and checks a "GCLC"/"GCLR" hello and keys the
           two streams with the session keys in it -> "hello" with its fields,
           the whole message in "raw" (hex) and "ok" (false with "problems"
           when a check failed); "eof" when the client closed first.
  keys     {"c2s": hex, "s2c": hex}: keys the streams directly -> "ok".
  send     builds one frame and writes it (or holds it, "hold": true) -> "sent"
           with the frame's bytes in "hex". The packet is "packet" (hex) or
           built from "group", "module", "target" and "subs" (list of hex
           sub-packet payloads, each beginning with its tag). Options:
             "frame": "R4" (default), "CC" or "raw" (unframed bytes);
             "compress": zlib the packet (R4: inflated-length field; CC: "#",
                         16-bit size hint, stream);
             "seq", "ack", "echo": R4/CC header fields (R4 "seq" defaults to
                         the server's own counter);
             "checksum_delta": added to the checksum (a corrupt frame);
             "inflated", "length": force those header fields;
             "prefix": hex bytes written in front of the frame.
  answer   the hello's answer as a "CONN" packet, sent like "send" (frame
           options apply; "frame": "raw" writes the bare payload): "kind" is
           "GCCO" ("timezone", "session" hex of 32 bytes), "GCRO", "GCCF" or
           "GCRF" ("code", 4 characters) or any other tag; "cut": n keeps only
           the payload's first n bytes -> "sent".
  keepalive a "CONN" packet with one keep-alive: "tag" ("KALV" or "SRKA"),
           "time", "echo", "players", "tables", "money" (one character),
           "jackpot", "tournaments"; "cut" as for answer -> "sent".
  shutdown a "CONN" packet with "SDOK" -> "sent".
  flood    {"count": n, "size": bytes, "group": g}: writes n packets of group
           g (default "TEST") of one size, each in an R4 frame of its own,
           as fast as the client takes them; packet i holds one sub-packet
           "FLUD" with i (u32) and filler -> "flooded" once all are written,
           with "bytes" and "seconds".
  flush    {"chunks": [sizes], "delay_ms": n}: writes held bytes, in chunks;
           with "bytes": n only the first n held bytes go, the rest stays held.
  recv     {"timeout": ms}: reads one frame from the client -> "frame" with
           its header fields, "checksum_ok" and the packet in "packet", plus
           "group" and "subs" when the packet parses; "timeout" when nothing
           came; "eof" when the client closed.
  login    reads the client's login request (one frame, "LGIN" with one
           "ULLG" record) and answers it with one "LGIN" packet holding an
           "LGNI" answer -> "login" with the request's "packet" (hex), "name", "hash",
           "logged_in", "packet_size", "ok" (false with "problems" when the
           request breaks its layout) and the answer in "answer" (hex).
           "answer" picks it: "LGS2" ("tables", "nickname", "status",
           "rating", "vip", "sex", "cartoon", "custom", "hidden",
           "chat_blocked"), "LGS3" (the same, "username", "password"), "PWDC"
           ("question"), or a failure reason ("WRNG", "ALGN", "TMLA", "CBLK",
           "CMSG" with "text", any other); "cut": n keeps the answer's first n
           bytes; "reply": false answers nothing.
  websession reads the client's frames until a web-session request ("LGIN"
           with "RWID" or "RWI2"; "request" names one of the two; with
           "id": n only an "RWID" for that id)
           and answers it with "WSID" or "WSI2" carrying "session" (text) ->
           "websession" with "request", "id" or "link", and "skipped" (the
           frames read before it); "timeout" or "eof" as for recv.
  close    closes the client connection -> "closed".
  quit     -> "bye", then exits.

Automatic mode, for tests of whole connection attempts (the room answers by
itself on background threads while the test runs the client's event loop):
  auto     {"ports": n, "keepalive_ms": m}: opens n more listeners that serve
           every client by the plan -> "auto" with their "ports". Needs "key".
  plan     {"steps": [...]}: appends steps ("clear": true drops those left);
           each accepted client takes the next one, "serve" when none is
           left. A hello the room cannot read (not wrapped with its key) is
           refused with "GCCF"/"GCRF" "CHKF", unframed, whatever the step
           but "refuse", "silent", "unknown" and "close". Steps ("do"):
             "serve": answers a "GCLC" with "GCCO" and a new session, a "GCLR"
                      whose session the room knows with "GCRO" and any other
                      with "GCRF" "BSES"; then keep-alives every m ms, and a
                      "LGIN" packet holding "LGNI" for every "ULLG". With
                      "tables": [...] (DEMO_TABLE's fields; [DEMO_TABLE] when
                      "tables" is true) the login succeeds as "player" listing
                      those tables, and the table requests are answered
                      (table_conversation: "RQTC", "RQTI", "RQTD"). With
                      "forget": true the held sessions are forgotten first;
                      with "rqsd": "shutdown" a disconnect request
                      ("CONN"/"RQSD") is answered with "SDOK"; with
                      "login": "drop" the connection ends at the first
                      "ULLG", unanswered;
             "refuse": answers "GCCF"/"GCRF" with "code";
             "silent": reads the hello and says nothing;
             "unknown": answers with a tag that is neither yes nor no;
             "close":  closes after reading the hello;
             "mute":   accepts, then sends nothing;
             "shutdown": accepts, then sends "SDOK";
             "corrupt": accepts, then sends a frame with a wrong checksum
                      and a keep-alive behind it.
  events   -> "events" with what happened so far, in order ({"ev": "accept",
           "port"}, {"ev": "hello", "port", "tag", "session", "clientid",
           "ok"}, {"ev": "issued", "port", "session"} for a new session,
           {"ev": "packet", "port", "group", "subs"}, {"ev": "closed",
           "port", "by": "room"/"client"}); "clear": true empties the list.
  drop     {"partial": n}: ends the newest automatic connection; with n > 0
           the first n bytes of one more (keep-alive) frame go out first
           -> "dropped" ("none" when there was no connection).
"""

import array
import hashlib
import json
import errno
import os
import resource
import select
import socket
import struct
import sys
import threading
import time
import zlib

FRAME_LIMIT = 8192
R4_HEADER = 18
CC_HEADER = 12
HELLO_SIZES = {b"GCLC": 600, b"GCLR": 632}
CLIENT_VERSION = 11245


class SlowRC4:
    """RC4 in plain Python: the reference, and the stream cipher wherever
    the system's libcrypto has no RC4."""

    def __init__(self, key):
        s = list(range(256))
        j = 0
        for i in range(256):
            j = (j + s[i] + key[i % len(key)]) & 0xFF
            s[i], s[j] = s[j], s[i]
        self.s = s
        self.x = 0
        self.y = 0

    def crypt(self, data):
        s, x, y = self.s, self.x, self.y
        out = bytearray(len(data))
        for i, b in enumerate(data):
            x = (x + 1) & 0xFF
            y = (y + s[x]) & 0xFF
            s[x], s[y] = s[y], s[x]
            out[i] = b ^ s[(s[x] + s[y]) & 0xFF]
        self.x, self.y = x, y
        return bytes(out)


def system_rc4():
    """The system libcrypto's RC4_set_key and RC4 through ctypes, or None.
    Plain Python ciphers about a megabyte in three seconds: a lobby of
    10,000 tables moves more than that, and the room's time would be the
    benchmark's figure. The functions are trusted only once they agree
    with SlowRC4 on a sample."""
    try:
        import ctypes
        import ctypes.util
        name = ctypes.util.find_library("crypto")
        if not name:
            return None
        lib = ctypes.CDLL(name)
        set_key, crypt = lib.RC4_set_key, lib.RC4
    except (ImportError, OSError, AttributeError):
        return None
    set_key.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_char_p]
    set_key.restype = None
    crypt.argtypes = [ctypes.c_void_p, ctypes.c_size_t, ctypes.c_char_p, ctypes.c_char_p]
    crypt.restype = None
    functions = (ctypes, set_key, crypt)
    key, sample = bytes(range(7, 39)), bytes(range(256)) * 3
    fast, slow = FastRC4(key, functions), SlowRC4(key)
    if fast.crypt(sample[:100]) + fast.crypt(sample[100:]) != slow.crypt(sample):
        return None
    return functions


class FastRC4:
    # RC4_KEY is 256 words and two more: a word of 4 bytes or 8, with room to spare.
    STATE_SIZE = 4096

    def __init__(self, key, functions):
        self.ctypes, set_key, self.rc4 = functions
        self.state = self.ctypes.create_string_buffer(self.STATE_SIZE)
        set_key(self.state, len(key), bytes(key))

    def crypt(self, data):
        data = bytes(data)
        out = self.ctypes.create_string_buffer(len(data))
        self.rc4(self.state, len(data), data, out)
        return out.raw


SYSTEM_RC4 = None if os.environ.get("KV_ROOM_PLAIN_RC4") else system_rc4()


def RC4(key):
    """A stream's cipher: the system's when there is one."""
    return FastRC4(key, SYSTEM_RC4) if SYSTEM_RC4 else SlowRC4(key)


# The frame counter's bytes for every counter value, twice over so that a
# run of frames may wrap: the low byte, then the high one.
_COUNTER_LOW = bytes(range(256)) * 512
_COUNTER_HIGH = bytes(n >> 8 for n in range(65536)) * 2


def uniform_frames(packets, size, sums, counter, rc4, checksum_delta=0):
    """The frames of packets of one size (at most a frame's piece), end to
    end in `packets`, with each packet's byte sum in `sums`: the bytes
    frames() makes of them, built a byte column at a time so that a list of
    50,000 rows costs no Python work per row."""
    count = len(packets) // size
    if count == 0:
        return b""
    if len(packets) != count * size or len(sums) != count or size > FRAME_LIMIT - R4_HEADER:
        raise ValueError("packets of one size up to a frame's piece, one sum each")
    if count > 65536:
        raise ValueError("at most 65536 frames at once")
    width = R4_HEADER + size
    out = bytearray(count * width)
    header = b"R4" + struct.pack("<H", size)
    for at in range(4):
        out[at::width] = header[at:at + 1] * count
    first = counter & 0xFFFF
    out[4::width] = _COUNTER_LOW[first:first + count]
    out[5::width] = _COUNTER_HIGH[first:first + count]
    checksums = array.array("I", sums if not checksum_delta else
                            ((s + checksum_delta) & 0xFFFFFFFF for s in sums))
    if sys.byteorder != "little":
        checksums.byteswap()
    checksums = checksums.tobytes()
    for at in range(4):
        out[8 + at::width] = checksums[at::4]
    sealed = rc4.crypt(packets)
    for at in range(size):
        out[R4_HEADER + at::width] = sealed[at::size]
    return bytes(out)


class CommandError(Exception):
    pass


class Timeout(Exception):
    pass


class Closed(Exception):
    pass


def build_packet(group, module, target, subs):
    body = b"".join(struct.pack("<H", len(p) + 2) + p for p in subs)
    head = group.encode("latin-1")[:4].ljust(4, b"\0")
    return head + struct.pack("<BIH", module, target, 11 + len(body)) + body


def split_packet(packet):
    """The group and sub-packet payloads of a packet, or None when malformed."""
    if len(packet) < 11:
        return None
    size = struct.unpack_from("<H", packet, 9)[0]
    if size != len(packet):
        return None
    subs = []
    pos = 11
    while pos < size:
        if pos + 2 > size:
            return None
        length = struct.unpack_from("<H", packet, pos)[0]
        if length < 2 or pos + length > size:
            return None
        subs.append(packet[pos + 2:pos + length])
        pos += length
    return packet[:4].rstrip(b"\0").decode("latin-1"), subs


def parse_hello(key, msg):
    """The fields of a whole hello message and its two session keys."""
    tag = msg[:4]
    _, _, client_id, version = struct.unpack_from("<BBII", msg, 4)
    plain = RC4(key).crypt(msg[46:568])
    readable = plain[:10] == b"1234567890" and hashlib.md5(plain).digest() == msg[568:584]
    session = msg[584:616] if tag == b"GCLR" else b""
    return {"tag": tag.decode("latin-1"), "clientid": client_id, "session": session.hex(),
            "ok": readable and version == CLIENT_VERSION, "readable": readable,
            "flag": msg[32]}, plain[10:266], plain[266:522]


# -- the table conversation -----------------------------------------------------
# A table the room serves: after the login lists it, the client asks to connect
# ("RQTC"), the room confirms ("TCOK"), the client asks for the table
# information ("RQTI") and the room sends it ("TBIN"). Players are (nickname,
# money in cents); a seat without a player is None.
DEMO_TABLE = {
    "id": 1001, "name": "Kestrova Demo", "limit": "N", "type": "R", "money": "R", "game": "HOLD",
    "seats": 6, "small_blind": 50, "big_blind": 100,
    "players": [("Alice", 12500), None, ("Bob", 9850), None, ("Carol", 20000), None],
}
TABLE_MODULE = 2
PS_SEAT, PS_OCCUPIED = 0x0001, 0x0002


def table_information(table):
    """The whole "TBIN" of a table between hands, in its "TMSG" wrapper."""
    def text(value, width):
        return value.encode("latin-1")[:width].ljust(width, b"\0")

    seats = table["seats"]
    players = (list(table.get("players", [])) + [None] * seats)[:seats]
    out = b"TMSG" + struct.pack("<I", table["id"]) + b"TBIN" + text(table["name"], 20)
    out += (table["limit"] + table["type"] + table["money"]).encode("latin-1") + text(table["game"], 4)
    # No hand running: no seat to act, no dealer chip.
    out += struct.pack("<HBBBB", table.get("state", 1), seats, 255, 0, 255)
    out += struct.pack("<IIIIII", table["small_blind"], table["big_blind"], table["small_blind"],
                       table["big_blind"], table.get("game_id", 0), 0)
    out += bytes([20, 15, 10, 0, 4, 0, 0, 0]) + bytes([0])  # move times, max bets, no current bets
    out += b"TCDS" + bytes([0])
    out += b"PLYS" + bytes([seats])
    for player in players:
        nickname, money = player if player else ("", 0)
        state = PS_SEAT | PS_OCCUPIED if player else PS_SEAT
        out += b"PLYR" + text(nickname, 12) + bytes(40) + struct.pack("<BHBIHHHIB", 0, 0, 0, money, state, 0, 0, 0, 0)
    out += b"POTS" + bytes([0])
    out += b"PICS" + bytes(40) + b"RATS" + bytes(10)
    out += struct.pack("<IIIIB", 0, 0, 0, 0, 0) + bytes(8) + bytes(10) + bytes(40)
    return out


def table_conversation(group, sub, tables):
    """The room's answers to one table request of the client, as (group,
    module, target, payload) tuples; None when `sub` is no table request."""
    if group != "PKRT":
        return None
    by_id = {t["id"]: t for t in tables}
    if sub[:4] == b"RQTC" and len(sub) >= 10:
        table_id = struct.unpack_from("<I", sub, 4)[0]
        if table_id not in by_id:
            return [("PKRT", TABLE_MODULE, table_id, b"TCRF" + struct.pack("<I", table_id) + b"TNEX\0")]
        return [("PKRT", TABLE_MODULE, table_id, b"TCOK" + struct.pack("<I", table_id))]
    if sub[:4] == b"TMSG" and sub[8:12] == b"RQTI" and len(sub) >= 12:
        table_id = struct.unpack_from("<I", sub, 4)[0]
        if table_id in by_id:
            return [("PKRT", TABLE_MODULE, table_id, table_information(by_id[table_id]))]
        return []
    if sub[:4] == b"RQTD" and len(sub) >= 12:
        table_id = struct.unpack_from("<I", sub, 4)[0]
        return [("PKRT", TABLE_MODULE, table_id, b"TDOK" + struct.pack("<I", table_id) + sub[8:12])]
    return None


def ready_within(sock, seconds, writing=False):
    """Whether the socket can be read (or written) within `seconds`, or has
    ended. poll takes any descriptor: select() refuses those past 1,023,
    which a room with a thousand connections hands out."""
    poller = select.poll()
    poller.register(sock, select.POLLOUT if writing else select.POLLIN)
    return bool(poller.poll(max(0, int(seconds * 1000 + 0.999))))


def out_of_files(error):
    """The accept failed for want of descriptors or memory, which closing
    connections gives back: a reason to wait, not to stop accepting."""
    return error.errno in (errno.EMFILE, errno.ENFILE, errno.ENOBUFS, errno.ENOMEM)


# How long the room waits before it accepts again, once out of files.
OUT_OF_FILES_WAIT_S = 0.5


def unframed(inbox):
    """Whether the bytes left after the whole frames can be no frame's
    start: more than a frame's most. Kept, they would pile up for as long
    as the client sends."""
    return len(inbox) > FRAME_LIMIT


class AutoConn:
    """One client served by the automatic mode on a thread of its own."""

    def __init__(self, auto, conn, port, step):
        self.auto = auto
        self.conn = conn
        self.port = port
        self.step = step
        self.lock = threading.Lock()
        self.send_rc4 = None
        self.recv_rc4 = None
        self.counter = 0
        self.closed = False
        self.session = None  # the hex of the session it was given or resumed
        # The newest before it talks: a test may drop it as soon as it answered.
        with auto.lock:
            auto.current = self
        threading.Thread(target=self.run, daemon=True).start()

    def log(self, **event):
        event["port"] = self.port
        self.auto.log(event)

    def frame(self, packet, checksum_delta=0):
        """The packet in R4 frames: a frame holds at most FRAME_LIMIT bytes, so a
        longer packet (a long chat line) goes in pieces, one frame each, which
        the client joins again."""
        return self.frames([packet], checksum_delta)

    def frames(self, packets, checksum_delta=0):
        """Several packets' frames, as frame() makes them one after the other;
        their pieces are ciphered in one call (a stream cipher does not mind
        where a piece ends), which a list of 50,000 rows needs."""
        step = FRAME_LIMIT - R4_HEADER
        headers, pieces = [], []
        for packet in packets:
            for at in range(0, max(len(packet), 1), step):
                piece = packet[at:at + step]
                headers.append(b"R4" + struct.pack("<HHHIHI", len(piece), self.counter & 0xFFFF, 0,
                                                   (sum(piece) + checksum_delta) & 0xFFFFFFFF, 0, 0))
                self.counter += 1
                pieces.append(piece)
        sealed = self.send_rc4.crypt(b"".join(pieces))
        out, at = [], 0
        for header, piece in zip(headers, pieces):
            out.append(header)
            out.append(sealed[at:at + len(piece)])
            at += len(piece)
        return b"".join(out)

    def send(self, packet, checksum_delta=0):
        with self.lock:
            if self.closed:
                return
            try:
                self.conn.sendall(self.frame(packet, checksum_delta))
            except OSError:
                pass

    def send_many(self, packets, per_write=256):
        """Packets in writes of per_write packets: the client still reads a
        long list as it comes, and the room does not pay a write per row."""
        for start in range(0, len(packets), per_write):
            with self.lock:
                if self.closed:
                    return
                try:
                    self.conn.sendall(self.frames(packets[start:start + per_write]))
                except OSError:
                    return

    def send_uniform(self, packets, size, sums, per_write=256):
        """Packets of one size, end to end, with their byte sums: as
        send_many sends them, framed a write at a time (other packets may
        still go between two writes)."""
        step = per_write * size
        for start in range(0, len(packets), step):
            with self.lock:
                if self.closed:
                    return
                try:
                    first = start // size
                    frames = uniform_frames(packets[start:start + step], size, sums[first:first + per_write],
                                            self.counter, self.send_rc4)
                    self.counter += len(frames) // (R4_HEADER + size)
                    self.conn.sendall(frames)
                except OSError:
                    return

    def send_raw(self, data):
        with self.lock:
            if self.closed:
                return
            try:
                self.conn.sendall(data)
            except OSError:
                pass

    def close(self, by, partial=0):
        with self.lock:
            if self.closed:
                return
            self.closed = True
            if partial > 0 and self.send_rc4 is not None:
                try:
                    self.conn.sendall(self.frame(self.keepalive())[:partial])
                except OSError:
                    pass
            try:
                self.conn.shutdown(socket.SHUT_RDWR)
            except OSError:
                pass
            self.conn.close()
        self.log(ev="closed", by=by)

    @staticmethod
    def keepalive():
        return build_packet("CONN", 0, 0, [b"KALV" + struct.pack("<IIIHcIH", int(time.time()), 7, 100, 10, b"R",
                                                                   5000, 3)])

    def read_exact(self, n, deadline):
        data = b""
        while len(data) < n:
            left = deadline - time.monotonic()
            if left <= 0:
                raise Timeout()
            if ready_within(self.conn, left):
                chunk = self.conn.recv(n - len(data))
                if not chunk:
                    raise Closed()
                data += chunk
        return data

    def run(self):
        try:
            self.serve()
        except (Timeout, Closed, OSError, ValueError):
            pass
        self.close("client")

    def serve(self):
        step = self.step
        kind = step.get("do", "serve")
        deadline = time.monotonic() + 10
        tag = self.read_exact(4, deadline)
        if tag not in HELLO_SIZES:
            self.log(ev="hello", tag=tag.hex(), ok=False)
            return
        fields, c2s, s2c = parse_hello(self.auto.room.key, tag + self.read_exact(HELLO_SIZES[tag] - 4, deadline))
        self.recv_rc4 = RC4(c2s)
        self.send_rc4 = RC4(s2c)
        self.log(ev="hello", **fields)
        reconnect = tag == b"GCLR"
        if kind == "close":
            self.close("room")
            return
        if kind == "silent":
            self.idle()
            return
        if kind == "unknown":
            self.send(build_packet("CONN", 0, 0, [b"WHAT"]))
            self.idle()
            return
        if kind == "refuse":
            self.send(build_packet("CONN", 0, 0, [(b"GCRF" if reconnect else b"GCCF") + step["code"].encode("latin-1")]))
            self.idle()
            return
        if not fields["readable"]:
            # Wrapped with another key (one of the room's earlier run, say):
            # the session keys inside are unknown, so the refusal goes
            # unframed. The client fetches the key again and says hello anew.
            self.send_raw((b"GCRF" if reconnect else b"GCCF") + b"CHKF")
            self.idle()
            return
        if step.get("forget"):
            self.auto.forget_sessions()
        if reconnect:
            # Before the answer: the client's next request may come at once.
            if not self.resume(fields["session"]):
                self.send(build_packet("CONN", 0, 0, [b"GCRF" + b"BSES"]))
                self.idle()
                return
            self.send(build_packet("CONN", 0, 0, [b"GCRO"]))
        else:
            session = self.auto.new_session()
            self.session = session.hex()
            self.log(ev="issued", session=session.hex())
            self.send(build_packet("CONN", 0, 0, [b"GCCO" + struct.pack("<h", 2) + session]))
        if kind == "mute":
            self.idle()
        elif kind == "shutdown":
            self.send(build_packet("CONN", 0, 0, [b"SDOK"]))
            self.idle()
        elif kind == "corrupt":
            self.send(build_packet("LOBB", 0, 0, [b"JUNK"]), checksum_delta=1)
            self.send(self.keepalive())
            self.idle()
        else:
            self.talk()

    def resume(self, session_hex):
        """Goes on with the session of an earlier connection: False when the
        room does not know it."""
        if not self.auto.knows(session_hex):
            return False
        self.session = session_hex
        self.resumed(session_hex)
        return True

    def resumed(self, session_hex):
        """The hello resumed the session of an earlier connection."""

    def idle(self):
        """Waits for the client to go, reading and forgetting what it sends."""
        while not self.closed:
            if ready_within(self.conn, 0.2) and not self.conn.recv(65536):
                raise Closed()

    def talk(self):
        interval = self.auto.keepalive_ms / 1000.0
        next_keepalive = time.monotonic() + interval
        inbox = b""
        while not self.closed:
            if not ready_within(self.conn, next_keepalive - time.monotonic()):
                self.send(self.keepalive())
                next_keepalive = time.monotonic() + interval
                continue
            chunk = self.conn.recv(65536)
            if not chunk:
                raise Closed()
            inbox += chunk
            while len(inbox) >= R4_HEADER and inbox[:2] == b"R4":
                length = struct.unpack_from("<H", inbox, 2)[0]
                if len(inbox) < R4_HEADER + length:
                    break
                packet = self.recv_rc4.crypt(inbox[R4_HEADER:R4_HEADER + length])
                inbox = inbox[R4_HEADER + length:]
                parsed = split_packet(packet)
                if parsed is None:
                    self.log(ev="packet", group="", subs=[], raw=packet.hex())
                    continue
                group, subs = parsed
                self.log(ev="packet", group=group, subs=[x.hex() for x in subs])
                if self.on_packet(group, subs, packet[4], struct.unpack_from("<I", packet, 5)[0]) is False:
                    self.close("room")
                    return
            if unframed(inbox):
                self.log(ev="unframed", size=len(inbox))
                self.close("room")
                return

    def answer_tables(self, group, subs, tables, delay=0.0):
        """Answers the table requests among `subs`; True when there was one.
        With a delay (seconds) the table information goes that much later."""
        answered = False
        for sub in subs:
            answers = table_conversation(group, sub, tables)
            if answers is None:
                continue
            answered = True
            for answer_group, module, target, payload in answers:
                packet = build_packet(answer_group, module, target, [payload])
                if delay > 0 and payload[8:12] == b"TBIN":
                    threading.Timer(delay, self.send, (packet,)).start()
                else:
                    self.send(packet)
        return answered

    def on_packet(self, group, subs, module=0, target=0):
        """Answers one packet of the client (its group, sub-packets, module
        and target id); False ends the connection."""
        tables = self.step.get("tables")
        if group == "LGIN" and subs and subs[0][:4] == b"ULLG" and self.step.get("login") == "drop":
            return False
        if group == "LGIN" and subs and subs[0][:4] == b"ULLG" and tables is not None:
            answer = FakeRoom.login_answer({"answer": "LGS2", "nickname": "player",
                                            "tables": [t["id"] for t in tables]})
            self.send(build_packet("LGIN", 0, 0, [answer]))
        elif group == "LGIN" and subs and subs[0][:4] == b"ULLG":
            self.send(build_packet("LGIN", 0, 0, [b"LGNI" + subs[0][4:36]]))
        if tables is not None:
            self.answer_tables(group, subs, tables)
        if group == "CONN" and subs and subs[0][:4] == b"RQSD" and self.step.get("rqsd") == "shutdown":
            self.send(build_packet("CONN", 0, 0, [b"SDOK"]))
        return True


class AutoRoom:
    def __init__(self, room, count, keepalive_ms, port=0, conn_class=AutoConn):
        """`port` fixes the port of a single listener; 0 lets the system pick."""
        self.room = room
        self.conn_class = conn_class
        self.keepalive_ms = keepalive_ms
        self.lock = threading.Lock()
        self.events = []
        self.steps = []
        self.sessions = set()
        self.current = None
        self.listeners = []
        for _ in range(count):
            listener = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
            listener.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
            listener.bind(("127.0.0.1", port if count == 1 else 0))
            # Room for a burst of clients while the room starts their threads.
            listener.listen(128)
            self.listeners.append(listener)
            threading.Thread(target=self.accept_loop, args=(listener,), daemon=True).start()

    def ports(self):
        return [l.getsockname()[1] for l in self.listeners]

    def log(self, event):
        with self.lock:
            self.events.append(event)

    def new_session(self):
        session = os.urandom(32)
        with self.lock:
            self.sessions.add(session.hex())
        return session

    def knows(self, session_hex):
        with self.lock:
            return session_hex in self.sessions

    def forget_sessions(self):
        with self.lock:
            self.sessions.clear()

    def accept_loop(self, listener):
        port = listener.getsockname()[1]
        short = False  # out of files since the last accept
        while True:
            try:
                conn, _ = listener.accept()
            except OSError as e:
                if e.errno == errno.ECONNABORTED:
                    continue
                if not out_of_files(e):
                    self.log({"ev": "accept-ended", "port": port, "error": str(e)})
                    return
                if not short:
                    short = True
                    self.log({"ev": "out-of-files", "port": port, "error": e.strerror,
                              "limit": resource.getrlimit(resource.RLIMIT_NOFILE)[0]})
                time.sleep(OUT_OF_FILES_WAIT_S)
                continue
            if short:
                short = False
                self.log({"ev": "accepting-again", "port": port})
            conn.setsockopt(socket.IPPROTO_TCP, socket.TCP_NODELAY, 1)
            with self.lock:
                step = self.steps.pop(0) if self.steps else {"do": "serve"}
                self.events.append({"ev": "accept", "port": port})
            self.conn_class(self, conn, port, step)


class FakeRoom:
    def __init__(self):
        self.listener = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
        self.listener.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
        self.listener.bind(("127.0.0.1", 0))
        self.listener.listen(4)
        self.conn = None
        self.inbox = b""
        self.held = b""
        self.key = None
        self.send_rc4 = None  # server-to-client stream
        self.recv_rc4 = None  # client-to-server stream
        self.send_counter = 0

    @property
    def port(self):
        return self.listener.getsockname()[1]

    # -- socket helpers ------------------------------------------------------

    def need_conn(self):
        if self.conn is None:
            raise CommandError("no client connected")

    def read_exact(self, n, deadline):
        self.need_conn()
        while len(self.inbox) < n:
            left = deadline - time.monotonic()
            if left <= 0:
                raise Timeout()
            if not ready_within(self.conn, left):
                raise Timeout()
            chunk = self.conn.recv(65536)
            if not chunk:
                raise Closed()
            self.inbox += chunk
        data, self.inbox = self.inbox[:n], self.inbox[n:]
        return data

    def write(self, data):
        self.need_conn()
        self.conn.sendall(data)

    # -- commands --------------------------------------------------------------

    def cmd_key(self, c):
        key = bytes.fromhex(c["hex"])
        if len(key) != 64:
            raise CommandError("the encryption key has 64 bytes")
        self.key = key
        return {"event": "ok"}

    def cmd_accept(self, c):
        self.listener.settimeout(c.get("timeout", 10000) / 1000.0)
        try:
            conn, _ = self.listener.accept()
        except socket.timeout:
            return {"event": "timeout"}
        conn.setsockopt(socket.IPPROTO_TCP, socket.TCP_NODELAY, 1)
        # One room serves attempt after attempt; each starts afresh.
        if self.conn is not None:
            self.conn.close()
        self.conn = conn
        self.inbox = b""
        self.held = b""
        self.send_rc4 = self.recv_rc4 = None
        self.send_counter = 0
        return {"event": "accepted"}

    def cmd_keys(self, c):
        self.recv_rc4 = RC4(bytes.fromhex(c["c2s"]))
        self.send_rc4 = RC4(bytes.fromhex(c["s2c"]))
        return {"event": "ok"}

    def cmd_hello(self, c):
        if self.key is None:
            raise CommandError("no encryption key set")
        deadline = time.monotonic() + c.get("timeout", 10000) / 1000.0
        try:
            tag = self.read_exact(4, deadline)
        except Closed:
            return {"event": "eof"}
        if tag not in HELLO_SIZES:
            return {"event": "hello", "ok": False, "tag": tag.hex(), "problems": ["unknown hello tag"]}
        msg = tag + self.read_exact(HELLO_SIZES[tag] - 4, deadline)
        problems = []
        one_a, one_b, client_id, version, casino_id, sub_skin = struct.unpack_from("<BBIIII", msg, 4)
        if (one_a, one_b) != (1, 1):
            problems.append("bytes 4 and 5 are not 1")
        if version != CLIENT_VERSION:
            problems.append("version is %d" % version)
        if any(msg[22:30]) or any(msg[33:46]):
            problems.append("reserved bytes are not zero")
        flag = msg[32]
        if flag != (3 if tag == b"GCLC" else 0):
            problems.append("byte 32 is %d" % flag)
        plain = RC4(self.key).crypt(msg[46:568])
        if plain[:10] != b"1234567890":
            problems.append("the wrapped block does not start with 1234567890")
        if hashlib.md5(plain).digest() != msg[568:584]:
            problems.append("digest mismatch")
        session = b""
        if tag == b"GCLR":
            session = msg[584:616]
            tail = msg[616:632]
        else:
            tail = msg[584:600]
        if any(tail):
            problems.append("the end of the hello is not zero")
        language = msg[30:32].rstrip(b"\0").decode("latin-1")
        c2s, s2c = plain[10:266], plain[266:522]
        self.recv_rc4 = RC4(c2s)
        self.send_rc4 = RC4(s2c)
        self.send_counter = 0
        reply = {
            "event": "hello",
            "ok": not problems,
            "tag": tag.decode("latin-1"),
            "size": len(msg),
            "clientid": client_id,
            "version": version,
            "casinoid": casino_id,
            "subskin": sub_skin,
            "language": language,
            "session": session.hex(),
            "raw": msg.hex(),
        }
        if problems:
            reply["problems"] = problems
        return reply

    def packet_of(self, c):
        if "packet" in c:
            return bytes.fromhex(c["packet"])
        subs = [bytes.fromhex(s) for s in c.get("subs", [])]
        return build_packet(c.get("group", ""), c.get("module", 0), c.get("target", 0), subs)

    def cmd_send(self, c):
        packet = self.packet_of(c)
        kind = c.get("frame", "R4")
        if kind == "raw":
            frame = packet
        else:
            if self.send_rc4 is None:
                raise CommandError("the streams are not keyed")
            # An empty packet has no compressed form: an inflated length of 0
            # means "not compressed".
            compress = c.get("compress", False) and len(packet) > 0
            if kind == "R4":
                payload = zlib.compress(packet) if compress else packet
                inflated = c.get("inflated", len(packet) if compress else 0)
            elif kind == "CC":
                if compress:
                    payload = b"#" + struct.pack("<H", len(packet) & 0xFFFF) + zlib.compress(packet)
                else:
                    payload = packet
            else:
                raise CommandError("unknown frame kind " + kind)
            checksum = (sum(payload) + c.get("checksum_delta", 0)) & 0xFFFFFFFF
            length = c.get("length", len(payload))
            if kind == "R4":
                seq = c.get("seq", self.send_counter & 0xFFFF)
                self.send_counter += 1
                header = b"R4" + struct.pack("<HHHIHI", length & 0xFFFF, seq & 0xFFFF, c.get("ack", 0) & 0xFFFF,
                                             checksum, inflated & 0xFFFF, c.get("echo", 0) & 0xFFFFFFFF)
            else:
                header = b"CC" + struct.pack("<HHIH", c.get("seq", 0) & 0xFFFF, c.get("ack", 0) & 0xFFFF,
                                             checksum, length & 0xFFFF)
            frame = header + self.send_rc4.crypt(payload)
        frame = bytes.fromhex(c.get("prefix", "")) + frame
        if c.get("hold", False):
            self.held += frame
        else:
            self.write(frame)
        return {"event": "sent", "bytes": len(frame), "hex": frame.hex()}

    def cmd_flush(self, c):
        data, self.held = self.held, b""
        if "bytes" in c:
            data, self.held = data[:c["bytes"]], data[c["bytes"]:]
        chunks = c.get("chunks", [])
        delay = c.get("delay_ms", 0) / 1000.0
        pos = 0
        for size in chunks:
            self.write(data[pos:pos + size])
            pos += size
            if delay:
                time.sleep(delay)
        if pos < len(data):
            self.write(data[pos:])
        return {"event": "flushed", "bytes": len(data)}

    def cmd_flood(self, c):
        if self.send_rc4 is None:
            raise CommandError("the streams are not keyed")
        count = int(c["count"])
        size = int(c.get("size", 64))
        group = c.get("group", "TEST")
        filler = size - 11 - 2 - 8
        if count < 1 or filler < 0 or size > FRAME_LIMIT - R4_HEADER:
            raise CommandError("a flood needs a count and a size of 21 to a frame's piece")
        started = time.monotonic()
        written = 0
        # In slices, so that the bytes waiting in this process stay small
        # while the client takes them slowly.
        for first in range(0, count, 1024):
            packets = [build_packet(group, 0, 0, [b"FLUD" + struct.pack("<I", i) + bytes(filler)])
                       for i in range(first, min(count, first + 1024))]
            data = uniform_frames(b"".join(packets), size, [sum(p) for p in packets], self.send_counter,
                                  self.send_rc4)
            self.send_counter += len(packets)
            self.write(data)
            written += len(data)
        return {"event": "flooded", "bytes": written, "seconds": time.monotonic() - started}

    def send_sub(self, c, payload):
        payload = payload[:c["cut"]] if "cut" in c else payload
        command = dict(c)
        if command.get("frame") == "raw":
            command["packet"] = payload.hex()
        else:
            command["packet"] = build_packet("CONN", 0, 0, [payload]).hex()
        return self.cmd_send(command)

    def cmd_answer(self, c):
        kind = c["kind"].encode("latin-1")[:4].ljust(4, b"\0")
        if kind == b"GCCO":
            session = bytes.fromhex(c.get("session", "00" * 32))
            payload = kind + struct.pack("<h", c.get("timezone", 0)) + session
        elif kind in (b"GCCF", b"GCRF"):
            payload = kind + c.get("code", "FAIL").encode("latin-1")
        else:
            payload = kind
        return self.send_sub(c, payload)

    def cmd_keepalive(self, c):
        payload = c.get("tag", "KALV").encode("latin-1")[:4] + struct.pack(
            "<IIIHcIH", c.get("time", 0) & 0xFFFFFFFF, c.get("echo", 0) & 0xFFFFFFFF, c.get("players", 0),
            c.get("tables", 0), c.get("money", "R").encode("latin-1")[:1], c.get("jackpot", 0),
            c.get("tournaments", 0))
        return self.send_sub(c, payload)

    def cmd_shutdown(self, c):
        return self.send_sub(c, b"SDOK")

    def cmd_recv(self, c):
        if self.recv_rc4 is None:
            raise CommandError("the streams are not keyed")
        deadline = time.monotonic() + c.get("timeout", 10000) / 1000.0
        try:
            tag = self.read_exact(2, deadline)
            if tag == b"R4":
                length, seq, ack, checksum, inflated, echo = struct.unpack("<HHHIHI", self.read_exact(16, deadline))
                fields = {"seq": seq, "ack": ack, "inflated": inflated, "echo": echo}
            elif tag == b"CC":
                seq, ack, checksum, length = struct.unpack("<HHIH", self.read_exact(10, deadline))
                fields = {"seq": seq, "ack": ack}
            else:
                return {"event": "frame", "tag": tag.hex(), "ok": False, "problems": ["unknown frame tag"]}
            payload = self.recv_rc4.crypt(self.read_exact(length, deadline))
        except Timeout:
            return {"event": "timeout"}
        except Closed:
            return {"event": "eof"}
        reply = {"event": "frame", "tag": tag.decode("latin-1"), "length": length, "checksum": checksum,
                 "checksum_ok": sum(payload) == checksum, "size": len(tag) + (16 if tag == b"R4" else 10) + length}
        reply.update(fields)
        packet = payload
        if tag == b"R4" and inflated:
            packet = zlib.decompress(payload)
        reply["packet"] = packet.hex()
        parsed = split_packet(packet)
        if parsed is not None:
            reply["group"] = parsed[0]
            reply["subs"] = [s.hex() for s in parsed[1]]
        reply["ok"] = reply["checksum_ok"] and reply["size"] <= FRAME_LIMIT
        return reply

    @staticmethod
    def login_answer(c):
        kind = c.get("answer", "LGS2")
        if kind in ("LGS2", "LGS3"):
            tables = (list(c.get("tables", [])) + [0] * 24)[:24]
            body = struct.pack("<24I", *tables)
            body += bytes([0, c.get("status", 1)])
            body += c.get("nickname", "player").encode("utf-8")[:12].ljust(12, b"\0")
            body += bytes([2 if c.get("chat_blocked") else 0]) + bytes(45)
            body += struct.pack("<BHIBBB", c.get("sex", 0), c.get("cartoon", 0), c.get("custom", 0),
                                1 if c.get("hidden") else 0, 0, c.get("rating", 0))
            body += bytes(4) + bytes([c.get("vip", 0)]) + bytes(16)
            if kind == "LGS3":
                body += c.get("username", "").encode("utf-8")[:32].ljust(32, b"\0")
                body += c.get("password", "").encode("utf-8")[:32].ljust(32, b"\0")
        elif kind == "PWDC":
            question = c.get("question", "").encode("utf-8")
            body = struct.pack("<H", len(question)) + question
        else:
            body = kind.encode("latin-1")[:4].ljust(4, b"\0")
            if kind == "CMSG":
                text = c.get("text", "").encode("utf-8")
                body += struct.pack("<H", len(text)) + text
            kind = "LGNF"
        answer = b"LGNI" + kind.encode("latin-1") + body
        if "cut" in c:
            answer = answer[:c["cut"]]
        return answer

    def cmd_login(self, c):
        frame = self.cmd_recv(c)
        if frame["event"] != "frame":
            return frame
        packet = bytes.fromhex(frame["packet"])
        problems = [] if frame["ok"] else ["the frame is broken"]
        subs = frame.get("subs", [])
        record = bytes.fromhex(subs[0]) if len(subs) == 1 else b""
        if frame.get("group") != "LGIN" or len(record) != 71 or record[:4] != b"ULLG":
            problems.append("not one 71-byte ULLG record in an LGIN packet")
            record = record.ljust(71, b"\0")
        if record[68] != 0:
            problems.append("the hash field does not end with a zero byte")
        if record[70] != 0:
            problems.append("the reserved byte is not zero")
        reply = {
            "event": "login",
            "packet": packet.hex(),
            "packet_size": len(packet),
            "name": record[4:36].split(b"\0")[0].decode("latin-1"),
            "hash": record[36:69].split(b"\0")[0].decode("latin-1"),
            "logged_in": record[69],
            "ok": not problems,
        }
        if problems:
            reply["problems"] = problems
        if c.get("reply", True):
            answer = self.login_answer(c)
            self.cmd_send({"packet": build_packet("LGIN", 0, 0, [answer]).hex()})
            reply["answer"] = answer.hex()
        return reply

    def cmd_websession(self, c):
        skipped = 0
        deadline = time.monotonic() + c.get("timeout", 10000) / 1000.0
        while True:
            left = max(0, int((deadline - time.monotonic()) * 1000))
            frame = self.cmd_recv({"timeout": left})
            if frame["event"] != "frame":
                return frame
            subs = [bytes.fromhex(s) for s in frame.get("subs", [])]
            sub = subs[0] if frame.get("group") == "LGIN" and len(subs) == 1 else b""
            session = c.get("session", "").encode("utf-8")
            if c.get("request", sub[:4].decode("latin-1")) != sub[:4].decode("latin-1"):
                pass
            elif sub[:4] == b"RWID" and len(sub) == 8:
                link_id = struct.unpack_from("<I", sub, 4)[0]
                if c.get("id", link_id) == link_id:
                    self.cmd_send({"packet": build_packet("LGIN", 0, 0, [b"WSID" + sub[4:8] + session]).hex()})
                    return {"event": "websession", "request": "RWID", "id": link_id, "skipped": skipped}
            elif sub[:4] == b"RWI2" and len(sub) >= 6 and "id" not in c:
                link = sub[6:6 + struct.unpack_from("<H", sub, 4)[0]]
                answer = b"WSI2" + struct.pack("<H", len(link)) + link + session
                self.cmd_send({"packet": build_packet("LGIN", 0, 0, [answer]).hex()})
                return {"event": "websession", "request": "RWI2", "link": link.decode("latin-1"), "skipped": skipped}
            skipped += 1

    def cmd_close(self, c):
        if self.conn is not None:
            self.conn.close()
            self.conn = None
        return {"event": "closed"}

    def cmd_auto(self, c):
        if self.key is None:
            raise CommandError("no encryption key set")
        self.auto = AutoRoom(self, c.get("ports", 1), c.get("keepalive_ms", 1000))
        return {"event": "auto", "ports": self.auto.ports()}

    def need_auto(self):
        if getattr(self, "auto", None) is None:
            raise CommandError("not in automatic mode")
        return self.auto

    def cmd_plan(self, c):
        auto = self.need_auto()
        steps = [dict(step) for step in c.get("steps", [])]
        for step in steps:
            if step.get("tables") is True:
                step["tables"] = [DEMO_TABLE]
        with auto.lock:
            if c.get("clear"):
                auto.steps.clear()
            auto.steps.extend(steps)
        return {"event": "ok"}

    def cmd_events(self, c):
        auto = self.need_auto()
        with auto.lock:
            events = list(auto.events)
            if c.get("clear"):
                auto.events.clear()
        return {"event": "events", "list": events}

    def cmd_drop(self, c):
        auto = self.need_auto()
        with auto.lock:
            current = auto.current
        if current is None or current.closed:
            return {"event": "none"}
        current.close("room", c.get("partial", 0))
        return {"event": "dropped"}

    def run(self):
        print(json.dumps({"event": "listening", "port": self.port}), flush=True)
        for line in sys.stdin:
            line = line.strip()
            if not line:
                continue
            try:
                command = json.loads(line)
                name = command.get("cmd", "")
                if name == "quit":
                    print(json.dumps({"event": "bye"}), flush=True)
                    break
                handler = getattr(self, "cmd_" + name, None)
                if handler is None:
                    raise CommandError("unknown command")
                reply = handler(command)
            except (CommandError, Timeout, Closed, ValueError, KeyError, OSError, zlib.error) as e:
                reply = {"event": "error", "cmd": line[:80], "message": "%s: %s" % (type(e).__name__, e)}
            print(json.dumps(reply), flush=True)
        if self.conn is not None:
            self.conn.close()
        self.listener.close()


if __name__ == "__main__":
    FakeRoom().run()
