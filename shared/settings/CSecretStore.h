#pragma once

#include "Singleton.h"
#include "orvelle_global.h"

#include <QHash>
#include <QObject>
#include <QString>

// Keeps secrets (the remembered password hash) in the desktop's secret store
// instead of the settings database. Where no secret store runs, writes fail
// and reads find nothing: the secret is simply not remembered.
class ORVELLE_EXPORT CSecretStore : public QObject
{
    Q_OBJECT
    KV_DECLARE_SINGLETON(CSecretStore)

public:
    enum EBackend {
        eSystemKeychain,
        eMemory,      // for tests: a process-local store
        eUnavailable, // for tests: as where no secret store runs
    };

    void SetBackend(EBackend backend);
    EBackend GetBackend() const { return m_eBackend; }

    // Asynchronous; an empty secret removes the entry.
    void Write(const QString& key, const QString& secret);
    // Asynchronous; answered by signal_SecretRead.
    void Read(const QString& key);

signals:
    void signal_SecretRead(QString key, QString secret, bool found);
    void signal_WriteFinished(QString key, bool ok);

private:
    CSecretStore();

    EBackend m_eBackend = eSystemKeychain;
    QHash<QString, QString> m_hashMemory;
};
