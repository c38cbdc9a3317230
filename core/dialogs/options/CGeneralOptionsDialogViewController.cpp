#include "CGeneralOptionsDialogViewController.h"

#include "CoreResources.h"
#include "Pathes.h"
#include "Themes.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>

namespace {
const char* const Labels[] = {"LB_Language", "LB_Timezone"};
const char* const CheckBoxes[] = {"CB_ShowAds", "CB_AnimationsOff", "CB_HourlyReport"};
const char* const RadioButtons[] = {"RB_ADM_CartoonAvatar", "RB_ADM_CustomAvatar", "RB_ADM_NoAvatar"};
} // namespace

CGeneralOptionsDialogViewController::CGeneralOptionsDialogViewController(QObject* parent)
    : CUiViewController(parent, nullptr)
{
    CoreResources::Init();
    CreateWidget(Themes::General(), QStringLiteral("generaloptionsdialog"),
                 Pathes::ToCommonRes(QStringLiteral("res/ui/generaloptionsdialog.ui"), false));
}

CGeneralOptionsDialogViewController::~CGeneralOptionsDialogViewController() = default;

void CGeneralOptionsDialogViewController::SetWidget(QWidget* form)
{
    m_lstWidgets.clear();
    m_pLanguage = GetComboBox(form, QStringLiteral("CO_Language"));
    m_pTimezone = GetComboBox(form, QStringLiteral("CO_Timezone"));
    for (QComboBox* pBox : {m_pLanguage.data(), m_pTimezone.data()}) {
        if (pBox)
            connect(pBox, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
                    &CUiViewController::slot_ComboBoxIndexChanged, Qt::UniqueConnection);
    }
    for (const char* name : Labels)
        m_lstWidgets.append(GetLabel(form, QLatin1String(name)));
    for (const char* name : CheckBoxes) {
        QCheckBox* pBox = GetCheckBox(form, QLatin1String(name));
        m_lstWidgets.append(pBox);
        if (pBox)
            connect(pBox, &QCheckBox::stateChanged, this, &CUiViewController::slot_CheckBoxChangedState,
                    Qt::UniqueConnection);
    }
    for (const char* name : RadioButtons) {
        QRadioButton* pButton = GetRadioButton(form, QLatin1String(name));
        m_lstWidgets.append(pButton);
        if (pButton)
            connect(pButton, &QRadioButton::toggled, this, &CUiViewController::slot_RadioButtonToggled,
                    Qt::UniqueConnection);
    }
    m_lstWidgets.append(GetFrame(form, QStringLiteral("F_CheckBoxes")));
    m_lstWidgets.append(GetGroupBox(form, QStringLiteral("GB_AvatarDisplayMode")));
}

QWidget* CGeneralOptionsDialogViewController::Find(const QString& identifier) const
{
    for (const QPointer<QWidget>& pWidget : m_lstWidgets) {
        if (pWidget && pWidget->objectName() == identifier)
            return pWidget;
    }
    return nullptr;
}

void CGeneralOptionsDialogViewController::slot_SetProperty(QString identifier, const char* name, QVariant value)
{
    if (QWidget* pWidget = Find(identifier))
        SetProperty(pWidget, name, value);
    else
        CUiViewController::slot_SetProperty(identifier, name, value);
}

void CGeneralOptionsDialogViewController::slot_SetComboBoxEntries(QString identifier, QList<QString> values,
                                                                   int selectedItem)
{
    if (identifier == QLatin1String("CO_Language"))
        SetComboBoxEntries(m_pLanguage, values, selectedItem);
    else if (identifier == QLatin1String("CO_Timezone"))
        SetComboBoxEntries(m_pTimezone, values, selectedItem);
    else
        CUiViewController::slot_SetComboBoxEntries(identifier, values, selectedItem);
}
