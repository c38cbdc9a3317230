#!/usr/bin/env python3
"""Writes the seed sessions of fuzz_corepackets: the server records the core
handles itself, as the tests' fixtures and the local room write them, with
the client's requests that they answer. The seeds are small and kept in the
repository.

Usage: make_seeds.py [output folder]  (default: seeds/ beside this script)"""

import os
import struct
import sys

HERE = os.path.dirname(os.path.abspath(__file__))

# Indices into the fuzz target's lists of groups and tags.
GROUPS = ["GLOB", "CASH", "LGIN", "SERV", "P2ME", "M2PE", "PKRT", "LOBB", "CONN", "TRNL"]
TAGS = ["LGNI", "CINA", "CIN2", "WSID", "WSI2", "PBLK", "CMSG", "RATC", "CBLK", "ABAL",
        "TPRZ", "TCAN", "PWCO", "PWCF", "PRCH", "LGND", "RWEB", "WEBW", "RQCI", "RSHD",
        "RSRV", "WLID", "WLNK", "DESI", "SEND", "SCOE", "SCOC", "LGNF", "OPEN"]


def record(kind, data):
    return struct.pack("<BH", kind, len(data)) + data


def server(group, *subs, module=0, target=0):
    """Kind 0: subs are full payloads, tag first."""
    data = struct.pack("<BBI", GROUPS.index(group), module, target)
    for payload in subs:
        data += struct.pack("<BH", TAGS.index(payload[:4].decode()), len(payload) - 4) + payload[4:]
    return record(0, data)


def latin1(text, width):
    return text.encode("latin-1")[:width].ljust(width, b"\0")


def login_success(sub, nickname, tables=()):
    b = b"LGNI" + sub.encode()
    for i in range(24):
        b += struct.pack("<I", tables[i] if i < len(tables) else 0)
    b += bytes([0xEE, 3]) + latin1(nickname, 12) + bytes([2]) + b"\xEE" * 45
    b += bytes([1]) + struct.pack("<HI", 0xFFFE, 0x01020304) + bytes([7, 0xEE, 42]) + b"\xEE" * 4 + bytes([5])
    b += b"\xEE" * 16
    if sub == "LGS3":
        b += latin1("account", 32) + latin1("0123456789ABCDEF0123456789ABCDEF", 32)
    return b


def cashier():
    return b"CIN2" + b"\xEE" * 12 + b"R" + struct.pack("<II", 123456, 7000) + b"\xEE" * 5 + struct.pack("<II", 88, 99)


def counted(text):
    data = text.encode()
    return struct.pack("<H", len(data)) + data


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(HERE, "seeds")
    os.makedirs(folder, exist_ok=True)
    path_bytes = b"\x01\x02"
    link = ("http://127.0.0.1/%SESSION%/" + path_bytes.hex()).encode("latin-1")
    sessions = {
        "login": server("LGIN", login_success("LGS2", "Fuzzer", (1001, 1002)))
        + server("GLOB", b"RATC" + bytes([3]))
        + server("CASH", cashier())
        + server("CASH", b"ABAL" + bytes([0]) + struct.pack("<I", 5000))
        + server("LGIN", login_success("LGS3", "Other")),
        "loginrefused": server("LGIN", b"LGNILGNFWRNG")
        + server("LGIN", b"LGNILGNFCMSG" + counted("server says no"))
        + record(4, b"player")
        + server("LGIN", b"LGNILGNFALGN"),
        "passwordchange": server("LGIN", b"LGNIPWDC" + counted("your pet's name?"))
        + record(5, b"")
        + server("LGIN", b"PWCF" + b"WANS")
        + server("LGIN", b"PWCO"),
        "websessions": record(2, struct.pack("<I", 7))
        + server("LGIN", b"WSID" + struct.pack("<I", 7) + b"0123456789abcdef")
        + server("LGIN", b"WSID" + struct.pack("<I", 7) + b"unasked")
        + record(3, path_bytes)
        + server("LGIN", b"WSI2" + struct.pack("<H", len(link)) + link + b"session2")
        + server("LGIN", b"WSI2" + struct.pack("<H", len(link)) + link + b"again"),
        "messages": server("GLOB", b"CMSG" + bytes([2, 1]) + b"\0" * 5 + struct.pack("<I", 1001)
                           + bytes([5]) + b"hello")
        + server("GLOB", b"TCAN" + struct.pack("<IBI", 77, 1, 2500))
        + server("GLOB", b"TPRZ" + struct.pack("<III", 77, 2, 9000) + b"R" + struct.pack("<I", 0)
                 + bytes([4]) + b"V123")
        + server("GLOB", b"CBLK" + bytes([1, 4]) + b"spam")
        + server("GLOB", b"PBLK" + counted("cheating")),
        "blacklist": server("GLOB", b"PRCH" + b"MD5E" + struct.pack("<II", 1, 100) + counted("0123abcd")
                            + counted("bot.exe") + counted("c:\\tools") + b"MDCO")
        + server("GLOB", b"PRCH" + b"MD5E" + struct.pack("<II", 2, 0) + counted("") + counted("x")
                 + counted("") + b"MDEE"),
        "refused": server("P2ME", b"RSRV" + b"GLOBxxxx")
        + server("SERV", b"SEND" + b"anything")
        + server("M2PE", b"SCOE" + struct.pack("<H", 5))
        + server("M2PE", b"LGNF" + b"made up")
        + server("GLOB", b"LGND")
        + server("GLOB", b"WLNK" + b"http://127.0.0.1/x")
        + server("PKRT", b"OPEN" + struct.pack("<IBB", 1001, 1, 255), module=2, target=1001)
        + record(1, b"GLOB\0\0\0\0\0\x05\0\x05\0CMSG"),
    }
    for name, data in sessions.items():
        with open(os.path.join(folder, name + ".session"), "wb") as f:
            f.write(data)


if __name__ == "__main__":
    main()
