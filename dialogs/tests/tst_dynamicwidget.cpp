/*
 * Exercises CDynamicWidget against small themes written anew for the cases, checking which form it
 * loads, which style sheet it wears, what size it takes and what it signals. Apart from
 * noFormAtAll(), a case calls Start() to write theme 3, make it current and build the theme kind,
 * then creates widgets on that kind and drives them through Init(), ShowWindow() and resize().
 * Start() has to come first because a widget receives the raw m_pKind pointer. Old forms die and
 * aspect corrections arrive through the event loop, so those checks poll with the QTRY macros,
 * while signal counts read straight after a resize prove what happened at once.
 */
#include "CCssStyle.h"
#include "CDynamicWidget.h"
#include "DialogThemes.h"
#include "SignalHelpers.h"
#include "TranslationFixture.h"

#include <QColor>
#include <QLabel>
#include <QLayout>
#include <QPalette>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {
const QString Kind = QStringLiteral("dialogkind");

// Reads LB_Which, whose text tells the forms apart as "small" or "big". A null form or a form
// without the label gives a placeholder text, so a wrong form ends in a readable failed comparison
// and not in a null dereference.
QString Which(QWidget* pForm)
{
    QLabel* pLabel = pForm ? pForm->findChild<QLabel*>(QStringLiteral("LB_Which")) : nullptr;
    return pLabel ? pLabel->text() : QStringLiteral("<none>");
}
} // namespace

// QtTest runs init() and cleanup() around each case, and around each row of a data-driven one, so
// the two members start afresh every time.
class TestDynamicWidget : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void firstFormAndStyle();
    void sizeClasses();
    void resizeBeforeShowSwitchesNothing();
    // QtTest pairs a slot ending in _data with the slot of the same name without that ending: the
    // first fills the table, the second runs once per row.
    void defaultSizeAndResizeability_data();
    void defaultSizeAndResizeability();
    void aspectRatioCorrection_data();
    void aspectRatioCorrection();
    void closeIsOnlyARequest();
    void widgetClasses();
    void noFormAtAll();
    void themeSwitchSwapsForm();
    void sheetSharedOnTheParent();
    void placedOnEveryShow();

private:
    // A theme of the test kind with the given component attributes, current.
    bool Start(const QByteArray& attributes);
    // The caller owns the widget even when a parent is given. The parent must therefore outlive
    // the returned pointer, or it would delete its child first and the unique_ptr would delete it
    // again.
    std::unique_ptr<CDynamicWidget> MakeWidget(QWidget* parent = nullptr);

    CTranslationFixture m_Fixture;
    // Widgets get this as a raw pointer, so it has to outlive them. The cases hold their widgets
    // in locals, which are gone when cleanup() resets it.
    std::unique_ptr<CThemeTestKind> m_pKind;
};

void TestDynamicWidget::init()
{
    QVERIFY(m_Fixture.Prepare({{2, QStringLiteral("en"), QStringLiteral("English")}}, {}));
}

void TestDynamicWidget::cleanup()
{
    // The kind goes first, then the pending deleteLater() calls are carried out, and only then
    // does the fixture finish, so no replaced form lingers into the next case.
    m_pKind.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    m_Fixture.Finish();
}

// Sets theme 3 as current before the kind is constructed, then lets the event loop settle. It
// returns a bool because a failing QVERIFY in here would only leave this helper; the callers wrap
// the call in QVERIFY so that the case itself ends.
bool TestDynamicWidget::Start(const QByteArray& attributes)
{
    if (!DialogThemes::Make(Kind, 3, attributes) || !m_Fixture.Start(2))
        return false;
    CSettings::GetInstance()->SetThemeDealer(3, nullptr, false);
    // Both themes are listed although only theme 3 is written here. Cases that switch to theme 4
    // write its files before they call Start().
    m_pKind.reset(new CThemeTestKind(Kind, {QStringLiteral("3"), QStringLiteral("4")}));
    SpinEventLoop();
    return true;
}

std::unique_ptr<CDynamicWidget> TestDynamicWidget::MakeWidget(QWidget* parent)
{
    // The fallback form ":/none.ui" does not exist, so a form that turns up in a case can only
    // have come from the theme. The component name is given in capitals on purpose of the check in
    // firstFormAndStyle(), which expects it back in lower case.
    std::unique_ptr<CDynamicWidget> pWidget(
        new CDynamicWidget(m_pKind.get(), QStringLiteral("DIALOG"), QStringLiteral(":/none.ui"), parent, Qt::Window));
    return pWidget;
}

void TestDynamicWidget::firstFormAndStyle()
{
    QVERIFY(Start("width='300' height='200'"));
    auto pWidget = MakeWidget();
    QCOMPARE(pWidget->GetComponentName(), QStringLiteral("dialog"));
    // Nothing is loaded before Init.
    QVERIFY(!pWidget->GetWidget());
    // A default-constructed QSize is also -1 by -1, Qt's invalid size; it stands until the theme's
    // attributes have been read.
    QCOMPARE(pWidget->GetDefaultSize(), QSize(-1, -1));

    QSignalSpy uiSpy(pWidget.get(), &CDynamicWidget::signal_UiChanged);
    QSignalSpy cssSpy(pWidget.get(), &CDynamicWidget::signal_CssChanged);
    // The size is set before Init() so that the first form is picked for 300 by 200, which falls
    // into the small class.
    pWidget->resize(300, 200);
    pWidget->Init();
    QCOMPARE(uiSpy.count(), 1);
    QCOMPARE(cssSpy.count(), 1);
    QCOMPARE(Which(pWidget->GetWidget()), QStringLiteral("small"));
    // The form becomes a child of the dynamic widget, which therefore deletes it along with
    // itself.
    QCOMPARE(pWidget->GetWidget()->parentWidget(), pWidget.get());
    QVERIFY(pWidget->GetCurrentCss());
    // The colour identifies the sheet: green belongs to the small form, blue to the big one.
    QVERIFY(pWidget->styleSheet().contains(QLatin1String("green")));
    QCOMPARE(pWidget->GetDefaultSize(), QSize(300, 200));
}

void TestDynamicWidget::sizeClasses()
{
    QVERIFY(Start("width='300' height='200'"));
    auto pWidget = MakeWidget();
    pWidget->Init();
    // Init() is not preceded by a resize here, so it is the first show that brings the widget to
    // the theme's 300 by 200.
    pWidget->ShowWindow(true);
    QVERIFY(pWidget->isVisible());
    QVERIFY(pWidget->IsFirstShown());
    QCOMPARE(pWidget->size(), QSize(300, 200));
    // QPointer turns null when the form is deleted, which lets the case tell a form that is merely
    // hidden from one that is gone.
    QPointer<QWidget> pSmall = pWidget->GetWidget();
    QCOMPARE(Which(pSmall), QStringLiteral("small"));
    const QString smallSheet = pWidget->styleSheet();

    QSignalSpy uiSpy(pWidget.get(), &CDynamicWidget::signal_UiChanged);
    QSignalSpy cssSpy(pWidget.get(), &CDynamicWidget::signal_CssChanged);

    // Within the class: no signal, no style sheet change.
    pWidget->setStyleSheet(QStringLiteral("QWidget { }"));
    pWidget->resize(320, 220);
    QCOMPARE(uiSpy.count(), 0);
    QCOMPARE(cssSpy.count(), 0);
    // The sheet set by hand acts as a marker: had the widget applied its own sheet again, the
    // marker would have been overwritten.
    QCOMPARE(pWidget->styleSheet(), QStringLiteral("QWidget { }"));

    // Across the boundary: one of each; the old form hides at once, dies later.
    pWidget->resize(600, 450);
    QCOMPARE(uiSpy.count(), 1);
    QCOMPARE(cssSpy.count(), 1);
    QPointer<QWidget> pBig = pWidget->GetWidget();
    QCOMPARE(Which(pBig), QStringLiteral("big"));
    QCOMPARE(uiSpy.at(0).at(0).value<QWidget*>(), pBig.data());
    // No event loop has run since the resize, so the old form still exists here. Code that is
    // still running inside that form during the switch thus keeps a live object.
    QVERIFY(pSmall);
    QVERIFY(pSmall->isHidden());
    QVERIFY(pWidget->styleSheet().contains(QLatin1String("blue")));
    // Polling runs the event loop, which carries out the postponed deletion; afterwards the layout
    // must hold the new form alone.
    QTRY_VERIFY(!pSmall);
    QCOMPARE(pWidget->layout()->count(), 1);

    // Back to the small class: a fresh instance of the small form.
    pWidget->resize(300, 200);
    QCOMPARE(uiSpy.count(), 2);
    QCOMPARE(Which(pWidget->GetWidget()), QStringLiteral("small"));
    QVERIFY(pWidget->styleSheet() == smallSheet);
    // The big form has to be gone before the next step, so that the quick out-and-back below
    // starts with a single form.
    QTRY_VERIFY(!pBig);

    // Out and back within one turn of the event loop: the form handed back is
    // alive, shown and stays so.
    QPointer<QWidget> pSmallAgain = pWidget->GetWidget();
    pWidget->resize(600, 450);
    pWidget->resize(300, 200);
    // The small form was replaced but not yet deleted, so the way back picks up the same object.
    // This differs from the earlier return, where the first small form had already died and a new
    // one was built.
    QCOMPARE(pWidget->GetWidget(), pSmallAgain.data());
    SpinEventLoop();
    // Deferred deletions are forced through here: a deletion still scheduled for the reused form
    // would strike now and null the pointer.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(pSmallAgain);
    QCOMPARE(pWidget->layout()->count(), 1);
    QTRY_VERIFY(pSmallAgain->isVisible());
}

void TestDynamicWidget::resizeBeforeShowSwitchesNothing()
{
    QVERIFY(Start("width='300' height='200'"));
    auto pWidget = MakeWidget();
    pWidget->resize(300, 200);
    pWidget->Init();
    QSignalSpy uiSpy(pWidget.get(), &CDynamicWidget::signal_UiChanged);
    // 900 by 900 lies well inside the big class, yet before the first show the small form chosen
    // by Init() stays.
    pWidget->resize(900, 900);
    QCoreApplication::processEvents();
    QCOMPARE(uiSpy.count(), 0);
    QCOMPARE(Which(pWidget->GetWidget()), QStringLiteral("small"));
    // Resizing to the default size also waits for the first show.
    pWidget->ResizeToDefault();
    QCOMPARE(pWidget->size(), QSize(900, 900));
}

void TestDynamicWidget::defaultSizeAndResizeability_data()
{
    QTest::addColumn<QByteArray>("attributes");
    QTest::addColumn<QSize>("startSize");
    QTest::addColumn<QSize>("shownSize");
    QTest::addColumn<bool>("resizeable");
    QTest::addColumn<bool>("keepAspect");

    QTest::newRow("theme default") << QByteArray("width='350' height='250'") << QSize(100, 100) << QSize(350, 250)
                                   << true << false;
    // Zero and negative values count as not given, so the size the widget has at its first show
    // becomes its default.
    QTest::newRow("no default: size at first show")
        << QByteArray("width='0' height='-3'") << QSize(420, 310) << QSize(420, 310) << true << false;
    // Each dimension is settled by itself: the width comes from the theme (280), the height from
    // the start size (310).
    QTest::newRow("only a width") << QByteArray("width='280'") << QSize(420, 310) << QSize(280, 310) << true << false;
    // A fixed size wins over the aspect setting, so the widget reports keepaspectratio as off
    // although the theme asks for it.
    QTest::newRow("fixed ignores aspect") << QByteArray("width='360' height='240' resizeable='false' "
                                                        "keepaspectratio='true'")
                                          << QSize(100, 100) << QSize(360, 240) << false << false;
    QTest::newRow("aspect") << QByteArray("width='400' height='200' keepaspectratio='yes'") << QSize(100, 100)
                            << QSize(400, 200) << true << true;
}

void TestDynamicWidget::defaultSizeAndResizeability()
{
    QFETCH(QByteArray, attributes);
    QFETCH(QSize, startSize);
    QFETCH(QSize, shownSize);
    QFETCH(bool, resizeable);
    QFETCH(bool, keepAspect);

    QVERIFY(Start(attributes));
    auto pWidget = MakeWidget();
    pWidget->resize(startSize);
    pWidget->Init();
    QCOMPARE(pWidget->IsResizeable(), resizeable);
    QCOMPARE(pWidget->IsKeepAspectRatio(), keepAspect);
    pWidget->ShowWindow(true);
    QCOMPARE(pWidget->size(), shownSize);
    // Holds for the rows without a complete theme default too, because the missing dimensions are
    // filled in from the size at the first show.
    QCOMPARE(pWidget->GetDefaultSize(), shownSize);
    if (resizeable) {
        QCOMPARE(pWidget->maximumSize(), QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
        QCOMPARE(pWidget->sizePolicy().horizontalPolicy(), QSizePolicy::Preferred);
    } else {
        // Equal minimum and maximum pin the size, so neither a drag nor resize() can change it.
        QCOMPARE(pWidget->minimumSize(), shownSize);
        QCOMPARE(pWidget->maximumSize(), shownSize);
        QCOMPARE(pWidget->sizePolicy().horizontalPolicy(), QSizePolicy::Fixed);
    }

    // Back to the default after the player changed the size.
    if (resizeable && !keepAspect) {
        // The aspect row is left out because 430 by 230 breaks its ratio of 2 and would call for a
        // correction; a fixed widget would not take the extra 30 pixels at all.
        pWidget->resize(shownSize + QSize(30, 30));
        pWidget->ResizeToDefault();
        QCOMPARE(pWidget->size(), shownSize);
    }
}

void TestDynamicWidget::aspectRatioCorrection_data()
{
    QTest::addColumn<QSize>("minimum");
    QTest::addColumn<QSize>("maximum");
    QTest::addColumn<QSize>("dragTo");
    QTest::addColumn<QSize>("corrected");

    // Default 400 x 200: ratio 2.
    QTest::newRow("height follows width")
        << QSize(0, 0) << QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX) << QSize(601, 100) << QSize(601, 300);
    // A width of 200 would give a height of 100, below the minimum of 150. The height is raised to
    // 150 and the width follows it: 150 * 2 = 300.
    QTest::newRow("below minimum height")
        << QSize(0, 150) << QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX) << QSize(200, 500) << QSize(300, 150);
    // A width of 700 would give a height of 350, above the maximum of 250. The height is cut to
    // 250 and the width becomes 250 * 2 = 500.
    QTest::newRow("above maximum height")
        << QSize(0, 0) << QSize(QWIDGETSIZE_MAX, 250) << QSize(700, 100) << QSize(500, 250);
}

// The width leads and the height is derived from it, with the fraction dropped: 601 / 2 gives 300.
// Only when that height breaks a limit does the height lead instead.
void TestDynamicWidget::aspectRatioCorrection()
{
    QFETCH(QSize, minimum);
    QFETCH(QSize, maximum);
    QFETCH(QSize, dragTo);
    QFETCH(QSize, corrected);

    QVERIFY(Start("width='400' height='200' keepaspectratio='true'"));
    auto pWidget = MakeWidget();
    pWidget->Init();
    pWidget->ShowWindow(true);
    QCOMPARE(pWidget->size(), QSize(400, 200));
    // The limits are set after the show, since the widget must first reach 400 by 200. That size
    // satisfies the limits of all rows, so setting them resizes nothing.
    pWidget->setMinimumSize(minimum);
    pWidget->setMaximumSize(maximum);

    // A burst of resizes: nothing corrected until the burst has ended.
    pWidget->resize(450, 300);
    pWidget->resize(500, 120);
    pWidget->resize(dragTo.expandedTo(minimum).boundedTo(maximum));
    const QSize dragged = pWidget->size();
    QCOMPARE(pWidget->size(), dragged);
    // Checked before the event loop runs again: the correction is still waiting at this point and
    // the dragged size stands.
    QVERIFY(pWidget->IsResizePending());
    QTRY_COMPARE_WITH_TIMEOUT(pWidget->size(), corrected, 10000);
    QTRY_VERIFY_WITH_TIMEOUT(!pWidget->IsResizePending(), 10000);
}

// The widget refuses each close event and emits a signal, leaving the decision to its owner. Only
// ShowWindow(false) hides it.
void TestDynamicWidget::closeIsOnlyARequest()
{
    QVERIFY(Start("width='300' height='200'"));
    auto pWidget = MakeWidget();
    pWidget->Init();
    pWidget->ShowWindow(true);
    QSignalSpy closeSpy(pWidget.get(), &CDynamicWidget::signal_CloseRequested);
    QVERIFY(!pWidget->close());
    QVERIFY(!pWidget->close());
    QCOMPARE(closeSpy.count(), 2);
    QVERIFY(pWidget->isVisible());
    pWidget->ShowWindow(false);
    QVERIFY(!pWidget->isVisible());
}

void TestDynamicWidget::widgetClasses()
{
    QVERIFY(Start("width='300' height='200'"));
    auto pWidget = MakeWidget();

    // Before any style: only recorded.
    pWidget->AddWidgetToClass(QStringLiteral("LB_Which"), QStringLiteral("title"));
    // No form has a widget of this name. The entry must not disturb Init() or the styling of
    // LB_Which.
    pWidget->AddWidgetToClass(QStringLiteral("LB_Missing"), QStringLiteral("title"));
    pWidget->Init();
    pWidget->ShowWindow(true);
    // Looks the label up anew on each call, because the resize further down replaces the form and
    // a stored pointer would refer to the old one's label.
    auto label = [&]() { return pWidget->GetWidget()->findChild<QLabel*>(QStringLiteral("LB_Which")); };
    QCOMPARE(label()->styleSheet(), QStringLiteral("QLabel{font-weight:bold;}"));

    pWidget->AddWidgetToClass(QStringLiteral("LB_Which"), QStringLiteral("warn"));
    // With two classes the sheet holds the declarations of both. Their order is left open, hence
    // contains() instead of a full comparison.
    QVERIFY(label()->styleSheet().contains(QLatin1String("font-weight:bold;")));
    QVERIFY(label()->styleSheet().contains(QLatin1String("color:red;")));

    // The classes follow the widget into the next form.
    pWidget->resize(700, 500);
    QCOMPARE(Which(pWidget->GetWidget()), QStringLiteral("big"));
    QVERIFY(label()->styleSheet().contains(QLatin1String("color:red;")));

    pWidget->RemoveWidgetFromClass(QStringLiteral("LB_Which"), QStringLiteral("warn"));
    QCOMPARE(label()->styleSheet(), QStringLiteral("QLabel{font-weight:bold;}"));
    // A class the name does not have: nothing changes.
    label()->setStyleSheet(QStringLiteral("QLabel{}"));
    pWidget->RemoveWidgetFromClass(QStringLiteral("LB_Which"), QStringLiteral("warn"));
    QCOMPARE(label()->styleSheet(), QStringLiteral("QLabel{}"));
    pWidget->RemoveWidgetFromClass(QStringLiteral("LB_Which"), QStringLiteral("title"));
    // Removing the last class empties the label's sheet, unlike removing one it never had, which
    // leaves even a foreign sheet in place.
    QCOMPARE(label()->styleSheet(), QString());

    // Clearing a name without classes leaves its style sheet alone.
    label()->setStyleSheet(QStringLiteral("QLabel{}"));
    pWidget->ClearWidgetClasses(QStringLiteral("LB_Which"));
    QCOMPARE(label()->styleSheet(), QStringLiteral("QLabel{}"));
    pWidget->AddWidgetToClass(QStringLiteral("LB_Which"), QStringLiteral("warn"));
    pWidget->ClearWidgetClasses(QStringLiteral("LB_Which"));
    QCOMPARE(label()->styleSheet(), QString());
}

void TestDynamicWidget::noFormAtAll()
{
    // The theme has no form for the component and the fallback does not exist.
    QVERIFY(ThemeFiles::Make(Kind, 3));
    QVERIFY(m_Fixture.Start(2));
    CSettings::GetInstance()->SetThemeDealer(3, nullptr, false);
    m_pKind.reset(new CThemeTestKind(Kind, {QStringLiteral("3")}));
    SpinEventLoop();

    auto pWidget = MakeWidget();
    pWidget->Init();
    QVERIFY(!pWidget->GetWidget());
    QCOMPARE(pWidget->layout()->count(), 0);
    // Without a form there is nothing to display, so a request to show the widget is ignored.
    pWidget->ShowWindow(true);
    QVERIFY(!pWidget->isVisible());
}

void TestDynamicWidget::themeSwitchSwapsForm()
{
    // PB_Four exists in theme 4's form alone, which makes it the mark of a completed switch. The
    // files must be there before the theme is selected.
    QVERIFY(DialogThemes::Make(Kind, 4, "width='300' height='200'",
                               "<item><widget class='QPushButton' name='PB_Four'/></item>"));
    QVERIFY(Start("width='300' height='200'"));
    auto pWidget = MakeWidget();
    pWidget->Init();
    QVERIFY(!pWidget->GetWidget()->findChild<QWidget*>(QStringLiteral("PB_Four")));

    QSignalSpy uiSpy(pWidget.get(), &CDynamicWidget::signal_UiChanged);
    CSettings::GetInstance()->SetThemeDealer(4, nullptr, true);
    QTRY_COMPARE(uiSpy.count(), 1);
    QVERIFY(pWidget->GetWidget()->findChild<QWidget*>(QStringLiteral("PB_Four")));
}

void TestDynamicWidget::sheetSharedOnTheParent()
{
    QVERIFY(DialogThemes::Make(Kind, 4, "width='300' height='200'"));
    // Written after Make(), so that theme 4's small form wears purple and can be told from theme
    // 3's green.
    QVERIFY(ThemeFiles::Write(Pathes::Theme(Pathes::ThemeRoot(Kind), 4) + QStringLiteral("/small.css"),
                              DialogThemes::Sheet("purple")));
    QVERIFY(Start("width='300' height='200'"));
    // Declared before the entries so that it is destroyed after them. The other way round it would
    // delete its children while the unique_ptrs still own them.
    QWidget parent;
    std::unique_ptr<CDynamicWidget> entries[2];
    for (auto& pEntry : entries) {
        // Children, as a list's entries are.
        pEntry.reset(new CDynamicWidget(m_pKind.get(), QStringLiteral("DIALOG"), QStringLiteral(":/none.ui"), &parent));
        pEntry->SetStyleSheetOnParent(true);
        pEntry->Init();
    }
    const auto colour = [](CDynamicWidget* pEntry) {
        QLabel* pLabel = pEntry->GetWidget()->findChild<QLabel*>(QStringLiteral("LB_Which"));
        if (!pLabel)
            return QColor();
        // Nothing is shown in this case, and Qt applies a style sheet to a widget's palette only
        // when the widget is polished, so that is forced before the colour is read.
        pLabel->ensurePolished();
        return pLabel->palette().color(QPalette::WindowText);
    };
    // One copy on the parent, none on the widgets; their forms wear it.
    QVERIFY(parent.styleSheet().contains(QLatin1String("green")));
    for (auto& pEntry : entries) {
        QCOMPARE(pEntry->GetStyleSheetHolder(), &parent);
        QCOMPARE(pEntry->styleSheet(), QString());
        // The holder's text alone would not prove that the forms are styled; the label's resulting
        // colour does.
        QCOMPARE(colour(pEntry.get()), QColor(QStringLiteral("green")));
    }

    // Another theme restyles every one of them through that copy.
    QSignalSpy uiSpy(entries[1].get(), &CDynamicWidget::signal_UiChanged);
    CSettings::GetInstance()->SetThemeDealer(4, nullptr, true);
    QTRY_COMPARE(uiSpy.count(), 1);
    QVERIFY(parent.styleSheet().contains(QLatin1String("purple")));
    for (auto& pEntry : entries) {
        QCOMPARE(pEntry->styleSheet(), QString());
        QCOMPARE(colour(pEntry.get()), QColor(QStringLiteral("purple")));
    }

    // Without a parent the widget carries its own.
    auto pAlone = MakeWidget();
    pAlone->SetStyleSheetOnParent(true);
    pAlone->Init();
    // With no parent to hold the sheet, the widget falls back to itself despite
    // SetStyleSheetOnParent(true).
    QCOMPARE(pAlone->GetStyleSheetHolder(), pAlone.get());
    QVERIFY(pAlone->GetCurrentCss());
    QVERIFY(!pAlone->styleSheet().isEmpty());
    QCOMPARE(pAlone->styleSheet(), pAlone->GetCurrentCss()->GetStyleSheet());
}

void TestDynamicWidget::placedOnEveryShow()
{
    QVERIFY(Start("width='300' height='200'"));
    // Has to be declared before pWidget, which is its child but owned by a unique_ptr.
    QWidget parent;
    parent.setGeometry(100, 100, 800, 600);
    parent.show();
    auto pWidget = MakeWidget(&parent);
    pWidget->Init();
    pWidget->ShowWindow(true);
    const QPoint centre = parent.frameGeometry().center();
    // Two pixels of tolerance, summed over both axes, absorb the rounding of the centres of frames
    // with even sizes.
    QVERIFY((pWidget->frameGeometry().center() - centre).manhattanLength() <= 2);

    // Moved by the player, hidden and shown again: centred again.
    pWidget->move(0, 0);
    pWidget->ShowWindow(false);
    pWidget->ShowWindow(true);
    QVERIFY((pWidget->frameGeometry().center() - centre).manhattanLength() <= 2);
}

// Supplies main() with a QApplication. The .moc file is included below because the Q_OBJECT class
// is defined in this source file and not in a header.
QTEST_MAIN(TestDynamicWidget)
#include "tst_dynamicwidget.moc"
