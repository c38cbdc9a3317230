#pragma once

#include "CLobbyListItems.h"
#include "CLobbyListTrnItemDataModel.h"
#include "TournamentListRecords.h"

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

class CListTrnModel;
using CListTrnItems = CLobbyListItems<CListTrnModel, CListTrnItem>;

// The scheduled tournaments of the list-caching stream ("TRN5"/"TRN6",
// "TRD5"/"TRD6").
class CListTrnModel : public CListTrnItems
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
    void UpdateMainInfo(const _LL_TOURN_MAIN_INFO& info);
    void RequestTournamentMainInfo();

signals:
    void signal_NewItem(CListTrnItem* item);
    void signal_RemoveItem(CListTrnItem* item);
    void signal_ClearAll();

protected:
    void AskQueuedMainInfo() override;

private:
    bool ProcessMainInfoReply(const QByteArray& packet, quint32 tag);
};
