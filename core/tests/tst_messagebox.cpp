/*
 * Drives message boxes through their real windows and checks title, text, buttons, size, answers
 * and lifetime. A test makes a box with a factory or the constructor, reaches its window through
 * the box's controller and view, finds widgets there by object name, and watches
 * signal_ButtonClicked. The tests share one installation, whose databases and theme files are
 * written before the stores are opened. They assume language 2 and PlainTheme on entry, and
 * cleanup() restores both and removes leftover windows after each test. Boxes made by the
 * factories go by themselves after an answer, so tests hold them in guarded pointers; boxes made
 * with the constructor stay with their owner.
 */
#include "CConfig.h"
#include "CDynamicWidget.h"
#include "CMessageBox.h"
#include "CMessageBoxController.h"
#include "CMessageBoxViewController.h"
#include "CSettings.h"
#include "CTestInstallation.h"
#include "CTestStores.h"
#include "CTranslation.h"
#include "MessageBoxSeam.h"
#include "Pathes.h"
#include "SignalHelpers.h"
#include "ThemeTestKind.h"

#include <QBoxLayout>
#include <QFile>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QUiLoader>

#include <memory>

namespace {
// Written to the configuration in initTestCase() and expected in titles() as the window title
// wherever the given title turns out empty.
const QString ProductName = QStringLiteral("Test Room");
// The general theme of the tests: no form of its own for the message box
// (the built-in one is used) and a default size.
constexpr int PlainTheme = 7;
// Goes into the theme's config and is also the exact window size that longTextGrowsTheBox()
// expects for a short text, so both sides follow a change here.
constexpr QSize PlainThemeSize(320, 120);
// A theme form that asks for rich text and lacks the Cancel button.
constexpr int OddTheme = 8;
// A theme that says nothing about the message box.
constexpr int BareTheme = 9;

// Object names the buttons have in the forms. VisibleButtons() looks only for these, so a button
// under a new name stays unnoticed until it is added here and in EnglishText().
const QStringList AllButtons = {QStringLiteral("PB_MBOK"),    QStringLiteral("PB_MBCancel"),
                                QStringLiteral("PB_MBYes"),   QStringLiteral("PB_MBNo"),
                                QStringLiteral("PB_MBRetry"), QStringLiteral("PB_MBCashier")};

// Expected caption of a button in language 2. A name without an entry gives an empty string, so
// comparing it with a real caption fails rather than passing by chance.
QString EnglishText(const QString& button)
{
    static const QHash<QString, QString> texts = {{QStringLiteral("PB_MBOK"), QStringLiteral("OK")},
                                                  {QStringLiteral("PB_MBCancel"), QStringLiteral("Cancel")},
                                                  {QStringLiteral("PB_MBYes"), QStringLiteral("Yes")},
                                                  {QStringLiteral("PB_MBNo"), QStringLiteral("No")},
                                                  {QStringLiteral("PB_MBRetry"), QStringLiteral("Retry")},
                                                  {QStringLiteral("PB_MBCashier"), QStringLiteral("Cashier")}};
    return texts.value(button);
}

// Makes an item that is translated by key within the area "msgboxtest", whose rows initTestCase()
// inserts. Key("title") reads "Question" in language 2 and "Frage" in language 3.
CTranslationItem Key(const char* key)
{
    CTranslationItem item;
    item.SetTranslationKey(QLatin1String(key), QStringLiteral("msgboxtest"));
    return item;
}

// Makes an item with a literal text and no key, so a language change leaves it as it is.
CTranslationItem Fixed(const QString& text)
{
    CTranslationItem item;
    item.SetText(text);
    return item;
}

// Returns null for a null box, for a box without a controller (as when a recorder takes the box)
// and for a controller without a view. The window is looked up again on each call, so the result
// can be polled while a theme switch is under way.
CDynamicWidget* WindowOf(const CMessageBox* box)
{
    CMessageBoxController* pController = box ? box->GetController() : nullptr;
    return pController && pController->GetView() ? pController->GetView()->GetDynamicWidget() : nullptr;
}

// Returns null if there is no window or if the current form lacks the button. findChild() searches
// all levels, so the nesting of frames in a form does not matter.
QPushButton* ButtonOf(const CMessageBox* box, const QString& name)
{
    CDynamicWidget* pWindow = WindowOf(box);
    return pWindow ? pWindow->findChild<QPushButton*>(name) : nullptr;
}

// Like ButtonOf(), this gives the label of the current form. A pointer kept from before a theme
// switch may refer to the old form's label.
QLabel* TextOf(const CMessageBox* box)
{
    CDynamicWidget* pWindow = WindowOf(box);
    return pWindow ? pWindow->findChild<QLabel*>(QStringLiteral("LB_MBText")) : nullptr;
}

// Returns the names in the order of AllButtons, not in their order on screen. Buttons the form
// lacks and buttons that are hidden are both left out.
QStringList VisibleButtons(const CMessageBox* box)
{
    QStringList visible;
    for (const QString& name : AllButtons) {
        QPushButton* pButton = ButtonOf(box, name);
        // isVisibleTo() asks whether the button would show once the window does, so a window not
        // yet on screen does not empty the list. A hidden widget between the button and the window
        // does.
        if (pButton && pButton->isVisibleTo(WindowOf(box)))
            visible << name;
    }
    return visible;
}

// The factories of one box type in their three forms.
using KeyFactory = CMessageBox* (*)(QObject*, const QString&, const QString&, const QString&, const QString&,
                                    Qt::Alignment, QWidget*, Qt::WindowModality);
using TextFactory = CMessageBox* (*)(QObject*, const QString&, const QString&, Qt::Alignment, QWidget*,
                                     Qt::WindowModality);
using ItemFactory = CMessageBox* (*)(QObject*, const CTranslationItem&, const CTranslationItem&, Qt::Alignment,
                                     QWidget*, Qt::WindowModality);
// One box type with its three factory overloads, the buttons it must show and the answer it must
// give when its window is closed without a click.
struct SFactory
{
    const char* name;
    KeyFactory keys;
    TextFactory texts;
    ItemFactory items;
    QStringList buttons;
    CMessageBox::EButtonID closeAnswer;
};

// The position in this list is what the data rows of factories() carry. The list is static, so
// references into it stay valid for the whole run.
const QList<SFactory>& Factories()
{
    // The same function name stands three times per entry; the type of the member it initialises
    // picks the overload. Closing answers with the declining button where there is one. OKCashier
    // has none and answers OK.
    static const QList<SFactory> factories = {
        {"OK",
         &CMessageBox::OK,
         &CMessageBox::OK,
         &CMessageBox::OK,
         {QStringLiteral("PB_MBOK")},
         CMessageBox::BUTTON_OK},
        {"OKCancel",
         &CMessageBox::OKCancel,
         &CMessageBox::OKCancel,
         &CMessageBox::OKCancel,
         {QStringLiteral("PB_MBOK"), QStringLiteral("PB_MBCancel")},
         CMessageBox::BUTTON_CANCEL},
        {"YesNo",
         &CMessageBox::YesNo,
         &CMessageBox::YesNo,
         &CMessageBox::YesNo,
         {QStringLiteral("PB_MBYes"), QStringLiteral("PB_MBNo")},
         CMessageBox::BUTTON_NO},
        {"RetryCancel",
         &CMessageBox::RetryCancel,
         &CMessageBox::RetryCancel,
         &CMessageBox::RetryCancel,
         {QStringLiteral("PB_MBCancel"), QStringLiteral("PB_MBRetry")},
         CMessageBox::BUTTON_CANCEL},
        {"OKCashier",
         &CMessageBox::OKCashier,
         &CMessageBox::OKCashier,
         &CMessageBox::OKCashier,
         {QStringLiteral("PB_MBOK"), QStringLiteral("PB_MBCashier")},
         CMessageBox::BUTTON_OK},
    };
    return factories;
}

// What makes the look of a form: its widgets and layouts in order, with their
// names, size policies, margins, spacings and stretches.
QStringList Shape(const QObject* pObject)
{
    // Gives one line for the object and then the lines of its children, each level indented by two
    // more blanks. Two forms compare equal only if nesting and order of children agree as well.
    QStringList lines;
    QString line = QLatin1String(pObject->metaObject()->className()) + QLatin1Char(' ') + pObject->objectName();
    if (const auto* pWidget = qobject_cast<const QWidget*>(pObject)) {
        const QSizePolicy policy = pWidget->sizePolicy();
        line += QStringLiteral(" policy %1/%2").arg(policy.horizontalPolicy()).arg(policy.verticalPolicy());
    }
    if (const auto* pLayout = qobject_cast<const QLayout*>(pObject)) {
        const QMargins margins = pLayout->contentsMargins();
        line += QStringLiteral(" margins %1,%2,%3,%4 spacing %5 constraint %6")
                    .arg(margins.left())
                    .arg(margins.top())
                    .arg(margins.right())
                    .arg(margins.bottom())
                    .arg(pLayout->spacing())
                    .arg(int(pLayout->sizeConstraint()));
        // Adds one bracket per layout item with its stretch and widget name, for example "[0
        // LB_MBText]". Spacers and nested layouts hold no widget and show as "-". A nested layout
        // still gets its own line as a child object, while a spacer is no QObject and leaves only
        // this trace.
        if (const auto* pBox = qobject_cast<const QBoxLayout*>(pLayout)) {
            for (int i = 0; i < pBox->count(); ++i) {
                QLayoutItem* pItem = pBox->itemAt(i);
                line += QStringLiteral(" [%1 %2]")
                            .arg(pBox->stretch(i))
                            .arg(pItem->widget() ? pItem->widget()->objectName() : QStringLiteral("-"));
            }
        }
    }
    lines << line;
    for (const QObject* pChild : pObject->children()) {
        // The form loader's own helper (it retranslates the form's texts,
        // which are empty here) is not part of the form.
        if (QLatin1String(pChild->metaObject()->className()).startsWith(QLatin1String("QFormInternal::")))
            continue;
        // The recursion has already indented deeper levels, so one more pair of blanks per return
        // is enough.
        for (const QString& childLine : Shape(pChild))
            lines << QStringLiteral("  ") + childLine;
    }
    return lines;
}

// Form for OddTheme. Its label asks for rich text, which the box has to override, and it holds
// PB_MBOK and PB_MBYes but no PB_MBCancel. An OKCancel box on it therefore meets one button it
// must hide and misses one it wants.
QByteArray OddForm()
{
    return "<?xml version='1.0' encoding='UTF-8'?>\n<ui version='4.0'><class>W_Odd</class>"
           "<widget class='QWidget' name='W_Odd'><layout class='QVBoxLayout' name='vl'>"
           "<item><widget class='QFrame' name='F_MBText'><layout class='QVBoxLayout' name='vt'>"
           "<item><widget class='QLabel' name='LB_MBText'><property name='textFormat'>"
           "<enum>Qt::RichText</enum></property></widget></item></layout></widget></item>"
           "<item><widget class='QPushButton' name='PB_MBOK'/></item>"
           "<item><widget class='QPushButton' name='PB_MBYes'/></item>"
           "</layout></widget></ui>\n";
}
} // namespace

// Answers that arrive through a queued connection made by the signal's text.
class CAnswerReceiver : public QObject
{
    Q_OBJECT

public:
    QList<int> lstAnswers;

public slots:
    // The parameter type is spelled with its class scope because connect() with SIGNAL and SLOT
    // compares signatures as text. "EButtonID" alone would not match the text used in
    // queuedAnswerByText().
    void slot_Answer(CMessageBox::EButtonID id) { lstAnswers << int(id); }
};

// Qt Test runs the private slots in the order of declaration, with initTestCase() first and
// cleanupTestCase() last. A slot ending in _data fills the table for the slot of the same name,
// which then runs once per row, with cleanup() after every row.
class TestMessageBox : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();

    void factories_data();
    void factories();
    void clickAnswers_data();
    void clickAnswers();
    void unknownTypeStillCloses();
    void titles_data();
    void titles();
    void textIsPlain_data();
    void textIsPlain();
    void languageChangeRetranslates();
    void longTextGrowsTheBox_data();
    void longTextGrowsTheBox();
    void withoutThemedSizeFitsTheText();
    void plainConstructorAnswersButStays();
    void parentDestroyedFirst_data();
    void parentDestroyedFirst();
    void receiverDeletesTheBox_data();
    void receiverDeletesTheBox();
    void windowOfTheBox();
    void queuedAnswerByText();
    void themeFormSwap();
    void builtInFormLooksLikeItsFile();
    void recorderInsteadOfWindow();

private:
    // Made first in initTestCase() and not reset in cleanupTestCase(), so it lasts as long as the
    // test object, beyond the last event loop pass of the tests.
    std::unique_ptr<CTestInstallation> m_pInstall;
};

// Prepares the data in a fixed order: installation, database rows, theme files, then the stores,
// and only then the choice of language and theme. Writing everything before OpenAll() means no
// test depends on a store noticing later changes. A failure in here makes Qt Test skip all tests.
void TestMessageBox::initTestCase()
{
    m_pInstall.reset(new CTestInstallation);
    QVERIFY(m_pInstall->IsValid());
    // The shipped English texts stay; a second language and the test's own
    // texts come on top.
    QVERIFY(TestStores::Exec(
        Pathes::LanguageDB(),
        {QStringLiteral(
             "INSERT INTO tbl_availablelanguages (AVL_iID, AVL_cShort, AVL_cLong) VALUES (3, 'de', 'Deutsch')"),
         QStringLiteral("INSERT INTO tbl_translations (TRL_AVL_iID, TRL_cArea, TRL_cKey, TRL_cTranslation) VALUES "
                        "(3, 'core', 'ok', 'Gut'), (3, 'core', 'cancel', 'Abbrechen'), (3, 'core', 'yes', 'Ja'), "
                        "(3, 'core', 'no', 'Nein'), (3, 'core', 'netprocdlg_retry', 'Nochmal'), "
                        "(3, 'core', 'cashier', 'Kasse'), "
                        "(2, 'msgboxtest', 'title', 'Question'), (3, 'msgboxtest', 'title', 'Frage'), "
                        "(2, 'msgboxtest', 'text', 'Leave the table?'), (3, 'msgboxtest', 'text', 'Tisch verlassen?'), "
                        "(2, 'msgboxtest', 'greeting', 'Hello #nick#'), (3, 'msgboxtest', 'greeting', 'Hallo #nick#'), "
                        "(2, 'msgboxtest', 'empty', ''), (3, 'msgboxtest', 'empty', '')")}));
    // The last argument holds one list of bound values per statement, in the same order: the
    // product name for the first, and "7,8,9" as the list of general themes for the second.
    QVERIFY(
        TestStores::Exec(Pathes::ConfigDB(),
                         {QStringLiteral("UPDATE tbl_config SET COV_cValue = ? WHERE COV_cKey = 'productname'"),
                          QStringLiteral("UPDATE tbl_config SET COV_cValue = ? WHERE COV_cKey = 'theme_general'")},
                         {{ProductName}, {QStringLiteral("%1,%2,%3").arg(PlainTheme).arg(OddTheme).arg(BareTheme)}}));
    // With the constants above, the config reads width='320' height='120' and names no form file,
    // so this theme sets only a size.
    QVERIFY(ThemeFiles::Make(QStringLiteral("general"), PlainTheme, ThemeFiles::Info(),
                             ThemeFiles::Config(QByteArray("<component name='messagebox' width='") +
                                                QByteArray::number(PlainThemeSize.width()) + "' height='" +
                                                QByteArray::number(PlainThemeSize.height()) + "'/>")));
    // The src given here has to match the name under which the form is written into this theme's
    // directory below.
    QVERIFY(ThemeFiles::Make(QStringLiteral("general"), OddTheme, ThemeFiles::Info(),
                             ThemeFiles::Config("<component name='messagebox' width='300' height='200'>"
                                                "<any><ui src='odd.ui'/></any></component>")));
    // Made without any config of its own, so no component for the message box is passed on.
    QVERIFY(ThemeFiles::Make(QStringLiteral("general"), BareTheme));
    QVERIFY(ThemeFiles::Write(
        Pathes::Theme(Pathes::ThemeRoot(QStringLiteral("general")), OddTheme) + QStringLiteral("/odd.ui"), OddForm()));

    // From here on the tests work on the opened stores. Language 2 is the one whose inserted rows
    // carry the English texts.
    QVERIFY(TestStores::OpenAll());
    CSettings::GetInstance()->SetSelectedLanguage(2, nullptr, false);
    CSettings::GetInstance()->SetThemeGeneral(PlainTheme, nullptr, false);
    CTranslation::GetInstance();
    // Shows that the updated configuration row is the one in use; without it the product name
    // checks in titles() would fail for a misleading reason.
    QCOMPARE(CConfig::GetInstance()->GetProductname(), ProductName);
}

void TestMessageBox::cleanupTestCase()
{
    // The general theme kind lives until the process ends, connected to the
    // settings; they stay too.
    SpinEventLoop();
}

// Runs after every data row, also after one that failed. A failed check leaves its test function
// at once, so boxes and changed settings may be left behind and have to be dealt with here.
void TestMessageBox::cleanup()
{
    // The setting and the translation are updated as a pair, just as languageChangeRetranslates()
    // does. Testing first spares the usual test a pointless language change.
    if (CSettings::GetInstance()->GetSelectedLanguage() != 2) {
        CSettings::GetInstance()->SetSelectedLanguage(2, nullptr, false);
        CTranslation::GetInstance()->UpdateCurrentLanguage();
    }
    if (CSettings::GetInstance()->GetThemeGeneral() != PlainTheme)
        CSettings::GetInstance()->SetThemeGeneral(PlainTheme, nullptr, false);
    // This takes in windows that tests leave open on purpose, for example those of titles().
    // topLevelWidgets() returns a list of its own, so deletions do not disturb the loop.
    for (QWidget* pWidget : QApplication::topLevelWidgets())
        pWidget->deleteLater();
    SpinEventLoop();
    // deleteLater() only posts an event, and simply processing events may leave such deletions
    // pending. Sending them explicitly keeps old windows out of the next test, where they could
    // spoil a count of top-level widgets.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void TestMessageBox::factories_data()
{
    QTest::addColumn<int>("factory");
    QTest::addColumn<QString>("form");
    // Five types in three forms give 15 rows, named like "YesNo, keys". A row carries the index
    // and not the entry itself, because SFactory is not registered as a type that a test table can
    // hold.
    for (int i = 0; i < Factories().size(); ++i) {
        for (const char* form : {"keys", "texts", "items"})
            QTest::addRow("%s, %s", Factories().at(i).name, form) << i << QString::fromLatin1(form);
    }
}

// Every factory shows its type's buttons with their texts, the title and the
// text; closing the window answers by type and the box goes afterwards.
void TestMessageBox::factories()
{
    QFETCH(int, factory);
    QFETCH(QString, form);
    // The entry belongs to the static list, so the reference holds while the event loop runs
    // further down.
    const SFactory& f = Factories().at(factory);

    QString title;
    QString text;
    QPointer<CMessageBox> pBox;
    // Differs in both directions from a label's own default, left and vertically centred, so a
    // factory that dropped the argument would be noticed.
    const Qt::Alignment alignment = Qt::AlignRight | Qt::AlignBottom;
    if (form == QLatin1String("keys")) {
        pBox = f.keys(nullptr, QStringLiteral("title"), QStringLiteral("msgboxtest"), QStringLiteral("text"),
                      QStringLiteral("msgboxtest"), alignment, nullptr, Qt::NonModal);
        title = QStringLiteral("Question");
        text = QStringLiteral("Leave the table?");
    } else if (form == QLatin1String("texts")) {
        pBox = f.texts(nullptr, QStringLiteral("Fixed title"), QStringLiteral("Fixed text"), alignment, nullptr,
                       Qt::NonModal);
        title = QStringLiteral("Fixed title");
        text = QStringLiteral("Fixed text");
    } else {
        CTranslationItem greeting = Key("greeting");
        // The placeholder is replaced within the translated text: "Hello #nick#" becomes "Hello
        // Ann".
        greeting.SetOutsidePlaceholder(QStringLiteral("#nick#"), QStringLiteral("Ann"));
        pBox = f.items(nullptr, Key("title"), greeting, alignment, nullptr, Qt::NonModal);
        title = QStringLiteral("Question");
        text = QStringLiteral("Hello Ann");
    }
    QVERIFY(pBox);
    // Guarded pointers to box and window turn null on deletion, which is how the end of this test
    // sees both go.
    QPointer<CDynamicWidget> pWindow = WindowOf(pBox);
    QVERIFY(pWindow);
    QVERIFY(pWindow->isVisible());
    QCOMPARE(pWindow->windowTitle(), title);
    QCOMPARE(TextOf(pBox)->text(), text);
    QCOMPARE(TextOf(pBox)->alignment(), alignment);

    QStringList expected = f.buttons;
    QStringList visible = VisibleButtons(pBox);
    // Sorting both lists makes the check one of content only, independent of the order in
    // Factories() and AllButtons.
    expected.sort();
    visible.sort();
    QCOMPARE(visible, expected);
    for (const QString& name : qAsConst(visible))
        QCOMPARE(ButtonOf(pBox, name)->text(), EnglishText(name));

    QSignalSpy answers(pBox.data(), &CMessageBox::signal_ButtonClicked);
    // close() returns false because the window declines the close event and leaves its removal to
    // the box. The answer is sent during the call, so it can be counted without running the event
    // loop.
    QVERIFY(!pWindow->close());
    QCOMPARE(answers.count(), 1);
    QCOMPARE(answers.at(0).at(0).value<CMessageBox::EButtonID>(), f.closeAnswer);
    // Still there until control returns to the event loop.
    QVERIFY(pBox);
    QVERIFY(pWindow);
    // The wait ends as soon as both are gone; ten seconds is only the limit for a slow machine.
    QTRY_VERIFY_WITH_TIMEOUT(!pBox && !pWindow, 10000);
}

// The types and answers are plain numbers on purpose of comparison: they are checked against the
// enum values, so renumbering either enum shows up here. The row "Cashier" makes type 4, clicks
// PB_MBCashier and expects answer 5.
void TestMessageBox::clickAnswers_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("answer");
    QTest::newRow("OK of OK") << 0 << "PB_MBOK" << 4;
    QTest::newRow("OK of OKCancel") << 1 << "PB_MBOK" << 4;
    QTest::newRow("Cancel of OKCancel") << 1 << "PB_MBCancel" << 1;
    QTest::newRow("Yes") << 2 << "PB_MBYes" << 2;
    QTest::newRow("No") << 2 << "PB_MBNo" << 0;
    QTest::newRow("Retry") << 3 << "PB_MBRetry" << 3;
    QTest::newRow("Cancel of RetryCancel") << 3 << "PB_MBCancel" << 1;
    QTest::newRow("OK of OKCashier") << 4 << "PB_MBOK" << 4;
    QTest::newRow("Cashier") << 4 << "PB_MBCashier" << 5;
}

void TestMessageBox::clickAnswers()
{
    QFETCH(int, type);
    QFETCH(QString, button);
    QFETCH(int, answer);
    QPointer<CMessageBox> pBox = CMessageBox::Create(nullptr, CMessageBox::EMessageBoxType(type), QStringLiteral("t"),
                                                     QStringLiteral("x"), Qt::AlignCenter, nullptr, Qt::NonModal);
    QPointer<CDynamicWidget> pWindow = WindowOf(pBox);
    QSignalSpy answers(pBox.data(), &CMessageBox::signal_ButtonClicked);
    QPushButton* pButton = ButtonOf(pBox, button);
    // QTest clicks need a button that is really shown, so this fails early with a clear message
    // instead of a missing answer later.
    QVERIFY(pButton && pButton->isVisible());
    QTest::mouseClick(pButton, Qt::LeftButton);
    QCOMPARE(answers.count(), 1);
    QCOMPARE(int(answers.at(0).at(0).value<CMessageBox::EButtonID>()), answer);
    QVERIFY(pBox);
    QTRY_VERIFY_WITH_TIMEOUT(!pBox && !pWindow, 10000);
    // Counts again once box and window are gone: removing the window must not send a second
    // answer. The spy keeps its records after the box is deleted.
    QCOMPARE(answers.count(), 1);
}

void TestMessageBox::unknownTypeStillCloses()
{
    // The value 9 lies outside the types 0 to 4 used elsewhere here. Such a box shows none of the
    // known buttons, so closing the window is the way out, and it answers Cancel.
    QPointer<CMessageBox> pBox = CMessageBox::Create(nullptr, CMessageBox::EMessageBoxType(9), QStringLiteral("t"),
                                                     QStringLiteral("x"), Qt::AlignCenter, nullptr, Qt::NonModal);
    QVERIFY(VisibleButtons(pBox).isEmpty());
    QSignalSpy answers(pBox.data(), &CMessageBox::signal_ButtonClicked);
    WindowOf(pBox)->close();
    QCOMPARE(answers.count(), 1);
    QCOMPARE(answers.at(0).at(0).value<CMessageBox::EButtonID>(), CMessageBox::BUTTON_CANCEL);
    QTRY_VERIFY_WITH_TIMEOUT(!pBox, 10000);
}

// Three ways to an empty title: an empty literal, a key whose row exists but holds an empty text,
// and an item with neither key nor text. Each must end in the product name.
void TestMessageBox::titles_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("title");
    QTest::newRow("empty fixed title") << "fixed" << ProductName;
    QTest::newRow("key with an empty text") << "emptykey" << ProductName;
    QTest::newRow("empty item") << "item" << ProductName;
    QTest::newRow("title given") << "given"
                                 << "Question";
}

void TestMessageBox::titles()
{
    QFETCH(QString, how);
    QFETCH(QString, title);
    CMessageBox* pBox = nullptr;
    if (how == QLatin1String("fixed"))
        pBox = CMessageBox::OK(nullptr, QString(), QStringLiteral("x"), Qt::AlignCenter, nullptr, Qt::NonModal);
    else if (how == QLatin1String("emptykey"))
        pBox = CMessageBox::OK(nullptr, QStringLiteral("empty"), QStringLiteral("msgboxtest"), QStringLiteral("text"),
                               QStringLiteral("msgboxtest"), Qt::AlignCenter, nullptr, Qt::NonModal);
    else if (how == QLatin1String("item"))
        pBox = CMessageBox::OK(nullptr, CTranslationItem(), Key("text"), Qt::AlignCenter, nullptr, Qt::NonModal);
    else
        pBox = CMessageBox::OK(nullptr, Key("title"), Key("text"), Qt::AlignCenter, nullptr, Qt::NonModal);
    // The title is set by the time the factory returns, so there is no wait. The box is left open
    // for cleanup().
    QCOMPARE(WindowOf(pBox)->windowTitle(), title);
}

// The part of "how" before the first colon picks the way the text comes in, the rest is the text
// itself. "lines" is the number of lines the label must lay out, so "one<br/>two" counts as 1 and
// "one\ntwo\nthree" as 3.
void TestMessageBox::textIsPlain_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("lines");
    QTest::newRow("markup in a fixed text") << "fixed:<b>bold</b> &amp; <img src='x.png'>"
                                            << "<b>bold</b> &amp; <img src='x.png'>" << 1;
    QTest::newRow("line breaks") << "fixed:one\ntwo\nthree"
                                 << "one\ntwo\nthree" << 3;
    QTest::newRow("a break tag is no break") << "fixed:one<br/>two"
                                             << "one<br/>two" << 1;
    QTest::newRow("nickname with markup") << "nick:<font size=9>Ann</font>\nBob"
                                          << "Hello <font size=9>Ann</font>\nBob" << 2;
}

// Whatever a text holds, the label shows its characters as they are, and
// line feeds as line breaks.
void TestMessageBox::textIsPlain()
{
    QFETCH(QString, how);
    QFETCH(QString, shown);
    QFETCH(int, lines);
    CMessageBox* pBox = nullptr;
    // section() from field 1 returns everything after the first colon, including later colons, so
    // a value may contain them.
    const QString value = how.section(QLatin1Char(':'), 1);
    if (how.startsWith(QLatin1String("fixed"))) {
        pBox = CMessageBox::OK(nullptr, QStringLiteral("t"), value, Qt::AlignLeft, nullptr, Qt::NonModal);
    } else {
        CTranslationItem greeting = Key("greeting");
        // The nickname enters through the placeholder, so its markup and its line feed have to
        // survive the replacement unchanged.
        greeting.SetOutsidePlaceholder(QStringLiteral("#nick#"), value);
        pBox = CMessageBox::OK(nullptr, Key("title"), greeting, Qt::AlignLeft, nullptr, Qt::NonModal);
    }
    QLabel* pLabel = TextOf(pBox);
    QVERIFY(pLabel);
    QCOMPARE(pLabel->textFormat(), Qt::PlainText);
    QCOMPARE(pLabel->text(), shown);
    // Lines as the label lays them out, wide enough for no word to wrap.
    const int lineHeight = pLabel->fontMetrics().lineSpacing();
    // The label may add a few pixels around the text, so the quotient is rounded. With lines of 16
    // px, a height of 52 px gives 3.25 and counts as 3 lines.
    const int height = pLabel->heightForWidth(2000);
    QVERIFY2(qRound(double(height) / lineHeight) == lines,
             qPrintable(QStringLiteral("%1 px for %2 lines of %3 px").arg(height).arg(lines).arg(lineHeight)));

    // A caller cannot switch the format either.
    pBox->GetController()->SetProperty(QStringLiteral("LB_MBText"), "textFormat", int(Qt::RichText));
    QCOMPARE(pLabel->textFormat(), Qt::PlainText);
}

// Both boxes are open before the language changes. One is keyed throughout; the other mixes a
// literal title with a keyed text that holds a placeholder.
void TestMessageBox::languageChangeRetranslates()
{
    QPointer<CMessageBox> pKeyed =
        CMessageBox::YesNo(nullptr, QStringLiteral("title"), QStringLiteral("msgboxtest"), QStringLiteral("text"),
                           QStringLiteral("msgboxtest"), Qt::AlignCenter, nullptr, Qt::NonModal);
    CTranslationItem greeting = Key("greeting");
    greeting.SetOutsidePlaceholder(QStringLiteral("#nick#"), QStringLiteral("Ann"));
    QPointer<CMessageBox> pFixedTitle = CMessageBox::RetryCancel(nullptr, Fixed(QStringLiteral("Lobby")), greeting,
                                                                 Qt::AlignCenter, nullptr, Qt::NonModal);
    QCOMPARE(ButtonOf(pKeyed, QStringLiteral("PB_MBYes"))->text(), QStringLiteral("Yes"));

    CSettings::GetInstance()->SetSelectedLanguage(3, nullptr, false);
    // The checks follow without running the event loop, so open boxes must have their new texts
    // when this call returns.
    CTranslation::GetInstance()->UpdateCurrentLanguage();

    QCOMPARE(WindowOf(pKeyed)->windowTitle(), QStringLiteral("Frage"));
    QCOMPARE(TextOf(pKeyed)->text(), QStringLiteral("Tisch verlassen?"));
    QCOMPARE(ButtonOf(pKeyed, QStringLiteral("PB_MBYes"))->text(), QStringLiteral("Ja"));
    QCOMPARE(ButtonOf(pKeyed, QStringLiteral("PB_MBNo"))->text(), QStringLiteral("Nein"));
    QCOMPARE(WindowOf(pFixedTitle)->windowTitle(), QStringLiteral("Lobby"));
    // The replacement is applied again to the new translation: "Hallo #nick#" becomes "Hallo Ann".
    // Keeping only the finished text in the box would lose this.
    QCOMPARE(TextOf(pFixedTitle)->text(), QStringLiteral("Hallo Ann"));
    QCOMPARE(ButtonOf(pFixedTitle, QStringLiteral("PB_MBRetry"))->text(), QStringLiteral("Nochmal"));
    QCOMPARE(ButtonOf(pFixedTitle, QStringLiteral("PB_MBCancel"))->text(), QStringLiteral("Abbrechen"));
}

// The two long texts grow in different ways: 30 short lines force height by their line feeds,
// while the single paragraph of 2940 characters depends on word wrapping.
void TestMessageBox::longTextGrowsTheBox_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("grows");
    QTest::newRow("short") << "Short." << false;
    QTest::newRow("many lines") << QStringLiteral("A line of text.\n").repeated(30) << true;
    QTest::newRow("long paragraph") << QStringLiteral("Many words in one long paragraph without breaks. ").repeated(60)
                                    << true;
}

void TestMessageBox::longTextGrowsTheBox()
{
    QFETCH(QString, text);
    QFETCH(bool, grows);
    CMessageBox* pBox = CMessageBox::OK(nullptr, QStringLiteral("t"), text, Qt::AlignCenter, nullptr, Qt::NonModal);
    CDynamicWidget* pWindow = WindowOf(pBox);
    // The size is read only once the window is on screen, when its layout has been applied.
    QVERIFY(QTest::qWaitForWindowExposed(pWindow));
    const QSize size = pWindow->size();
    if (grows) {
        // Growth in one direction is enough, as a box may become wider, taller or both.
        QVERIFY2(size.width() > PlainThemeSize.width() || size.height() > PlainThemeSize.height(),
                 qPrintable(QStringLiteral("%1 x %2").arg(size.width()).arg(size.height())));
        // All of the text fits.
        QLabel* pLabel = TextOf(pBox);
        // heightForWidth() tells how much height the wrapped text needs at the label's present
        // width. A lower label would cut off lines.
        QVERIFY(pLabel->height() >= pLabel->heightForWidth(pLabel->width()));
    } else {
        // A text that fits leaves the theme's size untouched, to the pixel.
        QCOMPARE(size, PlainThemeSize);
    }
}

// Without a default size from the theme the box takes the size its form asks
// for, not the size Qt gives a window that was never shown.
void TestMessageBox::withoutThemedSizeFitsTheText()
{
    CSettings::GetInstance()->SetThemeGeneral(BareTheme, nullptr, false);
    // Lets the theme switch take effect before the box is made, so the box starts out with the
    // bare theme.
    SpinEventLoop();
    CMessageBox* pBox =
        CMessageBox::OK(nullptr, QStringLiteral("t"), QStringLiteral("Short."), Qt::AlignCenter, nullptr, Qt::NonModal);
    CDynamicWidget* pWindow = WindowOf(pBox);
    QVERIFY(QTest::qWaitForWindowExposed(pWindow));
    // Qt sizes a window never shown at 640 x 480.
    const QSize size = pWindow->size();
    QVERIFY2(size.width() < 640 && size.height() < 480,
             qPrintable(QStringLiteral("%1 x %2").arg(size.width()).arg(size.height())));
    // expandedTo() takes the larger value in each direction, so the result equals size only if the
    // size hint is exceeded in neither. A window of 200 x 100 passes with a hint of 180 x 90 and
    // fails with 210 x 90.
    QCOMPARE(size.expandedTo(pWindow->sizeHint()), size);
}

void TestMessageBox::plainConstructorAnswersButStays()
{
    // The box is a local object, so it must not delete itself after an answer as a factory's box
    // does; that would free memory that was never allocated with new.
    CMessageBox box(nullptr, CMessageBox::TYPE_OKCANCEL, Fixed(QStringLiteral("t")), Fixed(QStringLiteral("x")),
                    Qt::AlignCenter, nullptr, Qt::NonModal);
    QPointer<CDynamicWidget> pWindow = WindowOf(&box);
    QSignalSpy answers(&box, &CMessageBox::signal_ButtonClicked);
    QTest::mouseClick(ButtonOf(&box, QStringLiteral("PB_MBOK")), Qt::LeftButton);
    SpinEventLoop();
    // Gives a deletion that may have been posted by the first answer its chance to run. Only after
    // that does a window still visible prove that the box stays.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(pWindow && pWindow->isVisible());
    QTest::mouseClick(ButtonOf(&box, QStringLiteral("PB_MBCancel")), Qt::LeftButton);
    pWindow->close();
    // The two clicks and the close each answer once: OK, Cancel, and Cancel again for the close of
    // an OKCancel box.
    QCOMPARE(answers.count(), 3);
    QCOMPARE(answers.at(0).at(0).value<CMessageBox::EButtonID>(), CMessageBox::BUTTON_OK);
    QCOMPARE(answers.at(1).at(0).value<CMessageBox::EButtonID>(), CMessageBox::BUTTON_CANCEL);
    QCOMPARE(answers.at(2).at(0).value<CMessageBox::EButtonID>(), CMessageBox::BUTTON_CANCEL);
}

void TestMessageBox::parentDestroyedFirst_data()
{
    QTest::addColumn<bool>("widget");
    QTest::newRow("parent object") << false;
    QTest::newRow("parent widget") << true;
}

// The box goes with its parent, never answering on the way.
void TestMessageBox::parentDestroyedFirst()
{
    // One row gives the box a QObject as parent, the other only a parent widget for its window. In
    // the second case the box itself has no parent object and must still go when its window is
    // destroyed.
    QFETCH(bool, widget);
    QObject* pParent = nullptr;
    QWidget* pParentWidget = nullptr;
    if (widget) {
        pParentWidget = new QWidget;
        pParentWidget->show();
    } else {
        pParent = new QObject;
    }
    QPointer<CMessageBox> pBox = CMessageBox::YesNo(pParent, QStringLiteral("t"), QStringLiteral("x"), Qt::AlignCenter,
                                                    pParentWidget, Qt::WindowModal);
    QPointer<CDynamicWidget> pWindow = WindowOf(pBox);
    QVERIFY(pWindow && pWindow->isVisible());
    QSignalSpy answers(pBox.data(), &CMessageBox::signal_ButtonClicked);
    // One of the two pointers is null in each row, and deleting null does nothing.
    delete pParent;
    delete pParentWidget;
    QTRY_VERIFY_WITH_TIMEOUT(!pBox && !pWindow, 10000);
    // The spy outlives the box, so an answer sent during destruction would still be counted here.
    QCOMPARE(answers.count(), 0);
}

void TestMessageBox::receiverDeletesTheBox_data()
{
    QTest::addColumn<bool>("click");
    QTest::newRow("button") << true;
    QTest::newRow("window closed") << false;
}

// A receiver may delete a box it owns inside the answer.
void TestMessageBox::receiverDeletesTheBox()
{
    QFETCH(bool, click);
    // Made with the constructor, so the test owns the box and the receiver is free to delete it.
    CMessageBox* pBox = new CMessageBox(nullptr, CMessageBox::TYPE_YESNO, Fixed(QStringLiteral("t")),
                                        Fixed(QStringLiteral("x")), Qt::AlignCenter, nullptr, Qt::NonModal);
    QPointer<CDynamicWidget> pWindow = WindowOf(pBox);
    QList<int> answers;
    // The box is also the context of the connection, so the call is direct and runs while the
    // click or the close is still being handled. Code in the box and its window that runs after
    // the signal must therefore not rely on the box any more.
    connect(pBox, &CMessageBox::signal_ButtonClicked, pBox, [pBox, &answers](CMessageBox::EButtonID id) {
        // The answer is stored before the delete, and nothing follows the delete in this function.
        answers << int(id);
        delete pBox;
    });
    if (click)
        QTest::mouseClick(ButtonOf(pBox, QStringLiteral("PB_MBYes")), Qt::LeftButton);
    else
        pWindow->close();
    // Yes is 2 and No is 0, the answer of a closed YesNo box. Comparing the whole list also rules
    // out a second answer.
    QCOMPARE(answers, QList<int>{click ? 2 : 0});
    // The window may outlast the box for a moment, since it is still in the middle of its own
    // event when the box goes.
    QTRY_VERIFY_WITH_TIMEOUT(!pWindow, 10000);
}

void TestMessageBox::windowOfTheBox()
{
    QWidget parent;
    // Larger than the 320 x 120 box, so the box has room to be centred. manhattanLength() adds the
    // offsets in x and y, and the limit of 2 further down leaves about one pixel each for halving
    // odd sizes.
    parent.resize(600, 500);
    parent.show();
    QVERIFY(QTest::qWaitForWindowExposed(&parent));
    CMessageBox* pBox = CMessageBox::OKCancel(nullptr, QStringLiteral("t"), QStringLiteral("x"), Qt::AlignCenter,
                                              &parent, Qt::ApplicationModal);
    CDynamicWidget* pWindow = WindowOf(pBox);
    // A widget with a parent is embedded in it unless it carries a window flag, so both the window
    // state and the parent are checked.
    QVERIFY(pWindow->isWindow());
    QCOMPARE(pWindow->parentWidget(), &parent);
    QCOMPARE(pWindow->windowModality(), Qt::ApplicationModal);
    QVERIFY(pWindow->windowFlags().testFlag(Qt::Dialog));
    QVERIFY(pWindow->windowFlags().testFlag(Qt::WindowCloseButtonHint));
    // Qt reports the modal window on top, which shows that the modality took effect and was not
    // merely stored.
    QVERIFY(QApplication::activeModalWidget() == pWindow);
    // Centred on its parent.
    QTRY_VERIFY_WITH_TIMEOUT(
        (pWindow->frameGeometry().center() - parent.frameGeometry().center()).manhattanLength() <= 2, 10000);
}

void TestMessageBox::queuedAnswerByText()
{
    CAnswerReceiver receiver;
    CMessageBox* pBox = CMessageBox::RetryCancel(nullptr, QStringLiteral("t"), QStringLiteral("x"), Qt::AlignCenter,
                                                 nullptr, Qt::NonModal);
    // A connection made by text is resolved at run time, so a misspelt signature compiles and
    // fails only here; hence the check of the result.
    QVERIFY(connect(pBox, SIGNAL(signal_ButtonClicked(CMessageBox::EButtonID)), &receiver,
                    SLOT(slot_Answer(CMessageBox::EButtonID)), Qt::QueuedConnection));
    QTest::mouseClick(ButtonOf(pBox, QStringLiteral("PB_MBRetry")), Qt::LeftButton);
    // The click has returned, but a queued answer waits for the event loop, so nothing may have
    // arrived yet.
    QVERIFY(receiver.lstAnswers.isEmpty());
    // The queued call is addressed to the receiver and carries a copy of the answer, so it arrives
    // even though the box is removed in the same stretch of event handling.
    QTRY_COMPARE_WITH_TIMEOUT(receiver.lstAnswers, QList<int>{int(CMessageBox::BUTTON_RETRY)}, 10000);
}

// A theme switch brings a new form: its label stays plain, its buttons get
// their texts and visibility again, and a missing button is simply missing.
void TestMessageBox::themeFormSwap()
{
    QPointer<CMessageBox> pBox = CMessageBox::OKCancel(nullptr, QStringLiteral("t"), QStringLiteral("<i>x</i>"),
                                                       Qt::AlignCenter, nullptr, Qt::NonModal);
    // A guarded pointer turns null when the old label is destroyed. A plain one could compare
    // equal to a new label that happens to get the same address, and the wait below would miss the
    // swap.
    QPointer<QLabel> pOldLabel = TextOf(pBox);
    CSettings::GetInstance()->SetThemeGeneral(OddTheme, nullptr, false);
    QTRY_VERIFY_WITH_TIMEOUT(TextOf(pBox) && TextOf(pBox) != pOldLabel, 10000);

    QLabel* pLabel = TextOf(pBox);
    QCOMPARE(pLabel->textFormat(), Qt::PlainText);
    QCOMPARE(pLabel->text(), QStringLiteral("<i>x</i>"));
    // The odd form has no such button, and the box has to carry on without it.
    QVERIFY(!ButtonOf(pBox, QStringLiteral("PB_MBCancel")));
    // The new form shows on the next turn of the event loop.
    QTRY_COMPARE_WITH_TIMEOUT(VisibleButtons(pBox), QStringList{QStringLiteral("PB_MBOK")}, 10000);
    // The form gives its OK button no text, so the caption must have been set again by the box
    // after the swap.
    QCOMPARE(ButtonOf(pBox, QStringLiteral("PB_MBOK"))->text(), QStringLiteral("OK"));

    QSignalSpy answers(pBox.data(), &CMessageBox::signal_ButtonClicked);
    WindowOf(pBox)->close();
    QCOMPARE(answers.count(), 1);
    // The answer to a close follows the type of the box: it is Cancel although this form has no
    // Cancel button.
    QCOMPARE(answers.at(0).at(0).value<CMessageBox::EButtonID>(), CMessageBox::BUTTON_CANCEL);
}

void TestMessageBox::builtInFormLooksLikeItsFile()
{
    // The plain theme has no form of its own: the box is built from the
    // compiled-in form, without the form loader.
    QPointer<CMessageBox> pBox = CMessageBox::OK(nullptr, QStringLiteral("t"), QStringLiteral("x"), Qt::AlignCenter,
                                                 nullptr, Qt::NonModal);
    QVERIFY(TextOf(pBox));
    // Compares the form inside the window and not the window itself, since the loaded counterpart
    // has no such window around it.
    QWidget* pForm = WindowOf(pBox)->GetWidget();
    QVERIFY(pForm);

    QFile file(QStringLiteral(":/res/ui/messagebox.ui"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QUiLoader loader;
    // A form loaded without a parent belongs to the caller.
    std::unique_ptr<QWidget> pLoaded(loader.load(&file));
    QVERIFY(pLoaded);
    const QStringList loaded = Shape(pLoaded.get());
    // Guards the comparison against passing on a form that is nearly empty; Shape() gives at least
    // one line per object it lists.
    QVERIFY(loaded.size() > 10);
    QCOMPARE(Shape(pForm), loaded);
    delete pBox;
}

namespace {
// One call of the recorder. The texts are stored already translated, and the box pointer is only
// for comparison and owns nothing.
struct SShown
{
    CMessageBox* box;
    int type;
    QString title;
    QString text;
    Qt::WindowModality modality;
};
// RecordBox() is a free function without an object to keep state in, so its calls are collected
// here and the test clears the list before use.
QList<SShown> s_lstShown;

// Stands in for the step that shows a box. It only takes notes, so the box gets neither a
// controller nor a window.
void RecordBox(CMessageBox* box, CMessageBox::EMessageBoxType type, const CTranslationItem& title,
               const CTranslationItem& text, Qt::WindowModality modality)
{
    s_lstShown << SShown{box, int(type), title.GetTranslatedText(), text.GetTranslatedText(), modality};
}
} // namespace

// With a recorder in the seam every factory hands it the box it makes and
// makes no window; the box stays until its parent goes. Taken out, the
// themed window comes back.
void TestMessageBox::recorderInsteadOfWindow()
{
    s_lstShown.clear();
    // Counted beforehand because other top-level widgets may exist; the test is about no new ones
    // appearing.
    const int windowsBefore = QApplication::topLevelWidgets().size();
    MessageBoxSeam::SetShower(&RecordBox);
    QPointer<QObject> pParent = new QObject;
    QPointer<CMessageBox> pYesNo = CMessageBox::YesNo(pParent, QStringLiteral("t"), QStringLiteral("x"),
                                                      Qt::AlignCenter, nullptr, Qt::WindowModal);
    QPointer<CMessageBox> pOK =
        CMessageBox::OK(pParent, Key("title"), Key("text"), Qt::AlignCenter, nullptr, Qt::ApplicationModal);
    // The shower is shared by the whole process. It is taken out before the first check, because a
    // failed check returns at once and would leave the recorder in place for later boxes.
    MessageBoxSeam::SetShower(nullptr);
    SpinEventLoop();
    // Runs any deletion that may have been posted, so that finding both boxes alive afterwards
    // means that recorded boxes do not remove themselves.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    QCOMPARE(s_lstShown.size(), 2);
    QCOMPARE(s_lstShown.at(0).box, pYesNo.data());
    QCOMPARE(s_lstShown.at(0).type, int(CMessageBox::TYPE_YESNO));
    QCOMPARE(s_lstShown.at(0).title, QStringLiteral("t"));
    QCOMPARE(s_lstShown.at(0).text, QStringLiteral("x"));
    QCOMPARE(s_lstShown.at(0).modality, Qt::WindowModal);
    QCOMPARE(s_lstShown.at(1).box, pOK.data());
    QCOMPARE(s_lstShown.at(1).type, int(CMessageBox::TYPE_OK));
    QCOMPARE(s_lstShown.at(1).text, QStringLiteral("Leave the table?"));
    QCOMPARE(s_lstShown.at(1).modality, Qt::ApplicationModal);
    QVERIFY(pYesNo && pOK);
    // Without a controller WindowOf() gives null for these boxes, and ButtonOf() and TextOf() do
    // as well.
    QVERIFY(!pYesNo->GetController() && !pOK->GetController());
    QCOMPARE(QApplication::topLevelWidgets().size(), windowsBefore);
    delete pParent;
    // Children are deleted within the parent's destructor, so this needs no wait.
    QVERIFY(!pYesNo && !pOK);

    CMessageBox* pShown = CMessageBox::OK(nullptr, QStringLiteral("t"), QStringLiteral("x"), Qt::AlignCenter, nullptr,
                                          Qt::NonModal);
    // Still the two earlier entries: passing null has really removed the recorder, and this box
    // went to a window instead.
    QCOMPARE(s_lstShown.size(), 2);
    QVERIFY(WindowOf(pShown) && WindowOf(pShown)->isVisible());
}

// Supplies main() with the application object that widgets need. The moc file is included because
// classes with Q_OBJECT are defined in this source file and their generated code needs to see
// those definitions.
QTEST_MAIN(TestMessageBox)
#include "tst_messagebox.moc"
