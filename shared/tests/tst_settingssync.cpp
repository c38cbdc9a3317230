/*
 * Runs the settings synchronisation against a local fake web server and real test databases, then
 * checks the requests sent, the rows stored and the sessions asked for. A case writes the service
 * link and local rows, logs a user in, and plays the part of the program that hands a session to
 * the synchronisation. The exchange has two steps: a start request that brings the server's times
 * and rows, and an upload that is asked for when the times on both sides differ. The singletons
 * are shared by the whole process, so init and cleanup must bracket each case, and stores have to
 * be open before rows are added. Transfers are child objects of the synchronisation, which is how
 * the cases find them and wait for their end.
 */
#include "CCasinoTime.h"
#include "CConfig.h"
#include "CDownload.h"
#include "CFakeWeb.h"
#include "CPlayerInfoDB.h"
#include "CPlayerLists.h"
#include "CPlayerModel.h"
#include "CSecretStore.h"
#include "CSettings.h"
#include "CSettingsSync.h"
#include "CTestInstallation.h"
#include "CTestStores.h"
#include "CUserInfo.h"
#include "Pathes.h"
#include "SignalHelpers.h"
#include "Singleton.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QPointer>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QTest>
#include <QUrlQuery>

#include <memory>

namespace {
// The capital letter matters: settings rows are stored under the lower-case name, player
// information under the name exactly as written here.
const QString Nick = QStringLiteral("Alice");
// Longer than the 32 characters that go into the link.
const QString LongSession = QStringLiteral("0123456789abcdef0123456789ABCDEF-tail-kept");

// Answers travel as text inside the route's own JSON object, so the inner document has to be
// serialised first.
QString Json(const QJsonObject& object)
{
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}
} // namespace

// Fixture for all cases. Qt Test calls init and cleanup around every test function and around
// every row of its data table, so a case may leave rows, logins and transfers behind and still not
// reach the next one.
class TestSettingsSync : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void nothingWhileLoggedOut();
    void savingAtShutdownLeavesTheUserReleased();
    void emptyLinkOnlyAsksForSession();
    void startRequestReportsLocalTimes();
    void startAnswerRowsAreImported();
    void answerOfAnEarlierSessionIsDropped();
    void playerInfoImportIsAllOrNothing_data();
    void playerInfoImportIsAllOrNothing();
    void unreadableStartAnswersChangeNothing_data();
    void unreadableStartAnswersChangeNothing();
    void missingTimesCountAsZero();
    void membersNamedTwiceRefuseTheAnswer_data();
    void membersNamedTwiceRefuseTheAnswer();
    void answerNumbersOutOfRangeCountAsZero_data();
    void answerNumbersOutOfRangeCountAsZero();
    void uploadSendsWhatTheServerLacks();
    void uploadNeedsAPlayer();
    void nothingNewerSendsNothing();
    void uploadAnswerNeedsBothTimes_data();
    void uploadAnswerNeedsBothTimes();
    void timerComparesAfterLocalChanges();
    void fullCycleWithTheService();

private:
    // Has to run before AddSetting and AddPlayerInfo, because it opens the stores, and before the
    // first use of CSettingsSync, because the link must already be in the configuration.
    void Setup(const QString& link);
    // Writes straight to the table, past CSettings, so that a case can pick the timestamp itself.
    void AddSetting(const QString& user, const QString& area, const QString& key, const QString& value, qint64 time);
    void AddPlayerInfo(const QString& user, const QString& player, const QString& note, int tag, int flags,
                       qint64 time);
    // Columns come back as text, numbers included, so a timestamp of 400 is compared as "400".
    QList<QStringList> SettingRows(const QString& user);
    QList<QStringList> PlayerInfoRows(const QString& user);
    // Runs a start exchange against the route's answer and waits for it.
    bool RunStart(const QJsonObject& answer, int status = 200);
    // The synchronisation has no transfer running, and a probe sent to the
    // services after it is the only request they see: nothing was sent.
    void ExpectNoRequestSince(int before);

    // One server process serves the whole run. Only its list of requests is cleared between cases,
    // so a case sets the answers it depends on itself.
    CFakeWeb m_Web;
    std::unique_ptr<CTestInstallation> m_pInstall;
    // Link ids in the order in which sessions were asked for: 38 comes from InitiateSync, 39
    // follows when an answer leaves the times on both sides different. A list of just 38 therefore
    // means that no upload was wanted.
    QList<int> m_lstRequested;
    // Kept so that cleanup can cut the recording before it logs out and destroys the sender.
    QMetaObject::Connection m_Connection;
    // Number of requests the server had seen when RunStart began. The start request makes it one
    // more, a following upload two more.
    int m_iRequestsBefore = 0;
};

void TestSettingsSync::initTestCase()
{
    // When this fails, Qt Test runs none of the cases, which could not work without the server.
    QVERIFY2(m_Web.Start(), qPrintable(m_Web.LastError()));
}

// Gives each case an installation of its own and empties what the earlier case recorded.
void TestSettingsSync::init()
{
    m_pInstall.reset(new CTestInstallation);
    QVERIFY(m_pInstall->IsValid());
    CSecretStore::GetInstance()->SetBackend(CSecretStore::eMemory);
    // Leaves no link behind, so a case that passes an empty link to Setup really runs without a
    // row for it.
    QVERIFY(TestStores::Exec(Pathes::ConfigDB(), {QStringLiteral("DELETE FROM tbl_config")}));
    m_Web.ClearRequests();
    m_lstRequested.clear();
}

// Takes the case down in an order that matters: stop recording, log out, destroy the objects that
// may still save, let pending events run, and only then close the databases and release the
// installation.
void TestSettingsSync::cleanup()
{
    disconnect(m_Connection);
    CUserInfo::GetInstance()->SetLoggedIn(QString());
    // Imported player information lives on in the models; they would save
    // into the next case's store.
    CPlayerLists::DestroyInstance();
    CPlayerModel::DestroyInstances();
    // The synchronisation goes before the settings, so a last save cannot start its timer or reach
    // a live transfer.
    CSettingsSync::DestroyInstance();
    CSettings::DestroyInstance();
    CConfig::DestroyInstance();
    // Undoes the time that Setup or a case has set, since the clock object itself is not destroyed
    // here.
    CCasinoTime::GetInstance()->SetTimeUTCServer(0);
    // Events still queued get their turn while the databases are open.
    SpinEventLoop();
    // Connections are closed before the installation object goes, so none outlives it.
    TestStores::CloseAll();
    m_pInstall.reset();
}

// Prepares a case up to the point where rows can be added and a user logged in. Nobody is logged
// in afterwards. A failed check in here returns from this helper only; the running case is still
// counted as failed.
void TestSettingsSync::Setup(const QString& link)
{
    // An empty link writes no row at all instead of a row with an empty value.
    if (!link.isEmpty())
        QVERIFY(TestStores::Exec(Pathes::ConfigDB(),
                                 {QStringLiteral("INSERT INTO tbl_config (COV_cKey, COV_cValue) VALUES (?, ?)")},
                                 {{QStringLiteral("link_settingssync"), link}}));
    QVERIFY(TestStores::OpenAll());
    CSettings::GetInstance();
    // A fixed server time keeps timestamps independent of the machine's clock.
    CCasinoTime::GetInstance()->SetTimeUTCServer(1000);
    // Sender and receiver live in the same thread, so the lambda runs inside the emitting call.
    // Cases can check m_lstRequested right after InitiateSync without running the event loop. The
    // id is stored as int so that lists compare with plain numbers.
    m_Connection = connect(CSettingsSync::GetInstance(), &CSettingsSync::signal_RequestSessionForSync, this,
                           [this](WebLinks::id link) { m_lstRequested.append(int(link)); });
}

// Proves that something did not happen without waiting for a fixed time: the probe is a request
// whose arrival can be awaited, and any earlier one would be in the list next to it.
void TestSettingsSync::ExpectNoRequestSince(int before)
{
    // A transfer still running could reach the server after the probe and be missed by the count.
    QVERIFY(CSettingsSync::GetInstance()->findChildren<CDownload*>().isEmpty());
    // The probe has no parent, so it does not count as a transfer of the synchronisation.
    CDownload probe(nullptr, m_Web.Url(QStringLiteral("/probe")), QByteArray(), false);
    QSignalSpy finished(&probe, &CDownload::signal_Finished);
    probe.Start();
    // Only the end of the transfer is needed; the status of the answer plays no part, so no route
    // has to exist for the probe.
    QVERIFY(finished.wait(10000));
    const QJsonArray requests = m_Web.Requests();
    // With 0 requests before, exactly 1 is allowed, the probe itself. A second one means the
    // synchronisation has sent something.
    QCOMPARE(requests.size(), before + 1);
    QCOMPARE(requests.last().toObject().value(QStringLiteral("path")).toString(), QStringLiteral("/probe"));
}

// The user is lower-cased as in SettingRows, so a case can pass the login name in any spelling. An
// existing row with the same key is replaced, not doubled.
void TestSettingsSync::AddSetting(const QString& user, const QString& area, const QString& key, const QString& value,
                                  qint64 time)
{
    QVERIFY(TestStores::Exec(Pathes::SettingsDB(),
                             {QStringLiteral("INSERT OR REPLACE INTO tbl_settings (URS_cUser, URS_cArea, URS_cKey, "
                                             "URS_cValue, URS_iTimestamp) VALUES (?, ?, ?, ?, ?)")},
                             {{user.toLower(), area, key, value, time}}));
}

// Unlike AddSetting, this stores the user as given. The name must be spelled as it is at login, or
// the rows belong to somebody else.
void TestSettingsSync::AddPlayerInfo(const QString& user, const QString& player, const QString& note, int tag,
                                     int flags, qint64 time)
{
    QVERIFY(TestStores::Exec(Pathes::PlayerInfoDB(),
                             {QStringLiteral("INSERT OR REPLACE INTO tbl_playerinfo (PIN_cUser, PIN_cPlayer, "
                                             "PIN_cNote, PIN_iTagID, PIN_iPlayerFlags, PIN_iTimestamp) "
                                             "VALUES (?, ?, ?, ?, ?, ?)")},
                             {{user, player, note, tag, flags, time}}));
}

// Sorted by area and key, so a case can compare the whole result with a fixed list. An empty user
// selects the rows that are stored without a name.
QList<QStringList> TestSettingsSync::SettingRows(const QString& user)
{
    // A null QString would be bound as SQL NULL, and a comparison with NULL matches no row. The
    // empty literal is bound as an empty text instead.
    return TestStores::Query(Pathes::SettingsDB(),
                             QStringLiteral("SELECT URS_cArea, URS_cKey, URS_cValue, URS_iTimestamp FROM tbl_settings "
                                            "WHERE URS_cUser = ? ORDER BY URS_cArea, URS_cKey"),
                             {user.isEmpty() ? QStringLiteral("") : user.toLower()});
}

// Sorted by player for comparison with fixed lists; the user has to be spelled as stored.
QList<QStringList> TestSettingsSync::PlayerInfoRows(const QString& user)
{
    return TestStores::Query(Pathes::PlayerInfoDB(),
                             QStringLiteral("SELECT PIN_cPlayer, PIN_cNote, PIN_iTagID, PIN_iPlayerFlags, "
                                            "PIN_iTimestamp FROM tbl_playerinfo WHERE PIN_cUser = ? "
                                            "ORDER BY PIN_cPlayer"),
                             {user});
}

// Needs Setup and a login first. Returns false when the route is refused, when StartSync creates
// no transfer, or when the transfer is not released within ten seconds. After true the answer has
// been dealt with, and any follow-up request for a session is already in m_lstRequested.
bool TestSettingsSync::RunStart(const QJsonObject& answer, int status)
{
    if (!m_Web.Route(QStringLiteral("/sync"),
                     QJsonObject{{QStringLiteral("status"), status}, {QStringLiteral("body"), Json(answer)}}))
        return false;
    // Taken after the route is set and before anything is sent, so the difference counts requests
    // of this exchange only.
    m_iRequestsBefore = m_Web.Requests().size();
    CSettingsSync* pSync = CSettingsSync::GetInstance();
    // Nothing in the fixture answers the signal this emits; the next call hands over the session
    // in place of the real receiver.
    pSync->InitiateSync();
    pSync->StartSync(LongSession);
    // The answer is applied when the transfer object is released.
    QPointer<QObject> pTransfer = pSync->findChild<CDownload*>();
    // No child means nothing was sent, which would otherwise look like a transfer that has already
    // finished.
    if (pTransfer.isNull())
        return false;
    return WaitUntil([&] { return pTransfer.isNull(); }, 10000);
}

// Calls each way into a start exchange without a login, with a valid link in place, so that the
// missing user is the only reason for nothing to happen.
void TestSettingsSync::nothingWhileLoggedOut()
{
    Setup(m_Web.Url(QStringLiteral("/sync")));
    CSettingsSync* pSync = CSettingsSync::GetInstance();
    pSync->InitiateSync();
    pSync->StartSync(LongSession);
    pSync->StartSyncTimer();
    QVERIFY(!pSync->IsSyncTimerActive());
    // Calls the slot by name as if the timer had expired, without waiting for it. The call runs at
    // once in this thread, and returns false if the slot is renamed, which fails the check.
    QVERIFY(QMetaObject::invokeMethod(pSync, "slot_SyncTimer"));
    // Gives a request that was started by mistake the chance to get out before the counts are
    // read.
    SpinEventLoop(5);
    QCOMPARE(m_lstRequested, QList<int>());
    QCOMPARE(m_Web.Requests().size(), 0);
}

// Checks that neither the save nor the timer brings the user information back to life once the
// shutdown has destroyed it. Code that fetches it through GetInstance on these paths would do
// that.
void TestSettingsSync::savingAtShutdownLeavesTheUserReleased()
{
    Setup(m_Web.Url(QStringLiteral("/sync")));
    CUserInfo::GetInstance()->SetLoggedIn(QStringLiteral("player"));
    CSettingsSync* pSync = CSettingsSync::GetInstance();
    // The shutdown releases the user information, then saves the settings
    // once more; saving starts the synchronisation timer.
    Singletons::BeginShutdown();
    CUserInfo::DestroyInstance();
    // Changes a value so that the following save has something to write.
    CSettings::GetInstance()->SetClientID(5, nullptr, true);
    CSettings::GetInstance()->slot_SaveSettings(true);
    // Also tried directly, so the case does not depend on the save reaching the timer by itself.
    pSync->StartSyncTimer();
    QVERIFY(QMetaObject::invokeMethod(pSync, "slot_SyncTimer"));
    // Checked after the save, the timer start and the expiry, since each of them might have asked
    // who is logged in.
    QVERIFY(!CUserInfo::IsExisting());
    QVERIFY(!pSync->IsSyncTimerActive());
    QCOMPARE(m_lstRequested, QList<int>());
    // Ends the shutdown state again, because cleanup and the later cases need the singletons.
    Singletons::EndShutdown();
}

// Without a link the session is still asked for, but neither the start nor the upload may send
// anything.
void TestSettingsSync::emptyLinkOnlyAsksForSession()
{
    Setup(QString());
    // A row newer than the server's time of 0 gives the upload something to send, so its refusal
    // comes from the missing link and not from a lack of rows.
    AddSetting(Nick, QStringLiteral("sounds"), QStringLiteral("volume"), QStringLiteral("40"), 10);
    CUserInfo::GetInstance()->SetLoggedIn(Nick);
    CSettingsSync* pSync = CSettingsSync::GetInstance();
    pSync->InitiateSync();
    QCOMPARE(m_lstRequested, QList<int>{38});
    pSync->StartSync(LongSession);
    QVERIFY(!pSync->SyncToServer(LongSession));
    ExpectNoRequestSince(0);
    // Neither of the refused calls asked for another session.
    QCOMPARE(m_lstRequested, QList<int>{38});
}

// The start request carries the newest local time of each table for the logged-in user: the larger
// of 100 and 250 for settings, the larger of 40 and 70 for player information.
void TestSettingsSync::startRequestReportsLocalTimes()
{
    Setup(m_Web.Url(QStringLiteral("/sync")));
    AddSetting(Nick, QStringLiteral("sounds"), QStringLiteral("volume"), QStringLiteral("40"), 100);
    AddSetting(Nick, QStringLiteral("config"), QStringLiteral("showads"), QStringLiteral("true"), 250);
    // Bob's rows, here and below, are newer than all of Alice's. If the user were left out of the
    // query, 900 and 990 would show up in the request.
    AddSetting(QStringLiteral("bob"), QStringLiteral("config"), QStringLiteral("showads"), QStringLiteral("1"), 900);
    AddPlayerInfo(Nick, QStringLiteral("Carl"), QStringLiteral("fish"), 1, 0, 40);
    AddPlayerInfo(Nick, QStringLiteral("Dora"), QString(), 0, 1, 70);
    AddPlayerInfo(QStringLiteral("bob"), QStringLiteral("Carl"), QString(), 0, 1, 990);
    CUserInfo::GetInstance()->SetLoggedIn(Nick);

    // The server is at the same times and has nothing new: no upload follows.
    QVERIFY(RunStart(QJsonObject{{QStringLiteral("usersettingstime"), 250},
                                 {QStringLiteral("playerinfostime"), QStringLiteral("70")},
                                 {QStringLiteral("usersettings"), QJsonArray()},
                                 {QStringLiteral("playerinfos"), QJsonArray()}}));
    // Both times match, 250 with 250 and 70 with 70, so no 39 follows.
    QCOMPARE(m_lstRequested, QList<int>{38});
    CSettingsSync* pSync = CSettingsSync::GetInstance();
    // One time was sent as a number and the other as text; both forms are read.
    QCOMPARE(pSync->GetServerSettingsTime(), 250u);
    QCOMPARE(pSync->GetServerPlayerInfoTime(), 70u);

    const QJsonArray requests = m_Web.Requests();
    QCOMPARE(requests.size(), m_iRequestsBefore + 1);
    const QJsonValue request = requests.last();
    QCOMPARE(request[QStringLiteral("method")].toString(), QStringLiteral("GET"));
    QCOMPARE(request[QStringLiteral("path")].toString(), QStringLiteral("/sync"));
    // Only the first 32 characters of the session appear here; the upload body, by contrast,
    // carries all of it. The order of the parameters is part of the comparison.
    QCOMPARE(request[QStringLiteral("query")].toString(),
             QStringLiteral("session=") + LongSession.left(32) + QStringLiteral("&playerinfos=70&usersettings=250"));
    // The expected text is fixed, without a switch for the platform the test runs on.
    QCOMPARE(CFakeWeb::Header(request, QStringLiteral("User-Agent")), QStringLiteral("QT-MacOS"));
}

// Follows one start answer through the whole import: which rows are taken, which are ignored, and
// whether the live settings and player models change along with the stores.
void TestSettingsSync::startAnswerRowsAreImported()
{
    Setup(m_Web.Url(QStringLiteral("/sync")));
    // At 500 this row is newer than the server's 400, so the case shows that a differing value is
    // taken over without regard to age.
    AddSetting(Nick, QStringLiteral("sounds"), QStringLiteral("volume"), QStringLiteral("70"), 500);
    AddSetting(Nick, QStringLiteral("chatoptions"), QStringLiteral("chatoptions"), QStringLiteral("same"), 600);
    AddPlayerInfo(Nick, QStringLiteral("Bob"), QStringLiteral("old"), 2, 8, 50);
    CUserInfo::GetInstance()->SetLoggedIn(Nick);

    const QJsonArray settings{
        // Older than the local row but different: the server wins.
        QJsonObject{{QStringLiteral("area"), QStringLiteral("sounds")},
                    {QStringLiteral("key"), QStringLiteral("volume")},
                    {QStringLiteral("value"), QStringLiteral("30")},
                    {QStringLiteral("time"), 400},
                    {QStringLiteral("type"), QStringLiteral("3")}},
        // Same value: the local row and its time stay.
        QJsonObject{{QStringLiteral("area"), QStringLiteral("chatoptions")},
                    {QStringLiteral("key"), QStringLiteral("chatoptions")},
                    {QStringLiteral("value"), QStringLiteral("same")},
                    {QStringLiteral("time"), QStringLiteral("700")}},
        // A number as value, a numeric text as time.
        QJsonObject{{QStringLiteral("area"), QStringLiteral("config")},
                    {QStringLiteral("key"), QStringLiteral("timezoneindex30")},
                    {QStringLiteral("value"), 12},
                    {QStringLiteral("time"), QStringLiteral("450")}},
        // Machine-wide settings never come from outside.
        QJsonObject{{QStringLiteral("area"), QStringLiteral("client")},
                    {QStringLiteral("key"), QStringLiteral("clientid")},
                    {QStringLiteral("value"), QStringLiteral("99")},
                    {QStringLiteral("time"), 650}},
        QJsonObject{{QStringLiteral("area"), QStringLiteral("product")},
                    {QStringLiteral("key"), QStringLiteral("personaldirpath")},
                    {QStringLiteral("value"), QStringLiteral("/tmp/evil")},
                    {QStringLiteral("time"), 650}},
        QJsonValue(QStringLiteral("not a row")),
    };
    // Bob exists already and must be replaced, Eve is new. Bob's flags come as text and Eve's as a
    // number.
    const QJsonArray infos{QJsonObject{{QStringLiteral("nick"), QStringLiteral("Bob")},
                                       {QStringLiteral("note"), QStringLiteral("calls & raises = fish")},
                                       {QStringLiteral("tag"), 3},
                                       {QStringLiteral("flags"), QStringLiteral("5")},
                                       {QStringLiteral("time"), 900}},
                           QJsonObject{{QStringLiteral("nick"), QStringLiteral("Eve")},
                                       {QStringLiteral("note"), QString()},
                                       {QStringLiteral("tag"), 0},
                                       {QStringLiteral("flags"), 8},
                                       {QStringLiteral("time"), 910}}};
    CSettings* pSettings = CSettings::GetInstance();
    // Makes sure that the stored value was live before the exchange; otherwise the later change to
    // 30 would prove little.
    QCOMPARE(pSettings->GetVolume(), 70);
    // Connected after the login, so loading Alice's own settings is not counted as a change.
    QSignalSpy volumeChanged(pSettings, &CSettingsBase::signal_VolumeChanged);
    QVERIFY(RunStart(QJsonObject{{QStringLiteral("usersettingstime"), 700},
                                 {QStringLiteral("playerinfostime"), 910},
                                 {QStringLiteral("usersettings"), settings},
                                 {QStringLiteral("playerinfos"), infos}}));

    // Three rows remain: the unchanged one keeps its 600, the other two carry the server's times
    // 450 and 400. The two machine-wide rows and the entry that is no object leave no trace.
    const QList<QStringList> expected{{"chatoptions", "chatoptions", "same", "600"},
                                      {"config", "timezoneindex30", "12", "450"},
                                      {"sounds", "volume", "30", "400"}};
    QCOMPARE(SettingRows(Nick), expected);
    // The imported value is also stored in the rows without a user name.
    QVERIFY(SettingRows(QString()).contains(QStringList{"sounds", "volume", "30", "400"}));
    // The live values follow, with their change signals ...
    QCOMPARE(pSettings->GetVolume(), 30);
    // Exactly one signal, although the value is written for the user and for the empty name.
    QCOMPARE(volumeChanged.count(), 1);
    QCOMPARE(pSettings->GetTimezoneIndex30(), 12);
    // ... so the next local save does not write the old value back.
    pSettings->SetDealerSpeech(!pSettings->GetDealerSpeech());
    // The switched dealer speech makes this a save with real work to do. A stale 70 in memory
    // would overwrite the imported 30 here.
    pSettings->slot_SaveSettings(true);
    QVERIFY(SettingRows(Nick).contains(QStringList{"sounds", "volume", "30", "400"}));
    for (const QStringList& row : SettingRows(QString()))
        QVERIFY2(row.at(0) != QLatin1String("client") && row.at(0) != QLatin1String("product"),
                 qPrintable(row.join(QLatin1Char(' '))));

    const QList<QStringList> expectedInfos{{"Bob", "calls & raises = fish", "3", "5", "900"},
                                           {"Eve", "", "0", "8", "910"}};
    // Bob's old note, tag, flags and time are all replaced, not merged.
    QCOMPARE(PlayerInfoRows(Nick), expectedInfos);
    // The player models were loaded again from the store.
    QCOMPARE(CPlayerModel::GetInstance(QStringLiteral("Bob"))->GetNotes(), QStringLiteral("calls & raises = fish"));
    // The stored flags of 5 are visible through the model, not only in the table.
    QCOMPARE(CPlayerModel::GetInstance(QStringLiteral("Bob"))->GetBuddyBlocked(), true);

    // Local settings now end at 600 while the server says 700: upload wanted.
    QCOMPARE(m_lstRequested, (QList<int>{38, 39}));
}

// The answer belongs to whoever was logged in when the request went out. If the user has changed
// by the time it arrives, neither rows nor live values may be touched.
void TestSettingsSync::answerOfAnEarlierSessionIsDropped()
{
    Setup(m_Web.Url(QStringLiteral("/sync")));
    CUserInfo::GetInstance()->SetLoggedIn(Nick);
    const QJsonObject answer{
        {QStringLiteral("usersettingstime"), 700},
        {QStringLiteral("playerinfostime"), 910},
        {QStringLiteral("usersettings"), QJsonArray{QJsonObject{{QStringLiteral("area"), QStringLiteral("sounds")},
                                                                {QStringLiteral("key"), QStringLiteral("volume")},
                                                                {QStringLiteral("value"), QStringLiteral("5")},
                                                                {QStringLiteral("time"), 700}}}},
        {QStringLiteral("playerinfos"), QJsonArray{QJsonObject{{QStringLiteral("nick"), QStringLiteral("Bob")},
                                                               {QStringLiteral("note"), QStringLiteral("Alice's")},
                                                               {QStringLiteral("time"), 910}}}}};
    QVERIFY(m_Web.Route(QStringLiteral("/sync"), QJsonObject{{QStringLiteral("body"), Json(answer)}}));
    CSettingsSync* pSync = CSettingsSync::GetInstance();
    pSync->InitiateSync();
    pSync->StartSync(LongSession);
    // The event loop has not run since StartSync, so the answer cannot have been applied before
    // the second login.
    QPointer<QObject> pTransfer = pSync->findChild<CDownload*>();
    QVERIFY(!pTransfer.isNull());
    // Another player logs in on this machine before Alice's answer arrives.
    CUserInfo::GetInstance()->SetLoggedIn(QStringLiteral("Carol"));
    // The answer is handled when the transfer is released, so checks before this point would pass
    // for the wrong reason.
    QVERIFY(WaitUntil([&] { return pTransfer.isNull(); }, 10000));
    // Forces a save under the new login. A value of Alice's that had slipped into the live
    // settings would now be written to Carol's rows and be found below.
    CSettings::GetInstance()->slot_SaveSettings(true);

    QVERIFY(!SettingRows(QStringLiteral("Carol")).contains(QStringList{"sounds", "volume", "5", "700"}));
    QCOMPARE(PlayerInfoRows(QStringLiteral("Carol")), QList<QStringList>());
    QVERIFY(CSettings::GetInstance()->GetVolume() != 5);
    // A dropped answer must not lead to a comparison of times either, so no 39 is added.
    QCOMPARE(m_lstRequested, QList<int>{38});
}

// Crosses the state of the store with a refused row. The plain combination, open store and nothing
// refused, is covered by startAnswerRowsAreImported.
void TestSettingsSync::playerInfoImportIsAllOrNothing_data()
{
    QTest::addColumn<bool>("storeOpen");
    QTest::addColumn<bool>("rowRefused");
    QTest::newRow("open store, a row refused") << true << true;
    QTest::newRow("store not open yet, a row refused") << false << true;
    QTest::newRow("store not open yet") << false << false;
}

// The imported player rows count as one unit: if a single row fails, the rows before it must be
// undone, also when the import first has to open the store.
void TestSettingsSync::playerInfoImportIsAllOrNothing()
{
    QFETCH(bool, storeOpen);
    QFETCH(bool, rowRefused);
    Setup(m_Web.Url(QStringLiteral("/sync")));
    AddPlayerInfo(Nick, QStringLiteral("Bob"), QStringLiteral("old"), 2, 0, 50);
    // The trigger lets the database itself reject one player. Bob stands before Mallory in the
    // answer, so his row has already been accepted when the failure comes and has to be taken
    // back.
    if (rowRefused)
        QVERIFY(TestStores::Exec(Pathes::PlayerInfoDB(),
                                 {QStringLiteral("CREATE TRIGGER refuse_mallory BEFORE INSERT ON tbl_playerinfo "
                                                 "WHEN NEW.PIN_cPlayer = 'Mallory' "
                                                 "BEGIN SELECT RAISE(ABORT, 'refused'); END")}));
    CUserInfo::GetInstance()->SetLoggedIn(Nick);
    const QJsonArray infos{QJsonObject{{QStringLiteral("nick"), QStringLiteral("Bob")},
                                       {QStringLiteral("note"), QStringLiteral("new")},
                                       {QStringLiteral("tag"), 3},
                                       {QStringLiteral("flags"), 1},
                                       {QStringLiteral("time"), 900}},
                           QJsonObject{{QStringLiteral("nick"), QStringLiteral("Mallory")},
                                       {QStringLiteral("note"), QStringLiteral("x")},
                                       {QStringLiteral("time"), 910}}};
    QVERIFY(m_Web.Route(QStringLiteral("/sync"), QJsonObject{{QStringLiteral("body"),
                                                              Json(QJsonObject{{QStringLiteral("playerinfostime"), 910},
                                                                               {QStringLiteral("playerinfos"), infos}})}}));
    CSettingsSync* pSync = CSettingsSync::GetInstance();
    pSync->InitiateSync();
    pSync->StartSync(LongSession);
    QPointer<QObject> pTransfer = pSync->findChild<CDownload*>();
    QVERIFY(!pTransfer.isNull());
    // Closes the store between request and answer. The instance goes first, because a connection
    // should no longer be in use when Qt removes it by name.
    if (!storeOpen) {
        CPlayerInfoDB::DestroyInstance();
        QSqlDatabase::removeDatabase(Pathes::PlayerInfoDB());
    }
    QVERIFY(WaitUntil([&] { return pTransfer.isNull(); }, 10000));

    if (rowRefused) {
        // Bob is back at his old values with time 50, and Mallory is missing.
        QCOMPARE(PlayerInfoRows(Nick), (QList<QStringList>{{"Bob", "old", "2", "0", "50"}}));
        // The lists must agree with the store: Bob's flags of 1 from the refused import may not
        // show up in them.
        QVERIFY(CPlayerLists::GetInstance()->GetBuddyList().isEmpty());
    } else {
        // The answer gave Mallory no tag and no flags; both are stored as 0.
        QCOMPARE(PlayerInfoRows(Nick),
                 (QList<QStringList>{{"Bob", "new", "3", "1", "900"}, {"Mallory", "x", "0", "0", "910"}}));
        QCOMPARE(CPlayerModel::GetInstance(QStringLiteral("Bob"))->GetNotes(), QStringLiteral("new"));
        // Bob with flags 1 is in the list, Mallory with flags 0 is not.
        QCOMPARE(CPlayerLists::GetInstance()->GetBuddyList().size(), 1);
    }
}

// Three bodies that must be ignored as a whole. The last is well-formed and complete, so only its
// status of 500 can be the reason to refuse it.
void TestSettingsSync::unreadableStartAnswersChangeNothing_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("body");

    QTest::newRow("not JSON") << 200 << "usersettingstime=5";
    QTest::newRow("JSON array") << 200 << "[{\"usersettingstime\": 5}]";
    QTest::newRow("error page with JSON") << 500
                                          << "{\"usersettingstime\": 5, \"playerinfostime\": 5, \"usersettings\": "
                                             "[{\"area\": \"sounds\", \"key\": \"volume\", \"value\": \"1\", "
                                             "\"time\": 5}]}";
}

// A bad answer must leave times, rows and requests exactly as a good answer before it has set
// them.
void TestSettingsSync::unreadableStartAnswersChangeNothing()
{
    QFETCH(int, status);
    QFETCH(QString, body);

    Setup(m_Web.Url(QStringLiteral("/sync")));
    AddSetting(Nick, QStringLiteral("sounds"), QStringLiteral("volume"), QStringLiteral("70"), 300);
    CUserInfo::GetInstance()->SetLoggedIn(Nick);
    // The good exchange first moves the settings time to 300. Without it a time reset to 0 could
    // not be told from one left alone.
    QVERIFY(RunStart(QJsonObject{{QStringLiteral("usersettingstime"), 300}, {QStringLiteral("playerinfostime"), 0}}));
    QCOMPARE(m_lstRequested, QList<int>{38});

    QVERIFY(m_Web.Route(QStringLiteral("/sync"),
                        QJsonObject{{QStringLiteral("status"), status}, {QStringLiteral("body"), body}}));
    CSettingsSync* pSync = CSettingsSync::GetInstance();
    // Called without InitiateSync, so no second 38 is recorded and the list can be compared
    // unchanged at the end.
    pSync->StartSync(LongSession);
    QPointer<QObject> pTransfer = pSync->findChild<CDownload*>();
    QVERIFY(!pTransfer.isNull());
    QVERIFY(WaitUntil([&] { return pTransfer.isNull(); }, 10000));
    // Whatever was queued to be written is written before the rows are read.
    QVERIFY(WaitUntil([] { return CSettings::GetInstance()->GetQueuedCount() == 0; }, 10000));
    // Still 300, neither the 5 of the bodies nor 0.
    QCOMPARE(pSync->GetServerSettingsTime(), 300u);
    QCOMPARE(pSync->GetServerPlayerInfoTime(), 0u);
    QCOMPARE(SettingRows(Nick), (QList<QStringList>{{"sounds", "volume", "70", "300"}}));
    QCOMPARE(m_lstRequested, QList<int>{38});
}

// The second column says whether the answer is accepted. Names must be unique within one object
// only, so equal names in separate rows are fine.
void TestSettingsSync::membersNamedTwiceRefuseTheAnswer_data()
{
    // Qt's reader loses the earlier array or object of a name given twice.
    QTest::addColumn<QString>("body");
    QTest::addColumn<bool>("read");

    const QString row = QStringLiteral(R"({"area": "sounds", "key": "volume", "value": "1", "time": 5})");
    const QString rows = QStringLiteral(R"("usersettings": [%1], "playerinfos": [])").arg(row);
    QTest::newRow("each name once") << QStringLiteral(R"({"usersettingstime": 5, "playerinfostime": 5, %1})").arg(rows)
                                    << true;
    // Two equal rows are both kept; the parser does not merge them.
    QTest::newRow("the same names in two rows")
        << QStringLiteral(R"({"usersettingstime": 5, "playerinfostime": 5, "usersettings": [%1, %1]})").arg(row)
        << true;
    // The inserted text already contains a settings list, so the one added behind it is the second
    // of that name.
    QTest::newRow("a list twice")
        << QStringLiteral(R"({"usersettingstime": 5, "playerinfostime": 5, %1, "usersettings": [%2]})").arg(rows, row)
        << false;
    // Shows that the rows are checked as well as the outer object, and that the second value may
    // be nested.
    QTest::newRow("a name twice in a row")
        << QStringLiteral(R"({"usersettingstime": 5, "playerinfostime": 5, "usersettings": [{"area": "sounds",
            "key": "volume", "key": {"a": [1]}, "value": "1", "time": 5}]})")
        << false;
    // The raw string passes the escape on to the JSON text, where it stands for the letter a. Both
    // names are then playerinfos, so names have to be compared after decoding.
    QTest::newRow("the same name escaped")
        << QStringLiteral(R"({"usersettingstime": 5, "playerinfostime": 5, "playerinfos": [], "pl\u0061yerinfos": [],
            "usersettings": []})")
        << false;
    // An escaped quote does not end the name and a brace inside it opens no object. A scan that
    // misses either would lose track and refuse a good answer.
    QTest::newRow("a quote and a brace inside a name")
        << QStringLiteral(R"({"usersettingstime": 5, "playerinfostime": 5, "a\"{": 1, "usersettings": [%1]})").arg(row)
        << true;
}

// Works on the parser alone, so it needs no Setup, login or server.
void TestSettingsSync::membersNamedTwiceRefuseTheAnswer()
{
    QFETCH(QString, body);
    QFETCH(bool, read);
    CSettingsSync::SStartAnswer answer;
    QCOMPARE(CSettingsSync::ParseStartAnswer(body.toUtf8(), Nick, answer), read);
    // Counts the rows in the text itself, one or two depending on the case. A refused answer must
    // hand back no rows at all, not those read before the repeated name.
    QCOMPARE(answer.listSettings.size(), read ? body.count(QStringLiteral("\"volume\"")) : 0);
}

// An answer without times is accepted and read as 0 for both. The rows at time 0 then show the
// different limits of the upload: settings from the server's time on, player information only
// after it.
void TestSettingsSync::missingTimesCountAsZero()
{
    Setup(m_Web.Url(QStringLiteral("/sync")));
    AddSetting(Nick, QStringLiteral("sounds"), QStringLiteral("volume"), QStringLiteral("70"), 0);
    AddSetting(Nick, QStringLiteral("sounds"), QStringLiteral("dealerspeech"), QStringLiteral("false"), 20);
    AddPlayerInfo(Nick, QStringLiteral("Zero"), QString(), 0, 1, 0);
    AddPlayerInfo(Nick, QStringLiteral("One"), QString(), 0, 1, 1);
    CUserInfo::GetInstance()->SetLoggedIn(Nick);
    QVERIFY(RunStart(QJsonObject{{QStringLiteral("other"), 1}}));
    // Local times of 20 and 1 stand against 0 and 0, so an upload is asked for.
    QCOMPARE(m_lstRequested, (QList<int>{38, 39}));

    QVERIFY(m_Web.Route(QStringLiteral("/sync"), QJsonObject{{QStringLiteral("body"), QStringLiteral("{}")}}));
    QVERIFY(CSettingsSync::GetInstance()->SyncToServer(LongSession));
    // One start request and one upload since RunStart took its count.
    QVERIFY(WaitUntil([&] { return m_Web.Requests().size() == m_iRequestsBefore + 2; }, 10000));
    const QByteArray body = CFakeWeb::Body(m_Web.Requests().last());
    // The document begins 6 characters after the start of "&json=" and runs to the end of the
    // body.
    const QJsonObject document = QJsonDocument::fromJson(body.mid(body.indexOf("&json=") + 6)).object();
    QCOMPARE(document.value(QStringLiteral("usersettings")).toArray().size(), 2); // time 0 included
    const QJsonArray infos = document.value(QStringLiteral("playerinfos")).toArray();
    QCOMPARE(infos.size(), 1); // time 0 is not above 0
    QCOMPARE(infos.at(0)[QStringLiteral("nick")].toString(), QStringLiteral("One"));
}

// Each text stands in for a JSON number. A time outside the unsigned 32-bit range becomes 0; tag
// and flags share their own column because they treat a negative number differently.
void TestSettingsSync::answerNumbersOutOfRangeCountAsZero_data()
{
    QTest::addColumn<QString>("number");
    QTest::addColumn<uint>("time");
    QTest::addColumn<uint>("flags");

    // Too large for a signed 32-bit integer but valid as an unsigned one, so it must come through
    // unchanged.
    QTest::newRow("number") << "4000000000" << 4000000000u << 4000000000u;
    QTest::newRow("numeric text") << "\"250\"" << 250u << 250u;
    // As a time -5 becomes 0; as flags it keeps its bit pattern and reads 4294967291, which is
    // 4294967296 minus 5.
    QTest::newRow("negative") << "-5" << 0u << quint32(-5);
    // The first value that no longer fits. Cut to 32 bits it would be 0 as well; the rows with
    // 1e30 go beyond 64 bits too.
    QTest::newRow("past 32 bits") << "4294967296" << 0u << 0u;
    QTest::newRow("past 64 bits") << "1e30" << 0u << 0u;
    QTest::newRow("below 64 bits") << "-1e30" << 0u << 0u;
    QTest::newRow("text") << "\"soon\"" << 0u << 0u;
    QTest::newRow("flag") << "true" << 0u << 0u;
}

// Puts the same number into every numeric place of one answer. A bad number spoils only its own
// field: the answer is accepted and its rows are kept.
void TestSettingsSync::answerNumbersOutOfRangeCountAsZero()
{
    QFETCH(QString, number);
    QFETCH(uint, time);
    QFETCH(uint, flags);
    // arg replaces every %1 in the text, so a single call fills all of them.
    const QString text = QStringLiteral(R"({"usersettingstime": %1, "playerinfostime": %1,
        "usersettings": [{"area": "sounds", "key": "volume", "value": "1", "time": %1}],
        "playerinfos": [{"nick": "Bob", "tag": %1, "flags": %1, "time": %1}]})")
                             .arg(number);
    CSettingsSync::SStartAnswer answer;
    QVERIFY(CSettingsSync::ParseStartAnswer(text.toUtf8(), Nick, answer));
    QCOMPARE(answer.ulSettingsTime, time);
    QCOMPARE(answer.ulPlayerInfoTime, time);
    QCOMPARE(answer.listSettings.size(), 1);
    // The settings row holds a signed 64-bit time, and QCOMPARE wants the same type on both sides.
    QCOMPARE(answer.listSettings.at(0).llTimestamp, qint64(time));
    QCOMPARE(answer.listPlayerInfos.size(), 1);
    QCOMPARE(answer.listPlayerInfos.at(0).ulTimestamp, time);
    QCOMPARE(answer.listPlayerInfos.at(0).ulFlags, flags);
    QCOMPARE(answer.listPlayerInfos.at(0).ulTagID, flags);
}

// Follows an upload from the link to the confirmed times: which rows are chosen, how the body is
// built, and how the answer moves the server's times forward.
void TestSettingsSync::uploadSendsWhatTheServerLacks()
{
    // The placeholder in the path is replaced by the first 32 characters of the session, for the
    // start request as well as for the upload.
    Setup(m_Web.Url(QStringLiteral("/sync/%SESSION%/put")));
    // With the server at 200, this row at 100 is left out, while those at 200 and 300 are sent.
    AddSetting(Nick, QStringLiteral("sounds"), QStringLiteral("volume"), QStringLiteral("10"), 100);
    AddSetting(Nick, QStringLiteral("sounds"), QStringLiteral("alertsounds"), QStringLiteral("false"), 200);
    AddSetting(Nick, QStringLiteral("config"), QStringLiteral("showads"), QStringLiteral("a&b=c"), 300);
    AddSetting(QStringLiteral("bob"), QStringLiteral("config"), QStringLiteral("showads"), QStringLiteral("x"), 999);
    // This machine's own settings never leave it, whoever's name they carry.
    AddSetting(Nick, QStringLiteral("client"), QStringLiteral("clientid"), QStringLiteral("4711"), 250);
    AddSetting(Nick, QStringLiteral("login"), QStringLiteral("lastuserpwd"), QStringLiteral("5f4dcc3b"), 250);
    AddSetting(Nick, QStringLiteral("product"), QStringLiteral("personaldirpath"), QStringLiteral("/home/a"), 250);
    AddSetting(Nick, QStringLiteral("sounds"), QStringLiteral("winpos[lobby]"), QStringLiteral("1,2"), 250);
    // At 50 it equals the server's time and is not sent; the next one at 60 is.
    AddPlayerInfo(Nick, QStringLiteral("Old"), QStringLiteral("seen"), 0, 1, 50);
    AddPlayerInfo(Nick, QStringLiteral("New"), QStringLiteral("calls & folds = \"tight\""), 4, 13, 60);
    AddPlayerInfo(QStringLiteral("bob"), QStringLiteral("Other"), QString(), 0, 1, 99);
    CUserInfo::GetInstance()->SetLoggedIn(Nick);

    // The start answer sets the server's times to 200 and 50.
    QVERIFY(
        m_Web.Route(QStringLiteral("/sync/") + LongSession.left(32) + QStringLiteral("/put"),
                    QJsonObject{{QStringLiteral("body"), Json(QJsonObject{{QStringLiteral("usersettingstime"), 200},
                                                                          {QStringLiteral("playerinfostime"), 50}})}}));
    CSettingsSync* pSync = CSettingsSync::GetInstance();
    pSync->InitiateSync();
    pSync->StartSync(LongSession);
    // Waits for the request for an upload session, which shows that the start answer has been
    // compared with the local rows.
    QVERIFY(WaitUntil([&] { return m_lstRequested.size() == 2; }, 10000));
    QCOMPARE(m_lstRequested, (QList<int>{38, 39}));
    // The start request adds its query even though the path already contains the session.
    QVERIFY(m_Web.Requests().last()[QStringLiteral("query")].toString().startsWith(
        QStringLiteral("session=") + LongSession.left(32) + QLatin1Char('&')));

    // The upload needs a different answer on the same path: the new times, one as text and one as
    // a number.
    QVERIFY(m_Web.Route(QStringLiteral("/sync/") + LongSession.left(32) + QStringLiteral("/put"),
                        QJsonObject{{QStringLiteral("body"),
                                     Json(QJsonObject{{QStringLiteral("usersettingstime"), QStringLiteral("300")},
                                                      {QStringLiteral("playerinfostime"), 60}})}}));
    const int before = m_Web.Requests().size();
    QVERIFY(pSync->SyncToServer(LongSession));
    // The time changes only through the answer, so reaching 300 shows that the upload was received
    // and its answer read.
    QVERIFY(WaitUntil([&] { return pSync->GetServerSettingsTime() == 300u; }, 10000));
    QCOMPARE(pSync->GetServerPlayerInfoTime(), 60u);

    const QJsonArray requests = m_Web.Requests();
    QCOMPARE(requests.size(), before + 1);
    const QJsonValue request = requests.last();
    QCOMPARE(request[QStringLiteral("method")].toString(), QStringLiteral("POST"));
    QCOMPARE(request[QStringLiteral("path")].toString(),
             QStringLiteral("/sync/") + LongSession.left(32) + QStringLiteral("/put"));
    // The upload's parameters are in the body, and the link gets none.
    QCOMPARE(request[QStringLiteral("query")].toString(), QString());
    QCOMPARE(CFakeWeb::Header(request, QStringLiteral("Content-Type")),
             QStringLiteral("application/x-www-form-urlencoded"));

    // The whole session, then the document as it is: nothing percent-encoded.
    const QByteArray body = CFakeWeb::Body(request);
    const QByteArray head = QByteArrayLiteral("session=") + LongSession.toUtf8() + QByteArrayLiteral("&json=");
    QVERIFY(body.startsWith(head));
    const QByteArray documentText = body.mid(head.size());
    // The ampersand in a note appears unescaped, although the content type is that of a form. The
    // receiver has to take everything after "&json=" as the document.
    QVERIFY(documentText.contains("calls & folds"));
    // The document is written in Qt's indented form, with four spaces per level.
    QVERIFY(documentText.contains("\n    \"playerinfos\": ["));

    const QJsonObject document = QJsonDocument::fromJson(documentText).object();
    QCOMPARE(document.keys(), (QStringList{"playerinfos", "playerinfostime", "usersettings", "usersettingstime"}));
    // The times sent are the newest of Alice's own rows, as texts. Bob's 999 and 99 have no
    // influence.
    QCOMPARE(document.value(QStringLiteral("usersettingstime")), QJsonValue(QStringLiteral("300")));
    QCOMPARE(document.value(QStringLiteral("playerinfostime")), QJsonValue(QStringLiteral("60")));

    // Settings rows from the server's time on (equal included), as texts.
    QJsonArray settings = document.value(QStringLiteral("usersettings")).toArray();
    QCOMPARE(settings.size(), 2);
    // Looked up by key, so the check does not depend on the order of the rows.
    QMap<QString, QJsonObject> byKey;
    for (const QJsonValue& row : settings)
        byKey.insert(row[QStringLiteral("key")].toString(), row.toObject());
    // Every member is a text, the time included.
    QCOMPARE(byKey.value(QStringLiteral("alertsounds")),
             (QJsonObject{{QStringLiteral("area"), QStringLiteral("sounds")},
                          {QStringLiteral("key"), QStringLiteral("alertsounds")},
                          {QStringLiteral("time"), QStringLiteral("200")},
                          {QStringLiteral("type"), QStringLiteral("3")},
                          {QStringLiteral("value"), QStringLiteral("false")}}));
    QCOMPARE(byKey.value(QStringLiteral("showads"))[QStringLiteral("value")].toString(), QStringLiteral("a&b=c"));

    // Player information strictly after the server's time.
    const QJsonArray infos = document.value(QStringLiteral("playerinfos")).toArray();
    QCOMPARE(infos.size(), 1);
    QCOMPARE(infos.at(0).toObject(), (QJsonObject{{QStringLiteral("flags"), QStringLiteral("13")},
                                                  {QStringLiteral("nick"), QStringLiteral("New")},
                                                  {QStringLiteral("note"), QStringLiteral("calls & folds = \"tight\"")},
                                                  {QStringLiteral("tag"), QStringLiteral("4")},
                                                  {QStringLiteral("time"), QStringLiteral("60")}}));
}

// Refuses the upload for the empty user, both before any login and after a logout. Rows stored
// without a name exist here, so a query for the empty user would find something to send.
void TestSettingsSync::uploadNeedsAPlayer()
{
    Setup(m_Web.Url(QStringLiteral("/sync")));
    // The empty user's rows: this machine's own and every user's copies.
    AddSetting(QString(), QStringLiteral("client"), QStringLiteral("clientid"), QStringLiteral("4711"), 100);
    AddSetting(QString(), QStringLiteral("sounds"), QStringLiteral("volume"), QStringLiteral("40"), 100);
    AddSetting(Nick, QStringLiteral("sounds"), QStringLiteral("volume"), QStringLiteral("40"), 100);
    CSettingsSync* pSync = CSettingsSync::GetInstance();
    QVERIFY(!pSync->SyncToServer(LongSession));
    CUserInfo::GetInstance()->SetLoggedIn(Nick);
    // The name from the earlier login must not be remembered and used for an upload.
    CUserInfo::GetInstance()->SetLoggedIn(QString());
    QVERIFY(!pSync->SyncToServer(LongSession));
    ExpectNoRequestSince(0);
}

// Shows that asking for an upload and sending one follow different rules: unequal times are enough
// to ask, but only rows that reach the limits are sent.
void TestSettingsSync::nothingNewerSendsNothing()
{
    Setup(m_Web.Url(QStringLiteral("/sync")));
    AddSetting(Nick, QStringLiteral("sounds"), QStringLiteral("volume"), QStringLiteral("10"), 100);
    AddPlayerInfo(Nick, QStringLiteral("Old"), QString(), 0, 1, 50);
    CUserInfo::GetInstance()->SetLoggedIn(Nick);
    QVERIFY(RunStart(QJsonObject{{QStringLiteral("usersettingstime"), 101}, {QStringLiteral("playerinfostime"), 50}}));
    QCOMPARE(m_lstRequested, (QList<int>{38, 39})); // the times differ ...
    const int before = m_Web.Requests().size();
    // The setting at 100 lies below the server's 101, and the player row at 50 is not above 50.
    // False means that no transfer was started.
    QVERIFY(!CSettingsSync::GetInstance()->SyncToServer(LongSession)); // ... but nothing is newer
    ExpectNoRequestSince(before);
}

// The last two columns are the server times expected afterwards. They are 5 and 6, the values from
// the start answer, wherever the upload answer must be ignored.
void TestSettingsSync::uploadAnswerNeedsBothTimes_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("body");
    QTest::addColumn<uint>("settingsTime");
    QTest::addColumn<uint>("infoTime");

    QTest::newRow("both as texts") << 200 << "{\"usersettingstime\": \"400\", \"playerinfostime\": \"80\"}" << 400u
                                   << 80u;
    QTest::newRow("both as numbers") << 200 << "{\"usersettingstime\": 401, \"playerinfostime\": 81}" << 401u << 81u;
    QTest::newRow("settings time only") << 200 << "{\"usersettingstime\": 400}" << 5u << 6u;
    QTest::newRow("player time only") << 200 << "{\"playerinfostime\": 80}" << 5u << 6u;
    QTest::newRow("not JSON") << 200 << "OK" << 5u << 6u;
    // Both times are present and readable, so only the status can cause the refusal.
    QTest::newRow("error status") << 403 << "{\"usersettingstime\": 400, \"playerinfostime\": 80}" << 5u << 6u;
}

// The times of an upload answer are taken over together or not at all. A single one would leave
// the two tables with times from different exchanges.
void TestSettingsSync::uploadAnswerNeedsBothTimes()
{
    QFETCH(int, status);
    QFETCH(QString, body);
    QFETCH(uint, settingsTime);
    QFETCH(uint, infoTime);

    Setup(m_Web.Url(QStringLiteral("/sync")));
    AddSetting(Nick, QStringLiteral("sounds"), QStringLiteral("volume"), QStringLiteral("10"), 100);
    CUserInfo::GetInstance()->SetLoggedIn(Nick);
    // The times 5 and 6 differ from each other and from 0, so swapped or cleared values would be
    // noticed. The local row at 100 makes sure that there is something to upload.
    QVERIFY(RunStart(QJsonObject{{QStringLiteral("usersettingstime"), 5}, {QStringLiteral("playerinfostime"), 6}}));

    QVERIFY(m_Web.Route(QStringLiteral("/sync"),
                        QJsonObject{{QStringLiteral("status"), status}, {QStringLiteral("body"), body}}));
    CSettingsSync* pSync = CSettingsSync::GetInstance();
    // Starts the transfer at once; its child object can be fetched directly afterwards because no
    // event has been handled yet.
    QVERIFY(pSync->SyncToServer(LongSession));
    QPointer<QObject> pTransfer = pSync->findChild<CDownload*>();
    QVERIFY(!pTransfer.isNull());
    QVERIFY(WaitUntil([&] { return pTransfer.isNull(); }, 10000));
    QCOMPARE(pSync->GetServerSettingsTime(), settingsTime);
    QCOMPARE(pSync->GetServerPlayerInfoTime(), infoTime);
    QCOMPARE(m_lstRequested, (QList<int>{38, 39})); // no further exchange from the answer
}

// Covers the way from a local change through the save and the timer to the request for an upload
// session, and the logout that ends it.
void TestSettingsSync::timerComparesAfterLocalChanges()
{
    Setup(m_Web.Url(QStringLiteral("/sync")));
    AddSetting(Nick, QStringLiteral("sounds"), QStringLiteral("volume"), QStringLiteral("10"), 100);
    CUserInfo::GetInstance()->SetLoggedIn(Nick);
    // Settings match at 100, and without player rows the other side matches at 0.
    QVERIFY(RunStart(QJsonObject{{QStringLiteral("usersettingstime"), 100}, {QStringLiteral("playerinfostime"), 0}}));
    QCOMPARE(m_lstRequested, QList<int>{38});

    CSettingsSync* pSync = CSettingsSync::GetInstance();
    // In sync: the timer's expiry asks for nothing.
    QVERIFY(QMetaObject::invokeMethod(pSync, "slot_SyncTimer"));
    QCOMPARE(m_lstRequested, QList<int>{38});

    // A local change written by the settings starts the 5-second timer ...
    CCasinoTime::GetInstance()->SetTimeUTCServer(2000);
    // The clock was moved to 2000 just before, past the row at 100, so that the change counts as
    // newer than what the server has.
    CSettings::GetInstance()->SetVolume(55, nullptr, true);
    // The save does not have to happen inside SetVolume, so the timer's start is awaited instead
    // of checked at once.
    QVERIFY(WaitUntil([&] { return pSync->IsSyncTimerActive(); }, 5000));
    // Waits for the real delay plus three seconds of margin for a slow machine.
    QVERIFY(WaitUntil([&] { return m_lstRequested.size() == 2; }, CSettingsSync::SyncDelayMs + 3000));
    QCOMPARE(m_lstRequested, (QList<int>{38, 39}));

    // ... and a logout stops it from asking.
    pSync->StartSyncTimer();
    CUserInfo::GetInstance()->SetLoggedIn(QString());
    QVERIFY(QMetaObject::invokeMethod(pSync, "slot_SyncTimer"));
    pSync->StartSyncTimer();
    QCOMPARE(m_lstRequested.size(), 2);
}

// Plays both steps against a service that keeps its own rows, instead of fixed answers, so that
// both directions are checked in one run.
void TestSettingsSync::fullCycleWithTheService()
{
    // 48 characters, longer than the 32 that go into the link, so the service meets both the short
    // and the full form.
    const QString session = QStringLiteral("S3SS10N-") + QString(40, QLatin1Char('x'));
    QVERIFY(m_Web
                .Call(QJsonObject{{QStringLiteral("cmd"), QStringLiteral("sync")},
                                  {QStringLiteral("path"), QStringLiteral("/service")},
                                  {QStringLiteral("sessions"), QJsonArray{session}}})
                .value(QStringLiteral("event")) == QLatin1String("ok"));
    // Gives the service one settings row with time 250, newer than all local settings, and no
    // player information.
    QVERIFY(m_Web
                .Call(QJsonObject{{QStringLiteral("cmd"), QStringLiteral("syncrows")},
                                  {QStringLiteral("usersettings"),
                                   QJsonArray{QJsonObject{{QStringLiteral("area"), QStringLiteral("sounds")},
                                                          {QStringLiteral("key"), QStringLiteral("dealerspeech")},
                                                          {QStringLiteral("value"), QStringLiteral("false")},
                                                          {QStringLiteral("time"), QStringLiteral("250")}}}}})
                .value(QStringLiteral("event")) == QLatin1String("ok"));

    Setup(m_Web.Url(QStringLiteral("/service")));
    AddSetting(Nick, QStringLiteral("sounds"), QStringLiteral("volume"), QStringLiteral("10"), 100);
    AddSetting(Nick, QStringLiteral("config"), QStringLiteral("showads"), QStringLiteral("false"), 200);
    AddPlayerInfo(Nick, QStringLiteral("Bob"), QStringLiteral("a & b = c"), 2, 1, 120);
    CUserInfo::GetInstance()->SetLoggedIn(Nick);

    // The core's part: a session for every request.
    CSettingsSync* pSync = CSettingsSync::GetInstance();
    // Added to the recording connection from Setup. Qt calls slots in the order they were
    // connected, so 38 is in the list before this one starts the exchange.
    connect(pSync, &CSettingsSync::signal_RequestSessionForSync, this, [&](WebLinks::id link) {
        if (link == WebLinks::SettingsSyncStart)
            pSync->StartSync(session);
        else
            pSync->SyncToServer(session);
    });
    pSync->InitiateSync();
    // No player information exists on the service at first, so 120 can only come from the answer
    // to the upload. Waiting for it covers both steps.
    QVERIFY(WaitUntil([&] { return pSync->GetServerPlayerInfoTime() == 120u; }, 15000));
    QCOMPARE(pSync->GetServerSettingsTime(), 250u);
    // After the import both sides have 250 for settings. The player information, 120 here and none
    // there, is what leads to 39.
    QCOMPARE(m_lstRequested, (QList<int>{38, 39}));

    // The server's newer row arrived here, and our player information there;
    // our settings rows are older than the server's newest and stay here.
    QVERIFY(SettingRows(Nick).contains(QStringList{"sounds", "dealerspeech", "false", "250"}));
    const QJsonObject state = m_Web.Call(QJsonObject{{QStringLiteral("cmd"), QStringLiteral("syncstate")}});
    // The local rows at 100 and 200 lie below 250 and were not sent, so the service still has its
    // single row.
    QCOMPARE(state.value(QStringLiteral("usersettings")).toArray().size(), 1);
    const QJsonArray infos = state.value(QStringLiteral("playerinfos")).toArray();
    QCOMPARE(infos.size(), 1);
    QCOMPARE(infos.at(0)[QStringLiteral("nick")].toString(), QStringLiteral("Bob"));
    // The ampersand and equals sign in the note arrive intact through the unencoded body.
    QCOMPARE(infos.at(0)[QStringLiteral("note")].toString(), QStringLiteral("a & b = c"));
    QCOMPARE(infos.at(0)[QStringLiteral("flags")].toString(), QStringLiteral("1"));
}

// Runs the cases with a QCoreApplication, enough for timers and network without a display. The
// include below it is needed because the class with Q_OBJECT is defined in a source file, not in a
// header.
QTEST_GUILESS_MAIN(TestSettingsSync)
#include "tst_settingssync.moc"
