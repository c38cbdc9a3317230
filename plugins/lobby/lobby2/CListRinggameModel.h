#pragma once

#include "CLobbyListModel.h"
#include "CLobbyListRinggameItemDataModel.h"
#include "TableListRecords.h"

#include <QHash>
#include <QPointer>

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

public slots:
    void slot_UpdateIcons();
};

// The ring-game tables of the list-caching stream ("TDE5", "TDE6", "TD5R").
class CListRinggameModel : public CLobbyListModel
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
    void Remove(quint32 id);
    void ClearModel();
    void UpdateMainInfo(const _LL_TABLE_MAIN_INFO& info);
    void RequestTableMainInfo();

    CListRinggameItem* Find(quint32 id) const { return m_hashItems.value(id).data(); }
    QList<CListRinggameItem*> Items() const;

signals:
    void signal_NewItem(CListRinggameItem* item);
    void signal_RemoveItem(CListRinggameItem* item);
    void signal_ClearAll();

private:
    bool ProcessChangeRecord(const QByteArray& packet);

    QHash<quint32, QPointer<CListRinggameItem>> m_hashItems;
};

// The beam tables: the ring-game stream under another list kind.
class CListBeamModel : public CListRinggameModel
{
    Q_OBJECT

public:
    int GetCurrentListType() const override;
};
