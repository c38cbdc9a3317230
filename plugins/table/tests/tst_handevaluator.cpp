#include "CHandEvaluator.h"
#include "CardNotation.h"
#include "ReferenceHandRating.h"

#include <QtTest>

#include <vector>

using CardNotation::Cards;
using CardNotation::Strength;

namespace {

constexpr int kCategories = 19;

// Every five-card hand once, cards in ascending index order.
template <typename Visit> void ForEachFiveCardHand(Visit visit)
{
    for (unsigned char a = 0; a < 52; ++a)
        for (unsigned char b = a + 1; b < 52; ++b)
            for (unsigned char c = b + 1; c < 52; ++c)
                for (unsigned char d = c + 1; d < 52; ++d)
                    for (unsigned char e = d + 1; e < 52; ++e)
                        visit(a, b, c, d, e);
}

// Marks values seen, per category, over the 20 bits of rank slots.
class CValueSet
{
public:
    CValueSet() : m_seen(size_t(kCategories) << 20, false) {}
    void Add(quint32 value) { m_seen[size_t(value >> 24) << 20 | (value & 0xFFFFF)] = true; }
    int Count(int category) const
    {
        int count = 0;
        for (size_t i = size_t(category) << 20; i < (size_t(category + 1) << 20); ++i)
            count += m_seen[i] ? 1 : 0;
        return count;
    }

private:
    std::vector<bool> m_seen;
};

} // namespace

class TestHandEvaluator : public QObject
{
    Q_OBJECT

private slots:
    void highHands_data();
    void highHands();
    void lowHands_data();
    void lowHands();
    void invalidFiveCardHands_data();
    void invalidFiveCardHands();
    void fiveCardRatingsLeaveTheRecordAlone();
    void unfinishedHands_data();
    void unfinishedHands();
    void unfinishedHandWritesTheRecord();
    void setHandStrengthValue_data();
    void setHandStrengthValue();
    void allFiveCardHighHands();
    void allFiveCardLowHands();
};

void TestHandEvaluator::highHands_data()
{
    QTest::addColumn<QString>("cards");
    QTest::addColumn<bool>("aceLowStraight");
    QTest::addColumn<quint32>("expected");

    QTest::newRow("high card") << "Ah Ks 9d 5c 3h" << true << Strength(1, 13, 12, 8, 4, 2);
    QTest::newRow("pair") << "8h 8s Ad Kc 3h" << true << Strength(2, 7, 13, 12, 2, 0);
    QTest::newRow("two pair, odd ace") << "8h 8s Ad 3c 3h" << true << Strength(3, 7, 2, 13, 0, 0);
    QTest::newRow("two pair, odd deuce") << "Kh Ks Qd Qc 2h" << true << Strength(3, 12, 11, 1, 0, 0);
    QTest::newRow("three of a kind") << "8h 8s 8d Kc 3h" << true << Strength(4, 7, 12, 2, 0, 0);
    QTest::newRow("straight") << "8h 9s Td Jc Qh" << true << Strength(5, 11, 10, 9, 8, 7);
    QTest::newRow("wheel counted") << "Ah 2s 3d 4c 5h" << true << Strength(5, 4, 3, 2, 1, 13);
    QTest::newRow("wheel not counted") << "Ah 2s 3d 4c 5h" << false << Strength(1, 13, 4, 3, 2, 1);
    QTest::newRow("six-high straight") << "2h 3s 4d 5c 6h" << true << Strength(5, 5, 4, 3, 2, 1);
    QTest::newRow("ace-high straight") << "Th Js Qd Kc Ah" << true << Strength(5, 13, 12, 11, 10, 9);
    QTest::newRow("flush") << "2h 9h Th Kh 5h" << true << Strength(6, 12, 9, 8, 4, 1);
    QTest::newRow("full house, eights") << "8h 8s 8d 3c 3h" << true << Strength(7, 7, 2, 0, 0, 0);
    QTest::newRow("full house, threes") << "3h 3s 3d 8c 8h" << true << Strength(7, 2, 7, 0, 0, 0);
    QTest::newRow("four of a kind") << "8h 8s 8d 8c 3h" << true << Strength(8, 7, 2, 0, 0, 0);
    QTest::newRow("four of a kind, low kicker first") << "3h 8s 8d 8c 8h" << true << Strength(8, 7, 2, 0, 0, 0);
    QTest::newRow("steel wheel counted") << "Ah 2h 3h 4h 5h" << true << Strength(9, 4, 3, 2, 1, 13);
    QTest::newRow("steel wheel not counted") << "Ah 2h 3h 4h 5h" << false << Strength(6, 13, 4, 3, 2, 1);
    QTest::newRow("straight flush") << "9h Th Jh Qh Kh" << true << Strength(9, 12, 11, 10, 9, 8);
    QTest::newRow("royal flush") << "Th Jh Qh Kh Ah" << true << Strength(10, 13, 12, 11, 10, 9);
    QTest::newRow("royal flush in clubs, shuffled") << "Kc Tc Ac Qc Jc" << true << Strength(10, 13, 12, 11, 10, 9);
    QTest::newRow("same card twice") << "Ah Ah 2d 3c 4h" << true << quint32(0);
}

void TestHandEvaluator::highHands()
{
    QFETCH(QString, cards);
    QFETCH(bool, aceLowStraight);
    QFETCH(quint32, expected);
    const QVector<unsigned char> c = Cards(cards);
    QCOMPARE(c.size(), 5);
    QCOMPARE(CHandEvaluator::GetHighHandStrength(c[0], c[1], c[2], c[3], c[4], nullptr, aceLowStraight), expected);
    // The order of the cards does not matter.
    QCOMPARE(CHandEvaluator::GetHighHandStrength(c[4], c[2], c[0], c[3], c[1], nullptr, aceLowStraight), expected);
}

void TestHandEvaluator::lowHands_data()
{
    QTest::addColumn<QString>("cards");
    QTest::addColumn<quint32>("expected");

    QTest::newRow("wheel") << "Ah 2s 3d 4c 5h" << Strength(18, 3, 4, 5, 6, 7);
    QTest::newRow("suited wheel") << "Ah 2h 3h 4h 5h" << Strength(18, 3, 4, 5, 6, 7);
    QTest::newRow("six high") << "2h 3s 4d 5c 6h" << Strength(17, 2, 3, 4, 5, 6);
    QTest::newRow("seven high") << "7d 5c 4h 2s Ah" << Strength(16, 1, 3, 4, 6, 7);
    QTest::newRow("eight-four") << "Ah 2s 3d 4c 8h" << Strength(15, 0, 4, 5, 6, 7);
    QTest::newRow("eight-seven") << "8h 7s 6d 5c 4h" << Strength(15, 0, 1, 2, 3, 4);
    QTest::newRow("nine high") << "Ah 2s 3d 4c 9h" << quint32(0);
    QTest::newRow("king high") << "Ah 2s 3d 4c Kh" << quint32(0);
    QTest::newRow("pair of aces") << "Ah As 3d 4c 5h" << quint32(0);
    QTest::newRow("same card twice") << "Ah Ah 3d 4c 5h" << quint32(0);
}

void TestHandEvaluator::lowHands()
{
    QFETCH(QString, cards);
    QFETCH(quint32, expected);
    const QVector<unsigned char> c = Cards(cards);
    QCOMPARE(c.size(), 5);
    QCOMPARE(CHandEvaluator::GetLowHandStrength(c[0], c[1], c[2], c[3], c[4], nullptr), expected);
    QCOMPARE(CHandEvaluator::GetLowHandStrength(c[3], c[4], c[1], c[0], c[2], nullptr), expected);
}

void TestHandEvaluator::invalidFiveCardHands_data()
{
    QTest::addColumn<QVector<unsigned char>>("cards");

    // A low straight with a valid low would score in every rating but for the bad card.
    const unsigned char hand[5] = {0, 14, 28, 42, 4}; // Ah 2s 3d 4c 5h
    for (int position = 0; position < 5; ++position) {
        for (unsigned char bad : {52, 100, 254, 255}) {
            QVector<unsigned char> cards(hand, hand + 5);
            cards[position] = bad;
            QTest::addRow("card %d at %d", int(bad), position) << cards;
        }
        for (int other = position + 1; other < 5; ++other) {
            QVector<unsigned char> cards(hand, hand + 5);
            cards[other] = cards[position];
            QTest::addRow("card at %d repeated at %d", position, other) << cards;
        }
    }
}

void TestHandEvaluator::invalidFiveCardHands()
{
    QFETCH(QVector<unsigned char>, cards);
    const unsigned char* c = cards.constData();
    QCOMPARE(CHandEvaluator::GetHighHandStrength(c[0], c[1], c[2], c[3], c[4], nullptr, true), quint32(0));
    QCOMPARE(CHandEvaluator::GetHighHandStrength(c[0], c[1], c[2], c[3], c[4], nullptr, false), quint32(0));
    QCOMPARE(CHandEvaluator::GetLowHandStrength(c[0], c[1], c[2], c[3], c[4], nullptr), quint32(0));
}

void TestHandEvaluator::fiveCardRatingsLeaveTheRecordAlone()
{
    CHandEvaluator::HandStrength record;
    record.ulStrength = 0x12345678;
    for (int i = 0; i < 5; ++i)
        record.ucCards[i] = quint8(40 + i);
    const QVector<unsigned char> c = Cards("Ah 2s 3d 4c 5h");
    QVERIFY(CHandEvaluator::GetHighHandStrength(c[0], c[1], c[2], c[3], c[4], &record, true) != 0);
    QVERIFY(CHandEvaluator::GetLowHandStrength(c[0], c[1], c[2], c[3], c[4], &record) != 0);
    QCOMPARE(record.ulStrength, quint32(0x12345678));
    for (int i = 0; i < 5; ++i)
        QCOMPARE(record.ucCards[i], quint8(40 + i));
}

void TestHandEvaluator::unfinishedHands_data()
{
    QTest::addColumn<QString>("cards"); // "--" is no card (255)
    QTest::addColumn<quint32>("expected");

    QTest::newRow("ace alone") << "Ah -- -- --" << Strength(1, 13, 0, 0, 0, 0);
    QTest::newRow("king high") << "Kh 2s -- --" << Strength(1, 12, 0, 0, 0, 0);
    QTest::newRow("deuce before king") << "2s Kh -- --" << Strength(1, 12, 0, 0, 0, 0);
    QTest::newRow("pair of kings") << "Kh Ks -- --" << Strength(2, 12, 0, 0, 0, 0);
    QTest::newRow("pair of deuces, ace kicker not kept") << "2h 2s Ad --" << Strength(2, 1, 0, 0, 0, 0);
    QTest::newRow("two pair") << "5h 9s 9d 5c" << Strength(3, 8, 4, 0, 0, 0);
    QTest::newRow("three nines") << "9h 9s 9d --" << Strength(4, 8, 0, 0, 0, 0);
    QTest::newRow("three nines and a king") << "Kc 9h 9s 9d" << Strength(4, 8, 0, 0, 0, 0);
    QTest::newRow("four nines") << "9h 9s 9d 9c" << Strength(8, 8, 0, 0, 0, 0);
    QTest::newRow("four different") << "3h 9s Jd 5c" << Strength(1, 10, 0, 0, 0, 0);
}

void TestHandEvaluator::unfinishedHands()
{
    QFETCH(QString, cards);
    QFETCH(quint32, expected);
    const QVector<unsigned char> c = Cards(cards);
    QCOMPARE(c.size(), 4);
    QCOMPARE(CHandEvaluator::GetUnfinishedHighHandStrength(nullptr, c[0], c[1], c[2], c[3]), expected);

    // Any byte above 51 is absent, not only 255: a face-down marker in the
    // free positions changes nothing.
    QVector<unsigned char> marked = c;
    for (unsigned char& card : marked) {
        if (card == 255)
            card = 254;
    }
    QCOMPARE(CHandEvaluator::GetUnfinishedHighHandStrength(nullptr, marked[0], marked[1], marked[2], marked[3]),
             expected);
    // Nor does one between the cards.
    if (c[3] == 255) {
        QCOMPARE(CHandEvaluator::GetUnfinishedHighHandStrength(nullptr, c[0], 254, c[1], c[2]), expected);
        QCOMPARE(CHandEvaluator::GetUnfinishedHighHandStrength(nullptr, 200, c[0], c[1], c[2]), expected);
    }
}

void TestHandEvaluator::unfinishedHandWritesTheRecord()
{
    CHandEvaluator::HandStrength record;
    record.ulStrength = 1;
    record.ucCards[4] = 33;
    const QVector<unsigned char> c = Cards("2s Kh Ks --");
    const quint32 value = CHandEvaluator::GetUnfinishedHighHandStrength(&record, c[0], c[1], c[2], c[3]);
    QCOMPARE(value, Strength(2, 12, 0, 0, 0, 0));
    QCOMPARE(record.ulStrength, value);
    // The cards as passed, not sorted; the fifth place untouched.
    for (int i = 0; i < 4; ++i)
        QCOMPARE(record.ucCards[i], c[i]);
    QCOMPARE(record.ucCards[4], quint8(33));

    // No card at all is no hand.
    QCOMPARE(CHandEvaluator::GetUnfinishedHighHandStrength(&record, 255, 255, 255, 254), quint32(0));
    QCOMPARE(record.ulStrength, quint32(0));
    QCOMPARE(record.ucCards[3], quint8(254));
}

void TestHandEvaluator::setHandStrengthValue_data()
{
    QTest::addColumn<quint32>("before");
    QTest::addColumn<int>("slot");
    QTest::addColumn<int>("rank");
    QTest::addColumn<quint32>("after");

    QTest::newRow("slot 0 of empty") << quint32(0) << 0 << 13 << quint32(0x000D0000);
    QTest::newRow("slot 4 of empty") << quint32(0) << 4 << 7 << quint32(0x00000007);
    QTest::newRow("slot 2 replaced, rest kept") << quint32(0x0E123456) << 2 << 9 << quint32(0x0E123956);
    QTest::newRow("slot 1, high bits of rank dropped") << quint32(0x0B000000) << 1 << 0xF3 << quint32(0x0B003000);
    QTest::newRow("slot 3 cleared") << quint32(0x0EFFFFF) << 3 << 0 << quint32(0x0EFFF0F);
    QTest::newRow("slot -1 ignored") << quint32(0x0E123456) << -1 << 9 << quint32(0x0E123456);
    QTest::newRow("slot 5 ignored") << quint32(0x0E123456) << 5 << 9 << quint32(0x0E123456);
}

void TestHandEvaluator::setHandStrengthValue()
{
    QFETCH(quint32, before);
    QFETCH(int, slot);
    QFETCH(int, rank);
    QFETCH(quint32, after);
    CHandEvaluator::HandStrengthValue value;
    value.ulValue = before;
    CHandEvaluator::SetHandStrengthValue(slot, &value, static_cast<unsigned char>(rank));
    QCOMPARE(value.ulValue, after);
    QCOMPARE(value.GetCategory(), quint8(after >> 24));
}

void TestHandEvaluator::allFiveCardHighHands()
{
    qint64 counts[kCategories] = {};
    qint64 countsWithoutWheel[kCategories] = {};
    CValueSet values;
    qint64 mismatches = 0;
    QString firstMismatch;

    ForEachFiveCardHand([&](unsigned char a, unsigned char b, unsigned char c, unsigned char d, unsigned char e) {
        const quint32 value = CHandEvaluator::GetHighHandStrength(a, b, c, d, e, nullptr, true);
        const quint32 withoutWheel = CHandEvaluator::GetHighHandStrength(a, b, c, d, e, nullptr, false);
        ++counts[value >> 24];
        ++countsWithoutWheel[withoutWheel >> 24];
        values.Add(value);
        // Same value as the sort-and-compare rating, in any card order.
        if (value != ReferenceHandRating::High(a, b, c, d, e, true) ||
            withoutWheel != ReferenceHandRating::High(a, b, c, d, e, false) ||
            value != CHandEvaluator::GetHighHandStrength(e, c, a, d, b, nullptr, true)) {
            if (mismatches++ == 0)
                firstMismatch = QStringLiteral("%1 %2 %3 %4 %5").arg(a).arg(b).arg(c).arg(d).arg(e);
        }
    });

    QVERIFY2(
        mismatches == 0,
        qPrintable(QStringLiteral("%1 hands differ from the reference, first: %2").arg(mismatches).arg(firstMismatch)));

    struct
    {
        int category;
        qint64 hands;
        qint64 handsWithoutWheel;
        int distinct;
    } const expected[] = {
        {1, 1302540, 1303560, 1277}, // the 1,020 wheels are ace-high without the flag
        {2, 1098240, 1098240, 2860}, {3, 123552, 123552, 858}, {4, 54912, 54912, 858}, {5, 10200, 9180, 10},
        {6, 5108, 5112, 1277}, // the 4 steel wheels are flushes without it
        {7, 3744, 3744, 156},        {8, 624, 624, 156},       {9, 36, 32, 9},         {10, 4, 4, 1},
    };
    qint64 total = 0;
    int distinct = 0;
    for (const auto& row : expected) {
        QCOMPARE(counts[row.category], row.hands);
        QCOMPARE(countsWithoutWheel[row.category], row.handsWithoutWheel);
        QCOMPARE(values.Count(row.category), row.distinct);
        total += counts[row.category];
        distinct += values.Count(row.category);
    }
    QCOMPARE(total, qint64(2598960));
    QCOMPARE(distinct, 7462);
    QCOMPARE(counts[0], qint64(0));
}

void TestHandEvaluator::allFiveCardLowHands()
{
    qint64 counts[kCategories] = {};
    CValueSet values;
    qint64 mismatches = 0;

    ForEachFiveCardHand([&](unsigned char a, unsigned char b, unsigned char c, unsigned char d, unsigned char e) {
        const quint32 value = CHandEvaluator::GetLowHandStrength(a, b, c, d, e, nullptr);
        ++counts[value >> 24];
        values.Add(value);
        if (value != ReferenceHandRating::Low(a, b, c, d, e) ||
            value != CHandEvaluator::GetLowHandStrength(d, a, e, b, c, nullptr))
            ++mismatches;
    });

    QCOMPARE(mismatches, qint64(0));
    // Five different ranks of ace to eight: C(8,5) = 56 rank sets, 4^5 suit
    // choices each. With the highest card fixed the other four come from the
    // ranks below it: five high C(4,4), six C(5,4), seven C(6,4), eight C(7,4).
    QCOMPARE(counts[18], qint64(1 * 1024));
    QCOMPARE(counts[17], qint64(5 * 1024));
    QCOMPARE(counts[16], qint64(15 * 1024));
    QCOMPARE(counts[15], qint64(35 * 1024));
    QCOMPARE(counts[15] + counts[16] + counts[17] + counts[18], qint64(57344));
    QCOMPARE(counts[0], qint64(2598960 - 57344));
    QCOMPARE(values.Count(18), 1);
    QCOMPARE(values.Count(17), 5);
    QCOMPARE(values.Count(16), 15);
    QCOMPARE(values.Count(15), 35);
}

QTEST_APPLESS_MAIN(TestHandEvaluator)
#include "tst_handevaluator.moc"
