/*
 * Feeds the sit-and-go list from server records and keeps its rows supplied with main information.
 * A change record goes through ProcessListCachingPacket to UpdateSNG, which adds, updates or
 * removes a row and queues the main-information id when the row lacks valid data. The timer, the
 * end of a transfer and each reply send the next request from that queue. A reply goes into the
 * cache first and then, through the map from main-information id to row ids, to the rows that
 * share it.
 */
#include "CGameListSNGs.h"

#include "CListAbstractItem.h"
#include "CListModel.h"
#include "CLobbyPacketController.h"
#include "CSNGItem.h"
#include "LobbyLog.h"
#include "SNGMainInfo.h"
#include "Tags.h"

#include <QSignalBlocker>

namespace {
CHeaderSection SngHeader(const char* key, const char* area, Qt::Alignment alignment = Qt::AlignLeft)
{
    CTranslationItem text;
    text.SetTranslationKey(QLatin1String(key), QLatin1String(area));
    return CHeaderSection(text, alignment | Qt::AlignVCenter);
}

// The model holds an item whose parent is the row object. The cast relies on this list adding
// nothing but items of CSNGItem.
CSNGItem* SngRowOf(CListAbstractItem* item)
{
    return item ? static_cast<CSNGItem*>(item->GetParent()) : nullptr;
}
} // namespace

CGameListSNGs::CGameListSNGs()
{
    CreateModel();
}

CGameListSNGs::~CGameListSNGs() = default;

void CGameListSNGs::CreateModel()
{
    // A repeated call keeps the existing model and its rows.
    if (m_pModel)
        return;
    m_pModel = new CListModel(nullptr, QStringLiteral("SNGList"));
    m_pModel->CreateList({
        SngHeader("TRNREGDLG_TOURNNAME", "CORE"),
        SngHeader("HEADER_ICONS", "LOBBY"),
        SngHeader("GAME", "CORE"),
        SngHeader("BUYIN", "CORE"),
        SngHeader("PLAYERS", "CORE", Qt::AlignRight),
        SngHeader("STATUS", "CORE"),
    });
}

CListModel* CGameListSNGs::GetModel()
{
    return m_pModel;
}

QString CGameListSNGs::GetListName()
{
    return m_pModel ? m_pModel->objectName() : QString();
}

void CGameListSNGs::UpdateTimer()
{
    RequestSNGMainInfo();
}

void CGameListSNGs::RequestSNGMainInfo()
{
    CLobbyPacketController::RequestSNGMainInfo(m_qMainInfo);
}

void CGameListSNGs::ListCleared()
{
    // The map names rows by id, and those rows have just been cleared from the model.
    m_hMainInfo.clear();
}

// True means that the tag belongs to this list, even if the record itself was dropped as
// unreadable.
bool CGameListSNGs::ProcessListCachingPacket(QByteArray payload)
{
    const quint32 tag = PayloadTag(payload);
    // Whatever else the list reads sees the closed sit-and-gos gone.
    if (tag != KvTag("SAG5") && tag != KvTag("SAG6"))
        FlushRemovals();
    switch (tag) {
    case KvTag("SAG5"):
    case KvTag("SAG6"): ProcessSNGChangedPacket(payload); return true;
    case KvTag("SGD5"): ProcessSNGMainInfoPacketV5(payload); return true;
    case KvTag("SGD6"): ProcessSNGMainInfoPacketV6(payload); return true;
    default: return ProcessFraming(payload, {KvTag("SAG6"), KvTag("SAG5"), KvTag("SAG3")});
    }
}

bool CGameListSNGs::ProcessSNGChangedPacket(QByteArray payload)
{
    _SNG_LIST_ITEM_SAG5 record;
    if (!TournamentListRecords::ReadSNGChange(payload, &record)) {
        qCWarning(lcLobby) << "dropping a sit-and-go change record of" << payload.size()
                           << "bytes: its fields run past its end";
        return false;
    }
    return UpdateSNG(&record);
}

bool CGameListSNGs::UpdateSNG(_SNG_LIST_ITEM_SAG5* pRecord)
{
    using namespace TournamentListRecords;
    if (!pRecord || !m_pModel)
        return false;
    const quint16 flags = pRecord->usFlags;
    // Status 0 counts as closed only when the record says that it carries a status; otherwise the
    // field has no meaning.
    if ((flags & SngStatus) && pRecord->ucStatus == 0) {
        RemoveSNG(pRecord->ulID);
        return true;
    }
    // Must come before the lookup: a sit-and-go that was closed and is announced again under the
    // same id would otherwise find its old row, which is about to go.
    FlushRemovals();
    CListAbstractItem* item = FindItem(pRecord->ulID);
    CSNGItem* row = SngRowOf(item);
    // An unknown id becomes a row only from a record with all fields; a partial one would leave
    // values unset.
    if (!row)
        return flags == SngComplete && AddNewSNG(pRecord);
    {
        // One change announced for the record, not one per field.
        const QSignalBlocker blocker(item);
        if (NamesHeldVersion(*pRecord, row->GetMainInfoID()))
            row->UpdateMainDataTimestamp(pRecord->ulTimestamp);
        if (flags & SngCurrentPlayers)
            row->UpdateCurrentPlayers(pRecord->ucCurrentPlayers);
        if (flags & SngLevel)
            row->UpdateLevel(pRecord->ucLevel);
    }
    // Sent after the blocker has gone out of scope, since it would be swallowed inside.
    item->DataChanged();
    // A change without the main-information field names no id: the row's
    // own is the one its main information comes under.
    if (!row->IsMainInfoValid())
        m_qMainInfo.Enqueue((flags & SngMainInfo) ? pRecord->ulMainInfoID : row->GetMainInfoID());
    return true;
}

// Builds the row, queues its main information if needed and enters it in the map. If rows 101 and
// 102 both name main information 7, the map holds 7 with 101 and 102, and one reply fills both.
bool CGameListSNGs::AddNewSNG(_SNG_LIST_ITEM_SAG5* pRecord)
{
    if (!pRecord || !m_pModel || pRecord->ucStatus == 0)
        return false;
    auto* row = new CSNGItem(pRecord->ulID, pRecord->ulTimestamp, pRecord->ulMainInfoID, pRecord->ucCurrentPlayers,
                             pRecord->ucLevel, pRecord->ucStatus);
    if (!row->IsMainInfoValid())
        m_qMainInfo.Enqueue(pRecord->ulMainInfoID);
    QList<quint32>& rows = m_hMainInfo[pRecord->ulMainInfoID];
    if (!rows.contains(pRecord->ulID))
        rows.append(pRecord->ulID);
    return AddRow(pRecord->ulID, row->GetModelItem());
}

bool CGameListSNGs::RemoveSNG(unsigned int id)
{
    CSNGItem* row = SngRowOf(FindItem(id));
    if (!row)
        return false;
    // The map holds live rows only, so a server adding and removing rows
    // between two transfers cannot grow it without end.
    const quint32 mainInfoID = row->GetMainInfoID();
    auto rows = m_hMainInfo.find(mainInfoID);
    if (rows != m_hMainInfo.end()) {
        rows->removeAll(id);
        if (rows->isEmpty())
            m_hMainInfo.erase(rows);
    }
    // The map entry goes at once, the row only with its batch. A second closing record in between
    // finds the row but nothing left in the map.
    return QueueRemoval(id);
}

bool CGameListSNGs::ProcessSNGMainInfoPacketV5(QByteArray payload)
{
    // The tag is tested again because the method is public and can be reached without the
    // dispatcher. Both versions share one reader.
    return PayloadTag(payload) == KvTag("SGD5") && ProcessMainInfoReply(payload);
}

bool CGameListSNGs::ProcessSNGMainInfoPacketV6(QByteArray payload)
{
    return PayloadTag(payload) == KvTag("SGD6") && ProcessMainInfoReply(payload);
}

bool CGameListSNGs::ProcessMainInfoReply(const QByteArray& payload)
{
    QList<_LL_SNG_MAIN_INFO> records;
    bool complete = false;
    if (!TournamentListRecords::ReadSNGReply(payload, &records, &complete))
        return false;
    // A short reply is logged, and the whole records it holds are still used.
    if (!complete)
        LogShortReply("sit-and-go", payload, records.size());
    TakeReply([this, &records] {
        for (const _LL_SNG_MAIN_INFO& info : qAsConst(records)) {
            // The cache is filled even for an id without rows, so a row added later can find the
            // data there.
            SNGMainInfo::UpdateSNGMainInfo(info);
            // A copy: a row's change may reach code that changes the map.
            const QList<quint32> rows = m_hMainInfo.value(info.ulID);
            for (quint32 id : rows) {
                // An id whose row is not in the model is skipped.
                if (CSNGItem* row = SngRowOf(FindItem(id)))
                    row->UpdateMainData(&info);
            }
        }
    });
    return true;
}
