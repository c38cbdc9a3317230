#pragma once

#include "CWireReader.h"

#include <QByteArray>
#include <QString>

#include <cstddef>

// A record's fields in wire order, read through the one wire reader. Each
// record kind lists its fields once, as a call `fields(a, b, Gap{2}, c)`;
// the type of each field says how it is read. A read past the end fails the
// reader for good and the fields read zero, so the caller checks IsOk() once
// after the whole layout.
namespace RecordFields {

// Bytes the layout passes over.
struct Gap
{
    int bytes;
};
// A fixed-width Latin-1 field; the text ends at its first zero byte.
struct Text
{
    QString& text;
    int width;
};
// So many raw bytes.
struct Bytes
{
    QByteArray& bytes;
    int count;
};
// A count byte, then that many raw bytes.
struct CountedBytes
{
    QByteArray& bytes;
};
// Four bytes as a tag value.
struct Tag
{
    quint32& value;
};
// A byte that is zero or not.
struct Flag
{
    bool& value;
};

class CFields
{
public:
    explicit CFields(CWireReader& reader) : m_reader(reader) {}

    template <typename... Fields> void operator()(Fields&&... fields) { (Get(fields), ...); }

private:
    void Get(quint8& value) { value = m_reader.ReadU8(); }
    void Get(char& value) { value = char(m_reader.ReadU8()); }
    void Get(quint16& value) { value = m_reader.ReadU16(); }
    void Get(quint32& value) { value = m_reader.ReadU32(); }
    void Get(qint32& value) { value = m_reader.ReadI32(); }
    void Get(Gap gap) { m_reader.Skip(gap.bytes); }
    void Get(const Text& field) { field.text = m_reader.ReadLatin1(field.width); }
    void Get(const Bytes& field) { field.bytes = m_reader.ReadBytes(field.count); }
    void Get(const CountedBytes& field)
    {
        const quint8 count = m_reader.ReadU8();
        field.bytes = m_reader.ReadBytes(count);
    }
    void Get(const Tag& field) { field.value = m_reader.ReadTag(); }
    void Get(const Flag& field) { field.value = m_reader.ReadU8() != 0; }

    template <typename T, std::size_t N> void Get(T (&values)[N])
    {
        for (T& value : values)
            Get(value);
    }

    CWireReader& m_reader;
};

} // namespace RecordFields
