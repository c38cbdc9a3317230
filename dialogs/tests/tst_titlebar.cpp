/*
 * Exercises CTitleBar and two window helpers: which buttons the bar offers, what they do to the
 * window, where its style sheet comes from and how windows are placed. The bar acts on its central
 * widget, which need not be its parent; the button cases use SWindow, where one host window is
 * both. init() writes a theme with a title bar sheet before the fixture starts, and cleanup()
 * destroys the shared CThemeReloader before the fixture ends.
 */
#include "CCustomWindowHelper.h"
#include "CScreenPositionHelper.h"
#include "CThemeReloader.h"
#include "CTitleBar.h"
#include "DialogThemes.h"
#include "SignalHelpers.h"
#include "TranslationFixture.h"

#include <QLayout>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {
const QString Kind = QStringLiteral("dialogkind");
// The selector matches the object name W_TitleBar, which the bar gives itself; construction()
// checks that name.
const QByteArray BarSheet = "QWidget#W_TitleBar {\nbackground: red;\n}\n";

bool Shown(CTitleBar& bar, const char* name)
{
    // isHidden() reports the button's own state, whereas isVisible() would also be false whenever
    // a window around it is not shown. A missing button counts as not shown.
    QPushButton* pButton = bar.findChild<QPushButton*>(QLatin1String(name));
    return pButton && !pButton->isHidden();
}

// A window with a title bar inside it, the window itself being central.
struct SWindow
{
    explicit SWindow(Qt::WindowFlags flags, bool fixed = false) : bar(nullptr, QString())
    {
        // Flags, title and size are in place before SetCentralWidget(), since the bar takes over
        // the title at that call and does not follow later changes by itself.
        host.setWindowFlags(flags);
        host.setWindowTitle(QStringLiteral("Host"));
        if (fixed)
            host.setFixedSize(400, 300);
        else
            host.resize(400, 300);
        bar.setParent(&host);
        bar.SetCentralWidget(&host);
        bar.CreateLayout();
        host.show();
    }
    // Declared before the bar and so destroyed after it. The bar is a member as well as a child of
    // the host, which would otherwise try to delete it.
    QWidget host;
    CTitleBar bar;
};
} // namespace

class TestTitleBar : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void construction();
    void buttons_data();
    void buttons();
    void maximiseAndRestore();
    void fixedSizeNeverMaximises();
    void closeActsOnTheCentralWidget();
    void sameCentralWidgetKeepsTitle();
    void styleSheetFromAPath();
    void styleSheetFromTheTheme();
    void windowHelper();
    void screenPositionFollowsReference();

private:
    CTranslationFixture m_Fixture;
};

// Every case runs in a fresh installation: the reloader reads its interval
// from the settings.
void TestTitleBar::init()
{
    QVERIFY(m_Fixture.Prepare({{2, QStringLiteral("en"), QStringLiteral("English")}}, {}));
    QVERIFY(DialogThemes::Make(Kind, 3, "width='300' height='200'"));
    const QString dir = Pathes::Theme(Pathes::ThemeRoot(Kind), 3);
    QVERIFY(QDir().mkpath(dir + QStringLiteral("/css")));
    // Stored under the bar's default sheet name inside the theme's folder, where
    // styleSheetFromTheTheme() expects it to be found.
    QVERIFY(ThemeFiles::Write(dir + QStringLiteral("/css/titlebar.css"), BarSheet));
    QVERIFY(m_Fixture.Start(2));
}

void TestTitleBar::cleanup()
{
    // An instance left over would carry the interval from this case's settings into the next case.
    CThemeReloader::DestroyInstance();
    m_Fixture.Finish();
}

void TestTitleBar::construction()
{
    CTitleBar bar(nullptr, QString());
    QCOMPARE(bar.objectName(), QStringLiteral("W_TitleBar"));
    QVERIFY(!bar.parentWidget());
    QCOMPARE(bar.GetStyleSheetName(), QStringLiteral("css/titlebar.css"));
    for (const char* name : {"F_Buttons", "PB_Minimize", "PB_Maximize", "PB_Restore", "PB_Close", "LB_Title"})
        QVERIFY2(bar.findChild<QWidget*>(QLatin1String(name)), name);
    // The constructor creates the child widgets only; arranging them is left to CreateLayout().
    QVERIFY(!bar.layout());
    QLabel* pTitle = bar.findChild<QLabel*>(QStringLiteral("LB_Title"));
    // With the Ignored policy the label's size hint does not count, so a long title cannot force
    // the window to grow.
    QCOMPARE(pTitle->sizePolicy().horizontalPolicy(), QSizePolicy::Ignored);
    QCOMPARE(pTitle->alignment(), Qt::AlignCenter);

    bar.CreateLayout();
    QVERIFY(bar.layout());
    QCOMPARE(bar.layout()->count(), 2);
    QLayout* pButtons = bar.findChild<QFrame*>(QStringLiteral("F_Buttons"))->layout();
    QCOMPARE(pButtons->count(), 4);
    // The close button comes first in the layout and the restore button last.
    QCOMPARE(pButtons->itemAt(0)->widget()->objectName(), QStringLiteral("PB_Close"));
    QCOMPARE(pButtons->itemAt(3)->widget()->objectName(), QStringLiteral("PB_Restore"));
    // Laying out again neither duplicates the bar's layout nor its buttons.
    bar.CreateLayout();
    QCOMPARE(bar.layout()->count(), 2);
    QCOMPARE(pButtons->count(), 4);
}

void TestTitleBar::buttons_data()
{
    QTest::addColumn<int>("flags");
    QTest::addColumn<bool>("fixed");
    QTest::addColumn<bool>("close");
    QTest::addColumn<bool>("minimise");
    QTest::addColumn<bool>("maximise");

    // Each of the last three rows clears a single hint from this set, so that exactly one button
    // is expected to vanish. The values travel as int, matching the column type.
    const int all = int(Qt::Window | Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint |
                        Qt::WindowMaximizeButtonHint | Qt::CustomizeWindowHint);
    QTest::newRow("all hints") << all << false << true << true << true;
    // All hints are set, yet a window that cannot change its size gets no maximise button.
    QTest::newRow("fixed size") << all << true << true << true << false;
    QTest::newRow("no close hint") << int(all & ~Qt::WindowCloseButtonHint) << false << false << true << true;
    QTest::newRow("no minimise hint") << int(all & ~Qt::WindowMinimizeButtonHint) << false << true << false << true;
    QTest::newRow("no maximise hint") << int(all & ~Qt::WindowMaximizeButtonHint) << false << true << true << false;
}

void TestTitleBar::buttons()
{
    QFETCH(int, flags);
    QFETCH(bool, fixed);
    QFETCH(bool, close);
    QFETCH(bool, minimise);
    QFETCH(bool, maximise);

    SWindow window(Qt::WindowFlags(flags), fixed);
    QCOMPARE(Shown(window.bar, "PB_Close"), close);
    QCOMPARE(Shown(window.bar, "PB_Minimize"), minimise);
    QCOMPARE(Shown(window.bar, "PB_Maximize"), maximise);
    // None of these windows is maximised, so there is nothing to restore in any row.
    QVERIFY(!Shown(window.bar, "PB_Restore"));
}

void TestTitleBar::maximiseAndRestore()
{
    SWindow window(Qt::Window | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
    window.bar.findChild<QPushButton*>(QStringLiteral("PB_Maximize"))->click();
    QVERIFY(window.host.isMaximized());
    // Maximise and restore exclude each other: the button that would have no effect in the current
    // state is hidden.
    QVERIFY(!Shown(window.bar, "PB_Maximize"));
    QVERIFY(Shown(window.bar, "PB_Restore"));

    window.bar.findChild<QPushButton*>(QStringLiteral("PB_Restore"))->click();
    QVERIFY(!window.host.isMaximized());
    QVERIFY(Shown(window.bar, "PB_Maximize"));
    QVERIFY(!Shown(window.bar, "PB_Restore"));

    // A double click toggles between the two.
    QTest::mouseDClick(&window.bar, Qt::LeftButton);
    QVERIFY(window.host.isMaximized());
    // The right button is used on purpose: the toggle does not depend on which button was
    // double-clicked.
    QTest::mouseDClick(&window.bar, Qt::RightButton);
    QVERIFY(!window.host.isMaximized());

    // The slot works even though this window was created without the minimise hint; the hint
    // governs the button alone.
    window.bar.slot_Minimize();
    QVERIFY(window.host.isMinimized());
}

void TestTitleBar::fixedSizeNeverMaximises()
{
    SWindow window(Qt::Window | Qt::WindowMaximizeButtonHint | Qt::CustomizeWindowHint, true);
    window.bar.slot_Maximize();
    QVERIFY(!window.host.isMaximized());
    QTest::mouseDClick(&window.bar, Qt::LeftButton);
    QVERIFY(!window.host.isMaximized());
    // Maximised directly, past the title bar. Even then slot_Restore() leaves a fixed-size window
    // as it is, and neither button is offered.
    window.host.showMaximized();
    window.bar.slot_Restore();
    QVERIFY(window.host.isMaximized());
    QVERIFY(!Shown(window.bar, "PB_Restore"));
    QVERIFY(!Shown(window.bar, "PB_Maximize"));

    // Without a central widget no button acts.
    CTitleBar lone(nullptr, QString());
    lone.show();
    lone.slot_Maximize();
    QVERIFY(!lone.isMaximized());
    // The bar must not fall back to closing or maximising itself when it has no central widget.
    lone.slot_Close();
    QVERIFY(lone.isVisible());
}

void TestTitleBar::closeActsOnTheCentralWidget()
{
    QWidget outer;
    outer.show();
    // A separate window, not a child of outer, so the case can tell whether the click closes the
    // central widget or the window the bar sits in.
    QWidget central(nullptr, Qt::Window);
    central.show();
    CTitleBar bar(nullptr, QString());
    bar.setParent(&outer);
    bar.SetCentralWidget(&central);
    bar.findChild<QPushButton*>(QStringLiteral("PB_Close"))->click();
    QVERIFY(!central.isVisible());
    QVERIFY(outer.isVisible());
}

void TestTitleBar::sameCentralWidgetKeepsTitle()
{
    QWidget central;
    central.setWindowTitle(QStringLiteral("First"));
    CTitleBar bar(nullptr, QString());
    bar.SetCentralWidget(&central);
    QLabel* pTitle = bar.findChild<QLabel*>(QStringLiteral("LB_Title"));
    QCOMPARE(pTitle->text(), QStringLiteral("First"));
    central.setWindowTitle(QStringLiteral("Second"));
    bar.SetCentralWidget(&central);
    // Setting the widget it already has is a no-op, so the title is not read again and "Second"
    // does not appear.
    QCOMPARE(pTitle->text(), QStringLiteral("First"));
    bar.SetWindowTitle(QStringLiteral("Own"));
    QCOMPARE(pTitle->text(), QStringLiteral("Own"));

    // A central widget that goes away is seen as none.
    {
        // Destroyed at the end of this block while still set in the bar, which must then report
        // null and not a dangling pointer.
        QWidget other;
        bar.SetCentralWidget(&other);
    }
    QVERIFY(!bar.GetCentralWidget());
    // Must cope with the central widget being gone.
    bar.UpdateButtons();
}

void TestTitleBar::styleSheetFromAPath()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("bar.css"));
    CTitleBar missing(nullptr, path);
    // A path without a file is no error; the bar just stays unstyled.
    QCOMPARE(missing.styleSheet(), QString());

    QVERIFY(ThemeFiles::Write(path, BarSheet));
    CTitleBar bar(nullptr, path);
    QVERIFY(bar.styleSheet().contains(QLatin1String("background")));

    // A file that became unreadable leaves the bar unstyled.
    QVERIFY(QFile::remove(path));
    bar.slot_ReloadCss();
    QCOMPARE(bar.styleSheet(), QString());

    // The reloader's tick reads the file again.
    QVERIFY(ThemeFiles::Write(path, BarSheet));
    // Emitting the signal by hand avoids waiting for the interval. The sheet is there right
    // afterwards, without the event loop running.
    emit CThemeReloader::GetInstance()->signal_ReloadCss();
    QVERIFY(bar.styleSheet().contains(QLatin1String("background")));
}

void TestTitleBar::styleSheetFromTheTheme()
{
    CSettings::GetInstance()->SetThemeDealer(3, nullptr, false);
    CThemeTestKind kind(Kind, {QStringLiteral("3")});
    SpinEventLoop();
    CTitleBar bar(&kind, QString());
    QVERIFY(bar.styleSheet().contains(QLatin1String("background")));
    // A style sheet name of its own is read from the same folder.
    CTitleBar other(&kind, QStringLiteral("css/missing.css"));
    // A missing sheet does not fall back to css/titlebar.css, although that file exists in the
    // same folder.
    QCOMPARE(other.styleSheet(), QString());
}

void TestTitleBar::windowHelper()
{
    CCustomWindowHelper helper;
    QVERIFY(!helper.GetWidget());
    // Without a title bar the call leaves the helper with no custom window.
    helper.UseCustomWindow(nullptr, nullptr, QString(), false);
    QVERIFY(!helper.GetCustomWindow());

    QWidget centre;
    helper.SetCenter(&centre);
    QCOMPARE(helper.GetWidget(), &centre);
    // Allocated with new because the helper takes charge of it: in the call below no custom window
    // comes about, and the bar is deleted at once, which the QPointer reveals.
    QPointer<CTitleBar> pBar = new CTitleBar(nullptr, QString());
    helper.UseCustomWindow(pBar, nullptr, QStringLiteral("name"), true);
    QVERIFY(!pBar);
    QVERIFY(!helper.GetCustomWindow());
    QCOMPARE(helper.GetWidget(), &centre);
}

void TestTitleBar::screenPositionFollowsReference()
{
    QWidget reference;
    reference.setGeometry(50, 60, 700, 500);
    reference.show();
    QWidget child(&reference);
    QWidget window;
    window.resize(200, 100);
    // The reference is a child, yet the expected centre is that of the window containing it.
    CScreenPositionHelper helper(&window, Qt::AlignCenter, &child);
    window.show();
    const QPoint centre = reference.frameGeometry().center();
    QVERIFY((window.frameGeometry().center() - centre).manhattanLength() <= 2);

    // Placed again on each show, even after the player moved it.
    window.hide();
    // Moved while hidden, so a position kept from the first show would not pass the check that
    // follows.
    window.move(0, 0);
    window.show();
    QVERIFY((window.frameGeometry().center() - centre).manhattanLength() <= 2);

    // Top-left alignment, placed at once.
    helper.SetScreenPosition(Qt::AlignLeft | Qt::AlignTop, &reference);
    // Checked without another show: SetScreenPosition() moves a visible window immediately.
    QCOMPARE(window.frameGeometry().topLeft(), reference.frameGeometry().topLeft());

    // Released: shows no longer move it.
    helper.SetWidget(nullptr);
    window.hide();
    window.move(5, 5);
    window.show();
    // With the widget released, the position set by hand survives the next show.
    QCOMPARE(window.pos(), QPoint(5, 5));
}

QTEST_MAIN(TestTitleBar)
#include "tst_titlebar.moc"
