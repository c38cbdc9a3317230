"""The chatarea.xml document of both sets."""
from tvcommon import *  # noqa: F401,F403
from doc_actionarea import control

PICS = "./pics/chatarea/"
CHAT_W, BOX_H = 540, 72
# The tab row and the input's row; the panel keeps its size: the tabs, the
# area below them and the row at its foot.
TAB_H = ROW_H = BUTTON[1]
PANEL_H = TAB_H + BOX_H + ROW_H
# Four tabs, then the undock button at the row's end.
TABS = ["chat", "notes", "stats", "trninfo"]
TAB_W = 125
SMALL_W = 40
# The players menu opens over the tabs and the notes, above the button that
# opens it: two columns of five.
MENU_ROWS, MENU_COLUMNS = 5, 2
ENTRY_W, ENTRY_H = CHAT_W // MENU_COLUMNS, 21
STYLE = "./css/table.css"


def chat_button(doc, typ, x, y, w, h, look, **more):
    # Named apart from the areas' containers ("container.chatdialog.notes"
    # is the notes area, not its tab).
    control(doc, "button", typ, "container.button", x, y, w, h, look, pics=PICS,
            alias="container.chatbutton[%s]", **more)


def chatarea_xml(doc, large):
    begin(doc)
    if not large:
        # The small table has no room for the lines: only a button that opens the window.
        doc.raw("<setting key='disabledockedchat' value='true'/>")
    doc.open("elements")
    if large:
        # The docked chat: a tab row with the undock button, then the shown
        # area; low enough to stay under the lower left seat's display.
        doc.open("container", alias="container.chatdialog", x=10, y=-(PANEL_H + 10), w=CHAT_W, h=PANEL_H,
                 valign="bottom", halign="left", z__index=100)
        doc.leaf("pix", alias="chatdialog.bg", x=0, y=0, w=CHAT_W, h=PANEL_H, src=PICS + "chatbg.png",
                 z__index=0.01)
        for index, name in enumerate(TABS):
            chat_button(doc, "chatdialog." + name, index * TAB_W, 0, TAB_W, TAB_H, "tab", font=14)
        chat_button(doc, "chatdialog.undock", CHAT_W - SMALL_W, 0, SMALL_W, TAB_H, "button", font=16)
        # While the chat is in its window, the Chat button that closes it
        # stands at the foot of the panel's place.
        button(doc, "container[buttontype]", "chatdialog.showchat", 0, PANEL_H - 35, 85, 35)

        doc.open("container", alias="container.chatdialog.chat", x=0, y=TAB_H, w=CHAT_W, h=BOX_H + ROW_H, z__index=1)
        doc.leaf("widget", alias="widget.chatdialog.chatbox", x=0, y=0, w=CHAT_W, h=BOX_H, z__index=0.01,
                 stylesheet=STYLE)
        doc.leaf("widget", alias="widget.chatdialog.input", x=0, y=BOX_H, w=CHAT_W - SMALL_W - 4, h=ROW_H,
                 z__index=0.01, scalecontent="yes", stylesheet=STYLE)
        chat_button(doc, "chatdialog.send", CHAT_W - SMALL_W, BOX_H, SMALL_W, ROW_H, "button", font=16)
        doc.close("container")

        doc.open("container", alias="container.chatdialog.notes", x=0, y=TAB_H, w=CHAT_W, h=BOX_H + ROW_H, z__index=1)
        doc.leaf("widget", alias="widget.chatdialog.notesedit", x=0, y=0, w=CHAT_W, h=BOX_H, z__index=0.01,
                 stylesheet=STYLE)
        # Names the player whose notes show; a click opens the players menu.
        chat_button(doc, "chatdialog.notesplayer", 0, BOX_H, CHAT_W, ROW_H, "entry", font=14, align="left")
        doc.close("container")

        for name in ("stats", "trninfo"):
            doc.open("container", alias="container.chatdialog." + name, x=0, y=TAB_H, w=CHAT_W, h=BOX_H + ROW_H,
                     z__index=1)
            doc.leaf("widget", alias="widget.chatdialog." + name, x=0, y=0, w=CHAT_W, h=BOX_H + ROW_H,
                     z__index=0.01, stylesheet=STYLE)
            doc.close("container")
        doc.close("container")

        # Over the chat (its own z-order), in the panel's place.
        doc.open("container", alias="container.chatdialog.notesplayer.menu", x=10, y=-(PANEL_H + 10), w=CHAT_W,
                 h=TAB_H + BOX_H, valign="bottom", halign="left", z__index=500)
        top = (TAB_H + BOX_H - MENU_ROWS * ENTRY_H) // 2
        for index in range(MENU_ROWS * MENU_COLUMNS):
            column, row = divmod(index, MENU_ROWS)
            chat_button(doc, "notesmenu.player%d" % (index + 1), column * ENTRY_W, top + row * ENTRY_H, ENTRY_W,
                        ENTRY_H, "entry", font=12, align="left")
        doc.close("container")
    else:
        # Right of the option menu's toggle in the corner.
        doc.open("container", alias="container.chatdialog", x=58, y=-43, w=85, h=35, valign="bottom",
                 halign="left", z__index=100)
        button(doc, "container[buttontype]", "chatdialog.showchat", 0, 0, 85, 35)
        doc.close("container")
    doc.close("elements")
    end(doc)
