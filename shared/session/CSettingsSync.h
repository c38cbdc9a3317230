#pragma once

#include "CPluginInterfaceFunctions.h"
#include "CSettings.h"
#include "PlayerInfo.h"
#include "Singleton.h"
#include "orvelle_global.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QTimer>

// Mirrors the logged-in player's own settings rows and player information
// with the room's settings-synchronisation web service. Every exchange needs
// a fresh web session, which only the core can get: the synchroniser asks for
// one with signal_RequestSessionForSync (38 start, 39 upload), and the core
// answers with StartSync or SyncToServer.
class ORVELLE_EXPORT CSettingsSync : public QObject
{
    Q_OBJECT
    KV_DECLARE_SINGLETON(CSettingsSync)

public:
    static constexpr int SyncDelayMs = 5000;
    // Session ids are cut to this length where they go into the link.
    static constexpr int SessionInLinkSize = 32;

    // After a successful login: reads the local times and asks for a start
    // session. Nothing while logged out.
    void InitiateSync();
    // Sends the start request with the session for link 38.
    void StartSync(QString session);
    // Sends what the server lacks with the session for link 39; false when
    // nothing was sent.
    bool SyncToServer(QString session);
    // (Re)starts the single-shot timer after a local change; nothing while
    // logged out.
    void StartSyncTimer();
    bool IsSyncTimerActive() const { return m_timerSync.isActive(); }

    // A start answer as read from the web service, rows given to the user.
    struct SStartAnswer
    {
        quint32 ulSettingsTime = 0;
        quint32 ulPlayerInfoTime = 0;
        bool bHasSettings = false;
        bool bHasPlayerInfos = false;
        QList<CSettings::SSetting> listSettings;
        QList<PlayerInfo::SPlayerInfoSyncElement> listPlayerInfos;
    };
    // Reads a start answer; false when it is no JSON object. Rows without an
    // area, key or nickname are left out; the stores refuse the rest of what
    // they do not take.
    static bool ParseStartAnswer(const QByteArray& data, const QString& user, SStartAnswer& answer);

    quint32 GetServerSettingsTime() const { return m_ulServerSettingsTime; }
    quint32 GetServerPlayerInfoTime() const { return m_ulServerPlayerInfoTime; }

signals:
    void signal_RequestSessionForSync(WebLinks::id linkID);

private slots:
    void slot_IntialWebRequestFinished(bool status, QByteArray data);
    void slot_SyncToServerFinished(bool status, QByteArray data);
    void slot_SyncTimer();

private:
    CSettingsSync();

    void GetLocalTimestamps();
    bool IsInSync() const;
    void InitialWebRequest(QString session);
    void ReadJSON(QByteArray data, const QString& user);
    QByteArray CreateJSONforSync();
    // Frees the finished transfer; false when its answer belongs to another
    // user than the one logged in now.
    bool ReleaseSender();

    quint32 m_ulServerSettingsTime = 0;
    quint32 m_ulLocalSettingsTime = 0;
    quint32 m_ulServerPlayerInfoTime = 0;
    quint32 m_ulLocalPlayerInfoTime = 0;
    QTimer m_timerSync;
};
