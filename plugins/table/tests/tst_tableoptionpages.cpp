// The table plug-in's option pages as the core's options dialog sees them
// through the registry: which pages there are and when, their names and
// icons, their lifecycle, and the general table options page.
#include "CConfig.h"
#include "CGeneralTableOptionsPage.h"
#include "CPlayerTagsEditPage.h"
#include "CPokerTableInterface.h"
#include "CSettings.h"
#include "CTableFixture.h"
#include "CTranslation.h"
#include "CUiController.h"
#include "CUserInfo.h"
#include "TableOptionsHost.h"

#include <QCheckBox>
#include <QImage>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {
// The player that the tests log in, and the user whose rows StoredTableRows reads. An empty name
// logs out.
const QString Me = QStringLiteral("me");
// The order counts: these lists are compared with the names the host shows, and a position in
// LoggedInPages also serves as the index of a page in the registry.
const QStringList LoggedOutPages{"General", "Bet Slider", "Chat", "Preferred Seat"};
const QStringList LoggedInPages{"General", "Bet Slider", "Chat", "Player Tags", "Preferred Seat"};
const QString General = QStringLiteral("General");

// Gives a flag the text form in which the configuration values are set by these tests.
QString Flag(bool on)
{
    return on ? QStringLiteral("true") : QStringLiteral("false");
}
} // namespace

// A test prepares configuration and settings, starts one plug-in with StartPlugin and then works
// on its pages, either directly from the registry or opened through m_Host. The state behind this
// is shared between tests: init clears the options link, cleanup resets login and language, and a
// test that changes another configuration flag sets it to true again itself.
class TestTableOptionPages : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void registration_data();
    void registration();
    void categoryAndIcons();
    void namesFollowTheLanguage();
    void applyAndFinishWithoutAPage_data();
    void applyAndFinishWithoutAPage();
    void secondCreateLeavesOneController_data();
    void secondCreateLeavesOneController();

    void generalShowsTheStoredValues_data();
    void generalShowsTheStoredValues();
    void bestHandHiddenYetWritten();
    void waitForBigBlindDefault_data();
    void waitForBigBlindDefault();
    void partlyCheckedCountsAsChecked();
    void unchangedApplyQueuesWithoutSignals();
    void editsWithoutApplyAreDropped();

private:
    void StartPlugin(bool loggedIn);
    QStringList StoredTableRows(const QString& key);

    // Members are destroyed in reverse order, so even without the explicit resets the host goes
    // first, then the plug-in, and the environment last.
    std::unique_ptr<CTableTestEnvironment> m_pEnv;
    std::unique_ptr<CPokerTableInterface> m_pPlugin;
    CTableOptionsHost m_Host;
};

void TestTableOptionPages::initTestCase()
{
    m_pEnv.reset(new CTableTestEnvironment);
    QVERIFY(m_pEnv->IsValid());
    // There is no German text for Player Tags here, which is why namesFollowTheLanguage still
    // expects that name in English.
    QVERIFY(TableOptionsTest::AddGerman({{"core", "menu_options_general", "Allgemein"},
                                         {"slidersettings", "slideroptions", "Setzregler"},
                                         {"core", "chat", "Plaudern"},
                                         {"core", "preferred_seat", "Lieblingsplatz"},
                                         {"core", "table", "Tisch"}}));
}

void TestTableOptionPages::init()
{
    // Runs before each test, so a link set by one row of registration cannot keep the pages of the
    // next test from being registered.
    QVERIFY(TestStores::SetConfig(QStringLiteral("link_optiondlg"), QString()));
}

void TestTableOptionPages::cleanup()
{
    // The pages are children of the plug-in, so the host has to let go of them before the plug-in
    // is destroyed.
    m_Host.Finish();
    m_pPlugin.reset();
    CUserInfo::GetInstance()->SetLoggedIn(QString());
    // Page names are compared as text, so a language left over from one test would break the next.
    if (CTranslation::GetInstance()->GetCurrentLanguageID() != TableOptionsTest::English)
        CSettings::GetInstance()->SetSelectedLanguage(TableOptionsTest::English, nullptr, false);
    // Objects released with deleteLater go only when this event is delivered. Sending it here
    // destroys them now instead of in the middle of the next test.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Destroying the plug-in must also take its pages out of the shared registry, or the next test
    // would count them along with its own.
    QVERIFY(COptionsDialogManager::GetInstance()->GetPages().isEmpty());
}

void TestTableOptionPages::cleanupTestCase()
{
    m_pEnv.reset();
}

// Logs in or out, makes sure the language is English and only then builds and initialises the
// plug-in. Whatever decides on the registration, such as link_optiondlg, must be set before this
// is called.
void TestTableOptionPages::StartPlugin(bool loggedIn)
{
    CUserInfo::GetInstance()->SetLoggedIn(loggedIn ? Me : QString());
    // A login applies the player's stored language.
    if (CTranslation::GetInstance()->GetCurrentLanguageID() != TableOptionsTest::English)
        CSettings::GetInstance()->SetSelectedLanguage(TableOptionsTest::English, nullptr, false);
    // An old plug-in would be destroyed only after the new one had been built. Each test therefore
    // calls StartPlugin once, and cleanup empties the pointer in between.
    m_pPlugin.reset(new CPokerTableInterface);
    m_pPlugin->Init();
}

// The player's stored rows of a setting of area "table", after a forced flush.
QStringList TestTableOptionPages::StoredTableRows(const QString& key)
{
    // Changed settings wait in a queue, so a query without this flush could miss what Apply has
    // just written.
    CSettings::GetInstance()->slot_SaveSettings(true);
    QStringList values;
    for (const QStringList& row :
         TestStores::Query(Pathes::SettingsDB(),
                           QStringLiteral("SELECT URS_cValue FROM tbl_settings WHERE URS_cUser = ? AND "
                                          "URS_cArea = 'table' AND URS_cKey = ?"),
                           {Me, key}))
        values << row.value(0);
    // Holds one entry for each row found, so comparing with a one-element list also shows that the
    // setting is not stored twice.
    return values;
}

// ---------------------------------------------------------------------------

void TestTableOptionPages::registration_data()
{
    QTest::addColumn<QString>("link");
    QTest::addColumn<bool>("loggedIn");
    QTest::addColumn<QStringList>("pages");
    QTest::addColumn<int>("registered");
    // With a link configured, whether a full address or just x, no page is registered, and the
    // login makes no difference.
    QTest::newRow("web options page, logged out") << "http://127.0.0.1/options" << false << QStringList() << 0;
    QTest::newRow("web options page, logged in") << "x" << true << QStringList() << 0;
    // Five pages are registered in either case, but logged out only four are shown. Player Tags
    // stays in the registry and is left out when the host opens.
    QTest::newRow("logged out") << QString() << false << LoggedOutPages << 5;
    QTest::newRow("logged in") << QString() << true << LoggedInPages << 5;
}

void TestTableOptionPages::registration()
{
    QFETCH(QString, link);
    QFETCH(bool, loggedIn);
    QFETCH(QStringList, pages);
    QFETCH(int, registered);
    QVERIFY(TestStores::SetConfig(QStringLiteral("link_optiondlg"), link));
    StartPlugin(loggedIn);
    QCOMPARE(COptionsDialogManager::GetInstance()->GetPages().size(), registered);
    m_Host.Open();
    QCOMPARE(m_Host.Names(), pages);
}

void TestTableOptionPages::categoryAndIcons()
{
    StartPlugin(true);
    // A set drops duplicates, so its size of 5 at the end proves that the pages all have different
    // icons.
    QSet<QString> icons;
    for (COptionsPage* pPage : COptionsDialogManager::GetInstance()->GetPages()) {
        QCOMPARE(pPage->Category(), QStringLiteral("Table"));
        // The plug-in owns its pages as their QObject parent, which is how they come to be
        // destroyed with it.
        QCOMPARE(pPage->parent(), m_pPlugin.get());
        icons << pPage->PageIcon();
        for (const QString& path : {pPage->PageIcon(), pPage->CategoryIcon()}) {
            // An image that cannot be loaded is null, so a wrong path or a missing resource shows
            // up here, with the path as the message.
            const QImage icon(path);
            QVERIFY2(!icon.isNull(), qPrintable(path));
            QCOMPARE(icon.size(), QSize(32, 32));
        }
    }
    QCOMPARE(icons.size(), 5);
    // The same page opened while logged out and then logged in.
    CUserInfo::GetInstance()->SetLoggedIn(QString());
    // The plug-in is not restarted for this. The choice of pages follows the login at the moment
    // of opening, so the same five registered pages give four names and then five.
    m_Host.Open();
    QCOMPARE(m_Host.Names(), LoggedOutPages);
    m_Host.Finish();
    CUserInfo::GetInstance()->SetLoggedIn(Me);
    m_Host.Open();
    QCOMPARE(m_Host.Names(), LoggedInPages);
}

void TestTableOptionPages::namesFollowTheLanguage()
{
    StartPlugin(true);
    // The language changes after the plug-in has started, so names and categories must be looked
    // up when asked for and not kept from registration.
    CSettings::GetInstance()->SetSelectedLanguage(TableOptionsTest::German, nullptr, false);
    QCOMPARE(CTranslation::GetInstance()->GetCurrentLanguageID(), TableOptionsTest::German);
    m_Host.Open();
    QCOMPARE(m_Host.Names(),
             (QStringList{"Allgemein", "Setzregler", "Plaudern", "Player Tags", "Lieblingsplatz"}));
    for (COptionsPage* pPage : COptionsDialogManager::GetInstance()->GetPages())
        QCOMPARE(pPage->Category(), QStringLiteral("Tisch"));
}

void TestTableOptionPages::applyAndFinishWithoutAPage_data()
{
    QTest::addColumn<int>("page");
    // The row number is the page's index in the registry, and the name from LoggedInPages serves
    // only as its label.
    for (int i = 0; i < LoggedInPages.size(); ++i)
        QTest::newRow(qPrintable(LoggedInPages.at(i))) << i;
}

// Apply and Finish must do nothing on a page whose widget was never created, also when called
// repeatedly: no setting may be queued and no controller may appear.
void TestTableOptionPages::applyAndFinishWithoutAPage()
{
    QFETCH(int, page);
    StartPlugin(true);
    COptionsPage* pPage = COptionsDialogManager::GetInstance()->GetPages().value(page);
    QVERIFY(pPage);
    CSettings* pSettings = CSettings::GetInstance();
    // Flushed first, so that anything queued after this point comes from the calls below.
    pSettings->slot_SaveSettings(true);
    const int queued = pSettings->GetQueuedCount();
    pPage->Apply();
    pPage->Finish();
    pPage->Apply();
    pPage->Finish();
    pPage->Finish();
    QCOMPARE(pSettings->GetQueuedCount(), queued);
    QVERIFY(pPage->findChildren<CUiController*>().isEmpty());
}

void TestTableOptionPages::secondCreateLeavesOneController_data()
{
    // Uses the same rows, one for each registered page.
    applyAndFinishWithoutAPage_data();
}

// Creating a page again without Finish must replace the first widget together with its controller,
// so that two controllers never work on the same page.
void TestTableOptionPages::secondCreateLeavesOneController()
{
    QFETCH(int, page);
    StartPlugin(true);
    COptionsPage* pPage = COptionsDialogManager::GetInstance()->GetPages().value(page);
    QVERIFY(pPage);
    // A QPointer becomes null when its widget is destroyed, which lets the test see the deletion
    // without touching freed memory.
    QPointer<QWidget> pFirst = pPage->CreatePage();
    QVERIFY(pFirst);
    QPointer<QWidget> pSecond = pPage->CreatePage();
    QVERIFY(pSecond);
    // The first one went at once, not later.
    QVERIFY(pFirst.isNull());
    // The controller is a direct child of the page object, not of the widget, so its number can be
    // checked there.
    QCOMPARE(pPage->findChildren<CUiController*>(QString(), Qt::FindDirectChildrenOnly).size(), 1);
    pPage->Finish();
    // Checked with no event processing in between, so Finish has to delete the widget at once.
    QVERIFY(pSecond.isNull());
    QVERIFY(pPage->findChildren<CUiController*>().isEmpty());
}

// ---------------------------------------------------------------------------
// The general table options page.

void TestTableOptionPages::generalShowsTheStoredValues_data()
{
    QTest::addColumn<bool>("value");
    QTest::newRow("all on") << true;
    QTest::newRow("all off") << false;
}

void TestTableOptionPages::generalShowsTheStoredValues()
{
    QFETCH(bool, value);
    CSettings* pSettings = CSettings::GetInstance();
    // The values are stored before the page is opened, since the boxes are expected to show them
    // right after that.
    pSettings->SetShowFreeCheckWarning(value, nullptr, false);
    pSettings->SetDisableTablePopup(value, nullptr, false);
    pSettings->SetShowBestHand(value, nullptr, false);
    pSettings->SetSaveHandHistory(value, nullptr, false);
    StartPlugin(false);
    m_Host.Open();
    for (const char* name : {"CB_FreeCheck", "CB_DisableTablePopup", "CB_ShowBestHand", "CB_SaveHH"}) {
        QCheckBox* pBox = m_Host.Child<QCheckBox>(General, name);
        QVERIFY2(pBox, name);
        QCOMPARE(pBox->isChecked(), value);
        // For a child widget isHidden tells whether it was itself hidden, so the check works even
        // if the window is not on the screen.
        QVERIFY2(!pBox->isHidden(), name);
        QVERIFY2(!pBox->text().isEmpty(), name);
    }
    QCOMPARE(m_Host.Child<QCheckBox>(General, "CB_SaveHH")->text(), QStringLiteral("Save my hand histories"));
}

// With mybesthand set to false the box is hidden, yet Apply still writes its state for the player.
// The flag then goes back to true, which also shows that the box returns.
void TestTableOptionPages::bestHandHiddenYetWritten()
{
    QVERIFY(TestStores::SetConfig(QStringLiteral("mybesthand"), QStringLiteral("false")));
    CUserInfo::GetInstance()->SetLoggedIn(Me);
    CSettings::GetInstance()->SetShowBestHand(false, nullptr, false);
    StartPlugin(true);
    m_Host.Open();
    QCheckBox* pBox = m_Host.Child<QCheckBox>(General, "CB_ShowBestHand");
    QVERIFY(pBox);
    QVERIFY(pBox->isHidden());
    QVERIFY(!pBox->isChecked());
    m_Host.Apply();
    QCOMPARE(StoredTableRows(QStringLiteral("showbesthand")), QStringList{"false"});
    QVERIFY(TestStores::SetConfig(QStringLiteral("mybesthand"), QStringLiteral("true")));
    // The page is closed and opened again so that it is built with the changed configuration
    // value.
    m_Host.Finish();
    m_Host.Open();
    QVERIFY(!m_Host.Child<QCheckBox>(General, "CB_ShowBestHand")->isHidden());
}

void TestTableOptionPages::waitForBigBlindDefault_data()
{
    QTest::addColumn<bool>("selectable");
    QTest::addColumn<bool>("configDefault");
    QTest::addColumn<bool>("stored");
    QTest::addColumn<QString>("written");
    // With the choice off, the configured default is written over the player's value; with it on,
    // the player's value stays. The two differ in all four rows, so the written text shows which
    // one won.
    QTest::newRow("choice off, default on") << false << true << false << "true";
    QTest::newRow("choice off, default off") << false << false << true << "false";
    QTest::newRow("choice on keeps the player's off") << true << true << false << "false";
    QTest::newRow("choice on keeps the player's on") << true << false << true << "true";
}

void TestTableOptionPages::waitForBigBlindDefault()
{
    QFETCH(bool, selectable);
    QFETCH(bool, configDefault);
    QFETCH(bool, stored);
    QFETCH(QString, written);
    QVERIFY(TestStores::SetConfig(QStringLiteral("optionwaitforbbdefselectable"), Flag(selectable)));
    QVERIFY(TestStores::SetConfig(QStringLiteral("optionwaitforbbdef"), Flag(configDefault)));
    CUserInfo::GetInstance()->SetLoggedIn(Me);
    // Comes after the login, so that the value belongs to the player whose rows are read below.
    CSettings::GetInstance()->SetWaitForBigBlindDef(stored, nullptr, false);
    StartPlugin(true);
    m_Host.Open();
    QCheckBox* pBox = m_Host.Child<QCheckBox>(General, "CB_WaitForBigBlindDefault");
    QVERIFY(pBox);
    // The box is hidden in all four rows, also where the choice is on, so the value that Apply
    // writes never comes from a click.
    QVERIFY(pBox->isHidden());
    m_Host.Apply();
    QCOMPARE(StoredTableRows(QStringLiteral("waitforbigblinddef")), QStringList{written});
    // Both flags go back to true for the tests that follow.
    QVERIFY(TestStores::SetConfig(QStringLiteral("optionwaitforbbdefselectable"), QStringLiteral("true")));
    QVERIFY(TestStores::SetConfig(QStringLiteral("optionwaitforbbdef"), QStringLiteral("true")));
}

void TestTableOptionPages::partlyCheckedCountsAsChecked()
{
    CUserInfo::GetInstance()->SetLoggedIn(Me);
    CSettings::GetInstance()->SetSaveHandHistory(false, nullptr, false);
    StartPlugin(true);
    m_Host.Open();
    QCheckBox* pBox = m_Host.Child<QCheckBox>(General, "CB_SaveHH");
    QVERIFY(pBox);
    // Without the third state a check box is not meant to be partly checked. Qt's isChecked is
    // true for that state as well, and Apply must store it as true.
    pBox->setTristate(true);
    pBox->setCheckState(Qt::PartiallyChecked);
    // Changing the box alone must not touch the setting; that is left to Apply.
    QVERIFY(!CSettings::GetInstance()->GetSaveHandHistory());
    m_Host.Apply();
    QVERIFY(CSettings::GetInstance()->GetSaveHandHistory());
}

void TestTableOptionPages::unchangedApplyQueuesWithoutSignals()
{
    CUserInfo::GetInstance()->SetLoggedIn(Me);
    StartPlugin(true);
    CSettings* pSettings = CSettings::GetInstance();
    // Starts from an empty queue, so the count at the end belongs to Apply alone.
    pSettings->slot_SaveSettings(true);
    QCOMPARE(pSettings->GetQueuedCount(), 0);
    m_Host.Open();
    QSignalSpy freeCheck(pSettings, &CSettings::signal_ShowFreeCheckWarningChanged);
    QSignalSpy popup(pSettings, &CSettings::signal_DisableTablePopupChanged);
    QSignalSpy bestHand(pSettings, &CSettings::signal_ShowBestHandChanged);
    QSignalSpy saveHH(pSettings, &CSettings::signal_SaveHandHistoryChanged);
    QSignalSpy waitBB(pSettings, &CSettings::signal_WaitForBigBlindDefChanged);
    // Index 0 is the General page. Its values are the ones just loaded, so none of the changed
    // signals may fire, yet Apply still queues each of them.
    COptionsDialogManager::GetInstance()->GetPages().value(0)->Apply();
    for (QSignalSpy* pSpy : {&freeCheck, &popup, &bestHand, &saveHH, &waitBB})
        QCOMPARE(pSpy->size(), 0);
    // Each of the five, for the player and as the machine's last value.
    QCOMPARE(pSettings->GetQueuedCount(), 5 * 2);
}

void TestTableOptionPages::editsWithoutApplyAreDropped()
{
    CSettings* pSettings = CSettings::GetInstance();
    pSettings->SetShowFreeCheckWarning(true, nullptr, false);
    StartPlugin(false);
    m_Host.Open();
    QCheckBox* pBox = m_Host.Child<QCheckBox>(General, "CB_FreeCheck");
    QVERIFY(pBox);
    pBox->setChecked(false);
    pBox->setChecked(true);
    // After three changes the box is off, the opposite of the stored value, so a change that
    // slipped through would be seen.
    pBox->setChecked(false);
    QVERIFY(pSettings->GetShowFreeCheckWarning());
    m_Host.Finish();
    m_Host.Open();
    // Reopening reads the setting again, so the dropped edit must not come back with the new page.
    QVERIFY(m_Host.Child<QCheckBox>(General, "CB_FreeCheck")->isChecked());
}

QTEST_MAIN(TestTableOptionPages)
#include "tst_tableoptionpages.moc"
