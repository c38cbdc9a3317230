"""The local room's quick seating: the stakes lists, seat requests, new
tables and the waiting list, byte for byte."""
import os
import struct
import sys
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
import quickseating  # noqa: E402

HOLD, OMNM = 1, 4
PLAY, DOLLAR, EURO = 1, 2, 4
NL, PL, FL = 1, 2, 4


def row(table_id, small, big, players, money="R", seats=6, game="HOLD", limit="N"):
    return {"id": table_id, "name": "Table %d" % table_id, "game": game, "limit": limit, "money": money,
            "small_blind": small, "big_blind": big, "seats": seats, "players": players}


# Two open tables and one full at 0.50/1, a full one at 0.25/0.50, one in
# euros, one of another game, and a beam that quick seating never offers.
ROWS = [
    row(1, 50, 100, 3),
    row(2, 50, 100, 6),
    row(3, 25, 50, 6),
    row(4, 10, 20, 0, money="E"),
    row(5, 50, 100, 2, game="OMNM", limit="P"),
    row(0x30000001, 5, 10, 0),
]


def served(rows):
    return [dict(r, players=[]) for r in rows if (r["id"] >> 28) != 3]


def llqs(game, moneys, limit, seats, stakes_type=0):
    return b"LLQS" + struct.pack("<HBBBB", game, moneys, limit, seats, stakes_type)


def request(tag, game, money, limit, seats, stake, rating=0):
    return tag + struct.pack("<HBBBBI", game, money, limit, seats, rating, stake)


def stakes_reply(game, moneys, limit, seats, stakes_type, stakes):
    out = b"LQSR" + struct.pack("<HBBBBB", game, moneys, limit, seats, stakes_type, len(stakes))
    for low, high, money in stakes:
        out += struct.pack("<IIc", low, high, money)
    return out


class StakesListTest(unittest.TestCase):
    def test_stakes_of_a_kind(self):
        cases = [
            ("dollars and euros, lowest first, each stake once", DOLLAR | EURO, False,
             [(10, 20, b"E"), (25, 50, b"R"), (50, 100, b"R")]),
            ("dollars only", DOLLAR, False, [(25, 50, b"R"), (50, 100, b"R")]),
            ("play money in a money room", PLAY, False, []),
            ("a play-money room serves every table for chips", PLAY, True,
             [(10, 20, b"P"), (25, 50, b"P"), (50, 100, b"P")]),
            ("a play-money room has no dollar tables", DOLLAR, True, []),
        ]
        for label, moneys, play_money, stakes in cases:
            with self.subTest(label):
                room = quickseating.QuickSeating(ROWS, served(ROWS), play_money=play_money)
                reply, line = room.stakes_list(llqs(HOLD, moneys, NL, 6, 1))
                self.assertEqual(reply, stakes_reply(HOLD, moneys, NL, 6, 1, stakes))
                self.assertIn("listed %d stakes for game 1, limit 1, 6 seats" % len(stakes), line)

    def test_no_table_of_that_kind(self):
        room = quickseating.QuickSeating(ROWS, served(ROWS))
        for game, limit, seats in ((HOLD, NL, 9), (HOLD, FL, 6), (OMNM, NL, 6), (0, 0, 0)):
            with self.subTest(game=game, limit=limit, seats=seats):
                reply, _ = room.stakes_list(llqs(game, DOLLAR, limit, seats))
                self.assertEqual(reply, stakes_reply(game, DOLLAR, limit, seats, 0, []))

    def test_malformed_requests_get_no_answer(self):
        room = quickseating.QuickSeating(ROWS, served(ROWS))
        good = llqs(HOLD, DOLLAR, NL, 6)
        for payload in (good[:-1], good + b"\0", b"LLQX" + good[4:], b""):
            with self.subTest(payload=payload):
                reply, line = room.stakes_list(payload)
                self.assertIsNone(reply)
                self.assertEqual(line, "dropped an LLQS of %d bytes" % len(payload))


class SeatRequestTest(unittest.TestCase):
    def setUp(self):
        self.room = quickseating.QuickSeating(ROWS, served(ROWS))
        self.seats_given = []

    def free_seat(self, table):
        self.seats_given.append(table["id"])
        return 4

    def test_each_listed_row_gives_its_request(self):
        # Stakes type 0 asks with the high stake, type 1 with the low one.
        for stakes_type, stakes in ((0, [50, 100]), (1, [25, 50])):
            with self.subTest(stakes_type=stakes_type):
                self.room.stakes_list(llqs(HOLD, DOLLAR, NL, 6, stakes_type))
                self.assertEqual(self.room.expected_requests(HOLD, NL, 6),
                                 [request(b"TQSR", HOLD, DOLLAR, NL, 6, s) for s in stakes])

    def test_seat_at_a_table_with_a_free_seat(self):
        self.room.stakes_list(llqs(HOLD, DOLLAR, NL, 6))
        payload = request(b"TQSR", HOLD, DOLLAR, NL, 6, 100)
        answers, lines = self.room.take_seat(payload, self.free_seat)
        self.assertEqual(answers, [("PKRT", 2, 1, b"ACTT" + struct.pack("<I", 1))])
        self.assertEqual(lines, ["TQSR matches listed row 1 byte for byte: " + payload.hex(),
                                 "quick seat at table 1, seat 4"])
        self.assertEqual(self.seats_given, [1])

    def test_request_told_apart_from_the_list(self):
        cases = [
            ("the low stake where the list asks for the high one", request(b"TQSR", HOLD, DOLLAR, NL, 6, 25)),
            ("another money type", request(b"TQSR", HOLD, EURO, NL, 6, 100)),
            ("a rating the room does not give", request(b"TQSR", HOLD, DOLLAR, NL, 6, 100, rating=3)),
        ]
        self.room.stakes_list(llqs(HOLD, DOLLAR, NL, 6))
        for label, payload in cases:
            with self.subTest(label):
                _, lines = self.room.take_seat(payload, self.free_seat)
                self.assertTrue(lines[0].startswith("TQSR matches no listed row: " + payload.hex()), lines[0])
                self.assertIn(request(b"TQSR", HOLD, DOLLAR, NL, 6, 100).hex(), lines[0])

    def test_before_any_list_nothing_is_expected(self):
        _, lines = self.room.take_seat(request(b"TQSR", HOLD, DOLLAR, NL, 6, 100), self.free_seat)
        self.assertTrue(lines[0].endswith("expected one of none"), lines[0])

    def test_stake_names_one_blind(self):
        # 50 is the big blind of the full 0.25/0.50 table and the small one
        # of the open 0.50/1 tables: the list's stakes type says which.
        payload = request(b"TQSR", HOLD, DOLLAR, NL, 6, 50)
        self.room.stakes_list(llqs(HOLD, DOLLAR, NL, 6, 0))
        answers, _ = self.room.take_seat(payload, self.free_seat)
        self.assertEqual(answers, [("LOBB", 1, 0, b"TQSF" + payload[4:] + bytes([quickseating.BOTH_OFFERED]))])
        self.room.stakes_list(llqs(HOLD, DOLLAR, NL, 6, 1))
        answers, lines = self.room.take_seat(payload, self.free_seat)
        self.assertEqual(answers, [("PKRT", 2, 1, b"ACTT" + struct.pack("<I", 1))])
        self.assertTrue(lines[0].startswith("TQSR matches listed row 1 byte for byte"), lines[0])

    def test_full_or_missing_tables(self):
        full = request(b"TQSR", HOLD, DOLLAR, NL, 6, 50)
        none = request(b"TQSR", HOLD, DOLLAR, NL, 9, 100)
        cases = [
            ("every table of the stake is full", full, lambda table: 4, quickseating.BOTH_OFFERED),
            ("the served tables have no free seat", request(b"TQSR", HOLD, DOLLAR, NL, 6, 100), lambda table: None,
             quickseating.BOTH_OFFERED),
            ("no table of that kind", none, lambda table: 4, quickseating.NO_TABLE),
        ]
        for label, payload, free_seat, reason in cases:
            with self.subTest(label):
                answers, _ = self.room.take_seat(payload, free_seat)
                self.assertEqual(answers, [("LOBB", 1, 0, b"TQSF" + payload[4:] + bytes([reason]))])

    def test_malformed_request(self):
        for payload in (request(b"TQSR", HOLD, DOLLAR, NL, 6, 100)[:-1], request(b"TQSR", HOLD, DOLLAR, NL, 6, 1) + b"x"):
            with self.subTest(size=len(payload)):
                self.assertEqual(self.room.take_seat(payload, self.free_seat),
                                 ([], ["dropped a TQSR of %d bytes" % len(payload)]))
        self.assertEqual(self.seats_given, [])


class NewTableAndWaitingListTest(unittest.TestCase):
    def setUp(self):
        self.room = quickseating.QuickSeating(ROWS, served(ROWS))

    def test_new_tables_of_the_chosen_kind(self):
        payload = request(b"OQER", HOLD, DOLLAR, NL, 6, 50)
        first, answers, line = self.room.open_new_table(payload)
        self.assertEqual(first["id"], quickseating.NEW_TABLE_IDS + 1)
        self.assertEqual((first["game"], first["limit"], first["money"], first["seats"]), ("HOLD", "N", "R", 6))
        self.assertEqual((first["small_blind"], first["big_blind"], first["players"]), (25, 50, []))
        self.assertEqual(answers, [("PKRT", 2, first["id"], b"ACTT" + struct.pack("<I", first["id"]))])
        self.assertEqual(line, "opened new table %d for the quick selection" % first["id"])
        second, _, _ = self.room.open_new_table(payload)
        self.assertEqual(second["id"], first["id"] + 1)

    def test_play_money_room_opens_play_money_tables(self):
        room = quickseating.QuickSeating(ROWS, served(ROWS), play_money=True)
        table, _, _ = room.open_new_table(request(b"OQER", HOLD, PLAY, NL, 6, 100))
        self.assertEqual(table["money"], "P")

    def test_new_table_refused(self):
        cases = [
            ("no kind", request(b"OQER", HOLD, DOLLAR, NL, 9, 100), [("LOBB", 1, 0, b"OQEF")],
             "no table kind for that new-table request"),
            ("another tag", request(b"JQWR", HOLD, DOLLAR, NL, 6, 100), [], "dropped an OQER of 14 bytes"),
            ("short", request(b"OQER", HOLD, DOLLAR, NL, 6, 100)[:13], [], "dropped an OQER of 13 bytes"),
        ]
        for label, payload, answers, line in cases:
            with self.subTest(label):
                self.assertEqual(self.room.open_new_table(payload), (None, answers, line))
        # Nothing refused uses up an id.
        table, _, _ = self.room.open_new_table(request(b"OQER", HOLD, DOLLAR, NL, 6, 100))
        self.assertEqual(table["id"], quickseating.NEW_TABLE_IDS + 1)

    def test_waiting_list(self):
        cases = [
            ("a full table first", request(b"JQWR", HOLD, DOLLAR, NL, 6, 100), 2),
            ("an open one when none is full", request(b"JQWR", HOLD, EURO, NL, 6, 20), 4),
        ]
        for label, payload, table_id in cases:
            with self.subTest(label):
                answers, line = self.room.join_waiting_list(payload)
                self.assertEqual(answers, [("GLOB", 1, table_id, b"JWLR" + struct.pack("<I", table_id) + b"OKAY")])
                self.assertEqual(line, "joined the waiting list of table %d" % table_id)
        self.assertEqual(self.room.join_waiting_list(request(b"JQWR", OMNM, DOLLAR, PL, 9, 100)),
                         ([("LOBB", 1, 0, b"JQWF")], "no table for that waiting-list request"))
        self.assertEqual(self.room.join_waiting_list(request(b"OQER", HOLD, DOLLAR, NL, 6, 100)),
                         ([], "dropped a JQWR of 14 bytes"))


if __name__ == "__main__":
    unittest.main()
