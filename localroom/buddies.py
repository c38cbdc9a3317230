"""The account's buddy list, kept while the room runs: the list ("RBLS"
answered with "BLST"), adding ("RBAD" with "BADD"), removing ("RBRM" with
"BREM") and hiding the account from other players' lists ("RBHD" with
"BHID"). The players seated at the room's tables are online; the others it
knows are offline. A name it does not know cannot be added.
"""
import struct
import threading

NICK_SIZE = 12
# Players the room knows besides those it seats; none of them ever plays.
OFFLINE_PLAYERS = ("Dave", "Erin", "Frank")
ADDED, ALREADY, UNKNOWN = b"OKAY", b"BUDE", b"NOPE"


def nick_field(name):
    """The 12-byte nickname field: Latin-1, zero padded."""
    return name.encode("latin-1", "replace")[:NICK_SIZE].ljust(NICK_SIZE, b"\0")


def read_nick(field):
    return field[:NICK_SIZE].split(b"\0")[0].decode("latin-1")


class Buddies:
    """One account's buddies in the order they were added."""

    def __init__(self, seated, preset=(), ratings=None):
        self.seated = list(seated)
        self.known = self.seated + [p for p in OFFLINE_PLAYERS if p not in self.seated]
        self.ratings = dict(ratings or {})
        self.listed = []
        self.hidden = False
        self.lock = threading.Lock()
        for name in preset:
            if name in self.known and name not in self.listed:
                self.listed.append(name)

    def record(self, index, name):
        online = 1 if name in self.seated else 0
        return (struct.pack("<I", 0x40000000 + index) + nick_field(name) + bytes([online, 0]) +
                struct.pack("<I", 0) + bytes([self.ratings.get(name, 0)]) + struct.pack("<I", 0))

    def answer(self, payload):
        """(answer payload or None, log text) for one request."""
        tag = payload[:4]
        with self.lock:
            if tag == b"RBLS":
                records = b"".join(self.record(i, n) for i, n in enumerate(self.listed[:255]))
                return (b"BLST" + ADDED + bytes([min(len(self.listed), 255)]) + records,
                        "buddy list: %s" % (", ".join(self.listed) or "none"))
            if tag in (b"RBAD", b"RBRM"):
                if len(payload) != 4 + NICK_SIZE:
                    return None, "a %s of %d bytes, not 16: %s" % (tag.decode(), len(payload), payload.hex())
                name = read_nick(payload[4:])
                if tag == b"RBAD":
                    if name in self.listed:
                        status = ALREADY
                    elif name in self.known:
                        status = ADDED
                        self.listed.append(name)
                    else:
                        status = UNKNOWN
                    return (b"BADD" + nick_field(name) + status,
                            "RBAD %s (%s): %s" % (name, payload.hex(), status.decode()))
                status = ADDED if name in self.listed else UNKNOWN
                if name in self.listed:
                    self.listed.remove(name)
                return (b"BREM" + nick_field(name) + status,
                        "RBRM %s (%s): %s" % (name, payload.hex(), status.decode()))
            if tag == b"RBHD":
                if len(payload) != 5:
                    return None, "an RBHD of %d bytes, not 5: %s" % (len(payload), payload.hex())
                self.hidden = payload[4] != 0
                return b"BHID" + bytes([1 if self.hidden else 0]) + ADDED, "hidden: %s" % self.hidden
        return None, "no answer for BLST/%s" % tag.decode("latin-1", "replace")
