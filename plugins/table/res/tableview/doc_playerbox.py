"""The playerbox.xml document of both sets.

A player display holds two variants side by side: the plain one, named
"[plyindex]..." and the user's own seat, named "[plyindex].me...", which the
player box picks with its parameter "metype". The mirrored copy, for places on
the right half of the table, has the avatar on the right.
"""
from tvcommon import *  # noqa: F401,F403

ACTIONS = ["fold", "check", "call", "bet", "raise", "postbigblind", "postsmallblind", "postbothblind", "postante",
           "postbringin", "completebet", "discardcards", "winner", "loser"]
CARD_DISPLAYS = [("2cards", 2), ("3cards", 3), ("4cards", 4), ("5cards", 5), ("7cards", 7)]
PCARD = (44, 62)
AVATAR = (60, 64)


def side(x, w, mirrored):
    """The x of an item that changes sides on the mirrored display."""
    return DISPLAY[0] - x - w if mirrored else x


def cards(doc, p):
    """The card slots of every card display; each face has its effect variants."""
    cw, ch = PCARD
    for name, count in CARD_DISPLAYS:
        step = min(40, (DISPLAY[0] - cw) / (count - 1))
        left = (DISPLAY[0] - cw - step * (count - 1)) / 2
        doc.open("container", alias="container%s.%s" % (p, name), x=0, y=-ch - 4, w=DISPLAY[0], h=ch + 16)
        for n in range(1, count + 1):
            x = left + step * (n - 1)
            card = "%s.%s.card%d" % (p, name, n)
            z = n
            doc.leaf("pix", alias=card + ".back", x=x, y=6, w=cw, h=ch, z__index=z)
            doc.leaf("pix", alias=card + ".front", x=x, y=6, w=cw, h=ch, z__index=z)
            doc.leaf("pix", alias=card + ".winning.front", x=x, y=2, w=cw, h=ch, z__index=z)
            doc.leaf("pix", alias=card + ".notwinning.front", x=x + 4, y=12, w=cw - 8, h=ch - 11, z__index=z,
                     normaleffect="opacity;0;0.8")
            doc.leaf("pix", alias=card + ".folded.front", x=x, y=6, w=cw, h=ch, z__index=z,
                     normaleffect="opacity;0;0.7")
            doc.leaf("pix", alias=card + ".marked.front", x=x, y=14, w=cw, h=ch, z__index=z)
            doc.leaf("pix", alias=card + ".selected.front", x=x, y=-4, w=cw, h=ch, z__index=z)
        doc.close("container")


def display(doc, p, me, mirrored, large):
    """One variant of the player display; p is "[plyindex]" or "[plyindex].me"."""
    w, h = DISPLAY
    bg = "display_me" if me else "display"
    doc.open("container", alias="container%s.display" % p, x=0, y=0, w=w, h=h)
    # The seat's own picture behind everything, then the taken-seat layers.
    doc.leaf("pix", alias=p + ".seated.background", x=0, y=0, w=w, h=h, src="./pics/seat/%s.png" % bg)
    doc.leaf("pix", alias=p + ".seated.background.active", x=0, y=0, w=w, h=h,
             src="./pics/seat/%s_active.png" % bg)
    doc.leaf("pix", alias=p + ".seated.background.top", x=0, y=0, w=w, h=h // 2, src="./pics/seat/displaytop.png",
             z__index=3)
    doc.leaf("pix", alias=p + ".seated.background.top.active", x=0, y=0, w=w, h=h // 2,
             src="./pics/seat/displaytop.png", z__index=3)
    doc.leaf("pix", alias=p + ".seated.hue", x=0, y=0, w=w, h=h, src="./pics/seat/hue.png", z__index=2)
    doc.leaf("pix", alias=p + ".tagging", x=0, y=0, w=w, h=h, src="./pics/seat/tagging.png", z__index=2)
    doc.leaf("pix", alias=p + ".open.background", x=0, y=0, w=w, h=h, src="./pics/seat/open.png", z__index=1)
    txt(doc, p + ".open.text", 0, 0, w, h, size=16, color="#f0e6c8", weight="bold", z__index=4)
    doc.leaf("pix", alias=p + ".reserved.background", x=0, y=0, w=w, h=h, src="./pics/seat/reserved.png",
             z__index=1)
    txt(doc, p + ".reserved.text", 0, 0, w, h, size=15, color="#d8d8d8", z__index=4)

    # The texts leave the avatar's place to the countdown ring in both sets;
    # the small set, without avatars, gives a name more room. A name of
    # eleven letters shows whole in both; a longer one is elided, whole in
    # its tool tip. The small set's type cannot shrink below the scene's
    # smallest (9 px), so there the name is not bold.
    left, tw = (68, 90) if large else (60, 98)
    tx = side(left, tw, mirrored)
    align = "right" if mirrored else "left"
    txt(doc, p + ".playername", tx, 6, tw, 26, size=12 if large else 13, weight="bold" if large else None,
        align=align, z__index=4)
    # A stack is never shown cut: a long amount takes smaller type.
    txt(doc, p + ".playermoney", tx, 36, tw, 26, size=14, color="#ffd75e", align=align, z__index=4,
        elidemode="none")
    txt(doc, p + ".allin", tx, 36, tw, 26, size=14, color="#ff6a4a", weight="bold", align=align, z__index=4)
    txt(doc, p + ".sittingout", tx, 36, tw, 26, size=12, color="#b8b8b8", align=align, z__index=4)

    if large:
        ax = side(4, AVATAR[0], mirrored)
        doc.leaf("pix", alias=p + ".avatar.cartoon", x=ax, y=3, w=AVATAR[0], h=AVATAR[1], z__index=4)
        doc.leaf("pix", alias=p + ".avatar.custom.empty", x=ax, y=3, w=AVATAR[0], h=AVATAR[1], z__index=4,
                 src="./pics/avatar/avatardefault.svg", mask="./pics/avatar/avatarmask.png")
        doc.leaf("pix", alias=p + ".avatar.custom.used", x=ax, y=3, w=AVATAR[0], h=AVATAR[1], z__index=4,
                 src="./pics/avatar/avatarused.svg", mask="./pics/avatar/avatarmask.png")
        doc.leaf("pix", alias=p + ".avatar.custom.border", x=ax - 2, y=1, w=AVATAR[0] + 4, h=AVATAR[1] + 4,
                 z__index=5, src="./pics/avatar/avatarborder.png")

    # The countdown ring lies around the avatar's place; in the small set,
    # a little smaller, left of the texts.
    rs = 68 if large else 56
    rx, ry = side(0 if large else 2, rs, mirrored), (h - rs) // 2
    doc.leaf("pix", alias=p + ".countdown.bg", x=rx, y=ry, w=rs, h=rs, src="./pics/playerbox/ring_bg.png",
             z__index=6)
    doc.leaf("pix", alias=p + ".countdown.bg.active", x=rx, y=ry, w=rs, h=rs,
             src="./pics/playerbox/ring_bg_active.png", z__index=6)
    for step in range(1, 11):
        doc.leaf("pix", alias="%s.countdown.step.%d" % (p, step), x=rx, y=ry, w=rs, h=rs,
                 src="./pics/playerbox/ring_%d.png" % step, z__index=7)
    txt(doc, p + ".countdown.text", rx, ry, rs, rs, size=30 if large else 28, weight="bold", color="#ffffff",
        z__index=8)

    # Marks above the display, and the odds and the bad beat below it.
    mx = side(2, 16, mirrored)
    step = -18 if mirrored else 18
    doc.leaf("pix", alias=p + ".notes", x=mx, y=-18, w=16, h=16, src="./pics/playerbox/notes.png", z__index=4)
    doc.leaf("pix", alias=p + ".bounty", x=mx + step, y=-18, w=16, h=16, src="./pics/playerbox/bounty.png",
             z__index=4)
    if large:
        for level in range(1, 7):
            doc.leaf("pix", alias="%s.viplevel.%d" % (p, level), x=mx + 2 * step, y=-18, w=16, h=16,
                     src="./pics/playerbox/vip_%d.png" % level, z__index=4)
        for rating in range(1, 6):
            doc.leaf("pix", alias="%s.rating.%d" % (p, rating), x=side(90, 66, mirrored), y=-16, w=66, h=13,
                     src="./pics/playerbox/rating_%d.png" % rating, z__index=4)
    doc.leaf("pix", alias=p + ".exchangedcards.background", x=side(98, 60, mirrored), y=h, w=60, h=18,
             src="./pics/playerbox/exchanged.png", z__index=4)
    txt(doc, p + ".exchangedcards.text", side(98, 60, mirrored), h, 60, 18, size=12, color="#ffffff", z__index=5)
    # The two odds ("Main pot: 45.23%", "Side pot: 12.50%") take a row each
    # across the display: half its width cut them both.
    doc.leaf("pix", alias=p + ".nobadbeat.badbeatmainbg", x=0, y=h, w=w, h=32, src="./pics/playerbox/nbb.png",
             z__index=4)
    txt(doc, p + ".nobadbeat.mainpot", 4, h, w - 8, 16, size=11, color="#c8f0c8", z__index=5)
    txt(doc, p + ".nobadbeat.sidepot", 4, h + 16, w - 8, 16, size=11, color="#c8e0f0", z__index=5)
    doc.leaf("pix", alias=p + ".nobadbeat.badbeatbg", x=0, y=h + 32, w=w, h=18, src="./pics/playerbox/badbeat.png",
             z__index=4)
    txt(doc, p + ".nobadbeat.badbeattext", 0, h + 32, w, 18, size=11, color="#ffffff", weight="bold", z__index=5)

    cards(doc, p)

    # The last action covers the name; the chat bubble stands on the display,
    # over the cards, so that it stays on screen at the top seats too.
    # In the small set the badge spans the display: "Big + Small Blind" and a
    # raise of five figures fit only there.
    bx, bw = (64, 94) if large else (4, 152)
    doc.open("container", alias="container%s.action" % p, x=side(bx, bw, mirrored), y=4, w=bw, h=30, z__index=9,
             showeffect="scroll;200;fromleft", hideeffect="scroll;200;toleft")
    doc.leaf("pix", alias=p + ".action", x=0, y=0, w=bw, h=30, src="./pics/playerbox/badge.png")
    for action in ACTIONS:
        doc.leaf("pix", alias="%s.action.%s" % (p, action), x=0, y=0, w=bw, h=30,
                 src="./pics/playerbox/badge_%s.png" % action)
    # A long move ("Big + Small Blind", "Change Cards") takes smaller type
    # rather than losing its end.
    txt(doc, p + ".action.text", 2, 0, bw - 4, 30, size=13, weight="bold", color="#ffffff", z__index=1,
        elidemode="none")
    doc.close("container")
    doc.open("container", alias="container%s.chat" % p, x=-10, y=-52, w=w + 20, h=54, z__index=10,
             showeffect="scroll;250;frombottom", hideeffect="scroll;250;tobottom")
    doc.leaf("pix", alias=p + ".chat.bg", x=0, y=0, w=w + 20, h=54, src="./pics/playerbox/chatbubble.png")
    txt(doc, p + ".chat.text", 8, 4, w + 4, 36, size=12, color="#202020", z__index=1)
    doc.close("container")
    doc.close("container")


def player_display(doc, alias, mirrored, large):
    doc.open("container", alias=alias, w=DISPLAY[0], h=DISPLAY[1])
    display(doc, "[plyindex]", False, mirrored, large)
    display(doc, "[plyindex].me", True, mirrored, large)
    doc.close("container")


def playerbox_xml(doc, large=True):
    begin(doc)
    doc.open("elements")
    doc.open("container", alias="container.player[plyindex].seat", w=SEAT[0], h=SEAT[1])
    doc.leaf("pix", alias="[plyindex].seat", x=0, y=0, w=SEAT[0], h=SEAT[1], src="./pics/seat/seat.png")
    doc.close("container")
    player_display(doc, "container.player[plyindex]", False, large)
    player_display(doc, "container.player_mirrored[plyindex]", True, large)
    player_menu_templates(doc)
    doc.close("elements")
    end(doc)


PLAYERMENU = (200, 132)
MENUARROW = (24, 14)


def player_menu_templates(doc):
    """The player menu of another player's seat: the panel (copied twice per
    place, for the plain and the "me" look) and the arrow that opens it."""
    stem = "[plyindex][metype].menu."
    doc.open("container", alias="container.playermenu[plyindex][metype]", w=PLAYERMENU[0], h=PLAYERMENU[1])
    doc.leaf("pix", alias=stem + "bg", x=0, y=0, w=PLAYERMENU[0], h=PLAYERMENU[1],
             src="./pics/menus/playermenu_bg.png")
    for tag in range(1, 11):
        doc.leaf("pix", alias=stem + "tag%d" % tag, x=8 + (tag - 1) * 19, y=8, w=16, h=16, z__index=1)
    # One line each: notes, buddy (add or remove), chat block (block or
    # unblock), more.
    lines = (("notes", ["notes"], "notes.text"),
             ("buddy.icon", ["add", "remove"], "buddy.text"),
             ("chatblock.icon", ["block", "unblock"], "chatblock.text"))
    for line, (icon, states, text) in enumerate(lines):
        y = 32 + line * 26
        for state in states:
            alias = stem + ("notes.icon" if icon == "notes" else icon + "." + state)
            picture = {"notes": "notes", "add": "buddy_add", "remove": "buddy_remove", "block": "chat_block",
                       "unblock": "chat_unblock"}[state]
            doc.leaf("pix", alias=alias, x=8, y=y + 2, w=20, h=20, src="./pics/menus/%s.png" % picture, z__index=1)
        txt(doc, stem + text, 34, y, 158, 24, size=13, align="left", z__index=1)
    txt(doc, stem + "more.text", 34, 32 + 3 * 26, 158, 22, size=13, color="#ffd75e", align="left", z__index=1)
    doc.close("container")
    doc.open("container", alias="container.playermenuarrow[plyindex][metype]", w=MENUARROW[0], h=MENUARROW[1])
    for state in ("open", "close"):
        doc.leaf("pix", alias=stem + "arrow." + state, x=0, y=0, w=MENUARROW[0], h=MENUARROW[1],
                 src="./pics/menus/arrow_%s.png" % state)
    doc.close("container")


def player_menus(doc, rows):
    """The player menus of one seat count's places: the panel below a seat's
    display in the upper half of the table, above it in the lower half, and
    the arrow under the display."""
    for k, place in rows:
        cx, cy = place["display"]
        below = cy < 0
        my = cy + (DISPLAY[1] / 2 + 18 + PLAYERMENU[1] / 2) * (1 if below else -1)
        for metype in ("", "me"):
            params = "plyindex=player%d;metype=%s" % (k, metype)
            doc.leaf("container", alias="container[plyindex][metype].menu", aliasparam=params,
                     copyof="container.playermenu", z__index=330, **centred(cx, my, PLAYERMENU))
            doc.leaf("container", alias="container[plyindex][metype].menuarrow", aliasparam=params,
                     copyof="container.playermenuarrow", z__index=331,
                     **centred(cx, cy + DISPLAY[1] / 2 + 8, MENUARROW))
