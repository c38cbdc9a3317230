#pragma once

#include "CGameFactory.h"

// Hold'em: two hole cards and five table cards.
class CGameHoldem : public CGameFactory
{
public:
    CGameHoldem(QObject* parent, CTableDialogController* controller, CGameModel* model);

    void PlayerCardsChanged(quint8 seat) override;
    void PlayerExchangedCards(quint8 seat, quint8 count) override;
    GameDefines::CardDisplayType GetDefaultCardDisplayType() override;
    bool CreateCustomDealerMessageForMove(GameDefines::MoveType move, quint8 seat, quint32* values) override;
    bool CreateCustomDealerChatMessage(GameDefines::ChatMessageType type, quint8 seat, quint32* values) override;
    bool ProcessCustomDealCards(const QByteArray& packet) override;
    bool PlayCustomWinningDealerSpeech(quint8 seat, quint8* cards, bool high) override;
    void UpdateWinningCards() override;
};
