#pragma once

#include "Singleton.h"
#include "orvelle_global.h"

#include <QObject>
#include <QTimer>

// Synchronises the player's settings with the room's web service. A step runs
// 5000 ms after StartSyncTimer() while a player is logged in.
class ORVELLE_EXPORT CSettingsSync : public QObject
{
    Q_OBJECT
    KV_DECLARE_SINGLETON(CSettingsSync)

public:
    static constexpr int SyncDelayMs = 5000;

    // (Re)starts the single-shot timer; does nothing while logged out.
    void StartSyncTimer();
    bool IsSyncTimerActive() const { return m_Timer.isActive(); }

signals:
    void signal_SyncStepStarted();

private slots:
    void slot_SyncStep();

private:
    CSettingsSync();

    QTimer m_Timer;
};
