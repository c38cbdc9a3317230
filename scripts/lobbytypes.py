#!/usr/bin/env python3
"""Each lobby type against the local room: the built client started once
per type the way `scripts/run --lobby TYPE` starts it (that type first among
the types its installation's configuration allows), logged in, shows the
room's lists.

  lobbytypes.py BUILD_DIR check             every type below
  lobbytypes.py BUILD_DIR screenshot [DIR]  the same, and each type's lobby,
                                            logged in with its lists filled,
                                            as DIR/lobby-TYPE.png (default
                                            docs/screenshots)
  lobbytypes.py BUILD_DIR small-screen [DIR]
                                            the classic lobby only, as
                                            DIR/lobby-classic-1024.png; run
                                            it on a 1024 x 768 screen
                                            (xvfb-run -a -s "-screen 0
                                            1024x768x24")
  lobbytypes.py BUILD_DIR headers [DIR]     the classic and second-generation
                                            lobbies at their least width,
                                            1024 and 1280 px, each list
                                            sorted by each column in turn:
                                            every title drawn whole beside
                                            its arrow, and from 1024 px the
                                            second-generation lists' names,
                                            stakes, buy-ins and dates whole;
                                            the headers' pictures as
                                            DIR/lobby-headers-*.png

  classic  the lobby window lies whole on the screen; the table list
           shows every table of the room's first list with
           its name and blinds, a click on its first row the room's players
           of that table; the tournaments' and the sit-and-gos' game
           buttons list the room's tournaments and sit-and-gos
  quick    the quick lists choose hold'em, no limit and six seats and list
           the room's stakes for them ("LLQS", "LQSR")
  qml      the page shows the room's tables with their names, blinds and
           players, then its tournaments and sit-and-goes; the player logs
           in through the user area
  qml2     the menu's ring games, tournaments and sit-and-goes show the
           room's rows; the player logs in from the top bar

The rows are read from the client's debug lines, as the lobby checks of
each type read them, and compared with what the room sent. Each type is a
step: one that gives up is reported and the next one runs. A step fails
when the client ends, writes a sanitizer report or drops a packet. Without
DISPLAY it starts a virtual screen of its own (Xvfb). Needs xdotool
and ImageMagick.
"""

import os
import re
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(ROOT, "localroom"))
sys.path.insert(0, os.path.join(ROOT, "scripts"))
import lobby2room  # noqa: E402
import lobbylists  # noqa: E402
import lobbyroom  # noqa: E402
import qmllobbyroom  # noqa: E402
import runinstall  # noqa: E402
from roomdriver import (LOGIN_TITLE, geometry, private_folder, run_step, settled_shot, steps_main,  # noqa: E402
                        click_point, steady_geometry, wait_for, window, xdotool)

# The room's lists hold still while a run looks at them.
STILL_LISTS = ["--list-change-ms", "600000"]
SNG_BUTTON = "PB_GameType6"
TYPES = ("classic", "quick", "qml", "qml2")


def run_command_settings(build, lobby):
    """The configuration value `scripts/run --lobby TYPE` gives the run's
    installation: that type first among the allowed ones."""
    order = runinstall.lobby_order(os.path.join(build, "stage/Contents/Resources/config.sqlite"), lobby)
    if order is None:
        raise SystemExit("lobbytypes: the installation offers no lobby type %r" % lobby)
    return {"pokerlobbytype": order}


def lobby(session):
    return session.wait(lambda: window(re.compile(r".*Lobby.*")), "the lobby window")


def picture(out, lobby_type):
    return os.path.join(out, "lobby-%s.png" % lobby_type) if out else None


def classic_sngs(session):
    """The sit-and-gos' game button asks for their list ("LLSL" of kind 2);
    the view shows the room's sit-and-gos."""
    place = session.wait(lambda: session.button_rect(SNG_BUTTON), "the sit-and-gos' game button")
    lobbyroom.press_until(session, lambda: session.button_rect(SNG_BUTTON) or place,
                          lambda: session.sent_list(lobbylists.LIST_SNGS),
                          lambda: "the sit-and-go list (LLSL)\n" + session.room.log()[-3000:])
    lists = lobbylists.Lists()
    sngs = {s["id"]: lists.sng_infos[s["main_id"]]["name"] for s in lists.sngs}

    def shown():
        rows = session.view_rows()
        return rows if rows and set(rows) <= set(sngs) else None
    rows = session.wait(shown, lambda: "the view to show the room's sit-and-gos, not %s" % session.view_rows())
    print("sit-and-gos: the view shows %s" % ", ".join(sngs[i] for i in rows))


# The client's line for each keep-alive it takes.
COUNTS_LOGGING = ";kv.connection.debug=true"


def counts_shown(session):
    """The header's counts come with the room's first keep-alive and show at
    the clock's next second: a picture waits for both."""
    session.wait(lambda: "keep-alive counts:" in session.client.log(), "the room's counts (a keep-alive)")
    time.sleep(1.5)


def inside_the_screen(session):
    """The lobby window lies whole on the screen."""
    wid = lobby(session)[0]
    x, y, width, height = geometry(wid)
    shown = subprocess.run(["xdotool", "getdisplaygeometry"], capture_output=True, text=True, check=True).stdout
    screen_width, screen_height = (int(v) for v in shown.split())
    if x < 0 or y < 0 or x + width > screen_width or y + height > screen_height:
        raise SystemExit("lobbytypes: the lobby at %s does not fit the %d x %d screen"
                         % ((x, y, width, height), screen_width, screen_height))
    print("classic: the lobby at %s lies inside the %d x %d screen" % ((x, y, width, height), screen_width,
                                                                       screen_height))


def classic(build, folder, out, name="classic"):
    # Play chips, as `scripts/run` plays on the shipped installation: the
    # list shows the room's hold'em tables a new player sees.
    session = lobbyroom.Session(build, folder, ["--play-money"] + STILL_LISTS,
                                settings=run_command_settings(build, "classic"),
                                logging=lobbyroom.LOGGING + COUNTS_LOGGING)
    try:
        tables = lobbyroom.check_list(session)
        lobbyroom.click_first_row(session, tables)
        inside_the_screen(session)
        if out:
            counts_shown(session)
            lobbyroom.lobby_shot(session, lobby(session), picture(out, name))
        lobbyroom.show_tournaments(session)
        classic_sngs(session)
        session.client.check()
    finally:
        session.stop()


def quick(build, folder, out):
    # Play money: the room's account may not play for real at the stakes.
    session = lobbyroom.Session(build, folder, ["--play-money"] + STILL_LISTS,
                                settings=run_command_settings(build, "quick"),
                                logging=lobbyroom.QUICK_LOGGING + COUNTS_LOGGING)
    try:
        stake = lobbyroom.quick_chain(session, "No Limit", 6)
        print("quick: hold'em, no limit, 6 seats: the room's stakes listed, %s chosen" % stake)
        if out:
            counts_shown(session)
            lobbyroom.lobby_shot(session, lobby(session), picture(out, "quick"))
        session.client.check()
    finally:
        session.stop()


def qml(build, folder, out):
    session = qmllobbyroom.Session(build, folder, STILL_LISTS, list_style=1,
                                   settings=run_command_settings(build, "qml"))
    try:
        qmllobbyroom.check_rows(session, qmllobbyroom.listed_tables(session))
        qmllobbyroom.log_in(session)
        if out:
            found = lobby(session)
            # The announcement panel turns now and then; a client busy after
            # the login paints nothing for a while.
            settled_shot(found[0], found[1], picture(out, "qml"), check=session.client.check, timeout=30,
                         accept_last=True, still_for=3)
        qmllobbyroom.tournament_rows(session, "trn")
        qmllobbyroom.tournament_rows(session, "sng")
        session.client.check()
    finally:
        session.stop()


def qml2(build, folder, out):
    # The installation's own money, as scripts/run lays it out: play money
    # only.
    session = lobby2room.Session(build, folder, STILL_LISTS,
                                 settings=dict(run_command_settings(build, "qml2"), moneytype="1"))
    try:
        wid, title = lobby2room.lobby_window(session)
        lobby2room.shows_the_rooms_list(session, wid, lobby2room.MENU_RINGGAMES, None)
        lobby2room.log_in_from_top_bar(session, wid)
        session.item("nickname", text=lambda t: t == "demo")
        # The login window goes some time after the page shows the nickname.
        session.wait(lambda: window(LOGIN_TITLE) is None, "the login window to close")
        if out:
            # A client busy after the login paints nothing for a while.
            settled_shot(wid, title, picture(out, "qml2"), check=session.client.check, timeout=30,
                         accept_last=True, still_for=3)
        lobby2room.shows_the_rooms_list(session, wid, lobby2room.MENU_TRNS, "menu_trns")
        lobby2room.shows_the_rooms_list(session, wid, lobby2room.MENU_SNGS, "menu_sngs")
        session.client.check()
    finally:
        session.stop()


def run(build, out=None):
    failures = []
    if out:
        out = os.path.abspath(out)
    for step in (classic, quick, qml, qml2):
        started = time.monotonic()
        with private_folder("kvlobbytypes-") as folder:
            run_step(failures, "lobby type %s shows the room's lists" % step.__name__,
                     lambda: step(build, folder, out))
        print("lobby type %s: %.1f s" % (step.__name__, time.monotonic() - started))
    return failures


def small_screen(build, out="docs/screenshots"):
    """The classic lobby on the screen it is given (run it on a 1024 x 768
    one): inside the screen, as DIR/lobby-classic-1024.png."""
    failures = []
    with private_folder("kvlobbytypes-") as folder:
        run_step(failures, "the classic lobby inside a small screen",
                 lambda: classic(build, folder, os.path.abspath(out), "classic-1024"))
    return failures


def least_width(wid, height):
    """The least width the window takes: asked for less, the lobby lays its
    central part out at its least size and the window out around it."""
    xdotool("windowsize", wid, "200", str(height))
    wait_for(lambda: geometry(wid)[2] > 200, "the lobby asked for 200 px to take its least width")
    return steady_geometry(wid, "the lobby at its least width")[2]


def header_widths(wid, height):
    return (("least", least_width(wid, height)), ("1024", 1024), ("1280", 1280))


def resized(wid, width, height, what):
    """The window at that width (the screen has no window manager: xdotool
    sets the size and the client lays the window out again)."""
    xdotool("windowsize", wid, str(width), str(height))
    wait_for(lambda: geometry(wid)[2] == width, "%s %d px wide (is %s)" % (what, width, geometry(wid)))


def strips(pictures, png):
    """The header pictures of one width one below the other."""
    os.makedirs(os.path.dirname(os.path.abspath(png)), exist_ok=True)
    subprocess.run(["convert"] + pictures + ["-background", "#2f3437", "-splice", "0x4", "-append", "+repage", png],
                   check=True)


def classic_headers(build, folder, out, shots):
    """The classic lobby at its least width, 1024 and 1280 px: sorted by
    each column in turn, every caption drawn whole and the arrow beside its
    caption, not over it (the list's debug lines say what it drew)."""
    session = lobbyroom.Session(build, folder, STILL_LISTS, settings=run_command_settings(build, "classic"),
                                logging=lobbyroom.LOGGING)
    try:
        lobbyroom.check_list(session)
        wid, title = lobby(session)
        height = geometry(wid)[3]
        failures = []
        for label, width in header_widths(wid, height):
            resized(wid, width, height, "the lobby")
            session.wait(lambda: (lobbyroom.header(session) or {}).get("title") == title and
                         geometry(wid)[2] == width, "the list's header at %d px" % width)
            pictures = []
            columns = sorted(lobbyroom.header(session)["sections"].items(), key=lambda item: item[1][1])
            for text, (logical, _, _) in columns:
                lobbyroom.click_header(session, text)

                def drawn_sorted():
                    state = lobbyroom.header(session)
                    if not state or state["sorted"][0] != logical:
                        return None
                    # The arrow as drawn for this column, inside its section.
                    x, size = state["sections"][text][1:]
                    arrow = re.match(r"arrow (-?\d+)\+(\d+)", state["drawn"][text][1])
                    return state if arrow and x <= int(arrow.group(1)) < x + size else None
                session.wait(drawn_sorted, lambda: "the list sorted by %r and drawn\n%s" % (
                    text, session.client.log()[-2000:]))
                time.sleep(0.5)
                state = lobbyroom.header(session)
                cut = ["%r drawn as %s" % (t, d[0][4:]) for t, d in state["drawn"].items() if d[0]]
                arrow = state["drawn"][text][1]
                widths = " ".join("%s %d" % (t or "(icons)", v[2]) for t, v in columns)
                print("classic at %s (%d px), sorted by %r %s: %s; %s" % (
                    label, width, text, state["sorted"][1], "cut " + ", ".join(cut) if cut else "every caption whole",
                    arrow))
                if cut or not arrow.endswith("clear"):
                    failures.append("at %s sorted by %r: %s %s" % (label, text, ", ".join(cut), arrow))
                picture = os.path.join(shots, "classic-%s-%d.png" % (label, logical))
                hx, hy = state["at"]
                hw, hh = state["size"]
                subprocess.run(["import", "-window", wid, "-crop", "%dx%d+%d+%d" % (hw + 2, hh + 44, hx - 1, hy),
                                "+repage", picture], check=True)
                pictures.append(picture)
            if out:
                strips(pictures, os.path.join(out, "lobby-headers-classic-%s.png" % label))
        session.client.check()
        if failures:
            raise SystemExit("lobbytypes: captions cut or under their arrow:\n" + "\n".join(failures))
    finally:
        session.stop()


# The second-generation lobby's header line (lobby.qml's reportHeader).
QML2_HEADER = re.compile(r"lobby2 item header (\d+) at (-?\d+) (.*)$", re.M)
QML2_SECTION = re.compile(r"\[(-?\d+):(-?\d+)\+(\d+) '([^']*)'( cut)?((?: arrow -?\d+\+\d+ [a-z ]+)?)\]")


def qml2_header(session, menu):
    """The newest header the page reported for the menu entry: its top on
    the window and its titles {title: (column, x, width, cut, arrow)}."""
    found = [m for m in QML2_HEADER.finditer(session.client.log()) if int(m.group(1)) == menu]
    if not found:
        return None
    m = found[-1]
    return int(m.group(2)), {s.group(4): (int(s.group(1)), int(s.group(2)), int(s.group(3)), bool(s.group(5)),
                                          s.group(6).strip()) for s in QML2_SECTION.finditer(m.group(3))}


# The list's shown cells that their columns cut (lobby.qml's reportCells).
QML2_CELLS = re.compile(r"lobby2 item cells (\d+) shown (\d+) widths \S* cut ?(.*)$", re.M)
QML2_CUT_CELL = re.compile(r"\[(\w*) '([^']*)'\]")
# The texts that read whole from 1024 px on: names, stakes, buy-ins and
# dates (the others share what room is left).
QML2_WHOLE_ROLES = ("name", "blinds", "buyin", "date")


def qml2_cells(session, menu):
    """The newest cells report of the menu entry's list: how many cells show
    a text and the cut ones [(column's role, text)]."""
    found = [m for m in QML2_CELLS.finditer(session.client.log()) if int(m.group(1)) == menu]
    if not found:
        return None
    m = found[-1]
    return int(m.group(2)), [(c.group(1), c.group(2)) for c in QML2_CUT_CELL.finditer(m.group(3))]


def qml2_headers(build, folder, out, shots):
    """The second-generation lobby's lists at its least width, 1024 and
    1280 px: sorted by each column in turn, every title drawn whole and the
    arrow beside it, and from 1024 px on every name, stake, buy-in and date
    whole (the page's reports say what it drew)."""
    # A room of play money, as scripts/run starts: its stakes
    # ("2,500/5,000") and names are the longest a player meets.
    session = lobby2room.Session(build, folder, ["--play-money"] + STILL_LISTS,
                                 settings=dict(run_command_settings(build, "qml2"), moneytype="1"))
    try:
        wid, title = lobby2room.lobby_window(session)
        height = geometry(wid)[3]
        failures = []
        lists = ((lobby2room.MENU_RINGGAMES, None, "ringgames"), (lobby2room.MENU_TRNS, "menu_trns", "tournaments"),
                 (lobby2room.MENU_SNGS, "menu_sngs", "sitandgos"))
        widths = header_widths(wid, height)
        for menu, entry, name in lists:
            lobby2room.shows_the_rooms_list(session, wid, menu, entry)
            for label, width in widths:
                resized(wid, width, height, "the lobby")
                time.sleep(1)
                pictures = []
                top, titles = session.wait(lambda: qml2_header(session, menu), "the %s header" % name)
                for text, (column, x, size, _, _) in sorted(titles.items(), key=lambda item: item[1][1]):
                    # The header after the last resize: its title's place now.
                    top, now = qml2_header(session, menu)
                    _, x, size, _, _ = now[text]
                    left, window_top = geometry(wid)[:2]
                    click_point(left + x + size // 2, window_top + top + 10)

                    def drawn_sorted():
                        state = qml2_header(session, menu)
                        shown = state and state[1].get(text)
                        return state if shown and shown[4].startswith("arrow") else None
                    session.wait(drawn_sorted, lambda: "the %s list sorted by %r\n%s" % (
                        name, text, session.client.log()[-2000:]))
                    time.sleep(1)
                    top, now = qml2_header(session, menu)
                    cut = [t for t, v in now.items() if v[3]]
                    arrow = now[text][4]
                    shown, cut_cells = session.wait(lambda: (qml2_cells(session, menu) or (0,))[0] and
                                                    qml2_cells(session, menu), "the %s list's cells" % name)
                    print("qml2 %s at %s (%d px), sorted by %r: %s; %s; %d cells, %s" % (
                        name, label, width, text, "cut " + ", ".join(cut) if cut else "every title whole", arrow,
                        shown, "cut %s" % cut_cells if cut_cells else "every one whole"))
                    if cut or not arrow.endswith("clear"):
                        failures.append("%s at %s sorted by %r: cut %s, %s" % (name, label, text, cut, arrow))
                    # Below 1024 px the names come first and the rest may be
                    # cut.
                    must = [c for c in cut_cells if c[0] in QML2_WHOLE_ROLES]
                    if must and label != "least":
                        failures.append("%s at %s sorted by %r: cells cut %s" % (name, label, text, must))
                    picture = os.path.join(shots, "qml2-%s-%s-%d.png" % (name, label, column))
                    first = min(v[1] for v in now.values())
                    last = max(v[1] + v[2] for v in now.values())
                    subprocess.run(["import", "-window", wid, "-crop", "%dx%d+%d+%d" % (
                        last - first + 2, 70, first - 1, top), "+repage", picture], check=True)
                    pictures.append(picture)
                # The ring games' pictures for the gallery; the others' kept
                # for a look beside the single ones.
                strips(pictures, os.path.join(out if out and menu == lobby2room.MENU_RINGGAMES else shots,
                                              "lobby-headers-qml2-%s-%s.png" % (name, label)))
            resized(wid, lobby2room.PAGE_SIZE[0], height, "the lobby")
        session.client.check()
        if failures:
            raise SystemExit("lobbytypes: titles cut or under their arrow:\n" + "\n".join(failures))
    finally:
        session.stop()


def headers(build, out=None):
    failures = []
    if out:
        out = os.path.abspath(out)
    # Every header picture taken, kept for a look.
    shots = tempfile.mkdtemp(prefix="kvheaders-")
    print("the header pictures: %s" % shots)
    for step in (classic_headers, qml2_headers):
        with private_folder("kvlobbytypes-") as folder:
            run_step(failures, "%s: every caption whole beside its arrow" % step.__name__,
                     lambda: step(build, folder, out, shots))
    return failures


def main():
    return steps_main(None, "lobbytypes", __doc__,
                      modes={"check": run, "screenshot": lambda build, out="docs/screenshots": run(build, out),
                             "small-screen": small_screen, "headers": headers})


if __name__ == "__main__":
    sys.exit(main())
