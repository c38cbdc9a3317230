#include "MainInfoCache.h"

#include "CLobbyListDB.h"

namespace MainInfoCache {

QString Column(const STable& cache, const char* name)
{
    return QLatin1String(cache.prefix) + QLatin1String(name);
}

namespace {
// Statements of fixed text, built from the cache's own constant names: the
// store keeps each prepared, and no name needs checking per call. A whole
// list's rows are looked up and stored one by one, so the general builders'
// statement text and name checks cost more than SQLite itself.
QString SelectStatement(const STable& cache, const QString& columns)
{
    return QStringLiteral("SELECT ") + columns + QStringLiteral(" FROM ") + cache.table +
           QStringLiteral(" WHERE ") + Column(cache, "iID") + QStringLiteral("=? LIMIT 1");
}

bool SelectOne(const STable& cache, const QString& statement, quint32 id, CLocalDB::Row& row)
{
    QList<CLocalDB::Row> rows;
    if (!CLobbyListDB::GetInstance()->Select(statement, {MainInfoColumns::FromU32(id)}, rows) || rows.isEmpty())
        return false;
    row = rows.first();
    return true;
}
} // namespace

bool SelectRow(const STable& cache, quint32 id, CLocalDB::Row& row)
{
    if (id == 0)
        return false;
    return SelectOne(cache, SelectStatement(cache, QStringLiteral("*")), id, row);
}

quint32 SelectTimestamp(const STable& cache, quint32 id)
{
    CLocalDB::Row row;
    const QString timestamp = Column(cache, "iTimestamp");
    if (!SelectOne(cache, SelectStatement(cache, timestamp), id, row))
        return 0;
    return MainInfoColumns::ToU32(row.value(timestamp));
}

bool Store(const STable& cache, quint32, const QHash<QString, QVariant>& values)
{
    // Every column of the row is given, keyed by the id: one statement
    // replaces the row or adds it, where a look-up and then an update or an
    // insert were two.
    QString names;
    QString marks;
    QVariantList bound;
    bound.reserve(values.size());
    for (auto it = values.constBegin(); it != values.constEnd(); ++it) {
        if (!bound.isEmpty()) {
            names += QLatin1Char(',');
            marks += QLatin1Char(',');
        }
        names += it.key();
        marks += QLatin1Char('?');
        bound << it.value();
    }
    return CLobbyListDB::GetInstance()->Exec(QStringLiteral("INSERT OR REPLACE INTO ") + cache.table +
                                                 QStringLiteral(" (") + names + QStringLiteral(") VALUES (") +
                                                 marks + QLatin1Char(')'),
                                             bound);
}

void ReadHead(const STable& cache, const CLocalDB::Row& row, _LL_MAIN_INFO_HEAD& info)
{
    ReadHeadWith(cache, [&](const char* name) { return row.value(Column(cache, name)); }, info);
}

bool Update(const STable& cache, const _LL_MAIN_INFO_HEAD& info, QHash<QString, QVariant> values)
{
    using namespace MainInfoColumns;
    values.insert(Column(cache, "iID"), FromU32(info.ulID));
    values.insert(Column(cache, "iTimestamp"), FromU32(info.ulTimestamp));
    values.insert(Column(cache, "cName"), info.strName.left(cache.storeWidth));
    values.insert(Column(cache, "cGameType"), FromGameType(info.szGameType));
    values.insert(Column(cache, "cLimit"), FromCode(info.cLimit));
    values.insert(Column(cache, "cMoneyType"), FromCode(info.cMoneyType));
    return Store(cache, info.ulID, values);
}

} // namespace MainInfoCache
