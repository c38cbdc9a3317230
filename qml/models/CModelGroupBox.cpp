/*
 * Starts uncheckable, overriding the default of true set by CModelCheckBox.
 */
#include "CModelGroupBox.h"

CModelGroupBox::CModelGroupBox(QObject* parent) : CModelCheckBox(parent)
{
    SetCheckable(false);
}

CModelGroupBox::~CModelGroupBox() = default;

KV_MODEL_STRING_TYPE(CModelGroupBox)
