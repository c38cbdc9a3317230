// The server messages the core mediator handles itself: their record
// layouts, what each display type of a client message does, the texts of
// the message boxes, and that server text is shown literally.
#include "CManInTheMiddle.h"
#include "CMediatorFixture.h"
#include "CSettings.h"
#include "CSoundManager.h"
#include "CSoundPlayer.h"
#include "CUserInfo.h"
#include "GlobalsMoney.h"
#include "ServerMessages.h"
#include "SignalHelpers.h"
#include "TestPacket.h"

#include <QApplication>
#include <QLabel>
#include <QLoggingCategory>
#include <QSignalSpy>
#include <QTest>

#include <cstring>
#include <functional>
#include <memory>

namespace {
// Given to the fixture as the product name and expected back as the title of message boxes that
// have none of their own.
const QString Product = QStringLiteral("Kestrova Poker");

// Builds a client message of 16 + N bytes: tag, class, display type, five filler bytes, table, a
// one-byte length and the text. The filler is 0x7f and not zero, so it would show if it leaked
// into the event sent on to the tables. The text may have at most 255 bytes.
QByteArray ClientMessage(quint8 messageClass, quint8 displayType, quint32 table, const QByteArray& text)
{
    return Bytes()
        .Tag("CMSG")
        .U8(messageClass)
        .U8(displayType)
        .Raw(QByteArray(5, '\x7f'))
        .U32(table)
        .U8(quint8(text.size()))
        .Raw(text);
}

// Builds a block record of 6 + N bytes. Its length field has two bytes, unlike the one-byte
// lengths of the other texts here.
QByteArray PlayerBlock(const QByteArray& reason)
{
    return Bytes().Tag("PBLK").U16(quint16(reason.size())).Raw(reason);
}

// Builds the one record of fixed size, 13 bytes. The amount is present for every kind, even where
// the message does not show it.
QByteArray Cancelled(quint32 tournament, quint8 kind, quint32 amount)
{
    return Bytes().Tag("TCAN").U32(tournament).U8(kind).U32(amount);
}

// Builds a prize record of 22 + V bytes. The number right after the tag is filled with a striking
// value that no expected text contains, so a reader that took it for the place or the money would
// fail at once.
QByteArray Prize(quint32 place, quint32 money, char type, quint32 seat, const QByteArray& voucher)
{
    return Bytes()
        .Tag("TPRZ")
        .U32(0xDEADBEEF)
        .U32(place)
        .U32(money)
        .U8(quint8(type))
        .U32(seat)
        .U8(quint8(voucher.size()))
        .Raw(voucher);
}

// Builds a chat block record of 6 + N bytes: tag, a flag byte, a one-byte length and the reason.
QByteArray ChatBlock(quint8 blocked, const QByteArray& reason)
{
    return Bytes().Tag("CBLK").U8(blocked).U8(quint8(reason.size())).Raw(reason);
}

// Whether the warning channel was given a sound.
bool WarningQueued()
{
    return CSoundPlayer::GetInstance(QLatin1String(CSoundManager::ChannelWarning))->GetQueue().size() > 0;
}

// Closes every message box on screen.
void CloseMessageBoxes()
{
    // Pressing OK can bring up a further box, so the loop goes on until there is none to press.
    // The limit of 20 keeps a box that always comes back from hanging the run.
    for (int i = 0; i < 20 && CMediatorFixture::PressMessageBoxOK(); ++i)
        SpinEventLoop();
    SpinEventLoop();
}
} // namespace

// Feeds records to one mediator and watches four places: the message box on screen, the journal of
// events, the warning sound queue and the user data. The fixture is shared by all tests, so init()
// and cleanup() put the shared state back around each test and each table row.
class TestServerMessages : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void recordLengths_data();
    void recordLengths();
    void everyPrefixIsRefused_data();
    void everyPrefixIsRefused();
    void clientMessageDisplayTypes_data();
    void clientMessageDisplayTypes();
    void advertisements_data();
    void advertisements();
    void playerBlockEndsTheSession();
    void tournamentCancelled_data();
    void tournamentCancelled();
    void tournamentPrize_data();
    void tournamentPrize();
    void chatBlock_data();
    void chatBlock();
    void ratingChange();

private:
    void Feed(const CEvent& e) { m_pFixture->Feed(e); }
    void Settle() { m_pFixture->Settle(); }
    // Null between the stop in cleanup() and the start in the next init(), and a different object
    // afterwards. Tests therefore ask for it each time and do not keep the pointer from one test
    // to the next.
    CManInTheMiddle* Mediator() const { return m_pFixture->Mediator(); }

    std::unique_ptr<CMediatorFixture> m_pFixture;
};

void TestServerMessages::initTestCase()
{
    // The second setting lets the player's choice about advertisements take effect; the
    // advertisement rows depend on it.
    m_pFixture.reset(new CMediatorFixture({{QStringLiteral("productname"), Product},
                                           {QStringLiteral("optionadspopupsselectable"), QStringLiteral("true")}}));
    QVERIFY(m_pFixture->IsValid());
}

// Runs before every row as well as every plain test. The user data and the settings are singletons
// that outlive a row, so they are set back here.
void TestServerMessages::init()
{
    // The mediator is missing when the row before ended the session.
    if (!Mediator())
        QVERIFY(m_pFixture->StartMediator());
    // Gives the rating 0 and the unblocked chat that the refusal test compares with.
    CUserInfo::GetInstance()->Reset();
    CSettings::GetInstance()->SetShowAds(true, nullptr, false);
    Settle();
    // Comes last, after Settle(), so that events caused by the preparation itself are not counted
    // as the test's.
    CMediatorFixture::ClearJournal();
}

void TestServerMessages::cleanup()
{
    // The boxes go first because OK on the access box asks for the shutdown. Checked the other way
    // round, a mediator on its way out would be left for the next test.
    CloseMessageBoxes();
    if (Mediator() && Mediator()->IsShuttingDown())
        m_pFixture->StopMediator();
}

void TestServerMessages::cleanupTestCase()
{
    m_pFixture.reset();
}

// For each layout the rows take the exact length, one byte less and one byte more, and a cut just
// before the length field is complete. The exact length alone is accepted: spare bytes at the end
// refuse a record just as missing ones do.
void TestServerMessages::recordLengths_data()
{
    QTest::addColumn<QByteArray>("record");
    QTest::addColumn<bool>("taken");

    const QByteArray cmsg = ClientMessage(1, 3, 0, "hello");
    QTest::newRow("CMSG 16 + N") << cmsg << true;
    QTest::newRow("CMSG without text") << ClientMessage(1, 3, 0, "") << true;
    QTest::newRow("CMSG one byte short") << cmsg.chopped(1) << false;
    QTest::newRow("CMSG one byte over") << cmsg + "x" << false;
    // The head has 16 bytes and the last one is the text length, so 15 bytes cannot even tell how
    // long the text is.
    QTest::newRow("CMSG shorter than its head") << cmsg.left(15) << false;
    // A tag that recordLengths() does not know falls into its last branch, so this row still
    // reaches the client message reader and is refused by the tag check.
    QTest::newRow("CMSG of another tag") << QByteArray("XMSG") + cmsg.mid(4) << false;

    const QByteArray pblk = PlayerBlock("cheat");
    QTest::newRow("PBLK 6 + N") << pblk << true;
    QTest::newRow("PBLK one byte short") << pblk.chopped(1) << false;
    QTest::newRow("PBLK one byte over") << pblk + "x" << false;
    // Only one of the two length bytes is left.
    QTest::newRow("PBLK without length") << pblk.left(5) << false;

    const QByteArray tcan = Cancelled(12, 3, 500);
    QTest::newRow("TCAN 13 bytes") << tcan << true;
    QTest::newRow("TCAN 12 bytes") << tcan.chopped(1) << false;
    QTest::newRow("TCAN 14 bytes") << tcan + "x" << false;

    const QByteArray tprz = Prize(2, 100, 'R', 0, "Gold");
    QTest::newRow("TPRZ 22 + V") << tprz << true;
    QTest::newRow("TPRZ without voucher") << Prize(2, 100, 'R', 0, "") << true;
    QTest::newRow("TPRZ one byte short") << tprz.chopped(1) << false;
    QTest::newRow("TPRZ one byte over") << tprz + "x" << false;
    QTest::newRow("TPRZ without voucher length") << tprz.left(21) << false;
}

// Picks the reader by the record's own tag. Besides the return value it checks one field of the
// result, which must still be empty or 0 after a refusal, so a reader may not fill in fields
// before it knows the record is whole.
void TestServerMessages::recordLengths()
{
    QFETCH(QByteArray, record);
    QFETCH(bool, taken);

    const QByteArray tag = record.left(4);
    bool read = false;
    // Refused records are expected here, so their warnings are kept out of the log until the rules
    // are reset below.
    QLoggingCategory::setFilterRules(QStringLiteral("kestrova.core.warning=false"));
    if (tag == "PBLK") {
        ServerMessages::SPlayerBlock block;
        read = ServerMessages::ReadPlayerBlock(record.constData(), record.size(), &block);
        QCOMPARE(block.reason, taken ? QStringLiteral("cheat") : QString());
    } else if (tag == "TCAN") {
        ServerMessages::STournamentCancelled cancelled;
        read = ServerMessages::ReadTournamentCancelled(record, &cancelled);
        QCOMPARE(cancelled.amount, taken ? 500u : 0u);
    } else if (tag == "TPRZ") {
        ServerMessages::STournamentPrize prize;
        read = ServerMessages::ReadTournamentPrize(record.constData(), record.size(), &prize);
        QCOMPARE(prize.place, taken ? 2u : 0u);
    } else {
        ServerMessages::SClientMessage message;
        read = ServerMessages::ReadClientMessage(record.constData(), record.size(), &message);
        // The text starts at byte 16, right behind the fixed head.
        QCOMPARE(message.text, taken ? QString::fromLatin1(record.mid(16)) : QString());
        // The handler answers the same.
        QCOMPARE(Mediator()->ProcessClientMessage(record.constData(), record.size()), taken);
    }
    QLoggingCategory::setFilterRules(QString());
    QCOMPARE(read, taken);
}

// One valid record for each handler. The client message has display type 6, which asks for a box,
// a sound and a table event together, so a half-read one would be noticed.
void TestServerMessages::everyPrefixIsRefused_data()
{
    QTest::addColumn<QByteArray>("record");

    QTest::newRow("PBLK") << PlayerBlock("cheating");
    QTest::newRow("CMSG") << ClientMessage(1, 6, 9, "maintenance at noon");
    QTest::newRow("TCAN") << Cancelled(77, 4, 1050);
    QTest::newRow("TPRZ") << Prize(1, 5000, 'R', 0, "Sunday Million");
    QTest::newRow("RATC") << Bytes().Tag("RATC").U8(9).Data();
    QTest::newRow("CBLK") << ChatBlock(1, "spam");
}

// Cuts the record at every length, then lengthens it, and looks for traces once at the end. The
// whole record follows as a counter-check: without it, a handler that ignored everything would
// pass.
void TestServerMessages::everyPrefixIsRefused()
{
    QFETCH(QByteArray, record);

    const QByteArray tag = record.left(4);
    // Each handler called with an exact copy, so a read past its end is
    // reported.
    auto handle = [this, &tag](const char* data, int n) {
        CManInTheMiddle* pMediator = Mediator();
        const QByteArray copy(data, n);
        if (tag == "PBLK")
            pMediator->ProcessPlayerBlock(data, n);
        else if (tag == "CMSG")
            pMediator->ProcessClientMessage(data, n);
        else if (tag == "TCAN")
            pMediator->ProcessTournamentCancelled(copy);
        else if (tag == "TPRZ")
            pMediator->ProcessTournamentPrizeAwarded(data, n);
        else if (tag == "RATC")
            pMediator->ProcessPlayerRatingChanged(copy);
        else
            pMediator->ProcessPlayerChatBlocked(copy);
    };
    CUserInfo* pUserInfo = CUserInfo::GetInstance();
    QSignalSpy shutdown(Mediator(), &CManInTheMiddle::signal_ShutDown);
    QLoggingCategory::setFilterRules(QStringLiteral("kestrova.core.warning=false"));
    for (int n = 0; n < record.size(); ++n) {
        // A pointer into the full record would hide an overrun, because valid bytes follow the
        // cut. The separate block ends with the prefix; for n = 0 it has one byte, while the
        // handler is still told 0.
        std::unique_ptr<char[]> buffer(new char[size_t(std::max(n, 1))]);
        std::memcpy(buffer.get(), record.constData(), size_t(n));
        handle(buffer.get(), n);
    }
    // Two spare bytes at the end must refuse the record as well.
    const QByteArray longer = record + "xy";
    handle(longer.constData(), longer.size());
    QLoggingCategory::setFilterRules(QString());
    // Lets effects that are only queued come out before the checks for nothing having happened.
    Settle();
    // Nothing of a refused record was applied.
    QVERIFY(CMediatorFixture::MessageBox().isEmpty());
    QVERIFY(CMediatorFixture::Journal().isEmpty());
    QCOMPARE(pUserInfo->GetPlayerRating(), quint8(0));
    QVERIFY(!pUserInfo->GetChatBlocked());

    // The whole record is taken.
    handle(record.constData(), record.size());
    Settle();
    // A rating change is the one record here that shows no box, so it is recognised by the stored
    // value.
    if (tag == "RATC") {
        QCOMPARE(pUserInfo->GetPlayerRating(), quint8(9));
    } else {
        QTRY_VERIFY_WITH_TIMEOUT(!CMediatorFixture::MessageBox().isEmpty(), 5000);
        // Also proves that no other record touches the chat flag.
        QCOMPARE(pUserInfo->GetChatBlocked(), tag == "CBLK");
    }
    // Even the complete block record has not ended the session yet: its box is still open, and the
    // shutdown follows only when cleanup() presses OK.
    QCOMPARE(shutdown.count(), 0);
}

// Types 3 to 6 show a box, 2, 4 and 6 give the warning sound, and 1, 2, 5 and 6 go to the tables.
// Type 0 and values above 6 do nothing at all, so an unknown type is dropped quietly.
void TestServerMessages::clientMessageDisplayTypes_data()
{
    QTest::addColumn<int>("displayType");
    QTest::addColumn<bool>("messageBox");
    QTest::addColumn<bool>("warningSound");
    QTest::addColumn<bool>("tables");

    QTest::newRow("0") << 0 << false << false << false;
    QTest::newRow("1") << 1 << false << false << true;
    QTest::newRow("2") << 2 << false << true << true;
    QTest::newRow("3") << 3 << true << false << false;
    QTest::newRow("4") << 4 << true << true << false;
    QTest::newRow("5") << 5 << true << false << true;
    QTest::newRow("6") << 6 << true << true << true;
    QTest::newRow("7") << 7 << false << false << false;
    QTest::newRow("255") << 255 << false << false << false;
}

// Checks the mapping by itself first and then its effects through the mediator, so a failure tells
// which of the two is wrong.
void TestServerMessages::clientMessageDisplayTypes()
{
    QFETCH(int, displayType);
    QFETCH(bool, messageBox);
    QFETCH(bool, warningSound);
    QFETCH(bool, tables);

    const ServerMessages::SDisplay display = ServerMessages::DisplayOf(quint8(displayType));
    QCOMPARE(display.messageBox, messageBox);
    QCOMPARE(display.warningSound, warningSound);
    QCOMPARE(display.tables, tables);

    CSettings* pSettings = CSettings::GetInstance();
    // Both switches must be on, or a missing sound would prove nothing about the display type.
    pSettings->SetSoundsEnabled(true, nullptr, false);
    pSettings->SetAlertSounds(true, nullptr, false);
    // Empties what an earlier row may have left in the queue; the check below makes sure of it.
    CSoundPlayer::GetInstance(QLatin1String(CSoundManager::ChannelWarning))->StopPlaying();
    QVERIFY(!WarningQueued());

    // Tags, an entity and a line break in one text: each must arrive unchanged in the event and in
    // the box.
    const QByteArray text = "Server <b>restart</b> &amp; more\nat noon";
    Feed(CMediatorFixture::ServerEvent("GLOB", ClientMessage(2, quint8(displayType), 7, text)));
    QCOMPARE(WarningQueued(), warningSound);
    if (tables) {
        // The event for the tables is not the server's record passed on. The table number moves
        // ahead of class and type, and the five filler bytes are gone.
        const QByteArray expected = Bytes().Tag("CMSG").U32(7).U8(2).U8(quint8(displayType)).U8(quint8(text.size())).Raw(text);
        QCOMPARE(CMediatorFixture::Journal(),
                 QStringList{QStringLiteral("event PKRT/CMSG ") + QString::fromLatin1(expected.toHex())});
    } else {
        QVERIFY(CMediatorFixture::Journal().isEmpty());
    }
    if (messageBox) {
        QTRY_COMPARE_WITH_TIMEOUT(CMediatorFixture::MessageBox(), (QStringList{Product, QString::fromUtf8(text)}),
                                  5000);
        // Markup in the server's text stays text.
        for (QWidget* pWindow : QApplication::topLevelWidgets()) {
            // Looks through all windows for the label by its object name. Plain text format is
            // what keeps the tag from turning into bold type.
            if (QLabel* pLabel = pWindow->findChild<QLabel*>(QStringLiteral("LB_MBText")))
                QCOMPARE(pLabel->textFormat(), Qt::PlainText);
        }
    } else {
        // Gives a wrongly opened box the chance to appear before its absence is checked.
        SpinEventLoop();
        QVERIFY(CMediatorFixture::MessageBox().isEmpty());
    }
}

// With advertisements off, the classes 0x80 and 0x81 are held back. The neighbours 0x7f and 0x82
// pass, which marks both edges of that range.
void TestServerMessages::advertisements_data()
{
    QTest::addColumn<int>("messageClass");
    QTest::addColumn<bool>("showAds");
    QTest::addColumn<bool>("shown");

    QTest::newRow("0x80, ads off") << 0x80 << false << false;
    QTest::newRow("0x81, ads off") << 0x81 << false << false;
    QTest::newRow("0x82, ads off") << 0x82 << false << true;
    QTest::newRow("0x7f, ads off") << 0x7f << false << true;
    QTest::newRow("0x80, ads on") << 0x80 << true << true;
}

void TestServerMessages::advertisements()
{
    QFETCH(int, messageClass);
    QFETCH(bool, showAds);
    QFETCH(bool, shown);

    // The installation lets the player choose.
    CSettings::GetInstance()->SetShowAds(showAds, nullptr, false);
    // Display type 6 would reach the tables and the screen, so a suppressed advertisement must be
    // missing from both.
    Feed(CMediatorFixture::ServerEvent("GLOB", ClientMessage(quint8(messageClass), 6, 0, "Play the Sunday special!")));
    QCOMPARE(CMediatorFixture::Journal().size(), shown ? 1 : 0);
    if (shown)
        QTRY_VERIFY_WITH_TIMEOUT(!CMediatorFixture::MessageBox().isEmpty(), 5000);
    else
        QVERIFY(CMediatorFixture::MessageBox().isEmpty());
}

// Follows the block in order: the event goes out and the box opens, but the shutdown waits until
// the player has pressed OK.
void TestServerMessages::playerBlockEndsTheSession()
{
    QSignalSpy shutdown(Mediator(), &CManInTheMiddle::signal_ShutDown);
    // Five letters in an eleven-byte record.
    Feed(CMediatorFixture::ServerEvent("LGIN", PlayerBlock("fraud").left(11)));
    // The event has no data, so nothing follows the space after its name.
    QCOMPARE(CMediatorFixture::Journal(), QStringList{QStringLiteral("event PKRT/CLTB ")});
    QTRY_COMPARE_WITH_TIMEOUT(
        CMediatorFixture::MessageBox(),
        (QStringList{"Access blocked", "Your access has been blocked: fraud\nThe program will close now."}), 5000);
    // Checked while the box is open, so that the signal counted below can only come from the OK.
    QCOMPARE(shutdown.count(), 0);
    QVERIFY(CMediatorFixture::PressMessageBoxOK());
    QTRY_COMPARE_WITH_TIMEOUT(shutdown.count(), 1, 5000);
}

// Each kind of refund has its own second paragraph, while the first stays the same. The tournament
// number 4000000000 is above 2147483647, so it would come out negative if it were handled as a
// signed 32-bit number.
void TestServerMessages::tournamentCancelled_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("text");

    const QString cancel = QStringLiteral("Tournament 4000000000 has been cancelled.");
    const QString gap = QStringLiteral("\n\n");
    // Every record carries the amount 1050, but kinds 0 and 1 must not mention it.
    QTest::newRow("no refund") << 0 << cancel;
    QTest::newRow("voucher") << 1 << cancel + gap + "Your voucher has been returned to your account.";
    QTest::newRow("points") << 2 << cancel + gap + "1050 points have been returned to your account.";
    // The expected amount comes from the same formatting function, so these rows check which money
    // type is chosen and not how money is written.
    QTest::newRow("real money")
        << 3 << cancel + gap + Globals::MoneyToString(GlobalDefines::MONEYTYPE_DOLLAR, 1050, true) +
                    " has been returned to your account.";
    QTest::newRow("play money")
        << 4 << cancel + gap + Globals::MoneyToString(GlobalDefines::MONEYTYPE_PLAY, 1050, true) +
                    " has been returned to your account.";
    QTest::newRow("euro") << 5 << cancel + gap + Globals::MoneyToString(GlobalDefines::MONEYTYPE_EURO, 1050, true) +
                                     " has been returned to your account.";
    // The empty refund part leaves the cancel part alone on screen.
    QTest::newRow("unknown kind") << 6 << cancel;
}

void TestServerMessages::tournamentCancelled()
{
    QFETCH(int, kind);
    QFETCH(QString, text);

    // The three money types read differently, so a mixed-up type shows.
    QVERIFY(Globals::MoneyToString(GlobalDefines::MONEYTYPE_PLAY, 1050, true) !=
            Globals::MoneyToString(GlobalDefines::MONEYTYPE_DOLLAR, 1050, true));
    Feed(CMediatorFixture::ServerEvent("TRNL", Cancelled(4000000000u, quint8(kind), 1050)));
    QTRY_COMPARE_WITH_TIMEOUT(CMediatorFixture::MessageBox(), (QStringList{"Tournament cancelled", text}), 5000);
}

// The text is put together from place, money, voucher and seat. Place 1 has its own sentence, a
// money value of 0 is left out, and a voucher takes precedence over a seat.
void TestServerMessages::tournamentPrize_data()
{
    QTest::addColumn<QByteArray>("record");
    QTest::addColumn<QString>("text");

    const QString cg = QStringLiteral("Congratulations!\n");
    const QString real = Globals::MoneyToString(GlobalDefines::MONEYTYPE_DOLLAR, 5000, true);
    const QString play = Globals::MoneyToString(GlobalDefines::MONEYTYPE_PLAY, 5000, true);
    // Without any prize the congratulation line and the sentence about winnings both disappear.
    QTest::newRow("winner of nothing") << Prize(1, 0, 'R', 0, "") << "You won the tournament!";
    QTest::newRow("third with real money")
        << Prize(3, 5000, 'R', 0, "") << cg + "You finished the tournament in place 3.\nYou won " + real + ".";
    QTest::newRow("play money and a seat")
        << Prize(1, 5000, 'P', 88, "")
        << cg + "You won the tournament!\nYou won " + play + " in play money. You also won a seat in tournament 88.";
    // Seat 88 is in the record but not in the text, because the voucher is named instead.
    QTest::newRow("money, voucher and seat: no seat part")
        << Prize(2, 5000, 'R', 88, "Gold")
        << cg + "You finished the tournament in place 2.\nYou won " + real + " and the voucher \"Gold\".";
    QTest::newRow("play money and voucher")
        << Prize(2, 5000, 'P', 0, "Gold")
        << cg + "You finished the tournament in place 2.\nYou won " + play + " in play money and the voucher \"Gold\".";
    QTest::newRow("voucher only") << Prize(4, 0, 'R', 0, "Gold")
                                  << cg + "You finished the tournament in place 4.\nYou won the voucher \"Gold\".";
    QTest::newRow("seat only") << Prize(5, 0, 'R', 99, "")
                               << cg + "You finished the tournament in place 5.\nYou won a seat in tournament 99.";
    // The voucher name looks like a placeholder and holds markup. It must come through as it is
    // and not be filled in or rendered.
    QTest::newRow("voucher name with placeholders and markup")
        << Prize(4, 0, 'R', 0, "#seat# <i>x</i>")
        << cg + "You finished the tournament in place 4.\nYou won the voucher \"#seat# <i>x</i>\".";
}

void TestServerMessages::tournamentPrize()
{
    QFETCH(QByteArray, record);
    QFETCH(QString, text);

    Feed(CMediatorFixture::ServerEvent("TRNL", record));
    // The box has no title of its own: it shows the product's name.
    QTRY_COMPARE_WITH_TIMEOUT(CMediatorFixture::MessageBox(), (QStringList{Product, text}), 5000);
}

void TestServerMessages::chatBlock_data()
{
    QTest::addColumn<QByteArray>("record");
    QTest::addColumn<bool>("blocked");
    QTest::addColumn<QString>("text");

    QTest::newRow("blocked with reason") << ChatBlock(1, "spam") << true
                                         << "Your chat has been blocked.\n\nReason: spam";
    // The flag 2 blocks just as 1 does, and an empty reason is shown as Unknown.
    QTest::newRow("blocked without reason") << ChatBlock(2, "") << true
                                            << "Your chat has been blocked.\n\nReason: Unknown";
    QTest::newRow("markup in the reason")
        << ChatBlock(1, "<b>rude</b><br/><img src=x> &lt;") << true
        << "Your chat has been blocked.\n\nReason: <b>rude</b><br/><img src=x> &lt;";
    // The byte 0xDF is a sharp s in Latin-1, which is C3 9F in UTF-8. Reading the record as UTF-8
    // would spoil that letter.
    QTest::newRow("Latin-1 reason") << ChatBlock(1, "gro\xdf") << true
                                    << QString::fromUtf8("Your chat has been blocked.\n\nReason: gro\xc3\x9f");
    // When the chat is allowed again, a reason in the record is not shown.
    QTest::newRow("allowed again") << ChatBlock(0, "ignored") << false << "You may chat again.";
}

void TestServerMessages::chatBlock()
{
    QFETCH(QByteArray, record);
    QFETCH(bool, blocked);
    QFETCH(QString, text);

    // Starts from the opposite state, so the value checked below must have been set by the record,
    // also in the row that lifts the block.
    CUserInfo::GetInstance()->SetChatBlocked(!blocked);
    Feed(CMediatorFixture::ServerEvent("GLOB", record));
    QCOMPARE(CUserInfo::GetInstance()->GetChatBlocked(), blocked);
    QTRY_COMPARE_WITH_TIMEOUT(CMediatorFixture::MessageBox(), (QStringList{Product, text}), 5000);
}

void TestServerMessages::ratingChange()
{
    CUserInfo* pUserInfo = CUserInfo::GetInstance();
    // The signal belongs to the base class of the user data, hence the different class name in its
    // address.
    QSignalSpy changed(pUserInfo, &CUserInfoDataModel::signal_PlayerRatingChanged);
    Feed(CMediatorFixture::ServerEvent("GLOB", Bytes().Tag("RATC").U8(7)));
    QCOMPARE(pUserInfo->GetPlayerRating(), quint8(7));
    Feed(CMediatorFixture::ServerEvent("GLOB", Bytes().Tag("RATC").U8(7)));
    // The second record repeats the rating 7. It is accepted but changes nothing, so the count
    // stays at one.
    QCOMPARE(changed.count(), 1);
    QVERIFY(CMediatorFixture::MessageBox().isEmpty());
}

// The message boxes are widgets, so the application object made here has to be a QApplication.
QTEST_MAIN(TestServerMessages)
#include "tst_servermessages.moc"
