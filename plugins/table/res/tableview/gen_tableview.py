#!/usr/bin/env python3
"""Writes the table view's layout documents, large/ and small/, twelve each, and
the seat layouts the shipped theme adds (seats.xml).

Usage: gen_tableview.py seats.txt outdir

The documents are drawn here in the large set's design units; the small set
is the same drawing scaled down, with the few containers only one set has.
The seat layouts come from the readable table in seats.txt. Each document has
its own module doc_<name>.py; tvcommon.py holds the shared helpers.
"""
import os
import sys

sys.dont_write_bytecode = True  # no caches in the source tree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from doc_actionarea import actionarea_xml  # noqa: E402
from doc_cards import cards_xml  # noqa: E402
from doc_chatarea import chatarea_xml  # noqa: E402
from doc_checkboxes import checkboxes_xml  # noqa: E402
from doc_chips import chips_xml  # noqa: E402
from doc_deckcut import deckcut_xml  # noqa: E402
from doc_global import global_xml  # noqa: E402
from doc_playerbox import playerbox_xml  # noqa: E402
from doc_table import table_xml  # noqa: E402
from doc_topbar import topbar_xml  # noqa: E402
from doc_variables import read_seats, seats_xml, variables_xml  # noqa: E402
from tvcommon import Doc, SMALL  # noqa: E402


def main():
    if len(sys.argv) != 3:
        sys.exit("usage: gen_tableview.py seats.txt outdir")
    places, blocks, totalpot = read_seats(sys.argv[1])
    theme_blocks = read_seats(sys.argv[1], theme=True)[1]
    # The pots in two rows under the board, inside the ring of bets; the
    # rake above the board beside the first seat's bet, its amount clear of
    # the second seat's display once the small set's sizes are rounded.
    pots = [("rake", "container.chipitemleft", 110, -190), ("pot1", "container.potitemcenter", 0, 30),
            ("pot2", "container.potitemcenter", 100, 30), ("pot3", "container.potitemcenter", -100, 30),
            ("pot4", "container.potitemcenter", 200, 30), ("pot5", "container.potitemcenter", -200, 30),
            ("pot6", "container.potitemcenter", 45, 90), ("pot7", "container.potitemcenter", -45, 90),
            ("pot8", "container.potitemcenter", 135, 90), ("pot9", "container.potitemcenter", -135, 90)]
    for folder, scale in (("large", 1.0), ("small", SMALL)):
        large = folder == "large"
        writers = {
            "global.xml": lambda d: global_xml(d, large),
            "table.xml": lambda d: table_xml(d, large, pots),
            "variables.xml": lambda d: variables_xml(d, large, places, blocks, totalpot),
            "playerbox.xml": lambda d: playerbox_xml(d, large),
            "cards.xml": lambda d: cards_xml(d, False, not large),
            "cardshalf.xml": lambda d: cards_xml(d, True, True),
            "chips.xml": chips_xml,
            "actionarea.xml": lambda d: actionarea_xml(d, large),
            "checkboxes.xml": lambda d: checkboxes_xml(d, large),
            "topbar.xml": topbar_xml,
            "deckcut.xml": deckcut_xml,
            "chatarea.xml": lambda d: chatarea_xml(d, large),
            # Not one of the set's twelve: the shipped theme includes it.
            "seats.xml": lambda d: seats_xml(d, large, places, theme_blocks, totalpot),
        }
        os.makedirs(os.path.join(sys.argv[2], folder), exist_ok=True)
        for name, write in writers.items():
            doc = Doc(scale)
            write(doc)
            path = os.path.join(sys.argv[2], folder, name)
            # Unchanged files keep their time, so the resource is not rebuilt.
            text = doc.text()
            if os.path.exists(path):
                with open(path, encoding="utf-8") as old:
                    if old.read() == text:
                        continue
            with open(path, "w", encoding="utf-8") as out:
                out.write(text)


if __name__ == "__main__":
    main()
