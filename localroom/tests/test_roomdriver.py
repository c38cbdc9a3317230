"""The check scripts' driver: what it leaves behind when a check ends badly.
A check killed outright (a runner's time-out) takes its processes with it,
and the guard port it gives a client's copy is one the client can take."""
import os
import random
import signal
import socket
import subprocess
import sys
import time
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "scripts"))
import roomdriver  # noqa: E402
import stagedroom  # noqa: E402

# A driver as a check script is one: it starts the local room through the
# driver, says the room's process id and waits to be killed.
DRIVER = """
import os, sys, time
sys.path.insert(0, %r)
import roomdriver
room = roomdriver.Room(%r, [])
print(room.process.pid, flush=True)
time.sleep(600)
"""


def alive(pid):
    try:
        with open("/proc/%d/stat" % pid) as stat:
            return stat.read().rpartition(")")[2].split()[0] != "Z"
    except FileNotFoundError:
        return False


class KilledCheck(unittest.TestCase):
    def setUp(self):
        # The layout Room expects: Client beside Resources and Tmp.
        self.folder, config = stagedroom.staged_config(self, "Resources")
        for part in ("Client", "Tmp"):
            os.makedirs(os.path.join(self.folder, part))
        stagedroom.point_at_free_ports(config)

    def test_the_room_ends_with_its_killed_check(self):
        scripts = os.path.join(HERE, "..", "..", "scripts")
        driver = subprocess.Popen([sys.executable, "-c", DRIVER % (scripts, os.path.join(self.folder, "Client"))],
                                  stdout=subprocess.PIPE)
        self.addCleanup(driver.stdout.close)
        room = None
        try:
            line = driver.stdout.readline()
            self.assertTrue(line.strip().isdigit(), "the driver started no room: %r" % line)
            room = int(line)
            self.assertTrue(alive(room))
            driver.kill()
            driver.wait()
            # Ended by the kernel as its parent went: a bound only for a
            # room that never ends.
            deadline = time.monotonic() + 60
            while alive(room) and time.monotonic() < deadline:
                time.sleep(0.05)
            self.assertFalse(alive(room), "the room ran on after its check was killed")
        finally:
            if driver.poll() is None:
                driver.kill()
                driver.wait()
            if room is not None and alive(room):
                os.kill(room, signal.SIGKILL)


class GuardPort(unittest.TestCase):
    def test_a_held_port_is_passed_over(self):
        # Two low ports free now; a client of a run killed earlier holds
        # the first.
        free = (port for port in range(20000 + os.getpid() % 5000, 32768) if _free(port))
        held, other = next(free), next(free)
        with socket.socket() as holder:
            holder.bind(("127.0.0.1", held))
            holder.listen(1)
            candidates = iter([held, other])

            class Pick(random.Random):
                def randrange(self, *_):
                    return next(candidates)
            port = roomdriver.free_guard_port(Pick())
        # The client listens on the value modulo 32768: the port probed.
        self.assertEqual(port, other)
        self.assertEqual(port % 32768, other)


def _free(port):
    with socket.socket() as probe:
        try:
            probe.bind(("127.0.0.1", port))
        except OSError:
            return False
        return True


if __name__ == "__main__":
    unittest.main()
