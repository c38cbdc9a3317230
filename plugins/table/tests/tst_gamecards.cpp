/*
 * Checks the card tables of GameCards, which are indexed by a card number from 0 to 51. The number
 * is suit * 13 + rank, with the suits in the order hearts, spades, diamonds, clubs and the ace as
 * rank 0. One test follows a rank through the four suits, one follows a suit through its thirteen
 * ranks, and the last looks up written-out card numbers, so that the formula itself is held
 * against fixed values. Each _data slot fills the rows that Qt Test hands one by one to the slot
 * of the same name.
 */
#include "GameCards.h"

#include <QTest>

// Built twice: against the table plug-in's copy of the tables and against the
// copy the theme library exports.
class TestGameCards : public QObject
{
    Q_OBJECT

private slots:
    void ranks_data();
    void ranks();
    void suits_data();
    void suits();
    void namedCards_data();
    void namedCards();
};

void TestGameCards::ranks_data()
{
    QTest::addColumn<int>("rank");
    QTest::addColumn<QString>("shortName");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("plural");
    QTest::addColumn<int>("aceHigh");

    // The ace is the one rank whose two values differ: 0 when low, 13 when high, which puts it
    // above the king's 12. The other ranks keep their number in both tables.
    QTest::newRow("ace") << 0 << "A"
                         << "ace"
                         << "aces" << 13;
    QTest::newRow("deuce") << 1 << "2"
                           << "two"
                           << "twos" << 1;
    QTest::newRow("three") << 2 << "3"
                           << "three"
                           << "threes" << 2;
    QTest::newRow("four") << 3 << "4"
                          << "four"
                          << "fours" << 3;
    QTest::newRow("five") << 4 << "5"
                          << "five"
                          << "fives" << 4;
    QTest::newRow("six") << 5 << "6"
                         << "six"
                         << "sixes" << 5;
    QTest::newRow("seven") << 6 << "7"
                           << "seven"
                           << "sevens" << 6;
    QTest::newRow("eight") << 7 << "8"
                           << "eight"
                           << "eights" << 7;
    QTest::newRow("nine") << 8 << "9"
                          << "nine"
                          << "nines" << 8;
    QTest::newRow("ten") << 9 << "T"
                         << "ten"
                         << "tens" << 9;
    QTest::newRow("jack") << 10 << "J"
                          << "jack"
                          << "jacks" << 10;
    QTest::newRow("queen") << 11 << "Q"
                           << "queen"
                           << "queens" << 11;
    QTest::newRow("king") << 12 << "K"
                          << "king"
                          << "kings" << 12;
}

void TestGameCards::ranks()
{
    QFETCH(int, rank);
    QFETCH(QString, shortName);
    QFETCH(QString, name);
    QFETCH(QString, plural);
    QFETCH(int, aceHigh);
    // The same rank in every suit.
    for (int suit = 0; suit < 4; ++suit) {
        // For the queen of diamonds this is 2 * 13 + 11 = 37.
        const int card = suit * 13 + rank;
        QCOMPARE(int(GameCards::ucCardValuesAceHigh[card]), aceHigh);
        QCOMPARE(int(GameCards::ucCardValuesAceLow[card]), rank);
        QCOMPARE(GameCards::strCardShortNames[card], shortName);
        QCOMPARE(GameCards::strCardNames[card], name);
        QCOMPARE(GameCards::strCardNamesPlural[card], plural);
    }
}

void TestGameCards::suits_data()
{
    QTest::addColumn<int>("suit");
    QTest::addColumn<QString>("letter");

    // The suit number picks a block of thirteen cards, so spades cover 13 to 25 and clubs 39 to
    // 51.
    QTest::newRow("hearts") << 0 << "h";
    QTest::newRow("spades") << 1 << "s";
    QTest::newRow("diamonds") << 2 << "d";
    QTest::newRow("clubs") << 3 << "c";
}

void TestGameCards::suits()
{
    QFETCH(int, suit);
    QFETCH(QString, letter);
    for (int rank = 0; rank < 13; ++rank) {
        const int card = suit * 13 + rank;
        QCOMPARE(int(GameCards::ucCardSuits[card]), suit);
        QCOMPARE(GameCards::strCardShortSuits[card], letter);
    }
}

void TestGameCards::namedCards_data()
{
    QTest::addColumn<int>("card");
    QTest::addColumn<QString>("shortForm");

    // These numbers are written out by hand, not computed: 38 is 2 * 13 + 12, 48 is 3 * 13 + 9,
    // and 0 and 51 are the two ends of the tables.
    QTest::newRow("0 ace of hearts") << 0 << "Ah";
    QTest::newRow("13 ace of spades") << 13 << "As";
    QTest::newRow("38 king of diamonds") << 38 << "Kd";
    QTest::newRow("48 ten of clubs") << 48 << "Tc";
    QTest::newRow("51 king of clubs") << 51 << "Kc";
}

void TestGameCards::namedCards()
{
    QFETCH(int, card);
    QFETCH(QString, shortForm);
    // The rank comes first and the suit letter second: card 48 gives "T" + "c".
    QCOMPARE(GameCards::strCardShortNames[card] + GameCards::strCardShortSuits[card], shortForm);
}

QTEST_APPLESS_MAIN(TestGameCards)
#include "tst_gamecards.moc"
