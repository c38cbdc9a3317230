"""The chatarea.xml document of both sets."""
from tvcommon import *  # noqa: F401,F403

CHAT_W, BOX_H = 540, 72
# The buttons copy the shared button template, whose pictures keep its size
# whatever the copy says: the rows take the template's height and the
# buttons its width, so that they end where the panel does.
BUTTON_W, ROW_H = BUTTON
TAB_H = ROW_H
# The lines and the input stand on the panel's dark picture: light text on a
# dark ground, as the chat window shows them.
BOX_STYLE = "QTextBrowser { background-color: #0d1a12; color: #e8efe8; border: none; }"
INPUT_STYLE = ("QLineEdit { background-color: #16281c; color: #f4f4f4; border: 1px solid #3c5a48; "
               "selection-background-color: #3c5a48; }")


def chatarea_xml(doc, large):
    begin(doc)
    if not large:
        # The small table has no room for the lines: only a button that opens the window.
        doc.raw("<setting key='disabledockedchat' value='true'/>")
    doc.open("elements")
    if large:
        # The docked chat: a tab row with the undock button, then the lines,
        # the input and the send button; low enough to stay under the lower
        # left seat's display.
        doc.open("container", alias="container.chatdialog", x=10, y=-(TAB_H + BOX_H + ROW_H + 10),
                 w=CHAT_W, h=TAB_H + BOX_H + ROW_H, valign="bottom", halign="left", z__index=100)
        doc.leaf("pix", alias="chatdialog.bg", x=0, y=0, w=CHAT_W, h=TAB_H + BOX_H + ROW_H,
                 src="./pics/chatarea/chatbg.png", z__index=0.01)
        button(doc, "container[buttontype]", "chatdialog.chat", 0, 0, BUTTON_W, TAB_H,
               template="container.chatdialogtabs")
        button(doc, "container[buttontype]", "chatdialog.undock", CHAT_W - BUTTON_W, 0, BUTTON_W, TAB_H)
        doc.open("container", alias="container.chatdialog.chat", x=0, y=TAB_H, w=CHAT_W, h=BOX_H + ROW_H)
        doc.leaf("widget", alias="widget.chatdialog.chatbox", x=0, y=0, w=CHAT_W, h=BOX_H, z__index=0.01,
                 stylesheet=BOX_STYLE)
        doc.leaf("widget", alias="widget.chatdialog.input", x=0, y=BOX_H, w=CHAT_W - BUTTON_W - 6, h=ROW_H,
                 z__index=0.01, scalecontent="yes", stylesheet=INPUT_STYLE)
        button(doc, "container[buttontype]", "chatdialog.send", CHAT_W - BUTTON_W, BOX_H, BUTTON_W, ROW_H)
        doc.close("container")
        doc.close("container")
        doc.leaf("container", alias="container.chatdialog.notesplayer.menu", x=10, y=-288, w=CHAT_W, h=288,
                 valign="bottom", halign="left", z__index=500)
    else:
        # Right of the option menu's toggle in the corner.
        doc.open("container", alias="container.chatdialog", x=58, y=-43, w=85, h=35, valign="bottom",
                 halign="left", z__index=100)
        button(doc, "container[buttontype]", "chatdialog.showchat", 0, 0, 85, 35)
        doc.close("container")
    doc.close("elements")
    end(doc)
