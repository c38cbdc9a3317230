#include "CBuyInDialogViewController.h"

#include "CTitleBar.h"
#include "Pathes.h"
#include "Themes.h"

#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

static void InitBuyInForm()
{
    Q_INIT_RESOURCE(brannoc_dialogforms);
}

namespace {
enum EKind { Label, Button, LineEdit, GroupBox, Frame };
struct SEntry
{
    const char* name;
    EKind kind;
};
constexpr SEntry Widgets[] = {
    {"LB_ErrorMessage", Label},    {"LB_EquatesCurrency", Label},   {"LB_EquatesCurrencyAmount", Label},
    {"LB_MainCurrency", Label},    {"LB_MainCurrencyAmount", Label}, {"LB_BuyInAmount", Label},
    {"LB_Equates", Label},         {"LB_Password", Label},           {"LB_Countdown", Label},
    {"LB_MinBuyIn", Label},        {"LB_MinBuyInAmount", Label},     {"LB_MaxBuyIn", Label},
    {"LB_MaxBuyInAmount", Label},  {"PB_Max", Button},               {"PB_Min", Button},
    {"PB_CashierMorePlaymoney", Button}, {"PB_BuyIn", Button},       {"PB_Cancel", Button},
    {"GB_AccountBalance", GroupBox}, {"GB_BuyIn", GroupBox},         {"F_ErrorMessage", Frame},
    {"LE_BuyInAmount", LineEdit},  {"LE_EquatesAmount", LineEdit},   {"LE_Password", LineEdit},
};
constexpr int WidgetCount = int(sizeof Widgets / sizeof Widgets[0]);

int IndexOf(const QString& name)
{
    for (int i = 0; i < WidgetCount; ++i) {
        if (name == QLatin1String(Widgets[i].name))
            return i;
    }
    return -1;
}

QWidget* Look(QWidget* form, const SEntry& entry)
{
    const QString name = QLatin1String(entry.name);
    switch (entry.kind) {
    case Label: return CUiViewController::GetLabel(form, name);
    case Button: return CUiViewController::GetPushButton(form, name);
    case LineEdit: return CUiViewController::GetLineEdit(form, name);
    case GroupBox: return CUiViewController::GetGroupBox(form, name);
    case Frame: return CUiViewController::GetFrame(form, name);
    }
    return nullptr;
}
} // namespace

CBuyInDialogViewController::CBuyInDialogViewController(QObject* parent, QWidget* parentWidget,
                                                       Qt::WindowModality modality)
    : CUiViewController(parent, parentWidget, Qt::Dialog | Qt::WindowCloseButtonHint, modality)
{
    static const bool done = (InitBuyInForm(), true);
    Q_UNUSED(done)
    CreateWidget(Themes::General(), QStringLiteral("buyindlg"),
                 Pathes::ToCommonRes(QStringLiteral("res/ui/buyindlg.ui"), false));
    SetWidget(nullptr);
}

CBuyInDialogViewController::~CBuyInDialogViewController() = default;

void CBuyInDialogViewController::Init()
{
    CUiViewController::Init();
    UseCustomWindow(new CTitleBar(Themes::General(), QString()), QString());
}

QWidget* CBuyInDialogViewController::Widget(const QString& name) const
{
    const int index = IndexOf(name);
    return index >= 0 && index < m_lstWidgets.size() ? m_lstWidgets.at(index).data() : nullptr;
}

void CBuyInDialogViewController::SetWidget(QWidget* form)
{
    m_lstWidgets.clear();
    for (const SEntry& entry : Widgets)
        m_lstWidgets << QPointer<QWidget>(form ? Look(form, entry) : nullptr);
    for (const char* name : {"PB_Max", "PB_Min", "PB_CashierMorePlaymoney", "PB_BuyIn", "PB_Cancel"}) {
        if (auto* pButton = qobject_cast<QPushButton*>(Widget(QLatin1String(name))))
            connect(pButton, &QPushButton::clicked, this, &CUiViewController::slot_PushButtonClicked,
                    Qt::UniqueConnection);
    }
    for (const char* name : {"LE_BuyInAmount", "LE_Password"}) {
        if (auto* pEdit = qobject_cast<QLineEdit*>(Widget(QLatin1String(name))))
            connect(pEdit, &QLineEdit::textChanged, this, &CUiViewController::slot_LineEditChanged,
                    Qt::UniqueConnection);
    }
    // A theme's form cannot show the password.
    if (auto* pPassword = qobject_cast<QLineEdit*>(Widget(QStringLiteral("LE_Password"))))
        pPassword->setEchoMode(QLineEdit::Password);
    // Amounts and texts that carry the server's numbers are never markup.
    for (const SEntry& entry : Widgets) {
        if (auto* pLabel = qobject_cast<QLabel*>(Widget(QLatin1String(entry.name))))
            pLabel->setTextFormat(Qt::PlainText);
    }
}

void CBuyInDialogViewController::slot_SetProperty(QString identifier, const char* name, QVariant value)
{
    if (IndexOf(identifier) >= 0) {
        if (QWidget* pWidget = Widget(identifier))
            SetProperty(pWidget, name, value);
        return;
    }
    CUiViewController::slot_SetProperty(identifier, name, value);
}
