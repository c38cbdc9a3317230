/*
 * Checks a theme container against theme folders on disk: which themes it offers, what it takes
 * from info.xml and config.xml, and how it announces switches and reloads. A test first makes its
 * folders, then calls Start(), stores the wanted theme in the settings and only then creates the
 * container, because creation already searches the folders and corrects the stored choice. The
 * settings are one shared instance through which tests and container influence each other.
 * Switches take effect in a later turn of the event loop, so tests attach a signal spy and wait
 * for the count. The closing test uses the themes that come with the program.
 */
#include "CPixmapCache.h"
#include "CSettings.h"
#include "CThemeContainer.h"
#include "CThemeContainerElement.h"
#include "Pathes.h"
#include "SignalHelpers.h"
#include "ThemeTestKind.h"
#include "TranslationFixture.h"

#include <QSignalSpy>
#include <QTest>

#include <memory>

using namespace ThemeFiles;

namespace {
// Folders, paths and container must all be given this same name, or the container would search a
// root the test did not fill.
const QString Kind = QStringLiteral("testkind");

// Keeps the order of the builders, so comparing the result also checks how they were sorted.
QList<QSize> Limits(const QList<CCssBuilder>& builders)
{
    QList<QSize> sizes;
    for (const CCssBuilder& builder : builders)
        sizes.append(builder.GetSize());
    return sizes;
}

// A template because style, form and layout builders are different types that all offer
// GetFilePath(). The order is kept here too.
template <typename Builder> QStringList Paths(const QList<Builder>& builders)
{
    QStringList paths;
    for (const Builder& builder : builders)
        paths.append(builder.GetFilePath());
    return paths;
}
} // namespace

// Qt Test calls init() before and cleanup() after each test and each data row, so the rows do not
// share a container.
class TestThemeContainer : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void discoveryByAllowedIds();
    void discoveryOfAllFolders();
    void validity_data();
    void validity();
    void infoTexts();
    void titleFallbacks_data();
    void titleFallbacks();

    void dimensions_data();
    void dimensions();
    void componentFlagsAndNames();
    void sizeStepsAscend();
    void builderPaths();
    void configValues();
    void placeholderBuilders();
    void failedLoadIsNotRetried();

    void switchToFallbackAnnouncesTwice();
    void switchIsDeferredAndSkipsOwnChanges();
    void switchRenewsImageCache();

    void reloadAnnounces();
    void reloadOfMalformedConfig();
    void noThemeLoaded();

    void shippedThemes_data();
    void shippedThemes();

private:
    // Starts the stores, settings and translations; `language` 5 is French.
    bool Start(int language = 2);
    // Gives the folder of one theme without creating it; tests use it to rewrite files behind the
    // container's back and to work out expected paths.
    QString Dir(int id) const { return Pathes::Theme(Pathes::ThemeRoot(Kind), id); }

    // Declared before the container and therefore destroyed after it, the same order that
    // cleanup() follows.
    CTranslationFixture m_Fixture;
    // Created by the tests themselves, since the folders and settings it looks at during
    // construction must be ready first.
    std::unique_ptr<CThemeTestKind> m_pKind;
};

// Not part of init(), because tests prepare their folders first and some need another language. It
// has to succeed before the settings are used.
bool TestThemeContainer::Start(int language)
{
    return m_Fixture.Start(language);
}

// The numbers 2 and 5 are the language ids that Start() accepts in these tests: 2 is its default,
// 5 makes French current.
void TestThemeContainer::init()
{
    QVERIFY(m_Fixture.Prepare(
        {{2, QStringLiteral("en"), QStringLiteral("English")}, {5, QStringLiteral("fr"), QStringLiteral("French")}},
        {}));
}

// The container goes first because it works with the settings that the fixture started. Qt Test
// calls this after a failed test as well, so an early return leaves nothing behind.
void TestThemeContainer::cleanup()
{
    m_pKind.reset();
    m_Fixture.Finish();
}

// A theme has to be both allowed and present. Allowed are 3 and 7, on disk are 3 and 9, which
// leaves 3. The stored choice 7 is therefore replaced by 3 during construction.
void TestThemeContainer::discoveryByAllowedIds()
{
    QVERIFY(Make(Kind, 3));
    QVERIFY(Make(Kind, 9));
    QVERIFY(Start());
    CSettings::GetInstance()->SetThemeDealer(7, nullptr, false);

    m_pKind.reset(new CThemeTestKind(Kind, {QStringLiteral("3"), QStringLiteral("7")}));
    // Attached after construction and still in time, because the correction is announced only once
    // the event loop runs.
    QSignalSpy changed(m_pKind.get(), &CThemeContainer::signal_ThemeChanged);
    QCOMPARE(m_pKind->GetLoadedThemeIDs(), QList<int>{3});
    QCOMPARE(CSettings::GetInstance()->GetThemeDealer(), 3);
    // The correction switches like any change, in a later turn of the loop.
    QCOMPARE(changed.count(), 0);
    // Keeps the event loop turning until the count is reached or a timeout expires; a plain
    // comparison would see 0.
    QTRY_COMPARE(changed.count(), 1);
    QCOMPARE(m_pKind->GetElement()->GetThemeID(), 3);
    QVERIFY(m_pKind->GetElement()->IsThemeValid());
}

// With all themes enabled the folders decide. Of the entries made here only 3 and 12 count: id 0,
// a name without a number, another prefix, a plain file and a folder without its inner theme
// folder are passed over.
void TestThemeContainer::discoveryOfAllFolders()
{
    for (int id : {3, 12, 0})
        QVERIFY(Make(Kind, id));
    QVERIFY(QDir().mkpath(Pathes::ThemeRoot(Kind) + QStringLiteral("/themeX/Qt")));
    QVERIFY(QDir().mkpath(Pathes::ThemeRoot(Kind) + QStringLiteral("/other4/Qt")));
    QVERIFY(Write(Pathes::ThemeRoot(Kind) + QStringLiteral("/theme5"), "a plain file"));
    // A folder of the right name whose theme folder is missing.
    QVERIFY(QDir().mkpath(Pathes::ThemeRoot(Kind) + QStringLiteral("/theme8")));
    QVERIFY(Start());
    // Has to be set before the container exists, since the search runs during construction.
    CSettings::GetInstance()->SetEnableAllThemes(true, nullptr, false);
    CSettings::GetInstance()->SetThemeDealer(12, nullptr, false);

    // The offered list does not count when every theme is enabled.
    m_pKind.reset(new CThemeTestKind(Kind, {QStringLiteral("5"), QStringLiteral("99")}));
    QList<int> ids = m_pKind->GetLoadedThemeIDs();
    // The order in which folders are found is not part of what is checked, so the ids are sorted
    // before comparing.
    std::sort(ids.begin(), ids.end());
    QCOMPARE(ids, (QList<int>{3, 12}));
    QCOMPARE(CSettings::GetInstance()->GetThemeDealer(), 12);
}

// A theme is valid with a preview picture and a well-formed info.xml whose root is themeinfo in
// version 1.0. The root name is case-sensitive, and child elements are optional.
void TestThemeContainer::validity_data()
{
    QTest::addColumn<QByteArray>("info");
    QTest::addColumn<bool>("preview");
    QTest::addColumn<bool>("valid");

    QTest::newRow("complete") << Info() << true << true;
    QTest::newRow("no preview") << Info() << false << false;
    QTest::newRow("no info") << QByteArray() << true << false;
    QTest::newRow("version 1.1") << QByteArray("<themeinfo version='1.1'/>") << true << false;
    QTest::newRow("no version") << QByteArray("<themeinfo/>") << true << false;
    QTest::newRow("wrong root") << QByteArray("<ThemeInfo version='1.0'/>") << true << false;
    QTest::newRow("malformed") << QByteArray("<themeinfo version='1.0'>") << true << false;
    QTest::newRow("no children") << QByteArray("<themeinfo version='1.0'/>") << true << true;
}

void TestThemeContainer::validity()
{
    QFETCH(QByteArray, info);
    QFETCH(bool, preview);
    QFETCH(bool, valid);

    QVERIFY(Make(Kind, 4, info, Config(), preview));
    QVERIFY(Start());
    m_pKind.reset(new CThemeTestKind(Kind, {QStringLiteral("4")}));
    QCOMPARE(m_pKind->GetLoadedThemeIDs(), valid ? QList<int>{4} : QList<int>{});
    // Theme 4 is the only candidate, so when it is refused there is no fallback and the choice
    // becomes -1.
    QCOMPARE(CSettings::GetInstance()->GetThemeDealer(), valid ? 4 : -1);
    // Asked for directly, the element exists but keeps its verdict.
    QCOMPARE(m_pKind->GetElement(4)->IsThemeValid(), valid);
}

// Texts of repeated blocks for one language are merged. The first "en" block gives the title,
// since the empty title of the second does not erase it, while the second replaces the description
// "Old". Runs of white space in both shrink to one blank, but the author, where the last entry
// wins, keeps its blanks. Titles nested in other elements and the code "deu" do not count.
void TestThemeContainer::infoTexts()
{
    QVERIFY(Make(Kind, 5,
                 Info("<author>First</author><author>  Second  Author </author>"
                      "<info language='deu'><title>Ignored</title><description>Ignored</description></info>"
                      "<info language='en'><title>  Dark\n   Night </title><description>Old</description>"
                      "<keys><title>not a title</title></keys></info>"
                      "<info language='en'><description>A  dark\ttheme</description><title></title></info>"
                      "<info language='de'><title>Dunkel</title></info><unknown/>")));
    QVERIFY(Start(5));
    m_pKind.reset(new CThemeTestKind(Kind, {QStringLiteral("5")}));
    QCOMPARE(m_pKind->GetAuthor(5), QStringLiteral("  Second  Author "));
    // French is current; there is no French text, so English is used.
    QCOMPARE(m_pKind->GetTitle(5), QStringLiteral("Dark Night"));
    QCOMPARE(m_pKind->GetDescription(5), QStringLiteral("A dark theme"));
    QCOMPARE(m_pKind->GetPreviewPath(5), Dir(5) + QStringLiteral("/preview.png"));
    QCOMPARE(m_pKind->GetElement(5)->GetInfoPath(), Dir(5) + QStringLiteral("/info.xml"));

    CSettings::GetInstance()->SetAddThemeIDToName(true, nullptr, false);
    // The id is put in front when the title is asked for, so the setting works on a theme already
    // loaded.
    QCOMPARE(m_pKind->GetTitle(5), QStringLiteral("#5 Dark Night"));

    // Nothing is created for an unknown ID.
    QCOMPARE(m_pKind->GetTitle(6), QString());
    QCOMPARE(m_pKind->GetAuthor(6), QString());
    QCOMPARE(m_pKind->GetPreviewPath(6), QString());
    QCOMPARE(m_pKind->GetLoadedThemeIDs(), QList<int>{5});
}

// A title is sought in the current language, then in English, and otherwise becomes "#" with the
// id, here "#5". German gets no special treatment. A missing description stays empty instead of
// getting a substitute.
void TestThemeContainer::titleFallbacks_data()
{
    QTest::addColumn<QByteArray>("children");
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("description");

    QTest::newRow("no texts") << QByteArray() << 2 << "#5"
                              << "";
    QTest::newRow("current language first")
        << QByteArray("<info language='en'><title>Dark</title></info>"
                      "<info language='fr'><title>Sombre</title><description>Noir</description></info>")
        << 5 << "Sombre"
        << "Noir";
    QTest::newRow("only german") << QByteArray("<info language='de'><title>Dunkel</title></info>") << 5 << "#5"
                                 << "";
    // "EN" is not taken for "en", so even with English current the title falls back to the id.
    QTest::newRow("codes keep their case") << QByteArray("<info language='EN'><title>Dark</title></info>") << 2 << "#5"
                                           << "";
}

void TestThemeContainer::titleFallbacks()
{
    QFETCH(QByteArray, children);
    QFETCH(int, language);
    QFETCH(QString, title);
    QFETCH(QString, description);

    QVERIFY(Make(Kind, 5, Info(children)));
    QVERIFY(Start(language));
    m_pKind.reset(new CThemeTestKind(Kind, {QStringLiteral("5")}));
    QCOMPARE(m_pKind->GetTitle(5), title);
    QCOMPARE(m_pKind->GetDescription(5), description);
}

// Surrounding blanks and a lower-case px or pt are dropped and the rest is read as a whole number.
// Points are not converted: " 12 pt " gives 12. Anything else gives -1, the same answer as a
// missing value.
void TestThemeContainer::dimensions_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("value");
    QTest::newRow("pixels") << "300px" << 300;
    QTest::newRow("points with blanks") << " 12 pt " << 12;
    QTest::newRow("plain") << "480" << 480;
    QTest::newRow("auto") << "auto" << -1;
    QTest::newRow("empty") << "" << -1;
    QTest::newRow("capital unit stays") << "300PX" << -1;
}

void TestThemeContainer::dimensions()
{
    QFETCH(QString, text);
    QFETCH(int, value);
    // One text feeds both width and height, so each row checks the two paths. The component named
    // bare has neither attribute.
    const QByteArray component = "<component name='Dialog' width='" + text.toUtf8() + "' height='" + text.toUtf8() +
                                 "'/><component name='bare'/>";
    QVERIFY(Make(Kind, 2, Info(), Config(component)));
    QVERIFY(Start());
    m_pKind.reset(new CThemeTestKind(Kind, {QStringLiteral("2")}));
    // A fresh element reads its config.xml on the first question.
    CThemeContainerElement* pElement = m_pKind->GetElement(2);
    // The file says "Dialog", but names are stored in lower case and have to be asked for that
    // way.
    QCOMPARE(pElement->GetDefaultWidth(QStringLiteral("dialog")), value);
    QCOMPARE(pElement->GetDefaultHeight(QStringLiteral("dialog")), value);
    QCOMPARE(pElement->GetDefaultWidth(QStringLiteral("bare")), -1);
}

// The words yes and no count in any case, as do 1 and 0. Other words leave the defaults,
// resizeable and free in aspect ratio, so "maybe" and "on" have no effect. An unknown component
// answers with the same defaults.
void TestThemeContainer::componentFlagsAndNames()
{
    QVERIFY(Make(Kind, 2, Info(),
                 Config("<component name='Fixed' resizeable='No' keepaspectratio='YES'/>"
                        "<component name='Loose' resizeable='maybe' keepaspectratio='on'/>"
                        "<component name='Zero' resizeable='0' keepaspectratio='1'/>"
                        "<component name='' width='5'><s><css src='nameless.css'/></s></component>"
                        "<component name='twice' width='1'><s><css src='first.css'/></s></component>"
                        "<component name='TWICE' height='2'/>")));
    QVERIFY(Start());
    m_pKind.reset(new CThemeTestKind(Kind, {QStringLiteral("2")}));
    CThemeContainerElement* pElement = m_pKind->GetElement();

    QCOMPARE(pElement->IsResizeable(QStringLiteral("fixed")), false);
    QCOMPARE(pElement->KeepAspectRatio(QStringLiteral("fixed")), true);
    QCOMPARE(pElement->IsResizeable(QStringLiteral("loose")), true);
    QCOMPARE(pElement->KeepAspectRatio(QStringLiteral("loose")), false);
    QCOMPARE(pElement->IsResizeable(QStringLiteral("zero")), false);
    QCOMPARE(pElement->KeepAspectRatio(QStringLiteral("zero")), true);
    // Stored lower-cased, looked up exactly.
    QCOMPARE(pElement->IsResizeable(QStringLiteral("Fixed")), true);
    QCOMPARE(pElement->KeepAspectRatio(QStringLiteral("Fixed")), false);
    // A later component of the same name replaces the earlier one whole.
    QCOMPARE(pElement->GetDefaultWidth(QStringLiteral("twice")), -1);
    QCOMPARE(pElement->GetDefaultHeight(QStringLiteral("twice")), 2);
    QVERIFY(pElement->GetCssBuilders(QStringLiteral("twice")).isEmpty());
    // A component with an empty name is dropped altogether, its style entry included.
    QVERIFY(pElement->GetCssBuilders(QString()).isEmpty());
}

void TestThemeContainer::sizeStepsAscend()
{
    QVERIFY(Make(Kind, 2, Info(),
                 Config("<component name='dlg'>"
                        "<step h='800' v='600'><css src='a.css'/></step>"
                        "<step h='1024' v='768'><css src='b.css'/><css/><css src=''/><other src='x'/></step>"
                        "<step h='800' v='500'><css src='c.css'/><css src='d.css'/></step>"
                        "<step v='300'><css src='e.css'/></step>"
                        "<step h='-5' v='abc'><css src='f.css'/></step>"
                        "<step h='800' v='600'><css src='g.css'/></step>"
                        "</component>")));
    QVERIFY(Start());
    m_pKind.reset(new CThemeTestKind(Kind, {QStringLiteral("2")}));
    const QList<CCssBuilder> builders = m_pKind->GetCssBuilders(QStringLiteral("dlg"));
    QCOMPARE(Limits(builders), (QList<QSize>{QSize(800, 500), QSize(800, 500), QSize(800, 600), QSize(800, 600),
                                             QSize(1024, 768), QSize(99999, 300), QSize(99999, 99999)}));
    const QString dir = Dir(2) + QLatin1Char('/');
    QCOMPARE(Paths(builders), (QStringList{dir + "c.css", dir + "d.css", dir + "a.css", dir + "g.css", dir + "b.css",
                                           dir + "e.css", dir + "f.css"}));
}

// Only form paths may point into the resources with a leading ":/"; for a style the same text is
// appended to the theme folder. Tags are case-sensitive, so "Css" is ignored.
void TestThemeContainer::builderPaths()
{
    QVERIFY(Make(Kind, 2, Info(),
                 Config("<component name='dlg'><any>"
                        "<ui src=':/res/ui/dialog.ui'/><ui src='forms/dialog.ui'/>"
                        "<css src=':/style.css'/><customview src='view.xml'/><Css src='wrong.css'/>"
                        "</any></component>")));
    QVERIFY(Start());
    m_pKind.reset(new CThemeTestKind(Kind, {QStringLiteral("2")}));
    const QString dir = Dir(2);
    QCOMPARE(Paths(m_pKind->GetUiBuilders(QStringLiteral("dlg"))),
             (QStringList{QStringLiteral(":/res/ui/dialog.ui"), dir + QStringLiteral("/forms/dialog.ui")}));
    QCOMPARE(Paths(m_pKind->GetCssBuilders(QStringLiteral("dlg"))), QStringList{dir + QStringLiteral("/:/style.css")});
    QCOMPARE(Paths(m_pKind->GetCustomViewBuilders(QStringLiteral("dlg"))),
             QStringList{dir + QStringLiteral("/view.xml")});
    // The enclosing element has no h or v, so its builders are unbounded. Its name, here "any",
    // plays no part.
    QCOMPARE(m_pKind->GetCustomViewBuilders(QStringLiteral("dlg")).first().GetSize(), QSize(99999, 99999));
}

// Keys are stored in lower case and looked up exactly, and the last of two equal keys wins. Each
// %DIR% in a value becomes the theme folder, but only in capitals: "%dir%" comes back unchanged.
void TestThemeContainer::configValues()
{
    QVERIFY(Make(Kind, 2, Info(),
                 Config("<config key='Logo' value='%DIR%/a.png;%DIR%/b.png'/><config key='plain' value='one'/>"
                        "<config key='plain' value='two'/><config key='dir' value='%dir%'/>")));
    QVERIFY(Start());
    m_pKind.reset(new CThemeTestKind(Kind, {QStringLiteral("2")}));
    const QString dir = Dir(2);
    QCOMPARE(m_pKind->GetConfig(QStringLiteral("logo")),
             dir + QStringLiteral("/a.png;") + dir + QStringLiteral("/b.png"));
    QCOMPARE(m_pKind->GetConfig(QStringLiteral("Logo")), QString());
    QCOMPARE(m_pKind->GetConfig(QStringLiteral("plain")), QStringLiteral("two"));
    QCOMPARE(m_pKind->GetConfig(QStringLiteral("dir")), QStringLiteral("%dir%"));
    QCOMPARE(m_pKind->GetConfig(QStringLiteral("plain"), 77), QString());

    // A value whose key is gone from the file survives a reload.
    QVERIFY(Write(dir + QStringLiteral("/config.xml"), Config("<config key='plain' value='three'/>")));
    // New values are laid over the old ones: "plain" changes to "three", while "logo" keeps the
    // value from the first read.
    m_pKind->Reload();
    QCOMPARE(m_pKind->GetConfig(QStringLiteral("plain")), QStringLiteral("three"));
    QCOMPARE(m_pKind->GetConfig(QStringLiteral("logo")),
             dir + QStringLiteral("/a.png;") + dir + QStringLiteral("/b.png"));
}

// Where there is nothing to offer, the container returns one placeholder with an empty path and
// size -1x-1 instead of an empty list. Code that takes the first entry of such a list stays within
// bounds.
void TestThemeContainer::placeholderBuilders()
{
    QVERIFY(Make(Kind, 2, Info(), Config("<component name='dlg'><s><ui src='x.ui'/></s></component>")));
    QVERIFY(Start());
    m_pKind.reset(new CThemeTestKind(Kind, {QStringLiteral("2")}));

    // A failing check inside a lambda returns from the lambda only. The failure is still recorded,
    // but the test runs on.
    const auto check = [](const QString& path, QSize size) {
        QVERIFY(path.isEmpty());
        QCOMPARE(size, QSize(-1, -1));
    };
    // A component without entries of a type, an unknown component, an unknown ID.
    for (const QList<CCssBuilder>& list :
         {m_pKind->GetCssBuilders(QStringLiteral("dlg")), m_pKind->GetCssBuilders(QStringLiteral("nothing")),
          m_pKind->GetCssBuilders(QStringLiteral("dlg"), 42)}) {
        QCOMPARE(list.size(), 1);
        check(list.first().GetFilePath(), list.first().GetSize());
    }
    const QList<CCustomViewBuilder> views = m_pKind->GetCustomViewBuilders(QStringLiteral("dlg"));
    QCOMPARE(views.size(), 1);
    check(views.first().GetFilePath(), views.first().GetSize());
    QCOMPARE(m_pKind->GetUiBuilders(QStringLiteral("dlg")).size(), 1);
    // This component does have a form entry, so its single builder is the real one and no
    // placeholder is added to it.
    QVERIFY(!m_pKind->GetUiBuilders(QStringLiteral("dlg")).first().GetFilePath().isEmpty());
    const QList<CUiBuilder> none = m_pKind->GetUiBuilders(QStringLiteral("dlg"), 42);
    QCOMPARE(none.size(), 1);
    check(none.first().GetFilePath(), none.first().GetSize());
    // Asking by ID created nothing.
    QCOMPARE(m_pKind->GetLoadedThemeIDs(), QList<int>{2});
}

// The return value of LoadTheme() says whether the question is settled, not whether components
// were found. The failing attempt returns false, the next returns true without reading the file,
// and the width stays -1 until Reload().
void TestThemeContainer::failedLoadIsNotRetried()
{
    QVERIFY(Make(Kind, 2, Info(), QByteArray()));
    QVERIFY(Start());
    m_pKind.reset(new CThemeTestKind(Kind, {QStringLiteral("2")}));
    CThemeContainerElement* pElement = m_pKind->GetElement();
    QVERIFY(!pElement->LoadTheme());
    QVERIFY(Write(Dir(2) + QStringLiteral("/config.xml"), Config("<component name='dlg' width='10'/>")));
    // Already settled: no new read until a reload.
    QVERIFY(pElement->LoadTheme());
    QCOMPARE(pElement->GetDefaultWidth(QStringLiteral("dlg")), -1);
    // Attached after the failed load, so the one signal counted belongs to the reload.
    QSignalSpy elementChanged(pElement, &CThemeContainerElement::signal_ThemeChanged);
    pElement->Reload();
    QCOMPARE(elementChanged.count(), 1);
    QCOMPARE(pElement->GetDefaultWidth(QStringLiteral("dlg")), 10);
}

// Theme 9 does not exist. The switch to it falls back to 3 by changing the settings, and that
// change causes a second switch, hence two signals.
void TestThemeContainer::switchToFallbackAnnouncesTwice()
{
    QVERIFY(Make(Kind, 3));
    QVERIFY(Make(Kind, 7));
    QVERIFY(Start());
    CSettings::GetInstance()->SetThemeDealer(7, nullptr, false);
    m_pKind.reset(new CThemeTestKind(Kind, {QStringLiteral("3"), QStringLiteral("7")}));
    // Lets work queued by the construction run out before the spy starts counting.
    SpinEventLoop();
    QSignalSpy changed(m_pKind.get(), &CThemeContainer::signal_ThemeChanged);

    CSettings::GetInstance()->SetThemeDealer(9, nullptr, true);
    QCOMPARE(changed.count(), 0);
    QTRY_COMPARE(changed.count(), 2);
    QCOMPARE(CSettings::GetInstance()->GetThemeDealer(), 3);
    // A few more turns prove that the correction comes to rest and does not set off further
    // switches.
    SpinEventLoop(5);
    QCOMPARE(changed.count(), 2);
}

void TestThemeContainer::switchIsDeferredAndSkipsOwnChanges()
{
    QVERIFY(Make(Kind, 3));
    QVERIFY(Make(Kind, 7));
    QVERIFY(Start());
    CSettings::GetInstance()->SetThemeDealer(3, nullptr, false);
    m_pKind.reset(new CThemeTestKind(Kind, {QStringLiteral("3"), QStringLiteral("7")}));
    QSignalSpy changed(m_pKind.get(), &CThemeContainer::signal_ThemeChanged);
    SpinEventLoop();
    QCOMPARE(changed.count(), 0);

    // A change the container names itself for is already in force.
    CSettings::GetInstance()->SetThemeDealer(7, m_pKind.get(), true);
    SpinEventLoop(5);
    QCOMPARE(changed.count(), 0);

    // Any other sender counts, here the test object, so the container switches from 7 back to 3.
    CSettings::GetInstance()->SetThemeDealer(3, this, true);
    QCOMPARE(changed.count(), 0);
    QTRY_COMPARE(changed.count(), 1);
    QCOMPARE(m_pKind->GetElement()->GetThemeID(), 3);

    // Two changes in one turn queue two switches, each with the value then.
    CSettings::GetInstance()->SetThemeDealer(7, nullptr, true);
    CSettings::GetInstance()->SetThemeDealer(3, nullptr, true);
    // One signal came from the change above and two are added here. Both queued switches run after
    // the second call and so both find 3 in the settings.
    QTRY_COMPARE(changed.count(), 3);
    QCOMPARE(CSettings::GetInstance()->GetThemeDealer(), 3);
}

void TestThemeContainer::switchRenewsImageCache()
{
    QVERIFY(Make(Kind, 3));
    QVERIFY(Make(Kind, 7));
    QVERIFY(Start());
    CSettings::GetInstance()->SetThemeDealer(3, nullptr, false);
    m_pKind.reset(new CThemeTestKind(Kind, {QStringLiteral("3"), QStringLiteral("7")}));
    QSignalSpy changed(m_pKind.get(), &CThemeContainer::signal_ThemeChanged);

    // Each cache gets its own entry under a made-up key, so a later miss shows that this very
    // cache was renewed.
    m_pKind->GetElement(3)->GetPixmapCache()->SetCachedOrginal(QStringLiteral("three"), QPixmap(2, 2));
    m_pKind->GetElement(7)->GetPixmapCache()->SetCachedOrginal(QStringLiteral("seven"), QPixmap(2, 2));
    QPixmap out;
    // Asking again must return the same cache; otherwise the entry just stored would already be
    // lost without any switch.
    CPixmapCache* pCache = m_pKind->GetElement(3)->GetPixmapCache();
    QCOMPARE(m_pKind->GetElement(3)->GetPixmapCache(), pCache);
    QVERIFY(pCache->GetCachedOrginal(out, QStringLiteral("three")));

    CSettings::GetInstance()->SetThemeDealer(7, nullptr, true);
    QTRY_COMPARE(changed.count(), 1);
    // The theme switched to reads its pictures afresh; the other keeps its own.
    QVERIFY(!m_pKind->GetElement(7)->GetPixmapCache()->GetCachedOrginal(out, QStringLiteral("seven")));
    QVERIFY(m_pKind->GetElement(3)->GetPixmapCache()->GetCachedOrginal(out, QStringLiteral("three")));

    // Renewing by hand empties the cache at once, without a switch or a signal having to be
    // awaited.
    m_pKind->GetElement(3)->RenewPixmapCache();
    QVERIFY(!m_pKind->GetElement(3)->GetPixmapCache()->GetCachedOrginal(out, QStringLiteral("three")));
}

// Reloading one theme is announced by its element alone. Reloading all is announced by every
// element and once by the container, which gives the counts 2, 1 and 1. Unlike switches, these
// signals arrive during the call, so no waiting is needed.
void TestThemeContainer::reloadAnnounces()
{
    QVERIFY(Make(Kind, 3, Info(), Config("<component name='dlg' width='1'/>")));
    QVERIFY(Make(Kind, 7, Info(), Config("<component name='dlg' width='7'/>")));
    QVERIFY(Start());
    CSettings::GetInstance()->SetThemeDealer(3, nullptr, false);
    m_pKind.reset(new CThemeTestKind(Kind, {QStringLiteral("3"), QStringLiteral("7")}));
    CThemeContainerElement* pThree = m_pKind->GetElement(3);
    CThemeContainerElement* pSeven = m_pKind->GetElement(7);
    // Makes the element read its file before it is rewritten. Without this the later width of 2
    // could come from a first read and would prove nothing about the reload.
    QCOMPARE(pThree->GetDefaultWidth(QStringLiteral("dlg")), 1);
    pThree->GetPixmapCache()->SetCachedOrginal(QStringLiteral("k"), QPixmap(1, 1));

    QVERIFY(Write(Dir(3) + QStringLiteral("/config.xml"), Config("<component name='dlg' width='2'/>")));
    QSignalSpy changed(m_pKind.get(), &CThemeContainer::signal_ThemeChanged);
    QSignalSpy threeChanged(pThree, &CThemeContainerElement::signal_ThemeChanged);
    QSignalSpy sevenChanged(pSeven, &CThemeContainerElement::signal_ThemeChanged);

    m_pKind->Reload(3);
    QCOMPARE(threeChanged.count(), 1);
    QCOMPARE(changed.count(), 0);
    QCOMPARE(pThree->GetDefaultWidth(QStringLiteral("dlg")), 2);
    QPixmap out;
    // A reload also empties the image cache, so changed pictures are picked up along with the new
    // values.
    QVERIFY(!pThree->GetPixmapCache()->GetCachedOrginal(out, QStringLiteral("k")));

    m_pKind->Reload();
    QCOMPARE(threeChanged.count(), 2);
    QCOMPARE(sevenChanged.count(), 1);
    QCOMPARE(changed.count(), 1);
    // An unknown id is ignored: no element is created for it, and the list stays as it was.
    m_pKind->Reload(42);
    QCOMPARE(m_pKind->GetLoadedThemeIDs(), (QList<int>{3, 7}));
}

// When the new config.xml cannot be used, the element stays silent but the container still
// announces the reload. The old components are gone all the same: the width drops from 1 to -1.
// Validity depends on info.xml and the preview, so it is unaffected.
void TestThemeContainer::reloadOfMalformedConfig()
{
    QVERIFY(Make(Kind, 3, Info(), Config("<component name='dlg' width='1'/>")));
    QVERIFY(Start());
    m_pKind.reset(new CThemeTestKind(Kind, {QStringLiteral("3")}));
    CThemeContainerElement* pElement = m_pKind->GetElement();
    QCOMPARE(pElement->GetDefaultWidth(QStringLiteral("dlg")), 1);

    QVERIFY(Write(Dir(3) + QStringLiteral("/config.xml"), "<themeconfig version='1.0'><component"));
    QSignalSpy changed(m_pKind.get(), &CThemeContainer::signal_ThemeChanged);
    QSignalSpy elementChanged(pElement, &CThemeContainerElement::signal_ThemeChanged);
    m_pKind->Reload();
    QCOMPARE(elementChanged.count(), 0);
    QCOMPARE(changed.count(), 1);
    // The theme is still offered, without components.
    QVERIFY(pElement->IsThemeValid());
    QCOMPARE(pElement->GetDefaultWidth(QStringLiteral("dlg")), -1);
    // The element has no components left, so this one entry is the container's placeholder.
    QCOMPARE(m_pKind->GetCssBuilders(QStringLiteral("dlg")).size(), 1);

    // Well-formed this time but of another version, which is refused in the same silent way.
    QVERIFY(Write(Dir(3) + QStringLiteral("/config.xml"), "<themeconfig version='2.0'/>"));
    m_pKind->Reload();
    QCOMPARE(elementChanged.count(), 0);
}

// With no theme folder at all the stored choice 4 becomes -1, which is announced like any
// correction.
void TestThemeContainer::noThemeLoaded()
{
    QVERIFY(Start());
    CSettings::GetInstance()->SetThemeDealer(4, nullptr, false);
    m_pKind.reset(new CThemeTestKind(Kind, {QString()}));
    QSignalSpy changed(m_pKind.get(), &CThemeContainer::signal_ThemeChanged);
    QCOMPARE(CSettings::GetInstance()->GetThemeDealer(), -1);
    QVERIFY(m_pKind->GetLoadedThemeIDs().isEmpty());
    QTRY_COMPARE(changed.count(), 1);

    // Asking for the current element creates one for id -1, so callers get an object instead of
    // null. It is invalid and cannot load, and from then on it appears in the list of ids.
    CThemeContainerElement* pElement = m_pKind->GetElement();
    QVERIFY(pElement);
    QVERIFY(!pElement->IsThemeValid());
    QVERIFY(!pElement->LoadTheme());
    QCOMPARE(m_pKind->GetLoadedThemeIDs(), QList<int>{-1});
    QCOMPARE(m_pKind->GetElement(), pElement);
    QCOMPARE(m_pKind->GetCssBuilders(QStringLiteral("dlg")).size(), 1);
    QCOMPARE(m_pKind->GetConfig(QStringLiteral("x")), QString());
    // The folder name is simply formed from the id -1; it does not have to exist.
    QCOMPARE(m_pKind->GetThemeDir(), Pathes::ThemeRoot(Kind) + QStringLiteral("/theme-1/Qt"));

    // Any later choice falls back to "none" again.
    CSettings::GetInstance()->SetThemeDealer(8, nullptr, true);
    QTRY_COMPARE(CSettings::GetInstance()->GetThemeDealer(), -1);
}

// One row for each kind of theme, so a failure names the kind that is broken. A new kind needs its
// name added here.
void TestThemeContainer::shippedThemes_data()
{
    QTest::addColumn<QString>("kind");
    for (const char* kind :
         {"general", "pokertable", "emoticons", "cartoonavatars", "dealer", "cardfaces", "cardback", "chips"})
        QTest::newRow(kind) << QString::fromLatin1(kind);
}

// No folders are made here; theme 1 of each kind has to be found complete. A title starting with
// "#" would be the substitute for a missing text, and the preview is really loaded, since a file
// that merely exists could still be no readable picture.
void TestThemeContainer::shippedThemes()
{
    QFETCH(QString, kind);
    QVERIFY(Start());
    m_pKind.reset(new CThemeTestKind(kind, {QStringLiteral("1")}));
    QCOMPARE(m_pKind->GetLoadedThemeIDs(), QList<int>{1});
    CThemeContainerElement* pElement = m_pKind->GetElement();
    QVERIFY(pElement->IsThemeValid());
    QVERIFY(pElement->LoadTheme());
    QVERIFY(!m_pKind->GetTitle(1).startsWith(QLatin1Char('#')));
    QVERIFY(!m_pKind->GetAuthor(1).isEmpty());
    QPixmap preview;
    QVERIFY(pElement->GetPixmapCache()->GetOrginalPixmap(preview, m_pKind->GetPreviewPath(1)));
    QVERIFY(!preview.isNull());
}

// The pixmaps need the graphical application object that this main function creates. The moc
// output follows because the class is declared in this .cpp file.
QTEST_MAIN(TestThemeContainer)
#include "tst_themecontainer.moc"
