#pragma once

#include "orvelle_global.h"

#include <QByteArray>
#include <QString>

// The counterpart of CWireReader: appends little-endian fields to a byte
// array. Every packet the client builds goes through it, and tests use it to
// build any packet in a few lines.
class ORVELLE_EXPORT CWireWriter
{
public:
    CWireWriter() = default;
    explicit CWireWriter(const QByteArray& start) : m_ba(start) {}

    CWireWriter& WriteU8(quint8 v);
    CWireWriter& WriteU16(quint16 v);
    CWireWriter& WriteU32(quint32 v);
    CWireWriter& WriteI32(qint32 v);
    CWireWriter& WriteU64(quint64 v);
    // Up to four characters of tag, padded with zero bytes to four.
    CWireWriter& WriteTag(const char* tag);
    CWireWriter& WriteTag(quint32 tag);
    CWireWriter& WriteBytes(const QByteArray& bytes);
    CWireWriter& WriteBytes(const char* data, int n);
    // Fixed-width text: cut to width bytes or padded with zero bytes.
    CWireWriter& WriteLatin1Fixed(const QString& text, int width);
    CWireWriter& WriteUtf8Fixed(const QString& text, int width);
    CWireWriter& WriteZeros(int n);

    const QByteArray& Data() const { return m_ba; }
    int Size() const { return m_ba.size(); }

private:
    QByteArray m_ba;
};
