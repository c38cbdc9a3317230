#include "CSettingsSync.h"

#include "CUserInfo.h"

KV_DEFINE_SINGLETON(CSettingsSync)

CSettingsSync::CSettingsSync() : QObject(nullptr)
{
    m_Timer.setSingleShot(true);
    m_Timer.setInterval(SyncDelayMs);
    connect(&m_Timer, &QTimer::timeout, this, &CSettingsSync::slot_SyncStep);
}

void CSettingsSync::StartSyncTimer()
{
    if (CUserInfo::GetInstance()->IsLoggedIn())
        m_Timer.start();
}

void CSettingsSync::slot_SyncStep()
{
    // The exchange with the web service hangs off this signal.
    emit signal_SyncStepStarted();
}
