// The QML lobby's information area with the real plug-in object: what the
// game lists select reaches the selected-table and beam models, the
// server's player list becomes the seat list (read as outside input), and
// the page lays the seats out.
#include "CBeamWidgetModel.h"
#include "CCasinoInfo.h"
#include "CCasinoTime.h"
#include "CInfoAreaModel.h"
#include "CLobbyDataController.h"
#include "CPokerLobbyInterface.h"
#include "CQMLDisplay.h"
#include "CQMLTranslations.h"
#include "CTableWidgetModel.h"
#include "CUserAreaModel.h"
#include "CustomQml.h"
#include "LobbyFixture.h"
#include "LobbyTestSetup.h"
#include "SelectedTableFixture.h"
#include "SignalHelpers.h"
#include "Themes.h"

#include <QPointer>
#include <QQuickItem>
#include <QSignalSpy>
#include <QTest>

using namespace LobbyTestSetup;
using namespace SelectedTable;

// Lets QList<SSeat> travel through the test data table with QFETCH. The macro has to stand outside
// any namespace and before the first use of the type.
Q_DECLARE_METATYPE(SelectedTable::SSeat)

namespace {
// An id the model takes for a beam. qmlsetSelectedTableId gets no other hint, so the id alone
// decides whether IsBeam is set.
constexpr quint32 Beam = 0x30000004;
// Tables whose main information initTestCase stores, with 6, 2 and 4 seats. The model needs that
// seat count to lay out a full list.
constexpr quint32 SixSeats = 0x0100;
constexpr quint32 TwoSeats = 0x0400;
constexpr quint32 FourSeats = 0x0500;

// "number name chips" of each entry, with "-" for an empty name.
QStringList Seats(const QVariantList& list)
{
    // An entry "2", "ann", "$1.50" becomes "2 ann $1.50". A free seat has neither name nor chips
    // and becomes "1 - ", with the blank at the end that the expected lists also carry.
    QStringList seats;
    for (const QVariant& entry : list) {
        const QStringList texts = entry.toStringList();
        seats << texts.value(0) + QLatin1Char(' ') + (texts.value(1).isEmpty() ? QStringLiteral("-") : texts.value(1))
                     + QLatin1Char(' ') + texts.value(2);
    }
    return seats;
}
} // namespace

// Lets a test program see the lobby's pages.
static void InitPages()
{
    // Needed when the resources come from a static library, where the linker may leave them out if
    // nothing refers to them. The macro does not work inside a namespace, so the function stands
    // outside the one above.
    Q_INIT_RESOURCE(salvix_qml);
}

class TestQmlInfoArea : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void beamThenTable();
    void seatList_data();
    void seatList();
    void otherTagsAndTables();
    void anotherTableEmptiesTheSeats();
    void mainInformationAfterTheSeats();
    void everyPrefix();
    void tournamentSelection();
    void pageLaysOutSeats_data();
    void pageLaysOutSeats();

private:
    CInfoAreaModel* Model() { return CInfoAreaModel::GetInstance(); }
    // Reads what the spy has gathered since init or since the last clear, so tests clear it before
    // counting the requests of one step.
    QList<SSentPacket> Sent(const QByteArray& tag) { return SentPackets(Events(*m_pSent), tag); }

    CLobbyFixture m_Fixture;
    // Watches the events the lobby sends. It is made after the lobby starts and released before it
    // stops, so it does not outlive the object it listens to.
    std::unique_ptr<QSignalSpy> m_pSent;
};

void TestQmlInfoArea::initTestCase()
{
    InitPages();
    QVERIFY(m_Fixture.Open());
    // Stored once for the whole program: the tables stay known through the stop and start between
    // tests.
    Cache(SixSeats, 6, QStringLiteral("Six"));
    Cache(TwoSeats, 2, QStringLiteral("Two"));
    Cache(FourSeats, 4, QStringLiteral("Four"));
}

void TestQmlInfoArea::init()
{
    m_Fixture.Start();
    m_pSent.reset(new QSignalSpy(m_Fixture.Lobby(), &CPluginInterfaceFunctions::signal_SendEvent));
}

void TestQmlInfoArea::cleanup()
{
    m_pSent.reset();
    // Both selections are taken back while the lobby still runs, so the next test does not start
    // with a table or tournament chosen here.
    Model()->qmlsetSelectedTableId(0);
    Model()->qmlsetSelectedTrnId(0);
    m_Fixture.Stop();
}

void TestQmlInfoArea::cleanupTestCase()
{
    m_Fixture.Close();
}

void TestQmlInfoArea::beamThenTable()
{
    CLobbyDataController* pData = m_Fixture.Lobby()->GetDataController();
    CInfoAreaModel* pModel = Model();
    pModel->qmlsetSelectedTableId(int(SixSeats));
    // A full list first, six entries for one player, so that the change to the beam has something
    // to empty.
    pModel->ProcessPlayerWaitingList(Pwls(SixSeats, {{2, "ann", 500}}, {}));
    QCOMPARE(pModel->GetPlayerList().size(), 6);

    QSignalSpy beamChanged(pModel, &CInfoAreaModel::isBeamChanged);
    QSignalSpy players(pModel, &CInfoAreaModel::playerlistChanged);
    QSignalSpy selected(pModel, &CInfoAreaModel::selectedTableIdChanged);
    m_pSent->clear();
    pModel->qmlsetSelectedTableId(int(Beam));
    QVERIFY(pModel->IsBeam());
    QCOMPARE(beamChanged.count(), 1);
    QCOMPARE(pData->GetBeamWidgetModel()->GetID(), Beam);
    // Table and beam exclude each other: choosing one sets the other's model back to id 0.
    QCOMPARE(pData->GetTableWidgetModel()->GetID(), 0u);
    QVERIFY(pModel->GetPlayerList().isEmpty());
    QCOMPARE(players.count(), 1);
    // A beam has no seats, so its choice asks for no player list.
    QVERIFY(Sent("RPWL").isEmpty());

    // The same beam again: announced again, no second flip of the flag.
    pModel->qmlsetSelectedTableId(int(Beam));
    QCOMPARE(beamChanged.count(), 1);
    QCOMPARE(selected.count(), 2);

    pModel->qmlsetSelectedTableId(int(FourSeats));
    QVERIFY(!pModel->IsBeam());
    QCOMPARE(beamChanged.count(), 2);
    QCOMPARE(pData->GetBeamWidgetModel()->GetID(), 0u);
    QCOMPARE(pData->GetTableWidgetModel()->GetID(), FourSeats);
    const QList<SSentPacket> requests = Sent("RPWL");
    QCOMPARE(requests.size(), 1);
    QCOMPARE(requests.first().targetID, FourSeats);
    // Another table: the seats are emptied until its answer comes.
    QCOMPARE(players.count(), 3);
    QVERIFY(pModel->GetPlayerList().isEmpty());

    // Id 0 means that nothing is selected, and it empties the seats and both detail models.
    pModel->qmlsetSelectedTableId(0);
    QVERIFY(pModel->GetPlayerList().isEmpty());
    QCOMPARE(pData->GetTableWidgetModel()->GetID(), 0u);
}

void TestQmlInfoArea::seatList_data()
{
    QTest::addColumn<quint32>("table");
    QTest::addColumn<QList<SSeat>>("seated");
    // The number of players the packet claims. With -1 no false number is asked for; the row with
    // 9 claims more than the one record it carries.
    QTest::addColumn<int>("count");
    QTest::addColumn<QStringList>("seats");

    // Seats count from 0 in the packet and from 1 in the list, so 1 and 4 show as 2 and 5. Chips
    // are in hundredths: 150 gives $1.50, and 2000 gives $20 without decimals.
    QTest::newRow("seats 1 and 4 of 6")
        << SixSeats << QList<SSeat>{{1, "ann", 150}, {4, "bob", 2000}} << -1
        << QStringList{"1 - ", "2 ann $1.50", "3 - ", "4 - ", "5 bob $20", "6 - "};
    // The name fills its whole field and has no ending zero, so reading must stop at the field's
    // end or it would run on into the chips.
    QTest::newRow("12 characters without a zero")
        << TwoSeats << QList<SSeat>{{1, "ABCDEFGHIJKL", 7}} << -1 << QStringList{"1 - ", "2 ABCDEFGHIJKL $0.07"};
    // With two seats, 0 and 1 are valid and 2 is one too far. The record is passed over, and the
    // one after it must still be read.
    QTest::newRow("a seat at the seat count is skipped")
        << TwoSeats << QList<SSeat>{{0, "ann", 100}, {2, "ghost", 100}, {1, "bob", 100}} << -1
        << QStringList{"1 ann $1", "2 bob $1"};
    QTest::newRow("a seat far beyond is skipped")
        << FourSeats << QList<SSeat>{{200, "ghost", 1}, {3, "dan", 100}} << -1
        << QStringList{"1 - ", "2 - ", "3 - ", "4 dan $1"};
    // Two records fill the list of a two-seat table, so the third is ignored even though its seat
    // number is valid.
    QTest::newRow("no more than the seat count")
        << TwoSeats << QList<SSeat>{{0, "a", 1}, {1, "b", 1}, {1, "c", 1}} << -1 << QStringList{"1 a $0.01", "2 b $0.01"};
    // Reading ends with the payload, not with the claimed count, so the one whole record is shown
    // and the other seats stay free.
    QTest::newRow("the count claims more than the payload holds")
        << FourSeats << QList<SSeat>{{1, "ann", 100}} << 9 << QStringList{"1 - ", "2 ann $1", "3 - ", "4 - "};
    // The list is filled forwards. Ann at seat 2 first adds two free seats and then her own entry;
    // bob's seat 0 is already passed, so he gets the next entry, number 4.
    QTest::newRow("a seat below the counter takes the next")
        << FourSeats << QList<SSeat>{{2, "ann", 100}, {0, "bob", 100}} << -1
        << QStringList{"1 - ", "2 - ", "3 ann $1", "4 bob $1"};
    QTest::newRow("no players") << SixSeats << QList<SSeat>{} << -1
                                << QStringList{"1 - ", "2 - ", "3 - ", "4 - ", "5 - ", "6 - "};
    // Without main information the seats cannot be placed: the players
    // alone, each with the number of its seat.
    QTest::newRow("not cached") << Uncached << QList<SSeat>{{1, "ann", 150}, {4, "bob", 2000}} << -1
                                << QStringList{"2 ann 1.50", "5 bob 20"};
    // Without a known seat count the limit is ten seats: 12 is dropped, while 9 is the last one
    // allowed and shows as 10. Chips have no currency sign, as the table's money is not known.
    QTest::newRow("not cached, beyond ten seats") << Uncached << QList<SSeat>{{12, "ghost", 1}, {9, "ten", 1}} << -1
                                                  << QStringList{"10 ten 0.01"};
}

void TestQmlInfoArea::seatList()
{
    QFETCH(quint32, table);
    QFETCH(QList<SSeat>, seated);
    QFETCH(int, count);
    QFETCH(QStringList, seats);

    CInfoAreaModel* pModel = Model();
    // The table is chosen before its answer is handed over, because an answer for a table that is
    // not selected is ignored. The spy comes after it, so the announcement of the choice itself is
    // not counted.
    pModel->qmlsetSelectedTableId(int(table));
    QSignalSpy players(pModel, &CInfoAreaModel::playerlistChanged);
    // The waiting name must not turn up among the seats, and the exact comparison at the end would
    // show it.
    QByteArray packet = Pwls(table, seated, {"wait1"}, 0, count);
    pModel->ProcessPlayerWaitingList(packet);
    QCOMPARE(players.count(), 1);
    QCOMPARE(Seats(pModel->GetPlayerList()), seats);
}

void TestQmlInfoArea::otherTagsAndTables()
{
    CInfoAreaModel* pModel = Model();
    pModel->qmlsetSelectedTableId(int(SixSeats));
    QSignalSpy players(pModel, &CInfoAreaModel::playerlistChanged);
    // A player list for a table not selected, two replies with other tags for the right table, and
    // an empty packet: none may touch or announce the list.
    pModel->ProcessPlayerWaitingList(Pwls(FourSeats, {{0, "ann", 1}}, {}));
    pModel->ProcessPlayerWaitingList(Reply("JWLR", SixSeats, "OKAY"));
    pModel->ProcessPlayerWaitingList(Reply("LWLR", SixSeats, "OKAY"));
    pModel->ProcessPlayerWaitingList(QByteArray());
    QCOMPARE(players.count(), 0);

    // Shows that the model still listens after the ignored packets. Seat 5 is the last of six and
    // appears as number 6.
    pModel->ProcessPlayerWaitingList(Pwls(SixSeats, {{5, "eve", 1}}, {}));
    QCOMPARE(players.count(), 1);
    QCOMPARE(Seats(pModel->GetPlayerList()).last(), QStringLiteral("6 eve $0.01"));
}

// The seats of the table chosen before never stand under the next one,
// neither while its answer is on its way nor when none comes.
void TestQmlInfoArea::anotherTableEmptiesTheSeats()
{
    CInfoAreaModel* pModel = Model();
    pModel->qmlsetSelectedTableId(int(SixSeats));
    pModel->ProcessPlayerWaitingList(Pwls(SixSeats, {{2, "ann", 500}}, {}));
    QCOMPARE(Seats(pModel->GetPlayerList()).at(2), QStringLiteral("3 ann $5"));
    QSignalSpy players(pModel, &CInfoAreaModel::playerlistChanged);
    // Cleared so that the single request counted below is the one for the new table.
    m_pSent->clear();
    pModel->qmlsetSelectedTableId(int(FourSeats));
    QVERIFY(pModel->GetPlayerList().isEmpty());
    QCOMPARE(players.count(), 1);
    QCOMPARE(Sent("RPWL").size(), 1);
    // The former table's late answer is not the new one's.
    pModel->ProcessPlayerWaitingList(Pwls(SixSeats, {{2, "ann", 500}}, {}));
    QVERIFY(pModel->GetPlayerList().isEmpty());
    pModel->ProcessPlayerWaitingList(Pwls(FourSeats, {{0, "bob", 100}}, {}));
    QCOMPARE(Seats(pModel->GetPlayerList()), (QStringList{"1 bob $1", "2 - ", "3 - ", "4 - "}));
    // The same table again asks nothing new, so it keeps what it shows.
    pModel->qmlsetSelectedTableId(int(FourSeats));
    QCOMPARE(pModel->GetPlayerList().size(), 4);
}

// The player list came first: the table's main information, stored later,
// places the players at their seats and shows their chips in its money.
void TestQmlInfoArea::mainInformationAfterTheSeats()
{
    // Ids of their own, because tables stored by initTestCase are known from the start and could
    // not show a late arrival.
    constexpr quint32 Late = 0x0700;
    constexpr quint32 Other = 0x0800;
    CInfoAreaModel* pModel = Model();
    pModel->qmlsetSelectedTableId(int(Late));
    pModel->ProcessPlayerWaitingList(Pwls(Late, {{1, "ann", 150}}, {}));
    QCOMPARE(Seats(pModel->GetPlayerList()), QStringList{"2 ann 1.50"});
    QSignalSpy players(pModel, &CInfoAreaModel::playerlistChanged);
    // Main information for a table that is not selected must not rebuild the list.
    Cache(Other, 6, QStringLiteral("Other"));
    QCOMPARE(players.count(), 0);
    // The kept player list is laid out again without a new answer: ann's entry is the same seat as
    // before, now among four and with the currency sign.
    Cache(Late, 4, QStringLiteral("Late"));
    QCOMPARE(players.count(), 1);
    QCOMPARE(Seats(pModel->GetPlayerList()), (QStringList{"1 - ", "2 ann $1.50", "3 - ", "4 - "}));

    // Another table chosen: the former one's list is not brought back.
    pModel->qmlsetSelectedTableId(int(Other));
    players.clear();
    Cache(Late, 4, QStringLiteral("Late"));
    // The selected table has had no answer yet, so its main information finds no players to place
    // and nothing is announced.
    Cache(Other, 6, QStringLiteral("Other"));
    QCOMPARE(players.count(), 0);
    QVERIFY(pModel->GetPlayerList().isEmpty());
}

void TestQmlInfoArea::everyPrefix()
{
    CInfoAreaModel* pModel = Model();
    pModel->qmlsetSelectedTableId(int(SixSeats));
    // Two seated players, one of them with a name that fills its field, and two waiting names
    // behind them, so the cuts below fall into each part of the packet.
    const QByteArray packet = Pwls(SixSeats, {{0, "ann", 100}, {3, "ABCDEFGHIJKL", 200}}, {"w1", "w2"});
    // Runs from the empty packet to four bytes past the end; the surplus is filled with 0x7f, so
    // trailing bytes wrongly read as data would show.
    for (int n = 0; n <= packet.size() + 4; ++n) {
        QByteArray prefix = packet.left(n);
        if (n > packet.size())
            prefix.append(QByteArray(n - packet.size(), '\x7f'));
        QSignalSpy players(pModel, &CInfoAreaModel::playerlistChanged);
        pModel->ProcessPlayerWaitingList(prefix);
        // Below the size of the fixed head there is nothing to work with, so the packet is dropped
        // without an announcement.
        if (n < CInfoAreaModel::HeadSize) {
            QCOMPARE(players.count(), 0);
            continue;
        }
        QCOMPARE(players.count(), 1);
        const QStringList seats = Seats(pModel->GetPlayerList());
        // Whole records only, on a list of six seats.
        QCOMPARE(seats.size(), 6);
        // Whole-number division drops a record cut in the middle: one and a half records count as
        // 1, so ann is seated and seat 4 stays free. Past both records the result may grow
        // further, which is harmless as just 1 and 2 are tested.
        const int records = (n - CInfoAreaModel::HeadSize) / CInfoAreaModel::RecordSize;
        QCOMPARE(seats.at(0), records >= 1 ? QStringLiteral("1 ann $1") : QStringLiteral("1 - "));
        QCOMPARE(seats.at(3), records >= 2 ? QStringLiteral("4 ABCDEFGHIJKL $2") : QStringLiteral("4 - "));
    }
}

void TestQmlInfoArea::tournamentSelection()
{
    CInfoAreaModel* pModel = Model();
    QSignalSpy ids(pModel, &CInfoAreaModel::selectedTrnIdChanged);
    QSignalSpy info(pModel, &CInfoAreaModel::trnInfoStringListChanged);
    pModel->qmlsetSelectedTrnId(77);
    pModel->qmlsetSelectedTrnId(77);
    // Setting the same id again still announces it, and the same holds for the information list
    // below.
    QCOMPARE(ids.count(), 2);
    // One entry is empty on purpose: the list must come back with the same length and order, since
    // its entries have no names.
    const QStringList list = {"Sunday", "77", "NO_LIMIT", "GAME_HOLDEM", "12:00", "", "5", "$10 + $1"};
    pModel->qmlsetTrnInfoStringList(list);
    pModel->qmlsetTrnInfoStringList(list);
    QCOMPARE(info.count(), 2);
    QCOMPARE(pModel->GetTrnInfoStringList(), list);
}

void TestQmlInfoArea::pageLaysOutSeats_data()
{
    QTest::addColumn<quint32>("table");
    QTest::addColumn<int>("entries");
    QTest::addColumn<int>("columns");

    QTest::newRow("2 in 2 columns") << TwoSeats << 2 << 2;
    QTest::newRow("4 in 2 columns") << FourSeats << 4 << 2;
    QTest::newRow("6 in 3 columns") << SixSeats << 6 << 3;
}

void TestQmlInfoArea::pageLaysOutSeats()
{
    QFETCH(quint32, table);
    QFETCH(int, entries);
    QFETCH(int, columns);

    // The function runs once for each data row, but the QML types are to be registered just once
    // per process.
    static bool registered = false;
    if (!registered)
        CustomQml::RegisterTypes();
    registered = true;
    auto* pDisplay =
        new CQMLDisplay(QStringLiteral("qrc:/QML/infoarea/InfoArea.qml"), Themes::General(), CustomQml::eQml);
    // The page reaches the models by these names, so they are registered before it is shown.
    pDisplay->RegisterContextProperty(QStringLiteral("TranslationModel"), CQMLTranslations::GetInstance());
    pDisplay->RegisterContextProperty(QStringLiteral("InfoAreaModel"), Model());
    pDisplay->RegisterContextProperty(QStringLiteral("CasinoInfoModel"), CCasinoInfo::GetInstance());
    pDisplay->RegisterContextProperty(QStringLiteral("CasinoTimeModel"), CCasinoTime::GetInstance());
    pDisplay->RegisterContextProperty(QStringLiteral("UserAreaModel"), CUserAreaModel::GetInstance());
    // Becomes null by itself if the widget is destroyed elsewhere, so the delete at the end cannot
    // hit it twice.
    QPointer<QWidget> pHost = pDisplay->GetWidget();
    pHost->resize(450, 120);
    pHost->show();
    // Waits for the page or for its errors, whichever comes first, so a broken page fails at once
    // instead of after twenty seconds.
    QVERIFY(QTest::qWaitFor([pDisplay] { return pDisplay->rootObject() || !pDisplay->errors().isEmpty(); }, 20000));
    if (!pDisplay->rootObject())
        qWarning() << "page failed:" << pDisplay->errors();
    QVERIFY(pDisplay->rootObject());
    QQuickItem* pRoot = pDisplay->rootObject();

    Model()->qmlsetSelectedTableId(int(table));
    // The nickname fills its 12 bytes: shown whole, not run into the chips.
    Model()->ProcessPlayerWaitingList(Pwls(table, {{1, "ABCDEFGHIJKL", 300}}, {}));
    auto* pGrid = pRoot->findChild<QQuickItem*>(QStringLiteral("seatGrid"));
    QVERIFY(pGrid);
    // The page builds the seat items from the model in its own time, so the number is polled
    // rather than read once.
    QTRY_COMPARE_WITH_TIMEOUT(pGrid->childItems().size(), entries, 5000);
    QCOMPARE(pGrid->property("columns").toInt(), columns);
    QStringList names;
    for (QQuickItem* pEntry : pGrid->childItems()) {
        for (QQuickItem* pText : pEntry->childItems()) {
            if (pText->objectName() == QLatin1String("playerName"))
                names << pText->property("text").toString();
            // Names come from the server, so they must be drawn as plain text; otherwise markup in
            // a name would be interpreted instead of shown.
            if (pText->objectName() == QLatin1String("playerName"))
                QCOMPARE(pText->property("textFormat").toInt(), int(Qt::PlainText));
        }
    }
    // Seat 1 of the packet is the second entry, and the text holds the seat number and all twelve
    // characters without any of the chips.
    QCOMPARE(names.value(1), QStringLiteral("2 ABCDEFGHIJKL"));
    // With a table selected the area shrinks and shows the table page.
    auto* pSelection = pRoot->findChild<QQuickItem*>(QStringLiteral("selectionInfo"));
    QVERIFY(pSelection);
    QTRY_VERIFY_WITH_TIMEOUT(pSelection->isVisible(), 5000);
    QVERIFY(pRoot->findChild<QQuickItem*>(QStringLiteral("tableInfo"))->isVisible());
    QVERIFY(!pRoot->findChild<QQuickItem*>(QStringLiteral("beamInfo"))->isVisible());

    Model()->qmlsetSelectedTableId(0);
    QTRY_VERIFY_WITH_TIMEOUT(!pSelection->isVisible(), 5000);
    // The host is deleted here rather than in cleanup, and the event loop then runs so that
    // deletions still pending finish before the next row builds its page.
    delete pHost.data();
    SpinEventLoop();
}

QTEST_MAIN(TestQmlInfoArea)
#include "tst_qmlinfoarea.moc"
