#pragma once

#include <QtGlobal>

#include <cstring>

// A tag is four ASCII characters handled as one 32-bit value whose bytes in
// memory read as the tag. The client runs on little-endian machines only, so
// the first character is the lowest byte: "M2PE" is 0x4550324D.
static_assert(Q_BYTE_ORDER == Q_LITTLE_ENDIAN, "tags and wire integers assume little-endian");

constexpr quint32 KvTag(const char (&s)[5])
{
    return quint32(quint8(s[0])) | (quint32(quint8(s[1])) << 8) | (quint32(quint8(s[2])) << 16) |
           (quint32(quint8(s[3])) << 24);
}

// Reads the four bytes at p as a tag value; p must hold four bytes.
inline quint32 KvTagFromBytes(const char* p)
{
    quint32 value = 0;
    std::memcpy(&value, p, sizeof value);
    return value;
}
