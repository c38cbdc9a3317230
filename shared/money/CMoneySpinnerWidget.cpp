/*
 * Mirrors a money spinner in a row of labels. The constructor connects each change signal to a
 * slot of its own and then runs each slot once, so the labels start with the spinner's present
 * state. The slots ignore the signal's argument and read the spinner's getter, which lets the
 * constructor call them too. The comma flag changes no text; it only decides which frames are
 * visible.
 */
#include "CMoneySpinnerWidget.h"

#include "CMoneySpinner.h"
#include "ui_W_MoneySpinner.h"

CMoneySpinnerWidget::CMoneySpinnerWidget(CMoneySpinner* spinner, QWidget* parent)
    : QWidget(parent), m_pUi(new Ui_W_MoneySpinner), m_pSpinner(spinner)
{
    m_pUi->setupUi(this);
    // The slots use m_pSpinner without a check. Returning before the connections and the first
    // calls keeps them from running with a null spinner.
    if (!m_pSpinner)
        return; // nothing to show; the labels stay empty

    // These connections are matched by text at run time: after a rename on either side the code
    // still compiles, and Qt only prints a warning.
    connect(m_pSpinner, SIGNAL(signal_C2Changed(QString)), this, SLOT(slot_C2Changed()));
    connect(m_pSpinner, SIGNAL(signal_C1Changed(QString)), this, SLOT(slot_C1Changed()));
    connect(m_pSpinner, SIGNAL(signal_D1Changed(QString)), this, SLOT(slot_D1Changed()));
    connect(m_pSpinner, SIGNAL(signal_D2Changed(QString)), this, SLOT(slot_D2Changed()));
    connect(m_pSpinner, SIGNAL(signal_D3Changed(QString)), this, SLOT(slot_D3Changed()));
    connect(m_pSpinner, SIGNAL(signal_D4Changed(QString)), this, SLOT(slot_D4Changed()));
    connect(m_pSpinner, SIGNAL(signal_D5Changed(QString)), this, SLOT(slot_D5Changed()));
    connect(m_pSpinner, SIGNAL(signal_D6Changed(QString)), this, SLOT(slot_D6Changed()));
    connect(m_pSpinner, SIGNAL(signal_D7Changed(QString)), this, SLOT(slot_D7Changed()));
    connect(m_pSpinner, SIGNAL(signal_TSChanged(QString)), this, SLOT(slot_TSChanged()));
    connect(m_pSpinner, SIGNAL(signal_DSChanged(QString)), this, SLOT(slot_DSChanged()));
    connect(m_pSpinner, SIGNAL(signal_CurrencyChanged(QString)), this, SLOT(slot_CurrencyChanged()));
    connect(m_pSpinner, SIGNAL(signal_ShowCommaChanged(bool)), this, SLOT(slot_ShowCommaChanged()));

    // The spinner filled its slots before this widget was connected. Without these calls a label
    // would wait for the next change of its slot, which for a leading zero may not come.
    slot_C2Changed();
    slot_C1Changed();
    slot_DSChanged();
    slot_D1Changed();
    slot_D2Changed();
    slot_D3Changed();
    slot_TSChanged();
    slot_D4Changed();
    slot_D5Changed();
    slot_D6Changed();
    slot_D7Changed();
    slot_CurrencyChanged();
    slot_ShowCommaChanged();
}

CMoneySpinnerWidget::~CMoneySpinnerWidget()
{
    // Frees only the struct of pointers; the labels are children of this widget and go with it.
    delete m_pUi;
}

void CMoneySpinnerWidget::slot_C2Changed()
{
    m_pUi->LB_C2->setText(m_pSpinner->GetC2());
}

void CMoneySpinnerWidget::slot_C1Changed()
{
    m_pUi->LB_C1->setText(m_pSpinner->GetC1());
}

void CMoneySpinnerWidget::slot_DSChanged()
{
    m_pUi->LB_DS->setText(m_pSpinner->GetDS());
}

void CMoneySpinnerWidget::slot_D1Changed()
{
    m_pUi->LB_D1->setText(m_pSpinner->GetD1());
}

void CMoneySpinnerWidget::slot_D2Changed()
{
    m_pUi->LB_D2->setText(m_pSpinner->GetD2());
}

void CMoneySpinnerWidget::slot_D3Changed()
{
    m_pUi->LB_D3->setText(m_pSpinner->GetD3());
}

void CMoneySpinnerWidget::slot_TSChanged()
{
    // One separator text for both separator slots.
    m_pUi->LB_TS->setText(m_pSpinner->GetTS());
    m_pUi->LB_TS2->setText(m_pSpinner->GetTS());
}

void CMoneySpinnerWidget::slot_D4Changed()
{
    m_pUi->LB_D4->setText(m_pSpinner->GetD4());
}

void CMoneySpinnerWidget::slot_D5Changed()
{
    m_pUi->LB_D5->setText(m_pSpinner->GetD5());
}

void CMoneySpinnerWidget::slot_D6Changed()
{
    m_pUi->LB_D6->setText(m_pSpinner->GetD6());
}

void CMoneySpinnerWidget::slot_D7Changed()
{
    m_pUi->LB_D7->setText(m_pSpinner->GetD7());
}

void CMoneySpinnerWidget::slot_CurrencyChanged()
{
    const QString& currency = m_pSpinner->GetCurrency();
    m_pUi->LB_Currency->setText(currency);
    // A blank currency hides the whole frame, so that no gap is left beside the digits.
    m_pUi->F_Currency->setVisible(!currency.trimmed().isEmpty());
}

void CMoneySpinnerWidget::slot_ShowCommaChanged()
{
    const bool showComma = m_pSpinner->GetShowComma();
    // Both layouts show seven digits. 1234567 is below the limit and shows 12345 and the cents 67;
    // 12345678 shows 0123456, its last two digits being hidden with their frames.
    m_pUi->F_C1->setVisible(showComma);
    m_pUi->F_C2->setVisible(showComma);
    m_pUi->F_DS->setVisible(showComma);
    m_pUi->F_D7->setVisible(!showComma);
    m_pUi->F_TS2->setVisible(!showComma);
    m_pUi->F_D6->setVisible(!showComma);
}
