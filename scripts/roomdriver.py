#!/usr/bin/env python3
"""What the scripts that run the built client against the local room share:
a copy of the build's installation on ports free now, the room and the
client as processes with their logs in files, a virtual screen of the run's
own, the windows it shows and their pictures (libX11, xscreen.py), keys and
clicks (xdotool) and the pictures it keeps (ImageMagick). A script that gives
up raises SystemExit with what it waited for; the client's log is checked for
sanitizer reports and dropped packets on every wait."""

import atexit
import contextlib
import ctypes
import inspect
import os
import random
import re
import shutil
import signal
import socket
import sqlite3
import subprocess
import sys
import tempfile
import time

import runinstall
import xscreen

TICKS = os.sysconf("SC_CLK_TCK")
ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
LOGIN_TITLE = re.compile(r".* - Log in$")
TIMEOUT = 120.0
# From the start to the client's first window: a sanitizer build on a machine
# that several builds and checks share took just over two minutes.
START_TIMEOUT = 360.0
# Lines of the client that end a run: a sanitizer's report, a packet the
# core or a plug-in dropped.
FATAL = re.compile(r"runtime error|AddressSanitizer|LeakSanitizer|packet of \d+ bytes dropped|"
                   r"kestrova\.lobby: dropping")
# A warning of the QML engine about a page ("Lobby.qml:12:5: ..."): a
# binding loop, a value a binding lost, a picture the theme lacks. The
# lobby checks count one as a fault of the page.
QML_WARNING = re.compile(r"\.(qml|js):\d+(:\d+)?: ")
# The client's own categories' info lines, which the checks follow and a
# player's run keeps off.
INFO_LOGGING = "kestrova.*.info=true;kv.*.info=true"


def name():
    """The running script's name, for its messages."""
    return os.path.splitext(os.path.basename(sys.argv[0]))[0]


def free_port():
    return free_ports(1)[0]


def free_guard_port(pick=None):
    """A port for the client's single-instance guard that nobody listens on.
    The client listens on the configured value modulo 32768, below the
    kernel's ephemeral range, so a port the kernel hands out is no guard: the
    port probed here is the one the client will take. `pick` draws the
    candidates (a random.Random)."""
    pick = pick or random.SystemRandom()
    for _ in range(200):
        port = pick.randrange(1024, 32768)
        with socket.socket() as probe:
            try:
                probe.bind(("127.0.0.1", port))
                probe.listen(1)
            except OSError:
                continue
        return port
    raise SystemExit("%s: no free port for the client's guard" % name())


def die_with_parent():
    """preexec_fn of the check's processes: a check killed outright (a
    runner's time-out) takes its client, room and screen with it, never
    leaving a client that holds its guard port and loads the machine. The
    kernel ties the child to the starting thread: start it from the main one."""
    _prctl(PR_SET_PDEATHSIG, signal.SIGKILL)
    # The parent may have died before the call: the child is adopted then.
    if os.getppid() != _driver_pid:
        os._exit(1)


PR_SET_PDEATHSIG = 1
# Looked up before any fork: the child only calls it.
_prctl = ctypes.CDLL(None, use_errno=True).prctl
_driver_pid = os.getpid()


def free_ports(count):
    """`count` different ports free now: each probe stays bound until all
    are picked, so two picks cannot be the same port."""
    probes = []
    try:
        for _ in range(count):
            probe = socket.socket()
            probes.append(probe)
            probe.bind(("127.0.0.1", 0))
        return [probe.getsockname()[1] for probe in probes]
    finally:
        for probe in probes:
            probe.close()


# Files of the installation the client or the scripts write: copied; every
# other file is a hard link to the build's, as a copy per run of the whole
# tree filled the disk when several checks ran at once.
WRITTEN = re.compile(r"\.(sqlite|db|ini|conf)$")


def link_or_copy(source, target):
    if WRITTEN.search(source):
        return shutil.copy2(source, target)
    try:
        os.link(source, target)
    except OSError:
        # Another file system, or links not allowed there.
        shutil.copy2(source, target)
    return target


def make_installation(build, folder, animations_off=False, settings=None):
    """A copy of the installation whose configuration points at free ports;
    with animations_off its configuration turns the table's animations off,
    as the options dialog's box would; `settings` are more configuration
    values (key: value) of the copy."""
    contents = os.path.join(folder, "Contents")
    shutil.copytree(os.path.join(build, "stage/Contents"), contents, symlinks=True, copy_function=link_or_copy)
    os.chmod(os.path.join(contents, "Client/Plugins"), 0o755)
    fresh_tmp(contents)
    game, web = free_ports(2)
    values = dict(settings or {})
    # A guard port of this copy's own: runs side by side must not refuse
    # each other, while a second start of this copy still is refused.
    values["semaphoreport"] = str(free_guard_port())
    if animations_off:
        values["optionanimationsoff"] = "true"
    config = os.path.join(contents, "Resources/config.sqlite")
    runinstall.point_at(config, game, web)
    with sqlite3.connect(config) as db:
        db.executemany("INSERT OR REPLACE INTO tbl_config (COV_cKey, COV_cValue) VALUES (?, ?)", values.items())
    return os.path.join(contents, "Client")


def fresh_tmp(contents):
    """Empties the copy's writable folder: settings a run of the staged
    installation left there (the last user name, say) must not reach the
    copy's login window."""
    tmp = os.path.join(contents, "Tmp")
    shutil.rmtree(tmp, ignore_errors=True)
    os.makedirs(tmp)


def fresh_home(folder):
    """A home folder of the run's own, for what the client keeps there."""
    home = os.path.join(folder, "home")
    os.makedirs(home, exist_ok=True)
    return home


def client_env(folder, logging=None):
    """The client's environment: its own home and runtime folder, the web
    engine's sandbox off for root, leak checks off, the info lines on and
    the categories of `logging` (QT_LOGGING_RULES) as asked."""
    env = dict(os.environ)
    # The checks read and click real windows: a headless platform inherited
    # from the shell (as the unit tests are run) would leave them none.
    env["QT_QPA_PLATFORM"] = "xcb"
    # The checks follow the client's info lines ("table 1001 game 7 ended"),
    # which a player's run keeps off.
    env["QT_LOGGING_RULES"] = INFO_LOGGING + (";" + logging if logging else "")
    if os.geteuid() == 0:
        # The web engine's sandbox cannot run as root.
        env["QTWEBENGINE_DISABLE_SANDBOX"] = "1"
    env.setdefault("ASAN_OPTIONS", "detect_leaks=0")
    env.setdefault("XDG_RUNTIME_DIR", folder)
    env["HOME"] = fresh_home(folder)
    return env


def room_money(options):
    """The checks' rooms play for the money of the tables' rows unless they
    ask for play chips, whatever money the installation is of."""
    return [] if "--play-money" in options or "--real-money" in options else ["--real-money"]


class Room:
    """The local room beside the client; its log says what it answered."""

    def __init__(self, client, options):
        log_path = os.path.join(client, "../Tmp/room.log")
        self.log_file = open(log_path, "w+")
        self.process = subprocess.Popen(
            [sys.executable, os.path.join(ROOT, "localroom/localroom.py"), "--config",
             os.path.join(client, "../Resources/config.sqlite")] + room_money(options) + options,
            stdin=subprocess.PIPE,
            stderr=self.log_file, preexec_fn=die_with_parent)
        try:
            wait_for(lambda: "game server on" in self.log() or self.process.poll() is not None,
                     "the local room to start")
            if self.process.poll() is not None:
                raise SystemExit("%s: the local room did not start:\n%s" % (name(), self.log()))
        except BaseException:
            # A room that never came up is not left running behind the check.
            self.stop()
            raise

    def go(self):
        """Lets a room started with --deal-on-stdin deal its next hand."""
        self.process.stdin.write(b"\n")
        self.process.stdin.flush()

    def log(self):
        self.log_file.seek(0)
        return self.log_file.read()

    def stop(self):
        stop(self.process)
        self.log_file.close()


class Client:
    """The client of a copied installation, its error channel in a file."""

    def __init__(self, client, env, quiet_pages=False):
        """quiet_pages: a QML warning ends the run like a sanitizer report."""
        self.quiet_pages = quiet_pages
        self.log_path = os.path.join(client, "../Tmp/client.log")
        with open(self.log_path, "w") as log:
            self.process = subprocess.Popen(["./main"], cwd=client, env=env, stdout=subprocess.DEVNULL, stderr=log,
                                            preexec_fn=die_with_parent)

    def log(self):
        """What the client wrote, up to its last whole line while it runs: a
        line it is still writing would read as one cut short."""
        with open(self.log_path, errors="replace") as f:
            text = f.read()
        if self.process.poll() is None:
            text = text[:text.rfind("\n") + 1]
        return text

    def check(self):
        """Ends the run when the client ended or reported a fault."""
        fatal = [line for line in self.log().splitlines()
                 if FATAL.search(line) or (self.quiet_pages and QML_WARNING.search(line))]
        if fatal:
            raise SystemExit("%s: the client reported:\n%s" % (name(), "\n".join(fatal[:20])))
        if self.process.poll() is not None:
            raise SystemExit("%s: the client ended (%s):\n%s\n%s" % (name(), self.process.returncode,
                                                                    self.log()[-4000:], screen_gone()))

    def stop(self):
        stop(self.process)


class RoomSession:
    """One client of a copied installation (with `settings`) against one
    room (with `options`); its waits end the run when the client ends or
    reports a fault."""

    def __init__(self, build, folder, options=(), settings=None, logging=None, quiet_pages=False):
        self.build = build
        self.folder = folder
        self.env = client_env(folder, logging)
        self.client_dir = make_installation(build, folder, settings=settings)
        self.room = Room(self.client_dir, list(options))
        try:
            self.client = Client(self.client_dir, self.env, quiet_pages)
        except BaseException:
            self.room.stop()
            raise

    def wait(self, condition, what, timeout=TIMEOUT):
        def checked():
            self.client.check()
            return condition()
        return wait_for(checked, what, timeout)

    def logins(self):
        """How often the room logged the account in."""
        return self.room.log().count("demo logged in")

    def log_in(self, type_account, what, attempts=3):
        """type_account() types the room's account where the client asks for
        it; again while the room sees no new login (the window may not have
        had the keyboard yet)."""
        before = self.logins()
        for attempt in range(attempts):
            type_account()
            last = attempt == attempts - 1
            try:
                self.wait(lambda: self.logins() > before,
                          lambda: "the login (%s)\n%s" % (what, self.room.log()[-2000:]), TIMEOUT if last else 20)
                return
            except SystemExit:
                if last:
                    raise
                print("%s: no login yet, typing again" % name())

    def log_in_at_window(self, what="the login window"):
        """Types the account into the login window once it shows."""
        self.wait(lambda: window(LOGIN_TITLE),
                  lambda: "%s\n%s\n%s" % (what, self.client.log()[-3000:], self.room.log()[-2000:]), START_TIMEOUT)

        def type_account():
            # A login already on its way has closed the window.
            shown = window(LOGIN_TITLE)
            if shown:
                type_login(shown[0])
        self.log_in(type_account, what)

    def stop(self):
        self.client.stop()
        self.room.stop()


def wait_for(condition, what, timeout=TIMEOUT):
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        value = condition()
        if value:
            return value
        time.sleep(0.05)
    raise SystemExit("%s: gave up waiting for %s; windows: %s" % (name(), what() if callable(what) else what,
                                                                  windows()))


def windows():
    """(id, title) of every viewable top-level window."""
    return [("0x%x" % wid, title) for wid, title, viewable, _, _ in xscreen.top_windows() if title and viewable]


def shown_ids():
    """The ids of the viewable top-level windows, titled or not: a menu that
    drops down is a window of its own without a title."""
    return {"0x%x" % wid for wid, _, viewable, _, _ in xscreen.top_windows() if viewable}


def dropped_menu(before, x, y, reach=120):
    """A window shown since `before` (shown_ids()) whose top-left corner lies
    within `reach` pixels right of and below x, y: the menu a click on a
    menu bar's title there dropped down (another window that shows meanwhile
    is not it); None before one."""
    for wid in shown_ids() - before:
        try:
            left, top, _, _ = geometry(wid)
        except AttributeError:  # gone meanwhile
            continue
        if x <= left <= x + reach and y <= top <= y + reach:
            return wid
    return None


def window(title):
    """The id of the viewable window whose title matches (a text or a pattern)."""
    for wid, shown in windows():
        if (title.match(shown) if hasattr(title, "match") else shown == title):
            return wid, shown
    return None


class WindowGone(AttributeError):
    """A window asked about went meanwhile (an AttributeError, as the callers
    that allow for it expect)."""


def geometry(wid):
    """x, y, width and height of a window on the screen."""
    placed = xscreen.geometry(int(wid, 16))
    if placed is None:
        raise WindowGone("window %s is gone" % wid)
    return placed


def steady_geometry(wid, what, timeout=TIMEOUT):
    """geometry() once two looks a moment apart agree: a window just shown
    may still be sized and placed anew."""
    last = [None]

    def steady():
        time.sleep(0.4)
        now = geometry(wid)
        agreed = now == last[0]
        last[0] = now
        return now if agreed else None
    return wait_for(steady, lambda: "%s to keep its place (last %s)" % (what, last[0]), timeout)


def xdotool(*args):
    subprocess.run(["xdotool"] + list(args), check=True, capture_output=True)


def pointer_at():
    """(x, y) of the pointer on the screen."""
    shown = subprocess.run(["xdotool", "getmouselocation", "--shell"], capture_output=True, text=True).stdout
    values = dict(line.split("=", 1) for line in shown.split() if "=" in line)
    return int(values.get("X", -1)), int(values.get("Y", -1))


def mousemove(x, y):
    """xdotool's arguments that move the pointer to x, y and wait till it is
    there. Its --sync waits for the pointer to move, and a pointer already
    there never does: it gave up after 15 s, on every second click at one
    place."""
    x, y = int(x), int(y)
    return ["mousemove"] + (["--sync"] if pointer_at() != (x, y) else []) + [str(x), str(y)]


def move_pointer(x, y):
    xdotool(*mousemove(x, y))


# Qt takes a second press at one place within its double-click time (400 ms
# by default) for a double click: a header clicked twice would not sort
# twice.
DOUBLE_CLICK_S = 0.5
_last_click = {"at": None, "time": 0.0}


def apart_from_last_click(x, y):
    """Waits, before a click at x, y, till the last click, if it was there,
    is too long ago to make a double click with it."""
    if _last_click["at"] == (int(x), int(y)):
        left = _last_click["time"] + DOUBLE_CLICK_S - time.monotonic()
        if left > 0:
            time.sleep(left)


def clicked_at(x, y):
    _last_click.update(at=(int(x), int(y)), time=time.monotonic())


def click_point(x, y, button="1", repeat=1):
    """Clicks (repeat 2: a double click) at x, y on the screen."""
    move_pointer(x, y)
    apart_from_last_click(x, y)
    xdotool("click", "--repeat", str(repeat), "--delay", "80", button)
    clicked_at(x, y)


def click_at(rect, button="1", repeat=1):
    """Clicks (repeat 2: a double click) the middle of a screen rectangle."""
    click_point(rect[0] + rect[2] // 2, rect[1] + rect[3] // 2, button, repeat)


def stop(process):
    process.terminate()
    try:
        process.wait(10)
    except subprocess.TimeoutExpired:
        process.kill()
        process.wait()


def shoot(wid, title, png):
    """The window's picture under a bar with its title: the virtual screen has
    no window manager to draw one."""
    os.makedirs(os.path.dirname(os.path.abspath(png)), exist_ok=True)
    subprocess.run(["import", "-window", wid, png], check=True)
    subprocess.run(["convert", png, "-gravity", "north", "-background", "#2f3437", "-splice", "0x26",
                    "-font", "DejaVu-Sans", "-pointsize", "13", "-fill", "#f0f0f0", "-annotate", "+0+5", title,
                    png], check=True)


def grab(wid):
    """The window's picture: (width, height, RGB bytes row by row)."""
    picture = xscreen.grab(int(wid, 16))
    if not picture:
        raise SystemExit("%s: no picture of window %s" % (name(), wid))
    return picture


def changed_rows(before, after):
    """The rows of two grabs that differ; every row when the sizes do."""
    width, height, pixels = after
    if before[:2] != after[:2]:
        return set(range(height))
    stride = width * 3
    return {row for row in range(height)
            if before[2][row * stride:(row + 1) * stride] != pixels[row * stride:(row + 1) * stride]}


def within_band(rows, height):
    return max(rows) - min(rows) < height


def settle(wid, check=None, moving_rows=0, timeout=TIMEOUT, accept_last=False, still_for=0.0):
    """Waits until the window's picture is still: the client paints in the
    turns after the lines a script waits for. Still means two grabs a moment
    apart agree, or, with moving_rows, that what changed in the last two
    grabs lies in one band of at most that many rows (a ticker that scrolls
    forever); with still_for, that it stayed so for that many seconds (a
    client busy for a moment after a login paints nothing meanwhile, and two
    grabs of the stale picture agree). `check` is called before every grab
    (the client's fault check). After `timeout` it returns with accept_last,
    else the script gives up."""
    previous = previous_at = moved = still_since = None
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        if check:
            check()
        grabbed_at = time.monotonic()
        now = grab(wid)
        if previous is not None:
            rows = changed_rows(previous, now)
            if not rows or (moving_rows and moved and within_band(rows | moved, moving_rows)):
                still_since = still_since or previous_at
                if grabbed_at - still_since >= still_for:
                    return
            else:
                still_since = None
            moved = rows
        previous, previous_at = now, grabbed_at
        time.sleep(0.3)
    if not accept_last:
        raise SystemExit("%s: the picture of window %s did not settle" % (name(), wid))


def settled_shot(wid, title, png, **settling):
    """shoot() once the window is still (settle's options)."""
    settle(wid, **settling)
    shoot(wid, title, png)


def page_shot(session, wid, title, png, filled=None, what="the page to fill", **settling):
    """A picture for the documentation: once filled() says the page shows
    what the picture is for (rows listed, a panel read), and once the window
    is still after that (two grabs a moment apart agree; settle's options),
    so that no picture catches an empty centre or a view in mid-slide.
    `session` has wait() and client.check()."""
    if filled:
        session.wait(filled, what)
    settle(wid, check=session.client.check, **settling)
    shoot(wid, title, png)


# How long a box whose window went may take to show again: Qt may put a
# message box on a new window just after it first showed.
BOX_BACK_TIMEOUT = 10.0


def focus(wid):
    """Gives the window the keyboard; False when it is gone (or the focus
    never came)."""
    try:
        return subprocess.run(["xdotool", "windowfocus", "--sync", wid], capture_output=True,
                              timeout=BOX_BACK_TIMEOUT).returncode == 0
    except subprocess.TimeoutExpired:
        return False


def close_box(session, title, attempts=10):
    """Answers a message box (its title a pattern) with its button, which has
    the focus; returns the box's title. A key can come before the focus on a
    busy machine, so it goes again while the box stays. The box is looked up
    afresh on every try: a window gone under the focus is a box shown anew on
    another window, or one an earlier key closed late, which counts as closed
    once no box of that title is back within BOX_BACK_TIMEOUT. `session` has
    wait() and client.check()."""
    def what():
        return "the box %r\n%s" % (title.pattern, session.client.log()[-2000:])
    box = session.wait(lambda: window(title), what)
    shown = box[1]
    for attempt in range(attempts):
        if not focus(box[0]):
            try:
                box = session.wait(lambda: window(title), what, BOX_BACK_TIMEOUT)
            except SystemExit:
                session.client.check()
                return shown
            print("%s: the box %r is on another window now" % (name(), title.pattern))
            continue
        time.sleep(0.3)
        xdotool("key", "space" if attempt % 2 == 0 else "Return")
        try:
            wait_for(lambda: window(title) is None, "the box %r to close" % title.pattern, timeout=3)
            return shown
        except SystemExit:
            session.client.check()
        box = window(title) or box
    raise SystemExit("%s: the box %r stays" % (name(), title.pattern))


def type_account_keys():
    """Types the room's account into the name field that has the keyboard
    and the password field after it, and sends it."""
    # A restarted client remembers the name: type over it.
    xdotool("key", "ctrl+a")
    xdotool("type", "--delay", "20", "demo")
    xdotool("key", "Tab")
    xdotool("key", "ctrl+a")
    xdotool("type", "--delay", "20", "demo")
    xdotool("key", "Return")


def type_login(wid):
    """Types the room's account into the login window."""
    xdotool("windowfocus", "--sync", wid)
    time.sleep(0.3)
    type_account_keys()


# The currency signs of the money types; play chips have none.
SIGNS = {"R": "$", "E": "\u20ac"}


def money(amount, kind):
    """An amount as the lobby's lists write it: play chips as they are,
    money in whole units with the cents after a point where there are any."""
    if kind not in SIGNS:
        return "{:,}".format(amount)
    units, rest = divmod(amount, 100)
    return SIGNS[kind] + ("{:,}".format(units) if rest == 0 else "{:,}.{:02d}".format(units, rest))


def own_display():
    """A virtual screen of its own. The number is picked here, at random far
    above the ones xvfb-run takes, and kept only once the server holds its lock
    and socket: servers started together with -displayfd all went for :0, and
    the one that lost that race took the winner's socket with it.
    -noreset: by default the server resets when its last client leaves, and a
    check that restarts the client met a screen that refused the new one.
    Its messages go to a file read back if it dies (screen_gone)."""
    pick = random.SystemRandom()
    for _ in range(20):
        number = pick.randrange(1000, 30000)
        lock = "/tmp/.X%d-lock" % number
        if os.path.exists(lock):
            continue
        log = tempfile.NamedTemporaryFile(prefix="kvxvfb-", suffix=".log", delete=False)
        server = subprocess.Popen(["Xvfb", ":%d" % number, "-screen", "0", "1280x800x24", "-nolisten", "tcp",
                                   "-noreset"], stdout=subprocess.DEVNULL, stderr=log, preexec_fn=die_with_parent)
        log.close()
        server.log_path = log.name
        deadline = time.monotonic() + 60
        while server.poll() is None and time.monotonic() < deadline:
            if os.path.exists("/tmp/.X11-unix/X%d" % number) and own_lock(lock, server.pid):
                os.environ["DISPLAY"] = ":%d" % number
                atexit.register(os.unlink, log.name)
                _screens.append(server)
                return server
            time.sleep(0.05)
        stop(server)
        os.unlink(log.name)
    raise SystemExit("%s: the virtual screen did not start" % name())


_screens = []


def screen_gone():
    """Why our virtual screen is gone, or "" while it runs (or is not ours)."""
    for server in _screens:
        if server.poll() is not None:
            with open(server.log_path, errors="replace") as log:
                return "the virtual screen ended (%s):\n%s" % (server.returncode, log.read()[-2000:])
    return ""


@contextlib.contextmanager
def on_a_screen():
    """The display of the environment, or a virtual screen of its own for
    the time of the block."""
    server = None if os.environ.get("DISPLAY") else own_display()
    try:
        yield
    finally:
        if server:
            stop(server)


@contextlib.contextmanager
def private_folder(prefix):
    """A temporary folder only this user may enter (the installation's
    stores and the client's secrets go there). KV_KEEP_RUN=DIR makes it in
    DIR and keeps it, with the run's logs."""
    keep = os.environ.get("KV_KEEP_RUN")
    if keep:
        os.makedirs(keep, exist_ok=True)
        folder = tempfile.mkdtemp(prefix=prefix, dir=keep)
        print("%s: the run is kept in %s" % (name(), folder))
        yield folder
        return
    with tempfile.TemporaryDirectory(prefix=prefix) as folder:
        os.chmod(folder, 0o700)
        yield folder


def run_checks(doc, prefix, checks):
    """A check script's main: its argument is the build folder; each named
    check runs in a folder of its own, on a screen, one after the other."""
    if len(sys.argv) != 2:
        sys.stderr.write(doc)
        return 2
    with on_a_screen(), private_folder(prefix) as folder:
        build = os.path.abspath(sys.argv[1])
        for check_name, check in checks:
            where = os.path.join(folder, check_name)
            os.mkdir(where)
            check(build, where)
    return 0


def check_main(check, prefix, usage):
    """main() of a check run as SCRIPT BUILD_DIR [PICTURES_DIR]: check(build,
    folder, pictures) on a screen, in a private folder."""
    if len(sys.argv) not in (2, 3):
        sys.stderr.write(usage)
        return 2
    with on_a_screen(), private_folder(prefix) as folder:
        check(os.path.abspath(sys.argv[1]), folder,
              os.path.abspath(sys.argv[2] if len(sys.argv) > 2 else "docs/screenshots"))
    return 0


def run_step(failures, what, action):
    """One step of a check: action() raises SystemExit when it gives up. A
    step that gives up is counted among the failures and the check goes on
    with the next; whether it passed."""
    try:
        action()
    except SystemExit as gave_up:
        print("FAILED: %s\n%s" % (what, gave_up))
        failures.append(what)
        return False
    print("ok: %s" % what)
    return True


def steps_main(run, label, usage, modes=None):
    """main() of a check run as SCRIPT BUILD_DIR whose run(build) returns the
    steps that failed. With `modes` (name: run(build, *arguments)) it is run
    as SCRIPT BUILD_DIR MODE [ARGUMENTS...] instead, `run` unused."""
    arguments = sys.argv[3:] if modes is not None else sys.argv[2:]
    if modes is not None:
        run = modes.get(sys.argv[2]) if len(sys.argv) > 2 else None
    try:
        if len(sys.argv) < 2 or run is None:
            raise TypeError
        inspect.signature(run).bind(sys.argv[1], *arguments)
    except TypeError:
        sys.stderr.write(usage)
        return 2
    with on_a_screen():
        failures = run(os.path.abspath(sys.argv[1]), *arguments)
    print("%s: %s" % (label, "FAILED: " + "; ".join(failures) if failures else "all steps passed"))
    return 1 if failures else 0


def own_lock(path, pid):
    try:
        with open(path) as lock:
            return lock.read().strip() == str(pid)
    except OSError:
        return False


# -- what the benchmarks sample -----------------------------------------------

def memory(pid):
    """(RSS, PSS) in kB, from smaps_rollup; None once the process is gone."""
    values = {}
    try:
        with open("/proc/%d/smaps_rollup" % pid) as rollup:
            for line in rollup:
                key, _, rest = line.partition(":")
                if key in ("Rss", "Pss"):
                    values[key] = int(rest.split()[0])
    except (FileNotFoundError, ProcessLookupError):
        return None
    return values.get("Rss", 0), values.get("Pss", 0)


def cpu_seconds(pid):
    """utime + stime of the process (all its threads), in seconds."""
    try:
        with open("/proc/%d/stat" % pid) as stat:
            fields = stat.read().rpartition(")")[2].split()
    except (FileNotFoundError, ProcessLookupError):
        return None
    return (int(fields[11]) + int(fields[12])) / TICKS


def descendants(pid):
    """Every live process under pid, at any depth."""
    parents = {}
    for entry in os.listdir("/proc"):
        if entry.isdigit():
            try:
                with open("/proc/%s/stat" % entry) as stat:
                    parents[int(entry)] = int(stat.read().rpartition(")")[2].split()[1])
            except (FileNotFoundError, ProcessLookupError):
                pass
    found, frontier = [], [pid]
    while frontier:
        parent = frontier.pop()
        children = [child for child, ppid in parents.items() if ppid == parent]
        found += children
        frontier += children
    return found


class Sampler:
    """Samples a process and its children; CPU of a child counts from the
    first sample that saw it."""

    def __init__(self, pid):
        self.pid = pid
        self.samples = {"main": [], "children": []}
        self.cpu_start = {}
        self.cpu_last = {}
        self.children_seen = set()

    def sample(self):
        children = descendants(self.pid)
        self.children_seen.update(children)
        for group, pids in (("main", [self.pid]), ("children", children)):
            rss = pss = 0
            for pid in pids:
                mem, cpu = memory(pid), cpu_seconds(pid)
                if mem is None or cpu is None:
                    continue
                rss += mem[0]
                pss += mem[1]
                self.cpu_start.setdefault(pid, cpu)
                self.cpu_last[pid] = (group, cpu)
            self.samples[group].append((rss, pss))

    def cpu(self, group):
        return sum(cpu - self.cpu_start[pid] for pid, (g, cpu) in self.cpu_last.items() if g == group)


# -- widgets whose place the client logs ----------------------------------------

# A watched widget's place in its window ("kestrova.places" lines).
PLACED = re.compile(r'^kestrova\.places: (\w+) at (-?\d+),(-?\d+) size (\d+)x(\d+) in "(.*)"$', re.M)
PLACES_LOGGING = "kestrova.places.debug=true"


def placed(log, name, since=0, title=None):
    """(window title, (x, y, width, height) in the window) of the newest place
    line of the widget of that object name written after offset `since` of
    the client's log (and in the window of that title); None before one."""
    found = [m for m in PLACED.finditer(log, since) if m.group(1) == name and (title is None or m.group(6) == title)]
    if not found:
        return None
    last = found[-1]
    return last.group(6), tuple(int(last.group(n)) for n in range(2, 6))


def untitled_window(rect):
    """The topmost viewable top-level window without a title that can hold
    a widget at `rect`: a dialog that sets no title of its own."""
    found = None
    for wid, title, viewable, width, height in xscreen.top_windows():
        if not title and viewable and width >= rect[0] + rect[2] and height >= rect[1] + rect[3]:
            found = "0x%x" % wid
    return found


def widget_on_screen(title, rect):
    """The screen rectangle of a widget at `rect` in the viewable window of
    that title, and the window's id; None while the window is not shown."""
    if title:
        shown = window(title)
        wid = shown[0] if shown else None
    else:
        wid = untitled_window(rect)
    if not wid:
        return None
    # A dialog may still be sized and placed anew just after it shows: the
    # place counts once two looks a moment apart agree.
    try:
        placed_at = geometry(wid)
    except AttributeError:  # gone meanwhile
        return None
    for _ in range(20):
        time.sleep(0.4)
        try:
            now = geometry(wid)
        except AttributeError:
            return None
        if now == placed_at:
            break
        placed_at = now
    else:
        return None
    x, y, _, _ = placed_at
    return wid, (x + rect[0], y + rect[1], rect[2], rect[3])


def pointer_window():
    """The id of the top-level window under the pointer, or None."""
    found = re.search(r"window:(\d+)", subprocess.run(["xdotool", "getmouselocation"], capture_output=True,
                                                      text=True).stdout)
    return int(found.group(1)) if found else None


def press_widget(wid, rect, at_left=False, timeout=10.0, covered_click=True):
    """Raises the window and clicks the widget: its middle, or with at_left
    just inside its left edge (a check box's mark, whatever its text's
    length). The virtual screen has no window manager to keep a dialog over
    its table, and the client brings a table to the front when it is the
    player's turn: the click waits until the window is the one under the
    pointer (raised again meanwhile), then raises it once more and clicks in
    the same xdotool call; after `timeout` it clicks anyway, or with
    covered_click False not at all (for a caller that tries again). Whether
    the window was on top just before; False without a click when it is
    gone."""
    if at_left:
        rect = (rect[0] + 2, rect[1], min(16, rect[2]), rect[3])
    x, y = str(rect[0] + rect[2] // 2), str(rect[1] + rect[3] // 2)
    deadline = time.monotonic() + timeout
    while True:
        if subprocess.run(["xdotool", "windowraise", wid] + mousemove(x, y), capture_output=True).returncode != 0:
            return False
        on_top = pointer_window() == int(wid, 16)
        if on_top or time.monotonic() > deadline:
            break
        time.sleep(0.05)
    if not on_top:
        over = pointer_window()
        print("%s: window %s still covered at %s,%s by %s%s" % (
            name(), wid, x, y, dict((int(w, 16), t) for w, t in windows()).get(over, over),
            "; clicked anyway" if covered_click else ""))
        if not covered_click:
            return False
    apart_from_last_click(x, y)
    clicked = subprocess.run(["xdotool", "windowraise", wid, "click", "--delay", "80", "1"], capture_output=True)
    clicked_at(x, y)
    return on_top and clicked.returncode == 0
