#pragma once

#include "orvelle_global.h"

#include <QWidget>

class CMoneySpinner;
class Ui_W_MoneySpinner;

// A money spinner as a row of labels, one per slot. It copies every slot
// text the spinner announces into its label and switches between the
// layout with cents and the one with seven whole digits. The spinner is not
// owned and must outlive the widget.
class ORVELLE_EXPORT CMoneySpinnerWidget : public QWidget
{
    Q_OBJECT

public:
    explicit CMoneySpinnerWidget(CMoneySpinner* spinner, QWidget* parent = nullptr);
    ~CMoneySpinnerWidget() override;

private slots:
    void slot_C2Changed();
    void slot_C1Changed();
    void slot_DSChanged();
    void slot_D1Changed();
    void slot_D2Changed();
    void slot_D3Changed();
    void slot_TSChanged();
    void slot_D4Changed();
    void slot_D5Changed();
    void slot_D6Changed();
    void slot_D7Changed();
    void slot_CurrencyChanged();
    void slot_ShowCommaChanged();

private:
    Ui_W_MoneySpinner* m_pUi = nullptr;
    CMoneySpinner* m_pSpinner = nullptr;
};
