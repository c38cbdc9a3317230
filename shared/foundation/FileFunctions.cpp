/*
 * Removes, copies and moves files and folder trees, trying each changing step several times before
 * giving up. CopyDir lists the source with GetFilePaths and carries the entries over one by one;
 * MoveDir runs it in move mode and then clears the source with RemoveDir. Links inside a tree are
 * handled as entries of their own and never entered. The tree functions stop at the first failed
 * step, describe it in rstrError and leave the earlier steps done, since nothing is rolled back.
 */
#include "FileFunctions.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <cerrno>
#include <cstdio>
#include <unistd.h>

namespace {
// Ten tries have nine pauses between them, so a step that keeps failing blocks its caller for
// about 1.8 seconds with the default pause.
const int iTries = 10;
const unsigned long ulRetryMs = 200;
// Empty means the plain sleep. It is read without a lock, so it must not be replaced while another
// thread is in a file operation.
FileFunctions::RetryPause s_RetryPause;

// The operation may run up to ten times, so it must be harmless to repeat after a failure. The
// last failure returns at once, without a pause.
template <typename Operation> bool WithRetries(Operation operation)
{
    for (int iTry = 1;; ++iTry) {
        if (operation())
            return true;
        if (iTry >= iTries)
            return false;
        // Blocks without running the event loop, on purpose: callers expect
        // nothing else to happen while they wait for the file.
        if (s_RetryPause)
            s_RetryPause();
        else
            QThread::msleep(ulRetryMs);
    }
}

// An entry is there when it exists or is a link, dangling or not.
bool IsThere(const QFileInfo& info)
{
    // exists() follows a link and says no for a dangling one, hence the second test.
    return info.exists() || info.isSymLink();
}

bool IsRealDir(const QFileInfo& info)
{
    // isDir() follows links too; without the link test, a recursion could leave the tree and
    // delete or list what lies outside.
    return info.isDir() && !info.isSymLink();
}

QString CleanAbsolute(const QString& strPath)
{
    return QDir::cleanPath(QDir(strPath).absolutePath());
}

bool RemoveEntry(const QString& strPath)
{
    // An entry that is gone counts as removed, even if something else removed it between two
    // tries.
    return WithRetries([&] { return QFile::remove(strPath) || !IsThere(QFileInfo(strPath)); });
}

// Links are carried over as links with the same target text, so a link that
// points out of the tree never brings the outside content along.
bool CopyLink(const QString& strLink, const QString& strTarget)
{
    const QByteArray baLink = QFile::encodeName(strLink);
    QByteArray baTarget(4096, '\0');
    const ssize_t iSize = ::readlink(baLink.constData(), baTarget.data(), size_t(baTarget.size()));
    // readlink cuts a long text without an error, so a completely filled buffer may hold only part
    // of it and is refused. The longest text accepted is 4,095 bytes.
    if (iSize < 0 || iSize >= baTarget.size())
        return false;
    baTarget.truncate(int(iSize));
    return ::symlink(baTarget.constData(), QFile::encodeName(strTarget).constData()) == 0;
}

bool MoveLink(const QString& strLink, const QString& strTarget)
{
    // rename() would silently replace an existing target; this check makes links behave like
    // QFile::rename, which refuses one.
    if (IsThere(QFileInfo(strTarget)))
        return false;
    return ::rename(QFile::encodeName(strLink).constData(), QFile::encodeName(strTarget).constData()) == 0;
}

QFileInfoList Entries(const QString& strPath)
{
    // Hidden and System bring in dot files and dangling links. Without them RemoveDir would leave
    // such entries behind and then fail on a folder that is not empty.
    return QDir(strPath).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                       QDir::Name | QDir::DirsFirst);
}

bool EndsWithSvn(const QString& strPath)
{
    return strPath.endsWith(QLatin1String(".svn"));
}

bool IsSameOrInside(const QString& strFolder, const QString& strPath)
{
    // The added slash keeps "/a/bc" from counting as inside "/a/b". The root is tested apart,
    // because "//" would match no clean path.
    return strPath == strFolder || strPath.startsWith(strFolder + QLatin1Char('/')) || strFolder == QLatin1String("/");
}

// The target's own spelling and, through links, its real place (for a target
// not there yet, the real place of its nearest existing parent).
QString RealPath(const QString& strPath)
{
    QString strExisting = strPath;
    QString strRest;
    // Moves missing parts from the end of the path to strRest. For "/a/b/c" with only "/a" there,
    // strRest grows to "/b/c" and is put behind the real place of "/a". With no existing parent
    // but the root, the path returns as given.
    while (!QFileInfo::exists(strExisting)) {
        const int iSlash = strExisting.lastIndexOf(QLatin1Char('/'));
        if (iSlash <= 0)
            return strPath;
        strRest.prepend(strExisting.mid(iSlash));
        strExisting.truncate(iSlash);
    }
    return QFileInfo(strExisting).canonicalFilePath() + strRest;
}

// Copying a folder into itself would replace each file by itself, and moving
// would then remove the whole tree.
bool TargetInsideSource(const QString& strSource, const QString& strTarget)
{
    // The spelling alone misses a target reached through a link: if "/l" links to "/src", the
    // target "/l/x" is really "/src/x".
    return IsSameOrInside(strSource, strTarget) || IsSameOrInside(RealPath(strSource), RealPath(strTarget));
}
} // namespace

namespace FileFunctions {

// Hands back the pause that was set before, so a caller can restore it afterwards.
RetryPause SetRetryPause(RetryPause pause)
{
    RetryPause previous = std::move(s_RetryPause);
    s_RetryPause = std::move(pause);
    return previous;
}

bool DoAction(FileAction eAction, QString strSource, QString strTarget)
{
    switch (eAction) {
    case FA_REMOVE:
        // Removing what is not there is a success; a dangling link still counts as there.
        if (!IsThere(QFileInfo(strSource)))
            return true;
        return WithRetries([&] { return QFile::remove(strSource); });
    case FA_RMDIR: return WithRetries([&] { return QDir(strSource).rmdir(strSource); });
    // mkpath also succeeds for a folder that exists, so CopyDir can ask for it before every entry.
    case FA_MKPATH: return WithRetries([&] { return QDir(strSource).mkpath(strSource); });
    // Like the copy below, this refuses an existing strTarget, so the caller has to clear it
    // first.
    case FA_RENAME: return WithRetries([&] { return QFile::rename(strSource, strTarget); });
    case FA_COPY: return WithRetries([&] { return QFile::copy(strSource, strTarget); });
    }
    return false;
}

bool RemoveDir(const QString& strPath, QString& rstrError)
{
    rstrError.clear();
    const QFileInfo info(strPath);
    // A missing path, a plain file or a link to a folder is left alone and reported as success.
    if (!IsRealDir(info))
        return true;

    const QFileInfoList lEntries = Entries(strPath);
    for (const QFileInfo& entry : lEntries) {
        if (IsRealDir(entry)) {
            if (!RemoveDir(entry.absoluteFilePath(), rstrError))
                return false;
        } else if (!RemoveEntry(entry.absoluteFilePath())) {
            rstrError = QStringLiteral("remove: failed to remove file: ") + entry.absoluteFilePath();
            return false;
        }
    }
    // Comes last, since rmdir takes only an empty folder.
    if (!DoAction(FA_RMDIR, strPath)) {
        rstrError = QStringLiteral("remove: failed to remove dir: ") + strPath;
        return false;
    }
    return true;
}

QStringList GetFilePaths(const QString& strPath)
{
    QStringList lPaths;
    // A starting path that is itself a link to a folder is followed, unlike the links found
    // inside.
    if (strPath.isEmpty() || EndsWithSvn(strPath) || !QFileInfo(strPath).isDir())
        return lPaths;
    const QFileInfoList lEntries = Entries(strPath);
    for (const QFileInfo& entry : lEntries) {
        const QString strEntry = entry.absoluteFilePath();
        if (EndsWithSvn(strEntry))
            continue;
        // A folder is listed before its contents, for example "/s/d" and then "/s/d/f". A link to
        // a folder is listed but not entered.
        lPaths << strEntry;
        if (IsRealDir(entry))
            lPaths << GetFilePaths(strEntry);
    }
    return lPaths;
}

bool CopyDir(const QString& strSource, const QString& strTarget, QString& rstrError, bool bMove)
{
    rstrError.clear();
    // Clean absolute paths, without ".." or a closing slash, are what the inside test and the
    // joining of D depend on.
    const QString S = CleanAbsolute(strSource);
    const QString T = CleanAbsolute(strTarget);
    // With no source folder there is nothing to carry over, which counts as success.
    if (!QFileInfo(S).isDir())
        return true;
    if (TargetInsideSource(S, T)) {
        rstrError =
            (bMove ? QStringLiteral("move: target inside source: ") : QStringLiteral("copy: target inside source: ")) +
            T;
        return false;
    }

    const QDir sourceDir(S);
    const QStringList lPaths = GetFilePaths(S);
    for (const QString& P : lPaths) {
        const QFileInfo from(P);
        // The place below the source is kept: with S "/a" and T "/b", "/a/x/f" goes to "/b/x/f".
        const QString D = T + QLatin1Char('/') + sourceDir.relativeFilePath(P);
        const QFileInfo to(D);

        // A folder entry whose D is not there yet creates only D's parent; D itself is made when
        // an entry inside it asks for its own parent.
        const QString strFolder = IsRealDir(from) && to.isDir() ? D : to.absolutePath();
        if (!DoAction(FA_MKPATH, strFolder)) {
            rstrError = QStringLiteral("copy: failed to create path: ") + strFolder;
            return false;
        }
        if (IsRealDir(from))
            continue;

        // Neither rename nor copy replaces an existing target. A link at D is removed itself, not
        // what it points to; a real folder at D cannot be removed this way and ends the copy with
        // an error.
        if (IsThere(QFileInfo(D)) && !RemoveEntry(D)) {
            rstrError = QStringLiteral("copy: failed to remove: ") + D;
            return false;
        }
        const bool bLink = from.isSymLink();
        if (bMove) {
            if (!WithRetries([&] { return bLink ? MoveLink(P, D) : QFile::rename(P, D); })) {
                rstrError = QStringLiteral("move: failed to rename: ") + P + QStringLiteral(" to ") + D;
                return false;
            }
        } else if (!WithRetries([&] { return bLink ? CopyLink(P, D) : QFile::copy(P, D); })) {
            rstrError = QStringLiteral("copy: failed to copy: ") + P + QStringLiteral(" to ") + D;
            return false;
        }
    }
    return true;
}

bool MoveDir(const QString& strSource, const QString& strTarget, QString& rstrError)
{
    rstrError.clear();
    const QString S = CleanAbsolute(strSource);
    const QString T = CleanAbsolute(strTarget);
    // The source is cleared only after every listed entry was moved. After a failure, the entries
    // already moved stay in the target and the rest in the source.
    if (!CopyDir(S, T, rstrError, true))
        return false;
    return RemoveDir(S, rstrError);
}

// A check ahead of MoveDir that moves nothing. It can only speak for the moment it runs, so
// MoveDir may still fail later.
bool IsMoveAbleDir(const QString& strSource, const QString& strTarget, QString& rstrError)
{
    rstrError.clear();
    const QString S = CleanAbsolute(strSource);
    const QString T = CleanAbsolute(strTarget);
    if (QFileInfo(S).isDir() && TargetInsideSource(S, T)) {
        rstrError = QStringLiteral("move: target inside source: ") + T;
        return false;
    }
    const QStringList lPaths = GetFilePaths(S);

    const QFileInfo target(T);
    if (target.exists() && !target.isDir()) {
        QFile file(T);
        // Append tests write access and leaves the content as it is, where WriteOnly alone would
        // empty the file.
        if (!file.open(QIODevice::Append)) {
            rstrError = QStringLiteral("move: not writeable: ") + T;
            return false;
        }
        file.close();
    }
    const QDir sourceDir(S);
    for (const QString& P : lPaths) {
        const QFileInfo from(P);
        // True for an entry that vanished after it was listed.
        if (!IsThere(from)) {
            rstrError = QStringLiteral("move: from not found: ") + P + QStringLiteral(" - permissions ") +
                        QString::number(int(from.permissions()));
            return false;
        }
        const QFileInfo to(T + QLatin1Char('/') + sourceDir.relativeFilePath(P));
        // Only files already at the target are tested; a missing target passes without a look at
        // its folder's permissions.
        if (to.exists() && !to.isDir()) {
            QFile file(to.absoluteFilePath());
            if (!file.open(QIODevice::Append)) {
                rstrError = QStringLiteral("move: not writeable: ") + to.absoluteFilePath();
                return false;
            }
            file.close();
        }
    }
    return true;
}

bool CopyFile(const QString& strSource, const QString& strTarget, QString& rstrError)
{
    // QFile::copy refuses an existing target, so the old one goes first.
    if (IsThere(QFileInfo(strTarget)) && !RemoveEntry(strTarget)) {
        rstrError = QStringLiteral("copy: failed to remove file: ") + strTarget;
        return false;
    }
    // Follows a link given as the source and copies the content behind it, unlike CopyDir, which
    // recreates the link.
    if (!WithRetries([&] { return QFile::copy(strSource, strTarget); })) {
        rstrError = QStringLiteral("copy: failed to copy file: ") + strSource + QStringLiteral(" to ") + strTarget;
        return false;
    }
    return true;
}

} // namespace FileFunctions
