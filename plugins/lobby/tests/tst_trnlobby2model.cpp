// The second-generation lobby's tournament models with the real plug-in
// object: the registry that shares them, the web-session answers it stores,
// the requests of the tournament packet controller, and the texts,
// countdowns, frames and figures a model derives, on a casino clock stepped
// by hand.
#include "CCasinoTime.h"
#include "CConfig.h"
#include "CLogCapture.h"
#include "CPokerLobbyInterface.h"
#include "CSecretStore.h"
#include "CSettings.h"
#include "CTestInstallation.h"
#include "CTestStores.h"
#include "CTranslation.h"
#include "CTrnLobbyDataController.h"
#include "CTrnLobbyModel.h"
#include "CTrnLobbyPacketController.h"
#include "CUserInfo.h"
#include "CWebSessionHandler.h"
#include "GlobalsMoney.h"
#include "GlobalsTexts.h"
#include "LobbyTestSetup.h"
#include "Pathes.h"
#include "SignalHelpers.h"

#include <QPointer>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QtTest>

#include <functional>
#include <memory>

// A request of the byte table, as a row's call.
using TRequestCall = std::function<void()>;
Q_DECLARE_METATYPE(TRequestCall)

using namespace LobbyTestSetup;

namespace {
constexpr quint32 Now = 1000000;
constexpr int English = 2;
constexpr int German = 3;

QString Key(const QString& key, const QString& area)
{
    CTranslationItem item;
    item.SetTranslationKey(key, area);
    return item.GetTranslatedText();
}

QString Money(GlobalDefines::MoneyType type, quint32 value)
{
    return Globals::MoneyToString(type, value, true);
}

QString Chips(quint32 value)
{
    return Globals::MoneyToString(GlobalDefines::MONEYTYPE_TOURN, value, true);
}

// The 17 frame flags in the order of the model, by their names without the
// "bFrame" prefix.
const char* const FrameNames[] = {"TournCanceled",    "TournOver", "Winner",   "BlindLevels",  "CountDowns",
                                  "Stacks",           "TrnName",   "TrnInfo",  "Loading",      "PlayersRegistered",
                                  "RemainingPlayers", "Running",   "StartsIn", "RegisterEnds", "RegisterStarts",
                                  "NextBreakIn",      "AddonEnds"};

QString FramesSet(const CTrnLobbyModel& model)
{
    QStringList set;
    for (const char* name : FrameNames) {
        if (model.property(QByteArray(QByteArray("bFrame") + name).constData()).toBool())
            set << QLatin1String(name);
    }
    return set.join(QLatin1Char(','));
}

// The texts and the visibility of every label and button of a model.
QStringList Shown(const CTrnLobbyModel& model)
{
    QStringList texts;
    const QMetaObject& meta = CTrnLobbyDataModel::staticMetaObject;
    for (int i = meta.propertyOffset(); i < meta.propertyCount(); ++i) {
        auto* item = qobject_cast<CModelTranslationItem*>(meta.property(i).read(&model).value<QObject*>());
        if (item)
            texts << QStringLiteral("%1=%2%3").arg(QLatin1String(meta.property(i).name()), item->GetTranslatedText(),
                                                   item->IsVisible() ? QString() : QStringLiteral(" (hidden)"));
    }
    return texts;
}

// Every value of a model besides its parts, then every part's texts and
// visibility, and its frames.
QStringList State(const CTrnLobbyModel& model)
{
    QStringList state;
    const QMetaObject& meta = CTrnLobbyDataModel::staticMetaObject;
    for (int i = meta.propertyOffset(); i < meta.propertyCount(); ++i) {
        const QVariant value = meta.property(i).read(&model);
        if (!value.value<QObject*>())
            state << QStringLiteral("%1=%2").arg(QLatin1String(meta.property(i).name()), value.toString());
    }
    return state + Shown(model) + QStringList{FramesSet(model)};
}
} // namespace

class TestTrnLobby2Model : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void registry();
    void unregisterLeavesOthers_data();
    void unregisterLeavesOthers();
    void modelKnownWhileItTakesItsID();
    void registeredModelAsOneGivenItsID_data();
    void registeredModelAsOneGivenItsID();
    void linkAnswers_data();
    void linkAnswers();
    void requests_data();
    void requests();
    void loginRequestsWait();
    void urlRequests_data();
    void urlRequests();
    void title_data();
    void title();
    void nameChange();
    void languageChange();
    void reloadTimer_data();
    void reloadTimer();
    void hiddenLinks_data();
    void hiddenLinks();
    void frames_data();
    void frames();
    void startAndRunningTexts_data();
    void startAndRunningTexts();
    void breaks_data();
    void breaks();
    void nextCountDownByStatus_data();
    void nextCountDownByStatus();
    void statusLine_data();
    void statusLine();
    void countDownEndHidesItsCell();
    void secondRendersOnlyRunningCountDowns();
    void entrants_data();
    void entrants();
    void rebuysAndPrizePool_data();
    void rebuysAndPrizePool();
    void blindsAndAntes_data();
    void blindsAndAntes();
    void singleValues();
    void registerBox_data();
    void registerBox();
    void clicks_data();
    void clicks();
    void moreInformationLink();

private:
    CTrnLobbyDataController* Registry() const { return m_pLobby->GetTrnDataController(); }
    // The model of id as a user registers it; the test object is the user.
    CTrnLobbyModel* Model(quint32 id = 7) { return Registry()->GetModel(id, this); }
    // A model holding a tournament in the given state.
    CTrnLobbyModel* Tournament(quint8 status, const std::function<void(CTrnLobbyModel&)>& fill = {});
    QList<SSentPacket> Sent(const QByteArray& tag = QByteArray()) const { return SentPackets(Events(*m_pSent), tag); }
    void Tick(int seconds = 1);
    void StartLobby();
    void StopLobby();

    std::unique_ptr<CTestInstallation> m_pInstall;
    std::unique_ptr<CPokerLobbyInterface> m_pLobby;
    std::unique_ptr<QSignalSpy> m_pSent;
};

void TestTrnLobby2Model::initTestCase()
{
    CEvent::RegisterMetaType();
    qRegisterMetaType<GlobalDefines::MoneyValue>("GlobalDefines::MoneyValue");
    QApplication::setQuitOnLastWindowClosed(false);
    CCasinoTime::SSystemClock clock;
    clock.utcNow = [] { return qint64(Now); };
    clock.utcOffsetSeconds = [] { return 0; };
    CCasinoTime::SetSystemClock(clock);
    m_pInstall.reset(new CTestInstallation);
    QVERIFY(m_pInstall->IsValid());
    CSecretStore::GetInstance()->SetBackend(CSecretStore::eMemory);
    // A second language, there before the translations read their languages.
    QVERIFY(TestStores::Exec(
        Pathes::LanguageDB(),
        {QStringLiteral(
             "INSERT INTO tbl_availablelanguages (AVL_iID, AVL_cShort, AVL_cLong) VALUES (3, 'de', 'Deutsch')"),
         QStringLiteral("INSERT INTO tbl_translations (TRL_AVL_iID, TRL_cArea, TRL_cKey, TRL_cTranslation) VALUES "
                        "(3, 'core', 'tournament', 'Turnier'), (3, 'core', 'gametype', 'Spielart')")}));
    QVERIFY(TestStores::OpenAll());
    CSettings::GetInstance()->SetSelectedLanguage(English, nullptr, false);
    CTranslation::GetInstance()->UpdateCurrentLanguage();
    CCasinoTime::GetInstance()->SetTicking(false);
}

void TestTrnLobby2Model::StartLobby()
{
    m_pLobby.reset(new CPokerLobbyInterface);
    m_pLobby->Init();
    m_pSent.reset(new QSignalSpy(m_pLobby.get(), &CPluginInterfaceFunctions::signal_SendEvent));
}

void TestTrnLobby2Model::StopLobby()
{
    m_pSent.reset();
    if (m_pLobby) {
        m_pLobby->Shutdown();
        m_pLobby.reset();
    }
    if (CUserInfo::GetInstance()->IsLoggedIn())
        CUserInfo::GetInstance()->SetLoggedIn(QString());
    SpinEventLoop();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void TestTrnLobby2Model::init()
{
    // The clock back to the same second for every case: without a server
    // time it reads the computer's, which stands still.
    CCasinoTime::GetInstance()->SetTimeUTCServer(Now + 1000);
    CCasinoTime::GetInstance()->SetTimeUTCServer(0);
    QCOMPARE(CCasinoTime::GetInstance()->GetTimeUTC(), Now);
    StartLobby();
}

void TestTrnLobby2Model::cleanup()
{
    CloseMessageBoxes();
    StopLobby();
}

void TestTrnLobby2Model::cleanupTestCase()
{
    StopLobby();
    TestStores::CloseAll();
    m_pInstall.reset();
}

void TestTrnLobby2Model::Tick(int seconds)
{
    for (int i = 0; i < seconds; ++i)
        CCasinoTime::GetInstance()->IncreaseCurrentTime();
}

CTrnLobbyModel* TestTrnLobby2Model::Tournament(quint8 status, const std::function<void(CTrnLobbyModel&)>& fill)
{
    CTrnLobbyModel* model = Model();
    model->GetLB_Name()->SetText(QStringLiteral("Sunday Cup"));
    if (fill)
        fill(*model);
    model->SetStatus(status);
    model->SetInit(true);
    return model;
}

// --- the registry

void TestTrnLobby2Model::registry()
{
    QObject a;
    QObject b;
    CTrnLobbyModel* first = Registry()->GetModel(7, &a);
    QVERIFY(first);
    QCOMPARE(first->GetID(), 7u);
    QCOMPARE(Registry()->GetModel(7, &a), first);
    QCOMPARE(Registry()->GetUsers(7), (QList<QObject*>{&a}));
    QCOMPARE(Registry()->GetModel(7, &b), first);
    QCOMPARE(Registry()->GetUsers(7), (QList<QObject*>{&a, &b}));
    // The model asked for its tournament once, on its id.
    QCOMPARE(Sent("RTDI").size(), 1);

    QPointer<CTrnLobbyModel> guard(first);
    Registry()->UnRegisterModel(7, &a);
    QVERIFY(guard);
    QVERIFY(Registry()->IsModel(7));
    QCOMPARE(Registry()->GetUsers(7), (QList<QObject*>{&b}));
    Registry()->UnRegisterModel(7, &b);
    QVERIFY(!guard);
    QVERIFY(!Registry()->IsModel(7));
    QCOMPARE(Registry()->ModelCount(), 0);

    // Looked up without a user, a model stays until a user came and went.
    CTrnLobbyModel* anonymous = Registry()->GetModel(9, nullptr);
    QVERIFY(anonymous);
    QVERIFY(Registry()->GetUsers(9).isEmpty());
    Registry()->UnRegisterModel(9, &a);
    QVERIFY(Registry()->IsModel(9));
    Registry()->GetModel(9, &a);
    Registry()->UnRegisterModel(9, &a);
    QVERIFY(!Registry()->IsModel(9));
}

void TestTrnLobby2Model::unregisterLeavesOthers_data()
{
    QTest::addColumn<quint32>("id");
    QTest::addColumn<int>("user"); // 0 the listed one, 1 another, 2 null
    QTest::newRow("a user not listed") << 7u << 1;
    QTest::newRow("id 0") << 0u << 0;
    QTest::newRow("no user") << 7u << 2;
    QTest::newRow("an id without a model") << 8u << 0;
}

void TestTrnLobby2Model::unregisterLeavesOthers()
{
    QFETCH(quint32, id);
    QFETCH(int, user);
    QObject listed;
    QObject other;
    CTrnLobbyModel* model = Registry()->GetModel(7, &listed);
    QPointer<CTrnLobbyModel> guard(model);
    QObject* users[] = {&listed, &other, nullptr};
    Registry()->UnRegisterModel(id, users[user]);
    QVERIFY(guard);
    QCOMPARE(Registry()->GetUsers(7), (QList<QObject*>{&listed}));
    QCOMPARE(Registry()->ModelCount(), 1);
}

void TestTrnLobby2Model::modelKnownWhileItTakesItsID()
{
    // The model asks for its tournament while it takes the id: the answer
    // must already find it in the registry.
    QList<bool> known;
    connect(m_pLobby.get(), &CPluginInterfaceFunctions::signal_SendEvent, this,
            [this, &known](CEvent) { known << Registry()->IsModel(7); });
    Registry()->GetModel(7, this);
    QCOMPARE(known, QList<bool>{true});
}

void TestTrnLobby2Model::registeredModelAsOneGivenItsID_data()
{
    QTest::addColumn<quint32>("id");
    QTest::addColumn<bool>("loggedIn");
    QTest::addColumn<bool>("links");
    QTest::newRow("logged out") << 7u << false << false;
    // The register button names the buy-in only for a player logged in.
    QTest::newRow("logged in") << 7u << true << false;
    QTest::newRow("prize and level links") << 7u << true << true;
    QTest::newRow("id 0") << 0u << true << false;
}

void TestTrnLobby2Model::registeredModelAsOneGivenItsID()
{
    // The registry makes its model for the id it takes at once, without the
    // texts of an empty tournament first: it must show what a model made
    // alone and then given the id shows, and ask for its tournament once.
    QFETCH(quint32, id);
    QFETCH(bool, loggedIn);
    QFETCH(bool, links);
    if (loggedIn)
        CUserInfo::GetInstance()->SetLoggedIn(QStringLiteral("Ann"));
    const QString prizes = CConfig::GetInstance()->GetLinkTrnPrizes();
    const QString levels = CConfig::GetInstance()->GetLinkTrnLevels();
    if (links) {
        QVERIFY(TestStores::SetConfig(QStringLiteral("link_trnprizes"), QStringLiteral("https://prizes.test/")));
        QVERIFY(TestStores::SetConfig(QStringLiteral("link_trnlevels"), QStringLiteral("https://levels.test/")));
    }
    CTrnLobbyModel alone;
    alone.SetID(id);
    const int askedAlone = Sent("RTDI").size();
    const CTrnLobbyModel* registered = Registry()->GetModel(id, this);
    const int askedRegistered = Sent("RTDI").size() - askedAlone;
    if (links) {
        QVERIFY(TestStores::SetConfig(QStringLiteral("link_trnprizes"), prizes));
        QVERIFY(TestStores::SetConfig(QStringLiteral("link_trnlevels"), levels));
    }
    QCOMPARE(registered->GetID(), id);
    QCOMPARE(State(*registered), State(alone));
    QCOMPARE(askedRegistered, askedAlone);
    Tick(5);
    QCOMPARE(State(*registered), State(alone));
}

void TestTrnLobby2Model::linkAnswers_data()
{
    QTest::addColumn<QString>("ask"); // "prizes", "levels" or empty: the tab the player pressed
    QTest::addColumn<quint32>("requester");
    QTest::addColumn<QStringList>("answers");
    QTest::addColumn<QString>("prizes");
    QTest::addColumn<QString>("levels");
    QTest::addColumn<int>("logged");

    const QString page = QStringLiteral("https://room.test/prizes?id=7&s=ab");
    QTest::newRow("prizes") << "prizes" << 14u << QStringList{"7|" + page} << page << QString() << 0;
    QTest::newRow("levels") << "levels" << 15u << QStringList{"7|http://room.test/l"} << QString()
                            << QStringLiteral("http://room.test/l") << 0;
    QTest::newRow("another requester") << "prizes" << 13u << QStringList{"7|" + page} << QString() << QString() << 0;
    QTest::newRow("two bars") << "prizes" << 14u << QStringList{"7|" + page + "|x"} << QString() << QString() << 1;
    QTest::newRow("no number") << "prizes" << 14u << QStringList{"seven|" + page} << QString() << QString() << 1;
    QTest::newRow("no bar") << "prizes" << 14u << QStringList{page} << QString() << QString() << 1;
    QTest::newRow("a tournament without a model")
        << "prizes" << 14u << QStringList{"8|" + page} << QString() << QString() << 1;
    QTest::newRow("nobody asked") << "" << 14u << QStringList{"7|" + page} << QString() << QString() << 1;
    QTest::newRow("levels answer to a prizes request")
        << "prizes" << 15u << QStringList{"7|" + page} << QString() << QString() << 1;
    QTest::newRow("a script") << "prizes" << 14u << QStringList{"7|javascript:alert(1)"} << QString() << QString() << 1;
    QTest::newRow("a file") << "levels" << 15u << QStringList{"7|file:///etc/passwd"} << QString() << QString() << 1;
    QTest::newRow("one answer a request")
        << "prizes" << 14u << QStringList{"7|" + page, "7|https://other.test/"} << page << QString() << 1;
}

void TestTrnLobby2Model::linkAnswers()
{
    QFETCH(QString, ask);
    QFETCH(quint32, requester);
    QFETCH(QStringList, answers);
    QFETCH(QString, prizes);
    QFETCH(QString, levels);
    QFETCH(int, logged);

    CTrnLobbyModel* model = Model();
    if (ask == QLatin1String("prizes"))
        model->GetPB_Prizes()->clicked();
    else if (ask == QLatin1String("levels"))
        model->GetPB_Levels()->clicked();
    CLogCapture log;
    for (const QString& answer : answers)
        emit CWebSessionHandler::GetInstance()->signal_ProcessWebSession(answer, requester);
    QCOMPARE(model->GetUrlPrizes(), prizes);
    QCOMPARE(model->GetUrlLevels(), levels);
    QCOMPARE(log.Count(QStringLiteral("dropping a tournament link")), logged);
}

// --- the requests

void TestTrnLobby2Model::requests_data()
{
    using Call = TRequestCall;
    QTest::addColumn<Call>("call");
    QTest::addColumn<quint32>("target");
    QTest::addColumn<QByteArray>("payload");
    QTest::addColumn<bool>("needLogin");

    auto le = [](std::initializer_list<quint32> values) {
        QByteArray bytes;
        for (quint32 v : values)
            for (int i = 0; i < 4; ++i)
                bytes.append(char((v >> (8 * i)) & 0xff));
        return bytes;
    };
    using P = CTrnLobbyPacketController;
    QTest::newRow("RTOP") << Call([] { P::RequestTopPlayers(0x01020304); }) << 0x01020304u
                          << QByteArray("RTOP") + le({0x01020304}) << false;
    QTest::newRow("RTDI") << Call([] { P::RequestTrnDetailedInfo(7); }) << 7u << QByteArray("RTDI") + le({7}) << false;
    QTest::newRow("RTPS") << Call([] { P::RequestPrizeStructure(7); }) << 7u << QByteArray("RTPS") + le({7}) << false;
    QTest::newRow("RTPI") << Call([] { P::RequestPlayerInfo(7, 0xA0B0C0D0); }) << 7u
                          << QByteArray("RTPI") + le({7, 0xA0B0C0D0}) << false;
    QTest::newRow("IRFT") << Call([] { P::RequestRegistration(7); }) << 7u << QByteArray("IRFT") + le({7}) << true;
    QTest::newRow("URFT") << Call([] { P::RequestUnRegistration(7); }) << 7u << QByteArray("URFT") + le({7}) << true;
    QTest::newRow("RTST") << Call([] { P::RequestTakeSeat(7); }) << 7u << QByteArray("RTST") + le({7}) << true;
    QTest::newRow("RTTP") << Call([] { P::RequestTablePlayers(7, 99); }) << 7u << QByteArray("RTTP") + le({7, 99})
                          << false;
    QTest::newRow("RTPT") << Call([] { P::RequestPlayerTable(7, 12); }) << 7u << QByteArray("RTPT") + le({7, 12})
                          << false;
    QTest::newRow("TLSL") << Call([] { P::RequestInitListCaching(7); }) << 7u << QByteArray("TLSL") + le({7}) << false;
    QTest::newRow("TLSL stop") << Call([] { P::RequestStopListCaching(7); }) << 7u << QByteArray("TLSL") + le({0})
                               << false;
    // Nothing at all, not even a login dialog.
    const QByteArray none;
    QTest::newRow("RTOP 0") << Call([] { P::RequestTopPlayers(0); }) << 0u << none << false;
    QTest::newRow("RTDI 0") << Call([] { P::RequestTrnDetailedInfo(0); }) << 0u << none << false;
    QTest::newRow("RTPS 0") << Call([] { P::RequestPrizeStructure(0); }) << 0u << none << false;
    QTest::newRow("RTPI 0") << Call([] { P::RequestPlayerInfo(0, 5); }) << 0u << none << false;
    QTest::newRow("RTPI player 0") << Call([] { P::RequestPlayerInfo(7, 0); }) << 0u << none << false;
    QTest::newRow("IRFT 0") << Call([] { P::RequestRegistration(0); }) << 0u << none << true;
    QTest::newRow("URFT 0") << Call([] { P::RequestUnRegistration(0); }) << 0u << none << true;
    QTest::newRow("RTST 0") << Call([] { P::RequestTakeSeat(0); }) << 0u << none << true;
    QTest::newRow("RTTP 0") << Call([] { P::RequestTablePlayers(0, 3); }) << 0u << none << false;
    QTest::newRow("RTPT 0") << Call([] { P::RequestPlayerTable(0, 3); }) << 0u << none << false;
    QTest::newRow("TLSL 0") << Call([] { P::RequestInitListCaching(0); }) << 0u << none << false;
    QTest::newRow("TLSL stop 0") << Call([] { P::RequestStopListCaching(0); }) << 0u << none << false;
}

void TestTrnLobby2Model::requests()
{
    using Call = TRequestCall;
    QFETCH(Call, call);
    QFETCH(quint32, target);
    QFETCH(QByteArray, payload);
    QFETCH(bool, needLogin);

    // Logged in, so a request that waits for a login goes on the next turn;
    // it still asks for the login dialog, which the core ignores then.
    CUserInfo::GetInstance()->SetLoggedIn(QStringLiteral("Ann"));
    SpinEventLoop();
    m_pSent->clear();
    call();
    if (payload.isEmpty()) {
        SpinEventLoop();
        QCOMPARE(m_pSent->count(), 0);
        return;
    }
    if (needLogin)
        QVERIFY(WaitUntil([this] { return !Sent().isEmpty(); }, 10000));
    const QList<SSentPacket> sent = Sent();
    QCOMPARE(sent.size(), 1);
    QCOMPARE(sent.at(0).group, QStringLiteral("TRNL"));
    QCOMPARE(sent.at(0).moduleID, 1);
    QCOMPARE(sent.at(0).targetID, target);
    QCOMPARE(sent.at(0).payload, payload);
    const QStringList tags = needLogin ? QStringList{"P2ME/LGND", "P2ME/RSRV"} : QStringList{"P2ME/RSRV"};
    QCOMPARE(Tags(Events(*m_pSent)), tags);
}

void TestTrnLobby2Model::loginRequestsWait()
{
    // Logged out, the three requests of the player open the login dialog
    // and wait for it; the others go at once and open nothing.
    CTrnLobbyPacketController::RequestTrnDetailedInfo(7);
    QCOMPARE(Tags(Events(*m_pSent)), QStringList{"P2ME/RSRV"});
    m_pSent->clear();
    CTrnLobbyPacketController::RequestRegistration(7);
    CTrnLobbyPacketController::RequestRegistration(0);
    QCOMPARE(Tags(Events(*m_pSent)), QStringList{"P2ME/LGND"});
    SpinEventLoop();
    QVERIFY(Sent().isEmpty());
    CUserInfo::GetInstance()->SetLoggedIn(QStringLiteral("Ann"));
    QVERIFY(WaitUntil([this] { return !Sent().isEmpty(); }, 10000));
    QCOMPARE(Sent().size(), 1);
    QCOMPARE(Sent().at(0).payload.left(4), QByteArray("IRFT"));
}

void TestTrnLobby2Model::urlRequests_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<quint32>("id");
    QTest::addColumn<QString>("link");
    QTest::addColumn<QString>("asked"); // empty: nothing asked
    QTest::addColumn<quint32>("requester");

    QTest::newRow("levels, the id twice") << "levels" << 12346u << "http://x.test/%TOURNID%/l?t=%TOURNID%&k=%tournid%"
                                          << "12346|http://x.test/12346/l?t=12346&k=%tournid%" << 15u;
    QTest::newRow("prizes") << "prizes" << 7u << "https://x.test/p?id=%TOURNID%&s=%SESSION%"
                            << "7|https://x.test/p?id=7&s=%SESSION%" << 14u;
    QTest::newRow("prizes without a link") << "prizes" << 7u << ""
                                           << "" << 14u;
    QTest::newRow("levels of tournament 0") << "levels" << 0u << "http://x.test/%TOURNID%"
                                            << "" << 15u;
}

void TestTrnLobby2Model::urlRequests()
{
    QFETCH(QString, kind);
    QFETCH(quint32, id);
    QFETCH(QString, link);
    QFETCH(QString, asked);
    QFETCH(quint32, requester);

    const QString key =
        kind == QLatin1String("prizes") ? QStringLiteral("link_trnprizes") : QStringLiteral("link_trnlevels");
    const QString shipped = kind == QLatin1String("prizes") ? CConfig::GetInstance()->GetLinkTrnPrizes()
                                                            : CConfig::GetInstance()->GetLinkTrnLevels();
    QVERIFY(TestStores::SetConfig(key, link));
    if (kind == QLatin1String("prizes"))
        CTrnLobbyPacketController::RequestUrlPrizes(id);
    else
        CTrnLobbyPacketController::RequestUrlLevels(id);
    const QList<SSentPacket> sent = Sent("RWI2");
    QVERIFY(TestStores::SetConfig(key, shipped));
    if (asked.isEmpty()) {
        QVERIFY(sent.isEmpty());
        QVERIFY(!Registry()->IsLinkExpected(id, requester));
        return;
    }
    QCOMPARE(sent.size(), 1);
    QCOMPARE(sent.at(0).targetID, requester);
    // "RWI2", the link's length, the link.
    QCOMPARE(QString::fromLatin1(sent.at(0).payload.mid(6)), asked);
    QVERIFY(Registry()->IsLinkExpected(id, requester));
}

// --- title, game, limit and buy-in

void TestTrnLobby2Model::title_data()
{
    QTest::addColumn<quint32>("buyIn");
    QTest::addColumn<quint32>("fee");
    QTest::addColumn<bool>("rebuys");
    QTest::addColumn<QString>("buyInPart"); // "FREEROLL", or "B" / "B+F" for the money texts
    QTest::addColumn<QString>("buyInValue");

    const QString ten = Money(GlobalDefines::MONEYTYPE_DOLLAR, 1000);
    const QString one = Money(GlobalDefines::MONEYTYPE_DOLLAR, 100);
    QTest::newRow("freeroll") << 0u << 0u << false << "FREEROLL"
                              << "-";
    QTest::newRow("fee alone") << 0u << 100u << false << "B+F"
                               << "-";
    QTest::newRow("buy-in alone") << 1000u << 0u << false << "B" << ten;
    QTest::newRow("buy-in and fee") << 1000u << 100u << false << "B+F" << ten + "+" + one;
    QTest::newRow("rebuys") << 1000u << 100u << true << "B+F" << ten + "+" + one;
    QTest::newRow("freeroll with rebuys") << 0u << 0u << true << "FREEROLL"
                                          << "-";
}

void TestTrnLobby2Model::title()
{
    QFETCH(quint32, buyIn);
    QFETCH(quint32, fee);
    QFETCH(bool, rebuys);
    QFETCH(QString, buyInPart);
    QFETCH(QString, buyInValue);

    CTrnLobbyModel* model = Tournament(GlobalDefines::TRNSTATUS_REGISTERING, [&](CTrnLobbyModel& m) {
        m.SetMoneyType(GlobalDefines::MONEYTYPE_DOLLAR);
        m.SetGameType(GlobalDefines::GT_OMAHA);
        m.SetLimitType(GlobalDefines::LT_POT_LIMIT);
        m.SetBuyIn(buyIn);
        m.SetFee(fee);
        m.SetRebuyAvailable(rebuys);
    });
    QString part = Key(QStringLiteral("FREEROLL"), QStringLiteral("TRNLOBBY"));
    if (buyInPart != QLatin1String("FREEROLL")) {
        part = Key(QStringLiteral("BUYIN"), QStringLiteral("CORE")) + QStringLiteral(": ") +
               Money(GlobalDefines::MONEYTYPE_DOLLAR, buyIn);
        if (buyInPart == QLatin1String("B+F"))
            part += QLatin1Char('+') + Money(GlobalDefines::MONEYTYPE_DOLLAR, fee);
    }
    if (rebuys)
        part += QStringLiteral(" +") + Key(QStringLiteral("REBUYS"), QStringLiteral("CORE"));
    const QString expected =
        QStringLiteral("Sunday Cup (#7) | %1 %2 | %3 | %4 %5")
            .arg(
                Key(Globals::GetLimitKey(GlobalDefines::LT_POT_LIMIT, true), QStringLiteral("CORE")),
                Key(Globals::GetGameNameKey(GlobalDefines::GT_OMAHA), QStringLiteral("CORE")), part,
                Key(QStringLiteral("TOURNAMENT"), QStringLiteral("CORE")),
                Key(Globals::GetTournamentStatusLongKey(GlobalDefines::TRNSTATUS_REGISTERING), QStringLiteral("CORE")));
    QCOMPARE(model->GetWindowTitle(), expected);
    QCOMPARE(model->GetLB_BuyinValue()->GetTranslatedText(), buyInValue);
    QCOMPARE(model->GetLB_GameTypeValue()->GetTranslationKey(), Globals::GetGameNameKey(GlobalDefines::GT_OMAHA));
    QCOMPARE(model->GetLB_LimitTypeValue()->GetTranslationKey(),
             Globals::GetLimitKey(GlobalDefines::LT_POT_LIMIT, true));
    QVERIFY(!model->GetWindowTitle().contains(QLatin1String("NOT IN TRANSLATION")));
}

void TestTrnLobby2Model::nameChange()
{
    CTrnLobbyModel* model = Tournament(GlobalDefines::TRNSTATUS_REGISTERING);
    QSignalSpy title(model, &CTrnLobbyDataModel::signal_WindowTitleChanged);
    // A server's name: plain where it is shown as text, escaped where it
    // goes into markup, raw in the window title.
    const QString name = QStringLiteral("<b>Big</b> & #tid# Cup");
    model->GetLB_Name()->SetText(name);
    QCOMPARE(title.count(), 1);
    QVERIFY(model->GetWindowTitle().startsWith(name + QStringLiteral(" (#7) | ")));
    QCOMPARE(model->GetLB_TournamentName()->GetTranslatedText(), name);
    QCOMPARE(model->GetLB_TrnNameValue()->GetTranslatedText(), name);
    QCOMPARE(model->GetLB_TrnInfoName()->GetTranslatedText(), name);
    QCOMPARE(model->GetLB_TournamentLobbyHeader()->GetTranslatedText(), name + QStringLiteral(" (#7)"));
    QCOMPARE(model->GetLB_TournamentLobbyHeader()->GetRichText(),
             QStringLiteral("&lt;b&gt;Big&lt;/b&gt; &amp; #tid# Cup (#7)"));
    // The same name again changes nothing.
    model->GetLB_Name()->SetText(name);
    QCOMPARE(title.count(), 1);
}

void TestTrnLobby2Model::languageChange()
{
    CTrnLobbyModel* model = Tournament(GlobalDefines::TRNSTATUS_REGISTERING);
    QSignalSpy title(model, &CTrnLobbyDataModel::signal_WindowTitleChanged);
    QVERIFY(model->GetWindowTitle().endsWith(QStringLiteral("| Tournament Registering")));
    CSettings::GetInstance()->SetSelectedLanguage(German, nullptr, false);
    CTranslation::GetInstance()->UpdateCurrentLanguage();
    const QString german = model->GetWindowTitle();
    const QString trnHeader = model->GetLB_TrnNameHeader()->GetTranslatedText();
    const QString gameHeader = model->GetLB_GameTypeHeader()->GetTranslatedText();
    CSettings::GetInstance()->SetSelectedLanguage(English, nullptr, false);
    CTranslation::GetInstance()->UpdateCurrentLanguage();
    QVERIFY2(german.contains(QLatin1String("| Turnier ")), qPrintable(german));
    QCOMPARE(trnHeader, QStringLiteral("Turnier"));
    QCOMPARE(gameHeader, QStringLiteral("Spielart"));
    QCOMPARE(title.count(), 2);
    QVERIFY(model->GetWindowTitle().endsWith(QStringLiteral("| Tournament Registering")));
}

void TestTrnLobby2Model::reloadTimer_data()
{
    QTest::addColumn<QString>("seconds");
    QTest::newRow("every 30 s") << "30";
    QTest::newRow("never") << "0";
}

void TestTrnLobby2Model::reloadTimer()
{
    QFETCH(QString, seconds);
    const QString shipped = QString::number(CConfig::GetInstance()->GetTrnLobbyWidgetReload());
    QVERIFY(TestStores::SetConfig(QStringLiteral("trnlobbywidgetreload"), seconds));
    CTrnLobbyModel* model = Model();
    QTimer* timer = model->GetTReload();
    const bool reloads = seconds != QLatin1String("0");
    QCOMPARE(timer->interval(), seconds.toInt() * 1000);
    // Taking the id reset the model, which stopped the timer; the data
    // complete starts it again.
    QVERIFY(!timer->isActive());
    model->SetInit(true);
    QCOMPARE(timer->isActive(), reloads);
    m_pSent->clear();
    if (reloads) {
        QVERIFY(QMetaObject::invokeMethod(timer, "timeout", Qt::DirectConnection));
        QCOMPARE(Sent("RTDI").size(), 1);
        QCOMPARE(Sent("RTDI").at(0).targetID, 7u);
    }
    model->Reset();
    QVERIFY(!timer->isActive());
    QVERIFY(TestStores::SetConfig(QStringLiteral("trnlobbywidgetreload"), shipped));
}

void TestTrnLobby2Model::hiddenLinks_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("button");
    QTest::newRow("prizes") << "link_trnprizes"
                            << "PB_Prizes";
    QTest::newRow("levels") << "link_trnlevels"
                            << "PB_Levels";
    QTest::newRow("more information") << "link_tournament"
                                      << "PB_TournamentMoreInfo";
}

void TestTrnLobby2Model::hiddenLinks()
{
    QFETCH(QString, key);
    QFETCH(QString, button);
    auto visible = [&button](CTrnLobbyModel* model) {
        return model->property(button.toLatin1().constData()).value<CModelPushButton*>()->IsVisible();
    };
    QVERIFY(visible(Model(7)));
    QString shipped;
    {
        QSqlDatabase db = QSqlDatabase::database(Pathes::ConfigDB());
        QSqlQuery query(db);
        query.prepare(QStringLiteral("SELECT COV_cValue FROM tbl_config WHERE COV_cKey = ?"));
        query.addBindValue(key);
        QVERIFY(query.exec() && query.next());
        shipped = query.value(0).toString();
    }
    QVERIFY(TestStores::SetConfig(key, QString()));
    CTrnLobbyModel* model = Model(8);
    const bool afterCreation = visible(model);
    model->property(button.toLatin1().constData()).value<CModelPushButton*>()->SetVisible(true);
    model->Reset();
    const bool afterReset = visible(model);
    QVERIFY(TestStores::SetConfig(key, shipped));
    QVERIFY(!afterCreation);
    QVERIFY(!afterReset);
    // The other two stay.
    QCOMPARE(int(model->GetPB_Prizes()->IsVisible()) + int(model->GetPB_Levels()->IsVisible()) +
                 int(model->GetPB_TournamentMoreInfo()->IsVisible()),
             2);
    QVERIFY(model->GetPB_Info()->IsChecked());
}

// --- times, countdowns and frames

void TestTrnLobby2Model::frames_data()
{
    QTest::addColumn<bool>("init");
    QTest::addColumn<int>("status");
    QTest::addColumn<qint64>("start"); // seconds from now; 0: none
    QTest::addColumn<qint64>("regStart");
    QTest::addColumn<qint64>("regEnd");
    QTest::addColumn<qint64>("nextBreak");
    QTest::addColumn<qint64>("addonEnd");
    QTest::addColumn<QString>("frames");

    QTest::newRow("not complete, registering")
        << false << int(GlobalDefines::TRNSTATUS_REGISTERING) << 3600ll << -60ll << 3000ll << 0ll << 0ll << "Loading";
    QTest::newRow("not complete, running")
        << false << int(GlobalDefines::TRNSTATUS_RUNNING) << -60ll << 0ll << 0ll << 0ll << 0ll << "Loading";
    QTest::newRow("status 0") << true << 0 << 0ll << 0ll << 0ll << 0ll << 0ll << "";
    QTest::newRow("status 16") << true << 16 << 0ll << 0ll << 0ll << 0ll << 0ll << "";
    QTest::newRow("not yet announced") << true << int(GlobalDefines::TRNSTATUS_NOTYETANNOUNCED) << 0ll << 0ll << 0ll
                                       << 0ll << 0ll << "";
    QTest::newRow("announced") << true << int(GlobalDefines::TRNSTATUS_ANNOUNCED) << 7200ll << 600ll << 0ll << 0ll
                               << 0ll << "CountDowns,TrnInfo,StartsIn,RegisterStarts";
    // The registration-starts cell is due but comes fourth.
    QTest::newRow("registering, all ahead")
        << true << int(GlobalDefines::TRNSTATUS_REGISTERING) << 7200ll << 60ll << 3600ll << 0ll << 0ll
        << "CountDowns,TrnInfo,PlayersRegistered,StartsIn,RegisterEnds";
    QTest::newRow("running, break and add-on ahead")
        << true << int(GlobalDefines::TRNSTATUS_RUNNING) << -600ll << -7200ll << -600ll << 1200ll << 900ll
        << "BlindLevels,CountDowns,Stacks,RemainingPlayers,Running,NextBreakIn";
    QTest::newRow("running, add-on ahead")
        << true << int(GlobalDefines::TRNSTATUS_RUNNING) << -600ll << 0ll << 0ll << 0ll << 900ll
        << "BlindLevels,CountDowns,Stacks,RemainingPlayers,Running,AddonEnds";
    QTest::newRow("on break") << true << int(GlobalDefines::TRNSTATUS_ONBREAK) << -600ll << 0ll << 0ll << 0ll << 0ll
                              << "BlindLevels,CountDowns,Stacks,RemainingPlayers,Running";
    QTest::newRow("late registration") << true << int(GlobalDefines::TRNSTATUS_LATE_REG) << -60ll << 0ll << 600ll << 0ll
                                       << 0ll << "BlindLevels,CountDowns,Stacks,RemainingPlayers,Running,RegisterEnds";
    QTest::newRow("completed") << true << int(GlobalDefines::TRNSTATUS_COMPLETED) << -7200ll << 0ll << 0ll << 0ll << 0ll
                               << "TournOver,Winner,TrnName,Running";
    QTest::newRow("completing") << true << int(GlobalDefines::TRNSTATUS_COMPLETING) << 0ll << 0ll << 0ll << 0ll << 0ll
                                << "TournOver,Winner,TrnName";
    QTest::newRow("cancelled") << true << int(GlobalDefines::TRNSTATUS_CANCELLED) << 3600ll << 0ll << 0ll << 0ll << 0ll
                               << "TournCanceled,TrnInfo,StartsIn";
    QTest::newRow("cancelling") << true << int(GlobalDefines::TRNSTATUS_CANCELLING) << 0ll << 0ll << 0ll << 0ll << 0ll
                                << "TournCanceled,TrnInfo";
    QTest::newRow("on hold") << true << int(GlobalDefines::TRNSTATUS_ONHOLD) << 0ll << 0ll << 0ll << 0ll << 0ll
                             << "BlindLevels,CountDowns,Stacks,RemainingPlayers";
}

void TestTrnLobby2Model::frames()
{
    QFETCH(bool, init);
    QFETCH(int, status);
    QFETCH(qint64, start);
    QFETCH(qint64, regStart);
    QFETCH(qint64, regEnd);
    QFETCH(qint64, nextBreak);
    QFETCH(qint64, addonEnd);
    QFETCH(QString, frames);

    auto at = [](qint64 offset) { return offset == 0 ? 0u : quint32(Now + offset); };
    CTrnLobbyModel* model = Model();
    QCOMPARE(FramesSet(*model), QStringLiteral("Loading"));
    model->SetStartTime(at(start));
    model->SetRegStartTime(at(regStart));
    model->SetRegEndTime(at(regEnd));
    model->SetNextBreakTime(at(nextBreak));
    model->SetAddonEndTime(at(addonEnd));
    model->SetStatus(quint8(status));
    model->SetInit(init);
    QCOMPARE(FramesSet(*model), frames);
}

void TestTrnLobby2Model::startAndRunningTexts_data()
{
    QTest::addColumn<qint64>("start");
    QTest::addColumn<qint64>("end");
    QTest::addColumn<QString>("running");
    QTest::addColumn<QString>("startsHeaderKey");

    QTest::newRow("no start") << 0ll << 0ll << "-"
                              << "";
    QTest::newRow("ahead") << 600ll << 0ll << "00:00:00"
                           << "TRN_HEADER_STARTS";
    QTest::newRow("running for 10 minutes") << -600ll << 0ll << "00:10:00"
                                            << "TRN_HEADER_STARTED";
    QTest::newRow("finished after 90 minutes") << -7200ll << -1800ll << "01:30:00"
                                               << "TRN_HEADER_STARTED";
    QTest::newRow("ended before it started") << -600ll << -1200ll << "-"
                                             << "TRN_HEADER_STARTED";
    QTest::newRow("an end without a start") << 0ll << -1200ll << "-"
                                            << "";
}

void TestTrnLobby2Model::startAndRunningTexts()
{
    QFETCH(qint64, start);
    QFETCH(qint64, end);
    QFETCH(QString, running);
    QFETCH(QString, startsHeaderKey);

    auto at = [](qint64 offset) { return offset == 0 ? 0u : quint32(Now + offset); };
    CTrnLobbyModel* model = Tournament(GlobalDefines::TRNSTATUS_RUNNING, [&](CTrnLobbyModel& m) {
        m.SetStartTime(at(start));
        m.SetEndTime(at(end));
    });
    QCOMPARE(model->GetLB_RunningValue()->GetTranslatedText(), running);
    QCOMPARE(model->GetLB_TrnStartsHeader()->GetTranslationKey(), startsHeaderKey);
    if (start == 0) {
        QVERIFY(model->GetLB_StartingTime()->GetTranslatedText().isEmpty());
        QVERIFY(model->GetLB_TrnStartsValue()->GetTranslatedText().isEmpty());
        QVERIFY(!model->GetFrameStartsIn());
        QVERIFY(!model->GetFrameRunning());
        return;
    }
    const QString date = CCasinoTime::GetInstance()->GetDateTimeString(at(start)).GetTranslatedText();
    QCOMPARE(model->GetLB_TrnStartsValue()->GetTranslatedText(), date);
    QVERIFY(model->GetLB_StartingTime()->GetTranslatedText().endsWith(QLatin1Char(' ') + date));
    QCOMPARE(model->GetFrameStartsIn(), start > 0);
    // A tournament still running counts its time up with the clock; a
    // finished one keeps its duration.
    Tick(5);
    if (start < 0 && end == 0)
        QCOMPARE(model->GetLB_RunningValue()->GetTranslatedText(), QStringLiteral("00:10:05"));
    else
        QCOMPARE(model->GetLB_RunningValue()->GetTranslatedText(), running);
}

void TestTrnLobby2Model::breaks_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("every");
    QTest::addColumn<qint64>("nextBreak");
    QTest::addColumn<QString>("headerKey");
    QTest::addColumn<QString>("value"); // "every": the every-text; "countdown": the countdown's text

    QTest::newRow("registering, every 20")
        << int(GlobalDefines::TRNSTATUS_REGISTERING) << 20 << 0ll << "TRN_HEADER_BREAKS_EVERY"
        << "every";
    QTest::newRow("registering, spacing 0")
        << int(GlobalDefines::TRNSTATUS_REGISTERING) << 0 << 0ll << "TRN_HEADER_BREAKS_EVERY"
        << "-";
    QTest::newRow("seating, spacing 255")
        << int(GlobalDefines::TRNSTATUS_SEATING) << 255 << 0ll << "TRN_HEADER_BREAKS_EVERY"
        << "-";
    QTest::newRow("running, break ahead") << int(GlobalDefines::TRNSTATUS_RUNNING) << 20 << 125ll << "NEXT_BREAK"
                                          << "countdown";
    QTest::newRow("running, break past") << int(GlobalDefines::TRNSTATUS_RUNNING) << 20 << -5ll
                                         << "TRN_HEADER_BREAKS_EVERY"
                                         << "-";
    QTest::newRow("on break") << int(GlobalDefines::TRNSTATUS_ONBREAK) << 20 << 125ll << "TRN_HEADER_BREAKS_EVERY"
                              << "-";
}

void TestTrnLobby2Model::breaks()
{
    QFETCH(int, status);
    QFETCH(int, every);
    QFETCH(qint64, nextBreak);
    QFETCH(QString, headerKey);
    QFETCH(QString, value);

    CTrnLobbyModel* model = Tournament(quint8(status), [&](CTrnLobbyModel& m) {
        m.SetMinBetweenBreak(quint8(every));
        m.SetNextBreakTime(nextBreak == 0 ? 0u : quint32(Now + nextBreak));
    });
    QCOMPARE(model->GetLB_NextBreakHeader()->GetTranslationKey(), headerKey);
    const QString shown = model->GetLB_NextBreakValue()->GetTranslatedText();
    if (value == QLatin1String("every")) {
        QCOMPARE(shown, QStringLiteral("%1 %2 %3")
                            .arg(Key(QStringLiteral("EVERY"), QStringLiteral("TRNLOBBY")), QString::number(every),
                                 Key(QStringLiteral("MINUTES"), QStringLiteral("CORE"))));
    } else if (value == QLatin1String("countdown")) {
        QCOMPARE(shown, QStringLiteral("00:02:05"));
        // The value follows the countdown, second by second.
        Tick();
        QCOMPARE(model->GetLB_NextBreakValue()->GetTranslatedText(), QStringLiteral("00:02:04"));
        QCOMPARE(model->GetLB_NextBreakInValue()->GetTranslatedText(), QStringLiteral("00:02:04"));
        // On break it no longer does.
        model->SetStatus(GlobalDefines::TRNSTATUS_ONBREAK);
        Tick();
        QCOMPARE(model->GetLB_NextBreakValue()->GetTranslatedText(), QStringLiteral("-"));
    } else {
        QCOMPARE(shown, value);
    }
}

void TestTrnLobby2Model::nextCountDownByStatus_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<qint64>("target"); // seconds from now
    QTest::newRow("seating: the start") << int(GlobalDefines::TRNSTATUS_SEATING) << 100ll;
    QTest::newRow("seated: the start") << int(GlobalDefines::TRNSTATUS_SEATED) << 100ll;
    QTest::newRow("running: the next level") << int(GlobalDefines::TRNSTATUS_RUNNING) << 200ll;
    QTest::newRow("on break: the break's end") << int(GlobalDefines::TRNSTATUS_ONBREAK) << 300ll;
    QTest::newRow("add-on period: its end") << int(GlobalDefines::TRNSTATUS_ADDONPERIOD) << 400ll;
    QTest::newRow("registering: none") << int(GlobalDefines::TRNSTATUS_REGISTERING) << 0ll;
}

void TestTrnLobby2Model::nextCountDownByStatus()
{
    QFETCH(int, status);
    QFETCH(qint64, target);
    CTrnLobbyModel* model = Tournament(quint8(status), [](CTrnLobbyModel& m) {
        m.SetStartTime(Now + 100);
        m.SetNextBlindsTime(Now + 200);
        m.SetBreakEnd(Now + 300);
        m.SetAddonEndTime(Now + 400);
    });
    QCOMPARE(model->GetNextCountDownTime(), target == 0 ? 0u : quint32(Now + target));
    QCOMPARE(model->CountDownNextCountDown().IsRunning(), target != 0);
    if (target != 0) {
        Tick();
        QCOMPARE(model->GetLB_NextCountDown()->GetTranslatedText(),
                 Globals::GetCountDownString(quint32(target - 1), GlobalDefines::CST_Normal).GetTranslatedText());
    }
}

void TestTrnLobby2Model::statusLine_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("late");
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("registration"); // the start of the registration line
    const QString lateReg =
        Key(Globals::GetTournamentStatusLongKey(GlobalDefines::TRNSTATUS_LATE_REG), QStringLiteral("CORE"));
    const QString running =
        Key(Globals::GetTournamentStatusLongKey(GlobalDefines::TRNSTATUS_RUNNING), QStringLiteral("CORE"));
    const QString registering =
        Key(Globals::GetTournamentStatusLongKey(GlobalDefines::TRNSTATUS_REGISTERING), QStringLiteral("CORE"));
    QTest::newRow("running") << int(GlobalDefines::TRNSTATUS_RUNNING) << false << running
                             << Key(QStringLiteral("TRN_RUNNING_FOR"), QStringLiteral("TRNLOBBY"));
    QTest::newRow("running, late registration")
        << int(GlobalDefines::TRNSTATUS_RUNNING) << true << running + " - " + lateReg
        << Key(QStringLiteral("TRN_RUNNING_FOR"), QStringLiteral("TRNLOBBY"));
    QTest::newRow("late registration says it once")
        << int(GlobalDefines::TRNSTATUS_LATE_REG) << true << lateReg << QString();
    QTest::newRow("registering") << int(GlobalDefines::TRNSTATUS_REGISTERING) << false << registering
                                 << Key(QStringLiteral("TRN_HEADER_REGCLOSES"), QStringLiteral("TRNLOBBY"));
    QTest::newRow("announced") << int(GlobalDefines::TRNSTATUS_ANNOUNCED) << false
                               << Key(Globals::GetTournamentStatusLongKey(GlobalDefines::TRNSTATUS_ANNOUNCED),
                                      QStringLiteral("CORE"))
                               << Key(QStringLiteral("TRN_HEADER_REGSTARTS"), QStringLiteral("CORE"));
    QTest::newRow("completed") << int(GlobalDefines::TRNSTATUS_COMPLETED) << false
                               << Key(Globals::GetTournamentStatusLongKey(GlobalDefines::TRNSTATUS_COMPLETED),
                                      QStringLiteral("CORE"))
                               << Key(QStringLiteral("TRN_HEADER_FINISHED"), QStringLiteral("TRNLOBBY"));
    QTest::newRow("on hold") << int(GlobalDefines::TRNSTATUS_ONHOLD) << false
                             << Key(Globals::GetTournamentStatusLongKey(GlobalDefines::TRNSTATUS_ONHOLD),
                                    QStringLiteral("CORE"))
                             << "";
}

void TestTrnLobby2Model::statusLine()
{
    QFETCH(int, status);
    QFETCH(bool, late);
    QFETCH(QString, line);
    QFETCH(QString, registration);
    CTrnLobbyModel* model = Tournament(quint8(status), [&](CTrnLobbyModel& m) {
        m.SetLateRegistrationAllowed(late);
        m.SetStartTime(Now - 600);
        m.SetRegStartTime(Now - 7200);
        m.SetRegEndTime(Now + 600);
        m.SetEndTime(status == GlobalDefines::TRNSTATUS_COMPLETED ? Now - 60 : 0);
    });
    QCOMPARE(model->GetLB_TournamentStatus()->GetTranslatedText(), line);
    const QString shown = model->GetLB_RegistrationTime()->GetTranslatedText();
    if (registration.isEmpty())
        QVERIFY(shown.isEmpty());
    else
        QVERIFY2(shown.startsWith(registration + QLatin1Char(' ')), qPrintable(shown));
    QVERIFY(!line.contains(QLatin1String("NOT IN TRANSLATION")));
    QVERIFY(!shown.contains(QLatin1String("NOT IN TRANSLATION")));
}

void TestTrnLobby2Model::countDownEndHidesItsCell()
{
    CTrnLobbyModel* model = Tournament(GlobalDefines::TRNSTATUS_REGISTERING, [](CTrnLobbyModel& m) {
        m.SetStartTime(Now + 5);
        m.SetRegEndTime(Now + 2);
    });
    QCOMPARE(FramesSet(*model), QStringLiteral("CountDowns,TrnInfo,PlayersRegistered,StartsIn,RegisterEnds"));
    Tick(2);
    QCOMPARE(model->GetLB_RegisterEndsValue()->GetTranslatedText(), QStringLiteral("00:00:00"));
    // A countdown announces its end on the next second; its cell goes then,
    // though it still reads as running while it announces.
    Tick();
    QCOMPARE(FramesSet(*model), QStringLiteral("CountDowns,TrnInfo,PlayersRegistered,StartsIn"));
    // The start passed: the running cell takes the starts-in cell's place.
    Tick(3);
    QCOMPARE(FramesSet(*model), QStringLiteral("CountDowns,TrnInfo,PlayersRegistered,Running"));
}

void TestTrnLobby2Model::secondRendersOnlyRunningCountDowns()
{
    // Registration ends in 100 s; the start is three days away, which the
    // countdown shows in days: a second changes only the first.
    CTrnLobbyModel* model = Tournament(GlobalDefines::TRNSTATUS_REGISTERING, [](CTrnLobbyModel& m) {
        m.SetStartTime(Now + 3 * 86400 + 3600);
        m.SetRegEndTime(Now + 100);
    });
    QVERIFY(model->CountDownStartsIn().IsRunning());
    std::vector<std::unique_ptr<QSignalSpy>> spies;
    QStringList names;
    const QMetaObject& meta = CTrnLobbyDataModel::staticMetaObject;
    for (int i = meta.propertyOffset(); i < meta.propertyCount(); ++i) {
        auto* item = qobject_cast<CModelTranslationItem*>(meta.property(i).read(model).value<QObject*>());
        // The clock's text is the clock's.
        if (!item || item == model->GetLB_Clock())
            continue;
        names << QLatin1String(meta.property(i).name());
        spies.emplace_back(new QSignalSpy(item, &CModelTranslationItem::signal_propTextChanged));
    }
    QSignalSpy values(model, &CTrnLobbyDataModel::signal_FrameRegisterEndsChanged);
    for (int second = 0; second < 3; ++second) {
        Tick();
        QStringList changed;
        for (size_t i = 0; i < spies.size(); ++i) {
            if (spies[i]->count() > 0)
                changed << QStringLiteral("%1x%2").arg(names.at(int(i))).arg(spies[i]->count());
            spies[i]->clear();
        }
        QCOMPARE(changed, QStringList{"LB_RegisterEndsValuex1"});
    }
    QCOMPARE(model->GetLB_RegisterEndsValue()->GetTranslatedText(), QStringLiteral("00:01:37"));
    QCOMPARE(values.count(), 0);
}

// --- players, rebuys, prize pool, blinds and stacks

void TestTrnLobby2Model::entrants_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("players");
    QTest::addColumn<int>("minimum");
    QTest::addColumn<int>("maximum");
    QTest::addColumn<QString>("entrants");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("minValue");
    QTest::addColumn<QString>("maxValue");
    QTest::addColumn<bool>("visible");

    const QString header = Key(QStringLiteral("TRN_HEADER_ENTRANTS"), QStringLiteral("TRNLOBBY"));
    const QString need = Key(QStringLiteral("NEED"), QStringLiteral("TRNLOBBY"));
    const QString max = Key(QStringLiteral("MAXIMUM_SHORT"), QStringLiteral("TRNLOBBY"));
    QTest::newRow("registering below the minimum")
        << int(GlobalDefines::TRNSTATUS_REGISTERING) << 3 << 10 << 100
        << QStringLiteral("%1 (3 %2 10)").arg(header, need) << QStringLiteral("3 (%1 10)").arg(need) << "10"
        << "100" << true;
    QTest::newRow("registering at the minimum")
        << int(GlobalDefines::TRNSTATUS_REGISTERING) << 10 << 10 << 100
        << QStringLiteral("%1 (10 %2 100)").arg(header, max) << QStringLiteral("10 (%1 100)").arg(max) << "10"
        << "100" << true;
    QTest::newRow("running: the count alone")
        << int(GlobalDefines::TRNSTATUS_RUNNING) << 42 << 10 << 100 << QStringLiteral("%1 42").arg(header) << "42"
        << "10"
        << "100" << true;
    QTest::newRow("no minimum, no maximum")
        << int(GlobalDefines::TRNSTATUS_RUNNING) << 0 << 0 << 0 << QStringLiteral("%1 0").arg(header) << "0"
        << "-"
        << "0" << true;
    QTest::newRow("cancelled") << int(GlobalDefines::TRNSTATUS_CANCELLED) << 5 << 10 << 100
                               << QStringLiteral("%1 5").arg(header) << "5"
                               << "10"
                               << "100" << false;
}

void TestTrnLobby2Model::entrants()
{
    QFETCH(int, status);
    QFETCH(int, players);
    QFETCH(int, minimum);
    QFETCH(int, maximum);
    QFETCH(QString, entrants);
    QFETCH(QString, value);
    QFETCH(QString, minValue);
    QFETCH(QString, maxValue);
    QFETCH(bool, visible);

    CTrnLobbyModel* model = Tournament(quint8(status), [&](CTrnLobbyModel& m) {
        m.SetTotalPlayers(quint16(players));
        m.SetMinPlayersValue(quint16(minimum));
        m.SetMaxPlayersValue(quint16(maximum));
    });
    QCOMPARE(model->GetLB_Entrants()->GetTranslatedText(), entrants);
    QCOMPARE(model->GetLB_EntrantsValue()->GetTranslatedText(), value);
    QCOMPARE(model->GetLB_MinPlayerValue()->GetTranslatedText(), minValue);
    QCOMPARE(model->GetLB_MaxPlayers()->GetTranslatedText(), maxValue);
    QCOMPARE(model->GetLB_RegisteredPlayers()->GetTranslatedText(), QString::number(players));
    QCOMPARE(model->GetLB_Entrants()->IsVisible(), visible);
    QCOMPARE(
        model->GetLB_WinnerRegPlayers()->GetTranslatedText(),
        QStringLiteral("%1 (%2 %3)")
            .arg(QString::number(players), Key(QStringLiteral("MAXIMUM_SHORT"), QStringLiteral("TRNLOBBY")), maxValue));
}

void TestTrnLobby2Model::rebuysAndPrizePool_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("rebuys");
    QTest::addColumn<quint32>("rebuyCost");
    QTest::addColumn<bool>("counters");
    QTest::addColumn<bool>("pot");
    QTest::newRow("registering with rebuys")
        << int(GlobalDefines::TRNSTATUS_REGISTERING) << true << 500u << false << true;
    QTest::newRow("seated with rebuys") << int(GlobalDefines::TRNSTATUS_SEATED) << true << 500u << false << true;
    QTest::newRow("running with rebuys") << int(GlobalDefines::TRNSTATUS_RUNNING) << true << 500u << true << true;
    QTest::newRow("running without rebuys") << int(GlobalDefines::TRNSTATUS_RUNNING) << false << 500u << false << true;
    QTest::newRow("running, no rebuy cost") << int(GlobalDefines::TRNSTATUS_RUNNING) << true << 0u << true << true;
    QTest::newRow("cancelled") << int(GlobalDefines::TRNSTATUS_CANCELLED) << true << 500u << false << false;
    QTest::newRow("cancelling") << int(GlobalDefines::TRNSTATUS_CANCELLING) << true << 500u << false << false;
}

void TestTrnLobby2Model::rebuysAndPrizePool()
{
    QFETCH(int, status);
    QFETCH(bool, rebuys);
    QFETCH(quint32, rebuyCost);
    QFETCH(bool, counters);
    QFETCH(bool, pot);

    CTrnLobbyModel* model = Tournament(quint8(status), [&](CTrnLobbyModel& m) {
        m.SetMoneyType(GlobalDefines::MONEYTYPE_DOLLAR);
        m.SetRebuyAvailable(rebuys);
        m.SetRebuyCount(12);
        m.SetAddonCount(0);
        m.SetRebuyCost(rebuyCost);
        m.SetRebuyChips(1500);
        m.SetAddonCost(0);
        m.SetAddonChips(2000);
        m.SetPrizePool(123456);
    });
    QCOMPARE(model->GetLB_Rebuys()->IsVisible(), counters);
    QCOMPARE(model->GetLB_Addons()->IsVisible(), counters);
    if (counters) {
        QCOMPARE(model->GetLB_Rebuys()->GetTranslatedText(),
                 Key(QStringLiteral("REBUYS"), QStringLiteral("CORE")) + QStringLiteral(": 12"));
        QCOMPARE(model->GetLB_Addons()->GetTranslatedText(),
                 Key(QStringLiteral("ADDON"), QStringLiteral("TRNLOBBY")) + QStringLiteral(": 0"));
    }
    QCOMPARE(model->GetLB_NowInThePot()->IsVisible(), pot);
    QCOMPARE(model->GetLB_PrizePoolMoney()->IsVisible(), pot);
    QCOMPARE(model->GetLB_PrizePoolMoney()->GetTranslatedText(), Money(GlobalDefines::MONEYTYPE_DOLLAR, 123456));
    QCOMPARE(model->GetLB_TrnInfoPrizePoolValue()->GetTranslatedText(), Money(GlobalDefines::MONEYTYPE_DOLLAR, 123456));
    QCOMPARE(model->GetLB_RebuysValue()->GetTranslatedText(), QStringLiteral("12"));
    QCOMPARE(model->GetLB_AddonsValue()->GetTranslatedText(), QStringLiteral("-"));
    // No add-on price: "-" even with its chips known.
    QCOMPARE(model->GetLB_AddonCostValue()->GetTranslatedText(), QStringLiteral("-"));
    const QString rebuyCostText = rebuyCost == 0
                                      ? QStringLiteral("-")
                                      : QStringLiteral("%1: %2, %3: %4")
                                            .arg(Key(QStringLiteral("COST"), QStringLiteral("CORE")),
                                                 Money(GlobalDefines::MONEYTYPE_DOLLAR, rebuyCost),
                                                 Key(QStringLiteral("CHIPS"), QStringLiteral("CORE")), Chips(1500));
    QCOMPARE(model->GetLB_RebuyCostValue()->GetTranslatedText(), rebuyCostText);
}

void TestTrnLobby2Model::blindsAndAntes_data()
{
    QTest::addColumn<quint32>("small");
    QTest::addColumn<quint32>("big");
    QTest::addColumn<quint32>("ante");
    QTest::addColumn<QString>("blinds");
    QTest::newRow("blinds 0/0") << 0u << 0u << 0u << "-";
    QTest::newRow("no small blind") << 0u << 200u << 0u << Chips(0) + "/" + Chips(200);
    QTest::newRow("blinds and an ante") << 100000u << 200000u << 25000u << Chips(100000) + "/" + Chips(200000);
}

void TestTrnLobby2Model::blindsAndAntes()
{
    QFETCH(quint32, small);
    QFETCH(quint32, big);
    QFETCH(quint32, ante);
    QFETCH(QString, blinds);

    // The next level the other way round: an ante only while this has none.
    CTrnLobbyModel* model = Tournament(GlobalDefines::TRNSTATUS_RUNNING, [&](CTrnLobbyModel& m) {
        m.SetSmallBlind(small);
        m.SetStakeLow(big);
        m.SetAnte(ante);
        m.SetNextSmallBlind(small);
        m.SetNextStakeLow(big);
        m.SetNextAnte(ante == 0 ? 40u : 0u);
    });
    QCOMPARE(model->GetLB_CurrentBlindsValue()->GetTranslatedText(), blinds);
    QCOMPARE(model->GetLB_NextBlindsValue()->GetTranslatedText(), blinds);
    const bool hasAnte = ante != 0;
    QCOMPARE(model->GetLB_CurrentAntesValue()->IsVisible(), hasAnte);
    QCOMPARE(model->GetLB_AnteHeader()->IsVisible(), hasAnte);
    QCOMPARE(model->GetLB_CurrentBlindsSeperator()->IsVisible(), hasAnte);
    QCOMPARE(model->GetLB_NextAntesValue()->IsVisible(), !hasAnte);
    QCOMPARE(model->GetLB_AnteHeader2()->IsVisible(), !hasAnte);
    QCOMPARE(model->GetLB_NextBlindsSeperator()->IsVisible(), !hasAnte);
    // An ante is a plain number, whatever the blinds' chip texts look like.
    QCOMPARE(model->GetLB_CurrentAntesValue()->GetTranslatedText(), QString::number(ante));
    QCOMPARE(model->GetLB_NextAntesValue()->GetTranslatedText(), QString::number(ante == 0 ? 40 : 0));
}

void TestTrnLobby2Model::singleValues()
{
    CTrnLobbyModel* model = Tournament(GlobalDefines::TRNSTATUS_RUNNING, [](CTrnLobbyModel& m) {
        m.SetRemainingPlayers(0);
        m.SetLevel(0);
        m.SetTableSeatCount(9);
        m.SetLateRegLimit(0);
        m.SetStartingStack(5000);
        m.SetLevelDuration(15);
        m.SetSmallestStack(800);
        m.SetAvgStack(5000);
        m.SetLargestStack(0);
    });
    QCOMPARE(model->GetLB_CurrentPlayersValue()->GetTranslatedText(), QStringLiteral("0"));
    QCOMPARE(model->GetLB_CurrentLevelValue()->GetTranslatedText(), QStringLiteral("0"));
    QCOMPARE(model->GetLB_SeatCountValue()->GetTranslatedText(), QStringLiteral("9"));
    QCOMPARE(model->GetLB_LateRegLimitValue()->GetTranslatedText(), QStringLiteral("-"));
    QCOMPARE(model->GetLB_StartingStackValue()->GetTranslatedText(), Chips(5000));
    QCOMPARE(model->GetLB_BlindClockValue()->GetTranslatedText(),
             QStringLiteral("15 ") + Key(QStringLiteral("MINUTES"), QStringLiteral("CORE")));
    QCOMPARE(model->GetLB_SmallestStackValue()->GetTranslatedText(), Chips(800));
    QCOMPARE(model->GetLB_AverageStackValue()->GetTranslatedText(), Chips(5000));
    QCOMPARE(model->GetLB_LargestStackValue()->GetTranslatedText(), Chips(0));
    model->SetRemainingPlayers(17);
    model->SetLevel(4);
    model->SetTableSeatCount(0);
    model->SetLateRegLimit(6);
    model->SetStartingStack(0);
    model->SetLevelDuration(0);
    QCOMPARE(model->GetLB_CurrentPlayersValue()->GetTranslatedText(), QStringLiteral("17"));
    QCOMPARE(model->GetLB_CurrentLevelValue()->GetTranslatedText(), QStringLiteral("4"));
    QCOMPARE(model->GetLB_SeatCountValue()->GetTranslatedText(), QStringLiteral("-"));
    QCOMPARE(model->GetLB_LateRegLimitValue()->GetTranslatedText(), QStringLiteral("6"));
    QCOMPARE(model->GetLB_StartingStackValue()->GetTranslatedText(), QStringLiteral("-"));
    QCOMPARE(model->GetLB_BlindClockValue()->GetTranslatedText(), QStringLiteral("-"));
    // Every text the model shows has its English words.
    for (const QString& text : Shown(*model))
        QVERIFY2(!text.contains(QLatin1String("NOT IN TRANSLATION")), qPrintable(text));
}

// --- the register box and the buttons

void TestTrnLobby2Model::registerBox_data()
{
    QTest::addColumn<bool>("loggedIn");
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("registered");
    QTest::addColumn<bool>("finished");
    QTest::addColumn<bool>("late");
    QTest::addColumn<quint32>("buyIn");
    QTest::addColumn<QString>("buttons");

    QTest::newRow("logged out") << false << int(GlobalDefines::TRNSTATUS_REGISTERING) << false << false << false
                                << 1000u << "Login";
    QTest::newRow("logged out, running") << false << int(GlobalDefines::TRNSTATUS_RUNNING) << true << false << false
                                         << 1000u << "Login";
    QTest::newRow("announced") << true << int(GlobalDefines::TRNSTATUS_ANNOUNCED) << false << false << false << 1000u
                               << "";
    QTest::newRow("registering") << true << int(GlobalDefines::TRNSTATUS_REGISTERING) << false << false << false
                                 << 1000u << "Register";
    QTest::newRow("registering, free") << true << int(GlobalDefines::TRNSTATUS_REGISTERING) << false << false << false
                                       << 0u << "Register";
    QTest::newRow("registered") << true << int(GlobalDefines::TRNSTATUS_REGISTERING) << true << false << false << 1000u
                                << "UnRegister";
    QTest::newRow("running") << true << int(GlobalDefines::TRNSTATUS_RUNNING) << false << false << false << 1000u << "";
    QTest::newRow("running, late registration")
        << true << int(GlobalDefines::TRNSTATUS_RUNNING) << false << false << true << 1000u << "Register";
    QTest::newRow("running, registered") << true << int(GlobalDefines::TRNSTATUS_RUNNING) << true << false << false
                                         << 1000u << "GoToSeat";
    QTest::newRow("running, out") << true << int(GlobalDefines::TRNSTATUS_RUNNING) << true << true << false << 1000u
                                  << "";
    QTest::newRow("completed") << true << int(GlobalDefines::TRNSTATUS_COMPLETED) << true << false << false << 1000u
                               << "";
}

void TestTrnLobby2Model::registerBox()
{
    QFETCH(bool, loggedIn);
    QFETCH(int, status);
    QFETCH(bool, registered);
    QFETCH(bool, finished);
    QFETCH(bool, late);
    QFETCH(quint32, buyIn);
    QFETCH(QString, buttons);

    if (loggedIn)
        CUserInfo::GetInstance()->SetLoggedIn(QStringLiteral("Ann"));
    CTrnLobbyModel* model = Tournament(quint8(status), [&](CTrnLobbyModel& m) {
        m.SetMoneyType(GlobalDefines::MONEYTYPE_DOLLAR);
        m.SetBuyIn(buyIn);
        m.SetFee(100);
        m.SetRegistered(registered);
        m.SetFinished(finished);
        m.SetLateRegistrationAllowed(late);
    });
    QStringList shown;
    if (model->GetPB_Login()->IsVisible())
        shown << QStringLiteral("Login");
    if (model->GetPB_Register()->IsVisible())
        shown << QStringLiteral("Register");
    if (model->GetPB_UnRegister()->IsVisible())
        shown << QStringLiteral("UnRegister");
    if (model->GetPB_GoToSeat()->IsVisible())
        shown << QStringLiteral("GoToSeat");
    QCOMPARE(shown.join(QLatin1Char(',')), buttons);
    const QString registerKey = Key(QStringLiteral("TRN_BUTTON_REGISTER"), QStringLiteral("TRNLOBBY"));
    if (buttons == QLatin1String("Register")) {
        const QString text = buyIn == 0 ? registerKey
                                        : QStringLiteral("%1 %2+%3")
                                              .arg(registerKey, Money(GlobalDefines::MONEYTYPE_DOLLAR, buyIn),
                                                   Money(GlobalDefines::MONEYTYPE_DOLLAR, 100));
        QCOMPARE(model->GetPB_Register()->GetTranslatedText(), text);
    }
    // The user's tournaments follow the mark; a logout clears it.
    QCOMPARE(CUserInfo::GetInstance()->IsInTournament(7), registered);
    if (loggedIn && registered) {
        CUserInfo::GetInstance()->SetLoggedIn(QString());
        QVERIFY(!model->GetRegistered());
        QVERIFY(!CUserInfo::GetInstance()->IsInTournament(7));
        QVERIFY(model->GetPB_Login()->IsVisible());
    }
}

void TestTrnLobby2Model::clicks_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QStringList>("sent"); // "group/tag target" of the packets, or the event's tags
    QTest::newRow("register") << "PB_Register" << (QStringList{"event P2ME/LGND", "TRNL/IRFT 7"});
    QTest::newRow("unregister") << "PB_UnRegister" << (QStringList{"event P2ME/LGND", "TRNL/URFT 7"});
    QTest::newRow("go to seat") << "PB_GoToSeat" << (QStringList{"event P2ME/LGND", "TRNL/RTST 7"});
    QTest::newRow("prize information") << "PB_PrizeInfo" << QStringList{"TRNL/RTPS 7"};
    QTest::newRow("player information") << "PB_PlayerInfo" << QStringList{"TRNL/RTPI 7"};
    QTest::newRow("prizes tab") << "PB_Prizes" << QStringList{"LGIN/RWI2 14"};
    QTest::newRow("levels tab") << "PB_Levels" << QStringList{"LGIN/RWI2 15"};
    QTest::newRow("login") << "PB_Login" << QStringList{"event P2ME/LGND"};
    QTest::newRow("more information") << "PB_TournamentMoreInfo" << QStringList{"event P2ME/WLNK"};
    QTest::newRow("watch table") << "PB_WatchTable" << QStringList{"event PKRT/OPEN"};
    QTest::newRow("close") << "PB_Close" << QStringList{};
    QTest::newRow("information tab") << "PB_Info" << QStringList{};
}

void TestTrnLobby2Model::clicks()
{
    QFETCH(QString, button);
    QFETCH(QStringList, sent);
    CUserInfo::GetInstance()->SetLoggedIn(QStringLiteral("Ann"));
    CTrnLobbyModel* model = Tournament(GlobalDefines::TRNSTATUS_RUNNING, [](CTrnLobbyModel& m) {
        m.SetPrizeAvailable(true);
        m.SetSelectedPlayerID(31);
        m.SetSelectedTableID(41);
    });
    SpinEventLoop();
    m_pSent->clear();
    model->property(button.toLatin1().constData()).value<CModelPushButton*>()->clicked();
    SpinEventLoop();
    QStringList seen;
    for (const CEvent& e : Events(*m_pSent)) {
        if (e.Tag1Text() == QLatin1String("P2ME") && e.Tag2Text() == QLatin1String("RSRV")) {
            for (const SSentPacket& packet : SentPackets({e}))
                seen << QStringLiteral("%1/%2 %3")
                            .arg(packet.group, QString::fromLatin1(packet.payload.left(4)))
                            .arg(packet.targetID);
        } else {
            seen << QStringLiteral("event ") + e.Tag1Text() + QLatin1Char('/') + e.Tag2Text();
        }
    }
    QCOMPARE(seen, sent);
}

void TestTrnLobby2Model::moreInformationLink()
{
    const QString shipped = CConfig::GetInstance()->GetLinkTournament();
    QVERIFY(TestStores::SetConfig(QStringLiteral("link_tournament"),
                                  QStringLiteral("http://x.test/t/%TOURNID%?id=%TOURNID%&x=%tournid%")));
    CTrnLobbyModel* model = Model(12346);
    m_pSent->clear();
    model->GetPB_TournamentMoreInfo()->clicked();
    QVERIFY(TestStores::SetConfig(QStringLiteral("link_tournament"), shipped));
    const QList<CEvent> events = Events(*m_pSent);
    QCOMPARE(Tags(events), QStringList{"P2ME/WLNK"});
    QCOMPARE(QString::fromUtf8(events.at(0).data), QStringLiteral("http://x.test/t/12346?id=12346&x=%tournid%"));
}

QTEST_MAIN(TestTrnLobby2Model)
#include "tst_trnlobby2model.moc"
