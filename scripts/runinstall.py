#!/usr/bin/env python3
"""Lays out the installation that scripts/run starts the client from.

  runinstall.py STAGE_CONTENTS RUN_CONTENTS [LOBBY_TYPE] [--after-go] [--room ROOM_OPTIONS...]

RUN_CONTENTS gets the staged program, plug-ins and data (hard links where
the file system allows, copies otherwise; what is already linked to its
staged file stays, what the stage no longer has goes) and keeps its own Tmp,
where the client stores the player's settings between runs. Its configuration is a
copy of the staged one pointed at two ports free now on 127.0.0.1, for the
local room's game server and its web service: every link that names the
room's web address (the key service, the pages, the player pictures, the
settings sync) then names that port; the staged files are never written.
With LOBBY_TYPE ("classic", "quick", "qml" or "qml2") the copy's
configuration lists that lobby type first among the allowed ones, so the
client starts with it.
Prints the two ports: "GAME_PORT WEB_PORT". With --room it prints nothing
and then serves as the local room of that installation (localroom.py
--config RUN_CONTENTS/Resources/config.sqlite ROOM_OPTIONS...), in this
process: scripts/run starts one interpreter, not two. With --after-go it
first loads the room's code and then waits for a line "go" on its input
(scripts/run checks the build meanwhile); at the end of the input without
it, it ends.
"""

import os
import re
import shutil
import stat
import socket
import sqlite3
import sys
import urllib.parse

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
PARTS = ("Client", "Resources", "Frameworks")
KEY_LINKS = ("link_encryptionkey_add", "link_encryptionkey_update")


def link_or_copy(source, target):
    try:
        os.link(source, target)
    except OSError:
        shutil.copy2(source, target)


def remove(path):
    if os.path.isdir(path) and not os.path.islink(path):
        shutil.rmtree(path)
    elif os.path.lexists(path):
        os.unlink(path)


def up_to_date(source, target):
    """Whether target is already the staged file: the same file (a hard
    link), or a copy of its size and time."""
    try:
        have = os.lstat(target)
    except FileNotFoundError:
        return False
    want = os.stat(source)
    if not stat.S_ISREG(have.st_mode):
        return False
    if (have.st_dev, have.st_ino) == (want.st_dev, want.st_ino):
        return True
    return have.st_dev != want.st_dev and have.st_size == want.st_size and have.st_mtime_ns == want.st_mtime_ns


def sync_tree(source, target):
    """Makes target hold what source holds, as copytree(symlinks=True,
    copy_function=link_or_copy) into an empty folder would, touching only
    what differs: laying out thousands of files afresh took seconds."""
    kept = set()
    for folder, dirs, files in os.walk(source):
        out = os.path.normpath(os.path.join(target, os.path.relpath(folder, source)))
        if os.path.lexists(out) and (os.path.islink(out) or not os.path.isdir(out)):
            remove(out)
        os.makedirs(out, exist_ok=True)
        kept.add(out)
        for name in dirs + files:
            path, copy = os.path.join(folder, name), os.path.join(out, name)
            kept.add(copy)
            if os.path.islink(path):
                link = os.readlink(path)
                if not (os.path.islink(copy) and os.readlink(copy) == link):
                    remove(copy)
                    os.symlink(link, copy)
            elif name in files and not up_to_date(path, copy):
                remove(copy)
                link_or_copy(path, copy)
        # Symbolic links to folders are copied as links, not walked.
        dirs[:] = [d for d in dirs if not os.path.islink(os.path.join(folder, d))]
    for folder, dirs, files in os.walk(target, topdown=False):
        for name in dirs + files:
            path = os.path.join(folder, name)
            if path not in kept:
                remove(path)


def free_ports(count):
    """Ports nobody listens on, all different: each probe stays bound until
    all are taken."""
    probes = []
    try:
        for _ in range(count):
            probe = socket.socket()
            probe.bind(("127.0.0.1", 0))
            probes.append(probe)
        return [probe.getsockname()[1] for probe in probes]
    finally:
        for probe in probes:
            probe.close()


def point_at(config, game_port, web_port):
    """Points the configuration at the room's ports: the game server, and
    every value that names the web address the staged key links name (the
    key service, the pages, the player pictures, the settings sync, the
    links inside other values such as the game-rules buttons'), so that
    each link reaches the room that serves it."""
    room_web = "127.0.0.1:%d" % web_port
    with sqlite3.connect(config) as db:
        rows = dict(db.execute("SELECT COV_cKey, COV_cValue FROM tbl_config"))
        staged = {urllib.parse.urlsplit(rows.get(key) or "").netloc for key in KEY_LINKS}
        staged = sorted(address for address in staged if address.startswith("127.0.0.1:"))
        values = {}
        if staged:
            # A longer port that merely begins with the staged one is another.
            address = re.compile("(?:%s)(?![0-9])" % "|".join(re.escape(a) for a in staged))
            values = {key: address.sub(room_web, value) for key, value in rows.items()
                      if isinstance(value, str) and address.search(value)}
        for key in KEY_LINKS:
            if key not in values:
                link = urllib.parse.urlsplit(rows.get(key) or "")
                values[key] = urllib.parse.urlunsplit(link._replace(netloc=room_web))
        values["clientip_1"] = "127.0.0.1:%d" % game_port
        db.executemany("INSERT OR REPLACE INTO tbl_config (COV_cKey, COV_cValue) VALUES (?, ?)", values.items())


def lobby_order(config, lobby):
    """The configuration's allowed lobby types with `lobby` first, as the
    value of "pokerlobbytype"; None when it does not allow that type."""
    with sqlite3.connect(config) as db:
        row = db.execute("SELECT COV_cValue FROM tbl_config WHERE COV_cKey = 'pokerlobbytype'").fetchone()
    allowed = [t for t in (row[0] if row else "").split(";") if t]
    if lobby not in allowed:
        return None
    return ";".join([lobby] + [t for t in allowed if t != lobby])


def lobby_first(config, lobby):
    """Puts a lobby type first in the configuration's allowed types: with no
    type of the player's own, the client starts the first."""
    order = lobby_order(config, lobby)
    if order is None:
        return False
    with sqlite3.connect(config) as db:
        db.execute("INSERT OR REPLACE INTO tbl_config (COV_cKey, COV_cValue) VALUES ('pokerlobbytype', ?)", (order,))
    return True


def load_room():
    """The local room's module, loaded (with all it imports) ahead of time."""
    sys.path.insert(0, os.path.join(ROOT, "localroom"))
    import localroom
    return localroom


def run_room(room, config, options):
    """Serves as the local room, as `python3 localroom/localroom.py` would."""
    sys.argv = [room.__file__, "--config", config] + options
    return room.main()


def main():
    args = sys.argv[1:]
    room = None
    if "--room" in args:
        room = args[args.index("--room") + 1:]
        args = args[:args.index("--room")]
    after_go = "--after-go" in args
    if after_go:
        args.remove("--after-go")
    if len(args) not in (2, 3):
        sys.stderr.write(__doc__)
        return 2
    if room is not None:
        module = load_room()
    try:
        if after_go and sys.stdin.readline().strip() != "go":
            return 1
    except KeyboardInterrupt:
        # Ctrl+C during scripts/run's build: nothing to say.
        return 130
    stage, run = (os.path.abspath(path) for path in args[:2])
    if not os.path.isfile(os.path.join(stage, "Client", "main")):
        sys.exit("runinstall: no built program in %s" % stage)
    os.makedirs(run, exist_ok=True)
    for part in PARTS:
        if os.path.isdir(os.path.join(stage, part)):
            sync_tree(os.path.join(stage, part), os.path.join(run, part))
        else:
            remove(os.path.join(run, part))
    # The client takes plug-ins only from a folder nobody else may write.
    os.chmod(os.path.join(run, "Client", "Plugins"), 0o755)
    os.makedirs(os.path.join(run, "Tmp"), exist_ok=True)
    # A copy of its own: a hard link would carry the ports into the stage.
    config = os.path.join(run, "Resources", "config.sqlite")
    remove(config)
    shutil.copy2(os.path.join(stage, "Resources", "config.sqlite"), config)
    game_port, web_port = free_ports(2)
    point_at(config, game_port, web_port)
    if len(args) == 3 and not lobby_first(config, args[2]):
        sys.exit("runinstall: the installation offers no lobby type %r" % args[2])
    if room is None:
        print(game_port, web_port)
        return 0
    return run_room(module, config, room)


if __name__ == "__main__":
    sys.exit(main())
