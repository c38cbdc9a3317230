/*
 * Turns a text command into one action: the prefix picks a row of the table, the rest is the
 * target, and the target is checked before anything is emitted or opened. Links and logins leave
 * as signals for the client to act on, while the system browser and the window "core" are asked
 * for directly. A refused command is logged and answered with false.
 */
#include "CWebHelper.h"

#include "KivaneTargets.h"
#include "WebBrowser.h"

#include <QDesktopServices>

namespace
{
enum class ECommand { Link, Browser, Window, Login };

struct SCommand
{
    const char* prefix;
    ECommand command;
};

const SCommand Commands[] = {
    {"openlink:", ECommand::Link},
    {"openbrowser:", ECommand::Browser},
    {"openwindow:", ECommand::Window},
    {"openlogin:", ECommand::Login},
};

// Links can carry session ids: name the command only.
bool Refuse(const char* prefix)
{
    qCWarning(lcKivane) << "refused a web helper command" << prefix;
    return false;
}
}

CWebHelper::CWebHelper() = default;

CWebHelper* CWebHelper::GetInstance()
{
    // Kept to the end of the process: pages and QML may still hold it while
    // the application object goes down.
    static CWebHelper* const instance = new CWebHelper;
    return instance;
}

bool CWebHelper::call(const QString& command)
{
    for (const SCommand& known : Commands) {
        const QLatin1String prefix(known.prefix);
        if (!command.startsWith(prefix))
            continue;
        const QString target = command.mid(prefix.size());
        switch (known.command) {
        case ECommand::Link:
            if (!KivaneTargets::IsWebLink(target))
                return Refuse(known.prefix);
            emit signal_OpenWebPage(target);
            return true;
        case ECommand::Browser: {
            const QUrl url = KivaneTargets::WebUrl(target);
            if (url.isEmpty())
                return Refuse(known.prefix);
            // The answer is Qt's: false here can also mean that the address passed but could not
            // be opened.
            return QDesktopServices::openUrl(url);
        }
        case ECommand::Window:
            if (KivaneTargets::WebUrl(target).isEmpty())
                return Refuse(known.prefix);
            WebBrowser::OpenWebPage(target, QStringLiteral("core"));
            return true;
        case ECommand::Login:
            if (!target.isEmpty())
                return Refuse(known.prefix);
            emit signal_OpenLogin();
            return true;
        }
    }
    return Refuse("(unknown)");
}
