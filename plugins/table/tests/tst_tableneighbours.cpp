/*
 * Drives the objects around the table engine one at a time and compares what they stored,
 * signalled or handed to the recorder. One environment is created before the first test and
 * destroyed after the last, and tests that need a table build their own CTableFixture inside it.
 * Through the fixture a test reaches the model, window and dialog controller, then compares the
 * recorder's text lines, in which signals, packets, sounds, speech and history appear side by
 * side. The popup queue, history and statistics come from shared GetInstance objects instead, so
 * those tests use ids of their own or take their entries out again.
 */
#include "CCasinoTime.h"
#include "CDealer.h"
#include "CGameModel.h"
#include "CHandHistoryModel.h"
#include "CStatisticsManager.h"
#include "CStatisticsModel.h"
#include "CTableDialogController.h"
#include "CTableFixture.h"
#include "CTableMainWindowController.h"
#include "CTablePopupManager.h"
#include "CTableSounds.h"

#include <QSignalSpy>
#include <QTest>
#include <QWidget>

#include <cstddef>
#include <cstring>
#include <memory>

using namespace GameDefines;

// What the engine uses of its neighbours: the hand-history record's layout,
// the window's packets, rotation and rebuy, the dialog controller's model
// gate, the popup queue, sounds and voice, and the harness that records them.
class TestTableNeighbours : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void historyRecordLayout();
    void historyKeepsFiftyGames();
    void sendPacketWrapsForTheTable();
    void rotateMyPlayerTo_data();
    void rotateMyPlayerTo();
    void requestRebuy_data();
    void requestRebuy();
    void dialogSignalsNeedAModel();
    void popupQueue();
    void soundsAndVoice();
    void statistics();
    void harnessRecordsInOrder();

private:
    // Held by pointer so that its life runs from initTestCase to cleanupTestCase, inside the test
    // run, where a failed check can be reported.
    std::unique_ptr<CTableTestEnvironment> m_pEnv;
};

void TestTableNeighbours::initTestCase()
{
    m_pEnv.reset(new CTableTestEnvironment);
    // Qt Test runs none of the test functions when initTestCase fails, so no test meets an
    // environment that is not valid.
    QVERIFY(m_pEnv->IsValid());
}

void TestTableNeighbours::cleanupTestCase()
{
    m_pEnv.reset();
}

void TestTableNeighbours::historyRecordLayout()
{
    using Game = CHandHistoryModel::SHandHistoryGame;
    using SeatRecord = CHandHistoryModel::SHandHistorySeat;
    // The two sizes belong together: 88 bytes ahead of the seats plus ten seats of 84 bytes make
    // 88 + 840 = 928.
    QCOMPARE(int(sizeof(Game)), 928);
    QCOMPARE(int(sizeof(SeatRecord)), 84);

    // Every field at the offset the stored hands use.
    const struct
    {
        const char* name;
        std::size_t offset;
        std::size_t expected;
    } fields[] = {
        {"tableId", offsetof(Game, tableId), 0},
        {"tableName", offsetof(Game, tableName), 4},
        {"tournamentId", offsetof(Game, tournamentId), 24},
        {"limitType", offsetof(Game, limitType), 28},
        {"tableType", offsetof(Game, tableType), 29},
        {"moneyType", offsetof(Game, moneyType), 30},
        {"gameCode", offsetof(Game, gameCode), 31},
        {"tableRotation", offsetof(Game, tableRotation), 35},
        {"seatCount", offsetof(Game, seatCount), 36},
        {"dealerSeat", offsetof(Game, dealerSeat), 37},
        {"stakesLow", offsetof(Game, stakesLow), 40},
        {"stakesHigh", offsetof(Game, stakesHigh), 44},
        {"smallBlind", offsetof(Game, smallBlind), 48},
        {"bigBlind", offsetof(Game, bigBlind), 52},
        {"gameId", offsetof(Game, gameId), 56},
        {"tableConfigBits", offsetof(Game, tableConfigBits), 60},
        {"nbbCutoff", offsetof(Game, nbbCutoff), 64},
        {"maxBetCap", offsetof(Game, maxBetCap), 68},
        {"currentBetCap", offsetof(Game, currentBetCap), 72},
        {"rake", offsetof(Game, rake), 76},
        {"tableCards", offsetof(Game, tableCards), 80},
        {"seats", offsetof(Game, seats), 88},
        {"seat.nickname", offsetof(SeatRecord, nickname), 0},
        {"seat.money", offsetof(SeatRecord, money), 20},
        {"seat.wonMoney", offsetof(SeatRecord, wonMoney), 24},
        {"seat.playerState", offsetof(SeatRecord, playerState), 28},
        {"seat.cartoonAvatar", offsetof(SeatRecord, cartoonAvatar), 30},
        {"seat.cards", offsetof(SeatRecord, cards), 32},
        {"seat.exchangeCounts", offsetof(SeatRecord, exchangeCounts), 39},
        {"seat.winningChances", offsetof(SeatRecord, winningChances), 44},
        {"seat.badBeated", offsetof(SeatRecord, badBeated), 80},
    };
    // QFAIL leaves the function, so only the first field that moved is reported. The message is
    // built by hand because a plain comparison in a loop would not say which field it was.
    for (const auto& f : fields) {
        if (f.offset != f.expected)
            QFAIL(qPrintable(QStringLiteral("%1 at %2, expected %3").arg(f.name).arg(f.offset).arg(f.expected)));
    }

    // Seat record s starts at 88 + 84 s, little-endian in the bytes.
    Game game = CHandHistoryModel::EmptyGame();
    // The record starts out all zero, and each seat gets a number whose lowest byte is the seat
    // index. No carry occurs, since seat 9 ends at 0x01020309.
    for (int s = 0; s < 10; ++s)
        game.seats[s].money = 0x01020300u + quint32(s);
    const char* bytes = reinterpret_cast<const char*>(&game);
    for (int s = 0; s < 10; ++s) {
        // 20 is the offset of money within a seat. For seat 2 this gives 88 + 168 + 20 = 276,
        // where the bytes must read 02 03 02 01.
        const int at = 88 + 84 * s + 20;
        QCOMPARE(quint8(bytes[at]), quint8(s));
        QCOMPARE(quint8(bytes[at + 1]), quint8(3));
        QCOMPARE(quint8(bytes[at + 3]), quint8(1));
    }
    QByteArray zero(928, '\0');
    Game empty = CHandHistoryModel::EmptyGame();
    // All 928 bytes are compared, so any padding between the fields has to be zero as well, not
    // just the named fields.
    QVERIFY(std::memcmp(&empty, zero.constData(), 928) == 0);
}

// Appending 53 games against a limit of 50 must push out the three oldest, leaving ids 4 to 53 in
// order, while the change signal still comes once for each append.
void TestTableNeighbours::historyKeepsFiftyGames()
{
    CHandHistoryModel* pModel = CHandHistoryModel::GetInstance(555);
    QSignalSpy changed(pModel, &CHandHistoryModel::signal_GamesChanged);
    for (quint32 id = 1; id <= 53; ++id) {
        CHandHistoryModel::SHandHistoryGame game = CHandHistoryModel::EmptyGame();
        game.gameId = id;
        // The arguments are derived from the id so that the last entry can be recognised: 53 gives
        // the start time 1053 and, being odd, no own-hand flag.
        pModel->AppendHistory(game, QStringLiteral("hand %1\n").arg(id), 1000 + id, id % 2 == 0);
    }
    QCOMPARE(changed.count(), 53);
    QCOMPARE(pModel->GetCount(), 50);
    QCOMPARE(pModel->GetGames().front().record.gameId, 4u);
    QCOMPARE(pModel->GetGames().back().record.gameId, 53u);
    QCOMPARE(pModel->GetGames().back().text, QStringLiteral("hand 53\n"));
    QCOMPARE(pModel->GetGames().back().startTime, 1053u);
    QVERIFY(!pModel->GetGames().back().ownHand);
    // Asking again for the same id returns the same object. This has to be checked before the
    // instance is destroyed, because pModel must not be used after that.
    QCOMPARE(CHandHistoryModel::GetInstance(555), pModel);
    CHandHistoryModel::DestroyInstance(555);
    QVERIFY(!CHandHistoryModel::IsExisting(555));
}

// The first eight bytes of a buffer given to SendPacket are room for the wrapper. They leave as
// TMSG and the table id, so the packet keeps its size and callers must reserve that space in front
// of their message.
void TestTableNeighbours::sendPacketWrapsForTheTable()
{
    // The id has four different bytes, so a wrong byte order would show. The recorder prints it in
    // decimal as 16909060, and the packet carries it as 04 03 02 01.
    CTableFixture table(0x01020304u);
    // Eight filler bytes, a four-letter tag and a four-byte number make 16 bytes.
    QByteArray buffer = Bytes().Raw(QByteArray(8, 'x')).Tag("PLMV").U32(77).Data();
    table.Window()->SendPacket(buffer.data(), quint16(buffer.size()), true);
    QCOMPARE(table.Recorder().Lines(),
             QStringList{QStringLiteral("send PKRT 2 16909060 TMSG/PLMV 4d000000 needlogin")});
    // The length is passed explicitly because the literal contains zero bytes, at which it would
    // otherwise end. The M is the number 77, or 0x4d.
    QCOMPARE(table.Recorder().SentPackets().value(0), QByteArray("TMSG\x04\x03\x02\x01PLMVM\0\0\0", 16));

    // A buffer without room for the wrapper is never sent.
    table.Recorder().Clear();
    // The expected warning has to be announced before the call that causes it, and the test fails
    // if it never comes. Seven bytes is one short of the wrapper.
    QTest::ignoreMessage(QtWarningMsg, "table packet of 7 bytes not sent: shorter than its wrapper");
    table.Window()->SendPacket(buffer.data(), 7, false);
    QVERIFY(table.Recorder().Lines().isEmpty());
}

void TestTableNeighbours::rotateMyPlayerTo_data()
{
    QTest::addColumn<int>("seatCount");
    QTest::addColumn<int>("mySeat");
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("rotation");

    // The expected rotation is the distance from my seat to the wanted position, counted round the
    // table. Seat 5 to 0 of 6 gives (0 - 5 + 6) % 6 = 1.
    QTest::newRow("seat 2 to 5 of 6") << 6 << 2 << 5 << 3;
    QTest::newRow("seat 5 to 0 of 6") << 6 << 5 << 0 << 1;
    QTest::newRow("seat 9 to 0 of 10") << 10 << 9 << 0 << 1;
    // 255 stands for having no seat. The rotation then goes back to 0, whatever position is asked
    // for.
    QTest::newRow("no seat") << 6 << 255 << 3 << 0;
    // With zero seats there is no distance round the table to work out, so this row pins the
    // answer to 0.
    QTest::newRow("no seats at all") << 0 << 255 << 3 << 0;
}

void TestTableNeighbours::rotateMyPlayerTo()
{
    QFETCH(int, seatCount);
    QFETCH(int, mySeat);
    QFETCH(int, position);
    QFETCH(int, rotation);

    CTableFixture table(1001, quint8(seatCount));
    table.Model()->SetTableRotation(7); // something else, so every row announces
    // Set my seat with no preference, so the model turns nothing itself.
    CGameModel* pModel = table.Model();
    if (mySeat != 255) {
        // The order matters: while the seat count is zero, SetMyPlayer has nothing to turn, and
        // the real count follows only afterwards.
        pModel->SetSeatCount(0);
        pModel->SetMyPlayer(quint8(mySeat));
        pModel->SetSeatCount(quint8(seatCount));
    }
    // Created after the setup, so that only changes caused by RotateMyPlayerTo are counted.
    QSignalSpy rotated(table.Window(), &CTableMainWindowController::signal_TableRotationChanged);
    table.Window()->RotateMyPlayerTo(quint8(position));
    QCOMPARE(int(pModel->GetTableRotation()), rotation);
    QCOMPARE(rotated.count(), 1);
    // The table is already turned as asked, so repeating the call must not announce anything and
    // the count stays at 1.
    table.Window()->RotateMyPlayerTo(quint8(position));
    QCOMPARE(rotated.count(), 1);
}

// The table type picks the request: N and P send RQRB, T sends ITRR and S sends nothing. Without a
// seat nothing goes out, even on a normal table.
void TestTableNeighbours::requestRebuy_data()
{
    QTest::addColumn<char>("tableType");
    QTest::addColumn<int>("mySeat");
    QTest::addColumn<QStringList>("sent");

    QTest::newRow("normal table") << 'N' << 1 << QStringList{QStringLiteral("send PKRT 2 1001 TMSG/RQRB")};
    QTest::newRow("private table") << 'P' << 1 << QStringList{QStringLiteral("send PKRT 2 1001 TMSG/RQRB")};
    QTest::newRow("tournament") << 'T' << 1 << QStringList{QStringLiteral("send PKRT 2 1001 TMSG/ITRR")};
    QTest::newRow("sit and go") << 'S' << 1 << QStringList();
    QTest::newRow("no seat") << 'N' << 255 << QStringList();
}

void TestTableNeighbours::requestRebuy()
{
    QFETCH(char, tableType);
    QFETCH(int, mySeat);
    QFETCH(QStringList, sent);

    CTableFixture table;
    table.Model()->SetTableType(tableType);
    table.Model()->SetSeatCount(0); // no turning
    table.Model()->SetMyPlayer(quint8(mySeat));
    table.Window()->RequestRebuy();
    // Only the Sent channel is compared, so lines that the setup may leave in other channels do
    // not matter.
    QCOMPARE(table.Recorder().Lines(CTableRecorder::Sent), sent);
    // Twelve bytes are the eight-byte wrapper and the four-letter tag, so the request carries no
    // further data.
    for (const QByteArray& packet : table.Recorder().SentPackets())
        QCOMPARE(packet.size(), 12);
}

// The controller treats its signals in two ways. UpdatePot and MoveCardsToPlayer are dropped while
// the window has no game model, whereas UpdateTableCards and FoldAnyBetChanged go out regardless.
void TestTableNeighbours::dialogSignalsNeedAModel()
{
    CTableFixture table;
    CTableDialogController* pDialog = table.Dialog();
    DealCardStruct deal;
    deal.seat = 2;
    // Only one card is filled in. The entries left alone are recorded as 255 further down, both
    // before and after the deal.
    deal.cardsAfter[0] = 12;

    table.Window()->SetGameModel(nullptr);
    pDialog->emit_UpdatePot(1);
    pDialog->emit_MoveCardsToPlayer(deal);
    pDialog->emit_UpdateTableCards();
    pDialog->emit_FoldAnyBetChanged(true, false);
    QCOMPARE(table.Recorder().Lines(),
             (QStringList{QStringLiteral("UpdateTableCards()"), QStringLiteral("FoldAnyBetChanged(true, false)")}));

    table.Window()->SetGameModel(table.Model());
    // Cleared after the model is back, so the list compared next holds only the two signals that
    // were dropped before.
    table.Recorder().Clear();
    pDialog->emit_UpdatePot(1);
    pDialog->emit_MoveCardsToPlayer(deal);
    QCOMPARE(table.Recorder().Lines(),
             (QStringList{QStringLiteral("UpdatePot(1)"),
                          QStringLiteral("MoveCardsToPlayer(seat 2: 255 255 255 255 255 255 255 > 12 255 255 255 "
                                         "255 255 255)")}));

    QWidget widget;
    pDialog->SetWidget(&widget);
    QCOMPARE(pDialog->GetWidget(), &widget);
}

// The queue is kept in order of due time and holds at most one entry for a table, which the steps
// below show by adding, moving and withdrawing entries.
void TestTableNeighbours::popupQueue()
{
    const quint32 now = CCasinoTime::GetInstance()->GetTimeUTC();
    // The times are unsigned, so this keeps now - 10 further down from wrapping round to a huge
    // value.
    QVERIFY(now > 100);
    CTablePopupManager* pPopups = CTablePopupManager::GetInstance();
    pPopups->UpdateTable(7, now + 50);
    pPopups->UpdateTable(8, now + 20);
    pPopups->UpdateTable(9, now + 90);
    pPopups->UpdateTable(0, now + 10); // ignored
    QList<CTablePopupManager::PopupItem> expected{{8, now + 20}, {7, now + 50}, {9, now + 90}};
    QCOMPARE(pPopups->GetQueue(), expected);

    // The new time replaces the entry at now + 90 instead of adding a second one, so table 9 moves
    // from last place to first.
    pPopups->UpdateTable(9, now + 5); // due again, earlier
    expected = {{9, now + 5}, {8, now + 20}, {7, now + 50}};
    QCOMPARE(pPopups->GetQueue(), expected);
    pPopups->UpdateTable(8, 0);        // withdrawn
    pPopups->UpdateTable(7, now - 10); // in the past: withdrawn only
    expected = {{9, now + 5}};
    QCOMPARE(pPopups->GetQueue(), expected);
    // The manager is shared and outlives this test, so the last entry is taken out as well.
    pPopups->UpdateTable(9, 0);
}

void TestTableNeighbours::soundsAndVoice()
{
    QCOMPARE(CTableSounds::ThemeKey(CTableSounds::TS_BET), QStringLiteral("sound_bet"));
    QCOMPARE(CTableSounds::ThemeKey(CTableSounds::TS_YOURTURN), QStringLiteral("sound_yourturn"));
    // Values without a sound, here 0 and 13, give an empty key rather than that of a neighbouring
    // sound.
    QCOMPARE(CTableSounds::ThemeKey(CTableSounds::TableSounds(0)), QString());
    QCOMPARE(CTableSounds::ThemeKey(CTableSounds::TableSounds(13)), QString());

    CTableFixture table;
    // A null widget plays regardless of which window is active, while a widget that is not active
    // keeps the call silent. Of the seven calls below, three leave a line.
    CTableSounds::GetInstance()->PlaySound(CTableSounds::TS_CHIPSTOPOT, nullptr);
    CTableSounds::GetInstance()->PlaySound(CTableSounds::TableSounds(13), nullptr);
    QWidget inactive; // never shown, so never the active window
    CTableSounds::GetInstance()->PlaySound(CTableSounds::TS_BET, &inactive);
    CDealer::GetInstance()->PlayActionSpeech(CDealer::AS_INCREASE_LIMITS, nullptr);
    CDealer::GetInstance()->PlayActionSpeech(CDealer::AS_DEAL_FLOP, &inactive);
    CDealer::GetInstance()->PlayActionSpeech(CDealer::ActionSpeech(16), nullptr); // no such speech
    // The arguments reach the recorded line as numbers, with WH_FLUSH printed as 6.
    CDealer::GetInstance()->PlayWinningSpeech(CDealer::WH_FLUSH, 13, 255, nullptr);
    QCOMPARE(table.Recorder().Lines(),
             (QStringList{QStringLiteral("sound sound_chipstopot"), QStringLiteral("speech sound_increaselimits"),
                          QStringLiteral("speech winning 6 13 255")}));
}

void TestTableNeighbours::statistics()
{
    CStatisticsModel* pStats = CStatisticsManager::GetInstance()->GetStatisticsModel(31);
    QCOMPARE(CStatisticsManager::GetInstance()->GetStatisticsModel(31), pStats);
    QVERIFY(CStatisticsManager::GetInstance()->GetStatisticsModel(32) != pStats);
    QSignalSpy changed(pStats, &CStatisticsModel::signal_StatsChanged);
    pStats->AddHand();
    pStats->AddBet(50);
    pStats->RemoveBet(20);
    // The total is 50 - 20 = 30 here, and taking off 100 stops at 0. The next bet therefore gives
    // 10, where a plain sum would have come to -60.
    pStats->RemoveBet(100); // never below nothing
    pStats->AddBet(10);
    pStats->AddFold(GS_ROUND_1);
    pStats->AddFold(GS_POSTING); // not a betting round
    pStats->AddFold(GS_ROUND_4);
    pStats->AddWin(300, true);
    // The counters change quietly; this call announces the whole batch with a single signal.
    pStats->UpdateStats();
    QCOMPARE(changed.count(), 1);
    QCOMPARE(pStats->GetHands(), 1u);
    QCOMPARE(pStats->GetTotalBet(), quint64(10));
    QCOMPARE(pStats->GetFolds(), 2u);
    QCOMPARE(pStats->GetShowdownWins(), 1u);
    QCOMPARE(pStats->GetTotalWon(), quint64(300));
}

void TestTableNeighbours::harnessRecordsInOrder()
{
    // A small scripted sequence through all the recorded channels: the
    // recorder keeps them in the order they happened, as text.
    CTableFixture table(1001, 6);
    // Seating a player leaves no line of its own in the recorder, so the expected list starts with
    // the game id.
    table.SeatPlayer(2, QStringLiteral("ann"), 1500, PlayerStates(PS_OCCUPIED | PS_IN_HAND));
    CTableDialogController* pDialog = table.Dialog();

    pDialog->emit_GameIDChanged(4711);
    CTranslationItem chat;
    chat.SetTranslationKey(QStringLiteral("CHAT_GAMESTARTS"), QStringLiteral("PKRT"));
    chat.SetPlaceholder(QStringLiteral("#gameid#"), 4711);
    pDialog->emit_AddChatMessage(CT_DEALER_NORMAL, QString(), chat);
    pDialog->emit_PlayerAction(2, MT_BET, QStringLiteral("Bet"));
    // The recorder shows the data after the tag in hex: 0400 is MT_BET as a 16-bit number and
    // 28000000 is 40, both with the low byte first.
    QByteArray move = table.Packet("PLMV").U16(MT_BET).U32(40).Data();
    table.Window()->SendPacket(move.data(), quint16(move.size()), false);
    ChipMoveStruct chips;
    chips.pots[0] = 40;
    chips.bets[2] = 40;
    // Indexed by seat and then pot. The recorder lists only the amount that was set, as 2>0:40,
    // meaning 40 from seat 2 to pot 0.
    chips.amounts[2][0] = 40;
    pDialog->emit_ChipsToPot(chips);
    CTableSounds::GetInstance()->PlaySound(CTableSounds::TS_CHIPSTOPOT, nullptr);
    CHandHistoryModel::SHandHistoryGame game = CHandHistoryModel::EmptyGame();
    game.gameId = 4711;
    // The history instance is the one for the fixture's own table id, and the final true is what
    // makes the recorded line end in own.
    CHandHistoryModel::GetInstance(table.TableID())->AppendHistory(game, QStringLiteral("text\n"), 99, true);

    const QStringList expected{
        QStringLiteral("GameIDChanged(4711)"),
        QStringLiteral("AddChatMessage(2, \"\", CHAT_GAMESTARTS@PKRT{#gameid#=4711})"),
        QStringLiteral("PlayerAction(2, 4, \"Bet\")"),
        QStringLiteral("send PKRT 2 1001 TMSG/PLMV 040028000000"),
        QStringLiteral("ChipsToPot(rake 0 pots [40 0 0 0 0 0 0 0 0] money [0 0 0 0 0 0 0 0 0 0] "
                       "bets [0 0 40 0 0 0 0 0 0 0] amounts [2>0:40])"),
        QStringLiteral("sound sound_chipstopot"),
        QStringLiteral("history game 4711 own"),
    };
    QCOMPARE(table.Recorder().Lines(), expected);
    QCOMPARE(table.Recorder().Count(QStringLiteral("PlayerAction")), 1);
    // Besides the text, the recorder keeps the arguments of each signal with their types. The
    // first value(0) picks the first PlayerAction, and comes back empty instead of failing if
    // there was none.
    const QVariantList args = table.Recorder().Arguments(QStringLiteral("PlayerAction")).value(0);
    QCOMPARE(args.value(0).value<uchar>(), uchar(2));
    QCOMPARE(args.value(1).value<MoveType>(), MT_BET);
    QCOMPARE(table.Recorder().SignalLines({QStringLiteral("GameIDChanged")}),
             QStringList{QStringLiteral("GameIDChanged(4711)")});
    QCOMPARE(table.Recorder().Lines(CTableRecorder::History), QStringList{QStringLiteral("history game 4711 own")});
    // The history line names only the game and whose hand it is, so the text has to be read from
    // the stored arguments.
    QCOMPARE(table.Recorder().Records().last().args.value(1).toString(), QStringLiteral("text\n"));
}

QTEST_MAIN(TestTableNeighbours)
#include "tst_tableneighbours.moc"
