/*
 * Builds the web-session requests and reads their answers. Requests are written as a tagged record
 * and wrapped into a packet by SinglePacket(); answers are checked for tag and length first, and
 * the rest of the record is then taken as the session id.
 */
#include "WebSessionPackets.h"

#include "CPacketLayerWrapper.h"
#include "CWireReader.h"
#include "CWireWriter.h"
#include "Tags.h"

#include <limits>

namespace WebSessionPackets {

namespace {
QByteArray SinglePacket(const QByteArray& payload)
{
    CPacketLayerWrapper packet("LGIN", 0, 0);
    if (!packet.AddPacket(payload))
        return QByteArray();
    return packet.ToByteArray();
}

// The session id: text up to the first zero byte or the end, cut.
QString ReadSession(CWireReader& reader, ETextEncoding encoding)
{
    // Takes everything left, so it must be the last read of a record. The cut follows the decoding
    // and therefore cannot split a multi-byte UTF-8 character.
    const int n = reader.Remaining();
    const QString text = encoding == ETextEncoding::Latin1 ? reader.ReadLatin1(n) : reader.ReadUtf8(n);
    return text.left(SessionSize);
}
} // namespace

QByteArray BuildRequestById(quint32 linkId)
{
    return SinglePacket(CWireWriter().WriteTag("RWID").WriteU32(linkId).Data());
}

QByteArray LinkOnWire(const QString& link)
{
    // Characters outside Latin-1 are lost here, so an echo has to be compared with these bytes and
    // not with the link.
    return link.toLatin1();
}

QByteArray BuildRequestPayloadByLink(const QString& link)
{
    const QByteArray bytes = LinkOnWire(link);
    // 65535 bytes still fit the length field; 65536 would wrap to 0 in the cast below.
    if (bytes.isEmpty() || bytes.size() > std::numeric_limits<quint16>::max())
        return QByteArray();
    return CWireWriter().WriteTag("RWI2").WriteU16(quint16(bytes.size())).WriteBytes(bytes).Data();
}

QByteArray BuildRequestByLink(const QString& link)
{
    const QByteArray payload = BuildRequestPayloadByLink(link);
    if (payload.isEmpty())
        return QByteArray();
    return SinglePacket(payload);
}

bool ReadAnswerById(const char* data, int length, SAnswer* pAnswer)
{
    CWireReader reader(data, length);
    if (reader.ReadTag() != KvTag("WSID"))
        return false;
    const quint32 id = reader.ReadU32();
    // Tested before the first write, so a refused record leaves the caller's answer unchanged.
    if (!reader.IsOk())
        return false;
    pAnswer->linkId = id;
    pAnswer->wireLink.clear();
    pAnswer->session = ReadSession(reader, ETextEncoding::Utf8);
    return true;
}

bool ReadAnswerByLink(const QByteArray& data, SAnswer* pAnswer, ETextEncoding encoding)
{
    CWireReader reader(data);
    if (reader.ReadTag() != KvTag("WSI2"))
        return false;
    const quint16 n = reader.ReadU16();
    QByteArray link = reader.ReadBytes(n);
    if (!reader.IsOk())
        return false;
    // Only the link is shortened: of the five bytes "ab", zero, "cd" it keeps "ab", while the
    // session is still read from behind all five.
    const int zero = link.indexOf('\0');
    if (zero >= 0)
        link.truncate(zero);
    pAnswer->linkId = 0;
    pAnswer->wireLink = link;
    pAnswer->session = ReadSession(reader, encoding);
    return true;
}

} // namespace WebSessionPackets
