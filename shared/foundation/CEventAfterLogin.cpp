/*
 * Holds an event back until the player is logged in. The constructor either posts the send at once
 * or waits for a login change, a cancellation or the timeout. Each path ends in slot_SendEvent or
 * Drop, and m_bEnded lets just the first of them act.
 */
#include "CEventAfterLogin.h"

#include "CUserInfo.h"

#include <QTimer>

#include <atomic>

namespace {
std::atomic<int> g_iWaitMs{CEventAfterLogin::DefaultWaitMs};
}

void CEventAfterLogin::SetWaitTimeout(int ms)
{
    g_iWaitMs = ms;
}

int CEventAfterLogin::WaitTimeout()
{
    return g_iWaitMs;
}

CEventAfterLogin::CEventAfterLogin(const CEvent& event, QObject* parent) : QObject(parent), m_Event(event)
{
    CUserInfo* pUserInfo = CUserInfo::GetInstance();
    if (pUserInfo->IsLoggedIn()) {
        // Posted, not called: the creator can connect signal_Event only after this constructor
        // returns.
        QTimer::singleShot(0, this, SLOT(slot_SendEvent()));
        return;
    }
    // Before connecting: every other waiting object ends, so only the newest waits.
    pUserInfo->EmitLoginCanceled();
    connect(pUserInfo, SIGNAL(signal_LoginStateChanged(bool)), this, SLOT(slot_LoginStateChanged(bool)));
    connect(pUserInfo, &CUserInfo::signal_LoginCanceled, this, &CEventAfterLogin::Drop);
    QTimer::singleShot(g_iWaitMs.load(), this, &CEventAfterLogin::Drop);
}

void CEventAfterLogin::slot_LoginStateChanged(bool loggedIn)
{
    if (loggedIn)
        QTimer::singleShot(0, this, SLOT(slot_SendEvent()));
    else
        Drop();
}

void CEventAfterLogin::slot_SendEvent()
{
    if (m_bEnded)
        return;
    m_bEnded = true;
    emit signal_Event(m_Event);
    // Nothing is left to do once the event is out.
    deleteLater();
}

void CEventAfterLogin::Drop()
{
    if (m_bEnded)
        return;
    // deleteLater leaves the object alive for a while, so a pending timer may still call in.
    m_bEnded = true;
    deleteLater();
}
