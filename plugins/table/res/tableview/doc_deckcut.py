"""The deckcut.xml document of both sets."""
from tvcommon import *  # noqa: F401,F403


def deckcut_xml(doc):
    begin(doc)
    doc.open("elements")
    doc.open("container", alias="container.deckcut", z__index=320, **centred(0, 0, (560, 240)))
    doc.leaf("pix", alias="deckcut.background", x=0, y=0, w=560, h=240, src="./pics/panels/tablemessage.png")
    txt(doc, "deckcut.text", 20, 10, 520, 40, size=18)
    doc.close("container")
    doc.close("elements")
    end(doc)
