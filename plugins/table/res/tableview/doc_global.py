"""The global.xml document of both sets."""
from tvcommon import *  # noqa: F401,F403


def global_xml(doc, large):
    begin(doc)
    doc.open("elements")
    doc.open("container", alias="container.dealerchip[plyindex]", w=DEALERCHIP[0], h=DEALERCHIP[1])
    doc.leaf("pix", alias="[plyindex].dealerchip", x=0, y=0, w=DEALERCHIP[0], h=DEALERCHIP[1],
             src="./pics/table/dealerchip.png")
    doc.close("container")
    doc.open("container", alias="container.currentplayerlight[plyindex]", w=LIGHT[0], h=LIGHT[1])
    doc.leaf("pix", alias="[plyindex].currentplayerlight", x=0, y=0, w=LIGHT[0], h=LIGHT[1],
             src="./pics/table/currentplayerlight.png")
    doc.close("container")
    button_states(doc, "button", "buttontype", "buttonstate",
                  [(".normal", ""), (".checked", "_checked"), (".text", None), (".text.checked", None)])
    button_states(doc, "checkbox", "checkboxtype", "checkboxstate",
                  [(".checked", "_checked"), (".unchecked", ""), (".text", None)])
    variants = ["moremenubutton", "dealmeoutmenubutton", "actionbutton", "customsliderbutton"]
    if large:
        variants.append("minmaxbutton")
    variants.append("minusplus")
    if large:
        variants += ["chatdialogtabs", "chatdialog.notes.menubutton"]
    for name in variants:
        doc.leaf("container", alias="container." + name, copyof="container.button")
    doc.leaf("container", alias="container.preactioncheckbox", copyof="container.checkbox")
    doc.close("elements")
    end(doc)
