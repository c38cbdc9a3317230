#pragma once

#include "CEvent.h"
#include "CMessageBox.h"
#include "CTournamentPlayerList.h"
#include "CTournamentTableList.h"
#include "CTournamentTablePlayerList.h"
#include "CTranslationItem.h"
#include "CUiController.h"

#include <QList>
#include <QModelIndex>
#include <QPointer>
#include <QString>
#include <QTimer>

class CTrnLobbyViewController;
class CTrnPrizeInfoController;
class CTrnRegistrationController;
class QWidget;

// Which kind of instance sent the last request whose reply opens a dialog:
// 1 the large window, 0 the small view.
extern int gTrnLobbyType;

// The classic tournament lobby: one scheduled tournament's information,
// kept current from the "TRNL" replies, with its players and tables. There
// are at most two: the large window with a tab per opened tournament, and
// the small view inside the lobby's info area.
class CTrnLobbyController : public CUiController
{
    Q_OBJECT

public:
    struct STrnTab
    {
        quint32 ulID = 0;
        QString strName;
    };
    struct STrnInfoTab
    {
        int iType = 0; // 0 information, 1 prizes, 2 levels
        QString strLink;
    };

    // The web-session ids of the prizes and levels pages.
    static constexpr quint32 PrizesSession = 14;
    static constexpr quint32 LevelsSession = 15;

    CTrnLobbyController(QObject* parent, unsigned int id, bool small);
    ~CTrnLobbyController() override;

    static void OpenTournament(unsigned int id, QWidget* parent);
    static void ShowTournamentInfo(unsigned int id);
    static bool ProcessEvents(const CEvent& event);
    static void DestroyInstances();
    static CTrnLobbyController* GetLargeInstance() { return m_InstanceLarge; }
    static CTrnLobbyController* GetSmallInstance() { return m_InstanceSmall; }

    void SetTrnID(unsigned int id);
    void Reset();
    bool ProcessOwnEvents(const CEvent& event);
    void SetTrnTab(unsigned int id, const QString& name);
    int CurTrnTabIndex() const;
    // The status and the time its clock counts to. Every caller refreshes
    // the whole window next: refreshed here too, each reply's clock texts
    // were made twice, once from a half-applied record.
    void SetStatus(unsigned char status);
    void UpdateAll();
    void UpdateTableViewModels();
    void UpdateModelTournamentStatus();
    void UpdateTopPlayerTimer();
    bool IsRegistered() const;
    void OpenTournamentInfoUrl();

    bool ProcessTournamentInfo(const QByteArray& payload);
    bool ProcessTrnDetailedInfo(const QByteArray& payload);
    bool ProcessPlayerTable(const QByteArray& payload);
    bool ProcessPlayerInfo(const QByteArray& payload);
    bool ProcessIsPlayerInTournament(const QByteArray& payload);
    bool ProcessTakeSeat(const QByteArray& payload);

    void RequestTrnDetailedInfo();
    void InitListCaching();
    void StopListCaching();
    void RequestTablePlayers(unsigned int tableID);
    void RequestPlayerTable(unsigned int playerID);
    void RequestPrizeStructure();
    void RequestPlayerInfo();
    void RequestTakeSeat();
    void RequestRegistration();
    void RequestUnRegistration();
    // The registration answers, given to this instance's dialog when this
    // instance asked; the other instance closes its dialog.
    bool ProcessRegistrationReply(const CEvent& event);
    CTrnRegistrationController* GetRegistrationDialog() const;
    // "TPSR": a new prize dialog in the asking instance; false there, as the
    // dialog has taken it.
    bool ProcessPrizeStructureReply(const CEvent& event);
    CTrnPrizeInfoController* GetPrizeInfoDialog() const;

    // Display, each writing through the named-widget setters.
    void UpdateValues();
    // The winner's label, shown once the tournament is over.
    void UpdateWinner();
    void UpdateSummary();
    void UpdateButtons();
    void UpdateRegisterButton();
    void UpdateFrames();
    void UpdateCountDowns();
    static CTranslationItem GetCountDownString(int seconds);
    void UpdateTabs();
    void UpdateTrnInfoTabs();

    // Read access for the view, the tests and the benchmarks.
    CTrnLobbyViewController* GetTrnView() const;
    bool IsSmall() const { return m_bSmall; }
    quint32 GetTrnID() const { return m_ulID; }
    quint8 GetStatus() const { return m_ucStatus; }
    quint32 GetNextCountDownTime() const { return m_ulNextCountDownTime; }
    int GetRegisterButtonMode() const { return m_iRegisterButtonMode; }
    bool IsInit() const { return m_bInit; }
    const QString& GetTournamentName() const { return m_strTournamentName; }
    const QString& GetDescription() const { return m_strDesc; }
    const QList<STrnTab>& GetTrnTabs() const { return m_listTrnTabs; }
    const QList<STrnInfoTab>& GetTrnInfoTabs() const { return m_listTrnInfoTabs; }
    CTournamentPlayerList& PlayerList() { return m_TrnPlayerList; }
    CTournamentTableList& TableList() { return m_TrnTableList; }
    CTournamentTablePlayerList& TablePlayerList() { return m_TrnTablePlayerList; }
    bool IsTopPlayersTimerActive() const { return m_TopPlayersTimer.isActive(); }
    bool IsRefreshTimerActive() const { return m_RefreshTimer.isActive(); }
    bool IsReloadTimerActive() const { return m_ReloadTimer.isActive(); }
    int GetReloadInterval() const { return m_ReloadTimer.interval(); }
    // Every member of the record, by its name without the prefix ("Status",
    // "BuyIn"), for the tests.
    QVariant Member(const QString& name) const;

signals:
    void signal_TableSelectionChanged(QModelIndex index);
    void signal_PlayerSelectionChanged(QModelIndex index);

public slots:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void slot_PushButtonClicked(QString identifier) override;
    void slot_TableViewClicked(QString identifier, quint32 itemID) override;
    void slot_TableViewDoubleClicked(QString identifier, quint32 itemID) override;
    void slot_TabWidgetIndexChanged(QString identifier, int index) override;

    void slot_TopPlayersTimer();
    void slot_TimeChanged();
    void slot_TimeZoneChanged();
    void slot_ProcessWebSession(QString url, quint32 targetID);
    void slot_TabCloseRequested(int index);
    void slot_Reload();
    void slot_RefreshTournamentInfo();
    void slot_PlayerRegistered();
    void slot_PlayerUnRegistered();
    void slot_PlayerLoginStateChange();
    void slot_PlayerFinished();
    void slot_WinnerChanged();

protected slots:
    void UpdateElements() override;

private:
    void Init();
    void Send(const char* tag, const QByteArray& rest, bool needLogin = false, bool dialog = false);
    QWidget* DynamicWidget() const;
    // Applies the fields of a reply that come before or after its status.
    void ApplyInfoChange(const TrnLobbyPackets::SInfoChange& info, bool afterStatus);

    static QPointer<CTrnLobbyController> m_InstanceLarge;
    static QPointer<CTrnLobbyController> m_InstanceSmall;

    quint32 m_ulID = 0;
    int m_iRegisterButtonMode = 1;
    QString m_strTournamentName;
    QString m_strGameType;
    char m_eLimitType = 'N';
    char m_mtMoneyType = 'P';
    quint32 m_ulStartTime = 0;
    quint32 m_ulRegStartTime = 0;
    quint32 m_ulRegEndTime = 0;
    quint8 m_ucSeatAvailTime = 0;
    quint8 m_ucMinBetweenBreak = 0;
    quint8 m_ucBreakLength = 0;
    quint32 m_mvBuyIn = 0;
    quint32 m_mvFee = 0;
    quint16 m_usMaxPlayersValue = 0;
    quint16 m_usMinPlayersValue = 0;
    quint8 m_ucTournType = 0;
    quint32 m_ulEndTime = 0;
    bool m_bLateRegistrationAllowed = false;
    quint16 m_usTotalPlayers = 0;
    quint16 m_usRemainingPlayers = 0;
    quint16 m_usCurTables = 0;
    quint8 m_ucStatus = 9;
    quint32 m_mvPrizePool = 0;
    quint8 m_ucLevel = 0;
    quint32 m_mvSmallBlind = 0;
    quint32 m_mvAnte = 0;
    quint32 m_mvStakeLow = 0;
    quint32 m_mvNextSmallBlind = 0;
    quint32 m_mvNextAnte = 0;
    quint32 m_mvNextStakeLow = 0;
    quint32 m_ulNextBlindsTime = 0;
    quint32 m_ulNextBreakTime = 0;
    quint32 m_ulBreakEnd = 0;
    quint32 m_mvSmallestStack = 0;
    quint32 m_mvLargestStack = 0;
    quint32 m_mvAvgStack = 0;
    bool m_bRebuyAvailable = false;
    bool m_bPrizeAvailable = false;
    quint32 m_ulAddonEndTime = 0;
    quint16 m_usRebuyCount = 0;
    quint16 m_usAddonCount = 0;
    QString m_strDesc;
    bool m_bRegistered = false;
    bool m_bFinished = false;
    // The room answered a seat request with "not started": the panel offers
    // no seat until the status moves.
    bool m_bSeatNotStarted = false;
    // The box that says why a seat was refused: one at a time, however
    // many refusals come.
    QPointer<CMessageBox> m_pSeatRefusal;
    quint32 m_mvStartingStack = 0;
    quint32 m_mvAddonCost = 0;
    quint32 m_mvAddonChips = 0;
    quint32 m_mvRebuyCost = 0;
    quint32 m_mvRebuyChips = 0;
    quint8 m_ucTableSeatCount = 0;
    QString m_strWinner;
    quint8 m_ucLateRegLimit = 0;
    quint32 m_ulLevelDuration = 0;
    bool m_bInit = false;
    quint32 m_ulNextCountDownTime = 0;
    quint32 m_ulSelectedPlayerID = 0;
    quint32 m_ulSelectedTableID = 0;
    QString m_strUrlPrizes;
    QString m_strUrlLevels;
    // Web sessions asked for and not yet answered; others' answers and
    // unasked ones are not ours to show.
    bool m_bPrizesPending = false;
    bool m_bLevelsPending = false;
    // "TLSL" went out for the tournament shown.
    bool m_bListCachingAsked = false;

    CTournamentPlayerList m_TrnPlayerList;
    CTournamentTableList m_TrnTableList;
    CTournamentTablePlayerList m_TrnTablePlayerList;
    QTimer m_TopPlayersTimer;
    QTimer m_RefreshTimer;
    QTimer m_ReloadTimer;
    QPointer<CTrnLobbyViewController> m_pView;
    QPointer<CTrnRegistrationController> m_pRegistrationDlg;
    QPointer<CTrnPrizeInfoController> m_pPrizeInfoDlg;
    QList<STrnTab> m_listTrnTabs;
    QList<STrnInfoTab> m_listTrnInfoTabs;
    bool m_bSmall = false;
    QPointer<QWidget> m_pInfoWidget;
    // The players come sorted by rank once; the user's own sorting then
    // stays through new forms and logins.
    bool m_bPlayersSorted = false;
};
