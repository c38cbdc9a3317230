/*
 * Builds the game cell that table and tournament rows share. The two placeholders are filled with
 * translation items, not with finished strings, so each part keeps its own key.
 */
#include "CBuddyListRow.h"

#include "GlobalsTexts.h"

namespace BuddyListRow {

CTranslationItem GameText(char limit, const QString& game)
{
    CTranslationItem limitText;
    limitText.SetTranslationKey(Globals::GetLimitKey(QChar(QLatin1Char(limit)), true), QStringLiteral("CORE"));
    CTranslationItem gameText;
    gameText.SetTranslationKey(Globals::GetGameNameKey(game), QStringLiteral("CORE"));
    CTranslationItem text;
    text.SetText(QStringLiteral("#L# #G#"));
    text.SetPlaceholder(QStringLiteral("#L#"), limitText);
    text.SetPlaceholder(QStringLiteral("#G#"), gameText);
    return text;
}

} // namespace BuddyListRow
