#pragma once

#include "CDynamicWidget.h"
#include "CUiController.h"
#include "CUiViewController.h"
#include "CoreRequests.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <memory>

class CTestInstallation;

// Helpers of the core dialogs' tests.
namespace DialogTestSupport {

// A throw-away installation with its stores open, the remembered password in
// memory and English chosen; null when it could not be made.
std::unique_ptr<CTestInstallation> OpenEnglishInstallation();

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

// The message box on screen: its window title and text; empty when none
// shows.
QStringList ShownMessageBox();
// Presses the OK button of the message box on screen; false when none shows.
bool PressMessageBoxOK();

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
    QStringList webLinks; // those that may ask for a session first
    int shutDowns = 0;
    QList<QByteArray> packets;
    // What the plug-in versions are answered with.
    QMap<QString, unsigned int> pluginVersions;

    void Clear();
};

} // namespace DialogTestSupport
