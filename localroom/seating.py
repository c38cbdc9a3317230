"""The account's money and seats at the local room's tables.

The room offers an open seat the client clicks ("RQTS") with a "TSOK" from
the table's limits and the account's balance, checks the client's buy-in
("BYNR") byte for byte against what it offered, answers "BYNS" and seats the
account there from the next hand on; a cancelled offer ("BYNC") is logged.
A seated account may ask to add money ("RQRB", answered "RBAV") and add it
("MKR2", answered "RBYS"). Whichever way it leaves a seat (Leave Table or
the window closed, "RQTD"; a logout or a connection that ends) its chips
there go back to its balance, once. On a play-money room the account starts with less
than a table's minimum and asks for more play chips ("CASH", answered
"MPMG"). Amounts are in cents, play chips in whole chips, as on the wire.
"""

import struct
import threading

# The account's money at the start: 5000.00 on real-money tables; play
# chips fewer than any table's minimum, so the first offer shows why more
# are needed.
REAL_BALANCE = 500000
PLAY_BALANCE = 1000
PLAY_GRANT = 10000
# A table's buy-in limits, in big blinds.
MIN_BIG_BLINDS, MAX_BIG_BLINDS = 20, 100
RATE = 10000  # account and table share their currency
PASSWORD_AT, PASSWORD_SIZE = 18, 12
BYNR_SIZE, MKR2_SIZE, BYNC_SIZE, RQTS_SIZE = 38, 16, 13, 13
SEAT_STATE = 0x0001 | 0x0002  # a seat, occupied


def wrap(table_id, tag):
    return b"TMSG" + struct.pack("<I", table_id) + tag


def limits(table):
    return MIN_BIG_BLINDS * table["big_blind"], MAX_BIG_BLINDS * table["big_blind"]


class Wallet:
    """The account's real money (cents) and play chips: what it has to buy
    in with, and what it has on tables, which leaving gives back. It is the
    account's, shared by all its connections: every change is one step under
    its lock, never a figure read and written back later, and it knows the
    tables the account sits at, one seat a table."""

    def __init__(self, real=REAL_BALANCE, play=PLAY_BALANCE, changed=None):
        self.lock = threading.Lock()
        self.amounts = {b"R": real, b"P": play}
        self.on_tables = {b"R": 0, b"P": 0}
        self.tables = set()  # the ids of the tables where the account sits
        # changed(totals) after every change: what the account owns of each
        # kind, its chips on tables too, which a room ended with them there
        # still owes it. False when the figures may not be kept.
        self.changed = changed
        self.tell_lock = threading.Lock()

    def get(self, money):
        with self.lock:
            return self.amounts[money]

    def totals(self):
        with self.lock:
            return {m: min(self.amounts[m] + self.on_tables[m], 0xFFFFFFFF) for m in self.amounts}

    def told(self):
        # One at a time, the figures read inside: the last one told is the
        # newest.
        if self.changed is not None:
            with self.tell_lock:
                self.changed(self.totals())

    def add(self, money, amount):
        """Adds to the balance (at most up to 32 bits); the new balance."""
        with self.lock:
            self.amounts[money] = min(self.amounts[money] + max(0, amount), 0xFFFFFFFF)
            balance = self.amounts[money]
        self.told()
        return balance

    def grant(self, money, amount):
        """Adds what the room gives to the balance once it is kept: (the new
        balance, None), or (None, why) with nothing added when the account
        would own more than 32 bits hold ("too much") or the figures may not
        be kept ("not kept")."""
        with self.tell_lock:
            with self.lock:
                owned = self.amounts[money] + self.on_tables[money] + amount
                if owned > 0xFFFFFFFF:
                    return None, "too much"
                totals = {m: self.amounts[m] + self.on_tables[m] for m in self.amounts}
                totals[money] = owned
            # Kept before it is the account's: nobody spends a grant the
            # room takes back.
            if self.changed is not None and not self.changed(totals):
                self.changed(self.totals())
                return None, "not kept"
            with self.lock:
                self.amounts[money] += amount
                return self.amounts[money], None

    def hold(self, key, money, amount):
        """Sets `amount` aside for `key` (a tournament registration's
        buy-in), as chips on a table: it counts in the account's totals, so
        a room ended before the tournament starts gives it back. True, or
        False (nothing taken) when the balance holds less or `key` holds
        already; stand() gives it back."""
        with self.lock:
            if key in self.tables or not 0 <= amount <= self.amounts[money]:
                return False
            self.tables.add(key)
            self.amounts[money] -= amount
            self.on_tables[money] += amount
        self.told()
        return True

    def spend_held(self, key, money, amount):
        """What `key` holds is spent (its tournament started)."""
        with self.lock:
            if key not in self.tables:
                return
            self.tables.discard(key)
            self.on_tables[money] -= min(amount, self.on_tables[money])
        self.told()

    def sits_at(self, table_id):
        with self.lock:
            return table_id in self.tables

    def sit(self, table_id, money, amount, least):
        """Seats the account at the table with `amount`, or with what the
        balance holds down to `least`: the chips taken, or None (nothing
        taken) when it sits there already or cannot pay `least`."""
        with self.lock:
            taken = min(amount, self.amounts[money])
            if table_id in self.tables or taken < least:
                return None
            self.tables.add(table_id)
            self.amounts[money] -= taken
            self.on_tables[money] += taken
        self.told()
        return taken

    def to_table(self, money, amount):
        """Takes exactly `amount` onto a table the account sits at: True, or
        False (nothing taken) when the balance holds less."""
        with self.lock:
            if amount > self.amounts[money]:
                return False
            self.amounts[money] -= amount
            self.on_tables[money] += amount
        self.told()
        return True

    def stand(self, table_id, money, chips):
        """The account leaves the table: its chips there go back to the
        balance."""
        with self.lock:
            self.tables.discard(table_id)
            chips = max(0, min(chips, self.on_tables[money]))
            self.on_tables[money] -= chips
            self.amounts[money] = min(self.amounts[money] + chips, 0xFFFFFFFF)
        self.told()
        return chips


class Seating:
    """What the account has and where it sits, for one connection."""

    def __init__(self, play_money=False, wallet=None, moved=None):
        self.lock = threading.Lock()
        # The room's money: what its beams and tournaments take.
        self.money = b"P" if play_money else b"R"
        # The account's money of each kind, which a play-money table takes
        # its chips from whatever the room's money; shared with the cashier
        # when given, so that both tell the same figures.
        self.wallet = wallet if wallet is not None else Wallet()
        self.offers = {}  # table id -> the seat offered
        self.seats = {}   # table id -> [seat, chips, money]
        # Once the connection ends its seats are given up and no new one is
        # taken: a buy-in read after the end would take chips for nothing.
        self.ended = False
        # moved(table_id, 1) when the account sits down there, -1 when it
        # leaves: what the table's list row counts.
        self.moved = moved or (lambda table_id, change: None)

    @property
    def balance(self):
        return self.wallet.get(self.money)

    @staticmethod
    def money_of(table):
        return b"P" if table.get("money") == "P" else b"R"

    def sitting(self, table_id):
        """{seat: chips} of the account at that table: empty, or one seat."""
        with self.lock:
            place = self.seats.get(table_id)
            return {place[0]: place[1]} if place else {}

    def seat_at(self, table, seat, most):
        """Quick seating put the account at that seat, with the table's most
        or what it has; its balance pays for it. False when it sits there
        already (through another connection too)."""
        money = self.money_of(table)
        with self.lock:
            if self.ended or table["id"] in self.seats:
                return False
            chips = self.wallet.sit(table["id"], money, most, 0)
            if chips is None:
                return False
            self.seats[table["id"]] = [seat, chips, money]
        self.moved(table["id"], 1)
        return True

    def leave(self, table_id):
        """The account leaves that table: its chips go back to its balance.
        A log line, or None when it sat there not."""
        with self.lock:
            self.offers.pop(table_id, None)
            place = self.seats.pop(table_id, None)
            if place is None:
                return None
            seat, chips, money = place
            self.wallet.stand(table_id, money, chips)
            line = "left seat %d with %d; %s balance %d" % (seat, chips, "play" if money == b"P" else "real",
                                                            self.wallet.get(money))
        self.moved(table_id, -1)
        return line

    def leave_all(self):
        """The connection ended: every seat is left, once; log lines."""
        with self.lock:
            self.ended = True
            tables = list(self.seats)
        return ["table %d: %s" % (t, line) for t in tables for line in [self.leave(t)] if line]

    def seat_request(self, table, sub, taken):
        """The answer to "RQTS" and a log line; `taken` says whether a seat is
        another player's."""
        table_id = table["id"]
        if len(sub) != RQTS_SIZE:
            return [], "an RQTS of %d bytes, not %d" % (len(sub), RQTS_SIZE)
        seat = sub[12]
        with self.lock:
            # The account's seat there, through this connection or another.
            own = self.seats.get(table_id) or self.wallet.sits_at(table_id) or None
            if self.ended:
                return [], "an RQTS after the connection ended"
            if seat >= table["seats"] or taken(seat) or own is not None:
                reason = b"PINS" if own is not None else b"STKN"
                return [wrap(table_id, b"TSRF") + reason], "refused seat %d (%s)" % (seat, reason.decode())
            low, high = limits(table)
            money = self.money_of(table)
            balance = self.wallet.get(money)
            # Below the minimum when the account cannot afford the table.
            most = min(high, balance)
            self.offers[table_id] = seat
            offer = wrap(table_id, b"TSOK") + struct.pack(
                "<BcIcIIIBBBII", seat, money, balance, money, RATE, low, most, 0, 0, 0, high, low)
            return [offer], "offered seat %d: %d to %d, balance %d" % (seat, low, most, balance)

    def buy_in(self, table, sub):
        """The answer to "BYNR": the buy-in must be the offered seat, an
        amount within the offer, a zero byte and no password; the auto
        top-up values are the client's own."""
        table_id = table["id"]
        with self.lock:
            seat = self.offers.pop(table_id, None)
            low, high = limits(table)
            amount = struct.unpack_from("<I", sub, 13)[0] if len(sub) >= 17 else 0
            expected = None
            if seat is not None and len(sub) == BYNR_SIZE:
                expected = (wrap(table_id, b"BYNR") + struct.pack("<BIB", seat, amount, 0) + bytes(PASSWORD_SIZE)
                            + sub[30:38])
            money = self.money_of(table)
            fits = low <= amount <= high
            taken = None
            if expected is not None and sub == expected and fits and not self.ended and table_id not in self.seats:
                # Checked and taken in one step: another connection of the
                # account may spend or sit down in between.
                taken = self.wallet.sit(table_id, money, amount, amount)
            if taken is None:
                # The password field is never written to the log.
                shown = (sub[:PASSWORD_AT] + sub[PASSWORD_AT + PASSWORD_SIZE:]).hex()
                why = "no offer" if seat is None else "not as offered" if sub != expected else \
                    "amount outside the offer" if not fits else "seated already" if \
                    self.ended or table_id in self.seats or self.wallet.sits_at(table_id) else "balance too low"
                reason = b"NCSH" if why == "balance too low" else b"FAIL"
                refusal = wrap(table_id, b"BYNF") + b"\0" + reason + struct.pack("<H", 0)
                return [refusal], "BYNR refused (%s): %s" % (why, shown)
            self.seats[table_id] = [seat, taken, money]
            lower, target = struct.unpack_from("<II", sub, 30)
            answer = wrap(table_id, b"BYNS") + struct.pack("<BII", seat, lower, target)
            text = "BYNR as expected: seat %d, %d, top-up %d to %d; %s balance %d" % (
                seat, amount, lower, target, "play" if money == b"P" else "real", self.wallet.get(money))
        self.moved(table_id, 1)
        return [answer], text

    def cancel(self, table_id, sub):
        with self.lock:
            seat = self.offers.pop(table_id, None)
        if len(sub) != BYNC_SIZE:
            return "a BYNC of %d bytes, not %d" % (len(sub), BYNC_SIZE)
        return "BYNC for seat %d (offered %s)" % (sub[12], "none" if seat is None else seat)

    def rebuy_request(self, table):
        """The answer to "RQRB": what the account may add to its chips."""
        table_id = table["id"]
        with self.lock:
            place = self.seats.get(table_id)
            if place is None:
                return [wrap(table_id, b"RBNA") + struct.pack("<I", 0)], "no rebuy: not seated"
            seat, chips, _ = place
            low, high = limits(table)
            money = self.money_of(table)
            balance = self.wallet.get(money)
            # 0: nothing affordable.
            most = min(high, chips + balance) if balance else 0
            offer = wrap(table_id, b"RBAV") + struct.pack(
                "<BcIcIIII", seat, money, balance, money, RATE, low, most, chips)
            return [offer], "offered a rebuy: %d chips, stack up to %d" % (chips, most)

    def rebuy(self, table, sub):
        """The answer to "MKR2": the amount goes onto the account's chips."""
        table_id = table["id"]
        with self.lock:
            place = self.seats.get(table_id)
            if len(sub) != MKR2_SIZE or place is None:
                return [wrap(table_id, b"RBYF") + b"FAIL"], "MKR2 refused: %s" % sub.hex()
            amount = struct.unpack_from("<I", sub, 12)[0]
            if sub != wrap(table_id, b"MKR2") + struct.pack("<I", amount):
                return [wrap(table_id, b"RBYF") + b"FAIL"], "MKR2 refused: %s" % sub.hex()
            low, high = limits(table)
            money = self.money_of(table)
            if place[1] + amount > high:
                return [wrap(table_id, b"RBYF") + b"2MCH"], "MKR2 of %d refused: above %d" % (amount, high)
            if not self.wallet.to_table(money, amount):
                return [wrap(table_id, b"RBYF") + b"NCSH"], "MKR2 of %d refused: balance %d" % (
                    amount, self.wallet.get(money))
            place[1] += amount
            return [wrap(table_id, b"RBYS") + struct.pack("<I", amount)], "MKR2 as expected: %d, chips %d (%s)" % (
                amount, place[1], sub.hex())

    def more_play_money(self, payload):
        """The answer to the "CASH" request (12 zero bytes)."""
        if payload != bytes(12):
            return b"MPMR" + bytes(8) + b"SERR", "a more-play-money request of %s refused" % payload.hex()
        if self.money != b"P":
            return b"MPMR" + bytes(8) + b"SERR", "more play money asked on a real-money room"
        balance, why = self.wallet.grant(b"P", PLAY_GRANT)
        if balance is None:
            reason = b"TMPM" if why == "too much" else b"SERR"
            return b"MPMR" + bytes(8) + reason, "refused %d play chips: %s, balance %d" % (
                PLAY_GRANT, why, self.wallet.get(b"P"))
        return b"MPMG" + bytes(8) + struct.pack("<I", PLAY_GRANT), "granted %d play chips, balance %d" % (
            PLAY_GRANT, balance)
