/*
 * Keeps the scheduled tournament rows in step with the change records and completes them from
 * main-information replies. A change record goes through UpdateTournament, which updates, adds or
 * removes a row and queues its id while its main information isn't valid. UpdateTimer passes the
 * queue to the packet controller, and ProcessReply stores what comes back and updates the rows. A
 * tournament and its main information share one id, so a reply finds its row directly in the
 * model.
 */
#include "CQMLGameListTournaments.h"

#include "CLobbyPacketController.h"
#include "CQMLListModel.h"
#include "CQMLTournamentItem.h"
#include "LobbyLog.h"
#include "Tags.h"
#include "TournamentMainInfo.h"

#include <QSignalBlocker>

using namespace TournamentListRecords;

CQMLGameListTournaments::CQMLGameListTournaments()
{
    CreateModel();
}

CQMLGameListTournaments::~CQMLGameListTournaments() = default;

void CQMLGameListTournaments::CreateModel()
{
    if (!m_pModel)
        m_pModel = new CQMLListModel(new CQMLTournamentItem(), nullptr);
}

CQMLListModel* CQMLGameListTournaments::GetModel()
{
    return m_pModel;
}

QString CQMLGameListTournaments::GetListName()
{
    return m_pModel ? m_pModel->objectName() : QString();
}

CTranslationItem CQMLGameListTournaments::GetInfoString(quint32 id)
{
    // An id that is no longer listed gives an empty item, so callers needn't check for the row
    // first.
    const CQMLTournamentItem* pRow = FindTournament(id);
    return pRow ? pRow->GetInfoString() : CTranslationItem();
}

void CQMLGameListTournaments::UpdateTimer()
{
    RequestTournamentMainInfo();
}

void CQMLGameListTournaments::RequestTournamentMainInfo()
{
    CLobbyPacketController::RequestTournamentMainInfo(m_queueMainInfoRequest);
}

bool CQMLGameListTournaments::ProcessListCachingPacket(QByteArray packet)
{
    switch (PayloadTag(packet)) {
    case KvTag("TRN5"):
    case KvTag("TRN6"): ProcessTournamentChangedPacket(packet); return true;
    case KvTag("TRD5"): ProcessTournamentMainInfoPacketV5(packet); return true;
    case KvTag("TRD6"): ProcessTournamentMainInfoPacketV6(packet); return true;
    // Whatever isn't a change record or a reply can only be framing; the record tags passed along
    // tell ProcessFraming which transfers concern this list.
    default: return ProcessFraming(packet, {KvTag("TRN6"), KvTag("TRN5"), KvTag("TRN3")});
    }
}

CQMLTournamentItem* CQMLGameListTournaments::FindTournament(quint32 id) const
{
    return m_pModel ? static_cast<CQMLTournamentItem*>(m_pModel->find(id)) : nullptr;
}

bool CQMLGameListTournaments::ProcessTournamentChangedPacket(QByteArray packet)
{
    // The tag is tested again because this method is public and can be called without the switch
    // above.
    const quint32 tag = PayloadTag(packet);
    if (tag != KvTag("TRN5") && tag != KvTag("TRN6"))
        return false;
    _TOURNAMENT_LIST_ITEM_TRN5 record;
    if (!ReadTournamentChange(packet, &record)) {
        qCWarning(lcLobby) << "dropping a tournament change record of" << packet.size()
                           << "bytes: its fields run past its end";
        return false;
    }
    return UpdateTournament(&record);
}

bool CQMLGameListTournaments::UpdateTournament(_TOURNAMENT_LIST_ITEM_TRN5* pRecord)
{
    if (!pRecord || !m_pModel)
        return false;
    const quint16 flags = pRecord->usFlags;
    // Status 0 takes the tournament off the list. Since it returns here, UpdateStatus below never
    // receives 0.
    if ((flags & TrnStatus) && pRecord->ucStatus == 0)
        return RemoveTournament(pRecord->ulID);
    CQMLTournamentItem* pRow = FindTournament(pRecord->ulID);
    // Only a record with exactly the complete set of flags can create a row; a partial one for an
    // unknown id changes nothing and returns false.
    if (!pRow)
        return flags == TrnComplete && AddNewTournament(pRecord);
    // Remembered so that a change of validity alone is still announced. A record that only brings
    // a new timestamp sets none of the four flags tested below, yet if it turns the row from valid
    // to invalid, true differs from false and NotifyChanged runs.
    const bool wasValid = pRow->IsMainInfoValid();
    {
        // One change for the record: the proxy re-places the row once.
        const QSignalBlocker blocker(pRow);
        // A new version of the main information hides the row until it is
        // read: its buy-in may have changed.
        if (NamesHeldVersion(*pRecord))
            pRow->UpdateMainDataTimestamp(pRecord->ulTimestamp);
        // These fields change independently of the main information, so they are applied even
        // while the row is hidden and are current when it appears.
        if (flags & TrnStartTime)
            pRow->UpdateStartTime(pRecord->ulStartTime);
        if (flags & TrnRegistrationStart)
            pRow->UpdateRegistrationStartTime(pRecord->ulRegistrationStartTime);
        if (flags & TrnCurrentPlayers)
            pRow->UpdateCurrentPlayers(pRecord->ulCurrentPlayers);
        if (flags & TrnStatus)
            pRow->UpdateStatus(pRecord->ucStatus);
    }
    if ((flags & (TrnStartTime | TrnRegistrationStart | TrnCurrentPlayers | TrnStatus)) ||
        wasValid != pRow->IsMainInfoValid())
        pRow->NotifyChanged();
    // Unlike the announcement, the request depends only on the row's present state: a row still
    // waiting is queued again by any change record.
    if (!pRow->IsMainInfoValid())
        m_queueMainInfoRequest.Enqueue(pRecord->ulID);
    return true;
}

bool CQMLGameListTournaments::AddNewTournament(_TOURNAMENT_LIST_ITEM_TRN5* pRecord)
{
    // Repeats the checks of UpdateTournament for direct callers. The flags aren't tested here, so
    // every field read below must have been filled.
    if (!pRecord || !m_pModel || pRecord->ucStatus == 0)
        return false;
    auto* pRow = new CQMLTournamentItem(pRecord->ulID, pRecord->ulTimestamp, pRecord->ulStartTime,
                                        pRecord->ulRegistrationStartTime, pRecord->ulCurrentPlayers,
                                        pRecord->ucStatus);
    // Done before appendRow, so the new row isn't used after it is handed over. The id is queued
    // even if the model then refuses the row.
    if (!pRow->IsMainInfoValid())
        m_queueMainInfoRequest.Enqueue(pRecord->ulID);
    return m_pModel->appendRow(pRow);
}

bool CQMLGameListTournaments::RemoveTournament(quint32 id)
{
    return m_pModel && m_pModel->removeRow(id);
}

bool CQMLGameListTournaments::ProcessTournamentMainInfoPacketV5(QByteArray packet)
{
    return PayloadTag(packet) == KvTag("TRD5") && ProcessReply(packet);
}

bool CQMLGameListTournaments::ProcessTournamentMainInfoPacketV6(QByteArray packet)
{
    return PayloadTag(packet) == KvTag("TRD6") && ProcessReply(packet);
}

bool CQMLGameListTournaments::ProcessReply(const QByteArray& packet)
{
    QList<_LL_TOURN_MAIN_INFO> records;
    bool complete = false;
    if (!ReadTournamentReply(packet, &records, &complete, EReplyNames::Qml)) {
        qCWarning(lcLobby) << "dropping a tournament main-information reply of" << packet.size() << "bytes";
        return false;
    }
    // An incomplete reply isn't dropped: the records that were read whole are stored and shown as
    // usual.
    if (!complete)
        qCWarning(lcLobby) << "tournament main information of" << packet.size() << "bytes holds" << records.size()
                           << "whole records of those it announces";
    // All records of the reply share one transaction, and the next requests go out after it has
    // ended. The references captured stay valid because the lambda runs within this call.
    TakeReply([this, &records] {
        for (const _LL_TOURN_MAIN_INFO& info : qAsConst(records)) {
            TournamentMainInfo::UpdateTournMainInfo(info);
            // The cache above is updated whether or not the tournament is still listed; a removed
            // one has no row to change.
            if (CQMLTournamentItem* pRow = FindTournament(info.ulID))
                TakeMainData(pRow, [pRow, &info] { pRow->UpdateMainData(&info); });
        }
    });
    return true;
}
