#include "CThemeFileReader.h"

#include <QDomDocument>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QXmlStreamReader>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

Q_LOGGING_CATEGORY(lcThemeFiles, "kestrova.themefiles")

namespace {

enum class EStatus { Ok, Missing, Refused };

// Built-in resources live in memory: QFile reads them, and a resource is
// never a device.
EStatus ReadResource(const QString& strPath, QByteArray& out)
{
    QFileInfo info(strPath);
    if (!info.exists())
        return EStatus::Missing;
    if (!info.isFile()) {
        CThemeFileReader::Refuse(strPath, QStringLiteral("regular files only"));
        return EStatus::Refused;
    }
    if (info.size() > ThemeFileLimits::MaxFileBytes) {
        CThemeFileReader::Refuse(strPath, QStringLiteral("MaxFileBytes"));
        return EStatus::Refused;
    }
    QFile file(strPath);
    if (!file.open(QIODevice::ReadOnly))
        return EStatus::Missing;
    // Asked for the size plus one, not the cap: the bytes keep the capacity
    // they were read into, and a window keeps its form's bytes while open.
    out = file.read(qMin<qint64>(info.size(), ThemeFileLimits::MaxFileBytes) + 1);
    if (out.size() > ThemeFileLimits::MaxFileBytes) {
        CThemeFileReader::Refuse(strPath, QStringLiteral("MaxFileBytes"));
        return EStatus::Refused;
    }
    return EStatus::Ok;
}

// Opened without blocking and checked on the open descriptor, so a pipe or a
// device put in the file's place is never read, however the path resolves.
EStatus ReadLocal(const QString& strPath, QByteArray& out)
{
    const QByteArray native = QFile::encodeName(strPath);
    const int fd = ::open(native.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return EStatus::Missing;
    struct FdCloser
    {
        int fd;
        ~FdCloser() { ::close(fd); }
    } closer{fd};

    struct stat st
    {
    };
    if (::fstat(fd, &st) != 0)
        return EStatus::Missing;
    if (!S_ISREG(st.st_mode)) {
        CThemeFileReader::Refuse(strPath, QStringLiteral("regular files only"));
        return EStatus::Refused;
    }
    if (st.st_size > ThemeFileLimits::MaxFileBytes) {
        CThemeFileReader::Refuse(strPath, QStringLiteral("MaxFileBytes"));
        return EStatus::Refused;
    }
    // The size may change while we read: never more than the cap plus one.
    QByteArray data(int(st.st_size) + 1, Qt::Uninitialized);
    qint64 iFilled = 0;
    for (;;) {
        if (iFilled == data.size()) {
            if (data.size() > ThemeFileLimits::MaxFileBytes) {
                CThemeFileReader::Refuse(strPath, QStringLiteral("MaxFileBytes"));
                return EStatus::Refused;
            }
            data.resize(int(qMin<qint64>(ThemeFileLimits::MaxFileBytes + 1, data.size() * 2 + 4096)));
        }
        const ssize_t iGot = ::read(fd, data.data() + iFilled, size_t(data.size() - iFilled));
        if (iGot < 0) {
            if (errno == EINTR)
                continue;
            return EStatus::Missing;
        }
        if (iGot == 0)
            break;
        iFilled += iGot;
    }
    data.truncate(int(iFilled));
    out = data;
    return EStatus::Ok;
}

} // namespace

bool CThemeFileReader::IsRegularFile(const QString& strPath)
{
    if (strPath.isEmpty())
        return false;
    if (strPath.startsWith(QLatin1Char(':')) || strPath.startsWith(QLatin1String("qrc:"))) {
        const QFileInfo info(strPath);
        return info.exists() && info.isFile();
    }
    const QByteArray native = QFile::encodeName(strPath);
    const int fd = ::open(native.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat st
    {
    };
    const bool bStat = ::fstat(fd, &st) == 0;
    ::close(fd);
    if (!bStat)
        return false;
    if (!S_ISREG(st.st_mode)) {
        Refuse(strPath, QStringLiteral("regular files only"));
        return false;
    }
    return true;
}

void CThemeFileReader::Refuse(const QString& strPath, const QString& strLimit)
{
    qCWarning(lcThemeFiles).noquote() << "theme file refused:" << strPath << "-" << strLimit;
}

bool CThemeFileReader::ReadFile(const QString& strPath, QByteArray& out)
{
    if (m_bExhausted)
        return false;
    if (m_iReads >= ThemeFileLimits::MaxFileReads) {
        m_bExhausted = true;
        Refuse(strPath, QStringLiteral("MaxFileReads"));
        return false;
    }
    ++m_iReads;
    if (strPath.isEmpty())
        return false;

    QByteArray data;
    const bool bResource = strPath.startsWith(QLatin1Char(':')) || strPath.startsWith(QLatin1String("qrc:"));
    if ((bResource ? ReadResource(strPath, data) : ReadLocal(strPath, data)) != EStatus::Ok)
        return false;
    if (m_iBytes + data.size() > ThemeFileLimits::MaxDocumentBytes) {
        m_bExhausted = true;
        Refuse(strPath, QStringLiteral("MaxDocumentBytes"));
        return false;
    }
    m_iBytes += data.size();
    out = data;
    return true;
}

bool CThemeFileReader::CheckXml(const QByteArray& data, const QString& strPath)
{
    QXmlStreamReader reader(data);
    int iDepth = 0;
    int iElements = 0;
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartElement:
            if (++iDepth > ThemeFileLimits::MaxXmlDepth) {
                Refuse(strPath, QStringLiteral("MaxXmlDepth"));
                return false;
            }
            if (++iElements > ThemeFileLimits::MaxXmlElements) {
                Refuse(strPath, QStringLiteral("MaxXmlElements"));
                return false;
            }
            break;
        case QXmlStreamReader::EndElement: --iDepth; break;
        default: break;
        }
    }
    // What this parser does not accept is never handed to another one: the
    // DOM below is built by the same parser, so no prolog or encoding can
    // make it see a deeper document than the one counted here.
    if (reader.hasError()) {
        Refuse(strPath,
               QStringLiteral("not well-formed XML (line %1: %2)").arg(reader.lineNumber()).arg(reader.errorString()));
        return false;
    }
    return true;
}

bool CThemeFileReader::ReadXml(const QString& strPath, QDomDocument& doc, bool bNamespaces)
{
    QByteArray data;
    if (!ReadFile(strPath, data) || !CheckXml(data, strPath))
        return false;
    QXmlStreamReader reader(data);
    QDomDocument parsed;
    if (!parsed.setContent(&reader, bNamespaces))
        return false;
    doc = parsed;
    return true;
}
