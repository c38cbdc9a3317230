// The table's buy-in and rebuy dialog through its window and the real
// plug-in: offers in, amounts shown, the one answer per offer out, play money
// asked for and granted; the countdown runs on a casino clock the test steps.
#include "CAutoTopUpDlgController.h"
#include "CAutoTopUpModel.h"
#include "CBuyInDialogController.h"
#include "CBuyInDialogViewController.h"
#include "CCasinoTime.h"
#include "CDynamicWidget.h"
#include "CEvent.h"
#include "CGameModel.h"
#include "CMessageBox.h"
#include "CMessageBoxController.h"
#include "CPokerTableInterface.h"
#include "CTableFixture.h"
#include "CTableMainWindowController.h"
#include "CTranslationItem.h"
#include "CUserInfo.h"
#include "GlobalsMoney.h"
#include "TableDialogFixture.h"
#include "CWireReader.h"
#include "Tags.h"
#include "TestPacket.h"

#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {

using Window = CTableMainWindowController;
using Dialog = CBuyInDialogController;
constexpr quint32 TableID = CTableFixture::DefaultTableID;
const QString NotTranslated = QStringLiteral("NOT IN TRANSLATION");

// One set of fields for both kinds of offer. The defaults describe a play-money offer within
// reach: 200 to 1000 with 5000 at hand, no password, no ratings. A test changes just the fields
// its case needs.
struct SOffer
{
    quint8 seat = 3;
    // Currency letters as Globals::GetMoneyType() takes them: 'P' play money, 'R' dollars, 'E'
    // euros.
    char account = 'P';
    quint32 balance = 5000;
    char table = 'P';
    // Units of the table's currency for 10000 units of the account's: at 9000 a balance of 10000
    // counts as 9000 at the table.
    quint32 rate = 10000;
    quint32 minimum = 200;
    quint32 maximum = 1000;
    quint8 password = 0;
    quint8 tableRating = 0;
    quint8 playerRating = 0;
    // The table's own maximum, apart from the one above, which may be cut down to what the balance
    // allows. 0 means that the offer names none.
    quint32 targetMax = 0;
    quint32 targetMin = 0;
    quint32 chips = 0; // rebuy only
};

// The calls follow the order of the fields in the packet, so they must not be rearranged. The
// chips have no place in a seat offer and are left out.
QByteArray SeatOffer(const SOffer& o)
{
    return CTableFixture::TablePacket(TableID, "TSOK")
        .U8(o.seat)
        .U8(quint8(o.account))
        .U32(o.balance)
        .U8(quint8(o.table))
        .U32(o.rate)
        .U32(o.minimum)
        .U32(o.maximum)
        .U8(o.password)
        .U8(o.tableRating)
        .U8(o.playerRating)
        .U32(o.targetMax)
        .U32(o.targetMin);
}

// Same as a seat offer up to the maximum; then come the chips already at the seat, with no
// password, ratings or targets. A test that sets those for a rebuy offer sends nothing of them.
QByteArray RebuyOffer(const SOffer& o)
{
    return CTableFixture::TablePacket(TableID, "RBAV")
        .U8(o.seat)
        .U8(quint8(o.account))
        .U32(o.balance)
        .U8(quint8(o.table))
        .U32(o.rate)
        .U32(o.minimum)
        .U32(o.maximum)
        .U32(o.chips);
}

// The last number depends on the tag: the granted amount for MPMG, the reason as a packed
// four-letter tag for MPMR.
QByteArray PlayMoneyAnswer(const char* tag, quint32 value)
{
    return Bytes().Tag(tag).U32(0).U32(0).U32(value);
}

// Lets a test compare which text was chosen, whatever its wording: key MIN_BUYIN in area PKRT
// gives MIN_BUYIN@PKRT.
QString KeyOf(const CTranslationItem& item)
{
    return item.GetTranslationKey() + QLatin1Char('@') + item.GetTranslationArea();
}

// The ways in which waysOut() ends an offer. BuyInThenClock clicks exactly as BuyIn does; the time
// passes in the checks that follow the answer.
enum EWayOut { BuyIn, Cancel, CloseWindow, CountdownEnd, RatingNo, RatingYes, BuyInThenClock };

} // namespace

// The columns of a test's data table take only types known to the meta-type system.
Q_DECLARE_METATYPE(SOffer)
Q_DECLARE_METATYPE(EWayOut)

class TestBuyInDialog : public CTableDialogTest<CBuyInDialogController>
{
    Q_OBJECT

public:
    TestBuyInDialog() : CTableDialogTest(&Window::GetBuyInDialog) {}

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void defaultAmounts_data();
    void defaultAmounts();
    void exchange_data();
    void exchange();
    void playMoneyTableCountsPlayChips_data();
    void playMoneyTableCountsPlayChips();
    void limitsShown_data();
    void limitsShown();
    void errorFrames_data();
    void errorFrames();
    void refillWithoutErrorShowsTheBuyInGroup();
    void noEmptyBlockAroundTheButtons_data();
    void noEmptyBlockAroundTheButtons();
    void minAndMax_data();
    void minAndMax();
    void refusedEntries_data();
    void refusedEntries();
    void buyInRequestBytes_data();
    void buyInRequestBytes();
    void waysOut_data();
    void waysOut();
    void ratingWarning_data();
    void ratingWarning();
    void morePlayMoneyGranted_data();
    void morePlayMoneyGranted();
    void morePlayMoneyRefused_data();
    void morePlayMoneyRefused();
    void playMoneyOrCashierButton_data();
    void playMoneyOrCashierButton();
    void shortRecordsDoNothing_data();
    void shortRecordsDoNothing();
    void serverAmountsArePlainText();

private:
    // The fixture's, and the dialog's message boxes followed from the first.
    Dialog* Open(const QByteArray& offer);
    QStringList SentTags();
    QList<QByteArray> CashRequests() const;
    void AnswerRatingBox(const char* button);
    // The dialog's boxes on screen: "TITLEKEY@AREA|text as shown|type".
    QStringList ShownBoxes() const;

    std::unique_ptr<QSignalSpy> m_pEvents;
    // Null until the first successful Open() of a test and then kept for the later offers, so its
    // count covers the whole test.
    std::unique_ptr<QSignalSpy> m_pBoxes;
};

void TestBuyInDialog::initTestCase()
{
    StartEnvironment();
    // Registered under its full name so that a QSignalSpy can store an argument of this enum; an
    // unregistered type cannot be recorded.
    qRegisterMetaType<CMessageBox::EMessageBoxType>("CMessageBox::EMessageBoxType");
}

void TestBuyInDialog::init()
{
    // The low stake of 10 is what the default amounts build on: 50 times 10 makes the 500 that
    // several tests expect.
    SeatAtTable(GlobalDefines::MONEYTYPE_PLAY, [](CGameModel* m) {
        m->SetStakesLow(10);
        m->SetBigBlind(20);
    });
    // Attached after the seating, so events sent on the way to the table are not counted.
    m_pEvents.reset(new QSignalSpy(m_pPlugin.get(), &CPluginInterfaceFunctions::signal_SendEvent));
}

void TestBuyInDialog::cleanup()
{
    // The rules are process-wide and buyInRequestBytes() changes them; left in place they would
    // alter the requests of later tests.
    CAutoTopUpModel::GetInstance()->SetAutoTopUp(CAutoTopUpModel::SAutoTopUp(), false);
    m_pBoxes.reset();
    m_pEvents.reset();
    LeaveTable();
}

Dialog* TestBuyInDialog::Open(const QByteArray& offer)
{
    CTableDialogTest::Open(offer);
    // The spy is attached when the offer has been handled, so a box raised by the first offer
    // itself is not in it; ShownBoxes() serves for those. A further offer to the open dialog keeps
    // the spy and what it has counted.
    if (m_pDialog && !m_pBoxes)
        m_pBoxes.reset(new QSignalSpy(m_pDialog.data(), &Dialog::signal_ShowMessageBox));
    return m_pDialog;
}

QStringList TestBuyInDialog::SentTags()
{
    QStringList tags;
    // A packet has 8 bytes before its tag, which takes bytes 8 to 11; its fields start at byte 12.
    for (const QByteArray& packet : m_pTable->Recorder().SentPackets())
        tags << QString::fromLatin1(packet.mid(8, 4));
    return tags;
}

QList<QByteArray> TestBuyInDialog::CashRequests() const
{
    QList<QByteArray> requests;
    for (const QList<QVariant>& args : qAsConst(*m_pEvents)) {
        const CEvent e = args.at(0).value<CEvent>();
        // Cashier requests travel inside a wrapper event tagged RSRV, so the CASH tag is looked
        // for in its data. The other events of the plug-in are passed over.
        if (e.Tag2Text() == QLatin1String("RSRV") && e.data.contains("CASH"))
            requests << e.data;
    }
    return requests;
}

void TestBuyInDialog::AnswerRatingBox(const char* button)
{
    QVERIFY(m_pDialog);
    CMessageBox* pBox = m_pDialog->findChild<CMessageBox*>();
    QVERIFY(pBox);
    QVERIFY(pBox->GetController());
    pBox->GetController()->slot_PushButtonClicked(QLatin1String(button));
}

// Reads the boxes from the widgets themselves, which also finds one that opened together with the
// dialog. Without a dialog the list is empty.
QStringList TestBuyInDialog::ShownBoxes() const
{
    QStringList shown;
    if (!m_pDialog)
        return shown;
    for (CMessageBox* pBox : m_pDialog->findChildren<CMessageBox*>()) {
        CMessageBoxController* pController = pBox->GetController();
        CDynamicWidget* pWindow = pController && pController->GetView() ? pController->GetView()->GetDynamicWidget()
                                                                        : nullptr;
        QLabel* pText = pWindow ? pWindow->findChild<QLabel*>(QStringLiteral("LB_MBText")) : nullptr;
        // A box whose window is hidden may still be a child of the dialog; it is not on screen and
        // does not count.
        if (!pText || pWindow->isHidden())
            continue;
        shown << KeyOf(pController->GetWindowTitle()) + QLatin1Char('|') + pText->text() + QLatin1Char('|')
                     + QString::number(pController->GetType());
    }
    return shown;
}

// ---------------------------------------------------------------------------

void TestBuyInDialog::defaultAmounts_data()
{
    QTest::addColumn<bool>("rebuy");
    QTest::addColumn<int>("game");
    QTest::addColumn<quint32>("low");
    QTest::addColumn<SOffer>("offer");
    QTest::addColumn<quint32>("amount");
    const int holdem = GlobalDefines::GT_HOLDEM;
    SOffer o;
    // 50 times 10 is 500, which lies between 200 and 1000 and below the balance, so nothing limits
    // it.
    QTest::newRow("hold'em: 50 low stakes") << false << holdem << 10u << o << 500u;
    // 2-7 and badugi count 30 low stakes instead: 30 times 10 is 300.
    QTest::newRow("2-7: 30 low stakes") << false << int(GlobalDefines::GT_2TO7) << 10u << o << 300u;
    QTest::newRow("badugi: 30 low stakes") << false << int(GlobalDefines::GT_BADUGI) << 10u << o << 300u;
    SOffer poor = o;
    poor.balance = 400;
    QTest::newRow("the balance caps it") << false << holdem << 10u << poor << 400u;
    // 50 times 2 is 100, below the minimum of 200, so 200 is shown.
    QTest::newRow("raised to the minimum") << false << holdem << 2u << o << 200u;
    // 50 times 0x40000000 does not fit in 32 bits. The amount still has to end at the offer's
    // maximum, 1000.
    QTest::newRow("a huge stake does not wrap") << false << holdem << 0x40000000u << o << 1000u;
    SOffer rebuy = o;
    rebuy.minimum = 400;
    rebuy.chips = 300;
    // A rebuy counts what is added: up to 1000 there is room for 700 above the 300 chips, so the
    // usual 500 fits.
    QTest::newRow("rebuy, chips 300") << true << holdem << 10u << rebuy << 500u;
    rebuy.chips = 800;
    // With 800 chips the room is 1000 - 800 = 200, less than the usual 500.
    QTest::newRow("rebuy, chips 800") << true << holdem << 10u << rebuy << 200u;
    rebuy.chips = 0;
    QTest::newRow("rebuy, chips 0") << true << holdem << 10u << rebuy << 500u;
    rebuy.chips = 1200;
    QTest::newRow("rebuy, more chips than the maximum: nothing") << true << holdem << 10u << rebuy << 0u;
    rebuy.chips = 0xFFFFFF00u;
    // 1000 - 0xFFFFFF00 in unsigned 32-bit arithmetic would wrap to 1256 and let the usual 500
    // through; the room has to be 0.
    QTest::newRow("rebuy, chips near the top do not wrap") << true << holdem << 10u << rebuy << 0u;
}

void TestBuyInDialog::defaultAmounts()
{
    QFETCH(bool, rebuy);
    QFETCH(int, game);
    QFETCH(quint32, low);
    QFETCH(SOffer, offer);
    QFETCH(quint32, amount);
    // Game, stakes and limit type are set before the offer arrives, so that they are in place when
    // the dialog works out its default amount.
    m_pTable->Model()->SetGameType(GlobalDefines::GameType(game));
    m_pTable->Model()->SetStakesLow(low);
    // Rebuys past the maximum reach the dialog on fixed-limit tables.
    m_pTable->Model()->SetLimitType(GlobalDefines::LT_FIXED_LIMIT);
    QVERIFY(Open(rebuy ? RebuyOffer(offer) : SeatOffer(offer)));
    QCOMPARE(m_pDialog->GetMode(), rebuy ? Dialog::M_Rebuy : Dialog::M_BuyIn);
    QCOMPARE(m_pDialog->GetDefaultAmount(), amount);
    const QString text = Globals::MoneyToString(GlobalDefines::MONEYTYPE_PLAY, amount, false);
    QCOMPARE(Widget<QLineEdit>("LE_BuyInAmount")->text(), text);
    QVERIFY(m_pDialog->GetView()->GetDynamicWidget()->isVisible());
}

void TestBuyInDialog::exchange_data()
{
    QTest::addColumn<char>("account");
    QTest::addColumn<char>("table");
    QTest::addColumn<quint32>("rate");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<quint32>("balance"); // in the table's currency
    QTest::addColumn<QString>("equates"); // empty: the rows are hidden
    const QString euros5000 = Globals::MoneyToString(GlobalDefines::MONEYTYPE_EURO, 5000, true);
    // The balance of 10000 in euros times 9000 / 10000 is 9000 in dollars. Typed 4500 in dollars
    // costs 4500 * 10000 / 9000 = 5000 in euros.
    QTest::newRow("rate 9000, 45.00 costs 50.00")
        << 'E' << 'R' << 9000u << Globals::MoneyToString(GlobalDefines::MONEYTYPE_DOLLAR, 4500, false) << 9000u
        << euros5000;
    QTest::newRow("no number") << 'E' << 'R' << 9000u << QStringLiteral("abc") << 9000u << QStringLiteral("---");
    // Both letters are the same, so the rate of 9000 is ignored: the balance stays 10000 and not
    // 9000.
    QTest::newRow("same money: the balance as received, whatever the rate")
        << 'R' << 'R' << 9000u << QStringLiteral("45") << 10000u << QString();
}

void TestBuyInDialog::exchange()
{
    QFETCH(char, account);
    QFETCH(char, table);
    QFETCH(quint32, rate);
    QFETCH(QString, typed);
    QFETCH(quint32, balance);
    QFETCH(QString, equates);
    // A real-money table: only there is money exchanged.
    m_pTable->Model()->SetMoneyType(Globals::GetMoneyType(table));
    SOffer o;
    o.account = account;
    o.table = table;
    o.rate = rate;
    o.balance = 10000;
    o.minimum = 100;
    o.maximum = 9000;
    QVERIFY(Open(SeatOffer(o)));
    QCOMPARE(m_pDialog->GetBalance(), balance);
    const GlobalDefines::MoneyType accountType = Globals::GetMoneyType(account);
    const GlobalDefines::MoneyType tableType = Globals::GetMoneyType(table);
    // The main amount stays in the account's currency, while GetBalance() above is already in the
    // table's.
    QCOMPARE(Widget<QLabel>("LB_MainCurrencyAmount")->text(), Globals::MoneyToString(accountType, 10000, true));
    // Setting the text is enough: the converted amount follows the entry without a button being
    // pressed.
    Widget<QLineEdit>("LE_BuyInAmount")->setText(typed);
    const bool rows = !equates.isEmpty();
    for (const char* name : {"LB_EquatesCurrency", "LB_EquatesCurrencyAmount", "LB_Equates", "LE_EquatesAmount"})
        QCOMPARE(Visible(name), rows);
    if (!rows)
        return;
    QCOMPARE(Widget<QLabel>("LB_EquatesCurrencyAmount")->text(), Globals::MoneyToString(tableType, balance, true));
    QCOMPARE(Widget<QLineEdit>("LE_EquatesAmount")->text(), equates);
    QCOMPARE(m_pDialog->GetEquatesText(), equates);
    QVERIFY(Widget<QLineEdit>("LE_EquatesAmount")->isReadOnly());
}

void TestBuyInDialog::playMoneyTableCountsPlayChips_data()
{
    QTest::addColumn<bool>("rebuy");
    QTest::addColumn<char>("account");
    QTest::addColumn<char>("table");
    QTest::newRow("offer in dollars") << false << 'R' << 'R';
    QTest::newRow("offer in euros, exchanged") << false << 'E' << 'E';
    QTest::newRow("real account, play table") << false << 'R' << 'P';
    QTest::newRow("rebuy in dollars") << true << 'R' << 'R';
    QTest::newRow("play offer") << false << 'P' << 'P';
}

// Whatever currency an offer names, a play-money table's dialog counts play
// chips: no dollars shown, none exchanged, play chips asked for.
void TestBuyInDialog::playMoneyTableCountsPlayChips()
{
    QFETCH(bool, rebuy);
    QFETCH(char, account);
    QFETCH(char, table);
    SOffer o;
    o.account = account;
    o.table = table;
    // A rate other than 10000 would give an exchange away: 500000 at 9000 would come out as
    // 450000.
    o.rate = 9000;
    o.balance = 500000;
    o.minimum = 4000;
    o.maximum = 20000;
    // A warning is expected as soon as one of the two letters is not play money. ignoreMessage()
    // also fails the test if the warning does not come, and it must be set up before the offer.
    if (account != 'P' || table != 'P')
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("play-money table")));
    QVERIFY(Open(rebuy ? RebuyOffer(o) : SeatOffer(o)));
    const auto play = [](quint32 amount) { return Globals::MoneyToString(GlobalDefines::MONEYTYPE_PLAY, amount, true); };
    QCOMPARE(Widget<QLabel>("LB_MainCurrencyAmount")->text(), play(500000));
    QCOMPARE(Widget<QLabel>("LB_MinBuyInAmount")->text(), play(4000));
    QCOMPARE(Widget<QLabel>("LB_MaxBuyInAmount")->text(), play(20000));
    QCOMPARE(m_pDialog->GetBalance(), 500000u);
    for (const char* name : {"LB_EquatesCurrency", "LB_EquatesCurrencyAmount", "LB_Equates", "LE_EquatesAmount"})
        QVERIFY(!Visible(name));
}

void TestBuyInDialog::limitsShown_data()
{
    QTest::addColumn<bool>("rebuy");
    QTest::addColumn<SOffer>("offer");
    QTest::addColumn<quint32>("minimum");
    QTest::addColumn<quint32>("maximum");
    // Here maximum is what the balance allows and targetMax the table's own limit. With 1000
    // against a minimum of 2000 the offer is also out of reach, so the error shows and the check
    // of Max is left out.
    SOffer shortOfMoney;
    shortOfMoney.balance = 1000;
    shortOfMoney.minimum = 2000;
    shortOfMoney.maximum = 1000; // what the balance allows
    shortOfMoney.targetMin = 2000;
    shortOfMoney.targetMax = 10000;
    QTest::newRow("buy-in, short of money: the table's maximum, not the balance")
        << false << shortOfMoney << 2000u << 10000u;
    SOffer withinReach = shortOfMoney;
    withinReach.balance = 6000;
    withinReach.maximum = 6000;
    QTest::newRow("buy-in, less than the table's maximum at hand") << false << withinReach << 2000u << 10000u;
    SOffer rich = withinReach;
    rich.balance = 50000;
    rich.maximum = 10000;
    QTest::newRow("buy-in, the whole maximum at hand") << false << rich << 2000u << 10000u;
    SOffer unnamed = withinReach;
    // Without the table's own maximum the label falls back to the offer's, 6000.
    unnamed.targetMax = 0;
    QTest::newRow("buy-in, an offer without the table's maximum") << false << unnamed << 2000u << 6000u;
    SOffer rebuy;
    rebuy.minimum = 2000;
    rebuy.maximum = 10000;
    rebuy.chips = 3000;
    QTest::newRow("rebuy") << true << rebuy << 2000u << 10000u;
}

// The minimum and maximum the dialog lists are the table's, with grouping.
void TestBuyInDialog::limitsShown()
{
    QFETCH(bool, rebuy);
    QFETCH(SOffer, offer);
    QFETCH(quint32, minimum);
    QFETCH(quint32, maximum);
    QVERIFY(Open(rebuy ? RebuyOffer(offer) : SeatOffer(offer)));
    const auto play = [](quint32 amount) { return Globals::MoneyToString(GlobalDefines::MONEYTYPE_PLAY, amount, true); };
    QCOMPARE(Widget<QLabel>("LB_MinBuyInAmount")->text(), play(minimum));
    QCOMPARE(Widget<QLabel>("LB_MaxBuyInAmount")->text(), play(maximum));
    // Max still enters no more than the offer allows.
    if (m_pDialog->IsErrorShown())
        return;
    QTest::mouseClick(Widget<QPushButton>("PB_Max"), Qt::LeftButton);
    // For the rebuy row the room is 10000 - 3000 = 7000, but the balance of 5000 is smaller and
    // wins, so this short formula holds there as well.
    QCOMPARE(Widget<QLineEdit>("LE_BuyInAmount")->text(),
             Globals::MoneyToString(GlobalDefines::MONEYTYPE_PLAY, qMin(offer.maximum, offer.balance), false));
}

void TestBuyInDialog::errorFrames_data()
{
    QTest::addColumn<bool>("rebuy");
    QTest::addColumn<SOffer>("offer");
    QTest::addColumn<QString>("error"); // key@area, empty: none
    SOffer o;
    QTest::newRow("buy-in within reach") << false << o << QString();
    SOffer out = o;
    out.minimum = 1000;
    out.maximum = 999;
    QTest::newRow("maximum below the minimum") << false << out << QStringLiteral("NOTENOUGHMONEY@PKRT");
    SOffer rebuy = o;
    // A rebuy with maximum 0 is refused either way; the chips decide which text explains it, too
    // much money with 300 chips, not enough with none.
    rebuy.maximum = 0;
    rebuy.chips = 300;
    QTest::newRow("rebuy, maximum 0 with chips") << true << rebuy << QStringLiteral("TOOMUCHMONEY@PKRT");
    rebuy.chips = 0;
    QTest::newRow("rebuy, maximum 0 without chips") << true << rebuy << QStringLiteral("NOTENOUGHMONEY@PKRT");
    rebuy.maximum = 1000;
    rebuy.chips = 300;
    QTest::newRow("rebuy within reach") << true << rebuy << QString();
}

void TestBuyInDialog::errorFrames()
{
    QFETCH(bool, rebuy);
    QFETCH(SOffer, offer);
    QFETCH(QString, error);
    m_pTable->Model()->SetLimitType(GlobalDefines::LT_FIXED_LIMIT);
    QVERIFY(Open(rebuy ? RebuyOffer(offer) : SeatOffer(offer)));
    // Three views of one state: the flag, the error frame and the buy-in group, which is hidden
    // exactly when the error is shown.
    QCOMPARE(m_pDialog->IsErrorShown(), !error.isEmpty());
    QCOMPARE(Visible("F_ErrorMessage"), !error.isEmpty());
    QCOMPARE(Visible("GB_BuyIn"), error.isEmpty());
    // The ways out stay.
    for (const char* name : {"PB_BuyIn", "PB_Cancel", "PB_CashierMorePlaymoney", "LB_Countdown"})
        QVERIFY2(Visible(name), name);
    if (error.isEmpty())
        return;
    CTranslationItem expected;
    expected.SetTranslationKey(error.section(QLatin1Char('@'), 0, 0), error.section(QLatin1Char('@'), 1));
    expected.SetPlaceholder(QStringLiteral("#money1#"),
                            Globals::MoneyToString(GlobalDefines::MONEYTYPE_PLAY, offer.minimum, true));
    expected.SetPlaceholder(QStringLiteral("#money2#"),
                            Globals::MoneyToString(GlobalDefines::MONEYTYPE_PLAY, offer.balance, true));
    // A text missing from the translation would give the same marker on both sides of the
    // comparison below, so that is ruled out first.
    QVERIFY(!expected.GetTranslatedText().contains(NotTranslated));
    QCOMPARE(Widget<QLabel>("LB_ErrorMessage")->text(), expected.GetTranslatedText());
}

void TestBuyInDialog::refillWithoutErrorShowsTheBuyInGroup()
{
    SOffer out;
    out.minimum = 1000;
    out.maximum = 999;
    QVERIFY(Open(SeatOffer(out)));
    QVERIFY(Visible("F_ErrorMessage"));
    QVERIFY(!Visible("GB_BuyIn"));
    // After more play money the server offers the seat again, now within reach.
    Dialog* pFirst = m_pDialog;
    // The open dialog is filled again and not replaced, so the pointer must be the same one. What
    // the first offer hid has to come back.
    QVERIFY(Open(SeatOffer(SOffer())) == pFirst);
    QVERIFY(!m_pDialog->IsErrorShown());
    QVERIFY(!Visible("F_ErrorMessage"));
    QVERIFY(Visible("GB_BuyIn"));
}

void TestBuyInDialog::noEmptyBlockAroundTheButtons_data()
{
    QTest::addColumn<bool>("rebuy");
    QTest::addColumn<SOffer>("offer");
    QTest::addColumn<bool>("realMoney");
    // Then offered a seat within reach while open.
    QTest::addColumn<bool>("refilled");
    SOffer o;
    QTest::newRow("buy-in") << false << o << false << false;
    SOffer locked = o;
    locked.password = 1;
    QTest::newRow("buy-in with a password") << false << locked << false << false;
    SOffer exchanged = o;
    // Different currencies bring out the exchange rows and the password its field, so both
    // optional parts are laid out together.
    exchanged.account = 'E';
    exchanged.table = 'R';
    exchanged.rate = 9000;
    exchanged.password = 1;
    QTest::newRow("another currency, a password") << false << exchanged << true << false;
    SOffer out = o;
    out.minimum = 1000;
    out.maximum = 999;
    QTest::newRow("out of reach: the error alone") << false << out << false << false;
    SOffer rebuy = o;
    rebuy.chips = 300;
    QTest::newRow("rebuy") << true << rebuy << false << false;
    // Starts with the error and then goes to the buy-in group, which tests that the space of
    // hidden parts is given back in an open window.
    QTest::newRow("out of reach, then offered again") << false << out << false << true;
}

// Whatever the dialog shows, its buttons follow what is shown above them,
// the countdown ends the window, and nothing is squeezed.
void TestBuyInDialog::noEmptyBlockAroundTheButtons()
{
    QFETCH(bool, rebuy);
    QFETCH(SOffer, offer);
    QFETCH(bool, realMoney);
    QFETCH(bool, refilled);
    if (realMoney)
        m_pTable->Model()->SetMoneyType(Globals::GetMoneyType(offer.table));
    QVERIFY(Open(rebuy ? RebuyOffer(offer) : SeatOffer(offer)));
    QWidget* pForm = m_pDialog->GetView()->GetDynamicWidget();
    // Positions and sizes mean little until the window is exposed and laid out.
    QVERIFY(QTest::qWaitForWindowExposed(pForm->window()));
    if (refilled) {
        QTRY_VERIFY(Visible("F_ErrorMessage"));
        QVERIFY(Open(SeatOffer(SOffer())));
        QVERIFY(Visible("GB_BuyIn"));
    }
    // The rectangle of a widget in the form's coordinates, whatever parent it sits in. A missing
    // or hidden one gives an empty rectangle, whose bottom() is -1, so it never wins the maximum
    // taken below.
    const auto place = [pForm](const char* name) {
        QWidget* pWidget = pForm->findChild<QWidget*>(QLatin1String(name));
        return pWidget && pWidget->isVisible() ? QRect(pWidget->mapTo(pForm, QPoint()), pWidget->size()) : QRect();
    };
    // True when the button row starts at most 16 pixels below the lowest visible block and the
    // countdown ends at most 16 pixels above the form's lower edge.
    const auto settled = [&]() {
        int above = 0;
        for (const char* name : {"GB_AccountBalance", "F_BuyinMaxMin", "F_ErrorMessage", "GB_BuyIn"})
            above = std::max(above, place(name).bottom());
        const QRect buttons = place("F_Buttons");
        const QRect countdown = place("LB_Countdown");
        return buttons.isValid() && countdown.isValid() && buttons.top() - above <= 16
               && pForm->height() - countdown.bottom() <= 16;
    };
    // Layouts can take several passes of the event loop to settle, so the condition is tried again
    // for up to 10 seconds instead of once.
    QTRY_VERIFY2_WITH_TIMEOUT(settled(), "an empty block above the buttons or under the countdown", 10000);
    for (QWidget* pWidget : pForm->findChildren<QWidget*>()) {
        // A container lower than its minimum size hint would have its contents squeezed; widgets
        // without a layout are passed over.
        if (pWidget->isVisible() && pWidget->layout())
            QVERIFY2(pWidget->height() >= pWidget->minimumSizeHint().height(), qPrintable(pWidget->objectName()));
    }
}

void TestBuyInDialog::minAndMax_data()
{
    QTest::addColumn<bool>("rebuy");
    QTest::addColumn<SOffer>("offer");
    QTest::addColumn<quint32>("min");
    QTest::addColumn<quint32>("max");
    SOffer o;
    QTest::newRow("buy-in") << false << o << 200u << 1000u;
    SOffer poor = o;
    poor.balance = 600;
    QTest::newRow("buy-in, the balance caps Max") << false << poor << 200u << 600u;
    SOffer rebuy = o;
    rebuy.minimum = 400;
    // The offer's limits are for the whole stack, the buttons enter what is added: 400 - 300 = 100
    // and 1000 - 300 = 700.
    rebuy.chips = 300;
    QTest::newRow("rebuy: the amount to add") << true << rebuy << 100u << 700u;
    // The stack of 500 is already past the minimum of 400. Min stops at 0 instead of going below,
    // and Max leaves 1000 - 500 = 500.
    rebuy.chips = 500;
    QTest::newRow("rebuy above the minimum: Min adds nothing") << true << rebuy << 0u << 500u;
    rebuy.balance = 250;
    QTest::newRow("rebuy, the balance caps Max") << true << rebuy << 0u << 250u;
}

void TestBuyInDialog::minAndMax()
{
    QFETCH(bool, rebuy);
    QFETCH(SOffer, offer);
    QFETCH(quint32, min);
    QFETCH(quint32, max);
    QVERIFY(Open(rebuy ? RebuyOffer(offer) : SeatOffer(offer)));
    const auto text = [](quint32 v) { return Globals::MoneyToString(GlobalDefines::MONEYTYPE_PLAY, v, false); };
    QTest::mouseClick(Widget<QPushButton>("PB_Min"), Qt::LeftButton);
    QCOMPARE(Widget<QLineEdit>("LE_BuyInAmount")->text(), text(min));
    QTest::mouseClick(Widget<QPushButton>("PB_Max"), Qt::LeftButton);
    QCOMPARE(Widget<QLineEdit>("LE_BuyInAmount")->text(), text(max));
    // Max then the button: the amount goes out as entered, nothing refused.
    QTest::mouseClick(Widget<QPushButton>("PB_BuyIn"), Qt::LeftButton);
    QVERIFY(m_pBoxes->isEmpty());
    QCOMPARE(SentTags(), QStringList{QLatin1String(rebuy ? "MKR2" : "BYNR")});
    // BYNR has the seat byte before the amount and MKR2 starts with the amount, hence byte 13 or
    // byte 12.
    QCOMPARE(CWireReader(m_pTable->Recorder().SentPackets().at(0).mid(rebuy ? 12 : 13)).ReadU32(), max);
}

void TestBuyInDialog::refusedEntries_data()
{
    QTest::addColumn<bool>("rebuy");
    QTest::addColumn<bool>("allIn");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("box");  // key@area, empty: accepted
    QTest::addColumn<quint32>("money"); // the box's #money#, 0: none
    QTest::addColumn<quint32>("entered");
    QTest::newRow("no number: the default again") << false << false << "abc" << "INTEGRAL_NUMBER@CORE" << 0u << 500u;
    // 6000 breaks both the balance of 5000 and the maximum of 1000. The balance comes first: its
    // box appears, and 5000 is entered although that is still above the maximum.
    QTest::newRow("more than the balance") << false << false << "6000" << "BUYINDLG_NOTENOUGHCASH@CORE" << 0u
                                           << 5000u;
    QTest::newRow("below the minimum") << false << false << "150" << "MIN_BUYIN@PKRT" << 200u << 200u;
    // One above the maximum is refused, while the next row shows that the maximum itself is
    // allowed.
    QTest::newRow("above the maximum") << false << false << "1001" << "MAX_BUYIN@PKRT" << 1000u << 1000u;
    QTest::newRow("within the limits") << false << false << "1000" << QString() << 0u << 1000u;
    // Rebuy: chips 300, minimum 400, maximum 1000.
    QTest::newRow("rebuy of 1000 onto 300: 700 is the most") << true << false << "1000" << "MAX_BUYIN@PKRT" << 700u
                                                              << 700u;
    // All in, the stack has to reach the minimum, 300 + 100 = 400, so 50 is refused. The next row
    // adds the same 50 without being all in and gets through.
    QTest::newRow("rebuy below the minimum, all in") << true << true << "50" << "MIN_BUYIN@PKRT" << 100u << 100u;
    QTest::newRow("rebuy below the minimum, not all in: it goes out") << true << false << "50" << QString() << 0u
                                                                       << 50u;
}

void TestBuyInDialog::refusedEntries()
{
    QFETCH(bool, rebuy);
    QFETCH(bool, allIn);
    QFETCH(QString, typed);
    QFETCH(QString, box);
    QFETCH(quint32, money);
    QFETCH(quint32, entered);
    SOffer o;
    if (rebuy) {
        o.minimum = 400;
        o.chips = 300;
    }
    // The seat's state, not the offer, tells that the player is all in, so it is set before the
    // offer arrives.
    if (allIn)
        m_pTable->SeatPlayer(3, QStringLiteral("me"), 300, GameDefines::PS_OCCUPIED | GameDefines::PS_BUSTED);
    QVERIFY(Open(rebuy ? RebuyOffer(o) : SeatOffer(o)));
    Widget<QLineEdit>("LE_BuyInAmount")->setText(typed);
    QTest::mouseClick(Widget<QPushButton>("PB_BuyIn"), Qt::LeftButton);
    if (box.isEmpty()) {
        QVERIFY(m_pBoxes->isEmpty());
        QCOMPARE(SentTags(), QStringList{QLatin1String(rebuy ? "MKR2" : "BYNR")});
        QCOMPARE(CWireReader(m_pTable->Recorder().SentPackets().at(0).mid(rebuy ? 12 : 13)).ReadU32(), entered);
        QVERIFY(DialogGone());
        return;
    }
    QCOMPARE(m_pBoxes->size(), 1);
    const CTranslationItem text = m_pBoxes->at(0).at(1).value<CTranslationItem>();
    QCOMPARE(KeyOf(text), box);
    QVERIFY(!text.GetTranslatedText().contains(NotTranslated));
    if (money != 0)
        QCOMPARE(text.GetPlaceholders().value(QStringLiteral("#money#")).toString(),
                 Globals::MoneyToString(GlobalDefines::MONEYTYPE_PLAY, money, true));
    QCOMPARE(Widget<QLineEdit>("LE_BuyInAmount")->text(),
             Globals::MoneyToString(GlobalDefines::MONEYTYPE_PLAY, entered, false));
    // A refused entry does not count as the answer: nothing goes out and the offer stays open.
    QVERIFY(SentTags().isEmpty());
    QVERIFY(!DialogGone());
    QVERIFY(m_pTable->Window()->IsBuyInDialogOpen());
}

void TestBuyInDialog::buyInRequestBytes_data()
{
    QTest::addColumn<quint8>("required");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QByteArray>("passwordBytes");
    QTest::addColumn<bool>("topUp");
    QTest::addColumn<quint32>("lower");
    QTest::addColumn<quint32>("target");
    // The password takes 12 bytes in the request: a longer entry is cut and a shorter one filled
    // up with zeros.
    QTest::newRow("15 characters: the first 12") << quint8(1) << "abcdefghijklmno" << QByteArray("abcdefghijkl")
                                                 << false << 0u << 0u;
    // The length is given because the bytes contain zeros, at which a plain C string would end.
    QTest::newRow("5 characters, then zeros") << quint8(1) << "pass5" << QByteArray("pass5\0\0\0\0\0\0\0", 12) << false
                                              << 0u << 0u;
    QTest::newRow("no password asked: zeros, whatever was typed")
        << quint8(0) << "typed" << QByteArray(12, '\0') << false << 0u << 0u;
    // 40 % of 600, up to the table maximum target of the offer.
    QTest::newRow("auto top-up rules") << quint8(0) << QString() << QByteArray(12, '\0') << true << 240u << 1500u;
}

void TestBuyInDialog::buyInRequestBytes()
{
    QFETCH(quint8, required);
    QFETCH(QString, password);
    QFETCH(QByteArray, passwordBytes);
    QFETCH(bool, topUp);
    QFETCH(quint32, lower);
    QFETCH(quint32, target);
    CGameModel* m = m_pTable->Model();
    // Matches the dollar offer below; at a play-money table the offer's currency would not count.
    m->SetMoneyType(GlobalDefines::MONEYTYPE_DOLLAR);
    if (topUp) {
        // The player's rules, set in the auto top-up dialog.
        m_pPlugin->OpenAutoTopUpDlg();
        QPointer<CAutoTopUpDlgController> pRules = m_pPlugin->GetAutoTopUpDlg();
        QVERIFY(pRules);
        CDynamicWidget* pForm = pRules->GetView()->GetDynamicWidget();
        // The group comes first, as click() does nothing on the radio buttons while their rule is
        // off.
        pForm->findChild<QGroupBox*>(QStringLiteral("GB_PLNL_AutoTopUp"))->setChecked(true);
        pForm->findChild<QRadioButton*>(QStringLiteral("RB_PLNL_Percent"))->click();
        // Row 3 is 40 %, stored as step 4. With a buy-in of 600 the request's lower limit becomes
        // 600 * 40 / 100 = 240.
        pForm->findChild<QComboBox*>(QStringLiteral("CO_PLNL_Percent"))->setCurrentIndex(3);
        pForm->findChild<QRadioButton*>(QStringLiteral("RB_PLNL_TableMax"))->click();
        // Apply puts the rules into the model before the offer comes, so they are in force when
        // the request is built.
        pForm->findChild<QPushButton*>(QStringLiteral("PB_Apply"))->click();
        QCOMPARE(CAutoTopUpModel::GetInstance()->GetAutoTopUp().OtherLimits.iLowerLimitStep, 4);
    }
    SOffer o;
    o.account = 'R';
    o.table = 'R';
    o.password = required;
    o.targetMax = 1500;
    o.targetMin = 300;
    QVERIFY(Open(SeatOffer(o)));
    QCOMPARE(Visible("LE_Password"), required != 0);
    QCOMPARE(Widget<QLineEdit>("LE_Password")->echoMode(), QLineEdit::Password);
    Widget<QLineEdit>("LE_Password")->setText(password);
    Widget<QLineEdit>("LE_BuyInAmount")->setText(Globals::MoneyToString(GlobalDefines::MONEYTYPE_DOLLAR, 600, false));
    QTest::mouseClick(Widget<QPushButton>("PB_BuyIn"), Qt::LeftButton);
    const QByteArray expected = CTableFixture::TablePacket(TableID, "BYNR")
                                    .U8(3)
                                    .U32(600)
                                    .U8(0)
                                    .Raw(passwordBytes)
                                    .U32(lower)
                                    .U32(target);
    // 12 bytes up to and including the tag, then 1 + 4 + 1 + 12 + 4 + 4 = 26 of fields.
    QCOMPARE(expected.size(), 38);
    QCOMPARE(m_pTable->Recorder().SentPackets(), QList<QByteArray>{expected});
    // Unlike the request for a seat, RQTS, a buy-in goes out without the need-login flag.
    QVERIFY(!m_pTable->Recorder().Lines(CTableRecorder::Sent).at(0).endsWith(QLatin1String("needlogin")));
}

void TestBuyInDialog::waysOut_data()
{
    QTest::addColumn<bool>("rebuy");
    QTest::addColumn<EWayOut>("way");
    QTest::addColumn<QStringList>("sent");
    QTest::addColumn<bool>("closes");
    const QStringList none;
    // A seat offer is answered once, with BYNR when it is taken or BYNC when it is given up; a
    // rebuy that is not taken sends nothing.
    QTest::newRow("buy-in: Buy-in") << false << BuyIn << QStringList{"BYNR"} << true;
    QTest::newRow("buy-in: Cancel") << false << Cancel << QStringList{"BYNC"} << true;
    QTest::newRow("buy-in: window closed") << false << CloseWindow << QStringList{"BYNC"} << true;
    QTest::newRow("buy-in: countdown end") << false << CountdownEnd << QStringList{"BYNC"} << true;
    QTest::newRow("buy-in: rating No") << false << RatingNo << QStringList{"BYNC"} << true;
    // Yes to the warning is not an answer to the offer, so nothing is sent and the dialog stays.
    QTest::newRow("buy-in: rating Yes") << false << RatingYes << none << false;
    QTest::newRow("buy-in: click, then 45 seconds pass") << false << BuyInThenClock << QStringList{"BYNR"} << true;
    QTest::newRow("rebuy: Rebuy") << true << BuyIn << QStringList{"MKR2"} << true;
    QTest::newRow("rebuy: Cancel") << true << Cancel << none << true;
    QTest::newRow("rebuy: window closed") << true << CloseWindow << none << true;
    QTest::newRow("rebuy: countdown end") << true << CountdownEnd << none << true;
    QTest::newRow("rebuy: click, then 45 seconds pass") << true << BuyInThenClock << QStringList{"MKR2"} << true;
}

void TestBuyInDialog::waysOut()
{
    QFETCH(bool, rebuy);
    QFETCH(EWayOut, way);
    QFETCH(QStringList, sent);
    QFETCH(bool, closes);
    SOffer o;
    const bool rating = way == RatingNo || way == RatingYes;
    if (rating) {
        // Table rating 5 is above what player rating 3 tolerates, so the warning box opens with
        // the dialog.
        o.tableRating = 5;
        o.playerRating = 3;
    }
    QVERIFY(Open(rebuy ? RebuyOffer(o) : SeatOffer(o)));
    Window* pWindow = m_pTable->Window();
    QVERIFY(pWindow->IsBuyInDialogOpen());
    switch (way) {
    case BuyIn:
    case BuyInThenClock: QTest::mouseClick(Widget<QPushButton>("PB_BuyIn"), Qt::LeftButton); break;
    case Cancel: QTest::mouseClick(Widget<QPushButton>("PB_Cancel"), Qt::LeftButton); break;
    case CloseWindow: m_pDialog->GetView()->GetDynamicWidget()->close(); break;
    case CountdownEnd:
        // Step() moves the test's clock by seconds. After 45 the countdown stands at 0 and the
        // offer is still open; one more second ends it.
        Step(int(Dialog::CountdownSeconds));
        QVERIFY(SentTags().isEmpty()); // 0 seconds left is not the end yet
        Step(1);
        break;
    case RatingNo: AnswerRatingBox("PB_MBNo"); break;
    case RatingYes: AnswerRatingBox("PB_MBYes"); break;
    }
    QCOMPARE(SentTags(), sent);
    QCOMPARE(pWindow->IsBuyInDialogOpen(), !closes);
    // Whatever comes after the answer answers nothing more.
    if (m_pDialog && m_pDialog->IsAnswered()) {
        // The dialog object can outlive its answer for a moment. Clock, rating box, window and
        // button are tried in turn, and the list of sent tags has to stay at the one answer, or at
        // none for a rebuy given up.
        Step(60);
        m_pDialog->slot_RatingMessageBoxClicked(CMessageBox::BUTTON_NO);
        if (m_pDialog->GetView() && m_pDialog->GetView()->GetDynamicWidget())
            m_pDialog->GetView()->GetDynamicWidget()->close();
        m_pDialog->ButtonBuyInClicked();
        QCOMPARE(SentTags(), sent);
    }
    QCOMPARE(DialogGone(), closes);
    if (!closes) {
        // Yes keeps the dialog and its countdown.
        QVERIFY(m_pDialog->GetCountDown().IsRunning());
        Step(int(Dialog::CountdownSeconds) + 1);
        QCOMPARE(SentTags(), QStringList{"BYNC"});
        QVERIFY(DialogGone());
    }
}

void TestBuyInDialog::ratingWarning_data()
{
    // The shipped rows: level 0 tolerates 5 above, level n from 0 to n.
    QTest::addColumn<quint8>("tableRating");
    QTest::addColumn<quint8>("playerRating");
    QTest::addColumn<bool>("warns");
    QTest::newRow("unrated table") << quint8(0) << quint8(3) << false;
    QTest::newRow("level 3, rating 3") << quint8(3) << quint8(3) << false;
    // Player level 3 accepts ratings up to 3, so 4 is the first to warn; level 0 has its own limit
    // of 5 and warns at 6.
    QTest::newRow("level 3, rating 4") << quint8(4) << quint8(3) << true;
    QTest::newRow("level 3, rating 1: below within the tolerance") << quint8(1) << quint8(3) << false;
    QTest::newRow("level 0, rating 5") << quint8(5) << quint8(0) << false;
    QTest::newRow("level 0, rating 6") << quint8(6) << quint8(0) << true;
    // There is no row for level 6 and so no limit to compare with; the lookup has to stay within
    // the rows and give no warning.
    QTest::newRow("level beyond the table: no warning") << quint8(1) << quint8(6) << false;
    QTest::newRow("level 255: no warning") << quint8(200) << quint8(255) << false;
}

void TestBuyInDialog::ratingWarning()
{
    QFETCH(quint8, tableRating);
    QFETCH(quint8, playerRating);
    QFETCH(bool, warns);
    SOffer o;
    o.tableRating = tableRating;
    o.playerRating = playerRating;
    QVERIFY(Open(SeatOffer(o)));
    CTranslationItem text;
    text.SetTranslationKey(QStringLiteral("TABLERATING_HIGH"), QStringLiteral("PKRT"));
    QVERIFY(!text.GetTranslatedText().contains(NotTranslated));
    const QStringList expected{QStringLiteral("TABLE@CORE|%1|%2").arg(text.GetTranslatedText()).arg(int(CMessageBox::TYPE_YESNO))};
    // The box opens while the offer is handled, before Open() attaches the spy, so the widgets are
    // read instead of m_pBoxes.
    QCOMPARE(ShownBoxes(), warns ? expected : QStringList());
    // A rebuy offer never warns.
    m_pTable->Window()->ProcessPacket(RebuyOffer(o));
    // By now the spy is attached and would have caught a new box. The rebuy offer carries no
    // ratings at all.
    QVERIFY(m_pBoxes->isEmpty());
}

void TestBuyInDialog::morePlayMoneyGranted_data()
{
    QTest::addColumn<bool>("rebuy");
    QTest::addColumn<QString>("again");
    QTest::newRow("buy-in: the seat asked for again") << false << QStringLiteral("RQTS");
    QTest::newRow("rebuy: the rebuy asked for again") << true << QStringLiteral("RQRB");
}

void TestBuyInDialog::morePlayMoneyGranted()
{
    QFETCH(bool, rebuy);
    QFETCH(QString, again);
    SOffer o;
    // Not the default seat 3, so a request that names 4 must have taken the seat from the dialog.
    o.seat = 4;
    QVERIFY(Open(rebuy ? RebuyOffer(o) : SeatOffer(o)));
    QTest::mouseClick(Widget<QPushButton>("PB_CashierMorePlaymoney"), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(CashRequests().size(), 1, 5000);
    QCOMPARE(CashRequests().at(0), TestPacket("CASH", 2, TableID).Sub(QByteArray(12, '\0')).Build());
    m_pPlugin->ReceiveEvent(CEvent("CASH", "MPMG", 2, TableID, PlayMoneyAnswer("MPMG", 5000)));
    QCOMPARE(m_pBoxes->size(), 1);
    const CTranslationItem text = m_pBoxes->at(0).at(1).value<CTranslationItem>();
    QCOMPARE(KeyOf(text), QStringLiteral("MOREPLAYMONEYOK@CORE"));
    QVERIFY(!text.GetTranslatedText().contains(NotTranslated));
    CTranslationItem chips;
    chips.SetTranslationKey(QStringLiteral("PLAYCHIPS"), QStringLiteral("CORE"));
    // The grant in play chips, grouped as every other amount of the dialog.
    CTranslationItem expected;
    expected.SetTranslationKey(QStringLiteral("MOREPLAYMONEYOK"), QStringLiteral("CORE"));
    expected.SetPlaceholder(QStringLiteral("#money#"), QStringLiteral("5,000"));
    expected.SetPlaceholder(QStringLiteral("#cl#"), chips);
    QCOMPARE(text.GetTranslatedText(), expected.GetTranslatedText());
    QVERIFY(text.GetTranslatedText().contains(chips.GetTranslatedText()));
    // The grant alone makes the dialog repeat its request, without a further click. The dialog
    // stays open for the new offer.
    QCOMPARE(SentTags(), QStringList{again});
    if (!rebuy) {
        // For the dialog's seat, with the need-login flag.
        QCOMPARE(m_pTable->Recorder().SentPackets().at(0), QByteArray(CTableFixture::TablePacket(TableID, "RQTS").U8(4)));
        QVERIFY(m_pTable->Recorder().Lines(CTableRecorder::Sent).at(0).endsWith(QLatin1String("needlogin")));
    }
    QVERIFY(!DialogGone());
    QVERIFY(m_pTable->Window()->IsBuyInDialogOpen());
}

void TestBuyInDialog::morePlayMoneyRefused_data()
{
    QTest::addColumn<quint32>("reason");
    QTest::addColumn<QString>("text");
    // KvTag() packs the four letters into the number that the answer carries as its reason.
    QTest::newRow("TMPM") << KvTag("TMPM") << QStringLiteral("TOO_MUCH_PLAYMONEY@CORE");
    QTest::newRow("NLGN") << KvTag("NLGN") << QStringLiteral("NLGN@CORE");
    QTest::newRow("other") << KvTag("ABCD") << QStringLiteral("SERR@CORE");
}

void TestBuyInDialog::morePlayMoneyRefused()
{
    QFETCH(quint32, reason);
    QFETCH(QString, text);
    QVERIFY(Open(SeatOffer(SOffer())));
    m_pPlugin->ReceiveEvent(CEvent("CASH", "MPMR", 2, TableID, PlayMoneyAnswer("MPMR", reason)));
    QCOMPARE(m_pBoxes->size(), 1);
    QCOMPARE(KeyOf(m_pBoxes->at(0).at(0).value<CTranslationItem>()), QStringLiteral("ERROR_DIALOG_TITLE@CORE"));
    const CTranslationItem item = m_pBoxes->at(0).at(1).value<CTranslationItem>();
    QCOMPARE(KeyOf(item), text);
    QVERIFY(!item.GetTranslatedText().contains(NotTranslated));
    // Nothing was granted, so the seat is not asked for again as it is after a grant.
    QVERIFY(SentTags().isEmpty());
    QVERIFY(!DialogGone());
}

void TestBuyInDialog::playMoneyOrCashierButton_data()
{
    QTest::addColumn<char>("table");
    QTest::addColumn<QString>("label");
    QTest::addColumn<bool>("asks");
    QTest::newRow("play money") << 'P' << QStringLiteral("BUYINDLG_BUTTON_MOREPLAYCHIPS") << true;
    QTest::newRow("real money") << 'R' << QStringLiteral("CASHIER") << false;
}

void TestBuyInDialog::playMoneyOrCashierButton()
{
    QFETCH(char, table);
    QFETCH(QString, label);
    QFETCH(bool, asks);
    m_pTable->Model()->SetMoneyType(Globals::GetMoneyType(table));
    SOffer o;
    o.account = table;
    o.table = table;
    QVERIFY(Open(SeatOffer(o)));
    CTranslationItem expected;
    expected.SetTranslationKey(label, QStringLiteral("CORE"));
    QVERIFY(!expected.GetTranslatedText().contains(NotTranslated));
    QCOMPARE(Widget<QPushButton>("PB_CashierMorePlaymoney")->text(), expected.GetTranslatedText());
    // Opening may already have sent events; clearing them lets the count of 1 below stand for the
    // click alone.
    m_pEvents->clear();
    QTest::mouseClick(Widget<QPushButton>("PB_CashierMorePlaymoney"), Qt::LeftButton);
    if (asks) {
        QTRY_COMPARE_WITH_TIMEOUT(CashRequests().size(), 1, 5000);
    } else {
        // The cashier button sends its event during the click, so there is no waiting. The event
        // names a web link and asks for no money.
        QCOMPARE(m_pEvents->size(), 1);
        const CEvent e = m_pEvents->at(0).at(0).value<CEvent>();
        QCOMPARE(e.Tag2Text(), QStringLiteral("WLID"));
        QCOMPARE(CWireReader(e.data).ReadU32(), quint32(WebLinks::Cashier));
    }
    QVERIFY(SentTags().isEmpty());
    QVERIFY(!DialogGone());
}

void TestBuyInDialog::shortRecordsDoNothing_data()
{
    QTest::addColumn<QByteArray>("record");
    QTest::addColumn<bool>("cash");
    QTest::newRow("TSOK") << SeatOffer(SOffer()) << false;
    QTest::newRow("RBAV") << RebuyOffer(SOffer()) << false;
    // The cash answers come in as plug-in events and not as table packets, and need an open dialog
    // to act on.
    QTest::newRow("MPMG") << PlayMoneyAnswer("MPMG", 5000) << true;
    QTest::newRow("MPMR") << PlayMoneyAnswer("MPMR", KvTag("TMPM")) << true;
}

void TestBuyInDialog::shortRecordsDoNothing()
{
    QFETCH(QByteArray, record);
    QFETCH(bool, cash);
    Window* pWindow = m_pTable->Window();
    if (cash)
        QVERIFY(Open(SeatOffer(SOffer())));
    QLoggingCategory::setFilterRules(QStringLiteral("kestrova.table.engine.warning=false"));
    // Every length short of the whole is tried, from no bytes to one byte too few. A reader that
    // took a missing field for 0 could open a dialog or a box here.
    for (int length = 0; length < record.size(); ++length) {
        const QByteArray prefix = record.left(length);
        if (cash)
            m_pPlugin->ReceiveEvent(CEvent("CASH", "MPMG", 2, TableID, prefix));
        else
            pWindow->ProcessPacket(prefix);
        // For a cash answer the dialog is open already; a cut offer must not create one.
        QVERIFY2(cash || !pWindow->GetBuyInDialog(), qPrintable(QString::number(length)));
        QVERIFY2(!m_pBoxes || m_pBoxes->isEmpty(), qPrintable(QString::number(length)));
        QVERIFY2(m_pTable->Recorder().SentPackets().isEmpty(), qPrintable(QString::number(length)));
        QVERIFY2(CashRequests().isEmpty(), qPrintable(QString::number(length)));
    }
    QLoggingCategory::setFilterRules(QString());
    // The whole record is taken.
    if (cash)
        m_pPlugin->ReceiveEvent(CEvent("CASH", "MPMG", 2, TableID, record));
    else
        pWindow->ProcessPacket(record);
    QVERIFY(pWindow->GetBuyInDialog());
    if (cash)
        QCOMPARE(m_pBoxes->size(), 1);
}

void TestBuyInDialog::serverAmountsArePlainText()
{
    SOffer o;
    // An offer out of reach, so that the error label is filled too.
    o.minimum = 1000;
    o.maximum = 999;
    QVERIFY(Open(SeatOffer(o)));
    // A QLabel left to itself guesses from the text whether it is rich text; with the plain
    // format, markup in a value from the server is shown as characters.
    for (const char* name : {"LB_MainCurrencyAmount", "LB_EquatesCurrencyAmount", "LB_MinBuyInAmount",
                             "LB_MaxBuyInAmount", "LB_ErrorMessage", "LB_Countdown"})
        QCOMPARE(Widget<QLabel>(name)->textFormat(), Qt::PlainText);
    // The countdown shows the seconds left, counting.
    QVERIFY(Widget<QLabel>("LB_Countdown")->text().contains(QLatin1String("45")));
    // Five seconds on the test's clock take the label from 45 to 40 without real waiting.
    Step(5);
    QVERIFY(Widget<QLabel>("LB_Countdown")->text().contains(QLatin1String("40")));
}

QTEST_MAIN(TestBuyInDialog)
#include "tst_buyindialog.moc"
