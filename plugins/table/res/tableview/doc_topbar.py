"""The topbar.xml document of both sets."""
from tvcommon import *  # noqa: F401,F403
from tvelements import typed_button

MORE_ROWS = ("options", "tolobby", "handhistory", "rebuy", "deposit", "sitonsimilar")
ROW = 34


def buttons(doc):
    """Leave table, "more" and the more menu dropping down under it."""
    doc.open("container", alias="container.buttons", x=6, y=2, w=258, h=32, z__index=260)
    typed_button(doc, "leavetable", 0, 0, 140, 32, text_box=(26, 110))
    typed_button(doc, "more", 146, 0, 112, 32, text_box=(26, 80))
    doc.close("container")
    height = len(MORE_ROWS) * ROW + 8
    doc.open("container", alias="container.more.menu", x=152, y=36, w=240, h=height, z__index=270,
             showeffect="scroll;200;fromtop", hideeffect="scroll;200;totop")
    doc.leaf("pix", alias="more.menu.bg", x=0, y=0, w=240, h=height, src="./pics/elements/more_menu_bg.png")
    for index, name in enumerate(MORE_ROWS):
        typed_button(doc, "moremenu." + name, 6, 4 + index * ROW, 228, 30, text_box=(30, 190), size=14)
    # The tournament lobby takes the lobby's row; only one of them shows.
    typed_button(doc, "moremenu.totrnlobby", 6, 4 + MORE_ROWS.index("tolobby") * ROW, 228, 30,
                 text_box=(30, 190), size=14)
    doc.close("container")


def hand_numbers(doc):
    """The current and the previous hand's numbers; each opens the hand history."""
    doc.open("container", alias="container.gameinfo", x=380, y=2, w=460, h=32, z__index=260)
    for index, (name, header) in enumerate((("currenthand", "current"), ("previoushand", "previous"))):
        x = index * 230
        typed_button(doc, name, x, 0, 224, 32, text=False)
        txt(doc, "gameinfo.%sheader" % header, x + 8, 0, 86, 32, size=14, color="#c8c8c8", align="left",
            z__index=3)
        txt(doc, "gameinfo.%svalue" % header, x + 94, 0, 124, 32, size=14, color="#ffffff", align="left",
            weight="bold", z__index=3)
    doc.close("container")
    doc.open("container", alias="container.tourninfo", x=10, y=44, w=300, h=30, z__index=260)
    doc.leaf("pix", alias="tourninfo.symbol", x=0, y=1, w=28, h=28, src="./pics/elements/tourninfo_symbol.png")
    txt(doc, "tourninfo.clock", 36, 0, 264, 30, size=14, color="#e0e0e0", align="left")
    doc.close("container")


def table_icons(doc):
    """The window icons (cascade, tile, default size) and the sound and
    options icons at the right of the top bar."""
    doc.open("container", alias="container.resizeicons", x=-96, y=2, w=90, h=32, halign="right", z__index=260)
    for index, name in enumerate(("tablescascade", "tablestile", "originalsize")):
        doc.leaf("pix", alias="resizeicons." + name, x=index * 30 + 2, y=2, w=28, h=28,
                 src="./pics/icons/%s.png" % name)
    doc.close("container")
    doc.open("container", alias="container.optionsicons", x=-164, y=2, w=62, h=32, halign="right", z__index=260)
    for onoff in ("on", "off"):
        doc.leaf("pix", alias="optionsicons.sound." + onoff, x=2, y=2, w=28, h=28,
                 src="./pics/icons/sound_%s.png" % onoff)
    doc.leaf("pix", alias="optionsicons.options", x=32, y=2, w=28, h=28, src="./pics/icons/options.png")
    doc.close("container")


def topbar_xml(doc):
    begin(doc)
    doc.open("elements")
    doc.open("container", alias="container.topbar", x=0, y=0, w=WIDTH, h=36, z__index=250)
    doc.leaf("pix", alias="topbar.bg", x=0, y=0, w=WIDTH, h=36, src="./pics/panels/topbar.png")
    doc.close("container")
    buttons(doc)
    table_icons(doc)
    hand_numbers(doc)
    x, w = JACKPOT
    doc.open("container", alias="container.badbeatjackpot.display", x=x, y=0, w=w, h=36, halign="right",
             z__index=260)
    txt(doc, "badbeatjackpot.value", 0, 0, w, 36, size=15, color="#ffd75e", align="right")
    doc.close("container")
    doc.leaf("container", alias="container.badbeatjackpot.overlay", z__index=400, **on_view())
    doc.close("elements")
    end(doc)
