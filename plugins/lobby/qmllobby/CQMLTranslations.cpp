/*
 * Looks each text up through a fresh CTranslationItem, so no old wording is kept here, and passes
 * CTranslation's change signal on as its own for the readers.
 */
#include "CQMLTranslations.h"

#include "CTranslation.h"
#include "CTranslationItem.h"

KV_DEFINE_SINGLETON(CQMLTranslations)

CQMLTranslations::CQMLTranslations()
{
    if (CTranslation* pTranslation = CTranslation::GetInstance())
        connect(pTranslation, &CTranslation::signal_TranslationChanged, this, &CQMLTranslations::translationChanged);
}

CQMLTranslations::~CQMLTranslations() = default;

QString CQMLTranslations::getTranslation(QString key, QString area) const
{
    CTranslationItem item;
    item.SetTranslationKey(key, area);
    return item.GetTranslatedText();
}
