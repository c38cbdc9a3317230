/*
 * Sends the record types of GameDefines, and a set of card effect flags, through a QVariant and
 * back and compares what comes out. The one test gives chosen fields values that differ from the
 * defaults, because QVariant::value() returns a default-constructed record when the stored type
 * does not match, and such a record must not pass for a copy. Some fields are left alone on
 * purpose, to pin down the defaults as well.
 */
#include "GameDefines.h"

#include <QTest>

#include <cstring>

using namespace GameDefines;

// The records travel by value in signals and queued events: a copy carried in
// a QVariant must keep every field.
class TestGameDefines : public QObject
{
    Q_OBJECT

private slots:
    void recordsSurviveVariantCopies();
};

void TestGameDefines::recordsSurviveVariantCopies()
{
    DealCardStruct deal;
    deal.seat = 7;
    for (int i = 0; i < 7; ++i) {
        deal.cardsBefore[i] = quint8(i);
        // The two arrays differ in slot 6 alone (6 before, 254 after), so a copy that mixed them
        // up would be noticed there.
        deal.cardsAfter[i] = quint8(i == 6 ? 254 : i);
    }
    const DealCardStruct dealCopy = QVariant::fromValue(deal).value<DealCardStruct>();
    QCOMPARE(dealCopy.seat, quint8(7));
    // The length of 7 is passed explicitly because slot 0 holds the value 0, at which a
    // zero-terminated read would stop.
    QCOMPARE(QByteArray(reinterpret_cast<const char*>(dealCopy.cardsBefore), 7),
             QByteArray(reinterpret_cast<const char*>(deal.cardsBefore), 7));
    QCOMPARE(QByteArray(reinterpret_cast<const char*>(dealCopy.cardsAfter), 7),
             QByteArray(reinterpret_cast<const char*>(deal.cardsAfter), 7));

    ChipMoveStruct chips;
    chips.rake = 5;
    chips.pots[8] = 1000;
    chips.money[9] = 2000;
    chips.bets[0] = 30;
    chips.amounts[9][8] = 77;
    chips.amounts[0][0] = 11;
    const ChipMoveStruct chipsCopy = QVariant::fromValue(chips).value<ChipMoveStruct>();
    // Comparing the raw bytes covers the fields not set above too. It would read padding as well,
    // so it suits a record without gaps between its fields.
    QCOMPARE(std::memcmp(&chipsCopy, &chips, sizeof chips), 0);
    QCOMPARE(chipsCopy.amounts[9][8], quint32(77));

    JackpotStruct jackpot;
    jackpot.hit = 1;
    jackpot.amounts[3] = 123456;
    const JackpotStruct jackpotCopy = QVariant::fromValue(jackpot).value<JackpotStruct>();
    QCOMPARE(jackpotCopy.hit, quint32(1));
    QCOMPARE(jackpotCopy.amounts[3], quint32(123456));
    // Slot 4 was never written: a new record has to start it at zero and the copy has to keep
    // that.
    QCOMPARE(jackpotCopy.amounts[4], quint32(0));

    ActionButtonsStruct buttons;
    buttons.area = AAT_PRE_ACTION;
    buttons.type1 = ABT_PRE_CHECK_FOLD;
    buttons.type6 = ABT_PRE_COMPLETE_RAISE_ANY;
    buttons.value6 = 400;
    buttons.sliderVisible = true;
    buttons.sliderMax = 123456;
    buttons.neededSelectedCards = 255;
    buttons.timeBankSeconds = 30;
    buttons.moneyType = GlobalDefines::MONEYTYPE_EURO;
    buttons.limitType = GlobalDefines::LT_FIXED_LIMIT;
    buttons.checkedIndex = 6;
    const ActionButtonsStruct buttonsCopy = QVariant::fromValue(buttons).value<ActionButtonsStruct>();
    QCOMPARE(buttonsCopy.area, AAT_PRE_ACTION);
    QCOMPARE(buttonsCopy.type1, ABT_PRE_CHECK_FOLD);
    // The type2 field was not set, so this expects the default of a new record.
    QCOMPARE(buttonsCopy.type2, ABT_NONE);
    QCOMPARE(buttonsCopy.type6, ABT_PRE_COMPLETE_RAISE_ANY);
    QCOMPARE(buttonsCopy.value6, quint32(400));
    QVERIFY(buttonsCopy.sliderVisible);
    QCOMPARE(buttonsCopy.sliderMax, quint32(123456));
    QCOMPARE(buttonsCopy.neededSelectedCards, quint8(255));
    QCOMPARE(buttonsCopy.timeBankSeconds, quint16(30));
    QCOMPARE(buttonsCopy.moneyType, GlobalDefines::MONEYTYPE_EURO);
    QCOMPARE(buttonsCopy.limitType, GlobalDefines::LT_FIXED_LIMIT);
    QCOMPARE(buttonsCopy.checkedIndex, quint32(6));

    CardEffectFlags effects(CE_SELECTED);
    effects |= CE_MARKED;
    QCOMPARE(QVariant::fromValue(effects).value<CardEffectFlags>(), effects);

    // A new flight names no card: before and after are the same empty slots.
    const DealCardStruct empty;
    // Seat 255 means no seat.
    QCOMPARE(empty.seat, quint8(255));
    QCOMPARE(std::memcmp(empty.cardsBefore, empty.cardsAfter, 7), 0);
}

QTEST_APPLESS_MAIN(TestGameDefines)
#include "tst_gamedefines.moc"
