#include "CTestInstallation.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QtDebug>

namespace {
bool CopyTree(const QString& from, const QString& to)
{
    QDir source(from);
    if (!source.exists())
        return true;
    if (!QDir().mkpath(to))
        return false;
    QDirIterator it(from, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        const QFileInfo info = it.fileInfo();
        const QString target = to + QLatin1Char('/') + source.relativeFilePath(info.filePath());
        if (info.isDir()) {
            if (!QDir().mkpath(target))
                return false;
        } else if (!QFile::copy(info.filePath(), target)) {
            return false;
        }
    }
    return true;
}
} // namespace

QString CTestInstallation::StageContents()
{
    const QByteArray fromEnv = qgetenv("KV_CONTENTS_DIR");
    return fromEnv.isEmpty() ? QStringLiteral(KV_STAGE_CONTENTS_DIR) : QString::fromLocal8Bit(fromEnv);
}

CTestInstallation::CTestInstallation(bool copyShippedResources)
{
    if (!m_TmpDir.isValid())
        return;
    QDir root(m_TmpDir.path());
    for (const char* sub : {"Contents/Client/Plugins", "Contents/Resources", "Contents/Frameworks", "Contents/Tmp"}) {
        if (!root.mkpath(QLatin1String(sub)))
            return;
    }
    if (copyShippedResources && !CopyTree(StageContents() + QStringLiteral("/Resources"), Resources())) {
        qWarning() << "could not copy the shipped resources into" << Resources();
        return;
    }
    m_strPreviousDir = QDir::currentPath();
    m_bValid = QDir::setCurrent(Client());
}

CTestInstallation::~CTestInstallation()
{
    if (!m_strPreviousDir.isEmpty())
        QDir::setCurrent(m_strPreviousDir);
}

QString CTestInstallation::Root() const
{
    return m_TmpDir.path();
}
QString CTestInstallation::Contents() const
{
    return Root() + QStringLiteral("/Contents");
}
QString CTestInstallation::Client() const
{
    return Contents() + QStringLiteral("/Client");
}
QString CTestInstallation::Resources() const
{
    return Contents() + QStringLiteral("/Resources");
}
QString CTestInstallation::Tmp() const
{
    return Contents() + QStringLiteral("/Tmp");
}
QString CTestInstallation::Plugins() const
{
    return Client() + QStringLiteral("/Plugins");
}
