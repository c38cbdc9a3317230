/*
 * Builds the two outgoing packets, each a tagged payload wrapped in a "GLOB" packet, and parses
 * the server's blacklist. ReadBlackList walks the records until a closing tag or the end of the
 * payload and tells in the end field how it stopped. A malformed part returns a fresh SBlackList,
 * which is Refused and empty, so entries read before it are dropped.
 */
#include "ProcessCheckPackets.h"

#include "CPacketLayerWrapper.h"
#include "CWireReader.h"
#include "CWireWriter.h"
#include "Tags.h"

namespace ProcessCheckPackets {

namespace {
QByteArray GlobPacket(const QByteArray& payload)
{
    CPacketLayerWrapper packet("GLOB", 0, 0);
    packet.AddPacket(payload);
    return packet.ToByteArray();
}

// A counted text: UTF-8, cut at its first zero byte, lower case.
QString ReadText(CWireReader& reader)
{
    const quint16 length = reader.ReadU16();
    return reader.ReadUtf8(length).toLower();
}
} // namespace

QByteArray BuildRequest()
{
    return GlobPacket(CWireWriter().WriteTag("RQPC").WriteU8(3).Data());
}

QByteArray BuildReport(quint8 kind, quint32 id)
{
    return GlobPacket(CWireWriter().WriteTag("PRDT").WriteU8(kind).WriteU32(id).Data());
}

SBlackList ReadBlackList(const QByteArray& payload)
{
    SBlackList list;
    CWireReader reader(payload);
    if (payload.size() < 8 || reader.ReadTag() != KvTag("PRCH"))
        return list;
    while (!reader.AtEnd()) {
        const quint32 tag = reader.ReadTag();
        if (!reader.IsOk())
            return SBlackList();
        // Bytes after either closing tag are not looked at.
        if (tag == KvTag("MDCO")) {
            list.end = SBlackList::Continues;
            return list;
        }
        if (tag == KvTag("MDEE")) {
            list.end = SBlackList::Complete;
            return list;
        }
        if (tag != KvTag("MD5E"))
            return SBlackList();
        const quint32 id = reader.ReadU32();
        const quint32 size = reader.ReadU32();
        const QString md5 = ReadText(reader);
        const QString name = ReadText(reader);
        QString folder = ReadText(reader);
        // Tested after all five fields and before any is used, so a record cut short adds no
        // entry.
        if (!reader.IsOk())
            return SBlackList();
        // CProcessChecker compares folders with "/" as separator: C:\Tools ends up as c:/tools.
        folder.replace(QLatin1Char('\\'), QLatin1Char('/'));
        // One record can give a name entry, an MD5 entry, both or neither; both carry the same id.
        if (!name.isEmpty() || !folder.isEmpty())
            list.names.append({id, name, folder});
        if (!md5.isEmpty() && size != 0)
            list.md5s.append({id, size, md5});
    }
    list.end = SBlackList::Open;
    return list;
}

} // namespace ProcessCheckPackets
