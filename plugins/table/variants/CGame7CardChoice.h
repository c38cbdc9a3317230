#pragma once

#include "CGameFactory.h"

// Seven card choice: stud with cards the player selects.
class CGame7CardChoice : public CGameFactory
{
public:
    CGame7CardChoice(QObject* parent, CTableDialogController* controller, CGameModel* model);

    void PlayerCardsChanged(quint8 seat) override;
    void PlayerExchangedCards(quint8 seat, quint8 count) override;
    GameDefines::CardDisplayType GetDefaultCardDisplayType() override;
    bool ProcessCustomDealCards(const QByteArray& packet) override;
    bool PlayCustomWinningDealerSpeech(quint8 seat, quint8* cards, bool high) override;
    void UpdateWinningCards() override;
};
