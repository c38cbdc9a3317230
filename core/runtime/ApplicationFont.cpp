/*
 * Loads font files into Qt and then switches the application's default font to a chosen family.
 * The steps pass plain values: Candidates turns the settings into names without asking the font
 * database, and Apply checks those names against it. Registration has to come first, because Apply
 * skips a family the database does not know yet.
 */
#include "ApplicationFont.h"

#include "CConfig.h"
#include "CSettings.h"
#include "JsonNames.h"
#include "Pathes.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>
#include <QJsonDocument>
#include <QJsonObject>
#include <QVariantMap>

namespace ApplicationFont {

QStringList RegisterFonts(const QString& folder)
{
    QStringList families;
    const QFileInfoList files = QDir(folder).entryInfoList(QDir::Files, QDir::Unsorted);
    for (const QFileInfo& file : files) {
        // Only regular files: a pipe or device named like a font must not block the start.
        if (!file.isFile())
            continue;
        const int id = QFontDatabase::addApplicationFont(file.absoluteFilePath());
        // Qt answers -1 for a file it cannot load, so a stray text file among the fonts adds no
        // family.
        if (id >= 0)
            families += QFontDatabase::applicationFontFamilies(id);
    }
    return families;
}

QStringList Candidates(const QString& playerFamily, const QString& configuredFamilies)
{
    // The configured list is no fallback for this choice: if the database lacks the player's
    // family, Apply leaves the current font alone.
    if (!playerFamily.isEmpty())
        return {playerFamily};
    QStringList candidates;
    if (configuredFamilies.isEmpty())
        return candidates;
    const QJsonDocument document = JsonNames::Parse(configuredFamilies.toUtf8());
    if (document.isNull())
        return candidates;
    const QVariantMap root = document.object().toVariantMap();
    const auto itPlatform = root.constFind(QStringLiteral("mac"));
    if (itPlatform == root.constEnd())
        return candidates;
    const QVariantMap entries = itPlatform.value().toMap();
    for (int i = 1; i <= 99; ++i) {
        // Keys are compared as text: with "1", "2" and "4" the loop ends at "3" and gives two
        // names. An entry without "font" ends the list as well.
        const auto itEntry = entries.constFind(QString::number(i));
        if (itEntry == entries.constEnd())
            break;
        const QVariantMap entry = itEntry.value().toMap();
        const auto itFont = entry.constFind(QStringLiteral("font"));
        if (itFont == entry.constEnd())
            break;
        candidates.append(itFont.value().toString());
    }
    return candidates;
}

QString Apply(const QStringList& candidates)
{
    const QStringList known = QFontDatabase().families(QFontDatabase::Any);
    QString applied;
    for (const QString& candidate : candidates) {
        if (!known.contains(candidate, Qt::CaseSensitive))
            continue;
        // Starts from the current font so that size and weight stay; only the family is replaced.
        QFont font = QApplication::font();
        font.setFamily(candidate);
        QApplication::setFont(font);
        applied = candidate;
    }
    return applied;
}

void SetDefaultFont()
{
    RegisterFonts(Pathes::Fonts());
    Apply(Candidates(CSettings::GetInstance()->GetFontFamily(), CConfig::GetInstance()->GetDefaultFontFamily()));
}

} // namespace ApplicationFont
