#include "CCountDown.h"

#include "CCasinoTime.h"
#include "CTranslation.h"
#include "GlobalsTexts.h"

#include <QPointer>

#include <limits>

CCountDown::CCountDown() : QObject(nullptr)
{
    UpdateText();
}

CCountDown::~CCountDown() = default;

void CCountDown::SetType(GlobalDefines::CountdownStringType type)
{
    m_eType = type;
    UpdateText();
}

void CCountDown::Connect()
{
    // Every window's countdowns start and stop at each refresh: a look
    // through the clock's connections (or their names) for each cost more
    // than the tick itself.
    if (!m_Ticking)
        m_Ticking = connect(CCasinoTime::GetInstance(), &CCasinoTime::signal_TimeChanged, this,
                            &CCountDown::slot_RefreshCountDown);
}

void CCountDown::Disconnect()
{
    if (m_Ticking)
        disconnect(m_Ticking);
    m_Ticking = QMetaObject::Connection();
}

void CCountDown::Start(unsigned int seconds)
{
    m_bCountUp = false;
    if (seconds == 0) {
        Stop();
        return;
    }
    // Held at the last representable second: a wrapped end time would lie
    // in the past (or read as stopped) and end the countdown at once.
    // From the time now, not from the last tick a busy event loop ran.
    CCasinoTime* pClock = CCasinoTime::GetInstance();
    pClock->CatchUp();
    const quint32 now = pClock->GetTimeUTC();
    m_ulTarget =
        seconds > std::numeric_limits<quint32>::max() - now ? std::numeric_limits<quint32>::max() : now + seconds;
    Connect();
    slot_RefreshCountDown();
}

void CCountDown::StartEndTime(unsigned int endTime)
{
    CCasinoTime::GetInstance()->CatchUp();
    const unsigned int now = CCasinoTime::GetInstance()->GetTimeUTC();
    if (now < endTime) {
        Start(endTime - now);
        return;
    }
    Stop();
}

void CCountDown::StartFromTime(unsigned int startTime)
{
    if (startTime == 0) {
        Stop();
        return;
    }
    m_bCountUp = true;
    m_ulTarget = startTime;
    Connect();
    slot_RefreshCountDown();
}

void CCountDown::Stop()
{
    m_bCountUp = false;
    m_ulTarget = 0;
    Disconnect();
    slot_RefreshCountDown();
}

unsigned int CCountDown::GetLeft() const
{
    const unsigned int now = CCasinoTime::GetInstance()->GetTimeUTC();
    if (m_bCountUp || m_ulTarget == 0 || now == 0 || now >= m_ulTarget)
        return 0;
    return m_ulTarget - now;
}

unsigned int CCountDown::GetSince() const
{
    const unsigned int now = CCasinoTime::GetInstance()->GetTimeUTC();
    if (!m_bCountUp || m_ulTarget == 0 || now == 0 || now <= m_ulTarget)
        return 0;
    return now - m_ulTarget;
}

void CCountDown::UpdateText()
{
    const unsigned int now = CCasinoTime::IsExisting() ? CCasinoTime::GetInstance()->GetTimeUTC() : 0;
    unsigned int seconds = 0;
    if (m_ulTarget != 0 && now != 0) {
        if (m_bCountUp && m_ulTarget < now)
            seconds = now - m_ulTarget;
        else if (!m_bCountUp && now < m_ulTarget)
            seconds = m_ulTarget - now;
    }
    // Windows restart their countdowns at every refresh, most of them stopped
    // or at the second they showed: the same seconds in the same form under
    // the same texts make the same text.
    const quint32 generation = CTranslation::Generation();
    if (m_uShownGeneration == generation && m_ulShownSeconds == seconds && m_eShownType == m_eType)
        return;
    m_uShownGeneration = generation;
    m_ulShownSeconds = seconds;
    m_eShownType = m_eType;
    const CTranslationItem text = Globals::GetCountDownString(seconds, m_eType);
    if (text.GetTranslatedText() != m_Text.GetTranslatedText()) {
        m_Text = text;
        emit signal_CountDownChanged(m_Text.GetTranslatedText());
    }
}

void CCountDown::slot_RefreshCountDown()
{
    UpdateText();
    if (m_bCountUp || m_ulTarget == 0)
        return;
    const unsigned int now = CCasinoTime::IsExisting() ? CCasinoTime::GetInstance()->GetTimeUTC() : 0;
    if (now == 0 || m_ulTarget >= now)
        return;
    // A listener may delete the countdown when it ends.
    QPointer<CCountDown> self(this);
    emit signal_CountDownFinished();
    if (!self)
        return;
    m_bCountUp = false;
    m_ulTarget = 0;
    Disconnect();
    UpdateText();
}
