// The second-generation lobby's filters as the centre keeps them in the
// player's settings: a stored filter read back byte for byte, nothing kept
// without the store box, a reset that starts from the defaults, and stored
// values of any form (the settings synchronisation writes them too).
#include "CCasinoInfo.h"
#include "CFilterRinggameModel.h"
#include "CLobbyCenterModel.h"
#include "CLobbyDataController.h"
#include "CLobbyMenuModel.h"
#include "CPokerLobbyInterface.h"
#include "CSettings.h"
#include "LobbyEnums.h"
#include "LobbyFixture.h"
#include "LobbyTestSetup.h"
#include "SignalHelpers.h"

#include <QFile>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>

#include <limits>

using namespace LobbyTestSetup;

namespace {
QByteArray GoldenRinggame()
{
    QFile file(QStringLiteral(KV_LOBBY_TEST_DATA "/filter2ringgame.b64"));
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.readAll().simplified().replace(' ', "");
}

// A ring-game filter's stored form with its bounds replaced.
QByteArray StoredWithBounds(double min, double max)
{
    CFilterRinggameModel filter;
    filter.GetCB_StackRangeMin()->SetChecked(true);
    filter.GetCB_StackRangeMax()->SetChecked(true);
    filter.GetRSL_StackRange()->GetMin()->SetValue(min);
    filter.GetRSL_StackRange()->GetMax()->SetValue(max);
    filter.GetCB_QuickStoreFilterSettings()->SetChecked(true);
    return filter.GetStoredValue();
}

// Runs the filters' coalescing timers and the deferred deletions.
void Settle()
{
    SpinEventLoop();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
} // namespace

class TestLobby2FilterStore : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void goldenValueRoundTrips();
    void hiddenEmptyTablesComeBack();
    void uncheckedStoresEmpty();
    void resetStartsFromDefaults();
    void damagedValues_data();
    void damagedValues();

private:
    CLobbyCenterModel* Centre() { return m_Fixture.Lobby()->GetDataController()->GetCenterModel(); }
    CFilterRinggameModel* Ringgames() { return qobject_cast<CFilterRinggameModel*>(Centre()->GetFilterRinggames()); }

    CLobbyFixture m_Fixture;
};

void TestLobby2FilterStore::initTestCase()
{
    QVERIFY(m_Fixture.Open());
    QVERIFY(TestStores::SetConfig(QStringLiteral("pokerlobbytype"), QStringLiteral("qml2 qml")));
    CSettings::GetInstance()->SetPokerLobbyType(QStringLiteral("qml2"));
    // A room of real money and play money, whose lists open on the dollar
    // and euro tables the tests stream.
    QVERIFY(TestStores::SetConfig(QStringLiteral("moneytype"), QStringLiteral("0")));
    if (CCasinoInfo::IsExisting())
        CCasinoInfo::DestroyInstance();
    QVERIFY(!CCasinoInfo::GetInstance()->IsPlaymoneyOnly());
}

void TestLobby2FilterStore::init()
{
    CSettings* pSettings = CSettings::GetInstance();
    pSettings->SetFilter2Ringgame(QByteArray());
    m_Fixture.Start();
}

void TestLobby2FilterStore::cleanup()
{
    m_Fixture.Stop();
    CSettings::GetInstance()->SetFilter2Ringgame(QByteArray());
}

void TestLobby2FilterStore::cleanupTestCase()
{
    m_Fixture.Close();
}

void TestLobby2FilterStore::goldenValueRoundTrips()
{
    const QByteArray golden = GoldenRinggame();
    QVERIFY(!golden.isEmpty());
    // Written by another (the settings synchronisation): the centre reads it.
    CSettings::GetInstance()->SetFilter2Ringgame(golden, nullptr, false);
    Settle();
    CFilterRinggameModel* pFilter = Ringgames();
    QVERIFY(pFilter);
    QVERIFY(pFilter->GetCB_GameTypeOmaha()->IsChecked());
    QVERIFY(pFilter->GetCB_QuickStoreFilterSettings()->IsChecked());
    QCOMPARE(pFilter->GetStoredValue(), golden);
    // Its next change stores it again, unchanged but for that change.
    pFilter->GetCB_QuickHideEmptyTables()->propSetChecked(true);
    pFilter->GetCB_QuickHideEmptyTables()->propSetChecked(false);
    QTRY_COMPARE_WITH_TIMEOUT(CSettings::GetInstance()->GetFilter2Ringgame(), golden, 5000);
}

// Hiding the empty tables, kept, comes back with the kept filter.
void TestLobby2FilterStore::hiddenEmptyTablesComeBack()
{
    CFilterRinggameModel* pFilter = Ringgames();
    pFilter->GetCB_QuickStoreFilterSettings()->propSetChecked(true);
    pFilter->GetCB_QuickStoreFilterSettings()->clicked();
    Settle();
    pFilter->GetCB_QuickHideEmptyTables()->propSetChecked(true);
    pFilter->GetCB_QuickHideEmptyTables()->clicked();
    Settle();
    const QByteArray kept = CSettings::GetInstance()->GetFilter2Ringgame();
    QVERIFY(!kept.isEmpty());
    CSettings::GetInstance()->SetFilter2Ringgame(QByteArray(), nullptr, false);
    Settle();
    QVERIFY(!Ringgames()->GetCB_QuickHideEmptyTables()->IsChecked());
    CSettings::GetInstance()->SetFilter2Ringgame(kept, nullptr, false);
    Settle();
    QVERIFY(Ringgames()->GetCB_QuickStoreFilterSettings()->IsChecked());
    QVERIFY(Ringgames()->GetCB_QuickHideEmptyTables()->IsChecked());
}

void TestLobby2FilterStore::uncheckedStoresEmpty()
{
    CSettings::GetInstance()->SetFilter2Ringgame(GoldenRinggame(), nullptr, false);
    Settle();
    CFilterRinggameModel* pFilter = Ringgames();
    QVERIFY(!CSettings::GetInstance()->GetFilter2Ringgame().isEmpty());
    pFilter->GetCB_QuickStoreFilterSettings()->propSetChecked(false);
    QTRY_VERIFY_WITH_TIMEOUT(CSettings::GetInstance()->GetFilter2Ringgame().isEmpty(), 5000);
    // Its own write does not replace the filter.
    Settle();
    QCOMPARE(Ringgames(), pFilter);
}

void TestLobby2FilterStore::resetStartsFromDefaults()
{
    m_Fixture.Lobby()->GetDataController()->GetMenuModel()->SetActiveMenu(LobbyEnums::MI_Ringgames);
    CSettings::GetInstance()->SetFilter2Ringgame(GoldenRinggame(), nullptr, false);
    Settle();
    QPointer<CFilterRinggameModel> pOld = Ringgames();
    QVERIFY(pOld);
    QCOMPARE(Centre()->GetFilterActive(), pOld.data());
    QSignalSpy active(Centre(), &CLobbyCenterDataModel::signal_FilterActiveChanged);

    pOld->GetPB_FilterReset()->clicked();
    QVERIFY(CSettings::GetInstance()->GetFilter2Ringgame().isEmpty());
    CFilterRinggameModel* pNew = Ringgames();
    QVERIFY(pNew && pNew != pOld.data());
    QCOMPARE(active.count(), 1);
    QCOMPARE(Centre()->GetFilterActive(), pNew);
    QVERIFY(pNew->GetCB_GameTypeIncludeAll()->IsChecked());
    QVERIFY(!pNew->GetCB_QuickStoreFilterSettings()->IsChecked());
    QVERIFY(!pNew->GetSW_FilterMoney()->IsChecked());
    // The old one goes on the next turn, not inside its own click.
    Settle();
    QVERIFY(pOld.isNull());
}

void TestLobby2FilterStore::damagedValues_data()
{
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<bool>("minOpen");
    QTest::addColumn<double>("max");

    QTest::newRow("not Base64") << QByteArray("#### not a filter %%%%") << true << 17.0;
    QTest::newRow("truncated") << GoldenRinggame().left(3000) << true << 17.0;
    QTest::newRow("NaN") << StoredWithBounds(std::numeric_limits<double>::quiet_NaN(), 4) << true << 4.0;
    QTest::newRow("1e300") << StoredWithBounds(1e300, 1e300) << true << 17.0;
    QTest::newRow("index 40") << StoredWithBounds(2, 40) << false << 17.0;
    QTest::newRow("far too large") << QByteArray(CLobbyFilterModel::MaxStoredBytes * 2, 'A') << true << 17.0;
}

void TestLobby2FilterStore::damagedValues()
{
    QFETCH(QByteArray, stored);
    QFETCH(bool, minOpen);
    QFETCH(double, max);

    CSettings::GetInstance()->SetFilter2Ringgame(stored, nullptr, false);
    Settle();
    CFilterRinggameModel* pFilter = Ringgames();
    QVERIFY(pFilter);
    QCOMPARE(pFilter->GetCB_StackRangeMin()->IsChecked(), !minOpen);
    QCOMPARE(pFilter->GetRSL_StackRange()->GetMax()->GetValue(), max);
    const double min = pFilter->GetRSL_StackRange()->GetMin()->GetValue();
    QVERIFY(min >= 0 && min <= 17);
    QVERIFY(!pFilter->GetSW_FilterMoney()->IsChecked());
    // The list keeps testing rows against it.
    pFilter->CheckTable(6, 3, GlobalDefines::MONEYTYPE_PLAY, GlobalDefines::GT_HOLDEM, GlobalDefines::LT_NO_LIMIT, ~0u,
                        ~0u, 0);
}

QTEST_MAIN(TestLobby2FilterStore)
#include "tst_lobby2filterstore.moc"
