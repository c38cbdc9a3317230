"""The players and waiting lists of the room's tables ("RPWL" answered with
"PWLS") and the account's own waiting-list requests ("RJWL", "RLWL" answered
with "JWLR", "LWLR").

The demo tables show their seated players and the account where it sits;
the other tables of the lobby list show made-up players as many as the list
says. A table of the list marked "refuse" refuses waiting-list requests.
"""
import struct
import threading

NAME_SIZE = 12
NAMES = ["Mira", "Tobias", "Quinn", "Odile", "Hector", "Yara", "Lennart", "Sunniva", "Ravi", "Ingrid",
         "Piet", "Zofia", "Anouk", "Bastian"]


def name_field(name):
    return name.encode("latin-1", "replace")[:NAME_SIZE].ljust(NAME_SIZE, b"\0")


def player_waiting_list(table_id, seated, waiting, my_pos):
    """One "PWLS": seated is [(seat, name, chips)], waiting [name]."""
    out = b"PWLS" + struct.pack("<IBBB", table_id, len(seated), len(waiting), my_pos)
    for seat, name, chips in sorted(seated):
        out += struct.pack("<HB", 0, seat) + name_field(name) + struct.pack("<I", chips)
    for name in waiting:
        out += b"\0\0\0" + name_field(name)
    return out


class WaitingLists:
    def __init__(self, demo_tables, list_tables, account_name, sitting):
        """sitting(table_id) gives {seat: chips} of the account there."""
        self.demo = {t["id"]: t for t in demo_tables}
        self.listed = {t["id"]: t for t in list_tables}
        self.account = account_name
        self.sitting = sitting
        self.lock = threading.Lock()
        self.joined = {}  # table id -> the account's place, 1-based

    def known(self, table_id):
        return table_id in self.demo or table_id in self.listed

    def players(self, table_id):
        """[(seat, name, chips)] and the seat count of a table."""
        demo = self.demo.get(table_id)
        if demo is not None:
            seats = demo["seats"]
            seated = [(seat, p[0], p[1]) for seat, p in enumerate(demo.get("players", [])[:seats]) if p]
        else:
            table = self.listed[table_id]
            seats = table["seats"]
            count = min(table["players"], seats)
            # Spread over the table, seat 0 first.
            seated = [(n * seats // count, NAMES[(table_id + n) % len(NAMES)], table["big_blind"] * (40 + 7 * n))
                      for n in range(count)] if count else []
        taken = {s for s, _, _ in seated}
        for seat, chips in self.sitting(table_id).items():
            if seat not in taken and seat < seats:
                seated.append((seat, self.account, chips))
        return seated

    def answer(self, table_id):
        """The "PWLS" of a table, or None for a table the room has not."""
        if not self.known(table_id):
            return None
        listed = self.listed.get(table_id)
        others = listed["waiting"] if listed else 0
        waiting = [NAMES[(table_id + 7 + n) % len(NAMES)] for n in range(others)]
        with self.lock:
            place = self.joined.get(table_id, 0)
        if place:
            waiting.append(self.account)
            place = len(waiting)
        return player_waiting_list(table_id, self.players(table_id)[:255], waiting[:255], place)

    def request(self, payload):
        """The answer to "RJWL" or "RLWL" and a log line; None for a payload
        that is not one whole request."""
        if len(payload) != 8 or payload[:4] not in (b"RJWL", b"RLWL"):
            return None, "dropped a waiting-list request of %d bytes" % len(payload)
        join = payload[:4] == b"RJWL"
        table_id = struct.unpack_from("<I", payload, 4)[0]
        tag = b"JWLR" if join else b"LWLR"
        listed = self.listed.get(table_id)
        if not self.known(table_id):
            result = b"NOTB"
        elif listed is not None and listed.get("refuse"):
            result = b"WLNA"
        else:
            result = b"OKAY"
            with self.lock:
                if join:
                    self.joined[table_id] = 1
                else:
                    self.joined.pop(table_id, None)
        text = "%s table %d: %s" % ("joined" if join else "left", table_id, result.decode())
        return tag + struct.pack("<I", table_id) + result, text
