/*
 * Reads fields one after another from a byte buffer. Each read asks Take whether its bytes are
 * there and moves the position only after that, so a failed read leaves the position where it was
 * and every later read fails too.
 */
#include "CWireReader.h"

#include <cstring>

// The copy comes first: m_pData points into m_baKeep, which the class declares before it.
CWireReader::CWireReader(const QByteArray& data)
    : m_baKeep(data), m_pData(m_baKeep.constData()), m_iSize(m_baKeep.size())
{}

// Nothing is copied here, so the caller must keep the bytes alive. Null data or a negative size
// gives an empty reader.
CWireReader::CWireReader(const char* data, int size) : m_pData(data), m_iSize(data && size > 0 ? size : 0) {}

bool CWireReader::Take(int n)
{
    if (m_bFailed)
        return false;
    // Compared with what is left, since m_iPos + n could overflow for a huge n from the wire. At
    // position 8 of 10, n = 2 passes and n = 3 fails.
    if (n < 0 || n > m_iSize - m_iPos) {
        m_bFailed = true;
        return false;
    }
    return true;
}

namespace {
template <typename T> T LoadLE(const char* p)
{
    // Memory order equals wire order on the little-endian machines we run on.
    T value;
    // A field may start at an odd address, so it is copied and not read through a cast pointer.
    std::memcpy(&value, p, sizeof value);
    return value;
}
} // namespace

quint8 CWireReader::ReadU8()
{
    if (!Take(1))
        return 0;
    return quint8(m_pData[m_iPos++]);
}

quint16 CWireReader::ReadU16()
{
    if (!Take(2))
        return 0;
    const quint16 v = LoadLE<quint16>(m_pData + m_iPos);
    m_iPos += 2;
    return v;
}

quint32 CWireReader::ReadU32()
{
    if (!Take(4))
        return 0;
    const quint32 v = LoadLE<quint32>(m_pData + m_iPos);
    m_iPos += 4;
    return v;
}

qint32 CWireReader::ReadI32()
{
    return qint32(ReadU32());
}

quint64 CWireReader::ReadU64()
{
    if (!Take(8))
        return 0;
    const quint64 v = LoadLE<quint64>(m_pData + m_iPos);
    m_iPos += 8;
    return v;
}

qint64 CWireReader::ReadI64()
{
    return qint64(ReadU64());
}

quint32 CWireReader::ReadTag()
{
    return ReadU32();
}

QByteArray CWireReader::ReadBytes(int n)
{
    if (!Take(n))
        return QByteArray();
    QByteArray bytes(m_pData + m_iPos, n);
    m_iPos += n;
    return bytes;
}

QByteArray CWireReader::ReadFixedText(int n)
{
    if (!Take(n))
        return QByteArray();
    const char* p = m_pData + m_iPos;
    const void* zero = std::memchr(p, 0, size_t(n));
    // The whole field is passed over, however short its text: "AB" in a field of 8 returns 2 bytes
    // and moves the position by 8.
    m_iPos += n;
    return QByteArray(p, zero ? int(static_cast<const char*>(zero) - p) : n);
}

QString CWireReader::ReadLatin1(int n)
{
    return QString::fromLatin1(ReadFixedText(n));
}

QString CWireReader::ReadUtf8(int n)
{
    return QString::fromUtf8(ReadFixedText(n));
}

QByteArray CWireReader::ReadRest()
{
    if (m_bFailed)
        return QByteArray();
    return ReadBytes(m_iSize - m_iPos);
}

void CWireReader::Skip(int n)
{
    if (Take(n))
        m_iPos += n;
}
