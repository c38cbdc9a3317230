#pragma once

#include "CGameInterface.h"
#include "CGameModel.h"
#include "CHandEvaluator.h"
#include "GamePackets.h"
#include "GlobalDefines.h"

// The common base of every game class and the home of the creation function.
// It adds no data and no behaviour of its own; the game classes declare no
// signals or slots, so all of them report the engine's meta-object.
class CGameFactory : public CGameInterface
{
public:
    CGameFactory(QObject* parent, CTableDialogController* controller, CGameModel* model);

    // The engine for a table's game type, with parent as its Qt parent; the
    // caller owns it. Null for a game type without a class (no bad beat
    // hold'em, 0, anything above 10): the caller then has no engine to feed
    // or call, and the table shows what its table information says.
    static CGameInterface* CreateGameInstance(GlobalDefines::GameType type, QObject* parent,
                                              CTableDialogController* dialog, CGameModel* model);

    // Keeps the first of the highest strength values offered, with its five
    // cards; a later hand of the same value does not replace it.
    struct SBestHand
    {
        quint32 value = 0;
        quint8 cards[5] = {};

        void Offer(quint32 rated, const quint8 (&five)[5]);
        // out, when given, always gets the value and, when it is not 0, the cards.
        quint32 Result(CHandEvaluator::HandStrength* out) const;
    };

protected:
    // The game's cards per player and card display, set by every game's
    // constructor after its base's.
    void SetGameCards(quint8 maxPlayerCards);

    // What the games share of a deal packet "DCDS" and its lines. Kept here
    // so each game class holds only what makes its game.
    using SDealPacket = GamePackets::SDealCards;
    // Reads a deal packet and, when it is one, drops the chosen pre-action
    // and the offer of pre-actions. False for another tag or (logged) a
    // packet shorter than the deal's fields; then nothing changed.
    bool BeginDeal(const QByteArray& packet, SDealPacket* deal);
    // The seats below the seat count, in this many cards each.
    quint8 DealSeatCount() const;
    // One circuit from the deal's first seat: each seat's card byte `index`
    // goes into its slot `slot`, flown unless it is 255. flights holds one
    // record per seat, whose slots before and after the flight move along.
    void DealCircuit(const SDealPacket& deal, GameDefines::DealCardStruct* flights, quint8 slot, int index);
    // The down cards of the first round: dealer voice, one circuit per slot
    // from 0 to slotCount - 1 (every flight record starting empty), the
    // down-cards line, then the first betting round.
    void DealDownCards(const SDealPacket& deal, quint8 slotCount);
    // The common end of a deal: move id, the seats' cards changed, the seat
    // to act and the pre-actions of the others.
    void FinishDeal(const SDealPacket& deal);
    // Flop, turn and river of the board games.
    void DealBoardCards(const SDealPacket& deal);
    // The dealer chat lines of flop, turn and river; false for another type.
    bool CreateBoardDealerChatMessage(GameDefines::ChatMessageType type, quint8 seat, quint32* values);
    // The down cards line: my cards when all are known.
    // The draw games' line puts no brackets round the chat's cards and no
    // name in the history's dealt line.
    enum DownCardsForm { DCF_BOARD_GAME, DCF_DRAW_GAME };
    void AddDownCardsLine(quint8 seat, quint8 holeCards, DownCardsForm form = DCF_BOARD_GAME);
    // The line of a player who shows his cards (up to ten values).
    void AddShowsLine(quint8 seat, quint32 best, const quint8* cards);
    // The same with the hand's texts given, for a game that names its hands
    // its own way.
    void AddShowsLine(quint8 seat, const CTranslationItem& hand, const QString& historyHand, const quint8* cards);
    // The empty dealer line of a move whose line has no text, as the
    // engine's own is; false (nothing written) for any other move.
    bool AddMoveWithoutTextLine(int move, quint8 seat);
    // A card named by the low byte of a value; no card without values.
    static quint8 CardOfValue(const quint32* values, int index);
    static bool IsKnownCard(quint8 card) { return card <= 51; }

    // My best-hand text: false (nothing done) unless the seat is mine and
    // the player wants it shown; else the marks are cleared.
    bool BeginBestHand(quint8 seat);
    // Marks the seat's slots and the table cards among the best five.
    void MarkBestCards(quint8 seat, const CHandEvaluator::HandStrength& best);
    void SetMyHandMessage(const CTranslationItem& message);
};
