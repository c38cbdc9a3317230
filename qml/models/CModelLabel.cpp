/*
 * Adds nothing to the translatable text but its type string.
 */
#include "CModelLabel.h"

CModelLabel::CModelLabel(QObject* parent) : CModelTranslationItem(parent)
{}

CModelLabel::~CModelLabel() = default;

KV_MODEL_STRING_TYPE(CModelLabel)
