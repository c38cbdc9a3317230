/*
 * Turns an unsigned amount into one text per digit slot. A new amount is either stored at once or
 * handed to the animation, which writes the value property step by step; both ways end in
 * UpdateDisplay, which passes the digits to the setters of the base class, and those tell the
 * views. Separators follow the translation and the currency text follows the money type, both
 * independent of the amount.
 */
#include "CMoneySpinner.h"

#include "CSettings.h"
#include "CTranslation.h"
#include "GlobalsMoney.h"

CMoneySpinner::CMoneySpinner(QObject* parent) : CMoneySpinnerDataModel(parent)
{
    Init();
}

CMoneySpinner::CMoneySpinner(unsigned int value, GlobalDefines::MoneyType moneytype, QObject* parent)
    : CMoneySpinnerDataModel(parent), m_ulValue(value)
{
    slot_SetMoneyType(moneytype);
    Init();
}

CMoneySpinner::~CMoneySpinner()
{
    // The animation must not write into a half-destroyed spinner.
    m_Animation.stop();
}

void CMoneySpinner::Init()
{
    connect(CTranslation::GetInstance(), SIGNAL(signal_TranslationChanged()), this, SLOT(slot_TranslationChanged()));
    slot_TranslationChanged();
    m_Animation.setTargetObject(this);
    // As a member, the animation is destroyed before the QObject base deletes its children, so
    // this parent does not delete it twice.
    m_Animation.setParent(this);
    m_Animation.setPropertyName("value");
    m_Animation.setDuration(AnimationMs);
    // Called directly: SetValue(0) on a new spinner would return early and leave the digit slots
    // empty.
    UpdateDisplay();
}

void CMoneySpinner::SetValue(unsigned int value)
{
    if (value == m_ulValue)
        return;
    m_ulValue = value;
    UpdateDisplay();
}

void CMoneySpinner::slot_SetValue(uint value)
{
    if (value == m_ulValue) {
        // The digits already show it; a run towards an older amount must
        // not carry them away from it.
        m_Animation.stop();
        return;
    }
    if (CSettings::GetInstance()->GetAnimationOff()) {
        m_Animation.stop();
        m_ulValue = value;
        UpdateDisplay();
        return;
    }
    // The range always runs upwards; a lower amount plays it backwards.
    if (value < m_ulValue) {
        // From 500 to 300 the range is 300 to 500, and the run begins at its end.
        m_Animation.setDirection(QAbstractAnimation::Backward);
        m_Animation.setStartValue(value);
        m_Animation.setEndValue(m_ulValue);
    } else {
        m_Animation.setDirection(QAbstractAnimation::Forward);
        m_Animation.setStartValue(m_ulValue);
        m_Animation.setEndValue(value);
    }
    m_Animation.start();
}

void CMoneySpinner::slot_SetMoneyType(GlobalDefines::MoneyType moneytype)
{
    SetCurrency(Globals::MoneyTypeToString(moneytype).trimmed());
}

void CMoneySpinner::slot_TranslationChanged()
{
    CTranslation* pTranslation = CTranslation::GetInstance();
    SetDS(pTranslation->GetTranslatedString(QStringLiteral("MONEY_DECIMALSEPERATOR"), QStringLiteral("CORE"), -1));
    SetTS(pTranslation->GetTranslatedString(QStringLiteral("MONEY_THOUSANDSSEPERATOR"), QStringLiteral("CORE"), -1));
}

void CMoneySpinner::UpdateDisplay()
{
    // Eight digits and more leave no room for the cents.
    SetShowComma(m_ulValue < 10000000u);
    // digits[0] is the last digit. 1234567 gives 7, 6, 5, 4, 3, 2, 1, 0, 0: cents 67, whole part
    // 12345, and zeros in the unused slots.
    QString digits[9];
    quint32 rest = m_ulValue;
    for (QString& digit : digits) {
        digit = QString(QChar(QLatin1Char(char('0' + rest % 10))));
        rest /= 10;
    }
    SetC2(digits[0]);
    SetC1(digits[1]);
    SetD1(digits[2]);
    SetD2(digits[3]);
    SetD3(digits[4]);
    SetD4(digits[5]);
    SetD5(digits[6]);
    SetD6(digits[7]);
    SetD7(digits[8]);
}
