"""The account's chips on the room's tables go back to its balance when it
leaves them, whichever way and once; and its figures are kept in a file
across the room's restarts, a file read as outside input and written again
when a write fails; more play chips come only once they are kept."""
import errno
import json
import os
import shutil
import struct
import sys
import tempfile
import threading
import time
import unittest
from unittest import mock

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


class MoneyMovesInOneStep(unittest.TestCase):
    """Two connections of one account share its wallet. Whatever the other
    does between the wallet's reads and writes of one request (forced here
    right after a read), nothing is lost or made: what the seats hold is
    what left the balance."""

    @staticmethod
    def after_a_read(wallet, meanwhile):
        """The next read of the wallet is followed by `meanwhile`; run()
        runs it in the end if no read came."""
        pending = [meanwhile]
        read = wallet.get

        def get(money):
            value = read(money)
            if pending:
                pending.pop()()
            return value

        wallet.get = get
        return lambda: pending and pending.pop()()

    def test_the_other_connection_acts_in_between(self):
        other = dict(TABLE, id=1002)
        play_other = dict(PLAY_TABLE, id=1112)
        def grant(a):
            answer, said = a.more_play_money(bytes(12))
            return [answer], said

        mkr2 = b"TMSG" + struct.pack("<I", 1001) + b"MKR2" + struct.pack("<I", 3000)
        # (case, play money, the wallet's real and play money, what the first
        # connection does before, then the request raced, what the second
        # does in between)
        cases = [
            ("grant while a stack comes back", True, (0, 1000),
             lambda a, b: b.seat_at(play_other, 1, 1000), grant,
             lambda b: b.leave(1112)),
            ("grant while a seat is bought", True, (0, 6000),
             lambda a, b: None, grant,
             lambda b: b.seat_at(play_other, 1, 5000)),
            ("buy-in while the other sits down", False, (6000, 0),
             lambda a, b: a.seat_request(TABLE, b"TMSG" + struct.pack("<I", 1001) + b"RQTS\x01", lambda s: False),
             lambda a: a.buy_in(TABLE, buy_in_request(1001, 1, 5000)), lambda b: b.seat_at(other, 1, 5000)),
            ("rebuy while the other sits down", False, (8000, 0),
             lambda a, b: buy_in(a, TABLE, 2000), lambda a: a.rebuy(TABLE, mkr2),
             lambda b: b.seat_at(other, 1, 5000)),
        ]
        for name, play_money, (real, play), before, request, meanwhile in cases:
            with self.subTest(name):
                wallet = seating.Wallet(real=real, play=play)
                a, b = seating.Seating(play_money, wallet), seating.Seating(play_money, wallet)
                before(a, b)
                start = wallet.totals()
                rest = self.after_a_read(wallet, lambda: meanwhile(b))
                answers, said = request(a)
                rest()
                granted = seating.PLAY_GRANT if answers and answers[0][:4] == b"MPMG" else 0
                kind = b"P" if play_money else b"R"
                self.assertEqual(wallet.totals()[kind], start[kind] + granted, said)
                on_tables = sum(place[1] for seats in (a, b) for place in seats.seats.values())
                self.assertEqual(on_tables, wallet.on_tables[kind], said)
                self.assertEqual(wallet.amounts[kind] + on_tables, start[kind] + granted, said)


class AccountsFolder(unittest.TestCase):
    """A folder of its own for the accounts file; what the store says."""

    def setUp(self):
        self.folder = tempfile.mkdtemp(prefix="kvaccounts")
        self.addCleanup(shutil.rmtree, self.folder, True)
        self.path = os.path.join(self.folder, "accounts.json")
        self.said = []

    def store(self):
        return accounts.Store(self.path, self.said.append)


class KeptAccounts(AccountsFolder):

    def damaged_copies(self):
        return sorted(n for n in os.listdir(self.folder) if n.startswith("accounts.json.damaged-"))

    def test_files_read_as_outside_input(self):
        fresh = "the accounts start afresh"
        # (case, the file, what it keeps of demo, what the log says, whether
        # the file is moved aside, copied there or left alone)
        cases = [
            ("kept", b'{"version": 1, "accounts": {"demo": {"R": 7, "P": 8}}}', {b"R": 7, b"P": 8}, None, None),
            ("most", b'{"version": 1, "accounts": {"demo": {"R": 4294967295, "P": 0}}}',
             {b"R": 4294967295, b"P": 0}, None, None),
            ("empty", b"", None, fresh, "moved"),
            ("cut short", b'{"version": 1, "accounts": {"demo": {"R"', None, fresh, "moved"),
            ("a stray comma", b'{"version": 1, "accounts": {"demo": {"R": 7, "P": 8},, "ada": {"R": 1, "P": 2}}}',
             None, fresh, "moved"),
            ("not UTF-8", b"\xff\xfe{}", None, fresh, "moved"),
            ("a list", b"[]", None, fresh, "moved"),
            ("no version", b'{"accounts": {"demo": {"R": 7, "P": 8}}}', None, fresh, "moved"),
            ("accounts a list", b'{"version": 1, "accounts": []}', None, fresh, "moved"),
            ("nested deep", b"[" * 200000, None, fresh, "moved"),
            ("over the size", b'{"version": 1, "accounts": {}, "x": "' + b"x" * (1 << 20) + b'"}', None, fresh,
             "moved"),
            ("negative", b'{"version": 1, "accounts": {"demo": {"R": -1, "P": 8}}}', None, "starts afresh",
             "copied"),
            ("over 32 bits", b'{"version": 1, "accounts": {"demo": {"R": 4294967296, "P": 8}}}', None,
             "starts afresh", "copied"),
            ("a boolean", b'{"version": 1, "accounts": {"demo": {"R": true, "P": 8}}}', None, "starts afresh",
             "copied"),
            ("a fraction", b'{"version": 1, "accounts": {"demo": {"R": 1.0, "P": 8}}}', None, "starts afresh",
             "copied"),
            ("a text", b'{"version": 1, "accounts": {"demo": {"R": "7", "P": 8}}}', None, "starts afresh", "copied"),
            ("a kind missing", b'{"version": 1, "accounts": {"demo": {"R": 7}}}', None, "starts afresh", "copied"),
            ("a kind more", b'{"version": 1, "accounts": {"demo": {"R": 7, "P": 8, "E": 9}}}', None,
             "starts afresh", "copied"),
            ("an entry a list", b'{"version": 1, "accounts": {"demo": [7, 8]}}', None, "starts afresh", "copied"),
        ]
        for name, content, kept, said, aside in cases:
            with self.subTest(name):
                del self.said[:]
                for old in self.damaged_copies():
                    os.unlink(os.path.join(self.folder, old))
                with open(self.path, "wb") as f:
                    f.write(content)
                store = self.store()
                self.assertEqual(store.amounts("demo"), kept)
                if said is None:
                    self.assertEqual(self.said, [])
                else:
                    self.assertTrue(any(said in line for line in self.said), self.said)
                self.assertEqual(os.path.exists(self.path), aside != "moved")
                # The first change writes the file: what it held is still
                # there, under a name the log gives.
                store.save("demo", {b"R": 1, b"P": 2})
                copies = self.damaged_copies()
                self.assertEqual(len(copies), 0 if aside is None else 1, copies)
                for copy in copies:
                    with open(os.path.join(self.folder, copy), "rb") as f:
                        self.assertEqual(f.read(), content)
                    self.assertTrue(any(copy in line for line in self.said), self.said)

    def test_a_file_that_cannot_be_set_aside_is_never_written(self):
        content = b'{"version": 1, "accounts": {"demo": {"R": 7, "P": 8}},}'
        with open(self.path, "wb") as f:
            f.write(content)
        # Every name it would take is taken already.
        stamp = "20260101-000000"
        for n in range(100):
            with open("%s.damaged-%s%s" % (self.path, stamp, "-%d" % n if n else ""), "wb") as f:
                f.write(b"older")
        with mock.patch.object(accounts.time, "strftime", return_value=stamp):
            store = self.store()
        self.assertIn("cannot set the accounts file", self.said[0])
        store.save("demo", {b"R": 1, b"P": 2})
        self.assertEqual(store.amounts("demo"), {b"R": 1, b"P": 2})
        with open(self.path, "rb") as f:
            self.assertEqual(f.read(), content)
        with open("%s.damaged-%s" % (self.path, stamp), "rb") as f:
            self.assertEqual(f.read(), b"older")

    def test_a_pipe_is_no_accounts_file(self):
        # Read as a file, a pipe would hold the room's start until someone
        # wrote to it.
        os.mkfifo(self.path)
        stores = []
        reader = threading.Thread(target=lambda: stores.append(self.store()), daemon=True)
        reader.start()
        reader.join(30)
        if reader.is_alive():
            # Let the blocked reader go.
            os.close(os.open(self.path, os.O_WRONLY | os.O_NONBLOCK))
            self.fail("reading the accounts from a pipe did not end")
        self.assertIsNone(stores[0].amounts("demo"))
        self.assertIn("not a regular file", self.said[0])

    def test_unfinished_copies_are_cleared_at_the_start(self):
        # A room killed in the middle of a save leaves its copy behind.
        ours = [".accounts-ab_12xyz", ".accounts-00000000"]
        others = [".accounts-notours.txt", "accounts-ab12cdxy", "notes.txt"]
        for name in ours + others:
            with open(os.path.join(self.folder, name), "w") as f:
                f.write("{}")
        os.mkdir(os.path.join(self.folder, ".accounts-folder1"))
        self.store()
        self.assertEqual(sorted(os.listdir(self.folder)), sorted(others + [".accounts-folder1"]))
        self.assertIn("cleared 2 unfinished copies", self.said[0])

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
        # No temporary file stays behind; the file with the damaged entry
        # is kept as it was.
        copies = self.damaged_copies()
        self.assertEqual(sorted(os.listdir(self.folder)), sorted(["accounts.json"] + copies))
        self.assertEqual(len(copies), 1)
        with open(os.path.join(self.folder, copies[0])) as f:
            self.assertIn('"broken": {"R": -1, "P": 0}', f.read())

    def test_a_wallet_keeps_what_the_account_owns(self):
        # Chips on a table are owed back: a room ended with them there
        # starts the next one with them in the balance.
        store = self.store()
        wallet = seating.Wallet(changed=lambda totals: store.save("demo", totals))
        seats = seating.Seating(True, wallet)
        seats.more_play_money(bytes(12))
        buy_in(seats, PLAY_TABLE, 5000)
        self.assertEqual(wallet.get(b"P"), seating.PLAY_BALANCE + seating.PLAY_GRANT - 5000)
        self.assertEqual(self.store().amounts("demo"),
                         {b"R": seating.REAL_BALANCE, b"P": seating.PLAY_BALANCE + seating.PLAY_GRANT})



class FailingWrites:
    """tempfile.mkstemp as the store calls it, failing with `error` while
    `failing` is set, as a room out of files or on a full disk finds it."""

    def __init__(self, test, error):
        self.error = error
        self.failing = True
        real = tempfile.mkstemp

        def mkstemp(*args, **kwargs):
            if self.failing:
                raise OSError(error, os.strerror(error))
            return real(*args, **kwargs)
        patcher = mock.patch.object(accounts.tempfile, "mkstemp", mkstemp)
        patcher.start()
        test.addCleanup(patcher.stop)


def kept_in(path):
    """The figures the file holds, by account and kind; None without one."""
    try:
        with open(path) as f:
            return json.load(f)["accounts"]
    except (OSError, ValueError):
        return None


class WritesThatFail(AccountsFolder):
    def store(self):
        """A store of a file with 1000 play chips."""
        with open(self.path, "w") as f:
            f.write('{"version": 1, "accounts": {"demo": {"R": 500000, "P": 1000}}}')
        return super().store()

    def test_a_change_not_written_is_written_once_it_can_be(self):
        # (case, the error, whether the room lets the next try come by
        # itself or stops first)
        cases = [
            ("out of files, then files free", errno.EMFILE, "by itself"),
            ("out of the system's files", errno.ENFILE, "by itself"),
            ("a full disk, then room", errno.ENOSPC, "by itself"),
            ("out of files until the stop", errno.EMFILE, "stop"),
            ("a folder made read-only until the stop", errno.EACCES, "stop"),
        ]
        for name, error, then in cases:
            with self.subTest(name):
                del self.said[:]
                store = self.store()
                writes = FailingWrites(self, error)
                if then == "stop":
                    # No try comes by itself before the stop.
                    store.retry_s = 3600
                store.save("demo", {b"R": 500000, b"P": 11000})
                self.assertEqual(kept_in(self.path)["demo"]["P"], 1000)
                self.assertTrue(any(os.strerror(error) in line for line in self.said), self.said)
                # Said once however often it is tried.
                store.save("demo", {b"R": 500000, b"P": 21000})
                writes.failing = False
                if then == "stop":
                    store.flush()
                # The log says so once the file is written.
                self.assertTrue(wait_until(lambda: any("written again" in line for line in self.said)), self.said)
                self.assertEqual(kept_in(self.path)["demo"]["P"], 21000)
                self.assertEqual(len([line for line in self.said if "cannot write" in line]), 1, self.said)
                mock.patch.stopall()

    def test_more_play_chips_only_when_they_are_kept(self):
        most = accounts.MOST_AMOUNT
        # (case, play chips on the balance and on a table, how writes fail,
        # the answer's tag and reason, the balance after)
        cases = [
            ("granted", (1000, 0), None, b"MPMG", None, 11000),
            ("up to the most", (most - 15000, 5000), None, b"MPMG", None, most - 5000),
            ("past the most", (most - 14999, 5000), None, b"MPMR", b"TMPM", most - 14999),
            ("past it with the chips on a table", (most - 10000, 1), None, b"MPMR", b"TMPM", most - 10000),
            ("kept for the next write: out of files", (1000, 0), errno.EMFILE, b"MPMG", None, 11000),
            ("not kept: a full disk", (1000, 0), errno.ENOSPC, b"MPMR", b"SERR", 1000),
            ("not kept: a read-only folder", (1000, 0), errno.EACCES, b"MPMR", b"SERR", 1000),
        ]
        for name, (balance, on_table), error, tag, reason, after in cases:
            with self.subTest(name):
                store = self.store()
                store.retry_s = 3600
                wallet = seating.Wallet(real=500000, play=balance + on_table,
                                        changed=lambda totals: store.save("demo", totals))
                seats = seating.Seating(True, wallet)
                if on_table:
                    seats.seat_at(PLAY_TABLE, 1, on_table)
                if error is not None:
                    writes = FailingWrites(self, error)
                answer, said = seats.more_play_money(bytes(12))
                self.assertEqual((answer[:4], answer[12:16] if reason else None), (tag, reason), said)
                self.assertEqual(wallet.get(b"P"), after, said)
                # What the room keeps is what the account owns.
                self.assertEqual(store.amounts("demo"), wallet.totals())
                if error is not None:
                    writes.failing = False
                store.flush()
                self.assertEqual(kept_in(self.path)["demo"], {"R": 500000, "P": after + on_table})
                mock.patch.stopall()


def wait_until(condition, ceiling=30.0):
    deadline = time.monotonic() + ceiling
    while not condition():
        if time.monotonic() > deadline:
            return False
        time.sleep(0.02)
    return True


if __name__ == "__main__":
    unittest.main()
