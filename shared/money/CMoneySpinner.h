#pragma once

#include "CMoneySpinnerDataModel.h"
#include "GlobalDefines.h"
#include "orvelle_global.h"

#include <QPropertyAnimation>

// An amount of money shown like a mechanical counter: every digit in a slot
// of its own, and a change runs the digits through the values in between
// for half a second. The amount always counts hundredths: its last two
// digits fill the decimal slots whatever the money type.
class ORVELLE_EXPORT CMoneySpinner : public CMoneySpinnerDataModel
{
    Q_OBJECT
    Q_PROPERTY(quint32 value READ GetValue WRITE SetValue)

public:
    static constexpr int AnimationMs = 500;

    explicit CMoneySpinner(QObject* parent = nullptr);
    CMoneySpinner(unsigned int value, GlobalDefines::MoneyType moneytype, QObject* parent = nullptr);
    ~CMoneySpinner() override;

    quint32 GetValue() const { return m_ulValue; }
    // Shows the amount at once; the animation writes through it.
    void SetValue(unsigned int value);

    const QPropertyAnimation& GetAnimation() const { return m_Animation; }

public slots:
    // Runs the digits to the new amount, or jumps there when animations are off.
    void slot_SetValue(uint value);
    void slot_SetMoneyType(GlobalDefines::MoneyType moneytype);

private slots:
    void slot_TranslationChanged();

private:
    void Init();
    void UpdateDisplay();

    QPropertyAnimation m_Animation;
    quint32 m_ulValue = 0;
};
