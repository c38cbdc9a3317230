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
    quint8 GetNeededSelectedCardsCount() override;
    void TableInfoReceivedCustom() override;
    bool AllowToClickCard(quint8 seat, quint8 card) override;
    void NewCardSelected() override;
    bool SetCustomPreActionButtons(GameDefines::ActionButtonsStruct& buttons) override;
    bool CreateCustomDealerMessageForMove(GameDefines::MoveType move, quint8 seat, quint32* values) override;
    bool CreateCustomDealerChatMessage(GameDefines::ChatMessageType type, quint8 seat, quint32* values) override;
    bool ProcessCustomDealCards(const QByteArray& packet) override;
    bool CreateCustomTableMessageForGameState(GameDefines::GameState state) override;
    bool PlayCustomWinningDealerSpeech(quint8 seat, quint8* cards, bool high) override;
    void UpdateWinningCards() override;
};
