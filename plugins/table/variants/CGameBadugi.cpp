#include "CGameBadugi.h"

CGameBadugi::CGameBadugi(QObject* parent, CTableDialogController* controller, CGameModel* model)
    : CGameFactory(parent, controller, model)
{
    SetGameCards(4);
    GameStateChanged();
}

void CGameBadugi::GameStateChanged()
{
    CGameInterface::GameStateChanged();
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

bool CGameBadugi::SetCustomPreActionButtons(GameDefines::ActionButtonsStruct& buttons)
{
    Q_UNUSED(buttons)
    return false;
}

bool CGameBadugi::CreateCustomDealerMessageForMove(GameDefines::MoveType move, quint8 seat, quint32* values)
{
    Q_UNUSED(move)
    Q_UNUSED(seat)
    Q_UNUSED(values)
    return false;
}

bool CGameBadugi::CreateCustomDealerChatMessage(GameDefines::ChatMessageType type, quint8 seat, quint32* values)
{
    Q_UNUSED(type)
    Q_UNUSED(seat)
    Q_UNUSED(values)
    return false;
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
