// The second-generation lobby's centre: the set each menu entry shows, the
// list selection built from the active filter, and the filters kept in the
// player's settings.
#include "CCasinoInfo.h"
#include "CFilterRinggameModel.h"
#include "CLobbyCenterModel.h"
#include "CLobbyDataController.h"
#include "CLobbyFilterModel.h"
#include "CLobbyListModel.h"
#include "CLobbyMenuModel.h"
#include "CModelAbstractTable.h"
#include "CPluginInterfaceFunctions.h"
#include "CPokerLobbyInterface.h"
#include "CSettings.h"
#include "CWireWriter.h"
#include "LobbyFixture.h"
#include "LobbyTestSetup.h"

#include <QDataStream>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>

using namespace LobbyTestSetup;

namespace {

// The "LLSL" payloads sent, as the server reads them.
QList<QByteArray> ListSelections(const QSignalSpy& sent)
{
    // One payload for each LLSL packet, in the order SentPackets returns them. Packets with other
    // tags are left out, so an empty list means that no list was named while the spy was attached.
    QList<QByteArray> out;
    for (const SSentPacket& p : SentPackets(Events(sent), "LLSL"))
        out << p.payload;
    return out;
}

// A filter's stored form with the money switch as given.
QByteArray StoredFilter(bool playMoney, bool store)
{
    // The base filter class is streamed here and the result is stored under the beam, tournament
    // and sit-and-go settings alike; the test sets only the two switches, and the rest stays as
    // constructed.
    CLobbyFilterModel filter;
    filter.GetSW_FilterMoney()->SetChecked(playMoney);
    filter.GetCB_QuickStoreFilterSettings()->SetChecked(store);
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    stream << filter;
    // The settings hold the streamed bytes as base64, which is why ownSettingsWriteKeepsTheFilter
    // decodes before it reads the value back.
    return bytes.toBase64();
}

} // namespace

class TestLobby2Centre : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs initTestCase and cleanupTestCase once for the class, but init and cleanup
    // around each test and each data row. A row therefore gets a freshly started lobby with empty
    // stored filters, while the room's money set in initTestCase carries over from test to test.
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void activeSetFollowsTheMenu_data();
    void activeSetFollowsTheMenu();
    void clickOnTheActiveEntryReachesNothing();
    void selectionAfterAFilterChange_data();
    void selectionAfterAFilterChange();
    void ownSettingsWriteKeepsTheFilter();
    void foreignSettingsWriteReloadsTheFilter();
    void filterWithoutStoreBoxStoresNothing();
    void resetReplacesTheActiveFilter();
    void damagedStoredFilter_data();
    void damagedStoredFilter();
    void panelModelsAreTheLobbysOwn();
    void newConnectionNamesTheListAgain();
    void filtersOpenOnTheRoomsMoney_data();
    void filtersOpenOnTheRoomsMoney();

private:
    // Switches the room between play money only and real money. The casino info is a singleton, so
    // an existing instance is destroyed and the next GetInstance call builds one under the new
    // config value. Call it while no lobby is running, as both callers do. A failed check returns
    // from this helper alone; the failure is recorded, but the caller goes on.
    static void SetRoomMoney(bool playMoneyOnly)
    {
        QVERIFY(TestStores::SetConfig(QStringLiteral("moneytype"), QLatin1String(playMoneyOnly ? "1" : "0")));
        if (CCasinoInfo::IsExisting())
            CCasinoInfo::DestroyInstance();
        QCOMPARE(CCasinoInfo::GetInstance()->IsPlaymoneyOnly(), playMoneyOnly);
    }
    // Looked up through the fixture on each call, because a test may stop and start the lobby half
    // way through and a pointer taken before that belongs to the earlier lobby.
    CLobbyCenterModel* Centre() { return m_Fixture.Lobby()->GetDataController()->GetCenterModel(); }
    CLobbyMenuModel* Menu() { return m_Fixture.Lobby()->GetDataController()->GetMenuModel(); }
    // Runs the filters' coalescing timers and the deferred deletions.
    static void Settle()
    {
        // Timers run first, since their handlers may replace a filter and queue the old one for
        // deletion. The deferred deletions are then sent explicitly, because Qt does not promise
        // to carry them out in a nested event loop; checks that an old filter is gone rely on
        // this.
        SpinEventLoop();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    CLobbyFixture m_Fixture;
};

void TestLobby2Centre::initTestCase()
{
    QVERIFY(m_Fixture.Open());
    QVERIFY(TestStores::SetConfig(QStringLiteral("pokerlobbytype"), QStringLiteral("qml2 qml")));
    CSettings::GetInstance()->SetPokerLobbyType(QStringLiteral("qml2"));
    // A room of real money and play money, whose filters start on real
    // money; the play-money room has a test of its own.
    SetRoomMoney(false);
}

void TestLobby2Centre::init()
{
    // The stored filters are emptied before the lobby starts, so that one test's stored filter
    // cannot be loaded by the next.
    CSettings* pSettings = CSettings::GetInstance();
    pSettings->SetFilter2Ringgame(QByteArray());
    pSettings->SetFilter2Beam(QByteArray());
    pSettings->SetFilter2Tournament(QByteArray());
    pSettings->SetFilter2Sng(QByteArray());
    m_Fixture.Start();
    QCOMPARE(m_Fixture.Lobby()->GetLobbyType(), CPokerLobbyInterface::LT_QML2);
    // Lets the work queued by the start finish here, before a test attaches its spies and counts
    // signals or packets.
    Settle();
}

void TestLobby2Centre::cleanup()
{
    m_Fixture.Stop();
}

void TestLobby2Centre::cleanupTestCase()
{
    m_Fixture.Close();
}

void TestLobby2Centre::activeSetFollowsTheMenu_data()
{
    // The entry is the position in the menu and the kind is the list type in the selection. The
    // two numberings differ: beams are entry 2 but kind 4, and sit-and-goes are entry 4 but kind
    // 2.
    QTest::addColumn<int>("entry");
    QTest::addColumn<int>("kind");
    QTest::newRow("news") << 0 << 99;
    QTest::newRow("ring games") << 1 << 1;
    QTest::newRow("beams") << 2 << 4;
    QTest::newRow("tournaments") << 3 << 3;
    QTest::newRow("sit-and-goes") << 4 << 2;
    QTest::newRow("quick seating") << 5 << 0;
    QTest::newRow("others") << 6 << 0;
    QTest::newRow("options") << 7 << 0;
}

void TestLobby2Centre::activeSetFollowsTheMenu()
{
    QFETCH(int, entry);
    QFETCH(int, kind);
    CLobbyCenterModel* pCentre = Centre();
    // Start from an entry of another set, so every entry is a change.
    Menu()->SetActiveMenu(entry == 3 ? 1 : 3);
    // Attached after the preparatory change of entry, so the packet sent for that other list is
    // not counted.
    QSignalSpy sent(m_Fixture.Lobby(), &CPluginInterfaceFunctions::signal_SendEvent);
    Menu()->SetActiveMenu(entry);
    QCOMPARE(int(pCentre->GetListSelection().listType), kind);
    // The three arrays share one order, none first and then the game sets by menu entry, so one
    // index picks the matching filter, list and table. The list type cannot serve as the index,
    // since its numbering differs.
    CLobbyFilterModel* filters[] = {pCentre->GetFilterNone(), pCentre->GetFilterRinggames(), pCentre->GetFilterBeams(),
                                    pCentre->GetFilterTRNs(), pCentre->GetFilterSNGs()};
    CLobbyListModel* lists[] = {pCentre->GetListNone(), pCentre->GetListRinggames(), pCentre->GetListBeams(),
                                pCentre->GetListTRNs(), pCentre->GetListSNGs()};
    CModelAbstractTable* tables[] = {pCentre->GetTableNone(), pCentre->GetTableRinggames(), pCentre->GetTableBeams(),
                                     pCentre->GetTableTRNs(), pCentre->GetTableSNGs()};
    // Entries 1 to 4 have a set of their own, and the others share the none set: entry 2 gives
    // index 2, entry 6 gives index 0.
    const int set = entry >= 1 && entry <= 4 ? entry : 0;
    for (int i = 0; i < 5; ++i) {
        // Null is ruled out first, because two null pointers would pass the comparisons below as
        // equal.
        QVERIFY(filters[i]);
        QVERIFY(lists[i]);
        QVERIFY(tables[i]);
    }
    QCOMPARE(pCentre->GetFilterActive(), filters[set]);
    QCOMPARE(pCentre->GetListActive(), lists[set]);
    QCOMPARE(pCentre->GetTableActive(), tables[set]);
    // News shows why the none set is treated apart: the centre's selection has list type 99, while
    // the none list itself reports 0.
    QCOMPARE(lists[set]->GetCurrentListType(), set == 0 ? 0 : kind);
    // The four game kinds build the selection and their list keeps it; the
    // none list keeps none.
    const ListSelectionStruct& s = pCentre->GetListSelection();
    const ListSelectionStruct& kept = lists[set]->GetListSelection();
    if (set == 0) {
        QCOMPARE(int(kept.listType), 0);
        QCOMPARE(int(kept.extraFlags), 0);
    } else {
        QCOMPARE(int(s.extraFlags), 15);
        QCOMPARE(int(s.mixedList), 1);
        // The first 8 bytes of both structures are compared raw, which covers whatever fields lie
        // there without naming them. The number depends on the structure's layout and must be
        // revisited if that changes.
        QCOMPARE(QByteArray(reinterpret_cast<const char*>(&kept), 8), QByteArray(reinterpret_cast<const char*>(&s), 8));
    }
    // A game kind names its list to the server; the pages without one name
    // nothing.
    const QList<QByteArray> selections = ListSelections(sent);
    QCOMPARE(selections.isEmpty(), set == 0);
    for (const QByteArray& payload : selections) {
        // The length is 4 bytes of tag, 1 of list type, 2 of game types, 1 of money types, 2 of
        // limit types and 1 of extra flags, 11 in all. That puts the list type at offset 4 and the
        // extra flags at offset 10.
        QCOMPARE(payload.size(), 11);
        QCOMPARE(int(quint8(payload.at(4))), kind);
        QCOMPARE(int(quint8(payload.at(10))), 15);
    }
}

void TestLobby2Centre::clickOnTheActiveEntryReachesNothing()
{
    CLobbyCenterModel* pCentre = Centre();
    // The first click makes tournaments the active entry before any spy exists; the second click,
    // on the same button, is the one under test.
    Menu()->GetPB_TRNs()->clicked();
    QCOMPARE(pCentre->GetListActive(), pCentre->GetListTRNs());
    QSignalSpy filters(pCentre, &CLobbyCenterDataModel::signal_FilterActiveChanged);
    QSignalSpy lists(pCentre, &CLobbyCenterDataModel::signal_ListActiveChanged);
    QSignalSpy sent(m_Fixture.Lobby(), &CPluginInterfaceFunctions::signal_SendEvent);
    Menu()->GetPB_TRNs()->clicked();
    // A delayed reaction would otherwise arrive after the counts were taken and go unnoticed.
    Settle();
    QCOMPARE(filters.count(), 0);
    QCOMPARE(lists.count(), 0);
    QCOMPARE(ListSelections(sent), QList<QByteArray>());
    // Clicking the active entry must not toggle it off either.
    QVERIFY(Menu()->GetPB_TRNs()->IsChecked());
}

void TestLobby2Centre::selectionAfterAFilterChange_data()
{
    QTest::addColumn<int>("entry");
    QTest::addColumn<bool>("playMoney");
    QTest::newRow("ring games, play money") << 1 << true;
    // Filters start on real money in this room, so this row ends where it began and expects no
    // packet.
    QTest::newRow("ring games, real money") << 1 << false;
    QTest::newRow("beams") << 2 << true;
    QTest::newRow("tournaments") << 3 << true;
    QTest::newRow("sit-and-goes") << 4 << true;
}

void TestLobby2Centre::selectionAfterAFilterChange()
{
    QFETCH(int, entry);
    QFETCH(bool, playMoney);
    CLobbyCenterModel* pCentre = Centre();
    Menu()->SetActiveMenu(entry);
    CLobbyFilterModel* pFilter = pCentre->GetFilterActive();
    QVERIFY(pFilter);
    QSignalSpy changed(pFilter, &CLobbyFilterModel::signal_FilterChanged);
    QSignalSpy sent(m_Fixture.Lobby(), &CPluginInterfaceFunctions::signal_SendEvent);
    // As the page does it: twice in one turn, announced once.
    pFilter->GetSW_FilterMoney()->propSetChecked(!playMoney);
    // The second write leaves the switch at the row's value. In the real money row it goes on and
    // then off again, so the selection built afterwards equals the one already sent.
    pFilter->GetSW_FilterMoney()->propSetChecked(playMoney);
    // The wait succeeds only on a signal emitted from now on, so it also shows that the
    // announcement comes later from the event loop and not from within the two writes.
    QVERIFY(changed.wait(5000));
    // Gives a second announcement the chance to appear before the count is checked.
    Settle();
    QCOMPARE(changed.count(), 1);
    const ListSelectionStruct& s = pCentre->GetListSelection();
    QCOMPARE(int(s.extraFlags), 15);
    QCOMPARE(int(s.mixedList), 1);
    // Play money alone is 1. Real money is 6, the value that goes with both dollar and euro being
    // accepted in filtersOpenOnTheRoomsMoney.
    QCOMPARE(int(s.moneyTypeFlags), playMoney ? 1 : 6);
    QCOMPARE(int(s.gameTypeFlags), int(pFilter->GetGameTypeFlags()));
    QCOMPARE(int(s.limitTypeFlags), int(pFilter->GetLimitTypeFlags()));
    // The active list keeps it and sent it when it changed, as the server
    // reads it.
    const ListSelectionStruct& kept = pCentre->GetListActive()->GetListSelection();
    QCOMPARE(QByteArray(reinterpret_cast<const char*>(&kept), 8), QByteArray(reinterpret_cast<const char*>(&s), 8));
    const QList<QByteArray> selections = ListSelections(sent);
    // A packet goes out only if the selection differs from the one the list keeps. The guard below
    // also keeps last() from being called on an empty list.
    QCOMPARE(selections.isEmpty(), !playMoney);
    if (playMoney)
        QCOMPARE(selections.last(), CWireWriter()
                                        .WriteTag("LLSL")
                                        .WriteU8(s.listType)
                                        .WriteU16(s.gameTypeFlags)
                                        .WriteU8(playMoney ? 1 : 6)
                                        .WriteU16(s.limitTypeFlags)
                                        .WriteU8(15)
                                        .Data());
}

void TestLobby2Centre::ownSettingsWriteKeepsTheFilter()
{
    CLobbyCenterModel* pCentre = Centre();
    Menu()->SetActiveMenu(1);
    // A QPointer turns null when its object is deleted, so the checks at the end can tell a
    // surviving filter from a new one at the same address.
    QPointer<CLobbyFilterModel> pFilter = pCentre->GetFilterRinggames();
    pFilter->GetCB_QuickStoreFilterSettings()->propSetChecked(true);
    pFilter->GetSW_FilterMoney()->propSetChecked(true);
    // Attaching the spy after both writes is early enough, because the filter is stored later,
    // from the event loop.
    QSignalSpy stored(CSettings::GetInstance(), &CSettingsBase::signal_Filter2RinggameChanged);
    QVERIFY(stored.wait(5000));
    // If the write had replaced the filter, the old one would be deleted here and the QPointer
    // would be null.
    Settle();
    // The stored value reads back as the filter was.
    const QByteArray value = CSettings::GetInstance()->GetFilter2Ringgame();
    QVERIFY(!value.isEmpty());
    CFilterRinggameModel reread;
    QDataStream in(QByteArray::fromBase64(value));
    in >> reread;
    // The stream reports Ok only if it never ran past the end of the stored bytes, so this catches
    // a writer and a reader that disagree on the format.
    QCOMPARE(in.status(), QDataStream::Ok);
    QVERIFY(reread.GetSW_FilterMoney()->IsChecked());
    QVERIFY(reread.GetCB_QuickStoreFilterSettings()->IsChecked());
    QVERIFY(pFilter);
    QCOMPARE(pCentre->GetFilterRinggames(), pFilter.data());
    QCOMPARE(pCentre->GetFilterActive(), pFilter.data());
}

void TestLobby2Centre::foreignSettingsWriteReloadsTheFilter()
{
    CLobbyCenterModel* pCentre = Centre();
    Menu()->SetActiveMenu(2);
    QPointer<CLobbyFilterModel> pOld = pCentre->GetFilterBeams();
    QSignalSpy active(pCentre, &CLobbyCenterDataModel::signal_FilterActiveChanged);
    // The settings synchronisation, for example.
    CSettings::GetInstance()->SetFilter2Beam(StoredFilter(true, true), nullptr, true);
    // Fetched with no event loop run in between: the setter has already put the new filter in
    // place when it returns, and the selection checked below has been rebuilt from it.
    CLobbyFilterModel* pNew = pCentre->GetFilterBeams();
    QVERIFY(pNew != pOld.data());
    QVERIFY(pNew->GetSW_FilterMoney()->IsChecked());
    QCOMPARE(pCentre->GetFilterActive(), pNew);
    QCOMPARE(active.count(), 1);
    QCOMPARE(int(pCentre->GetListSelection().moneyTypeFlags), 1);
    Settle();
    // The old filter is gone only after the deferred deletions have run.
    QVERIFY(!pOld);
    // Another kind's value leaves this kind's filter alone.
    CSettings::GetInstance()->SetFilter2Sng(StoredFilter(true, true), nullptr, true);
    QCOMPARE(pCentre->GetFilterBeams(), pNew);
}

void TestLobby2Centre::filterWithoutStoreBoxStoresNothing()
{
    CSettings::GetInstance()->SetFilter2Tournament(StoredFilter(true, true), nullptr, true);
    CLobbyCenterModel* pCentre = Centre();
    CLobbyFilterModel* pFilter = pCentre->GetFilterTRNs();
    // Confirms that the stored filter was loaded, since unticking a box that was already off would
    // prove nothing.
    QVERIFY(pFilter->GetCB_QuickStoreFilterSettings()->IsChecked());
    pFilter->GetCB_QuickStoreFilterSettings()->propSetChecked(false);
    QSignalSpy changed(pFilter, &CLobbyFilterModel::signal_FilterChanged);
    QVERIFY(changed.wait(5000));
    // Unticking the box also removes what was stored before. This write is the lobby's own, so the
    // filter object stays the same.
    QCOMPARE(CSettings::GetInstance()->GetFilter2Tournament(), QByteArray());
    QCOMPARE(pCentre->GetFilterTRNs(), pFilter);
}

void TestLobby2Centre::resetReplacesTheActiveFilter()
{
    // Play money is stored first so that the reset has something visible to undo.
    CSettings::GetInstance()->SetFilter2Sng(StoredFilter(true, true), nullptr, true);
    CLobbyCenterModel* pCentre = Centre();
    Menu()->SetActiveMenu(4);
    QPointer<CLobbyFilterModel> pOld = pCentre->GetFilterActive();
    QVERIFY(pOld->GetSW_FilterMoney()->IsChecked());
    QSignalSpy active(pCentre, &CLobbyCenterDataModel::signal_FilterActiveChanged);
    // The page's reset button: the filter is replaced inside its own signal.
    pOld->GetPB_FilterReset()->clicked();
    // The replacement is complete when the click returns. The old filter must outlive the signal
    // it is still emitting, so its deletion is deferred and checked only after Settle.
    QCOMPARE(active.count(), 1);
    CLobbyFilterModel* pNew = pCentre->GetFilterActive();
    QCOMPARE(pNew, pCentre->GetFilterSNGs());
    QVERIFY(pNew != pOld.data());
    // Back to the money of the room, which initTestCase set to real money; the stored value is
    // emptied too, so a later start would not bring play money back.
    QVERIFY(!pNew->GetSW_FilterMoney()->IsChecked());
    QCOMPARE(CSettings::GetInstance()->GetFilter2Sng(), QByteArray());
    QCOMPARE(int(pCentre->GetListSelection().moneyTypeFlags), 6);
    Settle();
    QVERIFY(!pOld);
}

void TestLobby2Centre::damagedStoredFilter_data()
{
    QTest::addColumn<QByteArray>("stored");
    const QByteArray good = QByteArray::fromBase64(StoredFilter(true, true));
    QTest::newRow("not base64") << QByteArray("%%%% not a filter %%%%");
    // The raw bytes are cut and then encoded again, so the base64 itself is valid and the damage
    // shows only when the filter is streamed in.
    QTest::newRow("cut short") << good.left(good.size() / 2).toBase64();
    QTest::newRow("one byte") << good.left(1).toBase64();
    QTest::newRow("a huge length") << QByteArray("/////w==");
}

void TestLobby2Centre::damagedStoredFilter()
{
    QFETCH(QByteArray, stored);
    CSettings::GetInstance()->SetFilter2Ringgame(stored, nullptr, true);
    CLobbyFilterModel* pFilter = Centre()->GetFilterRinggames();
    QVERIFY(pFilter);
    // The filter behind the cut rows had both switches on, so finding both off shows that the
    // defaults apply and no half-read value remains.
    QVERIFY(!pFilter->GetSW_FilterMoney()->IsChecked());
    QVERIFY(!pFilter->GetCB_QuickStoreFilterSettings()->IsChecked());
}

void TestLobby2Centre::panelModelsAreTheLobbysOwn()
{
    CLobbyDataController* pData = m_Fixture.Lobby()->GetDataController();
    QCOMPARE(pData->GetTableWidgetModel(), Centre()->GetTableWidgetModel());
    QCOMPARE(pData->GetBeamWidgetModel(), Centre()->GetBeamModel());
    // Read by name through Qt's property system, the route QML takes, and it must lead to the same
    // object as the getter.
    QCOMPARE(Centre()->property("TrnWidgetModel").value<QObject*>(), Centre()->GetTrnWidgetModel());
}

void TestLobby2Centre::newConnectionNamesTheListAgain()
{
    Menu()->SetActiveMenu(3);
    QSignalSpy sent(m_Fixture.Lobby(), &CPluginInterfaceFunctions::signal_SendEvent);
    // A reconnection: the server streams nothing until the list is named.
    m_Fixture.Lobby()->ConnectionEstablished(2);
    const QList<QByteArray> selections = ListSelections(sent);
    // Exactly one packet, naming the tournament list, although neither the menu nor the filter
    // changed.
    QCOMPARE(selections.size(), 1);
    QCOMPARE(int(quint8(selections.first().at(4))), 3);
    sent.clear();
    // News has no list to name, so neither the change to it nor the next connection may send a
    // selection.
    Menu()->SetActiveMenu(0);
    m_Fixture.Lobby()->ConnectionEstablished(3);
    QCOMPARE(ListSelections(sent), QList<QByteArray>());
}

// The generated main needs only the class declaration, so it can stand before the last two
// definitions.
QTEST_MAIN(TestLobby2Centre)
void TestLobby2Centre::filtersOpenOnTheRoomsMoney_data()
{
    QTest::addColumn<bool>("playMoneyOnly");
    QTest::newRow("play-money room") << true;
    QTest::newRow("real-money room") << false;
}

// Every list opens on the money its room plays, again after a reset; a
// filter the player stored keeps the side it was stored with.
void TestLobby2Centre::filtersOpenOnTheRoomsMoney()
{
    QFETCH(bool, playMoneyOnly);
    // The lobby is stopped before the room's money changes, so that the one started next builds
    // its filters under the new value.
    m_Fixture.Stop();
    SetRoomMoney(playMoneyOnly);
    m_Fixture.Start();
    Settle();
    for (int entry : {1, 2, 3, 4}) {
        Menu()->SetActiveMenu(entry);
        CLobbyFilterModel* pFilter = Centre()->GetFilterActive();
        QVERIFY(pFilter);
        QCOMPARE(pFilter->GetSW_FilterMoney()->IsChecked(), playMoneyOnly);
        QCOMPARE(pFilter->CheckMoneyType(GlobalDefines::MONEYTYPE_PLAY), playMoneyOnly);
        QCOMPARE(pFilter->CheckMoneyType(GlobalDefines::MONEYTYPE_DOLLAR), !playMoneyOnly);
        QCOMPARE(pFilter->CheckMoneyType(GlobalDefines::MONEYTYPE_EURO), !playMoneyOnly);
        QCOMPARE(int(Centre()->GetListSelection().moneyTypeFlags), playMoneyOnly ? 1 : 6);
    }
    // The loop ended on entry 4, so this resets the sit-and-go filter. The reset puts a new filter
    // in place, which is why the active one is fetched again below.
    Centre()->GetFilterActive()->GetPB_FilterReset()->clicked();
    Settle();
    QCOMPARE(Centre()->GetFilterActive()->GetSW_FilterMoney()->IsChecked(), playMoneyOnly);

    // The other side, stored by the player, comes back as stored.
    CSettings::GetInstance()->SetFilter2Tournament(StoredFilter(!playMoneyOnly, true), nullptr, true);
    Settle();
    QCOMPARE(Centre()->GetFilterTRNs()->GetSW_FilterMoney()->IsChecked(), !playMoneyOnly);

    // Puts the room back to real money for whatever test runs next, and leaves a lobby running for
    // cleanup to stop.
    m_Fixture.Stop();
    SetRoomMoney(false);
    m_Fixture.Start();
}

#include "tst_lobby2centre.moc"
