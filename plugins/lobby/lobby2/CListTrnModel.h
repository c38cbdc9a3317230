#pragma once

#include "CLobbyListModel.h"
#include "CLobbyListTrnItemDataModel.h"
#include "TournamentListRecords.h"

#include <QHash>
#include <QPointer>

// One listed scheduled tournament.
class CListTrnItem : public CLobbyListTrnItemDataModel
{
    Q_OBJECT

public:
    CListTrnItem();
    ~CListTrnItem() override;

    void LoadMainInfo();
    void UpdateMainData(const _LL_TOURN_MAIN_INFO& info);

public slots:
    void slot_UpdateIcons();
};

// The scheduled tournaments of the list-caching stream ("TRN5"/"TRN6",
// "TRD5"/"TRD6").
class CListTrnModel : public CLobbyListModel
{
    Q_OBJECT

public:
    CListTrnModel();
    ~CListTrnModel() override;

    bool ProcessListCachingPacket(QByteArray packet) override;
    int GetCurrentListType() const override;

    bool ProcessTournamentChangedPacket(QByteArray packet);
    bool ProcessTournamentMainInfoPacketV5(QByteArray packet);
    bool ProcessTournamentMainInfoPacketV6(QByteArray packet);
    bool Update(const _TOURNAMENT_LIST_ITEM_TRN5& record);
    bool Add(const _TOURNAMENT_LIST_ITEM_TRN5& record);
    void Remove(quint32 id);
    void ClearModel();
    void UpdateMainInfo(const _LL_TOURN_MAIN_INFO& info);
    void RequestTournamentMainInfo();

    CListTrnItem* Find(quint32 id) const { return m_hashItems.value(id).data(); }
    QList<CListTrnItem*> Items() const;

signals:
    void signal_NewItem(CListTrnItem* item);
    void signal_RemoveItem(CListTrnItem* item);
    void signal_ClearAll();

private:
    bool ProcessMainInfoReply(const QByteArray& packet, quint32 tag);

    QHash<quint32, QPointer<CListTrnItem>> m_hashItems;
};
