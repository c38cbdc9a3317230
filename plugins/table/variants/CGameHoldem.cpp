#include "CGameHoldem.h"

CGameHoldem::CGameHoldem(QObject* parent, CTableDialogController* controller, CGameModel* model)
    : CGameFactory(parent, controller, model)
{
    SetGameCards(2);
}

void CGameHoldem::PlayerCardsChanged(quint8 seat)
{
    Q_UNUSED(seat)
}

void CGameHoldem::PlayerExchangedCards(quint8 seat, quint8 count)
{
    Q_UNUSED(seat)
    Q_UNUSED(count)
}

GameDefines::CardDisplayType CGameHoldem::GetDefaultCardDisplayType()
{
    return GameDefines::CDT_TWO_CARDS;
}

bool CGameHoldem::CreateCustomDealerMessageForMove(GameDefines::MoveType move, quint8 seat, quint32* values)
{
    Q_UNUSED(move)
    Q_UNUSED(seat)
    Q_UNUSED(values)
    return false;
}

bool CGameHoldem::CreateCustomDealerChatMessage(GameDefines::ChatMessageType type, quint8 seat, quint32* values)
{
    Q_UNUSED(type)
    Q_UNUSED(seat)
    Q_UNUSED(values)
    return false;
}

bool CGameHoldem::ProcessCustomDealCards(const QByteArray& packet)
{
    Q_UNUSED(packet)
    return false;
}

bool CGameHoldem::PlayCustomWinningDealerSpeech(quint8 seat, quint8* cards, bool high)
{
    Q_UNUSED(seat)
    Q_UNUSED(cards)
    Q_UNUSED(high)
    return false;
}

void CGameHoldem::UpdateWinningCards() {}
