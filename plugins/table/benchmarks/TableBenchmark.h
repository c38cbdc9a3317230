#pragma once

// The start every table benchmark shares: an off-screen application in a
// throw-away installation with the English texts and the shipped table theme.

#include "CSettings.h"
#include "CTestInstallation.h"
#include "CTestStores.h"

#include <QApplication>

#include <benchmark/benchmark.h>
#include <functional>

// Runs the registered benchmarks after `prepare` has set what the file needs
// beyond the common start; 1 when the installation could not be made.
inline int RunTableBenchmarks(int argc, char** argv, const std::function<void()>& prepare = {})
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const auto install = TestStores::OpenEnglishInstallation();
    if (!install)
        return 1;
    CSettings::GetInstance()->SetThemePokerTable(1, nullptr, false);
    if (prepare)
        prepare();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
