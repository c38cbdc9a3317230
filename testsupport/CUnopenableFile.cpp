/*
 * Takes away the means to open a path and puts them back later. The constructor notes the owner,
 * mode, handle limit or capabilities before it changes them, and reports itself valid only when
 * the last step its kind needs has worked. Restore, which the destructor calls too, works from
 * those notes. Capabilities belong to a thread, so for root it has to run on the thread that built
 * the object.
 */
#include "CUnopenableFile.h"

#include <QFile>
#include <QFileInfo>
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
    // Version 3 passes 64 capability bits as two structs, so pData must point to two of them. The
    // 0 stands for the calling thread.
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    return syscall(SYS_capget, &header, pData) == 0;
}

bool SetThreadCapabilities(__user_cap_data_struct* pData)
{
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    return syscall(SYS_capset, &header, pData) == 0;
}
} // namespace

namespace {
// The mode each kind gives its file or folder.
unsigned int KindMode(CUnopenableFile::EKind eKind)
{
    switch (eKind) {
    case CUnopenableFile::OtherUsersFile: return 0600;
    case CUnopenableFile::ReadOnlyFile: return 0444;
    case CUnopenableFile::ReadOnlyFolder: return 0555;
    case CUnopenableFile::UnsearchableFolder: return 0644;
    case CUnopenableFile::NoFileHandles: break;
    }
    return 0;
}
} // namespace

CUnopenableFile::CUnopenableFile(const QString& strPath, EKind eKind)
    : m_strTarget(strPath), m_eKind(eKind)
{
    // Both folder kinds act on the folder that holds the path: for /a/b/f the target becomes /a/b.
    if (eKind == ReadOnlyFolder || eKind == UnsearchableFolder)
        m_strTarget = QFileInfo(strPath).absolutePath();
    const QByteArray baPath = QFile::encodeName(m_strTarget);
    struct stat status;
    if (::stat(baPath.constData(), &status) != 0)
        return;
    m_uiOwner = status.st_uid;
    m_uiGroup = status.st_gid;
    // The mask drops the file type and keeps the permission bits: 0100644 becomes 0644.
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
        // With handles 0 to 6 open, the probe gets 7, and a limit of 7 allows numbers up to 6.
        // Open handles go on working, but closing one frees a number below the limit, and an open
        // can succeed again.
        limit.rlim_cur = rlim_t(iFree);
        m_bValid = setrlimit(RLIMIT_NOFILE, &limit) == 0;
        return;
    }
    m_uiNewMode = KindMode(eKind);
    if (eKind == OtherUsersFile && geteuid() != 0) {
        // Its owner opens it only with no permission at all.
        m_uiNewMode = 0;
    }
    if (::chmod(baPath.constData(), m_uiNewMode) != 0)
        return;
    if (geteuid() != 0) {
        m_bValid = true;
        return;
    }
    if (eKind == OtherUsersFile && ::chown(baPath.constData(), OtherUser, OtherUser) != 0)
        return;
    __user_cap_data_struct data[2] = {};
    if (!ThreadCapabilities(data))
        return;
    m_auiCapabilities[0] = data[0].effective;
    m_auiCapabilities[1] = data[1].effective;
    // This comes after chmod and chown, as without CAP_FOWNER the thread could not change the mode
    // of a file it does not own. The permitted set stays as it was, which lets Restore raise the
    // effective bits again.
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
        // Zero means that the constructor gave up before it noted a limit, so there is none to put
        // back.
        if (m_ullFileLimit != 0 && getrlimit(RLIMIT_NOFILE, &limit) == 0) {
            limit.rlim_cur = rlim_t(m_ullFileLimit);
            setrlimit(RLIMIT_NOFILE, &limit);
        }
        return;
    }
    // The capabilities come back first: the chmod below may meet a file of another user, which
    // takes CAP_FOWNER.
    if (m_bCapabilitiesDropped) {
        __user_cap_data_struct data[2] = {};
        if (ThreadCapabilities(data)) {
            data[0].effective = m_auiCapabilities[0];
            data[1].effective = m_auiCapabilities[1];
            SetThreadCapabilities(data);
        }
    }
    const QByteArray baPath = QFile::encodeName(m_strTarget);
    // Only another user's file changed its owner.
    if (m_eKind == OtherUsersFile && geteuid() == 0 && ::chown(baPath.constData(), m_uiOwner, m_uiGroup) != 0)
        qWarning("cannot give %s back to its owner", baPath.constData());
    // The mode follows the owner, because a chown can clear the set-user-ID and set-group-ID bits.
    if (::chmod(baPath.constData(), m_uiMode) != 0)
        qWarning("cannot give %s its mode back", baPath.constData());
}
