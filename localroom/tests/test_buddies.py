"""The local room's buddy list: what each request gets, byte for byte."""
import os
import struct
import sys
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
import buddies  # noqa: E402


def nick(name):
    return name.encode("latin-1").ljust(12, b"\0")


def records(answer):
    """(nickname, online) of each record of a "BLST" answer."""
    count = answer[8]
    out = []
    for i in range(count):
        record = answer[9 + 27 * i:9 + 27 * (i + 1)]
        out.append((record[4:16].split(b"\0")[0].decode("latin-1"), record[16]))
    return out


class BuddiesTest(unittest.TestCase):
    def setUp(self):
        self.room = buddies.Buddies(["Alice", "Bob", "Carol"], preset=["Dave", "Bob", "Nobody", "Bob"])

    def test_list_has_presets_known_once_with_seated_online(self):
        answer, _ = self.room.answer(b"RBLS")
        self.assertEqual(answer[:8], b"BLSTOKAY")
        self.assertEqual(len(answer), 9 + 27 * 2)
        self.assertEqual(records(answer), [("Dave", 0), ("Bob", 1)])

    def test_add_answers(self):
        cases = [
            ("known, seated", "Alice", b"OKAY", [("Dave", 0), ("Bob", 1), ("Alice", 1)]),
            ("known, offline", "Erin", b"OKAY", [("Dave", 0), ("Bob", 1), ("Erin", 0)]),
            ("already listed", "Bob", b"BUDE", [("Dave", 0), ("Bob", 1)]),
            ("unknown", "Zed", b"NOPE", [("Dave", 0), ("Bob", 1)]),
            ("other letter case is another name", "alice", b"NOPE", [("Dave", 0), ("Bob", 1)]),
        ]
        for label, name, status, listed in cases:
            with self.subTest(label):
                room = buddies.Buddies(["Alice", "Bob", "Carol"], preset=["Dave", "Bob"])
                answer, _ = room.answer(b"RBAD" + nick(name))
                self.assertEqual(answer, b"BADD" + nick(name) + status)
                self.assertEqual(records(room.answer(b"RBLS")[0]), listed)

    def test_remove_answers(self):
        answer, _ = self.room.answer(b"RBRM" + nick("Bob"))
        self.assertEqual(answer, b"BREM" + nick("Bob") + b"OKAY")
        answer, _ = self.room.answer(b"RBRM" + nick("Bob"))
        self.assertEqual(answer, b"BREM" + nick("Bob") + b"NOPE")
        self.assertEqual(records(self.room.answer(b"RBLS")[0]), [("Dave", 0)])

    def test_hide(self):
        self.assertEqual(self.room.answer(b"RBHD\x01")[0], b"BHID\x01OKAY")
        self.assertTrue(self.room.hidden)
        self.assertEqual(self.room.answer(b"RBHD\x00")[0], b"BHID\x00OKAY")
        self.assertFalse(self.room.hidden)

    def test_broken_requests_get_no_answer(self):
        for payload in (b"RBAD" + b"Bob", b"RBAD" + nick("Bob") + b"x", b"RBRM", b"RBHD", b"RBHD\x01\x01", b"RBT2xx",
                        b"RBBL" + nick("Bob")[:11], b"RBUB" + nick("Bob") + b"\0"):
            with self.subTest(payload=payload):
                self.assertIsNone(self.room.answer(payload)[0])

    def test_where_a_buddy_plays(self):
        ring = {"id": 1001, "name": "Kestrova Demo", "limit": "N", "type": "R", "money": "R", "game": "HOLD",
                "seats": 6, "small_blind": 50, "big_blind": 100,
                "players": [("Alice", 1), None, ("Bob", 2), None, ("Carol", 3), None]}
        tourney = dict(ring, id=2001, name="Kestrova Tourney", money="T", tournament=7001,
                       players=[("Bob", 5), None, None, None, None, None])
        room = buddies.Buddies(["Alice", "Bob", "Carol"], preset=["Bob"], tables=[ring, tourney])
        table_record = (struct.pack("<I", 1001) + b"Kestrova Demo".ljust(20, b"\0") + b"HOLD" + b"NR" +
                        struct.pack("<III", 50, 100, 0) + bytes([3, 6, 0]))
        answer, text = room.answer(b"RBT2" + nick("Alice"))
        self.assertEqual(answer, b"BTTL" + nick("Alice") + b"OKAY" + bytes([1, 0]) + table_record)
        self.assertIn("table 1001 Kestrova Demo", text)

        answer, _ = room.answer(b"RBT2" + nick("Bob"))
        self.assertEqual(answer[16:22], b"OKAY" + bytes([2, 1]))
        self.assertEqual(len(answer), 22 + 2 * 45 + 52)
        self.assertEqual(answer[22:22 + 45], table_record[:42] + bytes([3, 6, 0]))
        tournament = answer[22 + 90:]
        self.assertEqual(struct.unpack_from("<I", tournament, 0)[0], 7001)
        self.assertEqual(tournament[4:34], b"Kestrova Tourney".ljust(30, b"\0"))
        self.assertEqual(tournament[34:40], b"HOLDNT")
        self.assertEqual(struct.unpack_from("<II", tournament, 40), (buddies.TOURNAMENT_BUY_IN, buddies.TOURNAMENT_FEE))
        self.assertEqual(tournament[48:], bytes([buddies.TOURNAMENT_RUNNING, 0, 1, 0]))

        answer, text = room.answer(b"RBT2" + nick("Dave"))
        self.assertEqual(answer, b"BTTL" + nick("Dave") + b"OKAY" + bytes([0, 0]))
        self.assertIn("nowhere", text)

    def test_block_and_unblock(self):
        answer, _ = self.room.answer(b"RBBL" + nick("Bob"))
        self.assertEqual(answer, b"BBLK" + nick("Bob") + b"OKAY")
        listed = self.room.answer(b"RBLS")[0]
        self.assertEqual(listed[9 + 27 + 17], 1)
        answer, _ = self.room.answer(b"RBUB" + nick("Bob"))
        self.assertEqual(answer, b"BUBL" + nick("Bob") + b"OKAY")
        self.assertEqual(self.room.answer(b"RBLS")[0][9 + 27 + 17], 0)
        self.assertEqual(self.room.answer(b"RBBL" + nick("Zed"))[0], b"BBLK" + nick("Zed") + b"NOPE")

    def test_long_name_is_cut_to_its_field(self):
        room = buddies.Buddies(["Abcdefghijklmno"])
        answer, _ = room.answer(b"RBAD" + b"Abcdefghijkl")
        self.assertEqual(answer, b"BADD" + b"Abcdefghijkl" + b"NOPE")
        self.assertEqual(struct.unpack_from("<B", room.answer(b"RBLS")[0], 8)[0], 0)


if __name__ == "__main__":
    unittest.main()
