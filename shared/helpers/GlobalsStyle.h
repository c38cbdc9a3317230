#pragma once

#include "orvelle_global.h"

#include <QByteArray>
#include <QString>

class CThemeFileReader;

// Reading theme style sheets and whole-file helpers of the Globals group.
namespace Globals {

// Reads a style sheet with its "#include" lines resolved (relative to the
// including file's folder), relative paths prefixed with the file's folder and
// comments removed; refuses unclosed comments, unbalanced braces, blocks
// without a selector, nested blocks, missing includes and include cycles.
// `out` is left alone on failure. Every file is read under ThemeFileLimits,
// with one budget for the sheet and its includes; the second form draws on a
// budget that the caller keeps for a larger document.
ORVELLE_EXPORT bool GetCssContents(QString const& path, QString& out);
ORVELLE_EXPORT bool GetCssContents(QString const& path, QString& out, CThemeFileReader& reader);

// Inserts `folder` before the first "./" or "../" of every declaration.
ORVELLE_EXPORT QString ReplaceStylePath(QString css, QString const& folder);

ORVELLE_EXPORT bool GetContents(QString const& path, QByteArray& out);

// Writes data[from, from + length) (a negative bound leaves that side uncut)
// unless the file already holds exactly those bytes. The old file stays whole
// until the new content is completely on disk; false when it could not be.
ORVELLE_EXPORT bool WriteToFile(QString const& path, QByteArray const& data, int from = -1, int length = -1);

// 32 lower-case hexadecimal digits.
ORVELLE_EXPORT QString GetMD5(QByteArray const& data);
// Empty when the file is missing or unreadable.
ORVELLE_EXPORT QString GetFileMD5(QString const& path);

// The bytes between the first `begin` at or after `from` and the next `end`;
// `next` is the position after `end`. Both outputs stay as they were on false.
ORVELLE_EXPORT bool GetBetween(QByteArray const& data, int from, QByteArray begin, QByteArray end, QByteArray& out,
                               int& next);

} // namespace Globals
