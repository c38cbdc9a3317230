/*
 * Compares a file's window size limit with a given size, and keeps the file's bytes from the first
 * successful read until Clear() sends the next call back to the disk.
 */
#include "CThemeBuilder.h"

#include "CThemeFileReader.h"

#include <QFileInfo>

CThemeBuilder::CThemeBuilder(QString path, QSize limit) : m_strFilePath(std::move(path)), m_Size(limit) {}

CThemeBuilder::~CThemeBuilder() = default;

bool CThemeBuilder::IsSmallerThan(QSize size) const
{
    // With a limit of 800x600, a size of 801x100 gives true on width alone, while 800x599 gives
    // false on height.
    if (size.width() < m_Size.width())
        return false;
    if (size.width() > m_Size.width())
        return true;
    return size.height() >= m_Size.height();
}

QByteArray CThemeBuilder::ReadFile()
{
    if (m_bRead)
        return m_baFile;
    if (!QFileInfo::exists(m_strFilePath)) {
        m_bRead = true;
        return QByteArray();
    }
    CThemeFileReader reader;
    QByteArray bytes;
    if (!reader.ReadFile(m_strFilePath, bytes))
        return QByteArray();
    m_baFile = bytes;
    m_bRead = true;
    return m_baFile;
}

void CThemeBuilder::Clear()
{
    m_baFile.clear();
    m_bRead = false;
}
