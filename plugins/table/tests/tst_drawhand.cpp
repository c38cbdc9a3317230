#include "CGameInterface.h"
#include "CGameModel.h"
#include "CHandHistoryModel.h"
#include "CHandWorldTest.h"
#include "CTableFixture.h"
#include "HandScript.h"

#include <QTest>

using namespace HandScript;

// A hand of each draw game from the table information to the pot winners,
// as the server sends it: the English hand history it writes (compared with
// a golden file) and the draws each seat made as the hand record keeps them.
class TestDrawHand : public CHandWorldTest
{
    Q_OBJECT

private slots:
    void wholeHand_data();
    void wholeHand();
    void sentDrawIsLocked();
};

namespace {

// The hand record: a head, then 84 bytes a seat, whose three draw counts
// follow the name, money, won money, state, avatar and seven cards.
constexpr int RecordSeats = 928 - 10 * 84;
constexpr int SeatDraws = 20 + 4 + 4 + 2 + 2 + 7;

} // namespace

void TestDrawHand::wholeHand_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("golden");
    QTest::newRow("badugi") << int(GlobalDefines::GT_BADUGI) << "BADU"
                            << "badugi_hand.txt";
    QTest::newRow("deuce-to-seven") << int(GlobalDefines::GT_2TO7) << "2TO7"
                                    << "2to7_hand.txt";
    QTest::newRow("five card draw") << int(GlobalDefines::GT_5CARD) << "5CAR"
                                    << "5card_hand.txt";
}

void TestDrawHand::wholeHand()
{
    QFETCH(int, type);
    QFETCH(QString, code);
    QFETCH(QString, golden);
    const bool badugi = type == GlobalDefines::GT_BADUGI;
    // Deuce-to-seven is lowball: its hand draws to a seven low that beats
    // the ace-king high it meets, where the five-card hand's pair wins.
    const bool lowball = type == GlobalDefines::GT_2TO7;
    CTableFixture t(1001, 6);
    const QByteArray gameCode = code.toLatin1();
    CHandScript s(t, gameCode.constData());

    SetUpHandTable(t, gameCode.constData());
    CGameModel* m = t.Model();
    QCOMPARE(int(m->GetGameType()), type);
    QVERIFY(StartHandEngine(t));
    QCOMPARE(m->GetMyPlayer(), quint8(0));

    const QString hidden = badugi ? QStringLiteral("#254 #254 #254 #254") : QStringLiteral("#254 #254 #254 #254 #254");
    QVERIFY(t.Feed(s.GameStart()));
    QVERIFY(t.Feed(s.Move(0, 2, MT_POST_SB, 25)));
    QVERIFY(t.Feed(s.Move(2, 4, MT_POST_BB, 50)));
    QVERIFY(
        t.Feed(s.Deal(DT_DOWN_CARDS, 4, {{0, badugi ? "Kh 7s 7d 2c" : "Kh 7s 7d 2c 3s"}, {2, hidden}, {4, hidden}})));
    QVERIFY(t.Feed(s.Move(4, 0, MT_CALL, 50)));
    QVERIFY(t.Feed(s.Move(0, 2, MT_CALL, 25)));
    QVERIFY(t.Feed(s.Move(2, 255, MT_CHECK)));
    QVERIFY(t.Feed(s.ChipsToPot(150)));

    QVERIFY(t.Feed(s.State(GS_DRAW_1, 0)));
    QCOMPARE(m->GetDealerMessage(), QStringLiteral("3 draws remaining"));
    m->SetPlayerCardSelected(0, 0, true);
    m->SetPlayerCardSelected(0, 2, true);
    QVERIFY(t.Feed(s.Move(0, 2, MT_CHANGE_CARDS, 2)));
    QCOMPARE(m->GetDealerMessage(), QStringLiteral("2 draws remaining"));
    QVERIFY(t.Feed(s.Draw(0, 2, lowball ? QStringLiteral("5h 4d") : QStringLiteral("3h 4d"))));
    QVERIFY(t.Feed(s.Move(2, 4, MT_CHANGE_CARDS, 1)));
    QVERIFY(t.Feed(s.Draw(2, 4, QStringLiteral("#254"))));
    QVERIFY(t.Feed(s.Move(4, 255, MT_CHANGE_CARDS, 0)));

    QVERIFY(t.Feed(s.State(GS_ROUND_2, 0)));
    QVERIFY(t.Feed(s.Move(0, 2, MT_CHECK)));
    QVERIFY(t.Feed(s.Move(2, 4, MT_BET, 100)));
    QVERIFY(t.Feed(s.Move(4, 0, MT_FOLD)));
    QVERIFY(t.Feed(s.Move(0, 255, MT_CALL, 100)));
    QVERIFY(t.Feed(s.ChipsToPot(350)));

    QVERIFY(t.Feed(s.State(GS_DRAW_2, 0)));
    QVERIFY(t.Feed(s.Move(0, 2, MT_CHANGE_CARDS, 0)));
    QCOMPARE(m->GetDealerMessage(), QStringLiteral("1 draw remaining"));
    QVERIFY(t.Feed(s.Move(2, 255, MT_CHANGE_CARDS, 1)));
    QVERIFY(t.Feed(s.Draw(2, 255, QStringLiteral("#254"))));
    QVERIFY(t.Feed(s.State(GS_ROUND_3, 0)));
    QVERIFY(t.Feed(s.Move(0, 2, MT_CHECK)));
    QVERIFY(t.Feed(s.Move(2, 255, MT_CHECK)));
    QVERIFY(t.Feed(s.State(GS_DRAW_3, 0)));
    QVERIFY(t.Feed(s.Move(0, 2, MT_CHANGE_CARDS, 0)));
    QCOMPARE(m->GetDealerMessage(), QStringLiteral("No draws remaining"));
    QVERIFY(!m->IsPlayerCardSelectionEnabled(0));
    QVERIFY(t.Feed(s.Move(2, 255, MT_CHANGE_CARDS, 0)));
    QVERIFY(t.Feed(s.State(GS_ROUND_4, 0)));
    QCOMPARE(m->GetMyHandStrengthMessage(), badugi ? QStringLiteral("Badugi: 7-4-3-2") : QString());
    QVERIFY(t.Feed(s.Move(0, 2, MT_CHECK)));
    QVERIFY(t.Feed(s.Move(2, 255, MT_CHECK)));

    const QString mine = badugi    ? QStringLiteral("3h 7s 4d 2c")
                         : lowball ? QStringLiteral("5h 7s 4d 2c 3s")
                                   : QStringLiteral("3h 7s 4d 2c 3s");
    QVERIFY(t.Feed(s.Showdown(0, 2)));
    QVERIFY(t.Feed(s.Move(0, 2, MT_SHOW, 0, mine)));
    QVERIFY(
        t.Feed(s.Move(2, 255, MT_SHOW, 0, badugi ? QStringLiteral("Ah 5s 9d Kc") : QStringLiteral("Ah 5s 9d Kc Qc"))));
    QVERIFY(t.Feed(s.PotWinner(0, 350, mine)));

    QCOMPARE(t.Recorder().Lines(CTableRecorder::History), QStringList{QStringLiteral("history game 4711 own")});
    const CHandHistoryModel::SHandHistoryInfo& game = CHandHistoryModel::GetInstance(t.TableID())->GetGames().back();
    CompareWithGolden(game.text, QStringLiteral(KV_GOLDEN_DIR "/") + golden);
    if (QTest::currentTestFailed())
        return;

    // The draws each seat made: ann two cards then none, bob one and one;
    // cy's stand pat went with his fold.
    const QByteArray record(reinterpret_cast<const char*>(&game.record), int(sizeof game.record));
    const auto draws = [&record](int seat) {
        return QString::fromLatin1(record.mid(RecordSeats + 84 * seat + SeatDraws, 3).toHex());
    };
    QCOMPARE(draws(0), QStringLiteral("020000"));
    QCOMPARE(draws(2), QStringLiteral("010100"));
    QCOMPARE(draws(4), QStringLiteral("ffffff"));
}

void TestDrawHand::sentDrawIsLocked()
{
    // Sent K and 7, clicked another card before the echo: the table keeps
    // what the server holds, the sent places empty and the rest as dealt.
    CTableFixture t(1001, 6);
    CHandScript s(t, "2TO7");
    SetUpHandTable(t, "2TO7");
    QVERIFY(StartHandEngine(t));
    CGameModel* m = t.Model();
    const QString hidden = QStringLiteral("#254 #254 #254 #254 #254");
    QVERIFY(t.Feed(s.GameStart()));
    QVERIFY(t.Feed(s.Deal(DT_DOWN_CARDS, 4, {{0, "Kh 7s 7d 2c 3s"}, {2, hidden}, {4, hidden}})));
    QVERIFY(t.Feed(s.State(GS_DRAW_1, 0)));
    t.Engine()->PlayerCardClicked(0, 0);
    t.Engine()->PlayerCardClicked(0, 2);
    QCOMPARE(m->GetCurrentSelectedCardsCount(0), 2);
    t.Engine()->ActionButtonClicked(ABT_CHANGE_CARDS, 0);
    QCOMPARE(t.Recorder().Lines(CTableRecorder::Sent).size(), 1);

    // Clicks between the send and its echo change nothing.
    t.Engine()->PlayerCardClicked(0, 1);
    t.Engine()->PlayerCardClicked(0, 0);
    QVERIFY(!m->IsPlayerCardSelected(0, 1));
    QVERIFY(m->IsPlayerCardSelected(0, 0));

    QVERIFY(t.Feed(s.Move(0, 2, MT_CHANGE_CARDS, 2)));
    QCOMPARE(m->GetPlayerCard(0, 0), CGameModel::NoCard);
    QCOMPARE(m->GetPlayerCard(0, 1), CardNotation::Card(QStringLiteral("7s")));
    QCOMPARE(m->GetPlayerCard(0, 2), CGameModel::NoCard);
    QCOMPARE(m->GetPlayerCard(0, 3), CardNotation::Card(QStringLiteral("2c")));
    QCOMPARE(m->GetPlayerCard(0, 4), CardNotation::Card(QStringLiteral("3s")));
}

QTEST_MAIN(TestDrawHand)
#include "tst_drawhand.moc"
