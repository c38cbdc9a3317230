/*
 * Exercises the table chat with Qt Test, from the stored history up to the two forms that show it,
 * one docked in the table scene and one in a window. A line enters through a form or through the
 * table's signals, is kept in the CChatDataModel of that table, and is then filtered and drawn.
 * Some tests use the data model alone, some a recording form without widgets, and the rest the
 * real forms on a table fixture. Data models, login state and chat options are shared by the whole
 * process, so they are put back after each test. Forms of one table share one data model, which is
 * why a new form can show lines that an earlier one received.
 */
#include "CButton.h"
#include "CChat.h"
#include "CChatBox.h"
#include "CChatController.h"
#include "CChatControllerMain.h"
#include "CChatDataModel.h"
#include "CChatModel.h"
#include "CChatViewController.h"
#include "CDynamicWidget.h"
#include "CGameModel.h"
#include "CPlayerModel.h"
#include "CTableCustomView.h"
#include "CTableDialogController.h"
#include "CTableDialogViewController.h"
#include "CTableFixture.h"
#include "CTableMainWindowController.h"
#include "CUserInfo.h"
#include "SignalHelpers.h"

#include <QLineEdit>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>

#include <memory>

using namespace GameDefines;

namespace {
// A chat form that draws nothing and records what it is asked to show.
class CRecordingChat : public CChatControllerMain
{
public:
    using CChatControllerMain::CChatControllerMain;

    // Each entry has the form type|sender|text|new or old, so a player line "hi" from bob reads
    // "4|bob|hi|new". The last part tells a line that has just arrived from one drawn again from
    // the history.
    QStringList lines;
    // Counts full wipes, which lets a test tell a redraw from a line that was merely added.
    int clears = 0;

    void UpdateTournamentInfoText() override {}
    void UpdateStatsText() override {}
    // Emptying the record as well mirrors a real box: after a redraw it holds just the lines drawn
    // again, not the earlier ones followed by their copies.
    void ClearChatBox() override
    {
        ++clears;
        lines.clear();
    }
    void UpdateChatLayout() override {}
    void UpdateNotesLayout() override {}
    void UpdateStatsLayout() override {}
    void UpdateTournamentInfoLayout() override {}
    void UpdateActiveAreas() override {}
    void UpdatePlayerModels() override {}
    void UpdatePlayerComboBox() override {}
    void UpdatePlayerNotesNick(const QString&) override {}
    void AddChatMessage(ChatType type, const QString& sender, const QString& text, bool isNew) override
    {
        // The type is filled in first, then the three strings in a single arg call. That call
        // replaces its markers in one pass, so a percent marker inside a sender or a text is not
        // expanded.
        lines << QStringLiteral("%1|%2|%3|%4").arg(int(type)).arg(sender, text, isNew ? "new" : "old");
    }
    // The area is still written to the shared data model, although nothing is laid out here.
    void SetArea(CChatDataModel::ChatBoxArea area, bool) override { GetChatDataModel()->SetActiveAreas(area); }
};

// Wraps plain text in the item type that chat messages take, so tests can pass literal strings.
CTranslationItem Fixed(const QString& text)
{
    CTranslationItem item;
    item.SetText(text);
    return item;
}

// Starts from default settings and replaces the whole set at once. Options not named here
// therefore go back to their defaults instead of keeping what an earlier call gave them.
void SetOptions(bool suitWords, int playerLevel, int dealerLevel)
{
    CChatModel::SSettings settings;
    settings.bCardSignsAsText = suitWords;
    settings.iPlayerChatMode = playerLevel;
    settings.iDealerChatMode = dealerLevel;
    CChatModel::GetInstance()->SetSettings(settings);
}
} // namespace

// The table chat's data, its filter and both of its forms.
class TestChat : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test finds the private slots by name. The first two run once around the whole set,
    // cleanup() runs after each test and after each data row, and a slot ending in _data supplies
    // the rows for the slot of the same name.
    void initTestCase();
    void cleanupTestCase();
    void cleanup();

    void registry();
    void sections();
    void nickList();
    void filter_data();
    void filter();
    void keepsFiveGames();
    void suitWords();
    void chatPacket();
    void playerBubbleOnlyForNewLinesOfSeatedPlayers();
    void dockedChat();
    void oldestGameLeavesTheBoxInOneEdit();
    void dockedChatBlocksInputWhileLoggedOut();
    void chatWindowSharesTheHistory();
    void listenerDeletesTheChatOnAPlayerLine_data();
    void listenerDeletesTheChatOnAPlayerLine();
    void formKeepsItsModelAfterTheTableLetsGo();
    void linesBetweenTheTwoFormsAreKept_data();
    void linesBetweenTheTwoFormsAreKept();
    void tableKeepsABoundedChat_data();
    void tableKeepsABoundedChat();
    void linesTrimmedPastGamesWithoutLines_data();
    void linesTrimmedPastGamesWithoutLines();

private:
    // Lives from initTestCase() to cleanupTestCase(), so it spans every test.
    std::unique_ptr<CTableTestEnvironment> m_pEnv;
};

void TestChat::initTestCase()
{
    m_pEnv.reset(new CTableTestEnvironment);
    // A failure here makes Qt Test skip the tests, so none of them runs in an invalid environment.
    QVERIFY(m_pEnv->IsValid());
}

void TestChat::cleanupTestCase()
{
    // The data models go first, while the environment they were used in still stands.
    CChatDataModel::DestroyInstances();
    m_pEnv.reset();
}

void TestChat::cleanup()
{
    // Several tests and all rows of filter() use table 1 and count its lines. Without this, the
    // lines of one row would still be in the history of the next.
    CChatDataModel::DestroyInstances();
    // An empty nick means that nobody is logged in. Tests that need an enabled input log in by
    // themselves.
    CUserInfo::GetInstance()->SetLoggedIn(QString());
    SetOptions(false, CChatModel::PCM_All, CChatModel::DCM_Normal);
}

// One model exists for each table id until it is destroyed. Lookup and destruction take either the
// id or the pointer, and destroying an id that is already gone has no effect.
void TestChat::registry()
{
    CChatDataModel* a = CChatDataModel::GetInstance(7);
    QCOMPARE(CChatDataModel::GetInstance(7), a);
    CChatDataModel* b = CChatDataModel::GetInstance(8);
    QVERIFY(a != b);
    QCOMPARE(a->GetTableID(), 7u);
    QVERIFY(CChatDataModel::IsExisting(7u) && CChatDataModel::IsExisting(b));
    CChatDataModel::DestroyInstance(b);
    QVERIFY(!CChatDataModel::IsExisting(8u));
    CChatDataModel::DestroyInstance(8u); // gone already: nothing
    CChatDataModel::DestroyInstance(7u);
    QVERIFY(!CChatDataModel::IsExisting(7u));
    // Words shared by every table, in the current language.
    QCOMPARE(CChatDataModel::GetDealerText(), QStringLiteral("Dealer"));
    QCOMPARE(CChatDataModel::GetCardSuitHeartsText(), QStringLiteral("hearts"));
}

// Lines that arrive before any game go into a section with game id 0. The model opens a section on
// each SetNewGameID call, even for an id it already has: the early section plus two calls with 5
// make three. Ignoring a repeated id is left to the form, as keepsFiveGames() shows.
void TestChat::sections()
{
    CChatDataModel model(1);
    model.NewChatMessage(CT_PLAYER, QStringLiteral("bob"), Fixed(QStringLiteral("early")));
    QCOMPARE(model.GetGameHistory().size(), 1);
    QCOMPARE(model.GetGameHistory().first().ulGameID, 0u);
    model.SetNewGameID(5);
    model.SetNewGameID(5);
    QCOMPARE(model.GetGameHistory().size(), 3);
    model.NewChatMessage(CT_ADMIN_NORMAL, QString(), Fixed(QStringLiteral("late")));
    QCOMPARE(model.GetGameHistory().last().items.size(), 1);
    QCOMPARE(model.GetGameHistory().first().items.first().strSender, QStringLiteral("bob"));
}

// The list leaves out the nick of the logged-in user, so ann, me and bob stay whole only while
// nobody is logged in. The selected nick survives a new list that still contains it and is cleared
// by one that does not.
void TestChat::nickList()
{
    CChatDataModel model(1);
    const QStringList nicks{QStringLiteral("ann"), QStringLiteral("me"), QStringLiteral("bob")};
    model.SetPlayerNickList(nicks);
    QCOMPARE(model.GetPlayerNickList(), nicks); // nobody logged in: whole
    CUserInfo::GetInstance()->SetLoggedIn(QStringLiteral("me"));
    model.SetPlayerNickList({QStringLiteral("ann"), QStringLiteral("me")});
    QCOMPARE(model.GetPlayerNickList(), QStringList{QStringLiteral("ann")});
    model.SetSelectedPlayerNick(QStringLiteral("ann"));
    model.SetPlayerNickList({QStringLiteral("ann"), QStringLiteral("cid")});
    QCOMPARE(model.GetSelectedPlayerNick(), QStringLiteral("ann"));
    model.SetPlayerNickList({QStringLiteral("cid")});
    QVERIFY(model.GetSelectedPlayerNick().isEmpty());
}

// Each row gives both levels, the numeric chat type, the sender and the sender expected on screen.
// The type is a plain number so that a row can also hold a value such as 12 that the filter does
// not know.
void TestChat::filter_data()
{
    QTest::addColumn<int>("playerLevel");
    QTest::addColumn<int>("dealerLevel");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("sender");
    QTest::addColumn<QString>("shown"); // the sender shown; "-" for a dropped line

    // The sender x gives way to the word Dealer: dealer lines do not show the sender they came
    // with.
    QTest::newRow("dealer summary at 3") << 3 << 3 << 1 << "x" << "Dealer";
    QTest::newRow("dealer normal at 3") << 3 << 3 << 2 << "" << "Dealer";
    QTest::newRow("dealer detail at 3") << 3 << 3 << 3 << "" << "-";
    QTest::newRow("dealer detail at 4") << 3 << 4 << 3 << "" << "Dealer";
    QTest::newRow("dealer normal at 2") << 3 << 2 << 2 << "" << "-";
    QTest::newRow("dealer summary at 1") << 3 << 1 << 1 << "" << "-";
    QTest::newRow("player at 2") << 2 << 3 << 4 << "bob" << "bob";
    // Level 2 lets seated players through but not observers, and level 3 lets both through. This
    // row and its neighbours fix that border from both sides.
    QTest::newRow("observer at 2") << 2 << 3 << 9 << "bob" << "-";
    QTest::newRow("observer at 3") << 3 << 3 << 9 << "bob" << "bob";
    QTest::newRow("player at 1") << 1 << 3 << 4 << "bob" << "-";
    QTest::newRow("player without sender") << 3 << 3 << 4 << "" << "-";
    QTest::newRow("blocked player") << 3 << 3 << 4 << "blocked" << "-";
    // Admin and casino lines pass even when both levels are 1. An admin line without a sender gets
    // the word Admin, while a casino line keeps its empty sender.
    QTest::newRow("admin without sender") << 1 << 1 << 5 << "" << "Admin";
    QTest::newRow("admin warning with sender") << 1 << 1 << 6 << "op" << "op";
    QTest::newRow("casino keeps empty sender") << 1 << 1 << 7 << "" << "";
    QTest::newRow("unknown kind passes") << 1 << 1 << 12 << "z" << "z";
}

void TestChat::filter()
{
    QFETCH(int, playerLevel);
    QFETCH(int, dealerLevel);
    QFETCH(int, kind);
    QFETCH(QString, sender);
    QFETCH(QString, shown);
    // The block belongs to the model of this nick and is not undone by cleanup(). Other tests must
    // therefore not use the nick "blocked" for a player whose lines should appear.
    CPlayerModel::GetInstance(QStringLiteral("blocked"))->SetChatBlock(true);
    SetOptions(false, playerLevel, dealerLevel);
    CRecordingChat chat(CChatDataModel::GetInstance(1));
    chat.NewChatMessage(ChatType(kind), sender, Fixed(QStringLiteral("hi")));
    // A dropped line leaves the record empty. Otherwise it holds one entry, for example
    // "1|Dealer|hi|new" for the first row.
    const QStringList expected =
        shown == QLatin1String("-") ? QStringList() : QStringList{QStringLiteral("%1|%2|hi|new").arg(kind).arg(shown)};
    QCOMPARE(chat.lines, expected);
    // Dropped or not, the line is kept for a later redraw.
    QCOMPARE(CChatDataModel::GetInstance(1)->GetGameHistory().last().items.size(), 1);
}

// The sixth game pushes out the first. This form has no box to cut lines from, so the change shows
// up as one wipe followed by a redraw of games 2 to 5, with each line marked old.
void TestChat::keepsFiveGames()
{
    CRecordingChat chat(CChatDataModel::GetInstance(1));
    for (quint32 game = 1; game <= 5; ++game) {
        chat.SetNewGameID(game);
        chat.NewChatMessage(CT_ADMIN_NORMAL, QStringLiteral("a"), Fixed(QString::number(game)));
    }
    chat.SetNewGameID(5); // the current game again: no new section
    QCOMPARE(CChatDataModel::GetInstance(1)->GetGameHistory().size(), 5);
    // Up to the limit a new game leaves the drawn lines alone; only dropping a section forces a
    // redraw.
    QCOMPARE(chat.clears, 0);
    chat.SetNewGameID(6);
    QCOMPARE(chat.clears, 1);
    const QStringList redrawn{QStringLiteral("5|a|2|old"), QStringLiteral("5|a|3|old"), QStringLiteral("5|a|4|old"),
                              QStringLiteral("5|a|5|old")};
    QCOMPARE(chat.lines, redrawn);
}

// Card suits are turned into words when a line is drawn, not when it is stored. The same stored
// line therefore changes its look after a refresh with other options.
void TestChat::suitWords()
{
    CRecordingChat chat(CChatDataModel::GetInstance(1));
    chat.NewChatMessage(CT_PLAYER, QStringLiteral("bob"), Fixed(QStringLiteral("A#h#K#s#")));
    QCOMPARE(chat.lines, QStringList{QStringLiteral("4|bob|A#h#K#s#|new")});
    SetOptions(true, 3, 3);
    chat.RefreshChatBox();
    // Each suit mark becomes its word with a blank on both sides: A#h#K#s# gives "A hearts K
    // spades " with a blank at the end.
    QCOMPARE(chat.lines, QStringList{QStringLiteral("4|bob|A hearts K spades |old")});
}

void TestChat::chatPacket()
{
    // The table id is written low byte first, so 0x01020304 appears as 04 03 02 01. The text gg
    // closes the packet as 67 67.
    QCOMPARE(CChatControllerMain::BuildChatPacket(0x01020304, QStringLiteral("gg")).toHex(),
             QByteArray("544d5347040302015443485402006767"));
    // An empty text leaves the fixed part alone: the 16 bytes above less the two of gg.
    QCOMPARE(CChatControllerMain::BuildChatPacket(1, QString()).size(), 14);

    CTableFixture table;
    QSignalSpy sent(table.Window(), &CTableMainWindowController::signal_SendToServer);
    CRecordingChat chat(CChatDataModel::GetInstance(table.TableID()));
    // The form needs the game model to reach the table, and so the window whose signal is watched
    // here.
    chat.SetGameModel(table.Model());
    chat.SendPlayerChat(QStringLiteral("hello"));
    QCOMPARE(sent.count(), 1);
    QCOMPARE(sent.at(0).at(0).toByteArray(), QByteArray("PKRT"));
    QCOMPARE(sent.at(0).at(3).toByteArray(), CChatControllerMain::BuildChatPacket(table.TableID(), QStringLiteral("hello")));
    QCOMPARE(sent.at(0).at(4).toBool(), true);
}

// Of the four steps only the first may raise a bubble. The observer line has the wrong type
// although bob is seated, nobody has no seat, and the refresh draws bob's line again as an old
// one.
void TestChat::playerBubbleOnlyForNewLinesOfSeatedPlayers()
{
    CTableFixture table;
    table.SeatPlayer(3, QStringLiteral("bob"), 1000, PS_OCCUPIED);
    // The table window's own scene, placed as the window places it, docks the chat.
    QWidget host;
    table.Dialog()->SetParentWidget(&host);
    CTableDialogViewController& scene = *table.Dialog()->GetViewController();
    CChat* chat = scene.GetDockedChat();
    QVERIFY(chat);
    QSignalSpy bubbles(chat, &CChat::signal_NewPlayerChat);
    chat->NewChatMessage(CT_PLAYER, QStringLiteral("bob"), Fixed(QStringLiteral("hi")));
    chat->NewChatMessage(CT_OBSERVER, QStringLiteral("bob"), Fixed(QStringLiteral("obs")));
    chat->NewChatMessage(CT_PLAYER, QStringLiteral("nobody"), Fixed(QStringLiteral("who")));
    chat->RefreshChatBox();
    QCOMPARE(bubbles.count(), 1);
    // The signal carries the seat number, not the nick; bob was put on seat 3 above.
    QCOMPARE(bubbles.at(0).at(0).toUInt(), 3u);
    QCOMPARE(bubbles.at(0).at(1).toString(), QStringLiteral("hi"));
}

void TestChat::dockedChat()
{
    // Login comes before the form is made, because a logged-out form has its input disabled and
    // would take no keys.
    CUserInfo::GetInstance()->SetLoggedIn(QStringLiteral("me"));
    CTableFixture table;
    table.Model()->SetTableName(QStringLiteral("Oak"));
    // The table window's own scene, placed as the window places it, docks the chat.
    QWidget host;
    table.Dialog()->SetParentWidget(&host);
    CTableDialogViewController& scene = *table.Dialog()->GetViewController();
    CChatDataModel* data = CChatDataModel::GetInstance(table.TableID());
    // The guarded pointer turns null when the form is deleted, which the wait at the end of this
    // test relies on.
    QPointer<CChat> chat = scene.GetDockedChat();
    QVERIFY(chat);
    // A line with a sender and a link is one change of the box, laid out once.
    QSignalSpy edits(chat->GetChatBox()->document(), &QTextDocument::contentsChange);
    chat->NewChatMessage(CT_ADMIN_NORMAL, QString(),
                         Fixed(QStringLiteral("see <a href=\"https://example.org\">https://example.org</a> now")));
    QCOMPARE(edits.count(), 1);
    QCOMPARE(chat->GetChatBox()->toPlainText(), QStringLiteral("Admin: see https://example.org now"));
    QVERIFY(chat->GetChatBox()->toHtml().contains(QStringLiteral("href=\"https://example.org\"")));
    QTextCursor at(chat->GetChatBox()->document());
    // A cursor reports the format of the character before it. Position 1 therefore checks the A of
    // "Admin", and position 10 the last letter of "see", to show that the sender is bold and the
    // text is not.
    at.setPosition(1);
    QCOMPARE(at.charFormat().fontWeight(), int(QFont::Bold));
    at.setPosition(10);
    QVERIFY(at.charFormat().fontWeight() != int(QFont::Bold));
    chat->NewChatMessage(CT_PLAYER, QStringLiteral("bob"), Fixed(QStringLiteral("https://bad.example")));
    // The closing quote matters: the address may appear as plain text, but followed by a quote it
    // would be the end of a link target. Links in a player's line are not made clickable.
    QVERIFY(!chat->GetChatBox()->toHtml().contains(QStringLiteral("bad.example\"")));

    // Only seven-bit characters reach the input.
    QTest::keyClick(chat->GetInput(), Qt::Key_G);
    // The event is built by hand because it must carry the text é without a matching key code.
    QKeyEvent accent(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QStringLiteral("\u00e9"));
    QCoreApplication::sendEvent(chat->GetInput(), &accent);
    QTest::keyClick(chat->GetInput(), Qt::Key_G);
    QCOMPARE(chat->GetInput()->text(), QStringLiteral("gg"));
    // What is typed is mirrored in the data model, so sending has to clear both places.
    QCOMPARE(data->GetChatText(), QStringLiteral("gg"));
    QSignalSpy sent(table.Window(), &CTableMainWindowController::signal_SendToServer);
    QTest::keyClick(chat->GetInput(), Qt::Key_Return);
    QCOMPARE(sent.count(), 1);
    QVERIFY(chat->GetInput()->text().isEmpty() && data->GetChatText().isEmpty());
    QTest::keyClick(chat->GetInput(), Qt::Key_Return); // empty: nothing
    QCOMPARE(sent.count(), 1);

    // A new form of the same table shows the same lines.
    QPointer<CChat> again = new CChat(&scene, scene.GetView(), data);
    // The constructor fills the box from the shared history, so both forms agree although the
    // second received no message itself.
    QCOMPARE(again->GetChatBox()->toPlainText(), chat->GetChatBox()->toPlainText());
    delete again.data();

    chat->GetUndockButton()->Click();
    QVERIFY(chat); // deleted later, never inside its own click
    // The wait runs the event loop, which is where the deferred deletion takes place.
    QTRY_VERIFY_WITH_TIMEOUT(!chat, 10000);
}

// A new game past the kept ones cuts the oldest game's lines out of the box
// in one edit, hidden lines and lines of several blocks counted right; a box
// changed behind the chat's back is drawn anew from the history.
void TestChat::oldestGameLeavesTheBoxInOneEdit()
{
    CUserInfo::GetInstance()->SetLoggedIn(QStringLiteral("me"));
    CTableFixture table;
    QWidget host;
    table.Dialog()->SetParentWidget(&host);
    QPointer<CChat> chat = table.Dialog()->GetViewController()->GetDockedChat();
    QVERIFY(chat);
    QTextBrowser* box = chat->GetChatBox();
    // Adds one visible line marked with its game number, so the text of the box shows which games
    // are still in it.
    const auto line = [&](quint32 game) {
        chat->NewChatMessage(CT_ADMIN_NORMAL, QStringLiteral("op"), Fixed(QStringLiteral("g%1").arg(game)));
    };
    for (quint32 game = 1; game <= 5; ++game) {
        chat->SetNewGameID(game);
        line(game);
        // Dealer details are hidden at the default options.
        chat->NewChatMessage(CT_DEALER_DETAIL, QString(), Fixed(QStringLiteral("hidden")));
        // Game 1 ends up with two shown lines in three text blocks and one hidden line. Counting
        // lines instead of blocks, or counting the hidden one, would cut the wrong amount.
        if (game == 1)
            chat->NewChatMessage(CT_ADMIN_NORMAL, QStringLiteral("op"), Fixed(QStringLiteral("two\nblocks")));
    }
    QCOMPARE(box->toPlainText(), QStringLiteral("op: g1\nop: two\nblocks\nop: g2\nop: g3\nop: g4\nop: g5"));

    QSignalSpy edits(box->document(), &QTextDocument::contentsChange);
    chat->SetNewGameID(6);
    // A wipe followed by a redraw would report more than one change; a single change shows that
    // the oldest lines were cut in place.
    QCOMPARE(edits.count(), 1);
    QCOMPARE(box->toPlainText(), QStringLiteral("op: g2\nop: g3\nop: g4\nop: g5"));
    QTextCursor first(box->document());
    first.setPosition(1);
    // Removing blocks from the top must not disturb the format of the line that moves up, so its
    // sender is still bold.
    QCOMPARE(first.charFormat().fontWeight(), int(QFont::Bold));
    line(6);
    chat->SetNewGameID(7);
    QCOMPARE(box->toPlainText(), QStringLiteral("op: g3\nop: g4\nop: g5\nop: g6"));

    // A redraw keeps the count; games without a shown line cut nothing.
    chat->RefreshChatBox();
    for (quint32 game = 8; game <= 10; ++game)
        chat->SetNewGameID(game);
    // Games 8 to 10 push out games 3 to 5 one by one. Games 7 to 10 have no lines, so g6 is all
    // that remains until game 11 pushes out game 6.
    QCOMPARE(box->toPlainText(), QStringLiteral("op: g6"));
    chat->SetNewGameID(11);
    QCOMPARE(box->toPlainText(), QString());
    line(11);
    // The first line after the box became empty must not leave a blank block above it.
    QCOMPARE(box->toPlainText(), QStringLiteral("op: g11"));

    // This line is in the box but not in the history, so the form's own count no longer matches
    // the document.
    box->append(QStringLiteral("stray"));
    for (quint32 game = 12; game <= 16; ++game)
        chat->SetNewGameID(game);
    QCOMPARE(CChatDataModel::GetInstance(table.TableID())->GetGameHistory().size(), CChatControllerMain::KeptGames);
    // Game 16 leaves games 12 to 16 in the history, none with a line. Drawing from the history
    // thus removes both g11 and the stray line.
    QCOMPARE(box->toPlainText(), QString());
}

// While nobody is logged in, the input is disabled and holds a notice instead of the typed text,
// and the data model remembers that the text is such a notice. Login removes the notice and
// enables the input. The all-in block disables it again, even for a logged-in user.
void TestChat::dockedChatBlocksInputWhileLoggedOut()
{
    CTableFixture table;
    CChatDataModel* data = CChatDataModel::GetInstance(table.TableID());
    // Set before the form exists, so the form starts with an earlier text that it has to replace.
    data->SetChatText(QStringLiteral("typed"));
    // The table window's own scene, placed as the window places it, docks the chat.
    QWidget host;
    table.Dialog()->SetParentWidget(&host);
    CTableDialogViewController& scene = *table.Dialog()->GetViewController();
    CChat& chat = *scene.GetDockedChat();
    QVERIFY(!chat.GetInput()->isEnabled());
    QVERIFY(!chat.GetSendButton()->IsEnabled());
    QVERIFY(data->IsBlockedText());
    QVERIFY(!chat.GetInput()->text().isEmpty());
    CUserInfo::GetInstance()->SetLoggedIn(QStringLiteral("me"));
    QVERIFY(chat.GetInput()->isEnabled());
    QVERIFY2(chat.GetInput()->text().isEmpty(), qPrintable(chat.GetInput()->text())); // the notice goes, the old text stays gone
    QVERIFY(!data->IsBlockedText());
    chat.SetAllInChatBlockStateChanged(true);
    QVERIFY(!chat.GetInput()->isEnabled());
}

void TestChat::chatWindowSharesTheHistory()
{
    CUserInfo::GetInstance()->SetLoggedIn(QStringLiteral("me"));
    CTableFixture table;
    CChatDataModel* data = CChatDataModel::GetInstance(table.TableID());
    // A second form on the same data stands for the one used before the window; the window shows
    // its line without having received it.
    CRecordingChat earlier(data);
    earlier.NewChatMessage(CT_ADMIN_WARNING, QStringLiteral("op"), Fixed(QStringLiteral("careful")));
    QPointer<CChatController> window = new CChatController(nullptr, table.Model(), data);
    QVERIFY(window->GetChatView() && window->GetChatView()->GetChatBox());
    QCOMPARE(window->GetChatView()->GetChatBox()->toPlainText(), QStringLiteral("op: careful"));
    // The button says what it does, and is enabled while logged in.
    QVERIFY(window->GetChatView()->GetSendButton());
    QCOMPARE(window->GetChatView()->GetSendButton()->text(), QStringLiteral("Send"));
    QVERIFY(window->GetChatView()->GetSendButton()->isEnabled());
    window->NewChatMessage(CT_DEALER_SUMMARY, QStringLiteral("ignored"), Fixed(QStringLiteral("deal")));
    QCOMPARE(window->GetChatView()->GetChatBox()->toPlainText(), QStringLiteral("op: careful\nDealer: deal"));
    QSignalSpy sent(table.Window(), &CTableMainWindowController::signal_SendToServer);
    QTest::keyClicks(window->GetChatView()->GetInput(), QStringLiteral("hey"));
    // The handler picks the action by button name, so this call takes the path of a click on Send
    // without a mouse event.
    window->slot_PushButtonClicked(QStringLiteral("PB_Send"));
    QCOMPARE(sent.count(), 1);
    // The window was created without a parent, so the test deletes it itself.
    delete window.data();
}

void TestChat::listenerDeletesTheChatOnAPlayerLine_data()
{
    QTest::addColumn<bool>("docked");
    QTest::newRow("docked chat") << true;
    QTest::newRow("chat window") << false;
}

// A listener of a player's line deletes the form that showed it; the line
// came the engine's way, through the table's signal hub.
void TestChat::listenerDeletesTheChatOnAPlayerLine()
{
    QFETCH(bool, docked);
    CTableFixture table;
    table.SeatPlayer(3, QStringLiteral("bob"), 1000, PS_OCCUPIED);
    QWidget host;
    table.Dialog()->SetParentWidget(&host);
    CTableDialogViewController& scene = *table.Dialog()->GetViewController();
    if (!docked) {
        // The window is made on a later turn of the event loop, so the loop has to run before
        // GetChatWindow() returns it.
        scene.slot_ShowUiChat();
        SpinEventLoop();
    }
    // Both forms are cast to QObject because the two branches need a common type; the guarded
    // pointer then watches either one.
    QPointer<QObject> form = docked ? static_cast<QObject*>(scene.GetDockedChat())
                                    : static_cast<QObject*>(scene.GetChatWindow());
    QVERIFY(form);
    int heard = 0;
    // The form is deleted inside its own signal. Whatever runs after the emit, in the form and in
    // the callers that passed the line on, does so with the form already gone.
    auto drop = [&form, &heard](quint32, QString) {
        ++heard;
        delete form.data();
    };
    if (docked)
        connect(scene.GetDockedChat(), &CChat::signal_NewPlayerChat, this, drop);
    else
        connect(scene.GetChatWindow(), &CChatController::signal_NewPlayerChat, this, drop);
    table.Dialog()->emit_AddChatMessage(CT_PLAYER, QStringLiteral("bob"), Fixed(QStringLiteral("hi")));
    QCOMPARE(heard, 1);
    QVERIFY(!form);
    // The table goes on with its chat.
    table.Dialog()->emit_AddChatMessage(CT_PLAYER, QStringLiteral("bob"), Fixed(QStringLiteral("again")));
    SpinEventLoop();
}

// A closed table lets its chat go before its forms' deferred deletion; a
// form still alive goes on with the lines it has.
void TestChat::formKeepsItsModelAfterTheTableLetsGo()
{
    CRecordingChat form(CChatDataModel::GetInstance(4711));
    form.NewChatMessage(CT_ADMIN_NORMAL, QStringLiteral("op"), Fixed(QStringLiteral("one")));
    CChatDataModel::DestroyInstance(4711u);
    QVERIFY(!CChatDataModel::IsExisting(4711u));
    form.NewChatMessage(CT_ADMIN_NORMAL, QStringLiteral("op"), Fixed(QStringLiteral("two")));
    form.RefreshChatBox();
    QCOMPARE(form.lines, (QStringList{"5|op|one|old", "5|op|two|old"}));
}

void TestChat::linesBetweenTheTwoFormsAreKept_data()
{
    QTest::addColumn<bool>("fromDocked");
    QTest::newRow("docked chat to the window") << true;
    QTest::newRow("window back to the docked chat") << false;
}

// The form that goes is deleted, the other one made on the next turn of the
// event loop: what the table says in between is kept and shown by the new one.
void TestChat::linesBetweenTheTwoFormsAreKept()
{
    QFETCH(bool, fromDocked);
    CUserInfo::GetInstance()->SetLoggedIn(QStringLiteral("me"));
    CTableFixture table;
    QWidget host;
    table.Dialog()->SetParentWidget(&host);
    CTableDialogViewController& scene = *table.Dialog()->GetViewController();
    if (!fromDocked) {
        scene.slot_ShowUiChat();
        SpinEventLoop();
    }
    CChatDataModel* data = CChatDataModel::GetInstance(table.TableID());
    // As the engine does: the model's game id first, then the signal.
    const auto newGame = [&table](quint32 game) {
        table.Model()->SetGameID(game);
        table.Dialog()->emit_GameIDChanged(game);
    };
    newGame(41);
    table.Dialog()->emit_AddChatMessage(CT_ADMIN_NORMAL, QStringLiteral("op"), Fixed(QStringLiteral("before")));
    // Taken after game 41 opened its section, so the later growth by one can come only from game
    // 42.
    const int games = data->GetGameHistory().size();
    QPointer<QObject> gone;
    if (fromDocked) {
        gone = scene.GetDockedChat();
        QVERIFY(gone && scene.GetDockedChat()->GetUndockButton());
        // Emitting the signal directly takes the button's own click handling out of the test.
        emit scene.GetDockedChat()->GetUndockButton()->signal_Clicked();
    } else {
        gone = scene.GetChatWindow();
        QVERIFY(gone);
        QVERIFY(scene.GetChatWindow()->GetChatView()->GetDynamicWidget());
        scene.GetChatWindow()->GetChatView()->GetDynamicWidget()->close();
    }
    // The form goes; the other one is not made yet.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The call above delivers deferred deletions and no other posted events. This opens the gap
    // between the two forms on purpose; running the whole loop could already make the new form.
    QVERIFY(!gone);
    QVERIFY(!scene.GetDockedChat() && !scene.GetChatWindow());
    newGame(42);
    table.Dialog()->emit_AddChatMessage(CT_ADMIN_NORMAL, QStringLiteral("op"), Fixed(QStringLiteral("in between")));
    table.Dialog()->emit_AllInChatBlocked(true);
    // With no form alive, the table itself has to write the section, the line and the block into
    // the data model.
    QCOMPARE(data->GetGameHistory().size(), games + 1);
    QCOMPARE(data->GetGameHistory().last().ulGameID, 42u);
    QCOMPARE(data->GetGameHistory().last().items.size(), 1);
    QVERIFY(data->IsAllInChatBlock());

    QTRY_VERIFY_WITH_TIMEOUT(fromDocked ? bool(scene.GetChatWindow()) : bool(scene.GetDockedChat()), 5000);
    CChatBox* box = fromDocked ? scene.GetChatWindow()->GetChatView()->GetChatBox()
                               : scene.GetDockedChat()->GetChatBox();
    QLineEdit* input = fromDocked ? scene.GetChatWindow()->GetChatView()->GetInput()
                                  : scene.GetDockedChat()->GetInput();
    QVERIFY(box && input);
    QCOMPARE(box->toPlainText(), QStringLiteral("op: before\nop: in between"));
    // The user is logged in, so the disabled input can only come from the all-in block that the
    // new form read from the data model.
    QVERIFY(!input->isEnabled());
    // The same game id again opens no section.
    newGame(42);
    QCOMPARE(data->GetGameHistory().size(), games + 1);
    if (CChatController* window = scene.GetChatWindow())
        delete window;
}

void TestChat::tableKeepsABoundedChat_data()
{
    QTest::addColumn<bool>("docked");
    QTest::addColumn<int>("hiddenEvery");
    // The number says how often a line is of a hidden type; 0 means never.
    QTest::newRow("docked, every line shown") << true << 0;
    QTest::newRow("docked, every third line hidden") << true << 3;
    QTest::newRow("window, every line shown") << false << 0;
    QTest::newRow("window, every other line hidden") << false << 2;
}

// The rail chats while no hand is dealt: the oldest lines leave the data and
// the box alike, and a redraw draws no more than the table keeps.
void TestChat::tableKeepsABoundedChat()
{
    QFETCH(bool, docked);
    QFETCH(int, hiddenEvery);
    CUserInfo::GetInstance()->SetLoggedIn(QStringLiteral("me"));
    CTableFixture table;
    QWidget host;
    table.Dialog()->SetParentWidget(&host);
    CTableDialogViewController& scene = *table.Dialog()->GetViewController();
    if (!docked) {
        scene.slot_ShowUiChat();
        SpinEventLoop();
    }
    CChatBox* box = docked ? scene.GetDockedChat()->GetChatBox() : scene.GetChatWindow()->GetChatView()->GetChatBox();
    QVERIFY(box);
    const int kept = CChatDataModel::KeptLines;
    // Three times the limit and some more, so trimming happens again and again and does not stop
    // at a round multiple.
    const int total = kept * 3 + 17;
    // The first test also keeps a 0 from reaching the modulo, which would divide by zero.
    const auto hidden = [hiddenEvery](int n) { return hiddenEvery && n % hiddenEvery == 0; };
    for (int n = 0; n < total; ++n) {
        // Verbose dealer lines are hidden at the default options.
        table.Dialog()->emit_AddChatMessage(hidden(n) ? CT_DEALER_DETAIL : CT_ADMIN_NORMAL, QStringLiteral("op"),
                                            Fixed(QStringLiteral("line %1%2").arg(n).arg(n % 7 ? "" : "\nmore")));
    }
    CChatDataModel* data = CChatDataModel::GetInstance(table.TableID());
    // Hidden lines count towards the limit, so a box with hidden lines shows fewer than KeptLines.
    QCOMPARE(data->GetLineCount(), kept);
    QStringList expected;
    for (int n = total - kept; n < total; ++n) {
        if (!hidden(n))
            expected << QStringLiteral("op: line %1%2").arg(n).arg(n % 7 ? "" : "\nmore");
    }
    QCOMPARE(box->toPlainText(), expected.join(QLatin1Char('\n')));
    // GetLines() has one entry for each shown line, so a line of two blocks counts once.
    QCOMPARE(box->GetLines().size(), expected.size());
    // A redraw shows the same, and a new game past the kept ones cuts its lines.
    SetOptions(false, CChatModel::PCM_All, CChatModel::DCM_Normal);
    emit CChatModel::GetInstance()->signal_SettingsChanged();
    QCOMPARE(box->toPlainText(), expected.join(QLatin1Char('\n')));
    // All lines were said before the first of these games, so they share one older section. It is
    // still kept after game 4 and leaves with game 5, taking every line along.
    for (quint32 game = 1; game <= quint32(CChatDataModel::KeptGames); ++game)
        table.Dialog()->emit_GameIDChanged(game);
    QCOMPARE(box->toPlainText(), QString());
    QCOMPARE(data->GetLineCount(), 0);
    if (CChatController* window = scene.GetChatWindow())
        delete window;
}

// No row may list more than four games: with the current one that makes five sections, the number
// kept. With more, StartGame() would drop old sections itself, and their lines would be missing
// from the sum below.
void TestChat::linesTrimmedPastGamesWithoutLines_data()
{
    // Lines of each game before the current one, oldest first.
    QTest::addColumn<QList<int>>("linesPerGame");
    QTest::newRow("a game without lines first") << QList<int>{0, 10};
    QTest::newRow("a game without lines between") << QList<int>{3, 0, 10};
    QTest::newRow("games without lines in a row") << QList<int>{0, 0, 2, 0};
}

// Trimming has to step over sections without lines to reach the oldest line. Lines are numbered in
// the order they are said, so the text of a line tells its place.
void TestChat::linesTrimmedPastGamesWithoutLines()
{
    QFETCH(QList<int>, linesPerGame);
    CChatDataModel model(1);
    int line = 0;
    // Passes on the return value of NewChatMessage(), which is the number of old lines dropped to
    // make room.
    const auto say = [&] { return model.NewChatMessage(CT_ADMIN_NORMAL, QString(), Fixed(QString::number(line++))); };
    for (int game = 0; game < linesPerGame.size(); ++game) {
        model.StartGame(quint32(game + 1));
        for (int n = 0; n < linesPerGame[game]; ++n)
            say();
    }
    model.StartGame(quint32(linesPerGame.size() + 1));
    const int before = line;
    int dropped = 0;
    for (int n = 0; n < CChatDataModel::KeptLines + 5; ++n)
        dropped += say();
    QCOMPARE(model.GetLineCount(), CChatDataModel::KeptLines);
    // For the row 3, 0, 10 there are 13 lines before the current game. Adding KeptLines + 5 more
    // makes 18 drop out, and as numbering starts at 0 the oldest line left reads "18".
    QCOMPARE(dropped, before + 5);
    // The oldest line kept is the one KeptLines before the last.
    const CChatDataModel::SHistoryItem* oldest = nullptr;
    // Sections without lines may still stand at the front, so the search takes the first one that
    // has any.
    for (const CChatDataModel::SGameHistory& game : model.GetGameHistory()) {
        if (!game.items.isEmpty()) {
            oldest = &game.items.first();
            break;
        }
    }
    QVERIFY(oldest);
    QCOMPARE(oldest->text.GetTranslatedText(), QString::number(line - CChatDataModel::KeptLines));
}

// Supplies main() with an application object for the widgets. The generated moc code is included
// after it because the Q_OBJECT class is declared in a source file, not in a header.
QTEST_MAIN(TestChat)
#include "tst_chat.moc"
