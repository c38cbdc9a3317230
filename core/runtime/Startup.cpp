#include "Startup.h"

#include "CApplication.h"
#include "CEvent.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QLoggingCategory>
#include <QtDebug>

#include <cstdlib>

bool Startup::PrepareProcess(QCoreApplication& app)
{
    SeedRandom();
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

void Startup::QuietDebugLines()
{
    // Rules set here give way to the environment's (Qt applies its rule sets
    // in that order), whenever this runs.
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false\n*.info=false"));
}

void Startup::SeedRandom()
{
    // Qt's qsrand() is compiled out with the APIs deprecated in 5.15; it
    // seeded the C library's generator, which this seeds directly.
    // QRandomGenerator::global() seeds itself from the system.
    std::srand(unsigned(QDateTime::currentSecsSinceEpoch()));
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
