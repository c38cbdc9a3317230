#!/usr/bin/env python3
"""The local room's side of the lobby's list caching: its ring-game tables
(lobby_tables.txt beside it, and any number of made-up ones), scheduled
tournaments (lobby_tournaments.txt, and made-up ones) and sit-and-gos
(lobby_sngs.txt); the transfer of a list ("LDEL"+tag, one complete change
record per row, "LEND"+tag, with the tags "TDE6", "TRN6" and "SAG6"), the
main information ("RTD5" answered by "TD5R", "RTR5" by "TRD6", "RSG5" by
"SGD6") and the changes that keep a shown list moving: players and waiting
players at tables, registered players of tournaments, players and levels of
sit-and-gos.

Usage: lobbylists.py [--lobby-tables N] [--lobby-tournaments N]
                     [--select GAMES,MONEY,LIMITS]
                     --print-list tables|beams|tournaments|sngs
    writes the transfer of the list and the main information of all its rows
    to standard output, one payload a line in hex, so a test can feed the
    room's own bytes to the client's list.
"""

import argparse
import array
import itertools
import operator
import os
import random
import struct
import sys
import threading
import time
import zlib

import sitandgo
import waitinglists

HERE = os.path.dirname(os.path.abspath(__file__))
TABLES_FILE = os.path.join(HERE, "lobby_tables.txt")
TOURNAMENTS_FILE = os.path.join(HERE, "lobby_tournaments.txt")
SNGS_FILE = os.path.join(HERE, "lobby_sngs.txt")

COMPLETE = 0x7F04        # every field of a change record
PLAYERS, WAITING = 0x0100, 0x0200
MAIN_INFO_BATCH = 50     # ids the client asks for at most
REPLY_MAX = 255          # records a "TD5R" can count
LIST_TABLES, LIST_SNGS, LIST_TOURNAMENTS, LIST_BEAMS = 1, 2, 3, 4
LIST_NAMES = {"tables": LIST_TABLES, "beams": LIST_BEAMS, "tournaments": LIST_TOURNAMENTS, "sngs": LIST_SNGS}
TRN_COMPLETE, TRN_PLAYERS, TRN_STATUS = 0x0331, 0x0100, 0x0200
SAG_COMPLETE, SAG_PLAYERS, SAG_LEVEL, SAG_STATUS = 0x03A0, 0x0020, 0x0080, 0x0100
REGISTERING, RUNNING, LATE_REGISTRATION, FINISHED = 2, 4, 22, 6
# A sit-and-go of made-up players plays this long; at most this many of a
# kind run at once (the oldest end first); a finished one stays on the list
# this long, and at most this many of a kind: the list keeps its length.
MADE_UP_RUN_SECONDS = 1500
MOST_RUNNING = 3
FINISHED_KEPT_SECONDS = 60
MOST_FINISHED = 2
BEAM_FIRST = 0x30000000
GAMES = ["HOLD", "OMNM", "OMHL", "7CNM", "7CHL", "BADU", "2TO7", "5CAR", "7CHO"]
# The bits of a list selection ("LLSL") as this room's configuration writes
# them; a field of 0 selects every value. Hold'em without bad beats counts as
# hold'em.
GAME_BITS = {"HOLD": 1, "HNBB": 1, "OMNM": 2, "OMHL": 4, "7CNM": 8, "7CHL": 16, "BADU": 32, "2TO7": 64,
             "5CAR": 128, "7CHO": 256}
MONEY_BITS = {"R": 1, "P": 2, "E": 4}
LIMIT_BITS = {"N": 1, "P": 2, "F": 4}
EVERY = (0, 0, 0)
# The second-generation lobby (lobby type "qml2") names games and money types
# with bits of its own; they map onto the room's. Its private-tables bit
# (0x2000) selects nothing here.
QML2_GAME_BITS = {0x0001: GAME_BITS["HOLD"], 0x0002: GAME_BITS["5CAR"], 0x0004: GAME_BITS["OMNM"],
                  0x0008: GAME_BITS["OMHL"], 0x0010: GAME_BITS["7CNM"] | GAME_BITS["7CHL"],
                  0x0020: GAME_BITS["BADU"], 0x0040: GAME_BITS["7CHO"], 0x0200: GAME_BITS["2TO7"]}
QML2_MONEY_BITS = {0x01: MONEY_BITS["P"], 0x02: MONEY_BITS["R"], 0x04: MONEY_BITS["E"]}


def read_tables(path=TABLES_FILE):
    tables = []
    with open(path, encoding="utf-8") as f:
        for line in f:
            line = line.split("#", 1)[0].strip()
            if not line:
                continue
            c = [part.strip() for part in line.split("|")]
            tables.append({"id": int(c[0], 0), "name": c[1], "game": c[2], "limit": c[3], "money": c[4],
                           "small_blind": int(c[5]), "big_blind": int(c[6]), "stakes_high": int(c[7]),
                           "seats": int(c[8]), "bits": int(c[9], 0), "players": int(c[10]), "waiting": int(c[11]),
                           "timestamp": 1, "refuse": "refuse" in c[12:], "steady": "steady" in c[12:]})
            waiting_fits(tables[-1])
    return tables


def made_up_tables(count, first_id=200000, seed=7, kind=None):
    """count tables of every game, limit, money type, stake and seat count;
    with kind (game, limit, money) all of that game, limit and money type."""
    rng = random.Random(seed)
    stakes = [(1, 2), (5, 10), (10, 20), (25, 50), (50, 100), (100, 200), (500, 1000), (2500, 5000)]
    tables = []
    for n in range(count):
        small, big = rng.choice(stakes)
        seats = rng.choice([2, 6, 6, 9, 10])
        tables.append({"id": first_id + n, "name": "Table %d" % (n + 1), "game": rng.choice(GAMES),
                       "limit": rng.choice("NPF"), "money": rng.choice("RRPE"), "small_blind": small,
                       "big_blind": big, "stakes_high": big * 2, "seats": seats,
                       "bits": rng.choice([0, 0, 0, 0x10, 0x40, 0x100, 0x400, 0x800]),
                       "players": rng.randint(0, seats), "waiting": rng.choice([0, 0, 0, 1, 2]), "timestamp": 1})
        if kind is not None:
            tables[-1].update(game=kind[0], limit=kind[1], money=kind[2])
        waiting_fits(tables[-1])
    return tables


def all_tables(extra=0, kind=None):
    return read_tables() + made_up_tables(extra, kind=kind)


def game_kind_argument(text):
    """"GAME,LIMIT,MONEY", e.g. HOLD,N,R: the made-up tables' one kind."""
    parts = text.split(",")
    if len(parts) != 3 or parts[0] not in GAME_BITS or parts[1] not in LIMIT_BITS or parts[2] not in MONEY_BITS:
        raise argparse.ArgumentTypeError("GAME,LIMIT,MONEY: one of %s, one of %s, one of %s" % (
            ",".join(GAMES), "".join(LIMIT_BITS), "".join(MONEY_BITS)))
    return tuple(parts)


def list_bits(table):
    """What puts a table on a list: whether it is a beam, and the bits of
    its game, money type and limit."""
    return ((table["id"] >> 28) == 3, GAME_BITS.get(table["game"], 0), MONEY_BITS.get(table["money"], 0),
            LIMIT_BITS.get(table["limit"], 0))


def bits_in_list(bits, kind, selection=EVERY):
    beam, game, money_bit, limit = bits
    if beam != (kind == LIST_BEAMS):
        return False
    games, money, limits = selection
    return ((not games or games & game) and (not money or money & money_bit) and
            (not limits or limits & limit)) != 0


def in_list(table, kind, selection=EVERY):
    """Whether a table belongs to a list kind and to the selection's games,
    money types and limits."""
    return bits_in_list(list_bits(table), kind, selection)


def change_record(table, flags=COMPLETE, state=1):
    """One "TDE6": the fields its flags name, in their order."""
    out = b"TDE6" + struct.pack("<IH", table["id"], flags)
    if flags & 0x4000:
        out += struct.pack("<I", table["timestamp"])
    if flags & 0x0004:
        out += struct.pack("<Q", table["bits"])
    if flags & PLAYERS:
        out += struct.pack("<B", table["players"])
    if flags & WAITING:
        out += struct.pack("<B", table["waiting"])
    if flags & 0x0400:
        out += struct.pack("<I", table["big_blind"] * 3)
    if flags & 0x0800:
        out += struct.pack("<B", 20 + table["id"] % 40)
    if flags & 0x1000:
        out += struct.pack("<B", 40 + table["id"] % 60)
    if flags & 0x2000:
        out += struct.pack("<B", state)
    return out


def transfer(tables, kind=LIST_TABLES, selection=EVERY):
    """The payloads of a list transfer."""
    return [b"LDELTDE6"] + [change_record(t) for t in tables if in_list(t, kind, selection)] + [b"LENDTDE6"]


def main_info_record(table):
    name = table["name"].encode("utf-8")[:59]
    return (struct.pack("<II", table["id"], table["timestamp"]) + name.ljust(60, b"\0") +
            table["game"].encode("latin-1")[:4].ljust(4, b"\0") + table["limit"].encode("latin-1") +
            table["money"].encode("latin-1") +
            struct.pack("<IIIB", table["small_blind"], table["big_blind"], table["stakes_high"], table["seats"]))


def main_info_reply(tables, record=main_info_record):
    """One "TD5R" of up to 255 tables."""
    tables = tables[:REPLY_MAX]
    return b"TD5R" + struct.pack("<B", len(tables)) + b"".join(record(t) for t in tables)


SHOWN_LISTS_KEPT = 16


class TableRecords:
    """Every table's complete change record in a packet of its own (after
    one prefix, the same for each), encoded end to end in the tables'
    order: a list of 50,000 rows goes out as a few slices of it, without
    Python work per row. Rows are read when it is made (and again when the
    count of tables changes); after that a row edited in place is encoded
    again only when changed() hears of it, as Lists.changes() tells it."""

    def __init__(self, tables, prefix=b""):
        self.tables = tables
        self.prefix = prefix
        self.lock = threading.Lock()
        self.rebuild()

    def rebuild(self):
        tables = self.tables
        records = [change_record(t) for t in tables]
        # Complete records all have one size.
        self.size = len(self.prefix) + (len(records[0]) if records else 0)
        self.packed = bytearray(self.prefix + self.prefix.join(records) if records else b"")
        self.sums = array.array("I", map(operator.add, map(sum, records), itertools.repeat(sum(self.prefix))))
        self.bits = list(map(list_bits, tables))
        self.position = dict(zip(map(id, tables), itertools.count()))
        # The tables' positions by what puts them on a list.
        self.by_bits = {}
        for at, bits in enumerate(self.bits):
            self.by_bits.setdefault(bits, []).append(at)
        self.shown = {}

    def current(self):
        if len(self.bits) != len(self.tables):
            self.rebuild()

    def changed(self, rows):
        """Encodes these rows again; a row that moved to another list, or
        is none of the tables, makes everything anew."""
        with self.lock:
            self.current()
            for row in rows:
                at = self.position.get(id(row))
                if at is None or self.tables[at] is not row or list_bits(row) != self.bits[at]:
                    self.rebuild()
                    return
                packet = self.prefix + change_record(row)
                if len(packet) != self.size:
                    raise ValueError("a change record of another size")
                self.packed[at * self.size:(at + 1) * self.size] = packet
                self.sums[at] = sum(packet)

    def entry(self, kind, selection):
        entry = self.shown.get((kind, selection))
        if entry is None:
            # A client picks the selection: the oldest lists make room.
            while len(self.shown) >= SHOWN_LISTS_KEPT:
                del self.shown[next(iter(self.shown))]
            entry = self.shown[kind, selection] = ShownList(self.tables, self.by_bits, kind, selection)
        return entry

    def packets(self, kind, selection=EVERY):
        """The list's rows as the tables are now: (their count, their
        packets end to end, the size of one, and their byte sums)."""
        with self.lock:
            self.current()
            entry = self.entry(kind, selection)
            packed, sums = memoryview(self.packed), memoryview(self.sums)
            blob = b"".join(packed[start * self.size:end * self.size] for start, end in entry.runs)
            chosen = array.array("I")
            chosen.frombytes(b"".join(sums[start:end].cast("B") for start, end in entry.runs))
            return len(entry.at), blob, self.size, chosen

    def shown_rows(self, kind, selection=EVERY):
        """The tables on a list."""
        with self.lock:
            self.current()
            return self.entry(kind, selection).rows


class ShownList:
    """The tables on one list: their positions among the tables, in order,
    and the runs of neighbours they make."""

    def __init__(self, tables, by_bits, kind, selection):
        self.tables = tables
        self.at = at = sorted(itertools.chain.from_iterable(
            positions for bits, positions in by_bits.items() if bits_in_list(bits, kind, selection)))
        # Where a run of neighbours ends: a position not one after the last.
        breaks = list(itertools.compress(itertools.count(1), map(operator.ne, at[1:],
                                                                 map(operator.add, at, itertools.repeat(1)))))
        self.runs = [(at[start], at[end - 1] + 1) for start, end in zip([0] + breaks, breaks + [len(at)])] if at else []
        self._rows = None

    @property
    def rows(self):
        # Made for the first changes, not for the list's transfer.
        if self._rows is None:
            self._rows = list(map(self.tables.__getitem__, self.at))
        return self._rows


# What a table's main-information record is made of.
main_info_fields = operator.itemgetter("id", "timestamp", "name", "game", "limit", "money", "small_blind", "big_blind",
                                       "stakes_high", "seats")


def read_main_info_request(payload, tag=b"RTD5"):
    """The ids of a main-information request ("RTD5", "RTR5" or "RSG5"), or
    None when it is not one whole request."""
    if payload[:4] != tag or len(payload) < 5:
        return None
    count = payload[4]
    if len(payload) != 5 + 4 * count:
        return None
    return list(struct.unpack_from("<%dI" % count, payload, 5))


def read_list_selection(payload):
    """The list kind of an "LLSL", or None when it is not one."""
    if payload[:4] != b"LLSL" or len(payload) != 11:
        return None
    return payload[4]


def read_selection_flags(payload, second_generation=False):
    """The games, money types and limits an "LLSL" selects, in the room's
    bits; with second_generation, read as the lobby of type "qml2" sends
    them."""
    games, money, limits = struct.unpack_from("<HBH", payload, 5)
    if second_generation:
        games = sum(bits for bit, bits in QML2_GAME_BITS.items() if games & bit)
        money = sum(bits for bit, bits in QML2_MONEY_BITS.items() if money & bit)
    return games, money, limits


# The lobby types' words, longer before shorter ("qml2" before "qml"), as
# the lobby plug-in reads them.
LOBBY_TYPE_WORDS = ("qml2", "qml", "quick", "classic")


def lobby_type_words(lobby_types):
    """The lobby types of a "pokerlobbytype" value, read as the lobby plug-in
    reads it: a known word at the start, then one separator of any kind
    ("qml2;classic;quick;qml"); anything else is skipped a character at a
    time. Nothing known reads as the plug-in's default, "qml"."""
    text = lobby_types.lower()
    if not text:
        return ["qml", "classic", "quick", "qml2"]
    words = []
    position = 0
    while position < len(text):
        word = next((w for w in LOBBY_TYPE_WORDS if text.startswith(w, position)), None)
        if word is None:
            position += 1
            continue
        words.append(word)
        position += len(word) + 1
    return words or ["qml"]


def second_generation_lobby(lobby_types):
    """Whether the configuration's lobby types ("pokerlobbytype") start the
    second-generation lobby: its first type is "qml2"."""
    return lobby_type_words(lobby_types)[0] == "qml2"


def some_changes(tables, kind, rng, count=3, selection=EVERY, shown=None):
    """A few changes of players and waiting players on the shown list (the
    tables of `tables` on it, or `shown` when the caller knows them)."""
    if shown is None:
        shown = [t for t in tables if in_list(t, kind, selection)]
    return [record for _, record in changed_rows(shown, rng, count)]


def changed_rows(shown, rng, count):
    """(row, change record) of a few rows of `shown` whose players and
    waiting players change."""
    changed = []
    for table in rng.sample(shown, min(count, len(shown))):
        # A served table's row counts its seats: made-up players come and go
        # there. A demo table keeps the players it shows.
        if table.get("seating") is not None:
            waitinglists.come_and_go(table, rng)
        elif not table.get("served"):
            table["players"] = max(0, min(table["seats"], table["players"] + rng.choice([-1, 1])))
        waiting_fits(table, rng.choice([-1, 0, 1]))
        changed.append((table, change_record(table, PLAYERS | WAITING)))
    return changed


def waiting_fits(row, step=0):
    """The made-up players waiting at a row's table move by `step`: a queue
    forms only at a full table, and at most a table's seats long. The
    account stays on a waiting list it joined; a beam pools its players,
    its queue moves freely."""
    own = row.get("account_waiting", 0)
    others = max(0, row["waiting"] - own + step)
    if (row["id"] >> 28) != 3:
        others = 0 if row["players"] < row["seats"] else min(others, row["seats"])
    row["waiting"] = own + others


def read_columns(path):
    """The lines of a readable list, each split at "|", comments dropped."""
    with open(path, encoding="utf-8") as f:
        for line in f:
            line = line.split("#", 1)[0].strip()
            if line:
                yield [part.strip() for part in line.split("|")]


def most_players(players):
    """The most players of a tournament without a number of its own: the
    next hundred above those it has."""
    return (players // 100 + 1) * 100


def read_tournaments(path=TOURNAMENTS_FILE):
    tournaments = []
    for c in read_columns(path):
        players = int(c[10])
        most = int(c[12]) if len(c) > 12 else most_players(players)
        tournaments.append({"id": int(c[0], 0), "name": c[1], "game": c[2], "limit": c[3], "money": c[4],
                            "buy_in": int(c[5]), "fee": int(c[6]), "bits": int(c[7], 0), "start_min": int(c[8]),
                            "registration_min": int(c[9]), "players": min(players, most), "status": int(c[11]),
                            "max_players": most, "timestamp": 1})
    return tournaments


def made_up_tournaments(count, first_id=600000, seed=5):
    """count tournaments of every game, buy-in, status and feature."""
    rng = random.Random(seed)
    tournaments = []
    for n in range(count):
        status = rng.choice([1, 2, 2, 2, 4, 4, 6, 22])
        tournaments.append({"id": first_id + n, "name": "Tournament %d" % (n + 1), "game": rng.choice(GAMES),
                            "limit": rng.choice("NPF"), "money": rng.choice("RRPE"),
                            "buy_in": rng.choice([0, 100, 500, 1000, 5000, 10000]), "fee": rng.choice([0, 10, 50, 100]),
                            "bits": rng.choice([0, 0, 0x1000, 0x2000, 0x4000, 0x8000, 0x10000, 0x20000, 0x28000]),
                            "start_min": rng.randint(-600, 1440), "registration_min": rng.randint(-1440, 0),
                            "players": rng.randint(0, 500), "status": status, "timestamp": 1})
        tournaments[-1]["max_players"] = most_players(tournaments[-1]["players"])
    return tournaments


def all_tournaments(extra=0):
    return read_tournaments() + made_up_tournaments(extra)


def read_sngs(path=SNGS_FILE):
    """The main information by main id, and the sit-and-gos."""
    infos, sngs = {}, []
    for c in read_columns(path):
        if c[0] == "info":
            info = {"id": int(c[1], 0), "name": c[2], "game": c[3], "limit": c[4], "money": c[5], "buy_in": int(c[6]),
                    "fee": int(c[7]), "seats": int(c[8]), "bits": int(c[9], 0), "timestamp": 1}
            infos[info["id"]] = info
        elif c[0] == "sng":
            sngs.append({"id": int(c[1], 0), "main_id": int(c[2], 0), "players": int(c[3]), "level": int(c[4]),
                         "timestamp": 1})
    return infos, sngs


def keep_registering(infos, sngs):
    """A new sit-and-go, waiting for players, of each kind (main
    information) that has none: a newcomer always finds one to join. The
    new ones, added to `sngs`."""
    waiting = {s["main_id"] for s in sngs if s["level"] == 0}
    next_id = max([s["id"] for s in sngs], default=8000) + 1
    added = []
    for main_id, info in infos.items():
        if main_id in waiting:
            continue
        added.append({"id": next_id, "main_id": main_id, "players": 0, "level": 0,
                      "timestamp": info.get("timestamp", 1)})
        next_id += 1
    sngs.extend(added)
    return added


def sng_status(sng):
    """Waiting for players (registering), running (a level with players) or
    finished (a level without, or one that has ended): one status for the
    list and the details."""
    if sng.get("finished_at"):
        return FINISHED
    return REGISTERING if sng["level"] == 0 else RUNNING if sng["players"] else FINISHED


def sng_tournament_rows(infos, sngs):
    """The sit-and-gos as the tournament lobby knows them, in the rows of
    the scheduled tournaments: the name, game and stakes of their main
    information, its seats as the most players and the seats of their one
    table, and the status of the list. A waiting one has no start time: it
    starts when it is full."""
    rows = []
    for sng in sngs:
        info = infos.get(sng["main_id"])
        if info is None:
            continue
        status = sng_status(sng)
        # One that filled while the room runs started then; the list's
        # running ones began before the room did.
        rows.append({"id": sng["id"], "name": info["name"], "game": info["game"], "limit": info["limit"],
                     "money": info["money"], "buy_in": info["buy_in"], "fee": info["fee"], "bits": info["bits"],
                     "start_min": None if status == 2 else -20, "started_at": sng.get("started_at"),
                     "clock_from": sng.get("clock_from"), "play": sng.get("play"),
                     "registration_min": -10,
                     "players": sng["players"], "status": status, "max_players": info["seats"],
                     "table_seats": info["seats"], "timestamp": 1, "sng": sng})
    return rows


def utc_minutes(minutes, now):
    return max(0, int(now) + 60 * minutes)


def tournament_record(t, now, flags=TRN_COMPLETE):
    """One "TRN6": the fields its flags name, in their order."""
    out = b"TRN6" + struct.pack("<IH", t["id"], flags)
    if flags & 0x0001:
        out += struct.pack("<I", t["timestamp"])
    if flags & 0x0010:
        out += struct.pack("<I", utc_minutes(t["start_min"], now))
    if flags & 0x0020:
        out += struct.pack("<I", utc_minutes(t["registration_min"], now))
    if flags & TRN_PLAYERS:
        out += struct.pack("<I", t["players"])
    if flags & TRN_STATUS:
        out += struct.pack("<B", t["status"])
    return out


def sng_record(sng, flags=SAG_COMPLETE, status=None):
    """One "SAG6": the fields its flags name, in their order; the status is
    the sit-and-go's own unless one is given (0 takes it off the list)."""
    out = b"SAG6" + struct.pack("<IH", sng["id"], flags)
    if flags & 0x0200:
        out += struct.pack("<II", sng["timestamp"], sng["main_id"])
    if flags & SAG_PLAYERS:
        out += struct.pack("<B", sng["players"])
    if flags & SAG_LEVEL:
        out += struct.pack("<B", sng["level"])
    if flags & SAG_STATUS:
        out += struct.pack("<B", sng_status(sng) if status is None else status)
    return out


# What each kind's main information says, its timestamp aside.
TABLE_INFO_FIELDS = ("name", "game", "limit", "money", "small_blind", "big_blind", "stakes_high", "seats")
TOURNAMENT_INFO_FIELDS = ("name", "game", "limit", "money", "buy_in", "fee", "bits")
SNG_INFO_FIELDS = ("name", "game", "limit", "money", "buy_in", "fee", "seats", "bits")


def content_stamp(row, fields):
    """A main-information timestamp that changes with what the record
    says: a client's cache of another run (its tables in play chips where
    this run deals dollars) is then asked again instead of shown. Never 0."""
    return zlib.crc32(repr(tuple(row[f] for f in fields)).encode("utf-8")) or 1


def stamp_main_info(lists):
    """Every row's main-information timestamp from its fields, once the room
    has settled its money; a sit-and-go names its main information's."""
    for row in lists.tables:
        row["timestamp"] = content_stamp(row, TABLE_INFO_FIELDS)
    for row in lists.tournaments:
        row["timestamp"] = content_stamp(row, TOURNAMENT_INFO_FIELDS)
    for info in lists.sng_infos.values():
        info["timestamp"] = content_stamp(info, SNG_INFO_FIELDS)
    for sng in lists.sngs:
        sng["timestamp"] = lists.sng_infos.get(sng["main_id"], {}).get("timestamp", 1)


def text_field(text, size):
    """A name field: UTF-8, cut to leave room for its zero byte."""
    return text.encode("utf-8")[:size - 1].ljust(size, b"\0")


def game_fields(row):
    return (row["game"].encode("latin-1")[:4].ljust(4, b"\0") + row["limit"].encode("latin-1") +
            row["money"].encode("latin-1") + struct.pack("<II", row["buy_in"], row["fee"]))


def tournament_reply(tournaments):
    """One "TRD6" of up to 255 tournaments: 105-byte records."""
    tournaments = tournaments[:REPLY_MAX]
    return b"TRD6" + struct.pack("<B", len(tournaments)) + b"".join(
        struct.pack("<II", t["id"], t["timestamp"]) + text_field(t["name"], 75) + game_fields(t) +
        struct.pack("<Q", t["bits"]) for t in tournaments)


def sng_reply(infos):
    """One "SGD6" of up to 255 main informations: 91-byte records."""
    infos = infos[:REPLY_MAX]
    return b"SGD6" + struct.pack("<B", len(infos)) + b"".join(
        struct.pack("<II", i["id"], i["timestamp"]) + text_field(i["name"], 60) + game_fields(i) +
        struct.pack("<BQ", i["seats"], i["bits"]) for i in infos)


class Lists:
    """What the room lists: its tables, tournaments and sit-and-gos."""

    RECORD_TAGS = {LIST_TABLES: b"TDE6", LIST_BEAMS: b"TDE6", LIST_TOURNAMENTS: b"TRN6", LIST_SNGS: b"SAG6"}
    REQUESTS = {b"RTD5": LIST_TABLES, b"RTR5": LIST_TOURNAMENTS, b"RSG5": LIST_SNGS}

    def __init__(self, tables=None, tournaments=None, sngs=None):
        self.tables = tables if tables is not None else all_tables()
        self.tournaments = tournaments if tournaments is not None else all_tournaments()
        self.sng_infos, self.sngs = sngs if sngs is not None else read_sngs()
        # The sit-and-gos change from the room's clock and from
        # registrations on any connection.
        self.sng_lock = threading.RLock()
        self.started = []  # sit-and-gos started since the room last looked
        now = int(time.time())
        for sng in self.sngs:
            if sng["level"] and sng["players"] and not sng.get("started_at"):
                # Running since before the room started: its clock stands
                # in its level for the list, the panel and the table alike.
                sng["clock_from"] = now - (sng["level"] - 1) * sitandgo.LEVEL_SECONDS - sitandgo.LEVEL_SECONDS // 2
                sng["ends_at"] = now + MADE_UP_RUN_SECONDS
            elif sng["level"] and not sng["players"]:
                sng["finished_at"] = now
        keep_registering(self.sng_infos, self.sngs)
        self._by_id = {}
        self._main_info = {}
        self._table_records = None
        # Ready before the first request: a new list is asked for all at once.
        for table in self.tables:
            self.main_info_record(table)

    def table_records(self, prefix=None):
        """The tables' packets (after `prefix`; by default the one they have),
        made on the first use: the room makes them before it serves, once its
        rows are as it lists them."""
        records = self._table_records
        if records is None or records.tables is not self.tables or prefix not in (None, records.prefix):
            records = self._table_records = TableRecords(self.tables, prefix or b"")
        return records

    def table_packets(self, kind, selection=EVERY, prefix=b""):
        """A table or beam list's rows as transfer() lists them, each change
        record after `prefix`, for sending at once: (their count, their
        packets end to end, the size of one, and their byte sums)."""
        return self.table_records(prefix).packets(kind, selection)

    def by_id(self, rows):
        """A list's rows by id, made once: every main-information request
        looks ids up, and a room of 10,000 tables gets 200 of them. Changes
        edit rows in place; the index is made again when the count differs."""
        cached = self._by_id.get(id(rows))
        if cached is None or cached[0] is not rows or len(cached[1]) != len(rows):
            cached = (rows, {r["id"]: r for r in rows})
            self._by_id[id(rows)] = cached
        return cached[1]

    def main_info_record(self, table):
        """A table's record as it was encoded last, while its fields are
        the same: 10,000 tables are 200 requests, and encoding was most of
        the room's answer."""
        fields = main_info_fields(table)
        cached = self._main_info.get(fields[0])
        if cached is None or cached[0] != fields:
            cached = (fields, main_info_record(table))
            self._main_info[fields[0]] = cached
        return cached[1]

    def transfer(self, kind, now=None, selection=EVERY):
        """The payloads of a list transfer; None for a kind the room lacks.
        Tables and beams are those of the selection's games, money types and
        limits."""
        now = time.time() if now is None else now
        if kind in (LIST_TABLES, LIST_BEAMS):
            return transfer(self.tables, kind, selection)
        tag = self.RECORD_TAGS.get(kind)
        if tag is None:
            return None
        if kind == LIST_TOURNAMENTS:
            records = [tournament_record(t, now) for t in self.tournaments]
        else:
            with self.sng_lock:
                records = [sng_record(s) for s in self.sngs]
        return [b"LDEL" + tag] + records + [b"LEND" + tag]

    def answer(self, payload):
        """The reply to a main-information request, or None when the payload
        is not one whole request. Unknown ids are left out."""
        kind = self.REQUESTS.get(payload[:4])
        ids = read_main_info_request(payload, payload[:4]) if kind else None
        if ids is None:
            return None
        if kind == LIST_TABLES:
            by_id = self.by_id(self.tables)
            return main_info_reply([by_id[i] for i in ids if i in by_id], self.main_info_record)
        if kind == LIST_TOURNAMENTS:
            by_id = self.by_id(self.tournaments)
            return tournament_reply([by_id[i] for i in ids if i in by_id])
        return sng_reply([self.sng_infos[i] for i in ids if i in self.sng_infos])

    def replies(self, kind, selection=EVERY):
        """The main information of every row of a list, in whole replies."""
        if kind in (LIST_TABLES, LIST_BEAMS):
            shown = [t for t in self.tables if in_list(t, kind, selection)]
            reply, rows = main_info_reply, shown
        elif kind == LIST_TOURNAMENTS:
            reply, rows = tournament_reply, self.tournaments
        else:
            reply, rows = sng_reply, list(self.sng_infos.values())
        return [reply(rows[start:start + MAIN_INFO_BATCH]) for start in range(0, len(rows), MAIN_INFO_BATCH)]

    def printed(self, kind, now=None, selection=EVERY):
        """The transfer of a list, then the main information of all its rows."""
        return self.transfer(kind, now, selection) + self.replies(kind, selection)

    def casino_counts(self):
        """What the keep-alive says of the room: the players at its tables
        (beams too), registered at its tournaments and seated at its
        sit-and-gos; its tables; its tournaments and sit-and-gos."""
        players = (sum(t["players"] for t in self.tables) + sum(t["players"] for t in self.tournaments) +
                   sum(s["players"] for s in self.sngs))
        return players, len(self.tables), len(self.tournaments) + len(self.sngs)

    def seated(self, table_id, change):
        """The account sat down at a table (1) or left it (-1): its row,
        which counts it, or None for a table the list has not."""
        row = self.by_id(self.tables).get(table_id)
        if row is None:
            return None
        with waitinglists.SEATS_LOCK:
            row["players"] = max(0, min(row["seats"], row["players"] + change))
            row["account_seated"] = max(0, row.get("account_seated", 0) + change)
        self.table_records().changed([row])
        return row

    def changes(self, kind, rng, count=3, selection=EVERY):
        """A few changes on a shown list."""
        if kind in (LIST_TABLES, LIST_BEAMS):
            # Every 100 ms on a list of 50,000 rows: the list's rows are kept.
            records = self.table_records()
            changed = changed_rows(records.shown_rows(kind, selection), rng, count)
            records.changed(row for row, _ in changed)
            return [record for _, record in changed]
        if kind == LIST_TOURNAMENTS:
            return self.tournament_changes(rng, count)
        return self.sng_changes(rng, count)

    def tournament_changes(self, rng, count):
        """Players register while a tournament has room. A tournament keeps
        the status of its line: its
        start stays as far ahead as the line says, and the tournament lobby
        and the checks see the same state the whole run."""
        open_ones = [t for t in self.tournaments if t["status"] in (REGISTERING, LATE_REGISTRATION)
                     and t["players"] < t["max_players"]]
        records = []
        for t in rng.sample(open_ones, min(count, len(open_ones))):
            t["players"] += 1
            records.append(tournament_record(t, time.time(), TRN_PLAYERS))
        return records

    def sng_changes(self, rng, count, now=None):
        """Players sit down at waiting sit-and-gos; a full one starts now, at
        the first level, and a new one of its kind takes registrations."""
        now = time.time() if now is None else now
        with self.sng_lock:
            waiting = [s for s in self.sngs if s["level"] == 0]
            records = []
            for sng in rng.sample(waiting, min(count, len(waiting))):
                seats = self.sng_infos.get(sng["main_id"], {}).get("seats", 10)
                sng["players"] = min(seats, sng["players"] + 1)
                flags = SAG_PLAYERS
                if sng["players"] == seats:
                    self.start_sng(sng, now)
                    flags |= SAG_LEVEL | SAG_STATUS
                records.append(sng_record(sng, flags))
            records += [sng_record(sng) for sng in keep_registering(self.sng_infos, self.sngs)]
            return records

    def start_sng(self, sng, now=None):
        """A full sit-and-go starts now at level 1; the room hears of it
        (started) to seat the account where it registered. False when it
        runs already."""
        with self.sng_lock:
            if sng["level"]:
                return False
            sng["level"] = 1
            sng["started_at"] = int(time.time() if now is None else now)
            sng["ends_at"] = sng["started_at"] + MADE_UP_RUN_SECONDS
            self.started.append(sng)
            return True

    def take_started(self):
        with self.sng_lock:
            started, self.started = self.started, []
            return started

    def finish_sng(self, sng, now=None):
        """The sit-and-go has ended: it says so, and leaves the list a while
        later."""
        with self.sng_lock:
            if sng.get("finished_at"):
                return None
            sng["finished_at"] = int(time.time() if now is None else now)
            return sng_record(sng, SAG_STATUS)

    def sng_clock(self, now=None):
        """What time changes on the sit-and-go list: a running one's level
        follows its clock, one of made-up players ends after a while (the
        oldest first where too many of a kind run), a finished one leaves
        the list (status 0) after a while, and every kind keeps one
        waiting. The records that say so."""
        now = time.time() if now is None else now
        records = []
        with self.sng_lock:
            by_kind = {}
            for sng in self.sngs:
                by_kind.setdefault(sng["main_id"], []).append(sng)
            gone = []
            for kind in by_kind.values():
                running = [s for s in kind if sng_status(s) == RUNNING]
                running.sort(key=lambda s: s.get("started_at") or s.get("clock_from") or 0)
                extra = max(0, len(running) - MOST_RUNNING)
                for sng in running:
                    clock = sng.get("started_at") or sng.get("clock_from")
                    made_up = sng.get("play") is None
                    if made_up and (extra > 0 or now >= sng.get("ends_at", now)):
                        extra -= 1
                        records.append(self.finish_sng(sng, now))
                        continue
                    level = sitandgo.level_at(clock, now) if clock else sng["level"]
                    if level != sng["level"]:
                        sng["level"] = level
                        records.append(sng_record(sng, SAG_LEVEL))
                finished = [s for s in kind if sng_status(s) == FINISHED]
                finished.sort(key=lambda s: s.get("finished_at") or 0, reverse=True)
                for n, sng in enumerate(finished):
                    if n >= MOST_FINISHED or now - (sng.get("finished_at") or now) >= FINISHED_KEPT_SECONDS:
                        gone.append(sng)
            for sng in gone:
                self.sngs.remove(sng)
                records.append(sng_record(sng, SAG_STATUS, status=0))
            records += [sng_record(sng) for sng in keep_registering(self.sng_infos, self.sngs)]
        return records


def printed_list(tables, kind):
    """The transfer of a table list, then the main information of all its tables."""
    return Lists(tables=tables).printed(kind)


def selection_argument(text):
    """"GAMES,MONEY,LIMITS" as the bits an "LLSL" carries."""
    parts = text.split(",")
    if len(parts) != 3:
        raise argparse.ArgumentTypeError("three numbers: games,money,limits")
    try:
        return tuple(int(part, 0) for part in parts)
    except ValueError:
        raise argparse.ArgumentTypeError("three numbers: games,money,limits")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--lobby-tables", type=int, default=0, help="made-up tables besides the listed ones (default %(default)s)")
    parser.add_argument("--lobby-tournaments", type=int, default=0,
                        help="made-up tournaments besides the listed ones (default %(default)s)")
    parser.add_argument("--print-list", choices=sorted(LIST_NAMES), required=True,
                        help="write the transfer and the main information of that list, one payload a line in hex")
    parser.add_argument("--select", type=selection_argument, default=EVERY,
                        help="only the tables of these games,money,limits bits, as an \"LLSL\" selects them")
    args = parser.parse_args()
    lists = Lists(all_tables(max(0, args.lobby_tables)), all_tournaments(max(0, args.lobby_tournaments)))
    for payload in lists.printed(LIST_NAMES[args.print_list], selection=args.select):
        print(payload.hex())
    return 0


if __name__ == "__main__":
    sys.exit(main())
