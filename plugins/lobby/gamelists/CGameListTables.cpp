/*
 * Feeds the list of ring-game or beam tables from server records. Change records of both versions
 * end in UpdateTable, which adds, updates or queues the removal of a row and asks for main
 * information when the row has none that is valid. Replies are stored and passed to their rows
 * inside one transaction, after which the next request goes out. The start and end of a transfer
 * also bound the life of the read-ahead object. Debug logging reports how many rows have their
 * main information.
 */
#include "CGameListTables.h"

#include "CListAbstractItem.h"
#include "CListModel.h"
#include "CLobbyPacketController.h"
#include "CTableItem.h"
#include "ListTransferProbe.h"
#include "LobbyLog.h"
#include "TableMainInfo.h"
#include "Tags.h"

#include <QSignalBlocker>
#include <QTimer>

#include <utility>

namespace {
// The two object names tell a standard list from a mixed one; GetListName returns whichever is set
// at the moment.
const QString StandardName = QStringLiteral("TableListStandard");
const QString MixedName = QStringLiteral("TableListMixed");

CHeaderSection Header(const char* key, const char* area, Qt::Alignment alignment)
{
    CTranslationItem text;
    text.SetTranslationKey(QLatin1String(key), QLatin1String(area));
    return CHeaderSection(text, alignment | Qt::AlignVCenter);
}

} // namespace

CGameListTables::CGameListTables(LobbyGameList::ListType type) : m_eListType(type)
{
    CreateModel();
}

CGameListTables::~CGameListTables() = default;

void CGameListTables::CreateModel()
{
    // Columns are made once. A later call keeps the model, its rows and the state of the game
    // column, and only hides the stakes column again.
    if (!m_pModel) {
        m_pModel = new CListModel(nullptr, StandardName);
        const bool beams = m_eListType == LobbyGameList::LISTTYPE_BEAMS;
        // The order has to match the column numbers of CTableItem, which ShowColumn and the
        // logging use to address these sections.
        m_pModel->CreateList({
            Header("TABLENAME", "CORE", Qt::AlignLeft),
            Header("HEADER_ICONS", "LOBBY", Qt::AlignLeft),
            Header("GAME", "CORE", Qt::AlignLeft),
            Header("BLINDS", "CORE", Qt::AlignLeft),
            Header("STAKES", "CORE", Qt::AlignHCenter),
            Header("LIMIT", "CORE", Qt::AlignRight),
            Header("PLAYERS", "CORE", Qt::AlignRight),
            Header(beams ? "SEATCOUNT" : "WAITING", "CORE", Qt::AlignRight),
            Header("AVGPOT", "CORE", Qt::AlignRight),
            Header("PLAYERSPERFLOP", "CORE", Qt::AlignRight),
            Header("HANDSPERHOUR", "CORE", Qt::AlignRight),
        });
        // A new list is a standard one, without the game column; SetListType shows it for a mixed
        // list.
        m_pModel->ShowColumn(CTableItem::ColGame, false);
    }
    m_pModel->ShowColumn(CTableItem::ColStakes, false);
}

CListModel* CGameListTables::GetModel()
{
    return m_pModel;
}

QString CGameListTables::GetListName()
{
    return m_pModel ? m_pModel->objectName() : QString();
}

// Switches between standard and mixed by showing or hiding the game column and renaming the model.
// The rows are not touched, and the stakes column stays hidden in both.
void CGameListTables::SetListType(bool mixed)
{
    if (!m_pModel)
        return;
    m_pModel->ShowColumn(CTableItem::ColGame, mixed);
    m_pModel->ShowColumn(CTableItem::ColStakes, false);
    m_pModel->setObjectName(mixed ? MixedName : StandardName);
}

void CGameListTables::UpdateTimer()
{
    RequestTableMainInfo();
}

void CGameListTables::RequestTableMainInfo()
{
    CLobbyPacketController::RequestTableMainInfo(m_qMainInfo);
}

// True means that the tag was one of this list's, not that its record could be read. Payloads that
// are neither a record nor framing give false.
bool CGameListTables::ProcessListCachingPacket(QByteArray payload)
{
    const quint32 tag = PayloadTag(payload);
    // Whatever else the list reads sees the closed tables gone.
    if (tag != KvTag("TDE5") && tag != KvTag("TDE6"))
        FlushRemovals();
    switch (tag) {
    case KvTag("TDE5"): ProcessTableChangedPacketV5(payload); return true;
    case KvTag("TDE6"): ProcessTableChangedPacketV6(payload); return true;
    case KvTag("TD5R"): ProcessTableMainInfoPacket(payload); return true;
    default: {
        const bool framed = ProcessFraming(payload, {KvTag("TDE5"), KvTag("TDE3"), KvTag("TDE6")});
        if (framed && payload.startsWith("LDEL")) {
            ListTransferProbe::TransferBegun();
            // Held from the start of a transfer to its end. A second start without an end in
            // between keeps the object already there.
            if (!m_pReadAhead)
                m_pReadAhead = std::make_unique<TableMainInfo::CReadAhead>();
        }
        // ProcessFraming has already asked for the missing main information by now, so the
        // read-ahead is still alive during that request.
        if (framed && payload.startsWith("LEND"))
            m_pReadAhead.reset();
        if (framed && payload.startsWith("LEND") && lcLobbyLists().isDebugEnabled())
            LogShownRows({}, true, true);
        return framed;
    }
    }
}

// Both record versions are read into the newer structure, so what follows needs no distinction
// between them. A record too short for its own fields is dropped whole and changes no row.
bool CGameListTables::ProcessChangeRecord(const QByteArray& payload)
{
    _TABLE_LIST_ITEM_TDE6 record;
    if (!TableListRecords::ReadChangeRecord(payload, &record)) {
        qCWarning(lcLobby) << "dropping a table change record of" << payload.size()
                           << "bytes: its fields run past its end";
        return false;
    }
    return UpdateTable(&record);
}

bool CGameListTables::ProcessTableChangedPacketV5(QByteArray payload)
{
    // Public and callable without the dispatcher, hence the second look at the tag.
    return PayloadTag(payload) == KvTag("TDE5") && ProcessChangeRecord(payload);
}

bool CGameListTables::ProcessTableChangedPacketV6(QByteArray payload)
{
    return PayloadTag(payload) == KvTag("TDE6") && ProcessChangeRecord(payload);
}

bool CGameListTables::UpdateTable(_TABLE_LIST_ITEM_TDE6* pRecord)
{
    using namespace TableListRecords;
    if (!pRecord || !m_pModel)
        return false;
    // A list state other than 1 takes the table off the list, but only if the record says that it
    // carries the field. The result is false when the list has no such row.
    if ((pRecord->usFlags & FlagListState) && pRecord->ucListState != 1)
        return RemoveTable(pRecord->ulID);
    // Rows still waiting for removal have to go before the lookup. A table closed and announced
    // again under the same id would otherwise be updated in its old row and then vanish with it.
    FlushRemovals();
    CListAbstractItem* item = FindItem(pRecord->ulID);
    CTableItem* table = item ? static_cast<CTableItem*>(item->GetParent()) : nullptr;
    if (!table) {
        // Only a record with every field can make a row. A partial change for an unknown table is
        // ignored, since the missing values are not known.
        if (pRecord->usFlags == FlagsComplete)
            return AddNewTable(pRecord);
        return false;
    }
    const quint16 flags = pRecord->usFlags;
    {
        // One change announced for the record, not one per field.
        const QSignalBlocker blocker(item);
        // Each field is read only under its own flag; the others hold nothing from the server.
        if (flags & FlagTimestamp)
            table->UpdateMainDataTimestamp(pRecord->ulTimestamp);
        if (flags & FlagConfigBits)
            table->UpdateConfigurationBits(pRecord->ullConfigBits);
        if (flags & FlagCurrentPlayers)
            table->UpdateCurrentPlayers(pRecord->ucCurrentPlayers);
        if (flags & FlagWaitingPlayers)
            table->UpdateWaitingPlayers(pRecord->ucWaitingPlayers);
        if (flags & FlagAveragePot)
            table->UpdateAveragePot(pRecord->ulAveragePot);
        if (flags & FlagPlayersPerFlop)
            table->UpdatePlayersPerFlop(pRecord->ucPlayersPerFlop);
        if (flags & FlagHandsPerHour)
            table->UpdateHandsPerHour(pRecord->ucHandsPerHour);
    }
    // The blocker has ended with the scope above, so this one signal gets through and stands for
    // all fields changed.
    item->DataChanged();
    // Checked after the update because a new timestamp can make the held main information
    // outdated. Tables are asked for by their own id, unlike sit-and-gos.
    if (!table->IsMainInfoValid())
        m_qMainInfo.Enqueue(pRecord->ulID);
    return true;
}

bool CGameListTables::AddNewTable(_TABLE_LIST_ITEM_TDE6* pRecord)
{
    // A complete record can still describe a table that is not listed, and such a record makes no
    // row.
    if (!pRecord || !m_pModel || pRecord->ucListState != 1)
        return false;
    auto* table = new CTableItem(pRecord->ulID, pRecord->ulTimestamp, pRecord->ullConfigBits, pRecord->ucCurrentPlayers,
                                 pRecord->ucWaitingPlayers, pRecord->ulAveragePot, pRecord->ucPlayersPerFlop,
                                 pRecord->ucHandsPerHour);
    if (!table->IsMainInfoValid())
        m_qMainInfo.Enqueue(pRecord->ulID);
    // The result is that of AddRow; after false the table object is no longer to be used.
    return AddRow(pRecord->ulID, table->GetModelItem());
}

bool CGameListTables::RemoveTable(unsigned int id)
{
    // Only queues the id. Tables closed in one wave leave the model together at the next flush.
    return QueueRemoval(id);
}

// Takes the records of a reply into the cache and the rows. A reply that cannot be read changes
// nothing; one that is merely short is logged and its whole records are used.
bool CGameListTables::ProcessTableMainInfoPacket(QByteArray payload)
{
    QList<_LL_TABLE_MAIN_INFO> records;
    bool complete = false;
    if (!TableListRecords::ReadMainInfoReply(payload, &records, &complete))
        return false;
    if (!complete)
        LogShortReply("table", payload, records.size());
    // The count is taken only once nothing more is to be asked for: a walk
    // of the whole list per reply made the benchmark pay for its own line.
    const bool lastAsked = m_qMainInfo.IsEmpty();
    TakeReply([this, &records] {
        for (const _LL_TABLE_MAIN_INFO& info : qAsConst(records)) {
            // The cache comes first and does not depend on the row, so data for a table that has
            // since left the list is kept as well.
            TableMainInfo::UpdateTableMainInfo(info);
            if (CListAbstractItem* item = FindItem(info.ulID)) {
                if (auto* table = static_cast<CTableItem*>(item->GetParent()))
                    table->UpdateMainData(&info);
            }
        }
    });
    // The value of lastAsked dates from before TakeReply, which can itself send from the queue.
    // Row logging needs only its own category, while the count also needs the queue to have been
    // empty at that time.
    if (lcLobbyRows().isDebugEnabled() || (lastAsked && lcLobbyLists().isDebugEnabled()))
        LogShownRows(records, false, lastAsked);
    return true;
}

// Writes two independent kinds of debug output: one line for each table of the reply, and a count
// over the whole list. At the end of a transfer it gets no records, so only the count can appear.
void CGameListTables::LogShownRows(const QList<_LL_TABLE_MAIN_INFO>& records, bool transferEnded,
                                   bool count) const
{
    if (!m_pModel)
        return;
    const QLatin1String list(m_eListType == LobbyGameList::LISTTYPE_BEAMS ? "beam" : "table");
    if (lcLobbyRows().isDebugEnabled()) {
        for (const _LL_TABLE_MAIN_INFO& info : records) {
            // The texts are read back through the model, so the line shows what a view would
            // display. A table without a row gives an invalid index and is passed over.
            const QModelIndex row = m_pModel->GetIndex(info.ulID);
            if (row.isValid())
                qCDebug(lcLobbyRows).noquote()
                    << QStringLiteral("%1 row %2 shown: \"%3\" blinds \"%4\"")
                           .arg(list)
                           .arg(info.ulID)
                           .arg(row.sibling(row.row(), CTableItem::ColName).data().toString(),
                                row.sibling(row.row(), CTableItem::ColBlinds).data().toString());
        }
    }
    // Tested again because row logging alone can bring the call here, and the walk over all rows
    // is worth its time only if the result is printed.
    if (!count || !lcLobbyLists().isDebugEnabled())
        return;
    int shown = 0;
    for (int i = 0; i < m_pModel->rowCount(); ++i) {
        CListAbstractItem* item = m_pModel->ItemAt(i);
        auto* table = item ? static_cast<CTableItem*>(item->GetParent()) : nullptr;
        // Only rows with valid main information count as shown. With 200 rows of which 150 have
        // it, the probe gets 150 of 200.
        shown += table && table->IsMainInfoValid() ? 1 : 0;
    }
    ListTransferProbe::LogShown(list, shown, m_pModel->rowCount(), transferEnded, m_iLoggedShown);
}
