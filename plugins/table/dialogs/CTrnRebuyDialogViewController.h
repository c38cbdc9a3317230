#pragma once

#include "CDialogFormView.h"

// The tournament rebuy and add-on dialog's form: the account balance (and
// what it is worth in the tournament's money), the single and double
// option, the countdown and the buttons. Any widget may be missing from a
// theme's form.
class CTrnRebuyDialogViewController : public CDialogFormView
{
    Q_OBJECT

public:
    CTrnRebuyDialogViewController(QObject* parent, QWidget* parentWidget, Qt::WindowModality modality);
    ~CTrnRebuyDialogViewController() override;
};
