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
        for payload in (b"RBAD" + b"Bob", b"RBAD" + nick("Bob") + b"x", b"RBRM", b"RBHD", b"RBHD\x01\x01", b"RBT2xx"):
            with self.subTest(payload=payload):
                self.assertIsNone(self.room.answer(payload)[0])

    def test_long_name_is_cut_to_its_field(self):
        room = buddies.Buddies(["Abcdefghijklmno"])
        answer, _ = room.answer(b"RBAD" + b"Abcdefghijkl")
        self.assertEqual(answer, b"BADD" + b"Abcdefghijkl" + b"NOPE")
        self.assertEqual(struct.unpack_from("<B", room.answer(b"RBLS")[0], 8)[0], 0)


if __name__ == "__main__":
    unittest.main()
