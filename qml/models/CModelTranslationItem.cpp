#include "CModelTranslationItem.h"

#include "CTranslation.h"

#include <QPointer>

#include <vector>

namespace {
// A window's models make and drop their texts by the hundred: a connection
// each to the service cost more than the text itself.
struct SListedTexts
{
    CModelTranslationItem* pFirst = nullptr;
    CModelTranslationItem* pLast = nullptr;
    QPointer<CTranslation> pConnectedTo;
};

// Never destroyed: a text held by another static may still go after the
// statics of this library at exit.
SListedTexts& ListedTexts()
{
    static SListedTexts* const s_pListed = new SListedTexts;
    return *s_pListed;
}
} // namespace

CModelTranslationItem::CModelTranslationItem(QObject* parent) : CModelBase(parent)
{
    CTranslation* pTranslation = CTranslation::GetInstance();
    // A text of another thread hears of a change in its own thread.
    if (thread() != pTranslation->thread()) {
        connect(pTranslation, &CTranslation::signal_TranslationChanged, this,
                &CModelTranslationItem::slot_TranslationChanged);
        return;
    }
    SListedTexts& listed = ListedTexts();
    if (listed.pConnectedTo != pTranslation) {
        listed.pConnectedTo = pTranslation;
        connect(pTranslation, &CTranslation::signal_TranslationChanged, pTranslation,
                &CModelTranslationItem::RetranslateListed);
    }
    m_pPrevListed = listed.pLast;
    if (listed.pLast)
        listed.pLast->m_pNextListed = this;
    else
        listed.pFirst = this;
    listed.pLast = this;
    m_bListed = true;
}

CModelTranslationItem::~CModelTranslationItem()
{
    if (!m_bListed)
        return;
    SListedTexts& listed = ListedTexts();
    if (m_pPrevListed)
        m_pPrevListed->m_pNextListed = m_pNextListed;
    else
        listed.pFirst = m_pNextListed;
    if (m_pNextListed)
        m_pNextListed->m_pPrevListed = m_pPrevListed;
    else
        listed.pLast = m_pPrevListed;
}

void CModelTranslationItem::RetranslateListed()
{
    // A text's listeners may make or drop other texts: those made meanwhile
    // wait for the next change (as a connection made during a signal does),
    // those dropped are passed over.
    std::vector<QPointer<CModelTranslationItem>> texts;
    for (CModelTranslationItem* pText = ListedTexts().pFirst; pText; pText = pText->m_pNextListed)
        texts.emplace_back(pText);
    for (const QPointer<CModelTranslationItem>& pText : texts) {
        if (pText)
            pText->ReTranslate();
    }
}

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
