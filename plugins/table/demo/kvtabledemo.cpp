// Shows the table view of the shipped table theme with its background, as a
// table window shows it before the table's state has arrived (no game
// model), in a throw-away installation. scripts/screenshot-table takes its
// pictures.
// Usage: kvtabledemo --size WxH --ready <file>
//   --size   the view's size (the layouts follow it: large from 1000 x 700 up)
//   --ready  a file written once the table is on screen and settled

#include "CBackground.h"
#include "CSettings.h"
#include "CTableCustomView.h"
#include "CTableDialogViewController.h"
#include "CTestInstallation.h"
#include "CTestStores.h"
#include "SignalHelpers.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QTest>
#include <QTextStream>

namespace {

int Fail(const QString& message)
{
    QTextStream(stderr) << "kvtabledemo: " << message << '\n';
    return 1;
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    const int sizeAt = args.indexOf(QStringLiteral("--size"));
    const int readyAt = args.indexOf(QStringLiteral("--ready"));
    const QStringList wh = sizeAt >= 0 && sizeAt + 1 < args.size() ? args.at(sizeAt + 1).split(QLatin1Char('x'))
                                                                   : QStringList();
    const QSize size = wh.size() == 2 ? QSize(wh.at(0).toInt(), wh.at(1).toInt()) : QSize(1280, 800);
    const QString ready = readyAt >= 0 && readyAt + 1 < args.size() ? QFileInfo(args.at(readyAt + 1)).absoluteFilePath()
                                                                   : QString();

    const auto install = TestStores::OpenEnglishInstallation();
    if (!install)
        return Fail(QStringLiteral("could not prepare an installation from ") + CTestInstallation::StageContents());
    CSettings::GetInstance()->SetThemePokerTable(1, nullptr, false);
    SpinEventLoop();

    CTableDialogViewController controller;
    CTableCustomView view(&controller);
    view.setWindowTitle(QStringLiteral("Table"));
    view.move(0, 0);
    view.resize(size);
    CBackground background(&controller, &view);
    view.show();
    if (!QTest::qWaitForWindowExposed(&view, 5000))
        return Fail(QStringLiteral("the view did not show"));
    view.slot_ViewGotResizedTimer();
    background.UpdateItem();
    SpinEventLoop(10);
    view.viewport()->update();
    SpinEventLoop(5);

    if (!ready.isEmpty()) {
        QFile file(ready);
        if (!file.open(QIODevice::WriteOnly))
            return Fail(QStringLiteral("could not write ") + ready);
    }
    return app.exec();
}
