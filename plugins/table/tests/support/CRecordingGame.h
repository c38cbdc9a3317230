#pragma once

#include "CGameFactory.h"

class CTableRecorder;

// A game type for engine tests: every hook call becomes a "hook ..." line of
// the recorder, in the order the engine makes them, e.g.
//   "hook GameStateChanged()", "hook PlayerCardsChanged(2)",
//   "hook DealerChat(5, 255, 1 0 0 0 0)"   (type, seat, the five values),
//   "hook TableMessage(21)", "hook CustomDealCards(2)"   (the deal type).
// The bool hooks answer false (the engine does its own work) unless a test
// sets another answer; the dealer chat hook answers true, so the engine's own
// chat lines stay out of the way (set m_bDealerChatResult to false to see them).
class CRecordingGame : public CGameFactory
{
public:
    CRecordingGame(QObject* parent, CTableDialogController* controller, CGameModel* model, CTableRecorder* recorder,
                   quint8 maxPlayerCards);

    bool m_bCustomDealResult = false;
    bool m_bDealerChatResult = true;

    void GameStateChanged() override;
    void PlayerCardsChanged(quint8 seat) override;
    void PlayerExchangedCards(quint8 seat, quint8 count) override;
    GameDefines::CardDisplayType GetDefaultCardDisplayType() override;
    void TableInfoReceivedCustom() override;
    bool CreateCustomDealerChatMessage(GameDefines::ChatMessageType type, quint8 seat, quint32* values) override;
    bool ProcessCustomDealCards(const QByteArray& packet) override;
    bool CreateCustomTableMessageForGameState(GameDefines::GameState state) override;
    bool PlayCustomWinningDealerSpeech(quint8 seat, quint8* cards, bool high) override;
    void UpdateWinningCards() override;

private:
    void Note(const QString& line);

    CTableRecorder* m_pRecorder;
};
