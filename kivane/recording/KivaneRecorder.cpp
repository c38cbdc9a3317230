/*
 * Logs what the client asks for so that it can be read back. At start-up it takes the system
 * browser's place and connects to the web helper's signals; these requests and those passed to
 * Record() are appended in order until the log is cleared.
 */
#include "KivaneRecorder.h"

#include "CWebHelper.h"
#include "KivaneRecording.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QUrl>

namespace
{
QVector<SKivaneRequest>& Log()
{
    static QVector<SKivaneRequest> requests;
    return requests;
}

// Indexed by the request's kind, so the order must match the values of that enum.
const char* const KindNames[] = {"OpenWindow", "CloseWindow", "DestroyWindows",
                                 "OpenLink",   "OpenLogin",   "OpenBrowser"};

// Stands in for the system browser while the application object lives.
class CSystemBrowser : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

public slots:
    // The helper's "openbrowser:" command ends here, since QDesktopServices::openUrl() calls the
    // handler set for the scheme.
    void OpenUrl(const QUrl& url)
    {
        KivaneRecording::Record({SKivaneRequest::OpenBrowser, QString(), url.toString()});
    }
};

void Install()
{
    auto* browser = new CSystemBrowser(QCoreApplication::instance());
    for (const char* scheme : {"http", "https", "mailto"})
        QDesktopServices::setUrlHandler(QLatin1String(scheme), browser, "OpenUrl");

    CWebHelper* helper = CWebHelper::GetInstance();
    QObject::connect(helper, &CWebHelper::signal_OpenWebPage, helper, [](const QString& link) {
        KivaneRecording::Record({SKivaneRequest::OpenLink, QString(), link});
    });
    QObject::connect(helper, &CWebHelper::signal_OpenLogin, helper,
                     [] { KivaneRecording::Record({SKivaneRequest::OpenLogin, QString(), QString()}); });
}
}

Q_COREAPP_STARTUP_FUNCTION(Install)

void KivaneRecording::Record(const SKivaneRequest& request)
{
    Log().append(request);
}

char* toString(const SKivaneRequest& request)
{
    const QString text = QLatin1String(KindNames[request.kind]) + QLatin1String("(\"") + request.window
                         + QLatin1String("\", \"") + request.target + QLatin1String("\")");
    // The caller owns this copy and frees it with delete[].
    return qstrdup(text.toUtf8().constData());
}

QVector<SKivaneRequest> KivaneRecorder::Requests()
{
    // Returned by value: a later Clear() leaves the caller's list as it was.
    return Log();
}

void KivaneRecorder::Clear()
{
    Log().clear();
}

#include "KivaneRecorder.moc"
