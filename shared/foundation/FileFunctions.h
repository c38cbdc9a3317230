#pragma once

#include "orvelle_global.h"

#include <QString>
#include <QStringList>

#include <functional>

// File and folder operations on absolute paths. Every elementary operation is
// tried up to 10 times, 200 ms apart (a virus scanner or an indexer may hold a
// file for a moment); the folder operations stop at the first operation that
// still fails and name it in the error text. Symbolic links are handled as
// links: never followed, copied or moved as themselves.
namespace FileFunctions {

enum FileAction {
    FA_REMOVE = 0, // remove the file s; a file that is not there counts as removed
    FA_RMDIR = 1,  // remove the empty folder s
    FA_MKPATH = 2, // create the folder s with its parents
    FA_RENAME = 3, // rename or move the file s to t; fails while t exists
    FA_COPY = 4    // copy the file s to t; fails while t exists
};

ORVELLE_EXPORT bool DoAction(FileAction eAction, QString strSource, QString strTarget = QString());

// The pause between two tries of an operation; an empty one sleeps the 200 ms.
// Returns the pause it replaces (tests count and steer the tries with it).
using RetryPause = std::function<void()>;
ORVELLE_EXPORT RetryPause SetRetryPause(RetryPause pause);

// Removes a folder and everything in it; true when no folder is there (a file
// or a symbolic link of that path is left alone). Links inside the folder are
// removed as links; what they point to is never touched.
ORVELLE_EXPORT bool RemoveDir(const QString& strPath, QString& rstrError);

// Absolute paths of every entry below a folder, depth first, each folder
// before its content, folders before files, ".svn" entries left out. Links to
// folders inside the tree are listed but not entered (a link may point back up).
ORVELLE_EXPORT QStringList GetFilePaths(const QString& strPath);

// Copies (or, with bMove, moves) every file of the source folder to the same
// relative place in the target folder, replacing files there; links in the tree
// arrive as links. Refuses a target that is the source or lies inside it.
ORVELLE_EXPORT bool CopyDir(const QString& strSource, const QString& strTarget, QString& rstrError, bool bMove = false);

// CopyDir with the move flag, then removal of the emptied source.
ORVELLE_EXPORT bool MoveDir(const QString& strSource, const QString& strTarget, QString& rstrError);

// Whether a move of the source onto the target could open every file it would
// replace.
ORVELLE_EXPORT bool IsMoveAbleDir(const QString& strSource, const QString& strTarget, QString& rstrError);

// Copies one file, replacing the target; leaves the error text alone on success.
ORVELLE_EXPORT bool CopyFile(const QString& strSource, const QString& strTarget, QString& rstrError);

} // namespace FileFunctions
