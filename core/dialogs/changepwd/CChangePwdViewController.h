#pragma once

#include "CFormWidgets.h"
#include "CUiViewController.h"

// The change-password dialog's form: the security question with the answer
// field, the new password typed twice and the button that sends the change.
// Any of them may be missing from a theme's form.
class CChangePwdViewController : public CUiViewController
{
    Q_OBJECT

public:
    explicit CChangePwdViewController(QObject* parent);
    ~CChangePwdViewController() override;

    void Init();

public slots:
    void slot_SetProperty(QString identifier, const char* name, QVariant value) override;

protected:
    void SetWidget(QWidget* form) override;

private:
    CFormWidgets m_Widgets;
};
