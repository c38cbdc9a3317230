// A buddy's tables and tournaments as rows, and what the entry does with
// its list views, notes editor and timer across form rebuilds and its own
// removal.
#include "CBuddyController.h"
#include "CBuddyEntryLayout.h"
#include "CBuddyList.h"
#include "CBuddyViewController.h"
#include "CDynamicWidget.h"
#include "CListAbstractItem.h"
#include "CListModel.h"
#include "CNotesEdit.h"
#include "CPlayerLists.h"
#include "CPlayerModel.h"
#include "CTableItem.h"
#include "CTableList.h"
#include "CTableView.h"
#include "CTestInstallation.h"
#include "CTestStores.h"
#include "CThemeContainer.h"
#include "CTournamentItem.h"
#include "CTournamentList.h"
#include "CTranslationItem.h"
#include "CUserInfo.h"
#include "GlobalsMoney.h"
#include "SignalHelpers.h"
#include "TestPacket.h"
#include "Themes.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <functional>

namespace {
// Expected texts come from the same translation lookup as the program's, so the tests hold no
// English of their own. A key with no text could make both sides of a comparison empty and equal,
// which is why some tests also check that a text is not empty.
QString T(const char* key, const char* area = "CORE")
{
    CTranslationItem item;
    item.SetTranslationKey(QLatin1String(key), QLatin1String(area));
    return item.GetTranslatedText();
}

QString Cell(CListModel* model, int row, int column, int role = Qt::DisplayRole)
{
    return model->index(row, column).data(role).toString();
}

// Read as int because Qt Test then compares plain numbers with the combined alignment flags.
int Alignment(CListModel* model, int row, int column)
{
    return model->index(row, column).data(Qt::TextAlignmentRole).toInt();
}

// Builds a reply that lists one table per name. Ids count up from 1 in the order given, so the
// second name has id 2, and the double click test relies on that. The other fields are the same in
// each record: blinds 50 and 100, 2 of 6 players. The count is one byte, so at most 255 names fit.
QByteArray TablesReply(const QByteArray& nick, const QList<QByteArray>& names)
{
    Bytes b;
    b.Tag("BTTL").Latin1(nick, 12).Tag("OKAY").U8(quint8(names.size())).U8(0);
    quint32 id = 1;
    for (const QByteArray& name : names)
        b.U32(id++).Latin1(name, 20).Latin1("HOLD", 4).U8('N').U8('R').U32(50).U32(100).U32(0).U8(2).U8(6).U8(0);
    return b;
}

// The first column of each row, top to bottom. A null model gives an empty list, so a view that
// lost its model fails the comparison instead of crashing the test.
QStringList Names(QAbstractItemModel* model)
{
    QStringList out;
    for (int r = 0; model && r < model->rowCount(); ++r)
        out << model->index(r, 0).data().toString();
    return out;
}

// Whether the header's arrow tells the order the rows stand in: no arrow
// drawn, or the rows of its column in its order.
bool ArrowMatchesRows(CTableView* view)
{
    // Compares the rows with a sorted copy of their own texts, in lower case. Equal texts match in
    // either direction, as do no rows or a single one. Zephyr, Aurora, Millpond match neither way:
    // ascending would start with aurora, descending would put millpond second.
    const QHeaderView* pHeader = view->horizontalHeader();
    const int column = pHeader->sortIndicatorSection();
    if (!pHeader->isSortIndicatorShown() || column < 0 || column >= pHeader->count())
        return true;
    QStringList texts;
    for (int r = 0; r < view->model()->rowCount(); ++r)
        texts << view->model()->index(r, column).data().toString().toLower();
    QStringList sorted = texts;
    std::sort(sorted.begin(), sorted.end());
    if (pHeader->sortIndicatorOrder() == Qt::DescendingOrder)
        std::reverse(sorted.begin(), sorted.end());
    return texts == sorted;
}

// Looks a part up by name and class in the form the entry has at this moment. Null means no view,
// no form yet, no such name, or a part of another class. After a form is rebuilt the lookup must
// be made again, as the old form's parts go with it.
template <typename T>
T* FormPart(CBuddyController* entry, const char* name)
{
    CDynamicWidget* pWidget = entry->GetView() ? entry->GetView()->GetDynamicWidget() : nullptr;
    return pWidget ? pWidget->findChild<T*>(QLatin1String(name)) : nullptr;
}
} // namespace

// Each test makes its own entries and lists, but the buddy list, the player models and the theme
// container are shared by the whole process. Most nicknames here recur, so what a test leaves in
// those shared objects has to be put back in cleanup().
class TestBuddyEntryLists : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void headers();
    void tableCells_data();
    void tableCells();
    void tournamentCells_data();
    void tournamentCells();
    void rowsKeepRecordOrderAfterAHeaderClick();
    void entryArrowsMatchTheirRows();
    void idsOfIndexes();
    void viewsAndNotesFollowTheForm();
    void openPartMadeOnFirstOpening();
    void removedEntryDeletedInsideItsSignal();
    void timerGoesWithItsEntry();
    void swapInAColumnLaysNothingOut();

private:
    // Opened once in initTestCase() and held until the test object goes, so that every test finds
    // the same installation.
    std::unique_ptr<CTestInstallation> m_pInstall;
};

void TestBuddyEntryLists::initTestCase()
{
    // By default Qt quits the application when its last visible window closes. The tests show and
    // drop windows of their own, and a quit between them would disturb the event loops of those
    // that follow.
    QApplication::setQuitOnLastWindowClosed(false);
    CEvent::RegisterMetaType();
    m_pInstall = TestStores::OpenEnglishInstallation();
    QVERIFY(m_pInstall);
    // The logged-in name differs from the nicknames used for entries, so no entry stands for the
    // user's own player.
    CUserInfo::GetInstance()->SetLoggedIn(QStringLiteral("me"));
}

// Runs after each test, a failed one included. By then the hosts on a test's stack are gone, and
// their entries with them, so no entry is left when the buddy list is destroyed. The event loop is
// run last to carry out deletions that were only posted.
void TestBuddyEntryLists::cleanup()
{
    CBuddyList::DestroyInstance();
    CPlayerLists::GetInstance()->ResetBuddyList();
    SpinEventLoop();
}

void TestBuddyEntryLists::headers()
{
    CTableList tables;
    CTournamentList tournaments;
    QCOMPARE(tables.GetListName(), QStringLiteral("Buddy_TableList"));
    QCOMPARE(tournaments.GetListName(), QStringLiteral("Buddy_TournamentList"));
    QCOMPARE(tables.GetModel()->objectName(), QStringLiteral("Buddy_TableList"));
    // The keys stand in column order, so the loops below check the order of the columns as well as
    // their texts.
    const QStringList tableKeys{"TABLENAME", "GAME", "BLINDS", "PLAYERS"};
    const QStringList tournamentKeys{"TOURNAMENTNAME", "GAME", "BUYIN", "PLAYERS", "STATUS"};
    QCOMPARE(tables.GetModel()->columnCount(), tableKeys.size());
    QCOMPARE(tournaments.GetModel()->columnCount(), tournamentKeys.size());
    for (int i = 0; i < tableKeys.size(); ++i) {
        QCOMPARE(tables.GetModel()->headerData(i, Qt::Horizontal).toString(), T(qPrintable(tableKeys.at(i))));
        QCOMPARE(tables.GetModel()->headerData(i, Qt::Horizontal, Qt::TextAlignmentRole).toInt(), int(Qt::AlignCenter));
    }
    for (int i = 0; i < tournamentKeys.size(); ++i)
        QCOMPARE(tournaments.GetModel()->headerData(i, Qt::Horizontal).toString(),
                 T(qPrintable(tournamentKeys.at(i))));
    // Without a text here the header comparisons above could hold between two empty strings.
    QVERIFY(!T("TOURNAMENTNAME").isEmpty());
}

void TestBuddyEntryLists::tableCells_data()
{
    QTest::addColumn<char>("limit");
    QTest::addColumn<QString>("game");
    QTest::addColumn<char>("money");
    QTest::addColumn<uint>("small");
    QTest::addColumn<uint>("big");
    QTest::addColumn<QString>("gameText");

    // The explicit QString matters: with Qt's string builder a chain of + has a type of its own,
    // while the data column takes exactly the type it was declared with.
    QTest::newRow("no limit hold'em, real money")
        << 'N' << "HOLD" << 'R' << 50u << 100u << QString(T("NL") + QLatin1Char(' ') + T("GAME_HOLDEM"));
    // 4294967295 is the largest 32-bit unsigned value. Passed through a signed int anywhere on the
    // way, it would become -1 and the blinds text would differ.
    QTest::newRow("pot limit omaha, play money, thousands") << 'P' << "OMNM" << 'P' << 1234567u << 4294967295u
                                                            << QString(T("PL") + QLatin1Char(' ') + T("GAME_OMAHA"));
    // No limit text; the game counts as hold'em.
    QTest::newRow("unknown limit and game") << '?' << "ZZZZ" << 'R' << 0u << 1u << T("GAME_HOLDEM");
}

void TestBuddyEntryLists::tableCells()
{
    QFETCH(char, limit);
    QFETCH(QString, game);
    QFETCH(char, money);
    QFETCH(uint, small);
    QFETCH(uint, big);
    QFETCH(QString, gameText);

    CTableList list;
    // The tester watches the model and fails the test on any inconsistent row signal or index. It
    // is declared after the list, so it is destroyed before the model it watches.
    QAbstractItemModelTester tester(list.GetModel(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    // The numbers all differ, so a mixed-up argument shows in a cell: 3 and 9 must come out as
    // 3/9, and 999 belongs to no column. The markup in the name must arrive as typed characters.
    auto* pRow = new CTableItem(42, QStringLiteral("<b>Demo</b>"), game, limit, money, small, big, 999, 3, 9);
    // Id, colour and visibility are read before the row is added, so they have to come from the
    // item's constructor alone.
    QCOMPARE(pRow->GetId(), 42u);
    QCOMPARE(pRow->GetModelItem()->GetCssIdentifier(), QStringLiteral("TournamentColor1"));
    QVERIFY(pRow->GetModelItem()->isVisible());
    list.AddTable(pRow);
    CListModel* pModel = list.GetModel();
    QCOMPARE(pModel->rowCount(), 1);
    QCOMPARE(Cell(pModel, 0, 0), QStringLiteral("<b>Demo</b>"));
    // Trimmed because an unknown limit gives no text, and a blank may then be left in front of the
    // game.
    QCOMPARE(Cell(pModel, 0, 1).trimmed(), gameText);
    QCOMPARE(Cell(pModel, 0, 2), QString(Globals::MoneyToString(money, small, true) + QLatin1Char('/') +
                                         Globals::MoneyToString(money, big, true)));
    QCOMPARE(Cell(pModel, 0, 3), QStringLiteral("3/9"));
    // The first three columns stand left and only the players column stands right; in the
    // tournament list all five stand left.
    for (int column = 0; column < 3; ++column)
        QCOMPARE(Alignment(pModel, 0, column), int(Qt::AlignLeft | Qt::AlignVCenter));
    QCOMPARE(Alignment(pModel, 0, 3), int(Qt::AlignRight | Qt::AlignVCenter));
    // The money type is the record's: real and play money differ.
    QVERIFY(Globals::MoneyToString('R', 1234567, true) != Globals::MoneyToString('P', 1234567, true));
}

void TestBuddyEntryLists::tournamentCells_data()
{
    QTest::addColumn<uint>("buyIn");
    QTest::addColumn<uint>("fee");
    QTest::addColumn<uchar>("voucher");
    QTest::addColumn<uchar>("status");
    QTest::addColumn<QString>("buyInText");
    QTest::addColumn<QString>("statusText");

    // Builds the expected amount text for real money, the same money type that tournamentCells()
    // gives its row.
    const auto paid = [](uint buyIn, uint fee) {
        return QString(Globals::MoneyToString('R', buyIn, true) + QLatin1Char('+') +
                       Globals::MoneyToString('R', fee, true));
    };
    // FREE and VOUCHER are shown only when buy-in and fee are both 0; the voucher flag then
    // chooses between them.
    QTest::newRow("free") << 0u << 0u << uchar(0) << uchar(4) << T("FREE") << T("RUNNING");
    QTest::newRow("voucher") << 0u << 0u << uchar(1) << uchar(2) << T("VOUCHER", "TRNLOBBY") << T("REGISTERING");
    // The voucher flag is set here as well, but a fee of 250 is enough for the amounts to be shown
    // instead of the voucher text.
    QTest::newRow("buy-in 0, fee set") << 0u << 250u << uchar(1) << uchar(4) << paid(0, 250) << T("RUNNING");
    QTest::newRow("buy-in and fee") << 100000u << 1000u << uchar(0) << uchar(4) << paid(100000, 1000) << T("RUNNING");
    // The two would wrap to 0 in 32 bits.
    QTest::newRow("sum beyond 32 bits is not free")
        << 4294967295u << 1u << uchar(0) << uchar(4) << paid(4294967295u, 1) << T("RUNNING");
    QTest::newRow("unknown status") << 0u << 0u << uchar(0) << uchar(250) << T("FREE") << T("UNKNOWN");
}

void TestBuddyEntryLists::tournamentCells()
{
    QFETCH(uint, buyIn);
    QFETCH(uint, fee);
    QFETCH(uchar, voucher);
    QFETCH(uchar, status);
    QFETCH(QString, buyInText);
    QFETCH(QString, statusText);

    // If these two texts were equal or empty, the free and voucher rows could pass with the wrong
    // one shown.
    QVERIFY(!T("FREE").isEmpty() && T("FREE") != T("VOUCHER", "TRNLOBBY"));
    CTournamentList list;
    QAbstractItemModelTester tester(list.GetModel(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    auto* pRow = new CTournamentItem(7, QStringLiteral("Cup & <i>co</i>"), QStringLiteral("HOLD"), 'N', 'R', buyIn,
                                     fee, voucher, 180, status, 0);
    QCOMPARE(pRow->GetId(), 7u);
    list.AddTournament(pRow);
    CListModel* pModel = list.GetModel();
    QCOMPARE(Cell(pModel, 0, 0), QStringLiteral("Cup & <i>co</i>"));
    QCOMPARE(Cell(pModel, 0, 1), QString(T("NL") + QLatin1Char(' ') + T("GAME_HOLDEM")));
    QCOMPARE(Cell(pModel, 0, 2), buyInText);
    QCOMPARE(Cell(pModel, 0, 3), QStringLiteral("180"));
    QCOMPARE(Cell(pModel, 0, 4), statusText);
    for (int column = 0; column < 5; ++column)
        QCOMPARE(Alignment(pModel, 0, column), int(Qt::AlignLeft | Qt::AlignVCenter));
}

void TestBuddyEntryLists::rowsKeepRecordOrderAfterAHeaderClick()
{
    CTableList list;
    QAbstractItemModelTester tester(list.GetModel(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    // The order m, z, a, a is sorted in neither direction: ascending would give a, a, m, z and
    // descending z, m, a, a. Any sorting, even one that only moves the equal names, is therefore
    // seen.
    for (const auto& name : {"m", "z", "a", "a"})
        list.AddTable(new CTableItem(5, QLatin1String(name), QStringLiteral("HOLD"), 'N', 'R', 1, 2, 0, 1, 2));
    CTableView view(QStringLiteral("TV_TableList"), QString(), false, QString(), true);
    view.setModel(list.GetModel());
    view.resize(400, 200);
    view.show();
    // The click below needs real header positions, which exist only once the window is shown and
    // laid out.
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    // A scroll area gets its mouse events through its viewport, so the click is sent there and not
    // to the header itself. The point lies 5 pixels inside the first section.
    QTest::mouseClick(view.horizontalHeader()->viewport(), Qt::LeftButton, Qt::NoModifier,
                      QPoint(view.horizontalHeader()->sectionViewportPosition(0) + 5, 5));
    SpinEventLoop();
    QCOMPARE(Names(view.model()), (QStringList{"m", "z", "a", "a"}));
    // This view, made on its own, does draw an arrow on the clicked column while its rows stay
    // put. The views inside an entry are held to a stricter rule in entryArrowsMatchTheirRows().
    QVERIFY(view.horizontalHeader()->isSortIndicatorShown());
    QCOMPARE(view.horizontalHeader()->sortIndicatorSection(), 0);
    // Emptied and filled again the same way.
    list.Clear();
    // The view stays attached to the same model, so rows added after the clearing must appear in
    // it without setting the model again.
    QCOMPARE(list.Count(), 0);
    list.AddTable(new CTableItem(6, QStringLiteral("n"), QStringLiteral("HOLD"), 'N', 'R', 1, 2, 0, 1, 2));
    QCOMPARE(Names(view.model()), QStringList{"n"});
}

// A buddy's lists show the server's order: whatever arrow their headers
// draw, on opening and after a click, must tell that order.
void TestBuddyEntryLists::entryArrowsMatchTheirRows()
{
    // The entry is a child of this host and goes with it at the end of the test, so it is not
    // deleted by hand.
    QWidget host;
    auto* pEntry = new CBuddyController(&host, QStringLiteral("cleo"));
    QVERIFY(pEntry->ProcessPacket(TablesReply("cleo", {"Zephyr", "Aurora", "Millpond"})));
    // Whether an entry is open is kept in its item in the buddy list, not in the entry. The item
    // has to be in the list under the entry's nickname before UpdateExpandStatus(), which makes
    // the form follow it.
    auto* pItem = new CBuddyItem(QStringLiteral("cleo"));
    pItem->SetExpanded(true);
    CBuddyList::GetInstance()->AddBuddy(pItem);
    pEntry->UpdateExpandStatus();
    CTableView* pTables = FormPart<CTableView>(pEntry, "TV_TableList");
    CTableView* pTournaments = FormPart<CTableView>(pEntry, "TV_TournamentList");
    QVERIFY(pTables && pTournaments);
    QCOMPARE(Names(pTables->model()), (QStringList{"Zephyr", "Aurora", "Millpond"}));
    for (CTableView* pView : {pTables, pTournaments}) {
        QVERIFY2(ArrowMatchesRows(pView), qPrintable(pView->objectName()));
        // Clicked, the header keeps the rows as they are.
        pView->horizontalHeader()->setSortIndicator(0, Qt::DescendingOrder);
        SpinEventLoop();
        QVERIFY2(ArrowMatchesRows(pView), qPrintable(pView->objectName()));
    }
    QCOMPARE(Names(pTables->model()), (QStringList{"Zephyr", "Aurora", "Millpond"}));
}

void TestBuddyEntryLists::idsOfIndexes()
{
    CTableList tables;
    CTournamentList tournaments;
    // Two rows share id 11 and one has the largest id there is. Ids need not be unique, and the
    // lookup goes by the index's row, whatever its column.
    tables.AddTable(new CTableItem(11, QStringLiteral("a"), QStringLiteral("HOLD"), 'N', 'R', 1, 2, 0, 1, 2));
    tables.AddTable(new CTableItem(11, QStringLiteral("b"), QStringLiteral("HOLD"), 'N', 'R', 1, 2, 0, 1, 2));
    tables.AddTable(new CTableItem(0xFFFFFFFF, QStringLiteral("c"), QStringLiteral("HOLD"), 'N', 'R', 1, 2, 0, 1, 2));
    tournaments.AddTournament(new CTournamentItem(21, QStringLiteral("t"), QStringLiteral("HOLD"), 'N', 'R', 0, 0, 0,
                                                  1, 4, 0));
    QCOMPARE(tables.Count(), 3);
    QCOMPARE(tables.GetTableID(tables.GetModel()->index(1, 3)), 11u);
    QCOMPARE(tables.GetTableID(tables.GetModel()->index(2, 0)), 0xFFFFFFFFu);
    // 0 is the answer for "no row": for an invalid index, for a row past the end and for an index
    // of another model.
    QCOMPARE(tables.GetTableID(QModelIndex()), 0u);
    QCOMPARE(tables.GetTableID(tables.GetModel()->index(3, 0)), 0u);
    // An index of the other list is no row of this one.
    QCOMPARE(tables.GetTableID(tournaments.GetModel()->index(0, 0)), 0u);
    QCOMPARE(tournaments.GetTournamentID(tournaments.GetModel()->index(0, 4)), 21u);
    QCOMPARE(tournaments.GetTournamentID(QModelIndex()), 0u);
    QCOMPARE(tournaments.GetTournamentID(tables.GetModel()->index(0, 0)), 0u);
}

void TestBuddyEntryLists::viewsAndNotesFollowTheForm()
{
    QWidget host;
    // The notes belong to the player's shared model, so they are set before any entry or editor
    // exists and must show up in the editor made later.
    CPlayerModel::GetInstance(QStringLiteral("bob"))->SetNotes(QStringLiteral("plays tight"));
    auto* pEntry = new CBuddyController(&host, QStringLiteral("bob"));
    QVERIFY(pEntry->ProcessPacket(TablesReply("bob", {"first", "second"})));
    // Closed, the entry holds its rows without views or editor; opened, it
    // makes them, showing what came while it was closed.
    QVERIFY(!FormPart<CTableView>(pEntry, "TV_TableList") && !FormPart<CTableView>(pEntry, "TV_TournamentList"));
    QVERIFY(!FormPart<CNotesEdit>(pEntry, ""));
    auto* pView = qobject_cast<CBuddyViewController*>(pEntry->GetView());
    QVERIFY(pView && !pView->GetTableView() && !pView->GetTournamentView() && !pView->GetNotesEdit());
    auto* pItem = new CBuddyItem(QStringLiteral("bob"));
    pItem->SetExpanded(true);
    CBuddyList::GetInstance()->AddBuddy(pItem);
    pEntry->UpdateExpandStatus();
    QVERIFY(FormPart<QWidget>(pEntry, "F_Open") && !FormPart<QWidget>(pEntry, "F_Open")->isHidden());
    // QPointers, so that the checks after the rebuild can tell whether these very widgets lived on
    // or were destroyed with the old form.
    QPointer<CTableView> pTables = FormPart<CTableView>(pEntry, "TV_TableList");
    QPointer<CTableView> pTournaments = FormPart<CTableView>(pEntry, "TV_TournamentList");
    QPointer<CNotesEdit> pNotes = FormPart<CNotesEdit>(pEntry, "");
    QVERIFY(pTables && pTournaments);
    QVERIFY(pNotes);
    QCOMPARE(pView->GetTableView(), pTables.data());
    QCOMPARE(pView->GetNotesEdit(), pNotes.data());
    QCOMPARE(pNotes->GetPlayerModel()->GetNickname(), QStringLiteral("bob"));
    QCOMPARE(pNotes->toPlainText(), QStringLiteral("plays tight"));
    QCOMPARE(Names(pTables->model()), (QStringList{"first", "second"}));
    QCOMPARE(pTables->parentWidget()->objectName(), QStringLiteral("W_TableList"));
    QCOMPARE(pNotes->parentWidget()->objectName(), QStringLiteral("W_NotesWidget"));

    // A new form takes the same views and rows, closed now; the nickname
    // shows in it.
    pItem->SetExpanded(false);
    pEntry->UpdateExpandStatus();
    QPointer<QWidget> pOldForm = FormPart<QWidget>(pEntry, "W_Dialog");
    // A theme change makes the entry build a new form. The new form arrives and the old one goes
    // through the event loop, hence the waiting checks.
    Themes::General()->slot_ChangeTheme();
    QTRY_VERIFY(FormPart<QWidget>(pEntry, "W_Dialog") && FormPart<QWidget>(pEntry, "W_Dialog") != pOldForm);
    QTRY_VERIFY(!pOldForm);
    // The old form is gone by now, and a widget deletes its children. The views and the editor can
    // only be alive if they were moved out of it first.
    QVERIFY(pTables && pNotes);
    QCOMPARE(FormPart<CTableView>(pEntry, "TV_TableList"), pTables.data());
    QCOMPARE(pTables->window(), pEntry->GetView()->GetDynamicWidget()->window());
    QCOMPARE(Names(pTables->model()), (QStringList{"first", "second"}));
    QCOMPARE(FormPart<QLabel>(pEntry, "LB_Nick_C")->text(), QStringLiteral("bob"));
    QCOMPARE(FormPart<QLabel>(pEntry, "LB_Nick_E")->text(), QStringLiteral("bob"));
    QVERIFY(FormPart<QWidget>(pEntry, "F_Closed") && !FormPart<QWidget>(pEntry, "F_Closed")->isHidden());

    // Views and editor taken from under the entry are made again when it
    // opens in the next form, the rows still in their model.
    delete pTables.data();
    delete pNotes.data();
    delete pTournaments.data();
    // UpdateExpandStatus() is not called this time: the new form must read the open state for
    // itself and make the missing views.
    pItem->SetExpanded(true);
    pOldForm = FormPart<QWidget>(pEntry, "W_Dialog");
    Themes::General()->slot_ChangeTheme();
    QTRY_VERIFY(FormPart<QWidget>(pEntry, "W_Dialog") && FormPart<QWidget>(pEntry, "W_Dialog") != pOldForm);
    QVERIFY(FormPart<QWidget>(pEntry, "F_Open") && !FormPart<QWidget>(pEntry, "F_Open")->isHidden());
    pTables = FormPart<CTableView>(pEntry, "TV_TableList");
    QVERIFY(pTables);
    QVERIFY(FormPart<CTableView>(pEntry, "TV_TournamentList"));
    QVERIFY(FormPart<CNotesEdit>(pEntry, ""));
    QCOMPARE(Names(pTables->model()), (QStringList{"first", "second"}));

    // A double click on a row of the new view reports that row's id.
    QSignalSpy clicks(pEntry->GetView(), &CUiViewController::signal_TableViewDoubleClicked);
    // Index (1, 2) is the second row, whose id is 2 in TablesReply(). The view is a new one, so
    // this also shows that its signals were connected again.
    emit pTables->doubleClicked(pTables->model()->index(1, 2));
    QCOMPARE(clicks.size(), 1);
    QCOMPARE(clicks.at(0).at(0).toString(), QStringLiteral("TV_TableList"));
    QCOMPARE(clicks.at(0).at(1).toUInt(), 2u);
    delete pEntry;
    SpinEventLoop();
}

void TestBuddyEntryLists::openPartMadeOnFirstOpening()
{
    QWidget host;
    host.show();
    // The form is made whole once before any part waits.
    delete new CBuddyController(&host, QStringLiteral("amy"));
    CPlayerModel* pModel = CPlayerModel::GetInstance(QStringLiteral("bob"));
    pModel->SetOnline(true);
    pModel->SetBuddyBlocked(true);
    pModel->SetRating(4);
    auto* pEntry = new CBuddyController(&host, QStringLiteral("bob"));
    // isVisible() is true only when every ancestor is shown too, so both the host and the form are
    // shown before the checks below.
    pEntry->GetView()->GetDynamicWidget()->show();
    auto* pOpen = FormPart<QWidget>(pEntry, "F_Open");
    // The frame of the open part is there from the start, hidden, while the widgets that belong in
    // it are still missing.
    QVERIFY(pOpen && pOpen->isHidden());
    QVERIFY(!FormPart<QWidget>(pEntry, "LB_Nick_E") && !FormPart<QWidget>(pEntry, "PB_Collapse"));
    QVERIFY(!FormPart<QWidget>(pEntry, "TW_Tabs") && !FormPart<QWidget>(pEntry, "W_TableList"));
    // What changes while closed shows once it opens.
    pModel->SetOnline(false);

    auto* pItem = new CBuddyItem(QStringLiteral("bob"));
    pItem->SetExpanded(true);
    CBuddyList::GetInstance()->AddBuddy(pItem);
    pEntry->UpdateExpandStatus();
    QVERIFY(pOpen->isVisible());
    QPointer<QLabel> pNick = FormPart<QLabel>(pEntry, "LB_Nick_E");
    QVERIFY(pNick && pNick->isVisible());
    QCOMPARE(pNick->text(), QStringLiteral("bob"));
    // A nickname is shown as typed; as rich text, markup in it would be interpreted.
    QCOMPARE(pNick->textFormat(), Qt::PlainText);
    QVERIFY(FormPart<QLabel>(pEntry, "LB_StatusOffline_E")->isVisible());
    QVERIFY(FormPart<QLabel>(pEntry, "LB_StatusOnline_E")->isHidden());
    QVERIFY(FormPart<QPushButton>(pEntry, "PB_UnBlock_E")->isVisible());
    QVERIFY(FormPart<QPushButton>(pEntry, "PB_Block_E")->isHidden());
    // The rating set above is 4, so of the labels 0 to 5 only LB_Rating4 may be shown.
    for (int i = 0; i <= 5; ++i)
        QCOMPARE(FormPart<QLabel>(pEntry, qPrintable(QStringLiteral("LB_Rating%1").arg(i)))->isHidden(), i != 4);
    QVERIFY(FormPart<QLabel>(pEntry, "LB_NoAvatar_E")->isVisible());
    QCOMPARE(FormPart<QPushButton>(pEntry, "PB_Remove_E")->toolTip(), T("BL_REMOVE"));
    QCOMPARE(FormPart<QPushButton>(pEntry, "PB_UnBlock_E")->toolTip(), T("BL_UNBLOCK"));
    QVERIFY(!FormPart<QPushButton>(pEntry, "PB_Collapse")->icon().isNull());
    auto* pTabs = FormPart<QTabWidget>(pEntry, "TW_Tabs");
    QVERIFY(pTabs && pTabs->count() == 3 && !pTabs->tabIcon(1).isNull());
    QVERIFY(FormPart<CTableView>(pEntry, "TV_TableList") && FormPart<CNotesEdit>(pEntry, ""));
    // Its buttons report to the entry.
    QSignalSpy clicked(pEntry->GetView(), &CUiViewController::signal_PushButtonClicked);
    FormPart<QPushButton>(pEntry, "PB_Collapse")->click();
    QCOMPARE(clicked.size(), 1);
    QCOMPARE(clicked.at(0).at(0).toString(), QStringLiteral("PB_Collapse"));

    // Made once: closed and opened again, the same widgets.
    pItem->SetExpanded(false);
    pEntry->UpdateExpandStatus();
    pItem->SetExpanded(true);
    pEntry->UpdateExpandStatus();
    QCOMPARE(FormPart<QLabel>(pEntry, "LB_Nick_E"), pNick.data());
    // findChild() returns the first match and would miss a second copy, so the labels are counted
    // as well.
    QCOMPARE(FormPart<QWidget>(pEntry, "F_Open")->findChildren<QLabel*>(QStringLiteral("LB_Nick_E")).size(), 1);
    delete pEntry;
    SpinEventLoop();
}

namespace {
// The window's column, counting its layout passes.
class CCountingColumn : public CBuddyEntryLayout
{
public:
    using CBuddyEntryLayout::CBuddyEntryLayout;
    // Qt calls this on each layout pass over the column. The base still does the placing, so the
    // entries are laid out as they are in the window.
    void setGeometry(const QRect& rect) override
    {
        ++passes;
        CBuddyEntryLayout::setGeometry(rect);
    }
    // Set back to 0 by the test before each change it measures.
    int passes = 0;
};
} // namespace

// A reply that swaps a closed line's pictures or buttons leaves the entry's
// size as it was: the column, which would visit every entry, is not laid
// out again, whichever way the swap goes.
void TestBuddyEntryLists::swapInAColumnLaysNothingOut()
{
    QWidget column;
    auto* pColumn = new CCountingColumn(&column);
    QList<CBuddyController*> entries;
    for (const char* nick : {"amy", "bob", "cid"}) {
        auto* pEntry = new CBuddyController(&column, QLatin1String(nick));
        pColumn->addWidget(pEntry->GetView()->GetDynamicWidget());
        entries << pEntry;
    }
    column.resize(300, 400);
    column.show();
    SpinEventLoop();
    // The middle entry, so that a needless pass would concern neighbours both above and below it.
    CBuddyViewController* pView = entries.at(1)->GetBuddyView();
    QWidget* pWidget = pView->GetDynamicWidget();
    // Makes one change, announced to the column as this entry's, and returns how many passes it
    // caused. The event loop runs before the count is read, because Qt posts layout requests
    // instead of acting on them at once.
    const auto swap = [&](const std::function<void()>& change) {
        pColumn->passes = 0;
        pColumn->BeginChange(pWidget);
        change();
        pColumn->EndChange();
        SpinEventLoop();
        return pColumn->passes;
    };
    // The column settles after its first passes.
    for (int i = 0; i < 10 && swap([] {}) > 0; ++i) {
    }
    QCOMPARE(swap([] {}), 0);
    const QRect placed = pWidget->geometry();
    // On, off and on again covers both directions, whatever state the entry started in.
    for (bool state : {true, false, true}) {
        QCOMPARE(swap([&] { pView->slot_PlayerBlocked(state); }), 0);
        // Shows that the swap really took place; a change that did nothing would cause no pass
        // either.
        QCOMPARE(FormPart<QPushButton>(entries.at(1), "PB_UnBlock_C")->isHidden(), !state);
        QCOMPARE(swap([&] { pView->slot_StatusOnline(state); }), 0);
        QCOMPARE(FormPart<QLabel>(entries.at(1), "LB_StatusOnline_C")->isHidden(), !state);
    }
    QCOMPARE(pWidget->geometry(), placed);
    // Deleted while the column is still alive, so the column's own destruction finds none of them
    // left.
    qDeleteAll(entries);
    SpinEventLoop();
}

void TestBuddyEntryLists::removedEntryDeletedInsideItsSignal()
{
    CPlayerLists* pLists = CPlayerLists::GetInstance();
    // The player is entered both in the player lists and in the buddy list, as a removal concerns
    // a player known to both.
    pLists->AddToBuddyList(pLists->GetPlayerModel(QStringLiteral("bob")));
    CBuddyList::GetInstance()->AddBuddy(new CBuddyItem(QStringLiteral("bob")));
    QWidget host;
    QPointer<CBuddyController> pEntry = new CBuddyController(&host, QStringLiteral("bob"));
    QStringList removed;
    // The harshest listener: the entry goes inside its own signal.
    connect(pEntry.data(), &CBuddyController::signal_PlayerRemoved, this, [&](QString nick) {
        removed << nick;
        delete pEntry.data();
    });
    Bytes reply;
    reply.Tag("BREM").Latin1("bob", 12).Tag("OKAY");
    pEntry->ProcessPacket(reply);
    // The QPointer turns null only if the entry really was destroyed inside the call, without
    // waiting for the event loop.
    QVERIFY(!pEntry);
    QCOMPARE(removed, QStringList{"bob"});
    QVERIFY(pLists->GetBuddyList().isEmpty());
    SpinEventLoop();
}

void TestBuddyEntryLists::timerGoesWithItsEntry()
{
    // On the heap, because the host's destruction is the event under test and has to happen before
    // the last check.
    auto* pHost = new QWidget;
    auto* pEntry = new CBuddyController(pHost, QStringLiteral("bob"));
    QPointer<QTimer> pTimer = pEntry->findChild<QTimer*>(QStringLiteral("refreshTimer"));
    QVERIFY(pTimer);
    // The timer exists from the start but stands still until a tables reply has been processed.
    QVERIFY(!pTimer->isActive());
    pEntry->ProcessPacket(TablesReply("bob", {"x"}));
    QVERIFY(pTimer->isActive());
    // In milliseconds: 180000 is three minutes. It repeats until the entry goes.
    QCOMPARE(pTimer->interval(), 180000);
    QVERIFY(pTimer->isSingleShot() == false);
    // The window's container goes, and the entry with its timer.
    delete pHost;
    QVERIFY(!pTimer);
    SpinEventLoop();
}

// Makes the QApplication that widgets need and runs the private slots. The moc output is included
// below because a Q_OBJECT class defined in a source file has no header through which it could be
// compiled.
QTEST_MAIN(TestBuddyEntryLists)
#include "tst_buddyentrylists.moc"
