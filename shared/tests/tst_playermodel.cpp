/*
 * Drives the player data model and the code around it (saving to the player info database, avatar
 * download and caching, settings mirroring, the buddy list) through Qt Test, against a temporary
 * installation and a local web server. initTestCase() builds that environment once, and cleanup()
 * runs after each test function and data row to log out, empty the buddy list and destroy the
 * models. Files, database rows and the settings object survive from test to test, so tests use
 * their own names and ids or delete leftovers first. Saves, downloads and object deletion finish
 * in the event loop, so checks made right after a call see the state before it and later ones wait
 * or spin the loop.
 */
#include "CConfig.h"
#include "CDownload.h"
#include "CFakeWeb.h"
#include "CPlayerInfoDB.h"
#include "CPlayerLists.h"
#include "CSecretStore.h"
#include "CSettings.h"
#include "CSettingsSync.h"
#include "CTestInstallation.h"
#include "CTestStores.h"
#include "CUserInfo.h"
#include "DataModelChecks.h"
#include "Pathes.h"
#include "PlayerInfo.h"
#include "SignalHelpers.h"

#include <QBuffer>
#include <QDataStream>
#include <QImage>
#include <QJsonArray>
#include <QJsonValue>
#include <QMetaProperty>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {
// Counts calls of the LoadedFromStream() hook, so the stream test can tell that reading a record
// triggers it exactly once.
class CStreamedPlayer : public CPlayerDataModel
{
public:
    int m_iLoaded = 0;
    void LoadedFromStream() override { ++m_iLoaded; }
};

// Returns an encoded PNG of one colour, or of pseudo-random pixels when noise is set. The bytes
// are the same on every run, so a test can compare a stored file with what the server sent.
QByteArray PngBytes(QColor color, int width = 2, int height = 2, bool noise = false)
{
    QImage picture(width, height, QImage::Format_ARGB32);
    picture.fill(color);
    // The fill is overwritten pixel by pixel here. The fixed seed and the wrap of quint32
    // arithmetic at 2^32 make the sequence repeatable.
    if (noise) {
        // Random pixels do not compress: a picture of many bytes.
        quint32 seed = 12345;
        for (int y = 0; y < height; ++y) {
            QRgb* line = reinterpret_cast<QRgb*>(picture.scanLine(y));
            for (int x = 0; x < width; ++x) {
                seed = seed * 1664525u + 1013904223u;
                line[x] = seed;
            }
        }
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    return bytes;
}

// Stores a blue picture where the cache expects the given id, so that a request for it needs no
// download. The && chain fixes the order: the folder must exist before open() can create the file.
// An older file is truncated, and the data reaches the disk when the local QFile closes on return.
bool PutCachedPicture(quint32 id)
{
    const QString path = Pathes::CustomAvatar(id);
    QFile file(path);
    return QDir().mkpath(QFileInfo(path).absolutePath()) && file.open(QIODevice::WriteOnly) &&
           file.write(PngBytes(Qt::blue)) > 0;
}
} // namespace

class TestPlayerModel : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test finds these slots by name: initTestCase and cleanupTestCase run once around
    // everything, cleanup runs after each test, and a slot ending in _data supplies the rows for
    // its namesake.
    void initTestCase();
    void cleanupTestCase();
    void cleanup();

    void propertiesAreTheQmlInterface();
    void setterEmitsOnlyOnChange_data();
    void setterEmitsOnlyOnChange();
    void resetInMemberOrder();
    void dataStreamRoundTrip();
    void debugDump();
    void instanceTable();
    void burstOfChangesIsSavedOnce();
    void playersChangedTogetherAreSavedTogether();
    void loadedInfoStartsTheSaveTimer_data();
    void loadedInfoStartsTheSaveTimer();
    void avatarWithoutDownload();
    void avatarDownloadIsStoredAndAnnounced();
    void avatarAlreadySetIsAnnouncedAgain();
    void failedDownloadKeepsThePreviousAvatar();
    void answerThatIsNoAvatarPictureIsDropped_data();
    void answerThatIsNoAvatarPictureIsDropped();
    void requestMadeWhileAnnouncingCompletes();
    void onlyTheLatestRequestCompletes_data();
    void onlyTheLatestRequestCompletes();
    void boundModelMirrorsAvatarSettings();
    void buddyListRemovesEveryEntry();
    void buddyListCounts();

private:
    void LogIn(const QString& nick) { CUserInfo::GetInstance()->SetLoggedIn(nick); }
    // Returns the paths the local server has logged since the last ClearRequests(), in log order
    // and with repeats kept, so comparing the array also checks the number of requests.
    QJsonArray RequestedPaths();
    // Waits until the delayed path has answered one transfer of our own.
    bool WaitForAnswerOf(const QString& path);

    // Held by pointer because its lifetime is narrower than the object's: it is created in
    // initTestCase() and released in cleanupTestCase() after the stores are closed.
    std::unique_ptr<CTestInstallation> m_pInstall;
    CFakeWeb m_Web;
};

// The order matters: the installation comes before any use of Pathes, the server starts before its
// address is written to the configuration, and that row is in the database before the stores and
// settings are opened. A failing QVERIFY returns at once, so later steps do not run on a
// half-built environment.
void TestPlayerModel::initTestCase()
{
    m_pInstall.reset(new CTestInstallation);
    QVERIFY(m_pInstall->IsValid());
    QVERIFY2(m_Web.Start(), "local web services did not start");
    // The outer lists run in parallel: the DELETE has no bound values, the INSERT takes the key
    // and the server's /pics/ address. Avatar requests therefore go to m_Web, such as
    // /pics/1/1001.png for id 1001.
    QVERIFY(TestStores::Exec(Pathes::ConfigDB(),
                             {QStringLiteral("DELETE FROM tbl_config"),
                              QStringLiteral("INSERT INTO tbl_config (COV_cKey, COV_cValue) VALUES (?, ?)")},
                             {{}, {QStringLiteral("playerpicture_link"), m_Web.Url(QStringLiteral("/pics/"))}}));
    QVERIFY(TestStores::OpenAll());
    // Keeps secrets in memory, so the run does not touch the secret store of the machine.
    CSecretStore::GetInstance()->SetBackend(CSecretStore::eMemory);
    CSettings::GetInstance();
    SpinEventLoop();
}

// Takes things down in reverse: the objects go first, the event loop then carries out their
// deferred deletion, and only after that are the databases closed and the installation released.
void TestPlayerModel::cleanupTestCase()
{
    CUserInfo::GetInstance()->SetLoggedIn(QString());
    CPlayerLists::DestroyInstance();
    CPlayerModel::DestroyInstances();
    CSettings::DestroyInstance();
    SpinEventLoop();
    TestStores::CloseAll();
    m_pInstall.reset();
}

// Destroyed models leave the table at once but are deleted by the event loop, so the loop is spun
// here rather than letting old models live on into the next test. The request log is cleared last,
// so that the next test starts counting from zero.
void TestPlayerModel::cleanup()
{
    CUserInfo::GetInstance()->SetLoggedIn(QString());
    CPlayerLists::GetInstance()->ResetBuddyList();
    CPlayerModel::DestroyInstances();
    SpinEventLoop();
    m_Web.ClearRequests();
}

QJsonArray TestPlayerModel::RequestedPaths()
{
    QJsonArray paths;
    for (const QJsonValue& request : m_Web.Requests())
        paths.append(request.toObject().value(QStringLiteral("path")));
    return paths;
}

// Sends a second request to the same delayed path. It starts later than the one under test and
// waits equally long, so once it is answered the earlier answer has had its time as well. The
// probe is logged by the server too, so request lists should be compared before this call.
bool TestPlayerModel::WaitForAnswerOf(const QString& path)
{
    bool finished = false;
    CDownload probe(nullptr, m_Web.Url(path), QByteArray(), false);
    connect(&probe, &CDownload::signal_Finished, this, [&] { finished = true; });
    probe.Start();
    const bool ok = WaitUntil([&] { return finished; }, 10000);
    // One more turn, so that handlers still queued for the earlier answer run before the caller
    // checks that nothing changed.
    SpinEventLoop();
    return ok;
}

// QML binds to these names as text, so a renamed property would compile and only fail at run time.
// A new property has to be added to this list as well.
void TestPlayerModel::propertiesAreTheQmlInterface()
{
    const QStringList expected{"strNickname",     "bBuddy",         "strInfoText", "ucSex",    "ulVipLevel",
                               "usCartoonAvatar", "ulCustomAvatar", "ucRating",    "strNotes", "bOnline",
                               "bBuddyBlocked",   "bChatBlock",     "ulTagID"};
    DataModelChecks::CheckQmlProperties(CPlayerDataModel::staticMetaObject, expected);
}

// Covers each property but ulCustomAvatar, whose setter can also start a download and has tests of
// its own. The last two rows set what a fresh model already holds and so expect no signal.
void TestPlayerModel::setterEmitsOnlyOnChange_data()
{
    QTest::addColumn<QString>("property");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<bool>("changes");
    QTest::newRow("nickname") << "strNickname" << QVariant(QStringLiteral("Bob")) << true;
    QTest::newRow("buddy") << "bBuddy" << QVariant(true) << true;
    QTest::newRow("info text") << "strInfoText" << QVariant(QStringLiteral("from Oslo")) << true;
    // fromValue keeps the exact 8-bit type in the variant; a plain QVariant(2) would hold an int.
    QTest::newRow("sex") << "ucSex" << QVariant::fromValue(quint8(2)) << true;
    // 4000000000 is above the signed 32-bit maximum of 2147483647, so a detour through int would
    // show. The 65535 below does the same for 16 bits.
    QTest::newRow("vip") << "ulVipLevel" << QVariant(4000000000u) << true;
    QTest::newRow("cartoon") << "usCartoonAvatar" << QVariant::fromValue(quint16(65535)) << true;
    QTest::newRow("rating") << "ucRating" << QVariant::fromValue(quint8(9)) << true;
    QTest::newRow("notes") << "strNotes" << QVariant(QStringLiteral("bluffs a lot")) << true;
    QTest::newRow("online") << "bOnline" << QVariant(true) << true;
    QTest::newRow("buddy blocked") << "bBuddyBlocked" << QVariant(true) << true;
    QTest::newRow("chat block") << "bChatBlock" << QVariant(true) << true;
    QTest::newRow("tag") << "ulTagID" << QVariant(3u) << true;
    QTest::newRow("empty notes") << "strNotes" << QVariant(QString()) << false;
    QTest::newRow("tag zero") << "ulTagID" << QVariant(0u) << false;
}

void TestPlayerModel::setterEmitsOnlyOnChange()
{
    QFETCH(QString, property);
    QFETCH(QVariant, value);
    QFETCH(bool, changes);
    CPlayerDataModel model;
    DataModelChecks::CheckSetterEmitsOnlyOnChange(&model, property, value, changes);
}

// Reset() has to notify in the order of the members. Listeners may react to one signal while later
// members still hold old values, so changing the order changes what they see.
void TestPlayerModel::resetInMemberOrder()
{
    CPlayerDataModel model;
    model.SetNickname(QStringLiteral("x"));
    model.SetOnline(true);
    model.SetTagID(4);
    // Connected only after the setters above, so the list holds nothing but what Reset() emits.
    QStringList order;
    connect(&model, &CPlayerDataModel::signal_NicknameChanged, this, [&] { order << "nickname"; });
    connect(&model, &CPlayerDataModel::signal_OnlineChanged, this, [&] { order << "online"; });
    connect(&model, &CPlayerDataModel::signal_TagIDChanged, this, [&] { order << "tag"; });
    model.Reset();
    QCOMPARE(order, QStringList({"nickname", "online", "tag"}));
    QCOMPARE(model.GetTagID(), 0u);
}

// Pins the binary layout of a player record in both byte orders. The values are chosen beyond the
// signed range of their types where possible, such as 250 in 8 bits, 40000 in 16 and 3000000000 in
// 32, so sign errors would show.
void TestPlayerModel::dataStreamRoundTrip()
{
    CPlayerDataModel source;
    source.SetNickname(QStringLiteral("Åsa"));
    source.SetBuddy(true);
    source.SetInfoText(QStringLiteral("hi"));
    source.SetSex(1);
    source.SetVipLevel(3000000000u);
    source.SetCartoonAvatar(40000);
    source.SetCustomAvatar(123456);
    source.SetRating(250);
    source.SetNotes(QStringLiteral("tight"));
    source.SetOnline(true);
    source.SetBuddyBlocked(true);
    source.SetChatBlock(true);
    source.SetTagID(10);

    for (QDataStream::ByteOrder order : {QDataStream::LittleEndian, QDataStream::BigEndian}) {
        QByteArray bytes;
        {
            QDataStream out(&bytes, QIODevice::WriteOnly);
            out.setByteOrder(order);
            out << source;
        }
        // A QString takes a 4-byte length plus 2 bytes per UTF-16 unit: "Åsa" is 4 + 6 = 10, "hi"
        // 8 and "tight" 14. With the fixed-size fields the record is 10+1+8+1+4+2+4+1+14+1+1+1+4 =
        // 52 bytes. Adding, dropping or resizing a field changes the format for whoever is at the
        // other end.
        QCOMPARE(bytes.size(), (4 + 2 * 3) + 1 + (4 + 2 * 2) + 1 + 4 + 2 + 4 + 1 + (4 + 2 * 5) + 1 + 1 + 1 + 4);

        CStreamedPlayer target;
        QSignalSpy nickSpy(&target, &CPlayerDataModel::signal_NicknameChanged);
        QSignalSpy tagSpy(&target, &CPlayerDataModel::signal_TagIDChanged);
        QDataStream in(bytes);
        // The byte order is not part of the data; reader and writer must be set alike.
        in.setByteOrder(order);
        in >> target;
        QCOMPARE(in.status(), QDataStream::Ok);
        QCOMPARE(target.m_iLoaded, 1);
        // Reading a record fills the members silently. Code that needs to know about it relies on
        // the LoadedFromStream() hook instead of the change signals.
        QCOMPARE(nickSpy.count() + tagSpy.count(), 0);
        const QMetaObject& meta = CPlayerDataModel::staticMetaObject;
        // Starting at propertyOffset() skips what QObject itself declares, and properties added
        // later are compared without touching this loop.
        for (int i = meta.propertyOffset(); i < meta.propertyCount(); ++i)
            QCOMPARE(meta.property(i).read(&target), meta.property(i).read(&source));

        // Every shorter record runs past the end of the stream.
        for (int length = 0; length < bytes.size(); ++length) {
            CPlayerDataModel cut;
            QDataStream part(bytes.left(length));
            part.setByteOrder(order);
            part >> cut;
            QCOMPARE(part.status(), QDataStream::ReadPastEnd);
        }
    }
}

void TestPlayerModel::debugDump()
{
    CPlayerDataModel model;
    model.SetNickname(QStringLiteral("Bob"));
    model.SetBuddyBlocked(true);
    QString text;
    // The temporary QDebug writes its buffer into text when it is destroyed at the end of this
    // statement, so text is complete on the next line.
    QDebug(&text) << &model;
    QVERIFY(text.contains(QStringLiteral("m_strNickname                        :Bob")));
    QVERIFY(text.contains(QStringLiteral("m_bBuddyBlocked                      :true")));
    QVERIFY(text.contains(QStringLiteral("m_bChatBlock                         :false")));
    // One line for each of the 13 properties; a new member has to appear in the dump too.
    QCOMPARE(text.split(QLatin1Char('\n'), Qt::SkipEmptyParts).size(), 13);
}

// Models are shared by exact, case-sensitive name: asking twice gives the same object, "alice" is
// a different player from "Alice", and even the empty name gets a model.
void TestPlayerModel::instanceTable()
{
    CPlayerModel* pAlice = CPlayerModel::GetInstance(QStringLiteral("Alice"));
    QCOMPARE(CPlayerModel::GetInstance(QStringLiteral("Alice")), pAlice);
    QCOMPARE(CPlayerLists::GetInstance()->GetPlayerModel(QStringLiteral("Alice")), pAlice);
    CPlayerModel* pLower = CPlayerModel::GetInstance(QStringLiteral("alice"));
    QVERIFY(pLower != pAlice);
    QCOMPARE(pAlice->GetNickname(), QStringLiteral("Alice"));
    QVERIFY(CPlayerModel::GetInstance(QString()) != nullptr);

    QVERIFY(CPlayerModel::IsExisting(QStringLiteral("Alice")));
    QVERIFY(!CPlayerModel::IsExisting(QStringLiteral("ALICE")));
    // The overload taking a pointer asks whether this very model is still in the table, which lets
    // a holder of a raw pointer check it before use.
    QVERIFY(CPlayerModel::IsExisting(pLower));

    // QPointer turns null when the object is really deleted, which separates leaving the table (at
    // once) from deletion (one turn of the event loop later). Code still running in the model when
    // it is destroyed can therefore finish.
    QPointer<CPlayerModel> guard(pAlice);
    CPlayerModel::DestroyInstance(QStringLiteral("Alice"));
    QVERIFY(!CPlayerModel::IsExisting(QStringLiteral("Alice")));
    QVERIFY(!guard.isNull()); // deletion waits for the event loop
    SpinEventLoop();
    QVERIFY(guard.isNull());
    CPlayerModel::DestroyInstance(QStringLiteral("Alice")); // absent: nothing

    QPointer<CPlayerModel> lowerGuard(pLower);
    CPlayerModel::DestroyInstance(pLower);
    QVERIFY(!CPlayerModel::IsExisting(QStringLiteral("alice")));
    SpinEventLoop();
    QVERIFY(lowerGuard.isNull());

    QPointer<CPlayerModel> emptyGuard(CPlayerModel::GetInstance(QString()));
    CPlayerModel::DestroyInstances();
    QVERIFY(!CPlayerModel::IsExisting(QString()));
    SpinEventLoop();
    QVERIFY(emptyGuard.isNull());
}

// Several changes to one player must cost one database write. Setters only start the save timer,
// and the row is written when it fires.
void TestPlayerModel::burstOfChangesIsSavedOnce()
{
    LogIn(QStringLiteral("owner"));
    QVERIFY(CPlayerInfoDB::GetInstance()->Init());
    const QString db = Pathes::PlayerInfoDB();
    // The triggers add one row to writes for each insert or update of tbl_playerinfo, which counts
    // real writes; the resulting player row alone could not tell one save from three. Emptying the
    // table first drops counts from earlier runs.
    QVERIFY(TestStores::Exec(db, {QStringLiteral("CREATE TABLE IF NOT EXISTS writes (n INTEGER)"),
                                  QStringLiteral("DELETE FROM writes"),
                                  QStringLiteral("CREATE TRIGGER IF NOT EXISTS w1 AFTER INSERT ON tbl_playerinfo BEGIN "
                                                 "INSERT INTO writes VALUES (1); END"),
                                  QStringLiteral("CREATE TRIGGER IF NOT EXISTS w2 AFTER UPDATE ON tbl_playerinfo BEGIN "
                                                 "INSERT INTO writes VALUES (1); END")}));

    CPlayerModel* pModel = CPlayerModel::GetInstance(QStringLiteral("target"));
    pModel->SetNotes(QStringLiteral("calls everything"));
    pModel->SetTagID(2);
    pModel->SetRating(7);
    QVERIFY(pModel->IsSaveTimerActive());
    // Sex, VIP level, info text, online state and cartoon avatar are not stored.
    CPlayerModel* pOther = CPlayerModel::GetInstance(QStringLiteral("other"));
    pOther->SetSex(1);
    pOther->SetVipLevel(3);
    pOther->SetInfoText(QStringLiteral("x"));
    pOther->SetOnline(true);
    pOther->SetCartoonAvatar(2);
    QVERIFY(!pOther->IsSaveTimerActive());

    const QString select = QStringLiteral("SELECT PIN_cNote, PIN_iTagID, PIN_iRating FROM tbl_playerinfo "
                                          "WHERE PIN_cUser='owner' AND PIN_cPlayer='target'");
    // Nothing is written inside the setters themselves.
    QCOMPARE(TestStores::Query(db, select).size(), 0);
    QTRY_COMPARE_WITH_TIMEOUT(TestStores::Query(db, select).size(), 1, 20000);
    QVERIFY(!pModel->IsSaveTimerActive());
    QCOMPARE(TestStores::Query(db, select).first(), QStringList({"calls everything", "2", "7"}));
    // Three setters, one write. The other player adds none because its timer never started.
    QCOMPARE(TestStores::Query(db, QStringLiteral("SELECT COUNT(*) FROM writes")).first().first(), QStringLiteral("1"));
    // A finished save also schedules the settings sync.
    QVERIFY(CSettingsSync::GetInstance()->IsSyncTimerActive());
}

// Many players changed in one go must all reach the database with their own values, and a save
// asked for through PlayerInfo::SaveInfoSoon() must cope with a model that disappears before the
// write.
void TestPlayerModel::playersChangedTogetherAreSavedTogether()
{
    LogIn(QStringLiteral("owner"));
    QVERIFY(CPlayerInfoDB::GetInstance()->Init());
    const QString db = Pathes::PlayerInfoDB();
    const QString count = QStringLiteral("SELECT COUNT(*) FROM tbl_playerinfo WHERE PIN_cUser='owner' AND "
                                         "PIN_cPlayer LIKE 'listed%'");
    // A buddy list's reply changes its players at once.
    for (int i = 0; i < 40; ++i)
        CPlayerModel::GetInstance(QStringLiteral("listed%1").arg(i))->SetRating(quint8(1 + i % 5));
    QTRY_COMPARE_WITH_TIMEOUT(TestStores::Query(db, count).first().first(), QStringLiteral("40"), 20000);
    const QList<QStringList> rows = TestStores::Query(
        db, QStringLiteral("SELECT PIN_cPlayer, PIN_iRating FROM tbl_playerinfo WHERE PIN_cUser='owner' AND "
                           "PIN_cPlayer LIKE 'listed%'"));
    // mid(6) cuts off "listed", so "listed37" gives 37 and the expected rating is 1 + 37 % 5 = 3.
    // This has to run before the two names without a number are added below.
    for (const QStringList& row : rows)
        QCOMPARE(row.at(1), QString::number(1 + row.at(0).mid(6).toInt() % 5));

    // Asked for in one turn, written in the next; a player whose model went
    // in between is not written as an empty one.
    CPlayerModel::GetInstance(QStringLiteral("listedlate"))->SetNotes(QStringLiteral("late"));
    CPlayerModel::GetInstance(QStringLiteral("listedgone"));
    PlayerInfo::SaveInfoSoon(QStringLiteral("listedlate"));
    PlayerInfo::SaveInfoSoon(QStringLiteral("listedgone"));
    CPlayerModel::DestroyInstance(QStringLiteral("listedgone"));
    // SaveInfoSoon() only queues, so the count is still 40. After one turn it is 41: "listedlate"
    // was written and "listedgone" skipped. Writing the vanished player as well would give 42,
    // since the pattern matches both names.
    QCOMPARE(TestStores::Query(db, count).first().first(), QStringLiteral("40"));
    SpinEventLoop();
    QCOMPARE(TestStores::Query(db, count).first().first(), QStringLiteral("41"));
    QCOMPARE(TestStores::Query(db, QStringLiteral("SELECT PIN_cNote FROM tbl_playerinfo WHERE "
                                                  "PIN_cPlayer='listedlate'")).first().first(),
             QStringLiteral("late"));
}

// Each row departs from the defaults in at most one value, so every one of the three is shown to
// start the timer by itself.
void TestPlayerModel::loadedInfoStartsTheSaveTimer_data()
{
    QTest::addColumn<QString>("notes");
    QTest::addColumn<quint32>("tag");
    QTest::addColumn<bool>("buddyBlocked");
    QTest::addColumn<bool>("saves");
    QTest::newRow("defaults") << QString() << 0u << false << false;
    QTest::newRow("notes") << QStringLiteral("n") << 0u << false << true;
    QTest::newRow("tag") << QString() << 4u << false << true;
    QTest::newRow("buddy block") << QString() << 0u << true << true;
}

// Loading values equal to those of a fresh model must not schedule a save; any of the listed
// differences must.
void TestPlayerModel::loadedInfoStartsTheSaveTimer()
{
    QFETCH(QString, notes);
    QFETCH(quint32, tag);
    QFETCH(bool, buddyBlocked);
    QFETCH(bool, saves);
    CPlayerModel* pModel = CPlayerModel::GetInstance(QStringLiteral("loaded"));
    pModel->SetLoadedInfo(notes, tag, 0, 0, buddyBlocked, false);
    QCOMPARE(pModel->IsSaveTimerActive(), saves);
    QCOMPARE(pModel->GetNotes(), notes);
    QCOMPARE(pModel->GetTagID(), tag);
    QCOMPARE(pModel->GetBuddyBlocked(), buddyBlocked);
}

// A cached picture and id 0, which stands for no avatar, are both applied within the call: no
// download, nothing pending, no request.
void TestPlayerModel::avatarWithoutDownload()
{
    QVERIFY(PutCachedPicture(5));
    CPlayerModel* pModel = CPlayerModel::GetInstance(QStringLiteral("pic"));
    pModel->ChangeCustomAvatarTo(5);
    QCOMPARE(pModel->GetCustomAvatar(), 5u);
    QVERIFY(!pModel->IsDownloading());
    pModel->ChangeCustomAvatarTo(0);
    QCOMPARE(pModel->GetCustomAvatar(), 0u);
    QVERIFY(!pModel->IsDownloading());
    QCOMPARE(pModel->GetPendingCustomAvatar(), 0u);
    // Gives a request that had been started the chance to reach the server before the log is
    // checked.
    SpinEventLoop();
    QCOMPARE(m_Web.Requests().size(), 0);
}

// Follows one download from request to cache. The model keeps its old id while the new one is
// pending; when the picture arrives, the file is stored byte for byte, the id is set, the change
// is announced twice, the pending id returns to 0 and a save is scheduled.
void TestPlayerModel::avatarDownloadIsStoredAndAnnounced()
{
    const QByteArray png = PngBytes(Qt::green);
    QVERIFY(m_Web.Route(QStringLiteral("/pics/1/1001.png"),
                        {{QStringLiteral("body_hex"), QString::fromLatin1(png.toHex())}}));
    // With the file already present the cache would answer and no download would start.
    QVERIFY(!QFile::exists(Pathes::CustomAvatar(1001)));
    CPlayerModel* pModel = CPlayerModel::GetInstance(QStringLiteral("dl"));
    QSignalSpy spy(pModel, &CPlayerDataModel::signal_CustomAvatarChanged);
    pModel->ChangeCustomAvatarTo(1001);
    // The id waits for its picture.
    QCOMPARE(pModel->GetCustomAvatar(), 0u);
    QCOMPARE(pModel->GetPendingCustomAvatar(), 1001u);
    QTRY_COMPARE_WITH_TIMEOUT(pModel->GetCustomAvatar(), 1001u, 10000);
    QCOMPARE(RequestedPaths(), QJsonArray({"/pics/1/1001.png"}));
    QFile file(Pathes::CustomAvatar(1001));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), png);
    // The setter does not emit for an unchanged value, so the second announcement is a separate
    // emission.
    QCOMPARE(spy.count(), 2); // the setter's, then the one that makes views reload
    QCOMPARE(spy.at(1).at(0).toUInt(), 1001u);
    QCOMPARE(pModel->GetPendingCustomAvatar(), 0u);
    QVERIFY(!pModel->IsDownloading());
    QVERIFY(pModel->IsSaveTimerActive());

    // From now on the cache answers.
    pModel->ChangeCustomAvatarTo(0);
    pModel->ChangeCustomAvatarTo(1001);
    QCOMPARE(pModel->GetCustomAvatar(), 1001u);
    QCOMPARE(m_Web.Requests().size(), 1);
}

// Here the id is set directly, before its picture exists. That emits at once and starts the
// download; when the file arrives the id does not change, yet views must be told again or they
// would keep showing nothing for 2002.
void TestPlayerModel::avatarAlreadySetIsAnnouncedAgain()
{
    QVERIFY(m_Web.Route(QStringLiteral("/pics/2/2002.png"),
                        {{QStringLiteral("body_hex"), QString::fromLatin1(PngBytes(Qt::red).toHex())}}));
    CPlayerModel* pModel = CPlayerModel::GetInstance(QStringLiteral("server-told"));
    QSignalSpy spy(pModel, &CPlayerDataModel::signal_CustomAvatarChanged);
    pModel->SetCustomAvatar(2002); // the server names the picture
    QCOMPARE(spy.count(), 1);
    QVERIFY(pModel->IsDownloading());
    QTRY_COMPARE_WITH_TIMEOUT(spy.count(), 2, 10000);
    QCOMPARE(spy.at(1).at(0).toUInt(), 2002u);
    QVERIFY(QFile::exists(Pathes::CustomAvatar(2002)));
}

// After a 404 the shown avatar stays at 6 and no file is left behind. The pending id stays 3003
// although the download has ended, so a pending id alone does not mean that a transfer is running;
// IsDownloading() tells that.
void TestPlayerModel::failedDownloadKeepsThePreviousAvatar()
{
    QVERIFY(PutCachedPicture(6));
    QVERIFY(m_Web.Route(QStringLiteral("/pics/3/3003.png"), {{QStringLiteral("status"), 404}}));
    CPlayerModel* pModel = CPlayerModel::GetInstance(QStringLiteral("unlucky"));
    pModel->ChangeCustomAvatarTo(6);
    pModel->ChangeCustomAvatarTo(3003);
    QVERIFY(pModel->IsDownloading());
    QTRY_VERIFY_WITH_TIMEOUT(!pModel->IsDownloading(), 10000);
    QCOMPARE(pModel->GetCustomAvatar(), 6u);
    QCOMPARE(pModel->GetPendingCustomAvatar(), 3003u);
    QVERIFY(!QFile::exists(Pathes::CustomAvatar(3003)));
}

// Bodies that arrive without an HTTP error but must not enter the cache: no data, HTML, a PNG cut
// in half, and pictures beyond the limit on side length or on bytes.
void TestPlayerModel::answerThatIsNoAvatarPictureIsDropped_data()
{
    QTest::addColumn<QByteArray>("body");
    const QByteArray png = PngBytes(Qt::green);
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("portal page") << QByteArray("<html><body>Please log in to the hotel network</body></html>");
    QTest::newRow("cut short") << png.left(png.size() / 2);
    // Only one pixel high, so it breaks the side limit while staying small in bytes.
    QTest::newRow("too large to show") << PngBytes(Qt::green, CPlayerModel::AvatarMaxSide + 1, 1);
    const QByteArray big = PngBytes(Qt::green, 420, 420, true);
    // Checks the row itself: should the byte limit be raised above this picture's size, the row
    // would no longer test what its name says.
    QVERIFY(big.size() > CPlayerModel::AvatarMaxBytes);
    QTest::newRow("more bytes than an avatar has") << big;
}

// A rejected answer ends like a failed download: old avatar kept, new id still pending, no file.
void TestPlayerModel::answerThatIsNoAvatarPictureIsDropped()
{
    QFETCH(QByteArray, body);
    QVERIFY(PutCachedPicture(6));
    // All rows share one cache folder. Id 0 is cleared too because a picture saved after its
    // pending id was reset would land there.
    QFile::remove(Pathes::CustomAvatar(0));
    QFile::remove(Pathes::CustomAvatar(9009));
    QVERIFY(m_Web.Route(QStringLiteral("/pics/9/9009.png"),
                        {{QStringLiteral("body_hex"), QString::fromLatin1(body.toHex())}}));
    CPlayerModel* pModel = CPlayerModel::GetInstance(QStringLiteral("portal"));
    pModel->ChangeCustomAvatarTo(6);
    pModel->ChangeCustomAvatarTo(9009);
    QVERIFY(pModel->IsDownloading());
    QTRY_VERIFY_WITH_TIMEOUT(!pModel->IsDownloading(), 10000);
    SpinEventLoop();
    QCOMPARE(pModel->GetCustomAvatar(), 6u);
    QCOMPARE(pModel->GetPendingCustomAvatar(), 9009u);
    QVERIFY(!QFile::exists(Pathes::CustomAvatar(9009)));
    QVERIFY(!QFile::exists(Pathes::CustomAvatar(0)));
    // Exactly one entry: a rejected answer is not asked for again on its own.
    QCOMPARE(RequestedPaths(), QJsonArray({"/pics/9/9009.png"}));
}

// A listener may start a new request from inside the change signal, while the finished download is
// still being handled. The model must have put away its state for 1101 before it emits; clearing
// the pending id afterwards would wipe out the request for 1102.
void TestPlayerModel::requestMadeWhileAnnouncingCompletes()
{
    QFile::remove(Pathes::CustomAvatar(0));
    QFile::remove(Pathes::CustomAvatar(1101));
    QFile::remove(Pathes::CustomAvatar(1102));
    QVERIFY(m_Web.Route(QStringLiteral("/pics/1/1101.png"),
                        {{QStringLiteral("body_hex"), QString::fromLatin1(PngBytes(Qt::red).toHex())}}));
    QVERIFY(m_Web.Route(QStringLiteral("/pics/1/1102.png"),
                        {{QStringLiteral("body_hex"), QString::fromLatin1(PngBytes(Qt::blue).toHex())}}));
    CPlayerModel* pModel = CPlayerModel::GetInstance(QStringLiteral("restless"));
    // A view that, reloading the new picture, asks for yet another one.
    int announced = 0;
    connect(pModel, &CPlayerDataModel::signal_CustomAvatarChanged, this, [&](quint32 id) {
        // 1101 is announced twice, first by the setter and then for the reload. Reacting to the
        // second hits the last step of the download handling.
        if (id == 1101 && ++announced == 2)
            pModel->ChangeCustomAvatarTo(1102);
    });
    pModel->ChangeCustomAvatarTo(1101);
    QTRY_COMPARE_WITH_TIMEOUT(pModel->GetCustomAvatar(), 1102u, 10000);
    QCOMPARE(pModel->GetPendingCustomAvatar(), 0u);
    QVERIFY(!QFile::exists(Pathes::CustomAvatar(0)));
}

// The three ways a newer choice can replace a running download: no avatar, a picture from the
// cache, or another download.
void TestPlayerModel::onlyTheLatestRequestCompletes_data()
{
    QTest::addColumn<quint32>("second");
    QTest::addColumn<bool>("secondDownloads");
    QTest::newRow("then no avatar") << 0u << false;
    QTest::newRow("then a cached one") << 7u << false;
    QTest::newRow("then another download") << 4005u << true;
}

// Once a newer avatar is chosen, a late answer to the older request must change neither the id nor
// the cache.
void TestPlayerModel::onlyTheLatestRequestCompletes()
{
    QFETCH(quint32, second);
    QFETCH(bool, secondDownloads);
    QVERIFY(PutCachedPicture(7));
    QFile::remove(Pathes::CustomAvatar(4004));
    QFile::remove(Pathes::CustomAvatar(4005));
    // The 400 ms delay keeps 4004 unanswered while the second choice is made.
    const QString slowPath = QStringLiteral("/pics/4/4004.png");
    QVERIFY(m_Web.Route(slowPath, {{QStringLiteral("body_hex"), QString::fromLatin1(PngBytes(Qt::red).toHex())},
                                   {QStringLiteral("delay_ms"), 400}}));
    QVERIFY(m_Web.Route(QStringLiteral("/pics/4/4005.png"),
                        {{QStringLiteral("body_hex"), QString::fromLatin1(PngBytes(Qt::green).toHex())}}));

    CPlayerModel* pModel = CPlayerModel::GetInstance(QStringLiteral("fickle"));
    pModel->ChangeCustomAvatarTo(4004);
    QVERIFY(pModel->IsDownloading());
    // Let the first request reach the server before it is superseded.
    QVERIFY(WaitUntil([&] { return RequestedPaths().contains(QJsonValue(slowPath)); }, 10000));
    pModel->ChangeCustomAvatarTo(second);
    // The old transfer is given up within the call, so only a second choice that needs a download
    // leaves one running.
    QCOMPARE(pModel->IsDownloading(), secondDownloads);
    QTRY_COMPARE_WITH_TIMEOUT(pModel->GetCustomAvatar(), second, 10000);
    // For the "no avatar" row the id is 0 all along and the wait above passes at once. Only after
    // the slow answer has had its time do the checks below mean something.
    QVERIFY(WaitForAnswerOf(slowPath));
    QCOMPARE(pModel->GetCustomAvatar(), second);
    QCOMPARE(pModel->GetPendingCustomAvatar(), 0u);
    QVERIFY(!QFile::exists(Pathes::CustomAvatar(4004)));
}

// The logged-in user's model is tied to the settings, so its avatar changes are copied there;
// changes to other players' models must leave the settings alone.
void TestPlayerModel::boundModelMirrorsAvatarSettings()
{
    // Both ids are cached so that setting them starts no download.
    QVERIFY(PutCachedPicture(5));
    QVERIFY(PutCachedPicture(8));
    CSettings* pSettings = CSettings::GetInstance();
    // The settings object outlives single tests, so both avatars are put to a known value before
    // the login.
    pSettings->SetCartoonAvatar(0, nullptr, false);
    pSettings->SetCustomCurrent(0, nullptr, false);
    LogIn(QStringLiteral("owner"));
    CPlayerModel* pOwner = CUserInfo::GetInstance()->GetPlayerModel();
    CPlayerModel* pOther = CPlayerModel::GetInstance(QStringLiteral("someone"));

    QList<const QObject*> senders;
    // m_pSender is read during the signal and names the object that caused the change, which lets
    // a receiver recognise its own update.
    auto c =
        connect(pSettings, &CSettingsBase::signal_CartoonAvatarChanged, this, [&] { senders << pSettings->m_pSender; });
    pOwner->SetCartoonAvatar(6);
    QCOMPARE(pSettings->GetCartoonAvatar(), 6);
    QCOMPARE(senders, QList<const QObject*>({pOwner}));
    pOther->SetCartoonAvatar(9);
    QCOMPARE(pSettings->GetCartoonAvatar(), 6);
    // The lambda refers to the local list while pSettings lives on after this test, so the
    // connection must end here.
    disconnect(c);

    pOwner->SetCustomAvatar(5);
    QCOMPARE(pSettings->GetCustomCurrent(), 5);
    pOther->SetCustomAvatar(8);
    QCOMPARE(pSettings->GetCustomCurrent(), 5);

    // SetNewCustomAvatar() changes the id on either model, but only the owner's call reaches the
    // settings.
    pOwner->SetNewCustomAvatar(8);
    QCOMPARE(pSettings->GetCustomCurrent(), 8);
    QCOMPARE(pOwner->GetCustomAvatar(), 8u);
    QVERIFY(pOwner->IsSaveTimerActive());
    pOther->SetNewCustomAvatar(5);
    QCOMPARE(pSettings->GetCustomCurrent(), 8);
    QCOMPARE(pOther->GetCustomAvatar(), 5u);
}

// The list may hold a player more than once. AddNewBuddy() also sets the buddy flag,
// AddToBuddyList() only appends, and removal by name takes out all entries of that player and
// clears the flag.
void TestPlayerModel::buddyListRemovesEveryEntry()
{
    CPlayerLists* pLists = CPlayerLists::GetInstance();
    CPlayerModel* pBob = CPlayerModel::GetInstance(QStringLiteral("bob"));
    CPlayerModel* pEve = CPlayerModel::GetInstance(QStringLiteral("eve"));
    pLists->AddNewBuddy(pBob);
    QVERIFY(pBob->GetBuddy());
    pLists->AddToBuddyList(pEve);
    QVERIFY(!pEve->GetBuddy()); // the flag is left alone
    pLists->AddToBuddyList(pBob);
    // The entries are bob, eve, bob; removing "bob" below leaves 3 - 2 = 1.
    QCOMPARE(pLists->GetBuddyList().size(), 3);

    pLists->RemoveFromBuddyList(QStringLiteral("BOB")); // not listed: nothing
    QCOMPARE(pLists->GetBuddyList().size(), 3);
    QVERIFY(pBob->GetBuddy());
    pLists->RemoveFromBuddyList(QStringLiteral("bob"));
    QCOMPARE(pLists->GetBuddyList().size(), 1);
    QCOMPARE(pLists->GetBuddyList().first().data(), pEve);
    QVERIFY(!pBob->GetBuddy());

    pLists->ResetBuddyList();
    QVERIFY(pLists->GetBuddyList().isEmpty());
    // The list does not own its players: emptying it leaves the models alive.
    QVERIFY(CPlayerModel::IsExisting(pEve));
}

// Counts go by entries, not by distinct players: "on" listed twice plus "gone" gives 3 online, and
// "off" gives 1 offline.
void TestPlayerModel::buddyListCounts()
{
    CPlayerLists* pLists = CPlayerLists::GetInstance();
    CPlayerModel* pOn = CPlayerModel::GetInstance(QStringLiteral("on"));
    CPlayerModel* pOff = CPlayerModel::GetInstance(QStringLiteral("off"));
    CPlayerModel* pGone = CPlayerModel::GetInstance(QStringLiteral("gone"));
    pOn->SetOnline(true);
    pGone->SetOnline(true);
    pLists->AddToBuddyList(pOn);
    pLists->AddToBuddyList(pOn);
    pLists->AddToBuddyList(pOff);
    pLists->AddToBuddyList(pGone);
    QCOMPARE(pLists->GetOnlineBuddiesCount(), 3);
    QCOMPARE(pLists->GetOfflineBuddiesCount(), 1);

    // A model released while listed reads as a null entry and counts for neither.
    CPlayerModel::DestroyInstance(pGone);
    SpinEventLoop();
    QCOMPARE(pLists->GetBuddyList().size(), 4);
    QVERIFY(pLists->GetBuddyList().at(3).isNull());
    QCOMPARE(pLists->GetOnlineBuddiesCount(), 2);
    QCOMPARE(pLists->GetOfflineBuddiesCount(), 1);
    // The null entry has no name left to match, so removal by name leaves it in place and the size
    // stays 4. Code walking the list must expect null entries.
    pLists->RemoveFromBuddyList(QStringLiteral("gone"));
    QCOMPARE(pLists->GetBuddyList().size(), 4);

    QVERIFY(CPlayerLists::IsExisting());
    // cleanup() calls GetInstance() again right after this, so the list object has to be
    // obtainable anew once destroyed.
    CPlayerLists::DestroyInstance();
    QVERIFY(!CPlayerLists::IsExisting());
}

// Generates main() with the application object and its event loop, which the timers and transfers
// depend on. The .moc file is included below because a class with Q_OBJECT is declared in this
// source file rather than in a header.
QTEST_MAIN(TestPlayerModel)
#include "tst_playermodel.moc"
