/*
 * Assembles packets as little-endian bytes. The writers append and return their own object for
 * chaining, and a packet keeps header and body apart until Build puts the size field between them.
 */
#include "TestPacket.h"

Bytes& Bytes::U8(quint8 v)
{
    m_ba.append(char(v));
    return *this;
}

Bytes& Bytes::U16(quint16 v)
{
    m_ba.append(char(v & 0xFF)).append(char(v >> 8));
    return *this;
}

Bytes& Bytes::U32(quint32 v)
{
    // The lowest byte goes first: 0x01020304 is written as 04 03 02 01.
    for (int i = 0; i < 4; ++i)
        m_ba.append(char((v >> (8 * i)) & 0xFF));
    return *this;
}

Bytes& Bytes::U64(quint64 v)
{
    for (int i = 0; i < 8; ++i)
        m_ba.append(char((v >> (8 * i)) & 0xFF));
    return *this;
}

Bytes& Bytes::Tag(const char* tag)
{
    return Latin1(QByteArray(tag), 4);
}

Bytes& Bytes::Raw(const QByteArray& bytes)
{
    m_ba.append(bytes);
    return *this;
}

Bytes& Bytes::Latin1(const QByteArray& text, int width)
{
    const QByteArray cut = text.left(width);
    m_ba.append(cut);
    m_ba.append(QByteArray(width - cut.size(), '\0'));
    return *this;
}

TestPacket::TestPacket(const char* group, quint8 moduleID, quint32 targetID)
{
    m_baHeader = Bytes().Tag(group).U8(moduleID).U32(targetID);
}

TestPacket& TestPacket::Sub(const QByteArray& payload)
{
    // A payload of 8 bytes gets the length 10.
    m_baBody.append(Bytes().U16(quint16(payload.size() + 2)).Raw(payload).Data());
    return *this;
}

TestPacket& TestPacket::Raw(const QByteArray& bytes)
{
    m_baBody.append(bytes);
    return *this;
}

QByteArray TestPacket::Build() const
{
    // The 11 is tag 4, module 1, target 4 and the size field's own 2; a body of 10 bytes gives 21.
    return Build(quint16(11 + m_baBody.size()));
}

QByteArray TestPacket::Build(quint16 sizeField) const
{
    return m_baHeader + Bytes().U16(sizeField).Data() + m_baBody;
}
