"""What the room answers a connection that has not logged in, or whose
login was refused, when it asks for something of the account: the refusal
with the reason "NLGN" where the request has a refusal that carries one,
otherwise the refusal it has, otherwise nothing. Nothing of the account
changes. Requests that touch no account stay open: the lists, a table's
information and players, watching a table, the texts and web sessions.
"""
import struct

from fakeroom import TABLE_MODULE

NOT_LOGGED_IN = b"NLGN"
BUDDY_MODULE = 3
# The failure reason of a quick seat, and the error code of the beams'
# answers, that say the same.
QUICK_SEAT_NOT_LOGGED_IN = 8
BEAM_NOT_LOGGED_IN = 2
QUICK_SELECTION = slice(4, 14)
NICK_SIZE = 12


def table_refusal(table_id, inner):
    """The answer to a request of the account's at a table ("TMSG"
    wrapped); b"" for one that has no answer, None for an open one."""
    wrap = b"TMSG" + struct.pack("<I", table_id)
    return {
        b"RQTS": wrap + b"TSRF" + NOT_LOGGED_IN,
        b"BYNR": wrap + b"BYNF" + b"\0" + NOT_LOGGED_IN + struct.pack("<H", 0),
        b"MKR2": wrap + b"RBYF" + NOT_LOGGED_IN,
        # A rebuy offer has no reason: none is available.
        b"RQRB": wrap + b"RBNA" + struct.pack("<I", 0),
        b"BYNC": b"", b"TCHT": b"", b"PLMV": b"", b"TRRQ": b"",
    }.get(inner)


def buddy_refusal(sub):
    tag = sub[:4]
    if tag == b"RBLS":
        return b"BLST" + NOT_LOGGED_IN
    nick = sub[4:4 + NICK_SIZE].ljust(NICK_SIZE, b"\0")
    answer = {b"RBAD": b"BADD", b"RBRM": b"BREM", b"RBBL": b"BBLK", b"RBUB": b"BUBL"}.get(tag)
    if answer is not None:
        return answer + nick + NOT_LOGGED_IN
    if tag == b"RBHD":
        return b"BHID" + b"\0" + NOT_LOGGED_IN
    # Where a buddy plays is no account's.
    return None


def registration_refusal(sub):
    answer = {b"IRFT": b"IRTF", b"CRFT": b"CRTF", b"URFT": b"URTF", b"RTST": b"TTST"}.get(sub[:4])
    if answer is None:
        return None
    tournament = sub[4:8].ljust(4, b"\0")
    return answer + tournament + NOT_LOGGED_IN + (struct.pack("<I", 0) if answer == b"TTST" else b"")


def refusal(group, module, target, sub):
    """None for a request that touches no account; otherwise the answers
    [(group, module, target, payload)] it gets without a login."""
    tag = sub[:4]
    if group == "CASH":
        if module == TABLE_MODULE:
            # The buy-in dialog's more play chips: twelve bytes, no tag.
            return [("CASH", module, target, b"MPMR" + bytes(8) + NOT_LOGGED_IN)]
        # The cashier's figures have no refusal.
        return []
    if group == "PKRT" and tag == b"TMSG" and len(sub) >= 12:
        table_id = struct.unpack_from("<I", sub, 4)[0]
        answer = table_refusal(table_id, sub[8:12])
        if answer is None:
            return None
        return [("PKRT", TABLE_MODULE, table_id, answer)] if answer else []
    if group == "PKRT" and tag == b"RMTI":
        return []
    if group == "BLST":
        answer = buddy_refusal(sub)
        return None if answer is None else [("BLST", BUDDY_MODULE, 0, answer)]
    if group == "TRNL":
        answer = registration_refusal(sub)
        return None if answer is None else [("TRNL", module, struct.unpack_from("<I", answer, 4)[0], answer)]
    if group == "LOBB" and tag == b"TQSR":
        selection = sub[QUICK_SELECTION].ljust(QUICK_SELECTION.stop - QUICK_SELECTION.start, b"\0")
        return [("LOBB", 1, 0, b"TQSF" + selection + bytes([QUICK_SEAT_NOT_LOGGED_IN]))]
    if group == "LOBB" and tag in (b"OQER", b"JQWR"):
        return [("LOBB", 1, 0, b"OQEF" if tag == b"OQER" else b"JQWF")]
    if group == "GLOB" and tag in (b"RJWL", b"RLWL"):
        answer = b"JWLR" if tag == b"RJWL" else b"LWLR"
        return [("GLOB", module, target, answer + sub[4:8].ljust(4, b"\0") + NOT_LOGGED_IN)]
    if group == "GLOB" and tag == b"SAVT":
        return []
    if group == "BEAM" and tag in (b"CRBI", b"CRBA", b"BBYC"):
        beam_id = struct.unpack_from("<I", sub.ljust(8, b"\0"), 4)[0]
        if tag == b"BBYC":
            return []
        answer = b"SABI" + struct.pack("<IB", beam_id, BEAM_NOT_LOGGED_IN) + bytes(33) if tag == b"CRBI" else \
            b"SBAS" + struct.pack("<IBIIB", beam_id, BEAM_NOT_LOGGED_IN, 0, 0, 0) + struct.pack("<H", 0)
        return [("BEAM", module, beam_id, answer)]
    return None
