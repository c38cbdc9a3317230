/*
 * Matches a file against a name list and an MD5 list and emits one signal per entry that fits.
 * CheckFile remembers each file in m_listChecked, where FindFile looks it up, and CheckProcesses
 * clears that memory at the start of a run.
 */
#include "CProcessChecker.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>

namespace {
QString FileMD5(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    QCryptographicHash hash(QCryptographicHash::Md5);
    if (!hash.addData(&file))
        return QString();
    return QString::fromLatin1(hash.result().toHex());
}
} // namespace

CProcessChecker::CProcessChecker(const QList<SNameBlackListEntry>& names, const QList<SMD5BlackListEntry>& md5s)
    : m_listNames(names), m_listMD5(md5s)
{
}

CProcessChecker::~CProcessChecker() = default;

void CProcessChecker::CheckProcesses()
{
    m_listChecked.clear();
    // The running programs are not enumerated on this platform.
    emit signal_Finished();
}

bool CProcessChecker::FindFile(const SFileData& file) const
{
    for (const SFileData& checked : m_listChecked) {
        if (checked.name == file.name && checked.folder == file.folder && checked.size == file.size)
            return true;
    }
    return false;
}

bool CProcessChecker::CheckFile(SFileData& file)
{
    if (FindFile(file))
        return true;
    // Names and folders are compared as they stand, so the caller must pass them in lower case
    // with "/" as separator, like the entries.
    for (const SNameBlackListEntry& entry : qAsConst(m_listNames)) {
        // The program in exactly the listed folder is the allowed original.
        if (entry.name == file.name && (file.folder.isEmpty() || file.folder != entry.folder))
            emit signal_BlackListedProcessDetected(NameMatch, entry.id);
    }
    for (const SMD5BlackListEntry& entry : qAsConst(m_listMD5)) {
        // The size test comes first, so a file is read only when its size is listed. A negative
        // size would become a huge unsigned number.
        if (file.size < 0 || entry.size != quint64(file.size))
            continue;
        // Once computed, the digest stays in the file data and serves the remaining entries.
        if (file.md5.isEmpty())
            file.md5 = FileMD5(QDir(file.folder).filePath(file.name));
        if (!file.md5.isEmpty() && file.md5 == entry.md5)
            emit signal_BlackListedProcessDetected(MD5Match, entry.id);
    }
    m_listChecked.append(file);
    return true;
}
