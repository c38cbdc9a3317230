#pragma once

// What a player box shows, read back from its scene items as one line of
// text, so that a test compares a box with what it expects, or with itself
// before and after, in one comparison that names every difference.

#include "CCards.h"
#include "CPlayerBox.h"

#include <QStringList>

namespace PlayerBoxView {

// The text of an item the player sees; empty when hidden.
inline QString Shown(const CSceneTextItem& item)
{
    return item.isVisible() ? item.GetTranslatedText() : QString();
}

// The card a face shows, read back from its picture; -1 for no known card.
inline int FaceCard(const CScenePixmapObject& face, int cardType)
{
    const QString path = face.GetPixmapPath();
    const CCards* cards = CCards::GetInstance();
    const auto type = CCards::ECardType(cardType);
    for (int card = 0; card < CCards::CardCount; ++card) {
        const auto c = static_cast<unsigned char>(card);
        if (path == cards->GetCardPath(c, type) || path == cards->GetWinningCardPath(c, type) ||
            path == cards->GetNotWinningCardPath(c, type))
            return card;
    }
    return -1;
}

// Slot by slot: the card shown face up, "back", or "-" for no card.
inline QStringList Cards(CPlayerBox& box)
{
    QStringList cards;
    for (int slot = 0; slot < CPlayerBox::CardSlots; ++slot) {
        if (box.m_CardFront[slot].isVisible())
            cards << QString::number(FaceCard(box.m_CardFront[slot], box.GetCardType()));
        else if (box.m_CardBack[slot].isVisible())
            cards << QStringLiteral("back");
        else
            cards << QStringLiteral("-");
    }
    return cards;
}

// "name=ann money=$10 open=0 bet= action=Call cards=12 40 - - - - - chat=".
inline QString Line(CPlayerBox& box)
{
    QString money = Shown(box.m_Money);
    if (box.m_AllIn.isVisible())
        money = QStringLiteral("all-in");
    if (box.m_SittingOut.isVisible())
        money = QStringLiteral("sitting out");
    const bool open = box.m_OpenBackground.isVisible() || (box.OpenButton() && box.OpenButton()->IsVisible());
    return QStringList{QStringLiteral("name=") + Shown(box.m_Name), QStringLiteral("money=") + money,
                       QStringLiteral("open=%1").arg(open), QStringLiteral("bet=") + Shown(box.m_BetValue),
                       QStringLiteral("action=") + Shown(box.m_ActionText),
                       QStringLiteral("cards=") + Cards(box).join(QLatin1Char(' ')),
                       QStringLiteral("chat=") + Shown(box.m_ChatText)}
        .join(QLatin1Char(' '));
}

} // namespace PlayerBoxView
