#pragma once

#include "CUiViewController.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QVariant>

// The beam buy-in dialog's form: balance and its value in the beam's
// currency, the limits, the amount per session with Min and Max, the
// sessions, the password and the buy-in, cancel and cashier buttons. Any
// widget may be missing from a theme's form.
class CBeamDialogViewController : public CUiViewController
{
    Q_OBJECT

public:
    CBeamDialogViewController(QObject* parent, QWidget* parentWidget);
    ~CBeamDialogViewController() override;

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
