#pragma once

#include "CFormWidgets.h"
#include "CUiViewController.h"

#include <QPointer>

// The network dialog's form: logo, slogan, status and attempt labels, the
// progress bar, the Retry, Cancel and network-status buttons and the client
// version. Any of them may be missing from a theme's form.
class CNetworkDialogViewController : public CUiViewController
{
    Q_OBJECT

public:
    CNetworkDialogViewController(QObject* parent, Qt::WindowModality modality);
    ~CNetworkDialogViewController() override;

    void Init();

public slots:
    void slot_SetProperty(QString identifier, const char* name, QVariant value) override;

protected:
    // The brand's logo, again with every change of style, so it follows the
    // brand and the theme.
    void SetCssStyle(CCssStyle* style) override;
    void SetWidget(QWidget* form) override;

private:
    void ShowLogo();

    CFormWidgets m_Widgets;
};
