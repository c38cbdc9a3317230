#pragma once

#include "CLobbyIF.h"
#include "CUiController.h"

#include <QPointer>

class CUiViewController;

// The common base of the widget-controller lobby windows: fills the common
// labels (counts, casino date and time, nickname, jackpot, log-in button),
// shows the window on the first connection and turns a close request into
// the quit question. Subclasses build their view in CreateView().
class CLobbyMainController : public CUiController, public CLobbyIF
{
    Q_OBJECT

public:
    explicit CLobbyMainController(QObject* parent = nullptr);
    ~CLobbyMainController() override;

    virtual void Init();
    virtual void CreateView() = 0;

    // CLobbyIF
    bool ProcessEvents(CEvent event) override;
    void ConnectionEstablished(quint16 count) override;
    void LoginFailed(QString reason) override;
    QWidget* GetWidget() override;
    QWidget* GetInfoWidget() override;
    void Show(QWidget* parent) override;

    void UpdateElements() override;

public slots:
    void slot_Logout();
    void slot_TimeChanged();
    void slot_PushButtonClicked(QString identifier) override;
    virtual void slot_LoginStateChanged();
    void slot_BadBeatJackpotChanged();

protected:
    void WindowCloseEvent() override;

    // Set by the subclass's CreateView(); the view is the controller's
    // child and dies with it, the guard only observes.
    QPointer<CUiViewController> m_pView;
};
