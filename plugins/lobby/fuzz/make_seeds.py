#!/usr/bin/env python3
"""Writes the seed sessions of fuzz_lobbypackets: the server events the lobby
handles, laid out as the lobby tests' fixtures write them, with the client's
requests that they answer. The seeds are small and kept in the repository.

Usage: make_seeds.py [output folder]  (default: seeds/ beside this script)"""

import os
import struct
import sys

HERE = os.path.dirname(os.path.abspath(__file__))

# Indices into the fuzz target's lists.
GROUPS = ["GLOB", "LOBB", "TRNL", "LGIN", "BEAM", "CASH", "SERV", "PKRT"]
TAGS = ["TTXT", "PPUP", "BGWN", "TDAY", "TQSF", "OQEF", "JQWF", "LQSR", "ABIA", "PWLS",
        "JWLR", "LWLR", "WSI2", "OPEN", "SAVR", "TDE6", "TRI2", "OKAY"]
LINKS = ["http://lobby.test/?s=%SESSION%&l=%LNG%&n=%NICK%&p=%POS%",
         "https://cashier.test/%SESSION%/%POS%",
         "about:blank",
         "http://lobby.test/plain",
         "javascript:alert(%SESSION%)",
         "file:///etc/%SESSION%"]
CACHED_TABLE = 0x0100


def record(kind, data):
    return struct.pack("<BH", kind, len(data)) + data


def server(group, payload, module=1, target=0):
    """Kind 0: payload is the whole sub-packet, tag first."""
    tag = payload[:4].decode("latin-1")
    return record(0, struct.pack("<BBBI", GROUPS.index(group), TAGS.index(tag), module, target) + payload[4:])


def ask_session(link, requester):
    return record(1, struct.pack("<BI", LINKS.index(link), requester))


def pick_table(index):
    return record(2, bytes([index]))


def text_record(tag, text):
    data = text.encode("latin-1")
    return tag.encode() + struct.pack("<H", len(data)) + data


def client_texts():
    return (text_record("TTXT", "Ticker") + text_record("PPUP", "popup") + text_record("BGWN", "Winners")
            + text_record("TDAY", "Today"))


def name12(text):
    return text.encode("latin-1")[:12].ljust(12, b"\0")


def pwls(table, seated, waiting, my_pos=0):
    b = b"PWLS" + struct.pack("<IBBB", table, len(seated), len(waiting), my_pos)
    for seat, name, money in seated:
        b += struct.pack("<HB", 0xBEEF, seat) + name12(name) + struct.pack("<I", money)
    for name in waiting:
        b += bytes([1, 2, 3]) + name12(name)
    return b


def reply(tag, table, result):
    return tag.encode() + struct.pack("<I", table) + result.encode()


SELECTION = bytes.fromhex("0201020406070d0c0b0a")


def wsi2(link, session):
    data = link.encode("latin-1")
    return b"WSI2" + struct.pack("<H", len(data)) + data + session.encode("latin-1")


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(HERE, "seeds")
    os.makedirs(folder, exist_ok=True)
    sessions = {
        "clienttexts": server("GLOB", client_texts()),
        "quickentries": (server("LOBB", b"TQSF" + SELECTION + bytes([2]))
                         + server("LOBB", b"OQEF" + SELECTION + bytes([1]))
                         + server("LOBB", b"JQWF" + SELECTION + bytes([3]))),
        "websessions": (ask_session(LINKS[0], 2)
                        + server("LGIN", wsi2(LINKS[0], "0123456789abcdef0123456789abcdef"), target=2)
                        + ask_session(LINKS[1], 12)
                        + server("LGIN", wsi2(LINKS[1], "s e/s?s#"), target=12)
                        + server("LGIN", wsi2(LINKS[1], "again"), target=12)
                        + ask_session(LINKS[4], 3)
                        + server("LGIN", wsi2(LINKS[4], "x"), target=3)),
        "selectedtable": (pick_table(0)
                          + server("GLOB", pwls(CACHED_TABLE, [(1, "alice", 100), (4, "bob", 2000)], ["w1", "w2"], 2))
                          + server("GLOB", reply("JWLR", CACHED_TABLE, "OKAY"))
                          + server("GLOB", reply("LWLR", CACHED_TABLE, "NOPE"))
                          + pick_table(1)
                          + server("GLOB", pwls(0x0200, [(0, "carol", 5)], []))
                          + server("GLOB", reply("JWLR", 0x0200, "FULL"))),
        "refused": (server("LOBB", b"OPEN") + server("TRNL", b"OPEN", target=5)
                    + server("GLOB", b"SAVROKAY") + server("TRNL", b"TRI2") + server("LOBB", b"TDE6")
                    + server("BEAM", b"ABIA")),
    }
    for name, data in sessions.items():
        with open(os.path.join(folder, name + ".session"), "wb") as f:
            f.write(data)


if __name__ == "__main__":
    main()
