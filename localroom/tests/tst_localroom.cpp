// The local room a person runs the client against (localroom.py), tested with
// the client's own connection code: the key service, the hello, the
// keep-alive, the login of its one account, the scripted hands it deals on
// every table it lists and the disconnect request.
#include "CCasinoInfo.h"
#include "CCasinoTime.h"
#include "CConfig.h"
#include "CSecretStore.h"
#include "CSettings.h"
#include "CSocketManager.h"
#include "CSocketThread.h"
#include "CTestInstallation.h"
#include "CTestStores.h"
#include "CTranslation.h"
#include "CUserInfo.h"
#include "LoginPackets.h"
#include "Pathes.h"
#include "SignalHelpers.h"
#include "TestPacket.h"

#include <QCryptographicHash>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QProcess>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTest>
#include <QtEndian>

#include <algorithm>
#include <memory>

namespace {
constexpr int WaitMs = 60000;
constexpr int Tables = 3;
// The table message's head: "TMSG", the table id, the tag.
constexpr int TagAt = 8;
constexpr int HeadSize = 12;
// The game code in a table information and in a game start.
constexpr int InfoGameAt = HeadSize + 20 + 3;
constexpr int StartGameAt = HeadSize + 4 + 19 + 20;
// The seat count: in a game start after the game, the limit, table and money
// types, four stakes, the dealer, a spare byte and the current seat; in a
// table information after the game and its state.
constexpr int StartSeatsAt = StartGameAt + 4 + 3 + 16 + 3;
constexpr int InfoSeatsAt = InfoGameAt + 4 + 2;
// A game start's table name; its seat states (16 bits each) and each seat's
// money (32 bits) for all ten seats.
constexpr int StartNameAt = HeadSize + 4 + 19;
// The game start's limits (low, high) and blinds (small, big).
constexpr int StartBlindsAt = StartGameAt + 4 + 3;
constexpr int StartStatesAt = StartSeatsAt + 1 + 4;
constexpr int StartMoneyAt = StartStatesAt + 2 * 10;
constexpr quint16 SeatOccupied = 0x0002;
// A table information's player records behind "PLYS" and their count; the
// money in each record.
constexpr int PlayerRecordSize = 4 + 12 + 40 + 19;
constexpr int RecordMoneyAt = 4 + 12 + 40 + 4;
// A move: the seat, the move and its amount; a pot winner's seat and amount.
constexpr int MoveSeatAt = HeadSize + 8;
constexpr int MoveKindAt = MoveSeatAt + 2;
constexpr int MoveAmountAt = MoveKindAt + 2;
constexpr int WinnerSeatAt = HeadSize + 8 + 1 + 4 + 1;
constexpr int WinnerAmountAt = WinnerSeatAt + 2;
// The moves whose amount goes into the pot: call, bet, raise, the blinds,
// the ante, bring-in and complete.
const QSet<quint16> PotMoves{3, 4, 6, 10, 11, 15, 17, 18};

// Each occupied seat's money at a game start.
QMap<int, quint32> StartMoney(const QByteArray& start)
{
    QMap<int, quint32> money;
    if (start.size() < StartMoneyAt + 4 * 10)
        return money;
    for (int seat = 0; seat < 10; ++seat)
        if (qFromLittleEndian<quint16>(start.constData() + StartStatesAt + 2 * seat) & SeatOccupied)
            money[seat] = qFromLittleEndian<quint32>(start.constData() + StartMoneyAt + 4 * seat);
    return money;
}

// Each seated player's money in a table information.
QMap<int, quint32> InfoMoney(const QByteArray& info)
{
    QMap<int, quint32> money;
    const int players = info.indexOf("PLYS");
    if (players < 0)
        return money;
    const int count = quint8(info.at(players + 4));
    for (int seat = 0; seat < count; ++seat) {
        const int record = players + 5 + seat * PlayerRecordSize;
        if (info.size() >= record + PlayerRecordSize && info.at(record + 4) != '\0')
            money[seat] = qFromLittleEndian<quint32>(info.constData() + record + RecordMoneyAt);
    }
    return money;
}

// The table information with every player's money zero.
QByteArray WithoutMoney(QByteArray info)
{
    const int players = info.indexOf("PLYS");
    for (int seat = 0; players >= 0 && seat < quint8(info.at(players + 4)); ++seat)
        info.replace(players + 5 + seat * PlayerRecordSize + RecordMoneyAt, 4, QByteArray(4, '\0'));
    return info;
}

// Two ports free now: the first probe listens while the second is taken, so
// the kernel cannot hand out the same port twice.
bool FreePorts(quint16& first, quint16& second)
{
    QTcpServer probe1;
    QTcpServer probe2;
    if (!probe1.listen(QHostAddress(QStringLiteral("127.0.0.1")), 0) ||
        !probe2.listen(QHostAddress(QStringLiteral("127.0.0.1")), 0))
        return false;
    first = probe1.serverPort();
    second = probe2.serverPort();
    return true;
}

QString Hash(const QString& password)
{
    return QString::fromLatin1(QCryptographicHash::hash(password.toLatin1(), QCryptographicHash::Md5).toHex().toUpper());
}

// One connection attempt in a real socket thread, with what it relayed.
struct SAttempt
{
    std::unique_ptr<CSocketThread> thread;
    QStringList log;
    QList<QByteArray> packets;
    QByteArray session;
    QObject context;

    SAttempt(quint16 port, const QByteArray& key, quint32 clientId, const QByteArray& held = QByteArray())
    {
        thread.reset(new CSocketThread(QStringLiteral("127.0.0.1"), port, key, clientId, held));
        CSocketThread* t = thread.get();
        QObject::connect(t, &CSocketThread::signal_ConnectedToServer, &context, [this] { log << "connected"; });
        QObject::connect(t, &CSocketThread::signal_SocketError, &context,
                         [this](CSocket::ESocketError e) { log << QStringLiteral("error %1").arg(int(e)); });
        QObject::connect(t, &CSocketThread::signal_ReconnectingError, &context,
                         [this](CSocket::ESocketError e) { log << QStringLiteral("reconnecting %1").arg(int(e)); });
        QObject::connect(t, &CSocketThread::signal_ConnectionSessionChanged, &context,
                         [this](const QByteArray& s) { session = s; });
        QObject::connect(t, &CSocketThread::signal_HasPacket, &context,
                         [this](const QByteArray& p) { packets << p; });
        t->start();
    }
    ~SAttempt()
    {
        thread->quit();
        thread->wait();
    }
    bool Connected() { return WaitUntil([this] { return log.contains(QLatin1String("connected")); }, WaitMs); }
    // The table packets received ("PKRT"), "TMSG" wrapped or not: all, or
    // those of one tag.
    QList<QByteArray> TableMessages(const char* tag = nullptr) const
    {
        QList<QByteArray> found;
        for (const QByteArray& packet : packets) {
            const QByteArray payload = packet.mid(13);
            // The keep-alive's round trip ("RTTM") reports on the connection,
            // not on the table's play: only asked for by name.
            if (!tag && payload.startsWith("RTTM"))
                continue;
            if (packet.startsWith("PKRT") && (!tag || payload.mid(TagAt, 4) == tag || payload.startsWith(tag)))
                found << payload;
        }
        return found;
    }
    // The payloads of one group's answers of that tag, in order.
    QList<QByteArray> Answers(const char* group, const char* tag) const
    {
        QList<QByteArray> found;
        for (const QByteArray& packet : packets)
            if (packet.startsWith(group) && packet.mid(13, 4) == tag)
                found << packet.mid(13);
        return found;
    }
    void SendTable(quint32 table, const QByteArray& payload)
    {
        emit thread->signal_SendPacket(TestPacket("PKRT", 2, table).Sub(payload).Build());
    }
    void OpenTable(quint32 table)
    {
        SendTable(table, Bytes().Tag("RQTC").U32(table).U8(1).U8(0xff));
        SendTable(table, Bytes().Tag("TMSG").U32(table).Tag("RQTI"));
    }
    // Waits for `count` more keep-alives: time enough for what was due.
    bool KeepAlivesPass(int count)
    {
        auto keepAlives = [this] {
            return std::count_if(packets.cbegin(), packets.cend(), [](const QByteArray& p) {
                return p.startsWith("CONN") && p.mid(13).startsWith("KALV");
            });
        };
        const auto before = keepAlives();
        return WaitUntil([&] { return keepAlives() >= before + count; }, WaitMs);
    }
    bool Ended() { return WaitUntil([this] { return thread->isFinished(); }, WaitMs); }
    // Logs the room's account in on this connection: what touches the
    // account needs it.
    bool LogIn()
    {
        emit thread->signal_SendPacket(LoginPackets::BuildLoginRequest(QStringLiteral("ada"), Hash(QStringLiteral("s3cret")), false));
        return LoginAnswer().kind == LoginPackets::SLoginAnswer::Success;
    }
    // The first "LGNI" answer received, read as the mediator reads it.
    LoginPackets::SLoginAnswer LoginAnswer()
    {
        LoginPackets::SLoginAnswer answer;
        WaitUntil(
            [&] {
                for (const QByteArray& packet : qAsConst(packets)) {
                    const QByteArray payload = packet.mid(13);
                    if (packet.startsWith("LGIN") && payload.startsWith("LGNI")) {
                        answer = LoginPackets::ReadLoginAnswer(payload.constData(), payload.size());
                        return true;
                    }
                }
                return false;
            },
            WaitMs);
        return answer;
    }
};
// A local room on ports picked now, its configuration a copy of the
// installation's; what it says on its error channel collects in `log`.
struct SRoom
{
    QProcess process;
    quint16 gamePort = 0;
    quint16 webPort = 0;
    QByteArray log;
    // The login lists the demo tables, as most cases here want them.
    bool openAtLogin = true;
    // The cases here play for the money of the tables' rows unless they ask
    // for play money; with this set the room plays in the installation's.
    bool installationMoney = false;

    bool Start(const QString& name, const QStringList& options)
    {
        const QString config = Pathes::Tmp() + QLatin1Char('/') + name + QStringLiteral(".sqlite");
        if (!FreePorts(gamePort, webPort)) {
            qWarning() << "no free ports for the room";
            return false;
        }
        if (!QFile::copy(Pathes::ConfigDB(), config)) {
            qWarning() << "the room's configuration not copied to" << config;
            return false;
        }
        const QString web = QStringLiteral("http://127.0.0.1:%1").arg(webPort);
        const QString update = QStringLiteral("UPDATE tbl_config SET COV_cValue = ? WHERE COV_cKey = '%1'");
        if (!TestStores::Exec(config,
                              {update.arg(QLatin1String("clientip_1")),
                               update.arg(QLatin1String("link_encryptionkey_add")),
                               update.arg(QLatin1String("link_encryptionkey_update")),
                               update.arg(QLatin1String("link_gamehistory"))},
                              QList<QVariantList>{QVariantList{QStringLiteral("127.0.0.1:%1").arg(gamePort)},
                                                  QVariantList{QString(web + QStringLiteral("/encryptionkey/add"))},
                                                  QVariantList{QString(web + QStringLiteral("/encryptionkey/update"))},
                                                  QVariantList{QString(web + QStringLiteral("/account/gamehistory?game=%GAMEID%"))}}))
            return false;
        process.setProgram(QStringLiteral(KV_PYTHON3));
        process.setArguments(QStringList{QStringLiteral(KV_LOCALROOM_SCRIPT), QStringLiteral("--config"), config,
                                         QStringLiteral("--account"), QStringLiteral("ada:s3cret"),
                                         QStringLiteral("--keepalive-ms"), QStringLiteral("300")} +
                             (openAtLogin ? QStringList{QStringLiteral("--open-at-login")} : QStringList()) +
                             (installationMoney || options.contains(QStringLiteral("--play-money"))
                                  ? QStringList()
                                  : QStringList{QStringLiteral("--real-money")}) +
                             options);
        process.start();
        // It says so on its error channel once both ports listen.
        if (process.waitForStarted(WaitMs) && Says("game server on"))
            return true;
        qWarning() << "the room did not start:" << process.errorString() << log;
        return false;
    }
    bool Says(const QByteArray& text)
    {
        return WaitUntil(
            [&] {
                log += process.readAllStandardError();
                return log.contains(text);
            },
            WaitMs);
    }
    bool Stop()
    {
        process.terminate();
        return process.waitForFinished(WaitMs);
    }
    // Ends the room and starts it again on the same ports: a new run with a
    // new key and no sessions. `log` then holds only what the new run says.
    bool Restart()
    {
        if (!Stop())
            return false;
        log.clear();
        process.start();
        return process.waitForStarted(WaitMs) && Says("game server on");
    }
    // The lines of `log` that hold `text`.
    QList<QByteArray> Lines(const QByteArray& text) const
    {
        QList<QByteArray> found;
        for (const QByteArray& line : log.split('\n'))
            if (line.contains(text))
                found << line;
        return found;
    }
};
} // namespace

class TestLocalRoom : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void keyService_data();
    void keyService();
    void gameHistoryPage_data();
    void gameHistoryPage();
    void helloKeepAliveAndLogin_data();
    void helloKeepAliveAndLogin();
    void resumesItsOwnSessionsOnly();
    void restartedRoomIsJoinedAfresh();
    void disconnectRequestEndsTheConnection();
    void answersTheLobbysTextsAndWebSessions();
    void answersTheLobbysLists_data();
    void answersTheLobbysLists();
    void answersTheCoresRequests();
    void answersPlayerAndWaitingLists();
    void answersTheBeams();
    void answersTheTournamentLobby();
    void answersTheRegistration_data();
    void answersTheRegistration();
    void dealsTheScriptedHandsOnEachListedTable_data();
    void dealsTheScriptedHandsOnEachListedTable();

    void moneyGoesOnFromHandToHand();
    void dealsEachHandOnItsGoAhead();
    void gameStartsCarryTheTablesSeatCount_data();
    void gameStartsCarryTheTablesSeatCount();
    void gameStartsCarryTheTablesMoney_data();
    void gameStartsCarryTheTablesMoney();
    void asksThePlayerForTheScriptsMoves_data();
    void asksThePlayerForTheScriptsMoves();
    void echoesTheAccountsChat_data();
    void echoesTheAccountsChat();
    void sitsInEveryHandAndChatters();
    void offersARaiseWithTheSlider_data();
    void offersARaiseWithTheSlider();
    void seatsTheAccountWhereItBuysIn();
    void grantsPlayChipsOnAPlayMoneyRoom();
    void givesTheStackBackWhenTheSeatIsLeft_data();
    void givesTheStackBackWhenTheSeatIsLeft();
    void aResumedConnectionKeepsItsLogin_data();
    void aResumedConnectionKeepsItsLogin();
    void keepsTheAccountsAcrossRestarts_data();
    void keepsTheAccountsAcrossRestarts();
    void offersRebuysAndAddOnsAtTheTournamentTable();
    void seatsTheAccountInARunningTournament();
    void keepsASeatFromTheWaitingList();
    void keepAlivesCountTheListsAndTheLoginOpensNothing();
    void servesTheLobbysTables_data();
    void servesTheLobbysTables();
    void answersQuickSeating();
    void playsInTheInstallationsMoney();

private:
    QByteArray PostKey(const QByteArray& path, const QByteArray& form, quint16 port = 0);
    QByteArray Key(quint16 port = 0);
    // A connection to a room, logged in with its account.
    std::unique_ptr<SAttempt> LogIn(quint16 gamePort, quint16 webPort);

    std::unique_ptr<CTestInstallation> m_pInstall;
    SRoom m_Room;
    quint16 m_usGamePort = 0;
    quint16 m_usWebPort = 0;
};

void TestLocalRoom::initTestCase()
{
    m_pInstall.reset(new CTestInstallation);
    QVERIFY(m_pInstall->IsValid());
    QVERIFY(m_Room.Start(QStringLiteral("room"),
                         {QStringLiteral("--tables"), QString::number(Tables), QStringLiteral("--step-ms"),
                          QStringLiteral("5"), QStringLiteral("--pause-ms"), QStringLiteral("50"),
                          QStringLiteral("--list-change-ms"), QStringLiteral("200")}));
    m_usGamePort = m_Room.gamePort;
    m_usWebPort = m_Room.webPort;
    QVERIFY(TestStores::OpenAll());
    CTranslation::GetInstance();
    CCasinoInfo::GetInstance();
    CCasinoTime::GetInstance();
}

void TestLocalRoom::cleanupTestCase()
{
    QVERIFY(m_Room.Stop());
    CCasinoTime::DestroyInstance();
    CCasinoInfo::DestroyInstance();
    CTranslation::DestroyInstance();
    SpinEventLoop();
    TestStores::CloseAll();
}

QByteArray TestLocalRoom::PostKey(const QByteArray& path, const QByteArray& form, quint16 port)
{
    QNetworkAccessManager manager;
    manager.setProxy(QNetworkProxy::NoProxy);
    QNetworkRequest request(
        QUrl(QStringLiteral("http://127.0.0.1:%1").arg(port ? port : m_usWebPort) + QLatin1String(path)));
    request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/x-www-form-urlencoded"));
    std::unique_ptr<QNetworkReply> reply(manager.post(request, form));
    if (!WaitUntil([&] { return reply->isFinished(); }, WaitMs))
        return "no answer";
    return reply->readAll();
}

QByteArray TestLocalRoom::Key(quint16 port)
{
    const QByteArray answer = PostKey("/encryptionkey/add", "clientid=7", port);
    return answer.mid(answer.indexOf('-') + 1);
}

void TestLocalRoom::keyService_data()
{
    QTest::addColumn<QByteArray>("path");
    QTest::addColumn<QByteArray>("form");
    QTest::addColumn<QByteArray>("prefix"); // empty: a new client id

    QTest::newRow("known client id") << QByteArray("/encryptionkey/update") << QByteArray("clientid=31")
                                     << QByteArray("31-");
    QTest::newRow("new machine") << QByteArray("/encryptionkey/add")
                                 << QByteArray("type=1&machinestring=0123456789abcdef0123456789abcdef")
                                 << QByteArray();
    QTest::newRow("nonsense") << QByteArray("/encryptionkey/add") << QByteArray("hello") << QByteArray("ERROR");
}

void TestLocalRoom::keyService()
{
    QFETCH(QByteArray, path);
    QFETCH(QByteArray, form);
    QFETCH(QByteArray, prefix);
    const QByteArray answer = PostKey(path, form);
    if (prefix == "ERROR") {
        QVERIFY(answer.startsWith("ERROR"));
        return;
    }
    const int separator = answer.indexOf('-');
    QVERIFY(separator > 0);
    if (!prefix.isEmpty())
        QCOMPARE(answer.left(separator + 1), prefix);
    else
        QVERIFY(answer.left(separator).toUInt() > 0);
    // The same key for every client: the hello of any of them opens.
    QCOMPARE(answer.mid(separator + 1).size(), 64);
    QCOMPARE(answer.mid(separator + 1), Key());
}

void TestLocalRoom::gameHistoryPage_data()
{
    QTest::addColumn<QByteArray>("path");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("title");
    QTest::newRow("a game") << QByteArray("/account/gamehistory?game=123456789") << 200
                            << QByteArray("<title>Game #123456789</title>");
    QTest::newRow("no game id") << QByteArray("/account/gamehistory") << 404 << QByteArray();
    QTest::newRow("markup for a game id") << QByteArray("/account/gamehistory?game=%3Cb%3E") << 404 << QByteArray();
    QTest::newRow("another page") << QByteArray("/account/gamehistories?game=1") << 404 << QByteArray();
    QTest::newRow("the lobby's news") << QByteArray("/news?s=0123abcd") << 200 << QByteArray("<title>News</title>");
    QTest::newRow("the lobby's others") << QByteArray("/games") << 200 << QByteArray("<title>More games</title>");
    QTest::newRow("below the news") << QByteArray("/news/x") << 404 << QByteArray();
    QTest::newRow("a tournament's prizes") << QByteArray("/tournament/prizes?id=12346&s=ab") << 200
                                           << QByteArray("<title>Prizes</title>");
    QTest::newRow("a tournament's levels") << QByteArray("/tournament/levels?id=7") << 200
                                           << QByteArray("<title>Blind levels</title>");
    QTest::newRow("a tournament") << QByteArray("/tournament?id=7") << 200 << QByteArray("<title>Tournament</title>");
    // The beam panel's page: a frame of its own, no heading.
    QTest::newRow("a beam's information") << QByteArray("/beams?s=ab") << 200 << QByteArray("<p>One buy-in");
}

void TestLocalRoom::gameHistoryPage()
{
    QFETCH(QByteArray, path);
    QFETCH(int, status);
    QFETCH(QByteArray, title);
    QNetworkAccessManager manager;
    manager.setProxy(QNetworkProxy::NoProxy);
    std::unique_ptr<QNetworkReply> reply(manager.get(
        QNetworkRequest(QUrl(QStringLiteral("http://127.0.0.1:%1").arg(m_usWebPort) + QLatin1String(path)))));
    QVERIFY(WaitUntil([&] { return reply->isFinished(); }, WaitMs));
    QCOMPARE(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), status);
    const QByteArray page = reply->readAll();
    QCOMPARE(page.contains(title), true);
}

void TestLocalRoom::helloKeepAliveAndLogin_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("password");
    QTest::addColumn<bool>("accepted");

    QTest::newRow("the account") << "ada" << "s3cret" << true;
    QTest::newRow("wrong password") << "ada" << "secret" << false;
    QTest::newRow("other name") << "bob" << "s3cret" << false;
    QTest::newRow("name differs in case") << "Ada" << "s3cret" << false;
}

void TestLocalRoom::helloKeepAliveAndLogin()
{
    QFETCH(QString, name);
    QFETCH(QString, password);
    QFETCH(bool, accepted);
    CCasinoTime::GetInstance()->SetTimeUTCServer(0);
    SAttempt attempt(m_usGamePort, Key(), 7);
    QVERIFY(attempt.Connected());
    QCOMPARE(attempt.session.size(), 32);
    // The keep-alives tell the server's time.
    QTRY_VERIFY_WITH_TIMEOUT(qAbs(qint64(CCasinoTime::GetInstance()->GetTimeUTCServer()) -
                                  QDateTime::currentSecsSinceEpoch()) < 60,
                             WaitMs);

    emit attempt.thread->signal_SendPacket(LoginPackets::BuildLoginRequest(name, Hash(password), false));
    const LoginPackets::SLoginAnswer answer = attempt.LoginAnswer();
    if (accepted) {
        QCOMPARE(answer.kind, LoginPackets::SLoginAnswer::Success);
        QCOMPARE(answer.nickname, name);
    } else {
        QCOMPARE(answer.kind, LoginPackets::SLoginAnswer::Failure);
        QCOMPARE(answer.reason, QStringLiteral("WRNG"));
    }
    QVERIFY(!attempt.thread->isFinished());
}

void TestLocalRoom::resumesItsOwnSessionsOnly()
{
    QByteArray session;
    {
        SAttempt first(m_usGamePort, Key(), 7);
        QVERIFY(first.Connected());
        session = first.session;
    }
    SAttempt resumed(m_usGamePort, Key(), 7, session);
    QVERIFY(resumed.Connected());

    SAttempt stranger(m_usGamePort, Key(), 7, QByteArray(32, 'x'));
    QVERIFY(stranger.Ended());
    QCOMPARE(stranger.log.value(0), QStringLiteral("reconnecting %1").arg(int(CSocket::SE_BadSession)));
}

// The room restarts: a new key, no sessions. The client's resumption, wrapped
// with the old key, is refused as unreadable; the client fetches the new key,
// says hello afresh and logs the player in again by itself.
void TestLocalRoom::restartedRoomIsJoinedAfresh()
{
    SRoom room;
    QVERIFY(room.Start(QStringLiteral("restarted"), {}));
    const QString web = QStringLiteral("http://127.0.0.1:%1/encryptionkey/").arg(room.webPort);
    const QString update = QStringLiteral("UPDATE tbl_config SET COV_cValue = ? WHERE COV_cKey = ?");
    QVERIFY(TestStores::Exec(Pathes::ConfigDB(), {update, update},
                             {{QString(web + QStringLiteral("add")), QStringLiteral("link_encryptionkey_add")},
                              {QString(web + QStringLiteral("update")), QStringLiteral("link_encryptionkey_update")}}));
    CConfig::DestroyInstance();
    SpinEventLoop();
    CSecretStore::GetInstance()->SetBackend(CSecretStore::eMemory);
    CUserInfo* pUser = CUserInfo::GetInstance();
    pUser->SetUsername(QStringLiteral("ada"));
    pUser->SetPasswordHashed(Hash(QStringLiteral("s3cret")));

    CSocketManager::SBackoff backoff;
    backoff.iRoundDelayMs = 40;
    backoff.iReconnectDelayMs = 20;
    backoff.iMaxDelayMs = 160;
    backoff.iRetryCycleMs = 200;
    std::unique_ptr<CSocketManager> manager(
        new CSocketManager(CSocketAddresses(QStringList{QStringLiteral("127.0.0.1:%1").arg(room.gamePort)})));
    manager->SetBackoff(backoff);
    QSignalSpy connected(manager.get(), &CSocketManager::signal_ConnectedToServer);
    QList<LoginPackets::SLoginAnswer> answers;
    connect(manager.get(), &CSocketManager::signal_HasPacket, this, [&answers](const QByteArray& packet) {
        const QByteArray payload = packet.mid(13);
        if (packet.startsWith("LGIN") && payload.startsWith("LGNI"))
            answers << LoginPackets::ReadLoginAnswer(payload.constData(), payload.size());
    });
    manager->Start();
    QVERIFY(WaitUntil([&] { return connected.count() == 1; }, WaitMs));
    emit manager->signal_SendPacket(LoginPackets::BuildLoginRequest(QStringLiteral("ada"), Hash(QStringLiteral("s3cret")), false));
    QVERIFY(WaitUntil([&] { return answers.size() == 1; }, WaitMs));
    QCOMPARE(answers.at(0).kind, LoginPackets::SLoginAnswer::Success);
    pUser->SetLoggedIn(QStringLiteral("ada"));

    QVERIFY(room.Restart());
    QVERIFY(WaitUntil([&] { return connected.count() == 2 && answers.size() == 2; }, WaitMs));
    QCOMPARE(answers.at(1).kind, LoginPackets::SLoginAnswer::Success);
    QCOMPARE(int(manager->GetConnectionState()), int(EConnectionState::Connected));
    // The new run refused the kept session's hello and let the fresh one in.
    QVERIFY(room.Says("ada logged in"));
    const QList<QByteArray> hellos = room.Lines("hello ");
    QCOMPARE(hellos.size(), 2);
    QVERIFY2(hellos.at(0).contains("hello GCLR") && hellos.at(0).endsWith(" refused"), hellos.at(0).constData());
    QVERIFY2(hellos.at(1).contains("hello GCLC") && !hellos.at(1).contains("refused"), hellos.at(1).constData());
    QCOMPARE(room.Lines("logged in").size(), 1);

    manager.reset();
    pUser->SetLoggedIn(QString());
    CUserInfo::DestroyInstance();
    CSettings::DestroyInstance();
    CConfig::DestroyInstance();
    SpinEventLoop();
    QVERIFY(room.Stop());
}

void TestLocalRoom::disconnectRequestEndsTheConnection()
{
    SAttempt attempt(m_usGamePort, Key(), 7);
    QVERIFY(attempt.Connected());
    emit attempt.thread->signal_SendPacket(LoginPackets::BuildDisconnectRequest());
    QVERIFY(attempt.Ended());
    QVERIFY(attempt.log.last().startsWith(QLatin1String("error ")));
}

// "RTXT" gets the texts file's four texts in a "TTXT"; "RWI2" gets a "WSI2"
// to the module and requester that asked, with the link as it came and a
// session; a request that breaks its layout gets nothing and the connection
// goes on.
void TestLocalRoom::answersTheLobbysTextsAndWebSessions()
{
    SAttempt attempt(m_usGamePort, Key(), 7);
    QVERIFY(attempt.Connected());
    auto answers = [&attempt](const char* tag) {
        QList<QByteArray> found;
        for (const QByteArray& packet : qAsConst(attempt.packets))
            if (packet.mid(13, 4) == tag)
                found << packet;
        return found;
    };
    const QByteArray link("http://127.0.0.1/promo?s=%SESSION%&pos=%POS%");
    auto webSession = [](quint8 module, quint32 requester, const QByteArray& link, int length) {
        return TestPacket("LGIN", module, requester).Sub(Bytes().Tag("RWI2").U16(quint16(length)).Raw(link)).Build();
    };
    emit attempt.thread->signal_SendPacket(webSession(1, 3, link, link.size() + 1));
    emit attempt.thread->signal_SendPacket(webSession(1, 3, link, link.size()));
    emit attempt.thread->signal_SendPacket(webSession(0, 17, "about:blank", 11));
    emit attempt.thread->signal_SendPacket(TestPacket("GLOB", 0, 0).Sub(Bytes().Tag("RTXT").U8('R')).Build());
    QVERIFY(WaitUntil([&] { return answers("TTXT").size() == 1; }, WaitMs));

    // The answers come in the order of the requests, the broken one left out.
    const QList<QByteArray> sessions = answers("WSI2");
    QCOMPARE(sessions.size(), 2);
    QCOMPARE(sessions.at(0).left(9), TestPacket("LGIN", 1, 3).Build().left(9));
    QCOMPARE(sessions.at(0).mid(13, 6 + link.size()), Bytes().Tag("WSI2").U16(quint16(link.size())).Raw(link).Data());
    QCOMPARE(sessions.at(0).mid(13 + 6 + link.size()).size(), 32);
    QCOMPARE(sessions.at(1).left(9), TestPacket("LGIN", 0, 17).Build().left(9));
    QCOMPARE(sessions.at(1).mid(13, 6 + 11), Bytes().Tag("WSI2").U16(11).Raw("about:blank").Data());
    QVERIFY(sessions.at(1).mid(13 + 6 + 11) != sessions.at(0).mid(13 + 6 + link.size()));

    // The four records, each text as the texts file has it.
    QFile file(QStringLiteral(KV_LOCALROOM_DIR "/clienttexts.txt"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QMap<QByteArray, QByteArray> texts;
    for (const QByteArray& line : file.readAll().split('\n')) {
        const int colon = line.indexOf(':');
        if (!line.startsWith('#') && colon > 0)
            texts[line.left(colon)] = line.mid(colon + 1).trimmed();
    }
    const QByteArray packet = answers("TTXT").first();
    QCOMPARE(packet.left(9), TestPacket("GLOB", 0, 0).Build().left(9));
    QByteArray records = packet.mid(13);
    const QList<QPair<QByteArray, QByteArray>> expected{
        {"TTXT", texts.value("ticker")}, {"PPUP", texts.value("popup")},
        {"BGWN", texts.value("bigwinners")}, {"TDAY", texts.value("today")}};
    for (const auto& record : expected) {
        QVERIFY(!record.second.isEmpty());
        QCOMPARE(records.left(4), record.first);
        const int length = qFromLittleEndian<quint16>(records.constData() + 4);
        QCOMPARE(records.mid(6, length), record.second);
        records = records.mid(6 + length);
    }
    QVERIFY(records.isEmpty());
    QVERIFY(!attempt.thread->isFinished());
}

void TestLocalRoom::answersTheLobbysLists_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QByteArray>("recordTag");
    QTest::addColumn<int>("records");
    QTest::addColumn<QByteArray>("request");
    QTest::addColumn<QList<quint32>>("ids");
    QTest::addColumn<QByteArray>("replyTag");
    QTest::addColumn<int>("replyRecordSize");
    QTest::addColumn<int>("known");
    QTest::addColumn<QList<int>>("select");
    const QList<int> every{0xFFFF, 0xFF, 0xFFFF};
    // The counts are those of the room's list files.
    QTest::newRow("tables") << 1 << QByteArray("TDE6") << 15 << QByteArray("RTD5") << QList<quint32>{1001, 1101, 9}
                            << QByteArray("TD5R") << 87 << 2 << every;
    QTest::newRow("beams") << 4 << QByteArray("TDE6") << 2 << QByteArray("RTD5") << QList<quint32>{0x30000001}
                           << QByteArray("TD5R") << 87 << 1 << every;
    // The list's five and one taking registrations for the kind that had none.
    QTest::newRow("sit-and-gos") << 2 << QByteArray("SAG6") << 6 << QByteArray("RSG5") << QList<quint32>{700, 701, 5}
                                 << QByteArray("SGD6") << 91 << 2 << every;
    QTest::newRow("tournaments") << 3 << QByteArray("TRN6") << 8 << QByteArray("RTR5")
                                 << QList<quint32>{5001, 5002, 5003} << QByteArray("TRD6") << 105 << 3 << every;
    // The selection's bits: hold'em 1, real money 1, no limit 1.
    QTest::newRow("no-limit hold'em for real money") << 1 << QByteArray("TDE6") << 4 << QByteArray("RTD5")
                                                     << QList<quint32>{1001, 1101, 9} << QByteArray("TD5R") << 87 << 2
                                                     << QList<int>{1, 1, 1};
    QTest::newRow("every field 0 selects all") << 1 << QByteArray("TDE6") << 15 << QByteArray("RTD5")
                                               << QList<quint32>{1001} << QByteArray("TD5R") << 87 << 1
                                               << QList<int>{0, 0, 0};
}

void TestLocalRoom::answersTheLobbysLists()
{
    QFETCH(int, kind);
    QFETCH(QByteArray, recordTag);
    QFETCH(int, records);
    QFETCH(QByteArray, request);
    QFETCH(QList<quint32>, ids);
    QFETCH(QByteArray, replyTag);
    QFETCH(int, replyRecordSize);
    QFETCH(int, known);
    QFETCH(QList<int>, select);
    SAttempt attempt(m_usGamePort, Key(), 7);
    QVERIFY(attempt.Connected());
    // The lobby's payloads, in the order they came.
    auto lobby = [&attempt] {
        QList<QByteArray> payloads;
        for (const QByteArray& packet : qAsConst(attempt.packets))
            if (packet.startsWith("LOBB"))
                payloads << packet.mid(13);
        return payloads;
    };
    const QByteArray selection = Bytes()
                                     .Tag("LLSL")
                                     .U8(quint8(kind))
                                     .U16(quint16(select.at(0)))
                                     .U8(quint8(select.at(1)))
                                     .U16(quint16(select.at(2)))
                                     .U8(0)
                                     .Data();
    emit attempt.thread->signal_SendPacket(TestPacket("LOBB", 0, 0).Sub(selection).Build());
    QVERIFY(WaitUntil([&] { return lobby().contains("LEND" + recordTag); }, WaitMs));
    QList<QByteArray> transfer = lobby();
    QCOMPARE(transfer.first(), "LDEL" + recordTag);
    transfer = transfer.mid(1, transfer.indexOf("LEND" + recordTag) - 1);
    // The room's clock fills and starts sit-and-gos whatever lists are shown:
    // by now there may be more than the list's own.
    if (recordTag == "SAG6")
        QVERIFY2(transfer.size() >= records, qPrintable(QString::number(transfer.size())));
    else
        QCOMPARE(transfer.size(), records);
    for (const QByteArray& record : qAsConst(transfer)) {
        QCOMPARE(record.left(4), recordTag);
        // Complete records only: each one makes a row.
        const quint16 flags = qFromLittleEndian<quint16>(record.constData() + 8);
        QCOMPARE(flags, quint16(recordTag == "TRN6" ? 0x0331 : recordTag == "SAG6" ? 0x03A0 : 0x7F04));
    }

    Bytes ask;
    ask.Tag(request.constData()).U8(quint8(ids.size()));
    for (quint32 id : qAsConst(ids))
        ask.U32(id);
    emit attempt.thread->signal_SendPacket(TestPacket("LOBB", 0, 0).Sub(ask.Data()).Build());
    auto replies = [&] {
        QList<QByteArray> found;
        for (const QByteArray& payload : lobby())
            if (payload.startsWith(replyTag))
                found << payload;
        return found;
    };
    QVERIFY(WaitUntil([&] { return !replies().isEmpty(); }, WaitMs));
    const QByteArray reply = replies().first();
    QCOMPARE(int(quint8(reply.at(4))), known); // ids the room does not know are left out
    QCOMPARE(reply.size(), 5 + known * replyRecordSize);
    QCOMPARE(qFromLittleEndian<quint32>(reply.constData() + 5), ids.first());

    // Now and then a change of the shown list: some fields, not a whole record.
    const QByteArray complete = transfer.first().mid(8, 2);
    QVERIFY(WaitUntil(
        [&] {
            const QList<QByteArray> payloads = lobby();
            return std::any_of(payloads.cbegin(), payloads.cend(), [&](const QByteArray& p) {
                return p.startsWith(recordTag) && p.size() >= 10 && p.mid(8, 2) != complete;
            });
        },
        WaitMs));
}

// The core's own requests: "RWID" gets a "WSID" with the link id as asked
// and a session (a request that is not 8 bytes gets nothing), "RQPC" an
// empty, complete list of forbidden programs, "RQC2" the account's cashier
// figures in a 38-byte "CIN2"; the connection goes on.
void TestLocalRoom::answersTheCoresRequests()
{
    SAttempt attempt(m_usGamePort, Key(), 7);
    QVERIFY(attempt.Connected());
    QVERIFY(attempt.LogIn());
    auto answers = [&attempt](const char* tag) {
        QList<QByteArray> found;
        for (const QByteArray& packet : qAsConst(attempt.packets))
            if (packet.mid(13, 4) == tag)
                found << packet;
        return found;
    };
    auto send = [&attempt](const char* group, const QByteArray& payload) {
        emit attempt.thread->signal_SendPacket(TestPacket(group, 0, 0).Sub(payload).Build());
    };
    send("LGIN", Bytes().Tag("RWID").U16(38));
    send("LGIN", Bytes().Tag("RWID").U32(38));
    send("LGIN", Bytes().Tag("RWID").U32(0x01020304));
    send("GLOB", Bytes().Tag("RQPC").U8(3));
    // The login's own figures come first, unasked.
    QVERIFY(WaitUntil([&] { return answers("CIN2").size() == 1; }, WaitMs));
    send("CASH", Bytes().Tag("RQC2"));
    QVERIFY(WaitUntil([&] { return answers("CIN2").size() == 2; }, WaitMs));

    const QList<QByteArray> sessions = answers("WSID");
    QCOMPARE(sessions.size(), 2);
    for (const QByteArray& session : sessions)
        QCOMPARE(session.left(9), TestPacket("LGIN", 0, 0).Build().left(9));
    QCOMPARE(sessions.at(0).mid(13, 8), Bytes().Tag("WSID").U32(38).Data());
    QCOMPARE(sessions.at(1).mid(13, 8), Bytes().Tag("WSID").U32(0x01020304).Data());
    QCOMPARE(sessions.at(0).mid(21).size(), 32);
    QVERIFY(sessions.at(0).mid(21) != sessions.at(1).mid(21));

    const QList<QByteArray> lists = answers("PRCH");
    QCOMPARE(lists.size(), 1);
    QCOMPARE(lists.first().left(9), TestPacket("GLOB", 0, 0).Build().left(9));
    QCOMPARE(lists.first().mid(13), QByteArray("PRCHMDEE"));

    const QByteArray cashier = answers("CIN2").at(1);
    QCOMPARE(cashier.left(9), TestPacket("CASH", 0, 0).Build().left(9));
    const QByteArray payload = cashier.mid(13);
    QCOMPARE(payload.size(), 38);
    QCOMPARE(payload.at(16), 'R');
    // The money the seat offers take from: $5,000.00 and 1,000 play chips.
    QCOMPARE(qFromLittleEndian<quint32>(payload.constData() + 17), 500000u);
    QCOMPARE(qFromLittleEndian<quint32>(payload.constData() + 21), 1000u);
    // Its tournament points, 12 and 15: what its registrations may pay with.
    QCOMPARE(qFromLittleEndian<quint32>(payload.constData() + 30), 1200u);
    QCOMPARE(qFromLittleEndian<quint32>(payload.constData() + 34), 1500u);
    // Asked again with nothing played, the figures are the same.
    send("CASH", Bytes().Tag("RQC2"));
    QVERIFY(WaitUntil([&] { return answers("CIN2").size() == 3; }, WaitMs));
    QCOMPARE(answers("CIN2").at(0).mid(13).toHex(), payload.toHex());
    QCOMPARE(answers("CIN2").at(2).mid(13).toHex(), payload.toHex());
    QVERIFY(!attempt.thread->isFinished());
}

namespace {
// A "PWLS" read by hand: "name@seat" of each seated player, then the waiting
// names, then the counts and the account's place.
QStringList ReadPlayerList(const QByteArray& payload)
{
    QStringList out;
    if (payload.size() < 11 || !payload.startsWith("PWLS"))
        return {QStringLiteral("not a player list")};
    const int seated = quint8(payload.at(8));
    const int waiting = quint8(payload.at(9));
    if (payload.size() != 11 + 19 * seated + 15 * waiting)
        return {QStringLiteral("%1 bytes").arg(payload.size())};
    for (int i = 0; i < seated; ++i) {
        const char* record = payload.constData() + 11 + 19 * i;
        out << QStringLiteral("%1@%2").arg(QString::fromLatin1(QByteArray(record + 3, 12).split('\0').first()))
                   .arg(int(quint8(record[2])));
    }
    for (int i = 0; i < waiting; ++i)
        out << QString::fromLatin1(QByteArray(payload.constData() + 11 + 19 * seated + 15 * i + 3, 12).split('\0').first());
    out << QStringLiteral("%1/%2/%3").arg(seated).arg(waiting).arg(int(quint8(payload.at(10))));
    return out;
}
} // namespace

// "RPWL" gets the table's players and waiting list, "RJWL" and "RLWL" put the
// account on and off it (the next list shows its place); a table marked so
// refuses, and an unknown table gets no list.
void TestLocalRoom::answersPlayerAndWaitingLists()
{
    SAttempt attempt(m_usGamePort, Key(), 8);
    QVERIFY(attempt.Connected());
    QVERIFY(attempt.LogIn());
    auto answers = [&attempt](const char* tag) {
        QList<QByteArray> found;
        for (const QByteArray& packet : qAsConst(attempt.packets))
            if (packet.mid(13, 4) == tag)
                found << packet.mid(13);
        return found;
    };
    auto send = [&attempt](const char* tag, quint32 table) {
        emit attempt.thread->signal_SendPacket(TestPacket("GLOB", 1, table).Sub(Bytes().Tag(tag).U32(table)).Build());
    };
    send("RPWL", 1001);
    QVERIFY(WaitUntil([&] { return answers("PWLS").size() == 1; }, WaitMs));
    QCOMPARE(ReadPlayerList(answers("PWLS").at(0)),
             (QStringList{"Alice@0", "Bob@2", "Carol@4", "3/0/0"}));

    send("RPWL", 424242);
    send("RPWL", 1102);
    QVERIFY(WaitUntil([&] { return answers("PWLS").size() == 2; }, WaitMs));
    const QStringList full = ReadPlayerList(answers("PWLS").at(1));
    QCOMPARE(full.size(), 10 + 4 + 1);
    QCOMPARE(full.last(), QStringLiteral("10/4/0"));
    QVERIFY(m_Room.Says("no player list for an RPWL"));

    send("RJWL", 1102);
    QVERIFY(WaitUntil([&] { return answers("JWLR").size() == 1; }, WaitMs));
    QCOMPARE(answers("JWLR").at(0), Bytes().Tag("JWLR").U32(1102).Tag("OKAY").Data());
    send("RPWL", 1102);
    QVERIFY(WaitUntil([&] { return answers("PWLS").size() == 3; }, WaitMs));
    const QStringList joined = ReadPlayerList(answers("PWLS").at(2));
    QCOMPARE(joined.last(), QStringLiteral("10/5/5"));
    QCOMPARE(joined.at(joined.size() - 2), QStringLiteral("ada"));

    send("RLWL", 1102);
    send("RJWL", 1108);
    QVERIFY(WaitUntil([&] { return answers("JWLR").size() == 2 && answers("LWLR").size() == 1; }, WaitMs));
    QCOMPARE(answers("LWLR").at(0), Bytes().Tag("LWLR").U32(1102).Tag("OKAY").Data());
    QCOMPARE(answers("JWLR").at(1).left(8), Bytes().Tag("JWLR").U32(1108).Data());
    QVERIFY(answers("JWLR").at(1).mid(8) != QByteArray("OKAY"));
    send("RPWL", 1102);
    QVERIFY(WaitUntil([&] { return answers("PWLS").size() == 4; }, WaitMs));
    QCOMPARE(ReadPlayerList(answers("PWLS").at(3)).last(), QStringLiteral("10/4/0"));
}

// "CRBI" gets the beam's offer and its description, "CRBA" the tables to
// open or the reason why not, "BBYC" only a line of the log.
void TestLocalRoom::answersTheBeams()
{
    SAttempt attempt(m_usGamePort, Key(), 9);
    QVERIFY(attempt.Connected());
    QVERIFY(attempt.LogIn());
    auto answers = [&attempt](const char* tag) {
        QList<QByteArray> found;
        for (const QByteArray& packet : qAsConst(attempt.packets))
            if (packet.startsWith("BEAM") && packet.mid(13, 4) == tag)
                found << packet.mid(13);
        return found;
    };
    auto send = [&attempt](quint32 beam, const QByteArray& payload) {
        emit attempt.thread->signal_SendPacket(TestPacket("BEAM", 1, beam).Sub(payload).Build());
    };
    auto buyIn = [](quint32 beam, quint8 sessions, quint32 amount, const QByteArray& password) {
        return Bytes().Tag("CRBA").U32(beam).U8(sessions).U32(amount).Raw(password.leftJustified(12, '\0', true))
            .U32(250).U32(5000).Data();
    };
    send(0x30000001, Bytes().Tag("CRBI").U32(0x30000001).Data());
    QVERIFY(WaitUntil([&] { return answers("SABI").size() == 1 && answers("ABIA").size() == 1; }, WaitMs));
    const QByteArray offer = answers("SABI").first();
    QCOMPARE(offer.size(), 42);
    QCOMPARE(offer.at(8), '\0');
    QCOMPARE(offer.at(9), 'R');
    QCOMPARE(offer.at(14), 'E');
    QCOMPARE(offer.at(27), '\0');
    QCOMPARE(int(offer.at(36)), 3);
    QCOMPARE(answers("ABIA").first().size(), 71);
    QCOMPARE(answers("ABIA").first().mid(8, 17), QByteArray("Beam Hold'em 0.50"));

    send(0x30000002, Bytes().Tag("CRBI").U32(0x30000002).Data());
    QVERIFY(WaitUntil([&] { return answers("SABI").size() == 2; }, WaitMs));
    QCOMPARE(answers("SABI").at(1).at(27), '\1');
    send(0x30000002, buyIn(0x30000002, 2, 5000, "hunter2x"));
    QVERIFY(WaitUntil([&] { return answers("SBAS").size() == 1; }, WaitMs));
    QCOMPARE(int(answers("SBAS").at(0).at(8)), 4);
    send(0x30000002, buyIn(0x30000002, 2, 5000, "beam"));
    QVERIFY(WaitUntil([&] { return answers("SBAS").size() == 2; }, WaitMs));
    const QByteArray tables = answers("SBAS").at(1);
    QCOMPARE(int(tables.at(8)), 0);
    QCOMPARE(int(tables.at(17)), qMin(2, Tables));
    QCOMPARE(tables.size(), 18 + 4 * qMin(2, Tables));
    QCOMPARE(qFromLittleEndian<quint32>(tables.constData() + 18), 1001u);
    QCOMPARE(qFromLittleEndian<quint32>(tables.constData() + 9), 250u);
    send(0x30000002, Bytes().Tag("BBYC").U32(0x30000002).Data());
    QVERIFY(m_Room.Says("beam 0x30000002: the buy-in was cancelled"));
    // The password is checked, never written down, not even in hex; the
    // request's other bytes are, as they came.
    QVERIFY(!m_Room.log.contains("hunter2x"));
    QVERIFY(!m_Room.log.contains(QByteArray("hunter2x").toHex()));
    QVERIFY(!m_Room.log.contains(QByteArray("beam").leftJustified(12, '\0').toHex()));
    const QByteArray shown = buyIn(0x30000002, 2, 5000, "beam").left(13).toHex() + QByteArray(24, '*') +
                             buyIn(0x30000002, 2, 5000, "beam").mid(25).toHex();
    QVERIFY2(m_Room.Says("beam 0x30000002: " + shown), m_Room.log.constData());
}

void TestLocalRoom::answersTheTournamentLobby()
{
    SAttempt attempt(m_usGamePort, Key(), 9);
    QVERIFY(attempt.Connected());
    QVERIFY(attempt.LogIn());
    auto answers = [&attempt](const char* tag) {
        QList<QByteArray> found;
        for (const QByteArray& packet : qAsConst(attempt.packets))
            if (packet.startsWith("TRNL") && packet.mid(13, 4) == tag)
                found << packet.mid(13);
        return found;
    };
    auto send = [&attempt](quint32 target, const QByteArray& payload) {
        emit attempt.thread->signal_SendPacket(TestPacket("TRNL", 1, target).Sub(payload).Build());
    };
    const quint32 major = 5002;
    send(major, Bytes().Tag("RTDI").U32(major).Data());
    QVERIFY(WaitUntil([&] { return answers("TDIA").size() == 1; }, WaitMs));
    const QByteArray detailed = answers("TDIA").first();
    QCOMPARE(detailed.size(), 184 + 12);
    QCOMPARE(detailed.mid(184), QByteArray("Sunday Major"));
    QCOMPARE(int(detailed.at(78)), 22);
    // The list's changes move the count; the detailed reply says it.
    const int players = qFromLittleEndian<quint16>(detailed.constData() + 70);
    QVERIFY(players > 255);
    // The lists of the tournament, framed; a table of it and its seats.
    send(major, Bytes().Tag("TLSL").U32(major).Data());
    // The tables follow the list's end in the same answer: wait for them too,
    // they may come in a later read.
    QVERIFY(WaitUntil([&] { return answers("LEND").size() == 1 && !answers("TRTB").isEmpty(); }, WaitMs));
    QCOMPARE(answers("LDEL").size(), 1);
    QCOMPARE(answers("TPLY").size(), players);
    send(major, Bytes().Tag("RTOP").U32(major).Data());
    send(major, Bytes().Tag("RTTP").U32(major).U32(500201).Data());
    send(major, Bytes().Tag("RTPT").U32(major).U32(5002001).Data());
    QVERIFY(WaitUntil([&] { return answers("TOPP").size() == 1 && answers("TTPL").size() == 1 &&
                                   answers("TPTB").size() == 1; }, WaitMs));
    QCOMPARE(int(quint8(answers("TOPP").first().at(8))), 255);
    QCOMPARE(answers("TTPL").first().size(), 13 + 9 * 21);
    QCOMPARE(qFromLittleEndian<quint32>(answers("TPTB").first().constData() + 8), 500201u);
    // A player's chips and place; a player not in the tournament, nothing.
    send(major, Bytes().Tag("RTPI").U32(major).U32(5002001).Data());
    QVERIFY(WaitUntil([&] { return answers("TPIR").size() == 1; }, WaitMs));
    const QByteArray info = answers("TPIR").first();
    QCOMPARE(info.size(), 32);
    QVERIFY(qFromLittleEndian<quint32>(info.constData() + 12) > 0);
    QVERIFY(qFromLittleEndian<quint32>(info.constData() + 16) >= 1);
    QCOMPARE(info.mid(20, 9), QByteArray("Player 1\0", 9));
    send(major, Bytes().Tag("RTPI").U32(major).U32(77).Data());
    QVERIFY(m_Room.Says("player 77 is not in tournament 5002"));
    // The open lobby hears of its changes, beside the details' own word that
    // the room never starts a scheduled tournament (the description alone).
    const auto mask = [](const QByteArray& a) { return qFromLittleEndian<quint32>(a.constData() + 8); };
    const auto changes = [&] {
        QList<QByteArray> found;
        for (const QByteArray& a : answers("TRI2")) {
            if (mask(a) != 0x400000u)
                found << a;
        }
        return found;
    };
    QVERIFY(WaitUntil([&] { return !changes().isEmpty(); }, WaitMs));
    // Entrants, players left, status, level, blinds and the next level's,
    // its start, and the stacks.
    QCOMPARE(mask(changes().first()), 0x39AB58u);
    send(major, Bytes().Tag("RTDI").U32(major).Data().left(7));
    QVERIFY(m_Room.Says("dropped a TRNL request of 7 bytes"));
    send(0, Bytes().Tag("TLSL").U32(0).Data());
    QVERIFY(m_Room.Says("ended the list caching"));
}

void TestLocalRoom::answersTheRegistration_data()
{
    QTest::addColumn<quint32>("tournament");
    QTest::addColumn<QByteArray>("password");
    QTest::addColumn<quint8>("kind");
    QTest::addColumn<quint32>("buyIn");
    QTest::addColumn<quint32>("pointsCost");
    QTest::addColumn<bool>("voucher");
    QTest::addColumn<bool>("passwordAsked");
    QTest::addColumn<QByteArray>("refusal"); // the CRTF code of the first try, or empty
    QTest::newRow("money") << 5002u << QByteArray() << quint8(0) << 10000u << 500u << false << false << QByteArray();
    QTest::newRow("freeroll") << 5001u << QByteArray() << quint8(0) << 0u << 0u << false << false << QByteArray();
    QTest::newRow("points") << 5002u << QByteArray() << quint8(1) << 10000u << 500u << false << false << QByteArray();
    QTest::newRow("voucher") << 5007u << QByteArray() << quint8(2) << 0u << 0u << true << false << QByteArray();
    QTest::newRow("password, wrong first") << 5006u << QByteArray("club") << quint8(0) << 2000u << 0u << false << true
                                           << QByteArray("FPAS");
}

void TestLocalRoom::answersTheRegistration()
{
    QFETCH(quint32, tournament);
    QFETCH(QByteArray, password);
    QFETCH(quint8, kind);
    QFETCH(quint32, buyIn);
    QFETCH(quint32, pointsCost);
    QFETCH(bool, voucher);
    QFETCH(bool, passwordAsked);
    QFETCH(QByteArray, refusal);
    SAttempt attempt(m_usGamePort, Key(), 9);
    QVERIFY(attempt.Connected());
    QVERIFY(attempt.LogIn());
    auto answers = [&attempt](const char* tag) {
        QList<QByteArray> found;
        for (const QByteArray& packet : qAsConst(attempt.packets))
            if (packet.startsWith("TRNL") && packet.mid(13, 4) == tag)
                found << packet.mid(13);
        return found;
    };
    auto send = [&attempt, tournament](const QByteArray& payload) {
        emit attempt.thread->signal_SendPacket(TestPacket("TRNL", 1, tournament).Sub(payload).Build());
    };
    auto complete = [tournament, kind](const QByteArray& typed) {
        return Bytes().Tag("CRFT").U32(tournament).U8(kind).Raw(typed.leftJustified(12, '\0', true)).Data();
    };
    // The lists stream first, so that the account's record follows.
    send(Bytes().Tag("TLSL").U32(tournament).Data());
    QVERIFY(WaitUntil([&] { return answers("LEND").size() == 1; }, WaitMs));
    const int before = answers("TPLY").size();
    send(Bytes().Tag("IRFT").U32(tournament).Data());
    QVERIFY(WaitUntil([&] { return answers("IRTO").size() == 1; }, WaitMs));
    const QByteArray offer = answers("IRTO").first();
    const int v = quint8(offer.at(68));
    const int n = qFromLittleEndian<quint16>(offer.constData() + 65);
    const int m = qFromLittleEndian<quint16>(offer.constData() + 77 + v + n);
    QCOMPARE(offer.size(), 79 + v + n + m);
    QCOMPARE(qFromLittleEndian<quint32>(offer.constData() + 39), buyIn);
    QCOMPARE(qFromLittleEndian<quint32>(offer.constData() + 43), pointsCost);
    QCOMPARE(v != 0, voucher);
    QCOMPARE(offer.at(64) != 0, passwordAsked);
    if (!refusal.isEmpty()) {
        send(complete("guess"));
        QVERIFY(WaitUntil([&] { return answers("CRTF").size() == 1; }, WaitMs));
        QCOMPARE(answers("CRTF").first().mid(8, 4), refusal);
        QVERIFY(answers("CRTF").first().size() > 14);
        QVERIFY2(!m_Room.log.contains("guess"), m_Room.log.constData());
    }
    send(complete(password));
    QVERIFY(WaitUntil([&] { return answers("CRTO").size() == 1; }, WaitMs));
    QCOMPARE(answers("CRTO").first(), Bytes().Tag("CRTO").U32(tournament).Data());
    // The log tells each request byte for byte, the typed password only by
    // its length and padding.
    QVERIFY(m_Room.Says("[IRFT " + Bytes().Tag("IRFT").U32(tournament).Data().toHex() + "]"));
    QVERIFY(m_Room.Says("[CRFT " + complete(password).left(9).toHex() + ", a password of " +
                        QByteArray::number(password.size()) + " bytes, zero-padded]"));
    if (!password.isEmpty())
        QVERIFY2(!m_Room.log.contains(password.toHex()), m_Room.log.constData());
    // The account joins the list and the counts.
    QVERIFY(WaitUntil([&] { return answers("TPLY").size() == before + 1; }, WaitMs));
    QCOMPARE(answers("TPLY").last().mid(9, 3), QByteArray("ada"));
    QVERIFY(WaitUntil([&] { return !answers("TRI2").isEmpty(); }, WaitMs));
    QCOMPARE(qFromLittleEndian<quint16>(answers("TRI2").first().constData() + 12), quint16(before + 1));
    // Twice: already registered.
    send(Bytes().Tag("IRFT").U32(tournament).Data());
    QVERIFY(WaitUntil([&] { return answers("IRTF").size() == 1; }, WaitMs));
    QCOMPARE(answers("IRTF").first().mid(8, 4), QByteArray("AHST"));
    send(Bytes().Tag("URFT").U32(tournament).Data());
    QVERIFY(WaitUntil([&] { return answers("URTO").size() == 1; }, WaitMs));
    QVERIFY(m_Room.Says("[URFT " + Bytes().Tag("URFT").U32(tournament).Data().toHex() + "]"));
    send(Bytes().Tag("URFT").U32(tournament).Data());
    QVERIFY(WaitUntil([&] { return answers("URTF").size() == 1; }, WaitMs));
    QCOMPARE(answers("URTF").first().mid(8, 4), QByteArray("NREG"));
    // The prize structure of the tournament.
    send(Bytes().Tag("RTPS").U32(tournament).Data());
    QVERIFY(WaitUntil([&] { return answers("TPSR").size() == 1; }, WaitMs));
    const QByteArray prizes = answers("TPSR").first();
    QVERIFY(prizes.size() >= 21 + 3 * 9);
    QCOMPARE(qFromLittleEndian<quint32>(prizes.constData() + 4), tournament);
    send(Bytes().Tag("CRFT").U32(tournament).Data());
    QVERIFY(m_Room.Says("dropped a TRNL request of 8 bytes"));
    send(Bytes().Tag("TLSL").U32(0).Data());
}

void TestLocalRoom::dealsTheScriptedHandsOnEachListedTable_data()
{
    QTest::addColumn<int>("listed"); // which of the login's tables is opened

    QTest::newRow("the first table") << 0;
    QTest::newRow("the last table") << Tables - 1;
}

std::unique_ptr<SAttempt> TestLocalRoom::LogIn(quint16 gamePort, quint16 webPort)
{
    std::unique_ptr<SAttempt> attempt(new SAttempt(gamePort, Key(webPort), 7));
    if (attempt->Connected())
        emit attempt->thread->signal_SendPacket(LoginPackets::BuildLoginRequest("ada", Hash("s3cret"), false));
    return attempt;
}

// The room's packets of a script, one hex line each, for the hand that
// `start` begins: its table, game, name, seat count and the seats' money.
QList<QByteArray> DealerPackets(const QString& script, const QString& viewer, const QByteArray& start)
{
    QStringList stacks;
    const QMap<int, quint32> money = StartMoney(start);
    for (auto it = money.cbegin(); it != money.cend(); ++it)
        stacks << QStringLiteral("%1:%2").arg(it.key()).arg(it.value());
    QProcess dealer;
    dealer.start(QStringLiteral(KV_PYTHON3),
                 {QStringLiteral(KV_LOCALROOM_DIR "/handdealer.py"),
                  QStringLiteral(KV_LOCALROOM_DIR "/hands/%1.hand").arg(script),
                  QString::number(qFromLittleEndian<quint32>(start.constData() + 4)), viewer,
                  QString::number(qFromLittleEndian<quint32>(start.constData() + HeadSize)),
                  QStringLiteral("--table-name"),
                  QString::fromLatin1(start.mid(StartNameAt, 20).split('\0').value(0)),
                  QStringLiteral("--stacks"), stacks.join(QLatin1Char(',')), QStringLiteral("--seats"),
                  QString::number(quint8(start.at(StartSeatsAt))), QStringLiteral("--stakes"),
                  QStringLiteral("%1,%2")
                      .arg(qFromLittleEndian<quint32>(start.constData() + StartBlindsAt + 8))
                      .arg(qFromLittleEndian<quint32>(start.constData() + StartBlindsAt + 12))});
    if (!dealer.waitForFinished(WaitMs) || dealer.exitCode() != 0)
        return {};
    return dealer.readAllStandardOutput().trimmed().split('\n');
}

// After the table's information the room deals hold'em, then omaha, ... each
// behind the table information of its game, exactly as the hand dealer
// prints them; leaving the table stops the dealing, the connection goes on.
void TestLocalRoom::dealsTheScriptedHandsOnEachListedTable()
{
    QFETCH(int, listed);
    const std::unique_ptr<SAttempt> attempt = LogIn(m_usGamePort, m_usWebPort);
    const QVector<quint32> tables = attempt->LoginAnswer().tables;
    QCOMPARE(tables.size(), Tables);
    for (int i = 1; i < Tables; ++i)
        QCOMPARE(tables[i], tables[0] + quint32(i));
    const quint32 table = tables[listed];
    attempt->OpenTable(table);

    const QStringList scripts{QStringLiteral("holdem"), QStringLiteral("omaha")};
    // The answer's information, one per hand, and the second hand's start.
    QVERIFY(WaitUntil(
        [&] { return attempt->TableMessages("TBIN").size() > scripts.size() && attempt->TableMessages("GBGN").size() > 1; },
        WaitMs));
    const QList<QByteArray> messages = attempt->TableMessages();
    QVERIFY(messages.value(0).startsWith(Bytes().Tag("TCOK").U32(table).Data()));
    const QByteArray answered = messages.value(1);
    QCOMPARE(answered.left(TagAt + 4), Bytes().Tag("TMSG").U32(table).Tag("TBIN").Data());

    int at = 2;
    for (const QString& script : scripts) {
        const QByteArray info = messages.value(at++);
        const QByteArray start = messages.value(at);
        QCOMPARE(start.mid(TagAt, 4), QByteArray("GBGN"));
        // The table as answered, but for the hand's game and its money.
        const QByteArray game = start.mid(StartGameAt, 4);
        QCOMPARE(info.mid(InfoGameAt, 4), game);
        QCOMPARE(WithoutMoney(info).replace(InfoGameAt, 4, answered.mid(InfoGameAt, 4)), WithoutMoney(answered));
        // The game start names the table as it is called.
        QCOMPARE(start.mid(StartNameAt, 20), answered.mid(HeadSize, 20));
        const QList<QByteArray> lines = DealerPackets(script, QStringLiteral("-"), start);
        QVERIFY(!lines.isEmpty());
        if (script == scripts.last()) {
            QCOMPARE(start.toHex(), lines.first());
            break;
        }
        for (const QByteArray& line : lines)
            QCOMPARE(messages.value(at++).toHex(), line);
    }

    attempt->SendTable(table, Bytes().Tag("RQTD").U32(table).Tag("USER"));
    QVERIFY(WaitUntil([&] { return !attempt->TableMessages("TDOK").isEmpty(); }, WaitMs));
    // Two keep-alives later nothing more came for the table.
    const int dealt = attempt->TableMessages().size();
    QVERIFY(attempt->KeepAlivesPass(2));
    QCOMPARE(attempt->TableMessages().size(), dealt);
    QVERIFY(attempt->TableMessages().last().startsWith("TDOK"));
    // Every table message was the opened table's.
    for (const QByteArray& message : attempt->TableMessages())
        QCOMPARE(qFromLittleEndian<quint32>(message.constData() + 4), table);
    QVERIFY(!attempt->thread->isFinished());
}

// Each player starts a hand with what the last one left: the money at the
// start, less what went into the pots, plus what was won. The table
// information before each hand says the same, and every game start names the
// table as it is called.
void TestLocalRoom::moneyGoesOnFromHandToHand()
{
    const std::unique_ptr<SAttempt> attempt = LogIn(m_usGamePort, m_usWebPort);
    const quint32 table = attempt->LoginAnswer().tables.value(1);
    attempt->OpenTable(table);
    constexpr int Hands = 3;
    QVERIFY(WaitUntil([&] { return attempt->TableMessages("GBGN").size() >= Hands; }, WaitMs));
    const QList<QByteArray> messages = attempt->TableMessages();
    const QByteArray name = messages.value(1).mid(HeadSize, 20);
    QVERIFY(name.startsWith("Kestrova Demo 2"));

    QList<QMap<int, quint32>> starts;
    QMap<int, qint64> expected;
    QByteArray lastInfo;
    for (const QByteArray& message : messages) {
        const QByteArray tag = message.mid(TagAt, 4);
        if (tag == "TBIN") {
            lastInfo = message;
        } else if (tag == "GBGN") {
            QCOMPARE(message.mid(StartNameAt, 20), name);
            const QMap<int, quint32> money = StartMoney(message);
            QCOMPARE(money.keys(), (QList<int>{0, 2, 4}));
            QCOMPARE(InfoMoney(lastInfo), money);
            for (auto it = expected.cbegin(); it != expected.cend(); ++it)
                QCOMPARE(qint64(money.value(it.key())), it.value());
            starts << money;
            if (starts.size() == Hands)
                break;
            expected.clear();
            for (auto it = money.cbegin(); it != money.cend(); ++it)
                expected[it.key()] = it.value();
        } else if (tag == "PLMV" && !starts.isEmpty()) {
            if (PotMoves.contains(qFromLittleEndian<quint16>(message.constData() + MoveKindAt)))
                expected[quint8(message.at(MoveSeatAt))] -= qFromLittleEndian<quint32>(message.constData() + MoveAmountAt);
        } else if (tag == "PWIN" && !starts.isEmpty()) {
            expected[quint8(message.at(WinnerSeatAt))] += qFromLittleEndian<quint32>(message.constData() + WinnerAmountAt);
        }
    }
    QCOMPARE(starts.size(), Hands);
    // The first hand starts with the table's money, and the hands move it.
    QCOMPARE(starts.at(0), (QMap<int, quint32>{{0, 12500}, {2, 9850}, {4, 20000}}));
    QVERIFY(starts.at(1) != starts.at(0));
    attempt->SendTable(table, Bytes().Tag("RQTD").U32(table).Tag("USER"));
    QVERIFY(WaitUntil([&] { return !attempt->TableMessages("TDOK").isEmpty(); }, WaitMs));
}

// With --deal-on-stdin each line lets one hand through, however fast the
// room deals: with no pause at all nothing runs on into the next hand.
void TestLocalRoom::gameStartsCarryTheTablesSeatCount_data()
{
    QTest::addColumn<int>("seats");
    QTest::newRow("nine seats") << 9;
    QTest::newRow("ten seats") << 10;
}

// A game start names the table's seat count, as its table information does:
// the client lays its seats out by it.
void TestLocalRoom::gameStartsCarryTheTablesSeatCount()
{
    QFETCH(int, seats);
    SRoom room;
    QVERIFY(room.Start(QStringLiteral("seats%1").arg(seats), {QStringLiteral("--seats"), QString::number(seats),
                                                              QStringLiteral("--step-ms"), QStringLiteral("5"),
                                                              QStringLiteral("--pause-ms"), QStringLiteral("50")}));
    const std::unique_ptr<SAttempt> attempt = LogIn(room.gamePort, room.webPort);
    const quint32 table = attempt->LoginAnswer().tables.value(0);
    attempt->OpenTable(table);
    QVERIFY(WaitUntil([&] { return attempt->TableMessages("GBGN").size() > 1; }, WaitMs));
    const QByteArray info = attempt->TableMessages("TBIN").value(0);
    QCOMPARE(int(quint8(info.at(InfoSeatsAt))), seats);
    for (const QByteArray& start : attempt->TableMessages("GBGN"))
        QCOMPARE(int(quint8(start.at(StartSeatsAt))), seats);
    QVERIFY(room.Stop());
}

void TestLocalRoom::gameStartsCarryTheTablesMoney_data()
{
    QTest::addColumn<QString>("money");
    QTest::addColumn<quint32>("table");
    QTest::addColumn<QByteArray>("limitAndMoney");
    QTest::newRow("play-money room, demo table") << QStringLiteral("--play-money") << 1001u << QByteArray("NP");
    QTest::newRow("real-money room, demo table") << QStringLiteral("--real-money") << 1001u << QByteArray("NR");
    QTest::newRow("real-money room, a listed table of play chips")
        << QStringLiteral("--real-money") << 1109u << QByteArray("PP");
    QTest::newRow("real-money room, a listed table of euros")
        << QStringLiteral("--real-money") << 1110u << QByteArray("FE");
}

// Every game start names the limit and money of its table, as the table's
// information does: the client formats the hand's amounts by it.
void TestLocalRoom::gameStartsCarryTheTablesMoney()
{
    QFETCH(QString, money);
    QFETCH(quint32, table);
    QFETCH(QByteArray, limitAndMoney);
    SRoom room;
    // A configuration of its own per row.
    const QString name = QStringLiteral("money%1%2").arg(QString(money).remove(QLatin1Char('-'))).arg(table);
    QVERIFY(room.Start(name, {money, QStringLiteral("--step-ms"), QStringLiteral("5"), QStringLiteral("--pause-ms"),
                              QStringLiteral("50")}));
    const std::unique_ptr<SAttempt> attempt = LogIn(room.gamePort, room.webPort);
    attempt->OpenTable(table);
    auto ofTable = [&](const char* tag) {
        QList<QByteArray> found;
        for (const QByteArray& message : attempt->TableMessages(tag))
            if (qFromLittleEndian<quint32>(message.constData() + 4) == table)
                found << message;
        return found;
    };
    QVERIFY(WaitUntil([&] { return ofTable("GBGN").size() > 1; }, WaitMs));
    const QByteArray info = ofTable("TBIN").value(0);
    QCOMPARE(info.at(HeadSize + 20) + info.mid(HeadSize + 22, 1), limitAndMoney);
    for (const QByteArray& start : ofTable("GBGN"))
        QCOMPARE(start.at(StartGameAt + 4) + start.mid(StartGameAt + 6, 1), limitAndMoney);
    QVERIFY(room.Stop());
}

void TestLocalRoom::dealsEachHandOnItsGoAhead()
{
    SRoom room;
    QVERIFY(room.Start(QStringLiteral("gated"), {QStringLiteral("--deal-on-stdin"), QStringLiteral("--step-ms"),
                                                  QStringLiteral("0"), QStringLiteral("--pause-ms"),
                                                  QStringLiteral("0")}));
    const std::unique_ptr<SAttempt> attempt = LogIn(room.gamePort, room.webPort);
    const quint32 table = attempt->LoginAnswer().tables.value(0);
    attempt->OpenTable(table);
    QVERIFY(WaitUntil([&] { return !attempt->TableMessages("TBIN").isEmpty(); }, WaitMs));
    QVERIFY(attempt->KeepAlivesPass(2));
    QCOMPARE(attempt->TableMessages("GBGN").size(), 0);

    const QStringList hands{QStringLiteral("holdem"), QStringLiteral("omaha"), QStringLiteral("stud")};
    for (int lines : {1, 2}) {
        const int before = attempt->TableMessages("GBGN").size();
        room.process.write(QByteArray(lines, '\n'));
        QVERIFY(WaitUntil([&] { return attempt->TableMessages("PWIN").size() == before + lines; }, WaitMs));
        QVERIFY(attempt->KeepAlivesPass(2));
        const QList<QByteArray> starts = attempt->TableMessages("GBGN");
        QCOMPARE(starts.size(), before + lines);
        // The hand's last packet is the last that came.
        QCOMPARE(attempt->TableMessages().last().mid(TagAt, 4), QByteArray("PWIN"));
        const QByteArray start = starts.last();
        const QList<QByteArray> script = DealerPackets(hands.value(starts.size() - 1), QStringLiteral("-"), start);
        QCOMPARE(start.toHex(), script.value(0));
    }
    QVERIFY(room.Stop());
}

void TestLocalRoom::asksThePlayerForTheScriptsMoves_data()
{
    QTest::addColumn<int>("move");    // the player's answer to the first request
    QTest::addColumn<quint32>("amount");
    QTest::addColumn<QByteArray>("said");

    // The script's first move of seat 0 is a call of 50 (the small blind's
    // rest at the demo table's 0.50/1).
    QTest::newRow("the script's call") << 3 << 50u << QByteArray("seat 0's move is the script's call");
    QTest::newRow("another amount") << 3 << 25u << QByteArray("seat 0's move differs from the script's call");
    QTest::newRow("a fold") << 1 << 0u << QByteArray("seat 0's move differs from the script's call");
    // What the client sends when the player's time ran out.
    QTest::newRow("no move") << 0 << 0u << QByteArray("seat 0's time ran out; the room plays the script's call");
}

// With --play the account sits at seat 0 in that hand: the table information
// names it there, its down cards come face up, and for the seat's call the
// room sends a move request (fold, call 25) and compares the move that
// comes back with the script's; then it deals on with the script's move.
void TestLocalRoom::asksThePlayerForTheScriptsMoves()
{
    QFETCH(int, move);
    QFETCH(quint32, amount);
    QFETCH(QByteArray, said);
    SRoom room;
    QVERIFY(room.Start(QStringLiteral("played%1%2").arg(move).arg(amount),
                       {QStringLiteral("--play"), QStringLiteral("holdem"), QStringLiteral("--step-ms"),
                        QStringLiteral("0"), QStringLiteral("--pause-ms"), QStringLiteral("0")}));
    const std::unique_ptr<SAttempt> attempt = LogIn(room.gamePort, room.webPort);
    const quint32 table = attempt->LoginAnswer().tables.value(0);
    attempt->OpenTable(table);
    QVERIFY(WaitUntil([&] { return !attempt->TableMessages("RQMV").isEmpty(); }, WaitMs));
    const QByteArray request = attempt->TableMessages("RQMV").first();

    // The hand's table information seats the account at seat 0.
    const QByteArray info = attempt->TableMessages("TBIN").value(1);
    const int players = info.indexOf("PLYS");
    QVERIFY(players > 0);
    QCOMPARE(info.mid(players + 5 + 4, 12), Bytes().Latin1("ada", 12).Data());
    // Its cards come face up: the deal as the dealer makes it for seat 0.
    const QByteArray start = attempt->TableMessages("GBGN").value(0);
    const quint32 game = qFromLittleEndian<quint32>(start.constData() + HeadSize);
    const QList<QByteArray> script = DealerPackets(QStringLiteral("holdem"), QStringLiteral("0"), start);
    const QList<QByteArray> deals = attempt->TableMessages("DCDS");
    QVERIFY(!deals.isEmpty());
    QVERIFY(script.contains(deals.first().toHex()));

    // The request: the game, the move before the call, seat 0, fold and a
    // call of 50, nothing else; 20 seconds to answer.
    const QList<QByteArray> moves = attempt->TableMessages("PLMV");
    const quint32 lastMove = qFromLittleEndian<quint32>(moves.last().constData() + HeadSize + 4);
    Bytes buttons;
    buttons.U16(13).U32(0).U16(6).U32(50).U16(0).U32(0).U16(0).U32(0);
    QCOMPARE(request.toHex(), Bytes()
                                  .Tag("TMSG").U32(table).Tag("RQMV").U32(game).U32(lastMove).U8(0)
                                  .Raw(buttons).U8(0).U32(0).U32(0).U32(0).U8(20).U32(0).U16(0)
                                  .Data().toHex());

    // The answer as the client writes a move.
    Bytes answer;
    answer.Tag("TMSG").U32(table).Tag("PLMV").U32(game).U32(lastMove + 1).U8(0).U8(0).U16(quint16(move)).U32(amount);
    for (int word = 1; word < 10; ++word)
        answer.U32(0);
    answer.U8(0);
    attempt->SendTable(table, answer);
    QVERIFY2(room.Says(said), room.log.constData());
    // The room goes on with the script's call, then the next request.
    QVERIFY(WaitUntil([&] { return attempt->TableMessages("RQMV").size() == 2; }, WaitMs));
    const int called = script.indexOf(attempt->TableMessages("PLMV").value(moves.size()).toHex());
    QVERIFY(called > 0);
    // The call of 50: move 3, the amount behind it.
    QCOMPARE(script.value(called).mid(2 * (HeadSize + 10), 12), QByteArray("030032000000"));
    QVERIFY(room.Stop());
}

void TestLocalRoom::echoesTheAccountsChat_data()
{
    QTest::addColumn<QByteArray>("text"); // UTF-8, as the client sends it
    QTest::addColumn<QByteArray>("said"); // what the room logs, "" for nothing

    QTest::newRow("a line") << QByteArray("gg all") << QByteArray("chat from ada: ");
    QTest::newRow("markup") << QByteArray("<b>x</b>") << QByteArray("chat from ada: ");
    QTest::newRow("empty") << QByteArray() << QByteArray("chat from ada: ");
    QTest::newRow("utf-8") << QByteArray("caf\xc3\xa9") << QByteArray("chat from ada: ");
    QTest::newRow("length past the end") << QByteArray("\xff") << QByteArray("whose length says");
}

// A "TCHT" of the account comes back as the room's chat line of kind 0
// under the account's nick, byte for byte; a record whose length field
// disagrees with its size is refused with one line and no echo.
void TestLocalRoom::echoesTheAccountsChat()
{
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, said);
    const std::unique_ptr<SAttempt> attempt = LogIn(m_usGamePort, m_usWebPort);
    const quint32 table = attempt->LoginAnswer().tables.value(0);
    Bytes line;
    line.Tag("TMSG").U32(table).Tag("TCHT");
    const bool broken = said.startsWith("whose");
    line.U16(quint16(broken ? 5 : text.size())).Raw(text);
    attempt->SendTable(table, line.Data());
    // The room's log is shared by the rows: each waits for its own line.
    QVERIFY2(m_Room.Says(broken ? said : said + line.Data().toHex()), m_Room.log.constData());
    if (broken) {
        QVERIFY(attempt->KeepAlivesPass(2));
        QVERIFY(attempt->TableMessages("TCHT").isEmpty());
        return;
    }
    QVERIFY(WaitUntil([&] { return !attempt->TableMessages("TCHT").isEmpty(); }, WaitMs));
    const QByteArray echo = attempt->TableMessages("TCHT").first();
    QCOMPARE(echo.toHex(), Bytes()
                               .Tag("TMSG").U32(table).Tag("TCHT").U16(quint16(text.size())).Raw(text).U32(0)
                               .Latin1("ada", 12).U16(0)
                               .Data().toHex());
}

// With --sit-in the account is at seat 0 in every hand, and with --chatter
// the table talks, a line a hand: players (kind 0 or 1), an observer (2) and
// the admin (3), never under the account's seat of another name.
void TestLocalRoom::sitsInEveryHandAndChatters()
{
    SRoom room;
    QVERIFY(room.Start(QStringLiteral("sitin"), {QStringLiteral("--sit-in"), QStringLiteral("--chatter"),
                                                 QStringLiteral("--wait-ms"), QStringLiteral("20"),
                                                 QStringLiteral("--step-ms"), QStringLiteral("0"),
                                                 QStringLiteral("--pause-ms"), QStringLiteral("0")}));
    const std::unique_ptr<SAttempt> attempt = LogIn(room.gamePort, room.webPort);
    const quint32 table = attempt->LoginAnswer().tables.value(0);
    attempt->OpenTable(table);
    // The kinds the table's lines came in; every line is whole.
    const auto kinds = [&] {
        QSet<quint16> found;
        for (const QByteArray& line : attempt->TableMessages("TCHT")) {
            const quint16 length = qFromLittleEndian<quint16>(line.constData() + HeadSize);
            if (line.size() != HeadSize + 2 + length + 4 + 12 + 2)
                return QSet<quint16>{0xffff};
            found << qFromLittleEndian<quint16>(line.constData() + line.size() - 2);
        }
        return found;
    };
    QVERIFY(WaitUntil([&] { return kinds().contains(QSet<quint16>{0, 2, 3}); }, WaitMs));
    QVERIFY(!kinds().contains(0xffff));
    // Every hand's table information seats the account at seat 0, and the
    // room played the moves it did not get.
    const QList<QByteArray> infos = attempt->TableMessages("TBIN").mid(1);
    QVERIFY(infos.size() >= 3);
    for (const QByteArray& info : infos) {
        const int players = info.indexOf("PLYS");
        QVERIFY(players > 0);
        QCOMPARE(info.mid(players + 5 + 4, 12), Bytes().Latin1("ada", 12).Data());
    }
    QVERIFY2(room.Says("the room plays the script's"), room.log.constData());
    // Nobody speaks for the account's seat.
    for (const QByteArray& line : attempt->TableMessages("TCHT"))
        QVERIFY(!line.contains(Bytes().Latin1("Alice", 12).Data()));
    QVERIFY(room.Stop());
}

// With --offer-raise the account's move request offers a raise from twice
// the call (a big blind at least) and the bet slider; without it neither.
void TestLocalRoom::offersARaiseWithTheSlider_data()
{
    QTest::addColumn<bool>("raise");
    QTest::newRow("fold and call only") << false;
    QTest::newRow("with a raise") << true;
}

void TestLocalRoom::offersARaiseWithTheSlider()
{
    QFETCH(bool, raise);
    QStringList options{QStringLiteral("--play"), QStringLiteral("holdem"), QStringLiteral("--step-ms"),
                        QStringLiteral("0"), QStringLiteral("--pause-ms"), QStringLiteral("0"),
                        QStringLiteral("--wait-ms"), QStringLiteral("20")};
    if (raise)
        options << QStringLiteral("--offer-raise");
    SRoom room;
    QVERIFY(room.Start(QStringLiteral("raise%1").arg(raise), options));
    const std::unique_ptr<SAttempt> attempt = LogIn(room.gamePort, room.webPort);
    attempt->OpenTable(attempt->LoginAnswer().tables.value(0));
    QVERIFY(WaitUntil([&] { return !attempt->TableMessages("RQMV").isEmpty(); }, WaitMs));
    const QByteArray request = attempt->TableMessages("RQMV").first();
    // Head, game, move, seat; four buttons of six bytes; the slider.
    const int buttons = HeadSize + 9;
    const int slider = buttons + 4 * 6;
    QVERIFY(request.size() >= slider + 13);
    const auto u16 = [&](int at) { return qFromLittleEndian<quint16>(request.constData() + at); };
    const auto u32 = [&](int at) { return qFromLittleEndian<quint32>(request.constData() + at); };
    QCOMPARE(u16(buttons), quint16(13));
    QCOMPARE(u16(buttons + 6), quint16(6));
    QCOMPARE(u16(buttons + 12), quint16(raise ? 11 : 0));
    const quint32 lowest = raise ? qMax(2 * u32(buttons + 8), 100u) : 0u;
    QCOMPARE(u32(buttons + 14), lowest);
    QCOMPARE(int(request.at(slider)), raise ? 1 : 0);
    QCOMPARE(u32(slider + 1), u32(buttons + 14));
    QVERIFY(u32(slider + 5) >= u32(slider + 1));
    QVERIFY(room.Stop());
}

namespace {
QByteArray TableRecord(quint32 table, const char* tag, const QByteArray& body = QByteArray())
{
    return Bytes().Tag("TMSG").U32(table).Tag(tag).Raw(body).Data();
}

// A buy-in as the client sends it: seat, amount, a zero byte, the password
// field and the two auto top-up values.
QByteArray BuyIn(quint32 table, quint8 seat, quint32 amount, const QByteArray& password, quint32 lower,
                 quint32 target)
{
    return Bytes()
        .Tag("TMSG").U32(table).Tag("BYNR").U8(seat).U32(amount).U8(0)
        .Raw(password.leftJustified(12, '\0', true)).U32(lower).U32(target)
        .Data();
}

// The newest answer of that tag, waited for once `count` of them came.
QByteArray NthAnswer(SAttempt& attempt, const char* tag, int count)
{
    QByteArray found;
    WaitUntil(
        [&] {
            const QList<QByteArray> answers = attempt.TableMessages(tag);
            if (answers.size() < count)
                return false;
            found = answers.at(count - 1);
            return true;
        },
        WaitMs);
    return found;
}
} // namespace

// A click on an open seat is offered from the table's limits (20 to 100 big
// blinds) and the account's balance; a buy-in not as offered is refused
// without its password reaching the log; one as offered seats the account,
// whose chips the next hands show; a rebuy adds to them within the maximum.
void TestLocalRoom::seatsTheAccountWhereItBuysIn()
{
    SRoom room;
    QVERIFY(room.Start(QStringLiteral("buyin"), {QStringLiteral("--step-ms"), QStringLiteral("5"),
                                                 QStringLiteral("--pause-ms"), QStringLiteral("5")}));
    const std::unique_ptr<SAttempt> attempt = LogIn(room.gamePort, room.webPort);
    const quint32 table = attempt->LoginAnswer().tables.value(0);
    attempt->OpenTable(table);
    attempt->SendTable(table, TableRecord(table, "RQTS", QByteArray(1, '\2')));
    QCOMPARE(NthAnswer(*attempt, "TSRF", 1), TableRecord(table, "TSRF", "STKN"));

    const QByteArray offer = TableRecord(table, "TSOK",
                                         Bytes().U8(1).U8('R').U32(500000).U8('R').U32(10000).U32(2000).U32(10000)
                                             .U8(0).U8(0).U8(0).U32(10000).U32(2000).Data());
    attempt->SendTable(table, TableRecord(table, "RQTS", QByteArray(1, '\1')));
    QCOMPARE(NthAnswer(*attempt, "TSOK", 1).toHex(), offer.toHex());
    attempt->SendTable(table, BuyIn(table, 1, 5000, "hunter2", 0, 0));
    QCOMPARE(NthAnswer(*attempt, "BYNF", 1).mid(HeadSize + 1, 4), QByteArray("FAIL"));
    QVERIFY2(room.Says("BYNR refused (not as offered)"), room.log.constData());
    QVERIFY(!room.log.contains(QByteArray("hunter2").toHex()));

    attempt->SendTable(table, TableRecord(table, "RQTS", QByteArray(1, '\1')));
    QCOMPARE(NthAnswer(*attempt, "TSOK", 2).toHex(), offer.toHex());
    attempt->SendTable(table, BuyIn(table, 1, 5000, QByteArray(), 1000, 6000));
    QCOMPARE(NthAnswer(*attempt, "BYNS", 1).toHex(),
             TableRecord(table, "BYNS", Bytes().U8(1).U32(1000).U32(6000).Data()).toHex());
    QVERIFY2(room.Says("BYNR as expected: seat 1, 5000"), room.log.constData());
    // From the next hand on the account sits there with its chips.
    QVERIFY(WaitUntil([&] { return InfoMoney(attempt->TableMessages("TBIN").constLast()).value(1) == 5000; },
                      WaitMs));
    QVERIFY(WaitUntil([&] { return StartMoney(attempt->TableMessages("GBGN").constLast()).value(1) == 5000; },
                      WaitMs));
    const QByteArray info = attempt->TableMessages("TBIN").constLast();
    QCOMPARE(info.mid(info.indexOf("PLYS") + 5 + PlayerRecordSize + 4, 12), Bytes().Latin1("ada", 12).Data());

    attempt->SendTable(table, TableRecord(table, "RQRB"));
    QCOMPARE(NthAnswer(*attempt, "RBAV", 1).toHex(),
             TableRecord(table, "RBAV",
                         Bytes().U8(1).U8('R').U32(495000).U8('R').U32(10000).U32(2000).U32(10000).U32(5000).Data())
                 .toHex());
    attempt->SendTable(table, TableRecord(table, "MKR2", Bytes().U32(2000).Data()));
    QCOMPARE(NthAnswer(*attempt, "RBYS", 1), TableRecord(table, "RBYS", Bytes().U32(2000).Data()));
    attempt->SendTable(table, TableRecord(table, "MKR2", Bytes().U32(9000).Data()));
    QCOMPARE(NthAnswer(*attempt, "RBYF", 1), TableRecord(table, "RBYF", "2MCH"));
    QVERIFY(WaitUntil([&] { return StartMoney(attempt->TableMessages("GBGN").constLast()).value(1) == 7000; },
                      WaitMs));
    // Seated, another seat is not offered; a cancelled offer is logged.
    attempt->SendTable(table, TableRecord(table, "RQTS", QByteArray(1, '\3')));
    QCOMPARE(NthAnswer(*attempt, "TSRF", 2), TableRecord(table, "TSRF", "PINS"));
    attempt->SendTable(table, TableRecord(table, "BYNC", QByteArray(1, '\3')));
    QVERIFY2(room.Says("BYNC for seat 3"), room.log.constData());
    QVERIFY(room.Stop());
}

// On a play-money room the account starts below a table's minimum: the
// offer's maximum lies under its minimum; more play chips are granted in
// group "CASH" and the next offer reaches the table.
void TestLocalRoom::grantsPlayChipsOnAPlayMoneyRoom()
{
    SRoom room;
    QVERIFY(room.Start(QStringLiteral("playmoney"), {QStringLiteral("--play-money")}));
    const std::unique_ptr<SAttempt> attempt = LogIn(room.gamePort, room.webPort);
    const quint32 table = attempt->LoginAnswer().tables.value(0);
    attempt->OpenTable(table);
    const auto offer = [&](quint32 balance) {
        return TableRecord(table, "TSOK",
                           Bytes().U8(3).U8('P').U32(balance).U8('P').U32(10000).U32(2000).U32(qMin(balance, 10000u))
                               .U8(0).U8(0).U8(0).U32(10000).U32(2000).Data());
    };
    attempt->SendTable(table, TableRecord(table, "RQTS", QByteArray(1, '\3')));
    QCOMPARE(NthAnswer(*attempt, "TSOK", 1).toHex(), offer(1000).toHex());
    const auto cashAnswers = [&] {
        QList<QByteArray> found;
        // The cashier's figures after the login come in "CASH" as well.
        for (const QByteArray& packet : attempt->packets)
            if (packet.startsWith("CASH") && packet.mid(13, 4) != "CIN2")
                found << packet;
        return found;
    };
    emit attempt->thread->signal_SendPacket(TestPacket("CASH", 2, table).Sub(QByteArray(12, '\0')).Build());
    QVERIFY(WaitUntil([&] { return cashAnswers().size() == 1; }, WaitMs));
    QCOMPARE(cashAnswers().at(0).mid(13).toHex(), Bytes().Tag("MPMG").U32(0).U32(0).U32(10000).Data().toHex());
    attempt->SendTable(table, TableRecord(table, "RQTS", QByteArray(1, '\3')));
    QCOMPARE(NthAnswer(*attempt, "TSOK", 2).toHex(), offer(11000).toHex());
    emit attempt->thread->signal_SendPacket(TestPacket("CASH", 2, table).Sub(QByteArray(11, '\0')).Build());
    QVERIFY(WaitUntil([&] { return cashAnswers().size() == 2; }, WaitMs));
    QVERIFY(cashAnswers().at(1).endsWith("SERR"));
    QVERIFY(room.Stop());
}

namespace {
// The account's real money and play chips in the newest of `count` "CIN2"s.
QPair<quint32, quint32> Cashier(SAttempt& attempt, int count)
{
    QPair<quint32, quint32> figures{0xFFFFFFFF, 0xFFFFFFFF};
    if (WaitUntil([&] { return attempt.Answers("CASH", "CIN2").size() >= count; }, WaitMs)) {
        const QByteArray payload = attempt.Answers("CASH", "CIN2").at(count - 1);
        if (payload.size() == 38)
            figures = {qFromLittleEndian<quint32>(payload.constData() + 17),
                       qFromLittleEndian<quint32>(payload.constData() + 21)};
    }
    return figures;
}

// More play chips for the account, asked at a table as the table asks.
bool MorePlayChips(SAttempt& attempt, quint32 table)
{
    const int before = attempt.Answers("CASH", "MPMG").size();
    emit attempt.thread->signal_SendPacket(TestPacket("CASH", 2, table).Sub(QByteArray(12, '\0')).Build());
    return WaitUntil([&] { return attempt.Answers("CASH", "MPMG").size() > before; }, WaitMs);
}

// Buys in at seat 1 of the table for `amount`, as offered.
bool BuyInAtSeatOne(SAttempt& attempt, quint32 table, quint32 amount)
{
    const int before = attempt.TableMessages("BYNS").size();
    attempt.SendTable(table, TableRecord(table, "RQTS", QByteArray(1, '\1')));
    if (NthAnswer(attempt, "TSOK", attempt.TableMessages("TSOK").size() + 1).isEmpty())
        return false;
    attempt.SendTable(table, BuyIn(table, 1, amount, QByteArray(), 0, 0));
    return WaitUntil([&] { return attempt.TableMessages("BYNS").size() > before; }, WaitMs);
}
} // namespace

// Whichever way the account leaves its seat, its chips there go back to
// the balance of the table's money, once: Leave Table or the window's close
// ("RQTD"), the disconnect request of a logout, a connection that just
// ends; a seat bought in or one quick seating gave. A leave and then a
// disconnect give nothing twice; the next login's figures say so.
void TestLocalRoom::givesTheStackBackWhenTheSeatIsLeft_data()
{
    QTest::addColumn<bool>("playMoney");
    QTest::addColumn<bool>("quick");
    QTest::addColumn<QString>("way");
    for (const bool play : {false, true}) {
        const char* money = play ? "play money" : "real money";
        for (const bool quick : {false, true}) {
            const char* seat = quick ? "quick seat" : "buy-in";
            for (const char* way : {"leave", "disconnect", "dropped", "leave then disconnect"})
                QTest::addRow("%s, %s, %s", money, seat, way) << play << quick << QString::fromLatin1(way);
        }
    }
}

void TestLocalRoom::givesTheStackBackWhenTheSeatIsLeft()
{
    QFETCH(bool, playMoney);
    QFETCH(bool, quick);
    QFETCH(QString, way);
    // A room of its own for each row, on a fresh copy of the configuration.
    QFile::remove(Pathes::Tmp() + QStringLiteral("/stackback.sqlite"));
    SRoom room;
    QVERIFY(room.Start(QStringLiteral("stackback"), playMoney ? QStringList{QStringLiteral("--play-money")}
                                                              : QStringList()));
    std::unique_ptr<SAttempt> attempt = LogIn(room.gamePort, room.webPort);
    const quint32 table = attempt->LoginAnswer().tables.value(0);
    QVERIFY(table != 0);
    attempt->OpenTable(table);
    int cashiers = 1;
    auto balance = [&] {
        emit attempt->thread->signal_SendPacket(TestPacket("CASH", 0, 0).Sub(Bytes().Tag("RQC2").Data()).Build());
        const QPair<quint32, quint32> figures = Cashier(*attempt, ++cashiers);
        return playMoney ? figures.second : figures.first;
    };
    if (playMoney)
        QVERIFY(MorePlayChips(*attempt, table));
    const quint32 start = balance();
    QCOMPARE(start, playMoney ? 11000u : 500000u);

    // A seat bought in for 5,000, or the most a quick seat takes: 10,000.
    const quint32 stack = quick ? 10000 : 5000;
    if (quick) {
        const QByteArray request = Bytes().Tag("TQSR").U16(1).U8(playMoney ? 1 : 2).U8(1).U8(6).U8(0).U32(100).Data();
        emit attempt->thread->signal_SendPacket(TestPacket("LOBB", 1, 0).Sub(request).Build());
        QVERIFY2(room.Says("quick seat at table"), room.log.constData());
        QCOMPARE(NthAnswer(*attempt, "ACTT", 1), Bytes().Tag("ACTT").U32(table).Data());
    } else {
        QVERIFY(BuyInAtSeatOne(*attempt, table, stack));
    }
    QCOMPARE(balance(), start - stack);

    if (way.startsWith(QLatin1String("leave"))) {
        attempt->SendTable(table, Bytes().Tag("RQTD").U32(table).Tag("PCTB"));
        QCOMPARE(NthAnswer(*attempt, "TDOK", 1).left(8), Bytes().Tag("TDOK").U32(table).Data());
        QCOMPARE(balance(), start);
        // Asked to let go again, the room has nothing more to give.
        attempt->SendTable(table, Bytes().Tag("RQTD").U32(table).Tag("PCTB"));
        QVERIFY(NthAnswer(*attempt, "TDOK", 2).size() > 0);
        QCOMPARE(balance(), start);
    }
    if (way.endsWith(QLatin1String("disconnect")) || way == QLatin1String("leave")) {
        emit attempt->thread->signal_SendPacket(LoginPackets::BuildDisconnectRequest());
        QVERIFY(attempt->Ended());
    }
    attempt.reset();
    QVERIFY2(room.Says("connection closed by the") && room.Says("left seat"), room.log.constData());

    attempt = LogIn(room.gamePort, room.webPort);
    const QPair<quint32, quint32> next = Cashier(*attempt, 1);
    QCOMPARE(playMoney ? next.second : next.first, start);
    QCOMPARE(playMoney ? next.first : next.second, playMoney ? 500000u : 1000u);
    QVERIFY(room.Says("ada logged in"));
    QCOMPARE(room.Lines("left seat").size(), 1);
    QVERIFY(room.Stop());
}

// A client whose connection dropped resumes its session on the next one
// ("GCLR", answered "GCRO") and does not log in again: the room keeps the
// session's login there, buy-in and leave included. A session that never
// logged in stays refused.
void TestLocalRoom::aResumedConnectionKeepsItsLogin_data()
{
    QTest::addColumn<bool>("loggedIn");
    QTest::newRow("logged in") << true;
    QTest::newRow("never logged in") << false;
}

void TestLocalRoom::aResumedConnectionKeepsItsLogin()
{
    QFETCH(bool, loggedIn);
    // A room of its own for each row, on a fresh copy of the configuration.
    QFile::remove(Pathes::Tmp() + QStringLiteral("/resume.sqlite"));
    SRoom room;
    QVERIFY(room.Start(QStringLiteral("resume"), {}));
    QByteArray session;
    quint32 table = 0;
    {
        SAttempt first(room.gamePort, Key(room.webPort), 7);
        QVERIFY(first.Connected());
        if (loggedIn) {
            QVERIFY(first.LogIn());
            table = first.LoginAnswer().tables.value(0);
        }
        session = first.session;
    }
    QVERIFY2(WaitUntil([&] { return room.Says("connection closed by the"); }, WaitMs), room.log.constData());
    SAttempt resumed(room.gamePort, Key(room.webPort), 7, session);
    QVERIFY(resumed.Connected());
    table = table ? table : 1001;
    resumed.OpenTable(table);
    emit resumed.thread->signal_SendPacket(TestPacket("CASH", 0, 0).Sub(Bytes().Tag("RQC2").Data()).Build());
    if (!loggedIn) {
        resumed.SendTable(table, TableRecord(table, "RQTS", QByteArray(1, '\1')));
        QCOMPARE(NthAnswer(resumed, "TSRF", 1), TableRecord(table, "TSRF", "NLGN"));
        QVERIFY(resumed.Answers("CASH", "CIN2").isEmpty());
        QVERIFY2(room.Says("resumed a connection without a login"), room.log.constData());
        QVERIFY(room.Stop());
        return;
    }
    const quint32 start = Cashier(resumed, 1).first;
    QCOMPARE(start, 500000u);
    QVERIFY2(BuyInAtSeatOne(resumed, table, 5000), room.log.constData());
    emit resumed.thread->signal_SendPacket(TestPacket("CASH", 0, 0).Sub(Bytes().Tag("RQC2").Data()).Build());
    QCOMPARE(Cashier(resumed, 2).first, start - 5000);
    resumed.SendTable(table, Bytes().Tag("RQTD").U32(table).Tag("PCTB"));
    QCOMPARE(NthAnswer(resumed, "TDOK", 1).left(8), Bytes().Tag("TDOK").U32(table).Data());
    emit resumed.thread->signal_SendPacket(TestPacket("CASH", 0, 0).Sub(Bytes().Tag("RQC2").Data()).Build());
    QCOMPARE(Cashier(resumed, 3).first, start);
    QVERIFY2(room.Says("resumed the connection of ada") && room.Says("left seat 1 with 5000"),
             room.log.constData());
    QVERIFY(room.Stop());
}

// With --accounts FILE the accounts' figures outlive the room: chips
// granted and chips still on a table when it ended are the next run's
// balance. A file the room cannot read is said in its log and the account
// starts afresh; the next change writes the file whole again.
void TestLocalRoom::keepsTheAccountsAcrossRestarts_data()
{
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<quint32>("real");
    QTest::addColumn<quint32>("play");
    QTest::addColumn<QByteArray>("said");
    const QByteArray fresh = "the accounts start afresh";
    const QByteArray entry = "that account starts afresh";
    QTest::newRow("no file") << QByteArray() << 500000u << 1000u << QByteArray("no accounts file");
    QTest::newRow("kept") << QByteArray(R"({"version": 1, "accounts": {"ada": {"R": 123456, "P": 7890}}})")
                          << 123456u << 7890u << QByteArray("as kept");
    QTest::newRow("another account's")
        << QByteArray(R"({"version": 1, "accounts": {"bob": {"R": 1, "P": 2}}})") << 500000u << 1000u
        << QByteArray(", fresh");
    QTest::newRow("cut short") << QByteArray(R"({"version": 1, "accounts": {"ada": {"R": 12)") << 500000u << 1000u
                               << fresh;
    QTest::newRow("not text") << QByteArray("\xff\xfe\0\x01", 4) << 500000u << 1000u << fresh;
    QTest::newRow("another shape") << QByteArray("[1, 2]") << 500000u << 1000u << fresh;
    QTest::newRow("another version") << QByteArray(R"({"version": 2, "accounts": {"ada": {"R": 1, "P": 2}}})")
                                     << 500000u << 1000u << fresh;
    QTest::newRow("below zero") << QByteArray(R"({"version": 1, "accounts": {"ada": {"R": -5, "P": 2}}})")
                                << 500000u << 1000u << entry;
    QTest::newRow("over 32 bits")
        << QByteArray(R"({"version": 1, "accounts": {"ada": {"R": 4294967296, "P": 2}}})") << 500000u << 1000u
        << entry;
    QTest::newRow("not a number") << QByteArray(R"({"version": 1, "accounts": {"ada": {"R": true, "P": "2"}}})")
                                  << 500000u << 1000u << entry;
    QTest::newRow("a fraction") << QByteArray(R"({"version": 1, "accounts": {"ada": {"R": 1.5, "P": 2}}})")
                                << 500000u << 1000u << entry;
    QTest::newRow("deeply nested") << QByteArray(100000, '[') << 500000u << 1000u << fresh;
}

void TestLocalRoom::keepsTheAccountsAcrossRestarts()
{
    QFETCH(QByteArray, stored);
    QFETCH(quint32, real);
    QFETCH(quint32, play);
    QFETCH(QByteArray, said);
    const QString path = Pathes::Tmp() + QStringLiteral("/accounts.json");
    QFile::remove(path);
    if (!stored.isNull()) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(stored), qint64(stored.size()));
    }
    QFile::remove(Pathes::Tmp() + QStringLiteral("/accounts.sqlite"));
    SRoom room;
    QVERIFY(room.Start(QStringLiteral("accounts"), {QStringLiteral("--play-money"), QStringLiteral("--accounts"), path}));
    QVERIFY2(room.Says(said), room.log.constData());
    std::unique_ptr<SAttempt> attempt = LogIn(room.gamePort, room.webPort);
    QCOMPARE(Cashier(*attempt, 1), qMakePair(real, play));
    const quint32 table = attempt->LoginAnswer().tables.value(0);
    attempt->OpenTable(table);
    QVERIFY(MorePlayChips(*attempt, table));
    QVERIFY(BuyInAtSeatOne(*attempt, table, 5000));

    // Ended while seated: the chips on the table come back with the rest.
    QVERIFY(room.Restart());
    QVERIFY2(room.Says("as kept"), room.log.constData());
    attempt = LogIn(room.gamePort, room.webPort);
    QCOMPARE(Cashier(*attempt, 1), qMakePair(real, play + 10000));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QJsonObject kept = QJsonDocument::fromJson(file.readAll()).object();
    QCOMPARE(kept.value(QStringLiteral("accounts")).toObject().value(QStringLiteral("ada")).toObject(),
             QJsonObject({{QStringLiteral("R"), double(real)}, {QStringLiteral("P"), double(play + 10000)}}));
    QVERIFY(room.Stop());
    QFile::remove(path);
}

namespace {
// The packets of a group received, their payloads.
QList<QByteArray> GroupPayloads(const SAttempt& attempt, const char* group, const char* tag)
{
    QList<QByteArray> found;
    for (const QByteArray& packet : attempt.packets)
        if (packet.startsWith(group) && packet.mid(13).startsWith(tag))
            found << packet.mid(13);
    return found;
}
} // namespace

// With --tournament the login lists a tournament table, whose table
// informations name their tournament in a level information after them.
// The seated account is offered an add-on with a rebuy after a hand, with
// the answer times given in turn; the answer is checked byte for byte, and
// the chat's standing request is answered for that tournament only.
void TestLocalRoom::offersRebuysAndAddOnsAtTheTournamentTable()
{
    SRoom room;
    QVERIFY(room.Start(QStringLiteral("tournament"),
                       {QStringLiteral("--tournament"), QStringLiteral("--sit-in"), QStringLiteral("--wait-ms"),
                        QStringLiteral("20"), QStringLiteral("--step-ms"), QStringLiteral("0"),
                        QStringLiteral("--pause-ms"), QStringLiteral("0"), QStringLiteral("--rebuy-seconds"),
                        QStringLiteral("30,5")}));
    const std::unique_ptr<SAttempt> attempt = LogIn(room.gamePort, room.webPort);
    const auto listed = attempt->LoginAnswer().tables;
    QVERIFY(listed.contains(1001));
    QVERIFY(listed.contains(2001));
    attempt->OpenTable(2001);
    const QByteArray info = NthAnswer(*attempt, "TBIN", 1);
    // Limit, table type and money type after the name.
    QCOMPARE(info.mid(HeadSize + 20, 3), QByteArray("NTT"));
    const QByteArray level = NthAnswer(*attempt, "TLIN", 1);
    QCOMPARE(level.size(), 96);
    QCOMPARE(level.left(HeadSize), TableRecord(2001, "TLIN"));
    QCOMPARE(qFromLittleEndian<quint32>(level.constData() + HeadSize), 7001u);
    // After every table information its level information.
    QCOMPARE(attempt->TableMessages()[attempt->TableMessages().indexOf(info) + 1], level);

    const auto offer = [](quint16 seconds) {
        return TableRecord(2001, "TRAV",
                           Bytes().U8('R').U32(500000).U8('R').U32(10000).U32(500).U32(0).U32(0).U32(1500)
                               .U32(3000).U16(seconds).Data());
    };
    const QByteArray first = NthAnswer(*attempt, "TRAV", 1);
    QCOMPARE(first.size(), 44);
    QCOMPARE(first.toHex(), offer(30).toHex());
    attempt->SendTable(2001, TableRecord(2001, "TRRQ", "ARMN"));
    QVERIFY2(room.Says("table 2001: TRRQ as expected: ARMN"), room.log.constData());
    QCOMPARE(NthAnswer(*attempt, "TRAV", 2).toHex(), offer(5).toHex());
    // An answer the add-on offer does not allow.
    attempt->SendTable(2001, TableRecord(2001, "TRRQ", "2RMN"));
    QVERIFY2(room.Says("table 2001: TRRQ differs"), room.log.constData());
    QCOMPARE(NthAnswer(*attempt, "TRAV", 3).toHex(), offer(5).toHex());

    attempt->SendTable(2001, Bytes().Tag("RMTI").U32(7001).U32(2001));
    QCOMPARE(NthAnswer(*attempt, "CTIR", 1).toHex(),
             Bytes().Tag("CTIR").U32(7001).U32(0).U32(0).U32(3).U32(1200).U32(25000).U32(9850).Data().toHex());
    attempt->SendTable(2001, Bytes().Tag("RMTI").U32(7002).U32(2001));
    QVERIFY2(room.Says("an RMTI of tournament 7002 at table 2001, which the room has not"), room.log.constData());
    QCOMPARE(attempt->TableMessages("CTIR").size(), 1);
    QVERIFY(room.Stop());
}

// With --seated-in the account plays a running tournament of the lobby's
// list at the tournament table: the tournament's details say it is
// registered, its go-to-seat request ("RTST") is answered with that table;
// a tournament it does not play answers no table. Any other tournament, or no tournament table, is
// refused at the start.
void TestLocalRoom::seatsTheAccountInARunningTournament()
{
    for (const QStringList& wrong : {QStringList{"--tournament", "--seated-in", "5001"},
                                     QStringList{"--tournament", "--seated-in", "4242"},
                                     QStringList{"--seated-in", "5003"}}) {
        QProcess refused;
        refused.start(QStringLiteral(KV_PYTHON3),
                      QStringList{QStringLiteral(KV_LOCALROOM_SCRIPT), QStringLiteral("--config"), Pathes::ConfigDB()} +
                          wrong);
        QVERIFY(refused.waitForFinished(WaitMs));
        QCOMPARE(refused.exitCode(), 2);
        QVERIFY(refused.readAllStandardError().contains("--seated-in takes a running tournament"));
    }

    SRoom room;
    QVERIFY(room.Start(QStringLiteral("seated"),
                       {QStringLiteral("--tournament"), QStringLiteral("--seated-in"), QStringLiteral("5003")}));
    const std::unique_ptr<SAttempt> attempt = LogIn(room.gamePort, room.webPort);
    QVERIFY(attempt->Connected());
    auto answers = [&attempt](const char* tag) {
        QList<QByteArray> found;
        for (const QByteArray& packet : qAsConst(attempt->packets))
            if (packet.startsWith("TRNL") && packet.mid(13, 4) == tag)
                found << packet.mid(13);
        return found;
    };
    auto send = [&attempt](const char* tag, quint32 tournament) {
        emit attempt->thread->signal_SendPacket(
            TestPacket("TRNL", 1, tournament).Sub(Bytes().Tag(tag).U32(tournament).Data()).Build());
    };
    send("RTDI", 5003);
    QVERIFY(WaitUntil([&] { return answers("TDIA").size() == 1; }, WaitMs));
    // The registered flag after the fixed part's counts and stacks.
    QCOMPARE(int(answers("TDIA").first().at(142)), 1);
    send("RTST", 5003);
    QVERIFY(WaitUntil([&] { return answers("TTST").size() == 1; }, WaitMs));
    QCOMPARE(answers("TTST").first().toHex(), Bytes().Tag("TTST").U32(5003).Tag("OKAY").U32(2001).Data().toHex());
    send("RTST", 5004);
    QVERIFY(WaitUntil([&] { return answers("TTST").size() == 2; }, WaitMs));
    QCOMPARE(answers("TTST").last().toHex(), Bytes().Tag("TTST").U32(5004).Tag("NREG").U32(0).Data().toHex());
    QVERIFY(room.Stop());
}

// With --reserved-seat the room keeps a seat for the account at a table
// the login does not list, the given seconds after the login and after each
// answer, twice; it checks the connect request that takes the seat and the
// leave request.
void TestLocalRoom::keepsASeatFromTheWaitingList()
{
    SRoom room;
    QVERIFY(room.Start(QStringLiteral("reserved"), {QStringLiteral("--reserved-seat"), QStringLiteral("0")}));
    const std::unique_ptr<SAttempt> attempt = LogIn(room.gamePort, room.webPort);
    QCOMPARE(attempt->LoginAnswer().tables.value(0), 1001u);
    QCOMPARE(attempt->LoginAnswer().tables.value(1), 0u);
    QByteArray name("Kestrova Demo 2");
    name.append(QByteArray(20 - name.size(), '\0'));
    const QByteArray kept = Bytes().Tag("SRSV").U32(1002).U16(15).U8(1).Raw(name).Tag("HOLD").U8('N').U8('R')
                                .U32(100).U32(200).U32(50).Data();
    QVERIFY(WaitUntil([&] { return GroupPayloads(*attempt, "GLOB", "SRSV").size() == 1; }, WaitMs));
    QCOMPARE(GroupPayloads(*attempt, "GLOB", "SRSV").at(0).toHex(), kept.toHex());
    // Taking it connects to the table, which the room serves.
    attempt->SendTable(1002, Bytes().Tag("RQTC").U32(1002).U8(1).U8(1));
    QVERIFY2(room.Says("table 1002: reserved seat taken as expected: RQTC mode 1 seat 1"), room.log.constData());
    attempt->SendTable(1002, TableRecord(1002, "RQTI"));
    QCOMPARE(NthAnswer(*attempt, "TBIN", 1).left(HeadSize + 20), TableRecord(1002, "TBIN", name));
    QVERIFY(WaitUntil([&] { return GroupPayloads(*attempt, "GLOB", "SRSV").size() == 2; }, WaitMs));
    emit attempt->thread->signal_SendPacket(TestPacket("GLOB", 0, 1002).Sub(Bytes().Tag("RLWL").U32(1002)).Build());
    QVERIFY2(room.Says("RLWL as expected: the account left the waiting list of table 1002"), room.log.constData());
    // Two offers in all; a leave request for no kept seat is logged.
    emit attempt->thread->signal_SendPacket(TestPacket("GLOB", 0, 1001).Sub(Bytes().Tag("RLWL").U32(1001)).Build());
    QVERIFY2(room.Says("an RLWL for table 1001, whose seat was not kept"), room.log.constData());
    QVERIFY(attempt->KeepAlivesPass(3));
    QCOMPARE(GroupPayloads(*attempt, "GLOB", "SRSV").size(), 2);
    QVERIFY(room.Stop());
}

namespace {
// What the room's printed lists hold: their rows and the players in them.
struct SListFigures
{
    int tables = 0;
    int tournaments = 0;
    quint64 players = 0;
};

bool AddPrintedList(const QString& list, SListFigures* figures)
{
    QProcess room;
    room.start(QStringLiteral(KV_PYTHON3), {QStringLiteral(KV_LOCALROOM_SCRIPT), QStringLiteral("--print-list"), list});
    if (!room.waitForFinished(WaitMs) || room.exitCode() != 0)
        return false;
    for (const QByteArray& line : room.readAllStandardOutput().split('\n')) {
        const QByteArray record = QByteArray::fromHex(line);
        // Complete records: the players field after the fields its flags
        // name before it (see the list formats).
        if (record.startsWith("TDE6") && record.size() > 22) {
            ++figures->tables;
            figures->players += quint8(record.at(22));
        } else if (record.startsWith("TRN6") && record.size() >= 26) {
            ++figures->tournaments;
            figures->players += qFromLittleEndian<quint32>(record.constData() + 22);
        } else if (record.startsWith("SAG6") && record.size() > 18) {
            ++figures->tournaments;
            figures->players += quint8(record.at(18));
        }
    }
    return true;
}
} // namespace

// Without --open-at-login the login lists no table: the lobby opens them.
// Each keep-alive tells the players, tables and tournaments of the lists the
// room sends and the jackpot it was given.
void TestLocalRoom::keepAlivesCountTheListsAndTheLoginOpensNothing()
{
    SListFigures expected;
    for (const char* list : {"tables", "beams", "tournaments", "sngs"})
        QVERIFY(AddPrintedList(QLatin1String(list), &expected));
    QVERIFY(expected.tables > 0 && expected.tournaments > 0 && expected.players > 0);

    SRoom room;
    room.openAtLogin = false;
    QVERIFY(room.Start(QStringLiteral("lobbyonly"), {QStringLiteral("--jackpot"), QStringLiteral("1000000000")}));
    const std::unique_ptr<SAttempt> attempt = LogIn(room.gamePort, room.webPort);
    const LoginPackets::SLoginAnswer answer = attempt->LoginAnswer();
    QCOMPARE(answer.kind, LoginPackets::SLoginAnswer::Success);
    QVERIFY(answer.tables.isEmpty());
    QVERIFY(attempt->KeepAlivesPass(1));
    const QList<QByteArray> keepAlives = GroupPayloads(*attempt, "CONN", "KALV");
    QVERIFY(!keepAlives.isEmpty());
    const QByteArray keepAlive = keepAlives.last();
    QCOMPARE(keepAlive.size(), 25);
    QCOMPARE(qFromLittleEndian<quint32>(keepAlive.constData() + 12), quint32(expected.players));
    QCOMPARE(int(qFromLittleEndian<quint16>(keepAlive.constData() + 16)), expected.tables);
    QCOMPARE(keepAlive.at(18), 'R');
    QCOMPARE(qFromLittleEndian<quint32>(keepAlive.constData() + 19), 1000000000u);
    QCOMPARE(int(qFromLittleEndian<quint16>(keepAlive.constData() + 23)), expected.tournaments);
    // Nothing was opened for the account.
    QVERIFY(attempt->TableMessages("TBIN").isEmpty());
    QVERIFY(room.Stop());
}

void TestLocalRoom::servesTheLobbysTables_data()
{
    QTest::addColumn<quint32>("table");
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<int>("seats");
    QTest::addColumn<bool>("dealt");
    QTest::newRow("the demo table") << 1001u << QByteArray("TCOK") << QByteArray("Kestrova Demo") << 6 << true;
    QTest::newRow("a table of the lobby's list") << 1101u << QByteArray("TCOK") << QByteArray("Aurora") << 9 << true;
    QTest::newRow("a full ten-seat table of the list") << 1102u << QByteArray("TCOK") << QByteArray("Bellwether")
                                                       << 10 << true;
    // The scripted hands need seat 4: at a heads-up table nobody deals.
    QTest::newRow("a heads-up table of the list") << 1111u << QByteArray("TCOK") << QByteArray("Kelp Forest") << 2
                                                  << false;
    // A game without a scripted hand.
    QTest::newRow("a stud high-low table of the list") << 1106u << QByteArray("TCOK") << QByteArray("Foxglove") << 8
                                                       << false;
    QTest::newRow("a beam is no table") << 0x30000001u << QByteArray("TCRF") << QByteArray() << 0 << false;
    QTest::newRow("an id the room has not") << 4242u << QByteArray("TCRF") << QByteArray() << 0 << false;
}

// A double click in the lobby asks to connect to the row's table; the room
// serves every ring-game table of its list as it serves the demo table. While
// the table is open, its list row, its player panel ("PWLS"), its table
// information and its hands' game starts seat the same players.
void TestLocalRoom::servesTheLobbysTables()
{
    QFETCH(quint32, table);
    QFETCH(QByteArray, answer);
    QFETCH(QByteArray, name);
    QFETCH(int, seats);
    QFETCH(bool, dealt);
    // A room of its own: the list's changes, going on while the table is
    // open, move no row the other cases count on.
    SRoom room;
    QVERIFY(room.Start(QStringLiteral("lobbystable%1").arg(table),
                       {QStringLiteral("--tables"), QString::number(Tables), QStringLiteral("--step-ms"),
                        QStringLiteral("5"), QStringLiteral("--pause-ms"), QStringLiteral("50"),
                        QStringLiteral("--list-change-ms"), QStringLiteral("100"), QStringLiteral("--list-changes"),
                        QStringLiteral("15")}));
    const std::unique_ptr<SAttempt> attempt = LogIn(room.gamePort, room.webPort);
    QCOMPARE(attempt->LoginAnswer().kind, LoginPackets::SLoginAnswer::Success);
    attempt->OpenTable(table);
    const QByteArray connected = NthAnswer(*attempt, answer.constData(), 1);
    QCOMPARE(connected.left(8), Bytes().Tag(answer.constData()).U32(table).Data());
    if (name.isEmpty()) {
        QVERIFY(attempt->KeepAlivesPass(2));
        QVERIFY(attempt->TableMessages("TBIN").isEmpty());
        QVERIFY(room.Stop());
        return;
    }
    const QByteArray info = NthAnswer(*attempt, "TBIN", 1);
    QCOMPARE(info.left(HeadSize), TableRecord(table, "TBIN"));
    QCOMPARE(info.mid(HeadSize, 20), name.leftJustified(20, '\0'));
    QCOMPARE(int(quint8(info.at(InfoSeatsAt))), seats);
    const QList<int> seated = InfoMoney(info).keys();

    // The list's row, with the list's changes going on.
    const QByteArray selection = Bytes().Tag("LLSL").U8(1).U16(0xFFFF).U8(0xFF).U16(0xFFFF).U8(0).Data();
    emit attempt->thread->signal_SendPacket(TestPacket("LOBB", 0, 0).Sub(selection).Build());
    QVERIFY(WaitUntil([&] { return !GroupPayloads(*attempt, "LOBB", "LENDTDE6").isEmpty(); }, WaitMs));
    int listed = -1;
    for (const QByteArray& record : GroupPayloads(*attempt, "LOBB", "TDE6"))
        if (record.size() > 22 && qFromLittleEndian<quint32>(record.constData() + 4) == table)
            listed = quint8(record.at(22));
    QCOMPARE(listed, seated.size());
    // The player panel's seats, asked for now.
    auto panelSeats = [&attempt, table] {
        const int asked = GroupPayloads(*attempt, "GLOB", "PWLS").size();
        emit attempt->thread->signal_SendPacket(
            TestPacket("GLOB", 1, table).Sub(Bytes().Tag("RPWL").U32(table).Data()).Build());
        if (!WaitUntil([&] { return GroupPayloads(*attempt, "GLOB", "PWLS").size() > asked; }, WaitMs))
            return QList<int>{-1};
        const QByteArray panel = GroupPayloads(*attempt, "GLOB", "PWLS").constLast();
        QList<int> shown;
        for (int i = 0; i < quint8(panel.at(8)) && panel.size() >= 11 + 19 * (i + 1); ++i)
            shown << quint8(panel.at(11 + 19 * i + 2));
        return shown;
    };
    QCOMPARE(panelSeats(), seated);

    // Many rounds of the list's changes later, the open table seats whom it
    // seated: its panel, the table informations of its new hands.
    QVERIFY(WaitUntil([&] { return GroupPayloads(*attempt, "LOBB", "TDE6").size() >= 15 + 100; }, WaitMs));
    QCOMPARE(panelSeats(), seated);
    // Hands are dealt where the scripted players sit, and only there; the
    // others sit there through the hand, at the seats the table showed.
    if (!dealt) {
        QVERIFY(attempt->KeepAlivesPass(3));
        QVERIFY(attempt->TableMessages("GBGN").isEmpty());
    } else {
        QVERIFY(seated.size() >= 3);
        const int dealtBefore = attempt->TableMessages("GBGN").size();
        QVERIFY(WaitUntil([&] { return attempt->TableMessages("GBGN").size() >= dealtBefore + 2; }, WaitMs));
        for (const QByteArray& start : attempt->TableMessages("GBGN"))
            QCOMPARE(StartMoney(start).keys(), seated);
        for (const QByteArray& later : attempt->TableMessages("TBIN"))
            QCOMPARE(InfoMoney(later).keys(), seated);
    }
    QVERIFY(room.Stop());
}

// Started on the shipped installation, which is of play money only, the room
// plays for play chips: every login learns the account's figures, quick
// seating lists play-money stakes, and the tables are play-money tables.
void TestLocalRoom::playsInTheInstallationsMoney()
{
    SRoom room;
    room.installationMoney = true;
    QVERIFY(room.Start(QStringLiteral("installationmoney"), {}));
    QVERIFY2(room.log.contains("play money"), room.log.constData());
    const std::unique_ptr<SAttempt> attempt = LogIn(room.gamePort, room.webPort);
    QCOMPARE(attempt->LoginAnswer().kind, LoginPackets::SLoginAnswer::Success);
    auto answers = [&attempt](const char* group, const char* tag) { return attempt->Answers(group, tag); };
    // Unasked, after the login: a client that logs in to a room started
    // again shows that room's figures.
    QVERIFY(WaitUntil([&] { return answers("CASH", "CIN2").size() == 1; }, WaitMs));
    QCOMPARE(qFromLittleEndian<quint32>(answers("CASH", "CIN2").at(0).constData() + 21), 1000u);

    emit attempt->thread->signal_SendPacket(
        TestPacket("LOBB", 1, 0).Sub(Bytes().Tag("LLQS").U16(1).U8(7).U8(1).U8(6).U8(0).Data()).Build());
    QVERIFY(WaitUntil([&] { return answers("LOBB", "LQSR").size() == 1; }, WaitMs));
    QCOMPARE(answers("LOBB", "LQSR").at(0).toHex(),
             Bytes().Tag("LQSR").U16(1).U8(7).U8(1).U8(6).U8(0).U8(1).U32(50).U32(100).U8('P').Data().toHex());

    attempt->OpenTable(1001);
    const QByteArray info = NthAnswer(*attempt, "TBIN", 1);
    QCOMPARE(info.mid(HeadSize + 20, 3), QByteArray("NRP"));
    QVERIFY(room.Stop());
}

void TestLocalRoom::answersQuickSeating()
{
    const std::unique_ptr<SAttempt> attempt = LogIn(m_usGamePort, m_usWebPort);
    QCOMPARE(attempt->LoginAnswer().kind, LoginPackets::SLoginAnswer::Success);
    auto answers = [&attempt](const char* group, const char* tag) { return attempt->Answers(group, tag); };
    auto send = [&attempt](const QByteArray& payload) {
        emit attempt->thread->signal_SendPacket(TestPacket("LOBB", 1, 0).Sub(payload).Build());
    };
    auto selection = [](quint16 game, quint8 money, quint8 limit, quint8 seats, quint32 stake) {
        return Bytes().U16(game).U8(money).U8(limit).U8(seats).U8(0).U32(stake).Data();
    };
    // Hold'em no limit, six seats: the two demo tables share their blinds.
    send(Bytes().Tag("LLQS").U16(1).U8(7).U8(1).U8(6).U8(0).Data());
    QVERIFY(WaitUntil([&] { return answers("LOBB", "LQSR").size() == 1; }, WaitMs));
    QCOMPARE(answers("LOBB", "LQSR").at(0),
             Bytes().Tag("LQSR").U16(1).U8(7).U8(1).U8(6).U8(0).U8(1).U32(50).U32(100).U8('R').Data());
    // Its seat request opens the first demo table with the account seated.
    send("TQSR" + selection(1, 2, 1, 6, 100));
    QVERIFY(WaitUntil([&] { return answers("PKRT", "ACTT").size() == 1; }, WaitMs));
    QCOMPARE(answers("PKRT", "ACTT").at(0), Bytes().Tag("ACTT").U32(1001).Data());
    QVERIFY(m_Room.Says("TQSR matches listed row 0 byte for byte"));
    attempt->OpenTable(1001);
    const QByteArray info = NthAnswer(*attempt, "TBIN", 1);
    QCOMPARE(InfoMoney(info).value(1), 10000u);
    QVERIFY(info.contains(QByteArray("ada").leftJustified(12, '\0')));
    // A stake the list has not given is told apart; 0.50 is the small blind
    // of those tables, not the big one a stakes type 0 names: no table.
    send("TQSR" + selection(1, 2, 1, 6, 50));
    QVERIFY(m_Room.Says("TQSR matches no listed row"));
    QVERIFY(WaitUntil([&] { return answers("LOBB", "TQSF").size() == 1; }, WaitMs));
    QCOMPARE(answers("LOBB", "TQSF").at(0), "TQSF" + selection(1, 2, 1, 6, 50) + char(0));

    // Fixed limit, ten seats: its one table is full.
    send(Bytes().Tag("LLQS").U16(1).U8(7).U8(4).U8(10).U8(0).Data());
    QVERIFY(WaitUntil([&] { return answers("LOBB", "LQSR").size() == 2; }, WaitMs));
    const QByteArray full = selection(1, 2, 4, 10, 200);
    send("TQSR" + full);
    QVERIFY(WaitUntil([&] { return answers("LOBB", "TQSF").size() == 2; }, WaitMs));
    QCOMPARE(answers("LOBB", "TQSF").at(1), "TQSF" + full + char(2));
    send("OQER" + full);
    QVERIFY(WaitUntil([&] { return answers("PKRT", "ACTT").size() == 2; }, WaitMs));
    const quint32 opened = qFromLittleEndian<quint32>(answers("PKRT", "ACTT").at(1).constData() + 4);
    QVERIFY(opened != 1102);
    attempt->OpenTable(opened);
    QByteArray fresh;
    QVERIFY(WaitUntil(
        [&] {
            for (const QByteArray& message : attempt->TableMessages("TBIN"))
                if (qFromLittleEndian<quint32>(message.constData() + 4) == opened)
                    fresh = message;
            return !fresh.isEmpty();
        },
        WaitMs));
    QCOMPARE(int(quint8(fresh.at(InfoSeatsAt))), 10);
    QCOMPARE(InfoMoney(fresh).size(), 1);
    send("JQWR" + full);
    QVERIFY(WaitUntil([&] { return answers("GLOB", "JWLR").size() == 1; }, WaitMs));
    QCOMPARE(answers("GLOB", "JWLR").at(0), Bytes().Tag("JWLR").U32(1102).Tag("OKAY").Data());

    // No table of that kind; a cut request.
    send("TQSR" + selection(512, 2, 1, 6, 100));
    QVERIFY(WaitUntil([&] { return answers("LOBB", "TQSF").size() == 3; }, WaitMs));
    QCOMPARE(answers("LOBB", "TQSF").at(2).at(14), '\0');
    send("TQSR" + selection(1, 2, 1, 6, 100).left(5));
    QVERIFY(m_Room.Says("dropped a TQSR of 9 bytes"));
}

QTEST_MAIN(TestLocalRoom)
#include "tst_localroom.moc"
