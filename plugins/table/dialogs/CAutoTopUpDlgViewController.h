#pragma once

#include "CDialogFormView.h"

#include <QList>
#include <QString>

// The auto top-up dialog's form: one group of rules for fixed-limit tables,
// one for the other limits, the notification and save check boxes and the
// two buttons. Any widget may be missing from a theme's form.
class CAutoTopUpDlgViewController : public CDialogFormView
{
    Q_OBJECT

public:
    explicit CAutoTopUpDlgViewController(QObject* parent);
    ~CAutoTopUpDlgViewController() override;

public slots:
    void slot_SetComboBoxEntries(QString identifier, QList<QString> values, int selectedItem) override;

protected:
    void SetWidget(QWidget* form) override;
};
