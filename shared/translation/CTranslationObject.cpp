/*
 * Translates the text again whenever the translation service announces a change, and turns the
 * base class's rebuild hook into the signal QML bindings follow.
 */
#include "CTranslationObject.h"

#include "CTranslation.h"

CTranslationObject::CTranslationObject(QObject* parent) : QObject(parent)
{
    connect(CTranslation::GetInstance(), SIGNAL(signal_TranslationChanged()), this, SLOT(slot_TranslationChanged()));
}

CTranslationObject::~CTranslationObject() = default;

void CTranslationObject::TranslationChanged()
{
    emit signal_TextChanged();
}

void CTranslationObject::slot_TranslationChanged()
{
    ReTranslate();
}
