#pragma once

#include "CLobbyMainController.h"

// The widget lobby window (lobby types 1 and 2) as far as it stands: the
// common labels, the log-in button, the window title, the login window asked
// for on the first connection and the quit question on close.
class CLobbyController : public CLobbyMainController
{
    Q_OBJECT

public:
    explicit CLobbyController(QObject* parent = nullptr);
    ~CLobbyController() override;

    void CreateView() override;
    void Init() override;
    void ConnectionEstablished(quint16 count) override;

public slots:
    void slot_PushButtonClicked(QString identifier) override;
};
