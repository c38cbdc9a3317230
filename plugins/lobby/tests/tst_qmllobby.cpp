// The QML lobby's window of the real plug-in object on the shipped general
// theme: its size from the theme, the pictures of its image provider, the
// login prompt and the refused-login box, and its page fed by the list
// packets the plug-in routes to it.
#include "CConfig.h"
#include "CDynamicWidget.h"
#include "CLogCapture.h"
#include "CGameSelectionModel.h"
#include "CQMLGameListsController.h"
#include "CQMLImageProvider.h"
#include "CQMLLobbyController.h"
#include "CQMLLobbyDisplay.h"
#include "CQMLLobbyView.h"
#include "CQMLSortFilterModel.h"
#include "CSettings.h"
#include "CThemeContainer.h"
#include "CUserInfo.h"
#include "CWireReader.h"
#include "GameListTestHelpers.h"
#include "LobbyFixture.h"
#include "Pathes.h"
#include "QuickFrames.h"
#include "TableListPackets.h"
#include "TrnListPackets.h"
#include "Themes.h"

#include <QDir>
#include <QFile>
#include <QFontMetricsF>
#include <QImage>
#include <QQuickItem>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QtTest>

#include <functional>

using namespace LobbyTestSetup;
using namespace TableListPackets;

namespace {
// Upper bound for waits on the page. The QTRY macros and qWaitFor return as soon as their
// condition holds, so only a failing run spends the full 20 seconds.
constexpr int PageWaitMs = 20000;

// The general theme's configuration with extra values, written as a new
// file: the installation's copy may share its data with the build's.
bool WriteThemeConfig(const QList<QPair<QString, QString>>& values)
{
    // The changed configuration takes effect only through the Reload at the end. A false return
    // means the theme, its file or the closing tag was missing, or the write failed, and callers
    // wrap the call in QVERIFY.
    CThemeContainer* pGeneral = Themes::General();
    if (!pGeneral)
        return false;
    const QString path = pGeneral->GetThemeDir() + QStringLiteral("/config.xml");
    // The first call keeps the file's contents for the rest of the run, and every later call
    // builds on them. Values therefore do not pile up from one test to the next, and a call with
    // an empty list puts the original text back.
    static QByteArray original;
    if (original.isEmpty()) {
        QFile in(path);
        if (!in.open(QIODevice::ReadOnly))
            return false;
        original = in.readAll();
    }
    QByteArray text = original;
    QByteArray lines;
    // Keys and values go into the XML as they are, without escaping, so callers must pass text
    // free of quotes, ampersands and angle brackets.
    for (const auto& value : values)
        lines += "  <config key=\"" + value.first.toUtf8() + "\" value=\"" + value.second.toUtf8() + "\"/>\n";
    // The new elements must stand inside the root element, so they go right before its closing
    // tag. Without that tag the function gives up here, before it has touched the file.
    const int end = text.lastIndexOf("</themeconfig>");
    if (end < 0)
        return false;
    text.insert(end, lines);
    // Opening the existing file for writing would truncate shared data in place. Removing the name
    // first leaves that data alone and lets the open below create a separate file.
    QFile::remove(path);
    QFile out(path);
    if (!out.open(QIODevice::WriteOnly) || out.write(text) != text.size())
        return false;
    // QFile buffers its writes, so the file is closed before the reload; otherwise the theme could
    // read an incomplete configuration.
    out.close();
    pGeneral->Reload();
    return true;
}

// The item of the shown page with this object name.
QQuickItem* PageItem(CQMLLobbyDisplay* display, const char* name)
{
    // The root object is null until the page has loaded. Null is an ordinary result here, which
    // lets the waits poll this function from the start.
    QQuickItem* root = display ? display->rootObject() : nullptr;
    if (!root)
        return nullptr;
    // findChild looks at descendants only, so the root's own name has to be compared separately.
    if (root->objectName() == QLatin1String(name))
        return root;
    return root->findChild<QQuickItem*>(QLatin1String(name));
}

// The item of that name among the visual children: a list's rows are no
// QObject children of the page.
QQuickItem* VisualItem(QQuickItem* item, const char* name)
{
    // Accepting null lets callers pass the result of PageItem straight in, even when that item
    // does not exist yet.
    if (!item)
        return nullptr;
    if (item->objectName() == QLatin1String(name))
        return item;
    // The search goes depth first and the first match wins. With several rows on the page, a
    // search from the root therefore finds the item of just one of them; pass a row to get that
    // row's item.
    for (QQuickItem* child : item->childItems()) {
        if (QQuickItem* found = VisualItem(child, name))
            return found;
    }
    return nullptr;
}

// The names the page shows in its table rows, top to bottom.
QStringList ShownNames(CQMLLobbyDisplay* display)
{
    // A page or list that is not there yet gives an empty list rather than a failure, so the waits
    // can call this repeatedly until the expected names appear.
    QStringList names;
    QQuickItem* view = PageItem(display, "tableListView");
    if (!view)
        return names;
    // The view keeps its rows under its contentItem. Other children may sit there too, so a child
    // without a rowName is skipped below.
    QQuickItem* content = view->property("contentItem").value<QQuickItem*>();
    if (!content)
        return names;
    QList<QPair<qreal, QString>> rows;
    for (QQuickItem* row : content->childItems()) {
        QQuickItem* name = VisualItem(row, "rowName");
        if (!name)
            continue;
        if (row->isVisible())
            rows.append({row->y(), name->property("text").toString()});
    }
    // The order of childItems need not be the order on the screen, and a row may move after it was
    // created. Sorting by y gives what a player reads from top to bottom.
    std::sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& row : rows)
        names << row.second;
    return names;
}

// Wraps a payload as if the room had sent it. The second tag is the payload's first four bytes, so
// "LDELTDE6" becomes LOBB/LDEL, while the event's data still holds the whole payload with the tag
// in it.
CEvent ServerPacket(const QByteArray& payload)
{
    const QByteArray tag = payload.left(4);
    CEvent e("LOBB", tag.constData(), 0, 0, payload);
    e.origin = EEventOrigin::Server;
    return e;
}
} // namespace

// Each test function, or each of its data rows, runs between init and cleanup and starts its own
// lobby on the shared fixture. Tests may change settings, the theme file and the configuration, so
// whatever they change has to be put back in those two functions.
class TestQmlLobby : public QObject
{
    Q_OBJECT

public:
    // The form loader loads every Designer plug-in, the web engine's too.
    static void initMain() { QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts); }

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void windowSize_data();
    void windowSize();
    void imageIds_data();
    void imageIds();
    void loginPrompt_data();
    void loginPrompt();
    void loginFailed_data();
    void loginFailed();
    void pageShowsTheRoutedList();
    void newConnectionNamesTheListAgain();
    void doubleClickOpensTheTable();
    void clickTakesTheKeyboardFromTheLogin_data();
    void clickTakesTheKeyboardFromTheLogin();
    void namesToldApart_data();
    void namesToldApart();
    void tournamentDatesFit_data();
    void tournamentDatesFit();
    void tournamentRowsReadWhole_data();
    void tournamentRowsReadWhole();
    void sessionLogsNoQmlWarning_data();
    void sessionLogsNoQmlWarning();

private:
    // Starts a lobby on the fixture and creates its window without connecting it. Returns null
    // when the lobby is not the QML one.
    CQMLLobbyController* StartWindow();
    // The window in that list style, connected to the room.
    CQMLLobbyController* StartConnected(int listStyle);
    // The window of a connected lobby in that list style, its table list
    // showing the one table; null when it does not come.
    CQMLLobbyDisplay* ShowOneTable(int listStyle, quint32 id, const char* name);
    // The window of a connected lobby in that list style, its tournament
    // list showing for real or play money; `display` stays null and the test
    // has failed when it does not come.
    void ShowTournamentList(int listStyle, bool realMoney, CQMLLobbyDisplay*& display);
    // Adds the listStyle column and one row per style, for tests that must hold in both. Call it
    // from a _data function, since QTest adds rows to the table being built at that moment.
    static void AddListStyleRows();

    // Opened once for the whole run and closed at its end; the lobby inside it is started by
    // StartWindow and stopped by cleanup after each data row.
    CLobbyFixture m_Fixture;
};

void TestQmlLobby::initTestCase()
{
    QVERIFY(m_Fixture.Open());
    // Chosen once for all tests. StartWindow relies on it: it gives null unless the started lobby
    // reports LT_QML.
    QVERIFY(TestStores::SetConfig(QStringLiteral("pokerlobbytype"), QStringLiteral("qml")));
}

void TestQmlLobby::init()
{
    // Both settings outlive a single lobby. Without this reset, a row that ran with list style 1
    // would pass that style on to the next test that does not set one.
    CSettings::GetInstance()->SetPokerLobbyType(QString(), nullptr, false);
    CSettings::GetInstance()->SetQmlLobbyListType(0, nullptr, false);
}

// QTest calls this after every data row, also after a failed one, so nothing a test leaves open or
// changed reaches the next. The empty list restores the theme file that windowSize rewrites, and
// the cleared link_login undoes loginPrompt.
void TestQmlLobby::cleanup()
{
    CloseMessageBoxes();
    m_Fixture.Stop();
    QVERIFY(WriteThemeConfig({}));
    QVERIFY(TestStores::SetConfig(QStringLiteral("link_login"), QString()));
}

void TestQmlLobby::cleanupTestCase()
{
    m_Fixture.Close();
}

CQMLLobbyController* TestQmlLobby::StartWindow()
{
    CPokerLobbyInterface& lobby = m_Fixture.Start();
    // The type is checked before the lobby is created, so a wrong configuration shows up as a null
    // controller in the caller's QVERIFY and not as a different kind of window.
    if (lobby.GetLobbyType() != CPokerLobbyInterface::LT_QML)
        return nullptr;
    lobby.CreateLobby();
    return dynamic_cast<CQMLLobbyController*>(lobby.GetLobbyIF());
}

CQMLLobbyController* TestQmlLobby::StartConnected(int listStyle)
{
    // The style is stored before the window is started, so the page comes up in it from the
    // beginning.
    CSettings::GetInstance()->SetQmlLobbyListType(listStyle, nullptr, false);
    CQMLLobbyController* pController = StartWindow();
    // The argument 1 stands for the first connection, the one that shows the window, as
    // loginPrompt checks. A null controller is passed on for the caller to test.
    if (pController)
        m_Fixture.Lobby()->ConnectionEstablished(1);
    return pController;
}

// Chooses the first ring game for real money, waits for its list and feeds a transfer with a
// single table. It returns a pointer and cannot use QVERIFY, so each failed step ends in null and
// the caller does the check.
CQMLLobbyDisplay* TestQmlLobby::ShowOneTable(int listStyle, quint32 id, const char* name)
{
    CQMLLobbyController* pController = StartConnected(listStyle);
    if (!pController)
        return nullptr;
    CPokerLobbyInterface* pLobby = m_Fixture.Lobby();
    CGameSelectionModel::GetInstance()->qmlsetMoneytype(true);
    CGameSelectionModel::GetInstance()->qmlsetSelectedGametype(1);
    CQMLLobbyDisplay* pDisplay = pController->GetLobbyView()->GetDisplay();
    // Two waits in this order: the model changes its list kind only some time after the selection,
    // and the page needs time to build the list view. Packets are fed only after both.
    if (!QTest::qWaitFor([] { return CGameSelectionModel::GetInstance()->listtype() == 1; }, 5000) ||
        !QTest::qWaitFor([pDisplay] { return PageItem(pDisplay, "tableListView") != nullptr; }, PageWaitMs))
        return nullptr;
    // The transfer in the room's order: LDEL opens it, the change brings the table, LEND closes
    // it, and the reply that follows carries the table's name under the same id.
    pLobby->RouteEvent(ServerPacket("LDELTDE6"));
    pLobby->RouteEvent(ServerPacket(Change(Table(id, 4))));
    pLobby->RouteEvent(ServerPacket("LENDTDE6"));
    pLobby->RouteEvent(ServerPacket(Reply({{id, 1, name, 200, 9}})));
    // The row alone is not enough, because callers send mouse clicks to the window. It must also
    // be visible and exposed before it can take them.
    const bool shown = QTest::qWaitFor(
        [&] {
            return ShownNames(pDisplay) == QStringList{QString::fromLatin1(name)} &&
                   pController->GetWidget()->isVisible() && pDisplay->isExposed();
        },
        PageWaitMs);
    return shown ? pDisplay : nullptr;
}

// QVERIFY and the QTRY macros contain a plain return, so they need a void function; this is why
// the result comes back through the reference. Their return leaves only this function, and callers
// must ask QTest::currentTestFailed before they use the display.
void TestQmlLobby::ShowTournamentList(int listStyle, bool realMoney, CQMLLobbyDisplay*& display)
{
    display = nullptr;
    CQMLLobbyController* pController = StartConnected(listStyle);
    QVERIFY(pController);
    CGameSelectionModel* pSelection = CGameSelectionModel::GetInstance();
    pSelection->qmlsetMoneytype(realMoney);
    // The position of the tournaments depends on the configured game types, so it is looked up by
    // the header label in the second element of each entry.
    int trnType = -1;
    for (int type = 0; type < pSelection->getGametypes().size(); ++type) {
        if (pSelection->getGametypes().at(type).toList().value(1).toString() == QLatin1String("QL_TOURNAMENTS_HEADER"))
            trnType = type;
    }
    // This rejects -1, meaning no such type was found, and also 0, the entry the lobby opens on,
    // which is quick seating.
    QVERIFY(trnType > 0);
    pSelection->qmlsetSelectedGametype(trnType);
    QTRY_COMPARE_WITH_TIMEOUT(pSelection->listtype(), 3, 5000);
    CQMLLobbyDisplay* pDisplay = pController->GetLobbyView()->GetDisplay();
    QTRY_VERIFY_WITH_TIMEOUT(PageItem(pDisplay, "trnlistView"), PageWaitMs);
    // Set only at the very end, so a non-null display means that the list kind and the list view
    // are both there.
    display = pDisplay;
}

void TestQmlLobby::AddListStyleRows()
{
    QTest::addColumn<int>("listStyle");
    QTest::newRow("compact rows") << 0;
    QTest::newRow("header rows") << 1;
}

void TestQmlLobby::windowSize_data()
{
    // A null string leaves the key out of the theme file altogether. Text that is no usable size,
    // such as "abc", "-5" or "0", is written to it and must give the default of 990 by 660.
    QTest::addColumn<QString>("width");
    QTest::addColumn<QString>("height");
    QTest::addColumn<QSize>("size");
    QTest::newRow("no theme values") << QString() << QString() << QSize(990, 660);
    // Width and height are taken separately: with only the width given, the height stays at its
    // default of 660.
    QTest::newRow("lobby-width 1100") << "1100" << QString() << QSize(1100, 660);
    QTest::newRow("both") << "1024" << "700" << QSize(1024, 700);
    QTest::newRow("abc") << "abc" << "abc" << QSize(990, 660);
    QTest::newRow("negative") << "-5" << "-1" << QSize(990, 660);
    QTest::newRow("zero") << "0" << "0" << QSize(990, 660);
    // 99999999 still fits a 32-bit integer but is far too large for a window, while 4294967296 is
    // 2 to the power of 32 and does not fit at all. Both must end in the default size.
    QTest::newRow("past any screen") << "99999999" << "4294967296" << QSize(990, 660);
}

void TestQmlLobby::windowSize()
{
    QFETCH(QString, width);
    QFETCH(QString, height);
    QFETCH(QSize, size);
    QList<QPair<QString, QString>> values;
    // isNull, not isEmpty: only a null string means that the key is absent.
    if (!width.isNull())
        values << qMakePair(QStringLiteral("lobby-width"), width);
    if (!height.isNull())
        values << qMakePair(QStringLiteral("lobby-height"), height);
    // The theme is rewritten and reloaded before the window is started, so that the window is
    // built from the new values.
    QVERIFY(WriteThemeConfig(values));
    CQMLLobbyController* pController = StartWindow();
    QVERIFY(pController);
    CQMLLobbyView* pView = pController->GetLobbyView();
    QVERIFY(pView);
    CDynamicWidget* pWindow = pView->GetDynamicWidget();
    QVERIFY(pWindow);
    QCOMPARE(pWindow->size(), size);
    // Fixed: the player cannot resize it.
    QCOMPARE(pWindow->minimumSize(), size);
    QCOMPARE(pWindow->maximumSize(), size);
    // The page sits in the form's content frame.
    QVERIFY(pView->GetContentFrame());
    QVERIFY(pView->GetDisplay());
    QVERIFY(pView->GetContentFrame()->isAncestorOf(pView->GetDisplay()->GetWidget()));
}

void TestQmlLobby::imageIds_data()
{
    // The size column has two special values. QSize() means that no picture may come back, and
    // (-2, -2) means that a picture must come back at a size the test does not know beforehand.
    QTest::addColumn<QString>("id");
    QTest::addColumn<QSize>("requested");
    QTest::addColumn<QSize>("size"); // empty: no picture
    QTest::addColumn<bool>("masked");
    QTest::newRow("cartoon avatar") << "cartoonavatar_1_3_4" << QSize(-1, -1) << QSize(70, 70) << true;
    QTest::newRow("cartoon avatar 12, past the catalogue") << "cartoonavatar_12_3_4" << QSize(-1, -1) << QSize(70, 70)
                                                            << true;
    QTest::newRow("cartoon avatar at a size") << "cartoonavatar_2_1" << QSize(40, 30) << QSize(40, 30) << true;
    // A missing dimension is filled in by itself and does not follow the aspect ratio: 40 by -1
    // gives 40 by 70, where 70 is the normal height.
    QTest::newRow("cartoon avatar, width only") << "cartoonavatar_2_1" << QSize(40, -1) << QSize(40, 70) << true;
    QTest::newRow("cartoonavatar_12: no theme part") << "cartoonavatar_12" << QSize(-1, -1) << QSize() << false;
    QTest::newRow("cartoonavatar12_3: no number") << "cartoonavatar12_3" << QSize(-1, -1) << QSize() << false;
    QTest::newRow("not a number") << "cartoonavatar_x1_3" << QSize(-1, -1) << QSize() << false;
    // 65536 is one more than the largest unsigned 16-bit number, 65535, so the id must be refused
    // instead of wrapping round to 0.
    QTest::newRow("past 16 bits") << "cartoonavatar_65536_3" << QSize(-1, -1) << QSize() << false;
    QTest::newRow("customavatar_0_1") << "customavatar_0_1" << QSize(-1, -1) << QSize(70, 70) << true;
    QTest::newRow("custom avatar not fetched") << "customavatar_7_1" << QSize(-1, -1) << QSize() << false;
    QTest::newRow("lobbylogo") << "lobbylogo" << QSize(-1, -1) << QSize(-2, -2) << false;
    // Ids are case-sensitive: the same word with capitals finds no picture.
    QTest::newRow("LobbyLogo") << "LobbyLogo" << QSize(-1, -1) << QSize() << false;
    QTest::newRow("something else") << "jackpot" << QSize(-1, -1) << QSize() << false;
    QTest::newRow("empty") << "" << QSize(-1, -1) << QSize() << false;
}

void TestQmlLobby::imageIds()
{
    QFETCH(QString, id);
    QFETCH(QSize, requested);
    QFETCH(QSize, size);
    QFETCH(bool, masked);
    // Custom avatar 0 has been fetched: a plain red square.
    const QString custom = Pathes::CustomAvatar(0);
    // The folder for custom avatars need not exist yet, and saving an image does not create it.
    QVERIFY(QDir().mkpath(QFileInfo(custom).absolutePath()));
    // At 120 by 120 the source is larger than the expected 70 by 70, so the size check passes only
    // if the provider scales the picture.
    QImage square(120, 120, QImage::Format_ARGB32);
    square.fill(Qt::red);
    QVERIFY(square.save(custom, "PNG"));

    CQMLImageProvider provider;
    // A size that no picture can have. When there is no picture the provider must leave it
    // untouched, and the check below would notice even a write of 0 by 0.
    QSize out(-7, -7);
    const QPixmap picture = provider.requestPixmap(id, &out, requested);
    // Removed before the checks, because a failing check returns at once and would leave the file
    // behind for the following rows.
    QFile::remove(custom);
    // isEmpty is true for (-2, -2) as well, so the logo's marker has to be excluded from the rows
    // without a picture.
    if (size.isEmpty() && size != QSize(-2, -2)) {
        QVERIFY(picture.isNull());
        QCOMPARE(out, QSize(-7, -7));
        return;
    }
    QVERIFY(!picture.isNull());
    if (size == QSize(-2, -2)) {
        // The brand's logo at its own size.
        QCOMPARE(out, picture.size());
        return;
    }
    QCOMPARE(picture.size(), size);
    QCOMPARE(out, size);
    // The theme's masks cut the corners away.
    const QImage image = picture.toImage().convertToFormat(QImage::Format_ARGB32);
    // An alpha of 0 in the corner shows that the mask was applied. The centre is checked next,
    // since a wholly transparent picture would pass the corner test too.
    QCOMPARE(qAlpha(image.pixel(0, 0)) == 0, masked);
    QVERIFY(qAlpha(image.pixel(size.width() / 2, size.height() / 2)) > 0);
}

void TestQmlLobby::loginPrompt_data()
{
    // The prompt needs three things at once: the first connection, a configured web login and a
    // player who is not logged in. Each of the later rows takes away exactly one of them.
    QTest::addColumn<QString>("linkLogin");
    QTest::addColumn<bool>("loggedIn");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("prompts");
    QTest::newRow("first connection, logged out, web login") << "https://127.0.0.1/login" << false << 1 << 1;
    QTest::newRow("second connection") << "https://127.0.0.1/login" << false << 2 << 0;
    QTest::newRow("no web login") << QString() << false << 1 << 0;
    QTest::newRow("logged in") << "https://127.0.0.1/login" << true << 1 << 0;
}

void TestQmlLobby::loginPrompt()
{
    QFETCH(QString, linkLogin);
    QFETCH(bool, loggedIn);
    QFETCH(int, count);
    QFETCH(int, prompts);
    // The link and the login state are set before the window starts and connects, as the prompt is
    // decided from them on connection.
    QVERIFY(TestStores::SetConfig(QStringLiteral("link_login"), linkLogin));
    if (loggedIn)
        CUserInfo::GetInstance()->SetLoggedIn(QStringLiteral("demo"));
    CQMLLobbyController* pController = StartWindow();
    QVERIFY(pController);
    // The spy is attached before the connection is reported, so that an event sent during that
    // call is counted too.
    QSignalSpy sent(m_Fixture.Lobby(), &CPluginInterfaceFunctions::signal_SendEvent);
    m_Fixture.Lobby()->ConnectionEstablished(quint16(count));
    // Rows that expect no prompt have no condition to wait for. Running the event loop gives a
    // queued event the chance to arrive before the count is taken.
    SpinEventLoop();
    // List selections may be sent on connection as well and are filtered out first; what counts is
    // how often P2ME/LGND was sent.
    QCOMPARE(Tags(WithoutListSelections(Events(sent))).count(QStringLiteral("P2ME/LGND")), prompts);
    // The first connection shows the window; a later one leaves it.
    QCOMPARE(pController->GetWidget()->isVisible(), count == 1);
}

void TestQmlLobby::loginFailed_data()
{
    // An empty reason means that there is nothing to tell the player, so no box may appear. Any
    // other reason must be shown letter for letter.
    QTest::addColumn<QString>("reason");
    QTest::addColumn<bool>("shown");
    QTest::newRow("empty reason") << QString() << false;
    QTest::newRow("reason") << "Wrong password" << true;
    QTest::newRow("markup stays text") << "<b>locked</b>" << true;
}

void TestQmlLobby::loginFailed()
{
    QFETCH(QString, reason);
    QFETCH(bool, shown);
    QVERIFY(StartWindow());
    m_Fixture.Lobby()->ConnectionEstablished(1);
    m_Fixture.Lobby()->LoginFailed(reason);
    if (!shown) {
        // The absence of a box cannot be waited for, so pending events are run once and the list
        // of shown boxes must then still be empty.
        SpinEventLoop();
        QCOMPARE(ShownMessageBox(), QStringList());
        return;
    }
    QTRY_VERIFY(!ShownMessageBox().isEmpty());
    QCOMPARE(ShownMessageBox().value(1), reason);
    // The wait above has proved that a box is open, so the window can be looked up here. Plain
    // text format makes "<b>locked</b>" appear with its tags and not as bold type.
    CDynamicWidget* pBox = ShownWindow("messagebox");
    QLabel* pText = pBox->findChild<QLabel*>(QStringLiteral("LB_MBText"));
    QCOMPARE(pText->textFormat(), Qt::PlainText);
}

void TestQmlLobby::pageShowsTheRoutedList()
{
    CQMLLobbyController* pController = StartWindow();
    QVERIFY(pController);
    CPokerLobbyInterface* pLobby = m_Fixture.Lobby();
    // Attached before the connection, so a list request sent on connecting would be counted as
    // well and would break the check for exactly one LLSL below.
    QSignalSpy sent(pLobby, &CPluginInterfaceFunctions::signal_SendEvent);
    pLobby->ConnectionEstablished(1);
    // The lobby opens on quick seating and asks for no list.
    QCOMPARE(CGameSelectionModel::GetInstance()->selectedGametype(), 0);
    QVERIFY(CGameSelectionModel::GetInstance()->quickRG());
    // The ring games' first game on the real-money side, where these tables
    // play: its list once the kind's pause is over.
    CGameSelectionModel::GetInstance()->qmlsetMoneytype(true);
    CGameSelectionModel::GetInstance()->qmlsetSelectedGametype(1);
    QTRY_COMPARE_WITH_TIMEOUT(SentPackets(Events(sent), "LLSL").size(), 1, 5000);
    QCOMPARE(CGameSelectionModel::GetInstance()->listtype(), 1);
    CQMLLobbyDisplay* pDisplay = pController->GetLobbyView()->GetDisplay();
    QVERIFY(pDisplay);
    QTRY_VERIFY_WITH_TIMEOUT(PageItem(pDisplay, "tableListView"), PageWaitMs);
    QVERIFY2(pDisplay->errors().isEmpty(), qPrintable(pDisplay->errors().value(0).toString()));

    // The list's transfer reaches the page through the plug-in's routing.
    QCOMPARE(pLobby->RouteEvent(ServerPacket("LDELTDE6")), CPokerLobbyInterface::RS_PacketController);
    // The second argument is the number of players: 2, 6 and 0. The tables are sent in the order
    // of their ids, which differs from the order expected on the page, so the page has to sort
    // them.
    SChange a = Table(1001, 2);
    SChange b = Table(1002, 6);
    SChange c = Table(1003, 0);
    for (const SChange& change : {a, b, c})
        QCOMPARE(pLobby->RouteEvent(ServerPacket(Change(change))), CPokerLobbyInterface::RS_PacketController);
    QCOMPARE(pLobby->RouteEvent(ServerPacket("LENDTDE6")), CPokerLobbyInterface::RS_PacketController);
    // Names come only with this reply, matched by id. The second one looks like an HTML image tag,
    // to show that the page displays it as text.
    const QByteArray reply = Reply({{1001, 1, "Alpha", 200, 9}, {1002, 1, "<img src=x>", 200, 9},
                                    {1003, 1, "Gamma", 200, 9}});
    QCOMPARE(pLobby->RouteEvent(ServerPacket(reply)), CPokerLobbyInterface::RS_PacketController);
    // Players descending, the empty table last; the server's name as text.
    QTRY_COMPARE_WITH_TIMEOUT(ShownNames(pDisplay), QStringList({"<img src=x>", "Alpha", "Gamma"}), PageWaitMs);
    QQuickItem* view = PageItem(pDisplay, "tableListView");
    QCOMPARE(view->property("count").toInt(), 3);
    // Server texts are never read as markup.
    QQuickItem* content = view->property("contentItem").value<QQuickItem*>();
    // The format is checked on the row items themselves, as the text property would return the
    // same string in either format.
    for (QQuickItem* row : content->childItems()) {
        if (QQuickItem* name = row->findChild<QQuickItem*>(QStringLiteral("rowName")))
            QCOMPARE(name->property("textFormat").toInt(), 0); // Text.PlainText
    }

    // A player count the room changes moves that row.
    SChange more;
    // Only the flagged field counts in this change. Table 1001 goes from 2 players to 9 and so
    // passes table 1002 with 6; the names are not sent again and must survive the update.
    more.id = 1001;
    more.flags = TableListRecords::FlagCurrentPlayers;
    more.current = 9;
    pLobby->RouteEvent(ServerPacket(Change(more)));
    QTRY_COMPARE_WITH_TIMEOUT(ShownNames(pDisplay), QStringList({"Alpha", "<img src=x>", "Gamma"}), PageWaitMs);
}

// A new connection (the room restarted, the network came back) streams no
// list until it is named: each one names the chosen list again, once.
void TestQmlLobby::newConnectionNamesTheListAgain()
{
    // This already reports connection 1, so the connections reported in the test go on from 2.
    QVERIFY(StartConnected(0));
    CPokerLobbyInterface* pLobby = m_Fixture.Lobby();
    QSignalSpy sent(pLobby, &CPluginInterfaceFunctions::signal_SendEvent);
    // Counts the requests anew at each call, from everything the spy has recorded so far; the
    // totals below therefore grow and are not reset.
    const auto named = [&sent] { return SentPackets(Events(sent), "LLSL"); };
    // Quick seating has no list to name.
    pLobby->ConnectionEstablished(2);
    QCOMPARE(named().size(), 0);

    CGameSelectionModel* pSelection = CGameSelectionModel::GetInstance();
    pSelection->qmlsetMoneytype(true);
    pSelection->qmlsetSelectedGametype(1);
    QTRY_COMPARE_WITH_TIMEOUT(named().size(), 1, 5000);
    // Kept for comparison: the request after the reconnection must be the same bytes, not just one
    // for the same kind.
    const QByteArray chosen = named().last().payload;
    pLobby->ConnectionEstablished(3);
    // There is no wait here on purpose: with no change pending, the request must be sent within
    // ConnectionEstablished itself.
    QCOMPARE(named().size(), 2);
    QCOMPARE(named().last().payload.toHex(), chosen.toHex());

    // Another kind chosen just before the connection: its pending request
    // names it, not a second one.
    pSelection->qmlsetSelectedGametype(2);
    // The controller's selection changes at once, while the request for it waits for the pause.
    // The payload starts with the four-byte tag, so the byte at index 4 is the list kind.
    const quint8 kind = CQMLGameListsController::GetInstance()->CurrentSelection().listType;
    // Were both kinds the same, the last check could not tell the new request from the old one.
    QVERIFY(kind != quint8(chosen.at(4)));
    pLobby->ConnectionEstablished(4);
    QTRY_COMPARE_WITH_TIMEOUT(named().size(), 3, 5000);
    // A surplus request would come after the pause at the latest. Waiting twice its length gives
    // one time to show up before the count is taken again.
    QTest::qWait(2 * CQMLGameListsController::KindChangeDelayMs);
    QCOMPARE(named().size(), 3);
    QCOMPARE(quint8(named().last().payload.at(4)), kind);
}

void TestQmlLobby::doubleClickOpensTheTable()
{
    CQMLLobbyDisplay* pDisplay = ShowOneTable(0, 2001, "Delta");
    QVERIFY(pDisplay);
    CPokerLobbyInterface* pLobby = m_Fixture.Lobby();

    QQuickItem* view = PageItem(pDisplay, "tableListView");
    QQuickItem* content = view->property("contentItem").value<QQuickItem*>();
    // The page holds a single table, so the one child with a rowName is the row to click.
    QQuickItem* row = nullptr;
    for (QQuickItem* item : content->childItems()) {
        if (item->findChild<QQuickItem*>(QStringLiteral("rowName")))
            row = item;
    }
    QVERIFY(row);
    // Attached only now, so the requests made while the list was set up are not among the recorded
    // events.
    QSignalSpy sent(pLobby, &CPluginInterfaceFunctions::signal_SendEvent);
    // A fixed point inside the row, 300 px from its left and 20 px from its top. Mouse events take
    // window coordinates, hence the mapping to the scene.
    const QPoint centre = row->mapToScene(QPointF(300, 20)).toPoint();
    QTest::mouseDClick(pDisplay, Qt::LeftButton, Qt::NoModifier, centre);
    QTRY_VERIFY_WITH_TIMEOUT(Tags(Events(sent)).contains(QStringLiteral("PKRT/OPEN")), 5000);
    // The data of the sent event starts with the table's id, without a tag before it; it must be
    // the id of the row that was clicked.
    for (const CEvent& e : Events(sent)) {
        if (e.Tag1Text() == QLatin1String("PKRT")) {
            CWireReader reader(e.data);
            QCOMPARE(reader.ReadU32(), 2001u);
        }
    }
    // The click made the row current: its id went to the open button.
    QQuickItem* open = PageItem(pDisplay, "openTableButton");
    QVERIFY(open);
    QCOMPARE(open->property("disabled").toBool(), false);
}

void TestQmlLobby::clickTakesTheKeyboardFromTheLogin_data()
{
    // The target is either the word "row" or the object name of an item on the page. An empty
    // focused value means that no control holds the keyboard afterwards, only the page's root.
    QTest::addColumn<int>("listStyle");
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("focused");
    QTest::newRow("compact row") << 0 << "row" << "tableListView";
    QTest::newRow("one-line row") << 1 << "row" << "tableListView";
    QTest::newRow("game selection") << 1 << "gametypesArea" << "";
    // A click into the other field keeps the keyboard in the form.
    QTest::newRow("password field") << 1 << "passwordField" << "passwordField";
}

void TestQmlLobby::clickTakesTheKeyboardFromTheLogin()
{
    QFETCH(int, listStyle);
    QFETCH(QString, target);
    QFETCH(QString, focused);
    CQMLLobbyDisplay* pDisplay = ShowOneTable(listStyle, 2101, "Epsilon");
    QVERIFY(pDisplay);

    // The form opens with the keyboard in the name field, its caret blinking.
    pDisplay->requestActivate();
    QTRY_COMPARE_WITH_TIMEOUT(QGuiApplication::focusWindow(), pDisplay, PageWaitMs);
    // Both login fields call their inner input lineEditInput, so the field is found first and the
    // input is then searched within it.
    QQuickItem* name = VisualItem(PageItem(pDisplay, "userField"), "lineEditInput");
    QVERIFY(name);
    // An item has active focus only while its window has the focus, which is why the window is
    // activated and waited for first.
    QTRY_VERIFY_WITH_TIMEOUT(name->hasActiveFocus(), PageWaitMs);

    QQuickItem* clicked = nullptr;
    QPointF at;
    if (target == QLatin1String("row")) {
        QQuickItem* content = PageItem(pDisplay, "tableListView")->property("contentItem").value<QQuickItem*>();
        for (QQuickItem* item : content->childItems()) {
            if (VisualItem(item, "rowName"))
                clicked = item;
        }
        // Only 10 px below the row's top, because this point is used for the rows of both list
        // styles.
        at = QPointF(300, 10);
    } else {
        clicked = PageItem(pDisplay, qPrintable(target));
        // A missing item gives an empty point here instead of a null access; the QVERIFY that
        // follows then reports it.
        at = clicked ? QPointF(clicked->width() / 2, clicked->height() / 2) : QPointF();
    }
    QVERIFY(clicked);
    QTest::mouseClick(pDisplay, Qt::LeftButton, Qt::NoModifier, clicked->mapToScene(at).toPoint());
    // The check that matters in every row: the name field must lose the keyboard. Where it went is
    // checked afterwards.
    QTRY_VERIFY_WITH_TIMEOUT(!name->hasActiveFocus(), 5000);
    if (focused.isEmpty())
        QCOMPARE(pDisplay->activeFocusItem(), pDisplay->rootObject());
    else if (focused == QLatin1String("passwordField"))
        QVERIFY(VisualItem(PageItem(pDisplay, "passwordField"), "lineEditInput")->hasActiveFocus());
    else
        QVERIFY(PageItem(pDisplay, qPrintable(focused))->hasActiveFocus());
}

void TestQmlLobby::namesToldApart_data()
{
    AddListStyleRows();
}

// Two tables whose names share their start, too long for the name column:
// what each row shows still tells them apart.
void TestQmlLobby::namesToldApart()
{
    QFETCH(int, listStyle);
    CQMLLobbyController* pController = StartConnected(listStyle);
    QVERIFY(pController);
    CPokerLobbyInterface* pLobby = m_Fixture.Lobby();
    CGameSelectionModel::GetInstance()->qmlsetMoneytype(true);
    CGameSelectionModel::GetInstance()->qmlsetSelectedGametype(1);
    QTRY_COMPARE_WITH_TIMEOUT(CGameSelectionModel::GetInstance()->listtype(), 1, 5000);
    CQMLLobbyDisplay* pDisplay = pController->GetLobbyView()->GetDisplay();
    QTRY_VERIFY_WITH_TIMEOUT(PageItem(pDisplay, "tableListView"), PageWaitMs);
    // The names differ in their last character only. Cut off at the right end, both would read the
    // same, so the page has to shorten them elsewhere.
    const QString first = QStringLiteral("MMMMMMMMMMMMMMMMMM 1");
    const QString second = QStringLiteral("MMMMMMMMMMMMMMMMMM 2");
    pLobby->RouteEvent(ServerPacket("LDELTDE6"));
    // 4 and 3 players fix the order of the rows, so the expected list of names below is definite.
    pLobby->RouteEvent(ServerPacket(Change(Table(2001, 4))));
    pLobby->RouteEvent(ServerPacket(Change(Table(2002, 3))));
    pLobby->RouteEvent(ServerPacket("LENDTDE6"));
    pLobby->RouteEvent(ServerPacket(Reply({{2001, 1, first.toUtf8(), 200, 9}, {2002, 1, second.toUtf8(), 200, 9}})));
    QTRY_COMPARE_WITH_TIMEOUT(ShownNames(pDisplay), QStringList({first, second}), PageWaitMs);

    QStringList shown;
    QQuickItem* content = PageItem(pDisplay, "tableListView")->property("contentItem").value<QQuickItem*>();
    for (QQuickItem* row : content->childItems()) {
        QQuickItem* name = VisualItem(row, "rowName");
        if (!name || !row->isVisible())
            continue;
        // The text property holds the full name even when less is painted. The painted form is
        // worked out again from the item's own font, elide mode and width.
        const QFontMetricsF metrics(name->property("font").value<QFont>());
        const QString full = name->property("text").toString();
        // The column is too narrow for the whole name, as in the room.
        QVERIFY2(metrics.horizontalAdvance(full) > name->width(), qPrintable(full));
        shown << metrics.elidedText(full, Qt::TextElideMode(name->property("elide").toInt()), name->width());
    }
    QCOMPARE(shown.size(), 2);
    // Comparing the shortened forms is the real test; the message prints both, so a failure shows
    // what the player would have seen.
    QVERIFY2(shown.at(0) != shown.at(1), qPrintable(shown.join(QLatin1String(" | "))));
}

void TestQmlLobby::tournamentDatesFit_data()
{
    AddListStyleRows();
}

// A December start in the narrow date column: the day reads whole within
// its column, not over the clock beside it or the time.
void TestQmlLobby::tournamentDatesFit()
{
    QFETCH(int, listStyle);
    CQMLLobbyDisplay* pDisplay = nullptr;
    ShowTournamentList(listStyle, true, pDisplay);
    // A failed check inside ShowTournamentList returns only from that function. Without this test
    // the code would go on with a null display.
    if (QTest::currentTestFailed())
        return;
    CPokerLobbyInterface* pLobby = m_Fixture.Lobby();
    // 15 December, noon UTC: the 15th in every time zone.
    const quint32 start = 1765800000;
    pLobby->RouteEvent(ServerPacket("LDELTRN6"));
    pLobby->RouteEvent(ServerPacket(TrnListPackets::TrnChange(
        TrnListPackets::Trn(3001, GlobalDefines::TRNSTATUS_REGISTERING, start))));
    pLobby->RouteEvent(ServerPacket("LENDTRN6"));
    pLobby->RouteEvent(ServerPacket(TrnListPackets::TrnReply({TrnListPackets::Info(3001, "Sunday Major")})));

    QQuickItem* date = nullptr;
    // The assignment is part of the condition, so each retry looks the item up again and does not
    // hold on to one from a row that has been replaced.
    QTRY_VERIFY_WITH_TIMEOUT((date = VisualItem(pDisplay->rootObject(), "rowDate")) &&
                                 !date->property("text").toString().isEmpty(),
                             PageWaitMs);
    const QString text = date->property("text").toString();
    QVERIFY2(text.contains(QLatin1String("15")), qPrintable(text));
    // A text can fail in two ways: with an elide mode it is cut and reports truncated, without one
    // it runs past its column unreported. The width comparison covers the second case and allows
    // half a pixel for rounding.
    QVERIFY2(!date->property("truncated").toBool(), qPrintable(text));
    QVERIFY2(date->property("contentWidth").toReal() <= date->width() + 0.5,
             qPrintable(QStringLiteral("%1: %2 px in %3").arg(text).arg(date->property("contentWidth").toReal())
                            .arg(date->width())));
}

void TestQmlLobby::tournamentRowsReadWhole_data()
{
    AddListStyleRows();
}

// The room's tournaments in a play-money list read whole in their columns:
// long names, a buy-in of five figures with its fee, a late registration.
void TestQmlLobby::tournamentRowsReadWhole()
{
    QFETCH(int, listStyle);
    CQMLLobbyDisplay* pDisplay = nullptr;
    ShowTournamentList(listStyle, false, pDisplay);
    if (QTest::currentTestFailed())
        return;
    CPokerLobbyInterface* pLobby = m_Fixture.Lobby();
    // The rows cover long names, a buy-in of 10000 with a fee of 1000, and three different states,
    // since the text in the columns depends on all of these.
    const struct
    {
        quint32 id;
        const char* name;
        quint32 buyIn;
        quint32 fee;
        quint8 status;
    } rows[] = {{3101, "Club Cup (password)", 2000, 200, GlobalDefines::TRNSTATUS_REGISTERING},
                {3102, "Omaha Rebuy Turbo", 1000, 100, GlobalDefines::TRNSTATUS_RUNNING},
                {3103, "Sunday Major", 10000, 1000, GlobalDefines::TRNSTATUS_LATE_REG}};
    QList<TrnListPackets::SInfo> infos;
    pLobby->RouteEvent(ServerPacket("LDELTRN6"));
    for (const auto& row : rows) {
        pLobby->RouteEvent(ServerPacket(TrnListPackets::TrnChange(TrnListPackets::Trn(row.id, row.status))));
        TrnListPackets::SInfo info = TrnListPackets::Info(row.id, row.name, row.buyIn, row.fee);
        // Marks the tournament as play money, to match the list that was chosen with realMoney
        // false.
        info.money = 'P';
        infos << info;
    }
    pLobby->RouteEvent(ServerPacket("LENDTRN6"));
    pLobby->RouteEvent(ServerPacket(TrnListPackets::TrnReply(infos)));

    QStringList names;
    // A lambda cannot call itself by its own name when declared with auto; std::function gives it
    // a type that it can capture and call.
    std::function<void(QQuickItem*)> collectNames = [&](QQuickItem* item) {
        if (item->objectName() == QLatin1String("rowName") && item->isVisible())
            names << item->property("text").toString();
        for (QQuickItem* child : item->childItems())
            collectNames(child);
    };
    // The expression runs again at each retry, so the names are cleared first. Otherwise they
    // would add up over the retries and the count could jump past 3.
    QTRY_VERIFY_WITH_TIMEOUT((names.clear(), collectNames(pDisplay->rootObject()), names.size() == 3), PageWaitMs);
    QStringList cut;
    // Hidden items are skipped together with everything below them, since the player does not see
    // a text that is cut there.
    std::function<void(QQuickItem*)> collectCut = [&](QQuickItem* item) {
        if (!item->isVisible())
            return;
        // inherits also accepts types derived from QQuickText, so Text items extended in QML are
        // checked as well as plain ones.
        if (item->inherits("QQuickText") && item->property("truncated").toBool())
            cut << QStringLiteral("%1 in %2 px").arg(item->property("text").toString()).arg(item->width());
        for (QQuickItem* child : item->childItems())
            collectCut(child);
    };
    collectCut(PageItem(pDisplay, "trnlistView"));
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QStringLiteral(", "))));
}

void TestQmlLobby::sessionLogsNoQmlWarning_data()
{
    QTest::addColumn<int>("listStyle");
    QTest::addColumn<bool>("loggedIn");
    QTest::newRow("compact rows, logged out") << 0 << false;
    QTest::newRow("compact rows, logged in") << 0 << true;
    QTest::newRow("header rows, logged out") << 1 << false;
    QTest::newRow("header rows, logged in") << 1 << true;
}

// A player's round of the page: every game type with its games and limits,
// the room's tables, tournaments of every state and sit-and-goes in the
// lists. The page says nothing in the log meanwhile: a QML warning is a
// picture the theme lacks, a binding that loops or a value lost.
void TestQmlLobby::sessionLogsNoQmlWarning()
{
    QFETCH(int, listStyle);
    QFETCH(bool, loggedIn);
    // Capturing starts before the window exists, so that warnings given while the page loads are
    // counted too.
    CLogCapture log;
    CQMLLobbyController* pController = StartConnected(listStyle);
    QVERIFY(pController);
    CPokerLobbyInterface* pLobby = m_Fixture.Lobby();
    if (loggedIn)
        CUserInfo::GetInstance()->SetLoggedIn(QStringLiteral("zed"));
    CQMLLobbyDisplay* pDisplay = pController->GetLobbyView()->GetDisplay();
    QVERIFY(pDisplay);
    QTRY_VERIFY_WITH_TIMEOUT(pDisplay->rootObject(), PageWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(pController->GetWidget()->isVisible() && pDisplay->isExposed(), PageWaitMs);

    CGameSelectionModel* pSelection = CGameSelectionModel::GetInstance();
    pSelection->qmlsetMoneytype(true);
    const auto feed = [pLobby](const QByteArray& payload) { pLobby->RouteEvent(ServerPacket(payload)); };
    // The list kind the page shows; -1 before the page has its list.
    const auto shownKind = [pDisplay] {
        // The list may be a QObject child of the page or only a visual child, so both ways of
        // searching are tried.
        QQuickItem* list = PageItem(pDisplay, "gamelist");
        if (!list)
            list = VisualItem(pDisplay->rootObject(), "gamelist");
        return list ? list->property("shownListtype").toInt() : -1;
    };
    const QVariantList types = pSelection->getGametypes();
    int lists = 0;
    for (int type = 0; type < types.size(); ++type) {
        pSelection->qmlsetSelectedGametype(type);
        // A type without games still has a page to show. qMax makes the loop run once for it, and
        // the filter loop below does the same.
        const int games = qMax(1, pSelection->getGames(type).size());
        for (int game = 0; game < games; ++game) {
            // With a single entry there is nothing to choose, so a game or a filter is selected
            // only where there are at least two.
            if (pSelection->getGames(type).size() > 1)
                pSelection->qmlsetSelectedGame(game);
            const int filters = pSelection->getFilters(type, game).size();
            for (int filter = 0; filter < qMax(1, filters); ++filter) {
                if (filters > 1)
                    pSelection->qmlsetSelectedGameFilter(filter);
                // Read after the selections above, as it depends on type, game and filter
                // together. It decides which packets are fed, if any: 1 for tables, 2 for
                // sit-and-goes and 3 for tournaments.
                const int kind = pSelection->listtype();
                // The web pages of link buttons are the web view's test.
                if (kind == 99)
                    continue;
                // The page shows a list kind after a pause; the list comes
                // to the kind shown.
                QTRY_COMPARE_WITH_TIMEOUT(shownKind(), kind, PageWaitMs);
                if (kind == 1) {
                    feed("LDELTDE6");
                    feed(Change(Table(1001, 2)));
                    feed(Change(Table(1002, 0)));
                    feed("LENDTDE6");
                    feed(Reply({{1001, 1, "Kestrova Demo", 200, 9}, {1002, 1, "Kestrova Demo 2", 200, 9}}));
                    ++lists;
                } else if (kind == 3) {
                    feed("LDELTRN6");
                    // Raised before each use, so the five states get the ids 3001 to 3005 and the
                    // reply describes the same ids.
                    quint32 id = 3000;
                    QList<TrnListPackets::SInfo> infos;
                    for (quint8 status : {GlobalDefines::TRNSTATUS_ANNOUNCED, GlobalDefines::TRNSTATUS_REGISTERING,
                                          GlobalDefines::TRNSTATUS_LATE_REG, GlobalDefines::TRNSTATUS_RUNNING,
                                          GlobalDefines::TRNSTATUS_COMPLETED}) {
                        feed(TrnListPackets::TrnChange(TrnListPackets::Trn(++id, status)));
                        infos << TrnListPackets::Info(id, "Sunday Major");
                    }
                    feed("LENDTRN6");
                    feed(TrnListPackets::TrnReply(infos));
                    ++lists;
                } else if (kind == 2) {
                    feed("LDELSAG6");
                    // All three sit-and-goes refer to 700, so the one description in the reply,
                    // given for 700, serves them all.
                    feed(TrnListPackets::SngChange(TrnListPackets::Sng(4001, 700, 1, 0)));
                    feed(TrnListPackets::SngChange(TrnListPackets::Sng(4002, 700, 6, 3)));
                    feed(TrnListPackets::SngChange(TrnListPackets::Sng(4003, 700, 6, 255)));
                    feed("LENDSAG6");
                    feed(TrnListPackets::SngReply({TrnListPackets::Info(700, "Turbo Six")}));
                    ++lists;
                }
                // Rows painted, pictures opened.
                QVERIFY(QuickFrames::NextFrame(pDisplay, PageWaitMs));
            }
        }
    }
    // An empty log proves little if no lists were fed, so the round must have sent at least three
    // transfers.
    QVERIFY2(lists >= 3, "the configuration names no table, tournament and sit-and-go lists");
    QVERIFY(QuickFrames::NextFrame(pDisplay, PageWaitMs));
    // Matches a script file name followed by a line number, such as "Row.qml:12", the form in
    // which QML reports its warnings. Other log lines do not count here.
    static const QRegularExpression qml(QStringLiteral("\\.(qml|js):\\d+"));
    const QStringList warnings = log.Lines().filter(qml);
    QVERIFY2(warnings.isEmpty(), qPrintable(warnings.join(QLatin1Char('\n'))));
}

// The macro supplies main and calls initMain before it creates the application. The moc file is
// included after it because the class with Q_OBJECT is defined in this source file and not in a
// header.
QTEST_MAIN(TestQmlLobby)
#include "tst_qmllobby.moc"
