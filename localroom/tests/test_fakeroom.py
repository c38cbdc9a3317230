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


class Frames(unittest.TestCase):
    @staticmethod
    def connection(key):
        conn = object.__new__(fakeroom.AutoConn)
        conn.counter = 65534  # the frame counter wraps within the run
        conn.send_rc4 = fakeroom.RC4(key)
        return conn

    def test_many_packets_frame_as_one_after_the_other(self):
        rng = random.Random(5)
        packets = [bytes(rng.randrange(256) for _ in range(size))
                   for size in (11, 0, 300, fakeroom.FRAME_LIMIT - fakeroom.R4_HEADER,
                                fakeroom.FRAME_LIMIT * 2 + 7, 1)]
        for delta in (0, 1):
            with self.subTest(checksum_delta=delta):
                one, many = self.connection(KEY), self.connection(KEY)
                expected = b"".join(one.frame(packet, delta) for packet in packets)
                self.assertEqual(many.frames(packets, delta), expected)
                self.assertEqual(many.counter, one.counter)
                # The streams go on alike after the batch.
                self.assertEqual(many.frame(b"next"), one.frame(b"next"))

    def test_packets_of_one_size_frame_as_one_after_the_other(self):
        rng = random.Random(7)
        piece = fakeroom.FRAME_LIMIT - fakeroom.R4_HEADER
        # (packet size, packets, first counter): the counter wraps within
        # the second and the third.
        for size, count, counter in ((1, 1, 0), (44, 600, 65300), (piece, 3, 65535), (13, 0, 9)):
            packets = [bytes(rng.randrange(256) for _ in range(size)) for _ in range(count)]
            for delta in (0, 1):
                with self.subTest(size=size, count=count, checksum_delta=delta):
                    one, many = self.connection(KEY), self.connection(KEY)
                    one.counter = counter
                    expected = b"".join(one.frame(packet, delta) for packet in packets)
                    got = fakeroom.uniform_frames(b"".join(packets), size, [sum(p) for p in packets], counter,
                                                  many.send_rc4, delta)
                    self.assertEqual(got, expected)
                    many.counter = counter + count
                    self.assertEqual(many.frame(b"next"), one.frame(b"next"))

    def test_packets_that_do_not_fit_are_refused(self):
        conn = self.connection(KEY)
        piece = fakeroom.FRAME_LIMIT - fakeroom.R4_HEADER
        for packets, size, sums in ((bytes(45), 44, [0]), (bytes(88), 44, [0]), (bytes(piece + 1), piece + 1, [0]),
                                    (bytes(44 * 65537), 44, [0] * 65537)):
            with self.subTest(size=size, length=len(packets)):
                with self.assertRaises(ValueError):
                    fakeroom.uniform_frames(packets, size, sums, 0, conn.send_rc4)


if __name__ == "__main__":
    unittest.main()
