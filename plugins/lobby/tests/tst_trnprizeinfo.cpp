// The prize structure: "TPSR" read field by field and bounded by its
// payload, the rows' texts, the dialog with the real plug-in object, and the
// tournament lobby giving the reply to the instance that asked.
#include "CListModel.h"
#include "CPrizeList.h"
#include "CTableView.h"
#include "CTrnLobbyController.h"
#include "CTrnPrizeInfoController.h"
#include "CTrnPrizeInfoView.h"
#include "CUserInfo.h"
#include "CWireWriter.h"
#include "GlobalsMoney.h"
#include "LobbyFixture.h"
#include "LobbyTestSetup.h"
#include "TrnLobbyFixtures.h"
#include "TrnRegistrationPackets.h"

#include <QAbstractItemModelTester>
#include <QLabel>
#include <QSignalSpy>
#include <QtTest>

#include <climits>

using namespace LobbyTestSetup;
using TrnLobbyFixtures::Reply;
using TrnRegistrationPackets::SPrizeStructure;

namespace {
// Its four bytes all differ, so a wrong byte order would show. On the wire it stands as 04 03 02
// 01, which prizeButton() checks.
constexpr quint32 Trn = 0x01020304;

// One prize row as it is sent: the places from first to last, a signed amount and a text. The
// length is kept apart from the text so that a test can send one that does not fit.
struct SEntry
{
    quint16 first;
    quint16 last;
    qint32 amount;
    QByteArray text;
    int length; // -1: the text's size
};

// Builds a reply whose head is 21 bytes: tag 4, id 4, players 2, pool 4, money type 1, flag 1, two
// counts of 2 each and the number of entries 1. Each entry adds 9 bytes and its text. A count of
// -1 writes the true number of entries; another value lets the reply claim more or fewer than it
// holds.
QByteArray Tpsr(const QList<SEntry>& entries, int count = -1, quint32 id = Trn, bool counts = true)
{
    CWireWriter w;
    w.WriteTag("TPSR").WriteU32(id).WriteU16(120).WriteU32(654321).WriteU8('R').WriteU8(counts ? 1 : 0).WriteU16(33)
        .WriteU16(44).WriteU8(quint8(count < 0 ? entries.size() : count));
    for (const SEntry& e : entries)
        w.WriteU16(e.first).WriteU16(e.last).WriteI32(e.amount).WriteU8(quint8(e.length < 0 ? e.text.size() : e.length))
            .WriteBytes(e.text);
    return w.Data();
}

// Uses money type 'R', the one Tpsr() writes, so the expected texts match what the dialog makes of
// the reply.
QString Money(quint32 value)
{
    return Globals::MoneyToString('R', value, true);
}
} // namespace

// One fixture is opened for the whole run, and init() and cleanup() start and stop the lobby
// around every data row. The tests at the start use the reader, the row texts and the dialog
// directly; the last two send events through the lobby and look at the large and small instances.
class TestTrnPrizeInfo : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void reader_data();
    void reader();
    void rowTexts_data();
    void rowTexts();
    void dialogShows();
    void secondReplyAddsRows();
    void everyPrefix();
    void beforeAnyReply();
    void lobbyGivesTheAsker();
    void prizeButton();

private:
    CLobbyFixture m_Fixture;
    // Records the events the lobby sends. It watches the object that m_Fixture.Start() provides,
    // so it is made after Start() and dropped before Stop().
    std::unique_ptr<QSignalSpy> m_pSent;
};

void TestTrnPrizeInfo::initTestCase()
{
    QVERIFY(m_Fixture.Open());
}

void TestTrnPrizeInfo::init()
{
    m_Fixture.Start();
    m_pSent.reset(new QSignalSpy(m_Fixture.Lobby(), &CPluginInterfaceFunctions::signal_SendEvent));
}

void TestTrnPrizeInfo::cleanup()
{
    m_pSent.reset();
    CloseMessageBoxes();
    CTrnLobbyController::ShowTournamentInfo(0);
    CTrnLobbyController::DestroyInstances();
    m_Fixture.Stop();
    // The large instance may still exist for a while after the calls above. Waiting for it keeps
    // the next test from finding it through GetLargeInstance().
    QTRY_VERIFY_WITH_TIMEOUT(!CTrnLobbyController::GetLargeInstance(), 10000);
}

void TestTrnPrizeInfo::cleanupTestCase()
{
    m_Fixture.Close();
}

// A reply is refused for a wrong tag or a head that is not whole. Beyond that it is taken, with as
// many entries as the count allows and the bytes hold.
void TestTrnPrizeInfo::reader_data()
{
    QTest::addColumn<QByteArray>("payload");
    QTest::addColumn<bool>("taken");
    QTest::addColumn<int>("entries");
    QTest::addColumn<QString>("lastText");
    const QList<SEntry> three = {{1, 1, 500, "", -1}, {2, 3, 0, "ticket", -1}, {4, 6, -500, "seat", -1}};
    QTest::newRow("N = 0") << Tpsr({}) << true << 0 << "";
    QTest::newRow("three entries") << Tpsr(three) << true << 3 << "seat";
    QTest::newRow("20 bytes: refused") << Tpsr({}).left(20) << false << 0 << "";
    QTest::newRow("N says 9, three are there") << Tpsr(three, 9) << true << 3 << "seat";
    QTest::newRow("N says 2 of three") << Tpsr(three, 2) << true << 2 << "ticket";
    // The last entry has 9 bytes of its own head and 4 of "seat". Without 8 of these 13 there are
    // 5 left, too few for its head, so two entries remain.
    QTest::newRow("the last entry cut in its head") << Tpsr(three).left(Tpsr(three).size() - 8) << true << 2
                                                    << "ticket";
    // The length says 200 and 3 bytes follow. The entry is dropped whole, not given the shorter
    // text, and the reply itself still counts as read.
    QTest::newRow("L past the end") << Tpsr({{1, 1, 5, "abc", 200}}) << true << 0 << "";
    // The text ends at the zero byte, but the reader has to move on by the full length of 5.
    // Moving on by 2 would take the next entry from the wrong place.
    QTest::newRow("a zero byte ends the text, the next entry still follows")
        << Tpsr({{1, 1, 5, QByteArray("ab\0cd", 5), -1}, {2, 2, 6, "x", -1}}) << true << 2 << "x";
    QTest::newRow("another tag") << QByteArray("TPSX") + Tpsr({}).mid(4) << false << 0 << "";
}

void TestTrnPrizeInfo::reader()
{
    QFETCH(QByteArray, payload);
    QFETCH(bool, taken);
    QFETCH(int, entries);
    QFETCH(QString, lastText);
    SPrizeStructure prizes;
    QCOMPARE(SPrizeStructure::Read(payload, prizes), taken);
    // Compared before the return below: a refused reply must leave no entries behind.
    QCOMPARE(prizes.entries.size(), entries);
    if (!taken)
        return;
    QCOMPARE(prizes.tournamentID, Trn);
    QCOMPARE(prizes.totalPlayers, quint16(120));
    QCOMPARE(prizes.prizePool, 654321u);
    QCOMPARE(prizes.moneyType, 'R');
    QVERIFY(prizes.showRebuyCounts);
    QCOMPARE(prizes.rebuyCount, quint16(33));
    QCOMPARE(prizes.addonCount, quint16(44));
    if (entries > 0)
        QCOMPARE(prizes.entries.last().text, lastText);
    // The column holds the last entry's text. In this row the shortened text is the first entry's,
    // so it is checked apart.
    if (QTest::currentDataTag() == QLatin1String("a zero byte ends the text, the next entry still follows"))
        QCOMPARE(prizes.entries.first().text, QStringLiteral("ab"));
}

// Equal places show one number, others a range. A positive amount stands before the text with a
// blank between, 0 is left out, and a negative one follows the text in brackets without its sign.
void TestTrnPrizeInfo::rowTexts_data()
{
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("last");
    QTest::addColumn<int>("amount");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("places");
    QTest::addColumn<QString>("prize");
    QTest::newRow("1:, 500") << 1 << 1 << 500 << "" << "1:" << Money(500);
    QTest::newRow("4 - 6:, 500 and a text") << 4 << 6 << 500 << "+ ticket" << "4 - 6:" << Money(500) + " + ticket";
    QTest::newRow("0 with a text: the text") << 7 << 7 << 0 << "ticket" << "7:" << "ticket";
    QTest::newRow("0 without text: nothing") << 7 << 7 << 0 << "" << "7:" << "";
    QTest::newRow("-500 with a text") << 8 << 9 << -500 << "seat" << "8 - 9:" << "seat (" + Money(500) + ")";
    QTest::newRow("-500 alone") << 8 << 8 << -500 << "" << "8:" << "(" + Money(500) + ")";
    // The amount without its sign, 2147483648, does not fit a signed 32-bit number. PrizeText()
    // has to get there without negating it as an int, which would overflow.
    QTest::newRow("the lowest 32-bit value") << 1 << 1 << INT_MIN << "" << "1:" << "(" + Money(2147483648u) + ")";
    QTest::newRow("places up to 65535") << 65535 << 65535 << 1 << "" << "65535:" << Money(1);
}

void TestTrnPrizeInfo::rowTexts()
{
    QFETCH(int, first);
    QFETCH(int, last);
    QFETCH(int, amount);
    QFETCH(QString, text);
    QFETCH(QString, places);
    QFETCH(QString, prize);
    QCOMPARE(CPrizeItem::PlacesText(quint16(first), quint16(last)), places);
    QCOMPARE(CPrizeItem::PrizeText(amount, 'R', text), prize);
    // The row as the list shows it.
    CPrizeList list;
    // The two static functions are checked above; this shows that column 0 uses the one and column
    // 1 the other.
    list.AddPrize(0, new CPrizeItem(0, quint16(first), quint16(last), amount, 'R', text));
    QCOMPARE(list.GetModel()->rowCount(), 1);
    QCOMPARE(list.GetModel()->index(0, 0).data().toString(), places);
    QCOMPARE(list.GetModel()->index(0, 1).data().toString(), prize);
}

void TestTrnPrizeInfo::dialogShows()
{
    QWidget parent;
    // Opened for tournament 55 while the reply below is for Trn, so the title check can tell the
    // two apart. The QPointer turns null once the dialog is deleted, which the end of the test
    // waits for.
    QPointer<CTrnPrizeInfoController> pDialog = new CTrnPrizeInfoController(55, &parent, &parent);
    QVERIFY(pDialog->IsWindowVisible());
    QAbstractItemModelTester tester(pDialog->PrizeList().GetModel(),
                                    QAbstractItemModelTester::FailureReportingMode::QtTest);
    QVERIFY(pDialog->ProcessEvents(Reply(Tpsr({{1, 1, 500, "", -1}, {2, 4, -500, "seat", -1}}), Trn)));
    CTrnPrizeInfoView* pView = pDialog->GetView();
    auto text = [pView](const char* name) {
        auto* pLabel = qobject_cast<QLabel*>(pView->Widget(QLatin1String(name)));
        return pLabel ? pLabel->text() : QStringLiteral("<none>");
    };
    QCOMPARE(text("LB_PlayerCountAmount"), QStringLiteral("120"));
    QCOMPARE(text("LB_PrizePoolAmount"), Money(654321));
    QCOMPARE(text("LB_RebuysAmount"), QStringLiteral("33"));
    QCOMPARE(text("LB_AddonsAmount"), QStringLiteral("44"));
    // The title names the reply's tournament, not the one asked for.
    QVERIFY2(pDialog->GetWindowTitle().GetTranslatedText().contains(QString::number(Trn)),
             qPrintable(pDialog->GetWindowTitle().GetTranslatedText()));
    CTableView* pTable = pView->PrizesView();
    QVERIFY(pTable);
    QCOMPARE(pTable->model(), pDialog->PrizeList().GetModel());
    QCOMPARE(pTable->model()->rowCount(), 2);
    QCOMPARE(pTable->model()->index(1, 0).data().toString(), QStringLiteral("2 - 4:"));
    // Without the flag the counts are not written.
    QVERIFY(pDialog->ProcessEvents(Reply(Tpsr({}, -1, Trn, false), Trn)));
    QCOMPARE(text("LB_RebuysAmount"), QStringLiteral("33"));
    // Goes the way of a click on the close button. The dialog must then delete itself, and as that
    // may need the event loop the test waits up to 5 seconds.
    pDialog->slot_PushButtonClicked(QStringLiteral("PB_Close"));
    QVERIFY(WaitUntil([&pDialog] { return !pDialog; }, 5000));
}

// A dialog adds the rows of each reply to those it has: 1 row and then 2 make 3, even though both
// replies have an entry for place 1. Its id follows the latest payload, here 77, although both
// events were made with Trn. A caller that wants a clean table needs a new dialog, which is what
// the lobby makes.
void TestTrnPrizeInfo::secondReplyAddsRows()
{
    QWidget parent;
    auto* pDialog = new CTrnPrizeInfoController(Trn, &parent, &parent);
    QVERIFY(pDialog->ProcessEvents(Reply(Tpsr({{1, 1, 500, "", -1}}), Trn)));
    QVERIFY(pDialog->ProcessEvents(Reply(Tpsr({{1, 1, 700, "", -1}, {2, 2, 300, "", -1}}, -1, 77), Trn)));
    CListModel* pModel = pDialog->PrizeList().GetModel();
    QCOMPARE(pModel->rowCount(), 3);
    QCOMPARE(pModel->index(0, 1).data().toString(), Money(500));
    QCOMPARE(pModel->index(2, 1).data().toString(), Money(300));
    QCOMPARE(pDialog->GetID(), 77u);
}

void TestTrnPrizeInfo::everyPrefix()
{
    QWidget parent;
    auto* pDialog = new CTrnPrizeInfoController(Trn, &parent, &parent);
    // 21 bytes of head, 9 for the entry without text and 13 for the one with "seat": 43 in all.
    // Prefixes of 21 to 29 bytes give no row, 30 to 42 give one, and 43 gives both.
    const QByteArray whole = Tpsr({{1, 1, 500, "", -1}, {2, 3, -7, "seat", -1}});
    int lastRows = 0;
    for (int cut = 0; cut <= whole.size(); ++cut) {
        // A new dialog for each length, because one that is used again would add up the rows of
        // all prefixes.
        CTrnPrizeInfoController fresh(Trn, &parent, &parent);
        QCOMPARE(fresh.ProcessEvents(Reply(whole.left(cut), Trn)), cut >= SPrizeStructure::HeadSize);
        const int rows = fresh.PrizeList().GetModel()->rowCount();
        // Rows only grow with the bytes, one whole entry at a time.
        QVERIFY(rows >= lastRows && rows <= 2);
        lastRows = rows;
    }
    QCOMPARE(lastRows, 2);
    QVERIFY(!pDialog->ProcessEvents(Reply(QByteArray("TPSR"), Trn)));
    // Long enough in every part, so it is the tag alone that gets it refused.
    QVERIFY(!pDialog->ProcessEvents(Reply(QByteArray("IRTO") + whole.mid(4), Trn)));
}

void TestTrnPrizeInfo::beforeAnyReply()
{
    QWidget parent;
    CTrnPrizeInfoController dialog(Trn, &parent, &parent);
    auto* pLabel = qobject_cast<QLabel*>(dialog.GetView()->Widget(QStringLiteral("LB_PlayerCountAmount")));
    QVERIFY(pLabel);
    QCOMPARE(pLabel->text(), QStringLiteral("0"));
    // The dialog was made with Trn and still reports 0: the id is set by a reply and not by the
    // constructor.
    QCOMPARE(dialog.GetID(), 0u);
}

// Both instances show the same tournament, and the reply does not say which of them asked. The
// lobby has to go by the latest RequestPrizeStructure(): its dialog opens there and a dialog open
// in the other instance closes.
void TestTrnPrizeInfo::lobbyGivesTheAsker()
{
    m_Fixture.Lobby()->CreateLobby();
    CTrnLobbyController::OpenTournament(Trn, nullptr);
    CTrnLobbyController* pLarge = CTrnLobbyController::GetLargeInstance();
    CTrnLobbyController::ShowTournamentInfo(Trn);
    CTrnLobbyController* pSmall = CTrnLobbyController::GetSmallInstance();
    QVERIFY(pLarge && pSmall);
    // The large window asked.
    pLarge->RequestPrizeStructure();
    m_Fixture.Lobby()->ReceiveEvent(Reply(Tpsr({{1, 1, 500, "", -1}}), Trn));
    QPointer<CTrnPrizeInfoController> pFirst = pLarge->GetPrizeInfoDialog();
    QVERIFY(pFirst);
    QVERIFY(pFirst->IsWindowVisible());
    QVERIFY(!pSmall->GetPrizeInfoDialog());
    // Again: a new dialog replaces the open one.
    m_Fixture.Lobby()->ReceiveEvent(Reply(Tpsr({{1, 1, 600, "", -1}}), Trn));
    QVERIFY(pLarge->GetPrizeInfoDialog());
    // The new dialog is there at once, while the old one may be deleted a little later. That is
    // why the pointer is compared first and the deletion waited for after.
    QVERIFY(pLarge->GetPrizeInfoDialog() != pFirst);
    QVERIFY(WaitUntil([&pFirst] { return !pFirst; }, 5000));
    // The small view asks: the large window only closes its dialog.
    pSmall->RequestPrizeStructure();
    // Kept before the reply comes, since afterwards the large window no longer hands its dialog
    // out and the deletion could not be followed.
    QPointer<CTrnPrizeInfoController> pSecond = pLarge->GetPrizeInfoDialog();
    m_Fixture.Lobby()->ReceiveEvent(Reply(Tpsr({{1, 1, 700, "", -1}}), Trn));
    QVERIFY(!pLarge->GetPrizeInfoDialog());
    QVERIFY(pSmall->GetPrizeInfoDialog());
    QCOMPARE(pSmall->GetPrizeInfoDialog()->PrizeList().GetModel()->index(0, 1).data().toString(), Money(700));
    QVERIFY(WaitUntil([&pSecond] { return !pSecond; }, 5000));
    // Another tournament's reply reaches neither.
    QPointer<CTrnPrizeInfoController> pThird = pSmall->GetPrizeInfoDialog();
    // Both the payload and the event carry 99, so neither instance matches. The small view must
    // keep the same dialog, not one like it.
    m_Fixture.Lobby()->ReceiveEvent(Reply(Tpsr({}, -1, 99), 99));
    QCOMPARE(pSmall->GetPrizeInfoDialog(), pThird.data());
}

void TestTrnPrizeInfo::prizeButton()
{
    CTrnLobbyController::OpenTournament(Trn, nullptr);
    CTrnLobbyController* pLarge = CTrnLobbyController::GetLargeInstance();
    QVERIFY(pLarge);
    // No prize structure yet: a box, nothing asked.
    pLarge->slot_PushButtonClicked(QStringLiteral("PB_PrizeInfo"));
    QCOMPARE(SentPackets(Events(*m_pSent), "RTPS").size(), 0);
    QVERIFY(!ShownMessageBox().isEmpty());
    // The box is closed here so that the second click starts without one.
    CloseMessageBoxes();
    TrnLobbyFixtures::SDetailed d;
    d.status = 4;
    CEvent detailed = Reply(TrnLobbyFixtures::Tdia(d), Trn);
    // The detailed reply sets the instance's PrizeAvailable member, and with it the same button
    // sends the request that it held back before.
    m_Fixture.Lobby()->ReceiveEvent(detailed);
    QVERIFY(pLarge->Member(QStringLiteral("PrizeAvailable")).toBool());
    pLarge->slot_PushButtonClicked(QStringLiteral("PB_PrizeInfo"));
    const QList<SSentPacket> asked = SentPackets(Events(*m_pSent), "RTPS");
    QCOMPARE(asked.size(), 1);
    // The tag and then the tournament id with its lowest byte first. The size 8 is given so that
    // the comparison covers exactly these bytes.
    QCOMPARE(asked.at(0).payload, QByteArray("RTPS\x04\x03\x02\x01", 8));
    QCOMPARE(gTrnLobbyType, 1);
}

QTEST_MAIN(TestTrnPrizeInfo)
#include "tst_trnprizeinfo.moc"
