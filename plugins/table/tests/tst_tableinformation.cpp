// The table information: a whole packet builds a new model and engine; any
// cut or impossible count leaves the previous table exactly as it was.
#include "CGameInterface.h"
#include "CGameModel.h"
#include "CHandHistoryModel.h"
#include "CPlayerBox.h"
#include "CPlayerModel.h"
#include "CSettings.h"
#include "CTableDialogController.h"
#include "CTableDialogViewController.h"
#include "CTableFixture.h"
#include "CTableMainWindowController.h"
#include "CUserInfo.h"
#include "GameDefines.h"
#include "PlayerBoxView.h"
#include "PlayerDisplayHelper.h"
#include "SignalHelpers.h"
#include "TableInformationPacket.h"
#include "TableInformation.h"

#include <QApplication>
#include <QLoggingCategory>
#include <QPointer>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

namespace {

constexpr quint32 TableId = 1001;

// A window of its own per case, gone (not only unregistered) afterwards.
struct SWindow
{
    CTableMainWindowController* p = CTableMainWindowController::GetInstance(TableId);
    ~SWindow()
    {
        CTableMainWindowController::DestroyInstance(TableId);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

} // namespace

class TestTableInformation : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(m_Env.IsValid()); }
    void cleanup() { CUserInfo::GetInstance()->SetLoggedIn(QString()); }

    void goldenSixSeats();
    void previousGameIdAndRotation();
    void sameSeatAtAnotherSizeTakesItsPlace_data();
    void sameSeatAtAnotherSizeTakesItsPlace();
    void preferredPlaceTakenIsSaid();
    void gameWithoutEngine();
    void lastHandEndsBeforeTheNext();
    void lastHandEndsBeforeTheWindowGoes_data();
    void lastHandEndsBeforeTheWindowGoes();
    void gameStateNobodyNames_data();
    void gameStateNobodyNames();
    void refusedPacketsLeaveTheTable_data();
    void refusedPacketsLeaveTheTable();
    void seatsPastTheTableAreNobody_data();
    void seatsPastTheTableAreNobody();
    void everyPrefixIsRefused();

private:
    CTableTestEnvironment m_Env;
};

void TestTableInformation::goldenSixSeats()
{
    SWindow window;
    STableInformationSpec spec;
    spec.tableName = "A table name of 26 chars"; // cut at 20
    spec.nicknames[3] = QStringLiteral("carolinecarolyn"); // cut at 12
    QVERIFY(!window.p->HasTableInformation());
    QVERIFY(window.p->ProcessPacket(BuildTableInformation(spec)));
    CGameModel* m = window.p->GetGameModel();
    QVERIFY(m);
    QVERIFY(window.p->HasTableInformation());
    QVERIFY(window.p->IsConnected());
    QVERIFY(window.p->GetGameEngine());
    QCOMPARE(window.p->GetTableDialogController()->GetGameModel(), m);
    QCOMPARE(m->GetTableID(), TableId);
    QCOMPARE(m->GetTableName(), QStringLiteral("A table name of 26 c"));
    QCOMPARE(m->GetSeatCount(), quint8(6));
    QCOMPARE(m->GetGameType(), GlobalDefines::GT_HOLDEM);
    QCOMPARE(m->GetSmallBlind(), 50u);
    QCOMPARE(m->GetAnte(), 50u);
    QCOMPARE(m->GetBigBlind(), 100u);
    QCOMPARE(m->GetBringIn(), 100u);
    QCOMPARE(m->GetGameID(), 4711u);
    QCOMPARE(m->GetBurnCardCount(), quint8(2)); // state 13 with the burn bit
    QCOMPARE(m->GetTableCard(2), quint8(12));
    QCOMPARE(m->GetPotCount(), quint8(2));
    QCOMPARE(m->GetRake(), 15u);
    QCOMPARE(m->GetPlayer(0)->GetNickname(), QStringLiteral("alice"));
    QCOMPARE(m->GetPlayer(0)->GetCustomAvatar(), 77u);
    QCOMPARE(m->GetPlayer(3)->GetNickname(), QStringLiteral("carolinecaro"));
    QCOMPARE(m->GetPlayer(5)->GetVipLevel(), 1u);
    QCOMPARE(m->GetPlayerBounty(5), 125u);
    // An empty nickname leaves the seat empty but keeps its money and cards.
    QVERIFY(!m->IsPlayerSitting(1));
    QCOMPARE(m->GetPlayerMoney(1), 2000u);
    QCOMPARE(m->GetPlayerCard(1, 1), quint8(3));
    QCOMPARE(m->GetPlayerBet(2), 20u);
}

void TestTableInformation::previousGameIdAndRotation()
{
    SWindow window;
    CUserInfo::GetInstance()->SetLoggedIn(QStringLiteral("bob"));
    STableInformationSpec spec;
    QVERIFY(window.p->ProcessPacket(BuildTableInformation(spec)));
    window.p->GetGameModel()->SetPreviousGameID(4700);
    QCOMPARE(window.p->GetGameModel()->GetMyPlayer(), quint8(2));
    window.p->RotateMyPlayerTo(0);
    QCOMPARE(window.p->GetGameModel()->GetTableRotation(), quint8(4));

    // Same own seat: the rotation stays, the previous game id goes on.
    QVERIFY(window.p->ProcessPacket(BuildTableInformation(spec)));
    QCOMPARE(window.p->GetGameModel()->GetTableRotation(), quint8(4));
    QCOMPARE(window.p->GetGameModel()->GetPreviousGameID(), 4700u);

    // Another own seat: the rotation is what a new window would get.
    spec.nicknames = QStringList{"alice", "", "x", "bob", "", "dave"};
    QVERIFY(window.p->ProcessPacket(BuildTableInformation(spec)));
    QCOMPARE(window.p->GetGameModel()->GetMyPlayer(), quint8(3));
    const quint8 carried = window.p->GetGameModel()->GetTableRotation();
    CTableMainWindowController::DestroyInstance(TableId);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    window.p = CTableMainWindowController::GetInstance(TableId);
    QVERIFY(window.p->ProcessPacket(BuildTableInformation(spec)));
    QCOMPARE(carried, window.p->GetGameModel()->GetTableRotation());
    QVERIFY(carried != 4);
}

void TestTableInformation::sameSeatAtAnotherSizeTakesItsPlace_data()
{
    QTest::addColumn<int>("before");
    QTest::addColumn<int>("after");
    QTest::newRow("six to six: the turn stays") << 6 << 6;
    QTest::newRow("six to nine") << 6 << 9;
    QTest::newRow("nine to six") << 9 << 6;
    QTest::newRow("ten to three") << 10 << 3;
}

// The player's turn of the table holds for one table size: the same own
// seat at a table of another size is drawn at the place chosen for that
// size, as a new window draws it.
void TestTableInformation::sameSeatAtAnotherSizeTakesItsPlace()
{
    QFETCH(int, before);
    QFETCH(int, after);
    CUserInfo::GetInstance()->SetLoggedIn(QStringLiteral("bob"));
    const auto packet = [](int seats) {
        STableInformationSpec spec;
        spec.seatCount = quint8(seats);
        spec.nicknames.clear();
        for (int seat = 0; seat < seats; ++seat) {
            const QString nick = seat == 2 ? QStringLiteral("bob") : QStringLiteral("p%1").arg(seat);
            spec.nicknames << (seat == 1 ? QString() : nick);
        }
        spec.currentPlayer = 0;
        return BuildTableInformation(spec);
    };
    quint8 fresh = 0;
    {
        SWindow window;
        QVERIFY(window.p->ProcessPacket(packet(after)));
        QCOMPARE(window.p->GetGameModel()->GetMyPlayer(), quint8(2));
        fresh = window.p->GetGameModel()->GetTableRotation();
    }
    SWindow window;
    QVERIFY(window.p->ProcessPacket(packet(before)));
    // The player turns the table away from the place a new window chooses.
    for (quint8 place = 0; place < before && window.p->GetGameModel()->GetTableRotation() % after == fresh; ++place)
        window.p->RotateMyPlayerTo(place);
    const quint8 turned = window.p->GetGameModel()->GetTableRotation();
    QVERIFY(turned % after != fresh);

    QVERIFY(window.p->ProcessPacket(packet(after)));
    QCOMPARE(window.p->GetGameModel()->GetMyPlayer(), quint8(2));
    const quint8 rotation = window.p->GetGameModel()->GetTableRotation();
    QCOMPARE(rotation, before == after ? turned : fresh);
}

// A new own seat turns to the chosen place with the model; the turn is said
// as a turn by the player is, the line the end-to-end checks wait for.
void TestTableInformation::preferredPlaceTakenIsSaid()
{
    // The settings are the logged-in user's.
    CUserInfo::GetInstance()->SetLoggedIn(QStringLiteral("bob"));
    CSettings* settings = CSettings::GetInstance();
    const int stored = settings->GetPreferredSeatIndex6();
    settings->SetPreferredSeatIndex6(4, nullptr, false);
    QLoggingCategory::setFilterRules(QStringLiteral("kestrova.table.engine.debug=true"));
    static QStringList said;
    said.clear();
    const QtMessageHandler previous = qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& text) {
        said << text;
    });
    SWindow window;
    const bool processed = window.p->ProcessPacket(BuildTableInformation(STableInformationSpec()));
    qInstallMessageHandler(previous);
    QLoggingCategory::setFilterRules(QString());
    const CGameModel* m = window.p->GetGameModel();
    const quint8 seat = m ? m->GetMyPlayer() : CGameModel::NoSeat;
    const int rotation = m ? m->GetTableRotation() : 0;
    // Put back only now: the change turns the open table again.
    settings->SetPreferredSeatIndex6(stored, nullptr, false);
    QVERIFY(processed);
    QCOMPARE(seat, quint8(2));
    QVERIFY(rotation != 0);
    // The place named is where the turn draws the own seat.
    const QString turned =
        QStringLiteral("table %1 turned: own seat 2 drawn at place %2").arg(TableId).arg((2 + rotation) % 6);
    QVERIFY2(said.contains(turned), qPrintable(said.join(QLatin1Char('\n'))));
}

void TestTableInformation::gameWithoutEngine()
{
    SWindow window;
    STableInformationSpec spec;
    spec.gameCode = "HNBB";
    QVERIFY(window.p->ProcessPacket(BuildTableInformation(spec)));
    QVERIFY(window.p->GetGameModel());
    QCOMPARE(window.p->GetGameModel()->GetGameType(), GlobalDefines::GT_NOBADBEAT);
    QVERIFY(window.p->HasTableInformation());
    QVERIFY(!window.p->GetGameEngine());
}

// A table paced behind others still queues the end of its last hand when
// the next hand's table information comes: that hand ends, and its history
// is handed over, before the new hand replaces the engine.
void TestTableInformation::lastHandEndsBeforeTheNext()
{
    SWindow window;
    CUserInfo::GetInstance()->SetLoggedIn(QStringLiteral("ann"));
    STableInformationSpec spec;
    QVERIFY(window.p->ProcessPacket(BuildTableInformation(spec)));

    for (const QByteArray& packet : BuildShortHand(TableId, false))
        QVERIFY(window.p->ProcessPacket(packet));
    QCOMPARE(window.p->GetGameEngine()->GetQueuedPacketCount(), 2);

    QVERIFY(window.p->ProcessPacket(BuildTableInformation(spec)));
    QCOMPARE(window.p->GetGameEngine()->GetQueuedPacketCount(), 0);
    QVERIFY(CHandHistoryModel::GetInstance(TableId)->FindGameIDHistoryNumber(4711) >= 0);
    CHandHistoryModel::DestroyInstance(TableId);
}

void TestTableInformation::lastHandEndsBeforeTheWindowGoes_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("the room lets the player go") << "TDOK";
    QTest::newRow("closed with the connection down") << "close";
    QTest::newRow("dropped again by a listener of the history") << "twice";
}

// The room's "TDOK" and closing the table drop the window, and with it the
// packets its engine still queues: on a table paced behind others, the end
// of its last hand and that hand's history. The hand ends first; what the
// queue would still answer does not go out for a table the player left.
void TestTableInformation::lastHandEndsBeforeTheWindowGoes()
{
    QFETCH(QString, how);
    CUserInfo::GetInstance()->SetLoggedIn(QStringLiteral("ann"));
    QPointer<CTableMainWindowController> window = CTableMainWindowController::GetInstance(TableId);
    window->ShowWindow(true);
    QVERIFY(window->ProcessPacket(BuildTableInformation(STableInformationSpec())));
    SpinEventLoop();
    QPointer<CPlayerBox> box = window->GetTableDialogController()->GetViewController()->GetPlayerBox(3);
    QVERIFY(box);
    const QString shown = PlayerBoxView::Line(*box);
    QSignalSpy sent(window.data(), &CTableMainWindowController::signal_SendToServer);
    // Last, a waiting-list answer: worked off, it asks the room again.
    QList<QByteArray> queued = BuildShortHand(TableId, false);
    queued << QByteArray(Bytes().Tag("JWLR").U32(TableId));
    for (const QByteArray& packet : queued)
        QVERIFY(window->ProcessPacket(packet));
    QCOMPARE(window->GetGameEngine()->GetQueuedPacketCount(), 3);
    QPointer<CGameInterface> engine = window->GetGameEngine();
    CHandHistoryModel* pHistory = CHandHistoryModel::GetInstance(TableId);
    const auto destroy = [] { CTableMainWindowController::DestroyInstance(TableId); };
    if (how == QLatin1String("twice"))
        connect(pHistory, &CHandHistoryModel::signal_GamesChanged, window.data(), destroy);
    // No other window of the table comes up on the way out.
    const int windows = QApplication::topLevelWidgets().size();
    if (how == QLatin1String("close")) {
        window->Disconnected();
        window->slot_CloseTable();
    } else {
        // What the plug-in does with the room's "TDOK".
        destroy();
    }
    QVERIFY(!CTableMainWindowController::IsExisting(TableId));
    QCOMPARE(QApplication::topLevelWidgets().size(), windows);
    // The hand was not drawn on the way out: the box still shows the seat
    // of the table information.
    QVERIFY(box);
    QCOMPARE(PlayerBoxView::Line(*box), shown);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!window && !engine);
    QVERIFY(pHistory->FindGameIDHistoryNumber(4711) >= 0);
    QCOMPARE(sent.count(), 0);
    CHandHistoryModel::DestroyInstance(TableId);
}

// A game state none of ours names is the server's: held as it came, no table
// message, and never an undefined enumeration value (1028 came from a fuzzer).
void TestTableInformation::gameStateNobodyNames_data()
{
    QTest::addColumn<int>("state");
    QTest::newRow("1028") << 1028;
    QTest::newRow("44, between the known ones") << 44;
    QTest::newRow("65535") << 65535;
}

void TestTableInformation::gameStateNobodyNames()
{
    QFETCH(int, state);
    SWindow window;
    STableInformationSpec spec;
    spec.gameState = quint16(state);
    QVERIFY(window.p->ProcessPacket(BuildTableInformation(spec)));
    QVERIFY(window.p->GetGameEngine());
    QCOMPARE(int(window.p->GetGameModel()->GetGameState()), state);
    QCOMPARE(window.p->GetGameModel()->GetTableMessage(), QString());
}

void TestTableInformation::refusedPacketsLeaveTheTable_data()
{
    QTest::addColumn<QByteArray>("packet");
    auto with = [](auto change) {
        STableInformationSpec spec;
        change(spec);
        return BuildTableInformation(spec);
    };
    QTest::newRow("seat count 0") << with([](STableInformationSpec& s) { s.seatCount = 0; });
    QTest::newRow("seat count 11") << with([](STableInformationSpec& s) { s.seatCount = 11; });
    QTest::newRow("11 player records") << with([](STableInformationSpec& s) {
        s.seatCount = 10;
        while (s.nicknames.size() < 11)
            s.nicknames << QStringLiteral("p%1").arg(s.nicknames.size());
    });
    QTest::newRow("6 table cards") << with([](STableInformationSpec& s) { s.tableCardCount = 6; });
    QTest::newRow("10 pots") << with([](STableInformationSpec& s) { s.potCount = 10; });
    QTest::newRow("8 player cards") << with([](STableInformationSpec& s) { s.playerCardCount = 8; });
    QTest::newRow("4 exchange rounds") << with([](STableInformationSpec& s) { s.exchangeRounds = 4; });
    QByteArray badTag = BuildTableInformation(STableInformationSpec());
    badTag.replace("POTS", "POTZ");
    QTest::newRow("a block tag out of place") << badTag;
}

void TestTableInformation::refusedPacketsLeaveTheTable()
{
    QFETCH(QByteArray, packet);
    SWindow window;
    QVERIFY(window.p->ProcessPacket(BuildTableInformation(STableInformationSpec())));
    QPointer<CGameInterface> pEngine = window.p->GetGameEngine();
    CGameModel* pModel = window.p->GetGameModel();
    QSignalSpy installed(window.p, &CTableMainWindowController::signal_TableInformationChanged);
    QVERIFY(!window.p->ProcessTableInformation(packet));
    QVERIFY(!window.p->ProcessPacket(packet));
    QCOMPARE(installed.count(), 0);
    QVERIFY(pEngine);
    QCOMPARE(window.p->GetGameEngine(), pEngine.data());
    QCOMPARE(window.p->GetGameModel(), pModel);
    QCOMPARE(window.p->GetTableDialogController()->GetGameModel(), pModel);
    QCOMPARE(pModel->GetTableName(), QStringLiteral("Golden Table")); // still readable (ASan)
}

// The turn and the button name seats of the table's own count; one past it
// (or any up to the widest table) is nobody's, with one log line.
void TestTableInformation::seatsPastTheTableAreNobody_data()
{
    QTest::addColumn<int>("seatCount");
    QTest::addColumn<int>("current");
    QTest::addColumn<int>("dealer");
    QTest::newRow("current seat 6 of 6") << 6 << 6 << 0;
    QTest::newRow("dealer seat 6 of 6") << 6 << 2 << 6;
    QTest::newRow("both at seat 9 of 3") << 3 << 9 << 9;
}

void TestTableInformation::seatsPastTheTableAreNobody()
{
    QFETCH(int, seatCount);
    QFETCH(int, current);
    QFETCH(int, dealer);
    SWindow window;
    STableInformationSpec spec;
    spec.seatCount = quint8(seatCount);
    spec.nicknames = spec.nicknames.mid(0, seatCount);
    spec.currentPlayer = quint8(current);
    spec.dealerSeat = quint8(dealer);
    if (current >= seatCount)
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^SetCurrentPlayer ignored for seat")));
    if (dealer >= seatCount)
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^SetDealerChipPlayer ignored for seat")));
    QVERIFY(window.p->ProcessPacket(BuildTableInformation(spec)));
    const CGameModel* m = window.p->GetGameModel();
    QVERIFY(m);
    QCOMPARE(int(m->GetSeatCount()), seatCount);
    QCOMPARE(int(m->GetCurrentPlayer()), current < seatCount ? current : int(CGameModel::NoSeat));
    QCOMPARE(int(m->GetDealerChipPlayer()), dealer < seatCount ? dealer : int(CGameModel::NoSeat));
}

void TestTableInformation::everyPrefixIsRefused()
{
    const QByteArray whole = BuildTableInformation(STableInformationSpec());
    SWindow window;
    for (int n = 0; n < whole.size(); ++n) {
        TableInformation::STable table;
        QVERIFY2(!TableInformation::Parse(whole.left(n), table), qPrintable(QString::number(n)));
        QVERIFY(!window.p->ProcessPacket(whole.left(n)));
        QVERIFY(!window.p->GetGameModel());
        QVERIFY(!window.p->HasTableInformation());
    }
    QVERIFY(window.p->ProcessPacket(whole));
    // Bytes appended after a whole table information are not read.
    QVERIFY(window.p->ProcessPacket(whole + QByteArray(5, '\x7f')));
}

QTEST_MAIN(TestTableInformation)
#include "tst_tableinformation.moc"
