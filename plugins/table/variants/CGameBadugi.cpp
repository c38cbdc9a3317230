#include "CGameBadugi.h"

CGameBadugi::CGameBadugi(QObject* parent, CTableDialogController* controller, CGameModel* model)
    : CGameFactory(parent, controller, model)
{
    SetGameCards(4);
    GameStateChanged();
}

void CGameBadugi::PlayerCardsChanged(quint8 seat)
{
    Q_UNUSED(seat)
}

void CGameBadugi::PlayerExchangedCards(quint8 seat, quint8 count)
{
    Q_UNUSED(seat)
    Q_UNUSED(count)
}

GameDefines::CardDisplayType CGameBadugi::GetDefaultCardDisplayType()
{
    return GameDefines::CDT_FOUR_CARDS;
}

bool CGameBadugi::ProcessCustomDealCards(const QByteArray& packet)
{
    Q_UNUSED(packet)
    return false;
}

bool CGameBadugi::PlayCustomWinningDealerSpeech(quint8 seat, quint8* cards, bool high)
{
    Q_UNUSED(seat)
    Q_UNUSED(cards)
    Q_UNUSED(high)
    return false;
}

void CGameBadugi::UpdateWinningCards() {}

void CGameBadugi::UpdateRemainingDraws() {}

void CGameBadugi::ShowBestHand(quint8 seat)
{
    Q_UNUSED(seat)
}
