#include "TableMainInfo.h"

#include "CLobbyListDB.h"
#include "MainInfoCache.h"

#include <QHash>
#include <QSet>
#include <QSqlQuery>
#include <QStringList>

using namespace MainInfoColumns;

namespace {
const MainInfoCache::STable& TableCache()
{
    static const MainInfoCache::STable cache{CLobbyListDB::strTableNameTable, "TMI_", TableNameWidth, -1};
    return cache;
}

QString TableColumn(const char* name)
{
    return MainInfoCache::Column(TableCache(), name);
}

template <typename Value> void ReadRestWith(Value value, _LL_TABLE_MAIN_INFO& record)
{
    record.ulSmallBlind = ToU32(value("iSmallBlind"));
    record.ulStakesLow = ToU32(value("iStakesLow"));
    record.ulStakesHigh = ToU32(value("iStakesHigh"));
    record.ucMaxPlayers = quint8(ToU32(value("iMaxPlayers")) & 0xFF);
}

void ReadRest(const CLocalDB::Row& row, _LL_TABLE_MAIN_INFO& record)
{
    ReadRestWith([&](const char* name) { return row.value(TableColumn(name)); }, record);
}

// The columns of the read-ahead's one query, in its order.
const char* const Columns[] = {"iID",       "iTimestamp", "cName",       "cGameType",     "cLimit",
                               "cMoneyType", "iSmallBlind", "iStakesLow", "iStakesHigh", "iMaxPlayers"};

// Rows of one step of the read-ahead: a few milliseconds of reading.
constexpr int ReadAheadStep = 2000;

struct SReadAhead
{
    int holders = 0;
    bool read = false;
    // Every cached table up to this id is in rows; -1 before the first step.
    qint64 readTo = -1;
    bool complete = false;
    QHash<quint32, _LL_TABLE_MAIN_INFO> rows;
    // Stored since the read: asked of the store.
    QSet<quint32> changed;
};

SReadAhead& ReadAhead()
{
    static SReadAhead readAhead;
    return readAhead;
}

// Reads on, in the ids' order, until the table's id is passed or the cache
// ends. A transfer comes in about that order, so the read goes a step at a
// time with the rows that need it, not all of a long cache in one turn.
void ReadOnTo(SReadAhead& readAhead, quint32 tableID)
{
    static const QString statement = []() -> QString {
        QStringList names;
        for (const char* column : Columns)
            names << TableColumn(column);
        return QStringLiteral("SELECT ") + names.join(QLatin1Char(',')) + QStringLiteral(" FROM ") +
               TableCache().table + QStringLiteral(" WHERE ") + TableColumn("iID") + QStringLiteral(">? ORDER BY ") +
               TableColumn("iID") + QStringLiteral(" LIMIT ") + QString::number(ReadAheadStep);
    }();
    while (!readAhead.complete && readAhead.readTo < qint64(tableID)) {
        QSqlQuery query = CLobbyListDB::GetInstance()->GetQuery(statement, {readAhead.readTo});
        query.setForwardOnly(true);
        if (!query.exec()) {
            // Whatever was not read is asked of the store.
            readAhead.read = false;
            return;
        }
        const auto value = [&query](const char* name) {
            for (int i = 0; i < int(sizeof Columns / sizeof *Columns); ++i) {
                if (qstrcmp(Columns[i], name) == 0)
                    return query.value(i);
            }
            return QVariant();
        };
        int count = 0;
        qint64 last = readAhead.readTo;
        while (query.next()) {
            ++count;
            bool ok = false;
            const qint64 key = query.value(0).toLongLong(&ok);
            if (!ok || key <= last) {
                // Keys that do not climb would read the same rows again.
                readAhead.read = false;
                return;
            }
            last = key;
            _LL_TABLE_MAIN_INFO info;
            MainInfoCache::ReadHeadWith(TableCache(), value, info);
            ReadRestWith(value, info);
            // Id 0 is never looked up; what the store holds for it stays there.
            if (info.ulID != 0)
                readAhead.rows.insert(info.ulID, info);
        }
        query.finish();
        readAhead.readTo = last;
        readAhead.complete = count < ReadAheadStep;
    }
}
} // namespace

CTableMainInfoNotifier* CTableMainInfoNotifier::GetInstance()
{
    // As long as the process: panels come and go with their windows.
    static CTableMainInfoNotifier* s_pNotifier = new CTableMainInfoNotifier;
    return s_pNotifier;
}

namespace TableMainInfo {

bool GetTableMainInfo(quint32 tableID, _LL_TABLE_MAIN_INFO& info)
{
    SReadAhead& readAhead = ReadAhead();
    if (readAhead.read && tableID != 0 && !readAhead.changed.contains(tableID))
        ReadOnTo(readAhead, tableID);
    if (readAhead.read && tableID != 0 && !readAhead.changed.contains(tableID)) {
        auto it = readAhead.rows.constFind(tableID);
        if (it == readAhead.rows.constEnd())
            return false;
        info = it.value();
        return true;
    }
    return MainInfoCache::Get(TableCache(), tableID, info, &ReadRest);
}

quint32 GetTimestamp(quint32 tableID)
{
    return MainInfoCache::SelectTimestamp(TableCache(), tableID);
}

bool UpdateTableMainInfo(const _LL_TABLE_MAIN_INFO& info)
{
    const bool stored = MainInfoCache::Update(TableCache(), info,
                                              {{"iSmallBlind", FromU32(info.ulSmallBlind)},
                                               {"iStakesLow", FromU32(info.ulStakesLow)},
                                               {"iStakesHigh", FromU32(info.ulStakesHigh)},
                                               {"iMaxPlayers", FromU32(info.ucMaxPlayers)}});
    if (ReadAhead().read)
        ReadAhead().changed.insert(info.ulID);
    if (stored && info.ulID != 0)
        emit CTableMainInfoNotifier::GetInstance()->signal_Stored(info.ulID);
    return stored;
}

CReadAhead::CReadAhead()
{
    SReadAhead& readAhead = ReadAhead();
    if (readAhead.holders++ > 0)
        return;
    // Read as the rows ask, a step at a time (ReadOnTo).
    readAhead.read = true;
}

CReadAhead::~CReadAhead()
{
    SReadAhead& readAhead = ReadAhead();
    if (--readAhead.holders > 0)
        return;
    readAhead = SReadAhead();
}

} // namespace TableMainInfo
