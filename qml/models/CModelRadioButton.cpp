/*
 * Keeps the checkbox defaults: checkable, and not checked at first.
 */
#include "CModelRadioButton.h"

CModelRadioButton::CModelRadioButton(QObject* parent) : CModelCheckBox(parent)
{}

CModelRadioButton::~CModelRadioButton() = default;

KV_MODEL_STRING_TYPE(CModelRadioButton)
