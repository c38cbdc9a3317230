#pragma once

#include "CFormWidgets.h"
#include "CUiViewController.h"

#include <QMap>
#include <QString>

// The info dialog's form: a box with the core's versions, a box with the
// plug-ins' versions, both filled at run time, and the copyright line.
class CInfoDialogViewController : public CUiViewController
{
    Q_OBJECT

public:
    explicit CInfoDialogViewController(QObject* parent);
    ~CInfoDialogViewController() override;

    void Init();

public slots:
    void slot_SetProperty(QString identifier, const char* name, QVariant value) override;
    // Lists name and version of each entry, in the order of the names; the
    // core's box starts with the toolkit's version.
    void slot_SetInfo(QMap<QString, quint32> main, QMap<QString, quint32> plugins);

protected:
    void SetWidget(QWidget* form) override;

private:
    CFormWidgets m_Widgets;
};
