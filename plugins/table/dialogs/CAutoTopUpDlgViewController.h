#pragma once

#include "CUiViewController.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QVariant>

// The auto top-up dialog's form: one group of rules for fixed-limit tables,
// one for the other limits, the notification and save check boxes and the
// two buttons. Any widget may be missing from a theme's form.
class CAutoTopUpDlgViewController : public CUiViewController
{
    Q_OBJECT

public:
    explicit CAutoTopUpDlgViewController(QObject* parent);
    ~CAutoTopUpDlgViewController() override;

    void Init();
    // The bound widget of that name; null when the form lacks it.
    QWidget* Widget(const QString& name) const;

public slots:
    void slot_SetProperty(QString identifier, const char* name, QVariant value) override;
    void slot_SetComboBoxEntries(QString identifier, QList<QString> values, int selectedItem) override;

protected:
    void SetWidget(QWidget* form) override;

private:
    QList<QPointer<QWidget>> m_lstWidgets;
};
