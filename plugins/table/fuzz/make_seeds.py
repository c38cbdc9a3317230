#!/usr/bin/env python3
"""Writes the seed sessions of fuzz_tablechain: each scripted hand of the local
room (localroom/hands) behind a table information of its game, and a
few sessions of the window's own answers. Run it again after a hand script
changes; the seeds are small and kept in the repository.

Usage: make_seeds.py [output folder]  (default: seeds/ beside this script)"""

import os
import struct
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "..", "localroom"))
import handdealer  # noqa: E402

TABLE = 1001
# Game type numbers of the factory, as the fuzz target's table information reads them.
GAMES = {b"HOLD": 1, b"OMNM": 2, b"OMHL": 3, b"7CNM": 4, b"7CHL": 5, b"HNBB": 6,
         b"BADU": 7, b"7CHO": 8, b"2TO7": 9, b"5CAR": 10}
OCCUPIED = 0x0003  # seated and playing


def record(kind, data):
    return struct.pack("<BH", kind, len(data)) + data


def table_info(game, players, blinds=(25, 50), seats=6, my_seat=0, state=0, game_id=handdealer.GAME_ID,
               table_type=0, money_type=1):
    mask = 0
    for seat in players:
        mask |= 1 << seat
    data = struct.pack("<BBHBBBBHBBBIIII", GAMES[game], seats - 1, mask, my_seat, table_type, money_type, 0,
                       state, 255, 255, 0, blinds[0], blinds[1], game_id, 0)
    data += bytes([0, 0])  # no table cards, no pots
    for seat in range(seats):
        money = players.get(seat, ("", 0))[1]
        data += struct.pack("<IHIB", money, OCCUPIED if seat in players else 0, 0, 0)
    return data


def hand_session(hand, game=None):
    packets = handdealer.Dealer(hand, TABLE, 0).packets()
    out = record(4, table_info(game or hand.code, hand.players, hand.blinds))
    for packet in packets:
        out += record(0, bytes(packet[8:]))
    return out


def answers_session():
    out = record(4, table_info(b"HOLD", {0: ("ann", 1000), 2: ("bob", 2000)}))
    text = b"closing soon"
    for inner in (b"TSOK" + bytes([3]),
                  b"TSRF" + b"STKN" + struct.pack("<H", len(text)) + text,
                  b"RBAV" + struct.pack("<III", 100, 200, 5000),
                  b"RBNA",
                  b"BYNS" + bytes([3]) + struct.pack("<I", 5000),
                  b"BYNF" + b"NCSH" + struct.pack("<H", 0),
                  b"RBYS" + struct.pack("<I", 1000),
                  b"RBYF" + b"2MCH",
                  b"TRAV" + struct.pack("<cIcIIIIIIH", b"E", 10000, b"R", 9000, 500, 0, 0, 1000, 2000, 30),
                  b"TRRS" + b"TROK",
                  b"TCHT" + bytes([2]) + b"ann\0" + struct.pack("<H", 5) + b"hello",
                  b"ATPR" + b"OKAY",
                  b"CMSG" + struct.pack("<I", 0) + bytes([2, 0, len(text)]) + text):
        out += record(0, inner)
    out += record(6, b"MPMG" + struct.pack("<I", 1000))
    out += record(7, b"CTIR" + struct.pack("<IIIIIII", 7, 0, 0, 3, 100, 9000, 2500))
    seat = b"SRSV" + struct.pack("<IHB", 7, 20, 0) + b"testtable".ljust(20, b"\0") + b"HOLDNE" + struct.pack("<III", 20, 30, 10)
    out += record(9, seat)
    out += record(0x19, seat[:30])
    out += record(3, b"IPWR" + struct.pack("<IB", TABLE, 2))
    out += record(3, b"JWLR")
    out += record(2, b"BTMV" + struct.pack("<IB", 4711, 2))
    out += record(5, table_info(b"HOLD", {0: ("ann", 1000)}) + bytes([1, 40, 0]))
    return out


def offers_session():
    """Whole seat and rebuy offers, a refill, play money granted and refused,
    then the server's own settlement: the buy-in dialog's readers."""
    out = record(4, table_info(b"HOLD", {0: ("ann", 1000), 2: ("bob", 2000)}))
    seat = b"TSOK" + struct.pack("<BcIcIIIBBBII", 3, b"E", 10000, b"R", 9000, 200, 1000, 1, 5, 3, 1500, 300)
    out += record(0, seat)
    out += record(6, b"MPMG" + bytes(8) + struct.pack("<I", 5000))
    out += record(0, b"TSOK" + struct.pack("<BcIcIIIBBBII", 255, b"P", 100, b"P", 10000, 1000, 999, 0, 0, 0, 0, 0))
    out += record(6, b"MPMR" + bytes(8) + b"TMPM")
    out += record(0, b"BYNS" + bytes([3]) + struct.pack("<II", 500, 0))
    out += record(0, b"RBAV" + struct.pack("<BcIcIIII", 255, b"R", 5000, b"R", 10000, 400, 1000, 300))
    out += record(6, b"MPMG" + bytes(8) + struct.pack("<I", 1000))
    out += record(0, b"RBYS" + struct.pack("<I", 1000))
    return out


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(HERE, "seeds")
    os.makedirs(folder, exist_ok=True)
    sessions = {}
    for hand in handdealer.all_hands():
        sessions[hand.name] = hand_session(hand)
    # The hi/lo and no-bad-beat games have no scripts: the nearest hand in their tables.
    by_name = {hand.name: hand for hand in handdealer.all_hands()}
    sessions["omahahilo"] = hand_session(by_name["omaha"], b"OMHL")
    sessions["studhilo"] = hand_session(by_name["stud"], b"7CHL")
    sessions["nobadbeat"] = hand_session(by_name["holdem"], b"HNBB")
    sessions["answers"] = answers_session()
    sessions["offers"] = offers_session()
    for name, data in sessions.items():
        with open(os.path.join(folder, name + ".session"), "wb") as f:
            f.write(data)


if __name__ == "__main__":
    main()
