#include "CGameOmaha.h"

CGameOmaha::CGameOmaha(QObject* parent, CTableDialogController* controller, CGameModel* model)
    : CGameFactory(parent, controller, model)
{
    SetGameCards(4);
}

void CGameOmaha::PlayerCardsChanged(quint8 seat)
{
    Q_UNUSED(seat)
}

void CGameOmaha::PlayerExchangedCards(quint8 seat, quint8 count)
{
    Q_UNUSED(seat)
    Q_UNUSED(count)
}

GameDefines::CardDisplayType CGameOmaha::GetDefaultCardDisplayType()
{
    return GameDefines::CDT_FOUR_CARDS;
}

bool CGameOmaha::ProcessCustomDealCards(const QByteArray& packet)
{
    Q_UNUSED(packet)
    return false;
}

bool CGameOmaha::PlayCustomWinningDealerSpeech(quint8 seat, quint8* cards, bool high)
{
    Q_UNUSED(seat)
    Q_UNUSED(cards)
    Q_UNUSED(high)
    return false;
}

void CGameOmaha::UpdateWinningCards() {}
