#pragma once

#include "CUiViewController.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QVariant>

// The quick-seat fallback dialog's form: the header, the three answers one
// below the other and the countdown. Any widget may be missing from a
// theme's form.
class CQuickActionDlgViewController : public CUiViewController
{
    Q_OBJECT

public:
    explicit CQuickActionDlgViewController(QObject* parent);
    ~CQuickActionDlgViewController() override;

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
