#pragma once

#include "GlobalDefines.h"
#include "orvelle_global.h"

#include <QString>

// Money texts and conversions. Texts follow the current language's
// separators and currency symbols (area "CORE").
namespace Globals {
ORVELLE_EXPORT QString MoneyTypeToString(GlobalDefines::MoneyType type);
ORVELLE_EXPORT QString MoneyTypeToString(char c);
ORVELLE_EXPORT GlobalDefines::MoneyType GetMoneyType(char c);

ORVELLE_EXPORT QString MoneyToString(GlobalDefines::MoneyType type, unsigned int amount, bool grouped);
ORVELLE_EXPORT QString MoneyToString(char c, unsigned int amount, bool grouped);
ORVELLE_EXPORT QString MoneyToHistoryString(GlobalDefines::MoneyType type, unsigned int amount);
ORVELLE_EXPORT QString MoneyToHistoryString(char c, unsigned int amount);

// Reads an amount the player typed: "." or "," before the cents, either as
// thousands separator. Fails, with the key and area of the message to show,
// for text without digits, a negative amount, or more than the signed 32-bit
// range holds; on failure the amount is left as it was.
ORVELLE_EXPORT bool MoneyFromString(GlobalDefines::MoneyType type, QString& text, unsigned int* amount,
                                    QString* errorKey, QString* errorArea);

// rate counts ten-thousandths (10000 is one to one). Results beyond the
// 32-bit range saturate at its maximum.
ORVELLE_EXPORT unsigned int ExchangeMoneyTo(unsigned int amount, double rate);
// The smallest source amount that buys at least amount at rate; 0 for a rate
// of 0 or below.
ORVELLE_EXPORT unsigned int ExchangeMoneyBack(unsigned int amount, double rate);
} // namespace Globals
