// The mediator's web links and web sessions: pages named by web-link id or by
// link, the two-step session request, placeholders, browser windows and the
// system's browser, and posts to the room's web server on a plug-in's behalf.
//
// Finished links carry the player's session: no log line names one.
#include "CConfig.h"
#include "CDownload.h"
#include "CManInTheMiddle.h"
#include "CMessageBox.h"
#include "CPacketLayerWrapper.h"
#include "CSettingsSync.h"
#include "CTranslation.h"
#include "CUserInfo.h"
#include "CWireReader.h"
#include "WebBrowser.h"
#include "WebLinkTargets.h"
#include "WebSessionPackets.h"

#include <QApplication>
#include <QDesktopServices>
#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcCore)

using WebLinkTargets::STarget;

namespace {
// Where a web page that the system's browser should have shown opens when
// this machine has no browser.
const QString NoBrowserWindow = QStringLiteral("browser");

// The scheme alone names a refused link in the log; cut, since it is outside
// text too.
QString SchemeForLog(const QString& scheme)
{
    return scheme.isEmpty() ? QStringLiteral("(none)") : scheme.left(16);
}
} // namespace

void CManInTheMiddle::RequestWebSession(const char* id, int length)
{
    // A null id counts as zero bytes, so it fails the length test below whatever length says.
    CWireReader reader(id, id ? length : 0);
    const quint32 linkId = reader.ReadU32();
    // Exactly four bytes pass. With three the read runs short and IsOk is false; with five a byte
    // is left over and AtEnd is false.
    if (!reader.IsOk() || !reader.AtEnd()) {
        qCWarning(lcCore) << "dropping a web-session request whose link id has" << length << "bytes instead of 4";
        return;
    }
    RequestWebSession(linkId);
}

void CManInTheMiddle::RequestWebSession(quint32 linkId)
{
    // Noted before sending, so that the answer finds its request. Asking twice for one id before
    // an answer leaves one entry, and then only the first answer is accepted.
    m_PendingWebSessions.AddById(linkId);
    SendToServer(WebSessionPackets::BuildRequestById(linkId));
}

void CManInTheMiddle::ProcessWebSessionID(const char* data, int length)
{
    WebSessionPackets::SAnswer answer;
    if (!WebSessionPackets::ReadAnswerById(data, length, &answer)) {
        qCWarning(lcCore) << "dropping a web-session answer of" << length << "bytes: shorter than its record";
        return;
    }
    // Taking the request uses it up before the session goes anywhere, so a repeated answer stops
    // here.
    if (!m_PendingWebSessions.TakeById(answer.linkId)) {
        qCWarning(lcCore) << "dropping a web-session answer for link id" << answer.linkId << "that was not asked for";
        return;
    }
    // The two synchronisation ids hand the session to the settings and open no page. Other ids
    // open their configured link; if that is empty, OpenFilledLink returns without opening
    // anything.
    switch (answer.linkId) {
    case WebLinks::SettingsSyncStart: CSettingsSync::GetInstance()->StartSync(answer.session); break;
    case WebLinks::SettingsSyncUpload: CSettingsSync::GetInstance()->SyncToServer(answer.session); break;
    default: OpenLink(WebLinkTargets::ConfiguredLink(answer.linkId), answer.session); break;
    }
}

void CManInTheMiddle::ProcessWebSessionID2(const QByteArray& data)
{
    WebSessionPackets::SAnswer answer;
    if (!WebSessionPackets::ReadAnswerByLink(data, &answer)) {
        qCWarning(lcCore) << "dropping a web-session answer by link of" << data.size()
                          << "bytes: its link runs past the record";
        return;
    }
    QString link;
    // The answer's bytes serve only as a key. The link that opens is the one stored when the
    // request was made, not text taken from the answer.
    if (!m_PendingWebSessions.TakeByLink(answer.wireLink, &link)) {
        qCWarning(lcCore) << "dropping a web-session answer for a link that was not asked for";
        return;
    }
    OpenLink(link, answer.session);
}

// A link without the session placeholder opens at once. One that has it is parked and requested;
// ProcessWebSessionID2 later picks it up and opens it with the session.
void CManInTheMiddle::OpenWebLink(const QString& link)
{
    if (link.isEmpty())
        return;
    if (!link.contains(QLatin1String("%SESSION%"))) {
        OpenLink(link, QString());
        return;
    }
    const QByteArray request = WebSessionPackets::BuildRequestByLink(link);
    // An empty request means that the link does not fit. Leaving here keeps the pending list free
    // of an entry that no answer could match.
    if (request.isEmpty()) {
        qCWarning(lcCore) << "not opening a link of" << link.size() << "characters: too long for a session request";
        return;
    }
    // Stored under its wire form, since the answer is matched by those bytes and not by the
    // QString.
    m_PendingWebSessions.AddByLink(WebSessionPackets::LinkOnWire(link), link);
    SendToServer(request);
}

void CManInTheMiddle::OpenLink(const QString& link, const QString& session)
{
    // Links on this path may carry the player's nickname; the direct call in OpenPageLink passes
    // false to keep it out.
    OpenFilledLink(link, session, true);
}

// Only a link that opens on the configured host may be given a session and the nickname. Any other
// non-empty link goes on with both values empty, even if it contains the placeholders.
void CManInTheMiddle::OpenPageLink(const QString& link)
{
    if (link.isEmpty())
        return;
    if (WebLinkTargets::OpensOnConfiguredHost(link, CTranslation::GetInstance()->GetCurrentLanguageShort())) {
        OpenWebLink(link);
        return;
    }
    OpenFilledLink(link, QString(), false);
}

void CManInTheMiddle::OpenFilledLink(const QString& link, const QString& session, bool withPlayer)
{
    if (link.isEmpty())
        return;
    WebLinkTargets::SPlaceholderValues values;
    values.language = CTranslation::GetInstance()->GetCurrentLanguageShort();
    values.session = session;
    // IsExisting is asked first so that GetInstance is not called while there is no user info. The
    // nickname then also needs a logged-in player and stays empty otherwise.
    CUserInfo* pUserInfo = CUserInfo::IsExisting() ? CUserInfo::GetInstance() : nullptr;
    if (withPlayer && pUserInfo && pUserInfo->IsLoggedIn())
        values.nickname = pUserInfo->GetNickname();
    // The placeholders are filled before the link is resolved, so the scheme and the target are
    // judged on the address that really opens.
    const STarget target = WebLinkTargets::Resolve(WebLinkTargets::FillPlaceholders(link, values));
    switch (target.kind) {
    case STarget::Window: WebBrowser::OpenWebPage(target.page, target.window); break;
    case STarget::Browser:
        if (!QDesktopServices::openUrl(target.url))
            ShowNoBrowser(target.url);
        break;
    case STarget::Refused:
        qCWarning(lcCore).noquote() << "refused to open a link with the scheme" << SchemeForLog(target.scheme)
                                    << "- only http, https and mailto open";
        break;
    }
}

void CManInTheMiddle::ShowNoBrowser(const QUrl& url)
{
    // The system found no program for the link: a web page still opens, in a
    // browser window of the client's own, and the player hears why, with
    // the page's address but nothing of the query (it may hold a session).
    const QString page = url.adjusted(QUrl::RemoveUserInfo | QUrl::RemoveQuery | QUrl::RemoveFragment)
                             .toDisplayString(QUrl::RemoveUserInfo);
    // Only a web page can be shown in the client's own window. For a mailto link the player gets
    // just the message.
    const bool shownHere = WebLinkTargets::IsWebAddress(url);
    qCWarning(lcCore).noquote() << "no program opens links of the scheme" << url.scheme()
                                << (shownHere ? "- the page opens in the client's own window" : "");
    // The window is given the whole address, query included, because the page may depend on it.
    // Only the message uses the shortened one.
    if (shownHere)
        WebBrowser::OpenWebPage(url.toString(QUrl::FullyEncoded), NoBrowserWindow);
    CTranslationItem text;
    text.SetTranslationKey(shownHere ? QStringLiteral("NO_WEB_BROWSER_SHOWN_HERE") : QStringLiteral("NO_WEB_BROWSER"),
                           QStringLiteral("CORE"));
    text.SetPlaceholder(QStringLiteral("#page#"), page);
    CTranslationItem title;
    title.SetTranslationKey(shownHere ? QStringLiteral("NO_WEB_BROWSER_TITLE") : QStringLiteral("ERROR_DIALOG_TITLE"),
                            QStringLiteral("CORE"));
    // Modal: the window that asked (the network dialog) may be modal itself.
    CMessageBox::OK(this, title, text, Qt::AlignCenter, QApplication::activeWindow(), Qt::ApplicationModal);
}

// Opens the page an event asks for. The address is passed on as it came: no placeholder is filled
// and no session is requested.
void CManInTheMiddle::OpenWebBrowser(const CEvent& e)
{
    QString url;
    QString windowName;
    if (!CPluginInterfaceFunctions::ReadWebPageRequest(e.data, url, windowName))
        return;
    const QUrl address(url, QUrl::TolerantMode);
    if (!WebLinkTargets::IsWebAddress(address)) {
        qCWarning(lcCore).noquote() << "refused a browser window for the scheme" << SchemeForLog(address.scheme());
        return;
    }
    WebBrowser::OpenWebPage(url, windowName.isEmpty() ? QStringLiteral("core") : windowName);
}

// Posts the packet unchanged. It is parsed only to learn the group and payload tag that go into
// the configured link.
void CManInTheMiddle::PostWebRequest(const char* packet, int length)
{
    if (!packet || length <= 0)
        return;
    const QByteArray body(packet, length);
    CPacketLayerWrapper layer(body);
    // GetNext has to succeed first, since the group and tag read below belong to the sub-packet it
    // moves to.
    if (!layer.GetNext()) {
        qCWarning(lcCore) << "dropping a web-server request of" << length << "bytes: no complete sub-packet";
        return;
    }
    QString link = CConfig::GetInstance()->GetLinkWebserver();
    if (link.isEmpty()) {
        qCInfo(lcCore) << "no web server configured: dropping a web-server request";
        return;
    }
    WebLinkTargets::ReplaceEncoded(link, QStringLiteral("%TAG1%"), layer.GetGroup());
    WebLinkTargets::ReplaceEncoded(link, QStringLiteral("%TAG2%"), layer.GetPayloadTag());
    // Checked after both tags are in place, so the test covers the very address that is posted to.
    if (!WebLinkTargets::IsWebAddress(QUrl(link, QUrl::TolerantMode))) {
        qCWarning(lcCore) << "the configured web server is no http or https address: dropping a request";
        return;
    }
    CDownload* pDownload = new CDownload(this, link, body, false);
    // Connected before Start, so that a download which ends at once still reaches the slot that
    // frees it.
    connect(pDownload, &CDownload::signal_Finished, this, &CManInTheMiddle::slot_PostWebRequestFinished);
    pDownload->Start();
}

void CManInTheMiddle::slot_PostWebRequestFinished(bool status, QByteArray data)
{
    // Several posts may be under way at once, so the sender tells which download has ended.
    CDownload* pDownload = qobject_cast<CDownload*>(sender());
    if (!pDownload)
        return;
    // The download is still emitting its signal, so it may not be deleted directly. This stands
    // before the returns below so that a failed or empty answer frees it too.
    pDownload->deleteLater();
    if (!status || data.isEmpty())
        return;
    // GetNext is called once, so one answer becomes one event, made from its first sub-packet.
    CPacketLayerWrapper layer(data);
    if (!layer.GetNext()) {
        qCWarning(lcCore) << "dropping a web-server answer of" << data.size() << "bytes: no complete sub-packet";
        return;
    }
    CEvent e;
    e.SetTag1(layer.GetGroup());
    e.SetTag2(layer.GetPayloadTag());
    e.moduleID = layer.GetModuleID();
    e.targetID = layer.GetTargetID();
    e.data = layer.GetPayloadData();
    // Routed like the game server's packets, and refused like them where
    // only the client itself may ask.
    e.origin = EEventOrigin::Server;
    emit signal_AddEvent(e);
}
