/*
 * Builds the surroundings a translation-dependent test needs and takes them down again. A case
 * calls Prepare() to fill the databases, Start() to open the stores and create the services, and
 * Finish() to undo both. The installation object is held from Prepare() to Finish(), since the
 * databases are used in between.
 */
#pragma once

#include "CConfig.h"
#include "CSecretStore.h"
#include "CSettings.h"
#include "CTestInstallation.h"
#include "CTestStores.h"
#include "CTranslation.h"
#include "Pathes.h"
#include "SignalHelpers.h"

#include <QStringList>
#include <QVariantList>

#include <memory>

// A test installation whose language database holds only the languages and
// texts a test gives, with the stores, configuration, settings and the
// translation service made fresh for each case.
class CTranslationFixture
{
public:
    // One translation row. The language is the iID of an entry in the languages list; area and key
    // are UTF-8 pointers that are not owned, so they must stay valid until Prepare() returns.
    struct SText
    {
        int language;
        const char* area;
        const char* key;
        QString text;
    };

    // Each config row has the form "key=value". Gives false when the installation is not valid or
    // when one of the two databases refuses its statements.
    bool Prepare(const QList<CTranslation::SLang>& languages, const QList<SText>& texts,
                 const QStringList& configRows = {})
    {
        m_pInstall.reset(new CTestInstallation);
        if (!m_pInstall->IsValid())
            return false;
        CSecretStore::GetInstance()->SetBackend(CSecretStore::eMemory);
        QStringList statements = {QStringLiteral("DELETE FROM tbl_translations"),
                                  QStringLiteral("DELETE FROM tbl_availablelanguages"),
                                  QStringLiteral("DELETE FROM tbl_config")};
        // One empty list for each DELETE above: statements and values run in parallel, and entry i
        // of one belongs to entry i of the other.
        QList<QVariantList> values = {{}, {}, {}};
        for (const CTranslation::SLang& lang : languages) {
            statements << QStringLiteral(
                "INSERT INTO tbl_availablelanguages (AVL_iID, AVL_cShort, AVL_cLong) VALUES (?, ?, ?)");
            values << QVariantList{lang.iID, lang.strShort, lang.strLong};
        }
        for (const SText& text : texts) {
            statements << QStringLiteral("INSERT INTO tbl_translations (TRL_AVL_iID, TRL_cArea, TRL_cKey, "
                                         "TRL_cTranslation) VALUES (?, ?, ?, ?)");
            values << QVariantList{text.language, QString::fromUtf8(text.area), QString::fromUtf8(text.key), text.text};
        }
        // Languages and texts live in the language database, the rest in the
        // configuration database; split the statements accordingly.
        QStringList langStatements, configStatements;
        QList<QVariantList> langValues, configValues;
        for (int i = 0; i < statements.size(); ++i) {
            // Only the SQL text is searched, not the bound values, so a translation that mentions
            // the table name still goes to the language database.
            if (statements.at(i).contains(QLatin1String("tbl_config"))) {
                configStatements << statements.at(i);
                configValues << values.at(i);
            } else {
                langStatements << statements.at(i);
                langValues << values.at(i);
            }
        }
        for (const QString& row : configRows) {
            configStatements << QStringLiteral("INSERT INTO tbl_config (COV_cKey, COV_cValue) VALUES (?, ?)");
            // Splits at the first equals sign only: "a=b=c" gives key "a" and value "b=c". A row
            // without one gets an empty value.
            configValues << QVariantList{row.section(QLatin1Char('='), 0, 0), row.section(QLatin1Char('='), 1)};
        }
        return TestStores::Exec(Pathes::LanguageDB(), langStatements, langValues) &&
               TestStores::Exec(Pathes::ConfigDB(), configStatements, configValues);
    }

    // Opens the stores and creates the settings, with the player's language
    // choice, then the translation service.
    bool Start(int selectedLanguage = -1, bool openStores = true)
    {
        if (openStores && !TestStores::OpenAll())
            return false;
        // The choice is set before the translation service is first created, so the service finds
        // it in place from its start.
        CSettings::GetInstance()->SetSelectedLanguage(selectedLanguage, nullptr, false);
        CTranslation::GetInstance();
        return true;
    }

    // Takes things down in reverse: the translation service before the settings, then the
    // configuration. Pending events run while the stores are still open, and the installation goes
    // last, once the stores are closed.
    void Finish()
    {
        CTranslation::DestroyInstance();
        CSettings::DestroyInstance();
        CConfig::DestroyInstance();
        SpinEventLoop();
        TestStores::CloseAll();
        m_pInstall.reset();
    }

private:
    std::unique_ptr<CTestInstallation> m_pInstall;
};
