#pragma once

#include "Singleton.h"
#include "lumeth_global.h"

#include <QObject>
#include <QTimer>

// The metronome of live theme editing: while any of its four switches is on,
// each tick asks the listeners of that kind of theme file to read it again.
class LUMETH_EXPORT CThemeReloader : public QObject
{
    Q_OBJECT
    KV_DECLARE_SINGLETON(CThemeReloader)

public:
    explicit CThemeReloader(QObject* parent = nullptr);
    ~CThemeReloader() override;

    void SetEnabledCss(bool enabled);
    void SetEnabledUi(bool enabled);
    void SetEnabledCustomView(bool enabled);
    void SetEnabledQml(bool enabled);
    void SetEnabledAll(bool enabled);
    bool IsEnabledCss() const { return m_bReloadCss; }
    bool IsEnabledUi() const { return m_bReloadUi; }
    bool IsEnabledCustomView() const { return m_bReloadCustomView; }
    bool IsEnabledQml() const { return m_bReloadQml; }
    bool IsRunning() const { return m_Timer.isActive(); }

    void CheckTimer();
    // Seconds; stored in the settings in milliseconds.
    void SetInterval(int seconds);
    int GetInterval() const;

signals:
    void signal_ReloadCss();
    void signal_ReloadUi();
    void signal_ReloadCustomView();
    void signal_ReloadQml();

public slots:
    void slot_Timer();

private:
    void SetSwitch(bool& rSwitch, bool enabled);

    bool m_bReloadCss = false;
    bool m_bReloadUi = false;
    bool m_bReloadCustomView = false;
    bool m_bReloadQml = false;
    QTimer m_Timer;
};

// Hands the reloader to the event loop for deletion.
LUMETH_EXPORT void InstanceDelete(CThemeReloader* pReloader);
