/*
 * Turns a link id or a link text into an address to open, and tells whether a link leads to a host
 * known from the configuration. ConfiguredLink fetches the text from CConfig, FillPlaceholders
 * puts the values in, and Resolve sorts the result into window, browser or refused. Host chains
 * the last two, and OpensOnConfiguredHost compares what it returns. Placeholders have to be filled
 * before Resolve, which judges the text exactly as it gets it.
 */
#include "WebLinkTargets.h"

#include "CConfig.h"
#include "CPluginInterfaceFunctions.h"
#include "WebSessionPackets.h"

#include <QStringList>

namespace WebLinkTargets {

namespace {
using LinkGetter = const QString& (CConfigBase::*)() const;

// Index = web-link id - 1; the ids are fixed by the protocol.
const LinkGetter LinkGetters[] = {
    &CConfigBase::GetLinkDeposit,
    &CConfigBase::GetLinkCashout,
    &CConfigBase::GetLinkCashier,
    &CConfigBase::GetLinkLogin,
    &CConfigBase::GetLinkUploadCustomAvatar,
    &CConfigBase::GetLinkGamerulesGeneral,
    &CConfigBase::GetLinkGamerulesHoldem,
    &CConfigBase::GetLinkGamerulesOmaha,
    &CConfigBase::GetLinkGamerulesOmahaHiLo,
    &CConfigBase::GetLinkGamerules7card,
    &CConfigBase::GetLinkGamerulesTournaments,
    &CConfigBase::GetLinkNewsNewsletter,
    &CConfigBase::GetLinkNewsNewsletterArchiv,
    &CConfigBase::GetLinkNewsTournaments,
    &CConfigBase::GetLinkPlayerClub,
    &CConfigBase::GetLinkPlayerClubConditions,
    &CConfigBase::GetLinkTellAFriend,
    &CConfigBase::GetLinkTellAFriendConditions,
    &CConfigBase::GetLinkAboutUsTerms,
    &CConfigBase::GetLinkAboutUsLicence,
    &CConfigBase::GetLinkAboutUsSecurity,
    &CConfigBase::GetLinkAboutUsPrivacy,
    &CConfigBase::GetLinkAboutUsFairGames,
    &CConfigBase::GetLinkMailTo,
    &CConfigBase::GetLinkHelpContactUs,
    &CConfigBase::GetLinkHelpSitemap,
    &CConfigBase::GetLinkHelpFaq,
    &CConfigBase::GetLinkCommunityLogin,
    &CConfigBase::GetLinkCommunityForum,
    &CConfigBase::GetLinkCommunityEvents,
    &CConfigBase::GetLinkGotoMyAccount,
    &CConfigBase::GetLinkMyAccountChangePwd,
    &CConfigBase::GetLinkMyAccountChangeEmail,
    &CConfigBase::GetLinkUpgradeAccount,
    &CConfigBase::GetLinkMyAccountHandHistoryOverview,
    &CConfigBase::GetLinkInfoAboutUs,
    &CConfigBase::GetLinkWebsite,
};
// Ids start at 1, so the table's length equals the last id. This catches a missing or extra
// getter, but not two in the wrong order.
static_assert(sizeof LinkGetters / sizeof LinkGetters[0] == WebLinks::Website, "one getter per configured link id");

bool IsMailAddress(const QUrl& url)
{
    // A mail address has no host, so the recipient in the path is checked instead; a bare
    // "mailto:" is refused.
    return url.scheme() == QLatin1String("mailto") && !url.path().isEmpty();
}
} // namespace

QString ConfiguredLink(quint32 linkId)
{
    // Id 0 has to stop here: linkId - 1 is unsigned and would wrap to 4294967295 as an index.
    if (linkId < WebLinks::Deposit || linkId > WebLinks::Website)
        return QString();
    return (CConfig::GetInstance()->*LinkGetters[linkId - 1])();
}

void ReplaceEncoded(QString& link, const QString& placeholder, const QString& value)
{
    // The encoding turns "%" into "%25", so a nickname "%LNG%" goes in as "%25LNG%25".
    link.replace(placeholder, QString::fromLatin1(QUrl::toPercentEncoding(value)));
}

QString FillPlaceholders(const QString& link, const SPlaceholderValues& values)
{
    QString filled = link;
    ReplaceEncoded(filled, QStringLiteral("%LNG%"), values.language);
    // Cut before encoding, so the limit counts the session's own characters and no "%XX" escape is
    // split.
    ReplaceEncoded(filled, QStringLiteral("%SESSION%"), values.session.left(WebSessionPackets::SessionSize));
    filled.replace(QLatin1String("%BONUSCODE%"), QString());
    ReplaceEncoded(filled, QStringLiteral("%NICK%"), values.nickname);
    return filled;
}

QString WindowName(const QString& windowPart)
{
    // "window[help,800,600]:" becomes "help,800,600" and gives "help". The removals act anywhere
    // in the text, so a name "mywindow" comes out as "my".
    QString rest = windowPart;
    rest.remove(QLatin1Char(':'));
    rest.remove(QLatin1String("window"));
    rest.remove(QLatin1Char('['));
    rest.remove(QLatin1Char(']'));
    const QStringList fields = rest.split(QLatin1Char(','), Qt::SkipEmptyParts);
    return fields.isEmpty() ? QStringLiteral("core") : fields.first();
}

bool IsWebAddress(const QUrl& url)
{
    return url.isValid() && !url.host().isEmpty() &&
           (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https"));
}

STarget Resolve(const QString& filledLink)
{
    STarget target;
    if (filledLink.startsWith(QLatin1String("window"))) {
        const int colon = filledLink.indexOf(QLatin1Char(':'));
        // In "window[help,800,600]:" the colon is at index 20, so the page starts at 21. Without a
        // colon the whole text counts as the page, has no scheme and is refused.
        const QString windowPart = colon < 0 ? QString() : filledLink.left(colon + 1);
        const QString page = filledLink.mid(windowPart.size());
        const QUrl url(page, QUrl::TolerantMode);
        target.scheme = url.scheme();
        if (!IsWebAddress(url))
            return target;
        target.kind = STarget::Window;
        target.window = WindowName(windowPart);
        target.page = page;
        return target;
    }
    QString address = filledLink;
    address.remove(QLatin1String("browser:"));
    const QUrl url(address, QUrl::TolerantMode);
    target.scheme = url.scheme();
    if (!IsWebAddress(url) && !IsMailAddress(url))
        return target;
    target.kind = STarget::Browser;
    target.url = url;
    return target;
}

QString Host(const QString& link, const SPlaceholderValues& values)
{
    const STarget target = Resolve(FillPlaceholders(link, values));
    switch (target.kind) {
    case STarget::Window: return QUrl(target.page, QUrl::TolerantMode).host().toLower();
    case STarget::Browser: return target.url.host().toLower();
    case STarget::Refused: break;
    }
    return QString();
}

bool OpensOnConfiguredHost(const QString& link, const QString& language)
{
    // With session and nickname empty, a host "a%NICK%.test" gives "a.test"; the probe texts below
    // make it "azq1nick.test", so the link is turned down.
    const QString host = Host(link, {language, QString(), QString()});
    // A placeholder in the host shows as a host that changes with its value.
    if (host.isEmpty() || Host(link, {language, QStringLiteral("zq1session"), QStringLiteral("zq1nick")}) != host)
        return false;
    // An empty host was turned down above, so a configured link that is unset or a mail address
    // matches nothing here. The whole host must be equal; a subdomain does not match.
    for (quint32 id = WebLinks::Deposit; id <= WebLinks::Website; ++id) {
        if (Host(ConfiguredLink(id), {language, QString(), QString()}) == host)
            return true;
    }
    return false;
}

} // namespace WebLinkTargets
