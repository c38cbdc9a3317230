/*
 * Checks the lobby's menu model and user info model against a lobby run by a fixture: what they
 * show, which entry is active and which packets go out. Most tests follow one path: write
 * configuration rows, build the model, act on its buttons or on the shared CUserInfo, let the
 * event loop turn and compare what a signal spy on the lobby has recorded. A spy sees only what is
 * sent after its creation, so its place in a test decides what is counted. The fixture and the
 * record of changed configuration rows are shared state, and the fixture must stop before the rows
 * are put back.
 */
#include "CCasinoInfo.h"
#include "CConfig.h"
#include "CLobbyDataController.h"
#include "CLobbyIF.h"
#include "CLobbyMenuModel.h"
#include "CLobbyPacketController.h"
#include "CLobbyUserInfoModel.h"
#include "COptionsDialogManager.h"
#include "CPokerLobbyInterface.h"
#include "CUserInfo.h"
#include "GlobalsMoney.h"
#include "LobbyEnums.h"
#include "LobbyFixture.h"
#include "Pathes.h"
#include "SignalHelpers.h"

#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <QTimerEvent>

#include <memory>

using namespace LobbyTestSetup;

namespace {

// The menu tests pair these with empty strings: a page with a link is offered, a page without one
// is not.
const QString NewsLink = QStringLiteral("http://127.0.0.1:29180/news");
const QString OthersLink = QStringLiteral("http://127.0.0.1:29180/games");

// Sets configuration values for one test and puts the old ones back.
class CConfigRows
{
public:
    // The rows go back first and the CConfig instance is replaced afterwards, so the new instance
    // is made when the old values already stand in the table.
    ~CConfigRows()
    {
        // A null value marks a key that had no row, so its row is deleted. Writing an empty value
        // instead would leave a row behind that was not there before.
        for (auto it = m_Old.begin(); it != m_Old.end(); ++it) {
            if (it.value().isNull())
                TestStores::Exec(Pathes::ConfigDB(), {QStringLiteral("DELETE FROM tbl_config WHERE COV_cKey = ?")},
                                 {{it.key()}});
            else
                TestStores::Exec(
                    Pathes::ConfigDB(),
                    {QStringLiteral("INSERT OR REPLACE INTO tbl_config (COV_cKey, COV_cValue) VALUES (?, ?)")},
                    {{it.key(), it.value()}});
        }
        CConfig::DestroyInstance();
        SpinEventLoop();
        CConfig::GetInstance();
    }
    // Only the first call for a key records the old value. A second call for the same key must
    // not, or the destructor would restore the test's own value. The result is that of the write,
    // which callers have to check.
    bool Set(const QString& key, const QString& value)
    {
        // The old value has to be read before SetConfig overwrites it below.
        if (!m_Old.contains(key)) {
            const QList<QStringList> rows = TestStores::Query(
                Pathes::ConfigDB(), QStringLiteral("SELECT COV_cValue FROM tbl_config WHERE COV_cKey = ?"), {key});
            // Null: no row of its own.
            m_Old.insert(key, rows.isEmpty() ? QString() : rows.first().value(0, QStringLiteral("")));
        }
        return TestStores::SetConfig(key, value);
    }

private:
    // Key to the value it had before the test's first Set. The map holds nothing until then, so a
    // test that sets no rows restores none.
    QMap<QString, QString> m_Old;
};

// The menu's eight buttons in the order of the entries.
QList<CModelPushButton*> Buttons(CLobbyMenuModel& menu)
{
    // The position in this list is also the entry's number: menuOffers uses the active menu value
    // as an index into the text made from it, so 1 must stay ring games and 6 others.
    return {menu.GetPB_News(), menu.GetPB_Ringgames(),    menu.GetPB_Beams(),  menu.GetPB_TRNs(),
            menu.GetPB_SNGs(), menu.GetPB_QuickSeating(), menu.GetPB_Others(), menu.GetPB_Options()};
}

// "1" for a visible entry, in the order news, ring games, beams,
// tournaments, sit-and-goes, quick seating, others.
QString Offered(CLobbyMenuModel& menu)
{
    QString text;
    const QList<CModelPushButton*> buttons = Buttons(menu);
    // Stops before index 7, the options button, so this text has seven digits while that of
    // Checked has eight.
    for (int i = 0; i < 7; ++i)
        text += buttons.at(i)->IsVisible() ? QLatin1Char('1') : QLatin1Char('0');
    return text;
}

// Same digits for the checked state, options included as the eighth: "00010000" means that
// tournaments alone is checked.
QString Checked(CLobbyMenuModel& menu)
{
    QString text;
    for (CModelPushButton* button : Buttons(menu))
        text += button->IsChecked() ? QLatin1Char('1') : QLatin1Char('0');
    return text;
}

// The requester ids of the web sessions asked for.
QList<quint32> WebSessionRequesters(const QSignalSpy& sent)
{
    // Keeps sending order and repeats, so comparing the whole list also proves that nothing was
    // asked for twice. The tests expect 17 for the news page and 18 for the others page.
    QList<quint32> ids;
    for (const SSentPacket& packet : SentPackets(Events(sent), "RWI2"))
        ids << packet.targetID;
    return ids;
}

// Counts over everything the spy has recorded since it was made, so results add up across steps:
// after three timer ticks the expected value is 3, not 1.
int Count(const QSignalSpy& sent, const char* tag2)
{
    int count = 0;
    for (const CEvent& e : Events(sent)) {
        if (e.Tag1Text() == QLatin1String("P2ME") && e.Tag2Text() == QLatin1String(tag2))
            ++count;
    }
    return count;
}

// One expiry of a running timer, as its clock would deliver it.
void Expire(QTimer* timer)
{
    // The event has to carry the timer's current id, since QTimer ignores timer events with a
    // different one. sendEvent delivers it at once, so an interval of 30 seconds or a day needs no
    // waiting.
    QTimerEvent expiry(timer->timerId());
    QCoreApplication::sendEvent(timer, &expiry);
}

} // namespace

// Qt Test runs init and cleanup around each data row as well as each plain test, so every row gets
// a started fixture and an empty configuration record. Tests may therefore change rows and log the
// user in or out without undoing the rows themselves.
class TestLobby2Models : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void menuOffers_data();
    void menuOffers();
    void menuClicks();
    void menuOptions();
    void menuBuiltInsideTheControllerBlock();
    void userInfoVisibility_data();
    void userInfoVisibility();
    void userInfoTexts();
    void cashierReload_data();
    void cashierReload();
    void cashierReloadEndsWithTheModel();
    void loginButton();

private:
    // The lobby's data controller has a model of its own that follows the
    // login too: its timer is stopped, so only the model under test asks.
    void QuietTheLobbysOwnModel()
    {
        // Must come after the login, because a login starts this timer. Stopped earlier, it would
        // simply be running again.
        m_Fixture.Lobby()->GetDataController()->GetUserInfoModel()->GetTReloadCashier()->stop();
    }

    CLobbyFixture m_Fixture;
    // Replaced in init and released in cleanup; releasing it is what restores the rows.
    std::unique_ptr<CConfigRows> m_pConfig;
};

void TestLobby2Models::initTestCase()
{
    // A failure here makes Qt Test skip all the test functions, so none runs on a fixture that did
    // not open.
    QVERIFY(m_Fixture.Open());
}

// The fixture starts before the test has set any row. A test that needs its rows in place when the
// lobby starts has to stop and start the fixture again, as menuBuiltInsideTheControllerBlock does.
void TestLobby2Models::init()
{
    m_pConfig.reset(new CConfigRows);
    m_Fixture.Start();
}

// The lobby stops before the record is released, because releasing it destroys the CConfig
// instance. CCasinoInfo goes last, so that no instance made under this test's configuration is met
// by the next one.
void TestLobby2Models::cleanup()
{
    m_Fixture.Stop();
    m_pConfig.reset();
    if (CCasinoInfo::IsExisting())
        CCasinoInfo::DestroyInstance();
}

void TestLobby2Models::cleanupTestCase()
{
    m_Fixture.Close();
}

// The column "offered" has the seven digits of Offered, "active" is the entry number once the
// event loop has turned, and "requested" lists the requester ids of the web sessions asked for by
// then. Ring games, entry 1, is the usual start.
void TestLobby2Models::menuOffers_data()
{
    QTest::addColumn<QString>("config");
    QTest::addColumn<QString>("news");
    QTest::addColumn<QString>("others");
    QTest::addColumn<QString>("offered");
    QTest::addColumn<int>("active");
    QTest::addColumn<QList<quint32>>("requested");

    const QList<quint32> none;
    QTest::newRow("empty") << QString() << NewsLink << OthersLink << "1111101" << 1 << none;
    // The outer closing brace is missing. The readable part is not applied: tournaments stay
    // offered.
    QTest::newRow("not JSON") << "{\"trn\": {\"visible\": false" << NewsLink << OthersLink << "1111101" << 1 << none;
    // Both sections say the same, yet the document is refused as a whole and tournaments stay
    // offered.
    QTest::newRow("a section named twice") << "{\"trn\": {\"visible\": false}, \"trn\": {\"visible\": false}}"
                                           << NewsLink << OthersLink << "1111101" << 1 << none;
    QTest::newRow("no links") << QString() << QString() << QString() << "0111100" << 1 << none;
    QTest::newRow("trn visible false") << "{\"trn\": {\"visible\": false}}" << NewsLink << OthersLink << "1110101" << 1
                                       << none;
    // Once "visible" is present, only the JSON value true keeps a kind offered. The text "true"
    // hides it just as "false" does, and so does the number 1 in a later row.
    QTest::newRow("beam visible string true")
        << "{\"beam\": {\"visible\": \"true\"}}" << NewsLink << OthersLink << "1101101" << 1 << none;
    QTest::newRow("beam visible string false")
        << "{\"beam\": {\"visible\": \"false\"}}" << NewsLink << OthersLink << "1101101" << 1 << none;
    QTest::newRow("ringgame visible 1") << "{\"ringgame\": {\"visible\": 1}}" << NewsLink << OthersLink << "1011101"
                                        << 2 << none;
    // A section that is no object hides nothing; neither does one that lacks "visible", as in the
    // next row.
    QTest::newRow("sng a number") << "{\"sng\": 5}" << NewsLink << OthersLink << "1111101" << 1 << none;
    QTest::newRow("trn without visible") << "{\"trn\": {\"filter\": true}}" << NewsLink << OthersLink << "1111101" << 1
                                         << none;
    QTest::newRow("top level array") << "[{\"trn\": {\"visible\": false}}]" << NewsLink << OthersLink << "1111101" << 1
                                     << none;
    // With ring games gone the start moves on to beams, entry 2.
    QTest::newRow("ring games hidden") << "{\"ringgame\": {\"visible\": false}}" << NewsLink << OthersLink << "1011101"
                                       << 2 << none;
    // The sixth digit stays 0: the configuration cannot switch quick seating on.
    QTest::newRow("quick seating asked for")
        << "{\"quickseating\": {\"visible\": true}}" << NewsLink << OthersLink << "1111101" << 1 << none;
    const QString allHidden = QStringLiteral("{\"ringgame\": {\"visible\": false}, \"beam\": {\"visible\": false}, "
                                             "\"trn\": {\"visible\": false}, \"sng\": {\"visible\": false}}");
    // With no game kind left the menu falls back to a web page, and others (6, requester 18) comes
    // before news (0, requester 17).
    QTest::newRow("all hidden, both links")
        << allHidden << NewsLink << OthersLink << "1000001" << 6 << QList<quint32>{18};
    QTest::newRow("all hidden, news only")
        << allHidden << NewsLink << QString() << "1000000" << 0 << QList<quint32>{17};
    // Nothing is left to choose, so the active entry stays at 0 although news is not offered, and
    // no session is requested.
    QTest::newRow("all hidden, no links") << allHidden << QString() << QString() << "0000000" << 0 << none;
    // A document past the size limit is not read: every kind stays offered.
    QString huge = QStringLiteral("{\"trn\": {\"visible\": false}, \"pad\": \"");
    // The padding alone is as long as the limit, so the JSON around it puts the document over. It
    // would hide tournaments if it were read.
    huge += QString(CLobbyMenuModel::MaxGameTypeConfigBytes, QLatin1Char('x'));
    huge += QStringLiteral("\"}");
    QTest::newRow("over the size limit") << huge << NewsLink << OthersLink << "1111101" << 1 << none;
}

void TestLobby2Models::menuOffers()
{
    QFETCH(QString, config);
    QFETCH(QString, news);
    QFETCH(QString, others);
    QFETCH(QString, offered);
    QFETCH(int, active);
    QFETCH(QList<quint32>, requested);
    QVERIFY(m_pConfig->Set(QStringLiteral("lobbygametypeconfig"), config));
    QVERIFY(m_pConfig->Set(QStringLiteral("link_news"), news));
    QVERIFY(m_pConfig->Set(QStringLiteral("link_others"), others));

    // Attached before the model is built, so that a request sent from the constructor would be
    // recorded and fail the check below.
    QSignalSpy sent(m_Fixture.Lobby(), &CPluginInterfaceFunctions::signal_SendEvent);
    CLobbyMenuModel menu;
    QCOMPARE(Offered(menu), offered);
    QVERIFY(!menu.GetPB_Options()->IsCheckable());
    // The web pages are chosen a turn later, and only then ask for their link.
    if (!requested.isEmpty()) {
        // This holds for the others page too: in the row "all hidden, both links" the menu first
        // reports news and moves to entry 6 only after the event loop has turned.
        QCOMPARE(menu.GetActiveMenu(), int(LobbyEnums::MI_News));
        QVERIFY(WebSessionRequesters(sent).isEmpty());
    }
    SpinEventLoop();
    QCOMPARE(menu.GetActiveMenu(), active);
    QCOMPARE(WebSessionRequesters(sent), requested);
    // The active entry's button is the one checked, offered or not.
    QString checked(8, QLatin1Char('0'));
    // The entry number serves as the position, so active 2 gives "00100000".
    checked[active] = QLatin1Char('1');
    QCOMPARE(Checked(menu), checked);
}

void TestLobby2Models::menuClicks()
{
    QVERIFY(m_pConfig->Set(QStringLiteral("link_news"), NewsLink));
    QVERIFY(m_pConfig->Set(QStringLiteral("link_others"), OthersLink));
    CLobbyMenuModel menu;
    // Lets the work the constructor put off finish before the spies are attached, so that they
    // count only what the clicks cause.
    SpinEventLoop();
    QCOMPARE(menu.GetActiveMenu(), int(LobbyEnums::MI_Ringgames));
    QSignalSpy active(&menu, &CLobbyMenuDataModel::signal_ActiveMenuChanged);
    QSignalSpy sent(m_Fixture.Lobby(), &CPluginInterfaceFunctions::signal_SendEvent);

    menu.GetPB_TRNs()->clicked();
    QCOMPARE(menu.GetActiveMenu(), int(LobbyEnums::MI_TRNs));
    QCOMPARE(Checked(menu), QStringLiteral("00010000"));
    QCOMPARE(active.count(), 1);

    // Again on the active entry: no change, but the button stays checked.
    menu.GetPB_TRNs()->SetChecked(false);
    // The button was unchecked by hand just above, so this click has to check it again although
    // the active entry does not change and no signal is sent.
    menu.GetPB_TRNs()->clicked();
    QCOMPARE(active.count(), 1);
    QCOMPARE(Checked(menu), QStringLiteral("00010000"));

    // News asks for its link at every click, emptying the one shown first.
    CLobbyDataController* pData = m_Fixture.Lobby()->GetDataController();
    pData->SetLinkNews(QStringLiteral("http://127.0.0.1:29180/news?s=old"));
    menu.GetPB_News()->clicked();
    // No event loop turn lies between click and check: the old link has to be gone as soon as the
    // click returns.
    QVERIFY(pData->GetLinkNews().isEmpty());
    // Clicked again while the room has not answered: the link is emptied
    // again, and the one request still waiting stands for both.
    pData->SetLinkNews(QStringLiteral("http://127.0.0.1:29180/news?s=old"));
    menu.GetPB_News()->clicked();
    QVERIFY(pData->GetLinkNews().isEmpty());
    QCOMPARE(menu.GetActiveMenu(), int(LobbyEnums::MI_News));
    QCOMPARE(WebSessionRequesters(sent), (QList<quint32>{17}));
    menu.GetPB_Others()->clicked();
    // The unanswered news request does not hold this one back: a waiting request stands in only
    // for later ones of the same page.
    QCOMPARE(WebSessionRequesters(sent), (QList<quint32>{17, 18}));
    QCOMPARE(Checked(menu), QStringLiteral("00000010"));

    // Options is never checkable, yet asked to be checked for its value.
    menu.SetActiveMenu(LobbyEnums::MI_Options);
    QVERIFY(!menu.GetPB_Options()->IsCheckable());
    QCOMPARE(Checked(menu), QStringLiteral("00000001"));
    // Any value is stored; one outside the entries checks none.
    menu.SetActiveMenu(42);
    QCOMPARE(menu.GetActiveMenu(), 42);
    QCOMPARE(Checked(menu), QStringLiteral("00000000"));
}

void TestLobby2Models::menuOptions()
{
    CLobbyMenuModel menu;
    SpinEventLoop();
    // Done before the spy on the active menu exists, so that its count covers the options click
    // alone.
    menu.GetPB_SNGs()->clicked();
    QSignalSpy active(&menu, &CLobbyMenuDataModel::signal_ActiveMenuChanged);
    QSignalSpy shown(COptionsDialogManager::GetInstance(), &COptionsDialogManager::signal_ShowDialog);
    // The lobby has to be created before the click, because its widget is the argument expected in
    // the dialog signal.
    m_Fixture.Lobby()->CreateLobby();
    menu.GetPB_Options()->clicked();
    QCOMPARE(shown.count(), 1);
    QCOMPARE(shown.at(0).at(0).value<QWidget*>(), m_Fixture.Lobby()->GetLobbyIF()->GetWidget());
    // A click on options only opens the dialog, so sit-and-goes stays active and checked. Options
    // becomes the active entry only when SetActiveMenu is called with it, as in menuClicks.
    QCOMPARE(active.count(), 0);
    QCOMPARE(menu.GetActiveMenu(), int(LobbyEnums::MI_SNGs));
    QCOMPARE(Checked(menu), QStringLiteral("00001000"));
}

void TestLobby2Models::menuBuiltInsideTheControllerBlock()
{
    // A fresh controller block whose menu starts on the others page: the
    // menu is made while the block is, asks for the packet controller and
    // must neither build a second block nor send from the half-built one.
    const QString allHidden = QStringLiteral("{\"ringgame\": {\"visible\": false}, \"beam\": {\"visible\": false}, "
                                             "\"trn\": {\"visible\": false}, \"sng\": {\"visible\": false}}");
    QVERIFY(m_pConfig->Set(QStringLiteral("lobbygametypeconfig"), allHidden));
    QVERIFY(m_pConfig->Set(QStringLiteral("link_others"), OthersLink));
    // The running lobby was started before these rows were set, so it is stopped and started again
    // to build its menu from them.
    m_Fixture.Stop();
    CPokerLobbyInterface& lobby = m_Fixture.Start();
    QSignalSpy sent(&lobby, &CPluginInterfaceFunctions::signal_SendEvent);
    CLobbyDataController* pData = lobby.GetDataController();
    CLobbyPacketController* pPackets = lobby.GetPacketController();
    QVERIFY(pData && pPackets);
    // The choice of the others page is still outstanding here; seeing it already would mean that
    // it was made during construction.
    QCOMPARE(pData->GetMenuModel()->GetActiveMenu(), int(LobbyEnums::MI_News));
    SpinEventLoop();
    // The others page, asked for once the block stands, through the one block.
    QCOMPARE(pData->GetMenuModel()->GetActiveMenu(), int(LobbyEnums::MI_Others));
    QCOMPARE(WebSessionRequesters(sent), QList<quint32>{18});
    // The same pointers as before the event loop turned show that the late request did not replace
    // the block.
    QCOMPARE(lobby.GetDataController(), pData);
    QCOMPARE(lobby.GetPacketController(), pPackets);
}

void TestLobby2Models::userInfoVisibility_data()
{
    QTest::addColumn<bool>("loggedIn");
    QTest::addColumn<bool>("playMoneyRoom");
    QTest::addColumn<bool>("points");
    QTest::addColumn<bool>("showPlayMoney");
    for (int bits = 0; bits < 16; ++bits) {
        // Each bit is one condition, so the 16 numbers cover every combination. For example 5,
        // binary 0101, is a logged-in user in a real-money room with points on and the play
        // balance off.
        const bool loggedIn = bits & 1, playMoneyRoom = bits & 2, points = bits & 4, showPlayMoney = bits & 8;
        QTest::addRow("%s, %s, points %s, play balance %s", loggedIn ? "logged in" : "visitor",
                      playMoneyRoom ? "play-money room" : "real-money room", points ? "on" : "off",
                      showPlayMoney ? "on" : "off")
            << loggedIn << playMoneyRoom << points << showPlayMoney;
    }
}

void TestLobby2Models::userInfoVisibility()
{
    QFETCH(bool, loggedIn);
    QFETCH(bool, playMoneyRoom);
    QFETCH(bool, points);
    QFETCH(bool, showPlayMoney);
    QVERIFY(m_pConfig->Set(QStringLiteral("moneytype"), QLatin1String(playMoneyRoom ? "1" : "0")));
    QVERIFY(m_pConfig->Set(QStringLiteral("pokerpoints"), QLatin1String(points ? "true" : "false")));
    QVERIFY(m_pConfig->Set(QStringLiteral("showplaymoneybalance"), QLatin1String(showPlayMoney ? "true" : "false")));
    QVERIFY(m_pConfig->Set(QStringLiteral("link_signup"), QString()));
    QVERIFY(m_pConfig->Set(QStringLiteral("link_cashier"), QStringLiteral("http://127.0.0.1:29180/account/cashier")));
    // An existing instance may have been made under another "moneytype", so it is dropped, and the
    // next line makes a new one and confirms the kind of room before anything relies on it.
    if (CCasinoInfo::IsExisting())
        CCasinoInfo::DestroyInstance();
    QCOMPARE(CCasinoInfo::GetInstance()->IsPlaymoneyOnly(), playMoneyRoom);
    if (loggedIn)
        CUserInfo::GetInstance()->SetLoggedIn(QStringLiteral("zed"));

    CLobbyUserInfoModel model;
    // The sign-up link was set empty and the cashier link was not, which is what hides the one
    // button and shows the other.
    QVERIFY(!model.GetPB_SignUp()->IsVisible());
    QVERIFY(model.GetPB_Cashier()->IsVisible());
    for (CModelBase* always :
         std::initializer_list<CModelBase*>{model.GetPB_BuddyList(), model.GetPB_Login(), model.GetLB_Nickname(),
                                            model.GetLB_PlayMoneyHeader(), model.GetLB_PlayMoneyValue()})
        QVERIFY(always->IsVisible());
    QCOMPARE(model.GetLB_RealMoneyHeader()->IsVisible(), !playMoneyRoom);
    QCOMPARE(model.GetLB_RealMoneyValue()->IsVisible(), !playMoneyRoom);
    QCOMPARE(model.GetLB_PokerPointsHeader()->IsVisible(), points && !playMoneyRoom);
    QCOMPARE(model.GetLB_PokerPointsValue()->IsVisible(), points && !playMoneyRoom);
    // A play-money room shows play points whenever points are on; a real-money room also needs the
    // play balance switched on. With points on and the balance off, a real-money room shows poker
    // points but no play points.
    QCOMPARE(model.GetLB_PlayPointsHeader()->IsVisible(), points && (playMoneyRoom || showPlayMoney));
    QCOMPARE(model.GetLB_PlayPointsValue()->IsVisible(), points && (playMoneyRoom || showPlayMoney));
    QCOMPARE(model.GetLB_Nickname()->GetTranslatedText(), loggedIn ? QStringLiteral("zed") : QString());

    // Logging in or out later changes no visibility; Reset neither.
    CUserInfo::GetInstance()->SetLoggedIn(loggedIn ? QString() : QStringLiteral("zed"));
    model.Reset();
    QCOMPARE(model.GetLB_RealMoneyValue()->IsVisible(), !playMoneyRoom);
    QCOMPARE(model.GetLB_PlayPointsValue()->IsVisible(), points && (playMoneyRoom || showPlayMoney));
}

void TestLobby2Models::userInfoTexts()
{
    CUserInfo* pUser = CUserInfo::GetInstance();
    pUser->SetAccountCurrency(GlobalDefines::MONEYTYPE_DOLLAR);
    // Set before the model exists, so the first comparison shows that the constructor fills the
    // label without waiting for a change signal.
    pUser->SetRealMoney(125000);
    CLobbyUserInfoModel model;
    QCOMPARE(model.GetLB_RealMoneyValue()->GetTranslatedText(),
             Globals::MoneyToString(GlobalDefines::MONEYTYPE_DOLLAR, 125000, true));
    QSignalSpy real(model.GetLB_RealMoneyValue(), &CModelLabel::signal_propTextChanged);
    pUser->SetRealMoney(125150);
    QCOMPARE(model.GetLB_RealMoneyValue()->GetTranslatedText(),
             Globals::MoneyToString(GlobalDefines::MONEYTYPE_DOLLAR, 125150, true));
    // One change of the amount gives exactly one text change.
    QCOMPARE(real.count(), 1);
    pUser->SetPlayMoney(1234567);
    QCOMPARE(model.GetLB_PlayMoneyValue()->GetTranslatedText(),
             Globals::MoneyToString(GlobalDefines::MONEYTYPE_PLAY, 1234567, true));
    // The two amounts differ, so labels fed from the wrong account would be noticed: RM belongs to
    // poker points, PM to play points.
    pUser->SetPointsRM(42);
    pUser->SetPointsPM(1500);
    QCOMPARE(model.GetLB_PokerPointsValue()->GetTranslatedText(),
             Globals::MoneyToString(GlobalDefines::MONEYTYPE_POINTS, 42, true));
    QCOMPARE(model.GetLB_PlayPointsValue()->GetTranslatedText(),
             Globals::MoneyToString(GlobalDefines::MONEYTYPE_POINTS, 1500, true));

    // A nickname is a fixed text as it stands, markup and placeholders too.
    const QString nick = QStringLiteral("<b>#x#</b>");
    pUser->SetLoggedIn(nick);
    QCOMPARE(model.GetLB_Nickname()->GetTranslatedText(), nick);
    // An empty key shows that the name was not taken for something to translate.
    QVERIFY(model.GetLB_Nickname()->GetTranslationKey().isEmpty());
    pUser->SetLoggedIn(QString());
    QVERIFY(model.GetLB_Nickname()->GetTranslatedText().isEmpty());
    // The headers keep their translations.
    QCOMPARE(model.GetLB_RealMoneyHeader()->GetTranslationKey(), QStringLiteral("BANKROLL"));
    QCOMPARE(model.GetLB_RealMoneyHeader()->GetTranslationArea(), QStringLiteral("CORE"));
}

void TestLobby2Models::cashierReload_data()
{
    QTest::addColumn<QString>("seconds");
    QTest::addColumn<int>("interval");
    // The configured value is in seconds, the timer's interval in milliseconds.
    QTest::newRow("30") << QStringLiteral("30") << 30000;
    // Seconds whose milliseconds pass the timer's range wait a day.
    QTest::newRow("beyond a day") << QStringLiteral("5000000") << 86400000;
    // An expected interval of 0 means that the timer must not run at all, not that it fires
    // without pause. Negative seconds are treated alike.
    QTest::newRow("0") << QStringLiteral("0") << 0;
    QTest::newRow("-5") << QStringLiteral("-5") << 0;
}

void TestLobby2Models::cashierReload()
{
    QFETCH(QString, seconds);
    QFETCH(int, interval);
    QVERIFY(m_pConfig->Set(QStringLiteral("cashierreload"), seconds));
    CLobbyUserInfoModel model;
    QTimer* timer = model.GetTReloadCashier();
    // Nobody is logged in yet, so building the model must not start the timer.
    QVERIFY(!timer->isActive());

    CUserInfo::GetInstance()->SetLoggedIn(QStringLiteral("zed"));
    QuietTheLobbysOwnModel();
    // The lobby asks once for the login itself.
    SpinEventLoop();
    QSignalSpy sent(m_Fixture.Lobby(), &CPluginInterfaceFunctions::signal_SendEvent);
    QCOMPARE(timer->isActive(), interval > 0);
    if (interval > 0) {
        QCOMPARE(timer->interval(), interval);
        QVERIFY(!timer->isSingleShot());
        // More than one round is needed to show that the timer goes on asking. The loop turns
        // after each expiry, so every request is counted by itself.
        for (int tick = 1; tick <= 3; ++tick) {
            Expire(timer);
            SpinEventLoop();
            QCOMPARE(Count(sent, "RQCI"), tick);
        }
    }
    SpinEventLoop();
    QCOMPARE(Count(sent, "RQCI"), interval > 0 ? 3 : 0);

    // Logged out: no more requests.
    const int id = timer->timerId();
    // The id was read before this call, because a stopped timer no longer has it. The event sent
    // below imitates an expiry that was already under way at logout, and it must cause no request.
    // Rows without a running timer have no valid id and skip that step.
    CUserInfo::GetInstance()->SetLoggedIn(QString());
    QVERIFY(!timer->isActive());
    if (id > 0) {
        QTimerEvent late(id);
        QCoreApplication::sendEvent(timer, &late);
    }
    SpinEventLoop();
    QCOMPARE(Count(sent, "RQCI"), interval > 0 ? 3 : 0);
}

void TestLobby2Models::cashierReloadEndsWithTheModel()
{
    QVERIFY(m_pConfig->Set(QStringLiteral("cashierreload"), QStringLiteral("30")));
    // The login comes before the model here, unlike in cashierReload, so the constructor itself
    // has to start the timer for a user who is already logged in.
    CUserInfo::GetInstance()->SetLoggedIn(QStringLiteral("zed"));
    QuietTheLobbysOwnModel();
    SpinEventLoop();
    auto* model = new CLobbyUserInfoModel;
    // QPointer becomes null when its object is destroyed, which lets the test check after the
    // delete that the timer went with the model.
    QPointer<QTimer> timer = model->GetTReloadCashier();
    QVERIFY(timer->isActive());
    QSignalSpy sent(m_Fixture.Lobby(), &CPluginInterfaceFunctions::signal_SendEvent);
    delete model;
    QVERIFY(timer.isNull());
    // The user's signals reach no model that has gone.
    CUserInfo::GetInstance()->SetRealMoney(777);
    CUserInfo::GetInstance()->SetPointsPM(3);
    SpinEventLoop();
    QCOMPARE(Count(sent, "RQCI"), 0);
}

void TestLobby2Models::loginButton()
{
    CLobbyUserInfoModel model;
    {
        // Limited to this block, so that the visitor's packet is not counted in the second half.
        QSignalSpy sent(m_Fixture.Lobby(), &CPluginInterfaceFunctions::signal_SendEvent);
        model.GetPB_Login()->clicked();
        SpinEventLoop();
        // Compares all recorded events, so the login request must be the only thing a visitor's
        // click sends.
        QCOMPARE(Tags(Events(sent)), QStringList{QStringLiteral("P2ME/LGND")});
    }
    CUserInfo::GetInstance()->SetLoggedIn(QStringLiteral("zed"));
    // The lobby sends a request of its own after a login. It has to be out before the next spy is
    // made, or the expected count of 0 would fail.
    SpinEventLoop();
    QSignalSpy sent(m_Fixture.Lobby(), &CPluginInterfaceFunctions::signal_SendEvent);
    // The same button sends nothing once the user is logged in.
    model.GetPB_Login()->clicked();
    SpinEventLoop();
    QCOMPARE(sent.count(), 0);
}

// The moc output is included below because the Q_OBJECT class is defined in this source file and
// not in a header.
QTEST_MAIN(TestLobby2Models)
#include "tst_lobby2models.moc"
