"""scripts/setup against a fake package database: it asks dpkg once for
every package, installs exactly the ones that are not installed (through
sudo when not root), and installs nothing when all are there."""
import os
import re
import shutil
import subprocess
import tempfile
import time
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
SETUP = os.path.join(HERE, "..", "setup")

# A dpkg-query that knows the packages of $FAKE_DB ("name status" lines) and
# answers -W -f FORMAT NAME... as dpkg does: one line a known package, a
# complaint and exit 1 for an unknown one. Every call goes to $FAKE_CALLS.
FAKE_QUERY = r'''#!/usr/bin/env python3
import os, sys
with open(os.environ["FAKE_CALLS"], "a") as calls:
    calls.write("dpkg-query " + " ".join(sys.argv[1:]) + "\n")
args = sys.argv[1:]
fmt = "${Package}\t${Status}\n"
names = []
while args:
    arg = args.pop(0)
    if arg == "-f":
        fmt = args.pop(0)
    elif arg.startswith("--showformat="):
        fmt = arg.split("=", 1)[1]
    elif not arg.startswith("-"):
        names.append(arg)
db = {}
with open(os.environ["FAKE_DB"]) as f:
    for line in f:
        name, status = line.rstrip("\n").split(" ", 1)
        db[name] = status
code = 0
for name in names:
    if name not in db:
        sys.stderr.write("dpkg-query: no packages found matching %s\n" % name)
        code = 1
        continue
    sys.stdout.write(fmt.replace("${Package}", name).replace("${Status}", db[name]).replace("\\n", "\n"))
sys.exit(code)
'''
# apt-get and sudo only say how they were called; id says who runs.
RECORDER = '#!/bin/sh\necho "%s $*" >> "$FAKE_CALLS"\n'
FAKE_SUDO = '#!/bin/sh\necho "sudo $*" >> "$FAKE_CALLS"\nexec "$@"\n'
FAKE_ID = '#!/bin/sh\necho "$FAKE_UID"\n'


def packages():
    """The packages setup names, in its order."""
    with open(SETUP) as f:
        text = f.read()
    block = text[text.index("PACKAGES=("):text.index("\n)", text.index("PACKAGES=("))]
    words = []
    for line in block.split("\n")[1:]:
        words += line.split("#", 1)[0].split()
    return words


class SetupTest(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.mkdtemp()
        self.addCleanup(shutil.rmtree, self.folder)
        self.bin = os.path.join(self.folder, "bin")
        os.makedirs(self.bin)
        for name, text in (("dpkg-query", FAKE_QUERY), ("apt-get", RECORDER % "apt-get"), ("sudo", FAKE_SUDO),
                           ("id", FAKE_ID)):
            path = os.path.join(self.bin, name)
            with open(path, "w") as f:
                f.write(text)
            os.chmod(path, 0o755)
        self.calls = os.path.join(self.folder, "calls")
        self.db = os.path.join(self.folder, "db")
        self.names = packages()

    def run_setup(self, statuses, uid="0", args=(), admindir=None):
        """statuses: package -> dpkg status for the packages that differ from
        "install ok installed"; None leaves a package out of the database."""
        with open(self.db, "w") as f:
            for name in self.names:
                status = statuses.get(name, "install ok installed")
                if status is not None:
                    f.write("%s %s\n" % (name, status))
        open(self.calls, "w").close()
        env = dict(os.environ, PATH=self.bin + os.pathsep + os.environ["PATH"], FAKE_CALLS=self.calls,
                   FAKE_DB=self.db, FAKE_UID=uid)
        if admindir:
            env["DPKG_ADMINDIR"] = admindir
        done = subprocess.run(["bash", SETUP] + list(args), env=env, capture_output=True, text=True, timeout=60)
        with open(self.calls) as f:
            calls = f.read().splitlines()
        return done, calls

    def test_cases(self):
        self.assertIn("qtbase5-dev", self.names)
        lld, clang, xdotool = "lld", "clang-14", "xdotool"
        # (what, statuses, uid, arguments, the packages installed, through sudo)
        rows = [
            ("all installed", {}, "0", [], None, False),
            ("all installed, quiet", {}, "0", ["--quiet"], None, False),
            ("a held package is installed", {lld: "hold ok installed"}, "0", [], None, False),
            ("unknown, removed and half-installed ones are missing",
             {lld: None, clang: "deinstall ok config-files", xdotool: "install ok half-installed"}, "0", [],
             [lld, clang, xdotool], False),
            ("not root: through sudo", {xdotool: "unknown ok not-installed"}, "1000", ["--quiet"], [xdotool], True),
        ]
        for what, statuses, uid, args, installed, sudo in rows:
            with self.subTest(what):
                done, calls = self.run_setup(statuses, uid, args)
                self.assertEqual(done.returncode, 0, done.stderr)
                queries = [c for c in calls if c.startswith("dpkg-query ")]
                self.assertEqual(len(queries), 1, "one query for all packages, not %d" % len(queries))
                for name in self.names:
                    self.assertRegex(queries[0], r"(^| )%s( |$)" % re.escape(name))
                apt = [c for c in calls if not c.startswith("dpkg-query ")]
                if installed is None:
                    self.assertEqual(apt, [])
                    self.assertEqual(done.stdout, "" if args else "setup: all packages present\n")
                    continue
                installs = [c for c in apt if c.startswith("apt-get install")]
                self.assertEqual(len(installs), 1)
                self.assertEqual(installs[0].split()[-len(installed):], installed)
                self.assertEqual(installs[0].split()[2:-len(installed)], ["-y", "-q", "--no-install-recommends"])
                self.assertIn("apt-get update -q", apt)
                self.assertLess(apt.index("apt-get update -q"), apt.index(installs[0]))
                self.assertEqual([c for c in apt if c.startswith("sudo ")],
                                 ["sudo apt-get update -q", "sudo " + installs[0]] if sudo else [])


    def test_stamp_skips_the_query_until_the_database_changes(self):
        admindir = os.path.join(self.folder, "dpkg")
        os.makedirs(admindir)
        status = os.path.join(admindir, "status")
        stamp = os.path.join(self.folder, "packages.ok")
        open(status, "w").close()
        past = time.time() - 100
        os.utime(status, (past, past))
        # (what, before the call, dpkg-query asked, the stamp there after)
        rows = [
            ("no stamp yet: asked, stamp written", lambda: None, 1, True),
            ("nothing changed since: not asked", lambda: None, 0, True),
            ("a package installed since: asked again", lambda: os.utime(status), 1, True),
            ("a package missing: asked, installed, stamped",
             lambda: (os.utime(status), os.utime(stamp, (past, past))), 1, True),
        ]
        for what, before, asked, stamped in rows:
            with self.subTest(what):
                before()
                statuses = {"lld": None} if "missing" in what else {}
                done, calls = self.run_setup(statuses, args=["--quiet", "--stamp", stamp], admindir=admindir)
                self.assertEqual(done.returncode, 0, done.stderr)
                self.assertEqual(len([c for c in calls if c.startswith("dpkg-query ")]), asked)
                self.assertEqual(os.path.exists(stamp), stamped)
                self.assertEqual(done.stdout, "")


if __name__ == "__main__":
    unittest.main()
