/*
 * Brings the local stores up and down for tests and reaches database files directly. OpenAll and
 * CloseAll act on the store singletons, while Exec and Query open a short-lived connection on a
 * given file. Both use the same connection name, so they must not be nested or run in two threads
 * at once. OpenEnglishInstallation joins these steps into a ready setup.
 */
#include "CTestStores.h"

#include "CConfig.h"
#include "CConfigDB.h"
#include "CHandHistoryDB.h"
#include "CLobbyListDB.h"
#include "CPlayerInfoDB.h"
#include "CSecretStore.h"
#include "CSettings.h"
#include "CSettingsDB.h"
#include "CTestInstallation.h"
#include "CTranslation.h"
#include "CTranslationDB.h"
#include "Pathes.h"
#include "SignalHelpers.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QtDebug>

bool TestStores::OpenAll()
{
    // The chain stops at the first store whose Init fails, and the later ones are then not opened.
    return CConfigDB::GetInstance()->Init() && CSettingsDB::GetInstance()->Init() &&
           CTranslationDB::GetInstance()->Init() && CHandHistoryDB::GetInstance()->Init() &&
           CLobbyListDB::GetInstance()->Init() && CPlayerInfoDB::GetInstance()->Init();
}

void TestStores::CloseAll()
{
    const QStringList paths = {Pathes::ConfigDB(),      Pathes::SettingsDB(),  Pathes::LanguageDB(),
                               Pathes::HandHistoryDB(), Pathes::LobbyListDB(), Pathes::PlayerInfoDB()};
    CConfigDB::DestroyInstance();
    CHandHistoryDB::DestroyInstance();
    CLobbyListDB::DestroyInstance();
    CPlayerInfoDB::DestroyInstance();
    CSettingsDB::DestroyInstance();
    CTranslationDB::DestroyInstance();
    // Each connection is looked up under its database path. Removal has to follow the destruction
    // of the stores, because Qt wants no connection in use when it is removed.
    for (const QString& path : paths) {
        if (QSqlDatabase::contains(path))
            QSqlDatabase::removeDatabase(path);
    }
}

namespace {
const QString kConnection = QStringLiteral("kv_test_direct");
}

bool TestStores::Exec(const QString& path, const QStringList& statements, const QList<QVariantList>& values)
{
    bool ok = true;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), kConnection);
        db.setDatabaseName(path);
        ok = db.open();
        // No transaction is opened here: when a later statement fails, the ones before it stay in
        // effect.
        for (int i = 0; ok && i < statements.size(); ++i) {
            QSqlQuery query(db);
            ok = query.prepare(statements.at(i));
            // value(i) gives an empty list past the end of `values`, so statements without
            // placeholders need no entry there.
            for (const QVariant& value : values.value(i))
                query.addBindValue(value);
            ok = ok && query.exec();
            if (!ok)
                qWarning() << statements.at(i) << query.lastError().text();
        }
        db.close();
    }
    // The inner block has ended by now, and with it the database handle and its queries;
    // removeDatabase needs them gone.
    QSqlDatabase::removeDatabase(kConnection);
    return ok;
}

QList<QStringList> TestStores::Query(const QString& path, const QString& statement, const QVariantList& values)
{
    QList<QStringList> rows;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), kConnection);
        db.setDatabaseName(path);
        if (db.open()) {
            QSqlQuery query(db);
            query.prepare(statement);
            for (const QVariant& value : values)
                query.addBindValue(value);
            if (query.exec()) {
                while (query.next()) {
                    QStringList row;
                    for (int c = 0; c < query.record().count(); ++c)
                        row << query.value(c).toString();
                    rows << row;
                }
            } else {
                qWarning() << statement << query.lastError().text();
            }
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(kConnection);
    // A file that does not open and a query that fails both give an empty list, just like a query
    // that finds no rows.
    return rows;
}

std::unique_ptr<CTestInstallation> TestStores::OpenEnglishInstallation()
{
    // The installation comes first, since its constructor makes its own Client folder the working
    // directory for the steps below.
    std::unique_ptr<CTestInstallation> pInstall(new CTestInstallation);
    if (!pInstall->IsValid())
        return nullptr;
    // Before the settings exist: they read the remembered hash at once.
    CSecretStore::GetInstance()->SetBackend(CSecretStore::eMemory);
    if (!OpenAll())
        return nullptr;
    CSettings::GetInstance()->SetSelectedLanguage(2, nullptr, false);
    CTranslation::GetInstance();
    return pInstall;
}

bool TestStores::SetConfig(const QString& key, const QString& value)
{
    if (!Exec(Pathes::ConfigDB(), {QStringLiteral("INSERT OR REPLACE INTO tbl_config (COV_cKey, COV_cValue) VALUES (?, ?)")},
              {{key, value}}))
        return false;
    // The old object goes only after the write has succeeded, so a failed write leaves the current
    // configuration in place.
    CConfig::DestroyInstance();
    // The old configuration goes through the event loop.
    SpinEventLoop();
    CConfig::GetInstance();
    return true;
}
