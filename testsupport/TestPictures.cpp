/*
 * Assembles a PNG in memory from checksummed chunks, with the announced size independent of the
 * pixel data.
 */
#include "TestPictures.h"

namespace {
quint32 Crc32(const QByteArray& bytes)
{
    quint32 c = 0xFFFFFFFFu;
    for (char ch : bytes) {
        // Without the cast, a signed char of 0x80 or more would sign-extend and flip the upper 24
        // bits too.
        c ^= quint8(ch);
        for (int k = 0; k < 8; ++k)
            c = (c & 1) ? (c >> 1) ^ 0xEDB88320u : c >> 1;
    }
    return c ^ 0xFFFFFFFFu;
}

QByteArray BigEndian32(quint32 v)
{
    QByteArray b(4, 0);
    for (int i = 0; i < 4; ++i)
        b[i] = char((v >> (24 - 8 * i)) & 0xFF);
    return b;
}

QByteArray Chunk(const QByteArray& type, const QByteArray& data)
{
    // The checksum covers type and data, the length only data: IEND has length 0.
    const QByteArray typed = type + data;
    return BigEndian32(quint32(data.size())) + typed + BigEndian32(Crc32(typed));
}
} // namespace

QByteArray TestPictures::PngHeaderOnly(quint32 width, quint32 height)
{
    QByteArray ihdr = BigEndian32(width);
    ihdr += BigEndian32(height);
    // The explicit length keeps the zero bytes.
    ihdr += QByteArray("\x08\x06\x00\x00\x00", 5); // 8 bits RGBA, no interlace
    QByteArray png("\x89PNG\r\n\x1a\n", 8);
    png += Chunk("IHDR", ihdr);
    // qCompress prepends a four-byte length that PNG does not expect, so mid(4) drops it.
    png += Chunk("IDAT", qCompress(QByteArray(1024, 0)).mid(4)); // a zlib stream of zeros
    png += Chunk("IEND", QByteArray());
    return png;
}
