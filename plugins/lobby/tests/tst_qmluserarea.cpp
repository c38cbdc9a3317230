// The QML lobby's user area model on the real plug-in object: the login
// record it sends byte for byte, the remembered password kept in the secret
// store and given up only by keys that edit the field, the player model
// followed once per login, the avatar requests and the balances.
#include "CCartoonAvatars.h"
#include "CConfig.h"
#include "CPlayerModel.h"
#include "CQMLImageProvider.h"
#include "CSecretStore.h"
#include "CSettings.h"
#include "CThemeContainer.h"
#include "CUserAreaModel.h"
#include "CUserInfo.h"
#include "LobbyFixture.h"
#include "QmlLobbyPageFixture.h"
#include "Pathes.h"
#include "Themes.h"

#include <QCryptographicHash>
#include <QSignalSpy>
#include <QtTest>

using namespace LobbyTestSetup;

namespace {
// Shaped like a result of Md5(): 32 upper-case hex digits. It equals none of the hashes the rows
// here expect after typing, so a record that carries it shows that the remembered value was sent
// and not a hash of the field's text.
const QString Remembered = QStringLiteral("0123456789ABCDEF0123456789ABCDEF");
// The hash of an empty text, written out, so the rows that expect it do not depend on Md5().
const QString EmptyMd5 = QStringLiteral("D41D8CD98F00B204E9800998ECF8427E");

// Hashes the Latin-1 bytes of the text, not UTF-8, and gives 32 upper-case hex digits. A character
// outside Latin-1 has no byte of its own there, so such texts cannot be told apart by this helper.
QString Md5(const QString& text)
{
    return QString::fromLatin1(QCryptographicHash::hash(text.toLatin1(), QCryptographicHash::Md5).toHex().toUpper());
}

// What the secret store holds for the remembered password; null when nothing.
QString StoredSecret()
{
    // The store answers by signal, so the spy has to be there before Read() is called; an answer
    // given during the call would otherwise be lost.
    CSecretStore* pStore = CSecretStore::GetInstance();
    QSignalSpy spy(pStore, &CSecretStore::signal_SecretRead);
    pStore->Read(QLatin1String(CSettings::SecretKey));
    // wait() reports only signals that arrive while it runs. An answer that came during Read()
    // makes it time out after 5 seconds with the spy already filled, hence the second condition.
    // The text returned for silence equals no expected value, so the comparison in the test fails
    // visibly.
    if (!spy.wait(5000) && spy.isEmpty())
        return QStringLiteral("<no answer>");
    // In the signal's arguments, number 1 is the text and number 2 tells whether the read
    // succeeded. A failed read gives a null string, which QCOMPARE treats as equal to an empty
    // one.
    const QList<QVariant> answer = spy.takeFirst();
    return answer.at(2).toBool() ? answer.at(1).toString() : QString();
}

// A key pressed in the password field, as the page reports it.
struct SKey
{
    int key;
    int modifiers;
    QString text;
};
} // namespace
// Test data columns travel as QVariant, so both the struct and the list of it must be known to the
// meta-type system before addColumn and QFETCH can use them.
Q_DECLARE_METATYPE(SKey)
Q_DECLARE_METATYPE(QList<SKey>)

class TestQmlUserArea : public QObject
{
    Q_OBJECT

public:
    // The software scene graph, as the suite runs it: run by hand where no
    // OpenGL context can be made, the page's first frame ended the program
    // and left the installation's temporary folder behind.
    static void initMain() { qputenv("QT_QUICK_BACKEND", "software"); }

private slots:
    // Qt Test runs initTestCase and cleanupTestCase once for the program, but init and cleanup
    // around each data row. Each row therefore gets a newly started lobby and settings put back to
    // a known state.
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void loginRecord_data();
    void loginRecord();
    void loginSendsNothing_data();
    void loginSendsNothing();
    void passwordHash_data();
    void passwordHash();
    void rememberedPassword_data();
    void rememberedPassword();
    void rememberedPasswordArrivesLate();
    void playerModelFollowedOncePerLogin();
    void avatarRequestsOnlyWhileLoggedIn();
    void avatarImageIds_data();
    void avatarImageIds();
    void balances();
    void buttonsOnlyWhileLoggedIn();
    void pageKeys_data();
    void pageKeys();
    void pageShowsServerTextsPlain();

private:
    // The user area on a page of its own, with the model as the lobby
    // publishes it; null when it did not load.
    QQuickItem* ShowArea();
    // A fresh model over the settings as the test left them.
    CUserAreaModel* FreshModel();
    QList<LobbyTestSetup::SSentPacket> Sent(const QByteArray& tag) const
    {
        return SentPackets(Events(*m_pSpy), tag);
    }

    // Opened once for all tests; its lobby is started in init() and stopped in cleanup() for each
    // row.
    CLobbyFixture m_Fixture;
    // Records the events the current lobby sends. It is tied to the object Start() returned, so it
    // is made again for each row and dropped before Stop().
    std::unique_ptr<QSignalSpy> m_pSpy;
    // Both pointers turn null by themselves when their object is destroyed. Rows that show no page
    // leave them null, and deleting a null pointer does nothing, so cleanup() and ShowArea() need
    // no check.
    QPointer<CQMLDisplay> m_pDisplay;
    QPointer<QWidget> m_pHost;
};

// Lets a test program see the lobby's pages.
static void InitPages()
{
    // Q_INIT_RESOURCE does not work inside a namespace, so it sits in a function at file scope.
    // Resources linked in from a static library are not registered without it, and the qrc:/QML
    // paths would then not be found.
    Q_INIT_RESOURCE(salvix_qml);
}

void TestQmlUserArea::initTestCase()
{
    InitPages();
    // A failure here makes Qt Test skip all the test functions, so none runs against a fixture
    // that did not open.
    QVERIFY(m_Fixture.Open());
}

// Brings the stores to a known state first and starts the lobby after that, so that the lobby
// comes up with user "ann", nothing remembered and no name prefix, whatever the row before had
// set.
void TestQmlUserArea::init()
{
    CSettings* pSettings = CSettings::GetInstance();
    pSettings->SetLastUserName(QStringLiteral("ann"), nullptr, false);
    pSettings->SetRememberPassword(false, nullptr, false);
    pSettings->SetLastUserPwd(QString(), nullptr, false);
    // Written to the store directly as well, so that no row begins with a secret that an earlier
    // row had saved.
    CSecretStore::GetInstance()->Write(QLatin1String(CSettings::SecretKey), QString());
    QVERIFY(TestStores::SetConfig(QStringLiteral("userprefix"), QString()));
    CPokerLobbyInterface& lobby = m_Fixture.Start();
    // Attached after Start(), so what the lobby sends while starting is not in the spy. Tests that
    // create a model or log in first still clear it before they compare the whole list of events.
    m_pSpy.reset(new QSignalSpy(&lobby, &CPokerLobbyInterface::signal_SendEvent));
}

// Qt Test calls this after a failed row too, so the configuration a row changed is restored here
// and not at the end of the test that changed it.
void TestQmlUserArea::cleanup()
{
    // The page goes before the lobby it shows. The event loop then runs so that deletions still
    // pending are done while the lobby exists.
    delete m_pHost.data();
    SpinEventLoop();
    m_pSpy.reset();
    m_Fixture.Stop();
    QVERIFY(TestStores::SetConfig(QStringLiteral("enablerememberpassword"), QStringLiteral("true")));
    QVERIFY(TestStores::SetConfig(QStringLiteral("link_login"), QString()));
}

void TestQmlUserArea::cleanupTestCase()
{
    m_Fixture.Close();
}

// Loads the page in a window of its own and returns its root item once it is ready for input. The
// model is created in here from the current settings, so a test must write its settings before the
// call, and any model pointer it got earlier is no longer valid afterwards.
QQuickItem* TestQmlUserArea::ShowArea()
{
    delete m_pHost.data();
    // QML types are registered for the whole process, so this is done for the first page only.
    static bool registered = false;
    if (!registered)
        CustomQml::RegisterTypes();
    registered = true;
    CUserAreaModel* pModel = FreshModel();
    auto* pDisplay = new CQMLDisplay(QStringLiteral("qrc:/QML/userarea/UserArea.qml"), Themes::General(),
                                     CustomQml::eQml);
    // The page reaches its model and its translations through these names. They are set before the
    // waits below let the event loop run.
    pDisplay->RegisterContextProperty(QStringLiteral("TranslationModel"), CQMLTranslations::GetInstance());
    pDisplay->RegisterContextProperty(QStringLiteral("UserAreaModel"), pModel);
    // The QML engine takes ownership of the provider, so it is not deleted here and each display
    // needs a new one.
    pDisplay->engine()->addImageProvider(QLatin1String(CQMLImageProvider::ProviderName), new CQMLImageProvider);
    m_pDisplay = pDisplay;
    m_pHost = pDisplay->GetWidget();
    m_pHost->resize(540, 120);
    m_pHost->show();
    // The keys go to the active window.
    m_pHost->activateWindow();
    pDisplay->requestActivate();
    if (!QTest::qWaitForWindowActive(pDisplay))
        qWarning() << "the page's window is not active";
    // Ends on a root object or on an error, whichever comes first, so a page that does not compile
    // fails at once and does not use up the 20 seconds. The second condition catches both the
    // error and the timeout.
    if (!QTest::qWaitFor([pDisplay] { return pDisplay->rootObject() || !pDisplay->errors().isEmpty(); }, 20000) ||
        !pDisplay->rootObject()) {
        qWarning() << "page failed:" << pDisplay->errors();
        return nullptr;
    }
    if (!QTest::qWaitForWindowExposed(pDisplay))
        qWarning() << "the page's window is not exposed";
    // The first page of a display may load again once its theme is read.
    SpinEventLoop(10);
    return pDisplay->rootObject();
}

// The model is a single instance that lives on between tests. Destroying and creating it again
// makes it start from the settings and the login state as they are now. Pointers and spies on the
// previous model must not be used after this call.
CUserAreaModel* TestQmlUserArea::FreshModel()
{
    if (CUserAreaModel::IsExisting())
        CUserAreaModel::DestroyInstance();
    // Carries out deletions requested with deleteLater() right away, without running the rest of
    // the event loop. An old model waiting for its deletion could otherwise still react to the
    // changes a test makes.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return CUserAreaModel::GetInstance();
}

// Each expected field is exactly 32 bytes: the prefix and the name in Latin-1, cut at 32 or filled
// up with zeros.
void TestQmlUserArea::loginRecord_data()
{
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("nameField"); // the 32 bytes at offset 4

    const QString forty = QStringLiteral("abcdefghijklmnopqrstuvwxyz0123456789ABCD");
    // The prefix counts towards the 32 bytes: 2 for "xy" leave room for 30 of the 40 characters,
    // and no terminating zero follows.
    QTest::newRow("40 characters with a two-letter prefix: 32, no zero")
        << "xy" << forty << ("xy" + forty.left(30).toLatin1());
    QTest::newRow("short name: zero-filled") << "" << "ann" << QByteArray("ann").append(QByteArray(29, '\0'));
    QTest::newRow("exactly 32") << "" << QString(32, QLatin1Char('n')) << QByteArray(32, 'n');
    // 2 bytes of prefix and 29 of name make 31, so exactly one zero remains.
    QTest::newRow("31 keep their zero") << "p_" << QString(29, QLatin1Char('n'))
                                        << QByteArray("p_").append(QByteArray(29, 'n')).append('\0');
    // The name has 4 letters and takes 4 bytes, since the second letter is one byte in Latin-1; 28
    // zeros fill the rest. In UTF-8 it would take 5 bytes.
    QTest::newRow("Latin-1 letters") << "" << QString::fromUtf8("J\xc3\xb6rg")
                                     << QByteArray("J\xf6rg").append(QByteArray(28, '\0'));
}

// The sent record carries the prefix and the shortened name, while CUserInfo keeps the name as the
// player entered it, without prefix and in full length. The row with 40 characters shows both.
void TestQmlUserArea::loginRecord()
{
    QFETCH(QString, prefix);
    QFETCH(QString, name);
    QFETCH(QByteArray, nameField);
    QVERIFY(TestStores::SetConfig(QStringLiteral("userprefix"), prefix));
    CSettings::GetInstance()->SetLastUserName(name, nullptr, false);
    // Made after the prefix and the name are set, so the model starts from this row's values.
    CUserAreaModel* pModel = FreshModel();
    pModel->setPassword(QStringLiteral("secret"));
    pModel->loginButtonClicked();

    const QList<SSentPacket> sent = Sent("ULLG");
    QCOMPARE(sent.size(), 1);
    QCOMPARE(sent.at(0).group, QStringLiteral("LGIN"));
    QCOMPARE(sent.at(0).moduleID, 0);
    QCOMPARE(sent.at(0).targetID, 0u);
    const QByteArray record = sent.at(0).payload;
    // 71 bytes: 4 for the tag, 32 for the name, 33 for the hash with its zero, and 2 at the end.
    // The offsets below follow from that: 4, 36 and 69.
    QCOMPARE(record.size(), 71);
    QCOMPARE(record.left(4), QByteArray("ULLG"));
    QCOMPARE(record.mid(4, 32), nameField);
    // The hash with its zero, then the flag (not logged in) and a zero byte.
    QCOMPARE(record.mid(36, 33), Md5(QStringLiteral("secret")).toLatin1().append('\0'));
    QCOMPARE(record.mid(69), QByteArray(2, '\0'));
    // Kept for the login again after a lost connection.
    QCOMPARE(CUserInfo::GetInstance()->GetUsername(), name);
    QCOMPARE(CUserInfo::GetInstance()->GetPasswordHashed(), Md5(QStringLiteral("secret")));
}

// Reasons for which a click on the login button sends no login record; only the row with a login
// link leads to another event instead.
void TestQmlUserArea::loginSendsNothing_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("loggedIn");
    QTest::addColumn<QString>("loginLink");
    QTest::addColumn<QStringList>("events"); // besides packets
    QTest::newRow("no user name") << "" << false << "" << QStringList();
    QTest::newRow("logged in already") << "ann" << true << "" << QStringList();
    // Four Cyrillic letters. The name field of the record is Latin-1, which has no bytes for them,
    // so no login is sent under a changed name.
    QTest::newRow("outside Latin-1") << QString::fromUtf8("\xd0\x98\xd0\xb2\xd0\xb0\xd0\xbd") << false << ""
                                     << QStringList();
    // A web login: the core opens it.
    QTest::newRow("login link") << "ann" << false << "http://127.0.0.1:1/login" << QStringList{"P2ME/LGND"};
}

void TestQmlUserArea::loginSendsNothing()
{
    QFETCH(QString, name);
    QFETCH(bool, loggedIn);
    QFETCH(QString, loginLink);
    QFETCH(QStringList, events);
    QVERIFY(TestStores::SetConfig(QStringLiteral("link_login"), loginLink));
    // Name, link and login state are all set before the model is made, so it finds them from the
    // start.
    CSettings::GetInstance()->SetLastUserName(name, nullptr, false);
    if (loggedIn)
        CUserInfo::GetInstance()->SetLoggedIn(QStringLiteral("Ann"));
    CUserAreaModel* pModel = FreshModel();
    // Drops whatever the login and the new model caused, so that the list compared below holds
    // only the effects of the click.
    m_pSpy->clear();
    pModel->loginButtonClicked();
    QVERIFY(Sent("ULLG").isEmpty());
    QCOMPARE(Tags(Events(*m_pSpy)), events);
}

// Which hash goes out depends on whether the player has edited the field. Keys that only move,
// select or confirm keep the remembered hash; an edit gives it up, and the hash of the field's
// text is sent.
void TestQmlUserArea::passwordHash_data()
{
    QTest::addColumn<bool>("remembered");
    QTest::addColumn<QList<SKey>>("keys");
    // Null and empty differ here: null means setPassword() is not called, while "" is an edit that
    // left the field empty.
    QTest::addColumn<QString>("field"); // what the field holds at the login; null: untouched
    QTest::addColumn<QString>("hash");

    const SKey letter{Qt::Key_S, 0, QStringLiteral("s")};
    QTest::newRow("remembered, no key") << true << QList<SKey>() << QString() << Remembered;
    QTest::newRow("remembered, one letter") << true << QList<SKey>{letter} << "s" << Md5(QStringLiteral("s"));
    // Tab reports the text "\t", so a key with a text is not by itself an edit.
    QTest::newRow("remembered, Tab") << true << QList<SKey>{{Qt::Key_Tab, 0, QStringLiteral("\t")}} << QString()
                                     << Remembered;
    QTest::newRow("remembered, Shift+Tab") << true
                                           << QList<SKey>{{Qt::Key_Backtab, Qt::ShiftModifier, QString()}}
                                           << QString() << Remembered;
    // Qt has two codes, Key_Enter for the numeric keypad and Key_Return for the main key, and each
    // needs its own row.
    QTest::newRow("remembered, Enter") << true << QList<SKey>{{Qt::Key_Enter, 0, QStringLiteral("\r")}}
                                       << QString() << Remembered;
    QTest::newRow("remembered, Return") << true << QList<SKey>{{Qt::Key_Return, 0, QStringLiteral("\r")}}
                                        << QString() << Remembered;
    // Ctrl+A and Escape also come with a control character as their text, yet they leave the
    // content as it is.
    QTest::newRow("remembered, arrows, Shift, Ctrl+A, Escape")
        << true
        << QList<SKey>{{Qt::Key_Left, 0, QString()},
                       {Qt::Key_Shift, Qt::ShiftModifier, QString()},
                       {Qt::Key_A, Qt::ControlModifier, QStringLiteral("\x01")},
                       {Qt::Key_Escape, 0, QStringLiteral("\x1b")}}
        << QString() << Remembered;
    // One Backspace gives up the whole mask and not just its last character: the field is empty
    // afterwards and the hash is that of an empty text.
    QTest::newRow("remembered, Backspace") << true << QList<SKey>{{Qt::Key_Backspace, 0, QStringLiteral("\b")}}
                                           << "" << EmptyMd5;
    QTest::newRow("remembered, Ctrl+V") << true
                                        << QList<SKey>{{Qt::Key_V, Qt::ControlModifier, QStringLiteral("\x16")}}
                                        << "pasted" << Md5(QStringLiteral("pasted"));
    // A paste with the mouse reports no key; the text tells.
    QTest::newRow("remembered, text changed without a key") << true << QList<SKey>() << "dropped"
                                                             << Md5(QStringLiteral("dropped"));
    // With nothing remembered, an empty field does not stop the login; the hash of the empty text
    // is sent.
    QTest::newRow("nothing remembered, empty field") << false << QList<SKey>() << "" << EmptyMd5;
    // This text has a letter outside ASCII, and its expected hash is written out, not taken from
    // Md5().
    QTest::newRow("nothing remembered, typed") << false << QList<SKey>{letter} << QString::fromUtf8("s\xc3\xa9")
                                               << QStringLiteral("1CC0CB07E4582C76ECFFED6AA97F22EC");
}

// Plays the calls of the page in their order: focus in, the keys, the new text, focus out, login.
// A key is reported before the text it leads to, so the model learns of the edit first.
void TestQmlUserArea::passwordHash()
{
    QFETCH(bool, remembered);
    QFETCH(QList<SKey>, keys);
    QFETCH(QString, field);
    QFETCH(QString, hash);
    // Otherwise init() has already switched remembering off and cleared the hash.
    if (remembered) {
        CSettings::GetInstance()->SetRememberPassword(true, nullptr, false);
        CSettings::GetInstance()->SetLastUserPwd(Remembered, nullptr, false);
    }
    CUserAreaModel* pModel = FreshModel();
    QCOMPARE(pModel->IsStoredHashInUse(), remembered);
    // The field shows a mask, never the hash.
    QCOMPARE(pModel->password(), remembered ? CUserAreaModel::PasswordMask : QString());
    // The page: Tab into the field, the keys, the text the field then holds.
    pModel->passwordFocusIn();
    for (const SKey& key : keys)
        pModel->passwordKeyPressed(key.key, key.modifiers, key.text);
    // Skipped for null, because a call to setPassword() with a different text would itself count
    // as an edit.
    if (!field.isNull())
        pModel->setPassword(field);
    pModel->passwordFocusOut();
    pModel->loginButtonClicked();

    const QList<SSentPacket> sent = Sent("ULLG");
    QCOMPARE(sent.size(), 1);
    QCOMPARE(sent.at(0).payload.mid(36, 33), hash.toLatin1().append('\0'));
}

// A password is stored only when both the configuration and the player's setting allow it; either
// one being off leaves nothing stored.
void TestQmlUserArea::rememberedPassword_data()
{
    QTest::addColumn<bool>("enabled");  // by the configuration
    QTest::addColumn<bool>("remember"); // the player's setting
    QTest::addColumn<QString>("stored");
    QTest::newRow("remember on") << true << true << Md5(QStringLiteral("secret"));
    QTest::newRow("remember off") << true << false << QString();
    QTest::newRow("the room does not let it remember") << false << true << QString();
}

void TestQmlUserArea::rememberedPassword()
{
    QFETCH(bool, enabled);
    QFETCH(bool, remember);
    QFETCH(QString, stored);
    QVERIFY(TestStores::SetConfig(QStringLiteral("enablerememberpassword"), enabled ? "true" : "false"));
    CSettings* pSettings = CSettings::GetInstance();
    // Something older remembered: replaced or removed by the login.
    pSettings->SetLastUserPwd(Remembered, nullptr, true);
    // Makes sure the older secret has really arrived in the store. Without this, the rows that
    // expect nothing afterwards would pass even if nothing had been removed.
    QCOMPARE(StoredSecret(), Remembered);
    pSettings->SetRememberPassword(remember, nullptr, false);
    CUserAreaModel* pModel = FreshModel();
    pModel->passwordFocusIn();
    pModel->passwordKeyPressed(Qt::Key_S, 0, QStringLiteral("s"));
    pModel->setPassword(QStringLiteral("secret"));
    pModel->loginButtonClicked();
    QCOMPARE(Sent("ULLG").size(), 1);
    // The login is reported as successful before the store is examined, as the result to check is
    // that of a completed login.
    CUserInfo::GetInstance()->SetLoggedIn(QStringLiteral("Ann"));

    QCOMPARE(StoredSecret(), stored);
    QCOMPARE(pSettings->GetLastUserPwd(), stored);
    // Only the secret store: never a row in the settings database.
    pSettings->slot_SaveSettings(true);
    // Reads the database itself after the settings were saved, so a value held only in memory
    // cannot hide a row that was written.
    const QList<QStringList> rows = TestStores::Query(
        Pathes::SettingsDB(), QStringLiteral("SELECT URS_cValue FROM tbl_settings WHERE URS_cKey = 'lastuserpwd'"));
    QVERIFY2(rows.isEmpty(), qPrintable(rows.isEmpty() ? QString() : rows.first().join(QLatin1Char(','))));
}

// Covers a remembered password that reaches the settings only after the model exists. An untouched
// field takes it over; a field the player has typed in keeps the player's text.
void TestQmlUserArea::rememberedPasswordArrivesLate()
{
    CSettings* pSettings = CSettings::GetInstance();
    pSettings->SetRememberPassword(true, nullptr, false);
    CUserAreaModel* pModel = FreshModel();
    // Remembering is on, but init() cleared the hash, so there is nothing to use yet.
    QVERIFY(!pModel->IsStoredHashInUse());
    QSignalSpy changed(pModel, &CUserAreaModel::passwordChanged);
    // The secret store answers after the page is up.
    pSettings->SetLastUserPwd(Remembered, pSettings, false);
    QVERIFY(pModel->IsStoredHashInUse());
    QCOMPARE(pModel->password(), CUserAreaModel::PasswordMask);
    QCOMPARE(changed.count(), 1);

    // Once the player has typed, a late answer changes nothing.
    CUserAreaModel* pTyped = FreshModel();
    // This model was created while the settings still held the remembered hash. Clearing it makes
    // the call below a change from nothing to a value again, as with a late answer.
    pSettings->SetLastUserPwd(QString(), nullptr, false);
    pTyped->passwordKeyPressed(Qt::Key_S, 0, QStringLiteral("s"));
    pTyped->setPassword(QStringLiteral("s"));
    pSettings->SetLastUserPwd(Remembered, pSettings, false);
    QVERIFY(!pTyped->IsStoredHashInUse());
    pTyped->loginButtonClicked();
    QCOMPARE(Sent("ULLG").size(), 1);
    // The hash sent is that of the typed letter, so the late value did not get into the record
    // either.
    QCOMPARE(Sent("ULLG").at(0).payload.mid(36, 32), Md5(QStringLiteral("s")).toLatin1());
}

// Logs in several times on the same model to show that connections to the player model do not pile
// up.
void TestQmlUserArea::playerModelFollowedOncePerLogin()
{
    CUserInfo* pUser = CUserInfo::GetInstance();
    CUserAreaModel* pModel = FreshModel();
    QSignalSpy login(pModel, &CUserAreaModel::loggedInChanged);
    QSignalSpy nick(pModel, &CUserAreaModel::nicknameChanged);
    for (int round = 0; round < 3; ++round) {
        pUser->SetLoggedIn(QStringLiteral("Ann"));
        QVERIFY(pModel->loggedIn());
        QCOMPARE(pModel->nickname(), QStringLiteral("Ann"));
        // The last round stays logged in, as the second half of the test needs the player model.
        if (round < 2) {
            pUser->SetLoggedIn(QString());
            QVERIFY(!pModel->loggedIn());
            QCOMPARE(pModel->nickname(), QString());
            QCOMPARE(pModel->viplevel(), 0u);
        }
    }
    // Rounds 0 and 1 each log in and out, which makes 4 changes, and round 2 only logs in: 5 for
    // the login state and 5 for the nickname.
    QCOMPARE(login.count(), 5);
    QCOMPARE(nick.count(), 5);

    // After three logins each change of the player model reaches the area once.
    CPlayerModel* pPlayer = pUser->GetPlayerModel();
    QVERIFY(pPlayer);
    QSignalSpy avatar(pModel, &CUserAreaModel::avatarImageChanged);
    QSignalSpy vip(pModel, &CUserAreaModel::viplevelChanged);
    // Adding 1 guarantees a different value, as 65535 wraps round to 0 in 16 bits. A connection
    // left over from each login would make the spy count 3 here.
    pPlayer->SetCartoonAvatar(quint16(pPlayer->GetCartoonAvatar() + 1));
    QCOMPARE(avatar.count(), 1);
    pPlayer->SetCustomAvatar(pPlayer->GetCustomAvatar() + 1);
    // The cartoon and the custom avatar share one signal, so the same spy goes on from 1 to 2.
    QCOMPARE(avatar.count(), 2);
    pPlayer->SetVipLevel(pPlayer->GetVipLevel() + 3);
    QCOMPARE(vip.count(), 1);
    QCOMPARE(pModel->viplevel(), pPlayer->GetVipLevel());
}

// First the three avatar buttons without a login, which must send nothing, then one step forward
// and one back with a login, each of which sends a request.
void TestQmlUserArea::avatarRequestsOnlyWhileLoggedIn()
{
    CUserAreaModel* pModel = FreshModel();
    m_pSpy->clear();
    pModel->changeAvatarNext();
    pModel->changeAvatarPrev();
    pModel->customAvatarClicked();
    QVERIFY(Sent("SAVT").isEmpty());
    QCOMPARE(Tags(Events(*m_pSpy)), QStringList());

    CUserInfo::GetInstance()->SetLoggedIn(QStringLiteral("Ann"));
    CPlayerModel* pPlayer = CUserInfo::GetInstance()->GetPlayerModel();
    QVERIFY(pPlayer);
    CCartoonAvatars* pAvatars = CCartoonAvatars::GetInstance();
    QVERIFY(pAvatars);
    const quint16 first = pPlayer->GetCartoonAvatar();
    // The neighbour is taken from the avatar list, as the ids need not follow one another without
    // gaps.
    const quint16 next = pAvatars->GetNextAvatarID(first);
    QSignalSpy images(pModel, &CUserAreaModel::avatarImageChanged);
    pModel->changeAvatarNext();
    QCOMPARE(pPlayer->GetCartoonAvatar(), next);
    // The underscore belongs to the comparison: without it, id 1 would also match an image id that
    // begins with 12.
    QVERIFY(pModel->cartoonavatarimage().startsWith(QString::number(next) + QLatin1Char('_')));
    QCOMPARE(images.count(), 1);
    pModel->changeAvatarPrev();
    QCOMPARE(pPlayer->GetCartoonAvatar(), pAvatars->GetPrevAvatarID(next));

    // Sent once the core has seen the login (the request needs one).
    QTRY_COMPARE(Sent("SAVT").size(), 2);
    const QList<SSentPacket> sent = Sent("SAVT");
    QCOMPARE(sent.at(0).group, QStringLiteral("GLOB"));
    QByteArray expected("SAVT");
    // The id follows the tag as two bytes, low byte first; 300, which is 0x012C, would be sent as
    // 2C 01.
    expected.append(char(next & 0xff)).append(char(next >> 8));
    QCOMPARE(sent.at(0).payload, expected);
}

void TestQmlUserArea::avatarImageIds_data()
{
    QTest::addColumn<bool>("loggedIn");
    QTest::addColumn<int>("cartoon");
    QTest::addColumn<uint>("custom");
    QTest::addColumn<QString>("cartoonHead"); // the id before the theme ids
    QTest::addColumn<QString>("customHead");
    QTest::newRow("logged out: 0") << false << 7 << 70000u << "0" << "0";
    // 70000 does not fit into 16 bits, so this row fails if the custom id is cut to the width of
    // the cartoon id.
    QTest::newRow("custom avatar 70000") << true << 7 << 70000u << "7" << "70000";
    // The largest unsigned values of 16 and 32 bits; a signed conversion on the way would show
    // them as negative.
    QTest::newRow("largest") << true << 65535 << 4294967295u << "65535" << "4294967295";
}

void TestQmlUserArea::avatarImageIds()
{
    QFETCH(bool, loggedIn);
    QFETCH(int, cartoon);
    QFETCH(uint, custom);
    QFETCH(QString, cartoonHead);
    QFETCH(QString, customHead);
    CUserInfo* pUser = CUserInfo::GetInstance();
    // The avatars are set on the player model during a login, even in the row that is logged out.
    // That row logs out afterwards and so shows that the ids fall back to 0 although avatars had
    // been set.
    pUser->SetLoggedIn(QStringLiteral("Ann"));
    pUser->GetPlayerModel()->SetCartoonAvatar(quint16(cartoon));
    pUser->GetPlayerModel()->SetCustomAvatar(custom);
    if (!loggedIn)
        pUser->SetLoggedIn(QString());
    CUserAreaModel* pModel = FreshModel();
    const QString general = QString::number(Themes::General()->GetThemeID());
    const QString avatars = QString::number(Themes::CartoonAvatars()->GetThemeID());
    // With cartoon avatar 7 the id is "7_", the general theme's id, "_" and the avatar theme's id.
    // The custom avatar's id carries only the general theme.
    QCOMPARE(pModel->cartoonavatarimage(), cartoonHead + QLatin1Char('_') + general + QLatin1Char('_') + avatars);
    QCOMPARE(pModel->customavatarimage(), customHead + QLatin1Char('_') + general);
}

void TestQmlUserArea::balances()
{
    CUserInfo* pUser = CUserInfo::GetInstance();
    CUserAreaModel* pModel = FreshModel();
    // Empty until the first balance arrives.
    QCOMPARE(pModel->realMoneyAmount(), QString());
    QSignalSpy real(pModel, &CUserAreaModel::realMoneyAmountChanged);
    pUser->SetAccountCurrency(GlobalDefines::MONEYTYPE_DOLLAR);
    // Real money is counted in cents: 123456 is shown as 1,234.56.
    pUser->SetRealMoney(123456);
    // At least one, not exactly one, because the currency set just before may be announced as
    // well.
    QVERIFY(real.count() >= 1);
    QVERIFY2(pModel->realMoneyAmount().contains(QStringLiteral("1,234.56")), qPrintable(pModel->realMoneyAmount()));
    QVERIFY2(pModel->realMoneyAmount().contains(QLatin1Char('$')), qPrintable(pModel->realMoneyAmount()));
    pUser->SetPlayMoney(5000000);
    // Play chips have no cents.
    QVERIFY2(pModel->playMoneyAmount().contains(QStringLiteral("5,000,000")), qPrintable(pModel->playMoneyAmount()));
    // Two different values, so that equal texts below would mean both properties show the same
    // points.
    pUser->SetPointsRM(250);
    pUser->SetPointsPM(990);
    QVERIFY(!pModel->pokerPointsAmount().isEmpty());
    QVERIFY(pModel->pokerPointsAmount() != pModel->playPointsAmount());
}

// Deposit and refresh do nothing without a login, while the logout button emits its signal even
// then.
void TestQmlUserArea::buttonsOnlyWhileLoggedIn()
{
    CUserAreaModel* pModel = FreshModel();
    QSignalSpy logout(pModel, &CUserAreaModel::signal_Logout);
    m_pSpy->clear();
    pModel->depositButtonClicked();
    pModel->refreshButtonClicked();
    QCOMPARE(Tags(Events(*m_pSpy)), QStringList());
    pModel->logoutButtonClicked();
    QCOMPARE(logout.count(), 1);

    CUserInfo::GetInstance()->SetLoggedIn(QStringLiteral("Ann"));
    // The lobby's own requests at a login go first.
    SpinEventLoop(10);
    m_pSpy->clear();
    pModel->depositButtonClicked();
    pModel->refreshButtonClicked();
    // The cashier request needs a login: it follows the core's check.
    QTRY_COMPARE(Tags(Events(*m_pSpy)), (QStringList{"P2ME/WLID", "P2ME/LGND", "P2ME/RQCI"}));
    // The length is given because the data contains zero bytes; without it the expected array
    // would end after the first byte.
    QCOMPARE(Events(*m_pSpy).at(0).data, QByteArray("\x01\x00\x00\x00", 4));
}

void TestQmlUserArea::pageKeys_data()
{
    QTest::addColumn<QList<int>>("keys"); // after a click into the name field; 0 types "x"
    QTest::addColumn<QString>("hash");
    // Tab into the password field and out, Enter in the name field: the
    // field shows the mask, so Enter logs in with what is remembered.
    QTest::newRow("Tab, Tab, Enter") << QList<int>{Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Return} << Remembered;
    QTest::newRow("Tab, Enter in the password field") << QList<int>{Qt::Key_Tab, Qt::Key_Enter} << Remembered;
    // The letter replaces the mask as a whole, so the hash is that of "x" alone and not of the
    // mask with an x added.
    QTest::newRow("Tab, one letter, Enter") << QList<int>{Qt::Key_Tab, 0, Qt::Key_Return} << Md5(QStringLiteral("x"));
    QTest::newRow("Tab, Backspace, Enter") << QList<int>{Qt::Key_Tab, Qt::Key_Backspace, Qt::Key_Return} << EmptyMd5;
}

// Does with real key events on the loaded page what passwordHash() does by calling the model, so
// the page's own key handling and focus order are covered too.
void TestQmlUserArea::pageKeys()
{
    QFETCH(QList<int>, keys);
    QFETCH(QString, hash);
    CSettings::GetInstance()->SetRememberPassword(true, nullptr, false);
    CSettings::GetInstance()->SetLastUserPwd(Remembered, nullptr, false);
    QQuickItem* root = ShowArea();
    QVERIFY(root);
    QQuickItem* name = Item(root, "userField");
    QQuickItem* password = Item(root, "passwordField");
    QVERIFY(name && password);
    QCOMPARE(name->property("text").toString(), QStringLiteral("ann"));
    QCOMPARE(password->property("text").toString(), CUserAreaModel::PasswordMask);
    QTest::mouseClick(m_pDisplay.data(), Qt::LeftButton, Qt::NoModifier, At(name, 20, 13));
    // The keyboard focus belongs to the input item inside the field. Keys sent before it has the
    // focus would be lost, so the test waits for that.
    QQuickItem* input = name->findChild<QQuickItem*>(QStringLiteral("lineEditInput"));
    QVERIFY(input);
    QTRY_VERIFY(input->hasActiveFocus());
    for (int key : keys) {
        if (key == 0)
            QTest::keyClick(m_pDisplay.data(), Qt::Key_X, Qt::NoModifier);
        else
            QTest::keyClick(m_pDisplay.data(), Qt::Key(key), Qt::NoModifier);
        // Lets the page finish with a key, including a change of focus by Tab, before the next one
        // is sent.
        SpinEventLoop();
    }
    QTRY_COMPARE(Sent("ULLG").size(), 1);
    QCOMPARE(Sent("ULLG").at(0).payload.mid(36, 33), hash.toLatin1().append('\0'));
}

void TestQmlUserArea::pageShowsServerTextsPlain()
{
    CUserInfo* pUser = CUserInfo::GetInstance();
    // A nickname comes from the server and may contain markup. It has to appear letter by letter,
    // with no bold text and no image loaded.
    const QString nick = QStringLiteral("<b>Ann</b><img src=x>");
    pUser->SetLoggedIn(nick);
    pUser->SetAccountCurrency(GlobalDefines::MONEYTYPE_DOLLAR);
    QQuickItem* root = ShowArea();
    QVERIFY(root);
    // Set after the page has loaded, so the amount can only appear through the model's change
    // signal; hence the wait below. 654321 cents are 6,543.21.
    pUser->SetRealMoney(654321);
    QQuickItem* shown = Item(root, "nickname");
    QVERIFY(shown);
    QQuickItem* text = shown->findChild<QQuickItem*>(QStringLiteral("labelText"));
    QVERIFY(text);
    QCOMPARE(text->property("text").toString(), nick);
    // The text property holds the same string however it is drawn, so only the format shows that
    // tags are not interpreted. A QML Text left at its default format looks for tags and would
    // render them.
    QCOMPARE(text->property("textFormat").toInt(), int(Qt::PlainText));
    QQuickItem* money = Item(root, "moneyValue");
    QVERIFY(money);
    QQuickItem* moneyText = money->findChild<QQuickItem*>(QStringLiteral("labelText"));
    QVERIFY(moneyText);
    QTRY_VERIFY2(moneyText->property("text").toString().contains(QStringLiteral("6,543.21")),
                 qPrintable(moneyText->property("text").toString()));
    QCOMPARE(moneyText->property("textFormat").toInt(), int(Qt::PlainText));
}

// Calls the static initMain() before it creates the application object, so the scene graph setting
// is in the environment before Qt Quick reads it.
QTEST_MAIN(TestQmlUserArea)
#include "tst_qmluserarea.moc"
