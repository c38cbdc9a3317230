#include "ListReplyReader.h"

#include <algorithm>
#include <cstring>

namespace ListReplyReader {

QString WithoutBreaks(QString text)
{
    // Every listed name passes here, thousands a list: a name without a
    // break (nearly all of them) goes back as it came, unscanned by a
    // pattern and uncopied.
    const auto isBreak = [](QChar c) { return c == QLatin1Char('\t') || c == QLatin1Char('\n') || c == QLatin1Char('\r'); };
    const QChar* const begin = text.constData();
    const QChar* const end = begin + text.size();
    const QChar* const first = std::find_if(begin, end, isBreak);
    if (first == end)
        return text;
    QString kept;
    kept.reserve(text.size() - 1);
    kept.append(begin, int(first - begin));
    for (const QChar* c = first + 1; c != end; ++c) {
        if (!isBreak(*c))
            kept.append(*c);
    }
    return kept;
}

void ReadGameType(CWireReader& reader, char (&field)[4])
{
    const QByteArray tag = reader.ReadBytes(4);
    std::memset(field, 0, sizeof field);
    std::memcpy(field, tag.constData(), size_t(qMin(tag.size(), int(sizeof field))));
}

} // namespace ListReplyReader
