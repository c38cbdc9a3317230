#include "CustomQml.h"
#include "Startup.h"
#include "StartupPhases.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    StartupPhases::Mark("main");
    // Forms loaded at run time may hold web views, which need shared contexts.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    StartupPhases::Mark("application");
    // A missing Tmp folder is logged; the stores then give the reason the player sees.
    Startup::PrepareProcess(app);
    // Once, before any QML page exists.
    CustomQml::RegisterTypes();
    // The web engine's settings come with the first page (kivane).
    return Startup::RunClient();
}
