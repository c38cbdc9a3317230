"""Quick seating at the local room.

The lobby asks for the stakes of a game, limit and seat count ("LLQS") and
gets those of the room's listed ring-game tables of that kind ("LQSR", the
blinds, lowest first). A seat request ("TQSR") for one of those stakes seats
the account at a matching table with a free seat: the room tells the client
to open it ("ACTT"), and the table's information then shows the account
seated. When every such table is full (the list counts as many players as
seats) the room answers "TQSF" with reason 2, which offers a new table and
the waiting list: a new-table request ("OQER") opens a fresh table of that
kind the same way, a waiting-list request ("JQWR") is answered "JWLR"
"OKAY" for the first full table. A selection that matches no table gets
"TQSF" with reason 0.

The room keeps the stakes it listed and checks each seat request against
what the chosen row must give, byte for byte, and logs the result.
"""

import struct
import threading

GAME_BITS = {"HOLD": 1, "5CAR": 2, "OMNM": 4, "OMHL": 8, "7CNM": 16, "BADU": 32, "7CHO": 64, "2TO7": 512}
LIMIT_BITS = {"N": 1, "P": 2, "F": 4}
MONEY_BITS = {"P": 1, "R": 2, "E": 4}
LLQS_SIZE = 10
SELECTION_SIZE = 14  # "TQSR", "OQER" and "JQWR": the tag and ten selection bytes
TABLE_MODULE = 2
# Reasons of "TQSF".
NO_TABLE, BOTH_OFFERED = 0, 2
# Ids of the tables the room opens on request.
NEW_TABLE_IDS = 1900


def selection_fields(payload):
    """(game bit, money bit, limit bit, seats, rating, stake) of a 14-byte
    request, or None."""
    if len(payload) != SELECTION_SIZE:
        return None
    return struct.unpack_from("<HBBBBI", payload, 4)


class QuickSeating:
    """One connection's quick seating over the room's listed tables (the
    lobby rows) and the tables it serves."""

    def __init__(self, rows, served, play_money=False, rating=0):
        self.lock = threading.Lock()
        self.rows = [r for r in rows if (r["id"] >> 28) != 3]
        self.served = served
        self.play_money = play_money
        self.rating = rating
        self.listed = {}  # (game, limit, seats) -> the stakes of the last "LQSR", in order
        self.opened = 0

    def money(self, row):
        return "P" if self.play_money else row["money"]

    def matching(self, game, limit, seats):
        return [r for r in self.rows
                if GAME_BITS.get(r["game"]) == game and LIMIT_BITS.get(r["limit"]) == limit and r["seats"] == seats]

    def stakes_list(self, payload):
        """The "LQSR" for an "LLQS" and a log line; None for a malformed one."""
        if len(payload) != LLQS_SIZE or payload[:4] != b"LLQS":
            return None, "dropped an LLQS of %d bytes" % len(payload)
        game, moneys, limit, seats, stakes_type = struct.unpack_from("<HBBBB", payload, 4)
        stakes = []
        for row in self.matching(game, limit, seats):
            entry = (row["small_blind"], row["big_blind"], self.money(row))
            if entry not in stakes and MONEY_BITS.get(entry[2], 0) & moneys:
                stakes.append(entry)
        stakes.sort(key=lambda e: (e[0], e[1]))
        with self.lock:
            self.listed[(game, limit, seats)] = (stakes_type, stakes)
        reply = b"LQSR" + struct.pack("<HBBBBB", game, moneys, limit, seats, stakes_type, len(stakes))
        for low, high, money in stakes:
            reply += struct.pack("<IIc", low, high, money.encode("latin-1"))
        return reply, "listed %d stakes for game %d, limit %d, %d seats" % (len(stakes), game, limit, seats)

    def expected_requests(self, game, limit, seats):
        """The seat requests the listed rows of that kind must give."""
        with self.lock:
            stakes_type, stakes = self.listed.get((game, limit, seats), (0, []))
        return [b"TQSR" + struct.pack("<HBBBBI", game, MONEY_BITS.get(money, 0), limit, seats, self.rating,
                                      high if stakes_type == 0 else low)
                for low, high, money in stakes]

    def chosen_rows(self, fields):
        """The listed tables whose stakes the request names: by their big
        blind for stakes type 0, by their small one for type 1, as the last
        list of that kind gave them (type 0 before any). Either blind at
        once would take 0.50/1 for the 0.25/0.50 of another table."""
        game, money, limit, seats, _, stake = fields
        with self.lock:
            stakes_type = self.listed.get((game, limit, seats), (0, []))[0]
        blind = "small_blind" if stakes_type == 1 else "big_blind"
        return [r for r in self.matching(game, limit, seats)
                if MONEY_BITS.get(self.money(r)) == money and r[blind] == stake]

    def check(self, payload, fields):
        """A log line saying whether the request is one a listed row gives."""
        expected = self.expected_requests(fields[0], fields[2], fields[3])
        if payload in expected:
            return "TQSR matches listed row %d byte for byte: %s" % (expected.index(payload), payload.hex())
        return "TQSR matches no listed row: %s, expected one of %s" % (
            payload.hex(), ", ".join(e.hex() for e in expected) or "none")

    def take_seat(self, payload, free_seat):
        """The answers (group, module, target, payload) to "TQSR" and log
        lines; free_seat(table) is the seat the account gets there, or None."""
        fields = selection_fields(payload)
        if fields is None:
            return [], ["dropped a TQSR of %d bytes" % len(payload)]
        lines = [self.check(payload, fields)]
        rows = self.chosen_rows(fields)
        if not rows:
            lines.append("no table for that quick selection")
            return [self.failure(payload, NO_TABLE)], lines
        for row in rows:
            if row["players"] >= row["seats"]:
                continue
            table = self.table(row["id"])
            seat = free_seat(table) if table is not None else None
            if seat is None:
                continue
            lines.append("quick seat at table %d, seat %d" % (row["id"], seat))
            return [self.open_table(row["id"])], lines
        lines.append("every table of that quick selection is full")
        return [self.failure(payload, BOTH_OFFERED)], lines

    def table(self, table_id):
        return next((t for t in self.served if t["id"] == table_id), None)

    def failure(self, payload, reason):
        return ("LOBB", 1, 0, b"TQSF" + payload[4:SELECTION_SIZE] + bytes([reason]))

    @staticmethod
    def open_table(table_id):
        return ("PKRT", TABLE_MODULE, table_id, b"ACTT" + struct.pack("<I", table_id))

    def open_new_table(self, payload):
        """A fresh empty table of the selection's kind for "OQER": (table, its
        answers, log line); no table for a selection that names none."""
        fields = selection_fields(payload)
        if fields is None or payload[:4] != b"OQER":
            return None, [], "dropped an OQER of %d bytes" % len(payload)
        rows = self.chosen_rows(fields)
        if not rows:
            return None, [("LOBB", 1, 0, b"OQEF")], "no table kind for that new-table request"
        model = rows[0]
        with self.lock:
            self.opened += 1
            table_id = NEW_TABLE_IDS + self.opened
        table = {"id": table_id, "name": "%s %d" % (model["name"][:14], self.opened), "limit": model["limit"],
                 "type": "R", "money": self.money(model), "game": model["game"], "seats": model["seats"],
                 "small_blind": model["small_blind"], "big_blind": model["big_blind"], "players": [],
                 "dealt": False, "lobby": True}
        return table, [self.open_table(table_id)], "opened new table %d for the quick selection" % table_id

    def join_waiting_list(self, payload):
        """The answer to "JQWR" and a log line."""
        fields = selection_fields(payload)
        if fields is None or payload[:4] != b"JQWR":
            return [], "dropped a JQWR of %d bytes" % len(payload)
        rows = [r for r in self.chosen_rows(fields) if r["players"] >= r["seats"]] or self.chosen_rows(fields)
        if not rows:
            return [("LOBB", 1, 0, b"JQWF")], "no table for that waiting-list request"
        table_id = rows[0]["id"]
        return [("GLOB", 1, table_id, b"JWLR" + struct.pack("<I", table_id) + b"OKAY")], \
            "joined the waiting list of table %d" % table_id
