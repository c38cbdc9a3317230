// The tournament lobby's three lists: what "TPLY", "TOPP", "TRTB" and
// "TTPL" make of their rows, who counts as out, the logged-in player's own
// row, the sort functions, and the models under Qt's model tester.
#include "CListAbstractItem.h"
#include "CListModel.h"
#include "CSortListModel.h"
#include "CTournamentPlayerList.h"
#include "CTournamentTableList.h"
#include "CTournamentTablePlayerList.h"
#include "CUserInfo.h"
#include "GlobalsMoney.h"
#include "LobbyTestSetup.h"
#include "TrnLobbyFixtures.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QSignalSpy>
#include <QtTest>

using namespace TrnLobbyFixtures;

namespace {
// Reads the cells in the order the given model has them: a list's own model gives the order of
// arrival, a sort proxy the sorted one. An empty model gives an empty list.
QStringList TrnColumn(QAbstractItemModel* model, int column)
{
    QStringList cells;
    for (int row = 0; row < model->rowCount(); ++row)
        cells << model->data(model->index(row, column)).toString();
    return cells;
}

// Expected chip texts come from the same formatter with the tournament money type, so the tests
// check which number is shown and not how it is written.
QString Chips(quint32 chips)
{
    return Globals::MoneyToString(GlobalDefines::MONEYTYPE_TOURN, chips, true);
}

// The text is looked up by its key, so no wording is fixed here. Data functions run after
// initTestCase(), so the installation is already open when a row calls this.
QString OutText()
{
    CTranslationItem text;
    text.SetTranslationKey(QStringLiteral("PLAYEROUTOFTOURNAMENT"), QStringLiteral("CORE"));
    return text.GetTranslatedText();
}

using SPlayerChangeProbe = TrnLobbyPackets::SPlayerChange;

// Attaches Qt's model tester for the length of a test. In QtTest mode a broken model rule fails
// the running test. Declare it after the model and before the first packet: it then sees the row
// signals as they come and is destroyed before the model.
struct STesters
{
    explicit STesters(QAbstractItemModel* model)
        : tester(model, QAbstractItemModelTester::FailureReportingMode::QtTest)
    {
    }
    QAbstractItemModelTester tester;
};
} // namespace

// Each test builds its own list, feeds it packets from the fixtures and reads the result back
// through the model. What outlives a test is the open installation and the login in the CUserInfo
// singleton, and cleanup() resets the login after each data row.
class TestTrnLobbyLists : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void cleanupTestCase();

    void playerChange_data();
    void playerChange();
    void topPlayers_data();
    void topPlayers();
    void ownRow_data();
    void ownRow();
    void winner();
    void sortFunctions_data();
    void sortFunctions();
    void sortedTransfer();
    void tables();
    void tablePlayers_data();
    void tablePlayers();

private:
    // Held from initTestCase() to cleanupTestCase(), so the installation outlives the lists of the
    // tests.
    std::unique_ptr<CTestInstallation> m_pInstall;
};

void TestTrnLobbyLists::initTestCase()
{
    // Qt's default is to quit the application when its last window closes, which would disturb the
    // tests that follow.
    QApplication::setQuitOnLastWindowClosed(false);
    m_pInstall = LobbyTestSetup::OpenEnglishInstallation();
    // A failure in initTestCase() makes Qt Test skip all the test functions, so none of them runs
    // without an installation.
    QVERIFY(m_pInstall);
}

void TestTrnLobbyLists::cleanup()
{
    // ownRow() logs in through a singleton. Without this the name would still be set for the next
    // data row, and its logged-out case would not be one.
    if (CUserInfo::GetInstance()->IsLoggedIn())
        CUserInfo::GetInstance()->SetLoggedIn(QString());
    // Objects given to deleteLater() wait for an event loop. A null receiver means those of all
    // objects, so they go now and not in the middle of a later test.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void TestTrnLobbyLists::cleanupTestCase()
{
    // The stores are closed while the installation still exists; it is released after them.
    TestStores::CloseAll();
    m_pInstall.reset();
}

// The second argument of Tply() is the mask of the fields sent: 0x1 nickname, 0x2 chips, 0x4 rank,
// 0x8 listed. So 0x6 carries rank and chips, 0xf all four. The expected stack and rank are those
// of player 11, also where the change is about player 12.
void TestTrnLobbyLists::playerChange_data()
{
    QTest::addColumn<QByteArray>("change"); // after "ann" (id 11, 3000 chips) is listed
    QTest::addColumn<int>("rows");
    QTest::addColumn<QString>("stack");
    QTest::addColumn<QString>("rank");
    QTest::addColumn<bool>("finished");
    // The packet reader gives a ranked player's chips as 0, so the 500 sent here does not reach
    // the row.
    QTest::newRow("rank 3 with chips 500: out, no chips")
        << Tply(11, 0x6, QString(), 3, 500) << 1 << OutText() << "3" << true;
    QTest::newRow("rank 3 with chips 0: out") << Tply(11, 0x6, QString(), 3, 0) << 1 << OutText() << "3" << true;
    QTest::newRow("chips alone") << Tply(11, 0x2, QString(), 0, 4500) << 1 << Chips(4500) << "" << false;
    // IsFinished() is expected true for a player whose row is gone, so an id without a row counts
    // as out.
    QTest::newRow("listed 0 removes, whatever else is set")
        << Tply(11, 0xf, QStringLiteral("ann"), 0, 100, 0) << 0 << QString() << QString() << true;
    QTest::newRow("chips for a player without a row add nothing")
        << Tply(12, 0x2, QString(), 0, 100) << 1 << Chips(3000) << "" << false;
    QTest::newRow("a nickname makes a row") << Tply(12, 0x1, QStringLiteral("bob"), 0, 0) << 2 << Chips(3000) << ""
                                            << false;
    // Whole, this packet has 9 bytes of head, 2 of rank and 4 of chips, 15 in all. Cut at 12 it
    // holds the rank but one byte of the chips, and the rank must not be taken either.
    QTest::newRow("cut short: dropped") << Tply(11, 0x6, QString(), 3, 0).left(12) << 1 << Chips(3000) << ""
                                        << false;
}

void TestTrnLobbyLists::playerChange()
{
    QFETCH(QByteArray, change);
    QFETCH(int, rows);
    QFETCH(QString, stack);
    QFETCH(QString, rank);
    QFETCH(bool, finished);
    CTournamentPlayerList list;
    STesters testers(list.GetModel());
    // The starting row has rank 0, which means not ranked and shows as an empty cell.
    QVERIFY(list.ProcessListCachingPacket(Tply(11, 0x7, QStringLiteral("ann"), 0, 3000)));
    SPlayerChangeProbe probe;
    // The same reader tells whether a warning is due. The message must be announced before the
    // call that logs it, and Qt Test fails a test whose announced message does not come, so it
    // can't be announced for every row.
    if (!TrnLobbyPackets::SPlayerChange::Read(change, probe))
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("cut short")));
    // True also for a packet that is cut short or changes nothing: the result says that the packet
    // belongs to this list, not that it was applied.
    QVERIFY(list.ProcessListCachingPacket(change));
    QCOMPARE(list.GetModel()->rowCount(), rows);
    QCOMPARE(list.IsFinished(11), finished);
    // Without a row there are no cells to compare. The finished state is checked before this, as
    // it is defined for a missing row too.
    if (rows == 0)
        return;
    const QModelIndex row = list.GetModel()->GetIndex(11u);
    QCOMPARE(list.GetModel()->data(row.siblingAtColumn(1)).toString(), stack);
    QCOMPARE(list.GetModel()->data(row.siblingAtColumn(2)).toString(), rank);
}

// Equal chips share a rank and the next lower stack gets the next number: 900, 900, 500 gives 1,
// 1, 2 and not 1, 1, 3. A player with 0 chips gets no rank and uses up no number, so 300 after 0
// is rank 1.
void TestTrnLobbyLists::topPlayers_data()
{
    QTest::addColumn<QList<quint32>>("chips");
    QTest::addColumn<QStringList>("ranks");
    QTest::newRow("900, 900, 500") << QList<quint32>{900, 900, 500} << QStringList{"1", "1", "2"};
    QTest::newRow("0, 300") << QList<quint32>{0, 300} << QStringList{"", "1"};
}

void TestTrnLobbyLists::topPlayers()
{
    QFETCH(QList<quint32>, chips);
    QFETCH(QStringList, ranks);
    CTournamentPlayerList list;
    STesters testers(list.GetModel());
    QList<QPair<quint32, quint32>> entries;
    for (int i = 0; i < chips.size(); ++i) {
        // Mask 0x3 sends nickname and chips without a rank, so the ranks seen later come from
        // "TOPP" alone. Player i + 1 stands in model row i, which the checks below rely on.
        list.ProcessListCachingPacket(Tply(quint32(i + 1), 0x3, QStringLiteral("p%1").arg(i), 0, 10));
        entries << qMakePair(quint32(i + 1), chips.at(i));
    }
    // A player without a row is skipped and changes no rank.
    entries.insert(1, qMakePair(99u, 7u));
    QVERIFY(list.ProcessListCachingPacket(Topp(entries)));
    QCOMPARE(TrnColumn(list.GetModel(), 2), ranks);
    // Ranked by chips while still in: nobody is out.
    for (int i = 0; i < chips.size(); ++i) {
        // With both data rows the expected value is false: a player with 0 chips has an empty rank
        // there, and the others have chips.
        QCOMPARE(list.IsFinished(quint32(i + 1)), chips.at(i) == 0 && !ranks.at(i).isEmpty());
        if (chips.at(i) != 0)
            QCOMPARE(list.GetModel()->data(list.GetModel()->index(i, 1)).toString(), Chips(chips.at(i)));
    }
}

// The number in "registered" is expected of both signals, signal_PlayerRegistered and
// signal_PlayerFinished.
void TestTrnLobbyLists::ownRow_data()
{
    QTest::addColumn<QString>("login"); // empty: logged out
    QTest::addColumn<QString>("rowName");
    QTest::addColumn<bool>("beforeEnd");
    QTest::addColumn<int>("registered");
    QTest::newRow("own row before LEND") << "zed" << "zed" << true << 1;
    QTest::newRow("own row after LEND") << "zed" << "zed" << false << 0;
    QTest::newRow("another's row") << "zed" << "amy" << true << 0;
    // Logged out, the login name is empty too. Two empty names must not count as a match.
    QTest::newRow("logged out, nameless row") << "" << "" << true << 0;
}

void TestTrnLobbyLists::ownRow()
{
    QFETCH(QString, login);
    QFETCH(QString, rowName);
    QFETCH(bool, beforeEnd);
    QFETCH(int, registered);
    if (!login.isEmpty())
        CUserInfo::GetInstance()->SetLoggedIn(login);
    CTournamentPlayerList list;
    QSignalSpy spy(&list, &CTournamentPlayerList::signal_PlayerRegistered);
    QSignalSpy finished(&list, &CTournamentPlayerList::signal_PlayerFinished);
    // "LDEL" opens the transfer of a list and "LEND" closes it. Sending "LEND" early makes the row
    // below a change to a list that is already full, for which neither signal is expected.
    list.ProcessListCachingPacket(Framing("LDEL", "TPLY"));
    if (!beforeEnd)
        list.ProcessListCachingPacket(Framing("LEND", "TPLY"));
    // Rank 2 with 0 chips means the player is already out. That is why the own row must give the
    // finished signal along with the registered one.
    list.ProcessListCachingPacket(Tply(5, 0x7, rowName, 2, 0));
    list.ProcessListCachingPacket(Framing("LEND", "TPLY"));
    QVERIFY(list.HasFullList());
    QCOMPARE(spy.count(), registered);
    QCOMPARE(finished.count(), registered);
    QCOMPARE(list.Contains(rowName), !rowName.isEmpty());
}

void TestTrnLobbyLists::winner()
{
    CTournamentPlayerList list;
    QSignalSpy spy(&list, &CTournamentPlayerList::signal_WinnerChanged);
    list.ProcessListCachingPacket(Tply(5, 0x3, QStringLiteral("amy"), 0, 100));
    // This packet carries a rank and no nickname, so the winner's name has to come from the row
    // made before.
    list.ProcessListCachingPacket(Tply(5, 0x4, QString(), 1, 0));
    QCOMPARE(list.GetWinner(), QStringLiteral("amy"));
    // The same winner again must not be signalled a second time. The count is taken before "LDEL",
    // so the test leaves open whether clearing signals.
    list.ProcessListCachingPacket(Tply(5, 0x4, QString(), 1, 0));
    QCOMPARE(spy.count(), 1);
    list.ProcessListCachingPacket(Framing("LDEL", "TPLY"));
    QCOMPARE(list.GetWinner(), QString());
    QCOMPARE(list.GetModel()->rowCount(), 0);
}

// Rank 0, a player still in, sorts before any placed one. A missing item sorts before an item, and
// two missing or equal items are not less than each other, as a strict order requires.
void TestTrnLobbyLists::sortFunctions_data()
{
    QTest::addColumn<int>("left");  // -1: no item; else the rank
    QTest::addColumn<int>("right");
    QTest::addColumn<bool>("rankLess");
    QTest::newRow("missing, item") << -1 << 0 << true;
    QTest::newRow("item, missing") << 0 << -1 << false;
    QTest::newRow("missing, missing") << -1 << -1 << false;
    QTest::newRow("rank 0 before rank 2") << 0 << 2 << true;
    QTest::newRow("rank 2 after rank 0") << 2 << 0 << false;
    QTest::newRow("rank 1 before rank 2") << 1 << 2 << true;
    QTest::newRow("equal ranks") << 2 << 2 << false;
}

void TestTrnLobbyLists::sortFunctions()
{
    QFETCH(int, left);
    QFETCH(int, right);
    QFETCH(bool, rankLess);
    // Chips run against the rank, 100 for rank 0 and 98 for rank 2, and equal ranks get equal
    // chips.
    auto make = [](int rank) -> CTournamentPlayerItem* {
        return rank < 0 ? nullptr : new CTournamentPlayerItem(1, QStringLiteral("x"), quint32(100 - rank), quint16(rank));
    };
    CTournamentPlayerItem* a = make(left);
    CTournamentPlayerItem* b = make(right);
    // The sort functions take void*, which must be cast back to the very type it was made from.
    // Hence the step through CListItemInterface first: handing over the derived pointer could give
    // another address. A null pointer stays null.
    auto owner = [](CTournamentPlayerItem* item) -> void* { return static_cast<CListItemInterface*>(item); };
    QCOMPARE(TournamentPlayerItemSorting::SortByRank(owner(a), owner(b), Qt::AscendingOrder), rankLess);
    // Chips: a strict order too, a missing item first.
    const bool chipsLess = TournamentPlayerItemSorting::SortByChips(owner(a), owner(b), Qt::AscendingOrder);
    const bool chipsMore = TournamentPlayerItemSorting::SortByChips(owner(b), owner(a), Qt::AscendingOrder);
    // "Less" both ways round at once would break a sort; for equal items both are false.
    QVERIFY(!(chipsLess && chipsMore));
    if (!a && b)
        QVERIFY(chipsLess);
    QCOMPARE(TournamentTableItemSorting::SortByTableNr(nullptr, nullptr, Qt::AscendingOrder), false);
    // These items were not handed to a list, so the test frees them itself, by way of their model
    // item.
    for (CTournamentPlayerItem* item : {a, b}) {
        if (item)
            delete item->GetModelItem();
    }
}

void TestTrnLobbyLists::sortedTransfer()
{
    CTournamentPlayerList list;
    CSortListModel proxy(list.GetModel(), nullptr);
    STesters testers(&proxy);
    // Sorting is switched on before the transfer, so the proxy has to order the rows that come
    // later. Column 1 holds the chips.
    proxy.sort(1, Qt::DescendingOrder);
    list.ProcessListCachingPacket(Framing("LDEL", "TPLY"));
    // Chips run from 10 for p1 to 500 for p50, so descending order is the reverse of the order of
    // arrival.
    for (quint32 id = 1; id <= 50; ++id)
        list.ProcessListCachingPacket(Tply(id, 0x3, QStringLiteral("p%1").arg(id), 0, id * 10));
    // Nothing is placed while the list comes in; all of it at its end.
    QVERIFY(list.GetModel()->IsLoadingList());
    list.ProcessListCachingPacket(Framing("LEND", "TPLY"));
    QVERIFY(!list.GetModel()->IsLoadingList());
    QCOMPARE(proxy.rowCount(), 50);
    QCOMPARE(proxy.data(proxy.index(0, 0)).toString(), QStringLiteral("p50"));
    QCOMPARE(proxy.data(proxy.index(49, 0)).toString(), QStringLiteral("p1"));
    // A changed row moves alone.
    list.ProcessListCachingPacket(Tply(1, 0x2, QString(), 0, 100000));
    QCOMPARE(proxy.data(proxy.index(0, 0)).toString(), QStringLiteral("p1"));
}

// Mask bits of Trtb(): 0x1 table number, 0x2 players, 0x4 largest stack, 0x8 smallest stack, 0x10
// listed. Unlike the player list, this one returns false for a change that has nothing to act on.
void TestTrnLobbyLists::tables()
{
    CTournamentTableList list;
    CSortListModel proxy(list.GetModel(), nullptr);
    STesters testers(&proxy);
    proxy.sort(0, Qt::AscendingOrder);
    // Without a row and without a flag, or removed without a row: nothing.
    QVERIFY(!list.ProcessListCachingPacket(Trtb(900, 0, 0, 0, 0, 0)));
    QVERIFY(!list.ProcessListCachingPacket(Trtb(900, 0x10, 0, 0, 0, 0, 0)));
    QCOMPARE(list.GetModel()->rowCount(), 0);
    // Absent fields are zero.
    QVERIFY(list.ProcessListCachingPacket(Trtb(900, 0x2, 0, 6, 0, 0)));
    QCOMPARE(TrnColumn(list.GetModel(), 0), QStringList{"0"});
    QCOMPARE(TrnColumn(list.GetModel(), 3), QStringList{Chips(0)});
    QVERIFY(list.ProcessListCachingPacket(Trtb(901, 0xf, 2, 9, 15000, 1200)));
    // Only the table number is sent. Table 900 keeps its place in the list's own model, and the
    // proxy now has to sort it by 5.
    QVERIFY(list.ProcessListCachingPacket(Trtb(900, 0x1, 5, 0, 0, 0)));
    QCOMPARE(list.GetTableNr(900), quint16(5));
    // An unknown table gives 0, the same as a table whose number has not come yet.
    QCOMPARE(list.GetTableNr(42), quint16(0));
    // Table 900 came first but has the higher number. The extra parentheses keep the comma inside
    // the braces from splitting the macro's arguments.
    QCOMPARE(TrnColumn(&proxy, 0), (QStringList{"2", "5"}));
    QCOMPARE(TrnColumn(&proxy, 2), (QStringList{Chips(15000), Chips(0)}));
    // Cut short: dropped with a line, taken as the table list's.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("cut short")));
    // All five fields need 26 bytes and 20 are there, so the new number 3 must not be taken and
    // table 901 keeps 2.
    QVERIFY(list.ProcessListCachingPacket(Trtb(901, 0x1f, 3, 1, 1, 1).left(20)));
    QCOMPARE(list.GetTableNr(901), quint16(2));
    QVERIFY(list.ProcessListCachingPacket(Trtb(901, 0x10, 0, 0, 0, 0, 0)));
    QCOMPARE(TrnColumn(&proxy, 0), QStringList{"5"});
    QVERIFY(!list.ProcessListCachingPacket(Tply(1, 1, QStringLiteral("x"), 0, 0)));
}

// A record names its seat counted from 0, while the seat column counts from 1: record 3 fills the
// row that shows "4". Every seat has a row, with empty name and chips where nobody sits. A seated
// player with 0 chips has an empty chips cell.
void TestTrnLobbyLists::tablePlayers_data()
{
    QTest::addColumn<QByteArray>("payload");
    QTest::addColumn<QStringList>("seats");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QStringList>("chips");
    const QList<SSeatRecord> two{{0, 21, QStringLiteral("ann"), 1500}, {3, 22, QStringLiteral("bob"), 0}};
    QTest::newRow("six seats, records 0 and 3")
        << Ttpl(6, two) << QStringList{"1", "2", "3", "4", "5", "6"}
        << QStringList{"ann", "", "", "bob", "", ""} << QStringList{Chips(1500), "", "", "", "", ""};
    QTest::newRow("a record past the seats is dropped")
        << Ttpl(2, {{0, 21, QStringLiteral("ann"), 5}, {4, 22, QStringLiteral("bob"), 5}})
        << QStringList{"1", "2"} << QStringList{"ann", ""} << QStringList{Chips(5), ""};
    QTest::newRow("a later record for a seat wins")
        << Ttpl(1, {{0, 21, QStringLiteral("ann"), 5}, {0, 22, QStringLiteral("bob"), 6}}) << QStringList{"1"}
        << QStringList{"bob"} << QStringList{Chips(6)};
    QByteArray cut = Ttpl(2, two);
    cut.chop(1);
    QTest::newRow("a record cut short names nobody")
        << cut << QStringList{"1", "2"} << QStringList{"ann", ""} << QStringList{Chips(1500), ""};
}

void TestTrnLobbyLists::tablePlayers()
{
    QFETCH(QByteArray, payload);
    QFETCH(QStringList, seats);
    QFETCH(QStringList, names);
    QFETCH(QStringList, chips);
    CTournamentTablePlayerList list;
    STesters testers(list.GetModel());
    // Starting from nine empty seats makes each payload shrink the table, to 6, 2 or 1 rows, with
    // the model tester watching the change.
    QVERIFY(list.ProcessListCachingPacket(Ttpl(9, {})));
    QCOMPARE(list.GetModel()->rowCount(), 9);
    QVERIFY(list.ProcessListCachingPacket(payload));
    QCOMPARE(TrnColumn(list.GetModel(), 0), seats);
    QCOMPARE(TrnColumn(list.GetModel(), 1), names);
    QCOMPARE(TrnColumn(list.GetModel(), 2), chips);
    QVERIFY(!list.ProcessListCachingPacket(Trtb(1, 1, 1, 0, 0, 0)));
}

QTEST_MAIN(TestTrnLobbyLists)
#include "tst_trnlobbylists.moc"
