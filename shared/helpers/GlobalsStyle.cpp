#include "GlobalsStyle.h"

#include "CThemeFileReader.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStringList>
#include <QTextStream>

#include <limits>

namespace {

const QLatin1String IncludeDirective("#include");

// `stack` holds the files being read further up, so a sheet that includes
// itself (directly or through others) fails instead of recursing forever;
// `reader` keeps the budget of the whole sheet, so includes that branch stop.
bool ReadCss(CThemeFileReader& reader, const QString& path, QString& out, QStringList& stack);

// Appends `css` to `out` with `folder` before the first "./" or "../" of
// every declaration; false, with `out` part-filled, once `out` would pass
// `max` characters. Copies whole runs, so long lines cost no more than their
// length.
bool AppendStylePath(QString& out, const QString& css, const QString& folder, qint64 max)
{
    const int size = css.size();
    int i = 0;
    while (i < size) {
        // A "../" holds a "./" one character on: the first "./" from here
        // finds both.
        int at = css.indexOf(QLatin1String("./"), i);
        if (at < 0)
            at = size;
        else if (at > i && css.at(at - 1) == QLatin1Char('.'))
            --at;
        if (out.size() + qint64(at - i) > max)
            return false;
        out += css.midRef(i, at - i);
        if (at == size)
            break;
        // Only the first relative path of a declaration is prefixed.
        const int semicolon = css.indexOf(QLatin1Char(';'), at);
        const int end = semicolon < 0 ? size : semicolon + 1;
        if (out.size() + qint64(folder.size()) + (end - at) > max)
            return false;
        out += folder;
        out += css.midRef(at, end - at);
        i = end;
    }
    return true;
}

bool CheckBraces(const QString& text)
{
    int depth = 0;
    int segmentStart = 0;
    QString selector;
    const int size = text.size();
    for (int i = 0; i < size; ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('{')) {
            // A block inside a block can never pass the check below.
            if (depth > 0)
                return false;
            selector = text.mid(segmentStart, i - segmentStart).trimmed();
            ++depth;
        } else if (c == QLatin1Char('}')) {
            if (depth == 0)
                return false; // closing brace without an opening one
            --depth;
            if (depth == 0 && selector.isEmpty())
                return false; // a block without a selector, or a nested block
            segmentStart = i + 1;
            while (segmentStart < size) {
                const QChar s = text.at(segmentStart);
                if (s != QLatin1Char('\n') && s != QLatin1Char(' ') && s != QLatin1Char('\t'))
                    break;
                ++segmentStart;
            }
            selector.clear();
        }
    }
    return depth == 0;
}

QString IncludeName(const QString& line)
{
    QString name = line.mid(IncludeDirective.size()).trimmed();
    for (QChar c : {QLatin1Char(';'), QLatin1Char('{'), QLatin1Char('}'), QLatin1Char('"'), QLatin1Char('\'')})
        name.remove(c);
    return name;
}

bool ReadCss(CThemeFileReader& reader, const QString& path, QString& out, QStringList& stack)
{
    const QString identity = QFileInfo(path).canonicalFilePath();
    if (!identity.isEmpty() && stack.contains(identity))
        return false;
    if (stack.size() >= ThemeFileLimits::MaxIncludeDepth) {
        CThemeFileReader::Refuse(path, QStringLiteral("MaxIncludeDepth"));
        return false;
    }
    QByteArray bytes;
    if (!reader.ReadFile(path, bytes))
        return false;
    stack.append(identity);

    const int slash = path.lastIndexOf(QLatin1Char('/'));
    const QString folder = slash >= 0 ? path.left(slash + 1) : QString();

    QString collected;
    QTextStream stream(&bytes, QIODevice::ReadOnly);
    stream.setCodec("UTF-8");
    bool ok = true;
    while (ok && !stream.atEnd()) {
        const QString line = stream.readLine().trimmed();
        if (line.isEmpty())
            continue;
        bool fits = true;
        if (line.startsWith(IncludeDirective)) {
            QString included;
            if (ReadCss(reader, folder + IncludeName(line), included, stack))
                collected += included;
            else
                ok = false;
        } else {
            fits = AppendStylePath(collected, line, folder, ThemeFileLimits::MaxDocumentBytes);
            collected += QLatin1Char('\n');
        }
        // Prefixed paths make the text longer than the files it came from.
        if (!fits || collected.size() > ThemeFileLimits::MaxDocumentBytes) {
            CThemeFileReader::Refuse(path, QStringLiteral("MaxDocumentBytes"));
            ok = false;
        }
    }
    stack.removeLast();
    if (!ok)
        return false;

    static const QRegularExpression comment(QStringLiteral("(\\/\\*.*?\\*\\/)"),
                                            QRegularExpression::DotMatchesEverythingOption);
    collected.remove(comment);
    if (collected.contains(QLatin1String("/*")) || collected.contains(QLatin1String("*/")) || !CheckBraces(collected)) {
        CThemeFileReader::Refuse(path, QStringLiteral("unpaired comment or braces"));
        return false;
    }

    out = collected;
    return true;
}

} // namespace

namespace Globals {

bool GetCssContents(QString const& path, QString& out)
{
    CThemeFileReader reader;
    return GetCssContents(path, out, reader);
}

bool GetCssContents(QString const& path, QString& out, CThemeFileReader& reader)
{
    QStringList stack;
    return ReadCss(reader, path, out, stack);
}

QString ReplaceStylePath(QString css, QString const& folder)
{
    QString result;
    AppendStylePath(result, css, folder, std::numeric_limits<int>::max());
    return result;
}

bool GetContents(QString const& path, QByteArray& out)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    out = file.readAll();
    file.close();
    return true;
}

bool WriteToFile(QString const& path, QByteArray const& data, int from, int length)
{
    const int slash = path.lastIndexOf(QLatin1Char('/'));
    if (slash > 0 && !QDir().mkpath(path.left(slash)))
        return false;

    QByteArray piece = data;
    if (from >= 0)
        piece = piece.mid(from);
    if (length >= 0)
        piece = piece.left(length);

    QFile existing(path);
    if (existing.exists() && existing.size() == piece.size() && existing.open(QIODevice::ReadOnly)) {
        const bool same = existing.readAll() == piece;
        existing.close();
        if (same)
            return true;
    }

    // Written beside the target and renamed over it only when every byte got
    // there, so a full disk leaves the old file whole and says so. Unbuffered:
    // a short write while flushing a buffer would go unnoticed by commit().
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return false;
    if (file.write(piece) != piece.size() || file.error() != QFileDevice::NoError) {
        file.cancelWriting();
        file.commit();
        return false;
    }
    return file.commit();
}

QString GetMD5(QByteArray const& data)
{
    return QString::fromLatin1(QCryptographicHash::hash(data, QCryptographicHash::Md5).toHex());
}

QString GetFileMD5(QString const& path)
{
    QFile file(path);
    if (!file.exists() || !file.open(QIODevice::ReadOnly))
        return QString();
    QCryptographicHash hash(QCryptographicHash::Md5);
    if (!hash.addData(&file))
        return QString();
    return QString::fromLatin1(hash.result().toHex());
}

bool GetBetween(QByteArray const& data, int from, QByteArray begin, QByteArray end, QByteArray& out, int& next)
{
    const int beginAt = data.indexOf(begin, qMax(from, 0));
    if (beginAt < 0)
        return false;
    const int contentAt = beginAt + begin.size();
    const int endAt = data.indexOf(end, contentAt);
    if (endAt < 0)
        return false;
    out = data.mid(contentAt, endAt - contentAt);
    next = endAt + end.size();
    return true;
}

} // namespace Globals
