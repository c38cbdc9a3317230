// The tournament rebuy and add-on dialog through its table window and the
// real plug-in: offers in, the variant, its options and prices shown, the
// one "TRRQ" per offer out; the countdown runs on a casino clock the test
// steps.
#include "CCasinoTime.h"
#include "CDynamicWidget.h"
#include "CEvent.h"
#include "CGameModel.h"
#include "CPokerTableInterface.h"
#include "CTableFixture.h"
#include "CTableMainWindowController.h"
#include "CTranslationItem.h"
#include "CTrnRebuyDialogController.h"
#include "CUiViewController.h"
#include "CUserInfo.h"
#include "GlobalsMoney.h"
#include "TableDialogFixture.h"
#include "TableInformationPacket.h"
#include "TestPacket.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLoggingCategory>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>

#include <memory>

namespace {

using Window = CTableMainWindowController;
using Dialog = CTrnRebuyDialogController;
constexpr quint32 TableID = CTableFixture::DefaultTableID;
// The marker that shows up in place of a text without a translation. Tests look for it in the
// expected text too, since two untranslated texts would compare equal.
const QString NotTranslated = QStringLiteral("NOT IN TRANSLATION");

// The defaults are a plain rebuy: 500 for 1000 chips, an exchange rate of 1:1 (10000), 30 seconds,
// and no add-on chips. Tests change just the fields they are about, so a changed default moves the
// expected values in many of them.
struct STrav
{
    char account = 'T';
    quint32 balance = 5000;
    char tournament = 'T';
    quint32 rate = 10000;
    quint32 cost = 500;
    quint32 rebuyChips = 1000;
    quint32 addonChips = 0;
    quint16 seconds = 30;
};

// The calls are in the order of the packet's fields and their widths matter: 32 bytes of body
// after the 12 of the header, 44 in all. The two filler values are deliberately conspicuous, so a
// field read from the wrong place gives an absurd number.
QByteArray Offer(const STrav& o)
{
    return CTableFixture::TablePacket(TableID, "TRAV")
        .U8(quint8(o.account))
        .U32(o.balance)
        .U8(quint8(o.tournament))
        .U32(o.rate)
        .U32(o.cost)
        .U32(0xDEADBEEF) // eight bytes nobody reads
        .U32(0xDEADBEEF)
        .U32(o.rebuyChips)
        .U32(o.addonChips)
        .U16(o.seconds);
}

// An answer is the table header and "TRRQ", 12 bytes, followed by a four-letter tag, 16 in all. It
// carries no amount; the tag alone says what the player chose.
QByteArray Answer(const char* tag)
{
    return CTableFixture::TablePacket(TableID, "TRRQ").Tag(tag);
}

// The text a check box shows for a price and a chip count.
QString OptionText(const char* key, const char* area, const char* priceName, const QString& price, quint32 chips)
{
    // The expected text is put together by the same translation classes as the shown one, so the
    // tests hold for any wording. The chips are written as tournament money whatever money the
    // price is in; the price arrives as finished text, because it may have a second amount in
    // brackets.
    CTranslationItem item;
    item.SetTranslationKey(QLatin1String(key), QLatin1String(area));
    item.SetPlaceholder(QLatin1String(priceName), price);
    item.SetPlaceholder(QStringLiteral("#chips#"),
                        Globals::MoneyToString(GlobalDefines::MONEYTYPE_TOURN, chips, true));
    return item.GetTranslatedText();
}

QString Tourn(quint32 amount)
{
    return Globals::MoneyToString(GlobalDefines::MONEYTYPE_TOURN, amount, true);
}

// A player's click on a check box's mark: pressed and released with the
// mouse, which reports the other box's uncheck before this box's check.
void ClickBox(QCheckBox* box)
{
    // mouseClick aims at the widget's centre by default, which may lie outside the clickable part
    // of a wide box with a short text. The style knows where it draws the mark, so it is asked for
    // the rectangle, and for that the option must carry the box's state and text.
    QStyleOptionButton option;
    option.initFrom(box);
    option.text = box->text();
    const QRect mark = box->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, box);
    QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, mark.center());
}

// Seated is the state init() leaves behind, seat 3 with chips. Broke is the same seat with a stack
// of 0, and NotSeated has no own seat in the model.
enum EStack { Seated, Broke, NotSeated };
enum EWayOut { Cancel, CloseWindow, RunOut, Refresh };

} // namespace

// Qt Test keeps column values in QVariant, so these types must be known to the meta-type system.
// The macro specialises a Qt template and has to stand in the global namespace, outside the
// unnamed one.
Q_DECLARE_METATYPE(STrav)
Q_DECLARE_METATYPE(EStack)
Q_DECLARE_METATYPE(EWayOut)

class TestTrnRebuyDialog : public CTableDialogTest<CTrnRebuyDialogController>
{
    Q_OBJECT

public:
    // The base class is given the window's getter for this dialog, which is how its shared helpers
    // reach the right one among a table's dialogs.
    TestTrnRebuyDialog() : CTableDialogTest(&Window::GetTrnRebuyDialog) {}

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void variants_data();
    void variants();
    void refusals_data();
    void refusals();
    void secondOfferRefillsTheOpenDialog();
    void uncheckingTheChosenOptionKeepsIt();
    void exchange_data();
    void exchange();
    void shortOffersDoNothing();
    void answeredDialogMakesWayForTheNext();
    void comesOverItsTable();
    void closingTheTableSendsNothing();
    void staysThroughTheNextTableInformation();
    void textsArePlainAndTranslated();

private:
    QList<QByteArray> Sent() const;
};

void TestTrnRebuyDialog::initTestCase()
{
    StartEnvironment();
}

void TestTrnRebuyDialog::init()
{
    // Runs before every data row, not just every test function, so a row never sees the dialog or
    // the seat changes of the one before.
    SeatAtTable(GlobalDefines::MONEYTYPE_TOURN, [](CGameModel* m) { m->SetTableType(GlobalDefines::TT_TOURNAMENT); });
}

void TestTrnRebuyDialog::cleanup()
{
    LeaveTable();
}

// The packets as raw bytes, without the group, target and login flag; a test that needs the flag
// reads the recorder's lines instead.
QList<QByteArray> TestTrnRebuyDialog::Sent() const
{
    return m_pTable->Recorder().SentPackets();
}

// ---------------------------------------------------------------------------

void TestTrnRebuyDialog::variants_data()
{
    QTest::addColumn<STrav>("offer");
    QTest::addColumn<EStack>("stack");
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("single"); // the single option's text
    QTest::addColumn<QString>("both");   // the double option's text, empty: hidden
    QTest::addColumn<bool>("chooseDouble");
    QTest::addColumn<QByteArray>("sent");
    // With no add-on chips the offer is a rebuy. Its double option is two rebuys, so cost and
    // chips both double: 1000 for 2000 chips. It is offered only to a player with a stack of 0 or
    // without a seat.
    STrav rebuy;
    const QString oneRebuy = OptionText("TOURN_REBUY_LBL", "PKRT", "#cost#", Tourn(500), 1000);
    const QString twoRebuys = OptionText("TOURN_REBUY_REBUY_LBL", "PKRT", "#cost#", Tourn(1000), 2000);
    QTest::newRow("add-on chips 0: rebuy; seated with chips: single only")
        << rebuy << Seated << int(Dialog::DT_Rebuy) << oneRebuy << QString() << false << Answer("OKMN");
    QTest::newRow("rebuy, stack 0: double offered, single taken")
        << rebuy << Broke << int(Dialog::DT_Rebuy) << oneRebuy << twoRebuys << false << Answer("OKMN");
    QTest::newRow("rebuy, stack 0: two rebuys")
        << rebuy << Broke << int(Dialog::DT_Rebuy) << oneRebuy << twoRebuys << true << Answer("2RMN");
    QTest::newRow("rebuy, not seated: two rebuys")
        << rebuy << NotSeated << int(Dialog::DT_Rebuy) << oneRebuy << twoRebuys << true << Answer("2RMN");
    // Add-on chips turn the same offer into an add-on. Its double option adds one rebuy to it:
    // twice the cost, 2 x 500 = 1000, and both chip counts, 2000 + 1000 = 3000. Unlike two rebuys,
    // it does not depend on the player's stack.
    STrav addon = rebuy;
    addon.addonChips = 2000;
    // The two keys differ in the case of one letter, DlG and DLG, and are used as spelled;
    // variants() checks that both lead to a translation.
    const QString addonOnly = OptionText("TOURNADDONREBUYDlG_COSTADDON", "CORE", "#money#", Tourn(500), 2000);
    const QString addonAndRebuy = OptionText("TOURNADDONREBUYDLG_COSTBOTH", "CORE", "#money#", Tourn(1000), 3000);
    QTest::newRow("add-on with a rebuy, single: the add-on alone")
        << addon << Seated << int(Dialog::DT_Addon) << addonOnly << addonAndRebuy << false << Answer("ADMN");
    QTest::newRow("add-on with a rebuy, double: both")
        << addon << Seated << int(Dialog::DT_Addon) << addonOnly << addonAndRebuy << true << Answer("ARMN");
    QTest::newRow("add-on with a rebuy, stack 0: the same rule")
        << addon << Broke << int(Dialog::DT_Addon) << addonOnly << addonAndRebuy << true << Answer("ARMN");
    // Without rebuy chips there is nothing to add to the add-on, so the double option is hidden
    // even for a player without a seat, who would be offered two rebuys.
    STrav alone = addon;
    alone.rebuyChips = 0;
    QTest::newRow("add-on, rebuy chips 0: no double")
        << alone << NotSeated << int(Dialog::DT_Addon) << addonOnly << QString() << false << Answer("ADMN");
}

void TestTrnRebuyDialog::variants()
{
    QFETCH(STrav, offer);
    QFETCH(EStack, stack);
    QFETCH(int, type);
    QFETCH(QString, single);
    QFETCH(QString, both);
    QFETCH(bool, chooseDouble);
    QFETCH(QByteArray, sent);
    // The stack must be in place before the offer arrives, since the dialog decides on the double
    // option from it. Seated needs no branch, because init() has already seated the player with
    // chips.
    if (stack == Broke)
        m_pTable->SeatPlayer(3, QStringLiteral("me"), 0, GameDefines::PS_OCCUPIED);
    else if (stack == NotSeated)
        m_pTable->Model()->SetMyPlayer(CGameModel::NoSeat);
    QVERIFY(Open(Offer(offer)));
    QCOMPARE(int(m_pDialog->GetDialogType()), type);
    QVERIFY(m_pDialog->GetView()->GetDynamicWidget()->isVisible());
    QVERIFY(!single.contains(NotTranslated));
    QCOMPARE(Widget<QCheckBox>("CB_SelectionSingle")->text(), single);
    // An empty expected text means that the box is hidden; the controller's own answer must agree
    // with what the player sees.
    QCOMPARE(Visible("CB_SelectionDouble"), !both.isEmpty());
    QCOMPARE(m_pDialog->HasDoubleOption(), !both.isEmpty());
    if (!both.isEmpty()) {
        QVERIFY(!both.contains(NotTranslated));
        QCOMPARE(Widget<QCheckBox>("CB_SelectionDouble")->text(), both);
    }
    // Every offer opens on the single option.
    QVERIFY(Widget<QCheckBox>("CB_SelectionSingle")->isChecked());
    QVERIFY(!Widget<QCheckBox>("CB_SelectionDouble")->isChecked());
    // The same label goes on the button and on the group's title, and its key comes from a
    // different translation area for each type.
    const char* button = type == Dialog::DT_Addon ? "ADDON" : "REBUY";
    const char* area = type == Dialog::DT_Addon ? "TRNLOBBY" : "CORE";
    CTranslationItem label;
    label.SetTranslationKey(QLatin1String(button), QLatin1String(area));
    QVERIFY(!label.GetTranslatedText().contains(NotTranslated));
    QCOMPARE(Widget<QPushButton>("PB_RebuyAddon")->text(), label.GetTranslatedText());
    QCOMPARE(Widget<QGroupBox>("GB_Selection")->title(), label.GetTranslatedText());
    if (chooseDouble) {
        // There and back, then there again, as a player may.
        ClickBox(Widget<QCheckBox>("CB_SelectionDouble"));
        QCOMPARE(m_pDialog->GetSelectionType(), Dialog::ST_Double);
        ClickBox(Widget<QCheckBox>("CB_SelectionSingle"));
        QCOMPARE(m_pDialog->GetSelectionType(), Dialog::ST_Single);
        ClickBox(Widget<QCheckBox>("CB_SelectionDouble"));
    } else {
        // A click on the chosen box keeps it.
        ClickBox(Widget<QCheckBox>("CB_SelectionSingle"));
    }
    // A box unchecked by a click may be checked again only when the event loop turns, so pending
    // events run before the final state is compared.
    QCoreApplication::processEvents();
    QCOMPARE(m_pDialog->GetSelectionType(), chooseDouble ? Dialog::ST_Double : Dialog::ST_Single);
    QCOMPARE(Widget<QCheckBox>("CB_SelectionSingle")->isChecked(), !chooseDouble);
    QCOMPARE(Widget<QCheckBox>("CB_SelectionDouble")->isChecked(), chooseDouble);
    QTest::mouseClick(Widget<QPushButton>("PB_RebuyAddon"), Qt::LeftButton);
    // The list must hold this one packet, so the clicks on the check boxes sent nothing by
    // themselves.
    QCOMPARE(Sent(), QList<QByteArray>{sent});
    QCOMPARE(sent.size(), 16);
    // The recorder's line ends with "needlogin" when a packet asks for a login first; this answer
    // goes out without one.
    QVERIFY(!m_pTable->Recorder().Lines(CTableRecorder::Sent).at(0).endsWith(QLatin1String("needlogin")));
    QVERIFY(DialogGone());
}

void TestTrnRebuyDialog::refusals_data()
{
    QTest::addColumn<quint16>("seconds");
    QTest::addColumn<EWayOut>("way");
    QTest::addColumn<QList<QByteArray>>("sent");
    // The tag depends on the time and not on the way out alone: Cancel and the close button refuse
    // while the offer has seconds, but report a timeout when it came with 0. An offer with 0
    // seconds has no countdown to run out, so it waits for the player.
    const QList<QByteArray> refused{Answer("REFU")};
    const QList<QByteArray> timedOut{Answer("TOUT")};
    QTest::newRow("Cancel with seconds left") << quint16(30) << Cancel << refused;
    QTest::newRow("the close button with seconds left") << quint16(30) << CloseWindow << refused;
    QTest::newRow("the countdown runs out") << quint16(30) << RunOut << timedOut;
    QTest::newRow("0 seconds: Cancel times out") << quint16(0) << Cancel << timedOut;
    QTest::newRow("0 seconds: the close button times out") << quint16(0) << CloseWindow << timedOut;
    QTest::newRow("0 seconds: never ends by itself") << quint16(0) << RunOut << QList<QByteArray>();
    QTest::newRow("Refresh does nothing") << quint16(30) << Refresh << QList<QByteArray>();
}

void TestTrnRebuyDialog::refusals()
{
    QFETCH(quint16, seconds);
    QFETCH(EWayOut, way);
    QFETCH(QList<QByteArray>, sent);
    STrav offer;
    offer.seconds = seconds;
    QVERIFY(Open(Offer(offer)));
    const QString zero = QStringLiteral("0");
    QVERIFY(Widget<QLabel>("LB_Countdown")->text().contains(seconds ? QString::number(seconds) : zero));
    switch (way) {
    case Cancel: QTest::mouseClick(Widget<QPushButton>("PB_Cancel"), Qt::LeftButton); break;
    // close() goes through the widget's close event, as the window's own close button does, so the
    // answer has to come from there.
    case CloseWindow: m_pDialog->GetView()->GetDynamicWidget()->close(); break;
    case Refresh: QTest::mouseClick(Widget<QPushButton>("PB_Refresh"), Qt::LeftButton); break;
    case RunOut:
        // An offer of 30 seconds ends at the 31st step: 30 steps bring the display to 0 with
        // nothing sent, and one more sends the timeout. For an offer with 0 seconds this steps
        // nowhere, and the 120 below show that no time limit applies.
        Step(seconds);
        // "0" shows for one tick: not the end yet.
        QVERIFY(Sent().isEmpty());
        QVERIFY(Widget<QLabel>("LB_Countdown")->text().contains(zero));
        Step(seconds ? 1 : 120);
        break;
    }
    QCOMPARE(Sent(), sent);
    // The rows without an answer must leave the dialog open, visible and still reported as open by
    // the table's window.
    if (sent.isEmpty()) {
        QVERIFY(!DialogGone());
        QVERIFY(DialogWindow()->isVisible());
        QVERIFY(m_pTable->Window()->IsTrnRebuyDialogOpen());
        return;
    }
    // Hidden with the answer, before its deferred deletion.
    QVERIFY(DialogWindow());
    QVERIFY(!DialogWindow()->isVisible());
    // Whatever comes after the answer answers nothing more.
    QVERIFY(m_pDialog->IsAnswered());
    QVERIFY(!m_pDialog->GetCountDown().IsRunning());
    // Each way of answering is tried again on the dialog that has answered: time, both buttons,
    // the countdown's end and the close event. A second "TRRQ" for one offer would break the rule
    // of one answer each.
    Step(120);
    m_pDialog->ButtonCancelClicked();
    m_pDialog->ButtonRebuyAddonClicked();
    m_pDialog->slot_CountDownFinished();
    // The view or its widget may be gone by now, so both are checked before closing.
    if (m_pDialog->GetView() && m_pDialog->GetView()->GetDynamicWidget())
        m_pDialog->GetView()->GetDynamicWidget()->close();
    QCOMPARE(Sent(), sent);
    // The table's window counts the dialog as closed from the answer on, although the object is
    // deleted only later.
    QVERIFY(!m_pTable->Window()->IsTrnRebuyDialogOpen());
    QVERIFY(DialogGone());
}

void TestTrnRebuyDialog::secondOfferRefillsTheOpenDialog()
{
    // A stack of 0 makes the double option available, so the first offer can be left with a choice
    // that the second has to reset.
    m_pTable->SeatPlayer(3, QStringLiteral("me"), 0, GameDefines::PS_OCCUPIED);
    STrav first;
    QVERIFY(Open(Offer(first)));
    Widget<QCheckBox>("CB_SelectionDouble")->click();
    QCOMPARE(m_pDialog->GetSelectionType(), Dialog::ST_Double);
    // 30 - 20 = 10 seconds are left, a value the second offer's countdown must not inherit.
    Step(20);
    QVERIFY(Widget<QLabel>("LB_Countdown")->text().contains(QLatin1String("10")));
    Dialog* pFirst = m_pDialog;
    STrav second;
    second.cost = 700;
    second.rebuyChips = 1500;
    second.seconds = 25;
    // An offer that meets an unanswered dialog refills it, so Open() gives the same object back
    // and no second window appears.
    QCOMPARE(Open(Offer(second)), pFirst);
    QCOMPARE(m_pDialog->GetSelectionType(), Dialog::ST_Single);
    QVERIFY(Widget<QCheckBox>("CB_SelectionSingle")->isChecked());
    QVERIFY(!Widget<QCheckBox>("CB_SelectionDouble")->isChecked());
    // Both texts come from the second offer, 700 for 1500 chips and twice that, 1400 for 3000; a
    // leftover of the first would show 500 or 1000.
    QCOMPARE(Widget<QCheckBox>("CB_SelectionSingle")->text(),
             OptionText("TOURN_REBUY_LBL", "PKRT", "#cost#", Tourn(700), 1500));
    QCOMPARE(Widget<QCheckBox>("CB_SelectionDouble")->text(),
             OptionText("TOURN_REBUY_REBUY_LBL", "PKRT", "#cost#", Tourn(1400), 3000));
    QVERIFY(Widget<QLabel>("LB_Countdown")->text().contains(QLatin1String("25")));
    // The first offer's time is gone: the second's runs in full.
    Step(25);
    // With the first countdown still running, its 10 seconds would have ended long before these 25
    // steps and sent a timeout. The 26th step is the second offer's own end.
    QVERIFY(Sent().isEmpty());
    Step(1);
    QCOMPARE(Sent(), QList<QByteArray>{Answer("TOUT")});
}

void TestTrnRebuyDialog::uncheckingTheChosenOptionKeepsIt()
{
    // Without a seat the rebuy has its double option, so there are two boxes to switch between.
    m_pTable->Model()->SetMyPlayer(CGameModel::NoSeat);
    QVERIFY(Open(Offer(STrav())));
    // A theme's form may leave the boxes independent: uncheck by hand.
    QCheckBox* pSingle = Widget<QCheckBox>("CB_SelectionSingle");
    QCheckBox* pDouble = Widget<QCheckBox>("CB_SelectionDouble");
    // Qt ignores setChecked(false) on the checked button of an exclusive group. With the
    // exclusivity off, the uncheck really happens and what follows is the dialog's own doing.
    pSingle->setAutoExclusive(false);
    pDouble->setAutoExclusive(false);
    pSingle->setChecked(false);
    // The box is empty for the moment, but the selection has not moved, so an answer sent right
    // now would still be for the single option.
    QCOMPARE(m_pDialog->GetSelectionType(), Dialog::ST_Single);
    // Checked again once the event loop turns.
    QTRY_VERIFY(pSingle->isChecked());
    // With the boxes independent, Qt no longer unchecks the other one; the dialog has to do it, or
    // both would stay checked.
    pDouble->setChecked(true);
    QCOMPARE(m_pDialog->GetSelectionType(), Dialog::ST_Double);
    QVERIFY(!pSingle->isChecked());
    pDouble->setChecked(false);
    QCOMPARE(m_pDialog->GetSelectionType(), Dialog::ST_Double);
    QTRY_VERIFY(pDouble->isChecked());
    pSingle->setChecked(true);
    QCOMPARE(m_pDialog->GetSelectionType(), Dialog::ST_Single);
    QVERIFY(!pDouble->isChecked());
    // Seated with chips again: the double option is not offered and a
    // hidden box checked anyway chooses nothing.
    m_pTable->Model()->SetMyPlayer(3);
    QVERIFY(Open(Offer(STrav())));
    QVERIFY(!m_pDialog->HasDoubleOption());
    // The earlier pointers still serve because the open dialog was refilled and not replaced. The
    // box is hidden but can be checked from code, and the selection must ignore that; otherwise
    // "2RMN" would go out for an option that was not offered.
    pDouble->setChecked(true);
    QCOMPARE(m_pDialog->GetSelectionType(), Dialog::ST_Single);
    QTest::mouseClick(Widget<QPushButton>("PB_RebuyAddon"), Qt::LeftButton);
    QCOMPARE(Sent(), QList<QByteArray>{Answer("OKMN")});
}

void TestTrnRebuyDialog::exchange_data()
{
    QTest::addColumn<char>("account");
    QTest::addColumn<char>("tournament");
    // The rate is in ten-thousandths, and going back to the account's money divides by it: 500 x
    // 10000 / 9000 = 555.6, shown as 556, and 500 x 10000 / 20000 = 250. Between equal moneys it
    // is not used, so the first row's 9000 must leave no trace.
    QTest::addColumn<quint32>("rate");
    QTest::addColumn<quint32>("paid"); // what the account pays for the cost, 0: no brackets
    QTest::newRow("same money: no brackets, whatever the rate") << 'R' << 'R' << 9000u << 0u;
    // 0.90 of the tournament's money per unit: 5.00 buys 5.56 worth.
    QTest::newRow("euros for dollars at 0.9") << 'E' << 'R' << 9000u << 556u;
    QTest::newRow("at 1:1 still shown") << 'E' << 'R' << 10000u << 500u;
    QTest::newRow("at 2:1 half") << 'E' << 'R' << 20000u << 250u;
}

void TestTrnRebuyDialog::exchange()
{
    QFETCH(char, account);
    QFETCH(char, tournament);
    QFETCH(quint32, rate);
    QFETCH(quint32, paid);
    m_pTable->Model()->SetMyPlayer(CGameModel::NoSeat);
    STrav offer;
    offer.account = account;
    offer.tournament = tournament;
    offer.rate = rate;
    offer.balance = 10000;
    QVERIFY(Open(Offer(offer)));
    const auto accountType = Globals::GetMoneyType(account);
    const auto tournamentType = Globals::GetMoneyType(tournament);
    QCOMPARE(Widget<QLabel>("LB_MainCurrencyAmount")->text(), Globals::MoneyToString(accountType, 10000, true));
    // A "paid" of 0 marks the rows without an exchange; there the second balance is hidden and the
    // prices have no brackets.
    const bool exchanged = paid != 0;
    QCOMPARE(Visible("LB_EquatesCurrency"), exchanged);
    QCOMPARE(Visible("LB_EquatesCurrencyAmount"), exchanged);
    QString single = Globals::MoneyToString(tournamentType, 500, true);
    QString both = Globals::MoneyToString(tournamentType, 1000, true);
    if (exchanged) {
        // The balance is converted in the other direction from the price, from the account's money
        // to the tournament's: at 9000 a balance of 10000 shows as 9000.
        QCOMPARE(Widget<QLabel>("LB_EquatesCurrencyAmount")->text(),
                 Globals::MoneyToString(tournamentType, Globals::ExchangeMoneyTo(10000, rate), true));
        single += QStringLiteral(" [") + Globals::MoneyToString(accountType, paid, true) + QLatin1Char(']');
        // The double price is converted as one sum of 1000 and not as twice the rounded single
        // amount, so the two can differ by a unit.
        both += QStringLiteral(" [") + Globals::MoneyToString(accountType, Globals::ExchangeMoneyBack(1000, rate), true)
                + QLatin1Char(']');
    }
    QCOMPARE(Widget<QCheckBox>("CB_SelectionSingle")->text(),
             OptionText("TOURN_REBUY_LBL", "PKRT", "#cost#", single, 1000));
    QCOMPARE(Widget<QCheckBox>("CB_SelectionDouble")->text(),
             OptionText("TOURN_REBUY_REBUY_LBL", "PKRT", "#cost#", both, 2000));
    // Looks for the bracket itself, independently of the expected texts, which are assembled by
    // the same helpers in both cases.
    QCOMPARE(Widget<QCheckBox>("CB_SelectionSingle")->text().contains(QLatin1Char('[')), exchanged);
}

void TestTrnRebuyDialog::shortOffersDoNothing()
{
    const QByteArray offer = Offer(STrav());
    // Pins the full length, on which the loop depends: it tries every shorter one, from the empty
    // packet through cuts in the header to an offer that lacks only its last byte.
    QCOMPARE(offer.size(), 44);
    Window* pWindow = m_pTable->Window();
    QSignalSpy requests(pWindow, &Window::signal_DialogRequest);
    // Warnings of this category are switched off while the 44 cut packets go in, and the default
    // rules return after the loop.
    QLoggingCategory::setFilterRules(QStringLiteral("kestrova.table.engine.warning=false"));
    for (int length = 0; length < offer.size(); ++length) {
        pWindow->ProcessPacket(offer.left(length));
        // The length goes into the failure message, because the loop alone would not tell which
        // cut opened a dialog.
        QVERIFY2(!pWindow->GetTrnRebuyDialog(), qPrintable(QString::number(length)));
        QVERIFY2(requests.isEmpty(), qPrintable(QString::number(length)));
        QVERIFY2(m_pTable->Recorder().SentPackets().isEmpty(), qPrintable(QString::number(length)));
    }
    QLoggingCategory::setFilterRules(QString());
    // The whole offer, and one with bytes after it, open the dialog.
    QVERIFY(pWindow->ProcessPacket(offer + QByteArray("\x01\x02\x03", 3)));
    // The packet went to the window directly and not through Open(), so the dialog's pointer is
    // fetched here.
    m_pDialog = pWindow->GetTrnRebuyDialog();
    QVERIFY(m_pDialog);
    // One request in total: the whole offer made it, and none of the cut ones did.
    QCOMPARE(requests.size(), 1);
    QVERIFY(m_pTable->Recorder().SentPackets().isEmpty());
}

void TestTrnRebuyDialog::answeredDialogMakesWayForTheNext()
{
    QVERIFY(Open(Offer(STrav())));
    Dialog* pFirst = m_pDialog;
    // Taken before the answer, since DialogWindow() follows the current dialog and will soon name
    // the second one's window.
    QPointer<QWidget> pFirstWindow = DialogWindow();
    QVERIFY(pFirstWindow && pFirstWindow->isVisible());
    QTest::mouseClick(Widget<QPushButton>("PB_Cancel"), Qt::LeftButton);
    // The next offer before the answered dialog is gone gets its own; the
    // answered one shows no more, so one window of the dialog shows.
    QPointer<Dialog> pAnswered = pFirst;
    QVERIFY(Open(Offer(STrav())));
    // An answered dialog is not refilled, unlike an open one. It is already waiting for its
    // deletion, and an offer put into it would vanish with it.
    QVERIFY(m_pDialog != pFirst);
    QVERIFY(!m_pDialog->IsAnswered());
    QVERIFY(pFirstWindow && pFirstWindow != DialogWindow());
    QVERIFY(!pFirstWindow->isVisible());
    QVERIFY(DialogWindow()->isVisible());
    // Runs the pending deletion now: the answered dialog goes and the new one must survive it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(pAnswered.isNull());
    QVERIFY(m_pDialog);
    QTest::mouseClick(Widget<QPushButton>("PB_RebuyAddon"), Qt::LeftButton);
    // The list holds the second dialog's answer alone; the refusal sent before the second offer is
    // not in it.
    QCOMPARE(Sent(), QList<QByteArray>{Answer("OKMN")});
}

// On a real screen: a table that came over its open offer (its turn, a
// click) is covered again by the next offer. Without a window manager
// nothing else keeps a dialog over its window.
void TestTrnRebuyDialog::comesOverItsTable()
{
    // topLevelAt() needs a platform that really stacks windows, so the test is skipped elsewhere.
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("needs a window stack (xcb)");
    Window* pWindow = m_pTable->Window();
    pWindow->ShowWindow(true);
    QWidget* pTable = pWindow->GetView()->GetDynamicWidget()->window();
    QVERIFY(QTest::qWaitForWindowExposed(pTable));
    QVERIFY(Open(Offer(STrav())));
    QWidget* pDialog = DialogWindow();
    QVERIFY(QTest::qWaitForWindowExposed(pDialog));
    const QPoint middle = pDialog->frameGeometry().center();
    QTRY_COMPARE(QApplication::topLevelAt(middle), pDialog);
    // The table is moved so that its centre lies under the dialog's, and is then raised. Without
    // the move the table might not reach the point that is probed, and the check would say nothing
    // about which window is on top.
    pTable->move(middle - QPoint(pTable->width() / 2, pTable->height() / 2));
    pTable->raise();
    QTRY_COMPARE(QApplication::topLevelAt(middle), pTable);
    STrav next;
    next.cost = 700;
    // The dialog is the same object, refilled, so coming back on top has to be done for an open
    // dialog too and not only when one is first shown.
    QCOMPARE(Open(Offer(next)), m_pDialog.data());
    QTRY_COMPARE(QApplication::topLevelAt(middle), pDialog);
    QTest::mouseClick(Widget<QPushButton>("PB_Cancel"), Qt::LeftButton);
    QCOMPARE(Sent(), QList<QByteArray>{Answer("REFU")});
    // The answered dialog leaves its table uncovered at once.
    QTRY_COMPARE(QApplication::topLevelAt(middle), pTable);
}

void TestTrnRebuyDialog::closingTheTableSendsNothing()
{
    QVERIFY(Open(Offer(STrav())));
    // The spy keeps its list after the window is deleted, so it can still be read at the end.
    QSignalSpy sent(m_pTable->Window(), &Window::signal_SendToServer);
    CTableMainWindowController::DestroyInstance(TableID);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(m_pDialog.isNull());
    // 60 steps go well past the offer's 30 seconds; a countdown that outlived its dialog would
    // show here.
    Step(60);
    QVERIFY(sent.isEmpty());
}

// Each hand begins with a table information, which gives the window a new
// model: the open offer stays, counts on and answers once.
void TestTrnRebuyDialog::staysThroughTheNextTableInformation()
{
    m_pTable->Window()->ShowWindow(true);
    QVERIFY(Open(Offer(STrav())));
    // The table and money types repeat the tournament that init() set up, so the new model
    // describes the same kind of table.
    STableInformationSpec spec;
    spec.tableType = 'T';
    spec.moneyType = 'T';
    QVERIFY(m_pTable->Window()->ProcessPacket(BuildTableInformation(spec)));
    QCoreApplication::processEvents();
    // Deletions that the change of model may have scheduled are carried out first; a dialog merely
    // waiting for its deletion would otherwise still pass the check.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(m_pDialog);
    QVERIFY(m_pDialog->GetView()->GetDynamicWidget()->isVisible());
    // 30 seconds and the one tick on which 0 shows: the countdown went on through the change of
    // model, neither stopped nor started anew.
    Step(31);
    QCOMPARE(Sent(), QList<QByteArray>{Answer("TOUT")});
}

void TestTrnRebuyDialog::textsArePlainAndTranslated()
{
    STrav offer;
    // Two different moneys bring out the labels of the exchanged balance, which stay hidden when
    // account and tournament share one.
    offer.account = 'E';
    offer.tournament = 'R';
    QVERIFY(Open(Offer(offer)));
    for (const char* name : {"LB_MainCurrencyAmount", "LB_EquatesCurrencyAmount", "LB_MainCurrency",
                             "LB_EquatesCurrency", "LB_Countdown"}) {
        // Plain text keeps a label from interpreting markup in a translation or an amount; Qt's
        // default format would guess from the content.
        QCOMPARE(Widget<QLabel>(name)->textFormat(), Qt::PlainText);
        QVERIFY2(!Widget<QLabel>(name)->text().contains(NotTranslated), name);
    }
    for (const char* name : {"PB_Cancel", "PB_Refresh", "PB_RebuyAddon"})
        QVERIFY2(!Widget<QPushButton>(name)->text().contains(NotTranslated), name);
    QVERIFY(!Widget<QGroupBox>("GB_AccountBalance")->title().contains(NotTranslated));
    // The countdown counts.
    QVERIFY(Widget<QLabel>("LB_Countdown")->text().contains(QLatin1String("30")));
    // 30 - 5 = 25: the label follows the clock the test steps, so no real time passes here.
    Step(5);
    QVERIFY(Widget<QLabel>("LB_Countdown")->text().contains(QLatin1String("25")));
}

// Supplies main() with a QApplication for the widgets; the moc file follows because the Q_OBJECT
// class is defined in this source file.
QTEST_MAIN(TestTrnRebuyDialog)
#include "tst_trnrebuydialog.moc"
