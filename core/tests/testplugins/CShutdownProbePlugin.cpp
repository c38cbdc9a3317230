/*
 * Notes the core's calls in the order they come and, at shutdown, takes stock of which shared
 * objects still exist. The two stock lines let a test compare the order of release as plain text.
 * The setting is saved last, after the stock is taken, so that saving cannot change what is
 * reported.
 */
#include "CShutdownProbePlugin.h"

#include "CBrands.h"
#include "CCards.h"
#include "CCartoonAvatars.h"
#include "CChips.h"
#include "CConfig.h"
#include "CConfigDB.h"
#include "CDealer.h"
#include "CNetworkAccessManager.h"
#include "CPokerTableConfig.h"
#include "CSettings.h"
#include "CSettingsDB.h"
#include "CTranslation.h"
#include "CUserInfo.h"

#include <QCoreApplication>
#include <QStringList>

namespace {
void Journal(const QString& what)
{
    QStringList journal = qApp->property("kvStartupJournal").toStringList();
    journal << what;
    qApp->setProperty("kvStartupJournal", journal);
}
} // namespace

void CShutdownProbePlugin::Init()
{
    Journal(QStringLiteral("init"));
}

void CShutdownProbePlugin::RegisterForEvents()
{
    Journal(QStringLiteral("register"));
}

void CShutdownProbePlugin::ConnectionEstablished(quint16 connectionCount)
{
    Journal(QStringLiteral("connected %1").arg(connectionCount));
    // Later connections are journalled too but open no further login window.
    if (connectionCount == 1)
        OpenLoginDialog();
}

void CShutdownProbePlugin::Shutdown()
{
    // IsExisting() only asks, so the look does not itself create an object. The order of the
    // entries fixes the order of the words in the journal line: with the last four alive it reads
    // "config settings configdb settingsdb".
    const QList<QPair<const char*, bool>> alive = {
        {"networkaccess", CNetworkAccessManager::IsExisting()},
        {"translation", CTranslation::IsExisting()},
        {"userinfo", CUserInfo::IsExisting()},
        {"config", CConfig::IsExisting()},
        {"settings", CSettings::IsExisting()},
        {"configdb", CConfigDB::IsExisting()},
        {"settingsdb", CSettingsDB::IsExisting()},
    };
    QStringList present;
    for (const auto& entry : alive) {
        if (entry.second)
            present << QLatin1String(entry.first);
    }
    Journal(QStringLiteral("shutdown with ") + present.join(QLatin1Char(' ')));
    // The theme assets go after the plug-ins: a table may still draw with them.
    const QList<QPair<const char*, bool>> assets = {
        {"brands", CBrands::IsExisting()},
        {"cards", CCards::IsExisting()},
        {"cartoonavatars", CCartoonAvatars::IsExisting()},
        {"chips", CChips::IsExisting()},
        {"dealer", CDealer::IsExisting()},
        {"pokertableconfig", CPokerTableConfig::IsExisting()},
    };
    QStringList assetsPresent;
    for (const auto& entry : assets) {
        if (entry.second)
            assetsPresent << QLatin1String(entry.first);
    }
    Journal(QStringLiteral("assets ") + assetsPresent.join(QLatin1Char(' ')));
    // Saved only while the settings object still stands, so that a late call does not bring it
    // back.
    if (CSettings::IsExisting())
        CSettings::GetInstance()->SetDesignerTab(QLatin1String(SavedValue));
}
