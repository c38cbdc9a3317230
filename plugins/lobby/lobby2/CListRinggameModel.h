#pragma once

#include "CLobbyListItems.h"
#include "CLobbyListRinggameItemDataModel.h"
#include "TableListRecords.h"
#include "TableMainInfo.h"

#include <QVarLengthArray>

#include <memory>

class CListRinggameRow;

// One listed cash-game table: its change record's fields and main
// information, and the icons its row shows.
class CListRinggameItem : public CLobbyListRinggameItemDataModel
{
    Q_OBJECT

public:
    // Index of the beam icon: table ids 0x30000000 to 0x3FFFFFFF.
    static constexpr int BeamIcon = 12;

    CListRinggameItem();
    ~CListRinggameItem() override;

    // From the main-information cache, when it has this table; valid when
    // the cached version is the one the change record named.
    void LoadMainInfo();
    void UpdateMainData(const _LL_TABLE_MAIN_INFO& info);

    // The rows showing this item, told of each change before the member's
    // own signal. Not a connection: one made this item's signal table, and
    // a room lists thousands of items.
    void AddRow(CListRinggameRow* row);
    void RemoveRow(CListRinggameRow* row);
    // Held while a new item is filled: the icons follow several members and
    // are worked out once, when released.
    void HoldIcons(bool hold);
    // Held while one record changes several members: the rows hear of all
    // of them at once, as one change of the cells they show.
    void HoldRows(bool hold);

public slots:
    void slot_UpdateIcons();

protected:
    void MemberChanged(Member member) override;

private:
    void SetMainFields(const _LL_TABLE_MAIN_INFO& info);
    void TellRows(quint32 members);

    QVarLengthArray<CListRinggameRow*, 1> m_vRows;
    // Members changed while the rows are held, one bit each.
    quint32 m_ulHeldMembers = 0;
    int m_iRowsHeld = 0;
    bool m_bHoldIcons = false;
};

class CListRinggameModel;
using CListRinggameItems = CLobbyListItems<CListRinggameModel, CListRinggameItem>;

// The ring-game tables of the list-caching stream ("TDE5", "TDE6", "TD5R").
class CListRinggameModel : public CListRinggameItems
{
    Q_OBJECT

public:
    CListRinggameModel();
    ~CListRinggameModel() override;

    bool ProcessListCachingPacket(QByteArray packet) override;
    int GetCurrentListType() const override;

    bool ProcessTableChangedPacketV5(QByteArray packet);
    bool ProcessTableChangedPacketV6(QByteArray packet);
    bool ProcessTableMainInfoPacket(QByteArray packet);
    bool Update(const _TABLE_LIST_ITEM_TDE6& record);
    bool Add(const _TABLE_LIST_ITEM_TDE6& record);
    void UpdateMainInfo(const _LL_TABLE_MAIN_INFO& info);
    void RequestTableMainInfo();

signals:
    void signal_NewItem(CListRinggameItem* item);
    void signal_RemoveItem(CListRinggameItem* item);
    void signal_ClearAll();

protected:
    void AskQueuedMainInfo() override;
    void TablesJoined() override;

private:
    bool ProcessChangeRecord(const QByteArray& packet);
    // Debug line: how many items are complete (see ListTransferProbe).
    void LogShownRows(bool transferEnded);

    int m_iLoggedShown[2] = {-1, -1};
    // Held from a list begin to its end: each of the load's new items looks
    // for its main information in the cache, one query each cost most of
    // the records' time.
    std::unique_ptr<TableMainInfo::CReadAhead> m_pReadAhead;
};

// The beam tables: the ring-game stream under another list kind.
class CListBeamModel : public CListRinggameModel
{
    Q_OBJECT

public:
    int GetCurrentListType() const override;
};
