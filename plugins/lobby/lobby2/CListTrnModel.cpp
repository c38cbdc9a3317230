/*
 * Applies change records to the list of scheduled tournaments. Update removes, patches or adds an
 * item, and an item it has patched but that has no valid main info gets its ID queued for a
 * request. UpdateMainInfo later hands the details to the item found by ID. The filter's check of a
 * tournament item is defined here as well.
 */
#include "CListTrnModel.h"

#include "CFilterTrnModel.h"

CListTrnItem::CListTrnItem()
{
    connect(this, &CLobbyListTrnItemDataModel::signal_ConfigBitsChanged, this, &CListTrnItem::slot_UpdateIcons);
    connect(this, &CLobbyListTrnItemDataModel::signal_IDChanged, this, &CListTrnItem::slot_UpdateIcons);
}

CListTrnItem::~CListTrnItem() = default;

void CListTrnItem::slot_UpdateIcons()
{
    using namespace TournamentListRecords;
    SetIconsOfBits({BitAdded, BitGuaranteed, BitRebuyAddon, BitSatellite, BitTurbo, BitVoucher});
}

CListTrnModel::CListTrnModel() = default;

CListTrnModel::~CListTrnModel()
{
    ClearModel();
}

int CListTrnModel::GetCurrentListType() const
{
    return LobbyGameList::LISTTYPE_TOURNAMENTS;
}

bool CListTrnModel::Update(const _TOURNAMENT_LIST_ITEM_TRN5& record)
{
    using namespace TournamentListRecords;
    const quint16 flags = record.usFlags;
    // A status of 0 takes the tournament off the list, but it counts only when the TrnStatus bit
    // marks the field as sent.
    if ((flags & TrnStatus) && record.ucStatus == 0) {
        Remove(record.ulID);
        return true;
    }
    QPointer<CListTrnItem> pItem = Find(record.ulID);
    if (pItem) {
        // pItem is a QPointer and turns null if the item is deleted, so it is tested again before
        // each step.
        if (pItem && NamesHeldVersion(record) && record.ulTimestamp != pItem->GetTimestamp()) {
            pItem->SetTimestamp(record.ulTimestamp);
            MainInfoRenewed(pItem);
        }
        if (pItem && (flags & TrnStartTime))
            pItem->SetStartTime(record.ulStartTime);
        if (pItem && (flags & TrnRegistrationStart))
            pItem->SetRegStartTime(record.ulRegistrationStartTime);
        if (pItem && (flags & TrnCurrentPlayers))
            pItem->SetCurrentPlayers(record.ulCurrentPlayers);
        if (pItem && (flags & TrnStatus))
            pItem->SetStatus(record.ucStatus);
        if (pItem && !pItem->GetMainInfoValid())
            QueueMainInfo(record.ulID);
        return true;
    }
    // An unknown ID is added only from a complete record, because Add copies the fields without
    // looking at the flags.
    return flags == TrnComplete && Add(record);
}

bool CListTrnModel::Add(const _TOURNAMENT_LIST_ITEM_TRN5& record)
{
    // An item already held under this ID goes first, so a record with status 0 still removes it
    // although nothing is added.
    Remove(record.ulID);
    if (record.ucStatus == 0)
        return false;
    auto* pItem = new CListTrnItem;
    pItem->SetID(record.ulID);
    pItem->SetTimestamp(record.ulTimestamp);
    pItem->SetStartTime(record.ulStartTime);
    pItem->SetRegStartTime(record.ulRegistrationStartTime);
    pItem->SetCurrentPlayers(record.ulCurrentPlayers);
    pItem->SetStatus(record.ucStatus);
    pItem->LoadMainInfo();
    Insert(record.ulID, pItem, record.ulID);
    return true;
}

void CListTrnModel::UpdateMainInfo(const _LL_TOURN_MAIN_INFO& info)
{
    TakeMainInfo(Find(info.ulID), info);
}

bool CFilterTrnModel::CheckItem(const CListTrnItem* item) const
{
    return !item || CheckTrn(item->GetMoneyType(), item->GetGameType(), item->GetLimitType(), item->GetBuyIn(),
                             item->GetStatus());
}
