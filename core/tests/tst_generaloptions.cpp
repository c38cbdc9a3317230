/*
 * Drives the general options page through its real widgets and checks what reaches CSettings and
 * the settings database. The installation, its databases and the singletons are set up once and
 * shared by the whole run, while each test gets a new page object. A test first puts settings or
 * configuration into a known state, then opens the page, edits widgets found by name, and calls
 * Apply or Finish. Because the shared state outlives a test, cleanup puts the language back and
 * the configuration test restores the switches it used.
 */
#include "CCasinoTime.h"
#include "CConfig.h"
#include "CDynamicWidget.h"
#include "CGeneralOptionsDialogController.h"
#include "CGeneralOptionsPage.h"
#include "CSecretStore.h"
#include "CSettings.h"
#include "CTestInstallation.h"
#include "CTestStores.h"
#include "CTranslation.h"
#include "CUserInfo.h"
#include "DialogTestSupport.h"
#include "OptionsTestSetup.h"
#include "SignalHelpers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {
// More languages than a signed byte can count, listed by the service in
// falling order of their names.
constexpr int ManyLanguages = 140;
// The added languages take the ids 100 to 239. Ids rise while names fall, so neither id nor
// database order matches the sorted rows, and mixing up a row with an id shows.
constexpr int FirstExtraID = 100;

// Zero-padded to three digits so that text order equals number order: ExtraName(0) is "Zz 139" and
// ExtraName(139) is "Zz 000".
QString ExtraName(int i)
{
    return QStringLiteral("Zz %1").arg(ManyLanguages - 1 - i, 3, 10, QLatin1Char('0'));
}

// Searches the whole tree below window, not just its direct children. The result is null when no
// child has both this type and this name.
template <typename T> T* Child(QWidget* window, const char* name)
{
    return window->findChild<T*>(QLatin1String(name));
}
} // namespace

class TestGeneralOptions : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void visibilityByConfiguration_data();
    void visibilityByConfiguration();
    void languagesSortedAndSelected();
    void everyLanguageIsListed();
    void automaticTimezoneIsTheLastRow();
    void editsWaitForApply();
    void settingsWrittenAndReadBack();

private:
    // Creates the widgets of the current m_pPage and shows them; null when the page makes none.
    QWidget* OpenPage();

    // Lives from initTestCase to the end of the run, so files and databases are the same for all
    // tests.
    std::unique_ptr<CTestInstallation> m_pInstall;
    // Replaced before and destroyed after each test.
    std::unique_ptr<CGeneralOptionsPage> m_pPage;
};

// Order matters: the installation comes first because the paths below lead into it, and the
// language rows are written before the stores are opened. The final count proves that the fixture
// took: 140 added languages plus English and German.
void TestGeneralOptions::initTestCase()
{
    m_pInstall.reset(new CTestInstallation);
    QVERIFY(m_pInstall->IsValid());
    CSecretStore::GetInstance()->SetBackend(CSecretStore::eMemory);
    QVERIFY(OptionsTestSetup::AddGerman({{"core", "language", "Sprache:"}}));
    QStringList statements;
    QList<QVariantList> values;
    for (int i = 0; i < ManyLanguages; ++i) {
        // Statement and values are paired by their position in the two lists. The short name is
        // the same for all, so only id and long name tell the rows apart.
        statements << QStringLiteral("INSERT INTO tbl_availablelanguages (AVL_iID, AVL_cShort, AVL_cLong) "
                                     "VALUES (?, 'zz', ?)");
        values << QVariantList{FirstExtraID + i, ExtraName(i)};
    }
    QVERIFY(TestStores::Exec(Pathes::LanguageDB(), statements, values));
    QVERIFY(TestStores::OpenAll());
    CSettings::GetInstance()->SetSelectedLanguage(OptionsTestSetup::English, nullptr, false);
    QCOMPARE(CTranslation::GetInstance()->GetLanguages().size(), ManyLanguages + 2);
}

void TestGeneralOptions::init()
{
    m_pPage.reset(new CGeneralOptionsPage);
}

// Runs after a failed test too, so a language chosen before the failure does not leak into the
// next one. The page goes first, so it is not there when the language switches back.
void TestGeneralOptions::cleanup()
{
    m_pPage.reset();
    // Fetched anew here, since a test may have destroyed the settings object and created another.
    CSettings* pSettings = CSettings::GetInstance();
    if (pSettings->GetSelectedLanguage() != OptionsTestSetup::English)
        pSettings->SetSelectedLanguage(OptionsTestSetup::English, nullptr, false);
    SpinEventLoop();
}

// The page has to be shown, as isVisible is true only when the widget and all its parents are
// shown.
QWidget* TestGeneralOptions::OpenPage()
{
    QWidget* pWidget = m_pPage->CreatePage();
    if (pWidget)
        pWidget->show();
    return pWidget;
}

void TestGeneralOptions::visibilityByConfiguration_data()
{
    QTest::addColumn<bool>("adsSelectable");
    QTest::addColumn<bool>("animationsSelectable");
    QTest::addColumn<QString>("avatarModes");
    QTest::addColumn<QStringList>("radios");
    // An empty mode list stands for all three modes, not for none.
    QTest::newRow("all selectable, every mode") << true << true << QString() << QStringList{"RB_ADM_CartoonAvatar",
                                                                                            "RB_ADM_CustomAvatar",
                                                                                            "RB_ADM_NoAvatar"};
    QTest::newRow("ads only, two modes") << true << false << QStringLiteral("cartoon,noavatar")
                                         << QStringList{"RB_ADM_CartoonAvatar", "RB_ADM_NoAvatar"};
    QTest::newRow("animations only, one mode")
        << false << true << QStringLiteral("custom") << QStringList{"RB_ADM_CustomAvatar"};
    QTest::newRow("nothing selectable")
        << false << false << QStringLiteral("cartoon") << QStringList{"RB_ADM_CartoonAvatar"};
}

// The check boxes and their frame show as the configuration allows; the
// hourly report never shows. Hidden values are still written back by Apply.
void TestGeneralOptions::visibilityByConfiguration()
{
    QFETCH(bool, adsSelectable);
    QFETCH(bool, animationsSelectable);
    QFETCH(QString, avatarModes);
    QFETCH(QStringList, radios);
    const auto flag = [](bool b) { return b ? QStringLiteral("true") : QStringLiteral("false"); };
    QVERIFY(DialogTestSupport::SetConfig(QStringLiteral("optionadspopupsselectable"), flag(adsSelectable)));
    QVERIFY(DialogTestSupport::SetConfig(QStringLiteral("optionanimationsoffselectable"), flag(animationsSelectable)));
    // The configured values are the opposite of the stored ones set below: ads false against true,
    // animations off true against false. What Apply leaves behind therefore tells which of the two
    // was used.
    QVERIFY(DialogTestSupport::SetConfig(QStringLiteral("optionadspopups"), QStringLiteral("false")));
    QVERIFY(DialogTestSupport::SetConfig(QStringLiteral("optionanimationsoff"), QStringLiteral("true")));
    QVERIFY(DialogTestSupport::SetConfig(QStringLiteral("avatardisplaymode"), avatarModes));
    // Dropped after the configuration changes, here and at the end, so that no object built under
    // the old values is used on.
    CUserInfo::DestroyInstance();
    CSettings* pSettings = CSettings::GetInstance();
    pSettings->SetShowAds(true, nullptr, false);
    pSettings->SetAnimationsOff(false, nullptr, false);
    pSettings->SetHourlyReport(true, nullptr, false);

    QWidget* pWindow = OpenPage();
    QVERIFY(pWindow);
    QCOMPARE(Child<QCheckBox>(pWindow, "CB_ShowAds")->isVisible(), adsSelectable);
    QCOMPARE(Child<QCheckBox>(pWindow, "CB_AnimationsOff")->isVisible(), animationsSelectable);
    QCOMPARE(Child<QFrame>(pWindow, "F_CheckBoxes")->isVisible(), adsSelectable || animationsSelectable);
    // Hidden but still loaded: the box carries the stored true, which is what lets Apply write
    // true back.
    QVERIFY(!Child<QCheckBox>(pWindow, "CB_HourlyReport")->isVisible());
    QVERIFY(Child<QCheckBox>(pWindow, "CB_HourlyReport")->isChecked());
    // With a single mode there is nothing to choose, so the whole group disappears.
    QCOMPARE(Child<QGroupBox>(pWindow, "GB_AvatarDisplayMode")->isVisible(), radios.size() > 1);
    // Asks isHidden, the button's own state, and not isVisible. With one mode the group around it
    // is hidden, so isVisible would be false even for the button that is allowed.
    for (const char* name : {"RB_ADM_CartoonAvatar", "RB_ADM_CustomAvatar", "RB_ADM_NoAvatar"})
        QCOMPARE(!Child<QRadioButton>(pWindow, name)->isHidden(), radios.contains(QLatin1String(name)));

    m_pPage->Apply();
    // Not selectable: the configured value and the effective flag.
    QCOMPARE(pSettings->GetShowAds(), adsSelectable);
    // Selectable gives the stored false, not selectable the configured true, hence the negation.
    // For ads the values are the other way round.
    QCOMPARE(pSettings->GetAnimationsOff(), !animationsSelectable);
    QCOMPARE(pSettings->GetHourlyReport(), true);

    // The configuration is shared, and later tests need both check boxes and every avatar mode to
    // be available.
    QVERIFY(DialogTestSupport::SetConfig(QStringLiteral("optionadspopupsselectable"), QStringLiteral("true")));
    QVERIFY(DialogTestSupport::SetConfig(QStringLiteral("optionanimationsoffselectable"), QStringLiteral("true")));
    QVERIFY(DialogTestSupport::SetConfig(QStringLiteral("avatardisplaymode"), QString()));
    CUserInfo::DestroyInstance();
}

// The service lists the extra languages in falling order of their names;
// the page shows every language in rising order and selects the stored one.
// Built twice, the list still holds each language once.
void TestGeneralOptions::languagesSortedAndSelected()
{
    QWidget* pWindow = OpenPage();
    QComboBox* pBox = Child<QComboBox>(pWindow, "CO_Language");
    QCOMPARE(pBox->count(), ManyLanguages + 2);
    QStringList rows;
    for (int i = 0; i < pBox->count(); ++i)
        rows << pBox->itemText(i);
    QStringList sorted = rows;
    // Compares by character code, so the expected order does not depend on the system's locale.
    std::sort(sorted.begin(), sorted.end());
    QCOMPARE(rows, sorted);
    // "Zz 000" is the language inserted last, with id 239, and it has to come right after the two
    // built-in names.
    QCOMPARE(rows.mid(0, 3), (QStringList{"Deutsch", "English", ExtraName(ManyLanguages - 1)}));
    QCOMPARE(pBox->currentText(), QStringLiteral("English"));

    // Called by name through the meta-object system, which fills the page a second time. Rows that
    // were appended without clearing would give 284 instead of 142.
    QMetaObject::invokeMethod(m_pPage->GetController(), "UpdateElements");
    QCOMPARE(pBox->count(), ManyLanguages + 2);
    QCOMPARE(pBox->currentText(), QStringLiteral("English"));
}

// Languages past the 127th are listed and can be chosen; Apply writes the
// id of the chosen row.
void TestGeneralOptions::everyLanguageIsListed()
{
    QWidget* pWindow = OpenPage();
    QComboBox* pBox = Child<QComboBox>(pWindow, "CO_Language");
    const int last = pBox->count() - 1;
    // Guards the test itself: with fewer languages the last row would fit a signed byte and prove
    // nothing. Here it is 141.
    QVERIFY(last >= 128);
    QCOMPARE(pBox->itemText(last), ExtraName(0));
    pBox->setCurrentIndex(last);
    // The two methods of the same name differ: the controller returns the row, here 141, while
    // CSettings returns the language id, here 100 for "Zz 139".
    QCOMPARE(m_pPage->GetController()->GetSelectedLanguage(), last);
    m_pPage->Apply();
    QCOMPARE(CSettings::GetInstance()->GetSelectedLanguage(), FirstExtraID);
}

// The row number is the stored index itself. Of the 54 rows, 0 to 53, the last is the automatic
// one, so index 53 has to select it and not fall outside the list.
void TestGeneralOptions::automaticTimezoneIsTheLastRow()
{
    CSettings::GetInstance()->SetTimezoneIndex30(53, nullptr, false);
    QComboBox* pBox = Child<QComboBox>(OpenPage(), "CO_Timezone");
    QCOMPARE(pBox->count(), 54);
    QCOMPARE(pBox->currentIndex(), 53);
    QCOMPARE(pBox->itemText(53), CCasinoTime::GetInstance()->GetTimezoneList().last());
}

// Edits change nothing until Apply; Finish drops them.
void TestGeneralOptions::editsWaitForApply()
{
    CSettings* pSettings = CSettings::GetInstance();
    pSettings->SetAnimationsOff(false, nullptr, false);
    pSettings->SetAvatarDisplayMode(0, nullptr, false);
    QWidget* pWindow = OpenPage();
    // Attached after the settings are prepared and the page is open, so it counts only what the
    // edits cause.
    QSignalSpy changes(pSettings, &CSettings::signal_AnimationsOffChanged);
    Child<QCheckBox>(pWindow, "CB_AnimationsOff")->setChecked(true);
    Child<QRadioButton>(pWindow, "RB_ADM_CustomAvatar")->setChecked(true);
    QCOMPARE(changes.count(), 0);
    m_pPage->Finish();
    // Finish removes the controller, so the Apply that follows has nothing to write and has to
    // cope with that.
    QVERIFY(!m_pPage->GetController());
    m_pPage->Apply();
    QCOMPARE(pSettings->GetAnimationsOff(), false);
    QCOMPARE(pSettings->GetAvatarDisplayMode(), 0);
}

// What the player sets reaches settings.sqlite; a new settings object and a
// new page read it back.
void TestGeneralOptions::settingsWrittenAndReadBack()
{
    // Each starting value differs from the one chosen below, for example 24 against 30 for the
    // time zone, so a value that was never written cannot pass by chance.
    CSettings* pSettings = CSettings::GetInstance();
    pSettings->SetTimezoneIndex30(24, nullptr, false);
    pSettings->SetShowAds(true, nullptr, false);
    pSettings->SetAnimationsOff(false, nullptr, false);
    pSettings->SetAvatarDisplayMode(0, nullptr, false);
    QWidget* pWindow = OpenPage();
    Child<QComboBox>(pWindow, "CO_Timezone")->setCurrentIndex(30);
    Child<QCheckBox>(pWindow, "CB_ShowAds")->setChecked(false);
    Child<QCheckBox>(pWindow, "CB_AnimationsOff")->setChecked(true);
    Child<QRadioButton>(pWindow, "RB_ADM_CartoonAvatar")->setChecked(true);
    QComboBox* pLanguages = Child<QComboBox>(pWindow, "CO_Language");
    pLanguages->setCurrentIndex(pLanguages->findText(QStringLiteral("Deutsch")));
    m_pPage->Apply();
    m_pPage->Finish();
    // Apply changes the settings object; this call brings the values into the database that is
    // queried next.
    pSettings->slot_SaveSettings(true);

    const QList<QStringList> rows = TestStores::Query(
        Pathes::SettingsDB(), QStringLiteral("SELECT URS_cArea, URS_cKey, URS_cValue FROM tbl_settings WHERE URS_cKey "
                                             "IN ('timezoneindex30', 'showads', 'animationsoff', "
                                             "'avatardisplaymode', 'selectedlanguage') ORDER BY URS_cKey"));
    // Sorted by key, the rows are animationsoff, avatardisplaymode, selectedlanguage, showads and
    // timezoneindex30, which fixes the positions used below.
    QCOMPARE(rows.size(), 5);
    QCOMPARE(rows.at(0).mid(0, 2), (QStringList{"config", "animationsoff"}));
    QCOMPARE(rows.at(1), (QStringList{"config", "avatardisplaymode", "1"}));
    QCOMPARE(rows.at(2), (QStringList{"language", "selectedlanguage", "3"}));
    QCOMPARE(rows.at(4), (QStringList{"config", "timezoneindex30", "30"}));

    // Forces the next GetInstance to load from the database. The old pointer is invalid from here
    // on, so pSettings has to be fetched again before use.
    CSettings::DestroyInstance();
    SpinEventLoop();
    pSettings = CSettings::GetInstance();
    QCOMPARE(pSettings->GetTimezoneIndex30(), 30);
    QCOMPARE(pSettings->GetShowAds(), false);
    QCOMPARE(pSettings->GetAnimationsOff(), true);
    QCOMPARE(pSettings->GetAvatarDisplayMode(), 1);
    QCOMPARE(pSettings->GetSelectedLanguage(), OptionsTestSetup::German);

    // The same page object builds its window again after Finish; pWindow is replaced because the
    // earlier widgets belong to the finished page.
    pWindow = OpenPage();
    QCOMPARE(Child<QComboBox>(pWindow, "CO_Timezone")->currentIndex(), 30);
    QVERIFY(!Child<QCheckBox>(pWindow, "CB_ShowAds")->isChecked());
    QVERIFY(Child<QCheckBox>(pWindow, "CB_AnimationsOff")->isChecked());
    QVERIFY(Child<QRadioButton>(pWindow, "RB_ADM_CartoonAvatar")->isChecked());
    QVERIFY(!Child<QRadioButton>(pWindow, "RB_ADM_NoAvatar")->isChecked());
    QCOMPARE(Child<QComboBox>(pWindow, "CO_Language")->currentText(), QStringLiteral("Deutsch"));
}

// Widgets need a full application object, which this macro creates before it runs the tests.
QTEST_MAIN(TestGeneralOptions)
#include "tst_generaloptions.moc"
