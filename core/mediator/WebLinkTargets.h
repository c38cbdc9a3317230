#pragma once

#include <QString>
#include <QUrl>

// How the core turns a configured or requested link into a page: the link of
// a web-link id, the placeholders filled just before opening, and where the
// finished link goes: a named window of the browser library or the system's
// browser. Only http, https and mailto addresses are ever opened.
namespace WebLinkTargets {

// The configured link of ids 1 to 37; empty for any other id.
QString ConfiguredLink(quint32 linkId);

struct SPlaceholderValues
{
    QString language; // "%LNG%"
    QString session;  // "%SESSION%", cut to the session size
    QString nickname; // "%NICK%"
};

// Replaces "%LNG%", "%SESSION%", "%BONUSCODE%" (always empty) and "%NICK%",
// in this order, every occurrence, case-sensitive. Each value goes in
// percent-encoded, so it can neither end the address part it stands in nor
// form a placeholder of its own.
QString FillPlaceholders(const QString& link, const SPlaceholderValues& values);

// Replaces every occurrence of the placeholder by the percent-encoded value.
void ReplaceEncoded(QString& link, const QString& placeholder, const QString& value);

// The window name of a window part ("window[name,w,h]:"): every ":",
// "window", "[" and "]" removed, the rest split at "," without empty fields,
// the first field; "core" when none is left.
QString WindowName(const QString& windowPart);

struct STarget
{
    enum EKind { Window, Browser, Refused };
    EKind kind = Refused;
    QString window; // Window: the browser window's name
    QString page;   // Window: the page address as it stands in the link
    QUrl url;       // Browser: the address for the system's handler
    QString scheme; // the address's scheme, also when refused (for the log)
};

// Where a link whose placeholders are filled opens. A link that begins with
// "window" opens in a browser window and needs an http or https page; any
// other opens in the system's browser with every "browser:" removed and
// needs http, https or mailto.
STarget Resolve(const QString& filledLink);

// An http or https address with a host.
bool IsWebAddress(const QUrl& url);

// The host a link opens on once its placeholders hold these values, in
// lower case; empty for a link that opens nowhere or on no host.
QString Host(const QString& link, const SPlaceholderValues& values);

// Whether a link that a web page handed over may carry the player's session
// and nickname: it opens on the host of one of the configured links (ids 1 to
// 37), and no placeholder stands in its host, so no value can move it
// elsewhere.
bool OpensOnConfiguredHost(const QString& link, const QString& language);

} // namespace WebLinkTargets
