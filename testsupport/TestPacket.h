#pragma once

#include <QByteArray>
#include <QList>

// Builds packets byte by byte, independently of the packet layer, so tests
// compare the layer against the wire layout rather than against itself.
//
//   QByteArray p = TestPacket("LOBB", 0, 7).Sub(Bytes().Tag("LLSL").U32(3)).Build();
class Bytes
{
public:
    Bytes& U8(quint8 v);
    Bytes& U16(quint16 v);
    Bytes& U32(quint32 v);
    Bytes& U64(quint64 v);
    Bytes& Tag(const char* tag); // up to four characters, zero padded
    Bytes& Raw(const QByteArray& bytes);
    Bytes& Latin1(const QByteArray& text, int width); // fixed width, zero padded
    operator QByteArray() const { return m_ba; }
    const QByteArray& Data() const { return m_ba; }

private:
    QByteArray m_ba;
};

class TestPacket
{
public:
    TestPacket(const char* group, quint8 moduleID, quint32 targetID);
    // Appends a sub-packet whose length field counts itself: payload + 2.
    TestPacket& Sub(const QByteArray& payload);
    // Appends raw bytes after the sub-packets (to forge malformed packets).
    TestPacket& Raw(const QByteArray& bytes);
    // With the size field computed from the data, or forced to `sizeField`.
    QByteArray Build() const;
    QByteArray Build(quint16 sizeField) const;

private:
    QByteArray m_baHeader;
    QByteArray m_baBody;
};
