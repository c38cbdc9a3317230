// A buddy's entry through the real module: what the entry shows, the
// requests it sends, its tables-and-tournaments answer, removal, blocking,
// double clicks in its lists and its refresh cycle.
#include "BuddyListModuleFixture.h"
#include "CLogCapture.h"
#include "CPlayerLists.h"
#include "CPlayerModel.h"
#include "CSettings.h"
#include "CThemeContainer.h"
#include "CUserInfo.h"
#include "Pathes.h"
#include "Themes.h"


#include <QAbstractItemView>
#include <QColor>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QLayout>
#include <QLoggingCategory>
#include <QPalette>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTimer>

using namespace BuddyModule;

namespace {
// The nickname init() logs in with; no buddy record in these tests uses it.
const QString Own = QStringLiteral("me");

// Fills up to twelve bytes with zeros and cuts anything longer: "bob" becomes its three letters
// and nine zeros, while a twelve-letter name has no zero at all.
QByteArray NickField(const QByteArray& nick)
{
    return nick.leftJustified(12, '\0', true);
}

// What one request of an entry looks like on its way out: the login check,
// then the packet.
QStringList EntryRequest(const char* tag, const QByteArray& nick)
{
    return {QStringLiteral("LGND"), Request(0, QByteArray(tag) + NickField(nick))};
}

// A record is 45 bytes long: 4 + 20 + 4 + 1 + 1 + 4 + 4 + 4 + 1 + 1 + 1.
// everyPrefixOfATablesReply() calculates with this size, so a changed field has to be changed
// there too.
QByteArray TableRecord(quint32 id, const QByteArray& name, const char* game = "HOLD", char limit = 'N',
                       char money = 'R', quint32 small = 50, quint32 big = 100, quint8 seated = 3, quint8 seats = 6)
{
    return Bytes()
        .U32(id)
        .Latin1(name, 20)
        .Latin1(game, 4)
        .U8(quint8(limit))
        .U8(quint8(money))
        .U32(small)
        .U32(big)
        .U32(0xDEADBEEF)
        .U8(seated)
        .U8(seats)
        .U8(0x7f);
}

// A record is 52 bytes long, with a 30-byte name where a table has 20; everyPrefixOfATablesReply()
// depends on this size as well.
QByteArray TournamentRecord(quint32 id, const QByteArray& name, quint32 buyIn = 1000, quint32 fee = 100,
                            quint8 voucher = 0, quint8 players = 9, quint8 status = 4)
{
    return Bytes()
        .U32(id)
        .Latin1(name, 30)
        .Latin1("HOLD", 4)
        .U8('N')
        .U8('R')
        .U32(buyIn)
        .U32(fee)
        .U8(status)
        .U8(0x55)
        .U8(players)
        .U8(voucher);
}

// The header takes 22 bytes: tag 4, nickname 12, status 4 and two one-byte counts. All tables come
// before the first tournament. A negative count means the real size of its list; another value
// makes the header disagree with the records that follow.
QByteArray TablesReply(const QByteArray& nick, const QList<QByteArray>& tables,
                       const QList<QByteArray>& tournaments = {}, const char* status = "OKAY", int tableCount = -1,
                       int tournamentCount = -1)
{
    Bytes b;
    b.Tag("BTTL").Latin1(nick, 12).Tag(status);
    b.U8(quint8(tableCount < 0 ? tables.size() : tableCount));
    b.U8(quint8(tournamentCount < 0 ? tournaments.size() : tournamentCount));
    for (const QByteArray& t : tables)
        b.Raw(t);
    for (const QByteArray& t : tournaments)
        b.Raw(t);
    return b;
}

// Null while the window is not shown, so the lookups built on this answer "nothing" instead of
// failing.
QWidget* WindowPart(const char* name)
{
    CDynamicWidget* pWindow = Shown("buddylist");
    return pWindow ? pWindow->findChild<QWidget*>(QLatin1String(name)) : nullptr;
}

// The entry of a nickname in the window, found by its closed line's label.
CDynamicWidget* Entry(const QString& nick)
{
    QWidget* pBuddies = WindowPart("W_Buddies");
    if (!pBuddies)
        return nullptr;
    for (CDynamicWidget* pEntry : pBuddies->findChildren<CDynamicWidget*>()) {
        // A removed entry is hidden at once but may be deleted only later from the event loop, so
        // hidden ones must not be found here.
        if (pEntry->GetComponentName() != QLatin1String("buddy") || pEntry->isHidden())
            continue;
        auto* pNick = pEntry->findChild<QLabel*>(QStringLiteral("LB_Nick_C"));
        if (pNick && pNick->text() == nick)
            return pEntry;
    }
    return nullptr;
}

// Null when the entry is missing, when it has no such part yet, or when the part is of another
// type than T.
template <typename T = QWidget>
T* Part(const QString& nick, const char* name)
{
    CDynamicWidget* pEntry = Entry(nick);
    return pEntry ? pEntry->findChild<T*>(QLatin1String(name)) : nullptr;
}

// Shown in its form (its frame may be closed): not hidden itself.
bool Shows(const QString& nick, const char* name)
{
    QWidget* pWidget = Part(nick, name);
    return pWidget && !pWidget->isHidden();
}

// IsOpen() and IsClosed() are not opposites: both are false when the entry does not exist, so a
// test can't pass on a missing entry.
bool IsOpen(const QString& nick)
{
    return Shows(nick, "F_Open") && !Shows(nick, "F_Closed");
}

// An open form that was not made yet counts as not shown, because Shows() is false for a missing
// part.
bool IsClosed(const QString& nick)
{
    return !Shows(nick, "F_Open") && Shows(nick, "F_Closed");
}

// The entry's refresh timer. The entries' controllers live in W_Buddies.
QTimer* RefreshTimer(const QString& nick)
{
    QWidget* pBuddies = WindowPart("W_Buddies");
    if (!pBuddies)
        return nullptr;
    for (QObject* pChild : pBuddies->children()) {
        // The controller's class is matched by its name, and the nickname read as a property, so
        // the test needs no header or symbol of the module.
        if (pChild->inherits("CBuddyController") && pChild->property("nickname").toString() == nick)
            return pChild->findChild<QTimer*>(QStringLiteral("refreshTimer"), Qt::FindDirectChildrenOnly);
    }
    return nullptr;
}

// The texts of a list model's rows, cell by cell, "|" between cells.
QStringList Rows(QAbstractItemModel* model)
{
    // A missing model gives a row of its own, so that it can't be mistaken for an empty list.
    QStringList rows;
    if (!model)
        return {QStringLiteral("<no model>")};
    for (int r = 0; r < model->rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < model->columnCount(); ++c)
            cells << model->index(r, c).data().toString();
        rows << cells.join(QLatin1Char('|'));
    }
    return rows;
}

// A double click as the mouse makes it: press, release, the double click
// and its release.
void DoubleClick(QAbstractItemView* view, const QPoint& pos)
{
    QTest::mousePress(view->viewport(), Qt::LeftButton, Qt::NoModifier, pos);
    QTest::mouseRelease(view->viewport(), Qt::LeftButton, Qt::NoModifier, pos);
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, pos);
    QTest::mouseRelease(view->viewport(), Qt::LeftButton, Qt::NoModifier, pos);
}

// Aims at the middle of the cell in viewport coordinates, so the cell has to be laid out and
// scrolled into view.
void DoubleClick(QAbstractItemView* view, const QModelIndex& index)
{
    DoubleClick(view, view->visualRect(index).center());
}

// As in Rows(), a missing view gives a marker row and not an empty list.
QStringList ListRows(const QString& nick, const char* view)
{
    auto* pView = Part<QTableView>(nick, view);
    return pView ? Rows(pView->model()) : QStringList{QStringLiteral("<no view>")};
}

QString T(const char* key, const char* area = "CORE")
{
    return Text(QLatin1String(key), QLatin1String(area));
}

// Closes what a test left open, for example when a check in removal() fails between the question
// and its answer.
void CloseBoxes()
{
    for (QWidget* pWidget : QApplication::topLevelWidgets()) {
        auto* pWindow = qobject_cast<CDynamicWidget*>(pWidget);
        if (pWindow && pWindow->GetComponentName() == QLatin1String("messagebox"))
            pWindow->close();
    }
}

QPushButton* BoxButton(const char* name)
{
    CDynamicWidget* pBox = Shown("messagebox");
    return pBox ? pBox->findChild<QPushButton*>(QLatin1String(name)) : nullptr;
}
} // namespace

// One loaded module serves the whole run; init() and cleanup() start and shut it down around each
// test row. The tests play both sides: they click in the entry as the player and send the replies
// as the server, then compare what the module sent and what the entry shows.
class TestBuddyEntry : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void viewRules_data();
    void viewRules();
    void newEntryAsksTwice_data();
    void newEntryAsksTwice();
    void expandWaitsForTheAcceptedAnswer();
    void refreshCycle();
    void themeChangeAsksAgainAndRestartsTheCycle();
    void themeChangeRestylesTheEntries();
    void tablesReplies_data();
    void tablesReplies();
    void everyPrefixOfATablesReply();
    void blockAndUnblock_data();
    void blockAndUnblock();
    void removal_data();
    void removal();
    void doubleClicksOpen();

private:
    // These helpers answer the events the module sent during the call, so an empty list means it
    // sent nothing.
    QStringList Open();
    QStringList Send(const QList<QByteArray>& replies);
    QStringList OpenWith(const QList<QByteArray>& records);
    QStringList Click(const QString& nick, const char* button);
    // Opens a closed entry as the player does: its button, then the room's
    // accepted answer.
    bool OpenEntry(const QString& nick);

    CModule m_Module;
    // Borrowed from m_Module; stays null when loading failed.
    CPluginInterface* m_pPlugin = nullptr;
};

void TestBuddyEntry::initTestCase()
{
    // The tests close the only window again and again, and by default Qt would then ask the
    // application to quit.
    QApplication::setQuitOnLastWindowClosed(false);
    // QSignalSpy stores signal arguments as QVariants, so the event type has to be registered
    // before the first spy records one.
    CEvent::RegisterMetaType();
    QVERIFY(m_Module.Load());
    m_pPlugin = m_Module.Plugin();
}

void TestBuddyEntry::cleanupTestCase()
{
    // Null when initTestCase() stopped at Load(). After a normal run, this Shutdown() follows the
    // one of the last cleanup(), so the module has to stand a second call.
    if (m_pPlugin)
        m_pPlugin->Shutdown();
    SpinEventLoop();
}

void TestBuddyEntry::init()
{
    // The login and the player lists are shared by the whole application, so both are set back
    // before Init() lets the module work with them.
    CUserInfo::GetInstance()->SetLoggedIn(Own);
    CPlayerLists::GetInstance()->ResetBuddyList();
    m_pPlugin->Init();
}

void TestBuddyEntry::cleanup()
{
    CloseBoxes();
    m_pPlugin->Shutdown();
    SpinEventLoop();
    // Waits for the widgets to be destroyed, since a leftover entry of the same nickname would be
    // counted in the next test.
    QTRY_COMPARE(CountOf("buddylist"), 0);
    QTRY_COMPARE(CountOf("buddy"), 0);
    // Several tests use the nickname "bob", so its buddy flag must not reach the next one. The
    // list holds guarded pointers, which are null once their model is gone.
    for (const QPointer<CPlayerModel>& pModel : CPlayerLists::GetInstance()->GetBuddyList())
        if (pModel)
            pModel->SetBuddy(false);
}

QStringList TestBuddyEntry::Open()
{
    return m_Module.Run({InternalEvent("OPEN")});
}

// All replies go through in one run and in the given order; the answer is what they caused
// together.
QStringList TestBuddyEntry::Send(const QList<QByteArray>& replies)
{
    QList<CEvent> events;
    for (const QByteArray& reply : replies)
        events << ServerEvent(reply);
    return m_Module.Run(events);
}

// Drops what opening the window sent and answers only what the list reply caused.
QStringList TestBuddyEntry::OpenWith(const QList<QByteArray>& records)
{
    Open();
    return Send({ListReply(records)});
}

QStringList TestBuddyEntry::Click(const QString& nick, const char* button)
{
    // The spy has to exist before the click, or a request sent directly from it would be missed.
    QSignalSpy sent(m_pPlugin, &CPluginInterfaceFunctions::signal_SendEvent);
    auto* pButton = Part<QPushButton>(nick, button);
    // Keeps a missing button apart from a button that sends nothing, which answers an empty list.
    if (!pButton)
        return {QStringLiteral("<no %1>").arg(QLatin1String(button))};
    pButton->click();
    SpinEventLoop();
    return Described(sent);
}

// The entry has to be closed and its module free to send: a click that causes anything but the one
// expected request answers false, and the reply is not sent. The reply lists no tables, so the
// entry opens with empty views.
bool TestBuddyEntry::OpenEntry(const QString& nick)
{
    if (Click(nick, "PB_Expand") != EntryRequest("RBT2", nick.toLatin1()))
        return false;
    Send({TablesReply(nick.toLatin1(), {})});
    return IsOpen(nick);
}

void TestBuddyEntry::viewRules_data()
{
    QTest::addColumn<int>("rating");
    QTest::addColumn<quint32>("avatar");
    QTest::addColumn<QString>("file"); // "picture", "garbage" or none
    QTest::addColumn<bool>("blocked");
    QTest::addColumn<bool>("online");
    QTest::addColumn<int>("ratingShown");
    QTest::addColumn<bool>("avatarShown");

    QTest::newRow("rating 0, no avatar, offline") << 0 << 0u << "" << false << false << 0 << false;
    QTest::newRow("rating 3, blocked, online") << 3 << 0u << "" << true << true << 3 << false;
    QTest::newRow("rating 5, avatar loads") << 5 << 611u << "picture" << false << true << 5 << true;
    // 200 lies above the highest rating label, so label 5 is expected. The avatar file exists but
    // can't be read as a picture, which has to look the same as having no avatar.
    QTest::newRow("rating 200, avatar not a picture") << 200 << 612u << "garbage" << true << false << 5 << false;
    // Each avatar number belongs to one row, so no other row can have written a file for 613.
    QTest::newRow("rating 1, avatar file missing") << 1 << 613u << "" << false << true << 1 << false;
}

void TestBuddyEntry::viewRules()
{
    QFETCH(int, rating);
    QFETCH(quint32, avatar);
    QFETCH(QString, file);
    QFETCH(bool, blocked);
    QFETCH(bool, online);
    QFETCH(int, ratingShown);
    QFETCH(bool, avatarShown);

    // The file has to be in place before the list reply, because the closed line is checked for
    // the avatar as soon as that reply was handled.
    if (!file.isEmpty()) {
        const QString path = Pathes::CustomAvatar(avatar);
        QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
        if (file == QLatin1String("picture")) {
            QImage picture(24, 24, QImage::Format_RGB32);
            picture.fill(Qt::darkMagenta);
            QVERIFY(picture.save(path, "PNG"));
        } else {
            QFile garbage(path);
            QVERIFY(garbage.open(QIODevice::WriteOnly));
            // Eighty equal bytes are no picture in any format, yet the file exists and isn't
            // empty.
            garbage.write(QByteArray(80, '\x33'));
        }
    }
    // Ten characters, so the markup fits whole into the twelve-byte nickname field.
    const QString nick = QStringLiteral("<b>amy</b>");
    OpenWith({Record(nick.toLatin1(), online ? 1 : 0, blocked ? 1 : 0, quint8(rating), avatar)});
    QVERIFY(Entry(nick));
    // The open part may be made only as the entry first opens.
    QVERIFY(IsClosed(nick));
    // Checks the closed line before the entry was ever opened; the loops further down check both
    // forms afterwards.
    QCOMPARE(Shows(nick, "LB_StatusOnline_C"), online);
    QCOMPARE(Shows(nick, "PB_Block_C"), !blocked);
    QCOMPARE(Shows(nick, "LB_Avatar_C"), avatarShown);
    QVERIFY(OpenEntry(nick));

    // Exactly one of the six rating labels may show. For rating 200 that is i = 5, and labels 0 to
    // 4 have to stay hidden.
    for (int i = 0; i <= 5; ++i)
        QVERIFY2(Shows(nick, qPrintable(QStringLiteral("LB_Rating%1").arg(i))) == (i == ratingShown),
                 qPrintable(QString::number(i)));
    for (const char* label : {"LB_Avatar_E", "LB_Avatar_C"})
        QCOMPARE(Shows(nick, label), avatarShown);
    for (const char* label : {"LB_NoAvatar_E", "LB_NoAvatar_C"})
        QCOMPARE(Shows(nick, label), !avatarShown);
    for (const char* button : {"PB_Block_E", "PB_Block_C"})
        QCOMPARE(Shows(nick, button), !blocked);
    for (const char* button : {"PB_UnBlock_E", "PB_UnBlock_C"})
        QCOMPARE(Shows(nick, button), blocked);
    for (const char* label : {"LB_StatusOnline_E", "LB_StatusOnline_C"})
        QCOMPARE(Shows(nick, label), online);
    for (const char* label : {"LB_StatusOffline_E", "LB_StatusOffline_C"})
        QCOMPARE(Shows(nick, label), !online);
    // The nickname is text in both forms, never markup.
    for (const char* label : {"LB_Nick_E", "LB_Nick_C"}) {
        auto* pNick = Part<QLabel>(nick, label);
        QVERIFY(pNick);
        QCOMPARE(pNick->text(), nick);
        QCOMPARE(pNick->textFormat(), Qt::PlainText);
    }
    QCOMPARE(Part(nick, "PB_Remove_C")->toolTip(), T("BL_REMOVE"));
    QCOMPARE(Part(nick, "PB_Remove_E")->toolTip(), T("BL_REMOVE"));
    QCOMPARE(Part(nick, "PB_Block_C")->toolTip(), T("BL_BLOCK"));
    QCOMPARE(Part(nick, "PB_UnBlock_E")->toolTip(), T("BL_UNBLOCK"));
    // Without this, the tooltip checks above would also pass if both texts were missing or the
    // same.
    QVERIFY(!T("BL_BLOCK").isEmpty() && T("BL_BLOCK") != T("BL_UNBLOCK"));
    QCOMPARE(Part(nick, "PB_Expand")->toolTip(), QString());
    QCOMPARE(Part<QPushButton>(nick, "PB_Expand")->text(), QString());

    // The player model's later change reaches the entry.
    CPlayerModel::GetInstance(nick)->SetOnline(!online);
    // Checked without running the event loop, so the change has to reach both forms directly from
    // the model.
    QCOMPARE(Shows(nick, "LB_StatusOnline_C"), !online);
    QCOMPARE(Shows(nick, "LB_StatusOnline_E"), !online);
}

void TestBuddyEntry::newEntryAsksTwice_data()
{
    QTest::addColumn<QByteArray>("nick");

    QTest::newRow("short nickname, zero padded") << QByteArray("bob");
    // With all twelve bytes used there is no closing zero, so code that looks for one would read
    // past the name.
    QTest::newRow("twelve characters fill the field") << QByteArray("abcdefghijkl");
}

void TestBuddyEntry::newEntryAsksTwice()
{
    QFETCH(QByteArray, nick);

    Open();
    const QStringList sent = Send({ListReply({Record(nick, 0)})});
    // Each asks for the login first; the packets follow once it is known.
    const QString request = Request(0, "RBT2" + NickField(nick));
    // The order counts: both login checks come before the first packet, not each one in front of
    // its own packet.
    QCOMPARE(sent, (QStringList{"LGND", "LGND", request, request}));
    const QByteArray field = NickField(nick);
    QCOMPARE(field.size(), 12);
    // Checks the test's own data: "bob" has to bring padding zeros, and the twelve-letter name
    // none.
    QCOMPARE(field.contains('\0'), nick.size() < 12);
    QCOMPARE(Click(QString::fromLatin1(nick), "PB_Block_C"), EntryRequest("RBBL", nick));
    QVERIFY(OpenEntry(QString::fromLatin1(nick)));
    // The buddy isn't blocked, since no reply to the block request was sent, so this button is
    // hidden. click() works on a hidden button all the same.
    QCOMPARE(Click(QString::fromLatin1(nick), "PB_UnBlock_E"), EntryRequest("RBUB", nick));
}

void TestBuddyEntry::expandWaitsForTheAcceptedAnswer()
{
    const QString bob = QStringLiteral("bob");
    OpenWith({Record("bob", 1)});
    QVERIFY(IsClosed(bob));
    QTimer* pTimer = RefreshTimer(bob);
    QVERIFY(pTimer);
    // A new entry has asked for its tables, but no answer has come yet; the cycle starts with the
    // first accepted one.
    QVERIFY(!pTimer->isActive());

    // The click only sends the request; the entry stays closed until the room accepts it.
    QCOMPARE(Click(bob, "PB_Expand"), EntryRequest("RBT2", "bob"));
    QVERIFY(IsClosed(bob));
    // A refused answer keeps it closed although it was asked to open.
    QCOMPARE(Send({TablesReply("bob", {TableRecord(1, "t1")}, {}, "NOPE")}), QStringList());
    QVERIFY(IsClosed(bob));
    QVERIFY(!pTimer->isActive());
    // Never open yet, the entry has no list views.
    QVERIFY(!Part(bob, "TV_TableList") && !Part(bob, "TV_TournamentList"));

    // No second click is needed: the wish to open outlives the refused answer, and the next
    // accepted one fulfils it.
    Send({TablesReply("bob", {TableRecord(1, "t1")})});
    QVERIFY(IsOpen(bob));
    QVERIFY(pTimer->isActive());
    // In milliseconds, so an entry refreshes every three minutes.
    QCOMPARE(pTimer->interval(), 180000);
    QCOMPARE(ListRows(bob, "TV_TableList").size(), 1);

    // Collapsing needs no request and stops the timer at once.
    QCOMPARE(Click(bob, "PB_Collapse"), QStringList());
    QVERIFY(IsClosed(bob));
    QVERIFY(!pTimer->isActive());
    // A later answer for the closed entry keeps it closed.
    Send({TablesReply("bob", {})});
    // The accepted answer starts the timer again even though the entry is closed, as the next
    // check shows.
    QVERIFY(IsClosed(bob));

    // Closing the window leaves no timer behind.
    QVERIFY(pTimer->isActive());
    // Becomes null when the timer is destroyed, whereas pTimer would be left pointing at freed
    // memory.
    QPointer<QTimer> pGuard = pTimer;
    QPointer<CDynamicWidget> pWindow = Shown("buddylist");
    QVERIFY(pWindow);
    pWindow->close();
    // Closing may delete the entries only later from the event loop, so this waits instead of
    // checking once.
    QTRY_VERIFY(!pGuard);
    QTRY_COMPARE(CountOf("buddylist"), 0);
}

void TestBuddyEntry::refreshCycle()
{
    const QString bob = QStringLiteral("bob");
    OpenWith({Record("bob", 1)});
    Click(bob, "PB_Expand");
    Send({TablesReply("bob", {})});
    QPointer<QTimer> pTimer = RefreshTimer(bob);
    QVERIFY(pTimer && pTimer->isActive());

    QSignalSpy sent(m_pPlugin, &CPluginInterfaceFunctions::signal_SendEvent);
    // Stands for three minutes of waiting. QTimer's timeout is a private signal that can't be
    // emitted from outside, but it can be invoked by name; the timer's own count isn't touched by
    // this.
    QVERIFY(QMetaObject::invokeMethod(pTimer, "timeout"));
    SpinEventLoop();
    QCOMPARE(Described(sent), EntryRequest("RBT2", "bob"));
    // The timer keeps running while the answer is still due, so a lost answer doesn't end the
    // cycle.
    QVERIFY(pTimer->isActive());

    // The timer goes with its entry: a new list rebuilds the entries.
    Send({ListReply({Record("amy", 1)})});
    // The new list holds only "amy", so bob's entry, its controller and the timer below it have to
    // go.
    QTRY_VERIFY(!pTimer);
}

void TestBuddyEntry::themeChangeAsksAgainAndRestartsTheCycle()
{
    const QString bob = QStringLiteral("bob");
    OpenWith({Record("bob", 1)});
    // No answer was sent after the list, so the cycle hasn't started; the state after the theme
    // change can be compared with this.
    QVERIFY(!RefreshTimer(bob)->isActive());

    QSignalSpy sent(m_pPlugin, &CPluginInterfaceFunctions::signal_SendEvent);
    Themes::General()->slot_ChangeTheme();
    SpinEventLoop();
    // The entry may be made anew for the theme, so it is looked up again until it is there.
    QTRY_VERIFY(Entry(bob));
    // Asks only that the request is among the events; how many a theme change sends is left open.
    QVERIFY(Described(sent).contains(Request(0, "RBT2" + NickField("bob"))));
    QVERIFY(IsClosed(bob));
    QVERIFY(!RefreshTimer(bob)->isActive());

    // With no views to read, the log is the only place where the closed entry's row can be seen.
    // The debug category is switched on for this one reply and the rules are emptied right after
    // it.
    CLogCapture log;
    QLoggingCategory::setFilterRules(QStringLiteral("kestrova.buddylist.shown.debug=true"));
    Send({TablesReply("bob", {TableRecord(5, "after")})});
    QLoggingCategory::setFilterRules(QString());
    QVERIFY(IsClosed(bob));
    QVERIFY(RefreshTimer(bob)->isActive());
    QCOMPARE(RefreshTimer(bob)->interval(), 180000);
    // Closed, the entry holds the row; its views wait until it opens.
    QCOMPARE(log.Count(QStringLiteral("buddy bob Buddy_TableList shows: after |")), 1);
    QVERIFY(!Part(bob, "TV_TableList"));
}

void TestBuddyEntry::themeChangeRestylesTheEntries()
{
    // The entries share the theme's sheet through the window's container:
    // the nickname's colour shows which theme dresses them.
    const auto nickColour = [](const char* nick) {
        auto* pNick = Part<QLabel>(QLatin1String(nick), "LB_Nick_C");
        if (!pNick)
            return QColor();
        // Qt applies a style sheet to a widget when it is polished, which may wait until it is
        // first shown. Before that, the palette could still hold the default colour.
        pNick->ensurePolished();
        return pNick->palette().color(QPalette::WindowText);
    };
    const QColor day(QStringLiteral("#e8edf0"));
    const QColor night(QStringLiteral("#e9e4d8"));
    // Remembered so that the test can put the theme back, as the setting is shared with the tests
    // that run after it.
    const int before = Themes::General()->GetThemeID();
    OpenWith({Record("bob", 1), Record("carol", 0)});
    QCOMPARE(nickColour("bob"), day);
    QCOMPARE(nickColour("carol"), day);

    CSettings::GetInstance()->SetThemeGeneral(2, nullptr, false);
    // Only the first entry is waited for. The second is checked at once, because both take the one
    // sheet and have to change together.
    QTRY_COMPARE(nickColour("bob"), night);
    QCOMPARE(nickColour("carol"), night);
    QVERIFY(IsClosed(QStringLiteral("bob")));
    // Entries made anew in that theme wear it too.
    Send({ListReply({Record("dave", 1), Record("bob", 0)})});
    QCOMPARE(nickColour("dave"), night);
    QCOMPARE(nickColour("bob"), night);

    CSettings::GetInstance()->SetThemeGeneral(before, nullptr, false);
    QTRY_COMPARE(nickColour("dave"), day);
    QCOMPARE(nickColour("bob"), day);
}

// The test gives the entry a table named "old" before it sends the reply. A row that expects "old"
// therefore says the reply was dropped whole.
void TestBuddyEntry::tablesReplies_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<QStringList>("tables"); // table names in row order
    QTest::addColumn<QStringList>("tournaments");

    QTest::newRow("none") << TablesReply("bob", {}) << QStringList() << QStringList();
    QTest::newRow("two tables, one tournament, in record order")
        << TablesReply("bob", {TableRecord(7, "zeta"), TableRecord(3, "alpha")}, {TournamentRecord(4, "cup")})
        << QStringList{"zeta", "alpha"} << QStringList{"cup"};
    // Rows follow the records and not their ids, so equal ids must neither merge nor replace each
    // other.
    QTest::newRow("the same id twice is two rows")
        << TablesReply("bob", {TableRecord(7, "one"), TableRecord(7, "two")}, {TournamentRecord(4, "a"), TournamentRecord(4, "b")})
        << QStringList{"one", "two"} << QStringList{"a", "b"};
    // 255 is the highest number the one-byte counts can hold, so this is the largest reply the
    // format allows.
    QList<QByteArray> manyTables;
    QList<QByteArray> manyTournaments;
    QStringList tableNames;
    QStringList tournamentNames;
    for (int i = 0; i < 255; ++i) {
        manyTables << TableRecord(quint32(1000 + i), "t" + QByteArray::number(i));
        tableNames << QStringLiteral("t%1").arg(i);
        manyTournaments << TournamentRecord(quint32(5000 + i), "c" + QByteArray::number(i));
        tournamentNames << QStringLiteral("c%1").arg(i);
    }
    QTest::newRow("255 and 255") << TablesReply("bob", manyTables, manyTournaments) << tableNames << tournamentNames;
    QTest::newRow("not OKAY keeps the old rows")
        << TablesReply("bob", {TableRecord(1, "new")}, {}, "ERRO") << QStringList{"old"} << QStringList();
    // The explicit length 5 keeps the zero and the letters after it in the record; without it the
    // literal would end at "ab" and the case would test nothing.
    QTest::newRow("names end at their first zero and fill their fields")
        << TablesReply("bob", {TableRecord(1, QByteArray("ab\0cd", 5)), TableRecord(2, QByteArray(20, 'x'))},
                       {TournamentRecord(3, QByteArray(30, 'y'))})
        << QStringList{"ab", QString(20, QLatin1Char('x'))} << QStringList{QString(30, QLatin1Char('y'))};
    QTest::newRow("markup stays text")
        << TablesReply("bob", {TableRecord(1, "<b>t</b>")}, {TournamentRecord(2, "<i>c</i>")})
        << QStringList{"<b>t</b>"} << QStringList{"<i>c</i>"};
    // The header announces three tournaments but none follows: the whole table is still shown, and
    // the missing records add no rows.
    QTest::newRow("counts above the records take the whole ones")
        << TablesReply("bob", {TableRecord(1, "a")}, {}, "OKAY", 1, 3) << QStringList{"a"} << QStringList();
    QTest::newRow("for a nickname in other letter case: dropped")
        << TablesReply("BOB", {TableRecord(1, "new")}) << QStringList{"old"} << QStringList();
}

void TestBuddyEntry::tablesReplies()
{
    QFETCH(QByteArray, reply);
    QFETCH(QStringList, tables);
    QFETCH(QStringList, tournaments);

    const QString bob = QStringLiteral("bob");
    OpenWith({Record("bob", 1)});
    Click(bob, "PB_Expand");
    // The accepted first answer opens the entry and sets a known content, so a reply that is
    // ignored can be told from one that empties the lists.
    Send({TablesReply("bob", {TableRecord(9, "old")})});
    QVERIFY(IsOpen(bob));
    // An answer is only taken in; it must not cause a request of its own.
    QCOMPARE(Send({reply}), QStringList());

    auto* pTables = Part<QTableView>(bob, "TV_TableList");
    auto* pTournaments = Part<QTableView>(bob, "TV_TournamentList");
    QVERIFY(pTables && pTournaments && pTables->model() && pTournaments->model());
    QStringList shownTables;
    // Column 0 holds the name. The rows are read from the model, so those scrolled out of view
    // count too.
    for (int r = 0; r < pTables->model()->rowCount(); ++r)
        shownTables << pTables->model()->index(r, 0).data().toString();
    QStringList shownTournaments;
    for (int r = 0; r < pTournaments->model()->rowCount(); ++r)
        shownTournaments << pTournaments->model()->index(r, 0).data().toString();
    QCOMPARE(shownTables, tables);
    QCOMPARE(shownTournaments, tournaments);
}

void TestBuddyEntry::everyPrefixOfATablesReply()
{
    const QString bob = QStringLiteral("bob");
    OpenWith({Record("bob", 1)});
    const QByteArray whole = TablesReply("bob", {TableRecord(1, "one"), TableRecord(2, "two")},
                                         {TournamentRecord(3, "cup")});
    // 164 bytes in all. The limits in the loop are built on these sizes, so this check fails first
    // if a record builder changes.
    QCOMPARE(whole.size(), 22 + 2 * 45 + 52);
    // Open, so that its views show the rows.
    Click(bob, "PB_Expand");
    // Goes from the empty reply up to three bytes more than the whole one; the extra bytes at the
    // end must change nothing.
    for (int n = 0; n <= whole.size() + 3; ++n) {
        // Puts "old" back in each pass, or the rows of the pass before could hide that this reply
        // was ignored.
        Send({TablesReply("bob", {TableRecord(9, "old")})});
        const QByteArray data = n <= whole.size() ? whole.left(n) : whole + QByteArray(n - whole.size(), '\x7f');
        // A fresh capture for each pass, so the count covers this reply alone. It is checked from
        // 16 bytes on, when the tag and the nickname (4 + 12) are complete and the reply can be
        // matched to its buddy.
        CLogCapture log;
        Send({data});
        QStringList tables{QStringLiteral("old")};
        QStringList tournaments;
        // Below 22 bytes the header isn't whole, so the reply is dropped and the old row stays.
        if (n >= 22) {
            // Whole records only: 66 bytes leave 44 after the header and give no table, 67 give
            // one and 112 give two. From 157 on the division gives 3, which qMin() holds at 2.
            tables = QStringList{"one", "two"}.mid(0, qMin(2, (n - 22) / 45));
            // The tournament counts only with its last byte, at 164; anything shorter still shows
            // the tables that are whole.
            if (n >= 22 + 90 + 52)
                tournaments << QStringLiteral("cup");
        }
        QStringList shownTables;
        // Keeps the text before the first "|", which is the name.
        for (const QString& row : ListRows(bob, "TV_TableList"))
            shownTables << row.section(QLatin1Char('|'), 0, 0);
        QStringList shownTournaments;
        for (const QString& row : ListRows(bob, "TV_TournamentList"))
            shownTournaments << row.section(QLatin1Char('|'), 0, 0);
        QVERIFY2(IsOpen(bob), qPrintable(QString::number(n)));
        QVERIFY2(shownTables == tables, qPrintable(QString::number(n)));
        QVERIFY2(shownTournaments == tournaments, qPrintable(QString::number(n)));
        // A short reply says so in the log, once; a whole one is quiet.
        if (n >= 16)
            QVERIFY2((log.Count(QStringLiteral("tables answer")) == 1) == (n < whole.size()),
                     qPrintable(QString::number(n)));
    }
}

void TestBuddyEntry::blockAndUnblock_data()
{
    QTest::addColumn<bool>("blockedBefore");
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<bool>("blockedAfter");

    QTest::newRow("block done") << false << BuddyReply("BBLK", "bob", "OKAY") << true;
    QTest::newRow("block refused") << false << BuddyReply("BBLK", "bob", "NOPE") << false;
    // Nicknames are compared with their letter case, so this reply belongs to nobody in the list.
    QTest::newRow("block for another letter case") << false << BuddyReply("BBLK", "Bob", "OKAY") << false;
    // The whole reply has 20 bytes (4 + 12 + 4). One byte less leaves the status at "OKA", which
    // must not pass for an accepted one.
    QTest::newRow("block cut short") << false << BuddyReply("BBLK", "bob", "OKAY").left(19) << false;
    QTest::newRow("unblock done") << true << BuddyReply("BUBL", "bob", "OKAY") << false;
    QTest::newRow("unblock refused") << true << BuddyReply("BUBL", "bob", "ERRO") << true;
}

void TestBuddyEntry::blockAndUnblock()
{
    QFETCH(bool, blockedBefore);
    QFETCH(QByteArray, reply);
    QFETCH(bool, blockedAfter);

    const QString bob = QStringLiteral("bob");
    OpenWith({Record("bob", 1, blockedBefore ? 1 : 0)});
    QCOMPARE(Shows(bob, "PB_Block_C"), !blockedBefore);
    // Makes the open form, so that the buttons of both forms can be checked after the reply.
    QVERIFY(OpenEntry(bob));
    QCOMPARE(Send({reply}), QStringList());
    // The model and the buttons are checked apart, since either could change without the other.
    QCOMPARE(CPlayerModel::GetInstance(bob)->GetBuddyBlocked(), blockedAfter);
    for (const char* button : {"PB_Block_C", "PB_Block_E"})
        QCOMPARE(Shows(bob, button), !blockedAfter);
    for (const char* button : {"PB_UnBlock_C", "PB_UnBlock_E"})
        QCOMPARE(Shows(bob, button), blockedAfter);
}

void TestBuddyEntry::removal_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("answer"); // box button
    QTest::addColumn<bool>("asked");

    QTest::newRow("closed line, No") << "PB_Remove_C" << "PB_MBNo" << false;
    QTest::newRow("closed line, Yes") << "PB_Remove_C" << "PB_MBYes" << true;
    QTest::newRow("open form, Yes") << "PB_Remove_E" << "PB_MBYes" << true;
}

void TestBuddyEntry::removal()
{
    QFETCH(QString, button);
    QFETCH(QString, answer);
    QFETCH(bool, asked);

    // Markup characters in the nickname show whether the question and the requests carry it
    // unchanged.
    const QString bob = QStringLiteral("<i>bob</i>");
    const QByteArray bobBytes = bob.toLatin1();
    // "amy" stays to the end, to show that a removal takes out only the buddy it names.
    OpenWith({Record("amy", 1), Record(bobBytes, 1)});
    if (button.endsWith(QLatin1String("_E")))
        QVERIFY(OpenEntry(bob));
    // The click only opens the question; nothing may be sent before it is answered.
    QCOMPARE(Click(bob, qPrintable(button)), QStringList());
    QTRY_VERIFY(Shown("messagebox"));
    auto* pText = Shown("messagebox")->findChild<QLabel*>(QStringLiteral("LB_MBText"));
    QVERIFY(pText);
    // The placeholder is replaced by the raw nickname, so the label's text has to hold the tags as
    // they were typed.
    QCOMPARE(pText->text(), Text(QStringLiteral("BUDDY_LIST_REMOVE_CONFIRM"), QStringLiteral("CORE"))
                                .replace(QLatin1String("#buddyNick#"), bob));
    QPushButton* pAnswer = BoxButton(qPrintable(answer));
    QVERIFY(pAnswer);
    // Started after the box is up, so only the answer's events are recorded.
    QSignalSpy sent(m_pPlugin, &CPluginInterfaceFunctions::signal_SendEvent);
    pAnswer->click();
    SpinEventLoop();
    QCOMPARE(Described(sent), asked ? EntryRequest("RBRM", bobBytes) : QStringList());
    // The entry waits for the server.
    QVERIFY(Entry(bob));
    if (!asked)
        return;

    QPointer<CDynamicWidget> pEntry = Entry(bob);
    // Neither reply may remove the entry: the first names the buddy in other letter case, the
    // second is refused.
    Send({BuddyReply("BREM", "<I>BOB</I>", "OKAY"), BuddyReply("BREM", bobBytes, "NOPE")});
    QVERIFY(Entry(bob));
    Send({BuddyReply("BREM", bobBytes, "OKAY")});
    QVERIFY(!Entry(bob));
    // The entry disappears from the list at once, as the check above demands; its widget may be
    // deleted a little later.
    QTRY_VERIFY(!pEntry);
    QVERIFY(Entry(QStringLiteral("amy")));
    QVERIFY(!CPlayerModel::GetInstance(bob)->GetBuddy());
    // A late reply for the removed buddy finds nobody.
    Send({TablesReply(bobBytes, {TableRecord(1, "x")}), BuddyReply("BBLK", bobBytes, "OKAY")});
    // Only amy's entry is left, so the late replies made no new one for the removed buddy.
    QTRY_COMPARE(CountOf("buddy"), 1);
}

void TestBuddyEntry::doubleClicksOpen()
{
    const QString bob = QStringLiteral("bob");
    OpenWith({Record("bob", 1)});
    Click(bob, "PB_Expand");
    // The bytes of each long id differ, which would show a wrong byte order, and 0xA0B0C0D0 has
    // its top bit set, which would show a signed conversion.
    Send({TablesReply("bob", {TableRecord(0x01020304, "t"), TableRecord(77, "u")}, {TournamentRecord(0xA0B0C0D0, "c")})});
    QVERIFY(IsOpen(bob));
    auto* pTabs = Part<QTabWidget>(bob, "TW_Tabs");
    QVERIFY(pTabs);

    QSignalSpy sent(m_pPlugin, &CPluginInterfaceFunctions::signal_SendEvent);
    // The mouse needs a visible, laid-out view, so the tab has to be in front before the cells are
    // located.
    pTabs->setCurrentIndex(1);
    auto* pTables = Part<QTableView>(bob, "TV_TableList");
    QVERIFY(pTables && pTables->isVisible());
    DoubleClick(pTables, pTables->model()->index(1, 0));
    // Another column of the first row: a double click anywhere in a row opens its table, not only
    // one on the name.
    DoubleClick(pTables, pTables->model()->index(0, 2));
    // Below the last row: no row, nothing opens.
    const QPoint belowRows(5, pTables->visualRect(pTables->model()->index(1, 0)).bottom() + 6);
    // Makes sure the point really misses the rows; otherwise the next double click would prove
    // nothing.
    QVERIFY(!pTables->indexAt(belowRows).isValid());
    DoubleClick(pTables, belowRows);
    pTabs->setCurrentIndex(2);
    auto* pTournaments = Part<QTableView>(bob, "TV_TournamentList");
    QVERIFY(pTournaments && pTournaments->isVisible());
    DoubleClick(pTournaments, pTournaments->model()->index(0, 1));
    SpinEventLoop();

    // Four double clicks but three events: the one below the rows opens nothing, and the single
    // clicks inside each sequence send nothing either.
    QCOMPARE(sent.size(), 3);
    const CEvent first = sent.at(0).at(0).value<CEvent>();
    QCOMPARE(QString(first.Tag1Text() + QLatin1Char('/') + first.Tag2Text()), QStringLiteral("PKRT/OPEN"));
    // The second row was clicked first, so 77 comes first. A table's id travels in the data, four
    // bytes followed by a 1.
    QCOMPARE(first.data, Bytes().U32(77).U8(1).Data());
    const CEvent second = sent.at(1).at(0).value<CEvent>();
    QCOMPARE(second.data, Bytes().U32(0x01020304).U8(1).Data());
    QCOMPARE(second.data.size(), 5);
    const CEvent third = sent.at(2).at(0).value<CEvent>();
    QCOMPARE(QString(third.Tag1Text() + QLatin1Char('/') + third.Tag2Text()), QStringLiteral("TRNL/OPEN"));
    // Unlike a table, a tournament is named by the event's target and not by its data.
    QCOMPARE(third.targetID, 0xA0B0C0D0u);
}

QTEST_MAIN(TestBuddyEntry)
#include "tst_buddyentry.moc"
