#pragma once

#include "CTranslationItem.h"

#include <QObject>
#include <QPointer>
#include <QTimer>

class CListModel;

// Base of the widget lobby's game lists: each owns one list model, reads the
// list-caching payloads of its kind and keeps a queue of ids whose main
// information it still has to ask for, which a 5000 ms timer sends.
class CGameListModelFactory : public QObject
{
    Q_OBJECT

public:
    static constexpr int UpdateIntervalMs = 5000;

    // A new list of that kind (1 or 4 tables, 2 sit-and-gos, 3 tournaments);
    // null for kinds that have none here yet.
    static CGameListModelFactory* GetInstance(unsigned char kind);

    ~CGameListModelFactory() override;

    virtual void CreateModel() = 0;
    virtual CListModel* GetModel() = 0;
    virtual bool ProcessListCachingPacket(QByteArray payload) = 0;
    virtual void SetListType(bool mixed);
    virtual QString GetListName() = 0;
    virtual CTranslationItem GetInfoString(unsigned int id);
    virtual void UpdateTimer();

    const QTimer& Timer() const { return m_UpdateTimer; }

protected:
    CGameListModelFactory();

    QTimer m_UpdateTimer;
    QPointer<CListModel> m_pModel;

private slots:
    void slot_UpdateTimer();
};
