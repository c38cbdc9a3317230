#pragma once

#include "CTranslationItem.h"
#include "GlobalsMoney.h"

#include <QString>

// The texts the lobby's list rows build their cells from.
namespace ListRowTexts {

// A fixed text; its "#name#" placeholders take the row's values.
inline CTranslationItem FixedText(const QString& text)
{
    CTranslationItem item;
    item.SetText(text);
    return item;
}

// The translation of a key in an area.
inline CTranslationItem KeyText(const QString& key, const QString& area)
{
    CTranslationItem item;
    item.SetTranslationKey(key, area);
    return item;
}

// A table's blinds, "small/big"; a game without a small blind (stud's
// bring-in) shows its big blind alone, as the classic list does.
inline QString BlindsText(GlobalDefines::MoneyType money, quint32 smallBlind, quint32 bigBlind)
{
    const QString big = Globals::MoneyToString(money, bigBlind, true);
    return smallBlind == 0 ? big : Globals::MoneyToString(money, smallBlind, true) + QLatin1Char('/') + big;
}

} // namespace ListRowTexts
