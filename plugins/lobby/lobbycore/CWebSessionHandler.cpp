#include "CWebSessionHandler.h"

#include "CTranslation.h"
#include "CTrnLobbyPacketController.h"
#include "CUserInfo.h"
#include "LobbyLog.h"
#include "WebSessionPackets.h"

#include <QUrl>

void InstanceDelete(CWebSessionHandler* pHandler)
{
    if (pHandler)
        pHandler->deleteLater();
}

KV_DEFINE_SINGLETON_WITH_DELETER(CWebSessionHandler, [](CWebSessionHandler* p) { InstanceDelete(p); })

namespace {
// A value placed into a link: percent-encoded, so it can neither end the
// part of the address it stands in nor form a placeholder of its own.
void ReplaceEncoded(QString& link, const QString& placeholder, const QString& value)
{
    link.replace(placeholder, QString::fromLatin1(QUrl::toPercentEncoding(value)));
}
} // namespace

CWebSessionHandler::CWebSessionHandler() = default;

CWebSessionHandler::~CWebSessionHandler() = default;

bool CWebSessionHandler::IsShowableLink(const QString& link)
{
    if (link == QLatin1String("about:blank"))
        return true;
    const QUrl url(link, QUrl::TolerantMode);
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https")) &&
           !url.host().isEmpty();
}

QString CWebSessionHandler::PageOf(const QString& link, quint32 requester)
{
    if (requester == CTrnLobbyPacketController::PrizesLinkID || requester == CTrnLobbyPacketController::LevelsLinkID) {
        const int bar = link.indexOf(QLatin1Char('|'));
        return bar < 0 ? QString() : link.mid(bar + 1);
    }
    if (requester != GameSelectionRequester)
        return link;
    int from = 0;
    for (int part = 0; part < 3; ++part) {
        const int bar = link.indexOf(QLatin1Char('|'), from);
        if (bar < 0)
            return QString(); // no page: not showable
        from = bar + 1;
    }
    return link.mid(from);
}

void CWebSessionHandler::RequestWebSessionForLink(QString url, quint32 id)
{
    if (url.isEmpty())
        return;
    if (WebSessionPackets::BuildRequestPayloadByLink(url).isEmpty()) {
        qCWarning(lcLobby) << "not asking for a web session for a link of" << url.size()
                           << "characters: too long for a request";
        return;
    }
    // Views that share a requester id (the lobby's beam page and the players
    // panel's) ask for the same link together. A second request would bring
    // a second answer with no request left for it.
    const QByteArray wireLink = WebSessionPackets::LinkOnWire(url);
    QString waiting;
    const bool asked = m_Pending.TakeByLink(wireLink, &waiting, id);
    m_Pending.AddByLink(wireLink, url, id);
    if (!asked)
        emit signal_RequestWebSession(url, id);
}

bool CWebSessionHandler::ProcessWebSessionID2(CEvent event)
{
    if (!event.data.startsWith("WSI2"))
        return false;
    WebSessionPackets::SAnswer answer;
    if (!WebSessionPackets::ReadAnswerByLink(event.data, &answer, WebSessionPackets::ETextEncoding::Latin1)) {
        qCWarning(lcLobby) << "dropping a web-session answer of" << event.data.size()
                           << "bytes: its link runs past the record";
        return true;
    }
    QString link;
    if (!m_Pending.TakeByLink(answer.wireLink, &link, event.targetID)) {
        qCWarning(lcLobby) << "dropping a web-session answer for requester" << event.targetID
                           << "that matches no request sent";
        return true;
    }

    ReplaceEncoded(link, QStringLiteral("%SESSION%"), answer.session);
    ReplaceEncoded(link, QStringLiteral("%LNG%"), CTranslation::GetInstance()->GetCurrentLanguageShort());
    CUserInfo* pUser = CUserInfo::GetInstance();
    ReplaceEncoded(link, QStringLiteral("%NICK%"), pUser->IsLoggedIn() ? pUser->GetNickname() : QString());
    link.replace(QStringLiteral("%POS%"), QString::number(event.targetID));
    if (!IsShowableLink(PageOf(link, event.targetID))) {
        qCWarning(lcLobby) << "dropping the finished link of requester" << event.targetID
                           << ": only http and https pages are shown";
        return true;
    }
    emit signal_ProcessWebSession(link, event.targetID);
    return true;
}
