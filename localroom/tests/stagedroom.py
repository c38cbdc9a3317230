"""What the tests that start the room as a process share: a temporary copy
of the staged configuration, pointed at ports free now."""
import os
import shutil
import socket
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts"))
import runinstall  # noqa: E402


def staged_config(test, *folders):
    """A new temporary folder, removed after the test, with a copy of the
    staged config.sqlite (KV_STAGED_CONFIG) in its subfolder `folders`; the
    test is skipped without one. (the folder, the copy)"""
    staged = os.environ.get("KV_STAGED_CONFIG")
    if not staged or not os.path.isfile(staged):
        test.skipTest("KV_STAGED_CONFIG names no staged config.sqlite")
    folder = tempfile.mkdtemp()
    test.addCleanup(shutil.rmtree, folder, True)
    where = os.path.join(folder, *folders)
    os.makedirs(where, exist_ok=True)
    config = os.path.join(where, "config.sqlite")
    shutil.copy(staged, config)
    return folder, config


def free_ports(count):
    """Ports free now, all different: each probe listens while the next is
    taken."""
    probes = [socket.socket() for _ in range(count)]
    try:
        for probe in probes:
            probe.bind(("127.0.0.1", 0))
        return [probe.getsockname()[1] for probe in probes]
    finally:
        for probe in probes:
            probe.close()


def point_at_free_ports(config):
    """The configuration pointed at the room on free ports, as scripts/run
    points its installation: (game port, web port)."""
    game_port, web_port = free_ports(2)
    runinstall.point_at(config, game_port, web_port)
    return game_port, web_port
