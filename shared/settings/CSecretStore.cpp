/*
 * Writes, deletes and looks up secrets by key through QtKeychain, or through an in-memory hash or
 * a simulated outage when another backend is set. Write and Read only start the work: the result
 * arrives as a signal that carries the key, so callers match answers by key and need a running
 * event loop. Keychain errors other than a missing entry go to one helper that warns once per
 * process.
 */
#include "CSecretStore.h"

#include "Singleton.h"

#include <QCoreApplication>
#include <QLoggingCategory>
#include <QTimer>
#include <qt5keychain/keychain.h>

namespace {
Q_LOGGING_CATEGORY(lcSecret, "kestrova.secret")

QString ServiceName()
{
    const QString app = QCoreApplication::applicationName();
    return app.isEmpty() ? QStringLiteral("DevoZer") : app;
}

// Without a secret service every login and every read would say so again:
// the player hears it once a process, later failures only in the debug lines.
void SayUnavailable(const QString& reason)
{
    static bool told = false;
    if (told) {
        qCDebug(lcSecret).noquote() << "secret store unavailable:" << reason;
        return;
    }
    told = true;
    qCWarning(lcSecret).noquote() << "no secret store (" + reason + "): passwords are not remembered";
}
} // namespace

KV_DEFINE_SINGLETON(CSecretStore)

CSecretStore::CSecretStore() : QObject(nullptr) {}

void CSecretStore::SetBackend(EBackend backend)
{
    // Affects later calls only: keychain jobs already started still finish, and the in-memory
    // entries survive a switch away and back.
    m_eBackend = backend;
}

void CSecretStore::Write(const QString& key, const QString& secret)
{
    if (m_eBackend == eUnavailable) {
        // Emitted from the event loop, not inside this call, so the caller can finish its own
        // state changes before the answer arrives.
        QTimer::singleShot(0, this, [this, key] { emit signal_WriteFinished(key, false); });
        return;
    }
    if (m_eBackend == eMemory) {
        if (secret.isEmpty())
            m_hashMemory.remove(key);
        else
            m_hashMemory.insert(key, secret);
        QTimer::singleShot(0, this, [this, key] { emit signal_WriteFinished(key, true); });
        return;
    }

    QKeychain::Job* pJob = nullptr;
    if (secret.isEmpty()) {
        auto* pDelete = new QKeychain::DeletePasswordJob(ServiceName(), this);
        pDelete->setKey(key);
        pJob = pDelete;
    } else {
        auto* pWrite = new QKeychain::WritePasswordJob(ServiceName(), this);
        pWrite->setKey(key);
        pWrite->setTextData(secret);
        pJob = pWrite;
    }
    // Never fall back to a plain-text file: then the secret is not kept at all.
    pJob->setInsecureFallback(false);
    // The secret is captured only to tell a deletion from a write: deleting an entry that does not
    // exist counts as success, since nothing is left stored.
    connect(pJob, &QKeychain::Job::finished, this, [this, key, secret](QKeychain::Job* pDone) {
        const bool ok =
            pDone->error() == QKeychain::NoError || (secret.isEmpty() && pDone->error() == QKeychain::EntryNotFound);
        if (!ok)
            SayUnavailable(pDone->errorString());
        emit signal_WriteFinished(key, ok);
    });
    pJob->start();
}

void CSecretStore::Read(const QString& key)
{
    if (m_eBackend == eUnavailable) {
        QTimer::singleShot(0, this, [this, key] { emit signal_SecretRead(key, QString(), false); });
        return;
    }
    if (m_eBackend == eMemory) {
        // Looked up now and captured, so a Write made before the signal fires does not change this
        // answer.
        const bool found = m_hashMemory.contains(key);
        const QString secret = m_hashMemory.value(key);
        QTimer::singleShot(0, this, [this, key, secret, found] { emit signal_SecretRead(key, secret, found); });
        return;
    }
    auto* pRead = new QKeychain::ReadPasswordJob(ServiceName(), this);
    pRead->setKey(key);
    pRead->setInsecureFallback(false);
    connect(pRead, &QKeychain::Job::finished, this, [this, key](QKeychain::Job* pDone) {
        auto* pReadJob = static_cast<QKeychain::ReadPasswordJob*>(pDone);
        const bool found = pDone->error() == QKeychain::NoError;
        // A missing entry is a normal answer, not a failing store; the receiver sees found as
        // false in both cases.
        if (!found && pDone->error() != QKeychain::EntryNotFound)
            SayUnavailable(pDone->errorString());
        emit signal_SecretRead(key, found ? pReadJob->textData() : QString(), found);
    });
    pRead->start();
}
