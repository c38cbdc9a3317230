#pragma once

#include "dervel_global.h"

#include <QList>
#include <QObject>
#include <QStringList>

// The entries of a list-bearing model as QML sees them: an array of
// objects, each with a "text". The list owns its objects.
class DERVEL_EXPORT CModelList : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QList<QObject*> model READ GetModel NOTIFY signal_propModelChanged)

public:
    explicit CModelList(QObject* parent = nullptr);
    ~CModelList() override;

    const QList<QObject*>& GetModel() const { return m_lModel; }
    // Takes the objects over. The old ones are deleted at once, before the
    // change is announced; the same objects in the same order change nothing.
    void SetModel(const QList<QObject*>& model);
    // As SetModel, but the old objects that are not in the new list are
    // handed back instead of deleted: a view may still be bound to them
    // while the change is announced, so their owner deletes them later.
    QList<QObject*> TakeOverModel(const QList<QObject*>& model);
    // One fixed text object per string.
    void SetModel(const QStringList& texts);

signals:
    void signal_propModelChanged();

private:
    QList<QObject*> m_lModel;
};
