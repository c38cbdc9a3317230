// The registry of the entries' open state: it owns its items, and a list
// reply files every buddy anew, closed.
#include "CBuddyList.h"
#include "CBuddyListController.h"
#include "CBuddyListInterface.h"
#include "CDynamicWidget.h"
#include "CTestInstallation.h"
#include "CUiViewController.h"
#include "CPlayerLists.h"
#include "CTestStores.h"
#include "CUserInfo.h"
#include "SignalHelpers.h"
#include "TestPacket.h"

#include <QApplication>
#include <QSignalSpy>
#include <QTest>

namespace {
// Writes the BLST and OKAY tags, a one-byte count and then 27 bytes for each nickname: 4 + 12 + 1
// + 1 + 4 + 1 + 4. The count is cast to a byte, so 255 names are the most it can state.
QByteArray ListOf(const QList<QByteArray>& nicks)
{
    Bytes b;
    b.Tag("BLST").Tag("OKAY").U8(quint8(nicks.size()));
    for (const QByteArray& nick : nicks)
        b.U32(0).Latin1(nick, 12).U8(1).U8(0).U32(0).U8(0).U32(0);
    return b;
}
} // namespace

// The registry, the user and the player lists are shared by the whole process. cleanup() destroys
// the registry after each test or data row, so a row can count on starting with none filed.
class TestBuddyListRegistry : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void ownsItsItems_data();
    void ownsItsItems();
    void listReplyFilesEveryBuddyClosed();
    void shutdownReleasesTheRegistry();
    void opensTablesAndTournamentsOverTheWindow();

private:
    // Opened once in initTestCase() and held until the test object goes, so the later tests run
    // with the same installation.
    std::unique_ptr<CTestInstallation> m_pInstall;
};

void TestBuddyListRegistry::initTestCase()
{
    QApplication::setQuitOnLastWindowClosed(false);
    // The signal spy keeps arguments as QVariant, and value<CEvent>() can read them back only if
    // the type is registered before the signal is sent.
    CEvent::RegisterMetaType();
    m_pInstall = TestStores::OpenEnglishInstallation();
    QVERIFY(m_pInstall);
}

void TestBuddyListRegistry::cleanup()
{
    CBuddyList::DestroyInstance();
    SpinEventLoop();
}

void TestBuddyListRegistry::ownsItsItems_data()
{
    QTest::addColumn<QStringList>("steps"); // "add NAME", "again NAME" (the filed item once more), "remove NAME"
    QTest::addColumn<QStringList>("filed");

    QTest::newRow("one") << QStringList{"add bob"} << QStringList{"bob"};
    QTest::newRow("replaced") << QStringList{"add bob", "add bob"} << QStringList{"bob"};
    QTest::newRow("the same item again") << QStringList{"add bob", "again bob"} << QStringList{"bob"};
    QTest::newRow("removed") << QStringList{"add bob", "add amy", "remove bob"} << QStringList{"amy"};
    QTest::newRow("removing what is not there") << QStringList{"remove bob", "add amy"} << QStringList{"amy"};
    // The default sort is case-sensitive and puts capitals first, so BOB stands before bob in the
    // expected list.
    QTest::newRow("names differ in case") << QStringList{"add bob", "add BOB"} << QStringList{"BOB", "bob"};
}

void TestBuddyListRegistry::ownsItsItems()
{
    QFETCH(QStringList, steps);
    QFETCH(QStringList, filed);

    CBuddyList* pList = CBuddyList::GetInstance();
    QVERIFY(pList);
    for (const QString& step : steps) {
        const QString name = step.section(QLatin1Char(' '), 1);
        if (step.startsWith(QLatin1String("add "))) {
            // Read before the new item is filed. Afterwards the pointer is only compared, not
            // followed, because the registry may already have deleted the replaced item.
            CBuddyItem* pOld = pList->GetBuddy(name);
            auto* pItem = new CBuddyItem(name);
            pList->AddBuddy(pItem);
            QCOMPARE(pList->GetBuddy(name), pItem);
            QVERIFY(pOld != pItem);
        } else if (step.startsWith(QLatin1String("again "))) {
            CBuddyItem* pItem = pList->GetBuddy(name);
            QVERIFY(pItem);
            // Marks this very object. If filing it again had deleted or exchanged it, the flag
            // would not read back as set.
            pItem->SetExpanded(true);
            pList->AddBuddy(pItem);
            // Still alive and still the one filed (ASan reads it here).
            QCOMPARE(pList->GetBuddy(name), pItem);
            QVERIFY(pItem->IsExpanded());
        } else {
            // In the row that removes first, this runs on an empty registry and has to change
            // nothing.
            pList->RemoveBuddy(name);
            QVERIFY(!pList->GetBuddy(name));
        }
    }
    QStringList names;
    // These are the names the data rows use. A row with a new name needs it added here, or it is
    // missing from the result.
    for (const char* raw : {"amy", "bob", "BOB"}) {
        const QString name = QLatin1String(raw);
        if (CBuddyItem* pItem = pList->GetBuddy(name)) {
            QCOMPARE(pItem->GetNickName(), name);
            names << name;
        }
    }
    names.sort();
    QCOMPARE(names, filed);
    // Catches an item that is still held but cannot be reached through the names probed above.
    QCOMPARE(pList->Count(), filed.size());
    // A null item is ignored and does not take a place in the count.
    pList->AddBuddy(nullptr);
    QCOMPARE(pList->Count(), filed.size());
}

void TestBuddyListRegistry::listReplyFilesEveryBuddyClosed()
{
    CUserInfo::GetInstance()->SetLoggedIn(QStringLiteral("me"));
    CBuddyListInterface plugin;
    plugin.Init();
    plugin.OpenBuddyList(nullptr);
    CBuddyListController* pWindow = plugin.GetBuddyListController();
    QVERIFY(pWindow);
    QVERIFY(pWindow->ProcessBuddyList(ListOf({"alice", "bob"})));
    CBuddyList* pList = CBuddyList::GetInstance();
    QVERIFY(pList->GetBuddy(QStringLiteral("alice")) && pList->GetBuddy(QStringLiteral("bob")));
    // Both are opened first, so a closed state after the second reply can only come from filing
    // them anew.
    pList->GetBuddy(QStringLiteral("alice"))->SetExpanded(true);
    pList->GetBuddy(QStringLiteral("bob"))->SetExpanded(true);

    // alice is in both lists and carol only in this one, which covers a buddy filed again and a
    // buddy filed for the first time.
    QVERIFY(pWindow->ProcessBuddyList(ListOf({"carol", "alice"})));
    QVERIFY(!pList->GetBuddy(QStringLiteral("alice"))->IsExpanded());
    QVERIFY(!pList->GetBuddy(QStringLiteral("carol"))->IsExpanded());
    // Two and not four: the second list replaces the first, and bob is gone.
    QCOMPARE(CPlayerLists::GetInstance()->GetBuddyList().size(), 2);
    // Not a list: nothing of it is read.
    QVERIFY(!pWindow->ProcessBuddyList(QByteArray("BHID\x01OKAY", 9)));
    QCOMPARE(CPlayerLists::GetInstance()->GetBuddyList().size(), 2);
    // The controller goes with the shutdown, so pWindow must not be used after this call.
    plugin.Shutdown();
    QVERIFY(!plugin.GetBuddyListController());
}

void TestBuddyListRegistry::shutdownReleasesTheRegistry()
{
    CBuddyListInterface plugin;
    plugin.Init();
    // GetInstance() creates the registry when there is none, so the check after the shutdown has
    // to ask IsExisting() instead.
    QVERIFY(CBuddyList::GetInstance());
    QVERIFY(CBuddyList::IsExisting());
    plugin.Shutdown();
    // Released at once, not on the event loop.
    QVERIFY(!CBuddyList::IsExisting());
}

// A buddy's table or tournament opens in the other plug-ins, over the window
// while it exists.
void TestBuddyListRegistry::opensTablesAndTournamentsOverTheWindow()
{
    CUserInfo::GetInstance()->SetLoggedIn(QStringLiteral("me"));
    CBuddyListInterface plugin;
    plugin.Init();
    QSignalSpy sent(&plugin, &CPluginInterfaceFunctions::signal_SendEvent);
    plugin.OpenTable(0x01020304);
    plugin.OpenTournament(77);
    // Without a window they open over nothing.
    QCOMPARE(sent.size(), 2);
    // The table number goes out lowest byte first: 0x01020304 becomes 04 03 02 01, followed by a
    // byte of 1.
    QCOMPARE(sent.at(0).at(0).value<CEvent>().data, QByteArray("\x04\x03\x02\x01\x01", 5));
    // A tournament's number travels in targetID and not in the data.
    QCOMPARE(sent.at(1).at(0).value<CEvent>().targetID, 77u);
    for (const QList<QVariant>& arguments : sent)
        QVERIFY(!arguments.at(0).value<CEvent>().object);
    plugin.OpenBuddyList(nullptr);
    QWidget* pWindow = plugin.GetBuddyListController()->GetView()->GetDynamicWidget();
    QVERIFY(pWindow);
    // Drops the two events sent without a window, so that the indexes below start at zero again.
    sent.clear();
    plugin.OpenTable(5);
    // The largest 32-bit number has to reach targetID unchanged.
    plugin.OpenTournament(0xFFFFFFFF);
    QCOMPARE(sent.size(), 2);
    struct SWanted
    {
        const char* tags;
        quint32 target;
        QByteArray data;
    };
    const SWanted wanted[] = {{"PKRT/OPEN", 0, QByteArray("\x05\x00\x00\x00\x01", 5)},
                              {"TRNL/OPEN", 0xFFFFFFFF, QByteArray()}};
    for (int i = 0; i < 2; ++i) {
        const CEvent e = sent.at(i).at(0).value<CEvent>();
        QCOMPARE(e.Tag1Text() + QLatin1Char('/') + e.Tag2Text(), QLatin1String(wanted[i].tags));
        QCOMPARE(int(e.moduleID), 0);
        QCOMPARE(e.targetID, wanted[i].target);
        QCOMPARE(e.data, wanted[i].data);
        QCOMPARE(e.object.data(), static_cast<QObject*>(pWindow));
    }
    plugin.Shutdown();
}

QTEST_MAIN(TestBuddyListRegistry)
#include "tst_buddylistregistry.moc"
