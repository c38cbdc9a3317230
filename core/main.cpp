#include "Startup.h"

#include <QApplication>
#include <QtDebug>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    if (!Startup::PrepareProcess(app))
        return 1;
    qInfo().noquote() << Startup::ApplicationName << Startup::ApplicationVersion
                      << "prepared; the runtime is not part of this build yet";
    return 0;
}
