#pragma once

#include <QLoggingCategory>
#include <QString>
#include <QUrl>

Q_DECLARE_LOGGING_CATEGORY(lcKivane)

// Which targets the library opens. Not exported: both builds of the library
// compile it in.
namespace KivaneTargets
{
// The URL of an http or https address with a host; an empty URL otherwise.
QUrl WebUrl(const QString& text);
// A link as the client opens it ("window[...]:" in front, "browser:" marks)
// whose address is an http or https one.
bool IsWebLink(const QString& link);
}
