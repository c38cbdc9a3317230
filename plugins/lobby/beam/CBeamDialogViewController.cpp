/*
 * Ties the beam buy-in form to one fixed table of widget names and kinds. SetWidget walks the
 * table when a form arrives and stores one pointer per row in m_lstWidgets, so a row's position in
 * the table is also its position in the list. Widget and slot_SetProperty turn a name into that
 * position through BeamFormIndex. Button clicks and edits of the amount and password go on to the
 * inherited slots; what they mean is decided elsewhere.
 */
#include "CBeamDialogViewController.h"

#include "CTitleBar.h"
#include "CWidgetPlaceLog.h"
#include "LobbyForms.h"
#include "Pathes.h"
#include "Themes.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {
enum EBeamWidgetKind { BeamLabel, BeamButton, BeamLineEdit, BeamGroupBox };
struct SBeamFormEntry
{
    const char* name;
    EBeamWidgetKind kind;
};
// A row's position is its index in m_lstWidgets: LB_MainCurrency is 0, LB_MainCurrencyAmount is 1
// and so on. A row added here gets its widget bound, but clicks and edits are connected from the
// separate name lists in SetWidget.
constexpr SBeamFormEntry BeamFormWidgets[] = {
    {"LB_MainCurrency", BeamLabel},     {"LB_MainCurrencyAmount", BeamLabel},  {"LB_EquatesCurrency", BeamLabel},
    {"LB_EquatesCurrencyAmount", BeamLabel}, {"LB_MinBuyIn", BeamLabel},      {"LB_MinBuyInAmount", BeamLabel},
    {"LB_MaxBuyIn", BeamLabel},         {"LB_MaxBuyInAmount", BeamLabel},      {"LB_BuyInAmount", BeamLabel},
    {"LB_Equates", BeamLabel},          {"LB_Sessions", BeamLabel},            {"LB_Password", BeamLabel},
    {"PB_Min", BeamButton},             {"PB_Max", BeamButton},                {"PB_SessionsMinus", BeamButton},
    {"PB_SessionsPlus", BeamButton},    {"PB_BuyIn", BeamButton},              {"PB_Cancel", BeamButton},
    {"PB_Cashier", BeamButton},         {"LE_BuyInAmount", BeamLineEdit},      {"LE_EquatesAmount", BeamLineEdit},
    {"LE_Sessions", BeamLineEdit},      {"LE_Password", BeamLineEdit},         {"GB_AccountBalance", BeamGroupBox},
    {"GB_BuyIn", BeamGroupBox},
};
constexpr int BeamFormWidgetCount = int(sizeof BeamFormWidgets / sizeof BeamFormWidgets[0]);

// Searches the table from the start with a case-sensitive comparison, and gives -1 for a name that
// has no row.
int BeamFormIndex(const QString& name)
{
    for (int i = 0; i < BeamFormWidgetCount; ++i) {
        if (name == QLatin1String(BeamFormWidgets[i].name))
            return i;
    }
    return -1;
}

QWidget* BeamFormLook(QWidget* form, const SBeamFormEntry& entry)
{
    const QString name = QLatin1String(entry.name);
    switch (entry.kind) {
    case BeamLabel: return CUiViewController::GetLabel(form, name);
    case BeamButton: return CUiViewController::GetPushButton(form, name);
    case BeamLineEdit: return CUiViewController::GetLineEdit(form, name);
    case BeamGroupBox: return CUiViewController::GetGroupBox(form, name);
    }
    // Reached only for a kind outside the enum, since each enumerator returns above.
    return nullptr;
}
} // namespace

CBeamDialogViewController::CBeamDialogViewController(QObject* parent, QWidget* parentWidget)
    : CUiViewController(parent, parentWidget, Qt::Dialog | Qt::WindowCloseButtonHint, Qt::WindowModal)
{
    LobbyForms::Init();
    CreateWidget(Themes::General(), QStringLiteral("beamdlg"),
                 Pathes::ToCommonRes(QStringLiteral("res/ui/beamdlg.ui"), false));
    // Fills the list with one null per row, so Widget answers null for each name until SetWidget
    // gets a form.
    SetWidget(nullptr);
}

CBeamDialogViewController::~CBeamDialogViewController() = default;

void CBeamDialogViewController::Init()
{
    CUiViewController::Init();
    UseCustomWindow(new CTitleBar(Themes::General(), QString()), QString());
}

QWidget* CBeamDialogViewController::Widget(const QString& name) const
{
    const int index = BeamFormIndex(name);
    // The range check covers both -1 for an unknown name and a list that is still empty. A widget
    // deleted in the meantime also comes back as null, because the list holds QPointers.
    return index >= 0 && index < m_lstWidgets.size() ? m_lstWidgets.at(index).data() : nullptr;
}

void CBeamDialogViewController::SetWidget(QWidget* form)
{
    // Dropping the old entries first keeps the indexes right when a second form is set; appending
    // to them would leave lookups on the old widgets.
    m_lstWidgets.clear();
    // A null form still adds an entry for each row, which keeps list and table aligned.
    for (const SBeamFormEntry& entry : BeamFormWidgets)
        m_lstWidgets << QPointer<QWidget>(form ? BeamFormLook(form, entry) : nullptr);
    for (const char* name :
         {"PB_Max", "PB_Min", "PB_Cashier", "PB_BuyIn", "PB_Cancel", "PB_SessionsMinus", "PB_SessionsPlus"}) {
        // The cast fails for a missing widget as well as for one of another type, and such a name
        // is skipped.
        if (auto* pButton = qobject_cast<QPushButton*>(Widget(QLatin1String(name)))) {
            // The unique connection keeps one click from being delivered twice when SetWidget runs
            // again on the same form.
            connect(pButton, &QPushButton::clicked, this, &CUiViewController::slot_PushButtonClicked,
                    Qt::UniqueConnection);
            CWidgetPlaceLog::Watch(pButton, QLatin1String(name));
        }
    }
    for (const char* name : {"LE_BuyInAmount", "LE_Password"}) {
        if (auto* pEdit = qobject_cast<QLineEdit*>(Widget(QLatin1String(name))))
            connect(pEdit, &QLineEdit::textChanged, this, &CUiViewController::slot_LineEditChanged,
                    Qt::UniqueConnection);
    }
    // These two fields are for display, so their textChanged is not connected and text set by the
    // program raises no edit event here.
    for (const char* name : {"LE_EquatesAmount", "LE_Sessions"}) {
        if (auto* pEdit = qobject_cast<QLineEdit*>(Widget(QLatin1String(name))))
            pEdit->setReadOnly(true);
    }
    // A theme's form cannot show the password.
    if (auto* pPassword = qobject_cast<QLineEdit*>(Widget(QStringLiteral("LE_Password"))))
        pPassword->setEchoMode(QLineEdit::Password);
    // Amounts and the server's texts are never markup.
    for (const SBeamFormEntry& entry : BeamFormWidgets) {
        // The loop covers the whole table and the cast picks out the labels.
        if (auto* pLabel = qobject_cast<QLabel*>(Widget(QLatin1String(entry.name))))
            pLabel->setTextFormat(Qt::PlainText);
    }
}

void CBeamDialogViewController::slot_SetProperty(QString identifier, const char* name, QVariant value)
{
    // A name from the table is settled here even if the form lacks its widget: the call then does
    // nothing and does not fall back to the base class. Other names go to the base.
    if (BeamFormIndex(identifier) >= 0) {
        if (QWidget* pWidget = Widget(identifier))
            SetProperty(pWidget, name, value);
        return;
    }
    CUiViewController::slot_SetProperty(identifier, name, value);
}
