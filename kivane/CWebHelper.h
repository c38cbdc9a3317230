#pragma once

#include "kivane_global.h"

#include <QObject>
#include <QString>

// The object through which web pages and QML code ask the client for
// something. One per process, in the GUI thread; QML pages reach it as
// "WebHelper" on their web channel.
class KIVANE_EXPORT CWebHelper : public QObject
{
    Q_OBJECT

public:
    static CWebHelper* GetInstance();

    // Commands: "openlink:" link (handed to the client as signal_OpenWebPage),
    // "openbrowser:" url (the system's browser), "openwindow:" url (the
    // browser window "core"), "openlogin:" (signal_OpenLogin). Targets must be
    // http or https. Answers whether the command was carried out.
    Q_INVOKABLE bool call(const QString& command);

signals:
    void signal_OpenLogin();
    void signal_OpenWebPage(QString link);

private:
    CWebHelper();
};
