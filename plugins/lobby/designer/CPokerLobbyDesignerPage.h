#pragma once

#include <QWidget>

class Ui_W_PokerLobbyDesignerPage;

// The developer page "PokerLobby": switches the lobby type and the QML
// lobby's list type, and hands the lobby made-up beam and client-text
// replies, so their dialogs and panels can be seen without a server. The
// replies go out as internal events and come back through the core to the
// plug-in's own readers, exactly as the server's would.
class CPokerLobbyDesignerPage : public QWidget
{
    Q_OBJECT

public:
    explicit CPokerLobbyDesignerPage(QWidget* parent = nullptr);
    ~CPokerLobbyDesignerPage() override;

public slots:
    void slot_LobbyTypeChanged();
    void slot_ShowTodaysAnnouncement();
    void slot_QmlLobbyListTypeChanged();
    void slot_ListTypeChanged();
    void slot_ShowBeamClicked();
    void slot_ShowBeamErrorClicked();
    void slot_AddBeamInfoClicked();

private:
    Ui_W_PokerLobbyDesignerPage* m_pUi = nullptr;
};
