#include "CWaitingListPlayerItemDataModel.h"

#include "DataModelHelpers.h"

#include <QDataStream>
#include <QDebug>

CWaitingListPlayerItemDataModel::CWaitingListPlayerItemDataModel(QObject* parent) : QObject(parent)
{
    CWaitingListPlayerItemDataModel::Reset();
}

CWaitingListPlayerItemDataModel::~CWaitingListPlayerItemDataModel() = default;

void CWaitingListPlayerItemDataModel::SetPos(uchar value)
{
    DataModel::Assign(this, m_ucPos, value, &CWaitingListPlayerItemDataModel::signal_PosChanged);
}

void CWaitingListPlayerItemDataModel::SetName(const QString& value)
{
    DataModel::Assign(this, m_strName, value, &CWaitingListPlayerItemDataModel::signal_NameChanged);
}

void CWaitingListPlayerItemDataModel::SetMoneyType(GlobalDefines::MoneyType value)
{
    DataModel::Assign(this, m_mtMoneyType, value, &CWaitingListPlayerItemDataModel::signal_MoneyTypeChanged);
}

void CWaitingListPlayerItemDataModel::SetMoneyValue(GlobalDefines::MoneyValue value)
{
    DataModel::Assign(this, m_mvMoneyValue, value, &CWaitingListPlayerItemDataModel::signal_MoneyValueChanged);
}

void CWaitingListPlayerItemDataModel::SetNotes(const QString& value)
{
    DataModel::Assign(this, m_strNotes, value, &CWaitingListPlayerItemDataModel::signal_NotesChanged);
}

void CWaitingListPlayerItemDataModel::Reset()
{
    SetPos(0);
    SetName(QString());
    SetMoneyType(GlobalDefines::MONEYTYPE_UNKNOWN);
    SetMoneyValue(0);
    SetNotes(QString());
}

void CWaitingListPlayerItemDataModel::LoadedFromStream() {}

QDataStream& operator<<(QDataStream& stream, const CWaitingListPlayerItemDataModel& model)
{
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
    QDebugStateSaver saver(debug);
    debug.noquote().nospace();
    debug << '\n' << Label("m_ucPos") << int(model.m_ucPos);
    debug << '\n' << Label("m_strName") << model.m_strName;
    debug << '\n' << Label("m_mtMoneyType") << int(model.m_mtMoneyType);
    debug << '\n' << Label("m_mvMoneyValue") << model.m_mvMoneyValue;
    debug << '\n' << Label("m_strNotes") << model.m_strNotes;
    return debug;
}

QDebug operator<<(QDebug debug, const CWaitingListPlayerItemDataModel* model)
{
    if (!model)
        return debug << "CWaitingListPlayerItemDataModel(nullptr)";
    return debug << *model;
}
