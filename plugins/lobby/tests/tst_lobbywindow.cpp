// The classic lobby window of the real plug-in object on the shipped general
// theme's form, with the recording web views: the jackpot digits, the
// cashier pages, the announcement, the selection info area, the footer's
// buttons, the stored selection, reconnections, the login buttons, the VIP
// frames, the go-to button and the promotion frame around the window.
#include "CConfig.h"
#include "CBeamWidgetController.h"
#include "CBeamWidgetModel.h"
#include "CCasinoInfo.h"
#include "CDynamicWidget.h"
#include "CGameButtons.h"
#include "CGameListsController.h"
#include "CListModel.h"
#include "CLobbyController.h"
#include "CLobbyDataController.h"
#include "CLobbyPromoWindow.h"
#include "CLobbyViewController.h"
#include "CMenuManager.h"
#include "CPlayerModel.h"
#include "CPlayerWaitingListController.h"
#include "CSettings.h"
#include "CSortedProxyModel.h"
#include "CTickerLabel.h"
#include "CTrnLobbyController.h"
#include "CUserInfo.h"
#include "CWebView.h"
#include "CGameSelectionViewController.h"
#include "CWireReader.h"
#include "CWireWriter.h"
#include "LobbyFixture.h"
#include "LobbyTestSetup.h"
#include "SelectedTableFixture.h"
#include "SignalHelpers.h"
#include "TableListPackets.h"
#include "TableView.h"
#include "TrnListPackets.h"

#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QHeaderView>
#include <QStyleOptionHeader>
#include <QTableView>
#include <QtTest>

using namespace LobbyTestSetup;

namespace {
// The longest a wait may take, in milliseconds; a wait ends as soon as its condition holds.
constexpr int WaitMs = 5000;

// A configuration value the casino figures read once, when made.
bool SetCasinoConfig(const QString& key, const QString& value)
{
    // If the store refuses the value, the present casino figures stay in place and the caller's
    // QVERIFY fails.
    if (!TestStores::SetConfig(key, value))
        return false;
    // The next GetInstance makes a new object, which reads the value just stored. The event loop
    // turns in between, so that work queued by the old object is done first.
    CCasinoInfo::DestroyInstance();
    SpinEventLoop();
    return CCasinoInfo::GetInstance() != nullptr;
}
// Endings of the digit labels' names from the millions down to the single cents. Appended to
// "LB_BadBeatJackpot" and read in this order, their texts form one number of nine digits.
const char* const DigitNames[] = {"_D7", "_D6", "_D5", "_D4", "_D3", "_D2", "_D1", "_C1", "_C2"};

// What one sent internal event asked for: "WLID 3", "WLNK <url>", "LGND",
// "PKRT/OPEN <table>", "BLST/OPEN" or "RQCI".
QString Request(const CEvent& e)
{
    const QString tag = e.Tag2Text();
    if (e.Tag1Text() == QLatin1String("P2ME") && tag == QLatin1String("WLID")) {
        // The payload begins with the page number as a 32-bit value, so page 3 reads "WLID 3".
        CWireReader reader(e.data);
        return QStringLiteral("WLID ") + QString::number(reader.ReadU32());
    }
    if (e.Tag1Text() == QLatin1String("P2ME") && tag == QLatin1String("WLNK"))
        return QStringLiteral("WLNK ") + QString::fromUtf8(e.data);
    if (e.Tag1Text() == QLatin1String("PKRT") && tag == QLatin1String("OPEN")) {
        CWireReader reader(e.data);
        return QStringLiteral("PKRT/OPEN ") + QString::number(reader.ReadU32());
    }
    // Events for P2ME are named by their second tag alone, such as "LGND"; events for other
    // receivers keep both, such as "BLST/OPEN".
    if (e.Tag1Text() != QLatin1String("P2ME"))
        return e.Tag1Text() + QLatin1Char('/') + tag;
    return tag;
}

// Counts the style changes that reach widgets of one name.
class StyleChangeCounter : public QObject
{
public:
    // The filter sits on the application, not on the widget, so counting can begin before the
    // widget exists. The destructor takes it off again, as it must not outlive the counter.
    explicit StyleChangeCounter(const QString& name) : m_strName(name) { qApp->installEventFilter(this); }
    ~StyleChangeCounter() override { qApp->removeEventFilter(this); }
    int Count() const { return m_iCount; }

protected:
    bool eventFilter(QObject* object, QEvent* e) override
    {
        if (e->type() == QEvent::StyleChange && object->objectName() == m_strName)
            ++m_iCount;
        // False lets the event go on to its widget; the counter only watches.
        return false;
    }

private:
    QString m_strName;
    int m_iCount = 0;
};

// Keeps the order of sending, so that a test can compare the whole list and notice a request too
// many as well as one that did not come.
QStringList Requests(const QSignalSpy& spy)
{
    QStringList out;
    for (const CEvent& e : Events(spy)) {
        // Packets for the server are not what these tests look at.
        if (e.Tag2Text() != QLatin1String("RSRV"))
            out << Request(e);
    }
    return out;
}
} // namespace

// Each test works on a window of its own: init clears the stored selection, StartWindow makes the
// lobby through the fixture, and cleanup stops it and puts the money settings back. Configuration
// is stored before the window is made, because the casino figures and the swap timers take it up
// then. Widgets are looked up by object name through Widget, Shown and Text. The tests call slots
// and list singletons directly, then read the widgets or the events caught on the plug-in object.
class TestLobbyWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void panelsInTheirFrames();
    void waitingListPanelMadeWhenNeeded_data();
    void waitingListPanelMadeWhenNeeded();
    void jackpotDigits_data();
    void jackpotDigits();
    void cashierSwap_data();
    void cashierSwap();
    void swapIntervals_data();
    void swapIntervals();
    void announcement_data();
    void announcement();
    void advertisementAlternates();
    void swapLeavesAnOpenMenuOpen_data();
    void swapLeavesAnOpenMenuOpen();
    void selectionInfo_data();
    void selectionInfo();
    void footerButtons_data();
    void footerButtons();
    void storedSelection_data();
    void storedSelection();
    void reconnectionResendsSelection();
    void listNamedOncePerConnectionAndLogin();
    void loginButtons_data();
    void loginButtons();
    void vipLevel_data();
    void vipLevel();
    void vipLevelFollowedOnce();
    void goToTable_data();
    void goToTable();
    void doubleClickOpensTheClickedRow();
    void waitingListReplies_data();
    void waitingListReplies();
    void gameSelectionLinks();
    void promoWindowIsTheWindow();
    void formStyledOnceInItsFrame();
    void propertyCommands();
    void headerTextsFitTheDefaultWindow();
    void listTextsFitTheDefaultWindow_data();
    void listTextsFitTheDefaultWindow();
    void filterBarReadsWhole_data();
    void filterBarReadsWhole();
    void eachListKeepsItsSorting();

private:
    void StartWindow();
    void ShowRoomList(int listType, const QByteArrayList& packets, int rows);
    QWidget* Widget(const char* name) const;
    bool Shown(const char* name) const;
    QString Text(const char* name) const;

    CLobbyFixture m_Fixture;
    // The lobby owns the controller and the view. The QPointers turn null when it deletes them, so
    // Widget finds nothing then instead of following a stale pointer.
    QPointer<CLobbyController> m_pController;
    QPointer<CLobbyViewController> m_pView;
};

void TestLobbyWindow::initTestCase()
{
    // The fixture is opened once for the whole class; the plug-in object inside it is started and
    // stopped for each test.
    QVERIFY(m_Fixture.Open());
}

void TestLobbyWindow::init()
{
    // -1 means that nothing is stored. Without this, a choice stored by an earlier test, such as 1
    // and 1 at the end of storedSelection, would decide which list the next window opens with.
    CSettings::GetInstance()->SetSelectedGametype(-1, nullptr, false);
    CSettings::GetInstance()->SetSelectedFilter(-1, nullptr, false);
    CCasinoInfo::GetInstance()->SetBadBeatJackpot('R', 0);
}

void TestLobbyWindow::cleanup()
{
    // A test may end with a box still open, as loginButtons does with the quit question.
    CloseMessageBoxes();
    // The lobby stops before the settings go back, because SetCasinoConfig destroys the
    // CCasinoInfo object whose figures a running window shows. Qt Test calls cleanup after a
    // failed test too, so the settings are restored in that case as well.
    m_Fixture.Stop();
    // The shipped room is a play-money room.
    QVERIFY(SetCasinoConfig(QStringLiteral("moneytype"), QStringLiteral("1")));
    QVERIFY(SetCasinoConfig(QStringLiteral("showplaymoneybalance"), QStringLiteral("true")));
    QVERIFY(SetCasinoConfig(QStringLiteral("displaybadbeatjackpot"), QStringLiteral("true")));
}

void TestLobbyWindow::cleanupTestCase()
{
    m_Fixture.Close();
}

// Makes the window without a server connection and keeps its controller and view for the helpers
// below. Settings and a login that the window should start with have to be in place before this
// call.
void TestLobbyWindow::StartWindow()
{
    CPokerLobbyInterface& lobby = m_Fixture.Start();
    lobby.CreateLobby();
    m_pController = dynamic_cast<CLobbyController*>(lobby.GetLobbyIF());
    QVERIFY(m_pController);
    m_pView = qobject_cast<CLobbyViewController*>(m_pController->GetView());
    QVERIFY(m_pView);
    // The form must be loaded by now, as Widget searches for its children from here.
    QVERIFY(m_pView->GetDynamicWidget()->GetCurrentWidget());
}

QWidget* TestLobbyWindow::Widget(const char* name) const
{
    // The search starts at the form, not at the window, so widgets of the promotion frame around
    // it are not found. The result is null without a view, without a form, or for an unknown name.
    QWidget* pForm = m_pView ? m_pView->GetDynamicWidget()->GetCurrentWidget() : nullptr;
    return pForm ? pForm->findChild<QWidget*>(QLatin1String(name)) : nullptr;
}

bool TestLobbyWindow::Shown(const char* name) const
{
    QWidget* pWidget = Widget(name);
    // isHidden() is used instead of isVisible() because the window itself may not be on screen. A
    // widget counts as shown unless it was hidden itself; a hidden parent is not noticed. A widget
    // that does not exist counts as not shown.
    return pWidget && !pWidget->isHidden();
}

QString TestLobbyWindow::Text(const char* name) const
{
    QWidget* pWidget = Widget(name);
    return pWidget ? pWidget->property("text").toString() : QStringLiteral("<none>");
}

// Compares the pixel length of each header text with the room its label has, and gathers the texts
// that are cut, so that one run names them together.
void TestLobbyWindow::headerTextsFitTheDefaultWindow()
{
    StartWindow();
    QWidget* pWindow = m_pView->GetDynamicWidget()->window();
    pWindow->show();
    // Widths are final only when the window is really laid out, so the test waits until it is on
    // screen.
    QVERIFY(QTest::qWaitForWindowExposed(pWindow));
    // The lobby form's own size; counts of four digits each.
    QVERIFY(!Widget("LB_TournamentCountText")->isHidden());
    for (const char* count : {"LB_TableCount", "LB_PlayerCount", "LB_TournamentCount"})
        qobject_cast<QLabel*>(Widget(count))->setText(QStringLiteral("8888"));
    pWindow->resize(1060, 700);
    // Layout work after a resize may come through the event loop; widths read at once could still
    // be the old ones.
    QTest::qWait(50);
    QStringList cut;
    for (const char* name : {"LB_CurrentTime", "LB_CurrentDate", "LB_CasinoGMT", "LB_TableCount", "LB_TableCountText",
                             "LB_PlayerCount", "LB_PlayerCountText", "LB_TournamentCount",
                             "LB_TournamentCountText"}) {
        auto* pLabel = qobject_cast<QLabel*>(Widget(name));
        QVERIFY2(pLabel, name);
        // A hidden label takes no room and cannot cut its text.
        if (pLabel->isHidden())
            continue;
        const int needed = pLabel->fontMetrics().horizontalAdvance(pLabel->text());
        // The contents rectangle leaves out the label's frame and margins. A text of 60 px in a
        // rectangle of 52 px is reported as "has 52 px of 60".
        if (pLabel->contentsRect().width() < needed)
            cut << QStringLiteral("%1 \"%2\" has %3 px of %4").arg(QLatin1String(name), pLabel->text())
                       .arg(pLabel->contentsRect().width())
                       .arg(needed);
    }
    QVERIFY2(cut.isEmpty(), qPrintable(QStringLiteral("at a window %1 px wide: ").arg(pWindow->width()) +
                                       cut.join(QStringLiteral("; "))));
}

namespace {
// The data of one list: the name for the test row, the list type to select, the packets in the
// order in which they are handed over, and the number of rows the view must then have.
struct SRoomList
{
    const char* name;
    int listType;
    QByteArrayList packets;
    int rows;
};

// Builds each transfer by hand as the lists expect it: an opening LDEL packet, one change packet
// per entry, the closing LEND packet, then one reply that carries the names, stakes and games. The
// texts that could be too long for a column come partly from the changes and partly from the
// reply.
QList<SRoomList> RoomLists()
{
    using namespace TrnListPackets;
    // The room's longest texts: its stakes and names, its games with a limit,
    // a buy-in of five figures with its fee, a late registration.
    QByteArrayList tables{"LDELTDE6"};
    // The descriptions are gathered beside the changes and sent together after the transfer, built
    // with the same ids, 1 to 3.
    QList<TableListPackets::SInfo> infos;
    for (quint32 id = 1; id <= 3; ++id) {
        TableListPackets::SChange c = TableListPackets::Table(id, 10);
        c.waiting = 14;
        c.averagePot = 12345;
        c.playersFlop = 100;
        c.handsHour = 188;
        tables << TableListPackets::Change(c);
        infos << TableListPackets::SInfo{id, 1, "Kestrova Demo 2", 5000, 10, "HOLD", 'N', 'P'};
    }
    tables << "LENDTDE6" << TableListPackets::Reply(infos);

    QByteArrayList trns{"LDELTRN6"};
    QList<SInfo> trnInfos;
    const QList<QPair<QByteArray, char>> games{{"7CHO", 'F'}, {"7CNM", 'F'}, {"OMHL", 'P'}, {"HOLD", 'N'}};
    // Ids start at 1 and the games at index 0, so id 3 takes games.at(2), which is OMHL with limit
    // 'P'. Only id 1 is in late registration; the others are announced.
    for (quint32 id = 1; id <= quint32(games.size()); ++id) {
        // The longest month's name, at a time of two-digit hours.
        STrn t = Trn(id, id == 1 ? GlobalDefines::TRNSTATUS_LATE_REG : GlobalDefines::TRNSTATUS_ANNOUNCED,
                     2011562880);
        t.players = 1342;
        trns << TrnChange(t);
        SInfo info = Info(id, "Night Owl", 10000, 1000, 0x8000 | 0x20000 | 0x2000);
        info.money = 'P';
        info.game = games.at(int(id) - 1).first;
        info.limit = games.at(int(id) - 1).second;
        trnInfos << info;
    }
    trns << "LENDTRN6" << TrnReply(trnInfos);
    // The row counts are 3 tables, 4 tournaments and no sit-and-goes. The last list is opened and
    // closed without an entry, so for it only the titles and the buttons are measured.
    return {{"tables", int(LobbyGameList::LISTTYPE_RINGGAMES), tables, 3},
            {"tournaments", int(LobbyGameList::LISTTYPE_TOURNAMENTS), trns, int(games.size())},
            {"sit-and-goes", int(LobbyGameList::LISTTYPE_SNGS), {"LDELSAG6", "LENDSAG6"}, 0}};
}

// The font the client draws with on an X screen without desktop settings,
// as the room checks and the pictures show it; the offscreen tests'
// default is larger.
QFont ClientFont()
{
    return QFont(QStringLiteral("Sans Serif"), 9);
}
} // namespace

// The lobby at its own size showing one of the room's lists, a row chosen
// as the lobby chooses its first: the panels beside the list take their
// width.
void TestLobbyWindow::ShowRoomList(int listType, const QByteArrayList& packets, int rows)
{
    StartWindow();
    QWidget* pWindow = m_pView->GetDynamicWidget()->window();
    pWindow->show();
    QVERIFY(QTest::qWaitForWindowExposed(pWindow));
    pWindow->resize(1060, 700);
    CGameListsController* pLists = CGameListsController::GetInstance();
    const ListSelectionStruct selection{quint8(listType), 0x1ff, 7, 7, 0, 0};
    // The selection comes before the packets, so that they fill the list the view is showing.
    pLists->SetCurrentListSelection(&selection);
    // Each packet must be accepted; if one is refused, the message shows its bytes up to the first
    // zero byte.
    for (const QByteArray& packet : packets)
        QVERIFY2(pLists->ProcessListCachingPacket(packet), packet.constData());
    auto* pView = pWindow->findChild<QTableView*>(QStringLiteral("TV_List"));
    QVERIFY(pView);
    // The view's model may get its rows a little after the packets, so the count is tried again
    // until it fits or the time is up.
    QTRY_COMPARE(pView->model()->rowCount(), rows);
    // Id 1 exists in both filled lists. The empty list has no row to choose, so the panels stay as
    // they are without a selection.
    if (rows > 0)
        pLists->RowClicked(1, false);
    SpinEventLoop();
}

void TestLobbyWindow::listTextsFitTheDefaultWindow_data()
{
    QTest::addColumn<int>("listType");
    QTest::addColumn<QByteArrayList>("packets");
    QTest::addColumn<int>("rows");
    for (const SRoomList& list : RoomLists())
        QTest::newRow(list.name) << list.listType << list.packets << list.rows;
}

// At the lobby form's own size, the list's column titles read whole with the
// sort arrow beside them (any column may be the sorted one), the room's
// longest rows read whole, and the filter bar's buttons have their room.
void TestLobbyWindow::listTextsFitTheDefaultWindow()
{
    // Goes through the visible columns and checks the title first, then the cells below it; the
    // filter bar's buttons follow at the end. Faults are gathered in one list, so a failure names
    // each cut text with its widths.
    QFETCH(int, listType);
    QFETCH(QByteArrayList, packets);
    QFETCH(int, rows);
    // The lists' own widths, not those an earlier window stored.
    for (const char* key : {"LobbyTable", "LobbyTableM", "LobbyTrn", "LobbySNG"})
        TableView::Store(QLatin1String(key), {});
    ShowRoomList(listType, packets, rows);
    // A QVERIFY that fails inside ShowRoomList returns from that helper only. Without this check
    // the test would go on with a window or view that may be null.
    if (QTest::currentTestFailed())
        return;
    QWidget* pWindow = m_pView->GetDynamicWidget()->window();
    auto* pView = pWindow->findChild<QTableView*>(QStringLiteral("TV_List"));

    QStringList cut;
    QHeaderView* pHeader = pView->horizontalHeader();
    QAbstractItemModel* pModel = pView->model();
    // Qt's item views leave this margin free on both sides of a cell's text. With a style value of
    // 2 the margin is 3, so a column of 80 px has 74 px for its text.
    const int textMargin = pView->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, pView) + 1;
    for (int col = 0; col < pHeader->count(); ++col) {
        if (pHeader->isSectionHidden(col))
            continue;
        // The room the header leaves its title beside a sort arrow.
        QStyleOptionHeader opt;
        // The option is filled by hand, because the header's own way to fill it is not public.
        // initFrom takes over the font metrics, the palette and the state.
        opt.initFrom(pHeader);
        opt.state |= QStyle::State_Horizontal;
        opt.orientation = Qt::Horizontal;
        opt.section = col;
        opt.rect = QRect(0, 0, pHeader->sectionSize(col), pHeader->height());
        // The arrow is set for each column in turn, not just the sorted one, so the style takes
        // its width off the label's rectangle each time.
        opt.sortIndicator = QStyleOptionHeader::SortUp;
        opt.text = pModel->headerData(col, Qt::Horizontal).toString();
        const int room = pHeader->style()->subElementRect(QStyle::SE_HeaderLabel, &opt, pHeader).width();
        const int needed = pHeader->fontMetrics().horizontalAdvance(opt.text);
        if (needed > room)
            cut << QStringLiteral("title \"%1\" has %2 px of %3").arg(opt.text).arg(room).arg(needed);
        for (int row = 0; row < pModel->rowCount(); ++row) {
            const QModelIndex index = pModel->index(row, col);
            const QString text = index.data().toString();
            // The model may give a cell a font of its own, for example a bold one, which needs
            // more room than the view's font. Only without one is the view's font the right
            // measure.
            const QVariant font = index.data(Qt::FontRole);
            const QFontMetrics metrics(font.isValid() ? font.value<QFont>() : pView->font());
            const int cellRoom = pView->columnWidth(col) - 2 * textMargin;
            if (metrics.horizontalAdvance(text) > cellRoom)
                cut << QStringLiteral("\"%1\" has %2 px of %3").arg(text).arg(cellRoom).arg(metrics.horizontalAdvance(text));
        }
    }
    for (QPushButton* pButton : pWindow->findChildren<QPushButton*>()) {
        // The filter buttons are recognised by these two beginnings of their names; other buttons
        // of the window are not measured here.
        if (!pButton->objectName().startsWith(QLatin1String("PB_S_")) &&
            !pButton->objectName().startsWith(QLatin1String("PB_L_")))
            continue;
        // Buttons hidden for the present list are left out. The size hint is the width a button
        // asks for to show its text whole.
        if (pButton->isVisibleTo(pWindow) && pButton->width() < pButton->sizeHint().width())
            cut << QStringLiteral("%1 \"%2\" has %3 px of %4")
                       .arg(pButton->objectName(), pButton->text())
                       .arg(pButton->width())
                       .arg(pButton->sizeHint().width());
    }
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QStringLiteral("; "))));
}

// Three lists with five rows each make 15 cases: the least width and 1024, 1060 and 1280 px in the
// client's font, then the least width once more in the larger font.
void TestLobbyWindow::filterBarReadsWhole_data()
{
    QTest::addColumn<int>("listType");
    QTest::addColumn<QByteArrayList>("packets");
    QTest::addColumn<int>("rows");
    QTest::addColumn<bool>("clientFont");
    QTest::addColumn<int>("width");
    // 0 asks for the least width the lobby's form takes, where the bar may
    // be what holds the form's width.
    for (const SRoomList& list : RoomLists()) {
        QTest::addRow("%s, client font, least width", list.name)
            << list.listType << list.packets << list.rows << true << 0;
        for (int width : {1024, 1060, 1280})
            QTest::addRow("%s, client font, %d px", list.name, width)
                << list.listType << list.packets << list.rows << true << width;
        QTest::addRow("%s, larger font, least width", list.name)
            << list.listType << list.packets << list.rows << false << 0;
    }
}

// The filter bar's limit and stake buttons, its hide boxes and its Filter
// button read whole at every width the window takes, in the client's font
// and a larger one, with a row chosen as the lobby chooses its first.
void TestLobbyWindow::filterBarReadsWhole()
{
    QFETCH(int, listType);
    QFETCH(QByteArrayList, packets);
    QFETCH(int, rows);
    QFETCH(bool, clientFont);
    QFETCH(int, width);
    const QFont testFont = QApplication::font();
    // The application's font is global and would reach the tests that follow. The guard puts it
    // back on each way out, including the early return of a failed QVERIFY.
    const auto restoreFont = qScopeGuard([testFont] { QApplication::setFont(testFont); });
    // The font is set before the window is made, so that the form's widgets and their size hints
    // start from it.
    if (clientFont)
        QApplication::setFont(ClientFont());
    ShowRoomList(listType, packets, rows);
    if (QTest::currentTestFailed())
        return;
    QWidget* pWindow = m_pView->GetDynamicWidget()->window();
    if (width == 0) {
        // The window takes any width; below its form's least one every
        // layout is squeezed alike.
        QWidget* pForm = m_pView->GetDynamicWidget()->GetCurrentWidget();
        // The least width is the form's own plus what the window adds around it. With a form that
        // needs 990 px and now has 1050 px in a window of 1060 px, the result is 990 + 1060 - 1050
        // = 1000.
        width = pForm->minimumSizeHint().width() + pWindow->width() - pForm->width();
    }
    pWindow->resize(width, 700);
    SpinEventLoop();
    // If a minimum size stopped the resize, the checks below would measure another width than the
    // one the row names.
    QCOMPARE(pWindow->width(), width);

    QWidget* pBar = Widget("F_Small");
    QVERIFY(pBar && pBar->isVisibleTo(pWindow));
    QStringList cut;
    // The bar's right edge in the window's coordinates. A bar that starts at 20 px and is 1050 px
    // wide ends at 1070 px, which is beyond a window of 1060 px even if its buttons all have their
    // width.
    const int barRight = pBar->mapTo(pWindow, QPoint(pBar->width(), 0)).x();
    if (barRight > pWindow->width())
        cut << QStringLiteral("the bar ends at %1 px").arg(barRight);
    for (QWidget* pWidget : pBar->findChildren<QWidget*>()) {
        // Widgets without a text, such as frames, are passed over, as are hidden ones; of the
        // rest, those narrower than their size hint are reported.
        if (!pWidget->isVisibleTo(pWindow) || !pWidget->property("text").isValid() ||
            pWidget->width() >= pWidget->sizeHint().width())
            continue;
        cut << QStringLiteral("%1 \"%2\" has %3 px of %4")
                   .arg(pWidget->objectName(), pWidget->property("text").toString())
                   .arg(pWidget->width())
                   .arg(pWidget->sizeHint().width());
    }
    QVERIFY2(cut.isEmpty(), qPrintable(QStringLiteral("at a window %1 px wide: ").arg(pWindow->width()) +
                                       cut.join(QStringLiteral("; "))));
}

// A column number names another column in another list: sorting the tables
// by players leaves the tournaments sorted by their own column (not by their
// status), and the tables find their sorting again.
void TestLobbyWindow::eachListKeepsItsSorting()
{
    // Sorting left by an earlier window is overwritten, so both lists start with column 0
    // ascending. "LobbyTable" and "LobbyTrn" keep the sorting of their lists, while "UI" follows
    // the list on show.
    for (const char* key : {"LobbyTable", "LobbyTrn", "UI"}) {
        TableView::SetSortingColumn(QLatin1String(key), 0);
        TableView::SetSortingOrder(QLatin1String(key), false);
    }
    StartWindow();
    QWidget* pWindow = m_pView->GetDynamicWidget()->window();
    auto* pView = pWindow->findChild<QTableView*>(QStringLiteral("TV_List"));
    QVERIFY(pView);
    CGameListsController* pLists = CGameListsController::GetInstance();
    const ListSelectionStruct tables{quint8(LobbyGameList::LISTTYPE_RINGGAMES), 1, 7, 7, 0, 0};
    const ListSelectionStruct tournaments{quint8(LobbyGameList::LISTTYPE_TOURNAMENTS), 0x1ff, 7, 7, 0, 0};
    // Reads the header's arrow, that is what the player sees, as a text such as "6 descending".
    const auto sorting = [pView] {
        return QStringLiteral("%1 %2").arg(pView->horizontalHeader()->sortIndicatorSection())
            .arg(pView->horizontalHeader()->sortIndicatorOrder() == Qt::AscendingOrder ? "ascending" : "descending");
    };
    pLists->SetCurrentListSelection(&tables);
    // Setting the arrow in the header acts like a click on the title; it must reach the store at
    // once, as the next line checks.
    pView->horizontalHeader()->setSortIndicator(6, Qt::DescendingOrder);
    QCOMPARE(TableView::GetSortingColumn(QStringLiteral("UI")), 6);

    pLists->SetCurrentListSelection(&tournaments);
    // The tables' column 6 must not carry over: the tournaments still have the column 0 they
    // started with.
    QCOMPARE(sorting(), QStringLiteral("0 ascending"));
    // The lobby stores what the list shows, for the next start.
    QCOMPARE(TableView::GetSortingColumn(QStringLiteral("UI")), 0);
    pView->horizontalHeader()->setSortIndicator(4, Qt::AscendingOrder);

    pLists->SetCurrentListSelection(&tables);
    // The tables come back with what they were left with, although the tournaments were sorted by
    // column 4 in between.
    QCOMPARE(sorting(), QStringLiteral("6 descending"));
    // The rows follow the arrow.
    auto* pProxy = qobject_cast<CSortedProxyModel*>(pView->model());
    QVERIFY(pProxy);
    // The arrow alone would not prove that the rows were sorted, so the proxy model is asked for
    // its own column and order.
    QCOMPARE(pProxy->sortColumn(), 6);
    QCOMPARE(pProxy->sortOrder(), Qt::DescendingOrder);
    pLists->SetCurrentListSelection(&tournaments);
    QCOMPARE(sorting(), QStringLiteral("4 ascending"));
}

void TestLobbyWindow::panelsInTheirFrames()
{
    StartWindow();
    QVERIFY(m_pView->GetGameSelection());
    // The panel may sit at any depth in its placeholder frame, so the test asks for an ancestor
    // and not for the parent.
    QVERIFY(Widget("F_GameSelection")->isAncestorOf(m_pView->GetGameSelection()->GetView()->GetDynamicWidget()));
    QVERIFY(m_pView->GetPlayerWaitingList());
    QVERIFY(Widget("F_PlayersWaitingList")
                ->isAncestorOf(m_pView->GetPlayerWaitingList()->GetView()->GetDynamicWidget()));
    QVERIFY(m_pView->GetBeamWidget());
    QVERIFY(Widget("F_BeamWidget")->isAncestorOf(m_pView->GetBeamWidget()->GetView()->GetDynamicWidget()));
    QVERIFY(m_pView->GetTicker());
    QCOMPARE(m_pView->GetTicker()->objectName(), QStringLiteral("LB_TickerText"));
    QCOMPARE(m_pView->GetTicker()->parentWidget(), Widget("F_TickerText"));
    // The view and the controller both have to give out the same frame.
    QCOMPARE(m_pView->GetInfoWidget(), Widget("F_TrnLobbyWidgetArea"));
    QCOMPARE(m_pController->GetInfoWidget(), Widget("F_TrnLobbyWidgetArea"));
    // The ticker follows the data controller's text, as plain text.
    m_Fixture.Lobby()->GetDataController()->SetTickerText(QStringLiteral("<b>News</b>"));
    QCOMPARE(m_pView->GetTicker()->GetText(), QStringLiteral("<b>News</b>"));
    // With Qt's automatic detection this text would be taken for rich text and its tags would not
    // be seen. The nickname is held to the same rule.
    QCOMPARE(m_pView->GetTicker()->GetLabel()->textFormat(), Qt::PlainText);
    QCOMPARE(qobject_cast<QLabel*>(Widget("LB_Nickname"))->textFormat(), Qt::PlainText);
    // The selection area waits for a row.
    QVERIFY(!Shown("F_SelectionInfo"));
}

// Three ways of needing the panel. It is made in each case, but only a selected table also brings
// its frame into view.
void TestLobbyWindow::waitingListPanelMadeWhenNeeded_data()
{
    QTest::addColumn<QString>("need");
    QTest::addColumn<bool>("frameShown");
    QTest::newRow("a table selected") << QStringLiteral("select") << true;
    QTest::newRow("a list while hidden") << QStringLiteral("packet") << false;
    QTest::newRow("asked for") << QStringLiteral("ask") << false;
}

// The panel is hidden until a table is selected and drops every list before
// that: the window starts without it, and it is made, in its frame, when
// first needed.
void TestLobbyWindow::waitingListPanelMadeWhenNeeded()
{
    QFETCH(QString, need);
    QFETCH(bool, frameShown);
    using namespace SelectedTable;
    StartWindow();
    // The children are searched instead of asking GetPlayerWaitingList, because that call would
    // itself make the panel.
    QVERIFY(m_pView->findChildren<CPlayerWaitingListController*>().isEmpty());
    QVERIFY(!Shown("F_PlayersWaitingList"));
    const QByteArray list = Pwls(TableA, {{1, "alice", 100}}, {"w1", "w2"});
    if (need == QLatin1String("select"))
        m_pView->slot_ShowInfoArea(1, TableA);
    else if (need == QLatin1String("packet"))
        m_pView->slot_ForwardEvent(Event("PWLS", list));
    else
        m_pView->GetPlayerWaitingList();
    const QList<CPlayerWaitingListController*> made = m_pView->findChildren<CPlayerWaitingListController*>();
    // Exactly one panel: later calls must find the one already made and not add another to the
    // frame.
    QCOMPARE(made.size(), 1);
    CPlayerWaitingListController* pPanel = m_pView->GetPlayerWaitingList();
    QCOMPARE(pPanel, made.constFirst());
    QVERIFY(Widget("F_PlayersWaitingList")->isAncestorOf(pPanel->GetView()->GetDynamicWidget()));
    QCOMPARE(Shown("F_PlayersWaitingList"), frameShown);
    // The panel itself is not hidden even where its frame is, so showing the frame is enough to
    // bring it into view.
    QVERIFY(!pPanel->GetView()->GetDynamicWidget()->isHidden());
    // A list before any selection is dropped, as it always was; the selected
    // table's list fills the panel.
    QCOMPARE(pPanel->GetWaitingModel()->rowCount(), 0);
    m_pView->slot_ShowInfoArea(1, TableA);
    m_pView->slot_ForwardEvent(Event("PWLS", list));
    // The packet names two waiting players, w1 and w2, and the model has a row for each; alice,
    // who is listed apart from them, adds none.
    QCOMPARE(pPanel->GetWaitingModel()->rowCount(), 2);
    QCOMPARE(m_pView->GetPlayerWaitingList(), pPanel);
    QVERIFY(Shown("F_PlayersWaitingList"));
}

// Amounts are in cents. 1234567 cents are 12,345.67 and give 0012345 for the whole part and 67 for
// the cents. 1000000000 cents would need ten digits where there are nine, so nines are shown.
void TestLobbyWindow::jackpotDigits_data()
{
    QTest::addColumn<quint32>("cents");
    QTest::addColumn<QString>("digits"); // D7 down to C2
    QTest::addColumn<bool>("centsShown");
    QTest::newRow("0") << 0u << QStringLiteral("000000000") << true;
    QTest::newRow("12,345.67") << 1234567u << QStringLiteral("001234567") << true;
    QTest::newRow("1,234,567.89") << 123456789u << QStringLiteral("123456789") << false;
    QTest::newRow("10,000,000.00 shows the most") << 1000000000u << QStringLiteral("999999999") << false;
    QTest::newRow("the largest amount") << 4294967295u << QStringLiteral("999999999") << false;
}

void TestLobbyWindow::jackpotDigits()
{
    QFETCH(quint32, cents);
    QFETCH(QString, digits);
    QFETCH(bool, centsShown);
    StartWindow();
    // The amount changes after the window is made, so the labels have to follow the casino figures
    // and not just read them at the start.
    CCasinoInfo::GetInstance()->SetBadBeatJackpot('R', cents);
    QString shown;
    // The labels' texts are read whether or not their frames are shown. So 123456789 reads back
    // whole although the cents are hidden.
    for (const char* suffix : DigitNames)
        shown += Text(QByteArray("LB_BadBeatJackpot").append(suffix).constData());
    QCOMPARE(shown, digits);
    // The cents with their point and the two highest digits with their separator take turns.
    // 12,345.67 needs no sixth or seventh digit and keeps its cents; 1,234,567.89 shows the
    // millions and drops them.
    for (const char* name : {"F_BadBeatJackpot_C1", "F_BadBeatJackpot_C2", "F_BadBeatJackpot_DS"})
        QCOMPARE(Shown(name), centsShown);
    for (const char* name : {"F_BadBeatJackpot_D6", "F_BadBeatJackpot_TS2", "F_BadBeatJackpot_D7"})
        QCOMPARE(Shown(name), !centsShown);
    QCOMPARE(Text("LB_BadBeatJackpot_DS"), QStringLiteral("."));
    QCOMPARE(Text("LB_BadBeatJackpot_TS"), QStringLiteral(","));
    QCOMPARE(Text("LB_BadBeatJackpot_TS2"), QStringLiteral(","));
    // Which sign stands here depends on the configuration, so the test asks only that there is
    // one.
    QVERIFY(!Text("LB_BadBeatJackpot_Currency").trimmed().isEmpty());
    QVERIFY(Shown("F_BadBeatJackpot_Currency"));
}

void TestLobbyWindow::cashierSwap_data()
{
    QTest::addColumn<bool>("playOnly");
    QTest::addColumn<bool>("playBalance");
    QTest::addColumn<int>("fixedPage"); // 1 real money, 0 play money, -1 they alternate
    QTest::newRow("both pages alternate") << false << true << -1;
    QTest::newRow("no play-money balance: real stays") << false << false << 1;
    QTest::newRow("play money only: play stays") << true << true << 0;
    QTest::newRow("play money only, no play-money balance: play stays") << true << false << 0;
}

void TestLobbyWindow::cashierSwap()
{
    QFETCH(bool, playOnly);
    QFETCH(bool, playBalance);
    QFETCH(int, fixedPage);
    // Both values must be stored before the window is made, as the pages it may show follow from
    // them.
    QVERIFY(SetCasinoConfig(QStringLiteral("moneytype"), QLatin1String(playOnly ? "1" : "0")));
    QVERIFY(SetCasinoConfig(QStringLiteral("showplaymoneybalance"), QLatin1String(playBalance ? "true" : "false")));
    StartWindow();
    QTimer& timer = m_pView->GetCashierSwapTimer();
    QCOMPARE(timer.interval(), 5000);
    QVERIFY(timer.isActive());
    // Which page comes first is not laid down where both alternate, so the test takes what it
    // finds and checks that the other page is hidden.
    const bool realFirst = Shown("F_CashierRealMoney");
    QCOMPARE(Shown("F_CashierPlayMoney"), !realFirst);
    QCOMPARE(m_pView->IsShowingRealMoney(), realFirst);
    if (fixedPage >= 0)
        QCOMPARE(realFirst, fixedPage == 1);
    // Two clicks on the page shown: each swaps (where both may show) and
    // restarts the full interval.
    bool real = realFirst;
    for (int click = 0; click < 2; ++click) {
        // The timer is stopped by hand, so that finding it active afterwards proves that the click
        // started it.
        timer.stop();
        QTest::mouseClick(Widget(real ? "F_CashierRealMoney" : "F_CashierPlayMoney"), Qt::LeftButton);
        QVERIFY(timer.isActive());
        // On a fixed page the click changes nothing on show but still restarts the timer;
        // otherwise each click turns to the other page.
        real = fixedPage >= 0 ? fixedPage == 1 : !real;
        QCOMPARE(Shown("F_CashierRealMoney"), real);
        QCOMPARE(Shown("F_CashierPlayMoney"), !real);
    }
    // And so does the timer.
    m_pView->slot_SwapCashierInfo();
    // After two clicks an alternating panel is back at its first page, so this third swap must
    // show the other one.
    QCOMPARE(Shown("F_CashierRealMoney"), fixedPage >= 0 ? fixedPage == 1 : !real);
    // Real-money figures are not there in a play-money room.
    QCOMPARE(Shown("LB_CashierRealMoneyAmount"), !playOnly);
    QCOMPARE(Shown("LB_CashierPokerPointsAmount"), !playOnly);
    // The play points are shown in a play-money room even if the play-money balance is switched
    // off; elsewhere that setting decides.
    QCOMPARE(Shown("LB_CashierPlayPointsAmount"), playOnly || playBalance);
}

void TestLobbyWindow::swapIntervals_data()
{
    // Text as it stands in the configuration. An empty text leaves the shipped values alone, and
    // the interval -1 then stands for 5000 ms and 12000 ms.
    QTest::addColumn<QString>("seconds");
    QTest::addColumn<int>("interval");
    QTest::newRow("the shipped: 5 s and 12 s") << "" << -1;
    QTest::newRow("a minute") << "60" << 60000;
    // Seconds whose milliseconds pass the int range: a day.
    QTest::newRow("2147484 s") << "2147484" << 86400000;
    // 2147484 s would be 2147484000 ms, just above the largest int, 2147483647. Such values are
    // held at 86400000 ms, which is 24 * 60 * 60 * 1000, instead of overflowing into a wrong
    // interval.
    QTest::newRow("the largest int") << "2147483647" << 86400000;
}

void TestLobbyWindow::swapIntervals()
{
    QFETCH(QString, seconds);
    QFETCH(int, interval);
    const QStringList keys{QStringLiteral("cashierswaptime"), QStringLiteral("topadvertisementswaptime")};
    // The shipped values are read before they are overwritten, so that they can be put back below.
    const QStringList shipped{QString::number(CConfig::GetInstance()->GetCashierSwapTime()),
                              QString::number(CConfig::GetInstance()->GetTopAdvertisementSwapTime())};
    for (const QString& key : keys) {
        if (!seconds.isEmpty())
            QVERIFY(TestStores::SetConfig(key, seconds));
    }
    StartWindow();
    const int cashier = m_pView->GetCashierSwapTimer().interval();
    const int advertisement = m_pView->GetAdvertisementSwapTimer().interval();
    // The intervals are already copied, so the lobby can stop and the configuration can go back
    // before the comparisons. A failed QCOMPARE returns at once and would otherwise leave the odd
    // swap times to later tests.
    m_Fixture.Stop();
    for (int i = 0; i < keys.size(); ++i)
        QVERIFY(TestStores::SetConfig(keys.at(i), shipped.at(i)));
    QCOMPARE(cashier, interval < 0 ? 5000 : interval);
    QCOMPARE(advertisement, interval < 0 ? 12000 : interval);
}

void TestLobbyWindow::announcement_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("body"); // empty: no announcement
    // Blanks and line breaks at both ends are cut off, while the break between the lines becomes a
    // <br/>.
    QTest::newRow("two lines with blanks") << QStringLiteral("  Freeroll at eight\nfor everyone  \n")
                                           << QStringLiteral("Freeroll at eight<br/>for everyone");
    // The announcement is shown as text: its markup characters are escaped before it goes into the
    // page, so "<b>" arrives as "&lt;b&gt;" and the script does not run.
    QTest::newRow("markup as typed") << QStringLiteral("<b>Big</b> & <script>x()</script>")
                                     << QStringLiteral("&lt;b&gt;Big&lt;/b&gt; &amp; &lt;script&gt;x()&lt;/script&gt;");
    // Once the blanks are cut off nothing is left, which counts as no announcement and keeps the
    // frame hidden.
    QTest::newRow("blanks only") << QStringLiteral(" \n\t ") << QString();
}

void TestLobbyWindow::announcement()
{
    QFETCH(QString, text);
    QFETCH(QString, body);
    // Without the jackpot the announcement has the place to itself, so it must be on show at once
    // and not wait for a swap.
    QVERIFY(SetCasinoConfig(QStringLiteral("displaybadbeatjackpot"), QStringLiteral("false")));
    StartWindow();
    m_Fixture.Lobby()->GetDataController()->SetAnnouncementText(text);
    QCOMPARE(m_pView->HasAnnouncement(), !body.isEmpty());
    QCOMPARE(Shown("F_Announcements"), !body.isEmpty());
    if (body.isEmpty())
        return;
    CWebView* pView = m_pView->GetAnnouncementView();
    QVERIFY(pView);
    QCOMPARE(pView->objectName(), QStringLiteral("WV_Announcements"));
    QCOMPARE(pView->parentWidget(), Widget("F_Announcements"));
    // The recording web view keeps the page it was handed in this property, so the test can read
    // it without rendering anything.
    const QString html = pView->property("kvHtml").toString();
    QVERIFY2(html.startsWith(QLatin1String("<p style='")), qPrintable(html));
    // The body must stand directly between the opening tag's end and the closing tag; the styles
    // before it are not compared literally.
    QVERIFY2(html.endsWith(QLatin1String("'>") + body + QLatin1String("</p>")), qPrintable(html));
    // In the theme's face and size (lobbymain.css), not the page's
    // default serif.
    QVERIFY2(html.contains(QLatin1String("font-size")), qPrintable(html));
}

void TestLobbyWindow::advertisementAlternates()
{
    // The shipped configuration has a swap time of its own; this one is known.
    QVERIFY(TestStores::SetConfig(QStringLiteral("topadvertisementswaptime"), QStringLiteral("9")));
    StartWindow();
    m_Fixture.Lobby()->GetDataController()->SetAnnouncementText(QStringLiteral("Freeroll"));
    QTimer& timer = m_pView->GetAdvertisementSwapTimer();
    // The 9 seconds of the configuration become 9000 ms. The timer runs because there are two
    // things to alternate, the jackpot and the announcement.
    QCOMPARE(timer.interval(), 9000);
    QVERIFY(timer.isActive());
    // Either may come first. What counts is that just one of the two is shown and that the swap
    // turns both over.
    const bool first = Shown("F_Announcements");
    QCOMPARE(Shown("F_BadBeatJackpot"), !first);
    // The timer's slot is called directly, which saves the test the wait of nine seconds.
    m_pView->slot_SwapAdvertisement();
    QCOMPARE(Shown("F_Announcements"), !first);
    QCOMPARE(Shown("F_BadBeatJackpot"), first);
    // Without an announcement the jackpot stays and the timer rests.
    m_Fixture.Lobby()->GetDataController()->SetAnnouncementText(QString());
    QVERIFY(!timer.isActive());
    QVERIFY(!Shown("F_Announcements"));
    QVERIFY(Shown("F_BadBeatJackpot"));
}

void TestLobbyWindow::swapLeavesAnOpenMenuOpen_data()
{
    // The panel that swaps, and the two frames it swaps.
    QTest::addColumn<QString>("panel");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::newRow("jackpot and announcement") << "advertisement" << "F_Announcements" << "F_BadBeatJackpot";
    QTest::newRow("cashier pages") << "cashier" << "F_CashierRealMoney" << "F_CashierPlayMoney";
}

void TestLobbyWindow::swapLeavesAnOpenMenuOpen()
{
    QFETCH(QString, panel);
    QFETCH(QString, first);
    QFETCH(QString, second);
    // Both settings are needed for the cashier to have two pages to swap; the announcement set
    // below does the same for the other panel.
    QVERIFY(SetCasinoConfig(QStringLiteral("moneytype"), QStringLiteral("0")));
    QVERIFY(SetCasinoConfig(QStringLiteral("showplaymoneybalance"), QStringLiteral("true")));
    StartWindow();
    m_Fixture.Lobby()->GetDataController()->SetAnnouncementText(QStringLiteral("Today at the local room"));
    // Shown takes a plain C string, so the converted names are kept in variables that live as long
    // as the test.
    const QByteArray firstName = first.toLatin1();
    const QByteArray secondName = second.toLatin1();
    const bool firstShown = Shown(firstName.constData());
    // One frame of the pair is shown and the other hidden, whichever comes first.
    QCOMPARE(Shown(secondName.constData()), !firstShown);

    // "My Account" open, as the player left it.
    QWidget* pLobby = Widget(firstName.constData())->window();
    QMenu menu(pLobby);
    menu.addAction(QStringLiteral("Go to My Account"));
    pLobby->activateWindow();
    // popup() returns at once, unlike exec(), so the test can go on while the menu stays open.
    menu.popup(pLobby->mapToGlobal(QPoint(20, 20)));
    // The swaps may start only when Qt counts the menu as the active popup, for this is the state
    // the test is about.
    QTRY_COMPARE(QApplication::activePopupWidget(), &menu);
    // Calls the swap slot of the panel this row is about, as its timer would.
    const auto swap = [this, &panel]() {
        if (panel == QLatin1String("advertisement"))
            m_pView->slot_SwapAdvertisement();
        else
            m_pView->slot_SwapCashierInfo();
    };
    swap();
    SpinEventLoop();
    QVERIFY(menu.isVisible());
    QCOMPARE(QApplication::activePopupWidget(), &menu);
    // The panel waits for the menu.
    QCOMPARE(Shown(firstName.constData()), firstShown);
    // A second swap comes due while the menu is still open. The two together must lead to a single
    // swap later; if both were made up for, the panel would end on the frame it started with.
    swap();
    SpinEventLoop();
    QVERIFY(menu.isVisible());
    QCOMPARE(Shown(firstName.constData()), firstShown);

    // Closed, the menu lets the panel swap once.
    menu.hide();
    // No slot is called here: the swap that was put off has to come by itself once the menu is
    // closed.
    QTRY_COMPARE(Shown(firstName.constData()), !firstShown);
    QCOMPARE(Shown(secondName.constData()), firstShown);
    // One more turn of the event loop gives a surplus swap the chance to show itself.
    SpinEventLoop();
    QCOMPARE(Shown(firstName.constData()), !firstShown);
}

void TestLobbyWindow::selectionInfo_data()
{
    QTest::addColumn<int>("type");
    // The flags stand in the order in which the test reads the frames. Type 0 closes the area and
    // shows the promotion; an unknown type opens the area but shows no panel in it.
    QTest::addColumn<QList<bool>>("shown"); // selection info, promotion, players, tournament, beam
    QTest::newRow("0 none") << 0 << QList<bool>{false, true, false, false, false};
    QTest::newRow("1 table") << 1 << QList<bool>{true, false, true, false, false};
    QTest::newRow("2 tournament") << 2 << QList<bool>{true, false, false, true, false};
    QTest::newRow("3 beam") << 3 << QList<bool>{true, false, false, false, true};
    QTest::newRow("4 unknown: empty area") << 4 << QList<bool>{true, false, false, false, false};
}

void TestLobbyWindow::selectionInfo()
{
    QFETCH(int, type);
    QFETCH(QList<bool>, shown);
    StartWindow();
    const quint32 id = type == 3 ? 0x30000007u : 4711u;
    m_pView->slot_ShowInfoArea(type, id);
    // The frames are read before anything else, because GetPlayerWaitingList below makes its panel
    // if there is none yet.
    const QList<bool> now{Shown("F_SelectionInfo"), Shown("F_PromoSelection"), Shown("F_PlayersWaitingList"),
                          Shown("F_TournamentInfo"), Shown("F_BeamWidget")};
    QCOMPARE(now, shown);
    // Only the panel that belongs to the type takes the id; the other one stays at 0.
    QCOMPARE(m_pView->GetPlayerWaitingList()->GetCurrentTable(), type == 1 ? id : 0u);
    QCOMPARE(m_Fixture.Lobby()->GetDataController()->GetBeamWidgetModel()->GetID(), type == 3 ? id : 0u);
}

void TestLobbyWindow::footerButtons_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QStringList>("requests");
    // Those that need a login ask the core for the login window first, which
    // it ignores while the player is logged in.
    QTest::newRow("cashier") << QStringLiteral("PB_Cashier") << QStringList{"LGND", "WLID 3"};
    QTest::newRow("refresh cashier") << QStringLiteral("PB_RefreshCashier") << QStringList{"LGND", "RQCI"};
    QTest::newRow("terms") << QStringLiteral("PB_TermsOfUse") << QStringList{"WLID 19"};
    QTest::newRow("about us") << QStringLiteral("PB_AboutUs") << QStringList{"WLID 36"};
    QTest::newRow("live support") << QStringLiteral("PB_LiveSupport")
                                  << QStringList{"WLNK http://127.0.0.1:29180/help/livesupport"};
    QTest::newRow("special 2") << QStringLiteral("PB_SpecialButton2")
                               << QStringList{"WLNK http://127.0.0.1:29180/special/two"};
    QTest::newRow("buddy list") << QStringLiteral("PB_BuddyList") << QStringList{"LGND", "BLST/OPEN"};
}

void TestLobbyWindow::footerButtons()
{
    QFETCH(QString, button);
    QFETCH(QStringList, requests);
    // The link has to be stored before the window is made, which decides then whether the button
    // is shown. It is cleared again at the end, so that later windows start without it.
    QVERIFY(TestStores::SetConfig(QStringLiteral("link_speciallink2"), QStringLiteral("http://127.0.0.1:29180/special/two")));
    CUserInfo::GetInstance()->SetLoggedIn(QStringLiteral("Zed"));
    StartWindow();
    // A special button shows exactly when it has a link.
    QVERIFY(!Shown("PB_SpecialButton1"));
    QVERIFY(Shown("PB_SpecialButton2"));
    QVERIFY(Shown("PB_LiveSupport"));
    auto* pButton = qobject_cast<QPushButton*>(Widget(qPrintable(button)));
    QVERIFY(pButton);
    // The spy is made after the window, so it holds only what the click brings about.
    QSignalSpy sent(m_Fixture.Lobby(), &CPluginInterfaceFunctions::signal_SendEvent);
    pButton->click();
    // The requests are compared as a whole and in order. They may arrive after click() has
    // returned, hence the wait.
    QTRY_COMPARE_WITH_TIMEOUT(Requests(sent), requests, WaitMs);
    QVERIFY(TestStores::SetConfig(QStringLiteral("link_speciallink2"), QString()));
}

// The first pair is what the settings hold, the second what the window opens with. Game type and
// filter fall back separately: 4 and 3 become 4 and 0, because only the filter does not exist; 14
// and 1 become 0 and 1; 99 and 5 become 0 and 0.
void TestLobbyWindow::storedSelection_data()
{
    QTest::addColumn<int>("storedGame");
    QTest::addColumn<int>("storedFilter");
    QTest::addColumn<int>("game");
    QTest::addColumn<int>("filter");
    QTest::newRow("nothing stored") << -1 << -1 << 0 << 0;
    QTest::newRow("stored pair") << 1 << 2 << 1 << 2;
    QTest::newRow("filter the game type lacks") << 4 << 3 << 4 << 0;
    QTest::newRow("game type not configured") << 14 << 1 << 0 << 1;
    QTest::newRow("game type out of range") << 99 << 5 << 0 << 0;
}

void TestLobbyWindow::storedSelection()
{
    QFETCH(int, storedGame);
    QFETCH(int, storedFilter);
    QFETCH(int, game);
    QFETCH(int, filter);
    CSettings::GetInstance()->SetSelectedGametype(storedGame, nullptr, false);
    CSettings::GetInstance()->SetSelectedFilter(storedFilter, nullptr, false);
    // The stored pair is taken up while the window is made, so the settings must be written before
    // this.
    StartWindow();
    QCOMPARE(m_pController->GetGameIndex(), game);
    QCOMPARE(m_pController->GetFilterIndex(), filter);
    // A choice in the game selection is stored.
    m_pView->GetGameSelection()->GameTypeButtonClicked(1, 1);
    QCOMPARE(m_pController->GetGameIndex(), 1);
    QCOMPARE(m_pController->GetFilterIndex(), 1);
    // The choice must be in the settings at once, without the window being closed first.
    QCOMPARE(CSettings::GetInstance()->GetSelectedGametype(), 1);
    QCOMPARE(CSettings::GetInstance()->GetSelectedFilter(), 1);
}

void TestLobbyWindow::reconnectionResendsSelection()
{
    CSettings::GetInstance()->SetSelectedGametype(1, nullptr, false);
    CSettings::GetInstance()->SetSelectedFilter(1, nullptr, false);
    StartWindow();
    CPokerLobbyInterface* pLobby = m_Fixture.Lobby();
    pLobby->ConnectionEstablished(1);
    // The first connection is finished before the spies are made, so that they see only what the
    // second one does.
    SpinEventLoop();
    QSignalSpy sent(pLobby, &CPluginInterfaceFunctions::signal_SendEvent);
    QSignalSpy selection(m_pController.data(), &CLobbyController::signal_SetCurrentGameButtonCombination);
    pLobby->ConnectionEstablished(2);
    SpinEventLoop();
    // The buttons get the stored pair exactly once, with game type 1 and filter 1, and the login
    // window is not asked for again.
    QCOMPARE(selection.count(), 1);
    QCOMPARE(selection.at(0).at(0).toInt(), 1);
    QCOMPARE(selection.at(0).at(1).toInt(), 1);
    QVERIFY(!Requests(sent).contains(QStringLiteral("LGND")));
    // The list is named to the server again, the stored one.
    const QList<SSentPacket> named = SentPackets(Events(sent), "LLSL");
    QVERIFY(!named.isEmpty());
    ListSelectionStruct stored;
    QVERIFY(CGameButtons::GetInstance()->GetListCachingData(1, 1, &stored));
    // The packet holds its four-byte tag and then the seven bytes of the selection as they lie in
    // memory, so what follows the tag must equal the stored selection.
    for (const SSentPacket& packet : named)
        QCOMPARE(packet.payload.mid(4), QByteArray(reinterpret_cast<const char*>(&stored), 7));
}

void TestLobbyWindow::listNamedOncePerConnectionAndLogin()
{
    CSettings::GetInstance()->SetSelectedGametype(1, nullptr, false);
    CSettings::GetInstance()->SetSelectedFilter(1, nullptr, false);
    ListSelectionStruct stored;
    QVERIFY(CGameButtons::GetInstance()->GetListCachingData(1, 1, &stored));
    ListSelectionStruct other;
    QVERIFY(CGameButtons::GetInstance()->GetListCachingData(0, 0, &other));
    const QByteArray storedBytes(reinterpret_cast<const char*>(&stored), 7);
    const QByteArray otherBytes(reinterpret_cast<const char*>(&other), 7);
    // If both pairs stood for the same list, the comparisons below could not tell one from the
    // other.
    QVERIFY(storedBytes != otherBytes);

    // As at a start: the first connection makes the window.
    CPokerLobbyInterface& lobby = m_Fixture.Start();
    // StartWindow is not used here, since the connection itself has to make the window. The spy is
    // made before it and catches the very first naming.
    QSignalSpy sent(&lobby, &CPluginInterfaceFunctions::signal_SendEvent);
    // Gives the selections named so far in the order of sending, without the packets' tags. The
    // spy is never cleared, so the counts below are running totals.
    auto named = [&sent] {
        QList<QByteArray> out;
        for (const SSentPacket& packet : SentPackets(Events(sent), "LLSL"))
            out << packet.payload.mid(4);
        return out;
    };
    // What the lists show now, as the server must have been told.
    auto current = [] {
        const ListSelectionStruct& selection = CGameListsController::GetInstance()->CurrentSelection();
        return QByteArray(reinterpret_cast<const char*>(&selection), 7);
    };
    lobby.ConnectionEstablished(1);
    SpinEventLoop();
    CloseMessageBoxes();
    m_pController = dynamic_cast<CLobbyController*>(lobby.GetLobbyIF());
    QVERIFY(m_pController);
    m_pView = qobject_cast<CLobbyViewController*>(m_pController->GetView());
    QVERIFY(m_pView);
    QCOMPARE(named(), QList<QByteArray>{storedBytes});

    // The window's own refreshes and showing it again name nothing.
    m_pController->UpdateElements();
    lobby.OpenLobby();
    SpinEventLoop();
    // The total goes from 1 after the first connection to 2 after the login, 3 after the second
    // connection, 5 after two choices and 6 after the log-out.
    QCOMPARE(named().size(), 1);

    // A login names the list once, whichever path re-applies it.
    CUserInfo::GetInstance()->SetLoggedIn(QStringLiteral("Zed"));
    SpinEventLoop();
    // A further refresh after the login must not name the list again.
    m_pController->UpdateElements();
    SpinEventLoop();
    QCOMPARE(named().size(), 2);
    QCOMPARE(named().last(), current());

    // So does a new connection.
    lobby.ConnectionEstablished(2);
    SpinEventLoop();
    QCOMPARE(named().size(), 3);
    QCOMPARE(named().last(), current());

    // Another choice goes out at once; choosing it again asks for a fresh
    // transfer of the same list.
    const bool toOther = current() != otherBytes;
    for (int i = 0; i < 2; ++i)
        m_pView->GetGameSelection()->GameTypeButtonClicked(toOther ? 0 : 1, toOther ? 0 : 1);
    SpinEventLoop();
    QCOMPARE(named().size(), 5);
    QCOMPARE(named().last(), toOther ? otherBytes : storedBytes);
    // The fourth and the fifth packet come from the two equal clicks and must be the same; the
    // repeated one is not held back.
    QCOMPARE(named().at(3), named().at(4));

    // The log-out names once what the lobby shows then.
    CUserInfo::GetInstance()->SetLoggedIn(QString());
    SpinEventLoop();
    QCOMPARE(named().size(), 6);
    QCOMPARE(named().last(), current());
}

// Three buttons, each with and without a login, make six rows; the outcome must depend on the
// login and not on the button.
void TestLobbyWindow::loginButtons_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("loggedIn");
    for (const char* name : {"PB_Login", "PB_Logout", "PB_LoginLogout"}) {
        QTest::addRow("%s logged in", name) << QString::fromLatin1(name) << true;
        QTest::addRow("%s logged out", name) << QString::fromLatin1(name) << false;
    }
}

void TestLobbyWindow::loginButtons()
{
    QFETCH(QString, button);
    QFETCH(bool, loggedIn);
    // The login comes before the window is made, so the button's text has to be right from the
    // start.
    if (loggedIn)
        CUserInfo::GetInstance()->SetLoggedIn(QStringLiteral("Zed"));
    StartWindow();
    QSignalSpy sent(m_Fixture.Lobby(), &CPluginInterfaceFunctions::signal_SendEvent);
    // The slot is given the name instead of a click, so the test does not need the button to be on
    // the form.
    m_pController->slot_PushButtonClicked(button);
    if (loggedIn) {
        // Never a log-out: the quit question.
        QTRY_VERIFY_WITH_TIMEOUT(ShownWindow("messagebox"), WaitMs);
        QVERIFY(Requests(sent).isEmpty());
        QVERIFY(CUserInfo::GetInstance()->IsLoggedIn());
    } else {
        QCOMPARE(Requests(sent), QStringList{QStringLiteral("LGND")});
        // The event loop turns before the check, or a box that opens a little later would be
        // overlooked.
        SpinEventLoop();
        QVERIFY(!ShownWindow("messagebox"));
    }
    // The combined button is there in both states; only its text changes.
    QCOMPARE(Shown("PB_LoginLogout"), true);
    QCOMPARE(Text("PB_LoginLogout"), QLatin1String(loggedIn ? "Log Out" : "Log In"));
}

// The form has frames for the levels 0 to 6. Level 7 and the large number lie beyond them and must
// not bring up a wrong frame.
void TestLobbyWindow::vipLevel_data()
{
    QTest::addColumn<quint32>("level");
    for (quint32 level = 0; level <= 7; ++level)
        QTest::addRow("level %u", level) << level;
    QTest::newRow("large") << 4000000000u;
}

void TestLobbyWindow::vipLevel()
{
    QFETCH(quint32, level);
    CUserInfo::GetInstance()->SetLoggedIn(QStringLiteral("Zed"));
    StartWindow();
    CUserInfo::GetInstance()->GetPlayerModel()->SetVipLevel(level);
    // Just the frame of the level itself may be shown. For 7 and 4000000000 the comparison is
    // false for each i, so no frame is.
    for (quint32 i = 0; i <= 6; ++i)
        QCOMPARE(Shown(qPrintable(QStringLiteral("F_VipLevel") + QString::number(i))), i == level);
    // The player model is reached through the CUserInfo singleton and not through the window, so
    // the level is set back here for the tests that follow.
    CUserInfo::GetInstance()->GetPlayerModel()->SetVipLevel(0);
}

void TestLobbyWindow::vipLevelFollowedOnce()
{
    StartWindow();
    CUserInfo* pUser = CUserInfo::GetInstance();
    // Three logins and log-outs and the login after them make four logins. If each one connected
    // the window to the player's level anew, the one change below would send the frame's command
    // four times.
    for (int i = 0; i < 3; ++i) {
        pUser->SetLoggedIn(QStringLiteral("Zed"));
        pUser->SetLoggedIn(QString());
    }
    pUser->SetLoggedIn(QStringLiteral("Zed"));
    // The spy is made after the logins, so the commands they cause are not counted.
    QSignalSpy commands(m_pController.data(), &CUiController::signal_SetProperty);
    pUser->GetPlayerModel()->SetVipLevel(3);
    int frameCommands = 0;
    for (const QList<QVariant>& arguments : commands) {
        // The other frames may get commands as well, to hide them; only those for the frame of
        // level 3 are counted.
        if (arguments.at(0).toString() == QLatin1String("F_VipLevel3"))
            ++frameCommands;
    }
    QCOMPARE(frameCommands, 1);
    QVERIFY(Shown("F_VipLevel3"));
    pUser->GetPlayerModel()->SetVipLevel(0);
}

// A table is opened by a request to another part of the program, so an event is expected; a
// tournament's lobby is made right here, so no event goes out and the lobby object is looked for
// instead.
void TestLobbyWindow::goToTable_data()
{
    QTest::addColumn<int>("listType");
    QTest::addColumn<QStringList>("requests");
    QTest::addColumn<int>("tournamentLobbies");
    QTest::newRow("after a table row: that table") << int(LobbyGameList::LISTTYPE_RINGGAMES)
                                                  << QStringList{"PKRT/OPEN 4711"} << 0;
    QTest::newRow("after a tournament row: its lobby") << int(LobbyGameList::LISTTYPE_TOURNAMENTS) << QStringList{} << 1;
    QTest::newRow("after a sit-and-go row: its lobby") << int(LobbyGameList::LISTTYPE_SNGS) << QStringList{} << 1;
}

void TestLobbyWindow::goToTable()
{
    QFETCH(int, listType);
    QFETCH(QStringList, requests);
    QFETCH(int, tournamentLobbies);
    StartWindow();
    CGameListsController* pLists = CGameListsController::GetInstance();
    const ListSelectionStruct selection{quint8(listType), 1, 1, 1, 0, 0};
    pLists->SetCurrentListSelection(&selection);
    // A single click chooses the row. The id need not be in the list, which is empty here; the
    // button works with the id alone.
    pLists->RowClicked(4711, false);
    // The spy is made after the row click, so that only the button's request is compared.
    QSignalSpy sent(m_Fixture.Lobby(), &CPluginInterfaceFunctions::signal_SendEvent);
    auto* pButton = qobject_cast<QPushButton*>(Widget("PB_GoToTable"));
    QVERIFY(pButton);
    // The button's text follows the type of the list the chosen row belongs to.
    QCOMPARE(pButton->text(), QLatin1String(listType == LobbyGameList::LISTTYPE_RINGGAMES ? "View Table"
                                                                                          : "Tournament Lobby"));
    pButton->click();
    QCOMPARE(Requests(sent), requests);
    CTrnLobbyController* pTournament = CTrnLobbyController::GetLargeInstance();
    // The instance is null while no tournament lobby is open, which is what a table row must leave
    // behind.
    QCOMPARE(bool(pTournament), tournamentLobbies == 1);
    if (pTournament)
        QCOMPARE(pTournament->GetTrnID(), 4711u);
}

void TestLobbyWindow::doubleClickOpensTheClickedRow()
{
    StartWindow();
    CGameListsController* pLists = CGameListsController::GetInstance();
    const ListSelectionStruct selection{quint8(LobbyGameList::LISTTYPE_RINGGAMES), 1, 1, 1, 0, 0};
    pLists->SetCurrentListSelection(&selection);
    // Row 11 is chosen first, so an old choice is there that the double click could wrongly use.
    pLists->RowClicked(11, false);
    QSignalSpy sent(m_Fixture.Lobby(), &CPluginInterfaceFunctions::signal_SendEvent);
    // Straight to another row's double click: that row's table, not the last.
    pLists->RowClicked(12, true);
    // Exactly one request for table 12; one for table 11, or a second one, would fail the
    // comparison.
    QCOMPARE(Requests(sent), QStringList{QStringLiteral("PKRT/OPEN 12")});
}

void TestLobbyWindow::waitingListReplies_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<quint8>("position");
    // The table number with its lowest byte first: 0x39 + 0x30 * 256 = 57 + 12288 = 12345. The
    // length is given because the literal contains zero bytes, at which the constructor would
    // otherwise stop.
    const QByteArray table("\x39\x30\x00\x00", 4); // 12345
    QTest::newRow("joined") << QByteArray("JWLR") + table + "OKAY" << quint8(1);
    QTest::newRow("refused") << QByteArray("JWLR") + table + "FULL" << quint8(0);
    // Two of the four result bytes are not "OKAY", so the reply must not put the player on the
    // list.
    QTest::newRow("cut short") << QByteArray("JWLR") + table + "OK" << quint8(0);
    QTest::newRow("left") << QByteArray("LWLR") + table + "OKAY" << quint8(0);
}

void TestLobbyWindow::waitingListReplies()
{
    QFETCH(QByteArray, reply);
    QFETCH(quint8, position);
    // A position left from an earlier row would hide a reply that has no effect.
    CUserInfo::GetInstance()->RemoveWaitingListTable(12345);
    StartWindow();
    // For the reply to leaving there must be an entry to take away; without it the expected
    // position 0 would prove nothing.
    if (reply.startsWith("LWLR"))
        CUserInfo::GetInstance()->AddWaitingListTable(12345, 1);
    // The event's second tag is the first four bytes of the reply, "JWLR" or "LWLR", and the whole
    // reply goes along as data.
    CEvent e("GLOB", reply.left(4).constData(), 1, 0, reply);
    // The event is made by hand and not received, so its origin is set here.
    e.origin = EEventOrigin::Server;
    // The controller must take each of these replies as its own, the refused and the short one
    // included.
    QVERIFY(m_pController->ProcessEvents(e));
    QCOMPARE(CUserInfo::GetInstance()->GetPositionOnWaitingList(12345), position);
    // The window itself shows no box: the selected table's model does.
    SpinEventLoop();
    QVERIFY(!ShownWindow("messagebox"));
    CUserInfo::GetInstance()->RemoveWaitingListTable(12345);
}

void TestLobbyWindow::gameSelectionLinks()
{
    StartWindow();
    // A link of the game selection asks for a web session as requester 10,
    // and the answer opens in the game selection's page.
    QSignalSpy sent(m_Fixture.Lobby(), &CPluginInterfaceFunctions::signal_SendEvent);
    // This choice leads to a link and not to a list, so a request for a web session goes out.
    m_pView->GetGameSelection()->GameTypeButtonClicked(6, 0);
    const QList<SSentPacket> packets = SentPackets(Events(sent), "RWI2");
    QCOMPARE(packets.size(), 1);
    QCOMPARE(packets.first().targetID, 10u);
    const QByteArray link("http://127.0.0.1:29180/rules");
    // The packet is the tag, a 16-bit length and the link without a closing zero: for its 28
    // characters that makes 4 + 2 + 28 = 34 bytes.
    QCOMPARE(packets.first().payload, CWireWriter().WriteTag("RWI2").WriteU16(quint16(link.size())).WriteBytes(link).Data());
    // The answer carries the requester's number 10 again, by which it finds its way back to the
    // game selection.
    CEvent answer("LGIN", "WSI2", 1, 10,
                  CWireWriter().WriteTag("WSI2").WriteU16(quint16(link.size())).WriteBytes(link).WriteBytes("S").Data());
    answer.origin = EEventOrigin::Server;
    // The answer goes in through the plug-in's own routing, so the whole way down to the page is
    // tested and not just the last slot.
    m_Fixture.Lobby()->RouteEvent(answer);
    CWebView* pPage = m_pView->GetGameSelection()->GetGameSelectionView()->WebView();
    QVERIFY(pPage);
    QCOMPARE(pPage->url(), QUrl(QString::fromLatin1(link)));

    QSignalSpy forwarded(m_pView.data(), &CLobbyViewController::signal_ProcessGameSelectionWebSession);
    // Number 11 belongs to another requester, so the view must not pass this address on; the same
    // call with 10 is forwarded once.
    m_pView->slot_ProcessWebSessionID(QStringLiteral("http://127.0.0.1/rules?session=1"), 11);
    QCOMPARE(forwarded.count(), 0);
    m_pView->slot_ProcessWebSessionID(QStringLiteral("http://127.0.0.1/rules?session=1"), 10);
    QCOMPARE(forwarded.count(), 1);
    QCOMPARE(forwarded.at(0).at(0).toString(), QStringLiteral("http://127.0.0.1/rules?session=1"));
}

void TestLobbyWindow::promoWindowIsTheWindow()
{
    StartWindow();
    CLobbyPromoWindow* pPromo = m_pView->GetPromoWindow();
    QVERIFY(pPromo);
    CDynamicWidget* pForm = m_pView->GetDynamicWidget();
    // The form is no window of its own: window() leads to the promotion frame. The cast gives
    // QCOMPARE two values of the same type.
    QCOMPARE(pForm->window(), static_cast<QWidget*>(pPromo));
    // As long as no promotion is set, nothing takes up room above the form or to its left.
    QCOMPARE(pForm->pos(), QPoint(0, 0));
    // The connection is what brings the window on screen here; StartWindow does not ask for that.
    m_Fixture.Lobby()->ConnectionEstablished(1);
    QVERIFY(pPromo->isVisible());
    QVERIFY(pPromo->isWindow());
    QCOMPARE(pPromo->windowTitle(), QStringLiteral("Kestrova Lobby"));
    // The program's menu bar stays at the window's top.
    QMenuBar* pBar = CMenuManager::GetInstance()->GetMenuBar();
    QCOMPARE(pBar->window(), static_cast<QWidget*>(pPromo));
    // The bar's top edge in the window's coordinates is 0, so nothing lies above it.
    QCOMPARE(pBar->mapTo(pPromo, QPoint(0, 0)).y(), 0);
    // The promotion settings reach the frame.
    CLobbyPromoDataModel* pModel = m_Fixture.Lobby()->GetDataController()->GetPromoModel();
    // The settings change after the window is made, so the frame has to follow the model: the
    // bottom view must exist and the height must be 90.
    pModel->SetHeight(90);
    pModel->SetBottom(QUrl(QStringLiteral("http://127.0.0.1:29180/promo")));
    QVERIFY(pPromo->GetBottomView());
    QCOMPARE(pPromo->GetPromoHeight(), 90);
}

// The window's form gets its style rules once, as it arrives in the
// promotion frame; a form styled first and then moved into the frame is
// styled again with all its children.
void TestLobbyWindow::formStyledOnceInItsFrame()
{
    // The counter must be there before the window is made, as the style change it counts happens
    // during that time.
    StyleChangeCounter nickname(QStringLiteral("LB_Nickname"));
    StartWindow();
    QVERIFY(Widget("LB_Nickname"));
    QCOMPARE(Widget("LB_Nickname")->window(), static_cast<QWidget*>(m_pView->GetPromoWindow()));
    // Two would mean that the form was styled once before its move into the frame and again after
    // it; zero would mean that the rules never reached the label.
    QCOMPARE(nickname.Count(), 1);
}

void TestLobbyWindow::propertyCommands()
{
    StartWindow();
    // One command for the first separator has to change both, or a large amount would show two
    // different signs.
    m_pView->slot_SetProperty(QStringLiteral("LB_BadBeatJackpot_TS"), "text", QStringLiteral("'"));
    QCOMPARE(Text("LB_BadBeatJackpot_TS"), QStringLiteral("'"));
    QCOMPARE(Text("LB_BadBeatJackpot_TS2"), QStringLiteral("'"));
    // QTextEdit has no property of the name "text", so the view has to turn this command into the
    // contents of the document.
    m_pView->slot_SetProperty(QStringLiteral("TE_TournamentInfo"), "text", QStringLiteral("Sunday Million"));
    auto* pInfo = qobject_cast<QTextEdit*>(Widget("TE_TournamentInfo"));
    QVERIFY(pInfo);
    QVERIFY(pInfo->isReadOnly());
    QCOMPARE(pInfo->toPlainText().trimmed(), QStringLiteral("Sunday Million"));
    // The mask leaves only the bit for horizontal centring, so other alignment bits do not disturb
    // the comparison.
    QCOMPARE(pInfo->document()->firstBlock().blockFormat().alignment() & Qt::AlignHCenter, Qt::AlignHCenter);
}

QTEST_MAIN(TestLobbyWindow)
#include "tst_lobbywindow.moc"
