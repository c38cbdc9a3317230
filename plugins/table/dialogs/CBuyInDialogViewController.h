#pragma once

#include "CUiViewController.h"

#include <QPointer>
#include <QString>
#include <QVariant>

// The buy-in dialog's form: balance, limits, the amount with its Min and Max
// buttons, what the amount costs in the account's currency, the table
// password and the countdown. Any widget may be missing from a theme's form.
class CBuyInDialogViewController : public CUiViewController
{
    Q_OBJECT

public:
    CBuyInDialogViewController(QObject* parent, QWidget* parentWidget, Qt::WindowModality modality);
    ~CBuyInDialogViewController() override;

    void Init();
    // The bound widget of that name; null when the form lacks it.
    QWidget* Widget(const QString& name) const;

public slots:
    void slot_SetProperty(QString identifier, const char* name, QVariant value) override;

protected:
    void SetWidget(QWidget* form) override;

private:
    QList<QPointer<QWidget>> m_lstWidgets;
};
