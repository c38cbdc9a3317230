#include "CListTrnModel.h"

#include "CFilterTrnModel.h"
#include "CLobbyPacketController.h"
#include "GlobalsMoney.h"
#include "GlobalsTexts.h"
#include "ListReplyReader.h"
#include "LobbyLog.h"
#include "Tags.h"
#include "TournamentMainInfo.h"

#include <algorithm>

CListTrnItem::CListTrnItem() : CLobbyListTrnItemDataModel(nullptr)
{
    connect(this, &CLobbyListTrnItemDataModel::signal_ConfigBitsChanged, this, &CListTrnItem::slot_UpdateIcons);
    connect(this, &CLobbyListTrnItemDataModel::signal_IDChanged, this, &CListTrnItem::slot_UpdateIcons);
}

CListTrnItem::~CListTrnItem() = default;

void CListTrnItem::LoadMainInfo()
{
    if (m_bMainInfoValid)
        return;
    _LL_TOURN_MAIN_INFO info;
    if (!TournamentMainInfo::GetTournMainInfo(m_ulID, info))
        return;
    const quint32 listed = m_ulTimestamp;
    UpdateMainData(info);
    if (info.ulTimestamp == listed)
        SetMainInfoValid(true);
}

void CListTrnItem::UpdateMainData(const _LL_TOURN_MAIN_INFO& info)
{
    SetTimestamp(info.ulTimestamp);
    SetName(ListReplyReader::WithoutBreaks(info.strName));
    SetGameType(Globals::GetGameType(QString::fromLatin1(info.szGameType, int(qstrnlen(info.szGameType, 4)))));
    SetLimitType(Globals::GetLimitType(info.cLimit));
    SetMoneyType(Globals::GetMoneyType(info.cMoneyType));
    SetBuyIn(info.ulBuyIn);
    SetFee(info.ulFee);
    SetConfigBits(info.ullConfigBits);
    slot_UpdateIcons();
}

void CListTrnItem::slot_UpdateIcons()
{
    using namespace TournamentListRecords;
    static const quint64 bits[] = {BitAdded, BitGuaranteed, BitRebuyAddon, BitSatellite, BitTurbo, 0x1000};
    QList<int> icons;
    for (int i = 0; i < int(sizeof(bits) / sizeof(bits[0])); ++i) {
        if (m_ullConfigBits & bits[i])
            icons << i;
    }
    SetIcons(icons);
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

bool CListTrnModel::ProcessListCachingPacket(QByteArray packet)
{
    switch (PayloadTag(packet)) {
    case KvTag("TRN5"):
    case KvTag("TRN6"): ProcessTournamentChangedPacket(packet); return true;
    case KvTag("TRD5"): ProcessTournamentMainInfoPacketV5(packet); return true;
    case KvTag("TRD6"): ProcessTournamentMainInfoPacketV6(packet); return true;
    default:
        return ProcessListFraming(
            packet, {KvTag("TRN6"), KvTag("TRN5"), KvTag("TRN3")}, [this] { ClearModel(); },
            &CLobbyPacketController::RequestTournamentMainInfo);
    }
}

bool CListTrnModel::ProcessTournamentChangedPacket(QByteArray packet)
{
    const quint32 tag = PayloadTag(packet);
    if (tag != KvTag("TRN5") && tag != KvTag("TRN6"))
        return false;
    _TOURNAMENT_LIST_ITEM_TRN5 record;
    if (!TournamentListRecords::ReadTournamentChange(packet, &record)) {
        qCWarning(lcLobby2) << "dropping a tournament change record of" << packet.size()
                            << "bytes: its fields run past its end";
        return false;
    }
    return Update(record);
}

bool CListTrnModel::Update(const _TOURNAMENT_LIST_ITEM_TRN5& record)
{
    using namespace TournamentListRecords;
    const quint16 flags = record.usFlags;
    if ((flags & TrnStatus) && record.ucStatus == 0) {
        Remove(record.ulID);
        return true;
    }
    QPointer<CListTrnItem> pItem = Find(record.ulID);
    if (pItem) {
        if (pItem && (flags & TrnTimestamp) && record.ulTimestamp != pItem->GetTimestamp()) {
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
    return flags == TrnComplete && Add(record);
}

bool CListTrnModel::Add(const _TOURNAMENT_LIST_ITEM_TRN5& record)
{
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

bool CListTrnModel::ProcessTournamentMainInfoPacketV5(QByteArray packet)
{
    return ProcessMainInfoReply(packet, KvTag("TRD5"));
}

bool CListTrnModel::ProcessTournamentMainInfoPacketV6(QByteArray packet)
{
    return ProcessMainInfoReply(packet, KvTag("TRD6"));
}

bool CListTrnModel::ProcessMainInfoReply(const QByteArray& packet, quint32 tag)
{
    if (PayloadTag(packet) != tag)
        return false;
    return TakeMainInfoPacket<_LL_TOURN_MAIN_INFO>(
        packet, "tournament",
        [](const QByteArray& reply, QList<_LL_TOURN_MAIN_INFO>* pRecords, bool* pComplete) {
            return TournamentListRecords::ReadTournamentReply(reply, pRecords, pComplete,
                                                              TournamentListRecords::EReplyNames::Qml);
        },
        &TournamentMainInfo::UpdateTournMainInfo, &CLobbyPacketController::RequestTournamentMainInfo);
}

void CListTrnModel::UpdateMainInfo(const _LL_TOURN_MAIN_INFO& info)
{
    TakeMainInfo(Find(info.ulID), info);
}

void CListTrnModel::RequestTournamentMainInfo()
{
    AskMainInfo(&CLobbyPacketController::RequestTournamentMainInfo);
}

void CListTrnModel::AskQueuedMainInfo()
{
    RequestTournamentMainInfo();
}

bool CFilterTrnModel::CheckItem(const CListTrnItem* item) const
{
    return !item || CheckTrn(item->GetMoneyType(), item->GetGameType(), item->GetLimitType(), item->GetBuyIn(),
                             item->GetStatus());
}
