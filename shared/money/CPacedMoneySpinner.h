#pragma once

#include "CMoneySpinnerDataModel.h"
#include "orvelle_global.h"

#include <QPointer>
#include <QTimer>

// The slot texts of another spinner, copied at most once per interval: a
// run of the digits changes them every animation frame, and a page that
// draws each change pays a frame of its whole window for it. The first
// change of a quiet spell shows on the next turn of the event loop (once
// the spinner has set all its slots), the last one within the interval.
class ORVELLE_EXPORT CPacedMoneySpinner : public CMoneySpinnerDataModel
{
    Q_OBJECT

public:
    static constexpr int DefaultIntervalMs = 100;

    explicit CPacedMoneySpinner(QObject* parent = nullptr);
    ~CPacedMoneySpinner() override;

    // Follows `source` (null: keeps the texts it has) and copies it at once.
    void SetSource(CMoneySpinnerDataModel* source);
    CMoneySpinnerDataModel* GetSource() const { return m_pSource; }
    void SetInterval(int ms) { m_iIntervalMs = ms; }
    int GetInterval() const { return m_iIntervalMs; }

private:
    void SourceChanged();
    void Elapsed();
    void Copy();

    QPointer<CMoneySpinnerDataModel> m_pSource;
    QTimer m_Timer;
    int m_iIntervalMs = DefaultIntervalMs;
    bool m_bPending = false;
};
