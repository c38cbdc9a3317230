/*
 * Implements the entry's setters, reset, binary streaming and debug output. The two stream
 * operators must keep the same field order and widths, since the stream holds no field names.
 * Reading fills the members directly, so it emits no change signals and calls LoadedFromStream at
 * the end instead.
 */
#include "CWaitingListPlayerItemDataModel.h"

#include "DataModelHelpers.h"

#include <QDataStream>
#include <QDebug>

CWaitingListPlayerItemDataModel::CWaitingListPlayerItemDataModel(QObject* parent) : QObject(parent)
{
    // Named with its class because a virtual call made in a constructor does not reach a
    // subclass's override.
    CWaitingListPlayerItemDataModel::Reset();
}

CWaitingListPlayerItemDataModel::~CWaitingListPlayerItemDataModel() = default;

KV_DATA_MODEL_SETTER(CWaitingListPlayerItemDataModel, Pos, uchar, m_ucPos)
KV_DATA_MODEL_SETTER(CWaitingListPlayerItemDataModel, Name, const QString&, m_strName)
KV_DATA_MODEL_SETTER(CWaitingListPlayerItemDataModel, MoneyType, GlobalDefines::MoneyType, m_mtMoneyType)
KV_DATA_MODEL_SETTER(CWaitingListPlayerItemDataModel, MoneyValue, GlobalDefines::MoneyValue, m_mvMoneyValue)
KV_DATA_MODEL_SETTER(CWaitingListPlayerItemDataModel, Notes, const QString&, m_strNotes)

void CWaitingListPlayerItemDataModel::Reset()
{
    // Goes through the setters, so listeners hear of the values that change.
    SetPos(0);
    SetName(QString());
    SetMoneyType(GlobalDefines::MONEYTYPE_UNKNOWN);
    SetMoneyValue(0);
    SetNotes(QString());
}

void CWaitingListPlayerItemDataModel::LoadedFromStream() {}

QDataStream& operator<<(QDataStream& stream, const CWaitingListPlayerItemDataModel& model)
{
    // The place is written as a signed byte: 200 goes out as -56, and the uchar cast in the
    // reading operator makes it 200 again.
    stream << qint8(model.m_ucPos) << model.m_strName << qint32(model.m_mtMoneyType) << qint32(model.m_mvMoneyValue)
           << model.m_strNotes;
    return stream;
}

QDataStream& operator>>(QDataStream& stream, CWaitingListPlayerItemDataModel& model)
{
    qint8 pos = 0;
    qint32 moneyValue = 0;
    stream >> pos >> model.m_strName >> model.m_mtMoneyType >> moneyValue >> model.m_strNotes;
    model.m_ucPos = uchar(pos);
    model.m_mvMoneyValue = GlobalDefines::MoneyValue(moneyValue);
    model.LoadedFromStream();
    return stream;
}

namespace {
QString Label(const char* name)
{
    return DataModel::DebugLabel(name, 24);
}
} // namespace

QDebug operator<<(QDebug debug, const CWaitingListPlayerItemDataModel& model)
{
    // Restores the caller's quoting and spacing when this operator returns.
    QDebugStateSaver saver(debug);
    debug.noquote().nospace();
    debug << '\n' << Label("m_ucPos") << int(model.m_ucPos);
    debug << '\n' << Label("m_strName") << model.m_strName;
    debug << '\n' << Label("m_mtMoneyType") << int(model.m_mtMoneyType);
    debug << '\n' << Label("m_mvMoneyValue") << model.m_mvMoneyValue;
    debug << '\n' << Label("m_strNotes") << model.m_strNotes;
    return debug;
}

KV_DATA_MODEL_DEBUG_POINTER(CWaitingListPlayerItemDataModel)
