"""The topbar.xml document of both sets."""
from tvcommon import *  # noqa: F401,F403


def topbar_xml(doc):
    begin(doc)
    doc.open("elements")
    doc.open("container", alias="container.topbar", x=0, y=0, w=WIDTH, h=36, z__index=250)
    doc.leaf("pix", alias="topbar.bg", x=0, y=0, w=WIDTH, h=36, src="./pics/panels/topbar.png")
    doc.close("container")
    doc.open("container", alias="container.buttons", x=0, y=2, w=360, h=32, z__index=260)
    for index, name in enumerate(("leavetable", "more", "previoushand")):
        button(doc, "container[buttontype]", name, index * 118, 0, 110, 32)
    doc.close("container")
    doc.open("container", alias="container.more.menu", x=118, y=36, w=220, h=7 * 32, z__index=270)
    for index, name in enumerate(("tolobby", "totrnlobby", "sitonsimilar", "rebuy", "deposit", "handhistory",
                                  "options")):
        button(doc, "container[buttontype]", "moremenu." + name, 0, index * 32, 220, 32,
               template="container.moremenubutton")
    doc.close("container")
    doc.leaf("container", alias="container.resizeicons", x=-90, y=2, w=84, h=32, halign="right", z__index=260)
    doc.leaf("container", alias="container.optionsicons", x=-190, y=2, w=96, h=32, halign="right", z__index=260)
    doc.open("container", alias="container.gameinfo", x=380, y=2, w=420, h=32, z__index=260)
    txt(doc, "gameinfo.text", 0, 0, 420, 32, size=14, color="#e0e0e0", align="left")
    doc.close("container")
    doc.open("container", alias="container.tourninfo", x=10, y=44, w=300, h=60, z__index=260)
    txt(doc, "tourninfo.text", 0, 0, 300, 60, size=13, color="#e0e0e0", align="left")
    doc.close("container")
    doc.open("container", alias="container.badbeatjackpot.display", x=-310, y=44, w=300, h=40, halign="right",
             z__index=260)
    txt(doc, "badbeatjackpot.value", 0, 0, 300, 40, size=15, color="#ffd75e", align="right")
    doc.close("container")
    doc.leaf("container", alias="container.badbeatjackpot.overlay", z__index=400, **full())
    doc.close("elements")
    end(doc)
