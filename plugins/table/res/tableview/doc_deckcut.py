"""The deckcut.xml document of both sets."""
from tvcommon import *  # noqa: F401,F403

DECKCUT = (760, 300)
FAN_LEFT, FAN_STEP, FAN_TOP, RAISED = 20, 12.5, 84, 34


def deckcut_cards(doc):
    """The fan of 52 cards, each in its three looks: plain, marked (an edge
    card that cannot be chosen) and selected (raised)."""
    for number in range(1, 53):
        x = FAN_LEFT + (number - 1) * FAN_STEP
        stem = "deckcut.card%d" % number
        doc.leaf("pix", alias=stem + ".front", x=x, y=FAN_TOP, w=CARD[0], h=CARD[1], z__index=number)
        doc.leaf("pix", alias=stem + ".marked.front", x=x, y=FAN_TOP, w=CARD[0], h=CARD[1], z__index=number,
                 normaleffect="opacity;0;0.45")
        # Raised and in front of its neighbours.
        doc.leaf("pix", alias=stem + ".selected.front", x=x, y=FAN_TOP - RAISED, w=CARD[0], h=CARD[1],
                 z__index=60)


def deckcut_xml(doc):
    begin(doc)
    doc.open("elements")
    doc.open("container", alias="container.deckcut", z__index=320, **centred(0, 0, DECKCUT))
    doc.leaf("pix", alias="deckcut.bg", x=0, y=0, w=DECKCUT[0], h=DECKCUT[1], src="./pics/panels/deckcut.png")
    txt(doc, "deckcut.remainingtime", 20, 8, DECKCUT[0] - 40, 34, size=18, color="#ffd75e")
    deckcut_cards(doc)
    txt(doc, "deckcut.cutat", 20, FAN_TOP + CARD[1] + 8, DECKCUT[0] - 40, 30, size=16)
    # The copy keeps the template's size: its pictures do not stretch.
    button(doc, "container[buttontype]", "deckcut.nocut", (DECKCUT[0] - BUTTON[0]) / 2, DECKCUT[1] - 48,
           z__index=100)
    doc.close("container")
    doc.close("elements")
    end(doc)
