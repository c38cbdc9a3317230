/*
 * Loads the add-buddy form and links it to the base view in both directions. SetWidget finds the
 * widgets by name and connects their signals to base-class slots, while slot_SetProperty takes a
 * widget name and passes the property to the matching widget.
 */
#include "CAddBuddyViewController.h"

#include "BuddyListForms.h"
#include "CTitleBar.h"
#include "Pathes.h"
#include "Themes.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

CAddBuddyViewController::CAddBuddyViewController(QObject* parent, QWidget* parentWidget)
    : CUiViewController(parent, parentWidget, Qt::Dialog | Qt::WindowCloseButtonHint, Qt::WindowModal)
{
    BuddyListForms::Init();
    CreateWidget(Themes::General(), QStringLiteral("addbuddy"),
                 Pathes::ToCommonRes(QStringLiteral("res/ui/addbuddy.ui"), false));
    // With a null form SetWidget makes no connection and leaves all four widget pointers null.
    SetWidget(nullptr);
}

CAddBuddyViewController::~CAddBuddyViewController() = default;

void CAddBuddyViewController::Init()
{
    CUiViewController::Init();
    UseCustomWindow(new CTitleBar(Themes::General(), QString()), QString());
}

// May run more than once: the pointers are replaced each time, and Qt::UniqueConnection keeps a
// second call with the same widgets from doubling a connection, which would report one click
// twice.
void CAddBuddyViewController::SetWidget(QWidget* form)
{
    m_pNickNameLabel = form ? GetLabel(form, QStringLiteral("LB_NickName")) : nullptr;
    m_pOK = form ? GetPushButton(form, QStringLiteral("PB_OK")) : nullptr;
    m_pCancel = form ? GetPushButton(form, QStringLiteral("PB_Cancel")) : nullptr;
    m_pNickName = form ? GetLineEdit(form, QStringLiteral("LE_NickName")) : nullptr;
    for (QPushButton* pButton : {m_pOK.data(), m_pCancel.data()}) {
        if (pButton)
            connect(pButton, &QPushButton::clicked, this, &CUiViewController::slot_PushButtonClicked,
                    Qt::UniqueConnection);
    }
    if (m_pNickName) {
        connect(m_pNickName, &QLineEdit::textChanged, this, &CUiViewController::slot_LineEditChanged,
                Qt::UniqueConnection);
        connect(m_pNickName, &QLineEdit::returnPressed, this, &CUiViewController::slot_LineEditEnterPressed,
                Qt::UniqueConnection);
    }
}

// LE_NickName has no branch of its own, so a property for it goes to the base class like any other
// name.
void CAddBuddyViewController::slot_SetProperty(QString identifier, const char* name, QVariant value)
{
    if (identifier == QLatin1String("PB_OK"))
        SetProperty(m_pOK, name, value);
    else if (identifier == QLatin1String("PB_Cancel"))
        SetProperty(m_pCancel, name, value);
    else if (identifier == QLatin1String("LB_NickName"))
        SetProperty(m_pNickNameLabel, name, value);
    else
        CUiViewController::slot_SetProperty(identifier, name, value);
}
