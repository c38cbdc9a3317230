#pragma once

#include "Singleton.h"
#include "orvelle_global.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QString>

// The one process-wide translation service: knows the shipped languages,
// chooses the current one once at creation and answers look-ups by key and
// area from any thread.
class ORVELLE_EXPORT CTranslation : public QObject
{
    Q_OBJECT
    KV_DECLARE_SINGLETON(CTranslation)

public:
    struct SLang
    {
        int iID = 0;
        QString strShort;
        QString strLong;
    };

    explicit CTranslation(QObject* parent = nullptr);
    ~CTranslation() override;

    // The text of key in area for languageId (negative: the current
    // language), falling back to area "core", else "area/key" and a line
    // "NOT IN TRANSLATION". Empty for an empty key or area.
    QString GetTranslatedString(const QString& key, const QString& area, int languageId) const;

    // Moves on whenever a look-up may answer otherwise than before: another
    // language chosen, a language's texts loaded, the service made or gone.
    // A text translated at the same count needs no look-up again.
    static quint32 Generation();

    void UpdateCurrentLanguage();
    int GetSystemLanguageIndex();
    // The rule of GetSystemLanguageIndex() for a given locale name.
    int GetLanguageIndexForLocale(const QString& localeName) const;
    int GetLanguageIndex(int languageId) const;
    const QList<CTranslation::SLang>& GetLanguages() const { return m_lLanguages; }
    const QString& GetCurrentLanguageShort() const { return m_strCurrentShort; }
    const QString& GetCurrentLanguageLong() const { return m_strCurrentLong; }
    int GetCurrentLanguageID() const { return m_iCurrentID; }

signals:
    void signal_TranslationChanged();

private:
    typedef QHash<QString, QString> Texts;

    bool LoadFromFile(int languageId, Texts& rTexts) const;
    const Texts* TextsOf(int languageId) const;

    int m_iCurrentID = -1;
    QString m_strCurrentShort;
    QString m_strCurrentLong;
    QList<SLang> m_lLanguages;

    // The language database file, kept when the store was open at creation:
    // texts of other languages are read later through a connection of the
    // asking thread's own, never through the store's.
    QString m_strDBPath;
    // Texts per language id, "area\nkey" to text; guarded by the look-up lock.
    mutable QHash<int, Texts> m_hTexts;
};

Q_DECLARE_METATYPE(CTranslation::SLang)
