#!/usr/bin/env python3
"""Synthesises the twelve default table sounds as 16-bit mono WAV files.

Usage: make_table_sounds.py OUTPUT_FOLDER

Same note shaping as make_sounds.py; the build encodes each file to mp3.
"""

import os
import sys

sys.dont_write_bytecode = True  # keep the source folder clean

from make_sounds import write  # noqa: E402

# name: list of (frequency, milliseconds, harmonic mix); frequency 0 is a rest
TABLE_SOUNDS = {
    # chips put forward: two quick clicks
    "bet": [(2093.0, 30, 0.5), (0, 25, 0.0), (2349.3, 40, 0.5)],
    "buttonclick": [(1568.0, 30, 0.0)],
    # a soft two-tone chime for a chat line
    "chat": [(987.77, 70, 0.1), (1318.5, 110, 0.1)],
    # a knock on the table
    "check": [(196.0, 60, 0.8), (0, 50, 0.0), (196.0, 60, 0.8)],
    # chips sliding into the pot: a short cascade
    "chipstopot": [(2637.0, 25, 0.4), (2349.3, 25, 0.4), (2093.0, 25, 0.4), (1760.0, 60, 0.4)],
    # a fanfare for the winner
    "congratulations": [(523.25, 120, 0.3), (659.25, 120, 0.3), (783.99, 120, 0.3), (1046.5, 360, 0.3)],
    # cards flicked out one after another
    "dealingcards": [(3136.0, 15, 0.0), (0, 45, 0.0), (3136.0, 15, 0.0), (0, 45, 0.0), (3136.0, 15, 0.0)],
    # a falling slide for a fold
    "fold": [(440.0, 60, 0.2), (329.63, 110, 0.2)],
    # three hard beeps: act now
    "forceful_reminder": [(1046.5, 110, 0.7), (0, 50, 0.0), (1046.5, 110, 0.7), (0, 50, 0.0), (1046.5, 160, 0.7)],
    # one gentle tone: it is still your turn
    "gentle_reminder": [(659.25, 220, 0.1)],
    # a rising call for the start of a tournament
    "tournament_starts": [(392.0, 140, 0.3), (523.25, 140, 0.3), (659.25, 140, 0.3), (783.99, 300, 0.3)],
    # two bright tones: your turn
    "yourturn": [(880.0, 90, 0.3), (1174.66, 160, 0.3)],
}


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    folder = sys.argv[1]
    os.makedirs(folder, exist_ok=True)
    for name, notes in TABLE_SOUNDS.items():
        write(os.path.join(folder, name + ".wav"), notes)


if __name__ == "__main__":
    main()
