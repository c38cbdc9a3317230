#pragma once

// The start every table benchmark shares: an off-screen application in a
// throw-away installation with the English texts and the shipped table theme,
// or the table engine tests' own installation.

#include "CSettings.h"
#include "CTestInstallation.h"
#include "CTestStores.h"

#include <QApplication>
#include <QLoggingCategory>

#include <benchmark/benchmark.h>
#include <functional>
#include <memory>

// Runs the registered benchmarks in an off-screen application while what
// `start` made lives; 1 when it made nothing.
template <typename Start> int RunBenchmarksWhile(int argc, char** argv, Start start)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const auto environment = start();
    if (!environment)
        return 1;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

// Runs the registered benchmarks after `prepare` has set what the file needs
// beyond the common start; 1 when the installation could not be made.
inline int RunTableBenchmarks(int argc, char** argv, const std::function<void()>& prepare = {})
{
    return RunBenchmarksWhile(argc, argv, [&prepare] {
        auto install = TestStores::OpenEnglishInstallation();
        if (install) {
            CSettings::GetInstance()->SetThemePokerTable(1, nullptr, false);
            if (prepare)
                prepare();
        }
        return install;
    });
}

// Runs the registered benchmarks in the engine tests' installation
// (`Environment`, which tells IsValid()), without the debug lines.
template <typename Environment> int RunEngineBenchmarks(int argc, char** argv)
{
    return RunBenchmarksWhile(argc, argv, [] {
        QLoggingCategory::setFilterRules(QStringLiteral("kestrova.*.debug=false"));
        auto environment = std::make_unique<Environment>();
        if (!environment->IsValid())
            environment.reset();
        return environment;
    });
}
