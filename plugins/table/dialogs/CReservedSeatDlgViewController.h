#pragma once

#include "CDialogFormView.h"

// The reserved seat dialog's form: a header, the table's name, game and
// stakes, the three buttons one below the other and the countdown. Any
// widget may be missing from a theme's form.
class CReservedSeatDlgViewController : public CDialogFormView
{
    Q_OBJECT

public:
    explicit CReservedSeatDlgViewController(QObject* parent);
    ~CReservedSeatDlgViewController() override;
};
