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
#include "SignalHelpers.h"
#include "TableDemo.h"

#include <QApplication>
#include <QTest>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    const QSize size = TableDemo::Size(QSize(1280, 800));
    const QString ready = TableDemo::ReadyFile();

    const auto install = TableDemo::OpenInstallation();
    if (!install)
        return 1;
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
        return TableDemo::Fail(QStringLiteral("the view did not show"));
    view.slot_ViewGotResizedTimer();
    background.UpdateItem();
    SpinEventLoop(10);
    view.viewport()->update();
    SpinEventLoop(5);

    return TableDemo::Run(ready);
}
