#pragma once

#include "CWireReader.h"
#include "EngineLog.h"
#include "Tags.h"

#include <QByteArray>

// Tags and sizes of the packets the engine takes. Handlers check the minimum
// size of their layout; the server may append fields, so longer packets are
// read as far as the layout goes.
namespace EnginePackets {

constexpr int InnerTagOffset = 8;
// "TMSG", table id, inner tag.
constexpr int WrappedHeaderSize = 12;
// "IPWR": tag, table id, my waiting-list place.
constexpr int IpwrSize = 9;
// "JWLR" and "LWLR": only the tag is used.
constexpr int WaitingListReplySize = 4;

// A reader past the wrapper of a packet whose inner tag was checked.
inline CWireReader PayloadReader(const QByteArray& packet)
{
    CWireReader reader(packet);
    reader.Skip(WrappedHeaderSize);
    return reader;
}

// One log line for a packet that is dropped whole.
inline bool Refuse(const char* tag, const QByteArray& packet, const char* why)
{
    qCWarning(lcTableEngine) << tag << "packet of" << packet.size() << "bytes dropped:" << why;
    return false;
}

// The four bytes at offset as a tag; 0 when the packet ends before them.
inline quint32 TagAt(const QByteArray& packet, int offset)
{
    CWireReader reader(packet);
    reader.Skip(offset);
    const quint32 tag = reader.ReadTag();
    return reader.IsOk() ? tag : 0;
}

// The in-game tags the queue takes at offset 8.
inline bool IsQueuedTag(quint32 tag)
{
    static const quint32 tags[] = {
        KvTag("GSCD"), KvTag("PSTS"), KvTag("SIPS"), KvTag("PLMV"), KvTag("SIPM"), KvTag("GBGN"),
        KvTag("PLYD"), KvTag("DCDS"), KvTag("CH2P"), KvTag("SDWN"), KvTag("PWIN"), KvTag("NBBR"),
        KvTag("WCHA"), KvTag("BTMV"), KvTag("PLST"), KvTag("RQMV"), KvTag("RMVC"), KvTag("DGCD"),
        KvTag("CR2P"), KvTag("TLIN"), KvTag("PMTC"), KvTag("JCKH"), KvTag("BURN"), KvTag("CUTD"),
    };
    for (quint32 t : tags) {
        if (t == tag)
            return true;
    }
    return false;
}

// The unwrapped waiting-list answers, tag at offset 0, each at least as long
// as the fields read of it.
inline bool IsWaitingListAnswer(const QByteArray& packet)
{
    const quint32 tag = TagAt(packet, 0);
    if (tag == KvTag("IPWR"))
        return packet.size() >= IpwrSize;
    return tag == KvTag("JWLR") || tag == KvTag("LWLR");
}

} // namespace EnginePackets
