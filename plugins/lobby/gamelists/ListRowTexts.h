#pragma once

#include "CTranslationItem.h"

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

} // namespace ListRowTexts
