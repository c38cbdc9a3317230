"""The room's web service beyond its key service and lobby pages: every page
the installation's links name on the room's web port, the player pictures,
the settings synchronisation and the web server's posts.

A page where this demo room has nothing more to offer (no cashier, no
community, no mail) says so in its own words instead of failing. Nothing of
a request reaches a page unescaped, and what a request may send is bounded.
"""

import collections
import html
import json
import re
import struct
import threading
import zlib

HTML = "text/html; charset=utf-8"
PAGE_STYLE = "background:#1f2a33;color:#e8edf0;font-family:sans-serif"
LINK_STYLE = "color:#8cc8ff"

# path -> (title, text). The pages of the lobbies' menus, buttons and
# windows; the news, rules, tournament and beam pages the lobby shows inside
# itself are the room's lobby pages.
PAGES = {
    "/": ("Kestrova local room",
          "This is the demo room on your own computer: its tables, tournaments and lobby lists are made up, "
          "and its money is play money. The pages below are what it has to say."),
    "/signup": ("Sign up",
                "The demo room has one account, set when it starts (demo, password demo, unless scripts/run was "
                "given another with KV_ACCOUNT). There is nothing to sign up for here."),
    "/forgotpassword": ("Forgotten password",
                        "The demo room's account and password are set when it starts: demo and demo unless "
                        "KV_ACCOUNT names others. The room mails nothing."),
    "/account": ("My account",
                 "Your account lives in this demo room while it runs; with scripts/run its balance stays in "
                 "build-run/run/accounts.json from one run to the next. The lobby shows its balance and points."),
    "/account/deposit": ("Deposit",
                         "The demo room takes no deposits: it plays for play money. More play chips come from the "
                         "buy-in dialog of a play-money table."),
    "/account/cashout": ("Cash out",
                         "The demo room pays nothing out: its chips are play money and stay in the account."),
    "/account/cashier": ("Cashier",
                         "The demo room keeps no cashier. The lobby shows your balance; a play-money table's buy-in "
                         "dialog gives more play chips."),
    "/account/password": ("Change password",
                          "The demo room's password is the one it was started with; change it by starting the room "
                          "with another (KV_ACCOUNT=name:password scripts/run)."),
    "/account/email": ("Change e-mail address",
                       "The demo room keeps no e-mail address and sends no mail."),
    "/account/handhistories": ("Hand histories",
                               "The client keeps the hands you played or watched in its hand history window; the "
                               "demo room keeps no overview of its own. A hand's replay button opens the room's "
                               "page of that game."),
    "/account/upgrade": ("Upgrade your account",
                         "The demo room has play-money accounts only: there is nothing to upgrade to."),
    "/account/avatar": ("Your picture",
                        "The demo room takes no uploaded pictures. Choose one of the cartoon pictures with the "
                        "arrows beside your name in the lobby."),
    "/rules/omaha-hilo": ("Omaha Hi/Lo",
                          "Four cards each, two of them with three of the board; the pot is split between the best "
                          "high hand and the best low hand of five cards eight or lower."),
    "/news/newsletter": ("Newsletter",
                         "The demo room sends no newsletter. Its news page has what is new."),
    "/news/newsletter/archive": ("Newsletter archive", "No newsletter has gone out from the demo room yet."),
    "/news/tournaments": ("Tournament news",
                          "Sit-and-gos start when they fill; the scheduled tournaments of the lobby's list are "
                          "made up. The tournament list shows what is registering."),
    "/playerclub": ("Player club", "The demo room has no player club; every player of it plays for play money."),
    "/playerclub/conditions": ("Player club conditions", "There are no conditions: the demo room has no player club."),
    "/tellafriend": ("Tell a friend",
                     "The demo room runs on this computer only, so a friend cannot join it from theirs. Start the "
                     "client there with scripts/run."),
    "/tellafriend/conditions": ("Tell a friend: conditions", "There are no conditions and no rewards in the demo room."),
    "/about": ("About us", "Kestrova is a poker client; this demo room on your computer lets you try it."),
    "/about/terms": ("Terms of use",
                     "Use the demo room as you like: it plays for play money, keeps nothing beyond this computer "
                     "and its data stays in the run's folder."),
    "/about/licence": ("Licence", "The demo room holds no gaming licence: it deals play money on your own computer."),
    "/about/security": ("Security",
                        "The demo room listens on 127.0.0.1 only: nothing outside this computer reaches it."),
    "/about/privacy": ("Privacy",
                       "The demo room keeps your account's balance and the settings you synchronise while it runs, "
                       "on this computer only, and sends nothing anywhere."),
    "/about/fairgames": ("Fair games",
                         "The demo room deals scripted hands, the same ones over and over: it is a demonstration, "
                         "not a shuffle."),
    "/help/contact": ("Contact us", "The demo room has no support desk; the project's README says how it runs."),
    "/help/sitemap": ("Site map", "Every page of the demo room:"),
    "/help/faq": ("Frequently asked questions",
                  "Which account? demo, password demo. Where is my balance? In the lobby, beside your name. Why do "
                  "the same hands come again? The demo room deals scripted hands."),
    "/help/livesupport": ("Live support", "Nobody is on duty in the demo room: it has no live support."),
    "/status": ("Network status",
                "The demo room runs on this computer. When the client cannot reach it, the room has ended: "
                "scripts/run --room-only starts it again and the client comes back by itself."),
    "/community/login": ("Community", "The demo room has no community pages."),
    "/community/forum": ("Forum", "The demo room has no forum."),
    "/community/events": ("Events", "The demo room holds no events beyond its tournaments and sit-and-gos."),
    "/badbeatjackpot": ("Bad beat jackpot",
                        "The jackpot the lobby shows is the demo room's made-up figure; no hand here wins it."),
}

# The player pictures' address: the link's folder, the id's thousands, the id.
AVATAR_PATH = re.compile(r"^/avatars/(\d{1,7})/(\d{1,10})\.png$")
AVATAR_SIDE = 64

SYNC_PATH = "/settingssync"
WEB_REQUEST_PATH = "/webrequest"
# What one upload may bring, and what the room keeps of each kind.
MAX_SYNC_BYTES = 1 << 20
MAX_SYNC_ROWS = 5000
# The sessions the room gave out for the settings synchronisation, newest last.
MAX_SESSIONS = 256
SESSION_CHARS = 32


def render(title, text, more=""):
    """A page in the room's look: the title, the text and any more (already
    markup)."""
    heading = "<h1>%s</h1>" % html.escape(title) if title else ""
    paragraph = "<p>%s</p>" % html.escape(text) if text else ""
    return ("<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>%s</title></head>"
            "<body style=\"%s\">%s%s%s</body></html>\n"
            % (html.escape(title), PAGE_STYLE, heading, paragraph, more)).encode("utf-8")


def site_map():
    items = "".join("<li><a style=\"%s\" href=\"%s\">%s</a></li>" % (LINK_STYLE, html.escape(path), html.escape(title))
                    for path, (title, _) in sorted(PAGES.items(), key=lambda p: p[1][0]) if path != "/help/sitemap")
    return "<ul>%s</ul>" % items


def page(path):
    """A page of the table above, or None."""
    if path not in PAGES:
        return None
    title, text = PAGES[path]
    more = site_map() if path in ("/", "/help/sitemap") else ""
    return render(title, text, more)


def png(width, height, pixel):
    """An RGB picture in PNG; pixel(x, y) gives (r, g, b)."""
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
    rows = b"".join(b"\0" + bytes(c for x in range(width) for c in pixel(x, y)) for y in range(height))
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(rows)) + chunk(b"IEND", b""))


def avatar(picture_id):
    """The picture of a player picture id: a head and shoulders on a colour
    of its own."""
    hue = (picture_id * 2654435761) & 0xFFFFFF
    back = (0x30 + (hue & 0x7F), 0x30 + ((hue >> 8) & 0x7F), 0x30 + ((hue >> 16) & 0x7F))
    figure = (0xE8, 0xED, 0xF0)
    side = AVATAR_SIDE

    def pixel(x, y):
        head = (x - side / 2) ** 2 + (y - side * 0.38) ** 2 <= (side * 0.18) ** 2
        body = (x - side / 2) ** 2 / (side * 0.34) ** 2 + (y - side) ** 2 / (side * 0.36) ** 2 <= 1
        return figure if head or body else back
    return png(side, side, pixel)


def avatar_answer(path):
    """(status, body, type) for a path of the player pictures, or None."""
    match = AVATAR_PATH.match(path)
    if not match:
        return None
    folder, picture_id = int(match.group(1)), int(match.group(2))
    if picture_id > 0xFFFFFFFF or folder != picture_id // 1000:
        return 404, b"", "text/plain"
    return 200, avatar(picture_id), "image/png"


class Sessions:
    """The web sessions the room gave a logged-in connection for the
    settings synchronisation; the newest MAX_SESSIONS count."""

    def __init__(self, limit=MAX_SESSIONS):
        self.kept = collections.OrderedDict()
        self.limit = limit
        self.lock = threading.Lock()

    def add(self, session):
        with self.lock:
            self.kept[session[:SESSION_CHARS]] = True
            while len(self.kept) > self.limit:
                self.kept.popitem(last=False)

    def known(self, session):
        with self.lock:
            return bool(session) and session[:SESSION_CHARS] in self.kept


def whole_number(value):
    """A time or number of the synchronisation: a number or a numeric text,
    0 to 2^32 - 1; None otherwise."""
    if isinstance(value, bool):
        return None
    if isinstance(value, str) and value.isascii() and value.isdigit() and len(value) <= 10:
        value = int(value)
    if isinstance(value, int) and 0 <= value <= 0xFFFFFFFF:
        return value
    return None


class SettingsStore:
    """The rows the player's clients synchronise: settings by area and key,
    player information by nickname, each with its time; kept while the room
    runs."""

    SETTING = ("area", "key")
    PLAYER_INFO = ("nick",)

    def __init__(self, limit=MAX_SYNC_ROWS):
        self.settings = {}
        self.player_infos = {}
        self.limit = limit
        self.lock = threading.Lock()

    @staticmethod
    def latest(rows):
        return max((row["time"] for row in rows.values()), default=0)

    def times(self):
        with self.lock:
            return self.latest(self.settings), self.latest(self.player_infos)

    def newer_than(self, settings_time, player_info_time):
        """The start answer: the room's times and its rows newer than the
        client's."""
        with self.lock:
            return {
                "usersettingstime": self.latest(self.settings),
                "playerinfostime": self.latest(self.player_infos),
                "usersettings": [dict(row) for row in self.settings.values() if row["time"] > settings_time],
                "playerinfos": [dict(row) for row in self.player_infos.values() if row["time"] > player_info_time],
            }

    @staticmethod
    def setting_row(item):
        if not isinstance(item, dict) or not isinstance(item.get("area"), str) or not isinstance(item.get("key"), str):
            return None
        time = whole_number(item.get("time"))
        if time is None or "value" not in item:
            return None
        return {"area": item["area"], "key": item["key"], "value": item["value"], "time": time}

    @staticmethod
    def player_info_row(item):
        if not isinstance(item, dict) or not isinstance(item.get("nick"), str) or not item["nick"]:
            return None
        row = {"nick": item["nick"], "note": item.get("note", "")}
        for name in ("tag", "flags", "time"):
            row[name] = whole_number(item.get(name, 0))
        if not isinstance(row["note"], str) or None in row.values():
            return None
        return row

    def upload(self, document):
        """Takes an upload document; False (and nothing kept) when it is not
        one or would pass the room's bound."""
        if not isinstance(document, dict):
            return False
        settings = document.get("usersettings", [])
        player_infos = document.get("playerinfos", [])
        if not isinstance(settings, list) or not isinstance(player_infos, list):
            return False
        settings = [self.setting_row(item) for item in settings]
        player_infos = [self.player_info_row(item) for item in player_infos]
        if None in settings or None in player_infos:
            return False
        with self.lock:
            new_settings = dict(self.settings)
            new_settings.update(((row["area"], row["key"]), row) for row in settings)
            new_infos = dict(self.player_infos)
            new_infos.update((row["nick"], row) for row in player_infos)
            if len(new_settings) > self.limit or len(new_infos) > self.limit:
                return False
            self.settings, self.player_infos = new_settings, new_infos
        return True


def split_upload(body):
    """The session and the document of an upload's body, which carries
    neither percent-encoded: "session=" the id "&json=" the document.
    (None, None) for another body."""
    text = body.decode("utf-8", "replace")
    if not text.startswith("session="):
        return None, None
    session, sep, document = text[len("session="):].partition("&json=")
    if not sep:
        return None, None
    return session, document


class WebService:
    """What the room's web port answers beyond the key service and the lobby
    pages: (status, body, content type) per request, or None for a path of
    neither kind."""

    def __init__(self, log):
        self.log = log
        self.sessions = Sessions()
        self.store = SettingsStore()

    def get(self, path, query):
        found = page(path)
        if found is not None:
            self.log("web page %s" % path)
            return 200, found, HTML
        picture = avatar_answer(path)
        if picture is not None:
            return picture
        if path == SYNC_PATH:
            return self.sync_start(query)
        return None

    def sync_start(self, query):
        session = query.get("session", [""])[0]
        if not self.sessions.known(session):
            self.log("settings sync refused: a session this room did not give a logged-in connection")
            return 403, b"", "text/plain"
        settings_time = whole_number(query.get("usersettings", ["0"])[0])
        player_info_time = whole_number(query.get("playerinfos", ["0"])[0])
        if settings_time is None or player_info_time is None:
            return 400, b"", "text/plain"
        answer = self.store.newer_than(settings_time, player_info_time)
        self.log("settings sync: the client has %d/%d, the room %d/%d; sent %d settings and %d player rows"
                 % (settings_time, player_info_time, answer["usersettingstime"], answer["playerinfostime"],
                    len(answer["usersettings"]), len(answer["playerinfos"])))
        return 200, json.dumps(answer).encode("utf-8"), "application/json"

    def post(self, path, query, body):
        if path == SYNC_PATH:
            return self.sync_upload(body)
        if path == WEB_REQUEST_PATH:
            # Nothing a plug-in posts here has an answer in the demo room: an
            # empty answer, which the client drops without a word.
            self.log("web server post %s/%s of %d bytes: nothing to answer"
                     % (query.get("tag1", [""])[0][:4], query.get("tag2", [""])[0][:4], len(body)))
            return 200, b"", "application/octet-stream"
        return None

    def sync_upload(self, body):
        session, text = split_upload(body)
        if not self.sessions.known(session):
            self.log("settings upload refused: a session this room did not give a logged-in connection")
            return 403, b"", "text/plain"
        try:
            document = json.loads(text)
        except (ValueError, RecursionError):
            # Nested deeper than the parser goes: no document either.
            document = None
        if not self.store.upload(document):
            self.log("settings upload refused: not an upload document of at most %d rows each" % MAX_SYNC_ROWS)
            return 400, b"", "text/plain"
        settings_time, player_info_time = self.store.times()
        self.log("settings upload kept; the room has %d/%d" % (settings_time, player_info_time))
        times = {"usersettingstime": settings_time, "playerinfostime": player_info_time}
        return 200, json.dumps(times).encode("utf-8"), "application/json"
