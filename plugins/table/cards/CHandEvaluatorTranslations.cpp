// Card texts and strength texts of CHandEvaluator that are translated: keys of
// the area "PKRT" with nested card names, so a language change re-translates
// them as a whole.
#include "CHandEvaluator.h"
#include "GameCards.h"

namespace {

constexpr unsigned char kTranslatedLastCard = 51;

// The string is built on the first call and shared by the later ones, so it does not depend on the
// order in which static objects are set up.
const QString& Area()
{
    static const QString area = QStringLiteral("PKRT");
    return area;
}

// Indexed by the ace-low rank, so the order must follow GameCards::ucCardValuesAceLow: ace 0, two
// 1, up to king 12.
const char* const kSingularKeys[13] = {"CARDNAME_ACE",  "CARDNAME_TWO", "CARDNAME_THREE", "CARDNAME_FOUR",
                                       "CARDNAME_FIVE", "CARDNAME_SIX", "CARDNAME_SEVEN", "CARDNAME_EIGHT",
                                       "CARDNAME_NINE", "CARDNAME_TEN", "CARDNAME_JACK",  "CARDNAME_QUEEN",
                                       "CARDNAME_KING"};
// Same order as the singular keys, because one rank index is used for either table.
const char* const kPluralKeys[13] = {"CARDNAME_ACES",  "CARDNAME_TWOS",  "CARDNAME_THREES", "CARDNAME_FOURS",
                                     "CARDNAME_FIVES", "CARDNAME_SIXES", "CARDNAME_SEVENS", "CARDNAME_EIGHTS",
                                     "CARDNAME_NINES", "CARDNAME_TENS",  "CARDNAME_JACKS",  "CARDNAME_QUEENS",
                                     "CARDNAME_KINGS"};
// The order must match GameCards::ucCardSuits: hearts 0, spades 1, diamonds 2, clubs 3.
const char* const kSuitKeys[4] = {"CARDSUIT_HEARTS", "CARDSUIT_SPADES", "CARDSUIT_DIAMONDS", "CARDSUIT_CLUBS"};

// One row for each high or badugi category: the sentence key and the slots that supply its cards.
// The plural flag applies to both cards of a row.
struct StrengthKey
{
    const char* key;
    int card;  // slot for "#card#", -1 none
    int card2; // slot for "#card2#", -1 none
    bool plural;
};

// Categories 1 to 14.
const StrengthKey kStrengthKeys[14] = {
    {"STRENGTH_HIGHCARD", 0, -1, false},      {"STRENGTH_PAIR", 0, -1, true},
    {"STRENGTH_TWOPAIR", 0, 1, true},         {"STRENGTH_THREEOFKIND", 0, -1, true},
    {"STRENGTH_STRAIGHT", 0, -1, false},      {"STRENGTH_FLUSH", 0, -1, false},
    {"STRENGTH_FULLHOUSE", 0, 1, true},       {"STRENGTH_FOUROFKIND", 0, -1, true},
    {"STRENGTH_STRAIGHTFLUSH", 0, -1, false}, {"STRENGTH_ROYALFLUSH", -1, -1, false},
    {"STRENGTH_1CARDBADUGI", 0, -1, false},   {"STRENGTH_2CARDBADUGI", 0, -1, false},
    {"STRENGTH_3CARDBADUGI", 0, -1, false},   {"STRENGTH_4CARDBADUGI", 0, -1, false},
};

// Builds the sentence for a strength whose category is 1 to 14. The range is not checked here, so
// callers must do it: category 0 would index the table at -1. Both callers below filter the
// category first.
CTranslationItem StrengthItem(unsigned int strength)
{
    CHandEvaluator::HandStrengthValue value;
    value.ulValue = strength;
    // Categories start at 1 and rows at 0, so category 2 reads row 1, the pair.
    const StrengthKey& row = kStrengthKeys[value.GetCategory() - 1];
    CTranslationItem item;
    item.SetTranslationKey(QLatin1String(row.key), Area());
    if (row.card >= 0) {
        // A badugi slot holds 12 minus the ace-low value, so the ace is 12.
        const quint8 category = value.GetCategory();
        // With the reversal a badugi slot of 12 becomes card 0, the ace, and a slot of 0 becomes
        // card 12, the king. The other categories use the slot as it is.
        const bool badugi = category >= CHandEvaluator::HC_BADUGI_1 && category <= CHandEvaluator::HC_BADUGI_4;
        const unsigned char slot = value.GetSlot(row.card);
        CTranslationItem card = CHandEvaluator::GetCardTranslation(badugi ? 12 - slot : slot, row.plural);
        item.SetPlaceholder(QStringLiteral("#card#"), card);
    }
    // Only two pairs and the full house have a second card. The first one is "#card#" here, not
    // "#card1#" as in the English history text.
    if (row.card2 >= 0) {
        CTranslationItem card = CHandEvaluator::GetCardTranslation(value.GetSlot(row.card2), row.plural);
        item.SetPlaceholder(QStringLiteral("#card2#"), card);
    }
    return item;
}

} // namespace

// No card gives an item without key or text. Suits do not matter: cards 0 and 13 both use the ace
// key.
CTranslationItem CHandEvaluator::GetCardTranslation(unsigned char card, bool plural)
{
    CTranslationItem item;
    if (card > kTranslatedLastCard)
        return item;
    const unsigned char rank = GameCards::ucCardValuesAceLow[card];
    item.SetTranslationKey(QLatin1String(plural ? kPluralKeys[rank] : kSingularKeys[rank]), Area());
    return item;
}

// Only the ace, ten, jack, queen and king have a translated short form. Ranks 1 to 8 become the
// plain text "2" to "9", so rank 7 shows as "8".
CTranslationItem CHandEvaluator::GetShortCardTranslation(unsigned char card)
{
    CTranslationItem item;
    if (card > kTranslatedLastCard)
        return item;
    const unsigned char rank = GameCards::ucCardValuesAceLow[card];
    switch (rank) {
    case 0: item.SetTranslationKey(QStringLiteral("CARDNAME_ACESHORT"), Area()); break;
    case 9: item.SetTranslationKey(QStringLiteral("CARDNAME_TENSHORT"), Area()); break;
    case 10: item.SetTranslationKey(QStringLiteral("CARDNAME_JACKSHORT"), Area()); break;
    case 11: item.SetTranslationKey(QStringLiteral("CARDNAME_QUEENSHORT"), Area()); break;
    case 12: item.SetTranslationKey(QStringLiteral("CARDNAME_KINGSHORT"), Area()); break;
    // The digits are the same in every language.
    default: item.SetText(QString::number(rank + 1)); break;
    }
    return item;
}

CTranslationItem CHandEvaluator::GetSuitTranslation(unsigned char card)
{
    CTranslationItem item;
    if (card > kTranslatedLastCard)
        return item;
    // Card 30 lies in the third block of thirteen, so its suit is 2 and the key is the one for
    // diamonds.
    item.SetTranslationKey(QLatin1String(kSuitKeys[GameCards::ucCardSuits[card]]), Area());
    return item;
}

// Joins the valid cards into one item: first a text of numbered placeholders, then one chat marker
// for each. With 255, 0, 14 the text is "#card0#, #card1#", filled with "#scardA##h#" and
// "#scard2##s#".
CTranslationItem CHandEvaluator::GetChatCardsShort(unsigned char c0, unsigned char c1, unsigned char c2,
                                                   unsigned char c3, unsigned char c4, unsigned char c5,
                                                   unsigned char c6, unsigned char c7, unsigned char c8,
                                                   unsigned char c9)
{
    const unsigned char cards[10] = {c0, c1, c2, c3, c4, c5, c6, c7, c8, c9};
    // The valid cards are moved together first, so the placeholder numbers run without gaps and
    // match the indexes of this array.
    unsigned char kept[10];
    int n = 0;
    for (unsigned char card : cards) {
        if (card <= kTranslatedLastCard)
            kept[n++] = card;
    }
    CTranslationItem item;
    if (n == 0)
        return item;
    QString text;
    for (int i = 0; i < n; ++i) {
        if (i > 0)
            text += QLatin1String(", ");
        text += QLatin1String("#card") + QString::number(i) + QLatin1Char('#');
    }
    item.SetText(text);
    // The names built here must be spelled exactly as in the text above, or a placeholder stays
    // unfilled.
    for (int i = 0; i < n; ++i)
        item.SetPlaceholder(QLatin1String("#card") + QString::number(i) + QLatin1Char('#'),
                            QVariant(GetChatCardShort(kept[i])));
    return item;
}

// Replaces markers such as "#cardK#" with the short name in the current language. The "#scard"
// markers of GetChatCardShort do not match. A numbered "#card2#" from GetChatCardsShort would be
// taken for the two, so those placeholders must be filled before the text comes here.
QString CHandEvaluator::ReplaceCardPlaceholders(const QString& text)
{
    QString result = text;
    // The ranks 0 to 12 are also the card indexes of the hearts, so both helpers below accept them
    // as cards.
    for (unsigned char rank = 0; rank < 13; ++rank) {
        // The marker carries the English letter whatever the language; only the replacement is
        // translated.
        const QString marker = QLatin1String("#card") + GetHistoryCardShort(rank) + QLatin1Char('#');
        if (result.contains(marker))
            result.replace(marker, GetShortCardTranslation(rank).GetTranslatedText());
    }
    return result;
}

CTranslationItem CHandEvaluator::GetHighStrengthTranslation(unsigned int strength)
{
    // The category is the top byte of the strength.
    const quint8 category = quint8(strength >> 24);
    // This check keeps the row index in StrengthItem between 0 and 13. Low strengths give an empty
    // item.
    if (category < HC_HIGH_CARD || category > HC_BADUGI_4)
        return CTranslationItem();
    return StrengthItem(strength);
}

// Names only what fewer than five cards can already make. Straights, flushes and full houses need
// five cards and give an empty item, as do the badugi categories and a null pointer.
CTranslationItem CHandEvaluator::GetUnfinishedHighHandTranslation(HandStrength* strength)
{
    if (!strength)
        return CTranslationItem();
    switch (quint8(strength->ulStrength >> 24)) {
    case HC_HIGH_CARD:
    case HC_PAIR:
    case HC_TWO_PAIR:
    case HC_THREE_OF_A_KIND:
    case HC_FOUR_OF_A_KIND: return StrengthItem(strength->ulStrength);
    default: return CTranslationItem();
    }
}

// The translated counterpart of GetHistoryLowStrength, with the same slot order but a nested card
// item in each placeholder, so letters such as the ace follow the language.
CTranslationItem CHandEvaluator::GetLowStrengthTranslation(unsigned int strength)
{
    HandStrengthValue value;
    value.ulValue = strength;
    const quint8 category = value.GetCategory();
    CTranslationItem item;
    if (category < HC_LOW_EIGHT || category > HC_LOW_FIVE)
        return item;
    item.SetText(QStringLiteral("#c1#, #c2#, #c3#, #c4#, #c5#"));
    // "#c5#" (the lowest card) first, up to "#c1#".
    static const char* const names[5] = {"#c1#", "#c2#", "#c3#", "#c4#", "#c5#"};
    // Slot and placeholder name share an index, so slot 4 fills "#c5#".
    for (int slot = 4; slot >= 0; --slot) {
        // The slot counts down from the eight: 0 gives card 7, shown as "8", and 7 gives card 0,
        // the ace.
        CTranslationItem card = GetShortCardTranslation(static_cast<unsigned char>(7 - value.GetSlot(slot)));
        item.SetPlaceholder(QLatin1String(names[slot]), card);
    }
    return item;
}
