/*
 * Keeps the listed sit-and-goes in step with the change records and with the main information they
 * share. Update removes, changes or adds an item according to a record's flags, and Add also
 * records which main information the item uses. When such a record arrives, UpdateMainInfo follows
 * those links to each sit-and-go concerned. Unlinked and UnlinkedAll take the links away again, so
 * both hashes must change together.
 */
#include "CListSngModel.h"

#include "CFilterSngModel.h"

CListSngItem::CListSngItem()
{
    connect(this, &CLobbyListSngItemDataModel::signal_ConfigBitsChanged, this, &CListSngItem::slot_UpdateIcons);
    connect(this, &CLobbyListSngItemDataModel::signal_IDChanged, this, &CListSngItem::slot_UpdateIcons);
}

CListSngItem::~CListSngItem() = default;

void CListSngItem::slot_UpdateIcons()
{
    // With one bit in the list the result is either icon 0 or no icon; 0 is the place of the turbo
    // picture in CListSngTable::UpdateIcons.
    SetIconsOfBits({TournamentListRecords::BitTurbo});
}

CListSngModel::CListSngModel() = default;

CListSngModel::~CListSngModel()
{
    // Done here because after this destructor the two hashes are gone and a virtual call no longer
    // reaches UnlinkedAll of this class.
    ClearModel();
}

int CListSngModel::GetCurrentListType() const
{
    return LobbyGameList::LISTTYPE_SNGS;
}

bool CListSngModel::Update(const _SNG_LIST_ITEM_SAG5& record)
{
    using namespace TournamentListRecords;
    const quint16 flags = record.usFlags;
    // Status 0 takes the sit-and-go off the list, but counts only when the flag says the field was
    // sent.
    if ((flags & SngStatus) && record.ucStatus == 0) {
        Remove(record.ulID);
        return true;
    }
    // A receiver of a setter's signal may delete the item, which turns the QPointer null; hence
    // the fresh check before each step.
    QPointer<CListSngItem> pItem = Find(record.ulID);
    if (pItem) {
        // A new version of the main information this sit-and-go was listed
        // with; it keeps that main information, whatever the record names.
        if (pItem && NamesHeldVersion(record, m_hashSngMainInfo.value(record.ulID)) &&
            record.ulTimestamp != pItem->GetTimestamp()) {
            pItem->SetTimestamp(record.ulTimestamp);
            MainInfoRenewed(pItem);
        }
        if (pItem && (flags & SngCurrentPlayers))
            pItem->SetCurrentPlayers(record.ucCurrentPlayers);
        if (pItem && (flags & SngLevel))
            pItem->SetLevel(record.ucLevel);
        // A sit-and-go that fills up starts: its row and the filter that
        // hides running ones follow the room.
        if (pItem && (flags & SngStatus))
            pItem->SetStatus(record.ucStatus);
        // Its own main information, whatever id the record names: the
        // reply of another would reach no item.
        if (pItem && !pItem->GetMainInfoValid() && m_hashSngMainInfo.contains(record.ulID))
            QueueMainInfo(m_hashSngMainInfo.value(record.ulID));
        return true;
    }
    // An unknown id is added only from a record with exactly the complete flags, as a partial one
    // would leave fields without a value.
    return flags == SngComplete && Add(record);
}

bool CListSngModel::Add(const _SNG_LIST_ITEM_SAG5& record)
{
    Remove(record.ulID);
    // Checked after the removal, so a record with status 0 still drops an older item of the same
    // id.
    if (record.ucStatus == 0)
        return false;
    auto* pItem = new CListSngItem;
    pItem->SetID(record.ulID);
    pItem->SetTimestamp(record.ulTimestamp);
    pItem->SetCurrentPlayers(record.ucCurrentPlayers);
    pItem->SetLevel(record.ucLevel);
    pItem->SetStatus(record.ucStatus);
    // Needs the timestamp set above, which it compares with the cached one. With 7 listed and 5
    // cached, the item shows the cached fields but is not marked valid.
    pItem->LoadMainInfo(record.ulMainInfoID);
    // Both links are written before Insert, so code that runs from it already finds them.
    m_hashMainInfoSngs[record.ulMainInfoID].append(record.ulID);
    m_hashSngMainInfo.insert(record.ulID, record.ulMainInfoID);
    Insert(record.ulID, pItem, record.ulMainInfoID);
    return true;
}

void CListSngModel::Unlinked(quint32 id)
{
    const auto link = m_hashSngMainInfo.constFind(id);
    if (link != m_hashSngMainInfo.constEnd()) {
        const quint32 mainInfoID = link.value();
        auto sngs = m_hashMainInfoSngs.find(mainInfoID);
        if (sngs != m_hashMainInfoSngs.end()) {
            // If 20 and 21 share main information 9, removing 20 leaves 9 with [21]; removing 21
            // as well erases the key, so HasMainInfoLink(9) becomes false.
            sngs->removeAll(id);
            if (sngs->isEmpty())
                m_hashMainInfoSngs.erase(sngs);
        }
    }
    m_hashSngMainInfo.remove(id);
}

void CListSngModel::UnlinkedAll()
{
    m_hashMainInfoSngs.clear();
    m_hashSngMainInfo.clear();
}

void CListSngModel::UpdateMainInfo(const _LL_SNG_MAIN_INFO& info)
{
    // A copy, so the links may change while the items take the record; each id is looked up only
    // when its turn comes.
    const QList<quint32> sngs = m_hashMainInfoSngs.value(info.ulID);
    for (quint32 id : sngs)
        TakeMainInfo(Find(id), info);
}

bool CFilterSngModel::CheckItem(const CListSngItem* item) const
{
    // A null item passes the filter.
    return !item || CheckSng(item->GetMaxPlayers(), item->GetMoneyType(), item->GetGameType(), item->GetLimitType(),
                             item->GetBuyIn(), item->GetStatus());
}
