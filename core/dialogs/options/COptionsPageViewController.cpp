/*
 * Holds what the options page views share: creating the themed form and routing property commands.
 * Derived views fill the bound list in their SetWidget; slot_SetProperty then looks for the target
 * there by object name and leaves unknown names to CUiViewController.
 */
#include "COptionsPageViewController.h"

#include "CoreResources.h"
#include "Pathes.h"
#include "Themes.h"

#include <QCheckBox>

COptionsPageViewController::COptionsPageViewController(QObject* parent, const QString& component)
    : CUiViewController(parent, nullptr)
{
    CoreResources::Init();
    // For the component "soundoptionsdialog" the fallback form is "res/ui/soundoptionsdialog.ui".
    CreateWidget(Themes::General(), component,
                 Pathes::ToCommonRes(QStringLiteral("res/ui/") + component + QStringLiteral(".ui"), false));
}

COptionsPageViewController::~COptionsPageViewController() = default;

QWidget* COptionsPageViewController::Bound(const QString& identifier) const
{
    // The first match wins. Deleted widgets, and null entries bound for widgets the form lacks,
    // are passed over.
    for (const QPointer<QWidget>& pWidget : m_lstBound) {
        if (pWidget && pWidget->objectName() == identifier)
            return pWidget;
    }
    return nullptr;
}

void COptionsPageViewController::BindCheckBox(QWidget* form, const QString& name)
{
    QCheckBox* pBox = GetCheckBox(form, name);
    Bind(pBox);
    if (pBox)
        connect(pBox, &QCheckBox::stateChanged, this, &CUiViewController::slot_CheckBoxChangedState,
                Qt::UniqueConnection);
}

void COptionsPageViewController::slot_SetProperty(QString identifier, const char* name, QVariant value)
{
    if (QWidget* pWidget = Bound(identifier))
        SetProperty(pWidget, name, value);
    else
        CUiViewController::slot_SetProperty(identifier, name, value);
}
