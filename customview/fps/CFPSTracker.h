#pragma once

#include "sarnet_global.h"

#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QTimer>

// Counts the paint events of the widget it filters and reports the frame
// rate of about the last second four times a second, when it changed.
class SARNET_EXPORT CFPSTracker : public QObject
{
    Q_OBJECT

public:
    struct SFPS
    {
        int iMs = 0;
        int iFrames = 0;
    };
    static constexpr int ReportIntervalMs = 250;
    static constexpr int MaxSamples = 4;

    explicit CFPSTracker(QObject* parent);
    ~CFPSTracker() override;

    void AddFPS();
    const QList<SFPS>& GetSamples() const { return m_lstSamples; }
    int GetLastReported() const { return m_iLastReported; }
    QTimer* GetReportTimer() { return &m_Timer; }

    bool eventFilter(QObject* object, QEvent* event) override;

signals:
    void signal_FPS(int fps);

public slots:
    void slot_Timer();

protected:
    // The milliseconds since the last report.
    virtual qint64 Elapsed() const { return m_Clock.elapsed(); }

private:
    QElapsedTimer m_Clock;
    QTimer m_Timer;
    int m_iLastReported = -1;
    QList<SFPS> m_lstSamples;
};
