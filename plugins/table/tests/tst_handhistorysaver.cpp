/*
 * Checks what becomes of a user's own hand once the saver has it. Its text is appended at once to
 * the table's day file, while its row waits in a queue for a batch written by timer, logout or
 * shutdown. Texts that cannot be written are held, and rows the store refuses stay in memory or go
 * to a waiting file. The tests block these ways one after another and compare order, counts and
 * bytes. Two of them start this program again as a child, because a file size limit and a kill
 * strike a whole process; main() tells the roles apart.
 */
#include "CCasinoInfo.h"
#include "CCasinoTime.h"
#include "CHandHistoryDB.h"
#include "CLocalDB.h"
#include "CHandHistoryModel.h"
#include "CHandHistorySaver.h"
#include "CMessageBox.h"
#include "CSecretStore.h"
#include "CSettings.h"
#include "CTableFixture.h"
#include "CTestStores.h"
#include "CUnopenableFile.h"
#include "CUserInfo.h"
#include "HandHistoryRecords.h"

#include <QDirIterator>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>

#include <csignal>
#include <memory>
#include <sys/resource.h>
#include <sys/stat.h>

using namespace HandHistoryRecords;
using Model = CHandHistoryModel;
using Saver = CHandHistorySaver;

namespace {
constexpr quint32 TableID = 4711;
constexpr quint32 Now = 1800000000;
// The UTF-8 byte order mark, expected once, at the start of a day file the saver creates.
const QByteArray Bom("\xEF\xBB\xBF");
const char* const ChildArgument = "--handhistory-child";

// The second value of a seat is the amount won, which the row tests read back for the user who
// saved the hand. The final true marks the hand as the user's own.
Model::SHandHistoryInfo Hand(quint32 gameId, const QString& text, quint32 start = Now,
                             const QList<SSeat>& seats = {{"alice", 300}, {"bob", 0}})
{
    return Model::SHandHistoryInfo{MakeRecord(gameId, TableID, "Twenty Chars Table 1", seats), text, start, true};
}

// A hand of a second table, whose day file is another.
Model::SHandHistoryInfo OtherTableHand(quint32 gameId, const QString& text)
{
    return Model::SHandHistoryInfo{MakeRecord(gameId, TableID + 1, "Other Table", {{"alice", 0}}), text, Now, true};
}

// The warnings logged while it lives, passed on as well.
class CWarnings
{
public:
    // The pointer is set before the handler is installed, as Handler() uses it without a check. It
    // is static because Qt's handler is a plain function, so one object at a time may live.
    CWarnings() { s_pThis = this, m_pPrevious = qInstallMessageHandler(&Handler); }
    ~CWarnings()
    {
        // The old handler goes back first, so that no later message reaches Handler() with the
        // pointer cleared.
        qInstallMessageHandler(m_pPrevious);
        s_pThis = nullptr;
    }
    int Count(const QString& part) const { return m_lstLines.filter(part).size(); }

private:
    static void Handler(QtMsgType type, const QMessageLogContext& context, const QString& message)
    {
        if (type == QtWarningMsg)
            s_pThis->m_lstLines << message;
        // Inside a test the previous handler is QtTest's, which needs the messages for
        // ignoreMessage() and for its log.
        s_pThis->m_pPrevious(type, context, message);
    }
    static CWarnings* s_pThis;
    QtMessageHandler m_pPrevious = nullptr;
    QStringList m_lstLines;
};
CWarnings* CWarnings::s_pThis = nullptr;

QByteArray FileBytes(const QString& path)
{
    QFile file(path);
    // The marker keeps a file that cannot be opened apart from an empty one when bytes are
    // compared.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// Reads the store by its path and returns values as text. The order by game id keeps the expected
// lists independent of the order of writing.
QList<QStringList> Rows(const QString& columns)
{
    return TestStores::Query(CHandHistoryDB::GetInstance()->GetPath(),
                             QStringLiteral("SELECT ") + columns + QStringLiteral(" FROM ") +
                                 CHandHistoryDB::strTableName + QStringLiteral(" ORDER BY PHH_iGameID"));
}

// The environment a saver needs, in this process or a child: the shipped
// installation, its stores, a home folder for the personal folder, a user.
struct SSaverWorld
{
    // HOME is set before anything else, because the personal folder is looked up below it. valid
    // stays false if the environment fails or no personal folder is found, so a caller checks it
    // before using the saver.
    explicit SSaverWorld(const QString& home)
    {
        qputenv("HOME", home.toLocal8Bit());
        env.reset(new CTableTestEnvironment);
        if (!env->IsValid())
            return;
        CCasinoTime::GetInstance()->SetTicking(false);
        CCasinoTime::GetInstance()->SetTimeUTCServer(Now);
        CSettings::GetInstance()->SetSaveHandHistory(true, nullptr, false);
        CCasinoInfo::GetInstance()->InitPersonalDirPath();
        CUserInfo::GetInstance()->SetLoggedIn(QStringLiteral("alice"));
        valid = !CCasinoInfo::GetInstance()->GetPersonalDirPath().isEmpty();
    }
    std::unique_ptr<CTableTestEnvironment> env;
    bool valid = false;
};

// The day file for the default table of Hand(). It follows the saver's own rule, which
// dayFolderOfTheStart() compares with a path written out in full.
QString TextFile(quint32 start = Now)
{
    return Saver::TextFilePath(CCasinoInfo::GetInstance()->GetPersonalDirPath(), QStringLiteral("alice"),
                               QStringLiteral("Twenty Chars Table 1"), start);
}
} // namespace

// The day's text files and the batched rows of the user's own hands: paths,
// byte order mark, whole hands only after a full disk or a kill, one row per
// user and game id, written under the nick that played, never lost to a
// deferred delete or a failed commit.
class TestHandHistorySaver : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void sanitisedNames_data();
    void sanitisedNames();
    void dayFolderOfTheStart();
    void byteOrderMarkOnlyInANewFile();
    void tailKeptBeforeTheNextHand_data();
    void tailKeptBeforeTheNextHand();
    void noRegularFileRefused();
    void unwritableFileHoldsOnlyItsOwnHands();
    void batchRows();
    void sameGameIdOneRow();
    void userSwitchInsideABatch();
    void writtenAtShutdownAndLogout_data();
    void writtenAtShutdownAndLogout();
    void failedCommitKeepsTheBatch();
    void unstoredRowsWaitForTheNextStart_data();
    void unstoredRowsWaitForTheNextStart();
    void unstoredFileNotOursIsKept_data();
    void unstoredFileNotOursIsKept();
    void diskFullHoldsTheHand();
    void killedInMidBatch();

private:
    QTemporaryDir m_Home;
    QString m_strPersonal;
    std::unique_ptr<SSaverWorld> m_pWorld;
};

void TestHandHistorySaver::initTestCase()
{
    QVERIFY(m_Home.isValid());
    m_pWorld.reset(new SSaverWorld(m_Home.path()));
    QVERIFY(m_pWorld->valid);
    m_strPersonal = CCasinoInfo::GetInstance()->GetPersonalDirPath();
}

// Destroying the saver can still write rows, so it and the pending deferred deletes come before
// the environment with its stores is released.
void TestHandHistorySaver::cleanupTestCase()
{
    Model::DestroyInstances();
    Saver::DestroyInstance();
    CUserInfo::GetInstance()->SetLoggedIn(QString());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    m_pWorld.reset();
}

// Some tests leave bob or nobody logged in, and the user at the time of Save() decides whose hand
// it is.
void TestHandHistorySaver::init()
{
    CUserInfo::GetInstance()->SetLoggedIn(QStringLiteral("alice"));
}

// The saver goes first, because destroying it writes what is still queued; rows deleted earlier
// would be followed by new ones for the next test. The day files go too, since the saver appends
// to a file that exists.
void TestHandHistorySaver::cleanup()
{
    Saver::DestroyInstance();
    Model::DestroyInstances();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(CHandHistoryDB::GetInstance()->Exec(QStringLiteral("DELETE FROM ") + CHandHistoryDB::strTableName));
    QDir(m_strPersonal + QStringLiteral("/HandHistory")).removeRecursively();
}

// Refused characters become underscores one for one. Control characters are removed instead,
// except the line feed, which becomes an underscore. One dot or two would mean the folder itself
// or its parent, so they give an empty name, and this is decided after the removal: two dots
// between control characters end empty as well.
void TestHandHistorySaver::sanitisedNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("sanitised");
    QTest::newRow("space, slash, colon") << "a b/c:d" << "a_b_c_d";
    QTest::newRow("colon and space") << ": " << "__";
    QTest::newRow("every refused character") << "\\*?\"<>|\n" << "________";
    QTest::newRow("valid today") << "Table_1-x.y" << "Table_1-x.y";
    QTest::newRow("full width") << "Twenty Chars Table 1" << "Twenty_Chars_Table_1";
    QTest::newRow("control characters go") << "a\x01\tb\x7f" << "ab";
    QTest::newRow("dot") << "." << "";
    QTest::newRow("dot dot") << ".." << "";
    QTest::newRow("dot dot after control characters") << "\x02..\x03" << "";
    QTest::newRow("three dots stay") << "..." << "...";
    QTest::newRow("empty") << "" << "";
    QTest::newRow("only control characters") << "\x01\x02" << "";
}

void TestHandHistorySaver::sanitisedNames()
{
    QFETCH(QString, name);
    QFETCH(QString, sanitised);
    QCOMPARE(Saver::SanitiseName(name), sanitised);
    const QString path = Saver::TextFilePath(QStringLiteral("/p"), name, QStringLiteral("t"), Now);
    // A name with nothing left gives no path at all, not one that lacks a folder.
    QCOMPARE(path.isEmpty(), sanitised.isEmpty());
}

void TestHandHistorySaver::dayFolderOfTheStart()
{
    // Built in local time because the day folder follows the local calendar; a time built in UTC
    // could fall on another day, depending on the time zone.
    const QDateTime late(QDate(2026, 3, 1), QTime(23, 59, 30), Qt::LocalTime);
    const quint32 start = quint32(late.toSecsSinceEpoch());
    QCOMPARE(Saver::TextFilePath(QStringLiteral("/p"), QStringLiteral("al ice"), QStringLiteral("T: 1"), start),
             QStringLiteral("/p/HandHistory/al_ice/2026-03-01/T__1.txt"));
    // Saved after midnight, the hand still goes to its start's day.
    Saver::GetInstance()->Save(Hand(1, QStringLiteral("late hand\n"), start));
    // The clock stands at Now, months after this start, so the folder can only come from the
    // hand's own time.
    QVERIFY(QFileInfo(TextFile(start)).isFile());
    QVERIFY(TextFile(start).contains(QStringLiteral("/2026-03-01/")));
}

void TestHandHistorySaver::byteOrderMarkOnlyInANewFile()
{
    Saver* saver = Saver::GetInstance();
    saver->Save(Hand(1, QStringLiteral("first é\n")));
    saver->Save(Hand(2, QStringLiteral("second\n")));
    // Three line feeds follow each text. With the one that ends the text itself, four stand
    // between two hands.
    QCOMPARE(FileBytes(TextFile()), Bom + QByteArray("first \xC3\xA9\n\n\n\nsecond\n\n\n\n"));
}

void TestHandHistorySaver::tailKeptBeforeTheNextHand_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QByteArray>("after");
    // Whatever is in the file stays: a tail that does not end a hand is only
    // closed with line feeds before the next hand.
    QTest::newRow("whole hands") << Bom + "one\n\n\n\n" << Bom + "one\n\n\n\nthree\n\n\n\n";
    // The tail is filled up to three line feeds and no further: "tw" gets three, "two" with one
    // line feed gets two more, with two it gets one more, and a whole separator gets none.
    QTest::newRow("torn second hand") << Bom + "one\n\n\n\ntw" << Bom + "one\n\n\n\ntw\n\n\nthree\n\n\n\n";
    QTest::newRow("torn separator") << Bom + "one\n\n\n\ntwo\n\n" << Bom + "one\n\n\n\ntwo\n\n\nthree\n\n\n\n";
    QTest::newRow("last hand ends in one line feed")
        << Bom + "one\n\n\n\ntwo\n" << Bom + "one\n\n\n\ntwo\n\n\nthree\n\n\n\n";
    QTest::newRow("one hand without byte order mark") << QByteArray("one\n") << QByteArray("one\n\n\nthree\n\n\n\n");
    // Carriage returns between the line feeds do not break the count, so four CR LF pairs end a
    // hand. The new hand is still written with plain line feeds.
    QTest::newRow("CR LF day file") << Bom + "one\r\n\r\n\r\n\r\ntwo\r\n\r\n\r\n\r\n"
                                    << Bom + "one\r\n\r\n\r\n\r\ntwo\r\n\r\n\r\n\r\nthree\n\n\n\n";
    QTest::newRow("CR LF hand without separator") << QByteArray("one\r\n") << QByteArray("one\r\n\n\nthree\n\n\n\n");
    // The file is not empty, so no new mark is written, although the old one is incomplete.
    QTest::newRow("torn byte order mark") << QByteArray("\xEF") << QByteArray("\xEF\n\n\nthree\n\n\n\n");
    // However long the torn part is, it stays whole; the line feeds added depend on the file's end
    // alone.
    QTest::newRow("long torn tail") << Bom + "one\n\n\n\n" + QByteArray(200000, 'x')
                                    << Bom + "one\n\n\n\n" + QByteArray(200000, 'x') + "\n\n\nthree\n\n\n\n";
}

void TestHandHistorySaver::tailKeptBeforeTheNextHand()
{
    QFETCH(QByteArray, before);
    QFETCH(QByteArray, after);
    const QString path = TextFile();
    QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(before);
    file.close();
    const Model::SHandHistoryInfo hand = Hand(3, QStringLiteral("three\n"));
    // Called directly and not through Save(), so that the return value tells whether the text
    // reached the file.
    QVERIFY(Saver::GetInstance()->SaveTextualHandHistory(&hand));
    QCOMPARE(FileBytes(path), after);
}

void TestHandHistorySaver::noRegularFileRefused()
{
    // A pipe in the file's place would block the client forever.
    const QString path = TextFile();
    QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
    QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("held for .* - not a regular file$")));
    Saver* saver = Saver::GetInstance();
    saver->Save(Hand(1, QStringLiteral("hand\n")));
    // The text is held for a later try. The row does not depend on it and waits in the queue as
    // usual.
    QCOMPARE(saver->GetHeldTextCount(), 1);
    QCOMPARE(saver->GetQueuedCount(), 1);
}

void TestHandHistorySaver::unwritableFileHoldsOnlyItsOwnHands()
{
    // A folder in one table's day file's place; the other table's file is
    // fine and must not wait for it.
    const QString blocked = TextFile();
    QVERIFY(QDir().mkpath(blocked));
    const QString other =
        Saver::TextFilePath(m_strPersonal, QStringLiteral("alice"), QStringLiteral("Other Table"), Now);
    Saver* saver = Saver::GetInstance();
    CWarnings warnings;
    saver->Save(Hand(1, QStringLiteral("one\n")));
    saver->Save(OtherTableHand(2, QStringLiteral("two\n")));
    saver->Save(Hand(3, QStringLiteral("three\n")));
    saver->Save(OtherTableHand(4, QStringLiteral("four\n")));
    QCOMPARE(FileBytes(other), Bom + "two\n\n\n\nfour\n\n\n\n");
    QCOMPARE(saver->GetHeldTextCount(), 2);
    // Told once, in the log and in a message, however often it fails.
    QVERIFY(QMetaObject::invokeMethod(const_cast<QTimer*>(&saver->GetMaxSaveTimer()), "timeout"));
    QCOMPARE(saver->GetHeldTextCount(), 2);
    QCOMPARE(warnings.Count(QStringLiteral("cannot be written")), 1);
    // The message box is a child of the saver, which is how the tests count it.
    QCOMPARE(saver->findChildren<CMessageBox*>().size(), 1);

    // Writable again: the held hands arrive in their order, before the next.
    QVERIFY(QDir(blocked).removeRecursively());
    saver->Save(Hand(5, QStringLiteral("five\n")));
    QCOMPARE(saver->GetHeldTextCount(), 0);
    QCOMPARE(FileBytes(blocked), Bom + "one\n\n\n\nthree\n\n\n\nfive\n\n\n\n");
    QCOMPARE(FileBytes(other), Bom + "two\n\n\n\nfour\n\n\n\n");
}

void TestHandHistorySaver::batchRows()
{
    Saver* saver = Saver::GetInstance();
    saver->Save(Hand(10, QStringLiteral("ten\n"), Now, {{"bob", 50}, {"alice", 300}, {"", 0}}));
    // No event loop runs in the test, so neither timer can fire by itself before the checks below.
    QVERIFY(saver->GetMaxSaveTimer().isActive());
    QVERIFY(saver->GetSingleSaveTimer().isActive());
    QCOMPARE(saver->GetMaxSaveTimer().interval(), 15000);
    QCOMPARE(saver->GetSingleSaveTimer().interval(), 30000);
    saver->Save(Hand(11, QStringLiteral("eleven\n"), Now + 1, {{"carol", 9}}));
    QVERIFY(Rows(QStringLiteral("PHH_iGameID")).isEmpty());

    // The first hand's timer writes both; the other timer is stopped by it.
    QVERIFY(QMetaObject::invokeMethod(const_cast<QTimer*>(&saver->GetMaxSaveTimer()), "timeout"));
    QVERIFY(!saver->GetSingleSaveTimer().isActive());
    QCOMPARE(saver->GetQueuedCount(), 0);
    const QList<QStringList> rows = Rows(QStringLiteral(
        "PHH_cUser, PHH_cTableName, PHH_iGameID, PHH_iTableID, PHH_cGameType, PHH_cMoneyType, PHH_cLimitType, "
        "PHH_cTableType, PHH_iWonMoney, PHH_cPlayers, PHH_iSeatCount, PHH_iCurrPlayer, PHH_iStakesLow, "
        "PHH_iBigBlind, PHH_iTimestamp, PHH_iHistoryVersion, PHH_cHistoryText, length(PHH_cHistoryData)"));
    QCOMPARE(rows.size(), 2);
    // The 300 won is alice's, found by her nick in the second seat. The seat count of 3 includes
    // the seat without a name, which is left out of PHH_cPlayers; PHH_iCurrPlayer is 2 where two
    // seats have a name. 1240 is the Base64 length of the 928-byte record.
    QCOMPARE(rows[0], (QStringList{"alice", "Twenty Chars Table 1", "10", "4711", "HOLD", "D", "N", "R", "300",
                                   "bob,alice,", "3", "2", "200", "200", QString::number(Now), "1", "ten\n", "1240"}));
    QCOMPARE(rows[1][8], QStringLiteral("0")); // alice had no seat
    QCOMPARE(rows[1][9], QStringLiteral("carol,"));
    QCOMPARE(rows[1][11], QStringLiteral("1"));
}

void TestHandHistorySaver::sameGameIdOneRow()
{
    Saver* saver = Saver::GetInstance();
    saver->Save(Hand(10, QStringLiteral("first\n")));
    QVERIFY(saver->SaveHandHistorys());
    // The second write replaces the stored row: it neither adds another nor fails on the id that
    // is already there.
    saver->Save(Hand(10, QStringLiteral("again\n")));
    QVERIFY(saver->SaveHandHistorys());
    QCOMPARE(Rows(QStringLiteral("PHH_cHistoryText")), (QList<QStringList>{{"again\n"}}));
}

void TestHandHistorySaver::userSwitchInsideABatch()
{
    Saver* saver = Saver::GetInstance();
    // Queued with the nick of this moment. Written under the nick of the later write, the row
    // would belong to bob and show his 0 for this hand instead of alice's 300.
    saver->Save(Hand(10, QStringLiteral("alice's\n")));
    CUserInfo::GetInstance()->SetLoggedIn(QStringLiteral("bob"));
    saver->Save(Hand(11, QStringLiteral("bob's\n"), Now, {{"bob", 7}}));
    QVERIFY(saver->SaveHandHistorys());
    QCOMPARE(Rows(QStringLiteral("PHH_cUser, PHH_iGameID, PHH_iWonMoney")),
             (QList<QStringList>{{"alice", "10", "300"}, {"bob", "11", "7"}}));
}

void TestHandHistorySaver::writtenAtShutdownAndLogout_data()
{
    QTest::addColumn<bool>("logout");
    QTest::newRow("shutdown") << false;
    QTest::newRow("logout") << true;
}

void TestHandHistorySaver::writtenAtShutdownAndLogout()
{
    QFETCH(bool, logout);
    // The test never calls SaveHandHistorys() and no timer fires, so the row can only come from
    // the logout or from destroying the saver.
    Saver::GetInstance()->Save(Hand(10, QStringLiteral("hand\n")));
    if (logout)
        CUserInfo::GetInstance()->SetLoggedIn(QString());
    else
        Saver::DestroyInstance();
    // Now, not after a deferred delete.
    QCOMPARE(Rows(QStringLiteral("PHH_cUser, PHH_iGameID")), (QList<QStringList>{{"alice", "10"}}));
}

void TestHandHistorySaver::failedCommitKeepsTheBatch()
{
    const QString store = CHandHistoryDB::GetInstance()->GetPath();
    const QString table = CHandHistoryDB::strTableName;
    Saver* saver = Saver::GetInstance();
    saver->Save(Hand(10, QStringLiteral("ten\n")));
    saver->Save(Hand(11, QStringLiteral("eleven\n")));
    // The table is gone for a while, and no file takes the rows either: the
    // whole batch is rolled back and kept in memory, and the player told so.
    QVERIFY(TestStores::Exec(store, {QStringLiteral("ALTER TABLE %1 RENAME TO away").arg(table)}));
    // A folder in the place of each waiting file closes the second way out, so the rows can only
    // stay in the queue.
    for (const QString& file : saver->UnstoredFiles())
        QVERIFY(QDir().mkpath(file));
    QTest::ignoreMessage(QtWarningMsg, "2 hand rows not stored, kept for the next write");
    QVERIFY(!saver->SaveHandHistorys());
    QCOMPARE(saver->GetQueuedCount(), 2);
    // The timer runs again, so another try follows even if no new hand comes.
    QVERIFY(saver->GetMaxSaveTimer().isActive());
    QCOMPARE(saver->findChildren<CMessageBox*>().size(), 1);

    // Held up to the limit; then the oldest rows go, with one line each time.
    for (quint32 id = 12; id < quint32(12 + Saver::MaxHeldHands - 2); ++id)
        saver->Save(Hand(id, QString()));
    QCOMPARE(saver->GetQueuedCount(), Saver::MaxHeldHands);
    QTest::ignoreMessage(QtWarningMsg, "store unwritable: 1 oldest queued hand rows dropped");
    saver->Save(Hand(5000, QStringLiteral("newest\n")));
    QCOMPARE(saver->GetQueuedCount(), Saver::MaxHeldHands);

    QVERIFY(TestStores::Exec(store, {QStringLiteral("ALTER TABLE away RENAME TO %1").arg(table)}));
    for (const QString& file : saver->UnstoredFiles())
        QVERIFY(QDir(file).removeRecursively());
    QVERIFY(QMetaObject::invokeMethod(const_cast<QTimer*>(&saver->GetMaxSaveTimer()), "timeout"));
    QCOMPARE(saver->GetQueuedCount(), 0);
    const QList<QStringList> rows = Rows(QStringLiteral("PHH_iGameID"));
    QCOMPARE(rows.size(), Saver::MaxHeldHands);
    QCOMPARE(rows.first(), QStringList{"11"});
    QCOMPARE(rows.last(), QStringList{"5000"});
    // The dropped row's text is in the file.
    const QByteArray start = Bom + "ten\n\n\n\neleven\n\n\n\n";
    // Only the start is compared, since whatever the later hands added stands behind it.
    QCOMPARE(FileBytes(TextFile()).left(start.size()), start);
}

namespace {
// Every file below a folder, by its path inside it.
QStringList FilesBelow(const QString& folder)
{
    QStringList files;
    // Hidden and System add dot files, pipes and broken links, so that leftovers of these kinds
    // show up too. The list is sorted because QDirIterator promises no order.
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << it.next().mid(folder.size());
    files.sort();
    return files;
}
} // namespace

void TestHandHistorySaver::unstoredRowsWaitForTheNextStart_data()
{
    QTest::addColumn<QString>("fault");
    QTest::newRow("the disk under the store full") << "full";
    QTest::newRow("the store's folder made read-only") << "folder";
}

// Rows the store cannot take outlive Log Out and the end of the program: the
// next start finds them and writes them, and nothing of them is left over.
// The player is told once.
void TestHandHistorySaver::unstoredRowsWaitForTheNextStart()
{
    QFETCH(QString, fault);
    // Long enough that a row needs pages which the store, once limited, cannot add.
    const QString big(6000, QLatin1Char('x'));
    Saver* saver = Saver::GetInstance();
    saver->Save(Hand(10, QStringLiteral("ten\n")));
    QVERIFY(saver->SaveHandHistorys());
    const QString tmp = QFileInfo(CHandHistoryDB::GetInstance()->GetPath()).absolutePath();
    // Both lists are taken after a first successful write, when the store's files and the day file
    // exist. Hands 11 to 13 go into the same day file and so add no new name.
    const QStringList tmpBefore = FilesBelow(tmp);
    const QStringList personalBefore = FilesBelow(m_strPersonal);

    std::unique_ptr<CUnopenableFile> readOnly;
    if (fault == QLatin1String("full")) {
        // Not one page more, free ones included: SQLite answers as it does
        // on a full disk.
        QVERIFY(CHandHistoryDB::GetInstance()->Exec(QStringLiteral("VACUUM")));
        const QList<QStringList> pages = TestStores::Query(CHandHistoryDB::GetInstance()->GetPath(),
                                                           QStringLiteral("PRAGMA page_count"));
        QVERIFY(!pages.isEmpty());
        QVERIFY(CHandHistoryDB::GetInstance()->Exec(QStringLiteral("PRAGMA max_page_count = ") +
                                                    pages.first().first()));
    } else {
        readOnly.reset(new CUnopenableFile(CHandHistoryDB::GetInstance()->GetPath(),
                                           CUnopenableFile::ReadOnlyFolder));
        QVERIFY(readOnly->IsValid());
    }
    saver->Save(Hand(11, big + QStringLiteral("eleven\n")));
    saver->Save(Hand(12, big + QStringLiteral("twelve\n")));
    QVERIFY(!saver->SaveHandHistorys());
    saver->Save(Hand(13, big + QStringLiteral("thirteen\n")));
    QVERIFY(!saver->SaveHandHistorys());
    QCOMPARE(saver->findChildren<CMessageBox*>().size(), 1);
    // Log Out, and the program ends with the store as it is.
    CUserInfo::GetInstance()->SetLoggedIn(QString());
    Saver::DestroyInstance();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // The next start: the store opens afresh, writable again.
    CHandHistoryDB::GetInstance()->Close();
    CHandHistoryDB::DestroyInstance();
    readOnly.reset();
    QVERIFY(CHandHistoryDB::GetInstance()->Init());
    Saver::GetInstance();
    // Creating the saver and logging in have to be enough: no hand is saved and no write is asked
    // for.
    CUserInfo::GetInstance()->SetLoggedIn(QStringLiteral("alice"));
    // substr() counts from 1, so 6001 is the first character after the 6000 of padding. The text
    // of hand 10 ends long before and gives an empty string.
    QCOMPARE(Rows(QStringLiteral("PHH_iGameID, substr(PHH_cHistoryText, 6001)")),
             (QList<QStringList>{{"10", ""}, {"11", "eleven\n"}, {"12", "twelve\n"}, {"13", "thirteen\n"}}));
    QCOMPARE(FilesBelow(tmp), tmpBefore);
    QCOMPARE(FilesBelow(m_strPersonal), personalBefore);
}

void TestHandHistorySaver::unstoredFileNotOursIsKept_data()
{
    // What is added after a waiting row, or "pipe" or "link" for what
    // stands in the file's place before any row waits.
    QTest::addColumn<QByteArray>("added");
    QTest::newRow("a line torn by a kill") << QByteArray("{\"PHH_cUser\":\"alice\",\"PHH_iGa");
    QTest::newRow("no JSON") << QByteArray("hands of another program\n");
    QTest::newRow("an array") << QByteArray("[\"alice\"]\n");
    // Readable JSON but not a whole row, so it must not be stored with the gaps filled in.
    QTest::newRow("a column missing") << QByteArray("{\"PHH_cUser\":\"mallory\",\"PHH_iGameID\":\"66\"}\n");
    QTest::newRow("a column named twice, an object the second time")
        << QByteArray("{\"PHH_cUser\":\"mallory\",\"PHH_cUser\":{\"a\":[1]}}\n");
    QTest::newRow("a pipe in its place") << QByteArray("pipe");
    QTest::newRow("a link in its place, to the player's own file") << QByteArray("link");
}

// The file of waiting rows is read as outside input: only whole rows of the
// store go in, and a line that is none makes the file stay (under a name
// that says so). A pipe in its place is never waited on, and a link never
// followed: the rows wait in the next place.
void TestHandHistorySaver::unstoredFileNotOursIsKept()
{
    QFETCH(QByteArray, added);
    const bool pipe = added == "pipe";
    const bool link = added == "link";
    const QString store = CHandHistoryDB::GetInstance()->GetPath();
    const QString table = CHandHistoryDB::strTableName;
    Saver* saver = Saver::GetInstance();
    const QString file = saver->UnstoredFiles().constFirst();
    const QString own = m_Home.path() + QStringLiteral("/notes.txt");
    const QByteArray notes = "the player's own notes\n";
    if (pipe)
        QCOMPARE(::mkfifo(QFile::encodeName(file).constData(), 0600), 0);
    if (link) {
        QFile ownFile(own);
        QVERIFY(ownFile.open(QIODevice::WriteOnly) && ownFile.write(notes) == notes.size());
        ownFile.close();
        QVERIFY(QFile::link(own, file));
    }
    // A row that waits.
    saver->Save(Hand(10, QStringLiteral("ten\n")));
    // The table is away for one write only, which sends the row to a waiting file. It is back
    // before the new saver starts, so that one can store the row.
    QVERIFY(TestStores::Exec(store, {QStringLiteral("ALTER TABLE %1 RENAME TO away").arg(table)}));
    QVERIFY(!saver->SaveHandHistorys());
    QVERIFY(TestStores::Exec(store, {QStringLiteral("ALTER TABLE away RENAME TO %1").arg(table)}));
    if (!pipe && !link) {
        QFile unstored(file);
        QVERIFY(unstored.open(QIODevice::Append));
        QCOMPARE(unstored.write(added), qint64(added.size()));
    }
    // A pipe is not read here, since opening it without a writer would block the test itself.
    const QByteArray before = pipe ? QByteArray() : FileBytes(file);
    const QString aside = CLocalDB::SetAsideName(file, QDate::currentDate());

    Saver::DestroyInstance();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    Saver::GetInstance()->SaveHandHistorys();
    // The waiting row arrives once, and nothing of the added lines does.
    QCOMPARE(Rows(QStringLiteral("PHH_cUser, PHH_iGameID, PHH_cHistoryText")),
             (QList<QStringList>{{"alice", "10", "ten\n"}}));
    if (pipe || link) {
        const QFileInfo info(file);
        QVERIFY(pipe ? info.exists() && !info.isFile() : info.isSymLink());
        if (link)
            QCOMPARE(FileBytes(own), notes);
        // Removed here because the next data row puts its own file, pipe or link in the same
        // place.
        QVERIFY(QFile::remove(file));
        return;
    }
    QVERIFY(!QFileInfo::exists(file));
    // The file is set aside whole: its bytes are unchanged, the valid line included.
    QCOMPARE(FileBytes(aside), before);
    QVERIFY(QFile::remove(aside));
}

namespace {
// The caller owns the process, and QProcess's destructor kills it if a check fails first. Standard
// error is passed through, so standard output holds just what the child prints for the test. The
// working directory is handed on because the child to be killed finds the parent's store through
// it.
QProcess* StartChild(const QString& mode, const QString& home)
{
    auto* child = new QProcess;
    child->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child->setWorkingDirectory(QDir::currentPath());
    child->start(QCoreApplication::applicationFilePath(), {QLatin1String(ChildArgument), mode, home});
    return child;
}
} // namespace

void TestHandHistorySaver::diskFullHoldsTheHand()
{
    QTemporaryDir home;
    std::unique_ptr<QProcess> child(StartChild(QStringLiteral("diskfull"), home.path()));
    QVERIFY(child->waitForFinished(120000));
    // Rules out that the signal for the exceeded file size ended the child.
    QCOMPARE(child->exitStatus(), QProcess::NormalExit);
    const QByteArray out = child->readAllStandardOutput();
    QVERIFY2(child->exitCode() == 0, out.constData());
    QCOMPARE(out, QByteArray("held 1\nheld 0\n"));
    const QStringList files = QDir(home.path()).entryList({QStringLiteral("*.txt")}, QDir::Files);
    QCOMPARE(files, QStringList{QStringLiteral("saved.txt")});
    // The child notes the path of its day file here, since its home folder, and with it the
    // personal folder, differs from the parent's.
    const QString path = QString::fromUtf8(FileBytes(home.path() + QStringLiteral("/saved.txt")));
    // The hand that did not fit arrives once, after the first and before the third.
    QCOMPARE(FileBytes(path), Bom + "first\n\n\n\n" + QByteArray(5000, 'b') + "\n\n\nthird\n\n\n\n");
}

void TestHandHistorySaver::killedInMidBatch()
{
    QTemporaryDir home;
    std::unique_ptr<QProcess> child(StartChild(QStringLiteral("killed"), home.path()));
    QVERIFY(child->waitForStarted());
    QByteArray out;
    // Output can arrive in pieces, so it is collected and searched as a whole. The loop also ends
    // if the child stops early, and the check after it then prints what came.
    while (!out.contains("mid batch\n") && child->state() == QProcess::Running) {
        child->waitForReadyRead(120000);
        out += child->readAllStandardOutput();
    }
    QVERIFY2(out.contains("mid batch\n"), out.constData());
    // On Unix this is SIGKILL: no destructor runs in the child, and its open transaction is not
    // committed.
    child->kill();
    QVERIFY(child->waitForFinished(120000));

    // The store holds the first, committed batch; the next start reads it.
    QCOMPARE(Rows(QStringLiteral("PHH_iGameID")), (QList<QStringList>{{"1"}, {"2"}}));
    // alice is still logged in here and the rows are stamped Now, so they are hers and recent
    // enough for the model to load.
    Model* model = Model::GetInstance(TableID);
    QCOMPARE(model->GetCount(), 2);
    QCOMPARE(model->GetGames().back().text, QStringLiteral("two\n"));
}

// The child's parts: the saver in a process whose file size is limited, or
// that is killed while it writes a batch to the parent's store.
int RunChild(const QString& mode, const QString& home)
{
    // A result above zero tells which step failed, counted separately in each mode, and becomes
    // the child's exit code.
    QTextStream out(stdout);
    if (mode == QLatin1String("killed")) {
        // The parent's installation: its working directory names the store.
        CSecretStore::GetInstance()->SetBackend(CSecretStore::eMemory);
        if (!TestStores::OpenAll())
            return 2;
        CCasinoTime::GetInstance()->SetTicking(false);
        CCasinoTime::GetInstance()->SetTimeUTCServer(Now);
        CSettings::GetInstance()->SetSaveHandHistory(true, nullptr, false);
        CUserInfo::GetInstance()->SetLoggedIn(QStringLiteral("alice"));
        Saver* saver = Saver::GetInstance();
        saver->Save(Hand(1, QStringLiteral("one\n")));
        saver->Save(Hand(2, QStringLiteral("two\n")));
        if (!saver->SaveHandHistorys())
            return 3;
        CHandHistoryDB* store = CHandHistoryDB::GetInstance();
        // SaveHandHistorys() commits its batch, so the transaction is opened here and the rows go
        // in singly through SaveHandHistory(). Hands 3 to 5 are then written but uncommitted when
        // the kill comes.
        if (!store->StartTransaction())
            return 4;
        for (quint32 id = 3; id < 6; ++id) {
            const Model::SHandHistoryInfo hand = Hand(id, QStringLiteral("more\n"));
            if (!saver->SaveHandHistory(&hand, QStringLiteral("alice")))
                return 5;
        }
        out << "mid batch\n";
        // QTextStream buffers, and the parent waits for this line before it kills.
        out.flush();
        // Waits for the kill.
        QFile in;
        // Standard input is a pipe held open by the parent, so this read lasts until the kill, or
        // ends by itself if the parent is gone.
        in.open(stdin, QIODevice::ReadOnly);
        in.readAll();
        return 6;
    }

    // Outlives the saver, which is destroyed by hand at the end, before this object takes the
    // environment down.
    SSaverWorld world(home);
    if (!world.valid)
        return 2;
    Saver* saver = Saver::GetInstance();
    const QString path = TextFile();
    QFile note(home + QStringLiteral("/saved.txt"));
    if (!note.open(QIODevice::WriteOnly) || note.write(path.toUtf8()) <= 0)
        return 3;
    note.close();
    saver->Save(Hand(1, QStringLiteral("first\n")));
    // The disk is full a little after the first hand: writes past it fail.
    std::signal(SIGXFSZ, SIG_IGN);
    // By default SIGXFSZ ends the process when a write passes the limit. Ignored, it lets the
    // write fail with an error, which the saver can handle as it would a full disk.
    rlimit limit{};
    if (getrlimit(RLIMIT_FSIZE, &limit) != 0)
        return 4;
    const rlimit before = limit;
    // The first hand takes 12 bytes: 3 for the mark, 6 of text and 3 line feeds. The limit becomes
    // 1012, which the 5003 bytes of hand 2 pass partway, so a part already written must not remain
    // beside the later whole text. Only the soft limit is lowered, as a process may raise that
    // again up to the hard one.
    limit.rlim_cur = rlim_t(QFileInfo(path).size() + 1000);
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0)
        return 5;
    saver->Save(Hand(2, QString(5000, QLatin1Char('b'))));
    out << "held " << saver->GetHeldTextCount() << "\n";
    if (setrlimit(RLIMIT_FSIZE, &before) != 0)
        return 6;
    // The held hand is written before this one, so the file keeps the order of play and the count
    // printed next is 0.
    saver->Save(Hand(3, QStringLiteral("third\n")));
    out << "held " << saver->GetHeldTextCount() << "\n";
    out.flush();
    // Nothing for the store in the child.
    CSettings::GetInstance()->SetSaveHandHistory(false, nullptr, false);
    Saver::DestroyInstance();
    CUserInfo::GetInstance()->SetLoggedIn(QString());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return 0;
}

// A child gets exactly four arguments: program, marker, mode and home folder. They are checked
// before QtTest sees them, as it would refuse an option it does not know. A QApplication is needed
// in both roles because the saver can open message boxes.
int main(int argc, char** argv)
{
    if (argc == 4 && qstrcmp(argv[1], ChildArgument) == 0) {
        QApplication app(argc, argv);
        return RunChild(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
    }
    QApplication app(argc, argv);
    TestHandHistorySaver test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_handhistorysaver.moc"
