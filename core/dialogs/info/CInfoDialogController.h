#pragma once

#include "CUiController.h"

#include <QMap>
#include <QPointer>
#include <QString>

class CInfoDialogViewController;

// The info dialog: the versions of the client and of every loaded plug-in,
// and the copyright line. The versions are read when the dialog is made and
// again whenever its form is reloaded.
class CInfoDialogController : public CUiController
{
    Q_OBJECT

public:
    explicit CInfoDialogController(QObject* parent = nullptr);
    ~CInfoDialogController() override;

    void Init();
    void UpdateInfo();

    CInfoDialogViewController* GetInfoView() const;

signals:
    void signal_SetInfo(QMap<QString, quint32> main, QMap<QString, quint32> plugins);

protected slots:
    void UpdateElements() override;

public slots:
    void slot_PushButtonClicked(QString identifier) override;

private:
    QPointer<CInfoDialogViewController> m_pView;
};
