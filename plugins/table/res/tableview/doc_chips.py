"""The chips.xml document of both sets."""
from tvcommon import *  # noqa: F401,F403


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
        # Side amounts reach past the item, so long amounts are not cut short.
        ("container.chipitemleft", (0, 10), (42, 10, 90, 20, "left")),
        ("container.chipitemright", (40, 10), (-52, 10, 90, 20, "right")),
        ("container.potitemcenter", (20, 0), (0, 40, w, 20, "center")),
        ("container.potitemleft", (0, 10), (42, 10, 90, 20, "left")),
        ("container.potitemright", (40, 10), (-52, 10, 90, 20, "right")),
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
