#pragma once

#include "CGameFactory.h"
#include "CHandEvaluator.h"

// What seven card stud and seven card choice share: seven cards per seat
// (the seventh may be the community card, table card 2), the street deals,
// the best five of seven, the street lines of the dealer and the line of a
// player who shows his cards.
class CGameSevenCards : public CGameFactory
{
public:
    static constexpr quint8 CommunityCard = 2;

    CGameSevenCards(QObject* parent, CTableDialogController* controller, CGameModel* model);

    void PlayerCardsChanged(quint8 seat) override;
    void PlayerExchangedCards(quint8 seat, quint8 count) override;
    GameDefines::CardDisplayType GetDefaultCardDisplayType() override;
    bool CreateCustomDealerMessageForMove(GameDefines::MoveType move, quint8 seat, quint32* values) override;
    bool CreateCustomDealerChatMessage(GameDefines::ChatMessageType type, quint8 seat, quint32* values) override;
    void UpdateWinningCards() override;

    // My own hand-strength text and, with seven known cards, the marks.
    void ShowBestHand(quint8 seat);
    // The best five of the seven cards, the community card (when below 52)
    // in place of c6; the excluded pairs in the order (0,1), (0,2) ...
    // (5,6), the first of the highest value wins. Cards above 51 are never
    // rated. best, when given, always gets the value and, when it is not 0,
    // the five cards as rated.
    quint32 GetBestHighHand(quint8 c0, quint8 c1, quint8 c2, quint8 c3, quint8 c4, quint8 c5, quint8 c6,
                            quint8 community, CHandEvaluator::HandStrength* best);
    // The same search for the best eight-or-better low.
    quint32 GetBestLowHand(quint8 c0, quint8 c1, quint8 c2, quint8 c3, quint8 c4, quint8 c5, quint8 c6,
                           quint8 community, CHandEvaluator::HandStrength* best);

protected:
    // The fewest known cards that name an unfinished hand (three or four).
    virtual int UnfinishedHandMinimum() const = 0;
    // A street: each seat's new card, the first byte of its block, flies
    // into slot; the records hold the slots before it.
    void DealStreet(const SDealPacket& deal, quint8 slot);
    // Every seat's seven cards at once, without flights.
    void SetAllCards(const SDealPacket& deal);
    // The street line of a dealer chat type 1, 7, 8 or 9: the key, then the
    // seats whose slot holds a card, each with the slots from first to last.
    void AddSeatsStreetLine(const QString& key, const QString& historyTitle, quint8 seat, quint8 listedSlot,
                            quint8 firstSlot, quint8 lastSlot);
    // The seventh-street line: my own down card after the key, separated
    // by separator (a line break or a blank).
    void AddSeventhStreetLine(quint8 seat, const QString& separator);
    // An item "#dealto# #name# [ #cards# ]" for my seat's given slots (255
    // for none); the name comes with the line's seat.
    static void SetOwnCardsText(CTranslationItem* item, const quint8 (&cards)[10]);
    quint8 MyCard(quint8 slot) const;
};
