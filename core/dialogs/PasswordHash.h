#pragma once

#include <QString>

namespace PasswordHash {

// The only form in which a password leaves the dialogs: the MD5 of its
// Latin-1 bytes (each character outside Latin-1 becomes one "?"), as 32
// upper-case hexadecimal digits. Nothing is trimmed or mixed in.
QString Md5Hex(const QString& password);

} // namespace PasswordHash
