#include "CListSngModel.h"

#include "CFilterSngModel.h"
#include "CLobbyPacketController.h"
#include "GlobalsMoney.h"
#include "GlobalsTexts.h"
#include "ListReplyReader.h"
#include "LobbyLog.h"
#include "SNGMainInfo.h"
#include "Tags.h"

#include <algorithm>

CListSngItem::CListSngItem() : CLobbyListSngItemDataModel(nullptr)
{
    connect(this, &CLobbyListSngItemDataModel::signal_ConfigBitsChanged, this, &CListSngItem::slot_UpdateIcons);
    connect(this, &CLobbyListSngItemDataModel::signal_IDChanged, this, &CListSngItem::slot_UpdateIcons);
}

CListSngItem::~CListSngItem() = default;

void CListSngItem::LoadMainInfo(quint32 mainInfoID)
{
    if (m_bMainInfoValid)
        return;
    _LL_SNG_MAIN_INFO info;
    if (!SNGMainInfo::GetSNGMainInfo(mainInfoID, info))
        return;
    const quint32 listed = m_ulTimestamp;
    UpdateMainData(info);
    if (info.ulTimestamp == listed)
        SetMainInfoValid(true);
}

void CListSngItem::UpdateMainData(const _LL_SNG_MAIN_INFO& info)
{
    SetTimestamp(info.ulTimestamp);
    SetName(ListReplyReader::WithoutBreaks(info.strName));
    SetGameType(Globals::GetGameType(QString::fromLatin1(info.szGameType, int(qstrnlen(info.szGameType, 4)))));
    SetLimitType(Globals::GetLimitType(info.cLimit));
    SetMoneyType(Globals::GetMoneyType(info.cMoneyType));
    SetBuyIn(info.ulBuyIn);
    SetFee(info.ulFee);
    SetMaxPlayers(info.ucMaxPlayers);
    SetConfigBits(info.ullConfigBits);
    slot_UpdateIcons();
}

void CListSngItem::slot_UpdateIcons()
{
    QList<int> icons;
    if (m_ullConfigBits & TournamentListRecords::BitTurbo)
        icons << 0;
    SetIcons(icons);
}

CListSngModel::CListSngModel() = default;

CListSngModel::~CListSngModel()
{
    ClearModel();
}

int CListSngModel::GetCurrentListType() const
{
    return LobbyGameList::LISTTYPE_SNGS;
}

bool CListSngModel::ProcessListCachingPacket(QByteArray packet)
{
    switch (PayloadTag(packet)) {
    case KvTag("SAG5"):
    case KvTag("SAG6"): ProcessSNGChangedPacket(packet); return true;
    case KvTag("SGD5"): ProcessSNGMainInfoPacketV5(packet); return true;
    case KvTag("SGD6"): ProcessSNGMainInfoPacketV6(packet); return true;
    default:
        return ProcessListFraming(
            packet, {KvTag("SAG6"), KvTag("SAG5"), KvTag("SAG3")}, [this] { ClearModel(); },
            &CLobbyPacketController::RequestSNGMainInfo);
    }
}

bool CListSngModel::ProcessSNGChangedPacket(QByteArray packet)
{
    const quint32 tag = PayloadTag(packet);
    if (tag != KvTag("SAG5") && tag != KvTag("SAG6"))
        return false;
    _SNG_LIST_ITEM_SAG5 record;
    if (!TournamentListRecords::ReadSNGChange(packet, &record)) {
        qCWarning(lcLobby2) << "dropping a sit-and-go change record of" << packet.size()
                            << "bytes: its fields run past its end";
        return false;
    }
    return Update(record);
}

bool CListSngModel::Update(const _SNG_LIST_ITEM_SAG5& record)
{
    using namespace TournamentListRecords;
    const quint16 flags = record.usFlags;
    if ((flags & SngStatus) && record.ucStatus == 0) {
        Remove(record.ulID);
        return true;
    }
    QPointer<CListSngItem> pItem = Find(record.ulID);
    if (pItem) {
        // A new version of the main information this sit-and-go was listed
        // with; it keeps that main information, whatever the record names.
        if (pItem && (flags & SngMainInfo) && m_hashSngMainInfo.value(record.ulID) == record.ulMainInfoID &&
            record.ulTimestamp != pItem->GetTimestamp()) {
            pItem->SetTimestamp(record.ulTimestamp);
            MainInfoRenewed(pItem);
        }
        if (pItem && (flags & SngCurrentPlayers))
            pItem->SetCurrentPlayers(record.ucCurrentPlayers);
        if (pItem && (flags & SngLevel))
            pItem->SetLevel(record.ucLevel);
        if (pItem && !pItem->GetMainInfoValid()) {
            if (flags & SngMainInfo)
                QueueMainInfo(record.ulMainInfoID);
            else if (m_hashSngMainInfo.contains(record.ulID))
                QueueMainInfo(m_hashSngMainInfo.value(record.ulID));
        }
        return true;
    }
    return flags == SngComplete && Add(record);
}

bool CListSngModel::Add(const _SNG_LIST_ITEM_SAG5& record)
{
    Remove(record.ulID);
    if (record.ucStatus == 0)
        return false;
    auto* pItem = new CListSngItem;
    pItem->SetID(record.ulID);
    pItem->SetTimestamp(record.ulTimestamp);
    pItem->SetCurrentPlayers(record.ucCurrentPlayers);
    pItem->SetLevel(record.ucLevel);
    pItem->SetStatus(record.ucStatus);
    pItem->LoadMainInfo(record.ulMainInfoID);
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

bool CListSngModel::ProcessSNGMainInfoPacketV5(QByteArray packet)
{
    return ProcessMainInfoReply(packet, KvTag("SGD5"));
}

bool CListSngModel::ProcessSNGMainInfoPacketV6(QByteArray packet)
{
    return ProcessMainInfoReply(packet, KvTag("SGD6"));
}

bool CListSngModel::ProcessMainInfoReply(const QByteArray& packet, quint32 tag)
{
    if (PayloadTag(packet) != tag)
        return false;
    return TakeMainInfoPacket<_LL_SNG_MAIN_INFO>(
        packet, "sit-and-go",
        [](const QByteArray& reply, QList<_LL_SNG_MAIN_INFO>* pRecords, bool* pComplete) {
            return TournamentListRecords::ReadSNGReply(reply, pRecords, pComplete,
                                                       TournamentListRecords::EReplyNames::Qml);
        },
        &SNGMainInfo::UpdateSNGMainInfo, &CLobbyPacketController::RequestSNGMainInfo);
}

void CListSngModel::UpdateMainInfo(const _LL_SNG_MAIN_INFO& info)
{
    const QList<quint32> sngs = m_hashMainInfoSngs.value(info.ulID);
    for (quint32 id : sngs)
        TakeMainInfo(Find(id), info);
}

void CListSngModel::RequestSNGMainInfo()
{
    AskMainInfo(&CLobbyPacketController::RequestSNGMainInfo);
}

void CListSngModel::AskQueuedMainInfo()
{
    RequestSNGMainInfo();
}

bool CFilterSngModel::CheckItem(const CListSngItem* item) const
{
    return !item || CheckSng(item->GetMaxPlayers(), item->GetMoneyType(), item->GetGameType(), item->GetLimitType(),
                             item->GetBuyIn(), item->GetStatus());
}
