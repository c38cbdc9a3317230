/*
 * Drives the options dialog through its manager and real Qt widgets, with fake pages that write
 * each create, apply and finish call into one shared log. A test registers pages, opens the
 * dialog, acts on the tree or the buttons and then compares log, tree, page stack and title line.
 * Settings, stores and language are shared by the whole run, so cleanup puts English back and
 * checks that no page is left registered. The dialog object itself is new for each test.
 * Controllers and windows go away through the event loop, which is why many checks spin it or poll
 * before they look.
 */
#include "CConfig.h"
#include "CDynamicWidget.h"
#include "CGeneralOptionsPage.h"
#include "CMessageBox.h"
#include "CMessageBoxController.h"
#include "COptionsDialog.h"
#include "COptionsDialogController.h"
#include "COptionsDialogManager.h"
#include "COptionsDialogViewController.h"
#include "COptionsPage.h"
#include "CSettings.h"
#include "CTestInstallation.h"
#include "CTestStores.h"
#include "CTranslation.h"
#include "DialogTestSupport.h"
#include "OptionsTestSetup.h"
#include "SignalHelpers.h"
#include "Singleton.h"

#include <QComboBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTest>
#include <QTreeWidget>

#include <memory>

namespace {
// A page of the tests: fixed texts, a label as its widget (or none), and
// a log of what the dialog asked of it.
class CFakePage : public COptionsPage
{
public:
    // The log is borrowed, not owned, and has to outlive the page. The fixture passes its own
    // m_lstLog, so entries of several pages end up in one list in call order.
    CFakePage(const QString& name, const QString& category, bool giveWidget, QStringList* log)
        : m_strName(name), m_strCategory(category), m_bGiveWidget(giveWidget), m_pLog(log)
    {}
    // The widget may already have gone with the window that held it. The QPointer is then null and
    // the delete does nothing.
    ~CFakePage() override { delete m_pWidget.data(); }

    // Read from the field at each call, so a test can change the text while the dialog is open and
    // see whether the dialog asks again.
    QString Name() const override { return m_strName; }
    QString Category() const override { return m_strCategory; }
    QString CategoryIcon() const override { return QStringLiteral(":/icon/") + m_strCategory; }
    QString PageIcon() const override { return QStringLiteral(":/icon/") + m_strName; }
    QWidget* CreatePage() override
    {
        // Logged before the widget is decided on, so a page that gives none still leaves a create
        // entry.
        m_pLog->append(m_strName + QStringLiteral(":create"));
        // Deleting the earlier widget also clears the QPointer. Without a new label the method
        // therefore returns null and not a stale pointer.
        delete m_pWidget.data();
        if (m_bGiveWidget)
            m_pWidget = new QLabel(m_strName);
        return m_pWidget;
    }
    void Apply() override { m_pLog->append(m_strName + QStringLiteral(":apply")); }
    // May be called more than once for the same page: the first call deletes the widget, the
    // QPointer becomes null and a later call only adds another log entry.
    void Finish() override
    {
        m_pLog->append(m_strName + QStringLiteral(":finish"));
        delete m_pWidget.data();
    }

    // Null before CreatePage, after Finish and for a page that gives no widget, so compare it with
    // the stack only while the dialog is open.
    QWidget* Widget() const { return m_pWidget; }
    QString m_strName;
    QString m_strCategory;

private:
    bool m_bGiveWidget;
    QStringList* m_pLog;
    // A QPointer because a page stack becomes the parent of its widgets and deletes them with
    // itself; a plain pointer would dangle and be deleted twice.
    QPointer<QWidget> m_pWidget;
};

// Column 0 of the direct children in tree order, which lets a test compare a whole category with
// one list.
QStringList Texts(const QTreeWidgetItem* item)
{
    QStringList texts;
    for (int i = 0; i < item->childCount(); ++i)
        texts << item->child(i)->text(0);
    return texts;
}

// Both category items and page items carry an SPageData under Qt::UserRole. An item without one
// would give a default-constructed value, not an error.
SPageData DataOf(const QTreeWidgetItem* item)
{
    return item->data(0, Qt::UserRole).value<SPageData>();
}
} // namespace

// The fixture: one installation for the whole run, one COptionsDialog for each test. Tests add
// pages through AddPage and open the dialog through Open, so that cleanup knows what to release.
class TestOptionsDialog : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void treeGroupsPagesByCategory();
    void selectingAnItemShowsItsPage();
    void buttons_data();
    void buttons();
    void closeButtonIsCancel();
    void secondShowReusesTheWindow();
    void optionsLinkOpensNoWindow();
    void emptyRegistry();
    void pageThatGoesIsSkipped();
    void languageChangeRenewsTexts();
    void appliedLanguageRetranslatesEveryWindow();
    void openDialogFinishesItsPagesAtShutdown();

private:
    COptionsDialogController* Open();
    CFakePage* AddPage(const QString& name, const QString& category, bool widget = true);

    std::unique_ptr<CTestInstallation> m_pInstall;
    std::unique_ptr<COptionsDialog> m_pDialog;
    // Weak pointers, because a test may delete a page itself; cleanup then finds null and skips
    // it.
    QList<QPointer<CFakePage>> m_lstPages;
    QStringList m_lstLog;
};

// Order matters here: the installation comes first, the German texts are added next, and then the
// stores are opened. English is selected last, since the tests compare English texts before they
// switch.
void TestOptionsDialog::initTestCase()
{
    m_pInstall.reset(new CTestInstallation);
    QVERIFY(m_pInstall->IsValid());
    QVERIFY(OptionsTestSetup::AddGerman({
        {"core", "optionsdialogheader", "Einstellungen"},
        {"core", "ok", "Gut"},
        {"core", "cancel", "Abbrechen"},
        {"core", "apply_btn", "Anwenden"},
        {"core", "yes", "Ja"},
        {"core", "no", "Nein"},
        {"core", "menu_options_general", "Allgemein"},
        {"core", "language", "Sprache:"},
        {"core", "timezone", "Zeitzone:"},
    }));
    QVERIFY(TestStores::OpenAll());
    CSettings::GetInstance()->SetSelectedLanguage(OptionsTestSetup::English, nullptr, false);
    QCOMPARE(CTranslation::GetInstance()->GetCurrentLanguageID(), OptionsTestSetup::English);
}

void TestOptionsDialog::init()
{
    m_lstLog.clear();
    m_pDialog.reset(new COptionsDialog);
}

// The dialog goes before the pages, so pages still exist while an open dialog closes. The language
// is put back afterwards, when there is no dialog left to renew and no page left to ask.
void TestOptionsDialog::cleanup()
{
    m_pDialog.reset();
    for (const QPointer<CFakePage>& pPage : qAsConst(m_lstPages))
        delete pPage.data();
    m_lstPages.clear();
    if (CTranslation::GetInstance()->GetCurrentLanguageID() != OptionsTestSetup::English)
        CSettings::GetInstance()->SetSelectedLanguage(OptionsTestSetup::English, nullptr, false);
    // The list is a snapshot, and deleting one window may take another of the list with it.
    // deleteLater avoids touching a dead pointer, as Qt drops the pending deletion of an object
    // that is already gone.
    for (QWidget* pWidget : QApplication::topLevelWidgets())
        pWidget->deleteLater();
    SpinEventLoop();
    // Nothing here removes pages from the registry by hand, so this holds only if a page leaves it
    // when it is destroyed.
    QVERIFY(COptionsDialogManager::GetInstance()->GetPages().isEmpty());
}

// The order of the calls is the order of registration, which the tests expect again in the tree,
// the stack and the log. The page stays owned by the fixture.
CFakePage* TestOptionsDialog::AddPage(const QString& name, const QString& category, bool widget)
{
    CFakePage* pPage = new CFakePage(name, category, widget, &m_lstLog);
    m_lstPages.append(pPage);
    COptionsDialogManager::GetInstance()->AddPage(pPage);
    return pPage;
}

// Returns null when Show opened no window, as with a configured link. The controller is read from
// m_pDialog, so that object must exist when this is called.
COptionsDialogController* TestOptionsDialog::Open()
{
    COptionsDialogManager::Show(nullptr);
    return m_pDialog->GetController();
}

// Pages of categories X, Y and X again, with one page between them that
// gives no widget: X holds A and C, Y holds B; the stack holds A, B, C and
// the page without a widget shifts the later indices.
void TestOptionsDialog::treeGroupsPagesByCategory()
{
    CFakePage* pA = AddPage(QStringLiteral("A"), QStringLiteral("X"));
    AddPage(QStringLiteral("N"), QStringLiteral("Z"), false);
    CFakePage* pB = AddPage(QStringLiteral("B"), QStringLiteral("Y"));
    CFakePage* pC = AddPage(QStringLiteral("C"), QStringLiteral("X"));
    COptionsDialogController* pController = Open();
    QVERIFY(pController);
    COptionsDialogViewController* pView = pController->GetOptionsView();
    QTreeWidget* pTree = pView->Tree();
    QStackedWidget* pStack = pView->PageStack();
    QVERIFY(pTree && pStack);

    // Three categories were registered, but Z has only the page without a widget and so gets no
    // item.
    QCOMPARE(pTree->topLevelItemCount(), 2);
    QCOMPARE(pTree->topLevelItem(0)->text(0), QStringLiteral("X"));
    QCOMPARE(Texts(pTree->topLevelItem(0)), (QStringList{"A", "C"}));
    QCOMPARE(pTree->topLevelItem(1)->text(0), QStringLiteral("Y"));
    QCOMPARE(Texts(pTree->topLevelItem(1)), (QStringList{"B"}));
    // A category carries its first page.
    QCOMPARE(DataOf(pTree->topLevelItem(0)).pPage.data(), pA);
    // The index is the place in the stack, not in the category. C is the second child of X, yet B
    // was registered between A and C, so A, B, C have 0, 1, 2.
    QCOMPARE(DataOf(pTree->topLevelItem(0)->child(1)).iIndex, 2);
    QCOMPARE(DataOf(pTree->topLevelItem(1)->child(0)).iIndex, 1);

    QCOMPARE(pStack->count(), 3);
    QCOMPARE(pStack->widget(0), pA->Widget());
    QCOMPARE(pStack->widget(1), pB->Widget());
    QCOMPARE(pStack->widget(2), pC->Widget());
    // The first category is current, everything expanded, and stays so.
    QCOMPARE(pTree->currentItem(), pTree->topLevelItem(0));
    QVERIFY(pTree->topLevelItem(0)->isExpanded() && pTree->topLevelItem(1)->isExpanded());
    QVERIFY(!pTree->itemsExpandable());
    QVERIFY(pTree->isHeaderHidden());
    QCOMPARE(pStack->currentWidget(), pA->Widget());
    QCOMPARE(pView->PageTitle()->text(), QStringLiteral("X - A"));
    // Four pages, four calls: N was asked as well, since only the null result shows that it has no
    // widget.
    QCOMPARE(m_lstLog.filter(QStringLiteral(":create")).size(), 4);

}

void TestOptionsDialog::selectingAnItemShowsItsPage()
{
    AddPage(QStringLiteral("A"), QStringLiteral("X"));
    CFakePage* pB = AddPage(QStringLiteral("B"), QStringLiteral("Y"));
    CFakePage* pC = AddPage(QStringLiteral("C"), QStringLiteral("X"));
    COptionsDialogViewController* pView = Open()->GetOptionsView();
    QTreeWidget* pTree = pView->Tree();

    // Child 1 of X is C, which was registered third; a mix-up of tree position and stack index
    // would show B here.
    pTree->setCurrentItem(pTree->topLevelItem(0)->child(1));
    QCOMPARE(pView->PageStack()->currentWidget(), pC->Widget());
    QCOMPARE(pView->PageTitle()->text(), QStringLiteral("X - C"));
    // This selects the category item Y itself. It carries its first page, so B appears, with the
    // same title as if B had been chosen.
    pTree->setCurrentItem(pTree->topLevelItem(1));
    QCOMPARE(pView->PageStack()->currentWidget(), pB->Widget());
    QCOMPARE(pView->PageTitle()->text(), QStringLiteral("Y - B"));
}

// Each row gives the object names of the buttons to click in turn, the complete log expected
// afterwards and whether the dialog is still open.
void TestOptionsDialog::buttons_data()
{
    QTest::addColumn<QStringList>("clicks");
    QTest::addColumn<QStringList>("log");
    QTest::addColumn<bool>("open");
    // Two pages, P1 without a widget: it applies and finishes all the same.
    QTest::newRow("Apply keeps the dialog") << QStringList{"PB_Apply"}
                                            << QStringList{"P1:apply", "P2:apply"} << true;
    QTest::newRow("OK applies and closes")
        << QStringList{"PB_OK"}
        << QStringList{"P1:apply", "P2:apply", "P1:finish", "P2:finish", "P1:finish", "P2:finish"} << false;
    QTest::newRow("Cancel applies nothing")
        << QStringList{"PB_Cancel"} << QStringList{"P1:finish", "P2:finish", "P1:finish", "P2:finish"} << false;
    QTest::newRow("Apply, then Cancel")
        << QStringList{"PB_Apply", "PB_Cancel"}
        << QStringList{"P1:apply", "P2:apply", "P1:finish", "P2:finish", "P1:finish", "P2:finish"} << false;
}

void TestOptionsDialog::buttons()
{
    QFETCH(QStringList, clicks);
    QFETCH(QStringList, log);
    QFETCH(bool, open);
    AddPage(QStringLiteral("P1"), QStringLiteral("X"), false);
    AddPage(QStringLiteral("P2"), QStringLiteral("X"));
    // Guarded pointers, because the test has to see whether controller and window were deleted;
    // plain ones could not tell.
    QPointer<COptionsDialogController> pController = Open();
    QPointer<CDynamicWidget> pWindow = pController->GetView()->GetDynamicWidget();
    // The clicks go to real buttons, so the window has to be on the screen first.
    QVERIFY(QTest::qWaitForWindowExposed(pWindow));
    // Drops the create entries of the opening, which leaves only what the buttons cause.
    m_lstLog.clear();

    for (const QString& button : qAsConst(clicks)) {
        QPushButton* pButton = pWindow->findChild<QPushButton*>(button);
        QVERIFY(pButton);
        QTest::mouseClick(pButton, Qt::LeftButton);
    }
    // Never deleted inside its own button handler.
    QVERIFY(pController);
    // Runs the deletion that the click only scheduled. Before this line the controller must still
    // exist, after it only if the row says so.
    SpinEventLoop();
    QCOMPARE(m_lstLog, log);
    QCOMPARE(bool(pController), open);
    QCOMPARE(bool(pWindow), open);
    // The owner must have let go of its controller too, or the next Show would work with a deleted
    // one.
    QCOMPARE(m_pDialog->GetController() != nullptr, open);
    if (open)
        QVERIFY(pWindow->isVisible());
}

void TestOptionsDialog::closeButtonIsCancel()
{
    AddPage(QStringLiteral("P"), QStringLiteral("X"));
    QPointer<COptionsDialogController> pController = Open();
    QPointer<CDynamicWidget> pWindow = pController->GetView()->GetDynamicWidget();
    m_lstLog.clear();
    // The window turns down the close event and returns false. It is the dialog that then takes
    // down controller and window, a little later, so the next line polls for both.
    QVERIFY(!pWindow->close());
    QTRY_VERIFY_WITH_TIMEOUT(!pController && !pWindow, 10000);
    // No apply entry: closing the window drops changes just as Cancel does.
    QCOMPARE(m_lstLog, QStringList{"P:finish"});
    // The next request builds everything anew.
    m_lstLog.clear();
    // The page is still registered, only its widget is gone. The single create entry shows that
    // the dialog asked for a new one.
    QVERIFY(Open());
    QCOMPARE(m_lstLog, QStringList{"P:create"});
}

void TestOptionsDialog::openDialogFinishesItsPagesAtShutdown()
{
    AddPage(QStringLiteral("P"), QStringLiteral("X"));
    QPointer<COptionsDialogController> pController = Open();
    QVERIFY(pController);
    m_lstLog.clear();
    // The shutdown releases the registry first and closes the dialog with
    // the core mediator later.
    Singletons::BeginShutdown();
    // With the registry gone, the dialog can reach its pages only through references of its own.
    // The finish entry below proves that it does.
    COptionsDialogManager::DestroyInstance();
    // Unlike the button path this takes effect at once: the controller must be gone on the next
    // line, without the event loop running.
    m_pDialog.reset();
    QVERIFY(!pController);
    QCOMPARE(m_lstLog, QStringList{"P:finish"});
    // Closing the dialog must not bring the manager back to life by asking for its instance.
    QVERIFY(!COptionsDialogManager::IsExisting());
    Singletons::EndShutdown();
    SpinEventLoop();
    // What the next test starts with.
    m_pDialog.reset(new COptionsDialog);
}

void TestOptionsDialog::secondShowReusesTheWindow()
{
    AddPage(QStringLiteral("P"), QStringLiteral("X"));
    COptionsDialogController* pFirst = Open();
    // Counted with the dialog already open, so an equal number after the second request means that
    // no further window was made.
    const int windows = QApplication::topLevelWidgets().size();
    m_lstLog.clear();
    QCOMPARE(Open(), pFirst);
    QVERIFY(m_lstLog.isEmpty());
    QCOMPARE(QApplication::topLevelWidgets().size(), windows);
    QVERIFY(pFirst->GetView()->GetDynamicWidget()->isVisible());
}

// With a link configured, Show hands the link out instead of building the dialog. Open therefore
// returns null and the registered page is never asked for a widget.
void TestOptionsDialog::optionsLinkOpensNoWindow()
{
    const QString link = QStringLiteral("https://options.example/?s=%SESSION%");
    DialogTestSupport::CRequestRecorder requests;
    QVERIFY(DialogTestSupport::SetConfig(QStringLiteral("link_optiondlg"), link));
    AddPage(QStringLiteral("P"), QStringLiteral("X"));
    QVERIFY(!Open());
    QVERIFY(!Open());
    // As a web link: the session is asked for before the page opens.
    QCOMPARE(requests.webLinks, (QStringList{link, link}));
    QVERIFY(requests.links.isEmpty());
    QVERIFY(m_lstLog.isEmpty());
    // cleanup does not touch this setting. Left as it was, the link would make Open return null in
    // the tests that follow.
    QVERIFY(DialogTestSupport::SetConfig(QStringLiteral("link_optiondlg"), QString()));
}

// Without pages there is no current item and no title, and OK must still close the dialog although
// it has nothing to apply.
void TestOptionsDialog::emptyRegistry()
{
    COptionsDialogController* pController = Open();
    COptionsDialogViewController* pView = pController->GetOptionsView();
    QCOMPARE(pView->Tree()->topLevelItemCount(), 0);
    QCOMPARE(pView->PageStack()->count(), 0);
    QVERIFY(pView->PageTitle()->text().isEmpty());
    QPointer<COptionsDialogController> pGuard = pController;
    QTest::mouseClick(pView->GetDynamicWidget()->findChild<QPushButton*>(QStringLiteral("PB_OK")), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!pGuard, 10000);
}

// A plug-in's page that goes while the dialog is open is left out of every
// later step; selecting its item leaves the window as it was.
void TestOptionsDialog::pageThatGoesIsSkipped()
{
    AddPage(QStringLiteral("A"), QStringLiteral("X"));
    CFakePage* pGone = AddPage(QStringLiteral("G"), QStringLiteral("Y"));
    COptionsDialogController* pController = Open();
    COptionsDialogViewController* pView = pController->GetOptionsView();
    QTreeWidget* pTree = pView->Tree();
    // The page takes its label along, and Qt removes a deleted widget from its stack, so the count
    // falls from 2 to 1. The tree item for G stays.
    delete pGone;
    QCOMPARE(pView->PageStack()->count(), 1);

    pTree->setCurrentItem(pTree->topLevelItem(1)->child(0));
    QCOMPARE(pView->PageTitle()->text(), QStringLiteral("X - A"));
    m_lstLog.clear();
    pController->Apply();
    // Emitted by hand to run the renewal of texts without a real language change. G has no page
    // left to ask, so its item must keep the old text.
    CTranslation::GetInstance()->signal_TranslationChanged();
    QCOMPARE(m_lstLog, QStringList{"A:apply"});
    QCOMPARE(pTree->topLevelItem(1)->child(0)->text(0), QStringLiteral("G"));
}

// A language change renews the tree, title line, window title and buttons
// without building the pages again or moving the current page.
void TestOptionsDialog::languageChangeRenewsTexts()
{
    CFakePage* pA = AddPage(QStringLiteral("A"), QStringLiteral("X"));
    CFakePage* pB = AddPage(QStringLiteral("B"), QStringLiteral("X"));
    COptionsDialogViewController* pView = Open()->GetOptionsView();
    QTreeWidget* pTree = pView->Tree();
    CDynamicWidget* pWindow = pView->GetDynamicWidget();
    QCOMPARE(pWindow->windowTitle(), QStringLiteral("Options"));
    // B is not the page shown at the start, so a renewal that fell back to the first page would be
    // noticed below.
    pTree->setCurrentItem(pTree->topLevelItem(0)->child(1));
    m_lstLog.clear();

    // New names stand in for translated ones. Only A changes its category: the tree takes the
    // group text from the first page and shows X2, while the title uses the category of the
    // current page B and reads "X - B2".
    pA->m_strName = QStringLiteral("A2");
    pB->m_strName = QStringLiteral("B2");
    pA->m_strCategory = QStringLiteral("X2");
    CSettings::GetInstance()->SetSelectedLanguage(OptionsTestSetup::German, nullptr, false);
    QCOMPARE(CTranslation::GetInstance()->GetCurrentLanguageID(), OptionsTestSetup::German);

    // No create entry means that the pages kept their widgets and only texts were renewed.
    QVERIFY(m_lstLog.isEmpty());
    QCOMPARE(pTree->topLevelItem(0)->text(0), QStringLiteral("X2"));
    QCOMPARE(Texts(pTree->topLevelItem(0)), (QStringList{"A2", "B2"}));
    QCOMPARE(pTree->currentItem(), pTree->topLevelItem(0)->child(1));
    QCOMPARE(pView->PageStack()->currentWidget(), pB->Widget());
    QCOMPARE(pView->PageTitle()->text(), QStringLiteral("X - B2"));
    QCOMPARE(pWindow->windowTitle(), QStringLiteral("Einstellungen"));
    QCOMPARE(pWindow->findChild<QPushButton*>(QStringLiteral("PB_OK"))->text(), QStringLiteral("Gut"));
    QCOMPARE(pWindow->findChild<QPushButton*>(QStringLiteral("PB_Cancel"))->text(), QStringLiteral("Abbrechen"));
    QCOMPARE(pWindow->findChild<QPushButton*>(QStringLiteral("PB_Apply"))->text(), QStringLiteral("Anwenden"));
}

// Choosing German on the general page and pressing Apply switches the
// language: the options dialog, the page itself and another open window
// all show German at once.
void TestOptionsDialog::appliedLanguageRetranslatesEveryWindow()
{
    // Lives on the stack and not in m_lstPages. It is destroyed at the end of the test, before
    // cleanup checks that the registry is empty.
    CGeneralOptionsPage general;
    COptionsDialogManager::GetInstance()->AddPage(&general);
    // Non-modal, since a modal box would block the clicks on the options window.
    QPointer<CMessageBox> pBox =
        CMessageBox::YesNo(nullptr, QStringLiteral("title"), QStringLiteral("text"), Qt::AlignCenter, nullptr,
                           Qt::NonModal);
    QWidget* pBoxWindow = pBox->GetController()->GetView()->GetDynamicWidget();
    QCOMPARE(pBoxWindow->findChild<QPushButton*>(QStringLiteral("PB_MBYes"))->text(), QStringLiteral("Yes"));

    CDynamicWidget* pWindow = Open()->GetView()->GetDynamicWidget();
    QComboBox* pLanguages = pWindow->findChild<QComboBox*>(QStringLiteral("CO_Language"));
    QLabel* pLanguageLabel = pWindow->findChild<QLabel*>(QStringLiteral("LB_Language"));
    QVERIFY(pLanguages && pLanguageLabel);
    QCOMPARE(pLanguageLabel->text(), QStringLiteral("Language:"));
    // findText returns -1 when the entry is missing, hence the check before the index is used.
    const int german = pLanguages->findText(QStringLiteral("Deutsch"));
    QVERIFY(german >= 0);
    pLanguages->setCurrentIndex(german);
    // Nothing changes before Apply.
    QCOMPARE(CTranslation::GetInstance()->GetCurrentLanguageID(), OptionsTestSetup::English);

    QTest::mouseClick(pWindow->findChild<QPushButton*>(QStringLiteral("PB_Apply")), Qt::LeftButton);
    QCOMPARE(CSettings::GetInstance()->GetSelectedLanguage(), OptionsTestSetup::German);
    QCOMPARE(CTranslation::GetInstance()->GetCurrentLanguageID(), OptionsTestSetup::German);
    // Window and label are the same objects as before the click, so the texts were renewed in
    // place and not by building a new window.
    QCOMPARE(pWindow->windowTitle(), QStringLiteral("Einstellungen"));
    QCOMPARE(pWindow->findChild<QPushButton*>(QStringLiteral("PB_Apply"))->text(), QStringLiteral("Anwenden"));
    QCOMPARE(pLanguageLabel->text(), QStringLiteral("Sprache:"));
    // The general page is its own category: named once.
    QCOMPARE(pWindow->findChild<QLabel*>(QStringLiteral("LB_PageTitle"))->text(),
             QStringLiteral("Allgemein"));
    // Nothing was done to the box itself; it changed only because every open window follows the
    // language. Its text was English before.
    QCOMPARE(pBoxWindow->findChild<QPushButton*>(QStringLiteral("PB_MBNo"))->text(), QStringLiteral("Nein"));
    delete pBox.data();
}

// The tests need real widgets, hence the main function with a QApplication. The moc include below
// is needed because a class with Q_OBJECT is defined in this source file.
QTEST_MAIN(TestOptionsDialog)
#include "tst_optionsdialog.moc"
