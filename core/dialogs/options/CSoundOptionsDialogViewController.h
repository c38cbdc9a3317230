#pragma once

#include "COptionsPageViewController.h"

// The widgets of the sound options page.
class CSoundOptionsDialogViewController : public COptionsPageViewController
{
    Q_OBJECT

public:
    explicit CSoundOptionsDialogViewController(QObject* parent);
    ~CSoundOptionsDialogViewController() override;

    bool Init();

protected:
    void SetWidget(QWidget* form) override;
};
