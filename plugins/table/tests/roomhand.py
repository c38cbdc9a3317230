#!/usr/bin/env python3
"""Prints what the local room sends a client for one scripted hand, one hex
line per table packet: first the table information ("TBIN") of the hand's
table between hands (its header's name, game, blinds and players), then the
hand's packets as the room's hand dealer deals them to the player of seat 0,
or to a watcher ("-"), who sees no down cards.

    roomhand.py <local room folder> <script.hand> <table id> [0 or -]
"""

import sys


def main():
    if len(sys.argv) not in (4, 5):
        sys.exit("usage: roomhand.py localroom_dir script.hand table_id [0 or -]")
    sys.path.insert(0, sys.argv[1])
    import fakeroom
    import handdealer

    table_id = int(sys.argv[3])
    viewer = None if sys.argv[4:] == ["-"] else 0
    try:
        hand = handdealer.Hand(sys.argv[2])
        packets = handdealer.Dealer(hand, table_id, viewer).packets()
    except (handdealer.ScriptError, OSError) as e:
        sys.exit(str(e))
    seats = 6
    table = {
        "id": table_id, "name": hand.table, "limit": "N", "type": "N", "money": "R",
        "game": hand.code.decode("latin-1"), "seats": seats,
        "small_blind": hand.blinds[0], "big_blind": hand.blinds[1],
        "players": [hand.players.get(seat) for seat in range(seats)],
    }
    for packet in [fakeroom.table_information(table)] + packets:
        print(packet.hex())


if __name__ == "__main__":
    main()
