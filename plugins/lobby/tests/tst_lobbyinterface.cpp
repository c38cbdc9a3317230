// The lobby plug-in object and its lobby window, linked in: the lobby type,
// the events it sends to the other plug-ins, the first and later
// connections, the quit question and the menu bar.
#include "CConfig.h"
#include "CDynamicWidget.h"
#include "CEventAfterLogin.h"
#include "CLobbyIF.h"
#include "CMenu.h"
#include "CMenuManager.h"
#include "CPokerLobbyInterface.h"
#include "CSettings.h"
#include "CUserInfo.h"
#include "LobbyFixture.h"
#include "LobbyTestSetup.h"
#include "MenuDefines.h"
#include "SignalHelpers.h"
#include "WindowPaintHold.h"

#include <QMenuBar>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>

using namespace LobbyTestSetup;

namespace {
// Upper limit in milliseconds for the waits below, and also the login timeout given to
// CEventAfterLogin.
constexpr int WaitMs = 5000;

using Types = QList<CPokerLobbyInterface::ELobbyType>;

// Null before the lobby window is made and again after it was closed, so the tests can use it for
// both questions.
QWidget* LobbyWindow(CPokerLobbyInterface& lobby)
{
    return lobby.GetLobbyIF() ? lobby.GetLobbyIF()->GetWidget() : nullptr;
}
} // namespace

// Lets QVariant, and with it the test data table, hold a list of lobby types. It has to stand
// outside the namespace because it specialises a Qt template.
Q_DECLARE_METATYPE(Types)

class TestLobbyInterface : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void cleanupTestCase();

    void convertLobbyType_data();
    void convertLobbyType();
    void chooseLobbyType_data();
    void chooseLobbyType();
    void setLobbyTypeOnlyAllowed();

    void internalEvents_data();
    void internalEvents();
    void webSessionRequest();

    void connectionEstablished_data();
    void connectionEstablished();
    void laterConnectionLeavesWindowAlone();

    void quitQuestion_data();
    void quitQuestion();

    void menuBarOwnedByLobbyWindow();
    void lobbyOpenEvent();
    void lobbyEnumsMadeByQml();

private:
    CLobbyFixture m_Fixture;

    // Started by each test itself and not in an init, because some tests must set the
    // configuration, the setting or the login first.
    CPokerLobbyInterface& StartLobby() { return m_Fixture.Start(); }
};

void TestLobbyInterface::initTestCase()
{
    QVERIFY(m_Fixture.Open());
    // A static value that holds for the whole run. It limits how long an event may wait for the
    // login.
    CEventAfterLogin::SetWaitTimeout(WaitMs);
}

void TestLobbyInterface::cleanup()
{
    // The lobby stops first, so the configuration is put back when no lobby is running and the
    // next start reads it.
    m_Fixture.Stop();
    // The window tests look at the widget lobby, the shipped first choice.
    QVERIFY(TestStores::SetConfig(QStringLiteral("pokerlobbytype"), QStringLiteral("classic;quick;qml")));
}

void TestLobbyInterface::cleanupTestCase()
{
    // The menu manager is a singleton that outlives the lobbies of the tests. It goes before the
    // fixture closes, and the event loop runs once in between for what is still queued.
    CMenuManager::DestroyInstance();
    SpinEventLoop();
    m_Fixture.Close();
}

void TestLobbyInterface::convertLobbyType_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<Types>("expected");
    using L = CPokerLobbyInterface;
    // The list follows the order of the words in the text; an empty text gives the four types in
    // the order of their values.
    QTest::newRow("empty: all four") << QString() << Types{L::LT_QML, L::LT_Classic, L::LT_Quick, L::LT_QML2};
    // "qml2" begins with "qml", so the longer word has to be tried first. Otherwise this row would
    // give LT_QML.
    QTest::newRow("qml2 before qml") << "qml2,classic" << Types{L::LT_QML2, L::LT_Classic};
    QTest::newRow("any case, any separator") << "Classic;QUICK" << Types{L::LT_Classic, L::LT_Quick};
    // A text without a known word still gives one type, so the caller has a first entry to start
    // with.
    QTest::newRow("no known word") << "widgets" << Types{L::LT_QML};
    // One character after a found word is passed over as its separator. After "classic" that is
    // the "q", and the remaining "ml" is no word.
    QTest::newRow("no separator eats a letter") << "classicqml" << Types{L::LT_Classic};
    QTest::newRow("named twice, listed twice") << "qml qml" << Types{L::LT_QML, L::LT_QML};
    QTest::newRow("words among others") << "x quick y" << Types{L::LT_Quick};
}

void TestLobbyInterface::convertLobbyType()
{
    QFETCH(QString, text);
    QFETCH(Types, expected);
    // Filled beforehand to show that the old content is replaced and not added to.
    Types list{CPokerLobbyInterface::LT_QML2};
    CPokerLobbyInterface::ConvertLobbyType(list, text);
    QCOMPARE(list, expected);
}

void TestLobbyInterface::chooseLobbyType_data()
{
    QTest::addColumn<QString>("configured");
    QTest::addColumn<QString>("setting");
    QTest::addColumn<int>("expected");
    // The numbers are the enum's values, with 3 for QML2. Without a setting the first configured
    // type wins.
    QTest::newRow("first configured") << "qml2,classic" << QString() << 3;
    // The setting beats the order of the configuration, and its case does not matter.
    QTest::newRow("setting among configured") << "qml2,classic" << "Classic" << 1;
    // A type that is not configured is passed over, and the choice falls back to the first
    // configured one.
    QTest::newRow("setting not configured") << "qml2,classic" << "quick" << 3;
    QTest::newRow("all allowed, foreign setting") << QString() << "widgets" << 0;
    QTest::newRow("all allowed, setting") << QString() << "quick" << 2;
}

void TestLobbyInterface::chooseLobbyType()
{
    QFETCH(QString, configured);
    QFETCH(QString, setting);
    QFETCH(int, expected);
    // Configuration and setting are both written before the start, because the type is chosen
    // there and kept until the next one.
    QVERIFY(TestStores::SetConfig(QStringLiteral("pokerlobbytype"), configured));
    CSettings::GetInstance()->SetPokerLobbyType(setting, nullptr, false);
    QCOMPARE(int(StartLobby().GetLobbyType()), expected);
    // The settings are shared by the whole process, so the choice is cleared for the tests that
    // follow.
    CSettings::GetInstance()->SetPokerLobbyType(QString(), nullptr, false);
}

void TestLobbyInterface::setLobbyTypeOnlyAllowed()
{
    QVERIFY(TestStores::SetConfig(QStringLiteral("pokerlobbytype"), QStringLiteral("classic,qml2")));
    CSettings::GetInstance()->SetPokerLobbyType(QString(), nullptr, false);
    CPokerLobbyInterface& lobby = StartLobby();
    // A type outside the configuration is refused without touching the setting, which the next
    // line finds still empty.
    lobby.SetLobbyType(CPokerLobbyInterface::LT_Quick);
    QCOMPARE(CSettings::GetInstance()->GetPokerLobbyType(), QString());
    lobby.SetLobbyType(CPokerLobbyInterface::LT_QML2);
    QCOMPARE(CSettings::GetInstance()->GetPokerLobbyType(), QStringLiteral("qml2"));
    // The type in use waits for the next start.
    QCOMPARE(lobby.GetLobbyType(), CPokerLobbyInterface::LT_Classic);
    CSettings::GetInstance()->SetPokerLobbyType(QString(), nullptr, false);
}

void TestLobbyInterface::internalEvents_data()
{
    QTest::addColumn<int>("call");
    QTest::addColumn<QString>("group");
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<bool>("needLogin");
    // The table number 0x01020304 is sent with its lowest byte first, as 04 03 02 01. A further
    // byte follows that differs between opening a table and taking a seat, and then the last one.
    QTest::newRow("open table") << 0 << "PKRT" << QByteArray::fromHex("0403020101ff") << false;
    // The last byte is the seat, here 7. In the row below, 255 goes out as ff and stands for any
    // seat.
    QTest::newRow("seat me") << 1 << "PKRT" << QByteArray::fromHex("0403020104" "07") << true;
    QTest::newRow("seat me, any seat") << 2 << "PKRT" << QByteArray::fromHex("0403020104ff") << true;
    QTest::newRow("buddy list") << 3 << "BLST" << QByteArray() << true;
}

void TestLobbyInterface::internalEvents()
{
    QFETCH(int, call);
    QFETCH(QString, group);
    QFETCH(QByteArray, data);
    QFETCH(bool, needLogin);
    CPokerLobbyInterface& lobby = StartLobby();
    QWidget parent;
    // Connected before the call, as the event for opening a table is sent at once.
    QSignalSpy sent(&lobby, &CPluginInterfaceFunctions::signal_SendEvent);
    switch (call) {
    case 0:
        lobby.OpenTable(0x01020304, &parent);
        break;
    case 1:
        lobby.SeatMe(0x01020304, 7, &parent);
        break;
    case 2:
        lobby.SeatMe(0x01020304, 255, &parent);
        break;
    default:
        lobby.OpenBuddyList(&parent);
        break;
    }
    const QString tags = group + QStringLiteral("/OPEN");
    if (needLogin) {
        // Logged out: the login window is asked for, the event waits.
        SpinEventLoop();
        // Exactly one event so far: the request for the login window. The real event must not go
        // out before the login.
        QCOMPARE(Tags(Events(sent)), QStringList{QStringLiteral("P2ME/LGND")});
        CUserInfo::GetInstance()->SetLoggedIn(QStringLiteral("demo"));
        // The login releases the waiting event, possibly after a turn of the event loop, so this
        // waits for it.
        QTRY_VERIFY_WITH_TIMEOUT(Tags(Events(sent)).contains(tags), WaitMs);
    } else {
        QCOMPARE(Tags(Events(sent)), QStringList{tags});
    }
    // The waiting event is sent once, not again with each change of the login state.
    QCOMPARE(Tags(Events(sent)).count(tags), 1);
    CEvent e;
    // The login request is in the same list, so the event is picked by its group before the fields
    // are compared.
    for (const CEvent& each : Events(sent)) {
        if (each.Tag1Text() == group)
            e = each;
    }
    QCOMPARE(e.data, data);
    QCOMPARE(int(e.moduleID), 0);
    QCOMPARE(e.targetID, 0u);
    // The widget passed to the call travels as the event's object, so the receiver knows which
    // window to open over.
    QCOMPARE(e.object.data(), static_cast<QObject*>(&parent));
}

void TestLobbyInterface::webSessionRequest()
{
    CPokerLobbyInterface& lobby = StartLobby();
    QSignalSpy sent(&lobby, &CPluginInterfaceFunctions::signal_SendEvent);
    lobby.slot_RequestLinkSession(QString(), 17);
    // An empty address is dropped without a request.
    QCOMPARE(sent.count(), 0);
    lobby.slot_RequestLinkSession(QStringLiteral("http://x/%SESSION%"), 17);
    QCOMPARE(Tags(Events(sent)), QStringList{QStringLiteral("P2ME/RSRV")});
    // The address follows its length in two bytes, lowest first: 18 characters are 12 00 in hex.
    // The placeholder for the session is sent as it is, not filled in here.
    const QByteArray payload = QByteArray("RWI2") + QByteArray::fromHex("1200") + "http://x/%SESSION%";
    // endsWith leaves open what stands in front of this part of the request.
    QVERIFY(Events(sent).constFirst().data.endsWith(payload));
}

void TestLobbyInterface::connectionEstablished_data()
{
    QTest::addColumn<bool>("loggedIn");
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("loginAsked");
    QTest::addColumn<bool>("shown");
    // Login and window depend on different things: the window is shown on the first connection,
    // while the login is asked for on the first connection if the user is logged out.
    QTest::newRow("first, logged out") << false << 1 << true << true;
    QTest::newRow("first, logged in") << true << 1 << false << true;
    QTest::newRow("second, logged out") << false << 2 << false << false;
    QTest::newRow("second, logged in") << true << 2 << false << false;
}

void TestLobbyInterface::connectionEstablished()
{
    QFETCH(bool, loggedIn);
    QFETCH(int, count);
    QFETCH(bool, loginAsked);
    QFETCH(bool, shown);
    // The login comes before the start, so the lobby finds the user logged in when the connection
    // arrives.
    if (loggedIn)
        CUserInfo::GetInstance()->SetLoggedIn(QStringLiteral("demo"));
    CPokerLobbyInterface& lobby = StartLobby();
    QSignalSpy sent(&lobby, &CPluginInterfaceFunctions::signal_SendEvent);
    QSignalSpy connected(&lobby, &CPokerLobbyInterface::signal_ConnectEstablished);
    // The start's hold: a window shown just before the login window waits
    // for it to paint.
    WindowPaintHold::Begin();
    lobby.ConnectionEstablished(quint16(count));
    SpinEventLoop();
    QCOMPARE(Tags(Events(sent)).count(QStringLiteral("P2ME/LGND")), loginAsked ? 1 : 0);
    QCOMPARE(connected.count(), 1);
    // Every connection makes the window; only the first shows it.
    QVERIFY(LobbyWindow(lobby));
    QCOMPARE(LobbyWindow(lobby)->isVisible(), shown);
    // A held window is visible but does not paint. The hold applies in the one row that asks for
    // the login; in the others the window has its updates on.
    QCOMPARE(LobbyWindow(lobby)->window()->updatesEnabled(), !loginAsked);
    // The filter panel of a held lobby is made when the hold ends, before
    // the lobby paints; a lobby that paints at once has it at once.
    QWidget* pFilterFrame = LobbyWindow(lobby)->window()->findChild<QWidget*>(QStringLiteral("F_Filter"));
    QVERIFY(pFilterFrame);
    const auto filterMade = [pFilterFrame] { return pFilterFrame->findChild<CDynamicWidget*>() != nullptr; };
    QCOMPARE(filterMade(), !loginAsked);
    // Ends the hold as the painted login window would. The checks after it are the same for all
    // four rows: updates on and the filter panel made.
    WindowPaintHold::End();
    QVERIFY(LobbyWindow(lobby)->window()->updatesEnabled());
    QVERIFY(filterMade());
}

void TestLobbyInterface::laterConnectionLeavesWindowAlone()
{
    CPokerLobbyInterface& lobby = StartLobby();
    QSignalSpy sent(&lobby, &CPluginInterfaceFunctions::signal_SendEvent);
    lobby.ConnectionEstablished(1);
    QPointer<QWidget> pWindow = LobbyWindow(lobby);
    QVERIFY(pWindow && pWindow->isVisible());
    // Hidden by hand, so a later connection that showed the window again would be noticed.
    pWindow->hide();
    lobby.ConnectionEstablished(2);
    lobby.ConnectionEstablished(3);
    SpinEventLoop();
    // The same window must be kept; a new one would lose what the user had set up in it.
    QCOMPARE(LobbyWindow(lobby), pWindow.data());
    QVERIFY(!pWindow->isVisible());
    // The login window and the client texts, both on the first connection.
    QCOMPARE(Tags(WithoutListSelections(Events(sent))),
             (QStringList{QStringLiteral("P2ME/LGND"), QStringLiteral("P2ME/RSRV")}));
}

void TestLobbyInterface::quitQuestion_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("quits");
    QTest::newRow("yes") << "PB_MBYes" << true;
    QTest::newRow("no") << "PB_MBNo" << false;
}

void TestLobbyInterface::quitQuestion()
{
    QFETCH(QString, button);
    QFETCH(bool, quits);
    CPokerLobbyInterface& lobby = StartLobby();
    lobby.ConnectionEstablished(1);
    QPointer<QWidget> pWindow = LobbyWindow(lobby);
    QVERIFY(pWindow && pWindow->isVisible());
    // Created after the connection, so the login request is not counted and an empty list means
    // that nothing was asked of the other plug-ins.
    QSignalSpy sent(&lobby, &CPluginInterfaceFunctions::signal_SendEvent);

    // The window's close button asks; the window stays until answered.
    pWindow->close();
    // The question appears through the event loop, not inside close(), so the test waits for its
    // button.
    QTRY_VERIFY_WITH_TIMEOUT(MessageBoxButton(qPrintable(button)), WaitMs);
    QVERIFY(pWindow && pWindow->isVisible());
    QVERIFY(lobby.GetLobbyIF());
    QCOMPARE(sent.count(), 0);

    MessageBoxButton(qPrintable(button))->click();
    if (quits) {
        // The guarded pointer turns null when the window is really deleted, which is more than
        // being closed or hidden.
        QTRY_VERIFY_WITH_TIMEOUT(!pWindow, WaitMs);
        QVERIFY(!lobby.GetLobbyIF());
        QTRY_COMPARE_WITH_TIMEOUT(Tags(Events(sent)), QStringList{QStringLiteral("P2ME/RSHD")}, WaitMs);
    } else {
        QTRY_VERIFY_WITH_TIMEOUT(!ShownWindow("messagebox"), WaitMs);
        // One more turn of the event loop, so that a quit still queued after "No" would show in
        // the checks below.
        SpinEventLoop();
        QVERIFY(pWindow && pWindow->isVisible());
        QVERIFY(lobby.GetLobbyIF());
        QCOMPARE(sent.count(), 0);
    }
}

void TestLobbyInterface::menuBarOwnedByLobbyWindow()
{
    // Fetched before a lobby exists, and guarded so that the test notices if the bar is deleted
    // along with a window.
    QPointer<QMenuBar> pBar = CMenuManager::GetInstance()->GetMenuBar();
    QVERIFY(pBar);
    CPokerLobbyInterface& lobby = StartLobby();
    lobby.ConnectionEstablished(1);
    QPointer<QWidget> pWindow = LobbyWindow(lobby);
    QVERIFY(pWindow);
    // The promotion frame wraps the form: the bar sits in the window.
    QCOMPARE(pBar->window(), pWindow->window());
    QVERIFY(pBar->isVisible());
    // The account and options menus open their windows over the lobby.
    for (const QString& name : {MenuDefines::str_MENU_MYACCOUNT, MenuDefines::str_MENU_OPTIONS}) {
        // The menus keep a guarded pointer to the lobby window as a parameter. They find null
        // rather than a dead window once the lobby is closed.
        const QVariant parameter = CMenuManager::GetInstance()->GetMenu(name)->GetParameter(QStringLiteral("widgetpointer"));
        QVERIFY(parameter.canConvert<QPointer<QWidget>>());
        QCOMPARE(parameter.value<QPointer<QWidget>>().data(), pWindow.data());
    }

    // A closed lobby gives the bar back, and the next lobby takes it.
    lobby.CloseLobby();
    QVERIFY(!pWindow);
    QVERIFY(pBar);
    // Deleting a widget deletes its children. The bar survives because it is taken out of the
    // window first and is left without a parent.
    QVERIFY(!pBar->parent());
    // The second connection makes a window without showing it; the bar moves into it all the same.
    lobby.ConnectionEstablished(2);
    QVERIFY(LobbyWindow(lobby));
    QCOMPARE(pBar->window(), LobbyWindow(lobby)->window());
    // Shutting down has to release the bar just as closing the lobby does.
    lobby.Shutdown();
    QVERIFY(pBar);
    QVERIFY(!pBar->parent());
}

void TestLobbyInterface::lobbyOpenEvent()
{
    CPokerLobbyInterface& lobby = StartLobby();
    QWidget table;
    CEvent fromServer("LOBB", "OPEN", 0, 0, QByteArray(), &table);
    // The same event with the server as its origin must not open a window: opening the lobby is
    // left to the other plug-ins.
    fromServer.origin = EEventOrigin::Server;
    lobby.ReceiveEvent(fromServer);
    QVERIFY(!lobby.GetLobbyIF());

    // Built without naming an origin, this one is accepted. It makes and shows the lobby without a
    // connection having been reported.
    lobby.ReceiveEvent(CEvent("LOBB", "OPEN", 0, 0, QByteArray(), &table));
    QVERIFY(lobby.GetLobbyIF());
    QVERIFY(LobbyWindow(lobby)->isVisible());
}

void TestLobbyInterface::lobbyEnumsMadeByQml()
{
    // Init() registered the module: QML pages make an object of it.
    QQmlEngine engine;
    QQmlComponent component(&engine);
    // The source is given as text, so no file has to be loaded; the type is found through the
    // engine-wide registration alone.
    component.setData("import LobbyEnums 1.0\nLobbyEnums {}", QUrl());
    std::unique_ptr<QObject> pEnums(component.create());
    QVERIFY2(pEnums, qPrintable(component.errorString()));
    QQmlComponent reader(&engine);
    reader.setData("import QtQml 2.15\nimport LobbyEnums 1.0\nQtObject { property int beams: LobbyEnums.MI_Beams }",
                   QUrl());
    std::unique_ptr<QObject> pReader(reader.create());
    QVERIFY2(pReader, qPrintable(reader.errorString()));
    // Read through an int property, so the check covers the number that QML pages see for the
    // name.
    QCOMPARE(pReader->property("beams").toInt(), int(2));
}

// Makes the application object and runs the tests; the moc output is included after it because the
// Q_OBJECT class is defined in this source file.
QTEST_MAIN(TestLobbyInterface)
#include "tst_lobbyinterface.moc"
