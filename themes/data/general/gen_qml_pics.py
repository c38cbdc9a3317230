#!/usr/bin/env python3
"""Writes the pictures of the QML lobby's controls, game lists and table list
as SVG drawings into a general theme's qml/pics folder, in the colours of
that theme. The build renders every one to the PNG the pages load.

usage: gen_qml_pics.py classic|night output-pics-folder
"""
import os
import sys

# Theme 1's colours and, beside them, Night's (as theme2.palette pairs them).
COLOURS = {
    "classic": dict(page="#1f2a33", tree="#17212a", panel="#26333d", disabled="#34434e", frame="#45555f",
                    text="#e8edf0", button="#2f6f8f", edge="#4d93b5", hover="#3b84a8", pressed="#255a74",
                    faint="#8a9aa5", accent="#bd1f2a", row1="#f4f7f9", row2="#e8edf0"),
    "night": dict(page="#121214", tree="#0a0a0b", panel="#1c1c20", disabled="#26262b", frame="#3a3a40",
                  text="#e9e4d8", button="#c8891a", edge="#e0a63a", hover="#dc9c2a", pressed="#9e6a12",
                  faint="#7d776c", accent="#d0402a", row1="#1e1e22", row2="#26262b"),
}


def svg(width, height, body):
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">\n%s</svg>\n'
            % (width, height, width, height, body))


def box(width, height, fill, stroke=None, radius=4, inset=0.5):
    edge = ' stroke="%s" stroke-width="1"' % stroke if stroke else ""
    return svg(width, height, '  <rect x="%g" y="%g" width="%g" height="%g" rx="%d" fill="%s"%s/>\n'
               % (inset, inset, width - 2 * inset, height - 2 * inset, radius, fill, edge))


def arrow(width, height, direction, fill, back=None):
    w, h = width, height
    points = {
        "up": "%g,%g %g,%g %g,%g" % (w / 2, h * 0.3, w * 0.75, h * 0.7, w * 0.25, h * 0.7),
        "down": "%g,%g %g,%g %g,%g" % (w * 0.25, h * 0.3, w * 0.75, h * 0.3, w / 2, h * 0.7),
        "left": "%g,%g %g,%g %g,%g" % (w * 0.3, h / 2, w * 0.7, h * 0.25, w * 0.7, h * 0.75),
        "right": "%g,%g %g,%g %g,%g" % (w * 0.3, h * 0.25, w * 0.7, h / 2, w * 0.3, h * 0.75),
    }[direction]
    body = ""
    if back:
        body += '  <rect width="%d" height="%d" fill="%s"/>\n' % (w, h, back)
    body += '  <polygon points="%s" fill="%s"/>\n' % (points, fill)
    return svg(w, h, body)


def check(c, checked, hover, disabled):
    fill = c["disabled"] if disabled else (c["hover"] if hover else c["panel"])
    body = '  <rect x="1" y="1" width="14" height="14" rx="3" fill="%s" stroke="%s"/>\n' % (fill, c["edge"])
    if checked:
        body += '  <polyline points="4,8 7,11 12,4" fill="none" stroke="%s" stroke-width="2"/>\n' % c["text"]
    return svg(16, 16, body)


def sort_arrows(c, width, height, which):
    up = c["text"] if which == "asc" else c["faint"]
    down = c["text"] if which == "desc" else c["faint"]
    mid = width / 2
    return svg(width, height,
               '  <polygon points="%g,2 %g,%g %g,%g" fill="%s"/>\n' % (mid, mid + 4, height / 2 - 1, mid - 4, height / 2 - 1, up)
               + '  <polygon points="%g,%g %g,%g %g,%g" fill="%s"/>\n'
               % (mid - 4, height / 2 + 1, mid + 4, height / 2 + 1, mid, height - 2, down))


def pictures(c):
    p = {}
    for name, checked, hover, disabled in [("checked", 1, 0, 0), ("checked_hover", 1, 1, 0), ("unchecked", 0, 0, 0),
                                           ("unchecked_hover", 0, 1, 0), ("unchecked_disabled", 0, 0, 1)]:
        p["checkbox/%s" % name] = check(c, checked, hover, disabled)
    p["onoffswitch/switch_bg"] = box(40, 16, c["tree"], c["frame"], 8)
    p["onoffswitch/thumb_off"] = svg(16, 16, '  <circle cx="8" cy="8" r="7" fill="%s"/>\n' % c["faint"])
    p["onoffswitch/thumb_on"] = svg(16, 16, '  <circle cx="8" cy="8" r="7" fill="%s"/>\n' % c["button"])
    for d in ("up", "down"):
        p["scrollbar/arrow_%s" % d] = arrow(16, 17, d, c["text"], c["panel"])
        p["scrollbar/arrow_%s_pushed" % d] = arrow(16, 17, d, c["text"], c["pressed"])
    for d in ("left", "right"):
        p["scrollbar/arrow_%s" % d] = arrow(17, 16, d, c["text"], c["panel"])
        p["scrollbar/arrow_%s_pushed" % d] = arrow(17, 16, d, c["text"], c["pressed"])
    p["scrollbar/thumb"] = box(12, 24, c["button"], c["edge"], 3)
    p["scrollbar/thumb_pushed"] = box(12, 24, c["pressed"], c["edge"], 3)
    p["scrollbar/thumbh"] = box(24, 12, c["button"], c["edge"], 3)
    p["scrollbar/thumbh_pushed"] = box(24, 12, c["pressed"], c["edge"], 3)
    p["lobby/lobby_bg"] = svg(990, 660, '  <defs><linearGradient id="g" x1="0" y1="0" x2="0" y2="1">'
                              '<stop offset="0" stop-color="%s"/><stop offset="1" stop-color="%s"/>'
                              '</linearGradient></defs>\n  <rect width="990" height="660" fill="url(#g)"/>\n'
                              % (c["panel"], c["tree"]))
    p["lobby/userarea/cartoonavatarmask"] = svg(70, 70, '  <circle cx="35" cy="35" r="35" fill="#000000"/>\n')
    p["lobby/userarea/customavatarmask"] = svg(70, 70, '  <rect width="70" height="70" rx="10" fill="#000000"/>\n')
    g = "lobby/gamelists/"
    p[g + "filter/slider/slider_bg"] = box(7, 239, c["tree"], c["frame"], 3)
    p[g + "filter/slider/chunk"] = svg(15, 1, '  <rect width="15" height="1" fill="%s"/>\n' % c["faint"])
    p[g + "filter/slider/thumb_min"] = svg(21, 11, '  <polygon points="0,0 21,0 10.5,11" fill="%s"/>\n' % c["button"])
    p[g + "filter/slider/thumb_max"] = svg(21, 11, '  <polygon points="10.5,0 21,11 0,11" fill="%s"/>\n' % c["button"])
    p[g + "filter/filter_bg"] = box(370, 360, c["panel"], c["edge"], 6)
    p[g + "contentarea_bg"] = svg(16, 443, '  <rect width="16" height="443" fill="%s"/>\n' % c["page"])
    p[g + "buttonbar_bg"] = box(730, 52, c["tree"], c["frame"], 4)
    p[g + "contentarea_listbg"] = box(734, 375, c["tree"], c["frame"], 4)
    p[g + "contentarea_webviewbg"] = box(734, 443, c["tree"], c["frame"], 4)
    p[g + "topselection_bg"] = box(60, 35, c["panel"], c["frame"], 2)
    p[g + "topselection_bg_sel"] = box(60, 35, c["button"], c["edge"], 2)
    p[g + "topselection_bg_hover"] = box(60, 35, c["hover"], c["edge"], 2)
    for base, w, h in (("sortby_arrows", 16, 16), ("sortby_arrows2", 12, 16)):
        p[g + "sort/" + base] = sort_arrows(c, w, h, "")
        p[g + "sort/" + base + "_asc"] = sort_arrows(c, w, h, "asc")
        p[g + "sort/" + base + "_desc"] = sort_arrows(c, w, h, "desc")
    p[g + "sort/sortentry_bg"] = box(177, 38, c["panel"], c["frame"], 0)
    t = g + "tablelist/"
    p[t + "table_heading"] = box(715, 29, c["panel"], c["frame"], 0)
    p[t + "opentable_button_bg"] = box(137, 52, c["button"], c["edge"], 6)
    p[t + "opentable_button_bg_hovered"] = box(137, 52, c["hover"], c["edge"], 6)
    p[t + "opentable_button_bg_disabled"] = box(137, 52, c["disabled"], c["frame"], 6)
    p[t + "table_delegate_bg"] = box(715, 45, c["panel"], c["frame"], 3)
    p[t + "table_delegate_bg_sel"] = box(715, 65, c["pressed"], c["edge"], 3)
    p[t + "table_delegate2_bg"] = svg(715, 22, '  <rect width="715" height="22" fill="%s"/>\n' % c["row1"])
    p[t + "table_delegate2_bg2"] = svg(715, 22, '  <rect width="715" height="22" fill="%s"/>\n' % c["row2"])
    p[t + "table_delegate2_bg_sel"] = svg(715, 22, '  <rect width="715" height="22" fill="%s"/>\n' % c["button"])
    for kind, colour in (("seatme", c["button"]), ("joinwl", c["pressed"]), ("leavewl", c["accent"])):
        p[t + kind + "_button_bg"] = box(84, 28, colour, c["edge"], 4)
        p[t + kind + "_button_bg_hovered"] = box(84, 28, c["hover"], c["edge"], 4)
        p[t + kind + "_button2_bg"] = box(84, 20, colour, c["edge"], 3)
        p[t + kind + "_button2_bg_hovered"] = box(84, 20, c["hover"], c["edge"], 3)
    for kind in ("sortby", "filter"):
        p[t + kind + "_button_bg"] = box(108, 52, c["button"], c["edge"], 6)
        p[t + kind + "_button_bg_open"] = box(108, 52, c["pressed"], c["edge"], 6)
        p[t + kind + "_button_bg_hovered"] = box(108, 52, c["hover"], c["edge"], 6)
    m = "lobby/moneyswitch/"
    p[m + "moneyswitch_bg"] = box(252, 52, c["tree"], c["frame"], 6)
    p[m + "thumb"] = svg(19, 12, '  <rect width="19" height="12" rx="6" fill="%s"/>\n' % c["button"])
    p[m + "upgradebutton_bg"] = box(137, 52, c["button"], c["edge"], 6)
    p[m + "upgradebutton_bg_hovered"] = box(137, 52, c["hover"], c["edge"], 6)
    p[m + "upgradebutton_bg_pushed"] = box(137, 52, c["pressed"], c["edge"], 6)
    p.update(user_and_top_pictures(c))
    p.update(game_selection_pictures(c))
    p.update(tournament_list_pictures(c))
    p.update(info_area_pictures(c))
    return p


def star(cx, cy, r, fill):
    import math
    points = []
    for i in range(10):
        radius = r if i % 2 == 0 else r * 0.45
        angle = math.pi / 2 + i * math.pi / 5
        points.append("%.1f,%.1f" % (cx + radius * math.cos(angle), cy - radius * math.sin(angle)))
    return '  <polygon points="%s" fill="%s"/>\n' % (" ".join(points), fill)


def user_and_top_pictures(c):
    """The user area's and the top area's pictures."""
    p = {}
    u = "lobby/userarea/"
    p[u + "avatar_bg"] = box(155, 120, c["tree"], c["frame"], 0)
    p[u + "login_bg"] = box(385, 120, c["panel"], c["frame"], 0)
    p[u + "info_bg"] = box(385, 120, c["panel"], c["frame"], 0)
    p[u + "lineedit_bg"] = box(170, 27, c["tree"], c["edge"], 3)
    p[u + "moneylabel_bg"] = box(255, 27, c["tree"], c["frame"], 3)
    for kind, colour in (("login", c["button"]), ("logout", c["accent"]), ("deposit", c["button"]),
                         ("refresh", c["pressed"])):
        p[u + kind + "_button_bg"] = box(100, 27, colour, c["edge"], 4)
        p[u + kind + "_button_bg_hover"] = box(100, 27, c["hover"], c["edge"], 4)
    for d, name in (("left", "previous"), ("right", "next")):
        p[u + "arrow_" + name] = arrow(20, 30, d, c["faint"])
        p[u + "arrow_" + name + "_hovered"] = arrow(20, 30, d, c["text"])
    p[u + "customavatarfg"] = svg(84, 84, '  <rect x="1" y="1" width="82" height="82" rx="12" fill="none" '
                                  'stroke="%s" stroke-width="2"/>\n' % c["edge"])
    p[u + "noavatar"] = svg(70, 70, '  <rect width="70" height="70" rx="10" fill="%s"/>\n'
                            '  <circle cx="35" cy="27" r="13" fill="%s"/>\n'
                            '  <path d="M12,66 Q35,30 58,66 Z" fill="%s"/>\n' % (c["panel"], c["faint"], c["faint"]))
    # One background and one label per VIP level: more stars, warmer colours.
    levels = ["#8c7853", "#a8a9ad", "#d4af37", "#5fa8d3", "#b9f2ff"]
    for level, colour in enumerate(levels, 1):
        p[u + "viplevel%d_bg" % level] = svg(125, 97, '  <rect x="1" y="1" width="123" height="95" rx="10" '
                                             'fill="%s" fill-opacity="0.35" stroke="%s" stroke-width="2"/>\n'
                                             % (colour, colour))
        stars = "".join(star(60.5 - (level - 1) * 9 + i * 18, 13, 8, c["page"]) for i in range(level))
        p[u + "viplevel%d_label" % level] = svg(121, 26, '  <rect x="0.5" y="0.5" width="120" height="25" rx="6" '
                                                'fill="%s"/>\n%s' % (colour, stars))
    t = "lobby/toparea/"
    p[t + "toparea_bg"] = svg(990, 97, '  <defs><linearGradient id="g" x1="0" y1="0" x2="0" y2="1">'
                              '<stop offset="0" stop-color="%s"/><stop offset="1" stop-color="%s"/>'
                              '</linearGradient></defs>\n  <rect width="990" height="97" fill="url(#g)"/>\n'
                              '  <rect y="95" width="990" height="2" fill="%s"/>\n' % (c["panel"], c["page"], c["edge"]))
    p[t + "jackpot_bg"] = svg(390, 80, '  <rect x="1" y="1" width="388" height="78" rx="10" fill="%s" stroke="%s" '
                              'stroke-width="2"/>\n' % (c["tree"], c["accent"])
                              + star(40, 40, 22, c["accent"]) + star(40, 40, 10, c["text"])
                              + '  <rect x="72" y="24" width="80" height="4" rx="2" fill="%s"/>\n'
                              '  <rect x="72" y="38" width="64" height="4" rx="2" fill="%s"/>\n'
                              '  <rect x="72" y="52" width="72" height="4" rx="2" fill="%s"/>\n'
                              % (c["edge"], c["edge"], c["edge"]))
    p[t + "spinner_bg"] = svg(20, 30, '  <defs><linearGradient id="s" x1="0" y1="0" x2="0" y2="1">'
                              '<stop offset="0" stop-color="#000000"/><stop offset="0.5" stop-color="%s"/>'
                              '<stop offset="1" stop-color="#000000"/></linearGradient></defs>\n'
                              '  <rect x="0.5" y="0.5" width="19" height="29" fill="url(#s)" stroke="%s"/>\n'
                              % (c["panel"], c["frame"]))
    return p


# Glyphs of the game selection's icons, drawn on a 24 x 24 grid.
GLYPHS = {
    "spade": '<path d="M12 3 C16 8 20 10 20 14 C20 17 17 18.5 14 16.5 L15 21 L9 21 L10 16.5 C7 18.5 4 17 4 14'
             ' C4 10 8 8 12 3 Z" fill="%(f)s"/>',
    "bolt": '<polygon points="13,2 5,14 11,14 9,22 19,9 13,9 15,2" fill="%(f)s"/>',
    "cards": '<rect x="3" y="5" width="11" height="15" rx="2" fill="none" stroke="%(f)s" stroke-width="2"/>'
             '<rect x="10" y="3" width="11" height="15" rx="2" fill="%(f)s"/>',
    "trophy": '<path d="M6 3 H18 V9 C18 13 15 15 12 15 C9 15 6 13 6 9 Z" fill="%(f)s"/>'
              '<rect x="10" y="15" width="4" height="4" fill="%(f)s"/><rect x="7" y="19" width="10" height="2" fill="%(f)s"/>'
              '<path d="M6 5 H3 C3 9 5 10 6 10 M18 5 H21 C21 9 19 10 18 10" fill="none" stroke="%(f)s" stroke-width="1.5"/>',
    "clock": '<circle cx="12" cy="12" r="9" fill="none" stroke="%(f)s" stroke-width="2"/>'
             '<polyline points="12,6 12,12 16,14" fill="none" stroke="%(f)s" stroke-width="2"/>',
    "beam": '<circle cx="12" cy="12" r="3" fill="%(f)s"/><circle cx="12" cy="12" r="7" fill="none" stroke="%(f)s"'
            ' stroke-width="1.5"/><circle cx="12" cy="12" r="10.5" fill="none" stroke="%(f)s" stroke-width="1"/>',
    "book": '<path d="M4 4 H10 C11 4 12 5 12 6 V20 C12 19 11 18 10 18 H4 Z M20 4 H14 C13 4 12 5 12 6 V20'
            ' C12 19 13 18 14 18 H20 Z" fill="%(f)s"/>',
    "gear": '<circle cx="12" cy="12" r="6" fill="none" stroke="%(f)s" stroke-width="4" stroke-dasharray="3 2"/>'
            '<circle cx="12" cy="12" r="2.5" fill="%(f)s"/>',
    "house": '<polygon points="12,3 22,12 19,12 19,21 5,21 5,12 2,12" fill="%(f)s"/>',
    "chip": '<circle cx="12" cy="12" r="9" fill="%(f)s"/><circle cx="12" cy="12" r="5" fill="none" stroke="%(b)s"'
            ' stroke-width="2" stroke-dasharray="2.5 2"/>',
    "diamond": '<polygon points="12,2 20,12 12,22 4,12" fill="%(f)s"/>',
    "heart": '<path d="M12 21 C6 15 3 12 3 8 C3 5 5 3 8 3 C10 3 11 4 12 6 C13 4 14 3 16 3 C19 3 21 5 21 8'
             ' C21 12 18 15 12 21 Z" fill="%(f)s"/>',
    "club": '<circle cx="12" cy="7" r="4" fill="%(f)s"/><circle cx="7" cy="13" r="4" fill="%(f)s"/>'
            '<circle cx="17" cy="13" r="4" fill="%(f)s"/><polygon points="11,12 13,12 15,21 9,21" fill="%(f)s"/>',
    "seven": '<rect x="3" y="3" width="18" height="18" rx="3" fill="none" stroke="%(f)s" stroke-width="2"/>'
             '<polyline points="8,7 16,7 11,18" fill="none" stroke="%(f)s" stroke-width="2.5"/>',
    "five": '<rect x="3" y="3" width="18" height="18" rx="3" fill="none" stroke="%(f)s" stroke-width="2"/>'
            '<polyline points="16,7 9,7 8.5,11.5 13,11 15,13.5 13.5,17 8,17" fill="none" stroke="%(f)s" stroke-width="2"/>',
    "wheel": '<circle cx="12" cy="12" r="9" fill="none" stroke="%(f)s" stroke-width="3" stroke-dasharray="6 4"/>',
    "person": '<circle cx="12" cy="7" r="4" fill="%(f)s"/><path d="M4 21 C4 15 8 13 12 13 C16 13 20 15 20 21 Z"'
              ' fill="%(f)s"/>',
}

# The game types' icons by their names, and the games' by their caption keys.
TYPE_GLYPHS = {"qs": "bolt", "rg": "spade", "trn": "trophy", "sng": "clock", "beam": "beam", "ot": "book",
               "options": "gear", "home": "house"}
GAME_GLYPHS = {"game_holdem": "spade", "game_omaha": "heart", "game_omaha_hilo": "diamond", "game_7card": "seven",
               "game_7card_hilo": "seven", "game_nbb": "spade", "game_badugi": "club", "game_2to7": "cards",
               "game_5card": "five", "game_7card_choice": "cards", "gt_holdem": "spade", "gt_omaha": "heart",
               "gt_7cardstud": "seven", "gt_draw": "cards", "gt_tournaments": "trophy", "gt_sitandgos": "clock",
               "gt_beams": "beam", "gt_gamerules": "book"}


def glyph(name, fill, back, size=24):
    return svg(size, size, '  <g transform="scale(%g)">%s</g>\n' % (size / 24.0, GLYPHS[name] % {"f": fill, "b": back}))


def game_selection_pictures(c):
    p = {}
    s = "lobby/gameselection/"
    p[s + "menubg"] = svg(240, 443, '  <rect width="240" height="443" fill="%s"/>\n'
                          '  <rect x="239" width="1" height="443" fill="%s"/>\n' % (c["tree"], c["frame"]))
    p[s + "gametype_bg"] = box(240, 43, c["panel"], c["frame"], 0)
    p[s + "gametype_bg_hover"] = box(240, 43, c["hover"], c["edge"], 0)
    p[s + "gametype_bg_sel"] = box(240, 43, c["button"], c["edge"], 0)
    p[s + "gametype_bg_min"] = box(47, 43, c["panel"], c["frame"], 0)
    p[s + "gametype_bg_hover_min"] = box(47, 43, c["hover"], c["edge"], 0)
    p[s + "game_bg"] = svg(240, 36, '  <rect width="240" height="36" fill="%s"/>\n'
                           '  <rect y="35" width="240" height="1" fill="%s"/>\n' % (c["page"], c["frame"]))
    p[s + "game_bg_hover"] = svg(240, 36, '  <rect width="240" height="36" fill="%s"/>\n' % c["disabled"])
    p[s + "game_bg_sel"] = svg(240, 36, '  <rect width="240" height="36" fill="%s"/>\n'
                               '  <rect width="5" height="36" fill="%s"/>\n' % (c["pressed"], c["accent"]))
    p[s + "home_bg"] = box(47, 43, c["panel"], c["frame"], 0)
    p[s + "home_bg_hover"] = box(47, 43, c["hover"], c["edge"], 0)
    p[s + "cashier_bg"] = box(240, 56, c["button"], c["edge"], 0)
    p[s + "cashier_bg_hover"] = box(240, 56, c["hover"], c["edge"], 0)
    p[s + "cashier_bg_disabled"] = box(240, 56, c["disabled"], c["frame"], 0)
    p[s + "cashier"] = glyph("chip", c["text"], c["button"], 40)
    for name, shape in TYPE_GLYPHS.items():
        p[s + name] = glyph(shape, c["faint"], c["panel"])
        p[s + name + "_sel"] = glyph(shape, c["text"], c["button"])
        p[s + name + "_hover"] = glyph(shape, c["text"], c["hover"])
        p[s + name + "_min_hover"] = glyph(shape, c["text"], c["hover"])
    for name, shape in GAME_GLYPHS.items():
        p[s + name] = glyph(shape, c["faint"], c["page"])
        p[s + name + "_sel"] = glyph(shape, c["text"], c["pressed"])
        p[s + name + "_hover"] = glyph(shape, c["text"], c["disabled"])
    q = "lobby/gamelists/quickview/"
    p[q + "listview_bg"] = box(172, 320, c["tree"], c["frame"], 6)
    for n in (2, 3, 4):
        # The front of a column still waiting for the choice on its left.
        p[q + "listview_bg_%d" % n] = svg(172, 320, '  <rect x="0.5" y="0.5" width="171" height="319" rx="6" fill="%s"'
                                          ' stroke="%s"/>\n  <g transform="translate(62,136) scale(2)">%s</g>\n'
                                          % (c["panel"], c["frame"],
                                             '<polygon points="16,4 6,12 16,20" fill="%s"/>' % c["faint"]))
    p[q + "seatme_button_bg"] = box(137, 52, c["button"], c["edge"], 6)
    p[q + "seatme_button_bg_hovered"] = box(137, 52, c["hover"], c["edge"], 6)
    p[q + "seatme_button_bg_disabled"] = box(137, 52, c["disabled"], c["frame"], 6)
    p["lobby/gamelists/webview/load_wheel"] = glyph("wheel", c["button"], c["page"], 150)
    return p


def tournament_list_pictures(c):
    p = {}
    for kind in ("trn", "sng"):
        t = "lobby/gamelists/%slist/" % kind
        p[t + kind + "_heading"] = box(715, 29, c["panel"], c["frame"], 0)
        p[t + kind + "_delegate_bg"] = box(715, 45, c["panel"], c["frame"], 3)
        p[t + kind + "_delegate_bg_sel"] = box(715, 65, c["pressed"], c["edge"], 3)
        p[t + kind + "_delegate2_bg"] = svg(715, 22, '  <rect width="715" height="22" fill="%s"/>\n' % c["row1"])
        p[t + kind + "_delegate2_bg2"] = svg(715, 22, '  <rect width="715" height="22" fill="%s"/>\n' % c["row2"])
        p[t + kind + "_delegate2_bg_sel"] = svg(715, 22, '  <rect width="715" height="22" fill="%s"/>\n' % c["button"])
        for button, colour in (("register", c["button"]), ("unregister", c["accent"])):
            p[t + button + "_button_bg"] = box(84, 28, colour, c["edge"], 4)
            p[t + button + "_button_bg_hovered"] = box(84, 28, c["hover"], c["edge"], 4)
            p[t + button + "_button2_bg"] = box(84, 20, colour, c["edge"], 3)
            p[t + button + "_button2_bg_hovered"] = box(84, 20, c["hover"], c["edge"], 3)
        p[t + "gotolobby_button_bg"] = box(137, 52, c["button"], c["edge"], 6)
        p[t + "gotolobby_button_bg_hovered"] = box(137, 52, c["hover"], c["edge"], 6)
        p[t + "gotolobby_button_bg_disabled"] = box(137, 52, c["disabled"], c["frame"], 6)
        for button in ("sortby", "filter"):
            p[t + button + "_button_bg"] = box(108, 52, c["button"], c["edge"], 6)
            p[t + button + "_button_bg_open"] = box(108, 52, c["pressed"], c["edge"], 6)
            p[t + button + "_button_bg_hovered"] = box(108, 52, c["hover"], c["edge"], 6)
    p["lobby/gamelists/trnlist/clock"] = glyph("clock", c["text"], c["panel"], 17)
    p["lobby/gamelists/trnlist/players"] = glyph("person", c["text"], c["panel"], 16)
    return p


def info_area_pictures(c):
    """The information area under the game lists: its backdrop, the counts
    strip, the buddy-list button and the two small icons of its pages."""
    p = {}
    i = "lobby/infoarea/"
    p[i + "infoarea_bg"] = svg(450, 120, '  <defs><linearGradient id="g" x1="0" y1="0" x2="0" y2="1">'
                               '<stop offset="0" stop-color="%s"/><stop offset="1" stop-color="%s"/>'
                               '</linearGradient></defs>\n  <rect width="450" height="120" fill="url(#g)"/>\n'
                               '  <rect x="0.5" y="0.5" width="449" height="119" fill="none" stroke="%s"/>\n'
                               % (c["panel"], c["tree"], c["frame"]))
    p[i + "counts_bg"] = box(190, 32, c["tree"], c["frame"], 6)
    p[i + "buddylist_button_bg"] = box(138, 52, c["button"], c["edge"], 6)
    p[i + "buddylist_button_bg_hover"] = box(138, 52, c["hover"], c["edge"], 6)
    p[i + "buddylist_button_bg_disabled"] = box(138, 52, c["disabled"], c["frame"], 6)
    p[i + "players"] = glyph("person", c["text"], c["panel"], 16)
    p[i + "cash"] = svg(16, 16, '  <circle cx="8" cy="8" r="7" fill="%s" stroke="%s"/>\n'
                        '  <rect x="7" y="3" width="2" height="10" fill="%s"/>\n'
                        '  <rect x="5" y="5" width="6" height="2" fill="%s"/>\n'
                        '  <rect x="5" y="9" width="6" height="2" fill="%s"/>\n'
                        % (c["button"], c["edge"], c["text"], c["text"], c["text"]))
    return p


def main():
    if len(sys.argv) != 3 or sys.argv[1] not in COLOURS:
        sys.exit(__doc__)
    for name, text in sorted(pictures(COLOURS[sys.argv[1]]).items()):
        path = os.path.join(sys.argv[2], name + ".svg")
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w", encoding="utf-8") as target:
            target.write(text)


if __name__ == "__main__":
    main()
