#include "CWebSessionHandler.h"

#include "CTranslation.h"
#include "CUserInfo.h"
#include "CWireReader.h"
#include "LobbyLog.h"
#include "Tags.h"

#include <QUrl>

#include <limits>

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

void CWebSessionHandler::RequestWebSessionForLink(QString url, quint32 id)
{
    if (url.isEmpty())
        return;
    const QByteArray wireLink = url.toLatin1();
    if (wireLink.size() > std::numeric_limits<quint16>::max()) {
        qCWarning(lcLobby) << "not asking for a web session for a link of" << url.size()
                           << "characters: too long for a request";
        return;
    }
    if (m_listPending.size() >= MaxPending) {
        m_listPending.removeFirst();
        qCWarning(lcLobby) << "too many unanswered web-session requests: forgetting the oldest";
    }
    m_listPending.append(SPending{id, wireLink, url});
    emit signal_RequestWebSession(url, id);
}

bool CWebSessionHandler::ProcessWebSessionID2(CEvent event)
{
    CWireReader reader(event.data);
    if (reader.ReadTag() != KvTag("WSI2"))
        return false;
    const quint16 n = reader.ReadU16();
    QByteArray wireLink = reader.ReadBytes(n);
    if (!reader.IsOk()) {
        qCWarning(lcLobby) << "dropping a web-session answer of" << event.data.size()
                           << "bytes: its link runs past the record";
        return true;
    }
    const int zero = wireLink.indexOf('\0');
    if (zero >= 0)
        wireLink.truncate(zero);
    const QString session = reader.ReadLatin1(reader.Remaining()).left(SessionSize);

    int match = -1;
    for (int i = 0; i < m_listPending.size(); ++i) {
        if (m_listPending.at(i).requester == event.targetID && m_listPending.at(i).wireLink == wireLink) {
            match = i;
            break;
        }
    }
    if (match < 0) {
        qCWarning(lcLobby) << "dropping a web-session answer for requester" << event.targetID
                           << "that matches no request sent";
        return true;
    }
    QString link = m_listPending.takeAt(match).link;

    ReplaceEncoded(link, QStringLiteral("%SESSION%"), session);
    ReplaceEncoded(link, QStringLiteral("%LNG%"), CTranslation::GetInstance()->GetCurrentLanguageShort());
    CUserInfo* pUser = CUserInfo::GetInstance();
    ReplaceEncoded(link, QStringLiteral("%NICK%"), pUser->IsLoggedIn() ? pUser->GetNickname() : QString());
    link.replace(QStringLiteral("%POS%"), QString::number(event.targetID));
    if (!IsShowableLink(link)) {
        qCWarning(lcLobby) << "dropping the finished link of requester" << event.targetID
                           << ": only http and https pages are shown";
        return true;
    }
    emit signal_ProcessWebSession(link, event.targetID);
    return true;
}
