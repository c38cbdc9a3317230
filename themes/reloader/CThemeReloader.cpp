#include "CThemeReloader.h"

#include "CSettings.h"
#include "Singleton.h"

#include <limits>

namespace {
// What a timer can hold in whole seconds: a negative or overflowing product
// would be stored in the settings as nonsense.
constexpr int iMaxSeconds = std::numeric_limits<int>::max() / 1000;
} // namespace

void InstanceDelete(CThemeReloader* pReloader)
{
    if (pReloader)
        pReloader->deleteLater();
}

KV_DEFINE_SINGLETON_WITH_DELETER(CThemeReloader, [](CThemeReloader* p) { InstanceDelete(p); })

CThemeReloader::CThemeReloader(QObject* parent) : QObject(parent)
{
    m_Timer.setSingleShot(false);
    // The stored value is outside input too (a settings file, a synchronised
    // setting): held to the range that SetInterval writes.
    m_Timer.setInterval(qBound(0, CSettings::GetInstance()->GetReloadInterval(), iMaxSeconds * 1000));
    connect(&m_Timer, &QTimer::timeout, this, &CThemeReloader::slot_Timer);
}

CThemeReloader::~CThemeReloader() = default;

void CThemeReloader::SetSwitch(bool& rSwitch, bool enabled)
{
    if (rSwitch == enabled)
        return;
    rSwitch = enabled;
    CheckTimer();
}

void CThemeReloader::SetEnabledCss(bool enabled)
{
    SetSwitch(m_bReloadCss, enabled);
}

void CThemeReloader::SetEnabledUi(bool enabled)
{
    SetSwitch(m_bReloadUi, enabled);
}

void CThemeReloader::SetEnabledCustomView(bool enabled)
{
    SetSwitch(m_bReloadCustomView, enabled);
}

void CThemeReloader::SetEnabledQml(bool enabled)
{
    SetSwitch(m_bReloadQml, enabled);
}

void CThemeReloader::SetEnabledAll(bool enabled)
{
    SetEnabledCss(enabled);
    SetEnabledUi(enabled);
    SetEnabledCustomView(enabled);
    SetEnabledQml(enabled);
}

void CThemeReloader::CheckTimer()
{
    const bool bAny = m_bReloadCss || m_bReloadUi || m_bReloadCustomView || m_bReloadQml;
    if (bAny && !m_Timer.isActive())
        m_Timer.start();
    else if (!bAny && m_Timer.isActive())
        m_Timer.stop();
}

void CThemeReloader::SetInterval(int seconds)
{
    const int milliseconds = qBound(0, seconds, iMaxSeconds) * 1000;
    CSettings::GetInstance()->SetReloadInterval(milliseconds, this, true);
    m_Timer.setInterval(milliseconds);
}

int CThemeReloader::GetInterval() const
{
    return m_Timer.interval() / 1000;
}

void CThemeReloader::slot_Timer()
{
    // Forms first, so they are gone before their style sheets are cleared.
    if (m_bReloadUi)
        emit signal_ReloadUi();
    if (m_bReloadCss)
        emit signal_ReloadCss();
    if (m_bReloadCustomView)
        emit signal_ReloadCustomView();
    if (m_bReloadQml)
        emit signal_ReloadQml();
}
