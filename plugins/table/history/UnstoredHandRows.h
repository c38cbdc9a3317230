#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

// Hand rows the store could not take, kept in a file of their own until a
// later write, or the next start, puts them into the store. One row a line,
// each a JSON object of the row's columns and their texts. A file is only
// appended to, and goes once its rows are in the store.
namespace UnstoredHandRows {
using Row = QHash<QString, QVariant>;

// A file takes no more past this, and a larger one is not read.
constexpr qint64 MaxFileBytes = 64 * 1024 * 1024;
// The name of the file in each place that keeps rows.
constexpr const char* FileName = "handhistory.unstored";

// The columns of a stored row, every one of them in every row.
const QStringList& Columns();
// The lines of the rows.
QByteArray Lines(const QList<Row>& rows);
// The rows of a file's bytes, in order. A line that is no row (not an
// object, a column missing, one unknown, a value that is no text, or a line
// torn by a kill) is refused and counted in `refused`.
QList<Row> Parse(const QByteArray& bytes, int* refused);
// Appends the rows' lines to the file, made if need be. A file that is no
// regular file, or would grow past MaxFileBytes, takes none; a short write
// is cut back. A link in its place is never followed. False with `error`
// set when the file is as it was.
bool Append(const QString& path, const QList<Row>& rows, QString* error);
// The whole file, opened without blocking: a regular file of at most
// MaxFileBytes only. False when it is missing (error empty) or refused.
bool Read(const QString& path, QByteArray* bytes, QString* error);
} // namespace UnstoredHandRows
