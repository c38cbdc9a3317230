"""The local room's answers to the tournament lobby ("TRNL").

For each tournament of its list the room knows the detailed information
("RTDI" -> "TDIA"), made-up players and tables: "TLSL" with an id streams the
player list ("LDEL"+"TPLY", one "TPLY" a player, "LEND"+"TPLY"), "TLSL" 0 ends
it; "RTOP" -> "TOPP", "RTTP" -> "TTPL", "RTPT" -> "TPTB". While a lobby is
open the room sends a "TRI2" every few seconds with the entrants, the status
and the level.
"""

import struct
import time

SEATS = 9
TRI2_MASK = 0x8 | 0x10 | 0x40 | 0x100  # entrants, remaining, status, level
REQUEST_SIZES = {b"RTDI": 8, b"TLSL": 8, b"RTOP": 8, b"RTTP": 12, b"RTPT": 12}


def padded(text, size):
    raw = text.encode("utf-8")[:size]
    return raw + b"\0" * (size - len(raw))


def utc(minutes, now):
    return max(0, int(now) + 60 * minutes)


class Tournament:
    """One listed tournament with its made-up players and tables."""

    def __init__(self, row):
        self.row = row
        self.id = row["id"]
        count = min(row["players"], 400)
        self.players = [(self.id * 1000 + n + 1, "Player %d" % (n + 1), 3000 + (n * 137) % 4000)
                        for n in range(count)]
        running = row["status"] in (4, 5, 22)
        self.tables = []
        if running and self.players:
            for n in range(0, len(self.players), SEATS):
                self.tables.append((self.id * 100 + n // SEATS + 1, n // SEATS + 1, self.players[n:n + SEATS]))
        self.level = 3 if running else 0
        self.ticks = 0

    def table_of(self, player_id):
        for table_id, _, seated in self.tables:
            if any(p[0] == player_id for p in seated):
                return table_id
        return None

    def detailed(self, now):
        r = self.row
        status = r["status"]
        start = utc(r["start_min"], now)
        playing = status in (4, 5, 22)
        fixed = (b"TDIA" + struct.pack("<I", self.id) + padded(r["name"], 25) + padded(r["game"], 4)
                 + r["limit"].encode("latin-1")[:1] + r["money"].encode("latin-1")[:1]
                 + struct.pack("<IIII", start, 0, utc(r["registration_min"], now), start + 600)
                 + bytes([5, 60, 5])
                 + struct.pack("<IIHHHHBBHB", r["buy_in"], r["fee"], max(r["players"], 100), 2,
                               len(self.players), len(self.players), 0, 1 if status == 22 else 0,
                               len(self.tables), status)
                 + struct.pack("<IB", len(self.players) * r["buy_in"], self.level)
                 + struct.pack("<IIIIII", 50 if playing else 0, 0, 100 if playing else 0, 75, 10, 150)
                 + struct.pack("<III", int(now) + 420 if playing else 0, int(now) + 1800 if playing else 0, 0)
                 + struct.pack("<III", 1200, 9000, 3000)
                 + bytes([1 if r["bits"] & 0x4000 else 0, 1])
                 + struct.pack("<IHH", 0, 0, 0) + bytes([0, 0])
                 + struct.pack("<IIIII", 3000, 500, 3000, 500, 3000) + bytes([SEATS]) + padded("", 12)
                 + bytes([4]) + struct.pack("<I", 10))
        name = r["name"].encode("utf-8")
        return fixed + struct.pack("<H", len(name)) + name

    def player_list(self):
        records = [b"TPLY" + struct.pack("<IB", pid, 0x7) + padded(nick, 12) + struct.pack("<HI", 0, chips)
                   for pid, nick, chips in self.players]
        return [b"LDELTPLY"] + records + [b"LENDTPLY"]

    def table_records(self):
        out = []
        for table_id, number, seated in self.tables:
            chips = [p[2] for p in seated]
            out.append(b"TRTB" + struct.pack("<IIHHBIIB", self.id, table_id, 0x1f, number, len(seated),
                                              max(chips), min(chips), 1))
        return out

    def top_players(self):
        ranked = sorted(self.players, key=lambda p: -p[2])[:255]
        return b"TOPP" + struct.pack("<IB", self.id, len(ranked)) + b"".join(
            struct.pack("<II", pid, chips) for pid, _, chips in ranked)

    def table_players(self, table_id):
        for tid, _, seated in self.tables:
            if tid == table_id:
                return b"TTPL" + struct.pack("<IIB", self.id, table_id, SEATS) + b"".join(
                    struct.pack("<BI", seat, pid) + padded(nick, 12) + struct.pack("<I", chips)
                    for seat, (pid, nick, chips) in enumerate(seated))
        return b"TTPL" + struct.pack("<IIB", self.id, table_id, SEATS)

    def change(self):
        """The "TRI2" of a tick: entrants, players left, status and level."""
        self.ticks += 1
        if self.row["status"] in (4, 5, 22) and self.ticks % 3 == 0:
            self.level += 1
        return b"TRI2" + struct.pack("<II", self.id, TRI2_MASK) + struct.pack(
            "<HHBB", len(self.players), len(self.players), self.row["status"], self.level)


class Lobby:
    """The tournaments whose lobby the client may open, by id."""

    def __init__(self, rows):
        self.tournaments = {row["id"]: Tournament(row) for row in rows}
        self.caching = 0  # the tournament whose lists stream, 0 for none
        self.asked = set()  # tournaments asked for ("RTDI") and not ended

    def answer(self, target, sub, now=None):
        """The payloads that answer one request, each with its target id,
        and a line for the log."""
        now = time.time() if now is None else now
        tag = sub[:4]
        size = REQUEST_SIZES.get(tag)
        if size is None or len(sub) != size:
            return [], "dropped a TRNL request of %d bytes" % len(sub)
        first = struct.unpack_from("<I", sub, 4)[0]
        if tag == b"TLSL":
            if first == 0:
                self.caching = 0
                self.asked.clear()
                return [], "ended the list caching"
        t = self.tournaments.get(first)
        if t is None:
            return [], "no tournament %d here" % first
        if tag == b"RTDI":
            self.asked.add(t.id)
            return [(t.id, t.detailed(now))], "answered RTDI for %d" % t.id
        if tag == b"TLSL":
            self.caching = t.id
            return [(t.id, p) for p in t.player_list() + t.table_records()], "TLSL %d: %d players, %d tables" % (
                t.id, len(t.players), len(t.tables))
        if tag == b"RTOP":
            return [(t.id, t.top_players())], "answered RTOP for %d" % t.id
        second = struct.unpack_from("<I", sub, 8)[0]
        if tag == b"RTTP":
            return [(t.id, t.table_players(second))], "answered RTTP for table %d" % second
        table_id = t.table_of(second)
        if table_id is None:
            return [], "player %d sits at no table" % second
        return [(t.id, b"TPTB" + struct.pack("<II", t.id, table_id))], "answered RTPT for player %d" % second

    def changes(self):
        """The "TRI2" of every tournament whose lobby is open."""
        return [(tid, self.tournaments[tid].change()) for tid in sorted(self.asked) if tid in self.tournaments]
