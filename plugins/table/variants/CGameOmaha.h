#pragma once

#include "CGameFactory.h"

// Omaha, high and high-low: four hole cards and five table cards.
class CGameOmaha : public CGameFactory
{
public:
    CGameOmaha(QObject* parent, CTableDialogController* controller, CGameModel* model);

    void PlayerCardsChanged(quint8 seat) override;
    void PlayerExchangedCards(quint8 seat, quint8 count) override;
    GameDefines::CardDisplayType GetDefaultCardDisplayType() override;
    bool ProcessCustomDealCards(const QByteArray& packet) override;
    bool PlayCustomWinningDealerSpeech(quint8 seat, quint8* cards, bool high) override;
    void UpdateWinningCards() override;
};
