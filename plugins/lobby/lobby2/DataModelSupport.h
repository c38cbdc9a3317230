#pragma once

#include <QList>
#include <QQueue>
#include <QString>

class CModelBase;
class CTranslationItem;
class QDataStream;
class QDebug;
class QJsonObject;

// What the generated data models share: their controls' default texts,
// the container forms of their data streams, the defensive reading and
// the debug form's labels.
namespace DataModelSupport {

// A control's text back to a translation key, or to a fixed text; nothing
// when it already is one.
void ResetText(CTranslationItem& item, const QString& key, const QString& area);
void ResetFixedText(CTranslationItem& item, const QString& text);

// 32-bit count, then the elements as 32-bit integers.
void WriteList(QDataStream& stream, const QList<int>& list);
void WriteQueue(QDataStream& stream, const QQueue<quint32>& queue);
// Element by element: a count larger than the stream ends at its end
// instead of reserving what the count claims.
void ReadList(QDataStream& stream, QList<int>& list);
void ReadQueue(QDataStream& stream, QQueue<quint32>& queue);

// One control's stored state, checked against the control's own class.
bool ReadControl(QDataStream& stream, const CModelBase& control, QJsonObject& json);
// True when the whole model was read; otherwise logs, marks the stream as
// corrupt and the model keeps its state.
bool ReadComplete(QDataStream& stream, bool controlsRead, const char* className);

// "m_<property>" filled with blanks to width, then a colon.
void DebugLabel(QDebug& debug, const char* member, int width);
void DebugLineEnd(QDebug& debug);

} // namespace DataModelSupport
