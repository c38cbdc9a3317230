/*
 * Exercises the Globals helpers that install the application proxy, place and show windows, choose
 * a text colour and read yes/no texts. The proxy tests write a settings text into the
 * configuration database of a temporary installation, open the stores and let the CConfig
 * singleton read it before the helper runs. The application proxy and CConfig are process-wide, so
 * init and cleanup put them back around each test row. Window placement is tested twice: as pure
 * arithmetic on rectangles, and with real windows on the primary screen, where frames and the free
 * area come from the platform.
 */
#include "CConfig.h"
#include "CTestInstallation.h"
#include "CTestStores.h"
#include "GlobalsHelpers.h"
#include "Pathes.h"
#include "SignalHelpers.h"

#include <QGuiApplication>
#include <QNetworkProxy>
#include <QScreen>
#include <QTest>
#include <QWidget>

#include <memory>

using Outside = QFlags<GlobalDefines::ScreenPositionOutside>;
// QTest::addColumn and QFETCH carry values through QVariant, which needs these types declared as
// meta-types.
Q_DECLARE_METATYPE(Outside)
Q_DECLARE_METATYPE(Qt::Alignment)

class TestGlobalsHelpers : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void applicationProxy_data();
    void applicationProxy();
    void absentMembersKeepTheProxyInForce();
    void refusedSettingsLeaveTheProxyAlone();
    void calculateScreenPosition_data();
    void calculateScreenPosition();
    void setToScreenPosition();
    void setToScreenPositionSkipsUnsuitableWindows();
    void setToScreenPositionShrinksToTheArea_data();
    void setToScreenPositionShrinksToTheArea();
    void popupWidget();
    void idealTextColor_data();
    void idealTextColor();
    void toBool_data();
    void toBool();

private:
    // Builds an installation whose configuration holds only the given proxy text, and returns
    // false if any step fails. Call it at most once per test; cleanup takes everything down again.
    bool LoadConfig(const QString& proxySettings);

    // Null unless the test called LoadConfig; cleanup uses that to decide whether there are stores
    // to close.
    std::unique_ptr<CTestInstallation> m_pInstall;
};

void TestGlobalsHelpers::init()
{
    // QtTest calls init before each data row, so no row inherits a proxy from the one before. Rows
    // such as "no host" rely on it, because absent members are filled from the proxy in force.
    QNetworkProxy::setApplicationProxy(QNetworkProxy());
}

void TestGlobalsHelpers::cleanup()
{
    // The order matters: the configuration object goes first and pending events are handled, then
    // the stores are closed, and only then does the installation under them go. This also runs
    // after a failed check, since QVERIFY merely returns from the test method.
    CConfig::DestroyInstance();
    SpinEventLoop();
    if (m_pInstall) {
        TestStores::CloseAll();
        m_pInstall.reset();
    }
    QNetworkProxy::setApplicationProxy(QNetworkProxy());
}

bool TestGlobalsHelpers::LoadConfig(const QString& proxySettings)
{
    m_pInstall.reset(new CTestInstallation);
    if (!m_pInstall->IsValid())
        return false;
    // The parameter lists pair up with the statements: none for the DELETE, two for the INSERT.
    // Clearing the table first leaves the proxy row as the only one, and it is in place before the
    // stores are opened.
    if (!TestStores::Exec(Pathes::ConfigDB(),
                          {QStringLiteral("DELETE FROM tbl_config"),
                           QStringLiteral("INSERT INTO tbl_config (COV_cKey, COV_cValue) VALUES (?, ?)")},
                          {{}, {QStringLiteral("proxysettings"), proxySettings}}))
        return false;
    if (!TestStores::OpenAll())
        return false;
    // Confirms that the singleton really serves this text, so that a later failure points at the
    // proxy helper and not at the setup.
    return CConfig::GetInstance()->GetProxySettings() == proxySettings;
}

void TestGlobalsHelpers::applicationProxy_data()
{
    QTest::addColumn<QString>("json");
    QTest::addColumn<bool>("installed");
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("host");
    QTest::addColumn<int>("port");
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("password");

    // Type names are matched without regard to case: "HTTP", "Socks5" and "httpcaching" are all
    // accepted.
    QTest::newRow("http in capitals") << R"({"host":"proxy.local","port":8080,"type":"HTTP"})" << true
                                      << int(QNetworkProxy::HttpProxy) << "proxy.local" << 8080 << ""
                                      << "";
    QTest::newRow("socks5 with a user")
        << R"({"host":"s.local","port":1080,"user":"me","password":"pw","type":"Socks5"})" << true
        << int(QNetworkProxy::Socks5Proxy) << "s.local" << 1080 << "me"
        << "pw";
    QTest::newRow("http caching") << R"({"host":"c","port":3128,"type":"httpcaching"})" << true
                                  << int(QNetworkProxy::HttpCachingProxy) << "c" << 3128 << ""
                                  << "";
    QTest::newRow("ftp caching") << R"({"host":"f","port":21,"type":"FtpCaching"})" << true
                                 << int(QNetworkProxy::FtpCachingProxy) << "f" << 21 << ""
                                 << "";
    // The port must be a JSON number; a text is refused even when it spells a valid one.
    QTest::newRow("port as a text") << R"({"host":"proxy.local","port":"8080","type":"http"})" << false << 0 << "" << 0
                                    << ""
                                    << "";
    QTest::newRow("unknown type") << R"({"host":"proxy.local","port":8080,"type":"noproxy"})" << false << 0 << "" << 0
                                  << ""
                                  << "";
    // Refused only because init left a proxy without a host. absentMembersKeepTheProxyInForce
    // shows the same gap being filled when a host is already set.
    QTest::newRow("no host") << R"({"port":8080,"type":"http"})" << false << 0 << "" << 0 << ""
                             << "";
    QTest::newRow("no port") << R"({"host":"proxy.local","type":"http"})" << false << 0 << "" << 0 << ""
                             << "";
    // No settings at all counts as "nothing installed", with the same result as unreadable ones.
    QTest::newRow("empty") << "" << false << 0 << "" << 0 << ""
                           << "";
    QTest::newRow("broken json") << R"({"host":"proxy.local",)" << false << 0 << "" << 0 << ""
                                 << "";
    QTest::newRow("not an object") << R"(["proxy.local",8080])" << false << 0 << "" << 0 << ""
                                   << "";
    // A repeated member makes the whole text invalid, although the second "port" taken alone would
    // be usable.
    QTest::newRow("a member named twice")
        << R"({"host":"proxy.local","port":{"n":[1]},"port":8080,"type":"http"})" << false << 0 << "" << 0 << ""
        << "";
}

void TestGlobalsHelpers::applicationProxy()
{
    QFETCH(QString, json);
    QFETCH(bool, installed);
    QFETCH(int, type);
    QFETCH(QString, host);
    QFETCH(int, port);
    QFETCH(QString, user);
    QFETCH(QString, password);

    QVERIFY(LoadConfig(json));
    // Taken after LoadConfig, so the comparison covers only what SetApplicationProxy itself
    // changes.
    const QNetworkProxy before = QNetworkProxy::applicationProxy();
    QCOMPARE(Globals::SetApplicationProxy(), installed);
    const QNetworkProxy proxy = QNetworkProxy::applicationProxy();
    if (installed) {
        QCOMPARE(int(proxy.type()), type);
        QCOMPARE(proxy.hostName(), host);
        QCOMPARE(int(proxy.port()), port);
        QCOMPARE(proxy.user(), user);
        QCOMPARE(proxy.password(), password);
    } else {
        // A refusal must leave the proxy exactly as it was, not reset it or fill in part of it.
        QCOMPARE(proxy, before);
    }
}

void TestGlobalsHelpers::absentMembersKeepTheProxyInForce()
{
    // All five parts get distinctive old values, so each one that survives can be told from a
    // default.
    QNetworkProxy::setApplicationProxy(QNetworkProxy(QNetworkProxy::HttpProxy, QStringLiteral("old.host"), 1000,
                                                     QStringLiteral("olduser"), QStringLiteral("oldpw")));
    // Only the port is given. Type, host, user and password have to come from the proxy set above,
    // and the call still counts as successful.
    QVERIFY(LoadConfig(QStringLiteral(R"({"port":9000})")));
    QVERIFY(Globals::SetApplicationProxy());
    const QNetworkProxy proxy = QNetworkProxy::applicationProxy();
    QCOMPARE(proxy.type(), QNetworkProxy::HttpProxy);
    QCOMPARE(proxy.hostName(), QStringLiteral("old.host"));
    QCOMPARE(proxy.port(), quint16(9000));
    QCOMPARE(proxy.user(), QStringLiteral("olduser"));
    QCOMPARE(proxy.password(), QStringLiteral("oldpw"));
}

void TestGlobalsHelpers::refusedSettingsLeaveTheProxyAlone()
{
    // A type other than the default, so a reset to the default proxy would be caught as well as a
    // partly applied new one.
    const QNetworkProxy before(QNetworkProxy::Socks5Proxy, QStringLiteral("kept.host"), 1080);
    QNetworkProxy::setApplicationProxy(before);
    // Host and port are read before the type is refused.
    QVERIFY(LoadConfig(QStringLiteral(R"({"host":"new.host","port":8080,"type":"gopher"})")));
    QVERIFY(!Globals::SetApplicationProxy());
    QCOMPARE(QNetworkProxy::applicationProxy(), before);
}

void TestGlobalsHelpers::calculateScreenPosition_data()
{
    QTest::addColumn<QRect>("window");
    QTest::addColumn<QRect>("reference");
    QTest::addColumn<QRect>("screen");
    QTest::addColumn<Qt::Alignment>("alignment");
    QTest::addColumn<Outside>("outside");
    QTest::addColumn<QPoint>("expected");

    // Only the window's size matters in most rows; its position counts only where the function has
    // to hand it back unchanged.
    const QRect win(0, 0, 100, 50);
    const QRect ref(500, 300, 300, 200); // right 799, bottom 499
    const QRect full(0, 0, 1920, 1080);
    const Outside none;
    const Outside horizontal(GlobalDefines::SPO_Horizontal);
    const Outside vertical(GlobalDefines::SPO_Vertical);

    // Without an outside flag the window's edge lies on the same edge of the reference: x = 500, y
    // = 300.
    QTest::newRow("left top inside") << win << ref << full << (Qt::AlignLeft | Qt::AlignTop) << none
                                     << QPoint(500, 300);
    // With the horizontal flag the window stands to the left of the reference: 500 - 100 = 400.
    QTest::newRow("left top beside") << win << ref << full << (Qt::AlignLeft | Qt::AlignTop) << horizontal
                                     << QPoint(400, 300);
    // QRect::right() is left + width - 1, so the reference ends at 799 and x = 799 - 100 = 699. No
    // vertical alignment is given, so y is the top of the area, 0.
    QTest::newRow("right inside") << win << ref << full << Qt::Alignment(Qt::AlignRight) << none << QPoint(699, 0);
    QTest::newRow("right beside") << win << ref << full << Qt::Alignment(Qt::AlignRight) << horizontal
                                  << QPoint(799, 0);
    // Half of the free space goes on each side: (400 - 100) / 2 = 150 and (300 - 50) / 2 = 125.
    QTest::newRow("centre") << win << QRect(0, 0, 400, 300) << QRect(0, 0, 1920, 1080)
                            << (Qt::AlignHCenter | Qt::AlignVCenter) << none << QPoint(150, 125);
    // Integer division drops the half: 301 / 2 = 150 and 251 / 2 = 125.
    QTest::newRow("centre of an odd width truncates")
        << win << QRect(0, 0, 401, 301) << full << (Qt::AlignHCenter | Qt::AlignVCenter) << none << QPoint(150, 125);
    // The button's right is 679 and its bottom 429. The vertical flag moves only y outside, so x =
    // 679 - 100 = 579 and the window's top is at 429.
    QTest::newRow("under a button, right edges")
        << win << QRect(600, 400, 80, 30) << full << (Qt::AlignRight | Qt::AlignBottom) << vertical << QPoint(579, 429);
    QTest::newRow("above the reference") << win << ref << full << (Qt::AlignLeft | Qt::AlignTop) << vertical
                                         << QPoint(500, 250);
    QTest::newRow("bottom inside") << win << ref << full << (Qt::AlignLeft | Qt::AlignBottom) << none
                                   << QPoint(500, 449);
    QTest::newRow("both beside") << win << ref << full << (Qt::AlignLeft | Qt::AlignTop) << (horizontal | vertical)
                                 << QPoint(400, 250);
    // An axis without an alignment flag falls back to the edge of the area, here 100, and not to
    // the reference or the window's old position.
    QTest::newRow("no horizontal flag, area left wins")
        << win << ref << QRect(100, 0, 1820, 1080) << Qt::Alignment(Qt::AlignTop) << none << QPoint(100, 300);
    QTest::newRow("no flags at all") << win << ref << full << Qt::Alignment() << none << QPoint(0, 0);
    // Conflicting flags have a fixed precedence of left, then right, then centre; this row and the
    // next pin it down.
    QTest::newRow("left wins over right")
        << win << ref << full << (Qt::AlignLeft | Qt::AlignRight | Qt::AlignTop) << none << QPoint(500, 300);
    QTest::newRow("right wins over centre")
        << win << ref << full << (Qt::AlignRight | Qt::AlignHCenter | Qt::AlignTop) << none << QPoint(699, 300);
    // The 500,300 of the empty rectangle is ignored. Aligned to the screen, x = 1919 - 100 = 1819
    // and y = 1079 - 50 = 1029.
    QTest::newRow("empty reference takes the screen")
        << win << QRect(500, 300, 0, 0) << full << (Qt::AlignRight | Qt::AlignBottom) << none << QPoint(1819, 1029);
    // Aligned left, x would be 1900; it is pulled back to 1919 - 100 = 1819 so the window stays in
    // the area.
    QTest::newRow("held inside on the right")
        << win << QRect(1900, 10, 20, 20) << full << (Qt::AlignLeft | Qt::AlignTop) << none << QPoint(1819, 10);
    // Beside the reference, x would be 50 - 100 = -50; it is raised to the area's left edge.
    QTest::newRow("held inside on the left")
        << win << QRect(50, 10, 20, 20) << full << (Qt::AlignLeft | Qt::AlignTop) << horizontal << QPoint(0, 10);
    // Both limits cannot hold here: the right one would demand 1919 - 3000 = -1081. The left edge
    // wins, which keeps the start of the window, with its title, reachable.
    QTest::newRow("wider than the area, its left edge on it")
        << QRect(0, 0, 3000, 50) << ref << full << (Qt::AlignLeft | Qt::AlignTop) << none << QPoint(0, 300);
    // Centring gives y = (1080 - 1200) / 2 = -60, which is raised to 0; x = (1920 - 100) / 2 = 910
    // is unaffected.
    QTest::newRow("taller than the area, centred, its top edge on it")
        << QRect(0, 0, 100, 1200) << QRect() << full << Qt::Alignment(Qt::AlignCenter) << none << QPoint(910, 0);
    // The right limit alone would give 1919 - 1920 = -1; the left limit has the last word and
    // keeps x at 0.
    QTest::newRow("as wide as the area, centred")
        << QRect(0, 0, 1920, 50) << QRect() << full << Qt::Alignment(Qt::AlignCenter) << none << QPoint(0, 515);
    // A window without a size cannot be aligned, so its own position comes back.
    QTest::newRow("invalid window stays")
        << QRect(30, 40, 0, 0) << ref << full << (Qt::AlignLeft | Qt::AlignTop) << none << QPoint(30, 40);
    // With neither a reference nor a screen area there is nothing to compute from, and the
    // window's position is returned.
    QTest::newRow("nothing valid to align to")
        << QRect(30, 40, 100, 50) << QRect() << QRect() << (Qt::AlignLeft | Qt::AlignTop) << none << QPoint(30, 40);
}

void TestGlobalsHelpers::calculateScreenPosition()
{
    QFETCH(QRect, window);
    QFETCH(QRect, reference);
    QFETCH(QRect, screen);
    QFETCH(Qt::Alignment, alignment);
    QFETCH(Outside, outside);
    QFETCH(QPoint, expected);
    QCOMPARE(Globals::CalculateScreenPosition(window, reference, screen, alignment, outside), expected);
}

void TestGlobalsHelpers::setToScreenPosition()
{
    QScreen* pScreen = QGuiApplication::primaryScreen();
    QVERIFY(pScreen);
    const QRect area = pScreen->availableGeometry();

    QWidget reference;
    reference.setGeometry(area.left() + 100, area.top() + 100, 400, 300);
    reference.show();
    // The frame around a window is known only once the platform has shown it, and the expectations
    // below are built from frame geometry.
    QVERIFY(QTest::qWaitForWindowExposed(&reference));
    // Owned and deleted by the reference widget. At 20 by 20 it is far smaller than its window, so
    // centring on the child itself would give a clearly different position.
    auto* pChild = new QWidget(&reference);
    pChild->setGeometry(10, 10, 20, 20);

    QWidget window;
    window.resize(100, 50);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QRect refFrame = reference.frameGeometry();

    // Relative to the reference's window, also when a child is named.
    Globals::SetToScreenPosition(&window, Qt::AlignHCenter | Qt::AlignVCenter, pChild);
    QCOMPARE(window.frameGeometry().topLeft(),
             QPoint(refFrame.left() + (refFrame.width() - window.frameGeometry().width()) / 2,
                    refFrame.top() + (refFrame.height() - window.frameGeometry().height()) / 2));

    // Without a reference or parent: inside the screen's free area.
    Globals::SetToScreenPosition(&window, Qt::AlignRight | Qt::AlignBottom, nullptr, 99);
    // Neither 99 nor -1 is expected to name a screen; both calls must end up in the primary
    // screen's free area. The right and bottom edges follow the same arithmetic as the 1819,1029
    // row above.
    QCOMPARE(window.frameGeometry().topLeft(),
             QPoint(area.right() - window.frameGeometry().width(), area.bottom() - window.frameGeometry().height()));
    Globals::SetToScreenPosition(&window, Qt::AlignLeft | Qt::AlignTop, nullptr, -1);
    QCOMPARE(window.frameGeometry().topLeft(), area.topLeft());

    // A window with a parent is placed relative to the parent's window.
    QWidget dialog(&reference, Qt::Dialog);
    // The dialog is declared after its parent and so destroyed first; the parent never tries to
    // delete this stack object.
    dialog.resize(60, 40);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    Globals::SetToScreenPosition(&dialog, Qt::AlignLeft | Qt::AlignTop, nullptr, -1,
                                 Outside(GlobalDefines::SPO_Vertical));
    // Vertically outside with top alignment means above the parent. If there is not enough room,
    // the area's top is the limit, hence the qMax.
    QCOMPARE(dialog.frameGeometry().topLeft(),
             QPoint(refFrame.left(), qMax(area.top(), refFrame.top() - dialog.frameGeometry().height())));
}

void TestGlobalsHelpers::setToScreenPositionSkipsUnsuitableWindows()
{
    // A null window must simply be ignored; a dereference would crash the test program here.
    Globals::SetToScreenPosition(nullptr, Qt::AlignLeft);

    QWidget hidden;
    hidden.setGeometry(300, 200, 100, 50);
    const QPoint before = hidden.pos();
    // The window was never shown, so it must keep the position given to it.
    Globals::SetToScreenPosition(&hidden, Qt::AlignLeft | Qt::AlignTop);
    QCOMPARE(hidden.pos(), before);

    QWidget parent;
    parent.setGeometry(50, 50, 400, 300);
    parent.show();
    QVERIFY(QTest::qWaitForWindowExposed(&parent));
    auto* pInner = new QWidget(&parent);
    pInner->setGeometry(30, 40, 10, 10);
    pInner->show();
    // A child widget is not a window, and its position counts from its parent. Screen coordinates
    // would throw it out of place, so it has to stay at 30,40.
    Globals::SetToScreenPosition(pInner, Qt::AlignRight | Qt::AlignBottom);
    QCOMPARE(pInner->pos(), QPoint(30, 40));
}

void TestGlobalsHelpers::setToScreenPositionShrinksToTheArea_data()
{
    // Sizes against the screen's free area, as differences from it: the
    // window's, its least size's (none where null) and the size it gets;
    // `fixed` fixes the window's size.
    QTest::addColumn<QSize>("over");
    // The window's least size relative to the area; QSize(0, 0) means that no least size is set.
    QTest::addColumn<QSize>("leastOver");
    QTest::addColumn<bool>("fixed");
    QTest::addColumn<QSize>("expectedOver");
    const QSize none(0, 0);
    // Each axis is handled separately: 36 too wide is cut back to the area, while the height, 100
    // below the limit, is kept.
    QTest::newRow("wider, free to shrink") << QSize(36, -100) << none << false << QSize(0, -100);
    QTest::newRow("wider and taller") << QSize(200, 150) << none << false << QSize(0, 0);
    // The least size sets the limit: 200 over shrinks only to 30 over, and the window remains
    // wider than the area.
    QTest::newRow("least size wider than the area") << QSize(200, -100) << QSize(30, -300) << false
                                                    << QSize(30, -100);
    // The least size is 10 below the area and does not stand in the way, so the width comes down
    // to the area.
    QTest::newRow("least size smaller than the area") << QSize(200, -100) << QSize(-10, -300) << false
                                                      << QSize(0, -100);
    QTest::newRow("fixed size") << QSize(40, -100) << none << true << QSize(40, -100);
    QTest::newRow("smaller, untouched") << QSize(-300, -200) << none << false << QSize(-300, -200);
    // Pairs with the shrinking rows: an axis that is not over the area must not be touched, even
    // when the frame adds to it.
    QTest::newRow("as large as the area, untouched") << QSize(0, 0) << none << false << QSize(0, 0);
}

void TestGlobalsHelpers::setToScreenPositionShrinksToTheArea()
{
    QFETCH(QSize, over);
    QFETCH(QSize, leastOver);
    QFETCH(bool, fixed);
    QFETCH(QSize, expectedOver);
    QScreen* pScreen = QGuiApplication::primaryScreen();
    QVERIFY(pScreen);
    const QRect area = pScreen->availableGeometry();

    QWidget window;
    // QSize::isNull() is true only when both width and height are 0, which is how the rows mark
    // "no least size".
    if (!leastOver.isNull())
        window.setMinimumSize(area.size() + leastOver);
    if (fixed)
        window.setFixedSize(area.size() + over);
    else
        window.resize(area.size() + over);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // What the frame adds to the client size. It depends on the platform and may be zero, so it is
    // measured rather than assumed.
    const QSize decoration = window.frameGeometry().size() - window.size();
    Globals::SetToScreenPosition(&window, Qt::AlignCenter);
    // Where the window shrank to the area, its frame fits it.
    const bool shrankWide = expectedOver.width() == 0 && over.width() > 0;
    const bool shrankHigh = expectedOver.height() == 0 && over.height() > 0;
    QCOMPARE(window.size(), area.size() + expectedOver -
                                QSize(shrankWide ? decoration.width() : 0, shrankHigh ? decoration.height() : 0));
    // Whatever is left over the area lies past its right and bottom edges.
    const QRect frame = window.frameGeometry();
    QVERIFY2(area.contains(frame.topLeft()), qPrintable(QStringLiteral("%1,%2").arg(frame.left()).arg(frame.top())));
    // An axis that still exceeds the area cannot end inside it, so the far edge is checked only
    // where the frame fits.
    if (frame.width() <= area.width())
        QVERIFY(frame.right() <= area.right());
    if (frame.height() <= area.height())
        QVERIFY(frame.bottom() <= area.bottom());
}

void TestGlobalsHelpers::popupWidget()
{
    // Null must be accepted without effect, as with SetToScreenPosition.
    Globals::PopupWidget(nullptr);

    QWidget minimised;
    minimised.showMinimized();
    QVERIFY(minimised.windowState() & Qt::WindowMinimized);
    Globals::PopupWidget(&minimised);
    QVERIFY(!(minimised.windowState() & Qt::WindowMinimized));
    QVERIFY(minimised.isVisible());

    QWidget maximised;
    maximised.showMaximized();
    // Both state bits are set at once, as when a maximised window is minimised. PopupWidget has to
    // clear only the minimised bit; plainly showing the window as normal would lose the maximised
    // state.
    maximised.setWindowState(maximised.windowState() | Qt::WindowMinimized);
    Globals::PopupWidget(&maximised);
    QVERIFY(maximised.windowState() & Qt::WindowMaximized);
    QVERIFY(!(maximised.windowState() & Qt::WindowMinimized));
    QVERIFY(maximised.isVisible());
}

void TestGlobalsHelpers::idealTextColor_data()
{
    QTest::addColumn<QColor>("background");
    QTest::addColumn<QColor>("text");

    QTest::newRow("black") << QColor(Qt::black) << QColor(Qt::white);
    // A single full channel does not make a colour bright: red and blue still take white text,
    // while red and green together make yellow, which takes black.
    QTest::newRow("red") << QColor(255, 0, 0) << QColor(Qt::white);
    QTest::newRow("blue") << QColor(0, 0, 255) << QColor(Qt::white);
    QTest::newRow("white") << QColor(Qt::white) << QColor(Qt::black);
    QTest::newRow("yellow") << QColor(255, 255, 0) << QColor(Qt::black);
    // Luma 150.0 and 151.0 on either side of the threshold.
    QTest::newRow("grey 150") << QColor(150, 150, 150) << QColor(Qt::white);
    // In a grey all channels are equal, so the luma equals the channel value, and one step is
    // enough to cross the threshold.
    QTest::newRow("grey 151") << QColor(151, 151, 151) << QColor(Qt::black);
}

void TestGlobalsHelpers::idealTextColor()
{
    QFETCH(QColor, background);
    QFETCH(QColor, text);
    QCOMPARE(Globals::GetIdealTextColor(background), text);
}

void TestGlobalsHelpers::toBool_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("defaultValue");
    QTest::addColumn<bool>("result");

    // The default is chosen opposite to the expected result. With default false only a recognised
    // yes-word can yield true; with default true only a recognised no-word can yield false.
    QTest::newRow("yes, default false") << "yes" << false << true;
    QTest::newRow("On, default false") << "On" << false << true;
    QTest::newRow("1, default false") << "1" << false << true;
    QTest::newRow("TRUE, default false") << "TRUE" << false << true;
    QTest::newRow("maybe, default false") << "maybe" << false << false;
    // The text is not trimmed, so a surrounding blank makes it unrecognised and the default
    // applies.
    QTest::newRow("blank before TRUE, default false") << " TRUE" << false << false;
    QTest::newRow("empty, default false") << "" << false << false;
    QTest::newRow("no, default true") << "no" << true << false;
    QTest::newRow("False, default true") << "False" << true << false;
    QTest::newRow("off, default true") << "off" << true << false;
    QTest::newRow("0, default true") << "0" << true << false;
    // The same unrecognised word as above with the other default, showing that the default is
    // returned and not a fixed value.
    QTest::newRow("maybe, default true") << "maybe" << true << true;
    QTest::newRow("empty, default true") << "" << true << true;
    QTest::newRow("no and a blank, default true") << "no " << true << true;
}

void TestGlobalsHelpers::toBool()
{
    QFETCH(QString, text);
    QFETCH(bool, defaultValue);
    QFETCH(bool, result);
    QCOMPARE(Globals::ToBool(text, defaultValue), result);
}

// The tests create widgets, which need a QApplication; QTEST_MAIN provides one when the widgets
// module is in use.
QTEST_MAIN(TestGlobalsHelpers)
#include "tst_globalshelpers.moc"
