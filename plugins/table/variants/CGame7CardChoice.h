#pragma once

#include "CGameSevenCards.h"

// Seven card choice: stud in which every player is dealt four down cards,
// selects two of different ranks, and the selected cards are revealed to
// the table before the fifth to seventh cards.
class CGame7CardChoice : public CGameSevenCards
{
public:
    CGame7CardChoice(QObject* parent, CTableDialogController* controller, CGameModel* model);

    quint8 GetNeededSelectedCardsCount() override;
    void TableInfoReceivedCustom() override;
    bool AllowToClickCard(quint8 seat, quint8 card) override;
    void NewCardSelected() override;
    bool SetCustomPreActionButtons(GameDefines::ActionButtonsStruct& buttons) override;
    bool CreateCustomDealerChatMessage(GameDefines::ChatMessageType type, quint8 seat, quint32* values) override;
    bool ProcessCustomDealCards(const QByteArray& packet) override;
    bool CreateCustomTableMessageForGameState(GameDefines::GameState state) override;
    bool PlayCustomWinningDealerSpeech(quint8 seat, quint8* cards, bool high) override;

protected:
    int UnfinishedHandMinimum() const override { return 4; }

private:
    void SetCardDisplay(GameDefines::CardDisplayType type);
    // Switches a seat's card selection, telling the scene when it changed
    // (or always, when announce is set).
    void SetSelection(quint8 seat, bool enabled, bool announce);
    // My selected slots among the cards I hold, and the card of the last.
    int MySelectedCards(quint8* lastCard) const;
};
