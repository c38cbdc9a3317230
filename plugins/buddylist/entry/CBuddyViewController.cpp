#include "CBuddyViewController.h"

#include "BuddyListForms.h"
#include "CDynamicWidget.h"
#include "Pathes.h"
#include "Themes.h"

#include <QLabel>
#include <QPixmap>

CBuddyViewController::CBuddyViewController(QObject* parent, const QString& nickname)
    : CUiViewController(parent, nullptr), m_strNickname(nickname)
{
    BuddyListForms::Init();
    CreateWidget(Themes::General(), QStringLiteral("buddy"), Pathes::ToCommonRes(QStringLiteral("res/ui/buddy.ui"), false));
    SetWidget(nullptr);
}

CBuddyViewController::~CBuddyViewController() = default;

void CBuddyViewController::SetWidget(QWidget* form)
{
    m_pNick = form ? GetLabel(form, QStringLiteral("LB_Nick_C")) : nullptr;
    m_pStatusOnline = form ? GetLabel(form, QStringLiteral("LB_StatusOnline_C")) : nullptr;
    m_pStatusOffline = form ? GetLabel(form, QStringLiteral("LB_StatusOffline_C")) : nullptr;
    // A nickname is never markup.
    if (m_pNick) {
        m_pNick->setTextFormat(Qt::PlainText);
        m_pNick->setText(m_strNickname);
    }
    if (m_pStatusOnline)
        m_pStatusOnline->setPixmap(QPixmap(QStringLiteral(":/res/icon/buddylist/online.png")));
    if (m_pStatusOffline)
        m_pStatusOffline->setPixmap(QPixmap(QStringLiteral(":/res/icon/buddylist/offline.png")));
    ShowStatus();
}

void CBuddyViewController::slot_SetProperty(QString identifier, const char* name, QVariant value)
{
    if (identifier == QLatin1String("LB_Nick_C")) {
        SetProperty(m_pNick, name, value);
        return;
    }
    CUiViewController::slot_SetProperty(identifier, name, value);
}

void CBuddyViewController::slot_StatusOnline(bool online)
{
    m_bOnline = online;
    ShowStatus();
}

void CBuddyViewController::ShowStatus()
{
    if (m_pStatusOnline)
        m_pStatusOnline->setVisible(m_bOnline);
    if (m_pStatusOffline)
        m_pStatusOffline->setVisible(!m_bOnline);
}
