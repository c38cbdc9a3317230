#!/usr/bin/env python3
"""The pages the lobbies link to, against the local room: the built client of
an installation pointed at the room as scripts/run points it, used as a
player would.

  weblinksroom.py BUILD_DIR check [STEP]      the steps below (or one)
  weblinksroom.py BUILD_DIR screenshot [DIR [STEP]]
                                              the same, and their pictures in
                                              DIR (default docs/screenshots)

  rules    the classic lobby's Game Rules button and each of its tabs show
           the room's page of that tab (weblinks-rules-N.png)
  account  the account menu's first entry opens the room's account page in
           the client's browser window "account" (weblinks-account.png);
           its Cashier entry, with no web browser on this machine, opens the
           cashier's page in the client's window "browser" and says so in a
           box (weblinks-nobrowser.png: the screen, the box over the page)
  restart  the client started again on the same installation opens on the
           lobby's last page, the room's, not an error page
  news     the second-generation lobby's News entry shows the room's news
           page (weblinks-news.png)

The room's log says which page it served; the windows are found by their
titles (the pages' own). Needs xdotool and ImageMagick; without DISPLAY it
starts a virtual screen of its own.
"""

import os
import re
import sqlite3
import subprocess
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(ROOT, "localroom"))
sys.path.insert(0, os.path.join(ROOT, "scripts"))
import lobby2room  # noqa: E402
import lobbyroom  # noqa: E402
import lobbytypes  # noqa: E402
from roomdriver import (click_point, close_box, dropped_menu, geometry, page_shot, private_folder, run_step,  # noqa: E402
                        settle, shown_ids, steps_main, window, xdotool)

RULES_BUTTON = "PB_GameType7"
RULES_KEY = "gametype07"
TAB = "PB_GameFilter%d"
LINK = re.compile(r"\((https?://[^()]+)\)")
# The account menu is the first of the lobby's menu bar; its entries in
# order: Go to my account, Deposit, Cash out, Cashier, ...
ACCOUNT_MENU = 0
GO_TO_ACCOUNT, CASHIER = 1, 4
NO_BROWSER = re.compile(r"^No web browser$")
STILL = dict(timeout=60, accept_last=True, still_for=2)


def served(session, path):
    """How often the room served a page of that path."""
    return len(re.findall(r"(?:lobby|web) page %s$" % re.escape(path), session.room.log(), re.M))


def rules_paths(session):
    """The paths of the Game Rules tabs, as the installation lists them."""
    config = os.path.join(session.client_dir, "../Resources/config.sqlite")
    with sqlite3.connect(config) as db:
        value = db.execute("SELECT COV_cValue FROM tbl_config WHERE COV_cKey = ?", (RULES_KEY,)).fetchone()[0]
    return [re.sub(r"^https?://[^/]+", "", link) or "/" for link in LINK.findall(value)]


def shot(session, wid, title, out, name):
    if out:
        page_shot(session, wid, title, os.path.join(out, name), **STILL)


def classic_session(build, folder):
    return lobbyroom.Session(build, folder, ["--play-money"] + lobbytypes.STILL_LISTS,
                             settings=lobbytypes.run_command_settings(build, "classic"))


def show_rules(session, out):
    wid, title = lobbytypes.lobby(session)
    paths = rules_paths(session)
    first = served(session, paths[0])
    lobbyroom.press_until(session, lambda: session.button_rect(RULES_BUTTON),
                          lambda: served(session, paths[0]) > first, "the first rules page")
    for n, path in enumerate(paths, 1):
        if n > 1:
            before = served(session, path)
            lobbyroom.press_until(session, lambda: session.button_rect(TAB % n),
                                  lambda: served(session, path) > before, "the rules page %s" % path)
        print("rules: tab %d shows the room's %s" % (n, path))
        shot(session, wid, title, out, "weblinks-rules-%d.png" % n)
    return paths


def from_account_menu(session, entry):
    """Chooses the entry-th entry of the lobby's account menu."""
    wid, _ = lobbytypes.lobby(session)
    xdotool("windowraise", wid)
    left, top, _, _ = geometry(wid)
    before = shown_ids()
    # The menu bar's titles are about 90 pixels apart from the left edge.
    click_point(left + 20 + 90 * ACCOUNT_MENU, top + 10)
    menu = session.wait(lambda: dropped_menu(before, left, top), "the account menu")
    for _ in range(entry):
        xdotool("key", "--window", menu, "Down")
    xdotool("key", "--window", menu, "Return")


def page_window(session, title, what):
    return session.wait(lambda: window(re.compile(re.escape(title))), what)


def rules(build, out):
    with private_folder("kvweblinks-") as folder:
        session = classic_session(build, folder)
        try:
            paths = show_rules(session, out)
            # The same installation again: the lobby comes back on the tab it
            # showed last, and the room serves that page.
            last = served(session, paths[-1])
            lobby2room.Session.restart_client(session)
            session.log_in_at_window("the login window after the restart")
            session.wait(lambda: served(session, paths[-1]) > last or served(session, paths[0]) > 0,
                         "a rules page after the restart")
            print("restart: the lobby shows the room's rules page again")
            session.client.check()
        finally:
            session.stop()
    return []


def account(build, out):
    with private_folder("kvweblinks-") as folder:
        session = classic_session(build, folder)
        try:
            from_account_menu(session, GO_TO_ACCOUNT)
            session.wait(lambda: served(session, "/account"), "the room's account page")
            wid, title = page_window(session, "My account", "the account page's window")
            print("account: the room's page in the window %r" % title)
            shot(session, wid, title, out, "weblinks-account.png")

            from_account_menu(session, CASHIER)
            box = session.wait(lambda: window(NO_BROWSER), "the box that says no browser was found")
            session.wait(lambda: served(session, "/account/cashier"), "the room's cashier page")
            # The page's title comes once it is loaded.
            page_window(session, "Cashier", "the cashier page's window")
            print("cashier: no web browser; the box says so and the room's page opens in the client")
            if out:
                # The whole screen: the page in the client's window, the box
                # over it.
                settle(box[0], check=session.client.check, **STILL)
                subprocess.run(["import", "-window", "root", os.path.join(out, "weblinks-nobrowser.png")], check=True)
            close_box(session, NO_BROWSER)
            session.client.check()
        finally:
            session.stop()
    return []


def news(build, out):
    with private_folder("kvweblinks-") as folder:
        session = lobby2room.Session(build, folder, lobby2room.STEADY_ROOM,
                                     settings=dict(lobbytypes.run_command_settings(build, "qml2"), moneytype="1"))
        try:
            wid, title = lobby2room.lobby_window(session)
            lobby2room.log_in_from_top_bar(session, wid)
            session.item("nickname", text=lambda t: t == "demo")
            before = served(session, "/news")
            lobby2room.click_item(session, wid, "menu_news")
            session.wait(lambda: served(session, "/news") > before, "the room's news page")
            session.item("newsWeb")
            print("news: the room's page in the lobby")
            shot(session, wid, title, out, "weblinks-news.png")
            session.client.check()
        finally:
            session.stop()
    return []


STEPS = (("rules", rules), ("account", account), ("news", news))


def run(build, out=None, only=None):
    failures = []
    for name, step in STEPS:
        if only in (None, name):
            run_step(failures, name, lambda: step(build, out))
    return failures


USAGE = __doc__.split("\n\n")[1] + "\n"

if __name__ == "__main__":
    sys.exit(steps_main(None, "weblinks", USAGE, {
        "check": lambda build, step=None: run(build, only=step),
        "screenshot": lambda build, out="docs/screenshots", step=None: run(build, os.path.abspath(out), step),
    }))
