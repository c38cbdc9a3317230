#pragma once

#include "orvelle_global.h"

#include <QByteArray>

// Qt's JSON reader loses the array or object of a name that comes again in
// the same object (the later value replaces it, the earlier is never freed),
// so outside JSON is looked over for that before it is read.
namespace JsonNames {

// True when some object of the text names a member twice (after escapes:
// "a" and "\u0061" are one name). Looks at names only; whether the text is
// JSON at all is the reader's to say.
ORVELLE_EXPORT bool HasDuplicates(const QByteArray& json);

} // namespace JsonNames
