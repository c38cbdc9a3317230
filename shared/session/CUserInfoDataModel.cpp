/*
 * Holds the session values and moves them along three paths. Setters compare, store and emit;
 * Reset() runs through those setters, so each value that really changes is announced. The stream
 * operators work on the members directly, so loading emits nothing and ends in the
 * LoadedFromStream() hook instead. The debug operators print the members for logs, with the
 * password hash masked. A new member has to be added to each of these paths by hand.
 */
#include "CUserInfoDataModel.h"

#include "DataModelHelpers.h"

#include <QDataStream>
#include <QDebug>

CUserInfoDataModel::CUserInfoDataModel(QObject* parent) : QObject(parent)
{
    // The properties and signals name these types; QML and queued
    // connections look them up by those names.
    qRegisterMetaType<GlobalDefines::MoneyValue>("GlobalDefines::MoneyValue");
    qRegisterMetaType<GlobalDefines::MoneyType>("GlobalDefines::MoneyType");
    qRegisterMetaType<CPlayerModel*>("CPlayerModel*");
    // Named with its class because overrides cannot run yet: the derived part is not built at this
    // point. The members already hold their defaults, so this call changes nothing and emits
    // nothing.
    CUserInfoDataModel::Reset();
}

// Pattern of the plain setters: the member, the new value and the change signal go to
// DataModel::Assign, so storing and announcing cannot drift apart. Only SetPlayerModel() does this
// by hand.
void CUserInfoDataModel::SetUsername(const QString& value)
{
    DataModel::Assign(this, m_strUsername, value, &CUserInfoDataModel::signal_UsernameChanged);
}

void CUserInfoDataModel::SetPasswordHashed(const QString& value)
{
    DataModel::Assign(this, m_strPasswordHashed, value, &CUserInfoDataModel::signal_PasswordHashedChanged);
}

void CUserInfoDataModel::SetAccountCurrency(GlobalDefines::MoneyType value)
{
    DataModel::Assign(this, m_mtAccountCurrency, value, &CUserInfoDataModel::signal_AccountCurrencyChanged);
}

// The money and points setters take a plain quint32, while the member and the signal use
// GlobalDefines::MoneyValue.
void CUserInfoDataModel::SetRealMoney(quint32 value)
{
    DataModel::Assign(this, m_mvRealMoney, value, &CUserInfoDataModel::signal_RealMoneyChanged);
}

void CUserInfoDataModel::SetPlayMoney(quint32 value)
{
    DataModel::Assign(this, m_mvPlayMoney, value, &CUserInfoDataModel::signal_PlayMoneyChanged);
}

void CUserInfoDataModel::SetPointsRM(quint32 value)
{
    DataModel::Assign(this, m_mvPointsRM, value, &CUserInfoDataModel::signal_PointsRMChanged);
}

void CUserInfoDataModel::SetPointsPM(quint32 value)
{
    DataModel::Assign(this, m_mvPointsPM, value, &CUserInfoDataModel::signal_PointsPMChanged);
}

void CUserInfoDataModel::SetCashierInfoUpdate(bool value)
{
    DataModel::Assign(this, m_bCashierInfoUpdate, value, &CUserInfoDataModel::signal_CashierInfoUpdateChanged);
}

void CUserInfoDataModel::SetHiddenFromBuddyList(bool value)
{
    DataModel::Assign(this, m_bHiddenFromBuddyList, value, &CUserInfoDataModel::signal_HiddenFromBuddyListChanged);
}

void CUserInfoDataModel::SetPlayerRating(quint8 value)
{
    DataModel::Assign(this, m_ucPlayerRating, value, &CUserInfoDataModel::signal_PlayerRatingChanged);
}

void CUserInfoDataModel::SetChatBlocked(bool value)
{
    DataModel::Assign(this, m_bChatBlocked, value, &CUserInfoDataModel::signal_ChatBlockedChanged);
}

void CUserInfoDataModel::SetPlayerStatus(quint8 value)
{
    DataModel::Assign(this, m_ucPlayerStatus, value, &CUserInfoDataModel::signal_PlayerStatusChanged);
}

void CUserInfoDataModel::SetLoginTime(quint32 value)
{
    DataModel::Assign(this, m_ulLoginTime, value, &CUserInfoDataModel::signal_LoginTimeChanged);
}

void CUserInfoDataModel::SetLoginBalance(quint32 value)
{
    DataModel::Assign(this, m_mvLoginBalance, value, &CUserInfoDataModel::signal_LoginBalanceChanged);
}

void CUserInfoDataModel::SetLastReportTime(quint32 value)
{
    DataModel::Assign(this, m_ulLastReportTime, value, &CUserInfoDataModel::signal_LastReportTimeChanged);
}

void CUserInfoDataModel::SetLastReportBalance(quint32 value)
{
    DataModel::Assign(this, m_mvLastReportBalance, value, &CUserInfoDataModel::signal_LastReportBalanceChanged);
}

void CUserInfoDataModel::SetPlayerModel(CPlayerModel* value)
{
    // Compared with the guarded pointer's current target, so a destroyed
    // model (read as null) and nullptr count as equal.
    if (m_pPlayerModel.data() == value)
        return;
    // Stored before the signal, so a slot that calls GetPlayerModel() gets the new model. The
    // guarded pointer does not own it. If the old model was destroyed first, unbinding with
    // nullptr returns above and no model signal is emitted.
    m_pPlayerModel = value;
    emit signal_PlayerModelChanged(value);
}

void CUserInfoDataModel::SetLoginState(bool value)
{
    // Touches the flag only. Callers bind or unbind the player model beforehand, as
    // CUserInfo::SetLoggedIn() does, so that receivers of the login signal find the model already
    // right.
    DataModel::Assign(this, m_bLoginState, value, &CUserInfoDataModel::signal_LoginStateChanged);
}

void CUserInfoDataModel::Reset()
{
    // Each setter emits at once, so a slot can see a half-reset object: when the user name signal
    // arrives, the balances below still hold their old values.
    SetUsername(QString());
    SetPasswordHashed(QString());
    SetAccountCurrency(GlobalDefines::MONEYTYPE_UNKNOWN);
    SetRealMoney(0);
    SetPlayMoney(0);
    SetPointsRM(0);
    SetPointsPM(0);
    SetCashierInfoUpdate(false);
    SetHiddenFromBuddyList(false);
    SetPlayerRating(0);
    SetChatBlocked(false);
    SetPlayerStatus(0);
    SetLoginTime(0);
    SetLoginBalance(0);
    SetLastReportTime(0);
    SetLastReportBalance(0);
    // The model goes before the login state, and both go last. When
    // signal_LoginStateChanged(false) arrives, every other member is back at its default and
    // CUserInfo::IsLoggedIn() is already false.
    SetPlayerModel(nullptr);
    SetLoginState(false);
}

// Empty by default; a derived class can override it to react to loaded data, for which no change
// signals were emitted.
void CUserInfoDataModel::LoadedFromStream() {}

QDataStream& operator<<(QDataStream& stream, const CUserInfoDataModel& model)
{
    // Order and widths here are the stream format and must match operator>> exactly. Unsigned
    // values travel as signed ones of the same width and keep their bits: a login time of
    // 3000000000 is written as -1294967296 and cast back on reading. The player model is left out,
    // being a pointer into this process. The password hash is included, so the stream must be kept
    // as secret as the hash.
    stream << model.m_strUsername << model.m_strPasswordHashed << qint32(model.m_mtAccountCurrency)
           << qint32(model.m_mvRealMoney) << qint32(model.m_mvPlayMoney) << qint32(model.m_mvPointsRM)
           << qint32(model.m_mvPointsPM) << model.m_bCashierInfoUpdate << model.m_bHiddenFromBuddyList
           << qint8(model.m_ucPlayerRating) << model.m_bChatBlocked << qint8(model.m_ucPlayerStatus)
           << qint32(model.m_ulLoginTime) << qint32(model.m_mvLoginBalance) << qint32(model.m_ulLastReportTime)
           << qint32(model.m_mvLastReportBalance) << model.m_bLoginState;
    return stream;
}

QDataStream& operator>>(QDataStream& stream, CUserInfoDataModel& model)
{
    qint32 currency = 0, realMoney = 0, playMoney = 0, pointsRM = 0, pointsPM = 0, loginTime = 0, loginBalance = 0,
           lastReportTime = 0, lastReportBalance = 0;
    qint8 rating = 0, status = 0;
    // The stream's status is left to the caller to check: numbers missing from a short stream come
    // out as 0, just like real zeros.
    stream >> model.m_strUsername >> model.m_strPasswordHashed >> currency >> realMoney >> playMoney >> pointsRM >>
        pointsPM >> model.m_bCashierInfoUpdate >> model.m_bHiddenFromBuddyList >> rating >> model.m_bChatBlocked >>
        status >> loginTime >> loginBalance >> lastReportTime >> lastReportBalance >> model.m_bLoginState;
    model.m_mtAccountCurrency = GlobalDefines::MoneyType(currency);
    model.m_mvRealMoney = quint32(realMoney);
    model.m_mvPlayMoney = quint32(playMoney);
    model.m_mvPointsRM = quint32(pointsRM);
    model.m_mvPointsPM = quint32(pointsPM);
    // Undoes the signed byte: a rating of 200 is stored as -56 and becomes 200 again.
    model.m_ucPlayerRating = quint8(rating);
    model.m_ucPlayerStatus = quint8(status);
    model.m_ulLoginTime = quint32(loginTime);
    model.m_mvLoginBalance = quint32(loginBalance);
    model.m_ulLastReportTime = quint32(lastReportTime);
    model.m_mvLastReportBalance = quint32(lastReportBalance);
    // Comes last, so that an override sees all members converted. The bound player model is still
    // the one from before the load, whatever login state was read.
    model.LoadedFromStream();
    return stream;
}

namespace {
QString Label(const char* name)
{
    // One place for the second argument, so that all labels of the dump are made alike.
    return DataModel::DebugLabel(name, 42);
}
} // namespace

QDebug operator<<(QDebug debug, const CUserInfoDataModel& model)
{
    // Restores the caller's quoting and spacing on return; it must be created before the next line
    // changes them.
    QDebugStateSaver saver(debug);
    debug.noquote().nospace();
    debug << '\n' << Label("m_strUsername") << model.m_strUsername;
    // The hash would let anyone reading a log log in: only say whether one is kept.
    debug << '\n'
          << Label("m_strPasswordHashed")
          << (model.m_strPasswordHashed.isEmpty() ? QString() : QStringLiteral("(set)"));
    debug << '\n' << Label("m_mtAccountCurrency") << int(model.m_mtAccountCurrency);
    debug << '\n' << Label("m_mvRealMoney") << model.m_mvRealMoney;
    debug << '\n' << Label("m_mvPlayMoney") << model.m_mvPlayMoney;
    debug << '\n' << Label("m_mvPointsRM") << model.m_mvPointsRM;
    debug << '\n' << Label("m_mvPointsPM") << model.m_mvPointsPM;
    debug << '\n' << Label("m_bCashierInfoUpdate") << DataModel::DebugFlag(model.m_bCashierInfoUpdate);
    debug << '\n' << Label("m_bHiddenFromBuddyList") << DataModel::DebugFlag(model.m_bHiddenFromBuddyList);
    debug << '\n' << Label("m_ucPlayerRating") << int(model.m_ucPlayerRating);
    debug << '\n' << Label("m_bChatBlocked") << DataModel::DebugFlag(model.m_bChatBlocked);
    debug << '\n' << Label("m_ucPlayerStatus") << int(model.m_ucPlayerStatus);
    debug << '\n' << Label("m_ulLoginTime") << model.m_ulLoginTime;
    debug << '\n' << Label("m_mvLoginBalance") << model.m_mvLoginBalance;
    debug << '\n' << Label("m_ulLastReportTime") << model.m_ulLastReportTime;
    debug << '\n' << Label("m_mvLastReportBalance") << model.m_mvLastReportBalance;
    // The label is printed even without a model, so the dump keeps the same entries whether or not
    // one is bound.
    debug << '\n' << Label("m_pPlayerModel");
    if (CPlayerModel* pModel = model.m_pPlayerModel.data())
        debug << static_cast<const CPlayerDataModel&>(*pModel);
    debug << '\n' << Label("m_bLoginState") << DataModel::DebugFlag(model.m_bLoginState);
    return debug;
}

// Without this overload a pointer would go to Qt's own QObject output, which does not show the
// members. Null gives a fixed text instead of being dereferenced.
QDebug operator<<(QDebug debug, CUserInfoDataModel* model)
{
    if (!model)
        return debug << "CUserInfoDataModel(nullptr)";
    return debug << *model;
}
