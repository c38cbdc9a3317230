#pragma once

#include "CLocalDB.h"
#include "LobbyListRecords.h"
#include "MainInfoColumns.h"

#include <QString>
#include <QVariant>

#include <initializer_list>

// What the three main-information caches share: a row per id in one table of
// the lobby list store, whose columns are named by a prefix ("TMI_iID"), and
// the head every record begins with (id, timestamp, name, game type, limit,
// money type). Each cache adds only the columns of its own fields.
namespace MainInfoCache {

struct STable
{
    const QString& table; // in the lobby list store
    const char* prefix;   // of every column name
    int readWidth;        // a name read back is cut to its wire field
    int storeWidth;       // a name is stored cut to this; -1 as given
};

QString Column(const STable& cache, const char* name);
// False for id 0 (without asking the store) and when no row is cached.
bool SelectRow(const STable& cache, quint32 id, CLocalDB::Row& row);
// The cached timestamp, 0 when no row is cached.
quint32 SelectTimestamp(const STable& cache, quint32 id);

void ReadHead(const STable& cache, const CLocalDB::Row& row, _LL_MAIN_INFO_HEAD& info);
// The same from any reading of a row: value(column name without prefix).
template <typename Value> void ReadHeadWith(const STable& cache, Value value, _LL_MAIN_INFO_HEAD& info)
{
    using namespace MainInfoColumns;
    info.ulID = ToU32(value("iID"));
    info.ulTimestamp = ToU32(value("iTimestamp"));
    info.strName = ToName(value("cName"), cache.readWidth);
    ToGameType(value("cGameType"), info.szGameType);
    info.cLimit = ToLimit(value("cLimit"));
    info.cMoneyType = ToMoneyType(value("cMoneyType"));
}
// A column of a cache's own (name without prefix) and its value.
struct SColumn
{
    const char* name;
    QVariant value;
};
// Replaces the row of info's id, or adds it: the head and the given columns,
// which are the same ones, in the same order, at every call for a cache.
bool Update(const STable& cache, const _LL_MAIN_INFO_HEAD& info, std::initializer_list<SColumn> rest);

// Fills info from the cached row, the head here and the rest through
// readRest(row, info); false, with info untouched, when nothing is cached.
template <typename Record, typename ReadRest> bool Get(const STable& cache, quint32 id, Record& info, ReadRest readRest)
{
    CLocalDB::Row row;
    if (!SelectRow(cache, id, row))
        return false;
    ReadHead(cache, row, info);
    readRest(row, info);
    return true;
}

} // namespace MainInfoCache
