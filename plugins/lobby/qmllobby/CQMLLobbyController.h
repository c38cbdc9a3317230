#pragma once

#include "CLobbyMainController.h"

class CQMLLobbyView;

// The controller of the QML lobby's window: the window title, the login
// prompt at the first connection and the box for a refused login; the rest
// is the widget lobbies' shared behaviour.
class CQMLLobbyController : public CLobbyMainController
{
    Q_OBJECT

public:
    explicit CQMLLobbyController(QObject* parent = nullptr);
    ~CQMLLobbyController() override;

    void Init() override;
    void CreateView() override;
    void ConnectionEstablished(quint16 count) override;
    void LoginFailed(QString reason) override;
    bool ProcessEvents(CEvent event) override;

    CQMLLobbyView* GetLobbyView() const;
};
