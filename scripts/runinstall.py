#!/usr/bin/env python3
"""Lays out the installation that scripts/run starts the client from.

  runinstall.py STAGE_CONTENTS RUN_CONTENTS [LOBBY_TYPE]

RUN_CONTENTS gets the staged program, plug-ins and data afresh (hard links
where the file system allows, copies otherwise) and keeps its own Tmp, where
the client stores the player's settings between runs. Its configuration is a
copy of the staged one pointed at two ports free now on 127.0.0.1, for the
local room's game server and its web service (the key service and the game
history page of the web replay); the staged files are never written.
With LOBBY_TYPE ("classic", "quick", "qml" or "qml2") the copy's
configuration lists that lobby type first among the allowed ones, so the
client starts with it.
Prints the two ports: "GAME_PORT WEB_PORT".
"""

import os
import shutil
import socket
import sqlite3
import sys
import urllib.parse

PARTS = ("Client", "Resources", "Frameworks")
KEY_LINKS = ("link_encryptionkey_add", "link_encryptionkey_update")
# Pages the local room serves on the same port as its key service: the
# hand-history window's web replay.
ROOM_PAGES = ("link_gamehistory",)


def link_or_copy(source, target):
    try:
        os.link(source, target)
    except OSError:
        shutil.copy2(source, target)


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
    with sqlite3.connect(config) as db:
        links = KEY_LINKS + ROOM_PAGES
        rows = dict(db.execute("SELECT COV_cKey, COV_cValue FROM tbl_config WHERE COV_cKey IN (%s)"
                               % ", ".join("?" * len(links)), links))
        values = {"clientip_1": "127.0.0.1:%d" % game_port}
        for key in links:
            if key in ROOM_PAGES and not rows.get(key):
                continue
            link = urllib.parse.urlsplit(rows.get(key, ""))
            values[key] = urllib.parse.urlunsplit(link._replace(netloc="127.0.0.1:%d" % web_port))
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


def main():
    if len(sys.argv) not in (3, 4):
        sys.stderr.write(__doc__)
        return 2
    stage, run = (os.path.abspath(path) for path in sys.argv[1:3])
    if not os.path.isfile(os.path.join(stage, "Client", "main")):
        sys.exit("runinstall: no built program in %s" % stage)
    os.makedirs(run, exist_ok=True)
    for part in PARTS:
        shutil.rmtree(os.path.join(run, part), ignore_errors=True)
        if os.path.isdir(os.path.join(stage, part)):
            shutil.copytree(os.path.join(stage, part), os.path.join(run, part), symlinks=True,
                            copy_function=link_or_copy)
    # The client takes plug-ins only from a folder nobody else may write.
    os.chmod(os.path.join(run, "Client", "Plugins"), 0o755)
    os.makedirs(os.path.join(run, "Tmp"), exist_ok=True)
    # A copy of its own: a hard link would carry the ports into the stage.
    config = os.path.join(run, "Resources", "config.sqlite")
    os.unlink(config)
    shutil.copy2(os.path.join(stage, "Resources", "config.sqlite"), config)
    game_port, web_port = free_ports(2)
    point_at(config, game_port, web_port)
    if len(sys.argv) == 4 and not lobby_first(config, sys.argv[3]):
        sys.exit("runinstall: the installation offers no lobby type %r" % sys.argv[3])
    print(game_port, web_port)
    return 0


if __name__ == "__main__":
    sys.exit(main())
