/*
 * Checks the rules behind the action area and the table decorations as plain function calls,
 * without a view or a theme. Six of the nine tests are driven by tables: the _data slot declares
 * columns and rows, and the slot of the same name fetches them by column name, so names and types
 * must agree on both sides. The label tables write positions and types as bare numbers, so
 * renumbering the enumeration makes rows fail. The remaining tests call the functions with fixed
 * values, mostly at the edges of the unsigned 32-bit range or of a list. No state passes from one
 * test to the next.
 */
#include "ActionAreaRules.h"
#include "CGameModel.h"
#include "TableDecorations.h"

#include <QTest>

#include <limits>

using namespace GameDefines;
using namespace ActionAreaRules;

// Has no members and no setup, so the slots can be run singly or in another order.
class tst_ActionAreaRules : public QObject
{
    Q_OBJECT

private slots:
    void actionButtonLabels_data();
    void actionButtonLabels();
    void unlistedTypesAreHidden();
    void preActionLabels_data();
    void preActionLabels();
    void betAmounts_data();
    void betAmounts();
    void sliderRange_data();
    void sliderRange();
    void freeCheckAndCardSelection();
    void seatPlaces_data();
    void seatPlaces();
    void jackpotTotalAndChips();
    void beamFrames_data();
    void beamFrames();
};

// Lists the pairs of position and type that give a label. There are 31 of them, and
// unlistedTypesAreHidden counts the same number, so a new pair has to be added in both places.
void tst_ActionAreaRules::actionButtonLabels_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("limit");
    QTest::addColumn<QString>("key");
    QTest::addColumn<bool>("money");

    // Kept as an int because QFETCH needs the exact type of the column; an enumeration value would
    // not match.
    const int nl = GlobalDefines::LT_NO_LIMIT;
    // Has no limit field, since all of these rows run under no limit; the rows that depend on the
    // limit follow the loop.
    struct SRow
    {
        int position;
        int type;
        const char* key;
        bool money;
    };
    const SRow rows[] = {
        {1, 1, "BUTTONS_SITOUT", false},     {1, 13, "BUTTONS_FOLD", false},
        {1, 14, "BUTTONS_MUCK", false},      {1, 101, "BUTTONS_IMBACK", false},
        {1, 102, "JOIN_WAITINGLIST", false}, {1, 103, "LEAVE_WAITINGLIST", false},
        {2, 2, "BUTTONS_POST_SB", true},     {2, 3, "BUTTONS_POST_BB", true},
        {2, 4, "BUTTONS_POST_BBSB", true},   {2, 6, "BUTTONS_CALL", true},
        {2, 7, "BUTTONS_CALL", true},        {2, 8, "BUTTONS_CHECK", false},
        {2, 16, "BUTTONS_POST_ANTE", true},  {2, 17, "BUTTONS_BRINGIN", true},
        {2, 108, "BUTTONS_STANDPAT", false}, {3, 5, "BUTTONS_WAITFORBB", false},
        {3, 9, "BUTTONS_BET", true},         {3, 10, "BUTTONS_BET", true},
        {3, 11, "BUTTONS_RAISETO", true},    {3, 12, "BUTTONS_RAISETO", true},
        {3, 15, "BUTTONS_SHOW", false},      {3, 18, "BUTTONS_COMPLETETO", true},
        {3, 23, "BUTTONS_CHANGECARDS", false}, {3, 25, "BUTTONS_SHOWCARDS", false},
        {4, 10, "BUTTONS_BETALLIN", true},   {4, 12, "BUTTONS_RAISEALLIN", true},
        {4, 19, "BUTTONS_BETD", true},       {4, 20, "BUTTONS_RAISED", true},
        {4, 21, "BUTTONS_BETPOT", true},     {4, 22, "BUTTONS_RAISEPOT", true},
        {4, 24, "BUTTONS_SHOW_SHUFFLED", false},
    };
    // The row name holds both numbers because a type can occur at two positions, such as "pos3
    // type12" and "pos4 type12".
    for (const SRow& row : rows)
        QTest::addRow("pos%d type%d", row.position, row.type)
            << row.position << row.type << nl << QString::fromLatin1(row.key) << row.money;
    // Only a fixed-limit raise reads "raise"; every other limit raises "to".
    QTest::newRow("fixed raise") << 3 << 11 << int(GlobalDefines::LT_FIXED_LIMIT) << "BUTTONS_RAISE" << true;
    // The all-in raise at position 3 follows the limit in the same way as the ordinary raise, type
    // 11.
    QTest::newRow("fixed raise all-in") << 3 << 12 << int(GlobalDefines::LT_FIXED_LIMIT) << "BUTTONS_RAISE" << true;
    QTest::newRow("pot limit raise") << 3 << 11 << int(GlobalDefines::LT_POT_LIMIT) << "BUTTONS_RAISETO" << true;
}

void tst_ActionAreaRules::actionButtonLabels()
{
    QFETCH(int, position);
    QFETCH(int, type);
    QFETCH(int, limit);
    QFETCH(QString, key);
    QFETCH(bool, money);

    SButtonLabel label;
    // The function reports through its return value whether the type has a label here, and fills
    // in the key and the money flag through the pointer.
    QVERIFY(ActionButtonLabel(position, ActionButtonType(type), GlobalDefines::LimitType(limit), &label));
    QCOMPARE(label.strKey, key);
    QCOMPARE(label.bMoney, money);
    // "raise" is only ever a position-3 label under fixed limit.
    if (label.strKey == QLatin1String("BUTTONS_RAISE"))
        QCOMPARE(limit, int(GlobalDefines::LT_FIXED_LIMIT));
}

void tst_ActionAreaRules::unlistedTypesAreHidden()
{
    // Every type of the enumeration that a position does not list is refused
    // there, including types listed for another position.
    const int limits[] = {GlobalDefines::LT_NO_LIMIT, GlobalDefines::LT_FIXED_LIMIT};
    // Counts accepted pairs over 2 limits, 4 positions and 220 types, which is 1760 calls.
    int accepted = 0;
    for (int limit : limits) {
        for (int position = 1; position <= 4; ++position) {
            // The range includes the pre-action types from 200 to 219, which must not give a label
            // on an action button.
            for (int type = 0; type <= 219; ++type) {
                SButtonLabel label;
                if (ActionButtonLabel(position, ActionButtonType(type), GlobalDefines::LimitType(limit), &label)) {
                    QVERIFY(!label.strKey.isEmpty());
                    ++accepted;
                }
            }
        }
    }
    // actionButtonLabels shows that each of the 31 listed pairs is accepted under no limit; the
    // exact total then leaves no room for an unlisted one.
    QCOMPARE(accepted, 2 * 31);
    // The null pointer is deliberate: a refusal must return without writing to the label, or the
    // test would crash here.
    QVERIFY(!ActionButtonLabel(1, ABT_NONE, GlobalDefines::LT_NO_LIMIT, nullptr));
    QVERIFY(!ActionButtonLabel(2, ABT_FOLD, GlobalDefines::LT_NO_LIMIT, nullptr));
    QVERIFY(!ActionButtonLabel(4, ABT_BET, GlobalDefines::LT_NO_LIMIT, nullptr));
    QVERIFY(!ActionButtonLabel(1, ABT_TIMEBANK, GlobalDefines::LT_NO_LIMIT, nullptr));
    // Positions 5 and 0 lie just outside the valid range of 1 to 4 and are refused even for a type
    // that position 1 accepts.
    QVERIFY(!ActionButtonLabel(5, ABT_FOLD, GlobalDefines::LT_NO_LIMIT, nullptr));
    QVERIFY(!ActionButtonLabel(0, ABT_FOLD, GlobalDefines::LT_NO_LIMIT, nullptr));
}

void tst_ActionAreaRules::preActionLabels_data()
{
    QTest::addColumn<int>("box");
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("key"); // empty: the box is hidden
    QTest::addColumn<bool>("money");

    // The rows with a key number 16, the same as the pre-action labels counted by the layout test.
    QTest::newRow("1 fold") << 1 << 201 << "BUTTONS_FOLD" << false;
    QTest::newRow("2 check/fold") << 2 << 202 << "BUTTONS_CHECKFOLD" << false;
    QTest::newRow("3 check") << 3 << 203 << "BUTTONS_CHECK" << false;
    QTest::newRow("3 call") << 3 << 204 << "BUTTONS_CALL" << true;
    QTest::newRow("3 stand pat") << 3 << 215 << "BUTTONS_STANDPAT" << false;
    QTest::newRow("4 check/call any") << 4 << 206 << "BUTTONS_CHECKCALL" << false;
    QTest::newRow("4 call any") << 4 << 207 << "BUTTONS_CALLANY" << false;
    QTest::newRow("5 bet") << 5 << 208 << "BUTTONS_BET" << true;
    QTest::newRow("5 bet pot") << 5 << 210 << "BUTTONS_BETPOT" << true;
    QTest::newRow("5 raise") << 5 << 211 << "BUTTONS_RAISE" << true;
    QTest::newRow("5 change cards") << 5 << 216 << "BUTTONS_CHANGECARDS" << false;
    QTest::newRow("5 show cards") << 5 << 217 << "BUTTONS_SHOWCARDS" << false;
    QTest::newRow("5 complete") << 5 << 218 << "BUTTONS_COMPLETETO" << true;
    QTest::newRow("6 bet/raise any") << 6 << 213 << "BUTTONS_BETRAISEANY" << true;
    QTest::newRow("6 raise any") << 6 << 214 << "BUTTONS_RAISEANY" << true;
    QTest::newRow("6 complete/raise any") << 6 << 219 << "BUTTONS_COMPLETERAISEANY" << false;
    // The engine's all-in pre-actions and "none" have no box.
    QTest::newRow("3 call all-in") << 3 << 205 << "" << false;
    QTest::newRow("5 bet all-in") << 5 << 209 << "" << false;
    QTest::newRow("5 raise all-in") << 5 << 212 << "" << false;
    QTest::newRow("1 none") << 1 << 200 << "" << false;
    // A type listed for another box hides this one.
    QTest::newRow("5 check") << 5 << 203 << "" << false;
    // Type 13 gives BUTTONS_FOLD on action button 1, but the fold of the pre-action boxes is type
    // 201, so box 1 stays hidden.
    QTest::newRow("1 action fold") << 1 << 13 << "" << false;
}

void tst_ActionAreaRules::preActionLabels()
{
    QFETCH(int, box);
    QFETCH(int, type);
    QFETCH(QString, key);
    QFETCH(bool, money);

    SButtonLabel label;
    const bool shown = PreActionLabel(box, ActionButtonType(type), &label);
    // Visibility is compared first and the label is read only if the box is shown, because a
    // refused type promises nothing about its contents.
    QCOMPARE(shown, !key.isEmpty());
    if (shown) {
        QCOMPARE(label.strKey, key);
        QCOMPARE(label.bMoney, money);
    }
}

void tst_ActionAreaRules::betAmounts_data()
{
    QTest::addColumn<quint32>("amount");
    QTest::addColumn<quint32>("minimum");
    QTest::addColumn<quint32>("maximum");
    QTest::addColumn<quint32>("clamped");

    QTest::newRow("inside") << 500u << 200u << 1000u << 500u;
    QTest::newRow("below") << 50u << 200u << 1000u << 200u;
    QTest::newRow("above") << 5000u << 200u << 1000u << 1000u;
    // When the limits cross, the maximum wins: 100 is raised to 900 and then cut to 400. Capping
    // first would give 900.
    QTest::newRow("minimum above maximum") << 100u << 900u << 400u << 400u;
    QTest::newRow("minimum above maximum, high") << 5000u << 900u << 400u << 400u;
    // With the whole range allowed, the largest amount must come through unchanged.
    QTest::newRow("top of u32") << 4294967295u << 0u << 4294967295u << 4294967295u;
}

void tst_ActionAreaRules::betAmounts()
{
    QFETCH(quint32, amount);
    QFETCH(quint32, minimum);
    QFETCH(quint32, maximum);
    QFETCH(quint32, clamped);
    QCOMPARE(ClampBetAmount(amount, minimum, maximum), clamped);
}

// Amounts are unsigned 32-bit while slider positions are int, so the upper half of the amounts has
// no position of its own.
void tst_ActionAreaRules::sliderRange_data()
{
    QTest::addColumn<quint32>("amount");
    QTest::addColumn<int>("position");

    QTest::newRow("zero") << 0u << 0;
    QTest::newRow("ordinary") << 123456u << 123456;
    QTest::newRow("int top") << 2147483647u << 2147483647;
    // A plain conversion of 2147483648 to int would come out negative; it has to stop at the top
    // position instead.
    QTest::newRow("one above int top") << 2147483648u << 2147483647;
    QTest::newRow("u32 top") << 4294967295u << 2147483647;
}

void tst_ActionAreaRules::sliderRange()
{
    QFETCH(quint32, amount);
    QFETCH(int, position);
    QCOMPARE(SliderPosition(amount), position);
    QVERIFY(SliderPosition(amount) >= 0);
    // The way back is exact for a position, but not for an amount that was cut: 4294967295 returns
    // as 2147483647.
    QCOMPARE(SliderAmount(position), quint32(position));
    // A negative position counts as 0 and must not turn into a huge unsigned amount.
    QCOMPARE(SliderAmount(-1), 0u);
    QCOMPARE(SliderAmount(std::numeric_limits<int>::min()), 0u);

    // Minus under one step lands on the minimum, never wraps below 0; plus at
    // the top stays there.
    QCOMPARE(StepDown(30, 50, 20), 20u);
    // With amount and minimum both 0, one step down would wrap to 4294967295 if it were simply
    // subtracted.
    QCOMPARE(StepDown(0, 1, 0), 0u);
    QCOMPARE(StepDown(100, 50, 20), 50u);
    // The minimum steps in only when the step is larger than the amount: 30 less 50 gives 20, but
    // 50 less 50 gives 0, which is below the minimum. That is why a clamp has to follow.
    QCOMPARE(StepDown(50, 50, 20), 0u); // exactly zero; the clamp then raises it
    QCOMPARE(ClampBetAmount(StepDown(50, 50, 20), 20, 1000), 20u);
    QCOMPARE(StepUp(100, 50), 150u);
    // Simple addition would wrap to 44 here.
    QCOMPARE(StepUp(4294967290u, 50), 4294967295u);
    // StepUp knows no maximum and returns 1050; the clamp brings it back to 1000.
    QCOMPARE(ClampBetAmount(StepUp(1000, 50), 20, 1000), 1000u);
}

void tst_ActionAreaRules::freeCheckAndCardSelection()
{
    // The warning needs all three conditions at once: fold first, check second and the flag set.
    // Each of the next three lines takes one of them away.
    QVERIFY(NeedsFreeCheckWarning(ABT_FOLD, ABT_CHECK, true));
    QVERIFY(!NeedsFreeCheckWarning(ABT_FOLD, ABT_CHECK, false));
    QVERIFY(!NeedsFreeCheckWarning(ABT_FOLD, ABT_CALL, true));
    QVERIFY(!NeedsFreeCheckWarning(ABT_SIT_OUT, ABT_CHECK, true));

    // Show cards (25) at position 3 waits for the needed count.
    QVERIFY(!IsThirdButtonEnabled(ABT_SHOW_CARDS, 2, 1));
    QVERIFY(IsThirdButtonEnabled(ABT_SHOW_CARDS, 2, 2));
    // The count has to match exactly; one card too many disables the button just as one too few
    // does.
    QVERIFY(!IsThirdButtonEnabled(ABT_SHOW_CARDS, 2, 3));
    // A needed count of 0 or 255 switches the rule off, so the number of selected cards no longer
    // matters.
    QVERIFY(IsThirdButtonEnabled(ABT_SHOW_CARDS, 0, 1));
    QVERIFY(IsThirdButtonEnabled(ABT_SHOW_CARDS, 255, 0));
    // Types other than show cards ignore both counts.
    QVERIFY(IsThirdButtonEnabled(ABT_BET, 2, 0));
}

void tst_ActionAreaRules::seatPlaces_data()
{
    QTest::addColumn<int>("seat");
    QTest::addColumn<int>("seats");
    QTest::addColumn<int>("rotation");
    QTest::addColumn<QString>("place");

    // The place is (seat + rotation) modulo seats, counted from 1: 5 + 2 = 7, modulo 6 is 1, which
    // gives player2.
    QTest::newRow("6 seats rotated 2, seat 5") << 5 << 6 << 2 << "player2";
    QTest::newRow("no rotation") << 0 << 10 << 0 << "player1";
    QTest::newRow("last of ten") << 9 << 10 << 0 << "player10";
    QTest::newRow("rotation wraps") << 3 << 4 << 3 << "player3";
    // Seat 255 must be refused before the calculation; 255 + 2 modulo 6 is 5 and would name
    // player6.
    QTest::newRow("no seat") << 255 << 6 << 2 << "";
    // Without seats there is nothing to divide by, so the name must come back empty before the
    // modulo is reached.
    QTest::newRow("table without seats") << 0 << 0 << 0 << "";
    QTest::newRow("table without seats, rotated") << 3 << 0 << 5 << "";
}

void tst_ActionAreaRules::seatPlaces()
{
    QFETCH(int, seat);
    QFETCH(int, seats);
    QFETCH(int, rotation);
    QFETCH(QString, place);
    QCOMPARE(TableDecorations::SeatPlaceName(quint8(seat), quint8(seats), quint8(rotation)), place);
}

void tst_ActionAreaRules::jackpotTotalAndChips()
{
    JackpotStruct jackpot;
    jackpot.amounts[0] = 100;
    jackpot.amounts[2] = 250;
    // The total does not look at who is seated: 100 + 250 + 40 = 390. Entries left unset count as
    // 0.
    jackpot.amounts[5] = 40; // names a seat nobody sits on
    QCOMPARE(TableDecorations::JackpotTotal(jackpot), 390u);

    CGameModel model(1001);
    model.SetSeatCount(6);
    model.SetPlayer(0, QStringLiteral("ann"));
    model.SetPlayer(2, QStringLiteral("bob"));
    model.SetPlayer(3, QStringLiteral("cid"));
    model.SetPlayerMoney(0, 1000);
    model.SetPlayerMoney(2, 2000);
    model.SetPlayerMoney(3, 3000);
    // Combines the jackpot with the model: pot 0 holds the full 390, while only occupied seats
    // receive their amounts from it. Seats 0 and 2 get 350 together, and the 40 of empty seat 5 is
    // paid to nobody.
    const ChipMoveStruct move = TableDecorations::JackpotChipMove(jackpot, model);
    QCOMPARE(move.pots[0], 390u);
    QCOMPARE(move.amounts[0][0], 100u);
    QCOMPARE(move.amounts[2][0], 250u);
    QCOMPARE(move.amounts[3][0], 0u);
    QCOMPARE(move.amounts[5][0], 0u);
    // The money is taken from the model as it stands: seat 0 shows 1000, not 1100 with its share
    // added.
    QCOMPARE(move.money[0], 1000u);
    QCOMPARE(move.money[2], 2000u);
    QCOMPARE(move.money[3], 3000u);
    QCOMPARE(move.money[5], 0u);
    QCOMPARE(move.rake, 0u);
    for (int pot = 1; pot < 9; ++pot)
        QCOMPARE(move.pots[pot], 0u);

    // The total saturates instead of wrapping.
    JackpotStruct huge;
    huge.amounts[0] = 4000000000u;
    // The sum of 8000000000 would wrap to 3705032704, which looks like an ordinary amount.
    huge.amounts[9] = 4000000000u;
    QCOMPARE(TableDecorations::JackpotTotal(huge), 4294967295u);
    // With every entry at the top, the total has to stay there through each further addition, not
    // just the first that overflows.
    for (quint32& amount : huge.amounts)
        amount = 4294967295u;
    QCOMPARE(TableDecorations::JackpotTotal(huge), 4294967295u);
    JackpotStruct exact;
    // Reaches the top exactly without overflowing, the border case next to saturation.
    exact.amounts[0] = 4294967294u;
    exact.amounts[1] = 1;
    QCOMPARE(TableDecorations::JackpotTotal(exact), 4294967295u);
}

// The end column is one step past the last frame in the direction of play, and the path column
// holds the picture for a given frame number, limited to the sequence.
void tst_ActionAreaRules::beamFrames_data()
{
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("last");
    QTest::addColumn<int>("end");
    QTest::addColumn<int>("frame");
    QTest::addColumn<QString>("path");

    // Playing 1 to 5 ends at 6, and frame 6 has no picture of its own, so the path falls back to
    // 5.
    QTest::newRow("forward, extra step drawn as last") << 1 << 5 << 6 << 6 << "away/5.png";
    QTest::newRow("forward, inside") << 1 << 5 << 6 << 3 << "away/3.png";
    QTest::newRow("reversed 10 to 1") << 10 << 1 << 0 << 0 << "away/1.png";
    QTest::newRow("reversed, first") << 10 << 1 << 0 << 10 << "away/10.png";
    // With equal first and last frames there is no direction, and no extra step is added.
    QTest::newRow("one frame") << 4 << 4 << 4 << 4 << "away/4.png";
    QTest::newRow("below the sequence") << 4 << 8 << 9 << -1 << "away/4.png";
    // A theme may name any frame numbers; the extra step must not overflow.
    QTest::newRow("forward to the largest int") << 0 << std::numeric_limits<int>::max()
                                                << std::numeric_limits<int>::max() << 7 << "away/7.png";
    QTest::newRow("reversed to the smallest int") << 0 << std::numeric_limits<int>::min()
                                                  << std::numeric_limits<int>::min() << -7 << "away/-7.png";
}

void tst_ActionAreaRules::beamFrames()
{
    QFETCH(int, first);
    QFETCH(int, last);
    QFETCH(int, end);
    QFETCH(int, frame);
    QFETCH(QString, path);

    TableDecorations::SBeamFrames frames;
    frames.strPrefix = QStringLiteral("away/");
    // The suffix has no dot; BeamFramePath puts it between the number and the suffix.
    frames.strSuffix = QStringLiteral("png");
    frames.iFirst = first;
    frames.iLast = last;
    frames.iDuration = 50;
    frames.bValid = true;
    QCOMPARE(TableDecorations::BeamTimelineEnd(frames), end);
    QCOMPARE(TableDecorations::BeamFramePath(frames, frame), path);

    // The same frame that gave a path above gives an empty one once the sequence is marked
    // invalid, so callers must expect an empty path.
    frames.bValid = false;
    QVERIFY(TableDecorations::BeamFramePath(frames, frame).isEmpty());
}

// Creates an application object without a GUI, so the functions tested here must get by without
// pixmaps and widgets.
QTEST_GUILESS_MAIN(tst_ActionAreaRules)
#include "tst_actionarearules.moc"
