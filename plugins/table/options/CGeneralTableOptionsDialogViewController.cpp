/*
 * Describes a form of five check boxes as a table of widget names and kinds, which the constructor
 * passes to the base view together with the form's name.
 */
#include "CGeneralTableOptionsDialogViewController.h"

namespace {
using V = CDialogFormView;
// Static storage keeps the table alive for as long as a view may refer to it.
constexpr V::SEntry GeneralTableOptionsWidgets[] = {
    {"CB_FreeCheck", V::CheckBox}, {"CB_DisableTablePopup", V::CheckBox},      {"CB_ShowBestHand", V::CheckBox},
    {"CB_SaveHH", V::CheckBox},    {"CB_WaitForBigBlindDefault", V::CheckBox},
};
} // namespace

CGeneralTableOptionsDialogViewController::CGeneralTableOptionsDialogViewController(QObject* parent)
    : CTableOptionsView(parent, QStringLiteral("generaltableoptions"), GeneralTableOptionsWidgets)
{
}

CGeneralTableOptionsDialogViewController::~CGeneralTableOptionsDialogViewController() = default;
