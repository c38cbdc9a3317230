#pragma once

#include "CDynamicWidget.h"
#include "CUiController.h"
#include "CUiViewController.h"
#include "CoreRequests.h"

#include <QList>
#include <QString>
#include <QStringList>

// Helpers of the core dialogs' tests.
namespace DialogTestSupport {

// Writes one configuration value and makes the configuration read afresh.
bool SetConfig(const QString& key, const QString& value);

// A widget of the dialog's current form by objectName, or null.
template <typename T> T* Find(const CUiController* dialog, const char* name)
{
    CUiViewController* pView = dialog ? dialog->GetView() : nullptr;
    CDynamicWidget* pWindow = pView ? pView->GetDynamicWidget() : nullptr;
    return pWindow ? pWindow->findChild<T*>(QLatin1String(name)) : nullptr;
}

// Deletes the dialog and every window left, and lets the deletions run.
void DeleteWindows(CUiController* dialog);

// Everything the dialogs ask of the core runtime, recorded instead of done,
// while the object lives.
class CRequestRecorder
{
public:
    CRequestRecorder();
    ~CRequestRecorder();

    struct SLogin
    {
        QString username;
        QString hash;
    };
    QList<SLogin> logins;
    QStringList links;
    int shutDowns = 0;

    void Clear();
};

} // namespace DialogTestSupport
