#include "GlobalsMoney.h"

#include "CTranslation.h"

#include <cmath>
#include <limits>

namespace {
const unsigned int kMaxAmount = std::numeric_limits<unsigned int>::max();

// Play money and tournament chips count whole units, every other type cents.
bool CountsCents(GlobalDefines::MoneyType type)
{
    return type != GlobalDefines::MONEYTYPE_PLAY && type != GlobalDefines::MONEYTYPE_TOURN;
}

// The number of an amount after prefix: cents after the separator when there
// are any, groups of three digits when a thousands separator is given. Each
// window shows a few dozen amounts per refresh: one string is made, not one
// per group.
QString Number(const QString& prefix, GlobalDefines::MoneyType type, unsigned int amount,
               const QString& decimalSeparator, const QString* pThousandsSeparator)
{
    unsigned int v = amount;
    unsigned int cents = 0;
    if (CountsCents(type)) {
        cents = v % 100;
        v /= 100;
    }
    // Right to left; ten digits hold any 32-bit amount.
    char digits[10];
    int count = 0;
    do {
        digits[count++] = char('0' + v % 10);
        v /= 10;
    } while (v != 0);
    const int groups = pThousandsSeparator ? (count - 1) / 3 : 0;
    QString result;
    result.reserve(prefix.size() + count + (groups != 0 ? groups * pThousandsSeparator->size() : 0) +
                   (cents != 0 ? decimalSeparator.size() + 2 : 0));
    result += prefix;
    for (int i = count - 1; i >= 0; --i) {
        result += QLatin1Char(digits[i]);
        if (groups != 0 && i > 0 && i % 3 == 0)
            result += *pThousandsSeparator;
    }
    if (cents != 0) {
        result += decimalSeparator;
        result += QLatin1Char(char('0' + cents / 10));
        result += QLatin1Char(char('0' + cents % 10));
    }
    return result;
}

// The current language's symbols and separators. A window's refresh formats
// dozens of amounts, and each took three look-ups of the same texts; they
// are looked up again once the translation service's generation moved (a
// language chosen, a new service). One copy a thread: look-ups may come
// from any thread.
struct SMoneyTexts
{
    quint32 generation = 0;
    QString dollar;
    QString euro;
    QString play;
    QString decimal;
    QString thousands;
};

const SMoneyTexts& MoneyTexts()
{
    thread_local SMoneyTexts texts;
    CTranslation* pTranslation = CTranslation::GetInstance();
    // Read before the look-ups: a change while looking up leaves them to do
    // again at the next call.
    const quint32 generation = CTranslation::Generation();
    if (texts.generation == generation || !pTranslation)
        return texts;
    texts.dollar = pTranslation->GetTranslatedString(QStringLiteral("CURRENCY"), QStringLiteral("CORE"), -1);
    texts.euro = pTranslation->GetTranslatedString(QStringLiteral("CURRENCY_EURO"), QStringLiteral("CORE"), -1);
    texts.play = pTranslation->GetTranslatedString(QStringLiteral("CURRENCY_PLAYMONEY"), QStringLiteral("CORE"), -1);
    texts.decimal =
        pTranslation->GetTranslatedString(QStringLiteral("MONEY_DECIMALSEPERATOR"), QStringLiteral("CORE"), -1);
    texts.thousands =
        pTranslation->GetTranslatedString(QStringLiteral("MONEY_THOUSANDSSEPERATOR"), QStringLiteral("CORE"), -1);
    texts.generation = generation;
    return texts;
}

const QString& Symbol(const SMoneyTexts& texts, GlobalDefines::MoneyType type)
{
    static const QString none;
    switch (type) {
    case GlobalDefines::MONEYTYPE_DOLLAR: return texts.dollar;
    case GlobalDefines::MONEYTYPE_EURO: return texts.euro;
    case GlobalDefines::MONEYTYPE_PLAY: return texts.play;
    default: return none;
    }
}
} // namespace

namespace Globals {

QString MoneyTypeToString(GlobalDefines::MoneyType type)
{
    return Symbol(MoneyTexts(), type);
}

QString MoneyTypeToString(char c)
{
    return MoneyTypeToString(GetMoneyType(c));
}

GlobalDefines::MoneyType GetMoneyType(char c)
{
    switch (c) {
    case 'E': return GlobalDefines::MONEYTYPE_EURO;
    case 'P': return GlobalDefines::MONEYTYPE_PLAY;
    case 'R': return GlobalDefines::MONEYTYPE_DOLLAR;
    case 'S': return GlobalDefines::MONEYTYPE_POINTS;
    case 'T': return GlobalDefines::MONEYTYPE_TOURN;
    default: return GlobalDefines::MONEYTYPE_UNKNOWN;
    }
}

QString MoneyToString(GlobalDefines::MoneyType type, unsigned int amount, bool grouped)
{
    const SMoneyTexts& texts = MoneyTexts();
    return Number(Symbol(texts, type), type, amount, texts.decimal, grouped ? &texts.thousands : nullptr);
}

QString MoneyToString(char c, unsigned int amount, bool grouped)
{
    return MoneyToString(GetMoneyType(c), amount, grouped);
}

QString MoneyToHistoryString(GlobalDefines::MoneyType type, unsigned int amount)
{
    CTranslation* pTranslation = CTranslation::GetInstance();
    const QString strDecimal =
        pTranslation->GetTranslatedString(QStringLiteral("HH_MONEY_DECIMALSEPERATOR"), QStringLiteral("CORE"), -1);
    QString strPrefix;
    QString strSuffix;
    switch (type) {
    case GlobalDefines::MONEYTYPE_DOLLAR:
        strPrefix = pTranslation->GetTranslatedString(QStringLiteral("HH_CURRENCY"), QStringLiteral("CORE"), -1);
        strSuffix = pTranslation->GetTranslatedString(QStringLiteral("HH_CURRENCY_LONG"), QStringLiteral("CORE"), -1);
        break;
    case GlobalDefines::MONEYTYPE_EURO:
        strPrefix = pTranslation->GetTranslatedString(QStringLiteral("HH_CURRENCY_EURO"), QStringLiteral("CORE"), -1);
        strSuffix =
            pTranslation->GetTranslatedString(QStringLiteral("HH_CURRENCY_EUROLONG"), QStringLiteral("CORE"), -1);
        break;
    case GlobalDefines::MONEYTYPE_PLAY:
        strPrefix =
            pTranslation->GetTranslatedString(QStringLiteral("HH_CURRENCY_PLAYMONEY"), QStringLiteral("CORE"), -1);
        strSuffix =
            pTranslation->GetTranslatedString(QStringLiteral("HH_CURRENCY_PLAYMONEYLONG"), QStringLiteral("CORE"), -1);
        break;
    default: break;
    }
    QString strResult = Number(strPrefix.isEmpty() ? QString() : strPrefix + QLatin1Char(' '), type, amount,
                               strDecimal, nullptr);
    if (!strSuffix.isEmpty())
        strResult += QLatin1Char(' ') + strSuffix;
    return strResult;
}

QString MoneyToHistoryString(char c, unsigned int amount)
{
    return MoneyToHistoryString(GetMoneyType(c), amount);
}

bool MoneyFromString(GlobalDefines::MoneyType type, QString& text, unsigned int* amount, QString* errorKey,
                     QString* errorArea)
{
    auto fail = [&]() {
        if (errorKey)
            *errorKey = QStringLiteral("INTEGRAL_NUMBER");
        if (errorArea)
            *errorArea = QStringLiteral("CORE");
        return false;
    };

    const int iDecimals = CountsCents(type) ? 2 : 0;

    // A minus sign makes the amount negative, not positive; and text without
    // any digit is no amount at all. An empty (or blank) field is read as
    // usual: 0 for a cent-based type, a failure for whole units.
    if (text.contains(QLatin1Char('-')) || text.contains(QChar(0x2212)))
        return fail();
    QString strClean;
    bool bDigit = false;
    for (const QChar ch : qAsConst(text)) {
        if (ch >= QLatin1Char('0') && ch <= QLatin1Char('9')) {
            strClean += ch;
            bDigit = true;
        } else if (ch == QLatin1Char('.') || ch == QLatin1Char(',')) {
            strClean += QLatin1Char('.');
        }
    }
    if (!bDigit && !text.trimmed().isEmpty())
        return fail();

    QString strIntegral;
    QString strFraction;
    const int p = strClean.indexOf(QLatin1Char('.'));
    if (p < 0) {
        strIntegral = strClean;
    } else {
        strIntegral = strClean.left(p);
        bool bDecided = false;
        if (p == 0 || p > 3) {
            // Nothing or more than three digits before it: the decimal point.
            strFraction = strClean.mid(p + 1);
            bDecided = true;
        } else {
            // Possibly thousands: take every group of exactly three digits.
            int q = p;
            for (;;) {
                const int next = strClean.indexOf(QLatin1Char('.'), q + 1);
                if (next != q + 4)
                    break;
                strIntegral += strClean.midRef(q + 1, 3);
                q = next;
            }
            strFraction = strClean.mid(q + 1);
        }
        const int cut = strFraction.indexOf(QLatin1Char('.'));
        if (cut >= 0)
            strFraction.truncate(cut);
        if (!bDecided && strFraction.size() == 3) {
            strIntegral += strFraction;
            strFraction.clear();
        }
    }
    strFraction = strFraction.left(iDecimals).leftJustified(iDecimals, QLatin1Char('0'));

    const QString strNumber = strIntegral + strFraction;
    bool bOk = false;
    const int iValue = strNumber.toInt(&bOk);
    if (strNumber.isEmpty() || !bOk || iValue < 0)
        return fail();
    if (amount)
        *amount = static_cast<unsigned int>(iValue);
    return true;
}

unsigned int ExchangeMoneyTo(unsigned int amount, double rate)
{
    const double dResult = std::floor(rate / 10000.0 * amount);
    // A negative or undefined result has no unsigned value; a too large one
    // must not wrap around to a small amount.
    if (!(dResult > 0))
        return 0;
    if (dResult >= static_cast<double>(kMaxAmount))
        return kMaxAmount;
    return static_cast<unsigned int>(dResult);
}

unsigned int ExchangeMoneyBack(unsigned int amount, double rate)
{
    if (!(rate > 0))
        return 0;
    const double f = rate / 10000.0;
    const double k0 = std::trunc(amount / f);
    for (int i = 0; i < 10000; ++i) {
        const double k = k0 + i;
        // The price lies beyond what an amount can hold: the largest amount,
        // never a wrapped small one.
        if (!(k < static_cast<double>(kMaxAmount)))
            return kMaxAmount;
        if (k * f - amount >= 0)
            return static_cast<unsigned int>(k);
    }
    return 0;
}

} // namespace Globals
