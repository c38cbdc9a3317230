"""The room's web replay: the page its "link_gamehistory" names for a game.

The room notes each game it deals (the table and the hand script); the page
tells that hand again, step by step: the blinds and moves of each seat, the
cards dealt, the pots and the winners. A game this room did not deal gets a
page that says so. Nothing of the request reaches the page unescaped.
"""

import collections
import html
import threading

# The games a page can be asked for; older ones are forgotten.
MAX_GAMES = 10000

MOVE_WORDS = {"fold": "folds", "check": "checks", "call": "calls", "bet": "bets", "raise": "raises to",
              "post_bb": "posts the big blind", "post_sb": "posts the small blind", "post_ante": "posts the ante",
              "bringin": "brings in", "complete": "completes", "show": "shows", "muck_shown": "mucks",
              "muck_hidden": "mucks", "change_cards": "changes cards", "muck": "mucks"}

# Deals whose cards are the board's, whoever's group carries them.
BOARD_DEALS = ("flop", "turn", "river", "community_card")


class GameBook:
    """Game id -> (table name, hand script) of the games the room dealt."""

    def __init__(self, limit=MAX_GAMES):
        self.limit = limit
        self.games = collections.OrderedDict()
        self.lock = threading.Lock()

    def note(self, game, table, hand):
        with self.lock:
            self.games[game] = (table, hand)
            while len(self.games) > self.limit:
                self.games.popitem(last=False)

    def get(self, game):
        with self.lock:
            return self.games.get(game)


BOOK = GameBook()


def money(cents):
    return "$%d.%02d" % divmod(int(cents), 100)


def cards(words):
    """Cards as the script writes them; one dealt face down shows as "??"."""
    return " ".join("??" if w.startswith("#") else w for w in words)


def lines(hand):
    """The hand's steps in words, seats counted from 1."""
    told = []
    for key, words, groups, _ in hand.steps:
        if key == "move":
            seat, move = int(words[0]) + 1, words[1]
            rest = words[2:words.index("next")] if "next" in words else words[2:]
            what = MOVE_WORDS.get(move, move)
            if move == "show":
                told.append("Seat %d shows %s" % (seat, cards(rest)))
            elif rest and move in ("call", "bet", "raise", "post_bb", "post_sb", "post_ante", "bringin",
                                    "complete"):
                told.append("Seat %d %s %s" % (seat, what, money(rest[0])))
            else:
                told.append("Seat %d %s" % (seat, what))
        elif key == "deal" and words[0] in BOARD_DEALS:
            board = next((g.split(":")[1].split() for g in groups if ":" in g), [])
            told.append("Dealing the %s: %s" % (words[0].replace("_", " "), cards(board)))
        elif key == "deal":
            dealt = "; ".join("seat %d: %s" % (int(g.split(":")[0]) + 1, cards(g.split(":")[1].split()))
                              for g in groups if ":" in g)
            told.append("Dealing %s%s" % (words[0].replace("_", " "), " - " + dealt if dealt else ""))
        elif key == "draw":
            told.append("Seat %d draws" % (int(words[0]) + 1))
        elif key == "pot":
            told.append("The pot: %s" % money(words[0]))
        elif key == "win":
            told.append("Seat %d wins %s with %s" % (int(words[0]) + 1, money(words[1]), cards(words[2:])))
    return told


def page(game):
    """The page of a game id (digits only, as the room's web service checks)."""
    entry = BOOK.get(int(game))
    title = "Game #%s" % game
    if entry is None:
        body = "<p>This room dealt no game #%s since it started.</p>" % html.escape(game)
    else:
        table, hand = entry
        body = ("<p>%s - %s, blinds %s/%s</p>\n<ol>\n%s\n</ol>"
                % (html.escape(table), html.escape(hand.short), money(hand.blinds[0]), money(hand.blinds[1]),
                   "\n".join("<li>%s</li>" % html.escape(line) for line in lines(hand))))
    return ("<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>%s</title></head>"
            "<body style=\"background:#1f2a33;color:#e8edf0;font-family:sans-serif\"><h1>%s</h1>\n%s\n"
            "</body></html>\n" % (html.escape(title), html.escape(title), body)).encode("utf-8")
