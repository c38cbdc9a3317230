"""The chatarea.xml document of both sets."""
from tvcommon import *  # noqa: F401,F403


def chatarea_xml(doc, large):
    begin(doc)
    doc.open("elements")
    doc.open("container", alias="container.chatdialog", x=10, y=-190, w=380, h=180, valign="bottom", z__index=280)
    doc.leaf("widget", alias="widget.chat", x=0, y=0, w=380, h=180)
    doc.close("container")
    if large:
        doc.leaf("container", alias="container.chatdialog.notesplayer.menu", x=10, y=-230, w=380, h=36,
                 valign="bottom", z__index=290)
    doc.close("elements")
    end(doc)
