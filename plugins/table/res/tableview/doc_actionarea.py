"""The actionarea.xml document of both sets.

The action area element names its controls by type ("actionbutton1",
"customsliderbutton2", "sliderminus", "preaction4", "waitforbb" ...); each
control here is a copy of a template of global.xml at the place and size of
its type, with the pictures of its own look for each state.
"""
from tvcommon import *  # noqa: F401,F403

PICS = "./pics/actionarea/"
# The action area, anchored to the view's bottom right corner; its left edge
# clears the bottom seat's display.
AREA = (540, 170)
TEXT = "#ffffff"
DIM = "#8c8c8c"


def control(doc, kind, typ, template, x, y, w, h, look, font=15, pics=PICS, align="center", z=1,
            alias="container[%s]"):
    """One button or check box of a type, the template's three state
    containers sized to it. `look` names its pictures: a button draws
    <look>[_checked][_state].png over its whole size, a check box a square
    glyph <look>[_checked][_state].png left of its text."""
    param, state_param = kind + "type", kind + "state"
    # Above the part's background, which the element builds after its controls.
    doc.open("container", alias=alias % param, aliasparam="%s=%s" % (param, typ), copyof=template,
             x=x, y=y, w=w, h=h, z__index=z)
    for state in ("", "disabled", "hovered"):
        # The children keep the copy's parameters (aliasparam=None): they
        # must resolve to the names the copy gave the template's children.
        doc.open("container", alias="container.%sstate[%s][%s]" % (kind, param, state_param),
                 aliasparam="%s=%s" % (state_param, state), x=0, y=0, w=w, h=h)
        suffix = "_" + state if state else ""
        colour = DIM if state == "disabled" else TEXT
        stem = "%s[%s][%s]" % (kind, param, state_param)
        if kind == "button":
            for part, pic in ((".normal", ""), (".checked", "_checked")):
                doc.leaf("pix", alias=stem + part, aliasparam=None, x=0, y=0, w=w, h=h,
                         src="%s%s%s%s.png" % (pics, look, pic, suffix), z__index=1)
            for part in (".text", ".text.checked"):
                txt(doc, stem + part, 4 if align == "center" else 10, 2, w - 8 if align == "center" else w - 14,
                    h - 4, size=font, color=colour, weight="bold", align=align, aliasparam=None, z__index=2)
        else:
            side = min(h - 8, 26)
            for part, pic in ((".checked", "_checked"), (".unchecked", "")):
                doc.leaf("pix", alias=stem + part, aliasparam=None, x=4, y=(h - side) / 2, w=side, h=side,
                         src="%s%s%s%s.png" % (pics, look, pic, suffix), z__index=1)
            txt(doc, stem + ".text", side + 12, 0, w - side - 14, h, size=font, color=colour, align="left",
                aliasparam=None, z__index=2)
        doc.close("container")
    doc.close("container")


def background(doc, alias, x, y, w, h):
    doc.leaf("pix", alias=alias, x=x, y=y, w=w, h=h, src=PICS + alias.split(".")[1] + "_bg.png", z__index=0)


def slider(doc, large):
    """Presets, minimum and maximum over the slider row: minus, the slider,
    plus and the typed amount."""
    w = AREA[0]
    doc.open("container", alias="container.actionarea.action.slider", x=0, y=0, w=w, h=72)
    background(doc, "actionarea.slider.background", 0, 0, w, 72)
    for index in range(1, 4):
        control(doc, "button", "customsliderbutton%d" % index, "container.customsliderbutton",
                10 + (index - 1) * 72, 6, 66, 26, "sliderbutton", font=12)
    # The small set has no min/max template: the presets' look serves.
    minmax = "container.minmaxbutton" if large else "container.customsliderbutton"
    value = w - 144  # the typed amount and, over it, minimum and maximum
    control(doc, "button", "slidermin", minmax, value, 6, 66, 26, "sliderbutton", font=12)
    control(doc, "button", "slidermax", minmax, value + 72, 6, 66, 26, "sliderbutton", font=12)
    control(doc, "button", "sliderminus", "container.minusplus", 10, 38, 28, 28, "minus")
    doc.leaf("widget", alias="widget.slider", x=44, y=38, w=value - 96, h=28, z__index=1)
    control(doc, "button", "sliderplus", "container.minusplus", value - 46, 38, 28, 28, "plus")
    doc.leaf("widget", alias="widget.slidervalue", x=value, y=38, w=138, h=28, z__index=1)
    doc.close("container")


def action(doc, large):
    """The action row: buttons 1 and 2 on the left, 3 and 4 on the right,
    under the slider; the time bank above the area in the large set."""
    w, h = AREA
    doc.open("container", alias="container.actionarea.action", x=0, y=0, w=w, h=h)
    slider(doc, large)
    for side, first in (("left", 1), ("right", 3)):
        doc.open("container", alias="container.actionarea.action." + side, x=0 if side == "left" else w / 2,
                 y=80, w=w / 2, h=56)
        for index in (first, first + 1):
            control(doc, "button", "actionbutton%d" % index, "container.actionbutton", (index - first) * 136,
                    0, 132, 56, "actionbutton")
        doc.close("container")
    if large:
        control(doc, "button", "timebank", "container.actionbutton", w - 170, 140, 170, 30, "actionbutton",
                font=13)
    doc.close("container")


def preaction(doc):
    """The six pre-action boxes in two rows of three."""
    w = AREA[0]
    doc.open("container", alias="container.actionarea.preaction", x=0, y=70, w=w, h=100)
    background(doc, "actionarea.preaction.background", 0, 0, w, 100)
    for index in range(1, 7):
        column, row = (index - 1) % 3, (index - 1) // 3
        control(doc, "checkbox", "preaction%d" % index, "container.preactioncheckbox", 8 + column * 176,
                8 + row * 44, 172, 40, "check", font=14)
    doc.close("container")


def waiting(doc):
    """Wait for the big blind with its status line, and the place on the
    waiting list shown over the action row's slider."""
    w = AREA[0]
    doc.open("container", alias="container.actionarea.waitforbb", x=0, y=90, w=w, h=80)
    background(doc, "actionarea.waitforbb.background", 0, 0, w, 80)
    control(doc, "checkbox", "waitforbb", "container.checkbox", 8, 6, 300, 36, "check", font=15)
    txt(doc, "actionarea.waitforbb.text", 14, 44, w - 28, 30, size=13, color="#f0e6c8", align="left", z__index=1)
    doc.close("container")
    doc.open("container", alias="container.actionarea.waitinglist", x=0, y=34, w=w, h=40)
    background(doc, "actionarea.waitinglist.background", 0, 0, w, 40)
    txt(doc, "actionarea.waitinglist.text", 14, 0, w - 28, 40, size=15, color="#ffd75e", align="left", z__index=1)
    doc.close("container")


def fold_any_bet(doc):
    # Narrow enough to stay right of the lower right seat's display.
    w = 220
    doc.open("container", alias="container.actionarea.foldanybet", x=-(w + 10), y=-(AREA[1] + 58), w=w,
             h=44, halign="right", valign="bottom", z__index=300)
    background(doc, "actionarea.foldanybet.background", 0, 0, w, 44)
    control(doc, "checkbox", "foldanybet", "container.checkbox", 6, 4, w - 12, 36, "check", font=15)
    doc.close("container")


def actionarea_xml(doc, large):
    begin(doc)
    doc.open("elements")
    w, h = AREA
    doc.open("container", alias="container.actionarea", x=-(w + 10), y=-(h + 10), w=w, h=h, halign="right",
             valign="bottom", z__index=300)
    action(doc, large)
    preaction(doc)
    waiting(doc)
    doc.close("container")
    fold_any_bet(doc)
    if not large:
        # The small window has no room under the action row: the time bank
        # stands above the area's top left corner.
        doc.open("container", alias="container.timebankarea", x=-(w + 10), y=-(h + 58), w=220, h=40,
                 halign="right", valign="bottom", z__index=300)
        control(doc, "button", "timebank", "container.actionbutton", 0, 4, 220, 34, "actionbutton", font=14)
        doc.close("container")
    doc.close("elements")
    end(doc)
