/*
 * Drives the change-password dialog through its real widgets and compares what it sends, shows and
 * clears. A test opens the dialog with a security question, fills the three fields and clicks the
 * button. The recorder then holds the packets that would have gone out, and the tests stand in for
 * the server by calling the dialog's two result handlers directly. User name, password hash and
 * settings live in singletons, so init sets the name and hash anew before each row. Message boxes
 * and the closing of the dialog are waited for, since they may come only with later turns of the
 * event loop.
 */
#include "CChangePwdController.h"
#include "CChangePwdViewController.h"
#include "CDynamicWidget.h"
#include "CSSLFunctions.h"
#include "CSecretStore.h"
#include "CSettings.h"
#include "CTestInstallation.h"
#include "CTestStores.h"
#include "CTranslation.h"
#include "CUserInfo.h"
#include "DialogTestSupport.h"
#include "PasswordChangePackets.h"
#include "SignalHelpers.h"
#include "TestPacket.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTextBrowser>

#include <memory>

using DialogTestSupport::CRequestRecorder;

namespace {
// The result is 32 upper-case hex digits, which fill a 32-byte hash field of the request exactly.
QByteArray HashOf(const QByteArray& latin1)
{
    return QCryptographicHash::hash(latin1, QCryptographicHash::Md5).toHex().toUpper();
}

// Given to the dialog only as a hash, in init. A new password equal to it can therefore be
// recognised only by hashing the new one too.
const QByteArray CurrentPassword = "old secret";
const QString Title = QStringLiteral("Change password");

QString English(const char* key)
{
    return CTranslation::GetInstance()->GetTranslatedString(QLatin1String(key), QStringLiteral("CORE"), -1);
}

// The request as the server reads it, from the record's layout.
QByteArray Request(const QByteArray& name, const QByteArray& currentHash, const QByteArray& newPassword,
                   const QByteArray& answer)
{
    // The fixed part is 4 bytes of tag, three fields of 32 and a 2-byte answer length: 4 + 96 + 2
    // = 102. Only the answer varies in size, and its length goes ahead of it.
    return TestPacket("LGIN", 0, 0)
        .Sub(Bytes()
                 .Tag("PWLG")
                 .Latin1(name, 32)
                 .Latin1(currentHash, 32)
                 .Latin1(HashOf(newPassword), 32)
                 .U16(quint16(answer.size()))
                 .Raw(answer))
        .Build();
}
} // namespace

class TestChangePwdDialog : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void formAndTexts();
    void questionIsPlainText_data();
    void questionIsPlainText();
    void requestBytes_data();
    void requestBytes();
    void checksInOrder_data();
    void checksInOrder();
    void refusals_data();
    void refusals();
    void successClearsTheHashAndCloses();

private:
    void Open(const QString& question = QStringLiteral("Name of your first pet?"));
    template <typename T> T* Widget(const char* name) const;
    void Fill(const QString& answer, const QString& newPassword, const QString& confirmed);
    void Submit();
    bool FieldsEmpty() const;

    // Opened once in initTestCase and shared by all tests, unlike the recorder and the dialog,
    // which are new for each row.
    std::unique_ptr<CTestInstallation> m_pInstall;
    std::unique_ptr<CRequestRecorder> m_pRequests;
    // A QPointer turns null when the dialog is deleted. The success test watches for that, and
    // cleanup can run after it without touching a deleted object.
    QPointer<CChangePwdController> m_pDialog;
};

void TestChangePwdDialog::initTestCase()
{
    m_pInstall = DialogTestSupport::OpenEnglishInstallation();
    QVERIFY(m_pInstall);
    // The address that the wrong-answer message shows in place of its #support# mark; refusals
    // compares against it.
    QVERIFY(DialogTestSupport::SetConfig(QStringLiteral("link_mailto"), QStringLiteral("help@example.org")));
}

void TestChangePwdDialog::init()
{
    m_pRequests.reset(new CRequestRecorder);
    // Rows change the name and the success test empties the hash, so both are set again before
    // every row.
    CUserInfo::GetInstance()->SetUsername(QStringLiteral("ann"));
    CUserInfo::GetInstance()->SetPasswordHashed(QString::fromLatin1(HashOf(CurrentPassword)));
}

void TestChangePwdDialog::cleanup()
{
    DialogTestSupport::DeleteWindows(m_pDialog.data());
    // Destroys this recorder before init makes the next. The reset(new ...) there would otherwise
    // construct the new one while the old one still existed.
    m_pRequests.reset();
}

void TestChangePwdDialog::Open(const QString& question)
{
    m_pDialog = new CChangePwdController(nullptr, question);
    m_pDialog->ShowWindow(true);
    // Waits until the window is really on screen, because the tests go on to send it mouse clicks.
    QVERIFY(QTest::qWaitForWindowExposed(m_pDialog->GetView()->GetDynamicWidget(), 2000));
}

template <typename T> T* TestChangePwdDialog::Widget(const char* name) const
{
    return DialogTestSupport::Find<T>(m_pDialog.data(), name);
}

void TestChangePwdDialog::Fill(const QString& answer, const QString& newPassword, const QString& confirmed)
{
    // QLineEdit::setText cuts text to the field's maximum length, so a test with a very long
    // answer has to raise that limit before calling this.
    Widget<QLineEdit>("LE_Answer")->setText(answer);
    Widget<QLineEdit>("LE_NewPassword")->setText(newPassword);
    Widget<QLineEdit>("LE_ConfirmPassword")->setText(confirmed);
}

void TestChangePwdDialog::Submit()
{
    // mouseClick delivers press and release before it returns. The tests rely on the click handler
    // having run by then and look at the recorded packets at once.
    QTest::mouseClick(Widget<QPushButton>("PB_ChangePassword"), Qt::LeftButton);
}

bool TestChangePwdDialog::FieldsEmpty() const
{
    for (const char* name : {"LE_Answer", "LE_NewPassword", "LE_ConfirmPassword"}) {
        if (!Widget<QLineEdit>(name)->text().isEmpty())
            return false;
    }
    return true;
}

void TestChangePwdDialog::formAndTexts()
{
    Open();
    QCOMPARE(m_pDialog->GetView()->GetDynamicWidget()->windowTitle(), Title);
    // Pairs a widget's name with the text it should show. The description is taken from the
    // translation table, the others are spelled out, so a wrong translation of those shows up too.
    const QList<QPair<const char*, QString>> texts = {
        {"LB_Description", English("CHPWD_SECURITYMESSAGE")},
        {"LB_Answer", QStringLiteral("Answer")},
        {"LB_NewPassword", QStringLiteral("New password")},
        {"LB_ConfirmPassword", QStringLiteral("New password again")},
        {"PB_ChangePassword", QStringLiteral("Change Password")},
    };
    for (const auto& text : texts) {
        QWidget* pWidget = Widget<QWidget>(text.first);
        QVERIFY2(pWidget, text.first);
        // Reading the text as a property works for labels and buttons alike, without casting to
        // either class.
        QCOMPARE(pWidget->property("text").toString(), text.second);
    }
    QCOMPARE(Widget<QGroupBox>("GB_SecurityQuestion")->title(), QStringLiteral("Security question"));
    QCOMPARE(Widget<QGroupBox>("GB_Password")->title(), QStringLiteral("Password"));
    // The new password twice, both hidden; the answer shows.
    QCOMPARE(Widget<QLineEdit>("LE_NewPassword")->echoMode(), QLineEdit::Password);
    QCOMPARE(Widget<QLineEdit>("LE_ConfirmPassword")->echoMode(), QLineEdit::Password);
    QCOMPARE(Widget<QLineEdit>("LE_Answer")->echoMode(), QLineEdit::Normal);
}

void TestChangePwdDialog::questionIsPlainText_data()
{
    QTest::addColumn<QString>("question");
    QTest::newRow("plain") << QStringLiteral("Name of your first pet?");
    // The entity must stay the five characters &amp; and the tags must stay visible; a browser
    // given this as HTML would show neither.
    QTest::newRow("markup") << QStringLiteral("<b>Bold</b> <img src=\"file:///etc/passwd\"> &amp; <i>pet</i>?");
    QTest::newRow("link") << QStringLiteral("<a href=\"http://example.org/\">click</a> your town?");
    // HTML would fold the line break and the double space into single spaces.
    QTest::newRow("lines and spaces") << QStringLiteral("first line\nsecond  line");
    QTest::newRow("empty") << QString();
}

// The server's question is shown character for character, and nothing in it
// is followed.
void TestChangePwdDialog::questionIsPlainText()
{
    QFETCH(QString, question);
    Open(question);
    QTextBrowser* pQuestion = Widget<QTextBrowser>("TB_SecurityQuestion");
    QVERIFY(pQuestion);
    QCOMPARE(pQuestion->toPlainText(), question);
    QVERIFY(!pQuestion->openLinks());
    QVERIFY(!pQuestion->openExternalLinks());
    // A document made from markup would hold the images and anchors.
    QVERIFY(!pQuestion->document()->toHtml().contains(QLatin1String("<img")));
    // toHtml writes a literal < as &lt;, so a question that merely shows these tags as text
    // doesn't trip the two checks.
    QVERIFY(!pQuestion->document()->toHtml().contains(QLatin1String("<a href")));
}

void TestChangePwdDialog::requestBytes_data()
{
    QTest::addColumn<QString>("username");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("newPassword");
    QTest::addColumn<QByteArray>("nameBytes");
    QTest::addColumn<QByteArray>("answerBytes");

    QTest::newRow("short name padded, four-letter answer") << "ann"
                                                           << "Rex!"
                                                           << "new one" << QByteArray("ann") << QByteArray("Rex!");
    // The boundary of the name field: 32 characters leave no room for padding or a closing zero,
    // and the name is still accepted.
    QTest::newRow("name of 32 fills its field") << QString(32, QLatin1Char('n')) << "a"
                                                << "abc" << QByteArray(32, 'n') << QByteArray("a");
    // An empty answer is sent with length 0, which makes the packet 11 + 2 + 102 = 115 bytes.
    QTest::newRow("empty answer") << "ann" << QString() << "abcdef" << QByteArray("ann") << QByteArray();
    // The accented letters go out as one byte each, not as two as in UTF-8. The literal for the
    // name is split because a hex escape takes in every hex digit that follows, so the "a" would
    // become part of \xe9.
    QTest::newRow("latin-1 answer and name") << QStringLiteral("b\u00e9a") << QStringLiteral("M\u00fcnchen") << "zzz"
                                             << QByteArray("b\xe9"
                                                           "a")
                                             << QByteArray("M\xfc"
                                                           "nchen");
    // These letters have no Latin-1 form, yet the request goes out, because a password is hashed
    // and not sent as text. An answer with such characters is refused, as checksInOrder shows.
    QTest::newRow("password beyond latin-1 is only hashed")
        << "ann"
        << "x" << QStringLiteral("\u043f\u0430\u0440") << QByteArray("ann") << QByteArray("x");
}

void TestChangePwdDialog::requestBytes()
{
    QFETCH(QString, username);
    QFETCH(QString, answer);
    QFETCH(QString, newPassword);
    QFETCH(QByteArray, nameBytes);
    QFETCH(QByteArray, answerBytes);
    CUserInfo::GetInstance()->SetUsername(username);
    Open();
    // The same password twice, so that the comparison with the confirmation passes and the request
    // is built.
    Fill(answer, newPassword, newPassword);
    Submit();

    // A failed QCOMPARE leaves the test function, so the access to element 0 below can't run on an
    // empty list.
    QCOMPARE(m_pRequests->packets.size(), 1);
    const QByteArray packet = m_pRequests->packets.at(0);
    // The new password leaves only as the hash of its Latin-1 form.
    QCOMPARE(packet, Request(nameBytes, HashOf(CurrentPassword), newPassword.toLatin1(), answerBytes));
    // 11 header bytes, 2 length bytes, the 102 fixed bytes and the answer.
    QCOMPARE(packet.size(), 11 + 2 + 102 + answerBytes.size());
    QVERIFY(DialogTestSupport::ShownMessageBox().isEmpty());
    // The fields stay until the server answers.
    QCOMPARE(Widget<QLineEdit>("LE_NewPassword")->text(), newPassword);
    QCOMPARE(Widget<QLineEdit>("LE_Answer")->text(), answer);
}

void TestChangePwdDialog::checksInOrder_data()
{
    QTest::addColumn<QString>("username");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("newPassword");
    QTest::addColumn<QString>("confirmed");
    QTest::addColumn<QString>("message"); // empty: sent

    const QString current = QString::fromLatin1(CurrentPassword);
    const QString longName(33, QLatin1Char('n'));
    // Taken from the packet code instead of written as a number, so the rows at the limit and one
    // past it follow a change of the layout.
    const int maxAnswer = PasswordChangePackets::MaxAnswerBytes();
    // Many rows break two rules at once, and the expected message shows which check comes first.
    // Here the password equals the current one and differs from its confirmation; the first of
    // these is reported.
    QTest::newRow("same as current, confirmation differing") << "ann"
                                                             << "a" << current << "other"
                                                             << "CHPWD_NEWPWDMUSTBEDIFFERENT";
    QTest::newRow("same as current and confirmed") << "ann"
                                                   << "a" << current << current << "CHPWD_NEWPWDMUSTBEDIFFERENT";
    // The two passwords differ and are also under three characters: the mismatch is reported
    // before the length.
    QTest::newRow("differing and too short") << "ann"
                                             << "a"
                                             << "ab"
                                             << "xy"
                                             << "CHPWD_PWDNOTMATCH";
    // The comparison with the confirmation heeds case.
    QTest::newRow("differing in case") << "ann"
                                       << "a"
                                       << "Secret"
                                       << "secret"
                                       << "CHPWD_PWDNOTMATCH";
    QTest::newRow("two characters") << "ann"
                                    << "a"
                                    << "ab"
                                    << "ab"
                                    << "CHPWD_PWD3SIGNS";
    QTest::newRow("empty password") << "ann"
                                    << "a" << QString() << QString() << "CHPWD_PWD3SIGNS";
    // Two characters and a name of 33: the password's length is checked before the name.
    QTest::newRow("too short before a long name") << longName << "a"
                                                  << "ab"
                                                  << "ab"
                                                  << "CHPWD_PWD3SIGNS";
    QTest::newRow("three characters") << "ann"
                                      << "a"
                                      << "abc"
                                      << "abc" << QString();
    // One character more than the field holds. The name is refused and not shortened, since a cut
    // name would be a different one.
    QTest::newRow("name of 33 is not cut") << longName << "a"
                                           << "abc"
                                           << "abc"
                                           << "CHPWD_NAMETOOLONG";
    // The first letter is Cyrillic and only looks like an "a". The name has just three characters,
    // but a name that Latin-1 can't hold gets the same message as one that is too long.
    QTest::newRow("name beyond latin-1") << QStringLiteral("\u0430nn") << "a"
                                         << "abc"
                                         << "abc"
                                         << "CHPWD_NAMETOOLONG";
    // Both name and answer are too long: the name is reported, so its check comes first.
    QTest::newRow("long name before a long answer") << longName << QString(maxAnswer + 1, QLatin1Char('a')) << "abc"
                                                    << "abc"
                                                    << "CHPWD_NAMETOOLONG";
    QTest::newRow("answer one past the frame") << "ann" << QString(maxAnswer + 1, QLatin1Char('a')) << "abc"
                                               << "abc"
                                               << "CHPWD_ANSWERTOOLONG";
    // 32767 is the default maximum length of a QLineEdit, so this is the longest answer a user
    // could enter in a field without a limit of its own.
    QTest::newRow("answer of the line edit's longest") << "ann" << QString(32767, QLatin1Char('a')) << "abc"
                                                       << "abc"
                                                       << "CHPWD_ANSWERTOOLONG";
    // The largest answer that is still sent. With the row one past the frame it pins the limit
    // from both sides.
    QTest::newRow("answer filling the frame") << "ann" << QString(maxAnswer, QLatin1Char('a')) << "abc"
                                              << "abc" << QString();
    QTest::newRow("answer beyond latin-1") << "ann" << QStringLiteral("\u4e2d\u6587") << "abc"
                                           << "abc"
                                           << "CHPWD_ANSWERCHARACTERS";
    QTest::newRow("empty answer") << "ann" << QString() << "abc"
                                  << "abc" << QString();
}

// Each refused input says why and empties all three fields; accepted input
// goes out as one packet that fits a frame.
void TestChangePwdDialog::checksInOrder()
{
    QFETCH(QString, username);
    QFETCH(QString, answer);
    QFETCH(QString, newPassword);
    QFETCH(QString, confirmed);
    QFETCH(QString, message);
    CUserInfo::GetInstance()->SetUsername(username);
    Open();
    QLineEdit* pAnswer = Widget<QLineEdit>("LE_Answer");
    // The form sets no limit of its own: the check is what refuses.
    pAnswer->setMaxLength(32767);
    Fill(answer, newPassword, confirmed);
    // Makes sure the field took the whole answer. A cut one might pass the length check, and the
    // row would then test something else.
    QCOMPARE(pAnswer->text().size(), answer.size());
    Submit();

    if (message.isEmpty()) {
        QCOMPARE(m_pRequests->packets.size(), 1);
        // The row that fills the frame is the one that tests this bound most closely.
        QVERIFY(m_pRequests->packets.at(0).size() <= CSSLFunctions::MaxR4Payload);
        QVERIFY(DialogTestSupport::ShownMessageBox().isEmpty());
        return;
    }
    QVERIFY(m_pRequests->packets.isEmpty());
    const QString text = English(message.toLatin1().constData());
    // Guards against a missing translation: an empty text, or the key handed back as text, could
    // match the box and hide that the user sees no real message.
    QVERIFY(!text.isEmpty() && text != message);
    QTRY_COMPARE_WITH_TIMEOUT(DialogTestSupport::ShownMessageBox(), (QStringList{Title, text}), 10000);
    QVERIFY(FieldsEmpty());
    // A refusal leaves the dialog open for another try.
    QVERIFY(m_pDialog);
}

void TestChangePwdDialog::refusals_data()
{
    QTest::addColumn<QByteArray>("payload");
    QTest::addColumn<bool>("wrongAnswer");
    // Four bytes of record tag and four of code. The loop at the end cuts this to 0 through 7
    // bytes, so that no shortened record is taken for a wrong answer: even PWCFQBA must stay
    // without a message.
    const QByteArray qbad = "PWCFQBAD";
    QTest::newRow("wrong answer") << qbad << true;
    // Bytes after the code are ignored; the first eight decide.
    QTest::newRow("wrong answer with bytes behind") << qbad + "tail" << true;
    // Codes other than QBAD bring no message box, but the fields are emptied all the same.
    QTest::newRow("bad password") << QByteArray("PWCFPBAD") << false;
    QTest::newRow("unknown code") << QByteArray("PWCFXXXX") << false;
    QTest::newRow("code in lower case") << QByteArray("PWCFqbad") << false;
    // A record that ends inside its code names no code at all.
    for (int n = 0; n < qbad.size(); ++n)
        QTest::addRow("first %d bytes of the wrong answer", n) << qbad.left(n) << false;
}

void TestChangePwdDialog::refusals()
{
    QFETCH(QByteArray, payload);
    QFETCH(bool, wrongAnswer);
    Open();
    Fill(QStringLiteral("Rex"), QStringLiteral("new one"), QStringLiteral("new one"));
    // Sends a request first, so the failure below arrives as the reply to it and finds filled
    // fields to empty.
    Submit();
    QCOMPARE(m_pRequests->packets.size(), 1);

    m_pDialog->ProcessPasswordChangeFailed(payload);
    QVERIFY(FieldsEmpty());
    // The pointer is tested before it is used, so a dialog that closed itself fails the check
    // instead of crashing the test.
    QVERIFY(m_pDialog && m_pDialog->GetView()->GetDynamicWidget()->isVisible());
    if (wrongAnswer) {
        const QString text =
            English("CHPWD_WRONGANSWER").replace(QLatin1String("#support#"), QLatin1String("help@example.org"));
        // Proves that the text had the #support# mark. Without it, replace would change nothing
        // and the comparison would pass with no address shown.
        QVERIFY(text.contains(QLatin1String("help@example.org")));
        QTRY_COMPARE_WITH_TIMEOUT(DialogTestSupport::ShownMessageBox(), (QStringList{Title, text}), 10000);
    } else {
        // Lets pending events run first. A box that opens with a delay would otherwise be missed
        // by the check that there is none.
        SpinEventLoop();
        QVERIFY(DialogTestSupport::ShownMessageBox().isEmpty());
    }
    // The hash in memory stays: the password did not change.
    QCOMPARE(CUserInfo::GetInstance()->GetPasswordHashed(), QString::fromLatin1(HashOf(CurrentPassword)));
}

void TestChangePwdDialog::successClearsTheHashAndCloses()
{
    // A hash unlike that of the session. The one in CUserInfo must be emptied on success, while
    // this one in the settings has to stay as it is.
    const QString remembered = QString::fromLatin1(HashOf("remembered"));
    CSettings::GetInstance()->SetLastUserPwd(remembered, nullptr, false);
    Open();
    // Fetched while the dialog exists, since its view can't be asked for the window afterwards. As
    // a QPointer it shows when the window is gone as well.
    QPointer<CDynamicWidget> pWindow = m_pDialog->GetView()->GetDynamicWidget();
    Fill(QStringLiteral("Rex"), QStringLiteral("new one"), QStringLiteral("new one"));
    Submit();
    QCOMPARE(m_pRequests->packets.size(), 1);

    m_pDialog->ProcessPasswordChangeSuccessful();
    // The hash must be gone as soon as the handler returns, so this is checked without waiting,
    // unlike the deletion of dialog and window below.
    QVERIFY(CUserInfo::GetInstance()->GetPasswordHashed().isEmpty());
    QTRY_VERIFY_WITH_TIMEOUT(!m_pDialog, 10000);
    QTRY_VERIFY_WITH_TIMEOUT(!pWindow, 10000);
    // The box outlives the dialog.
    QTRY_COMPARE_WITH_TIMEOUT(DialogTestSupport::ShownMessageBox(),
                              (QStringList{Title, QStringLiteral("Your password has been changed.")}), 10000);
    QCOMPARE(CSettings::GetInstance()->GetLastUserPwd(), remembered);
    QVERIFY(DialogTestSupport::PressMessageBoxOK());
}

QTEST_MAIN(TestChangePwdDialog)
#include "tst_changepwddialog.moc"
