/*
 * Checks how notes, tags and flags about other players move between the in-memory player models,
 * the buddy list and the player info table. Most tests put rows in directly or fill a model, call
 * one PlayerInfo function, and then read the other side. Models, lists, login state and clock are
 * shared singletons, so each test starts with freshly opened stores and ends by resetting the
 * login, buddy list and models. Loading, saving and updating act for the logged-in user, while the
 * synchronisation queries take the user name as an argument.
 */
#include "CCasinoTime.h"
#include "CPlayerInfoDB.h"
#include "CPlayerLists.h"
#include "CSettingsSync.h"
#include "CTestInstallation.h"
#include "CTestStores.h"
#include "CUserInfo.h"
#include "Pathes.h"
#include "PlayerInfo.h"
#include "SignalHelpers.h"

#include <QTest>

#include <memory>

using PlayerInfo::SPlayerInfoSyncElement;

// init() and cleanup() run around each test function and around each row of a table-driven one,
// while initTestCase() runs once before them.
class TestPlayerInfo : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void saveWritesFlags_data();
    void saveWritesFlags();
    void saveTwiceKeepsOneRowWithTheLaterTime();
    void saveNeedsUserAndNickname_data();
    void saveNeedsUserAndNickname();
    void loadAppliesFlags_data();
    void loadAppliesFlags();
    void loadOnlyTheUsersRows();
    void loadAgainListsBuddiesOnce();
    void loadNeedsAUser();
    void longNoteRoundTrip();
    void lastTimestamp();
    void syncListAfterATime();
    void namesWithQuotesAreJustNames_data();
    void namesWithQuotesAreJustNames();
    void insertReplacesAndKeepsRatingAndAvatar();
    void updateLeavesTagAndTime();

private:
    // An empty name means logged out.
    void LogIn(const QString& nick) { CUserInfo::GetInstance()->SetLoggedIn(nick); }
    // Writes straight to the database without going through PlayerInfo, so loading can be tested
    // apart from saving.
    bool AddRow(const QString& user, const QString& player, const QString& note, int tag, int flags, int rating,
                int avatar, int timestamp);
    // Gives each row as text in the order user, player, note, tag, flags, rating, avatar,
    // timestamp; tests index into it, for example 2 for the note and 7 for the time.
    QList<QStringList> Rows(const QString& where = QString());
    // Puts the casino clock at `utc` (a server time more than 5 s away realigns it).
    void SetCasinoTime(unsigned int utc);

    std::unique_ptr<CTestInstallation> m_pInstall;
};

void TestPlayerInfo::initTestCase()
{
    // The user object reads the configuration once, so the stores of the
    // first installation must be open when it is made.
    m_pInstall.reset(new CTestInstallation);
    QVERIFY(m_pInstall->IsValid());
    QVERIFY(TestStores::OpenAll());
    CUserInfo::GetInstance();
    // The stores are closed before the installation is dropped, so no database file is open when
    // its folder goes away.
    TestStores::CloseAll();
    m_pInstall.reset();
}

// The installation must exist before the stores are opened, because the database paths depend on
// it.
void TestPlayerInfo::init()
{
    m_pInstall.reset(new CTestInstallation);
    QVERIFY(m_pInstall->IsValid());
    QVERIFY(TestStores::OpenAll());
}

// Undoes the shared state in dependency order: login and buddy list first, then the models, then
// one turn of the event loop while the stores are still open, and the installation last.
void TestPlayerInfo::cleanup()
{
    CUserInfo::GetInstance()->SetLoggedIn(QString());
    CPlayerLists::GetInstance()->ResetBuddyList();
    CPlayerModel::DestroyInstances();
    SpinEventLoop();
    TestStores::CloseAll();
    m_pInstall.reset();
}

bool TestPlayerInfo::AddRow(const QString& user, const QString& player, const QString& note, int tag, int flags,
                            int rating, int avatar, int timestamp)
{
    // The values are bound to placeholders, so names with quotes reach the table unchanged.
    return TestStores::Exec(
        Pathes::PlayerInfoDB(),
        {QStringLiteral("INSERT INTO tbl_playerinfo (PIN_cUser, PIN_cPlayer, PIN_cNote, PIN_iTagID, "
                        "PIN_iPlayerFlags, PIN_iRating, PIN_iCustomAvatar, PIN_iTimestamp) "
                        "VALUES (?, ?, ?, ?, ?, ?, ?, ?)")},
        {{user, player, note, tag, flags, rating, avatar, timestamp}});
}

// The condition is inserted as it is and must bring its own WHERE; empty means the whole table.
// The sorting makes the result comparable as a whole.
QList<QStringList> TestPlayerInfo::Rows(const QString& where)
{
    return TestStores::Query(Pathes::PlayerInfoDB(),
                             QStringLiteral("SELECT PIN_cUser, PIN_cPlayer, PIN_cNote, PIN_iTagID, PIN_iPlayerFlags, "
                                            "PIN_iRating, PIN_iCustomAvatar, PIN_iTimestamp FROM tbl_playerinfo ") +
                                 where + QStringLiteral(" ORDER BY PIN_cUser, PIN_cPlayer"));
}

void TestPlayerInfo::SetCasinoTime(unsigned int utc)
{
    // Held still, so the time a save reads is the one set here.
    CCasinoTime::GetInstance()->SetTicking(false);
    CCasinoTime::GetInstance()->SetTimeUTCServer(utc);
    // A failure here leaves only this helper. The calling test goes on, but Qt Test has already
    // recorded it as failed.
    QCOMPARE(CCasinoTime::GetInstance()->GetTimeUTC(), utc);
}

void TestPlayerInfo::saveWritesFlags_data()
{
    QTest::addColumn<bool>("buddy");
    QTest::addColumn<bool>("blocked");
    QTest::addColumn<bool>("chatBlock");
    QTest::addColumn<QString>("flags");
    // Buddy is 1, blocked is 4 and chat block is 8, so all three give 1 + 4 + 8 = 13. The bit with
    // value 2 is not produced by any of these settings.
    QTest::newRow("all three") << true << true << true << "13";
    QTest::newRow("chat block only") << false << false << true << "8";
    QTest::newRow("buddy only") << true << false << false << "1";
    QTest::newRow("blocked only") << false << true << false << "4";
    QTest::newRow("none") << false << false << false << "0";
}

void TestPlayerInfo::saveWritesFlags()
{
    QFETCH(bool, buddy);
    QFETCH(bool, blocked);
    QFETCH(bool, chatBlock);
    QFETCH(QString, flags);
    SetCasinoTime(1800000000u);
    LogIn(QStringLiteral("me"));
    CPlayerModel* pModel = CPlayerModel::GetInstance(QStringLiteral("them"));
    pModel->SetBuddy(buddy);
    pModel->SetBuddyBlocked(blocked);
    pModel->SetChatBlock(chatBlock);
    pModel->SetNotes(QStringLiteral("it's \"fine\""));
    pModel->SetTagID(3);
    // Above 127, so a rating squeezed through a signed byte would come back negative.
    pModel->SetRating(200);
    pModel->SetCustomAvatar(0);
    QVERIFY(PlayerInfo::SaveInfo(QStringLiteral("them")));
    QCOMPARE(Rows(), QList<QStringList>({{"me", "them", "it's \"fine\"", "3", flags, "200", "0", "1800000000"}}));
    // Saving a local change arms the synchronisation timer; importing a row, tested further down,
    // does not.
    QVERIFY(CSettingsSync::GetInstance()->IsSyncTimerActive());
}

void TestPlayerInfo::saveTwiceKeepsOneRowWithTheLaterTime()
{
    LogIn(QStringLiteral("me"));
    CPlayerModel* pModel = CPlayerModel::GetInstance(QStringLiteral("them"));
    pModel->SetNotes(QStringLiteral("first"));
    SetCasinoTime(1800000000u);
    QVERIFY(PlayerInfo::SaveInfo(QStringLiteral("them")));
    pModel->SetNotes(QStringLiteral("second"));
    // The 600 seconds between the two saves are far beyond the 5 seconds below which the clock
    // would not be realigned.
    SetCasinoTime(1800000600u);
    QVERIFY(PlayerInfo::SaveInfo(QStringLiteral("them")));
    const QList<QStringList> rows = Rows();
    // The pair of user and player identifies a row, so the second save replaces the first instead
    // of adding to it.
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows.first().at(2), QStringLiteral("second"));
    QCOMPARE(rows.first().at(7), QStringLiteral("1800000600"));
}

// Each row leaves out exactly one of the two required names.
void TestPlayerInfo::saveNeedsUserAndNickname_data()
{
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("player");
    QTest::newRow("logged out") << QString() << "them";
    QTest::newRow("empty nickname") << "me" << QString();
}

void TestPlayerInfo::saveNeedsUserAndNickname()
{
    QFETCH(QString, user);
    QFETCH(QString, player);
    LogIn(user);
    CPlayerModel::GetInstance(player)->SetNotes(QStringLiteral("x"));
    QVERIFY(!PlayerInfo::SaveInfo(player));
    // The refusal is not only reported; nothing may have been written either.
    QVERIFY(Rows().isEmpty());
}

void TestPlayerInfo::loadAppliesFlags_data()
{
    QTest::addColumn<int>("flags");
    QTest::addColumn<int>("rating");
    QTest::addColumn<bool>("listed");
    QTest::addColumn<bool>("blocked");
    QTest::addColumn<bool>("chatBlock");
    QTest::addColumn<int>("modelRating");
    // 5 is 1 + 4, so the player is both listed as a buddy and blocked; one does not exclude the
    // other.
    QTest::newRow("buddy and blocked") << 5 << 4 << true << true << false << 4;
    // The bit with value 2 has no visible effect on loading.
    QTest::newRow("bit 1 only") << 2 << 4 << false << false << false << 4;
    QTest::newRow("chat block") << 8 << 4 << false << false << true << 4;
    // Only the low byte counts: 0x10D becomes 0x0D, which is 1 + 4 + 8, and the rating 0x1FF
    // becomes 255.
    QTest::newRow("bits above the low byte") << 0x10D << 0x1FF << true << true << true << 255;
    // 0x100 has an empty low byte, so no flag may be set.
    QTest::newRow("high bits only") << 0x100 << 0 << false << false << false << 0;
}

void TestPlayerInfo::loadAppliesFlags()
{
    QFETCH(int, flags);
    QFETCH(int, rating);
    QFETCH(bool, listed);
    QFETCH(bool, blocked);
    QFETCH(bool, chatBlock);
    QFETCH(int, modelRating);
    QVERIFY(AddRow(QStringLiteral("me"), QStringLiteral("them"), QStringLiteral("note"), 6, flags, rating, 0, 100));
    LogIn(QStringLiteral("me"));
    QVERIFY(PlayerInfo::LoadInfo());
    CPlayerModel* pModel = CPlayerModel::GetInstance(QStringLiteral("them"));
    CPlayerLists* pLists = CPlayerLists::GetInstance();
    // The buddy bit shows up as an entry in the list and not as the flag on the model.
    QCOMPARE(pLists->GetBuddyList().size(), listed ? 1 : 0);
    if (listed)
        QCOMPARE(pLists->GetBuddyList().first().data(), pModel);
    QVERIFY(!pModel->GetBuddy()); // listing leaves the flag alone
    QCOMPARE(pModel->GetBuddyBlocked(), blocked);
    QCOMPARE(pModel->GetChatBlock(), chatBlock);
    QCOMPARE(int(pModel->GetRating()), modelRating);
    QCOMPARE(pModel->GetNotes(), QStringLiteral("note"));
    QCOMPARE(pModel->GetTagID(), 6u);
}

void TestPlayerInfo::loadOnlyTheUsersRows()
{
    // A user name that would widen a spliced condition is only a name.
    QVERIFY(AddRow(QStringLiteral("x' OR '1'='1"), QStringLiteral("mine"), QStringLiteral("n1"), 0, 0, 0, 0, 1));
    // Carries the buddy flag, so if this row were loaded by mistake it would also appear in the
    // buddy list.
    QVERIFY(AddRow(QStringLiteral("other"), QStringLiteral("theirs"), QStringLiteral("n2"), 0, 1, 0, 0, 1));
    LogIn(QStringLiteral("x' OR '1'='1"));
    QVERIFY(PlayerInfo::LoadInfo());
    QCOMPARE(CPlayerModel::GetInstance(QStringLiteral("mine"))->GetNotes(), QStringLiteral("n1"));
    // IsExisting() is asked because GetInstance() would create the model and hide the answer.
    QVERIFY(!CPlayerModel::IsExisting(QStringLiteral("theirs")));
    QVERIFY(CPlayerLists::GetInstance()->GetBuddyList().isEmpty());
}

void TestPlayerInfo::loadAgainListsBuddiesOnce()
{
    // Every synchronisation import loads the rows again.
    QVERIFY(AddRow(QStringLiteral("me"), QStringLiteral("pal"), QString(), 0, 1, 0, 0, 1));
    QVERIFY(AddRow(QStringLiteral("me"), QStringLiteral("stranger"), QString(), 0, 0, 0, 0, 1));
    LogIn(QStringLiteral("me"));
    QVERIFY(PlayerInfo::LoadInfo());
    // Added between two loads, so the second load has to take up the new buddy while leaving the
    // known one listed once. Its flags 5 also include blocked, which does not keep it off the
    // list.
    QVERIFY(AddRow(QStringLiteral("me"), QStringLiteral("newpal"), QString(), 0, 5, 0, 0, 2));
    QVERIFY(PlayerInfo::LoadInfo());
    QVERIFY(PlayerInfo::LoadInfo());
    CPlayerLists* pLists = CPlayerLists::GetInstance();
    const CPlayerLists::TBuddyList& list = pLists->GetBuddyList();
    QCOMPARE(list.size(), 2);
    // A repeated load keeps the position of a known buddy and puts the new one behind it.
    QCOMPARE(list.at(0).data(), CPlayerModel::GetInstance(QStringLiteral("pal")));
    QCOMPARE(list.at(1).data(), CPlayerModel::GetInstance(QStringLiteral("newpal")));
    CPlayerModel::GetInstance(QStringLiteral("pal"))->SetOnline(true);
    // Only one of the two was set online; a duplicate entry would make these counts add up to more
    // than two.
    QCOMPARE(pLists->GetOnlineBuddiesCount(), 1);
    QCOMPARE(pLists->GetOfflineBuddiesCount(), 1);
}

void TestPlayerInfo::loadNeedsAUser()
{
    QVERIFY(AddRow(QStringLiteral("me"), QStringLiteral("pal"), QStringLiteral("n"), 0, 1, 0, 0, 1));
    // Nobody is logged in at this point, so the load must report failure and make no model from
    // the stored row.
    QVERIFY(!PlayerInfo::LoadInfo());
    QVERIFY(!CPlayerModel::IsExisting(QStringLiteral("pal")));
    // Logged in without rows is a success.
    LogIn(QStringLiteral("newcomer"));
    QVERIFY(PlayerInfo::LoadInfo());
    QVERIFY(CPlayerLists::GetInstance()->GetBuddyList().isEmpty());
}

void TestPlayerInfo::longNoteRoundTrip()
{
    // 103 characters with a non-ASCII letter and both kinds of quotes, so shortening, a wrong
    // encoding or bad quoting would each change the text.
    const QString note = QString(100, QLatin1Char('n')) + QStringLiteral("ø'\"");
    LogIn(QStringLiteral("me"));
    CPlayerModel::GetInstance(QStringLiteral("them"))->SetNotes(note);
    QVERIFY(PlayerInfo::SaveInfo(QStringLiteral("them")));
    CUserInfo::GetInstance()->SetLoggedIn(QString());
    // Without this the note would still sit in the old model and the comparison would prove
    // nothing about the database.
    CPlayerModel::DestroyInstances();
    SpinEventLoop();
    LogIn(QStringLiteral("me"));
    QVERIFY(PlayerInfo::LoadInfo());
    QCOMPARE(CPlayerModel::GetInstance(QStringLiteral("them"))->GetNotes(), note);
}

void TestPlayerInfo::lastTimestamp()
{
    // With no rows there is no highest time, and the answer is 0 and not an error.
    QCOMPARE(PlayerInfo::GetLastTimestamp(QStringLiteral("me")), 0u);
    QVERIFY(AddRow(QStringLiteral("me"), QStringLiteral("a"), QString(), 0, 0, 0, 0, 100));
    QVERIFY(AddRow(QStringLiteral("me"), QStringLiteral("b"), QString(), 0, 0, 0, 0, 250));
    // Later than both rows of "me", so it would show up as 900 if the user were ignored.
    QVERIFY(AddRow(QStringLiteral("you"), QStringLiteral("c"), QString(), 0, 0, 0, 0, 900));
    QCOMPARE(PlayerInfo::GetLastTimestamp(QStringLiteral("me")), 250u);
    QCOMPARE(PlayerInfo::GetLastTimestamp(QStringLiteral("nobody")), 0u);
}

void TestPlayerInfo::syncListAfterATime()
{
    QVERIFY(AddRow(QStringLiteral("me"), QStringLiteral("a"), QStringLiteral("na"), 2, 13, 9, 9, 250));
    QVERIFY(AddRow(QStringLiteral("me"), QStringLiteral("b"), QStringLiteral("nb"), 3, 2, 0, 0, 251));
    QVERIFY(AddRow(QStringLiteral("you"), QStringLiteral("c"), QStringLiteral("nc"), 0, 0, 0, 0, 900));
    // AddRow() takes a number as tag and fills all the columns, so this row is written by hand:
    // its tag is text, and note and flags are left unset.
    QVERIFY(TestStores::Exec(Pathes::PlayerInfoDB(),
                             {QStringLiteral("INSERT INTO tbl_playerinfo (PIN_cUser, PIN_cPlayer, PIN_iTagID, "
                                             "PIN_iTimestamp) VALUES ('me', 'd', 'abc', 300)")}));
    // The limit itself is excluded: the row at 250 stays out, while those at 251 and 300 come in.
    const QList<SPlayerInfoSyncElement> list = PlayerInfo::GetSyncList(QStringLiteral("me"), 250);
    QCOMPARE(list.size(), 2);
    QStringList players;
    for (const SPlayerInfoSyncElement& e : list)
        players << e.strPlayer;
    // Sorted here, so the test does not depend on the order in which the list is returned.
    players.sort();
    QCOMPARE(players, QStringList({"b", "d"}));
    for (const SPlayerInfoSyncElement& e : list) {
        QCOMPARE(e.strUser, QStringLiteral("me"));
        if (e.strPlayer == QLatin1String("b")) {
            QCOMPARE(e.strNote, QStringLiteral("nb"));
            QCOMPARE(e.ulTagID, 3u);
            // The flags are handed on as stored, including the bit that loading ignores.
            QCOMPARE(e.ulFlags, 2u);
            QCOMPARE(e.ulTimestamp, 251u);
        } else {
            // A tag that is no number and a NULL note and flags read as 0 and empty.
            QCOMPARE(e.ulTagID, 0u);
            QCOMPARE(e.ulFlags, 0u);
            QVERIFY(e.strNote.isEmpty());
        }
    }
    // From 0 on, the rows a, b and d of this user are returned; the one of "you" is still left
    // out.
    QCOMPARE(PlayerInfo::GetSyncList(QStringLiteral("me"), 0).size(), 3);
    QVERIFY(PlayerInfo::GetSyncList(QStringLiteral("me"), 300).isEmpty());
}

void TestPlayerInfo::namesWithQuotesAreJustNames_data()
{
    QTest::addColumn<QString>("user");
    QTest::newRow("double quote") << "o\"neil";
    QTest::newRow("single quote") << "o'neil";
    // Spliced between double quotes, this name would turn the condition into one that holds for
    // both rows.
    QTest::newRow("closing condition") << "me\" OR \"1\"=\"1";
}

void TestPlayerInfo::namesWithQuotesAreJustNames()
{
    QFETCH(QString, user);
    QVERIFY(AddRow(user, QStringLiteral("p"), QString(), 0, 0, 0, 0, 10));
    QVERIFY(AddRow(QStringLiteral("me"), QStringLiteral("q"), QString(), 0, 0, 0, 0, 20));
    const QList<SPlayerInfoSyncElement> list = PlayerInfo::GetSyncList(user, 0);
    // A condition that had been widened would return 2 rows here, and the time below would be 20
    // instead of 10.
    QCOMPARE(list.size(), 1);
    QCOMPARE(list.first().strUser, user);
    QCOMPARE(PlayerInfo::GetLastTimestamp(user), 10u);
}

void TestPlayerInfo::insertReplacesAndKeepsRatingAndAvatar()
{
    QVERIFY(AddRow(QStringLiteral("me"), QStringLiteral("a"), QStringLiteral("old"), 1, 1, 7, 1234, 100));
    // Starts with a new synchronisation object, so a timer armed earlier cannot blur the last
    // check of this test.
    CSettingsSync::DestroyInstance();
    SpinEventLoop();
    LogIn(QStringLiteral("me"));

    SPlayerInfoSyncElement existing;
    existing.strUser = QStringLiteral("me");
    existing.strPlayer = QStringLiteral("a");
    existing.strNote = QStringLiteral("new");
    existing.ulTagID = 9;
    existing.ulFlags = 2; // kept as received
    // Older than the stored 100 and accepted all the same: inserting does not compare times, so
    // the caller has to decide which entry is the newer one.
    existing.ulTimestamp = 50;
    QVERIFY(PlayerInfo::InsertPlayerInfo(existing));

    SPlayerInfoSyncElement fresh = existing;
    fresh.strPlayer = QStringLiteral("b");
    // Above 2147483647, so the time must stay unsigned on its way into the table.
    fresh.ulTimestamp = 4000000000u;
    QVERIFY(PlayerInfo::InsertPlayerInfo(fresh));

    // The replaced row keeps rating 7 and avatar 1234, which the sync element has no part in here;
    // the new row gets 0 for both.
    QCOMPARE(Rows(), QList<QStringList>({{"me", "a", "new", "9", "2", "7", "1234", "50"},
                                         {"me", "b", "new", "9", "2", "0", "0", "4000000000"}}));
    // An import must not arm the timer, or each one received would set off another
    // synchronisation.
    QVERIFY(!CSettingsSync::GetInstance()->IsSyncTimerActive());
}

void TestPlayerInfo::updateLeavesTagAndTime()
{
    QVERIFY(AddRow(QStringLiteral("me"), QStringLiteral("a"), QStringLiteral("old"), 5, 0, 1, 1, 100));
    CPlayerModel* pModel = CPlayerModel::GetInstance(QStringLiteral("a"));
    pModel->SetNotes(QStringLiteral("updated"));
    pModel->SetBuddy(true);
    pModel->SetChatBlock(true);
    pModel->SetRating(3);
    // Set only to show that it is not written: the stored tag stays 5.
    pModel->SetTagID(8);
    QVERIFY(!PlayerInfo::UpdateInfo(QStringLiteral("a"))); // nobody logged in
    LogIn(QStringLiteral("me"));
    QVERIFY(PlayerInfo::UpdateInfo(QStringLiteral("a")));
    // Flags are 1 + 8 = 9, and the avatar turns from 1 to 0 because the model's value is written
    // although the test did not set one. The time stays 100, so this change does not count as
    // newer for the synchronisation.
    QCOMPARE(Rows(), QList<QStringList>({{"me", "a", "updated", "5", "9", "3", "0", "100"}}));
    // A missing row is not made.
    CPlayerModel::GetInstance(QStringLiteral("absent"))->SetNotes(QStringLiteral("x"));
    // Only the row count is checked afterwards; the return value for a missing row is not pinned
    // down by this test.
    PlayerInfo::UpdateInfo(QStringLiteral("absent"));
    QCOMPARE(Rows().size(), 1);
}

QTEST_GUILESS_MAIN(TestPlayerInfo)
#include "tst_playerinfo.moc"
