#pragma once

#include "orvelle_global.h"

#include <QHash>
#include <QMetaType>
#include <QSet>
#include <QString>
#include <QVariant>

// A visible text: a translation key with its area, or a fixed text, with
// named placeholders ("#name#") that hold plain values or nested items. The
// raw text and the finished text are kept side by side, so a placeholder can
// change and the text be rebuilt or translated again at any time.
class ORVELLE_EXPORT CTranslationItem
{
public:
    CTranslationItem();
    CTranslationItem(const CTranslationItem& other);
    virtual ~CTranslationItem();

    CTranslationItem& operator=(const CTranslationItem& other);
    void SetItem(const CTranslationItem& other);

    bool SetTranslationKey(const QString& key, const QString& area);
    bool SetText(const QString& text);
    bool SetPlaceholder(const QString& name, const QVariant& value);
    bool SetPlaceholder(const QString& name, const CTranslationItem& item);
    bool SetPlaceholder(const QString& name, const QString& key, const QString& area);
    // A value that comes from outside the program (a nickname, a table name,
    // chat): the same as SetPlaceholder, but GetRichText() shows it escaped,
    // so it cannot bring markup into a rich-text label.
    bool SetOutsidePlaceholder(const QString& name, const QVariant& value);
    // A nested text placed into markup: GetRichText() shows its translated
    // text escaped, whatever the language text holds.
    bool SetOutsidePlaceholder(const QString& name, const CTranslationItem& item);
    bool SetOutsidePlaceholder(const QString& name, const QString& key, const QString& area);

    QVariant& GetPlaceholder(const QString& name);
    const QHash<QString, QVariant>& GetPlaceholders() const { return m_hPlaceholderValues; }

    // The finished text as plain text.
    const QString& GetTranslatedText() const;
    // The finished text for a rich-text display: outside values HTML-escaped
    // (nested items too) and line breaks as "<br/>".
    QString GetRichText() const;
    // The raw text: a key's text from the language database, looked up here
    // when it is first read.
    const QString& GetText() const;
    const QString& GetTranslationKey() const { return m_strTranslationKey; }
    const QString& GetTranslationArea() const { return m_strTranslationArea; }

    void ReTranslate();
    void Clear();
    void ReplacePlaceholders();

    // Called after every rebuild of the finished text.
    virtual void TranslationChanged();

private:
    QString Build(bool bRich) const;
    void LookUp() const;
    // After a placeholder changed: the look-ups again only when the
    // translation service may answer otherwise than when they were made.
    void Refresh();

    QString m_strTranslationKey;
    QString m_strTranslationArea;
    mutable QString m_strText;
    // The key's text is looked up when the text is first read: windows' and
    // models' texts are made by the hundred, most of them before anything
    // shows them and many never shown (a list's headers without its view, a
    // panel's labels before the panel is on the screen).
    mutable bool m_bLookUpDue = false;
    // The language of the look-up due: the text is the one the key had when
    // it was set, as if looked up then.
    int m_iLookUpLanguage = -1;
    // Built when first read after a change: a text is often set part by
    // part (its raw text, then each placeholder), and only the whole is shown.
    mutable QString m_strTranslatedText;
    mutable bool m_bBuildDue = false;
    QHash<QString, QVariant> m_hPlaceholderValues;
    QHash<QString, CTranslationItem> m_hPlaceholderItems;
    QSet<QString> m_OutsideNames;
    // CTranslation::Generation() when this item's key and every nested
    // item's were last looked up; 0 for never.
    quint32 m_uTranslatedAt = 0;
};

Q_DECLARE_METATYPE(CTranslationItem)
