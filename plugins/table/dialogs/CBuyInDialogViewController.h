#pragma once

#include "CDialogFormView.h"

// The buy-in dialog's form: balance, limits, the amount with its Min and Max
// buttons, what the amount costs in the account's currency, the table
// password and the countdown. Any widget may be missing from a theme's form.
class CBuyInDialogViewController : public CDialogFormView
{
    Q_OBJECT

public:
    CBuyInDialogViewController(QObject* parent, QWidget* parentWidget, Qt::WindowModality modality);
    ~CBuyInDialogViewController() override;

protected:
    void SetWidget(QWidget* form) override;
    // A change of what the form shows: the window takes its contents' height.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FitHeight();

    bool m_bFitQueued = false;
};
