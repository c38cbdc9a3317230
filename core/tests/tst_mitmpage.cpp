// The core's designer page "ManInTheMiddle": each control against the core
// service it tries out.
#include "CCasinoInfo.h"
#include "CManInTheMiddle.h"
#include "CManInTheMiddleDesignerPage.h"
#include "CMediatorFixture.h"
#include "CPlayerModel.h"
#include "CSettings.h"
#include "CSocketManager.h"
#include "CUpdateDialog.h"
#include "CUserInfo.h"
#include "SignalHelpers.h"

#include <QApplication>
#include <QCheckBox>
#include <QFontComboBox>
#include <QLabel>
#include <QPixmapCache>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>
#include <QTimer>

#include <memory>

namespace {
// Searches all descendants by object name and type. It gives null when either doesn't match, and
// the callers use the result unchecked, so a name must agree with the form.
template <typename T> T* Find(const QWidget* pPage, const char* name)
{
    return pPage->findChild<T*>(QLatin1String(name));
}

// QAbstractButton is the common base of push buttons, check boxes and radio buttons, so one helper
// serves them all. Unlike a simulated mouse click, click() also works on a page that was never
// shown; most tests here rely on that.
void Click(const QWidget* pPage, const char* name)
{
    Find<QAbstractButton>(pPage, name)->click();
}

// Holds the environment variable for as long as the object lives. The destructor also runs when a
// failed check leaves the test early, so the mode can't leak into the next row.
class CDeveloperMode
{
public:
    CDeveloperMode() { qputenv("KV_DESIGNER_PAGES", "1"); }
    ~CDeveloperMode() { qunsetenv("KV_DESIGNER_PAGES"); }
};

// An empty nickname logs out: the login is cleared and the player model is set to null with it.
void LogIn(const QString& nickname)
{
    CUserInfo* pUserInfo = CUserInfo::GetInstance();
    pUserInfo->SetLoggedIn(nickname);
    pUserInfo->SetPlayerModel(nickname.isEmpty() ? nullptr : CPlayerModel::GetInstance(nickname));
}
} // namespace

class TestManInTheMiddlePage : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void vipLevelCycles_data();
    void vipLevelCycles();
    void networkDialogClosesAfterTheFirstClick();
    void fakeLogin_data();
    void fakeLogin();
    void fontApplyIgnoresThePixelSize();
    void avatarRadiosFollowOtherSenders_data();
    void avatarRadiosFollowOtherSenders();
    void pixmapCacheLimit_data();
    void pixmapCacheLimit();
    void positionWindow_data();
    void positionWindow();
    void messageBoxesAllAtOnce();
    void jackpotsAndSceneSwitches();
    void designerStarterOpensOneDriver();

private:
    // One fixture serves the whole run, while its mediator may be replaced between tests by
    // init().
    std::unique_ptr<CMediatorFixture> m_pFixture;
};

void TestManInTheMiddlePage::initTestCase()
{
    m_pFixture.reset(new CMediatorFixture);
    QVERIFY(m_pFixture->IsValid());
}

void TestManInTheMiddlePage::init()
{
    // A test may have asked the mediator to shut down, as the fake login does when another player
    // is logged in. A new one is started only when there is none or the old one is going.
    if (!m_pFixture->Mediator() || m_pFixture->Mediator()->IsShuttingDown())
        QVERIFY(m_pFixture->StartMediator());
}

void TestManInTheMiddlePage::cleanup()
{
    // A failed check returns from its test at once, so windows it opened are removed here instead
    // of at the end of each test. This runs after every data row, and the next row starts logged
    // out.
    LogIn(QString());
    for (QWidget* pWindow : QApplication::topLevelWidgets())
        delete pWindow;
    SpinEventLoop();
}

// The levels form a ring of seven, 0 to 6: 5 goes to 6, and 6 goes back to 0. Levels above the
// ring also land on 0, so 9 does not become 10, nor 255 become 256.
void TestManInTheMiddlePage::vipLevelCycles_data()
{
    QTest::addColumn<bool>("loggedIn");
    QTest::addColumn<quint32>("level");
    QTest::addColumn<quint32>("next");

    QTest::newRow("0 to 1") << true << 0u << 1u;
    QTest::newRow("5 to 6") << true << 5u << 6u;
    QTest::newRow("6 back to 0") << true << 6u << 0u;
    QTest::newRow("above 6 to 0") << true << 9u << 0u;
    QTest::newRow("above 255 as a byte") << true << 255u << 0u;
    QTest::newRow("logged out: unchanged") << false << 3u << 3u;
}

void TestManInTheMiddlePage::vipLevelCycles()
{
    QFETCH(bool, loggedIn);
    QFETCH(quint32, level);
    QFETCH(quint32, next);

    CPlayerModel* pModel = CPlayerModel::GetInstance(QStringLiteral("Ada"));
    LogIn(QStringLiteral("Ada"));
    pModel->SetVipLevel(level);
    // The login is withdrawn only after the level is set, and pModel still points to Ada's model.
    // The level of 3 can therefore be read after the click to show that nobody's level was raised.
    if (!loggedIn)
        CUserInfo::GetInstance()->SetLoggedIn(QString());
    CManInTheMiddleDesignerPage page;
    Click(&page, "PB_ChangeVipLevel");
    QCOMPARE(pModel->GetVipLevel(), next);
}

void TestManInTheMiddlePage::networkDialogClosesAfterTheFirstClick()
{
    CSocketManager* pManager = m_pFixture->Mediator()->GetSocketManager();
    QVERIFY(pManager);
    // Both signals and the second click write into one list, so their order can be compared and
    // not just their number.
    QStringList journal;
    connect(pManager, &CSocketManager::signal_NetworkDialogShown, this, [&journal] { journal << "shown"; });
    connect(pManager, &CSocketManager::signal_NetworkDialogClosed, this, [&journal] { journal << "closed"; });

    CManInTheMiddleDesignerPage page;
    Click(&page, "PB_NetworkDialog");
    // The second click 3 s later, and a probe 6 s after it, when its own
    // timer has run out as well.
    bool probed = false;
    // The page is the context object of both timers, so neither fires once the page is destroyed.
    QTimer::singleShot(3000, &page, [&] {
        journal << "second click";
        Click(&page, "PB_NetworkDialog");
        QTimer::singleShot(6000, &page, [&probed] { probed = true; });
    });
    QTRY_VERIFY_WITH_TIMEOUT(journal.contains(QStringLiteral("closed")), 30000);
    // Closed by the first click's timer, not the second's: the second timer
    // comes after, finds no dialog, and does nothing.
    QTRY_VERIFY_WITH_TIMEOUT(probed, 30000);
    // The entry for the second click is written just before that click, so it stands between the
    // two "shown" entries. The single "closed" at the end proves that the later timer announced
    // nothing.
    QCOMPARE(journal, (QStringList{"shown", "second click", "shown", "closed"}));
}

// Only the first row changes who is logged in. A player already there keeps the login and causes
// one shutdown instead, and without developer mode the click has no effect.
void TestManInTheMiddlePage::fakeLogin_data()
{
    QTest::addColumn<bool>("developer");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");
    QTest::addColumn<int>("restarts");

    QTest::newRow("nobody logged in") << true << QString() << QStringLiteral("fakelogin") << 0;
    QTest::newRow("fakelogin already") << true << QStringLiteral("fakelogin") << QStringLiteral("fakelogin") << 0;
    QTest::newRow("another player") << true << QStringLiteral("Ada") << QStringLiteral("Ada") << 1;
    QTest::newRow("developer mode off") << false << QString() << QString() << 0;
}

void TestManInTheMiddlePage::fakeLogin()
{
    QFETCH(bool, developer);
    QFETCH(QString, before);
    QFETCH(QString, after);
    QFETCH(int, restarts);

    // Declared before the page, so the variable is set when the page is built and still set during
    // the click; the page is destroyed first.
    std::unique_ptr<CDeveloperMode> mode(developer ? new CDeveloperMode : nullptr);
    LogIn(before);
    CManInTheMiddleDesignerPage page;
    // The spies are created after LogIn(before), so the signals of that preparation are not
    // counted.
    QSignalSpy shutdowns(m_pFixture->Mediator(), &CManInTheMiddle::signal_ShutDown);
    QSignalSpy logins(CUserInfo::GetInstance(), &CUserInfoDataModel::signal_LoginStateChanged);
    Click(&page, "PB_FakeLogin");
    CUserInfo* pUserInfo = CUserInfo::GetInstance();
    QCOMPARE(pUserInfo->IsLoggedIn() ? pUserInfo->GetNickname() : QString(), after);
    QCOMPARE(shutdowns.size(), restarts);
    // The signal's first argument is looked at only when a shutdown is expected, because at(0) on
    // an empty spy is out of range.
    if (restarts)
        QCOMPARE(shutdowns.at(0).at(0).toBool(), true);
    // One login signal is expected when the row goes from nobody to "fakelogin"; in the other
    // three rows the login must stay as it was.
    QCOMPARE(logins.size(), before.isEmpty() && !after.isEmpty() ? 1 : 0);
}

void TestManInTheMiddlePage::fontApplyIgnoresThePixelSize()
{
    CManInTheMiddleDesignerPage page;
    // Applying changes the font of the whole application, so the old one is kept and put back at
    // the end.
    const QFont before = QApplication::font();
    auto* pCombo = Find<QFontComboBox>(&page, "FCO_Font");
    pCombo->setCurrentFont(QFont(QStringLiteral("DejaVu Sans")));
    Find<QSpinBox>(&page, "SB_FontPixelSize")->setValue(33);

    // The samples take the size, in their four styles.
    const QFont normal = Find<QLabel>(&page, "LB_FontNormal")->font();
    const QFont bold = Find<QLabel>(&page, "LB_FontBold")->font();
    const QFont italic = Find<QLabel>(&page, "LB_FontItalic")->font();
    const QFont italicBold = Find<QLabel>(&page, "LB_FontItalicBold")->font();
    // The family is compared with what the combo box reports, not with the name asked for, so the
    // result doesn't hang on that font being installed.
    QCOMPARE(normal.family(), pCombo->currentFont().family());
    for (const QFont& font : {normal, bold, italic, italicBold})
        QCOMPARE(font.pixelSize(), 33);
    QCOMPARE(normal.bold() || normal.italic(), false);
    QCOMPARE(bold.bold() && !bold.italic(), true);
    QCOMPARE(italic.italic() && !italic.bold(), true);
    QCOMPARE(italicBold.italic() && italicBold.bold(), true);

    Click(&page, "PB_FontApply");
    QCOMPARE(QApplication::font().family(), pCombo->currentFont().family());
    // A font sized in points reports a pixel size of -1. The check therefore asks only that the 33
    // of the samples has not reached the application.
    QVERIFY(QApplication::font().pixelSize() != 33);
    QCOMPARE(CSettings::GetInstance()->GetFontFamily(), pCombo->currentFont().family());
    QApplication::setFont(before);
}

void TestManInTheMiddlePage::avatarRadiosFollowOtherSenders_data()
{
    QTest::addColumn<bool>("fromPage");
    QTest::addColumn<QString>("checked");

    // The page's own change leaves its buttons as they were; any other
    // sender's moves them.
    QTest::newRow("another sender") << false << "RB_NoAvatars";
    QTest::newRow("the page itself") << true << "RB_CustomAvatars";
}

void TestManInTheMiddlePage::avatarRadiosFollowOtherSenders()
{
    QFETCH(bool, fromPage);
    QFETCH(QString, checked);

    CSettings* pSettings = CSettings::GetInstance();
    // The mode is set before the page is built, because the page takes its first checked button
    // from the setting.
    pSettings->SetAvatarDisplayMode(CUserInfo::ADM_CustomAvatars, nullptr, false);
    CManInTheMiddleDesignerPage page;
    QVERIFY(Find<QRadioButton>(&page, "RB_CustomAvatars")->isChecked());
    // With the page itself as sender the setting changes to no avatars while the button for custom
    // avatars stays checked. This is how the page avoids reacting to its own writes.
    pSettings->SetAvatarDisplayMode(CUserInfo::ADM_NoAvatars, fromPage ? &page : nullptr, false);
    QVERIFY(Find<QRadioButton>(&page, qPrintable(checked))->isChecked());

    // A click writes the setting with the page as sender.
    const QObject* pSender = nullptr;
    // The sender is read inside the slot, while the change is being announced, and kept for the
    // comparison after the click.
    connect(pSettings, &CSettings::signal_AvatarDisplayModeChanged, &page,
            [&pSender, pSettings] { pSender = pSettings->m_pSender; });
    Click(&page, "RB_CartoonAvatars");
    QCOMPARE(pSettings->GetAvatarDisplayMode(), int(CUserInfo::ADM_CartoonAvatars));
    QCOMPARE(pSender, &page);
    QVERIFY(Find<QRadioButton>(&page, "RB_CartoonAvatars")->isChecked());
}

// The spin box counts megabytes and QPixmapCache kilobytes, so a step to 20 must give a limit of
// 20480.
void TestManInTheMiddlePage::pixmapCacheLimit_data()
{
    QTest::addColumn<int>("megabytes");
    QTest::addColumn<int>("kilobytes");

    QTest::newRow("top of the range") << 2000 << 2000 * 1024;
    QTest::newRow("a step") << 20 << 20 * 1024;
    // Below the range the box stays at 10: no change, so nothing happens.
    QTest::newRow("below the range") << 1 << 1;
}

void TestManInTheMiddlePage::pixmapCacheLimit()
{
    QFETCH(int, megabytes);
    QFETCH(int, kilobytes);
    CManInTheMiddleDesignerPage page;
    // Set after the page is built, so whatever limit the page started with can't be taken for the
    // effect of the spin box. The probe of 4 by 4 pixels takes about 64 bytes and fits even into 1
    // KB.
    QPixmapCache::setCacheLimit(1);
    QPixmap picture(4, 4);
    QVERIFY(QPixmapCache::insert(QStringLiteral("probe"), picture));
    Find<QSpinBox>(&page, "SB_PixmapCache")->setValue(megabytes);
    QCOMPARE(QPixmapCache::cacheLimit(), kilobytes);
    // A new limit empties the cache.
    QPixmap found;
    // The probe survives only in the row where the limit is still 1 KB, which shows that the limit
    // was not set again.
    QCOMPARE(QPixmapCache::find(QStringLiteral("probe"), &found), kilobytes == 1);
}

void TestManInTheMiddlePage::positionWindow_data()
{
    QTest::addColumn<QStringList>("controls");
    QTest::addColumn<QString>("where");

    // "left": x at the reference's left edge; "beside": just left of it.
    QTest::newRow("to desktop, left") << QStringList{"CB_PositionDesktop", "RB_PositionLeft"} << "screen left";
    // Outside the desktop's left edge the window would be off the screen, so the same place is
    // expected as without the outside option.
    QTest::newRow("to desktop, left outside")
        << QStringList{"CB_PositionDesktop", "RB_PositionLeft", "CB_PositionHOutside"} << "screen left";
    QTest::newRow("to desktop, right, bottom")
        << QStringList{"CB_PositionDesktop", "RB_PositionRight", "RB_PositionBottom"} << "screen bottom right";
    QTest::newRow("page, left") << QStringList{"RB_PositionLeft"} << "page left";
    QTest::newRow("page, left outside") << QStringList{"RB_PositionLeft", "CB_PositionHOutside"} << "page beside";
}

void TestManInTheMiddlePage::positionWindow()
{
    QFETCH(QStringList, controls);
    QFETCH(QString, where);

    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    CManInTheMiddleDesignerPage page;
    // The 400 pixels to the left of the page leave room for the 200 pixel window in the "beside"
    // row, so the window can stand there and still lie within the screen.
    page.setGeometry(screen.left() + 400, screen.top() + 50, 274, 300);
    page.show();
    // Frame sizes are known only once the window system has shown the window, and the checks below
    // compare frames.
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    for (const QString& control : controls)
        Click(&page, qPrintable(control));

    QPointer<QWidget> pWindow = page.PositionWindow();
    QVERIFY(pWindow && pWindow->isVisible());
    QCOMPARE(pWindow->size(), QSize(200, 200));
    QVERIFY(pWindow->testAttribute(Qt::WA_DeleteOnClose));
    QVERIFY(pWindow->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    const QRect frame = pWindow->frameGeometry();
    if (where == QLatin1String("screen left")) {
        QCOMPARE(frame.left(), screen.left());
    } else if (where == QLatin1String("screen bottom right")) {
        // QRect::right() is already the last column inside: 1919 for a width of 1920 from 0. The
        // window is expected to end one pixel before that, at 1918, and likewise at the bottom.
        QCOMPARE(frame.right(), screen.right() - 1);
        QCOMPARE(frame.bottom(), screen.bottom() - 1);
    } else if (where == QLatin1String("page left")) {
        QCOMPARE(frame.left(), page.frameGeometry().left());
    } else {
        // With the page's frame at 400 and a window 200 wide, the window starts at 200 and ends at
        // 399, touching the page without covering it.
        QCOMPARE(frame.left(), page.frameGeometry().left() - frame.width());
    }
    QVERIFY(screen.contains(frame));

    // Closed, the next click makes a new one.
    QVERIFY(pWindow->close());
    // WA_DeleteOnClose deletes the window through the event loop, so the pointer turns null some
    // time after close() returns.
    QTRY_VERIFY(!pWindow);
    Click(&page, "RB_PositionHCenter");
    QVERIFY(page.PositionWindow());
}

void TestManInTheMiddlePage::messageBoxesAllAtOnce()
{
    // Made on the heap because the test deletes it halfway, to see what becomes of its boxes.
    auto* pPage = new CManInTheMiddleDesignerPage;
    const QWidgetList windows = QApplication::topLevelWidgets();
    // The windows open before the click are remembered, so the loop below collects just the boxes
    // that the click opened.
    const QSet<QWidget*> before(windows.begin(), windows.end());
    Click(pPage, "PB_MessageBoxes");
    QStringList titles;
    QList<QPointer<QWidget>> boxes;
    for (QWidget* pWindow : QApplication::topLevelWidgets()) {
        if (before.contains(pWindow) || !pWindow->isVisible())
            continue;
        titles << pWindow->windowTitle();
        QCOMPARE(pWindow->windowModality(), Qt::NonModal);
        boxes << pWindow;
    }
    // topLevelWidgets() promises no order, so the titles are sorted before they are compared.
    titles.sort();
    QCOMPARE(titles, (QStringList{"OK", "OKCancel", "OKCashier", "RetryCancel", "YesNo"}));
    // Those still open go with the page.
    delete pPage;
    SpinEventLoop();
    for (const QPointer<QWidget>& box : boxes)
        QVERIFY(!box || !box->isVisible());
}

void TestManInTheMiddlePage::jackpotsAndSceneSwitches()
{
    CSettings* pSettings = CSettings::GetInstance();
    // One switch starts on and the other off, so the page must copy both states when it is built,
    // and the clicks at the end test both directions.
    pSettings->SetShowFps(true, nullptr, false);
    pSettings->SetShowTextRect(false, nullptr, false);
    CManInTheMiddleDesignerPage page;
    QVERIFY(Find<QCheckBox>(&page, "CB_ShowFPS")->isChecked());
    QVERIFY(!Find<QCheckBox>(&page, "CB_ShowTextRect")->isChecked());

    Click(&page, "PB_LargeJackpot");
    QCOMPARE(CCasinoInfo::GetInstance()->GetBadBeatJackpotValue(), 123456789u);
    QCOMPARE(CCasinoInfo::GetInstance()->GetBadBeatJackpotMoneyType(), GlobalDefines::MONEYTYPE_EURO);
    Click(&page, "PB_SmallJackpot");
    QCOMPARE(CCasinoInfo::GetInstance()->GetBadBeatJackpotValue(), 123u);

    Click(&page, "CB_ShowFPS");
    Click(&page, "CB_ShowTextRect");
    QCOMPARE(pSettings->GetShowFps(), false);
    QCOMPARE(pSettings->GetShowTextRect(), true);
}

void TestManInTheMiddlePage::designerStarterOpensOneDriver()
{
    CManInTheMiddleDesignerPage page;
    Click(&page, "PB_DesignerStarter");
    QPointer<CUpdateDialogTest> pFirst = page.UpdateTestWindow();
    QVERIFY(pFirst && pFirst->isVisible());
    Click(&page, "PB_DesignerStarter");
    // A second click while the window is open must bring back the same object. Only after it has
    // been closed and deleted does a click make another.
    QCOMPARE(page.UpdateTestWindow(), pFirst.data());
    QVERIFY(pFirst->close());
    QTRY_VERIFY(!pFirst);
    Click(&page, "PB_DesignerStarter");
    QVERIFY(page.UpdateTestWindow());
}

QTEST_MAIN(TestManInTheMiddlePage)
#include "tst_mitmpage.moc"
