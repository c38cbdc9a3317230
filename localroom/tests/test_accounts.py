"""The account's chips on the room's tables go back to its balance when it
leaves them, whichever way and once; and its figures are kept in a file
across the room's restarts, a file read as outside input."""
import json
import os
import shutil
import struct
import sys
import tempfile
import threading
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
import accounts  # noqa: E402
import seating  # noqa: E402

TABLE = {"id": 1001, "money": "R", "seats": 6, "small_blind": 50, "big_blind": 100}
PLAY_TABLE = dict(TABLE, id=1111, money="P")


def buy_in_request(table_id, seat, amount):
    return (b"TMSG" + struct.pack("<I", table_id) + b"BYNR" + struct.pack("<BIB", seat, amount, 0)
            + bytes(seating.PASSWORD_SIZE) + struct.pack("<II", 0, 0))


def buy_in(seats, table, amount, seat=1):
    seats.seat_request(table, b"TMSG" + struct.pack("<I", table["id"]) + b"RQTS" + bytes([seat]), lambda s: False)
    return seats.buy_in(table, buy_in_request(table["id"], seat, amount))


class LeavingGivesTheStackBack(unittest.TestCase):
    """Every way a seat is taken and left, in both money types."""

    def test_ways_of_leaving(self):
        # (how the seat is taken, the leaves in turn: a table id or "end")
        cases = [
            ("buy-in", [1001]),
            ("buy-in", ["end"]),
            ("buy-in", [1001, "end"]),
            ("buy-in", [1001, 1001]),
            ("buy-in", ["end", "end"]),
            ("buy-in and rebuy", [1001]),
            ("buy-in and rebuy", ["end"]),
            ("quick seat", [1001]),
            ("quick seat", ["end"]),
            ("quick seat", [1001, "end"]),
        ]
        for money in ("R", "P"):
            table = dict(TABLE, money=money)
            kind = money.encode()
            for taken, leaves in cases:
                with self.subTest(money=money, taken=taken, leaves=leaves):
                    wallet = seating.Wallet(real=500000, play=11000)
                    seats = seating.Seating(money == "P", wallet)
                    start = wallet.totals()
                    if taken == "quick seat":
                        seats.seat_at(table, 1, 10000)
                        stack = 10000
                    else:
                        answers, said = buy_in(seats, table, 5000)
                        self.assertEqual(answers[0][8:12], b"BYNS", said)
                        stack = 5000
                        if taken.endswith("rebuy"):
                            answers, said = seats.rebuy(table, b"TMSG" + struct.pack("<I", 1001) + b"MKR2" +
                                                        struct.pack("<I", 2000))
                            self.assertEqual(answers[0][8:12], b"RBYS", said)
                            stack += 2000
                    self.assertEqual(wallet.get(kind), start[kind] - stack)
                    # What it owns stays the same while it sits.
                    self.assertEqual(wallet.totals(), start)
                    said = []
                    for leave in leaves:
                        said += seats.leave_all() if leave == "end" else [seats.leave(leave)]
                    self.assertEqual(wallet.get(kind), start[kind])
                    self.assertEqual(wallet.totals(), start)
                    self.assertEqual(len([line for line in said if line]), 1, said)
                    self.assertEqual(seats.sitting(1001), {})

    def test_no_seat_after_the_connection_ended(self):
        # A buy-in or quick seat read after the end would take chips for a
        # seat nobody gives back.
        for money in ("R", "P"):
            with self.subTest(money=money):
                table = dict(TABLE, money=money)
                wallet = seating.Wallet(real=500000, play=11000)
                seats = seating.Seating(money == "P", wallet)
                seats.seat_request(table, b"TMSG" + struct.pack("<I", 1001) + b"RQTS" + bytes([1]), lambda s: False)
                seats.leave_all()
                answers, said = seats.buy_in(table, buy_in_request(1001, 1, 5000))
                self.assertEqual(answers[0][8:12], b"BYNF", said)
                seats.seat_at(table, 1, 10000)
                self.assertEqual(seats.sitting(1001), {})
                self.assertEqual((wallet.get(b"R"), wallet.get(b"P")), (500000, 11000))

    def test_an_offer_from_before_a_quick_seat_buys_nothing(self):
        # Offered a seat, then seated by quick seating at the same table:
        # the old offer's buy-in would put a second stack over the first,
        # which nobody gives back.
        wallet = seating.Wallet(real=500000)
        seats = seating.Seating(False, wallet)
        seats.seat_request(TABLE, b"TMSG" + struct.pack("<I", 1001) + b"RQTS" + bytes([3]), lambda s: False)
        seats.seat_at(TABLE, 1, 10000)
        answers, said = seats.buy_in(TABLE, buy_in_request(1001, 3, 5000))
        self.assertEqual(answers[0][8:12], b"BYNF", said)
        self.assertIn("seated already", said)
        seats.leave(1001)
        self.assertEqual(wallet.get(b"R"), 500000)

    def test_leaves_from_two_threads_give_back_once(self):
        for _ in range(50):
            wallet = seating.Wallet(real=500000)
            seats = seating.Seating(False, wallet)
            buy_in(seats, TABLE, 5000)
            threads = [threading.Thread(target=seats.leave, args=(1001,)), threading.Thread(target=seats.leave_all)]
            for thread in threads:
                thread.start()
            for thread in threads:
                thread.join()
            self.assertEqual(wallet.get(b"R"), 500000)


class KeptAccounts(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.mkdtemp(prefix="kvaccounts")
        self.addCleanup(shutil.rmtree, self.folder, True)
        self.path = os.path.join(self.folder, "accounts.json")
        self.said = []

    def store(self):
        return accounts.Store(self.path, self.said.append)

    def test_files_read_as_outside_input(self):
        fresh = "the accounts start afresh"
        cases = [
            ("kept", b'{"version": 1, "accounts": {"demo": {"R": 7, "P": 8}}}', {b"R": 7, b"P": 8}, None),
            ("most", b'{"version": 1, "accounts": {"demo": {"R": 4294967295, "P": 0}}}',
             {b"R": 4294967295, b"P": 0}, None),
            ("empty", b"", None, fresh),
            ("cut short", b'{"version": 1, "accounts": {"demo": {"R"', None, fresh),
            ("not UTF-8", b"\xff\xfe{}", None, fresh),
            ("a list", b"[]", None, fresh),
            ("no version", b'{"accounts": {"demo": {"R": 7, "P": 8}}}', None, fresh),
            ("accounts a list", b'{"version": 1, "accounts": []}', None, fresh),
            ("nested deep", b"[" * 200000, None, fresh),
            ("over the size", b'{"version": 1, "accounts": {}, "x": "' + b"x" * (1 << 20) + b'"}', None, fresh),
            ("negative", b'{"version": 1, "accounts": {"demo": {"R": -1, "P": 8}}}', None, "starts afresh"),
            ("over 32 bits", b'{"version": 1, "accounts": {"demo": {"R": 4294967296, "P": 8}}}', None,
             "starts afresh"),
            ("a boolean", b'{"version": 1, "accounts": {"demo": {"R": true, "P": 8}}}', None, "starts afresh"),
            ("a fraction", b'{"version": 1, "accounts": {"demo": {"R": 1.0, "P": 8}}}', None, "starts afresh"),
            ("a text", b'{"version": 1, "accounts": {"demo": {"R": "7", "P": 8}}}', None, "starts afresh"),
            ("a kind missing", b'{"version": 1, "accounts": {"demo": {"R": 7}}}', None, "starts afresh"),
            ("a kind more", b'{"version": 1, "accounts": {"demo": {"R": 7, "P": 8, "E": 9}}}', None,
             "starts afresh"),
            ("an entry a list", b'{"version": 1, "accounts": {"demo": [7, 8]}}', None, "starts afresh"),
        ]
        for name, content, kept, said in cases:
            with self.subTest(name):
                del self.said[:]
                with open(self.path, "wb") as f:
                    f.write(content)
                store = self.store()
                self.assertEqual(store.amounts("demo"), kept)
                if said is None:
                    self.assertEqual(self.said, [])
                else:
                    self.assertTrue(any(said in line for line in self.said), self.said)

    def test_missing_file_and_folder_that_is_not_one(self):
        self.assertIsNone(self.store().amounts("demo"))
        self.assertIn("no accounts file", self.said[0])
        os.mkdir(self.path)
        del self.said[:]
        store = self.store()
        self.assertIsNone(store.amounts("demo"))
        self.assertIn("cannot read", self.said[0])
        # Nor can it be written there: said, and the room goes on.
        store.save("demo", {b"R": 1, b"P": 2})
        self.assertIn("cannot write", self.said[-1])
        self.assertEqual(os.listdir(self.folder), ["accounts.json"])

    def test_saved_whole_and_read_back(self):
        with open(self.path, "w") as f:
            f.write('{"version": 1, "accounts": {"demo": {"R": 1, "P": 2}, "other": {"R": 3, "P": 4}, '
                    '"broken": {"R": -1, "P": 0}}}')
        store = self.store()
        store.save("demo", {b"R": 500, b"P": 600})
        with open(self.path) as f:
            data = json.load(f)
        self.assertEqual(data, {"version": 1, "accounts": {"demo": {"R": 500, "P": 600},
                                                           "other": {"R": 3, "P": 4}}})
        self.assertEqual(self.store().amounts("other"), {b"R": 3, b"P": 4})
        # No temporary file stays behind.
        self.assertEqual(os.listdir(self.folder), ["accounts.json"])

    def test_a_wallet_keeps_what_the_account_owns(self):
        # Chips on a table are owed back: a room ended with them there
        # starts the next one with them in the balance.
        store = self.store()
        wallet = seating.Wallet(changed=lambda totals: store.save("demo", totals))
        seats = seating.Seating(True, wallet)
        wallet.set(b"P", wallet.get(b"P") + seating.PLAY_GRANT)
        buy_in(seats, PLAY_TABLE, 5000)
        self.assertEqual(wallet.get(b"P"), seating.PLAY_BALANCE + seating.PLAY_GRANT - 5000)
        self.assertEqual(self.store().amounts("demo"),
                         {b"R": seating.REAL_BALANCE, b"P": seating.PLAY_BALANCE + seating.PLAY_GRANT})


if __name__ == "__main__":
    unittest.main()
