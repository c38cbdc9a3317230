"""The checkboxes.xml document of both sets."""
from doc_chatarea import CHAT_W
from tvcommon import *  # noqa: F401,F403
from tvelements import typed_button, typed_checkbox

MENU_W, ROW = 300, 40
SUB_W = 270
# The menu's top, from the view's centre: between the top seat's bet and
# the bets of the seats beside the bottom one.
MENU_Y = -80


def option_menu(doc, large):
    """The seated player's option menu: its toggle at the bottom, in the
    corner or, where the docked chat fills the corner, right of the chat's
    send button; the menu with the option boxes opens over the middle of the
    felt, where no seat, bet or control lies at any seat count, and the
    deal-me-out sub-menu opens over the menu's lower part."""
    left = 10 + CHAT_W + 8 if large else 10
    doc.open("container", alias="container.checkboxes.toggle", x=left, y=-48, w=40, h=40, valign="bottom",
             z__index=310)
    typed_button(doc, "checkboxes", 0, 0, 40, 40, text=False)
    doc.close("container")
    # Away and deal me out next hand share the second row.
    rows = ("automuck", "dealmeoutnexthand", "dealmeoutnextbigblind")
    height = len(rows) * ROW + 48
    doc.open("container", alias="container.checkboxes.menu", x=-MENU_W / 2, y=MENU_Y, w=MENU_W, h=height,
             halign="center", valign="center", z__index=310, showeffect="scroll;200;frombottom",
             hideeffect="scroll;200;tobottom")
    doc.leaf("pix", alias="checkboxes.background", x=0, y=0, w=MENU_W, h=height,
             src="./pics/elements/checkboxes_background.png")
    for index, name in enumerate(rows):
        typed_checkbox(doc, name, 8, 8 + index * ROW, MENU_W - 16, 36)
    typed_button(doc, "dealmeoutmenu", MENU_W - 48, height - 40, 40, 32, text=False)
    doc.close("container")
    doc.open("container", alias="container.checkboxes.dealmeout.menu", x=-SUB_W / 2, y=MENU_Y + height - 96,
             w=SUB_W, h=88, halign="center", valign="center", z__index=320, showeffect="scroll;150;fromleft",
             hideeffect="scroll;150;toleft")
    doc.leaf("pix", alias="dealmeout.menu.background", x=0, y=0, w=SUB_W, h=88,
             src="./pics/elements/dealmeout_menu_background.png")
    typed_button(doc, "dealmeoutonalltables", 6, 6, SUB_W - 12, 36, text_box=(34, SUB_W - 52), size=14)
    typed_button(doc, "imbackonalltables", 6, 46, SUB_W - 12, 36, text_box=(34, SUB_W - 52), size=14)
    doc.close("container")


def checkboxes_xml(doc, large):
    begin(doc)
    doc.open("elements")
    option_menu(doc, large)
    doc.close("elements")
    end(doc)
