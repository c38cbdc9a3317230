#include "CModelTranslationItem.h"

#include "CTranslation.h"

CModelTranslationItem::CModelTranslationItem(QObject* parent) : CModelBase(parent)
{
    connect(CTranslation::GetInstance(), &CTranslation::signal_TranslationChanged, this,
            &CModelTranslationItem::slot_TranslationChanged);
}

CModelTranslationItem::~CModelTranslationItem() = default;

void CModelTranslationItem::Debug(QDebug& debug) const
{
    CModelBase::Debug(debug);
    QDebugStateSaver saver(debug);
    debug.noquote().nospace() << " Area: " << GetTranslationArea() << " Key: " << GetTranslationKey()
                              << " Text: " << GetText() << " Translated: " << GetTranslatedText();
}

KV_MODEL_STRING_TYPE(CModelTranslationItem)

void CModelTranslationItem::TranslationChanged()
{
    emit signal_propTextChanged();
}

void CModelTranslationItem::propSetText(const QString& text)
{
    CTranslationItem::SetText(text);
    emit signal_TextChanged();
}

void CModelTranslationItem::slot_SetText(QString text)
{
    CTranslationItem::SetText(text);
}

void CModelTranslationItem::slot_TranslationChanged()
{
    ReTranslate();
}
