#include "PasswordHash.h"

#include <QCryptographicHash>
#include <QVector>

namespace PasswordHash {

QString Md5Hex(const QString& password)
{
    // By code point, so a character beyond the basic plane (two UTF-16
    // units) still becomes a single "?".
    QByteArray latin1;
    const QVector<uint> codePoints = password.toUcs4();
    latin1.reserve(codePoints.size());
    for (uint codePoint : codePoints)
        latin1.append(codePoint <= 0xFF ? char(codePoint) : '?');
    return QString::fromLatin1(QCryptographicHash::hash(latin1, QCryptographicHash::Md5).toHex().toUpper());
}

} // namespace PasswordHash
