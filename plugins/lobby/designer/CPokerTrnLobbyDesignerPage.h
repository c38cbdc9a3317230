#pragma once

#include <QWidget>

class Ui_W_PokerTrnLobbyDesignerPage;

// The developer page "TrnLobby": opens a test tournament (ids 12346 to
// 12355) in every tournament view the lobby has and feeds them made-up
// tournament replies: the detailed information in the chosen status, a
// description change, the registration offer, the prizes and the player,
// table and table-player lists. Like the server's, the replies reach the
// views only through the core and the plug-in's own readers.
class CPokerTrnLobbyDesignerPage : public QWidget
{
    Q_OBJECT

public:
    static constexpr quint32 FirstTrnID = 12345;

    explicit CPokerTrnLobbyDesignerPage(QWidget* parent = nullptr);
    ~CPokerTrnLobbyDesignerPage() override;

    quint32 GetTrnID() const;
    quint8 GetTournStatus() const;

public slots:
    void slot_ShowTournamentLobby();
    void slot_ShowTournamentRegistrationDialog();
    void slot_ShowTournamentPrizeInfo();
    void slot_ShowTodaysAnnouncement();
    void slot_TrnSendPlayers();
    void slot_TrnSendTables();
    void slot_TrnSendTablePlayers();

private:
    void SendTournamentRegistrationDialog();
    // The name of a made-up player: the logged-in player's at the first
    // place, "ply" and the number otherwise.
    static QString PlayerName(int index);

    Ui_W_PokerTrnLobbyDesignerPage* m_pUi = nullptr;
};
