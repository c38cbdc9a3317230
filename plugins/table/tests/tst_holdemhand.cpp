#include "CGameInterface.h"
#include "CGameModel.h"
#include "CHandHistoryModel.h"
#include "CHandWorldTest.h"
#include "CTableFixture.h"
#include "CardNotation.h"
#include "HandScript.h"
#include "SignalHelpers.h"

#include <QTest>

using namespace GameDefines;

// One hold'em hand from the table information to the pot winners, as the
// server sends it, through the hold'em engine: the English hand history
// it writes (compared with a golden file) and the hand record it hands to the
// table's history, byte for byte, with my own cards kept after my fold. The
// clock, time zone and configuration are the test's own.
class TestHoldemHand : public CHandWorldTest
{
    Q_OBJECT

private slots:
    void wholeHand();
};

using namespace HandScript;

void TestHoldemHand::wholeHand()
{
    CTableFixture t(1001, 6);
    CHandScript s(t, "HOLD");

    // The table information as the table window stores it, then the engine.
    SetUpHandTable(t, "HOLD");
    CGameModel* m = t.Model();
    QCOMPARE(m->GetGameType(), GlobalDefines::GT_HOLDEM);
    m->SetTableConfigBits(quint32(TC_BURN_CARDS));
    m->SetDefaultCartoonAvatar(0, 3);
    QVERIFY(StartHandEngine(t));
    QCOMPARE(m->GetMyPlayer(), quint8(0));

    QVERIFY(t.Feed(s.GameStart()));
    QVERIFY(t.Feed(s.Move(0, 2, MT_POST_SB, 25)));
    QVERIFY(t.Feed(s.Move(2, 4, MT_POST_BB, 50)));
    QVERIFY(t.Feed(s.Deal(DT_DOWN_CARDS, 4, {{0, "Ah Kd"}, {2, "#254 #254"}, {4, "#254 #254"}})));
    QVERIFY(t.Feed(s.Move(4, 0, MT_CALL, 50)));
    QVERIFY(t.Feed(s.Move(0, 2, MT_CALL, 25)));
    QVERIFY(t.Feed(s.Move(2, 255, MT_CHECK)));
    QVERIFY(t.Feed(s.ChipsToPot(150)));
    QVERIFY(t.Feed(s.Deal(DT_FLOP, 0, {{0, "Qs Jd 2c"}})));
    QVERIFY(t.Feed(s.Move(0, 2, MT_CHECK)));
    QVERIFY(t.Feed(s.Move(2, 4, MT_BET, 100)));
    QVERIFY(t.Feed(s.Move(4, 0, MT_CALL, 100)));
    QVERIFY(t.Feed(s.Move(0, 255, MT_FOLD)));
    QVERIFY(t.Feed(s.ChipsToPot(350)));
    QVERIFY(t.Feed(s.Deal(DT_TURN, 2, {{0, "7h"}})));
    QVERIFY(t.Feed(s.Move(2, 4, MT_CHECK)));
    QVERIFY(t.Feed(s.Move(4, 255, MT_CHECK)));
    QVERIFY(t.Feed(s.Deal(DT_RIVER, 2, {{0, "3s"}})));
    QVERIFY(t.Feed(s.Move(2, 4, MT_BET, 200)));
    QVERIFY(t.Feed(s.Move(4, 255, MT_CALL, 200)));
    QVERIFY(t.Feed(s.ChipsToPot(750)));
    QVERIFY(t.Feed(s.Showdown(2, 2)));
    QVERIFY(t.Feed(s.Move(2, 4, MT_SHOW, 0, QStringLiteral("Qh Qd"))));
    QVERIFY(t.Feed(s.Move(4, 255, MT_MUCK_HIDDEN)));
    QVERIFY(t.Feed(s.PotWinner(2, 750, QStringLiteral("Qh Qd Qs Jd 7h"))));

    // Handed over once, as my own hand: I was dealt cards.
    QCOMPARE(t.Recorder().Lines(CTableRecorder::History), QStringList{QStringLiteral("history game 4711 own")});
    const CHandHistoryModel::SHandHistoryInfo& game = CHandHistoryModel::GetInstance(t.TableID())->GetGames().back();
    QCOMPARE(game.startTime, quint32(Now));
    QVERIFY(game.ownHand);

    CompareWithGolden(game.text, QStringLiteral(KV_GOLDEN_DIR "/holdem_hand.txt"));
    if (QTest::currentTestFailed())
        return;

    // The record: the table as it ended, my folded cards in my seat.
    Bytes head;
    head.U32(1001).Latin1("Aldebaran", 20).U32(0).U8('N').U8('N').U8('R').Raw("HOLD");
    // My seat 0 is turned to the bottom place (3 of 6) by the shipped
    // preferred seat.
    head.U8(3).U8(6).U8(4).U8(0).U8(0);
    // No bet cap configured; the current cap is what the moves made of it.
    head.U32(50).U32(100).U32(25).U32(50).U32(GameID).U32(TC_BURN_CARDS).U32(0).U32(0).U32(350).U32(0);
    head.Raw(Cards("Qs Jd 2c 7h 3s")).U8(0).U8(0).U8(0);
    const QByteArray noChances = QByteArray(9 * 4, char(255));
    auto seat = [&](const QByteArray& nick, quint32 money, quint32 won, quint16 state, quint16 avatar,
                    const QString& cards) {
        Bytes b;
        b.Latin1(nick, 20).U32(money).U32(won).U16(state).U16(avatar);
        b.Raw(Cards(cards).leftJustified(7, char(255))).Raw(QByteArray(3, char(255))).U8(0).U8(0);
        b.Raw(noChances).U8(0).U8(0).U8(0).U8(0);
        return b.Data();
    };
    const QByteArray empty = seat(QByteArray(), 0, 0, PS_SEAT, 0, QString());
    QByteArray expectedRecord = head.Data();
    expectedRecord += seat("ann", 950, 0, PS_SEAT | PS_OCCUPIED | PS_IN_GAME, 3, QStringLiteral("Ah Kd"));
    expectedRecord += empty;
    expectedRecord += seat("bob", 2400, 750, InHand, 0, QStringLiteral("Qh Qd"));
    expectedRecord += empty;
    // cy mucked: out of the hand, no cards left.
    expectedRecord += seat("cy", 1150, 0, PS_SEAT | PS_OCCUPIED | PS_IN_GAME, 0, QString());
    expectedRecord += empty;
    expectedRecord += QByteArray(4 * 84, '\0');
    const QByteArray record(reinterpret_cast<const char*>(&game.record), int(sizeof game.record));
    QCOMPARE(record.size(), 928);
    for (int offset = 0; offset < 928; offset += 4)
        QVERIFY2(record.mid(offset, 4) == expectedRecord.mid(offset, 4),
                 qPrintable(QStringLiteral("bytes %1 to %2: %3, expected %4")
                                .arg(offset)
                                .arg(offset + 3)
                                .arg(QString::fromLatin1(record.mid(offset, 4).toHex()),
                                     QString::fromLatin1(expectedRecord.mid(offset, 4).toHex()))));
}

QTEST_MAIN(TestHoldemHand)
#include "tst_holdemhand.moc"
