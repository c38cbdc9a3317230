"""The table.xml document of both sets."""
from tvcommon import *  # noqa: F401,F403


def table_xml(doc, large, pots):
    begin(doc, root_size=True)
    doc.open("elements")
    doc.open("container", alias="container.background", z__index=0, **full())
    doc.leaf("pix", alias="table.floor", src="./pics/background/background.jpg", z__index=0, **full())
    doc.close("container")
    doc.leaf("container", alias="playerseats", z__index=0.2, **full())
    doc.open("container", alias="container.totalpotdisplay", x=-230, y=-402, w=TOTALPOT[0], h=TOTALPOT[1],
             halign="center", valign="center", z__index=0.6)
    doc.leaf("pix", alias="totalpot.background", x=0, y=0, w=TOTALPOT[0], h=TOTALPOT[1],
             src="./pics/panels/totalpot.png")
    txt(doc, "totalpot.header", 16, 4, 200, 30, size=18, color="#f0e6c8", align="left", z__index=1)
    txt(doc, "totalpot.value", 216, 4, 228, 30, size=18, color="#ffd75e", align="right", weight="bold",
        z__index=1)
    txt(doc, "totalpot.cap.header", 16, 34, 200, 26, size=14, color="#f0e6c8", align="left", z__index=1)
    txt(doc, "totalpot.cap.value", 216, 34, 228, 26, size=14, color="#f0e6c8", align="right", z__index=1)
    doc.close("container")

    doc.open("container", alias="container.tablecenter", z__index=0.5, **full())
    doc.open("container", alias="container.table", **full())
    doc.leaf("pix", alias="table.carpet.big", src="./pics/table/carpet_big.png", z__index=0.1,
             **centred(0, 0, (1010, 540)))
    doc.leaf("pix", alias="table.carpet.small", src="./pics/table/carpet_small.png", z__index=0.1,
             **centred(0, 0, (880, 470)))
    doc.leaf("pix", alias="table.logo", z__index=0.2, **centred(0, -30, (220, 70)))
    if large:
        for name in GAMETYPES:
            doc.leaf("pix", alias="table.gametype." + name, src="./pics/gametypes/%s.png" % name, z__index=0.2,
                     **centred(0, 40, (220, 40)))
    txt(doc, "table.dealermessage", -300, -190, 600, 30, size=17, color="#fff4c0", halign="center",
        valign="center", z__index=0.3)
    txt(doc, "table.myhandstrengthmessage", -300, 112, 600, 28, size=16, color="#d8f0d8", halign="center",
        valign="center", z__index=0.3)
    doc.close("container")

    doc.open("container", alias="container.tablecards", x=-215, y=-100, w=430, h=CARD[1], halign="center",
             valign="center", z__index=1)
    for index, x in enumerate((-210, -125, -40, 45, 130), start=1):
        doc.leaf("container", alias="container[cardindex]", aliasparam="cardindex=table.card%d" % index,
                 copyof="table.card", x=x, y=0, w=CARD[0], h=CARD[1], halign="center")
    doc.leaf("pix", alias="table.animationtablecard", x=-40, y=0, w=CARD[0], h=CARD[1], halign="center",
             z__index=2)
    doc.close("container")
    doc.open("container", alias="container.burncards", x=-189, y=20, w=100, h=CARD[1], halign="center",
             valign="center", z__index=1)
    for index, x in enumerate((0, 9, 18), start=1):
        doc.leaf("pix", alias="table.burncard%d" % index, x=x, y=0, w=CARD[0], h=CARD[1], z__index=index)
    doc.close("container")
    doc.open("container", alias="container.dealerchips", z__index=2, **full())
    doc.leaf("container", alias="container.dealerchip[plyindex]", aliasparam="plyindex=dealer",
             copyof="container.dealerchip", **centred(0, -200, DEALERCHIP))
    doc.close("container")
    doc.leaf("container", alias="container.currentplayerlights", z__index=0.4, **full())
    doc.open("container", alias="container.chips", z__index=3, **full())
    for index, template, x, y in pots:
        doc.leaf("container", alias="container.chipitem[index]", aliasparam="index=" + index, copyof=template,
                 **centred(x, y, CHIPITEM))
    for place in range(1, 11):
        doc.leaf("container", alias="container.chipitem[index]", aliasparam="index=player%d.anim" % place,
                 copyof="container.chipitemcenter", **centred(0, 0, CHIPITEM))
    doc.close("container")
    doc.open("container", alias="container.dealer", z__index=4, **full())
    doc.leaf("pix", alias="table.animationdealercard", **centred(0, -240, CARD))
    doc.close("container")
    doc.open("container", alias="container.tablemessage", z__index=5, **centred(0, 40, (520, 56)))
    doc.leaf("pix", alias="tablemessage.background", x=0, y=0, w=520, h=56, src="./pics/panels/tablemessage.png")
    txt(doc, "tablemessage.text", 10, 4, 500, 48, size=20, color="#ffffff", weight="bold", z__index=1)
    doc.close("container")
    doc.close("container")
    doc.leaf("container", alias="playerdisplays", z__index=200, **full())
    doc.close("elements")
    end(doc)
