// The two forms of a table's chat with their areas, through the table
// window's own scene: the docked chat's tabs, notes, statistics and
// tournament areas and its players menu; the chat window's toggle areas,
// player chooser, information areas, forms and formats; and the swap
// between them.
#include "CButton.h"
#include "CChat.h"
#include "CChatBox.h"
#include "CChatController.h"
#include "CChatDataModel.h"
#include "CChatViewController.h"
#include "CDynamicWidget.h"
#include "CCustomScene.h"
#include "CGameModel.h"
#include "CNotesEdit.h"
#include "CPlayerModel.h"
#include "CPokerTableInterface.h"
#include "CSceneContainerItem.h"
#include "CTableCustomView.h"
#include "CTableDialogController.h"
#include "CTableDialogViewController.h"
#include "CTableFixture.h"
#include "CTableMainWindowController.h"
#include "CTranslation.h"
#include "CTranslationItem.h"
#include "CUserInfo.h"
#include "SignalHelpers.h"
#include "TestShard.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTimer>
#include <QVBoxLayout>

#include <memory>

using namespace GameDefines;

namespace {

// How many connections a signal of an object has (QObject::receivers, which
// only the object itself may ask).
inline int Receivers(const QObject* object, const char* signal)
{
    struct SAccess : QObject
    {
        using QObject::receivers;
    };
    int (QObject::*count)(const char*) const = &SAccess::receivers;
    return (object->*count)(signal);
}
const QSize Large(1280, 840);
const QSize Small(800, 525);

CTranslationItem Fixed(const QString& text)
{
    CTranslationItem item;
    item.SetText(text);
    return item;
}

// A click as the pointer makes it: pressed, released, the checkable
// button toggled before it reports.
void Press(CButton* button)
{
    QVERIFY(button);
    button->slot_Clicked(Qt::LeftButton, QPoint(), true);
    button->slot_Clicked(Qt::LeftButton, QPoint(), false);
}

void Hover(CButton* button, bool on)
{
    QGraphicsSceneHoverEvent event(on ? QEvent::GraphicsSceneHoverEnter : QEvent::GraphicsSceneHoverLeave);
    QGraphicsItem& item = button->Picture();
    item.scene()->sendEvent(&item, &event);
}

QString TextOf(CButton* button)
{
    return button ? button->GetTranslationItem().GetTranslatedText() : QString();
}

// One table window with its scene laid out at a size: the large layouts
// dock the chat, the small ones show only the show-chat button.
struct STable
{
    explicit STable(QSize size = Large, quint8 seats = 6) : table(CTableFixture::DefaultTableID, seats)
    {
        table.Model()->SetTableName(QStringLiteral("Oak"));
        host.resize(size);
        table.Dialog()->SetParentWidget(&host);
        Resize(size);
    }
    void Resize(QSize size)
    {
        CTableCustomView* view = Scene().GetView();
        view->resize(size);
        view->slot_ViewGotResizedTimer();
    }
    CTableDialogViewController& Scene() { return *table.Dialog()->GetViewController(); }
    CChat* Chat() { return Scene().GetDockedChat(); }
    CChatController* Window() { return Scene().GetChatWindow(); }
    CChatDataModel* Data() { return CChatDataModel::GetInstance(table.TableID()); }
    bool Shown(const QString& alias)
    {
        CSceneContainerItem* item = Scene().GetView()->GetScene()->GetSceneContainerItem(alias);
        return item && item->isVisible();
    }
    // The docked chat's containers that are visible, by area name.
    QStringList ShownAreas()
    {
        QStringList shown;
        for (const char* area : {"chat", "notes", "stats", "trninfo"}) {
            if (Shown(QStringLiteral("container.chatdialog.") + QLatin1String(area)))
                shown << QLatin1String(area);
        }
        return shown;
    }
    // Seats the user with others and tells the scene.
    void SeatMe(quint8 seat, const QStringList& others)
    {
        table.SeatPlayer(seat, QStringLiteral("me"), 1000, PS_OCCUPIED);
        quint8 next = 0;
        for (const QString& nick : others) {
            if (next == seat)
                ++next;
            table.SeatPlayer(next++, nick, 1000, PS_OCCUPIED);
        }
        table.Model()->SetMyPlayer(seat);
        Scene().slot_PlayerStateChanged(seat);
    }
    // The chat window once the docked chat handed over.
    CChatController* Undock()
    {
        Press(Chat()->GetUndockButton());
        WaitUntil([this] { return Window() != nullptr; }, 5000);
        return Window();
    }

    CTableFixture table;
    QWidget host;
};

QWidget* Held(CChatController* window, const char* name)
{
    return window->GetChatView()->GetHeldWidget(QLatin1String(name));
}

bool Visible(CChatController* window, const char* name)
{
    QWidget* widget = Held(window, name);
    return widget && !widget->isHidden();
}

bool Checked(CChatController* window, const char* name)
{
    auto* button = qobject_cast<QPushButton*>(Held(window, name));
    return button && button->isChecked();
}

// Builds a form the way a theme's would come: the named frames and widgets,
// nested as the window expects them, and the twenty tournament labels.
QWidget* ThemeForm(bool chatFrame, bool notesFrame, bool labels)
{
    auto* root = new QWidget;
    root->setObjectName(QStringLiteral("W_Dialog"));
    auto* layout = new QVBoxLayout(root);
    const auto add = [&](QWidget* widget, const char* name) {
        widget->setObjectName(QLatin1String(name));
        layout->addWidget(widget);
        return widget;
    };
    for (const char* name : {"PB_Chat", "PB_Notes", "PB_Stats", "PB_TrnInfo", "PB_Send", "PB_TrnInfoRefresh"})
        add(new QPushButton, name);
    for (const char* name : {"F_ChatArea", "F_NotesArea", "F_StatsArea", "F_TrnInfoArea"})
        add(new QFrame, name);
    if (chatFrame)
        add(new QFrame, "F_ChatWindow");
    if (notesFrame)
        add(new QFrame, "F_PlayerNotes");
    add(new QLineEdit, "LE_Input");
    add(new QComboBox, "CO_PlayerNames");
    add(new QTextBrowser, "TB_Stats");
    add(new QTextBrowser, "TB_TrnInfo");
    if (labels) {
        for (const char* what : {"TrnID", "TableID", "NextBlinds", "Level", "Players", "Tables", "Rank",
                                 "AverageStack", "LargestStack", "SmallestStack"}) {
            for (const char* part : {"Header", "Value"})
                add(new QLabel, qPrintable(QStringLiteral("LB_TrnInfo%1%2").arg(QLatin1String(what), QLatin1String(part))));
        }
    }
    return root;
}

// Hands the window a new form as the theme's switch would.
void NewForm(CChatController* window, QWidget* form)
{
    QMetaObject::invokeMethod(window->GetChatView(), "slot_UiChanged", Qt::DirectConnection, Q_ARG(QWidget*, form));
}
} // namespace

class TestChatAreas : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void dockedTabs_data();
    void dockedTabs();
    void dockedStatisticsTab_data();
    void dockedStatisticsTab();
    void dockedTournamentTab_data();
    void dockedTournamentTab();
    void playersMenu();
    void playersMenuHidesAfterThePointerLeft();
    void playersMenuShowsTenNicksAtMost();
    void seatedUpdatesKeepTheNotesBeingTyped();
    void notesRequestWithoutDockedChatOpensTheWindow();
    void browsersOpenOnlyWebLinks_data();
    void browsersOpenOnlyWebLinks();
    void dockedBrowsersTakeOnlyNewTexts();

    void windowToggles_data();
    void windowToggles();
    void windowLogOutLeavesTheChatArea();
    void windowStatisticsAndTournamentLabels_data();
    void windowStatisticsAndTournamentLabels();
    void windowPlayerChooser();
    void windowEnterScrollsBeforeTheOneLine();
    void windowLanguageChangeKeepsTypedText();
    void windowNewFormsKeepLinesAndBox();
    void windowFormatsByKind_data();
    void windowFormatsByKind();
    void dockingBackAndForthKeepsEverything();

private:
    std::unique_ptr<CTableTestEnvironment> m_pEnv;
};

void TestChatAreas::initTestCase()
{
    m_pEnv.reset(new CTableTestEnvironment);
    QVERIFY(m_pEnv->IsValid());
}

void TestChatAreas::cleanupTestCase()
{
    CChatDataModel::DestroyInstances();
    m_pEnv.reset();
}

void TestChatAreas::init()
{
    KV_SKIP_OTHER_SHARDS();
    CUserInfo::GetInstance()->SetLoggedIn(QStringLiteral("me"));
}

void TestChatAreas::cleanup()
{
    SpinEventLoop();
    CChatDataModel::DestroyInstances();
    CUserInfo::GetInstance()->SetLoggedIn(QString());
}

void TestChatAreas::dockedTabs_data()
{
    QTest::addColumn<QStringList>("clicks");
    QTest::addColumn<QString>("shown");

    QTest::newRow("none") << QStringList() << "chat";
    QTest::newRow("notes") << QStringList{"notes"} << "notes";
    QTest::newRow("statistics") << QStringList{"stats"} << "stats";
    QTest::newRow("tournament") << QStringList{"trninfo"} << "trninfo";
    QTest::newRow("notes twice") << QStringList{"notes", "notes"} << "notes";
    QTest::newRow("notes, then chat") << QStringList{"notes", "chat"} << "chat";
    QTest::newRow("chat twice") << QStringList{"chat", "chat"} << "chat";
    QTest::newRow("all in turn") << QStringList{"stats", "trninfo", "notes", "stats"} << "stats";
}

// One area at a time: the last tab clicked shows its container alone, and
// its tab is the one checked, even clicked twice.
void TestChatAreas::dockedTabs()
{
    QFETCH(QStringList, clicks);
    QFETCH(QString, shown);
    STable t;
    t.table.Model()->SetTournamentID(77);
    t.SeatMe(1, {QStringLiteral("ann")});
    CChat* chat = t.Chat();
    QVERIFY(chat);
    const QHash<QString, CButton*> tabs{{QStringLiteral("chat"), chat->GetChatTab()},
                                       {QStringLiteral("notes"), chat->GetNotesTab()},
                                       {QStringLiteral("stats"), chat->GetStatsTab()},
                                       {QStringLiteral("trninfo"), chat->GetTournamentTab()}};
    for (CButton* tab : tabs)
        QVERIFY(tab->IsVisible());
    for (const QString& click : clicks)
        Press(tabs.value(click));
    QCOMPARE(t.ShownAreas(), QStringList{shown});
    for (auto it = tabs.cbegin(); it != tabs.cend(); ++it)
        QCOMPARE(it.value()->IsChecked(), it.key() == shown);
    QVERIFY(!t.Shown(QStringLiteral("container.chatdialog.notesplayer.menu")));
    QVERIFY(t.Chat()); // the docked chat stays docked
}

void TestChatAreas::dockedStatisticsTab_data()
{
    QTest::addColumn<int>("gameType");
    QTest::addColumn<bool>("seated");
    QTest::addColumn<bool>("loggedIn");
    QTest::addColumn<bool>("shown");

    for (int type : {1, 2, 3, 6, 4, 7}) {
        const bool kept = type != 4 && type != 7;
        for (bool seated : {true, false}) {
            for (bool loggedIn : {true, false}) {
                QTest::addRow("game %d, %s, %s", type, seated ? "seated" : "watching",
                              loggedIn ? "logged in" : "logged out")
                    << type << seated << loggedIn << (kept && seated && loggedIn);
            }
        }
    }
}

void TestChatAreas::dockedStatisticsTab()
{
    QFETCH(int, gameType);
    QFETCH(bool, seated);
    QFETCH(bool, loggedIn);
    QFETCH(bool, shown);
    STable t;
    t.table.Model()->SetGameType(GlobalDefines::GameType(gameType));
    if (seated)
        t.SeatMe(2, {QStringLiteral("ann")});
    if (!loggedIn)
        CUserInfo::GetInstance()->SetLoggedIn(QString());
    t.Chat()->UpdateLayout();
    QCOMPARE(t.Chat()->GetStatsTab()->IsVisible(), shown);
    QCOMPARE(t.Chat()->GetNotesTab()->IsVisible(), loggedIn);
    QVERIFY(t.Chat()->GetChatTab()->IsVisible());
}

void TestChatAreas::dockedTournamentTab_data()
{
    QTest::addColumn<quint32>("tournament");
    QTest::addColumn<bool>("seated");
    QTest::addColumn<bool>("loggedIn");
    QTest::addColumn<bool>("shown");

    for (quint32 tournament : {0u, 4242u}) {
        for (bool seated : {true, false}) {
            for (bool loggedIn : {true, false}) {
                QTest::addRow("tournament %u, %s, %s", tournament, seated ? "seated" : "watching",
                              loggedIn ? "logged in" : "logged out")
                    << tournament << seated << loggedIn << (tournament != 0 && seated && loggedIn);
            }
        }
    }
}

// The tab follows the rules; each click on it asks for the information
// again with the 12-byte "RMTI" (tag, tournament id, table id).
void TestChatAreas::dockedTournamentTab()
{
    QFETCH(quint32, tournament);
    QFETCH(bool, seated);
    QFETCH(bool, loggedIn);
    QFETCH(bool, shown);
    STable t;
    t.table.Model()->SetTournamentID(tournament);
    if (seated)
        t.SeatMe(2, {QStringLiteral("ann")});
    if (!loggedIn)
        CUserInfo::GetInstance()->SetLoggedIn(QString());
    CChat* chat = t.Chat();
    chat->UpdateLayout();
    QCOMPARE(chat->GetTournamentTab()->IsVisible(), shown);
    if (!shown)
        return;
    QSignalSpy sent(t.table.Window(), &CTableMainWindowController::signal_SendToServer);
    Press(chat->GetTournamentTab());
    Press(chat->GetTournamentTab());
    QCOMPARE(sent.count(), 2);
    const QByteArray request = sent.at(1).at(3).toByteArray();
    QCOMPARE(request.toHex(),
             Bytes().Tag("RMTI").U32(tournament).U32(t.table.TableID()).Data().toHex());
    QCOMPARE(sent.at(1).at(0).toByteArray(), QByteArray("PKRT"));
    QCOMPARE(t.ShownAreas(), QStringList{QStringLiteral("trninfo")});
}

// Four others at the table: entries 1 to 4 carry their nicks, the rest are
// hidden; entry 3 closes the menu and shows the third nick's notes.
void TestChatAreas::playersMenu()
{
    STable t;
    const QStringList others{QStringLiteral("ann"), QStringLiteral("bob"), QStringLiteral("cid"),
                             QStringLiteral("dee")};
    CPlayerModel::GetInstance(QStringLiteral("cid"))->SetNotes(QStringLiteral("slow player"));
    t.SeatMe(4, others);
    CChat* chat = t.Chat();
    const QString menu = QStringLiteral("container.chatdialog.notesplayer.menu");
    QVERIFY(!t.Shown(menu));
    Press(chat->GetNotesPlayerButton());
    QVERIFY(t.Shown(menu) && chat->IsNotesPlayerMenuVisible());
    for (int entry = 0; entry < CChat::MenuEntries; ++entry) {
        QCOMPARE(chat->GetMenuButton(entry)->IsVisible(), entry < 4);
        if (entry < 4)
            QCOMPARE(TextOf(chat->GetMenuButton(entry)), others.at(entry));
    }
    Press(chat->GetNotesPlayerButton());
    QVERIFY(!t.Shown(menu) && !chat->GetNotesPlayerButton()->IsChecked());
    Press(chat->GetNotesPlayerButton());
    Press(chat->GetMenuButton(2));
    QVERIFY(!t.Shown(menu) && !chat->IsNotesPlayerMenuVisible());
    QCOMPARE(t.ShownAreas(), QStringList{QStringLiteral("notes")});
    QCOMPARE(t.Data()->GetSelectedPlayerNick(), QStringLiteral("cid"));
    QCOMPARE(chat->GetNotesEdit()->toPlainText(), QStringLiteral("slow player"));
    QVERIFY(!chat->GetNotesEdit()->isReadOnly());
    QCOMPARE(TextOf(chat->GetNotesPlayerButton()), QStringLiteral("cid"));
}

// The menu closes a second after the pointer left its button and its
// entries, and stays when the pointer comes back within the second; the
// timer is driven, not waited for.
void TestChatAreas::playersMenuHidesAfterThePointerLeft()
{
    STable t;
    t.SeatMe(0, {QStringLiteral("ann"), QStringLiteral("bob")});
    CChat* chat = t.Chat();
    QTimer& timer = chat->GetMenuAutoHideTimer();
    QCOMPARE(timer.interval(), 1000);
    QVERIFY(timer.isSingleShot());
    Press(chat->GetNotesTab());
    Press(chat->GetNotesPlayerButton());
    Hover(chat->GetNotesPlayerButton(), true);
    QVERIFY(!timer.isActive());
    Hover(chat->GetNotesPlayerButton(), false);
    QVERIFY(timer.isActive());
    // Back over an entry within the second: the menu stays.
    Hover(chat->GetMenuButton(1), true);
    QVERIFY(!timer.isActive());
    Hover(chat->GetMenuButton(1), false);
    QVERIFY(timer.isActive());
    QMetaObject::invokeMethod(&timer, "timeout");
    QVERIFY(!chat->IsNotesPlayerMenuVisible());
    QVERIFY(!chat->GetNotesPlayerButton()->IsChecked());
    // A closed menu starts no timer.
    Hover(chat->GetNotesPlayerButton(), true);
    Hover(chat->GetNotesPlayerButton(), false);
    QVERIFY(!timer.isActive());
}

void TestChatAreas::playersMenuShowsTenNicksAtMost()
{
    STable t(Large, 10);
    QStringList others;
    for (int i = 1; i <= 9; ++i)
        others << QStringLiteral("p%1").arg(i);
    t.SeatMe(9, others);
    // Eleven nicks reach the chat (a table could name more than it seats).
    CChat* chat = t.Chat();
    QStringList many = others;
    many << QStringLiteral("x10") << QStringLiteral("x11");
    chat->SetPlayerNickList(many);
    Press(chat->GetNotesPlayerButton());
    for (int entry = 0; entry < CChat::MenuEntries; ++entry) {
        QVERIFY(chat->GetMenuButton(entry)->IsVisible());
        QCOMPARE(TextOf(chat->GetMenuButton(entry)), many.at(entry));
    }
    QVERIFY(!chat->GetMenuButton(CChat::MenuEntries));
}

// While the user types into the notes, a seated player's state changes
// again and again: no new nick list, the chooser is not rebuilt and the
// editor keeps its text and cursor.
void TestChatAreas::seatedUpdatesKeepTheNotesBeingTyped()
{
    STable t;
    t.SeatMe(1, {QStringLiteral("ann"), QStringLiteral("bob")});
    CChat* chat = t.Chat();
    chat->SetNotesPlayer(QStringLiteral("bob"));
    CNotesEdit* edit = chat->GetNotesEdit();
    edit->setPlainText(QStringLiteral("raises from the button"));
    QTextCursor cursor = edit->textCursor();
    cursor.setPosition(6);
    edit->setTextCursor(cursor);
    int rebuilds = 0;
    QObject::connect(edit->document(), &QTextDocument::contentsChange, [&rebuilds](int, int, int) { ++rebuilds; });
    CPlayerModel* ann = CPlayerModel::GetInstance(QStringLiteral("ann"));
    const int watchers = Receivers(ann, SIGNAL(signal_ChatBlockChanged(bool)));
    for (int round = 0; round < 5; ++round) {
        t.table.SeatPlayer(0, QStringLiteral("ann"), 1000 - round, PS_OCCUPIED | PS_IN_HAND);
        t.Scene().slot_PlayerStateChanged(0);
        t.Scene().slot_PlayerStateChanged(1); // the user's own seat as well
    }
    QCOMPARE(rebuilds, 0);
    QCOMPARE(edit->toPlainText(), QStringLiteral("raises from the button"));
    QCOMPARE(edit->textCursor().position(), 6);
    QCOMPARE(Receivers(ann, SIGNAL(signal_ChatBlockChanged(bool))), watchers);
    QCOMPARE(t.Data()->GetPlayerNickList(), (QStringList{QStringLiteral("ann"), QStringLiteral("bob")}));
}

// On the small layouts the docked chat is only the show-chat button; a
// request to edit a player's notes gives way to the window on that
// player's notes.
void TestChatAreas::notesRequestWithoutDockedChatOpensTheWindow()
{
    STable t(Small);
    t.SeatMe(1, {QStringLiteral("ann"), QStringLiteral("bob")});
    QPointer<CChat> chat = t.Chat();
    QVERIFY(chat);
    QVERIFY(chat->GetShowChatButton()->IsVisible());
    for (CButton* hidden : {chat->GetChatTab(), chat->GetNotesTab(), chat->GetUndockButton(), chat->GetSendButton(),
                            chat->GetNotesPlayerButton()})
        QVERIFY(!hidden->IsVisible());
    t.Scene().slot_EditNotesForPlayer(QStringLiteral("bob"));
    QTRY_VERIFY_WITH_TIMEOUT(t.Window() != nullptr, 5000);
    QVERIFY(!chat);
    CChatController* window = t.Window();
    QVERIFY(Visible(window, "F_NotesArea"));
    QVERIFY(Checked(window, "PB_Notes"));
    auto* names = qobject_cast<QComboBox*>(Held(window, "CO_PlayerNames"));
    QCOMPARE(names->currentText(), QStringLiteral("bob"));
    QCOMPARE(window->GetChatView()->GetNotesEdit()->GetPlayerModel(), CPlayerModel::GetInstance(QStringLiteral("bob")));
}

void TestChatAreas::browsersOpenOnlyWebLinks_data()
{
    QTest::addColumn<QString>("link");
    QTest::addColumn<bool>("opened");

    QTest::newRow("https") << "https://example.org/stats?a=1" << true;
    QTest::newRow("http") << "http://example.org" << true;
    QTest::newRow("upper case scheme") << "HTTPS://example.org" << true;
    QTest::newRow("file") << "file:///etc/passwd" << false;
    QTest::newRow("script") << "javascript:alert(1)" << false;
    QTest::newRow("relative") << "stats.html" << false;
    QTest::newRow("custom scheme") << "kestrova://open" << false;
}

// The statistics and tournament browsers follow no link themselves; an
// anchor goes through anchorClicked, and only a web link opens, on the
// plug-in's road.
void TestChatAreas::browsersOpenOnlyWebLinks()
{
    QFETCH(QString, link);
    QFETCH(bool, opened);
    CPokerTableInterface plugin;
    STable t;
    QSignalSpy events(&plugin, &CPluginInterfaceFunctions::signal_SendEvent);
    for (QTextBrowser* browser : {t.Chat()->GetStatsBrowser(), t.Chat()->GetTournamentBrowser()}) {
        QVERIFY(!browser->openExternalLinks() && !browser->openLinks());
        emit browser->anchorClicked(QUrl(link));
    }
    QCOMPARE(events.count(), opened ? 2 : 0);
    if (opened)
        QCOMPARE(qvariant_cast<CEvent>(events.at(0).at(0)).data, QUrl(link).toString(QUrl::FullyEncoded).toUtf8());
}

// The statistics and the tournament text are asked for again at every table
// information and own seat: a browser lays a text out (and its reader loses
// his place) only when the text changed, and a changed text shows.
void TestChatAreas::dockedBrowsersTakeOnlyNewTexts()
{
    STable t;
    const auto info = [](const QString& text) {
        CTranslationItem item;
        item.SetText(text);
        return item;
    };
    t.table.Model()->SetTournamentID(4242);
    t.table.Model()->SetTournamentInfo(info(QStringLiteral("Level <b>3</b>")));
    t.SeatMe(2, {QStringLiteral("ann")});
    t.Scene().SetGameModel(t.table.Model());
    CChat* chat = t.Chat();
    QVERIFY(chat);
    QTextBrowser* pInfo = chat->GetTournamentBrowser();
    QTextBrowser* pStats = chat->GetStatsBrowser();
    QCOMPARE(pInfo->toPlainText(), QStringLiteral("Level 3"));
    const QString stats = pStats->toPlainText();
    QVERIFY(!stats.isEmpty());

    // The same texts again, with another own seat: nothing laid out anew.
    QSignalSpy infoLaidOut(pInfo->document(), &QTextDocument::contentsChanged);
    QSignalSpy statsLaidOut(pStats->document(), &QTextDocument::contentsChanged);
    t.SeatMe(3, {QStringLiteral("ann")});
    t.Scene().SetGameModel(t.table.Model());
    QCOMPARE(infoLaidOut.count(), 0);
    QCOMPARE(statsLaidOut.count(), 0);
    QCOMPARE(pStats->toPlainText(), stats);

    // New texts show, an empty one too.
    t.table.Model()->SetTournamentInfo(info(QStringLiteral("Level <b>4</b>")));
    t.Scene().SetGameModel(t.table.Model());
    chat->SetStatsText(QStringLiteral("Hands: 13"));
    QCOMPARE(pInfo->toPlainText(), QStringLiteral("Level 4"));
    QCOMPARE(pStats->toPlainText(), QStringLiteral("Hands: 13"));
    t.table.Model()->SetTournamentInfo(CTranslationItem());
    t.Scene().SetGameModel(t.table.Model());
    QCOMPARE(pInfo->toPlainText(), QString());
}

void TestChatAreas::windowToggles_data()
{
    QTest::addColumn<QStringList>("clicks");
    QTest::addColumn<QStringList>("open");

    QTest::newRow("as opened") << QStringList() << QStringList{"Chat"};
    QTest::newRow("notes too") << QStringList{"Notes"} << QStringList{"Chat", "Notes"};
    QTest::newRow("notes and statistics") << QStringList{"Notes", "Stats"} << QStringList{"Chat", "Notes", "Stats"};
    QTest::newRow("chat closed") << QStringList{"Notes", "Chat"} << QStringList{"Notes"};
    QTest::newRow("last closed reopens chat") << QStringList{"Chat"} << QStringList{"Chat"};
    QTest::newRow("notes alone, closed") << QStringList{"Notes", "Chat", "Notes"} << QStringList{"Chat"};
    QTest::newRow("all four") << QStringList{"Notes", "Stats", "TrnInfo"}
                              << QStringList{"Chat", "Notes", "Stats", "TrnInfo"};
}

// Each button toggles its own area; any non-empty set stays open; the
// frames and the checked buttons follow the set.
void TestChatAreas::windowToggles()
{
    QFETCH(QStringList, clicks);
    QFETCH(QStringList, open);
    STable t;
    t.table.Model()->SetTournamentID(9);
    t.SeatMe(1, {QStringLiteral("ann")});
    CChatController* window = t.Undock();
    QVERIFY(window);
    for (const QString& click : clicks) {
        auto* button = qobject_cast<QPushButton*>(Held(window, qPrintable(QStringLiteral("PB_") + click)));
        QVERIFY(button && button->isCheckable());
        button->click();
    }
    for (const char* area : {"Chat", "Notes", "Stats", "TrnInfo"}) {
        const bool expected = open.contains(QLatin1String(area));
        QCOMPARE(Visible(window, qPrintable(QStringLiteral("F_%1Area").arg(QLatin1String(area)))), expected);
        QCOMPARE(Checked(window, qPrintable(QStringLiteral("PB_%1").arg(QLatin1String(area)))), expected);
    }
}

// Logging out closes every area but the chat's, which stays as it was, and
// blocks the input with its notice; back in, the input is free and empty.
void TestChatAreas::windowLogOutLeavesTheChatArea()
{
    STable t;
    t.SeatMe(1, {QStringLiteral("ann")});
    CChatController* window = t.Undock();
    qobject_cast<QPushButton*>(Held(window, "PB_Notes"))->click();
    QLineEdit* input = window->GetChatView()->GetInput();
    QTest::keyClicks(input, QStringLiteral("hello"));
    CUserInfo::GetInstance()->SetLoggedIn(QString());
    QVERIFY(Visible(window, "F_ChatArea") && Checked(window, "PB_Chat"));
    QVERIFY(!Visible(window, "F_NotesArea"));
    QVERIFY(!Visible(window, "PB_Notes") && !Visible(window, "PB_TrnInfo"));
    QVERIFY(!input->isEnabled() && !window->GetChatView()->GetSendButton()->isEnabled());
    QCOMPARE(input->text(), QStringLiteral("Please log in to chat."));
    CUserInfo::GetInstance()->SetLoggedIn(QStringLiteral("me"));
    QVERIFY(input->isEnabled() && input->text().isEmpty());
    QVERIFY(Visible(window, "F_ChatArea") && !Visible(window, "F_NotesArea"));
}

void TestChatAreas::windowStatisticsAndTournamentLabels_data()
{
    QTest::addColumn<int>("gameType");
    QTest::addColumn<bool>("seated");
    QTest::addColumn<char>("tableType");
    QTest::addColumn<quint32>("rank");
    QTest::addColumn<bool>("stats");
    QTest::addColumn<bool>("tables");  // the players and tables labels
    QTest::addColumn<bool>("ranked");  // the rank and stack labels

    QTest::newRow("hold'em, seated") << 1 << true << 'R' << 0u << true << false << false;
    QTest::newRow("hold'em, watching") << 1 << false << 'R' << 0u << false << false << false;
    QTest::newRow("stud, seated") << 4 << true << 'R' << 0u << false << false << false;
    QTest::newRow("badugi, seated") << 7 << true << 'R' << 0u << false << false << false;
    QTest::newRow("omaha hi-lo, seated") << 3 << true << 'R' << 0u << true << false << false;
    QTest::newRow("tournament, rank 0") << 1 << true << 'T' << 0u << true << true << false;
    QTest::newRow("tournament, rank 5") << 6 << true << 'T' << 5u << true << true << true;
    QTest::newRow("sit and go, rank 5") << 2 << true << 'S' << 5u << true << false << false;
}

// A theme's form with the twenty labels: the window shows the players and
// tables labels at a tournament table, and the rank and stacks once there
// is a rank; "PB_Stats" follows the seat and game, not the login.
void TestChatAreas::windowStatisticsAndTournamentLabels()
{
    QFETCH(int, gameType);
    QFETCH(bool, seated);
    QFETCH(char, tableType);
    QFETCH(quint32, rank);
    QFETCH(bool, stats);
    QFETCH(bool, tables);
    QFETCH(bool, ranked);
    STable t;
    t.table.Model()->SetGameType(GlobalDefines::GameType(gameType));
    t.table.Model()->SetTableType(tableType);
    t.table.Model()->SetTournamentPlayerRank(rank);
    if (seated)
        t.SeatMe(1, {QStringLiteral("ann")});
    CChatController* window = t.Undock();
    NewForm(window, ThemeForm(true, true, true));
    QCOMPARE(Visible(window, "PB_Stats"), stats);
    for (const char* label : {"LB_TrnInfoPlayersHeader", "LB_TrnInfoPlayersValue", "LB_TrnInfoTablesHeader",
                              "LB_TrnInfoTablesValue"})
        QCOMPARE(Visible(window, label), tables);
    for (const char* label : {"LB_TrnInfoRankHeader", "LB_TrnInfoRankValue", "LB_TrnInfoSmallestStackValue",
                              "LB_TrnInfoAverageStackHeader", "LB_TrnInfoLargestStackValue"})
        QCOMPARE(Visible(window, label), ranked);
    // Headers get their texts; the window gives the values none.
    QCOMPARE(qobject_cast<QLabel*>(Held(window, "LB_TrnInfoRankHeader"))->text(), QStringLiteral("Your rank"));
    QCOMPARE(qobject_cast<QLabel*>(Held(window, "LB_TrnInfoLevelHeader"))->text(), QStringLiteral("Level:"));
    QVERIFY(qobject_cast<QLabel*>(Held(window, "LB_TrnInfoRankValue"))->text().isEmpty());
    // Logging out does not hide the statistics button.
    CUserInfo::GetInstance()->SetLoggedIn(QString());
    QCOMPARE(Visible(window, "PB_Stats"), stats);
}

void TestChatAreas::windowPlayerChooser()
{
    STable t;
    t.SeatMe(2, {QStringLiteral("ann"), QStringLiteral("bob"), QStringLiteral("cid")});
    CPlayerModel::GetInstance(QStringLiteral("bob"))->SetNotes(QStringLiteral("tight"));
    CChatController* window = t.Undock();
    auto* names = window->GetChatView()->GetPlayerNames();
    QCOMPARE(names->count(), 3);
    QCOMPARE(names->currentIndex(), -1);
    QVERIFY(!Visible(window, "F_NotesArea"));
    names->setCurrentIndex(1);
    QVERIFY(Visible(window, "F_NotesArea") && Checked(window, "PB_Notes"));
    QCOMPARE(t.Data()->GetSelectedPlayerNick(), QStringLiteral("bob"));
    QCOMPARE(window->GetChatView()->GetNotesEdit()->toPlainText(), QStringLiteral("tight"));
    // Bob leaves: no selection, the editor on nobody.
    t.table.Model()->ResetPlayer(1);
    t.Scene().slot_PlayerStateChanged(1);
    QCOMPARE(names->currentIndex(), -1);
    QCOMPARE(window->GetChatView()->GetNotesEdit()->toPlainText(), QStringLiteral("Choose a player to keep notes on."));
}

// Enter with text: the box is at its end when the one "TCHT" leaves, the
// input and the typed text are empty after it; Enter again sends nothing.
void TestChatAreas::windowEnterScrollsBeforeTheOneLine()
{
    STable t;
    CChatController* window = t.Undock();
    window->GetChatView()->GetDynamicWidget()->resize(400, 300);
    for (int line = 0; line < 200; ++line)
        window->NewChatMessage(CT_ADMIN_NORMAL, QStringLiteral("op"), Fixed(QStringLiteral("line %1").arg(line)));
    QScrollBar* bar = window->GetChatView()->GetChatBox()->verticalScrollBar();
    QVERIFY(bar->maximum() > 0);
    bar->setValue(0);
    int atSend = -1;
    QSignalSpy sent(t.table.Window(), &CTableMainWindowController::signal_SendToServer);
    connect(t.table.Window(), &CTableMainWindowController::signal_SendToServer, this,
            [&] { atSend = bar->value(); });
    QLineEdit* input = window->GetChatView()->GetInput();
    QTest::keyClicks(input, QStringLiteral("gg"));
    QTest::keyClick(input, Qt::Key_Return);
    QCOMPARE(sent.count(), 1);
    QCOMPARE(atSend, bar->maximum());
    QCOMPARE(sent.at(0).at(3).toByteArray(), CChatControllerMain::BuildChatPacket(t.table.TableID(), QStringLiteral("gg")));
    QVERIFY(input->text().isEmpty() && t.Data()->GetChatText().isEmpty());
    bar->setValue(0);
    QTest::keyClick(input, Qt::Key_Return);
    QCOMPARE(sent.count(), 1);
    QCOMPARE(bar->value(), 0); // an empty line leaves the place alone
}

void TestChatAreas::windowLanguageChangeKeepsTypedText()
{
    STable t;
    CChatController* window = t.Undock();
    QLineEdit* input = window->GetChatView()->GetInput();
    // Blocked and freed once: the freed line registered nothing.
    t.Scene().slot_AllInChatBlocked(true);
    t.Scene().slot_AllInChatBlocked(false);
    QTest::keyClicks(input, QStringLiteral("typed"));
    emit CTranslation::GetInstance()->signal_TranslationChanged();
    QCOMPARE(input->text(), QStringLiteral("typed"));
    QCOMPARE(window->GetChatView()->GetSendButton()->text(), QStringLiteral("Send"));
}

// New forms (a theme switch): the lines and "TB_Chat" move along; a form
// without the notes frame drops the editor and the next gets a new one; a
// form without the chat frame keeps the lines in the chat's data.
void TestChatAreas::windowNewFormsKeepLinesAndBox()
{
    STable t;
    t.SeatMe(1, {QStringLiteral("ann")});
    CChatController* window = t.Undock();
    window->NewChatMessage(CT_ADMIN_NORMAL, QStringLiteral("op"), Fixed(QStringLiteral("one")));
    QPointer<CChatBox> box = window->GetChatView()->GetChatBox();
    QPointer<CNotesEdit> edit = window->GetChatView()->GetNotesEdit();
    QVERIFY(box && edit);
    QTest::keyClicks(window->GetChatView()->GetInput(), QStringLiteral("half"));

    NewForm(window, ThemeForm(true, true, false));
    QCOMPARE(window->GetChatView()->GetChatBox(), box.data());
    QCOMPARE(box->objectName(), QStringLiteral("TB_Chat"));
    QCOMPARE(box->toPlainText(), QStringLiteral("op: one"));
    QCOMPARE(window->GetChatView()->GetNotesEdit(), edit.data());

    NewForm(window, ThemeForm(false, false, false));
    SpinEventLoop();
    QVERIFY(!edit);
    QVERIFY(!window->GetChatView()->GetNotesEdit());
    window->NewChatMessage(CT_ADMIN_NORMAL, QStringLiteral("op"), Fixed(QStringLiteral("two")));
    QCOMPARE(t.Data()->GetGameHistory().last().items.size(), 2);

    NewForm(window, ThemeForm(true, true, false));
    SpinEventLoop();
    QVERIFY(window->GetChatView()->GetNotesEdit());
    QCOMPARE(window->GetChatView()->GetChatBox()->toPlainText(), QStringLiteral("op: one\nop: two"));
    QCOMPARE(t.Data()->GetChatText(), QStringLiteral("half"));
}

void TestChatAreas::windowFormatsByKind_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("colour"); // "" for an empty format

    QTest::newRow("kind 0") << 0 << "";
    QTest::newRow("dealer") << 2 << "#c9d4cc";
    QTest::newRow("player") << 4 << "#ffffff";
    QTest::newRow("admin") << 5 << "#ffd966";
    QTest::newRow("admin warning") << 6 << "#ff7b6b";
    QTest::newRow("casino") << 7 << "#8cc8ff";
    QTest::newRow("casino warning") << 8 << "#ff9f4a";
    QTest::newRow("observer") << 9 << "#9fd3a8";
    QTest::newRow("kind 10") << 10 << "";
}

// The shipped theme's style sheet colours each kind of line; kinds outside
// 1 to 9 are drawn in the empty format, not the dealer's. The docked chat
// reads the same colours from the table's style sheet.
void TestChatAreas::windowFormatsByKind()
{
    QFETCH(int, kind);
    QFETCH(QString, colour);
    STable t;
    t.SeatMe(1, {QStringLiteral("ann")});
    const QTextCharFormat format = t.Undock()->GetChatView()->GetChatFormat(ChatType(kind));
    if (colour.isEmpty())
        QVERIFY(!format.hasProperty(QTextFormat::ForegroundBrush));
    else
        QCOMPARE(format.foreground().color().name(), colour);
}

// Undocked and docked again, twice: the history, the areas, the notes
// player and the typed text stay.
void TestChatAreas::dockingBackAndForthKeepsEverything()
{
    STable t;
    t.SeatMe(1, {QStringLiteral("ann"), QStringLiteral("bob")});
    t.Scene().slot_AddChatMessage(CT_PLAYER, QStringLiteral("ann"), Fixed(QStringLiteral("hi all")));
    Press(t.Chat()->GetNotesTab());
    t.Chat()->SetNotesPlayer(QStringLiteral("bob"));
    QTest::keyClicks(t.Chat()->GetInput(), QStringLiteral("half a line"));
    for (int round = 0; round < 2; ++round) {
        CChatController* window = t.Undock();
        QVERIFY(window);
        QCOMPARE(window->GetChatView()->GetChatBox()->toPlainText(), QStringLiteral("ann: hi all"));
        QVERIFY(Visible(window, "F_NotesArea"));
        QCOMPARE(window->GetChatView()->GetPlayerNames()->currentText(), QStringLiteral("bob"));
        QCOMPARE(window->GetChatView()->GetInput()->text(), QStringLiteral("half a line"));
        QMetaObject::invokeMethod(window, "WindowCloseEvent", Qt::DirectConnection);
        QTRY_VERIFY_WITH_TIMEOUT(t.Chat() != nullptr, 5000);
        CChat* chat = t.Chat();
        QCOMPARE(chat->GetChatBox()->toPlainText(), QStringLiteral("ann: hi all"));
        QCOMPARE(t.ShownAreas(), QStringList{QStringLiteral("notes")});
        QCOMPARE(TextOf(chat->GetNotesPlayerButton()), QStringLiteral("bob"));
        QCOMPARE(chat->GetInput()->text(), QStringLiteral("half a line"));
    }
}

QTEST_MAIN(TestChatAreas)
#include "tst_chatareas.moc"
