#!/usr/bin/env python3
"""The local room: a room on this machine that a person runs the client against.

It serves, on 127.0.0.1, the encryption-key service and the game server on
the ports the installation's configuration points at, answers the client's
hello, keeps the connection alive (each keep-alive with the players, tables
and tournaments of its lobby lists and a bad-beat jackpot), and accepts a
login for one account (any other name or password is refused with "WRNG");
what touches the account needs that login on the connection, and without
it gets the answer for a connection that has not logged in (loginrule.py).
It serves the fake room's DEMO_TABLE (with --tables, copies of it under the
next ids too) and every ring-game table of its lobby list, which the client
opens from the lobby: the room confirms the connection and sends the table
information (a table of fewer than five seats stays empty). The login lists
no table; with --open-at-login it lists the room's own tables, which the
client then opens by itself. A disconnect request ends the connection the way
the real room does. Once a table's information is out,
the room deals the scripted hands of hands/*.hand on it in a loop (handdealer.py),
Alice, Bob and Carol playing at seats 0, 2 and 4 while the client watches,
until the client leaves the table or the connection ends. The lobby gets its
tables' players and waiting lists and the account's own waiting-list places
(waitinglists.py), buys into the room's two beams (beams.py) and follows the
listed tournaments in the tournament lobby (trnlobby.py). It keeps the
account's buddy list while it runs (buddies.py): the seated players are
online, the other players it knows offline, and a buddy's entry learns at
which of its tables that player sits. It serves through
the fake room's automatic mode (fakeroom.py) and runs until it is stopped
(Ctrl+C or SIGTERM).

Usage: localroom.py --config Contents/Resources/config.sqlite
                    [--account NAME:PASSWORD]   (default demo:demo)
                    [--accounts FILE]           (the accounts' money and
                                                play chips kept there across
                                                the room's restarts, chips
                                                left on a table included;
                                                by default only while the
                                                room runs)
                    [--log FILE]                (the log to the end of
                                                FILE; the console keeps what
                                                the player must read)
                    [--keepalive-ms N]          (default 5000)
                    [--table-delay-ms N]        (default 0: the table
                                                information that long after
                                                its request)
                    [--tables N]                (default 1: N demo
                                                tables, 1 to 24)
                    [--open-at-login]           (the login lists the room's
                                                own tables, and the client
                                                opens them by itself)
                    [--jackpot CENTS]           (default 123456789: the
                                                bad-beat jackpot the
                                                keep-alives carry in
                                                the room's money: chips
                                                in a room of play money)
                    [--seats N]                 (default 6: the seats of
                                                each table, 5 to 10)
                    [--step-ms N]               (default 900: between two
                                                steps of a hand)
                    [--pause-ms N]              (default 3000: between two
                                                hands)
                    [--deal-on-stdin]           (each hand, on any table,
                                                waits for a line on standard
                                                input: a test's go-ahead)
                    [--play HAND]               (the account takes seat 0 in
                                                that hand at the seat table
                                                (--seat-table), e.g. holdem: the room
                                                asks it for the seat's folds,
                                                checks and calls, and logs
                                                whether each move it gets is the
                                                script's, byte for byte)
                    [--drop-on-stdin]           (each line on standard input
                                                ends the newest connection, as
                                                a network fault would: a test's
                                                way to make the client
                                                reconnect)
                    [--texts FILE]              (default clienttexts.txt
                                                beside the room: the texts the
                                                lobby asks for with "RTXT")
                    [--lobby-tables N]          (default 0: made-up tables
                                                the lobby lists besides those
                                                of lobby_tables.txt)
                    [--lobby-tournaments N]     (default 0: made-up
                                                tournaments besides those of
                                                lobby_tournaments.txt)
                    [--list-change-ms N]        (default 3000: between two
                                                rounds of changes on the
                                                shown list)
                    [--list-changes N]          (default 3: rows changed in
                                                a round)
                    [--made-up-kind GAME,LIMIT,MONEY]
                                                (the made-up tables all of
                                                that kind, e.g. HOLD,N,R)
                    [--buddies NAME,NAME]       (the account's buddies at
                                                the start; the room's
                                                players only)
                    [--sit-in]                  (the account takes seat 0 in
                                                every hand at the seat table,
                                                asked for its moves
                                                as with --play; a move it does
                                                not make in time the room plays
                                                from the script)
                    [--wait-ms N]               (default 25000: how long the
                                                room waits for the account's
                                                move before it plays the
                                                script's)
                    [--flood AFTER,SECONDS]     (chat lines to the first
                                                table the login opens, as
                                                fast as the client takes
                                                them, from AFTER seconds
                                                after the login for SECONDS)
                    [--chatter]                 (the seated players say a line
                                                at the start of each hand, an
                                                observer and the room's admin
                                                among them)
                    [--play-money | --real-money]
                                                (the tables play for play
                                                chips, or for the money of
                                                their rows; by default as the
                                                installation's "moneytype"
                                                says: 1, play money only. The
                                                account starts with fewer play
                                                chips than a hold'em table's
                                                minimum and asks for more)
                    [--seat-table ID[,ID...]|all] (default the first demo
                                                table: where --play and --sit-in
                                                seat the account; elsewhere it
                                                sits only where it buys in)
                    [--tournament]              (the login lists a tournament
                                                table too; with --sit-in the
                                                room offers a rebuy or add-on
                                                there after each hand)
                    [--seated-in TOURNAMENT]    (with --tournament: the
                                                account plays that running
                                                tournament of the lobby's
                                                list at the tournament
                                                table, which the tournament
                                                lobby's go-to-seat ("RTST")
                                                opens)
                    [--rebuy-seconds S[,S...]]  (default 30: the answer time
                                                of the offers, in turn, the
                                                last for the rest)
                    [--reserved-seat S]         (S seconds after the login,
                                                and after each answer, a seat
                                                is kept for the account at a
                                                table the login does not open;
                                                two offers)
                    [--sng-seconds BUST,FINAL]  (default 20,45: in the
                                                account's sit-and-go while
                                                nobody has its table open, a
                                                player busts out every BUST
                                                seconds, the places go by
                                                chips FINAL seconds after
                                                the last; sitandgo.py)
                    [--reserved-seconds S[,S...]]
                                                (default 15: how long
                                                each kept seat is kept, in
                                                turn, the last for the rest)
       localroom.py --print-list tables|beams|tournaments|sngs
                    [--lobby-tables N] [--lobby-tournaments N]
                    [--select GAMES,MONEY,LIMITS]
                                                (the list's transfer and main
                                                information in hex, one payload
                                                a line: what the room sends)

The lobby's requests for its texts ("RTXT") are answered with "TTXT" from
the texts file, and web-session requests ("RWI2") with "WSI2", which echoes
the link with a made-up session, to the module and requester that asked;
the core's web-session requests by link id ("RWID") get "WSID" the same way.
The rules pages of the first lobby's link buttons (/rules and
/rules/<game>) are served on the web port beside the other lobby pages,
whatever session their address carries.
The core's request for the list of forbidden programs ("RQPC") gets an empty,
complete list ("PRCH" closed by "MDEE"), and its cashier request ("RQC2") the
account's currency, balances and points ("CIN2"), the ones its buy-ins take
from; every login gets them unasked too. The web service serves the lobby's news and others pages
("/news", "/games") beside the game history, and every other page, player
picture, settings synchronisation and web-server post the installation's
links name (webpages.py); the synchronisation takes only the sessions the
room gave a logged-in connection for it. A cartoon avatar the lobby's
arrows choose ("SAVT") is logged.
The lobby's list selection ("LLSL" of kind 1 to 4; read with the
second-generation lobby's game and money bits when the configuration starts
that lobby, "pokerlobbytype" qml2) is answered with the
list's transfer (tables and beams of the selected games, money types and
limits, sit-and-gos of lobby_sngs.txt, scheduled tournaments), its main-information requests with one reply ("RTD5" with
"TD5R", "RSG5" with "SGD6", "RTR5" with "TRD6"), and every few seconds a few
rows of the shown list change (lobbylists.py).
A chat line the client sends ("TCHT") comes back to it as the room's chat
line under the account's nick, and the room logs its bytes.
A click on an open seat ("RQTS") is offered with "TSOK" from the table's
limits and the account's balance; the buy-in ("BYNR") is checked byte for
byte, answered with "BYNS", and the account sits at that seat with its
chips from the next hand on; a rebuy ("RQRB", "MKR2") adds to them, and
more play chips ("CASH") come on a play-money room (seating.py). Leaving the
table ("RQTD") or the connection's end gives the chips back to the balance;
the table's list row counts the account while it sits.
Each keep-alive carries the room's clock in milliseconds as its echoed
value; the client's answer gives it back, and the round trip it took goes to
every table the connection has open ("RTTM"), which the table's title shows
as the connection's quality.
A sit-and-go the account registered for is dealt at a table of its own once
it fills, and pays the account's prize at its end (sitandgo.py); the room's
clock fills and starts sit-and-gos whatever lists are shown.
The tournament table, its rebuy and add-on offers ("TRAV", answered "TRRQ"),
the account's standing ("RMTI", answered "CTIR") and the reserved seat
("SRSV", answered "RQTC" or "RLWL") are tournament.py's.
"""

import argparse
import hashlib
import http.server
import os
import queue
import random
import signal
import socket
import sqlite3
import struct
import sys
import threading
import time
import urllib.parse
import weakref

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import fakeroom  # noqa: E402
import handdealer  # noqa: E402
import lobbylists  # noqa: E402
import loginrule  # noqa: E402
import accounts  # noqa: E402
import beams  # noqa: E402
import buddies  # noqa: E402
import quickseating  # noqa: E402
import replaypage  # noqa: E402
import webpages  # noqa: E402
import seating  # noqa: E402
import sitandgo  # noqa: E402
import tournament  # noqa: E402
import trnlobby  # noqa: E402
import waitinglists  # noqa: E402

MAX_TABLES = 24  # the login answer's table list
JACKPOT = 123456789  # 1,234,567.89 in the room's money
# The players the demo tables seat, online for the buddy list.
SEATED_PLAYERS = [p[0] for p in fakeroom.DEMO_TABLE["players"] if p]
BUDDY_MODULE = 3
TEXTS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "clienttexts.txt")
# The records of a "TTXT" in their order, with the name each has in the
# texts file; the first record's tag is the packet's own.
TEXT_RECORDS = [(b"TTXT", "ticker"), (b"PPUP", "popup"), (b"BGWN", "bigwinners"), (b"TDAY", "today")]

# What comes before each row of a table list's transfer: the packet's head
# and the length of its one sub-packet, the same for every row.
LIST_PACKET_PREFIX = fakeroom.build_packet("LOBB", 1, 0, [lobbylists.change_record(
    {"id": 0, "timestamp": 0, "bits": 0, "players": 0, "waiting": 0, "big_blind": 0})])[:13]


# Where say() reaches the player: the error channel, or with --log the
# terminal it had before the log file took its place.
CONSOLE = sys.stderr


def log(text):
    """A line of the room's log: what it answered and did. On the error
    channel, which --log points at the log file."""
    sys.stderr.write("local room: %s\n" % text)
    sys.stderr.flush()


def say(text):
    """A line the player must read (where the room serves, the account's
    money, a file it cannot use): on the console, and in the log."""
    log(text)
    if CONSOLE is not sys.stderr:
        CONSOLE.write("local room: %s\n" % text)
        CONSOLE.flush()


def log_to(path):
    """From now on the error channel writes to the end of `path` (Python's
    own reports too, whatever a thread raises), and only say() reaches the
    console."""
    global CONSOLE
    fd = os.open(path, os.O_WRONLY | os.O_APPEND | os.O_CREAT, 0o644)
    sys.stderr.flush()
    CONSOLE = os.fdopen(os.dup(2), "w", buffering=1, errors="replace")
    os.dup2(fd, 2)
    os.close(fd)


def read_config(path):
    """The game server's port and the key service's port and paths."""
    with sqlite3.connect("file:%s?mode=ro" % urllib.parse.quote(path), uri=True) as db:
        rows = dict(db.execute("SELECT COV_cKey, COV_cValue FROM tbl_config"))
    server = rows.get("clientip_1", "")
    host, _, ports = server.partition(":")
    if host != "127.0.0.1" or not ports:
        raise SystemExit("the configuration's game server is not on this machine: %r" % server)
    game_port = int(ports.split(",")[0])
    key_links = [urllib.parse.urlsplit(rows.get(k, "")) for k in ("link_encryptionkey_add", "link_encryptionkey_update")]
    web_ports = {link.port for link in key_links if link.hostname == "127.0.0.1"}
    if len(web_ports) != 1:
        raise SystemExit("the configuration's key service is not on one local port")
    return game_port, web_ports.pop(), {link.path for link in key_links}


def read_lobby_types(path):
    """The lobby types the installation offers ("pokerlobbytype")."""
    with sqlite3.connect("file:%s?mode=ro" % urllib.parse.quote(path), uri=True) as db:
        rows = dict(db.execute("SELECT COV_cKey, COV_cValue FROM tbl_config"))
    return rows.get("pokerlobbytype", "")


def read_history_path(path):
    """The path of the configured game-history page when this room's web
    service is the one it points at; None otherwise."""
    with sqlite3.connect("file:%s?mode=ro" % urllib.parse.quote(path), uri=True) as db:
        rows = dict(db.execute("SELECT COV_cKey, COV_cValue FROM tbl_config"))
    link = urllib.parse.urlsplit(rows.get("link_gamehistory", ""))
    _, web_port, _ = read_config(path)
    if link.hostname != "127.0.0.1" or link.port != web_port:
        return None
    return link.path


def game_history_page(game):
    """The room's page of one game, as the client's web replay button opens it."""
    return replaypage.page(game)


def read_texts(path):
    """The lobby's texts from the texts file: name -> UTF-8 bytes."""
    texts = {}
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            if not line.strip() or line.lstrip().startswith("#"):
                continue
            name, sep, text = line.partition(":")
            name = name.strip()
            if not sep or name not in dict((n, t) for t, n in TEXT_RECORDS):
                raise SystemExit("%s:%d: expected one of %s, a colon and the text"
                                 % (path, number, ", ".join(n for _, n in TEXT_RECORDS)))
            # A record's length is 16 bits.
            texts[name] = text.strip().encode("utf-8")[:0xFFFF]
    return texts


def client_texts(texts):
    """The "TTXT" payload: four records, each a tag, a 16-bit length and
    the text."""
    return b"".join(tag + struct.pack("<H", len(texts.get(name, b""))) + texts.get(name, b"")
                    for tag, name in TEXT_RECORDS)


def web_session_by_id(request):
    """The "WSID" answer to an "RWID" request: the link id as asked and a
    made-up session; None when the request is not the 8 bytes it must be."""
    if len(request) != 8:
        return None
    return b"WSID" + request[4:8] + os.urandom(16).hex().encode("ascii")


def money_text(cents):
    return "%d.%02d" % divmod(cents, 100)


def cashier_information(account):
    """The "CIN2" answer to "RQC2": the account's currency, balances and
    points, as its tables take them: the same figures until it buys in or
    gets more play chips."""
    answer = (b"CIN2" + bytes(12) + account.currency
              + struct.pack("<II", account.wallet.get(b"R"), account.wallet.get(b"P")) + bytes(5)
              + struct.pack("<II", account.real_points, account.play_points))
    return answer


# The pages of the second-generation lobby's menu links ("link_news",
# "link_others") and of the first lobby's link buttons; the session the
# client adds to the link is not checked.
LOBBY_PAGES = {
    "/news": ("News", "The tables are open around the clock. This week: a freeroll every evening at 20:00."),
    "/games": ("More games", "Other games of the room are on their way."),
    # The rules the first lobby's link buttons show.
    "/rules": ("Game rules", "Every game of the room is dealt by the rules of the game it names."),
    "/rules/holdem": ("Hold'em", "Two cards each, five on the board; the best five of seven win."),
    "/rules/omaha": ("Omaha", "Four cards each; exactly two of them and three of the board make a hand."),
    "/rules/sevencardstud": ("7 Card Stud", "Seven cards each, three down and four up; no board."),
    "/rules/tournaments": ("Tournaments", "Everybody starts with the same chips; the blinds rise by level."),
    # A tournament's pages ("link_tournament", "link_trnprizes",
    # "link_trnlevels"); the tournament id in the query is not read.
    "/tournament": ("Tournament", "Every tournament of the room is played to the end; the last player standing wins."),
    "/tournament/prizes": ("Prizes", "1st place 50%, 2nd place 30%, 3rd place 20% of the prize pool."),
    "/tournament/levels": ("Blind levels", "Level 1: 10/20, level 2: 15/30, level 3: 25/50, level 4: 50/100; "
                           "ten minutes each."),
    # The beam panel's information page ("link_beaminfo"): a small frame, no
    # heading.
    "/beams": ("", "One buy-in seats you at every table of the beam; its chips follow you from table to table."),
}


def lobby_page(path):
    """A page the lobby shows inside itself, or None."""
    if path not in LOBBY_PAGES:
        return None
    return webpages.render(*LOBBY_PAGES[path])


# The list of forbidden programs the room keeps: none. "MDEE" closes it, so
# the client knows the list is complete.
PROCESS_LIST = b"PRCH" + b"MDEE"


def web_session(request):
    """The "WSI2" answer to an "RWI2" request: the link as it came and a
    made-up session; None when the request breaks its layout."""
    if len(request) < 6:
        return None
    length = struct.unpack_from("<H", request, 4)[0]
    link = request[6:6 + length]
    if len(link) != length:
        return None
    return b"WSI2" + struct.pack("<H", length) + link + os.urandom(16).hex().encode("ascii")


class Account:
    """The one account the room lets in, and the key every client gets."""

    def __init__(self, name, password, store=None):
        self.name = name
        self.password_hash = hashlib.md5(password.encode("latin-1")).hexdigest().upper()
        self.key = os.urandom(64)
        # What the cashier says of the account: dollars, its money and play
        # chips (those its buy-ins take) and a few points.
        self.currency = b"R"
        # With a store, what the account had when the room last ended (or
        # fresh figures), and every change kept there.
        self.store = store
        kept = store.amounts(name) if store is not None else None
        self.wallet = seating.Wallet(*((kept[b"R"], kept[b"P"]) if kept else ()),
                                     changed=(lambda totals: store.save(name, totals)) if store is not None else None)
        if store is not None:
            say("account %s: %s, %d play chips%s" % (name, money_text(self.wallet.get(b"R")), self.wallet.get(b"P"),
                                                       " as kept" if kept else ", fresh"))
        # Tournament points in hundredths, as the cashier and the
        # registration offer tell them: enough for a satellite's 5 points.
        self.real_points = 1200
        self.play_points = 1500
        self.lock = threading.Lock()
        self.next_client_id = 1000

    def new_client_id(self):
        with self.lock:
            self.next_client_id += 1
            return self.next_client_id


class AccountPurse:
    """The account's balances and tournament points as its registrations
    pay them: the balance the lobby shows (the wallet's), and the points of
    the room's money that the cashier tells."""

    def __init__(self, account, money):
        self.account = account
        self.points_kind = "play_points" if money == b"P" else "real_points"

    def balance(self, money):
        return self.account.wallet.get(money)

    def take(self, money, amount, key):
        return self.account.wallet.hold(key, money, amount)

    def give(self, money, amount, key):
        self.account.wallet.stand(key, money, amount)

    def spend(self, money, amount, key):
        self.account.wallet.spend_held(key, money, amount)

    def points(self):
        with self.account.lock:
            return getattr(self.account, self.points_kind)

    def take_points(self, amount):
        with self.account.lock:
            held = getattr(self.account, self.points_kind)
            if amount > held:
                return False
            setattr(self.account, self.points_kind, held - amount)
            return True

    def give_points(self, amount):
        with self.account.lock:
            setattr(self.account, self.points_kind, getattr(self.account, self.points_kind) + amount)


# The scripts' seat whose down cards its viewer sees: the account's seat in
# the hand it plays.
PLAYER_SEAT = 0
# The moves of that seat the room asks the account for; it plays the others
# (blinds, shown cards, draws) itself.
ASKED = {handdealer.MOVES[name]: name for name in ("fold", "check", "call")}
BETTING = {handdealer.MOVES[name] for name in handdealer.BETTING}
# Action button types of a move request.
ABT_CALL, ABT_CHECK, ABT_RAISE, ABT_FOLD = 6, 8, 11, 13
MOVE_SECONDS = 20
MT_NONE = 0  # the move a client sends when its player's time runs out
NEXT_AT = 21  # the next seat's byte in a move
# The account's seat and money requests (seating.py).
SEATING_REQUESTS = (b"RQTS", b"BYNR", b"BYNC", b"RQRB", b"MKR2")
# What the table says, a line a hand: (server kind, nick, text); kind 0 a
# seated player, 2 an observer, 3 the room's admin (no nick shown).
PLAYER_SEAT_NICK = "Alice"
CHATTER = [
    (0, "Alice", "good luck everybody"),
    (0, "Bob", "nice hand :)"),
    (2, "Rail", "watching from the rail, gl"),
    (0, "Carol", "my #h# are hot tonight"),
    (3, "", "Welcome to the local room. Be nice at the tables."),
    (0, "Bob", "see <b>this</b> and https://example.org"),
]


# A client answers a keep-alive within its watch, or the connection ends.
KEEPALIVE_WATCH_MS = 30000


def room_clock_ms():
    """The room's clock for round trips: milliseconds, as a u32."""
    return int(time.monotonic() * 1000) & 0xFFFFFFFF


def flood_argument(text):
    try:
        after, seconds = (float(v) for v in text.split(","))
    except ValueError:
        raise argparse.ArgumentTypeError("AFTER,SECONDS in seconds")
    if after < 0 or seconds <= 0:
        raise argparse.ArgumentTypeError("AFTER of 0 or more, SECONDS above 0")
    return after, seconds


def chat_line(table_id, text, nick, kind):
    """The room's "TCHT": the line, four bytes nobody reads, the sender's
    nick in twelve Latin-1 bytes and the kind."""
    raw = text.encode("utf-8")
    return (b"TMSG" + struct.pack("<I", table_id) + b"TCHT" + struct.pack("<H", len(raw)) + raw + b"\0" * 4
            + nick.encode("latin-1")[:12].ljust(12, b"\0") + struct.pack("<H", kind))


def game_start_kind(table):
    """The limit, table type and money letters of the table's game starts:
    its own limit and money, as its table information says them. The table
    type stays "N": the tournament table's level information names no
    interval a client counts levels by, and a tournament game start would
    make the client wait for one."""
    return (table["limit"] + "N" + table["money"]).encode("latin-1")


def seated_text(seated):
    """"seat:name:chips" of each seated player, as the client's lines say them."""
    return " ".join("%d:%s:%d" % player for player in seated)


def shown_players(table, stacks=None, account=None, plays=False, sitting=None):
    """A served table's players by seat (None for a free seat) as its window
    shows them: its players with the money the hand starts with (stacks),
    the account at seat PLAYER_SEAT where it plays the hand, and at the seat
    it bought (sitting: {seat: chips}). The table information, the list's
    player panel and its preview all read this."""
    players = list(table["players"])
    for seat, money in (stacks or {}).items():
        if seat < len(players) and players[seat]:
            players[seat] = (players[seat][0], money)
    if plays and players:
        players[PLAYER_SEAT] = (account, players[PLAYER_SEAT][1] if players[PLAYER_SEAT] else 10000)
    for seat, chips in (sitting or {}).items():
        if seat < len(players) and not players[seat]:
            players[seat] = (account, chips)
    return players


def dealt_as(table, hand, code):
    """The table as its information says it before a hand of that game code:
    the hand's game, and its own limit where it has one (stud at a no-limit
    demo table), as the hand's game start says them."""
    table = dict(table, game=code.decode("latin-1"))
    if hand is not None and hand.limit:
        table["limit"] = hand.limit
    return table


class TableDealer:
    """Deals the scripted hands on one table of one client, on a thread of its
    own: the hand loop says what is due, the thread sleeps until then. In the
    hand the account plays, its seat's folds, checks and calls wait for the
    client's move, which must be the script's byte for byte."""

    def __init__(self, conn, table, start):
        self.conn = conn
        self.table = table
        self.table_id = table["id"]
        room = conn.auto
        self.account = room.room.name
        self.play = room.play
        self.sit_in = room.sit_in
        self.offer_raise = room.offer_raise
        self.wait_s = room.wait_ms / 1000.0
        self.chatter = room.chatter
        self.said = 0
        # A tournament table offers rebuys and add-ons after the account's
        # hands, where its tournament has them.
        self.tournament = table.get("tournament")
        self.rebuys = self.tournament and table.get("rebuys", True)
        # A sit-and-go's table plays the chips of its players (sitandgo.py).
        self.sng = table.get("sng")
        self.applies = False  # this dealer's hands move the sit-and-go's chips
        self.hand_seats = None
        self.rebuy_seconds = list(room.rebuy_seconds)
        self.offer_due = False
        self.offer_answers = None  # the answers the open offer allows
        self.offer_lock = threading.Lock()
        self.bets = [0] * handdealer.SEATS
        self.playing = False
        self.moves = queue.Queue()
        # The table keeps its own name, and its players their money from
        # hand to hand.
        stacks = {seat: player[1] for seat, player in enumerate(table["players"]) if player}
        # Who sits out the scripted hands: the table's other players, kept
        # while the table is open.
        sitters = dict(stacks)
        # --play and --sit-in seat the account at one table; a tournament
        # table seats the tournament's player. Elsewhere it sits only where it
        # bought in.
        self.seated_here = self.table_id in room.seat_tables or bool(self.tournament)
        # A table of the lobby's list deals the hand of its own game; the
        # demo tables deal every game in turn.
        hands = [h for h in handdealer.all_hands() if h.code.decode("latin-1") == table["game"]] \
            if table.get("lobby") else None
        if self.sng is not None:
            hands = sng_hands(table)
            # The sit-and-go's players who sit out its hands, as they are now.
            sitters = None
            with self.sng.lock:
                if self.sng.dealer is None:
                    self.sng.dealer = self
                    self.applies = True
        self.loop = handdealer.HandLoop(self.table_id, self.table_info, start, room.step_ms, room.pause_ms,
                                        hands=hands or None,
                                        viewer=lambda hand: PLAYER_SEAT if self.plays(hand.name) else None,
                                        seats=table["seats"], stacks=stacks, table_name=table["name"],
                                        sitting=self.sitting_out if sitters is None else
                                        lambda: {**sitters, **conn.seating.sitting(self.table_id)},
                                        game_ids=room.next_game_id,
                                        stakes=(table["small_blind"], table["big_blind"]),
                                        kind=game_start_kind(table))
        self.codes = {hand.code: hand.name for hand in self.loop.hands}
        self.shown = None  # the players of the last table information
        self.stopping = threading.Event()
        self.thread = threading.Thread(target=self.run, daemon=True)
        self.thread.start()

    def plays(self, name):
        """Whether the account sits in the hand of that name: only for a
        connection it logged in on. At its sit-and-go's table it plays every
        hand."""
        if self.sng is not None:
            return self.conn.logged_in
        return self.seated_here and self.conn.logged_in and (self.sit_in or (name is not None and name == self.play))

    def sitting_out(self):
        """{seat: chips} of the sit-and-go's players as they are now."""
        return {seat: player[1] for seat, player in enumerate(self.table["players"]) if player}

    def next_sng_hand(self):
        """Before a hand at a sit-and-go's table: False once it has ended;
        otherwise the hand takes the blinds of the level and the stacks of
        the players as they are now."""
        play = self.sng
        if play.finished:
            return False
        level = play.set_level(time.time())
        self.loop.stakes = (self.table["small_blind"], self.table["big_blind"])
        if self.applies:
            self.loop.stacks.update(play.seat_stacks())
        log("table %d: level %d, blinds %d/%d" % (self.table_id, level, *self.loop.stakes))
        return True

    def sng_hand_dealt(self):
        """The hand is over: its chips move in the sit-and-go."""
        if self.applies and self.hand_seats is not None:
            seats = self.hand_seats
            self.sng.hand_dealt({s: c for s, c in self.loop.hand_stacks.items() if s in seats},
                                 {s: c for s, c in self.loop.stacks.items() if s in seats})
        self.hand_seats = None

    def table_info(self, code):
        table = dealt_as(self.table, next((h for h in self.loop.hands if h.code == code), None), code)
        table["players"] = shown_players(table, self.loop.hand_stacks, self.account,
                                         self.plays(self.codes.get(code)), self.conn.seating.sitting(self.table_id))
        # What the window shows until the next hand: its panel reads it too.
        self.shown = table["players"]
        log("table %d shows seated %s" % (self.table_id, seated_text(
            (seat, p[0], p[1]) for seat, p in enumerate(self.shown[:self.table["seats"]]) if p)))
        return fakeroom.table_information(table)

    def run(self):
        gate = self.conn.auto.gate
        granted = False
        while not self.stopping.is_set() and not self.conn.closed:
            hands = None
            if gate is not None:
                # One hand a go-ahead: a late wake-up must not carry the loop
                # on into the next hand.
                hands = 0
                if self.loop.between_hands():
                    if not granted and not gate.acquire(timeout=0.2):
                        continue
                    granted = True
                    hands = 1
            if self.sng is not None and self.loop.between_hands() and self.loop.next_time() <= time.monotonic():
                if not self.next_sng_hand():
                    log("table %d: the sit-and-go has ended; no more hands" % self.table_id)
                    return
                self.hand_seats = set(self.sng.hand_seats)
            payloads = self.loop.due(time.monotonic(), hands)
            if payloads and hands == 1:
                granted = False
            for payload in payloads:
                if self.stopping.is_set():
                    return
                if self.asks_for(payload):
                    self.ask(payload)
                    self.loop.hold(time.monotonic() + self.loop.step_s)
                self.follow(payload)
                self.send(payload)
                if self.tournament and payload[8:12] == b"TBIN":
                    # Every table information gives the table a new model:
                    # the tournament is named again.
                    self.send(tournament.level_information(self.table))
            if self.sng is not None and payloads and self.loop.between_hands():
                self.sng_hand_dealt()
            if self.offer_due and self.loop.between_hands():
                self.offer_due = False
                self.offer_rebuy()
            self.stopping.wait(max(0.0, self.loop.next_time() - time.monotonic()))

    def send(self, payload):
        self.conn.send(fakeroom.build_packet("PKRT", fakeroom.TABLE_MODULE, self.table_id, [payload]))

    def follow(self, payload):
        """Keeps the hand's name and the bets of the round, for the moves it asks."""
        tag = payload[8:12]
        if tag == b"GBGN":
            code = payload[55:59].rstrip(b"\0")
            self.playing = self.plays(self.codes.get(code))
            self.bets = [0] * handdealer.SEATS
            if self.chatter:
                self.say_something()
            game = struct.unpack_from("<I", payload, 12)[0]
            log("table %d: %s, game %d" % (self.table_id, self.codes.get(code, "?"), game))
            hand = next((h for h in self.loop.hands if h.code == code), None)
            if hand is not None:
                replaypage.BOOK.note(game, self.table["name"], hand)
        elif tag == b"PLMV":
            seat, _, move, amount = struct.unpack_from("<BBHI", payload, 20)
            if move in BETTING and seat < handdealer.SEATS:
                self.bets[seat] += amount
        elif tag == b"CH2P":
            self.bets = [0] * handdealer.SEATS
        elif tag == b"PWIN":
            log("table %d: game %d dealt to the end" % (self.table_id, struct.unpack_from("<I", payload, 12)[0]))
            if self.rebuys and self.playing:
                self.offer_due = True

    def offer_rebuy(self):
        """After the account's hand at the tournament table: a rebuy with no
        chips left, an add-on with a rebuy otherwise; one offer at a time."""
        with self.offer_lock:
            if self.offer_answers is not None:
                return
            seconds = self.rebuy_seconds.pop(0) if len(self.rebuy_seconds) > 1 else self.rebuy_seconds[0]
            stack = (self.loop.stacks or {}).get(PLAYER_SEAT, 0)
            offer, self.offer_answers = tournament.rebuy_offer(self.table_id, self.conn.seating.balance, stack,
                                                               seconds)
        self.send(offer)
        log("table %d: offered %s, %d seconds to answer" % (
            self.table_id, "a rebuy" if stack == 0 else "an add-on with a rebuy", seconds))

    def answer_rebuy(self, sub):
        """The client's "TRRQ", compared with what the open offer allows."""
        with self.offer_lock:
            answers, self.offer_answers = self.offer_answers, None
        log("table %d: %s" % (self.table_id, tournament.check_answer(self.table_id, sub, answers)))

    def say_something(self):
        """The next line of the table's talk, one a hand."""
        kind, nick, text = CHATTER[self.said % len(CHATTER)]
        self.said += 1
        if kind == 0 and nick == PLAYER_SEAT_NICK and self.playing:
            return  # the account's seat: nobody else speaks for it
        self.send(chat_line(self.table_id, text, nick, kind))

    def asks_for(self, payload):
        return self.playing and payload[8:12] == b"PLMV" and payload[20] == PLAYER_SEAT and \
            struct.unpack_from("<H", payload, 22)[0] in ASKED

    def ask(self, payload):
        """Asks the account for the script's move and compares what it sends."""
        move_id = struct.unpack_from("<I", payload, 16)[0]
        name = ASKED[struct.unpack_from("<H", payload, 22)[0]]
        to_call = max(self.bets) - self.bets[PLAYER_SEAT]
        buttons = [(ABT_FOLD, 0), (ABT_CALL, to_call) if to_call else (ABT_CHECK, 0), (0, 0), (0, 0)]
        slider = (0, 0, 0)
        if self.offer_raise:
            # A raise with the bet slider, from twice the call (a big blind
            # at least) to the seat's stack; the script's move stays the one
            # the room expects.
            stack = max((self.loop.stacks or {}).get(PLAYER_SEAT, 0), 10000)
            lowest = max(2 * to_call, 100)
            buttons[2] = (ABT_RAISE, lowest)
            slider = (lowest, stack, 0)
        request = payload[:8] + b"RQMV" + payload[12:16] + struct.pack("<IB", move_id - 1, PLAYER_SEAT)
        request += b"".join(struct.pack("<HI", kind, value) for kind, value in buttons)
        request += struct.pack("<BIIIBIH", 1 if self.offer_raise else 0, slider[0], slider[1], slider[2], MOVE_SECONDS,
                               0, 0)
        while not self.moves.empty():
            self.moves.get_nowait()
        self.send(request)
        log("table %d: asked seat %d for a move: %s" % (self.table_id, PLAYER_SEAT,
                                                        " ".join("%d:%d" % b for b in buttons if b[0])))
        expected = payload[:NEXT_AT] + b"\0" + payload[NEXT_AT + 1:]
        deadline = time.monotonic() + self.wait_s
        while not self.stopping.is_set() and not self.conn.closed:
            try:
                got = self.moves.get(timeout=min(0.2, max(0.0, deadline - time.monotonic())))
            except queue.Empty:
                if time.monotonic() < deadline:
                    continue
                log("table %d: no move of seat %d; the room plays the script's %s" % (self.table_id, PLAYER_SEAT, name))
                return
            if len(got) >= NEXT_AT + 3 and struct.unpack_from("<H", got, NEXT_AT + 1)[0] == MT_NONE:
                # The player's clock ran out; the room plays the seat's move.
                log("table %d: seat %d's time ran out; the room plays the script's %s"
                    % (self.table_id, PLAYER_SEAT, name))
            elif got == expected:
                log("table %d: seat %d's move is the script's %s" % (self.table_id, PLAYER_SEAT, name))
            else:
                log("table %d: seat %d's move differs from the script's %s: got %s, expected %s"
                    % (self.table_id, PLAYER_SEAT, name, got.hex(), expected.hex()))
            return

    def stop(self):
        self.stopping.set()
        if self.thread is not threading.current_thread():
            self.thread.join(5)
        if self.applies:
            with self.sng.lock:
                if self.sng.dealer is self:
                    self.sng.dealer = None


def sng_hands(table):
    """The scripted hand a sit-and-go's table deals: its game's, and at a
    table of fewer seats than the hands take, heads-up hold'em."""
    hands = [h for h in handdealer.all_hands() if h.code.decode("latin-1") == table["game"]]
    if not hands or max(hands[0].players) >= table["seats"]:
        hands = [handdealer.Hand(os.path.join(handdealer.HANDS, "headsup.hand"))]
    return hands


class LocalConnection(fakeroom.AutoConn):
    """One client, served as the fake room's automatic mode serves it, but
    logging in only the account, dealing hands on the tables it opens and
    ending at the client's disconnect request."""

    def __init__(self, *args):
        self.seating = seating.Seating(args[0].play_money, args[0].room.wallet, moved=self.seat_moved)
        self.dealers = {}
        self.dealers_lock = threading.Lock()
        self.list_kind = None  # the lobby list the client shows
        self.list_selection = lobbylists.EVERY  # its games, money types and limits
        self.list_changes = None
        self.reserved_offers = 0
        self.reserved_table = None  # the table of the open reserved-seat offer
        self.reserved_lock = threading.Lock()
        self.waiting_lists = None  # made on the first request
        self.trn_lobby = None  # made on the first tournament-lobby request
        self.trn_changes = None
        self.quick = None  # made on the first quick-seating request
        self.quick_tables = []  # the tables opened for the account's new-table requests
        self.quick_seated = set()  # the tables where quick seating seated the account
        self.keepalive_said = False
        self.round_trip_said = False
        # Set by a login the room accepted on this connection, or on the one
        # it resumes; the account's requests need it (loginrule.py).
        self.logged_in = False
        self.holding = {}  # the served tables this connection has open, by id
        self.holding_lock = threading.Lock()
        # Known to the room before it talks: the room tells it what its own
        # clock changes, and a resume of its session closes it.
        args[0].opened(self)
        super().__init__(*args)

    def keepalive(self):
        """The keep-alive with the room's counts, as its lists have them now,
        and its bad-beat jackpot in the money the room pays it in."""
        players, tables, tournaments = self.auto.lobby_lists.casino_counts()
        # The lobby's header shows these counts once one has come. Said once
        # a connection: a line every few hundred milliseconds from a daemon
        # thread kept the room from ending at its SIGTERM.
        if not self.keepalive_said:
            self.keepalive_said = True
            log("keep-alive: %d players, %d tables, %d tournaments" % (players, tables, tournaments))
        return fakeroom.build_packet("CONN", 0, 0, [b"KALV" + struct.pack(
            "<IIIHcIH", int(time.time()) & 0xFFFFFFFF, room_clock_ms(), min(players, 0xFFFFFFFF),
            min(tables, 0xFFFF), b"P" if self.auto.play_money else b"R", self.auto.jackpot,
            min(tournaments, 0xFFFF))])

    def round_trip(self, sub):
        """The client's answer to a keep-alive: how long the round took goes
        to the tables the connection has open, as a room tells a table its
        connection's quality."""
        if len(sub) < 12:
            return
        took = (room_clock_ms() - struct.unpack_from("<I", sub, 8)[0]) & 0xFFFFFFFF
        # An echo of nothing this room sent (the clock runs forwards).
        if took > KEEPALIVE_WATCH_MS:
            return
        with self.holding_lock:
            tables = list(self.holding)
        for table_id in tables:
            self.send(fakeroom.build_packet("PKRT", fakeroom.TABLE_MODULE, table_id,
                                            [b"RTTM" + struct.pack("<II", table_id, took)]))
        if tables and not self.round_trip_said:
            self.round_trip_said = True
            log("keep-alive answered in %d ms: told its tables" % took)

    def on_packet(self, group, subs, module=0, target=0):
        # Only table requests look at the served tables: a room of 10,000
        # lobby tables took milliseconds to list them for every packet.
        tables = self.tables_with_account() if group == "PKRT" else []
        for sub in subs:
            tag = sub[:4]
            if not self.logged_in and self.refused_without_login(group, module, target, sub):
                continue
            if group == "CONN" and tag == b"RQSD":
                # Its client ended the login: no later connection resumes it.
                self.auto.end_session(self.session)
                log("the client asked to disconnect")
                return False
            if group == "LGIN" and tag == b"ULLG" and len(sub) == 71:
                self.login(sub)
            elif group == "GLOB" and tag == b"RTXT":
                self.send(fakeroom.build_packet("GLOB", 0, 0, [client_texts(self.auto.texts)]))
                log("answered RTXT")
            elif group == "LGIN" and tag == b"RWID":
                answer = web_session_by_id(sub)
                if answer is None:
                    log("dropped a broken RWID")
                else:
                    link_id = struct.unpack_from("<I", sub, 4)[0]
                    # The settings are the account's: only a logged-in
                    # connection's session reaches them.
                    if self.logged_in and link_id in SETTINGS_SYNC_LINKS:
                        WEB_SERVICE.sessions.add(answer[8:].decode("ascii"))
                    self.send(fakeroom.build_packet("LGIN", module, target, [answer]))
                    log("answered RWID for link %d" % link_id)
            elif group == "GLOB" and tag == b"RQPC":
                self.send(fakeroom.build_packet("GLOB", 0, 0, [PROCESS_LIST]))
                log("answered RQPC: no forbidden programs")
            elif group == "CASH" and tag == b"RQC2":
                self.send(fakeroom.build_packet("CASH", 0, 0, [cashier_information(self.auto.room)]))
                log("answered RQC2")
            elif group == "GLOB" and tag == b"SAVT":
                # The lobby's avatar arrows: the choice needs no answer.
                if len(sub) == 6:
                    log("the account chose cartoon avatar %d" % struct.unpack_from("<H", sub, 4)[0])
                else:
                    log("dropped a broken SAVT: %s" % sub.hex())
            elif group == "LGIN" and tag == b"RWI2":
                answer = web_session(sub)
                if answer is None:
                    log("dropped a broken RWI2")
                else:
                    self.send(fakeroom.build_packet("LGIN", module, target, [answer]))
                    log("answered RWI2 of module %d for requester %d" % (module, target))
            elif group == "GLOB" and tag == b"RLWL":
                self.left_waiting_list(module, target, sub)
            elif group == "PKRT" and tag == b"RMTI":
                answer, table_id, text = tournament.standing(sub, tables)
                if answer is not None:
                    self.send(fakeroom.build_packet("PKRT", fakeroom.TABLE_MODULE, table_id, [answer]))
                log(text)
            elif group == "PKRT" and tag == b"TMSG" and sub[8:12] == b"TRRQ" and len(sub) >= 12:
                table_id = struct.unpack_from("<I", sub, 4)[0]
                with self.dealers_lock:
                    dealer = self.dealers.get(table_id)
                if dealer is None or not dealer.tournament:
                    log("a TRRQ for table %d, where nothing was offered: %s" % (table_id, sub.hex()))
                else:
                    dealer.answer_rebuy(sub)
            elif fakeroom.table_conversation(group, sub, tables) is not None:
                if tag == b"RQTC":
                    # How the client asked: a lobby's seat click asks for its seat.
                    log("table %d: connect mode %d, seat %d" % (struct.unpack_from("<IBB", sub, 4)))
                    self.took_reserved_seat(sub)
                table_id = struct.unpack_from("<I", sub, 4)[0]
                request = sub[8:12] if tag == b"TMSG" else tag
                # Nothing more of the table after its "TDOK".
                if request == b"RQTD":
                    self.stop_dealing(table_id)
                    self.leave_table(table_id)
                    self.hold(table_id, False)
                else:
                    self.hold(table_id, True)
                self.answer_tables(group, [sub], tables, self.auto.table_delay)
                log("answered %s for table %d" % (request.decode("latin-1", "replace"), table_id))
                if request == b"RQTI":
                    self.said_shown(table_id, tables)
                    self.name_tournament(table_id)
                    self.start_dealing(table_id)
            elif group == "PKRT" and tag == b"TMSG" and sub[8:12] == b"TCHT":
                self.echo_chat(sub)
            elif group == "PKRT" and tag == b"TMSG" and sub[8:12] in SEATING_REQUESTS:
                self.answer_seating(sub)
            elif group == "CASH" and module == fakeroom.TABLE_MODULE:
                # The table's more-play-money request, for the table it names.
                answer, text = self.seating.more_play_money(sub)
                self.send(fakeroom.build_packet("CASH", module, target, [answer]))
                log("table %d: %s" % (target, text))
            elif group == "PKRT" and tag == b"TMSG" and sub[8:12] == b"PLMV" and len(sub) >= 12:
                table_id = struct.unpack_from("<I", sub, 4)[0]
                with self.dealers_lock:
                    dealer = self.dealers.get(table_id)
                if dealer is not None:
                    dealer.moves.put(sub)
            elif group == "LOBB" and tag in (b"LLQS", b"TQSR", b"OQER", b"JQWR"):
                self.answer_quick_seating(sub)
            elif group == "LOBB" and tag in (b"LLSL", b"RTD5", b"RTR5", b"RSG5"):
                self.answer_lobby(sub)
            elif group == "BEAM" and tag in (b"CRBI", b"CRBA", b"BBYC"):
                self.answer_beam(module, target, sub)
            elif group == "GLOB" and tag in (b"RPWL", b"RJWL", b"RLWL"):
                self.answer_waiting_lists(group, module, target, sub)
            elif group == "TRNL":
                self.answer_trnlobby(module, sub)
            elif group == "BLST":
                answer, text = self.auto.buddies.answer(sub)
                if answer is not None:
                    self.send(fakeroom.build_packet("BLST", BUDDY_MODULE, 0, [answer]))
                log(text)
            elif group == "CONN" and tag == b"KALV":
                self.round_trip(sub)
            else:
                log("no answer for %s/%s" % (group, tag.decode("latin-1", "replace")))
        return True

    def refused_without_login(self, group, module, target, sub):
        """True when the request touches the account: it gets the answer for
        a connection that has not logged in, and nothing of the account
        changes."""
        answers = loginrule.refusal(group, module, target, sub)
        if answers is None:
            return False
        for answer in answers:
            self.send(fakeroom.build_packet(answer[0], answer[1], answer[2], [answer[3]]))
        def named(payload):
            # A table's packets say what they are after the table's wrapper.
            tag = payload[8:12] if payload[:4] == b"TMSG" else payload[:4]
            return tag.decode("latin-1", "replace") if tag.isalnum() else "request of %d bytes" % len(payload)
        log("refused %s/%s without a login%s" % (group, named(sub), ": %s" % named(answers[0][3]) if answers else ""))
        return True

    def echo_chat(self, sub):
        """A chat line of the account comes back to it as the room's line."""
        if len(sub) < 14:
            log("a chat line of %d bytes, too short" % len(sub))
            return
        table_id = struct.unpack_from("<I", sub, 4)[0]
        length = struct.unpack_from("<H", sub, 12)[0]
        raw = sub[14:14 + length]
        if len(raw) != length or len(sub) != 14 + length:
            log("table %d: a chat line whose length says %d, %d bytes sent" % (table_id, length, len(sub) - 14))
            return
        log("table %d: chat from %s: %s" % (table_id, self.auto.room.name, sub.hex()))
        text = raw.decode("utf-8", "replace")
        self.send(fakeroom.build_packet("PKRT", fakeroom.TABLE_MODULE, table_id,
                                        [chat_line(table_id, text, self.auto.room.name, 0)]))

    def answer_seating(self, sub):
        """Seat offers, buy-ins and rebuys of the account (seating.py)."""
        table_id = struct.unpack_from("<I", sub, 4)[0]
        request = sub[8:12]
        table = next((t for t in self.auto.tables if t["id"] == table_id), None)
        if table is None:
            log("%s for table %d, which the room has not" % (request.decode("latin-1"), table_id))
            return
        if request == b"RQTS":
            answers, text = self.seating.seat_request(table, sub, lambda seat: seat in self.taken_seats(table))
        elif request == b"BYNR":
            answers, text = self.seating.buy_in(table, sub)
        elif request == b"BYNC":
            answers, text = [], self.seating.cancel(table_id, sub)
        elif request == b"RQRB":
            answers, text = self.seating.rebuy_request(table)
        else:
            answers, text = self.seating.rebuy(table, sub)
        for answer in answers:
            self.send(fakeroom.build_packet("PKRT", fakeroom.TABLE_MODULE, table_id, [answer]))
        log("table %d: %s" % (table_id, text))

    def taken_seats(self, table):
        """The table's players' seats and those of the scripted hands."""
        seats = {seat for seat, player in enumerate(table["players"]) if player}
        for hand in handdealer.all_hands():
            seats.update(hand.players)
        return seats

    def name_tournament(self, table_id):
        """A tournament table's level information follows its table
        information, which may go some time later."""
        table = next((t for t in self.auto.tables if t["id"] == table_id), None)
        if table is None or not table.get("tournament"):
            return
        packet = fakeroom.build_packet("PKRT", fakeroom.TABLE_MODULE, table_id, [tournament.level_information(table)])
        if self.auto.table_delay > 0:
            timer = threading.Timer(self.auto.table_delay + 0.05, self.send, (packet,))
            timer.daemon = True
            timer.start()
        else:
            self.send(packet)

    def start_dealing(self, table_id):
        """Deals on the table once its information is out (once per table)."""
        table = next((t for t in self.auto.tables if t["id"] == table_id), None)
        with self.dealers_lock:
            if table is None or not table.get("dealt", True) or table_id in self.dealers or self.closed:
                return
            start = time.monotonic() + self.auto.table_delay + self.auto.pause_ms / 1000.0
            self.dealers[table_id] = TableDealer(self, table, start)
        log("dealing hands on table %d" % table_id)

    def stop_dealing(self, table_id):
        with self.dealers_lock:
            dealer = self.dealers.pop(table_id, None)
        if dealer is not None:
            dealer.stop()
            log("stopped dealing on table %d" % table_id)

    def answer_waiting_lists(self, group, module, target, sub):
        """A table's players and waiting list, and the account's own
        waiting-list requests (waitinglists.py)."""
        if self.waiting_lists is None:
            # Every table shows the players it seats.
            self.waiting_lists = waitinglists.WaitingLists(self.auto.tables + self.quick_tables,
                                                           self.auto.lobby_lists.tables,
                                                           self.auto.room.name, self.seating.sitting,
                                                           seats=self.seats_at, moved=self.waiting_moved)
        if sub[:4] == b"RPWL":
            table_id = struct.unpack_from("<I", sub, 4)[0] if len(sub) == 8 else None
            answer = self.waiting_lists.answer(table_id) if table_id is not None else None
            if answer is None:
                log("no player list for an RPWL of %d bytes (%s)" % (len(sub), sub[4:8].hex()))
                return
            self.send(fakeroom.build_packet(group, module, target, [answer]))
            log("answered RPWL for table %d: %s" % (table_id, waitinglists.described(answer)))
            return
        answer, text = self.waiting_lists.request(sub)
        if answer is not None:
            self.send(fakeroom.build_packet(group, module, target, [answer]))
        log(text)

    @staticmethod
    def said_shown(table_id, tables):
        """Logs the seats of the table information just sent, as the dealer
        logs each hand's."""
        table = next((t for t in tables if t["id"] == table_id), None)
        if table is not None:
            log("table %d shows seated %s" % (table_id, seated_text(
                (seat, p[0], p[1]) for seat, p in enumerate(table["players"][:table["seats"]]) if p)))

    def seats_at(self, table):
        """[(seat, name, chips)] of a served table as this connection's
        window of it shows it: the last table information its dealer sent
        (the hand's money, the account where it plays), else the table's
        players and the account where --sit-in seats it; the seat the account
        bought counts at once."""
        table_id = table["id"]
        with self.dealers_lock:
            dealer = self.dealers.get(table_id)
        shown = dealer.shown if dealer is not None else None
        sitting = self.seating.sitting(table_id)
        if shown is None:
            plays = self.auto.sit_in and table_id in self.auto.seat_tables and table.get("dealt", True)
            shown = shown_players(table, None, self.auto.room.name, plays, sitting)
        else:
            shown = shown_players({"players": shown}, None, self.auto.room.name, False, sitting)
        return [(seat, p[0], p[1]) for seat, p in enumerate(shown[:table["seats"]]) if p]

    def answer_beam(self, module, target, sub):
        """The beams' buy-in offer, buy-in and cancel (beams.py)."""
        tag = sub[:4]
        beam_id = struct.unpack_from("<I", sub, 4)[0] if len(sub) >= 8 else None
        if beam_id is None:
            log("dropped a %s of %d bytes" % (tag.decode("latin-1", "replace"), len(sub)))
            return
        if tag == b"BBYC":
            log("beam %#x: the buy-in was cancelled" % beam_id)
            return
        if tag == b"CRBI":
            answers = [beams.offer(beam_id, self.seating.money, self.seating.balance)]
            info = beams.description(beam_id)
            if info is not None:
                answers.append(info)
            for answer in answers:
                self.send(fakeroom.build_packet("BEAM", module, beam_id, [answer]))
            log("beam %#x: offered the buy-in" % beam_id)
            return
        log("beam %#x: %s" % (beam_id, beams.shown_request(sub)))
        answer, text = beams.buy_in(sub, self.seating.balance, [t["id"] for t in self.auto.tables])
        if answer is not None:
            self.send(fakeroom.build_packet("BEAM", module, beam_id, [answer]))
        log(text)

    def tables_with_account(self):
        """The tables this connection is served, with the account at the
        seat quick seating gave it."""
        tables = []
        for table in self.auto.tables + self.quick_tables:
            sitting = self.seating.sitting(table["id"]) if table["id"] in self.quick_seated else {}
            if sitting:
                players = (list(table["players"]) + [None] * table["seats"])[:table["seats"]]
                for seat, chips in sitting.items():
                    if not players[seat]:
                        players[seat] = (self.auto.room.name, chips)
                table = dict(table, players=players)
            tables.append(table)
        return tables

    def answer_quick_seating(self, sub):
        """The quick lobby's stakes lists and seat requests (quickseating.py)."""
        if self.quick is None:
            self.quick = quickseating.QuickSeating(self.auto.lobby_lists.tables, self.auto.tables,
                                                   self.auto.play_money)
        tag = sub[:4]
        if tag == b"LLQS":
            reply, text = self.quick.stakes_list(sub)
            if reply is not None:
                self.send(fakeroom.build_packet("LOBB", 1, 0, [reply]))
            log(text)
            return
        if tag == b"TQSR":
            answers, lines = self.quick.take_seat(sub, self.quick_seat_for)
        elif tag == b"OQER":
            table, answers, text = self.quick.open_new_table(sub)
            if table is not None:
                self.quick_tables.append(table)
                self.quick_seat_for(table)
            lines = [text]
        else:
            answers, text = self.quick.join_waiting_list(sub)
            lines = [text]
        for group, module, target, payload in answers:
            self.send(fakeroom.build_packet(group, module, target, [payload]))
        for line in lines:
            log(line)

    def quick_seat_for(self, table):
        """Seats the account at the table's first free seat with the table's
        most; the seat, or None when the table has none."""
        sitting = self.seating.sitting(table["id"])
        if sitting:
            return next(iter(sitting))
        taken = self.taken_seats(table)
        seat = next((s for s in range(table["seats"]) if s not in taken), None)
        if seat is None or not self.seating.seat_at(table, seat, seating.limits(table)[1]):
            return None
        self.quick_seated.add(table["id"])
        return seat

    def answer_lobby(self, sub):
        """The lobby's list selection gets the list, its main-information
        requests the main information of the rows it names."""
        lists = self.auto.lobby_lists
        kind = lobbylists.read_list_selection(sub)
        if kind is not None:
            log("the client chose the list of kind %d" % kind)
            selection = lobbylists.read_selection_flags(sub, self.auto.second_generation_lobby)
            if kind in (lobbylists.LIST_TABLES, lobbylists.LIST_BEAMS):
                # The rows kept encoded, framed a write at a time: 50,000
                # rows cost no Python work each.
                rows, packets, size, sums = lists.table_packets(kind, selection, LIST_PACKET_PREFIX)
                payloads = None
            else:
                payloads = lists.transfer(kind, selection=selection)
                if payloads is None:
                    log("no list of kind %d here" % kind)
                    return
                rows = len(payloads) - 2
            self.list_kind = kind
            self.list_selection = selection
            # In many writes: the client reads them as they come, where one
            # write of the whole list landed on its event loop at once.
            if payloads is None:
                self.send(fakeroom.build_packet("LOBB", 1, 0, [b"LDELTDE6"]))
                self.send_uniform(packets, size, sums)
                self.send(fakeroom.build_packet("LOBB", 1, 0, [b"LENDTDE6"]))
            else:
                self.send_many([fakeroom.build_packet("LOBB", 1, 0, [payload]) for payload in payloads])
            log("sent the list of kind %d, games %#x, money %#x, limits %#x: %d rows" % (
                (kind,) + tuple(selection) + (rows,)))
            if kind == lobbylists.LIST_SNGS:
                with lists.sng_lock:
                    for sng in lists.sngs:
                        if sng["level"] == 0 and sng["main_id"] in lists.sng_infos:
                            info = lists.sng_infos[sng["main_id"]]
                            log("sit-and-go %d (%s) waits with %d of %d" % (sng["id"], info["name"], sng["players"],
                                                                           info["seats"]))
            if self.list_changes is None:
                self.list_changes = threading.Thread(target=self.change_list, daemon=True)
                self.list_changes.start()
            return
        reply = lists.answer(sub)
        if reply is None:
            log("dropped a malformed main-information request")
            return
        self.send(fakeroom.build_packet("LOBB", 1, 0, [reply]))
        log("answered the main information of %d rows" % reply[4])

    def answer_trnlobby(self, module, sub):
        """The tournament lobby's requests; its open lobbies get a "TRI2"
        every few seconds."""
        lists = self.auto.lobby_lists
        sngs = lobbylists.sng_tournament_rows(lists.sng_infos, lists.sngs)
        if self.trn_lobby is None:
            # The sit-and-gos' lobbies too: the second-generation lobby opens
            # a sit-and-go's details as a tournament's.
            self.trn_lobby = trnlobby.Lobby(lists.tournaments + sngs, self.auto.room.name, self.auto.seated_in,
                                            self.auto.registrations,
                                            AccountPurse(self.auto.room, self.seating.money), self.auto.sng_full)
        else:
            self.trn_lobby.follow(sngs)
        answers, text = self.trn_lobby.answer(0, sub)
        for target, payload in answers:
            self.send(fakeroom.build_packet("TRNL", module, target, [payload]))
        log(text)
        if any(payload[:4] in (b"CRTO", b"URTO") for _, payload in answers):
            # The lobby shows the balance the registration paid from.
            self.auto.tell_cashier()
        # A registration moved a row's count: the list shown learns so.
        moved, self.trn_lobby.moved = self.trn_lobby.moved, []
        for row in moved:
            if row.get("sng") is not None and self.list_kind == lobbylists.LIST_SNGS:
                record = lobbylists.sng_record(row["sng"], lobbylists.SAG_PLAYERS | lobbylists.SAG_LEVEL
                                               | lobbylists.SAG_STATUS)
            elif row.get("sng") is None and self.list_kind == lobbylists.LIST_TOURNAMENTS:
                record = lobbylists.tournament_record(row, time.time(), lobbylists.TRN_PLAYERS)
            else:
                continue
            self.send(fakeroom.build_packet("LOBB", 1, 0, [record]))
        if self.trn_lobby.asked and self.trn_changes is None:
            self.trn_changes = threading.Thread(target=self.change_trnlobby, daemon=True)
            self.trn_changes.start()

    def change_trnlobby(self):
        while not self.closed:
            time.sleep(self.auto.list_change_s)
            if self.closed:
                return
            lists = self.auto.lobby_lists
            self.trn_lobby.follow(lobbylists.sng_tournament_rows(lists.sng_infos, lists.sngs))
            for target, payload in self.trn_lobby.changes():
                self.send(fakeroom.build_packet("TRNL", 1, target, [payload]))

    def change_list(self):
        """Every few seconds a few rows of the shown list change. The
        sit-and-gos change by the room's clock, whatever lists are shown
        (LocalRoom.sng_clock)."""
        rng = random.Random(11)
        while not self.closed:
            time.sleep(self.auto.list_change_s)
            if self.closed:
                return
            if self.list_kind == lobbylists.LIST_SNGS:
                continue
            lists = self.auto.lobby_lists
            payloads = lists.changes(self.list_kind, rng, self.auto.list_changes, selection=self.list_selection)
            for payload in payloads:
                self.send(fakeroom.build_packet("LOBB", 1, 0, [payload]))
            if self.list_kind == lobbylists.LIST_TOURNAMENTS:
                self.tell_panels(payloads)

    def tell_panels(self, records):
        """An open tournament panel counts the registrations its row shows,
        and follows its level and status."""
        trn_lobby = self.trn_lobby
        if trn_lobby is None or not records:
            return
        lists = self.auto.lobby_lists
        trn_lobby.follow(lobbylists.sng_tournament_rows(lists.sng_infos, lists.sngs))
        ids = [struct.unpack_from("<I", payload, 4)[0] for payload in records]
        for target, payload in trn_lobby.counted(ids):
            self.send(fakeroom.build_packet("TRNL", 1, target, [payload]))

    def sng_records(self, records):
        """What the room's clock changed on the sit-and-go list: to the list
        shown, and to the open panels."""
        if self.closed:
            return
        if self.list_kind == lobbylists.LIST_SNGS:
            for payload in records:
                self.send(fakeroom.build_packet("LOBB", 1, 0, [payload]))
        self.tell_panels(records)

    def flood_later(self, tables):
        """--flood AFTER,SECONDS: AFTER seconds after the login, chat lines to
        the first table the login opens for SECONDS, as fast as the client
        takes them (scripts/bench-flood)."""
        flood = getattr(self.auto, "flood", None)
        if not flood or not tables:
            return
        after, seconds = flood

        def run():
            time.sleep(after)
            table_id = tables[0]
            log("flood begins on table %d" % table_id)
            started = time.monotonic()
            lines = 0
            while time.monotonic() - started < seconds and not self.closed:
                packets = [fakeroom.build_packet("PKRT", fakeroom.TABLE_MODULE, table_id,
                                                 [chat_line(table_id, "flood line %d, as fast as it goes" % n,
                                                            "Alice", 0)])
                           for n in range(lines, lines + 256)]
                # Waits for room outside the connection's lock: a write that
                # blocks under it would hold back the keep-alives and the
                # offers for as long as the client takes to read.
                try:
                    fakeroom.ready_within(self.conn, 1.0, writing=True)
                except (OSError, ValueError):
                    break
                self.send_many(packets)
                lines += len(packets)
            log("flood ends: %d lines in %.1f s" % (lines, time.monotonic() - started))

        threading.Thread(target=run, daemon=True).start()

    def offer_reserved_seat_later(self):
        delay = self.auto.reserved_after
        with self.reserved_lock:
            if delay is None or self.reserved_offers >= tournament.RESERVED_OFFERS:
                return
        timer = threading.Timer(delay, self.offer_reserved_seat)
        timer.daemon = True
        timer.start()

    def offer_reserved_seat(self):
        table = next((t for t in self.auto.tables if t["id"] in self.auto.unlisted), None)
        with self.reserved_lock:
            if self.closed or table is None or self.reserved_table is not None:
                return
            self.reserved_offers += 1
            self.reserved_table = table["id"]
            times = self.auto.reserved_seconds
            seconds = times[min(self.reserved_offers, len(times)) - 1]
        self.send(fakeroom.build_packet("GLOB", 0, 0, [tournament.reserved_seat(table, seconds)]))
        log("kept seat %d at table %d for the account, %d seconds" % (tournament.RESERVED_SEAT, table["id"], seconds))

    def reserved_answer(self, table_id):
        """True, closing the offer, when the open offer is for that table."""
        with self.reserved_lock:
            if self.reserved_table is None or self.reserved_table != table_id:
                return False
            self.reserved_table = None
        self.offer_reserved_seat_later()
        return True

    def took_reserved_seat(self, sub):
        table_id = struct.unpack_from("<I", sub, 4)[0]
        if self.reserved_answer(table_id):
            log("table %d: %s" % (table_id, tournament.check_take(sub, table_id)))

    def left_waiting_list(self, module, target, sub):
        table_id = struct.unpack_from("<I", sub, 4)[0] if len(sub) >= 8 else 0
        if self.reserved_answer(table_id):
            log("table %d: %s" % (table_id, tournament.check_leave(sub, table_id)))
        else:
            log("an RLWL for table %d, whose seat was not kept: %s" % (table_id, sub.hex()))
            # No reserved seat: the lobby leaves the table's waiting list.
            self.answer_waiting_lists("GLOB", module, target, sub)

    def close(self, by, partial=0):
        super().close(by, partial)
        self.auto.closed(self)
        # The connection's seats end with it (the next one, a reconnect's
        # too, sits nowhere): their chips go back to the balance, once.
        for line in self.seating.leave_all():
            log(line)
        if self.waiting_lists is not None:
            self.waiting_lists.leave_all()
        with self.dealers_lock:
            dealers, self.dealers = list(self.dealers.values()), {}
        for dealer in dealers:
            dealer.stop()
        with self.holding_lock:
            held, self.holding = self.holding, {}
        for table in held.values():
            waitinglists.hold_seats(table, -1)

    def hold(self, table_id, opened):
        """A served table opened (its first request) or closed ("RQTD"):
        while open, its players stay as its table information shows them."""
        table = next((t for t in self.auto.tables if t["id"] == table_id), None)
        if table is None:
            return
        with self.holding_lock:
            if opened == (table_id in self.holding) or (opened and self.closed):
                return
            if opened:
                self.holding[table_id] = table
            else:
                del self.holding[table_id]
        waitinglists.hold_seats(table, 1 if opened else -1)

    def seat_moved(self, table_id, change):
        """The account sat down at a table (1) or left it (-1): the table's
        row counts it, and the list the client shows learns so."""
        row = self.auto.lobby_lists.seated(table_id, change)
        shown = self.list_kind is not None and row is not None
        if shown and lobbylists.in_list(row, self.list_kind, self.list_selection):
            self.send(fakeroom.build_packet("LOBB", 1, 0, [lobbylists.change_record(
                row, lobbylists.PLAYERS | lobbylists.WAITING)]))

    def waiting_moved(self, row, change):
        """The account joined (1) or left (-1) a table's waiting list: its
        row counts it, and the list the client shows learns so."""
        waitinglists.waiting_moved(row, change)
        self.auto.lobby_lists.table_records().changed([row])
        if not self.closed and self.list_kind is not None and \
                lobbylists.in_list(row, self.list_kind, self.list_selection):
            self.send(fakeroom.build_packet("LOBB", 1, 0, [lobbylists.change_record(row, lobbylists.WAITING)]))

    def leave_table(self, table_id):
        """The account left the table (Leave Table, its window closed): its
        chips there go back to its balance."""
        self.quick_seated.discard(table_id)
        line = self.seating.leave(table_id)
        if line is not None:
            log("table %d: %s" % (table_id, line))

    def resume(self, session_hex):
        """A client that lost its connection goes on with the session on a
        new one and does not log in again: the login made on the session
        holds here too. One connection a session acts for it: the one it
        had before is closed. False for a session the room does not know or
        whose client ended it."""
        taken = self.auto.take_session(self, session_hex)
        if taken is None:
            log("refused to resume a session the room does not know")
            return False
        name, older = taken
        for conn in older:
            log("closed the older connection of the resumed session")
            # A send blocked on a client that reads no more holds the
            # connection's lock; the shutdown ends it.
            try:
                conn.conn.shutdown(socket.SHUT_RDWR)
            except OSError:
                pass
            conn.close("room")
        self.logged_in = name is not None
        if self.logged_in:
            log("resumed the connection of %s" % name)
        else:
            log("resumed a connection without a login")
        return True

    def login(self, record):
        account = self.auto.room
        name = record[4:36].split(b"\0")[0].decode("latin-1")
        password_hash = record[36:69].split(b"\0")[0].decode("latin-1")
        # The connection's login is its last one's answer, and so the session's.
        self.logged_in = name == account.name and password_hash == account.password_hash
        self.auto.logged_in(self.session, name if self.logged_in else None)
        if self.logged_in:
            # The tables open from the lobby; the table checks have the login
            # open the demo tables as before.
            listed = [t["id"] for t in self.auto.tables
                      if not t.get("lobby") and t["id"] not in self.auto.unlisted] if self.auto.open_at_login else []
            answer = fakeroom.FakeRoom.login_answer({"answer": "LGS2", "nickname": name, "status": 1,
                                                     "tables": listed})
            log("%s logged in" % name)
            self.offer_reserved_seat_later()
            self.flood_later(listed)
        else:
            answer = fakeroom.FakeRoom.login_answer({"answer": "WRNG"})
            log("refused the login of %r" % name)
        self.send(fakeroom.build_packet("LGIN", 0, 0, [answer]))
        if self.logged_in:
            # Every login learns the account's figures, a login to a room
            # started again as well: the client asks the cashier only once.
            self.send(fakeroom.build_packet("CASH", 0, 0, [cashier_information(account)]))


class LocalRoom(fakeroom.AutoRoom):
    """Says what happens instead of keeping a list of it: the room runs for hours."""

    def next_game_id(self):
        with self.game_id_lock:
            self.last_game_id += 1
            return self.last_game_id

    def __init__(self, account, port, keepalive_ms, tables, table_delay_ms=0, step_ms=900, pause_ms=3000, play=None,
                 gate=None, texts=None, lobby_lists=None, list_change_ms=3000, sit_in=False, chatter=False,
                 wait_ms=(MOVE_SECONDS + 5) * 1000, play_money=False, rebuy_seconds=(30,), reserved_after=None,
                 unlisted=(), offer_raise=False, open_at_login=False, jackpot=JACKPOT, list_changes=3,
                 buddy_names=(), reserved_seconds=(tournament.RESERVED_SECONDS,), seated_in=None, seat_table=None,
                 sng_seconds=(sitandgo.BUST_SECONDS, sitandgo.FINAL_SECONDS)):
        # Set before the listener opens: a client may come at once.
        self.tables = tables
        # Where --play and --sit-in seat the account: the first table.
        # The tables where --play and --sit-in seat the account.
        if seat_table == "all":
            self.seat_tables = {t["id"] for t in tables}
        elif seat_table is not None:
            self.seat_tables = set(seat_table)
        else:
            self.seat_tables = {tables[0]["id"]} if tables else set()
        # (tournament id, table id) of the running tournament the account
        # plays, or None.
        self.seated_in = seated_in
        self.buddies = buddies.Buddies(SEATED_PLAYERS, buddy_names, tables=[
            t for t in tables if t["id"] not in set(unlisted)])
        # Tables the room serves but the login does not list (the
        # reserved seat's).
        self.unlisted = set(unlisted)
        self.rebuy_seconds = tuple(rebuy_seconds) or (30,)
        self.reserved_after = reserved_after
        self.reserved_seconds = tuple(reserved_seconds) or (tournament.RESERVED_SECONDS,)
        self.play_money = play_money
        self.texts = texts or {}
        self.lobby_lists = lobby_lists if lobby_lists is not None else lobbylists.Lists()
        # Who is registered where: the room's, as the rows counting them are.
        self.registrations = trnlobby.Registrations()
        # Set from the configuration by main(): how the lobby names its lists.
        self.second_generation_lobby = False
        self.list_change_s = max(100, list_change_ms) / 1000.0
        self.list_changes = max(1, list_changes)
        self.open_at_login = open_at_login
        self.jackpot = max(0, min(jackpot, 0xFFFFFFFF))
        self.play = play
        self.sit_in = sit_in
        self.offer_raise = offer_raise
        self.chatter = chatter
        self.wait_ms = max(0, wait_ms)
        # Game ids count up over the whole room, as a server's do: a client
        # that comes back never sees an id twice. They start from the room's
        # start time, so that neither does a client whose room was started
        # again (a hand a second at most, on every table together).
        self.game_id_lock = threading.Lock()
        self.last_game_id = first_game_id()
        # With a gate (a semaphore) each hand waits for a go-ahead.
        self.gate = gate
        self.table_delay = max(0, table_delay_ms) / 1000.0  # seconds before the table information goes
        # A loop that takes no time would deal for ever in one go, unless
        # the gate holds each hand.
        least = 0 if gate is not None else 1
        self.step_ms = max(least, step_ms)
        self.pause_ms = max(least, pause_ms)
        # The account logged in on each session, by the session's hex: a
        # resumed connection keeps it.
        self.logins = {}
        # The open connections, each with the session it holds.
        self.connections = weakref.WeakSet()
        # The sit-and-gos the account plays, and their pace (sitandgo.py).
        self.sng_seconds = tuple(sng_seconds)
        self.sng_lock = threading.Lock()
        super().__init__(account, 1, keepalive_ms, port=port, conn_class=LocalConnection)
        threading.Thread(target=self.sng_clock, daemon=True).start()

    def live_connections(self):
        return [c for c in list(self.connections) if not c.closed]

    def tell_cashier(self):
        """Every connection of the account learns its balances."""
        for conn in self.live_connections():
            if conn.logged_in:
                conn.send(fakeroom.build_packet("CASH", 0, 0, [cashier_information(self.room)]))

    def sng_clock(self):
        """The sit-and-gos go on whatever lists are shown: players sit down
        at waiting ones every few seconds, full ones start (the account's at
        a table of its own), levels follow their clocks, the account's
        sit-and-gos play to their end and finished ones leave the list."""
        rng = random.Random(11)
        lists = self.lobby_lists
        next_round = time.monotonic() + self.list_change_s
        while True:
            time.sleep(min(1.0, self.list_change_s))
            try:
                self.sng_round(lists, rng, next_round)
            except Exception as e:  # noqa: BLE001 - the clock goes on, and says why it missed a round
                log("the sit-and-go clock missed a round: %r" % e)
            if time.monotonic() >= next_round:
                next_round = time.monotonic() + self.list_change_s

    def sng_round(self, lists, rng, next_round):
        """One round of the sit-and-go clock."""
        records = []
        if time.monotonic() >= next_round:
            records += lists.sng_changes(rng, self.list_changes)
        for sng in lists.take_started():
            self.sng_started(sng)
        records += self.play_sngs()
        records += lists.sng_clock()
        if records:
            for conn in self.live_connections():
                conn.sng_records(records)

    def sng_full(self, sng):
        """The account's registration filled a sit-and-go: it starts now."""
        if self.lobby_lists.start_sng(sng):
            for started in self.lobby_lists.take_started():
                self.sng_started(started)

    def sng_started(self, sng):
        """A full sit-and-go started: where the account registered, the room
        deals it at a table of its own."""
        with self.sng_lock:
            info = self.lobby_lists.sng_infos.get(sng["main_id"])
            if info is None or sng.get("play") is not None:
                return
            if self.room.name not in {e[1] for e in self.registrations.of(sng["id"])}:
                return
            row = next(r for r in lobbylists.sng_tournament_rows(self.lobby_lists.sng_infos, [sng]))
            entries = trnlobby.Tournament(row, self.registrations).players
            bust_s, final_s = self.sng_seconds
            table = {"game": info["game"], "seats": info["seats"]}
            seats = set(sng_hands(table)[0].players)
            play = sitandgo.Play(sng["id"], info, entries, self.room.name, time.time(), seats, bust_s, final_s)
            sng["play"] = play
            self.tables.append(play.table)
            # Its buy-in is spent now; until the start it was the account's.
            paid = self.registrations.paid.get((sng["id"], self.room.name))
            if paid is not None and paid[0] == "money":
                AccountPurse(self.room, paid[1]).spend(paid[1], paid[2], ("registration", sng["id"]))
        log("sit-and-go %d started with %s: table %d seats %s" % (
            sng["id"], self.room.name, play.table["id"], seated_text(
                (seat, p[0], p[1]) for seat, p in enumerate(play.table["players"]) if p)))

    def play_sngs(self):
        """The account's sit-and-gos go on: players bust out, and one that
        ends pays the account's prize. The list records of those that
        ended."""
        records = []
        now = time.time()
        for sng in [s for s in self.lobby_lists.sngs if s.get("play") is not None]:
            play = sng["play"]
            ended = play.tick(now)
            seated = play.seated()
            if len(seated) != sng.get("said_left"):
                # Busts come with the hands at its table, or with the clock.
                sng["said_left"] = len(seated)
                log("sit-and-go %d: %s left" % (sng["id"], ", ".join("%s with %d" % (p[1], p[2]) for p in seated)))
            if not ended:
                continue
            play.table["dealt"] = False
            record = self.lobby_lists.finish_sng(sng)
            if record is not None:
                records.append(record)
            self.sng_ended(sng, play)
        return records

    def sng_ended(self, sng, play):
        """The account's place and prize: the prize to its balance, a line
        at its table."""
        place, prize = play.account_result()
        money = trnlobby.money_kind(play.money)
        if prize:
            self.room.wallet.add(money, prize)
        unit = "play chips" if money == b"P" else "in real money"
        text = "%s has ended: %s finished %s of %d%s." % (
            play.table["name"], self.room.name, sitandgo.ordinal(place), play.entrants,
            " and wins %s %s" % ("{:,}".format(prize) if money == b"P" else money_text(prize), unit) if prize else "")
        log("sit-and-go %d: %s balance %d" % (sng["id"], text, self.room.wallet.get(money)))
        for conn in self.live_connections():
            with conn.holding_lock:
                holds = play.table["id"] in conn.holding
            if holds:
                conn.send(fakeroom.build_packet("PKRT", fakeroom.TABLE_MODULE, play.table["id"],
                                                [chat_line(play.table["id"], text, "", 3)]))
        self.tell_cashier()

    def logged_in(self, session_hex, name):
        """The session's last login: the account's name, or None when refused."""
        if session_hex is None:
            return
        with self.lock:
            if name is None:
                self.logins.pop(session_hex, None)
            else:
                self.logins[session_hex] = name

    def opened(self, conn):
        with self.lock:
            self.connections.add(conn)

    def closed(self, conn):
        with self.lock:
            self.connections.discard(conn)

    def take_session(self, conn, session_hex):
        """The connection goes on with a session the room knows, in one step
        with its end and with other resumes: (the session's login or None,
        the open connections that had it), or None for a session it does not
        know."""
        with self.lock:
            if session_hex not in self.sessions:
                return None
            conn.session = session_hex
            older = [c for c in self.connections if c is not conn and c.session == session_hex and not c.closed]
            return self.logins.get(session_hex), older

    def end_session(self, session_hex):
        """The session's client ended it: its login ends, and no connection
        resumes it."""
        with self.lock:
            self.sessions.discard(session_hex)
            self.logins.pop(session_hex, None)

    def log(self, event):
        kind = event.get("ev")
        if kind == "hello":
            log("hello %s from client %s%s" % (event.get("tag"), event.get("clientid"),
                                                "" if event.get("ok") else " refused"))
        elif kind == "closed":
            log("connection closed by the %s" % event.get("by"))
        elif kind == "unframed":
            log("dropped a connection: %d bytes that form no frame" % event.get("size"))
        elif kind == "out-of-files":
            say("out of open files (%s; the limit is %d): new clients wait, accepting again every %.1f s"
                % (event.get("error"), event.get("limit"), fakeroom.OUT_OF_FILES_WAIT_S))
        elif kind == "accepting-again":
            log("accepting new clients again")
        elif kind == "accept-ended":
            say("no longer accepting clients: %s" % event.get("error"))


# Game ids count seconds from here on.
GAME_ID_EPOCH = 1577836800  # 2020-01-01 UTC


def first_game_id(now=None):
    """The id before a new room's first hand: the seconds since
    GAME_ID_EPOCH, and never below the scripts' own id."""
    seconds = int(time.time() if now is None else now) - GAME_ID_EPOCH
    return max(handdealer.GAME_ID, min(seconds, 0xFFFFFFFF - 0x1000000))


def read_play_money(path):
    """Whether the installation plays for play money only: its "moneytype"
    is 1, as the client reads it (1 also when the value is missing)."""
    with sqlite3.connect("file:%s?mode=ro" % urllib.parse.quote(path), uri=True) as db:
        row = db.execute("SELECT COV_cValue FROM tbl_config WHERE lower(COV_cKey) = 'moneytype'").fetchone()
    text = (row[0] if row and row[0] is not None else "1").strip()
    try:
        return int(text) == 1
    except ValueError:
        return False


# The room's web pages, player pictures and settings synchronisation, and
# the web-link ids of the synchronisation's start and upload.
WEB_SERVICE = webpages.WebService(log)
SETTINGS_SYNC_LINKS = (38, 39)


def web_post(handler, url):
    """(status, body[, type]) of a post beyond the key service: its body
    read up to the web service's bound, a longer one refused unread."""
    try:
        length = int(handler.headers.get("Content-Length", "0") or 0)
    except ValueError:
        length = -1
    if not 0 <= length <= webpages.MAX_SYNC_BYTES:
        handler.close_connection = True
        return 413, b""
    found = WEB_SERVICE.post(url.path, urllib.parse.parse_qs(url.query), handler.rfile.read(length))
    return found or (404, b"")


def key_service(room, paths, history_path=None):
    class Handler(http.server.BaseHTTPRequestHandler):
        def log_message(self, fmt, *args):
            pass

        def answer(self, status, body, kind=None):
            self.send_response(status)
            if kind:
                self.send_header("Content-Type", kind)
            self.send_header("Content-Length", str(len(body)))
            self.end_headers()
            self.wfile.write(body)

        def do_GET(self):
            url = urllib.parse.urlsplit(self.path)
            game = urllib.parse.parse_qs(url.query).get("game", [""])[0]
            page = lobby_page(url.path)
            if history_path is not None and url.path == history_path and game.isascii() and game.isdigit() and len(game) <= 10:
                log("game history page of game %s" % game)
                self.answer(200, game_history_page(game), webpages.HTML)
            elif page is not None:
                log("lobby page %s" % url.path)
                self.answer(200, page, webpages.HTML)
            else:
                found = WEB_SERVICE.get(url.path, urllib.parse.parse_qs(url.query))
                self.answer(*(found or (404, b"")))

        def do_POST(self):
            url = urllib.parse.urlsplit(self.path)
            if url.path not in paths:
                self.answer(*web_post(self, url))
                return
            length = min(int(self.headers.get("Content-Length", "0") or 0), 4096)
            form = urllib.parse.parse_qs(self.rfile.read(length).decode("latin-1"))
            if form.get("clientid", [""])[0].isdigit():
                self.answer(200, form["clientid"][0].encode("ascii") + b"-" + room.key)
            elif form.get("type") == ["1"]:
                self.answer(200, str(room.new_client_id()).encode("ascii") + b"-" + room.key)
            else:
                self.answer(200, b"ERROR invalid request")

    return Handler


class KeyServer(http.server.ThreadingHTTPServer):
    """The key service's server: out of files, it waits before it accepts
    again, as the game server does, rather than spin on a listener that
    stays readable."""

    def get_request(self):
        try:
            return super().get_request()
        except OSError as e:
            if fakeroom.out_of_files(e):
                time.sleep(fakeroom.OUT_OF_FILES_WAIT_S)
            raise


def demo_tables(count, seats=None, play_money=False):
    """DEMO_TABLE and its copies under the next ids."""
    first = dict(fakeroom.DEMO_TABLE, seats=seats or fakeroom.DEMO_TABLE["seats"])
    if play_money:
        first["money"] = "P"
    return [dict(first, id=first["id"] + n, name=first["name"] + (" %d" % (n + 1) if n else ""))
            for n in range(count)]


def room_tables(count, seats=None, play_money=False, with_tournament=False, reserved=False, tournament_id=None):
    """The room's tables and the ids of those the login does not list: the
    demo tables, the tournament table (of tournament_id, if given), and one
    more demo table whose seat is kept for the account."""
    tables = demo_tables(count + (1 if reserved else 0), seats, play_money)
    unlisted = {tables[-1]["id"]} if reserved else set()
    if with_tournament:
        table = dict(tournament.TOURNAMENT_TABLE, seats=seats or tournament.TOURNAMENT_TABLE["seats"])
        if tournament_id is not None:
            table["tournament"] = tournament_id
        tables.append(table)
    return tables, unlisted


def lobby_room_tables(listed, taken_ids):
    """The ring-game tables of the lobby list, which the room serves as it
    serves its demo table, each seating as many players as its row says:
    where the scripted hands' seats exist and its row has their players, the
    scripted players sit and play them; made-up players sit on the other
    seats and at the other tables, where nobody deals. A table the room has
    already is left out."""
    hands = handdealer.all_hands()
    least = max(max(hand.players) for hand in hands) + 1
    scripted = {hand.code.decode("latin-1") for hand in hands}
    dealers = [p for p in fakeroom.DEMO_TABLE["players"] if p]
    tables = []
    for row in listed:
        if (row["id"] >> 28) == 3 or not 2 <= row["seats"] <= 10 or row["id"] in taken_ids:
            continue
        # A table deals the scripted hand of its game (a game with none, no hand).
        dealt = row["seats"] >= least and row["game"] in scripted and row["players"] >= len(dealers)
        # The seats of the scripted players and hands: no made-up player takes them.
        kept = set()
        if dealt:
            kept = {seat for seat, p in enumerate(fakeroom.DEMO_TABLE["players"]) if p}
            kept.update(seat for hand in hands if hand.code.decode("latin-1") == row["game"] for seat in hand.players)
        name = row["name"].encode("latin-1", "replace").decode("latin-1")
        players = waitinglists.seat_made_up(row["id"], row["seats"], row["players"], row["big_blind"],
                                            fakeroom.DEMO_TABLE["players"] if dealt else ())
        tables.append({"id": row["id"], "name": name, "limit": row["limit"], "type": "R", "money": row["money"],
                       "game": row["game"], "seats": row["seats"], "small_blind": row["small_blind"],
                       "big_blind": row["big_blind"], "players": players, "dealt": dealt, "kept": kept,
                       "lobby": True, "steady": row.get("steady", False)})
    return tables


def list_as_served(rows, tables):
    """The list's rows of the tables the room serves say what the tables
    seat: their players and seats. A demo table's players stay; at the
    list's own tables made-up players come and go (waitinglists.py)."""
    served = {t["id"]: t for t in tables}
    for row in rows:
        table = served.get(row["id"])
        if table is not None:
            row["players"] = len([p for p in table["players"] if p])
            row["seats"] = table["seats"]
            row["served"] = True
            if table.get("lobby"):
                row["seating"] = table
            lobbylists.waiting_fits(row)


def seconds_list(text):
    """"30" or "30,5": the answer times of the rebuy offers, in turn."""
    try:
        values = [int(part) for part in text.split(",")]
    except ValueError:
        raise argparse.ArgumentTypeError("expected seconds separated by commas")
    if not values or any(not 0 <= v <= 0xFFFF for v in values):
        raise argparse.ArgumentTypeError("each answer time is 0 to 65535 seconds")
    return values


def sng_seconds_argument(text):
    """"BUST,FINAL" in seconds, each above 0."""
    try:
        values = tuple(float(part) for part in text.split(","))
    except ValueError:
        raise argparse.ArgumentTypeError("BUST,FINAL in seconds")
    if len(values) != 2 or not all(0 < v <= 3600 for v in values):
        raise argparse.ArgumentTypeError("BUST,FINAL: two numbers of seconds above 0, at most 3600")
    return values


def go_ahead_lines(gate):
    for _ in sys.stdin:
        gate.release()


def drop_lines(room):
    for _ in sys.stdin:
        with room.lock:
            current = room.current
        if current is None or current.closed:
            log("no connection to drop")
        else:
            log("dropping the connection")
            current.close("room")


def seat_tables_argument(value):
    """--seat-table: "all", or table ids separated by commas."""
    if value == "all":
        return value
    try:
        return [int(part) for part in value.split(",")]
    except ValueError:
        raise argparse.ArgumentTypeError("not a table id list: %r" % value)


def main():
    try:
        return serve()
    except SystemExit as e:
        # Why the room could not start: the player reads it, the log keeps it.
        if isinstance(e.code, str) and CONSOLE is not sys.stderr:
            CONSOLE.write(e.code + "\n")
        raise
    except Exception as e:
        if CONSOLE is not sys.stderr:
            CONSOLE.write("local room: ended by %s: %s (the log file has the rest)\n" % (type(e).__name__, e))
        raise


class RoomParser(argparse.ArgumentParser):
    def error(self, message):
        # A wrong option found once the log file took the error channel.
        if CONSOLE is not sys.stderr:
            CONSOLE.write("%s: error: %s\n" % (self.prog, message))
        super().error(message)


def serve():
    parser = RoomParser(description=__doc__.splitlines()[0])
    parser.add_argument("--config", help="the installation's config.sqlite (needed to serve)")
    parser.add_argument("--account", default="demo:demo", help="NAME:PASSWORD of the one account (default %(default)s)")
    parser.add_argument("--accounts", metavar="FILE",
                        help="keep the accounts' money and play chips in FILE across the room's restarts "
                             "(default: only while the room runs)")
    parser.add_argument("--log", metavar="FILE",
                        help="write the room's log to the end of FILE; the console keeps what the player must "
                             "read (where it serves, the account, a file it cannot use)")
    parser.add_argument("--keepalive-ms", type=int, default=5000, help="pause between keep-alives (default %(default)s)")
    parser.add_argument("--table-delay-ms", type=int, default=0, help="pause before the table information (default %(default)s)")
    parser.add_argument("--tables", type=int, default=1, help="how many demo tables, 1 to %d (default %%(default)s)" % MAX_TABLES)
    parser.add_argument("--open-at-login", action="store_true",
                        help="the login lists the room's own tables, which the client then opens by itself")
    parser.add_argument("--jackpot", type=int, default=JACKPOT,
                        help="the bad-beat jackpot in cents, 0 to 4294967295 (default %(default)s)")
    parser.add_argument("--seats", type=int, choices=range(5, 11), default=fakeroom.DEMO_TABLE["seats"],
                        help="the seats of each table (default %(default)s)")
    parser.add_argument("--step-ms", type=int, default=900, help="pause between two steps of a hand (default %(default)s)")
    parser.add_argument("--pause-ms", type=int, default=3000, help="pause between two hands (default %(default)s)")
    stdin = parser.add_mutually_exclusive_group()
    stdin.add_argument("--deal-on-stdin", action="store_true",
                       help="deal each hand once a line comes on standard input")
    stdin.add_argument("--drop-on-stdin", action="store_true",
                       help="end the newest connection at each line on standard input")
    parser.add_argument("--texts", default=TEXTS, help="the lobby's texts (default %(default)s)")
    parser.add_argument("--play", choices=[hand.name for hand in handdealer.all_hands()],
                        help="the hand in which the account plays seat %d" % PLAYER_SEAT)
    parser.add_argument("--lobby-tables", type=int, default=0,
                        help="made-up ring-game tables besides those of lobby_tables.txt (default %(default)s)")
    parser.add_argument("--list-change-ms", type=int, default=3000,
                        help="pause between two rounds of list changes (default %(default)s)")
    parser.add_argument("--made-up-kind", type=lobbylists.game_kind_argument, metavar="GAME,LIMIT,MONEY",
                        help="the made-up tables all of one game, limit and money type, e.g. HOLD,N,R")
    parser.add_argument("--list-changes", type=int, default=3,
                        help="rows changed in a round of list changes (default %(default)s)")
    parser.add_argument("--lobby-tournaments", type=int, default=0,
                        help="made-up tournaments besides those of lobby_tournaments.txt (default %(default)s)")
    parser.add_argument("--print-list", choices=sorted(lobbylists.LIST_NAMES),
                        help="write that list's transfer and main information in hex, one payload a line, and end")
    parser.add_argument("--select", type=lobbylists.selection_argument, default=lobbylists.EVERY,
                        help="with --print-list: only the tables of these games,money,limits bits")
    parser.add_argument("--buddies", metavar="NAME,NAME",
                        help="the account's buddies at the start, of the room's players")
    parser.add_argument("--sit-in", action="store_true",
                        help="the account sits at seat %d in every hand" % PLAYER_SEAT)
    parser.add_argument("--wait-ms", type=int, default=(MOVE_SECONDS + 5) * 1000,
                        help="how long the room waits for the account's move (default %(default)s)")
    parser.add_argument("--chatter", action="store_true", help="the seated players say a line each hand")
    parser.add_argument("--flood", type=flood_argument, metavar="AFTER,SECONDS",
                        help="chat lines to the first table as fast as the client takes them, from AFTER seconds "
                             "after the login for SECONDS (scripts/bench-flood)")
    parser.add_argument("--offer-raise", action="store_true",
                        help="the account's move requests offer a raise with the bet slider too")
    money = parser.add_mutually_exclusive_group()
    money.add_argument("--play-money", action="store_true",
                       help="the tables play for play chips, which the account can ask more of (the default for "
                            "an installation of play money only: its \"moneytype\" 1)")
    money.add_argument("--real-money", action="store_true",
                       help="the tables play for the money their list rows name, whatever the installation")
    parser.add_argument("--seat-table", type=seat_tables_argument, metavar="ID[,ID...]|all",
                        help="the tables where --play and --sit-in seat the account (default: the first demo table, "
                             "%d; all: every table the login opens); at the others it sits only where it buys in"
                             % fakeroom.DEMO_TABLE["id"])
    parser.add_argument("--tournament", action="store_true",
                        help="the login lists a tournament table too, where the seated account is offered "
                             "rebuys and add-ons")
    parser.add_argument("--seated-in", type=int, metavar="TOURNAMENT",
                        help="with --tournament: the account plays that running tournament of the lobby's list "
                             "at the tournament table, which its go-to-seat request opens")
    parser.add_argument("--rebuy-seconds", type=seconds_list, default=[30],
                        help="answer times of the rebuy and add-on offers, in turn (default 30)")
    parser.add_argument("--reserved-seat", type=int, metavar="S",
                        help="S seconds after the login and after each answer a seat is kept for the account")
    parser.add_argument("--sng-seconds", type=sng_seconds_argument,
                        default=(sitandgo.BUST_SECONDS, sitandgo.FINAL_SECONDS),
                        help="BUST,FINAL: in the account's sit-and-gos a player busts out every BUST seconds; "
                             "FINAL seconds after the last, the places of those left go by chips (default %d,%d)"
                        % (sitandgo.BUST_SECONDS, sitandgo.FINAL_SECONDS))
    parser.add_argument("--reserved-seconds", type=seconds_list, default=[tournament.RESERVED_SECONDS],
                        help="how long each kept seat is kept, in turn (default %d)" % tournament.RESERVED_SECONDS)
    args = parser.parse_args()
    if args.log:
        try:
            log_to(args.log)
        except OSError as e:
            parser.error("cannot write the log file %s: %s" % (args.log, e.strerror))
    lobby_lists = lobbylists.Lists(lobbylists.all_tables(max(0, args.lobby_tables), args.made_up_kind),
                                   lobbylists.all_tournaments(max(0, args.lobby_tournaments)))
    if args.print_list:
        for payload in lobby_lists.printed(lobbylists.LIST_NAMES[args.print_list], selection=args.select):
            print(payload.hex())
        return 0
    if not args.config:
        parser.error("--config is needed to serve")
    name, sep, password = args.account.partition(":")
    if not name or not sep:
        parser.error("--account takes NAME:PASSWORD")
    if not 1 <= args.tables <= MAX_TABLES:
        parser.error("--tables takes 1 to %d" % MAX_TABLES)
    if args.tournament and args.tables >= MAX_TABLES:
        parser.error("--tournament leaves room for %d demo tables in the login's list" % (MAX_TABLES - 1))
    seated = None
    if args.seated_in is not None:
        running = {t["id"] for t in lobby_lists.tournaments if t["status"] in trnlobby.RUNNING}
        if not args.tournament or args.seated_in not in running:
            parser.error("--seated-in takes a running tournament of the lobby's list (%s) and needs --tournament"
                         % ", ".join(str(i) for i in sorted(running)))
        seated = (args.seated_in, tournament.TOURNAMENT_TABLE["id"])
    texts = read_texts(args.texts)
    game_port, web_port, key_paths = read_config(args.config)
    account = Account(name, password, accounts.Store(args.accounts, say) if args.accounts else None)

    # SIGTERM and SIGINT are blocked before the first thread starts, so every
    # thread inherits the block and the main thread takes them with sigwait
    # at the end. A Python handler runs only in the main thread; a signal the
    # kernel gave a daemon thread (one just starting, say) left the main
    # thread asleep in its wait and the room running on.
    stops = {signal.SIGTERM, signal.SIGINT}
    signal.pthread_sigmask(signal.SIG_BLOCK, stops)
    try:
        web = KeyServer(("127.0.0.1", web_port), key_service(account, key_paths, read_history_path(args.config)))
    except OSError as e:
        raise SystemExit("local room: cannot serve the key service on 127.0.0.1:%d: %s" % (web_port, e.strerror))
    threading.Thread(target=web.serve_forever, daemon=True).start()
    gate = None
    if args.deal_on_stdin:
        gate = threading.Semaphore(0)
        threading.Thread(target=go_ahead_lines, args=(gate,), daemon=True).start()
    if args.reserved_seat is not None and args.reserved_seat < 0:
        parser.error("--reserved-seat takes 0 seconds or more")
    if not 0 <= args.jackpot <= 0xFFFFFFFF:
        parser.error("--jackpot takes 0 to 4294967295 cents")
    # The room plays in the money of the installation it serves: a client of
    # play money only shows no other table.
    play_money = args.play_money or (not args.real_money and read_play_money(args.config))
    if play_money:
        for row in lobby_lists.tables + lobby_lists.tournaments + list(lobby_lists.sng_infos.values()):
            row["money"] = "P"
    lobbylists.stamp_main_info(lobby_lists)
    tables, unlisted = room_tables(args.tables, args.seats, play_money, args.tournament,
                                   args.reserved_seat is not None, args.seated_in)
    tables += lobby_room_tables(lobby_lists.tables, {t["id"] for t in tables})
    list_as_served(lobby_lists.tables, tables)
    # Encoded and indexed once the rows are as the room lists them, not
    # while the first list goes out.
    lobby_lists.table_records(LIST_PACKET_PREFIX)
    lobby_lists.by_id(lobby_lists.tables)
    if args.seat_table not in (None, "all") and not set(args.seat_table) <= {t["id"] for t in tables}:
        parser.error("--seat-table takes a table of the room: %s" % ", ".join(str(t["id"]) for t in tables))
    try:
        room = LocalRoom(account, game_port, args.keepalive_ms, tables,
                         args.table_delay_ms, args.step_ms, args.pause_ms, args.play, gate, texts,
                         lobby_lists, args.list_change_ms, args.sit_in, args.chatter, args.wait_ms, play_money,
                         args.rebuy_seconds, args.reserved_seat, unlisted, args.offer_raise, args.open_at_login,
                         args.jackpot, args.list_changes,
                         [n for n in args.buddies.split(",") if n] if args.buddies else (),
                         reserved_seconds=args.reserved_seconds, seated_in=seated, seat_table=args.seat_table,
                         sng_seconds=args.sng_seconds)
    except OSError as e:
        web.server_close()
        raise SystemExit("local room: cannot serve the game on 127.0.0.1:%d: %s" % (game_port, e.strerror))
    room.second_generation_lobby = lobbylists.second_generation_lobby(read_lobby_types(args.config))
    room.flood = args.flood
    if args.drop_on_stdin:
        threading.Thread(target=drop_lines, args=(room,), daemon=True).start()
    say("game server on 127.0.0.1:%d, key service on 127.0.0.1:%d, account %s, %s" % (
        game_port, web_port, name, "play money" if play_money else "real money"))
    signal.sigwait(stops)
    if account.store is not None:
        account.store.flush()
    # Ended at once: the daemon threads may be blocked in a send to a client
    # or hold the error channel's lock, which the interpreter's own ending
    # would wait for; every line said is already flushed.
    os._exit(0)


if __name__ == "__main__":
    sys.exit(main())
