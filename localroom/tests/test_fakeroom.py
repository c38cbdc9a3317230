"""The room's stream cipher: its own loop and the system's, against the
published RC4 keystream and against each other over a stream cut in pieces."""
import os
import random
import sys
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
import fakeroom  # noqa: E402

# Keystream of the 40-bit key 01 02 03 04 05 at a few offsets.
KEY = bytes([1, 2, 3, 4, 5])
KEYSTREAM = {0: "b2396305f03dc027ccc3524a0a1118a8", 16: "6982944f18fc82d589c403a47a0d0919",
             240: "28cb1132c96ce286421dcaadb8b69eae", 256: "1cfcf62b03eddb641d77dfcf7f8d8c93"}


def ciphers(key):
    made = {"own": fakeroom.SlowRC4(key)}
    if fakeroom.SYSTEM_RC4:
        made["system"] = fakeroom.FastRC4(key, fakeroom.SYSTEM_RC4)
    return made


class StreamCipher(unittest.TestCase):
    def test_published_keystream(self):
        for name, cipher in ciphers(KEY).items():
            with self.subTest(cipher=name):
                # In uneven pieces: the state carries over from piece to piece.
                stream = b"".join(cipher.crypt(bytes(n)) for n in (1, 15, 100, 0, 156))
                for offset, expected in KEYSTREAM.items():
                    self.assertEqual(stream[offset:offset + 16].hex(), expected, offset)

    def test_both_agree_on_frames(self):
        if not fakeroom.SYSTEM_RC4:
            self.skipTest("no RC4 in the system's libcrypto")
        rng = random.Random(3)
        key = bytes(rng.randrange(256) for _ in range(256))
        own, system = fakeroom.SlowRC4(key), fakeroom.FastRC4(key, fakeroom.SYSTEM_RC4)
        for size in (0, 1, 18, 4368, 8174, 3):
            data = bytes(rng.randrange(256) for _ in range(size))
            with self.subTest(size=size):
                sealed = system.crypt(bytearray(data))
                self.assertIsInstance(sealed, bytes)
                self.assertEqual(sealed, own.crypt(data))

    def test_the_room_uses_the_system_cipher_where_there_is_one(self):
        self.assertIsInstance(fakeroom.RC4(KEY), fakeroom.FastRC4 if fakeroom.SYSTEM_RC4 else fakeroom.SlowRC4)


if __name__ == "__main__":
    unittest.main()
