#pragma once

#include "GlobalDefines.h"
#include "Singleton.h"
#include "orvelle_global.h"

#include <QByteArray>
#include <QObject>

// The player's automatic top-up rules for cash tables: one group for fixed
// limit, one for the other limits, and whether to notify. The rules are kept
// per user in the settings as one Base64 record, and only when the player
// asks for it; otherwise they hold until the next load.
class ORVELLE_EXPORT CAutoTopUpModel : public QObject
{
    Q_OBJECT
    KV_DECLARE_SINGLETON(CAutoTopUpModel)

public:
    // Target kinds of a group.
    enum ETarget { T_TableMinimum = 0, T_InitialBuyIn = 1, T_BigBlinds = 2, T_TableMaximum = 3 };

    // One limit group. The lower-limit step 0 tops up only when out of
    // chips; 1 to 10 when the chips fall below step * 10 % of the buy-in.
    struct SGroup
    {
        bool bEnabled = false;
        qint32 iLowerLimitStep = 0;
        qint32 iTarget = T_TableMinimum;
        qint32 iMultiplier = 10;

        bool operator==(const SGroup& other) const;
    };

    // Stored as 36 bytes: each group as its flag, three reserved bytes and
    // three little-endian 32-bit integers, then the notification flag and
    // three reserved bytes.
    struct SAutoTopUp
    {
        SGroup FixedLimit;
        SGroup OtherLimits;
        bool bShowNotification = true;

        static constexpr int RecordSize = 36;
        QByteArray ToBytes() const;
        // False, leaving the record untouched, for fewer than 36 bytes.
        bool FromBytes(const QByteArray& bytes);
        bool operator==(const SAutoTopUp& other) const;
        bool operator!=(const SAutoTopUp& other) const { return !(*this == other); }
    };

    explicit CAutoTopUpModel(QObject* parent = nullptr);
    ~CAutoTopUpModel() override;

    void LoadSettings();
    void SaveSettings();

    void SetAutoTopUp(const CAutoTopUpModel::SAutoTopUp& rules, bool save);
    SAutoTopUp GetAutoTopUp() const { return m_AutoTopUp; }
    bool IsSaved() const { return m_bSaved; }

    bool IsEnabled(GlobalDefines::MoneyType money, GlobalDefines::LimitType limit) const;
    // The chip count below which a top-up happens.
    quint32 GetLowerLimitChips(GlobalDefines::MoneyType money, GlobalDefines::LimitType limit,
                               unsigned int buyIn) const;
    // The chip count a top-up fills up to.
    quint32 GetTargetChips(GlobalDefines::MoneyType money, GlobalDefines::LimitType limit, unsigned int buyIn,
                           unsigned int bigBlind, unsigned int tableMinimum, unsigned int tableMaximum) const;
    bool IsNotificationEnabled() const { return m_AutoTopUp.bShowNotification; }

signals:
    void signal_AutoTopUpChanged();

private slots:
    void slot_AutoTopUpSettingsChanged();

private:
    // The group of a limit type, or null when the money type has no top-up.
    const SGroup* GroupFor(GlobalDefines::MoneyType money, GlobalDefines::LimitType limit) const;

    bool m_bSaved = false;
    SAutoTopUp m_AutoTopUp;
};
