"""The room's accounts kept across its restarts: each account's money and
play chips in a small JSON file, chips still on a table counted in (a room
that ends owes them back).

  {"version": 1, "accounts": {"demo": {"R": 500000, "P": 1000}}}

Written whole to a file beside it and moved over it, so a room ended in the
middle leaves the old figures or the new ones. Read as outside input: a file
that is missing, too big, not JSON or of another shape, and an entry with a
figure that is no whole number from 0 to 4294967295, is said in the log and
the account starts afresh; the room never fails on it.
"""

import json
import os
import tempfile
import threading

VERSION = 1
# A file of a few accounts is some hundred bytes.
MOST_BYTES = 1 << 20
MONEY_KINDS = ("R", "P")
MOST_AMOUNT = 0xFFFFFFFF


def read_entry(entry):
    """{b"R": cents, b"P": chips} of a stored entry, or None."""
    if not isinstance(entry, dict) or set(entry) != set(MONEY_KINDS):
        return None
    amounts = {}
    for kind in MONEY_KINDS:
        value = entry[kind]
        # JSON's true is an int to Python.
        if type(value) is not int or not 0 <= value <= MOST_AMOUNT:
            return None
        amounts[kind.encode()] = value
    return amounts


class Store:
    """The accounts file; log(text) says what went wrong with it."""

    def __init__(self, path, log):
        self.path = path
        self.log = log
        self.lock = threading.Lock()
        self.accounts = self.read()

    def read(self):
        """Every readable entry of the file, by name; {} when there is none."""
        try:
            with open(self.path, "rb") as f:
                raw = f.read(MOST_BYTES + 1)
        except FileNotFoundError:
            self.log("no accounts file %s yet: the accounts start afresh" % self.path)
            return {}
        except OSError as e:
            self.log("cannot read the accounts file %s (%s): the accounts start afresh" % (self.path, e.strerror))
            return {}
        if len(raw) > MOST_BYTES:
            self.log("the accounts file %s is over %d bytes: the accounts start afresh" % (self.path, MOST_BYTES))
            return {}
        try:
            data = json.loads(raw.decode("utf-8"))
        except (UnicodeDecodeError, ValueError, RecursionError):
            self.log("the accounts file %s is damaged: the accounts start afresh" % self.path)
            return {}
        if not isinstance(data, dict) or data.get("version") != VERSION or not isinstance(data.get("accounts"), dict):
            self.log("the accounts file %s is not one this room writes: the accounts start afresh" % self.path)
            return {}
        accounts = {}
        for name, entry in data["accounts"].items():
            amounts = read_entry(entry)
            if amounts is None:
                self.log("the accounts file's entry for %r is damaged: that account starts afresh" % name)
                continue
            accounts[name] = amounts
        return accounts

    def amounts(self, name):
        """{b"R": cents, b"P": chips} kept for that account, or None."""
        with self.lock:
            kept = self.accounts.get(name)
            return dict(kept) if kept is not None else None

    def save(self, name, amounts):
        """Keeps the account's figures; the file is written again whole. A
        failed write is said and the room goes on."""
        with self.lock:
            self.accounts[name] = {kind: max(0, min(int(amounts[kind]), MOST_AMOUNT)) for kind in (b"R", b"P")}
            text = json.dumps({"version": VERSION, "accounts": {
                n: {k.decode(): v for k, v in a.items()} for n, a in sorted(self.accounts.items())}}, indent=1)
            folder = os.path.dirname(os.path.abspath(self.path))
            temporary = None
            try:
                handle, temporary = tempfile.mkstemp(prefix=".accounts-", dir=folder)
                with os.fdopen(handle, "w", encoding="utf-8") as f:
                    f.write(text + "\n")
                    f.flush()
                    os.fsync(f.fileno())
                os.replace(temporary, self.path)
                temporary = None
            except OSError as e:
                self.log("cannot write the accounts file %s (%s)" % (self.path, e.strerror))
            finally:
                if temporary is not None:
                    try:
                        os.unlink(temporary)
                    except OSError:
                        pass
