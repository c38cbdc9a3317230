/*
 * Names the widgets of the auto top-up form with their kinds and hands that table to the general
 * form view. Once a form is set, the two multiplier fields are limited to whole numbers. The two
 * percentage boxes are filled here, while other combo boxes go to the base class. Widgets are
 * looked up by name, and one that is missing or of another type is skipped.
 */
#include "CAutoTopUpDlgViewController.h"

#include <QComboBox>
#include <QIntValidator>
#include <QLineEdit>

namespace {
using V = CDialogFormView;
constexpr V::SEntry TopUpWidgets[] = {
    {"GB_FL_AutoTopUp", V::GroupBox},   {"RB_FL_OutOfChips", V::Radio},     {"RB_FL_Percent", V::Radio},
    {"CO_FL_Percent", V::Combo},        {"LB_FL_AddChipsTo", V::Label},     {"RB_FL_TableMin", V::Radio},
    {"RB_FL_InitBuyin", V::Radio},      {"RB_FL_BigBets", V::Radio},        {"LE_FL_BigBets", V::LineEdit},
    {"LB_FL_BigBets", V::Label},        {"GB_PLNL_AutoTopUp", V::GroupBox}, {"RB_PLNL_OutOfChips", V::Radio},
    {"RB_PLNL_Percent", V::Radio},      {"CO_PLNL_Percent", V::Combo},      {"LB_PLNL_AddChipsTo", V::Label},
    {"RB_PLNL_TableMin", V::Radio},     {"RB_PLNL_InitBuyin", V::Radio},    {"RB_PLNL_BigBlinds", V::Radio},
    {"LE_PLNL_BigBlinds", V::LineEdit}, {"LB_PLNL_BigBlinds", V::Label},    {"RB_PLNL_TableMax", V::Radio},
    {"CB_ShowNotification", V::CheckBox}, {"CB_SaveSettings", V::CheckBox}, {"PB_Apply", V::Button},
    {"PB_Cancel", V::Button},
};
// Stops the build when a row is added or dropped without this count being changed too.
static_assert(sizeof TopUpWidgets / sizeof TopUpWidgets[0] == 25, "the form's widgets");
} // namespace

CAutoTopUpDlgViewController::CAutoTopUpDlgViewController(QObject* parent)
    : CDialogFormView(parent, nullptr, Qt::WindowFlags(), Qt::NonModal, TopUpWidgets, false)
{
    CreateForm(QStringLiteral("autotopupdlg"), QStringLiteral("res/ui/autotopupdlg.ui"));
}

CAutoTopUpDlgViewController::~CAutoTopUpDlgViewController() = default;

void CAutoTopUpDlgViewController::SetWidget(QWidget* form)
{
    CDialogFormView::SetWidget(form);
    // Big blinds and big bets: a whole number a person would type.
    for (const char* name : {"LE_FL_BigBets", "LE_PLNL_BigBlinds"}) {
        auto* pEdit = qobject_cast<QLineEdit*>(Widget(QLatin1String(name)));
        // The field owns its validator, and one already present is kept. An empty field or a 0 can
        // still stand while typing, so the controller has to cope with both.
        if (pEdit && !pEdit->validator())
            pEdit->setValidator(new QIntValidator(1, 999, pEdit));
    }
}

void CAutoTopUpDlgViewController::slot_SetComboBoxEntries(QString identifier, QList<QString> values, int selectedItem)
{
    if (identifier == QLatin1String("CO_FL_Percent") || identifier == QLatin1String("CO_PLNL_Percent")) {
        if (auto* pBox = qobject_cast<QComboBox*>(Widget(identifier)))
            SetComboBoxEntries(pBox, values, selectedItem);
        // Reached for a missing box too: these two names do not go on to the base class.
        return;
    }
    CDialogFormView::slot_SetComboBoxEntries(identifier, values, selectedItem);
}
