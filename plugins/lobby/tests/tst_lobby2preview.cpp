// The second-generation lobby's table preview with the real plug-in object:
// the seats of the selected table from the server's player list, a free
// seat's click, the table theme's layout, and the waiting tab's table.
#include "CListWaitingRow.h"
#include "CListWaitingTable.h"
#include "CLobbyDataController.h"
#include "CLobbyPokerTablePreviewModel.h"
#include "CModelPokerTablePreviewSeat.h"
#include "CPlayerModel.h"
#include "CPokerLobbyInterface.h"
#include "CPokerTableConfig.h"
#include "CTableWidgetModel.h"
#include "CTranslationItem.h"
#include "CUserInfo.h"
#include "CWaitingListPlayerItem.h"
#include "CWireReader.h"
#include "LobbyFixture.h"
#include "LobbyTestSetup.h"
#include "SelectedTableFixture.h"
#include "SignalHelpers.h"

#include <QAbstractItemModelTester>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using namespace LobbyTestSetup;
using namespace SelectedTable;

namespace {
// Cached in initTestCase with twelve seats, two more than the ten the preview shows.
constexpr quint32 Twelve = 0x0600;

// Goes through the same key lookup as the tool tips it is compared with, so the expected text
// holds in whatever language is loaded.
QString SeatMeText()
{
    CTranslationItem text;
    text.SetTranslationKey(QStringLiteral("QL_SEATME"), QStringLiteral("QLOB"));
    return text.GetTranslatedText();
}

// The seat-me requests among the events: "table/mode/seat".
QStringList SeatRequests(const QList<CEvent>& events)
{
    QStringList requests;
    for (const CEvent& e : events) {
        // Other events are skipped before their data is read, because their payloads need not have
        // this layout.
        if (e.Tag1Text() != QLatin1String("PKRT") || e.Tag2Text() != QLatin1String("OPEN"))
            continue;
        // The reader moves forward with each call, so the fields must be read in wire order: four
        // bytes of table id, then mode and seat with one byte each.
        CWireReader reader(e.data);
        const quint32 table = reader.ReadU32();
        const quint8 mode = reader.ReadU8();
        const quint8 seat = reader.ReadU8();
        // The table id is written in base 16, mode and seat in decimal: table 0x100, mode 4, seat
        // 2 gives "100/4/2".
        requests << QStringLiteral("%1/%2/%3").arg(table, 0, 16).arg(mode).arg(seat);
    }
    return requests;
}

// Always reads column 0, because the role and not the column picks the value. An invalid variant
// comes back as an empty string, so a missing value and an empty one look alike here.
QString Cell(CModelAbstractTable& table, int row, int role)
{
    return table.data(table.index(row, 0), role).toString();
}
} // namespace

class TestLobby2Preview : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void seatsOfTheTable();
    void freeSeatClicked();
    void twelveSeatsShowTen();
    void oldSeatsGoLater();
    void tableConfigChange();
    void waitingTabSameReply();
    void withoutTable();
    void tabsCaptionedBeforeTheFirstTable();

    void waitingRows();
    void noteMarker();
    void anotherTableClearsFirst();

private:
    // Looked up on each call, so no test keeps a table pointer across the fixture's Stop and
    // Start.
    CTableWidgetModel* Table() { return m_Fixture.Lobby()->GetDataController()->GetTableWidgetModel(); }
    // Hands a player list straight to the table model, with no server round trip. Seated and
    // waiting players travel in one message. Tests call SetID with the same table first, so that
    // the answer belongs to the selected table.
    void Answer(quint32 table, const QList<SSeat>& seated, const QList<QByteArray>& waiting = {})
    {
        Table()->ProcessEvent(Event("PWLS", Pwls(table, seated, waiting)));
    }

    // Declared first and so destroyed last: the spy and the preview both refer to objects reached
    // through the fixture.
    CLobbyFixture m_Fixture;
    std::unique_ptr<QSignalSpy> m_pSent;
    std::unique_ptr<CLobbyPokerTablePreviewModel> m_pPreview;
};

void TestLobby2Preview::initTestCase()
{
    QVERIFY(m_Fixture.Open());
    // The seat counts given here are what the tests later expect, such as six shown seats for
    // TableA.
    Cache(TableA, 6, QStringLiteral("Aurora <b>6</b>"));
    Cache(TableB, 4, QStringLiteral("Bell"));
    Cache(Twelve, 12, QStringLiteral("Twelve"));
}

void TestLobby2Preview::init()
{
    m_Fixture.Start();
    // Each test gets a new spy and a new preview, so neither sent events nor seats carry over from
    // the test before.
    m_pSent.reset(new QSignalSpy(m_Fixture.Lobby(), &CPluginInterfaceFunctions::signal_SendEvent));
    m_pPreview.reset(new CLobbyPokerTablePreviewModel);
    m_pPreview->SetTableWidget(Table());
}

void TestLobby2Preview::cleanup()
{
    // The reverse of init: the preview lets go of the table model, and the spy of the lobby,
    // before the fixture stops.
    m_pPreview.reset();
    m_pSent.reset();
    m_Fixture.Stop();
}

void TestLobby2Preview::cleanupTestCase()
{
    m_Fixture.Close();
}

void TestLobby2Preview::seatsOfTheTable()
{
    Table()->SetID(TableA);
    // Each entry is seat, nickname and money. Money is in hundredths, so 150 has to show up as
    // 1.50 below.
    Answer(TableA, {{0, "ann <i>", 150}, {3, "bob", 2000}});
    QCOMPARE(m_pPreview->GetShownSeats(), 6);
    QCOMPARE(m_pPreview->GetPTP_PokerPlayers()->GetSeatList()->GetModel().size(), 6);
    // The configuration decides whether taken seats are drawn as boxes, so the expectations follow
    // it. With boxes, seats 0 and 3 show a box and hide their button; without them, all six
    // buttons stay visible and no box does.
    const bool boxes = CPokerTableConfig::GetInstance()->UsePlayerBoxes();
    for (int i = 0; i < 6; ++i) {
        CModelPokerTablePreviewSeat* pSeat = m_pPreview->GetSeat(i);
        QVERIFY(pSeat);
        const bool taken = i == 0 || i == 3;
        QCOMPARE(pSeat->GetSeatButton()->IsEnabled(), !taken);
        QCOMPARE(pSeat->GetBox()->IsVisible(), boxes && taken);
        QCOMPARE(pSeat->GetSeatButton()->IsVisible(), !boxes || !taken);
        if (!taken) {
            QCOMPARE(pSeat->GetToolTip()->GetTranslatedText(), SeatMeText());
            QVERIFY(pSeat->GetPlayerName()->GetTranslatedText().isEmpty());
            QVERIFY(pSeat->GetPlayerMoney()->GetTranslatedText().isEmpty());
        }
    }
    // Nicknames stay as the server sent them: plain text, no key.
    CModelPokerTablePreviewSeat* pAnn = m_pPreview->GetSeat(0);
    QCOMPARE(pAnn->GetPlayerName()->GetTranslatedText(), QStringLiteral("ann <i>"));
    QVERIFY(pAnn->GetPlayerName()->GetTranslationKey().isEmpty());
    const QString money = pAnn->GetPlayerMoney()->GetTranslatedText();
    // Only the number is checked; whatever else the money text holds is left open.
    QVERIFY(money.contains(QLatin1String("1.50")));
    // The tool tip joins name and money with a line break, and the name keeps its angle brackets
    // here too.
    QCOMPARE(pAnn->GetToolTip()->GetTranslatedText(), QStringLiteral("ann <i>\n") + money);
    QCOMPARE(m_pPreview->GetSeat(3)->GetPlayerName()->GetTranslatedText(), QStringLiteral("bob"));
    // Both tab buttons carry the table model's counts.
    QCOMPARE(m_pPreview->GetPTP_PokerPlayers()->GetPlayersButton()->GetTranslatedText(),
             Table()->GetPlayerCountText()->GetTranslatedText());
    QVERIFY(m_pPreview->GetPTP_PokerPlayers()->GetPlayersButton()->IsChecked());
    QCOMPARE(m_pPreview->GetTableNameLabel(), Table()->GetNameLabel());
    // The five pictures come from the table theme's preview folder.
    QVERIFY(m_pPreview->GetPTP_PokerPlayers()->GetEmptySeat().endsWith(QLatin1String("/pics/previewwidget/empty.png")));
    QVERIFY(m_pPreview->GetPTP_PokerPlayers()->GetUsedSeat().startsWith(QLatin1String("file:///")));
}

void TestLobby2Preview::freeSeatClicked()
{
    // This name lets the table model find the player's own seat once "zed" turns up in the second
    // list.
    CUserInfo::GetInstance()->SetLoggedIn(QStringLiteral("zed"));
    Table()->SetID(TableA);
    Answer(TableA, {{0, "ann", 150}, {3, "bob", 2000}});
    m_pSent->clear();
    m_pPreview->GetSeat(2)->seatClicked(2);
    // Waits up to five seconds, so the request may be sent from the event loop instead of within
    // the click.
    QTRY_COMPARE_WITH_TIMEOUT(SeatRequests(Events(*m_pSent)), QStringList{"100/4/2"}, 5000);

    // A taken seat, and seats the table does not have, ask nothing.
    m_pSent->clear();
    m_pPreview->GetSeat(0)->seatClicked(0);
    // Six is one past the last seat, since TableA has seats 0 to 5. The -1 and 255 below belong
    // together: the seat travels as one unsigned byte, where -1 would turn into 255.
    m_pPreview->slot_SeatClicked(6);
    m_pPreview->slot_SeatClicked(-1);
    m_pPreview->slot_SeatClicked(255);
    // Lets queued work run first; otherwise a request sent late would escape the check for none.
    SpinEventLoop();
    QCOMPARE(SeatRequests(Events(*m_pSent)), QStringList());

    // Seated at the table: a free seat's click does nothing.
    Answer(TableA, {{0, "ann", 150}, {4, "zed", 900}});
    QCOMPARE(int(Table()->GetMyPlayerPos()), 4);
    m_pSent->clear();
    m_pPreview->GetSeat(2)->seatClicked(2);
    SpinEventLoop();
    QCOMPARE(SeatRequests(Events(*m_pSent)), QStringList());
}

void TestLobby2Preview::twelveSeatsShowTen()
{
    Table()->SetID(Twelve);
    // Seat 11 lies outside the ten shown, seat 1 inside.
    Answer(Twelve, {{11, "far", 1}, {1, "near", 1}});
    QCOMPARE(m_pPreview->GetShownSeats(), 10);
    // The preview holds its own limit, whatever the table model reports.
    Table()->SetSeatCount(12);
    // Emitted by hand, so the check does not depend on the setter announcing the new count.
    emit Table()->signal_InfoChanged();
    QCOMPARE(m_pPreview->GetShownSeats(), 10);
    QCOMPARE(m_pPreview->GetPTP_PokerPlayers()->GetSeatList()->GetModel().size(), 10);
    m_pSent->clear();
    m_pPreview->slot_SeatClicked(11);
    SpinEventLoop();
    QCOMPARE(SeatRequests(Events(*m_pSent)), QStringList());
}

void TestLobby2Preview::oldSeatsGoLater()
{
    Table()->SetID(TableA);
    Answer(TableA, {{0, "ann", 150}});
    // QPointer turns null when the seat is deleted, so its end can be watched without touching
    // freed memory.
    QPointer<CModelPokerTablePreviewSeat> pOld = m_pPreview->GetSeat(0);
    QVERIFY(pOld);
    bool oldAliveAtAnnouncement = false;
    // The flag is taken at the moment of the announcement, when views may still hold the old
    // seats. If the model announces more than once, the last announcement counts.
    connect(m_pPreview->GetPTP_PokerPlayers()->GetSeatList(), &CModelList::signal_propModelChanged, this,
            [&] { oldAliveAtAnnouncement = !pOld.isNull(); });
    Answer(TableA, {{1, "bob", 150}});
    QVERIFY(oldAliveAtAnnouncement);
    // A new player list brings new seat objects instead of refilling the old ones.
    QVERIFY(m_pPreview->GetSeat(0) != pOld.data());
    QCOMPARE(m_pPreview->GetSeat(1)->GetPlayerName()->GetTranslatedText(), QStringLiteral("bob"));
    // The old seat must still go away in the end; the wait runs the event loop that a deferred
    // deletion needs.
    QTRY_VERIFY_WITH_TIMEOUT(pOld.isNull(), 5000);
}

void TestLobby2Preview::tableConfigChange()
{
    Table()->SetID(TableA);
    Answer(TableA, {{0, "ann", 150}, {3, "bob", 2000}});
    CPokerTableConfig* pConfig = CPokerTableConfig::GetInstance();
    // Kept to show that a configuration change moves the existing seats, whereas a new player list
    // replaces them.
    QList<QPointer<CModelPokerTablePreviewSeat>> seats;
    for (int i = 0; i < 6; ++i)
        seats << m_pPreview->GetSeat(i);
    for (int i = 0; i < 6; ++i) {
        // Values no layout would give, so the checks below pass only if position and width are
        // really written again. The "stale" picture path serves the same purpose.
        seats.at(i)->SetX(-500);
        seats.at(i)->SetWidth(1);
    }
    m_pPreview->GetPTP_PokerPlayers()->SetEmptySeat(QStringLiteral("stale"));
    emit pConfig->signal_TableConfigChanged();
    const bool boxes = pConfig->UsePlayerBoxes();
    for (int i = 0; i < 6; ++i) {
        QCOMPARE(m_pPreview->GetSeat(i), seats.at(i).data());
        const bool box = boxes && (i == 0 || i == 3);
        // The configuration counts seats from 1, the preview from 0: seat 3 of six asks for place
        // 4. Only taken seats use the box layout, and only when boxes are on.
        const QPoint at = box ? pConfig->GetBoxPos(6, i + 1) : pConfig->GetSeatPos(6, i + 1);
        const QSize size = box ? pConfig->GetBoxSize() : pConfig->GetSeatSize();
        QCOMPARE(seats.at(i)->GetX(), at.x());
        QCOMPARE(seats.at(i)->GetY(), at.y());
        // QCOMPARE wants the same type on both sides, hence the cast to double.
        QCOMPARE(seats.at(i)->GetWidth(), double(size.width()));
    }
    QVERIFY(m_pPreview->GetPTP_PokerPlayers()->GetEmptySeat().endsWith(QLatin1String("/pics/previewwidget/empty.png")));
}

void TestLobby2Preview::waitingTabSameReply()
{
    CListWaitingTable* pTable = m_pPreview->GetPreviewTable();
    QVERIFY(pTable);
    Table()->SetID(TableA);
    // One reply fills both tabs: ann goes to a seat, the two others to the waiting rows in the
    // order sent.
    Answer(TableA, {{0, "ann", 150}}, {"wendy", "walt <b>"});
    QCOMPARE(pTable->rowCount(), 2);
    QCOMPARE(Cell(*pTable, 0, CListWaitingRow::eName), QStringLiteral("wendy"));
    QCOMPARE(Cell(*pTable, 1, CListWaitingRow::eName), QStringLiteral("walt <b>"));
    QCOMPARE(m_pPreview->GetSeat(0)->GetPlayerName()->GetTranslatedText(), QStringLiteral("ann"));
}

void TestLobby2Preview::withoutTable()
{
    // Never given a table, so each slot called below has to cope with none.
    CLobbyPokerTablePreviewModel lonely;
    QCOMPARE(lonely.GetTableNameLabel(), static_cast<CModelLabel*>(nullptr));
    lonely.slot_TableChanged();
    lonely.slot_SeatClicked(0);
    lonely.slot_TableConfigChanged();
    QCOMPARE(lonely.GetShownSeats(), 0);
    QVERIFY(lonely.GetPTP_PokerPlayers()->GetSeatList()->GetModel().isEmpty());

    // The table model going away leaves the preview without a table.
    auto* pTable = new CTableWidgetModel;
    lonely.SetTableWidget(pTable);
    // Deleted without telling the preview, which has to notice by itself. The delete also shows
    // that SetTableWidget leaves ownership with the caller.
    delete pTable;
    QCOMPARE(lonely.GetTableNameLabel(), static_cast<CModelLabel*>(nullptr));
    lonely.slot_SeatClicked(0);
    lonely.slot_TableChanged();
}

void TestLobby2Preview::tabsCaptionedBeforeTheFirstTable()
{
    // No table chosen yet (the player may not even be logged in): the two
    // tabs still say what they show.
    CModelPokerTablePreview* pPreview = m_pPreview->GetPTP_PokerPlayers();
    const QString players = pPreview->GetPlayersButton()->GetTranslatedText();
    const QString waiting = pPreview->GetWaitingButton()->GetTranslatedText();
    // Trimmed, so a caption of blanks alone does not pass; the message prints the text on failure.
    QVERIFY2(!players.trimmed().isEmpty(), qPrintable(players));
    QVERIFY2(!waiting.trimmed().isEmpty(), qPrintable(waiting));
    QCOMPARE(players, Table()->GetPlayerCountText()->GetTranslatedText());
    QCOMPARE(waiting, Table()->GetWaitingCountText()->GetTranslatedText());
}

void TestLobby2Preview::waitingRows()
{
    CListWaitingTable table(nullptr, false, false, false);
    // Checks the model's signals and indexes on every change below and reports a breach as a test
    // failure.
    QAbstractItemModelTester tester(&table, QAbstractItemModelTester::FailureReportingMode::QtTest);
    // Owns the items; the list given to the table holds only weak pointers to them.
    std::vector<std::unique_ptr<CWaitingListPlayerItem>> items;
    QList<QPointer<CWaitingListPlayerItem>> list;
    // Out of place order: rows keep the list's order.
    for (int i = 11; i >= 0; --i) {
        items.emplace_back(new CWaitingListPlayerItem(uchar(i), QStringLiteral("w%1").arg(i),
                                                      GlobalDefines::MONEYTYPE_UNKNOWN, 0));
        list << items.back().get();
    }
    // Makes thirteen entries: w11, the empty one, w10 and so on. The table stops at ten rows, and
    // the empty entry uses up one of them.
    list.insert(1, QPointer<CWaitingListPlayerItem>());
    table.LoadData(list);
    QCOMPARE(table.rowCount(), 10);
    QCOMPARE(Cell(table, 0, CListWaitingRow::eName), QStringLiteral("w11"));
    // The place shown counts from 1, so the item numbered 11 reads "12".
    QCOMPARE(Cell(table, 0, CListWaitingRow::ePosition), QStringLiteral("12"));
    // A gone entry gives an empty row.
    auto* pEmpty = qobject_cast<CListWaitingRow*>(table.RowAt(1));
    QVERIFY(pEmpty && !pEmpty->GetItem());
    QCOMPARE(Cell(table, 2, CListWaitingRow::eName), QStringLiteral("w10"));

    // The last entry is w0. Loading replaces the old rows, so one row remains, with place "1" but
    // id "0".
    QList<QPointer<CWaitingListPlayerItem>> first = {list.last()};
    table.LoadData(first);
    QCOMPARE(table.rowCount(), 1);
    QCOMPARE(Cell(table, 0, CListWaitingRow::ePosition), QStringLiteral("1"));
    QCOMPARE(Cell(table, 0, CListWaitingRow::eId), QStringLiteral("0"));

    // The header: hidden id, place and player by key, the note column blank.
    const QList<CModelAbstractTableHeader*>& headers = table.GetHeaders();
    QCOMPARE(headers.size(), 4);
    QCOMPARE(table.GetName(), QStringLiteral("PokerPreview"));
}

void TestLobby2Preview::noteMarker()
{
    const QString name = QStringLiteral("notedthree");
    // Notes belong to the player model shared under this name, not to the waiting item, so they
    // outlast this test unless cleared at its end.
    CPlayerModel::GetInstance(name)->SetNotes(QStringLiteral("raises <b>light</b>"));
    CWaitingListPlayerItem noted(3, name, GlobalDefines::MONEYTYPE_UNKNOWN, 0);
    CWaitingListPlayerItem plain(4, QStringLiteral("plainfour"), GlobalDefines::MONEYTYPE_UNKNOWN, 0);
    CListWaitingTable table(nullptr, false, false, false);
    table.LoadData({&noted, &plain});
    // The note cell is a list of icon ids, here the item's own number 3, which also fetches the
    // tool tip and the picture. Without a note the list is empty.
    QCOMPARE(table.data(table.index(0, 0), CListWaitingRow::eNote).toList(), QVariantList{3});
    QCOMPARE(table.getIconToolTip(3), QStringLiteral("raises <b>light</b>"));
    QVERIFY(table.getIconPath(3).endsWith(QLatin1String("/qml2/Lobby/pics/pokerpreview/icon_note.png")));
    QCOMPARE(table.data(table.index(1, 0), CListWaitingRow::eNote).toList(), QVariantList());

    // A note given while the list shows: cell and tool tip, no reload.
    QSignalSpy changed(&table, &QAbstractItemModel::dataChanged);
    QSignalSpy reset(&table, &QAbstractItemModel::rowsRemoved);
    CPlayerModel::GetInstance(QStringLiteral("plainfour"))->SetNotes(QStringLiteral("new"));
    QCOMPARE(table.data(table.index(1, 0), CListWaitingRow::eNote).toList(), QVariantList{4});
    QCOMPARE(table.getIconToolTip(4), QStringLiteral("new"));
    QVERIFY(changed.count() >= 1);
    QCOMPARE(reset.count(), 0);
    // Taking the note away must empty the cell again, and it also resets the shared player model.
    CPlayerModel::GetInstance(name)->SetNotes(QString());
    QCOMPARE(table.data(table.index(0, 0), CListWaitingRow::eNote).toList(), QVariantList());
    CPlayerModel::GetInstance(QStringLiteral("plainfour"))->SetNotes(QString());
}

void TestLobby2Preview::anotherTableClearsFirst()
{
    CListWaitingTable* pTable = m_pPreview->GetPreviewTable();
    Table()->SetID(TableA);
    Answer(TableA, {}, {"a1", "a2", "a3"});
    QCOMPARE(pTable->rowCount(), 3);
    QStringList order;
    // Connected after the first answer, so the log starts with the change of table and the inserts
    // of a1 to a3 are not in it.
    connect(pTable, &QAbstractItemModel::rowsRemoved, this, [&] { order << QStringLiteral("removed"); });
    // Reads the name while the signal is being handled, so a new row must already have its data
    // when it is announced.
    connect(pTable, &QAbstractItemModel::rowsInserted, this,
            [&](const QModelIndex&, int first) { order << Cell(*pTable, first, CListWaitingRow::eName); });
    // The test leaves open whether the rows go at SetID or at the answer, as long as the removal
    // comes before b1 is inserted.
    Table()->SetID(TableB);
    Answer(TableB, {}, {"b1"});
    QCOMPARE(pTable->rowCount(), 1);
    QCOMPARE(order.first(), QStringLiteral("removed"));
    QCOMPARE(order.last(), QStringLiteral("b1"));
    QVERIFY(!order.contains(QStringLiteral("a1")));
}

// Runs the private slots in the order declared. The moc output is included below because the
// Q_OBJECT class lives in this source file and must be defined before it.
QTEST_MAIN(TestLobby2Preview)
#include "tst_lobby2preview.moc"
