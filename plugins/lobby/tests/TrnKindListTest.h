#pragma once

#include "CGameListModelFactory.h"
#include "CGameListsController.h"
#include "CListAbstractItem.h"
#include "CListModel.h"
#include "GameListTestHelpers.h"

#include <QObject>
#include <QStringList>
#include <QTest>

// What the widget lobby's tournament and sit-and-go list tests share: the
// real plug-in object and list store set up once and the lobby started and
// stopped around each test, the list of one kind made current, and its rows
// as text in the list's order.
class CTrnKindListTest : public QObject
{
    Q_OBJECT

protected:
    CTrnKindListTest(quint8 kind, const QString& cacheTable, int playersColumn, int statusColumn)
        : m_ucKind(kind), m_strCacheTable(cacheTable), m_iPlayersColumn(playersColumn), m_iStatusColumn(statusColumn)
    {
    }

    CGameListsController* Controller() { return m_Lists.Controller(); }
    CGameListModelFactory* Current() { return Controller()->List(LobbyGameList::ListType(m_ucKind)); }
    CListModel* Model() { return Current()->GetModel(); }
    void Select() { m_Lists.Select(m_ucKind); }
    bool Feed(const QByteArray& payload) { return m_Lists.Feed(payload); }

    // The row object behind a listed id, or null.
    template <typename Row> Row* RowAs(quint32 id)
    {
        CListAbstractItem* item = CListModel::ItemFromVariant(Model()->Find(id));
        return item ? static_cast<Row*>(item->GetParent()) : nullptr;
    }

    // Rows as "id:players:status", in the list's order.
    QString Rows()
    {
        QStringList rows;
        for (int r = 0; r < Model()->rowCount(); ++r) {
            const quint32 id = Model()->GetRow(Model()->index(r, 0))->GetID();
            rows << QStringLiteral("%1:%2:%3")
                        .arg(id)
                        .arg(GameListTestHelpers::Cell(Model(), id, m_iPlayersColumn),
                             GameListTestHelpers::Cell(Model(), id, m_iStatusColumn));
        }
        return rows.join(QLatin1Char(','));
    }

    CGameListFixture m_Lists;

private slots:
    void initTestCase() { QVERIFY(m_Lists.Open()); }
    void init() { QVERIFY(m_Lists.Start()); }
    void cleanup() { QVERIFY(m_Lists.Stop(m_strCacheTable)); }
    void cleanupTestCase() { m_Lists.Close(); }

private:
    const quint8 m_ucKind;
    const QString m_strCacheTable;
    const int m_iPlayersColumn;
    const int m_iStatusColumn;
};
