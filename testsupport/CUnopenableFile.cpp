#include "CUnopenableFile.h"

#include <QFile>
#include <QtGlobal>

#include <fcntl.h>
#include <linux/capability.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {
// What lets root pass over a file's permissions.
constexpr unsigned int PermissionCapabilities =
    (1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH) | (1u << CAP_FOWNER);

// The calling thread's effective capabilities (the first 32 of them).
bool ThreadCapabilities(__user_cap_data_struct* pData)
{
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    return syscall(SYS_capget, &header, pData) == 0;
}

bool SetThreadCapabilities(__user_cap_data_struct* pData)
{
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    return syscall(SYS_capset, &header, pData) == 0;
}
} // namespace

CUnopenableFile::CUnopenableFile(const QString& strPath, EKind eKind) : m_strPath(strPath), m_eKind(eKind)
{
    const QByteArray baPath = QFile::encodeName(strPath);
    struct stat status;
    if (::stat(baPath.constData(), &status) != 0)
        return;
    m_uiOwner = status.st_uid;
    m_uiGroup = status.st_gid;
    m_uiMode = status.st_mode & 07777;
    if (eKind == NoFileHandles) {
        struct rlimit limit;
        if (getrlimit(RLIMIT_NOFILE, &limit) != 0)
            return;
        // The lowest free handle becomes the limit: no open succeeds.
        const int iFree = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
        if (iFree < 0)
            return;
        ::close(iFree);
        m_ullFileLimit = limit.rlim_cur;
        limit.rlim_cur = rlim_t(iFree);
        m_bValid = setrlimit(RLIMIT_NOFILE, &limit) == 0;
        return;
    }
    if (::chmod(baPath.constData(), 0600) != 0)
        return;
    if (geteuid() != 0) {
        // Its owner opens it only with no permission at all.
        m_bValid = ::chmod(baPath.constData(), 0) == 0;
        return;
    }
    if (::chown(baPath.constData(), OtherUser, OtherUser) != 0)
        return;
    __user_cap_data_struct data[2] = {};
    if (!ThreadCapabilities(data))
        return;
    m_auiCapabilities[0] = data[0].effective;
    m_auiCapabilities[1] = data[1].effective;
    data[0].effective &= ~PermissionCapabilities;
    m_bCapabilitiesDropped = SetThreadCapabilities(data);
    m_bValid = m_bCapabilitiesDropped;
}

CUnopenableFile::~CUnopenableFile()
{
    Restore();
}

void CUnopenableFile::Restore()
{
    if (m_bRestored)
        return;
    m_bRestored = true;
    if (m_eKind == NoFileHandles) {
        struct rlimit limit;
        if (m_ullFileLimit != 0 && getrlimit(RLIMIT_NOFILE, &limit) == 0) {
            limit.rlim_cur = rlim_t(m_ullFileLimit);
            setrlimit(RLIMIT_NOFILE, &limit);
        }
        return;
    }
    if (m_bCapabilitiesDropped) {
        __user_cap_data_struct data[2] = {};
        if (ThreadCapabilities(data)) {
            data[0].effective = m_auiCapabilities[0];
            data[1].effective = m_auiCapabilities[1];
            SetThreadCapabilities(data);
        }
    }
    const QByteArray baPath = QFile::encodeName(m_strPath);
    // Without root the owner never changed.
    if (geteuid() == 0 && ::chown(baPath.constData(), m_uiOwner, m_uiGroup) != 0)
        qWarning("cannot give %s back to its owner", baPath.constData());
    if (::chmod(baPath.constData(), m_uiMode) != 0)
        qWarning("cannot give %s its mode back", baPath.constData());
}
