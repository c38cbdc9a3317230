#pragma once

#include "CMessageBox.h"

#include <QObject>

class QWidget;

// The lobby's own dialogs, those that belong to no single lobby window: the
// question asked when the player closes the lobby.
class CLobbyDlgController : public QObject
{
    Q_OBJECT

public:
    explicit CLobbyDlgController(QObject* parent = nullptr);
    ~CLobbyDlgController() override;

    // Asks whether to quit, over parent. Every call asks anew.
    void ShowCloseMessageBox(QWidget* parent);

public slots:
    void slot_CloseMessageBoxButtonClicked(CMessageBox::EButtonID buttonID);
};
