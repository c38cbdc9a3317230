/*
 * Converts record fields to column values and back for the main-information caches. The writers
 * turn numbers and codes into text; the readers parse the text of whatever a column holds and fall
 * back to a neutral value when it does not fit. No state is kept between calls. A writer and its
 * reader have to change together, since a row stored through one comes back through the other.
 */
#include "MainInfoColumns.h"

#include <cstring>
#include <limits>

namespace MainInfoColumns {

QVariant FromU32(quint32 value)
{
    return QString::number(value);
}

QVariant FromU64(quint64 value)
{
    // With all 64 bits set this stores "-1", which ToU64 parses as signed and casts back to the
    // same bits.
    return QString::number(static_cast<qint64>(value));
}

QVariant FromGameType(const char (&field)[4])
{
    int length = 0;
    // A four-character type fills the field with no zero behind it, so the length is tested before
    // the byte is read.
    while (length < 4 && field[length] != 0)
        ++length;
    return QString::fromLatin1(field, length);
}

QVariant FromCode(char code)
{
    // A missing code stays an empty text rather than a text holding a zero.
    return code ? QString(QChar::fromLatin1(code)) : QString(QLatin1String(""));
}

namespace {
// The column as a whole signed 64-bit number; false for anything else.
bool ToI64(const QVariant& value, qint64* pResult)
{
    bool ok = false;
    const qint64 result = value.toString().trimmed().toLongLong(&ok);
    if (!ok)
        return false;
    *pResult = result;
    return true;
}

bool IsPrintable(char c)
{
    return c >= 0x20 && c < 0x7F;
}
} // namespace

quint32 ToU32(const QVariant& value)
{
    qint64 number = 0;
    // The range is tested before narrowing: 4294967297 reads as 0, where a bare cast would give 1.
    if (!ToI64(value, &number) || number < 0 || number > std::numeric_limits<quint32>::max())
        return 0;
    return quint32(number);
}

quint64 ToU64(const QVariant& value)
{
    qint64 number = 0;
    if (ToI64(value, &number))
        return static_cast<quint64>(number);
    // Reached by text that is no signed number, such as one above 9223372036854775807.
    bool ok = false;
    const quint64 unsignedNumber = value.toString().trimmed().toULongLong(&ok);
    return ok ? unsignedNumber : 0;
}

QString ToName(const QVariant& value, int width)
{
    return value.toString().left(width);
}

void ToGameType(const QVariant& value, char (&field)[4])
{
    std::memset(field, 0, sizeof field);
    const QString text = value.toString();
    if (text.size() > 4)
        return;
    for (int i = 0; i < text.size(); ++i) {
        const ushort c = text.at(i).unicode();
        if (c > 0xFF || !IsPrintable(char(c))) {
            std::memset(field, 0, sizeof field);
            return;
        }
        field[i] = char(c);
    }
}

namespace {
char ToCode(const QVariant& value, const char* known, char unknown)
{
    const QString text = value.toString();
    if (text.isEmpty())
        return 0;
    const ushort c = text.at(0).unicode();
    // The test for zero is needed because strchr also finds the terminator of the known codes.
    if (text.size() == 1 && c != 0 && c <= 0x7F && std::strchr(known, char(c)))
        return char(c);
    return unknown;
}
} // namespace

char ToLimit(const QVariant& value)
{
    // No limit code means "unknown", so a foreign one reads as none.
    return ToCode(value, "NPF", 0);
}

char ToMoneyType(const QVariant& value)
{
    return ToCode(value, "RPETS-", '-');
}

QHash<QString, QVariant> IdCondition(const QString& column, quint32 id)
{
    return {{column, FromU32(id)}};
}

} // namespace MainInfoColumns
