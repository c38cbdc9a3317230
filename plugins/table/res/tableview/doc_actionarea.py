"""The actionarea.xml document of both sets."""
from tvcommon import *  # noqa: F401,F403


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
