"""The account's buddy list, kept while the room runs: the list ("RBLS"
answered with "BLST"), adding ("RBAD" with "BADD"), removing ("RBRM" with
"BREM") and hiding the account from other players' lists ("RBHD" with
"BHID"). The players seated at the room's tables are online; the others it
knows are offline. A name it does not know cannot be added.

A buddy's entry asks where the buddy plays ("RBT2", answered with "BTTL":
the room's tables where that player sits and, for a tournament table, its
tournament) and blocks or unblocks the buddy ("RBBL" with "BBLK", "RBUB"
with "BUBL").
"""
import struct
import threading

NICK_SIZE = 12
# Players the room knows besides those it seats; none of them ever plays.
OFFLINE_PLAYERS = ("Dave", "Erin", "Frank")
ADDED, ALREADY, UNKNOWN = b"OKAY", b"BUDE", b"NOPE"
TABLE_NAME_SIZE, TOURNAMENT_NAME_SIZE = 20, 30
# What the room tells of its one tournament, whose table the offers use.
TOURNAMENT_BUY_IN, TOURNAMENT_FEE, TOURNAMENT_RUNNING = 1000, 100, 4
PER_BUDDY = {b"RBT2": b"BTTL", b"RBBL": b"BBLK", b"RBUB": b"BUBL", b"RBRM": b"BREM"}


def nick_field(name):
    """The 12-byte nickname field: Latin-1, zero padded."""
    return name.encode("latin-1", "replace")[:NICK_SIZE].ljust(NICK_SIZE, b"\0")


def read_nick(field):
    return field[:NICK_SIZE].split(b"\0")[0].decode("latin-1")


def text_field(text, size):
    return text.encode("latin-1", "replace")[:size].ljust(size, b"\0")


def seated_at(table):
    return [p[0] for p in table.get("players", []) if p]


def table_record(table):
    """45 bytes: id, name, game, limit, money, blinds, a value the client
    does not show, seated, seats and one byte more."""
    return (struct.pack("<I", table["id"]) + text_field(table["name"], TABLE_NAME_SIZE) +
            text_field(table["game"], 4) + table["limit"].encode("latin-1") + table["money"].encode("latin-1") +
            struct.pack("<III", table["small_blind"], table["big_blind"], 0) +
            bytes([len(seated_at(table)), table["seats"], 0]))


def tournament_record(table):
    """52 bytes: id, name, game, limit, money, buy-in, fee, status, one byte
    more, players and the voucher flag."""
    return (struct.pack("<I", table["tournament"]) + text_field(table["name"], TOURNAMENT_NAME_SIZE) +
            text_field(table["game"], 4) + table["limit"].encode("latin-1") + table["money"].encode("latin-1") +
            struct.pack("<II", TOURNAMENT_BUY_IN, TOURNAMENT_FEE) +
            bytes([TOURNAMENT_RUNNING, 0, min(len(seated_at(table)), 255), 0]))


class Buddies:
    """One account's buddies in the order they were added."""

    def __init__(self, seated, preset=(), ratings=None, tables=()):
        self.seated = list(seated)
        self.tables = list(tables)
        self.blocked = set()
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
        return (struct.pack("<I", 0x40000000 + index) + nick_field(name) + bytes([online, 1 if name in self.blocked else 0]) +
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
            if tag in (b"RBT2", b"RBBL", b"RBUB"):
                if len(payload) != 4 + NICK_SIZE:
                    return None, "a %s of %d bytes, not 16: %s" % (tag.decode(), len(payload), payload.hex())
                name = read_nick(payload[4:])
                if tag == b"RBT2":
                    return self.where_plays(name, payload)
                status = ADDED if name in self.listed else UNKNOWN
                if status == ADDED:
                    (self.blocked.add if tag == b"RBBL" else self.blocked.discard)(name)
                return (PER_BUDDY[tag] + nick_field(name) + status,
                        "%s %s (%s): %s" % (tag.decode(), name, payload.hex(), status.decode()))
            if tag == b"RBHD":
                if len(payload) != 5:
                    return None, "an RBHD of %d bytes, not 5: %s" % (len(payload), payload.hex())
                self.hidden = payload[4] != 0
                return b"BHID" + bytes([1 if self.hidden else 0]) + ADDED, "hidden: %s" % self.hidden
        return None, "no answer for BLST/%s" % tag.decode("latin-1", "replace")

    def where_plays(self, name, payload):
        """"BTTL": the tables where the player sits, then the tournaments of
        those that are tournament tables."""
        tables = [t for t in self.tables if name in seated_at(t)][:255]
        tournaments = [t for t in tables if t.get("tournament")][:255]
        answer = (b"BTTL" + nick_field(name) + ADDED + bytes([len(tables), len(tournaments)]) +
                  b"".join(table_record(t) for t in tables) + b"".join(tournament_record(t) for t in tournaments))
        return answer, "RBT2 %s (%s): %s" % (name, payload.hex(), ", ".join(
            ["table %d %s" % (t["id"], t["name"]) for t in tables] +
            ["tournament %d" % t["tournament"] for t in tournaments]) or "nowhere")
