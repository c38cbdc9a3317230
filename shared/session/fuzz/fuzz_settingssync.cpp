// Feeds answers of the settings-synchronisation web service to the client:
// the start answer's parse and its import into the settings and the player
// information of a logged-in player. Whatever the answer, nothing may read out
// of bounds, and no row may reach the stores that the import must refuse:
// this machine's own settings, or rows of any user but the one logged in.
//
// Input: one mode byte, then the answer. Every answer is parsed and its
// accepted settings are applied to the live values as the import applies
// them. With the mode byte odd the first rows also go through the whole
// import against real stores in a throw-away installation; that costs
// milliseconds, so it is kept to a few rows and to every other input.
#include "CPlayerInfoDB.h"
#include "CPlayerLists.h"
#include "CPlayerModel.h"
#include "CSecretStore.h"
#include "CSettings.h"
#include "CSettingsDB.h"
#include "CSettingsSync.h"
#include "CUserInfo.h"
#include "FuzzLeaks.h"
#include "PlayerInfo.h"

#include <QCoreApplication>
#include <QDir>
#include <QLoggingCategory>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {
const QString User = QStringLiteral("Fuzzer");

[[noreturn]] void Fail(const char* what)
{
    std::fprintf(stderr, "fuzz_settingssync: %s\n", what);
    std::abort();
}

// The application, an installation tree in memory-backed storage where there
// is one, its stores, and a logged-in player; made once.
void Prepare()
{
    static bool s_bDone = false;
    if (s_bDone)
        return;
    s_bDone = true;
    static int argc = 1;
    static char name[] = "fuzz_settingssync";
    static char* argv[] = {name, nullptr};
    new QCoreApplication(argc, argv);
    // One log line per refused row would drown the fuzzer's own output.
    QLoggingCategory::setFilterRules(QStringLiteral("*.warning=false\n*.info=false\n*.debug=false"));

    const QString base = QDir(QStringLiteral("/dev/shm")).exists() ? QStringLiteral("/dev/shm") : QDir::tempPath();
    static QTemporaryDir root(base + QStringLiteral("/fuzz_settingssync-XXXXXX"));
    if (!root.isValid() || !QDir(root.path()).mkpath(QStringLiteral("Contents/Client")) ||
        !QDir(root.path()).mkpath(QStringLiteral("Contents/Tmp")) ||
        !QDir(root.path()).mkpath(QStringLiteral("Contents/Resources")) ||
        !QDir::setCurrent(root.path() + QStringLiteral("/Contents/Client")))
        Fail("no installation tree");
    if (!CSettingsDB::GetInstance()->Init() || !CPlayerInfoDB::GetInstance()->Init())
        Fail("stores do not open");
    CSecretStore::GetInstance()->SetBackend(CSecretStore::eMemory);
    CSettings::GetInstance();
    CUserInfo::GetInstance()->SetLoggedIn(User);
}

int Count(CLocalDB* pStore, const QString& statement)
{
    QSqlQuery query = pStore->GetQuery(statement, {});
    if (!query.exec() || !query.next())
        Fail("count query failed");
    return query.value(0).toInt();
}

// What the import left must be the player's own, and never this machine's.
void CheckStores()
{
    CLocalDB* pSettings = CSettingsDB::GetInstance();
    if (Count(pSettings, QStringLiteral("SELECT COUNT(*) FROM tbl_settings WHERE URS_cArea IN "
                                        "('client', 'login', 'product') OR URS_cKey IN ('lastuserpwd', "
                                        "'personaldirpath', 'clientid') OR URS_cKey LIKE 'winpos[%'")) != 0)
        Fail("a machine-wide setting was imported");
    if (Count(pSettings, QStringLiteral("SELECT COUNT(*) FROM tbl_settings WHERE URS_cUser NOT IN ('', 'fuzzer')")) != 0)
        Fail("a setting was stored under another user");
    if (Count(CPlayerInfoDB::GetInstance(),
              QStringLiteral("SELECT COUNT(*) FROM tbl_playerinfo WHERE PIN_cUser <> 'Fuzzer'")) != 0)
        Fail("player information was stored under another user");
}

// Each input starts from empty stores and fresh models, so the run stays
// small and an input behaves the same whenever it comes.
void Reset()
{
    CSettings* pSettings = CSettings::GetInstance();
    pSettings->slot_SaveSettings(true);
    if (!CSettingsDB::GetInstance()->Exec(QStringLiteral("DELETE FROM tbl_settings")) ||
        !CPlayerInfoDB::GetInstance()->Exec(QStringLiteral("DELETE FROM tbl_playerinfo")))
        Fail("stores could not be emptied");
    pSettings->Reset();
    CPlayerLists::GetInstance()->ResetBuddyList();
    CPlayerModel::DestroyInstances();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

int RunInput(const uint8_t* pData, size_t uSize)
{
    // The transfer caps real answers far above this; larger inputs only slow
    // the search down.
    if (uSize < 1 || uSize > 256 * 1024)
        return 0;
    const bool throughStores = pData[0] & 1;
    const QByteArray data(reinterpret_cast<const char*>(pData) + 1, int(uSize - 1));

    CSettingsSync::SStartAnswer answer;
    if (!CSettingsSync::ParseStartAnswer(data, User, answer))
        return 0;
    QHash<QString, QVariant> hashUser;
    for (const CSettings::SSetting& row : qAsConst(answer.listSettings)) {
        if (row.strUser != User || row.strArea.isEmpty() || row.strKey.isEmpty() || row.llTimestamp < 0)
            Fail("a settings row was read wrongly");
        if (CSettings::IsSyncable(row.strArea, row.strKey))
            hashUser.insert(row.strKey, row.varValue);
    }
    for (const PlayerInfo::SPlayerInfoSyncElement& row : qAsConst(answer.listPlayerInfos)) {
        if (row.strUser != User || row.strPlayer.isEmpty())
            Fail("a player row was read wrongly");
    }

    // The live values, as the import applies the stored rows.
    CSettings* pSettings = CSettings::GetInstance();
    const QString pathBefore = pSettings->GetPersonalDirPath();
    const int clientBefore = pSettings->GetClientID();
    pSettings->SetSettings(QHash<QString, QVariant>(), hashUser, false);
    if (pSettings->GetPersonalDirPath() != pathBefore || pSettings->GetClientID() != clientBefore ||
        !pSettings->GetWinPos().isEmpty())
        Fail("a machine-wide value was taken from the answer");
    pSettings->Reset();

    if (!throughStores)
        return 0;
    constexpr int StoredRows = 4;
    const int taken = pSettings->ImportFromSync(User, answer.listSettings.mid(0, StoredRows));
    if (taken < 0 || taken > StoredRows)
        Fail("more settings taken than received");
    const QList<PlayerInfo::SPlayerInfoSyncElement> infos = answer.listPlayerInfos.mid(0, StoredRows);
    if (!infos.isEmpty())
        PlayerInfo::ImportSyncList(infos);
    // Nothing taken leaves the stores as they were: empty.
    if (taken > 0 || !infos.isEmpty()) {
        CheckStores();
        Reset();
    }
    return 0;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t uSize)
{
    // The first login, the stores' first statements and the JSON reader's
    // first answer allocate what they keep: done once, through the whole
    // import, before the first input, so that no input is charged with it.
    // Not in LLVMFuzzerInitialize: the installation tree becomes the working
    // folder, and libFuzzer still has the inputs named on its command line
    // to read.
    static const bool s_bWarm = [] {
        FuzzLeaks::WarmUp([] {
            Prepare();
            static const char warm[] =
                "1{\"usersettingstime\": 700, \"playerinfostime\": 910, \"usersettings\": [{\"area\": \"sounds\", "
                "\"key\": \"volume\", \"value\": \"30\", \"time\": 400}], \"playerinfos\": [{\"nick\": \"Warm\", "
                "\"note\": \"n\", \"tag\": 1, \"flags\": 0, \"time\": 5}]}";
            RunInput(reinterpret_cast<const uint8_t*>(warm), sizeof warm - 1);
        });
        return true;
    }();
    Q_UNUSED(s_bWarm)
    return RunInput(pData, uSize);
}
