/*
 * Builds and walks packets in one buffer, with m_iLength as the bytes held and m_iCursor as the
 * offset of the current sub-packet's length field. Building writes a header, then appends
 * sub-packets and keeps the header's size field in step. Reading copies a packet and checks its
 * size; GetNext must then succeed before a payload can be read. A fault found in a received packet
 * sets m_bError, which ends the walk and empties the payload getters until another packet is set.
 */
#include "CPacketLayerWrapper.h"

#include "LogCategories.h"

#include <cstring>

namespace {
// Copied bytewise because fields can lie at odd offsets, such as the size at 9, where a direct
// 16-bit read could be misaligned. Byte order is the machine's own.
quint16 LoadU16(const char* p)
{
    quint16 v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

void StoreU16(char* p, quint16 v)
{
    std::memcpy(p, &v, sizeof v);
}

// Tag bytes read as UTF-8 up to the first zero byte.
QString TagText(const char* p, int available)
{
    const int n = qMin(4, available);
    int len = 0;
    while (len < n && p[len] != '\0')
        ++len;
    return QString::fromUtf8(p, len);
}

// Four tag bytes come first, then one module byte, four target bytes and two size bytes: 9 + 2
// gives HeaderSize, 11.
constexpr int OffModule = 4;
constexpr int OffTarget = 5;
constexpr int OffSize = 9;
} // namespace

CPacketLayerWrapper::CPacketLayerWrapper() = default;

CPacketLayerWrapper::CPacketLayerWrapper(const char* group, unsigned char moduleID, unsigned int targetID)
{
    SetBuilding(QByteArray(group ? group : "", group ? int(qstrnlen(group, 4)) : 0), moduleID, targetID);
}

CPacketLayerWrapper::CPacketLayerWrapper(const QString& group, unsigned char moduleID, unsigned int targetID)
{
    SetBuilding(group.toLatin1().left(4), moduleID, targetID);
}

CPacketLayerWrapper::CPacketLayerWrapper(const char* packet, int size)
{
    SetPacket(packet, size);
}

CPacketLayerWrapper::CPacketLayerWrapper(const QByteArray& packet)
{
    SetPacket(packet);
}

CPacketLayerWrapper::~CPacketLayerWrapper()
{
    Clear();
}

void CPacketLayerWrapper::Clear()
{
    m_baBuffer.clear();
    m_iLength = 0;
    m_iCursor = 0;
    m_bHasBuffer = false;
    m_bError = false;
}

void CPacketLayerWrapper::SetBuilding(const QByteArray& groupLatin1, unsigned char moduleID, unsigned int targetID)
{
    Clear();
    // The zero fill pads a group of fewer than four bytes.
    m_baBuffer = QByteArray(HeaderSize, '\0');
    char* p = m_baBuffer.data();
    std::memcpy(p, groupLatin1.constData(), size_t(qMin(groupLatin1.size(), 4)));
    p[OffModule] = char(moduleID);
    std::memcpy(p + OffTarget, &targetID, 4);
    StoreU16(p + OffSize, HeaderSize);
    m_iLength = HeaderSize;
    // A built packet's cursor already stands where its first sub-packet will go, so that payload
    // is readable without GetNext.
    m_iCursor = HeaderSize;
    m_bHasBuffer = true;
}

void CPacketLayerWrapper::SetPacket(const char* packet, int size)
{
    Clear();
    if (!packet || size < 0)
        size = 0;
    // Anything beyond the largest packet cannot be walked anyway.
    const int kept = qMin(size, MaxPacketSize);
    // Kept even if a check below fails, so a malformed packet with a whole header can still be
    // identified.
    m_baBuffer = QByteArray(packet ? packet : "", kept);
    m_iLength = kept;
    m_iCursor = 0;
    m_bHasBuffer = true;

    if (size < HeaderSize) {
        Fail("packet shorter than its header");
    } else if (size > MaxPacketSize) {
        Fail("packet larger than the protocol allows");
    } else if (GetPacketSize() != size) {
        qCWarning(lcPacket) << "packet size field" << GetPacketSize() << "disagrees with" << size << "bytes of data";
        m_bError = true;
    }
}

void CPacketLayerWrapper::SetPacket(const QByteArray& packet)
{
    SetPacket(packet.constData(), packet.size());
}

bool CPacketLayerWrapper::Fail(const char* reason)
{
    if (!m_bError)
        qCWarning(lcPacket) << "malformed packet, group" << GetGroup() << ":" << reason;
    m_bError = true;
    return false;
}

bool CPacketLayerWrapper::AddPacket(const char* payload, unsigned short payloadLength)
{
    if (!m_bHasBuffer)
        return false;
    // Summed as int, so it cannot wrap at 16 bits before the limit is tested.
    const int newLength = m_iLength + 2 + int(payloadLength);
    if (newLength > MaxPacketSize) {
        qCWarning(lcPacket) << "refusing to grow packet" << GetGroup() << "past" << MaxPacketSize << "bytes";
        return false;
    }
    // The walk refuses a sub-packet without a whole tag; never build one.
    if (int(payloadLength) < MinSubPacketSize - 2) {
        qCWarning(lcPacket) << "refusing a sub-packet of" << payloadLength << "bytes in packet" << GetGroup();
        return false;
    }
    if (!payload)
        return false;
    char lengthField[2];
    // The length field counts itself: a 4-byte payload is stored as 6.
    StoreU16(lengthField, quint16(payloadLength + 2));
    m_baBuffer.append(lengthField, 2);
    if (payloadLength > 0)
        m_baBuffer.append(payload, payloadLength);
    m_iLength = newLength;
    if (m_iLength >= HeaderSize)
        StoreU16(m_baBuffer.data() + OffSize, quint16(m_iLength));
    return true;
}

bool CPacketLayerWrapper::AddPacket(const QByteArray& payload)
{
    // Tested before the cast, which would turn 65537 bytes into a length of 1.
    if (payload.size() > 0xFFFF - 2)
        return false;
    return AddPacket(payload.constData(), static_cast<unsigned short>(payload.size()));
}

bool CPacketLayerWrapper::GetNext()
{
    if (!m_bHasBuffer || m_bError)
        return false;
    // A received packet starts at 0, so the first call lands on 11; with a stored length of 6 the
    // next lands on 17.
    if (m_iCursor == 0) {
        m_iCursor = HeaderSize;
    } else if (CursorInside()) {
        // The current sub-packet was checked when the cursor landed on it.
        m_iCursor += LoadU16(m_baBuffer.constData() + m_iCursor);
    } else {
        return false;
    }
    // Landing exactly on the end is the normal finish and sets no error.
    if (!CursorInside())
        return false;
    if (m_iLength - m_iCursor < 2)
        return Fail("sub-packet length field cut off");
    const int subLength = LoadU16(m_baBuffer.constData() + m_iCursor);
    // The minimum also keeps the walk moving: a length of 0 would leave the cursor in place
    // forever.
    if (subLength < MinSubPacketSize)
        return Fail("sub-packet shorter than its header");
    if (subLength > m_iLength - m_iCursor)
        return Fail("sub-packet runs past the packet");
    return true;
}

unsigned short CPacketLayerWrapper::GetPayloadLength() const
{
    // 0 means no current sub-packet, as a checked one holds at least 4 payload bytes.
    if (m_bError || m_iCursor < HeaderSize || !CursorInside())
        return 0;
    return static_cast<unsigned short>(LoadU16(m_baBuffer.constData() + m_iCursor) - 2);
}

QString CPacketLayerWrapper::GetGroup() const
{
    if (!m_bHasBuffer || m_iLength == 0)
        return QString();
    return TagText(m_baBuffer.constData(), m_iLength);
}

unsigned int CPacketLayerWrapper::GetTargetID() const
{
    if (m_iLength < HeaderSize)
        return 0;
    unsigned int v;
    std::memcpy(&v, m_baBuffer.constData() + OffTarget, 4);
    return v;
}

unsigned char CPacketLayerWrapper::GetModuleID() const
{
    if (m_iLength < HeaderSize)
        return 0;
    return static_cast<unsigned char>(m_baBuffer.at(OffModule));
}

QString CPacketLayerWrapper::GetPayloadTag() const
{
    const unsigned short n = GetPayloadLength();
    if (n == 0)
        return QString();
    return TagText(m_baBuffer.constData() + m_iCursor + 2, n);
}

// Points into the buffer, so a later AddPacket or SetPacket can invalidate it.
char* CPacketLayerWrapper::GetPacket()
{
    return m_bHasBuffer ? m_baBuffer.data() : nullptr;
}

const char* CPacketLayerWrapper::GetPacket() const
{
    return m_bHasBuffer ? m_baBuffer.constData() : nullptr;
}

char* CPacketLayerWrapper::GetPayload()
{
    if (m_bError || m_iCursor < HeaderSize || !CursorInside())
        return nullptr;
    return m_baBuffer.data() + m_iCursor + 2;
}

QByteArray CPacketLayerWrapper::GetPayloadData() const
{
    const unsigned short n = GetPayloadLength();
    if (n == 0)
        return QByteArray();
    return QByteArray(m_baBuffer.constData() + m_iCursor + 2, n);
}

unsigned short CPacketLayerWrapper::GetPacketSize() const
{
    if (m_iLength < HeaderSize)
        return 0;
    return LoadU16(m_baBuffer.constData() + OffSize);
}

QByteArray CPacketLayerWrapper::ToByteArray() const
{
    if (!m_bHasBuffer)
        return QByteArray();
    // A malformed packet's size field may claim more than is held, so the smaller of the two
    // counts.
    return m_baBuffer.left(qMin(int(GetPacketSize()), m_iLength));
}
