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
        "JWLR", "LWLR", "WSI2", "OPEN", "SAVR", "TDE6", "TRI2", "OKAY", "TDE5", "TD5R", "LDEL", "LEND",
        "TRN6", "TRN5", "TRD5", "TRD6", "SAG6", "SAG5", "SGD5", "SGD6", "SABI", "SBAS",
        "TDIA", "TPLY", "TOPP", "TRTB", "TTPL", "TPTB", "TPIR", "TPIF", "IPIT", "TTST",
        "IRTO", "IRTF", "CRTO", "CRTF", "URTO", "URTF", "TPSR"]
TRN_BUTTONS = ["PB_Register", "PB_PrizeInfo", "PB_Cash", "PB_Points", "PB_RewardPoints", "PB_Voucher", "PB_Free",
               "PB_Cancel", "PB_Close"]
TRN_IDS = [7, 0x01020304, 0]
LINKS = ["http://lobby.test/?s=%SESSION%&l=%LNG%&n=%NICK%&p=%POS%",
         "https://cashier.test/%SESSION%/%POS%",
         "about:blank",
         "http://lobby.test/plain",
         "javascript:alert(%SESSION%)",
         "file:///etc/%SESSION%"]
CACHED_TABLE = 0x0100


def pick_list(kind, mixed=0):
    return record(3, bytes([kind, mixed]))


def qml_list(kind, mixed=0):
    """The QML lobby picks a list."""
    return record(6, bytes([0, kind, mixed]))


def qml_payload(payload):
    """A list-caching payload for the QML lobby's lists."""
    return record(6, b"\x01" + payload)


def padded(text, size):
    return text.encode("utf-8")[:size].ljust(size, b"\0")


def trn6(tid, flags=0x0331, players=10, status=2):
    b = b"TRN6" + struct.pack("<IH", tid, flags)
    if flags & 0x0001:
        b += struct.pack("<I", 1)
    if flags & 0x0010:
        b += struct.pack("<I", 2000000000)
    if flags & 0x0020:
        b += struct.pack("<I", 1999990000)
    if flags & 0x0100:
        b += struct.pack("<I", players)
    if flags & 0x0200:
        b += bytes([status])
    return b


def trd(tag, tid, name, bits):
    wide = tag == "TRD6"
    return (tag.encode() + bytes([1]) + struct.pack("<II", tid, 1) + padded(name, 75) + b"HOLDNR"
            + struct.pack("<II", 1000, 100) + struct.pack("<Q" if wide else "<H", bits))


def sag6(sid, main_id, flags=0x03A0, players=2, level=0, status=1):
    b = b"SAG6" + struct.pack("<IH", sid, flags)
    if flags & 0x0200:
        b += struct.pack("<II", 1, main_id)
    if flags & 0x0020:
        b += bytes([players])
    if flags & 0x0080:
        b += bytes([level])
    if flags & 0x0100:
        b += bytes([status])
    return b


def sgd(tag, main_id, name, seats, bits):
    wide = tag == "SGD6"
    return (tag.encode() + bytes([1]) + struct.pack("<II", main_id, 1) + padded(name, 60) + b"HOLDNR"
            + struct.pack("<IIB", 500, 50, seats) + struct.pack("<Q" if wide else "<H", bits))


def lobby2(list_index, payload):
    """Kind 6 with 0x10 + list: a payload for one of the second-generation
    lobby's lists (0 ring games, 1 sit-and-goes, 2 tournaments, 3 beams)."""
    return record(6, bytes([0x10 + list_index]) + payload)


def stored_filter(kind, keep=0xFFFF, at=0, patch=b""):
    """Kind 6 with 0x14: a filter form of one kind (0 ring games, 1 beams,
    2 tournaments, 3 sit-and-goes) from the settings synchronisation: the
    kind's default form with `patch` written at `at`, cut to `keep` bytes."""
    return record(6, bytes([0x14, kind]) + struct.pack("<HH", keep, at) + patch)


def panel_show(index):
    """Kind 7: the tournament panel shows a tournament (index into TrnIds)."""
    return record(7, bytes([0, index]))


def panel_leave(index):
    return record(7, bytes([1, index]))


def panel_press(button):
    """Kind 7: a button of every tournament the panel shows (index into
    PanelButtons)."""
    return record(7, bytes([2, button]))


def record(kind, data):
    return struct.pack("<BH", kind, len(data)) + data


def server(group, payload, module=1, target=0):
    """Kind 0: payload is the whole sub-packet, tag first."""
    tag = payload[:4].decode("latin-1")
    return record(0, struct.pack("<BBBI", GROUPS.index(group), TAGS.index(tag), module, target) + payload[4:])


def ask_session(link, requester):
    return record(1, struct.pack("<BI", LINKS.index(link), requester))


def open_trn(index):
    return record(4, bytes([index]))


def press(button, password=b""):
    return record(5, bytes([TRN_BUTTONS.index(button)]) + password)


def irto(tid, buy_in=1000, points_cost=0, voucher=b"", note=b"", full=b""):
    return (b"IRTO" + struct.pack("<I", tid) + padded("Daily", 25) + b"HOLDNR"
            + struct.pack("<III", buy_in, points_cost, 100) + b"R" + struct.pack("<III", 5000, 10000, 20)
            + struct.pack("<BHBB", 1, len(note), 0, len(voucher)) + voucher + note
            + struct.pack("<IIH", 0, 0, len(full)) + full)


def tpsr(tid, entries):
    b = b"TPSR" + struct.pack("<IHIcBHHB", tid, 12, 90000, b"R", 1, 2, 3, len(entries))
    for first, last, amount, text in entries:
        t = text.encode("utf-8")
        b += struct.pack("<HHiB", first, last, amount, len(t)) + t
    return b


def tdia(name, status=4):
    fixed = (b"TDIA" + struct.pack("<I", 7) + padded("field", 25) + b"HOLD" + b"NT"
             + struct.pack("<IIII", 5000, 0, 4000, 4900) + bytes([3, 60, 5])
             + struct.pack("<IIHHHHBBHB", 1000, 100, 100, 8, 20, 18, 1, 1, 3, status)
             + struct.pack("<IB", 90000, 2) + struct.pack("<" + "I" * 12, 50, 10, 100, 75, 15, 150, 5600, 7000,
                                                                     0, 800, 9000, 3000)
             + bytes([1, 1]) + struct.pack("<IHH", 0, 2, 1) + bytes([0, 0])
             + struct.pack("<IIIII", 3000, 500, 5000, 400, 4000) + bytes([9]) + padded("winner", 12)
             + bytes([6]) + struct.pack("<I", 12))
    encoded = name.encode("utf-8")
    return fixed + struct.pack("<H", len(encoded)) + encoded


def tply(pid, flags, nick="", rank=0, chips=0, listed=1):
    b = b"TPLY" + struct.pack("<IB", pid, flags)
    if flags & 1:
        b += padded(nick, 12)
    if flags & 4:
        b += struct.pack("<H", rank)
    if flags & 2:
        b += struct.pack("<I", chips)
    if flags & 8:
        b += bytes([listed])
    return b


def ttpl(seats, records):
    b = b"TTPL" + struct.pack("<IIB", 7, 900, seats)
    for seat, pid, nick, chips in records:
        b += struct.pack("<BI", seat, pid) + padded(nick, 12) + struct.pack("<I", chips)
    return b


def pick_table(index):
    return record(2, bytes([index]))


# The flags of a change record that holds all its fields.
COMPLETE = 0x7F04
RING_GAMES = 1


def change(tag, table, flags, players=0, listed=1):
    """A "TDE6" or "TDE5" record with the fields its flags name."""
    b = tag.encode() + struct.pack("<IH", table, flags)
    if flags & 0x4000:
        b += struct.pack("<I", 7)
    if flags & 0x0004:
        b += struct.pack("<Q" if tag == "TDE6" else "<H", 0x21)
    if flags & 0x0100:
        b += bytes([players])
    if flags & 0x0200:
        b += bytes([1])
    if flags & 0x0400:
        b += struct.pack("<I", 1500)
    if flags & 0x0800:
        b += bytes([40])
    if flags & 0x1000:
        b += bytes([70])
    if flags & 0x2000:
        b += bytes([listed])
    return b


BEAM = 0x30000001


def sabi(beam, code=0, balance=500000, beam_money=b"E", sessions=3, error=b""):
    return b"SABI" + struct.pack("<IBcIcIIIBIIBcI", beam, code, b"R", balance, beam_money, 9000, 1000, 5000, 1,
                                 5000, 1000, sessions, b"N", 50) + error


def sbas(beam, code=0, tables=(), error=b""):
    return (b"SBAS" + struct.pack("<IBIIB", beam, code, 500, 5000, len(tables))
            + b"".join(struct.pack("<I", t) for t in tables) + error)


def abia(beam, name, limit=b"F"):
    return (b"ABIA" + struct.pack("<I", beam) + padded(name, 40) + b"HOLD" + limit + b"R"
            + struct.pack("<IBIII", 24, 6, 25, 50, 100))


def main_info(announced, tables):
    """"TD5R": the count, then 87 bytes per table."""
    b = b"TD5R" + bytes([announced])
    for table, name, seats in tables:
        b += struct.pack("<II", table, 7) + name.encode("utf-8")[:60].ljust(60, b"\0") + b"HOLD" + b"NR"
        b += struct.pack("<IIIB", 5, 5, 10, seats)
    return b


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
        "beams": (pick_table(3)
                   + server("BEAM", abia(BEAM, "Nightly <b>beam</b>"), target=BEAM)
                   + server("BEAM", sabi(BEAM), target=BEAM)
                   + server("BEAM", sbas(BEAM, 6, (), struct.pack("<H", 5) + b"at mo"), target=BEAM)
                   + server("BEAM", sabi(BEAM + 1, code=4, error=struct.pack("<H", 200) + b"x"), target=BEAM + 1)
                   + server("BEAM", sabi(BEAM), target=BEAM)
                   + server("BEAM", sbas(BEAM, 0, (1001, 1002)), target=BEAM)),
        "tournaments": (pick_list(3)
                        + server("LOBB", b"LDELTRN6")
                        + server("LOBB", trn6(5001)) + server("LOBB", trn6(5002, status=22))
                        + server("LOBB", b"LENDTRN6")
                        + server("LOBB", trd("TRD6", 5001, "Daily <b>Freeroll</b>", 0x28000))
                        + server("LOBB", trd("TRD5", 5002, "Sunday\tMajor", 0x1000))
                        + server("LOBB", trn6(5001, 0x0100, players=11))
                        + server("LOBB", trn6(5002, 0x0200, status=0))),
        "sngs": (pick_list(2)
                 + server("LOBB", b"LDELSAG6")
                 + server("LOBB", sag6(8001, 700)) + server("LOBB", sag6(8002, 700, players=6, level=3))
                 + server("LOBB", b"LENDSAG6")
                 + server("LOBB", sgd("SGD6", 700, "Six-Max", 6, 0x20000))
                 + server("LOBB", sag6(8001, 0, flags=0x00A0, players=0, level=2))
                 + server("LOBB", sag6(8002, 0, flags=0x0100, status=0))
                 + server("LOBB", sgd("SGD5", 700, "Heads\tUp", 2, 0))),
        "lobby2lists": (lobby2(0, b"LDELTDE6") + lobby2(0, change("TDE6", 0x0300, COMPLETE, players=3))
                        + lobby2(0, change("TDE5", 0x0301, COMPLETE)) + lobby2(0, b"LENDTDE6")
                        + lobby2(0, main_info(2, [(0x0300, "Ring\tOne", 6), (0x0301, "Ring two", 9)]))
                        + lobby2(0, change("TDE6", 0x0300, 0x0100, players=5))
                        + lobby2(0, change("TDE6", 0x0301, 0x2000, listed=0))
                        + lobby2(3, b"LDELTDE6") + lobby2(3, change("TDE6", BEAM, COMPLETE, players=2))
                        + lobby2(3, main_info(1, [(BEAM, "Beam", 6)]))
                        + lobby2(2, b"LDELTRN6") + lobby2(2, trn6(5001)) + lobby2(2, b"LENDTRN6")
                        + lobby2(2, trd("TRD6", 5001, "Daily\nFreeroll", 0x28000))
                        + lobby2(2, trn6(5001, 0x0010)) + lobby2(2, trn6(5001, 0x0200, status=0))
                        + lobby2(1, b"LDELSAG6") + lobby2(1, sag6(8001, 700)) + lobby2(1, sag6(8002, 700))
                        + lobby2(1, b"LENDSAG6") + lobby2(1, sgd("SGD6", 700, "Six-Max", 6, 0x20000))
                        + lobby2(1, sag6(8001, 0, flags=0x0100, status=0))
                        + lobby2(1, sgd("SGD5", 700, "Heads\tUp", 2, 0))),
        "qmllists": (qml_list(3)
                     + qml_payload(b"LDELTRN6") + qml_payload(trn6(5001)) + qml_payload(trn6(5002, status=22))
                     + qml_payload(b"LENDTRN6")
                     + qml_payload(trd("TRD6", 5001, "Daily <b>Freeroll</b>", 0x28000))
                     + qml_payload(trd("TRD5", 5002, "Sunday\tMajor", 0x1000))
                     + qml_payload(trn6(5001, 0x0100, players=11)) + qml_payload(trn6(5002, 0x0200, status=0))
                     + qml_list(2)
                     + qml_payload(b"LDELSAG6") + qml_payload(sag6(8001, 700))
                     + qml_payload(sag6(8002, 700, players=6, level=3)) + qml_payload(b"LENDSAG6")
                     + qml_payload(sgd("SGD6", 700, "Six-Max", 6, 0x20000))
                     + qml_payload(sag6(8001, 0, flags=0x00A0, players=0, level=2))
                     + qml_payload(sgd("SGD5", 700, "Heads\tUp", 2, 0))),
        "gamelists": (pick_list(RING_GAMES, 0)
                      + server("LOBB", b"LDELTDE6")
                      + server("LOBB", change("TDE6", CACHED_TABLE, COMPLETE, players=3))
                      + server("LOBB", change("TDE6", 0x0200, COMPLETE, players=9))
                      + server("LOBB", change("TDE5", 0x0300, COMPLETE, players=1))
                      + server("LOBB", b"LENDTDE6")
                      + server("LOBB", main_info(3, [(CACHED_TABLE, "Fuzz", 6), (0x0200, "Tab\there\nand a long name", 10)]))
                      + server("LOBB", change("TDE6", CACHED_TABLE, 0x0100, players=5))
                      + server("LOBB", change("TDE6", 0x0200, 0x2000, listed=0))
                      + server("LOBB", change("TDE6", 0x0300, 0x0500))
                      + pick_list(RING_GAMES, 1)
                      + server("LOBB", b"LDELTDE5")
                      + server("LOBB", change("TDE5", 0x0400, COMPLETE, players=2))
                      + server("LOBB", b"LENDTDE5")),
        "trnlobby": (open_trn(0)
                     + server("TRNL", tdia("Sunday \u00dcber"), target=7)
                     + server("TRNL", b"LDELTPLY", target=7)
                     + server("TRNL", tply(1, 0x7, "amy", 0, 900), target=7)
                     + server("TRNL", tply(2, 0x7, "bob", 0, 500), target=7)
                     + server("TRNL", b"LENDTPLY", target=7)
                     + server("TRNL", b"TOPP" + struct.pack("<IBIIII", 7, 2, 1, 900, 2, 500), target=7)
                     + server("TRNL", b"TRTB" + struct.pack("<IIHHBIIB", 7, 900, 0x1f, 1, 6, 900, 500, 1), target=7)
                     + server("TRNL", ttpl(6, [(0, 1, "amy", 900), (3, 2, "bob", 500)]), target=7)
                     + server("TRNL", b"TPTB" + struct.pack("<II", 7, 900), target=7)
                     + server("TRNL", b"TRI2" + struct.pack("<IIBI", 7, 0x10040, 5, 9000), target=7)
                     + server("TRNL", b"IPIT" + struct.pack("<IBI", 7, 1, 0), target=7)
                     + server("TRNL", b"TTST" + struct.pack("<I", 7) + b"NOPE" + struct.pack("<I", 900), target=7)
                     + server("TRNL", tply(1, 0x8, listed=0), target=7)
                     + open_trn(1)),
        "registration": (open_trn(0)
                         + server("TRNL", tdia("Daily", status=2), target=7)
                         + press("PB_Register")
                         + server("TRNL", irto(7, voucher=b"V", note=b"<b>Note</b>", full="Caf\u00e9".encode()),
                                  target=7)
                         + press("PB_Cash", b"secret")
                         + server("TRNL", b"CRTF" + struct.pack("<I", 7) + b"FPAS" + struct.pack("<H", 3) + b"bad",
                                  target=7)
                         + server("TRNL", b"CRTF" + struct.pack("<I", 7) + b"NPTS", target=7)
                         + server("TRNL", b"CRTO" + struct.pack("<I", 7), target=7)
                         + server("TRNL", b"URTO" + struct.pack("<I", 7), target=7)
                         + server("TRNL", b"IRTF" + struct.pack("<I", 7) + b"FULL", target=7)
                         + server("TRNL", b"URTF" + struct.pack("<I", 7) + b"ERRO", target=7)
                         + press("PB_Cancel")
                         + press("PB_PrizeInfo")
                         + server("TRNL", tpsr(7, [(1, 1, 500, ""), (4, 6, -500, "seat"), (7, 9, -2**31, "")]),
                                  target=7)
                         + press("PB_Close")),
        "lobby2filters": (stored_filter(0) + stored_filter(1, keep=40) + stored_filter(2, at=60, patch=b"\xff" * 8)
                          + stored_filter(3, at=100, patch=b"\x7f\xf8" + bytes(6)) + stored_filter(0, keep=0)
                          + stored_filter(1, at=0, patch=b"\x00\x00\x00\x28")),
        "trnpanel": (panel_show(0)
                     + server("TRNL", tdia("Panel \u00dcber", status=2), target=7)
                     + server("TRNL", b"TRI2" + struct.pack("<IIBI", 7, 0x10040, 5, 9000), target=7)
                     + panel_press(0) + panel_press(3) + panel_show(1)
                     + server("TRNL", tdia("Second", status=4), target=0x01020304)
                     + panel_press(8) + panel_leave(0) + panel_press(5) + panel_leave(1)),
        "refused": (server("LOBB", b"OPEN") + server("TRNL", b"OPEN", target=5)
                    + server("GLOB", b"SAVROKAY") + server("TRNL", b"TRI2") + server("LOBB", b"TDE6")
                    + server("BEAM", b"ABIA")),
    }
    for name, data in sessions.items():
        with open(os.path.join(folder, name + ".session"), "wb") as f:
            f.write(data)


if __name__ == "__main__":
    main()
