// The lobby's title bar: its clock and news texts after a language and a
// time-zone change, the hidden news button, and what it leaves behind.
#include "CCasinoTime.h"
#include "CLobbyTitleBar.h"
#include "CMenu.h"
#include "CMenuManager.h"
#include "CSecretStore.h"
#include "CSettings.h"
#include "CTranslation.h"
#include "LobbyTestSetup.h"
#include "MenuDefines.h"
#include "Pathes.h"
#include "SignalHelpers.h"

#include <QLabel>
#include <QLayout>
#include <QSignalSpy>
#include <QtTest>

// Builds a fresh title bar in each test and compares its labels with the clock and the
// translations, which are singletons. What one test sets there stays for the next: clockAndNews
// needs the English that initTestCase chose, and cleanupTestCase chooses it again.
class TestLobbyTitleBar : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void clockAndNews();
    void languageChange_data();
    void languageChange();
    void timeZoneChange_data();
    void timeZoneChange();
    void layoutShowsNoTitle();
    void leavesNoWidgetPointer();

private:
    std::unique_ptr<CTestInstallation> m_pInstall;
};

namespace {
QString LabelText(CLobbyTitleBar& bar, const char* name)
{
    auto* pLabel = bar.findChild<QLabel*>(QLatin1String(name));
    return pLabel ? pLabel->text() : QStringLiteral("<none>");
}
} // namespace

void TestLobbyTitleBar::initTestCase()
{
    m_pInstall.reset(new CTestInstallation);
    QVERIFY(m_pInstall->IsValid());
    CSecretStore::GetInstance()->SetBackend(CSecretStore::eMemory);
    // A second language with its own word for the clock, there before the
    // translations read their languages.
    QVERIFY(TestStores::Exec(
        Pathes::LanguageDB(),
        {QStringLiteral("INSERT INTO tbl_availablelanguages (AVL_iID, AVL_cShort, AVL_cLong) VALUES (3, 'de', 'Deutsch')"),
         QStringLiteral("INSERT INTO tbl_translations (TRL_AVL_iID, TRL_cArea, TRL_cKey, TRL_cTranslation) VALUES "
                        "(3, 'core', 'time', 'Zeit'), (3, 'core', 'menu_newsandevents_news', 'Neuigkeiten')")}));
    QVERIFY(TestStores::OpenAll());
    // The two calls go together throughout: the first stores the language number, the second has
    // the translations take it up.
    CSettings::GetInstance()->SetSelectedLanguage(2, nullptr, false);
    CTranslation::GetInstance()->UpdateCurrentLanguage();
}

void TestLobbyTitleBar::cleanupTestCase()
{
    CSettings::GetInstance()->SetSelectedLanguage(2, nullptr, false);
    CTranslation::GetInstance()->UpdateCurrentLanguage();
    TestStores::CloseAll();
    // The installation goes last, after the stores opened on it are closed.
    m_pInstall.reset();
}

void TestLobbyTitleBar::clockAndNews()
{
    CLobbyTitleBar bar;
    QCOMPARE(LabelText(bar, "LB_TimeHeader"), QStringLiteral("Time:"));
    // The expected time and zone come from the clock itself, as they depend on when and where the
    // test runs.
    QCOMPARE(LabelText(bar, "LB_TimeValue"), CCasinoTime::GetInstance()->GetTimeString());
    QCOMPARE(LabelText(bar, "LB_TimeGMT"), CCasinoTime::GetInstance()->GetTimezoneString());
    auto* pNews = bar.findChild<QPushButton*>(QStringLiteral("PB_News"));
    QVERIFY(pNews);
    QCOMPARE(pNews->text(), QStringLiteral("Newsletter"));
    QVERIFY(pNews->isHidden());
    // click() also reaches a hidden button, so this checks that whatever it starts leaves the
    // button hidden.
    pNews->click();
    QVERIFY(pNews->isHidden());
    // The clock frames belong to the bar.
    for (const char* name : {"F_Time", "F_TimeValue"}) {
        auto* pFrame = bar.findChild<QFrame*>(QLatin1String(name));
        QVERIFY2(pFrame, name);
        // The frame may sit in the bar itself or one widget deeper.
        QVERIFY(pFrame->parentWidget() == &bar || pFrame->parentWidget()->parentWidget() == &bar);
    }
}

void TestLobbyTitleBar::languageChange_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("header");
    QTest::addColumn<QString>("news");
    // The header is the translated word with a colon, so 'Zeit' reads "Zeit:". The second row
    // starts from the German the first one left, which makes it a real change too.
    QTest::newRow("German") << 3 << QStringLiteral("Zeit:") << QStringLiteral("Neuigkeiten");
    QTest::newRow("back to English") << 2 << QStringLiteral("Time:") << QStringLiteral("Newsletter");
}

void TestLobbyTitleBar::languageChange()
{
    QFETCH(int, language);
    QFETCH(QString, header);
    QFETCH(QString, news);
    // The bar is made before the language changes, so the new texts cannot come from its
    // constructor.
    CLobbyTitleBar bar;
    CSettings::GetInstance()->SetSelectedLanguage(language, nullptr, false);
    CTranslation::GetInstance()->UpdateCurrentLanguage();
    // Only the header is waited for; by then the news button must have its new text as well.
    QTRY_COMPARE_WITH_TIMEOUT(LabelText(bar, "LB_TimeHeader"), header, 10000);
    QCOMPARE(bar.findChild<QPushButton*>(QStringLiteral("PB_News"))->text(), news);
}

void TestLobbyTitleBar::timeZoneChange_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("zone");
    // Half hours from GMT-12, index 24 is GMT.
    QTest::newRow("GMT+2") << 28 << QStringLiteral("GMT+2");
    // Index 28 is 28 - 24 = 4 half hours, so GMT+2; index 14 is 14 - 24 = -10 half hours, so
    // GMT-5.
    QTest::newRow("GMT-5") << 14 << QStringLiteral("GMT-5");
}

void TestLobbyTitleBar::timeZoneChange()
{
    QFETCH(int, index);
    QFETCH(QString, zone);
    CLobbyTitleBar bar;
    CCasinoTime* pTime = CCasinoTime::GetInstance();
    // The spies and the old text are taken before the zone changes; the last comparison needs them
    // to tell whether the clock sent a new time.
    QSignalSpy zones(pTime, &CCasinoTime::signal_TimeZoneChanged);
    QSignalSpy times(pTime, &CCasinoTime::signal_TimeStringChanged);
    const QString before = LabelText(bar, "LB_TimeValue");
    CSettings::GetInstance()->SetTimezoneIndex30(index, nullptr, false);
    // Once the signal has come, the clock and the label must both show the new zone without more
    // waiting.
    QTRY_VERIFY_WITH_TIMEOUT(zones.count() > 0, 10000);
    QCOMPARE(pTime->GetTimezoneString(), zone);
    QCOMPARE(LabelText(bar, "LB_TimeGMT"), zone);
    // The value changes only with the clock's own text.
    if (times.isEmpty())
        QCOMPARE(LabelText(bar, "LB_TimeValue"), before);
    else
        QCOMPARE(LabelText(bar, "LB_TimeValue"), times.constLast().at(0).toString());
}

void TestLobbyTitleBar::layoutShowsNoTitle()
{
    CLobbyTitleBar bar;
    bar.CreateLayout();
    QVERIFY(bar.layout());
    QVERIFY(bar.findChild<QLabel*>(QStringLiteral("LB_Title"))->isHidden());
    auto* pButtons = bar.findChild<QFrame*>(QStringLiteral("F_Buttons"));
    QVERIFY(pButtons && pButtons->layout());
    QStringList order;
    // Each item has to be a widget, since widget() is null for a spacer.
    for (int i = 0; i < pButtons->layout()->count(); ++i)
        order << pButtons->layout()->itemAt(i)->widget()->objectName();
    QCOMPARE(order, (QStringList{"PB_Close", "PB_Minimize", "PB_Maximize", "PB_Restore"}));
    // A second call lays out nothing twice.
    bar.CreateLayout();
    QCOMPARE(pButtons->layout()->count(), 4);
}

void TestLobbyTitleBar::leavesNoWidgetPointer()
{
    CMenuManager* pMenus = CMenuManager::GetInstance();
    for (const QString& name : {MenuDefines::str_MENU_MYACCOUNT, MenuDefines::str_MENU_OPTIONS}) {
        // Whatever an earlier bar stored is removed first, so a value found at the end can only
        // come from the bar made below.
        if (CMenu* pMenu = pMenus->GetMenu(name))
            pMenu->RemoveParameter(MenuDefines::str_PARAM_WIDGETPOINTER);
    }
    {
        // The bar lives in a scope of its own, so its destructor has run before the menus are
        // looked at.
        CLobbyTitleBar bar;
    }
    for (const QString& name : {MenuDefines::str_MENU_MYACCOUNT, MenuDefines::str_MENU_OPTIONS}) {
        // A menu that does not exist is passed over, as it can hold no pointer.
        if (CMenu* pMenu = pMenus->GetMenu(name))
            QVERIFY(!pMenu->GetParameter(MenuDefines::str_PARAM_WIDGETPOINTER).isValid());
    }
}

QTEST_MAIN(TestLobbyTitleBar)
#include "tst_lobbytitlebar.moc"
