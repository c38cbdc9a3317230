#pragma once

#include "CTranslationItem.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QTimer>

#include <functional>
#include <initializer_list>

class CListAbstractItem;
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

    // Takes the rows of the closed ids now.
    void FlushRemovals();

    // The payload's tag as a 32-bit value (see Tags.h); 0 when the payload
    // is shorter than four bytes.
    static quint32 PayloadTag(const QByteArray& payload);

protected:
    CGameListModelFactory();

    // "LDEL" or "LEND" followed by one of the list's record tags: a list
    // transfer begins (the list is emptied and loading) or ends (loaded, and
    // the missing main information asked for). False for any other payload.
    bool ProcessFraming(const QByteArray& payload, std::initializer_list<quint32> recordTags);
    // Whatever besides the rows a new transfer empties.
    virtual void ListCleared();
    // A main-information reply: storeRecords runs inside one transaction of
    // the lobby list store, which then commits; then the next batch of the
    // queue goes, as a tick would send it.
    void TakeReply(const std::function<void()>& storeRecords);
    // One log line for a reply that holds fewer whole records than it counts.
    static void LogShortReply(const char* what, const QByteArray& payload, int wholeRecords);
    // Adds a new row's item under its id; the first listed row of a list
    // becomes the selected one. False, with the row gone, when the list
    // refuses it.
    bool AddRow(quint32 id, CListAbstractItem* item);
    // A row went: the selected one may have been it.
    void RowRemoved();
    // The row item of an id in the list, or null.
    CListAbstractItem* FindItem(quint32 id) const;
    // A closed row leaves with the others of its wave: on the next turn of
    // the event loop, or before the list reads anything but another closing
    // record, whichever comes first. Removed one by one, each row would
    // shift every row after it, its sort keys and every proxy: a wave of
    // closing tables or tournaments cost seconds. True when the list has
    // the row.
    bool QueueRemoval(quint32 id);

    QTimer m_UpdateTimer;
    QPointer<CListModel> m_pModel;

private slots:
    void slot_UpdateTimer();

private:
    QList<quint32> m_lClosed;
    bool m_bFlushScheduled = false;
};
