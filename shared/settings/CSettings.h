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

    QList<SSetting> GetSettingList(const QString& user) const;
    uint GetLastTimestamp(const QString& user) const;
    QByteArray GetOptionJSON() const;
    void SetOptionJSON(const QByteArray& json);
    bool GetAnimationOff() const;

    // Entries waiting for the next flush (failed writes stay here).
    int GetQueuedCount() const { return m_listToSave.size(); }

public slots:
    void slot_SaveSettings(bool force = false);
    void slot_LoginStateChanged();

signals:
    // A flush could not write every row; the rest stays queued.
    void signal_SaveFailed();

private slots:
    void slot_SecretRead(QString key, QString secret, bool found);

private:
    CSettings();

    // Writes one entry; false when the store refused it.
    bool WriteEntry(const SSetting& entry, qint64 serverTime);

    QList<SSetting> m_listToSave;
    QTimer m_timerSave;
    bool m_bLoadingSecret = false;
};
