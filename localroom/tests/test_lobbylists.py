"""The local room's list selections: the bits the first lobbies send, and
those of the second-generation lobby, read onto the room's tables."""
import copy
import os
import random
import socket
import struct
import sys
import threading
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
import fakeroom  # noqa: E402
import lobbylists  # noqa: E402
import localroom  # noqa: E402


def selection(kind, games, money, limits, extra=15):
    return b"LLSL" + struct.pack("<BHBHB", kind, games, money, limits, extra)


def table(table_id, game="HOLD", money="R", limit="N"):
    return {"id": table_id, "game": game, "money": money, "limit": limit}


class SecondGenerationSelections(unittest.TestCase):
    def test_lobby_types(self):
        for text, second in (("qml2", True), ("QML2 qml", True), ("qml,qml2", False), ("", False),
                             ("classic", False), ("qml2;classic;quick;qml", True),
                             ("classic;quick;qml;qml2", False), ("qml;qml2", False), ("x;qml2", True),
                             ("nothing known", False)):
            with self.subTest(text=text):
                self.assertEqual(lobbylists.second_generation_lobby(text), second)

    def test_money_bits(self):
        # Play money is 1 there, dollars 2 and euros 4.
        cases = [(1, {"P"}), (2, {"R"}), (4, {"E"}), (6, {"R", "E"}), (7, {"R", "P", "E"})]
        for bits, shown in cases:
            with self.subTest(bits=bits):
                flags = lobbylists.read_selection_flags(selection(1, 0, bits, 0), second_generation=True)
                listed = {m for m in "RPE" if lobbylists.in_list(table(1, money=m), 1, flags)}
                self.assertEqual(listed, shown)

    def test_game_bits(self):
        cases = [(0x0001, "HOLD"), (0x0002, "5CAR"), (0x0004, "OMNM"), (0x0008, "OMHL"), (0x0010, "7CNM"),
                 (0x0010, "7CHL"), (0x0020, "BADU"), (0x0040, "7CHO"), (0x0200, "2TO7")]
        for bit, game in cases:
            with self.subTest(bit=bit, game=game):
                flags = lobbylists.read_selection_flags(selection(1, bit, 0, 0), second_generation=True)
                listed = [g for g in lobbylists.GAMES if lobbylists.in_list(table(1, game=g), 1, flags)]
                self.assertIn(game, listed)
                self.assertLessEqual(len(listed), 2)
        # Every game it names, and the private-tables bit changes nothing.
        everything = lobbylists.read_selection_flags(selection(1, 0x227F, 6, 7), second_generation=True)
        self.assertTrue(all(lobbylists.in_list(table(1, game=g), 1, everything) for g in lobbylists.GAMES))

    def test_first_lobbies_keep_their_bits(self):
        self.assertEqual(lobbylists.read_selection_flags(selection(1, 0x027F, 6, 7)), (0x027F, 6, 7))
        self.assertEqual(lobbylists.read_selection_flags(selection(1, 2, 1, 7)), (2, 1, 7))


class SitAndGoDetails(unittest.TestCase):
    """The second-generation lobby asks a sit-and-go's details as a
    tournament's ("RTDI"); the room knows every sit-and-go of its list."""

    def test_every_sit_and_go_has_its_details(self):
        sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
        import trnlobby
        lists = lobbylists.Lists()
        lobby = trnlobby.Lobby(lists.tournaments + lobbylists.sng_tournament_rows(lists.sng_infos, lists.sngs))
        self.assertTrue(lists.sngs)
        for sng in lists.sngs:
            with self.subTest(sng=sng["id"]):
                answers, said = lobby.answer(0, b"RTDI" + struct.pack("<I", sng["id"]), now=1765000000)
                self.assertEqual(len(answers), 1, said)
                target, details = answers[0]
                self.assertEqual(target, sng["id"])
                self.assertEqual(details[:8], b"TDIA" + struct.pack("<I", sng["id"]))
                name = lists.sng_infos[sng["main_id"]]["name"].encode("utf-8")
                self.assertTrue(details.endswith(struct.pack("<H", len(name)) + name))

    @staticmethod
    def details(lobby, sng_id, now=1765000000):
        """What the panel reads of a sit-and-go's "TDIA"."""
        answers, said = lobby.answer(0, b"RTDI" + struct.pack("<I", sng_id), now=now)
        tdia = answers[0][1]
        start, _, _, registration_end = struct.unpack_from("<IIII", tdia, 39)
        most, _, entrants = struct.unpack_from("<HHH", tdia, 66)
        return {"start": start, "registration end": registration_end, "most players": most,
                "entrants": entrants, "status": tdia[78], "seats per table": tdia[164], "rebuys": tdia[132],
                "add-on and rebuy prices": struct.unpack_from("<IxxxxI", tdia, 148), "level": tdia[83],
                "next level": struct.unpack_from("<I", tdia, 108)[0],
                "smallest, largest, average stack": struct.unpack_from("<III", tdia, 120),
                "starting stack": struct.unpack_from("<I", tdia, 144)[0],
                "level minutes": struct.unpack_from("<I", tdia, 178)[0]}

    @staticmethod
    def listed(sng):
        """The status and players of the list's complete "SAG6"."""
        record = lobbylists.sng_record(sng)
        return {"players": record[18], "status": record[20]}

    def check_agree(self, lists, lobby):
        for sng in lists.sngs:
            info = lists.sng_infos[sng["main_id"]]
            with self.subTest(sng=sng["id"], name=info["name"]):
                shown, row = self.details(lobby, sng["id"]), self.listed(sng)
                self.assertEqual(shown["most players"], info["seats"])
                self.assertEqual(shown["seats per table"], info["seats"])
                self.assertEqual(shown["entrants"], row["players"])
                self.assertEqual(shown["status"], row["status"])
                self.assertEqual(shown["rebuys"], 1 if info["bits"] & 0x4000 else 0)
                if not shown["rebuys"]:
                    self.assertEqual(shown["add-on and rebuy prices"], (0, 0))
                if row["status"] == 2:
                    # It starts when it is full: no start, nothing closes.
                    self.assertEqual((shown["start"], shown["registration end"]), (0, 0))
                else:
                    self.assertGreater(shown["start"], 0)

    def test_details_say_what_the_list_says(self):
        # Heads-up is two players at a table of two, not 1/100 at nine
        # seats; the panel's status is the row's.
        import trnlobby
        lists = lobbylists.Lists()
        lobby = trnlobby.Lobby(lists.tournaments + lobbylists.sng_tournament_rows(lists.sng_infos, lists.sngs))
        statuses = {self.listed(s)["status"] for s in lists.sngs}
        self.assertEqual(statuses, {2, 4, 6})
        self.check_agree(lists, lobby)
        # Players sit down and full ones start, while every kind keeps one
        # that takes registrations; the details follow the list.
        rng = random.Random(3)
        for _ in range(40):
            known = {s["id"] for s in lists.sngs}
            for record in lists.sng_changes(rng, 3):
                sng_id, flags = struct.unpack_from("<IH", record, 4)
                if flags & lobbylists.SAG_LEVEL:
                    self.assertTrue(flags & lobbylists.SAG_STATUS, "a started sit-and-go says it runs")
                if sng_id not in known:
                    self.assertEqual(flags, lobbylists.SAG_COMPLETE, "a new row comes whole")
            self.assertEqual({s["main_id"] for s in lists.sngs if self.listed(s)["status"] == 2},
                             set(lists.sng_infos))
            lobby.follow(lobbylists.sng_tournament_rows(lists.sng_infos, lists.sngs))
            self.check_agree(lists, lobby)
        self.assertGreater(len([s for s in lists.sngs if s.get("started_at")]), len(lists.sng_infos))

    def test_a_full_one_starts_now_at_the_first_level_with_starting_stacks(self):
        import trnlobby
        lists = lobbylists.Lists()
        lobby = trnlobby.Lobby(lists.tournaments + lobbylists.sng_tournament_rows(lists.sng_infos, lists.sngs))
        started = 1765000000
        rng = random.Random(5)
        running = {s["id"] for s in lists.sngs if s["level"]}
        for _ in range(100):
            lists.sng_changes(rng, 3, now=started)
            sng = next((s for s in lists.sngs if s["level"] and s["players"] and s["id"] not in running), None)
            if sng is not None:
                break
        self.assertIsNotNone(sng, "none filled")
        lobby.follow(lobbylists.sng_tournament_rows(lists.sng_infos, lists.sngs))
        t = lobby.tournaments[sng["id"]]
        seats = lists.sng_infos[sng["main_id"]]["seats"]
        starting = trnlobby.STARTING_CHIPS
        # (seconds since it filled, the level it plays)
        cases = [(0, 1), (1, 1), (599, 1), (600, 2), (1800, 4)]
        for since, level in cases:
            with self.subTest(since=since):
                for _ in range(5):
                    tri2 = t.change(now=started + since)  # ticks of the lobby panel
                shown = self.details(lobby, sng["id"], now=started + since)
                # The level follows the entrants, the players left and the status.
                self.assertEqual((shown["start"], shown["level"], tri2[17]), (started, level, level))
                self.assertEqual(shown["next level"], started + level * shown["level minutes"] * 60)
                self.assertEqual(shown["smallest, largest, average stack"], (starting,) * 3)
                self.assertEqual(shown["starting stack"], starting)
                chips = [struct.unpack_from("<I", p, 23)[0]
                         for _, p in lobby.answer(0, b"TLSL" + struct.pack("<I", sng["id"]))[0] if p[:4] == b"TPLY"]
                self.assertEqual(chips, [starting] * seats)


class TournamentDetails(unittest.TestCase):
    """One tournament, one count: the list's row, the panel's details
    ("TDIA", "TRI2") and the player list tell the same entrants, never more
    than its most players, which stay what they are while players register;
    the account's registration counts in all of them."""

    @staticmethod
    def shown(lobby, t_id):
        details = SitAndGoDetails.details(lobby, t_id)
        answers, _ = lobby.answer(0, b"TLSL" + struct.pack("<I", t_id))
        listed = len([p for _, p in answers if p[:4] == b"TPLY"])
        tri2 = lobby.tournaments[t_id].change()
        return details["entrants"], struct.unpack_from("<H", tri2, 12)[0], listed, details["most players"]

    @staticmethod
    def listed(lists, t_id):
        """The players of the row's complete record, as the list reads it."""
        row = next(t for t in lists.tournaments if t["id"] == t_id)
        return struct.unpack_from("<I", lobbylists.tournament_record(row, 1765000000), 22)[0], row

    def check_agree(self, lists, lobby, most):
        for t in lists.tournaments:
            with self.subTest(tournament=t["name"]):
                entrants, remaining, listed, shown_most = self.shown(lobby, t["id"])
                players, _ = self.listed(lists, t["id"])
                self.assertEqual((entrants, remaining, listed), (players, players, players))
                self.assertLessEqual(players, shown_most)
                self.assertEqual(shown_most, most[t["id"]])

    def test_details_follow_the_lists_registrations(self):
        import trnlobby
        lists = lobbylists.Lists(tournaments=lobbylists.all_tournaments(40))
        lobby = trnlobby.Lobby(lists.tournaments, "demo")
        most = {t["id"]: self.shown(lobby, t["id"])[3] for t in lists.tournaments}
        self.check_agree(lists, lobby, most)
        # Players register until the open ones are full.
        rng = random.Random(5)
        for _ in range(200):
            lists.tournament_changes(rng, 20)
        open_ones = [t for t in lists.tournaments if t["status"] in trnlobby.REGISTERING]
        self.assertTrue(open_ones)
        self.assertTrue(all(t["players"] == t["max_players"] for t in open_ones))
        self.check_agree(lists, lobby, most)

    def test_the_accounts_registration_counts_everywhere(self):
        import trnlobby
        for full in (False, True):
            lists = lobbylists.Lists()
            t_id = 5006  # the club's tournament, registering
            row = self.listed(lists, t_id)[1]
            if full:
                row["players"] = row["max_players"]
            lobby = trnlobby.Lobby(lists.tournaments, "demo")
            before = row["players"]
            password = b"club".ljust(12, b"\0")
            with self.subTest(full=full):
                answers, said = lobby.answer(0, b"CRFT" + struct.pack("<IB", t_id, 0) + password)
                if full:
                    self.assertEqual(answers[0][1], b"CRTF" + struct.pack("<I", t_id) + b"FULL", said)
                    answers, said = lobby.answer(0, b"IRFT" + struct.pack("<I", t_id))
                    self.assertEqual(answers[0][1], b"IRTF" + struct.pack("<I", t_id) + b"FULL", said)
                    self.assertEqual(row["players"], before)
                    self.assertEqual(lobby.moved, [])
                    continue
                self.assertEqual(answers[0][1][:4], b"CRTO", said)
                self.assertEqual(self.listed(lists, t_id)[0], before + 1)
                self.assertEqual(self.shown(lobby, t_id)[:3], (before + 1,) * 3)
                self.assertEqual(lobby.moved, [row])
                answers, said = lobby.answer(0, b"URFT" + struct.pack("<I", t_id))
                self.assertEqual(answers[0][1][:4], b"URTO", said)
                self.assertEqual(self.listed(lists, t_id)[0], before)
                self.assertEqual(self.shown(lobby, t_id)[:3], (before,) * 3)

    def test_an_open_panel_learns_the_rows_registrations_with_the_list(self):
        import trnlobby
        lists = lobbylists.Lists()
        lobby = trnlobby.Lobby(lists.tournaments, "demo")
        opened = [t["id"] for t in lists.tournaments if t["status"] in trnlobby.REGISTERING]
        for t_id in opened:
            lobby.answer(0, b"RTDI" + struct.pack("<I", t_id), now=1765000000)
        rng = random.Random(3)
        for _ in range(5):
            records = lists.tournament_changes(rng, 3)
            told = dict(lobby.counted(struct.unpack_from("<I", r, 4)[0] for r in records))
            self.assertEqual(set(told), {struct.unpack_from("<I", r, 4)[0] for r in records} & set(opened))
            self.assertTrue(told)
            for t_id, tri2 in told.items():
                row = next(t for t in lists.tournaments if t["id"] == t_id)
                self.assertEqual(struct.unpack_from("<HH", tri2, 12), (row["players"], row["players"]))

    def test_a_sit_and_go_counts_the_account_on_its_list(self):
        import trnlobby
        lists = lobbylists.Lists()
        rows = lobbylists.sng_tournament_rows(lists.sng_infos, lists.sngs)
        lobby = trnlobby.Lobby(lists.tournaments + rows, "demo")
        sng = next(s for s in lists.sngs if s["id"] == 8003)  # waiting, 2 of 6
        answers, said = lobby.answer(0, b"CRFT" + struct.pack("<IB", 8003, 0) + bytes(12))
        self.assertEqual(answers[0][1][:4], b"CRTO", said)
        self.assertEqual(sng["players"], 3)
        lobby.follow(lobbylists.sng_tournament_rows(lists.sng_infos, lists.sngs))
        self.assertEqual(SitAndGoDetails.details(lobby, 8003)["entrants"], SitAndGoDetails.listed(sng)["players"])


class NeverStartedTournaments(unittest.TestCase):
    """The room deals only sit-and-gos: the details of every other
    tournament carry the room's word on it (its description), and a seat
    asked for there is refused as not started."""

    def test_details_say_which_tournaments_the_room_never_starts(self):
        import trnlobby
        lists = lobbylists.Lists()
        rows = lobbylists.sng_tournament_rows(lists.sng_infos, lists.sngs)
        lobby = trnlobby.Lobby(lists.tournaments + rows, "demo")
        for row in lists.tournaments + rows:
            with self.subTest(tournament=row["name"], sit_and_go=row.get("sng") is not None):
                answers, said = lobby.answer(0, b"RTDI" + struct.pack("<I", row["id"]), now=1765000000)
                described = [p for _, p in answers if p[:4] == b"TRI2"]
                if row.get("sng") is not None:
                    self.assertEqual(described, [], said)
                    continue
                self.assertEqual(len(described), 1, said)
                t_id, mask, size = struct.unpack_from("<IIH", described[0], 4)
                self.assertEqual((t_id, mask), (row["id"], 0x400000))
                self.assertEqual(described[0][14:].decode("utf-8"), trnlobby.NEVER_STARTS)
                self.assertEqual(size, len(described[0]) - 14)

    def test_a_late_registration_gets_no_seat(self):
        import trnlobby
        lists = lobbylists.Lists()
        lobby = trnlobby.Lobby(lists.tournaments, "demo")
        late = next(t for t in lists.tournaments if t["status"] == 22 and t["players"] < t.get("max_players", 1 << 30))
        answers, said = lobby.answer(0, b"CRFT" + struct.pack("<IB", late["id"], 0) + bytes(12))
        self.assertEqual(answers[0][1][:4], b"CRTO", said)
        answers, said = lobby.answer(0, b"RTST" + struct.pack("<I", late["id"]))
        self.assertEqual(answers[0][1], b"TTST" + struct.pack("<I", late["id"]) + b"NSTR" + bytes(4), said)


class WaitingLists(unittest.TestCase):
    def test_a_queue_only_at_a_full_table(self):
        import waitinglists
        tables = lobbylists.all_tables(300)
        lists = lobbylists.Lists(tables=tables)
        ring = [t for t in tables if t["id"] >> 28 != 3]
        # The account waits where it chose to, full or not.
        joined = next(t for t in ring if t["players"] < t["seats"])
        waitinglists.waiting_moved(joined, 1)

        def misfits():
            return [(t["id"], t["players"], t["seats"], t["waiting"]) for t in ring
                    if (t["waiting"] - t.get("account_waiting", 0)) not in
                    (range(0, t["seats"] + 1) if t["players"] >= t["seats"] else (0,))]

        self.assertEqual(misfits(), [])
        rng = random.Random(6)
        queued = set()
        for _ in range(300):
            lists.changes(lobbylists.LIST_TABLES, rng, 20)
            self.assertEqual(misfits(), [])
            queued.update(t["id"] for t in ring if t["waiting"] > t.get("account_waiting", 0))
        self.assertTrue(queued, "full tables have queues")
        self.assertGreaterEqual(joined["waiting"], 1)


class ShippedConfiguration(unittest.TestCase):
    """The lobby type as scripts/run writes it into a copy of the shipped
    configuration, and the lists the second-generation lobby then gets."""

    def setUp(self):
        staged = os.environ.get("KV_STAGED_CONFIG")
        if not staged or not os.path.isfile(staged):
            self.skipTest("KV_STAGED_CONFIG names no staged config.sqlite")
        self.staged = staged

    def lobby_types(self, first):
        sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts"))
        import runinstall
        return runinstall.lobby_order(self.staged, first)

    def test_qml2_first_reads_as_the_second_generation(self):
        self.assertTrue(lobbylists.second_generation_lobby(self.lobby_types("qml2")))
        for other in ("classic", "quick", "qml"):
            with self.subTest(first=other):
                self.assertFalse(lobbylists.second_generation_lobby(self.lobby_types(other)))

    def test_second_generation_lists(self):
        second = lobbylists.second_generation_lobby(self.lobby_types("qml2"))
        rows = [t for t in lobbylists.read_tables() if (t["id"] >> 28) != 3]
        # Every game and money type: every ring game.
        everything = lobbylists.read_selection_flags(selection(1, 0x227F, 7, 7), second)
        self.assertEqual(len([t for t in rows if lobbylists.in_list(t, 1, everything)]), len(rows))
        # The "Play money" switch: the play-money tables, and only those.
        play = lobbylists.read_selection_flags(selection(1, 0x227F, 1, 7), second)
        shown = [t for t in rows if lobbylists.in_list(t, 1, play)]
        self.assertTrue(shown)
        self.assertEqual({t["money"] for t in shown}, {"P"})
        self.assertEqual(len(shown), len([t for t in rows if t["money"] == "P"]))


class TournamentChanges(unittest.TestCase):
    def test_statuses_stay_as_listed(self):
        # The tournament lobby and the checks see the status of the line the
        # whole run; only the entrants move.
        lists = lobbylists.Lists(tournaments=lobbylists.all_tournaments())
        before = {t["id"]: t["status"] for t in lists.tournaments}
        players = {t["id"]: t["players"] for t in lists.tournaments}
        rng = random.Random(11)
        for _ in range(300):
            for record in lists.changes(lobbylists.LIST_TOURNAMENTS, rng):
                flags = struct.unpack_from("<H", record, 8)[0]
                self.assertEqual(flags & lobbylists.TRN_STATUS, 0)
        self.assertEqual({t["id"]: t["status"] for t in lists.tournaments}, before)
        self.assertTrue(any(t["players"] > players[t["id"]] for t in lists.tournaments))


class TableMainInformation(unittest.TestCase):
    """The room keeps each table's record encoded; a reply must still say
    what the table says now."""

    def request(self, ids):
        return b"RTD5" + struct.pack("<B%dI" % len(ids), len(ids), *ids)

    def test_reply_follows_the_tables_fields(self):
        tables = lobbylists.all_tables(20, ("HOLD", "N", "R"))
        lists = lobbylists.Lists(tables=tables)
        table = tables[-1]
        ids = [tables[0]["id"], table["id"], 0x7FFFFFF0]
        self.assertEqual(lists.answer(self.request(ids)), lobbylists.main_info_reply(tables[:1] + [table]))
        for field, value in (("name", "Renamed table"), ("timestamp", table["timestamp"] + 1), ("big_blind", 4000),
                             ("seats", 6), ("limit", "P")):
            with self.subTest(field=field):
                table[field] = value
                reply = lists.answer(self.request(ids))
                self.assertEqual(reply, lobbylists.main_info_reply(tables[:1] + [table]))
                self.assertEqual(reply[5 + 87:], lobbylists.main_info_record(table))

    def test_a_table_added_later_is_answered(self):
        tables = lobbylists.all_tables(0)
        lists = lobbylists.Lists(tables=tables)
        added = dict(tables[0], id=0x0ABCDEF, name="Added later")
        tables.append(added)
        self.assertEqual(lists.answer(self.request([added["id"]])), lobbylists.main_info_reply([added]))


def list_packets(lists, kind, selection):
    """A list's rows as packets made one by one, as the room once sent them."""
    return [fakeroom.build_packet("LOBB", 1, 0, [payload]) for payload in lists.transfer(kind, selection=selection)]


class KeptTableRecords(unittest.TestCase):
    """A table list goes out from records kept encoded; it must say what
    a list made row by row says, through changes and new tables."""

    SELECTIONS = ((lobbylists.LIST_TABLES, lobbylists.EVERY), (lobbylists.LIST_TABLES, (1, 1, 1)),
                  (lobbylists.LIST_BEAMS, lobbylists.EVERY), (lobbylists.LIST_TABLES, (0x20, 4, 2)),
                  (lobbylists.LIST_BEAMS, (0x100, 0, 0)))

    def check_same(self, lists):
        for kind, chosen in self.SELECTIONS:
            with self.subTest(kind=kind, selection=chosen):
                rows = list_packets(lists, kind, chosen)[1:-1]
                count, packets, size, sums = lists.table_packets(kind, chosen, localroom.LIST_PACKET_PREFIX)
                self.assertEqual(count, len(rows))
                self.assertEqual(packets, b"".join(rows))
                self.assertEqual(list(sums), [sum(row) for row in rows])
                if rows:
                    self.assertEqual({len(row) for row in rows}, {size})

    def test_records_follow_changes_and_new_tables(self):
        tables = lobbylists.all_tables(400)
        lists = lobbylists.Lists(tables=tables)
        self.check_same(lists)
        rng = random.Random(4)
        for _ in range(30):
            for kind, chosen in self.SELECTIONS:
                lists.changes(kind, rng, 7, chosen)
        self.check_same(lists)
        # A table added later, and one that moved to another game: both
        # heard of at the next look.
        tables.append(dict(tables[3], id=0x0ABCDEF, name="Added later"))
        self.check_same(lists)
        tables[5]["game"] = "BADU" if tables[5]["game"] != "BADU" else "HOLD"
        lists.table_records().changed([tables[5]])
        self.check_same(lists)

    def test_selections_a_client_makes_up_keep_few_lists(self):
        lists = lobbylists.Lists(tables=lobbylists.all_tables(50))
        rng = random.Random(2)
        for _ in range(300):
            lists.table_packets(lobbylists.LIST_TABLES, (rng.randrange(1 << 16), rng.randrange(1 << 8),
                                                         rng.randrange(1 << 16)), localroom.LIST_PACKET_PREFIX)
        self.assertLessEqual(len(lists.table_records().shown), lobbylists.SHOWN_LISTS_KEPT)
        self.check_same(lists)

    def test_changes_pick_and_say_what_a_scan_of_the_tables_did(self):
        tables = lobbylists.all_tables(300)
        scanned = copy.deepcopy(tables)
        lists = lobbylists.Lists(tables=tables)
        for kind, chosen in self.SELECTIONS:
            with self.subTest(kind=kind, selection=chosen):
                kept, scan = random.Random(9), random.Random(9)
                for _ in range(20):
                    self.assertEqual(lists.changes(kind, kept, 5, chosen),
                                     lobbylists.some_changes(scanned, kind, scan, 5, chosen))
                self.assertEqual(tables, scanned)

    def test_the_connection_sends_the_bytes_of_packets_framed_one_by_one(self):
        lists = lobbylists.Lists(lobbylists.all_tables(700, ("HOLD", "N", "R")))
        key = bytes(range(40))

        class Room:
            lobby_lists = lists
            second_generation_lobby = False

        # The frame counter wraps within the list.
        expected = fakeroom.AutoConn.__new__(fakeroom.AutoConn)
        expected.counter, expected.send_rc4 = 65000, fakeroom.RC4(key)
        conn = localroom.LocalConnection.__new__(localroom.LocalConnection)
        conn.auto, conn.lock, conn.closed, conn.counter = Room, threading.Lock(), False, 65000
        conn.send_rc4, conn.list_changes = fakeroom.RC4(key), "running"
        ours, theirs = socket.socketpair()
        conn.conn = ours
        received = []
        reader = threading.Thread(target=lambda: received.extend(iter(lambda: theirs.recv(1 << 16), b"")))
        reader.start()
        try:
            wanted = b""
            for kind, chosen in self.SELECTIONS + ((lobbylists.LIST_SNGS, lobbylists.EVERY),):
                conn.answer_lobby(selection(kind, *chosen, extra=0))
                wanted += expected.frames(list_packets(lists, kind, chosen))
                lists.changes(kind, random.Random(kind), 3, chosen)
        finally:
            ours.shutdown(socket.SHUT_WR)
            reader.join(10)
            ours.close()
            theirs.close()
        self.assertEqual(b"".join(received), wanted)


if __name__ == "__main__":
    unittest.main()
