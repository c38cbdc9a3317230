/*
 * Lets dialog tests work the message box on screen and see what dialogs ask of the core. The box
 * is found through its button's object name, then read or clicked; the recorder installs handlers
 * that store requests in its lists for as long as it lives.
 */
#include "DialogTestSupport.h"

#include "CTestInstallation.h"
#include "CTestStores.h"
#include "SignalHelpers.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>

namespace DialogTestSupport {

std::unique_ptr<CTestInstallation> OpenEnglishInstallation()
{
    return TestStores::OpenEnglishInstallation();
}

bool SetConfig(const QString& key, const QString& value)
{
    return TestStores::SetConfig(key, value);
}

void DeleteWindows(CUiController* dialog)
{
    delete dialog;
    for (QWidget* pWidget : QApplication::topLevelWidgets())
        pWidget->deleteLater();
    SpinEventLoop();
    // Spinning the loop can leave deferred deletions pending, as they depend on the loop level
    // they were posted from; this runs them for every receiver.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

namespace {
QPushButton* OKButton(QWidget** ppWindow = nullptr)
{
    for (QWidget* pWindow : QApplication::topLevelWidgets()) {
        QPushButton* pButton = pWindow->findChild<QPushButton*>(QStringLiteral("PB_MBOK"));
        // A hidden window can still hold the button, and a visible one can have it hidden, so both
        // are checked.
        if (pWindow->isVisible() && pButton && pButton->isVisibleTo(pWindow)) {
            if (ppWindow)
                *ppWindow = pWindow;
            return pButton;
        }
    }
    return nullptr;
}
} // namespace

QStringList ShownMessageBox()
{
    QWidget* pWindow = nullptr;
    if (!OKButton(&pWindow))
        return QStringList();
    QLabel* pText = pWindow->findChild<QLabel*>(QStringLiteral("LB_MBText"));
    return QStringList{pWindow->windowTitle(), pText ? pText->text() : QString()};
}

bool PressMessageBoxOK()
{
    QPushButton* pButton = OKButton();
    if (!pButton)
        return false;
    pButton->click();
    return true;
}

CRequestRecorder::CRequestRecorder()
{
    CoreRequests::SHandlers handlers;
    handlers.requestLogin = [this](const QString& username, const QString& hash) { logins.append({username, hash}); };
    handlers.openLink = [this](const QString& link, const QString&) { links.append(link); };
    handlers.openWebLink = [this](const QString& link) { webLinks.append(link); };
    handlers.shutDownApp = [this] { ++shutDowns; };
    handlers.sendToServer = [this](const QByteArray& packet) { packets.append(packet); };
    // Reads the map at each call, so a test may fill it after making the recorder.
    handlers.pluginVersions = [this] { return pluginVersions; };
    CoreRequests::SetHandlers(handlers);
}

CRequestRecorder::~CRequestRecorder()
{
    // The handlers point to this object and must not outlive it.
    CoreRequests::SetHandlers({});
}

// Forgets the recorded requests but keeps pluginVersions, which is an answer set by the test.
void CRequestRecorder::Clear()
{
    logins.clear();
    links.clear();
    webLinks.clear();
    shutDowns = 0;
    packets.clear();
}

} // namespace DialogTestSupport
