#pragma once

#include "CLobbyListItems.h"
#include "GlobalsMoney.h"
#include "GlobalsTexts.h"
#include "ListReplyReader.h"
#include "LobbyLog.h"

#include <QByteArray>
#include <QList>
#include <QQueue>

#include <initializer_list>

// One listed sit-and-go or tournament: the main-information fields both
// kinds show. Self is the item (its UpdateKindFields() takes what only its
// kind has), Data the generated data model, Info the kind's main-information
// record and Get the cache's look-up of it.
template <class Self, class Data, class Info, bool (*Get)(quint32, Info&)> class CListTournamentItem : public Data
{
public:
    CListTournamentItem() : Data(nullptr) {}

    void UpdateMainData(const Info& info)
    {
        this->SetTimestamp(info.ulTimestamp);
        this->SetName(ListReplyReader::WithoutBreaks(info.strName));
        this->SetGameType(
            Globals::GetGameType(QString::fromLatin1(info.szGameType, int(qstrnlen(info.szGameType, 4)))));
        this->SetLimitType(Globals::GetLimitType(info.cLimit));
        this->SetMoneyType(Globals::GetMoneyType(info.cMoneyType));
        this->SetBuyIn(info.ulBuyIn);
        this->SetFee(info.ulFee);
        static_cast<Self*>(this)->UpdateKindFields(info);
        this->SetConfigBits(info.ullConfigBits);
        static_cast<Self*>(this)->slot_UpdateIcons();
    }

protected:
    // From the cache under key; valid when the cached version is the one the
    // list named.
    void LoadMainInfoOf(quint32 key)
    {
        if (this->m_bMainInfoValid)
            return;
        Info info;
        if (!Get(key, info))
            return;
        const quint32 listed = this->m_ulTimestamp;
        UpdateMainData(info);
        if (info.ulTimestamp == listed)
            this->SetMainInfoValid(true);
    }

    // Icon i for each of the configuration bits[i] the item has.
    void SetIconsOfBits(std::initializer_list<quint64> bits)
    {
        QList<int> icons;
        int i = 0;
        for (quint64 bit : bits) {
            if (this->m_ullConfigBits & bit)
                icons << i;
            ++i;
        }
        this->SetIcons(icons);
    }
};

// The list of one tournament kind in the list-caching stream: its change
// records, main-information replies and framing. Kind gives the tags, the
// record types, the readers, the cache's store and the request; List the
// item handling (Update, UpdateMainInfo) and the signals.
template <class List, class Item, class Kind> class CListTournamentItems : public CLobbyListItems<List, Item>
{
    using Base = CLobbyListItems<List, Item>;

public:
    bool ProcessListCachingPacket(QByteArray packet) override
    {
        const quint32 tag = Base::PayloadTag(packet);
        if (tag == Kind::ChangeTags[0] || tag == Kind::ChangeTags[1]) {
            ProcessChangedPacket(packet);
            return true;
        }
        if (tag == Kind::ReplyTags[0] || tag == Kind::ReplyTags[1]) {
            ProcessMainInfoReply(packet, tag);
            return true;
        }
        return this->ProcessListFraming(
            packet, {Kind::ChangeTags[1], Kind::ChangeTags[0], Kind::OldChangeTag}, [this] { this->ClearModel(); },
            Kind::Request);
    }

protected:
    bool ProcessChangedPacket(const QByteArray& packet)
    {
        const quint32 tag = Base::PayloadTag(packet);
        if (tag != Kind::ChangeTags[0] && tag != Kind::ChangeTags[1])
            return false;
        typename Kind::Record record;
        if (!Kind::ReadChange(packet, &record)) {
            qCWarning(lcLobby2) << "dropping a" << Kind::Name << "change record of" << packet.size()
                                << "bytes: its fields run past its end";
            return false;
        }
        return static_cast<List*>(this)->Update(record);
    }

    bool ProcessMainInfoReply(const QByteArray& packet, quint32 tag)
    {
        if (Base::PayloadTag(packet) != tag)
            return false;
        return this->template TakeMainInfoPacket<typename Kind::Info>(packet, Kind::Name, &Kind::ReadReply,
                                                                      &Kind::Store, Kind::Request);
    }

    void AskQueuedMainInfo() override { this->AskMainInfo(Kind::Request); }
};
