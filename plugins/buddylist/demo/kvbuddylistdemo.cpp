// Pictures of the buddy-list window and the add-buddy dialog for the
// documentation, as the plug-in shows them to a logged-in player whose list
// the server has sent.
// Usage: kvbuddylistdemo --list | kvbuddylistdemo <dialog> <file.png>
//        | kvbuddylistdemo --layout <dialog>
// With --layout it prints each named widget the window shows, with its place
// and size in the window ("PB_AddBuddy 8 74 112 30"), for the end-to-end
// check that clicks them.
#include "CAddBuddyController.h"
#include "CBuddyListController.h"
#include "CBuddyListInterface.h"
#include "CBuddyListViewController.h"
#include "CTestInstallation.h"
#include "CUiViewController.h"
#include "CDynamicWidget.h"
#include "CTestStores.h"
#include "CUserInfo.h"
#include "SignalHelpers.h"
#include "TestPacket.h"

#include <QApplication>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTextStream>
#include <QWindow>

namespace {

int Fail(const QString& why)
{
    QTextStream(stderr) << "kvbuddylistdemo: " << why << '\n';
    return 1;
}

QByteArray Buddy(const QByteArray& nick, quint8 online, quint8 rating)
{
    return Bytes().U32(0).Latin1(nick, 12).U8(online).U8(0).U32(0).U8(rating).U32(0);
}

// The window with the player's list: two buddies online, one offline.
CBuddyListController* OpenWindow(CBuddyListInterface& plugin)
{
    plugin.OpenBuddyList(nullptr);
    CBuddyListController* pWindow = plugin.GetBuddyListController();
    if (!pWindow)
        return nullptr;
    CEvent list("BLST", "BLST", 3, 0,
                Bytes().Tag("BLST").Tag("OKAY").U8(3).Raw(Buddy("Alice", 1, 4)).Raw(Buddy("Bob", 0, 2)).Raw(
                    Buddy("Carol", 1, 5)));
    list.origin = EEventOrigin::Server;
    plugin.ReceiveEvent(list);
    return pWindow;
}

QWidget* WindowOf(CUiController* controller)
{
    CUiViewController* pView = controller ? controller->GetView() : nullptr;
    QWidget* pWidget = pView ? pView->GetDynamicWidget() : nullptr;
    return pWidget ? pWidget->window() : nullptr;
}

QWidget* BuddyList(CBuddyListInterface& plugin)
{
    return WindowOf(OpenWindow(plugin));
}

QWidget* AddBuddy(CBuddyListInterface& plugin)
{
    CBuddyListController* pWindow = OpenWindow(plugin);
    QWidget* pList = WindowOf(pWindow);
    if (!pList || !QTest::qWaitForWindowExposed(pList, 5000))
        return nullptr;
    pList->move(100, 100);
    if (auto* pAdd = pList->findChild<QPushButton*>(QStringLiteral("PB_AddBuddy")))
        pAdd->click();
    CAddBuddyController* pDialog = pWindow->GetAddBuddyDialog();
    QWidget* pDialogWindow = WindowOf(pDialog);
    if (pDialogWindow) {
        if (auto* pEdit = pDialogWindow->findChild<QLineEdit*>(QStringLiteral("LE_NickName")))
            pEdit->setText(QStringLiteral("Carol"));
    }
    return pDialogWindow;
}

struct SDialog
{
    const char* name;
    QWidget* (*open)(CBuddyListInterface&);
};

const SDialog Dialogs[] = {{"buddylist", BuddyList}, {"addbuddy", AddBuddy}};

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args == QStringList{QStringLiteral("--list")}) {
        QTextStream out(stdout);
        for (const SDialog& dialog : Dialogs)
            out << dialog.name << '\n';
        return 0;
    }
    const bool layout = args.size() == 2 && args.at(0) == QLatin1String("--layout");
    if (args.size() != 2)
        return Fail(QStringLiteral("usage: kvbuddylistdemo --list | kvbuddylistdemo <dialog> <file.png> | "
                                   "kvbuddylistdemo --layout <dialog>"));
    const QString name = layout ? args.at(1) : args.at(0);
    const SDialog* pDialog = nullptr;
    for (const SDialog& dialog : Dialogs) {
        if (name == QLatin1String(dialog.name))
            pDialog = &dialog;
    }
    if (!pDialog)
        return Fail(QStringLiteral("no dialog named ") + name);
    const QString output = QFileInfo(args.at(1)).absoluteFilePath();
    CEvent::RegisterMetaType();
    const auto install = TestStores::OpenEnglishInstallation();
    if (!install)
        return Fail(QStringLiteral("could not prepare an installation"));
    CUserInfo::GetInstance()->SetLoggedIn(QStringLiteral("Kestrova"));

    CBuddyListInterface plugin;
    plugin.Init();
    QWidget* pWindow = pDialog->open(plugin);
    if (!pWindow || !QTest::qWaitForWindowExposed(pWindow, 5000))
        return Fail(QStringLiteral("the dialog did not show"));
    SpinEventLoop(10);
    if (layout) {
        QTextStream out(stdout);
        for (QWidget* pChild : pWindow->findChildren<QWidget*>()) {
            if (pChild->objectName().isEmpty() || !pChild->isVisibleTo(pWindow))
                continue;
            const QRect rect(pChild->mapTo(pWindow, QPoint(0, 0)), pChild->size());
            out << pChild->objectName() << ' ' << rect.x() << ' ' << rect.y() << ' ' << rect.width() << ' '
                << rect.height() << '\n';
        }
        plugin.Shutdown();
        return 0;
    }
    const QPixmap picture = pWindow->windowHandle()->screen()->grabWindow(pWindow->winId());
    if (picture.isNull() || !picture.save(output, "PNG"))
        return Fail(QStringLiteral("could not save ") + output);
    QTextStream(stdout) << output << '\n';
    plugin.Shutdown();
    return 0;
}
