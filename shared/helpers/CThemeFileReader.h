#pragma once

#include "orvelle_global.h"

#include <QByteArray>
#include <QString>

class QDomDocument;

// The limits that every file a theme or a layout names is read under: theme
// descriptions and configurations, forms, style sheets, layout documents and
// their includes, brand and table configurations. One set, so that no file
// kind is left without them.
namespace ThemeFileLimits {
// One file, in bytes.
constexpr qint64 MaxFileBytes = 4 * 1024 * 1024;
// Everything read for one document (a style sheet with its includes, a layout
// with its includes and widget style sheets), in bytes; also the most text a
// prepared style sheet may grow to.
constexpr qint64 MaxDocumentBytes = 16 * 1024 * 1024;
// File reads for one document, missing files included: includes that branch
// would otherwise multiply.
constexpr int MaxFileReads = 256;
// Includes inside includes.
constexpr int MaxIncludeDepth = 16;
// Element nesting in one XML file, after entities are expanded.
constexpr int MaxXmlDepth = 256;
// Elements in one XML file, after entities are expanded.
constexpr int MaxXmlElements = 200000;
// Containers inside containers of one layout tree.
constexpr int MaxContainerDepth = 64;
// Elements of one layout tree, copies included.
constexpr int MaxLayoutElements = 100000;
} // namespace ThemeFileLimits

// Reads theme files under ThemeFileLimits. One reader stands for one document
// and keeps its budget of reads and bytes; once the budget is spent every
// further read fails. Only regular files are read (devices and pipes never
// are opened for reading), built-in resources (":" paths) included.
//
// A missing file fails silently, as theme files are allowed to be absent; a
// file past a limit fails with one warning naming the file and the limit.
class ORVELLE_EXPORT CThemeFileReader
{
public:
    CThemeFileReader() = default;

    // The whole file into `out`; `out` is left alone on failure.
    bool ReadFile(const QString& strPath, QByteArray& out);
    // ReadFile, then CheckXml, then the DOM, built by the same parser that
    // checked it. `doc` is left alone on failure.
    bool ReadXml(const QString& strPath, QDomDocument& doc, bool bNamespaces = false);
    // Well-formed, nested no deeper than MaxXmlDepth and no more than
    // MaxXmlElements elements, whatever its prolog or entities say. Reads
    // nothing and spends no budget; `strPath` only names the file in the log.
    static bool CheckXml(const QByteArray& data, const QString& strPath);

    // Whether a theme path names a regular file (a built-in resource, or a
    // local file opened without blocking and checked on its descriptor).
    // Every picture, drawing and sound a theme names is checked with this
    // before anything opens it: a pipe in its place would block the opener.
    // Missing files answer false silently, anything else that is no regular
    // file with one warning.
    static bool IsRegularFile(const QString& strPath);

    // Logs the refusal of a file for a limit that its caller keeps (include
    // depth, layout tree size).
    static void Refuse(const QString& strPath, const QString& strLimit);

    int GetReadCount() const { return m_iReads; }
    qint64 GetByteCount() const { return m_iBytes; }
    bool IsExhausted() const { return m_bExhausted; }

private:
    int m_iReads = 0;
    qint64 m_iBytes = 0;
    bool m_bExhausted = false;
};
