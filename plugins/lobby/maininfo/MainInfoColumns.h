#pragma once

#include <QHash>
#include <QString>
#include <QVariant>

// How the main-information caches turn record fields into column values and
// back. A stored row is outside input like a packet: numbers that do not fit
// read as 0, names are cut to the width of their wire field and codes that
// the protocol does not know read as unknown.
namespace MainInfoColumns {

// The widths of the name fields of the main-information replies.
constexpr int TableNameWidth = 60;
constexpr int TournamentNameWidth = 75;
constexpr int SNGNameWidth = 60;

QVariant FromU32(quint32 value);
// The bits as the signed 64-bit number with the same bits: SQLite keeps
// integers signed and would turn a larger one into an inexact real.
QVariant FromU64(quint64 value);
QVariant FromGameType(const char (&field)[4]);
QVariant FromCode(char code);

quint32 ToU32(const QVariant& value);
quint64 ToU64(const QVariant& value);
QString ToName(const QVariant& value, int width);
void ToGameType(const QVariant& value, char (&field)[4]);
char ToLimit(const QVariant& value);
char ToMoneyType(const QVariant& value);

// { id column: id } for the lookups and updates.
QHash<QString, QVariant> IdCondition(const QString& column, quint32 id);

} // namespace MainInfoColumns
