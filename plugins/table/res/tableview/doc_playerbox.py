"""The playerbox.xml document of both sets."""
from tvcommon import *  # noqa: F401,F403


def playerbox_xml(doc):
    begin(doc)
    doc.open("elements")
    doc.open("container", alias="container.player[plyindex].seat", w=SEAT[0], h=SEAT[1])
    doc.leaf("pix", alias="[plyindex].seat", x=0, y=0, w=SEAT[0], h=SEAT[1], src="./pics/seat/seat.png")
    txt(doc, "[plyindex].seatopen", 0, 34, SEAT[0], 28, size=13, color="#e8e8e8", z__index=1)
    doc.close("container")
    for alias, mirrored in (("container.player[plyindex]", False), ("container.player_mirrored[plyindex]", True)):
        if mirrored:
            doc.open("container", alias=alias, copyof="container.player", params=["metype"])
            doc.leaf("pix", alias="[plyindex][metype].avatar", x=DISPLAY[0] - 64)
            txt(doc, "[plyindex][metype].playername", 8, 6, 88, 26, size=14, weight="bold", align="left")
            txt(doc, "[plyindex][metype].playermoney", 8, 36, 88, 26, size=14, color="#ffd75e", align="left")
            doc.close("container")
            continue
        doc.open("container", alias=alias, w=DISPLAY[0], h=DISPLAY[1], params=["metype"])
        doc.leaf("pix", alias="[plyindex][metype].background", x=0, y=0, w=DISPLAY[0], h=DISPLAY[1],
                 src="./pics/seat/display.png")
        doc.leaf("pix", alias="[plyindex][metype].avatar", x=4, y=3, w=60, h=64, z__index=1)
        txt(doc, "[plyindex][metype].playername", 68, 6, 88, 26, size=14, weight="bold", align="left", z__index=1)
        txt(doc, "[plyindex][metype].playermoney", 68, 36, 88, 26, size=14, color="#ffd75e", align="left",
            z__index=1)
        doc.close("container")
    doc.close("elements")
    end(doc)
