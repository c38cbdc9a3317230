"""The room's accounts kept across its restarts: each account's money and
play chips in a small JSON file, chips still on a table counted in (a room
that ends owes them back).

  {"version": 1, "accounts": {"demo": {"R": 500000, "P": 1000}}}

Written whole to a file beside it and moved over it, so a room ended in the
middle leaves the old figures or the new ones; the copies such a room left
unfinished are cleared at the next start. Read as outside input: a file
that is missing, too big, not JSON or of another shape, and an entry with a
figure that is no whole number from 0 to 4294967295, is said in the log and
the account starts afresh; the room never fails on it. A file it cannot
use is never written over: it is set aside first as "FILE.damaged-TIME"
beside it (a file with a damaged entry is copied there, the others moved),
and the log says where; one that cannot be set aside stays as it is, and the
room keeps the accounts only while it runs.

A write that fails is tried again every second, and at the room's stop,
until the file holds what the room keeps: the log says when it fails and
when it is written again. A room out of files writes with a descriptor it
keeps spare for it. save() says whether the figures will reach the file: a
room out of files keeps them for the next try, one that found the disk full
or the folder closed to it cannot count on that.
"""

import errno
import json
import os
import re
import shutil
import stat
import tempfile
import threading
import time

VERSION = 1
# A file of a few accounts is some hundred bytes.
MOST_BYTES = 1 << 20
MONEY_KINDS = ("R", "P")
MOST_AMOUNT = 0xFFFFFFFF
# The copies save() writes before it moves one over the file: mkstemp's
# names, the prefix and eight characters.
TEMPORARY_PREFIX = ".accounts-"
TEMPORARY_NAME = re.compile(r"\.accounts-[a-z0-9_]{8}\Z")
# Failures that pass once the room's other files close: the figures wait
# for the next try.
PASSING = (errno.EMFILE, errno.ENFILE, errno.ENOMEM, errno.EAGAIN, errno.EINTR)
OUT_OF_FILES = (errno.EMFILE, errno.ENFILE)
RETRY_S = 1.0


class NotRegular(OSError):
    pass


def read_regular(path, most):
    """Up to `most` bytes of a regular file; NotRegular for anything else
    (a pipe would hold the room's start until someone wrote to it)."""
    fd = os.open(path, os.O_RDONLY | os.O_NONBLOCK | os.O_CLOEXEC)
    try:
        if not stat.S_ISREG(os.fstat(fd).st_mode):
            raise NotRegular("not a regular file")
        with os.fdopen(fd, "rb") as f:
            fd = None
            return f.read(most)
    finally:
        if fd is not None:
            os.close(fd)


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
        # False once a file that could not be used could not be set aside
        # either: it is never written over.
        self.writable = True
        # The figures the file does not hold yet, tried again by a timer.
        self.unwritten = False
        self.retry_s = RETRY_S
        self.retry = None
        # Closed for a write the room's other files left no descriptor for.
        self.spare = spare_descriptor()
        self.clear_leftovers()
        self.accounts = self.read()

    def folder(self):
        return os.path.dirname(os.path.abspath(self.path))

    def clear_leftovers(self):
        """Removes the copies that a room ended in the middle of a save left
        beside the file: the file itself is whole either way."""
        try:
            names = [n for n in os.listdir(self.folder()) if TEMPORARY_NAME.match(n)]
        except OSError:
            return
        cleared = 0
        for name in names:
            path = os.path.join(self.folder(), name)
            try:
                if stat.S_ISREG(os.lstat(path).st_mode):
                    os.unlink(path)
                    cleared += 1
            except OSError:
                pass
        if cleared:
            self.log("cleared %d unfinished cop%s of the accounts file in %s" % (
                cleared, "y" if cleared == 1 else "ies", self.folder()))

    def set_aside(self, move):
        """The file as it is now under a new name beside it that says so:
        moved there (none of it read) or copied (the rest was). The new path,
        or None when it could not be set aside; then it is never written."""
        stamp = time.strftime("%Y%m%d-%H%M%S")
        for n in range(100):
            aside = "%s.damaged-%s%s" % (self.path, stamp, "-%d" % n if n else "")
            try:
                # Taken exclusively: an earlier one is never written over.
                open(aside, "xb").close()
            except FileExistsError:
                continue
            except OSError:
                break
            try:
                if move:
                    os.replace(self.path, aside)
                else:
                    shutil.copyfile(self.path, aside)
                return aside
            except OSError:
                try:
                    os.unlink(aside)
                except OSError:
                    pass
                break
        self.writable = False
        self.log("cannot set the accounts file %s aside: it stays as it is, and the accounts are kept only while "
                 "the room runs" % self.path)
        return None

    def start_afresh(self, why):
        """Nothing of the file is read: it goes aside, and the log says where."""
        aside = self.set_aside(move=True)
        self.log("the accounts file %s %s: %sthe accounts start afresh" % (
            self.path, why, "set aside as %s, " % aside if aside else ""))
        return {}

    def read(self):
        """Every readable entry of the file, by name; {} when there is none."""
        try:
            raw = read_regular(self.path, MOST_BYTES + 1)
        except FileNotFoundError:
            self.log("no accounts file %s yet: the accounts start afresh" % self.path)
            return {}
        except NotRegular as e:
            # A folder or a pipe holds no figures to keep, and a folder is
            # never replaced.
            self.log("cannot read the accounts file %s (%s): the accounts start afresh" % (self.path, e))
            return {}
        except OSError as e:
            return self.start_afresh("cannot be read (%s)" % e.strerror)
        if len(raw) > MOST_BYTES:
            return self.start_afresh("is over %d bytes" % MOST_BYTES)
        try:
            data = json.loads(raw.decode("utf-8"))
        except (UnicodeDecodeError, ValueError, RecursionError):
            return self.start_afresh("is damaged")
        if not isinstance(data, dict) or data.get("version") != VERSION or not isinstance(data.get("accounts"), dict):
            return self.start_afresh("is not one this room writes")
        accounts = {}
        damaged = []
        for name, entry in data["accounts"].items():
            amounts = read_entry(entry)
            if amounts is None:
                damaged.append(name)
                continue
            accounts[name] = amounts
        if damaged:
            aside = self.set_aside(move=False)
            for name in damaged:
                self.log("the accounts file's entry for %r is damaged: that account starts afresh%s" % (
                    name, " (the file is copied to %s)" % aside if aside else ""))
        return accounts

    def amounts(self, name):
        """{b"R": cents, b"P": chips} kept for that account, or None."""
        with self.lock:
            kept = self.accounts.get(name)
            return dict(kept) if kept is not None else None

    def save(self, name, amounts):
        """Keeps the account's figures; the file is written again whole.
        False when they may not reach the file: the write failed, and not for
        want of files (it is still tried again). A file that is never written
        over keeps nothing, as the start said."""
        with self.lock:
            self.accounts[name] = {kind: max(0, min(int(amounts[kind]), MOST_AMOUNT)) for kind in (b"R", b"P")}
            if not self.writable:
                return True
            error = self.write()
            return error is None or error.errno in PASSING

    def flush(self):
        """At the room's stop: what the file does not hold yet is written."""
        with self.lock:
            if self.retry is not None:
                self.retry.cancel()
                self.retry = None
            if self.unwritten and self.write() is not None:
                self.log("the accounts file %s is not written at the stop: the changes since it failed are lost"
                         % self.path)

    def try_again(self):
        with self.lock:
            self.retry = None
            if self.unwritten:
                self.write()

    def write(self):
        """Writes the figures kept (the lock held): None, or the error; a
        failed write is said once and tried again until it goes."""
        text = json.dumps({"version": VERSION, "accounts": {
            n: {k.decode(): v for k, v in a.items()} for n, a in sorted(self.accounts.items())}}, indent=1)
        error = self.write_text(text)
        if error is not None and error.errno in OUT_OF_FILES and self.spare is not None:
            os.close(self.spare)
            error = self.write_text(text)
            self.spare = spare_descriptor()
        elif self.spare is None:
            self.spare = spare_descriptor()
        if error is None:
            if self.unwritten:
                self.unwritten = False
                self.log("the accounts file %s is written again" % self.path)
            return None
        if not self.unwritten:
            self.unwritten = True
            self.log("cannot write the accounts file %s (%s): the room tries again every %g s and at its stop" % (
                self.path, error.strerror, self.retry_s))
        if self.retry is None:
            self.retry = threading.Timer(self.retry_s, self.try_again)
            self.retry.daemon = True
            self.retry.start()
        return error

    def write_text(self, text):
        folder = os.path.dirname(os.path.abspath(self.path))
        temporary = None
        try:
            handle, temporary = tempfile.mkstemp(prefix=TEMPORARY_PREFIX, dir=folder)
            with os.fdopen(handle, "w", encoding="utf-8") as f:
                f.write(text + "\n")
                f.flush()
                os.fsync(f.fileno())
            os.replace(temporary, self.path)
            temporary = None
            return None
        except OSError as e:
            return e
        finally:
            if temporary is not None:
                try:
                    os.unlink(temporary)
                except OSError:
                    pass


def spare_descriptor():
    try:
        return os.open(os.devnull, os.O_RDONLY | os.O_CLOEXEC)
    except OSError:
        return None
