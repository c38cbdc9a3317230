#pragma once

#include "orvelle_global.h"

#include <QByteArray>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QString>

// Qt's JSON reader loses the array or object of a name that comes again in
// the same object (the later value replaces it, the earlier is never freed),
// so outside JSON is read only through Parse, which looks the text over for
// that first.
namespace JsonNames {

// Why Parse refused a text: Qt's reason, or a member named twice.
struct ORVELLE_EXPORT SParseError
{
    QJsonParseError::ParseError error = QJsonParseError::NoError;
    bool bNamedTwice = false;
    // Where the text went wrong; for a name given twice, the quote that opens
    // it the second time.
    int offset = 0;

    bool IsOk() const { return error == QJsonParseError::NoError && !bNamedTwice; }
    QString ErrorString() const;
};

// What QJsonDocument::fromJson reads from the text, or a null document when
// it is no JSON, or when some object of it names a member twice (after
// escapes: "a" and "\u0061" are one name); then `pError` says why.
ORVELLE_EXPORT QJsonDocument Parse(const QByteArray& json, SParseError* pError = nullptr);

} // namespace JsonNames
