/*
 * Fits the sit-and-go into the templates shared with tournaments: an item, a set of traits and a
 * list. The base list compares a packet's tag with those in SSngListKind, has the matching reader
 * decode it, and passes a change to Update. Main information goes into a cache through Store, and
 * items read it back from there by main-information id.
 */
#pragma once

#include "CListTournamentItems.h"
#include "CLobbyListSngItemDataModel.h"
#include "CLobbyPacketController.h"
#include "SNGMainInfo.h"
#include "Tags.h"
#include "TournamentListRecords.h"

#include <QHash>
#include <QList>

// One listed sit-and-go. Its main-information id is the list's business.
class CListSngItem;
using CListSngItemBase =
    CListTournamentItem<CListSngItem, CLobbyListSngItemDataModel, _LL_SNG_MAIN_INFO, &SNGMainInfo::GetSNGMainInfo>;

// The base reaches UpdateKindFields and slot_UpdateIcons through a static_cast to this class, so
// both must keep their names and stay callable from there.
class CListSngItem : public CListSngItemBase
{
    Q_OBJECT

public:
    CListSngItem();
    ~CListSngItem() override;

    // Opens the protected loader to the list. The key is the main-information id, not the
    // sit-and-go's own id.
    void LoadMainInfo(quint32 mainInfoID) { LoadMainInfoOf(mainInfoID); }
    void UpdateKindFields(const _LL_SNG_MAIN_INFO& info) { SetMaxPlayers(info.ucMaxPlayers); }

public slots:
    void slot_UpdateIcons();
};

// The sit-and-go records, tags and cache.
struct SSngListKind
{
    using Record = _SNG_LIST_ITEM_SAG5;
    using Info = _LL_SNG_MAIN_INFO;
    static constexpr const char* Name = "sit-and-go";
    static constexpr quint32 ChangeTags[2] = {KvTag("SAG5"), KvTag("SAG6")};
    // Not read as a change record: this tag is only passed on to the list framing.
    static constexpr quint32 OldChangeTag = KvTag("SAG3");
    static constexpr quint32 ReplyTags[2] = {KvTag("SGD5"), KvTag("SGD6")};
    static constexpr void (*Request)(QQueue<quint32>&) = &CLobbyPacketController::RequestSNGMainInfo;
    static bool ReadChange(const QByteArray& payload, Record* pRecord)
    {
        return TournamentListRecords::ReadSNGChange(payload, pRecord);
    }
    static bool ReadReply(const QByteArray& payload, QList<Info>* pRecords, bool* pComplete)
    {
        return TournamentListRecords::ReadSNGReply(payload, pRecords, pComplete,
                                                   TournamentListRecords::EReplyNames::Qml);
    }
    // Fills the same SNGMainInfo cache that CListSngItemBase queries through GetSNGMainInfo.
    static bool Store(const Info& info) { return SNGMainInfo::UpdateSNGMainInfo(info); }
};

// Declared ahead because the list is a template argument of its own base.
class CListSngModel;
using CListSngItems = CListTournamentItems<CListSngModel, CListSngItem, SSngListKind>;

// The sit-and-goes of the list-caching stream ("SAG5"/"SAG6", "SGD5"/"SGD6").
// Many sit-and-goes share one main-information record; the list links them
// both ways.
class CListSngModel : public CListSngItems
{
    Q_OBJECT

public:
    CListSngModel();
    ~CListSngModel() override;

    int GetCurrentListType() const override;

    bool ProcessSNGChangedPacket(QByteArray packet) { return ProcessChangedPacket(packet); }
    // Accepts this one tag and returns false for others, while ProcessListCachingPacket takes
    // either reply tag.
    bool ProcessSNGMainInfoPacketV5(QByteArray packet) { return ProcessMainInfoReply(packet, KvTag("SGD5")); }
    bool ProcessSNGMainInfoPacketV6(QByteArray packet) { return ProcessMainInfoReply(packet, KvTag("SGD6")); }
    bool Update(const _SNG_LIST_ITEM_SAG5& record);
    // Reads the record's fields without looking at its flags, so the caller must pass a complete
    // record; Update checks this first.
    bool Add(const _SNG_LIST_ITEM_SAG5& record);
    void UpdateMainInfo(const _LL_SNG_MAIN_INFO& info);
    void RequestSNGMainInfo() { AskQueuedMainInfo(); }

    // The sit-and-goes linked to a main-information id, in the order added.
    QList<quint32> LinkedSngs(quint32 mainInfoID) const { return m_hashMainInfoSngs.value(mainInfoID); }
    // True only while a listed sit-and-go uses the id, since Unlinked erases a list that becomes
    // empty.
    bool HasMainInfoLink(quint32 mainInfoID) const { return m_hashMainInfoSngs.contains(mainInfoID); }

signals:
    // The signals are declared here because Qt's moc does not support Q_OBJECT in class templates
    // such as the bases.
    void signal_NewItem(CListSngItem* item);
    void signal_RemoveItem(CListSngItem* item);
    void signal_ClearAll();

protected:
    void Unlinked(quint32 id) override;
    void UnlinkedAll() override;

private:
    // The two hashes mirror each other: an id stands in the list under a main-information id
    // exactly when the second hash maps it to that id.
    QHash<quint32, QList<quint32>> m_hashMainInfoSngs;
    QHash<quint32, quint32> m_hashSngMainInfo;
};
