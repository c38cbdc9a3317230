"""A sit-and-go as a player meets it: registered for from the balance the
lobby shows, started when it fills whatever lists are open, dealt at a
table of its own that the go-to-seat request opens, played to its end with
the prize in the balance; its row, its panel and its table tell one level
and one set of blinds; the list keeps its length as sit-and-gos come and
go."""
import json
import os
import random
import struct
import sys
import time
import unittest

import roomclient
from roomclient import Client, Room

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
import lobbylists  # noqa: E402
import trnlobby  # noqa: E402

ACCOUNTS = b'{"version": 1, "accounts": {"demo": {"R": 123456, "P": 4321}}}\n'
OMAHA_NINE = 702  # main id: 9 seats, buy-in 100, no fee, play money
HEADS_UP = 700  # 2 seats, one taken, buy-in 500 and a fee of 50
SIX_MAX = 701  # 6 seats, buy-in 1000 and a fee of 100

# The "TRI2" fields a running tournament's panel follows, by mask bit, in
# the order they come, with their struct letter.
TRI2_FIELDS = [(0x8, "entrants", "H"), (0x10, "remaining", "H"), (0x40, "status", "B"), (0x100, "level", "B"),
               (0x200, "small blind", "I"), (0x400, "ante", "I"), (0x800, "big blind", "I"),
               (0x2000, "next small blind", "I"), (0x4000, "next ante", "I"), (0x8000, "next big blind", "I"),
               (0x10000, "next level", "I"), (0x80000, "smallest stack", "I"), (0x100000, "largest stack", "I"),
               (0x200000, "average stack", "I")]


def tri2(payload):
    """The fields of a "TRI2" without its block, by name."""
    mask = struct.unpack_from("<I", payload, 8)[0]
    self_check = mask & ~sum(bit for bit, _, _ in TRI2_FIELDS)
    assert not self_check & 0x1, "a block this reader skips not"
    at, out = 12, {}
    for bit, name, letter in TRI2_FIELDS:
        if mask & bit:
            out[name] = struct.unpack_from("<" + letter, payload, at)[0]
            at += struct.calcsize(letter)
    assert at == len(payload), "a TRI2 of %d bytes, its mask says %d" % (len(payload), at)
    return out


def tdia(payload):
    """What the panel reads of a "TDIA"."""
    small, ante, big, next_small, _, next_big, next_level = struct.unpack_from("<IIIIIII", payload, 84)
    return {"status": payload[78], "level": payload[83], "small blind": small, "big blind": big,
            "next small blind": next_small, "next big blind": next_big, "next level": next_level,
            "stacks": struct.unpack_from("<III", payload, 120), "remaining": struct.unpack_from("<H", payload, 72)[0],
            "out": payload[143], "winner": payload[165:177].split(b"\0")[0].decode("latin-1")}


def sag6(payload):
    """The fields of a "SAG6" by name."""
    sng_id, flags = struct.unpack_from("<IH", payload, 4)
    at, out = 10, {"id": sng_id}
    for bit, name, size in ((0x0200, "main", 8), (0x0020, "players", 1), (0x0080, "level", 1),
                            (0x0100, "status", 1)):
        if flags & bit:
            out[name] = payload[at + 4] if size == 8 else payload[at]
            if size == 8:
                out[name] = struct.unpack_from("<I", payload, at + 4)[0]
            at += size
    return out


class LevelsAgree(unittest.TestCase):
    """A running sit-and-go's row, panel and level clock agree, from the
    moment it fills; a panel's ticks do not move its level."""

    def setUp(self):
        self.lists = lobbylists.Lists()
        self.lobby = trnlobby.Lobby(self.lists.tournaments
                                    + lobbylists.sng_tournament_rows(self.lists.sng_infos, self.lists.sngs), "demo")

    def shown(self, sng, now):
        self.lobby.follow(lobbylists.sng_tournament_rows(self.lists.sng_infos, self.lists.sngs))
        answers, _ = self.lobby.answer(0, b"RTDI" + struct.pack("<I", sng["id"]), now=now)
        return tdia(answers[0][1]), tri2(self.lobby.tournaments[sng["id"]].change(now=now))

    def check(self, sng, now):
        details, change = self.shown(sng, now)
        row = sag6(lobbylists.sng_record(sng))
        self.assertEqual((details["level"], change["level"]), (row["level"], row["level"]))
        self.assertEqual(details["status"], row["status"])
        for name in ("small blind", "big blind", "next small blind", "next big blind", "next level"):
            self.assertEqual(details[name], change[name], name)
        self.assertGreater(details["small blind"], 0)
        self.assertGreater(details["next big blind"], details["big blind"])
        self.assertGreater(details["next level"], now)
        self.assertEqual(details["stacks"], (change["smallest stack"], change["largest stack"],
                                             change["average stack"]))
        self.assertGreater(details["stacks"][0], 0)
        return details

    def test_a_running_one_over_its_levels(self):
        sng = next(s for s in self.lists.sngs if lobbylists.sng_status(s) == lobbylists.RUNNING)
        now = int(time.time())
        seen = []
        # Seconds from now: a panel's ticks within 17 s, then the next levels.
        for step in (0, 5, 12, 17, 310, 1000):
            at = now + step
            self.lists.sng_clock(now=at)
            with self.subTest(step=step):
                details = self.check(sng, at)
                seen.append((step, details["level"], details["next level"] - at))
        # Within 17 seconds the level stands and its clock counts down.
        first = [entry for entry in seen if entry[0] <= 17]
        self.assertEqual({level for _, level, _ in first}, {first[0][1]})
        self.assertEqual([left for _, _, left in first], sorted((left for _, _, left in first), reverse=True))
        self.assertGreater(seen[-1][1], first[0][1])

    def test_a_just_filled_one(self):
        rng = random.Random(7)
        now = 1765000000
        waiting = {s["id"] for s in self.lists.sngs if s["level"] == 0}
        for _ in range(200):
            self.lists.sng_changes(rng, 3, now=now)
            filled = [s for s in self.lists.sngs if s["id"] in waiting and s["level"]]
            if filled:
                break
        self.assertTrue(filled)
        for sng in filled:
            with self.subTest(sng=sng["id"]):
                details = self.check(sng, now)
                self.assertEqual((details["level"], details["small blind"], details["big blind"]), (1, 10, 20))
                self.assertEqual(details["stacks"], (trnlobby.STARTING_CHIPS,) * 3)


class ListKeepsItsLength(unittest.TestCase):
    def test_hours_of_sit_and_gos_filling(self):
        lists = lobbylists.Lists()
        rng = random.Random(3)
        now = 1765000000
        kinds = len(lists.sng_infos)
        most = kinds * (1 + lobbylists.MOST_RUNNING + lobbylists.MOST_FINISHED)
        shown = {s["id"] for s in lists.sngs}
        longest = 0
        for step in range(2400):  # two hours, a round every three seconds
            now += 3
            for record in lists.sng_changes(rng, 3, now=now) + lists.sng_clock(now=now):
                row = sag6(record)
                if row.get("status") == 0:
                    shown.discard(row["id"])
                else:
                    shown.add(row["id"])
            self.assertEqual(shown, {s["id"] for s in lists.sngs}, "the list shown is the room's")
            longest = max(longest, len(lists.sngs))
            # Every kind keeps one that takes registrations.
            self.assertEqual({s["main_id"] for s in lists.sngs if s["level"] == 0}, set(lists.sng_infos))
        self.assertLessEqual(longest, most)
        # Finished ones left; the list still moves.
        self.assertGreater(max(s["id"] for s in lists.sngs), 8100)


class PlayedAtItsTable(unittest.TestCase):
    """Against the room as a process, at a fast pace: the buy-in from the
    balance the lobby shows and back when unregistering; a sit-and-go that
    fills while no list is shown starts, its table opens from the go-to-seat
    request and deals to the end, and the prize comes to the balance."""

    def start(self, list_change_ms):
        self.room = Room(self, "--play-money", "--step-ms", "10", "--pause-ms", "50", "--wait-ms", "50",
                         "--list-change-ms", str(list_change_ms), "--sng-seconds", "1,2", accounts=ACCOUNTS)
        self.client = Client(self.room.game_port, self.room.web_port)
        self.addCleanup(self.client.close)
        self.assertEqual(self.client.login()[4:8], b"LGS2")

    def balance(self):
        """The play chips of the newest "CIN2"."""
        told = self.client.answers("CASH", b"CIN2")
        return struct.unpack_from("<I", told[-1], 21)[0] if told else None

    def trnl(self, tag, sng_id, extra=b""):
        """Sends a tournament request and returns its answer (of the tags
        that answer it)."""
        answers = {b"IRFT": (b"IRTO", b"IRTF"), b"CRFT": (b"CRTO", b"CRTF"), b"URFT": (b"URTO", b"URTF"),
                   b"RTST": (b"TTST",), b"RTDI": (b"TDIA",)}[tag]
        before = len(self.client.received)
        self.client.send("TRNL", 1, sng_id, tag + struct.pack("<I", sng_id) + extra)

        def came():
            self.client.read(0.05)
            return [p for g, _, _, p in self.client.received[before:] if g == "TRNL" and p[:4] in answers]
        got = roomclient.wait_until(came, step=0)
        self.assertTrue(got, "no answer to %s" % tag)
        return got[0]

    def waiting(self, main_id):
        """The id of the sit-and-go of that kind that takes registrations,
        as the list's transfer and changes since tell."""
        ends = len(self.client.answers("LOBB", b"LEND"))
        self.client.send("LOBB", 1, 0, b"LLSL" + struct.pack("<BHBHB", lobbylists.LIST_SNGS, 0, 0, 0, 15))
        self.client.wait_for("LOBB", b"LEND", count=ends + 1)
        rows = {}
        for payload in self.client.answers("LOBB", b"SAG6"):
            row = sag6(payload)
            rows.setdefault(row["id"], {}).update(row)
        return max(r["id"] for r in rows.values() if r.get("main") == main_id and r.get("status") == 2)

    def register(self, main_id):
        """Registers for the waiting one of that kind (the next one where
        it filled meanwhile); its id."""
        for _ in range(10):
            sng_id = self.waiting(main_id)
            if self.trnl(b"CRFT", sng_id, b"\0" + bytes(12))[:4] == b"CRTO":
                return sng_id
        self.fail("no registration went through: %s" % self.room.said()[-2000:])

    def test_registering_pays_from_the_lobbys_balance(self):
        # Nobody else sits down meanwhile.
        self.start(600000)
        self.client.send("CASH", 0, 0, b"RQC2")
        self.client.wait_for("CASH", b"CIN2")
        before = self.balance()
        self.assertEqual(before, 4321)
        sng_id = self.waiting(OMAHA_NINE)
        offer = self.trnl(b"IRFT", sng_id)
        self.assertEqual(offer[:4], b"IRTO")
        money, balance, rate, points = struct.unpack_from("<cIII", offer, 51)
        self.assertEqual((money, balance, rate), (b"P", before, 10000))
        cashier = self.client.answers("CASH", b"CIN2")[-1]
        self.assertEqual(points, struct.unpack_from("<I", cashier, 34)[0], "the points the lobby shows")
        self.assertEqual(self.trnl(b"CRFT", sng_id, b"\0" + bytes(12))[:4], b"CRTO")
        self.assertTrue(roomclient.wait_until(lambda: self.client.read(0.05) or self.balance() == before - 100),
                        self.balance())
        self.assertEqual(self.trnl(b"URFT", sng_id)[:4], b"URTO")
        self.assertTrue(roomclient.wait_until(lambda: self.client.read(0.05) or self.balance() == before),
                        self.balance())

    def test_a_buy_in_outlives_a_room_ended_before_the_start(self):
        # The room ends while the sit-and-go still waits: the account's file
        # keeps the buy-in, as it keeps chips left on a table.
        self.start(600000)
        self.register(OMAHA_NINE)
        self.assertTrue(roomclient.wait_until(lambda: self.client.read(0.05) or self.balance() == 4221),
                        self.balance())
        self.room.stop()
        with open(self.room.accounts, "rb") as f:
            kept = json.loads(f.read())
        self.assertEqual(kept["accounts"]["demo"]["P"], 4321)

    def test_from_registration_to_the_prize(self):
        # (kind, the pace of the room's list in ms, what registering costs,
        # the table's limit, type and money, its seats, the prize pool)
        cases = [("filled by the room while no list is shown", OMAHA_NINE, 300, 100, b"PTT", 9, 900),
                 ("filled by the account's registration", HEADS_UP, 600000, 550, b"NTT", 2, 1000)]
        for what, kind, pace, cost, letters, seats, pool in cases:
            with self.subTest(what):
                self.play_to_the_end(kind, pace, cost, letters, seats, pool)

    def play_to_the_end(self, kind, pace, cost, letters, seats, pool):
        self.start(pace)
        sng_id = self.register(kind)
        self.client.send("LOBB", 1, 0, b"LLSL" + struct.pack("<BHBHB", lobbylists.LIST_TABLES, 0, 0, 0, 15))
        paid = 4321 - cost
        self.assertTrue(roomclient.wait_until(lambda: self.client.read(0.05) or self.balance() == paid),
                        self.balance())

        def seat():
            answer = self.trnl(b"RTST", sng_id)
            return answer if answer[8:12] == b"OKAY" else None
        answer = roomclient.wait_until(seat, step=0.2)
        self.assertTrue(answer, self.room.said()[-2000:])
        table_id = struct.unpack_from("<I", answer, 12)[0]
        self.client.send("PKRT", 2, table_id, b"RQTC" + struct.pack("<IBB", table_id, 0, 255))
        self.assertEqual(len(self.client.wait_for("PKRT", b"TCOK")), 1, self.room.said()[-2000:])
        self.client.send("PKRT", 2, table_id, b"TMSG" + struct.pack("<I", table_id) + b"RQTI")
        info = self.client.wait_for("PKRT", b"TBIN", at=8)[0]
        self.assertEqual(info[32:35], letters, "its limit, a tournament table, tournament chips")
        self.assertEqual(info[41], seats)
        self.assertEqual(struct.unpack_from("<II", info, 45), (10, 20))
        level = self.client.wait_for("PKRT", b"TLIN", at=8)[0]
        self.assertEqual(level[16], 1)
        # Hands are dealt there, to the end of the sit-and-go.
        self.assertTrue(roomclient.wait_until(lambda: self.client.read(0.05) or any(
            b"has ended" in p for p in self.client.answers("PKRT", b"TCHT", 8)), 60), self.room.said()[-3000:])
        self.assertGreater(len(self.client.answers("PKRT", b"PWIN", 8)), 0)
        line = next(p for p in self.client.answers("PKRT", b"TCHT", 8) if b"has ended" in p)
        details = tdia(self.trnl(b"RTDI", sng_id))
        self.assertEqual((details["status"], details["out"], details["remaining"]), (6, 1, 0))
        self.assertTrue(details["winner"])
        # The place the line says, and the prize the panel's structure pays.
        prizes = self.client.answers("TRNL", b"TPSR")
        self.client.send("TRNL", 1, sng_id, b"RTPS" + struct.pack("<I", sng_id))
        structure = self.client.wait_for("TRNL", b"TPSR", count=len(prizes) + 1)[-1]
        self.assertEqual(struct.unpack_from("<I", structure, 10)[0], pool)
        shares = {}
        at = 21
        for _ in range(structure[20]):
            first, last, amount, length = struct.unpack_from("<HHiB", structure, at)
            shares[first] = amount
            at += 9 + length
        text = line[14:14 + struct.unpack_from("<H", line, 12)[0]].decode("utf-8")
        place = int(text.split(" finished ")[1].split(" ")[0][:-2])
        self.assertTrue(roomclient.wait_until(
            lambda: self.client.read(0.05) or self.balance() == paid + shares.get(place, 0)),
            (text, self.balance(), paid, shares))


class Payments(unittest.TestCase):
    """What registering takes from the account, by way of paying, and what
    unregistering gives back."""

    def test_each_way_to_pay(self):
        # (what, tournament, payment kind, balance, points, the answer, the
        # balance and points after it, and after unregistering)
        cases = [("money", 8003, 0, 5000, 1500, b"CRTO", (3900, 1500)),
                 ("money, one chip short", 8003, 0, 1099, 1500, b"NMNY", (1099, 1500)),
                 ("a freeroll", 5001, 0, 5000, 1500, b"CRTO", (5000, 1500)),
                 ("points", 5002, 1, 5000, 1500, b"CRTO", (5000, 1000)),
                 ("points, too few", 5002, 1, 5000, 499, b"NPTS", (5000, 499))]
        for what, t_id, kind, balance, points, answer, after in cases:
            with self.subTest(what):
                lists = lobbylists.Lists()
                purse = trnlobby.Purse(balance, points)
                rows = lists.tournaments + lobbylists.sng_tournament_rows(lists.sng_infos, lists.sngs)
                lobby = trnlobby.Lobby(rows, "demo", purse=purse)
                self.assertTrue(lobby.tournaments[t_id].takes_points or kind == 0)
                offer = lobby.answer(0, b"IRFT" + struct.pack("<I", t_id))[0][0][1]
                self.assertEqual(struct.unpack_from("<I", offer, 52)[0], balance)
                self.assertEqual(struct.unpack_from("<I", offer, 60)[0], points)
                got = lobby.answer(0, b"CRFT" + struct.pack("<IB", t_id, kind) + bytes(12))[0][0][1]
                self.assertIn(answer, (got[:4], got[8:12]))
                self.assertEqual((purse.balance(b"R"), purse.points()), after)
                lobby.answer(0, b"URFT" + struct.pack("<I", t_id))
                self.assertEqual((purse.balance(b"R"), purse.points()), (balance, points))


if __name__ == "__main__":
    unittest.main()
