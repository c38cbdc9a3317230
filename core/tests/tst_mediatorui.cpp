// The mediator's user interface duties: the options pages it registers and
// the restart prompts and their answers (the designer pages have their own
// test, tst_designerwindow).
#include "CConfig.h"
#include "CGeneralOptionsPage.h"
#include "CManInTheMiddle.h"
#include "CMediatorFixture.h"
#include "COptionsDialogManager.h"
#include "CSettings.h"
#include "CSoundOptionsPage.h"
#include "CTestStores.h"
#include "CThemeOptionsPage.h"
#include "CTranslation.h"
#include "Pathes.h"
#include "SignalHelpers.h"
#include "Tags.h"
#include "Themes.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {
// The Yes/No box on screen, or null.
QWidget* PromptWindow()
{
    for (QWidget* pWindow : QApplication::topLevelWidgets()) {
        // The lookup goes by object name through the whole widget tree. isVisibleTo asks whether
        // the button itself is hidden inside the window, so a message box that keeps its Yes
        // button hidden does not count as a prompt.
        auto* pYes = pWindow->findChild<QPushButton*>(QStringLiteral("PB_MBYes"));
        if (pWindow->isVisible() && pYes && pYes->isVisibleTo(pWindow))
            return pWindow;
    }
    return nullptr;
}

// Lists each visible prompt as "title|text", so that one string comparison checks both. The order
// is that of topLevelWidgets, which Qt leaves open, so with several prompts use contains and not
// an index.
QStringList Prompts()
{
    QStringList prompts;
    for (QWidget* pWindow : QApplication::topLevelWidgets()) {
        auto* pYes = pWindow->findChild<QPushButton*>(QStringLiteral("PB_MBYes"));
        if (pWindow->isVisible() && pYes && pYes->isVisibleTo(pWindow)) {
            auto* pText = pWindow->findChild<QLabel*>(QStringLiteral("LB_MBText"));
            prompts << pWindow->windowTitle() + QLatin1Char('|') + (pText ? pText->text() : QString());
        }
    }
    return prompts;
}

// Clicks the named button in the first prompt found and leaves other open prompts alone. Returns
// false when no prompt is open or it has no such button, which is what ends the loop in cleanup.
bool Press(const char* button)
{
    QWidget* pWindow = PromptWindow();
    auto* pButton = pWindow ? pWindow->findChild<QPushButton*>(QLatin1String(button)) : nullptr;
    if (!pButton)
        return false;
    pButton->click();
    return true;
}
} // namespace

class TestMediatorUi : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void optionsPagesInOrder();
    void restartPromptAnswers_data();
    void restartPromptAnswers();
    void languagePromptSpeaksTheNewLanguage();
    void lobbyTypePrompt();
    void noOptionsPagesWithAnOptionsLink();

private:
    std::unique_ptr<CMediatorFixture> m_pFixture;
};

void TestMediatorUi::initTestCase()
{
    m_pFixture.reset(new CMediatorFixture({{QStringLiteral("productname"), QStringLiteral("Kestrova Room")}}));
    QVERIFY(m_pFixture->IsValid());
    // A second language whose texts differ from the shown one's.
    QVERIFY(TestStores::Exec(
        Pathes::LanguageDB(),
        {QStringLiteral("INSERT INTO tbl_availablelanguages (AVL_iID, AVL_cShort, AVL_cLong) VALUES (7, 'xx', 'Other')"),
         QStringLiteral("INSERT INTO tbl_translations (TRL_AVL_iID, TRL_cArea, TRL_cKey, TRL_cTranslation) VALUES "
                        "(7, 'core', 'newlanguage', 'Neue Sprache.'), (7, 'core', 'restart', 'Neu starten?')")}));
    // The old instance goes only after the rows are in the database, so the one created below
    // starts with language 7 already present.
    CTranslation::DestroyInstance();
    SpinEventLoop();
    QVERIFY(CTranslation::GetInstance());
}

void TestMediatorUi::init()
{
    // The mediator is shared between tests and started again only when the test before left none.
    if (!m_pFixture->Mediator())
        QVERIFY(m_pFixture->StartMediator());
}

void TestMediatorUi::cleanup()
{
    // One click answers one prompt, so the loop runs until none is left. The event loop turns
    // after each click so that an answered box can go before the next search. "No" is used because
    // "Yes" would shut the mediator down.
    while (Press("PB_MBNo"))
        SpinEventLoop();
    SpinEventLoop();
    // A mediator that has begun to shut down is no use to the next test. Once it is stopped here,
    // init finds none and starts a fresh one.
    if (m_pFixture->Mediator() && m_pFixture->Mediator()->IsShuttingDown())
        m_pFixture->StopMediator();
}

void TestMediatorUi::cleanupTestCase()
{
    m_pFixture.reset();
}

void TestMediatorUi::optionsPagesInOrder()
{
    const QList<COptionsPage*> pages = COptionsDialogManager::GetInstance()->GetPages();
    // Ten is the general page, the sound page and the eight theme kinds below. A mismatch leaves
    // the function here, so the fixed indexes that follow stay in range.
    QCOMPARE(pages.size(), 10);
    QVERIFY(qobject_cast<CGeneralOptionsPage*>(pages.at(0)));
    QVERIFY(qobject_cast<CSoundOptionsPage*>(pages.at(1)));
    const QList<CThemeContainer*> kinds{Themes::General(),  Themes::PokerTable(), Themes::CartoonAvatars(),
                                        Themes::Dealer(),   Themes::CardFaces(),  Themes::CardBack(),
                                        Themes::Emoticons(), Themes::Chips()};
    for (int i = 0; i < kinds.size(); ++i) {
        // The theme pages follow the first two: i = 0 checks page 2 against Themes::General(), i =
        // 7 checks page 9 against Themes::Chips().
        auto* pPage = qobject_cast<CThemeOptionsPage*>(pages.at(2 + i));
        QVERIFY2(pPage, qPrintable(QString::number(i)));
        QCOMPARE(pPage->GetContainer(), kinds.at(i));
    }
    for (COptionsPage* pPage : pages)
        QCOMPARE(pPage->parent(), m_pFixture->Mediator());
}

void TestMediatorUi::restartPromptAnswers_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("restarts");

    QTest::newRow("yes") << "PB_MBYes" << true;
    QTest::newRow("no") << "PB_MBNo" << false;
}

void TestMediatorUi::restartPromptAnswers()
{
    QFETCH(QString, button);
    QFETCH(bool, restarts);

    CManInTheMiddle* pMediator = m_pFixture->Mediator();
    // The spy has to exist before a prompt is answered, or the signal would go uncounted.
    QSignalSpy shutdown(pMediator, &CManInTheMiddle::signal_ShutDown);
    pMediator->AskForRestart(QStringLiteral("Fixed <b>text</b>"));
    pMediator->AskForRestart();
    // Two prompts at once, each on its own.
    QTRY_COMPARE_WITH_TIMEOUT(Prompts().size(), 2, 10000);
    // The markup must come back from the label exactly as it was passed in. The call without an
    // argument is expected to show the translated RESTART text instead.
    QVERIFY(Prompts().contains(QStringLiteral("Kestrova Room|Fixed <b>text</b>")));
    QVERIFY(Prompts().contains(QStringLiteral("Kestrova Room|") +
                               CTranslation::GetInstance()->GetTranslatedString("RESTART", "CORE", -1)));
    // Only one of the two prompts is answered. The other stays open and is closed by cleanup.
    QVERIFY(Press(qPrintable(button)));
    SpinEventLoop();
    // One "yes" gives exactly one shutdown signal even with a second prompt still open, and its
    // first argument is true for a restart. After "no" the mediator must keep running.
    QCOMPARE(shutdown.size(), restarts ? 1 : 0);
    if (restarts)
        QCOMPARE(shutdown.at(0).at(0).toBool(), true);
    else
        QVERIFY(!pMediator->IsShuttingDown());
}

void TestMediatorUi::languagePromptSpeaksTheNewLanguage()
{
    // The translation service settling on a language asks nothing.
    CSettings::GetInstance()->SetSelectedLanguage(7, CTranslation::GetInstance(), false);
    // A prompt might need the event loop to appear, so the empty list only means something after
    // this.
    SpinEventLoop();
    QCOMPARE(Prompts(), QStringList());
    // Back to language 2 in the same quiet way, so that the next call is a real change to 7.
    CSettings::GetInstance()->SetSelectedLanguage(2, CTranslation::GetInstance(), false);

    CSettings::GetInstance()->SetSelectedLanguage(7);
    QTRY_COMPARE_WITH_TIMEOUT(Prompts().size(), 1, 10000);
    // Both sentences are the rows initTestCase stored for language 7, joined by a line break. Text
    // in the language shown before the switch would fail here.
    QCOMPARE(Prompts().at(0), QStringLiteral("Kestrova Room|Neue Sprache.\nNeu starten?"));
    CSettings::GetInstance()->SetSelectedLanguage(2);
}

void TestMediatorUi::lobbyTypePrompt()
{
    const QString current = CSettings::GetInstance()->GetPokerLobbyType();
    // Appending a letter gives a value that differs from the current one whatever that is, even
    // when it is empty.
    CSettings::GetInstance()->SetPokerLobbyType(current + QStringLiteral("x"));
    QTRY_COMPARE_WITH_TIMEOUT(Prompts().size(), 1, 10000);
    const CTranslation* pTr = CTranslation::GetInstance();
    QCOMPARE(Prompts().at(0), QStringLiteral("Kestrova Room|") + pTr->GetTranslatedString("NEWPOKERLOBBYTYPE", "CORE", -1) +
                                  QLatin1Char('\n') + pTr->GetTranslatedString("RESTART", "CORE", -1));
    // The expected text above comes from the same lookup as the prompt, so a missing translation
    // would be equal on both sides. Looking for the placeholder text catches that case.
    QVERIFY(!Prompts().at(0).contains(QStringLiteral("NOT IN TRANSLATION")));
}

// The link row stays in the configuration afterwards, so a test that expects options pages has to
// run before this one. Qt Test runs the slots in the order they are declared.
void TestMediatorUi::noOptionsPagesWithAnOptionsLink()
{
    // The pages are registered while the mediator starts, so it must be stopped before the link is
    // written and started again afterwards.
    m_pFixture->StopMediator();
    QVERIFY(TestStores::Exec(Pathes::ConfigDB(),
                             {QStringLiteral("DELETE FROM tbl_config WHERE COV_cKey = ?"),
                              QStringLiteral("INSERT INTO tbl_config (COV_cKey, COV_cValue) VALUES (?, ?)")},
                             {QVariantList{QStringLiteral("link_optiondlg")},
                              QVariantList{QStringLiteral("link_optiondlg"), QStringLiteral("x")}}));
    // Drops the configuration object made before the row was written, so the restarted mediator
    // works with a new one.
    CConfig::DestroyInstance();
    SpinEventLoop();
    QVERIFY(m_pFixture->StartMediator());
    QVERIFY(COptionsDialogManager::GetInstance()->GetPages().isEmpty());
}

QTEST_MAIN(TestMediatorUi)
#include "tst_mediatorui.moc"
