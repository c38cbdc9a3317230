// Card texts and strength texts of CHandEvaluator: chat markers and the
// English hand-history forms.
#include "CHandEvaluator.h"
#include "GameCards.h"

namespace {

// The highest card index, so one comparison filters both 255 and any index that would read past
// the 52-entry tables.
constexpr unsigned char kLastCard = 51;

// The card index of the rank in a slot of a low value: 7 minus the slot is the
// ace-low value (ace 0 ... eight 7), which as a card index names that rank.
inline unsigned char LowSlotCard(const CHandEvaluator::HandStrengthValue& value, int slot)
{
    // A slot of 0 gives 7, the eight, and a slot of 7 gives 0, the ace. A slot of 8 would give -1,
    // which wraps to 255 and is then treated as no card.
    return static_cast<unsigned char>(7 - value.GetSlot(slot));
}

// The range test relies on the low categories being numbered without a gap from the eight up to
// the five.
bool IsLowCategory(quint8 category)
{
    return category >= CHandEvaluator::HC_LOW_EIGHT && category <= CHandEvaluator::HC_LOW_FIVE;
}

} // namespace

QString CHandEvaluator::GetSuitPlaceholder(unsigned char card)
{
    // The check has to come before the lookup, because the table has no entry for 255.
    if (card > kLastCard)
        return QString();
    return QLatin1Char('#') + GameCards::strCardShortSuits[card] + QLatin1Char('#');
}

QString CHandEvaluator::GetChatCardShort(unsigned char card)
{
    // The king of hearts, card 12, becomes "#scardK##h#". For no card both helpers return nothing
    // and "#scard#" is left, so callers filter first, as GetChatCardsShort does.
    return QLatin1String("#scard") + GetHistoryCardShort(card) + QLatin1Char('#') + GetSuitPlaceholder(card);
}

QString CHandEvaluator::GetHistoryCardShort(unsigned char card)
{
    if (card > kLastCard)
        return QString();
    // The card is reduced to its rank first: card 22 has rank 9 and gives "T".
    return GameCards::strCardShortNames[GameCards::ucCardValuesAceLow[card]];
}

QString CHandEvaluator::GetHistorySuit(unsigned char card)
{
    if (card > kLastCard)
        return QString();
    // The suit table is indexed by the whole card, not by the rank.
    return GameCards::strCardShortSuits[card];
}

QString CHandEvaluator::GetHistoryCard(unsigned char card, bool plural)
{
    if (card > kLastCard)
        return QString();
    const unsigned char rank = GameCards::ucCardValuesAceLow[card];
    return plural ? GameCards::strCardNamesPlural[rank] : GameCards::strCardNames[rank];
}

QString CHandEvaluator::GetHistoryCards(unsigned char c0, unsigned char c1, unsigned char c2, unsigned char c3,
                                        unsigned char c4, unsigned char c5, unsigned char c6, unsigned char c7,
                                        unsigned char c8, unsigned char c9)
{
    const unsigned char cards[10] = {c0, c1, c2, c3, c4, c5, c6, c7, c8, c9};
    QString text;
    for (unsigned char card : cards) {
        // An invalid card is skipped rather than ending the list, so gaps between the arguments do
        // no harm.
        if (card > kLastCard)
            continue;
        // The test looks at the text and not at the position, so skipped leading cards leave no
        // stray comma: 255, 0, 25 gives "Ah, Ks".
        if (!text.isEmpty())
            text += QLatin1String(", ");
        text += GetHistoryCardShort(card) + GetHistorySuit(card);
    }
    return text;
}

// The category picks the sentence and the slots name the ranks. A slot goes in directly as a card
// index, so 0 and 13 both name the ace, because the rank table starts over at 13.
QString CHandEvaluator::GetHistoryHighStrength(unsigned int strength)
{
    HandStrengthValue value;
    value.ulValue = strength;
    const unsigned char slot0 = value.GetSlot(0);
    const unsigned char slot1 = value.GetSlot(1);
    QString text;
    switch (value.GetCategory()) {
    case HC_HIGH_CARD: text = QStringLiteral("high card #card#"); break;
    case HC_PAIR: text = QStringLiteral("a pair of #card#"); break;
    case HC_TWO_PAIR:
        // Two different markers are filled here, so this case returns before the shared "#card#"
        // replacement below.
        text = QStringLiteral("two pairs, #card1# and #card2#");
        text.replace(QLatin1String("#card1#"), GetHistoryCard(slot0, true));
        text.replace(QLatin1String("#card2#"), GetHistoryCard(slot1, true));
        return text;
    case HC_THREE_OF_A_KIND: text = QStringLiteral("three of a kind, #card#"); break;
    case HC_STRAIGHT: text = QStringLiteral("a straight, #card# high"); break;
    case HC_FLUSH: text = QStringLiteral("a flush, #card# high"); break;
    case HC_FULL_HOUSE:
        // Slot 0 is the three and slot 1 the pair: 12 and 1 give "a full house, kings full of
        // twos".
        return QLatin1String("a full house, ") + GetHistoryCard(slot0, true) + QLatin1String(" full of ") +
               GetHistoryCard(slot1, true);
    case HC_FOUR_OF_A_KIND: text = QStringLiteral("four of a kind, #card#"); break;
    case HC_STRAIGHT_FLUSH: text = QStringLiteral("a straight flush, #card# high"); break;
    case HC_ROYAL_FLUSH: return QStringLiteral("a royal flush");
    // The number of cards is the distance from HC_BADUGI_1 plus one, so the third category reads
    // "a 3 card badugi". The four categories have to stay consecutive.
    case HC_BADUGI_1:
    case HC_BADUGI_1 + 1:
    case HC_BADUGI_1 + 2:
    case HC_BADUGI_4: return QStringLiteral("a %1 card badugi").arg(value.GetCategory() - HC_BADUGI_1 + 1);
    // Low categories and unknown ones give an empty text; GetHistoryLowStrength handles the low
    // ones.
    default: return QString();
    }
    // Pairs, three and four of a kind are named in the plural.
    const quint8 category = value.GetCategory();
    const bool plural = category == HC_PAIR || category == HC_THREE_OF_A_KIND || category == HC_FOUR_OF_A_KIND;
    text.replace(QLatin1String("#card#"), GetHistoryCard(slot0, plural));
    return text;
}

// Slot 0 fills "#c1#" and slot 4 fills "#c5#". Slots 3, 4, 5, 6, 7 give the ranks 4, 3, 2, 1, 0
// and so the text "5, 4, 3, 2, A".
QString CHandEvaluator::GetHistoryLowStrength(unsigned int strength)
{
    HandStrengthValue value;
    value.ulValue = strength;
    // Only in the low categories do the slots count down from the eight, so other strengths must
    // not reach the conversion.
    if (!IsLowCategory(value.GetCategory()))
        return QString();
    QString text = QStringLiteral("#c1#, #c2#, #c3#, #c4#, #c5#");
    text.replace(QLatin1String("#c5#"), GetHistoryCardShort(LowSlotCard(value, 4)));
    text.replace(QLatin1String("#c4#"), GetHistoryCardShort(LowSlotCard(value, 3)));
    text.replace(QLatin1String("#c3#"), GetHistoryCardShort(LowSlotCard(value, 2)));
    text.replace(QLatin1String("#c2#"), GetHistoryCardShort(LowSlotCard(value, 1)));
    text.replace(QLatin1String("#c1#"), GetHistoryCardShort(LowSlotCard(value, 0)));
    return text;
}
