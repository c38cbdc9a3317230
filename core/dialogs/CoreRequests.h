#pragma once

#include <QString>

#include <functional>

// What the core dialogs ask of the core runtime: the login request, opening a
// configured web link and ending the program. The core mediator installs its
// operations when it is made; a request while none is installed is logged and
// dropped, so a dialog never calls into a mediator that is not there.
namespace CoreRequests {

struct SHandlers
{
    std::function<void(const QString& username, const QString& passwordHash)> requestLogin;
    std::function<void(const QString& link, const QString& session)> openLink;
    std::function<void()> shutDownApp;
};

// Replaces every handler; empty members drop their requests.
void SetHandlers(SHandlers handlers);

void RequestLogin(const QString& username, const QString& passwordHash);
void OpenLink(const QString& link, const QString& session);
void ShutDownApp();

} // namespace CoreRequests
