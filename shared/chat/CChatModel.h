#pragma once

#include "Singleton.h"
#include "orvelle_global.h"

#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QString>

// What every table chat needs: the player's chat options, stored per user
// as one Base64 record, and the smiley mapping of the current emoticon
// theme (text shortcut to image).
class ORVELLE_EXPORT CChatModel : public QObject
{
    Q_OBJECT
    KV_DECLARE_SINGLETON(CChatModel)

public:
    enum EPlayerChatMode { PCM_AllHidden = 1, PCM_ObserversHidden = 2, PCM_All = 3 };
    enum EDealerChatMode { DCM_Off = 1, DCM_Summary = 2, DCM_Normal = 3, DCM_All = 4 };

    // The chat options; stored as 12 bytes: the flag and three reserved
    // bytes, then the two modes as little-endian 32-bit integers.
    struct SSettings
    {
        bool bCardSignsAsText = false;
        qint32 iPlayerChatMode = PCM_All;
        qint32 iDealerChatMode = DCM_Normal;

        static constexpr int RecordSize = 12;
        QByteArray ToBytes() const;
        // False, leaving the record untouched, for fewer than 12 bytes; a
        // level outside its range reads as its default (one warning).
        bool FromBytes(const QByteArray& bytes);
        bool operator==(const SSettings& other) const;
        bool operator!=(const SSettings& other) const { return !(*this == other); }
    };

    struct SSmiley
    {
        QString strImagePath;
        bool bAnimated = false;
    };

    ~CChatModel() override;

    void LoadSettings();
    void SaveSettings();
    SSettings GetSettings() const { return m_Settings; }
    void SetSettings(CChatModel::SSettings settings);

    // Reads the smiley file of an emoticon theme ("smiley.xml" in its
    // folder); the mapping is empty when the file cannot be used.
    void LoadSmileyConfig(const QString& path);
    QHash<QString, CChatModel::SSmiley> GetSmileyMappings() const { return m_hashSmileys; }

signals:
    void signal_SmileysChanged();
    void signal_SettingsChanged();

private slots:
    void slot_ChatOptionsChanged();

private:
    CChatModel();

    static void ApplyObserverRule(SSettings& settings);

    SSettings m_Settings;
    QHash<QString, SSmiley> m_hashSmileys;
};
