"""Shared drawing helpers and sizes of the table view's layout documents."""
import re
from xml.sax.saxutils import quoteattr

WIDTH, HEIGHT = 1280, 840
SMALL = 0.625

SEAT = (96, 96)
DISPLAY = (160, 70)
CHIPITEM = (80, 60)
DEALERCHIP = (30, 30)
LIGHT = (70, 70)
CARD = (80, 112)
TOTALPOT = (160, 72)
# The bad-beat jackpot's display in the top bar: from the right edge, and wide,
# between the hand numbers (up to 840) and the icons (from 1116).
JACKPOT = (-436, 268)
# The shared button template and its pictures.
BUTTON = (110, 36)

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
    doc.open("container", alias="container.%s[%s]" % (kind, name_param), w=BUTTON[0], h=BUTTON[1])
    for state in ("", "disabled", "hovered"):
        param = "%s=%s" % (state_param, state)
        doc.open("container", alias="container.%sstate[%s][%s]" % (kind, name_param, state_param),
                 aliasparam=param, x=0, y=0, w=BUTTON[0], h=BUTTON[1])
        suffix = "_" + state if state else ""
        for part, pic in parts:
            stem = "%s[%s][%s]%s" % (kind, name_param, state_param, part)
            if pic is None:
                # Above the button's picture (z-index 1), or it is hidden.
                txt(doc, stem, 6, 2, BUTTON[0] - 12, BUTTON[1] - 4, size=15,
                    color="#808080" if state == "disabled" else "#ffffff", z__index=2)
            else:
                doc.leaf("pix", alias=stem, x=0, y=0, w=BUTTON[0], h=BUTTON[1], src="./pics/buttons/%s%s%s.png"
                         % (kind, pic, suffix), z__index=1)
        doc.close("container")
    doc.close("container")


def full(**attrs):
    return dict(x=0, y=0, w=WIDTH, h=HEIGHT, **attrs)


def on_view(**attrs):
    """A top-level container as large as the design, on the view's centre:
    where the window's shape differs from the design's, the table keeps to
    the middle with the panels centred on the view, not to the top left."""
    return centred(0, 0, (WIDTH, HEIGHT), **attrs)


def button(doc, alias, buttontype, x, y, w=BUTTON[0], h=BUTTON[1], template="container.button", **more):
    doc.leaf("container", alias=alias, aliasparam="buttontype=" + buttontype, copyof=template, x=x, y=y, w=w,
             h=h, **more)
