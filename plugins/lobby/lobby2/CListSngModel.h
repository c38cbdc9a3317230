#pragma once

#include "CLobbyListItems.h"
#include "CLobbyListSngItemDataModel.h"
#include "TournamentListRecords.h"

#include <QHash>
#include <QList>

// One listed sit-and-go. Its main-information id is the list's business.
class CListSngItem : public CLobbyListSngItemDataModel
{
    Q_OBJECT

public:
    CListSngItem();
    ~CListSngItem() override;

    void LoadMainInfo(quint32 mainInfoID);
    void UpdateMainData(const _LL_SNG_MAIN_INFO& info);

public slots:
    void slot_UpdateIcons();
};

class CListSngModel;
using CListSngItems = CLobbyListItems<CListSngModel, CListSngItem>;

// The sit-and-goes of the list-caching stream ("SAG5"/"SAG6", "SGD5"/"SGD6").
// Many sit-and-goes share one main-information record; the list links them
// both ways.
class CListSngModel : public CListSngItems
{
    Q_OBJECT

public:
    CListSngModel();
    ~CListSngModel() override;

    bool ProcessListCachingPacket(QByteArray packet) override;
    int GetCurrentListType() const override;

    bool ProcessSNGChangedPacket(QByteArray packet);
    bool ProcessSNGMainInfoPacketV5(QByteArray packet);
    bool ProcessSNGMainInfoPacketV6(QByteArray packet);
    bool Update(const _SNG_LIST_ITEM_SAG5& record);
    bool Add(const _SNG_LIST_ITEM_SAG5& record);
    void UpdateMainInfo(const _LL_SNG_MAIN_INFO& info);
    void RequestSNGMainInfo();

    // The sit-and-goes linked to a main-information id, in the order added.
    QList<quint32> LinkedSngs(quint32 mainInfoID) const { return m_hashMainInfoSngs.value(mainInfoID); }
    bool HasMainInfoLink(quint32 mainInfoID) const { return m_hashMainInfoSngs.contains(mainInfoID); }

signals:
    void signal_NewItem(CListSngItem* item);
    void signal_RemoveItem(CListSngItem* item);
    void signal_ClearAll();

protected:
    void AskQueuedMainInfo() override;
    void Unlinked(quint32 id) override;
    void UnlinkedAll() override;

private:
    bool ProcessMainInfoReply(const QByteArray& packet, quint32 tag);

    QHash<quint32, QList<quint32>> m_hashMainInfoSngs;
    QHash<quint32, quint32> m_hashSngMainInfo;
};
