#include "CustomQml.h"
#include "LoopTurns.h"
#include "Startup.h"
#include "StartupPhases.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    // First: a category's debug and info lines must be off before the first
    // of them could be written.
    Startup::QuietDebugLines();
    StartupPhases::Mark("main");
    // No shared contexts asked for here: the web engine sets them up when the
    // first page is made (kivane), so that the start does not make one.
    QApplication app(argc, argv);
    StartupPhases::Mark("application");
    // A missing Tmp folder is logged; the stores then give the reason the player sees.
    Startup::PrepareProcess(app);
    // Only for the benchmarks.
    LoopTurns::StartIfAsked();
    // Once, before any QML page exists.
    CustomQml::RegisterTypes();
    // The web engine's settings come with the first page (kivane).
    return Startup::RunClient();
}
