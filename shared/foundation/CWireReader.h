#pragma once

#include "orvelle_global.h"

#include <QByteArray>
#include <QString>

// The one reader for every field taken from the wire or from a stored record.
// It holds the bytes and a position; a read past the end sets a sticky failure
// flag and returns zero (or an empty value) instead of touching memory outside
// the buffer. A handler reads all of its fields, then checks IsOk() once.
// All integers are little-endian.
class ORVELLE_EXPORT CWireReader
{
public:
    explicit CWireReader(const QByteArray& data);
    CWireReader(const char* data, int size);

    quint8 ReadU8();
    quint16 ReadU16();
    quint32 ReadU32();
    qint32 ReadI32();
    quint64 ReadU64();
    qint64 ReadI64();
    // Four bytes as a tag value (see Tags.h).
    quint32 ReadTag();
    // n raw bytes.
    QByteArray ReadBytes(int n);
    // Fixed-width text field of n bytes; the text ends at the first zero byte.
    QString ReadLatin1(int n);
    QString ReadUtf8(int n);
    // Everything from the position to the end.
    QByteArray ReadRest();
    void Skip(int n);

    bool IsOk() const { return !m_bFailed; }
    bool AtEnd() const { return m_iPos >= m_iSize; }
    int Position() const { return m_iPos; }
    int Remaining() const { return m_bFailed ? 0 : m_iSize - m_iPos; }
    int Size() const { return m_iSize; }

private:
    // True when n more bytes are there; otherwise fails the reader.
    bool Take(int n);
    // The bytes of a fixed-width text field up to its first zero byte.
    QByteArray ReadFixedText(int n);

    QByteArray m_baKeep; // keeps the bytes alive when built from a QByteArray
    const char* m_pData = nullptr;
    int m_iSize = 0;
    int m_iPos = 0;
    bool m_bFailed = false;
};
