#include "CCasinoTime.h"

KV_DEFINE_SINGLETON(CCasinoTime)

CCasinoTime::CCasinoTime() : QObject(nullptr) {}

void CCasinoTime::SetTimeUTCServer(unsigned int utcSeconds)
{
    if (m_uiTimeUTCServer == utcSeconds)
        return;
    m_uiTimeUTCServer = utcSeconds;
    emit signal_TimeUTCServerChanged();
}
