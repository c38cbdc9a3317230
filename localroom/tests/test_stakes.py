"""The scripted hands at the stakes of the tables the room deals them on,
and the room's own figures: hand numbers, money type, lists and seats."""
import os
import signal
import socket
import sqlite3
import struct
import subprocess
import sys
import tempfile
import time
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
import fakeroom  # noqa: E402
import handdealer  # noqa: E402
import localroom  # noqa: E402
import lobbylists  # noqa: E402

HEAD = 12  # "TMSG", the table id, the inner tag
BLINDS_AT = HEAD + 4 + 19 + 20 + 4 + 3  # low, high, small blind, big blind in a "GBGN"


def dealt_tables():
    """Every table the room deals on, as main() makes them."""
    tables, _ = localroom.room_tables(2, with_tournament=False)
    tables += localroom.lobby_room_tables(lobbylists.read_tables(), {t["id"] for t in tables})
    return [t for t in tables if t.get("dealt", True)]


def hands_of(table):
    hands = handdealer.all_hands()
    if table.get("lobby"):
        hands = [h for h in hands if h.code.decode("latin-1") == table["game"]]
    return hands


class ScriptedHandsTakeTheTablesStakes(unittest.TestCase):
    def test_every_hand_at_every_table(self):
        tables = dealt_tables()
        self.assertGreater(len(tables), 2)
        for table in tables:
            stakes = (table["small_blind"], table["big_blind"])
            for hand in hands_of(table):
                with self.subTest(table=table["name"], hand=hand.name):
                    dealer = handdealer.Dealer(hand, table["id"], stakes=stakes, seats=table["seats"])
                    packets = dealer.packets()
                    start = next(p for p in packets if p[8:12] == b"GBGN")
                    low, high, small, big = struct.unpack_from("<IIII", start, BLINDS_AT)
                    self.assertEqual((small, big), stakes)
                    self.assertEqual((low, high), (big, 2 * big))
                    bets = [0] * handdealer.SEATS
                    for packet in packets:
                        tag = packet[8:12]
                        if tag == b"PLMV":
                            seat, _, move, amount = struct.unpack_from("<BBHI", packet, 20)
                            if move == handdealer.MOVES["post_sb"]:
                                self.assertEqual(amount, small)
                            if move == handdealer.MOVES["post_bb"]:
                                self.assertEqual(amount, big)
                            if move in {handdealer.MOVES[m] for m in handdealer.BETTING if m in handdealer.MOVES}:
                                bets[seat] += amount
                        elif tag == b"CH2P":
                            # Each pot is what the round's bets put in.
                            pot = struct.unpack_from("<I", packet, 21)[0]
                            self.assertGreaterEqual(pot, sum(bets))
                    # Every seat ends with what it started with, less what
                    # it paid in, plus what it won: no money from nowhere.
                    self.assertEqual(sum(dealer.start_stacks.values()), sum(dealer.end_stacks.values()))

    def test_each_game_at_its_own_limit_and_button(self):
        # Stud is fixed limit and has no button wherever it is dealt; the
        # other games take the table's limit and the button at seat 4. The
        # table information before the hand names the same limit.
        for table in dealt_tables():
            for hand in hands_of(table):
                with self.subTest(table=table["name"], hand=hand.name):
                    start = handdealer.Dealer(hand, table["id"], kind=localroom.game_start_kind(table)).packets()[0]
                    limit = chr(start[HEAD + 4 + 19 + 20 + 4])
                    button = start[BLINDS_AT + 16]
                    stud = hand.code == b"7CNM"
                    self.assertEqual(limit, "F" if stud else table["limit"])
                    self.assertEqual(button, 255 if stud else 4)
                    info = fakeroom.table_information(localroom.dealt_as(table, hand, hand.code))
                    self.assertEqual(chr(info[HEAD + 20]), limit)

    def test_the_demo_table_is_listed_at_its_stakes(self):
        listed = {t["id"]: t for t in lobbylists.read_tables()}
        demo = fakeroom.DEMO_TABLE
        self.assertEqual((listed[demo["id"]]["small_blind"], listed[demo["id"]]["big_blind"]),
                         (demo["small_blind"], demo["big_blind"]))

    def test_a_game_of_every_script_deals_at_a_listed_table(self):
        scripted = {h.code.decode("latin-1") for h in handdealer.all_hands()}
        dealing = {t["game"] for t in dealt_tables() if t.get("lobby")}
        self.assertEqual(scripted - dealing, set())


class HandNumbers(unittest.TestCase):
    def test_a_later_room_numbers_on_from_an_earlier_one(self):
        first = localroom.first_game_id(1765000000)
        # A room started a minute later, after an hour of hands at one
        # a second would still be behind; at one a minute it is not.
        self.assertGreater(localroom.first_game_id(1765000060), first + 59)
        self.assertGreater(first, handdealer.GAME_ID)
        self.assertLessEqual(localroom.first_game_id(2 ** 40), 0xFFFFFFFF)
        self.assertEqual(localroom.first_game_id(0), handdealer.GAME_ID)


class InstallationMoney(unittest.TestCase):
    def config(self, value):
        folder = tempfile.mkdtemp(prefix="kvmoney")
        self.addCleanup(lambda: __import__("shutil").rmtree(folder))
        path = os.path.join(folder, "config.sqlite")
        with sqlite3.connect(path) as db:
            db.execute("CREATE TABLE tbl_config (COV_cKey TEXT PRIMARY KEY, COV_cValue TEXT)")
            if value is not None:
                db.execute("INSERT INTO tbl_config VALUES ('moneytype', ?)", (value,))
        return path

    def test_money_type(self):
        # As the client reads it: 1, and a missing value, mean play money only.
        for value, play in ((None, True), ("1", True), ("0", False), ("2", False), ("x", False)):
            with self.subTest(value=value):
                self.assertEqual(localroom.read_play_money(self.config(value)), play)

    def test_run_hands_the_money_choice_to_the_room(self):
        # scripts/run gives the room its options, the money choices included,
        # whatever money the installation is of.
        build = tempfile.mkdtemp(prefix="kvrun")
        self.addCleanup(lambda: __import__("shutil").rmtree(build))
        resources = os.path.join(build, "run", "Contents", "Resources")
        os.makedirs(resources)
        ports = []
        for _ in range(2):
            with socket.socket() as probe:
                probe.bind(("127.0.0.1", 0))
                ports.append(probe.getsockname()[1])
        web = "http://127.0.0.1:%d" % ports[1]
        with sqlite3.connect(os.path.join(resources, "config.sqlite")) as db:
            db.execute("CREATE TABLE tbl_config (COV_cKey TEXT PRIMARY KEY, COV_cValue TEXT)")
            db.executemany("INSERT INTO tbl_config VALUES (?, ?)", [
                ("moneytype", "1"), ("clientip_1", "127.0.0.1:%d" % ports[0]),
                ("link_encryptionkey_add", web + "/encryptionkey/add"),
                ("link_encryptionkey_update", web + "/encryptionkey/update")])
        run = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts", "run")
        for option, money in (("--real-money", "real money"), ("--play-money", "play money")):
            with self.subTest(option=option):
                process = subprocess.Popen([run, "--room-only", option], env=dict(os.environ, KV_RUN_BUILD_DIR=build),
                                           stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, start_new_session=True)
                try:
                    said = b""
                    deadline = time.monotonic() + 30
                    while b"game server on" not in said and time.monotonic() < deadline:
                        line = process.stderr.readline()
                        if not line:
                            break
                        said += line
                    self.assertIn(b"game server on", said)
                    self.assertIn(money.encode(), said)
                finally:
                    os.killpg(process.pid, signal.SIGTERM)
                    process.wait(30)
                    process.stderr.close()

    def test_shipped_configuration(self):
        staged = os.environ.get("KV_STAGED_CONFIG")
        if not staged or not os.path.isfile(staged):
            self.skipTest("KV_STAGED_CONFIG names no staged config.sqlite")
        self.assertTrue(localroom.read_play_money(staged))


class SeatsTakeTheTablesMoney(unittest.TestCase):
    """A play-money table takes play chips, a real-money one money, whatever
    the room's own money; the cashier's figures are the ones taken from."""

    def offer(self, seats, table):
        answers, _ = seats.seat_request(table, b"TMSG" + struct.pack("<I", table["id"]) + b"RQTS" + bytes([1]),
                                        lambda seat: False)
        return answers[0]

    def test_buy_in_takes_the_tables_money(self):
        import seating
        for room_play_money in (False, True):
            for money, balance in (("P", seating.PLAY_BALANCE), ("R", seating.REAL_BALANCE)):
                with self.subTest(room_play_money=room_play_money, table=money):
                    wallet = seating.Wallet()
                    seats = seating.Seating(room_play_money, wallet)
                    table = {"id": 1111, "money": money, "seats": 6, "small_blind": 5, "big_blind": 10}
                    offer = self.offer(seats, table)
                    self.assertEqual(offer[12:14], bytes([1]) + money.encode())
                    self.assertEqual(struct.unpack_from("<I", offer, 14)[0], balance)
                    buy_in = (b"TMSG" + struct.pack("<I", 1111) + b"BYNR" + struct.pack("<BIB", 1, 500, 0)
                              + bytes(seating.PASSWORD_SIZE) + struct.pack("<II", 0, 0))
                    answers, said = seats.buy_in(table, buy_in)
                    self.assertEqual(answers[0][8:12], b"BYNS", said)
                    kind = money.encode()
                    other = b"R" if kind == b"P" else b"P"
                    self.assertEqual(wallet.get(kind), balance - 500)
                    self.assertEqual(wallet.get(other), seating.Wallet().get(other))


class ListedPlayers(unittest.TestCase):
    def test_a_served_rows_players_stay_what_its_table_shows(self):
        import random
        rows = [dict(t) for t in lobbylists.read_tables() if (t["id"] >> 28) != 3]
        for row in rows:
            row["served"] = row["id"] in (1001, 1002)
        before = {r["id"]: r["players"] for r in rows}
        rng = random.Random(3)
        for _ in range(50):
            lobbylists.some_changes(rows, lobbylists.LIST_TABLES, rng, count=len(rows))
        self.assertEqual([r["players"] for r in rows if r["served"]], [before[1001], before[1002]])
        self.assertNotEqual({r["id"]: r["players"] for r in rows if not r["served"]},
                            {i: p for i, p in before.items() if i not in (1001, 1002)})


class OneTableOneCount(unittest.TestCase):
    """A table the room serves is counted alike in its list row, its player
    panel ("PWLS") and its own seats, whatever --seats says, while the
    list's changes move made-up players on and off its free seats; the
    scripted players keep theirs. A table a connection has open keeps its
    players, and the account's seat counts in the row and the panel."""

    def served(self, seats):
        import waitinglists
        lists = lobbylists.Lists(tables=lobbylists.all_tables(60))
        tables, _ = localroom.room_tables(2, seats=seats)
        tables += localroom.lobby_room_tables(lists.tables, {t["id"] for t in tables})
        localroom.list_as_served(lists.tables, tables)
        account = {}
        panel = waitinglists.WaitingLists(tables, lists.tables, "demo", lambda t: account.get(t, {}))
        return lists, tables, account, panel

    def check(self, lists, tables, account, panel):
        rows = {r["id"]: r for r in lists.tables}
        for table in tables:
            row = rows[table["id"]]
            seated = {seat for seat, p in enumerate(table["players"]) if p} | set(account.get(table["id"], {}))
            with self.subTest(table=table["name"]):
                self.assertEqual((row["players"], row["seats"]), (len(seated), table["seats"]))
                self.assertEqual({s for s, _, _ in panel.players(table["id"])}, seated)
                self.assertLessEqual(row["players"], row["seats"])

    @staticmethod
    def change(lists, rng, rounds=30):
        for _ in range(rounds):
            lists.changes(lobbylists.LIST_TABLES, rng, count=40)

    def test_list_panel_and_table_agree_while_players_come_and_go(self):
        import random
        import waitinglists
        for seats in (None, 5, 10):
            lists, tables, account, panel = self.served(seats)
            self.assertGreater(len(tables), 50)
            self.check(lists, tables, account, panel)
            scripted = {t["id"]: [(s, p) for s, p in enumerate(t["players"]) if p and s in t.get("kept", ())]
                        for t in tables}
            before = {t["id"]: list(t["players"]) for t in tables}
            rng = random.Random(9)
            self.change(lists, rng)
            self.check(lists, tables, account, panel)
            moved = {t["id"] for t in tables if t["players"] != before[t["id"]]}
            with self.subTest(seats=seats):
                # Dealt tables too: the lobby's rows the players watch.
                self.assertTrue({t["id"] for t in tables if t.get("dealt") and t.get("lobby")} & moved)
                self.assertFalse({t["id"] for t in tables if not t.get("lobby")} & moved)
                self.assertEqual({t["id"]: [(s, p) for s, p in enumerate(t["players"]) if p and s in t.get("kept", ())]
                                  for t in tables}, scripted)
            # Open tables keep their seats; the account sits down at a free
            # seat of others, and those keep theirs too.
            opened = [t for t in tables if t.get("lobby")][::2]
            for table in opened:
                waitinglists.hold_seats(table, 1)
            for table in tables[1::2]:
                players = (list(table["players"]) + [None] * table["seats"])[:table["seats"]]
                free = [s for s in range(table["seats"]) if not players[s] and s not in table.get("kept", ())]
                if free:
                    account[table["id"]] = {free[0]: 5000}
                    lists.seated(table["id"], 1)
            kept = {t["id"]: list(t["players"]) for t in opened + tables if t.get("open") or t["id"] in account}
            self.assertTrue(kept)
            self.change(lists, rng)
            self.assertEqual({t["id"]: list(t["players"]) for t in tables if t["id"] in kept}, kept)
            self.check(lists, tables, account, panel)
            # Closed and left, they move again.
            for table in opened:
                waitinglists.hold_seats(table, -1)
            for table_id in list(account):
                del account[table_id]
                lists.seated(table_id, -1)
            self.check(lists, tables, account, panel)
            self.change(lists, rng)
            self.check(lists, tables, account, panel)
            self.assertTrue({t["id"] for t in opened if t["players"] != kept[t["id"]]})



class OneTableOneTruth(unittest.TestCase):
    """What a served table's window shows is what its player panel shows:
    the seat --sit-in gives the account, the money the hand started with,
    the seat the account bought; the README's second table keeps its open
    seats; and a table's main information says its money in its
    timestamp, so a cache of another run is not shown."""

    @staticmethod
    def connection(sit_in):
        import threading
        import types
        import seating
        conn = localroom.LocalConnection.__new__(localroom.LocalConnection)
        conn.dealers, conn.dealers_lock = {}, threading.Lock()
        conn.seating = seating.Seating(True)
        conn.auto = types.SimpleNamespace(sit_in=sit_in, seat_tables={fakeroom.DEMO_TABLE["id"]},
                                          room=types.SimpleNamespace(name="demo"))
        return conn

    def test_the_panel_shows_the_windows_seats(self):
        import types
        import waitinglists
        table = dict(fakeroom.DEMO_TABLE)
        table_id = table["id"]
        for sit_in in (False, True):
            conn = self.connection(sit_in)
            panel = waitinglists.WaitingLists([table], [], "demo", conn.seating.sitting, seats=conn.seats_at)
            first = ("demo" if sit_in else "Alice", 12500)
            with self.subTest(sit_in=sit_in, dealt=False):
                self.assertEqual(panel.players(table_id)[0], (0,) + first)
            # Dealt: the seats and money of the last table information.
            shown = localroom.shown_players(table, {0: 12450, 2: 9900}, "demo", sit_in)
            conn.dealers[table_id] = types.SimpleNamespace(shown=shown)
            with self.subTest(sit_in=sit_in, dealt=True):
                self.assertEqual(panel.players(table_id), [(0, first[0], 12450), (2, "Bob", 9900),
                                                           (4, "Carol", 20000)])
            # A seat bought shows at once, the window's from the next hand.
            conn.seating.seats[table_id] = [1, 5000, b"P"]
            with self.subTest(sit_in=sit_in, bought=True):
                self.assertIn((1, "demo", 5000), panel.players(table_id))
                self.assertEqual(len(panel.players(table_id)), 4)

    def test_the_row_counts_the_account_on_its_waiting_list(self):
        import random
        import waitinglists
        lists = lobbylists.Lists(tables=lobbylists.all_tables())
        row = next(r for r in lists.tables if r["id"] == 1101)
        panel = waitinglists.WaitingLists([], lists.tables, "demo", lambda t: {})

        def shown():
            answer = panel.answer(1101)
            return answer[9], answer[10]  # waiting players, the account's place

        before = row["waiting"]
        self.assertEqual(shown(), (before, 0))
        join = b"RJWL" + struct.pack("<I", 1101)
        for _ in range(2):  # joined twice, counted once
            self.assertEqual(panel.request(join)[0][-4:], b"OKAY")
        self.assertEqual(row["waiting"], before + 1)
        self.assertEqual(shown(), (before + 1, before + 1))
        rng = random.Random(2)
        for _ in range(50):
            lobbylists.some_changes([row], lobbylists.LIST_TABLES, rng)
            self.assertGreaterEqual(row["waiting"], 1)
            self.assertEqual(shown()[0], row["waiting"])
        waiting = row["waiting"]
        self.assertEqual(panel.request(b"RLWL" + struct.pack("<I", 1101))[0][-4:], b"OKAY")
        self.assertEqual((row["waiting"], shown()), (waiting - 1, (waiting - 1, 0)))
        panel.request(join)
        panel.leave_all()
        self.assertEqual(row["waiting"], waiting - 1)

    def test_the_readmes_second_table_keeps_its_open_seats(self):
        import random
        lists = lobbylists.Lists(tables=lobbylists.all_tables())
        tables, _ = localroom.room_tables(1)
        tables += localroom.lobby_room_tables(lists.tables, {t["id"] for t in tables})
        localroom.list_as_served(lists.tables, tables)
        second = next(t for t in tables if t["id"] == 1002)
        before = list(second["players"])
        rng = random.Random(5)
        for _ in range(200):
            lists.changes(lobbylists.LIST_TABLES, rng, count=len(lists.tables))
        self.assertEqual(second["players"], before)
        self.assertEqual([s for s, p in enumerate(second["players"]) if not p], [1, 3, 5])

    def test_a_tables_money_is_in_its_timestamp(self):
        def listed(money):
            lists = lobbylists.Lists(tables=lobbylists.all_tables(), tournaments=lobbylists.all_tournaments())
            for row in lists.tables + lists.tournaments + list(lists.sng_infos.values()):
                row["money"] = money or row["money"]
            lobbylists.stamp_main_info(lists)
            return lists
        chips, dollars, again = listed("P"), listed(None), listed(None)
        for kind, rows in (("tables", "tables"), ("tournaments", "tournaments")):
            with self.subTest(kind=kind):
                stamps = [r["timestamp"] for r in getattr(dollars, rows)]
                self.assertEqual(stamps, [r["timestamp"] for r in getattr(again, rows)])
                changed = [a["timestamp"] != b["timestamp"] for a, b in zip(getattr(chips, rows), getattr(dollars, rows))
                           if a["money"] != b["money"]]
                self.assertTrue(changed and all(changed))
                self.assertNotIn(0, stamps)
        # A table's change record and its main information name one stamp.
        row = next(r for r in dollars.tables if r["id"] == fakeroom.DEMO_TABLE["id"])
        record = lobbylists.change_record(row)
        self.assertEqual(struct.unpack_from("<I", record, 10)[0], row["timestamp"])
        self.assertEqual(struct.unpack_from("<I", dollars.main_info_record(row), 4)[0], row["timestamp"])
        # A sit-and-go names its main information's stamp.
        for sng in dollars.sngs:
            self.assertEqual(sng["timestamp"], dollars.sng_infos[sng["main_id"]]["timestamp"])
            self.assertEqual(struct.unpack_from("<I", lobbylists.sng_record(sng), 10)[0], sng["timestamp"])

if __name__ == "__main__":
    unittest.main()
