#!/usr/bin/env python3
"""Synthesises the client's built-in sounds as 16-bit mono WAV files.

Usage: make_sounds.py OUTPUT_FOLDER

Each sound is a short sequence of notes (frequency in Hz, length in ms),
shaped with a fast attack and an exponential decay so it neither clicks nor
drones. The output is deterministic: the same script gives the same bytes.
The build encodes each file to mp3.
"""

import math
import os
import struct
import sys
import wave

RATE = 22050
PEAK = 0.55 * 32767

# name: list of (frequency, milliseconds, harmonic mix); frequency 0 is a rest
SOUNDS = {
    # a rising fifth: the client has started
    "activateclient": [(523.25, 140, 0.25), (783.99, 260, 0.25)],
    # a short tick for buttons
    "checkbutton": [(1760.0, 35, 0.0)],
    # two hard beeps for warnings
    "warningbeep": [(880.0, 120, 0.6), (0, 60, 0.0), (880.0, 160, 0.6)],
    # a major arpeggio: logged in
    "login": [(523.25, 110, 0.2), (659.25, 110, 0.2), (783.99, 110, 0.2), (1046.5, 260, 0.2)],
}


def note(frequency, milliseconds, harmonic):
    count = int(RATE * milliseconds / 1000)
    samples = []
    attack = max(1, int(RATE * 0.004))
    for i in range(count):
        if frequency == 0:
            samples.append(0)
            continue
        t = i / RATE
        envelope = min(1.0, i / attack) * math.exp(-4.0 * i / count)
        wave_value = math.sin(2 * math.pi * frequency * t)
        wave_value += harmonic * math.sin(2 * math.pi * 2 * frequency * t)
        wave_value /= 1.0 + harmonic
        samples.append(int(PEAK * envelope * wave_value))
    return samples


def write(path, notes):
    samples = []
    for frequency, milliseconds, harmonic in notes:
        samples.extend(note(frequency, milliseconds, harmonic))
    partial = path + ".part"
    with wave.open(partial, "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(RATE)
        out.writeframes(struct.pack("<%dh" % len(samples), *samples))
    os.replace(partial, path)


def main():
    if len(sys.argv) != 2:
        sys.stderr.write(__doc__)
        return 2
    folder = sys.argv[1]
    os.makedirs(folder, exist_ok=True)
    for name, notes in SOUNDS.items():
        write(os.path.join(folder, name + ".wav"), notes)
    return 0


if __name__ == "__main__":
    sys.exit(main())
