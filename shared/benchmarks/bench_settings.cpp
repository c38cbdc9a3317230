// The settings at a change of the login state: every setting is saved again
// and flushed at once, most of them unchanged. One log-in and one log-out per
// iteration, with the stored rows in place (the usual case after the first).
#include "CCasinoTime.h"
#include "CSecretStore.h"
#include "CSettings.h"
#include "CSettingsDB.h"
#include "CTestInstallation.h"
#include "CTestStores.h"
#include "CUserInfo.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>
#include <memory>

namespace {
std::unique_ptr<CTestInstallation> g_pInstall;

bool PrepareSettings()
{
    static const bool s_bReady = [] {
        g_pInstall = TestStores::OpenEnglishInstallation();
        if (!g_pInstall)
            return false;
        CSecretStore::GetInstance()->SetBackend(CSecretStore::eMemory);
        CCasinoTime::GetInstance()->SetTimeUTCServer(1000);
        CSettings::GetInstance();
        return true;
    }();
    return s_bReady;
}

void BM_LoginStateChange(benchmark::State& state)
{
    if (!PrepareSettings())
        return state.SkipWithError("no installation");
    CUserInfo* pUser = CUserInfo::GetInstance();
    CSettings* pSettings = CSettings::GetInstance();
    // Every setting stored once, as on a machine in use; the measured rounds
    // find the rows in place.
    pUser->SetLoggedIn(QStringLiteral("ann"));
    const QHash<QString, QVariant> all = pSettings->GetSettings();
    pSettings->SetSettings(all, all, true);
    pSettings->slot_SaveSettings(true);
    pUser->SetLoggedIn(QString());
    pSettings->slot_SaveSettings(true);
    state.counters["rows"] = double(pSettings->GetSettingList(QString()).size());
    for (auto _ : state) {
        pUser->SetLoggedIn(QStringLiteral("ann"));
        pUser->SetLoggedIn(QString());
        pSettings->slot_SaveSettings(true);
    }
}
} // namespace

BENCHMARK(BM_LoginStateChange)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    CSettings::DestroyInstance();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return 0;
}
