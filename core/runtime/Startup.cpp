#include "Startup.h"

#include "CApplication.h"
#include "CEvent.h"

#include <QApplication>
#include <QDir>
#include <QtDebug>

bool Startup::PrepareProcess(QCoreApplication& app)
{
    QCoreApplication::setApplicationName(QLatin1String(ApplicationName));
    QCoreApplication::setApplicationVersion(QLatin1String(ApplicationVersion));
    QDir::setCurrent(QCoreApplication::applicationDirPath());
    QCoreApplication::addLibraryPath(QStringLiteral("../Frameworks/"));
    if (auto* pGuiApp = qobject_cast<QApplication*>(&app))
        pGuiApp->setQuitOnLastWindowClosed(false);
    CEvent::RegisterMetaType();
    // Everything the client writes lives in Tmp, beside the client folder.
    if (!QDir().mkpath(QStringLiteral("../Tmp"))) {
        qCritical() << "cannot create the Tmp folder beside" << QDir::currentPath();
        return false;
    }
    return true;
}

int Startup::RunClient()
{
    CApplication application;
    const int code = QCoreApplication::exec();
    // Only now: the new instance must find the single-instance port free.
    if (application.IsRestartRequested() && !CApplication::Restart())
        qWarning() << "the client could not be started again";
    return code;
}
