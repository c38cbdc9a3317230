#include "CTableElement.h"

#include "CCustomScene.h"
#include "CCustomViewData.h"
#include "CSceneElement.h"
#include "CSceneTextItem.h"
#include "CTableCustomView.h"
#include "CTranslation.h"
#include "Singleton.h"

CTableElement::CTableElement(QObject* parent, CTableCustomView* view) : QObject(parent), m_pView(view)
{
    if (view) {
        connect(view, &CCustomView::signal_CustomViewDataChanged, this, &CTableElement::slot_CustomViewDataChanged);
        connect(view, &CCustomView::signal_Resized, this, &CTableElement::slot_Resized);
        connect(view, &CTableCustomView::signal_TableRotationChanged, this,
                &CTableElement::slot_TableRotationChanged);
    }
    connect(CTranslation::GetInstance(), &CTranslation::signal_TranslationChanged, this,
            &CTableElement::slot_TranslationChanged);
}

CTableElement::~CTableElement() = default;

void CTableElement::Leave()
{
    QList<CTableElement*> elements = findChildren<CTableElement*>();
    elements << this;
    for (CTableElement* pElement : elements) {
        if (m_pView)
            disconnect(m_pView, nullptr, pElement, nullptr);
        // Elements leave while the windows go at shutdown, after the texts.
        if (CTranslation* pTranslation = Singletons::IfExisting<CTranslation>())
            disconnect(pTranslation, nullptr, pElement, nullptr);
        // Nor does the next layout rebind the items that go with it: they
        // leave the scene now (a scene that goes first would delete them).
        pElement->LeaveScene();
    }
}

void CTableElement::LeaveScene()
{
    for (CSceneElement* pItem : SceneItems()) {
        if (CCustomScene* pScene = pItem->GetScene()) {
            pScene->UnRegisterItem(pItem);
            pItem->DetachFromScene();
        }
    }
}

// The view's connections stay: taking them apart and making them again
// looked through every element's connection to the view twice.
void CTableElement::SetAside()
{
    QList<CTableElement*> elements = findChildren<CTableElement*>();
    elements << this;
    for (CTableElement* pElement : elements) {
        pElement->m_bAside = true;
        pElement->m_uAsideGeneration = CTranslation::Generation();
        pElement->LeaveScene();
    }
}

void CTableElement::Rejoin()
{
    QList<CTableElement*> elements = findChildren<CTableElement*>();
    elements << this;
    QList<QPointer<CTableElement>> retranslate;
    for (CTableElement* pElement : elements) {
        pElement->m_bAside = false;
        // A language change meanwhile reached neither the element nor its
        // items (the scene tells only the items it holds): they still say
        // what they said in the language before.
        const bool stale = pElement->m_uAsideGeneration != CTranslation::Generation();
        for (CSceneElement* pItem : pElement->SceneItems()) {
            pItem->RejoinScene();
            if (auto* pText = dynamic_cast<CSceneTextItem*>(pItem); pText && stale)
                pText->LanguageChanged();
        }
        if (stale)
            retranslate << pElement;
    }
    for (const QPointer<CTableElement>& pElement : retranslate) {
        if (pElement)
            pElement->TranslationChanged();
    }
}

CGameModel* CTableElement::GetGameModel() const
{
    return m_pView ? m_pView->GetGameModel() : nullptr;
}

void CTableElement::slot_CustomViewDataChanged()
{
    if (m_bLayoutChangeHandled || m_bAside)
        return;
    UpdateItem();
}

void CTableElement::slot_CssChanged(CCssStyle*)
{
    if (m_bAside)
        return;
    CssChanged();
}

void CTableElement::slot_Resized()
{
    if (m_bAside)
        return;
    Resized();
}

void CTableElement::slot_TranslationChanged()
{
    if (m_bAside)
        return;
    TranslationChanged();
}

void CTableElement::slot_TableRotationChanged()
{
    if (m_bAside)
        return;
    TableRotationChanged();
}
