#pragma once

#include "CTableOptionsView.h"

// The general table options page's form: five check boxes.
class CGeneralTableOptionsDialogViewController : public CTableOptionsView
{
    Q_OBJECT

public:
    explicit CGeneralTableOptionsDialogViewController(QObject* parent);
    ~CGeneralTableOptionsDialogViewController() override;
};
