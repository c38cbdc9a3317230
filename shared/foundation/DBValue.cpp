/*
 * Names the declared type of a stored value and reads the value as that type. Numbers are parsed
 * by QVariant, which also reports failure; ToBool compares the text itself and cannot fail.
 */
#include "DBValue.h"

namespace DBValue {

DBConfigType ToType(const QVariant& vValue)
{
    // Only these exact types count: a qint64 or unsigned variant is a DBCT_STRING.
    switch (vValue.userType()) {
    case QMetaType::Bool: return DBCT_BOOL;
    case QMetaType::Int: return DBCT_INT;
    case QMetaType::Double: return DBCT_DOUBLE;
    default: return DBCT_STRING;
    }
}

DBConfigType ToTypeFromDB(const QVariant& vValue)
{
    bool bOk = false;
    const int iType = vValue.toInt(&bOk);
    // The range is checked before the cast: 2 gives DBCT_DOUBLE, while 7 or a text that is no
    // number gives DBCT_STRING.
    if (!bOk || iType < DBCT_BOOL || iType > DBCT_STRING)
        return DBCT_STRING;
    return static_cast<DBConfigType>(iType);
}

QString ToTypeString(DBConfigType eType)
{
    switch (eType) {
    case DBCT_BOOL: return QStringLiteral("bool");
    case DBCT_INT: return QStringLiteral("int");
    case DBCT_DOUBLE: return QStringLiteral("double");
    case DBCT_STRING: return QStringLiteral("string");
    }
    return QString();
}

bool ToInt(int& riValue, const QVariant& vValue, DBConfigType)
{
    bool bOk = false;
    // On failure the output becomes 0, so a default the caller put there is lost.
    riValue = vValue.toInt(&bOk);
    return bOk;
}

bool ToDouble(double& rdValue, const QVariant& vValue, DBConfigType)
{
    bool bOk = false;
    rdValue = vValue.toDouble(&bOk);
    return bOk;
}

bool ToBool(bool& rbValue, const QVariant& vValue, DBConfigType)
{
    // Yes unless the text says no, untrimmed, in any letter case.
    const QString strUpper = vValue.toString().toUpper();
    // An empty value is therefore true, and so is "2".
    rbValue = !(strUpper == QLatin1String("FALSE") || strUpper == QLatin1String("OFF") ||
                strUpper == QLatin1String("NO") || strUpper == QLatin1String("0"));
    return true;
}

bool ToString(QString& rstrValue, const QVariant& vValue, DBConfigType)
{
    rstrValue = vValue.toString();
    return true;
}

} // namespace DBValue
