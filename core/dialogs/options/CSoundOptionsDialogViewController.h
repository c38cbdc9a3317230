#pragma once

#include "CUiViewController.h"

#include <QPointer>

// The widgets of the sound options page.
class CSoundOptionsDialogViewController : public CUiViewController
{
    Q_OBJECT

public:
    explicit CSoundOptionsDialogViewController(QObject* parent);
    ~CSoundOptionsDialogViewController() override;

    bool Init();

public slots:
    void slot_SetProperty(QString identifier, const char* name, QVariant value) override;

protected:
    void SetWidget(QWidget* form) override;

private:
    // LB_Volume, the five check boxes, SL_Volume and PB_Sample, as bound.
    QList<QPointer<QWidget>> m_lstWidgets;
};
