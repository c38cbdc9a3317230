// The tournament registration: "IRFT", "URFT" and "CRFT" byte for byte, the
// readers of the six answers (and every prefix of them), the code tables,
// and the dialog with the real plug-in object: what an offer shows and
// enables, what each button sends, the answers' boxes and signals.
#include "CDynamicWidget.h"
#include "CEventAfterLogin.h"
#include "CLogCapture.h"
#include "CTrnRegistrationController.h"
#include "CTrnRegistrationView.h"
#include "CUserInfo.h"
#include "CWireWriter.h"
#include "GlobalsMoney.h"
#include "LobbyFixture.h"
#include "LobbyTestSetup.h"
#include "CThemeContainer.h"
#include "Themes.h"
#include "TrnLobbyFixtures.h"
#include "TrnRegistrationPackets.h"

#include <QFrame>
#include <QLabel>
#include <QLoggingCategory>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTextEdit>
#include <QTemporaryDir>
#include <QtTest>

using namespace LobbyTestSetup;
using namespace TrnRegistrationPackets;
using TrnLobbyFixtures::Key;
using TrnLobbyFixtures::Reply;

namespace {
constexpr int WaitMs = 5000;
constexpr quint32 Trn = 0x01020304;

struct SIrto
{
    quint32 id = Trn;
    char money = 'R';
    quint32 buyIn = 1000;
    quint32 pointsCost = 0;
    quint32 fee = 100;
    char accountMoney = 'R';
    quint32 balance = 5000;
    quint32 rate = 10000;
    quint32 points = 0;
    bool password = false;
    bool voucherUsable = false;
    QByteArray voucher;
    QByteArray note;
    quint32 rewardCost = 0;
    quint32 rewardPoints = 0;
    QByteArray fullName;
    // Lengths as announced; -1: the field's own size.
    int voucherLength = -1;
    int noteLength = -1;
    int fullNameLength = -1;
};

QByteArray Irto(const SIrto& o)
{
    return CWireWriter()
        .WriteTag("IRTO")
        .WriteU32(o.id)
        .WriteLatin1Fixed(QStringLiteral("Daily"), 25)
        .WriteTag("HOLD")
        .WriteU8('N')
        .WriteU8(quint8(o.money))
        .WriteU32(o.buyIn)
        .WriteU32(o.pointsCost)
        .WriteU32(o.fee)
        .WriteU8(quint8(o.accountMoney))
        .WriteU32(o.balance)
        .WriteU32(o.rate)
        .WriteU32(o.points)
        .WriteU8(o.password ? 1 : 0)
        .WriteU16(quint16(o.noteLength < 0 ? o.note.size() : o.noteLength))
        .WriteU8(o.voucherUsable ? 1 : 0)
        .WriteU8(quint8(o.voucherLength < 0 ? o.voucher.size() : o.voucherLength))
        .WriteBytes(o.voucher)
        .WriteBytes(o.note)
        .WriteU32(o.rewardCost)
        .WriteU32(o.rewardPoints)
        .WriteU16(quint16(o.fullNameLength < 0 ? o.fullName.size() : o.fullNameLength))
        .WriteBytes(o.fullName)
        .Data();
}

QByteArray Refusal(const char (&tag)[5], const QByteArray& code, quint32 id = Trn)
{
    return CWireWriter().WriteTag(tag).WriteU32(id).WriteBytes(code.leftJustified(4, '\0', true)).Data();
}

QByteArray Crtf(const QByteArray& code, const QByteArray& extra)
{
    return CWireWriter(Refusal("CRTF", code)).WriteU16(quint16(extra.size())).WriteBytes(extra).Data();
}

QByteArray Done(const char (&tag)[5], quint32 id = Trn)
{
    return CWireWriter().WriteTag(tag).WriteU32(id).Data();
}

QString Points(quint32 value)
{
    return Globals::MoneyToString('S', value, true);
}
} // namespace

class TestTrnRegistration : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    // The packets alone.
    void requests();
    void completeRegistration_data();
    void completeRegistration();
    void offerSizes_data();
    void offerSizes();
    void offerFields();
    void refusalSizes_data();
    void refusalSizes();
    void codeTables_data();
    void codeTables();

    // The dialog.
    void offerShows_data();
    void offerShows();
    void noteKeptAndSafe();
    void buttonsSend_data();
    void buttonsSend();
    void completeNeedsLogin();
    void refusalBoxes_data();
    void refusalBoxes();
    void pointsRule_data();
    void pointsRule();
    void pointsRuleBeforeAnyOffer();
    void pointsShowInHundredths_data();
    void pointsShowInHundredths();
    void registered();
    void unregistered();
    void everyPrefixChangesNothing();
    void passwordKeptThroughNewForm();
    void deletedByListener();

private:
    CTrnRegistrationController* Dialog();
    QWidget* Widget(const char* name) { return m_pDialog->GetView()->Widget(QLatin1String(name)); }
    QString Text(const char* name);
    bool Shown(const char* name) { return Widget(name) && !Widget(name)->isHidden(); }
    bool Enabled(const char* name) { return Widget(name) && Widget(name)->isEnabled(); }
    QList<SSentPacket> Sent(const QByteArray& tag) { return SentPackets(Events(*m_pSent), tag); }

    CLobbyFixture m_Fixture;
    std::unique_ptr<QSignalSpy> m_pSent;
    QPointer<CTrnRegistrationController> m_pDialog;
    std::unique_ptr<QWidget> m_pParent;
};

void TestTrnRegistration::initTestCase()
{
    QVERIFY(m_Fixture.Open());
    CEventAfterLogin::SetWaitTimeout(WaitMs);
}

void TestTrnRegistration::init()
{
    m_Fixture.Start();
    CUserInfo::GetInstance()->SetLoggedIn(QStringLiteral("zed"));
    m_pSent.reset(new QSignalSpy(m_Fixture.Lobby(), &CPluginInterfaceFunctions::signal_SendEvent));
    m_pParent.reset(new QWidget);
}

void TestTrnRegistration::cleanup()
{
    delete m_pDialog;
    m_pSent.reset();
    CloseMessageBoxes();
    m_pParent.reset();
    m_Fixture.Stop();
}

void TestTrnRegistration::cleanupTestCase()
{
    m_Fixture.Close();
}

CTrnRegistrationController* TestTrnRegistration::Dialog()
{
    if (!m_pDialog)
        m_pDialog = new CTrnRegistrationController(Trn, m_pParent.get(), m_pParent.get());
    return m_pDialog;
}

QString TestTrnRegistration::Text(const char* name)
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

void TestTrnRegistration::requests()
{
    QCOMPARE(BuildRequest("IRFT", 0x01020304), QByteArray("IRFT\x04\x03\x02\x01", 8));
    QCOMPARE(BuildRequest("URFT", 7), QByteArray("URFT\x07\x00\x00\x00", 8));
}

void TestTrnRegistration::completeRegistration_data()
{
    QTest::addColumn<QString>("password");
    QTest::addColumn<QByteArray>("field");
    QTest::newRow("abc: three bytes, nine zeros") << "abc" << QByteArray("abc") + QByteArray(9, '\0');
    QTest::newRow("empty: twelve zeros") << "" << QByteArray(12, '\0');
    QTest::newRow("14 characters: the first twelve") << "abcdefghijklmn" << QByteArray("abcdefghijkl");
    QTest::newRow("euro sign outside Latin-1 becomes ?") << QString::fromUtf8("\xe2\x82\xac" "x")
                                                         << QByteArray("?x") + QByteArray(10, '\0');
    QTest::newRow("Latin-1 e acute stays one byte") << QString::fromUtf8("\xc3\xa9")
                                                    << QByteArray("\xe9") + QByteArray(11, '\0');
}

void TestTrnRegistration::completeRegistration()
{
    QFETCH(QString, password);
    QFETCH(QByteArray, field);
    const QByteArray expected = QByteArray("CRFT\x04\x03\x02\x01\x02", 9) + field;
    QCOMPARE(BuildCompleteRegistration(Trn, PK_Voucher, password), expected);
    QCOMPARE(expected.size(), CompleteRequestSize);
}

void TestTrnRegistration::offerSizes_data()
{
    QTest::addColumn<QByteArray>("payload");
    QTest::addColumn<bool>("taken");
    SIrto o;
    QTest::newRow("79 bytes, no voucher, note or name: taken") << Irto(o) << true;
    QTest::newRow("68 bytes: refused") << Irto(o).left(68) << false;
    QTest::newRow("69 bytes: the reward points missing, refused") << Irto(o).left(69) << false;
    QTest::newRow("78 bytes: refused") << Irto(o).left(78) << false;
    SIrto v = o;
    v.voucher = "Sunday";
    v.note = "<b>Hi</b>";
    v.fullName = "Daily Deep Stack";
    QTest::newRow("with voucher, note and name: taken") << Irto(v) << true;
    SIrto vOver = v;
    vOver.voucherLength = 200;
    QTest::newRow("V past the end") << Irto(vOver) << false;
    SIrto nOver = v;
    nOver.noteLength = 60000;
    QTest::newRow("N past the end") << Irto(nOver) << false;
    SIrto mOver = v;
    mOver.fullNameLength = 17;
    QTest::newRow("M one past the end") << Irto(mOver) << false;
    QTest::newRow("another tag") << QByteArray("IRTF") + Irto(o).mid(4) << false;
}

void TestTrnRegistration::offerSizes()
{
    QFETCH(QByteArray, payload);
    QFETCH(bool, taken);
    SOffer offer;
    QCOMPARE(SOffer::Read(payload, offer), taken);
    if (!taken)
        QCOMPARE(offer.buyIn, 0u);
}

void TestTrnRegistration::offerFields()
{
    SIrto o;
    o.money = 'E';
    o.buyIn = 0x11223344;
    o.pointsCost = 500;
    o.fee = 77;
    o.accountMoney = 'D';
    o.balance = 999;
    o.rate = 12345;
    o.points = 120;
    o.password = true;
    o.voucherUsable = true;
    o.voucher = "V1";
    o.note = "note\0hidden";
    o.note = QByteArray("no\0te", 5);
    o.rewardCost = 40;
    o.rewardPoints = 41;
    o.fullName = QString::fromUtf8("Caf\xc3\xa9 Cup").toUtf8();
    SOffer offer;
    QVERIFY(SOffer::Read(Irto(o), offer));
    QCOMPARE(offer.tournamentID, Trn);
    QCOMPARE(offer.name, QStringLiteral("Daily"));
    QCOMPARE(offer.gameType, QStringLiteral("HOLD"));
    QCOMPARE(offer.limitType, 'N');
    QCOMPARE(offer.moneyType, 'E');
    QCOMPARE(offer.buyIn, 0x11223344u);
    QCOMPARE(offer.pointsCost, 500u);
    QCOMPARE(offer.fee, 77u);
    QCOMPARE(offer.accountMoneyType, 'D');
    QCOMPARE(offer.accountBalance, 999u);
    QCOMPARE(offer.exchangeRate, 12345u);
    QCOMPARE(offer.pointsBalance, 120u);
    QVERIFY(offer.passwordRequired);
    QVERIFY(offer.voucherUsable);
    QVERIFY(offer.voucherOffered);
    QCOMPARE(offer.voucherName, QStringLiteral("V1"));
    // A zero byte ends the note; the fields after it still come from their
    // announced places.
    QCOMPARE(offer.note, QStringLiteral("no"));
    QCOMPARE(offer.rewardPointsCost, 40u);
    QCOMPARE(offer.rewardPointsBalance, 41u);
    QCOMPARE(offer.fullName, QString::fromUtf8("Caf\xc3\xa9 Cup"));
}

void TestTrnRegistration::refusalSizes_data()
{
    QTest::addColumn<QByteArray>("payload");
    QTest::addColumn<bool>("exact");
    QTest::addColumn<bool>("withMessage");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("extra");
    QTest::newRow("12 bytes") << Refusal("IRTF", "FULL") << true << true << "FULL" << "";
    QTest::newRow("11 bytes") << Refusal("IRTF", "FULL").left(11) << false << false << "" << "";
    QTest::newRow("13 bytes: the length cut short, no message")
        << Refusal("CRTF", "FPAS") + QByteArray(1, '\x05') << false << true << "FPAS" << "";
    QTest::newRow("with a message") << Crtf("FPAS", "try again") << false << true << "FPAS" << "try again";
    QTest::newRow("message length past the end takes what is there")
        << Refusal("CRTF", "FPAS") + QByteArray("\x40\x00" "abc", 5) << false << true << "FPAS" << "abc";
    QTest::newRow("a zero inside the code shortens it") << Refusal("URTF", QByteArray("NR\0G", 4)) << true << true
                                                        << "NR" << "";
}

void TestTrnRegistration::refusalSizes()
{
    QFETCH(QByteArray, payload);
    QFETCH(bool, exact);
    QFETCH(bool, withMessage);
    QFETCH(QString, code);
    QFETCH(QString, extra);
    SRefusal refusal;
    QCOMPARE(SRefusal::Read(payload, refusal), exact);
    if (exact)
        QCOMPARE(refusal.code, code);
    QCOMPARE(SRefusal::ReadWithMessage(payload, refusal), withMessage);
    if (withMessage) {
        QCOMPARE(refusal.code, code);
        QCOMPARE(refusal.extraMessage, extra);
    }
}

void TestTrnRegistration::codeTables_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("area");
    QTest::addColumn<bool>("already");
    QTest::addColumn<bool>("points");
    const int pre = RK_PreRegistration;
    const int complete = RK_CompleteRegistration;
    const int un = RK_UnRegistration;
    const QString trn = QStringLiteral("TRNLOBBY");
    const QString core = QStringLiteral("CORE");
    struct SRow
    {
        int kind;
        const char* code;
        const char* key;
        QString area;
        bool already;
        bool points;
    };
    const SRow rows[] = {
        {pre, "FULL", "TOURNREGFAILED_FULL", trn, false, false},
        {pre, "FSTS", "TOURNREGFAILED_NOTREGISTERING", trn, false, false},
        {pre, "NLGN", "NLGN", core, false, false},
        {pre, "AHST", "", trn, true, false},
        {pre, "IPNA", "TOURNREGFAILED_IPNA", trn, false, false},
        {pre, "NVAL", "TOURNREGFAILED_NVAL", trn, false, false},
        {pre, "NOUS", "TOURNREGFAILED_NOUS", trn, false, false},
        {pre, "NQLY", "TOURNREGFAILED_NQLY", trn, false, false},
        {pre, "XXXX", "TOURNREGFAILED_ERROR", trn, false, false},
        {pre, "full", "TOURNREGFAILED_ERROR", trn, false, false},
        {complete, "FULL", "TOURNREGFAILED_FULL", trn, false, false},
        {complete, "FSTS", "TOURNREGFAILED_NOTREGISTERING", trn, false, false},
        {complete, "NMNY", "TOURNREGFAILED_NOMONEY", trn, false, false},
        {complete, "AHST", "", trn, true, false},
        {complete, "NRMA", "TOURNREGFAILED_NEEDREALMONEYACCOUNT", trn, false, false},
        {complete, "IPNA", "TOURNREGFAILED_IPNA", trn, false, false},
        {complete, "NVCH", "TOURNREGFAILED_NEEDVOUCHER", trn, false, false},
        {complete, "NMEM", "TOURNREGFAILED_NOTMEMBER", trn, false, false},
        {complete, "NFDP", "TOURNREGFAILED_NEEDFIRSTDEPOSIT", trn, false, false},
        {complete, "NQLY", "", trn, false, true},
        {complete, "NPTS", "", trn, false, true},
        {complete, "2MNY", "TOURNREGFAILED_TOOMANYSAGOS", trn, false, false},
        {complete, "FPAS", "TOURNREGFAILED_WRONGPASSWORD", core, false, false},
        {complete, "NLGN", "TOURNREGFAILED_ERROR", trn, false, false},
        {complete, "", "TOURNREGFAILED_ERROR", trn, false, false},
        {un, "NREG", "TOURNUNREGFAILED_NOTREGISTERED", trn, false, false},
        {un, "FSTS", "TOURNUNREGFAILED_NOTREGISTERING", trn, false, false},
        {un, "NLGN", "NLGN", core, false, false},
        {un, "ERRO", "TOURNUNREGFAILED_ERROR", trn, false, false},
        {un, "CUNR", "TOURNUNREGFAILED_CANNOTUNREG", trn, false, false},
        {un, "AHST", "TOURNREGFAILED_ERROR", trn, false, false},
        {un, "XXXX", "TOURNREGFAILED_ERROR", trn, false, false},
    };
    for (const SRow& row : rows) {
        QTest::addRow("%s %s", row.kind == pre ? "IRTF" : row.kind == complete ? "CRTF" : "URTF", row.code)
            << row.kind << QString::fromLatin1(row.code) << QString::fromLatin1(row.key) << row.area << row.already
            << row.points;
    }
}

void TestTrnRegistration::codeTables()
{
    QFETCH(int, kind);
    QFETCH(QString, code);
    QFETCH(QString, key);
    QFETCH(QString, area);
    QFETCH(bool, already);
    QFETCH(bool, points);
    const SRefusalText text = RefusalText(ERefusalKind(kind), code);
    QCOMPARE(text.key, key);
    if (!key.isEmpty())
        QCOMPARE(text.area, area);
    QCOMPARE(text.alreadyRegistered, already);
    QCOMPARE(text.pointsRule, points);
    QCOMPARE(RefusalTitleKey(ERefusalKind(kind)),
             kind == RK_UnRegistration ? QStringLiteral("TOURNUNREGFAILED_TITLE")
                                       : QStringLiteral("TOURNREGFAILED_TITLE"));
    // Every text a box can show has an English text.
    if (!key.isEmpty())
        QVERIFY2(Key(key, area) != key, qPrintable(key));
}

void TestTrnRegistration::offerShows_data()
{
    QTest::addColumn<quint32>("buyIn");
    QTest::addColumn<quint32>("fee");
    QTest::addColumn<quint32>("balance");
    QTest::addColumn<char>("accountMoney");
    QTest::addColumn<quint32>("rate");
    QTest::addColumn<quint32>("pointsCost");
    QTest::addColumn<quint32>("points");
    QTest::addColumn<quint32>("rewardCost");
    QTest::addColumn<quint32>("rewardPoints");
    QTest::addColumn<bool>("voucherOffered");
    QTest::addColumn<bool>("voucherHeld");
    // Shown and enabled, in the order cash, points, reward points, voucher,
    // free: "11" shown and enabled, "10" shown and disabled, "00" hidden.
    QTest::addColumn<QString>("state");
    QTest::newRow("balance equal to the total: cash enabled")
        << 900u << 100u << 1000u << 'R' << 10000u << 0u << 0u << 0u << 0u << false << false << "11 00 00 00 00";
    QTest::newRow("one below the total: cash disabled")
        << 900u << 100u << 999u << 'R' << 10000u << 0u << 0u << 0u << 0u << false << false << "10 00 00 00 00";
    // Without a rate the price in the account's money is unknown: never paid.
    QTest::newRow("rate 0: converted total 0, cash disabled")
        << 900u << 100u << 0u << 'D' << 0u << 0u << 0u << 0u << 0u << false << false << "10 00 00 00 00";
    QTest::newRow("rate 0, any balance: cash disabled")
        << 900u << 100u << 4294967295u << 'D' << 0u << 0u << 0u << 0u << 0u << false << false << "10 00 00 00 00";
    // Buy-in and fee beyond 32 bits: no wrap to a small price.
    QTest::newRow("buy-in plus fee past 2^32: cash disabled")
        << 4294967040u << 500u << 5000u << 'R' << 10000u << 0u << 0u << 0u << 0u << false << false << "10 00 00 00 00";
    QTest::newRow("past 2^32 with the largest balance: cash disabled")
        << 4294967040u << 500u << 4294967295u << 'R' << 10000u << 0u << 0u << 0u << 0u << false << false
        << "10 00 00 00 00";
    QTest::newRow("points cost equal to the balance")
        << 0u << 0u << 0u << 'R' << 10000u << 500u << 500u << 0u << 0u << false << false << "00 11 00 00 00";
    QTest::newRow("one point short")
        << 0u << 0u << 0u << 'R' << 10000u << 500u << 499u << 0u << 0u << false << false << "00 10 00 00 00";
    QTest::newRow("reward points")
        << 0u << 0u << 0u << 'R' << 10000u << 0u << 0u << 40u << 41u << false << false << "00 00 11 00 00";
    QTest::newRow("voucher offered but not held")
        << 0u << 0u << 0u << 'R' << 10000u << 0u << 0u << 0u << 0u << true << false << "00 00 00 10 00";
    QTest::newRow("voucher held")
        << 0u << 0u << 0u << 'R' << 10000u << 0u << 0u << 0u << 0u << true << true << "00 00 00 11 00";
    QTest::newRow("free only") << 0u << 0u << 0u << 'R' << 10000u << 0u << 0u << 0u << 0u << false << false
                               << "00 00 00 00 11";
    QTest::newRow("every way at once")
        << 900u << 100u << 5000u << 'R' << 10000u << 10u << 20u << 30u << 1u << true << true << "11 11 10 11 00";
}

void TestTrnRegistration::offerShows()
{
    QFETCH(quint32, buyIn);
    QFETCH(quint32, fee);
    QFETCH(quint32, balance);
    QFETCH(char, accountMoney);
    QFETCH(quint32, rate);
    QFETCH(quint32, pointsCost);
    QFETCH(quint32, points);
    QFETCH(quint32, rewardCost);
    QFETCH(quint32, rewardPoints);
    QFETCH(bool, voucherOffered);
    QFETCH(bool, voucherHeld);
    QFETCH(QString, state);
    SIrto o;
    o.buyIn = buyIn;
    o.fee = fee;
    o.balance = balance;
    o.accountMoney = accountMoney;
    o.rate = rate;
    o.pointsCost = pointsCost;
    o.points = points;
    o.rewardCost = rewardCost;
    o.rewardPoints = rewardPoints;
    o.voucherUsable = voucherHeld;
    if (voucherOffered)
        o.voucher = "Sunday";
    QVERIFY(Dialog()->ProcessEvents(Reply(Irto(o), Trn)));
    QVERIFY(Dialog()->IsWindowVisible());
    const char* frames[] = {"F_Cash", "F_Points", "F_RewardPoints", "F_Voucher", "F_Free"};
    const char* buttons[] = {"PB_Cash", "PB_Points", "PB_RewardPoints", "PB_Voucher", "PB_Free"};
    const QStringList states = state.split(QLatin1Char(' '));
    for (int i = 0; i < 5; ++i) {
        QCOMPARE(Shown(frames[i]), states.at(i).at(0) == QLatin1Char('1'));
        if (Shown(frames[i]))
            QCOMPARE(Enabled(buttons[i]), states.at(i).at(1) == QLatin1Char('1'));
    }
    QVERIFY(!Shown("F_Password"));
    if (buyIn != 0) {
        const quint32 sum = quint32(qMin<quint64>(quint64(buyIn) + fee, 0xFFFFFFFFu));
        QCOMPARE(Dialog()->GetBuyInTotal(), sum);
        const QString total = Globals::MoneyToString('R', sum, true);
        QVERIFY2(Text("PB_Cash").startsWith(total), qPrintable(Text("PB_Cash")));
        if (accountMoney == 'R') {
            QVERIFY2(!Text("PB_Cash").contains(QLatin1Char('[')), qPrintable(Text("PB_Cash")));
        } else {
            const QString converted =
                QLatin1Char('[') + Globals::MoneyToString(accountMoney, rate == 0 ? 0 : sum, true) + ']';
            QVERIFY2(Text("PB_Cash").startsWith(total + QLatin1Char(' ') + converted), qPrintable(Text("PB_Cash")));
            QCOMPARE(Dialog()->GetAccountTotal(), rate == 0 ? 0u : sum);
        }
        QVERIFY(Text("LB_Cash").contains(Globals::MoneyToString(accountMoney, balance, true)));
    }
    if (pointsCost != 0)
        QVERIFY2(Text("PB_Points").startsWith(Points(pointsCost) + QLatin1Char(' ')), qPrintable(Text("PB_Points")));
    if (voucherOffered)
        QCOMPARE(Text("LB_Voucher"), Key(voucherHeld ? QStringLiteral("VOUCHER") : QStringLiteral("TOURNREGFAILED_NEEDVOUCHER"),
                                         QStringLiteral("TRNLOBBY")));
}

void TestTrnRegistration::noteKeptAndSafe()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // A picture the note names, on this machine: never loaded.
    QImage picture(4, 4, QImage::Format_RGB32);
    picture.fill(Qt::red);
    const QString path = dir.filePath(QStringLiteral("p.png"));
    QVERIFY(picture.save(path));
    SIrto o;
    o.note = "<b>Bold</b><img src=\"file://" + path.toUtf8() + "\"><img src=\"http://192.0.2.1/x.png\">";
    QVERIFY(Dialog()->ProcessEvents(Reply(Irto(o), Trn)));
    auto* pNotes = qobject_cast<QTextEdit*>(Widget("TE_Notes"));
    QVERIFY(pNotes);
    QCOMPARE(pNotes->toPlainText().left(4), QStringLiteral("Bold"));
    QVERIFY(pNotes->isReadOnly());
    QCOMPARE(pNotes->textInteractionFlags(), Qt::NoTextInteraction);
    QCOMPARE(pNotes->contextMenuPolicy(), Qt::NoContextMenu);
    QVERIFY(!pNotes->document()->resource(QTextDocument::ImageResource, QUrl::fromLocalFile(path)).isValid());
    QVERIFY(pNotes->document()
                ->resource(QTextDocument::ImageResource, QUrl(QStringLiteral("http://192.0.2.1/x.png")))
                .isNull());
    // An offer without a note keeps the earlier one.
    SIrto again;
    again.buyIn = 5;
    QVERIFY(Dialog()->ProcessEvents(Reply(Irto(again), Trn)));
    QCOMPARE(pNotes->toPlainText().left(4), QStringLiteral("Bold"));
    QCOMPARE(Dialog()->GetOffer().note, QString::fromLatin1(o.note));
    QCOMPARE(qobject_cast<QLineEdit*>(Widget("LE_Password"))->echoMode(), QLineEdit::Password);
}

void TestTrnRegistration::buttonsSend_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("passwordAsked");
    QTest::newRow("cash") << "PB_Cash" << 0 << true;
    QTest::newRow("free") << "PB_Free" << 0 << false;
    QTest::newRow("points") << "PB_Points" << 1 << true;
    QTest::newRow("reward points") << "PB_RewardPoints" << 1 << false;
    QTest::newRow("voucher") << "PB_Voucher" << 2 << true;
}

void TestTrnRegistration::buttonsSend()
{
    QFETCH(QString, button);
    QFETCH(int, kind);
    QFETCH(bool, passwordAsked);
    SIrto o;
    o.password = passwordAsked;
    QVERIFY(Dialog()->ProcessEvents(Reply(Irto(o), Trn)));
    QCOMPARE(Shown("F_Password"), passwordAsked);
    auto* pPassword = qobject_cast<QLineEdit*>(Widget("LE_Password"));
    QVERIFY(pPassword);
    pPassword->setText(QStringLiteral("pw"));
    {
        // Neither the password nor the request is ever logged, at any level.
        QLoggingCategory::setFilterRules(QStringLiteral("*.debug=true"));
        CLogCapture log;
        pPassword->setText(QStringLiteral("Zq9x"));
        pPassword->setText(QStringLiteral("pw"));
        Dialog()->slot_PushButtonClicked(button);
        Dialog()->slot_PushButtonClicked(button);
        QVERIFY(WaitUntil([this] { return Sent("CRFT").size() == 2; }, WaitMs));
        QLoggingCategory::setFilterRules(QString());
        QCOMPARE(log.Count(QStringLiteral("Zq9x")), 0);
        QCOMPARE(log.Count(QStringLiteral("CRFT")), 0);
    }
    const QList<SSentPacket> sent = Sent("CRFT");
    QCOMPARE(sent.at(0).group, QStringLiteral("TRNL"));
    QCOMPARE(sent.at(0).targetID, Trn);
    QCOMPARE(sent.at(0).payload, BuildCompleteRegistration(Trn, quint8(kind), QStringLiteral("pw")));
    // The dialog stays as it was, waiting for the answer.
    QVERIFY(Dialog()->IsWindowVisible());
    for (const char* other : {"PB_OK", "pb_cash", "LE_Password"})
        Dialog()->slot_PushButtonClicked(QLatin1String(other));
    SpinEventLoop();
    QCOMPARE(Sent("CRFT").size(), 2);
}

void TestTrnRegistration::completeNeedsLogin()
{
    QVERIFY(Dialog()->ProcessEvents(Reply(Irto(SIrto()), Trn)));
    CUserInfo::GetInstance()->SetLoggedIn(QString());
    m_pSent->clear();
    Dialog()->slot_PushButtonClicked(QStringLiteral("PB_Cash"));
    QCOMPARE(Sent("CRFT").size(), 0);
    QCOMPARE(Tags(Events(*m_pSent)), QStringList{QStringLiteral("P2ME/LGND")});
    CUserInfo::GetInstance()->SetLoggedIn(QStringLiteral("zed"));
    QVERIFY(WaitUntil([this] { return Sent("CRFT").size() == 1; }, WaitMs));
}

void TestTrnRegistration::refusalBoxes_data()
{
    QTest::addColumn<QByteArray>("payload");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("text");
    const QString trn = QStringLiteral("TRNLOBBY");
    const QString failed = Key(QStringLiteral("TOURNREGFAILED_TITLE"), trn);
    QTest::newRow("IRTF FULL") << Refusal("IRTF", "FULL") << failed << Key(QStringLiteral("TOURNREGFAILED_FULL"), trn);
    QTest::newRow("IRTF XXXX") << Refusal("IRTF", "XXXX") << failed << Key(QStringLiteral("TOURNREGFAILED_ERROR"), trn);
    QTest::newRow("CRTF FPAS with a message")
        << Crtf("FPAS", "<b>late</b>") << failed
        << Key(QStringLiteral("TOURNREGFAILED_WRONGPASSWORD"), QStringLiteral("CORE")) + QStringLiteral("\n<b>late</b>");
    QTest::newRow("CRTF 13 bytes: no message") << Refusal("CRTF", "NMNY") + QByteArray(1, 'x') << failed
                                               << Key(QStringLiteral("TOURNREGFAILED_NOMONEY"), trn);
    QTest::newRow("URTF ERRO") << Refusal("URTF", "ERRO") << Key(QStringLiteral("TOURNUNREGFAILED_TITLE"), trn)
                               << Key(QStringLiteral("TOURNUNREGFAILED_ERROR"), trn);
    QTest::newRow("URTF outside the table") << Refusal("URTF", "QQQQ")
                                            << Key(QStringLiteral("TOURNUNREGFAILED_TITLE"), trn)
                                            << Key(QStringLiteral("TOURNREGFAILED_ERROR"), trn);
}

void TestTrnRegistration::refusalBoxes()
{
    QFETCH(QByteArray, payload);
    QFETCH(QString, title);
    QFETCH(QString, text);
    QSignalSpy registered(Dialog(), &CTrnRegistrationController::signal_PlayerRegistered);
    QVERIFY(Dialog()->ProcessEvents(Reply(payload, Trn)));
    QCOMPARE(ShownMessageBox(), (QStringList{title, text}));
    QCOMPARE(registered.size(), 0);
    // The box sits over the parent widget while the dialog is hidden.
    CDynamicWidget* pBox = ShownWindow("messagebox");
    QVERIFY(pBox);
    QCOMPARE(pBox->parentWidget(), m_pParent.get());
    QVERIFY(m_pDialog);
}

void TestTrnRegistration::pointsRule_data()
{
    QTest::addColumn<quint32>("pointsCost");
    QTest::addColumn<quint32>("points");
    QTest::addColumn<quint32>("rewardCost");
    QTest::addColumn<quint32>("rewardPoints");
    QTest::addColumn<QString>("key");
    QTest::addColumn<quint32>("have");
    QTest::addColumn<quint32>("need");
    QTest::newRow("tournament points first") << 500u << 120u << 40u << 7u << "TOURNREGFAILED_NEEDMOREPOINTS" << 120u
                                             << 500u;
    QTest::newRow("reward points") << 0u << 0u << 40000u << 7000u << "TOURNREGFAILED_NEEDMOREPOINTS" << 7000u
                                   << 40000u;
    QTest::newRow("no points option") << 0u << 0u << 0u << 0u << "TOURNAMENT_REGISTRATION_NOTQUALIFIED" << 0u << 0u;
}

void TestTrnRegistration::pointsRule()
{
    QFETCH(quint32, pointsCost);
    QFETCH(quint32, points);
    QFETCH(quint32, rewardCost);
    QFETCH(quint32, rewardPoints);
    QFETCH(QString, key);
    QFETCH(quint32, have);
    QFETCH(quint32, need);
    SIrto o;
    o.pointsCost = pointsCost;
    o.points = points;
    o.rewardCost = rewardCost;
    o.rewardPoints = rewardPoints;
    QVERIFY(Dialog()->ProcessEvents(Reply(Irto(o), Trn)));
    CTranslationItem expected;
    expected.SetTranslationKey(key, QStringLiteral("TRNLOBBY"));
    if (need != 0) {
        expected.SetPlaceholder(QStringLiteral("#hands#"), Points(have));
        expected.SetPlaceholder(QStringLiteral("#nHands#"), Points(need));
    }
    for (const char* code : {"NPTS", "NQLY"}) {
        QVERIFY(Dialog()->ProcessEvents(Reply(Refusal("CRTF", code), Trn)));
        QCOMPARE(ShownMessageBox().value(1), expected.GetTranslatedText());
        CloseMessageBoxes();
    }
    if (need != 0)
        QVERIFY(expected.GetTranslatedText().contains(Points(need)));
}

void TestTrnRegistration::pointsShowInHundredths_data()
{
    // The wire counts points in hundredths, as it counts cents.
    QTest::addColumn<quint32>("points");
    QTest::addColumn<quint32>("cost");
    QTest::addColumn<QString>("balanceText");
    QTest::addColumn<QString>("costText");
    QTest::newRow("whole points") << 1200u << 500u << "12" << "5";
    QTest::newRow("a part of a point") << 1250u << 505u << "12.50" << "5.05";
    QTest::newRow("thousands grouped") << 123456u << 100000u << "1,234.56" << "1,000";
    QTest::newRow("less than one point") << 7u << 99u << "0.07" << "0.99";
    QTest::newRow("none") << 0u << 1u << "0" << "0.01";
}

void TestTrnRegistration::pointsShowInHundredths()
{
    QFETCH(quint32, points);
    QFETCH(quint32, cost);
    QFETCH(QString, balanceText);
    QFETCH(QString, costText);
    SIrto o;
    o.pointsCost = cost;
    o.points = points;
    o.rewardCost = cost;
    o.rewardPoints = points;
    QVERIFY(Dialog()->ProcessEvents(Reply(Irto(o), Trn)));
    QCOMPARE(Text("LB_Points"), QStringLiteral("You have %1 points in your account.").arg(balanceText));
    QCOMPARE(Text("PB_Points"), QStringLiteral("%1 points").arg(costText));
    QVERIFY2(Text("LB_RewardPoints").contains(QLatin1Char(' ') + balanceText + QLatin1Char(' ')),
             qPrintable(Text("LB_RewardPoints")));
    QVERIFY2(Text("PB_RewardPoints").startsWith(costText + QLatin1Char(' ')), qPrintable(Text("PB_RewardPoints")));
    QVERIFY(Dialog()->ProcessEvents(Reply(Refusal("CRTF", "NPTS"), Trn)));
    QCOMPARE(ShownMessageBox().value(1),
             QStringLiteral("You have %1 points; this tournament needs %2.").arg(balanceText, costText));
}

void TestTrnRegistration::pointsRuleBeforeAnyOffer()
{
    // No offer yet: the rule reads zeros, not whatever memory held.
    QVERIFY(Dialog()->ProcessEvents(Reply(Refusal("CRTF", "NPTS"), Trn)));
    QCOMPARE(ShownMessageBox().value(1),
             Key(QStringLiteral("TOURNAMENT_REGISTRATION_NOTQUALIFIED"), QStringLiteral("TRNLOBBY")));
    QCOMPARE(Dialog()->GetBuyInTotal(), 0u);
    QCOMPARE(Dialog()->GetOffer().pointsBalance, 0u);
}

void TestTrnRegistration::registered()
{
    QVERIFY(Dialog()->ProcessEvents(Reply(Irto(SIrto()), Trn)));
    bool heldWhenSignalled = true;
    QSignalSpy registeredSpy(Dialog(), &CTrnRegistrationController::signal_PlayerRegistered);
    connect(Dialog(), &CTrnRegistrationController::signal_PlayerRegistered, this,
            [&heldWhenSignalled] { heldWhenSignalled = CUserInfo::GetInstance()->IsInTournament(Trn); });
    // "AHST" in either refusal: the signal only.
    QVERIFY(Dialog()->ProcessEvents(Reply(Refusal("IRTF", "AHST"), Trn)));
    QVERIFY(Dialog()->ProcessEvents(Reply(Crtf("AHST", "x"), Trn)));
    QCOMPARE(registeredSpy.size(), 2);
    QVERIFY(ShownMessageBox().isEmpty());
    QVERIFY(Dialog()->ProcessEvents(Reply(Done("CRTO"), Trn)));
    QCOMPARE(registeredSpy.size(), 3);
    QVERIFY(!heldWhenSignalled);
    QVERIFY(CUserInfo::GetInstance()->IsInTournament(Trn));
    const QString success = Key(QStringLiteral("TOURNREGSUCCESS"), QStringLiteral("TRNLOBBY"));
    QCOMPARE(ShownMessageBox(), (QStringList{success, success}));
    // Over the dialog while it shows.
    QCOMPARE(ShownWindow("messagebox")->parentWidget(), Dialog()->GetView()->GetDynamicWidget()->window());
    QPushButton* pOk = MessageBoxButton("PB_MBOK");
    QVERIFY(pOk);
    pOk->click();
    QVERIFY(WaitUntil([this] { return !m_pDialog; }, WaitMs));
    QVERIFY(!CUserInfo::GetInstance()->IsInTournament(0x7777));
}

void TestTrnRegistration::unregistered()
{
    CUserInfo::GetInstance()->AddTournament(Trn);
    QSignalSpy unregisteredSpy(Dialog(), &CTrnRegistrationController::signal_PlayerUnRegistered);
    QVERIFY(!Dialog()->ProcessEvents(Reply(Done("URTO", Trn + 1), Trn)));
    QVERIFY(ShownMessageBox().isEmpty());
    QCOMPARE(unregisteredSpy.size(), 0);
    QVERIFY(!Dialog()->ProcessEvents(Reply(Done("URTO") + "x", Trn)));
    // The event's target does not matter, the answer's own id does.
    CEvent e = Reply(Done("URTO"), Trn);
    e.targetID = 99;
    QVERIFY(Dialog()->ProcessEvents(e));
    QCOMPARE(unregisteredSpy.size(), 1);
    QVERIFY(!CUserInfo::GetInstance()->IsInTournament(Trn));
    QCOMPARE(ShownMessageBox(), (QStringList{Key(QStringLiteral("TOURNUNREGSUCCESS_TITLE"), QStringLiteral("TRNLOBBY")),
                                             Key(QStringLiteral("TOURNUNREGSUCCESS"), QStringLiteral("TRNLOBBY"))}));
    QVERIFY(!Dialog()->ProcessEvents(Reply(QByteArray("TPSR\0\0\0\0", 8), Trn)));
}

void TestTrnRegistration::everyPrefixChangesNothing()
{
    SIrto o;
    o.voucher = "Sunday";
    o.note = "<i>Note</i>";
    o.fullName = "Daily Deep Stack";
    o.password = true;
    const QList<QByteArray> replies = {Irto(o), Refusal("IRTF", "FULL"), Done("CRTO"), Crtf("FPAS", "more"),
                                       Done("URTO"), Refusal("URTF", "NREG")};
    for (const QByteArray& whole : replies) {
        for (int cut = 0; cut < whole.size(); ++cut) {
            // The CRTF without its message is whole too, from 12 bytes on.
            const bool complete = whole.startsWith("CRTF") && cut >= 12;
            QSignalSpy registered(Dialog(), &CTrnRegistrationController::signal_PlayerRegistered);
            QCOMPARE(Dialog()->ProcessEvents(Reply(whole.left(cut), Trn)), complete);
            QCOMPARE(Dialog()->IsRegInfoReceived(), false);
            QCOMPARE(ShownMessageBox().isEmpty(), !complete);
            CloseMessageBoxes();
        }
        // A byte more: only "IRTO" and "CRTF" take it.
        const bool longer = whole.startsWith("IRTO") || whole.startsWith("CRTF");
        QCOMPARE(Dialog()->ProcessEvents(Reply(whole + '\0', Trn)), longer);
        if (whole.startsWith("IRTO")) {
            QVERIFY(Dialog()->IsRegInfoReceived());
            delete m_pDialog;
        }
        CloseMessageBoxes();
        if (!m_pDialog)
            Dialog();
    }
}

void TestTrnRegistration::passwordKeptThroughNewForm()
{
    SIrto o;
    o.password = true;
    QVERIFY(Dialog()->ProcessEvents(Reply(Irto(o), Trn)));
    qobject_cast<QLineEdit*>(Widget("LE_Password"))->setText(QStringLiteral("secret"));
    // The framework builds the form anew (a theme or size change) and calls
    // the controller's update afterwards.
    QWidget* pOld = Widget("LE_Password");
    Themes::General()->slot_ChangeTheme();
    QTRY_VERIFY_WITH_TIMEOUT(Widget("LE_Password") && Widget("LE_Password") != pOld, 10000);
    QCOMPARE(Text("LE_Password"), QStringLiteral("secret"));
    QCOMPARE(qobject_cast<QLineEdit*>(Widget("LE_Password"))->echoMode(), QLineEdit::Password);
}

void TestTrnRegistration::deletedByListener()
{
    QVERIFY(Dialog()->ProcessEvents(Reply(Irto(SIrto()), Trn)));
    CTrnRegistrationController* pDialog = Dialog();
    connect(pDialog, &CTrnRegistrationController::signal_PlayerRegistered, this, [this] { delete m_pDialog; });
    QVERIFY(pDialog->ProcessEvents(Reply(Done("CRTO"), Trn)));
    QVERIFY(!m_pDialog);
    QVERIFY(CUserInfo::GetInstance()->IsInTournament(Trn));
    connect(Dialog(), &CTrnRegistrationController::signal_PlayerUnRegistered, this, [this] { delete m_pDialog; });
    QVERIFY(m_pDialog->ProcessEvents(Reply(Done("URTO"), Trn)));
    QVERIFY(!m_pDialog);
    QVERIFY(!CUserInfo::GetInstance()->IsInTournament(Trn));
}

QTEST_MAIN(TestTrnRegistration)
#include "tst_trnregistration.moc"
