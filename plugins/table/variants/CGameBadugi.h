#pragma once

#include "CGameFactory.h"

// Badugi: four cards and three draws; the base of the draw games.
class CGameBadugi : public CGameFactory
{
public:
    CGameBadugi(QObject* parent, CTableDialogController* controller, CGameModel* model);

    void PlayerCardsChanged(quint8 seat) override;
    void PlayerExchangedCards(quint8 seat, quint8 count) override;
    GameDefines::CardDisplayType GetDefaultCardDisplayType() override;
    bool ProcessCustomDealCards(const QByteArray& packet) override;
    bool PlayCustomWinningDealerSpeech(quint8 seat, quint8* cards, bool high) override;
    void UpdateWinningCards() override;
    virtual void UpdateRemainingDraws();
    virtual void ShowBestHand(quint8 seat);
};
