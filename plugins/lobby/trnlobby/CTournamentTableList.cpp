/*
 * Shows a tournament's tables and applies packets that change single fields of them. A packet with
 * the right tag is read into an STableChange, and UpdateTable() uses its flags to remove, add or
 * partly update the row with that table id. The boolean result passes back up through the process
 * methods to the caller. Rows belong to CTournamentTableItem objects, reached from the model row
 * through GetParent().
 */
#include "CTournamentTableList.h"

#include "CHeaderSection.h"
#include "CListAbstractItem.h"
#include "CListItemColumnInterface.h"
#include "CListModel.h"
#include "GlobalsMoney.h"
#include "LobbyLog.h"
#include "Tags.h"

using namespace TrnLobbyPackets;

namespace {
const int TrnTableLeft = Qt::AlignLeft | Qt::AlignVCenter;

QString TrnTableChips(quint32 chips)
{
    return Globals::MoneyToString(GlobalDefines::MONEYTYPE_TOURN, chips, true);
}

CHeaderSection TrnTableHeader(const char* key, const char* area, Qt::Alignment alignment)
{
    CTranslationItem text;
    text.SetTranslationKey(QLatin1String(key), QLatin1String(area));
    return CHeaderSection(text, alignment);
}
} // namespace

// Only the table number is also kept as a member, because sorting and GetTableNr() read it; the
// other values are written straight to their cells. The columns are 0 number, 1 players, 2 largest
// stack and 3 smallest stack, which the update methods and the headers in CreateModel() have to
// match.
CTournamentTableItem::CTournamentTableItem(quint32 id, quint16 tableNr, quint8 players, quint32 largestStack,
                                           quint32 smallestStack)
    : m_usTableNr(tableNr)
{
    m_pModelItem = new CListAbstractItem(nullptr, id, QStringLiteral("TournamentTable"), this);
    m_pModelItem->AddColumn(
        new CListVariantItemColumn(int(tableNr), TournamentTableItemSorting::SortByTableNr, this, TrnTableLeft));
    m_pModelItem->AddColumn(new CListVariantItemColumn(int(players), nullptr, this, TrnTableLeft));
    m_pModelItem->AddColumn(new CListVariantItemColumn(TrnTableChips(largestStack), nullptr, this, Qt::AlignCenter));
    m_pModelItem->AddColumn(new CListVariantItemColumn(TrnTableChips(smallestStack), nullptr, this, Qt::AlignCenter));
    m_pModelItem->SetVisible(true);
}

CTournamentTableItem::~CTournamentTableItem() = default;

void CTournamentTableItem::UpdateTableNo(quint16 tableNr)
{
    // Member and cell have to change together, or the rows would sort by a number other than the
    // one shown.
    m_usTableNr = tableNr;
    m_pModelItem->SetColumnVariant(0, int(tableNr));
}

void CTournamentTableItem::UpdatePlayers(quint8 players)
{
    m_pModelItem->SetColumnVariant(1, int(players));
}

void CTournamentTableItem::UpdateLargestStack(quint32 chips)
{
    m_pModelItem->SetColumnVariant(2, TrnTableChips(chips));
}

void CTournamentTableItem::UpdateSmallestStack(quint32 chips)
{
    m_pModelItem->SetColumnVariant(3, TrnTableChips(chips));
}

namespace TournamentTableItemSorting {

bool SortByTableNr(void* left, void* right, Qt::SortOrder)
{
    // A missing left with a present right gives true; two missing ones give false and so count as
    // equal.
    if (!left || !right)
        return !left && right;
    auto* a = static_cast<CTournamentTableItem*>(static_cast<CListItemInterface*>(left));
    auto* b = static_cast<CTournamentTableItem*>(static_cast<CListItemInterface*>(right));
    return a->GetTableNr() < b->GetTableNr();
}

} // namespace TournamentTableItemSorting

CTournamentTableList::CTournamentTableList() : CListModelInterface(QStringLiteral("TournamentTables"))
{
    CreateModel();
}

CTournamentTableList::~CTournamentTableList() = default;

void CTournamentTableList::CreateModel()
{
    // A second call leaves the model, its headers and its rows as they are.
    if (m_pModel)
        return;
    m_pModel = new CListModel(nullptr, m_strListName);
    m_pModel->CreateList({TrnTableHeader("TABLE", "CORE", Qt::AlignLeft | Qt::AlignVCenter),
                          TrnTableHeader("PLAYERS", "CORE", Qt::AlignLeft | Qt::AlignVCenter),
                          TrnTableHeader("LARGESTSTACK", "TRNLOBBY", Qt::AlignCenter),
                          TrnTableHeader("SMALLESTSTACK", "TRNLOBBY", Qt::AlignCenter)});
}

bool CTournamentTableList::ProcessListCachingPacket(const QByteArray& payload)
{
    if (TagOf(payload) != KvTag("TRTB"))
        return false;
    return ProcessTournamentTables(payload);
}

bool CTournamentTableList::ProcessTournamentTables(const QByteArray& payload)
{
    STableChange record;
    if (!STableChange::Read(payload, record)) {
        qCWarning(lcLobby) << "dropping a tournament table record cut short:" << payload.size() << "bytes";
        // Ours, though unreadable: no other list takes it.
        return true;
    }
    return UpdateTable(record);
}

bool CTournamentTableList::UpdateTable(const STableChange& record)
{
    // Checked before the lookup, so a record that unlists a table never creates a row, whatever
    // other flags it carries. The result is then that of the removal.
    if ((record.flags & TF_Listed) && record.listed == 0)
        return RemoveTable(record.tableID);
    CListAbstractItem* pItem = m_pModel->FindItem(record.tableID);
    if (!pItem) {
        // An unknown table gets a row if the record has at least one of the TF_Any flags; without
        // one nothing changes and the caller gets false.
        if (!(record.flags & TF_Any))
            return false;
        AddTable(record);
        return true;
    }
    // Each flag is tested on its own, so one record can change several cells. With only TF_Players
    // set and players at 8, column 1 becomes 8 while the number and both stacks stay.
    auto* pTable = static_cast<CTournamentTableItem*>(pItem->GetParent());
    if (record.flags & TF_TableNr)
        pTable->UpdateTableNo(record.tableNr);
    if (record.flags & TF_Players)
        pTable->UpdatePlayers(record.players);
    if (record.flags & TF_LargestStack)
        pTable->UpdateLargestStack(record.largestStack);
    if (record.flags & TF_SmallestStack)
        pTable->UpdateSmallestStack(record.smallestStack);
    return true;
}

void CTournamentTableList::AddTable(const STableChange& record)
{
    auto* pTable = new CTournamentTableItem(record.tableID, record.tableNr, record.players, record.largestStack,
                                            record.smallestStack);
    // If the model refuses the row, it is retired here. UpdateTable() returns true in that case as
    // well, since AddTable() reports nothing back.
    if (!m_pModel->AddData(record.tableID, QVariant::fromValue(pTable->GetModelItem())))
        pTable->GetModelItem()->Retire();
}

bool CTournamentTableList::RemoveTable(quint32 id)
{
    return m_pModel->RemoveData(id);
}

quint16 CTournamentTableList::GetTableNr(quint32 tableID) const
{
    CListAbstractItem* pItem = m_pModel->FindItem(tableID);
    // The result is 0 for a table without a row, so callers can't tell that from a row whose
    // number is 0.
    return pItem ? static_cast<CTournamentTableItem*>(pItem->GetParent())->GetTableNr() : 0;
}

void CTournamentTableList::Reset()
{
    m_pModel->ClearList();
}
