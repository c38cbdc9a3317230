/*
 * Owns the entries of a list and replaces them as a whole. Both ways of replacing swap the member
 * first, then sort out the old objects that did not carry over, then announce the change.
 */
#include "CModelList.h"

#include "CTranslationObject.h"

#include <utility>

CModelList::CModelList(QObject* parent) : QObject(parent) {}

CModelList::~CModelList()
{
    qDeleteAll(m_lModel);
}

void CModelList::SetModel(const QList<QObject*>& model)
{
    if (model == m_lModel)
        return;
    // Taken out of the member first: deleting an object may reach code that
    // reads the list.
    const QList<QObject*> old = std::exchange(m_lModel, model);
    for (QObject* object : old) {
        // From {A, B} to {B, C}, A is deleted and B survives. Deletion goes by entry, so an object
        // may stand in the list only once.
        if (!m_lModel.contains(object))
            delete object;
    }
    emit signal_propModelChanged();
}

QList<QObject*> CModelList::TakeOverModel(const QList<QObject*>& model)
{
    if (model == m_lModel)
        return {};
    QList<QObject*> released;
    const QList<QObject*> old = std::exchange(m_lModel, model);
    for (QObject* object : old) {
        if (!m_lModel.contains(object))
            released.append(object);
    }
    emit signal_propModelChanged();
    return released;
}

void CModelList::SetModel(const QStringList& texts)
{
    if (texts.isEmpty() && m_lModel.isEmpty())
        return;
    QList<QObject*> model;
    model.reserve(texts.size());
    for (const QString& text : texts) {
        auto* object = new CTranslationObject;
        object->SetText(text);
        model.append(object);
    }
    // The objects are new, so even identical texts replace the old entries and emit the signal.
    SetModel(model);
}
