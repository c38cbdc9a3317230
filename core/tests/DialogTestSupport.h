#pragma once

#include "CoreRequests.h"

#include <QList>
#include <QString>
#include <QStringList>

// Helpers of the core dialogs' tests.
namespace DialogTestSupport {

// Writes one configuration value and makes the configuration read afresh.
bool SetConfig(const QString& key, const QString& value);

// Everything the dialogs ask of the core runtime, recorded instead of done,
// while the object lives.
class CRequestRecorder
{
public:
    CRequestRecorder();
    ~CRequestRecorder();

    struct SLogin
    {
        QString username;
        QString hash;
    };
    QList<SLogin> logins;
    QStringList links;
    int shutDowns = 0;

    void Clear();
};

} // namespace DialogTestSupport
