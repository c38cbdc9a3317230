/*
 * Adds its type string; both labels start as default-constructed models.
 */
#include "CModelSwitch.h"

CModelSwitch::CModelSwitch(QObject* parent) : CModelCheckBox(parent) {}

CModelSwitch::~CModelSwitch() = default;

KV_MODEL_STRING_TYPE(CModelSwitch)
