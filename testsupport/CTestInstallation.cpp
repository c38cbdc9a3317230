#include "CTestInstallation.h"

#include "CTestStores.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QtDebug>

namespace {
// Bulk folders of the shipped themes and brand (card faces, voice lines,
// avatar frames, logos) are linked rather than copied: each test case lays out
// its installation, and hundreds of file copies per case would dominate the
// suite's time. Nothing writes into them; the folders a test makes are its own.
constexpr int LinkedFolderFiles = 8;

// A folder inside a shipped theme (themes/<kind>/<theme>/Qt/<folder>) or the
// brand folder (brand/Qt/<folder>), given relative to Resources.
bool IsBulkFolder(const QString& relative)
{
    const QStringList parts = relative.split(QLatin1Char('/'));
    return (parts.size() == 5 && parts.at(0) == QLatin1String("themes")) ||
           (parts.size() == 3 && parts.at(0) == QLatin1String("brand"));
}

int CountFiles(const QString& folder)
{
    int count = 0;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext() && count < LinkedFolderFiles) {
        it.next();
        ++count;
    }
    return count;
}

bool CopyTree(const QString& from, const QString& to, const QString& relative = QString())
{
    QDir source(from);
    if (!source.exists())
        return true;
    if (!QDir().mkpath(to))
        return false;
    const QFileInfoList entries = source.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    for (const QFileInfo& info : entries) {
        const QString target = to + QLatin1Char('/') + info.fileName();
        if (info.isDir()) {
            const QString inner = relative.isEmpty() ? info.fileName() : relative + QLatin1Char('/') + info.fileName();
            const bool bLink = IsBulkFolder(inner) && CountFiles(info.filePath()) >= LinkedFolderFiles;
            if (bLink ? !QFile::link(info.absoluteFilePath(), target) : !CopyTree(info.filePath(), target, inner))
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
    // The shipped single-instance port is one for the whole machine, and tests
    // run side by side: a test that wants the guard sets a port of its own.
    if (copyShippedResources &&
        !TestStores::Exec(Resources() + QStringLiteral("/config.sqlite"),
                          {QStringLiteral("UPDATE tbl_config SET COV_cValue = '0' WHERE COV_cKey = 'semaphoreport'")})) {
        qWarning() << "could not turn the single-instance guard off in" << Resources();
        return;
    }
    m_strPreviousDir = QDir::currentPath();
    m_bValid = QDir::setCurrent(Client());
}

bool CTestInstallation::OwnFolder(const QString& folder) const
{
    const QFileInfo info(folder);
    if (!info.absoluteFilePath().startsWith(Contents() + QLatin1Char('/')))
        return false;
    if (!info.isSymLink())
        return info.isDir();
    const QString target = info.symLinkTarget();
    return QFile::remove(info.absoluteFilePath()) && CopyTree(target, info.absoluteFilePath());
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
