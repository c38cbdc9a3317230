"""The cards.xml document of both sets."""
from tvcommon import *  # noqa: F401,F403


def card_templates(doc, half, extra):
    w, h = (CARD[0], CARD[1] // 2) if half else CARD
    doc.open("container", alias="container.card[plyindex][metype][cardindex]", w=w, h=h)
    doc.leaf("pix", alias="[plyindex][metype][cardindex].card", x=0, y=0, w=w, h=h)
    doc.close("container")
    doc.open("container", alias="table.card", w=CARD[0], h=CARD[1], aliasparam="cardindex=")
    doc.leaf("pix", alias="[cardindex]", x=0, y=0, w=CARD[0], h=CARD[1])
    doc.close("container")
    doc.open("container", alias="deckcut.card", w=w, h=h, aliasparam="cardindex=")
    doc.leaf("pix", alias="deckcut.card[cardindex]", x=0, y=0, w=w, h=h)
    doc.close("container")
    doc.leaf("container", alias="container.card.notresized", copyof="container.card")
    for line in (1, 2):
        doc.open("container", alias="container.7cards.line%d" % line, w=7 * 22 + w, h=h, aliasparam="plyindex=;metype=")
        for index in range(1, 8):
            doc.leaf("pix", alias="[plyindex][metype].line%d.card%d" % (line, index), x=(index - 1) * 22, y=0, w=w,
                     h=h, z__index=index)
        doc.close("container")
    doc.open("container", alias="container.cardback[plyindex][metype][cardindex]", w=w, h=h)
    doc.leaf("pix", alias="[plyindex][metype][cardindex].cardback", x=0, y=0, w=w, h=h)
    doc.close("container")
    doc.open("container", alias="container.carddisplay", w=2 * w + 8, h=h, aliasparam="plyindex=;metype=")
    doc.leaf("pix", alias="[plyindex][metype].carddisplay", x=0, y=0, w=2 * w + 8, h=h)
    doc.close("container")
    if extra:
        doc.open("container", alias="container.horizontalcard", w=CARD[1], h=CARD[0])
        doc.leaf("pix", alias="[plyindex][metype][cardindex].horizontal", x=0, y=0, w=CARD[1], h=CARD[0])
        doc.close("container")
        doc.leaf("container", alias="container.horizontalcard.notresized", copyof="container.horizontalcard")
        doc.open("container", alias="container.verticalcard", w=CARD[0], h=CARD[1])
        doc.leaf("pix", alias="[plyindex][metype][cardindex].vertical", x=0, y=0, w=CARD[0], h=CARD[1])
        doc.close("container")


def cards_xml(doc, half, extra):
    begin(doc)
    doc.raw("<setting key='usesmallcards' value='%s'/>" % ("true" if half else "false"))
    doc.open("elements")
    card_templates(doc, half, extra)
    doc.close("elements")
    end(doc)
