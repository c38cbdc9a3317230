#pragma once

#include "CMessageBox.h"
#include "CTranslationItem.h"
#include "CUiController.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPointer>

#include <memory>

class CBuyInDialogController;
class CTrnRebuyDialogController;
class CGameInterface;
class CGameModel;
class CTableDialogController;
class CTableMainWindowViewController;

// The controller of one table window, one per table id. It owns the window's
// view (and through it the table scene), writes the window title and sends
// the table's packets to the server; the plug-in object passes
// signal_SendToServer on to the core.
class CTableMainWindowController : public CUiController
{
    Q_OBJECT

public:
    // The table plug-in's module id, the target module of its packets.
    static constexpr quint8 TableModuleID = 2;

    // Made on first use.
    static CTableMainWindowController* GetInstance(quint32 tableId);
    static bool IsExisting(quint32 tableId);
    // Drops the table's controller from the registry at once; the object
    // itself is deleted on a later turn of the event loop, so a controller
    // may remove itself from inside its own slots. Nothing for an unknown id.
    // The packets its engine still queues are worked off first (see
    // FinishQueuedPackets()).
    static void DestroyInstance(quint32 tableId);
    // The application ends: every window works off its queue as a closing
    // one does, while the user and the stores are still there; the windows
    // stay registered until DestroyInstances().
    static void FinishTables();
    static void DestroyInstances();
    static QList<quint32> TableIDs();
    // Every registered window, iterated over a copy of the registry.
    static void Broadcast(const QByteArray& data);
    static void CloseAllTables();
    // Deals the player out, or marks the player back, at every open table.
    static void DoDealMeOutOnAllTables();
    static void DoImBackOnAllTables();
    // The connection to the server is lost: every window says so.
    static void DisconnectTables();
    // After a server reconnection: every window forgets its table and asks
    // for it again as a watcher.
    static void ReconnectTables();
    // Window arrangement, screen by screen (TableArrangement.h).
    static void SetOriginalSize(quint32 tableId);
    static void SetTablesCascade(quint32 tableId);
    static void SetTablesTile(quint32 tableId);

    ~CTableMainWindowController() override;

    // A window opened now: centred on `reference` (else on the screen) and
    // moved by the first cascade step no other open table window holds, so
    // that tables opened together do not cover one another.
    void PlaceNewWindow(QWidget* reference);
    // -1 until PlaceNewWindow.
    int GetNewWindowStep() const { return m_iNewWindowStep; }

    quint32 GetTableID() const { return m_ulTableID; }
    // The table's top-level window; null without a view.
    QWidget* GetTopLevelWindow() const;
    // The windows that come forward at the player's turn here, lowest first:
    // the table, its open hand-history window, then its own open windows
    // (chat window, dialogs), the modal ones last, so that the table never
    // covers what belongs to it.
    QList<QWidget*> GetTurnWindows() const;
    // Readies `windows` (GetTurnWindows) to come up at the turn: the chat
    // window moves off the own seat and the action area, and stays out of
    // the list when it cannot.
    void ClearTurnWindows(QList<QWidget*>& windows);
    // Whether one of the scene's own menus (more, check boxes, the chat's
    // players) is open: they close when the pointer leaves them.
    bool HasOpenSceneMenu() const;
    CTableMainWindowViewController* GetWindowView() const;
    // The table scene's hub; null until the first game model.
    CTableDialogController* GetTableDialogController() const;

    // The model of the running table information; a model shows the table
    // scene. The window sets null before it destroys the model; the scene
    // stays, without a model.
    void SetGameModel(CGameModel* model);
    CGameModel* GetGameModel() const { return m_pGameModel; }

    // Sets the model and makes the engine of its game type, replacing the
    // previous engine (and any packets queued in it), then hands it the
    // table information. A game type without an engine leaves the table
    // without one: its packets are dropped and nothing is called.
    CGameInterface* InstallGame(CGameModel* model);
    CGameInterface* GetGameEngine() const;
    // "TBIN": read whole into a new model first; only a complete packet whose
    // counts fit a table replaces the model, the engine and the flags. The
    // model it built is the window's own and goes with the next one.
    bool ProcessTableInformation(const QByteArray& packet);
    // A table packet that none of the window's own handlers took goes to
    // the engine; false when there is none or it does not take the packet.
    bool ProcessPacket(const QByteArray& packet);

    // The table connection: "TCOK" makes it Connected(), which asks for the
    // table information; "TNCT", "DCTB" and reconnections make it Disconnected().
    void Connected();
    void Disconnected();
    // The client's connection to the room went: the table is disconnected,
    // and an offer the room dropped with it ends, telling the player why.
    void ConnectionLost();
    bool IsConnected() const { return m_bConnected; }
    // Set when a connect request for this table is sent; a confirmation
    // only counts while one is outstanding.
    void SetConnectRequested(bool requested) { m_bConnectRequested = requested; }
    bool IsConnectRequested() const { return m_bConnectRequested; }
    bool HasTableInformation() const { return m_bTableInformation; }
    // Set by the table information handler once a table information is in.
    void SetTableInformationReceived(bool received);
    void RequestTableInformation();
    void RequestTakeSeat(quint8 seat);
    void RequestChangeAutoTopUp(quint32 first, quint32 second);
    // The first four slots take the fifth's value, the fifth the new one.
    void AddRoundTripTime(quint32 value);
    // "CONVG", "CONG", "CONP" or "DISCONNECTED", from the round-trip sum.
    QString GetConnectionKey() const;
    // Without table information a refreshing note; with it the seat count,
    // name, id, limit, game, blinds and the connection quality.
    void SetWindowTitle();
    void UpdateConnectionString();
    // The user closes the window (or leaves through the scene).
    void WindowCloseEvent() override;

    // Writes "TMSG" and the table id into the first eight bytes of the buffer
    // and sends `length` bytes on group "PKRT" to this table. A buffer shorter
    // than those eight bytes is refused with a log line.
    void SendPacket(char* buffer, unsigned short length, bool needLogin);
    // Turns the table so that my seat shows at screen position `position`.
    void RotateMyPlayerTo(quint8 position);
    // Asks the server for a rebuy where the table kind allows one.
    void RequestRebuy();
    // Opens the table's notes editor for that player; nothing without a table dialog.
    void EditNotesForPlayer(const QString& nickname);
    // A packet of another group for this table ("IPOW", "RJWL", ...): the
    // payload goes as it is, with the table's module and id as target.
    void SendToServer(const char* group, const QByteArray& payload, bool needLogin);
    // Leaves the table: "RQTD" with the table id and a four-letter reason.
    void RequestDisconnectFromTable(const char* reason);
    // A message for the player about this table; the table window shows it
    // in a box of that type, centred, with that modality. The answer of an
    // OK/Cashier box goes to slot_MessageBoxNeedMoreMoney.
    void ShowMessageBox(const CTranslationItem& title, const CTranslationItem& text,
                        Qt::WindowModality modality = Qt::NonModal,
                        CMessageBox::EMessageBoxType type = CMessageBox::TYPE_OK);

    // The table-level answers of the chain (CTableMainWindowHandlers.cpp):
    // each refuses (false) a packet of another tag at once, and one shorter
    // than its fields with a log line.
    bool ProcessTakeSeatAvailable(const QByteArray& packet);
    bool ProcessTakeSeatRefused(const QByteArray& packet);
    bool ProcessRebuyAvailable(const QByteArray& packet);
    bool ProcessRebuyNotAvailable(const QByteArray& packet);
    bool ProcessBuyInSucessful(const QByteArray& packet);
    bool ProcessBuyInFailed(const QByteArray& packet);
    bool ProcessRebuySuccessful(const QByteArray& packet);
    bool ProcessRebuyFailed(const QByteArray& packet);
    bool ProcessTournamentRebuyAvailable(const QByteArray& packet);
    bool ProcessTournamentRebuyResult(const QByteArray& packet);
    bool ProcessChatText(const QByteArray& packet);
    bool ProcessAutoTopUpResponse(const QByteArray& packet);
    bool ProcessAutoTopUpChangeResponse(const QByteArray& packet);
    bool ProcessClientMessage(const QByteArray& packet);
    // Outside the chain: the play-money answers of group "CASH" for this
    // table, and my tournament standing ("CTIR"; always false).
    bool ProcessCASHPacket(const QByteArray& packet);
    bool ProcessMyTournInfo(const QByteArray& packet);

    // What the window asks of its buy-in and tournament rebuy dialogs.
    enum EDialogRequest {
        DR_OpenBuyIn,
        DR_OpenRebuy,
        DR_CloseBuyIn,
        DR_OpenTournamentRebuy,
        DR_MorePlayMoneySuccess,
        DR_MorePlayMoneyFailure
    };
    Q_ENUM(EDialogRequest)
    // Open: the table's buy-in dialog exists and has not answered its offer.
    bool IsBuyInDialogOpen() const;
    CBuyInDialogController* GetBuyInDialog() const;
    // Open: the table's tournament rebuy dialog exists and has not answered.
    bool IsTrnRebuyDialogOpen() const;
    CTrnRebuyDialogController* GetTrnRebuyDialog() const;

protected slots:
    void UpdateElements() override {}

public slots:
    void slot_CloseTable();
    void slot_UpdateWindowTitle() { SetWindowTitle(); }
    void slot_PlayerCardClicked(quint8 seat, quint8 card);
    void slot_BeamAnimationFinished(quint8 seat);
    // Shows the lobby, or the lobby of this table's tournament, near this window.
    void slot_ToLobby();
    void slot_ToTrnLobby();
    void slot_LeaveTable() { WindowCloseEvent(); }
    void slot_TakeSeat(quint8 seat) { RequestTakeSeat(seat); }
    void slot_PreferredSeatChanged();
    // The answer to the question whether a seated player leaves: Yes sends
    // the leave request.
    void slot_LeaveAnswered(CMessageBox::EButtonID id);
    // The answer to the box shown when the table information stays unreadable.
    void slot_UnreadableTableAnswered(CMessageBox::EButtonID id);
    // The Cashier button of the auto top-up box opens the cashier.
    void slot_MessageBoxNeedMoreMoney(CMessageBox::EButtonID id);

signals:
    // One finished packet for the core: group tag, this table's module and
    // id as target, the payload.
    void signal_SendToServer(QByteArray group, quint8 moduleId, quint32 targetId, QByteArray payload, bool needLogin);
    void signal_TableRotationChanged();
    void signal_ShowMessageBox(CTranslationItem title, CTranslationItem text, Qt::WindowModality modality,
                               CMessageBox::EMessageBoxType type);
    // A dialog's record, the whole packet (empty for DR_CloseBuyIn).
    void signal_DialogRequest(CTableMainWindowController::EDialogRequest request, QByteArray record);
    // The title's connection placeholder changed (see GetConnectionKey()).
    void signal_ConnectionChanged(QString key);
    // A complete table information was installed.
    void signal_TableInformationChanged();

private:
    explicit CTableMainWindowController(quint32 tableId);
    void Init();
    // Closing before any table information: nothing to ask the player.
    void CloseUnsetTable();
    // The window goes: the end of a hand may still wait in the engine's
    // queue (a table paced behind others), with the hand's history. Worked
    // off for the model, the statistics and the history alone; nothing more
    // is drawn, sent, played or asked for this table.
    void FinishQueuedPackets();
    void TableInformationRefused();
    void SendLobbyOpen(const char* group, quint32 targetId);

    // The handlers after the table information, in the chain's order.
    bool ProcessTableAnswers(const QByteArray& packet);
    void RequestDialog(EDialogRequest request, const QByteArray& record = QByteArray());
    // A server outcome: the main text, a line break and the server's extra
    // message (plain) when there is one; empty title.
    void ShowResultBox(const CTranslationItem& main, const QString& extra, Qt::WindowModality modality);

    QPointer<CTableMainWindowViewController> m_pWindowView;
    quint32 m_ulTableID = 0;
    CGameModel* m_pGameModel = nullptr;
    bool m_bConnectRequested = false;
    int m_iNewWindowStep = -1;
    // Table informations refused since the last one installed: the first
    // is asked for again, the second gives up.
    int m_iRefusedTableInformations = 0;
    std::unique_ptr<CGameModel> m_pOwnedModel; // the model the last table information built
    QPointer<CGameInterface> m_pGameEngine;
    bool m_bTableInformation = false;
    bool m_bConnected = false;
    // The leave request sent and not yet let go by the room ("TDOK"), with
    // its reason: a connection that went with it asks again once back.
    QByteArray m_baLeaveAsked;
    // Set when the window is dropped from the registry (see DestroyInstance()).
    bool m_bClosing = false;
    // The one buy-in dialog of the table, made on the first offer.
    QPointer<CBuyInDialogController> m_pBuyInDialog;
    // The one tournament rebuy and add-on dialog, made on the first "TRAV".
    QPointer<CTrnRebuyDialogController> m_pTrnRebuyDialog;
    // The open question whether the seated player leaves the table.
    QPointer<CMessageBox> m_pLeaveQuestion;
    quint32 m_aRoundTripTimes[5] = {1000, 1000, 1000, 1000, 1000};
};
