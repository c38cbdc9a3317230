#pragma once

#include "Singleton.h"
#include "orvelle_global.h"

#include <QObject>

// The casino clock. For now it only keeps the server time that the
// connection's keep-alive reports; the running clock builds on it.
class ORVELLE_EXPORT CCasinoTime : public QObject
{
    Q_OBJECT
    KV_DECLARE_SINGLETON(CCasinoTime)

public:
    // UTC seconds of the server as last reported; 0 until the first report.
    unsigned int GetTimeUTCServer() const { return m_uiTimeUTCServer; }
    void SetTimeUTCServer(unsigned int utcSeconds);

signals:
    void signal_TimeUTCServerChanged();

private:
    CCasinoTime();

    unsigned int m_uiTimeUTCServer = 0;
};
