// The table plug-in as the core loads it: the module through QPluginLoader,
// seen only through the plug-in interface. Every event it posts is recorded
// and its packets decoded byte for byte.
#include "CCasinoInfo.h"
#include "CDynamicWidget.h"
#include "CEvent.h"
#include "CPacketLayerWrapper.h"
#include "CPluginInterface.h"
#include "CReceiveBudget.h"
#include "CSettings.h"
#include "CTableFixture.h"
#include "CUserInfo.h"
#include "SignalHelpers.h"
#include "TableEvents.h"
#include "TableInformationPacket.h"
#include "TestPacket.h"
#include "TurnBudget.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QGraphicsView>
#include <QHash>
#include <QJsonObject>
#include <QLabel>
#include <QPluginLoader>
#include <QPointer>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QThread>
#include <QTimer>

#include <functional>

namespace {

// One sent packet as "GROUP module target hex-payload".
QString Describe(const CEvent& e)
{
    if (QByteArray(e.tag1, 4) != "P2ME" || QByteArray(e.tag2, 4) != "RSRV")
        return e.Tag1Text() + QLatin1Char('/') + e.Tag2Text();
    CPacketLayerWrapper packet(e.data);
    QStringList parts;
    while (packet.GetNext())
        parts << QStringLiteral("%1 %2 %3 %4")
                     .arg(packet.GetGroup())
                     .arg(packet.GetModuleID())
                     .arg(packet.GetTargetID())
                     .arg(QString::fromLatin1(packet.GetPayloadData().toHex()));
    if (packet.HasError())
        parts << QStringLiteral("malformed");
    return parts.join(QLatin1Char(';'));
}

QString Hex(const QByteArray& bytes)
{
    return QString::fromLatin1(bytes.toHex());
}

QByteArray U32(quint32 v)
{
    QByteArray b(4, '\0');
    for (int i = 0; i < 4; ++i)
        b[i] = char((v >> (8 * i)) & 0xFF);
    return b;
}

// The shown message box's text, or empty.
QString ShownBoxText()
{
    for (QWidget* pWidget : QApplication::topLevelWidgets()) {
        auto* pWindow = qobject_cast<CDynamicWidget*>(pWidget);
        if (!pWindow || pWindow->GetComponentName() != QLatin1String("messagebox") || !pWindow->isVisible())
            continue;
        QStringList texts;
        for (QLabel* pLabel : pWindow->findChildren<QLabel*>())
            if (!pLabel->text().isEmpty())
                texts << pLabel->text();
        return texts.join(QLatin1Char('|'));
    }
    return QString();
}

void CloseBoxes()
{
    for (QWidget* pWidget : QApplication::topLevelWidgets())
        if (auto* pWindow = qobject_cast<CDynamicWidget*>(pWidget))
            if (pWindow->GetComponentName() == QLatin1String("messagebox"))
                pWindow->hide();
}

} // namespace

class TestTablePlugin : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void loadsAsTheTable();
    void registersFiveKeysInOrder();
    void dispatch_data();
    void dispatch();
    void connectFailureShowsTheReasonOnlyForItsWindow_data();
    void connectFailureShowsTheReasonOnlyForItsWindow();
    void reconnectsTablesOnlyOnASecondConnection();
    void lostConnectionMarksEveryTableAtOnce();
    void leaveLostWithTheConnectionIsAskedAgain();
    void openedTableShowsAndShutdownDeletesIt();
    void newHandsOfTablesInStepTakeATurnEach();
    void floodBehindANewHandCountsAndGoesInPasses();
    void leftTableSavesItsLastHand();

private:
    QStringList Run(const QList<CEvent>& events);

    std::unique_ptr<CTableTestEnvironment> m_pEnv;
    QPluginLoader m_Loader;
    CPluginInterface* m_pPlugin = nullptr;
};

void TestTablePlugin::initTestCase()
{
    QApplication::setQuitOnLastWindowClosed(false);
    CEvent::RegisterMetaType();
    m_pEnv.reset(new CTableTestEnvironment);
    QVERIFY(m_pEnv->IsValid());
    m_Loader.setFileName(QStringLiteral(KV_TABLE_MODULE));
    QVERIFY2(m_Loader.load(), qPrintable(m_Loader.errorString()));
    m_pPlugin = qobject_cast<CPluginInterface*>(m_Loader.instance());
    QVERIFY(m_pPlugin);
}

void TestTablePlugin::cleanupTestCase()
{
    if (m_pPlugin)
        m_pPlugin->Shutdown();
    QVERIFY(m_Loader.unload());
    m_pEnv.reset();
}

void TestTablePlugin::init()
{
    QVERIFY(m_pPlugin);
    m_pPlugin->Init();
}

void TestTablePlugin::cleanup()
{
    CloseBoxes();
    // Every window and service goes; the next case starts without tables.
    m_pPlugin->Shutdown();
    SpinEventLoop();
}

// The table windows on screen.
static QList<QPointer<CDynamicWidget>> TableWindows()
{
    QList<QPointer<CDynamicWidget>> out;
    for (QWidget* pWidget : QApplication::topLevelWidgets()) {
        auto* pWindow = qobject_cast<CDynamicWidget*>(pWidget);
        if (pWindow && pWindow->GetComponentName() == QLatin1String("table"))
            out << pWindow;
    }
    return out;
}

// An open request shows the window; the confirmation and the table
// information put the table in it. Shutdown deletes the window and its scene
// before it returns, while the module's code is still loaded.
void TestTablePlugin::openedTableShowsAndShutdownDeletesIt()
{
    STableInformationSpec spec;
    spec.tableId = 1001;
    Run({OpenEvent(Bytes().U32(1001).U8(1)), ServerEvent("PKRT", Bytes().Tag("TCOK").U32(1001), 1001),
         ServerEvent("PKRT", BuildTableInformation(spec), 1001)});
    const QList<QPointer<CDynamicWidget>> windows = TableWindows();
    QCOMPARE(windows.size(), 1);
    QPointer<CDynamicWidget> pWindow = windows.first();
    QVERIFY(pWindow->isVisible());
    QTRY_COMPARE_WITH_TIMEOUT(
        pWindow->windowTitle(),
        QStringLiteral("6 - Golden Table (1001) - NL Hold'em - Blinds $0.50/$1 - [ good connection ]"), 10000);
    QPointer<QWidget> pScene = pWindow->findChild<QGraphicsView*>();
    QVERIFY(pScene);
    QVERIFY(pScene->isVisible());

    m_pPlugin->Shutdown();
    QVERIFY(!pWindow);
    QVERIFY(!pScene);
}

// Tables dealing in step: new hands that come in one turn of the loop are
// built in a turn each, in the order they came, and a table's packet behind
// its waiting new hand comes after it.
void TestTablePlugin::newHandsOfTablesInStepTakeATurnEach()
{
    const QList<quint32> ids{1001, 1002, 1003};
    QList<CEvent> opens;
    for (quint32 id : ids)
        opens << OpenEvent(Bytes().U32(id).U8(1)) << ServerEvent("PKRT", Bytes().Tag("TCOK").U32(id), id);
    Run(opens);
    const QList<QPointer<CDynamicWidget>> windows = TableWindows();
    QCOMPARE(windows.size(), ids.size());

    // Each table name a title shows, and the turn it first came in (a
    // title is written again as the connection's quality is known).
    QList<QPair<QString, quint64>> built;
    for (const QPointer<CDynamicWidget>& pWindow : windows) {
        connect(pWindow, &QWidget::windowTitleChanged, this, [&built](const QString& title) {
            const QString name = title.section(QLatin1String(" - "), 1, 1);
            if (name.startsWith(QLatin1String("Name ")) && (built.isEmpty() || built.last().first != name))
                built << qMakePair(name, TurnBudget::Turn());
        });
    }
    QList<CEvent> hands;
    for (quint32 id : ids) {
        STableInformationSpec spec;
        spec.tableId = id;
        spec.tableName = "Name " + QByteArray::number(id);
        hands << ServerEvent("PKRT", BuildTableInformation(spec), id);
    }
    STableInformationSpec next;
    next.tableId = 1002;
    next.tableName = "Name next";
    hands << ServerEvent("PKRT", BuildTableInformation(next), 1002);
    QTimer::singleShot(0, this, [&] {
        for (const CEvent& e : qAsConst(hands))
            m_pPlugin->ReceiveEvent(e);
    });
    QVERIFY(RunLoopUntil([&] { return built.size() >= hands.size(); }, 10000));
    QStringList names;
    for (const auto& entry : qAsConst(built))
        names << entry.first;
    QCOMPARE(names, (QStringList{"Name 1001 (1001)", "Name 1002 (1002)", "Name 1003 (1003)", "Name next (1002)"}));
    for (int i = 1; i < built.size(); ++i)
        QVERIFY2(built.at(i).second > built.at(i - 1).second, qPrintable(names.join(QLatin1Char(','))));
}

// A chat flood behind a table's new hand that waits for its turn, as the
// core hands it on from its event thread: what waits there counts in the
// receive budget until it is handled, so the socket stops reading at the
// bound instead of the backlog growing uncounted; the lines are laid out a
// pass at a time, not once a line; the new hands still take a turn each,
// in order; and the count is back to nothing once all is handled.
void TestTablePlugin::floodBehindANewHandCountsAndGoesInPasses()
{
    const QList<quint32> ids{1001, 1002};
    QList<CEvent> opens;
    for (quint32 id : ids) {
        STableInformationSpec spec;
        spec.tableId = id;
        opens << OpenEvent(Bytes().U32(id).U8(1)) << ServerEvent("PKRT", Bytes().Tag("TCOK").U32(id), id)
              << ServerEvent("PKRT", BuildTableInformation(spec), id);
    }
    Run(opens);
    QList<QPointer<CDynamicWidget>> windows = TableWindows();
    QCOMPARE(windows.size(), ids.size());
    // The tables' chat boxes (the scene holds them, not the window).
    QList<QTextEdit*> chats;
    for (QWidget* pWidget : QApplication::allWidgets())
        if (pWidget->inherits("CChatBox"))
            chats << qobject_cast<QTextEdit*>(pWidget);
    QCOMPARE(chats.size(), ids.size());

    CReceiveBudget& budget = CReceiveBudget::Instance();
    QCOMPARE(budget.HeldItems(), 0);
    // Each new hand's table name, the turn it was built in, and what the
    // budget held then.
    struct SBuilt
    {
        QString name;
        quint64 turn;
        int held;
    };
    QList<SBuilt> built;
    for (const QPointer<CDynamicWidget>& pWindow : windows) {
        connect(pWindow, &QWidget::windowTitleChanged, this, [&built, &budget](const QString& title) {
            const QString name = title.section(QLatin1String(" - "), 1, 1);
            if (name.startsWith(QLatin1String("Name ")) && (built.isEmpty() || built.last().name != name))
                built << SBuilt{name, TurnBudget::Turn(), budget.HeldItems()};
        });
    }
    // The chat boxes' layouts in each turn of the loop.
    QHash<quint64, int> layouts;
    for (QTextEdit* pChat : qAsConst(chats))
        connect(pChat->document()->documentLayout(), &QAbstractTextDocumentLayout::update, this,
                [&layouts] { ++layouts[TurnBudget::Turn()]; });

    constexpr int Lines = 300;
    const auto hand = [](quint32 id, const QByteArray& name) {
        STableInformationSpec spec;
        spec.tableId = id;
        spec.tableName = name;
        return ServerEvent("PKRT", BuildTableInformation(spec), id);
    };
    QList<CEvent> flood{hand(1001, "Name a"), hand(1002, "Name b")};
    for (int i = 0; i < Lines; ++i) {
        const QByteArray text = "flood line " + QByteArray::number(i);
        flood << ServerEvent("PKRT",
                             Bytes()
                                 .Tag("TMSG")
                                 .U32(1001)
                                 .Tag("TCHT")
                                 .U16(quint16(text.size()))
                                 .Raw(text)
                                 .U32(0)
                                 .Raw(QByteArray("Alice").leftJustified(12, '\0'))
                                 .U16(0)
                                 .Data(),
                             1001);
    }
    flood << hand(1001, "Name c");
    // All of it queued before the plug-in's thread takes any.
    std::unique_ptr<QThread> core(QThread::create([&] {
        for (const CEvent& e : qAsConst(flood))
            m_pPlugin->emit_ReceiveEvent(e);
    }));
    core->start();
    QVERIFY(core->wait(10000));
    QVERIFY(RunLoopUntil([&] { return built.size() >= 3; }, 60000));

    QStringList names;
    for (const SBuilt& entry : qAsConst(built))
        names << entry.name;
    QCOMPARE(names, (QStringList{"Name a (1001)", "Name b (1002)", "Name c (1001)"}));
    for (int i = 1; i < built.size(); ++i)
        QVERIFY2(built.at(i).turn > built.at(i - 1).turn, qPrintable(names.join(QLatin1Char(','))));
    // Behind the second new hand the whole chat and the third hand waited.
    QVERIFY2(built.at(1).held >= Lines + 1, qPrintable(QStringLiteral("%1 held").arg(built.at(1).held)));
    const QString last = QStringLiteral("Alice: flood line %1").arg(Lines - 1);
    QVERIFY(chats.at(0)->toPlainText().endsWith(last) || chats.at(1)->toPlainText().endsWith(last));
    // A layout a line (and the whole box again for every line cut) made
    // hundreds in one turn; a pass lays out its lines together, however
    // many lines the turn's budget lets it take.
    int most = 0;
    for (int count : qAsConst(layouts))
        most = qMax(most, count);
    QVERIFY2(most <= 6, qPrintable(QStringLiteral("laid out %1 times in one turn").arg(most)));
    QTRY_COMPARE_WITH_TIMEOUT(budget.HeldItems(), 0, 10000);
    QCOMPARE(budget.HeldBytes(), 0);
}

QStringList TestTablePlugin::Run(const QList<CEvent>& events)
{
    QSignalSpy sent(m_pPlugin, &CPluginInterfaceFunctions::signal_SendEvent);
    for (const CEvent& e : events)
        m_pPlugin->ReceiveEvent(e);
    SpinEventLoop();
    QStringList out;
    for (const QList<QVariant>& arguments : sent)
        out << Describe(arguments.at(0).value<CEvent>());
    return out;
}

void TestTablePlugin::loadsAsTheTable()
{
    QCOMPARE(m_Loader.metaData().value(QStringLiteral("IID")).toString(), QStringLiteral(KESTROVA_PLUGIN_IID));
    QCOMPARE(m_pPlugin->metaObject()->className(), "CPokerTableInterface");
    QCOMPARE(m_pPlugin->GetName(), QStringLiteral("PokerTable"));
    QCOMPARE(m_pPlugin->GetAuthor(), CPluginInterface::ExpectedAuthor());
    QCOMPARE(m_pPlugin->GetDescription(), QStringLiteral(" "));
    QCOMPARE(int(m_pPlugin->GetModuleID()), 2);
    QCOMPARE(m_pPlugin->GetVersion(), 11245u);
}

void TestTablePlugin::registersFiveKeysInOrder()
{
    QSignalSpy registered(m_pPlugin, &CPluginInterfaceFunctions::signal_RegisterForEvent);
    m_pPlugin->RegisterEvents();
    QStringList keys;
    for (const QList<QVariant>& arguments : registered)
        keys << arguments.at(0).toString() + QLatin1Char('/') + arguments.at(1).toString();
    QCOMPARE(keys, (QStringList{"M2PE/", "PKRT/", "GLOB/SRSV", "GLOB/JWLR", "GLOB/LWLR", "CASH/"}));
}

void TestTablePlugin::dispatch_data()
{
    QTest::addColumn<QList<CEvent>>("events");
    QTest::addColumn<QStringList>("packets");

    const QByteArray id77 = U32(77);
    const QString rqtc77 = QStringLiteral("PKRT 2 77 ") + Hex("RQTC" + id77 + "\x01\xff");
    const QString rqti77 = QStringLiteral("PKRT 2 77 ") + Hex("TMSG" + id77 + "RQTI");
    const CEvent open77 = OpenEvent(id77 + "\x01");
    const CEvent tcok77 = ServerEvent("PKRT", "TCOK" + id77);

    QTest::newRow("open with five bytes: no seat") << QList<CEvent>{open77} << QStringList{rqtc77};
    QTest::newRow("open with a seat") << QList<CEvent>{OpenEvent(id77 + QByteArray("\x04\x03", 2))}
                                      << QStringList{QStringLiteral("PKRT 2 77 ") + Hex("RQTC" + id77 + "\x04\x03")};
    QTest::newRow("open from the server is refused") << QList<CEvent>{[&] {
        CEvent e = OpenEvent(id77 + "\x01");
        e.origin = EEventOrigin::Server;
        return e;
    }()} << QStringList{};
    QTest::newRow("open of table 0") << QList<CEvent>{OpenEvent(U32(0) + "\x01")} << QStringList{};
    QTest::newRow("open of four bytes") << QList<CEvent>{OpenEvent(id77)} << QStringList{};
    QTest::newRow("connected asks for the table information")
        << QList<CEvent>{open77, tcok77} << QStringList{rqtc77, rqti77};
    QTest::newRow("open of a connected table sends nothing")
        << QList<CEvent>{open77, tcok77, open77} << QStringList{rqtc77, rqti77};
    QTest::newRow("connected to table 0 makes no window")
        << QList<CEvent>{ServerEvent("PKRT", "TCOK" + U32(0))} << QStringList{};
    QTest::newRow("short connect answer") << QList<CEvent>{ServerEvent("PKRT", "TCOK\x4d")} << QStringList{};
    QTest::newRow("lost table connection asks again as a watcher")
        << QList<CEvent>{open77, tcok77, ServerEvent("PKRT", "TNCT" + id77)} << QStringList{rqtc77, rqti77, rqtc77};
    QTest::newRow("not connected for an unconnected window")
        << QList<CEvent>{open77, ServerEvent("PKRT", "TNCT" + id77)} << QStringList{rqtc77};
    QTest::newRow("tournament seat available")
        << QList<CEvent>{ServerEvent("PKRT", "TSAV" + U32(5) + id77)} << QStringList{rqtc77};
    QTest::newRow("tournament seat changed: join, then leave")
        << QList<CEvent>{ServerEvent("PKRT", "TSCD" + U32(88) + id77)}
        << QStringList{QStringLiteral("PKRT 2 88 ") + Hex("RQTC" + U32(88) + "\x02\xff"),
                       QStringLiteral("PKRT 2 77 ") + Hex("RQTD" + id77 + "TRCS")};
    QTest::newRow("short tournament seat change")
        << QList<CEvent>{ServerEvent("PKRT", "TSCD" + U32(88) + "\x4d")} << QStringList{};
    QTest::newRow("auto connect") << QList<CEvent>{ServerEvent("PKRT", "ACTT" + id77)} << QStringList{rqtc77};
    QTest::newRow("closing an unconnected table sends nothing; its late confirmation opens nothing")
        << QList<CEvent>{open77, ServerEvent("PKRT", QByteArray("CLTB"), 77), tcok77} << QStringList{rqtc77};
    // Confirmed, the room keeps the client at the table until asked to let go.
    QTest::newRow("close all after the confirmation lets the table go")
        << QList<CEvent>{open77, tcok77, ServerEvent("PKRT", QByteArray("CLTB"), 0), ServerEvent("PKRT", "TNCT" + id77)}
        << QStringList{rqtc77, rqti77, QStringLiteral("PKRT 2 77 ") + Hex("RQTD" + id77 + "PCTB")};
    QTest::newRow("a confirmation never asked for opens nothing") << QList<CEvent>{tcok77} << QStringList{};
    QTest::newRow("a second confirmation is not asked for")
        << QList<CEvent>{open77, tcok77, tcok77} << QStringList{rqtc77, rqti77};
    QTest::newRow("packets for tables without a window are dropped")
        << QList<CEvent>{ServerEvent("PKRT", "RTTM" + U32(99) + U32(100)),
                         ServerEvent("PKRT", "TMSG" + U32(99) + "TSOK"),
                         ServerEvent("PKRT", "IPWR" + U32(99) + "\x01"),
                         ServerEvent("GLOB", "JWLR" + U32(99) + "\x01"),
                         ServerEvent("GLOB", "LWLR" + U32(99) + "\x01"),
                         ServerEvent("CASH", "MPMG", 99),
                         ServerEvent("PKRT", "TNCT" + U32(99))}
        << QStringList{};
    QTest::newRow("disconnected from a table asks for it again")
        << QList<CEvent>{open77, tcok77, ServerEvent("PKRT", "DCTB" + id77)} << QStringList{rqtc77, rqti77, rqtc77};
}

void TestTablePlugin::dispatch()
{
    QFETCH(QList<CEvent>, events);
    QFETCH(QStringList, packets);
    QCOMPARE(Run(events), packets);
}

void TestTablePlugin::connectFailureShowsTheReasonOnlyForItsWindow_data()
{
    QTest::addColumn<bool>("open");
    QTest::addColumn<QByteArray>("reason");
    QTest::addColumn<QString>("box");
    QTest::newRow("no seat reads as no access")
        << true << QByteArray("NSAT\0", 5) << QStringLiteral("You have no access to this table.");
    QTest::newRow("a longer reason is cut")
        << true << QByteArray("TFULLER\0", 8) << QStringLiteral("The table is full.");
    QTest::newRow("lost sit and go seat on leaving")
        << true << QByteArray("PLSS") << QStringLiteral("You lost your seat at the sit and go.");
    QTest::newRow("no window, no box") << false << QByteArray("NSAT\0", 5) << QString();
}

void TestTablePlugin::connectFailureShowsTheReasonOnlyForItsWindow()
{
    QFETCH(bool, open);
    QFETCH(QByteArray, reason);
    QFETCH(QString, box);
    QList<CEvent> events;
    if (open)
        events << OpenEvent(U32(77) + "\x01");
    events << ServerEvent("PKRT", QByteArray(reason.startsWith("PLSS") ? "TDOK" : "TCRF") + U32(77) + reason);
    Run(events);
    const QString shown = ShownBoxText();
    if (box.isEmpty())
        QVERIFY2(shown.isEmpty(), qPrintable(shown));
    else
        QVERIFY2(shown.contains(box), qPrintable(shown));
}

void TestTablePlugin::reconnectsTablesOnlyOnASecondConnection()
{
    const QString rqtc77 = QStringLiteral("PKRT 2 77 ") + Hex("RQTC" + U32(77) + "\x01\xff");
    QCOMPARE(Run({OpenEvent(U32(77) + "\x01")}), QStringList{rqtc77});
    QSignalSpy sent(m_pPlugin, &CPluginInterfaceFunctions::signal_SendEvent);
    m_pPlugin->ConnectionEstablished(1);
    QCOMPARE(sent.count(), 0);
    m_pPlugin->ConnectionEstablished(2);
    QCOMPARE(sent.count(), 1);
    QCOMPARE(Describe(sent.at(0).at(0).value<CEvent>()), rqtc77);
}

// The core announces a lost connection: every open table says so in its
// title at once, without waiting for the connection to come back.
void TestTablePlugin::lostConnectionMarksEveryTableAtOnce()
{
    QList<CEvent> events;
    for (quint32 id : {1001u, 1002u}) {
        STableInformationSpec spec;
        spec.tableId = id;
        events << OpenEvent(Bytes().U32(id).U8(1)) << ServerEvent("PKRT", Bytes().Tag("TCOK").U32(id), id)
               << ServerEvent("PKRT", BuildTableInformation(spec), id);
    }
    Run(events);
    const QList<QPointer<CDynamicWidget>> windows = TableWindows();
    QCOMPARE(windows.size(), 2);
    for (const QPointer<CDynamicWidget>& pWindow : windows)
        QTRY_VERIFY_WITH_TIMEOUT(pWindow->windowTitle().endsWith(QLatin1String("[ good connection ]")), 10000);

    QSignalSpy sent(m_pPlugin, &CPluginInterfaceFunctions::signal_SendEvent);
    m_pPlugin->ConnectionStateChanged(EConnectionState::NotConnected);
    for (const QPointer<CDynamicWidget>& pWindow : windows)
        QVERIFY2(pWindow->windowTitle().endsWith(QLatin1String("[ disconnected ]")), qPrintable(pWindow->windowTitle()));
    // Nothing is asked of a room that is not there.
    QCOMPARE(sent.count(), 0);

    // Connected again: each table asks for itself once more.
    m_pPlugin->ConnectionStateChanged(EConnectionState::Connected);
    m_pPlugin->ConnectionEstablished(2);
    QCOMPARE(sent.count(), 2);
}

// Leave Table, and the connection goes before the room's answer (a room
// restart): back, the table asks to leave again instead of watching, and the
// room's answer closes it.
void TestTablePlugin::leaveLostWithTheConnectionIsAskedAgain()
{
    STableInformationSpec spec;
    spec.tableId = 77;
    const QString leave77 = QStringLiteral("PKRT 2 77 ") + Hex("RQTD" + U32(77) + "PCTB");
    const QStringList asked =
        Run({OpenEvent(U32(77) + "\x01"), ServerEvent("PKRT", "TCOK" + U32(77), 77),
             ServerEvent("PKRT", BuildTableInformation(spec), 77), ServerEvent("PKRT", QByteArray("CLTB"), 77)});
    QVERIFY(!asked.isEmpty());
    QCOMPARE(asked.last(), leave77);
    QCOMPARE(TableWindows().size(), 1);

    QSignalSpy sent(m_pPlugin, &CPluginInterfaceFunctions::signal_SendEvent);
    m_pPlugin->ConnectionStateChanged(EConnectionState::NotConnected);
    m_pPlugin->ConnectionStateChanged(EConnectionState::Connected);
    m_pPlugin->ConnectionEstablished(2);
    QStringList again;
    for (const QList<QVariant>& arguments : sent)
        again << Describe(arguments.at(0).value<CEvent>());
    QCOMPARE(again, QStringList{leave77});
    Run({ServerEvent("PKRT", "TDOK" + U32(77) + "PCTB", 77)});
    QTRY_VERIFY_WITH_TIMEOUT(TableWindows().isEmpty(), 10000);
}

// The room lets the player go ("TDOK") while the end of the player's last
// hand still waits in the table's queue, as on a table paced behind others:
// the hand reaches the day's file before the window goes.
void TestTablePlugin::leftTableSavesItsLastHand()
{
    // The personal folder in a home of this case's own.
    QTemporaryDir home;
    QVERIFY(home.isValid());
    const QByteArray realHome = qgetenv("HOME");
    const bool saving = CSettings::GetInstance()->GetSaveHandHistory();
    qputenv("HOME", home.path().toLocal8Bit());
    CCasinoInfo::GetInstance()->InitPersonalDirPath();
    const auto restore = qScopeGuard([&realHome, saving] {
        qputenv("HOME", realHome);
        CCasinoInfo::GetInstance()->InitPersonalDirPath();
        CUserInfo::GetInstance()->SetLoggedIn(QString());
        CSettings::GetInstance()->SetSaveHandHistory(saving, nullptr, false);
    });
    CUserInfo::GetInstance()->SetLoggedIn(QStringLiteral("ann"));
    CSettings::GetInstance()->SetSaveHandHistory(true, nullptr, false);
    const QString folder = CCasinoInfo::GetInstance()->GetPersonalDirPath() + QStringLiteral("/HandHistory");
    QVERIFY(folder.startsWith(home.path()));
    const auto saved = [&folder] {
        QStringList hands;
        QDirIterator files(folder, {QStringLiteral("*.txt")}, QDir::Files, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            QFile file(files.next());
            if (file.open(QIODevice::ReadOnly) && file.readAll().contains("4711"))
                hands << file.fileName();
        }
        return hands;
    };
    QCOMPARE(saved(), QStringList());

    STableInformationSpec spec;
    spec.tableId = 1001;
    spec.nicknames[0] = QStringLiteral("ann");
    QList<CEvent> events{OpenEvent(Bytes().U32(1001).U8(1)), ServerEvent("PKRT", Bytes().Tag("TCOK").U32(1001), 1001),
                         ServerEvent("PKRT", BuildTableInformation(spec), 1001)};
    // Ann's hand, and the room letting her go, in one turn.
    for (const QByteArray& packet : BuildShortHand(1001, true))
        events << ServerEvent("PKRT", packet, 1001);
    events << ServerEvent("PKRT", Bytes().Tag("TDOK").U32(1001).Tag("PCTB"), 1001);
    Run(events);
    QVERIFY(TableWindows().isEmpty());
    QCOMPARE(saved().size(), 1);
}

QTEST_MAIN(TestTablePlugin)
#include "tst_tableplugin.moc"
