#include "DialogTestSupport.h"

#include "CConfig.h"
#include "CTestStores.h"
#include "Pathes.h"
#include "SignalHelpers.h"

#include <QApplication>

namespace DialogTestSupport {

bool SetConfig(const QString& key, const QString& value)
{
    if (!TestStores::Exec(Pathes::ConfigDB(),
                          {QStringLiteral("INSERT OR REPLACE INTO tbl_config (COV_cKey, COV_cValue) VALUES (?, ?)")},
                          {{key, value}}))
        return false;
    CConfig::DestroyInstance();
    // The old configuration goes through the event loop.
    SpinEventLoop();
    CConfig::GetInstance();
    return true;
}

void DeleteWindows(CUiController* dialog)
{
    delete dialog;
    for (QWidget* pWidget : QApplication::topLevelWidgets())
        pWidget->deleteLater();
    SpinEventLoop();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

CRequestRecorder::CRequestRecorder()
{
    CoreRequests::SHandlers handlers;
    handlers.requestLogin = [this](const QString& username, const QString& hash) { logins.append({username, hash}); };
    handlers.openLink = [this](const QString& link, const QString&) { links.append(link); };
    handlers.shutDownApp = [this] { ++shutDowns; };
    CoreRequests::SetHandlers(handlers);
}

CRequestRecorder::~CRequestRecorder()
{
    CoreRequests::SetHandlers({});
}

void CRequestRecorder::Clear()
{
    logins.clear();
    links.clear();
    shutDowns = 0;
}

} // namespace DialogTestSupport
