/*
 * Holds the selected beam's values and announces changes through setters made by a macro. Reset
 * puts defaults back through those setters, so listeners hear of it, while reading from a stream
 * writes the members directly and ends in the LoadedFromStream hook. The two stream operators must
 * agree field by field in order and width. The debug operator prints the same fields for logging.
 */
#include "CBeamWidgetDataModel.h"

#include "DataModelHelpers.h"

#include <QDataStream>
#include <QDebug>
#include <QTimer>

// The timer is a child of the model and is deleted with it. It must exist before the body runs,
// because Reset stops it.
CBeamWidgetDataModel::CBeamWidgetDataModel(QObject* parent) : QObject(parent), m_pReloadTimer(new QTimer(this))
{
    // During construction a derived override cannot be reached, and the qualified name makes that
    // plain: a derived model has to set up its own fields itself.
    CBeamWidgetDataModel::Reset();
}

CBeamWidgetDataModel::~CBeamWidgetDataModel() = default;

// The arguments are the class, the property name, the parameter type and the member behind it. A
// new property needs a line here as well as its declarations in the header, and entries in Reset
// and the stream and debug operators if it is to be covered there.
KV_DATA_MODEL_SETTER(CBeamWidgetDataModel, ID, quint32, m_ulID)
KV_DATA_MODEL_SETTER(CBeamWidgetDataModel, Name, const QString&, m_strName)
KV_DATA_MODEL_SETTER(CBeamWidgetDataModel, MoneyType, GlobalDefines::MoneyType, m_mtMoneyType)
KV_DATA_MODEL_SETTER(CBeamWidgetDataModel, GameType, GlobalDefines::GameType, m_eGameType)
KV_DATA_MODEL_SETTER(CBeamWidgetDataModel, LimitType, GlobalDefines::LimitType, m_eLimitType)
KV_DATA_MODEL_SETTER(CBeamWidgetDataModel, Limit, const QString&, m_strLimit)
KV_DATA_MODEL_SETTER(CBeamWidgetDataModel, Game, const QString&, m_strGame)
KV_DATA_MODEL_SETTER(CBeamWidgetDataModel, TotalPlayers, quint32, m_ulTotalPlayers)
KV_DATA_MODEL_SETTER(CBeamWidgetDataModel, TableSeatCount, quint32, m_ulTableSeatCount)
KV_DATA_MODEL_SETTER(CBeamWidgetDataModel, SmallBlind, quint32, m_mvSmallBlind)
KV_DATA_MODEL_SETTER(CBeamWidgetDataModel, StakeLow, quint32, m_mvStakeLow)
KV_DATA_MODEL_SETTER(CBeamWidgetDataModel, StakeHigh, quint32, m_mvStakeHigh)
KV_DATA_MODEL_SETTER(CBeamWidgetDataModel, Blinds, const QString&, m_strBlinds)
KV_DATA_MODEL_SETTER(CBeamWidgetDataModel, Url, const QString&, m_strUrl)
KV_DATA_MODEL_SETTER(CBeamWidgetDataModel, ShowStakes, bool, m_bShowStakes)

void CBeamWidgetDataModel::Reset()
{
    // The values change one at a time, so a listener called from here can see a half-reset model:
    // when the name is cleared, the blinds and the address are still the old ones.
    SetID(0);
    SetName(QString());
    SetMoneyType(GlobalDefines::MONEYTYPE_UNKNOWN);
    SetGameType(GlobalDefines::GT_HOLDEM);
    SetLimitType(GlobalDefines::LT_FIXED_LIMIT);
    SetLimit(QString());
    SetGame(QString());
    SetTotalPlayers(0);
    SetTableSeatCount(0);
    SetSmallBlind(0);
    SetStakeLow(0);
    SetStakeHigh(0);
    SetBlinds(QString());
    SetUrl(QString());
    SetShowStakes(false);
    // Stops a pending reload, so it cannot fire for the beam just cleared.
    m_pReloadTimer->stop();
}

// Empty by default; a derived model can override it to act once the values are in.
void CBeamWidgetDataModel::LoadedFromStream() {}

QDataStream& operator<<(QDataStream& stream, const CBeamWidgetDataModel& model)
{
    // Unsigned values and enums go out as 32-bit signed integers, and the cast back on reading
    // restores them: 4294967295 is written as -1 and read as 4294967295 again. The timer is not
    // part of the stream.
    stream << qint32(model.m_ulID) << model.m_strName << qint32(model.m_mtMoneyType) << qint32(model.m_eGameType)
           << qint32(model.m_eLimitType) << model.m_strLimit << model.m_strGame << qint32(model.m_ulTotalPlayers)
           << qint32(model.m_ulTableSeatCount) << qint32(model.m_mvSmallBlind) << qint32(model.m_mvStakeLow)
           << qint32(model.m_mvStakeHigh) << model.m_strBlinds << model.m_strUrl << model.m_bShowStakes;
    return stream;
}

QDataStream& operator>>(QDataStream& stream, CBeamWidgetDataModel& model)
{
    // Locals take the integers because the members are unsigned or enums, which need a cast. They
    // start at 0, and Qt also gives 0 for an integer it cannot read.
    qint32 id = 0, money = 0, game = 0, limit = 0, players = 0, seats = 0, small = 0, low = 0, high = 0;
    // Strings and the flag go straight into the model, in the exact order of the writing operator.
    // Swapping two integers would go unnoticed and mix up the values.
    stream >> id >> model.m_strName >> money >> game >> limit >> model.m_strLimit >> model.m_strGame >> players >>
        seats >> small >> low >> high >> model.m_strBlinds >> model.m_strUrl >> model.m_bShowStakes;
    // Direct assignment emits no change signals, so a panel listening to the model is not told
    // about loaded values by this operator.
    model.m_ulID = quint32(id);
    model.m_mtMoneyType = GlobalDefines::MoneyType(money);
    model.m_eGameType = GlobalDefines::GameType(game);
    model.m_eLimitType = GlobalDefines::LimitType(limit);
    model.m_ulTotalPlayers = quint32(players);
    model.m_ulTableSeatCount = quint32(seats);
    model.m_mvSmallBlind = quint32(small);
    model.m_mvStakeLow = quint32(low);
    model.m_mvStakeHigh = quint32(high);
    // Comes last so that an override sees all the fields filled. The call is virtual and reaches
    // the derived class.
    model.LoadedFromStream();
    return stream;
}

namespace {
// Keeps the second argument in one place, so all labels of the dump are built alike.
QString BeamDumpLabel(const char* name)
{
    return DataModel::DebugLabel(name, 38);
}
} // namespace

QDebug operator<<(QDebug debug, const CBeamWidgetDataModel& model)
{
    // Restores the caller's spacing and format settings on return; otherwise nospace would carry
    // over to whatever is logged next.
    QDebugStateSaver saver(debug);
    debug.nospace();
    // Passing the label as a char pointer prints it without the quotes QDebug puts around a
    // QString. The temporary byte array lives until the end of the statement, long enough for the
    // output.
    debug << '\n' << BeamDumpLabel("m_ulID").toUtf8().constData() << model.m_ulID;
    debug << '\n' << BeamDumpLabel("m_strName").toUtf8().constData() << model.m_strName;
    // The cast prints the enum as its plain number.
    debug << '\n' << BeamDumpLabel("m_mtMoneyType").toUtf8().constData() << int(model.m_mtMoneyType);
    debug << '\n' << BeamDumpLabel("m_eGameType").toUtf8().constData() << int(model.m_eGameType);
    debug << '\n' << BeamDumpLabel("m_eLimitType").toUtf8().constData() << int(model.m_eLimitType);
    debug << '\n' << BeamDumpLabel("m_strLimit").toUtf8().constData() << model.m_strLimit;
    debug << '\n' << BeamDumpLabel("m_strGame").toUtf8().constData() << model.m_strGame;
    debug << '\n' << BeamDumpLabel("m_ulTotalPlayers").toUtf8().constData() << model.m_ulTotalPlayers;
    debug << '\n' << BeamDumpLabel("m_ulTableSeatCount").toUtf8().constData() << model.m_ulTableSeatCount;
    debug << '\n' << BeamDumpLabel("m_mvSmallBlind").toUtf8().constData() << model.m_mvSmallBlind;
    debug << '\n' << BeamDumpLabel("m_mvStakeLow").toUtf8().constData() << model.m_mvStakeLow;
    debug << '\n' << BeamDumpLabel("m_mvStakeHigh").toUtf8().constData() << model.m_mvStakeHigh;
    debug << '\n' << BeamDumpLabel("m_strBlinds").toUtf8().constData() << model.m_strBlinds;
    debug << '\n' << BeamDumpLabel("m_strUrl").toUtf8().constData() << model.m_strUrl;
    debug << '\n' << BeamDumpLabel("m_bShowStakes").toUtf8().constData() << DataModel::DebugFlag(model.m_bShowStakes).toUtf8().constData();
    return debug;
}

KV_DATA_MODEL_DEBUG_POINTER(CBeamWidgetDataModel)
