"""The variables.xml document of both sets."""
import sys

from doc_playerbox import player_menus
from tvcommon import *  # noqa: F401,F403


def read_seats(path, theme=False):
    """The places, the seat-count blocks (those of the theme's own document
    with theme set, else those of the compiled set) and the total pot's places."""
    places, blocks, totalpot = {}, [], {}
    theme_blocks = []
    with open(path, encoding="utf-8") as source:
        for number, line in enumerate(source, start=1):
            words = line.split("#", 1)[0].split()
            if not words:
                continue
            try:
                if words[0] == "place":
                    name, seat, display, side, bet, dealer, light = words[1:8]
                    point = lambda text: tuple(int(v) for v in text.lstrip("m").split(","))
                    places[len(places) + 1] = dict(seat=point(seat), display=point(display),
                                                   mirrored=display.startswith("m"), side=side, bet=point(bet),
                                                   dealer=point(dealer), light=point(light))
                elif words[0] == "seats":
                    blocks.append((int(words[1]), [int(v) for v in words[2:]]))
                elif words[0] == "themeseats":
                    theme_blocks.append((int(words[1]), [int(v) for v in words[2:]]))
                elif words[0] == "totalpot":
                    totalpot[int(words[1])] = words[2:]
                else:
                    raise ValueError(words[0])
            except (ValueError, IndexError) as error:
                sys.exit("%s:%d: cannot read %r (%s)" % (path, number, line.strip(), error))
    for count, order in blocks + theme_blocks:
        if len(order) != count or any(p not in places for p in order):
            sys.exit("%s: the block of %d seats names %s" % (path, count, order))
    return places, theme_blocks if theme else blocks, totalpot


def variables_xml(doc, large, places, blocks, totalpot):
    begin(doc)
    doc.open("variables")
    for count, order in blocks:
        seat_block(doc, large, places, count, order, totalpot)
    doc.close("variables")
    end(doc)


def seats_xml(doc, large, places, blocks, totalpot):
    """The theme's own seat layouts (the seat counts the compiled set lacks),
    with their beam places."""
    from doc_table import beam_block
    begin(doc)
    doc.open("variables")
    for count, order in blocks:
        seat_block(doc, large, places, count, order, totalpot, beam_block)
    doc.close("variables")
    end(doc)


def seat_block(doc, large, places, count, order, totalpot, extra=None):
    doc.open("elements", id="%dx0" % count)
    rows = [(k, places[p]) for k, p in enumerate(order, start=1)]
    doc.open("container", alias="playerseats")
    for k, place in rows:
        doc.leaf("container", alias="container[plyindex].seat", aliasparam="plyindex=player%d" % k,
                 copyof="container.player.seat", z__index=1, **centred(*place["seat"], SEAT))
    doc.close("container")
    doc.open("container", alias="playerdisplays")
    for k, place in rows:
        template = "container.player_mirrored" if place["mirrored"] else "container.player"
        doc.leaf("container", alias="container[plyindex]", aliasparam="plyindex=player%d" % k, copyof=template,
                 z__index=1, **centred(*place["display"], DISPLAY))
    player_menus(doc, rows)
    doc.close("container")
    doc.open("container", alias="container.tablecenter")
    doc.open("container", alias="container.chips")
    for k, place in rows:
        template = "container.chipitemleft" if place["side"] == "l" else "container.chipitemright"
        doc.leaf("container", alias="container.chipitem[index]", aliasparam="index=player%d.bet" % k,
                 copyof=template, **centred(*place["bet"], CHIPITEM))
    doc.close("container")
    doc.open("container", alias="container.dealerchips")
    for k, place in rows:
        doc.leaf("container", alias="container.dealerchip[plyindex]", aliasparam="plyindex=player%d" % k,
                 copyof="container.dealerchip", **centred(*place["dealer"], DEALERCHIP))
    doc.close("container")
    doc.open("container", alias="container.currentplayerlights")
    for k, place in rows:
        doc.leaf("container", alias="container.currentplayerlight[plyindex]",
                 aliasparam="plyindex=player%d" % k, copyof="container.currentplayerlight",
                 **centred(*place["light"], LIGHT))
    doc.close("container")
    doc.close("container")
    mode = totalpot.get(count)
    if mode and mode[0] == "centre":
        doc.leaf("container", alias="container.totalpotdisplay", x=-TOTALPOT[0] / 2)
    elif mode and mode[0] == "corner":
        right, top = (int(v) for v in mode[1 if large else 2].split(","))
        # The corner is given in the set's own units: undo the scaling.
        scale = doc.scale
        doc.leaf("container", alias="container.totalpotdisplay", x=right / scale - TOTALPOT[0],
                 y=top / scale, halign="right", valign="top")
    if extra:
        extra(doc, places, order)
    doc.close("elements")
