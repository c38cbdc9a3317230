#include "JsonNames.h"

#include <QByteArrayList>
#include <QJsonArray>

#include <algorithm>
#include <cstring>
#include <string_view>
#include <vector>

namespace {
// The JSON reader's own nesting limit: it refuses deeper text, and so does
// the look-over, which keeps a frame per level.
constexpr int MaxDepth = 1024;

// The offset behind the closing quote of the string that opens at `at`, or
// -1 when it does not end.
int StringEnd(const QByteArray& json, int at)
{
    for (int i = at + 1; i < json.size(); ++i) {
        if (json.at(i) == '\\')
            ++i;
        else if (json.at(i) == '"')
            return i + 1;
    }
    return -1;
}

int NextToken(const QByteArray& json, int at)
{
    while (at < json.size() &&
           (json.at(at) == ' ' || json.at(at) == '\t' || json.at(at) == '\n' || json.at(at) == '\r'))
        ++at;
    return at;
}

// UTF-8 that also encodes a lone surrogate (as three bytes no valid UTF-8
// holds), so two names have equal bytes exactly when the reader's strings
// are equal.
QByteArray Utf8WithSurrogates(const QString& text)
{
    QByteArray bytes;
    bytes.reserve(text.size() * 3);
    for (int i = 0; i < text.size(); ++i) {
        uint code = text.at(i).unicode();
        if (QChar::isHighSurrogate(code) && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
            code = QChar::surrogateToUcs4(ushort(code), text.at(++i).unicode());
        if (code < 0x80) {
            bytes += char(code);
        } else if (code < 0x800) {
            bytes += char(0xC0 | (code >> 6));
            bytes += char(0x80 | (code & 0x3F));
        } else if (code < 0x10000) {
            bytes += char(0xE0 | (code >> 12));
            bytes += char(0x80 | ((code >> 6) & 0x3F));
            bytes += char(0x80 | (code & 0x3F));
        } else {
            bytes += char(0xF0 | (code >> 18));
            bytes += char(0x80 | ((code >> 12) & 0x3F));
            bytes += char(0x80 | ((code >> 6) & 0x3F));
            bytes += char(0x80 | (code & 0x3F));
        }
    }
    return bytes;
}

// A member's name as bytes to compare, and where it stands in the text;
// 16 bytes, as a large object holds one per member.
struct SName
{
    const char* data = nullptr;
    int size = 0;
    int offset = 0;

    std::string_view Bytes() const { return std::string_view(data, size_t(size)); }
    bool operator<(const SName& other) const
    {
        const int order = Bytes().compare(other.Bytes());
        return order < 0 || (order == 0 && offset < other.offset);
    }
};

// The names of the objects open at the moment, the innermost last: an inner
// object's names all come after its outer one's, and go when it closes.
class COpenNames
{
public:
    // False when the string is no JSON string: the reader refuses the text
    // there, before it ends the object.
    bool Add(const QByteArray& json, int at, int end)
    {
        const char* literal = json.constData() + at;
        const int size = end - at;
        // The text's own bytes, unless escapes spell the name: the reader's
        // UTF-8 is valid, and valid UTF-8 spells each string one way only.
        if (!std::memchr(literal, '\\', size_t(size))) {
            m_names.push_back({literal + 1, size - 2, at});
            return true;
        }
        // A one-string array has no member to lose.
        QJsonParseError error{};
        const QJsonDocument document = QJsonDocument::fromJson("[" + QByteArray(literal, size) + "]", &error);
        if (error.error != QJsonParseError::NoError)
            return false;
        m_decoded.append(Utf8WithSurrogates(document.array().at(0).toString()));
        const QByteArray& bytes = m_decoded.constLast();
        m_names.push_back({bytes.constData(), bytes.size(), at});
        return true;
    }

    int Count() const { return int(m_names.size()); }

    // Where the object whose names begin at `first` names a member again
    // (the earliest second spelling), or -1; its names go.
    int Close(int first)
    {
        // Sorted rather than hashed: never more than n log n, whatever the
        // names.
        const auto begin = m_names.begin() + first;
        std::sort(begin, m_names.end());
        int again = -1;
        for (auto it = begin; it != m_names.end() && it + 1 != m_names.end(); ++it) {
            if (it->Bytes() == (it + 1)->Bytes() && (again < 0 || (it + 1)->offset < again))
                again = (it + 1)->offset;
        }
        m_names.erase(begin, m_names.end());
        return again;
    }

private:
    std::vector<SName> m_names;
    QByteArrayList m_decoded;
};

// The first fault of the text that the JSON reader would not see, or NoError.
// Looks at names and brackets only: whether the text is JSON at all is the
// reader's to say.
JsonNames::SParseError LookOver(const QByteArray& json)
{
    JsonNames::SParseError fault;
    // One frame per open bracket: where an object's names begin, -1 for an
    // array.
    std::vector<int> frames;
    COpenNames names;
    for (int i = 0; i < json.size(); ++i) {
        const char c = json.at(i);
        if (c == '{' || c == '[') {
            if (int(frames.size()) >= MaxDepth) {
                fault.error = QJsonParseError::DeepNesting;
                fault.offset = i + 1; // where the reader says it
                return fault;
            }
            frames.push_back(c == '{' ? names.Count() : -1);
        } else if (c == '}' || c == ']') {
            // Past the end of the document: the reader refuses what follows.
            if (frames.empty())
                return fault;
            const int first = frames.back();
            frames.pop_back();
            // The reader drops a repeated name's value when the object ends,
            // so an object that never ends loses nothing.
            const int again = first < 0 ? -1 : names.Close(first);
            if (again >= 0) {
                fault.bNamedTwice = true;
                fault.offset = again;
                return fault;
            }
        } else if (c == '"') {
            const int end = StringEnd(json, i);
            if (end < 0)
                return fault;
            const int next = NextToken(json, end);
            if (!frames.empty() && frames.back() >= 0 && next < json.size() && json.at(next) == ':' &&
                !names.Add(json, i, end))
                return fault;
            i = end - 1;
        }
    }
    return fault;
}
} // namespace

QString JsonNames::SParseError::ErrorString() const
{
    if (bNamedTwice)
        return QStringLiteral("a member named twice");
    QJsonParseError qt;
    qt.error = error;
    return qt.errorString();
}

QJsonDocument JsonNames::Parse(const QByteArray& json, SParseError* pError)
{
    SParseError fault = LookOver(json);
    QJsonDocument document;
    if (fault.IsOk()) {
        QJsonParseError qt{};
        document = QJsonDocument::fromJson(json, &qt);
        fault.error = qt.error;
        fault.offset = qt.offset;
    }
    if (pError)
        *pError = fault;
    return document;
}
