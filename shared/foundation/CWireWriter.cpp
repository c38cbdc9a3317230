/*
 * Appends fields to one byte array, and each writer returns the object so that calls chain.
 * Integers go through StoreLE in memory order, the counterpart of the reader's LoadLE; the
 * fixed-width texts leave their padding to WriteZeros.
 */
#include "CWireWriter.h"

#include <cstring>

namespace {
template <typename T> void StoreLE(QByteArray& ba, T v)
{
    // The type of v sets the field's width, so callers pass the exact integer type.
    char bytes[sizeof v];
    std::memcpy(bytes, &v, sizeof v);
    ba.append(bytes, int(sizeof v));
}
} // namespace

CWireWriter& CWireWriter::WriteU8(quint8 v)
{
    m_ba.append(char(v));
    return *this;
}

CWireWriter& CWireWriter::WriteU16(quint16 v)
{
    StoreLE(m_ba, v);
    return *this;
}

CWireWriter& CWireWriter::WriteU32(quint32 v)
{
    StoreLE(m_ba, v);
    return *this;
}

CWireWriter& CWireWriter::WriteI32(qint32 v)
{
    StoreLE(m_ba, v);
    return *this;
}

CWireWriter& CWireWriter::WriteU64(quint64 v)
{
    StoreLE(m_ba, v);
    return *this;
}

CWireWriter& CWireWriter::WriteTag(const char* tag)
{
    // Looks at four characters at most, so a full tag needs no closing zero. "AB" becomes A, B, 0,
    // 0, and null becomes four zeros.
    const int len = tag ? int(qstrnlen(tag, 4)) : 0;
    m_ba.append(tag, len);
    for (int i = len; i < 4; ++i)
        m_ba.append('\0');
    return *this;
}

CWireWriter& CWireWriter::WriteTag(quint32 tag)
{
    return WriteU32(tag);
}

CWireWriter& CWireWriter::WriteBytes(const QByteArray& bytes)
{
    m_ba.append(bytes);
    return *this;
}

CWireWriter& CWireWriter::WriteBytes(const char* data, int n)
{
    if (data && n > 0)
        m_ba.append(data, n);
    return *this;
}

CWireWriter& CWireWriter::WriteLatin1Fixed(const QString& text, int width)
{
    const QByteArray bytes = text.toLatin1().left(width);
    m_ba.append(bytes);
    return WriteZeros(width - bytes.size());
}

CWireWriter& CWireWriter::WriteUtf8Fixed(const QString& text, int width)
{
    QByteArray bytes = text.toUtf8();
    if (bytes.size() > width) {
        // Never cut inside a multi-byte sequence.
        int cut = width;
        // bytes.at(cut) is the first byte left out. For "abc€" and width 4 it is 0x82, inside the
        // euro sign, so the cut goes back to 3 and one zero follows.
        while (cut > 0 && (quint8(bytes.at(cut)) & 0xC0) == 0x80)
            --cut;
        bytes.truncate(cut);
    }
    m_ba.append(bytes);
    return WriteZeros(width - bytes.size());
}

CWireWriter& CWireWriter::WriteZeros(int n)
{
    if (n > 0)
        m_ba.append(n, '\0');
    return *this;
}
