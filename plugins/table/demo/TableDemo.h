#pragma once

// What the table demos share: their arguments, their error line and the file
// a screenshot script waits for before it takes its picture.

#include "CTestInstallation.h"
#include "CTestStores.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QSize>
#include <QStringList>
#include <QTextStream>

#include <memory>

namespace TableDemo {

// Writes the error under the program's name; the exit code.
inline int Fail(const QString& message)
{
    QTextStream(stderr) << QFileInfo(QCoreApplication::applicationFilePath()).fileName() << ": " << message << '\n';
    return 1;
}

// The throw-away English installation a demo runs in; null, with the error
// written, when it could not be made.
inline std::unique_ptr<CTestInstallation> OpenInstallation()
{
    auto install = TestStores::OpenEnglishInstallation();
    if (!install)
        Fail(QStringLiteral("could not prepare an installation from ") + CTestInstallation::StageContents());
    return install;
}

// The value after a flag; empty when it is missing.
inline QString Argument(const QString& name)
{
    const QStringList args = QCoreApplication::arguments().mid(1);
    const int at = args.indexOf(name);
    return at >= 0 && at + 1 < args.size() ? args.at(at + 1) : QString();
}

// "--size WxH", else the fallback.
inline QSize Size(QSize fallback)
{
    const QStringList wh = Argument(QStringLiteral("--size")).split(QLatin1Char('x'));
    return wh.size() == 2 ? QSize(wh.at(0).toInt(), wh.at(1).toInt()) : fallback;
}

// "--ready <file>" as an absolute path, read before the test installation
// changes the current directory; empty when not asked for.
inline QString ReadyFile()
{
    const QString ready = Argument(QStringLiteral("--ready"));
    return ready.isEmpty() ? QString() : QFileInfo(ready).absoluteFilePath();
}

// Writes the ready file, when one was asked for, and runs the event loop.
inline int Run(const QString& ready)
{
    if (!ready.isEmpty() && !QFile(ready).open(QIODevice::WriteOnly))
        return Fail(QStringLiteral("could not write ") + ready);
    return QCoreApplication::exec();
}

} // namespace TableDemo
