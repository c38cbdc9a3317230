/*
 * Tests the options page on which a user picks a theme, from the list it builds to the switch it
 * triggers. The fixture writes theme files and settings once, opens the stores, and then gives
 * each test a fresh page on the shared general theme container. Tests show the page's widget, work
 * its controls by object name and compare the texts, the stored setting and the container's
 * current theme. Settings and container outlive a test, so cleanup() has to put language, theme
 * and title option back.
 */
#include "CConfig.h"
#include "CDynamicWidget.h"
#include "CSecretStore.h"
#include "CSettings.h"
#include "CTestInstallation.h"
#include "CTestStores.h"
#include "CThemeContainer.h"
#include "CThemeContainerElement.h"
#include "CThemeOptionsDialogController.h"
#include "CThemeOptionsPage.h"
#include "CTranslation.h"
#include "OptionsTestSetup.h"
#include "SignalHelpers.h"
#include "ThemeTestKind.h"
#include "Themes.h"

#include <QComboBox>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {
// General themes of the tests: 7 to 9 with English and German titles that
// sort differently; 11 lacks its info.xml and is no theme at all.
struct STestTheme
{
    int id;
    const char* title;
    const char* germanTitle;
    // English only. The German info carries no description, which languageChangeResorts() relies
    // on to see the fallback.
    const char* description;
};
// Listed by ID, which matches neither sorted order: English titles give 8, 9, 7 and German ones 9,
// 8, 7.
const STestTheme TestThemes[] = {
    {7, "beta", "Zweite", "The second one."},
    {8, "Alpha", "Erste", "The first one."},
    {9, "alpha2", "Dritte", "The third one."},
};
// Named in the stored theme list and given a directory, but made with empty info, so it must be
// filtered out.
constexpr int BrokenTheme = 11;
// Neither stored in the configuration nor made on disk; it becomes known to the container just by
// being asked for.
constexpr int UnknownTheme = 42;

// The texts go into the XML unescaped, so titles and descriptions must not contain characters such
// as & or <.
QByteArray InfoOf(const STestTheme& theme)
{
    return ThemeFiles::Info(QByteArray("<info language='en'><title>") + theme.title + "</title><description>" +
                            theme.description + "</description></info><info language='de'><title>" +
                            theme.germanTitle + "</title></info>");
}

QStringList Entries(const QComboBox* box)
{
    QStringList entries;
    for (int i = 0; i < box->count(); ++i)
        entries << box->itemText(i);
    return entries;
}

// Finds a descendant by object name and gives null if there is none. After a theme switch the old
// and the new form can both hold the name, so use ThemesBox() there.
template <typename T> T* Child(QWidget* window, const char* name)
{
    return window->findChild<T*>(QLatin1String(name));
}

// The theme combo box of the page's current form: a theme switch brings a
// new form, and the old one lingers until the event loop deletes it.
QComboBox* ThemesBox(QWidget* window)
{
    for (QComboBox* pBox : window->findChildren<QComboBox*>(QStringLiteral("CO_Themes"))) {
        // Visibility tells the current form from the one awaiting deletion, so the window must
        // have been shown before.
        if (pBox->isVisible())
            return pBox;
    }
    return nullptr;
}

// A page of a kind whose themes bring three previews each, except theme 8,
// which brings none.
class CPreviewsPage : public CThemeOptionsPage
{
public:
    using CThemeOptionsPage::CThemeOptionsPage;

    // Edits the page's own theme entries, so the files on disk keep their single preview or none.
    void CustomThemeListChanges() override
    {
        for (STheme* pTheme : Themes()) {
            if (pTheme->iID == 8) {
                pTheme->lstPreviews.clear();
                continue;
            }
            // value(0) yields a default entry when the list is empty, so a theme without a picture
            // gets an empty path here and not an out-of-range access. The three previews share
            // that path and differ in their text, by which the tests tell them apart.
            const QString first = pTheme->lstPreviews.value(0).strPath;
            pTheme->lstPreviews = {{first, QStringLiteral("one"), 0},
                                   {first, QStringLiteral("two"), 0},
                                   {first, QStringLiteral("three"), 0}};
        }
    }
};
} // namespace

class TestThemeOptions : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void pageTexts();
    void sortedListOfValidThemes();
    void themeIDsInTitles();
    void choiceWaitsForApply();
    void applyingTheCurrentThemeSwitchesNothing();
    void switchElsewhereMovesTheChoice();
    void languageChangeResorts();
    void onlyKindsWithSeveralThemesGetAPage_data();
    void onlyKindsWithSeveralThemesGetAPage();
    void previewsStepAround();
    void noPreviewsNoSteps();

private:
    QWidget* Open(CThemeOptionsPage* page);

    // Declared before the page so that it is destroyed after it.
    std::unique_ptr<CTestInstallation> m_pInstall;
    std::unique_ptr<CThemeOptionsPage> m_pPage;
};

// Builds the state shared by the tests. A failed check here makes Qt Test skip the test functions,
// so they can take the themes and settings for granted.
void TestThemeOptions::initTestCase()
{
    m_pInstall.reset(new CTestInstallation);
    QVERIFY(m_pInstall->IsValid());
    CSecretStore::GetInstance()->SetBackend(CSecretStore::eMemory);
    QVERIFY(OptionsTestSetup::AddGerman({{"core", "theme_general", "Fenster"}}));
    // The list names 11 as well, so the page has to drop a theme that is configured but not valid.
    QVERIFY(TestStores::Exec(Pathes::ConfigDB(),
                             {QStringLiteral("UPDATE tbl_config SET COV_cValue = '7,8,9,11' WHERE COV_cKey = "
                                             "'theme_general'")}));
    for (const STestTheme& theme : TestThemes)
        QVERIFY(ThemeFiles::Make(QStringLiteral("general"), theme.id, InfoOf(theme)));
    QVERIFY(ThemeFiles::Make(QStringLiteral("general"), BrokenTheme, QByteArray()));
    // A real picture for theme 9, so the preview label shows something.
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(Qt::darkGreen);
    QVERIFY(picture.save(Pathes::Theme(Pathes::ThemeRoot(QStringLiteral("general")), 9) + QStringLiteral("/preview.png")));
    // The configuration row and the theme files are in place before the stores open and before the
    // container is first used.
    QVERIFY(TestStores::OpenAll());
    CSettings::GetInstance()->SetSelectedLanguage(OptionsTestSetup::English, nullptr, false);
    // Theme 9 is the starting point of every test; cleanup() returns to it.
    CSettings::GetInstance()->SetThemeGeneral(9, nullptr, false);
    CTranslation::GetInstance();
    QCOMPARE(Themes::General()->GetThemeID(), 9);
    // Asking for an ID makes an element for it, which is no installed theme.
    QVERIFY(!Themes::General()->GetElement(UnknownTheme)->IsThemeValid());
    // The element for 42 stays in the container from here on, so the later list tests also prove
    // that such leftovers are not shown.
    QVERIFY(Themes::General()->GetLoadedThemeIDs().contains(UnknownTheme));
}

void TestThemeOptions::init()
{
    m_pPage.reset(new CThemeOptionsPage(nullptr, Themes::General()));
}

void TestThemeOptions::cleanup()
{
    // The page goes first, so that resetting the settings below does not act on the form of a
    // finished test.
    m_pPage.reset();
    CSettings* pSettings = CSettings::GetInstance();
    pSettings->SetAddThemeIDToName(false, nullptr, false);
    if (pSettings->GetSelectedLanguage() != OptionsTestSetup::English)
        pSettings->SetSelectedLanguage(OptionsTestSetup::English, nullptr, false);
    if (pSettings->GetThemeGeneral() != 9)
        pSettings->SetThemeGeneral(9, nullptr, false);
    // A theme switch happens on a later turn of the event loop, as does the deletion of replaced
    // forms; this gives both a turn before the next test.
    SpinEventLoop();
}

QWidget* TestThemeOptions::Open(CThemeOptionsPage* page)
{
    // CreatePage() returns null for a kind with too few themes. Otherwise the widget is shown,
    // because isVisible() is false for any child of a hidden window and checks for hidden arrows
    // would pass without proving anything.
    QWidget* pWidget = page->CreatePage();
    if (pWidget)
        pWidget->show();
    return pWidget;
}

void TestThemeOptions::pageTexts()
{
    QCOMPARE(m_pPage->Name(), QStringLiteral("Windows"));
    QCOMPARE(m_pPage->Category(), QStringLiteral("Themes"));
    QCOMPARE(m_pPage->CategoryIcon(), QStringLiteral(":/res/icon/options_category_themes.png"));
    QCOMPARE(m_pPage->PageIcon(), QStringLiteral(":/res/icon/options_page_theme_general.png"));
    const QList<CThemeContainer*> kinds = {Themes::General(),        Themes::PokerTable(), Themes::CartoonAvatars(),
                                           Themes::Dealer(),         Themes::CardFaces(),  Themes::CardBack(),
                                           Themes::Emoticons(),      Themes::Chips()};
    // Each kind needs a translated name and an icon that loads; a missing translation would show
    // up as the marker text in the name.
    for (CThemeContainer* pKind : kinds) {
        CThemeOptionsPage page(nullptr, pKind);
        QVERIFY2(!page.Name().contains(QLatin1String("NOT IN TRANSLATION")), qPrintable(page.Name()));
        QVERIFY2(!QPixmap(page.PageIcon()).isNull(), qPrintable(pKind->GetThemeName()));
    }
    QVERIFY(!QPixmap(m_pPage->CategoryIcon()).isNull());
    CSettings::GetInstance()->SetSelectedLanguage(OptionsTestSetup::German, nullptr, false);
    // The same page object now answers in German, so the name is looked up when asked for and not
    // kept from construction.
    QCOMPARE(m_pPage->Name(), QStringLiteral("Fenster"));
}

// Only the installed, valid themes are listed, sorted by title without
// regard to case, with the current theme selected.
void TestThemeOptions::sortedListOfValidThemes()
{
    QWidget* pWindow = Open(m_pPage.get());
    QVERIFY(pWindow);
    QComboBox* pBox = Child<QComboBox>(pWindow, "CO_Themes");
    // The container knows 7, 8, 9, 11 and 42; 11 has no usable info and 42 no files, which leaves
    // three.
    QCOMPARE(Entries(pBox), (QStringList{"Alpha", "alpha2", "beta"}));
    QCOMPARE(m_pPage->GetThemes().size(), 3);
    QCOMPARE(pBox->currentText(), QStringLiteral("alpha2"));
    QVERIFY(pBox->isEnabled());
    QCOMPARE(Child<QLabel>(pWindow, "LB_Description")->text(), QStringLiteral("The third one."));
    QCOMPARE(Child<QLabel>(pWindow, "LB_SelectTheme")->text(), QStringLiteral("Please choose a theme:"));
    // This is the size of the picture saved for theme 9 in initTestCase().
    QCOMPARE(Child<QLabel>(pWindow, "LB_Preview")->pixmap(Qt::ReturnByValue).size(), QSize(40, 30));
    // One preview each: no arrows, no preview text.
    QVERIFY(!Child<QPushButton>(pWindow, "PB_Next")->isVisible());
    QVERIFY(!Child<QPushButton>(pWindow, "PB_Previous")->isVisible());
    QVERIFY(!Child<QFrame>(pWindow, "F_PreviewDescription")->isVisible());
}

void TestThemeOptions::themeIDsInTitles()
{
    CSettings::GetInstance()->SetAddThemeIDToName(true, nullptr, false);
    QComboBox* pBox = Child<QComboBox>(Open(m_pPage.get()), "CO_Themes");
    // The prefix takes part in the sorting: "#7 beta" now comes before "#8 Alpha", although beta
    // is last without IDs. Theme 9 therefore moves from index 1 to index 2.
    QCOMPARE(Entries(pBox), (QStringList{"#7 beta", "#8 Alpha", "#9 alpha2"}));
    QCOMPARE(pBox->currentIndex(), 2);
}

// A choice shows its description at once; the theme switches only after
// Apply, on the next turn of the event loop.
void TestThemeOptions::choiceWaitsForApply()
{
    QWidget* pWindow = Open(m_pPage.get());
    QComboBox* pBox = Child<QComboBox>(pWindow, "CO_Themes");
    QSignalSpy switched(Themes::General(), &CThemeContainer::signal_ThemeChanged);
    pBox->setCurrentIndex(pBox->findText(QStringLiteral("beta")));
    QCOMPARE(Child<QLabel>(pWindow, "LB_Description")->text(), QStringLiteral("The second one."));
    QCOMPARE(m_pPage->GetController()->GetSelectedThemeID(), 7);
    // Gives a switch that was wrongly queued by the choice the chance to run, so that the two
    // checks below mean something.
    SpinEventLoop();
    QCOMPARE(CSettings::GetInstance()->GetThemeGeneral(), 9);
    QCOMPARE(switched.count(), 0);

    m_pPage->Apply();
    // Apply() stores the setting at once, while the container still reports no change; the switch
    // itself follows in the event loop.
    QCOMPARE(CSettings::GetInstance()->GetThemeGeneral(), 7);
    QCOMPARE(switched.count(), 0);
    QTRY_COMPARE_WITH_TIMEOUT(switched.count(), 1, 10000);
    QCOMPARE(Themes::General()->GetThemeID(), 7);
    SpinEventLoop();
    // The switch has replaced the form, so the combo box is looked up again and pBox is not used
    // any more.
    QCOMPARE(ThemesBox(pWindow)->currentText(), QStringLiteral("beta"));
}

void TestThemeOptions::applyingTheCurrentThemeSwitchesNothing()
{
    Open(m_pPage.get());
    // Both ends are watched: the setting must not report a change, and the container must not
    // reload the theme it already has.
    QSignalSpy setting(CSettings::GetInstance(), &CSettings::signal_ThemeGeneralChanged);
    QSignalSpy switched(Themes::General(), &CThemeContainer::signal_ThemeChanged);
    m_pPage->Apply();
    SpinEventLoop();
    QCOMPARE(setting.count(), 0);
    QCOMPARE(switched.count(), 0);
}

void TestThemeOptions::switchElsewhereMovesTheChoice()
{
    QWidget* pWindow = Open(m_pPage.get());
    QComboBox* pBox = Child<QComboBox>(pWindow, "CO_Themes");
    pBox->setCurrentIndex(pBox->findText(QStringLiteral("beta")));
    // The choice of beta was never applied, so a switch to 8 from outside the page must replace
    // it.
    CSettings::GetInstance()->SetThemeGeneral(8, nullptr, false);
    QTRY_COMPARE_WITH_TIMEOUT(Themes::General()->GetThemeID(), 8, 10000);
    SpinEventLoop();
    // The earlier pointer belongs to the old form, which the event loop may have deleted by now.
    pBox = ThemesBox(pWindow);
    QVERIFY(pBox);
    QCOMPARE(pBox->currentText(), QStringLiteral("Alpha"));
    QCOMPARE(Entries(pBox), (QStringList{"Alpha", "alpha2", "beta"}));
}

void TestThemeOptions::languageChangeResorts()
{
    QWidget* pWindow = Open(m_pPage.get());
    QComboBox* pBox = Child<QComboBox>(pWindow, "CO_Themes");
    pBox->setCurrentIndex(pBox->findText(QStringLiteral("beta")));
    CSettings::GetInstance()->SetSelectedLanguage(OptionsTestSetup::German, nullptr, false);
    // The order is now 9, 8, 7 where English had 8, 9, 7. The box fetched before the change is
    // still the right one, since a language change refills the form and does not replace it.
    QCOMPARE(Entries(pBox), (QStringList{"Dritte", "Erste", "Zweite"}));
    // The choice follows the theme, not its text: beta and Zweite are both theme 7, still not
    // applied.
    QCOMPARE(pBox->currentText(), QStringLiteral("Zweite"));
    // No German description: the English one stands in.
    QCOMPARE(Child<QLabel>(pWindow, "LB_Description")->text(), QStringLiteral("The second one."));
}

void TestThemeOptions::onlyKindsWithSeveralThemesGetAPage_data()
{
    // "installed" gets theme files, "offered" is what the container is told about, and "listed" is
    // the number of themes the page should find.
    QTest::addColumn<QStringList>("installed");
    QTest::addColumn<QStringList>("offered");
    QTest::addColumn<int>("listed");
    QTest::newRow("none") << QStringList{} << QStringList{"5", "6"} << 0;
    QTest::newRow("one") << QStringList{"5"} << QStringList{"5"} << 1;
    // Theme 6 is offered but has no files, so it does not count and one theme is too few for a
    // page.
    QTest::newRow("one installed of two offered") << QStringList{"5"} << QStringList{"5", "6"} << 1;
    QTest::newRow("two") << QStringList{"5", "6"} << QStringList{"5", "6"} << 2;
}

// A kind whose installed, valid themes number fewer than two gets no page;
// elements made on request for other IDs do not count.
void TestThemeOptions::onlyKindsWithSeveralThemesGetAPage()
{
    QFETCH(QStringList, installed);
    QFETCH(QStringList, offered);
    QFETCH(int, listed);
    // A kind of its own for every row.
    static int s_iRow = 0;
    // The rows run in one process and share the installation, so a new name, testkind1 to
    // testkind4, keeps a row from finding the files of an earlier one.
    const QString kind = QStringLiteral("testkind") + QString::number(++s_iRow);
    for (const QString& id : qAsConst(installed))
        QVERIFY(ThemeFiles::Make(kind, id.toInt()));
    CThemeTestKind container(kind, offered);
    for (const QString& id : qAsConst(offered))
        container.GetElement(id.toInt());
    // 77 is neither offered nor installed; asking for it must not raise the count, for instance
    // from one to two.
    container.GetElement(77);
    // Declared after the container it points to, so it is destroyed first.
    CThemeOptionsPage page(nullptr, &container);
    QCOMPARE(page.AllowThemePage(), listed > 1);
    QWidget* pWidget = page.CreatePage();
    QCOMPARE(pWidget != nullptr, listed > 1);
    // The list is filled even when no page results: with one theme it holds one entry while
    // CreatePage() gives null.
    QCOMPARE(page.GetThemes().size(), listed);
    if (pWidget) {
        QComboBox* pBox = pWidget->findChild<QComboBox*>(QStringLiteral("CO_Themes"));
        QCOMPARE(pBox->count(), listed);
        QVERIFY(pBox->isEnabled());
    }

    // A page without a container must give no widget and an empty list.
    CThemeOptionsPage noContainer(nullptr, nullptr);
    QVERIFY(!noContainer.CreatePage());
    QVERIFY(noContainer.GetThemes().isEmpty());
}

// Next from the last preview shows the first, Previous from the first the
// last; each theme keeps its own preview while the list lives.
void TestThemeOptions::previewsStepAround()
{
    CPreviewsPage page(nullptr, Themes::General());
    QWidget* pWindow = Open(&page);
    QPushButton* pNext = Child<QPushButton>(pWindow, "PB_Next");
    QPushButton* pPrevious = Child<QPushButton>(pWindow, "PB_Previous");
    QLabel* pText = Child<QLabel>(pWindow, "LB_PreviewDescription");
    QVERIFY(pNext->isVisible() && pPrevious->isVisible());
    QVERIFY(Child<QFrame>(pWindow, "F_PreviewDescription")->isVisible());
    QCOMPARE(pText->text(), QStringLiteral("one"));

    // The index starts at 0, so one step back wraps to 2, "three".
    QTest::mouseClick(pPrevious, Qt::LeftButton);
    QCOMPARE(pText->text(), QStringLiteral("three"));
    QTest::mouseClick(pNext, Qt::LeftButton);
    QCOMPARE(pText->text(), QStringLiteral("one"));
    QTest::mouseClick(pNext, Qt::LeftButton);
    QTest::mouseClick(pNext, Qt::LeftButton);
    QCOMPARE(pText->text(), QStringLiteral("three"));
    QTest::mouseClick(pNext, Qt::LeftButton);
    QCOMPARE(pText->text(), QStringLiteral("one"));
    // Leaves theme 9 at index 1, "two", which is the value checked after the visit to beta.
    QTest::mouseClick(pNext, Qt::LeftButton);

    QComboBox* pBox = Child<QComboBox>(pWindow, "CO_Themes");
    pBox->setCurrentIndex(pBox->findText(QStringLiteral("beta")));
    // Theme 7 has not been stepped yet and starts at its own index 0, whatever theme 9 shows.
    QCOMPARE(pText->text(), QStringLiteral("one"));
    pBox->setCurrentIndex(pBox->findText(QStringLiteral("alpha2")));
    QCOMPARE(pText->text(), QStringLiteral("two"));
}

// A theme without previews hides the arrows; stepping through nothing
// changes nothing and reads nothing.
void TestThemeOptions::noPreviewsNoSteps()
{
    CPreviewsPage page(nullptr, Themes::General());
    QWidget* pWindow = Open(&page);
    QComboBox* pBox = Child<QComboBox>(pWindow, "CO_Themes");
    // Taken while theme 9 is selected, so it holds that theme's picture.
    const QPixmap before = Child<QLabel>(pWindow, "LB_Preview")->pixmap(Qt::ReturnByValue);
    pBox->setCurrentIndex(pBox->findText(QStringLiteral("Alpha")));
    QVERIFY(!Child<QPushButton>(pWindow, "PB_Next")->isVisible());
    // One step forward and two back: an index moved without regard to the empty list would end at
    // 0 + 1 - 2 = -1 instead of 0.
    page.NextPreview();
    page.PreviousPreview();
    page.PreviousPreview();
    // Alpha sorts first, so entry 0 is theme 8, the one whose previews were cleared.
    const CThemeOptionsPage::STheme* pAlpha = page.GetThemes().at(0);
    QCOMPARE(pAlpha->iID, 8);
    QCOMPARE(pAlpha->iPreviewIndex, 0);
    QVERIFY(pAlpha->lstPreviews.isEmpty());
    // The picture stays as it was.
    QCOMPARE(Child<QLabel>(pWindow, "LB_Preview")->pixmap(Qt::ReturnByValue).cacheKey(), before.cacheKey());
    // The arrow keys do nothing while the arrows are hidden.
    QTest::keyClick(pWindow, Qt::Key_Left);
    QCOMPARE(pAlpha->iPreviewIndex, 0);
}

// Widgets need a full QApplication, which this macro creates, unlike the guiless variant.
QTEST_MAIN(TestThemeOptions)
#include "tst_themeoptions.moc"
