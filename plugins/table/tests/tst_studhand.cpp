#include "CGameInterface.h"
#include "CGameModel.h"
#include "CHandHistoryModel.h"
#include "CHandWorldTest.h"
#include "CTableFixture.h"
#include "HandScript.h"

#include <QTest>

using namespace HandScript;

// A hand of omaha and one of seven card stud from the game start to the pot
// winners, as the server sends them: the English hand history each writes,
// compared with a golden file.
class TestStudHand : public CHandWorldTest
{
    Q_OBJECT

private slots:
    void omahaHand();
    void studHand();

private:
    // A three-seat table of the game with its engine; ann (seat 0) is me.
    bool SetUpTable(CTableFixture& t, GlobalDefines::GameType type, const char* code);
};

bool TestStudHand::SetUpTable(CTableFixture& t, GlobalDefines::GameType type, const char* code)
{
    SetUpHandTable(t, code);
    return t.Model()->GetGameType() == type && StartHandEngine(t) && t.Model()->GetMyPlayer() == 0;
}

void TestStudHand::omahaHand()
{
    CTableFixture t(1001, 6);
    CHandScript s(t, "OMNM");
    QVERIFY(SetUpTable(t, GlobalDefines::GT_OMAHA, "OMNM"));
    const QString hidden = QStringLiteral("#254 #254 #254 #254");
    QVERIFY(t.Feed(s.GameStart()));
    QVERIFY(t.Feed(s.Move(0, 2, MT_POST_SB, 25)));
    QVERIFY(t.Feed(s.Move(2, 4, MT_POST_BB, 50)));
    QVERIFY(t.Feed(s.Deal(DT_DOWN_CARDS, 4, {{0, "Ah Kd Qh 2c"}, {2, hidden}, {4, hidden}})));
    QVERIFY(t.Feed(s.Move(4, 0, MT_FOLD)));
    QVERIFY(t.Feed(s.Move(0, 2, MT_CALL, 25)));
    QVERIFY(t.Feed(s.Move(2, 255, MT_CHECK)));
    QVERIFY(t.Feed(s.ChipsToPot(100)));
    QVERIFY(t.Feed(s.Deal(DT_FLOP, 0, {{0, "Kc 7h 2s"}})));
    QVERIFY(t.Feed(s.Move(0, 2, MT_CHECK)));
    QVERIFY(t.Feed(s.Move(2, 255, MT_CHECK)));
    QVERIFY(t.Feed(s.Deal(DT_TURN, 0, {{0, "Ks"}})));
    QVERIFY(t.Feed(s.Move(0, 2, MT_CHECK)));
    QVERIFY(t.Feed(s.Move(2, 255, MT_CHECK)));
    // Four hearts would be a flush in hold'em; here ann has two hearts, bob one.
    QVERIFY(t.Feed(s.Deal(DT_RIVER, 0, {{0, "Jh"}})));
    QCOMPARE(t.Model()->GetMyHandStrengthMessage(), QStringLiteral("a full house, kings full of twos"));
    QVERIFY(t.Feed(s.Move(0, 2, MT_CHECK)));
    QVERIFY(t.Feed(s.Move(2, 255, MT_CHECK)));
    QVERIFY(t.Feed(s.Showdown(0, 2)));
    QVERIFY(t.Feed(s.Move(0, 2, MT_SHOW, 0, QStringLiteral("Ah Kd Qh 2c"))));
    QVERIFY(t.Feed(s.Move(2, 255, MT_SHOW, 0, QStringLiteral("Th 9h 3d 3s"))));
    QVERIFY(t.Feed(s.PotWinner(0, 100, QStringLiteral("Kd 2c Kc Ks 2s"))));

    QCOMPARE(t.Recorder().Lines(CTableRecorder::History), QStringList{QStringLiteral("history game 4711 own")});
    const CHandHistoryModel::SHandHistoryInfo& game = CHandHistoryModel::GetInstance(t.TableID())->GetGames().back();
    CompareWithGolden(game.text, QStringLiteral(KV_GOLDEN_DIR "/omaha_hand.txt"));
}

void TestStudHand::studHand()
{
    CTableFixture t(1001, 6);
    CHandScript s(t, "7CNM");
    // Dealt as the room deals stud: fixed limit, no button.
    s.SetLimit('F');
    s.SetButton(255);
    QVERIFY(SetUpTable(t, GlobalDefines::GT_SEVEN_CARD, "7CNM"));
    t.Model()->SetBringIn(25);
    QVERIFY(t.Feed(s.GameStart()));
    QVERIFY(t.Feed(s.Deal(DT_DOWN_CARDS, 2, {{0, "Kh Ks 7c"}, {2, "#254 #254 2d"}, {4, "#254 #254 Jc"}})));
    QVERIFY(t.Feed(s.Move(2, 4, MT_BRINGIN, 25)));
    QVERIFY(t.Feed(s.Move(4, 0, MT_FOLD)));
    QVERIFY(t.Feed(s.Move(0, 2, MT_CALL, 25)));
    QVERIFY(t.Feed(s.ChipsToPot(50)));
    QVERIFY(t.Feed(s.Deal(DT_FLOP, 0, {{0, "Kd"}, {2, "3d"}})));
    QVERIFY(t.Feed(s.Move(0, 2, MT_CHECK)));
    QVERIFY(t.Feed(s.Move(2, 255, MT_CHECK)));
    QVERIFY(t.Feed(s.Deal(DT_TURN, 0, {{0, "7h"}, {2, "4d"}})));
    QVERIFY(t.Feed(s.Move(0, 2, MT_CHECK)));
    QVERIFY(t.Feed(s.Move(2, 255, MT_CHECK)));
    QVERIFY(t.Feed(s.Deal(DT_RIVER, 0, {{0, "Ac"}, {2, "9s"}})));
    QVERIFY(t.Feed(s.Move(0, 2, MT_CHECK)));
    QVERIFY(t.Feed(s.Move(2, 255, MT_CHECK)));
    // Too few cards left for two more: the seventh is one card for all.
    QVERIFY(t.Feed(s.Deal(DT_COMMUNITY_CARD, 0, {{0, "5d"}})));
    QCOMPARE(t.Model()->GetMyHandStrengthMessage(), QStringLiteral("a full house, kings full of sevens"));
    QVERIFY(t.Feed(s.Move(0, 2, MT_CHECK)));
    QVERIFY(t.Feed(s.Move(2, 255, MT_CHECK)));
    QVERIFY(t.Feed(s.Showdown(0, 2)));
    QVERIFY(t.Feed(s.Move(0, 2, MT_SHOW, 0, QStringLiteral("Kh Ks 7c Kd 7h Ac"))));
    QVERIFY(t.Feed(s.Move(2, 255, MT_SHOW, 0, QStringLiteral("Ad 6d 2d 3d 4d 9s"))));
    QVERIFY(t.Feed(s.PotWinner(2, 50, QStringLiteral("6d 5d 4d 3d 2d"))));

    QCOMPARE(t.Recorder().Lines(CTableRecorder::History), QStringList{QStringLiteral("history game 4711 own")});
    const CHandHistoryModel::SHandHistoryInfo& game = CHandHistoryModel::GetInstance(t.TableID())->GetGames().back();
    CompareWithGolden(game.text, QStringLiteral(KV_GOLDEN_DIR "/stud_hand.txt"));
}

QTEST_MAIN(TestStudHand)
#include "tst_studhand.moc"
