#pragma once

#include "CTranslationItem.h"

#include <QByteArray>
#include <QObject>
#include <QTimer>

#include <functional>
#include <initializer_list>

class CQMLGameItem;
class CQMLListModel;

// Base of the QML lobby's game lists: each owns one row model, reads the
// list-caching payloads of its kind and sends its pending main-information
// requests every five seconds.
class CQMLGameListModelFactory : public QObject
{
    Q_OBJECT

public:
    static constexpr int UpdateIntervalMs = 5000;

    // A new list of that kind (1 and 4 tables, 2 sit-and-goes, 3
    // tournaments); null for kinds that have no list.
    static CQMLGameListModelFactory* GetInstance(uchar listType);

    ~CQMLGameListModelFactory() override;

    virtual void CreateModel() = 0;
    virtual CQMLListModel* GetModel() = 0;
    // True when the payload's tag was one of this list's.
    virtual bool ProcessListCachingPacket(QByteArray packet) = 0;
    virtual void SetListType(bool mixed);
    virtual QString GetListName() = 0;
    virtual CTranslationItem GetInfoString(quint32 id);
    virtual void UpdateTimer();

    const QTimer& Timer() const { return m_timerUpdate; }

    // The payload's tag as a 32-bit value; 0 when it is shorter than a tag.
    static quint32 PayloadTag(const QByteArray& payload);

protected:
    CQMLGameListModelFactory();

    // "LDEL"/"LEND" and one of the list's record tags: a transfer begins (the
    // rows go, loading) or ends (loaded, missing main information asked for).
    // False for any other payload.
    bool ProcessFraming(const QByteArray& payload, std::initializer_list<quint32> recordTags);
    // A main-information reply: storeRecords runs in one transaction of the
    // lobby list store; once it is committed the next batch of the queue goes.
    void TakeReply(const std::function<void()>& storeRecords);

    // Applies a row's main information (update changes the row, which
    // signals its change). A row hidden until now is announced with the
    // model's next batch (see CQMLListModel::ShowLater); any other at once.
    void TakeMainData(CQMLGameItem* pRow, const std::function<void()>& update);

    QTimer m_timerUpdate;
    CQMLListModel* m_pModel = nullptr;

private slots:
    void slot_UpdateTimer();
};
