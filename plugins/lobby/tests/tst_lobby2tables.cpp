// The second-generation lobby's list tables: the cells of the three row
// kinds and what re-renders them, the comparisons and primary groups, the
// rows that follow the lists, clicks, the shared settings key, and the
// filters the rows ask.
#include "CCasinoInfo.h"
#include "CCasinoTime.h"
#include "CListRinggameModel.h"
#include "CListRinggameRow.h"
#include "CListRinggameTable.h"
#include "CListSngModel.h"
#include "CListSngTable.h"
#include "CListTrnTable.h"
#include "CLobbyCenterModel.h"
#include "CLobbyDataController.h"
#include "CFilterBeamModel.h"
#include "CFilterRinggameModel.h"
#include "CFilterSngModel.h"
#include "CFilterTrnModel.h"
#include "CLobbyListDB.h"
#include "CLobbyMenuModel.h"
#include "CLobbyPacketController.h"
#include "CModelAbstractSortFilterTable.h"
#include "CModelAbstractTableHeader.h"
#include "CPluginInterfaceFunctions.h"
#include "CPokerLobbyInterface.h"
#include "CSettings.h"
#include "CTranslationItem.h"
#include "CUserInfo.h"
#include "CWireReader.h"
#include "GlobalsMoney.h"
#include "GlobalsTexts.h"
#include "ListTableSupport.h"
#include "LobbyFixture.h"
#include "LobbyTestSetup.h"
#include "TableListPackets.h"
#include "TableMainInfo.h"
#include "TableView.h"
#include "TrnListPackets.h"

#include <QAbstractItemModelTester>
#include <QPointer>
#include <QSignalSpy>
#include <QtTest>

#include <algorithm>
#include <memory>

using namespace LobbyTestSetup;

// Makes the change record a Qt metatype, so that changeRecordSignalsItsCellsOnce can carry it in a
// test data column and fetch it again. It has to stand at global scope, ahead of the first use of
// the type in addColumn or QFETCH.
Q_DECLARE_METATYPE(TableListPackets::SChange)

namespace {

// The ids in the sorted view's order.
QList<quint32> Shown(const CModelAbstractTable* table)
{
    // Reads through the sort and filter model, so a row that a filter hides is missing from the
    // result although table->rowCount() still counts it. Tests compare the two to tell a hidden
    // row from one that has not joined the table.
    QList<quint32> ids;
    const CModelAbstractSortFilterTable* sorted = table->GetSortedTable();
    for (int i = 0; i < sorted->rowCount(); ++i)
        ids << sorted->FindElementID(unsigned(i));
    return ids;
}

// Looks the row up in the source table by id, so neither the sort order nor a filter affects which
// cell is read. For an id without a row it returns a marker text, which makes a comparison fail
// with a readable message instead of crashing on a null row.
QString Cell(const CModelAbstractTable* table, quint32 id, int role)
{
    CModelAbstractTableRow* row = table->Find(id);
    return row ? row->GetRoleValue(role).toString() : QStringLiteral("<no row>");
}

// Resolves the key through the same translation item class the program has, so an expected text
// built here holds for whichever language is loaded. Key and area are taken as Latin-1.
QString Translated(const char* key, const char* area)
{
    CTranslationItem item;
    item.SetTranslationKey(QLatin1String(key), QLatin1String(area));
    return item.GetTranslatedText();
}

TableListPackets::SChange Listed(quint32 id, quint8 current, quint8 waiting = 0)
{
    TableListPackets::SChange c = TableListPackets::Table(id, current);
    c.waiting = waiting;
    // These three values are the same for each table the helper lists. ringgameCells reads them
    // back as 12345, 45% and 70, and changeRecordSignalsItsCellsOnce counts on them: sending a
    // record from this helper again with the same arguments changes no shown value.
    c.averagePot = 12345;
    c.playersFlop = 45;
    c.handsHour = 70;
    return c;
}

} // namespace

// Each test is a private slot that Qt Test finds by name and runs in the order of declaration; a
// slot ending in _data supplies the rows for the slot it is named after. The tests drive the list
// models with the packets a server would send, or set items directly, and then look at tables,
// sorted views and panels. init and cleanup run around each test and each data row, so no test may
// count on tables another one listed.
class TestLobby2Tables : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void ringgameCells();
    void ringgameBlindsCell_data();
    void ringgameBlindsCell();
    void rowsAndItemsOutliveEachOther();
    void waitingListCell();
    void buyInCells_data();
    void buyInCells();
    void tournamentCells();
    void iconComparison_data();
    void iconComparison();
    void textOrder_data();
    void textOrder();
    void ringgameComparisons();
    void wholeSortKeepsThePairOrder_data();
    void wholeSortKeepsThePairOrder();
    void sitAndGoAndTournamentComparisons();
    void playersStayAboveEmptyTables_data();
    void playersStayAboveEmptyTables();
    void changedRowMovesToItsPlace();
    void changeRecordSignalsItsCellsOnce_data();
    void changeRecordSignalsItsCellsOnce();
    void listEndFiltersAndSortsOnce();
    void loadInBatchesEndsSorted();
    void streamedRowsJoinInBatches();
    void streamedRowsJoinAFewThousandATurn();
    void loadEndPlacesItsRowsInATurnOfItsOwn();
    void listClearedWhileItsLoadEnds();
    void firstRowSelectsItself();
    void firstShownRowGoesToThePanel();
    void listEndKeepsThePlayersChoice();
    void doubleClicks();
    void ringgamesAndBeamsShareTheirSettings();
    void removedRowsAreFreed();
    void beamRowsAskTheBeamFilter();
    void startedSitAndGoLeavesHideRunning();
    void headersAndIcons();

private:
    // Asks the fixture for the model at each call, because init and cleanup start and stop the
    // lobby around every test. Do not keep the result beyond the test that asked for it.
    CLobbyCenterModel* Centre() { return m_Fixture.Lobby()->GetDataController()->GetCenterModel(); }
    // Lists a ring game or beam table with its main information.
    void ListTable(CListRinggameModel* list, const TableListPackets::SChange& change, const QByteArray& name = "Table",
                   quint32 bigBlind = 100, quint8 seats = 6)
    {
        // Listing takes two packets: the change makes the id known with its live counts, and the
        // reply brings the name, stakes and seats. The reply must repeat the change's timestamp,
        // since the two are matched by version. A failed check returns from this helper only, not
        // from the test that called it.
        QVERIFY(list->ProcessListCachingPacket(TableListPackets::Change(change)));
        QVERIFY(list->ProcessListCachingPacket(
            TableListPackets::Reply({{change.id, change.timestamp, name, bigBlind, seats}})));
        // A row joins its table only once the main information is valid, so this check is what
        // lets callers read cells and positions right after the call, without turning the event
        // loop.
        QVERIFY(list->Find(change.id) && list->Find(change.id)->GetMainInfoValid());
    }

    // Opened once for the whole run, then started and stopped for each test.
    CLobbyFixture m_Fixture;
};

void TestLobby2Tables::initTestCase()
{
    QVERIFY(m_Fixture.Open());
    QVERIFY(TestStores::SetConfig(QStringLiteral("pokerlobbytype"), QStringLiteral("qml2")));
    // A room of real money and play money, whose lists open on the dollar
    // and euro tables the tests stream.
    QVERIFY(TestStores::SetConfig(QStringLiteral("moneytype"), QStringLiteral("0")));
    // An instance that already exists was built before the money type above was stored. Dropping
    // it makes the next GetInstance build a new one with the setting in place, which the last
    // check confirms. Without real money the dollar and euro tables of the tests would not be what
    // the lists open on.
    if (CCasinoInfo::IsExisting())
        CCasinoInfo::DestroyInstance();
    QVERIFY(!CCasinoInfo::GetInstance()->IsPlaymoneyOnly());
}

void TestLobby2Tables::init()
{
    // Both stored filters are emptied before the lobby starts, because a test such as
    // beamRowsAskTheBeamFilter changes a filter switch and the next lobby would otherwise start
    // from what it left. The member pointers only save writing the same call twice.
    CSettings* pSettings = CSettings::GetInstance();
    for (auto set : {&CSettingsBase::SetFilter2Ringgame, &CSettingsBase::SetFilter2Beam})
        (pSettings->*set)(QByteArray(), nullptr, true);
    m_Fixture.Start();
    // Lets work that was queued during the start finish, so that a test's signal counts begin from
    // a quiet lobby.
    SpinEventLoop();
}

void TestLobby2Tables::cleanup()
{
    // Rows taken out of a table are freed by a deferred delete. Delivering those events here,
    // before the fixture stops, frees them while the lobby they belong to still stands.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    m_Fixture.Stop();
    // The main information outlives a lobby in these database tables. Many tests use the same
    // small ids with timestamp 1, so entries left behind would complete rows at once where a test,
    // such as loadInBatchesEndsSorted, expects an empty table until the replies come.
    for (const char* table : {"tbl_tablemaininfo", "tbl_tournmaininfo", "tbl_sngmaininfo"})
        QVERIFY(CLobbyListDB::GetInstance()->Delete(QLatin1String(table), {}));
}

void TestLobby2Tables::cleanupTestCase()
{
    m_Fixture.Close();
}

void TestLobby2Tables::ringgameCells()
{
    auto* list = static_cast<CListRinggameModel*>(Centre()->GetListRinggames());
    CModelAbstractTable* table = Centre()->GetTableRinggames();
    // The tester watches the sorted view during the changes below and reports a broken model rule
    // as a failure of the running test. The table is its parent, so it is freed together with the
    // table.
    new QAbstractItemModelTester(table->GetSortedTable(), QAbstractItemModelTester::FailureReportingMode::QtTest,
                                 table);
    // Three players and two waiting, with the helper's defaults of a big blind of 100 and six
    // seats. That gives the cells 3/6 and 2 below, and a small blind of 50 in the blinds cell.
    ListTable(list, Listed(31, 3, 2), "Ringside");
    using R = CListRinggameRow;
    QCOMPARE(Cell(table, 31, R::RoleID), QStringLiteral("31"));
    QCOMPARE(Cell(table, 31, R::RoleName), QStringLiteral("Ringside"));
    QCOMPARE(Cell(table, 31, R::RolePlayers), QStringLiteral("3/6"));
    QCOMPARE(Cell(table, 31, R::RolePlayersPerFlop), QStringLiteral("45%"));
    QCOMPARE(Cell(table, 31, R::RoleWaiting), QStringLiteral("2"));
    QCOMPARE(Cell(table, 31, R::RoleHandsPerHour), QStringLiteral("70"));
    // The icon ids as a list a QML repeater takes.
    list->Find(31)->SetConfigBits(0x210);
    // 0x210 has bits 4 and 9 set, and these two give the icon ids 5 and 6. An icon id is therefore
    // not the number of its bit, and the ids come in ascending order here.
    QCOMPARE(table->Find(31)->GetRoleValue(R::RoleIcons).toList(), (QVariantList{5, 6}));
    const auto real = GlobalDefines::MONEYTYPE_DOLLAR;
    QCOMPARE(Cell(table, 31, R::RoleBlinds),
             Globals::MoneyToString(real, 50, true) + QLatin1Char('/') + Globals::MoneyToString(real, 100, true));
    QCOMPARE(Cell(table, 31, R::RoleAvgPot), Globals::MoneyToString(real, 12345, true));
    // Game type and limit are translated texts, so only their presence is checked here;
    // ringgameComparisons and tournamentCells look closer at such names.
    QVERIFY(!Cell(table, 31, R::RoleGameType).isEmpty());
    QVERIFY(!Cell(table, 31, R::RoleLimit).isEmpty());
    // Only the money type changes: blinds and average pot follow.
    const auto play = GlobalDefines::MONEYTYPE_PLAY;
    // Guards the comparisons that follow: if both money types were written alike, a cell that had
    // not been rendered again would pass as well.
    QVERIFY(Globals::MoneyToString(play, 100, true) != Globals::MoneyToString(real, 100, true));
    list->Find(31)->SetMoneyType(play);
    QCOMPARE(Cell(table, 31, R::RoleBlinds),
             Globals::MoneyToString(play, 50, true) + QLatin1Char('/') + Globals::MoneyToString(play, 100, true));
    QCOMPARE(Cell(table, 31, R::RoleAvgPot), Globals::MoneyToString(play, 12345, true));
    // A name from the server is shown as it is, markup and all.
    list->Find(31)->SetName(QStringLiteral("<b>x</b>"));
    QCOMPARE(Cell(table, 31, R::RoleName), QStringLiteral("<b>x</b>"));
}

// Amounts are in hundredths, so 25 and 50 read $0.25/$0.50 while 100 and 200 lose their decimals.
// A small blind of 0 drops its part and the slash, leaving $2 for 0 and 200, but with both at 0
// the cell still shows $0 and is not left empty.
void TestLobby2Tables::ringgameBlindsCell_data()
{
    QTest::addColumn<int>("money");
    QTest::addColumn<quint32>("smallBlind");
    QTest::addColumn<quint32>("bigBlind");
    QTest::addColumn<QString>("blinds");
    // The column is declared as int, and Qt Test insists that the streamed value has exactly the
    // column's type, hence the cast from the enum here and for play money below.
    const auto dollar = int(GlobalDefines::MONEYTYPE_DOLLAR);
    QTest::newRow("both blinds") << dollar << 100u << 200u << "$1/$2";
    QTest::newRow("cents") << dollar << 25u << 50u << "$0.25/$0.50";
    // A stud table has a bring-in, not a small blind: "$0/$2" would be wrong.
    QTest::newRow("no small blind") << dollar << 0u << 200u << "$2";
    QTest::newRow("no blinds at all") << dollar << 0u << 0u << "$0";
    const auto play = GlobalDefines::MONEYTYPE_PLAY;
    QTest::newRow("play money, no small blind") << int(play) << 0u << 200u << Globals::MoneyToString(play, 200, true);
}

// The blinds cell as the row is built and as the item's blinds change.
void TestLobby2Tables::ringgameBlindsCell()
{
    QFETCH(int, money);
    QFETCH(quint32, smallBlind);
    QFETCH(quint32, bigBlind);
    QFETCH(QString, blinds);
    auto* list = static_cast<CListRinggameModel*>(Centre()->GetListRinggames());
    CModelAbstractTable* table = Centre()->GetTableRinggames();
    // Listed with a big blind of 400, which no data row uses, so each setter call below really
    // changes the item and the cell has to be rendered again to match.
    ListTable(list, Listed(31, 3), "Stakes", 400);
    CListRinggameItem* item = list->Find(31);
    item->SetMoneyType(GlobalDefines::MoneyType(money));
    item->SetSmallBlind(smallBlind);
    item->SetStakeLow(bigBlind);
    QCOMPARE(Cell(table, 31, CListRinggameRow::RoleBlinds), blinds);
    // The row in the table reached its text through change notices. This second row is built when
    // the item already has its final values, so it checks the rendering in the constructor, and it
    // does so without any table.
    auto built = std::make_unique<CListRinggameRow>(nullptr, item);
    QCOMPARE(built->GetRoleValue(CListRinggameRow::RoleBlinds).toString(), blinds);
}

// A row follows its item without a connection: whichever of the two goes
// first, the other is left with nothing dangling; the row re-renders on a
// change while both live.
void TestLobby2Tables::rowsAndItemsOutliveEachOther()
{
    // Covers the two orders in which the link between a row and its item can end. For item 41 a
    // row is deleted first and the item lives on; for item 42 the item goes first and the row has
    // to answer without it.
    auto* list = static_cast<CListRinggameModel*>(Centre()->GetListRinggames());
    CModelAbstractTable* table = Centre()->GetTableRinggames();
    ListTable(list, Listed(41, 3));
    ListTable(list, Listed(42, 3));
    CListRinggameItem* item = list->Find(41);
    // Two rows of one item, one of them apart from any table.
    auto* apart = new CListRinggameRow(nullptr, item);
    QSignalSpy changed(table->Find(41), &CModelAbstractTableRow::signal_DataChanged);
    QSignalSpy apartChanged(apart, &CModelAbstractTableRow::signal_DataChanged);
    // One setter call has to reach both rows of the item, each with exactly one signal, and the
    // new count has to be in the cell by then: five players at six seats give 5/6.
    item->SetCurrentPlayers(5);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(apartChanged.count(), 1);
    QCOMPARE(apart->GetRoleValue(CListRinggameRow::RolePlayers).toString(), QStringLiteral("5/6"));
    delete apart;
    // With the second row deleted, this change must no longer reach it; an entry left behind in
    // the item would be a call into freed memory. The row in the table still hears the change, so
    // its count goes from 1 to 2.
    item->SetCurrentPlayers(4);
    QCOMPARE(changed.count(), 2);
    // The item goes first: its row stays, empty, until the table lets it go.
    auto* orphan = new CListRinggameRow(nullptr, list->Find(42));
    // After the item is deleted the row must have forgotten it: id 0, no item, an invalid value
    // for a cell. It still accepts itself for the filter, since there is no item left to ask the
    // filter about.
    delete list->Find(42);
    QCOMPARE(orphan->id(), 0u);
    QVERIFY(!orphan->GetItem());
    QCOMPARE(orphan->GetRoleValue(CListRinggameRow::RoleName), QVariant());
    QVERIFY(orphan->acceptRow());
    delete orphan;
}

// Both tables have six seats. With six players no seat is free and the cell reads 0; with five it
// reads -1. The value answers whether the table is full, and is not the number of players waiting,
// which RoleWaiting shows.
void TestLobby2Tables::waitingListCell()
{
    auto* list = static_cast<CListRinggameModel*>(Centre()->GetListRinggames());
    CModelAbstractTable* table = Centre()->GetTableRinggames();
    ListTable(list, Listed(41, 6), "Full", 100, 6);
    ListTable(list, Listed(42, 5), "Free", 100, 6);
    QCOMPARE(table->Find(41)->GetRoleValue(CListRinggameRow::RoleWaitingList).toInt(), 0);
    QCOMPARE(table->Find(42)->GetRoleValue(CListRinggameRow::RoleWaitingList).toInt(), -1);
}

void TestLobby2Tables::buyInCells_data()
{
    QTest::addColumn<quint32>("buyIn");
    QTest::addColumn<quint32>("fee");
    QTest::addColumn<quint64>("bits");
    QTest::addColumn<QString>("expected");
    // Expected prices are built with the same money function the rows are checked against, so the
    // format itself is not under test. The large buy-in is 4294967196: with the fee of 100 it
    // makes 4294967296, which is 0 in 32 bits, so a row that tested a 32-bit sum would call this
    // game free.
    const auto m = GlobalDefines::MONEYTYPE_DOLLAR;
    QTest::newRow("buy-in and fee") << 1000u << 100u << quint64(0)
                                    << Globals::MoneyToString(m, 1000, true) + "+" +
                                           Globals::MoneyToString(m, 100, true);
    QTest::newRow("no fee") << 1000u << 0u << quint64(0) << Globals::MoneyToString(m, 1000, true);
    QTest::newRow("fee only") << 0u << 100u << quint64(0)
                              << Globals::MoneyToString(m, 0, true) + "+" + Globals::MoneyToString(m, 100, true);
    // A sum past 32 bits is no freeroll.
    QTest::newRow("sum wraps to nothing") << 0xFFFFFF9Cu << 100u << quint64(0)
                                          << Globals::MoneyToString(m, 0xFFFFFF9Cu, true) + "+" +
                                                 Globals::MoneyToString(m, 100, true);
    // The two plain words are placeholders that buyInCells replaces by their translations. A game
    // is free only when buy-in and fee are both 0, and bit 0x1000 on such a game turns the text
    // into the voucher one.
    QTest::newRow("free") << 0u << 0u << quint64(0) << QStringLiteral("FREE");
    QTest::newRow("voucher") << 0u << 0u << quint64(0x1000) << QStringLiteral("VOUCHER");
}

void TestLobby2Tables::buyInCells()
{
    QFETCH(quint32, buyIn);
    QFETCH(quint32, fee);
    QFETCH(quint64, bits);
    QFETCH(QString, expected);
    // The two texts come from different translation areas, CORE for the free game and TRNLOBBY for
    // the voucher. Prices pass through unchanged.
    if (expected == QLatin1String("FREE"))
        expected = Translated("FREE", "CORE");
    else if (expected == QLatin1String("VOUCHER"))
        expected = Translated("VOUCHER", "TRNLOBBY");
    // One data row serves both the sit-and-go and the tournament, which must render a buy-in
    // alike. The items are declared before the rows, so they are destroyed after them.
    CListSngItem sng;
    sng.SetID(5);
    sng.SetMoneyType(GlobalDefines::MONEYTYPE_DOLLAR);
    sng.SetBuyIn(buyIn);
    sng.SetFee(fee);
    sng.SetConfigBits(bits);
    CListTrnItem trn;
    trn.SetID(6);
    trn.SetMoneyType(GlobalDefines::MONEYTYPE_DOLLAR);
    trn.SetBuyIn(buyIn);
    trn.SetFee(fee);
    trn.SetConfigBits(bits);
    // The rows are built only after all setters have run, so the first two comparisons check the
    // text made in the constructor. The parts below then change the items and check that the
    // finished rows follow.
    CListSngRow sngRow(nullptr, &sng);
    CListTrnRow trnRow(nullptr, &trn);
    QCOMPARE(sngRow.GetRoleValue(CListSngRow::RoleBuyIn).toString(), expected);
    QCOMPARE(trnRow.GetRoleValue(CListTrnRow::RoleBuyIn).toString(), expected);
    // The voucher bit set later, on a free game: both rows follow it.
    if (buyIn == 0 && fee == 0 && bits == 0) {
        // Neither price changes here, only the configuration bits, so the buy-in cell must listen
        // to those too and not just to the two amounts.
        sng.SetConfigBits(0x1000);
        trn.SetConfigBits(0x1000);
        QCOMPARE(sngRow.GetRoleValue(CListSngRow::RoleBuyIn).toString(), Translated("VOUCHER", "TRNLOBBY"));
        QCOMPARE(trnRow.GetRoleValue(CListTrnRow::RoleBuyIn).toString(), Translated("VOUCHER", "TRNLOBBY"));
    }
    // A new money type renders the buy-in again.
    if (buyIn != 0) {
        // Only the start of the text is compared, because a fee may follow the buy-in. Rows
        // without a buy-in are left out, as a free game or a voucher shows no amount.
        sng.SetMoneyType(GlobalDefines::MONEYTYPE_PLAY);
        trn.SetMoneyType(GlobalDefines::MONEYTYPE_PLAY);
        QVERIFY(sngRow.GetRoleValue(CListSngRow::RoleBuyIn)
                    .toString()
                    .startsWith(Globals::MoneyToString(GlobalDefines::MONEYTYPE_PLAY, buyIn, true)));
        QVERIFY(trnRow.GetRoleValue(CListTrnRow::RoleBuyIn)
                    .toString()
                    .startsWith(Globals::MoneyToString(GlobalDefines::MONEYTYPE_PLAY, buyIn, true)));
    }
}

void TestLobby2Tables::tournamentCells()
{
    // The item stands on the stack and its row has no table, which is enough to render cells. A
    // tournament shows its player count alone, 300, without the number of seats that ring games
    // put after a slash.
    CListTrnItem trn;
    trn.SetID(70);
    trn.SetStartTime(2000000000);
    trn.SetCurrentPlayers(300);
    trn.SetStatus(2);
    trn.SetLimitType(GlobalDefines::LT_POT_LIMIT);
    CListTrnRow row(nullptr, &trn);
    QCOMPARE(row.GetRoleValue(CListTrnRow::RolePlayers).toString(), QStringLiteral("300"));
    QCOMPARE(row.GetRoleValue(CListTrnRow::RoleDate).toString(),
             CCasinoTime::GetInstance()->GetDateTimeString(2000000000).GetTranslatedText());
    // A new start time renders the date again.
    trn.SetStartTime(2000090000);
    QCOMPARE(row.GetRoleValue(CListTrnRow::RoleDate).toString(),
             CCasinoTime::GetInstance()->GetDateTimeString(2000090000).GetTranslatedText());
    // The text is kept and only has to differ after the change from status 2 to 4, so the test
    // does not depend on the wording in any language.
    const QString status = row.GetRoleValue(CListTrnRow::RoleStatus).toString();
    trn.SetStatus(4);
    QVERIFY(row.GetRoleValue(CListTrnRow::RoleStatus).toString() != status);
    // "#L# #G#": the short limit and the game, both translated.
    const QString game = row.GetRoleValue(CListTrnRow::RoleGame).toString();
    // The expected text is put together from the short limit key and the game key, each translated
    // on its own. The check after it makes sure that no placeholder sign of the pattern is left
    // over, and the limit change then shows that the cell is rendered again from its parts.
    QCOMPARE(game, Translated(qPrintable(Globals::GetLimitKey(GlobalDefines::LT_POT_LIMIT, true)), "CORE") +
                       QLatin1Char(' ') +
                       Translated(qPrintable(Globals::GetGameNameKey(trn.GetGameType())), "CORE"));
    QVERIFY(!game.contains(QLatin1Char('#')));
    trn.SetLimitType(GlobalDefines::LT_NO_LIMIT);
    QVERIFY(row.GetRoleValue(CListTrnRow::RoleGame).toString() != game);
    // The level and the timestamp show nowhere.
    CListSngItem sng;
    sng.SetID(71);
    CListSngRow sngRow(nullptr, &sng);
    QSignalSpy changed(&sngRow, &CModelAbstractTableRow::signal_DataChanged);
    // These two fields feed no cell, so changing them must not send the row's signal; otherwise
    // views would read and place rows again for nothing visible.
    sng.SetLevel(7);
    sng.SetTimestamp(9);
    QCOMPARE(changed.count(), 0);
    // A row without an item shows nothing.
    CListTrnRow empty(nullptr, nullptr);
    // A null item is a valid argument for a row: its cells are null and its id is 0, the same id a
    // row gives after its item has been deleted.
    QVERIFY(empty.GetRoleValue(CListTrnRow::RoleName).isNull());
    QCOMPARE(empty.id(), 0u);
}

// The number of icons decides first, and only between equally long lists does the first differing
// id decide. So {5} goes before {0, 1}, although a plain element by element comparison would put
// the 0 first. Equal lists are less in neither direction.
void TestLobby2Tables::iconComparison_data()
{
    QTest::addColumn<QList<int>>("left");
    QTest::addColumn<QList<int>>("right");
    QTest::addColumn<bool>("less");
    QTest::newRow("first differing id") << QList<int>{5, 9} << QList<int>{6, 7} << true;
    QTest::newRow("the reverse") << QList<int>{6, 7} << QList<int>{5, 9} << false;
    QTest::newRow("equal") << QList<int>{5, 9} << QList<int>{5, 9} << false;
    QTest::newRow("fewer first") << QList<int>{5} << QList<int>{0, 1} << true;
    QTest::newRow("more last") << QList<int>{0, 1} << QList<int>{5} << false;
    QTest::newRow("none first") << QList<int>{} << QList<int>{0} << true;
}

void TestLobby2Tables::iconComparison()
{
    QFETCH(QList<int>, left);
    QFETCH(QList<int>, right);
    QFETCH(bool, less);
    // The same rule in the three row kinds.
    CListRinggameItem a, b;
    a.SetIcons(left);
    b.SetIcons(right);
    CListRinggameRow ra(nullptr, &a), rb(nullptr, &b);
    // sortFunctions maps a column number to its comparison, and GetEnumToZero turns a role into
    // that column number. The comparison takes the two rows as arguments, so the one fetched from
    // the first row serves for any pair of its kind.
    QCOMPARE(ra.sortFunctions().value(CListRinggameRow::GetEnumToZero(CListRinggameRow::RoleIcons))(&ra, &rb), less);
    CListSngItem sa, sb;
    sa.SetIcons(left);
    sb.SetIcons(right);
    CListSngRow rsa(nullptr, &sa), rsb(nullptr, &sb);
    QCOMPARE(rsa.sortFunctions().value(CListSngRow::GetEnumToZero(CListSngRow::RoleIcons))(&rsa, &rsb), less);
    CListTrnItem ta, tb;
    ta.SetIcons(left);
    tb.SetIcons(right);
    CListTrnRow rta(nullptr, &ta), rtb(nullptr, &tb);
    QCOMPARE(rta.sortFunctions().value(CListTrnRow::GetEnumToZero(CListTrnRow::RoleIcons))(&rta, &rtb), less);
}

void TestLobby2Tables::textOrder_data()
{
    QTest::addColumn<QString>("left");
    QTest::addColumn<QString>("right");
    QTest::newRow("case") << "abc" << "ABD";
    QTest::newRow("prefix") << "Ab" << "abc";
    QTest::newRow("equal but case") << "Table" << "tABLE";
    QTest::newRow("empty") << "" << "a";
    QTest::newRow("latin-1 letters") << QStringLiteral("\u00c9tape") << "f";
    QTest::newRow("sharp s and micro") << QStringLiteral("a\u00df") << QStringLiteral("a\u00b5");
    QTest::newRow("dotted capital I") << QStringLiteral("\u0130x") << "ia";
    QTest::newRow("greek after a common start") << QStringLiteral("ab\u03a3") << QStringLiteral("ab\u03c3");
    QTest::newRow("cyrillic") << QStringLiteral("\u0416") << QStringLiteral("\u0436a");
    QTest::newRow("signs beside the capitals") << "[x" << "Ax";
    QTest::newRow("digits and capitals") << "Table 10" << "table 9";
}

// The order of the lower-cased texts by character code, whatever the text.
void TestLobby2Tables::textOrder()
{
    QFETCH(QString, left);
    QFETCH(QString, right);
    // The plain toLower comparison is the reference. Both directions are checked, so that texts
    // which differ only in case, such as Table and tABLE, come out as less in neither; a sort
    // relies on that to treat them as equal.
    QCOMPARE(ListTableSupport::TextLess(left, right), left.toLower() < right.toLower());
    QCOMPARE(ListTableSupport::TextLess(right, left), right.toLower() < left.toLower());
    // The key a whole sort compares once per row keeps that order.
    QCOMPARE(ListTableSupport::TextKey(left) < ListTableSupport::TextKey(right),
             ListTableSupport::TextLess(left, right));
    QCOMPARE(ListTableSupport::TextKey(right) < ListTableSupport::TextKey(left),
             ListTableSupport::TextLess(right, left));
}

// Two items start out equal, and each step sets just the fields that should decide, so earlier
// settings stay in force for later steps. The pairs less and not more show a strict order: a
// comparison that said yes both ways would break the sort.
void TestLobby2Tables::ringgameComparisons()
{
    using R = CListRinggameRow;
    CListRinggameItem a, b;
    R ra(nullptr, &a), rb(nullptr, &b);
    // Both helpers use the same function and only swap the rows, so more(role) asks whether the
    // second row goes before the first.
    const auto less = [&](R::Roles role) { return ra.sortFunctions().value(R::GetEnumToZero(role))(&ra, &rb); };
    const auto more = [&](R::Roles role) { return ra.sortFunctions().value(R::GetEnumToZero(role))(&rb, &ra); };
    // Limit: fixed, pot, no limit; anything else before all three.
    a.SetLimitType(GlobalDefines::LT_FIXED_LIMIT);
    b.SetLimitType(GlobalDefines::LT_POT_LIMIT);
    QVERIFY(less(R::RoleLimit) && !more(R::RoleLimit));
    a.SetLimitType(GlobalDefines::LT_POT_LIMIT);
    b.SetLimitType(GlobalDefines::LT_NO_LIMIT);
    QVERIFY(less(R::RoleLimit) && !more(R::RoleLimit));
    a.SetLimitType(GlobalDefines::LimitType('X'));
    b.SetLimitType(GlobalDefines::LT_FIXED_LIMIT);
    QVERIFY(less(R::RoleLimit));
    // Game names as shown: compare the cells, not the numbers.
    a.SetGameType(GlobalDefines::GT_HOLDEM);
    b.SetGameType(GlobalDefines::GameType(GlobalDefines::GT_HOLDEM + 1));
    // The expected order is taken from the rendered cells in lower case, so the test holds in any
    // language. It needs two names that differ, which is checked first.
    const QString nameA = ra.GetRoleValue(R::RoleGameType).toString().toLower();
    const QString nameB = rb.GetRoleValue(R::RoleGameType).toString().toLower();
    QVERIFY(nameA != nameB);
    QCOMPARE(less(R::RoleGameType), nameA < nameB);
    QCOMPARE(more(R::RoleGameType), nameB < nameA);
    // Ties go to the next key.
    a.SetStakeLow(100);
    // With the stakes level at 100, the small blinds decide, 25 before 50. Lowering the second
    // stake to 99 then outweighs its larger small blind, which shows which of the two keys comes
    // first.
    b.SetStakeLow(100);
    a.SetSmallBlind(25);
    b.SetSmallBlind(50);
    QVERIFY(less(R::RoleBlinds) && !more(R::RoleBlinds));
    b.SetStakeLow(99);
    QVERIFY(!less(R::RoleBlinds) && more(R::RoleBlinds));
    // Four players each, so the seats decide: 6 before 9. For the waiting column below, two
    // waiting each leave the decision to the players, 4 before 5.
    a.SetCurrentPlayers(4);
    b.SetCurrentPlayers(4);
    a.SetMaxPlayers(6);
    b.SetMaxPlayers(9);
    QVERIFY(less(R::RolePlayers) && !more(R::RolePlayers));
    a.SetWaitingPlayers(2);
    b.SetWaitingPlayers(2);
    b.SetCurrentPlayers(5);
    QVERIFY(less(R::RoleWaiting) && !more(R::RoleWaiting));
    // By character code the capital B would come before the small a, so this passes only if the
    // names are compared without regard to case.
    a.SetName(QStringLiteral("alpha"));
    b.SetName(QStringLiteral("Beta"));
    QVERIFY(less(R::RoleName) && !more(R::RoleName));
    // The hidden columns have none.
    QVERIFY(!ra.sortFunctions().contains(0));
    QVERIFY(!ra.sortFunctions().contains(R::GetEnumToZero(R::RoleWaitingList)));
}

// Order 0 is ascending and 1 descending. The columns cover both ways of sorting, by a key kept for
// each row (name and game) and by pair comparisons (players and blinds).
void TestLobby2Tables::wholeSortKeepsThePairOrder_data()
{
    QTest::addColumn<int>("role");
    QTest::addColumn<int>("order");
    using R = CListRinggameRow;
    for (int order : {0, 1}) {
        const char* direction = order ? " descending" : "";
        QTest::addRow("name%s", direction) << int(R::RoleName) << order;
        QTest::addRow("game%s", direction) << int(R::RoleGameType) << order;
        // A primary group (players above empty tables), then the pair order.
        QTest::addRow("players%s", direction) << int(R::RolePlayers) << order;
        QTest::addRow("blinds%s", direction) << int(R::RoleBlinds) << order;
    }
}

// A sort of every row reads each row's keys once; its order is the one the
// column's pair comparisons give, equal rows in the table's order, both ways.
void TestLobby2Tables::wholeSortKeepsThePairOrder()
{
    QFETCH(int, role);
    QFETCH(int, order);
    using R = CListRinggameRow;
    // Fifteen names, several equal but for case, one empty, and some with letters whose
    // lower-casing is unusual. They are dealt to 45 rows in steps of 7, which shares no factor
    // with 15, so each name comes up exactly three times and there are ties whose order can be
    // checked.
    const QStringList names = {QStringLiteral("b"),       QStringLiteral("B"),        QStringLiteral("a"),
                               QStringLiteral("\u00c4x"), QStringLiteral("\u00e4"),   QStringLiteral("a\u00df"),
                               QStringLiteral("ab\u03a3"), QStringLiteral("ab\u03c3"), QStringLiteral("\u0130x"),
                               QStringLiteral("ia"),      QString(),                  QStringLiteral("Table 10"),
                               QStringLiteral("table 9"), QStringLiteral("[x"),       QStringLiteral("Ax")};
    std::vector<std::unique_ptr<CListRinggameItem>> items;
    CListRinggameTable table(nullptr, true, true, false);
    QList<CModelAbstractTableRow*> rows;
    for (int i = 0; i < 45; ++i) {
        auto item = std::make_unique<CListRinggameItem>();
        item->SetID(quint32(1000 + i));
        item->SetName(names.at((i * 7) % names.size()));
        item->SetGameType(GlobalDefines::GameType(GlobalDefines::GT_HOLDEM + i % 3));
        // Every fourth table is empty, and so is every fifth, which gives the players column a
        // large group of empty tables to keep below the others.
        item->SetCurrentPlayers(quint8(i % 4 == 0 ? 0 : i % 5));
        item->SetMaxPlayers(6);
        item->SetStakeLow(quint32(i % 3) * 100);
        item->SetSmallBlind(quint32(i % 2) * 50);
        rows << new R(&table, item.get());
        items.push_back(std::move(item));
    }
    table.AppendRows(rows);
    const int column = R::GetEnumToZero(R::Roles(role));
    // Only the two text columns offer a key function, because lower-casing in each comparison is
    // what a key saves. The other columns have none, and the sort falls back to their pair
    // comparisons.
    QCOMPARE(table.SortKeyFunctions().contains(column), role == R::RoleName || role == R::RoleGameType);
    // The expected order from the pair comparisons alone.
    const TableModel::SortFunction less = table.SortFunctions().value(column);
    const TableModel::PrimarySortFunction primary = table.PrimarySortFunctions().value(column);
    // Builds the order a view should show. For descending order the pair is swapped, so the normal
    // comparison runs backwards. The sign of the primary group is then read the other way round as
    // well, which cancels the swap: tables with players lead in both directions.
    const auto before = [&](CModelAbstractTableRow* a, CModelAbstractTableRow* b) {
        if (order)
            std::swap(a, b);
        if (const qint32 group = primary ? primary(a, b) : 0)
            return order ? group < 0 : group > 0;
        return less(a, b);
    };
    QList<CModelAbstractTableRow*> expected = rows;
    // A stable sort leaves equal rows in the order in which they were appended, also when
    // descending, since the comparison returns false for ties both ways. The view has to match
    // that exactly, so its own sort must not reorder ties either.
    std::stable_sort(expected.begin(), expected.end(), before);
    QList<quint32> expectedIds;
    for (CModelAbstractTableRow* row : qAsConst(expected))
        expectedIds << row->id();
    CModelAbstractSortFilterTable* sorted = table.GetSortedTable();
    QAbstractItemModelTester tester(sorted, QAbstractItemModelTester::FailureReportingMode::QtTest);
    sorted->SetSortOrder(order);
    sorted->SetSortColumn(column);
    // Asks for a whole sort outright and expects it to report success, so the comparison below
    // looks at its result and not at rows placed one at a time.
    QVERIFY(sorted->Sort());
    QCOMPARE(Shown(&table), expectedIds);
}

// Each step levels the first key of a column and lets the second decide: the same game, then the
// limit; the same buy-in, then the fee, 50 before 100; the same number of players, then the seats,
// 6 before 10.
void TestLobby2Tables::sitAndGoAndTournamentComparisons()
{
    CListSngItem a, b;
    CListSngRow ra(nullptr, &a), rb(nullptr, &b);
    const auto sngLess = [&](CListSngRow::Roles role, CListSngRow* l, CListSngRow* r) {
        return ra.sortFunctions().value(CListSngRow::GetEnumToZero(role))(l, r);
    };
    a.SetGameType(GlobalDefines::GT_HOLDEM);
    b.SetGameType(GlobalDefines::GT_HOLDEM);
    a.SetLimitType(GlobalDefines::LT_FIXED_LIMIT);
    b.SetLimitType(GlobalDefines::LT_NO_LIMIT);
    QVERIFY(sngLess(CListSngRow::RoleGame, &ra, &rb) && !sngLess(CListSngRow::RoleGame, &rb, &ra));
    a.SetBuyIn(1000);
    b.SetBuyIn(1000);
    a.SetFee(50);
    b.SetFee(100);
    QVERIFY(sngLess(CListSngRow::RoleBuyIn, &ra, &rb) && !sngLess(CListSngRow::RoleBuyIn, &rb, &ra));
    a.SetCurrentPlayers(3);
    b.SetCurrentPlayers(3);
    a.SetMaxPlayers(6);
    b.SetMaxPlayers(10);
    QVERIFY(sngLess(CListSngRow::RolePlayers, &ra, &rb) && !sngLess(CListSngRow::RolePlayers, &rb, &ra));

    CListTrnItem ta, tb;
    CListTrnRow rta(nullptr, &ta), rtb(nullptr, &tb);
    const auto trnLess = [&](CListTrnRow::Roles role, CListTrnRow* l, CListTrnRow* r) {
        return rta.sortFunctions().value(CListTrnRow::GetEnumToZero(role))(l, r);
    };
    ta.SetCurrentPlayers(300);
    tb.SetCurrentPlayers(300);
    // Two tournaments with 300 players each are equal under this column, so neither goes before
    // the other and a sort keeps their order.
    QVERIFY(!trnLess(CListTrnRow::RolePlayers, &rta, &rtb) && !trnLess(CListTrnRow::RolePlayers, &rtb, &rta));
    ta.SetStartTime(100);
    tb.SetStartTime(200);
    QVERIFY(trnLess(CListTrnRow::RoleDate, &rta, &rtb) && !trnLess(CListTrnRow::RoleDate, &rtb, &rta));
    // The tournament's primary function never decides.
    const auto primaries = rta.primarySortFunctions();
    // The status column is the only one with a primary function for tournaments. It returns 0
    // here, which means no group, and leaves the order to the normal comparison.
    QCOMPARE(primaries.keys(), QList<int>{CListTrnRow::GetEnumToZero(CListTrnRow::RoleStatus)});
    QCOMPARE(primaries.begin().value()(&rta, &rtb), 0);
}

void TestLobby2Tables::playersStayAboveEmptyTables_data()
{
    QTest::addColumn<int>("order");
    QTest::addColumn<QList<quint32>>("expected");
    QTest::addColumn<QList<quint32>>("sitAndGos");
    // Players 0, 2, 0, 5: the two with players lead in both orders. The
    // empty tables have 6 and 9 seats; the empty sit-and-goes are equal.
    QTest::newRow("ascending") << 0 << QList<quint32>{2, 4, 1, 3} << QList<quint32>{2, 4, 1, 3};
    // Descending turns the order round inside each group but never the groups: 5 players before 2,
    // then the empty tables with 9 seats before 6. The empty sit-and-goes tie completely, so 1
    // stays before 3 in both directions.
    QTest::newRow("descending") << 1 << QList<quint32>{4, 2, 3, 1} << QList<quint32>{4, 2, 1, 3};
}

void TestLobby2Tables::playersStayAboveEmptyTables()
{
    QFETCH(int, order);
    QFETCH(QList<quint32>, expected);
    QFETCH(QList<quint32>, sitAndGos);
    auto* list = static_cast<CListRinggameModel*>(Centre()->GetListRinggames());
    CModelAbstractTable* table = Centre()->GetTableRinggames();
    ListTable(list, Listed(1, 0), "t1", 100, 6);
    ListTable(list, Listed(2, 2), "t2", 100, 6);
    ListTable(list, Listed(3, 0), "t3", 100, 9);
    ListTable(list, Listed(4, 5), "t4", 100, 6);
    CModelAbstractSortFilterTable* sorted = table->GetSortedTable();
    sorted->SetSortOrder(order);
    sorted->SetSortColumn(CListRinggameRow::GetEnumToZero(CListRinggameRow::RolePlayers));
    QCOMPARE(Shown(table), expected);
    // The same for sit-and-goes under their players column.
    auto* sngs = static_cast<CListSngModel*>(Centre()->GetListSNGs());
    CModelAbstractTable* sngTable = Centre()->GetTableSNGs();
    // Indexed by id - 1, with the same counts as the four ring games above. All four sit-and-goes
    // refer to main information 900, so the single reply below completes all of them at once, with
    // six seats each.
    const quint8 players[] = {0, 2, 0, 5};
    for (quint32 id = 1; id <= 4; ++id)
        QVERIFY(
            sngs->ProcessListCachingPacket(TrnListPackets::SngChange(TrnListPackets::Sng(id, 900, players[id - 1]))));
    TrnListPackets::SInfo info = TrnListPackets::Info(900, "S");
    info.seats = 6;
    QVERIFY(sngs->ProcessListCachingPacket(TrnListPackets::SngReply({info})));
    sngTable->GetSortedTable()->SetSortOrder(order);
    sngTable->GetSortedTable()->SetSortColumn(CListSngRow::GetEnumToZero(CListSngRow::RolePlayers));
    QCOMPARE(Shown(sngTable), sitAndGos);
}

void TestLobby2Tables::changedRowMovesToItsPlace()
{
    auto* list = static_cast<CListRinggameModel*>(Centre()->GetListRinggames());
    CModelAbstractTable* table = Centre()->GetTableRinggames();
    // Each table gets as many players as its id says, so the ascending order by players is the
    // order of the ids.
    for (quint32 id = 1; id <= 5; ++id)
        ListTable(list, Listed(id, quint8(id)), "t" + QByteArray::number(id));
    CModelAbstractSortFilterTable* sorted = table->GetSortedTable();
    sorted->SetSortOrder(0);
    sorted->SetSortColumn(CListRinggameRow::GetEnumToZero(CListRinggameRow::RolePlayers));
    QCOMPARE(Shown(table), (QList<quint32>{1, 2, 3, 4, 5}));
    // The room changes a player count: the row moves at once.
    TableListPackets::SChange change;
    change.id = 2;
    // A change record carries the fields its flags name. Only the player count is flagged, so the
    // other members of this record, left at their defaults, must not overwrite what the list knows
    // about table 2.
    change.flags = TableListRecords::FlagCurrentPlayers;
    change.current = 9;
    QVERIFY(list->ProcessListCachingPacket(TableListPackets::Change(change)));
    // Table 2 goes from 2 players to 9 and so passes the tables with 3, 4 and 5. The cell reads
    // 9/6, because the seats come from the main information and the change did not touch them.
    QCOMPARE(Shown(table), (QList<quint32>{1, 3, 4, 5, 2}));
    QCOMPARE(Cell(table, 2, CListRinggameRow::RolePlayers), QStringLiteral("9/6"));
}

void TestLobby2Tables::changeRecordSignalsItsCellsOnce_data()
{
    using R = CListRinggameRow;
    using namespace TableListRecords;
    QTest::addColumn<TableListPackets::SChange>("change");
    QTest::addColumn<QList<int>>("roles");
    // Starts from the same values with which the test lists table 7. A flagged field that a data
    // row does not set therefore repeats what is already shown, as the last data row does with
    // three flags, and must not count as a change.
    auto change = [](quint16 flags) {
        TableListPackets::SChange c = Listed(7, 3, 2);
        c.flags = flags;
        return c;
    };
    TableListPackets::SChange c = change(FlagCurrentPlayers);
    c.current = 4;
    QTest::newRow("players") << c << QList<int>{R::RolePlayers};
    c = change(FlagCurrentPlayers | FlagWaitingPlayers | FlagAveragePot | FlagHandsPerHour);
    c.current = 5;
    c.waiting = 1;
    c.averagePot = 999;
    c.handsHour = 90;
    QTest::newRow("four fields") << c << QList<int>{R::RolePlayers, R::RoleWaiting, R::RoleAvgPot, R::RoleHandsPerHour};
    c = change(FlagConfigBits);
    // Bit 0x200 adds an icon, and no other cell of the row depends on it, so only the icon role is
    // to be named.
    c.bits = 0x200;
    QTest::newRow("bits behind an icon") << c << QList<int>{R::RoleIcons};
    c = change(FlagCurrentPlayers | FlagWaitingPlayers | FlagPlayersPerFlop);
    QTest::newRow("values as they were") << c << QList<int>{};
}

// What the view hears of one change record: one signal for the row, naming
// the cells that changed (and the map of all cells), so a view reads only
// those again; nothing when no shown value changed.
void TestLobby2Tables::changeRecordSignalsItsCellsOnce()
{
    QFETCH(TableListPackets::SChange, change);
    QFETCH(QList<int>, roles);
    auto* list = static_cast<CListRinggameModel*>(Centre()->GetListRinggames());
    CModelAbstractTable* table = Centre()->GetTableRinggames();
    ListTable(list, Listed(6, 1), "a");
    ListTable(list, Listed(7, 3, 2), "b");
    ListTable(list, Listed(8, 5), "c");
    CModelAbstractSortFilterTable* sorted = table->GetSortedTable();
    // The row is found by id before the change and compared with the signal afterwards. The tables
    // 6 and 8 are there so that a signal naming the wrong row, or a range of rows, would be
    // noticed.
    const int row = sorted->RowOfID(7);
    QVERIFY(row >= 0);
    // The spy sits on the sorted view and not on the table, so it hears what a view on the screen
    // would hear, after the row has passed through filter and sort.
    QSignalSpy changed(sorted, &QAbstractItemModel::dataChanged);
    QVERIFY(list->ProcessListCachingPacket(TableListPackets::Change(change)));
    QCOMPARE(changed.count(), roles.isEmpty() ? 0 : 1);
    if (roles.isEmpty())
        return;
    const QModelIndex first = changed.at(0).at(0).toModelIndex();
    const QModelIndex last = changed.at(0).at(1).toModelIndex();
    QCOMPARE(first.row(), row);
    QCOMPARE(last.row(), row);
    // Every column: the sorted view places the row again by any of them.
    QCOMPARE(first.column(), 0);
    QCOMPARE(last.column(), sorted->columnCount() - 1);
    // The order in which the roles are named is left open, so both lists are sorted before they
    // are compared. The all-cells role is expected on top of the changed ones, because its map
    // contains them.
    QVector<int> heard = changed.at(0).at(2).value<QVector<int>>();
    std::sort(heard.begin(), heard.end());
    QVector<int> expected = roles.toVector() << TableModel::ulAllMapRole;
    std::sort(expected.begin(), expected.end());
    QCOMPARE(heard, expected);
}

// A transfer whose rows the cache completes: its end filters every row
// once, in one sort that views hear of once, and the first row is selected.
void TestLobby2Tables::listEndFiltersAndSortsOnce()
{
    auto* list = static_cast<CListRinggameModel*>(Centre()->GetListRinggames());
    CModelAbstractTable* table = Centre()->GetTableRinggames();
    const quint8 players[] = {4, 1, 6, 2, 5, 3};
    // This first listing fills the cache with the main information of the six tables. When they
    // are streamed again below, each change completes its row at once, so the table holds all six
    // before the list end comes.
    for (quint32 id = 1; id <= 6; ++id)
        ListTable(list, Listed(id, 1), "t" + QByteArray::number(id));
    CModelAbstractSortFilterTable* sorted = table->GetSortedTable();
    sorted->SetSortOrder(1);
    sorted->SetSortColumn(CListRinggameRow::GetEnumToZero(CListRinggameRow::RolePlayers));
    QVERIFY(list->ProcessListCachingPacket("LDELTDE6"));
    for (quint32 id = 1; id <= 6; ++id)
        QVERIFY(list->ProcessListCachingPacket(TableListPackets::Change(Listed(id, players[id - 1]))));
    QCOMPARE(table->rowCount(), 6);
    QSignalSpy layouts(sorted, &QAbstractItemModel::layoutChanged);
    QSignalSpy selectFirst(table, &CModelAbstractTable::signal_SelectFirst);
    QSignalSpy selectRow(table, &CModelAbstractTable::signal_SelectRow);
    // The view counts how often it asks the filter. Taking the count just before the list end
    // makes the difference exactly what that packet caused: six calls for six rows, where
    // filtering both on arrival and in the sort would give more.
    const quint64 filtered = sorted->FilterCalls();
    QVERIFY(list->ProcessListCachingPacket("LENDTDE6"));
    QCOMPARE(layouts.count(), 1);
    QCOMPARE(sorted->FilterCalls() - filtered, quint64(6));
    // Players by id are 4, 1, 6, 2, 5 and 3, so in descending order the ids run 3, 5, 1, 6, 4, 2.
    // Table 1 is then in row 2, the position selectRow has to name.
    QCOMPARE(Shown(table), (QList<quint32>{3, 5, 1, 6, 4, 2}));
    // Table 1, the first listed, was the choice and is selected again.
    QCOMPARE(selectFirst.count(), 0);
    QCOMPARE(selectRow.count(), 1);
    QCOMPARE(selectRow.at(0).at(0).toInt(), 2);
}

// A load whose main information comes batch after batch: its rows are
// placed all at once when the last batch is in, and one by one again after.
void TestLobby2Tables::loadInBatchesEndsSorted()
{
    auto* list = static_cast<CListRinggameModel*>(Centre()->GetListRinggames());
    CModelAbstractTable* table = Centre()->GetTableRinggames();
    CModelAbstractSortFilterTable* sorted = table->GetSortedTable();
    QAbstractItemModelTester tester(sorted, QAbstractItemModelTester::FailureReportingMode::QtTest);
    sorted->SetSortOrder(1);
    sorted->SetSortColumn(CListRinggameRow::GetEnumToZero(CListRinggameRow::RolePlayers));
    // Spreads the counts 0 to 9 over the ids without following the arrival order: 101 gets 7, 102
    // gets 4, 103 gets 1. Rows left in the order of their arrival would fail the check below.
    const auto players = [](quint32 id) { return quint8((id * 7) % 10); };
    QVERIFY(list->ProcessListCachingPacket("LDELTDE6"));
    QList<TableListPackets::SInfo> infos;
    for (quint32 id = 101; id <= 160; ++id) {
        QVERIFY(list->ProcessListCachingPacket(TableListPackets::Change(Listed(id, players(id)))));
        infos.append({id, 1, "t" + QByteArray::number(id), 100, 10});
    }
    QVERIFY(list->ProcessListCachingPacket("LENDTDE6"));
    // These ids have no main information in the cache, so even after the list end the table stays
    // empty; the rows come with the replies.
    QCOMPARE(table->rowCount(), 0);
    QSignalSpy selectRow(table, &CModelAbstractTable::signal_SelectRow);
    QSignalSpy selectFirst(table, &CModelAbstractTable::signal_SelectFirst);
    QVERIFY(list->ProcessListCachingPacket(TableListPackets::Reply(infos.mid(0, 50))));
    QCOMPARE(sorted->rowCount(), 50);
    QVERIFY(list->ProcessListCachingPacket(TableListPackets::Reply(infos.mid(50))));
    QCOMPARE(sorted->rowCount(), 60);
    // Placed in a turn after the last reply's.
    QTRY_VERIFY(!static_cast<CListRinggameTable*>(table)->IsEndingLoad());
    // Counts may not rise from one row to the next. Equal counts are accepted in any order, since
    // each of the ten values belongs to six of the sixty tables.
    const auto inOrder = [&] {
        const QList<quint32> shown = Shown(table);
        for (int i = 1; i < shown.size(); ++i) {
            if (players(shown.at(i - 1)) < players(shown.at(i)))
                return false;
        }
        return true;
    };
    QVERIFY(inOrder());
    // The end of the load selects as a list end does.
    QCOMPARE(selectRow.count() + selectFirst.count(), 1);
    // Table 101 has seven players; full, it goes first.
    QVERIFY(list->ProcessListCachingPacket(TableListPackets::Change(Listed(101, 10))));
    // The counts of the load end at 9, so ten players put table 101 on top. That it moves within
    // this packet shows that rows are placed one by one again after the load.
    QCOMPARE(Shown(table).first(), 101u);
}

// Each insertion costs the window a frame: while a load's main information
// streams in, the rows of replies that follow each other closely join the
// table together, the first reply's at once; once the last batch is asked
// for, what waits joins at once, and the last reply's rows with the sort.
void TestLobby2Tables::streamedRowsJoinInBatches()
{
    using Table = CListRinggameTable;
    auto* list = static_cast<CListRinggameModel*>(Centre()->GetListRinggames());
    auto* table = static_cast<Table*>(Centre()->GetTableRinggames());
    CModelAbstractSortFilterTable* sorted = table->GetSortedTable();
    QAbstractItemModelTester tester(sorted, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QVERIFY(list->ProcessListCachingPacket("LDELTDE6"));
    QList<TableListPackets::SInfo> infos;
    // 250 tables, answered in five replies of 50. Each step below counts rows and insertions, so
    // the number of replies and their size are part of the expectations.
    for (quint32 id = 201; id <= 450; ++id) {
        QVERIFY(list->ProcessListCachingPacket(TableListPackets::Change(Listed(id, quint8(id % 10)))));
        infos.append({id, 1, "t" + QByteArray::number(id), 100, 10});
    }
    QVERIFY(list->ProcessListCachingPacket("LENDTDE6"));
    QSignalSpy inserted(table, &QAbstractItemModel::rowsInserted);
    QSignalSpy clicks(table, &CModelAbstractTable::signal_RowClicked);
    // Longer than any run of the test takes, until it is shortened below.
    table->SetStreamedRowsInterval(3600 * 1000);
    QVERIFY(list->ProcessListCachingPacket(TableListPackets::Reply(infos.mid(0, 50))));
    // With nothing in the table yet, the first reply does not wait for the interval: the player
    // sees rows at once, and the one click selects the first of them. The click count must still
    // be 1 at the end of the load.
    QCOMPARE(table->rowCount(), 50);
    QCOMPARE(inserted.count(), 1);
    QCOMPARE(clicks.count(), 1);
    QVERIFY(list->ProcessListCachingPacket(TableListPackets::Reply(infos.mid(50, 50))));
    QVERIFY(list->ProcessListCachingPacket(TableListPackets::Reply(infos.mid(100, 50))));
    QCOMPARE(table->rowCount(), 50);
    QCOMPARE(table->StreamedWaiting(), 100);
    // A waiting table that closes never joins.
    TableListPackets::SChange gone = Listed(260, 1);
    // State 0 closes a table. Table 260 came with the second reply and is still waiting, so the
    // count drops from 100 to 99 and no row was ever inserted for it.
    gone.state = 0;
    QVERIFY(list->ProcessListCachingPacket(TableListPackets::Change(gone)));
    QCOMPARE(table->StreamedWaiting(), 99);
    // Shortening the interval must also release rows that are already waiting. The 99 of them join
    // in one insertion, which makes 50 + 99 = 149 rows and the second insertion in all.
    table->SetStreamedRowsInterval(10);
    QTRY_COMPARE(table->rowCount(), 149);
    QCOMPARE(inserted.count(), 2);
    QVERIFY(!table->Find(260));
    // Nothing is left to ask for after this reply: its rows join at once,
    // though the interval has not run out.
    table->SetStreamedRowsInterval(3600 * 1000);
    QVERIFY(list->ProcessListCachingPacket(TableListPackets::Reply(infos.mid(150, 50))));
    // The request is empty because everything has been asked for, while the stream still runs
    // because the last reply is outstanding. Waiting longer would gain nothing in this state, so
    // the rows go in although the interval is an hour.
    QVERIFY(list->GetMainInfoRequest().isEmpty());
    QVERIFY(list->IsMainInfoStreaming());
    QCOMPARE(table->rowCount(), 199);
    QCOMPARE(table->StreamedWaiting(), 0);
    QCOMPARE(inserted.count(), 3);
    // The last reply ends the stream: its rows join at once, the sort
    // follows in a later turn.
    QVERIFY(list->ProcessListCachingPacket(TableListPackets::Reply(infos.mid(200))));
    QVERIFY(!list->IsMainInfoStreaming());
    // 250 tables less the one that closed. The insertion count stays at 4 after the sort below, so
    // placing the rows moves them and does not insert them again.
    QCOMPARE(table->rowCount(), 249);
    QCOMPARE(sorted->rowCount(), 249);
    QCOMPARE(inserted.count(), 4);
    QTRY_VERIFY(!table->IsEndingLoad());
    QCOMPARE(inserted.count(), 4);
    QCOMPARE(clicks.count(), 1);
    // Once the load is in, a row joins as it comes.
    ListTable(list, Listed(451, 1));
    QCOMPARE(table->rowCount(), 250);
    // A new load drops the rows still waiting (new versions: the cache
    // completes none).
    table->SetStreamedRowsInterval(3600 * 1000);
    QVERIFY(list->ProcessListCachingPacket("LDELTDE6"));
    for (quint32 id = 201; id <= 400; ++id) {
        TableListPackets::SChange renewed = Listed(id, 1);
        // The cache holds these tables with timestamp 1. A newer version makes those entries
        // stale, so the rows must wait for replies, which is what leaves some waiting when the
        // next load starts.
        renewed.timestamp = 2;
        QVERIFY(list->ProcessListCachingPacket(TableListPackets::Change(renewed)));
    }
    QVERIFY(list->ProcessListCachingPacket("LENDTDE6"));
    for (TableListPackets::SInfo& info : infos)
        info.timestamp = 2;
    QVERIFY(list->ProcessListCachingPacket(TableListPackets::Reply(infos.mid(0, 50))));
    QVERIFY(list->ProcessListCachingPacket(TableListPackets::Reply(infos.mid(50, 50))));
    QVERIFY(table->StreamedWaiting() > 0);
    QVERIFY(list->ProcessListCachingPacket("LDELTDE6"));
    // The rows still waiting belong to items that the new load has dropped, so they have to go
    // with them; joining later they would stand for tables the list no longer has.
    QCOMPARE(table->StreamedWaiting(), 0);
    QCOMPARE(table->rowCount(), 0);
    // Puts the usual interval back, so nothing after this point runs with the hour set above.
    table->SetStreamedRowsInterval(Table::StreamedRowsIntervalMs);
}

// A long wait's rows join a few thousand a turn, the rest in the turns
// after; the load's end shows every row still waiting before it sorts.
void TestLobby2Tables::streamedRowsJoinAFewThousandATurn()
{
    using Table = CListRinggameTable;
    auto* list = static_cast<CListRinggameModel*>(Centre()->GetListRinggames());
    auto* table = static_cast<Table*>(Centre()->GetTableRinggames());
    CModelAbstractSortFilterTable* sorted = table->GetSortedTable();
    sorted->SetSortOrder(0);
    sorted->SetSortColumn(CListRinggameRow::GetEnumToZero(CListRinggameRow::RoleName));
    // One and a half times what may join in one turn, so that one turn is too short for the
    // waiting rows and two are enough.
    const int most = Table::StreamedRowsPerTurn;
    const int count = most + most / 2;
    QVERIFY(list->ProcessListCachingPacket("LDELTDE6"));
    QList<TableListPackets::SInfo> infos;
    for (quint32 id = 1; id <= quint32(count); ++id) {
        QVERIFY(list->ProcessListCachingPacket(TableListPackets::Change(Listed(id, 1))));
        // Names in the reverse of the arrival order.
        infos.append({id, 1, "t" + QByteArray::number(100000 - id), 100, 10});
    }
    QVERIFY(list->ProcessListCachingPacket("LENDTDE6"));
    QSignalSpy inserted(table, &QAbstractItemModel::rowsInserted);
    // rowsInserted carries the parent, the first and the last row, so an insertion brings last -
    // first + 1 rows. The largest one shows whether the limit for one turn was kept.
    const auto largestInsertion = [&inserted] {
        int largest = 0;
        for (const QList<QVariant>& args : qAsConst(inserted))
            largest = qMax(largest, args.at(2).toInt() - args.at(1).toInt() + 1);
        return largest;
    };
    table->SetStreamedRowsInterval(3600 * 1000);
    // All but the last two batches wait; the first joined at once.
    const int batch = int(CLobbyPacketController::MaxMainInfoIds);
    for (int at = 0; at < count - 2 * batch; at += batch)
        QVERIFY(list->ProcessListCachingPacket(TableListPackets::Reply(infos.mid(at, batch))));
    QCOMPARE(table->rowCount(), batch);
    QCOMPARE(table->StreamedWaiting(), count - 3 * batch);
    // The interval runs out: a few thousand now, the rest in the next turn.
    table->SetStreamedRowsInterval(0);
    // An interval of 0 releases the waiting rows in the next turns. The first takes the full
    // allowance and the second the rest, which with the first reply's insertion makes three.
    QTRY_COMPARE(table->rowCount(), count - 2 * batch);
    QCOMPARE(largestInsertion(), most);
    QCOMPARE(inserted.count(), 3);
    // Nothing is left to ask for: the next-to-last reply's rows join, and
    // the last one's; the turn after places every row.
    table->SetStreamedRowsInterval(3600 * 1000);
    QVERIFY(list->ProcessListCachingPacket(TableListPackets::Reply(infos.mid(count - 2 * batch, batch))));
    QCOMPARE(table->rowCount(), count - batch);
    QVERIFY(list->ProcessListCachingPacket(TableListPackets::Reply(infos.mid(count - batch))));
    QVERIFY(!list->IsMainInfoStreaming());
    QCOMPARE(table->rowCount(), count);
    QCOMPARE(sorted->rowCount(), count);
    QCOMPARE(table->StreamedWaiting(), 0);
    QTRY_VERIFY(!table->IsEndingLoad());
    QVERIFY(largestInsertion() <= most);
    const QList<quint32> shown = Shown(table);
    // The names count down from t99999 and all have five digits, so their text order is also their
    // order by number. The table listed last has the smallest name and comes first.
    QCOMPARE(shown.first(), quint32(count));
    QCOMPARE(shown.last(), 1u);
    table->SetStreamedRowsInterval(Table::StreamedRowsIntervalMs);
}

// Thousands of rows still waiting when the last reply comes: they join in
// its turn, and only the next turn sorts, selects the choice and lets the
// list count them as shown; a row completed meanwhile joins before that.
void TestLobby2Tables::loadEndPlacesItsRowsInATurnOfItsOwn()
{
    using Table = CListRinggameTable;
    auto* list = static_cast<CListRinggameModel*>(Centre()->GetListRinggames());
    auto* table = static_cast<Table*>(Centre()->GetTableRinggames());
    CModelAbstractSortFilterTable* sorted = table->GetSortedTable();
    QAbstractItemModelTester tester(sorted, QAbstractItemModelTester::FailureReportingMode::QtTest);
    sorted->SetSortOrder(0);
    sorted->SetSortColumn(CListRinggameRow::GetEnumToZero(CListRinggameRow::RoleName));
    const int most = Table::StreamedRowsPerTurn;
    const int batch = int(CLobbyPacketController::MaxMainInfoIds);
    // More than the next-to-last reply takes along waits for the last.
    const int count = 2 * most + most / 2;
    QVERIFY(list->ProcessListCachingPacket("LDELTDE6"));
    QList<TableListPackets::SInfo> infos;
    for (quint32 id = 1; id <= quint32(count); ++id) {
        QVERIFY(list->ProcessListCachingPacket(TableListPackets::Change(Listed(id, 1))));
        infos.append({id, 1, "t" + QByteArray::number(100000 - id), 100, 10});
    }
    QVERIFY(list->ProcessListCachingPacket("LENDTDE6"));
    table->SetStreamedRowsInterval(3600 * 1000);
    for (int at = 0; at < count - batch; at += batch)
        QVERIFY(list->ProcessListCachingPacket(TableListPackets::Reply(infos.mid(at, batch))));
    // The next-to-last reply lets waiting rows join, but no more than one turn's allowance. With
    // two and a half times that number listed, some are still waiting here, which is the state the
    // rest of the test needs.
    QVERIFY(table->StreamedWaiting() > 0);
    // The choice was made when the first rows joined, long before the final order is known. It is
    // kept by id, because its row number will change with the sort.
    const quint32 chosen = table->GetChosenID();
    QVERIFY(chosen != 0);

    // What happens in which turn: the number of rows each insertion brings,
    // 0 for a sort.
    int turn = 0;
    // Each entry pairs the turn with a number of rows, or 0 for a sort. Everything that happens
    // inside the last reply's own call is noted as turn 0, since the loop below counts up before
    // it runs events.
    QList<QPair<int, int>> events;
    connect(table, &QAbstractItemModel::rowsInserted, this,
            [&](const QModelIndex&, int first, int last) { events.append({turn, last - first + 1}); });
    connect(sorted, &QAbstractItemModel::layoutChanged, this, [&] { events.append({turn, 0}); });
    QSignalSpy selectRow(table, &CModelAbstractTable::signal_SelectRow);
    QSignalSpy selectFirst(table, &CModelAbstractTable::signal_SelectFirst);
    const int before = table->rowCount();
    // After this call all rows are in the table, but the load counts as ending until they are
    // placed. Neither selection signal may come yet, because a row number sent now would be wrong
    // after the sort.
    QVERIFY(list->ProcessListCachingPacket(TableListPackets::Reply(infos.mid(count - batch))));
    QVERIFY(!list->IsMainInfoStreaming());
    QVERIFY(table->IsEndingLoad());
    QVERIFY(list->IsTableJoining());
    QCOMPARE(table->StreamedWaiting(), 0);
    QCOMPARE(table->rowCount(), count);
    QCOMPARE(selectRow.count() + selectFirst.count(), 0);
    QVERIFY(!events.isEmpty());
    int joined = 0;
    for (const QPair<int, int>& event : qAsConst(events)) {
        QVERIFY2(event.second > 0, "no sort in the last reply's turn");
        joined += event.second;
    }
    // The insertions of this turn together bring exactly the rows that were missing, so none was
    // left out and none joined twice.
    QCOMPARE(joined, count - before);
    // Completed before the placing: it joins and is placed with the rest.
    ListTable(list, Listed(quint32(count + 1), 1), "t0");
    QCOMPARE(table->rowCount(), count + 1);

    // Gives the placing ten seconds at most, so a load that never ends fails the next check
    // instead of hanging the run.
    QDeadlineTimer deadline(10000);
    while (table->IsEndingLoad() && !deadline.hasExpired()) {
        ++turn;
        QCoreApplication::processEvents();
    }
    QVERIFY(!table->IsEndingLoad());
    QVERIFY(!list->IsTableJoining());
    // While a load ends, the view does not place single rows. It has to be back to doing so now,
    // or later rows would stay unsorted; the row a0 at the end tests that in practice.
    QVERIFY(sorted->IsPlacingRows());
    QCOMPARE(sorted->rowCount(), count + 1);
    // One sort, the last thing, in a turn after the rows joined.
    QCOMPARE(events.last().second, 0);
    QVERIFY(events.last().first > 0);
    for (int i = 0; i + 1 < events.size(); ++i)
        QVERIFY2(events.at(i).second > 0, "one sort only");
    // Every row, in order: the names run against the arrival order.
    const QList<quint32> shown = Shown(table);
    QCOMPARE(shown.size(), count + 1);
    // The late table t0 sorts before every other name. Behind it the ids run down from count to 1,
    // so the row at index i holds id count + 1 - i.
    QCOMPARE(shown.first(), quint32(count + 1));
    for (int i = 1; i < shown.size(); ++i)
        QCOMPARE(shown.at(i), quint32(count + 1 - i));
    // The choice made as the first rows came is selected at its place.
    QCOMPARE(selectRow.count() + selectFirst.count(), 1);
    // The choice can end up anywhere, and the signal depends on where: the first row is reported
    // by signal_SelectFirst, any other by signal_SelectRow with its number.
    const int place = sorted->RowOfID(chosen);
    QVERIFY(place >= 0);
    if (place > 0)
        QCOMPARE(selectRow.at(0).at(0).toInt(), place);
    else
        QCOMPARE(selectFirst.count(), 1);
    // Once placed, a row joins and moves as it comes.
    ListTable(list, Listed(quint32(count + 2), 1), "a0");
    // The name a0 sorts before all names beginning with t, so the row has to appear on top within
    // its own packet.
    QCOMPARE(Shown(table).first(), quint32(count + 2));
    table->SetStreamedRowsInterval(Table::StreamedRowsIntervalMs);
}

// A list begun again while the last load's rows still join: nothing of them
// is left waiting, and the new list's rows are placed as they come.
void TestLobby2Tables::listClearedWhileItsLoadEnds()
{
    using Table = CListRinggameTable;
    auto* list = static_cast<CListRinggameModel*>(Centre()->GetListRinggames());
    auto* table = static_cast<Table*>(Centre()->GetTableRinggames());
    CModelAbstractSortFilterTable* sorted = table->GetSortedTable();
    QAbstractItemModelTester tester(sorted, QAbstractItemModelTester::FailureReportingMode::QtTest);
    sorted->SetSortOrder(0);
    sorted->SetSortColumn(CListRinggameRow::GetEnumToZero(CListRinggameRow::RoleName));
    QVERIFY(list->ProcessListCachingPacket("LDELTDE6"));
    QList<TableListPackets::SInfo> infos;
    // The names run from t999 down to t880, all with three digits, so they sort against the order
    // of the ids. They stay in the cache and name the rows of the second list below.
    for (quint32 id = 1; id <= 120; ++id) {
        QVERIFY(list->ProcessListCachingPacket(TableListPackets::Change(Listed(id, 1))));
        infos.append({id, 1, "t" + QByteArray::number(1000 - id), 100, 10});
    }
    QVERIFY(list->ProcessListCachingPacket("LENDTDE6"));
    for (int at = 0; at < infos.size(); at += 50)
        QVERIFY(list->ProcessListCachingPacket(TableListPackets::Reply(infos.mid(at, 50))));
    // All three replies are in, but the event loop has not turned since, so the rows are still
    // unplaced. The new list must start in exactly this state.
    QVERIFY(table->IsEndingLoad());
    QVERIFY(list->IsTableJoining());

    QVERIFY(list->ProcessListCachingPacket("LDELTDE6"));
    QCOMPARE(table->rowCount(), 0);
    QCOMPARE(table->StreamedWaiting(), 0);
    // Clearing the list has to end the unfinished load too: if one of these states stayed set, the
    // rows of the new list would wait for a placing that belongs to the old one.
    QVERIFY(!table->IsEndingLoad());
    QVERIFY(!list->IsTableJoining());
    QVERIFY(sorted->IsPlacingRows());
    // The new list, its main information in the cache: placed at once.
    for (quint32 id : {7, 3, 5})
        QVERIFY(list->ProcessListCachingPacket(TableListPackets::Change(Listed(id, 1))));
    QVERIFY(list->ProcessListCachingPacket("LENDTDE6"));
    // From the cache the tables 7, 3 and 5 are named t993, t997 and t995, so by name they stand as
    // 7, 5, 3, without a turn of the event loop.
    QCOMPARE(Shown(table), (QList<quint32>{7, 5, 3}));
    // Gives a placing turn that the abandoned load may have queued the chance to run. It must find
    // nothing to do, and the order has to stay as it was.
    SpinEventLoop();
    QCOMPARE(Shown(table), (QList<quint32>{7, 5, 3}));
    QVERIFY(!table->IsEndingLoad());
}

// The first row of each list goes to its panel without a click, and a second row does not take its
// place: the preview stays at 55 when 56 comes. Beams fill a panel of their own and leave the ring
// game preview alone.
void TestLobby2Tables::firstRowSelectsItself()
{
    auto* tables = static_cast<CListRinggameModel*>(Centre()->GetListRinggames());
    auto* beams = static_cast<CListRinggameModel*>(Centre()->GetListBeams());
    ListTable(tables, Listed(55, 1));
    QCOMPARE(Centre()->GetTableWidgetModel()->GetID(), 55u);
    ListTable(tables, Listed(56, 1));
    QCOMPARE(Centre()->GetTableWidgetModel()->GetID(), 55u);
    ListTable(beams, Listed(0x30000005, 1));
    QCOMPARE(Centre()->GetBeamModel()->GetID(), 0x30000005u);
    auto* trns = static_cast<CListTrnModel*>(Centre()->GetListTRNs());
    QVERIFY(trns->ProcessListCachingPacket(TrnListPackets::TrnChange(TrnListPackets::Trn(77))));
    QVERIFY(trns->ProcessListCachingPacket(TrnListPackets::TrnReply({TrnListPackets::Info(77, "T")})));
    CTrnWidgetModel* pPanel = Centre()->GetTrnWidgetModel();
    // The panel may still hold the new tournament as pending while its details are on the way.
    // Which of the two models carries it does not matter here, so the pending one is taken if
    // there is one.
    CTrnLobbyModel* pShown = pPanel->GetPendingModel() ? pPanel->GetPendingModel() : pPanel->GetModel();
    QVERIFY(pShown);
    QCOMPARE(pShown->GetID(), 77u);
}

// The room's first tournament is a play-money freeroll that the real-money
// filter hides, and its list end came before any main information: the
// panel takes the first row the table shows, never the hidden one's place.
void TestLobby2Tables::firstShownRowGoesToThePanel()
{
    QSignalSpy sent(m_Fixture.Lobby(), &CPluginInterfaceFunctions::signal_SendEvent);
    auto* trns = static_cast<CListTrnModel*>(Centre()->GetListTRNs());
    CModelAbstractTable* trnTable = Centre()->GetTableTRNs();
    QSignalSpy trnClicks(trnTable, &CModelAbstractTable::signal_RowClicked);
    QVERIFY(trns->ProcessListCachingPacket("LDELTRN6"));
    QVERIFY(trns->ProcessListCachingPacket(TrnListPackets::TrnChange(TrnListPackets::Trn(81))));
    QVERIFY(trns->ProcessListCachingPacket(TrnListPackets::TrnChange(TrnListPackets::Trn(82))));
    QVERIFY(trns->ProcessListCachingPacket("LENDTRN6"));
    TrnListPackets::SInfo freeroll = TrnListPackets::Info(81, "Freeroll", 0, 0);
    freeroll.money = 'P';
    QVERIFY(trns->ProcessListCachingPacket(TrnListPackets::TrnReply({freeroll})));
    // The freeroll is in the table but not in the sorted view. Choosing by the table's rows would
    // therefore select something the player cannot see, so no click may come at this point.
    QCOMPARE(trnTable->rowCount(), 1);
    QCOMPARE(Shown(trnTable), QList<quint32>());
    QCOMPARE(trnClicks.count(), 0);
    QVERIFY(trns->ProcessListCachingPacket(TrnListPackets::TrnReply({TrnListPackets::Info(82, "Shown")})));
    QCOMPARE(Shown(trnTable), QList<quint32>{82});
    CTrnWidgetModel* pPanel = Centre()->GetTrnWidgetModel();
    QVERIFY(pPanel->GetPendingModel());
    QCOMPARE(pPanel->GetPendingModel()->GetID(), 82u);
    // The request for the details goes out in a later turn, hence the wait. Exactly one is
    // expected, for 82, so the hidden tournament must not have been asked for either.
    QTRY_COMPARE(SentPackets(Events(sent), "RTDI").size(), 1);
    QCOMPARE(SentPackets(Events(sent), "RTDI").first().targetID, 82u);

    // The same for the ring games' preview, which must not be given id 0.
    auto* tables = static_cast<CListRinggameModel*>(Centre()->GetListRinggames());
    // The main information is written straight into the cache, so the change packet below
    // completes the row at once. It is play money, which puts the ring game list in the same state
    // as the tournament list above.
    _LL_TABLE_MAIN_INFO play;
    play.ulID = 83;
    play.ulTimestamp = 1;
    play.strName = QStringLiteral("Play");
    memcpy(play.szGameType, "HOLD", 4);
    play.cLimit = 'N';
    play.cMoneyType = 'P';
    play.ulSmallBlind = 50;
    play.ulStakesLow = 100;
    play.ulStakesHigh = 200;
    play.ucMaxPlayers = 6;
    QVERIFY(TableMainInfo::UpdateTableMainInfo(play));
    QSignalSpy ids(Centre()->GetTableWidgetModel(), &CTableWidgetDataModel::signal_IDChanged);
    QVERIFY(tables->ProcessListCachingPacket(TableListPackets::Change(Listed(83, 1))));
    QCOMPARE(Centre()->GetTableRinggames()->rowCount(), 1);
    QCOMPARE(Shown(Centre()->GetTableRinggames()), QList<quint32>());
    // Not one change of the id is allowed, since a lookup for a row that is not shown would give 0
    // and pass that on to the preview.
    QCOMPARE(ids.count(), 0);
    ListTable(tables, Listed(84, 1));
    QCOMPARE(Centre()->GetTableWidgetModel()->GetID(), 84u);
}

// A list streamed again (after a filter change, say) keeps the row the
// player chose while it is still listed; only then does its end pick the
// first row.
void TestLobby2Tables::listEndKeepsThePlayersChoice()
{
    auto* list = static_cast<CListRinggameModel*>(Centre()->GetListRinggames());
    CModelAbstractTable* table = Centre()->GetTableRinggames();
    for (quint32 id = 1; id <= 4; ++id)
        ListTable(list, Listed(id, quint8(id)), "t" + QByteArray::number(id));
    table->GetSortedTable()->SetSortOrder(0);
    table->GetSortedTable()->SetSortColumn(CListRinggameRow::GetEnumToZero(CListRinggameRow::RoleName));
    QCOMPARE(Shown(table), (QList<quint32>{1, 2, 3, 4}));
    // The argument is a row of the sorted view, so row 2 is table 3. The flag says whether it was
    // a double click; here it is a single one, which only selects.
    table->rowClicked(2, false);
    CTableWidgetModel* pPreview = Centre()->GetTableWidgetModel();
    QCOMPARE(pPreview->GetID(), 3u);

    QSignalSpy selectRow(table, &CModelAbstractTable::signal_SelectRow);
    QSignalSpy selectFirst(table, &CModelAbstractTable::signal_SelectFirst);
    QVERIFY(list->ProcessListCachingPacket("LDELTDE6"));
    for (quint32 id : {4, 1, 3, 2})
        QVERIFY(list->ProcessListCachingPacket(TableListPackets::Change(Listed(id, quint8(id)))));
    // The table is briefly empty during the new stream, and tables 4 and 1 come before the chosen
    // one. The preview has to stay at 3 throughout and not jump to the first row that joins.
    QCOMPARE(pPreview->GetID(), 3u);
    QVERIFY(list->ProcessListCachingPacket("LENDTDE6"));
    QCOMPARE(pPreview->GetID(), 3u);
    QCOMPARE(selectFirst.count(), 0);
    QCOMPARE(selectRow.count(), 1);
    QCOMPARE(selectRow.at(0).at(0).toInt(), 2);

    // Its table gone from the list: the first row is selected.
    QVERIFY(list->ProcessListCachingPacket("LDELTDE6"));
    for (quint32 id : {4, 1, 2})
        QVERIFY(list->ProcessListCachingPacket(TableListPackets::Change(Listed(id, quint8(id)))));
    QVERIFY(list->ProcessListCachingPacket("LENDTDE6"));
    // The count of 1 is from the first stream. With table 3 gone there is no row to go back to, so
    // this time the end reports only the first row.
    QCOMPARE(selectRow.count(), 1);
    QCOMPARE(selectFirst.count(), 1);
}

void TestLobby2Tables::doubleClicks()
{
    auto* tables = static_cast<CListRinggameModel*>(Centre()->GetListRinggames());
    auto* beams = static_cast<CListRinggameModel*>(Centre()->GetListBeams());
    ListTable(tables, Listed(61, 1));
    ListTable(beams, Listed(0x30000061, 1));
    // The beam's buy-in is asked for a logged-in player.
    CUserInfo::GetInstance()->SetLoggedIn(QStringLiteral("zed"));
    QSignalSpy sent(m_Fixture.Lobby(), &CPluginInterfaceFunctions::signal_SendEvent);
    // A double click on a beam asks the server for the buy-in and does not open a table, so the
    // packet carries the beam's id and no open event may be among the sent ones.
    Centre()->GetTableBeams()->rowClicked(0, true);
    // Sent on the next turn, once the login is known.
    QTRY_COMPARE(SentPackets(Events(sent), "CRBI").size(), 1);
    QCOMPARE(SentPackets(Events(sent), "CRBI").first().payload,
             CWireWriter().WriteTag("CRBI").WriteU32(0x30000061).Data());
    QVERIFY(!Tags(Events(sent)).contains(QStringLiteral("PKRT/OPEN")));
    // Removes the beam's events, so the comparison below can require that opening the table is the
    // one event a double click on a ring game sends. Its data begins with the table's id.
    sent.clear();
    Centre()->GetTableRinggames()->rowClicked(0, true);
    QCOMPARE(Tags(Events(sent)), QStringList{QStringLiteral("PKRT/OPEN")});
    QCOMPARE(CWireReader(Events(sent).first().data).ReadU32(), 61u);
    QCOMPARE(SentPackets(Events(sent), "CRBI").size(), 0);
}

void TestLobby2Tables::ringgamesAndBeamsShareTheirSettings()
{
    CModelAbstractTable* tables = Centre()->GetTableRinggames();
    CModelAbstractTable* beams = Centre()->GetTableBeams();
    // The name is the key under which a table stores its column widths and sort column. Both kinds
    // return the same one on purpose here, so what is stored for beams is read for ring games as
    // well.
    QCOMPARE(tables->GetName(), QStringLiteral("ListRinggame"));
    QCOMPARE(beams->GetName(), QStringLiteral("ListRinggame"));
    const QList<qreal> widths = beams->restoreDefault(1000);
    QCOMPARE(widths.size(), tables->GetHeaders().size());
    // The widths were reset through the beam table and are read through the ring game table, at
    // the same total width of 1000, so they must match one by one.
    QCOMPARE(tables->loadStored(1000), widths);
    beams->GetSortedTable()->SetSortColumn(8);
    // The next lobby start reads the stored column for both.
    CListRinggameTable fresh(nullptr, true, true, true);
    CListBeamTable freshBeams(nullptr);
    QCOMPARE(fresh.GetSortedTable()->GetSortColumn(), 8);
    QCOMPARE(freshBeams.GetSortedTable()->GetSortColumn(), 8);
    // The stored column would outlast this test and be read at the next start of a lobby, so it is
    // put back to 0.
    TableView::SetSortingColumn(QStringLiteral("ListRinggame"), 0);
}

void TestLobby2Tables::removedRowsAreFreed()
{
    auto* list = static_cast<CListRinggameModel*>(Centre()->GetListRinggames());
    CModelAbstractTable* table = Centre()->GetTableRinggames();
    ListTable(list, Listed(81, 1));
    ListTable(list, Listed(82, 1));
    // A QPointer becomes null when its object is destroyed, so it shows when a row is really freed
    // and not just taken out of the table.
    QPointer<CModelAbstractTableRow> row = table->Find(81);
    QVERIFY(row);
    TableListPackets::SChange gone = Listed(81, 1);
    gone.state = 0;
    QVERIFY(list->ProcessListCachingPacket(TableListPackets::Change(gone)));
    QVERIFY(!table->Find(81));
    QCOMPARE(table->rowCount(), 1);
    // A removed row is freed by a deferred delete, so signal handlers that still use it can
    // finish. The events are sent here by hand, because the test does not return to the event
    // loop.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!row);
    // A new stream clears the rest at once.
    QPointer<CModelAbstractTableRow> other = table->Find(82);
    // Clearing the whole list works differently from removing one row: the rows are gone when the
    // call returns, with no event delivered in between.
    QVERIFY(list->ProcessListCachingPacket("LDELTDE6"));
    QVERIFY(!other);
    QCOMPARE(table->rowCount(), 0);
}

void TestLobby2Tables::beamRowsAskTheBeamFilter()
{
    auto* beams = static_cast<CListRinggameModel*>(Centre()->GetListBeams());
    auto* tables = static_cast<CListRinggameModel*>(Centre()->GetListRinggames());
    // Play-money beams and real-money tables.
    Centre()->GetFilterBeams()->GetSW_FilterMoney()->propSetChecked(true);
    SpinEventLoop();
    ListTable(beams, Listed(0x30000001, 1));
    ListTable(tables, Listed(91, 1));
    // The items are listed as dollar tables, so the money type is set on them afterwards. Both
    // tables show their row only if each asks its own filter; with a shared one, either the
    // play-money beam or the real-money table would be hidden.
    beams->Find(0x30000001)->SetMoneyType(GlobalDefines::MONEYTYPE_PLAY);
    tables->Find(91)->SetMoneyType(GlobalDefines::MONEYTYPE_DOLLAR);
    SpinEventLoop();
    QCOMPARE(Shown(Centre()->GetTableBeams()), QList<quint32>{0x30000001});
    QCOMPARE(Shown(Centre()->GetTableRinggames()), QList<quint32>{91});
    // The beam filter's change re-filters the beam table by that filter.
    Centre()->GetFilterBeams()->GetSW_FilterMoney()->propSetChecked(false);
    QTRY_COMPARE(Shown(Centre()->GetTableBeams()), QList<quint32>());
    QCOMPARE(Shown(Centre()->GetTableRinggames()), QList<quint32>{91});
}

// A sit-and-go that fills up runs: its row says so, and "hide running"
// takes it off the list as the room's change comes.
void TestLobby2Tables::startedSitAndGoLeavesHideRunning()
{
    auto* list = static_cast<CListSngModel*>(Centre()->GetListSNGs());
    CModelAbstractTable* table = Centre()->GetTableSNGs();
    // Sit-and-go 8002 with main information 701, five players and level 0. The reply for 701
    // completes its row.
    TrnListPackets::SSng waiting = TrnListPackets::Sng(8002, 701, 5, 0);
    waiting.status = 2;
    QVERIFY(list->ProcessListCachingPacket(TrnListPackets::SngChange(waiting)));
    QVERIFY(list->ProcessListCachingPacket(TrnListPackets::SngReply({TrnListPackets::Info(701, "Six-Max")})));
    Centre()->GetFilterSNGs()->GetCB_OthersHideRunning()->propSetChecked(true);
    QTRY_COMPARE(Shown(table), QList<quint32>{8002});
    // Keeps the text shown before the start, so that the change of status can be seen without
    // knowing the wording.
    const QString registering = Cell(table, 8002, CListSngRow::RoleStatus);
    TrnListPackets::SSng started = TrnListPackets::Sng(8002, 701, 6, 1);
    // The record names just the three fields that change when the last seat is filled: players,
    // level and status. The row has to re-render its status from this record alone.
    started.flags = TournamentListRecords::SngCurrentPlayers | TournamentListRecords::SngLevel |
                    TournamentListRecords::SngStatus;
    started.status = 4;
    QVERIFY(list->ProcessListCachingPacket(TrnListPackets::SngChange(started)));
    QCOMPARE(int(list->Find(8002)->GetStatus()), 4);
    QVERIFY(Cell(table, 8002, CListSngRow::RoleStatus) != registering);
    // The filter result depends on the status, so the change must lead to filtering the row again.
    // It is only hidden: clearing the box below brings the same row back without any new packet.
    QTRY_COMPARE(Shown(table), QList<quint32>());
    Centre()->GetFilterSNGs()->GetCB_OthersHideRunning()->propSetChecked(false);
    QTRY_COMPARE(Shown(table), QList<quint32>{8002});
}

// One entry for each table with its number of icons and its visible columns. Column 0 is in none
// of the lists, as it carries no width.
void TestLobby2Tables::headersAndIcons()
{
    struct
    {
        CModelAbstractTable* table;
        int icons;
        QList<int> visible;
    } tables[] = {{Centre()->GetTableRinggames(), 13, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
                  {Centre()->GetTableBeams(), 13, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
                  {Centre()->GetTableSNGs(), 1, {1, 2, 3, 4, 5, 6}},
                  {Centre()->GetTableTRNs(), 6, {1, 2, 3, 4, 5, 6, 7}}};
    for (const auto& t : tables) {
        int sum = 0;
        QList<int> visible;
        const QList<CModelAbstractTableHeader*>& headers = t.table->GetHeaders();
        for (int i = 0; i < headers.size(); ++i) {
            // A column without a default width is a hidden one. The widths of the others are
            // shares that have to add up to 100, so whoever adds or widens a column must take the
            // difference from another.
            if (headers.at(i)->GetDefaultWidth() > 0) {
                visible << i;
                sum += headers.at(i)->GetDefaultWidth();
            }
        }
        QCOMPARE(visible, t.visible);
        QCOMPARE(sum, 100);
        // Icon ids run from 0 without gaps, each with a path, and the first id past the end gives
        // an empty one. A new icon needs the count in the entries above raised by one.
        for (int id = 0; id < t.icons; ++id)
            QVERIFY2(!t.table->getIconPath(id).isEmpty(), qPrintable(QString::number(id)));
        QVERIFY(t.table->getIconPath(t.icons).isEmpty());
    }
    // The beam table titles the waiting column with the seat count.
    const int waiting = CListRinggameRow::GetEnumToZero(CListRinggameRow::RoleWaiting);
    QCOMPARE(Centre()->GetTableBeams()->GetHeaders().at(waiting)->GetTitle()->GetTranslationKey(),
             QStringLiteral("SEATCOUNT"));
    QCOMPARE(Centre()->GetTableRinggames()->GetHeaders().at(waiting)->GetTitle()->GetTranslationKey(),
             QStringLiteral("WAITING"));
}

// Supplies the main function with an application object and event loop, which the waiting checks
// need. The moc include after it is required because the class with Q_OBJECT is defined in a
// source file and not in a header.
QTEST_MAIN(TestLobby2Tables)
#include "tst_lobby2tables.moc"
