"""scripts/check-docs against a small tree: each kind of stale name a page
can give is reported with its page and line, and what is there (or only a
placeholder) is not."""
import importlib.machinery
import importlib.util
import io
import os
import shutil
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
SCRIPT = os.path.join(HERE, "..", "check-docs")


def load_check():
    loader = importlib.machinery.SourceFileLoader("check_docs", SCRIPT)
    spec = importlib.util.spec_from_loader("check_docs", loader)
    module = importlib.util.module_from_spec(spec)
    loader.exec_module(module)
    return module


FILES = {
    # The run picks the room's options it passes on.
    "scripts/run": "#!/usr/bin/env bash\ncase \"$1\" in --sit-in|--lobby|--play) ROOM_ARGS+=(\"$1\") ;; esac\n"
                   "python3 \"$ROOT/localroom/localroom.py\" \"${ROOM_ARGS[@]}\"\n",
    "scripts/check-thing": "#!/usr/bin/env bash\nexec python3 \"$(dirname \"$0\")/thingcheck.py\" "
                           "\"${KV_CHECK_BUILD_DIR:-build-asan}\" \"$@\"\n",
    "scripts/check-other": "#!/usr/bin/env bash\nBUILD_DIR=\"${KV_CHECK_BUILD_DIR:-build-asan}\"\n",
    "scripts/thingcheck.py": "import argparse\nargparse.ArgumentParser().add_argument(\"--rounds\")\n",
    "localroom/localroom.py": "parser.add_argument(\"--play\")\nparser.add_argument(\"--real-money\")\n"
                              "os.environ.get(\"KV_ACCOUNT\")\n",
    "scripts/tests/test_thing.py": "",
    "core/runtime/CApplication.cpp": "arguments.contains(QStringLiteral(\"--designer\"));\n",
    "core/runtime/CApplication.h": "class CApplication;\n",
    "CMakeLists.txt": "kv_add_test(tst_real SHARDS 2 SOURCES tst_real.cpp)\nadd_executable(bench_real b.cpp)\n",
    "docs/screenshots/lobby.png": "",
    "docs/running.md": "# Running\n\n## The local room\n\n```\n# not a heading\n```\n\n"
                       "`KV_CHECK_BUILD_DIR=build-run scripts/check-thing` runs it on another build.\n",
}

# One line of a page, and what the check must say of it (None: nothing).
ROWS = [
    ("a script that is there", "    scripts/run --sit-in", None),
    ("a script that went", "    scripts/walk --sit-in", "no file scripts/walk"),
    ("a script in a code span", "Run `scripts/check-thing --rounds 3`.", None),
    ("a renamed script in a code span", "Run `scripts/check-things`.", "no file scripts/check-things"),
    ("an option the script does not spell", "`scripts/run --sit-out`", "scripts/run has no option --sit-out"),
    ("an option of the script the wrapper starts", "`scripts/check-thing --rounds 2`", None),
    ("an option of the script the wrapper does not start", "`scripts/check-thing --laps 2`",
     "scripts/check-thing has no option --laps"),
    ("an option the room spells, passed by the run", "`scripts/run --play holdem`", None),
    ("an option the room spells but the run does not pass", "`scripts/run --real-money`",
     "scripts/run has no option --real-money"),
    ("a folder where a script must be", "`scripts/tests -R packet`", "no script scripts/tests"),
    ("a folder named as one", "the tests in `scripts/tests/`", None),
    ("a script after a variable set for it", "`KV_ACCOUNT=a:b scripts/runs`", "no file scripts/runs"),
    ("a program switch through the run", "`KV_ACCOUNT=a:b scripts/run --designer`", None),
    ("a class by its path", "`core/runtime/CApplication`", None),
    ("a class that moved", "`core/startup/CApplication`", "no file core/startup/CApplication"),
    ("a build folder", "`build-run/run/room.log`", None),
    ("a placeholder", "`docs/screenshots/<dialog>.png` and `build-fuzz/findings/TARGET`", None),
    ("a link that is there", "![lobby](docs/screenshots/lobby.png)", None),
    ("a link that went", "![lobby](docs/screenshots/lobbies.png)", "no file docs/screenshots/lobbies.png"),
    ("a heading that is there", "[room](docs/running.md#the-local-room)", None),
    ("a heading that went", "[room](docs/running.md#the-room)", "no heading #the-room in docs/running.md"),
    ("a fenced comment is no heading", "[x](docs/running.md#not-a-heading)",
     "no heading #not-a-heading in docs/running.md"),
    ("a web link", "[web](https://example.org/missing)", None),
    ("a test that is there, and its shard", "`tst_real`, `tst_real_2`", None),
    ("a test that went", "`tst_gone`", "no test, benchmark or fuzz target tst_gone"),
    ("a benchmark that went", "`bench_gone --benchmark_filter=X`", "no test, benchmark or fuzz target bench_gone"),
    ("a variable that is there", "`KV_ACCOUNT=name:password scripts/run`", None),
    ("a variable that went", "`KV_ACCOUNTS=x scripts/run`", "no variable KV_ACCOUNTS"),
    ("a bare script name", "`localroom.py --help`", None),
    ("a default the scripts have", "`KV_CHECK_BUILD_DIR` picks the build (`build-asan/` by default).", None),
    ("a default the scripts do not have", "`KV_CHECK_BUILD_DIR` picks it (default `build`); `x` is other.",
     "KV_CHECK_BUILD_DIR defaults to `build` here, to `build-asan` in scripts/check-other, scripts/check-thing"),
    ("a bare script name that went", "`lobbyroom.py`", "no file lobbyroom.py"),
    # Last: the only row of two lines.
    ("a code span over a line's end", "Run `scripts/check-things\n--rounds 2` now.", "no file scripts/check-things"),
]


class CheckDocsTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.check = load_check()

    def setUp(self):
        self.root = tempfile.mkdtemp()
        self.addCleanup(shutil.rmtree, self.root)
        for rel, text in FILES.items():
            path = os.path.join(self.root, rel)
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "w") as f:
                f.write(text)

    def run_on(self, lines):
        with open(os.path.join(self.root, "README.md"), "w") as f:
            f.write("# Title\n\n" + "\n\n".join(lines) + "\n")
        out = io.StringIO()
        status = self.check.main([], root=self.root, out=out)
        return status, out.getvalue()

    def test_each_row(self):
        for what, line, expected in ROWS:
            with self.subTest(what):
                status, out = self.run_on([line])
                if expected is None:
                    self.assertEqual((status, out), (0, ""))
                else:
                    self.assertEqual(status, 1)
                    self.assertIn("README.md:3: " + expected + "\n", out)

    def test_checks_read_named_variables_with_one_default(self):
        # (what, the script's text, what the check must say of it)
        rows = [
            ("the same default", "X=\"${KV_CHECK_BUILD_DIR:-build-asan}\"\n", None),
            ("another default", "X=\"${KV_CHECK_BUILD_DIR:-build}\"\n",
             "scripts/check-late, scripts/check-other: KV_CHECK_BUILD_DIR read with the defaults "
             "`build` (scripts/check-late), `build-asan` (scripts/check-other, scripts/check-thing)"),
            ("a variable no page names", "exec x.py \"${BUILD:-build-asan}\"\n",
             "scripts/check-late: BUILD is read but no page names it"),
            ("one of the system's", "[ -n \"${DISPLAY:-}\" ]\n", None),
        ]
        for what, text, expected in rows:
            with self.subTest(what):
                with open(os.path.join(self.root, "scripts/check-late"), "w") as f:
                    f.write("#!/usr/bin/env bash\n" + text)
                status, out = self.run_on(["Nothing to check."])
                if expected is None:
                    self.assertEqual((status, out), (0, ""))
                else:
                    self.assertEqual(status, 1)
                    self.assertIn(expected + "\n", out)

    def test_every_stale_name_listed_with_its_line(self):
        lines = [line for _, line, _ in ROWS]
        status, out = self.run_on(lines)
        self.assertEqual(status, 1)
        expected = ["README.md:%d: %s" % (3 + 2 * i, e) for i, (_, _, e) in enumerate(ROWS) if e]
        self.assertEqual(out.splitlines()[:-1], expected)


if __name__ == "__main__":
    unittest.main()
