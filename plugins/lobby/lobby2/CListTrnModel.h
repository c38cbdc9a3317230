/*
 * Sets up the scheduled-tournament list by filling in shared templates. STrnListKind gives
 * CListTournamentItems the record types, packet tags, request function and read and store
 * functions, while CListTrnItem supplies the entry. Change packets and main info replies enter
 * through the Process methods, and the two reply methods differ only in the tag they pass on.
 */
#pragma once

#include "CListTournamentItems.h"
#include "CLobbyListTrnItemDataModel.h"
#include "CLobbyPacketController.h"
#include "Tags.h"
#include "TournamentListRecords.h"
#include "TournamentMainInfo.h"

// One listed scheduled tournament.
class CListTrnItem;
using CListTrnItemBase = CListTournamentItem<CListTrnItem, CLobbyListTrnItemDataModel, _LL_TOURN_MAIN_INFO,
                                             &TournamentMainInfo::GetTournMainInfo>;

class CListTrnItem : public CListTrnItemBase
{
    Q_OBJECT

public:
    CListTrnItem();
    ~CListTrnItem() override;

    void LoadMainInfo() { LoadMainInfoOf(m_ulID); }
    void UpdateKindFields(const _LL_TOURN_MAIN_INFO&) {}

public slots:
    void slot_UpdateIcons();
};

// The scheduled-tournament records, tags and cache.
struct STrnListKind
{
    using Record = _TOURNAMENT_LIST_ITEM_TRN5;
    using Info = _LL_TOURN_MAIN_INFO;
    static constexpr const char* Name = "tournament";
    static constexpr quint32 ChangeTags[2] = {KvTag("TRN5"), KvTag("TRN6")};
    static constexpr quint32 OldChangeTag = KvTag("TRN3");
    static constexpr quint32 ReplyTags[2] = {KvTag("TRD5"), KvTag("TRD6")};
    // The queue goes in by non-const reference, so the request function is able to change the
    // caller's queue.
    static constexpr void (*Request)(QQueue<quint32>&) = &CLobbyPacketController::RequestTournamentMainInfo;
    // The reader gets the payload without its tag, so it cannot tell from its arguments which
    // change tag the packet came under.
    static bool ReadChange(const QByteArray& payload, Record* pRecord)
    {
        return TournamentListRecords::ReadTournamentChange(payload, pRecord);
    }
    static bool ReadReply(const QByteArray& payload, QList<Info>* pRecords, bool* pComplete)
    {
        return TournamentListRecords::ReadTournamentReply(payload, pRecords, pComplete,
                                                          TournamentListRecords::EReplyNames::Qml);
    }
    static bool Store(const Info& info) { return TournamentMainInfo::UpdateTournMainInfo(info); }
};

class CListTrnModel;
using CListTrnItems = CListTournamentItems<CListTrnModel, CListTrnItem, STrnListKind>;

// The scheduled tournaments of the list-caching stream ("TRN5"/"TRN6",
// "TRD5"/"TRD6").
class CListTrnModel : public CListTrnItems
{
    Q_OBJECT

public:
    CListTrnModel();
    ~CListTrnModel() override;

    int GetCurrentListType() const override;

    bool ProcessTournamentChangedPacket(QByteArray packet) { return ProcessChangedPacket(packet); }
    bool ProcessTournamentMainInfoPacketV5(QByteArray packet) { return ProcessMainInfoReply(packet, KvTag("TRD5")); }
    bool ProcessTournamentMainInfoPacketV6(QByteArray packet) { return ProcessMainInfoReply(packet, KvTag("TRD6")); }
    // Returns true when a listed item was updated or a status of 0 was handled, and false when an
    // unlisted tournament could not be added.
    bool Update(const _TOURNAMENT_LIST_ITEM_TRN5& record);
    // Replaces an item with the same ID. The result is false for a status of 0.
    bool Add(const _TOURNAMENT_LIST_ITEM_TRN5& record);
    void UpdateMainInfo(const _LL_TOURN_MAIN_INFO& info);
    void RequestTournamentMainInfo() { AskQueuedMainInfo(); }

signals:
    // Qt's moc does not support class templates, so the signals are declared in this concrete
    // class and not in the template base.
    void signal_NewItem(CListTrnItem* item);
    void signal_RemoveItem(CListTrnItem* item);
    void signal_ClearAll();
};
