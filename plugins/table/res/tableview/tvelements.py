"""Buttons and check boxes of the table's option menu, top bar and more menu.

Each type gets its own pictures (pics/elements/<type>[_state].png, drawn from
themes/data/pokertable/tableview-elements.txt), so the aliases are written
out per type instead of copied from the shared button template.
"""
from tvcommon import txt

STATES = ("", "hovered", "disabled")


def picture(ctype, suffix=""):
    return "./pics/elements/%s%s.png" % (ctype.replace(".", "_"), suffix)


def typed_button(doc, ctype, x, y, w, h, text=True, text_box=None, size=15):
    """The looks of the button type `ctype`: pictures and texts per state."""
    # Over the menu's background, which its element makes after its buttons.
    doc.open("container", alias="container.button." + ctype, x=x, y=y, w=w, h=h, z__index=1)
    for state in STATES:
        stem = "button.%s%s" % (ctype, "." + state if state else "")
        hovered, disabled = state == "hovered", state == "disabled"
        normal = "_disabled" if disabled else ("_hovered" if hovered else "")
        checked = "_disabled" if disabled else "_checked"
        doc.leaf("pix", alias=stem + ".normal", x=0, y=0, w=w, h=h, src=picture(ctype, normal), z__index=1)
        doc.leaf("pix", alias=stem + ".checked", x=0, y=0, w=w, h=h, src=picture(ctype, checked), z__index=1)
        if text:
            tx, tw = text_box or (6, w - 12)
            colour = "#8a8a8a" if disabled else "#ffffff"
            for part in (".text", ".text.checked"):
                txt(doc, stem + part, tx, 0, tw, h, size=size, color=colour, z__index=2)
    doc.close("container")


def typed_checkbox(doc, ctype, x, y, w, h, size=15):
    """The looks of the check-box type `ctype`: the box at the left, the text beside it."""
    doc.open("container", alias="container.checkbox." + ctype, x=x, y=y, w=w, h=h, z__index=1)
    for state in STATES:
        stem = "checkbox.%s%s" % (ctype, "." + state if state else "")
        hovered, disabled = state == "hovered", state == "disabled"
        unchecked = "_disabled" if disabled else ("_hovered" if hovered else "")
        checked = "_checked_disabled" if disabled else "_checked"
        doc.leaf("pix", alias=stem + ".unchecked", x=0, y=0, w=w, h=h, src=picture(ctype, unchecked), z__index=1)
        doc.leaf("pix", alias=stem + ".checked", x=0, y=0, w=w, h=h, src=picture(ctype, checked), z__index=1)
        txt(doc, stem + ".text", 40, 0, w - 46, h, size=size, color="#8a8a8a" if disabled else "#ffffff",
            align="left", z__index=2)
    doc.close("container")
