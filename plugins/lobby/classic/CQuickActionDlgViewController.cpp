/*
 * Binds the theme's form to the quick-seat dialog and routes property changes to its widgets. One
 * table of names sets the order of m_lstWidgets: SetWidget fills the list in table order, and
 * Widget turns a name into its position and reads the list there. Clicks on the bound buttons go
 * to the base class's slot, as do property changes for names outside the table.
 */
#include "CQuickActionDlgViewController.h"

#include "CTitleBar.h"
#include "CWidgetPlaceLog.h"
#include "LobbyForms.h"
#include "Pathes.h"
#include "Themes.h"

#include <QLabel>
#include <QPushButton>

namespace {
struct SQuickActionFormEntry
{
    const char* name;
    // Chooses whether the name is looked up as a push button or as a label.
    bool button;
};
// The position here is also the index in m_lstWidgets, for example 4 for PB_Cancel.
constexpr SQuickActionFormEntry QuickActionFormWidgets[] = {
    {"LB_HeaderText", false}, {"LB_Countdown", false}, {"PB_OpenNewTable", true},
    {"PB_JoinWL", true},      {"PB_Cancel", true},
};

int QuickActionFormIndex(const QString& name)
{
    int i = 0;
    for (const SQuickActionFormEntry& entry : QuickActionFormWidgets) {
        if (name == QLatin1String(entry.name))
            return i;
        ++i;
    }
    return -1;
}
} // namespace

CQuickActionDlgViewController::CQuickActionDlgViewController(QObject* parent)
    : CUiViewController(parent, nullptr, Qt::WindowFlags(), Qt::NonModal)
{
    LobbyForms::Init();
    CreateWidget(Themes::General(), QStringLiteral("quickactiondlg"),
                 Pathes::ToCommonRes(QStringLiteral("res/ui/quickactiondlg.ui"), false));
    // Leaves five null entries, so Widget returns null for each name until SetWidget runs with a
    // form.
    SetWidget(nullptr);
}

CQuickActionDlgViewController::~CQuickActionDlgViewController() = default;

void CQuickActionDlgViewController::Init()
{
    CUiViewController::Init();
    UseCustomWindow(new CTitleBar(Themes::General(), QString()), QString());
}

QWidget* CQuickActionDlgViewController::Widget(const QString& name) const
{
    const int index = QuickActionFormIndex(name);
    // The size check covers a list not yet filled. An entry also reads as null once its widget is
    // destroyed, because QPointer clears itself.
    return index >= 0 && index < m_lstWidgets.size() ? m_lstWidgets.at(index).data() : nullptr;
}

void CQuickActionDlgViewController::SetWidget(QWidget* form)
{
    m_lstWidgets.clear();
    for (const SQuickActionFormEntry& entry : QuickActionFormWidgets) {
        const QString name = QLatin1String(entry.name);
        QWidget* pWidget = nullptr;
        if (form)
            pWidget = entry.button ? static_cast<QWidget*>(GetPushButton(form, name))
                                   : static_cast<QWidget*>(GetLabel(form, name));
        // A missing widget still takes its place as null; skipping it would shift the later
        // entries away from their table index.
        m_lstWidgets << QPointer<QWidget>(pWidget);
        if (auto* pButton = qobject_cast<QPushButton*>(pWidget)) {
            // The unique connection keeps a button that is bound twice from reporting each click
            // twice.
            connect(pButton, &QPushButton::clicked, this, &CUiViewController::slot_PushButtonClicked,
                    Qt::UniqueConnection);
            CWidgetPlaceLog::Watch(pButton, name);
        }
    }
}

void CQuickActionDlgViewController::slot_SetProperty(QString identifier, const char* name, QVariant value)
{
    // A name from the table ends here even when the form lacks its widget; the base class is not
    // asked about it.
    if (QuickActionFormIndex(identifier) >= 0) {
        if (QWidget* pWidget = Widget(identifier))
            SetProperty(pWidget, name, value);
        return;
    }
    CUiViewController::slot_SetProperty(identifier, name, value);
}
