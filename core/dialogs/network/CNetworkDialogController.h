#pragma once

#include "CMessageBox.h"
#include "CUiController.h"

#include <QPointer>

class CNetworkDialogViewController;

// The window shown while the client connects: the attempt being made out of
// the attempts of a full cycle, or the failed state with Retry enabled. The
// connection manager feeds it the two numbers and listens for Retry; Cancel
// and closing the window ask whether to quit.
class CNetworkDialogController : public CUiController
{
    Q_OBJECT

public:
    explicit CNetworkDialogController(QObject* parent = nullptr);
    ~CNetworkDialogController() override;

    void Init();
    void UpdateProgress();
    void ShowCancelWarning();
    // `current`: attempts already started in this cycle; `count`: attempts in
    // a full cycle.
    void SetCheckServer(unsigned short current, unsigned short count);

    CNetworkDialogViewController* GetNetworkView() const;
    qint32 GetCurrentAttempt() const { return m_iCurrentAttempt; }
    qint32 GetAttemptCount() const { return m_iAttemptCount; }

signals:
    void signal_RetryButtonClicked();

protected slots:
    void UpdateElements() override;
    void WindowCloseEvent() override;

public slots:
    void slot_PushButtonClicked(QString identifier) override;
    void slot_MessageBoxButtonClicked(CMessageBox::EButtonID buttonID);

private:
    QPointer<CNetworkDialogViewController> m_pNetworkView;
    qint32 m_iCurrentAttempt = -1;
    qint32 m_iAttemptCount = 0;
};
