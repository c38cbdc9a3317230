/*
 * Makes the shared enumerations known to QML and to Qt's meta-type system, and reads four of them
 * back from a QDataStream. RegisterQML has to run before QML imports the module or a queued
 * connection carries one of these types by name. The stream operators all pass through one
 * template, so their types share a single stored form.
 */
#include "GlobalDefines.h"

#include <QDataStream>
#include <QMetaType>
#include <QtQml>

GlobalDefines::GlobalDefines(QObject* parent) : QObject(parent) {}

GlobalDefines::~GlobalDefines() = default;

void GlobalDefines::RegisterQML()
{
    qmlRegisterType<GlobalDefines>("GlobalDefines", 1, 0, "GlobalDefines");
    qRegisterMetaType<GlobalDefines::MoneyType>("GlobalDefines::MoneyType");
    qRegisterMetaType<GlobalDefines::LimitType>("GlobalDefines::LimitType");
    qRegisterMetaType<GlobalDefines::GameType>("GlobalDefines::GameType");
    qRegisterMetaType<GlobalDefines::TableType>("GlobalDefines::TableType");
    qRegisterMetaType<GlobalDefines::TableConnectTypes>("GlobalDefines::TableConnectTypes");
    qRegisterMetaType<GlobalDefines::TournamentStatus>("GlobalDefines::TournamentStatus");
    qRegisterMetaType<GlobalDefines::TournamentType>("GlobalDefines::TournamentType");
    qRegisterMetaType<GlobalDefines::CountdownStringType>("GlobalDefines::CountdownStringType");
    qRegisterMetaType<GlobalDefines::ScreenPositionOutside>("GlobalDefines::ScreenPositionOutside");
}

namespace {
// No range check is made: 82 becomes MONEYTYPE_DOLLAR ('R'), and a number without an enumerator is
// kept too. After a failed read value is 0, so callers must look at the stream's status.
template <typename Enum> QDataStream& ReadEnum(QDataStream& stream, Enum& value)
{
    qint32 iValue = 0;
    stream >> iValue;
    value = static_cast<Enum>(iValue);
    return stream;
}
} // namespace

QDataStream& operator>>(QDataStream& stream, GlobalDefines::MoneyType& value)
{
    return ReadEnum(stream, value);
}
QDataStream& operator>>(QDataStream& stream, GlobalDefines::GameType& value)
{
    return ReadEnum(stream, value);
}
QDataStream& operator>>(QDataStream& stream, GlobalDefines::LimitType& value)
{
    return ReadEnum(stream, value);
}
QDataStream& operator>>(QDataStream& stream, GlobalDefines::TableType& value)
{
    return ReadEnum(stream, value);
}
