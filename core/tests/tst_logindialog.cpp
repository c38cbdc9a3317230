/*
 * Drives the login dialog through its real widgets and checks the login requests it makes, the
 * texts it shows and the settings it leaves behind. A test puts its starting values into the
 * settings with Store, opens the dialog, types and clicks, and reads the logins and links that the
 * request recorder collected. Where the saved result matters it closes the dialog, which deletes
 * itself, and then looks at the settings. Settings, configuration and user info are singletons
 * that outlive a test, so init resets the stored login and the remember switch before each row.
 * Store and SetConfig have to come before Open when the dialog is to start from their values.
 */
#include "CConfig.h"
#include "CDynamicWidget.h"
#include "CLoginDialogController.h"
#include "CLoginDialogViewController.h"
#include "CSecretStore.h"
#include "CSettings.h"
#include "CTestInstallation.h"
#include "CTestStores.h"
#include "CTranslation.h"
#include "CUserInfo.h"
#include "DialogTestSupport.h"
#include "SignalHelpers.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QCryptographicHash>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using DialogTestSupport::CRequestRecorder;

namespace {
// The hash of a password as the server knows it, worked out from the bytes
// the password is made of.
QString HashOf(const QByteArray& latin1)
{
    // Takes bytes rather than a QString, so the expected value does not depend on how the dialog
    // turns text into bytes. The result is 32 upper-case hex digits; "abc" gives the 9001... value
    // listed in hashes_data.
    return QString::fromLatin1(QCryptographicHash::hash(latin1, QCryptographicHash::Md5).toHex().toUpper());
}

// The text behind it is not typed in any test, so a request or setting that holds this hash can
// only have got it from the stored one.
const QString RememberedHash = HashOf("the remembered one");

// Serves both as the state a row starts from and as the state expected after closing. Rows fill it
// by position: remember, auto log-off, name, hash.
struct SStored
{
    bool remember;
    bool autoLogOff;
    QString name;
    QString hash;
};
} // namespace
// Lets the struct be a column of test data and be fetched again. The macro has to stand at global
// scope, hence after the namespace is closed.
Q_DECLARE_METATYPE(SStored)

class TestLoginDialog : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void formAndTexts();
    void hashes_data();
    void hashes();
    void settings_data();
    void settings();
    void passwordKeys_data();
    void passwordKeys();
    void focusShowsAndHidesTheMask();
    void checkBoxesExcludeEachOther_data();
    void checkBoxesExcludeEachOther();
    void fieldsHoldAtMost32Characters();
    void failureCodes_data();
    void failureCodes();
    void refusedInput_data();
    void refusedInput();
    void attemptShowsUntilItsAnswer_data();
    void attemptShowsUntilItsAnswer();
    void closingCancelsWaitingActions_data();
    void closingCancelsWaitingActions();
    void closingDuringALoginAbandonsIt();
    void linkButtons_data();
    void linkButtons();
    void rememberedHashArrivingLate();

private:
    // Stores the settings the dialog starts from (machine-wide, not saved).
    static void Store(const SStored& stored);
    // Opens the dialog, shows it and makes its window the active one.
    bool Open();
    template <typename T> T* Widget(const char* name) const;
    // Gives the password field the focus the way a click would.
    bool FocusPassword();
    void Close();

    std::unique_ptr<CTestInstallation> m_pInstall;
    // Replaced for each row, so the indexes and sizes in the tests count from zero.
    std::unique_ptr<CRequestRecorder> m_pRequests;
    // Becomes null by itself when the dialog is deleted, which is how the tests notice that
    // closing has run its course.
    QPointer<CLoginDialogController> m_pDialog;
};

void TestLoginDialog::initTestCase()
{
    m_pInstall.reset(new CTestInstallation);
    QVERIFY(m_pInstall->IsValid());
    // Before the settings exist: they read the remembered hash at once.
    CSecretStore::GetInstance()->SetBackend(CSecretStore::eMemory);
    QVERIFY(TestStores::OpenAll());
    // Chosen before CTranslation is first asked for, because the tests compare the shown texts
    // word for word.
    CSettings::GetInstance()->SetSelectedLanguage(2, nullptr, false);
    CTranslation::GetInstance();
}

void TestLoginDialog::init()
{
    m_pRequests.reset(new CRequestRecorder);
    // A row of settings() switches remembering off in the configuration database; without this
    // line the tests after it would start with that value.
    QVERIFY(DialogTestSupport::SetConfig(QStringLiteral("enablerememberpassword"), QStringLiteral("true")));
    Store({false, false, QString(), QString()});
}

void TestLoginDialog::cleanup()
{
    // A test that closed its dialog leaves a null pointer here; one that left it open, or failed
    // halfway, has its window removed now.
    DialogTestSupport::DeleteWindows(m_pDialog.data());
    // Released here rather than by the next init, where reset would build the new recorder while
    // the old one still exists.
    m_pRequests.reset();
}

void TestLoginDialog::Store(const SStored& stored)
{
    CSettings* pSettings = CSettings::GetInstance();
    pSettings->SetRememberPassword(stored.remember, nullptr, false);
    pSettings->SetAutoLogoff(stored.autoLogOff, nullptr, false);
    pSettings->SetLastUserName(stored.name, nullptr, false);
    pSettings->SetLastUserPwd(stored.hash, nullptr, false);
}

// Call it with no dialog open, since the pointer to the former one is overwritten. A false result
// means the window did not become active within two seconds; callers verify it, because focus and
// key handling depend on an active window.
bool TestLoginDialog::Open()
{
    // Has no owner in the test: the dialog deletes itself after it is closed, and cleanup takes
    // care of one that was not.
    m_pDialog = new CLoginDialogController();
    m_pDialog->ShowWindow(true);
    QWidget* pWindow = m_pDialog->GetView()->GetDynamicWidget();
    QApplication::setActiveWindow(pWindow);
    return QTest::qWaitForWindowActive(pWindow, 2000);
}

// Finds a widget of the current dialog by its object name and type. The pointer is good only as
// long as the dialog lives, so tests fetch it anew after each Open.
template <typename T> T* TestLoginDialog::Widget(const char* name) const
{
    return DialogTestSupport::Find<T>(m_pDialog.data(), name);
}

bool TestLoginDialog::FocusPassword()
{
    QLineEdit* pPassword = Widget<QLineEdit>("LE_Password");
    // A missing field makes the caller's check fail instead of crashing the test.
    if (!pPassword)
        return false;
    // Getting the focus has an effect of its own: a field that showed the mask is emptied, as
    // focusShowsAndHidesTheMask checks.
    pPassword->setFocus(Qt::MouseFocusReason);
    return pPassword->hasFocus();
}

void TestLoginDialog::Close()
{
    // The window closes at once but the dialog is deleted later, from the event loop, so the wait
    // below lasts until the QPointer is null. Settings compared after Close are then final, and
    // widget pointers taken before it are no longer valid.
    m_pDialog->GetView()->GetDynamicWidget()->close();
    QTRY_VERIFY_WITH_TIMEOUT(!m_pDialog, 10000);
}

void TestLoginDialog::formAndTexts()
{
    Store({true, false, QStringLiteral("ann"), RememberedHash});
    QVERIFY(Open());
    // Checked to be non-empty first, as the title comparison would otherwise pass with no product
    // name at all.
    const QString product = CConfig::GetInstance()->GetProductname();
    QVERIFY(!product.isEmpty());
    QCOMPARE(m_pDialog->GetView()->GetDynamicWidget()->windowTitle(), product + QStringLiteral(" - Log in"));

    const QList<QPair<const char*, QString>> texts = {
        {"LB_Username", QStringLiteral("User name")},
        {"LB_Password", QStringLiteral("Password")},
        {"PB_Login", QStringLiteral("Log in")},
        {"PB_Cancel", QStringLiteral("Cancel")},
        {"PB_ForgotPassword", QStringLiteral("Forgot password")},
        {"PB_Signup", QStringLiteral("Sign up")},
        {"CB_RememberPassword", QStringLiteral("Remember password")},
        {"CB_AutoLogOff", QStringLiteral("Log off automatically")},
    };
    for (const auto& text : texts) {
        QWidget* pWidget = Widget<QWidget>(text.first);
        QVERIFY2(pWidget, text.first);
        // Labels, push buttons and check boxes share no base class with a text() method, but each
        // has the Qt property "text", so one loop can read them all.
        QCOMPARE(pWidget->property("text").toString(), text.second);
    }
    QLabel* pError = Widget<QLabel>("LB_ErrorText");
    QVERIFY(pError);
    QVERIFY(pError->text().isEmpty());
    QVERIFY(!pError->isVisible());

    QLineEdit* pPassword = Widget<QLineEdit>("LE_Password");
    QCOMPARE(pPassword->echoMode(), QLineEdit::Password);
    // The field holds a fixed mask text and not the hash; the hidden echo mode makes it look like
    // a typed password.
    QCOMPARE(pPassword->text(), CLoginDialogController::PasswordMask);
    QCOMPARE(Widget<QLineEdit>("LE_Username")->text(), QStringLiteral("ann"));
}

void TestLoginDialog::hashes_data()
{
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("hash");
    // Known answers of MD5 itself.
    QTest::newRow("ascii") << "abc"
                           << "900150983CD24FB0D6963F7D28E17F72";
    QTest::newRow("ascii with spaces") << "message digest"
                                       << "F96B697D7CB7938D525A2F31AAF161D0";
    // Latin-1 characters are their own byte; others become one "?" each.
    QTest::newRow("latin-1") << QStringLiteral("caf\u00e9") << HashOf("caf\xe9");
    // Six letters outside Latin-1 give six question marks, so different passwords of that kind and
    // length share one hash. The rows pin this down because the room compares hashes.
    QTest::newRow("cyrillic") << QStringLiteral("\u043f\u0430\u0440\u043e\u043b\u044c") << HashOf("??????");
    QTest::newRow("mixed") << QStringLiteral("ab\u4e2d\u6587c") << HashOf("ab??c");
    QTest::newRow("beyond the basic plane") << QStringLiteral("a\U0001F600b") << HashOf("a?b");
    // Neither trimming nor a change of case may happen before hashing.
    QTest::newRow("case and spaces kept") << " PassWord " << HashOf(" PassWord ");
}

// What the player types is hashed, and the hash is what the login request
// carries; the plain password goes nowhere.
void TestLoginDialog::hashes()
{
    QFETCH(QString, password);
    QFETCH(QString, hash);
    QVERIFY(Open());
    // init has stored no name and no hash, so both fields start empty and the request holds just
    // what is typed here.
    QTest::keyClicks(Widget<QLineEdit>("LE_Username"), QStringLiteral("ann"));
    QVERIFY(FocusPassword());
    // Typed as one text, as an input method would deliver it.
    Widget<QLineEdit>("LE_Password")->insert(password);
    QTest::mouseClick(Widget<QPushButton>("PB_Login"), Qt::LeftButton);
    QCOMPARE(m_pRequests->logins.size(), 1);
    QCOMPARE(m_pRequests->logins.at(0).username, QStringLiteral("ann"));
    QCOMPARE(m_pRequests->logins.at(0).hash, hash);
    // Guards against the plain text being passed along inside the hash field.
    QVERIFY(!m_pRequests->logins.at(0).hash.contains(password));
}

// The columns run in the order of events: configuration and stored state first, then what the
// boxes and the password field show, and last what is in the settings after closing. In the rows,
// mask also tells whether the stored hash is in use.
void TestLoginDialog::settings_data()
{
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<SStored>("stored");
    QTest::addColumn<bool>("rememberShown");
    QTest::addColumn<bool>("rememberChecked");
    QTest::addColumn<bool>("autoChecked");
    QTest::addColumn<bool>("mask");
    QTest::addColumn<SStored>("saved");

    const QString ann = QStringLiteral("ann");
    const QString none;
    const QString h = RememberedHash;
    QTest::newRow("remembered") << true << SStored{true, false, ann, h} << true << true << false << true
                                << SStored{true, false, ann, h};
    // The box is hidden, and an invisible choice must not keep working: it counts as unchecked and
    // the stored hash is dropped on closing, while the name stays.
    QTest::newRow("remembering switched off by the configuration")
        << false << SStored{true, false, ann, h} << false << false << false << false << SStored{false, false, ann, none};
    // The two options exclude each other, so stored settings with both on have to be resolved when
    // the dialog opens. With a name and a hash at hand, remembering wins.
    QTest::newRow("both on, name and hash: remember wins")
        << true << SStored{true, true, ann, h} << true << true << false << true << SStored{true, false, ann, h};
    // With either part missing there is nothing to log in with, so both options go off. Here the
    // name is empty, and the hash that was stored goes as well: {true, true, none, h} ends as
    // {false, false, none, none}.
    QTest::newRow("both on, no name") << true << SStored{true, true, none, h} << true << false << false << false
                                      << SStored{false, false, none, none};
    QTest::newRow("both on, no hash") << true << SStored{true, true, ann, none} << true << false << false << false
                                      << SStored{false, false, ann, none};
    // Logging off automatically and keeping a password contradict each other, so the hash is
    // neither offered in the field nor saved again.
    QTest::newRow("auto log-off drops the hash")
        << true << SStored{false, true, ann, h} << true << false << true << false << SStored{false, true, ann, none};
    // The wish to remember survives without a hash: the box stays checked, but there is no mask,
    // as there is nothing it could stand for.
    QTest::newRow("remember without a hash")
        << true << SStored{true, false, ann, none} << true << true << false << false << SStored{true, false, ann, none};
    QTest::newRow("nothing stored") << true << SStored{false, false, none, none} << true << false << false << false
                                    << SStored{false, false, none, none};
}

// The stored settings show in the boxes and fields, and closing the dialog
// untouched writes back what it showed.
void TestLoginDialog::settings()
{
    QFETCH(bool, enabled);
    QFETCH(SStored, stored);
    QFETCH(bool, rememberShown);
    QFETCH(bool, rememberChecked);
    QFETCH(bool, autoChecked);
    QFETCH(bool, mask);
    QFETCH(SStored, saved);

    QVERIFY(DialogTestSupport::SetConfig(QStringLiteral("enablerememberpassword"),
                                         enabled ? QStringLiteral("true") : QStringLiteral("false")));
    // Has to happen before Open, as the rows describe how the dialog starts from these values.
    Store(stored);
    QVERIFY(Open());
    QCOMPARE(Widget<QCheckBox>("CB_RememberPassword")->isVisible(), rememberShown);
    QCOMPARE(Widget<QCheckBox>("CB_RememberPassword")->isChecked(), rememberChecked);
    QCOMPARE(Widget<QCheckBox>("CB_AutoLogOff")->isChecked(), autoChecked);
    QCOMPARE(Widget<QLineEdit>("LE_Username")->text(), stored.name);
    QCOMPARE(Widget<QLineEdit>("LE_Password")->text(), mask ? CLoginDialogController::PasswordMask : QString());
    // The mask in the field and the use of the stored hash must go together; a mask without a hash
    // behind it would be sent as if it were a password.
    QCOMPARE(m_pDialog->IsStoredHashInUse(), mask);
    QCOMPARE(m_pDialog->GetPasswordHash(), mask ? stored.hash : QString());

    // Nothing was clicked or typed, so any difference between stored and saved comes from the
    // rules the dialog applied when it opened.
    Close();
    CSettings* pSettings = CSettings::GetInstance();
    QCOMPARE(pSettings->GetRememberPassword(), saved.remember);
    QCOMPARE(pSettings->GetAutoLogoff(), saved.autoLogOff);
    QCOMPARE(pSettings->GetLastUserName(), saved.name);
    QCOMPARE(pSettings->GetLastUserPwd(), saved.hash);
}

void TestLoginDialog::passwordKeys_data()
{
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("submit");
    // Null: the remembered hash goes; otherwise the hash of this text.
    QTest::addColumn<QString>("typed");

    // The third value tells null from empty: QString() means the field was not edited, while ""
    // means it was edited and is empty. Writing one for the other changes what the row expects.
    QTest::newRow("Enter right after focusing") << "" << "enter" << QString();
    // Leaving the field puts the mask back, and the button must then send the remembered hash and
    // not a hash of the mask text.
    QTest::newRow("Tab away, then Login") << "tab" << "button" << QString();
    // Escape is among the keys, so the row also demands that it leaves the dialog open: the login
    // has to go out afterwards.
    QTest::newRow("arrows, Home, End, Escape") << "left,right,home,end,escape" << "enter" << QString();
    QTest::newRow("modifiers alone") << "shift,control" << "enter" << QString();
    QTest::newRow("select all, copy") << "selectall,copy" << "enter" << QString();
    QTest::newRow("a letter") << "x" << "enter" << "x";
    QTest::newRow("a letter, Login button") << "x" << "button" << "x";
    // An empty password is not sent; the remembered one stays remembered.
    QTest::newRow("Backspace") << "backspace" << "enter" << "";
    // Like Backspace above, it works on a field that the focus has already emptied, so no
    // character goes away. Pressing it still counts as an edit, and the remembered hash is no
    // longer sent.
    QTest::newRow("Delete") << "delete" << "button" << "";
    QTest::newRow("paste") << "paste" << "enter" << "pasted";
    // A single space is a password like any other and must not be taken for an empty field.
    QTest::newRow("a space") << "space" << "enter" << " ";
}

// The remembered hash stands until a key edits the field; keys that edit
// nothing leave it, so Enter or Tab after focusing never send or store the
// hash of an empty password.
void TestLoginDialog::passwordKeys()
{
    QFETCH(QString, keys);
    QFETCH(QString, submit);
    QFETCH(QString, typed);

    Store({true, false, QStringLiteral("ann"), RememberedHash});
    // Set anew for each row, since the clipboard is shared and another row or program may have
    // changed it.
    QGuiApplication::clipboard()->setText(QStringLiteral("pasted"));
    QVERIFY(Open());
    QVERIFY(FocusPassword());
    QLineEdit* pPassword = Widget<QLineEdit>("LE_Password");
    // The focus has removed the mask, so typed letters do not get mixed with it. The hash still
    // stands at this point.
    QVERIFY(pPassword->text().isEmpty());

    // The row's text is a list of key names; an empty text gives no keys at all, and a word that
    // is not a known name, such as "x", is typed as it is.
    for (const QString& key : keys.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        if (key == QLatin1String("tab"))
            QTest::keyClick(pPassword, Qt::Key_Tab);
        else if (key == QLatin1String("left"))
            QTest::keyClick(pPassword, Qt::Key_Left);
        else if (key == QLatin1String("right"))
            QTest::keyClick(pPassword, Qt::Key_Right);
        else if (key == QLatin1String("home"))
            QTest::keyClick(pPassword, Qt::Key_Home);
        else if (key == QLatin1String("end"))
            QTest::keyClick(pPassword, Qt::Key_End);
        else if (key == QLatin1String("escape"))
            QTest::keyClick(pPassword, Qt::Key_Escape);
        else if (key == QLatin1String("shift"))
            QTest::keyClick(pPassword, Qt::Key_Shift);
        else if (key == QLatin1String("control"))
            QTest::keyClick(pPassword, Qt::Key_Control);
        else if (key == QLatin1String("selectall"))
            QTest::keySequence(pPassword, QKeySequence::SelectAll);
        else if (key == QLatin1String("copy"))
            QTest::keySequence(pPassword, QKeySequence::Copy);
        else if (key == QLatin1String("backspace"))
            QTest::keyClick(pPassword, Qt::Key_Backspace);
        else if (key == QLatin1String("delete"))
            QTest::keyClick(pPassword, Qt::Key_Delete);
        else if (key == QLatin1String("paste"))
            QTest::keySequence(pPassword, QKeySequence::Paste);
        else if (key == QLatin1String("space"))
            QTest::keyClick(pPassword, Qt::Key_Space);
        else
            QTest::keyClicks(pPassword, key);
    }
    // An untouched field looks empty while it has the focus and shows the mask once it is left, as
    // in the Tab row. Both count as nothing typed here.
    QCOMPARE(pPassword->text().isEmpty() || pPassword->text() == CLoginDialogController::PasswordMask,
             typed.isEmpty());

    if (submit == QLatin1String("enter")) {
        if (!pPassword->hasFocus())
            QVERIFY(FocusPassword());
        QTest::keyClick(pPassword, Qt::Key_Return);
    } else {
        QTest::mouseClick(Widget<QPushButton>("PB_Login"), Qt::LeftButton);
    }
    // Covers the Backspace and Delete rows: edited, but empty. A null text is empty too, so both
    // conditions are needed to tell these rows from the untouched ones.
    if (!typed.isNull() && typed.isEmpty()) {
        QVERIFY(m_pRequests->logins.isEmpty());
        QCOMPARE(Widget<QLabel>("LB_ErrorText")->text(), QStringLiteral("Please enter your password."));
        Close();
        // Emptying the field and closing is not a wish to forget the password, so the stored hash
        // survives.
        QCOMPARE(CSettings::GetInstance()->GetLastUserPwd(), RememberedHash);
        return;
    }
    // For the row "x" this is the MD5 of that one byte; for "tab" or "left,right,..." it is the
    // hash put in by Store.
    const QString expected = typed.isNull() ? RememberedHash : HashOf(typed.toLatin1());
    QCOMPARE(m_pRequests->logins.size(), 1);
    QCOMPARE(m_pRequests->logins.at(0).hash, expected);

    // The player goes on to remember what was sent.
    Close();
    QCOMPARE(CSettings::GetInstance()->GetLastUserPwd(), expected);
}

void TestLoginDialog::focusShowsAndHidesTheMask()
{
    Store({true, false, QStringLiteral("ann"), RememberedHash});
    QVERIFY(Open());
    QLineEdit* pUser = Widget<QLineEdit>("LE_Username");
    QLineEdit* pPassword = Widget<QLineEdit>("LE_Password");
    QVERIFY(FocusPassword());
    QCOMPARE(pPassword->text(), QString());
    // Moving the focus to the other field is what makes the password field restore its mask, as it
    // was left without an edit.
    pUser->setFocus(Qt::TabFocusReason);
    QCOMPARE(pPassword->text(), CLoginDialogController::PasswordMask);
    QVERIFY(m_pDialog->IsStoredHashInUse());

    // Once edited, the field keeps what was typed on leaving.
    QVERIFY(FocusPassword());
    QTest::keyClicks(pPassword, QStringLiteral("new"));
    pUser->setFocus(Qt::TabFocusReason);
    QCOMPARE(pPassword->text(), QStringLiteral("new"));
    // From the first edit on the typed text counts, even though remembering is still switched on.
    QVERIFY(!m_pDialog->IsStoredHashInUse());
}

void TestLoginDialog::checkBoxesExcludeEachOther_data()
{
    QTest::addColumn<bool>("rememberFirst");
    QTest::newRow("remember, then auto log-off") << true;
    QTest::newRow("auto log-off, then remember") << false;
}

void TestLoginDialog::checkBoxesExcludeEachOther()
{
    QFETCH(bool, rememberFirst);
    QVERIFY(Open());
    QCheckBox* pRemember = Widget<QCheckBox>("CB_RememberPassword");
    QCheckBox* pAuto = Widget<QCheckBox>("CB_AutoLogOff");
    QCheckBox* pFirst = rememberFirst ? pRemember : pAuto;
    QCheckBox* pSecond = rememberFirst ? pAuto : pRemember;
    // The click goes four pixels from the left edge, onto the box itself. The default is the
    // middle of the widget, which in a wide check box can lie beyond the text, where a click does
    // nothing.
    QTest::mouseClick(pFirst, Qt::LeftButton, {}, QPoint(4, pFirst->height() / 2));
    QVERIFY(pFirst->isChecked());
    QTest::mouseClick(pSecond, Qt::LeftButton, {}, QPoint(4, pSecond->height() / 2));
    QVERIFY(pSecond->isChecked());
    QVERIFY(!pFirst->isChecked());
    // The second click decides. With rememberFirst true the second box is the auto log-off one, so
    // remembering is off and auto log-off is on; with false it is the other way round.
    QCOMPARE(m_pDialog->IsRememberPassword(), !rememberFirst);
    QCOMPARE(m_pDialog->IsAutoLogOff(), rememberFirst);

    Close();
    QCOMPARE(CSettings::GetInstance()->GetRememberPassword(), !rememberFirst);
    QCOMPARE(CSettings::GetInstance()->GetAutoLogoff(), rememberFirst);
}

void TestLoginDialog::fieldsHoldAtMost32Characters()
{
    QVERIFY(Open());
    const QString forty(40, QLatin1Char('k'));
    for (const char* name : {"LE_Username", "LE_Password"}) {
        QLineEdit* pEdit = Widget<QLineEdit>(name);
        pEdit->setFocus();
        // Typing 40 characters leaves the first 32. The surplus is ignored as it is typed, and it
        // does not push out the earlier ones.
        QTest::keyClicks(pEdit, forty);
        QCOMPARE(pEdit->text(), forty.left(32));
    }
    // The dialog's own getters must agree with the fields, since the limit has to hold for what is
    // sent and not just for what is seen.
    QCOMPARE(m_pDialog->GetUsername(), forty.left(32));
    QCOMPARE(m_pDialog->GetTypedPassword(), forty.left(32));
}

void TestLoginDialog::failureCodes_data()
{
    QTest::addColumn<QByteArray>("code");
    QTest::addColumn<QString>("text");
    QTest::newRow("WRNG") << QByteArray("WRNG") << "The user name or the password is wrong.";
    QTest::newRow("ALGN") << QByteArray("ALGN") << "This account is already logged in.";
    QTest::newRow("TMLA") << QByteArray("TMLA") << "Too many login attempts. Please try again later.";
    QTest::newRow("CMSG") << QByteArray("CMSG") << "error message from server";
    QTest::newRow("CBLK") << QByteArray("CBLK")
                          << "Your access has been blocked (Login failed). Please contact the support.";
    QTest::newRow("another code") << QByteArray("XYZW") << "An unknown error occurred.";
    // Codes are matched with their case, so a lower-case one is unknown.
    QTest::newRow("lower case") << QByteArray("wrng") << "An unknown error occurred.";
    // Longer data is cut to its first four bytes, so "WRNGWRNG" reads as "WRNG", while the three
    // bytes in the next row are too few to match and end at the general text.
    QTest::newRow("only the first four bytes count")
        << QByteArray("WRNGWRNG") << "The user name or the password is wrong.";
    QTest::newRow("three bytes") << QByteArray("WRN") << "An unknown error occurred.";
    QTest::newRow("empty") << QByteArray() << "An unknown error occurred.";
    QTest::newRow("zero bytes") << QByteArray(4, '\0') << "An unknown error occurred.";
}

// A refusal shows its reason and empties the password; the name stays for
// the next try, and the hash and the remembered state stay, so Login again
// sends the same hash.
void TestLoginDialog::failureCodes()
{
    QFETCH(QByteArray, code);
    QFETCH(QString, text);
    Store({true, false, QStringLiteral("ann"), RememberedHash});
    QVERIFY(Open());

    // Called directly, without a login on its way, so the test sees only the effect of the
    // refusal.
    m_pDialog->ProcessLoginFailed(code);
    QLabel* pError = Widget<QLabel>("LB_ErrorText");
    QCOMPARE(pError->text(), text);
    QVERIFY(pError->isVisible());
    QCOMPARE(Widget<QLineEdit>("LE_Username")->text(), QStringLiteral("ann"));
    // The field is empty instead of masked here, yet the stored hash stays in use. An empty field
    // alone therefore does not mean that there is no password.
    QVERIFY(Widget<QLineEdit>("LE_Password")->text().isEmpty());
    QCOMPARE(m_pDialog->GetUsername(), QStringLiteral("ann"));
    QCOMPARE(m_pDialog->GetPasswordHash(), RememberedHash);
    QVERIFY(m_pDialog->IsStoredHashInUse());

    // The text is added behind the name that is already there, hence "annbob" in the request. The
    // password field is not touched, so the same hash goes out again.
    QTest::keyClicks(Widget<QLineEdit>("LE_Username"), QStringLiteral("bob"));
    QTest::mouseClick(Widget<QPushButton>("PB_Login"), Qt::LeftButton);
    QCOMPARE(m_pRequests->logins.size(), 1);
    QCOMPARE(m_pRequests->logins.at(0).username, QStringLiteral("annbob"));
    QCOMPARE(m_pRequests->logins.at(0).hash, RememberedHash);
}

void TestLoginDialog::refusedInput_data()
{
    QTest::addColumn<SStored>("stored");
    // Typed into the emptied name field; the password field is left alone
    // when the password is empty.
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("password");
    // Empty: the login goes.
    QTest::addColumn<QString>("message");

    const SStored nothing{false, false, QString(), QString()};
    const SStored remembered{true, false, QStringLiteral("ann"), RememberedHash};
    const QString characters =
        QStringLiteral("The user name can only hold Latin characters (such as a, \u00e9 or \u00df), digits and signs.");
    // What is missing decides the message: both, only the password or only the name each have
    // their own text.
    QTest::newRow("both empty") << nothing << "" << "" << "Please enter your user name and password.";
    QTest::newRow("no password") << nothing << "ann" << "" << "Please enter your password.";
    QTest::newRow("no name") << nothing << "" << "secret" << "Please enter your user name.";
    // A remembered hash counts as a password although none was typed, so the message asks for the
    // name alone.
    QTest::newRow("remembered password, no name") << remembered << "" << "" << "Please enter your user name.";
    QTest::newRow("remembered password") << remembered << "ann" << "" << "";
    // The first three characters would be fine, but the two after them have no Latin-1 byte.
    // Unlike a password, where such characters become question marks, a name must not be changed
    // on its way and is refused.
    QTest::newRow("name outside Latin-1") << nothing << QStringLiteral("Zo\u00eb\u73a9\u5bb6") << "secret" << characters;
    QTest::newRow("name beyond the basic plane") << nothing << QStringLiteral("a\U0001F600") << "secret" << characters;
    QTest::newRow("Latin-1 name") << nothing << QStringLiteral("Zo\u00eb") << "secret" << "";
}

// Input the request cannot carry, or lacks, is not sent: the dialog says what
// is wrong instead, and nothing reaches the room.
void TestLoginDialog::refusedInput()
{
    QFETCH(SStored, stored);
    QFETCH(QString, name);
    QFETCH(QString, password);
    QFETCH(QString, message);
    Store(stored);
    QVERIFY(Open());
    QLineEdit* pUser = Widget<QLineEdit>("LE_Username");
    // The rows with a remembered password open with "ann" in the field; without clearing, the name
    // of the row would be added to it.
    pUser->clear();
    // As an input method delivers it: not every character has a key.
    pUser->insert(name);
    // The field is left alone otherwise, so that the rows without a password do not depend on what
    // focusing or typing would do to it.
    if (!password.isEmpty()) {
        QVERIFY(FocusPassword());
        QTest::keyClicks(Widget<QLineEdit>("LE_Password"), password);
    }
    QTest::mouseClick(Widget<QPushButton>("PB_Login"), Qt::LeftButton);
    QLabel* pError = Widget<QLabel>("LB_ErrorText");
    if (message.isEmpty()) {
        QCOMPARE(m_pRequests->logins.size(), 1);
        QCOMPARE(m_pRequests->logins.at(0).username, name);
        QCOMPARE(pError->text(), QStringLiteral("Logging in..."));
        return;
    }
    QVERIFY(m_pRequests->logins.isEmpty());
    QCOMPARE(pError->text(), message);
    QVERIFY(pError->isVisible());
    // No attempt was started, so the button must stay usable for the corrected input.
    QVERIFY(Widget<QPushButton>("PB_Login")->isEnabled());
    // The name stays as typed, to be mended.
    QCOMPARE(pUser->text(), name);
}

void TestLoginDialog::attemptShowsUntilItsAnswer_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("shown");
    QTest::newRow("refused") << "WRNG"
                             << "The user name or the password is wrong.";
    QTest::newRow("no answer") << ""
                               << "The room did not answer. Please try again.";
    QTest::newRow("connection lost") << "lost"
                                     << "The connection to the room was lost before it answered. Please log in "
                                        "again once the connection is back.";
}

// A login in flight shows itself and takes no second click; its answer (or
// the end of the wait) replaces the old reason and lets the player try again.
void TestLoginDialog::attemptShowsUntilItsAnswer()
{
    QFETCH(QString, answer);
    QFETCH(QString, shown);
    QVERIFY(Open());
    // Puts an older reason on display first, so the test can see that starting an attempt replaces
    // it.
    m_pDialog->ProcessLoginFailed("ALGN");
    QLabel* pError = Widget<QLabel>("LB_ErrorText");
    QCOMPARE(pError->text(), QStringLiteral("This account is already logged in."));

    QLineEdit* pUser = Widget<QLineEdit>("LE_Username");
    QTest::keyClicks(pUser, QStringLiteral("ann"));
    QVERIFY(FocusPassword());
    QTest::keyClicks(Widget<QLineEdit>("LE_Password"), QStringLiteral("pw"));
    QPushButton* pLogin = Widget<QPushButton>("PB_Login");
    QTest::mouseClick(pLogin, Qt::LeftButton);
    QCOMPARE(m_pRequests->logins.size(), 1);
    QCOMPARE(pError->text(), QStringLiteral("Logging in..."));
    // The disabled button stops the mouse but not the Return key in a field, which is why the key
    // press below is tested separately.
    QVERIFY(!pLogin->isEnabled());
    QVERIFY(m_pDialog->IsLoginPending());
    // Enter while it waits sends nothing more.
    QTest::keyClick(Widget<QLineEdit>("LE_Password"), Qt::Key_Return);
    QCOMPARE(m_pRequests->logins.size(), 1);

    const bool lost = answer == QLatin1String("lost");
    if (answer.isEmpty()) {
        // Shortens the wait of the login that is already under way, so the "no answer" row does
        // not have to sit out the normal time.
        m_pDialog->SetAnswerWait(0);
    } else if (lost) {
        // As the core tells it: the connection went, and is not back yet.
        m_pDialog->ProcessConnectionLost();
        m_pDialog->SetConnected(false);
    } else {
        m_pDialog->ProcessLoginFailed(answer.toLatin1());
    }
    // The wait runs out through the event loop, so the pending state need not have ended when the
    // line is reached.
    QTRY_VERIFY_WITH_TIMEOUT(!m_pDialog->IsLoginPending(), 5000);
    QCOMPARE(pError->text(), shown);
    if (lost) {
        // Nothing goes out until the client is connected again.
        QVERIFY(!pLogin->isEnabled());
        QTest::keyClick(Widget<QLineEdit>("LE_Password"), Qt::Key_Return);
        QCOMPARE(m_pRequests->logins.size(), 1);
        m_pDialog->SetConnected(true);
    }
    QVERIFY(pLogin->isEnabled());
    QCOMPARE(pUser->text(), QStringLiteral("ann"));

    QVERIFY(FocusPassword());
    // Cleared so that the second password is exactly "pw2", whatever the first answer left in the
    // field.
    Widget<QLineEdit>("LE_Password")->clear();
    QTest::keyClicks(Widget<QLineEdit>("LE_Password"), QStringLiteral("pw2"));
    QTest::mouseClick(pLogin, Qt::LeftButton);
    QCOMPARE(m_pRequests->logins.size(), 2);
    QCOMPARE(m_pRequests->logins.at(1).hash, HashOf("pw2"));
}

void TestLoginDialog::closingCancelsWaitingActions_data()
{
    QTest::addColumn<bool>("byCancelButton");
    QTest::addColumn<bool>("loggedIn");
    QTest::newRow("window closed") << false << false;
    QTest::newRow("Cancel button") << true << false;
    // With a player already logged in there is no login to cancel, so closing must stay silent.
    QTest::newRow("closed while logged in") << false << true;
}

void TestLoginDialog::closingCancelsWaitingActions()
{
    QFETCH(bool, byCancelButton);
    QFETCH(bool, loggedIn);
    // Set before the dialog opens; an empty name, as at the end of this test, means that nobody is
    // logged in.
    if (loggedIn)
        CUserInfo::GetInstance()->SetLoggedIn(QStringLiteral("ann"));
    QVERIFY(Open());
    QSignalSpy canceled(CUserInfo::GetInstance(), &CUserInfo::signal_LoginCanceled);
    if (byCancelButton)
        QTest::mouseClick(Widget<QPushButton>("PB_Cancel"), Qt::LeftButton);
    else
        m_pDialog->GetView()->GetDynamicWidget()->close();
    // Compared right after the click or close, before any event loop turn, so the signal has to
    // come from the closing itself and not from the later deletion.
    QCOMPARE(canceled.count(), loggedIn ? 0 : 1);
    QTRY_VERIFY_WITH_TIMEOUT(!m_pDialog, 10000);
    QVERIFY(m_pRequests->logins.isEmpty());
    // The user info is a singleton, so a name left here would make the tests that follow run as
    // logged in.
    if (loggedIn)
        CUserInfo::GetInstance()->SetLoggedIn(QString());
}

// Closing the window while the room has not answered tells the core that the
// answer is no longer wanted; closing it at rest does not.
void TestLoginDialog::closingDuringALoginAbandonsIt()
{
    QVERIFY(Open());
    QSignalSpy abandoned(m_pDialog.data(), &CLoginDialogController::signal_LoginAbandoned);
    m_pDialog->GetView()->GetDynamicWidget()->close();
    QTRY_VERIFY_WITH_TIMEOUT(!m_pDialog, 10000);
    // The spy keeps its own list of signals, so its count can still be read after the dialog is
    // gone.
    QCOMPARE(abandoned.count(), 0);

    QVERIFY(Open());
    QSignalSpy abandonedInFlight(m_pDialog.data(), &CLoginDialogController::signal_LoginAbandoned);
    QTest::keyClicks(Widget<QLineEdit>("LE_Username"), QStringLiteral("ann"));
    QVERIFY(FocusPassword());
    QTest::keyClicks(Widget<QLineEdit>("LE_Password"), QStringLiteral("pw"));
    QTest::mouseClick(Widget<QPushButton>("PB_Login"), Qt::LeftButton);
    QCOMPARE(m_pRequests->logins.size(), 1);
    m_pDialog->GetView()->GetDynamicWidget()->close();
    // Checked before the deletion: the signal must be sent while the window closes, so that an
    // answer arriving in between already finds the login abandoned.
    QCOMPARE(abandonedInFlight.count(), 1);
    QTRY_VERIFY_WITH_TIMEOUT(!m_pDialog, 10000);
}

void TestLoginDialog::linkButtons_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("configKey");
    QTest::newRow("forgot password") << "PB_ForgotPassword"
                                     << "link_forgotpwd";
    QTest::newRow("sign up") << "PB_Signup"
                             << "link_signup";
}

void TestLoginDialog::linkButtons()
{
    QFETCH(QString, button);
    QFETCH(QString, configKey);
    // The address is built from the key, so the two buttons have different links and one that
    // opened the other's would be noticed.
    const QString link = QStringLiteral("http://127.0.0.1:1/") + configKey;
    QVERIFY(DialogTestSupport::SetConfig(configKey, link));
    QVERIFY(Open());
    QTest::mouseClick(Widget<QPushButton>(qPrintable(button)), Qt::LeftButton);
    // Compares the whole list, so the click must open the one link and nothing else.
    QCOMPARE(m_pRequests->links, QStringList{link});
    QVERIFY(m_pRequests->logins.isEmpty());
}

// The remembered hash comes from the desktop's secret store, which may answer
// only after the dialog is open.
void TestLoginDialog::rememberedHashArrivingLate()
{
    CSettings* pSettings = CSettings::GetInstance();
    // The last argument is true here, unlike in Store: the values have to be saved, because the
    // settings object is thrown away below and a new one must read them back.
    pSettings->SetRememberPassword(true, nullptr, true);
    pSettings->SetAutoLogoff(false, nullptr, true);
    pSettings->SetLastUserName(QStringLiteral("ann"), nullptr, true);
    pSettings->slot_SaveSettings(true);
    // Goes into the memory backend chosen in initTestCase, which lives on when the settings are
    // destroyed.
    CSecretStore::GetInstance()->Write(QLatin1String(CSettings::SecretKey), RememberedHash);
    SpinEventLoop();
    // Fresh settings ask the secret store; the answer comes a turn later.
    CSettings::DestroyInstance();
    SpinEventLoop();
    // This first call creates the new settings. The hash must still be missing at this moment, or
    // the test would not cover a late answer.
    QVERIFY(CSettings::GetInstance()->GetLastUserPwd().isEmpty());
    QVERIFY(Open());
    // The dialog has to take up the hash when it arrives: the mask appears in the password field
    // without anyone touching it.
    QTRY_COMPARE_WITH_TIMEOUT(Widget<QLineEdit>("LE_Password")->text(), CLoginDialogController::PasswordMask, 10000);
    QVERIFY(m_pDialog->IsStoredHashInUse());
    // Return in the name field logs in too. The password field never had the focus, so the late
    // hash is used just as it came.
    QTest::keyClick(Widget<QLineEdit>("LE_Username"), Qt::Key_Return);
    QCOMPARE(m_pRequests->logins.size(), 1);
    QCOMPARE(m_pRequests->logins.at(0).hash, RememberedHash);
}

// Supplies main() and the application object that widgets need before the first one is created;
// the moc code of the class above follows.
QTEST_MAIN(TestLoginDialog)
#include "tst_logindialog.moc"
