/*
 * Finds the widgets of the general options form and wires them up. SetWidget looks each one up by
 * object name: labels, check boxes, radio buttons, the frame and the group box go into the base
 * class's bound list, where property commands find them, while the two combo boxes are held in
 * members. Entries for those boxes arrive through slot_SetComboBoxEntries, and the user's changes
 * leave through slots inherited from CUiViewController.
 */
#include "CGeneralOptionsDialogViewController.h"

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
    : COptionsPageViewController(parent, QStringLiteral("generaloptionsdialog"))
{}

CGeneralOptionsDialogViewController::~CGeneralOptionsDialogViewController() = default;

void CGeneralOptionsDialogViewController::SetWidget(QWidget* form)
{
    // Bound returns the first name match, so entries kept from an earlier form would hide the
    // widgets of a new one.
    ClearBound();
    m_pLanguage = GetComboBox(form, QStringLiteral("CO_Language"));
    m_pTimezone = GetComboBox(form, QStringLiteral("CO_Timezone"));
    for (QComboBox* pBox : {m_pLanguage.data(), m_pTimezone.data()}) {
        // UniqueConnection keeps a change from being reported twice if the same form is set again.
        if (pBox)
            connect(pBox, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
                    &CUiViewController::slot_ComboBoxIndexChanged, Qt::UniqueConnection);
    }
    for (const char* name : Labels)
        Bind(GetLabel(form, QLatin1String(name)));
    for (const char* name : CheckBoxes)
        BindCheckBox(form, QLatin1String(name));
    for (const char* name : RadioButtons) {
        QRadioButton* pButton = GetRadioButton(form, QLatin1String(name));
        Bind(pButton);
        if (pButton)
            connect(pButton, &QRadioButton::toggled, this, &CUiViewController::slot_RadioButtonToggled,
                    Qt::UniqueConnection);
    }
    Bind(GetFrame(form, QStringLiteral("F_CheckBoxes")));
    Bind(GetGroupBox(form, QStringLiteral("GB_AvatarDisplayMode")));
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
