"""The room as a server keeps an account's rules over all its connections:
a request that touches the account needs a login on that connection, a
registration outlives the connection that made it, the account holds one
seat a table whichever connection asks, a connection that sends bytes
forming no frame is dropped before they pile up, and the tables a
connection has open hear how long its keep-alives take."""
import os
import resource
import shutil
import socket
import struct
import tempfile
import time
import unittest

import roomclient
from roomclient import Client, Room
import fakeroom  # noqa: E402 (beside the room, on the path roomclient sets)
import loginrule  # noqa: E402

TABLE = 1001
FREEROLL = 5001  # registering, no password, nothing to pay
BEAM = 0x30000001
ACCOUNTS = b'{"version": 1, "accounts": {"demo": {"R": 123456, "P": 4321}}}\n'


def table_request(inner, fields=b""):
    return b"TMSG" + struct.pack("<I", TABLE) + inner + fields


def buy_in(seat, amount):
    return table_request(b"BYNR", struct.pack("<BIB", seat, amount, 0) + bytes(12) + struct.pack("<II", 0, 0))


def nick(name):
    return name.encode("latin-1").ljust(12, b"\0")


# (what, group, module, target, payload, the answer's group and tag, where
# the tag stands, the bytes that follow it at its start or None for any);
# no answer group: the request has no refusal and gets nothing.
ACCOUNT_REQUESTS = [
    ("cashier", "CASH", 0, 0, b"RQC2", None, None, 0, None),
    ("more play chips", "CASH", 2, TABLE, bytes(12), "CASH", b"MPMR", 0, bytes(8) + b"NLGN"),
    ("seat offer", "PKRT", 2, TABLE, table_request(b"RQTS", b"\x01"), "PKRT", b"TSRF", 8, b"NLGN"),
    ("buy-in", "PKRT", 2, TABLE, buy_in(1, 5000), "PKRT", b"BYNF", 8, b"\0NLGN"),
    ("rebuy offer", "PKRT", 2, TABLE, table_request(b"RQRB"), "PKRT", b"RBNA", 8, None),
    ("rebuy", "PKRT", 2, TABLE, table_request(b"MKR2", struct.pack("<I", 2000)), "PKRT", b"RBYF", 8, b"NLGN"),
    ("table chat", "PKRT", 2, TABLE, table_request(b"TCHT", struct.pack("<H", 2) + b"hi"), None, None, 0, None),
    ("buddy list", "BLST", 3, 0, b"RBLS", "BLST", b"BLST", 0, b"NLGN"),
    ("buddy added", "BLST", 3, 0, b"RBAD" + nick("Carol"), "BLST", b"BADD", 0, nick("Carol") + b"NLGN"),
    ("buddy removed", "BLST", 3, 0, b"RBRM" + nick("Bob"), "BLST", b"BREM", 0, nick("Bob") + b"NLGN"),
    ("hidden", "BLST", 3, 0, b"RBHD\x01", "BLST", b"BHID", 0, b"\0NLGN"),
    ("registration offer", "TRNL", 1, FREEROLL, b"IRFT" + struct.pack("<I", FREEROLL), "TRNL", b"IRTF", 0,
     struct.pack("<I", FREEROLL) + b"NLGN"),
    ("registration", "TRNL", 1, FREEROLL, b"CRFT" + struct.pack("<IB", FREEROLL, 0) + bytes(12), "TRNL", b"CRTF",
     0, struct.pack("<I", FREEROLL) + b"NLGN"),
    ("unregistration", "TRNL", 1, FREEROLL, b"URFT" + struct.pack("<I", FREEROLL), "TRNL", b"URTF", 0,
     struct.pack("<I", FREEROLL) + b"NLGN"),
    ("quick seat", "LOBB", 1, 0, b"TQSR" + bytes(10), "LOBB", b"TQSF", 0, bytes(10) + b"\x08"),
    ("waiting list", "GLOB", 1, TABLE, b"RJWL" + struct.pack("<I", TABLE), "GLOB", b"JWLR", 0,
     struct.pack("<I", TABLE) + b"NLGN"),
    ("beam offer", "BEAM", 1, BEAM, b"CRBI" + struct.pack("<I", BEAM), "BEAM", b"SABI", 0,
     struct.pack("<IB", BEAM, 2)),
    ("avatar", "GLOB", 0, 0, b"SAVT\x03\x00", None, None, 0, None),
]
# Open to anybody: the requests after them are answered as before.
PLAYERS = ("GLOB", 1, 0, b"RPWL" + struct.pack("<I", TABLE))


class RefusedWithoutALogin(unittest.TestCase):
    def test_each_request_of_the_account(self):
        self.room = Room(self, "--play-money", "--buddies", "Bob", accounts=ACCOUNTS)
        self.accounts = self.room.accounts
        self.assertIn("account demo: 1234.56, 4321 play chips as kept", self.room.said())
        before = os.stat(self.accounts)
        for how in ("never logged in", "login refused"):
            client = Client(self.room.game_port, self.room.web_port)
            self.addCleanup(client.close)
            if how == "login refused":
                self.assertEqual(client.login("demo", "wrong")[4:12], b"LGNFWRNG")
            for what, group, module, target, payload, *_ in ACCOUNT_REQUESTS:
                client.send(group, module, target, payload)
            client.send(*PLAYERS)
            # One connection is answered in order: the players' list comes last.
            self.assertEqual(len(client.wait_for("GLOB", b"PWLS")), 1, how)
            for what, group, module, target, payload, answer_group, tag, at, follows in ACCOUNT_REQUESTS:
                with self.subTest(how=how, request=what):
                    if answer_group is None:
                        continue
                    answers = client.answers(answer_group, tag, at)
                    self.assertEqual(len(answers), 1, answers)
                    if follows is not None:
                        self.assertEqual(answers[0][at + 4:at + 4 + len(follows)], follows)
            # Nothing of the account came: its figures, its chat line back.
            self.assertEqual(client.answers("CASH", b"CIN2"), [], how)
            self.assertEqual(client.answers("PKRT", b"TCHT", 8), [], how)
            self.assertEqual(self.room.said().count("refused CASH/RQC2 without a login"),
                             1 if how == "never logged in" else 2)
        after = os.stat(self.accounts)
        self.assertEqual((after.st_ino, after.st_mtime_ns), (before.st_ino, before.st_mtime_ns))
        with open(self.accounts, "rb") as f:
            self.assertEqual(f.read(), ACCOUNTS)
        self.assertNotIn("granted", self.room.said())

        # Logged in, the same connection's requests reach the account.
        self.assertEqual(client.login()[4:8], b"LGS2")
        client.send("CASH", 2, TABLE, bytes(12))
        self.assertEqual(len(client.wait_for("CASH", b"MPMG")), 1)
        self.assertTrue(roomclient.wait_until(lambda: os.stat(self.accounts).st_ino != before.st_ino))
        self.assertTrue(roomclient.wait_until(lambda: "granted 10000 play chips, balance 14321" in self.room.said()),
                        self.room.said())


class RefusalsOfAnyLength(unittest.TestCase):
    def test_every_cut_and_longer_request_is_refused_whole(self):
        # A request cut short or with bytes more is still the account's:
        # refused, never let through to the room's own handling.
        for what, group, module, target, payload, answer_group, tag, at, _ in ACCOUNT_REQUESTS:
            # The table's requests are known by their inner tag, the others
            # by the first four bytes (the more-play-chips request has none).
            least = 12 if group == "PKRT" else 0 if group == "CASH" else 4
            for size in range(least, len(payload) + 4):
                request = (payload + b"\xff" * 3)[:size]
                with self.subTest(what=what, size=size):
                    answers = loginrule.refusal(group, module, target, request)
                    self.assertIsNotNone(answers)
                    for answer in answers:
                        self.assertEqual((answer[0], answer[3][at:at + 4]), (answer_group, tag))


class AccountAcrossConnections(unittest.TestCase):
    def test_a_registration_outlives_its_connection(self):
        room = Room(self)
        first = Client(room.game_port, room.web_port)
        self.addCleanup(first.close)
        first.login()
        first.send("TRNL", 1, FREEROLL, b"CRFT" + struct.pack("<IB", FREEROLL, 0) + bytes(12))
        self.assertEqual(len(first.wait_for("TRNL", b"CRTO")), 1, room.said())
        first.close()
        # The client comes back on a new connection.
        again = Client(room.game_port, room.web_port)
        self.addCleanup(again.close)
        again.login()
        again.send("TRNL", 1, FREEROLL, b"IRFT" + struct.pack("<I", FREEROLL))
        again.send("TRNL", 1, FREEROLL, b"CRFT" + struct.pack("<IB", FREEROLL, 0) + bytes(12))
        again.send("TRNL", 1, FREEROLL, b"URFT" + struct.pack("<I", FREEROLL))
        self.assertEqual(len(again.wait_for("TRNL", b"URTO") + again.answers("TRNL", b"URTF")), 1, room.said())
        self.assertEqual([a[8:12] for a in again.answers("TRNL", b"IRTF")], [b"AHST"])
        self.assertEqual(again.answers("TRNL", b"IRTO"), [])
        self.assertEqual([a[8:12] for a in again.answers("TRNL", b"CRTF")], [b"AHST"])
        self.assertEqual(again.answers("TRNL", b"URTF"), [])
        self.assertEqual(room.said().count("registered demo for %d" % FREEROLL), 1)

    def test_one_seat_a_table_whichever_connection_asks(self):
        room = Room(self, "--real-money")
        first, second = Client(room.game_port, room.web_port), Client(room.game_port, room.web_port)
        for client in (first, second):
            self.addCleanup(client.close)
            client.login()
        first.send("PKRT", 2, TABLE, table_request(b"RQTS", b"\x01"))
        self.assertEqual(len(first.wait_for("PKRT", b"TSOK", 8)), 1)
        first.send("PKRT", 2, TABLE, buy_in(1, 5000))
        self.assertEqual(len(first.wait_for("PKRT", b"BYNS", 8)), 1, room.said())
        for seat in (1, 3):
            with self.subTest(seat=seat):
                second.send("PKRT", 2, TABLE, table_request(b"RQTS", bytes([seat])))
                second.send("PKRT", 2, TABLE, buy_in(seat, 5000))
                second.send(*PLAYERS)
                self.assertEqual(len(second.wait_for("GLOB", b"PWLS", count=seat // 2 + 1)), seat // 2 + 1)
        self.assertEqual([a[12:16] for a in second.answers("PKRT", b"TSRF", 8)], [b"PINS", b"PINS"])
        self.assertEqual(second.answers("PKRT", b"TSOK", 8), [])
        self.assertEqual(second.answers("PKRT", b"BYNS", 8), [])
        self.assertEqual(room.said().count("BYNR as expected"), 1)


class ResumedConnection(unittest.TestCase):
    def logged_in(self):
        """A room, a connection logged in there and its session."""
        room = Room(self, "--real-money")
        first = Client(room.game_port, room.web_port)
        self.addCleanup(first.close)
        self.assertEqual(first.login()[4:8], b"LGS2")
        return room, first, first.session()

    def test_a_session_its_client_ended_is_not_resumed(self):
        # Log Out ("RQSD") ends the login: a resume of its session gets the
        # answer for a session the room does not know.
        room, first, session = self.logged_in()
        first.send("CONN", 0, 0, b"RQSD")
        self.assertTrue(first.wait_for_end())
        again = Client(room.game_port, room.web_port, session=session)
        self.addCleanup(again.close)
        self.assertEqual([a[4:8] for a in again.wait_for("CONN", b"GCRF")], [b"BSES"], room.said())
        self.assertEqual(again.answers("CONN", b"GCRO"), [])

    def test_one_connection_a_session_the_newest_resume_taking_it(self):
        room, first, session = self.logged_in()
        # Two resumes of the live session, one after the other: each takes
        # it from the one before, which the room closes.
        resumes = []
        for _ in range(2):
            resumes.append(Client(room.game_port, room.web_port, session=session))
            self.addCleanup(resumes[-1].close)
            self.assertEqual(len(resumes[-1].wait_for("CONN", b"GCRO")), 1, room.said())
        older, newest = [first] + resumes[:-1], resumes[-1]
        for client in older:
            self.assertTrue(client.wait_for_end(), room.said())
        for client in older + [newest]:
            try:
                client.send("CASH", 0, 0, b"RQC2")
            except OSError:
                pass
        self.assertEqual(len(newest.wait_for("CASH", b"CIN2")), 1, room.said())
        newest.send(*PLAYERS)
        self.assertEqual(len(newest.wait_for("GLOB", b"PWLS")), 1, room.said())
        # The login's own figures came with it; none answered the request.
        self.assertEqual([len(c.answers("CASH", b"CIN2")) for c in older], [1, 0])
        self.assertEqual(room.said().count("answered RQC2"), 1, room.said())

    def test_keeps_the_login_of_the_session_it_resumes(self):
        # (how the session's first connection ended, the logins it made,
        # whether the connection that resumes it may touch the account)
        cases = [
            ("logged in", ["demo"], True),
            ("never logged in", [], False),
            ("login refused", ["wrong"], False),
            ("logged in, then refused", ["demo", "wrong"], False),
        ]
        room = Room(self, "--real-money")
        for how, passwords, kept in cases:
            with self.subTest(how):
                first = Client(room.game_port, room.web_port)
                self.addCleanup(first.close)
                for password in passwords:
                    first.login("demo", password)
                session = first.session()
                self.assertEqual(len(session), 32)
                first.close()
                again = Client(room.game_port, room.web_port, session=session)
                self.addCleanup(again.close)
                self.assertEqual(len(again.wait_for("CONN", b"GCRO")), 1, room.said())
                again.send("CASH", 0, 0, b"RQC2")
                again.send("PKRT", 2, TABLE, table_request(b"RQTS", b"\x01"))
                again.send(*PLAYERS)
                self.assertEqual(len(again.wait_for("GLOB", b"PWLS")), 1, room.said())
                self.assertEqual(len(again.answers("CASH", b"CIN2")), 1 if kept else 0)
                self.assertEqual(len(again.answers("PKRT", b"TSOK", 8)), 1 if kept else 0)
                self.assertEqual([a[12:16] for a in again.answers("PKRT", b"TSRF", 8)], [] if kept else [b"NLGN"])
                if not kept:
                    continue
                # Seated and gone again on the resumed connection: the chips
                # go back to the balance.
                again.send("PKRT", 2, TABLE, buy_in(1, 5000))
                self.assertEqual(len(again.wait_for("PKRT", b"BYNS", 8)), 1, room.said())
                again.send("PKRT", 2, TABLE, b"RQTD" + struct.pack("<I", TABLE) + b"PCTB")
                self.assertEqual(len(again.wait_for("PKRT", b"TDOK")), 1, room.said())
                self.assertTrue(roomclient.wait_until(
                    lambda: "table %d: left seat 1 with 5000; real balance 500000" % TABLE in room.said()),
                    room.said())
                # A resumed connection's own session goes on in turn.
                again.close()
                third = Client(room.game_port, room.web_port, session=session)
                self.addCleanup(third.close)
                third.send("CASH", 0, 0, b"RQC2")
                self.assertEqual(len(third.wait_for("CASH", b"CIN2")), 1, room.said())


def held_connections(port, count):
    """Up to `count` connections to the port, each with a hello the room
    cannot read, which it refuses and then keeps until the client goes:
    fewer when the room stops taking them (its backlog full)."""
    hello = b"GCLC" + bytes(fakeroom.HELLO_SIZES[b"GCLC"] - 4)
    held = []
    for _ in range(count):
        sock = socket.socket()
        held.append(sock)
        sock.settimeout(3.0)
        try:
            sock.connect(("127.0.0.1", port))
            sock.sendall(hello)
        except OSError:
            break
    return held


class OutOfFiles(unittest.TestCase):
    def test_a_new_client_is_served_after_and_past_a_thousand_files(self):
        # (what, the most files the room may have open, connections held
        # before the new client comes, whether they close before it comes)
        cases = [
            ("out of files, then files free again", 48, 120, True),
            ("descriptors past what select() takes", None, 1100, False),
        ]
        soft, hard = resource.getrlimit(resource.RLIMIT_NOFILE)
        if hard != resource.RLIM_INFINITY and hard < 1300:
            self.skipTest("this process may open %d files, too few to hold 1,100 connections" % hard)
        resource.setrlimit(resource.RLIMIT_NOFILE, (max(soft, 1300) if soft != resource.RLIM_INFINITY else soft,
                                                    hard))
        self.addCleanup(resource.setrlimit, resource.RLIMIT_NOFILE, (soft, hard))
        for what, open_files, count, closed in cases:
            with self.subTest(what):
                room = Room(self, open_files=open_files)
                held = held_connections(room.game_port, count)
                try:
                    if closed:
                        self.assertTrue(roomclient.wait_until(lambda: "out of open files" in room.said()),
                                        room.said())
                        for sock in held:
                            sock.close()
                    client = Client(room.game_port, room.web_port)
                    self.addCleanup(client.close)
                    answer = client.login()
                    self.assertIsNotNone(answer, room.said()[-2000:])
                    self.assertEqual(answer[4:8], b"LGS2")
                finally:
                    for sock in held:
                        sock.close()
                if closed:
                    self.assertIn("accepting new clients again", room.said())

    def test_chips_granted_out_of_files_are_kept_across_a_restart(self):
        room = Room(self, "--play-money", accounts=ACCOUNTS, open_files=64)
        client = Client(room.game_port, room.web_port)
        self.addCleanup(client.close)
        self.assertEqual(client.login()[4:8], b"LGS2")
        held = held_connections(room.game_port, 120)
        self.addCleanup(lambda: [sock.close() for sock in held])
        self.assertTrue(roomclient.wait_until(lambda: "out of open files" in room.said()), room.said())
        # The table opened, its seat offered and more play chips, as the
        # player gets them, while the room has no file to spare.
        client.send("PKRT", 2, TABLE, b"RQTC" + struct.pack("<IBB", TABLE, 1, 255))
        client.send("PKRT", 2, TABLE, table_request(b"RQTI"))
        client.send("PKRT", 2, TABLE, table_request(b"RQTS", b"\x01"))
        client.send("CASH", 2, TABLE, bytes(12))
        self.assertEqual(len(client.wait_for("CASH", b"MPMG")), 1, room.said()[-2000:])
        self.assertEqual(len(client.answers("PKRT", b"TSOK", 8)), 1, room.said()[-2000:])
        room.stop()
        with open(room.accounts, "rb") as f:
            kept = f.read()
        again = Room(self, accounts=kept)
        self.assertIn("account demo: 1234.56, 14321 play chips as kept", again.said())


    def test_the_log_file_takes_the_answers_and_the_console_what_a_player_reads(self):
        # (what, the accounts file it starts with, the console's lines
        # after "local room: ", in order)
        cases = [
            ("no accounts file", None, ["game server on "]),
            ("an accounts file", ACCOUNTS, ["account demo: 1234.56, 4321 play chips as kept", "game server on "]),
            ("a damaged accounts file", b"{not json", ["the accounts file ", "account demo: 5000.00, 1000 play chips",
                                                      "game server on "]),
        ]
        for what, kept, console in cases:
            with self.subTest(what):
                folder = tempfile.mkdtemp()
                self.addCleanup(shutil.rmtree, folder, True)
                log_file = os.path.join(folder, "room.log")
                room = Room(self, "--log", log_file, accounts=kept)
                client = Client(room.game_port, room.web_port)
                self.addCleanup(client.close)
                self.assertEqual(client.login()[4:8], b"LGS2")
                client.send("GLOB", 0, 0, b"RTXT")
                client.send("CASH", 0, 0, b"RQC2")
                client.send(*PLAYERS)
                self.assertEqual(len(client.wait_for("GLOB", b"PWLS")), 1)
                client.send("CONN", 0, 0, b"RQSD")
                self.assertTrue(client.wait_for_end())
                def logged():
                    with open(log_file) as f:
                        return f.read()

                self.assertTrue(roomclient.wait_until(lambda: "connection closed" in logged()))
                logged = logged()
                for line in ("game server on", "demo logged in", "answered RTXT", "answered RQC2", "answered RPWL",
                             "the client asked to disconnect"):
                    self.assertIn("local room: " + line, logged)
                said = room.said().splitlines()
                self.assertEqual(len(said), len(console), said)
                for line, start in zip(said, console):
                    self.assertTrue(line.startswith("local room: " + start), said)
                    self.assertIn(line, logged.splitlines())


class UnframedBytes(unittest.TestCase):
    def test_dropped_past_a_frames_most(self):
        # (what, the bytes that begin the stream)
        cases = [
            ("no frame header", b""),
            ("a header longer than a frame", b"R4" + struct.pack("<HHHIHI", 60000, 0, 0, 0, 0, 0)),
        ]
        room = Room(self)
        for what, start in cases:
            with self.subTest(what):
                client = Client(room.game_port, room.web_port)
                self.addCleanup(client.close)
                client.login()
                junk = start + bytes(range(7, 250)) * 1000
                try:
                    for at in range(0, len(junk), 16384):
                        client.send_raw(junk[at:at + 16384])
                except (BrokenPipeError, ConnectionResetError):
                    pass
                self.assertTrue(client.wait_for_end(), "the room kept the connection")
        self.assertEqual(room.said().count("bytes that form no frame"), len(cases), room.said())


class KeepAlives(unittest.TestCase):
    def test_the_jackpot_comes_in_the_money_the_room_pays(self):
        # The keep-alive's counts are followed by the jackpot's money type
        # and value: a play-money room pays its jackpot in play chips.
        for what, options, money in (("real money", ("--real-money",), b"R"),
                                     ("play money", ("--play-money",), b"P")):
            with self.subTest(what):
                room = Room(self, *options)
                client = Client(room.game_port, room.web_port)
                self.addCleanup(client.close)
                client.login()
                keepalive = client.wait_for("CONN", b"KALV")[-1]
                self.assertEqual(keepalive[18:19], money, room.said())
                client.close()
                room.stop()


class RoundTrips(unittest.TestCase):
    def test_open_tables_hear_the_keepalives_round_trip(self):
        room = Room(self)
        client = Client(room.game_port, room.web_port)
        self.addCleanup(client.close)
        client.login()
        barriers = 0

        def barrier():
            # What the room sends before this answer has come by then.
            nonlocal barriers
            barriers += 1
            client.send(*PLAYERS)
            self.assertEqual(len(client.wait_for("GLOB", b"PWLS", count=barriers)), barriers, room.said())

        def answer(late_by=0.0, echo_shift=0, cut=0):
            kept = len(client.answers("CONN", b"KALV"))
            keepalive = client.wait_for("CONN", b"KALV", count=kept + 1)[-1]
            echo = (struct.unpack_from("<I", keepalive, 8)[0] + echo_shift) & 0xFFFFFFFF
            # Answered late on purpose: the round trip counts it.
            time.sleep(late_by)
            reply = b"KALV" + keepalive[4:8] + struct.pack("<I", echo)
            client.send("CONN", 0, 0, reply[:len(reply) - cut])

        # No table open: nobody to tell.
        answer()
        barrier()
        self.assertEqual(client.answers("PKRT", b"RTTM"), [])

        client.send("PKRT", 2, TABLE, b"RQTC" + struct.pack("<IBB", TABLE, 1, 255))
        self.assertEqual(len(client.wait_for("PKRT", b"TCOK")), 1, room.said())
        answer(late_by=0.4)
        told = client.wait_for("PKRT", b"RTTM")
        self.assertEqual(len(told), 1, room.said())
        table_id, took = struct.unpack_from("<II", told[0], 4)
        self.assertEqual(table_id, TABLE)
        self.assertTrue(400 <= took < 30000, took)
        self.assertEqual([t for g, _, t, p in client.received if p[:4] == b"RTTM"], [TABLE])

        # An echo the room never sent, or an answer cut short, tells nothing.
        answer(echo_shift=1 << 31)
        answer(cut=4)
        barrier()
        self.assertEqual(len(client.answers("PKRT", b"RTTM")), 1, room.said())

        # A table left hears nothing more.
        client.send("PKRT", 2, TABLE, b"RQTD" + struct.pack("<I", TABLE) + b"PCTB")
        self.assertEqual(len(client.wait_for("PKRT", b"TDOK")), 1, room.said())
        answer()
        barrier()
        self.assertEqual(len(client.answers("PKRT", b"RTTM")), 1, room.said())


if __name__ == "__main__":
    unittest.main()
