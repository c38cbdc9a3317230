#include "MainInfoCache.h"

#include "CLobbyListDB.h"

#include <QHash>
#include <QStringList>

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

void ReadHead(const STable& cache, const CLocalDB::Row& row, _LL_MAIN_INFO_HEAD& info)
{
    ReadHeadWith(cache, [&](const char* name) { return row.value(Column(cache, name)); }, info);
}

bool Update(const STable& cache, const _LL_MAIN_INFO_HEAD& info, std::initializer_list<SColumn> rest)
{
    using namespace MainInfoColumns;
    // Every column of the row is given, keyed by the id: one statement
    // replaces the row or adds it. Its text is made once per cache: a reply
    // stores its rows one by one, and making the text and the names for each
    // cost as much as SQLite's own work.
    static QHash<const STable*, QString> statements;
    QString& statement = statements[&cache];
    if (statement.isEmpty()) {
        QStringList names;
        for (const char* name : {"iID", "iTimestamp", "cName", "cGameType", "cLimit", "cMoneyType"})
            names << Column(cache, name);
        for (const SColumn& column : rest)
            names << Column(cache, column.name);
        QString marks = QStringLiteral("?");
        for (int i = 1; i < names.size(); ++i)
            marks += QStringLiteral(",?");
        statement = QStringLiteral("INSERT OR REPLACE INTO ") + cache.table + QStringLiteral(" (") +
                    names.join(QLatin1Char(',')) + QStringLiteral(") VALUES (") + marks + QLatin1Char(')');
    }
    QVariantList values{FromU32(info.ulID),           FromU32(info.ulTimestamp),     info.strName.left(cache.storeWidth),
                        FromGameType(info.szGameType), FromCode(info.cLimit),         FromCode(info.cMoneyType)};
    values.reserve(values.size() + int(rest.size()));
    for (const SColumn& column : rest)
        values << column.value;
    return CLobbyListDB::GetInstance()->Exec(statement, values);
}

} // namespace MainInfoCache
