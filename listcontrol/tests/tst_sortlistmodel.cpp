#include "CCasinoTime.h"
#include "CListAbstractItem.h"
#include "CListItemInterface.h"
#include "CListModel.h"
#include "CSortListModel.h"
#include "TranslationFixture.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

namespace {

struct SCall
{
    int left;
    int right;
    Qt::SortOrder order;
};
QList<SCall> g_Calls;

class RankedOwner : public CListItemInterface
{
public:
    RankedOwner(int rank, ListFilterFunction filter) : CListItemInterface(filter), m_iRank(rank) {}
    void Attach(CListAbstractItem* item) { m_pModelItem = item; }
    int m_iRank;
    bool m_bPass = true;
};

bool ByRank(void* left, void* right, Qt::SortOrder order)
{
    const int l = static_cast<RankedOwner*>(left)->m_iRank;
    const int r = static_cast<RankedOwner*>(right)->m_iRank;
    g_Calls << SCall{l, r, order};
    return l < r;
}

bool Passes(void* owner)
{
    return static_cast<RankedOwner*>(owner)->m_bPass;
}

CListAbstractItem* MakeRow(quint32 id, const QString& text, int rank, bool visible = true,
                           ListSortFunction sort = nullptr)
{
    auto* owner = new RankedOwner(rank, &Passes);
    auto* item = new CListAbstractItem(nullptr, id, QString(), owner);
    owner->Attach(item);
    item->AddColumn(new CListVariantItemColumn(text, nullptr, owner, 0));
    item->AddColumn(new CListVariantItemColumn(rank, sort, owner, 0));
    item->SetVisible(visible);
    return item;
}

RankedOwner* OwnerOf(CListAbstractItem* item)
{
    return static_cast<RankedOwner*>(item->GetParent());
}

QList<quint32> ShownIds(const QAbstractItemModel& proxy, const CListModel& model)
{
    QList<quint32> ids;
    for (int i = 0; i < proxy.rowCount(); ++i)
        ids << model.GetIdentifier(proxy.index(i, 0));
    return ids;
}

} // namespace

class TestSortListModel : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void visibilityAndFilter();
    void equalTextsKeepInsertionOrder_data();
    void equalTextsKeepInsertionOrder();
    void sortFunctionGetsOwnersAndOrder();
    void endOfLoadingSortsOnce();
    void startOfLoadingChangesNothing();
    void changedRowPlacedAfterRemovals();

private:
    CTranslationFixture m_Fixture;
    CListModel* m_pModel = nullptr;
    CSortListModel* m_pProxy = nullptr;
    QAbstractItemModelTester* m_pTester = nullptr;
};

void TestSortListModel::initTestCase()
{
    QVERIFY(m_Fixture.Prepare({{2, QStringLiteral("en"), QStringLiteral("English")}}, {}));
    QVERIFY(m_Fixture.Start(2));
}

void TestSortListModel::cleanupTestCase()
{
    CCasinoTime::DestroyInstance();
    m_Fixture.Finish();
}

void TestSortListModel::init()
{
    m_pModel = new CListModel(nullptr, QStringLiteral("list"));
    m_pModel->CreateList(
        {CHeaderSection(QStringLiteral("Name"), Qt::AlignLeft), CHeaderSection(QStringLiteral("Rank"), Qt::AlignLeft)});
    m_pProxy = new CSortListModel(m_pModel, nullptr);
    m_pTester = new QAbstractItemModelTester(m_pProxy, QAbstractItemModelTester::FailureReportingMode::QtTest);
    g_Calls.clear();
}

void TestSortListModel::cleanup()
{
    delete m_pTester;
    delete m_pProxy;
    delete m_pModel;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void TestSortListModel::visibilityAndFilter()
{
    CListAbstractItem* hidden = MakeRow(1, QStringLiteral("a"), 1, false);
    CListAbstractItem* shown = MakeRow(2, QStringLiteral("b"), 2);
    QVERIFY(m_pModel->AddData(1, QVariant::fromValue(hidden)));
    QVERIFY(m_pModel->AddData(2, QVariant::fromValue(shown)));
    // Invisible although its filter lets it pass.
    QCOMPARE(ShownIds(*m_pProxy, *m_pModel), QList<quint32>{2});

    hidden->SetVisible(true);
    QCOMPARE(ShownIds(*m_pProxy, *m_pModel), QList<quint32>{2});
    hidden->DataChanged();
    QCOMPARE(ShownIds(*m_pProxy, *m_pModel), (QList<quint32>{1, 2}));

    OwnerOf(shown)->m_bPass = false;
    shown->DataChanged();
    QCOMPARE(ShownIds(*m_pProxy, *m_pModel), QList<quint32>{1});
    // The id reaches a view through the proxy.
    QCOMPARE(m_pModel->GetIdentifier(m_pProxy->index(0, 1)), 1u);
}

void TestSortListModel::equalTextsKeepInsertionOrder_data()
{
    QTest::addColumn<Qt::SortOrder>("order");
    QTest::addColumn<QList<quint32>>("expected");
    QTest::newRow("ascending") << Qt::AscendingOrder << QList<quint32>{3, 5, 1, 2, 4};
    QTest::newRow("descending") << Qt::DescendingOrder << QList<quint32>{1, 2, 4, 3, 5};
}

void TestSortListModel::equalTextsKeepInsertionOrder()
{
    QFETCH(Qt::SortOrder, order);
    QFETCH(QList<quint32>, expected);
    const QList<QPair<quint32, QString>> rows = {{1, QStringLiteral("b")},
                                                 {2, QStringLiteral("b")},
                                                 {3, QStringLiteral("B")},
                                                 {4, QStringLiteral("b")},
                                                 {5, QStringLiteral("B")}};
    for (const auto& row : rows)
        QVERIFY(m_pModel->AddData(row.first, QVariant::fromValue(MakeRow(row.first, row.second, 0))));
    m_pProxy->sort(0, order);
    QCOMPARE(ShownIds(*m_pProxy, *m_pModel), expected);
}

void TestSortListModel::sortFunctionGetsOwnersAndOrder()
{
    QVERIFY(m_pModel->AddData(1, QVariant::fromValue(MakeRow(1, QStringLiteral("a"), 30, true, &ByRank))));
    QVERIFY(m_pModel->AddData(2, QVariant::fromValue(MakeRow(2, QStringLiteral("b"), 10, true, &ByRank))));
    QVERIFY(m_pModel->AddData(3, QVariant::fromValue(MakeRow(3, QStringLiteral("c"), 20, true, &ByRank))));
    m_pProxy->sort(1, Qt::AscendingOrder);
    QCOMPARE(ShownIds(*m_pProxy, *m_pModel), (QList<quint32>{2, 3, 1}));
    QVERIFY(!g_Calls.isEmpty());
    for (const SCall& call : qAsConst(g_Calls))
        QCOMPARE(call.order, Qt::AscendingOrder);

    g_Calls.clear();
    m_pProxy->sort(1, Qt::DescendingOrder);
    QCOMPARE(ShownIds(*m_pProxy, *m_pModel), (QList<quint32>{1, 3, 2}));
    QVERIFY(!g_Calls.isEmpty());
    for (const SCall& call : qAsConst(g_Calls))
        QCOMPARE(call.order, Qt::DescendingOrder);

    // A change of one row re-sorts the list.
    CListAbstractItem* second = CListModel::ItemFromVariant(m_pModel->Find(2));
    OwnerOf(second)->m_iRank = 40;
    second->DataChanged();
    QCOMPARE(ShownIds(*m_pProxy, *m_pModel), (QList<quint32>{2, 1, 3}));
}

void TestSortListModel::endOfLoadingSortsOnce()
{
    QCOMPARE(m_pProxy->sortColumn(), -1);
    m_pModel->SetLoadingList(true);
    for (quint32 id : {1u, 2u, 3u})
        QVERIFY(m_pModel->AddData(id, QVariant::fromValue(MakeRow(id, QString(QChar('d' - int(id))), 0))));
    QCOMPARE(ShownIds(*m_pProxy, *m_pModel), (QList<quint32>{1, 2, 3}));

    QSignalSpy layout(m_pProxy, &QAbstractItemModel::layoutChanged);
    QSignalSpy reset(m_pProxy, &QAbstractItemModel::modelReset);
    m_pModel->SetLoadingList(false);
    QCOMPARE(m_pProxy->sortColumn(), 0);
    QCOMPARE(m_pProxy->sortOrder(), Qt::AscendingOrder);
    QCOMPARE(ShownIds(*m_pProxy, *m_pModel), (QList<quint32>{3, 2, 1}));
    // The sort itself is silent; views hear of it once.
    QCOMPARE(layout.count() + reset.count(), 1);
    QVERIFY(!m_pProxy->signalsBlocked());
}

void TestSortListModel::startOfLoadingChangesNothing()
{
    QVERIFY(m_pModel->AddData(1, QVariant::fromValue(MakeRow(1, QStringLiteral("z"), 0))));
    QSignalSpy layout(m_pProxy, &QAbstractItemModel::layoutChanged);
    m_pProxy->slot_LoadingListChanged(true);
    QVERIFY(m_pModel->AddData(2, QVariant::fromValue(MakeRow(2, QStringLiteral("a"), 0))));
    QCOMPARE(layout.count(), 0);
    QCOMPARE(m_pProxy->sortColumn(), -1);
    QCOMPARE(ShownIds(*m_pProxy, *m_pModel), (QList<quint32>{1, 2}));
}

void TestSortListModel::changedRowPlacedAfterRemovals()
{
    // The proxy reads rows straight from the list: after rows before them
    // went, every row must still be read as its own.
    QList<CListAbstractItem*> items;
    for (quint32 id = 1; id <= 6; ++id) {
        items << MakeRow(id, QString::number(id), int(id) * 10, true, &ByRank);
        QVERIFY(m_pModel->AddData(id, QVariant::fromValue(items.last())));
    }
    m_pProxy->sort(1, Qt::AscendingOrder);
    QCOMPARE(ShownIds(*m_pProxy, *m_pModel), (QList<quint32>{1, 2, 3, 4, 5, 6}));
    QVERIFY(m_pModel->RemoveData(2));
    QVERIFY(m_pModel->removeRows(0, 1));
    QCOMPARE(ShownIds(*m_pProxy, *m_pModel), (QList<quint32>{3, 4, 5, 6}));

    OwnerOf(items.at(5))->m_iRank = 5;
    items.at(5)->DataChanged();
    QCOMPARE(ShownIds(*m_pProxy, *m_pModel), (QList<quint32>{6, 3, 4, 5}));
    OwnerOf(items.at(2))->m_iRank = 45;
    OwnerOf(items.at(3))->m_bPass = false;
    items.at(2)->DataChanged();
    items.at(3)->DataChanged();
    QCOMPARE(ShownIds(*m_pProxy, *m_pModel), (QList<quint32>{6, 3, 5}));
    QCOMPARE(ShownIds(*m_pProxy, *m_pModel).size(), m_pProxy->rowCount());
    // Each comparison got the two rows' own ranks.
    for (const SCall& call : qAsConst(g_Calls))
        QVERIFY(QList<int>({5, 30, 40, 45, 50, 60, 10, 20}).contains(call.left));
}

QTEST_MAIN(TestSortListModel)
#include "tst_sortlistmodel.moc"
