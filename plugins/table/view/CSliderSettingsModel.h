#pragma once

#include "Singleton.h"

#include <QObject>
#include <QStringList>
#include <QVector>

// The quick-bet buttons beside the bet slider, three before and three after
// the flop, and the slider's step. Keeps the choice in step with the user
// settings and works out each button's caption and amount.
class CSliderSettingsModel : public QObject
{
    Q_OBJECT
    KV_DECLARE_SINGLETON(CSliderSettingsModel)

public:
    enum EButtonType : quint8 { BT_Disabled = 0, BT_BigBlinds = 1, BT_Multiplier = 2, BT_PotPercentage = 3 };
    enum EStepType : quint8 { ST_BigBlind = 0, ST_SmallBlind = 1 };

    // Slot b of a button is b before the flop and b + 3 after it. A value
    // indexes its type's list; a negative value means none.
    struct SliderSettings
    {
        quint8 ucButtonType[6] = {};
        qint8 cButtonValue[6] = {};
        quint8 ucStepType = 0;

        bool operator==(const SliderSettings& other) const;
        bool operator!=(const SliderSettings& other) const { return !(*this == other); }
    };

    ~CSliderSettingsModel() override;

    void LoadSliderSettings();
    void SaveSliderSettings();
    SliderSettings GetSettings() const { return m_Settings; }
    void SetSettings(SliderSettings settings);

    QStringList GetButtonTypes() const;
    QStringList GetButtonValues(quint8 type) const;
    QStringList GetBigBlindValues() const;
    QStringList GetTimesValues() const;
    QStringList GetPotValues() const;

    QString GetButtonText(quint8 b, bool postflop) const;
    // Big blinds: bigBlind × number; multiplier: base × number; pot share:
    // pot × number / 100; each worked out in 64 bits and held at the
    // largest 32-bit amount.
    quint32 GetButtonValue(quint8 b, bool postflop, quint32 bigBlind, quint32 pot, quint32 base) const;
    quint32 GetStep(quint32 smallBlind, quint32 bigBlind) const;
    bool IsButtonVisible(quint8 b, bool postflop, quint32 bigBlind = 0, quint32 pot = 0, quint32 base = 0,
                         quint32 min = 0, quint32 max = 0) const;
    bool IsButtonEnabled(quint8 b, bool postflop, quint32 bigBlind, quint32 pot, quint32 base, quint32 min,
                         quint32 max) const;

signals:
    void signal_SliderSettingsChanged();

public slots:
    void slot_LoadSliderSettings();

private:
    struct SEntry
    {
        QString strValue;
        QString strCaption;
        qint32 iNumber = 0;
    };

    CSliderSettingsModel();
    // The value table entry of a button; null for no or an unknown value.
    const SEntry* Entry(quint8 b, bool postflop) const;
    QStringList Values(int first, int count) const;

    SliderSettings m_Settings;
    QVector<SEntry> m_Entries;
};
