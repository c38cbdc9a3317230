#pragma once

#include "CTranslationItem.h"
#include "Singleton.h"
#include "orvelle_global.h"

#include <QColor>
#include <QIcon>
#include <QObject>
#include <QString>

// The catalogue of the ten player tags (tag 0: no tag): colour, a text colour
// that reads on it, a square icon and the player's name for each. It is kept
// per user as JSON in the setting "playertags", the configuration value of
// the same name being the room's preset. Only a logged-in user sees or
// changes it.
class ORVELLE_EXPORT CPlayerTaggingModel : public QObject
{
    Q_OBJECT
    KV_DECLARE_SINGLETON(CPlayerTaggingModel)

public:
    static constexpr unsigned int MaxTag = 10;
    static constexpr int IconSize = 32;

    ~CPlayerTaggingModel() override;

    bool IsAvailable(unsigned int index) const;
    // The player's name of the tag, else its default name in the current language.
    QString GetText(unsigned int index);
    QColor GetBackgroundColor(unsigned int index) const;
    QColor GetTextColor(unsigned int index) const;
    QIcon GetIcon(unsigned int index) const;
    // The stored colour whatever the login state; an invalid colour above MaxTag.
    QColor GetColor(unsigned int index) const;
    // A fresh icon for any colour.
    static QIcon GetIcon(const QColor& color);

    // Tags 1 to 10 while logged in; neither stores nor announces anything.
    void SetColor(unsigned int index, const QColor& color);
    void SetText(unsigned int index, const QString& text);

    // Applies the stored form: the setting (falling back to the
    // configuration's preset) or the preset alone.
    void Load(bool fromSettings);
    // Stores the catalogue in the setting and announces it.
    void Save();
    void RestoreDefault();

    // The stored form of the catalogue (all ten tags, indented JSON).
    QByteArray ToJson() const;
    static QColor DefaultColor(unsigned int index);

signals:
    void signal_PlayerTagsChanged();

private slots:
    void slot_PlayerTagsChanged();
    void slot_TranslationChanged();

private:
    CPlayerTaggingModel();
    bool IsLoggedIn() const;
    void SetDefaultColors();

    struct STag
    {
        CTranslationItem DefaultName;
        QColor Color;
        QColor TextColor;
        QString strName;
        QIcon Icon;
    };
    STag m_Tags[MaxTag + 1];
};
