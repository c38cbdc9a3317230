#include "JsonNames.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QSet>
#include <QString>
#include <QVector>

namespace {
// Deeper than the JSON reader goes (it refuses the text then).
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

QString NameOf(const QByteArray& literal)
{
    if (!literal.contains('\\'))
        return QString::fromUtf8(literal.mid(1, literal.size() - 2));
    // A one-string array has no member to lose.
    const QJsonDocument document = QJsonDocument::fromJson("[" + literal + "]");
    return document.array().at(0).toString();
}

int NextToken(const QByteArray& json, int at)
{
    while (at < json.size() && (json.at(at) == ' ' || json.at(at) == '\t' || json.at(at) == '\n' || json.at(at) == '\r'))
        ++at;
    return at;
}
} // namespace

bool JsonNames::HasDuplicates(const QByteArray& json)
{
    // One entry per open bracket: the names of an object, nothing for an array.
    QVector<bool> isObject;
    QVector<QSet<QString>> names;
    for (int i = 0; i < json.size(); ++i) {
        const char c = json.at(i);
        if (c == '{' || c == '[') {
            if (isObject.size() >= MaxDepth)
                return false;
            isObject.append(c == '{');
            names.append(QSet<QString>());
        } else if (c == '}' || c == ']') {
            if (isObject.isEmpty())
                return false;
            isObject.removeLast();
            names.removeLast();
        } else if (c == '"') {
            const int end = StringEnd(json, i);
            if (end < 0)
                return false;
            const int next = NextToken(json, end);
            if (!isObject.isEmpty() && isObject.constLast() && next < json.size() && json.at(next) == ':') {
                QSet<QString>& seen = names.last();
                const QString name = NameOf(json.mid(i, end - i));
                if (seen.contains(name))
                    return true;
                seen.insert(name);
            }
            i = end - 1;
        }
    }
    return false;
}
