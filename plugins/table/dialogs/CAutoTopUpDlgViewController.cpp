#include "CAutoTopUpDlgViewController.h"

#include "CTitleBar.h"
#include "Pathes.h"
#include "Themes.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

static void InitAutoTopUpForm()
{
    Q_INIT_RESOURCE(brannoc_dialogforms);
}

namespace {
enum EKind { Button, CheckBox, GroupBox, Label, Radio, Combo, LineEdit };
struct SEntry
{
    const char* name;
    EKind kind;
};
constexpr SEntry Widgets[] = {
    {"GB_FL_AutoTopUp", GroupBox},   {"RB_FL_OutOfChips", Radio},     {"RB_FL_Percent", Radio},
    {"CO_FL_Percent", Combo},        {"LB_FL_AddChipsTo", Label},     {"RB_FL_TableMin", Radio},
    {"RB_FL_InitBuyin", Radio},      {"RB_FL_BigBets", Radio},        {"LE_FL_BigBets", LineEdit},
    {"LB_FL_BigBets", Label},        {"GB_PLNL_AutoTopUp", GroupBox}, {"RB_PLNL_OutOfChips", Radio},
    {"RB_PLNL_Percent", Radio},      {"CO_PLNL_Percent", Combo},      {"LB_PLNL_AddChipsTo", Label},
    {"RB_PLNL_TableMin", Radio},     {"RB_PLNL_InitBuyin", Radio},    {"RB_PLNL_BigBlinds", Radio},
    {"LE_PLNL_BigBlinds", LineEdit}, {"LB_PLNL_BigBlinds", Label},    {"RB_PLNL_TableMax", Radio},
    {"CB_ShowNotification", CheckBox}, {"CB_SaveSettings", CheckBox}, {"PB_Apply", Button},
    {"PB_Cancel", Button},
};
constexpr int WidgetCount = int(sizeof Widgets / sizeof Widgets[0]);
static_assert(WidgetCount == 25, "the form's widgets");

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
    case Button: return CUiViewController::GetPushButton(form, name);
    case CheckBox: return CUiViewController::GetCheckBox(form, name);
    case GroupBox: return CUiViewController::GetGroupBox(form, name);
    case Label: return CUiViewController::GetLabel(form, name);
    case Radio: return CUiViewController::GetRadioButton(form, name);
    case Combo: return CUiViewController::GetComboBox(form, name);
    case LineEdit: return CUiViewController::GetLineEdit(form, name);
    }
    return nullptr;
}
} // namespace

CAutoTopUpDlgViewController::CAutoTopUpDlgViewController(QObject* parent)
    : CUiViewController(parent, nullptr, Qt::WindowFlags(), Qt::NonModal)
{
    static const bool done = (InitAutoTopUpForm(), true);
    Q_UNUSED(done)
    CreateWidget(Themes::General(), QStringLiteral("autotopupdlg"),
                 Pathes::ToCommonRes(QStringLiteral("res/ui/autotopupdlg.ui"), false));
    SetWidget(nullptr);
}

CAutoTopUpDlgViewController::~CAutoTopUpDlgViewController() = default;

void CAutoTopUpDlgViewController::Init()
{
    CUiViewController::Init();
    UseCustomWindow(new CTitleBar(Themes::General(), QString()), QString());
}

QWidget* CAutoTopUpDlgViewController::Widget(const QString& name) const
{
    const int index = IndexOf(name);
    return index >= 0 && index < m_lstWidgets.size() ? m_lstWidgets.at(index).data() : nullptr;
}

void CAutoTopUpDlgViewController::SetWidget(QWidget* form)
{
    m_lstWidgets.clear();
    for (const SEntry& entry : Widgets)
        m_lstWidgets << QPointer<QWidget>(form ? Look(form, entry) : nullptr);
    for (const SEntry& entry : Widgets) {
        QWidget* pWidget = Widget(QLatin1String(entry.name));
        if (!pWidget)
            continue;
        switch (entry.kind) {
        case Button:
            connect(static_cast<QPushButton*>(pWidget), &QPushButton::clicked, this,
                    &CUiViewController::slot_PushButtonClicked, Qt::UniqueConnection);
            break;
        case CheckBox:
            connect(static_cast<QCheckBox*>(pWidget), &QCheckBox::stateChanged, this,
                    &CUiViewController::slot_CheckBoxChangedState, Qt::UniqueConnection);
            break;
        case GroupBox:
            connect(static_cast<QGroupBox*>(pWidget), &QGroupBox::toggled, this,
                    &CUiViewController::slot_GroupBoxToggled, Qt::UniqueConnection);
            break;
        case Radio:
            connect(static_cast<QRadioButton*>(pWidget), &QRadioButton::toggled, this,
                    &CUiViewController::slot_RadioButtonToggled, Qt::UniqueConnection);
            break;
        case Combo:
            connect(static_cast<QComboBox*>(pWidget), QOverload<int>::of(&QComboBox::currentIndexChanged), this,
                    &CUiViewController::slot_ComboBoxIndexChanged, Qt::UniqueConnection);
            break;
        case LineEdit: {
            auto* pEdit = static_cast<QLineEdit*>(pWidget);
            connect(pEdit, &QLineEdit::textChanged, this, &CUiViewController::slot_LineEditChanged,
                    Qt::UniqueConnection);
            if (!pEdit->validator())
                pEdit->setValidator(new QIntValidator(1, 999, pEdit));
            break;
        }
        case Label: break;
        }
    }
}

void CAutoTopUpDlgViewController::slot_SetProperty(QString identifier, const char* name, QVariant value)
{
    if (IndexOf(identifier) >= 0) {
        if (QWidget* pWidget = Widget(identifier))
            SetProperty(pWidget, name, value);
        return;
    }
    CUiViewController::slot_SetProperty(identifier, name, value);
}

void CAutoTopUpDlgViewController::slot_SetComboBoxEntries(QString identifier, QList<QString> values, int selectedItem)
{
    if (identifier == QLatin1String("CO_FL_Percent") || identifier == QLatin1String("CO_PLNL_Percent")) {
        if (auto* pBox = qobject_cast<QComboBox*>(Widget(identifier)))
            SetComboBoxEntries(pBox, values, selectedItem);
        return;
    }
    CUiViewController::slot_SetComboBoxEntries(identifier, values, selectedItem);
}
