/*
 * Checks how CCssManager and CUiManager choose a style sheet or form by window size from the
 * current theme, and how they follow theme changes, reloads and edited files. MakeThemes() writes
 * two themes whose colour values and label texts name the file they come from, so reading a colour
 * or label back tells which file was used. init() only prepares the installation; MakeThemes()
 * writes the files, starts the fixture and builds the kind that a case then passes to its
 * managers. Spies count the announcements, and guarded pointers show when a replaced style or form
 * is really deleted.
 */
#include "CCssManager.h"
#include "CCssStyle.h"
#include "CSettings.h"
#include "CThemeContainerElement.h"
#include "CThemeReloader.h"
#include "CUiManager.h"
#include "Pathes.h"
#include "SignalHelpers.h"
#include "ThemeTestKind.h"
#include "TranslationFixture.h"

#include <QLabel>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using namespace ThemeFiles;

namespace {
// Used both for the folder the theme files are written to and for the kind that loads them, so the
// two must stay the same.
const QString Kind = QStringLiteral("managerkind");

// Builds a minimal Designer form whose LB_Which label carries the given text. The text goes into
// the XML unescaped, so it must not contain markup characters.
QByteArray Form(const QByteArray& label)
{
    return QByteArray("<?xml version='1.0' encoding='UTF-8'?>\n<ui version='4.0'><class>Form</class>"
                      "<widget class='QWidget' name='Form'><widget class='QLabel' name='LB_Which'>"
                      "<property name='text'><string>") +
           label + "</string></property></widget></widget></ui>\n";
}

// The colour is a marker such as "small" or "seven-small", not a real colour. It is read back as
// plain property text by Colour().
QByteArray Sheet(const QByteArray& colour)
{
    return QByteArray("QLabel {\ncolor: ") + colour + ";\n}\n";
}

QString Colour(CCssStyle* pStyle)
{
    return pStyle ? pStyle->GetProperty(QStringLiteral("QLabel"), QString(), CCssStyle::NoIdSelector,
                                        QStringLiteral("color"), CCssStyle::NoClass)
                  : QStringLiteral("<none>");
}

// Keeps a missing form apart from a form that loaded without the expected label, so a failed
// comparison shows which of the two happened.
QString Label(QWidget* pForm)
{
    if (!pForm)
        return QStringLiteral("<none>");
    QLabel* pLabel = pForm->findChild<QLabel*>(QStringLiteral("LB_Which"));
    return pLabel ? pLabel->text() : QStringLiteral("<no label>");
}

// Qt holds deleteLater() requests back until control returns to the loop they belong to, which may
// not happen inside a test body. Sending the DeferredDelete events directly carries them out now;
// the null receiver covers every object of this thread.
void RunDeferredDeletes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    SpinEventLoop();
}
} // namespace

// The managers in each case are local variables, so they are gone before cleanup() deletes the
// kind whose raw pointer they were given.
class TestThemeManagers : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void choiceBySize_data();
    void choiceBySize();
    void nothingBeforeInit();
    void singleBuilderForEverySize();
    void themeWithoutStyle();
    void themeChangeAnnouncesOnce();
    void followsTheNewTheme();
    void elementReloadRefreshes();
    void hotReloadOfStyles();
    void windowsDoNotShareStyles();

    void unloadableFormsAreDropped();
    void fallbackForm_data();
    void fallbackForm();
    void hotReloadOfForms();
    void formThemeSwitch();
    void laterWindowsReadNoFile_data();
    void laterWindowsReadNoFile();

private:
    // Folder of one theme of the test kind, without a trailing slash; callers add their own.
    QString Dir(int id) const { return Pathes::Theme(Pathes::ThemeRoot(Kind), id); }
    // Themes 3 and 7 with a "dialog" component in three sizes, 3 current.
    bool MakeThemes();

    CTranslationFixture m_Fixture;
    // Null until MakeThemes() has succeeded, and deleted in cleanup() before the fixture is
    // finished.
    std::unique_ptr<CThemeTestKind> m_pKind;
};

void TestThemeManagers::init()
{
    // The fixture is not started here, because MakeThemes() first has to write the theme files.
    QVERIFY(m_Fixture.Prepare({{2, QStringLiteral("en"), QStringLiteral("English")}}, {}));
}

void TestThemeManagers::cleanup()
{
    // The reloader is shared by the whole process, and its switches would otherwise stay on for
    // the next case. The kind follows a setting, so it is deleted before the fixture is finished.
    CThemeReloader::DestroyInstance();
    m_pKind.reset();
    m_Fixture.Finish();
}

// Reports failure through its return value, since a QVERIFY in here would leave just this helper
// and let the case run on.
bool TestThemeManagers::MakeThemes()
{
    // The name is written "Dialog", while the cases ask for it in other spellings too. The entries
    // run from large to small, yet the builders come out smallest first, as
    // windowsDoNotShareStyles() shows. The component "single" has one sized entry and no <any>.
    const QByteArray component = "<component name='Dialog'>"
                                 "<any><css src='big.css'/><ui src='big.ui'/></any>"
                                 "<s h='1024' v='768'><css src='mid.css'/><ui src='mid.ui'/></s>"
                                 "<s h='800' v='600'><css src='small.css'/><ui src='small.ui'/></s>"
                                 "</component><component name='single'><s h='10' v='10'><css src='mid.css'/>"
                                 "</s></component>";
    for (int id : {3, 7}) {
        if (!Make(Kind, id, Info(), Config(component)))
            return false;
        // Theme 3 yields markers such as "small", theme 7 "seven-small", so one string tells both
        // theme and size.
        const QByteArray prefix = id == 3 ? "" : "seven-";
        for (const char* size : {"big", "mid", "small"}) {
            const QString base = Dir(id) + QLatin1Char('/') + QLatin1String(size);
            if (!Write(base + QStringLiteral(".css"), Sheet(prefix + QByteArray(size))) ||
                !Write(base + QStringLiteral(".ui"), Form(prefix + QByteArray(size))))
                return false;
        }
    }
    if (!m_Fixture.Start(2))
        return false;
    // The test kind follows the dealer setting. The setting is 3 before the kind is built, so the
    // kind starts with theme 3 and has no change to announce.
    CSettings::GetInstance()->SetThemeDealer(3, nullptr, false);
    m_pKind.reset(new CThemeTestKind(Kind, {QStringLiteral("3"), QStringLiteral("7")}));
    // Clears what the construction may have queued, so that it does not show up in the spies of a
    // case.
    SpinEventLoop();
    return true;
}

// The rows fix the rule: an entry serves windows smaller than it in both directions, and the
// smallest such entry wins. 700x500 is below 800x600 and gets "small"; 800x500 equals its width
// and moves on to 1024x768, "mid"; 1100x700 is too wide for that as well and gets the <any> entry,
// "big".
void TestThemeManagers::choiceBySize_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QString>("chosen");
    QTest::newRow("below the first") << QSize(700, 500) << "small";
    QTest::newRow("equal width") << QSize(800, 500) << "mid";
    QTest::newRow("equal height") << QSize(700, 600) << "mid";
    QTest::newRow("between") << QSize(1000, 700) << "mid";
    QTest::newRow("above the second") << QSize(1100, 700) << "big";
    QTest::newRow("huge") << QSize(200000, 200000) << "big";
    QTest::newRow("empty") << QSize(0, 0) << "small";
}

void TestThemeManagers::choiceBySize()
{
    QFETCH(QSize, size);
    QFETCH(QString, chosen);
    QVERIFY(MakeThemes());

    // Upper case here and mixed case in the configuration: component names are matched without
    // regard to case.
    CCssManager css(nullptr, m_pKind.get(), QStringLiteral("DIALOG"));
    css.Init();
    QCOMPARE(Colour(css.GetCss(size)), chosen);

    CUiManager ui(nullptr, m_pKind.get(), QStringLiteral("Dialog"), QString());
    ui.Init();
    QCOMPARE(Label(ui.GetWidget(size)), chosen);
}

// A manager loads nothing in its constructor. Until Init() has run, both kinds of manager return
// null, so callers must call it first.
void TestThemeManagers::nothingBeforeInit()
{
    QVERIFY(MakeThemes());
    CCssManager css(nullptr, m_pKind.get(), QStringLiteral("dialog"));
    QVERIFY(!css.GetCss(QSize(100, 100)));
    CUiManager ui(nullptr, m_pKind.get(), QStringLiteral("dialog"), QString());
    QVERIFY(!ui.GetWidget(QSize(100, 100)));
}

void TestThemeManagers::singleBuilderForEverySize()
{
    QVERIFY(MakeThemes());
    CCssManager css(nullptr, m_pKind.get(), QStringLiteral("single"));
    css.Init();
    // The one entry is for 10x10, yet windows of that size and larger still get it: when no entry
    // is large enough, the last one serves.
    for (QSize size : {QSize(0, 0), QSize(9, 9), QSize(10, 10), QSize(5000, 5000)})
        QCOMPARE(Colour(css.GetCss(size)), QStringLiteral("mid"));
}

void TestThemeManagers::themeWithoutStyle()
{
    QVERIFY(MakeThemes());
    CCssManager css(nullptr, m_pKind.get(), QStringLiteral("unknown"));
    css.Init();
    CCssStyle* pStyle = css.GetCss(QSize(100, 100));
    // After Init() a component that the theme does not know gives an empty style, not null. Null
    // is what a manager gives before Init().
    QVERIFY(pStyle);
    QVERIFY(pStyle->GetStyleSheet().isEmpty());
}

void TestThemeManagers::themeChangeAnnouncesOnce()
{
    QVERIFY(MakeThemes());
    CCssManager css(nullptr, m_pKind.get(), QStringLiteral("dialog"));
    // Attached before Init(), because Init() makes an announcement of its own and that one is
    // counted.
    QSignalSpy announced(&css, &CCssManager::signal_CssChanged);
    css.Init();
    QCOMPARE(announced.count(), 1);

    // The same theme again: the same files, still one announcement.
    m_pKind->slot_ChangeTheme();
    QCOMPARE(announced.count(), 2);
    // Gives a second, queued announcement the chance to arrive; the count above would miss it.
    SpinEventLoop(5);
    QCOMPARE(announced.count(), 2);
}

void TestThemeManagers::followsTheNewTheme()
{
    QVERIFY(MakeThemes());
    CCssManager css(nullptr, m_pKind.get(), QStringLiteral("dialog"));
    QSignalSpy announced(&css, &CCssManager::signal_CssChanged);
    css.Init();
    // The guarded pointer turns null once the style is deleted, which makes the deletion visible
    // below.
    QPointer<CCssStyle> pOld = css.GetCss(QSize(700, 500));
    QCOMPARE(Colour(pOld), QStringLiteral("small"));

    CSettings::GetInstance()->SetThemeDealer(7, nullptr, true);
    // The change of the setting reaches the manager through the event loop, so the case has to
    // wait for it.
    QTRY_COMPARE(announced.count(), 2);
    QCOMPARE(Colour(css.GetCss(QSize(700, 500))), QStringLiteral("seven-small"));
    // The style handed out before is retired through the event loop.
    RunDeferredDeletes();
    QVERIFY(!pOld);

    // Only the current theme's reloads reach the manager.
    m_pKind->Reload(3);
    QCOMPARE(announced.count(), 2);
    m_pKind->Reload(7);
    QCOMPARE(announced.count(), 3);
}

void TestThemeManagers::elementReloadRefreshes()
{
    QVERIFY(MakeThemes());
    CCssManager css(nullptr, m_pKind.get(), QStringLiteral("dialog"));
    css.Init();
    // Attached after Init(), so the counts below leave out the announcement that Init() makes.
    QSignalSpy announced(&css, &CCssManager::signal_CssChanged);
    QCOMPARE(Colour(css.GetCss(QSize(700, 500))), QStringLiteral("small"));

    // The component now has a single style sheet.
    QVERIFY(Write(Dir(3) + QStringLiteral("/config.xml"),
                  Config("<component name='dialog'><s><css src='mid.css'/></s></component>")));
    // Rereads the configuration file and not just the style sheets: the sized entries are gone,
    // and the 700x500 window goes from "small" to "mid".
    m_pKind->GetElement()->Reload();
    QCOMPARE(announced.count(), 1);
    QCOMPARE(Colour(css.GetCss(QSize(700, 500))), QStringLiteral("mid"));

    // A whole-kind reload announces twice: once for the element, once for the kind.
    m_pKind->Reload();
    QCOMPARE(announced.count(), 3);
}

void TestThemeManagers::hotReloadOfStyles()
{
    QVERIFY(MakeThemes());
    CCssManager css(nullptr, m_pKind.get(), QStringLiteral("dialog"));
    css.Init();
    QSignalSpy announced(&css, &CCssManager::signal_CssChanged);
    QPointer<CCssStyle> pOld = css.GetCss(QSize(700, 500));
    QVERIFY(Write(Dir(3) + QStringLiteral("/small.css"), Sheet("edited")));

    CThemeReloader* pReloader = CThemeReloader::GetInstance();
    pReloader->SetEnabledCss(true);
    // Calls the timer's slot directly in place of waiting for a tick; the signals are delivered
    // before it returns.
    pReloader->slot_Timer();
    QCOMPARE(announced.count(), 1);
    CCssStyle* pNew = css.GetCss(QSize(700, 500));
    // Compared before the deferred deletes run. While the old style still exists, its address
    // cannot be reused for the new one.
    QVERIFY(pNew != pOld.data());
    QCOMPARE(Colour(pNew), QStringLiteral("edited"));
    RunDeferredDeletes();
    QVERIFY(!pOld);

    // Forms are not the style manager's business.
    pReloader->SetEnabledCss(false);
    pReloader->SetEnabledUi(true);
    pReloader->slot_Timer();
    QCOMPARE(announced.count(), 1);
}

// Each manager keeps style objects of its own, even for the same component and size. Within one
// manager the same pointer comes back until a reload replaces it.
void TestThemeManagers::windowsDoNotShareStyles()
{
    QVERIFY(MakeThemes());
    CCssManager first(nullptr, m_pKind.get(), QStringLiteral("dialog"));
    CCssManager second(nullptr, m_pKind.get(), QStringLiteral("dialog"));
    first.Init();
    second.Init();
    QPointer<CCssStyle> pFirst = first.GetCss(QSize(700, 500));
    QVERIFY(pFirst);
    QVERIFY(second.GetCss(QSize(700, 500)) != pFirst.data());

    // One window's reload leaves the other's style alone.
    second.slot_ReloadCss();
    RunDeferredDeletes();
    QVERIFY(pFirst);
    QCOMPARE(first.GetCss(QSize(700, 500)), pFirst.data());
    // The theme's own builders never built anything.
    QVERIFY(
        m_pKind->GetCssBuilders(QStringLiteral("dialog")).first().GetFilePath().endsWith(QLatin1String("small.css")));
}

void TestThemeManagers::unloadableFormsAreDropped()
{
    QVERIFY(MakeThemes());
    // Neither form of the 800x600 entry can be loaded: one is not a form, the other does not
    // exist. If the entry were kept, the windows of 10x10 and 700x500 would match it and get
    // nothing; with it dropped, they get "mid".
    QVERIFY(Write(Dir(3) + QStringLiteral("/config.xml"),
                  Config("<component name='dialog'><s h='800' v='600'><ui src='broken.ui'/><ui src='gone.ui'/></s>"
                         "<s><ui src='mid.ui'/></s></component>")));
    QVERIFY(Write(Dir(3) + QStringLiteral("/broken.ui"), "this is no form"));
    // The kind was built from the earlier configuration and has to read the new one before the
    // manager asks it.
    m_pKind->Reload();

    // The fallback cannot be loaded either, which does no harm as long as the theme has one usable
    // form.
    CUiManager ui(nullptr, m_pKind.get(), QStringLiteral("dialog"), QStringLiteral(":/no/such/fallback.ui"));
    ui.Init();
    for (QSize size : {QSize(10, 10), QSize(700, 500), QSize(3000, 3000)})
        QCOMPARE(Label(ui.GetWidget(size)), QStringLiteral("mid"));
}

// Stands in for a form built in code. The form has no parent, so the receiver owns it; the label
// is its child and carries the name that Label() searches for.
static QWidget* BuildCompiledTestForm()
{
    auto* pForm = new QWidget;
    auto* pLabel = new QLabel(QStringLiteral("compiled"), pForm);
    pLabel->setObjectName(QStringLiteral("LB_Which"));
    return pForm;
}

// The rows fix the order of choice. A form of the theme comes first; then a fallback path on disk
// is loaded as a file, and a resource path uses the compiled builder if one is set. A missing file
// on disk does not lead to the builder: that row expects no form at all.
void TestThemeManagers::fallbackForm_data()
{
    QTest::addColumn<QString>("component");
    QTest::addColumn<QString>("fallback"); // "file", "missing file" or "resource"
    QTest::addColumn<bool>("compiled");
    QTest::addColumn<QString>("label");
    QTest::newRow("loadable fallback") << "nothemeform" << "file" << false << "fallback";
    QTest::newRow("unloadable fallback") << "nothemeform" << "missing file" << false << "<none>";
    QTest::newRow("compiled-in fallback") << "nothemeform" << "resource" << true << "compiled";
    QTest::newRow("resource without compiled form") << "nothemeform" << "resource" << false << "<none>";
    // A file in place of the compiled-in copy is someone's edit: it is shown.
    QTest::newRow("file beats compiled form") << "nothemeform" << "file" << true << "fallback";
    QTest::newRow("missing file, compiled form unused") << "nothemeform" << "missing file" << true << "<none>";
    QTest::newRow("theme form beats compiled form") << "Dialog" << "resource" << true << "big";
}

void TestThemeManagers::fallbackForm()
{
    QFETCH(QString, component);
    QFETCH(QString, fallback);
    QFETCH(bool, compiled);
    QFETCH(QString, label);
    QVERIFY(MakeThemes());
    // For "missing file" the path stays as it is here and nothing is written to it.
    QString path = Pathes::Tmp() + QStringLiteral("/fallback.ui");
    if (fallback == QLatin1String("file"))
        QVERIFY(Write(path, Form("fallback")));
    else if (fallback == QLatin1String("resource"))
        path = QStringLiteral(":/res/ui/nosuchform.ui");

    // The builder has to be set before Init(), which settles the forms the manager will use.
    CUiManager ui(nullptr, m_pKind.get(), component, path);
    if (compiled)
        ui.SetCompiledFallback(&BuildCompiledTestForm);
    ui.Init();
    // The theme's own forms differ by size; a fallback serves every size.
    const QList<QSize> sizes = component == QLatin1String("Dialog")
                                   ? QList<QSize>{QSize(3000, 3000)}
                                   : QList<QSize>{QSize(0, 0), QSize(700, 500), QSize(3000, 3000)};
    for (QSize size : sizes)
        QCOMPARE(Label(ui.GetWidget(size)), label);
}

void TestThemeManagers::hotReloadOfForms()
{
    QVERIFY(MakeThemes());
    CUiManager ui(nullptr, m_pKind.get(), QStringLiteral("dialog"), QString());
    ui.Init();
    QSignalSpy announced(&ui, &CUiManager::signal_UiThemeChanged);
    // Fetching the form now makes the manager hold one, so the tick below has something to
    // replace.
    QPointer<QWidget> pOld = ui.GetWidget(QSize(700, 500));
    QVERIFY(pOld);
    QVERIFY(Write(Dir(3) + QStringLiteral("/small.ui"), Form("edited")));

    CThemeReloader* pReloader = CThemeReloader::GetInstance();
    pReloader->SetEnabledUi(true);
    pReloader->slot_Timer();
    QCOMPARE(announced.count(), 1);
    QCOMPARE(Label(ui.GetWidget(QSize(700, 500))), QStringLiteral("edited"));
    RunDeferredDeletes();
    QVERIFY(!pOld);

    // A form that has become unreadable stays in the list and gives nothing.
    QVERIFY(QFile::remove(Dir(3) + QStringLiteral("/small.ui")));
    pReloader->slot_Timer();
    QCOMPARE(announced.count(), 2);
    // Unlike a form that cannot be loaded during Init(), this entry is not dropped. The 700x500
    // window still matches it and gets null, not "mid", while the entry for larger windows keeps
    // working.
    QVERIFY(!ui.GetWidget(QSize(700, 500)));
    QCOMPARE(Label(ui.GetWidget(QSize(1000, 700))), QStringLiteral("mid"));
}

void TestThemeManagers::formThemeSwitch()
{
    QVERIFY(MakeThemes());
    CUiManager ui(nullptr, m_pKind.get(), QStringLiteral("dialog"), QString());
    // Attached before Init(), so the counts run 1 for Init(), 2 for the switch to theme 7 and 3
    // for the reload of that theme. Reloading theme 3, no longer current, adds nothing.
    QSignalSpy announced(&ui, &CUiManager::signal_UiThemeChanged);
    ui.Init();
    QCOMPARE(announced.count(), 1);
    QCOMPARE(Label(ui.GetWidget(QSize(1100, 700))), QStringLiteral("big"));

    CSettings::GetInstance()->SetThemeDealer(7, nullptr, true);
    QTRY_COMPARE(announced.count(), 2);
    QCOMPARE(Label(ui.GetWidget(QSize(1100, 700))), QStringLiteral("seven-big"));
    m_pKind->Reload(7);
    QCOMPARE(announced.count(), 3);
    m_pKind->Reload(3);
    QCOMPARE(announced.count(), 3);
}

// "second" is what a window opened after the files changed gets; the last two columns hold for all
// windows once the theme has been chosen again. With the files removed the results differ: the
// form's entry is dropped and "mid" takes its place, while the style sheet's entry stays and gives
// an empty colour.
void TestThemeManagers::laterWindowsReadNoFile_data()
{
    QTest::addColumn<bool>("editing");
    QTest::addColumn<bool>("removed");
    QTest::addColumn<QString>("second");
    QTest::addColumn<QString>("formAfterChange");
    QTest::addColumn<QString>("colourAfterChange");
    QTest::newRow("files edited") << false << false << "small" << "edited" << "edited";
    QTest::newRow("files removed") << false << true << "small" << "mid" << "";
    QTest::newRow("files edited while editing themes") << true << false << "edited" << "edited" << "edited";
}

void TestThemeManagers::laterWindowsReadNoFile()
{
    QFETCH(bool, editing);
    QFETCH(bool, removed);
    QFETCH(QString, second);
    QFETCH(QString, formAfterChange);
    QFETCH(QString, colourAfterChange);
    QVERIFY(MakeThemes());
    // While the reload switches are on, a new window reads the files again and does not take over
    // what an earlier one read, so its first look already gives "edited".
    if (editing) {
        CThemeReloader::GetInstance()->SetEnabledCss(true);
        CThemeReloader::GetInstance()->SetEnabledUi(true);
    }
    const QSize size(700, 500);
    CCssManager firstCss(nullptr, m_pKind.get(), QStringLiteral("dialog"));
    CUiManager firstUi(nullptr, m_pKind.get(), QStringLiteral("dialog"), QString());
    firstCss.Init();
    firstUi.Init();
    // These two lookups make the first window read its files before they are changed below.
    QCOMPARE(Colour(firstCss.GetCss(size)), QStringLiteral("small"));
    QCOMPARE(Label(firstUi.GetWidget(size)), QStringLiteral("small"));

    const QString css = Dir(3) + QStringLiteral("/small.css");
    const QString ui = Dir(3) + QStringLiteral("/small.ui");
    if (removed)
        QVERIFY(QFile::remove(css) && QFile::remove(ui));
    else
        QVERIFY(Write(css, Sheet("edited")) && Write(ui, Form("edited")));

    // The next window of the same theme takes what the first one read.
    CCssManager secondCss(nullptr, m_pKind.get(), QStringLiteral("dialog"));
    CUiManager secondUi(nullptr, m_pKind.get(), QStringLiteral("dialog"), QString());
    secondCss.Init();
    secondUi.Init();
    QCOMPARE(Colour(secondCss.GetCss(size)), second);
    QCOMPARE(Label(secondUi.GetWidget(size)), second);
    // What is shared is the content that was read. The style and the form are still separate
    // objects per window.
    QVERIFY(secondCss.GetCss(size) != firstCss.GetCss(size));
    QVERIFY(secondUi.GetWidget(size) != firstUi.GetWidget(size));

    // The theme chosen again: open windows and new ones see the files as they are now.
    m_pKind->slot_ChangeTheme();
    CCssManager thirdCss(nullptr, m_pKind.get(), QStringLiteral("dialog"));
    CUiManager thirdUi(nullptr, m_pKind.get(), QStringLiteral("dialog"), QString());
    thirdCss.Init();
    thirdUi.Init();
    for (CCssManager* pCss : {&firstCss, &secondCss, &thirdCss})
        QCOMPARE(Colour(pCss->GetCss(size)), colourAfterChange);
    for (CUiManager* pUi : {&firstUi, &secondUi, &thirdUi})
        QCOMPARE(Label(pUi->GetWidget(size)), formAfterChange);
}

QTEST_MAIN(TestThemeManagers)
#include "tst_thememanagers.moc"
