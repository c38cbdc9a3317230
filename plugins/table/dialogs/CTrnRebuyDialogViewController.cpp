/*
 * Names the twelve widgets of the rebuy and add-on form, each with its kind, and has the base
 * class build the form from them.
 */
#include "CTrnRebuyDialogViewController.h"

namespace {
using V = CDialogFormView;
// The controller addresses widgets by these same strings, so a rename has to be made in both
// places.
constexpr V::SEntry TrnRebuyWidgets[] = {
    {"GB_AccountBalance", V::GroupBox},     {"LB_EquatesCurrency", V::Label}, {"LB_EquatesCurrencyAmount", V::Label},
    {"LB_MainCurrency", V::Label},          {"LB_MainCurrencyAmount", V::Label}, {"PB_Refresh", V::Button},
    {"PB_RebuyAddon", V::Button},           {"PB_Cancel", V::Button},         {"LB_Countdown", V::Label},
    {"GB_Selection", V::GroupBox},          {"CB_SelectionSingle", V::CheckBox}, {"CB_SelectionDouble", V::CheckBox},
};
// Adding or removing a row stops the build until the count here is adjusted.
static_assert(sizeof TrnRebuyWidgets / sizeof TrnRebuyWidgets[0] == 12, "the form's widgets");
} // namespace

CTrnRebuyDialogViewController::CTrnRebuyDialogViewController(QObject* parent, QWidget* parentWidget,
                                                             Qt::WindowModality modality)
    : CDialogFormView(parent, parentWidget, Qt::Dialog | Qt::WindowCloseButtonHint, modality, TrnRebuyWidgets, true)
{
    CreateForm(QStringLiteral("trnrebuydlg"), QStringLiteral("res/ui/trnrebuydlg.ui"));
}

CTrnRebuyDialogViewController::~CTrnRebuyDialogViewController() = default;
