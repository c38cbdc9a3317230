#pragma once

#include "CEvent.h"
#include "orvelle_global.h"

#include <QObject>

// Holds one event that needs a logged-in player: sends it on a later turn of
// the event loop once the player is logged in, or drops it on logout, on a
// cancelled login, when a newer waiting event starts, or after the wait.
// It deletes itself once its event has gone out or been dropped.
class ORVELLE_EXPORT CEventAfterLogin : public QObject
{
    Q_OBJECT

public:
    static constexpr int DefaultWaitMs = 30000;

    CEventAfterLogin(const CEvent& event, QObject* parent);

    // How long an event waits for the login; tests shorten it.
    static void SetWaitTimeout(int ms);
    static int WaitTimeout();

signals:
    void signal_Event(CEvent e);

private slots:
    void slot_LoginStateChanged(bool loggedIn);
    void slot_SendEvent();

private:
    void Drop();

    const CEvent m_Event;
    bool m_bEnded = false;
};
