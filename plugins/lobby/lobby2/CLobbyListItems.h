#pragma once

#include "CLobbyListModel.h"
#include "LobbyLog.h"

#include <QHash>
#include <QList>
#include <QPointer>

#include <utility>

// The items of one game list by id, for the list kinds that differ only in
// their item and record types. List derives from it and declares the item
// signals (signal_NewItem(Item*), signal_RemoveItem(Item*),
// signal_ClearAll()), which a template cannot.
template <class List, class Item> class CLobbyListItems : public CLobbyListModel
{
public:
    Item* Find(quint32 id) const { return m_hashItems.value(id).data(); }

    QList<Item*> Items() const
    {
        QList<Item*> items;
        for (const QPointer<Item>& pItem : m_hashItems) {
            if (pItem)
                items << pItem.data();
        }
        return items;
    }

    // The item goes later: a listener of its removal may still be using it.
    void Remove(quint32 id)
    {
        if (!m_hashItems.contains(id))
            return;
        const QPointer<Item> pItem = m_hashItems.take(id);
        if (pItem) {
            emit AsList()->signal_RemoveItem(pItem);
            if (pItem)
                pItem->deleteLater();
        }
        Unlinked(id);
    }

    void ClearModel()
    {
        emit AsList()->signal_ClearAll();
        UnlinkedAll();
        const QHash<quint32, QPointer<Item>> items = std::exchange(m_hashItems, {});
        for (const QPointer<Item>& pItem : items)
            delete pItem.data();
    }

protected:
    // For what a list keeps beside its items: one item or all went.
    virtual void Unlinked(quint32) {}
    virtual void UnlinkedAll() {}

    // A new item is shown at once when the cache knew its main information;
    // otherwise that is asked for and it is shown when the reply comes.
    void Insert(quint32 id, Item* pItem, quint32 mainInfoID)
    {
        m_hashItems.insert(id, pItem);
        if (pItem->GetMainInfoValid())
            emit AsList()->signal_NewItem(pItem);
        else
            QueueMainInfo(mainInfoID);
    }

    // A listed item's change record names another version of its main
    // information than the one the item holds: its name, stakes or buy-in
    // may be out of date. It leaves the table and waits for the new version
    // as a new item waits for its first; the caller queues its key.
    void MainInfoRenewed(Item* pItem)
    {
        if (!pItem || !pItem->GetMainInfoValid())
            return;
        const QPointer<Item> guard(pItem);
        pItem->SetMainInfoValid(false);
        if (guard)
            emit AsList()->signal_RemoveItem(pItem);
    }

    template <class Info> void TakeMainInfo(Item* pItem, const Info& info)
    {
        if (!pItem)
            return;
        const bool wasValid = pItem->GetMainInfoValid();
        pItem->UpdateMainData(info);
        pItem->SetMainInfoValid(true);
        if (!wasValid)
            emit AsList()->signal_NewItem(pItem);
    }

    // One main-information reply of the kind's records (read): each whole
    // record to the cache (store) and to the list; then the next batch is
    // asked for. A reply the reader refuses is dropped.
    template <class Info, class Read, class Store>
    bool TakeMainInfoPacket(const QByteArray& packet, const char* kind, Read read, Store store,
                            MainInfoRequest request)
    {
        QList<Info> records;
        bool complete = false;
        if (!read(packet, &records, &complete)) {
            qCWarning(lcLobby2) << "dropping a" << kind << "main-information reply of" << packet.size() << "bytes";
            return false;
        }
        if (!complete)
            qCWarning(lcLobby2) << kind << "main information of" << packet.size() << "bytes holds" << records.size()
                                << "whole records of those it announces; the cut one is dropped";
        TakeMainInfoReply(
            [this, &records, &store] {
                for (const Info& info : records) {
                    store(info);
                    AsList()->UpdateMainInfo(info);
                }
            },
            request);
        return true;
    }

    QHash<quint32, QPointer<Item>> m_hashItems;

private:
    List* AsList() { return static_cast<List*>(this); }
};
