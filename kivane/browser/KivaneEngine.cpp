#include "KivaneEngine.h"

#include "CKivaneEngine.h"
#include "KivaneTargets.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLibrary>
#include <QThread>

#include <dlfcn.h>

namespace
{
CKivaneEngine* g_pEngine = nullptr;
bool g_bTried = false;

// The folder this library was loaded from: the engine's library is taken
// from there and from nowhere else.
QString OwnFolder()
{
    Dl_info info{};
    if (!dladdr(reinterpret_cast<void*>(&KivaneEngine::Get), &info) || !info.dli_fname)
        return QString();
    return QFileInfo(QFile::decodeName(info.dli_fname)).absolutePath();
}

CKivaneEngine* Load()
{
    QCoreApplication* app = QCoreApplication::instance();
    if (!app || app->thread() != QThread::currentThread()) {
        qCWarning(lcKivane) << "the web engine starts only in the GUI thread of a running application";
        return nullptr;
    }
    const QString folder = OwnFolder();
    if (folder.isEmpty()) {
        qCWarning(lcKivane) << "no web pages: the browser library's folder is unknown";
        return nullptr;
    }
    // Set before the engine's library loads: its start-up code looks for it
    // and warns without it. The engine then makes the context that web
    // pages share with the windows (KivaneEngineMake).
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QLibrary library(folder + QStringLiteral("/libkivaneengine.so"));
    if (!library.load()) {
        qCWarning(lcKivane).noquote() << "no web pages: the web engine cannot be loaded:" << library.errorString();
        return nullptr;
    }
    const auto make = reinterpret_cast<KivaneEngineMakeFunction>(library.resolve("KivaneEngineMake"));
    CKivaneEngine* engine = make ? make() : nullptr;
    if (!engine)
        qCWarning(lcKivane) << "no web pages: the web engine's library gives no engine";
    // The library stays loaded for the life of the process.
    return engine;
}
}

CKivaneEngine* KivaneEngine::Get()
{
    if (!g_bTried) {
        g_bTried = true;
        g_pEngine = Load();
    }
    return g_pEngine;
}

CKivaneEngine* KivaneEngine::Loaded()
{
    return g_pEngine;
}
