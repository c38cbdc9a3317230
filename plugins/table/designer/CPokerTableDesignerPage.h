#pragma once

#include <QByteArray>
#include <QRandomGenerator>
#include <QString>
#include <QWidget>

class Ui_W_PokerTableDesignerPage;

// The table plug-in's developer page "PokerTable". A developer describes a
// test table in the form and the page drives the plug-in's real table code
// with made-up server packets for it: each is built byte for byte as the
// server sends it, wrapped as a table message of the test table and handed to
// the plug-in's own event entry, so the window, engine, scene and dialogs run
// unchanged. Besides that it opens real tables, arranges table windows on up
// to three monitors, reloads table themes, shows seat previews, opens the
// hand history and writes the auto-play and table-position settings.
class CPokerTableDesignerPage : public QWidget
{
    Q_OBJECT

public:
    // In the beam-table range, so the beam tests see a beam table.
    static constexpr quint32 TestTableID = 0x30000000;
    static constexpr quint32 PreviewTableID = 12345;
    static constexpr quint8 NoSeat = 255;
    static constexpr int SeatRows = 10;

    explicit CPokerTableDesignerPage(QWidget* parent = nullptr);
    ~CPokerTableDesignerPage() override;

    Ui_W_PokerTableDesignerPage* Form() const { return m_pUi; }

    // The seat description as the form shows it now; any output may be null.
    void GetPlayers(bool* enabled, bool* inGame, quint8* seatCount, quint8* firstPlayer, quint8* playerCount,
                    bool* sitsOut) const;
    quint8 GetDealer() const;
    quint8 GetCurrentPlayer() const;
    // GlobalDefines::GameType of CO_GameType; "Back" maps the last entry to hold'em.
    int GetGameType() const;
    int GetGameBeginGameType() const;
    // Cards a seat in game holds when a game runs; 0 without a dealer.
    quint8 GetHandSize() const;
    quint32 GetAmountFactor() const;
    quint8 GetPotWish() const;
    char GetMoneyType() const;
    // The player state word of a seat (GameDefines::PlayerState bits).
    quint16 GetPlayerState(quint8 seat) const;

    // The complete picture of the test table ("TBIN" in its wrapper).
    QByteArray BuildTableInformation();
    // The table level of a tournament test table ("TLIN" in its wrapper).
    QByteArray BuildTableLevel() const;
    // A server's table information of table 12345, kept as a recording.
    static QByteArray GetTableInformationPreview();

    void OpenPositioningTables(int count, int monitor);
    void OpenPositioningTables();

    // Made-up values repeat for a seed, so tests can check them.
    void SetRandomSeed(quint32 seed) { m_Random.seed(seed); }
    // A value below n; 0 when n is 0, so no range can divide by zero.
    quint32 Random(quint32 n);

    // Player names of the ten test seats; entry 0 follows the login.
    static QString PlayerNick(int seat);
    // Win kind and cards of the last new winning-sound test, for "Retry".
    static quint8 LastWinType();
    static QByteArray LastWinCards();

public slots:
    void slot_LoginStateChange();
    void slot_SettingChanged();
    void slot_Show();
    void slot_ShowPreview();
    void slot_OpenTable();
    void slot_OpenHistoryTable();
    void slot_ShowTournamentRebuyDialog();
    void slot_ShowTournamentAddonDialog();
    void slot_ShowTournamentAddonAndRebuyDialog();
    void slot_ShowReservedSeatDialog();
    void slot_ShowRebuyDialog();
    void slot_ShowAutoTopUpDialog();
    void slot_BadBeatJackpot();
    void slot_OpenPreview();
    void slot_DoReconnect();
    void slot_DealBurn1();
    void slot_DealBurn2();
    void slot_DealBurn3();
    void slot_DeckCut();
    void slot_DeckCut_Cut();
    void slot_DeckCut_NoCut();
    void slot_DeckCut_Timeout();
    void slot_Deal1Card();
    void slot_DealFlop();
    void slot_DealTurn();
    void slot_DealRiver();
    void slot_DealToPlayer();
    void slot_TPNormal();
    void slot_TPTile();
    void slot_TPCascade();
    void slot_TPClose();
    void slot_ReloadTableConfig();
    void slot_NextBg();
    void slot_NextSubTheme();
    void slot_AutoPlayChanged();
    void slot_StoreTablePosChanged();
    void slot_BeamAway();
    void slot_BeamBack();
    void slot_BeamAwaySingle();
    void slot_ActionButtons();
    void slot_PreActionButtons();
    void slot_PlayerMove();
    void slot_PlayWinningSound();
    void slot_PlayWinningSoundRetry();
    void slot_ChatClicked();

public:
    // The single-step packets, each in its wrapper for the test table.
    QByteArray BuildDealBurn(quint8 count) const;
    QByteArray BuildDeckCut() const;
    QByteArray BuildPlayerMove(quint8 seat, quint16 moveType, quint32 amount) const;
    QByteArray BuildMoveRequest() const;
    QByteArray BuildDealCards(quint16 dealType);
    QByteArray BuildPotWinner(quint8 winType, const QByteArray& cards) const;
    QByteArray BuildJackpotHit() const;
    QByteArray BuildGameState() const;
    QByteArray BuildPlayerDetails(quint8 seat, quint16 state, const char* kind);
    QByteArray BuildGameBegin();
    QByteArray BuildTournamentRebuyAddon(bool rebuy, bool addon) const;
    static QByteArray BuildReservedSeat();
    QByteArray BuildCashRebuy() const;
    QByteArray BuildChatLine(const QString& text, quint16 type) const;

    void SendDealBurn(quint8 count);
    void SendPlayerMove(quint8 seat, quint16 moveType, quint32 amount);
    void SendDealCards(quint16 dealType);
    void PlayWinningSound(bool newHand);
    void GetWinningCards(quint8& winType, QByteArray& cards);
    void SendPlayerDetailsChanged(quint8 seat, quint16 state, const char* kind);
    void SendGameBegin();
    void SendShowTournamentRebuyAddonDialog(bool rebuy, bool addon);

private:
    // The page's own message box; modal, so the click waits for it. False
    // when the page went meanwhile.
    bool ShowBox(bool warning, const QString& title, const QString& text);
    // "PKRT"/"TMSG" to the table plug-in itself; data starts with the wrapper.
    static void SendTableMessage(const QByteArray& data);
    static void OpenTestTable();

    Ui_W_PokerTableDesignerPage* m_pUi = nullptr;
    QRandomGenerator m_Random;
};
