#pragma once

#include "CPluginInterface.h"
#include "CReceiveBudget.h"

#include <QByteArray>
#include <QList>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QtPlugin>

// The table plug-in's root object and its only door to the core: it turns the
// table events the core routes here into work for the table windows, answers
// the plug-in-level table packets (connect, leave, reconnect, reseating) and
// sends the two plug-in-level requests "RQTC" and "RQTD".
class CAutoTopUpDlgController;
class CReservedSeatDlgController;
class CTableMenus;

class CPokerTableInterface : public CPluginInterface
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID KESTROVA_PLUGIN_IID FILE "brannoc.json")
    Q_INTERFACES(CPluginInterface)

public:
    enum EConnectType : quint8 {
        TCT_Standard = 1,
        TCT_Reseated = 2,
        TCT_SeatMe = 4,
    };
    static constexpr quint8 NoSeat = 255;

    CPokerTableInterface();
    ~CPokerTableInterface() override;

    // Null before the loader made the plug-in object and after it is gone.
    static CPokerTableInterface* GetInstance();

    void RequestConnectToTable(quint32 tableId, quint8 connectType, quint8 seat);
    // "RQTD" with the first four bytes of `reason`; the window stays until "TDOK".
    void RequestDisconnectFromTable(quint32 tableId, const char* reason);
    static QByteArray DisconnectRequest(quint32 tableId, const char* reason);
    // "SRSV" in group "PKRT" or "GLOB": a seat reserved for me from a
    // waiting list. False for another tag or a record shorter than its fields.
    bool ProcessReservedSeatAvailable(const QByteArray& data);
    static constexpr int ReservedSeatRecordSize = 49;
    // Reserved-seat dialogs open at once at most: a burst of offers beyond
    // it is logged and dropped, not a screenful of windows.
    static constexpr int MaxReservedSeatDialogs = 8;
    // The reserved-seat dialogs that wait for their answer.
    QList<CReservedSeatDlgController*> GetReservedSeatDialogs() const;

    // The table, seat, tagging and docking menus and the auto top-up entry;
    // once, from Init().
    void CreateTableMenus();
    CTableMenus* GetTableMenus() const;

    // The one auto top-up dialog of the process: made when none is alive,
    // then shown (again).
    void OpenAutoTopUpDlg();
    CAutoTopUpDlgController* GetAutoTopUpDlg() const;

signals:
    // The whole record for a new reserved-seat dialog, one per offer.
    void signal_ReservedSeatAvailable(QByteArray record);

public slots:
    void ReceiveEvent(CEvent e) override;
    void RegisterForEvents() override;
    void ConnectionEstablished(quint16 connectionCount) override;
    void ConnectionStateChanged(EConnectionState::type state) override;
    void Init() override;
    void Shutdown() override;
    QString GetName() const override;
    QString GetAuthor() const override;
    QString GetDescription() const override;
    quint8 GetModuleID() const override;
    quint32 GetVersion() const override;
    void CreateDesignerPages() override;

private slots:
    // A new dialog for each offer, the plug-in object its parent.
    void slot_OpenReservedSeatDlg(QByteArray record);
    // Hands the events that waited on, in the order they came: one pass a
    // turn while the turn's budget lasts, a new hand in a turn of its own.
    void slot_HandWaiting();
    // The application's shutdown begins: the events that wait go to their
    // tables, and every table works off its queue (see
    // CTableMainWindowController::FinishTables()).
    void FinishTables();

private:
    // What ReceiveEvent does with an event whose turn it is.
    void HandleEvent(const CEvent& e);
    // The five pages of the table category in the core's options dialog.
    void RegisterOptionPages();
    void ProcessOpenRequest(const CEvent& e);
    void ProcessTableConnectSuccessful(const QByteArray& data);
    void ProcessTableConnectFailed(const QByteArray& data);
    void ProcessTableNotConnected(const QByteArray& data);
    void ProcessTableDisconnectSuccessful(const QByteArray& data);
    void ProcessDisconnectedFromTable(const QByteArray& data);
    void ProcessRoundTripTime(const QByteArray& data);
    void ProcessTournamentSeatAvailable(const QByteArray& data);
    void ProcessTournamentSeatChanged(const QByteArray& data);
    void ProcessAutoConnectToTable(const QByteArray& data);
    // A packet that names its table at bytes 4-7 goes to that table's window,
    // and only to one that exists.
    void ProcessForExistingWindow(const QByteArray& data);
    void ShowBox(const QString& titleKey, const QString& titleArea, const QString& textKey, const QString& textArea);

    QPointer<CTableMenus> m_pTableMenus;
    // The designer pages handed out; they call into this module and go with it.
    QList<QPointer<QWidget>> m_lstDesignerPages;
    QPointer<CAutoTopUpDlgController> m_pAutoTopUpDlg;
    // An event that waits, and for a server's its place in the receive
    // budget, given back when the entry goes, handled or dropped.
    struct SWaiting
    {
        CEvent e;
        CReceiveBudget::Ticket ticket;
    };
    // Events behind a table's new hand that waits for a turn of its own,
    // oldest first; while any wait, every event joins them.
    QList<SWaiting> m_lstWaiting;
    QTimer m_WaitingTimer;
};
