/*
 * Keeps two lists of requests, matched to answers by requester id and the link's wire form.
 * RequestWebSessionForLink() records a request and signals it for sending; ProcessWebSessionID2()
 * finds the request again, fills its link and signals the result. Both call FollowLogin() before
 * they search, so the pending list then belongs to the current login. What was waiting under an
 * earlier one is also in the stale list, which is searched first.
 */
#include "CWebSessionHandler.h"

#include "CTranslation.h"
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
    // A nickname "a&%POS%" becomes "a%26%25POS%25", which the later replacement of %POS% no longer
    // matches.
    link.replace(placeholder, QString::fromLatin1(QUrl::toPercentEncoding(value)));
}
} // namespace

CWebSessionHandler::CWebSessionHandler() : m_strOwner(SessionOwner())
{
    connect(CUserInfo::GetInstance(), &CUserInfo::signal_LoginStateChanged, this,
            &CWebSessionHandler::slot_LoginStateChanged);
}

// The nickname stands for the login: a state change that leaves it the same leaves the requests
// alone.
QString CWebSessionHandler::SessionOwner()
{
    CUserInfo* pUser = CUserInfo::GetInstance();
    return pUser->IsLoggedIn() ? pUser->GetNickname() : QString();
}

void CWebSessionHandler::slot_LoginStateChanged()
{
    FollowLogin();
}

void CWebSessionHandler::FollowLogin()
{
    const QString owner = SessionOwner();
    if (owner == m_strOwner)
        return;
    m_strOwner = owner;
    const QList<SRequest> waiting = m_listPending;
    m_listPending.clear();
    // Each request goes into both lists because two answers are due: the old one, to be dropped,
    // and the one for the new login.
    for (const SRequest& request : waiting) {
        Append(m_listStale, request);
        Append(m_listPending, request);
    }
    // Asked again under the new login; the requesters get those answers.
    for (const SRequest& request : waiting)
        emit signal_RequestWebSession(request.link, request.requester);
}

int CWebSessionHandler::IndexOf(const QList<SRequest>& list, const QByteArray& wireLink, quint32 requester)
{
    // New entries go to the end, so the first match is the oldest, the one whose answer is due
    // first.
    for (int i = 0; i < list.size(); ++i) {
        if (list.at(i).requester == requester && list.at(i).wireLink == wireLink)
            return i;
    }
    return -1;
}

void CWebSessionHandler::Append(QList<SRequest>& list, SRequest request)
{
    // With 32 entries in the list, the 33rd pushes out the first.
    if (list.size() >= MaxPending) {
        list.removeFirst();
        qCWarning(lcLobby) << "too many unanswered web-session requests: forgetting the oldest";
    }
    list.append(std::move(request));
}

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
    if (requester == TrnPrizesRequester || requester == TrnLevelsRequester) {
        const int bar = link.indexOf(QLatin1Char('|'));
        return bar < 0 ? QString() : link.mid(bar + 1);
    }
    if (requester != GameSelectionRequester)
        return link;
    // The page starts after the third bar: "1|2||page" gives "page", an empty filter included.
    // Later bars belong to the page.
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
    // Must come before the search, or a request of the previous login could pass for one still
    // waiting under this one.
    FollowLogin();
    // Views that share a requester id (the lobby's beam page and the players
    // panel's) ask for the same link together. A second request would bring
    // a second answer with no request left for it.
    const QByteArray wireLink = WebSessionPackets::LinkOnWire(url);
    const int waiting = IndexOf(m_listPending, wireLink, id);
    if (waiting >= 0) {
        // The wire form is the key, but the full text is what gets filled later, so the newest
        // text is kept.
        m_listPending[waiting].link = url;
        return;
    }
    // Recorded before the signal, so that an answer arriving during the emit finds its request.
    Append(m_listPending, SRequest{id, wireLink, url});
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
    FollowLogin();
    // Answers come in the order of the requests: those to requests of an
    // earlier login come first and carry its session.
    const int stale = IndexOf(m_listStale, answer.wireLink, event.targetID);
    if (stale >= 0) {
        m_listStale.removeAt(stale);
        qCInfo(lcLobby) << "dropping a web-session answer for requester" << event.targetID
                        << "asked for before the last login or logout";
        return true;
    }
    const int pending = IndexOf(m_listPending, answer.wireLink, event.targetID);
    if (pending < 0) {
        qCWarning(lcLobby) << "dropping a web-session answer for requester" << event.targetID
                           << "that matches no request sent";
        return true;
    }
    // Taken off the list here, so a repeated answer finds no request, even if the link is refused
    // below.
    QString link = m_listPending.takeAt(pending).link;

    ReplaceEncoded(link, QStringLiteral("%SESSION%"), answer.session);
    ReplaceEncoded(link, QStringLiteral("%LNG%"), CTranslation::GetInstance()->GetCurrentLanguageShort());
    CUserInfo* pUser = CUserInfo::GetInstance();
    ReplaceEncoded(link, QStringLiteral("%NICK%"), pUser->IsLoggedIn() ? pUser->GetNickname() : QString());
    link.replace(QStringLiteral("%POS%"), QString::number(event.targetID));
    // Checked after filling, on the bare page; the signal below carries the whole link with its
    // prefix.
    if (!IsShowableLink(PageOf(link, event.targetID))) {
        qCWarning(lcLobby) << "dropping the finished link of requester" << event.targetID
                           << ": only http and https pages are shown";
        return true;
    }
    emit signal_ProcessWebSession(link, event.targetID);
    return true;
}
