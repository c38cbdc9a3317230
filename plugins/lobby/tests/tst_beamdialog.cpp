// The beam buy-in dialog with the real plug-in object: "SABI" filling it,
// the buy-in check, "CRBA" byte for byte, the answers "SBAS", the server's
// errors and the time-out, every prefix of the server's packets.
#include "CAutoTopUpModel.h"
#include "CBeamDialogController.h"
#include "CBeamDialogViewController.h"
#include "CEventAfterLogin.h"
#include "CUserInfo.h"
#include "CWireWriter.h"
#include "GlobalsMoney.h"
#include "LobbyFixture.h"
#include "LobbyTestSetup.h"
#include "SignalHelpers.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

using namespace LobbyTestSetup;

namespace {
// Upper limit for the waiting checks, in milliseconds. It is shorter than the dialog's own 10000
// ms response timer, so a wait here ends before that timer would fire.
constexpr int WaitMs = 5000;
constexpr quint32 BeamA = 0x30000001;
constexpr quint32 BeamB = 0x30000002;

// The fields of a "SABI" in plain form. Amounts are in hundredths: the default minimum 1000 is a
// typed "10", the maximum 20000 a typed "200". A rate of 10000 means one to one; 5000 makes 2000
// in the account worth 1000 at the beam.
struct SOffer
{
    quint32 beam = BeamA;
    quint8 code = 0;
    char mainMoney = 'R';
    quint32 balance = 500000;
    char beamMoney = 'R';
    quint32 rate = 10000;
    quint32 minBuyIn = 1000;
    quint32 maxBuyIn = 20000;
    bool password = false;
    quint32 tableMax = 30000;
    quint32 tableMin = 2000;
    quint8 sessions = 1;
    char limit = 'N';
    quint32 bigBlind = 100;
};

// 42 bytes before the optional error, with the code at offset 8 directly after the tag and the
// beam. The error is appended as given, so its own length prefix has to come from ErrorText.
QByteArray Sabi(const SOffer& o, const QByteArray& error = QByteArray())
{
    return CWireWriter()
        .WriteTag("SABI")
        .WriteU32(o.beam)
        .WriteU8(o.code)
        .WriteU8(quint8(o.mainMoney))
        .WriteU32(o.balance)
        .WriteU8(quint8(o.beamMoney))
        .WriteU32(o.rate)
        .WriteU32(o.minBuyIn)
        .WriteU32(o.maxBuyIn)
        .WriteU8(o.password ? 1 : 0)
        .WriteU32(o.tableMax)
        .WriteU32(o.tableMin)
        .WriteU8(o.sessions)
        .WriteU8(quint8(o.limit))
        .WriteU32(o.bigBlind)
        .WriteBytes(error)
        .Data();
}

// The fixed part is 4 + 4 + 1 + 4 + 4 + 1 = 18 bytes and ends with the table count. Each table
// adds four bytes, and the server's words, if there are some, come after the tables.
// everyPrefixChangesNothing relies on both the 18 and the code at offset 8.
QByteArray Sbas(quint32 beam, quint8 code, const QList<quint32>& tables, const QByteArray& error = QByteArray())
{
    CWireWriter writer;
    writer.WriteTag("SBAS").WriteU32(beam).WriteU8(code).WriteU32(500).WriteU32(0).WriteU8(quint8(tables.size()));
    for (quint32 table : tables)
        writer.WriteU32(table);
    return writer.WriteBytes(error).Data();
}

// The server's words as a 16-bit length and the text. Passing a count larger than the text builds
// a packet that promises more bytes than it has.
QByteArray ErrorText(const QByteArray& text, int count = -1)
{
    return CWireWriter().WriteU16(quint16(count < 0 ? text.size() : count)).WriteBytes(text).Data();
}

// The tag is cut from the data, so a prefix shorter than four bytes also arrives under a shortened
// tag. The target is 0; the beam is named only inside the payload.
CEvent BeamEvent(const QByteArray& data)
{
    CEvent e("BEAM", data.left(4).constData(), 1, 0, data);
    e.origin = EEventOrigin::Server;
    return e;
}
} // namespace

// QtTest runs the private slots in the order they are declared, calls init and cleanup around each
// data row, and feeds a test from the slot of the same name ending in _data. Tests reach the
// dialog through the lobby object and read what was sent from m_pSent.
class TestBeamDialog : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void fills_data();
    void fills();
    void sessions_data();
    void sessions();
    void checkBuyin_data();
    void checkBuyin();
    void buyInRequest_data();
    void buyInRequest();
    void tablesOpened_data();
    void tablesOpened();
    void errors_data();
    void errors();
    void timeOut();
    void answerForAnotherBeam();
    void answerWithoutBuyIn_data();
    void answerWithoutBuyIn();
    void everyPrefixChangesNothing();
    void withoutLobbyWindow();

private:
    CBeamDialogController* Offer(const SOffer& offer);
    // Asked anew on each call, because the lobby replaces or drops its dialog. A test that has to
    // notice the dialog's end keeps a QPointer, which turns null on deletion.
    CBeamDialogController* Dialog() { return m_Fixture.Lobby()->GetBeamDialog(); }
    // Goes straight through the dialog, so an offer must have been received and its dialog still
    // exist.
    QWidget* Widget(const char* name) { return Dialog()->GetBeamView()->Widget(QLatin1String(name)); }
    QString Text(const char* name);
    // isHidden asks for the widget's own state, not whether its window is on screen, so the answer
    // stays usable after the window itself is hidden. A missing widget counts as not shown.
    bool Shown(const char* name) { return Widget(name) && !Widget(name)->isHidden(); }
    void Type(const QString& amount);
    // Calls the slot directly instead of pressing the button, so a click arrives even when the
    // button is disabled. That is how the tests reach the checks behind a disabled button.
    void Click(const char* name) { Dialog()->slot_PushButtonClicked(QLatin1String(name)); }
    // Filters what the spy has recorded since init or since its last clear. Events still waiting
    // in the event loop are not in it yet, hence the waiting checks around it.
    QList<SSentPacket> Sent(const QByteArray& tag) { return SentPackets(Events(*m_pSent), tag); }

    CLobbyFixture m_Fixture;
    // Listens to the lobby's signal, so cleanup releases it before the fixture stops.
    std::unique_ptr<QSignalSpy> m_pSent;
};

// The fixture is opened once for the whole run; init and cleanup only start and stop it. If
// opening fails, QtTest runs none of the tests.
void TestBeamDialog::initTestCase()
{
    QVERIFY(m_Fixture.Open());
    CEventAfterLogin::SetWaitTimeout(WaitMs);
}

// The user is logged in before the lobby window is created, and the spy comes last, so signals
// emitted while the lobby is being set up are not counted.
void TestBeamDialog::init()
{
    m_Fixture.Start();
    CUserInfo::GetInstance()->SetLoggedIn(QStringLiteral("zed"));
    m_Fixture.Lobby()->CreateLobby();
    m_pSent.reset(new QSignalSpy(m_Fixture.Lobby(), &CPluginInterfaceFunctions::signal_SendEvent));
}

// Runs after a failed test as well. A message box left open by an aborted row would otherwise be
// found by ShownMessageBox in the next one.
void TestBeamDialog::cleanup()
{
    m_pSent.reset();
    CloseMessageBoxes();
    m_Fixture.Stop();
}

void TestBeamDialog::cleanupTestCase()
{
    m_Fixture.Close();
}

CBeamDialogController* TestBeamDialog::Offer(const SOffer& offer)
{
    m_Fixture.Lobby()->ReceiveEvent(BeamEvent(Sabi(offer)));
    return Dialog();
}

QString TestBeamDialog::Text(const char* name)
{
    QWidget* pWidget = Widget(name);
    if (auto* pLabel = qobject_cast<QLabel*>(pWidget))
        return pLabel->text();
    if (auto* pEdit = qobject_cast<QLineEdit*>(pWidget))
        return pEdit->text();
    if (auto* pButton = qobject_cast<QPushButton*>(pWidget))
        return pButton->text();
    return QStringLiteral("<none>");
}

// Sets the text as a user would leave it, in whole units: "150" stands for 15000. A failing
// QVERIFY leaves only this helper; the calling test records the failure and goes on.
void TestBeamDialog::Type(const QString& amount)
{
    auto* pEdit = qobject_cast<QLineEdit*>(Widget("LE_BuyInAmount"));
    QVERIFY(pEdit);
    pEdit->setText(amount);
}

void TestBeamDialog::fills_data()
{
    QTest::addColumn<char>("beamMoney");
    QTest::addColumn<quint32>("rate");
    QTest::newRow("one currency: no equates rows") << 'R' << 10000u;
    QTest::newRow("rate 5000: half the balance, twice the amount") << 'E' << 5000u;
}

// The account is always in 'R'. In the second row the balance 2000 becomes 2000 x 5000 / 10000 =
// 1000 at the beam, and the minimum of 100 costs 100 x 10000 / 5000 = 200 in the account.
void TestBeamDialog::fills()
{
    QFETCH(char, beamMoney);
    QFETCH(quint32, rate);
    SOffer offer;
    offer.beamMoney = beamMoney;
    offer.rate = rate;
    offer.balance = 2000;
    offer.minBuyIn = 100;
    offer.maxBuyIn = 900;
    QVERIFY(Offer(offer));
    QVERIFY(Dialog()->IsWindowVisible());
    // Decides whether the second currency appears at all: its four widgets are expected to be
    // shown or hidden together.
    const bool different = beamMoney != 'R';
    auto money = [](char type, quint32 value) { return Globals::MoneyToString(type, value, true); };
    QCOMPARE(Text("LB_MainCurrencyAmount"), money('R', 2000));
    for (const char* name : {"LB_EquatesCurrency", "LB_EquatesCurrencyAmount", "LB_Equates", "LE_EquatesAmount"})
        QCOMPARE(Shown(name), different);
    // The amount starts at the minimum; the button names the total and,
    // in another currency, what it costs in the account's.
    QCOMPARE(Text("LE_BuyInAmount"), Globals::MoneyToString(beamMoney, 100, false));
    QVERIFY(Widget("PB_BuyIn")->isEnabled());
    QString button = QStringLiteral("Buy-in ") + money(beamMoney, 100);
    if (different) {
        QCOMPARE(Dialog()->GetBalance(), 1000u);
        QCOMPARE(Text("LB_EquatesCurrencyAmount"), money(beamMoney, 1000));
        QCOMPARE(Text("LE_EquatesAmount"), money('R', 200));
        button += QStringLiteral(" [") + money('R', 200) + QStringLiteral("]");
    } else {
        QCOMPARE(Dialog()->GetBalance(), 2000u);
    }
    QCOMPARE(Text("PB_BuyIn").trimmed(), button);
    // The default offer asks for no password, so the field is hidden, yet it exists and already
    // masks its input.
    QVERIFY(!Shown("LE_Password"));
    QCOMPARE(qobject_cast<QLineEdit*>(Widget("LE_Password"))->echoMode(), QLineEdit::Password);
}

void TestBeamDialog::sessions_data()
{
    QTest::addColumn<quint8>("maximum");
    QTest::addColumn<bool>("shown");
    QTest::addColumn<QString>("afterPlus");
    QTest::addColumn<bool>("plusEnabled");
    // A maximum of 0 has to behave like 1: no session widgets, and the count stays at one.
    QTest::newRow("maximum 0 is one session") << quint8(0) << false << "1" << false;
    QTest::newRow("maximum 1") << quint8(1) << false << "1" << false;
    QTest::newRow("maximum 3") << quint8(3) << true << "3" << false;
}

// Five clicks go beyond each maximum in the table, so the count must stop by itself: with a
// maximum of 3 it goes 1, 2, 3, 3, 3, 3. Five clicks back must stop at 1. Since Click bypasses the
// disabled state, the limit is checked in the slot and not only on the button.
void TestBeamDialog::sessions()
{
    QFETCH(quint8, maximum);
    QFETCH(bool, shown);
    QFETCH(QString, afterPlus);
    QFETCH(bool, plusEnabled);
    SOffer offer;
    offer.sessions = maximum;
    QVERIFY(Offer(offer));
    for (const char* name : {"LB_Sessions", "PB_SessionsMinus", "LE_Sessions", "PB_SessionsPlus"})
        QCOMPARE(Shown(name), shown);
    QVERIFY(!Widget("PB_SessionsMinus")->isEnabled());
    for (int i = 0; i < 5; ++i)
        Click("PB_SessionsPlus");
    QCOMPARE(Text("LE_Sessions"), afterPlus);
    QCOMPARE(Widget("PB_SessionsPlus")->isEnabled(), plusEnabled);
    // The total on the button counts every session.
    QCOMPARE(Text("PB_BuyIn").trimmed(),
             QStringLiteral("Buy-in ") + Globals::MoneyToString('R', 1000 * afterPlus.toInt(), true));
    for (int i = 0; i < 5; ++i)
        Click("PB_SessionsMinus");
    QCOMPARE(Text("LE_Sessions"), QStringLiteral("1"));
}

// With the default minimum of 1000, "5" is 500 and too low; "201" is 20100 and just over the
// maximum of 20000. Three sessions of "200" cost 60000, which fails against a balance of 50000 and
// passes at exactly 60000.
void TestBeamDialog::checkBuyin_data()
{
    QTest::addColumn<quint32>("balance");
    QTest::addColumn<quint32>("maxBuyIn");
    QTest::addColumn<quint8>("sessions");
    QTest::addColumn<QString>("amount");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("reason");
    QTest::newRow("within everything") << 500000u << 20000u << quint8(1) << "50" << true << "";
    QTest::newRow("not a number") << 500000u << 20000u << quint8(1) << "ten" << false << "INTEGRAL_NUMBER";
    QTest::newRow("below the minimum") << 500000u << 20000u << quint8(1) << "5" << false << "MINBUYIN";
    QTest::newRow("above the maximum") << 500000u << 20000u << quint8(1) << "201" << false << "MAXBUYIN";
    QTest::newRow("three sessions over the balance")
        << 50000u << 20000u << quint8(3) << "200" << false << "BUYINDLG_NOTENOUGHCASH";
    QTest::newRow("three sessions within the balance") << 60000u << 20000u << quint8(3) << "200" << true << "";
    // 3 x 2,000,000,000 wraps to 1,705,032,704 in 32 bits, below the balance.
    QTest::newRow("3 x 2,000,000,000 does not wrap")
        << 4000000000u << 2100000000u << quint8(3) << "20000000" << false << "BUYINDLG_NOTENOUGHCASH";
}

// The offer allows three sessions in each row; the row's own number is reached by clicking plus,
// starting from one. CheckBuyin and the button's enabled state have to agree on the result.
void TestBeamDialog::checkBuyin()
{
    QFETCH(quint32, balance);
    QFETCH(quint32, maxBuyIn);
    QFETCH(quint8, sessions);
    QFETCH(QString, amount);
    QFETCH(bool, ok);
    QFETCH(QString, reason);
    SOffer offer;
    offer.balance = balance;
    offer.maxBuyIn = maxBuyIn;
    offer.sessions = 3;
    QVERIFY(Offer(offer));
    for (int i = 1; i < sessions; ++i)
        Click("PB_SessionsPlus");
    QCOMPARE(Dialog()->GetSessionCount(), sessions);
    Type(amount);
    CTranslationItem why;
    QCOMPARE(Dialog()->CheckBuyin(why), ok);
    QCOMPARE(Widget("PB_BuyIn")->isEnabled(), ok);
    if (!ok) {
        // The two limit messages are put together from a translated text and the amount, so they
        // are compared as text. The other reasons are plain translation keys and are compared as
        // such, regardless of case.
        if (reason == QLatin1String("MINBUYIN") || reason == QLatin1String("MAXBUYIN")) {
            CTranslationItem limit;
            limit.SetTranslationKey(reason, QStringLiteral("PKRT"));
            const quint32 value = reason == QLatin1String("MINBUYIN") ? offer.minBuyIn : offer.maxBuyIn;
            QCOMPARE(why.GetTranslatedText(),
                     limit.GetTranslatedText() + QLatin1Char(' ') + Globals::MoneyToString('R', value, true));
        } else {
            QCOMPARE(why.GetTranslationKey().toUpper(), reason);
        }
        // The button shows the reason; a click that reaches it anyway sends
        // nothing and says why.
        QCOMPARE(Text("PB_BuyIn"), why.GetTranslatedText());
        Click("PB_BuyIn");
        // Lets queued work run first; without it a request sent a little later would slip past the
        // check for none.
        SpinEventLoop();
        QCOMPARE(Sent("CRBA").size(), 0);
        QCOMPARE(ShownMessageBox().value(1), why.GetTranslatedText());
    }
}

void TestBeamDialog::buyInRequest_data()
{
    QTest::addColumn<bool>("password");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QByteArray>("sent");
    // What was typed into the hidden field must not leave the client: the twelve bytes are zeros
    // although "secret" was entered.
    QTest::newRow("no password asked: twelve zeros") << false << "secret" << QByteArray(12, '\0');
    QTest::newRow("short password, zero-padded") << true << "pw" << QByteArray("pw") + QByteArray(10, '\0');
    QTest::newRow("long password cut to twelve") << true << "abcdefghijklmnop" << QByteArray("abcdefghijkl");
}

// Top-up rules, password, two sessions and an amount are set before the click, because the request
// is built from all of them. The amount in the packet is that of one session, 15000, not the 30000
// for both.
void TestBeamDialog::buyInRequest()
{
    QFETCH(bool, password);
    QFETCH(QString, typed);
    QFETCH(QByteArray, sent);
    CAutoTopUpModel::SAutoTopUp rules;
    rules.OtherLimits.bEnabled = true;
    rules.OtherLimits.iLowerLimitStep = 5;
    rules.OtherLimits.iTarget = CAutoTopUpModel::T_TableMaximum;
    CAutoTopUpModel::GetInstance()->SetAutoTopUp(rules, false);
    SOffer offer;
    offer.password = password;
    offer.sessions = 2;
    QVERIFY(Offer(offer));
    QCOMPARE(Shown("LE_Password"), password);
    qobject_cast<QLineEdit*>(Widget("LE_Password"))->setText(typed);
    Click("PB_SessionsPlus");
    Type(QStringLiteral("150"));
    Click("PB_BuyIn");
    QVERIFY(Dialog()->IsWaitingForResponse());
    // While the answer is awaited the whole window is disabled, which keeps the user from sending
    // a second request.
    QVERIFY(!Dialog()->GetBeamView()->GetDynamicWidget()->window()->isEnabled());
    QTRY_COMPARE_WITH_TIMEOUT(Sent("CRBA").size(), 1, WaitMs);
    const SSentPacket packet = Sent("CRBA").first();
    QCOMPARE(packet.group, QStringLiteral("BEAM"));
    QCOMPARE(packet.moduleID, 1);
    QCOMPARE(packet.targetID, BeamA);
    const QByteArray expected = CWireWriter()
                                    .WriteTag("CRBA")
                                    .WriteU32(BeamA)
                                    .WriteU8(2)
                                    .WriteU32(15000)
                                    .WriteBytes(sent)
                                    .WriteU32(7500)
                                    .WriteU32(offer.tableMax)
                                    .Data();
    // 4 + 4 + 1 + 4 + 12 + 4 + 4 = 33 bytes. The size is compared on its own first, so a missing
    // or extra field shows up as a length and not as a byte difference.
    QCOMPARE(packet.payload.size(), 33);
    QCOMPARE(packet.payload, expected);
    // The model is a singleton and outlives the row, so the default rules are put back for the
    // tests that follow.
    CAutoTopUpModel::GetInstance()->SetAutoTopUp(CAutoTopUpModel::SAutoTopUp(), false);
}

void TestBeamDialog::tablesOpened_data()
{
    QTest::addColumn<QList<quint32>>("tables");
    QTest::newRow("two tables") << QList<quint32>{1001, 1002};
    QTest::newRow("none") << QList<quint32>{};
}

// Code 0 opens one table per id, in the order of the packet, while the event is being handled. The
// dialog itself goes later, from the event loop, hence the waiting check on the QPointer. An empty
// list is still a success: the dialog closes and no "BBYC" is sent.
void TestBeamDialog::tablesOpened()
{
    QFETCH(QList<quint32>, tables);
    QVERIFY(Offer(SOffer()));
    QPointer<CBeamDialogController> pDialog = Dialog();
    Click("PB_BuyIn");
    m_Fixture.Lobby()->ReceiveEvent(BeamEvent(Sbas(BeamA, 0, tables)));
    QVERIFY(!pDialog->IsWaitingForResponse());
    QList<QByteArray> opened;
    for (const CEvent& e : Events(*m_pSent)) {
        if (e.Tag1Text() == QLatin1String("PKRT") && e.Tag2Text() == QLatin1String("OPEN"))
            opened << e.data;
    }
    QCOMPARE(opened.size(), tables.size());
    // The size was compared just before and a mismatch leaves the test there, so the index stays
    // in range.
    for (int i = 0; i < tables.size(); ++i)
        QCOMPARE(opened.at(i).left(4), CWireWriter().WriteU32(tables.at(i)).Data());
    QTRY_VERIFY_WITH_TIMEOUT(!pDialog, WaitMs);
    QCOMPARE(Sent("BBYC").size(), 0);
}

// The rows fall into two groups. Codes 4, 5 and 6 can be corrected by the user: the window stays
// and closing the box asks for the offer again with "CRBI". The others hide the window, and
// closing the box gives the beam up with "BBYC". In the text column the first line is a
// translation key, the rest the server's words.
void TestBeamDialog::errors_data()
{
    QTest::addColumn<QByteArray>("tag");
    QTest::addColumn<quint8>("code");
    QTest::addColumn<QByteArray>("extra");
    QTest::addColumn<bool>("hidden");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("onClose");
    QTest::newRow("SABI 1") << QByteArray("SABI") << quint8(1) << QByteArray() << true << "FAIL" << QByteArray("BBYC");
    QTest::newRow("SBAS 2") << QByteArray("SBAS") << quint8(2) << QByteArray() << true << "NLGN" << QByteArray("BBYC");
    QTest::newRow("SBAS 3") << QByteArray("SBAS") << quint8(3) << QByteArray() << true << "BEAMREGFAILED_FULL"
                            << QByteArray("BBYC");
    QTest::newRow("SBAS 4 keeps the window") << QByteArray("SBAS") << quint8(4) << QByteArray() << false
                                             << "TOURNREGFAILED_WRONGPASSWORD" << QByteArray("CRBI");
    QTest::newRow("SBAS 5") << QByteArray("SBAS") << quint8(5) << QByteArray() << false << "NECASH"
                            << QByteArray("CRBI");
    QTest::newRow("SBAS 6 with the server's words")
        << QByteArray("SBAS") << quint8(6) << ErrorText("<b>at most</b> 200") << false << "BAHIGH\n<b>at most</b> 200"
        << QByteArray("CRBI");
    QTest::newRow("SBAS 7") << QByteArray("SBAS") << quint8(7) << QByteArray() << true << "FAIL" << QByteArray("BBYC");
    QTest::newRow("a count past the end reads no words")
        << QByteArray("SBAS") << quint8(5) << ErrorText("abc", 200) << false << "NECASH" << QByteArray("CRBI");
    // Two count bytes and at least one character make three. The explicit size 2 is needed because
    // the second byte is a zero, which would end the string.
    QTest::newRow("fewer than three bytes are no words")
        << QByteArray("SBAS") << quint8(5) << QByteArray("\x01\x00", 2) << false << "NECASH" << QByteArray("CRBI");
    QTest::newRow("unknown code: no box, gone") << QByteArray("SBAS") << quint8(99) << QByteArray() << true << ""
                                                << QByteArray("BBYC");
}

// Drives one row from the offer through the error and the message box to the packet sent on
// closing it.
void TestBeamDialog::errors()
{
    QFETCH(QByteArray, tag);
    QFETCH(quint8, code);
    QFETCH(QByteArray, extra);
    QFETCH(bool, hidden);
    QFETCH(QString, text);
    QFETCH(QByteArray, onClose);
    QVERIFY(Offer(SOffer()));
    QPointer<CBeamDialogController> pDialog = Dialog();
    // "SBAS" is only taken while a buy-in is waiting, as answerWithoutBuyIn shows, so the click
    // has to come first. The spy is cleared afterwards to drop the request itself.
    if (tag == "SBAS")
        Click("PB_BuyIn");
    m_pSent->clear();
    if (tag == "SABI") {
        SOffer failed;
        failed.code = code;
        m_Fixture.Lobby()->ReceiveEvent(BeamEvent(Sabi(failed, extra)));
    } else {
        m_Fixture.Lobby()->ReceiveEvent(BeamEvent(Sbas(BeamA, code, {}, extra)));
    }
    if (text.isEmpty()) {
        // No message: handled at once as a closed one.
        QVERIFY(ShownMessageBox().isEmpty());
    } else {
        QVERIFY(pDialog);
        QCOMPARE(pDialog->IsWindowVisible(), !hidden);
        QStringList lines = text.split(QLatin1Char('\n'));
        CTranslationItem key;
        // The keys live in two areas: FAIL and BAHIGH in "PKRT", the other ones used here in
        // "CORE".
        const QString area = QStringList{"FAIL", "BAHIGH"}.contains(lines.first()) ? "PKRT" : "CORE";
        key.SetTranslationKey(lines.first(), area);
        lines[0] = key.GetTranslatedText();
        QCOMPARE(ShownMessageBox().value(1), lines.join(QLatin1Char('\n')));
        // Neither packet may go out while the box is open; closing it is what triggers the one
        // named in onClose.
        QCOMPARE(Sent("CRBI").size() + Sent("BBYC").size(), 0);
        MessageBoxButton("PB_MBOK")->click();
    }
    QTRY_COMPARE_WITH_TIMEOUT(Sent(onClose).size(), 1, WaitMs);
    // Checked after the expected packet has arrived: the error leads to one of the two, not to
    // both.
    QCOMPARE(Sent(onClose == "CRBI" ? "BBYC" : "CRBI").size(), 0);
    if (onClose == "BBYC")
        QTRY_VERIFY_WITH_TIMEOUT(!pDialog, WaitMs);
    else
        QVERIFY(pDialog);
}

// Without an answer the dialog ends like a failed buy-in: message, hidden window, and "BBYC" once
// the box is closed.
void TestBeamDialog::timeOut()
{
    QVERIFY(Offer(SOffer()));
    QPointer<CBeamDialogController> pDialog = Dialog();
    QCOMPARE(pDialog->GetResponseTimer()->interval(), 10000);
    QVERIFY(pDialog->GetResponseTimer()->isSingleShot());
    // The timer itself ends the wait, only sooner.
    pDialog->GetResponseTimer()->setInterval(1);
    Click("PB_BuyIn");
    // The click starts the wait and the timer fires from the event loop, so the box can only
    // appear while events are processed.
    QTRY_VERIFY_WITH_TIMEOUT(!ShownMessageBox().isEmpty(), WaitMs);
    CTranslationItem fail;
    fail.SetTranslationKey(QStringLiteral("FAIL"), QStringLiteral("PKRT"));
    QCOMPARE(ShownMessageBox().value(1), fail.GetTranslatedText());
    QVERIFY(!pDialog->IsWindowVisible());
    // The window was disabled for the wait and has to be enabled again even though it is hidden
    // now.
    QVERIFY(pDialog->GetBeamView()->GetDynamicWidget()->window()->isEnabled());
    QCOMPARE(Sent("BBYC").size(), 0);
    MessageBoxButton("PB_MBOK")->click();
    QTRY_COMPARE_WITH_TIMEOUT(Sent("BBYC").size(), 1, WaitMs);
    QCOMPARE(Sent("BBYC").first().payload, CWireWriter().WriteTag("BBYC").WriteU32(BeamA).Data());
    QTRY_VERIFY_WITH_TIMEOUT(!pDialog, WaitMs);
}

// A success for BeamB reaches a dialog that waits for BeamA. It must not pass as the answer to the
// own request: the packet sent names BeamA, and the dialog goes afterwards.
void TestBeamDialog::answerForAnotherBeam()
{
    QVERIFY(Offer(SOffer()));
    QPointer<CBeamDialogController> pDialog = Dialog();
    Click("PB_BuyIn");
    m_pSent->clear();
    // The dialog's own beam, still shown, is asked for again first.
    m_Fixture.Lobby()->ReceiveEvent(BeamEvent(Sbas(BeamB, 0, {})));
    QTRY_COMPARE_WITH_TIMEOUT(Sent("CRBI").size(), 1, WaitMs);
    QCOMPARE(Sent("CRBI").first().payload, CWireWriter().WriteTag("CRBI").WriteU32(BeamA).Data());
    QTRY_VERIFY_WITH_TIMEOUT(!pDialog, WaitMs);
}

// The last column is the total of opened tables over the whole row. The same answer twice gives 2
// and not 4, because the first one ends the wait.
void TestBeamDialog::answerWithoutBuyIn_data()
{
    QTest::addColumn<bool>("buyIn");
    QTest::addColumn<bool>("firstAnswer");
    QTest::addColumn<bool>("waitTillGone");
    QTest::addColumn<int>("opened");
    QTest::newRow("no buy-in sent") << false << false << false << 0;
    QTest::newRow("the same answer twice") << true << true << false << 2;
    QTest::newRow("after the dialog went") << true << true << true << 2;
}

void TestBeamDialog::answerWithoutBuyIn()
{
    QFETCH(bool, buyIn);
    QFETCH(bool, firstAnswer);
    QFETCH(bool, waitTillGone);
    QFETCH(int, opened);
    QVERIFY(Offer(SOffer()));
    QPointer<CBeamDialogController> pDialog = Dialog();
    if (buyIn)
        Click("PB_BuyIn");
    const QByteArray answer = Sbas(BeamA, 0, {1001, 1002});
    if (firstAnswer)
        m_Fixture.Lobby()->ReceiveEvent(BeamEvent(answer));
    // Only the last row runs the event loop until the dialog is deleted. In the row before it the
    // second answer follows immediately, with no event loop in between.
    if (waitTillGone)
        QTRY_VERIFY_WITH_TIMEOUT(!pDialog, WaitMs);
    // Taken before the second delivery, so the unrequested answer can be shown to leave the window
    // as it was. The pointer may be null here.
    const bool shown = pDialog && pDialog->IsWindowVisible();
    m_Fixture.Lobby()->ReceiveEvent(BeamEvent(answer));
    SpinEventLoop();
    QCOMPARE(Tags(Events(*m_pSent)).count(QStringLiteral("PKRT/OPEN")), opened);
    QCOMPARE(Sent("BBYC").size(), 0);
    if (!firstAnswer) {
        QVERIFY(pDialog);
        QCOMPARE(pDialog->IsWindowVisible(), shown);
    }
}

// Feeds each packet cut at each length from 0 up to one byte short of complete, and after each
// piece the dialog must still show BeamA and its minimum. BeamB has a different minimum, 4200, so
// a partly applied offer would be noticed.
void TestBeamDialog::everyPrefixChangesNothing()
{
    SOffer first;
    QVERIFY(Offer(first));
    QPointer<CBeamDialogController> pDialog = Dialog();
    SOffer second;
    second.beam = BeamB;
    second.minBuyIn = 4200;
    const QList<QByteArray> packets{Sabi(second), Sbas(BeamA, 0, {1001, 1002}), Sbas(BeamA, 6, {}, ErrorText("x"))};
    for (const QByteArray& packet : packets) {
        // An answer with an error code is complete after its 18 fixed bytes, since the server's
        // words are optional. Longer prefixes would be valid packets, so the loop stops before
        // them. An offer runs through all 42 bytes, the answer with two tables through 26.
        const int whole = packet.startsWith("SBAS") && packet.at(8) != 0 ? 18 : packet.size();
        for (int n = 0; n < whole; ++n) {
            m_Fixture.Lobby()->ReceiveEvent(BeamEvent(packet.left(n)));
            QVERIFY(pDialog);
            QCOMPARE(pDialog->GetBeamID(), BeamA);
            QCOMPARE(Text("LE_BuyInAmount"), Globals::MoneyToString('R', first.minBuyIn, false));
            QVERIFY(ShownMessageBox().isEmpty());
        }
    }
    SpinEventLoop();
    QVERIFY(pDialog);
    QCOMPARE(Tags(Events(*m_pSent)).count(QStringLiteral("PKRT/OPEN")), 0);
    // Bytes after a complete offer do not spoil it, and the open dialog is filled again for BeamB
    // instead of being replaced.
    m_Fixture.Lobby()->ReceiveEvent(BeamEvent(Sabi(second) + "more"));
    QCOMPARE(pDialog->GetBeamID(), BeamB);
    QCOMPARE(Text("LE_BuyInAmount"), Globals::MoneyToString('R', second.minBuyIn, false));
}

// init has already created a lobby window, so the fixture is restarted to get a lobby without one.
// The offer must still open a dialog, then as a window without a parent.
void TestBeamDialog::withoutLobbyWindow()
{
    m_Fixture.Stop();
    m_Fixture.Start();
    QVERIFY(!m_Fixture.Lobby()->GetLobbyIF());
    m_Fixture.Lobby()->ReceiveEvent(BeamEvent(Sabi(SOffer())));
    CBeamDialogController* pDialog = Dialog();
    QVERIFY(pDialog);
    QVERIFY(pDialog->IsWindowVisible());
    QVERIFY(!pDialog->GetBeamView()->GetDynamicWidget()->window()->parentWidget());
    // Other events of the group are not the dialog's.
    CEvent other = BeamEvent(QByteArray("ABIA") + QByteArray(67, '\0'));
    // The data has 71 bytes, the full size of an "ABIA", so it is refused for its tag and not for
    // being too short.
    QCOMPARE(pDialog->ProcessEvent(other), false);
}

// The class with Q_OBJECT is declared in this source file, so the generated moc code has to be
// included below it; otherwise its meta-object is missing when linking.
QTEST_MAIN(TestBeamDialog)
#include "tst_beamdialog.moc"
