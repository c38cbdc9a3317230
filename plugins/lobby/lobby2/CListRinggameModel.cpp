/*
 * Keeps the listed cash-game tables up to date from the room's packets. ProcessListCachingPacket
 * sorts packets by tag: change records end in Update, which changes, adds or removes an item, and
 * main-information replies fill in the names, stakes and seats. An item collects changes as bits
 * of one word and tells its rows, at once or when the last hold is released. Each item also works
 * out its icons, which are held back while a new item is filled.
 */
#include "CListRinggameModel.h"

#include "CListRinggameRow.h"

#include "CConfig.h"
#include "CFilterRinggameModel.h"
#include "CLobbyPacketController.h"
#include "GlobalsMoney.h"
#include "GlobalsTexts.h"
#include "ListReplyReader.h"
#include "ListTransferProbe.h"
#include "LobbyLog.h"
#include "TableMainInfo.h"
#include "Tags.h"

#include <QPointer>

#include <algorithm>
#include <utility>

// The members held back are bits of one word.
static_assert(CListRinggameItem::MemberIcons < 32, "a member past the held bits");

CListRinggameItem::CListRinggameItem() : CLobbyListRinggameItemDataModel(nullptr) {}

CListRinggameItem::~CListRinggameItem()
{
    // Items and rows point at each other without ownership, so each side has to tell the other
    // when it goes; the row's destructor does its part with RemoveRow.
    for (CListRinggameRow* row : qAsConst(m_vRows))
        row->ItemGone();
}

void CListRinggameItem::AddRow(CListRinggameRow* row)
{
    // A row entered twice would be told of every change twice.
    if (row && !m_vRows.contains(row))
        m_vRows.append(row);
}

void CListRinggameItem::RemoveRow(CListRinggameRow* row)
{
    // Runs backwards so that removing an entry doesn't shift one that is still to be looked at.
    for (int i = m_vRows.size() - 1; i >= 0; --i) {
        if (m_vRows.at(i) == row)
            m_vRows.remove(i);
    }
}

void CListRinggameItem::MemberChanged(Member member)
{
    // The icons follow the id, the configuration bits and the rating; a
    // room lists thousands of items, so no connection each.
    if (!m_bHoldIcons && (member == MemberID || member == MemberConfigBits || member == MemberRating))
        slot_UpdateIcons();
    // While held, changes gather by OR, so a member set twice is still told once. Members 2 and 5,
    // for example, give 0x4 | 0x20 = 0x24.
    if (m_iRowsHeld > 0)
        m_ulHeldMembers |= 1u << member;
    else
        TellRows(1u << member);
}

void CListRinggameItem::HoldRows(bool hold)
{
    if (hold) {
        ++m_iRowsHeld;
        return;
    }
    // Holds nest: with two open, the first release only lowers the count to 1 and the second tells
    // the rows. A release without a hold does nothing, so the count can't fall below zero.
    if (m_iRowsHeld == 0 || --m_iRowsHeld > 0)
        return;
    // The word is emptied before the rows are told, so the next hold starts without old bits.
    TellRows(std::exchange(m_ulHeldMembers, 0));
}

void CListRinggameItem::TellRows(quint32 members)
{
    if (!members)
        return;
    // By index: a row that leaves meanwhile takes itself out.
    for (int i = 0; i < m_vRows.size(); ++i)
        m_vRows.at(i)->ItemChanged(members);
}

void CListRinggameItem::LoadMainInfo()
{
    // Complete information is not read again; Update relies on this flag too when it decides
    // whether to queue a request.
    if (m_bMainInfoValid)
        return;
    _LL_TABLE_MAIN_INFO info;
    if (!TableMainInfo::GetTableMainInfo(m_ulID, info))
        return;
    // Taken before UpdateMainData overwrites the timestamp; a comparison with the member
    // afterwards would match every time. If the change record named version 7 and the cache holds
    // 5, the fields are filled from version 5 but the item stays incomplete.
    const quint32 listed = m_ulTimestamp;
    UpdateMainData(info);
    if (info.ulTimestamp == listed)
        SetMainInfoValid(true);
}

void CListRinggameItem::UpdateMainData(const _LL_TABLE_MAIN_INFO& info)
{
    // A listener of one of the setters may delete the item, and the hold is then not released on a
    // dead object.
    const QPointer<CListRinggameItem> guard(this);
    HoldRows(true);
    SetMainFields(info);
    if (guard)
        HoldRows(false);
}

void CListRinggameItem::SetMainFields(const _LL_TABLE_MAIN_INFO& info)
{
    SetTimestamp(info.ulTimestamp);
    SetName(ListReplyReader::WithoutBreaks(info.strName));
    // The length stops at four characters, so a game type that fills its field without a closing
    // zero is not read beyond it.
    SetGameType(Globals::GetGameType(QString::fromLatin1(info.szGameType, int(qstrnlen(info.szGameType, 4)))));
    SetLimitType(Globals::GetLimitType(info.cLimit));
    SetMoneyType(Globals::GetMoneyType(info.cMoneyType));
    SetSmallBlind(info.ulSmallBlind);
    SetStakeLow(info.ulStakesLow);
    SetStakeHigh(info.ulStakesHigh);
    SetMaxPlayers(info.ucMaxPlayers);
    if (!m_bHoldIcons)
        slot_UpdateIcons();
}

void CListRinggameItem::HoldIcons(bool hold)
{
    // A plain flag, unlike the counted HoldRows: the first release ends the hold, and it works the
    // icons out even if nothing changed.
    m_bHoldIcons = hold;
    if (!hold)
        slot_UpdateIcons();
}

void CListRinggameItem::slot_UpdateIcons()
{
    static const struct
    {
        quint64 bit;
        int icon;
    } bits[] = {{0x200, 5}, {0x10, 6}, {0x100, 7}, {0x400, 8}, {0x800, 9}, {0x40, 10}, {0x400000, 11}};
    QList<int> icons;
    // Ratings 1 to 5 become icons 0 to 4; any other rating, or the setting turned off, shows none.
    if (m_ucRating >= 1 && m_ucRating <= 5 && CConfig::GetInstance()->GetTableRatingIconShown())
        icons << m_ucRating - 1;
    // Each set bit adds its own icon. With rating 3 shown and configuration bits 0x210, the list
    // becomes 2, 5, 6, and a beam table adds 12.
    for (const auto& b : bits) {
        if (m_ullConfigBits & b.bit)
            icons << b.icon;
    }
    if (CLobbyPacketController::IsBeamID(m_ulID))
        icons << BeamIcon;
    std::sort(icons.begin(), icons.end());
    SetIcons(icons);
}

CListRinggameModel::CListRinggameModel() = default;

CListRinggameModel::~CListRinggameModel()
{
    ClearModel();
}

int CListRinggameModel::GetCurrentListType() const
{
    return LobbyGameList::LISTTYPE_RINGGAMES;
}

int CListBeamModel::GetCurrentListType() const
{
    return LobbyGameList::LISTTYPE_BEAMS;
}

bool CListRinggameModel::ProcessListCachingPacket(QByteArray packet)
{
    // A known tag counts as handled even when its record turns out to be unreadable, so the result
    // says whose packet it was, not whether it was applied.
    switch (PayloadTag(packet)) {
    case KvTag("TDE5"): ProcessTableChangedPacketV5(packet); return true;
    case KvTag("TDE6"): ProcessTableChangedPacketV6(packet); return true;
    case KvTag("TD5R"): ProcessTableMainInfoPacket(packet); return true;
    default: {
        const bool framed = ProcessListFraming(
            packet, {KvTag("TDE5"), KvTag("TDE3"), KvTag("TDE6")}, [this] { ClearModel(); },
            &CLobbyPacketController::RequestTableMainInfo);
        // A second list begin before the end keeps the read-ahead that is already there.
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

void CListRinggameModel::LogShownRows(bool transferEnded)
{
    // Rows still joining their table are not shown yet: the table says when
    // they are (TablesJoined).
    if (!lcLobbyLists().isDebugEnabled() || (!transferEnded && IsTableJoining()))
        return;
    // Walks every item, which is why the test above leaves early when debug output is off.
    int shown = 0;
    for (const QPointer<CListRinggameItem>& pItem : qAsConst(m_hashItems))
        shown += pItem && pItem->GetMainInfoValid() ? 1 : 0;
    ListTransferProbe::LogShown(QStringLiteral("qml2 table"), shown, m_hashItems.size(), transferEnded,
                                m_iLoggedShown);
}

bool CListRinggameModel::ProcessTableChangedPacketV5(QByteArray packet)
{
    // The tag is tested again because this method is public and can be called without the dispatch
    // above.
    return PayloadTag(packet) == KvTag("TDE5") && ProcessChangeRecord(packet);
}

bool CListRinggameModel::ProcessTableChangedPacketV6(QByteArray packet)
{
    return PayloadTag(packet) == KvTag("TDE6") && ProcessChangeRecord(packet);
}

bool CListRinggameModel::ProcessChangeRecord(const QByteArray& packet)
{
    // Both record generations are read into this one structure, so everything from here on needs
    // no case for either.
    _TABLE_LIST_ITEM_TDE6 record;
    if (!TableListRecords::ReadChangeRecord(packet, &record)) {
        qCWarning(lcLobby2) << "dropping a table change record of" << packet.size()
                            << "bytes: its fields run past its end";
        return false;
    }
    return Update(record);
}

bool CListRinggameModel::Update(const _TABLE_LIST_ITEM_TDE6& record)
{
    using namespace TableListRecords;
    const quint16 flags = record.usFlags;
    // The state counts only when its flag says the record carries it. Any state but 1 takes the
    // table off the list, and the record is reported as handled whether or not the table was
    // listed.
    if ((flags & FlagListState) && record.ucListState != 1) {
        Remove(record.ulID);
        return true;
    }
    // Guarded: a listener of one setter may end the table's life in the list.
    QPointer<CListRinggameItem> pItem = Find(record.ulID);
    if (pItem) {
        // The setters below then reach the rows as one change; each field is touched only if its
        // flag is set, so a partial record leaves the others as they were.
        pItem->HoldRows(true);
        if (pItem && (flags & FlagTimestamp)) {
            // Compared before the setter runs, since afterwards both sides would be equal. Only a
            // different version makes the main information outdated.
            const bool renewed = record.ulTimestamp != pItem->GetTimestamp();
            pItem->SetTimestamp(record.ulTimestamp);
            if (renewed)
                MainInfoRenewed(pItem);
        }
        if (pItem && (flags & FlagConfigBits))
            pItem->SetConfigBits(record.ullConfigBits);
        if (pItem && (flags & FlagCurrentPlayers))
            pItem->SetCurrentPlayers(record.ucCurrentPlayers);
        if (pItem && (flags & FlagWaitingPlayers))
            pItem->SetWaitingPlayers(record.ucWaitingPlayers);
        if (pItem && (flags & FlagAveragePot))
            pItem->SetAvgPot(record.ulAveragePot);
        if (pItem && (flags & FlagPlayersPerFlop))
            pItem->SetPlayersPerFlop(record.ucPlayersPerFlop);
        if (pItem && (flags & FlagHandsPerHour))
            pItem->SetHandsPerHour(record.ucHandsPerHour);
        if (pItem)
            pItem->HoldRows(false);
        // Asked for after the release, and also when this record brought no new version, so an
        // item still lacking its main information is queued again.
        if (pItem && !pItem->GetMainInfoValid())
            QueueMainInfo(record.ulID);
        return true;
    }
    // An unknown table can only be built from a record with every field. A partial one is refused,
    // as the missing values would be made up.
    return flags == FlagsComplete && Add(record);
}

bool CListRinggameModel::Add(const _TABLE_LIST_ITEM_TDE6& record)
{
    // Add can be called directly, so an item already listed under this id is removed first; one id
    // never has two items through here.
    Remove(record.ulID);
    if (record.ucListState != 1)
        return false;
    auto* pItem = new CListRinggameItem;
    // The id, configuration bits and rating would each work the icons out anew; held, they are
    // worked out once at the release.
    pItem->HoldIcons(true);
    pItem->SetID(record.ulID);
    pItem->SetTimestamp(record.ulTimestamp);
    pItem->SetConfigBits(record.ullConfigBits);
    pItem->SetCurrentPlayers(record.ucCurrentPlayers);
    pItem->SetWaitingPlayers(record.ucWaitingPlayers);
    pItem->SetAvgPot(record.ulAveragePot);
    pItem->SetPlayersPerFlop(record.ucPlayersPerFlop);
    pItem->SetHandsPerHour(record.ucHandsPerHour);
    pItem->SetStatus(record.ucListState);
    // Needs the id to look the table up and the timestamp to judge the cached version, so both are
    // set before this.
    pItem->LoadMainInfo();
    pItem->HoldIcons(false);
    // Inserted last, so the item enters the list with its fields filled and its icons worked out.
    Insert(record.ulID, pItem, record.ulID);
    return true;
}

bool CListRinggameModel::ProcessTableMainInfoPacket(QByteArray packet)
{
    // The second-generation lists read the names as Latin-1.
    const auto read = [](const QByteArray& payload, QList<_LL_TABLE_MAIN_INFO>* pRecords, bool* pComplete) {
        return TableListRecords::ReadMainInfoReply(payload, pRecords, pComplete, TableListRecords::ENameText::Latin1);
    };
    // Counted only once nothing more is to be asked for (see the widget list).
    const bool lastAsked = GetMainInfoRequest().isEmpty();
    // The call is handed the request function and may ask for the next batch itself, which is why
    // lastAsked was read before it.
    const bool taken = TakeMainInfoPacket<_LL_TABLE_MAIN_INFO>(
        packet, "table", read, &TableMainInfo::UpdateTableMainInfo, &CLobbyPacketController::RequestTableMainInfo);
    if (taken && lastAsked)
        LogShownRows(false);
    return taken;
}

void CListRinggameModel::UpdateMainInfo(const _LL_TABLE_MAIN_INFO& info)
{
    TakeMainInfo(Find(info.ulID), info);
}

void CListRinggameModel::RequestTableMainInfo()
{
    AskMainInfo(&CLobbyPacketController::RequestTableMainInfo);
}

void CListRinggameModel::AskQueuedMainInfo()
{
    RequestTableMainInfo();
}

void CListRinggameModel::TablesJoined()
{
    LogShownRows(false);
}

bool CFilterRinggameModel::CheckItem(const CListRinggameItem* item) const
{
    // A row whose item is gone has nothing to test.
    return !item ||
           CheckTable(item->GetMaxPlayers(), item->GetCurrentPlayers(), item->GetMoneyType(), item->GetGameType(),
                      item->GetLimitType(), item->GetSmallBlind(), item->GetStakeLow(), item->GetConfigBits());
}
