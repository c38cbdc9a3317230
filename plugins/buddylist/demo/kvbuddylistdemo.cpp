// Pictures of the buddy-list window, a buddy's open entry (its tables, its
// notes) and the add-buddy dialog for the documentation, as the plug-in
// shows them to a logged-in player whose list the server has sent.
// Usage: kvbuddylistdemo --list | kvbuddylistdemo <dialog> <file.png>
//        | kvbuddylistdemo --layout <dialog>
// With --layout it prints each named widget the window shows, with its place
// and size in the window ("PB_AddBuddy 8 74 112 30"), for the end-to-end
// check that clicks them.
#include "CAddBuddyController.h"
#include "CBuddyController.h"
#include "CBuddyListController.h"
#include "CBuddyListInterface.h"
#include "CBuddyListViewController.h"
#include "CTestInstallation.h"
#include "CUiViewController.h"
#include "CDynamicWidget.h"
#include "CTestStores.h"
#include "CPlayerModel.h"
#include "CUserInfo.h"
#include "SignalHelpers.h"
#include "TestPacket.h"

#include <QApplication>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTextStream>

#include <functional>
#include <QWindow>

namespace {


// Gives back 1 so that main can print the reason and end with a failing exit code in one return
// statement.
int Fail(const QString& why)
{
    QTextStream(stderr) << "kvbuddylistdemo: " << why << '\n';
    return 1;
}

// One record of the list reply. Records are strung together one after another, so the order and
// width of the fields must be those the plug-in reads.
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
    // The count, 3, has to agree with the records that follow it; a fourth buddy would need U8(4).
    CEvent list("BLST", "BLST", 3, 0,
                Bytes().Tag("BLST").Tag("OKAY").U8(3).Raw(Buddy("Alice", 1, 4)).Raw(Buddy("Bob", 0, 2)).Raw(
                    Buddy("Carol", 1, 5)));
    // The event is handed straight to ReceiveEvent, so its origin has to be set by hand to pass
    // for a server packet.
    list.origin = EEventOrigin::Server;
    plugin.ReceiveEvent(list);
    return pWindow;
}

// Null at any step, be it controller, view or widget, gives null, so callers need to test just the
// result. Otherwise it is the top-level window around the form, which is what gets measured and
// grabbed.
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
    // The button is looked up only once the list is on screen, because the first show makes the
    // form anew and a button found earlier would be gone.
    if (!pList || !QTest::qWaitForWindowExposed(pList, 5000))
        return nullptr;
    pList->move(100, 100);
    if (auto* pAdd = pList->findChild<QPushButton*>(QStringLiteral("PB_AddBuddy")))
        pAdd->click();
    // If the click opened no dialog, WindowOf turns the null into a null window and main reports
    // that the dialog did not show.
    CAddBuddyController* pDialog = pWindow->GetAddBuddyDialog();
    QWidget* pDialogWindow = WindowOf(pDialog);
    if (pDialogWindow) {
        // setText emits textChanged, so the controller learns the name as if it had been typed,
        // and OK is enabled in the picture.
        if (auto* pEdit = pDialogWindow->findChild<QLineEdit*>(QStringLiteral("LE_NickName")))
            pEdit->setText(QStringLiteral("Carol"));
    }
    return pDialogWindow;
}

// Alice's entry opened on one of its tabs, after the server told where she
// plays: a ring table and a tournament. It opens once the window is on
// screen: the first show builds the window's form and its entries anew.
std::function<void()> g_fnAfterShown;

// Works in two halves: it opens the list and returns its window at once, and leaves the expanding
// to g_fnAfterShown, which main calls when the window is exposed.
QWidget* ExpandedEntry(CBuddyListInterface& plugin, int tab)
{
    CBuddyListController* pWindow = OpenWindow(plugin);
    QWidget* pList = WindowOf(pWindow);
    if (!pList)
        return nullptr;
    CPlayerModel::GetInstance(QStringLiteral("Alice"))
        ->SetNotes(QStringLiteral("Tight early, opens up on the button.\nCalls big river bets light."));
    // The function runs after this call has returned, so the tab and the window pointers are
    // copied into it. The plug-in is held by reference, which main's local object outlives.
    g_fnAfterShown = [&plugin, pWindow, pList, tab] {
        // Looked up here and not captured earlier, since the first show replaces the entries.
        CBuddyController* pEntry = pWindow->GetBuddyListView()->GetEntry(QStringLiteral("Alice"));
        if (!pEntry)
            return;
        // This click only marks the buddy as expanded and sends a request. The entry opens when an
        // OKAY answer arrives, which is why the packet below has to follow.
        pEntry->slot_PushButtonClicked(QStringLiteral("PB_Expand"));
        // The two counts after OKAY say how many records of each kind follow: 2 tables (1001 and
        // 1002), then 1 tournament (7001). The kinds differ in layout, with a name field of 20 for
        // a table and 30 for a tournament.
        CEvent tables("BLST", "BTTL", 0, 0,
                      Bytes()
                          .Tag("BTTL")
                          .Latin1("Alice", 12)
                          .Tag("OKAY")
                          .U8(2)
                          .U8(1)
                          .U32(1001).Latin1("Kestrova Demo", 20).Latin1("HOLD", 4).U8('N').U8('R').U32(50).U32(100)
                          .U32(0).U8(3).U8(6).U8(0)
                          .U32(1002).Latin1("Harbour Lights", 20).Latin1("OMNM", 4).U8('P').U8('R').U32(200)
                          .U32(400).U32(0).U8(5).U8(9).U8(0)
                          .U32(7001).Latin1("Sunday Starter", 30).Latin1("HOLD", 4).U8('N').U8('R').U32(1000)
                          .U32(100).U8(4).U8(0).U8(42).U8(0));
        tables.origin = EEventOrigin::Server;
        plugin.ReceiveEvent(tables);
        SpinEventLoop(10);
        // Every tab widget of this name in the window is switched, not just the one in Alice's
        // entry.
        for (QTabWidget* pTabs : pList->findChildren<QTabWidget*>(QStringLiteral("TW_Tabs")))
            pTabs->setCurrentIndex(tab);
    };
    return pList;
}

QWidget* ExpandedTables(CBuddyListInterface& plugin)
{
    return ExpandedEntry(plugin, 1);
}

QWidget* ExpandedNotes(CBuddyListInterface& plugin)
{
    return ExpandedEntry(plugin, 0);
}

// Ties a command-line name to the function that opens the dialog and returns its top-level window,
// or null on failure. The function takes the plug-in alone, so the two expanded pictures need
// wrappers that fix the tab number.
struct SDialog
{
    const char* name;
    QWidget* (*open)(CBuddyListInterface&);
};

// Both --list and the look-up by name read this table, so a new picture needs only its function
// and a row here.
const SDialog Dialogs[] = {{"buddylist", BuddyList},
                           {"addbuddy", AddBuddy},
                           {"buddy-expanded", ExpandedTables},
                           {"buddy-notes", ExpandedNotes}};

} // namespace

int main(int argc, char* argv[])
{
    // Qt wants this attribute set before the application object is made.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    // Answered before any installation is prepared, so listing the names needs no stores and no
    // window.
    if (args == QStringList{QStringLiteral("--list")}) {
        QTextStream out(stdout);
        for (const SDialog& dialog : Dialogs)
            out << dialog.name << '\n';
        return 0;
    }
    // Both remaining forms have two arguments but in a different order: "--layout addbuddy" has
    // the name second, "addbuddy out.png" has it first.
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
    // Made absolute against the caller's directory before the set-up begins; the same path is
    // printed at the end.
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
    // Set only by the expanded pictures. It must run after the window is exposed, and the loop
    // turns again so that the opened entry is laid out before it is measured or grabbed.
    if (g_fnAfterShown) {
        g_fnAfterShown();
        SpinEventLoop(10);
    }
    if (layout) {
        QTextStream out(stdout);
        for (QWidget* pChild : pWindow->findChildren<QWidget*>()) {
            // Widgets without a name could not be told apart in the output, and those on a hidden
            // tab page cannot be clicked, so both are left out.
            if (pChild->objectName().isEmpty() || !pChild->isVisibleTo(pWindow))
                continue;
            // A widget's own position is relative to its parent, so it is mapped to the window: a
            // button at (8, 4) in a panel at (0, 70) is printed as 8 74.
            const QRect rect(pChild->mapTo(pWindow, QPoint(0, 0)), pChild->size());
            out << pChild->objectName() << ' ' << rect.x() << ' ' << rect.y() << ' ' << rect.width() << ' '
                << rect.height() << '\n';
        }
        // The tabs of a tab widget and the rows of a list, named after them.
        for (QTabWidget* pTabs : pWindow->findChildren<QTabWidget*>()) {
            if (!pTabs->isVisibleTo(pWindow))
                continue;
            QTabBar* pBar = pTabs->tabBar();
            for (int i = 0; i < pBar->count(); ++i) {
                // Tabs are not widgets, so the loop above misses them. tabRect is in the tab bar's
                // coordinates and is mapped from there; the second tab of TW_Tabs is printed as
                // TW_Tabs_tab1.
                const QRect rect(pBar->mapTo(pWindow, pBar->tabRect(i).topLeft()), pBar->tabRect(i).size());
                out << pTabs->objectName() << "_tab" << i << ' ' << rect.x() << ' ' << rect.y() << ' '
                    << rect.width() << ' ' << rect.height() << '\n';
            }
        }
        for (QTableView* pList : pWindow->findChildren<QTableView*>()) {
            if (!pList->model())
                continue;
            for (int r = 0; r < pList->model()->rowCount(); ++r) {
                const QRect row = pList->visualRect(pList->model()->index(r, 0));
                // visualRect counts from the viewport, not from the view, so mapping from the view
                // itself would be off by its header and frame. The size is that of the row's cell
                // in the first column.
                const QRect rect(pList->viewport()->mapTo(pWindow, row.topLeft()), row.size());
                out << pList->objectName() << "_row" << r << ' ' << rect.x() << ' ' << rect.y() << ' '
                    << rect.width() << ' ' << rect.height() << '\n';
            }
        }
        plugin.Shutdown();
        return 0;
    }
    // Taken from the screen and not rendered from the widget, so the window has to be exposed by
    // now. A null picture or a failed write ends the program with 1.
    const QPixmap picture = pWindow->windowHandle()->screen()->grabWindow(pWindow->winId());
    if (picture.isNull() || !picture.save(output, "PNG"))
        return Fail(QStringLiteral("could not save ") + output);
    QTextStream(stdout) << output << '\n';
    plugin.Shutdown();
    return 0;
}
