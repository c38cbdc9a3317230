#pragma once

#include "CLobbyDisplay.h"
#include "CLobbyIF.h"

#include <QObject>
#include <QPointer>

// Lobby type "qml2": one window whose whole content is the second-generation
// lobby's page. Its models get their packets through the lobby's packet
// controller, so the window itself takes no event.
class CQMLLobby2 : public QObject, public CLobbyIF
{
    Q_OBJECT

public:
    explicit CQMLLobby2(QObject* parent = nullptr);
    ~CQMLLobby2() override;

    void Show(QWidget* parent) override;
    bool ProcessEvents(CEvent event) override;
    void ConnectionEstablished(quint16 count) override;
    void LoginFailed(QString reason) override;
    QWidget* GetWidget() override;
    QWidget* GetInfoWidget() override;

    CLobbyDisplay* GetDisplay() const { return m_pDisplay; }

private:
    // Guarded: the window's container deletes the view when the window goes
    // first.
    QPointer<CLobbyDisplay> m_pDisplay;
};
