#include "CustomQml.h"
#include "Startup.h"

#include <QApplication>
#include <QWebEngineSettings>

int main(int argc, char* argv[])
{
    // Forms loaded at run time may hold web views, which need shared contexts.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    // A missing Tmp folder is logged; the stores then give the reason the player sees.
    Startup::PrepareProcess(app);
    // Once, before any QML page exists.
    CustomQml::RegisterTypes();
    // The room's pages script, copy, open their own windows and show embedded documents.
    QWebEngineSettings* pWebSettings = QWebEngineSettings::defaultSettings();
    for (QWebEngineSettings::WebAttribute attribute :
         {QWebEngineSettings::JavascriptEnabled, QWebEngineSettings::JavascriptCanAccessClipboard,
          QWebEngineSettings::JavascriptCanOpenWindows, QWebEngineSettings::PluginsEnabled})
        pWebSettings->setAttribute(attribute, true);
    return Startup::RunClient();
}
