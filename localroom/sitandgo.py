"""The local room's sit-and-gos in play, and the level clock every list,
panel and table of a tournament reads.

Levels last LEVEL_MINUTES from the moment a tournament's clock starts (a
sit-and-go's when it fills), and each has its blinds (BLINDS): the list's
row, the tournament's panel and its table all say the level and blinds of
that clock.

A sit-and-go the account registered for is played at a table of its own
once it fills: its registered players at its seats, the account at seat 0,
each with the starting stack in tournament chips, the blinds of its level.
The table deals the scripted hand of its game (heads-up hold'em at a table
of fewer than five seats), the account asked for its moves. The demo ends
within a few minutes: after each hand dealt there one of the made-up
players who sit out the hands busts out, his chips going to the biggest
made-up stack; once only the players of the hand are left, the places go
by chips after FINAL_HANDS more hands. While nobody has the table open the
same goes by the clock: a player out every `bust_s` seconds, the places
`final_s` seconds after the last. The account's prize, by the prize
structure the panel shows (prizes()), goes to its balance.
"""

import threading

STARTING_CHIPS = 3000
LEVEL_MINUTES = 10
LEVEL_SECONDS = LEVEL_MINUTES * 60
# (small blind, big blind) of levels 1, 2, ...; later levels double the last.
BLINDS = [(10, 20), (15, 30), (25, 50), (50, 100), (75, 150), (100, 200), (150, 300), (200, 400), (300, 600),
          (400, 800)]
BUST_SECONDS = 20
FINAL_SECONDS = 45
FINAL_HANDS = 2
# Where the sit-and-gos' tables have their ids: beside no other table's.
TABLE_ID_BASE = 900000
ACCOUNT_SEAT = 0


def blinds(level):
    """(small blind, big blind) of a level; (0, 0) before the first."""
    if level <= 0:
        return 0, 0
    if level <= len(BLINDS):
        return BLINDS[level - 1]
    small, big = BLINDS[-1]
    factor = 1 << min(20, level - len(BLINDS))
    return min(small * factor, 0xFFFFFFFF), min(big * factor, 0xFFFFFFFF)


def level_at(clock_from, now):
    """The level a clock started at `clock_from` plays at `now`."""
    return min(255, 1 + max(0, int(now) - int(clock_from)) // LEVEL_SECONDS)


def next_level_at(clock_from, level):
    return int(clock_from) + level * LEVEL_SECONDS


def prizes(pool):
    """First, second and third place's share of the prize pool."""
    first = pool // 2
    second = pool // 3
    return [first, second, pool - first - second]


def ordinal(place):
    return "%d%s" % (place, {1: "st", 2: "nd", 3: "rd"}.get(place if place < 20 else place % 10, "th"))


class Play:
    """One sit-and-go played at its table: who is in, their chips and seats,
    who busted out at which place. Its table (a served table of the room)
    shows the players as they are now; one dealer at a time plays the hands
    of its chips (`dealer`)."""

    def __init__(self, sng_id, info, entries, account, now, hand_seats, bust_s=BUST_SECONDS, final_s=FINAL_SECONDS):
        """`entries`: [(player id, name, chips)] of the registered players,
        the account among them; `hand_seats`: the seats the scripted hand
        deals, seat 0 the account's."""
        self.lock = threading.RLock()
        self.id = sng_id
        self.account = account
        self.buy_in = info["buy_in"]
        self.money = info["money"]
        self.clock_from = int(now)
        self.bust_s = bust_s
        self.final_s = final_s
        self.next_at = now + bust_s
        self.final_hands = FINAL_HANDS
        seats = info["seats"]
        others = [e for e in entries if e[1] != account]
        mine = [e for e in entries if e[1] == account][:1]
        order = [s for s in hand_seats if s != ACCOUNT_SEAT] + [
            s for s in range(seats) if s not in hand_seats and s != ACCOUNT_SEAT]
        seated = list(zip([ACCOUNT_SEAT] * len(mine) + order, mine + others))
        self.hand_seats = set(hand_seats)
        # player id -> [name, chips, seat]; a busted player keeps 0 chips.
        self.players = {e[0]: [e[1], e[2], seat] for seat, e in seated}
        self.entrants = len(self.players)
        self.places = {}  # player id -> finishing place
        self.finished = False
        self.dealer = None
        small, big = blinds(1)
        self.table = {"id": TABLE_ID_BASE + sng_id, "name": info["name"][:20], "limit": info["limit"], "type": "T",
                      "money": "T", "game": info["game"], "seats": seats, "small_blind": small, "big_blind": big,
                      "tournament": sng_id, "sng": self, "rebuys": False, "level": 1, "dealt": True,
                      "players": [None] * seats}
        self.set_level(now)
        self.show()

    def show(self):
        """The table's players as they are now (under the lock)."""
        players = [None] * self.table["seats"]
        for name, chips, seat in self.players.values():
            if chips > 0 and seat < len(players):
                players[seat] = (name, chips)
        self.table["players"] = players

    def level(self, now):
        return level_at(self.clock_from, now)

    def set_level(self, now):
        """The table's blinds follow the clock, from the next hand on."""
        with self.lock:
            level = self.level(now)
            self.table["level"] = level
            self.table["small_blind"], self.table["big_blind"] = blinds(level)
            self.table["next_blinds"] = blinds(level + 1)
            self.table["level_end"] = next_level_at(self.clock_from, level)
            self.table["counts"] = (self.entrants, len(self.left), 1)
            self.table["start_chips"] = STARTING_CHIPS
            return level

    @property
    def left(self):
        return [pid for pid, p in self.players.items() if pid not in self.places]

    def account_id(self):
        return next((pid for pid, p in self.players.items() if p[0] == self.account), None)

    def seat_stacks(self):
        """{seat: chips} of the players in."""
        with self.lock:
            return {p[2]: p[1] for pid, p in self.players.items() if pid not in self.places}

    def hand_dealt(self, started, ended):
        """A hand's stacks at its start and end ({seat: chips}): each seat's
        change goes onto its player (busts and gifts meanwhile stay)."""
        with self.lock:
            if self.finished:
                return
            for pid, p in self.players.items():
                if pid in self.places or p[2] not in started or p[2] not in ended:
                    continue
                p[1] = max(0, p[1] + ended[p[2]] - started[p[2]])
            for pid in sorted(self.left, key=lambda pid: self.players[pid][1]):
                if self.players[pid][1] == 0 and len(self.left) > 1:
                    self.places[pid] = len(self.left)
            if not self.bust_one():
                self.final_hands -= 1
            self.show()

    def bust_one(self):
        """One of the made-up players who sit out the hands busts out; his
        chips go to the biggest made-up stack. False when none is left."""
        left = self.left
        sitting = [pid for pid in left if self.players[pid][2] not in self.hand_seats]
        if not sitting:
            return False
        out = max(sitting, key=lambda pid: self.players[pid][2])
        chips, self.players[out][1] = self.players[out][1], 0
        self.places[out] = len(left)
        rest = [pid for pid in left if pid != out]
        made_up = [pid for pid in rest if self.players[pid][0] != self.account] or rest
        self.players[max(made_up, key=lambda pid: self.players[pid][1])][1] += chips
        return True

    def tick(self, now):
        """Who busts out now; True once the sit-and-go has ended (with this
        tick). The hands dealt at its table move it on while one deals
        there; the clock while nobody does."""
        with self.lock:
            if self.finished:
                return False
            if len(self.left) <= 1 or self.places.get(self.account_id()) or self.final_hands <= 0:
                return self.finish()
            if self.dealer is not None:
                self.next_at = now + self.bust_s
                return False
            if now < self.next_at:
                return False
            if self.bust_one():
                sitting = [pid for pid in self.left if self.players[pid][2] not in self.hand_seats]
                self.next_at = now + (self.bust_s if sitting else self.final_s)
                self.show()
                return False
            return self.finish()

    def finish(self):
        """The places of those left go by their chips."""
        ranked = sorted(self.left, key=lambda pid: (-self.players[pid][1], self.players[pid][2]))
        for place, pid in enumerate(ranked, 1):
            self.places[pid] = place
        self.finished = True
        return True

    def pool(self):
        return self.entrants * self.buy_in

    def prize_of(self, place):
        shares = prizes(self.pool())
        return shares[place - 1] if 1 <= place <= len(shares) else 0

    def account_result(self):
        """(place, prize) of the account once it is out; None while in."""
        with self.lock:
            pid = self.account_id()
            place = self.places.get(pid)
            return None if place is None else (place, self.prize_of(place))

    def winner(self):
        with self.lock:
            return next((p[0] for pid, p in self.players.items() if self.places.get(pid) == 1), "")

    def entries(self):
        """[(player id, name, chips)] in the order they sat down."""
        with self.lock:
            return [(pid, p[0], p[1]) for pid, p in self.players.items()]

    def seated(self):
        """[(player id, name, chips)] of those still in, by seat."""
        with self.lock:
            return [(pid, p[0], p[1]) for pid, p in sorted(self.players.items(), key=lambda item: item[1][2])
                    if pid not in self.places]
