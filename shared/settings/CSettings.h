#pragma once

#include "CSettingsBase.h"
#include "orvelle_global.h"

#include <QList>
#include <QSharedPointer>
#include <QTimer>
#include <QVariant>

// The one settings object of the process. Save requests are queued and
// written together 250 ms after the last one, once the server's time is known
// (unless forced); stored rows are reloaded at every change of the login state.
class ORVELLE_EXPORT CSettings : public CSettingsBase
{
    Q_OBJECT

public:
    struct SSetting
    {
        QString strUser;
        QString strArea;
        QString strKey;
        QVariant varValue;
        qint64 llTimestamp = -1; // -1: stamp with the server time when written
    };

    static constexpr int SaveDelayMs = 250;
    // After failed flushes the next try waits twice as long each time, up to this.
    static constexpr int MaxRetryDelayMs = 30000;
    // The setting kept in the desktop's secret store instead of the database.
    static constexpr const char* SecretKey = "lastuserpwd";

    static CSettings* GetInstance();
    static bool IsExisting();
    static void DestroyInstance();

    ~CSettings() override;

    void Save(const QString& user, const QString& area, const QString& key, const QVariant& value,
              qint64 timestamp) override;
    // The entry point for rows received from the settings synchronisation:
    // only per-user settings may come from outside. False when refused.
    bool SaveFromSync(const QString& user, const QString& area, const QString& key, const QVariant& value,
                      qint64 timestamp);
    // Stores the user's rows received from the synchronisation (refusing what
    // SaveFromSync refuses) and, when the user is the one loaded, applies the
    // stored rows again as at login, so values and change signals follow.
    // Returns the number of rows taken.
    int ImportFromSync(const QString& user, const QList<SSetting>& rows);
    // Whether a row of this area and key may leave or enter this machine
    // through the synchronisation.
    static bool IsSyncable(const QString& area, const QString& key);

    QList<SSetting> GetSettingList(const QString& user) const;
    uint GetLastTimestamp(const QString& user) const;
    QByteArray GetOptionJSON() const;
    void SetOptionJSON(const QByteArray& json);
    bool GetAnimationOff() const;

    // Entries waiting for the next flush (failed writes stay here).
    int GetQueuedCount() const { return m_listToSave.size(); }
    // The wait before the next flush: SaveDelayMs, longer after failures.
    int GetFlushDelayMs() const { return m_timerSave.interval(); }
    // A flush is waiting for its timer.
    bool IsFlushPending() const { return m_timerSave.isActive(); }

public slots:
    void slot_SaveSettings(bool force = false);
    void slot_LoginStateChanged();

signals:
    // A flush could not write every row; the rest stays queued.
    void signal_SaveFailed();

private slots:
    void slot_SecretRead(QString key, QString secret, bool found);
    void slot_SecretWritten(QString key, bool ok);

private:
    CSettings();

    // Writes one entry; false when the store refused it.
    bool WriteEntry(const SSetting& entry, qint64 serverTime);
    // Applies the stored rows of the empty user and of the loaded user.
    void ApplyStoredRows(bool save);
    // The remembered password as older versions kept it, in the clear in the
    // database; empty when there is none.
    QString ReadPlainSecret() const;
    void DeletePlainSecret();

    QList<SSetting> m_listToSave;
    QTimer m_timerSave;
    int m_iFailedFlushes = 0;
    // The first read of the secret store is still awaited; a password set or
    // cleared meanwhile wins over its answer.
    bool m_bLoadingSecret = false;
    // A plain-text password found in the database, being moved to the secret
    // store; its rows go once the secret store has answered.
    QString m_strPlainSecret;
    bool m_bMovingPlainSecret = false;
};
