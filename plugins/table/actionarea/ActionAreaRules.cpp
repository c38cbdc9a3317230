/*
 * Picks the labels and does the bet arithmetic for the action area, with no state of its own, so
 * the functions can be called in any order. The label functions search a table by position and
 * button type, except that raises at position 3 are settled beforehand from the limit type. The
 * amount functions work in quint32 and test before they add or subtract, so that no result wraps
 * around.
 */
#include "ActionAreaRules.h"

#include <limits>

using namespace GameDefines;

namespace ActionAreaRules {

namespace {

// Position and type together are the key, since a type can have different texts at different
// positions: ABT_BET_ALLIN reads BUTTONS_BET at 3 and BUTTONS_BETALLIN at 4.
struct SLabelRow
{
    int iPosition;
    ActionButtonType eType;
    const char* szKey;
    bool bMoney;
};

// Raise labels (11, 12 at position 3) depend on the limit and are decided
// in ActionButtonLabel.
const SLabelRow s_ActionRows[] = {
    {1, ABT_SIT_OUT, "BUTTONS_SITOUT", false},
    {1, ABT_FOLD, "BUTTONS_FOLD", false},
    {1, ABT_MUCK, "BUTTONS_MUCK", false},
    {1, ABT_IM_BACK, "BUTTONS_IMBACK", false},
    {1, ABT_JOIN_WAITINGLIST, "JOIN_WAITINGLIST", false},
    {1, ABT_LEAVE_WAITINGLIST, "LEAVE_WAITINGLIST", false},
    {2, ABT_POST_SB, "BUTTONS_POST_SB", true},
    {2, ABT_POST_BB, "BUTTONS_POST_BB", true},
    {2, ABT_POST_BBSB, "BUTTONS_POST_BBSB", true},
    {2, ABT_CALL, "BUTTONS_CALL", true},
    {2, ABT_CALL_ALLIN, "BUTTONS_CALL", true},
    {2, ABT_CHECK, "BUTTONS_CHECK", false},
    {2, ABT_POST_ANTE, "BUTTONS_POST_ANTE", true},
    {2, ABT_BRINGIN, "BUTTONS_BRINGIN", true},
    {2, ABT_STAND_PAT, "BUTTONS_STANDPAT", false},
    {3, ABT_WAIT_FOR_BB, "BUTTONS_WAITFORBB", false},
    {3, ABT_BET, "BUTTONS_BET", true},
    {3, ABT_BET_ALLIN, "BUTTONS_BET", true},
    {3, ABT_SHOW, "BUTTONS_SHOW", false},
    {3, ABT_COMPLETE, "BUTTONS_COMPLETETO", true},
    {3, ABT_CHANGE_CARDS, "BUTTONS_CHANGECARDS", false},
    {3, ABT_SHOW_CARDS, "BUTTONS_SHOWCARDS", false},
    {4, ABT_BET_ALLIN, "BUTTONS_BETALLIN", true},
    {4, ABT_RAISE_ALLIN, "BUTTONS_RAISEALLIN", true},
    {4, ABT_BET_D, "BUTTONS_BETD", true},
    {4, ABT_RAISE_D, "BUTTONS_RAISED", true},
    {4, ABT_BET_POT, "BUTTONS_BETPOT", true},
    {4, ABT_RAISE_POT, "BUTTONS_RAISEPOT", true},
    {4, ABT_SHOW_SHUFFLED, "BUTTONS_SHOW_SHUFFLED", false},
};

const SLabelRow s_PreActionRows[] = {
    {1, ABT_PRE_FOLD, "BUTTONS_FOLD", false},
    {2, ABT_PRE_CHECK_FOLD, "BUTTONS_CHECKFOLD", false},
    {3, ABT_PRE_CHECK, "BUTTONS_CHECK", false},
    {3, ABT_PRE_CALL, "BUTTONS_CALL", true},
    {3, ABT_PRE_STAND_PAT, "BUTTONS_STANDPAT", false},
    {4, ABT_PRE_CHECK_CALL_ANY, "BUTTONS_CHECKCALL", false},
    {4, ABT_PRE_CALL_ANY, "BUTTONS_CALLANY", false},
    {5, ABT_PRE_BET, "BUTTONS_BET", true},
    {5, ABT_PRE_BET_POT, "BUTTONS_BETPOT", true},
    {5, ABT_PRE_RAISE, "BUTTONS_RAISE", true},
    {5, ABT_PRE_CHANGE_CARDS, "BUTTONS_CHANGECARDS", false},
    {5, ABT_PRE_SHOW_CARDS, "BUTTONS_SHOWCARDS", false},
    {5, ABT_PRE_COMPLETE, "BUTTONS_COMPLETETO", true},
    {6, ABT_PRE_BET_RAISE_ANY, "BUTTONS_BETRAISEANY", true},
    {6, ABT_PRE_RAISE_ANY, "BUTTONS_RAISEANY", true},
    {6, ABT_PRE_COMPLETE_RAISE_ANY, "BUTTONS_COMPLETERAISEANY", false},
};

// A null label is allowed and turns the search into a plain test. On false the label is left as it
// was.
template <size_t N>
bool FindLabel(const SLabelRow (&rows)[N], int position, ActionButtonType type, SButtonLabel* label)
{
    for (const SLabelRow& row : rows) {
        if (row.iPosition == position && row.eType == type) {
            if (label) {
                label->strKey = QLatin1String(row.szKey);
                label->bMoney = row.bMoney;
            }
            return true;
        }
    }
    return false;
}

} // namespace

bool ActionButtonLabel(int position, ActionButtonType type, GlobalDefines::LimitType limit, SButtonLabel* label)
{
    // This has to come before the table, which has no raise row at position 3. At position 4
    // ABT_RAISE_ALLIN falls through to its own row, while ABT_RAISE has none and gives false.
    if (position == 3 && (type == ABT_RAISE || type == ABT_RAISE_ALLIN)) {
        if (label) {
            label->strKey = limit == GlobalDefines::LT_FIXED_LIMIT ? QStringLiteral("BUTTONS_RAISE")
                                                                   : QStringLiteral("BUTTONS_RAISETO");
            label->bMoney = true;
        }
        return true;
    }
    return FindLabel(s_ActionRows, position, type, label);
}

bool PreActionLabel(int box, ActionButtonType type, SButtonLabel* label)
{
    return FindLabel(s_PreActionRows, box, type, label);
}

quint32 ClampBetAmount(quint32 amount, quint32 minimum, quint32 maximum)
{
    // With amount 50, minimum 100 and maximum 80 the first test gives 100 and the second 80; in
    // the other order the result would be 100.
    if (amount < minimum)
        amount = minimum;
    if (amount > maximum)
        amount = maximum;
    return amount;
}

int SliderPosition(quint32 amount)
{
    const quint32 top = static_cast<quint32>(std::numeric_limits<int>::max());
    // 3000000000 becomes 2147483647, so an amount above the int range does not survive the way
    // back through SliderAmount.
    return static_cast<int>(amount > top ? top : amount);
}

quint32 SliderAmount(int position)
{
    return position < 0 ? 0u : static_cast<quint32>(position);
}

quint32 StepDown(quint32 amount, quint32 step, quint32 minimum)
{
    // Only a step larger than the amount is caught here. 60 less 50 with a minimum of 20 gives 10,
    // so the result still has to go through ClampBetAmount.
    if (step > amount)
        return minimum;
    return amount - step;
}

quint32 StepUp(quint32 amount, quint32 step)
{
    const quint32 top = std::numeric_limits<quint32>::max();
    // The room left is compared instead of the sum, which would already have wrapped: at
    // 4294967290 there is room for 5, so a step of 10 ends at 4294967295.
    return step > top - amount ? top : amount + step;
}

bool NeedsFreeCheckWarning(ActionButtonType first, ActionButtonType second, bool warningOn)
{
    return warningOn && first == ABT_FOLD && second == ABT_CHECK;
}

bool IsThirdButtonEnabled(ActionButtonType third, quint8 neededCards, quint8 selectedCards)
{
    if (neededCards == 0 || neededCards == 255)
        return true;
    if (third != ABT_SHOW_CARDS)
        return true;
    // Equality, not a lower bound: with 2 cards needed, 1 or 3 selected both keep the button
    // disabled.
    return selectedCards == neededCards;
}

} // namespace ActionAreaRules
