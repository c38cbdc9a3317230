"""The room's two beams, pools over its demo tables: the buy-in offer
("CRBI" answered with "SABI" and the beam's description "ABIA"), the buy-in
("CRBA" answered with "SBAS" naming the tables to open) and the cancel
("BBYC", logged).

Beam 0x30000001 is played in euros, which the account pays at a rate;
beam 0x30000002 asks for the password "beam". Both allow three sessions.
"""
import struct

BEAM_MODULE = 1
CRBA_SIZE = 33
PASSWORD_SIZE = 12
SESSIONS = 3
BEAMS = {
    0x30000001: {"name": "Beam Hold'em 0.50", "game": "HOLD", "limit": "N", "money": "E", "rate": 9000,
                 "small_blind": 25, "big_blind": 50, "stakes_high": 100, "seats": 6, "players": 24,
                 "password": None},
    0x30000002: {"name": "Beam Omaha 1", "game": "OMNM", "limit": "P", "money": "R", "rate": 10000,
                 "small_blind": 50, "big_blind": 100, "stakes_high": 200, "seats": 6, "players": 12,
                 "password": "beam"},
}
# Error codes of "SABI" and "SBAS".
WRONG_PASSWORD, NOT_ENOUGH, TOO_HIGH, FAILED = 4, 5, 6, 1


def limits(beam):
    """Minimum and maximum buy-in per session, in the beam's currency."""
    return 20 * beam["big_blind"], 100 * beam["big_blind"]


def in_beam_money(beam, amount):
    """An amount of the account's currency in the beam's, rounded down."""
    return amount * beam["rate"] // 10000


def offer(beam_id, main_money, balance):
    """The "SABI" for a beam, or a refusal for a beam the room has not."""
    beam = BEAMS.get(beam_id)
    if beam is None:
        return b"SABI" + struct.pack("<IB", beam_id, FAILED) + bytes(33)
    low, high = limits(beam)
    return b"SABI" + struct.pack(
        "<IBcIcIIIBIIBcI", beam_id, 0, main_money, balance, beam["money"].encode("latin-1"), beam["rate"], low,
        high, 1 if beam["password"] else 0, high, low, SESSIONS, beam["limit"].encode("latin-1"), beam["big_blind"])


def description(beam_id):
    """The "ABIA" of a beam, or None."""
    beam = BEAMS.get(beam_id)
    if beam is None:
        return None
    name = beam["name"].encode("latin-1")[:40].ljust(40, b"\0")
    return (b"ABIA" + struct.pack("<I", beam_id) + name + beam["game"].encode("latin-1")[:4] +
            beam["limit"].encode("latin-1") + beam["money"].encode("latin-1") +
            struct.pack("<IBIII", beam["players"], beam["seats"], beam["small_blind"], beam["big_blind"],
                        beam["stakes_high"]))


def error(beam_id, code, text):
    words = text.encode("utf-8")
    return b"SBAS" + struct.pack("<IBIIB", beam_id, code, 0, 0, 0) + struct.pack("<H", len(words)) + words


def shown_request(payload):
    """A "CRBA" in hex for the log, byte for byte but for a password, whose
    field shows as "*" characters."""
    field = payload[13:13 + PASSWORD_SIZE]
    if len(payload) != CRBA_SIZE or not any(field):
        return payload.hex()
    return payload[:13].hex() + "*" * (2 * PASSWORD_SIZE) + payload[13 + PASSWORD_SIZE:].hex()


def buy_in(payload, balance, table_ids):
    """The "SBAS" for a "CRBA" and a log line; None for a payload that is not
    one whole request. The password is checked, never logged."""
    if len(payload) != CRBA_SIZE or payload[:4] != b"CRBA":
        return None, "dropped a beam buy-in of %d bytes" % len(payload)
    beam_id, sessions, amount = struct.unpack_from("<IBI", payload, 4)
    password = payload[13:13 + PASSWORD_SIZE].split(b"\0")[0].decode("latin-1")
    lower, target = struct.unpack_from("<II", payload, 25)
    beam = BEAMS.get(beam_id)
    if beam is None:
        return error(beam_id, FAILED, ""), "beam %#x: no such beam" % beam_id
    low, high = limits(beam)
    if beam["password"] is not None and password != beam["password"]:
        return error(beam_id, WRONG_PASSWORD, ""), "beam %#x: wrong password" % beam_id
    if not 1 <= sessions <= SESSIONS or amount < low:
        return error(beam_id, FAILED, ""), "beam %#x: %d sessions of %d refused" % (beam_id, sessions, amount)
    if amount > high:
        return error(beam_id, TOO_HIGH, "at most %d.%02d a session" % divmod(high, 100)), \
            "beam %#x: %d is above %d" % (beam_id, amount, high)
    if sessions * amount > in_beam_money(beam, balance):
        return error(beam_id, NOT_ENOUGH, ""), "beam %#x: %d sessions of %d, more than the balance" % (
            beam_id, sessions, amount)
    tables = list(table_ids)[:sessions]
    answer = b"SBAS" + struct.pack("<IBIIB", beam_id, 0, lower, target, len(tables))
    answer += b"".join(struct.pack("<I", t) for t in tables)
    return answer, "beam %#x: %d sessions of %d, tables %s" % (
        beam_id, sessions, amount, ", ".join(str(t) for t in tables))
