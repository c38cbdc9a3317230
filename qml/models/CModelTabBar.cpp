/*
 * Adds nothing to the base model but its type string.
 */
#include "CModelTabBar.h"

CModelTabBar::CModelTabBar(QObject* parent) : CModelBase(parent)
{}

CModelTabBar::~CModelTabBar() = default;

KV_MODEL_STRING_TYPE(CModelTabBar)
