/*
 * Stores hand rows in a file as lines of JSON, one object a row, and reads them back. Append turns
 * rows into bytes with Lines, writes them behind what is there and syncs, cutting the file back to
 * its old size if either fails. Read fetches the bytes under the same size cap, and Parse turns
 * them into rows, counting the lines it refuses. Both file functions open through OpenRegular and
 * report failure by false and an error text.
 */
#include "UnstoredHandRows.h"

#include "JsonNames.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace UnstoredHandRows {
namespace {
// Closes the descriptor it holds when it goes.
struct SDescriptor
{
    explicit SDescriptor(int descriptor) : fd(descriptor) {}
    ~SDescriptor()
    {
        if (fd >= 0)
            ::close(fd);
    }
    // A copy would close the same number twice, and by then it could belong to another open file.
    SDescriptor(const SDescriptor&) = delete;
    SDescriptor& operator=(const SDescriptor&) = delete;
    int fd;
};

// Reads errno, so it has to be called before any other call can change it.
QString SystemError()
{
    return qt_error_string(errno);
}

// Opens without blocking (a pipe in the file's place is never waited on) nor
// following a link (the rows would go into whatever file it names), and
// keeps the descriptor only for a regular file.
int OpenRegular(const QString& path, int flags, QString* error, struct stat* status)
{
    const int fd = ::open(QFile::encodeName(path).constData(), flags | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC, 0600);
    // A missing file gives -1 with an empty error, which lets a caller of Read tell "nothing
    // stored yet" from a real failure. Append puts the system's text in its place.
    if (fd < 0) {
        *error = errno == ENOENT ? QString() : errno == ELOOP ? QStringLiteral("a link") : SystemError();
        return -1;
    }
    // The check is made on the open descriptor, not the path, so it holds for the very file that
    // is read or written afterwards.
    if (::fstat(fd, status) != 0 || !S_ISREG(status->st_mode)) {
        ::close(fd);
        *error = QStringLiteral("not a regular file");
        return -1;
    }
    return fd;
}

// Gives the file back the size it had; one that held nothing goes, so a
// full disk leaves no empty file behind.
void CutBack(const QString& path, int fd, off_t size, QString* error)
{
    // The text is added to the error already there, so callers set the cause first.
    if (::ftruncate(fd, size) != 0)
        *error += QStringLiteral(", and the file could not be cut back");
    else if (size == 0)
        ::unlink(QFile::encodeName(path).constData());
}
} // namespace

const QStringList& Columns()
{
    // Parse accepts a line only with exactly these names, so adding, removing or renaming one
    // makes it refuse the lines written before the change.
    static const QStringList columns{
        QStringLiteral("PHH_cUser"),         QStringLiteral("PHH_cTableName"),     QStringLiteral("PHH_iGameID"),
        QStringLiteral("PHH_iTableID"),      QStringLiteral("PHH_iTournamentID"),  QStringLiteral("PHH_cGameType"),
        QStringLiteral("PHH_cMoneyType"),    QStringLiteral("PHH_cLimitType"),     QStringLiteral("PHH_cTableType"),
        QStringLiteral("PHH_iWonMoney"),     QStringLiteral("PHH_cPlayers"),       QStringLiteral("PHH_iSeatCount"),
        QStringLiteral("PHH_iCurrPlayer"),   QStringLiteral("PHH_iStakesLow"),     QStringLiteral("PHH_iStakesHigh"),
        QStringLiteral("PHH_iSmallBlind"),   QStringLiteral("PHH_iBigBlind"),      QStringLiteral("PHH_iTimestamp"),
        QStringLiteral("PHH_iHistoryVersion"), QStringLiteral("PHH_cHistoryText"), QStringLiteral("PHH_cHistoryData")};
    return columns;
}

QByteArray Lines(const QList<Row>& rows)
{
    QByteArray lines;
    for (const Row& row : rows) {
        // Values go in as strings, whatever their type: a JSON number is held as a double here and
        // could lose digits of a large integer.
        QJsonObject object;
        for (auto it = row.constBegin(); it != row.constEnd(); ++it)
            object.insert(it.key(), it.value().toString());
        // The compact form has no line breaks of its own and escapes those inside strings, so a
        // hand's text of many lines still takes one line of the file.
        lines += QJsonDocument(object).toJson(QJsonDocument::Compact);
        lines += '\n';
    }
    return lines;
}

QList<Row> Parse(const QByteArray& bytes, int* refused)
{
    static const QSet<QString> known(Columns().cbegin(), Columns().cend());
    QList<Row> rows;
    *refused = 0;
    int from = 0;
    while (from < bytes.size()) {
        int end = bytes.indexOf('\n', from);
        // A last line without its end was torn while it was written.
        const bool torn = end < 0;
        if (torn)
            end = bytes.size();
        const QByteArray line = bytes.mid(from, end - from);
        from = end + 1;
        // Empty lines are passed over without being counted as refused.
        if (line.isEmpty())
            continue;
        JsonNames::SParseError parsed;
        const QJsonDocument document = JsonNames::Parse(line, &parsed);
        const QJsonObject object = document.object();
        // The object's names are distinct, so the right count together with the check of each name
        // below means that every column is present. For a good line X, "X\n\nY" gives one row and
        // one refusal, since Y has no line end, even if it is whole JSON.
        bool good = !torn && parsed.IsOk() && document.isObject() && object.size() == known.size();
        Row row;
        for (auto it = object.constBegin(); good && it != object.constEnd(); ++it) {
            good = known.contains(it.key()) && it.value().isString();
            row.insert(it.key(), it.value().toString());
        }
        if (good)
            rows.append(row);
        else
            ++*refused;
    }
    return rows;
}

bool Append(const QString& path, const QList<Row>& rows, QString* error)
{
    struct stat status;
    // Reading is needed as well as writing, for the look at the last byte below.
    const SDescriptor file(OpenRegular(path, O_RDWR | O_CREAT, error, &status));
    if (file.fd < 0) {
        if (error->isEmpty())
            *error = SystemError();
        return false;
    }
    QByteArray bytes = Lines(rows);
    const off_t size = status.st_size;
    // A line torn by a kill stays a line of its own, refused when read.
    char last = '\n';
    if (size > 0 && ::pread(file.fd, &last, 1, size - 1) != 1) {
        *error = SystemError();
        return false;
    }
    // After a file ending in a half-written line, the new rows start on a fresh line; otherwise
    // the first of them would be joined to the torn one and lost with it. An empty file keeps the
    // '\n' set above and gets nothing in front.
    if (last != '\n')
        bytes.prepend('\n');
    if (size + bytes.size() > MaxFileBytes) {
        *error = QStringLiteral("the file is full");
        return false;
    }
    qint64 written = 0;
    while (written < bytes.size()) {
        // A write may take only part of the bytes, so each round goes on at the old size plus what
        // is already written.
        const ssize_t put = ::pwrite(file.fd, bytes.constData() + written, size_t(bytes.size() - written),
                                     size + off_t(written));
        if (put < 0 && errno == EINTR)
            continue;
        if (put <= 0) {
            *error = SystemError();
            CutBack(path, file.fd, size, error);
            return false;
        }
        written += put;
    }
    // Success is reported only once the sync has gone through. After a failure the rows are cut
    // off again, so that trying once more does not store them twice.
    if (::fsync(file.fd) != 0) {
        *error = SystemError();
        CutBack(path, file.fd, size, error);
        return false;
    }
    return true;
}

// The caller's bytes are set only on success; on failure they keep what they held.
bool Read(const QString& path, QByteArray* bytes, QString* error)
{
    struct stat status;
    const SDescriptor file(OpenRegular(path, O_RDONLY, error, &status));
    if (file.fd < 0)
        return false;
    if (status.st_size > MaxFileBytes) {
        *error = QStringLiteral("larger than %1 bytes").arg(MaxFileBytes);
        return false;
    }
    // The file may grow while it is read: never more than the cap.
    QByteArray data(int(status.st_size), Qt::Uninitialized);
    qint64 filled = 0;
    while (filled < data.size()) {
        const ssize_t got = ::read(file.fd, data.data() + filled, size_t(data.size() - filled));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            *error = SystemError();
            return false;
        }
        // The file became shorter than its measured size; the truncation below drops the part of
        // the buffer that was never filled.
        if (got == 0)
            break;
        filled += got;
    }
    data.truncate(int(filled));
    *bytes = data;
    return true;
}
} // namespace UnstoredHandRows
