// The lobby plug-in as the core loads it: the module from the installation's
// plug-in folder through QPluginLoader, seen only through the plug-in
// interface.
#include "CMenuManager.h"
#include "CPluginInterface.h"
#include "LobbyTestSetup.h"
#include "SignalHelpers.h"

#include <QJsonObject>
#include <QMenuBar>
#include <QPluginLoader>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>

using namespace LobbyTestSetup;

// Two tests share one loaded module, so their order matters: the first loads it and checks what it
// says of itself, the second drives it through two connections and ends with its shutdown and
// unloading.
class TestLobbyPlugin : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void loadsAsTheLobby();
    void registersAndShowsTheLobbyOnce();

private:
    std::unique_ptr<CTestInstallation> m_pInstall;
    QPluginLoader m_Loader;
};

void TestLobbyPlugin::initTestCase()
{
    // Closing the last window would otherwise ask the application to quit while tests still run.
    QApplication::setQuitOnLastWindowClosed(false);
    m_pInstall = OpenEnglishInstallation();
    QVERIFY(m_pInstall);
    m_Loader.setFileName(QStringLiteral(KV_LOBBY_MODULE));
}

void TestLobbyPlugin::cleanupTestCase()
{
    CMenuManager::DestroyInstance();
    SpinEventLoop();
    TestStores::CloseAll();
}

void TestLobbyPlugin::loadsAsTheLobby()
{
    // The metadata is read without loading the module, so a wrong interface ID shows before its
    // code runs.
    QCOMPARE(m_Loader.metaData().value(QStringLiteral("IID")).toString(), QStringLiteral(KESTROVA_PLUGIN_IID));
    QVERIFY2(m_Loader.load(), qPrintable(m_Loader.errorString()));
    auto* pPlugin = qobject_cast<CPluginInterface*>(m_Loader.instance());
    QVERIFY(pPlugin);
    // This test knows the class only through the interface, so its name stands in for a type
    // check.
    QCOMPARE(pPlugin->metaObject()->className(), "CPokerLobbyInterface");
    QCOMPARE(int(pPlugin->GetModuleID()), 1);
    QCOMPARE(pPlugin->GetAuthor(), CPluginInterface::ExpectedAuthor());
    QCOMPARE(pPlugin->GetName(), QStringLiteral("PokerLobby"));
    QCOMPARE(pPlugin->GetVersion(), 11245u);
}

void TestLobbyPlugin::registersAndShowsTheLobbyOnce()
{
    auto* pPlugin = qobject_cast<CPluginInterface*>(m_Loader.instance());
    QVERIFY(pPlugin);
    // Both spies must exist before Init, or the first signals go uncounted.
    QSignalSpy registered(pPlugin, &CPluginInterfaceFunctions::signal_RegisterForEvent);
    QSignalSpy sent(pPlugin, &CPluginInterfaceFunctions::signal_SendEvent);
    pPlugin->Init();
    pPlugin->RegisterEvents();
    // Each key joins the two tags; an empty second tag leaves the slash at the end, as in "M2PE/".
    QStringList keys;
    for (const QList<QVariant>& arguments : registered)
        keys << arguments.at(0).toString() + QLatin1Char('/') + arguments.at(1).toString();
    QCOMPARE(keys, (QStringList{"M2PE/", "LOBB/", "TRNL/", "GLOB/TTXT", "GLOB/PWLS", "BEAM/"}));

    pPlugin->ConnectionEstablished(1);
    QPointer<CDynamicWidget> pWindow = ShownWindow("lobbymain");
    QVERIFY(pWindow);
    QMenuBar* pBar = CMenuManager::GetInstance()->GetMenuBar();
    QVERIFY(pBar && pBar->isVisible());
    QCOMPARE(pBar->window(), pWindow->window());
    pPlugin->ConnectionEstablished(2);
    SpinEventLoop();
    // The spy has run since before Init, so this list covers both connections together.
    QList<CEvent> events;
    for (const QList<QVariant>& arguments : sent)
        events << arguments.at(0).value<CEvent>();
    const QStringList tags = Tags(WithoutListSelections(events));
    // The login window and, on the first connection only, the client texts.
    QCOMPARE(tags, (QStringList{QStringLiteral("P2ME/LGND"), QStringLiteral("P2ME/RSRV")}));

    // The window must be gone on return, without an event loop turn, and the menu bar must have
    // left it first to outlive it.
    pPlugin->Shutdown();
    QVERIFY(!pWindow);
    QVERIFY(pBar && !pBar->parent());
    QVERIFY(m_Loader.unload());
}

QTEST_MAIN(TestLobbyPlugin)
#include "tst_lobbyplugin.moc"
