"""The checkboxes.xml document of both sets."""
from tvcommon import *  # noqa: F401,F403


def checkboxes_xml(doc):
    begin(doc)
    doc.open("elements")
    doc.open("container", alias="container.checkboxes", x=10, y=-130, w=300, h=120, valign="bottom", z__index=300)
    for index, name in enumerate(("checkfold", "check", "callany"), start=0):
        doc.leaf("container", alias="container[checkboxtype]", aliasparam="checkboxtype=preaction.%s" % name,
                 copyof="container.preactioncheckbox", x=0, y=index * 40, w=300, h=36)
    doc.close("container")
    doc.open("container", alias="container.checkboxes.menu", x=320, y=-130, w=240, h=120, valign="bottom",
             z__index=310)
    for index, name in enumerate(("sitout", "autopost", "muck"), start=0):
        doc.leaf("container", alias="container[checkboxtype]", aliasparam="checkboxtype=option.%s" % name,
                 copyof="container.checkbox", x=0, y=index * 40, w=240, h=36)
    doc.close("container")
    doc.close("elements")
    end(doc)
