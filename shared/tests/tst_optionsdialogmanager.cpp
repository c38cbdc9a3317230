/*
 * Checks the registry of options pages: a single shared object that keeps pages in the order they
 * were added and signals when the dialog is to be shown. It does not own the pages, so the tests
 * delete them on their own and expect the list to follow. DestroyInstance lets go of the registry
 * at once but the object dies on a later turn of the event loop, which is why cleanup and several
 * tests spin the loop afterwards. One test also covers requests made while the singletons shut
 * down.
 */
#include "COptionsDialogManager.h"
#include "COptionsPage.h"
#include "SignalHelpers.h"
#include "Singleton.h"

#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <QWidget>

namespace {
// The least a page needs to be created: only its name differs between instances, which is enough
// to tell pages apart. It adds no signals or slots, and CreatePage hands out a widget without a
// parent, which the caller has to own.
class CPage : public COptionsPage
{
public:
    explicit CPage(const QString& name, QObject* parent = nullptr) : COptionsPage(parent), m_strName(name) {}
    QString Name() const override { return m_strName; }
    QString Category() const override { return QStringLiteral("General"); }
    QString CategoryIcon() const override { return QString(); }
    QString PageIcon() const override { return QString(); }
    QWidget* CreatePage() override { return new QWidget; }
    void Apply() override {}
    void Finish() override {}

private:
    QString m_strName;
};
} // namespace

class TestOptionsDialogManager : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void pagesAddedInOrder();
    void nullPageIgnored();
    void pageAddedTwiceListedTwiceAndGoesOnce();
    void destroyedPageLeaves();
    void registryDoesNotOwnPages();
    void showEmits_data();
    void showEmits();
    void newRegistryIsEmpty();
    void releasedAtShutdownStaysReleased();
};

void TestOptionsDialogManager::cleanup()
{
    // Runs after each test. Spinning the loop carries out the pending deletion, so the next test
    // starts with a new, empty registry and no leftovers of the old one.
    COptionsDialogManager::DestroyInstance();
    SpinEventLoop();
}

void TestOptionsDialogManager::releasedAtShutdownStaysReleased()
{
    // Static, because a message handler is a plain function pointer and its lambda can capture
    // nothing. Being static, the list also outlives the call, so it is emptied first.
    static QStringList s_log;
    s_log.clear();
    const QtMessageHandler previous =
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& message) { s_log << message; });
    QPointer<COptionsDialogManager> pFirst = COptionsDialogManager::GetInstance();
    Singletons::BeginShutdown();
    COptionsDialogManager::DestroyInstance();
    // Asked for again while the shutdown runs: no new registry, one line.
    QVERIFY(!COptionsDialogManager::GetInstance());
    QVERIFY(!COptionsDialogManager::GetInstance());
    QVERIFY(!COptionsDialogManager::IsExisting());
    qInstallMessageHandler(previous);
    QCOMPARE(s_log.size(), 1);
    QVERIFY(s_log.at(0).contains(QLatin1String("COptionsDialogManager")));
    SpinEventLoop();
    // The pointer clears only after the loop has run, since the release merely schedules the
    // deletion.
    QVERIFY(!pFirst);

    // The next start makes it again.
    Singletons::EndShutdown();
    QVERIFY(COptionsDialogManager::GetInstance());
    // A release outside a shutdown, as tests do, never holds it back.
    COptionsDialogManager::DestroyInstance();
    // The order differs from the first half: here the release comes before the shutdown begins.
    // Only a release during a shutdown blocks a new registry, so this request must succeed.
    Singletons::BeginShutdown();
    QVERIFY(COptionsDialogManager::GetInstance());
    Singletons::EndShutdown();
}

void TestOptionsDialogManager::pagesAddedInOrder()
{
    // The pages live on the stack and go when the test returns, before cleanup releases the
    // registry. The registry must therefore cope with pages that vanish while it still exists.
    CPage general(QStringLiteral("general")), sound(QStringLiteral("sound")), table(QStringLiteral("table"));
    COptionsDialogManager* pManager = COptionsDialogManager::GetInstance();
    pManager->AddPage(&general);
    pManager->AddPage(&sound);
    pManager->AddPage(&table);
    const QList<COptionsPage*> pages = pManager->GetPages();
    QCOMPARE(pages, (QList<COptionsPage*>{&general, &sound, &table}));
    QCOMPARE(pages.at(1)->Name(), QStringLiteral("sound"));
}

void TestOptionsDialogManager::nullPageIgnored()
{
    COptionsDialogManager::GetInstance()->AddPage(nullptr);
    QVERIFY(COptionsDialogManager::GetInstance()->GetPages().isEmpty());
}

void TestOptionsDialogManager::pageAddedTwiceListedTwiceAndGoesOnce()
{
    CPage other(QStringLiteral("other"));
    auto* pTwice = new CPage(QStringLiteral("twice"));
    COptionsDialogManager* pManager = COptionsDialogManager::GetInstance();
    pManager->AddPage(pTwice);
    pManager->AddPage(&other);
    pManager->AddPage(pTwice);
    // Adding does not filter duplicates, so the same page fills two places. Deleting it must
    // remove both, or a dangling pointer would stay in the list.
    QCOMPARE(pManager->GetPages(), (QList<COptionsPage*>{pTwice, &other, pTwice}));
    delete pTwice;
    QCOMPARE(pManager->GetPages(), (QList<COptionsPage*>{&other}));
}

void TestOptionsDialogManager::destroyedPageLeaves()
{
    COptionsDialogManager* pManager = COptionsDialogManager::GetInstance();
    auto* pParent = new QObject;
    auto* pChild = new CPage(QStringLiteral("child"), pParent);
    auto* pLater = new CPage(QStringLiteral("later"));
    pManager->AddPage(pChild);
    pManager->AddPage(pLater);
    // A page that goes with its parent.
    delete pParent;
    QCOMPARE(pManager->GetPages(), (QList<COptionsPage*>{pLater}));
    pLater->deleteLater();
    // deleteLater needs a turn of the loop, so the list is polled for up to a second.
    QVERIFY(WaitUntil([&] { return pManager->GetPages().isEmpty(); }, 1000));
}

void TestOptionsDialogManager::registryDoesNotOwnPages()
{
    CPage page(QStringLiteral("kept"));
    QPointer<QObject> pGuard(&page);
    COptionsDialogManager::GetInstance()->AddPage(&page);
    // A parent set by the registry would make it the owner, and its deletion would take the page
    // along, here an object on the stack.
    QVERIFY(page.parent() == nullptr);
    COptionsDialogManager::DestroyInstance();
    SpinEventLoop();
    QVERIFY(!pGuard.isNull());
}

void TestOptionsDialogManager::showEmits_data()
{
    QTest::addColumn<bool>("withParent");
    QTest::addColumn<bool>("withPages");
    QTest::addColumn<bool>("throughStatic");

    QTest::newRow("null parent, no pages") << false << false << true;
    QTest::newRow("parent, no pages") << true << false << true;
    QTest::newRow("parent, pages") << true << true << true;
    QTest::newRow("null parent, member") << false << true << false;
}

void TestOptionsDialogManager::showEmits()
{
    QFETCH(bool, withParent);
    QFETCH(bool, withPages);
    QFETCH(bool, throughStatic);

    QWidget window;
    CPage page(QStringLiteral("p"));
    COptionsDialogManager* pManager = COptionsDialogManager::GetInstance();
    if (withPages)
        pManager->AddPage(&page);
    // Show has no object of its own to signal from, so the spy watches the shared instance: the
    // call must end up there, just like the member ShowDialog.
    QSignalSpy spy(pManager, &COptionsDialogManager::signal_ShowDialog);
    QWidget* pParent = withParent ? &window : nullptr;
    if (throughStatic)
        COptionsDialogManager::Show(pParent);
    else
        pManager->ShowDialog(pParent);
    QCOMPARE(spy.count(), 1);
    // The parent is passed on unchanged, null included, and the signal comes even when there are
    // no pages.
    QCOMPARE(spy.at(0).at(0).value<QWidget*>(), pParent);
}

void TestOptionsDialogManager::newRegistryIsEmpty()
{
    CPage page(QStringLiteral("p"));
    QPointer<COptionsDialogManager> pOld(COptionsDialogManager::GetInstance());
    pOld->AddPage(&page);
    QVERIFY(COptionsDialogManager::IsExisting());
    COptionsDialogManager::DestroyInstance();
    // The registry no longer counts as existing although the old object is still alive. Code that
    // kept a pointer to it has until the next turn of the loop.
    QVERIFY(!COptionsDialogManager::IsExisting());
    // Deleted on a later turn of the event loop.
    QVERIFY(!pOld.isNull());
    QTRY_VERIFY(pOld.isNull());
    // This request makes a second registry. The page is still alive but was known only to the old
    // one, so the new list is empty.
    QVERIFY(COptionsDialogManager::GetInstance()->GetPages().isEmpty());
}

QTEST_MAIN(TestOptionsDialogManager)
#include "tst_optionsdialogmanager.moc"
