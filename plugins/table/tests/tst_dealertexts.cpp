/*
 * Feeds raw message words to the DealerTexts builders and compares what comes back: whether a line
 * was made, its translation key, its English chat text and its hand history line. Chat() and
 * Move() carry that path: they pad the words, call the builder, fill in the name and pack the
 * result into an SLine for the test to compare. The environment and a stopped casino clock last
 * for the whole run, while init() and cleanup() give each data row its own table with carol on
 * seat 3. The remaining tests sweep whole number ranges, so that a type, move or state outside the
 * hand-written rows is checked too.
 */
#include "CCasinoTime.h"
#include "CGameModel.h"
#include "CTableFixture.h"
#include "CardNotation.h"
#include "DealerTexts.h"

#include <QTest>

#include <memory>

using namespace GameDefines;
using CardNotation::Card;

// The dealer's texts: the 44 dealer chat message types, the lines of the
// moves and the table messages of the game states, built on a table with the
// shipped English texts. The lines compared here are the hand history's
// fixed English lines and the chat items' English text.
class TestDealerTexts : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test recognises these four slots by name: the first pair runs once around the whole run,
    // the second around each test function and each data row. Under another name they would run as
    // ordinary tests.
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void chatMessageTypeTable();
    // The _data suffix ties this slot to chatMessages(), which then runs once per row it adds. The
    // same pairing holds for moveLines and tableMessageKeys.
    void chatMessages_data();
    void chatMessages();
    void levelWarningByTime();
    void everyChatKeyHasEnglishText();
    void moveLineKinds();
    void moveLines_data();
    void moveLines();
    void tableMessageKeys_data();
    void tableMessageKeys();
    void nicknameIsOutsideText();

private:
    // What one builder call produced. When no line was made the item stays untouched, so such rows
    // expect keyAndArea to be a pair of quotes with nothing between them and both texts to be
    // empty.
    struct SLine
    {
        // The builder's own return value. It can be true with an empty text, as for moves 13 and
        // 40, so it has to be compared apart from the text.
        bool made = false;
        QString keyAndArea; // "KEY@AREA" of the item, or its fixed text quoted
        QString text;       // the English chat text
        // Stays empty for messages that appear in the chat but leave no trace in the hand history,
        // such as a player leaving the table.
        QString history;
    };
    // Both helpers take a seat number for the name; 255 stands for no seat and gives an empty
    // name.
    SLine Chat(ChatMessageType type, quint8 seat, const QVector<quint32>& values) const;
    SLine Move(int move, quint8 seat, const QVector<quint32>& data) const;

    // Declared before the table because members are destroyed in reverse order: should both still
    // be alive at the end, the table goes before the environment it was built in.
    std::unique_ptr<CTableTestEnvironment> m_pEnvironment;
    std::unique_ptr<CTableFixture> m_pTable;
};

namespace {

// Folds the two ways an item can carry its text into one comparable string. An item with neither
// key nor text gives two quotes, which is what the rows without a line expect.
QString KeyAndArea(const CTranslationItem& item)
{
    if (item.GetTranslationKey().isEmpty())
        return QLatin1Char('"') + item.GetText() + QLatin1Char('"');
    return item.GetTranslationKey() + QLatin1Char('@') + item.GetTranslationArea();
}

// A text holding this marker counts as missing from the translation, so a key without an English
// entry fails the test instead of passing as a non-empty text.
bool Untranslated(const QString& text)
{
    return text.contains(QLatin1String("NOT IN TRANSLATION"));
}

// The UTC second the tests' casino clock stands at.
constexpr qint64 kNow = 1800000000;

} // namespace

void TestDealerTexts::initTestCase()
{
    // The clock is replaced before the environment is built, so code that asks for the time during
    // that set-up already gets the fixed second. Both functions return constants, which keeps the
    // run independent of the machine's time.
    CCasinoTime::SetSystemClock({[] { return kNow; }, [] { return 0; }});
    m_pEnvironment.reset(new CTableTestEnvironment);
    // A failure here makes Qt Test skip the test functions, none of which could work without a
    // valid environment.
    QVERIFY(m_pEnvironment->IsValid());
    // Without ticking, the casino time stays at kNow for the whole run; levelWarningByTime()
    // depends on that to the exact second.
    CCasinoTime::GetInstance()->SetTicking(false);
}

void TestDealerTexts::cleanupTestCase()
{
    // The clock singleton goes first, while the environment it was used in still exists.
    CCasinoTime::DestroyInstance();
    m_pEnvironment.reset();
}

// Builds a new table for each data row, so a seat or card count set by one row cannot reach the
// next. Table money is dollars and jackpot money is play money, so a line that mixes up the two
// shows it in its amount. Seat 4 stays empty for the row that needs a seat without a player.
void TestDealerTexts::init()
{
    m_pTable.reset(new CTableFixture);
    CGameModel* model = m_pTable->Model();
    model->SetMoneyType(GlobalDefines::MONEYTYPE_DOLLAR);
    model->SetJackpotMoneyType(GlobalDefines::MONEYTYPE_PLAY);
    m_pTable->SeatPlayer(3, QStringLiteral("carol"), 5000, PS_OCCUPIED | PS_IN_HAND);
}

// Qt Test also calls this after a failed row, so the table is released in either case.
void TestDealerTexts::cleanup()
{
    m_pTable.reset();
}

// Runs one chat message through the same two steps for each caller: build the line, then put in
// the name. The name is a separate step because the words of the message do not contain it; it
// comes from the model by seat.
TestDealerTexts::SLine TestDealerTexts::Chat(ChatMessageType type, quint8 seat, const QVector<quint32>& values) const
{
    SLine line;
    CTranslationItem item;
    // The builder gets a bare pointer and no length, so the copy must be as long as the longest
    // message. The padding is 0, not 255, so a win row that wants no cards or no kicker has to
    // write 255 in that place itself.
    QVector<quint32> padded = values;
    padded.resize(9); // CMT_WINS reads nine values
    line.made = DealerTexts::BuildChatMessage(*m_pTable->Model(), type, padded.constData(), &item, &line.history);
    // A refused message has no line to put a name into, so the item is left as it was constructed.
    if (line.made)
        DealerTexts::FillName(*m_pTable->Model(), seat, &item, &line.history);
    line.keyAndArea = KeyAndArea(item);
    line.text = item.GetTranslatedText();
    return line;
}

// The counterpart of Chat() for player moves. The seat goes only to the name step, since the
// builder itself works from the move number and its words.
TestDealerTexts::SLine TestDealerTexts::Move(int move, quint8 seat, const QVector<quint32>& data) const
{
    SLine line;
    CTranslationItem item;
    QVector<quint32> padded = data;
    // Seven words are enough for the longest move, a muck that lists one card per word for a seven
    // card hand.
    padded.resize(7);
    line.made = DealerTexts::BuildMoveMessage(*m_pTable->Model(), move, padded.constData(), &item, &line.history);
    if (line.made)
        DealerTexts::FillName(*m_pTable->Model(), seat, &item, &line.history);
    line.keyAndArea = KeyAndArea(item);
    line.text = item.GetTranslatedText();
    return line;
}

// Checks that the type table is indexed by the type's own value, so that entry n describes type n.
// Inserting a type without its entry, or in another order, shifts the rest and fails here.
void TestDealerTexts::chatMessageTypeTable()
{
    // These have no general text in the table, so the checks on key and area below leave them out,
    // and the builder must refuse them.
    const QList<int> variantOnly = {CMT_DEALING_DOWN_CARDS,      CMT_DEALING_FLOP,       CMT_DEALING_TURN,
                                    CMT_DEALING_RIVER,           CMT_DEALING_4TH_STREET, CMT_DEALING_5TH_STREET,
                                    CMT_DEALING_6TH_STREET,      CMT_DEALING_7TH_STREET, CMT_DEALING_COMMUNITY,
                                    CMT_REVEALING_SELECTED_CARDS};
    for (int type = 0; type < DealerTexts::ChatMessageTypeCount; ++type) {
        const DealerTexts::SChatMessageType* entry = DealerTexts::ChatMessageType(type);
        QVERIFY(entry);
        QCOMPARE(int(entry->type), type);
        QCOMPARE(entry->build == DealerTexts::CB_VARIANT_ONLY, variantOnly.contains(type));
        if (entry->build != DealerTexts::CB_VARIANT_ONLY) {
            QVERIFY(entry->key);
            // The area is a plain C string; wrapping it in QByteArray compares the characters,
            // where == on the pointers would compare addresses.
            QVERIFY(QByteArray(entry->area) == "PKRT" || QByteArray(entry->area) == "CORE");
        }
        // Only a game type's hook makes these lines; the engine's own builder none.
        if (variantOnly.contains(type)) {
            // The values are arbitrary, as the refusal must depend on the type alone.
            const SLine line = Chat(ChatMessageType(type), 3, {1, 2, 3});
            QVERIFY(!line.made);
            QVERIFY(line.history.isEmpty());
        }
    }
    // Both ends just outside the table must give a null pointer: -1 below it and the count itself
    // above it.
    QVERIFY(!DealerTexts::ChatMessageType(-1));
    QVERIFY(!DealerTexts::ChatMessageType(DealerTexts::ChatMessageTypeCount));
}

// Win rows read their nine words as amount in cents, pot (0 is the main pot), win type (0 high
// only, 1 high half, 2 low half), five cards and a kicker. So 1250, 0, 0 gives $12.50 from the
// main pot, with no "high" or "low" in the line. Whole amounts drop the cents: 500 shows as $5.
void TestDealerTexts::chatMessages_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("seat");
    QTest::addColumn<QVector<quint32>>("values");
    QTest::addColumn<bool>("made");
    QTest::addColumn<QString>("keyAndArea");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("history");

    // h3 and h6 hold the cards 3h and 6h; the letters are swapped because a C++ name cannot begin
    // with a digit.
    const quint32 As = Card("As"), Ah = Card("Ah"), Ad = Card("Ad"), Th = Card("Th"), h3 = Card("3h");
    const quint32 Ks = Card("Ks"), Qs = Card("Qs"), Js = Card("Js"), Ts = Card("Ts");
    const quint32 h6 = Card("6h");

    // Pot winners.
    QTest::newRow("wins, high only, cards ordered by rank")
        << int(CMT_WINS) << 3 << QVector<quint32>{1250, 0, 0, h3, As, Ah, Ad, Th, 255} << true << "CHAT_WINS@PKRT"
        << "carol wins $12.50 from the main pot with three of a kind, aces [ #scardA##s#, #scardA##h#, "
           "#scardA##d#, #scardT##h#, #scard3##h# ]"
        << "carol wins $ 12.50 USD from main pot with three of a kind, aces [ As, Ah, Ad, Th, 3h ]";
    // Pot number 2 appears in neither text; both just say side pot. The kicker differs between
    // them: the chat shows the card with its suit, the history its rank alone.
    QTest::newRow("wins high half of a side pot, with kicker")
        << int(CMT_WINS) << 3 << QVector<quint32>{500, 2, 1, As, Ks, Qs, Js, Ts, h6} << true << "CHAT_WINS@PKRT"
        << "carol wins high $5 from side pot with a royal flush [ #scardA##s#, #scardK##s#, #scardQ##s#, "
           "#scardJ##s#, #scardT##s# ] with kicker #scard6##h#"
        << "carol wins high $ 5 USD from side pot with a royal flush [ As, Ks, Qs, Js, Ts ] with kicker 6";
    // The ace counts low in the name of the hand, where it comes last, but the card list still
    // sorts it first as the highest rank.
    QTest::newRow("wins low half")
        << int(CMT_WINS) << 3 << QVector<quint32>{250, 0, 2, Card("5d"), Card("2c"), Ah, Card("4s"), h3, 255} << true
        << "CHAT_WINS@PKRT"
        << "carol wins low $2.50 from the main pot with 5, 4, 3, 2, A [ #scardA##h#, #scard5##d#, #scard4##s#, "
           "#scard3##h#, #scard2##c# ]"
        << "carol wins low $ 2.50 USD from main pot with 5, 4, 3, 2, A [ Ah, 5d, 4s, 3h, 2c ]";
    // King, queen, jack, nine and eight make no low, so the chat drops both the name and the
    // cards, while the history still lists the cards in rank order.
    QTest::newRow("wins low half with a hand that does not rate")
        << int(CMT_WINS) << 3
        << QVector<quint32>{250, 0, 2, Card("9h"), Card("Kh"), Card("Qd"), Card("8c"), Card("Js"), 255} << true
        << "CHAT_WINS@PKRT"
        << "carol wins low $2.50 from the main pot"
        << "carol wins low $ 2.50 USD from main pot [ Kh, Qd, Js, 9h, 8c ]";
    // 255 in the first card place means that there is no hand to show, so the four zeros after it
    // are not read as cards. The kicker is read on its own, and 5 is the 6h.
    QTest::newRow("wins without cards, kicker only")
        << int(CMT_WINS) << 3 << QVector<quint32>{100, 0, 0, 255, 0, 0, 0, 0, 5} << true << "CHAT_WINS@PKRT"
        << "carol wins $1 from the main pot with kicker #scard6##h#"
        << "carol wins $ 1 USD from main pot with kicker 6";
    // Win types end at 2, so 3 is refused and neither text is written.
    QTest::newRow("wins, unknown win type") << int(CMT_WINS) << 3 << QVector<quint32>{100, 0, 3, 255} << false << "\"\""
                                            << ""
                                            << "";
    // With an empty name the chat text loses its leading blank, but the history line keeps it.
    QTest::newRow("wins, no seat") << int(CMT_WINS) << 255 << QVector<quint32>{100, 0, 0, 255, 0, 0, 0, 0, 255} << true
                                   << "CHAT_WINS@PKRT"
                                   << "wins $1 from the main pot"
                                   << " wins $ 1 USD from main pot";

    // Messages of a key and a number.
    QTest::newRow("game starts") << int(CMT_GAME_STARTS) << 255 << QVector<quint32>{4711} << true
                                 << "CHAT_GAMENRSTARTS@PKRT"
                                 << "Game 4711 starts."
                                 << "";
    QTest::newRow("disconnected player") << int(CMT_DISCONNECT_REACT) << 3 << QVector<quint32>{20} << true
                                         << "CHAT_DISCONNECTREACT@PKRT"
                                         << "carol is disconnected and gets 20 more seconds."
                                         << "";
    QTest::newRow("level") << int(CMT_LEVEL) << 255 << QVector<quint32>{4} << true << "CHAT_LEVEL@PKRT"
                           << "Level 4 starts."
                           << "";
    // This key is looked up in the CORE area, not in PKRT like its neighbours, so the area has to
    // be compared along with the key.
    QTest::newRow("player finished") << int(CMT_PLAYER_FINISHED) << 3 << QVector<quint32>{2} << true
                                     << "SNG_PLAYERFINISHED@CORE"
                                     << "carol finished in place 2."
                                     << "";
    // The 30 seconds appear in the chat alone; the history records just that the time bank was
    // used.
    QTest::newRow("time bank") << int(CMT_TIMEBANK) << 3 << QVector<quint32>{30} << true << "CHAT_TIMEBANK@PKRT"
                               << "carol uses the time bank: 30 more seconds."
                               << "carol has activated their timebank";
    // A valid seat without a player gives the same empty name as seat 255.
    QTest::newRow("time bank, empty seat")
        << int(CMT_TIMEBANK) << 4 << QVector<quint32>{30} << true << "CHAT_TIMEBANK@PKRT"
        << "uses the time bank: 30 more seconds."
        << " has activated their timebank";
    QTest::newRow("player left has no history")
        << int(CMT_PLAYER_LEFT) << 3 << QVector<quint32>{} << true << "CHAT_PLAYERLEFT@PKRT"
        << "carol left the table."
        << "";

    // Deck cut.
    QTest::newRow("deck not cut") << int(CMT_DECK_CUT) << 3 << QVector<quint32>{254} << true << "CHAT_NODECKCUT@PKRT"
                                  << "carol did not cut the deck."
                                  << "";
    // 255 and 254 are both cuts that did not happen, but with separate keys: 255 ran out of time,
    // 254 was declined.
    QTest::newRow("deck cut timed out") << int(CMT_DECK_CUT) << 3 << QVector<quint32>{255} << true
                                        << "CHAT_NODECKCUT_TIMEOUT@PKRT"
                                        << "carol did not cut the deck in time."
                                        << "";
    // The position is counted from 0 and shown from 1, so 3 reads as card 4.
    QTest::newRow("deck cut at 3") << int(CMT_DECK_CUT) << 3 << QVector<quint32>{3} << true << "CHAT_DECKCUTPOS@PKRT"
                                   << "carol cuts the deck at card 4."
                                   << "";

    // Tournament levels counted in games.
    QTest::newRow("level warning, one game")
        << int(CMT_TABLE_LEVEL_WARNING) << 255 << QVector<quint32>{3, 1000, 2000, 'G', 1} << true
        << "CHAT_TABLELEVELWARNING@CORE"
        << "Current level: Level 3 $10/$20. Next level in 1 Game."
        << "";
    // The words are level, small and big blind in cents, a kind letter and a count; G counts
    // games. The unit is a text of its own, so 1 gives Game and 2 gives Games.
    QTest::newRow("level warning, two games")
        << int(CMT_TABLE_LEVEL_WARNING) << 255 << QVector<quint32>{3, 1000, 2000, 'G', 2} << true
        << "CHAT_TABLELEVELWARNING@CORE"
        << "Current level: Level 3 $10/$20. Next level in 2 Games."
        << "";
    // With no game left there is nothing to announce, so the builder refuses the line instead of
    // writing a 0.
    QTest::newRow("level warning, no game left")
        << int(CMT_TABLE_LEVEL_WARNING) << 255 << QVector<quint32>{3, 1000, 2000, 'G', 0} << false << "\"\""
        << ""
        << "";
    QTest::newRow("level warning, unknown kind")
        << int(CMT_TABLE_LEVEL_WARNING) << 255 << QVector<quint32>{3, 1000, 2000, 'X', 5} << false << "\"\""
        << ""
        << "";

    // All-in showdowns.
    QTest::newRow("winning chance") << int(CMT_WINNING_CHANCE) << 3 << QVector<quint32>{3333} << true
                                    << "CHATBOX_WINNINGCHANCE@PKRT"
                                    << "carol: 33.33% winning chance"
                                    << "carol has 33.33% winning chance.";
    // Chances come in hundredths of a percent, so 10000 is 100.00%. The two decimals stay even for
    // a whole number, unlike in money amounts.
    QTest::newRow("winning chance, certain")
        << int(CMT_WINNING_CHANCE) << 3 << QVector<quint32>{10000} << true << "CHATBOX_WINNINGCHANCE@PKRT"
        << "carol: 100.00% winning chance"
        << "carol has 100.00% winning chance.";
    // The words are pot number, stage and cents. Here the history groups thousands as the chat
    // does, $1,234.56, while a bet of 200000 is written there as $ 2000 USD.
    QTest::newRow("all-in side pot on the flop")
        << int(CMT_ALLIN_POT) << 255 << QVector<quint32>{2, GS_ROUND_2, 123456} << true << "NBB_CHAT_SIDEPOT@PKRT"
        << "Side pot 2: $1,234.56 (all-in on the flop)"
        << "Side Pot 2: (All-In on the flop, $1,234.56)";
    QTest::newRow("all-in main pot pre-flop")
        << int(CMT_ALLIN_POT) << 255 << QVector<quint32>{0, GS_ROUND_1, 800} << true << "NBB_CHAT_MAINPOT@PKRT"
        << "Main pot: $8 (all-in pre-flop)"
        << "Main Pot: (All-In pre-flop, $8)";
    // A showdown is no betting round, so the stage falls back to the word for unknown, and the
    // line is still made.
    QTest::newRow("all-in main pot, unknown stage")
        << int(CMT_ALLIN_POT) << 255 << QVector<quint32>{0, GS_SHOWDOWN, 800} << true << "NBB_CHAT_MAINPOT@PKRT"
        << "Main pot: $8 (Unknown)"
        << "Main Pot: (All-In unknown, $8)";
    // The key's "#state#" is emptied rather than shown as it stands.
    QTest::newRow("all-in main pot, stage without a text")
        << int(CMT_ALLIN_POT) << 255 << QVector<quint32>{0, 7, 800} << true << "NBB_CHAT_MAINPOT@PKRT"
        << "Main pot: $8 ()"
        << "Main Pot: (, $8)";

    // Bad beats and the jackpot.
    QTest::newRow("bad beat, main pot")
        << int(CMT_BAD_BEAT) << 3 << QVector<quint32>{2500, 0, 8512, 7500} << true << "CHATBOX_BADBEATOCCURED@PKRT"
        << "carol took a bad beat and gets $25 from the main pot: winning chance 85.12%, bad beat cutoff 75.00%."
        << "carol took a BAD BEAT! He gets $ 25 USD from main pot because his winning chance was 85.12% and the bad "
           "beat cutoff is 75.00%.";
    // Unlike in a win line, the side pot's number is shown. The last two words are the chance and
    // the cutoff in hundredths of a percent: 9000 reads as 90.00%.
    QTest::newRow("bad beat, side pot")
        << int(CMT_BAD_BEAT) << 3 << QVector<quint32>{2500, 1, 9000, 7500} << true << "CHATBOX_BADBEATOCCURED@PKRT"
        << "carol took a bad beat and gets $25 from side pot 1: winning chance 90.00%, bad beat cutoff 75.00%."
        << "carol took a BAD BEAT! He gets $ 25 USD from side pot 1 because his winning chance was 90.00% and the "
           "bad beat cutoff is 75.00%.";
    // The jackpot's play money has no cents, so 150000 stays 150,000; read as table money it would
    // be $1,500.
    QTest::newRow("jackpot in its own money")
        << int(CMT_JACKPOT_HIT) << 3 << QVector<quint32>{150000} << true << "BADBEATJACKPOTHIT@CORE"
        << "carol hits the bad beat jackpot and wins 150,000!"
        << "";
}

void TestDealerTexts::chatMessages()
{
    QFETCH(int, type);
    QFETCH(int, seat);
    QFETCH(QVector<quint32>, values);
    QFETCH(bool, made);
    QFETCH(QString, keyAndArea);
    QFETCH(QString, text);
    QFETCH(QString, history);

    // The columns are int so that the rows can hold plain numbers; 255 survives the narrowing to
    // quint8 and still means no seat.
    const SLine line = Chat(ChatMessageType(type), quint8(seat), values);
    QCOMPARE(line.made, made);
    QCOMPARE(line.keyAndArea, keyAndArea);
    QCOMPARE(line.text, text);
    QCOMPARE(line.history, history);
}

// Covers the kind S of the level warning, whose last word is the UTC second at which the level
// ends, not a count. These cases need the clock and so cannot be fixed rows.
void TestDealerTexts::levelWarningByTime()
{
    const quint32 now = CCasinoTime::GetInstance()->GetTimeUTC();
    // Makes sure that the clock really stands still, since the limit tested below is a single
    // second wide. kNow fits in 32 bits, so the cast loses nothing.
    QCOMPARE(now, quint32(kNow));
    // A level that ends this very second still has its line; one that ended
    // a second ago has none.
    const SLine ending = Chat(CMT_TABLE_LEVEL_WARNING, 255, {2, 500, 1000, 'S', now});
    QVERIFY(ending.made);
    QCOMPARE(ending.keyAndArea, QStringLiteral("CHAT_TABLELEVELWARNING@CORE"));
    // Just the start is compared; the wording of the remaining time is left open.
    QVERIFY2(ending.text.startsWith(QLatin1String("Current level: Level 2 $5/$10. Next level in ")),
             qPrintable(ending.text));
    QVERIFY(!Chat(CMT_TABLE_LEVEL_WARNING, 255, {2, 500, 1000, 'S', now - 1}).made);
    // 2 * 3600 + 5 * 60 is 7500 seconds, two hours and five minutes ahead, far enough to need
    // another time text than a level ending now.
    const SLine later = Chat(CMT_TABLE_LEVEL_WARNING, 255, {2, 500, 1000, 'S', now + 2 * 3600 + 5 * 60});
    QVERIFY(later.made);
    QVERIFY2(!Untranslated(later.text) && later.text != ending.text, qPrintable(later.text));
}

// Every key the engine's builders name, nested ones included, reads in English.
void TestDealerTexts::everyChatKeyHasEnglishText()
{
    // Each set is tried on each type, so the same words mean different things. Between them they
    // reach the branches that pick other keys: high and low wins with and without cards, one game
    // and two, a level ending now, and the deck cut's 254 and 255. A type whose words fit none of
    // these sets is skipped below, so a new branch needs a set of its own here.
    const QList<QVector<quint32>> valueSets = {
        {0, 0, 0, 255, 0, 0, 0, 0, 255},
        {7, 1, 1, 0, 13, 26, 39, 1, 5},
        {7, 1, 2, 0, 1, 2, 3, 4, 5},
        {0, 11, 2, 'G', 1},
        {1, 12, 100, 'G', 2},
        {2, 13, 100, 'S', quint32(kNow)},
        {254, 20, 3},
        {255},
    };
    for (int type = 0; type < DealerTexts::ChatMessageTypeCount; ++type) {
        for (const QVector<quint32>& values : valueSets) {
            const SLine line = Chat(ChatMessageType(type), 3, values);
            // Many pairs of type and set make no sense together and are refused, which is not an
            // error in this test.
            if (!line.made)
                continue;
            QVERIFY2(!line.text.isEmpty() && !Untranslated(line.text),
                     qPrintable(QStringLiteral("type %1: %2").arg(type).arg(line.text)));
            // Looks for these two placeholders by name, because a finished text may still contain
            // # marks: cards stay in it as #scardA##s#.
            QVERIFY2(!line.text.contains(QLatin1String("#name#")) && !line.text.contains(QLatin1String("#money#")),
                     qPrintable(line.text));
        }
    }
    for (int move = 0; move <= 210; ++move) {
        const SLine line = Move(move, 3, {100, 0, 1});
        // Moves of the empty kind are made with an empty text on purpose, so the check covers just
        // those that promise a line.
        if (DealerTexts::MoveLineKind(move) == DealerTexts::ML_LINE)
            QVERIFY2(!line.text.isEmpty() && !Untranslated(line.text), qPrintable(line.text));
    }
    for (int state = 0; state <= 50; ++state) {
        const QString key = DealerTexts::TableMessageKey(GameState(state));
        if (key.isEmpty())
            continue;
        CTranslationItem item;
        // TableMessageKey() returns the key alone; the area has to be added here before the text
        // can be looked up.
        item.SetTranslationKey(key, QStringLiteral("PKRT"));
        QVERIFY2(!item.GetTranslatedText().isEmpty() && !Untranslated(item.GetTranslatedText()), qPrintable(key));
    }
}

// Pins the kind of each move number. For ML_NONE the builder returns false, for ML_LINE it writes
// a text, and for ML_EMPTY it returns true with nothing written.
void TestDealerTexts::moveLineKinds()
{
    const QList<int> none = {0, 8, 20, 21, 24, 25, 26, 29, 30, 101, 102, 103, 200, 201};
    const QList<int> lines = {1, 2, 3, 4, 5, 6, 7, 10, 11, 12, 15, 16, 17, 18, 22, 23, 27, 28};
    for (int move = 0; move <= 300; ++move) {
        const DealerTexts::MoveLine kind = DealerTexts::MoveLineKind(move);
        // A number in neither list must come out as ML_EMPTY, as 13 and 40 do. A move that gains a
        // line or loses it therefore has to be entered in one of the lists.
        const DealerTexts::MoveLine expected = none.contains(move)    ? DealerTexts::ML_NONE
                                               : lines.contains(move) ? DealerTexts::ML_LINE
                                                                      : DealerTexts::ML_EMPTY;
        QVERIFY2(kind == expected, qPrintable(QString::number(move)));
    }
}

// cardsPerPlayer matters to the muck rows, where it decides how many words are read as cards; the
// other rows just give a plausible number.
void TestDealerTexts::moveLines_data()
{
    QTest::addColumn<int>("move");
    QTest::addColumn<int>("seat");
    QTest::addColumn<int>("cardsPerPlayer");
    QTest::addColumn<QVector<quint32>>("data");
    QTest::addColumn<bool>("made");
    QTest::addColumn<QString>("keyAndArea");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("history");

    QTest::newRow("fold") << int(MT_FOLD) << 3 << 2 << QVector<quint32>{} << true << "FOLDS@PKRT"
                          << "carol folds"
                          << "carol folds";
    QTest::newRow("fold, no seat") << int(MT_FOLD) << 255 << 2 << QVector<quint32>{} << true << "FOLDS@PKRT"
                                   << "folds"
                                   << " folds";
    QTest::newRow("check") << int(MT_CHECK) << 3 << 2 << QVector<quint32>{} << true << "CHECKS@PKRT"
                           << "carol checks"
                           << "carol checks";
    QTest::newRow("call") << int(MT_CALL) << 3 << 2 << QVector<quint32>{150} << true << "CALLS@PKRT"
                          << "carol calls $1.50"
                          << "carol calls [$ 1.50 USD]";
    // Three move numbers share one line, so the number goes into the row name to tell the rows
    // apart. 200000 cents is $2,000 in the chat, but 2000 without the comma in the history.
    for (int bet : {MT_BET, MT_BET_D, MT_BET_ALT})
        QTest::addRow("bet %d", bet) << bet << 3 << 2 << QVector<quint32>{200000} << true << "BETS@PKRT"
                                     << "carol bets $2,000"
                                     << "carol: bets [$ 2000 USD]";
    for (int raise : {MT_RAISE, MT_RAISE_D, MT_RAISE_ALT})
        QTest::addRow("raise %d", raise) << raise << 3 << 2 << QVector<quint32>{400} << true << "RAISES@PKRT"
                                         << "carol raises to $4"
                                         << "carol raises [$ 4 USD]";
    QTest::newRow("big blind") << int(MT_POST_BB) << 3 << 2 << QVector<quint32>{100} << true << "POSTSBB@PKRT"
                               << "carol posts the big blind $1"
                               << "carol: posts big blind [$ 1 USD]";
    QTest::newRow("small blind") << int(MT_POST_SB) << 3 << 2 << QVector<quint32>{50} << true << "POSTSSB@PKRT"
                                 << "carol posts the small blind $0.50"
                                 << "carol: posts small blind [$ 0.50 USD]";
    // The second word is set to a huge amount so that it would stand out if it were added to the
    // first or shown.
    QTest::newRow("both blinds show word 0 only")
        << int(MT_POST_BBSB) << 3 << 2 << QVector<quint32>{100, 4000000000u} << true << "POSTSBOTHB@PKRT"
        << "carol posts both blinds $1"
        << "carol: posts both blinds [$ 1 USD]";
    QTest::newRow("ante") << int(MT_POST_ANTE) << 3 << 2 << QVector<quint32>{25} << true << "POSTSANTE@PKRT"
                          << "carol posts the ante $0.25"
                          << "carol: posts ante [$ 0.25 USD]";
    QTest::newRow("sit out") << int(MT_SIT_OUT) << 3 << 2 << QVector<quint32>{} << true << "SITSOUT@PKRT"
                             << "carol sits out"
                             << "carol sits out";
    QTest::newRow("bring-in") << int(MT_BRINGIN) << 3 << 7 << QVector<quint32>{30} << true << "CHAT_POSTSBRINGIN@PKRT"
                              << "carol posts the bring-in $0.30"
                              << "carol: posts bring-in [$ 0.30 USD]";
    QTest::newRow("complete") << int(MT_COMPLETE) << 3 << 7 << QVector<quint32>{100} << true << "CHAT_COMPLETETO@PKRT"
                              << "carol completes to $1"
                              << "carol completes [$ 1 USD]";
    // An amount of 0 is still a line with $0, not a missing one.
    QTest::newRow("amount 0") << int(MT_CALL) << 3 << 2 << QVector<quint32>{0} << true << "CALLS@PKRT"
                              << "carol calls $0"
                              << "carol calls [$ 0 USD]";
    // A card sits in the low byte of its word; the 0x1200 above it must be ignored, or the second
    // card would not read as Ts.
    QTest::newRow("muck shown, two cards")
        << int(MT_MUCK_SHOWN) << 3 << 2 << QVector<quint32>{Card("Ah"), 0x1200u | Card("Ts")} << true << "MUCKS@PKRT"
        << "carol mucks"
        << "carol does not show cards [ Ah, Ts ]";
    QTest::newRow("muck shown, seven cards")
        << int(MT_MUCK_SHOWN) << 3 << 7
        << QVector<quint32>{Card("2c"), Card("3c"), Card("4c"), Card("5c"), Card("6c"), Card("7c"), Card("Kd")} << true
        << "MUCKS@PKRT"
        << "carol mucks"
        << "carol does not show cards [ 2c, 3c, 4c, 5c, 6c, 7c, Kd ]";
    // Unknown cards add no text of their own, but a separator is set once something stands before
    // it. The leading 255 leaves no trace, while the 254 between two known cards leaves an empty
    // place. Neither ends the list.
    QTest::newRow("muck shown, unknown cards keep their separators")
        << int(MT_MUCK_SHOWN) << 3 << 4 << QVector<quint32>{255, Card("Ah"), 254, Card("Ts")} << true << "MUCKS@PKRT"
        << "carol mucks"
        << "carol does not show cards [ Ah, , Ts ]";
    // The words hold real cards here, and still the line must not name them; the move number alone
    // decides that.
    QTest::newRow("muck hidden") << int(MT_MUCK_HIDDEN) << 3 << 2 << QVector<quint32>{Card("Ah"), Card("Ts")} << true
                                 << "MUCKS@PKRT"
                                 << "carol mucks"
                                 << "carol does not show cards";
    // Made is true with nothing written, in contrast to the rows below, where the builder refuses
    // the move.
    for (int move : {13, 40})
        QTest::addRow("move %d: empty line", move) << move << 3 << 2 << QVector<quint32>{100} << true << "\"\""
                                                   << ""
                                                   << "";
    for (int move : {MT_DECK_CUT, MT_CHANGE_CARDS, MT_MUCK, MT_FOLD_TO_POT, MT_SHOW})
        QTest::addRow("move %d: no line", move) << move << 3 << 2 << QVector<quint32>{100} << false << "\"\""
                                                << ""
                                                << "";
}

void TestDealerTexts::moveLines()
{
    QFETCH(int, move);
    QFETCH(int, seat);
    QFETCH(int, cardsPerPlayer);
    QFETCH(QVector<quint32>, data);
    QFETCH(bool, made);
    QFETCH(QString, keyAndArea);
    QFETCH(QString, text);
    QFETCH(QString, history);

    // Must come before Move(), because the builder takes the number of cards from the model. The
    // table is new for each row, so the setting does not carry over.
    m_pTable->Model()->SetMaxPlayerCards(quint8(cardsPerPlayer));
    const SLine line = Move(move, quint8(seat), data);
    QCOMPARE(line.made, made);
    QCOMPARE(line.keyAndArea, keyAndArea);
    QCOMPARE(line.text, text);
    QCOMPARE(line.history, history);
}

void TestDealerTexts::tableMessageKeys_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<QString>("key");

    // Looking up a state that is not listed gives a null QString, which compares equal to an empty
    // key, so the loop below can take its expected value straight from this table.
    const QHash<int, QString> keys = {
        {GS_WAITING_FOR_PLAYERS, "WAITING_FOR_PLAYERS"},
        {GS_GAME_STARTS_SOON, "CHAT_GAMESTARTSFEWSEC"},
        {GS_WAIT_ALLIN_REBUY, "CHAT_WAITALLINREBUY"},
        {GS_TOURN_WAITING_START, "TOURN_WAITING_START"},
        {GS_TOURN_ON_BREAK, "TOURN_ON_BREAK"},
        {GS_TOURN_ON_HOLD, "TOURN_ON_HOLD"},
        {GS_TOURN_WAITING_FOR_TABLES, "TOURN_WAITINGFORTABLES"},
        {GS_TOURN_TABLE_BREAKUP, "TOURN_TABLEBREAKUP"},
        {GS_TOURN_STARTING_BREAK, "TOURNSTARTINGBREAK"},
        {GS_FINAL_TABLE, "WELCOMETOFINALTABLE"},
        {GS_TOURN_START_ADDON, "TOURN_START_ADDON"},
        {GS_TOURN_IN_ADDON, "TOURN_IN_ADDON"},
    };
    // Every other state has none: those of a running hand, the void game
    // (only seven card choice shows one), the card choice, and unknown ones.
    for (int state = 0; state <= 60; ++state)
        QTest::addRow("state %d", state) << state << keys.value(state);
}

void TestDealerTexts::tableMessageKeys()
{
    QFETCH(int, state);
    QFETCH(QString, key);
    // The cast lets through numbers that name no state; they too must give an empty key.
    QCOMPARE(DealerTexts::TableMessageKey(GameState(state)), key);
}

// A nickname comes from the server: the rich chat text shows it escaped.
void TestDealerTexts::nicknameIsOutsideText()
{
    m_pTable->SeatPlayer(5, QStringLiteral("<b>eve</b>"), 100, PS_OCCUPIED);
    CTranslationItem item;
    QString history;
    // A null pointer is enough for a fold, whose line needs no words.
    QVERIFY(DealerTexts::BuildMoveMessage(*m_pTable->Model(), MT_FOLD, nullptr, &item, &history));
    DealerTexts::FillName(*m_pTable->Model(), 5, &item, &history);
    QCOMPARE(history, QStringLiteral("<b>eve</b> folds"));
    // The plain text keeps the name as sent; escaping belongs to the rich text alone, compared
    // next.
    QCOMPARE(item.GetTranslatedText(), QStringLiteral("<b>eve</b> folds"));
    QCOMPARE(item.GetRichText(), QStringLiteral("&lt;b&gt;eve&lt;/b&gt; folds"));
    // Values left out (a null pointer) read as 0.
    QVERIFY(DealerTexts::BuildMoveMessage(*m_pTable->Model(), MT_CALL, nullptr, &item, &history));
    // Read as zeros, the words are a win of 0 from the main pot with win type 0, which is a known
    // type, so the line is made.
    QVERIFY(DealerTexts::BuildChatMessage(*m_pTable->Model(), CMT_WINS, nullptr, &item, &history));
}

// Supplies main(). The include after it brings in the meta-object code, needed here because the
// Q_OBJECT class is defined in a .cpp file and not in a header.
QTEST_MAIN(TestDealerTexts)
#include "tst_dealertexts.moc"
