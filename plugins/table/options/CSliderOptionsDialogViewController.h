#pragma once

#include "CTableOptionsView.h"

#include <QList>
#include <QString>

// The bet slider options page's form: the step's two radio buttons and, for
// each of the six quick-bet buttons, a type and a value combo box.
class CSliderOptionsDialogViewController : public CTableOptionsView
{
    Q_OBJECT

public:
    explicit CSliderOptionsDialogViewController(QObject* parent);
    ~CSliderOptionsDialogViewController() override;

public slots:
    void slot_SetComboBoxEntries(QString identifier, QList<QString> values, int selectedItem) override;
};
