#pragma once

// What the action area shows for an engine record, kept apart from the scene
// items so the choices can be checked on their own: which label each button
// position carries, how bet amounts are clamped and stepped, and how they map
// onto the slider's int range.

#include "GameDefines.h"

#include <QString>

namespace ActionAreaRules {

struct SButtonLabel
{
    QString strKey;      // translation key in area "pkrt"
    bool bMoney = false; // carries the "#money#" placeholder
};

// Label of action-button position 1 to 4 for a button type; false when the
// type is not offered at that position (the button is hidden, type 0 stored).
bool ActionButtonLabel(int position, GameDefines::ActionButtonType type, GlobalDefines::LimitType limit,
                       SButtonLabel* label);

// Label of pre-action box 1 to 6; false when the box does not show the type.
bool PreActionLabel(int box, GameDefines::ActionButtonType type, SButtonLabel* label);

// Raised to the minimum, then lowered to the maximum: a minimum above the
// maximum yields the maximum.
quint32 ClampBetAmount(quint32 amount, quint32 minimum, quint32 maximum);

// The slider works on int: amounts beyond its range stay at its top instead
// of wrapping negative, and negative positions read as 0.
int SliderPosition(quint32 amount);
quint32 SliderAmount(int position);

// One step down or up; a step that would pass below zero lands on the
// minimum, a step past the top of u32 stays at the top.
quint32 StepDown(quint32 amount, quint32 step, quint32 minimum);
quint32 StepUp(quint32 amount, quint32 step);

// A fold offered beside a free check asks first when the player wants it.
bool NeedsFreeCheckWarning(GameDefines::ActionButtonType first, GameDefines::ActionButtonType second,
                           bool warningOn);

// Whether button 3 is enabled for the player's count of selected cards.
bool IsThirdButtonEnabled(GameDefines::ActionButtonType third, quint8 neededCards, quint8 selectedCards);

} // namespace ActionAreaRules
