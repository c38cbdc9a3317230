/*
 * Checks the animated card dealing, the chip movements and the pot heaps of a poker table without
 * a running game. Most tests build a fresh table, attach a trace that writes the element's
 * signals, flights and sounds down as text lines in order, send it a record and compare the lines.
 * Lines that appear inside the call are compared directly; what a landing brings is awaited in the
 * event loop. The theme and the animation setting are shared by the whole run, so a test that
 * changes them puts them back.
 */
#include "CChips.h"
#include "CDealCards.h"
#include "CMoveChips.h"
#include "CPotStack.h"
#include "CSettings.h"
#include "ElementsScene.h"
#include "GlobalsMoney.h"
#include "TranslationFixture.h"

#include <QPointer>
#include <QRegularExpression>
#include <QTest>

using namespace GameDefines;
using namespace ElementsScene;

namespace {

// Builds one deal record by copying both lists from index 0. Slots past the end of a list keep
// what DealCardStruct starts with, and nothing checks the length, so a list must fit the arrays;
// the longest used here has six entries.
DealCardStruct Deal(quint8 seat, std::initializer_list<int> before, std::initializer_list<int> after)
{
    DealCardStruct d;
    d.seat = seat;
    int k = 0;
    for (int v : before)
        d.cardsBefore[k++] = quint8(v);
    // The index starts again so that entry i of the second list describes the same card slot as
    // entry i of the first.
    k = 0;
    for (int v : after)
        d.cardsAfter[k++] = quint8(v);
    return d;
}

// Gathers the twelve animations for a trace: seats 0 to 9, then the table card, then the burn
// card. The pointers refer into the element, so the list is of use only while that element lives.
QList<CSceneMoveAnimation*> DealAnimations(CDealCards& deal)
{
    QList<CSceneMoveAnimation*> all;
    for (int seat = 0; seat < 10; ++seat)
        all << &deal.SeatAnimation(seat);
    return all << &deal.TableAnimation() << &deal.BurnAnimation();
}

// Same for the chips, which have one animation per seat and none for pots, because a pot's chips
// fly as the chips of the seats that give or win them.
QList<CSceneMoveAnimation*> ChipAnimations(CMoveChips& chips)
{
    QList<CSceneMoveAnimation*> all;
    for (int seat = 0; seat < 10; ++seat)
        all << &chips.Animation(seat);
    return all;
}

// Seats s of a table: "ChangePlayerBet(s, v)" lines for every seat below n.
QStringList SeatLines(const char* name, int n, quint32 value)
{
    // The number is a plain index, so the helper also serves for pots: SeatLines("ChangePot", 9,
    // 0) gives "ChangePot(0, 0)" to "ChangePot(8, 0)".
    QStringList out;
    for (int seat = 0; seat < n; ++seat)
        out << QStringLiteral("%1(%2, %3)").arg(QLatin1String(name)).arg(seat).arg(value);
    return out;
}

// Turns animations off for one scope. The setting lives in a singleton and would reach the
// following tests, so the destructor turns animations on again even when a failed check returns
// early. It sets a fixed false instead of the former value, so two of these must not be nested.
struct SAnimationsOff
{
    SAnimationsOff() { CSettings::GetInstance()->SetAnimationsOff(true, nullptr, false); }
    ~SAnimationsOff() { CSettings::GetInstance()->SetAnimationsOff(false, nullptr, false); }
};

} // namespace

// Qt Test runs the private slots in the order of declaration and calls a test once for each row of
// the slot with the same name and "_data". Tables and elements are locals of the tests, so rows do
// not share them.
class TestCardChipMoves : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void potStack_data();
    void potStack();
    void potStackPlaces_data();
    void potStackPlaces();
    void potStackChipScale();

    void dealRecords_data();
    void dealRecords();
    void dealQueueWaitsForFlight();
    void dealStopShowsModel();
    void dealRotation();
    void dealAnimationsOff();
    void dealRefusedRecords_data();
    void dealRefusedRecords();

    void chipFlights_data();
    void chipFlights();
    void chipCollection();
    void chipCollectionThreePots();
    void chipNothingMoves();
    void chipPayoutEndsCollection();
    void chipRotation();
    void chipPayoutAnimationsOff();
    void chipSeatsOutOfRange();
    void deletedInOwnSignal_data();
    void deletedInOwnSignal();
    void deletedWhenItsPlacesMove_data();
    void deletedWhenItsPlacesMove();

private:
    // Lives as long as the test object because the theme set up in initTestCase serves all tests
    // until Finish() in cleanupTestCase.
    CTranslationFixture m_Fixture;
};

void TestCardChipMoves::initTestCase()
{
    // The signal listeners receive arguments as QVariant values, so these argument types have to
    // be known to Qt's meta-type system before the first signal is recorded.
    qRegisterMetaType<CardEffectFlags>();
    qRegisterMetaType<CTableSounds::TableSounds>();
    // A failure here makes Qt Test skip the test functions, which could not give useful results
    // without the theme.
    QVERIFY(StartOwnTheme(m_Fixture));
}

void TestCardChipMoves::cleanupTestCase()
{
    m_Fixture.Finish();
}

// The rows cover the reasons for an empty heap (amount 0, or no model even with 1500) and the two
// currencies. Zero can mean "nothing shown" in the last column only as long as neither money type
// used here has the value 0.
void TestCardChipMoves::potStack_data()
{
    QTest::addColumn<quint32>("amount");
    QTest::addColumn<bool>("jackpot");
    QTest::addColumn<bool>("withModel");
    QTest::addColumn<int>("moneyType"); // 0: nothing shown

    // Kept as int because the column was declared as int, and Qt Test insists that the streamed
    // type matches the column's type exactly.
    const int play = GlobalDefines::MONEYTYPE_PLAY;
    const int dollar = GlobalDefines::MONEYTYPE_DOLLAR;
    QTest::newRow("empty pot") << 0u << false << true << 0;
    QTest::newRow("empty jackpot pot") << 0u << true << true << 0;
    QTest::newRow("no model") << 1500u << false << false << 0;
    QTest::newRow("play money") << 1500u << false << true << play;
    QTest::newRow("jackpot in dollars") << 1500u << true << true << dollar;
}

// Shows an amount, then sets the row's amount and checks that text, tooltip and picture agree:
// either all three are there or all three are empty.
void TestCardChipMoves::potStack()
{
    QFETCH(quint32, amount);
    QFETCH(bool, jackpot);
    QFETCH(bool, withModel);
    QFETCH(int, moneyType);

    STable table;
    if (jackpot) {
        table.model.SetIsBadBeatJackpot();
        table.model.SetJackpotMoneyType(GlobalDefines::MONEYTYPE_DOLLAR);
    }
    // The index counts from 0 but the aliases count from 1, so index 3 is "pot4" in the layout and
    // pot 3 in the model.
    CPotStack pot(nullptr, table.view.get(), 3);
    QCOMPARE(pot.Chips().GetAlias(), QStringLiteral("pot4.chips"));
    QCOMPARE(pot.Value().GetAlias(), QStringLiteral("pot4.value"));
    // Something shown first, so that clearing is seen.
    pot.SetPot(777);
    QVERIFY(!pot.Chips().GetGivenPixmap().isNull());
    // The model goes away only after 777 was shown, so this row proves that SetPot() clears an old
    // heap and not merely that it draws none.
    if (!withModel)
        table.controller.SetGameModel(nullptr);

    pot.SetPot(amount);
    // The tooltip is compared with the same text below, so an empty pot must lose its tooltip as
    // well.
    const QString text =
        moneyType ? Globals::MoneyToString(GlobalDefines::MoneyType(moneyType), amount, true) : QString();
    QCOMPARE(pot.Value().GetText(), text);
    QCOMPARE(pot.Chips().toolTip(), text);
    QCOMPARE(pot.Chips().GetGivenPixmap().isNull(), moneyType == 0);

    // Re-reading takes the model's pot of the element's index.
    table.controller.SetGameModel(&table.model);
    // Pot 0 gets another amount, so an element that read the wrong index would show 999 instead of
    // 250.
    table.model.SetPot(3, 250);
    table.model.SetPot(0, 999);
    pot.UpdatePot();
    // The model is back by now, so the "no model" row also ends with 250 in play money; only the
    // jackpot row expects dollars.
    QCOMPARE(pot.Value().GetText(),
             Globals::MoneyToString(jackpot ? GlobalDefines::MONEYTYPE_DOLLAR : GlobalDefines::MONEYTYPE_PLAY, 250,
                                    true));
}

// Going from 1 to 2 or from 3 to 4 places adds no width, while 3 places are wider than 2. Only the
// fifth place makes the heap higher than that of three.
void TestCardChipMoves::potStackPlaces_data()
{
    QTest::addColumn<int>("places");
    QTest::addColumn<int>("widthAs");  // the count whose heap is as wide
    QTest::addColumn<bool>("fiveRow"); // the front row of five places is drawn

    QTest::newRow("1") << 1 << 1 << false;
    QTest::newRow("2") << 2 << 1 << false;
    QTest::newRow("3") << 3 << 3 << false;
    QTest::newRow("4") << 4 << 3 << false;
    QTest::newRow("5") << 5 << 5 << true;
}

// Compares heaps of one amount drawn with different place counts. Sizes are set against each other
// and never against fixed pixels, so the test does not depend on the size of the theme's chip
// pictures.
void TestCardChipMoves::potStackPlaces()
{
    QFETCH(int, places);
    QFETCH(int, widthAs);
    QFETCH(bool, fiveRow);

    // A heap of many chips wants all five places.
    const quint32 amount = 98765;
    // Each call writes a layout with the wanted count, loads it and only then builds a new table
    // and pot, so no heap drawn under the former count can be measured. The amount needs no
    // capture, being a constant initialised from a literal.
    auto heap = [](int count) {
        WriteOwnLayout(QStringLiteral("<setting key='potstackscount' value='%1'/>").arg(count).toUtf8());
        UseOwnTheme();
        STable table;
        CPotStack pot(nullptr, table.view.get(), 0);
        pot.SetPot(amount);
        return pot.Chips().GetGivenPixmap().size();
    };
    const QSize own = heap(places);
    const QSize reference = heap(widthAs);
    const QSize three = heap(3);
    QVERIFY(!own.isEmpty());
    QCOMPARE(own.width(), reference.width());
    // With 1 or 2 places the heap must be truly narrower; without this check, equal widths for all
    // counts would pass.
    if (places < 3)
        QVERIFY(own.width() < three.width());
    // True is expected for five places only. For three the heap is compared with one of its own
    // kind, which is not higher.
    QCOMPARE(own.height() > three.height(), fiveRow);
    // Writes the layout without the extra setting and loads it again, since the following tests
    // use the same theme.
    WriteOwnLayout();
    UseOwnTheme();
}

// Draws 5000 before and after the layout doubles the chip scale, and compares the two widths.
void TestCardChipMoves::potStackChipScale()
{
    STable table;
    CPotStack pot(nullptr, table.view.get(), 0);
    pot.SetPot(5000);
    const QSize before = pot.Chips().GetGivenPixmap().size();
    QVERIFY(!before.isEmpty());

    // A new "chipscale" and a resize: the heap follows.
    QVERIFY(WriteOwnLayout("<setting key='chipscale' value='2.0'/>"));
    UseOwnTheme();
    // The slot that normally runs some time after a resize is called by hand, so the test need not
    // wait for it.
    table.view->resize(800, 600);
    table.view->slot_ViewGotResizedTimer();
    pot.SetPot(5000);
    const QSize after = pot.Chips().GetGivenPixmap().size();
    // Two pixels either way leave room for rounding: a heap 40 wide before may be 78 to 82 wide
    // afterwards.
    QVERIFY2(after.width() >= 2 * before.width() - 2 && after.width() <= 2 * before.width() + 2,
             qPrintable(QStringLiteral("%1 -> %2").arg(before.width()).arg(after.width())));
    QVERIFY(WriteOwnLayout());
    UseOwnTheme();
}

// Each row gives one record and the lines expected before and after its landing. A flight line
// reads "fly", the flying element, start>end, and the duration. Seats count from 0 in records and
// signals but from 1 in aliases, so seat 2 flies as "player3".
void TestCardChipMoves::dealRecords_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<DealCardStruct>("cards");
    QTest::addColumn<QStringList>("atOnce"); // the trace while the card flies
    QTest::addColumn<QStringList>("landed"); // what follows once it has landed

    // These two lines close a landing when nothing else waits, so the rows that fly end with them.
    const QStringList winning = {QStringLiteral("UpdateTableWinningCards()"),
                                 QStringLiteral("UpdatePlayerWinningCards()")};
    // Cards before and after are both painted in the same call, hence each line twice, and the
    // winning cards follow at once. The last argument is 1 for card 1 because dealRecords() marks
    // that card of seat 2 as selected.
    QTest::newRow("equal: nothing flies")
        << int(CDealCards::CAK_ToPlayer) << Deal(2, {12, 30}, {12, 30})
        << (QStringList{"ChangePlayerCard(2, 0, 12, 0)", "ChangePlayerCard(2, 1, 30, 1)",
                        "ChangePlayerCard(2, 0, 12, 0)", "ChangePlayerCard(2, 1, 30, 1)"} +
            winning)
        << QStringList();
    // Both card slots change, yet the record makes one flight and one sound. The old cards stay
    // painted until the landing paints the new ones.
    QTest::newRow("two changes: one card, one sound")
        << int(CDealCards::CAK_ToPlayer) << Deal(2, {255, 255}, {254, 254})
        << QStringList{"ChangePlayerCard(2, 0, 255, 0)", "ChangePlayerCard(2, 1, 255, 1)",
                       "fly player3.animationcard table.animationdealercard>container.player3 60",
                       "sound sound_dealingcards"}
        << (QStringList{"ChangePlayerCard(2, 0, 254, 0)", "ChangePlayerCard(2, 1, 254, 1)"} + winning);
    // Start and end are swapped compared with dealing. Card 1 is painted with effect 0 while its
    // cards go back, and gets its effect 1 again on landing.
    QTest::newRow("back to the dealer: no effects before")
        << int(CDealCards::CAK_ToDealer) << Deal(2, {12, 30}, {255, 255})
        << QStringList{"ChangePlayerCard(2, 0, 12, 0)", "ChangePlayerCard(2, 1, 30, 0)",
                       "fly player3.animationcard container.player3>table.animationdealercard 60",
                       "sound sound_dealingcards"}
        << (QStringList{"ChangePlayerCard(2, 0, 255, 0)", "ChangePlayerCard(2, 1, 255, 1)"} + winning);
    // Slot 2 is the one that differs, so the card flies to "card3". The five board slots are
    // painted both times, and the seat in the record, 4, appears nowhere in the lines.
    QTest::newRow("board card 3")
        << int(CDealCards::CAK_Table) << Deal(4, {1, 2, 255, 255, 255}, {1, 2, 3, 255, 255})
        << QStringList{"ChangeTableCard(0, 1)",   "ChangeTableCard(1, 2)",   "ChangeTableCard(2, 255)",
                       "ChangeTableCard(3, 255)", "ChangeTableCard(4, 255)",
                       "fly table.animationtablecard table.animationdealercard>container.card.table.card3 120",
                       "sound sound_dealingcards"}
        << (QStringList{"ChangeTableCard(0, 1)", "ChangeTableCard(1, 2)", "ChangeTableCard(2, 3)",
                        "ChangeTableCard(3, 255)", "ChangeTableCard(4, 255)"} +
            winning);
    // The signal carries a count and no card values: {7, 255, 255} is painted as 1 and {7, 8, 255}
    // as 2, so an entry of 255 does not count.
    QTest::newRow("burn card")
        << int(CDealCards::CAK_Burn) << Deal(255, {7, 255, 255}, {7, 8, 255})
        << QStringList{"ChangeBurnCardCount(1)",
                       "fly table.animationtablecard table.animationdealercard>container.burncards 120",
                       "sound sound_dealingcards"}
        << (QStringList{"ChangeBurnCardCount(2)"} + winning);
}

// Sends one record and compares the trace twice: directly after the call, then after the landing.
void TestCardChipMoves::dealRecords()
{
    QFETCH(int, kind);
    QFETCH(DealCardStruct, cards);
    QFETCH(QStringList, atOnce);
    QFETCH(QStringList, landed);

    STable table;
    table.model.SetMaxPlayerCards(2);
    table.model.SetPlayerCardSelected(2, 1, true); // card 2 carries an effect flag (1)
    CDealCards deal(nullptr, table.view.get());
    CTrace trace(&deal, DealAnimations(deal));
    deal.AddAnimValues(CDealCards::CardAnimValues{kind, cards});
    QCOMPARE(trace.Lines(), atOnce);
    // Only the row with equal cards has nothing to land; its whole trace came within the call, and
    // waiting would run into the timeout.
    if (landed.isEmpty()) {
        QVERIFY(!deal.IsAnyAnimationRunning());
        return;
    }
    QVERIFY(deal.IsAnyAnimationRunning());
    trace.Clear();
    // The landing emits its lines in one go, so as soon as the first is seen from here the list is
    // complete and can be compared.
    QTRY_VERIFY_WITH_TIMEOUT(!trace.Lines().isEmpty(), 10000);
    QCOMPARE(trace.Lines(), landed);
    // The flying card is visible only while it flies.
    QVERIFY(!deal.SeatCard(2).isVisible());
    QVERIFY(!deal.TableCard().isVisible());
}

// Checks that records wait for the running flight and are worked off in the order they came, with
// the unchanged one taking no time of its own.
void TestCardChipMoves::dealQueueWaitsForFlight()
{
    STable table;
    table.model.SetMaxPlayerCards(1);
    CDealCards deal(nullptr, table.view.get());
    CTrace trace(&deal, DealAnimations(deal));
    deal.MoveCardsToPlayer(Deal(0, {255}, {254}));
    deal.MoveCardsToPlayer(Deal(1, {12}, {12})); // no change
    deal.MoveCardsToPlayer(Deal(3, {255}, {254}));
    // The unchanged record waits as well; painting it at once would let it overtake the first
    // card's landing.
    QCOMPARE(deal.QueuedCount(), 2);
    QCOMPARE(trace.Count(QStringLiteral("fly")), 1);

    // The landing paints the first card, then the unchanged record and the
    // next flight follow in the same call.
    QTRY_COMPARE_WITH_TIMEOUT(trace.Count(QStringLiteral("fly")), 2, 10000);
    // Three lines start the first flight, one is its landing, two come from the unchanged record
    // and three start the second flight, which makes nine. No winning cards are asked for in
    // between, because the queue was not yet empty.
    QCOMPARE(trace.Lines().mid(0, 9),
             (QStringList{"ChangePlayerCard(0, 0, 255, 0)",
                          "fly player1.animationcard table.animationdealercard>container.player1 60",
                          "sound sound_dealingcards", "ChangePlayerCard(0, 0, 254, 0)",
                          "ChangePlayerCard(1, 0, 12, 0)", "ChangePlayerCard(1, 0, 12, 0)",
                          "ChangePlayerCard(3, 0, 255, 0)",
                          "fly player4.animationcard table.animationdealercard>container.player4 60",
                          "sound sound_dealingcards"}));
    // Once in total: the request comes when the last flight has landed, not after each record.
    QTRY_COMPARE_WITH_TIMEOUT(trace.Count(QStringLiteral("UpdatePlayerWinningCards")), 1, 10000);
    QCOMPARE(deal.QueuedCount(), 0);
}

void TestCardChipMoves::dealStopShowsModel()
{
    STable table(2);
    table.model.SetMaxPlayerCards(2);
    table.model.SetMyPlayer(1);
    table.model.SetDealerChipPlayer(0);
    table.model.SetPlayerCard(0, 0, 5);
    table.model.SetPlayerCard(0, 1, 6);
    // Differs from the folded cards 40 and 41, so the trace tells which of the two was painted at
    // my seat.
    table.model.SetPlayerCard(1, 0, 254);
    table.model.SetPlayerFoldedCard(0, 40);
    table.model.SetPlayerFoldedCard(1, 41);
    table.model.SetTableCard(0, 9);
    table.model.SetBurnCardCount(1);
    CDealCards deal(nullptr, table.view.get());
    CTrace trace(&deal, DealAnimations(deal));
    // The record leaves card 1 at 255 while the model holds 6. "ChangePlayerCard(0, 1, 255, 0)"
    // therefore comes from the landing and "ChangePlayerCard(0, 1, 6, 0)" from the model.
    deal.MoveCardsToPlayer(Deal(0, {255, 255}, {5, 255}));
    deal.MoveCardsToPlayer(Deal(1, {255, 255}, {254, 255}));
    QVERIFY(deal.IsAnyAnimationRunning());
    // Drops the lines of the start, so that index 0 below is the first line caused by stopping.
    trace.Clear();

    deal.StopAnimation();
    QVERIFY(!deal.IsAnyAnimationRunning());
    QCOMPARE(deal.QueuedCount(), 0);
    const QStringList lines = trace.Lines();
    // The flight lands, the queue being empty asks for the winning cards,
    // then the model shows: my folded cards at my seat, outside a hand.
    QCOMPARE(lines.mid(0, 4), (QStringList{"ChangePlayerCard(0, 0, 5, 0)", "ChangePlayerCard(0, 1, 255, 0)",
                                           "UpdateTableWinningCards()", "UpdatePlayerWinningCards()"}));
    QVERIFY(lines.contains(QStringLiteral("ChangeTableCard(0, 9)")));
    QVERIFY(lines.contains(QStringLiteral("ChangePlayerCard(0, 1, 6, 0)")));
    QVERIFY(lines.contains(QStringLiteral("ChangePlayerCard(1, 0, 40, 0)")));
    QVERIFY(lines.contains(QStringLiteral("ChangePlayerCard(1, 1, 41, 0)")));
    // Painting the model covers ten seats even at a table of two; seat 9 has no cards and gets
    // 255.
    QVERIFY(lines.contains(QStringLiteral("ChangePlayerCard(9, 1, 255, 0)")));
    QCOMPARE(lines.constLast(), QStringLiteral("ChangeBurnCardCount(1)"));
    QCOMPARE(trace.Count(QStringLiteral("fly")), 0);

    // In the hand, my seat shows the model's cards.
    table.model.SetPlayerState(1, PlayerStates(PS_OCCUPIED | PS_IN_HAND));
    trace.Clear();
    // Nothing flies or waits this time, so the model is painted without asking for the winning
    // cards; that request belongs to a landing.
    deal.StopAnimation();
    QVERIFY(trace.Lines().contains(QStringLiteral("ChangePlayerCard(1, 0, 254, 0)")));
    QVERIFY(!trace.Lines().contains(QStringLiteral("UpdatePlayerWinningCards()")));
    // Nothing more arrives from the ended flight: none runs and none waits.
    trace.Clear();
    QVERIFY(!deal.IsAnyAnimationRunning());
    QCOMPARE(deal.QueuedCount(), 0);
    // Gives late timers and queued calls a chance to run, so that a stray signal would show in the
    // trace.
    SpinEventLoop();
    QCOMPARE(trace.Lines(), QStringList());
}

// Turns the table while seat 2's card flies and seat 4's card waits. With six seats and rotation
// 2, seat s sits at place (s + 2) % 6 + 1: seat 2 goes to place 5 and seat 4 to place 1.
void TestCardChipMoves::dealRotation()
{
    STable table(6);
    table.model.SetMaxPlayerCards(1);
    CDealCards deal(nullptr, table.view.get());
    QCOMPARE(deal.SeatCard(2).GetAlias(), QStringLiteral("player3.animationcard"));
    deal.MoveCardsToPlayer(Deal(2, {255}, {254}));
    deal.MoveCardsToPlayer(Deal(4, {255}, {254}));
    // Attached after both records were sent, so the start of the first flight is not in the trace.
    CTrace trace(&deal, DealAnimations(deal));

    // Seat 2 now sits at place 5: its flight lands at once, the next follows.
    table.model.SetTableRotation(2);
    // The model's setter alone does not tell the element here; the test sends the view's signal
    // itself.
    emit table.view->signal_TableRotationChanged();
    QCOMPARE(deal.SeatCard(2).GetAlias(), QStringLiteral("player5.animationcard"));
    QCOMPARE(CTrace::Alias(deal.SeatAnimation(2).GetElementEndOrginal()), QStringLiteral("container.player5"));
    QCOMPARE(CTrace::Alias(deal.SeatAnimation(4).GetElementEndOrginal()), QStringLiteral("container.player1"));
    // Seat 4's card had not started, so it flies from the beginning to its new place. Its flight
    // is still running, which is why no winning cards are asked for yet.
    QCOMPARE(trace.Lines(), (QStringList{"ChangePlayerCard(2, 0, 254, 0)", "ChangePlayerCard(4, 0, 255, 0)",
                                         "fly player1.animationcard table.animationdealercard>container.player1 60",
                                         "sound sound_dealingcards"}));
}

// Without animations a record paints nothing itself. It waits for the next turn of the event loop,
// which empties the queue and paints the model.
void TestCardChipMoves::dealAnimationsOff()
{
    STable table;
    table.model.SetMaxPlayerCards(1);
    // The record says 254 and the model says 17, so the line with 17 proves that the model was
    // painted and not the record.
    table.model.SetPlayerCard(2, 0, 17);
    CDealCards deal(nullptr, table.view.get());
    CTrace trace(&deal, DealAnimations(deal));
    SAnimationsOff off;
    deal.MoveCardsToPlayer(Deal(2, {255}, {254}));
    deal.MoveCardsToTable(Deal(0, {255}, {3}));
    QCOMPARE(trace.Lines(), QStringList());
    QCOMPARE(deal.QueuedCount(), 2);
    // The next turn shows the model, without flights, sounds or winning cards.
    QTRY_VERIFY_WITH_TIMEOUT(!trace.Lines().isEmpty(), 10000);
    QCOMPARE(deal.QueuedCount(), 0);
    QVERIFY(trace.Lines().contains(QStringLiteral("ChangePlayerCard(2, 0, 17, 0)")));
    QCOMPARE(trace.Count(QStringLiteral("fly")), 0);
    QCOMPARE(trace.Count(QStringLiteral("sound")), 0);
    // The pattern covers both winning-card lines, which start with "Update".
    QCOMPARE(trace.Count(QStringLiteral("Update")), 0);
}

// Records that cannot fly. Where the seat or slot can still be painted, the cards before and after
// are both shown at once; otherwise only the winning cards follow.
void TestCardChipMoves::dealRefusedRecords_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<DealCardStruct>("cards");
    QTest::addColumn<QStringList>("lines");

    QTest::newRow("seat beyond the table") << int(CDealCards::CAK_ToPlayer) << Deal(7, {255}, {254})
                                           << QStringList{"ChangePlayerCard(7, 0, 255, 0)",
                                                          "ChangePlayerCard(7, 0, 254, 0)"};
    // Seat 7 is missing at this six-seat table but is still below ten, so the row above paints it.
    // Seat 12 is outside the ten seats the element knows, so nothing is painted.
    QTest::newRow("seat beyond ten") << int(CDealCards::CAK_ToDealer) << Deal(12, {12}, {255}) << QStringList();
    // The change is in slot 5, past the five board slots. Slots 0 to 4 are painted from both lists
    // and the sixth entry never appears.
    QTest::newRow("board card 6") << int(CDealCards::CAK_Table) << Deal(0, {1, 2, 3, 4, 5, 255}, {1, 2, 3, 4, 5, 6})
                                  << QStringList{"ChangeTableCard(0, 1)", "ChangeTableCard(1, 2)",
                                                 "ChangeTableCard(2, 3)", "ChangeTableCard(3, 4)",
                                                 "ChangeTableCard(4, 5)", "ChangeTableCard(0, 1)",
                                                 "ChangeTableCard(1, 2)", "ChangeTableCard(2, 3)",
                                                 "ChangeTableCard(3, 4)", "ChangeTableCard(4, 5)"};
    QTest::newRow("unknown kind") << 9 << Deal(1, {255}, {254}) << QStringList();
}

// Sends one such record and expects it to be finished within the call, so that it cannot hold up
// the queue.
void TestCardChipMoves::dealRefusedRecords()
{
    QFETCH(int, kind);
    QFETCH(DealCardStruct, cards);
    QFETCH(QStringList, lines);

    STable table(6);
    table.model.SetMaxPlayerCards(1);
    CDealCards deal(nullptr, table.view.get());
    CTrace trace(&deal, DealAnimations(deal));
    // Has to stand before the call that warns. Qt Test also fails the test if no matching message
    // arrives, so the warning itself is checked.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("without flight|unknown kind")));
    deal.AddAnimValues(CDealCards::CardAnimValues{kind, cards});
    // Shown at once, then the winning cards as for any landed record.
    const QStringList winning = {"UpdateTableWinningCards()", "UpdatePlayerWinningCards()"};
    QCOMPARE(trace.Lines(), lines + winning);
    QVERIFY(!deal.IsAnyAnimationRunning());
}

// The number of pots is limited to one less than the seats, and the flights share a duration of
// 400 in whole numbers: 9 moving pots at six seats give 5 flights of 400 / 5 = 80, and 9 flights
// at ten seats get 44 each. Collections go upwards from pot 0, payouts downwards to it.
void TestCardChipMoves::chipFlights_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("seats");
    QTest::addColumn<int>("moving");      // pots 0 to moving - 1 carry chips
    QTest::addColumn<QList<int>>("pots"); // the pots flown, in order
    QTest::addColumn<int>("duration");

    const int toPot = CMoveChips::CAT_ToPot;
    const int toPlayer = CMoveChips::CAT_ToPlayer;
    QTest::newRow("collection, one pot") << toPot << 6 << 1 << QList<int>{0} << 400;
    QTest::newRow("payout, one pot") << toPlayer << 6 << 1 << QList<int>{0} << 400;
    QTest::newRow("collection, three pots") << toPot << 6 << 3 << QList<int>{0, 1, 2} << 133;
    QTest::newRow("payout, three pots") << toPlayer << 6 << 3 << QList<int>{2, 1, 0} << 133;
    QTest::newRow("two seats: pot 0 only") << toPot << 2 << 3 << QList<int>{0} << 400;
    QTest::newRow("six seats: five pots") << toPot << 6 << 9 << QList<int>{0, 1, 2, 3, 4} << 80;
    QTest::newRow("ten seats, nine pots") << toPlayer << 10 << 9 << QList<int>{8, 7, 6, 5, 4, 3, 2, 1, 0} << 44;
    QTest::newRow("one seat: nothing") << toPot << 1 << 3 << QList<int>{} << 0;
}

// Tests the splitting of one movement into flights on its own, without a table or an event loop.
// Each flight must carry the values to show while it is in the air.
void TestCardChipMoves::chipFlights()
{
    QFETCH(int, kind);
    QFETCH(int, seats);
    QFETCH(int, moving);
    QFETCH(QList<int>, pots);
    QFETCH(int, duration);

    // Seats 1 and 3 move chips on the moving pots.
    ChipMoveStruct move;
    move.rake = 7;
    // Money differs by seat (seat 3 has 1003) and amounts differ by pot (10, 20, 30 and so on), so
    // a mixed-up seat or pot gives a wrong number.
    for (int seat = 0; seat < 10; ++seat) {
        move.money[seat] = 1000 + seat;
        move.bets[seat] = 100;
        for (int pot = 0; pot < moving; ++pot)
            move.amounts[seat][pot] = seat == 1 || seat == 3 ? quint32(10 * (pot + 1)) : 0;
    }
    const QList<CMoveChips::ChipAnimValues> flights =
        CMoveChips::Flights(move, CMoveChips::ChipAnimType(kind), quint8(seats));
    QCOMPARE(flights.size(), pots.size());
    QList<int> flown;
    // Keeps what each seat has won in earlier flights. In the payout of three pots seat 3 wins 30,
    // 20 and 10, so its bet reads 100, then 130, then 150 as the flights start.
    quint32 won[10] = {};
    for (const CMoveChips::ChipAnimValues& flight : flights) {
        flown << flight.potIndex;
        QCOMPARE(flight.duration, duration);
        QCOMPARE(flight.rake, 7u);
        QCOMPARE(flight.money[3], 1003u);
        QCOMPARE(flight.amounts[3], quint32(10 * (flight.potIndex + 1)));
        if (kind == CMoveChips::CAT_ToPot) {
            // The bets leave with the first flight; the pot starts at its old amount.
            QCOMPARE(flight.bets[3], 0u);
            QCOMPARE(flight.potValue, move.pots[flight.potIndex]);
        } else {
            // The pot empties as it flies; won chips stay in front of the seat.
            QCOMPARE(flight.potValue, 0u);
            QCOMPARE(flight.bets[3], 100u + won[3]);
            QCOMPARE(flight.bets[0], 100u);
            won[3] += flight.amounts[3];
        }
    }
    // Checks the order as well as the set of pots, which the size check above could not do.
    QCOMPARE(flown, pots);
}

// Follows one collection from the start lines to the landing. Three seats give 100 each to a pot
// of 150.
void TestCardChipMoves::chipCollection()
{
    STable table(6);
    for (quint8 seat = 0; seat < 3; ++seat) {
        table.model.SetPlayerMoney(seat, 900);
        table.model.SetPlayerBet(seat, 0);
    }
    // The amount after the collection, 150 + 3 * 100, as the model already holds it while the
    // chips still fly.
    table.model.SetPot(0, 450);
    CMoveChips chips(nullptr, table.view.get());
    CTrace trace(&chips, ChipAnimations(chips));
    ChipMoveStruct move;
    move.pots[0] = 150;
    for (int seat = 0; seat < 3; ++seat) {
        move.money[seat] = 900;
        move.bets[seat] = 100;
        move.amounts[seat][0] = 100;
    }
    chips.MoveChipsToPot(move);
    // The start paints from the movement and only for the six seats of the table: the pot at its
    // old 150 and the bets at 0, since those chips are now in the air.
    QStringList start = {"ChangeRake(0)", "ChangePot(0, 150)"};
    for (int seat = 0; seat < 6; ++seat)
        start << QStringLiteral("ChangePlayerMoney(%1, %2)").arg(seat).arg(move.money[seat])
              << QStringLiteral("ChangePlayerBet(%1, 0)").arg(seat);
    for (int place = 1; place <= 3; ++place)
        start << "sound sound_chipstopot"
              << QStringLiteral("fly player%1.anim.chips container.chipitem.player%1.bet>container.chipitem.pot1 400")
                     .arg(place);
    QCOMPARE(trace.Lines(), start);
    QVERIFY(!chips.FlyingChips(1).GetGivenPixmap().isNull());
    QCOMPARE(chips.FlyingChips(1).GetAlias(), QStringLiteral("player2.anim.chips"));

    // All three land together: then the model's values, the pot at its new amount.
    trace.Clear();
    // The chips of three seats for one pot share a flight time, so nothing has landed yet and the
    // cleared trace is still empty.
    QVERIFY(chips.IsAnyAnimationRunning());
    QTRY_VERIFY_WITH_TIMEOUT(!trace.Lines().isEmpty(), 10000);
    QVERIFY(!chips.IsAnyAnimationRunning());
    QStringList landed;
    // The landing paints from the model and covers ten seats and nine pots, whatever the table's
    // size, with the bet ahead of the money.
    for (int seat = 0; seat < 10; ++seat)
        landed << QStringLiteral("ChangePlayerBet(%1, 0)").arg(seat)
               << QStringLiteral("ChangePlayerMoney(%1, %2)").arg(seat).arg(seat < 3 ? 900 : 0);
    landed << "ChangePot(0, 450)";
    for (int pot = 1; pot < 9; ++pot)
        landed << QStringLiteral("ChangePot(%1, 0)").arg(pot);
    QCOMPARE(trace.Lines(), landed);
    QVERIFY(chips.FlyingChips(1).GetGivenPixmap().isNull());
}

// Seats 0, 1 and 2 each give 10 to a pot of their own, which makes three flights one after the
// other, each lasting 400 / 3 = 133.
void TestCardChipMoves::chipCollectionThreePots()
{
    STable table(6);
    CMoveChips chips(nullptr, table.view.get());
    CTrace trace(&chips, ChipAnimations(chips));
    ChipMoveStruct move;
    // Pot 1 starts at 40, so 50 can only be seen if its own flight of 10 was added on landing.
    move.pots[1] = 40;
    for (int pot = 0; pot < 3; ++pot)
        move.amounts[pot][pot] = 10;
    chips.MoveChipsToPot(move);
    // Reaching the third flight means the first two have landed, so the lines for pot 1 are in the
    // trace.
    QTRY_COMPARE_WITH_TIMEOUT(trace.Count(QStringLiteral("fly")), 3, 10000);
    QCOMPARE(trace.Lines({"fly"}),
             (QStringList{"fly player1.anim.chips container.chipitem.player1.bet>container.chipitem.pot1 133",
                          "fly player2.anim.chips container.chipitem.player2.bet>container.chipitem.pot2 133",
                          "fly player3.anim.chips container.chipitem.player3.bet>container.chipitem.pot3 133"}));
    // Between flights the landed pot takes its chips.
    QVERIFY(trace.Lines().contains(QStringLiteral("ChangePot(1, 50)")));
    QCOMPARE(trace.Count(QStringLiteral("sound")), 3);
}

// Old pots and open bets are no movement: without amounts not even the start values are painted.
void TestCardChipMoves::chipNothingMoves()
{
    STable table(6);
    CMoveChips chips(nullptr, table.view.get());
    CTrace trace(&chips, ChipAnimations(chips));
    ChipMoveStruct move;
    move.pots[0] = 500;
    move.bets[2] = 100;
    chips.MoveChipsToPot(move);
    chips.MoveChipsToPlayer(move);
    QCOMPARE(trace.Lines(), QStringList());
    QVERIFY(!chips.IsAnyAnimationRunning());

    // Without a model a movement is ignored.
    table.controller.SetGameModel(nullptr);
    // This movement has chips to fly, so the missing model is the only reason left for the empty
    // trace.
    move.amounts[2][0] = 100;
    chips.MoveChipsToPot(move);
    QCOMPARE(trace.Lines(), QStringList());
}

// A payout may arrive before the collection has finished. The pots must then be right at once, and
// the payout must not wait behind the old flights.
void TestCardChipMoves::chipPayoutEndsCollection()
{
    STable table(6);
    table.model.SetPot(0, 600);
    CMoveChips chips(nullptr, table.view.get());
    CTrace trace(&chips, ChipAnimations(chips));
    ChipMoveStruct collect;
    for (int pot = 0; pot < 3; ++pot)
        collect.amounts[pot][pot] = 10;
    chips.MoveChipsToPot(collect);
    // Three pots make three flights: one is in the air and two wait.
    QCOMPARE(chips.QueuedCount(), 2);

    // The payout ends the collection: the running flight lands on the
    // model's values, the payout's highest pot is dropped, the rest flies.
    ChipMoveStruct payout;
    // Two pots split into flights of 400 / 2 = 200, pot 1 first. That one is dropped, so what
    // flies is pot 0 to seat 4, shown as "player5".
    payout.pots[0] = 600;
    payout.pots[1] = 60;
    payout.amounts[4][0] = 600;
    payout.amounts[5][1] = 60;
    trace.Clear();
    chips.MoveChipsToPlayer(payout);
    const QStringList lines = trace.Lines();
    QVERIFY(lines.contains(QStringLiteral("ChangePot(0, 600)")));
    QCOMPARE(trace.Lines({"fly"}),
             QStringList{"fly player5.anim.chips container.chipitem.pot1>container.chipitem.player5.bet 200"});
    QCOMPARE(chips.QueuedCount(), 0);
    // The pot empties as its chips start.
    QVERIFY(lines.indexOf(QStringLiteral("ChangePot(0, 0)")) > lines.indexOf(QStringLiteral("ChangePot(0, 600)")));

    // A one-pot payout offered while collection flights wait shows no flight.
    chips.MoveChipsToPot(collect);
    // Both conditions are needed, since a moment without a running flight may still have flights
    // waiting. From here the element is idle and the next collection starts afresh.
    QTRY_VERIFY_WITH_TIMEOUT(!chips.IsAnyAnimationRunning() && chips.QueuedCount() == 0, 10000);
    chips.MoveChipsToPot(collect);
    ChipMoveStruct single;
    // Pot 0 is the only pot and therefore also the highest, so dropping the highest leaves nothing
    // to fly.
    single.amounts[4][0] = 600;
    trace.Clear();
    chips.MoveChipsToPlayer(single);
    QCOMPARE(trace.Count(QStringLiteral("fly")), 0);
    QVERIFY(!chips.IsAnyAnimationRunning());
}

// Turns the table between two flights: seat 0 gives 10 to pot 0 and is in the air, seat 3 gives 20
// to pot 1 and waits.
void TestCardChipMoves::chipRotation()
{
    STable table(6);
    CMoveChips chips(nullptr, table.view.get());
    CTrace trace(&chips, ChipAnimations(chips));
    ChipMoveStruct move;
    move.amounts[0][0] = 10;
    move.amounts[3][1] = 20;
    chips.MoveChipsToPot(move);
    QCOMPARE(trace.Lines({"fly"}),
             QStringList{"fly player1.anim.chips container.chipitem.player1.bet>container.chipitem.pot1 200"});

    // Seat 0 now sits at place 3 and seat 3 at place 6: the running flight
    // lands at once, the next one flies whole from seat 3's new place.
    trace.Clear();
    table.model.SetTableRotation(2);
    emit table.view->signal_TableRotationChanged();
    QCOMPARE(chips.FlyingChips(3).GetAlias(), QStringLiteral("player6.anim.chips"));
    // The filter keeps only lines of interest, since the landing also paints money and bets. The
    // landed pot shows 0 + 10 before the next sound and flight begin.
    QCOMPARE(trace.Lines({"fly", "sound", "ChangePot(0"}),
             (QStringList{"ChangePot(0, 10)", "sound sound_chipstopot",
                          "fly player6.anim.chips container.chipitem.player6.bet>container.chipitem.pot2 200"}));
    QVERIFY(chips.Animation(3).IsRunning());
    QCOMPARE(chips.QueuedCount(), 0);
    trace.Clear();
    QTRY_VERIFY_WITH_TIMEOUT(!chips.IsAnyAnimationRunning(), 10000);
    // The model's pots were never set, so the last landing paints 0 and not the 20 that flew: the
    // model has the last word.
    QVERIFY(trace.Lines().contains(QStringLiteral("ChangePot(1, 0)")));
}

// With animations off a payout has two steps: the movement's result is painted at once, and the
// model follows when a timer ends, so the winnings can be seen for a while.
void TestCardChipMoves::chipPayoutAnimationsOff()
{
    STable table(6);
    table.model.SetPlayerWonMoney(4, 600);
    table.model.SetPlayerMoney(4, 1600);
    CMoveChips chips(nullptr, table.view.get());
    CTrace trace(&chips, ChipAnimations(chips));
    SAnimationsOff off;
    ChipMoveStruct payout;
    payout.rake = 3;
    payout.pots[0] = 600;
    payout.money[4] = 1000;
    payout.amounts[4][0] = 600;
    chips.MoveChipsToPlayer(payout);

    // Seat 4 shows the 600 it won as its bet while its money stays at 1000. The pots are already
    // empty and the rake comes last.
    QStringList atOnce;
    for (int seat = 0; seat < 10; ++seat)
        atOnce << QStringLiteral("ChangePlayerBet(%1, %2)").arg(seat).arg(seat == 4 ? 600 : 0)
               << QStringLiteral("ChangePlayerMoney(%1, %2)").arg(seat).arg(seat == 4 ? 1000 : 0);
    atOnce << SeatLines("ChangePot", 9, 0) << "ChangeRake(3)";
    QCOMPARE(trace.Lines(), atOnce);
    QVERIFY(chips.NoAnimationTimer().isActive());
    // In milliseconds, well below the 10 seconds waited further down.
    QCOMPARE(chips.NoAnimationTimer().interval(), 2000);

    trace.Clear();
    QTRY_VERIFY_WITH_TIMEOUT(!trace.Lines().isEmpty(), 10000);
    // Now the model speaks: money 1600, and as bet the won money of 600 set at the beginning.
    QVERIFY(trace.Lines().contains(QStringLiteral("ChangePlayerMoney(4, 1600)")));
    QVERIFY(trace.Lines().contains(QStringLiteral("ChangePlayerBet(4, 600)")));
    QCOMPARE(trace.Count(QStringLiteral("fly")), 0);
    QCOMPARE(trace.Count(QStringLiteral("sound")), 0);
}

// Three ranges meet here: seats of the table (0 to 3), seats the element has room for (0 to 9),
// and numbers above, which SetAnimationChips() has to ignore.
void TestCardChipMoves::chipSeatsOutOfRange()
{
    STable table(4);
    CMoveChips chips(nullptr, table.view.get());
    chips.SetAnimationChips(3, 500);
    QVERIFY(!chips.FlyingChips(3).GetGivenPixmap().isNull());
    // Seats above 9 are no seats.
    chips.SetAnimationChips(10, 500);
    chips.SetAnimationChips(255, 500);
    // Chips of a seat the table does not have fly from nowhere: the others fly.
    CTrace trace(&chips, ChipAnimations(chips));
    ChipMoveStruct move;
    move.amounts[1][0] = 20;
    move.amounts[7][0] = 30;
    // Seat 7 is within the element's ten seats but not at this table of four, so it is left out
    // with a warning while seat 1 flies for the full 400.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("chips of seat 7")));
    chips.MoveChipsToPot(move);
    QCOMPARE(trace.Lines({"fly"}),
             QStringList{"fly player2.anim.chips container.chipitem.player2.bet>container.chipitem.pot1 400"});
    // A theme change clears the flying pictures.
    chips.ClearMoveChipAnimQueue();
    chips.SetAnimationChips(3, 500);
    // Emitted by hand, so that the picture's disappearance comes from this signal and not from
    // loading another theme.
    emit CChips::GetInstance()->signal_ThemeChanged();
    QVERIFY(chips.FlyingChips(3).GetGivenPixmap().isNull());
}

// The rows name a signal without its "signal_" prefix, chosen so that the deletion falls into
// different phases: the start, the landing, or the painting of the model without animations.
void TestCardChipMoves::deletedInOwnSignal_data()
{
    QTest::addColumn<QString>("signal"); // the element's signal whose listener deletes it
    QTest::addColumn<bool>("animationsOff");

    QTest::newRow("deal: card change") << "ChangePlayerCard" << false;
    QTest::newRow("deal: winning cards") << "UpdateTableWinningCards" << false;
    QTest::newRow("deal: model painted") << "ChangeTableCard" << true;
    QTest::newRow("chips: rake") << "ChangeRake" << false;
    QTest::newRow("chips: bet") << "ChangePlayerBet" << false;
    QTest::newRow("chips: pot, animations off") << "ChangePot" << true;
}

// Builds the element that owns the row's signal, deletes it from a listener of that signal and
// then lets the event loop run on.
void TestCardChipMoves::deletedInOwnSignal()
{
    QFETCH(QString, signal);
    QFETCH(bool, animationsOff);

    // A listener may delete the element on hearing one of its changes; what
    // the element was doing ends there, whatever was queued.
    STable table;
    table.model.SetMaxPlayerCards(2);
    // A pointer because only some rows turn animations off; when it is empty the setting stays as
    // it is.
    std::unique_ptr<SAnimationsOff> off(animationsOff ? new SAnimationsOff : nullptr);
    // Signals starting with "Update" or containing "Card" belong to the dealing element, so
    // "ChangePot" and "ChangeRake" select the chips.
    const bool dealing = !signal.startsWith(QLatin1String("Change")) || signal.contains(QLatin1String("Card"));
    // Becomes null by itself when the element is deleted, which tells both the listener and the
    // checks. The element has no parent, so nothing else owns it.
    QPointer<CTableElement> element;
    if (dealing)
        element = new CDealCards(nullptr, table.view.get());
    else
        element = new CMoveChips(nullptr, table.view.get());
    // Deletes the sender in the middle of its own emit. The null check comes first because the
    // listener might be called again after the deletion.
    CSignalTap tap(element.data(), [&element, signal](const QMetaMethod& method, const QVariantList&) {
        if (element && QString::fromLatin1(method.name()) == "signal_" + signal)
            delete element.data();
    });
    // The first call can already delete the element, as in the "ChangePlayerCard" row, which
    // leaves this raw pointer dangling. The second record is therefore sent only while the
    // QPointer is still set.
    if (auto* deal = qobject_cast<CDealCards*>(element.data())) {
        deal->MoveCardsToPlayer(Deal(1, {255, 255}, {254, 254}));
        if (element)
            deal->MoveCardsToTable(Deal(0, {255}, {3}));
    } else if (auto* chips = qobject_cast<CMoveChips*>(element.data())) {
        ChipMoveStruct move;
        // Three pots, so that two flights still wait if the element goes away during the first.
        for (int pot = 0; pot < 3; ++pot)
            move.amounts[pot][pot] = 10;
        chips->MoveChipsToPot(move);
    }
    // Some rows delete within the calls above, others only on a landing or in a later turn, so the
    // check has to wait.
    QTRY_VERIFY_WITH_TIMEOUT(!element, 10000);
    // Anything the dead element left behind, such as a timer or a queued call, would run here and
    // show up as a crash.
    SpinEventLoop();
}

// Covers both ways in which places are worked out again, UpdateItem() and Resized(), since a
// landing can happen inside either.
void TestCardChipMoves::deletedWhenItsPlacesMove_data()
{
    QTest::addColumn<bool>("dealing");
    QTest::addColumn<QString>("signal");
    QTest::addColumn<bool>("viaResize");

    QTest::newRow("deal: update") << true << "ChangePlayerCard" << false;
    QTest::newRow("chips: update") << false << "ChangePlayerBet" << false;
    QTest::newRow("chips: resize") << false << "ChangePlayerBet" << true;
}

// Starts a flight, moves its places and expects the element to be gone when the update returns.
void TestCardChipMoves::deletedWhenItsPlacesMove()
{
    QFETCH(bool, dealing);
    QFETCH(QString, signal);
    QFETCH(bool, viaResize);

    // An update that moves the places of a running flight lands it at once;
    // a listener may delete the element on that landing, inside the update.
    STable table(6);
    table.model.SetMaxPlayerCards(1);
    QPointer<CTableElement> element;
    if (dealing) {
        auto* deal = new CDealCards(nullptr, table.view.get());
        element = deal;
        deal->MoveCardsToPlayer(Deal(2, {255}, {254}));
        QVERIFY(deal->IsAnyAnimationRunning());
    } else {
        auto* chips = new CMoveChips(nullptr, table.view.get());
        element = chips;
        ChipMoveStruct move;
        for (int seat = 0; seat < 3; ++seat)
            move.amounts[seat][0] = 100;
        chips->MoveChipsToPot(move);
        QVERIFY(chips->IsAnyAnimationRunning());
    }
    // Attached only after the flight has started: the start itself emits "ChangePlayerBet" and
    // "ChangePlayerCard", which would delete the element too early.
    CSignalTap tap(element.data(), [&element, signal](const QMetaMethod& method, const QVariantList&) {
        if (element && QString::fromLatin1(method.name()) == "signal_" + signal)
            delete element.data();
    });
    // The view's rotation signal is left out on purpose of the case: the places are stale until
    // the call below works them out, so the landing happens inside that call.
    table.model.SetTableRotation(2);
    if (viaResize)
        element->Resized();
    else
        element->UpdateItem();
    // Checked without waiting, because the deletion must have happened within the call and not in
    // a later turn.
    QVERIFY(!element);
}

// Supplies main() with the application object that the views and pictures need. The moc output is
// included after it because the Q_OBJECT class is declared in a .cpp and not in a header.
QTEST_MAIN(TestCardChipMoves)
#include "tst_cardchipmoves.moc"
