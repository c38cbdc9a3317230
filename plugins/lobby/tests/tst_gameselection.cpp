/*
 * Builds a game selection controller over a live list fixture and drives it by clicking the form's
 * buttons or calling its slots. The results are read from signal spies, the packets sent through
 * the lobby interface, the form's widgets and the shared singletons. A test calls Make first,
 * because the form, view and button helpers reach through the selection it creates. What the
 * selection reads while it is built, such as the money type, stored header widths or a paint hold,
 * has to be set before Make. Singletons and settings live outside the selection, so setup and
 * cleanup reset part of that state around each run.
 */
#include "CCasinoInfo.h"
#include "CDynamicWidget.h"
#include "CFilterDialogController.h"
#include "CFilterModel.h"
#include "CGameButtons.h"
#include "CGameSelectionController.h"
#include "CGameSelectionViewController.h"
#include "COrWidget.h"
#include "CSortListModel.h"
#include "CTableItem.h"
#include "CTableView.h"
#include "CWebSessionHandler.h"
#include "CWebView.h"
#include "CWireWriter.h"
#include "GameListTestHelpers.h"
#include "Pathes.h"
#include "WindowPaintHold.h"

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

using namespace LobbyTestSetup;

// The lobby's game selection on the theme's form, over the widget lobby's
// real lists controller: its button rows, what a pick sends and shows, link
// buttons completed through a web session, the money switch, sorting and
// the list's column widths.
class TestGameSelection : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs the private slots as tests in the order declared, except for these four.
    // initTestCase and cleanupTestCase run once, init and cleanup around each test and again
    // around each data row. A slot ending in _data is paired by name with its test and supplies
    // the rows.
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();
    void gameTypeRow_data();
    void gameTypeRow();
    void pickSendsTheListAndShowsIt_data();
    void pickSendsTheListAndShowsIt();
    void linkButtonShowsTheCompletedPage();
    void refusedPicks_data();
    void refusedPicks();
    void moneySwitch_data();
    void moneySwitch();
    void sorting();
    void columnWidthsKeptPerList();
    void rowClicks();
    void filterChangeRefiltersTheList();
    void filterPanelFollowsTheList();
    void filterPanelMadeWhenThePaintHoldEnds();
    void filterPanelNotMadeForAGoneSelection();
    void filterPanelLeavesTheActiveWindow();

private:
    // These helpers dereference the selection, so they are valid only between Make and the
    // deletion of the selection. Form asks for the current widget on each call, so no pointer to
    // an earlier form is kept. Button and Frame give null when the form has no child of that name.
    CGameSelectionController* Selection() const { return m_pSelection; }
    CGameSelectionViewController* View() const { return m_pSelection->GetGameSelectionView(); }
    QWidget* Form() const { return View()->GetDynamicWidget()->GetCurrentWidget(); }
    QPushButton* Button(const QString& name) const { return Form()->findChild<QPushButton*>(name); }
    QWidget* Frame(const char* name) const { return Form()->findChild<QWidget*>(QLatin1String(name)); }
    void Make(const QStringList& entries);
    static void SetMoneyType(int type);

    // Opened once for the whole run, but started and stopped around each test, so a test begins
    // with freshly started lists.
    CGameListFixture m_Lists;
    // Owned by the test object and null between tests. A test that deletes the selection itself
    // must set this back to null, since cleanup deletes it again.
    CGameSelectionController* m_pSelection = nullptr;
};

namespace {
// Has to stay above ThreeTypes, which is built from it: constants in one source file are
// initialized in the order they are defined. The %SESSION% part is what the session answer fills
// in, so session "abc" turns the ending "s=%SESSION%" into "s=abc".
const QString Link = QStringLiteral("http://127.0.0.1:29180/rules/holdem?s=%SESSION%");
// Three game types: hold'em (no limit, a rules page), omaha in the mixed
// list, stud whose default (the second filter) is a standard table list.
const QStringList ThreeTypes = {
    QStringLiteral("1:GT_HOLDEM{(1)(1)(1,2,4)(1)(0)(0)(GF_NOLIMIT)}{(") + Link + QStringLiteral(")(GF_RULES_HOLDEM)}"),
    QStringLiteral("1:GT_OMAHA{(1)(2,4)(1,2,4)(1,2,4)(0)(1)(GF_ALLOMAHA)}"),
    QStringLiteral("2:GT_7CARDSTUD{(3)(8)(1)(4)(0)(0)(GF_TOURNAMENTS)}{(1)(8,16)(1,2)(1,4)(2)(0)(GF_7CARDSTUD)}"),
};

// Tests the widget's own hidden flag instead of isVisible, because most tests never show the
// window and isVisible would then be false for each child. A missing widget counts as not shown.
bool Shown(QWidget* widget)
{
    return widget && !widget->isHidden();
}

// Builds the answer to a web session request: the tag, the link's length in 16 bits, the link,
// then the session. No length is written here for the session, which comes last. The link goes in
// with its placeholder still in place, as it was requested.
QByteArray Wsi2(const QByteArray& link, const QByteArray& session)
{
    return CWireWriter().WriteTag("WSI2").WriteU16(quint16(link.size())).WriteBytes(link).WriteBytes(session).Data();
}
} // namespace

void TestGameSelection::initTestCase()
{
    QVERIFY(m_Lists.Open());
}

void TestGameSelection::init()
{
    // Money type 0 is set again before each test, so that a row of moneySwitch that used 1 does
    // not carry over into the next test.
    QVERIFY(m_Lists.Start());
    SetMoneyType(0);
}

void TestGameSelection::cleanup()
{
    // A failed check returns from a test at once and can leave the hold on, so it is ended here in
    // any case. This comes before the delete, while a selection still waiting for its filter panel
    // exists.
    WindowPaintHold::End();
    // Goes before the lists are stopped, because the selection works on their controller. Deleting
    // null does nothing, which covers the tests that have already removed it.
    delete m_pSelection;
    m_pSelection = nullptr;
    QVERIFY(m_Lists.Stop(CLobbyListDB::strTableNameTable));
    CWebSessionHandler::DestroyInstance();
    SpinEventLoop();
}

void TestGameSelection::cleanupTestCase()
{
    m_Lists.Close();
}

void TestGameSelection::SetMoneyType(int type)
{
    // The config is written first and the singleton dropped afterwards, so an instance made before
    // the change cannot go on answering with the old money type. A selection that already exists
    // is not rebuilt, hence the call before Make.
    QVERIFY(TestStores::SetConfig(QStringLiteral("moneytype"), QString::number(type)));
    CCasinoInfo::DestroyInstance();
    SpinEventLoop();
}

// A game selection with the given entries as its menu (ready-made, as the
// quick lobby hands them), or the room's own menu for none.
void TestGameSelection::Make(const QStringList& entries)
{
    m_pSelection = new CGameSelectionController(nullptr, true);
    if (entries.isEmpty())
        return;
    QList<CGameButtons::SGameTypeButton> list;
    for (const QString& entry : entries)
        list << CGameButtons::ReadButtonEntry(entry);
    // The entries are parsed first and handed over as one list, whose order gives the zero-based
    // game type numbers: ThreeTypes makes hold'em 0, omaha 1 and stud 2. The event loop then runs
    // so that queued work is done before the test looks at the form.
    m_pSelection->slot_SetButtonConfig(list);
    SpinEventLoop();
}

void TestGameSelection::gameTypeRow_data()
{
    // The shown column is the number of visible game type buttons, with 0 standing for a hidden
    // row. That is why a menu with one entry expects 0 and not 1.
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<int>("shown");
    QTest::newRow("three game types") << ThreeTypes << 3;
    QTest::newRow("one game type: no row") << QStringList(ThreeTypes.mid(0, 1)) << 0;
    QTest::newRow("the room's eight") << QStringList() << 8;
}

void TestGameSelection::gameTypeRow()
{
    QFETCH(QStringList, entries);
    QFETCH(int, shown);
    Make(entries);
    // With one game type the row goes; its buttons are left as they are.
    QCOMPARE(Shown(Frame("F_Gametype")), shown > 1);
    // Goes through all 15 button places, so buttons past the configured count must be hidden too:
    // with three types, 1 to 3 are shown and 4 to 15 are not. The second condition skips the loop
    // when the row itself is hidden.
    for (int n = 1; n <= 15 && shown > 1; ++n)
        QCOMPARE(Shown(Button(QStringLiteral("PB_GameType%1").arg(n))), n <= shown);
    if (shown == 3) {
        QCOMPARE(Button(QStringLiteral("PB_GameType1"))->text(), QStringLiteral("Hold'em"));
        QCOMPARE(Button(QStringLiteral("PB_GameType3"))->text(), QStringLiteral("Stud"));
    }
    // No game type is picked by the selection itself.
    QVERIFY(!View()->TableView()->model());
}

void TestGameSelection::pickSendsTheListAndShowsIt_data()
{
    // Buttons are numbered from 1 as on the form. The filters column only matters as more than one
    // or not: omaha has a single filter and its row says 0, which likewise expects no filter row.
    QTest::addColumn<int>("button");
    QTest::addColumn<QByteArray>("payload");
    QTest::addColumn<QString>("list");
    QTest::addColumn<QList<int>>("hiddenColumns");
    QTest::addColumn<int>("filters");
    QTest::newRow("PB_GameType3: its default, a standard table list")
        << 3 << QByteArray::fromHex("4c4c534c01180003050002") << "TableListStandard"
        << QList<int>{CTableItem::ColGame, CTableItem::ColStakes} << 2;
    QTest::newRow("PB_GameType2: the mixed list shows the game")
        << 2 << QByteArray::fromHex("4c4c534c01060007070000") << "TableListMixed"
        << QList<int>{CTableItem::ColStakes} << 0;
}

void TestGameSelection::pickSendsTheListAndShowsIt()
{
    QFETCH(int, button);
    QFETCH(QByteArray, payload);
    QFETCH(QString, list);
    QFETCH(QList<int>, hiddenColumns);
    QFETCH(int, filters);

    Make(ThreeTypes);
    // The spies are made after Make, so only the traffic and signals caused by the click are
    // counted.
    QSignalSpy sent(m_Lists.Lobby(), &CPluginInterfaceFunctions::signal_SendEvent);
    QSignalSpy picked(Selection(), &CGameSelectionController::signal_GameSelectionChanged);
    Button(QStringLiteral("PB_GameType%1").arg(button))->click();

    const QList<SSentPacket> packets = SentPackets(Events(sent), "LLSL");
    QCOMPARE(packets.size(), 1);
    QCOMPARE(packets.first().payload.toHex(), payload.toHex());
    QCOMPARE(picked.count(), 1);
    // The signal carries the zero-based game type, so PB_GameType3 reports 2.
    QCOMPARE(picked.first().at(0).toInt(), button - 1);
    for (int n = 1; n <= 15; ++n)
        QCOMPARE(Button(QStringLiteral("PB_GameType%1").arg(n))->isChecked(), n == button);
    // The filter row shows when the game type has more than one filter.
    QCOMPARE(Shown(Frame("F_Limits")), filters > 1);
    // Of the rows here only stud has a filter row. Its entry starts with "2:", a default counted
    // from 1, so the click on the game type alone must leave PB_GameFilter2 checked.
    if (filters > 1)
        QVERIFY(Button(QStringLiteral("PB_GameFilter2"))->isChecked());

    CTableView* pTable = View()->TableView();
    QVERIFY(pTable && pTable->model());
    QCOMPARE(pTable->model()->objectName(), list);
    // The view keeps this name whichever list it shows, while the model's name tells the lists
    // apart. The selection's table slots compare against the view's name, as rowClicks and sorting
    // rely on.
    QCOMPARE(pTable->objectName(), QStringLiteral("TV_List"));
    // Compares each column both ways, so a column hidden by mistake fails as well as one left
    // visible.
    for (int col = 0; col < CTableItem::ColumnCount; ++col)
        QCOMPARE(pTable->isColumnHidden(col), hiddenColumns.contains(col));
    QVERIFY(Shown(Frame("F_List")));
    QVERIFY(!Shown(Frame("F_WebView")));
}

void TestGameSelection::linkButtonShowsTheCompletedPage()
{
    Make(ThreeTypes);
    // The owner's part: a session for the link (requester 10), the finished
    // link back into the selection.
    CWebSessionHandler* pHandler = CWebSessionHandler::GetInstance();
    // The handler is the context object, so the connection ends when the handler is destroyed and
    // the captured pointer is not used after that.
    connect(Selection(), &CGameSelectionController::signal_OpenGameWebURL, pHandler,
            [pHandler](const QString& url) { pHandler->RequestWebSessionForLink(url, 10); });
    connect(pHandler, &CWebSessionHandler::signal_ProcessWebSession, Selection(),
            [this](const QString& url, quint32 requester) {
                // The handler's signal names the requester, and only answers to the number given
                // with the request above are passed on to this selection.
                if (requester == 10)
                    Selection()->slot_OpenGameWebURL(url);
            });

    Button(QStringLiteral("PB_GameType1"))->click();
    // Made after the first click, which picks hold'em with its default list and sends a list
    // request of its own. From here on, the link button must send a session request and no list
    // request.
    QSignalSpy sent(m_Lists.Lobby(), &CPluginInterfaceFunctions::signal_SendEvent);
    QSignalSpy links(Selection(), &CGameSelectionController::signal_OpenGameWebURL);
    Button(QStringLiteral("PB_GameFilter2"))->click();
    QCOMPARE(links.count(), 1);
    QCOMPARE(links.first().at(0).toString(), Link);
    QVERIFY(SentPackets(Events(sent), "LLSL").isEmpty());
    QCOMPARE(SentPackets(Events(sent), "RWI2").size(), 1);
    QVERIFY(Button(QStringLiteral("PB_GameFilter2"))->isChecked());
    // Until the session comes the list stays.
    QVERIFY(Shown(Frame("F_List")));
    QVERIFY(!Shown(Frame("F_WebView")));
    QVERIFY(View()->WebView()->url().isEmpty());

    CEvent answer("LGIN", "WSI2", 1, 10, Wsi2(Link.toLatin1(), "abc"));
    answer.origin = EEventOrigin::Server;
    QVERIFY(pHandler->ProcessWebSessionID2(answer));
    QCOMPARE(View()->WebView()->url().toString(), QStringLiteral("http://127.0.0.1:29180/rules/holdem?s=abc"));
    QVERIFY(Shown(Frame("F_WebView")));
    QVERIFY(!Shown(Frame("F_List")));

    // A link of another kind never loads.
    Selection()->slot_OpenGameWebURL(QStringLiteral("file:///etc/passwd"));
    QCOMPARE(View()->WebView()->url().toString(), QStringLiteral("http://127.0.0.1:29180/rules/holdem?s=abc"));

    // The next list takes the page's place again.
    Button(QStringLiteral("PB_GameFilter1"))->click();
    QVERIFY(Shown(Frame("F_List")));
    QVERIFY(!Shown(Frame("F_WebView")));
}

void TestGameSelection::refusedPicks_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("filter");
    QTest::addColumn<int>("emitted");
    // A filter of -1 asks for the game type's default. The menu has four types, numbered 0 to 3,
    // so type 4 is the first one past the end. A refused type emits nothing, while a valid type
    // with a refused filter still emits the change once.
    QTest::newRow("game type -1") << -1 << -1 << 0;
    QTest::newRow("game type past the count") << 4 << -1 << 0;
    QTest::newRow("game type 255") << 255 << 0 << 0;
    // Omaha is configured with one filter, number 0, so filter 4 has nothing behind it although
    // the form has a button for it.
    QTest::newRow("unconfigured filter") << 1 << 4 << 1;
    QTest::newRow("filter 255") << 0 << 255 << 1;
    QTest::newRow("filter 6") << 0 << 6 << 1;
    QTest::newRow("default filter 255") << 3 << -1 << 1;
}

void TestGameSelection::refusedPicks()
{
    QFETCH(int, type);
    QFETCH(int, filter);
    QFETCH(int, emitted);
    // A default filter that names nothing ("0:KEY" reads 255) selects nothing.
    Make(ThreeTypes + QStringList{QStringLiteral("0:GT_DRAW{(1)(32)(1)(1)(0)(0)(GF_BADUGI)}")});
    QSignalSpy sent(m_Lists.Lobby(), &CPluginInterfaceFunctions::signal_SendEvent);
    QSignalSpy picked(Selection(), &CGameSelectionController::signal_GameSelectionChanged);
    Selection()->slot_SetCurrentGameButtonCombination(type, filter);
    QCOMPARE(picked.count(), emitted);
    QVERIFY(SentPackets(Events(sent), "LLSL").isEmpty());
    // A refused filter must leave the active one at 0. The loop allows the first button to be
    // checked or not, but none of the buttons 2 to 6.
    QCOMPARE(Selection()->GetButtons()->GetActiveFilter(), 0);
    for (int b = 1; b <= 6; ++b)
        QVERIFY(!Button(QStringLiteral("PB_GameFilter%1").arg(b))->isChecked() || b == 1);
}

void TestGameSelection::moneySwitch_data()
{
    QTest::addColumn<int>("moneyType");
    QTest::addColumn<bool>("hasSwitch");
    QTest::newRow("real and play money") << 0 << true;
    QTest::newRow("play-money-only room") << 1 << false;
}

void TestGameSelection::moneySwitch()
{
    QFETCH(int, moneyType);
    QFETCH(bool, hasSwitch);
    SetMoneyType(moneyType);
    CFilterModel* pModel = CFilterModel::GetInstance();
    // The filter model is shared and may still hold types from an earlier selection. Emptying the
    // ring game types first shows that building the selection sets them.
    pModel->SetEnabledRinggamesMoneyTypes({});
    Make(QStringList());
    const QList<GlobalDefines::MoneyType> real{GlobalDefines::MONEYTYPE_DOLLAR, GlobalDefines::MONEYTYPE_EURO};
    const QList<GlobalDefines::MoneyType> play{GlobalDefines::MONEYTYPE_PLAY};
    QCOMPARE(View()->MoneySwitch() != nullptr, hasSwitch);
    QCOMPARE(Frame("F_MoneySwitch")->findChild<COrWidget*>() != nullptr, hasSwitch);
    // The window is not shown in this test, so isVisible would be false either way. isVisibleTo
    // asks whether the frame would appear if its window were shown.
    QCOMPARE(Frame("F_MoneySwitch")->isVisibleTo(Frame("F_MoneySwitch")->window()), hasSwitch);
    const QList<GlobalDefines::MoneyType>& start = hasSwitch ? real : play;
    QCOMPARE(pModel->GetEnabledRinggamesMoneyTypes(), start);
    QCOMPARE(pModel->GetEnabledTournamentsMoneyTypes(), start);
    QCOMPARE(pModel->GetEnabledSNGsMoneyTypes(), start);
    if (!hasSwitch)
        return;
    COrWidget* pSwitch = View()->MoneySwitch();
    QCOMPARE(pSwitch->HeaderLabel()->text(), QStringLiteral("Money"));
    QCOMPARE(pSwitch->LeftLabel()->text(), QStringLiteral("Real"));
    QCOMPARE(pSwitch->RightLabel()->text(), QStringLiteral("Play"));
    // The first flag set picks the right side, play money, and the second the left side, real
    // money. One switch moves ring games, tournaments and sit and gos together.
    pSwitch->SetValue(true, false);
    QCOMPARE(pModel->GetEnabledRinggamesMoneyTypes(), play);
    QCOMPARE(pModel->GetEnabledTournamentsMoneyTypes(), play);
    QCOMPARE(pModel->GetEnabledSNGsMoneyTypes(), play);
    pSwitch->SetValue(false, true);
    QCOMPARE(pModel->GetEnabledSNGsMoneyTypes(), real);
}

void TestGameSelection::sorting()
{
    Make(ThreeTypes);
    Button(QStringLiteral("PB_GameType3"))->click();
    QSignalSpy sorting(Selection(), &CGameSelectionController::signal_SortingChanged);
    QHeaderView* pHeader = View()->TableView()->horizontalHeader();
    // The player sorts by players, descending.
    pHeader->setSortIndicator(CTableItem::ColPlayers, Qt::DescendingOrder);
    QCOMPARE(sorting.count(), 1);
    QCOMPARE(sorting.first().at(0).toInt(), int(CTableItem::ColPlayers));
    QCOMPARE(sorting.first().at(1).toBool(), true);
    // A change reported for another list keeps the stored values.
    Selection()->slot_SortingColumnChanged(QStringLiteral("TV_Other"), 1, Qt::AscendingOrder);
    // Looks at the last signal instead of the count, so the foreign list may cause no signal or
    // one that repeats the stored values, but never its own column 1 ascending.
    QCOMPARE(sorting.last().at(0).toInt(), int(CTableItem::ColPlayers));
    QCOMPARE(sorting.last().at(1).toBool(), true);
    // The owner restores a stored sorting.
    Selection()->slot_SetCurrentSortingCombination(3, true);
    QCOMPARE(pHeader->sortIndicatorSection(), 3);
    QCOMPARE(pHeader->sortIndicatorOrder(), Qt::DescendingOrder);
    QCOMPARE(View()->Proxy()->sortColumn(), 3);
}

void TestGameSelection::columnWidthsKeptPerList()
{
    // Widths the player gave the mixed list before.
    CSettings::GetInstance()->SetHeaderSizesByKey(QStringLiteral("LobbyTableM"),
                                                  QStringLiteral("50,50,50,50,-1,50,50,50,50,50,50"), nullptr, false);
    Make(ThreeTypes);
    CDynamicWidget* pWindow = View()->GetDynamicWidget();
    pWindow->resize(1000, 600);
    // The window is really shown at a fixed size here, since the section sizes checked below
    // depend on the room the header gets.
    pWindow->show();
    QVERIFY(QTest::qWaitForWindowExposed(pWindow));
    CTableView* pTable = View()->TableView();
    QHeaderView* pHeader = pTable->horizontalHeader();

    Button(QStringLiteral("PB_GameType3"))->click();
    // The standard list's defaults: the name three times the icons.
    QVERIFY2(pHeader->sectionSize(CTableItem::ColName) > 2 * pHeader->sectionSize(CTableItem::ColIcons),
             qPrintable(QString::number(pHeader->sectionSize(CTableItem::ColName))));
    Button(QStringLiteral("PB_GameType2"))->click();
    // The player's equal widths are the mixed list's (the header shows them
    // with room taken for the longer captions).
    const QList<double> kept = pTable->GetCurrentWidths();
    QCOMPARE(kept.size(), int(CTableItem::ColumnCount));
    // One unit of difference is allowed for rounding when widths are fitted to the header.
    QVERIFY(qAbs(kept.at(CTableItem::ColName) - kept.at(CTableItem::ColIcons)) <= 1);

    // Writes the settings out first, because the query below reads the database and not the
    // settings object. Keys are stored in lower case inside brackets, so LobbyTableM is looked up
    // as headersizes[lobbytablem].
    CSettings::GetInstance()->slot_SaveSettings(true);
    for (const char* key : {"LobbyTable", "LobbyTableM"}) {
        const QList<QStringList> rows =
            TestStores::Query(Pathes::SettingsDB(),
                              QStringLiteral("SELECT URS_cValue FROM tbl_settings WHERE URS_cArea = 'headers' AND "
                                             "URS_cKey = 'headersizes[' || lower(?) || ']'"),
                              {QString::fromLatin1(key)});
        QVERIFY2(!rows.isEmpty(), key);
        QCOMPARE(rows.first().first().split(QLatin1Char(',')).size(), int(CTableItem::ColumnCount));
    }
}

void TestGameSelection::rowClicks()
{
    Make(ThreeTypes);
    Button(QStringLiteral("PB_GameType3"))->click();
    QSignalSpy tables(m_Lists.Controller(), &CGameListsController::signal_TableClicked);
    // The slots are called directly with table ids, so the list needs no rows. The flag in the
    // resulting signal is false for a click and true for a double click, and the click from the
    // other view must not add a third signal.
    Selection()->slot_TableViewClicked(QStringLiteral("TV_List"), 1101);
    Selection()->slot_TableViewDoubleClicked(QStringLiteral("TV_List"), 1102);
    Selection()->slot_TableViewClicked(QStringLiteral("TV_Other"), 7);
    QCOMPARE(tables.count(), 2);
    // The ids are unsigned, hence the u suffix, so that the variants compare with the same type.
    // The outer parentheses keep the macro from splitting the list at its comma.
    QCOMPARE(tables.at(0), (QList<QVariant>{1101u, false}));
    QCOMPARE(tables.at(1), (QList<QVariant>{1102u, true}));
}

void TestGameSelection::filterChangeRefiltersTheList()
{
    Make(ThreeTypes);
    Button(QStringLiteral("PB_GameType3"))->click();
    for (const QByteArray& payload : GameListTestHelpers::RoomsPrintedList({QStringLiteral("--print-list"),
                                                                            QStringLiteral("tables")}))
        m_Lists.Feed(payload);
    CSortListModel* pProxy = View()->Proxy();
    // Rows are awaited and not checked at once, as fed payloads may reach the proxy through the
    // event loop. The full count is taken only when rows are there, and is what the list must
    // return to at the end.
    QTRY_VERIFY(pProxy->rowCount() > 0);
    const int all = pProxy->rowCount();
    // Hiding empty tables takes the room's empty ones out of the shown list.
    CFilterModel::GetInstance()->m_RinggameFilter.hideEmpty = 1;
    CFilterModel::GetInstance()->FilterChanged(false);
    QTRY_VERIFY(pProxy->rowCount() < all);
    // Also puts the shared filter model back, which outlives this selection and would otherwise
    // hide empty tables in later tests.
    CFilterModel::GetInstance()->m_RinggameFilter.hideEmpty = 0;
    CFilterModel::GetInstance()->FilterChanged(false);
    QTRY_COMPARE(pProxy->rowCount(), all);
}

void TestGameSelection::filterPanelFollowsTheList()
{
    Make(ThreeTypes);
    CFilterDialogController* pFilter = View()->FilterDialog();
    QVERIFY(pFilter);
    QVERIFY(Frame("F_Filter")->isAncestorOf(pFilter->GetView()->GetDynamicWidget()));
    Button(QStringLiteral("PB_GameType3"))->click();
    // Stud opens on its default, the second filter, which is a ring game list. Picking filter 0
    // below then has to change the panel's type.
    QCOMPARE(pFilter->GetListType(), quint32(LobbyGameList::LISTTYPE_RINGGAMES));
    // The stud type's first filter: the tournament list.
    Selection()->slot_SetCurrentGameButtonCombination(2, 0);
    QCOMPARE(pFilter->GetListType(), quint32(LobbyGameList::LISTTYPE_TOURNAMENTS));
    // The panel dies with the selection.
    QPointer<CFilterDialogController> guard(pFilter);
    delete m_pSelection;
    m_pSelection = nullptr;
    SpinEventLoop();
    // Objects released with deleteLater go only when their DeferredDelete event is delivered,
    // which processing events by hand need not do. Sending these events explicitly settles the
    // matter before the guard is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(guard.isNull());
}

void TestGameSelection::filterPanelMadeWhenThePaintHoldEnds()
{
    // The lobby made while the start waits for the login window.
    WindowPaintHold::Begin();
    Make(ThreeTypes);
    QVERIFY(Frame("F_Filter"));
    QVERIFY(!View()->FilterDialog());
    // What the panel is told meanwhile reaches it once made: the last of
    // each kind, in order.
    Button(QStringLiteral("PB_GameType3"))->click();
    // The pick above reported ring games and this one tournaments. Only the later one may be in
    // force when the panel is made, which the list type checked after the hold confirms.
    Selection()->slot_SetCurrentGameButtonCombination(2, 0);
    SpinEventLoop();
    QVERIFY(!View()->FilterDialog());

    WindowPaintHold::End();
    // Read straight after the hold ends, without running the event loop: the panel has to be made
    // within End itself.
    CFilterDialogController* pFilter = View()->FilterDialog();
    QVERIFY(pFilter);
    QVERIFY(Frame("F_Filter")->isAncestorOf(pFilter->GetView()->GetDynamicWidget()));
    QVERIFY(!pFilter->GetView()->GetDynamicWidget()->isHidden());
    QCOMPARE(pFilter->GetListType(), quint32(LobbyGameList::LISTTYPE_TOURNAMENTS));
    // Made once: the panel follows the list from here on as ever.
    Selection()->slot_SetCurrentGameButtonCombination(0, 0);
    QCOMPARE(View()->FilterDialog(), pFilter);
    QCOMPARE(pFilter->GetListType(), quint32(LobbyGameList::LISTTYPE_RINGGAMES));
}

void TestGameSelection::filterPanelNotMadeForAGoneSelection()
{
    WindowPaintHold::Begin();
    Make(ThreeTypes);
    QVERIFY(!View()->FilterDialog());
    delete m_pSelection;
    // Set to null at once, so that cleanup does not delete the selection a second time.
    m_pSelection = nullptr;
    SpinEventLoop();
    // Nothing left to make it for: the end of the hold passes it by.
    WindowPaintHold::End();
    QVERIFY(!WindowPaintHold::IsHolding());
}

void TestGameSelection::filterPanelLeavesTheActiveWindow()
{
    WindowPaintHold::Begin();
    Make(ThreeTypes);
    QWidget* pLobby = Form()->window();
    pLobby->show();
    QVERIFY(QTest::qWaitForWindowExposed(pLobby));
    // The login window, shown over the lobby when the hold ends.
    QWidget login;
    login.show();
    // The login window must really be active before the hold ends, or the last check would say
    // nothing about who took the activation.
    login.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&login));
    WindowPaintHold::End();
    QVERIFY(View()->FilterDialog());
    QVERIFY(View()->FilterDialog()->GetView()->GetDynamicWidget()->isVisible());
    // Gives a late activation request the chance to arrive, so that the check also catches a panel
    // that takes the focus only once events are processed.
    SpinEventLoop();
    QCOMPARE(QApplication::activeWindow(), &login);
}

// Supplies main with a QApplication, which the widgets need, and runs the class. The moc output is
// included below because the Q_OBJECT class is defined in a source file and not in a header.
QTEST_MAIN(TestGameSelection)
#include "tst_gameselection.moc"
