/*
 * Hashes a ten-byte text buffer with MD5, giving raw bytes or hex, on a single instance made when
 * first asked for. Both forms go through one helper, so they describe the same digest.
 */
#include "CSystemInfoFactory.h"

#include "CSystemInfoLinux.h"

#include <QByteArray>
#include <QCryptographicHash>

#include <cstring>

namespace {
Q_GLOBAL_STATIC(CSystemInfoLinux, s_systemInfo)

QByteArray SystemInfoDigest(const char* text)
{
    // The length stops at the first null byte or after ten bytes, so a buffer without a terminator
    // is not read past its end.
    return QCryptographicHash::hash(QByteArray(text, int(qstrnlen(text, CSystemInfoFactory::SystemInfoSize))),
                                    QCryptographicHash::Md5);
}
} // namespace

CSystemInfoFactory::CSystemInfoFactory()
{
    std::memset(m_acSystemInfo, 0, sizeof m_acSystemInfo);
}

CSystemInfoFactory::~CSystemInfoFactory() = default;

CSystemInfoFactory* CSystemInfoFactory::GetInstance()
{
    return s_systemInfo();
}

void CSystemInfoFactory::GetMD5Hash(char* digest) const
{
    if (!digest)
        return;
    std::memcpy(digest, SystemInfoDigest(m_acSystemInfo).constData(), MD5Size);
}

void CSystemInfoFactory::GetMD5HashHexString(char* hex) const
{
    if (!hex)
        return;
    std::memcpy(hex, SystemInfoDigest(m_acSystemInfo).toHex().constData(), MD5HexSize);
}
