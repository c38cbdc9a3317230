#!/usr/bin/env python3
"""Deals the scripted hands of hands/*.hand as the room's table packets.

A hand script is a readable text, one step a line (a line starting with "#"
is a comment):

    game HOLD holdem            the game code of the game start, a short name
    table Aldebaran             the table name of the game start
    blinds 25 50                small and big blind (cents)
    limit F                     the game's limit, whatever the table's (N, P, F)
    button -                    the dealer button's seat; "-": the game has none
                                (default: seat 4)
    player 0 ann 1000           a seat, its nickname and its money at the start
    start                       the game start ("GBGN")
    move 2 bet 100 next 4       a player's move ("PLMV"); "next -" when nobody acts
    move 2 show Qh Qd next 4    a move that shows cards
    deal flop next 0 | 0: Qs Jd 2c | 2: ...   cards dealt ("DCDS"), per seat
    draw 2 next 4 | #254        a seat's exchanged cards ("DGCD")
    state draw_1 0              the game state and the seat it names ("GSCD")
    pot 150                     the round's bets into the main pot ("CH2P")
    showdown 2 2                the first seat to show and how many show ("SDWN")
    win 2 750 Qh Qd Qs Jd 7h    a pot winner with the winning cards ("PWIN")

Cards are "Ah", "Td" ... (ranks A23456789TJQK, suits hsdc) or "#254" for a
card dealt face down. Every step becomes the payload of one table packet of
group "PKRT" for the table: "TMSG", the table id, the tag and the fields,
little-endian, with the move id counting up from 1.

Run on its own it prints the packets of a script, one hex line each:
    handdealer.py hands/holdem.hand 1001 [viewer seat or -] [game id]
                  [--table-name NAME] [--stacks SEAT:MONEY,...] [--seats N]
"""

import functools
import os
import struct
import sys

HANDS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "hands")
GAME_ID = 4711
SEATS = 10
# A seat of the table, occupied, in the game, in the hand; a seat nobody
# takes is still a seat of the table.
IN_HAND = 0x0001 | 0x0002 | 0x0040 | 0x0080
FREE_SEAT = 0x0001
SITTING = 0x0001 | 0x0002  # seated, not dealt in

MOVES = {"fold": 1, "check": 2, "call": 3, "bet": 4, "raise": 6, "post_bb": 10, "post_sb": 11, "post_ante": 15,
         "bringin": 17, "complete": 18, "show": 20, "muck_shown": 22, "muck_hidden": 23, "change_cards": 25,
         "muck": 26}
# Moves whose amount goes into the player's bet of the round.
BETTING = {"call", "bet", "raise", "post_bb", "post_sb", "post_ante", "bringin", "complete"}
DEALS = {"down_cards": 1, "flop": 2, "turn": 3, "river": 4, "seventh_street": 5, "community_card": 6,
         "reveal_selected": 12}
DRAW_CARDS = 11
STATES = {"round_1": 11, "round_2": 12, "round_3": 13, "round_4": 14, "draw_1": 16, "draw_2": 17, "draw_3": 18,
          "showdown": 20, "card_choice": 40, "game_finished": 43}


class ScriptError(ValueError):
    pass


def card(text):
    if text.startswith("#"):
        value = int(text[1:])
        if not 0 <= value <= 255:
            raise ScriptError("card %r" % text)
        return value
    if len(text) != 2 or text[0] not in "A23456789TJQK" or text[1] not in "hsdc":
        raise ScriptError("card %r" % text)
    return "hsdc".index(text[1]) * 13 + "A23456789TJQK".index(text[0])


def cards(words):
    return bytes(card(w) for w in words)


def seat_of(text):
    if text == "-":
        return 255
    seat = int(text)
    if not 0 <= seat < SEATS:
        raise ScriptError("seat %r" % text)
    return seat


class Hand:
    """One parsed script: its header and its steps as (tag, words, groups)."""

    def __init__(self, path):
        self.path = path
        self.name = os.path.splitext(os.path.basename(path))[0]
        self.code = b"HOLD"
        self.short = self.name
        self.table = "Table"
        self.blinds = (25, 50)
        # The game's own limit letter (None: the table's), and the button's
        # seat (255: a game without one, such as stud).
        self.limit = None
        self.button = 4
        self.players = {}
        self.steps = []
        self.has_game = False
        with open(path, encoding="utf-8") as f:
            for number, line in enumerate(f, 1):
                # Whole-line comments only: "#254" is a card.
                if line.strip().startswith("#") or not line.strip():
                    continue
                try:
                    self.read(line, number)
                except (ScriptError, ValueError, IndexError) as e:
                    raise ScriptError("%s:%d: %s" % (path, number, e))
        # Every step is dealt once here, so a broken script fails on loading.
        Dealer(self, 0).packets()

    def read(self, line, number):
        head, *groups = [part.strip() for part in line.split("|")]
        words = head.split()
        key = words[0]
        if key == "game":
            self.has_game = True
            self.code = words[1].encode("latin-1")
            self.short = words[2] if len(words) > 2 else self.name
        elif key == "table":
            self.table = " ".join(words[1:])
        elif key == "blinds":
            self.blinds = (int(words[1]), int(words[2]))
        elif key == "limit":
            if words[1] not in ("N", "P", "F"):
                raise ScriptError("limit %r" % words[1])
            self.limit = words[1]
        elif key == "button":
            self.button = seat_of(words[1])
        elif key == "player":
            self.players[seat_of(words[1])] = (words[2], int(words[3]))
        elif key in ("start", "move", "deal", "draw", "state", "pot", "showdown", "win"):
            if not self.has_game:
                raise ScriptError("a step before the game line")
            self.steps.append((key, words[1:], groups, number))
        else:
            raise ScriptError("unknown step %r" % key)


class Dealer:
    """Turns the steps of a hand into table packets, keeping the bets of the
    round and the move id as the room does."""

    def __init__(self, hand, table_id, viewer=0, game_id=GAME_ID, seats=6, stacks=None, table_name=None,
                 sitting=None, stakes=None, kind=b"NNR"):
        self.hand = hand
        # The table's limit, table type and money letters, which every game
        # start repeats as its table information says them: the client
        # takes its money type from each.
        self.kind = bytes(kind)[:3]
        if hand.limit:
            self.kind = hand.limit.encode("latin-1") + self.kind[1:]
        # The table's (small blind, big blind): every amount of the script,
        # written for its own blinds, goes in that proportion, so the hand is
        # played at the stakes the table is listed with.
        self.stakes = tuple(stakes) if stakes else hand.blinds
        self.scale = (self.stakes[1], hand.blinds[1]) if hand.blinds[1] else (1, 1)
        self.table_id = table_id
        self.game_id = game_id
        # Seats taken by a player who sits out the scripted hand (seat ->
        # money): the game start shows them seated with their money.
        self.sitting = {s: m for s, m in (sitting or {}).items() if s not in hand.players}
        # The table's seat count, which every game start carries.
        self.seats = seats
        # The seat whose down cards the client may see; None for a watcher.
        self.viewer = viewer
        self.move_id = 0
        self.bets = [0] * SEATS
        # The table's name in the game start; the script's when not given.
        self.table_name = table_name if table_name is not None else hand.table
        # Each seat's money at the start: with `stacks` (seat -> money, what
        # the table's players hold) a seat keeps its own unless it cannot pay
        # what the script has it put in; then it starts with the script's
        # money, as after a top-up.
        spent = self.spent()
        self.start_stacks = {}
        for seat, (_, script_money) in hand.players.items():
            money = self.amount(script_money)
            kept = stacks.get(seat) if stacks else None
            self.start_stacks[seat] = kept if kept is not None and kept >= spent.get(seat, 0) else money
        self.end_stacks = dict(self.start_stacks)
        for seat, amount in spent.items():
            self.end_stacks[seat] = self.end_stacks.get(seat, 0) - amount
        for seat, amount in self.won().items():
            self.end_stacks[seat] = self.end_stacks.get(seat, 0) + amount

    def amount(self, script_amount):
        """An amount of the script at the table's stakes."""
        return script_amount * self.scale[0] // self.scale[1]

    def spent(self):
        """What each seat puts into the pots over the script."""
        out = {}
        for key, words, _, _ in self.hand.steps:
            if key == "move" and words[1] in BETTING:
                rest = words[2:words.index("next")]
                seat = seat_of(words[0])
                out[seat] = out.get(seat, 0) + (self.amount(int(rest[0])) if rest else 0)
        return out

    def won(self):
        """What each seat takes from the pots over the script."""
        out = {}
        for key, words, _, _ in self.hand.steps:
            if key == "win":
                seat = seat_of(words[0])
                out[seat] = out.get(seat, 0) + self.amount(int(words[1]))
        return out

    def head(self, tag):
        return b"TMSG" + struct.pack("<I", self.table_id) + tag

    def next_move(self):
        self.move_id += 1
        return struct.pack("<II", self.game_id, self.move_id)

    def packets(self):
        return [self.packet(step) for step in self.hand.steps]

    def packet(self, step):
        key, words, groups, number = step
        try:
            return getattr(self, "step_" + key)(words, groups)
        except (ScriptError, ValueError, IndexError, KeyError) as e:
            raise ScriptError("%s:%d: %s" % (self.hand.path, number, e))

    def step_start(self, words, groups):
        hand = self.hand
        out = self.head(b"GBGN") + struct.pack("<I", self.game_id) + bytes(19)
        out += self.table_name.encode("latin-1")[:20].ljust(20, b"\0") + hand.code[:4].ljust(4, b"\0") + self.kind
        small, big = self.stakes
        out += struct.pack("<IIII", big, big * 2, small, big) + bytes([hand.button, 0, 0, self.seats]) + bytes(4)
        out += b"".join(struct.pack("<H", IN_HAND if s in hand.players else SITTING if s in self.sitting else FREE_SEAT)
                        for s in range(SEATS))
        out += b"".join(struct.pack("<I", self.start_stacks.get(s, self.sitting.get(s, 0))) for s in range(SEATS))
        self.bets = [0] * SEATS
        return out

    def step_move(self, words, groups):
        seat, name = seat_of(words[0]), words[1]
        if name not in MOVES:
            raise ScriptError("move %r" % name)
        nxt = seat_of(words[words.index("next") + 1])
        rest = words[2:words.index("next")]
        out = self.head(b"PLMV") + self.next_move() + struct.pack("<BBH", seat, nxt, MOVES[name])
        if name == "show":
            shown = cards(rest)
            values = [shown[i] if i < len(shown) else 255 for i in range(10)]
        else:
            amount = self.amount(int(rest[0])) if rest else 0
            if name in BETTING:
                self.bets[seat] += amount
            values = [amount] + [0] * 9
        return out + b"".join(struct.pack("<I", v) for v in values) + b"\0"

    def seat_cards(self, groups):
        dealt = {}
        for group in groups:
            seat, _, text = group.partition(":")
            dealt[seat_of(seat.strip())] = cards(text.split())
        return dealt

    def step_deal(self, words, groups):
        kind = DEALS[words[0]]
        nxt = seat_of(words[words.index("next") + 1])
        dealt = self.seat_cards(groups)
        out = self.head(b"DCDS") + self.next_move() + struct.pack("<HBBB", kind, 0, nxt, 0)
        for seat in range(SEATS):
            row = dealt.get(seat, b"")
            # Nobody but the viewer sees a down card of seat 0's script view.
            if kind in (1, 12) and seat == 0 and self.viewer != 0:
                row = bytes(254 if c != 255 else 255 for c in row)
            out += row[:7].ljust(7, b"\xff")
        return out

    def step_draw(self, words, groups):
        seat = seat_of(words[0])
        nxt = seat_of(words[words.index("next") + 1])
        drawn = cards(groups[0].split()) if groups else b""
        if seat == 0 and self.viewer != 0:
            drawn = bytes(254 for _ in drawn)
        return self.head(b"DGCD") + self.next_move() + struct.pack("<BBBB", DRAW_CARDS, seat, nxt, len(drawn)) + drawn

    def step_state(self, words, groups):
        return self.head(b"GSCD") + struct.pack("<HB", STATES[words[0]], seat_of(words[1]))

    def step_pot(self, words, groups):
        out = self.head(b"CH2P") + self.next_move() + struct.pack("<BII", 1, self.amount(int(words[0])), 0)
        out += b"".join(struct.pack("<I", bet) for bet in self.bets)
        self.bets = [0] * SEATS
        return out

    def step_showdown(self, words, groups):
        return self.head(b"SDWN") + self.next_move() + struct.pack("<BB", seat_of(words[0]), int(words[1]))

    def step_win(self, words, groups):
        seat, amount = seat_of(words[0]), self.amount(int(words[1]))
        shown = cards(words[2:])[:5].ljust(5, b"\xff")
        return (self.head(b"PWIN") + self.next_move() + b"\x01" + b"WINR" + struct.pack("<BBBI", 1, seat, 0, amount)
                + shown + b"\xff")


class HandLoop:
    """Deals the scripted hands one after the other, for ever, on one table.

    The room asks it what is due (pull, no thread of its own): due(now) gives
    the payloads to send at monotonic time `now`, next_time() when the next
    one is due. Before each hand the table information of the hand's game
    goes out (table_info(code) gives its payload: the client makes the
    hand's engine from it), then the steps follow `step_ms` apart, and
    `pause_ms` pass between two hands. The watching client sees no down
    cards but its own (viewer None: none at all; a function of the hand
    gives the viewer of each hand)."""

    def __init__(self, table_id, table_info, start, step_ms=900, pause_ms=3000, viewer=None, hands=None, seats=6,
                 stacks=None, table_name=None, sitting=None, game_ids=None, stakes=None, kind=b"NNR"):
        self.table_id = table_id
        # The table's limit, table type and money letters (Dealer).
        self.kind = kind
        # The table's (small blind, big blind), which every hand takes.
        self.stakes = stakes
        # game_ids() gives each new hand's game id (a room's own counter, so
        # that a reconnected client never sees an id twice); else they count
        # up from GAME_ID + 1.
        self.game_ids = game_ids
        self.seats = seats
        # With stacks (seat -> money) each seat's money goes on from hand to
        # hand: what a hand leaves is what the next one starts with.
        # hand_stacks is what the hand now being dealt started with.
        self.stacks = dict(stacks) if stacks is not None else None
        self.hand_stacks = dict(stacks) if stacks is not None else {}
        self.table_name = table_name
        # sitting() gives the seats taken by players outside the scripts.
        self.sitting = sitting
        self.table_info = table_info
        self.step_s = step_ms / 1000.0
        self.pause_s = pause_ms / 1000.0
        self.viewer = viewer
        self.hands = hands if hands is not None else all_hands()
        self.index = 0
        self.game_id = GAME_ID
        self.queue = []
        self.at = start

    def next_time(self):
        return self.at

    def between_hands(self):
        """True when the next payload due begins a new hand."""
        return not self.queue

    def hold(self, until):
        """Nothing is due before monotonic time `until`."""
        self.at = max(self.at, until)

    def due(self, now, hands=None):
        """The payloads due at `now`; at most `hands` new hands begin (None:
        any number)."""
        out = []
        while now >= self.at:
            if not self.queue:
                if hands is not None:
                    if hands <= 0:
                        break
                    hands -= 1
                hand = self.hands[self.index % len(self.hands)]
                self.index += 1
                self.game_id = self.game_ids() if self.game_ids else self.game_id + 1
                viewer = self.viewer(hand) if callable(self.viewer) else self.viewer
                sitting = self.sitting() if callable(self.sitting) else None
                dealer = Dealer(hand, self.table_id, viewer, self.game_id, self.seats, self.stacks, self.table_name,
                                sitting, self.stakes, self.kind)
                packets = dealer.packets()
                if self.stacks is not None:
                    self.hand_stacks = dict(self.stacks)
                    self.hand_stacks.update(dealer.start_stacks)
                    self.stacks.update(dealer.end_stacks)
                self.queue = [self.table_info(hand.code)] + packets
            out.append(self.queue.pop(0))
            self.at += self.step_s if self.queue else self.pause_s
        return out


def all_hands():
    """The seven scripted hands, in the order the room deals them."""
    return list(read_hands())


@functools.lru_cache(maxsize=None)
def read_hands():
    # Read once: a seat click or a table opened on a room out of open
    # files failed on the scripts and ended the client's connection.
    order = ["holdem", "omaha", "stud", "badugi", "2to7", "choice", "5card"]
    return tuple(Hand(os.path.join(HANDS, name + ".hand")) for name in order)


def main():
    import argparse
    parser = argparse.ArgumentParser(description="Prints the packets of a hand script, one hex line each.")
    parser.add_argument("script")
    parser.add_argument("table_id", type=int)
    parser.add_argument("viewer", nargs="?", default="0", help="the viewer's seat, or - for none (default 0)")
    parser.add_argument("game_id", nargs="?", type=int, default=GAME_ID)
    parser.add_argument("--table-name", help="the table's name in the game start (default: the script's)")
    parser.add_argument("--stacks", default="", help="SEAT:MONEY,... that the seats bring (default: the script's)")
    parser.add_argument("--seats", type=int, default=6, help="the table's seat count (default %(default)s)")
    parser.add_argument("--stakes", metavar="SMALL,BIG", help="the table's blinds (default: the script's)")
    args = parser.parse_args()
    viewer = None if args.viewer == "-" else int(args.viewer)
    try:
        stacks = {seat_of(seat): int(money) for seat, _, money in
                  (item.partition(":") for item in args.stacks.split(",") if item)} or None
        stakes = tuple(int(part) for part in args.stakes.split(",")) if args.stakes else None
        if stakes is not None and len(stakes) != 2:
            raise ValueError("--stakes takes SMALL,BIG")
        packets = Dealer(Hand(args.script), args.table_id, viewer, args.game_id, args.seats, stacks,
                         args.table_name, stakes=stakes).packets()
    except (ScriptError, OSError, ValueError) as e:
        sys.exit(str(e))
    for packet in packets:
        print(packet.hex())


if __name__ == "__main__":
    main()
