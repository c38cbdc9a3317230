// The player tags page: what it shows, what Apply writes to the tagging
// model, the colour dialog and the restore question, and the page going
// away or the player logging out while they are open.
#include "CMessageBox.h"
#include "CMessageBoxController.h"
#include "CPlayerTaggingModel.h"
#include "CPlayerTagsEditController.h"
#include "CPlayerTagsEditPage.h"
#include "CPokerTableInterface.h"
#include "CSettings.h"
#include "CTableFixture.h"
#include "CTranslation.h"
#include "CUserInfo.h"
#include "TableOptionsHost.h"

#include <QApplication>
#include <QColorDialog>
#include <QJsonDocument>
#include <QImage>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

namespace {
const QString Tags = QStringLiteral("Player Tags");
const QString Me = QStringLiteral("me");

// The stored tags: tag number to its stored name ("" for none).
QHash<int, QString> StoredNames()
{
    // Reads the saved JSON rather than the model, because the model's GetText answers "Tag 2" for
    // a tag with no name and so can't tell "no name stored" from a stored default. Every tag from
    // 1 to 10 gets an entry. A missing tag, or JSON that doesn't parse, gives an empty string.
    QHash<int, QString> names;
    const QJsonObject root = QJsonDocument::fromJson(CSettings::GetInstance()->GetPlayerTags().toUtf8()).object();
    for (int n = 1; n <= 10; ++n)
        names.insert(n, root.value(QString::number(n)).toObject().value(QStringLiteral("n")).toString());
    return names;
}

// Runs `answer` on the colour dialog once it is open (polled from the
// dialog's own event loop, with a generous ceiling).
void WhenColourDialogOpens(std::function<void(QColorDialog*)> answer)
{
    // Call this before the click that opens the dialog: the click returns only when the dialog is
    // done, so the answer has to come from a timer that is already running.
    auto* pTimer = new QTimer;
    // The counter outlives this function, and the lambda holds its captures as const, so it is
    // shared through a pointer that the lambda can still count up.
    auto tries = std::make_shared<int>(0);
    QObject::connect(pTimer, &QTimer::timeout, [pTimer, tries, answer] {
        for (QWidget* pWidget : QApplication::topLevelWidgets()) {
            auto* pDialog = qobject_cast<QColorDialog*>(pWidget);
            if (pDialog && pDialog->isVisible()) {
                // The timer stops before the answer runs, so an answer that spins the event loop
                // is not started twice. It is removed with deleteLater because this code runs
                // inside the timer's own signal.
                pTimer->stop();
                pTimer->deleteLater();
                answer(pDialog);
                return;
            }
        }
        // Ten seconds' worth of polls: the dialog never came.
        if (++*tries > 1000) {
            pTimer->stop();
            pTimer->deleteLater();
        }
    });
    pTimer->start(10);
}
} // namespace

// Each test opens the options dialog through m_Host, acts on the page's widgets or its controller,
// then compares three places: the page, the tagging model and the stored JSON. The plugin is
// rebuilt for each test and the tags return to their defaults before and after it, so a test can
// rely on "Tag n" and the default colours for whatever it did not set itself.
class TestPlayerTagsEdit : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void showsTheTags();
    void namesAreShortPlainText_data();
    void namesAreShortPlainText();
    void unchangedApplyWritesNothing();
    void onlyOneColourChanged();
    void cancelledColourChangesNothing();
    void typedNameThenCancel();
    void clearedNameShowsTheDefault();
    void restoreDefault_data();
    void restoreDefault();
    void languageChangeDropsUnappliedNames();
    void pageFinishedWhileTheColourDialogIsOpen();
    void logoutWhileOpen();

private:
    CPlayerTagsEditController* Open();
    QLineEdit* Edit(int tag) const
    {
        // The tag number is part of the widget's name: Edit(5) looks for "LE_Tag5" on the player
        // tags page.
        return m_Host.Child<QLineEdit>(Tags, qPrintable(QStringLiteral("LE_Tag") + QString::number(tag)));
    }
    QPushButton* ColourButton(int tag) const
    {
        return m_Host.Child<QPushButton>(Tags, qPrintable(QStringLiteral("PB_ColorTag") + QString::number(tag)));
    }
    CPlayerTagsEditPage* Page() const;

    // Members are destroyed in reverse order, so the host goes before the plugin and the plugin
    // before the environment. Keep the environment first.
    std::unique_ptr<CTableTestEnvironment> m_pEnv;
    std::unique_ptr<CPokerTableInterface> m_pPlugin;
    CTableOptionsHost m_Host;
};

void TestPlayerTagsEdit::initTestCase()
{
    m_pEnv.reset(new CTableTestEnvironment);
    QVERIFY(m_pEnv->IsValid());
    // Just these two texts get a German version here; languageChangeDropsUnappliedNames checks
    // both.
    QVERIFY(TableOptionsTest::AddGerman({{"playertagging", "playertagging_tag3", "Marke 3"},
                                         {"playertagging", "tagdial_color", "Farbe"}}));
}

void TestPlayerTagsEdit::init()
{
    CUserInfo::GetInstance()->SetLoggedIn(Me);
    // A failed check leaves its test at once, so the language test can end with German still
    // selected. This puts English back before the next test compares "Tag n".
    if (CTranslation::GetInstance()->GetCurrentLanguageID() != TableOptionsTest::English)
        CSettings::GetInstance()->SetSelectedLanguage(TableOptionsTest::English, nullptr, false);
    CPlayerTaggingModel::GetInstance()->RestoreDefault();
    m_pPlugin.reset(new CPokerTableInterface);
    m_pPlugin->Init();
}

void TestPlayerTagsEdit::cleanup()
{
    // The page is closed while the plugin still exists. A test may already have finished the
    // dialog itself, as typedNameThenCancel does.
    m_Host.Finish();
    m_pPlugin.reset();
    // A test may end logged out or as another player, so the first player is logged in again
    // before the tags are restored, and logged out afterwards.
    CUserInfo::GetInstance()->SetLoggedIn(Me);
    CPlayerTaggingModel::GetInstance()->RestoreDefault();
    CUserInfo::GetInstance()->SetLoggedIn(QString());
    // A colour dialog left by a failed test would be picked up by the next WhenColourDialogOpens.
    // Deleting inside the loop works because topLevelWidgets returns its own list.
    for (QWidget* pWidget : QApplication::topLevelWidgets()) {
        if (qobject_cast<QColorDialog*>(pWidget))
            delete pWidget;
    }
}

void TestPlayerTagsEdit::cleanupTestCase()
{
    m_pEnv.reset();
}

CPlayerTagsEditPage* TestPlayerTagsEdit::Page() const
{
    // Looks the page up by type on each call, and gives null when the manager holds no such page.
    for (COptionsPage* pPage : COptionsDialogManager::GetInstance()->GetPages()) {
        if (auto* pTags = qobject_cast<CPlayerTagsEditPage*>(pPage))
            return pTags;
    }
    return nullptr;
}

CPlayerTagsEditController* TestPlayerTagsEdit::Open()
{
    m_Host.Open();
    // Null when the page did not open, which lets a test stop at QVERIFY instead of following a
    // bad pointer.
    return Page() ? Page()->GetController() : nullptr;
}

// ---------------------------------------------------------------------------

void TestPlayerTagsEdit::showsTheTags()
{
    CPlayerTaggingModel* pModel = CPlayerTaggingModel::GetInstance();
    pModel->SetText(2, QStringLiteral("Fish"));
    pModel->SetColor(2, QColor(Qt::red));
    pModel->Save();
    QVERIFY(Open());
    for (int n = 1; n <= 10; ++n) {
        QVERIFY(Edit(n) && ColourButton(n));
        QCOMPARE(Edit(n)->text(), n == 2 ? QStringLiteral("Fish") : QStringLiteral("Tag ") + QString::number(n));
        QVERIFY(!ColourButton(n)->icon().isNull());
        QVERIFY(ColourButton(n)->text().isEmpty());
    }
    // One pixel near the middle of the icon stands for the colour, so whatever is drawn at its
    // edge does not matter.
    const QImage icon = ColourButton(2)->icon().pixmap(16, 16).toImage();
    QCOMPARE(icon.pixelColor(8, 8), QColor(Qt::red));
    QCOMPARE(m_Host.Child<QPushButton>(Tags, "PB_RestoreDefault")->text(), QStringLiteral("Restore defaults"));
    // The headers never read their text as markup.
    for (const char* name : {"LB_ColorHeader", "LB_DescriptionHeader"})
        QCOMPARE(m_Host.Child<QLabel>(Tags, name)->textFormat(), Qt::PlainText);
}

void TestPlayerTagsEdit::namesAreShortPlainText_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("kept");
    QTest::newRow("ordinary") << "Rock" << "Rock";
    QTest::newRow("30 characters") << QString(30, QLatin1Char('x')) << QString(30, QLatin1Char('x'));
    // One over the limit: 31 characters in, the first 30 kept.
    QTest::newRow("31 characters") << QString(31, QLatin1Char('y')) << QString(30, QLatin1Char('y'));
    QTest::newRow("markup stays text") << "<b>Shark</b>" << "<b>Shark</b>";
    QTest::newRow("line break") << "two\nlines" << "twolines";
    // Control characters are dropped, not turned into spaces: the tab and the bell vanish and
    // "abc" is left.
    QTest::newRow("tab and bell") << "a\tb\ac" << "abc";
    // U+2028 breaks a line but is not a control character, so a filter for control characters
    // alone would let it through.
    QTest::newRow("unicode line separator") << QString::fromUtf8("x\u2028y") << "xy";
}

void TestPlayerTagsEdit::namesAreShortPlainText()
{
    QFETCH(QString, typed);
    QFETCH(QString, kept);
    CPlayerTagsEditController* pController = Open();
    QVERIFY(pController);
    QCOMPARE(Edit(5)->maxLength(), 30);
    // Names can reach the controller from a theme's form without limits.
    pController->slot_LineEditChanged(QStringLiteral("LE_Tag5"), typed);
    QCOMPARE(pController->GetWorkingName(5), kept);
    m_Host.Apply();
    // The model and the stored JSON must agree, so the cleaned name is what gets saved, not just
    // what is shown.
    QCOMPARE(CPlayerTaggingModel::GetInstance()->GetText(5), kept);
    QCOMPARE(StoredNames().value(5), kept);
}

void TestPlayerTagsEdit::unchangedApplyWritesNothing()
{
    QVERIFY(Open());
    CSettings* pSettings = CSettings::GetInstance();
    // Writes what is already queued, so that the count of 0 below speaks for Apply alone.
    pSettings->slot_SaveSettings(true);
    QSignalSpy changed(CPlayerTaggingModel::GetInstance(), &CPlayerTaggingModel::signal_PlayerTagsChanged);
    Page()->Apply();
    QCOMPARE(changed.size(), 0);
    QCOMPARE(pSettings->GetQueuedCount(), 0);
}

void TestPlayerTagsEdit::onlyOneColourChanged()
{
    CPlayerTagsEditController* pController = Open();
    QVERIFY(pController);
    const QColor chosen(0x12, 0x34, 0x56);
    // The answer is set up before the click, which blocks until the dialog closes; the working
    // colour can be checked on the very next line.
    WhenColourDialogOpens([chosen](QColorDialog* pDialog) {
        pDialog->setCurrentColor(chosen);
        pDialog->accept();
    });
    ColourButton(4)->click();
    QCOMPARE(pController->GetWorkingColor(4), chosen);
    QCOMPARE(ColourButton(4)->icon().pixmap(16, 16).toImage().pixelColor(8, 8), chosen);
    QSignalSpy changed(CPlayerTaggingModel::GetInstance(), &CPlayerTaggingModel::signal_PlayerTagsChanged);
    m_Host.Apply();
    // One Apply announces the change once.
    QCOMPARE(changed.size(), 1);
    CPlayerTaggingModel* pModel = CPlayerTaggingModel::GetInstance();
    for (int n = 1; n <= 10; ++n) {
        QCOMPARE(pModel->GetColor(unsigned(n)), n == 4 ? chosen : CPlayerTaggingModel::DefaultColor(unsigned(n)));
        // No name was written: each tag still follows its default.
        QVERIFY(StoredNames().value(n).isEmpty());
    }
}

void TestPlayerTagsEdit::cancelledColourChangesNothing()
{
    CPlayerTagsEditController* pController = Open();
    QVERIFY(pController);
    WhenColourDialogOpens([](QColorDialog* pDialog) {
        // A colour is picked before the dialog is rejected, so code that reads the current colour
        // without looking at the result would fail here.
        pDialog->setCurrentColor(Qt::green);
        pDialog->reject();
    });
    ColourButton(9)->click();
    QCOMPARE(pController->GetWorkingColor(9), CPlayerTaggingModel::DefaultColor(9));
    QVERIFY(!pController->IsChanged());
}

void TestPlayerTagsEdit::typedNameThenCancel()
{
    QVERIFY(Open());
    Edit(2)->setText(QStringLiteral("Donkey"));
    m_Host.Finish();
    // The model falls back to the default name while nothing is stored, so both checks are needed.
    QCOMPARE(CPlayerTaggingModel::GetInstance()->GetText(2), QStringLiteral("Tag 2"));
    QVERIFY(StoredNames().value(2).isEmpty());
}

void TestPlayerTagsEdit::clearedNameShowsTheDefault()
{
    CPlayerTaggingModel* pModel = CPlayerTaggingModel::GetInstance();
    pModel->SetText(7, QStringLiteral("Maniac"));
    pModel->Save();
    QVERIFY(Open());
    QCOMPARE(Edit(7)->text(), QStringLiteral("Maniac"));
    // An emptied field means "no name of its own": Apply stores an empty string, and the model and
    // the field then both show "Tag 7" again.
    Edit(7)->clear();
    m_Host.Apply();
    QVERIFY(StoredNames().value(7).isEmpty());
    QCOMPARE(pModel->GetText(7), QStringLiteral("Tag 7"));
    QCOMPARE(Edit(7)->text(), QStringLiteral("Tag 7"));
}

void TestPlayerTagsEdit::restoreDefault_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("restored");
    QTest::newRow("yes") << "PB_MBYes" << true;
    QTest::newRow("no") << "PB_MBNo" << false;
}

void TestPlayerTagsEdit::restoreDefault()
{
    QFETCH(QString, answer);
    QFETCH(bool, restored);
    CPlayerTaggingModel* pModel = CPlayerTaggingModel::GetInstance();
    pModel->SetText(1, QStringLiteral("Nit"));
    pModel->SetColor(1, QColor(Qt::black));
    pModel->Save();
    CPlayerTagsEditController* pController = Open();
    QVERIFY(pController);
    m_Host.Child<QPushButton>(Tags, "PB_RestoreDefault")->click();
    // Unlike the colour dialog, the question does not block the click. It is found as a child of
    // the controller and answered through its own controller, with the name of the button pressed.
    CMessageBox* pBox = pController->findChild<CMessageBox*>();
    QVERIFY(pBox && pBox->GetController());
    // Nothing changes before the answer.
    QCOMPARE(pModel->GetText(1), QStringLiteral("Nit"));
    pBox->GetController()->slot_PushButtonClicked(answer);
    QCOMPARE(pModel->GetText(1), restored ? QStringLiteral("Tag 1") : QStringLiteral("Nit"));
    QCOMPARE(pModel->GetColor(1), restored ? CPlayerTaggingModel::DefaultColor(1) : QColor(Qt::black));
    // The page shows it at once, without an apply.
    QCOMPARE(Edit(1)->text(), pModel->GetText(1));
}

void TestPlayerTagsEdit::languageChangeDropsUnappliedNames()
{
    CPlayerTagsEditController* pController = Open();
    QVERIFY(pController);
    Edit(3)->setText(QStringLiteral("Calling station"));
    CSettings::GetInstance()->SetSelectedLanguage(TableOptionsTest::German, nullptr, false);
    QCOMPARE(CTranslation::GetInstance()->GetCurrentLanguageID(), TableOptionsTest::German);
    QCOMPARE(Edit(3)->text(), QStringLiteral("Marke 3"));
    QCOMPARE(m_Host.Child<QLabel>(Tags, "LB_ColorHeader")->text(), QStringLiteral("Farbe"));
    m_Host.Apply();
    // The field showed "Marke 3" when Apply ran. Had that been stored as a name, the tag would
    // stay German after the switch back to English below.
    QVERIFY(StoredNames().value(3).isEmpty());
    CSettings::GetInstance()->SetSelectedLanguage(TableOptionsTest::English, nullptr, false);
    QCOMPARE(Edit(3)->text(), QStringLiteral("Tag 3"));
}

void TestPlayerTagsEdit::pageFinishedWhileTheColourDialogIsOpen()
{
    // The controller is deleted during the click, and a QPointer turns null when that happens,
    // which is checked below.
    QPointer<CPlayerTagsEditController> pController = Open();
    QVERIFY(pController);
    Edit(6)->setText(QStringLiteral("Gone"));
    // Fetched now because the page is used again after Finish, both inside the answer and for the
    // late Apply.
    CPlayerTagsEditPage* pPage = Page();
    bool answered = false;
    WhenColourDialogOpens([pPage, &answered](QColorDialog* pDialog) {
        // The options dialog closes meanwhile, then the player picks a colour.
        pPage->Finish();
        pDialog->setCurrentColor(Qt::magenta);
        pDialog->accept();
        answered = true;
    });
    // Finish runs inside this click, while the dialog's event loop is still on the stack. The
    // colour accepted afterwards must reach neither the deleted controller nor the model.
    ColourButton(6)->click();
    QVERIFY(answered);
    QVERIFY(pController.isNull());
    QSignalSpy changed(CPlayerTaggingModel::GetInstance(), &CPlayerTaggingModel::signal_PlayerTagsChanged);
    // Apply on a finished page must write nothing: neither the colour nor the name "Gone".
    pPage->Apply();
    QCOMPARE(changed.size(), 0);
    QCOMPARE(CPlayerTaggingModel::GetInstance()->GetColor(6), CPlayerTaggingModel::DefaultColor(6));
    QCOMPARE(CPlayerTaggingModel::GetInstance()->GetText(6), QStringLiteral("Tag 6"));
}

void TestPlayerTagsEdit::logoutWhileOpen()
{
    CPlayerTagsEditController* pController = Open();
    QVERIFY(pController);
    Edit(8)->setText(QStringLiteral("Bluffer"));
    CUserInfo::GetInstance()->SetLoggedIn(QString());
    CSettings* pSettings = CSettings::GetInstance();
    // Empties the queue after the logout, so anything queued later comes from the Apply below.
    pSettings->slot_SaveSettings(true);
    QSignalSpy changed(CPlayerTaggingModel::GetInstance(), &CPlayerTaggingModel::signal_PlayerTagsChanged);
    Page()->Apply();
    QCOMPARE(changed.size(), 0);
    QCOMPARE(pSettings->GetQueuedCount(), 0);
    // Another player logs in on the open dialog: the edits were not theirs.
    CUserInfo::GetInstance()->SetLoggedIn(QStringLiteral("you"));
    m_Host.Apply();
    // The spy has been counting since the logout, so 0 covers both applies: the one with nobody
    // logged in and the one as the other player.
    QCOMPARE(changed.size(), 0);
    QCOMPARE(CPlayerTaggingModel::GetInstance()->GetText(8), QStringLiteral("Tag 8"));
    // Back to the first player: the name typed before the logout was not kept for them either.
    CUserInfo::GetInstance()->SetLoggedIn(Me);
    QCOMPARE(CPlayerTaggingModel::GetInstance()->GetText(8), QStringLiteral("Tag 8"));
}

// Supplies main with a QApplication, which the widgets need. The moc file is included below
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestPlayerTagsEdit)
#include "tst_playertagsedit.moc"
