/*
 * Follows another spinner model and takes over its texts in batches. A change sets the pending
 * flag and starts the timer with no delay if it is idle; Elapsed then copies everything and starts
 * the interval, during which further changes only set the flag. An interval without a change
 * leaves the timer idle.
 */
#include "CPacedMoneySpinner.h"

CPacedMoneySpinner::CPacedMoneySpinner(QObject* parent) : CMoneySpinnerDataModel(parent)
{
    m_Timer.setSingleShot(true);
    connect(&m_Timer, &QTimer::timeout, this, &CPacedMoneySpinner::Elapsed);
}

CPacedMoneySpinner::~CPacedMoneySpinner() = default;

void CPacedMoneySpinner::SetSource(CMoneySpinnerDataModel* source)
{
    if (m_pSource)
        disconnect(m_pSource, nullptr, this, nullptr);
    m_pSource = source;
    // A copy still due from the old source is dropped, since Copy below brings the new one's
    // state.
    m_bPending = false;
    m_Timer.stop();
    if (!source)
        return;
    using M = CMoneySpinnerDataModel;
    // The text signals share one signature and fit in one list; the flag's signal carries a bool
    // and is connected apart.
    for (auto signal : {&M::signal_C2Changed, &M::signal_C1Changed, &M::signal_DSChanged, &M::signal_D1Changed,
                        &M::signal_D2Changed, &M::signal_D3Changed, &M::signal_TSChanged, &M::signal_D4Changed,
                        &M::signal_D5Changed, &M::signal_D6Changed, &M::signal_D7Changed, &M::signal_CurrencyChanged})
        connect(source, signal, this, &CPacedMoneySpinner::SourceChanged);
    connect(source, &M::signal_ShowCommaChanged, this, &CPacedMoneySpinner::SourceChanged);
    Copy();
}

void CPacedMoneySpinner::SourceChanged()
{
    m_bPending = true;
    // A spinner sets its slots one by one: a copy now could show half of a
    // new amount.
    if (!m_Timer.isActive())
        m_Timer.start(0);
}

void CPacedMoneySpinner::Elapsed()
{
    if (!m_bPending)
        return;
    m_bPending = false;
    // Started before Copy, whose receivers may delete this object. With 100 ms, changes at 0, 30
    // and 60 ms give one copy right after 0 and one at about 100.
    m_Timer.start(m_iIntervalMs);
    Copy();
}

void CPacedMoneySpinner::Copy()
{
    const CMoneySpinnerDataModel* source = m_pSource;
    if (!source)
        return;
    // A receiver of one setter's signal may delete this object or the source.
    const QPointer<CPacedMoneySpinner> self(this);
    const QPointer<const CMoneySpinnerDataModel> alive(source);
    using M = CMoneySpinnerDataModel;
    const struct
    {
        const QString& (M::*get)() const;
        void (M::*set)(const QString&);
    } fields[] = {{&M::GetC2, &M::SetC2}, {&M::GetC1, &M::SetC1}, {&M::GetDS, &M::SetDS},
                  {&M::GetD1, &M::SetD1}, {&M::GetD2, &M::SetD2}, {&M::GetD3, &M::SetD3},
                  {&M::GetTS, &M::SetTS}, {&M::GetD4, &M::SetD4}, {&M::GetD5, &M::SetD5},
                  {&M::GetD6, &M::SetD6}, {&M::GetD7, &M::SetD7}, {&M::GetCurrency, &M::SetCurrency}};
    // The flag first: a page lays its boxes out for it before the digits.
    SetShowComma(source->GetShowComma());
    for (const auto& field : fields) {
        if (!self || !alive)
            return;
        // A copy of its own, so the text outlives a source deleted by a receiver.
        const QString text = (source->*field.get)();
        (this->*field.set)(text);
    }
}
