#pragma once

#include "CTestStores.h"
#include "Pathes.h"

#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariantList>

// Texts and configuration for the tests of the options dialog and its
// pages, written into the test installation's shipped databases.
namespace OptionsTestSetup {

constexpr int English = 2;
constexpr int German = 3;

// Adds German ("Deutsch", id 3) with the given (area, key, text) rows.
inline bool AddGerman(const QList<QStringList>& texts)
{
    QStringList statements{QStringLiteral("INSERT OR IGNORE INTO tbl_availablelanguages (AVL_iID, AVL_cShort, "
                                          "AVL_cLong) VALUES (3, 'de', 'Deutsch')")};
    QList<QVariantList> values{{}};
    for (const QStringList& row : texts) {
        statements << QStringLiteral("INSERT OR REPLACE INTO tbl_translations (TRL_AVL_iID, TRL_cArea, TRL_cKey, "
                                     "TRL_cTranslation) VALUES (3, ?, ?, ?)");
        values << QVariantList{row.value(0), row.value(1), row.value(2)};
    }
    return TestStores::Exec(Pathes::LanguageDB(), statements, values);
}

} // namespace OptionsTestSetup
