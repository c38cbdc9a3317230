"""Buttons and check boxes of the table's option menu, top bar and more menu.

Each type gets its own pictures (pics/elements/<type>[_state].png, drawn from
themes/data/pokertable/tableview-elements.txt), so the aliases are written
out per type instead of copied from the shared button template.
"""
from tvcommon import txt

STATES = ("", "hovered", "disabled")


def picture(ctype, suffix=""):
    return "./pics/elements/%s%s.png" % (ctype.replace(".", "_"), suffix)


def typed_control(doc, kind, ctype, x, y, w, h, looks, texts):
    """The looks of a control type per state: `looks` maps each picture part
    to its picture suffix by state (normal, hovered, disabled); `texts` gives
    the text parts with their box (x, width) and size."""
    # Over the menu's background, which its element makes after its controls.
    doc.open("container", alias="container.%s.%s" % (kind, ctype), x=x, y=y, w=w, h=h, z__index=1)
    for state in STATES:
        stem = "%s.%s%s" % (kind, ctype, "." + state if state else "")
        for part, suffixes in looks:
            suffix = suffixes[STATES.index(state)]
            doc.leaf("pix", alias=stem + part, x=0, y=0, w=w, h=h, src=picture(ctype, suffix), z__index=1)
        for part, (tx, tw), size, align in texts:
            txt(doc, stem + part, tx, 0, tw, h, size=size, color="#8a8a8a" if state == "disabled" else "#ffffff",
                align=align, z__index=2)
    doc.close("container")


def typed_button(doc, ctype, x, y, w, h, text=True, text_box=None, size=15):
    """A button type: its picture, checked or not, and its text."""
    looks = ((".normal", ("", "_hovered", "_disabled")), (".checked", ("_checked", "_checked", "_disabled")))
    box = text_box or (6, w - 12)
    texts = [(part, box, size, "center") for part in (".text", ".text.checked")] if text else []
    typed_control(doc, "button", ctype, x, y, w, h, looks, texts)


def typed_checkbox(doc, ctype, x, y, w, h, size=15):
    """A check-box type: the box at the left, the text beside it."""
    looks = ((".unchecked", ("", "_hovered", "_disabled")),
             (".checked", ("_checked", "_checked", "_checked_disabled")))
    typed_control(doc, "checkbox", ctype, x, y, w, h, looks, [(".text", (40, w - 46), size, "left")])
