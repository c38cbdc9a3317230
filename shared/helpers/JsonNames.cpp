#include "JsonNames.h"

#include <QJsonArray>
#include <QSet>
#include <QVector>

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

// False when the string is no JSON string: the reader refuses the text there,
// before it ends the object.
bool NameOf(const QByteArray& json, int at, int end, QString* pName)
{
    const char* literal = json.constData() + at;
    const int size = end - at;
    if (!QByteArray::fromRawData(literal, size).contains('\\')) {
        *pName = QString::fromUtf8(literal + 1, size - 2);
        return true;
    }
    // A one-string array has no member to lose.
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson("[" + QByteArray(literal, size) + "]", &error);
    *pName = document.array().at(0).toString();
    return error.error == QJsonParseError::NoError;
}

int NextToken(const QByteArray& json, int at)
{
    while (at < json.size() &&
           (json.at(at) == ' ' || json.at(at) == '\t' || json.at(at) == '\n' || json.at(at) == '\r'))
        ++at;
    return at;
}

// The first fault of the text that the JSON reader would not see, or NoError.
// Looks at names and brackets only: whether the text is JSON at all is the
// reader's to say.
JsonNames::SParseError LookOver(const QByteArray& json)
{
    JsonNames::SParseError fault;
    // One frame per open bracket: the names of an object, none for an array.
    struct SFrame
    {
        bool bObject = false;
        QSet<QString> names;
    };
    QVector<SFrame> frames;
    for (int i = 0; i < json.size(); ++i) {
        const char c = json.at(i);
        if (c == '{' || c == '[') {
            if (frames.size() >= MaxDepth) {
                fault.error = QJsonParseError::DeepNesting;
                fault.offset = i + 1; // where the reader says it
                return fault;
            }
            frames.append(SFrame{c == '{', {}});
        } else if (c == '}' || c == ']') {
            // Past the end of the document: the reader refuses what follows.
            if (frames.isEmpty())
                return fault;
            frames.removeLast();
        } else if (c == '"') {
            const int end = StringEnd(json, i);
            if (end < 0)
                return fault;
            const int next = NextToken(json, end);
            if (!frames.isEmpty() && frames.constLast().bObject && next < json.size() && json.at(next) == ':') {
                QSet<QString>& seen = frames.last().names;
                QString name;
                if (!NameOf(json, i, end, &name))
                    return fault;
                if (seen.contains(name)) {
                    fault.bNamedTwice = true;
                    fault.offset = i;
                    return fault;
                }
                seen.insert(name);
            }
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
