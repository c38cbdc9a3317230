/*
 * Keeps the table rows in step with the change records, asks for main information the rows lack
 * and applies the replies. Change records of both versions end in UpdateTable, which updates, adds
 * or removes a row and queues its id while its main information isn't valid. A reply is stored and
 * applied within TakeReply, which also sends the next requests. From "LDEL" to "LEND" a read-ahead
 * of the cache is held for the rows being built. Counts of shown rows are logged along the way for
 * debugging.
 */
#include "CQMLGameListTables.h"

#include "CLobbyPacketController.h"
#include "CQMLListModel.h"
#include "CQMLTableItem.h"
#include "ListTransferProbe.h"
#include "LobbyLog.h"
#include "TableMainInfo.h"
#include "Tags.h"

#include <QSignalBlocker>

CQMLGameListTables::CQMLGameListTables()
{
    CreateModel();
    // Rows held back are not shown yet: the count waits for them.
    connect(m_pModel, &CQMLListModel::signal_ChangesFlushed, this, [this] {
        // While ids are still queued more rows will follow, so a count now would be only an
        // intermediate one.
        if (m_queueMainInfoRequest.IsEmpty())
            LogShownRows(false);
    });
}

CQMLGameListTables::~CQMLGameListTables() = default;

void CQMLGameListTables::CreateModel()
{
    if (!m_pModel)
        m_pModel = new CQMLListModel(new CQMLTableItem(), nullptr);
}

CQMLListModel* CQMLGameListTables::GetModel()
{
    return m_pModel;
}

void CQMLGameListTables::SetListType(bool) {}

QString CQMLGameListTables::GetListName()
{
    return m_pModel ? m_pModel->objectName() : QString();
}

void CQMLGameListTables::UpdateTimer()
{
    RequestTableMainInfo();
}

void CQMLGameListTables::RequestTableMainInfo()
{
    CLobbyPacketController::RequestTableMainInfo(m_queueMainInfoRequest);
}

bool CQMLGameListTables::ProcessListCachingPacket(QByteArray packet)
{
    switch (PayloadTag(packet)) {
    case KvTag("TDE5"): ProcessTableChangedPacketV5(packet); return true;
    case KvTag("TDE6"): ProcessTableChangedPacketV6(packet); return true;
    case KvTag("TD5R"): ProcessTableMainInfoPacket(packet); return true;
    default: {
        const bool framed = ProcessFraming(packet, {KvTag("TDE5"), KvTag("TDE3"), KvTag("TDE6")});
        // ProcessFraming has already cleared the rows or sent the requests by now; what follows is
        // particular to tables. A second "LDEL" without an "LEND" between keeps the read-ahead
        // already held.
        if (framed && packet.startsWith("LDEL")) {
            ListTransferProbe::TransferBegun();
            if (!m_pReadAhead)
                m_pReadAhead = std::make_unique<TableMainInfo::CReadAhead>();
        }
        if (framed && packet.startsWith("LEND")) {
            m_pReadAhead.reset();
            LogShownRows(true);
        }
        return framed;
    }
    }
}

bool CQMLGameListTables::ProcessChangeRecord(const QByteArray& packet)
{
    _TABLE_LIST_ITEM_TDE6 record;
    // One reader serves both versions: whichever tag came, the fields arrive in the TDE6
    // structure, so UpdateTable needs no version check.
    if (!TableListRecords::ReadChangeRecord(packet, &record)) {
        qCWarning(lcLobby) << "dropping a table change record of" << packet.size()
                           << "bytes: its fields run past its end";
        return false;
    }
    return UpdateTable(&record);
}

bool CQMLGameListTables::ProcessTableChangedPacketV5(QByteArray packet)
{
    return PayloadTag(packet) == KvTag("TDE5") && ProcessChangeRecord(packet);
}

bool CQMLGameListTables::ProcessTableChangedPacketV6(QByteArray packet)
{
    return PayloadTag(packet) == KvTag("TDE6") && ProcessChangeRecord(packet);
}

CQMLTableItem* CQMLGameListTables::FindTable(quint32 id) const
{
    return m_pModel ? static_cast<CQMLTableItem*>(m_pModel->find(id)) : nullptr;
}

bool CQMLGameListTables::UpdateTable(_TABLE_LIST_ITEM_TDE6* pRecord)
{
    using namespace TableListRecords;
    if (!pRecord || !m_pModel)
        return false;
    const quint16 flags = pRecord->usFlags;
    // Any list state but 1 takes the table off the list. Without the flag the field isn't looked
    // at, so a record that carries only player counts can't remove a row.
    if ((flags & FlagListState) && pRecord->ucListState != 1)
        return RemoveTable(pRecord->ulID);
    CQMLTableItem* pTable = FindTable(pRecord->ulID);
    // An unknown id is added only from a record with every flag set, since the constructor in
    // AddNewTable reads all the fields. A partial record for it is ignored.
    if (!pTable)
        return flags == FlagsComplete && AddNewTable(pRecord);
    {
        // One change for the record, not one per field: the proxy re-places
        // the row once.
        const QSignalBlocker blocker(pTable);
        // Each field is applied only under its own flag. A record with just FlagCurrentPlayers and
        // FlagAveragePot changes those two values and leaves the other five as they were.
        if (flags & FlagTimestamp)
            pTable->UpdateMainDataTimestamp(pRecord->ulTimestamp);
        if (flags & FlagConfigBits)
            pTable->UpdateConfigurationBits(pRecord->ullConfigBits);
        if (flags & FlagCurrentPlayers)
            pTable->UpdateCurrentPlayers(pRecord->ucCurrentPlayers);
        if (flags & FlagWaitingPlayers)
            pTable->UpdateWaitingPlayers(pRecord->ucWaitingPlayers);
        if (flags & FlagAveragePot)
            pTable->UpdateAveragePot(pRecord->ulAveragePot);
        if (flags & FlagPlayersPerFlop)
            pTable->UpdatePlayersPerFlop(pRecord->ucPlayersPerFlop);
        if (flags & FlagHandsPerHour)
            pTable->UpdateHandsPerHour(pRecord->ucHandsPerHour);
    }
    pTable->NotifyChanged();
    // Checked after the timestamp was applied, because a newer timestamp can make the held
    // information out of date. A row still waiting is queued again by any change record, whatever
    // its flags.
    if (!pTable->IsMainInfoValid())
        m_queueMainInfoRequest.Enqueue(pRecord->ulID);
    return true;
}

bool CQMLGameListTables::AddNewTable(_TABLE_LIST_ITEM_TDE6* pRecord)
{
    // The state is tested here without its flag, so a direct caller must have filled the whole
    // record.
    if (!pRecord || !m_pModel || pRecord->ucListState != 1)
        return false;
    auto* pTable = new CQMLTableItem(pRecord->ulID, pRecord->ulTimestamp, pRecord->ullConfigBits,
                                     pRecord->ucCurrentPlayers, pRecord->ucWaitingPlayers, pRecord->ulAveragePot,
                                     pRecord->ucPlayersPerFlop, pRecord->ucHandsPerHour, pRecord->ucListState);
    // A row that finds valid main information when built needs no request. The check comes before
    // appendRow, so the row isn't touched after it is handed to the model.
    if (!pTable->IsMainInfoValid())
        m_queueMainInfoRequest.Enqueue(pRecord->ulID);
    return m_pModel->appendRow(pTable);
}

bool CQMLGameListTables::RemoveTable(quint32 id)
{
    return m_pModel && m_pModel->removeRow(id);
}

_TABLE_LIST_ITEM_TDE6* CQMLGameListTables::ConvertV5toV6(const _TABLE_LIST_ITEM_TDE5* pV5, _TABLE_LIST_ITEM_TDE6* pV6)
{
    return TableListRecords::ConvertV5toV6(pV5, pV6);
}

bool CQMLGameListTables::ProcessTableMainInfoPacket(QByteArray packet)
{
    QList<_LL_TABLE_MAIN_INFO> records;
    bool complete = false;
    if (!TableListRecords::ReadMainInfoReply(packet, &records, &complete, TableListRecords::ENameText::Latin1)) {
        qCWarning(lcLobby) << "dropping a table main-information reply of" << packet.size() << "bytes";
        return false;
    }
    if (!complete)
        qCWarning(lcLobby) << "table main information of" << packet.size() << "bytes holds" << records.size()
                           << "whole records of those it announces";
    // Counted only once nothing more is to be asked for (see the widget list).
    const bool lastAsked = m_queueMainInfoRequest.IsEmpty();
    // lastAsked had to be read before this call: TakeReply ends in UpdateTimer, which passes the
    // queue on to be requested and could leave it empty while a reply is still to come.
    TakeReply([this, &records] {
        for (const _LL_TABLE_MAIN_INFO& info : qAsConst(records)) {
            // The cache is updated even if the table has left the list meanwhile; only the row
            // update depends on finding it.
            TableMainInfo::UpdateTableMainInfo(info);
            if (CQMLTableItem* pTable = FindTable(info.ulID))
                TakeMainData(pTable, [pTable, &info] { pTable->UpdateMainData(&info); });
        }
    });
    // The last reply of a transfer shows its rows at once: nothing else
    // comes to join them in a batch.
    if (lastAsked && m_pModel)
        m_pModel->FlushChanges();
    // Counted after the flush, because LogShownRows leaves out rows whose change is still pending.
    if (lastAsked)
        LogShownRows(false);
    return true;
}

void CQMLGameListTables::LogShownRows(bool transferEnded)
{
    // Leaves before the walk over all rows when nobody would see the line.
    if (!m_pModel || !lcLobbyLists().isDebugEnabled())
        return;
    int shown = 0;
    for (int i = 0; i < m_pModel->rowCount(); ++i) {
        auto* pTable = static_cast<CQMLTableItem*>(m_pModel->itemAt(i));
        // Of three rows, one without main information and one waiting for its batch, only the
        // third counts: shown is 1 of 3.
        shown += pTable && pTable->IsMainInfoValid() && !m_pModel->IsChangePending(pTable->id()) ? 1 : 0;
    }
    ListTransferProbe::LogShown(QStringLiteral("qml table"), shown, m_pModel->rowCount(), transferEnded,
                                m_iLoggedShown);
}
