/*
 * Helpers for data models: resetting control texts, storing number lists in a stream, reading them
 * back and laying out debug lines. Writers and readers share one form, so a change to one needs
 * the same change to the other. The list readers return no result; failure stays in the stream's
 * status, which ReadControl checks before each control and ReadComplete turns into the final
 * verdict.
 */
#include "DataModelSupport.h"

#include "CModelBase.h"
#include "CTranslationItem.h"
#include "LobbyLog.h"

#include <QDataStream>
#include <QDebug>
#include <QJsonObject>

namespace DataModelSupport {

void ResetText(CTranslationItem& item, const QString& key, const QString& area)
{
    // Leftover placeholders count as a difference even if key and area match, so the item is then
    // cleared and set anew.
    if (item.GetTranslationKey() == key && item.GetTranslationArea() == area && item.GetPlaceholders().isEmpty())
        return;
    item.Clear();
    item.SetTranslationKey(key, area);
}

void ResetFixedText(CTranslationItem& item, const QString& text)
{
    // A text that comes from a key is reset even if it reads the same, because it could change
    // with the language.
    if (item.GetTranslationKey().isEmpty() && item.GetText() == text && item.GetPlaceholders().isEmpty())
        return;
    item.Clear();
    item.SetText(text);
}

void WriteList(QDataStream& stream, const QList<int>& list)
{
    // The list 3, 5 is written as 2, 3, 5: twelve bytes.
    stream << quint32(list.size());
    for (int value : list)
        stream << qint32(value);
}

void WriteQueue(QDataStream& stream, const QQueue<quint32>& queue)
{
    stream << quint32(queue.size());
    for (quint32 value : queue)
        stream << value;
}

void ReadList(QDataStream& stream, QList<int>& list)
{
    quint32 count = 0;
    stream >> count;
    for (quint32 i = 0; i < count && stream.status() == QDataStream::Ok; ++i) {
        qint32 value = 0;
        stream >> value;
        // Values are appended, so the caller passes an empty list. If the stream ends early, the
        // failed read still appends its 0 before the loop stops: the list counts only while the
        // status is Ok.
        list.append(value);
    }
}

void ReadQueue(QDataStream& stream, QQueue<quint32>& queue)
{
    quint32 count = 0;
    stream >> count;
    for (quint32 i = 0; i < count && stream.status() == QDataStream::Ok; ++i) {
        quint32 value = 0;
        stream >> value;
        queue.enqueue(value);
    }
}

bool ReadControl(QDataStream& stream, const CModelBase& control, QJsonObject& json)
{
    // After a failure the rest is not this model's form: read no further.
    if (stream.status() != QDataStream::Ok)
        return false;
    return ReadModelJson(stream, control, json);
}

bool ReadComplete(QDataStream& stream, bool controlsRead, const char* className)
{
    if (stream.status() == QDataStream::Ok && controlsRead)
        return true;
    qCWarning(lcLobby) << "dropped a stored" << className << "that is short or of another kind";
    // An error already in the stream is kept. Only a control that failed on a readable stream
    // needs the mark, so that the caller sees the failure in the stream too.
    if (stream.status() == QDataStream::Ok)
        stream.setStatus(QDataStream::ReadCorruptData);
    return false;
}

void DebugLabel(QDebug& debug, const char* member, int width)
{
    // Padding never cuts: a member name longer than width stays whole and pushes its colon to the
    // right.
    QString label = QString::fromLatin1(member).leftJustified(width, QLatin1Char(' '));
    label.append(QLatin1Char(':'));
    debug.noquote() << label;
}

void DebugLineEnd(QDebug& debug)
{
    debug.nospace() << '\n';
    // space() would write a blank of its own.
    debug.setAutoInsertSpaces(true);
}

} // namespace DataModelSupport
