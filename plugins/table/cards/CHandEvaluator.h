#pragma once

#include "CTranslationItem.h"

#include <QString>
#include <QtGlobal>

// Rates poker hands and names cards and hand strengths. Static operations only:
// never instantiated, no state, and the ratings allocate nothing, since they
// run for every five-card subset of every best-hand search.
//
// A strength value compares as an integer within one kind (larger is better,
// 0 is no hand): the category in bits 24 to 31, bits 20 to 23 zero, and five
// 4-bit rank slots, slot 0 in bits 16 to 19 down to slot 4 in bits 0 to 3.
// High hands (categories 1 to 10) hold ace-high values (deuce 1 ... ace 13),
// eight-or-better lows (15 to 18) hold 7 minus the ace-low value.
class CHandEvaluator
{
public:
    enum HandCategory {
        HC_NONE = 0,
        HC_HIGH_CARD = 1,
        HC_PAIR = 2,
        HC_TWO_PAIR = 3,
        HC_THREE_OF_A_KIND = 4,
        HC_STRAIGHT = 5,
        HC_FLUSH = 6,
        HC_FULL_HOUSE = 7,
        HC_FOUR_OF_A_KIND = 8,
        HC_STRAIGHT_FLUSH = 9,
        HC_ROYAL_FLUSH = 10,
        HC_BADUGI_1 = 11,
        HC_BADUGI_4 = 14,
        HC_LOW_EIGHT = 15,
        HC_LOW_FIVE = 18
    };

    // A strength value together with the five cards that made it; each
    // producer says which card positions it fills.
    struct HandStrength
    {
        quint32 ulStrength = 0;
        quint8 ucCards[5] = {255, 255, 255, 255, 255};
    };

    // A strength value seen as its category and five rank slots.
    struct HandStrengthValue
    {
        quint32 ulValue = 0;

        quint8 GetCategory() const { return quint8(ulValue >> 24); }
        // Slot 0 (most significant) to 4; 0 for any other slot number.
        quint8 GetSlot(int slot) const
        {
            return slot >= 0 && slot <= 4 ? quint8((ulValue >> (16 - 4 * slot)) & 0xF) : 0;
        }
    };

    CHandEvaluator() = delete;

    // Writes the low 4 bits of rank into slot 0 to 4; other slot numbers change nothing.
    static void SetHandStrengthValue(int slot, HandStrengthValue* value, unsigned char rank);

    // Five cards as a high hand; 0 for a card above 51 or a card given twice.
    // aceLowStraight lets ace to five count as a straight (five high). The
    // record is not written.
    static quint32 GetHighHandStrength(unsigned char c1, unsigned char c2, unsigned char c3, unsigned char c4,
                                       unsigned char c5, HandStrength* strength, bool aceLowStraight);
    // Five cards as an eight-or-better low; 0 when they make none. The record is not written.
    static quint32 GetLowHandStrength(unsigned char c1, unsigned char c2, unsigned char c3, unsigned char c4,
                                      unsigned char c5, HandStrength* strength);
    // The best five of seven cards as a high hand, the ace-low straight
    // allowed: of the 21 five-card subsets that leave out the positions i < j,
    // taken in the order (0,1), (0,2) ... (0,6), (1,2) ... (5,6), the first of
    // the highest value wins. A card above 51 (no card, or one dealt face down)
    // makes every subset holding it worth 0. The record, when given, always
    // gets the value and, when it is not 0, the winning subset's five cards in
    // their given order.
    static quint32 GetBestHighHandOfSeven(unsigned char c0, unsigned char c1, unsigned char c2, unsigned char c3,
                                          unsigned char c4, unsigned char c5, unsigned char c6, HandStrength* best);
    // One to four cards without kickers; 255 (any value above 51) for a position
    // not used. The record, when given, gets the value and the four cards as passed.
    static quint32 GetUnfinishedHighHandStrength(HandStrength* strength, unsigned char c1, unsigned char c2,
                                                 unsigned char c3, unsigned char c4);

    // Translated card names (area "PKRT"); an empty item for a card above 51.
    // The short form of the deuce to the nine is the bare digit, untranslated.
    static CTranslationItem GetCardTranslation(unsigned char card, bool plural);
    static CTranslationItem GetShortCardTranslation(unsigned char card);
    static CTranslationItem GetSuitTranslation(unsigned char card);

    // Chat markers.
    static QString GetSuitPlaceholder(unsigned char card);
    static QString GetChatCardShort(unsigned char card);
    // The cards of 51 or less, in order, as a fixed text of chat markers; an
    // empty item when there is none.
    static CTranslationItem GetChatCardsShort(unsigned char c0, unsigned char c1, unsigned char c2, unsigned char c3,
                                              unsigned char c4, unsigned char c5, unsigned char c6, unsigned char c7,
                                              unsigned char c8, unsigned char c9);
    // Replaces the rank markers #cardA#, #card2# ... #cardK# by the translated short names.
    static QString ReplaceCardPlaceholders(const QString& text);

    // Translated strength texts; an empty item for a value of another kind.
    static CTranslationItem GetHighStrengthTranslation(unsigned int strength);
    static CTranslationItem GetUnfinishedHighHandTranslation(HandStrength* strength);
    static CTranslationItem GetLowStrengthTranslation(unsigned int strength);

    // English hand-history texts, never translated.
    static QString GetHistoryCardShort(unsigned char card);
    static QString GetHistorySuit(unsigned char card);
    static QString GetHistoryCard(unsigned char card, bool plural);
    static QString GetHistoryCards(unsigned char c0, unsigned char c1, unsigned char c2, unsigned char c3,
                                   unsigned char c4, unsigned char c5, unsigned char c6, unsigned char c7,
                                   unsigned char c8, unsigned char c9);
    static QString GetHistoryHighStrength(unsigned int strength);
    static QString GetHistoryLowStrength(unsigned int strength);
};
