#include "CGame7CardStud.h"

#include "CGameModel.h"

CGame7CardStud::CGame7CardStud(QObject* parent, CTableDialogController* controller, CGameModel* model)
    : CGameFactory(parent, controller, model)
{
    SetGameCards(7);
    if (m_pGameModel)
        m_pGameModel->SetShowOtherPlayersBigCards(true);
}

void CGame7CardStud::PlayerCardsChanged(quint8 seat)
{
    Q_UNUSED(seat)
}

void CGame7CardStud::PlayerExchangedCards(quint8 seat, quint8 count)
{
    Q_UNUSED(seat)
    Q_UNUSED(count)
}

GameDefines::CardDisplayType CGame7CardStud::GetDefaultCardDisplayType()
{
    return GameDefines::CDT_SEVEN_CARDS;
}

bool CGame7CardStud::ProcessCustomDealCards(const QByteArray& packet)
{
    Q_UNUSED(packet)
    return false;
}

bool CGame7CardStud::PlayCustomWinningDealerSpeech(quint8 seat, quint8* cards, bool high)
{
    Q_UNUSED(seat)
    Q_UNUSED(cards)
    Q_UNUSED(high)
    return false;
}

void CGame7CardStud::UpdateWinningCards() {}
