/*
 * Moves settings between stored key/value rows and the live object, driven by the entries of
 * Catalogue(). SetSettings lays the user's rows over the global ones and passes each value to the
 * matching entry's apply; GetSettings goes the other way through collect. Both keep machine-wide
 * settings apart from a user's own.
 */
#include "CSettingsBase.h"

#include <QMetaType>
#include <QSet>

// Takes the part between the brackets, lower-cased: "winpos[Main]" gives "main".
QString GetMapKey(const QString& storedKey)
{
    const int bracket = storedKey.indexOf(QLatin1Char('['));
    QString entry = bracket < 0 ? storedKey : storedKey.mid(bracket + 1);
    entry.chop(1); // the closing bracket
    return entry.toLower();
}

CSettingsBase::CSettingsBase() : QObject(nullptr)
{
    // QML and the property system address the keyed settings by these names.
    qRegisterMetaType<TWinPos>("TWinPos");
    qRegisterMetaType<THeaderSizes>("THeaderSizes");
    qRegisterMetaType<THeaderSortingColumn>("THeaderSortingColumn");
    qRegisterMetaType<THeaderSortingOrder>("THeaderSortingOrder");
    qRegisterMetaType<TSelBackground>("TSelBackground");
    qRegisterMetaType<TSelSubTheme>("TSelSubTheme");
    Reset();
}

CSettingsBase::~CSettingsBase() = default;

bool CSettingsBase::IsMachineWideArea(const QString& area)
{
    return area == QLatin1String("client") || area == QLatin1String("login") || area == QLatin1String("product");
}

// Expects a lower-cased key, as the comparison is case-sensitive. Keyed entries are left out of
// the set because their stored keys carry a bracketed part; window positions are matched by prefix
// instead.
bool CSettingsBase::IsMachineWideKey(const QString& key)
{
    static const QSet<QString> s_setKeys = [] {
        QSet<QString> keys;
        for (const SCatalogueEntry& entry : Catalogue()) {
            if (entry.bMachineWide && !entry.bKeyed)
                keys.insert(entry.strKey);
        }
        return keys;
    }();
    return s_setKeys.contains(key) || key.startsWith(QLatin1String("winpos["));
}

void CSettingsBase::SetSettings(QHash<QString, QVariant> hashGlobal, QHash<QString, QVariant> hashUser, bool save)
{
    QHash<QString, QVariant> merged = hashGlobal;
    for (auto it = hashUser.cbegin(); it != hashUser.cend(); ++it) {
        const QString key = it.key().toLower();
        // A user's row can never override a machine-wide value; otherwise it replaces the global
        // row of the same key.
        if (!IsMachineWideKey(key))
            merged.insert(key, it.value());
    }

    static const QHash<QString, const SCatalogueEntry*> s_hashPlain = [] {
        QHash<QString, const SCatalogueEntry*> plain;
        for (const SCatalogueEntry& entry : Catalogue()) {
            // Holds pointers for the life of the process, so the catalogue's entries must stay
            // where they are.
            if (!entry.bKeyed)
                plain.insert(entry.strKey, &entry);
        }
        return plain;
    }();

    for (auto it = merged.cbegin(); it != merged.cend(); ++it) {
        const QString key = it.key().toLower();
        if (const SCatalogueEntry* pEntry = s_hashPlain.value(key)) {
            pEntry->apply(this, key, it.value(), save);
            continue;
        }
        for (const SCatalogueEntry& entry : Catalogue()) {
            // The bracket is part of the match, so a keyed name that merely begins another name
            // does not catch its rows. Keys that match no entry are ignored.
            if (entry.bKeyed && key.startsWith(entry.strKey + QLatin1Char('['))) {
                entry.apply(this, key, it.value(), save);
                break;
            }
        }
    }
}

QHash<QString, QVariant> CSettingsBase::GetSettings() const
{
    QHash<QString, QVariant> settings;
    for (const SCatalogueEntry& entry : Catalogue()) {
        if (!entry.bMachineWide)
            entry.collect(this, settings);
    }
    return settings;
}
