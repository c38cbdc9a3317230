"""Every link of the installation scripts/run lays out that names this
machine reaches the room the run starts, and the room answers it the way the
client asks: a page, a player picture, the settings synchronisation, a post
of the web server or the key service."""
import json
import os
import re
import sqlite3
import struct
import sys
import unittest
import urllib.error
import urllib.parse
import urllib.request
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, ".."))
import fakeroom  # noqa: E402
from roomclient import ANSWER_CEILING, Client, Room  # noqa: E402

# A link wherever it stands in a value: alone, after a browser window's
# name ("window[name]:"), or among others (the game-rules buttons).
LINK = re.compile(r"[a-z]+://[^\s(){}]+")
# What the client puts in place of its placeholders.
FILLED = {"%SESSION%": "", "%LNG%": "en", "%NICK%": "demo", "%BONUSCODE%": "", "%GAMEID%": "1",
          "%TOURNID%": "1", "%TAG1%": "LOBB", "%TAG2%": "LLSL"}
KEY_LINKS = ("link_encryptionkey_add", "link_encryptionkey_update")
SYNC_START, SYNC_UPLOAD = 38, 39


def filled(link):
    for placeholder, value in FILLED.items():
        link = link.replace(placeholder, value)
    return link


def fetch(url, body=None):
    """(status, content type, body); the status of a refusal too."""
    try:
        with urllib.request.urlopen(url, body, timeout=ANSWER_CEILING) as answer:
            return answer.status, answer.headers.get("Content-Type") or "", answer.read()
    except urllib.error.HTTPError as e:
        return e.code, "", e.read()


def png_size(data):
    """(width, height) of a PNG whose image data decompresses to what its
    header says (RGB, 8 bits); None otherwise."""
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        return None
    at, header, image = 8, None, b""
    while at + 12 <= len(data):
        length, kind = struct.unpack_from(">I4s", data, at)
        chunk = data[at + 8:at + 8 + length]
        if struct.unpack_from(">I", data, at + 8 + length)[0] != zlib.crc32(kind + chunk):
            return None
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", chunk)
        elif kind == b"IDAT":
            image += chunk
        at += 12 + length
    if header is None or header[2:4] != (8, 2):
        return None
    width, height = header[:2]
    return (width, height) if len(zlib.decompress(image)) == height * (1 + 3 * width) else None


class RunLinks(unittest.TestCase):
    def setUp(self):
        self.room = Room(self)
        with sqlite3.connect(self.room.config) as db:
            self.rows = dict(db.execute("SELECT COV_cKey, COV_cValue FROM tbl_config"))

    def links(self):
        """(key, link) of every link of the configuration naming this machine."""
        return [(key, link) for key, value in sorted(self.rows.items()) if value
                for link in LINK.findall(value) if urllib.parse.urlsplit(link).hostname in ("127.0.0.1", "localhost")]

    def sync_session(self, logged_in=True):
        client = Client(self.room.game_port, self.room.web_port)
        self.addCleanup(client.close)
        if logged_in:
            self.assertIsNotNone(client.login())
        client.send("LGIN", 0, 0, b"RWID" + struct.pack("<I", SYNC_START))
        answers = client.wait_for("LGIN", b"WSID")
        self.assertTrue(answers, "no web session came")
        return answers[0][8:40].decode("ascii")

    def answered(self, key, link, session):
        """Asks the room for a link as the client would; the reason it is
        not answered, or None."""
        url = filled(link)
        if key in KEY_LINKS:
            status, _, body = fetch(url, b"type=1")
            return None if status == 200 and re.match(rb"^\d+-", body) else "key service: %d" % status
        if key == "link_webserver":
            packet = fakeroom.build_packet("LOBB", 0, 0, [b"LLSL" + bytes(8)])
            status, _, _ = fetch(url, packet)
            return None if status == 200 else "web server post: %d" % status
        if key == "link_settingssync":
            status, _, body = fetch(url + "?session=%s&playerinfos=0&usersettings=0" % session)
            if status != 200:
                return "settings sync start: %d" % status
            answer = json.loads(body)
            missing = {"usersettingstime", "playerinfostime", "usersettings", "playerinfos"} - set(answer)
            return "settings sync start lacks %s" % sorted(missing) if missing else None
        if key == "playerpicture_link":
            status, kind, body = fetch(url + "12/12345.png")
            return None if status == 200 and kind == "image/png" and png_size(body) else "picture: %d" % status
        status, kind, body = fetch(url)
        said = re.search(rb"<p>[^<]+</p>", body)
        return None if status == 200 and kind.startswith("text/html") and said else "page: %d %s" % (status, kind)

    def test_every_link_names_the_room_and_is_answered(self):
        session = self.sync_session()
        links = self.links()
        for key, link in links:
            with self.subTest(key=key, link=link):
                self.assertEqual(urllib.parse.urlsplit(link).port, self.room.web_port)
                self.assertIsNone(self.answered(key, link, session))
        # The game-rules buttons' links count among them.
        self.assertIn("gametype07", {key for key, _ in links})

    def test_settings_follow_the_player_from_one_client_to_the_next(self):
        url = self.rows["link_settingssync"]
        session = self.sync_session()
        document = {"usersettings": [{"area": "lobby", "key": "sort", "value": "2", "time": "100", "type": "3"}],
                    "playerinfos": [{"nick": "Bob", "note": "calls & raises = often", "tag": "3", "flags": "0",
                                     "time": "90"}],
                    "usersettingstime": "100", "playerinfostime": "90"}
        body = ("session=%s&json=%s" % (session, json.dumps(document, indent=4))).encode("utf-8")
        status, _, answer = fetch(url.replace("%SESSION%", session), body)
        self.assertEqual(status, 200)
        self.assertEqual(json.loads(answer), {"usersettingstime": 100, "playerinfostime": 90})
        # Another client, behind on both, gets the rows; one as new gets none.
        for reported, rows in (((0, 0), 1), ((100, 90), 0)):
            with self.subTest(reported=reported):
                _, _, body = fetch(url + "?session=%s&playerinfos=%d&usersettings=%d"
                                   % (self.sync_session(), reported[1], reported[0]))
                answer = json.loads(body)
                self.assertEqual((answer["usersettingstime"], answer["playerinfostime"]), (100, 90))
                self.assertEqual(len(answer["usersettings"]), rows)
                self.assertEqual(len(answer["playerinfos"]), rows)
                if rows:
                    self.assertEqual(answer["usersettings"][0]["value"], "2")
                    self.assertEqual(answer["playerinfos"][0]["note"], "calls & raises = often")

    def test_refused_requests_change_nothing(self):
        url = self.rows["link_settingssync"]
        session = self.sync_session()
        row = {"usersettings": [{"area": "a", "key": "k", "value": "v", "time": "5"}]}
        cases = [
            ("a session given before the login", self.sync_session(logged_in=False), json.dumps(row), 403),
            ("a made-up session", "0" * 32, json.dumps(row), 403),
            ("not a document", session, "{not json", 400),
            ("a row without its time", session, json.dumps({"usersettings": [{"area": "a", "key": "k"}]}), 400),
            ("a time past 32 bits", session, json.dumps({"usersettings": [dict(row["usersettings"][0],
                                                                                time=str(1 << 32))]}), 400),
            ("rows that are no list", session, json.dumps({"playerinfos": {"nick": "x"}}), 400),
            ("a document nested past the parser's depth", session, "[" * 100000, 400),
        ]
        for what, given, document, status in cases:
            with self.subTest(what):
                self.assertEqual(fetch(url, ("session=%s&json=%s" % (given, document)).encode())[0], status)
        _, _, body = fetch(url + "?session=%s&playerinfos=0&usersettings=0" % session)
        self.assertEqual(json.loads(body)["usersettings"], [])
        # A body past the room's bound is refused before it is read.
        request = urllib.request.Request(url, data=b"x", headers={"Content-Length": str(1 << 30)})
        try:
            status = urllib.request.urlopen(request, timeout=ANSWER_CEILING).status
        except urllib.error.HTTPError as e:
            status = e.code
        self.assertEqual(status, 413)

    def test_pictures_only_for_picture_addresses(self):
        base = self.rows["playerpicture_link"]
        for path, status in (("0/7.png", 200), ("4294967/4294967295.png", 200), ("1/7.png", 404),
                             ("../encryptionkey/add", 404), ("0/7.png/../../etc/passwd", 404), ("0/x.png", 404)):
            with self.subTest(path):
                self.assertEqual(fetch(base + path)[0], status)


if __name__ == "__main__":
    unittest.main()
