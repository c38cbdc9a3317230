#pragma once

#include "rowane_global.h"

#include <QModelIndex>
#include <QObject>
#include <QString>
#include <QVariant>

class CListModel;

// Base of the plug-ins' list objects: a named list that creates and owns
// its model.
class ROWANE_EXPORT CListModelInterface : public QObject
{
public:
    explicit CListModelInterface(const QString& listName);
    ~CListModelInterface() override;

    virtual void CreateModel() = 0;

    CListModel* GetModel() const { return m_pModel; }
    const QString& GetListName() const { return m_strListName; }
    bool Contains(int column, const QVariant& value) const;

protected:
    CListModel* m_pModel = nullptr;
    QString m_strListName;
};
