"""The local room's tournament table and the account's waiting-list seat.

With --tournament the login lists a tournament table (table type 'T', chips
as its money) beside the demo tables; each of its table informations is
followed by the level information ("TLIN") that names its tournament. While
the account sits there (--sit-in) the room offers a rebuy or add-on ("TRAV")
after each hand: a rebuy while the account's stack is 0, an add-on with a
rebuy otherwise, with the answer time it is given. The answer ("TRRQ") is
compared byte for byte with the answers that offer allows. The chat's
request for the account's standing ("RMTI") is answered with "CTIR".

With --reserved-seat S the room keeps a seat for the account at a table the
login does not open, S seconds after the login ("SRSV"), and again S seconds
after each answer, two offers in all; it logs what comes back: the connect
request ("RQTC", mode 1 and the seat) or the leave request ("RLWL").
"""

import struct

TOURNAMENT_ID = 7001
TOURNAMENT_TABLE = {
    "id": 2001, "name": "Kestrova Tourney", "limit": "N", "type": "T", "money": "T", "game": "HOLD",
    "seats": 6, "small_blind": 50, "big_blind": 100, "tournament": TOURNAMENT_ID,
    "players": [("Alice", 12500), None, ("Bob", 9850), None, ("Carol", 20000), None],
}
# An offer's price (cents of the account's money) and the chips it brings.
COST, REBUY_CHIPS, ADDON_CHIPS = 500, 1500, 3000
RATE = 10000
TRAV_SIZE, TRRQ_SIZE = 44, 16
REBUY_ANSWERS = (b"OKMN", b"2RMN", b"REFU", b"TOUT")
ADDON_ANSWERS = (b"ADMN", b"ARMN", b"REFU", b"TOUT")
# The account's standing in the tournament: rank, smallest, largest and
# average stack.
STANDING = (3, 1200, 25000, 9850)
RMTI_SIZE = 12

RESERVED_SEAT = 1      # free at the demo tables
RESERVED_SECONDS = 15  # how long the seat is kept
RESERVED_OFFERS = 2
SRSV_SIZE, RLWL_SIZE, RQTC_SIZE = 49, 8, 10
CONNECT_MODE = 1


def wrap(table_id, tag):
    return b"TMSG" + struct.pack("<I", table_id) + tag


def level_information(table):
    """The 96-byte "TLIN" of the table's level (1 unless it says) at its
    blinds."""
    small, big = table["small_blind"], table["big_blind"]
    # A sit-and-go's table names its next blinds, players and level end.
    next_small, next_big = table.get("next_blinds", (small * 2, big * 2))
    stakes = (small, big, 0, 0, small, big, next_small, next_big, 0, 0, next_small, next_big)
    interval = b"S" if "level_end" in table else b"T"
    out = wrap(table["id"], b"TLIN") + struct.pack("<IBHc", table["tournament"], table.get("level", 1), 0, interval)
    out += struct.pack("<12I", *stakes)
    out += struct.pack("<HHH", *table.get("counts", (18, 11, 2))) + bytes(4)
    out += struct.pack("<IIIIH", table.get("start_chips", 10000), 0, 0, table.get("level_end", 0), 0)
    assert len(out) == 96
    return out


def rebuy_offer(table_id, balance, stack, seconds):
    """The "TRAV" for the account's stack after a hand, and the answers it
    allows."""
    if stack == 0:
        rebuy, addon, answers = REBUY_CHIPS, 0, REBUY_ANSWERS
    else:
        rebuy, addon, answers = REBUY_CHIPS, ADDON_CHIPS, ADDON_ANSWERS
    offer = wrap(table_id, b"TRAV") + struct.pack("<cIcIIIIIIH", b"R", balance, b"R", RATE, COST, 0, 0, rebuy,
                                                  addon, seconds)
    assert len(offer) == TRAV_SIZE
    return offer, answers


def check_answer(table_id, sub, answers):
    """A log line on the client's "TRRQ" to an offer that allows `answers`
    (None: no offer open)."""
    if answers is None:
        return "a TRRQ without an offer: %s" % sub.hex()
    if len(sub) == TRRQ_SIZE and sub[:12] == wrap(table_id, b"TRRQ") and sub[12:16] in answers:
        return "TRRQ as expected: %s" % sub[12:16].decode("latin-1")
    return "TRRQ differs: got %s, expected one of %s" % (
        sub.hex(), " ".join(a.decode("latin-1") for a in answers))


def standing(sub, tables):
    """The "CTIR" answer to "RMTI" (tag, tournament id, table id) and the
    table id it goes to; None and a log line for a request of no tournament
    table here."""
    if len(sub) != RMTI_SIZE:
        return None, 0, "an RMTI of %d bytes, not %d" % (len(sub), RMTI_SIZE)
    tournament_id, table_id = struct.unpack_from("<II", sub, 4)
    table = next((t for t in tables if t["id"] == table_id and t.get("tournament") == tournament_id), None)
    if table is None:
        return None, table_id, "an RMTI of tournament %d at table %d, which the room has not" % (
            tournament_id, table_id)
    answer = b"CTIR" + struct.pack("<I", tournament_id) + bytes(8) + struct.pack("<4I", *STANDING)
    return answer, table_id, "answered RMTI of tournament %d: rank %d" % (tournament_id, STANDING[0])


def reserved_seat(table, seconds=RESERVED_SECONDS):
    """The "SRSV" of a seat kept at `table` for the account for `seconds`."""
    name = table["name"].encode("latin-1")[:20].ljust(20, b"\0")
    out = b"SRSV" + struct.pack("<IHB", table["id"], seconds, RESERVED_SEAT) + name
    out += table["game"].encode("latin-1")[:4].ljust(4, b"\0") + table["limit"].encode("latin-1")
    out += table["money"].encode("latin-1")
    out += struct.pack("<III", table["big_blind"], table["big_blind"] * 2, table["small_blind"])
    assert len(out) == SRSV_SIZE
    return out


def check_take(sub, table_id):
    """A log line on the connect request that takes the kept seat."""
    expected = b"RQTC" + struct.pack("<IBB", table_id, CONNECT_MODE, RESERVED_SEAT)
    if sub == expected:
        return "reserved seat taken as expected: RQTC mode %d seat %d" % (CONNECT_MODE, RESERVED_SEAT)
    return "reserved seat taken, but the RQTC differs: got %s, expected %s" % (sub.hex(), expected.hex())


def check_leave(sub, table_id):
    """A log line on the leave request for the waiting list."""
    if sub == b"RLWL" + struct.pack("<I", table_id):
        return "RLWL as expected: the account left the waiting list of table %d" % table_id
    return "RLWL differs: got %s" % sub.hex()
