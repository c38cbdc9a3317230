/*
 * Adds nothing to the base model but its own type string.
 */
#include "CModelFrame.h"

CModelFrame::CModelFrame(QObject* parent) : CModelBase(parent)
{}

CModelFrame::~CModelFrame() = default;

KV_MODEL_STRING_TYPE(CModelFrame)
