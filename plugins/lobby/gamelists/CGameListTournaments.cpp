/*
 * Keeps the lobby's tournament rows in step with the payloads handed to it.
 * ProcessListCachingPacket sorts a payload by its tag: change records go to UpdateTournament,
 * which changes, adds or removes a row, and main-information replies go to ProcessMainInfoReply,
 * which fills the cache and then the row. The two paths meet in m_qMainInfo: a row without valid
 * main information puts its id there, and UpdateTimer passes the queue on so that it is asked for.
 * Closed tournaments are only queued for removal, so FlushRemovals has to run before the rows are
 * looked up.
 */
#include "CGameListTournaments.h"

#include "CListAbstractItem.h"
#include "CListModel.h"
#include "CLobbyPacketController.h"
#include "CTournamentItem.h"
#include "LobbyLog.h"
#include "Tags.h"
#include "TournamentMainInfo.h"

#include <QSignalBlocker>

namespace {
CHeaderSection Header(const char* key, const char* area)
{
    CTranslationItem text;
    text.SetTranslationKey(QLatin1String(key), QLatin1String(area));
    return CHeaderSection(text, Qt::AlignLeft | Qt::AlignVCenter);
}

// The cast is unchecked, so the item's parent has to be a CTournamentItem; a null item gives a
// null row.
CTournamentItem* RowOf(CListAbstractItem* item)
{
    return item ? static_cast<CTournamentItem*>(item->GetParent()) : nullptr;
}
} // namespace

CGameListTournaments::CGameListTournaments()
{
    CreateModel();
}

CGameListTournaments::~CGameListTournaments() = default;

void CGameListTournaments::CreateModel()
{
    // The constructor has already made the model, so a later call ends here and the rows in it
    // stay.
    if (m_pModel)
        return;
    m_pModel = new CListModel(nullptr, QStringLiteral("TournamentList"));
    // The seven headers match ColumnCount, and their order is the order of the columns.
    m_pModel->CreateList({
        Header("DATE", "CORE"),
        Header("TOURNAMENTNAME", "CORE"),
        Header("HEADER_ICONS", "LOBBY"),
        Header("GAME", "CORE"),
        Header("BUYIN", "CORE"),
        Header("PLAYERS", "CORE"),
        Header("STATUS", "CORE"),
    });
}

CListModel* CGameListTournaments::GetModel()
{
    return m_pModel;
}

QString CGameListTournaments::GetListName()
{
    return m_pModel ? m_pModel->objectName() : QString();
}

CTranslationItem CGameListTournaments::GetInfoString(unsigned int id)
{
    CTournamentItem* row = RowOf(FindItem(id));
    return row ? row->GetInfoString() : CTranslationItem();
}

void CGameListTournaments::UpdateTimer()
{
    RequestTournamentMainInfo();
}

void CGameListTournaments::RequestTournamentMainInfo()
{
    CLobbyPacketController::RequestTournamentMainInfo(m_qMainInfo);
}

bool CGameListTournaments::ProcessListCachingPacket(QByteArray payload)
{
    const quint32 tag = PayloadTag(payload);
    // Whatever else the list reads sees the closed tournaments gone.
    if (tag != KvTag("TRN5") && tag != KvTag("TRN6"))
        FlushRemovals();
    // True means that the tag belongs to this list, not that the payload was applied: a change
    // record dropped as too short still gives true.
    switch (tag) {
    case KvTag("TRN5"):
    case KvTag("TRN6"): ProcessTournamentChangedPacket(payload); return true;
    case KvTag("TRD5"): ProcessTournamentMainInfoPacketV5(payload); return true;
    case KvTag("TRD6"): ProcessTournamentMainInfoPacketV6(payload); return true;
    default: return ProcessFraming(payload, {KvTag("TRN6"), KvTag("TRN5"), KvTag("TRN3")});
    }
}

bool CGameListTournaments::ProcessTournamentChangedPacket(QByteArray payload)
{
    _TOURNAMENT_LIST_ITEM_TRN5 record;
    if (!TournamentListRecords::ReadTournamentChange(payload, &record)) {
        qCWarning(lcLobby) << "dropping a tournament change record of" << payload.size()
                           << "bytes: its fields run past its end";
        return false;
    }
    return UpdateTournament(&record);
}

bool CGameListTournaments::UpdateTournament(_TOURNAMENT_LIST_ITEM_TRN5* pRecord)
{
    using namespace TournamentListRecords;
    if (!pRecord || !m_pModel)
        return false;
    const quint16 flags = pRecord->usFlags;
    // The status counts only when its flag is set; a record that carries just a player count must
    // not close the tournament because its status field reads 0.
    if ((flags & TrnStatus) && pRecord->ucStatus == 0) {
        RemoveTournament(pRecord->ulID);
        return true;
    }
    // Consecutive closures return above and gather in the queue. The first other change flushes
    // them before the lookup, so it cannot find a row that is about to go.
    FlushRemovals();
    CListAbstractItem* item = FindItem(pRecord->ulID);
    CTournamentItem* row = RowOf(item);
    // A new row needs every field, so only the full set of flags may make one; a player count for
    // an unknown id returns false and changes nothing.
    if (!row)
        return flags == TrnComplete && AddNewTournament(pRecord);
    {
        // One change announced for the record, not one per field.
        const QSignalBlocker blocker(item);
        if (NamesHeldVersion(*pRecord))
            row->UpdateMainDataTimestamp(pRecord->ulTimestamp);
        if (flags & TrnStartTime)
            row->UpdateStartTime(pRecord->ulStartTime);
        if (flags & TrnRegistrationStart)
            row->UpdateRegistrationStartTime(pRecord->ulRegistrationStartTime);
        if (flags & TrnCurrentPlayers)
            row->UpdateCurrentPlayers(pRecord->ulCurrentPlayers);
        if (flags & TrnStatus)
            row->UpdateStatus(pRecord->ucStatus);
    }
    // Sent once the blocker's scope has ended, since the blocker would have swallowed it.
    item->DataChanged();
    if (!row->IsMainInfoValid())
        m_qMainInfo.Enqueue(pRecord->ulID);
    return true;
}

bool CGameListTournaments::AddNewTournament(_TOURNAMENT_LIST_ITEM_TRN5* pRecord)
{
    // Status 0 marks a closed tournament, which must not get a row.
    if (!pRecord || !m_pModel || pRecord->ucStatus == 0)
        return false;
    auto* row = new CTournamentItem(pRecord->ulID, pRecord->ulTimestamp, pRecord->ulStartTime,
                                    pRecord->ulRegistrationStartTime, pRecord->ulCurrentPlayers, pRecord->ucStatus);
    if (!row->IsMainInfoValid())
        m_qMainInfo.Enqueue(pRecord->ulID);
    // The list is given the model item, not the row; RowOf finds the way back through the item's
    // parent.
    return AddRow(pRecord->ulID, row->GetModelItem());
}

bool CGameListTournaments::RemoveTournament(unsigned int id)
{
    return QueueRemoval(id);
}

bool CGameListTournaments::ProcessTournamentMainInfoPacketV5(QByteArray payload)
{
    return PayloadTag(payload) == KvTag("TRD5") && ProcessMainInfoReply(payload);
}

bool CGameListTournaments::ProcessTournamentMainInfoPacketV6(QByteArray payload)
{
    return PayloadTag(payload) == KvTag("TRD6") && ProcessMainInfoReply(payload);
}

bool CGameListTournaments::ProcessMainInfoReply(const QByteArray& payload)
{
    QList<_LL_TOURN_MAIN_INFO> records;
    bool complete = false;
    if (!TournamentListRecords::ReadTournamentReply(payload, &records, &complete))
        return false;
    // A reply cut short is logged but not dropped: the records that could be read are still
    // applied below.
    if (!complete)
        LogShortReply("tournament", payload, records.size());
    // The lambda holds the records by reference, so it must not outlive this call.
    TakeReply([this, &records] {
        for (const _LL_TOURN_MAIN_INFO& info : qAsConst(records)) {
            // The cache is filled whether or not the tournament has a row here; a failed lookup
            // skips only the row.
            TournamentMainInfo::UpdateTournMainInfo(info);
            if (CTournamentItem* row = RowOf(FindItem(info.ulID)))
                row->UpdateMainData(&info);
        }
    });
    return true;
}
