#include "ListReplyReader.h"

#include <QRegularExpression>

#include <cstring>

namespace ListReplyReader {

QString WithoutBreaks(QString text)
{
    static const QRegularExpression breaks(QStringLiteral("[\t\n\r]"));
    return text.remove(breaks);
}

void ReadGameType(CWireReader& reader, char (&field)[4])
{
    const QByteArray tag = reader.ReadBytes(4);
    std::memset(field, 0, sizeof field);
    std::memcpy(field, tag.constData(), size_t(qMin(tag.size(), int(sizeof field))));
}

} // namespace ListReplyReader
