#pragma once

#include "CTranslationItem.h"
#include "GlobalsMoney.h"

#include <QString>
#include <QtGlobal>

#include <cstring>

// What the QML tournament and sit-and-go rows share in their texts and
// orders.
namespace QMLListTexts {

constexpr quint64 BitVoucher = 0x1000;

// "F" 1, "P" 2, any other limit 3.
inline int LimitOrder(char limit)
{
    switch (limit) {
    case 'F': return 1;
    case 'P': return 2;
    default: return 3;
    }
}

// The four-byte game code up to a zero byte, if it has one.
inline QString GameCode(const char (&code)[4])
{
    const void* pEnd = std::memchr(code, 0, sizeof code);
    const int size = pEnd ? int(static_cast<const char*>(pEnd) - code) : int(sizeof code);
    return QString::fromLatin1(code, size);
}

// Buy-in "+" fee, or for a game without either "VOUCHER" or "FREE".
inline QString BuyInText(char moneyType, quint32 buyIn, quint32 fee, quint64 configBits)
{
    if (buyIn != 0 || fee != 0)
        return Globals::MoneyToString(moneyType, buyIn, true) + QLatin1Char('+') +
               Globals::MoneyToString(moneyType, fee, true);
    CTranslationItem text;
    if (configBits & BitVoucher)
        text.SetTranslationKey(QStringLiteral("VOUCHER"), QStringLiteral("TRNLOBBY"));
    else
        text.SetTranslationKey(QStringLiteral("FREE"), QStringLiteral("CORE"));
    return text.GetTranslatedText();
}

} // namespace QMLListTexts
