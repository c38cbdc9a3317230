/*
 * Adds nothing to the value model but its type string.
 */
#include "CModelSlider.h"

CModelSlider::CModelSlider(QObject* parent) : CModelValueItem(parent)
{}

CModelSlider::~CModelSlider() = default;

KV_MODEL_STRING_TYPE(CModelSlider)
