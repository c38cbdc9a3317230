// The second-generation lobby's tournament panel page on a QML display,
// showing what a real panel model gives: the chosen tournament's model fed
// through the plug-in's own tournament readers. What shows while the model
// is missing or loading, which boxes and buttons show for the tournament's
// state, how the countdown cells share their row, and what a click sends.
#include "CCasinoTime.h"
#include "CModelLabel.h"
#include "CQMLDisplay.h"
#include "CTranslationItem.h"
#include "CTrnLobbyController.h"
#include "CTrnLobbyDataController.h"
#include "CTrnLobbyModel.h"
#include "CTrnWidgetModel.h"
#include "CUserInfo.h"
#include "CustomQml.h"
#include "LobbyFixture.h"
#include "LobbyTestSetup.h"
#include "Themes.h"
#include "TrnLobbyFixtures.h"

#include <QFile>
#include <QPointer>
#include <QQuickItem>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>
#include <QtWebEngine>

#include <memory>

using namespace LobbyTestSetup;
using namespace TrnLobbyFixtures;

namespace {
constexpr quint32 Now = 2000000;
constexpr quint32 Trn = 7;
constexpr int PageWaitMs = 20000;
const QStringList Boxes = {"trnCanceledBox", "trnOverBox",  "trnWinnerBox", "trnCountDownBox", "trnStacksBox",
                           "trnBlindLevelsBox", "trnInfoBox", "trnNameBox", "trnRegisterBox"};
const QStringList RegisterButtons = {"trnRegister", "trnUnRegister", "trnLogin", "trnGoToSeat"};
const QStringList CountDownFlags = {"bFrameRunning",      "bFrameStartsIn",         "bFrameRegisterStarts",
                                    "bFrameRegisterEnds", "bFrameNextBreakIn",      "bFrameAddonEnds",
                                    "bFrameRemainingPlayers", "bFramePlayersRegistered"};

// Every item of that name in the visual tree below `item`: the rows of a
// Repeater and a Loader's item are no QObject children of the page.
void FindItems(QQuickItem* item, const QString& name, QList<QQuickItem*>& found)
{
    if (!item)
        return;
    if (item->objectName() == name)
        found << item;
    for (QQuickItem* child : item->childItems())
        FindItems(child, name, found);
}

QQuickItem* FindItem(QQuickItem* item, const QString& name)
{
    QList<QQuickItem*> found;
    FindItems(item, name, found);
    return found.value(0);
}

bool Shown(QQuickItem* item)
{
    return item && item->isVisible() && item->height() > 0;
}

// The text a CText shows.
QString TextOf(QQuickItem* item)
{
    QQuickItem* label = item ? FindItem(item, QStringLiteral("label")) : nullptr;
    return label ? label->property("text").toString() : QString();
}

SDetailed Registering()
{
    SDetailed d;
    d.status = 2;
    d.startTime = Now + 3600;
    d.endTime = 0;
    d.regStartTime = Now - 3600;
    d.regEndTime = Now + 3000;
    d.registered = false;
    d.lateRegistration = false;
    d.rebuyAvailable = false;
    d.nextBreakTime = 0;
    d.nextBlindsTime = 0;
    d.addonEndTime = 0;
    d.breakEnd = 0;
    return d;
}

SDetailed Running()
{
    SDetailed d;
    d.status = 4;
    d.startTime = Now - 1800;
    d.endTime = 0;
    d.regStartTime = Now - 7200;
    d.regEndTime = Now - 1800;
    d.registered = true;
    d.lateRegistration = false;
    d.nextBlindsTime = Now + 120;
    d.nextBreakTime = Now + 600;
    d.addonEndTime = 0;
    d.breakEnd = 0;
    return d;
}
} // namespace

// Lets a test program see the second-generation lobby's pages.
static void InitPages()
{
    Q_INIT_RESOURCE(salvix_qml2);
}

class TestLobby2TrnPanel : public QObject
{
    Q_OBJECT

public:
    static void initMain()
    {
        qputenv("QT_QUICK_BACKEND", "software");
        QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
        QtWebEngine::initialize();
    }

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void loadingView();
    void boxesFollowTheTournament_data();
    void boxesFollowTheTournament();
    void onlyRegisterBoxAndTable();
    void stacksShowTheDetails();
    void countDownCellsShareTheRow_data();
    void countDownCellsShareTheRow();
    void clicksReachTheModel_data();
    void clicksReachTheModel();
    void tabsKeepTheirModel();
    void anotherTournamentRebinds();

private:
    QQuickItem* Page() const { return m_pDisplay ? m_pDisplay->rootObject() : nullptr; }
    QQuickItem* Item(const char* name) const { return FindItem(Page(), QLatin1String(name)); }
    CTrnLobbyModel* Model() const { return m_pWidget->GetModel(); }
    void Feed(const QByteArray& payload) { m_Fixture.Lobby()->RouteEvent(Reply(payload, Trn)); }
    // Chooses tournament 7 and answers with its details: the panel shows it.
    bool Show(const SDetailed& details);
    void Click(QQuickItem* item);

    CLobbyFixture m_Fixture;
    std::unique_ptr<CTrnWidgetModel> m_pWidget;
    QPointer<CQMLDisplay> m_pDisplay;
    QPointer<QWidget> m_pHost;
    std::unique_ptr<QSignalSpy> m_pSent;
    QTemporaryDir m_PageDir;
};

void TestLobby2TrnPanel::initTestCase()
{
    InitPages();
    CCasinoTime::SSystemClock clock;
    clock.utcNow = [] { return qint64(Now); };
    clock.utcOffsetSeconds = [] { return 0; };
    CCasinoTime::SetSystemClock(clock);
    qRegisterMetaType<GlobalDefines::MoneyValue>("GlobalDefines::MoneyValue");
    QVERIFY(m_Fixture.Open());
    CCasinoTime::GetInstance()->SetTicking(false);
    CustomQml::RegisterTypes();
}

void TestLobby2TrnPanel::init()
{
    m_Fixture.Start();
    m_pSent.reset(new QSignalSpy(m_Fixture.Lobby(), &CPluginInterfaceFunctions::signal_SendEvent));
    m_pWidget.reset(new CTrnWidgetModel);
    // The panel bound as the lobby's inner page binds it: to the panel
    // model's pModel.
    QVERIFY(m_PageDir.isValid());
    const QString page = m_PageDir.filePath(QStringLiteral("panel.qml"));
    QFile file(page);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("import QtQuick 2.3\nimport \"qrc:///res/qml2/Lobby/dialogs\"\n"
               "CLobbyTrnRightDlg { pCurModel: TrnWidgetModel ? TrnWidgetModel.pModel : null }\n");
    file.close();
    m_pDisplay = new CQMLDisplay(QUrl::fromLocalFile(page).toString(), Themes::General(), CustomQml::eQml2);
    m_pDisplay->RegisterContextProperty(QStringLiteral("TrnWidgetModel"), m_pWidget.get());
    m_pHost = m_pDisplay->GetWidget();
    m_pHost->resize(280, 460);
    m_pHost->show();
    QVERIFY(QTest::qWaitFor([this] { return Page() || !m_pDisplay->errors().isEmpty(); }, PageWaitMs));
    if (!Page())
        qWarning() << "page failed:" << m_pDisplay->errors();
    QVERIFY(Page());
}

void TestLobby2TrnPanel::cleanup()
{
    // The page goes before the models it shows.
    delete m_pHost.data();
    SpinEventLoop();
    m_pWidget.reset();
    m_pSent.reset();
    CloseMessageBoxes();
    CTrnLobbyController::DestroyInstances();
    m_Fixture.Stop();
}

void TestLobby2TrnPanel::cleanupTestCase()
{
    m_Fixture.Close();
}

bool TestLobby2TrnPanel::Show(const SDetailed& details)
{
    m_pWidget->SetID(Trn);
    Feed(Tdia(details));
    return Model() && Model()->GetID() == Trn &&
           QTest::qWaitFor([this] { return Shown(Item("trnMain")); }, PageWaitMs);
}

void TestLobby2TrnPanel::Click(QQuickItem* item)
{
    QVERIFY(item);
    QVERIFY(item->isVisible());
    const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
    QTest::mouseClick(m_pDisplay.data(), Qt::LeftButton, Qt::NoModifier, centre.toPoint());
}

// No model: the loading view with an empty text and a progress bar. The
// chosen tournament shows once its details are read; the model's loading
// flag brings the loading view back, now with its text.
void TestLobby2TrnPanel::loadingView()
{
    QTRY_VERIFY_WITH_TIMEOUT(Shown(Item("trnLoading")), PageWaitMs);
    QVERIFY(!Item("trnMain"));
    QCOMPARE(TextOf(Item("trnLoadingText")), QString());
    QVERIFY(Shown(Item("trnLoadingBar")));

    // Chosen but not answered yet: still loading, nothing to show.
    m_pWidget->SetID(Trn);
    QVERIFY(!m_pWidget->GetModel());
    SpinEventLoop();
    QVERIFY(Shown(Item("trnLoading")));

    Feed(Tdia(Registering()));
    QVERIFY(Model());
    QTRY_VERIFY_WITH_TIMEOUT(Shown(Item("trnMain")), PageWaitMs);
    QVERIFY(!Item("trnLoading"));

    Model()->SetFrameLoading(true);
    QTRY_VERIFY_WITH_TIMEOUT(Shown(Item("trnLoading")), PageWaitMs);
    QVERIFY(!Item("trnMain"));
    QCOMPARE(TextOf(Item("trnLoadingText")), Key(QStringLiteral("LOADING_WEBPAGE"), QStringLiteral("CORE")));
    Model()->SetFrameLoading(false);
    QTRY_VERIFY_WITH_TIMEOUT(Shown(Item("trnMain")), PageWaitMs);
    QVERIFY(!Item("trnLoading"));
}

void TestLobby2TrnPanel::boxesFollowTheTournament_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<bool>("loggedIn");
    QTest::addColumn<QStringList>("boxes");
    QTest::addColumn<QString>("button");

    SDetailed registered = Registering();
    registered.registered = true;
    SDetailed completed = Running();
    completed.status = 6;
    completed.finished = true;
    completed.endTime = Now - 60;
    SDetailed cancelled = Registering();
    cancelled.status = 7;
    SDetailed lateRegistration = Running();
    lateRegistration.status = 22;
    lateRegistration.registered = false;
    lateRegistration.lateRegistration = true;

    QTest::newRow("registering") << Tdia(Registering()) << true
                                 << QStringList{"trnCountDownBox", "trnInfoBox", "trnRegisterBox"}
                                 << "trnRegister";
    QTest::newRow("registering, registered") << Tdia(registered) << true
                                             << QStringList{"trnCountDownBox", "trnInfoBox", "trnRegisterBox"}
                                             << "trnUnRegister";
    QTest::newRow("registering, logged out") << Tdia(Registering()) << false
                                             << QStringList{"trnCountDownBox", "trnInfoBox", "trnRegisterBox"}
                                             << "trnLogin";
    QTest::newRow("running, registered")
        << Tdia(Running()) << true
        << QStringList{"trnCountDownBox", "trnStacksBox", "trnBlindLevelsBox", "trnRegisterBox"} << "trnGoToSeat";
    QTest::newRow("late registration")
        << Tdia(lateRegistration) << true
        << QStringList{"trnCountDownBox", "trnStacksBox", "trnBlindLevelsBox", "trnRegisterBox"} << "trnRegister";
    QTest::newRow("completed") << Tdia(completed) << true
                               << QStringList{"trnOverBox", "trnWinnerBox", "trnNameBox"} << QString();
    QTest::newRow("cancelled") << Tdia(cancelled) << true << QStringList{"trnCanceledBox", "trnInfoBox"}
                               << QString();
}

// The boxes the tournament's state calls for stack from the top without
// gaps, the information table fills the rest down to the bottom row, and
// the one registration button the state calls for is the one shown.
void TestLobby2TrnPanel::boxesFollowTheTournament()
{
    QFETCH(QByteArray, reply);
    QFETCH(bool, loggedIn);
    QFETCH(QStringList, boxes);
    QFETCH(QString, button);

    if (loggedIn)
        CUserInfo::GetInstance()->SetLoggedIn(QStringLiteral("zed"));
    m_pWidget->SetID(Trn);
    Feed(reply);
    QVERIFY(Model());
    QTRY_VERIFY_WITH_TIMEOUT(Shown(Item("trnMain")), PageWaitMs);
    SpinEventLoop();

    QStringList shown;
    qreal bottom = 0;
    for (const QString& name : Boxes) {
        QQuickItem* box = FindItem(Page(), name);
        QVERIFY2(box, qPrintable(name));
        if (!Shown(box)) {
            QCOMPARE(box->height(), 0.0);
            continue;
        }
        shown << name;
        QCOMPARE(box->y(), bottom);
        bottom += box->height();
    }
    QCOMPARE(shown, boxes);
    QQuickItem* table = Item("trnInfoTable");
    QQuickItem* inner = Item("trnInner");
    QVERIFY(Shown(table));
    QCOMPARE(table->y(), bottom);
    QCOMPARE(table->y() + table->height(), inner->height());

    QStringList buttons;
    for (const QString& name : RegisterButtons) {
        if (Shown(FindItem(Page(), name)))
            buttons << name;
    }
    QCOMPARE(buttons, button.isEmpty() ? QStringList() : QStringList{button});
    if (button == QLatin1String("trnRegister")) {
        // The register button names the buy-in.
        const QString text = FindItem(Page(), button)->property("text").toString();
        QVERIFY2(text.startsWith(Key(QStringLiteral("TRN_BUTTON_REGISTER"), QStringLiteral("TRNLOBBY"))),
                 qPrintable(text));
        QVERIFY2(text.contains(QLatin1String("10")), qPrintable(text));
    }
    // The header says when it starts or started.
    QCOMPARE(TextOf(Item("trnStartsValue")), Model()->GetLB_TrnStartsValue()->GetTranslatedText());
    QVERIFY(!TextOf(Item("trnStartsValue")).isEmpty());
}

// A running tournament's stacks box shows the smallest, average and largest
// stack of its details, each under its own header: the cells a script reads
// to tell which tournament the panel shows.
void TestLobby2TrnPanel::stacksShowTheDetails()
{
    QVERIFY(Show(Running()));
    QQuickItem* box = Item("trnStacksBox");
    QTRY_VERIFY(Shown(box));
    const struct
    {
        const char* name;
        CModelLabel* label;
        const char* digits;
    } Cells[] = {{"trnSmallestStack", Model()->GetLB_SmallestStackValue(), "800"},
                 {"trnAverageStack", Model()->GetLB_AverageStackValue(), "3000"},
                 {"trnLargestStack", Model()->GetLB_LargestStackValue(), "9000"}};
    QList<QQuickItem*> items;
    for (const auto& cell : Cells) {
        QQuickItem* item = FindItem(box, QLatin1String(cell.name));
        QVERIFY2(Shown(item), cell.name);
        const QString text = TextOf(item);
        QCOMPARE(text, cell.label->GetTranslatedText());
        QString digits = text;
        digits.remove(QRegularExpression(QStringLiteral("\\D")));
        QCOMPARE(digits, QLatin1String(cell.digits));
        items << item;
    }
    // Smallest, average, largest from left to right, once the row is laid out.
    const auto leftToRight = [&] {
        qreal left = -1;
        for (QQuickItem* item : items) {
            const qreal x = item->mapToItem(box, QPointF()).x();
            if (x <= left)
                return false;
            left = x;
        }
        return true;
    };
    QTRY_VERIFY(leftToRight());
}

// With every box flag off only the register box stays (while one of its
// buttons shows) and the table takes all the height; without a button the
// register box goes too.
void TestLobby2TrnPanel::onlyRegisterBoxAndTable()
{
    CUserInfo::GetInstance()->SetLoggedIn(QStringLiteral("zed"));
    QVERIFY(Show(Registering()));
    CTrnLobbyModel* m = Model();
    m->SetFrameTournCanceled(false);
    m->SetFrameTournOver(false);
    m->SetFrameWinner(false);
    m->SetFrameCountDowns(false);
    m->SetFrameStacks(false);
    m->SetFrameBlindLevels(false);
    m->SetFrameTrnInfo(false);
    m->SetFrameTrnName(false);
    QQuickItem* registerBox = Item("trnRegisterBox");
    QQuickItem* table = Item("trnInfoTable");
    QQuickItem* inner = Item("trnInner");
    QTRY_COMPARE(registerBox->y(), 0.0);
    QVERIFY(Shown(registerBox));
    for (const QString& name : Boxes.mid(0, Boxes.size() - 1))
        QVERIFY2(!Shown(FindItem(Page(), name)), qPrintable(name));
    QTRY_COMPARE(table->y(), registerBox->height());
    QCOMPARE(table->height(), inner->height() - registerBox->height());

    m->GetPB_Register()->SetVisible(false);
    QTRY_VERIFY(!Shown(registerBox));
    QTRY_COMPARE(table->y(), 0.0);
    QCOMPARE(table->height(), inner->height());
    // Any one of the four brings the box back.
    m->GetPB_GoToSeat()->SetVisible(true);
    QTRY_VERIFY(Shown(registerBox));
    QVERIFY(Shown(Item("trnGoToSeat")));
    QTRY_COMPARE(table->y(), registerBox->height());
}

void TestLobby2TrnPanel::countDownCellsShareTheRow_data()
{
    QTest::addColumn<QStringList>("flags");

    QTest::newRow("one") << QStringList{"bFrameStartsIn"};
    QTest::newRow("two") << QStringList{"bFrameRunning", "bFrameRemainingPlayers"};
    QTest::newRow("three") << QStringList{"bFrameStartsIn", "bFrameRegisterEnds", "bFramePlayersRegistered"};
    QTest::newRow("all eight") << CountDownFlags;
}

// The shown cells share the row's width equally, in the page's order.
void TestLobby2TrnPanel::countDownCellsShareTheRow()
{
    QFETCH(QStringList, flags);

    QVERIFY(Show(Running()));
    CTrnLobbyModel* m = Model();
    for (const QString& flag : CountDownFlags)
        m->setProperty(flag.toLatin1().constData(), flags.contains(flag));
    m->SetFrameCountDowns(true);
    QQuickItem* row = Item("trnCountDownRow");
    QVERIFY(row);
    const qreal share = row->width() / flags.size();
    QList<QQuickItem*> cells;
    for (QQuickItem* child : row->childItems()) {
        if (child->objectName().startsWith(QLatin1String("trnCell_")))
            cells << child;
    }
    QCOMPARE(cells.size(), 8);
    QTRY_VERIFY_WITH_TIMEOUT(
        [&] {
            qreal x = 0;
            int visible = 0;
            for (int i = 0; i < cells.size(); ++i) {
                QQuickItem* cell = cells.at(i);
                const bool wanted = flags.contains(CountDownFlags.at(i));
                if (cell->isVisible() != wanted)
                    return false;
                if (!wanted)
                    continue;
                ++visible;
                if (qAbs(cell->width() - share) > 0.5 || qAbs(cell->x() - x) > 0.5)
                    return false;
                x += cell->width();
            }
            return visible == flags.size();
        }(),
        5000);
}

void TestLobby2TrnPanel::clicksReachTheModel_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<bool>("loggedIn");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QByteArray>("packet");
    QTest::addColumn<QString>("event");

    SDetailed registered = Registering();
    registered.registered = true;
    QTest::newRow("register") << Tdia(Registering()) << true << "trnRegister" << QByteArray("IRFT") << QString();
    QTest::newRow("unregister") << Tdia(registered) << true << "trnUnRegister" << QByteArray("URFT") << QString();
    QTest::newRow("go to seat") << Tdia(Running()) << true << "trnGoToSeat" << QByteArray("RTST") << QString();
    QTest::newRow("log in") << Tdia(Registering()) << false << "trnLogin" << QByteArray() << "P2ME/LGND";
    QTest::newRow("detach") << Tdia(Running()) << true << "trnDetach" << QByteArray() << QString();
    QTest::newRow("open the lobby") << Tdia(Running()) << true << "trnOpenTrnLobby" << QByteArray() << QString();
}

// A click on a button sends what its model's slot sends, for this
// tournament; the two lobby buttons open the tournament's own window.
void TestLobby2TrnPanel::clicksReachTheModel()
{
    QFETCH(QByteArray, reply);
    QFETCH(bool, loggedIn);
    QFETCH(QString, button);
    QFETCH(QByteArray, packet);
    QFETCH(QString, event);

    if (loggedIn)
        CUserInfo::GetInstance()->SetLoggedIn(QStringLiteral("zed"));
    m_pWidget->SetID(Trn);
    Feed(reply);
    QTRY_VERIFY_WITH_TIMEOUT(Shown(Item("trnMain")), PageWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(Shown(FindItem(Page(), button)), 5000);
    m_pSent->clear();
    Click(FindItem(Page(), button));
    if (!packet.isEmpty()) {
        QTRY_COMPARE_WITH_TIMEOUT(SentPackets(Events(*m_pSent), packet).size(), 1, 5000);
        const SSentPacket sent = SentPackets(Events(*m_pSent), packet).first();
        QCOMPARE(sent.group, QStringLiteral("TRNL"));
        QCOMPARE(sent.targetID, Trn);
        QCOMPARE(sent.payload.mid(4), QByteArray("\x07\0\0\0", 4));
    } else if (!event.isEmpty()) {
        QTRY_VERIFY_WITH_TIMEOUT(Tags(Events(*m_pSent)).contains(event), 5000);
    } else {
        QTRY_VERIFY_WITH_TIMEOUT(CTrnLobbyController::GetLargeInstance(), 5000);
        QCOMPARE(CTrnLobbyController::GetLargeInstance()->GetTrnID(), Trn);
    }
    // Nothing else of the tournament's requests went out with it.
    for (const char* other : {"IRFT", "URFT", "RTST"}) {
        if (packet != other)
            QCOMPARE(SentPackets(Events(*m_pSent), other).size(), 0);
    }
}

// The tabs are one exclusive group whose state the model keeps: the prizes
// tab shows its web view at once, empty, asks for the link once, and the
// view follows the link when it arrives; the information tab brings the
// rows back.
void TestLobby2TrnPanel::tabsKeepTheirModel()
{
    QVERIFY(Show(Running()));
    CTrnLobbyModel* m = Model();
    QVERIFY(m->GetPB_Prizes()->IsVisible());
    QQuickItem* rows = Item("trnInfoRows");
    QVERIFY(Shown(rows));
    QList<QQuickItem*> rowItems;
    FindItems(Page(), QStringLiteral("trnInfoRow"), rowItems);
    QCOMPARE(rowItems.size(), 14);
    QCOMPARE(TextOf(FindItem(rowItems.at(0), QStringLiteral("trnInfoRowValue"))),
             m->GetLB_TournamentStatus()->GetTranslatedText());
    // The tabs name their pages: the levels' caption is the level label
    // without its colon, as "Information" and "Prizes" have none.
    const QString levelLabel = m->GetPB_Levels()->GetTranslatedText();
    QVERIFY(levelLabel.endsWith(QLatin1Char(':')));
    QCOMPARE(Item("trnTabLevels")->property("text").toString(), levelLabel.chopped(1));
    QCOMPARE(Item("trnTabInfo")->property("text").toString(), m->GetPB_Info()->GetTranslatedText());

    m_pSent->clear();
    Click(Item("trnTabPrizes"));
    QTRY_VERIFY(m->GetPB_Prizes()->IsChecked());
    QVERIFY(!m->GetPB_Info()->IsChecked());
    QVERIFY(!m->GetPB_Levels()->IsChecked());
    QTRY_VERIFY(!rows->isVisible());
    QQuickItem* web = Item("trnWebPrizes");
    QVERIFY(web);
    QTRY_VERIFY(web->property("item").value<QObject*>());
    QCOMPARE(web->property("link").toString(), QString());
    QTRY_COMPARE_WITH_TIMEOUT(SentPackets(Events(*m_pSent), "RWI2").size(), 1, 5000);
    QVERIFY(!Item("trnWebLevels")->property("item").value<QObject*>());

    const QString link = QStringLiteral("http://127.0.0.1:9/prizes?id=7");
    m_Fixture.Lobby()->GetTrnDataController()->slot_ProcessWebSession(QStringLiteral("7|") + link, 14);
    QTRY_COMPARE(web->property("link").toString(), link);
    auto* view = web->property("item").value<QObject*>();
    QCOMPARE(view->property("url").toUrl(), QUrl(link));

    // A second click on the chosen tab keeps it chosen and asks nothing more.
    m_pSent->clear();
    Click(Item("trnTabPrizes"));
    SpinEventLoop();
    QVERIFY(m->GetPB_Prizes()->IsChecked());
    QCOMPARE(SentPackets(Events(*m_pSent), "RWI2").size(), 0);

    Click(Item("trnTabInfo"));
    QTRY_VERIFY(m->GetPB_Info()->IsChecked());
    QVERIFY(!m->GetPB_Prizes()->IsChecked());
    QTRY_VERIFY(rows->isVisible());
    QTRY_VERIFY(!web->property("item").value<QObject*>());
}

// Another tournament takes over every element at once when its details are
// read; its tab stays its own, and the first one's comes back with it.
void TestLobby2TrnPanel::anotherTournamentRebinds()
{
    QVERIFY(Show(Running()));
    CTrnLobbyModel* first = Model();
    Click(Item("trnTabLevels"));
    QTRY_VERIFY(first->GetPB_Levels()->IsChecked());

    // Another user keeps the first model while the panel shows the second;
    // a second tournament, listed under id 8.
    QObject holder;
    QCOMPARE(m_Fixture.Lobby()->GetTrnDataController()->GetModel(Trn, &holder), first);
    CTrnLobbyModel* second = m_Fixture.Lobby()->GetTrnDataController()->GetModel(8, &holder);
    m_pWidget->SetID(8);
    QCOMPARE(m_pWidget->GetModel(), first);
    SDetailed other = Registering();
    other.name = "Second <b>Cup</b>";
    CEvent e = Reply(Tdia(other), Trn);
    e.targetID = 8;
    m_Fixture.Lobby()->RouteEvent(e);
    QCOMPARE(m_pWidget->GetModel(), second);
    QTRY_COMPARE(Page()->property("pCurModel").value<QObject*>(), second);
    QTRY_VERIFY(Shown(Item("trnInfoRows")));
    QVERIFY(!Item("trnWebLevels")->property("item").value<QObject*>());
    QTRY_VERIFY(Shown(Item("trnRegisterBox")));
    QVERIFY(!Shown(Item("trnStacksBox")));
    QCOMPARE(Item("trnCountDownBox")->isVisible(), true);
    // The markup of a name is shown as it stands.
    QTRY_COMPARE(TextOf(FindItem(Item("trnInfoBox"), QStringLiteral("label"))),
                 second->GetLB_TrnInfoName()->GetTranslatedText());
    QVERIFY(second->GetLB_TrnInfoName()->GetTranslatedText().contains(QLatin1String("<b>")));
    QVERIFY(first->GetPB_Levels()->IsChecked());

    m_pWidget->SetID(Trn);
    QTRY_COMPARE(Page()->property("pCurModel").value<QObject*>(), first);
    QTRY_VERIFY(Item("trnWebLevels")->property("item").value<QObject*>());
    QVERIFY(!Shown(Item("trnInfoRows")));
    m_Fixture.Lobby()->GetTrnDataController()->UnRegisterModel(8, &holder);
    m_Fixture.Lobby()->GetTrnDataController()->UnRegisterModel(Trn, &holder);
}

QTEST_MAIN(TestLobby2TrnPanel)
#include "tst_lobby2trnpanel.moc"
