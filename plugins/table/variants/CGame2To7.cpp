/*
 * Adapts the inherited draw-game handling to five cards. The constructor fixes the card count and
 * then refreshes the state, and both dealer line methods pass the same count of 5 to the shared
 * line builders. The chat builder also receives a callback that sorts a hand and puts it into
 * words.
 */
#include "CGame2To7.h"

#include "CGameModel.h"
#include "CHandEvaluator.h"
#include "GameCards.h"

#include <algorithm>

using namespace GameDefines;

CGame2To7::CGame2To7(QObject* parent, CTableDialogController* controller, CGameModel* model)
    : CGameBadugi(parent, controller, model)
{
    SetGameCards(5);
    GameStateChanged();
}

void CGame2To7::PlayerCardsChanged(quint8 seat)
{
    CGameBadugi::PlayerCardsChanged(seat);
}

GameDefines::CardDisplayType CGame2To7::GetDefaultCardDisplayType()
{
    return CDT_FIVE_CARDS;
}

bool CGame2To7::CreateCustomDealerMessageForMove(GameDefines::MoveType move, quint8 seat, quint32* values)
{
    // The client rates no five-card draw hand: the line shows the cards only.
    return AddDrawMoveLine(move, seat, values, 5, CTranslationItem(), QString());
}

bool CGame2To7::CreateCustomDealerChatMessage(GameDefines::ChatMessageType type, quint8 seat, quint32* values)
{
    return AddDrawChatLine(type, seat, values, 5, [](quint8* c, CTranslationItem& hand) {
        // Aces are high in deuce-to-seven; shown highest rank first.
        std::stable_sort(c, c + 5, [](quint8 a, quint8 b) {
            // Codes above 51 never index the rank table; they get rank 0 and sort behind higher
            // ranks.
            const int ra = a <= 51 ? GameCards::ucCardValuesAceHigh[a] : 0;
            const int rb = b <= 51 ? GameCards::ucCardValuesAceHigh[b] : 0;
            return ra > rb;
        });
        const quint32 strength = CHandEvaluator::GetHighHandStrength(c[0], c[1], c[2], c[3], c[4], nullptr, true);
        CHandEvaluator::HandStrengthValue value;
        value.ulValue = strength;
        // A straight such as 6, 5, 4, 3, 2 is not a high card hand, so it gets its high name; an
        // unsuited 7, 5, 4, 3, 2 falls through to the rank list.
        if (value.GetCategory() != CHandEvaluator::HC_HIGH_CARD) {
            hand = CHandEvaluator::GetHighStrengthTranslation(strength);
            return CHandEvaluator::GetHistoryHighStrength(strength);
        }
        QStringList ranks;
        for (int i = 0; i < 5; ++i)
            ranks << CHandEvaluator::GetHistoryCardShort(c[i]);
        const QString rating = ranks.join(QStringLiteral(", "));
        hand.SetText(rating);
        return rating;
    });
}

void CGame2To7::ShowBestHand(quint8 seat)
{
    Q_UNUSED(seat)
}
