"""The players and waiting lists of the room's tables ("RPWL" answered with
"PWLS") and the account's own waiting-list requests ("RJWL", "RLWL" answered
with "JWLR", "LWLR").

The tables the room serves show the players they seat and the account where
it sits; a row of the list the room serves no table for shows made-up
players as many as the row says, seated as seat_made_up() seats them. A
table of the list marked "refuse" refuses waiting-list requests.

At a table of the list the room serves, made-up players come and go on the
seats the scripted players leave free (come_and_go()), its row counting
them, except while a connection has the table open: what its table
information and its hands showed stays so.
"""
import struct
import threading

NAME_SIZE = 12
NAMES = ["Mira", "Tobias", "Quinn", "Odile", "Hector", "Yara", "Lennart", "Sunniva", "Ravi", "Ingrid",
         "Piet", "Zofia", "Anouk", "Bastian"]


def name_field(name):
    return name.encode("latin-1", "replace")[:NAME_SIZE].ljust(NAME_SIZE, b"\0")


# Guards the seats of the served tables: the list's changes of every
# connection seat and unseat made-up players while others open tables.
SEATS_LOCK = threading.Lock()


def made_up_player(table_id, n, big_blind):
    return NAMES[(table_id + n) % len(NAMES)], big_blind * (40 + 7 * n)


def seat_made_up(table_id, seats, count, big_blind, players=()):
    """The players of a table by seat (None for a free seat): `players` and
    made-up ones on the free seats, spread over them from the first, until
    `count` sit (at most every seat)."""
    players = (list(players) + [None] * seats)[:seats]
    free = [seat for seat in range(seats) if not players[seat]]
    need = max(0, min(count, seats) - (seats - len(free)))
    for n in range(need):
        players[free[n * len(free) // need]] = made_up_player(table_id, n, big_blind)
    return players


def hold_seats(table, change):
    """A connection opened a served table (1) or closed it (-1): while one
    has it open its players stay."""
    with SEATS_LOCK:
        table["open"] = max(0, table.get("open", 0) + change)


def come_and_go(row, rng):
    """At the served table of a list row (row["seating"]), unless a
    connection has it open, the account sits there or the table is steady
    (the README's second table): a made-up player sits
    down on a free seat or one leaves, never a scripted player (the seats
    in table["kept"]); the row counts the players seated. Whether they
    moved."""
    table = row["seating"]
    with SEATS_LOCK:
        if table.get("open") or row.get("account_seated") or table.get("steady"):
            return False
        seats = table["seats"]
        players = (list(table["players"]) + [None] * seats)[:seats]
        kept = table.get("kept", ())
        free = [seat for seat in range(seats) if not players[seat] and seat not in kept]
        leaving = [seat for seat in range(seats) if players[seat] and seat not in kept]
        if free and (not leaving or rng.random() < 0.5):
            present = {p[0] for p in players if p}
            n = next((n for n in range(len(NAMES)) if made_up_player(table["id"], n, 0)[0] not in present), None)
            if n is None:
                return False
            seat = rng.choice(free)
            players[seat] = made_up_player(table["id"], n, table["big_blind"])
        elif leaving:
            players[rng.choice(leaving)] = None
        else:
            return False
        table["players"] = players
        row["players"] = len([p for p in players if p])
        return True


def waiting_moved(row, change):
    """The account joined (1) or left (-1) the row's waiting list."""
    with SEATS_LOCK:
        row["account_waiting"] = max(0, row.get("account_waiting", 0) + change)
        row["waiting"] = max(row["account_waiting"], row["waiting"] + change)


def player_waiting_list(table_id, seated, waiting, my_pos):
    """One "PWLS": seated is [(seat, name, chips)], waiting [name]."""
    out = b"PWLS" + struct.pack("<IBBB", table_id, len(seated), len(waiting), my_pos)
    for seat, name, chips in sorted(seated):
        out += struct.pack("<HB", 0, seat) + name_field(name) + struct.pack("<I", chips)
    for name in waiting:
        out += b"\0\0\0" + name_field(name)
    return out


def described(answer):
    """A "PWLS" as the room's log tells it: "players P waiting W seated
    seat:name:chips ..."."""
    players, waiting = answer[8], answer[9]
    seated = []
    for n in range(players):
        at = 11 + 19 * n
        name = answer[at + 3:at + 15].split(b"\0")[0].decode("latin-1")
        seated.append("%d:%s:%d" % (answer[at + 2], name, struct.unpack_from("<I", answer, at + 15)[0]))
    return "players %d waiting %d seated %s" % (players, waiting, " ".join(seated))


class WaitingLists:
    def __init__(self, demo_tables, list_tables, account_name, sitting, seats=None, moved=None):
        """demo_tables: the tables the room serves, with their players;
        sitting(table_id) gives {seat: chips} of the account there; with
        seats, seats(table) gives [(seat, name, chips)] of a served table as
        its window shows it, the account included."""
        self.seats = seats
        # moved(row, change) when the account joins (1) or leaves (-1) a
        # listed table's waiting list: its row counts the account.
        self.moved = moved or waiting_moved
        self.demo = {t["id"]: t for t in demo_tables}
        self.listed = {t["id"]: t for t in list_tables}
        self.account = account_name
        self.sitting = sitting
        self.lock = threading.Lock()
        self.joined = {}  # table id -> the account's place, 1-based

    def known(self, table_id):
        return table_id in self.demo or table_id in self.listed

    def players(self, table_id):
        """[(seat, name, chips)] and the seat count of a table."""
        demo = self.demo.get(table_id)
        if demo is not None and self.seats is not None:
            return self.seats(demo)
        if demo is not None:
            seats = demo["seats"]
            seated = [(seat, p[0], p[1]) for seat, p in enumerate(demo.get("players", [])[:seats]) if p]
        else:
            table = self.listed[table_id]
            seats = table["seats"]
            seated = [(seat, p[0], p[1]) for seat, p in enumerate(
                seat_made_up(table_id, seats, table["players"], table["big_blind"])) if p]
        taken = {s for s, _, _ in seated}
        for seat, chips in self.sitting(table_id).items():
            if seat not in taken and seat < seats:
                seated.append((seat, self.account, chips))
        return seated

    def answer(self, table_id):
        """The "PWLS" of a table, or None for a table the room has not."""
        if not self.known(table_id):
            return None
        listed = self.listed.get(table_id)
        # The row counts the account among its waiting players.
        others = max(0, listed["waiting"] - listed.get("account_waiting", 0)) if listed else 0
        waiting = [NAMES[(table_id + 7 + n) % len(NAMES)] for n in range(others)]
        with self.lock:
            place = self.joined.get(table_id, 0)
        if place:
            waiting.append(self.account)
            place = len(waiting)
        return player_waiting_list(table_id, self.players(table_id)[:255], waiting[:255], place)

    def request(self, payload):
        """The answer to "RJWL" or "RLWL" and a log line; None for a payload
        that is not one whole request."""
        if len(payload) != 8 or payload[:4] not in (b"RJWL", b"RLWL"):
            return None, "dropped a waiting-list request of %d bytes" % len(payload)
        join = payload[:4] == b"RJWL"
        table_id = struct.unpack_from("<I", payload, 4)[0]
        tag = b"JWLR" if join else b"LWLR"
        listed = self.listed.get(table_id)
        if not self.known(table_id):
            result = b"NOTB"
        elif listed is not None and listed.get("refuse"):
            result = b"WLNA"
        else:
            result = b"OKAY"
            with self.lock:
                was = table_id in self.joined
                if join:
                    self.joined[table_id] = 1
                else:
                    self.joined.pop(table_id, None)
            if was != join and listed is not None:
                self.moved(listed, 1 if join else -1)
        text = "%s table %d: %s" % ("joined" if join else "left", table_id, result.decode())
        return tag + struct.pack("<I", table_id) + result, text

    def leave_all(self):
        """The connection ended: the account leaves every waiting list."""
        with self.lock:
            joined, self.joined = list(self.joined), {}
        for table_id in joined:
            if table_id in self.listed:
                self.moved(self.listed[table_id], -1)
