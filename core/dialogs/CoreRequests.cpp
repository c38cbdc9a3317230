/*
 * Forwards each request to a replaceable function held in one process-wide set. A handler runs
 * directly inside the call, so the caller continues only after it returns. The warnings for a
 * dropped request name its kind but none of its arguments, which keeps password hashes and session
 * values out of the log.
 */
#include "CoreRequests.h"

#include <QLoggingCategory>

namespace {
Q_LOGGING_CATEGORY(lcDialogs, "kestrova.dialogs")

CoreRequests::SHandlers& Handlers()
{
    // Created on first use, so the set is ready however early a request or SetHandlers comes.
    static CoreRequests::SHandlers s_handlers;
    return s_handlers;
}
} // namespace

namespace CoreRequests {

// The whole set is exchanged, so a handler left out of the new one is gone even if it was
// installed before.
void SetHandlers(SHandlers handlers)
{
    Handlers() = std::move(handlers);
}

void RequestLogin(const QString& username, const QString& passwordHash)
{
    if (Handlers().requestLogin)
        Handlers().requestLogin(username, passwordHash);
    else
        qCWarning(lcDialogs) << "no core runtime to send the login request to";
}

void OpenLink(const QString& link, const QString& session)
{
    if (Handlers().openLink)
        Handlers().openLink(link, session);
    else
        qCWarning(lcDialogs) << "no core runtime to open a web link";
}

void OpenWebLink(const QString& link)
{
    if (Handlers().openWebLink)
        Handlers().openWebLink(link);
    else
        qCWarning(lcDialogs) << "no core runtime to open a web link";
}

void ShutDownApp()
{
    if (Handlers().shutDownApp)
        Handlers().shutDownApp();
    else
        qCWarning(lcDialogs) << "no core runtime to shut down";
}

void SendToServer(const QByteArray& packet)
{
    if (Handlers().sendToServer)
        Handlers().sendToServer(packet);
    else
        qCWarning(lcDialogs) << "no core runtime to send a packet to";
}

QMap<QString, unsigned int> PluginVersions()
{
    if (Handlers().pluginVersions)
        return Handlers().pluginVersions();
    qCWarning(lcDialogs) << "no core runtime to ask for the plug-ins' versions";
    return {};
}

} // namespace CoreRequests
