#include "CGame2To7.h"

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
    Q_UNUSED(values)
    if (type != CMT_DEALING_DOWN_CARDS)
        return false;
    AddDownCardsLine(seat, 5, DCF_DRAW_GAME);
    return true;
}

void CGame2To7::ShowBestHand(quint8 seat)
{
    Q_UNUSED(seat)
}
