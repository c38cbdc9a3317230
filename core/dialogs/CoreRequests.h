#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>

#include <functional>

// What the core dialogs ask of the core runtime: the login request, opening a
// configured web link, ending the program, sending a finished packet and the
// loaded plug-ins' versions. The core mediator installs its
// operations when it is made; a request while none is installed is logged and
// dropped, so a dialog never calls into a mediator that is not there.
namespace CoreRequests {

struct SHandlers
{
    std::function<void(const QString& username, const QString& passwordHash)> requestLogin;
    std::function<void(const QString& link, const QString& session)> openLink;
    std::function<void(const QString& link)> openWebLink;
    std::function<void()> shutDownApp;
    std::function<void(const QByteArray& packet)> sendToServer;
    std::function<QMap<QString, unsigned int>()> pluginVersions;
};

// Replaces every handler; empty members drop their requests.
void SetHandlers(SHandlers handlers);

void RequestLogin(const QString& username, const QString& passwordHash);
void OpenLink(const QString& link, const QString& session);
// A link that may need the player's web session: asked for first.
void OpenWebLink(const QString& link);
void ShutDownApp();
void SendToServer(const QByteArray& packet);
// Empty while no core runtime answers.
QMap<QString, unsigned int> PluginVersions();

} // namespace CoreRequests
