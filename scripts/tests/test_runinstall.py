"""scripts/runinstall.py lays the run's installation out again after the
stage changed: the result holds exactly what the stage holds, as a fresh
copy would, and the installation's own Tmp stays."""
import importlib.util
import os
import shutil
import sqlite3
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
spec = importlib.util.spec_from_file_location("runinstall", os.path.join(HERE, "..", "runinstall.py"))
runinstall = importlib.util.module_from_spec(spec)
spec.loader.exec_module(runinstall)


def write(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        f.write(text)


def tree(root):
    """Every entry below root: its kind and, for a file, its text and inode;
    for a link, where it points."""
    found = {}
    for folder, dirs, files in os.walk(root):
        for name in dirs + files:
            path = os.path.join(folder, name)
            rel = os.path.relpath(path, root)
            if os.path.islink(path):
                found[rel] = ("link", os.readlink(path))
            elif os.path.isdir(path):
                found[rel] = ("folder",)
            else:
                with open(path) as f:
                    found[rel] = ("file", f.read(), os.stat(path).st_ino)
        dirs[:] = [d for d in dirs if not os.path.islink(os.path.join(folder, d))]
    return found


# Changes to the stage between two layouts: (what, change(stage)).
CHANGES = [
    ("nothing", lambda s: None),
    ("a file added in a new folder", lambda s: write(os.path.join(s, "Resources/themes/new/a.qml"), "new")),
    ("a file removed", lambda s: os.unlink(os.path.join(s, "Resources/old.txt"))),
    ("a folder removed", lambda s: shutil.rmtree(os.path.join(s, "Resources/themes/gone"))),
    ("a file written anew", lambda s: (os.unlink(os.path.join(s, "Client/main")),
                                       write(os.path.join(s, "Client/main"), "rebuilt"))),
    ("a file turned into a folder", lambda s: (os.unlink(os.path.join(s, "Resources/old.txt")),
                                               write(os.path.join(s, "Resources/old.txt/inner"), "x"))),
    ("a folder turned into a file", lambda s: (shutil.rmtree(os.path.join(s, "Resources/themes/gone")),
                                               write(os.path.join(s, "Resources/themes/gone"), "flat"))),
    ("a link pointed elsewhere", lambda s: (os.unlink(os.path.join(s, "Client/libx.so")),
                                            os.symlink("libx.so.2", os.path.join(s, "Client/libx.so")))),
    ("a Frameworks folder gone", lambda s: shutil.rmtree(os.path.join(s, "Frameworks"))),
]


class RunInstallTest(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.mkdtemp()
        self.addCleanup(shutil.rmtree, self.folder)
        self.stage = os.path.join(self.folder, "stage")
        self.run_dir = os.path.join(self.folder, "run")
        write(os.path.join(self.stage, "Client/main"), "program")
        write(os.path.join(self.stage, "Client/libx.so.1"), "library")
        os.symlink("libx.so.1", os.path.join(self.stage, "Client/libx.so"))
        write(os.path.join(self.stage, "Client/Plugins/libsalvix.so"), "plug-in")
        write(os.path.join(self.stage, "Resources/old.txt"), "old")
        write(os.path.join(self.stage, "Resources/themes/gone/b.qml"), "gone")
        os.symlink("gone", os.path.join(self.stage, "Resources/themes/alias"))
        write(os.path.join(self.stage, "Frameworks/readme"), "frameworks")

    def lay_out(self):
        for part in runinstall.PARTS:
            if os.path.isdir(os.path.join(self.stage, part)):
                runinstall.sync_tree(os.path.join(self.stage, part), os.path.join(self.run_dir, part))
            else:
                runinstall.remove(os.path.join(self.run_dir, part))

    def test_layout_again_matches_the_stage(self):
        for what, change in CHANGES:
            with self.subTest(what):
                self.setUp()
                self.lay_out()
                write(os.path.join(self.run_dir, "Tmp/settings.sqlite"), "the player's")
                change(self.stage)
                self.lay_out()
                laid = tree(self.run_dir)
                self.assertEqual(laid.pop("Tmp"), ("folder",))
                self.assertEqual(laid.pop(os.path.join("Tmp", "settings.sqlite"))[:2], ("file", "the player's"))
                # The same entries, each file a hard link to its staged one.
                self.assertEqual(laid, tree(self.stage))

    def test_no_go_lays_nothing_out(self):
        # scripts/run's build failed: the end of the input without "go".
        for given in ("", "stop\n"):
            with self.subTest(given=given):
                done = subprocess.run([sys.executable, os.path.join(HERE, "..", "runinstall.py"), self.stage,
                                       self.run_dir, "--after-go", "--room", "--tables", "1"],
                                      input=given, capture_output=True, text=True, timeout=60)
                self.assertEqual(done.returncode, 1, done.stderr)
                self.assertFalse(os.path.exists(self.run_dir))

    def test_a_file_changed_in_the_run_is_replaced(self):
        self.lay_out()
        config = os.path.join(self.run_dir, "Resources/old.txt")
        os.unlink(config)
        write(config, "changed by the run")
        self.lay_out()
        self.assertEqual(tree(self.run_dir)["Resources/old.txt"], tree(self.stage)["Resources/old.txt"])


# Staged configuration values and what the run's copy holds, with the room's
# game port 7001 and web port 7002.
POINTED = [
    ("link_encryptionkey_add", "http://127.0.0.1:29180/encryptionkey/add", "http://127.0.0.1:7002/encryptionkey/add"),
    ("link_encryptionkey_update", "http://127.0.0.1:29180/k/u", "http://127.0.0.1:7002/k/u"),
    ("link_cashier", "http://127.0.0.1:29180/cashier?s=%SESSION%", "http://127.0.0.1:7002/cashier?s=%SESSION%"),
    ("link_login", "window[login,400,300]:http://127.0.0.1:29180/login", "window[login,400,300]:http://127.0.0.1:7002/login"),
    ("gametype07", "1:X{(http://127.0.0.1:29180/a)(A)}{(http://127.0.0.1:29180)(B)}",
     "1:X{(http://127.0.0.1:7002/a)(A)}{(http://127.0.0.1:7002)(B)}"),
    # Another port that begins with the room's, and other machines, stay.
    ("link_other", "http://127.0.0.1:291801/x", "http://127.0.0.1:291801/x"),
    ("link_away", "https://example.org:29180/x", "https://example.org:29180/x"),
    ("semaphoreport", "29190", "29190"),
    ("clientip_1", "127.0.0.1:29100", "127.0.0.1:7001"),
]


class PointAtTest(unittest.TestCase):
    def test_every_link_of_the_room_follows_its_port(self):
        folder = tempfile.mkdtemp()
        self.addCleanup(shutil.rmtree, folder)
        config = os.path.join(folder, "config.sqlite")
        with sqlite3.connect(config) as db:
            db.execute("CREATE TABLE tbl_config (COV_cKey TEXT PRIMARY KEY, COV_cValue TEXT)")
            db.executemany("INSERT INTO tbl_config VALUES (?, ?)", [(k, staged) for k, staged, _ in POINTED])
        runinstall.point_at(config, 7001, 7002)
        with sqlite3.connect(config) as db:
            laid = dict(db.execute("SELECT COV_cKey, COV_cValue FROM tbl_config"))
        for key, staged, pointed in POINTED:
            with self.subTest(key):
                self.assertEqual(laid[key], pointed)


if __name__ == "__main__":
    unittest.main()
