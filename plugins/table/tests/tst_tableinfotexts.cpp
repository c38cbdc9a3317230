/*
 * Checks two kinds of generated HTML, the tournament panel and the seat tooltips, against exact
 * expected strings. Each case fills a bare CGameModel through its setters, lets CTableInfoTexts
 * build the text from that model, stores the result in the model and compares what the model hands
 * back. No table window or engine takes part. One environment serves the whole run, and its
 * language database supplies the texts, so a case that alters translations has to put them back
 * for those that follow.
 */
#include "CGameModel.h"
#include "CPlayerModel.h"
#include "CTableFixture.h"
#include "CTableInfoTexts.h"
#include "CTestStores.h"
#include "CTranslation.h"
#include "Pathes.h"
#include "SignalHelpers.h"

#include <QTest>

#include <memory>

using namespace GameDefines;

// The tournament information panel and the seat tooltips: which rows and
// parts show when, and that every text placed into their HTML is escaped.
class TestTableInfoTexts : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void tournamentPanel_data();
    void tournamentPanel();
    void tournamentPanelEscapesLanguageTexts();
    void playerToolTip_data();
    void playerToolTip();

private:
    // Held by pointer so that setup and teardown happen in initTestCase and cleanupTestCase, not
    // with the construction of the test object.
    std::unique_ptr<CTableTestEnvironment> m_pEnv;
};

void TestTableInfoTexts::initTestCase()
{
    m_pEnv.reset(new CTableTestEnvironment);
    // A failure here makes Qt Test skip the cases, so none runs without its stores.
    QVERIFY(m_pEnv->IsValid());
}

void TestTableInfoTexts::cleanupTestCase()
{
    m_pEnv.reset();
}

void TestTableInfoTexts::tournamentPanel_data()
{
    // Qt Test matches each streamed value against its column type at run time, hence the explicit
    // quint16 and quint32 casts in the rows.
    QTest::addColumn<char>("tableType");
    QTest::addColumn<quint16>("tables");
    QTest::addColumn<quint32>("rank");
    QTest::addColumn<QString>("expected");

    // The comparison is character for character, so a changed space or attribute in the markup
    // fails every row that uses these pieces.
    const QString head = QStringLiteral("<table width=\"100%\"><tr><td>Tournament ID: 90210</td>"
                                        "<td>Table ID: 1001</td></tr>");
    const QString tail = QStringLiteral("<tr><td>Next blinds: 40/80</td><td>Level 4</td></tr></table>");
    // The rank cell spans three rows, so it and the stack rows appear or vanish together.
    const QString stacks = QStringLiteral("<tr><td>Smallest stack: 120</td>"
                                          "<td rowspan=\"3\" style=\"vertical-align: middle;\">Your rank<br/>7</td></tr>"
                                          "<tr><td>Largest stack: 9000</td></tr>"
                                          "<tr><td>Average stack: 1500</td></tr>");
    // Rank 7 and three tables are set here too, yet type 'S' shows neither: the table type decides
    // before the values do.
    QTest::newRow("sit and go: first and last row") << 'S' << quint16(3) << quint32(7) << head + tail;
    // Rank 0 means no rank and drops the whole stack block, although the stacks themselves are
    // set.
    QTest::newRow("tournament without rank") << 'T' << quint16(3) << quint32(0)
                                             << head + QStringLiteral("<tr><td>Players 31/45</td><td>Tables 3</td></tr>") +
                                                    tail;
    QTest::newRow("tournament with rank")
        << 'T' << quint16(2) << quint32(7)
        << head + QStringLiteral("<tr><td>Players 31/45</td><td>Tables 2</td></tr>") + stacks + tail;
    // The plural starts at two: 1 and 0 both read "Table".
    QTest::newRow("one table left") << 'T' << quint16(1) << quint32(0)
                                    << head + QStringLiteral("<tr><td>Players 31/45</td><td>Table 1</td></tr>") + tail;
    QTest::newRow("no table left") << 'T' << quint16(0) << quint32(0)
                                   << head + QStringLiteral("<tr><td>Players 31/45</td><td>Table 0</td></tr>") + tail;
}

void TestTableInfoTexts::tournamentPanel()
{
    QFETCH(char, tableType);
    QFETCH(quint16, tables);
    QFETCH(quint32, rank);
    QFETCH(QString, expected);
    CGameModel m(1001);
    m.SetTableType(tableType);
    m.SetTournamentID(90210);
    m.SetTournamentEnrolledPlayers(45);
    m.SetTournamentRemainingPlayers(31);
    m.SetTournamentRemainingTables(tables);
    m.SetTournamentPlayerRank(rank);
    m.SetTournamentLeastStack(120);
    m.SetTournamentLargestStack(9000);
    m.SetTournamentAverageStack(1500);
    m.SetNextSmallBlind(40);
    m.SetNextBigBlind(80);
    m.SetTournamentCurrentLevel(4);
    m.SetTournamentInfo(CTableInfoTexts::BuildTournamentInfo(m));
    QCOMPARE(m.GetTournamentInfo(), expected);
}

// Translations are input as well: markup characters in them must reach the panel as text, not as
// tags.
void TestTableInfoTexts::tournamentPanelEscapesLanguageTexts()
{
    // A language whose texts hold markup characters.
    QVERIFY(TestStores::Exec(
        Pathes::LanguageDB(),
        {QStringLiteral("UPDATE tbl_translations SET TRL_cTranslation = ? WHERE TRL_cArea = 'core' AND TRL_cKey = "
                        "'players'"),
         QStringLiteral("UPDATE tbl_translations SET TRL_cTranslation = ? WHERE TRL_cArea = 'core' AND TRL_cKey = "
                        "'chat_level'")},
        {{QStringLiteral("<b>Players</b> & co")}, {QStringLiteral("Level <#level#>")}}));
    // The translation object is dropped so that the next lookup works from the changed rows.
    CTranslation::DestroyInstance();
    SpinEventLoop();

    // Player counts and rank stay unset, which gives the "0/0" below and no stack block.
    CGameModel m(1001);
    m.SetTableType('T');
    m.SetTournamentRemainingTables(2);
    m.SetTournamentCurrentLevel(4);
    m.SetTournamentInfo(CTableInfoTexts::BuildTournamentInfo(m));
    const QString html = m.GetTournamentInfo();
    QVERIFY2(html.contains(QLatin1String("<td>&lt;b&gt;Players&lt;/b&gt; &amp; co 0/0</td>")), qPrintable(html));
    // The placeholder sits between the angle brackets: #level# becomes 4, while the brackets
    // around it come out as entities.
    QVERIFY2(html.contains(QLatin1String("<td>Level &lt;4&gt;</td>")), qPrintable(html));

    QVERIFY(TestStores::Exec(
        Pathes::LanguageDB(),
        {QStringLiteral("UPDATE tbl_translations SET TRL_cTranslation = 'Players' WHERE TRL_cArea = 'core' AND "
                        "TRL_cKey = 'players'"),
         QStringLiteral("UPDATE tbl_translations SET TRL_cTranslation = 'Level #level#' WHERE TRL_cArea = 'core' AND "
                        "TRL_cKey = 'chat_level'")}));
    CTranslation::DestroyInstance();
    SpinEventLoop();
}

void TestTableInfoTexts::playerToolTip_data()
{
    QTest::addColumn<QString>("nickname");
    QTest::addColumn<int>("state");
    QTest::addColumn<QString>("info");
    QTest::addColumn<bool>("hideInfo");
    // Chances are in hundredths of a percent: 4550 reads 45.50%, 10000 reads 100.00% and 1 reads
    // 0.01%. -1 means no chance for that pot, and its line is left out.
    QTest::addColumn<int>("mainChance");
    QTest::addColumn<int>("sideChance");
    QTest::addColumn<QString>("expected");

    const int playing = PS_OCCUPIED | PS_IN_GAME;
    const int sittingOut = PS_OCCUPIED | PS_SITTING_OUT;
    // The seat still gets money in the test, but without a player the tooltip stays empty.
    QTest::newRow("empty seat") << QString() << 0 << QString() << false << -1 << -1 << QString();
    QTest::newRow("information text only") << "ann" << playing << "likes <b>tea</b> & cake" << false << -1 << -1
                                           << "likes &lt;b&gt;tea&lt;/b&gt; &amp; cake";
    QTest::newRow("information hidden") << "ann" << playing << "likes tea" << true << -1 << -1 << QString();
    // Sitting out adds the money line, which a playing seat without odds does not get.
    QTest::newRow("sitting out: money and information")
        << "ann" << sittingOut << "likes tea" << false << -1 << -1 << "$12.50<br>likes tea";
    QTest::newRow("sitting out, information hidden") << "ann" << sittingOut << "likes tea" << true << -1 << -1
                                                     << "$12.50";
    // Odds bring in the nickname and the money, in the order name, money, information, pots. The
    // nickname is escaped like the information text.
    QTest::newRow("all-in showdown odds")
        << "<i>ann</i>" << playing << "likes tea" << false << 4550 << 10000
        << "&lt;i&gt;ann&lt;/i&gt;<br>$12.50<br>likes tea<br>Main pot: 45.50%<br>Side pot 1: 100.00%";
    // A missing main pot chance doesn't renumber the side pot.
    QTest::newRow("odds only in a side pot") << "ann" << playing << "" << true << -1 << 1
                                             << "ann<br>$12.50<br>Side pot 1: 0.01%";
}

void TestTableInfoTexts::playerToolTip()
{
    QFETCH(QString, nickname);
    QFETCH(int, state);
    QFETCH(QString, info);
    QFETCH(bool, hideInfo);
    QFETCH(int, mainChance);
    QFETCH(int, sideChance);
    QFETCH(QString, expected);
    CGameModel m(1001);
    m.SetSeatCount(6);
    m.SetMoneyType('R');
    const quint8 seat = 2;
    // An empty nickname stands for an empty seat, so no player is created and none is asked for.
    if (!nickname.isEmpty()) {
        m.SetPlayer(seat, nickname);
        m.GetPlayer(seat)->SetInfoText(info);
    }
    // Money is held in cents: 1250 with money type 'R' is shown as $12.50.
    m.SetPlayerMoney(seat, 1250);
    m.SetPlayerState(seat, PlayerStates(state));
    // Pot 0 is the main pot; pot 1 is the one labelled "Side pot 1".
    m.SetWinningChance(0, seat, mainChance);
    m.SetWinningChance(1, seat, sideChance);
    m.SetPlayerToolTip(seat, CTableInfoTexts::BuildPlayerToolTip(m, seat, hideInfo));
    QCOMPARE(m.GetPlayerToolTip(seat), expected);
}

QTEST_MAIN(TestTableInfoTexts)
#include "tst_tableinfotexts.moc"
