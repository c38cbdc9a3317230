#include "CGame2To7.h"

CGame2To7::CGame2To7(QObject* parent, CTableDialogController* controller, CGameModel* model)
    : CGameBadugi(parent, controller, model)
{
    SetGameCards(5);
    GameStateChanged();
}

void CGame2To7::PlayerCardsChanged(quint8 seat)
{
    Q_UNUSED(seat)
}

GameDefines::CardDisplayType CGame2To7::GetDefaultCardDisplayType()
{
    return GameDefines::CDT_FIVE_CARDS;
}

bool CGame2To7::CreateCustomDealerMessageForMove(GameDefines::MoveType move, quint8 seat, quint32* values)
{
    Q_UNUSED(move)
    Q_UNUSED(seat)
    Q_UNUSED(values)
    return false;
}

bool CGame2To7::CreateCustomDealerChatMessage(GameDefines::ChatMessageType type, quint8 seat, quint32* values)
{
    Q_UNUSED(type)
    Q_UNUSED(seat)
    Q_UNUSED(values)
    return false;
}

void CGame2To7::ShowBestHand(quint8 seat)
{
    Q_UNUSED(seat)
}
