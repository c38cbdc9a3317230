// The table window's answers after the table information: seat offers and
// refusals, buy-in and rebuy outcomes, chat lines, client messages, auto
// top-up, play money and tournament standing, each read whole or not at all.
#include "CAutoTopUpModel.h"
#include "CBuyInDialogController.h"
#include "CEvent.h"
#include "CMessageBoxController.h"
#include "CGameModel.h"
#include "CPokerTableInterface.h"
#include "CTableFixture.h"
#include "TableDialogSeam.h"
#include "CTableDialogController.h"
#include "CTableMainWindowController.h"
#include "CTranslationItem.h"
#include "CUserInfo.h"
#include "GlobalsMoney.h"
#include "Tags.h"

#include <QLoggingCategory>
#include <QPointer>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTest>

namespace {

using Window = CTableMainWindowController;

// Tests search resolved messages for this text and fail on finding it. Comparing the shown text
// with the expected one is not enough, because a key absent on both sides would compare equal.
const QString NotTranslated = QStringLiteral("NOT IN TRANSLATION");

// A reason answer: tag, reason, and a server message when one is given.
QByteArray ReasonPacket(const char* tag, const char* reason, const QByteArray& extra = QByteArray(),
                        bool skipByte = false)
{
    // The table header takes 12 bytes with the tag at offset 8, so a plain answer ends at 16
    // bytes: 12 for the header and 4 for the reason. prefixesAreRefused counts on these numbers.
    Bytes b = CTableFixture::TablePacket(CTableFixture::DefaultTableID, tag);
    // The BYNF answers of these tests carry one byte ahead of the reason, which moves the end of a
    // plain answer from 16 to 17 bytes.
    if (skipByte)
        b.U8(0);
    b.Tag(reason);
    // The test is for null, not for empty. QByteArray() leaves the length field out altogether,
    // while QByteArray("") writes a length of 0 and no text; the row about an empty message
    // depends on that difference.
    if (!extra.isNull())
        b.U16(quint16(extra.size())).Raw(extra);
    return b;
}

// The length counts bytes, not characters. The text of chatText has 19 characters but 21 bytes in
// UTF-8, since each of its two accented letters takes two bytes. The kind comes last, behind the
// nickname.
QByteArray ChatPacket(const QByteArray& text, const QByteArray& nickname, quint16 kind)
{
    return CTableFixture::TablePacket(CTableFixture::DefaultTableID, "TCHT")
        .U16(quint16(text.size()))
        .Raw(text)
        .U32(0)
        .Latin1(nickname, 12)
        .U16(kind);
}

// Unlike the table packets, this one starts with its own tag, and the table number follows at
// offset 4. The text begins at byte 11, so "msg" makes 14 bytes in all. The length is a single
// byte, so texts given here must stay within 255 bytes.
QByteArray ClientMessage(quint32 tableId, quint8 kind, quint8 flags, const QByteArray& text)
{
    return Bytes().Tag("CMSG").U32(tableId).U8(kind).U8(flags).U8(quint8(text.size())).Raw(text);
}

// Largest amount first, offered amount second: swapping the arguments turns an offer that opens
// the dialog into one that is refused. With the 15 filler bytes the packet is 35 bytes long.
QByteArray RebuyOffer(quint32 largest, quint32 amount)
{
    return CTableFixture::TablePacket(CTableFixture::DefaultTableID, "RBAV")
        .Raw(QByteArray(15, '\x11'))
        .U32(largest)
        .U32(amount);
}

// A whole seat offer: seat 3, play money both sides, 200 to 1000.
QByteArray SeatOffer()
{
    // Every call builds the same 42 bytes, which lets a test compare a recorded offer with a
    // freshly built one. The buy-in dialog it opens is also the starting point for the tests that
    // watch that dialog close.
    return CTableFixture::TablePacket(CTableFixture::DefaultTableID, "TSOK")
        .U8(3)
        .U8('P')
        .U32(5000)
        .U8('P')
        .U32(10000)
        .U32(200)
        .U32(1000)
        .U8(0)
        .U8(0)
        .U8(0)
        .U32(0)
        .U32(0);
}

// A play-money answer as long as its layout.
QByteArray PlayMoneyAnswer(const char* tag, quint32 value)
{
    // A four-byte tag and three numbers make 16 bytes, with the value at offset 12. For MPMG the
    // tests pass an amount, for MPMR a reason tag turned into a number by KvTag.
    return Bytes().Tag(tag).U32(0).U32(0).U32(value);
}

QByteArray TournamentInfo(quint32 tournamentId)
{
    // The last four numbers are rank, least, largest and average stack, in that order. They all
    // differ, so two fields read in the wrong order show up in tournamentStanding.
    return Bytes().Tag("CTIR").U32(tournamentId).U32(0).U32(0).U32(3).U32(100).U32(9000).U32(2500);
}

} // namespace

// Qt Test calls init before and cleanup after every data row, so each row gets its own plug-in,
// table and spies. A test feeds raw packets or events in, then calls Take to read what came out:
// message boxes, dialog requests, chat lines, plug-in events and the model's description. The
// _data slots fill the rows of the test that bears the same name.
class TestTableHandlers : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void takeSeatRefused_data();
    void takeSeatRefused();
    void resultBoxes_data();
    void resultBoxes();
    void extraMessageIsPlainText_data();
    void extraMessageIsPlainText();
    void prefixesAreRefused_data();
    void prefixesAreRefused();
    void chatText_data();
    void chatText();
    void clientMessage_data();
    void clientMessage();
    void rebuyOffer_data();
    void rebuyOffer();
    void buyInSuccessful_data();
    void buyInSuccessful();
    void autoTopUpAnswer_data();
    void autoTopUpAnswer();
    void playMoneyNeedsAnOpenBuyInDialog();
    void offerEndsWithTheConnection_data();
    void offerEndsWithTheConnection();
    void moneyMovesAskTheCashier_data();
    void moneyMovesAskTheCashier();
    void roomSeatAsksTheCashier_data();
    void roomSeatAsksTheCashier();
    void tournamentStanding();
    void reservedSeatOffer_data();
    void reservedSeatOffer();
    void garbageAfterEveryTag();
    void dialogRecorderInsteadOfDialogs();

private:
    // Everything the window did outside its model since the last call.
    struct SEffects
    {
        QList<QList<QVariant>> boxes;   // title, text, modality, type
        QList<QList<QVariant>> dialogs; // request, record
        QList<QList<QVariant>> chat;    // type, sender, text
        QStringList events;             // plug-in events, "P2ME/LGND"
        // The whole model as text, from DescribeModel. Comparing two such texts shows a change in
        // whatever that text covers without naming single fields.
        QString model;
    };
    // Reading also empties the spies, so an effect is reported once. A test calls it after its
    // preparations to drop their effects.
    SEffects Take();
    // Goes through Take and therefore empties the spies too. The caller has to describe the model
    // before it sends the packet.
    bool NothingHappened(const QString& modelBefore);

    // Made once for the whole run and declared first, so it is destroyed last, after the plug-in,
    // the table and the spies. The other members are replaced for every data row.
    std::unique_ptr<CTableTestEnvironment> m_pEnv;
    std::unique_ptr<CPokerTableInterface> m_pPlugin;
    std::unique_ptr<CTableFixture> m_pTable;
    std::unique_ptr<QSignalSpy> m_pBoxes;
    std::unique_ptr<QSignalSpy> m_pDialogs;
    std::unique_ptr<QSignalSpy> m_pChat;
    std::unique_ptr<QSignalSpy> m_pEvents;
};

// Runs once ahead of all tests. A failed check here makes Qt Test skip every test function.
void TestTableHandlers::initTestCase()
{
    m_pEnv.reset(new CTableTestEnvironment);
    QVERIFY(m_pEnv->IsValid());
    // QSignalSpy stores signal arguments as QVariant and looks their types up by the name written
    // in the signal. The types must be registered under exactly these names before init creates
    // the first spy, otherwise the recorded arguments cannot be read back.
    qRegisterMetaType<Window::EDialogRequest>("CTableMainWindowController::EDialogRequest");
    qRegisterMetaType<CMessageBox::EMessageBoxType>("CMessageBox::EMessageBoxType");
    qRegisterMetaType<Qt::WindowModality>("Qt::WindowModality");
    CEvent::RegisterMetaType();
}

void TestTableHandlers::init()
{
    // The plug-in is there before the table, and cleanup takes them down the other way round.
    m_pPlugin.reset(new CPokerTableInterface);
    m_pTable.reset(new CTableFixture);
    CGameModel* m = m_pTable->Model();
    m->SetGameType(GlobalDefines::GT_HOLDEM);
    m->SetMoneyType(GlobalDefines::MONEYTYPE_PLAY);
    // Two seated players: "alice" on seat 1 and "me" on seat 3. The login further down uses the
    // second name, so a search for the own seat by nickname has one right answer, 3.
    m_pTable->SeatPlayer(1, QStringLiteral("alice"), 1000, GameDefines::PS_OCCUPIED);
    m_pTable->SeatPlayer(3, QStringLiteral("me"), 1000, GameDefines::PS_OCCUPIED);
    QVERIFY(m_pTable->Window()->InstallGame(m));
    // The spies are connected after InstallGame, so whatever the window emits while the game is
    // installed stays out of the records. Boxes and dialog requests come from the window, chat
    // from its dialog controller and events from the plug-in.
    m_pBoxes.reset(new QSignalSpy(m_pTable->Window(), &Window::signal_ShowMessageBox));
    m_pDialogs.reset(new QSignalSpy(m_pTable->Window(), &Window::signal_DialogRequest));
    m_pChat.reset(new QSignalSpy(m_pTable->Dialog(), &CTableDialogController::signal_AddChatMessage));
    m_pEvents.reset(new QSignalSpy(m_pPlugin.get(), &CPluginInterfaceFunctions::signal_SendEvent));
    // CUserInfo is a single shared object, not part of the fixture. The name has to be set for
    // each row, and cleanup removes it again so that no login carries over.
    CUserInfo::GetInstance()->SetLoggedIn(QStringLiteral("me"));
}

void TestTableHandlers::cleanup()
{
    // The logout comes first, while table and plug-in still exist. After it go the spies, then the
    // table and the plug-in they were watching.
    CUserInfo::GetInstance()->SetLoggedIn(QString());
    m_pBoxes.reset();
    m_pDialogs.reset();
    m_pChat.reset();
    m_pEvents.reset();
    m_pTable.reset();
    m_pPlugin.reset();
}

TestTableHandlers::SEffects TestTableHandlers::Take()
{
    SEffects e;
    // These are copies of the recorded lists, so clearing the spies below leaves the result
    // intact.
    e.boxes = *m_pBoxes;
    e.dialogs = *m_pDialogs;
    e.chat = *m_pChat;
    // An event is reduced to its two tags, and its data is dropped. A test that wants the data
    // must read m_pEvents itself before calling Take, as autoTopUpAnswer does.
    for (const QList<QVariant>& args : qAsConst(*m_pEvents)) {
        const CEvent ev = args.at(0).value<CEvent>();
        e.events << ev.Tag1Text() + QLatin1Char('/') + ev.Tag2Text();
    }
    // The model is described at the moment of reading, so it includes everything done up to this
    // call, not just what a signal announced.
    e.model = DescribeModel(*m_pTable->Model());
    m_pBoxes->clear();
    m_pDialogs->clear();
    m_pChat->clear();
    m_pEvents->clear();
    return e;
}

// True when all four lists are empty and the model reads as it did before. A packet that was
// refused but had already changed a field or shown a box fails here, which is how "whole or not at
// all" is tested.
bool TestTableHandlers::NothingHappened(const QString& modelBefore)
{
    const SEffects e = Take();
    return e.boxes.isEmpty() && e.dialogs.isEmpty() && e.chat.isEmpty() && e.events.isEmpty()
           && e.model == modelBefore;
}

// ---------------------------------------------------------------------------

void TestTableHandlers::takeSeatRefused_data()
{
    QTest::addColumn<QByteArray>("reason");
    QTest::addColumn<QString>("box"); // key@area of the main text, empty: none
    QTest::addColumn<QStringList>("events");
    QTest::addColumn<quint8>("mySeat");
    const QStringList none;
    // The value of a model that knows no own seat. A refusal must leave it so; the PINS row is the
    // exception, since there the player is already sitting at the table.
    const quint8 noSeat = CGameModel::NoSeat;
    QTest::newRow("NCSH") << QByteArray("NCSH") << "NECASH@CORE" << none << noSeat;
    QTest::newRow("STKN") << QByteArray("STKN") << "STKN@PKRT" << none << noSeat;
    QTest::newRow("SRSV") << QByteArray("SRSV") << "SRSV@PKRT" << none << noSeat;
    QTest::newRow("SNOP") << QByteArray("SNOP") << "SNOP@PKRT" << none << noSeat;
    QTest::newRow("NOAC") << QByteArray("NOAC") << "NOAC@PKRT" << none << noSeat;
    QTest::newRow("IPNA") << QByteArray("IPNA") << "IPNA@CORE" << none << noSeat;
    QTest::newRow("FPAS") << QByteArray("FPAS") << "TOURNREGFAILED_WRONGPASSWORD@CORE" << none << noSeat;
    QTest::newRow("CLNA") << QByteArray("CLNA") << "CLNA@PKRT" << none << noSeat;
    QTest::newRow("PRIV") << QByteArray("PRIV") << "TSRF_PRIV@PKRT" << none << noSeat;
    QTest::newRow("HIGH") << QByteArray("HIGH") << "TSRF_PLAYERRATINGHIGH@PKRT" << none << noSeat;
    QTest::newRow("unknown reason") << QByteArray("ZZZZ") << "UKNW@CORE" << none << noSeat;
    QTest::newRow("NLGN opens the login dialog") << QByteArray("NLGN") << QString()
                                                 << QStringList{QStringLiteral("P2ME/LGND")} << noSeat;
    // The packet carries no seat number. The window has to match the logged-in name "me" against
    // the seated players, and init put that player on seat 3.
    QTest::newRow("PINS finds my seat by nickname") << QByteArray("PINS") << QString() << none << quint8(3);
}

// Sends a refusal without a server message and checks the one visible outcome its row names: a
// box, an event or the own seat. No reason may ask for a dialog.
void TestTableHandlers::takeSeatRefused()
{
    QFETCH(QByteArray, reason);
    QFETCH(QString, box);
    QFETCH(QStringList, events);
    QFETCH(quint8, mySeat);
    QVERIFY(m_pTable->Window()->ProcessPacket(ReasonPacket("TSRF", reason.constData())));
    const SEffects e = Take();
    QCOMPARE(e.events, events);
    QCOMPARE(m_pTable->Model()->GetMyPlayer(), mySeat);
    QVERIFY(e.dialogs.isEmpty());
    // NLGN and PINS end here, because their outcome was checked above and a box on top of it would
    // be wrong.
    if (box.isEmpty()) {
        QVERIFY(e.boxes.isEmpty());
        return;
    }
    QCOMPARE(e.boxes.size(), 1);
    const CTranslationItem text = e.boxes.at(0).at(1).value<CTranslationItem>();
    // The item's raw text is a template whose placeholder stands for the reason's own message.
    // GetText returns the template, GetTranslatedText the filled-in result.
    QCOMPARE(text.GetText(), QStringLiteral("#msg#")); // a 16-byte refusal has no server message
    QCOMPARE(e.boxes.at(0).at(2).value<Qt::WindowModality>(), Qt::NonModal);
    QCOMPARE(e.boxes.at(0).at(3).value<CMessageBox::EMessageBoxType>(), CMessageBox::TYPE_OK);
    QVERIFY(e.boxes.at(0).at(0).value<CTranslationItem>().GetTranslatedText().isEmpty());
    // The main text is the reason's own, in English.
    CTranslationItem expected;
    // A row such as "NECASH@CORE" is split at the @ sign into key NECASH and area CORE. The
    // expected text is resolved through the same translation data as the shown one, so the test
    // holds no wording of its own.
    expected.SetTranslationKey(box.section(QLatin1Char('@'), 0, 0), box.section(QLatin1Char('@'), 1));
    QVERIFY(!expected.GetTranslatedText().contains(NotTranslated));
    QCOMPARE(text.GetTranslatedText(), expected.GetTranslatedText());
}

void TestTableHandlers::resultBoxes_data()
{
    QTest::addColumn<QByteArray>("packet");
    QTest::addColumn<QString>("box"); // key@area, "-" for no box, "" for an empty main text
    QTest::addColumn<bool>("closesBuyIn");
    // A null extra and the additional byte give the 17-byte form of BYNF without a length field.
    auto bynf = [](const char* r) { return ReasonPacket("BYNF", r, QByteArray(), true); };
    QTest::newRow("BYNF NCSH") << bynf("NCSH") << "NECASH@CORE" << true;
    QTest::newRow("BYNF STKN") << bynf("STKN") << "STKN@PKRT" << true;
    QTest::newRow("BYNF SRSV") << bynf("SRSV") << "SRSV@PKRT" << true;
    QTest::newRow("BYNF SNOP") << bynf("SNOP") << "SNOP@PKRT" << true;
    QTest::newRow("BYNF NLGN") << bynf("NLGN") << "NLGN@CORE" << true;
    QTest::newRow("BYNF PLST") << bynf("PLST") << "BUYINDLG_TIMEDOUT@PKRT" << true;
    QTest::newRow("BYNF NVCH") << bynf("NVCH") << "NOVOUCHER@CORE" << true;
    QTest::newRow("BYNF FPAS") << bynf("FPAS") << "TOURNREGFAILED_WRONGPASSWORD@CORE" << true;
    QTest::newRow("BYNF HIGH") << bynf("HIGH") << "BAHIGH@PKRT" << true;
    QTest::newRow("BYNF FAIL") << bynf("FAIL") << "FAIL@PKRT" << true;
    // Unknown reasons are treated differently by tag. BYNF and RBYF close the dialog and show
    // nothing, while TRRS shows a box with an empty main text and leaves the dialog open.
    QTest::newRow("BYNF other: no box") << bynf("ZZZZ") << "-" << true;
    QTest::newRow("RBYF NCSH") << ReasonPacket("RBYF", "NCSH") << "NECASH@CORE" << true;
    QTest::newRow("RBYF NLGN") << ReasonPacket("RBYF", "NLGN") << "NLGN@CORE" << true;
    QTest::newRow("RBYF 2MCH") << ReasonPacket("RBYF", "2MCH") << "TOOMUCHMONEY@PKRT" << true;
    QTest::newRow("RBYF EGAM") << ReasonPacket("RBYF", "EGAM") << "TRNREBUY_INPROGRESS@PKRT" << true;
    // STKN is a reason that BYNF explains with a box. Here it gets none, which shows that the two
    // answers do not share one list of reasons.
    QTest::newRow("RBYF other: no box") << ReasonPacket("RBYF", "STKN") << "-" << true;
    QTest::newRow("TRRS TROK") << ReasonPacket("TRRS", "TROK") << "TRNREBUY_SUCCESS@PKRT" << false;
    QTest::newRow("TRRS TRTO") << ReasonPacket("TRRS", "TRTO") << "TRNREBUY_FAILTIMEOUT@PKRT" << false;
    QTest::newRow("TRRS TRER") << ReasonPacket("TRRS", "TRER") << "TRNREBUY_FAILERROR@PKRT" << false;
    QTest::newRow("TRRS TRNF") << ReasonPacket("TRRS", "TRNF") << "TRNREBUY_FAILNOFUNDS@PKRT" << false;
    QTest::newRow("TRRS TRRC") << ReasonPacket("TRRS", "TRRC") << "TRNREBUY_INPROGRESS@PKRT" << false;
    QTest::newRow("TRRS TMCH") << ReasonPacket("TRRS", "TMCH") << "TRNREBUY_FAILTOOMANYCHIPS@PKRT" << false;
    QTest::newRow("TRRS NRBY") << ReasonPacket("TRRS", "NRBY") << "TRNREBUY_FAILNOTAVAILABLE@PKRT" << false;
    QTest::newRow("TRRS AMAD") << ReasonPacket("TRRS", "AMAD") << "TRNREBUY_ALREADYMADEADDON@PKRT" << false;
    QTest::newRow("TRRS unknown: empty main text") << ReasonPacket("TRRS", "XXXX") << "" << false;
}

// Opens a buy-in dialog, sends the result and checks two independent things: whether the dialog
// was closed, and which box appeared. Closing is expected for BYNF and RBYF with any reason
// listed, and for none of the TRRS rows.
void TestTableHandlers::resultBoxes()
{
    QFETCH(QByteArray, packet);
    QFETCH(QString, box);
    QFETCH(bool, closesBuyIn);
    Window* pWindow = m_pTable->Window();
    // An open buy-in dialog, to see who closes it.
    QVERIFY(pWindow->ProcessPacket(SeatOffer()));
    // Drops the request that opened the dialog. Without this the count below would be one higher
    // than the close request alone.
    Take();
    QVERIFY(pWindow->ProcessPacket(packet));
    const SEffects e = Take();
    // The dialog state and the close request are both checked, so a dialog that vanishes without a
    // request, or a request that leaves it open, fails.
    QCOMPARE(pWindow->IsBuyInDialogOpen(), !closesBuyIn);
    QCOMPARE(e.dialogs.size(), closesBuyIn ? 1 : 0);
    if (closesBuyIn)
        QCOMPARE(e.dialogs.at(0).at(0).value<Window::EDialogRequest>(), Window::DR_CloseBuyIn);
    if (box == QLatin1String("-")) {
        QVERIFY(e.boxes.isEmpty());
        return;
    }
    QCOMPARE(e.boxes.size(), 1);
    QCOMPARE(e.boxes.at(0).at(2).value<Qt::WindowModality>(), Qt::WindowModal);
    const CTranslationItem text = e.boxes.at(0).at(1).value<CTranslationItem>();
    CTranslationItem expected;
    // For an empty row the expected item gets no key, and the shown text is compared with what an
    // item without a key resolves to.
    if (!box.isEmpty())
        expected.SetTranslationKey(box.section(QLatin1Char('@'), 0, 0), box.section(QLatin1Char('@'), 1));
    QVERIFY(!expected.GetTranslatedText().contains(NotTranslated));
    QCOMPARE(text.GetTranslatedText(), expected.GetTranslatedText());
}

void TestTableHandlers::extraMessageIsPlainText_data()
{
    QTest::addColumn<QByteArray>("packet");
    QTest::addColumn<QString>("text");
    // Left empty where the row checks the plain text alone.
    QTest::addColumn<QString>("rich");
    CTranslationItem stkn;
    stkn.SetTranslationKey(QStringLiteral("STKN"), QStringLiteral("PKRT"));
    const QString s = stkn.GetTranslatedText();
    // The plain form keeps the markup and the newline as sent. The rich form escapes the angle
    // brackets and writes each newline as a break, so server text cannot format the box: "<b>"
    // arrives as "&lt;b&gt;".
    QTest::newRow("markup shows literally, line breaks kept")
        << ReasonPacket("TSRF", "STKN", QByteArray("<b>x</b>\nsecond line"))
        << s + QStringLiteral("\n<b>x</b>\nsecond line")
        << s.toHtmlEscaped() + QStringLiteral("<br/>&lt;b&gt;x&lt;/b&gt;<br/>second line");
    // The message contains the names of the box template's own placeholders. They must come out as
    // typed, so filling in the template may not run over the server's text a second time.
    QTest::newRow("placeholders of ours stay as sent")
        << ReasonPacket("TSRF", "STKN", QByteArray("#msg# #extramsg#"))
        << s + QStringLiteral("\n#msg# #extramsg#") << QString();
    // The size 5 is given because a QByteArray built from a bare C string would stop at the zero.
    // All five bytes are sent, and "ab" is shown.
    QTest::newRow("cut at a zero byte") << ReasonPacket("TSRF", "STKN", QByteArray("ab\0cd", 5))
                                        << s + QStringLiteral("\nab") << QString();
    // Length field present, value 0: the main text stands alone, without a newline after it.
    QTest::newRow("an empty message adds no line") << ReasonPacket("TSRF", "STKN", QByteArray("")) << s << QString();
    // No reason here: four bytes, then the length 8 for the eight characters of "<b>x</b>". With
    // no main text in front, the box shows the message by itself.
    QTest::newRow("RBNA shows only the message")
        << QByteArray(CTableFixture::TablePacket(CTableFixture::DefaultTableID, "RBNA").U32(0).U16(8).Raw("<b>x</b>"))
        << QStringLiteral("<b>x</b>") << QStringLiteral("&lt;b&gt;x&lt;/b&gt;");
}

void TestTableHandlers::extraMessageIsPlainText()
{
    QFETCH(QByteArray, packet);
    QFETCH(QString, text);
    QFETCH(QString, rich);
    QVERIFY(m_pTable->Window()->ProcessPacket(packet));
    const SEffects e = Take();
    QCOMPARE(e.boxes.size(), 1);
    const CTranslationItem item = e.boxes.at(0).at(1).value<CTranslationItem>();
    QCOMPARE(item.GetTranslatedText(), text);
    if (!rich.isEmpty())
        QCOMPARE(item.GetRichText(), rich);
}

void TestTableHandlers::prefixesAreRefused_data()
{
    QTest::addColumn<QByteArray>("packet");
    // Whether the packet is still accepted with three trailing bytes. Layouts that are complete
    // ignore the surplus, whereas a plain reason answer takes the first two bytes, 01 02, as a
    // message length. That is at least 258 in either byte order, with one byte left, so the answer
    // is refused.
    QTest::addColumn<bool>("appendedTaken"); // with three bytes more
    const quint32 id = CTableFixture::DefaultTableID;
    QTest::newRow("TSOK") << SeatOffer() << true;
    // Bytes after a plain reason announce a message that is not there.
    QTest::newRow("TSRF") << ReasonPacket("TSRF", "STKN") << false;
    // With the message in place the packet is 23 bytes long: 16, a length of two bytes and
    // "hello". The same three extra bytes now lie behind a finished message and do no harm.
    QTest::newRow("TSRF with message") << ReasonPacket("TSRF", "STKN", "hello") << true;
    QTest::newRow("RBAV") << RebuyOffer(500, 100) << true;
    // Twelve bytes of header and a number make 16, the same plain size as a reason answer, so RBNA
    // can share the size rule in the test below.
    QTest::newRow("RBNA") << QByteArray(CTableFixture::TablePacket(id, "RBNA").U32(0)) << false;
    QTest::newRow("RBNA with message")
        << QByteArray(CTableFixture::TablePacket(id, "RBNA").U32(0).U16(2).Raw("no")) << true;
    QTest::newRow("BYNS") << QByteArray(CTableFixture::TablePacket(id, "BYNS").U8(3).U32(100).U32(0)) << true;
    QTest::newRow("BYNF") << ReasonPacket("BYNF", "NCSH", QByteArray(), true) << false;
    QTest::newRow("BYNF with message") << ReasonPacket("BYNF", "NCSH", "why", true) << true;
    QTest::newRow("RBYF with message") << ReasonPacket("RBYF", "2MCH", "why") << true;
    QTest::newRow("TRAV") << QByteArray(CTableFixture::TablePacket(id, "TRAV")
                                            .U8('T').U32(5000).U8('T').U32(10000).U32(500)
                                            .U32(0).U32(0).U32(1000).U32(0).U16(30))
                          << true;
    QTest::newRow("TRRS with message") << ReasonPacket("TRRS", "TROK", "well done") << true;
    QTest::newRow("TCHT") << ChatPacket("hi there", "alice", 0) << true;
    QTest::newRow("MTOP") << QByteArray(CTableFixture::TablePacket(id, "MTOP").Tag("FAIL").U32(0)) << true;
    // A client message must be exactly as long as its length byte says, so surplus bytes refuse
    // it, unlike most table packets above.
    QTest::newRow("CMSG (exact length only)") << ClientMessage(0, 2, 0, "closing soon") << false;
}

// Sends every shorter version of a packet, from 0 bytes to one short of complete, and expects each
// to be refused without any effect. The complete packet must then be taken, which proves that
// length was what failed the others.
void TestTableHandlers::prefixesAreRefused()
{
    QFETCH(QByteArray, packet);
    QFETCH(bool, appendedTaken);
    Window* pWindow = m_pTable->Window();
    // A short reason answer with a message reads as one without.
    const int plainSize = packet.mid(8, 4) == "BYNF" ? 17 : 16;
    const bool hasMessage =
        packet.size() > plainSize && QByteArray("TSRF BYNF RBYF TRRS RBNA").contains(packet.mid(8, 4));
    // Refusals are what the loop provokes, so the engine's warnings are muted for its duration.
    // The empty rules below restore the defaults.
    QLoggingCategory::setFilterRules(QStringLiteral("kestrova.table.engine.warning=false"));
    for (int length = 0; length < packet.size(); ++length) {
        // One prefix is valid in its own right. For TSRF with "hello", 23 bytes long, lengths 0 to
        // 15 and 17 to 22 must be refused, while 16 is a proper answer without a message.
        if (hasMessage && length == plainSize)
            continue;
        const QString before = DescribeModel(*m_pTable->Model());
        // left() hands over a separate array of just these bytes, so the window has nothing but
        // the shortened packet to read from.
        const bool taken = pWindow->ProcessPacket(packet.left(length));
        QVERIFY2(!taken, qPrintable(QStringLiteral("prefix of %1 bytes taken").arg(length)));
        QVERIFY2(NothingHappened(before), qPrintable(QStringLiteral("prefix of %1 bytes applied").arg(length)));
    }
    QLoggingCategory::setFilterRules(QString());
    QVERIFY(pWindow->ProcessPacket(packet));
    QCOMPARE(pWindow->ProcessPacket(packet + QByteArray("\x01\x02\x03", 3)), appendedTaken);
}

void TestTableHandlers::chatText_data()
{
    QTest::addColumn<quint16>("kind");
    // The chat type as a number, so that -1 can stand for a packet that must be refused.
    QTest::addColumn<int>("type"); // -1: not taken
    QTest::addColumn<QString>("sender");
    QTest::newRow("0 player") << quint16(0) << int(GameDefines::CT_PLAYER) << "alice";
    QTest::newRow("1 player") << quint16(1) << int(GameDefines::CT_PLAYER) << "alice";
    QTest::newRow("2 observer") << quint16(2) << int(GameDefines::CT_OBSERVER) << "alice";
    // The administrator kinds show an empty sender although the packet carries "alice" in the
    // nickname field. Kind 4 is the highest one taken; 5 and the largest 16-bit value are refused.
    QTest::newRow("3 administrator") << quint16(3) << int(GameDefines::CT_ADMIN_NORMAL) << "";
    QTest::newRow("4 administrator warning") << quint16(4) << int(GameDefines::CT_ADMIN_WARNING) << "";
    QTest::newRow("5 not taken") << quint16(5) << -1 << "";
    QTest::newRow("0xffff not taken") << quint16(0xffff) << -1 << "";
}

void TestTableHandlers::chatText()
{
    QFETCH(quint16, kind);
    QFETCH(int, type);
    QFETCH(QString, sender);
    const QString before = DescribeModel(*m_pTable->Model());
    // One line with three hazards: markup, something that looks like a placeholder, and letters
    // outside ASCII. It has to be shown as sent, decoded from UTF-8.
    const QByteArray text("<b>x</b> #name# \xc3\xa9t\xc3\xa9");
    const bool taken = m_pTable->Window()->ProcessPacket(ChatPacket(text, "alice", kind));
    QCOMPARE(taken, type >= 0);
    // An unknown kind must be refused as a whole. Showing the line under some default type would
    // fail here.
    if (type < 0) {
        QVERIFY(NothingHappened(before));
        return;
    }
    const SEffects e = Take();
    QCOMPARE(e.chat.size(), 1);
    QCOMPARE(e.chat.at(0).at(0).value<GameDefines::ChatType>(), GameDefines::ChatType(type));
    QCOMPARE(e.chat.at(0).at(1).toString(), sender);
    const CTranslationItem item = e.chat.at(0).at(2).value<CTranslationItem>();
    QCOMPARE(item.GetTranslatedText(), QString::fromUtf8(text));
    // Just the beginning is compared, which covers the escaped markup; the full wording was
    // checked in its plain form the line before.
    QVERIFY(item.GetRichText().startsWith(QLatin1String("&lt;b&gt;x&lt;/b&gt;")));
}

void TestTableHandlers::clientMessage_data()
{
    QTest::addColumn<QByteArray>("packet");
    QTest::addColumn<int>("type"); // -1: not taken
    // The rows fit one rule for the flags: a warning needs the 2 bit set and the 1 bit clear. So 6
    // and 2 warn, while 3, 4 and 0 are normal. Kind 2 speaks as administrator, and kinds 1, 0x80
    // and 0x81 as casino.
    QTest::newRow("kind 2 flags 6: warning") << ClientMessage(0, 2, 6, "msg") << int(GameDefines::CT_ADMIN_WARNING);
    QTest::newRow("kind 2 flags 3: normal") << ClientMessage(0, 2, 3, "msg") << int(GameDefines::CT_ADMIN_NORMAL);
    QTest::newRow("kind 2 flags 2: warning") << ClientMessage(1001, 2, 2, "msg") << int(GameDefines::CT_ADMIN_WARNING);
    QTest::newRow("kind 1 flags 0") << ClientMessage(0, 1, 0, "msg") << int(GameDefines::CT_CASINO_NORMAL);
    QTest::newRow("kind 0x80 flags 2") << ClientMessage(0, 0x80, 2, "msg") << int(GameDefines::CT_CASINO_WARNING);
    QTest::newRow("kind 0x81 flags 4") << ClientMessage(0, 0x81, 4, "msg") << int(GameDefines::CT_CASINO_NORMAL);
    QTest::newRow("kind 3 not taken") << ClientMessage(0, 3, 0, "msg") << -1;
    // Table 0 and the window's own number 1001 are accepted in the rows above, but a message for
    // table 1002 is not for this window.
    QTest::newRow("another table") << ClientMessage(1002, 2, 0, "msg") << -1;
    QTest::newRow("text longer than said") << QByteArray(ClientMessage(0, 2, 0, "msg") + "x") << -1;
    // Eleven bytes precede the text, so cutting at 12 leaves one letter of the three announced.
    // The row before it errs the other way, 15 bytes where 14 are announced.
    QTest::newRow("text shorter than said") << ClientMessage(0, 2, 0, "msg").left(12) << -1;
    QTest::newRow("empty text") << ClientMessage(0, 2, 0, "") << int(GameDefines::CT_ADMIN_NORMAL);
}

void TestTableHandlers::clientMessage()
{
    QFETCH(QByteArray, packet);
    QFETCH(int, type);
    // The malformed rows may log a warning, which is expected here, so the category is muted
    // around this single call.
    QLoggingCategory::setFilterRules(QStringLiteral("kestrova.table.engine.warning=false"));
    const bool taken = m_pTable->Window()->ProcessPacket(packet);
    QLoggingCategory::setFilterRules(QString());
    QCOMPARE(taken, type >= 0);
    const SEffects e = Take();
    // Exactly one chat line for a message that was taken and none for a refused one. The sender is
    // empty in every accepted row, as no name is sent.
    QCOMPARE(e.chat.size(), type >= 0 ? 1 : 0);
    if (type < 0)
        return;
    QCOMPARE(e.chat.at(0).at(0).value<GameDefines::ChatType>(), GameDefines::ChatType(type));
    QVERIFY(e.chat.at(0).at(1).toString().isEmpty());
}

void TestTableHandlers::rebuyOffer_data()
{
    QTest::addColumn<char>("limit");
    QTest::addColumn<quint32>("largest");
    QTest::addColumn<quint32>("amount");
    QTest::addColumn<bool>("dialog");
    // For limits N and P the offer opens the dialog while the amount is below the largest,
    // strictly: 499 of 500 opens it, 500 does not.
    QTest::newRow("below the largest amount") << 'N' << 500u << 499u << true;
    QTest::newRow("at the largest amount") << 'N' << 500u << 500u << false;
    // As a signed number 0x80000000 would be negative and pass as below 500. Read unsigned it is
    // 2147483648 and must be refused.
    QTest::newRow("above it, compared unsigned") << 'P' << 500u << 0x80000000u << false;
    // For limit F the comparison does not apply: 900 is above 500 and the dialog opens all the
    // same.
    QTest::newRow("fixed limit always offers") << 'F' << 500u << 900u << true;
}

void TestTableHandlers::rebuyOffer()
{
    QFETCH(char, limit);
    QFETCH(quint32, largest);
    QFETCH(quint32, amount);
    QFETCH(bool, dialog);
    // The limit type is not in the packet. The window takes it from the model when the offer
    // arrives, so it has to be set beforehand.
    m_pTable->Model()->SetLimitType(limit);
    const QByteArray packet = RebuyOffer(largest, amount);
    // The packet counts as taken in both cases. A player with too many chips gets an explanation,
    // not a refused packet.
    QVERIFY(m_pTable->Window()->ProcessPacket(packet));
    const SEffects e = Take();
    QCOMPARE(m_pTable->Window()->IsBuyInDialogOpen(), dialog);
    if (dialog) {
        QCOMPARE(e.dialogs.size(), 1);
        QCOMPARE(e.dialogs.at(0).at(0).value<Window::EDialogRequest>(), Window::DR_OpenRebuy);
        // The dialog receives the untouched packet as its record and reads the details from there
        // itself.
        QCOMPARE(e.dialogs.at(0).at(1).toByteArray(), packet);
        QVERIFY(e.boxes.isEmpty());
    } else {
        QVERIFY(e.dialogs.isEmpty());
        QCOMPARE(e.boxes.size(), 1);
        QCOMPARE(e.boxes.at(0).at(1).value<CTranslationItem>().GetTranslationKey(), QStringLiteral("TOOMUCHMONEY"));
        QCOMPARE(e.boxes.at(0).at(2).value<Qt::WindowModality>(), Qt::WindowModal);
    }
}

void TestTableHandlers::buyInSuccessful_data()
{
    QTest::addColumn<bool>("notify");
    QTest::addColumn<quint32>("second");
    QTest::addColumn<bool>("box");
    QTest::newRow("notified") << true << 2000u << true;
    // A second amount of 0 suppresses the notice even with notifications on; either condition
    // alone is enough to keep the box away.
    QTest::newRow("second amount 0: no box") << true << 0u << false;
    QTest::newRow("notifications off") << false << 2000u << false;
}

// Checks that a successful buy-in sets the own seat, closes the dialog and, if the rules ask for
// it, announces the auto top-up. The "notified" row goes on to test the seat numbers at the end.
void TestTableHandlers::buyInSuccessful()
{
    QFETCH(bool, notify);
    QFETCH(quint32, second);
    QFETCH(bool, box);
    CAutoTopUpModel::SAutoTopUp rules = CAutoTopUpModel::GetInstance()->GetAutoTopUp();
    // The rules belong to a shared object that outlives the table, so the test keeps a copy and
    // puts it back.
    const CAutoTopUpModel::SAutoTopUp kept = rules;
    rules.bShowNotification = notify;
    CAutoTopUpModel::GetInstance()->SetAutoTopUp(rules, false);
    Window* pWindow = m_pTable->Window();
    QVERIFY(pWindow->ProcessPacket(SeatOffer()));
    Take();
    QVERIFY(pWindow->ProcessPacket(CTableFixture::TablePacket(1001, "BYNS").U8(3).U32(1500).U32(second)));
    const SEffects e = Take();
    // Restored ahead of the comparisons below, since a failed QCOMPARE leaves the function at once
    // and would otherwise pass the changed setting on to later tests.
    CAutoTopUpModel::GetInstance()->SetAutoTopUp(kept, false);
    QCOMPARE(m_pTable->Model()->GetMyPlayer(), quint8(3));
    QVERIFY(!pWindow->IsBuyInDialogOpen());
    QCOMPARE(e.boxes.size(), box ? 1 : 0);
    if (!box)
        return;
    const CTranslationItem title = e.boxes.at(0).at(0).value<CTranslationItem>();
    const CTranslationItem text = e.boxes.at(0).at(1).value<CTranslationItem>();
    QCOMPARE(title.GetTranslationKey(), QStringLiteral("AUTOTOPUP_DLG"));
    QCOMPARE(text.GetTranslationKey(), QStringLiteral("AUTOTOPUP_ACTIVE"));
    // The first amount of the packet fills money1, the second fills money2. Both are formatted as
    // play money, the type init gave the model.
    QCOMPARE(text.GetPlaceholders().value(QStringLiteral("#money1#")).toString(),
             Globals::MoneyToString(GlobalDefines::MONEYTYPE_PLAY, 1500, true));
    QCOMPARE(text.GetPlaceholders().value(QStringLiteral("#money2#")).toString(),
             Globals::MoneyToString(GlobalDefines::MONEYTYPE_PLAY, second, true));
    QVERIFY(!text.GetTranslatedText().contains(NotTranslated));
    QVERIFY(!title.GetTranslatedText().contains(NotTranslated));

    // A seat that this table lacks is refused whole: no table has seat 10,
    // and this 6-seat table has no seat 7 either.
    QLoggingCategory::setFilterRules(QStringLiteral("kestrova.table.engine.warning=false"));
    // Seats count from 0, so a 6-seat table ends at seat 5 and 6 is the first number beyond it. A
    // refusal must also leave the own seat at 3, which is checked after the loop.
    for (quint8 seat : {quint8(10), quint8(6), quint8(7)})
        QVERIFY(!pWindow->ProcessPacket(CTableFixture::TablePacket(1001, "BYNS").U8(seat).U32(1).U32(1)));
    QLoggingCategory::setFilterRules(QString());
    QCOMPARE(m_pTable->Model()->GetMyPlayer(), quint8(3));
    // The last seat the table has. It is accepted and moves the own seat from 3 to 5, so the
    // refusals above come from the bound and not from a seat being known already.
    QVERIFY(pWindow->ProcessPacket(CTableFixture::TablePacket(1001, "BYNS").U8(5).U32(1).U32(0)));
    QCOMPARE(m_pTable->Model()->GetMyPlayer(), quint8(5));
}

void TestTableHandlers::autoTopUpAnswer_data()
{
    QTest::addColumn<QByteArray>("result");
    QTest::addColumn<quint32>("amount");
    QTest::addColumn<QString>("key"); // empty: no box
    QTest::addColumn<int>("type");
    QTest::newRow("OKAY") << QByteArray("OKAY") << 500u << "AUTOTOPUP_SUCCESSFUL" << int(CMessageBox::TYPE_OK);
    // Success with an amount of 0 moved no chips, so it stays silent.
    QTest::newRow("OKAY of nothing") << QByteArray("OKAY") << 0u << "" << 0;
    QTest::newRow("FAIL") << QByteArray("FAIL") << 0u << "AUTOTOPUP_FAILED" << int(CMessageBox::TYPE_OK);
    QTest::newRow("NMNY offers the cashier")
        << QByteArray("NMNY") << 0u << "AUTOTOPUP_NOTENOUGHMONEY" << int(CMessageBox::TYPE_OKCASHIER);
    // An unknown result shows nothing even though its amount is not 0, but the packet still counts
    // as taken.
    QTest::newRow("other") << QByteArray("WHAT") << 10u << "" << 0;
}

// Follows an auto top-up answer to the end: the packet is taken, the right box appears, and
// clicking its button does what the box type promises.
void TestTableHandlers::autoTopUpAnswer()
{
    QFETCH(QByteArray, result);
    QFETCH(quint32, amount);
    QFETCH(QString, key);
    QFETCH(int, type);
    QVERIFY(m_pTable->Window()->ProcessPacket(
        CTableFixture::TablePacket(1001, "MTOP").Tag(result.constData()).U32(amount)));
    const SEffects e = Take();
    QCOMPARE(e.boxes.size(), key.isEmpty() ? 0 : 1);
    if (key.isEmpty())
        return;
    const CTranslationItem text = e.boxes.at(0).at(1).value<CTranslationItem>();
    QCOMPARE(text.GetTranslationKey(), key);
    QVERIFY(!text.GetTranslatedText().contains(NotTranslated));
    QCOMPARE(e.boxes.at(0).at(0).value<CTranslationItem>().GetTranslationKey(), QStringLiteral("AUTOTOPUP_DLG"));
    QCOMPARE(e.boxes.at(0).at(2).value<Qt::WindowModality>(), Qt::WindowModal);
    QCOMPARE(int(e.boxes.at(0).at(3).value<CMessageBox::EMessageBoxType>()), type);
    // The failure rows send 0, and no amount is looked for in their texts.
    if (amount)
        QCOMPARE(text.GetPlaceholders().value(QStringLiteral("#money#")).toString(),
                 Globals::MoneyToString(GlobalDefines::MONEYTYPE_PLAY, amount, true));

    // The box is on screen, owned by the window; the Cashier button of an
    // OK/Cashier box opens the cashier (web link 3), any other answer nothing.
    const QList<CMessageBox*> shown = m_pTable->Window()->findChildren<CMessageBox*>();
    QCOMPARE(shown.size(), 1);
    QVERIFY(shown.at(0)->GetController());
    // The click is made by calling the controller's slot with the button's object name, so no
    // mouse events or visible geometry are involved.
    const QString answer = type == CMessageBox::TYPE_OKCASHIER ? QStringLiteral("PB_MBCashier")
                                                                : QStringLiteral("PB_MBOK");
    shown.at(0)->GetController()->slot_PushButtonClicked(answer);
    if (type != CMessageBox::TYPE_OKCASHIER) {
        QVERIFY(Take().events.isEmpty());
        return;
    }
    // Read straight from the spy, because Take would reduce the event to its tags and lose the
    // data. The Take further up emptied the spy, so the one event here comes from the click.
    QCOMPARE(m_pEvents->size(), 1);
    const CEvent open = m_pEvents->at(0).at(0).value<CEvent>();
    QCOMPARE(open.Tag2Text(), QStringLiteral("WLID"));
    // The link number 3 as four bytes, lowest byte first. The size is given because the data
    // contains zeros.
    QCOMPARE(open.data, QByteArray("\x03\0\0\0", 4));
    // The same slot answered with OK must not open the cashier, so the count stays at 1.
    m_pTable->Window()->slot_MessageBoxNeedMoreMoney(CMessageBox::BUTTON_OK);
    QCOMPARE(m_pEvents->size(), 1);
}

// Play money answers carry no seat or table; the window takes them while its buy-in dialog is open
// and refuses them before it opens and after it closes.
void TestTableHandlers::playMoneyNeedsAnOpenBuyInDialog()
{
    Window* pWindow = m_pTable->Window();
    const QByteArray success = PlayMoneyAnswer("MPMG", 5000);
    const QByteArray failure = PlayMoneyAnswer("MPMR", KvTag("TMPM"));
    QVERIFY(!pWindow->ProcessCASHPacket(success));
    QVERIFY(pWindow->ProcessPacket(SeatOffer()));
    // A granted amount does not close the dialog: the failure sent next is still taken.
    QVERIFY(pWindow->ProcessCASHPacket(success));
    QVERIFY(pWindow->ProcessCASHPacket(failure));
    // Three packets that fail even with the dialog open: a foreign tag, half a tag, and 15 of the
    // 16 bytes.
    QVERIFY(!pWindow->ProcessCASHPacket(Bytes().Tag("ABAL").U32(1)));
    QVERIFY(!pWindow->ProcessCASHPacket(QByteArray("MP")));
    QVERIFY(!pWindow->ProcessCASHPacket(success.left(15)));
    // RBYS ends the rebuy and closes the dialog, so the answer accepted a moment ago is refused
    // now.
    QVERIFY(pWindow->ProcessPacket(CTableFixture::TablePacket(1001, "RBYS")));
    QVERIFY(!pWindow->ProcessCASHPacket(success));
    QStringList requests;
    // Binding the loop to a member of the returned value keeps the whole temporary alive until the
    // loop is over.
    for (const QList<QVariant>& a : Take().dialogs)
        requests << QString::number(a.at(0).value<Window::EDialogRequest>()) + QLatin1Char(' ')
                        + QString::fromLatin1(a.at(1).toByteArray().left(4));
    // Each entry is the request's number and the first four bytes of its record: open with the
    // seat offer, success, failure, and close with an empty record. The refused packets leave no
    // entry. The numbers are the enum's values, so reordering EDialogRequest breaks this list.
    QCOMPARE(requests, (QStringList{QStringLiteral("0 TMSG"), QStringLiteral("4 MPMG"), QStringLiteral("5 MPMR"),
                                    QStringLiteral("2 ")}));

    // Through the plug-in: group "CASH" for the window of the event's target.
    pWindow->ProcessPacket(SeatOffer());
    Take();
    m_pPlugin->ReceiveEvent(CEvent("CASH", "MPMG", 2, 1001, success));
    m_pPlugin->ReceiveEvent(CEvent("CASH", "MPMG", 2, 4242, success)); // no such window
    // One request for two events: the event for window 4242 went nowhere, and it may not have
    // created that window either.
    QCOMPARE(Take().dialogs.size(), 1);
    QVERIFY(!Window::IsExisting(4242));
}

void TestTableHandlers::offerEndsWithTheConnection_data()
{
    QTest::addColumn<QByteArray>("offer");
    QTest::addColumn<QString>("line");
    QTest::newRow("seat") << SeatOffer()
                          << QStringLiteral("The connection to the room was lost while this seat was offered to you, "
                                            "so the offer has ended. Click the seat again once the table is back.");
    QTest::newRow("rebuy") << RebuyOffer(500, 100)
                           << QStringLiteral("The connection to the room was lost while more chips were offered to "
                                             "you, so the offer has ended. Ask for them again once the table is "
                                             "back.");
}

void TestTableHandlers::offerEndsWithTheConnection()
{
    // The room drops its offer with the connection: the dialog goes at the
    // drop and says why, instead of an answer the room can only refuse.
    QFETCH(QByteArray, offer);
    QFETCH(QString, line);
    // With this limit the rebuy row, 100 of at most 500, opens the dialog. The seat row uses the
    // same setting.
    m_pTable->Model()->SetLimitType('N');
    Window* pWindow = m_pTable->Window();
    QVERIFY(pWindow->ProcessPacket(offer));
    // The guarded pointer turns null when the dialog is destroyed, so the test can follow the
    // object's end without touching a dead one.
    QPointer<CBuyInDialogController> pDialog = pWindow->GetBuyInDialog();
    QVERIFY(pDialog);
    Take();
    // Set up after the offer was handled, so it records just what the closing sends. Nothing may
    // go out, as a normal cancel to the room would be pointless without a connection.
    QSignalSpy sent(pWindow, &Window::signal_SendToServer);
    m_pPlugin->ConnectionStateChanged(EConnectionState::NotConnected);
    QVERIFY(!pWindow->IsBuyInDialogOpen());
    // The window gives the dialog up at once, but the object itself may be destroyed on a later
    // turn of the event loop, hence the wait.
    QTRY_VERIFY(!pDialog);
    const SEffects e = Take();
    QCOMPARE(e.boxes.size(), 1);
    QCOMPARE(e.boxes.at(0).at(1).value<CTranslationItem>().GetTranslatedText(), line);
    QCOMPARE(e.boxes.at(0).at(2).value<Qt::WindowModality>(), Qt::WindowModal);
    QCOMPARE(sent.count(), 0);
    QVERIFY(e.events.isEmpty());
}

void TestTableHandlers::moneyMovesAskTheCashier_data()
{
    QTest::addColumn<QByteArray>("group");
    QTest::addColumn<QByteArray>("packet");
    QTest::addColumn<bool>("asks");
    const quint32 id = CTableFixture::DefaultTableID;
    QTest::newRow("buy-in") << QByteArray("PKRT")
                            << QByteArray(CTableFixture::TablePacket(id, "BYNS").U8(3).U32(100).U32(0)) << true;
    QTest::newRow("rebuy") << QByteArray("PKRT") << QByteArray(CTableFixture::TablePacket(id, "RBYS").U32(500))
                           << true;
    // Granted while no dialog waits for it: the chips are the account's.
    QTest::newRow("more play chips") << QByteArray("CASH") << PlayMoneyAnswer("MPMG", 10000) << true;
    // Leaving a table counts as a money move as well, since the row expects the request after it.
    QTest::newRow("the table let go") << QByteArray("PKRT") << QByteArray(Bytes().Tag("TDOK").U32(id).Tag("PCTB"))
                                      << true;
    QTest::newRow("play chips refused") << QByteArray("CASH") << PlayMoneyAnswer("MPMR", KvTag("TMPM")) << false;
    QTest::newRow("buy-in refused") << QByteArray("PKRT") << ReasonPacket("BYNF", "NCSH", QByteArray(), true)
                                    << false;
}

// Whatever moved the account's money at a table, the lobby's balance is
// asked for again at once; refusals moved nothing.
void TestTableHandlers::moneyMovesAskTheCashier()
{
    QFETCH(QByteArray, group);
    QFETCH(QByteArray, packet);
    QFETCH(bool, asks);
    // The event's second tag is taken from the packet's first four bytes, as the plug-in sorts
    // events by tag. The origin is set to Server to mark it as an answer from the room.
    CEvent e(group.constData(), packet.left(4).constData(), 2, CTableFixture::DefaultTableID, packet);
    e.origin = EEventOrigin::Server;
    m_pPlugin->ReceiveEvent(e);
    QStringList events;
    // Take empties the spy at each call, and the waiting macro calls this repeatedly. The events
    // are therefore gathered outside the lambda, or an early one would be lost between two polls.
    const auto asked = [&] {
        events += Take().events;
        return events.count(QStringLiteral("P2ME/RQCI"));
    };
    if (asks) {
        QTRY_COMPARE_WITH_TIMEOUT(asked(), 1, 5000);
    } else {
        // A request opens with its login check at once, the request itself
        // on a later turn: neither came.
        QCoreApplication::processEvents();
        // A count of 0 alone could mean that the request is still waiting for its login check, so
        // the LGND event is excluded as well.
        QCOMPARE(asked(), 0);
        QVERIFY2(!events.contains(QStringLiteral("P2ME/LGND")), qPrintable(events.join(QLatin1Char(' '))));
    }
}

void TestTableHandlers::roomSeatAsksTheCashier_data()
{
    QTest::addColumn<QList<CEvent>>("events");
    QTest::addColumn<bool>("loggedIn");
    // After which event the one request goes; -1 for none.
    QTest::addColumn<int>("asksAfter");
    // Not the fixture's table, so the plug-in starts these rows without a window for it.
    const quint32 id = 77;
    const auto server = [](const QByteArray& packet) {
        CEvent e("PKRT", packet.left(4).constData(), 2, 0, packet);
        e.origin = EEventOrigin::Server;
        return e;
    };
    const CEvent seated = server(Bytes().Tag("ACTT").U32(id));
    const CEvent connected = server(Bytes().Tag("TCOK").U32(id));
    // This one is the client's own doing: it gets no server origin, and that is what separates a
    // table the player opened from a seat the room gave.
    const CEvent opened("PKRT", "OPEN", 0, 0, Bytes().U32(id).U8(1));
    // Asking belongs to the seat message, at index 0. The connection that follows must not ask a
    // second time.
    QTest::newRow("a quick seat, before the table is there") << QList<CEvent>{seated, connected} << true << 0;
    QTest::newRow("a quick seat at a table the client watches")
        << QList<CEvent>{opened, connected, seated} << true << 2;
    QTest::newRow("a table the player opened") << QList<CEvent>{opened, connected} << true << -1;
    QTest::newRow("a quick seat at table 0") << QList<CEvent>{server(Bytes().Tag("ACTT").U32(0))} << true << -1;
    QTest::newRow("an auto connect while nobody is logged in") << QList<CEvent>{seated, connected} << false << -1;
}

// The room seated the account by itself (a quick seat), paid the seat from
// its balance and asks the client to come: the lobby's balance is asked for
// again at once, as after a buy-in.
void TestTableHandlers::roomSeatAsksTheCashier()
{
    QFETCH(QList<CEvent>, events);
    QFETCH(bool, loggedIn);
    QFETCH(int, asksAfter);
    // init has logged "me" in for every row, so this row has to undo it before the first event.
    if (!loggedIn)
        CUserInfo::GetInstance()->SetLoggedIn(QString());
    QStringList sent;
    const auto asked = [&] {
        sent += Take().events;
        return sent.count(QStringLiteral("P2ME/RQCI"));
    };
    for (int i = 0; i < events.size(); ++i) {
        m_pPlugin->ReceiveEvent(events.at(i));
        if (i == asksAfter) {
            QTRY_COMPARE_WITH_TIMEOUT(asked(), 1, 5000);
        } else {
            QCoreApplication::processEvents();
            // The gathered count must be 0 before the asking event and stay 1 after it. With
            // asksAfter at 2, events 0 and 1 leave it at 0; with 0, event 1 still finds 1 and
            // would reveal a repeated request.
            QCOMPARE(asked(), asksAfter >= 0 && i > asksAfter ? 1 : 0);
        }
    }
    // Nothing asked, nobody asked to log in either.
    if (asksAfter < 0)
        QVERIFY2(!sent.contains(QStringLiteral("P2ME/LGND")), qPrintable(sent.join(QLatin1Char(' '))));
    // The events may have made a window for table 77, which the fixture does not own. Removing it
    // lets the next row start without one.
    CTableMainWindowController::DestroyInstance(77);
}

// ProcessMyTournInfo returns false even when it stores the standing, so the return value proves
// nothing and the model is what gets compared.
void TestTableHandlers::tournamentStanding()
{
    Window* pWindow = m_pTable->Window();
    CGameModel* m = m_pTable->Model();
    m->SetTournamentID(77);
    const QString before = DescribeModel(*m);
    QVERIFY(!pWindow->ProcessMyTournInfo(TournamentInfo(78))); // another tournament
    QCOMPARE(DescribeModel(*m), before);
    QLoggingCategory::setFilterRules(QStringLiteral("kestrova.table.engine.warning=false"));
    const QByteArray info = TournamentInfo(77);
    // All lengths from 0 to 31 of the 32 bytes. The model is compared once after the loop, since a
    // field stored by any of them would still show there.
    for (int length = 0; length < info.size(); ++length)
        QVERIFY(!pWindow->ProcessMyTournInfo(info.left(length)));
    QLoggingCategory::setFilterRules(QString());
    QCOMPARE(DescribeModel(*m), before);
    // Taken and stored, still false.
    QVERIFY(!pWindow->ProcessMyTournInfo(info));
    QCOMPARE(m->GetTournamentPlayerRank(), 3u);
    QCOMPARE(m->GetTournamentLeastStack(), 100u);
    QCOMPARE(m->GetTournamentLargestStack(), 9000u);
    QCOMPARE(m->GetTournamentAverageStack(), 2500u);

    // Through the plug-in, for an existing window only; nothing before the
    // table information.
    m->SetTournamentPlayerRank(0);
    // The rank was set to 0 just before, so a 3 can come from this event alone.
    m_pPlugin->ReceiveEvent(CEvent("PKRT", "CTIR", 2, 1001, info));
    QCOMPARE(m->GetTournamentPlayerRank(), 3u);
    m->SetTournamentPlayerRank(0);
    // Puts the window back to waiting for its table information. The same event that worked a
    // moment ago must now leave the rank at 0.
    pWindow->RequestTableInformation();
    m_pPlugin->ReceiveEvent(CEvent("PKRT", "CTIR", 2, 1001, info));
    QCOMPARE(m->GetTournamentPlayerRank(), 0u);
    m_pPlugin->ReceiveEvent(CEvent("PKRT", "CTIR", 2, 5151, info));
    QVERIFY(!Window::IsExisting(5151));
}

void TestTableHandlers::reservedSeatOffer_data()
{
    QTest::addColumn<QByteArray>("group");
    QTest::addColumn<int>("size");
    QTest::addColumn<bool>("offered");
    // An offer needs 49 bytes: 48 is refused, 49 and anything longer is taken. Both event groups
    // lead to the same signal.
    QTest::newRow("GLOB") << QByteArray("GLOB") << 49 << true;
    QTest::newRow("PKRT") << QByteArray("PKRT") << 49 << true;
    QTest::newRow("with more bytes") << QByteArray("GLOB") << 60 << true;
    QTest::newRow("short") << QByteArray("GLOB") << 48 << false;
    QTest::newRow("tag only") << QByteArray("PKRT") << 4 << false;
}

void TestTableHandlers::reservedSeatOffer()
{
    QFETCH(QByteArray, group);
    QFETCH(int, size);
    QFETCH(bool, offered);
    QSignalSpy offers(m_pPlugin.get(), &CPokerTableInterface::signal_ReservedSeatAvailable);
    QByteArray record = Bytes().Tag("SRSV").U32(1001).U16(30).U8(2).Latin1("Blue Room", 20).Tag("HOLD").U8('N').U8(
        'P');
    // Filler brings the record up to the wanted size, and the count is held at 0 when there is
    // nothing to add. For the smaller sizes truncate does the work: at 4 bytes just the tag
    // remains.
    record += QByteArray(size - record.size() > 0 ? size - record.size() : 0, '\x01');
    record.truncate(size);
    QLoggingCategory::setFilterRules(QStringLiteral("kestrova.table.engine.warning=false"));
    // The event has no target window. The plug-in answers it itself with a signal, and passes the
    // record on unchanged, surplus bytes included.
    m_pPlugin->ReceiveEvent(CEvent(group.constData(), "SRSV", 2, 0, record));
    QLoggingCategory::setFilterRules(QString());
    QCOMPARE(offers.size(), offered ? 1 : 0);
    if (offered)
        QCOMPARE(offers.at(0).at(0).toByteArray(), record);
}

// Results of the calls are ignored on purpose, because a random body can happen to be valid. What
// counts is that the window survives and that the own seat stays in range.
void TestTableHandlers::garbageAfterEveryTag()
{
    // Random bodies of every length up to 80 bytes behind each tag: read
    // within the packet or refused, and never a seat the table lacks.
    static const char* const tags[] = {"TSOK", "TSRF", "RBAV", "RBNA", "BYNS", "BYNF", "RBYS", "RBYF",
                                       "TRAV", "TRRS", "TCHT", "MTOP", "ATPR"};
    // A fixed seed gives the same bodies on every run, so a failure can be repeated.
    QRandomGenerator random(4711);
    Window* pWindow = m_pTable->Window();
    QLoggingCategory::setFilterRules(QStringLiteral("kestrova.table.engine.warning=false"));
    for (int round = 0; round < 40; ++round) {
        for (const char* tag : tags) {
            // bounded(81) yields 0 to 80. The array starts uninitialized and the loop below fills
            // every byte. With 13 tags and 40 rounds this makes 520 bodies.
            QByteArray body(int(random.bounded(81)), Qt::Uninitialized);
            for (char& c : body)
                c = char(random.bounded(256));
            pWindow->ProcessPacket(CTableFixture::TablePacket(1001, tag).Raw(body));
            // Table 0 gets the message past the table check, so the random bytes reach the kind,
            // flags and length. The added 1 allows the full body and keeps the bound above 0 when
            // the body is empty.
            QByteArray message = Bytes().Tag("CMSG").U32(0);
            message += body.left(int(random.bounded(body.size() + 1)));
            pWindow->ProcessPacket(message);
            pWindow->ProcessMyTournInfo(Bytes().Tag("CTIR").Raw(body));
            pWindow->ProcessCASHPacket(body);
            const quint8 mySeat = m_pTable->Model()->GetMyPlayer();
            // BYNS can carry any seat byte, so this is the check that catches an unchecked one.
            // The tag is printed to show which packet caused it.
            QVERIFY2(mySeat < CGameModel::MaxSeats || mySeat == CGameModel::NoSeat, tag);
        }
    }
    QLoggingCategory::setFilterRules(QString());
}

namespace {
// RecordDialog is a free function with no object to write to, so its records live here. They
// outlast a test, which is why the test clears them first.
QList<QPair<int, QByteArray>> s_lstAsked;

void RecordDialog(CTableMainWindowController*, CTableMainWindowController::EDialogRequest request,
                  const QByteArray& record)
{
    s_lstAsked << qMakePair(int(request), record);
}
} // namespace

// With a recorder in the seam an offer reaches it, and only it: no dialog is
// made. Taken out, the next offer makes the dialog again.
void TestTableHandlers::dialogRecorderInsteadOfDialogs()
{
    s_lstAsked.clear();
    Window* pWindow = m_pTable->Window();
    m_pTable->Model()->SetLimitType('N');
    // The opener stays in force until it is replaced, for every window that asks. The two results
    // are kept in variables and not checked until the opener is removed: a failed check would
    // leave the function and hand the recorder on to later tests.
    TableDialogSeam::SetOpener(&RecordDialog);
    const bool seatTaken = pWindow->ProcessPacket(SeatOffer());
    const bool rebuyTaken = pWindow->ProcessPacket(RebuyOffer(500, 100));
    TableDialogSeam::SetOpener(nullptr);
    QVERIFY(seatTaken && rebuyTaken);
    QCOMPARE(s_lstAsked.size(), 2);
    QCOMPARE(s_lstAsked.at(0).first, int(Window::DR_OpenBuyIn));
    QCOMPARE(s_lstAsked.at(0).second, SeatOffer());
    QCOMPARE(s_lstAsked.at(1).first, int(Window::DR_OpenRebuy));
    // The window still announces both requests by signal; the recorder replaces the making of the
    // dialog, not the announcement.
    QCOMPARE(Take().dialogs.size(), 2);
    QVERIFY(!pWindow->GetBuyInDialog());

    QVERIFY(pWindow->ProcessPacket(SeatOffer()));
    // Still two entries, so the third offer did not reach the recorder and went to a real dialog
    // instead.
    QCOMPARE(s_lstAsked.size(), 2);
    QVERIFY(pWindow->GetBuyInDialog());
}

// Supplies main with an application object and runs the private slots. The moc file is included
// below because the class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(TestTableHandlers)
#include "tst_tablehandlers.moc"
