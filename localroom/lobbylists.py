#!/usr/bin/env python3
"""The local room's side of the lobby's list caching: its ring-game tables
(lobby_tables.txt beside it, and any number of made-up ones), the transfer of
a list ("LDEL"+"TDE6", one complete "TDE6" per table, "LEND"+"TDE6"), the main
information of tables ("RTD5" answered by "TD5R") and the changes of players
and waiting players that keep a shown list moving.

Usage: lobbylists.py [--lobby-tables N] --print-list tables
    writes the transfer of the list and one "TD5R" for every table to standard
    output, one payload a line in hex, so a test can feed the room's own bytes
    to the client's list.
"""

import argparse
import os
import random
import struct
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
TABLES_FILE = os.path.join(HERE, "lobby_tables.txt")

COMPLETE = 0x7F04        # every field of a change record
PLAYERS, WAITING = 0x0100, 0x0200
MAIN_INFO_BATCH = 50     # ids the client asks for at most
REPLY_MAX = 255          # records a "TD5R" can count
LIST_TABLES, LIST_BEAMS = 1, 4
BEAM_FIRST = 0x30000000
GAMES = ["HOLD", "OMNM", "OMHL", "7CNM", "7CHL", "BADU", "2TO7", "5CAR", "7CHO"]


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
                           "timestamp": 1})
    return tables


def made_up_tables(count, first_id=200000, seed=7):
    """count tables of every game, limit, money type, stake and seat count."""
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
    return tables


def all_tables(extra=0):
    return read_tables() + made_up_tables(extra)


def in_list(table, kind):
    beam = (table["id"] >> 28) == 3
    return beam if kind == LIST_BEAMS else not beam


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


def transfer(tables, kind=LIST_TABLES):
    """The payloads of a list transfer."""
    return [b"LDELTDE6"] + [change_record(t) for t in tables if in_list(t, kind)] + [b"LENDTDE6"]


def main_info_record(table):
    name = table["name"].encode("utf-8")[:59]
    return (struct.pack("<II", table["id"], table["timestamp"]) + name.ljust(60, b"\0") +
            table["game"].encode("latin-1")[:4].ljust(4, b"\0") + table["limit"].encode("latin-1") +
            table["money"].encode("latin-1") +
            struct.pack("<IIIB", table["small_blind"], table["big_blind"], table["stakes_high"], table["seats"]))


def main_info_reply(tables):
    """One "TD5R" of up to 255 tables."""
    tables = tables[:REPLY_MAX]
    return b"TD5R" + struct.pack("<B", len(tables)) + b"".join(main_info_record(t) for t in tables)


def read_main_info_request(payload):
    """The ids of an "RTD5", or None when it is not one whole request."""
    if payload[:4] != b"RTD5" or len(payload) < 5:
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


def some_changes(tables, kind, rng, count=3):
    """A few changes of players and waiting players on the shown list."""
    shown = [t for t in tables if in_list(t, kind)]
    records = []
    for table in rng.sample(shown, min(count, len(shown))):
        table["players"] = max(0, min(table["seats"], table["players"] + rng.choice([-1, 1])))
        table["waiting"] = max(0, table["waiting"] + rng.choice([-1, 0, 1]))
        records.append(change_record(table, PLAYERS | WAITING))
    return records


def printed_list(tables, kind):
    """The transfer of a list, then the main information of all its tables."""
    shown = [t for t in tables if in_list(t, kind)]
    payloads = transfer(tables, kind)
    for start in range(0, len(shown), MAIN_INFO_BATCH):
        payloads.append(main_info_reply(shown[start:start + MAIN_INFO_BATCH]))
    return payloads


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--lobby-tables", type=int, default=0, help="made-up tables besides the listed ones (default %(default)s)")
    parser.add_argument("--print-list", choices=["tables", "beams"], required=True,
                        help="write the transfer and the main information of that list, one payload a line in hex")
    args = parser.parse_args()
    kind = LIST_BEAMS if args.print_list == "beams" else LIST_TABLES
    for payload in printed_list(all_tables(max(0, args.lobby_tables)), kind):
        print(payload.hex())
    return 0


if __name__ == "__main__":
    sys.exit(main())
