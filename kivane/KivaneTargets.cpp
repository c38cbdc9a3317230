/*
 * Accepts an address only if it parses, has a host and uses http or https; a link is checked after
 * its window and browser marks are taken off.
 */
#include "KivaneTargets.h"

Q_LOGGING_CATEGORY(lcKivane, "kivane")

QUrl KivaneTargets::WebUrl(const QString& text)
{
    // Tolerant, as the client parses links, so that both agree on the scheme.
    const QUrl url(text, QUrl::TolerantMode);
    if (!url.isValid() || url.host().isEmpty())
        return QUrl();
    if (url.scheme() != QLatin1String("http") && url.scheme() != QLatin1String("https"))
        return QUrl();
    return url;
}

bool KivaneTargets::IsWebLink(const QString& link)
{
    QString address = link;
    if (address.startsWith(QLatin1String("window"))) {
        const int colon = address.indexOf(QLatin1Char(':'));
        if (colon < 0)
            return false;
        address.remove(0, colon + 1);
    }
    address.remove(QLatin1String("browser:"));
    return !WebUrl(address).isEmpty();
}
