"""The local room's answers to the tournament lobby ("TRNL").

For each tournament of its list the room knows the detailed information
("RTDI" -> "TDIA"), made-up players and tables: "TLSL" with an id streams the
player list ("LDEL"+"TPLY", one "TPLY" a player, "LEND"+"TPLY"), "TLSL" 0 ends
it; "RTOP" -> "TOPP", "RTTP" -> "TTPL", "RTPT" -> "TPTB". While a lobby is
open the room sends a "TRI2" every few seconds with the entrants, the status
and the level.

Registration: "IRFT" -> "IRTO" (the ways to pay the tournament allows:
money, tournament points for a satellite or a guaranteed tournament, a voucher; nothing for a freeroll;
a password for the club's tournament) or "IRTF"; "CRFT" -> "CRTO", or
"CRTF" ("FPAS" for a wrong password); "URFT" -> "URTO" or "URTF". A
registered account joins the player list and the counts. "RTPS" -> "TPSR",
"RTST" -> "TTST" (the account's table while the tournament runs: the
room's tournament table for the running tournament it is seated in),
"RTPI" -> "TPIR" (a player's chips and place).
"""

import struct
import threading
import time

import sitandgo

SEATS = 9
# Entrants, remaining, status, level, blinds and the next level's, its
# start, and the stacks: what a running tournament's panel follows.
TRI2_MASK = 0x8 | 0x10 | 0x40 | 0x100 | 0x200 | 0x800 | 0x2000 | 0x8000 | 0x10000 | 0x80000 | 0x100000 | 0x200000
REQUEST_SIZES = {b"RTDI": 8, b"TLSL": 8, b"RTOP": 8, b"RTTP": 12, b"RTPT": 12, b"RTPI": 12, b"IRFT": 8, b"CRFT": 21,
                 b"URFT": 8, b"RTPS": 8, b"RTST": 8}
REGISTERING = (2, 22)
RUNNING = (4, 5, 22)
# The account's balances: money in cents, tournament points in hundredths of
# a point as the wire counts them (1200 shows as 12 points).
BALANCE = 250000
POINTS = 1200
POINTS_COST = 500
CLUB_PASSWORD = "club"
VOUCHER_NAME = b"Stud Race Voucher"
STARTING_CHIPS = sitandgo.STARTING_CHIPS
LEVEL_MINUTES = sitandgo.LEVEL_MINUTES  # what the details say a level lasts
# The room's word on the scheduled tournaments it lists but never deals: the
# panel shows it instead of a seat the room cannot give ("RTST" -> "NSTR").
NEVER_STARTS = "This demo room never starts its scheduled tournaments; Sit & Go tournaments start when they fill."
DESCRIPTION_BIT = 0x400000


def money_kind(letter):
    """The balance a tournament of that money letter is paid from."""
    return b"P" if letter == "P" else b"R"


class Purse:
    """What an account pays its registrations with: its balance of each
    money and its tournament points. This one holds fixed figures; the room
    gives each lobby the account's own (the lobby's balance, its points)."""

    def __init__(self, balance=BALANCE, points=POINTS):
        self.lock = threading.Lock()
        self.amounts = {b"R": balance, b"P": balance}
        self.points_held = points

    def balance(self, money):
        with self.lock:
            return self.amounts[money]

    def points(self):
        with self.lock:
            return self.points_held

    def take(self, money, amount, key):
        """True, with `amount` taken for `key` (a registration), or False
        (nothing taken)."""
        with self.lock:
            if amount > self.amounts[money]:
                return False
            self.amounts[money] -= amount
            return True

    def give(self, money, amount, key):
        with self.lock:
            self.amounts[money] = min(self.amounts[money] + amount, 0xFFFFFFFF)

    def take_points(self, amount):
        with self.lock:
            if amount > self.points_held:
                return False
            self.points_held -= amount
            return True

    def give_points(self, amount):
        with self.lock:
            self.points_held += amount


def padded(text, size):
    raw = text.encode("utf-8")[:size]
    return raw + b"\0" * (size - len(raw))


def utc(minutes, now):
    return max(0, int(now) + 60 * minutes)


class Registrations:
    """The accounts registered for each tournament: the room's, beside the
    list rows that count them, so that every connection of an account (a
    reconnection's too) finds its registrations. Its lock also covers the
    rows' counts that follow a registration."""

    def __init__(self):
        self.lock = threading.RLock()
        self.entries = {}  # tournament id -> [(player id, name, chips)]
        self.issued = {}  # tournament id -> player ids given out there
        # (tournament id, name) -> ("money" or "points", money kind, amount)
        # paid, which unregistering gives back.
        self.paid = {}

    def of(self, tournament_id):
        with self.lock:
            return list(self.entries.get(tournament_id, ()))

    def add(self, tournament_id, name):
        """The account's new entry, or None when it is registered already."""
        with self.lock:
            entries = self.entries.setdefault(tournament_id, [])
            if any(entry[1] == name for entry in entries):
                return None
            self.issued[tournament_id] = self.issued.get(tournament_id, 0) + 1
            entry = (tournament_id * 1000 + 900 + self.issued[tournament_id], name, STARTING_CHIPS)
            entries.append(entry)
            return entry

    def remove(self, tournament_id, name):
        """The account's entries there, taken out."""
        with self.lock:
            entries = self.entries.get(tournament_id, [])
            gone = [entry for entry in entries if entry[1] == name]
            self.entries[tournament_id] = [entry for entry in entries if entry[1] != name]
            return gone


class Tournament:
    """One listed tournament with its made-up players and tables, as many
    as its list row counts (the accounts registered among them): the
    details and the list tell the same entrants and the same most players."""

    def __init__(self, row, registrations=None):
        self.row = row
        self.id = row["id"]
        self.registrations = registrations if registrations is not None else Registrations()
        self.own_tables = []  # the tables where an account plays its running tournament
        self.synced = None
        self._players = []
        self._tables = []
        if row["status"] in RUNNING and not self.clock():
            # Running since before the room started: its clock stands in
            # level 3 for every lobby of the room, as the row is theirs.
            row.setdefault("clock_from", int(time.time()) - 2 * sitandgo.LEVEL_SECONDS - sitandgo.LEVEL_SECONDS // 2)

    @property
    def accounts(self):
        """(player id, name, chips) of the accounts registered."""
        return self.registrations.of(self.id)

    @property
    def registered(self):
        return {entry[1] for entry in self.accounts}

    @property
    def table_seats(self):
        """A sit-and-go plays at one table of its own seats."""
        return self.row.get("table_seats", SEATS)

    @property
    def max_players(self):
        return self.row.get("max_players", max(self.row["players"], 100))

    @property
    def play(self):
        """The sit-and-go's play at the room's table, once it started with
        the account."""
        return self.row.get("play")

    @property
    def players(self):
        if self.play is not None:
            return self.play.entries()
        self.sync()
        return self._players

    @property
    def tables(self):
        if self.play is not None:
            return [(self.play.table["id"], 1, self.play.seated())] if not self.play.finished else []
        self.sync()
        return self._tables

    @property
    def remaining(self):
        if self.play is not None:
            return len(self.play.left)
        return len(self.players)

    def clock(self):
        """When level 1 began, or None before the tournament runs."""
        return self.row.get("started_at") or self.row.get("clock_from")

    def sync(self):
        """Made up again when the row's count or status moved: the list's
        registrations reach the details."""
        key = (self.row["players"], self.row["status"], len(self.accounts), len(self.own_tables))
        if key != self.synced:
            self.synced = key
            self.made_up_players()

    def made_up_players(self):
        """Made-up players beside the accounts registered here, as many as
        the row counts in all, and the tables of a running tournament."""
        count = max(0, min(self.row["players"], self.max_players) - len(self.accounts))
        own = {p[0] for _, _, seated in self.own_tables for p in seated}
        # Stacks have moved only where play went on before the room started.
        played = self.row["status"] in RUNNING and not self.row.get("started_at")
        self._players = [(self.id * 1000 + n + 1, "Player %d" % (n + 1),
                          STARTING_CHIPS + (n * 137) % 4000 if played else STARTING_CHIPS)
                         for n in range(count)] + list(self.accounts)
        seats = self.table_seats
        self._tables = []
        if self.row["status"] in RUNNING:
            placed = [p for p in self._players if p[0] not in own]
            for n in range(0, len(placed), seats):
                self._tables.append((self.id * 100 + n // seats + 1, n // seats + 1, placed[n:n + seats]))
        self._tables += self.own_tables

    def follow(self, row):
        """The listed row changed (players sat down at a sit-and-go, a full
        one started): the details say what the list says."""
        if row is self.row:
            return
        self.row = row

    def level_at(self, now):
        """The level of the tournament's clock; 0 before it runs."""
        clock = self.clock()
        if clock and self.row["status"] in RUNNING:
            return sitandgo.level_at(clock, now)
        return 0

    def level_fields(self, now):
        """(level, small blind, big blind, next small, next big, start of the
        next level) as the clock has them; zeros where nothing runs."""
        level = self.level_at(now)
        if not level:
            return 0, 0, 0, 0, 0, 0
        return ((level,) + sitandgo.blinds(level) + sitandgo.blinds(level + 1)
                + (sitandgo.next_level_at(self.clock(), level),))

    def stacks(self):
        """Smallest, largest and average stack of the players in."""
        chips = [p[2] for p in self.players if p[2] > 0]
        if not chips or self.row["status"] not in RUNNING:
            return 0, 0, 0
        return min(chips), max(chips), sum(chips) // len(chips)

    @property
    def full(self):
        return self.row["players"] >= self.max_players

    def count(self, change):
        """The list row counts an account more or less; a sit-and-go's own
        record too."""
        for row in (self.row, self.row.get("sng")):
            if row is not None:
                row["players"] = max(0, row["players"] + change)

    @property
    def takes_points(self):
        """Satellites and guaranteed tournaments take tournament points."""
        return bool(self.row["bits"] & 0xA000)

    @property
    def password(self):
        return CLUB_PASSWORD if "(password)" in self.row["name"] else ""

    def offer(self, account_name, purse):
        """The "IRTO" of this tournament for the account: its balance in the
        tournament's money and its points, as the purse holds them."""
        r = self.row
        satellite = self.takes_points
        voucher = VOUCHER_NAME if r["bits"] & 0x1000 else b""
        note = ("<p>Welcome to <b>%s</b>, %s.</p>" % (r["name"], account_name)).encode("latin-1", "replace")
        name = r["name"].encode("utf-8")
        money = r["money"].encode("latin-1")[:1]
        return (b"IRTO" + struct.pack("<I", self.id) + padded(r["name"], 25) + padded(r["game"], 4)
                + r["limit"].encode("latin-1")[:1] + money
                + struct.pack("<III", r["buy_in"], POINTS_COST if satellite else 0, r["fee"])
                + money + struct.pack("<III", min(purse.balance(money_kind(r["money"])), 0xFFFFFFFF), 10000,
                                      min(purse.points(), 0xFFFFFFFF))
                + struct.pack("<BHBB", 1 if self.password else 0, len(note), 1 if voucher else 0, len(voucher))
                + voucher + note + struct.pack("<II", 0, 0) + struct.pack("<H", len(name)) + name)

    def register(self, account_name):
        """Adds the account to the players, and to the row's count, in one
        step; its new record, or None when it is registered already."""
        with self.registrations.lock:
            entry = self.registrations.add(self.id, account_name)
            if entry is None:
                return None
            self.count(1)
        return b"TPLY" + struct.pack("<IB", entry[0], 0x7) + padded(account_name, 12) + struct.pack(
            "<HI", 0, STARTING_CHIPS)

    def seat(self, account_name, table_id):
        """The account plays this running tournament at the room's table
        `table_id`, the one its go-to-seat request ("RTST") is answered with."""
        with self.registrations.lock:
            # One of the players the row counts already; registered once,
            # whichever connection comes first.
            self.registrations.add(self.id, account_name)
            pid = next(entry[0] for entry in self.accounts if entry[1] == account_name)
        self.own_tables.append((table_id, len(self.tables) + 1, [(pid, account_name, STARTING_CHIPS)]))

    def unregister(self, account_name):
        with self.registrations.lock:
            gone = self.registrations.remove(self.id, account_name)
            self.count(-len(gone))
        return [b"TPLY" + struct.pack("<IBB", p[0], 0x8, 0) for p in gone]

    def counts(self):
        """The "TRI2" with the entrants and the players left."""
        return b"TRI2" + struct.pack("<II", self.id, 0x8 | 0x10) + struct.pack("<HH", len(self.players),
                                                                                len(self.players))

    def prize_structure(self):
        """The "TPSR": half, a third and the rest of the pool to the first
        three, a ticket for places 4 to 6 of a satellite."""
        r = self.row
        pool = len(self.players) * r["buy_in"]
        first, second, third = sitandgo.prizes(pool)
        entries = [(1, 1, first, ""), (2, 2, second, ""), (3, 3, third, "")]
        if r["bits"] & 0x2000 or pool == 0:
            entries.append((4, 6, 0, "Ticket to the Sunday Major"))
        body = b"".join(struct.pack("<HHiB", a, b, amount, len(text.encode("utf-8"))) + text.encode("utf-8")
                        for a, b, amount, text in entries)
        return (b"TPSR" + struct.pack("<IHI", self.id, min(len(self.players), 65535), pool)
                + r["money"].encode("latin-1")[:1]
                + struct.pack("<BHHB", 1 if r["bits"] & 0x4000 else 0, 0, 0, len(entries)) + body)

    def served_tables(self):
        """The ids of this tournament's tables that the room deals at."""
        ids = {table_id for table_id, _, _ in self.own_tables}
        if self.play is not None and not self.play.finished:
            ids.add(self.play.table["id"])
        return ids

    def table_of(self, player_id):
        for table_id, _, seated in self.tables:
            if any(p[0] == player_id for p in seated):
                return table_id
        return None

    def out(self, name):
        """Whether that player is out of the tournament (busted, or it ended)."""
        play = self.play
        if play is None:
            return False
        with play.lock:
            return any(p[0] == name and pid in play.places for pid, p in play.players.items())

    def detailed(self, now, me=None):
        r = self.row
        status = r["status"]
        # No start time (a sit-and-go that waits for players) and so no end
        # of the registration either.
        start = r["started_at"] if r.get("started_at") else 0 if r["start_min"] is None else utc(r["start_min"], now)
        playing = status in RUNNING
        level, small, big, next_small, next_big, next_level = self.level_fields(now)
        stacks = self.stacks()
        winner = self.play.winner() if self.play is not None and self.play.finished else ""
        fixed = (b"TDIA" + struct.pack("<I", self.id) + padded(r["name"], 25) + padded(r["game"], 4)
                 + r["limit"].encode("latin-1")[:1] + r["money"].encode("latin-1")[:1]
                 + struct.pack("<IIII", start, 0, utc(r["registration_min"], now), start + 600 if start else 0)
                 + bytes([5, 60, 5])
                 + struct.pack("<IIHHHHBBHB", r["buy_in"], r["fee"], self.max_players, 2,
                               len(self.players), self.remaining, 0, 1 if status == 22 else 0,
                               len(self.tables), status)
                 + struct.pack("<IB", len(self.players) * r["buy_in"], level)
                 + struct.pack("<IIIIII", small, 0, big, next_small, 0, next_big)
                 + struct.pack("<III", next_level, int(now) + 1800 if playing else 0, 0)
                 + struct.pack("<III", *stacks)
                 + bytes([1 if r["bits"] & 0x4000 else 0, 1])
                 + struct.pack("<IHH", 0, 0, 0) + bytes([1 if self.registered else 0, 1 if self.out(me) else 0])
                 + struct.pack("<I", STARTING_CHIPS)
                 # Add-ons and rebuys cost something only where they are offered.
                 + struct.pack("<IIII", *((500, 3000, 500, 3000) if r["bits"] & 0x4000 else (0, 0, 0, 0)))
                 + bytes([self.table_seats]) + padded(winner, 12)
                 + bytes([4]) + struct.pack("<I", LEVEL_MINUTES))
        name = r["name"].encode("utf-8")
        return fixed + struct.pack("<H", len(name)) + name

    def player_list(self):
        records = [b"TPLY" + struct.pack("<IB", pid, 0x7) + padded(nick, 12) + struct.pack("<HI", 0, chips)
                   for pid, nick, chips in self.players]
        return [b"LDELTPLY"] + records + [b"LENDTPLY"]

    def table_records(self):
        out = []
        for table_id, number, seated in self.tables:
            chips = [p[2] for p in seated]
            out.append(b"TRTB" + struct.pack("<IIHHBIIB", self.id, table_id, 0x1f, number, len(seated),
                                              max(chips), min(chips), 1))
        return out

    def top_players(self):
        ranked = sorted(self.players, key=lambda p: -p[2])[:255]
        return b"TOPP" + struct.pack("<IB", self.id, len(ranked)) + b"".join(
            struct.pack("<II", pid, chips) for pid, _, chips in ranked)

    def player_info(self, player_id):
        """The "TPIR" of one player: chips, place by chips, nickname; None for
        a player not in the tournament."""
        ranked = sorted(self.players, key=lambda p: -p[2])
        for place, (pid, nick, chips) in enumerate(ranked, 1):
            if pid == player_id:
                return b"TPIR" + struct.pack("<IIII", self.id, pid, chips, place) + padded(nick, 12)
        return None

    def table_players(self, table_id):
        for tid, _, seated in self.tables:
            if tid == table_id:
                return b"TTPL" + struct.pack("<IIB", self.id, table_id, self.table_seats) + b"".join(
                    struct.pack("<BI", seat, pid) + padded(nick, 12) + struct.pack("<I", chips)
                    for seat, (pid, nick, chips) in enumerate(seated))
        return b"TTPL" + struct.pack("<IIB", self.id, table_id, self.table_seats)

    @property
    def never_starts(self):
        """Only sit-and-gos are dealt by this room."""
        return self.row.get("sng") is None

    def description(self):
        """The "TRI2" that carries the room's word on the tournament (its
        description field alone), or None when there is nothing to say."""
        if not self.never_starts:
            return None
        text = NEVER_STARTS.encode("utf-8")
        return b"TRI2" + struct.pack("<IIH", self.id, DESCRIPTION_BIT, len(text)) + text

    def change(self, now=None):
        """The "TRI2" of a tick: entrants, players left, status, the level
        and blinds of the clock, and the stacks."""
        level, small, big, next_small, next_big, next_level = self.level_fields(time.time() if now is None else now)
        return b"TRI2" + struct.pack("<II", self.id, TRI2_MASK) + struct.pack(
            "<HHBBIIIIIIII", len(self.players), self.remaining, self.row["status"], level, small, big, next_small,
            next_big, next_level, *self.stacks())


def request_line(sub):
    """A registration request as the log shows it, byte for byte but for a
    typed password: of "CRFT" the bytes before the password field and what
    that field holds (how many bytes were typed, whether zeros fill the
    rest)."""
    if sub[:4] != b"CRFT":
        return "%s %s" % (sub[:4].decode("latin-1"), sub.hex())
    field = sub[9:21]
    typed = field.split(b"\0", 1)[0]
    rest = field[len(typed):]
    return "CRFT %s, a password of %d bytes, %s" % (sub[:9].hex(), len(typed),
                                                    "zero-padded" if rest == bytes(len(rest)) else "not zero-padded")


class Lobby:
    """The tournaments whose lobby the client may open, by id."""

    def __init__(self, rows, account="", seated=None, registrations=None, purse=None, on_full=None):
        """`seated`: (tournament id, table id) where the account plays;
        `registrations`: the room's (Registrations), which every lobby of
        the room shares; `purse`: what the account pays with (Purse);
        on_full(sng) when the account's registration fills a sit-and-go."""
        self.account = account
        # The connection's thread answers, the room's clock follows the rows.
        self.lock = threading.RLock()
        self.purse = purse if purse is not None else Purse()
        self.on_full = on_full
        registrations = registrations if registrations is not None else Registrations()
        self.registrations = registrations
        self.tournaments = {row["id"]: Tournament(row, registrations) for row in rows}
        if seated:
            self.tournaments[seated[0]].seat(account, seated[1])
        self.caching = 0  # the tournament whose lists stream, 0 for none
        self.asked = set()  # tournaments asked for ("RTDI") and not ended
        self.moved = []  # rows whose count a registration changed, for the list

    def follow(self, rows):
        """The listed rows as they are now (the sit-and-gos' players move)."""
        with self.lock:
            self.follow_rows(rows)

    def follow_rows(self, rows):
        ids = set()
        for row in rows:
            ids.add(row["id"])
            t = self.tournaments.get(row["id"])
            if t is not None:
                t.follow(row)
            else:
                # A sit-and-go opened since: its lobby opens like the others'.
                self.tournaments[row["id"]] = Tournament(row, self.registrations)
        # One that left the list is known no more.
        for tid in [tid for tid, t in self.tournaments.items() if t.row.get("sng") is not None and tid not in ids]:
            del self.tournaments[tid]
            self.asked.discard(tid)

    def answer(self, target, sub, now=None):
        """The payloads that answer one request, each with its target id,
        and a line for the log."""
        with self.lock:
            return self.answer_request(sub, now)

    def answer_request(self, sub, now):
        now = time.time() if now is None else now
        tag = sub[:4]
        size = REQUEST_SIZES.get(tag)
        if size is None or len(sub) != size:
            return [], "dropped a TRNL request of %d bytes" % len(sub)
        first = struct.unpack_from("<I", sub, 4)[0]
        if tag == b"TLSL":
            if first == 0:
                self.caching = 0
                self.asked.clear()
                return [], "ended the list caching"
        t = self.tournaments.get(first)
        if t is None:
            return [], "no tournament %d here" % first
        if tag == b"RTDI":
            self.asked.add(t.id)
            said = t.description()
            return [(t.id, t.detailed(now, self.account))] + ([(t.id, said)] if said else []), (
                "answered RTDI for %d" % t.id)
        if tag == b"TLSL":
            self.caching = t.id
            return [(t.id, p) for p in t.player_list() + t.table_records()], "TLSL %d: %d players, %d tables" % (
                t.id, len(t.players), len(t.tables))
        if tag == b"RTOP":
            return [(t.id, t.top_players())], "answered RTOP for %d" % t.id
        if tag in (b"IRFT", b"CRFT", b"URFT", b"RTST"):
            return self.answer_registration(t, tag, sub)
        if tag == b"RTPS":
            return [(t.id, t.prize_structure())], "answered RTPS for %d" % t.id
        second = struct.unpack_from("<I", sub, 8)[0]
        if tag == b"RTTP":
            return [(t.id, t.table_players(second))], "answered RTTP for table %d" % second
        if tag == b"RTPI":
            info = t.player_info(second)
            if info is None:
                return [], "player %d is not in tournament %d" % (second, t.id)
            return [(t.id, info)], "answered RTPI for player %d" % second
        table_id = t.table_of(second)
        if table_id is None:
            return [], "player %d sits at no table" % second
        return [(t.id, b"TPTB" + struct.pack("<II", t.id, table_id))], "answered RTPT for player %d" % second

    def answer_registration(self, t, tag, sub):
        """The registration's answers; the password never reaches the log."""
        out, text = self.registration_answers(t, tag, sub)
        return out, "%s [%s]" % (text, request_line(sub))

    def registration_answers(self, t, tag, sub):
        def refuse(answer, code):
            return [(t.id, answer + struct.pack("<I", t.id) + code)], "refused %s for %d: %s" % (
                tag.decode(), t.id, code.decode())
        me = self.account
        if tag == b"IRFT":
            if me in t.registered:
                return refuse(b"IRTF", b"AHST")
            if t.row["status"] not in REGISTERING:
                return refuse(b"IRTF", b"FSTS")
            if t.full:
                return refuse(b"IRTF", b"FULL")
            return [(t.id, t.offer(me, self.purse))], "offered the registration for %d" % t.id
        if tag == b"CRFT":
            kind = sub[8]
            password = sub[9:21].split(b"\0", 1)[0].decode("latin-1")
            if me in t.registered:
                return refuse(b"CRTF", b"AHST")
            if t.row["status"] not in REGISTERING:
                return refuse(b"CRTF", b"FSTS")
            if t.full:
                return refuse(b"CRTF", b"FULL")
            if t.password and password != t.password:
                extra = b"Ask the club's host for the password."
                return [(t.id, b"CRTF" + struct.pack("<I", t.id) + b"FPAS" + struct.pack("<H", len(extra))
                         + extra)], "refused CRFT for %d: FPAS" % t.id
            if kind == 1 and not t.takes_points:
                return [(t.id, b"CRTF" + struct.pack("<I", t.id) + b"NPTS")], "refused CRFT for %d: NPTS" % t.id
            with self.registrations.lock:
                # Paid and registered in one step: unregistering gives back
                # what was paid.
                paid = self.pay(t, kind)
                if paid is None:
                    code = b"NPTS" if kind == 1 else b"NMNY"
                    return refuse(b"CRTF", code)
                record = t.register(me)
                if record is None:
                    # Another connection of the account was first.
                    self.pay_back(paid, t.id)
                    return refuse(b"CRTF", b"AHST")
                self.registrations.paid[t.id, me] = paid
            self.moved.append(t.row)
            sng = t.row.get("sng")
            if sng is not None and t.full and self.on_full is not None:
                self.on_full(sng)
            out = [(t.id, b"CRTO" + struct.pack("<I", t.id))]
            if self.caching == t.id:
                out.append((t.id, record))
            out.append((t.id, t.counts()))
            return out, "registered %s for %d (payment kind %d)" % (me, t.id, kind)
        if tag == b"URFT":
            if me not in t.registered:
                return refuse(b"URTF", b"NREG")
            if t.row["status"] not in REGISTERING:
                return refuse(b"URTF", b"CUNR")
            with self.registrations.lock:
                records = t.unregister(me)
                self.pay_back(self.registrations.paid.pop((t.id, me), None), t.id)
            self.moved.append(t.row)
            out = [(t.id, b"URTO" + struct.pack("<I", t.id))]
            if self.caching == t.id:
                out += [(t.id, r) for r in records]
            out.append((t.id, t.counts()))
            return out, "unregistered %s from %d" % (me, t.id)
        # RTST: the account's table while the tournament runs, one the room
        # deals at; the made-up tables of the list's tournaments are none.
        pid = next((p[0] for p in t.players if p[1] == me), None)
        table_id = t.table_of(pid) if pid is not None else None
        if table_id is not None and table_id not in t.served_tables():
            table_id = None
        word = b"OKAY" if table_id is not None else b"NREG" if me not in t.registered else \
            b"FNSH" if t.out(me) else b"NSTR"
        return [(t.id, b"TTST" + struct.pack("<I", t.id) + word + struct.pack("<I", table_id or 0))], (
            "answered RTST for %d: %s" % (t.id, word.decode()))

    def pay(self, t, kind):
        """Takes what registering for `t` costs in that payment kind: what
        was paid, or None when the purse holds too little."""
        if kind == 1:
            return ("points", None, POINTS_COST) if self.purse.take_points(POINTS_COST) else None
        if kind == 2:
            return ("voucher", None, 0)
        money = money_kind(t.row["money"])
        amount = t.row["buy_in"] + t.row["fee"]
        return ("money", money, amount) if self.purse.take(money, amount, ("registration", t.id)) else None

    def pay_back(self, paid, t_id):
        if paid is None:
            return
        what, money, amount = paid
        if what == "money":
            self.purse.give(money, amount, ("registration", t_id))
        elif what == "points":
            self.purse.give_points(amount)

    def counted(self, ids):
        """The "TRI2" of the tournaments among `ids` whose lobby is open:
        their rows moved (a count, a level, the status), their details say
        so at once."""
        with self.lock:
            return [(tid, self.tournaments[tid].change()) for tid in sorted(set(ids) & self.asked)
                    if tid in self.tournaments]

    def changes(self):
        """The "TRI2" of every tournament whose lobby is open."""
        with self.lock:
            return [(tid, self.tournaments[tid].change()) for tid in sorted(self.asked) if tid in self.tournaments]
