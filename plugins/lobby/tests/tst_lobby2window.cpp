#include "CCasinoInfo.h"
#include "CConfig.h"
#include "CLogCapture.h"
#include "CListRinggameModel.h"
#include "CLobbyCenterModel.h"
#include "CLobbyDataController.h"
#include "CLobbyDisplay.h"
#include "CLobbyFilterModel.h"
#include "CLobbyIF.h"
#include "CLobbyListDB.h"
#include "CLobbyListModel.h"
#include "CLobbyMenuModel.h"
#include "CLobbyPromoWindow.h"
#include "CModelAbstractSortFilterTable.h"
#include "CModelCheckBox.h"
#include "CModelPokerTablePreview.h"
#include "CModelPokerTablePreviewSeat.h"
#include "CModelPushButton.h"
#include "CPokerTableConfig.h"
#include "CTableWidgetModel.h"
#include "CMoneySpinner.h"
#include "CPacedMoneySpinner.h"
#include "CQMLLobby2.h"
#include "CTrnLobbyModel.h"
#include "CTrnWidgetModel.h"
#include "CUserInfo.h"
#include "CWireWriter.h"
#include "CustomQml.h"
#include "GlobalsMoney.h"
#include "LobbyEnums.h"
#include "LobbyFixture.h"
#include "Pathes.h"
#include "QuickFrames.h"
#include "SelectedTableFixture.h"
#include "TableListPackets.h"
#include "TrnLobbyFixtures.h"
#include "TrnListPackets.h"

#include <QCloseEvent>
#include <QElapsedTimer>
#include <functional>
#include <QPointer>
#include <QQuickItem>
#include <QRegularExpression>
#include <QScreen>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>
#include <QThread>

#include <iterator>
#include <memory>

using namespace LobbyTestSetup;

namespace {
const int PageWaitMs = 20000;

// The core's notice of a new connection, as its event thread sends it.
CEvent ConnectionNotice(quint16 count)
{
    return CEvent("M2PE", "SCOE", 0, 0, CWireWriter().WriteU16(count).Data());
}

// Hands the event over from a thread of its own, as the core's event
// thread does, and returns once it is handed over.
void EmitFromAnotherThread(CPokerLobbyInterface* plugin, const CEvent& e)
{
    std::unique_ptr<QThread> worker(QThread::create([plugin, e] { plugin->emit_ReceiveEvent(e); }));
    worker->start();
    worker->wait();
}

// The item of that name among the visual children: the rows a Repeater
// makes are no QObject children of the page.
QQuickItem* FindItem(QQuickItem* item, const QString& name)
{
    if (!item)
        return nullptr;
    if (item->objectName() == name)
        return item;
    for (QQuickItem* child : item->childItems()) {
        if (QQuickItem* found = FindItem(child, name))
            return found;
    }
    return nullptr;
}

QQuickItem* PageItem(CLobbyDisplay* display, const char* name)
{
    return FindItem(display ? display->rootObject() : nullptr, QLatin1String(name));
}

// The text of a jackpot box, empty while the page lacks it.
QString BoxText(CLobbyDisplay* display, const char* box)
{
    QQuickItem* label = FindItem(PageItem(display, box), QStringLiteral("label"));
    return label ? label->property("text").toString() : QString();
}

// Visible as the page shows it: the item and every item above it.
bool Shown(QQuickItem* item)
{
    return item && item->isVisible();
}

// The texts of the shown text items below the item, each as often as shown.
QStringList ShownTexts(QQuickItem* item)
{
    QStringList texts;
    if (!item || !item->isVisible())
        return texts;
    if (item->inherits("QQuickText"))
        texts << item->property("text").toString();
    for (QQuickItem* child : item->childItems())
        texts << ShownTexts(child);
    return texts;
}

// The shown texts below the item that their boxes cut, each with its
// box's width.
QStringList CutTexts(QQuickItem* item)
{
    QStringList cut;
    if (!item || !item->isVisible())
        return cut;
    if (item->inherits("QQuickText") && item->property("truncated").toBool())
        cut << QStringLiteral("%1 in %2 px").arg(item->property("text").toString()).arg(item->width());
    for (QQuickItem* child : item->childItems())
        cut << CutTexts(child);
    return cut;
}

// Counts the debug lines that hold a text, the test's own handler still
// seeing every message.
class CLineCounter
{
public:
    explicit CLineCounter(QStringList texts)
    {
        s_pCounter = this;
        m_lTexts = std::move(texts);
        m_pPrevious = qInstallMessageHandler(&CLineCounter::Handle);
    }
    ~CLineCounter()
    {
        qInstallMessageHandler(m_pPrevious);
        s_pCounter = nullptr;
    }
    int Count(const QString& text) const { return m_hCounts.value(text); }

private:
    static void Handle(QtMsgType type, const QMessageLogContext& context, const QString& message)
    {
        if (CLineCounter* counter = s_pCounter) {
            for (const QString& text : qAsConst(counter->m_lTexts)) {
                if (message == text)
                    ++counter->m_hCounts[text];
            }
            if (counter->m_pPrevious)
                counter->m_pPrevious(type, context, message);
        }
    }

    static CLineCounter* s_pCounter;
    QtMessageHandler m_pPrevious = nullptr;
    QStringList m_lTexts;
    QHash<QString, int> m_hCounts;
};

CLineCounter* CLineCounter::s_pCounter = nullptr;

// The check boxes under an item, in the order the page lays them out (the
// buttons' models are check boxes too).
void CheckBoxes(QQuickItem* item, QList<QQuickItem*>* pBoxes)
{
    if (!item)
        return;
    if (QLatin1String(item->metaObject()->className()).startsWith(QLatin1String("CCheckBox_QMLTYPE")) &&
        qobject_cast<CModelCheckBox*>(item->property("mydatamodel").value<QObject*>()))
        pBoxes->append(item);
    for (QQuickItem* child : item->childItems())
        CheckBoxes(child, pBoxes);
}

// A click in the middle of an item, through the window as a mouse gives it.
void ClickItem(QQuickItem* item)
{
    QTest::mouseClick(item->window(), Qt::LeftButton, Qt::NoModifier,
                      item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint());
}
} // namespace

// The second-generation lobby as the plug-in makes it for lobby type "qml2":
// its window, its page and what the page shows of the models.
class TestLobby2Window : public QObject
{
    Q_OBJECT

public:
    // The software scene graph, as the suite runs it: run by hand where no
    // OpenGL context can be made, the page's first frame ended the program
    // and left the installation's temporary folder behind.
    static void initMain() { qputenv("QT_QUICK_BACKEND", "software"); }

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void madeForTheLobbyType();
    void eventsWaitForThePagesFirstFrame();
    void pauseEndsByItsCap();
    void takesNoEvents_data();
    void takesNoEvents();
    void closeAsksFirst();
    void topBar();
    void listTableFollowsTheMenu();
    void rightPanelFollowsTheMenu();
    void finishedEmptyListShowsNoBusyBar();
    void menuRoundLogsNoQmlWarning();
    void quitLogsNoQmlWarning();
    void sortedColumnShowsItsArrow();
    void bottomWithoutPromotion();
    void listTitlesReadWhole_data();
    void listTitlesReadWhole();
    void sortedTitlesReadWholeAtEveryWidth_data();
    void sortedTitlesReadWholeAtEveryWidth();
    void tournamentCellsReadWhole();
    void ringGameCellsReadWhole();
    void jackpotBoxes_data();
    void jackpotBoxes();
    void jackpotCountUpPaced();
    void filterPopups_data();
    void filterPopups();
    void previewTabs();
    void previewPicture();
    void reportFindsItems();
    void stylesLoadOncePerLoad();
    void listEndKeepsTheChosenRow();
    void changedCellsShowTheirNewText();

private:
    CQMLLobby2* Lobby2() const;
    CLobbyDisplay* Display() const;
    // Makes the lobby at the size its page is made for.
    void CreateLobby(CPokerLobbyInterface* lobby);
    bool WaitForPage();
    bool OpenRingGames();
    QQuickItem* StreamRingGames(const QVector<quint32>& ids);
    CListRinggameModel* RingGameList() const;
    CTableWidgetModel* ChooseTableA();

    CLobbyFixture m_Fixture;
};

void TestLobby2Window::initTestCase()
{
    QVERIFY(m_Fixture.Open());
    CustomQml::RegisterTypes();
    QVERIFY(TestStores::SetConfig(QStringLiteral("pokerlobbytype"), QStringLiteral("qml2")));
    QVERIFY(TestStores::SetConfig(QStringLiteral("link_signup"), QStringLiteral("http://127.0.0.1:29180/signup")));
    // A room of real money and play money, whose lists open on the dollar
    // and euro tables the tests stream.
    QVERIFY(TestStores::SetConfig(QStringLiteral("moneytype"), QStringLiteral("0")));
    if (CCasinoInfo::IsExisting())
        CCasinoInfo::DestroyInstance();
    QVERIFY(!CCasinoInfo::GetInstance()->IsPlaymoneyOnly());
}

void TestLobby2Window::init()
{
    m_Fixture.Start();
}

void TestLobby2Window::cleanup()
{
    CloseMessageBoxes();
    m_Fixture.Stop();
}

void TestLobby2Window::cleanupTestCase()
{
    m_Fixture.Close();
}

CQMLLobby2* TestLobby2Window::Lobby2() const
{
    return dynamic_cast<CQMLLobby2*>(m_Fixture.Lobby()->GetLobbyIF());
}

CLobbyDisplay* TestLobby2Window::Display() const
{
    CQMLLobby2* pLobby = Lobby2();
    return pLobby ? pLobby->GetDisplay() : nullptr;
}

void TestLobby2Window::CreateLobby(CPokerLobbyInterface* lobby)
{
    lobby->CreateLobby();
    // The lobby shrinks to the test's 800 x 600 screen; its page is measured
    // at the size it is made for, as on a screen it fits (a list laid out
    // narrower keeps its narrower columns for the next test).
    if (CQMLLobby2* pLobby2 = Lobby2()) {
        if (auto* pWindow = dynamic_cast<CLobbyPromoWindow*>(pLobby2->GetWidget()))
            pWindow->GetContent()->resize(1120, 733);
    }
}

bool TestLobby2Window::WaitForPage()
{
    return QTest::qWaitFor([this] { return PageItem(Display(), "topBar") && PageItem(Display(), "leftMenu"); },
                           PageWaitMs);
}

// The ring-game page made and shown.
bool TestLobby2Window::OpenRingGames()
{
    CPokerLobbyInterface* pLobby = m_Fixture.Lobby();
    pLobby->GetDataController()->GetMenuModel()->SetActiveMenu(LobbyEnums::MI_Ringgames);
    QCoreApplication::processEvents();
    CreateLobby(pLobby);
    return WaitForPage();
}

CListRinggameModel* TestLobby2Window::RingGameList() const
{
    return static_cast<CListRinggameModel*>(
        m_Fixture.Lobby()->GetDataController()->GetCenterModel()->GetListRinggames());
}

// The ring-game page shown with a list of these tables (two players each)
// streamed in; its table view, or null.
QQuickItem* TestLobby2Window::StreamRingGames(const QVector<quint32>& ids)
{
    if (!OpenRingGames() ||
        !QTest::qWaitFor([this] { return Shown(PageItem(Display(), "listTableView")); }, PageWaitMs))
        return nullptr;
    CListRinggameModel* pList = RingGameList();
    bool ok = pList->ProcessListCachingPacket("LDELTDE6");
    for (quint32 id : ids)
        ok = ok && pList->ProcessListCachingPacket(TableListPackets::Change(TableListPackets::Table(id, 2)));
    ok = ok && pList->ProcessListCachingPacket("LENDTDE6");
    return ok ? PageItem(Display(), "tableView") : nullptr;
}

// Table A in the cache and chosen: its preview waits for the seats.
CTableWidgetModel* TestLobby2Window::ChooseTableA()
{
    using namespace SelectedTable;
    Cache(TableA, 6, QStringLiteral("Aurora"));
    CTableWidgetModel* pTable = m_Fixture.Lobby()->GetDataController()->GetTableWidgetModel();
    pTable->SetID(TableA);
    return pTable;
}

// The centre shows the active table of the game kinds, with its rows, and
// nothing of a list on the news page.
void TestLobby2Window::listTableFollowsTheMenu()
{
    CPokerLobbyInterface* pLobby = m_Fixture.Lobby();
    CLobbyDataController* pData = pLobby->GetDataController();
    pData->GetMenuModel()->SetActiveMenu(LobbyEnums::MI_Ringgames);
    CreateLobby(pLobby);
    QVERIFY(WaitForPage());
    QTRY_VERIFY(Shown(PageItem(Display(), "listTableView")));
    QQuickItem* pTable = PageItem(Display(), "tableView");
    QVERIFY(pTable);
    QCOMPARE(pTable->property("mydatamodel").value<QObject*>(), pData->GetCenterModel()->GetTableRinggames());
    // A listed table shows as a row: its texts, and its icons as pictures.
    auto* pList = static_cast<CListRinggameModel*>(pData->GetCenterModel()->GetListRinggames());
    TableListPackets::SChange listed = TableListPackets::Table(4242, 3);
    listed.bits = 0x210;
    QVERIFY(pList->ProcessListCachingPacket(TableListPackets::Change(listed)));
    QVERIFY(pList->ProcessListCachingPacket(TableListPackets::Reply({{4242, 1, "Shown", 100, 6}})));
    QTRY_COMPARE(pTable->property("rowCount").toInt(), 1);
    QTRY_VERIFY(Shown(PageItem(Display(), "firstRow")));
    const auto shownInTable = [&](const char* className, const char* property) {
        QStringList values;
        std::function<void(QQuickItem*)> collect = [&](QQuickItem* item) {
            if (!item->isVisible())
                return;
            // A cell may be a text of its own QML type.
            if (item->inherits(className))
                values << item->property(property).toString();
            for (QQuickItem* child : item->childItems())
                collect(child);
        };
        if (QQuickItem* pView = PageItem(Display(), "tableView"))
            collect(pView);
        return values;
    };
    QTRY_VERIFY(shownInTable("QQuickText", "text").contains(QStringLiteral("Shown")));
    QTRY_COMPARE(shownInTable("QQuickImage", "source").filter(QRegularExpression("/(nowinhand|speed)\\.png$")).size(),
                 2);
    pData->GetMenuModel()->SetActiveMenu(LobbyEnums::MI_TRNs);
    QTRY_COMPARE(PageItem(Display(), "tableView")->property("mydatamodel").value<QObject*>(),
                 pData->GetCenterModel()->GetTableTRNs());
    pData->GetMenuModel()->SetActiveMenu(LobbyEnums::MI_News);
    QTRY_VERIFY(!Shown(PageItem(Display(), "listTableView")));
    QVERIFY(CLobbyListDB::GetInstance()->Delete(QStringLiteral("tbl_tablemaininfo"), {}));
}

// The right column holds the ring games' panel, or for tournaments and
// sit-and-goes the tournament panel on the centre's chosen tournament,
// loading until one is chosen and read.
void TestLobby2Window::rightPanelFollowsTheMenu()
{
    CPokerLobbyInterface* pLobby = m_Fixture.Lobby();
    CLobbyDataController* pData = pLobby->GetDataController();
    pData->GetMenuModel()->SetActiveMenu(LobbyEnums::MI_Ringgames);
    CreateLobby(pLobby);
    QVERIFY(WaitForPage());
    QTRY_VERIFY(Shown(PageItem(Display(), "ringgameRightDlg")));
    QVERIFY(!PageItem(Display(), "trnRightDlg"));

    pData->GetMenuModel()->SetActiveMenu(LobbyEnums::MI_TRNs);
    QTRY_VERIFY(Shown(PageItem(Display(), "trnRightDlg")));
    QVERIFY(!PageItem(Display(), "ringgameRightDlg"));
    QVERIFY(PageItem(Display(), "rightPanel")->width() > 0);
    QTRY_VERIFY(Shown(PageItem(Display(), "trnLoading")));

    CTrnWidgetModel* pPanel = pData->GetCenterModel()->GetTrnWidgetModel();
    pPanel->SetID(7);
    CEvent reply("TRNL", "TDIA", 1, 7, TrnLobbyFixtures::Tdia());
    reply.origin = EEventOrigin::Server;
    pLobby->RouteEvent(reply);
    QVERIFY(pPanel->GetModel());
    QTRY_COMPARE(PageItem(Display(), "trnRightDlg")->property("pCurModel").value<QObject*>(),
                 static_cast<QObject*>(pPanel->GetModel()));
    QTRY_VERIFY(Shown(PageItem(Display(), "trnMain")));

    pData->GetMenuModel()->SetActiveMenu(LobbyEnums::MI_SNGs);
    QTRY_VERIFY(Shown(PageItem(Display(), "trnMain")));
    QCOMPARE(PageItem(Display(), "trnRightDlg")->property("pCurModel").value<QObject*>(),
             static_cast<QObject*>(pPanel->GetModel()));

    pData->GetMenuModel()->SetActiveMenu(LobbyEnums::MI_News);
    QTRY_VERIFY(!Shown(PageItem(Display(), "trnRightDlg")));
}

// A tournament list whose load ended with no row has no tournament to wait
// for: its panel shows no busy bar, while a load that runs still does.
void TestLobby2Window::finishedEmptyListShowsNoBusyBar()
{
    CPokerLobbyInterface* pLobby = m_Fixture.Lobby();
    CLobbyDataController* pData = pLobby->GetDataController();
    pData->GetMenuModel()->SetActiveMenu(LobbyEnums::MI_TRNs);
    CreateLobby(pLobby);
    QVERIFY(WaitForPage());
    QTRY_VERIFY(Shown(PageItem(Display(), "trnRightDlg")));
    CLobbyListModel* pList = pData->GetCenterModel()->GetListTRNs();
    QVERIFY(pList->ProcessListCachingPacket("LDELTRN6"));
    QTRY_VERIFY(Shown(PageItem(Display(), "trnLoadingBar")));
    QVERIFY(pList->ProcessListCachingPacket("LENDTRN6"));
    QTRY_VERIFY(!PageItem(Display(), "trnLoadingBar"));
    QVERIFY(Shown(PageItem(Display(), "trnRightDlg")));
    QVERIFY(!PageItem(Display(), "trnMain"));
    // The next load of the list shows it busy again.
    QVERIFY(pList->ProcessListCachingPacket("LDELTRN6"));
    QTRY_VERIFY(Shown(PageItem(Display(), "trnLoadingBar")));
}

// Every list entry of the menu in turn, a tournament chosen on the way and
// left again: the page says nothing in the log (a QML warning is a value a
// binding lost, a loop or a picture the theme lacks).
void TestLobby2Window::menuRoundLogsNoQmlWarning()
{
    CLogCapture log;
    CPokerLobbyInterface* pLobby = m_Fixture.Lobby();
    CLobbyDataController* pData = pLobby->GetDataController();
    pData->GetMenuModel()->SetActiveMenu(LobbyEnums::MI_Ringgames);
    CreateLobby(pLobby);
    QVERIFY(WaitForPage());
    auto* pList = static_cast<CListRinggameModel*>(pData->GetCenterModel()->GetListRinggames());
    QVERIFY(pList->ProcessListCachingPacket(TableListPackets::Change(TableListPackets::Table(4242, 3))));
    QVERIFY(pList->ProcessListCachingPacket(TableListPackets::Reply({{4242, 1, "Shown", 100, 6}})));
    QTRY_VERIFY(Shown(PageItem(Display(), "firstRow")));
    for (LobbyEnums::EMenuItem entry : {LobbyEnums::MI_Beams, LobbyEnums::MI_TRNs, LobbyEnums::MI_SNGs,
                                        LobbyEnums::MI_News, LobbyEnums::MI_TRNs, LobbyEnums::MI_Ringgames}) {
        pData->GetMenuModel()->SetActiveMenu(entry);
        if (entry == LobbyEnums::MI_TRNs && !pData->GetCenterModel()->GetTrnWidgetModel()->GetModel()) {
            QTRY_VERIFY(Shown(PageItem(Display(), "trnRightDlg")));
            pData->GetCenterModel()->GetTrnWidgetModel()->SetID(7);
            CEvent reply("TRNL", "TDIA", 1, 7, TrnLobbyFixtures::Tdia());
            reply.origin = EEventOrigin::Server;
            pLobby->RouteEvent(reply);
            QTRY_VERIFY(Shown(PageItem(Display(), "trnMain")));
        }
        // The entry's page in place (its list, or none), then drawn.
        CModelAbstractTable* pActive = pData->GetCenterModel()->GetTableActive();
        if (entry == LobbyEnums::MI_News) {
            QTRY_VERIFY(!Shown(PageItem(Display(), "listTableView")));
        } else {
            QTRY_VERIFY(Shown(PageItem(Display(), "listTableView")) && PageItem(Display(), "tableView") &&
                        PageItem(Display(), "tableView")->property("mydatamodel").value<QObject*>() == pActive);
            if (entry == LobbyEnums::MI_Ringgames)
                QTRY_VERIFY(Shown(PageItem(Display(), "ringgameRightDlg")));
            else if (entry != LobbyEnums::MI_Beams)
                QTRY_VERIFY(Shown(PageItem(Display(), "trnRightDlg")));
        }
        QVERIFY(QuickFrames::NextFrame(Display(), PageWaitMs));
    }
    QTRY_VERIFY(Shown(PageItem(Display(), "ringgameRightDlg")));
    static const QRegularExpression qml(QStringLiteral("\\.(qml|js):\\d+"));
    const QStringList warnings = log.Lines().filter(qml);
    QVERIFY2(warnings.isEmpty(), qPrintable(warnings.join(QLatin1Char('\n'))));
    QVERIFY(CLobbyListDB::GetInstance()->Delete(QStringLiteral("tbl_tablemaininfo"), {}));
}

// Quitting with the page shown: its styles lose the display they read their
// pictures' folder from, and say nothing of it.
void TestLobby2Window::quitLogsNoQmlWarning()
{
    QVERIFY(OpenRingGames());
    QVERIFY(QuickFrames::NextFrame(Display(), PageWaitMs));
    CLogCapture log;
    m_Fixture.Stop();
    static const QRegularExpression qml(QStringLiteral("\\.(qml|js):\\d+"));
    const QStringList warnings = log.Lines().filter(qml);
    QVERIFY2(warnings.isEmpty(), qPrintable(warnings.join(QLatin1Char('\n'))));
}

// The column the list is sorted by shows an arrow the theme draws, up for
// the smallest first, down for the largest; no other column shows one.
void TestLobby2Window::sortedColumnShowsItsArrow()
{
    QQuickItem* pTable = StreamRingGames({4101, 4102});
    QVERIFY(pTable);
    QObject* pSorted = pTable->property("mydatamodel").value<QObject*>();
    QVERIFY(pSorted);
    pSorted = pSorted->property("pSortedTable").value<QObject*>();
    QVERIFY(pSorted);
    // The shown arrows' pictures, each as its file name and whether it loaded.
    const auto arrows = [this] {
        QStringList found;
        std::function<void(QQuickItem*)> collect = [&](QQuickItem* item) {
            if (!item->isVisible())
                return;
            const QString source = item->property("source").toUrl().toString();
            if (item->inherits("QQuickImage") && source.contains(QLatin1String("sort_")))
                found << source.section(QLatin1Char('/'), -1) + (item->property("status").toInt() == 1 ? QString() : QStringLiteral(" unloaded"));
            for (QQuickItem* child : item->childItems())
                collect(child);
        };
        if (QQuickItem* pView = PageItem(Display(), "tableView"))
            collect(pView);
        return found;
    };
    // The order a header click sets, and the list sorts by it.
    for (const int order : {int(Qt::DescendingOrder), int(Qt::AscendingOrder)}) {
        QVERIFY(PageItem(Display(), "tableView")->setProperty("sortIndicatorOrder", order));
        QTRY_COMPARE(pSorted->property("sortOrder").toInt(), order);
        const QStringList wanted{QLatin1String(order == Qt::AscendingOrder ? "sort_asc.svg" : "sort_desc.svg")};
        QTRY_COMPARE_WITH_TIMEOUT(arrows(), wanted, PageWaitMs);
    }
}

// No promotion link: no empty promotion block, the jackpot and the counts
// take the bottom's whole width.
void TestLobby2Window::bottomWithoutPromotion()
{
    CPokerLobbyInterface* pLobby = m_Fixture.Lobby();
    QVERIFY(pLobby->GetDataController()->property("strLinkPromoLobby").toString().isEmpty());
    QVERIFY(OpenRingGames());
    QQuickItem* pBottom = PageItem(Display(), "bottomArea");
    QVERIFY(pBottom);
    QTRY_VERIFY(pBottom->width() > 0);
    QVERIFY(!Shown(PageItem(Display(), "promo")));
    QQuickItem* pRight = PageItem(Display(), "bottomRight");
    QVERIFY(pRight);
    QCOMPARE(pRight->x(), 0.0);
    QCOMPARE(pRight->width(), pBottom->width());
}

void TestLobby2Window::listTitlesReadWhole_data()
{
    QTest::addColumn<int>("menu");
    QTest::addColumn<int>("titled"); // the columns with a title
    QTest::newRow("ring games") << int(LobbyEnums::MI_Ringgames) << 9;
    QTest::newRow("tournaments") << int(LobbyEnums::MI_TRNs) << 6;
    QTest::newRow("sit-and-goes") << int(LobbyEnums::MI_SNGs) << 5;
}

// At the window's first size, beside its right panel, every column title of
// a list reads whole ("Plrs/Flop", not "Plr…lop").
void TestLobby2Window::listTitlesReadWhole()
{
    QFETCH(int, menu);
    QFETCH(int, titled);
    CPokerLobbyInterface* pLobby = m_Fixture.Lobby();
    pLobby->GetDataController()->GetMenuModel()->SetActiveMenu(LobbyEnums::EMenuItem(menu));
    CreateLobby(pLobby);
    QVERIFY(WaitForPage());
    QTRY_VERIFY(Shown(PageItem(Display(), "listTableView")));
    QTRY_VERIFY(PageItem(Display(), "rightPanel") && PageItem(Display(), "rightPanel")->width() > 0);
    QList<QQuickItem*> titles;
    std::function<void(QQuickItem*)> collect = [&](QQuickItem* item) {
        if (!item->isVisible())
            return;
        if (QLatin1String(item->metaObject()->className()).startsWith(QLatin1String("QQuickText")) &&
            !item->property("text").toString().isEmpty())
            titles << item;
        for (QQuickItem* child : item->childItems())
            collect(child);
    };
    // The view is made anew while the page settles: looked up each time.
    const auto collectTable = [&] {
        titles.clear();
        if (QQuickItem* pTable = PageItem(Display(), "tableView"))
            collect(pTable);
        return titles.size();
    };
    QTRY_VERIFY_WITH_TIMEOUT(collectTable() >= titled, PageWaitMs);
    // Read once the page has drawn what it laid out.
    QVERIFY(QuickFrames::NextFrame(Display(), PageWaitMs));
    QVERIFY(collectTable() >= titled);
    for (QQuickItem* title : titles)
        QVERIFY2(!title->property("truncated").toBool(),
                 qPrintable(QStringLiteral("%1 in %2 px").arg(title->property("text").toString()).arg(title->width())));
}

void TestLobby2Window::sortedTitlesReadWholeAtEveryWidth_data()
{
    QTest::addColumn<int>("menu");
    QTest::addColumn<int>("width"); // the window's; 0: its least
    for (const int width : {0, 1024, 1280}) {
        const QByteArray at = width ? QByteArray::number(width) : QByteArrayLiteral("least");
        QTest::newRow(QByteArray("ring games at " + at).constData()) << int(LobbyEnums::MI_Ringgames) << width;
        QTest::newRow(QByteArray("tournaments at " + at).constData()) << int(LobbyEnums::MI_TRNs) << width;
        QTest::newRow(QByteArray("sit-and-goes at " + at).constData()) << int(LobbyEnums::MI_SNGs) << width;
    }
}

// At the window's least width, at 1024 and at 1280 px, sorted by any of its
// columns, every title of a list reads whole beside the sort arrow.
void TestLobby2Window::sortedTitlesReadWholeAtEveryWidth()
{
    QFETCH(int, menu);
    QFETCH(int, width);
    CPokerLobbyInterface* pLobby = m_Fixture.Lobby();
    pLobby->GetDataController()->GetMenuModel()->SetActiveMenu(LobbyEnums::EMenuItem(menu));
    CreateLobby(pLobby);
    QVERIFY(WaitForPage());
    auto* pWindow = dynamic_cast<CLobbyPromoWindow*>(Lobby2()->GetWidget());
    QVERIFY(pWindow);
    QWidget* pContent = pWindow->GetContent();
    const int around = pWindow->width() - pContent->width();
    pContent->resize(width ? width - around : pContent->minimumSize().width(), pContent->height());
    QTRY_VERIFY(Shown(PageItem(Display(), "listTableView")));
    QTRY_VERIFY(PageItem(Display(), "rightPanel") && PageItem(Display(), "rightPanel")->width() > 0);
    // The view is made anew while the page settles: looked up each time.
    const auto titles = [this] {
        QList<QQuickItem*> found;
        std::function<void(QQuickItem*)> collect = [&](QQuickItem* item) {
            if (!item->isVisible())
                return;
            if (item->objectName() == QLatin1String("headerCaption") && !item->property("text").toString().isEmpty())
                found << item;
            for (QQuickItem* child : item->childItems())
                collect(child);
        };
        if (QQuickItem* pTable = PageItem(Display(), "tableView"))
            collect(pTable);
        return found;
    };
    const auto cut = [&titles] {
        QStringList names;
        for (QQuickItem* title : titles()) {
            if (title->property("truncated").toBool())
                names << QStringLiteral("%1 in %2 px").arg(title->property("text").toString()).arg(title->width());
        }
        return names.join(QLatin1String(", "));
    };
    QTRY_VERIFY_WITH_TIMEOUT(titles().size() >= 4, PageWaitMs);
    QVERIFY(QuickFrames::NextFrame(Display(), PageWaitMs));
    const int columns = PageItem(Display(), "tableView")->property("columnCount").toInt();
    // The list's own sorting and widths at the page's size come back for the
    // tests after this one: widths fitted at another width keep their
    // rounding.
    const QVariant sortedBy = PageItem(Display(), "tableView")->property("sortIndicatorColumn");
    const auto restore = qScopeGuard([this, sortedBy, pContent] {
        pContent->resize(CLobbyDisplay::PageWidth, CLobbyDisplay::PageHeight);
        if (QQuickItem* pView = PageItem(Display(), "tableView")) {
            pView->setProperty("sortIndicatorColumn", sortedBy);
            QMetaObject::invokeMethod(pView, "restoreDefault");
        }
    });
    for (int column = 0; column < columns; ++column) {
        QQuickItem* pView = PageItem(Display(), "tableView");
        QVERIFY(pView);
        QVariant shown;
        QVERIFY(QMetaObject::invokeMethod(pView, "getColumn", Q_RETURN_ARG(QVariant, shown), Q_ARG(QVariant, column)));
        if (!shown.value<QObject*>() || !shown.value<QObject*>()->property("visible").toBool())
            continue;
        QVERIFY(pView->setProperty("sortIndicatorColumn", column));
        // The widths follow the arrow on the next turns; read once drawn.
        QTRY_COMPARE_WITH_TIMEOUT(cut(), QString(), PageWaitMs);
        QVERIFY(QuickFrames::NextFrame(Display(), PageWaitMs));
        QVERIFY2(cut().isEmpty(), qPrintable(QStringLiteral("sorted by %1 at %2 px: %3")
                                                 .arg(column)
                                                 .arg(pWindow->width())
                                                 .arg(cut())));
    }
}

// At the window's first size, beside its right panel, the tournaments of a
// play-money room read whole in every cell: long names, a buy-in of five
// figures with its fee, a late registration.
void TestLobby2Window::tournamentCellsReadWhole()
{
    using namespace TrnListPackets;
    CPokerLobbyInterface* pLobby = m_Fixture.Lobby();
    CLobbyDataController* pData = pLobby->GetDataController();
    pData->GetMenuModel()->SetActiveMenu(LobbyEnums::MI_TRNs);
    CreateLobby(pLobby);
    QVERIFY(WaitForPage());
    QTRY_VERIFY(Shown(PageItem(Display(), "listTableView")));
    QTRY_VERIFY(PageItem(Display(), "rightPanel") && PageItem(Display(), "rightPanel")->width() > 0);
    const struct
    {
        quint32 id;
        const char* name;
        quint32 buyIn;
        quint32 fee;
        quint8 status;
    } rows[] = {{9101, "Club Cup (password)", 2000, 200, GlobalDefines::TRNSTATUS_REGISTERING},
                {9102, "Omaha Rebuy Turbo", 1000, 100, GlobalDefines::TRNSTATUS_RUNNING},
                {9103, "Sunday Major", 10000, 1000, GlobalDefines::TRNSTATUS_LATE_REG},
                {9104, "Mixed Games Added", 2000, 200, GlobalDefines::TRNSTATUS_ANNOUNCED}};
    // The play-money side of the filter, as the player switches to it.
    pData->GetCenterModel()->GetFilterTRNs()->GetSW_FilterMoney()->propSetChecked(true);
    CLobbyListModel* pList = pData->GetCenterModel()->GetListTRNs();
    QList<SInfo> infos;
    QVERIFY(pList->ProcessListCachingPacket("LDELTRN6"));
    for (const auto& row : rows) {
        QVERIFY(pList->ProcessListCachingPacket(TrnChange(Trn(row.id, row.status))));
        SInfo info = Info(row.id, row.name, row.buyIn, row.fee);
        info.money = 'P';
        infos << info;
    }
    QVERIFY(pList->ProcessListCachingPacket("LENDTRN6"));
    QVERIFY(pList->ProcessListCachingPacket(TrnReply(infos)));
    QTRY_COMPARE(PageItem(Display(), "tableView")->property("rowCount").toInt(), int(std::size(rows)));
    QTRY_VERIFY(ShownTexts(PageItem(Display(), "tableView")).contains(QStringLiteral("Club Cup (password)")));
    QVERIFY(QuickFrames::NextFrame(Display(), PageWaitMs));
    const QStringList cut = CutTexts(PageItem(Display(), "tableView"));
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QStringLiteral(", "))));
}

// At the window's first size, beside the preview, the ring games of the
// local room read whole in every cell: the longest games ("Hold'em No Bad
// Beat", "7 Card Stud Hi/Lo"), names and stakes.
void TestLobby2Window::ringGameCellsReadWhole()
{
    using namespace TableListPackets;
    QVERIFY(OpenRingGames());
    QTRY_VERIFY(Shown(PageItem(Display(), "listTableView")));
    QTRY_VERIFY(PageItem(Display(), "rightPanel") && PageItem(Display(), "rightPanel")->width() > 0);
    const struct
    {
        quint32 id;
        const char* name;
        const char* game;
        char limit;
        quint32 bigBlind;
        quint8 seats;
        quint8 current;
        quint8 waiting;
        quint32 averagePot;
    } rows[] = {{1106, "Foxglove", "7CHL", 'F', 1000, 8, 8, 12, 123456},
                {1108, "Harbour Lights", "HNBB", 'F', 40000, 10, 10, 2, 250000},
                {1110, "Juniper", "7CHO", 'P', 100000, 8, 3, 0, 1500000},
                {1104, "Driftwood", "OMHL", 'P', 100, 6, 2, 0, 3000},
                {1112, "Kestrova Demo 2", "2TO7", 'N', 5000, 10, 8, 0, 99999}};
    CListRinggameModel* pList = RingGameList();
    QList<SInfo> infos;
    QVERIFY(pList->ProcessListCachingPacket("LDELTDE6"));
    for (const auto& row : rows) {
        SChange change = Table(row.id, row.current);
        change.waiting = row.waiting;
        change.averagePot = row.averagePot;
        change.playersFlop = 100;
        change.handsHour = 200;
        QVERIFY(pList->ProcessListCachingPacket(Change(change)));
        SInfo info{row.id, 1, row.name, row.bigBlind, row.seats};
        info.game = row.game;
        info.limit = row.limit;
        infos << info;
    }
    QVERIFY(pList->ProcessListCachingPacket("LENDTDE6"));
    QVERIFY(pList->ProcessListCachingPacket(Reply(infos)));
    QTRY_COMPARE(PageItem(Display(), "tableView")->property("rowCount").toInt(), int(std::size(rows)));
    QTRY_VERIFY(ShownTexts(PageItem(Display(), "tableView")).contains(QStringLiteral("Kestrova Demo 2")));
    QVERIFY(QuickFrames::NextFrame(Display(), PageWaitMs));
    const QStringList cut = CutTexts(PageItem(Display(), "tableView"));
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QStringLiteral(", "))));
}

void TestLobby2Window::madeForTheLobbyType()
{
    CPokerLobbyInterface* pLobby = m_Fixture.Lobby();
    QCOMPARE(pLobby->GetLobbyType(), CPokerLobbyInterface::LT_QML2);
    pLobby->CreateLobby();
    CQMLLobby2* pLobby2 = Lobby2();
    QVERIFY(pLobby2);
    QCOMPARE(pLobby2->GetInfoWidget(), nullptr);
    // The promotion window is the window, with the page at its size inside.
    QWidget* pWindow = pLobby2->GetWidget();
    QVERIFY(dynamic_cast<CLobbyPromoWindow*>(pWindow));
    QTRY_VERIFY(pWindow->isVisible());
    // Named as the other lobby types name their window.
    QCOMPARE(pWindow->windowTitle(), QStringLiteral("Kestrova Lobby"));
    QWidget* pContent = dynamic_cast<CLobbyPromoWindow*>(pWindow)->GetContent();
    // Made at 1120 x 733, shrunk to the test's smaller screen as far as its
    // least width lets it; its top left corner on the screen.
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    QCOMPARE(pContent->size(), QSize(1120, 733)
                                   .boundedTo(screen.size() - (pWindow->frameGeometry().size() - pWindow->size()))
                                   .expandedTo(QSize(CLobbyDisplay::PageLeastWidth, 0)));
    QVERIFY(screen.contains(pWindow->frameGeometry().topLeft()));
    QVERIFY(pWindow->frameGeometry().bottom() <= screen.bottom());
    pContent->resize(1120, 733);
    QCOMPARE(Display()->GetDataController(), pLobby->GetDataController());
    QVERIFY(WaitForPage());
    QCOMPARE(Display()->source(), QUrl(QStringLiteral("qrc:///res/qml2/Lobby/dialogs/lobby.qml")));
    QVERIFY(PageItem(Display(), "bottomArea"));
    // A second call keeps the one lobby.
    CreateLobby(pLobby);
    QCOMPARE(Lobby2(), pLobby2);

    // Closing the lobby takes the window and its page with it.
    QPointer<QWidget> window = pWindow;
    QPointer<CLobbyDisplay> display = Display();
    pLobby->CloseLobby();
    SpinEventLoop();
    QVERIFY(window.isNull());
    QVERIFY(display.isNull());
}

void TestLobby2Window::eventsWaitForThePagesFirstFrame()
{
    CPokerLobbyInterface* pLobby = m_Fixture.Lobby();
    QSignalSpy connected(pLobby, &CPokerLobbyInterface::signal_ConnectEstablished);
    CreateLobby(pLobby);
    // A cap far off: only the page's frame may end this pause.
    pLobby->PauseEvents(10 * PageWaitMs);
    CLobbyDisplay* pDisplay = Display();
    QVERIFY(pDisplay);
    int connectedWhenDrawn = -1;
    bool pageWhenDrawn = false;
    QSignalSpy drawn(pDisplay, &CLobbyDisplay::signal_PageDrawn);
    connect(pDisplay, &CLobbyDisplay::signal_PageDrawn, this, [&] {
        connectedWhenDrawn = connected.count();
        pageWhenDrawn = PageItem(pDisplay, "topBar") != nullptr;
    });
    EmitFromAnotherThread(pLobby, ConnectionNotice(2));
    QVERIFY(drawn.wait(PageWaitMs));
    QCOMPARE(drawn.count(), 1);
    QVERIFY(pageWhenDrawn);
    QCOMPARE(connectedWhenDrawn, 0);
    QTRY_COMPARE(connected.count(), 1);

    // More frames of the same page say nothing more; a page loaded again
    // (a theme change) is drawn again.
    QVERIFY(QuickFrames::NextFrame(pDisplay, PageWaitMs));
    SpinEventLoop();
    QCOMPARE(drawn.count(), 1);
    pDisplay->Reload();
    QVERIFY(drawn.wait(PageWaitMs));
    QCOMPARE(drawn.count(), 2);

    // A window gone before its first frame ends the pause with it.
    pLobby->CloseLobby();
    SpinEventLoop();
    CreateLobby(pLobby);
    pLobby->PauseEvents(10 * PageWaitMs);
    pLobby->CloseLobby();
    EmitFromAnotherThread(pLobby, ConnectionNotice(3));
    QTRY_COMPARE(connected.count(), 2);
}

void TestLobby2Window::pauseEndsByItsCap()
{
    CPokerLobbyInterface* pLobby = m_Fixture.Lobby();
    QSignalSpy connected(pLobby, &CPokerLobbyInterface::signal_ConnectEstablished);
    // The window made and drawn first: the connection makes none.
    CreateLobby(pLobby);
    QVERIFY(Display());
    QSignalSpy drawn(Display(), &CLobbyDisplay::signal_PageDrawn);
    QVERIFY(drawn.wait(PageWaitMs));
    QElapsedTimer paused;
    paused.start();
    pLobby->PauseEvents(150);
    EmitFromAnotherThread(pLobby, ConnectionNotice(2));
    QVERIFY(connected.wait(5000));
    QVERIFY2(paused.elapsed() >= 150, qPrintable(QString::number(paused.elapsed())));
    // Nothing waits once it has ended.
    EmitFromAnotherThread(pLobby, ConnectionNotice(3));
    QTRY_COMPARE_WITH_TIMEOUT(connected.count(), 2, 5000);
}

void TestLobby2Window::takesNoEvents_data()
{
    QTest::addColumn<QString>("group");
    QTest::addColumn<QString>("tag");
    QTest::newRow("waiting list") << QStringLiteral("GLOB") << QStringLiteral("PWLS");
    QTest::newRow("list caching") << QStringLiteral("LOBB") << QStringLiteral("LEND");
    QTest::newRow("client texts") << QStringLiteral("GLOB") << QStringLiteral("TTXT");
    QTest::newRow("unknown") << QStringLiteral("ZZZZ") << QStringLiteral("ZZZZ");
}

void TestLobby2Window::takesNoEvents()
{
    QFETCH(QString, group);
    QFETCH(QString, tag);
    CreateLobby(m_Fixture.Lobby());
    QVERIFY(Lobby2());
    CEvent e(group.toLatin1().constData(), tag.toLatin1().constData(), 0, 0, QByteArray("garbage"));
    QVERIFY(!Lobby2()->ProcessEvents(e));
    Lobby2()->ConnectionEstablished(2);
    Lobby2()->LoginFailed(QStringLiteral("no"));
    QVERIFY(Lobby2()->GetWidget());
}

void TestLobby2Window::closeAsksFirst()
{
    CreateLobby(m_Fixture.Lobby());
    QWidget* pWindow = Lobby2()->GetWidget();
    QTRY_VERIFY(pWindow->isVisible());
    QVERIFY(!pWindow->close());
    QTRY_VERIFY(ShownWindow("messagebox"));
    QVERIFY(pWindow->isVisible());
    QVERIFY(Lobby2());
    // Asked again, it asks again, and still stays.
    CloseMessageBoxes();
    QCloseEvent close;
    QCoreApplication::sendEvent(pWindow, &close);
    QVERIFY(!close.isAccepted());
    QTRY_VERIFY(ShownWindow("messagebox"));
    QVERIFY(pWindow->isVisible());
}

void TestLobby2Window::topBar()
{
    CreateLobby(m_Fixture.Lobby());
    QVERIFY(WaitForPage());
    CLobbyDisplay* pDisplay = Display();
    QTRY_VERIFY(Shown(PageItem(pDisplay, "visitor")));
    QVERIFY(Shown(PageItem(pDisplay, "login")));
    QVERIFY(Shown(PageItem(pDisplay, "signUp")));
    QVERIFY(!Shown(PageItem(pDisplay, "player")));

    CUserInfo* pUser = CUserInfo::GetInstance();
    pUser->SetAccountCurrency(GlobalDefines::MONEYTYPE_DOLLAR);
    pUser->SetRealMoney(125000);
    const QString nick = QStringLiteral("<i>zed</i>");
    pUser->SetLoggedIn(nick);
    QTRY_VERIFY(Shown(PageItem(pDisplay, "player")));
    QVERIFY(!Shown(PageItem(pDisplay, "visitor")));
    QVERIFY(Shown(PageItem(pDisplay, "buddyList")));
    QVERIFY(Shown(PageItem(pDisplay, "cashier")) == !CConfig::GetInstance()->GetLinkCashier().isEmpty());
    // The nickname shows as it stands, never as markup.
    QQuickItem* pNick = PageItem(pDisplay, "nickname");
    QVERIFY(pNick);
    QQuickItem* pNickText = FindItem(pNick, QStringLiteral("label"));
    QVERIFY(pNickText);
    QCOMPARE(pNickText->property("text").toString(), nick);
    QCOMPARE(pNickText->property("textFormat").toInt(), int(Qt::PlainText));
    // The balance follows the user's, in the kind of money the active
    // filter's switch shows: real money while it is off, play money on.
    CLobbyFilterModel* pFilter = m_Fixture.Lobby()->GetDataController()->GetCenterModel()->GetFilterActive();
    QVERIFY(pFilter);
    QVERIFY(!pFilter->GetSW_FilterMoney()->IsChecked());
    pUser->SetPlayMoney(125000);
    QQuickItem* pMoney = PageItem(pDisplay, "moneyValue");
    QVERIFY(pMoney);
    QTRY_COMPARE(pMoney->property("text").toString(),
                 Globals::MoneyToString(GlobalDefines::MONEYTYPE_DOLLAR, 125000, true));
    pUser->SetRealMoney(130050);
    pUser->SetPlayMoney(130050);
    QTRY_COMPARE(pMoney->property("text").toString(),
                 Globals::MoneyToString(GlobalDefines::MONEYTYPE_DOLLAR, 130050, true));
    pFilter->GetSW_FilterMoney()->propSetChecked(true);
    QTRY_COMPARE(pMoney->property("text").toString(),
                 Globals::MoneyToString(GlobalDefines::MONEYTYPE_PLAY, 130050, true));
    pUser->SetLoggedIn(QString());
    QTRY_VERIFY(Shown(PageItem(pDisplay, "visitor")));
}

void TestLobby2Window::jackpotBoxes_data()
{
    QTest::addColumn<bool>("showComma");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<QStringList>("hidden");
    QTest::newRow("decimals") << true << QStringList{"d5", "d4", "ts1", "d3", "d2", "d1", "ds", "c1", "c2"}
                              << QStringList{"d7", "ts2", "d6"};
    QTest::newRow("whole") << false << QStringList{"d7", "ts2", "d6", "d5", "d4", "ts1", "d3", "d2", "d1"}
                           << QStringList{"ds", "c1", "c2"};
}

void TestLobby2Window::jackpotBoxes()
{
    QFETCH(bool, showComma);
    QFETCH(QStringList, shown);
    QFETCH(QStringList, hidden);
    auto* pSpinner =
        qobject_cast<CMoneySpinner*>(CCasinoInfo::GetInstance()->property("jackpotSpinner").value<QObject*>());
    QVERIFY(pSpinner);
    // The boxes show digits once the room's jackpot has come.
    CCasinoInfo::GetInstance()->SetBadBeatJackpot('R', 0);
    CreateLobby(m_Fixture.Lobby());
    QVERIFY(WaitForPage());
    pSpinner->SetShowComma(showComma);
    pSpinner->SetD1(QStringLiteral("7"));
    CLobbyDisplay* pDisplay = Display();
    QTRY_VERIFY(PageItem(pDisplay, "box_d1"));
    for (const QString& name : shown)
        QTRY_VERIFY2(Shown(PageItem(pDisplay, qPrintable(QStringLiteral("box_") + name))), qPrintable(name));
    for (const QString& name : hidden)
        QTRY_VERIFY2(!Shown(PageItem(pDisplay, qPrintable(QStringLiteral("box_") + name))), qPrintable(name));
    // Looked up again each time: a theme that comes after the first load
    // builds the page again.
    QTRY_COMPARE(BoxText(pDisplay, "box_d1"), QStringLiteral("7"));
}

// The count-up reaches the page's digits a few times, not once per
// animation frame: each change costs the window a whole frame.
void TestLobby2Window::jackpotCountUpPaced()
{
    CMoneySpinner* pSpinner = CCasinoInfo::GetInstance()->GetJackpotMoneySpinner();
    CCasinoInfo::GetInstance()->SetBadBeatJackpot('R', 0);
    CSettings::GetInstance()->SetAnimationsOff(false, nullptr, false);
    CreateLobby(m_Fixture.Lobby());
    QVERIFY(WaitForPage());
    CLobbyDisplay* pDisplay = Display();
    // A page built again during a run loses its count: run again.
    for (int attempt = 0; attempt < 3; ++attempt) {
        pSpinner->SetValue(0);
        QTRY_COMPARE(BoxText(pDisplay, "box_c2"), QStringLiteral("0"));
        QPointer<QQuickItem> pCents = FindItem(PageItem(pDisplay, "box_c2"), QStringLiteral("label"));
        QVERIFY(pCents);
        QSignalSpy shown(pCents.data(), SIGNAL(textChanged(QString)));
        QElapsedTimer clock;
        clock.start();
        pSpinner->slot_SetValue(1234567);
        QTRY_COMPARE_WITH_TIMEOUT(pSpinner->GetAnimation().state(), QAbstractAnimation::Stopped, 10000);
        QTRY_COMPARE(BoxText(pDisplay, "box_c2"), QStringLiteral("7"));
        QCOMPARE(BoxText(pDisplay, "box_d5"), QStringLiteral("1"));
        if (!pCents)
            continue;
        QVERIFY2(shown.size() <= 2 + clock.elapsed() / CPacedMoneySpinner::DefaultIntervalMs,
                 qPrintable(QString::number(shown.size())));
        return;
    }
    QFAIL("the page was built again during every count-up");
}

void TestLobby2Window::filterPopups_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("popup");
    // The filter's boxes the pop-up shows, its "All" box first where it has one.
    QTest::addColumn<QStringList>("boxes");
    QTest::newRow("game type") << "filterGameType"
                               << "filterGameTypePopup"
                               << QStringList{"CB_GameTypeIncludeAll", "CB_GameTypeHoldem",      "CB_GameType7CardStud",
                                              "CB_GameTypeOmaha",      "CB_GameType7CardChoice", "CB_GameTypeOmahaHiLo",
                                              "CB_GameTypeBadugi",     "CB_GameType2To7",        "CB_GameType5Card"};
    QTest::newRow("limit type") << "filterLimitType"
                                << "filterLimitTypePopup"
                                << QStringList{"CB_LimitTypeIncludeAll", "CB_LimitTypeNL", "CB_LimitTypePL",
                                               "CB_LimitTypeFL"};
    QTest::newRow("seat count") << "filterSeatCount"
                                << "filterSeatCountPopup"
                                << QStringList{"CB_SeatCountIncludeAll", "CB_SeatCount10plus", "CB_SeatCount7to10",
                                               "CB_SeatCount3to6", "CB_SeatCountHeadsUp"};
    QTest::newRow("others") << "filterOther"
                            << "filterOthersPopup"
                            << QStringList{"CB_StackRangeMin",     "CB_StackRangeMax",      "CB_CurrencyEuro",
                                           "CB_CurrencyDollar",    "CB_CurrencyPlay",       "CB_OthersHideCAPTBs",
                                           "CB_OthersHideNBBTBs",  "CB_OthersOnlyPrivate",  "CB_OthersHideFinished",
                                           "CB_OthersHideRunning", "CB_OthersHideAnnounced"};
}

// Each button of the filter bar opens its pop-up alone, with the active
// filter's boxes in their order, each showing the model's text, visibility
// and state; a click on a box reaches the model and the group's rules come
// back to the page; a change of the model shows at once; the close button
// closes it.
void TestLobby2Window::filterPopups()
{
    QFETCH(QString, button);
    QFETCH(QString, popup);
    QFETCH(QStringList, boxes);
    const QStringList popups{"filterGameTypePopup", "filterLimitTypePopup", "filterSeatCountPopup",
                             "filterOthersPopup"};

    CPokerLobbyInterface* pLobby = m_Fixture.Lobby();
    CLobbyDataController* pData = pLobby->GetDataController();
    pData->GetMenuModel()->SetActiveMenu(LobbyEnums::MI_Ringgames);
    // The fixture's fresh settings change the theme on the next turn, which
    // loads the page again and with it the pop-up layer: that goes first.
    QCoreApplication::processEvents();
    CreateLobby(pLobby);
    QVERIFY(WaitForPage());
    CLobbyFilterModel* pFilter = pData->GetCenterModel()->GetFilterActive();
    QVERIFY(pFilter);
    QTRY_VERIFY(Shown(PageItem(Display(), qPrintable(button))));
    for (const QString& name : popups)
        QVERIFY2(!Shown(PageItem(Display(), qPrintable(name))), qPrintable(name));

    ClickItem(PageItem(Display(), qPrintable(button)));
    QTRY_VERIFY(Shown(PageItem(Display(), qPrintable(popup))));
    for (const QString& name : popups) {
        if (name != popup)
            QVERIFY2(!Shown(PageItem(Display(), qPrintable(name))), qPrintable(name));
    }
    QQuickItem* pPopup = PageItem(Display(), qPrintable(popup));

    QList<CModelCheckBox*> models;
    for (const QString& name : boxes) {
        models << qobject_cast<CModelCheckBox*>(pFilter->property(qPrintable(name)).value<QObject*>());
        QVERIFY2(models.last(), qPrintable(name));
    }
    auto samePage = [&]() -> QString {
        QList<QQuickItem*> items;
        CheckBoxes(pPopup, &items);
        if (items.size() != models.size())
            return QStringLiteral("%1 boxes on the page, %2 in the filter").arg(items.size()).arg(models.size());
        for (int i = 0; i < items.size(); ++i) {
            QQuickItem* pItem = items.at(i);
            if (pItem->property("mydatamodel").value<QObject*>() != models.at(i))
                return boxes.at(i) + QStringLiteral(" not in its place");
            if (pItem->isVisible() != models.at(i)->IsVisible() ||
                pItem->property("checked").toBool() != models.at(i)->IsChecked() ||
                pItem->property("text").toString() != models.at(i)->property("text").toString() ||
                pItem->isEnabled() != models.at(i)->property("enabled").toBool())
                return boxes.at(i) + QStringLiteral(" not as its model");
        }
        return QString();
    };
    QTRY_COMPARE(samePage(), QString());
    // Five-card games never show.
    if (popup == QLatin1String("filterGameTypePopup"))
        QVERIFY(!models.last()->IsVisible());

    // A click on the first shown box after "All" reaches the model, and
    // whatever the group's rules change shows on the page.
    QList<QQuickItem*> items;
    CheckBoxes(pPopup, &items);
    int clicked = -1;
    for (int i = 1; i < models.size() && clicked < 0; ++i) {
        if (models.at(i)->IsVisible() && models.at(i)->property("enabled").toBool())
            clicked = i;
    }
    QVERIFY(clicked > 0);
    const bool before = models.at(clicked)->IsChecked();
    QQuickItem* pBox = nullptr;
    for (QQuickItem* pItem : qAsConst(items)) {
        if (pItem->property("mydatamodel").value<QObject*>() == models.at(clicked))
            pBox = pItem;
    }
    QVERIFY(pBox);
    QSignalSpy changed(pFilter, &CLobbyFilterModel::signal_FilterChanged);
    ClickItem(pBox);
    QTRY_COMPARE(changed.count(), 1);
    QCOMPARE(models.at(clicked)->IsChecked(), !before);
    QTRY_COMPARE(samePage(), QString());

    // The model's own change shows on the page.
    models.at(clicked)->SetChecked(before);
    QTRY_COMPARE(pBox->property("checked").toBool(), before);
    QTRY_COMPARE(samePage(), QString());

    ClickItem(FindItem(pPopup, QStringLiteral("closePopup")));
    QTRY_VERIFY(!Shown(pPopup));
}

// The ring-game panel's two tabs: a click on one shows its page, the table
// picture or the waiting list, and leaves its model checked, the other's
// not; a click on the shown tab keeps it.
void TestLobby2Window::previewTabs()
{
    QVERIFY(OpenRingGames());
    CLobbyDataController* pData = m_Fixture.Lobby()->GetDataController();
    CModelPokerTablePreview* pPreview = pData->GetCenterModel()->GetPokerTablePreviewModel()->GetPTP_PokerPlayers();
    QTRY_VERIFY(Shown(PageItem(Display(), "tabWaiting")));
    QTRY_VERIFY(Shown(PageItem(Display(), "tablePicture")));
    QVERIFY(!Shown(PageItem(Display(), "waitingTable")));

    for (int round = 0; round < 2; ++round) {
        ClickItem(PageItem(Display(), "tabWaiting"));
        QTRY_VERIFY(Shown(PageItem(Display(), "waitingTable")));
        QVERIFY(!Shown(PageItem(Display(), "tablePicture")));
        QVERIFY(pPreview->GetWaitingButton()->IsChecked());
        QVERIFY(!pPreview->GetPlayersButton()->IsChecked());
    }
    for (int round = 0; round < 2; ++round) {
        ClickItem(PageItem(Display(), "tabPlayers"));
        QTRY_VERIFY(Shown(PageItem(Display(), "tablePicture")));
        QVERIFY(!Shown(PageItem(Display(), "waitingTable")));
        QVERIFY(pPreview->GetPlayersButton()->IsChecked());
        QVERIFY(!pPreview->GetWaitingButton()->IsChecked());
    }
}

// The table picture of the ring-game panel with a table's players: the two
// tabs share the row and show the counts whole, every seat draws its
// picture, and the brand's logo stands in the table's middle at its size.
void TestLobby2Window::previewPicture()
{
    using namespace SelectedTable;
    QVERIFY(OpenRingGames());
    CLobbyDataController* pData = m_Fixture.Lobby()->GetDataController();
    CTableWidgetModel* pTable = ChooseTableA();
    pTable->ProcessEvent(Event("PWLS", Pwls(TableA, {{0, "ann", 150}, {3, "bob", 2000}}, {"wait"})));
    CModelPokerTablePreview* pPreview = pData->GetCenterModel()->GetPokerTablePreviewModel()->GetPTP_PokerPlayers();
    QTRY_VERIFY(Shown(PageItem(Display(), "tablePicture")));
    QQuickItem* pPicture = PageItem(Display(), "tablePicture");
    QTRY_VERIFY(FindItem(pPicture, QStringLiteral("seat5")));

    // Half the row each, side by side, each with its whole count.
    QQuickItem* pRow = PageItem(Display(), "previewTabRow");
    QVERIFY(pRow && pRow->width() > 100);
    QQuickItem* pTabs[] = {PageItem(Display(), "tabPlayers"), PageItem(Display(), "tabWaiting")};
    const CModelPushButton* pModels[] = {pPreview->GetPlayersButton(), pPreview->GetWaitingButton()};
    for (int i = 0; i < 2; ++i) {
        QVERIFY(pTabs[i]);
        QTRY_COMPARE(pTabs[i]->width(), pRow->width() / 2);
        QCOMPARE(pTabs[i]->mapToItem(pRow, QPointF(0, 0)).x(), i * pRow->width() / 2);
        const QString text = pModels[i]->GetTranslatedText();
        QVERIFY(!text.isEmpty());
        QQuickItem* pLabel = FindItem(pTabs[i], QStringLiteral("buttonLabel"));
        QVERIFY(pLabel);
        QTRY_COMPARE(pLabel->property("text").toString(), text);
        QQuickItem* pText = FindItem(pLabel, QStringLiteral("label"));
        QVERIFY(pText);
        QVERIFY(Shown(pText));
        QVERIFY2(pText->width() >= pText->implicitWidth() && pText->implicitWidth() > 0,
                 qPrintable(QStringLiteral("%1: %2 of %3").arg(text).arg(pText->width()).arg(pText->implicitWidth())));
    }

    // Every seat draws its picture, free seats the empty seat, taken ones
    // their box or the used seat, and stands inside the scaled picture.
    const bool boxes = CPokerTableConfig::GetInstance()->UsePlayerBoxes();
    QQuickItem* pArea = FindItem(pPicture, QStringLiteral("previewArea"));
    QVERIFY(pArea);
    const qreal scale = pArea->width() / 320;
    QVERIFY(scale > 0 && scale < 1);
    for (int seat = 0; seat < 6; ++seat) {
        QQuickItem* pSeat = FindItem(pPicture, QStringLiteral("seat%1").arg(seat));
        QVERIFY(pSeat);
        const auto* pModel = qobject_cast<CModelPokerTablePreviewSeat*>(pSeat->property("seatmodel").value<QObject*>());
        QVERIFY(pModel);
        QVERIFY2(pSeat->width() > 0 && pSeat->height() > 0, qPrintable(QString::number(seat)));
        QVERIFY(qAbs(pSeat->x() - pModel->GetX() * scale) < 0.5);
        QVERIFY(qAbs(pSeat->width() - pModel->GetWidth() * scale) < 0.5);
        QVERIFY(QRectF(0, 0, pArea->width() + 0.5, pArea->height() + 0.5)
                    .contains(QRectF(pSeat->x(), pSeat->y(), pSeat->width(), pSeat->height())));
        const bool taken = seat == 0 || seat == 3;
        QQuickItem* pImage = FindItem(pSeat, QLatin1String(taken && boxes ? "seatBox" : "seatButton"));
        QVERIFY(pImage);
        QVERIFY(Shown(pImage));
        const QString source = pImage->property("source").toUrl().toString();
        QVERIFY2(source.endsWith(QLatin1String(!taken ? "/empty.png" : boxes ? "/box.png" : "/used.png")),
                 qPrintable(source));
        // Image.Ready: the file was found and read.
        QTRY_COMPARE_WITH_TIMEOUT(pImage->property("status").toInt(), 1, 10000);
    }

    // The logo is the brand's mark, not a picture of the whole preview.
    QQuickItem* pLogo = FindItem(pPicture, QStringLiteral("previewLogo"));
    QVERIFY(pLogo);
    QTRY_COMPARE_WITH_TIMEOUT(pLogo->property("status").toInt(), 1, 10000);
    QVERIFY(pLogo->width() > 0 && pLogo->width() < pArea->width() / 2);
    QVERIFY(pLogo->height() < pArea->height() / 2);
    QVERIFY(qAbs(pLogo->x() + pLogo->width() / 2 - pArea->width() / 2) <= 1);
    QVERIFY(CLobbyListDB::GetInstance()->Delete(QStringLiteral("tbl_tablemaininfo"), {}));
}

// The items a driving script's report names, found in one walk: each the
// first of its name in the page's order (a Repeater's rows and a Loader's
// item included), names the page lacks left out.
void TestLobby2Window::reportFindsItems()
{
    using namespace SelectedTable;
    QVERIFY(OpenRingGames());
    CTableWidgetModel* pTable = ChooseTableA();
    pTable->ProcessEvent(Event("PWLS", Pwls(TableA, {{0, "ann", 150}}, {})));
    QTRY_VERIFY(FindItem(PageItem(Display(), "tablePicture"), QStringLiteral("seat5")));

    // "label" names the text of every themed text: the first one counts.
    const QStringList names = {"tableName", "seat0", "seat5", "tabWaiting", "label", "lobbyRoot", "noSuchItem"};
    const QVariantMap found = Display()->findItems(names);
    for (const QString& name : names) {
        QQuickItem* pExpected = FindItem(Display()->rootObject(), name);
        QCOMPARE(found.contains(name), pExpected != nullptr);
        QCOMPARE(found.value(name).value<QObject*>(), static_cast<QObject*>(pExpected));
    }
    QVERIFY(!found.contains(QStringLiteral("noSuchItem")));
    QCOMPARE(found.value(QStringLiteral("seat0")).value<QObject*>()->property("seatindex").toInt(), 0);
    QVERIFY(Display()->findItems({}).isEmpty());
    QVERIFY(CLobbyListDB::GetInstance()->Delete(QStringLiteral("tbl_tablemaininfo"), {}));
}

// Each style set is loaded once when the page is made, and once more per
// reload of the page.
void TestLobby2Window::stylesLoadOncePerLoad()
{
    const QString lobby = QStringLiteral("reload style CLobbyTheme");
    const QString general = QStringLiteral("reload style GeneralTheme");
    CLineCounter lines({lobby, general});
    QVERIFY(OpenRingGames());
    QTRY_VERIFY(Shown(PageItem(Display(), "listTableView")));
    QCOMPARE(lines.Count(lobby), 1);
    QCOMPARE(lines.Count(general), 1);
    Display()->Reload();
    QTRY_COMPARE(lines.Count(lobby), 2);
    QVERIFY(WaitForPage());
    QTRY_VERIFY(Shown(PageItem(Display(), "listTableView")));
    QCOMPARE(lines.Count(lobby), 2);
    QCOMPARE(lines.Count(general), 2);
}

// The view selects the row the player chose again when the list is streamed
// anew, and its panel keeps that table.
void TestLobby2Window::listEndKeepsTheChosenRow()
{
    QQuickItem* pView = StreamRingGames({4301, 4302, 4303, 4304});
    QVERIFY(pView);
    CLobbyCenterModel* pCentre = m_Fixture.Lobby()->GetDataController()->GetCenterModel();
    CListRinggameModel* pList = RingGameList();
    QVERIFY(pList->ProcessListCachingPacket(TableListPackets::Reply({{4301, 1, "Alder", 100, 6},
                                                                     {4302, 1, "Birch", 100, 6},
                                                                     {4303, 1, "Cedar", 100, 6},
                                                                     {4304, 1, "Dogwood", 100, 6}})));
    CModelAbstractTable* pTable = pCentre->GetTableRinggames();
    CModelAbstractSortFilterTable* pSorted = pTable->GetSortedTable();
    pSorted->SetSortOrder(0);
    pSorted->SetSortColumn(1);
    QTRY_COMPARE(pView->property("rowCount").toInt(), 4);
    QVERIFY(QMetaObject::invokeMethod(pView, "moveToRow", Q_ARG(QVariant, 2)));
    CTableWidgetModel* pPreview = pCentre->GetTableWidgetModel();
    QCOMPARE(pPreview->GetID(), 4303u);

    // The same tables again, as after a filter change.
    QVERIFY(pList->ProcessListCachingPacket("LDELTDE6"));
    for (quint32 id : {4304, 4301, 4303, 4302})
        QVERIFY(pList->ProcessListCachingPacket(TableListPackets::Change(TableListPackets::Table(id, 2))));
    QVERIFY(pList->ProcessListCachingPacket("LENDTDE6"));
    QTRY_COMPARE(pView->property("rowCount").toInt(), 4);
    QTRY_COMPARE(pView->property("currentRow").toInt(), 2);
    QCOMPARE(pPreview->GetID(), 4303u);
    QVERIFY(CLobbyListDB::GetInstance()->Delete(QStringLiteral("tbl_tablemaininfo"), {}));
}

// A change record names the cells it changed: the shown row takes the new
// texts of those cells and keeps the others; its neighbour stays as it was.
void TestLobby2Window::changedCellsShowTheirNewText()
{
    QQuickItem* pView = StreamRingGames({4401, 4402});
    QVERIFY(pView);
    CListRinggameModel* pList = RingGameList();
    QVERIFY(pList->ProcessListCachingPacket(
        TableListPackets::Reply({{4401, 1, "Alder", 100, 6}, {4402, 1, "Birch", 100, 6}})));
    QTRY_COMPARE(pView->property("rowCount").toInt(), 2);
    QTRY_COMPARE(ShownTexts(pView).count(QStringLiteral("2/6")), 2);
    QVERIFY(ShownTexts(pView).contains(QStringLiteral("Alder")));

    TableListPackets::SChange change = TableListPackets::Table(4401, 5);
    change.flags = TableListRecords::FlagCurrentPlayers | TableListRecords::FlagWaitingPlayers;
    change.waiting = 7;
    QVERIFY(pList->ProcessListCachingPacket(TableListPackets::Change(change)));
    QTRY_VERIFY(ShownTexts(pView).contains(QStringLiteral("5/6")));
    const QStringList texts = ShownTexts(pView);
    QVERIFY2(texts.contains(QStringLiteral("7")), qPrintable(texts.join(QLatin1Char('|'))));
    QCOMPARE(texts.count(QStringLiteral("2/6")), 1);
    QVERIFY(texts.contains(QStringLiteral("Alder")));
    QVERIFY(texts.contains(QStringLiteral("Birch")));
    QVERIFY(CLobbyListDB::GetInstance()->Delete(QStringLiteral("tbl_tablemaininfo"), {}));
}

QTEST_MAIN(TestLobby2Window)
#include "tst_lobby2window.moc"
