#pragma once

#include "orvelle_global.h"

#include <QString>
#include <QVariant>

// Reads a value fetched from a local store as one of four declared types.
namespace DBValue {

// Fixed underlying type: stored numbers outside 0 to 3 stay representable.
enum DBConfigType : int { DBCT_BOOL = 0, DBCT_INT = 1, DBCT_DOUBLE = 2, DBCT_STRING = 3 };

// By the variant's own type: bool, int and double map to their kinds, every
// other type to DBCT_STRING.
ORVELLE_EXPORT DBConfigType ToType(const QVariant& vValue);
// A stored type number 0 to 3; anything else reads as DBCT_STRING.
ORVELLE_EXPORT DBConfigType ToTypeFromDB(const QVariant& vValue);
// "bool", "int", "double", "string"; "" for another value.
ORVELLE_EXPORT QString ToTypeString(DBConfigType eType);

// The readers set the first argument; the type argument is not consulted.
ORVELLE_EXPORT bool ToInt(int& riValue, const QVariant& vValue, DBConfigType eType);
ORVELLE_EXPORT bool ToDouble(double& rdValue, const QVariant& vValue, DBConfigType eType);
// False only for "FALSE", "OFF", "NO" or "0" in any letter case; always succeeds.
ORVELLE_EXPORT bool ToBool(bool& rbValue, const QVariant& vValue, DBConfigType eType);
ORVELLE_EXPORT bool ToString(QString& rstrValue, const QVariant& vValue, DBConfigType eType);

} // namespace DBValue
