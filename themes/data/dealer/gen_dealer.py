#!/usr/bin/env python3
"""Speaks the dealer theme's lines with espeak-ng and writes its config.xml.

usage: gen_dealer.py speech.txt output-folder
Each line of speech.txt is a configuration key and the words for it; the
words go to output-folder/sounds/<key>.wav, and config.xml names each file
under its key.
"""
import os
import subprocess
import sys
from concurrent.futures import ThreadPoolExecutor
from xml.sax.saxutils import quoteattr


def read_lines(path):
    lines = []
    with open(path, encoding="utf-8") as f:
        for raw in f:
            raw = raw.strip()
            if not raw or raw.startswith("#"):
                continue
            key, _, words = raw.partition(" ")
            words = words.strip()
            if not key.startswith("sound_") or not words:
                sys.exit("speech line without key or words: %r" % raw)
            lines.append((key, words))
    return lines


def speak(target, words):
    # A steady, slightly slow voice; the table plays the words one by one.
    subprocess.run(["espeak-ng", "-v", "en", "-s", "150", "-w", target, words], check=True,
                   stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    lines = read_lines(sys.argv[1])
    out = sys.argv[2]
    sounds = os.path.join(out, "sounds")
    os.makedirs(sounds, exist_ok=True)
    with ThreadPoolExecutor(max_workers=4) as pool:
        jobs = [pool.submit(speak, os.path.join(sounds, key + ".wav"), words) for key, words in lines]
        for job in jobs:
            job.result()
    entries = ['  <config key=%s value=%s/>' % (quoteattr(key), quoteattr("%DIR%/sounds/" + key + ".wav"))
               for key, _ in lines]
    with open(os.path.join(out, "config.xml"), "w", encoding="utf-8") as f:
        f.write('<?xml version="1.0" encoding="UTF-8"?>\n<themeconfig version="1.0">\n')
        f.write("\n".join(entries) + "\n</themeconfig>\n")


if __name__ == "__main__":
    main()
