#pragma once

#include "CTranslationItem.h"

#include <QString>

// What the rows of a buddy's tables and tournaments have in common.
namespace BuddyListRow {

constexpr int AlignLeft = Qt::AlignLeft | Qt::AlignVCenter;
constexpr int AlignRight = Qt::AlignRight | Qt::AlignVCenter;
// Both lists take their rows' font and colour from this one style.
inline QString StyleIdentifier()
{
    return QStringLiteral("TournamentColor1");
}

// "#L# #G#": the short limit and the game's name.
CTranslationItem GameText(char limit, const QString& game);

} // namespace BuddyListRow
