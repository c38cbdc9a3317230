#include "KivaneEngine.h"

#include "CKivaneEngine.h"
#include "KivaneTargets.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLibrary>
#include <QOpenGLContext>
#include <QSurfaceFormat>
#include <QThread>

#include <dlfcn.h>

// QtGui's switch for the context that every window's context shares, which
// Qt's own modules set; its declaration is in a private header.
Q_GUI_EXPORT void qt_gl_set_global_share_context(QOpenGLContext* context);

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
    // The start makes raster-only windows (its windows hold no page); the
    // windows made from here on must be able to hold pages, which compose
    // through GL.
    QCoreApplication::setAttribute(Qt::AA_ForceRasterWidgets, false);
    // The context that web pages share with the windows, made before the
    // engine's library loads (its start-up code looks for it), as the
    // application makes it at its start when asked to; only the windows'
    // contexts made from here on share it, so a QML display starts the
    // engine before its window draws.
    if (!QOpenGLContext::globalShareContext()) {
        auto* context = new QOpenGLContext(app);
        context->setFormat(QSurfaceFormat::defaultFormat());
        context->create();
        qt_gl_set_global_share_context(context);
        QObject::connect(context, &QObject::destroyed, [] { qt_gl_set_global_share_context(nullptr); });
    }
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
