"""The table.xml document of both sets."""
import os

from doc_variables import read_seats
from tvcommon import *  # noqa: F401,F403

BEAM = (130, 130)
# The board's top edge; the band above it holds the logo and the game type.
BOARD_Y = -130
BAND_Y = -152
# The burnt cards at half size, left of the board; the deck mirrors them.
BURN = (40, 56)
BURN_X, BURN_Y = -292, -70


def table_xml(doc, large, pots):
    begin(doc, root_size=True)
    doc.open("elements")
    doc.open("container", alias="container.background", z__index=0, **on_view())
    doc.leaf("pix", alias="table.floor", src="./pics/background/background.jpg", z__index=0, **full())
    doc.close("container")
    doc.leaf("container", alias="playerseats", z__index=0.2, **on_view())
    # Just under the top bar (36 high), which would cover its header, and
    # right of the top seat, whose cards reach up to the top bar. Narrow, so
    # that it clears the seats beside the top one too; the corner of the
    # ten-seat table keeps its texts clear of the top bar's lower edge.
    doc.open("container", alias="container.totalpotdisplay", x=100, y=-382, w=TOTALPOT[0], h=TOTALPOT[1],
             halign="center", valign="center", z__index=0.6)
    w = TOTALPOT[0]
    doc.leaf("pix", alias="totalpot.background", x=0, y=0, w=w, h=TOTALPOT[1], src="./pics/panels/totalpot.png")
    txt(doc, "totalpot.header", 10, 10, w - 20, 20, size=14, color="#f0e6c8", align="left", z__index=1)
    txt(doc, "totalpot.value", 10, 28, w - 20, 22, size=18, color="#ffd75e", align="right", weight="bold",
        z__index=1)
    # "Cap:" needs little room; the cap and what is left of it need the rest.
    txt(doc, "totalpot.cap.header", 10, 50, 44, 18, size=12, color="#f0e6c8", align="left", z__index=1)
    txt(doc, "totalpot.cap.value", 54, 50, w - 64, 18, size=12, color="#f0e6c8", align="right", z__index=1)
    doc.close("container")

    doc.open("container", alias="container.tablecenter", z__index=0.5, **on_view())
    doc.open("container", alias="container.table", **full())
    doc.leaf("pix", alias="table.carpet.big", src="./pics/table/carpet_big.png", z__index=0.1,
             **centred(0, 0, (1010, 540)))
    doc.leaf("pix", alias="table.carpet.small", src="./pics/table/carpet_small.png", z__index=0.1,
             **centred(0, 0, (880, 470)))
    # The logo and the game type are printed in the band between the top
    # seat's bet and the board (a won card rises into it by 6), where no
    # card, pot or bet ever lies.
    doc.leaf("pix", alias="table.logo", z__index=0.2, **centred(-120, BAND_Y, (96, 30)))
    if large:
        for name in GAMETYPES:
            doc.leaf("pix", alias="table.gametype." + name, src="./pics/gametypes/%s.png" % name, z__index=0.2,
                     **centred(70, BAND_Y, (180, 30)))
    # Only the draw games say something here (the draws left), and they
    # deal no board: the message takes the board's middle, clear of the top
    # seat's bet, the burnt cards and the deck.
    txt(doc, "table.dealermessage", -230, BOARD_Y + CARD[1] / 2 - 15, 460, 30, size=17, color="#fff4c0",
        halign="center", valign="center", z__index=0.3)
    # Under the pots' rows, between the bets of the seats beside the bottom
    # one, on two lines where one is too short: the longest ("A full house,
    # queens full of sevens") shows whole, in smaller type if need be.
    txt(doc, "table.myhandstrengthmessage", -96, 111, 192, 36, size=14, color="#d8f0d8", halign="center",
        valign="center", elidemode="none", z__index=0.3)
    doc.close("container")

    doc.open("container", alias="container.tablecards", x=-215, y=BOARD_Y, w=430, h=CARD[1], halign="center",
             valign="center", z__index=1)
    for index, x in enumerate((-210, -125, -40, 45, 130), start=1):
        doc.open("container", alias="container[cardindex]", aliasparam="cardindex=table.card%d" % index,
                 copyof="table.card", x=x, y=0, w=CARD[0], h=CARD[1], halign="center")
        board_card_faces(doc, index)
        doc.close("container")
    doc.leaf("pix", alias="table.animationtablecard", x=-40, y=0, w=CARD[0], h=CARD[1], halign="center",
             z__index=2)
    board_flight_targets(doc)
    doc.close("container")
    # Left of the board, at half size, over the pots' outer rows.
    doc.open("container", alias="container.burncards", x=BURN_X, y=BURN_Y, w=BURN[0] + 12, h=BURN[1],
             halign="center", valign="center", z__index=1)
    for index, x in enumerate((0, 6, 12), start=1):
        doc.leaf("pix", alias="table.burncard%d" % index, x=x, y=0, w=BURN[0], h=BURN[1], z__index=index)
    burn_card_background(doc)
    doc.close("container")
    deck(doc)
    doc.open("container", alias="container.dealerchips", z__index=2, **full())
    # Between hands the button rests left of the top seat's bet, clear of
    # every seat.
    doc.leaf("container", alias="container.dealerchip[plyindex]", aliasparam="plyindex=dealer",
             copyof="container.dealerchip", **centred(-120, -200, DEALERCHIP))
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
    seat_flight_cards(doc)
    doc.close("container")
    doc.open("container", alias="container.tablemessage", z__index=5, **centred(0, 40, (520, 56)))
    doc.leaf("pix", alias="tablemessage.background", x=0, y=0, w=520, h=56, src="./pics/panels/tablemessage.png")
    txt(doc, "tablemessage.text", 10, 4, 500, 48, size=20, color="#ffffff", weight="bold", z__index=1)
    doc.close("container")
    doc.close("container")
    doc.leaf("container", alias="playerdisplays", z__index=200, **on_view())
    jackpot(doc)
    doc.leaf("container", alias="container.beams", z__index=210, **on_view())
    doc.close("elements")
    beam_places(doc)
    end(doc)


def board_card_faces(doc, index):
    """A board card's face in each of its effects: the card as dealt, the
    winning card, and the card outside the winning hand drawn smaller and
    lower."""
    stem = "table.card%d" % index
    doc.leaf("pix", alias=stem + ".front", x=0, y=0, w=CARD[0], h=CARD[1], z__index=1)
    doc.leaf("pix", alias=stem + ".winning.front", x=0, y=-6, w=CARD[0], h=CARD[1], z__index=1)
    doc.leaf("pix", alias=stem + ".notwinning.front", x=6, y=10, w=CARD[0] - 12, h=CARD[1] - 17, z__index=1)


def burn_card_background(doc):
    doc.leaf("pix", alias="table.burncardbg", x=-4, y=-4, w=BURN[0] + 20, h=BURN[1] + 8,
             src="./pics/table/burncardbg.png", z__index=0)


def deck(doc):
    """The card stack right of the board; shown where a theme sets "showcardstack"."""
    doc.open("container", alias="container.cardstack", z__index=1, **full())
    # Right of the board, as the burnt cards lie left of it.
    doc.leaf("pix", alias="table.cardstack", **centred(-BURN_X - (BURN[0] + 12) / 2, BURN_Y + BURN[1] / 2,
                                                       (BURN[0], BURN[1] + 6)))
    doc.close("container")


def jackpot(doc):
    """The bad-beat jackpot's amount in the top bar's display, and its logo
    over the table for the show of a hit."""
    # In the top bar, between the hand numbers and the icons: under it the
    # total pot's corner and the top seats have no room to spare.
    x, w = JACKPOT
    doc.open("container", alias="container.badbeatjackpot.display", x=x, y=0, w=w, h=36, halign="right",
             z__index=260)
    doc.leaf("pix", alias="jackpot.badbeatjackpot.background", x=0, y=0, w=w, h=36,
             src="./pics/jackpot/badbeatjackpot_bg.png", z__index=0)
    doc.leaf("widget", alias="widget.jackpot.badbeatjackpot", x=6, y=13, w=w - 12, h=21, z__index=1)
    doc.close("container")
    doc.open("container", alias="container.badbeatjackpot.overlay", z__index=400, **on_view())
    doc.leaf("pix", alias="jackpot.badbeatjackpot.logo", src="./pics/jackpot/badbeatjackpot_logo.png", z__index=1,
             **centred(0, -20, (420, 240)))
    doc.close("container")


def beam_places(doc):
    """A beam picture over each seat's place, per seat count as the seats."""
    places, blocks, _ = read_seats(os.path.join(os.path.dirname(os.path.abspath(__file__)), "seats.txt"))
    doc.open("variables")
    for count, order in blocks:
        doc.open("elements", id="%dx0" % count)
        beam_block(doc, places, order)
        doc.close("elements")
    doc.close("variables")


def beam_block(doc, places, order):
    doc.open("container", alias="container.beams")
    for k, place in enumerate(order, start=1):
        doc.leaf("pix", alias="player%d.beam.anim" % k, z__index=1, **centred(*places[place]["seat"], BEAM))
    doc.close("container")


def board_flight_targets(doc):
    """Where a dealt board card flies: one place per board card, over it."""
    for index, x in enumerate((-210, -125, -40, 45, 130), start=1):
        doc.open("container", alias="container.card.table.card%d" % index, x=x, y=0, w=CARD[0], h=CARD[1],
                 halign="center")
        doc.leaf("pix", alias="table.card%d.flighttarget" % index, x=0, y=0, w=CARD[0], h=CARD[1])
        doc.close("container")


def seat_flight_cards(doc):
    """The card flying between the dealer and each seat place (shown only in flight)."""
    for place in range(1, 11):
        doc.leaf("pix", alias="player%d.animationcard" % place, z__index=1, **centred(0, -240, CARD))
