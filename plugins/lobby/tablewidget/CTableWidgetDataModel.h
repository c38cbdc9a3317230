/*
 * Declares an abstract model that QML and C++ panels share for one table. Values are read through
 * properties, changed through setters and followed through signals, while labels and buttons are
 * objects inside the model that are handed out by pointer. A derived class supplies what the three
 * buttons do, and may extend Reset and LoadedFromStream for its own data.
 */
#pragma once

#include "CModelLabel.h"
#include "CModelPushButton.h"
#include "GlobalDefines.h"

#include <QObject>

// Declarations are enough here, even for QDebug passed by value, since the functions are only
// declared; code that calls or defines them needs the full headers.
class QDataStream;
class QDebug;
class QTimer;

// The state of the table the player picked in a lobby list, as QML and the
// lobby panels show it: its name, the seat and waiting counts, the player's
// own seat and waiting place, and the three actions offered for it.
class CTableWidgetDataModel : public QObject
{
    Q_OBJECT
    Q_PROPERTY(quint32 ulID READ GetID WRITE SetID NOTIFY signal_IDChanged)
    Q_PROPERTY(GlobalDefines::MoneyType mtMoneyType READ GetMoneyType WRITE SetMoneyType NOTIFY
                   signal_MoneyTypeChanged)
    Q_PROPERTY(CModelLabel* LB_PlayerCountText READ GetPlayerCountText CONSTANT)
    Q_PROPERTY(CModelLabel* LB_WaitingCountText READ GetWaitingCountText CONSTANT)
    Q_PROPERTY(CModelLabel* LB_Name READ GetNameLabel CONSTANT)
    Q_PROPERTY(bool bFull READ IsFull WRITE SetFull NOTIFY signal_FullChanged)
    Q_PROPERTY(uchar ucPlayerCount READ GetPlayerCount WRITE SetPlayerCount NOTIFY signal_PlayerCountChanged)
    Q_PROPERTY(uchar ucWaitingCount READ GetWaitingCount WRITE SetWaitingCount NOTIFY signal_WaitingCountChanged)
    Q_PROPERTY(uchar ucSeatCount READ GetSeatCount WRITE SetSeatCount NOTIFY signal_SeatCountChanged)
    Q_PROPERTY(uchar ucMyWaitingListPos READ GetMyWaitingListPos WRITE SetMyWaitingListPos NOTIFY
                   signal_MyWaitingListPosChanged)
    Q_PROPERTY(uchar ucMyPlayerPos READ GetMyPlayerPos WRITE SetMyPlayerPos NOTIFY signal_MyPlayerPosChanged)
    Q_PROPERTY(CModelPushButton* PB_JoinLeave READ GetJoinLeaveButton CONSTANT)
    Q_PROPERTY(CModelPushButton* PB_SeatMe READ GetSeatMeButton CONSTANT)
    Q_PROPERTY(CModelPushButton* PB_OpenTable READ GetOpenTableButton CONSTANT)
    Q_PROPERTY(QTimer* TReload READ GetReloadTimer CONSTANT)

public:
    // The largest uchar, used as a marker in m_ucMyPlayerPos; compare with it before using the
    // position as a seat index.
    static constexpr uchar NoSeat = 255;

    explicit CTableWidgetDataModel(QObject* parent = nullptr);
    ~CTableWidgetDataModel() override;

    quint32 GetID() const { return m_ulID; }
    GlobalDefines::MoneyType GetMoneyType() const { return m_mtMoneyType; }
    // Points to a member, as do the other label and button getters: the model owns the object,
    // callers must not delete it, and the pointer dies with the model. The address never changes,
    // which is why these properties are CONSTANT although the contents do change.
    CModelLabel* GetPlayerCountText() { return &m_LB_PlayerCountText; }
    CModelLabel* GetWaitingCountText() { return &m_LB_WaitingCountText; }
    CModelLabel* GetNameLabel() { return &m_LB_Name; }
    bool IsFull() const { return m_bFull; }
    uchar GetPlayerCount() const { return m_ucPlayerCount; }
    uchar GetWaitingCount() const { return m_ucWaitingCount; }
    uchar GetSeatCount() const { return m_ucSeatCount; }
    uchar GetMyWaitingListPos() const { return m_ucMyWaitingListPos; }
    uchar GetMyPlayerPos() const { return m_ucMyPlayerPos; }
    CModelPushButton* GetJoinLeaveButton() { return &m_PB_JoinLeave; }
    CModelPushButton* GetSeatMeButton() { return &m_PB_SeatMe; }
    CModelPushButton* GetOpenTableButton() { return &m_PB_OpenTable; }
    // The base class only creates the timer and stops it in Reset; starting it and reacting to its
    // timeout are up to others.
    QTimer* GetReloadTimer() const { return m_pReloadTimer; }

    // Each setter announces only a change.
    void SetID(quint32 value);
    void SetMoneyType(GlobalDefines::MoneyType value);
    void SetFull(bool value);
    void SetPlayerCount(uchar value);
    void SetWaitingCount(uchar value);
    void SetSeatCount(uchar value);
    void SetMyWaitingListPos(uchar value);
    void SetMyPlayerPos(uchar value);

    // An override should call this version too, or the shared fields and the running timer keep
    // the previous table's state.
    virtual void Reset();
    // Called at the end of operator>>, and empty in the base class. Override it to refresh
    // watchers, since loading bypasses the setters.
    virtual void LoadedFromStream();

    // Friends because they work on the protected members directly. A field added to the class has
    // to go into both stream operators at the same position, and data written earlier then no
    // longer fits.
    friend QDataStream& operator<<(QDataStream& stream, const CTableWidgetDataModel& model);
    friend QDataStream& operator>>(QDataStream& stream, CTableWidgetDataModel& model);
    friend QDebug operator<<(QDebug debug, const CTableWidgetDataModel& model);

public slots:
    // Connected to the buttons by the base constructor, so a derived class only implements these
    // three; connecting them again would run the action twice per click.
    virtual void slot_JoinLeaveClicked() = 0;
    virtual void slot_SeatMeClicked() = 0;
    virtual void slot_OpenTableClicked() = 0;

signals:
    void signal_IDChanged(quint32 value);
    void signal_MoneyTypeChanged(GlobalDefines::MoneyType value);
    void signal_FullChanged(bool value);
    void signal_PlayerCountChanged(uchar value);
    void signal_WaitingCountChanged(uchar value);
    void signal_SeatCountChanged(uchar value);
    void signal_MyWaitingListPosChanged(uchar value);
    void signal_MyPlayerPosChanged(uchar value);

protected:
    // The initial values of the plain fields below match what Reset sets.
    quint32 m_ulID = 0;
    GlobalDefines::MoneyType m_mtMoneyType = GlobalDefines::MONEYTYPE_UNKNOWN;
    CModelLabel m_LB_PlayerCountText;
    CModelLabel m_LB_WaitingCountText;
    CModelLabel m_LB_Name;
    // Stored as it was set, not worked out from the counts: whoever updates the player or seat
    // count has to update this as well.
    bool m_bFull = false;
    uchar m_ucPlayerCount = 0;
    uchar m_ucWaitingCount = 0;
    uchar m_ucSeatCount = 0;
    uchar m_ucMyWaitingListPos = 0;
    uchar m_ucMyPlayerPos = NoSeat;
    CModelPushButton m_PB_JoinLeave;
    CModelPushButton m_PB_SeatMe;
    CModelPushButton m_PB_OpenTable;
    // A child of the model, so Qt deletes it along with the model; the constructor replaces the
    // null before anything uses it.
    QTimer* m_pReloadTimer = nullptr;
};

// Without this overload, printing a pointer would pick Qt's own one for QObject pointers, which
// shows the class and address but not the fields.
QDebug operator<<(QDebug debug, const CTableWidgetDataModel* model);
