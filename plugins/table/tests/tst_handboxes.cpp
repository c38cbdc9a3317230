// The room's scripted hands played into a shown table window, animations on
// and off: the window gets the room's table information and then the hand's
// packets, its engine updates the game model and its scene shows it. At
// checkpoints during the hand (once the card and chip flights have landed)
// and at its end, every seat's box shows what the model holds: name, money,
// bet, last move, and each card face up, face down or none.
#include "CDealCards.h"
#include "CGameInterface.h"
#include "CGameModel.h"
#include "CHandWorldTest.h"
#include "CMoveChips.h"
#include "CPlayerBox.h"
#include "CPlayerModel.h"
#include "CSettings.h"
#include "CTableCustomView.h"
#include "CTableDialogController.h"
#include "CTableDialogViewController.h"
#include "CTableFixture.h"
#include "CTableMainWindowController.h"
#include "CUserInfo.h"
#include "GlobalsMoney.h"
#include "HandScript.h"
#include "PlayerBoxRules.h"
#include "PlayerBoxView.h"
#include "PlayerDisplayHelper.h"
#include "SignalHelpers.h"
#include "TestShard.h"

#include <QProcess>
#include <QTest>

using namespace GameDefines;

namespace {

// What the room sends for a script: the table information, then the hand.
QList<QByteArray> RoomPackets(const QString& name, bool watching, QString* error)
{
    QProcess python;
    python.start(QStringLiteral(KV_PYTHON),
                 {QStringLiteral(KV_TESTS_DIR "/roomhand.py"), QStringLiteral(KV_LOCALROOM_DIR),
                  QStringLiteral(KV_LOCALROOM_DIR "/hands/%1.hand").arg(name),
                  QString::number(CTableFixture::DefaultTableID), watching ? QStringLiteral("-") : QStringLiteral("0")});
    // No ceiling of its own (a loaded machine starts the interpreter
    // slowly); a hung one is ended by the test's ceiling.
    if (!python.waitForFinished(-1) || python.exitStatus() != QProcess::NormalExit || python.exitCode() != 0) {
        *error = QStringLiteral("the dealer ended with %1: %2")
                     .arg(python.exitCode())
                     .arg(QString::fromLocal8Bit(python.readAllStandardError()));
        return {};
    }
    QList<QByteArray> packets;
    for (const QByteArray& line : python.readAllStandardOutput().split('\n'))
        if (!line.trimmed().isEmpty())
            packets << QByteArray::fromHex(line.trimmed());
    return packets;
}

// A seat as its box should show it, in the words of PlayerBoxView::Line.
QString ModelLine(const CGameModel& m, quint8 seat, const QString& action, const CTableCustomView& view)
{
    const PlayerStates flags = m.GetPlayerState(seat);
    const int state = PlayerBoxRules::SeatState(quint32(flags));
    const bool taken = state == PlayerBoxRules::SS_Taken;
    QStringList parts;
    parts << QStringLiteral("name=") + (taken && m.IsPlayerSitting(seat) ? m.GetPlayer(seat)->GetNickname() : QString());
    QString money;
    if (taken) {
        if (flags & PS_SITTING_OUT)
            money = QStringLiteral("sitting out");
        else if (m.GetPlayerMoney(seat) == 0 || (flags & PS_BUSTED))
            money = QStringLiteral("all-in");
        else
            money = Globals::MoneyToString(m.GetMoneyType(), m.GetPlayerMoney(seat), true);
    }
    parts << QStringLiteral("money=") + money;
    const bool watching = m.GetMyPlayer() == CGameModel::NoSeat;
    const bool open = state == PlayerBoxRules::SS_Open && watching && view.m_Settings.bShowSeatOpen;
    parts << QStringLiteral("open=%1").arg(open);
    // The won money lies in front of the winner until the next hand.
    const quint32 bet = m.GetPlayerWonMoney(seat) != 0 ? m.GetPlayerWonMoney(seat) : m.GetPlayerBet(seat);
    parts << QStringLiteral("bet=") + (bet != 0 ? Globals::MoneyToString(m.GetMoneyType(), bet, true) : QString());
    parts << QStringLiteral("action=") + action;
    const bool running = m.GetDealerChipPlayer() != CGameModel::NoSeat;
    const bool mine = m.GetMyPlayer() == seat;
    const bool inHand = m.HasPlayerState(seat, PS_IN_HAND);
    QStringList cards;
    for (quint8 slot = 0; slot < CPlayerBox::CardSlots; ++slot) {
        // The user's folded cards stay in front of the own seat while the hand runs.
        const quint8 card =
            mine && !inHand && running ? m.GetPlayerFoldedCard(slot) : m.GetPlayerCard(seat, slot);
        if (card == CGameModel::NoCard || (running && !mine && !inHand))
            cards << QStringLiteral("-");
        else if (card < CCards::CardCount)
            cards << QString::number(card);
        else if (running && !mine && !m.GetShowOtherPlayersBigCards())
            cards << QStringLiteral("back");
        else
            cards << QStringLiteral("-1"); // face up, but no card to draw
    }
    parts << QStringLiteral("cards=") + cards.join(QLatin1Char(' '));
    // No chat is said in the scripted hands.
    parts << QStringLiteral("chat=");
    return parts.join(QLatin1Char(' '));
}

} // namespace

class TestHandBoxes : public CHandWorldTest
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void boxesFollowTheModel_data();
    void boxesFollowTheModel();
};

void TestHandBoxes::init()
{
    KV_SKIP_OTHER_SHARDS();
}

void TestHandBoxes::cleanup()
{
    CSettings::GetInstance()->SetAnimationsOff(false, nullptr, false);
    CUserInfo::GetInstance()->SetLoggedIn(QStringLiteral("ann"));
}

void TestHandBoxes::boxesFollowTheModel_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("animations");
    QTest::addColumn<bool>("watching"); // else ann plays seat 0
    QTest::addColumn<bool>("turn");     // ann turns the table while her cards fly
    for (const char* name : {"holdem", "omaha", "stud", "badugi", "2to7", "choice", "5card"})
        for (bool animations : {true, false})
            QTest::addRow("%s, animations %s", name, animations ? "on" : "off")
                << QString::fromLatin1(name) << animations << false << false;
    // A watcher sees the free seats offered and every down card face down.
    for (const char* name : {"holdem", "stud"})
        QTest::addRow("%s, watching", name) << QString::fromLatin1(name) << false << true << false;
    for (const char* name : {"holdem", "5card"})
        QTest::addRow("%s, turned mid-deal", name) << QString::fromLatin1(name) << true << false << true;
}

void TestHandBoxes::boxesFollowTheModel()
{
    QFETCH(QString, name);
    QFETCH(bool, animations);
    QFETCH(bool, watching);
    QFETCH(bool, turn);
    CSettings::GetInstance()->SetAnimationsOff(!animations, nullptr, false);
    if (watching)
        CUserInfo::GetInstance()->SetLoggedIn(QStringLiteral("zed"));

    // Each script's packets once for the rows that share them.
    static QHash<QString, QList<QByteArray>> dealt;
    const QString key = name + (watching ? QStringLiteral(" watching") : QString());
    QString error;
    if (!dealt.contains(key))
        dealt.insert(key, RoomPackets(name, watching, &error));
    const QList<QByteArray> packets = dealt.value(key);
    QVERIFY2(error.isEmpty() && packets.size() > 2, qPrintable(error));

    CTableFixture t;
    CTableMainWindowController* window = t.Window();
    window->ShowWindow(true);
    QVERIFY(window->ProcessPacket(packets.first()));
    CGameModel* m = window->GetGameModel();
    QVERIFY(m && window->GetGameEngine());
    QCOMPARE(m->GetMyPlayer(), watching ? CGameModel::NoSeat : quint8(0));
    CTableDialogViewController* scene = window->GetTableDialogController()->GetViewController();
    CTableCustomView* view = scene->GetView();
    QVERIFY(view && scene->GetPlayerBox(0));
    auto* deal = scene->findChild<CDealCards*>();
    auto* chips = scene->findChild<CMoveChips*>();
    QVERIFY(deal && chips);

    // The last move each seat's box was told of in this hand.
    QString actions[CGameModel::MaxSeats];
    QObject::connect(window->GetTableDialogController(), &CTableDialogController::signal_PlayerAction, scene,
                     [&actions](quint8 seat, MoveType, const QString& text) {
                         if (seat < CGameModel::MaxSeats)
                             actions[seat] = text;
                     });

    const auto landed = [&] {
        return window->GetGameEngine()->GetQueuedPacketCount() == 0 && deal->QueuedCount() == 0 &&
               !deal->IsAnyAnimationRunning() && chips->QueuedCount() == 0 && !chips->IsAnyAnimationRunning();
    };
    // Every seat whose box disagrees with the model, one line each.
    const auto differences = [&] {
        QStringList out;
        for (quint8 seat = 0; seat < m->GetSeatCount(); ++seat) {
            CPlayerBox* box = scene->GetPlayerBox(seat);
            if (!box) {
                out << QStringLiteral("seat %1: no box").arg(seat);
                continue;
            }
            const QString action = box->ActionTimer().isActive() ? actions[seat] : QString();
            const QString shown =
                QStringLiteral("place=%1 ").arg(box->GetDisplayPosition()) + PlayerBoxView::Line(*box);
            const int place = PlayerDisplayHelper::GetRotatedPlayerPos(m->GetSeatCount(), seat, m->GetTableRotation());
            const QString wanted = QStringLiteral("place=%1 ").arg(place) + ModelLine(*m, seat, action, *view);
            if (shown != wanted)
                out << QStringLiteral("seat %1:\n  box   %2\n  model %3").arg(seat).arg(shown, wanted);
        }
        return out.join(QLatin1Char('\n'));
    };

    // With animations off every step is checked. With them on the packets
    // come while cards and chips still fly, as they do from a busy room, and
    // the boxes are checked when a betting round's bets have gone to the pot.
    for (int step = 1; step < packets.size(); ++step) {
        const QByteArray& packet = packets.at(step);
        QVERIFY2(window->ProcessPacket(packet), qPrintable(QStringLiteral("step %1 not taken").arg(step)));
        if (turn && packet.mid(8, 4) == "DCDS" && m->GetTableRotation() == 0) {
            // Once the cards are on their way: the engine deals them, then
            // ann puts her seat at the table's fourth place.
            QVERIFY(WaitUntil([&] { return deal->IsAnyAnimationRunning(); }, 30000));
            window->RotateMyPlayerTo(3);
            QCOMPARE(int(m->GetTableRotation()), 3);
        }
        if (animations && packet.mid(8, 4) != "CH2P")
            continue;
        const bool agreed = WaitUntil([&] { return landed() && differences().isEmpty(); }, 30000);
        QVERIFY2(agreed, qPrintable(QStringLiteral("after step %1 of %2:\n").arg(step).arg(name) + differences()));
    }
    // The hand is over: every flight and delayed report is done. (A flight's
    // end reaches its element a turn after the flight stops, hence the wait
    // on the boxes too.)
    const bool over = WaitUntil(
        [&] { return landed() && !chips->NoAnimationTimer().isActive() && differences().isEmpty(); }, 30000);
    QVERIFY2(over, qPrintable(QStringLiteral("at the end of %1:\n").arg(name) + differences()));
    QCOMPARE(m->GetGameID(), HandScript::GameID);
}

QTEST_MAIN(TestHandBoxes)
#include "tst_handboxes.moc"
