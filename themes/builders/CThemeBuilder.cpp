#include "CThemeBuilder.h"

#include <QFile>

CThemeBuilder::CThemeBuilder(QString path, QSize limit) : m_strFilePath(std::move(path)), m_Size(limit) {}

CThemeBuilder::~CThemeBuilder() = default;

bool CThemeBuilder::IsSmallerThan(QSize size) const
{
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
    QFile file(m_strFilePath);
    if (!file.exists()) {
        m_bRead = true;
        return QByteArray();
    }
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    m_baFile = file.readAll();
    file.close();
    m_bRead = true;
    return m_baFile;
}

void CThemeBuilder::Clear()
{
    m_baFile.clear();
    m_bRead = false;
}
