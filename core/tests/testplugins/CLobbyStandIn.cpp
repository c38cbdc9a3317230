/*
 * Turns the core's calls into plain text lines kept in a property of the application object, where
 * a test can read them after the fact. Login changes do not arrive as a plug-in call but through a
 * connection that Init() makes to the shared user information and Shutdown() drops before it
 * writes its own line.
 */
#include "CLobbyStandIn.h"

#include "CUserInfo.h"

#include <QCoreApplication>
#include <QWidget>

CLobbyStandIn::CLobbyStandIn() = default;

void CLobbyStandIn::Journal(const QString& line) const
{
    // property() hands out a copy, so the longer list has to be stored again.
    QStringList journal = qApp->property("kvLobbyJournal").toStringList();
    journal << line;
    qApp->setProperty("kvLobbyJournal", journal);
}

void CLobbyStandIn::ReceiveEvent(CEvent e)
{
    Journal(QStringLiteral("event ") + e.Tag1Text() + QLatin1Char('/') + e.Tag2Text() + QLatin1Char(' ') +
            QString::fromLatin1(e.data.toHex()));
}

void CLobbyStandIn::RegisterForEvents()
{
    RegisterForEvent(QStringLiteral("PKRT"), QString());
}

void CLobbyStandIn::ConnectionEstablished(quint16 connectionCount)
{
    Journal(QStringLiteral("connected %1").arg(connectionCount));
}

void CLobbyStandIn::ConnectionStateChanged(EConnectionState::type state)
{
    Journal(QStringLiteral("state %1").arg(quint32(state)));
}

void CLobbyStandIn::LoginFailed(QString reason)
{
    Journal(QStringLiteral("login failed ") + reason);
}

void CLobbyStandIn::Init()
{
    // The plug-ins learn of a login through the shared user information.
    disconnect(m_LoginState);
    // The former connection was dropped just above, so a repeated Init() still gives one line per
    // login change.
    m_LoginState = connect(CUserInfo::GetInstance(), &CUserInfoDataModel::signal_LoginStateChanged, this,
                           [this](bool state) { Journal(QStringLiteral("login state %1").arg(state ? 1 : 0)); });
}

void CLobbyStandIn::Shutdown()
{
    disconnect(m_LoginState);
    Journal(QStringLiteral("shutdown"));
}

QString CLobbyStandIn::GetName() const
{
    return QStringLiteral("LobbyStandIn");
}
QString CLobbyStandIn::GetAuthor() const
{
    return ExpectedAuthor();
}
QString CLobbyStandIn::GetDescription() const
{
    return QStringLiteral("stands in for the lobby");
}
quint8 CLobbyStandIn::GetModuleID() const
{
    return 1;
}
quint32 CLobbyStandIn::GetVersion() const
{
    return 11245;
}
void CLobbyStandIn::CreateDesignerPages()
{
    // A name beyond ASCII, so its bytes show how the name travels.
    auto* pPage = new QWidget;
    pPage->setObjectName(QStringLiteral("W_StandInDesignerPage"));
    // The two bytes C3 BC are one character in UTF-8, hence fromUtf8() and not a Latin-1
    // conversion.
    AddDesignerPage(QString::fromUtf8("Stand-in \xC3\xBC"), pPage);
    Journal(QStringLiteral("designer page"));
}
