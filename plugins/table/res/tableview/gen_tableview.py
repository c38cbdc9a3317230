#!/usr/bin/env python3
"""Writes the table view's layout documents, large/ and small/, twelve each.

Usage: gen_tableview.py seats.txt outdir

The documents are drawn here in the large set's design units; the small set
is the same drawing scaled down, with the few containers only one set has.
The seat layouts come from the readable table in seats.txt.
"""
import os
import re
import sys
from xml.sax.saxutils import quoteattr

WIDTH, HEIGHT = 1280, 840
SMALL = 0.625

SEAT = (96, 96)
DISPLAY = (160, 70)
CHIPITEM = (80, 60)
DEALERCHIP = (30, 30)
LIGHT = (70, 70)
CARD = (80, 112)
TOTALPOT = (460, 64)

GAMETYPES = ["holdem", "omaha", "omahahilo", "7cardstud", "7cardstudhilo", "badugi", "2to7", "5card",
             "7cardchoice"]
GEOMETRY = ("x", "y", "w", "h")


class Doc:
    """One document being written; scales geometry and font sizes."""

    def __init__(self, scale):
        self.scale = scale
        self.lines = []
        self.depth = 0

    def n(self, value):
        return int(round(value * self.scale))

    def attrs(self, attrs):
        out = []
        # A template names its parameters empty, so that it is found (and
        # copied) under its plain name and its copies fill them in.
        if "aliasparam" not in attrs and "[" in attrs.get("alias", ""):
            names = re.findall(r"\[(\w+)\]", attrs["alias"]) + attrs.pop("params", [])
            attrs = dict(attrs, aliasparam="".join(n + "=;" for n in names))
        attrs.pop("params", None)
        for key, value in attrs.items():
            if value is None:
                continue
            key = key.rstrip("_").replace("__", "-")
            if key in GEOMETRY:
                value = self.n(value)
            elif key == "font-size":
                value = "%dpx" % max(6, self.n(value))
            out.append("%s=%s" % (key, quoteattr(str(value))))
        return " ".join(out)

    def leaf(self, tag, **attrs):
        self.lines.append("  " * self.depth + "<%s %s/>" % (tag, self.attrs(attrs)))

    def open(self, tag, **attrs):
        self.lines.append("  " * self.depth + "<%s %s>" % (tag, self.attrs(attrs)))
        self.depth += 1

    def close(self, tag):
        self.depth -= 1
        self.lines.append("  " * self.depth + "</%s>" % tag)

    def raw(self, text):
        self.lines.append("  " * self.depth + text)

    def text(self):
        return "\n".join(self.lines) + "\n"


def centred(cx, cy, size, **attrs):
    """Geometry of an item whose centre lies at cx, cy from the parent's centre."""
    w, h = size
    return dict(x=cx - w / 2, y=cy - h / 2, w=w, h=h, halign="center", valign="center", **attrs)


def txt(doc, alias, x, y, w, h, size=16, color="#ffffff", align="center", weight=None, **more):
    doc.leaf("txt", alias=alias, x=x, y=y, w=w, h=h, color=color, font__family="DejaVu Sans", font__size=size,
             font__weight=weight, text__align=align, vertical__align="center", **more)


def begin(doc, root_size=False):
    doc.raw("<?xml version='1.0' encoding='UTF-8'?>")
    if root_size:
        doc.raw("<viewdata version='1.0' w='%d' h='%d' keepaspectratio='yes' background-color='#06140c'>"
                % (doc.n(WIDTH), doc.n(HEIGHT)))
    else:
        doc.raw("<viewdata version='1.0'>")


def end(doc):
    doc.raw("</viewdata>")


def button_states(doc, kind, name_param, state_param, parts):
    doc.open("container", alias="container.%s[%s]" % (kind, name_param), w=110, h=36)
    for state in ("", "disabled", "hovered"):
        param = "%s=%s" % (state_param, state)
        doc.open("container", alias="container.%sstate[%s][%s]" % (kind, name_param, state_param),
                 aliasparam=param, x=0, y=0, w=110, h=36)
        suffix = "_" + state if state else ""
        for part, pic in parts:
            stem = "%s[%s][%s]%s" % (kind, name_param, state_param, part)
            if pic is None:
                txt(doc, stem, 6, 2, 98, 32, size=15, color="#808080" if state == "disabled" else "#ffffff")
            else:
                doc.leaf("pix", alias=stem, x=0, y=0, w=110, h=36, src="./pics/buttons/%s%s%s.png"
                         % (kind, pic, suffix), z__index=1)
        doc.close("container")
    doc.close("container")


def global_xml(doc, large):
    begin(doc)
    doc.open("elements")
    doc.open("container", alias="container.dealerchip[plyindex]", w=DEALERCHIP[0], h=DEALERCHIP[1])
    doc.leaf("pix", alias="[plyindex].dealerchip", x=0, y=0, w=DEALERCHIP[0], h=DEALERCHIP[1],
             src="./pics/table/dealerchip.png")
    doc.close("container")
    doc.open("container", alias="container.currentplayerlight[plyindex]", w=LIGHT[0], h=LIGHT[1])
    doc.leaf("pix", alias="[plyindex].currentplayerlight", x=0, y=0, w=LIGHT[0], h=LIGHT[1],
             src="./pics/table/currentplayerlight.png")
    doc.close("container")
    button_states(doc, "button", "buttontype", "buttonstate",
                  [(".normal", ""), (".checked", "_checked"), (".text", None), (".text.checked", None)])
    button_states(doc, "checkbox", "checkboxtype", "checkboxstate",
                  [(".checked", "_checked"), (".unchecked", ""), (".text", None)])
    variants = ["moremenubutton", "dealmeoutmenubutton", "actionbutton", "customsliderbutton"]
    if large:
        variants.append("minmaxbutton")
    variants.append("minusplus")
    if large:
        variants += ["chatdialogtabs", "chatdialog.notes.menubutton"]
    for name in variants:
        doc.leaf("container", alias="container." + name, copyof="container.button")
    doc.leaf("container", alias="container.preactioncheckbox", copyof="container.checkbox")
    doc.close("elements")
    end(doc)


def full(**attrs):
    return dict(x=0, y=0, w=WIDTH, h=HEIGHT, **attrs)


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


def chips_xml(doc):
    begin(doc)
    doc.open("elements")
    w, h = CHIPITEM
    doc.open("container", alias="container.chipitemcenter[index]", w=w, h=h)
    doc.leaf("pix", alias="[index].chips", x=20, y=0, w=40, h=40)
    txt(doc, "[index].value", 0, 40, w, 20, size=13, color="#ffffff", weight="bold", z__index=1)
    doc.close("container")
    # Each copy only moves the picture and the amount.
    copies = [
        ("container.chipitemleft", (0, 10), (40, 10, 40, 20, "left")),
        ("container.chipitemright", (40, 10), (0, 10, 40, 20, "right")),
        ("container.potitemcenter", (20, 0), (0, 40, w, 20, "center")),
        ("container.potitemleft", (0, 10), (40, 10, 40, 20, "left")),
        ("container.potitemright", (40, 10), (0, 10, 40, 20, "right")),
        ("container.potitemcentertoleft", (20, 0), (0, 40, 60, 20, "left")),
        ("container.potitemcentertoright", (20, 0), (20, 40, 60, 20, "right")),
    ]
    for alias, (px, py), (tx, ty, tw, th, align) in copies:
        doc.open("container", alias=alias + "[index]", copyof="container.chipitemcenter")
        doc.leaf("pix", alias="[index].chips", x=px, y=py)
        doc.leaf("txt", alias="[index].value", x=tx, y=ty, w=tw, h=th, text__align=align)
        doc.close("container")
    doc.close("elements")
    end(doc)


def button(doc, alias, buttontype, x, y, w=110, h=36, template="container.button", **more):
    doc.leaf("container", alias=alias, aliasparam="buttontype=" + buttontype, copyof=template, x=x, y=y, w=w,
             h=h, **more)


def actionarea_xml(doc, large):
    begin(doc)
    doc.open("elements")
    doc.open("container", alias="container.actionarea", x=-500, y=-130, w=490, h=120, halign="right",
             valign="bottom", z__index=300)
    doc.open("container", alias="container.actionarea.action.slider", x=0, y=0, w=490, h=44)
    doc.leaf("widget", alias="widget.slider", x=40, y=8, w=300, h=28)
    doc.leaf("widget", alias="widget.slidervalue", x=390, y=8, w=96, h=28)
    button(doc, "container[buttontype]", "slider.minus", 0, 6, 34, 32, template="container.minusplus")
    button(doc, "container[buttontype]", "slider.plus", 346, 6, 34, 32, template="container.minusplus")
    doc.close("container")
    for index in range(1, 4):
        button(doc, "container[buttontype]", "action%d" % index, (index - 1) * 126, 60, 120, 52,
               template="container.actionbutton")
    doc.close("container")
    doc.open("container", alias="container.actionarea.foldanybet", x=-500, y=-60, w=220, h=40, halign="right",
             valign="bottom", z__index=300)
    doc.leaf("container", alias="container[checkboxtype]", aliasparam="checkboxtype=foldanybet",
             copyof="container.checkbox", x=0, y=2, w=220, h=36)
    doc.close("container")
    if not large:
        doc.open("container", alias="container.timebankarea", x=-500, y=-180, w=220, h=40, halign="right",
                 valign="bottom", z__index=300)
        button(doc, "container[buttontype]", "timebank", 0, 2, 220, 36)
        doc.close("container")
    doc.close("elements")
    end(doc)


def checkboxes_xml(doc):
    begin(doc)
    doc.open("elements")
    doc.open("container", alias="container.checkboxes", x=10, y=-130, w=300, h=120, valign="bottom", z__index=300)
    for index, name in enumerate(("checkfold", "check", "callany"), start=0):
        doc.leaf("container", alias="container[checkboxtype]", aliasparam="checkboxtype=preaction.%s" % name,
                 copyof="container.preactioncheckbox", x=0, y=index * 40, w=300, h=36)
    doc.close("container")
    doc.open("container", alias="container.checkboxes.menu", x=320, y=-130, w=240, h=120, valign="bottom",
             z__index=310)
    for index, name in enumerate(("sitout", "autopost", "muck"), start=0):
        doc.leaf("container", alias="container[checkboxtype]", aliasparam="checkboxtype=option.%s" % name,
                 copyof="container.checkbox", x=0, y=index * 40, w=240, h=36)
    doc.close("container")
    doc.close("elements")
    end(doc)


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


def deckcut_xml(doc):
    begin(doc)
    doc.open("elements")
    doc.open("container", alias="container.deckcut", z__index=320, **centred(0, 0, (560, 240)))
    doc.leaf("pix", alias="deckcut.background", x=0, y=0, w=560, h=240, src="./pics/panels/tablemessage.png")
    txt(doc, "deckcut.text", 20, 10, 520, 40, size=18)
    doc.close("container")
    doc.close("elements")
    end(doc)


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


def read_seats(path):
    places, blocks, totalpot = {}, [], {}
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
                elif words[0] == "totalpot":
                    totalpot[int(words[1])] = words[2:]
                else:
                    raise ValueError(words[0])
            except (ValueError, IndexError) as error:
                sys.exit("%s:%d: cannot read %r (%s)" % (path, number, line.strip(), error))
    for count, order in blocks:
        if len(order) != count or any(p not in places for p in order):
            sys.exit("%s: the block of %d seats names %s" % (path, count, order))
    return places, blocks, totalpot


def variables_xml(doc, large, places, blocks, totalpot):
    begin(doc)
    doc.open("variables")
    for count, order in blocks:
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
        doc.close("elements")
    doc.close("variables")
    end(doc)


def main():
    if len(sys.argv) != 3:
        sys.exit("usage: gen_tableview.py seats.txt outdir")
    places, blocks, totalpot = read_seats(sys.argv[1])
    pots = [("rake", "container.chipitemleft", 160, 40), ("pot1", "container.potitemcenter", 0, 80),
            ("pot2", "container.potitemcentertoright", 215, -10), ("pot3", "container.potitemcentertoleft", -215, -10),
            ("pot4", "container.potitemleft", 150, -100), ("pot5", "container.potitemright", -150, -100),
            ("pot6", "container.potitemright", 215, 45), ("pot7", "container.potitemleft", -215, 45),
            ("pot8", "container.potitemcenter", -145, 190), ("pot9", "container.potitemcenter", 145, 190)]
    for folder, scale in (("large", 1.0), ("small", SMALL)):
        large = folder == "large"
        writers = {
            "global.xml": lambda d: global_xml(d, large),
            "table.xml": lambda d: table_xml(d, large, pots),
            "variables.xml": lambda d: variables_xml(d, large, places, blocks, totalpot),
            "playerbox.xml": playerbox_xml,
            "cards.xml": lambda d: cards_xml(d, False, not large),
            "cardshalf.xml": lambda d: cards_xml(d, True, True),
            "chips.xml": chips_xml,
            "actionarea.xml": lambda d: actionarea_xml(d, large),
            "checkboxes.xml": checkboxes_xml,
            "topbar.xml": topbar_xml,
            "deckcut.xml": deckcut_xml,
            "chatarea.xml": lambda d: chatarea_xml(d, large),
        }
        os.makedirs(os.path.join(sys.argv[2], folder), exist_ok=True)
        for name, write in writers.items():
            doc = Doc(scale)
            write(doc)
            path = os.path.join(sys.argv[2], folder, name)
            # Unchanged files keep their time, so the resource is not rebuilt.
            text = doc.text()
            if os.path.exists(path):
                with open(path, encoding="utf-8") as old:
                    if old.read() == text:
                        continue
            with open(path, "w", encoding="utf-8") as out:
                out.write(text)


if __name__ == "__main__":
    main()
