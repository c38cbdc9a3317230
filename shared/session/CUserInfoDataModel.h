/*
 * Declares the session values as Qt properties, each with a getter, a setter and a change signal,
 * so that C++ slots and QML bindings follow the same changes. Values enter through the setters,
 * which announce them, or through the stream operator, which does not. CUserInfo derives from this
 * class and adds login, activity and table tracking. The player model is only referenced, and its
 * lifetime is decided elsewhere.
 */
#pragma once

#include "CPlayerModel.h"
#include "GlobalDefines.h"
#include "orvelle_global.h"

#include <QObject>
#include <QPointer>
#include <QString>

// Forward declarations are enough because the operators below only name these types; code that
// uses the operators needs the full Qt headers.
class QDataStream;
class QDebug;

// The data of the logged-in user's session. Its login-state signal is the
// system-wide login notification; QML pages bind to the property names.
class ORVELLE_EXPORT CUserInfoDataModel : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString strUsername READ GetUsername WRITE SetUsername NOTIFY signal_UsernameChanged)
    Q_PROPERTY(
        QString strPasswordHashed READ GetPasswordHashed WRITE SetPasswordHashed NOTIFY signal_PasswordHashedChanged)
    Q_PROPERTY(GlobalDefines::MoneyType mtAccountCurrency READ GetAccountCurrency WRITE SetAccountCurrency NOTIFY
                   signal_AccountCurrencyChanged)
    Q_PROPERTY(
        GlobalDefines::MoneyValue mvRealMoney READ GetRealMoney WRITE SetRealMoney NOTIFY signal_RealMoneyChanged)
    Q_PROPERTY(
        GlobalDefines::MoneyValue mvPlayMoney READ GetPlayMoney WRITE SetPlayMoney NOTIFY signal_PlayMoneyChanged)
    Q_PROPERTY(GlobalDefines::MoneyValue mvPointsRM READ GetPointsRM WRITE SetPointsRM NOTIFY signal_PointsRMChanged)
    Q_PROPERTY(GlobalDefines::MoneyValue mvPointsPM READ GetPointsPM WRITE SetPointsPM NOTIFY signal_PointsPMChanged)
    Q_PROPERTY(bool bCashierInfoUpdate READ GetCashierInfoUpdate WRITE SetCashierInfoUpdate NOTIFY
                   signal_CashierInfoUpdateChanged)
    Q_PROPERTY(bool bHiddenFromBuddyList READ GetHiddenFromBuddyList WRITE SetHiddenFromBuddyList NOTIFY
                   signal_HiddenFromBuddyListChanged)
    Q_PROPERTY(quint8 ucPlayerRating READ GetPlayerRating WRITE SetPlayerRating NOTIFY signal_PlayerRatingChanged)
    Q_PROPERTY(bool bChatBlocked READ GetChatBlocked WRITE SetChatBlocked NOTIFY signal_ChatBlockedChanged)
    Q_PROPERTY(quint8 ucPlayerStatus READ GetPlayerStatus WRITE SetPlayerStatus NOTIFY signal_PlayerStatusChanged)
    Q_PROPERTY(quint32 ulLoginTime READ GetLoginTime WRITE SetLoginTime NOTIFY signal_LoginTimeChanged)
    Q_PROPERTY(GlobalDefines::MoneyValue mvLoginBalance READ GetLoginBalance WRITE SetLoginBalance NOTIFY
                   signal_LoginBalanceChanged)
    Q_PROPERTY(
        quint32 ulLastReportTime READ GetLastReportTime WRITE SetLastReportTime NOTIFY signal_LastReportTimeChanged)
    Q_PROPERTY(GlobalDefines::MoneyValue mvLastReportBalance READ GetLastReportBalance WRITE SetLastReportBalance NOTIFY
                   signal_LastReportBalanceChanged)
    Q_PROPERTY(CPlayerModel* pPlayerModel READ GetPlayerModel WRITE SetPlayerModel NOTIFY signal_PlayerModelChanged)
    Q_PROPERTY(bool bLoginState READ GetLoginState WRITE SetLoginState NOTIFY signal_LoginStateChanged)

public:
    // A parent, if given, deletes this object in the usual QObject way; CUserInfo passes none and
    // has its own deleter.
    explicit CUserInfoDataModel(QObject* parent = nullptr);

    // The login name; the password hash is a secret and never logged.
    QString GetUsername() const { return m_strUsername; }
    QString GetPasswordHashed() const { return m_strPasswordHashed; }
    // MONEYTYPE_UNKNOWN until a currency is set, and again after Reset().
    GlobalDefines::MoneyType GetAccountCurrency() const { return m_mtAccountCurrency; }
    // Money and points are 0 both before they are set and after Reset(), so 0 alone does not tell
    // an empty account from an unset one.
    GlobalDefines::MoneyValue GetRealMoney() const { return m_mvRealMoney; }
    GlobalDefines::MoneyValue GetPlayMoney() const { return m_mvPlayMoney; }
    GlobalDefines::MoneyValue GetPointsRM() const { return m_mvPointsRM; }
    GlobalDefines::MoneyValue GetPointsPM() const { return m_mvPointsPM; }
    bool GetCashierInfoUpdate() const { return m_bCashierInfoUpdate; }
    bool GetHiddenFromBuddyList() const { return m_bHiddenFromBuddyList; }
    quint8 GetPlayerRating() const { return m_ucPlayerRating; }
    bool GetChatBlocked() const { return m_bChatBlocked; }
    quint8 GetPlayerStatus() const { return m_ucPlayerStatus; }
    quint32 GetLoginTime() const { return m_ulLoginTime; }
    GlobalDefines::MoneyValue GetLoginBalance() const { return m_mvLoginBalance; }
    quint32 GetLastReportTime() const { return m_ulLastReportTime; }
    GlobalDefines::MoneyValue GetLastReportBalance() const { return m_mvLastReportBalance; }
    // Null once the bound model is destroyed.
    CPlayerModel* GetPlayerModel() const { return m_pPlayerModel.data(); }
    // The state last set or loaded from a stream. CUserInfo::IsLoggedIn() asks the player model
    // instead, and the two can differ for a moment during login and logout, after the model is
    // destroyed or after a stream was read.
    bool GetLoginState() const { return m_bLoginState; }

    // Each setter emits its change signal only when the value changes.
    void SetUsername(const QString& value);
    void SetPasswordHashed(const QString& value);
    void SetAccountCurrency(GlobalDefines::MoneyType value);
    // Amounts are unsigned, here and in the setters below, so a negative amount cannot be
    // expressed; a caller that subtracts must check for going below zero first.
    void SetRealMoney(quint32 value);
    void SetPlayMoney(quint32 value);
    void SetPointsRM(quint32 value);
    void SetPointsPM(quint32 value);
    void SetCashierInfoUpdate(bool value);
    void SetHiddenFromBuddyList(bool value);
    void SetPlayerRating(quint8 value);
    void SetChatBlocked(bool value);
    void SetPlayerStatus(quint8 value);
    void SetLoginTime(quint32 value);
    void SetLoginBalance(quint32 value);
    void SetLastReportTime(quint32 value);
    void SetLastReportBalance(quint32 value);
    // Takes no ownership; nullptr unbinds. A model destroyed elsewhere drops out by itself, but
    // without a signal.
    void SetPlayerModel(CPlayerModel* value);
    // Does not bind or clear the model. Call SetPlayerModel() first, since receivers of the login
    // signal may read the model at once.
    void SetLoginState(bool value);

    // Every member back to its default through its setter, in member order.
    virtual void Reset();
    // Called after the members were read from a data stream.
    virtual void LoadedFromStream();

    // Friends because they work on the private members: reading must fill them without raising
    // change signals, and there are no getters by reference to read into.
    friend ORVELLE_EXPORT QDataStream& operator<<(QDataStream& stream, const CUserInfoDataModel& model);
    friend ORVELLE_EXPORT QDataStream& operator>>(QDataStream& stream, CUserInfoDataModel& model);
    friend ORVELLE_EXPORT QDebug operator<<(QDebug debug, const CUserInfoDataModel& model);

signals:
    // These come from the setters only. After loading from a stream none has been emitted, so
    // views have to be refreshed by other means, such as an override of LoadedFromStream().
    void signal_UsernameChanged(QString value);
    // Carries the hash itself, so a receiver must not log its argument.
    void signal_PasswordHashedChanged(QString value);
    // The type is written with its namespace, as in the qRegisterMetaType call; Qt matches signal
    // arguments by this spelling in queued and string-based connections.
    void signal_AccountCurrencyChanged(GlobalDefines::MoneyType value);
    void signal_RealMoneyChanged(GlobalDefines::MoneyValue value);
    void signal_PlayMoneyChanged(GlobalDefines::MoneyValue value);
    void signal_PointsRMChanged(GlobalDefines::MoneyValue value);
    void signal_PointsPMChanged(GlobalDefines::MoneyValue value);
    void signal_CashierInfoUpdateChanged(bool value);
    void signal_HiddenFromBuddyListChanged(bool value);
    void signal_PlayerRatingChanged(quint8 value);
    void signal_ChatBlockedChanged(bool value);
    void signal_PlayerStatusChanged(quint8 value);
    void signal_LoginTimeChanged(quint32 value);
    void signal_LoginBalanceChanged(GlobalDefines::MoneyValue value);
    void signal_LastReportTimeChanged(quint32 value);
    void signal_LastReportBalanceChanged(GlobalDefines::MoneyValue value);
    // Emitted before signal_LoginStateChanged on login, logout and Reset(). Null means that the
    // model was unbound; destruction of the model alone does not emit it.
    void signal_PlayerModelChanged(CPlayerModel* value);
    // Only a real change is emitted: going from one player straight to another keeps the state
    // true, so code that depends on who is logged in must follow signal_PlayerModelChanged as
    // well.
    void signal_LoginStateChanged(bool value);

private:
    // The declaration order is repeated in Reset(), in both stream operators and in the debug
    // output. A new member needs an entry in each, and one in the streams changes their format.
    QString m_strUsername;
    QString m_strPasswordHashed;
    // The initialisers here and below are needed: the constructor calls Reset(), whose setters
    // compare with the old value and would otherwise read uninitialised memory. They must equal
    // the values in Reset(), or construction would count as a change.
    GlobalDefines::MoneyType m_mtAccountCurrency = GlobalDefines::MONEYTYPE_UNKNOWN;
    GlobalDefines::MoneyValue m_mvRealMoney = 0;
    GlobalDefines::MoneyValue m_mvPlayMoney = 0;
    GlobalDefines::MoneyValue m_mvPointsRM = 0;
    GlobalDefines::MoneyValue m_mvPointsPM = 0;
    bool m_bCashierInfoUpdate = false;
    bool m_bHiddenFromBuddyList = false;
    quint8 m_ucPlayerRating = 0;
    bool m_bChatBlocked = false;
    quint8 m_ucPlayerStatus = 0;
    quint32 m_ulLoginTime = 0;
    GlobalDefines::MoneyValue m_mvLoginBalance = 0;
    quint32 m_ulLastReportTime = 0;
    GlobalDefines::MoneyValue m_mvLastReportBalance = 0;
    // Guarded, so it turns null when the model is destroyed instead of dangling. It is not part of
    // the stream.
    QPointer<CPlayerModel> m_pPlayerModel;
    bool m_bLoginState = false;
};

// Declared again outside the class because a friend declaration alone is not visible to ordinary
// name lookup.
ORVELLE_EXPORT QDataStream& operator<<(QDataStream& stream, const CUserInfoDataModel& model);
ORVELLE_EXPORT QDataStream& operator>>(QDataStream& stream, CUserInfoDataModel& model);
ORVELLE_EXPORT QDebug operator<<(QDebug debug, const CUserInfoDataModel& model);
// No friend, as it only checks for null and passes on to the reference version.
ORVELLE_EXPORT QDebug operator<<(QDebug debug, CUserInfoDataModel* model);
