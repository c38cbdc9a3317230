/*
 * Keeps the sit-and-go rows in step with the change records and fills in their main information as
 * replies arrive. A change record updates, adds or removes a row and may queue a main-information
 * id; UpdateTimer hands that queue to the packet controller. Because a reply names a main
 * information and not a row, m_hashMainInfoSngs leads from its id back to the rows listed with it.
 * That hash has to be filled as rows are added and emptied when a new transfer begins.
 */
#include "CQMLGameListSNGs.h"

#include "CLobbyPacketController.h"
#include "CQMLListModel.h"
#include "CQMLSNGItem.h"
#include "LobbyLog.h"
#include "SNGMainInfo.h"
#include "Tags.h"

#include <QSignalBlocker>

using namespace TournamentListRecords;

CQMLGameListSNGs::CQMLGameListSNGs()
{
    CreateModel();
}

CQMLGameListSNGs::~CQMLGameListSNGs() = default;

void CQMLGameListSNGs::CreateModel()
{
    if (!m_pModel)
        m_pModel = new CQMLListModel(new CQMLSNGItem(), nullptr);
}

CQMLListModel* CQMLGameListSNGs::GetModel()
{
    return m_pModel;
}

QString CQMLGameListSNGs::GetListName()
{
    return m_pModel ? m_pModel->objectName() : QString();
}

void CQMLGameListSNGs::UpdateTimer()
{
    RequestSNGMainInfo();
}

void CQMLGameListSNGs::RequestSNGMainInfo()
{
    CLobbyPacketController::RequestSNGMainInfo(m_queueMainInfoRequest);
}

bool CQMLGameListSNGs::ProcessListCachingPacket(QByteArray packet)
{
    // The result tells whose payload it was, not whether it could be used: a record dropped as
    // malformed still returns true.
    switch (PayloadTag(packet)) {
    case KvTag("SAG5"):
    case KvTag("SAG6"): ProcessSNGChangedPacket(packet); return true;
    case KvTag("SGD5"): ProcessSNGMainInfoPacketV5(packet); return true;
    case KvTag("SGD6"): ProcessSNGMainInfoPacketV6(packet); return true;
    default: break;
    }
    if (!ProcessFraming(packet, {KvTag("SAG6"), KvTag("SAG5"), KvTag("SAG3")}))
        return false;
    // The rows went with ProcessFraming, so their ids go too; otherwise a new transfer would
    // append the same ids again. "LEND" leaves the hash alone, since replies still need it.
    if (PayloadTag(packet) == KvTag("LDEL"))
        m_hashMainInfoSngs.clear();
    return true;
}

CQMLSNGItem* CQMLGameListSNGs::FindSNG(quint32 id) const
{
    return m_pModel ? static_cast<CQMLSNGItem*>(m_pModel->find(id)) : nullptr;
}

bool CQMLGameListSNGs::ProcessSNGChangedPacket(QByteArray packet)
{
    const quint32 tag = PayloadTag(packet);
    if (tag != KvTag("SAG5") && tag != KvTag("SAG6"))
        return false;
    _SNG_LIST_ITEM_SAG5 record;
    if (!ReadSNGChange(packet, &record)) {
        qCWarning(lcLobby) << "dropping a sit-and-go change record of" << packet.size()
                           << "bytes: its fields run past its end";
        return false;
    }
    return UpdateSNG(&record);
}

bool CQMLGameListSNGs::UpdateSNG(_SNG_LIST_ITEM_SAG5* pRecord)
{
    if (!pRecord || !m_pModel)
        return false;
    const quint16 flags = pRecord->usFlags;
    // Status 0 means the sit-and-go is gone. It is tested before the lookup, so such a record
    // never adds a row.
    if ((flags & SngStatus) && pRecord->ucStatus == 0)
        return RemoveSNG(pRecord->ulID);
    CQMLSNGItem* pRow = FindSNG(pRecord->ulID);
    // A row can be built only from a record with the full set of flags; a partial change to an
    // unknown id is ignored and returns false.
    if (!pRow)
        return flags == SngComplete && AddNewSNG(pRecord);
    // Taken before the update, so that a row which becomes hidden is announced even if no visible
    // field came with the record.
    const bool wasValid = pRow->IsMainInfoValid();
    {
        const QSignalBlocker blocker(pRow);
        // A new version of the main information the row was listed with
        // hides it until it is read: its buy-in may have changed.
        if ((flags & SngMainInfo) && m_hashMainInfoSngs.value(pRecord->ulMainInfoID).contains(pRecord->ulID))
            pRow->UpdateMainDataTimestamp(pRecord->ulTimestamp, pRecord->ulMainInfoID);
        if (flags & SngCurrentPlayers)
            pRow->UpdateCurrentPlayers(pRecord->ucCurrentPlayers);
        if (flags & SngLevel)
            pRow->UpdateLevel(pRecord->ucLevel);
    }
    // Signals were blocked above, so this is the one announcement for the record. With players and
    // level both set it fires once; with only SngMainInfo set it fires only if the row's validity
    // changed.
    if ((flags & (SngCurrentPlayers | SngLevel)) || wasValid != pRow->IsMainInfoValid())
        pRow->NotifyChanged();
    // The queue takes main-information ids, not row ids, and the record's id is used only when its
    // flag says it is there.
    if (!pRow->IsMainInfoValid() && (flags & SngMainInfo))
        m_queueMainInfoRequest.Enqueue(pRecord->ulMainInfoID);
    return true;
}

bool CQMLGameListSNGs::AddNewSNG(_SNG_LIST_ITEM_SAG5* pRecord)
{
    if (!pRecord || !m_pModel || pRecord->ucStatus == 0)
        return false;
    auto* pRow = new CQMLSNGItem(pRecord->ulID, pRecord->ulTimestamp, pRecord->ulMainInfoID,
                                 pRecord->ucCurrentPlayers, pRecord->ucLevel, pRecord->ucStatus);
    if (!pRow->IsMainInfoValid())
        m_queueMainInfoRequest.Enqueue(pRecord->ulMainInfoID);
    if (!m_pModel->appendRow(pRow))
        return false;
    // Entered only after the model accepted the row, so a refused row leaves no id behind.
    m_hashMainInfoSngs[pRecord->ulMainInfoID].append(pRecord->ulID);
    return true;
}

bool CQMLGameListSNGs::RemoveSNG(quint32 id)
{
    return m_pModel && m_pModel->removeRow(id);
}

bool CQMLGameListSNGs::ProcessSNGMainInfoPacketV5(QByteArray packet)
{
    return PayloadTag(packet) == KvTag("SGD5") && ProcessReply(packet);
}

bool CQMLGameListSNGs::ProcessSNGMainInfoPacketV6(QByteArray packet)
{
    return PayloadTag(packet) == KvTag("SGD6") && ProcessReply(packet);
}

bool CQMLGameListSNGs::ProcessReply(const QByteArray& packet)
{
    QList<_LL_SNG_MAIN_INFO> records;
    bool complete = false;
    if (!ReadSNGReply(packet, &records, &complete, EReplyNames::Qml)) {
        qCWarning(lcLobby) << "dropping a sit-and-go main-information reply of" << packet.size() << "bytes";
        return false;
    }
    if (!complete)
        qCWarning(lcLobby) << "sit-and-go main information of" << packet.size() << "bytes holds" << records.size()
                           << "whole records of those it announces";
    // The lambda may capture records by reference because TakeReply runs it before returning.
    TakeReply([this, &records] {
        for (const _LL_SNG_MAIN_INFO& info : qAsConst(records)) {
            SNGMainInfo::UpdateSNGMainInfo(info);
            // If main information 7 was listed with rows 101 and 102 and 101 has since been
            // removed, FindSNG(101) gives null and only 102 is updated. An id without rows gives
            // an empty list, and the record is still cached.
            const QList<unsigned int> rows = m_hashMainInfoSngs.value(info.ulID);
            for (unsigned int id : rows) {
                if (CQMLSNGItem* pRow = FindSNG(id))
                    TakeMainData(pRow, [pRow, &info] { pRow->UpdateMainData(&info); });
            }
        }
    });
    return true;
}
