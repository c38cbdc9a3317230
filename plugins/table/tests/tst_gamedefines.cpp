#include "GameDefines.h"

#include <QtTest>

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
        deal.cardsAfter[i] = quint8(i == 6 ? 254 : i);
    }
    const DealCardStruct dealCopy = QVariant::fromValue(deal).value<DealCardStruct>();
    QCOMPARE(dealCopy.seat, quint8(7));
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
    QCOMPARE(std::memcmp(&chipsCopy, &chips, sizeof chips), 0);
    QCOMPARE(chipsCopy.amounts[9][8], quint32(77));

    JackpotStruct jackpot;
    jackpot.hit = 1;
    jackpot.amounts[3] = 123456;
    const JackpotStruct jackpotCopy = QVariant::fromValue(jackpot).value<JackpotStruct>();
    QCOMPARE(jackpotCopy.hit, quint32(1));
    QCOMPARE(jackpotCopy.amounts[3], quint32(123456));
    QCOMPARE(jackpotCopy.amounts[4], quint32(0));

    CardEffectFlags effects(CE_SELECTED);
    effects |= CE_MARKED;
    QCOMPARE(QVariant::fromValue(effects).value<CardEffectFlags>(), effects);

    // A new flight names no card: before and after are the same empty slots.
    const DealCardStruct empty;
    QCOMPARE(empty.seat, quint8(255));
    QCOMPARE(std::memcmp(empty.cardsBefore, empty.cardsAfter, 7), 0);
}

QTEST_APPLESS_MAIN(TestGameDefines)
#include "tst_gamedefines.moc"
