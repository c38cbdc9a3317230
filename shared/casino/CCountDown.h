#pragma once

#include "CTranslationItem.h"
#include "GlobalDefines.h"
#include "orvelle_global.h"

#include <QObject>
#include <QString>

// Counts down to a moment, or up from one, on the casino clock and keeps the
// display text of the seconds left or passed. It has no timer of its own: it
// follows the clock's ticks, so it also jumps when the clock is re-aligned
// to the server.
class ORVELLE_EXPORT CCountDown : public QObject
{
    Q_OBJECT

public:
    CCountDown();
    ~CCountDown() override;

    void SetType(GlobalDefines::CountdownStringType type);
    GlobalDefines::CountdownStringType GetType() const { return m_eType; }

    // Counts down the given seconds from now; 0 stops.
    void Start(unsigned int seconds);
    // Counts down to a UTC end time; one not in the future stops at once.
    void StartEndTime(unsigned int endTime);
    // Counts up from a UTC start time; 0 stops.
    void StartFromTime(unsigned int startTime);
    // Stops without signal_CountDownFinished().
    void Stop();

    bool IsRunning() const { return m_ulTarget != 0; }
    unsigned int GetLeft() const;
    unsigned int GetSince() const;
    // The last announced display text.
    const CTranslationItem& GetText() const { return m_Text; }

signals:
    void signal_CountDownChanged(QString string);
    void signal_CountDownFinished();

public slots:
    void slot_RefreshCountDown();

private:
    void UpdateText();
    void Connect();
    void Disconnect();

    CTranslationItem m_Text;
    // To the clock's tick while running; invalid once the clock is gone.
    QMetaObject::Connection m_Ticking;
    quint32 m_ulTarget = 0;
    bool m_bCountUp = false;
    GlobalDefines::CountdownStringType m_eType = GlobalDefines::CST_Normal;
    // What m_Text was made from: the seconds, the form and the translation
    // service's generation (0 before the first text).
    quint32 m_ulShownSeconds = 0;
    GlobalDefines::CountdownStringType m_eShownType = GlobalDefines::CST_Normal;
    quint32 m_uShownGeneration = 0;
};
