"""Drawing kinds of the player menu, the table icons and the deck cut."""


def _svg(w, h, body):
    return ("<svg xmlns='http://www.w3.org/2000/svg' width='%d' height='%d' viewBox='0 0 24 24' "
            "preserveAspectRatio='xMidYMid meet'>%s</svg>\n" % (w, h, body))


# Each symbol is drawn on a 24 x 24 grid in one colour.
SYMBOLS = {
    "cascade": "<rect x='2' y='2' width='12' height='9' fill='none' stroke='{c}' stroke-width='2'/>"
               "<rect x='6' y='7' width='12' height='9' fill='#1a1a1a' stroke='{c}' stroke-width='2'/>"
               "<rect x='10' y='12' width='12' height='9' fill='#1a1a1a' stroke='{c}' stroke-width='2'/>",
    "tile": "<rect x='2' y='3' width='9' height='8' fill='none' stroke='{c}' stroke-width='2'/>"
            "<rect x='13' y='3' width='9' height='8' fill='none' stroke='{c}' stroke-width='2'/>"
            "<rect x='2' y='13' width='9' height='8' fill='none' stroke='{c}' stroke-width='2'/>"
            "<rect x='13' y='13' width='9' height='8' fill='none' stroke='{c}' stroke-width='2'/>",
    "originalsize": "<rect x='3' y='5' width='18' height='14' fill='none' stroke='{c}' stroke-width='2'/>"
                    "<path d='M7 9 h4 M7 9 v4 M17 15 h-4 M17 15 v-4' stroke='{c}' stroke-width='2' fill='none'/>",
    "soundon": "<path d='M3 9 h4 l5 -4 v14 l-5 -4 h-4 z' fill='{c}'/>"
               "<path d='M15 8 q3 4 0 8 M18 5 q6 7 0 14' stroke='{c}' stroke-width='2' fill='none'/>",
    "soundoff": "<path d='M3 9 h4 l5 -4 v14 l-5 -4 h-4 z' fill='{c}'/>"
                "<path d='M15 9 l6 6 M21 9 l-6 6' stroke='#d04040' stroke-width='2.5'/>",
    "options": "<circle cx='12' cy='12' r='4' fill='none' stroke='{c}' stroke-width='3'/>"
               "<path d='M12 2 v4 M12 18 v4 M2 12 h4 M18 12 h4 M5 5 l3 3 M16 16 l3 3 M19 5 l-3 3 M8 16 l-3 3' "
               "stroke='{c}' stroke-width='3'/>",
    "notes": "<rect x='5' y='3' width='14' height='18' rx='2' fill='none' stroke='{c}' stroke-width='2'/>"
             "<path d='M8 8 h8 M8 12 h8 M8 16 h5' stroke='{c}' stroke-width='2'/>",
    "buddyadd": "<circle cx='10' cy='8' r='4' fill='{c}'/><path d='M2 21 q8 -11 16 0 z' fill='{c}'/>"
                "<path d='M19 6 v8 M15 10 h8' stroke='#60d060' stroke-width='2.5'/>",
    "buddyremove": "<circle cx='10' cy='8' r='4' fill='{c}'/><path d='M2 21 q8 -11 16 0 z' fill='{c}'/>"
                   "<path d='M15 10 h8' stroke='#d04040' stroke-width='2.5'/>",
    "chatblock": "<path d='M3 4 h18 v12 h-10 l-5 4 v-4 h-3 z' fill='none' stroke='{c}' stroke-width='2'/>"
                 "<path d='M7 7 l10 6 M17 7 l-10 6' stroke='#d04040' stroke-width='2.5'/>",
    "chatunblock": "<path d='M3 4 h18 v12 h-10 l-5 4 v-4 h-3 z' fill='none' stroke='{c}' stroke-width='2'/>"
                   "<path d='M7 10 l3 3 l7 -7' stroke='#60d060' stroke-width='2.5' fill='none'/>",
    # The hand-history window's paging: to the oldest, older, newer, newest.
    "first": "<rect x='4' y='5' width='3' height='14' fill='{c}'/><path d='M20 5 v14 l-11 -7 z' fill='{c}'/>",
    "previous": "<path d='M18 5 v14 l-11 -7 z' fill='{c}'/>",
    "next": "<path d='M6 5 v14 l11 -7 z' fill='{c}'/>",
    "last": "<path d='M4 5 v14 l11 -7 z' fill='{c}'/><rect x='17' y='5' width='3' height='14' fill='{c}'/>",
    "arrowopen": "<path d='M4 8 l8 8 l8 -8 z' fill='{c}'/>",
    "arrowclose": "<path d='M4 16 l8 -8 l8 8 z' fill='{c}'/>",
}


def symbol(w, h, name, colour="#e8e8e8"):
    return _svg(w, h, SYMBOLS[name].format(c=colour))


def menupanel(w, h, fill, edge):
    return ("<svg xmlns='http://www.w3.org/2000/svg' width='%d' height='%d' viewBox='0 0 %d %d'>"
            "<rect x='1' y='1' width='%d' height='%d' rx='6' fill='%s' fill-opacity='0.93' stroke='%s' "
            "stroke-width='2'/></svg>\n" % (w, h, w, h, w - 2, h - 2, fill, edge))


KINDS = dict(symbol=symbol, menupanel=menupanel)
