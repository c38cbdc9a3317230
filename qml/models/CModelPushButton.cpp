/*
 * Starts uncheckable; a toggling button needs SetCheckable(true) after construction.
 */
#include "CModelPushButton.h"

CModelPushButton::CModelPushButton(QObject* parent) : CModelCheckBox(parent)
{
    SetCheckable(false);
}

CModelPushButton::~CModelPushButton() = default;

KV_MODEL_STRING_TYPE(CModelPushButton)
