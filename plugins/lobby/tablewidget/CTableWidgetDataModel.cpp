/*
 * Implements the shared part of a table model: its reset state, its binary stream form and its
 * debug print. The constructor brings the fields to the reset state and routes the three buttons'
 * clicks to slots that a derived class implements. Reset works through the setters, so watchers
 * hear of changes, while reading from a stream writes the members directly and ends in
 * LoadedFromStream. The two stream operators must keep the same field order and widths.
 */
#include "CTableWidgetDataModel.h"

#include "DataModelHelpers.h"

#include <QDataStream>
#include <QDebug>
#include <QTimer>

// The timer is created in the initializer list because Reset already stops it.
CTableWidgetDataModel::CTableWidgetDataModel(QObject* parent) : QObject(parent), m_pReloadTimer(new QTimer(this))
{
    // Named with its class because a virtual call from a constructor does not reach a derived
    // override; fields added by a derived class have to be set up there.
    CTableWidgetDataModel::Reset();
    // The three slots are pure virtual here, yet connecting them is sound: a click looks up the
    // override when it is delivered, by which time the derived object exists.
    connect(&m_PB_JoinLeave, &CModelBase::signal_Clicked, this, &CTableWidgetDataModel::slot_JoinLeaveClicked);
    connect(&m_PB_SeatMe, &CModelBase::signal_Clicked, this, &CTableWidgetDataModel::slot_SeatMeClicked);
    connect(&m_PB_OpenTable, &CModelBase::signal_Clicked, this, &CTableWidgetDataModel::slot_OpenTableClicked);
}

CTableWidgetDataModel::~CTableWidgetDataModel() = default;

// These lines supply the bodies of the setters declared in the header, each tying a property name
// and type to its member.
KV_DATA_MODEL_SETTER(CTableWidgetDataModel, ID, quint32, m_ulID)
KV_DATA_MODEL_SETTER(CTableWidgetDataModel, MoneyType, GlobalDefines::MoneyType, m_mtMoneyType)
KV_DATA_MODEL_SETTER(CTableWidgetDataModel, Full, bool, m_bFull)
KV_DATA_MODEL_SETTER(CTableWidgetDataModel, PlayerCount, uchar, m_ucPlayerCount)
KV_DATA_MODEL_SETTER(CTableWidgetDataModel, WaitingCount, uchar, m_ucWaitingCount)
KV_DATA_MODEL_SETTER(CTableWidgetDataModel, SeatCount, uchar, m_ucSeatCount)
KV_DATA_MODEL_SETTER(CTableWidgetDataModel, MyWaitingListPos, uchar, m_ucMyWaitingListPos)
KV_DATA_MODEL_SETTER(CTableWidgetDataModel, MyPlayerPos, uchar, m_ucMyPlayerPos)

void CTableWidgetDataModel::Reset()
{
    SetID(0);
    SetMoneyType(GlobalDefines::MONEYTYPE_UNKNOWN);
    m_LB_PlayerCountText.Clear();
    // The words between # signs are placeholders; Reset puts the bare patterns back, so values
    // filled in for the previous table do not linger.
    m_LB_PlayerCountText.SetText(QStringLiteral("#player#: #cur#/#max#"));
    m_LB_WaitingCountText.Clear();
    m_LB_WaitingCountText.SetText(QStringLiteral("#waiting#: #count# #mypos#"));
    m_LB_Name.Clear();
    m_LB_Name.SetText(QString());
    SetFull(false);
    SetPlayerCount(0);
    SetWaitingCount(0);
    SetSeatCount(0);
    SetMyWaitingListPos(0);
    // NoSeat rather than 0, so that a cleared model differs from one holding position 0.
    SetMyPlayerPos(NoSeat);
    m_PB_JoinLeave.Clear();
    m_PB_JoinLeave.SetText(QString());
    m_PB_SeatMe.Clear();
    m_PB_SeatMe.SetTranslationKey(QStringLiteral("QL_SEATME"), QStringLiteral("QLOB"));
    m_PB_OpenTable.Clear();
    m_PB_OpenTable.SetTranslationKey(QStringLiteral("TRN_BUTTON_VIEWTABLE"), QStringLiteral("CORE"));
    // Keeps a reload still pending for the previous table from firing after the model has been
    // cleared.
    m_pReloadTimer->stop();
}

void CTableWidgetDataModel::LoadedFromStream() {}

QDataStream& operator<<(QDataStream& stream, const CTableWidgetDataModel& model)
{
    // The casts fix each field's width and lose no bits: ID 3000000000 goes out as -1294967296,
    // and NoSeat (255) as -1. The reload timer is not part of the stream.
    stream << qint32(model.m_ulID) << qint32(model.m_mtMoneyType) << model.m_LB_PlayerCountText
           << model.m_LB_WaitingCountText << model.m_LB_Name << model.m_bFull << qint8(model.m_ucPlayerCount)
           << qint8(model.m_ucWaitingCount) << qint8(model.m_ucSeatCount) << qint8(model.m_ucMyWaitingListPos)
           << qint8(model.m_ucMyPlayerPos) << model.m_PB_JoinLeave << model.m_PB_SeatMe << model.m_PB_OpenTable;
    return stream;
}

QDataStream& operator>>(QDataStream& stream, CTableWidgetDataModel& model)
{
    qint32 id = 0;
    qint8 counts[5] = {};
    // Must consume just what operator<< wrote, including four bytes for the money type, or every
    // later field is read from the wrong place. The stream's status is left for the caller to
    // check.
    stream >> id >> model.m_mtMoneyType >> model.m_LB_PlayerCountText >> model.m_LB_WaitingCountText >>
        model.m_LB_Name >> model.m_bFull;
    for (qint8& count : counts)
        stream >> count;
    stream >> model.m_PB_JoinLeave >> model.m_PB_SeatMe >> model.m_PB_OpenTable;
    // Casting back to unsigned undoes the writer's casts: -1 becomes 255, which is NoSeat again.
    // No setter runs, so none of the value signals is emitted for what was loaded.
    model.m_ulID = quint32(id);
    model.m_ucPlayerCount = uchar(counts[0]);
    model.m_ucWaitingCount = uchar(counts[1]);
    model.m_ucSeatCount = uchar(counts[2]);
    model.m_ucMyWaitingListPos = uchar(counts[3]);
    model.m_ucMyPlayerPos = uchar(counts[4]);
    // Comes last so that an override finds every field loaded; it is the place to announce or
    // derive anything from the new values.
    model.LoadedFromStream();
    return stream;
}

namespace {
QString Label(const char* name)
{
    return DataModel::DebugLabel(name, 26);
}
} // namespace

QDebug operator<<(QDebug debug, const CTableWidgetDataModel& model)
{
    // Restores the caller's quoting and spacing settings on return, as noquote and nospace would
    // otherwise affect whatever is printed next.
    QDebugStateSaver saver(debug);
    debug.noquote().nospace();
    debug << '\n' << Label("m_ulID") << model.m_ulID;
    debug << '\n' << Label("m_mtMoneyType") << int(model.m_mtMoneyType);
    debug << '\n' << Label("m_LB_PlayerCountText") << model.m_LB_PlayerCountText;
    debug << '\n' << Label("m_LB_WaitingCountText") << model.m_LB_WaitingCountText;
    debug << '\n' << Label("m_LB_Name") << model.m_LB_Name;
    debug << '\n' << Label("m_bFull") << DataModel::DebugFlag(model.m_bFull);
    debug << '\n' << Label("m_ucPlayerCount") << int(model.m_ucPlayerCount);
    debug << '\n' << Label("m_ucWaitingCount") << int(model.m_ucWaitingCount);
    debug << '\n' << Label("m_ucSeatCount") << int(model.m_ucSeatCount);
    debug << '\n' << Label("m_ucMyWaitingListPos") << int(model.m_ucMyWaitingListPos);
    debug << '\n' << Label("m_ucMyPlayerPos") << int(model.m_ucMyPlayerPos);
    debug << '\n' << Label("m_PB_JoinLeave") << model.m_PB_JoinLeave;
    debug << '\n' << Label("m_PB_SeatMe") << model.m_PB_SeatMe;
    debug << '\n' << Label("m_PB_OpenTable") << model.m_PB_OpenTable;
    return debug;
}

KV_DATA_MODEL_DEBUG_POINTER(CTableWidgetDataModel)
