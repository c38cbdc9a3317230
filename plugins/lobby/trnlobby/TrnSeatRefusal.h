#pragma once

#include "CTranslationItem.h"
#include "TrnLobbyPackets.h"

#include <QString>

namespace TrnSeatRefusal {

// The box of a seat the room did not give: the title, and why, with the
// room's own word on the tournament (its description, outside text) after it.
inline CTranslationItem Title()
{
    CTranslationItem title;
    title.SetTranslationKey(QStringLiteral("TRN_BUTTON_GOTOSEAT"), QStringLiteral("TRNLOBBY"));
    return title;
}

inline CTranslationItem Text(const TrnLobbyPackets::STakeSeat& answer, const QString& roomWord)
{
    CTranslationItem line;
    line.SetTranslationKey(answer.RefusalKey(), QStringLiteral("TRNLOBBY"));
    line.SetOutsidePlaceholder(QStringLiteral("#answer#"), answer.AnswerWord());
    const QString word = roomWord.trimmed();
    CTranslationItem text;
    text.SetText(QStringLiteral("#line##word#"));
    text.SetOutsidePlaceholder(QStringLiteral("#line#"), line);
    text.SetOutsidePlaceholder(QStringLiteral("#word#"), word.isEmpty() ? QString() : QStringLiteral("\n\n") + word);
    return text;
}

} // namespace TrnSeatRefusal
