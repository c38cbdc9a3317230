// The QML lobby's game selection: the game types its quick-entry
// configuration gives, the type, game and filter cascade into the lists
// controller, link buttons through web sessions, quick seating and the
// money switch, and the indexes QML writes.
#include "CCasinoInfo.h"
#include "CCasinoTime.h"
#include "CFilterModel.h"
#include "CGameSelectionModel.h"
#include "CGametypeModel.h"
#include "CPluginInterfaceFunctions.h"
#include "CQMLGameListsController.h"
#include "CQuickEntries.h"
#include "CTestStores.h"
#include "CUserInfo.h"
#include "CWebSessionHandler.h"
#include "CWireReader.h"
#include "CWireWriter.h"
#include "LobbyFixture.h"

#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

#include <cstring>
#include <tuple>

using namespace LobbyTestSetup;

namespace {

// The clock the tests run on, in seconds. initTestCase installs a function that reads this
// variable at each call, so a test moves time by adding to it, and cleanup puts the start value
// back for the next test.
qint64 g_llNow = 1700000000;

// The shipped quick entries, as far as these tests read them: hold'em with
// two limits, omaha with one, and one button of each other section.
const char* const RingTree = R"("HOLD":{"NL":[2,6],"FL":[10]},"OMNM":{"PL":[6,"B"]})";
// Two link buttons of one type. The first link has no place for a session, so its page is the same
// whatever session the answer brings; in the second, %SESSION% is replaced by it.
const char* const RulesType = "1:GT_GAMERULES{(http://127.0.0.1:29180/rules)(GF_RULES_GENERAL)}"
                              "{(http://127.0.0.1:29180/rules/holdem?s=%SESSION%)(GF_RULES_HOLDEM)}";

// One configuration value for each section of the quick entries, in the order the sections show in
// the lobby. A default-made one leaves all five blank, which cleanupTestCase uses to clear the
// settings.
struct SQuickConfig
{
    QString rings;
    QString trn;
    QString sng;
    QString beams;
    QString others;
};

// The values follow the member order, so beams take gametype08 and the others gametype07; the
// section decides the place in the lobby, not the number in the key.
SQuickConfig Shipped()
{
    return {QString::fromLatin1(RingTree), QStringLiteral("gametype05"), QStringLiteral("gametype06"),
            QStringLiteral("gametype08"), QStringLiteral("gametype07")};
}

// Writes the five sections and the link type the others section points to. The writes are chained
// with "ok", so the first that fails skips the later ones and gives false, which the callers check
// with QVERIFY.
bool UseQuickConfig(const SQuickConfig& c)
{
    bool ok = TestStores::SetConfig(QStringLiteral("gametype07"), QString::fromLatin1(RulesType));
    ok = ok && TestStores::SetConfig(QStringLiteral("quickringgames01"), c.rings);
    // Blanks the ring game keys 02 to 10, with the number padded to two digits, so that the tree
    // under 01 is the single source of ring games.
    for (int i = 2; ok && i <= 10; ++i)
        ok = TestStores::SetConfig(QStringLiteral("quickringgames%1").arg(i, 2, 10, QLatin1Char('0')), QString());
    return ok && TestStores::SetConfig(QStringLiteral("quicktournaments01"), c.trn) &&
           TestStores::SetConfig(QStringLiteral("quicksngs01"), c.sng) &&
           TestStores::SetConfig(QStringLiteral("quickbeams01"), c.beams) &&
           TestStores::SetConfig(QStringLiteral("quickothers01"), c.others);
}

// Builds the server's stakes answer: the choice it is for (game, limit, seats), a one-byte count,
// then for each entry two 32-bit amounts and a money letter. The count is cut to a byte, so a list
// must stay below 256 entries.
QByteArray Lqsr(quint16 game, quint8 limit, quint8 seats, const QList<std::tuple<quint32, quint32, char>>& entries)
{
    CWireWriter writer;
    writer.WriteTag("LQSR").WriteU16(game).WriteU8(7).WriteU8(limit).WriteU8(seats).WriteU8(0);
    writer.WriteU8(quint8(entries.size()));
    for (const auto& entry : entries)
        writer.WriteU32(std::get<0>(entry)).WriteU32(std::get<1>(entry)).WriteU8(quint8(std::get<2>(entry)));
    return writer.Data();
}

// Builds a session answer: the link text with a 16-bit length before it, then the session bytes
// without a length, which therefore run to the end of the payload.
QByteArray Wsi2(const QString& link, const QByteArray& session)
{
    const QByteArray bytes = link.toLatin1();
    return CWireWriter().WriteTag("WSI2").WriteU16(quint16(bytes.size())).WriteBytes(bytes).WriteBytes(session).Data();
}

// The link text of the "RWI2" requests sent.
QStringList SessionRequests(const QSignalSpy& sent)
{
    // Each request carries its text behind the tag with a 16-bit length. The reader takes just
    // that many bytes, so anything that follows the text in the packet does not get into the
    // result.
    QStringList links;
    for (const SSentPacket& p : SentPackets(Events(sent), "RWI2")) {
        CWireReader reader(p.payload);
        reader.ReadTag();
        const int length = reader.ReadU16();
        links << QString::fromLatin1(reader.ReadBytes(length));
    }
    return links;
}

// A game type reaches QML as a list whose entry 1 is its translation key. A type with too few
// entries gives an empty string, which then fails the comparison instead of crashing the test.
QStringList HeaderKeys(const QVariantList& types)
{
    QStringList keys;
    for (const QVariant& type : types)
        keys << type.toList().value(1).toString();
    return keys;
}

// The same order as the arguments of setQuickIndexes, so that a result can be compared directly
// with the list of a call.
QList<int> QuickIndexes(const CGameSelectionModel* m)
{
    return {m->quickRGGameIndex(), m->quickRGLimitIndex(), m->quickRGSeaterIndex(), m->quickRGBlindsIndex()};
}

} // namespace

class TestQmlGameSelection : public QObject
{
    Q_OBJECT

private:
    CLobbyFixture m_Lobby;

    // Fetched anew at each use, because cleanup destroys the instance after each test and a
    // pointer kept in a member would dangle.
    CGameSelectionModel* Model() { return CGameSelectionModel::GetInstance(); }
    // This is a reference to the controller's own selection, which changes with the next choice. A
    // test that compares before with after has to take a copy first.
    const ListSelectionStruct& Streamed() { return CQMLGameListsController::GetInstance()->CurrentSelection(); }
    // The position in the list is also the index the setters take. It depends on which sections
    // are configured, so tests look it up instead of writing it down; a header that is not there
    // gives -1.
    int IndexOf(const char* header)
    {
        return HeaderKeys(Model()->getGametypes()).indexOf(QLatin1String(header));
    }
    // Hands the session answer straight to the handler as a server event for the game selection's
    // requester. The result tells whether the handler took the event, not whether the model shows
    // a page, so tests check currentGameUrl as well.
    bool Answer(const QString& link, const QByteArray& session = "abc")
    {
        CEvent answer("LGIN", "WSI2", 1, CWebSessionHandler::GameSelectionRequester, Wsi2(link, session));
        answer.origin = EEventOrigin::Server;
        return CWebSessionHandler::GetInstance()->ProcessWebSessionID2(answer);
    }
    // The four choices one after the other, as the columns make them.
    void ChooseQuick(const QList<int>& indexes)
    {
        // Grows the choice by one level per call and fills the rest with -1: {1, 0, 3, 1} becomes
        // (1,-1,-1,-1), (1,0,-1,-1), (1,0,3,-1) and (1,0,3,1). One call with all four would not
        // do, since a new game resets the levels below it.
        QList<int> made;
        for (int index : indexes) {
            made << index;
            const QList<int> call = made + QList<int>{-1, -1, -1};
            Model()->setQuickIndexes(call.at(0), call.at(1), call.at(2), call.at(3));
        }
    }
    // The name is changed before the state, so it already fits when SetLoginState runs. Tests that
    // log in also log out again through this method.
    void SetLoggedIn(bool in)
    {
        CUserInfo* pUser = CUserInfo::GetInstance();
        pUser->SetLoggedIn(in ? QStringLiteral("alice") : QString());
        pUser->SetLoginState(in);
    }

private slots:
    void initTestCase()
    {
        // The first function reads g_llNow each time it is called, so a later change to the
        // variable takes effect without installing the clock again.
        CCasinoTime::SetSystemClock({[] { return g_llNow; }, [] { return 0; }});
        QVERIFY(m_Lobby.Open());
        QVERIFY(UseQuickConfig(Shipped()));
    }
    void init() { m_Lobby.Start(); }
    void cleanup()
    {
        // The singletons go while the lobby still runs, and the lobby is stopped after them. The
        // next test's first Model() call then builds a new model with quick seating chosen and no
        // remembered games.
        CloseMessageBoxes();
        CGameSelectionModel::DestroyInstance();
        CQMLGameListsController::DestroyInstance();
        CFilterModel::DestroyInstance();
        // Objects handed to deleteLater would otherwise wait for an event loop to run and could
        // live on into the next test.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        m_Lobby.Stop();
        CUserInfo::GetInstance()->SetPlayerStatus(0);
        g_llNow = 1700000000;
    }
    void cleanupTestCase()
    {
        QVERIFY(UseQuickConfig({}));
        m_Lobby.Close();
        CCasinoTime::SetSystemClock({});
    }

    // The game types follow the sections the quick entries configure;
    // quick seating always comes first.
    void gameTypesFromQuickEntries_data()
    {
        // The five keys stand in the member order of SQuickConfig: ring games, tournaments, sit
        // and gos, beams, others.
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<QStringList>("headers");
        const QString rings = QString::fromLatin1(RingTree);
        QTest::newRow("every section") << QStringList{rings, "gametype05", "gametype06", "gametype08", "gametype07"}
                                       << QStringList{"HEADER_QUICKSEATING", "QL_RINGGAMES_HEADER",
                                                      "QL_TOURNAMENTS_HEADER", "QL_SNGS_HEADER", "QL_BEAMS_HEADER",
                                                      "QL_OTHERS_HEADER"};
        QTest::newRow("none") << QStringList{"", "", "", "", ""} << QStringList{"HEADER_QUICKSEATING"};
        QTest::newRow("beams alone") << QStringList{"", "", "", "gametype08", ""}
                                     << QStringList{"HEADER_QUICKSEATING", "QL_BEAMS_HEADER"};
        // No gametype99 is configured, so the tournaments key leads nowhere and its section is
        // left out just like a blank one, while the others section still appears.
        QTest::newRow("a key naming nothing") << QStringList{"", "gametype99", "", "", "gametype07"}
                                              << QStringList{"HEADER_QUICKSEATING", "QL_OTHERS_HEADER"};
    }
    void gameTypesFromQuickEntries()
    {
        QFETCH(QStringList, keys);
        QFETCH(QStringList, headers);
        // The entries are changed while the lobby is stopped, and the model is first asked for
        // after the start, so it is built from the new configuration.
        m_Lobby.Stop();
        QVERIFY(UseQuickConfig({keys.at(0), keys.at(1), keys.at(2), keys.at(3), keys.at(4)}));
        m_Lobby.Start();
        const QVariantList types = Model()->getGametypes();
        QCOMPARE(HeaderKeys(types), headers);
        for (int i = 0; i < types.size(); ++i) {
            const QVariantList type = types.at(i).toList();
            // Entry 0 repeats the position in the list. QML sends that number back as the selected
            // type, so the two must agree even where sections in between are left out.
            QCOMPARE(type.value(0).toInt(), i);
            // Only quick seating is a quick view and keeps its width.
            QCOMPARE(type.value(3).toBool(), i != 0);
            QCOMPARE(type.value(4).toBool(), i == 0);
        }
        // A new model starts on quick seating, which stands for no list and so has list type 0.
        QCOMPARE(Model()->selectedGametype(), 0);
        QVERIFY(Model()->quickRG());
        QCOMPARE(Model()->listtype(), 0);
        // The other tests look up their types in the shipped entries, so these have to be back
        // before the next one starts the lobby.
        QVERIFY(UseQuickConfig(Shipped()));
    }

    // Games and filter buttons of a type, with the game's icon name.
    void gamesAndFilters()
    {
        const int rg = IndexOf("QL_RINGGAMES_HEADER");
        const QVariantList games = Model()->getGames(rg);
        // RingTree names two games, and each comes as its index, its translation key and the icon
        // name.
        QCOMPARE(games.size(), 2);
        QCOMPARE(games.at(0).toList(), (QVariantList{0, "GAME_HOLDEM", "game_holdem"}));
        QCOMPARE(games.at(1).toList(), (QVariantList{1, "GAME_OMAHA", "game_omaha"}));
        // Hold'em has FL and NL, omaha has PL alone, so the number of buttons depends on the game
        // and not just on the type.
        QCOMPARE(Model()->getFilters(rg, 0).size(), 2);
        QCOMPARE(Model()->getFilters(rg, 1).size(), 1);
        // The limits in the order of their keys.
        QCOMPARE(Model()->getFilters(rg, 0).at(0).toList(), (QVariantList{0, "FIXED_LIMIT"}));
        QCOMPARE(Model()->getFilters(rg, 0).at(1).toList(), (QVariantList{1, "NO_LIMIT"}));
        // The pairs are type and game: a type of -1, a game of -1, a game one past the two
        // configured, a type far past the last, and quick seating, which has no games. Each must
        // give an empty list.
        for (const auto& bad : {std::make_pair(-1, 0), std::make_pair(rg, -1), std::make_pair(rg, 2),
                                std::make_pair(99, 0), std::make_pair(0, 0)})
            QVERIFY(Model()->getFilters(bad.first, bad.second).isEmpty());
        QVERIFY(Model()->getGames(-1).isEmpty());
        QVERIFY(Model()->getGames(0).isEmpty()); // quick seating has none
    }

    // The cascade: a type restores its last game and that game's default
    // filter, whose list selection the controller streams.
    void gameRememberedPerType()
    {
        const int rg = IndexOf("QL_RINGGAMES_HEADER");
        const int trn = IndexOf("QL_TOURNAMENTS_HEADER");
        // Choosing the type is enough to stream a list: the model picks its first game and that
        // game's default filter by itself.
        Model()->qmlsetSelectedGametype(rg);
        QCOMPARE(Streamed().listType, quint8(1));
        // The cast keeps the low 16 bits, where hold'em shows as 1 and omaha as 4, and gives
        // QCOMPARE the same type on both sides.
        QCOMPARE(quint16(Streamed().gameTypeFlags), quint16(1)); // hold'em
        // Leaves the first game on purpose, so that returning to this type later shows whether the
        // model remembers game 1 or falls back to 0.
        Model()->qmlsetSelectedGame(1);
        QCOMPARE(quint16(Streamed().gameTypeFlags), quint16(4)); // omaha
        Model()->qmlsetSelectedGametype(trn);
        QCOMPARE(Model()->selectedGame(), 0);
        QCOMPARE(Model()->listtype(), 3);
        QCOMPARE(Streamed().listType, quint8(3));
        // The spies start here to count the way back alone. The game goes from 0 to 1, and both
        // signals must come exactly once although type, game and filter are all set again.
        QSignalSpy game(Model(), &CGameSelectionModel::selectedGameChanged);
        QSignalSpy filter(Model(), &CGameSelectionModel::selectedGameFilterChanged);
        Model()->qmlsetSelectedGametype(rg);
        QCOMPARE(Model()->selectedGame(), 1);
        QCOMPARE(Model()->selectedGameFilter(), 0);
        QCOMPARE(game.count(), 1);
        QCOMPARE(filter.count(), 1);
        QCOMPARE(Streamed().listType, quint8(1));
        QCOMPARE(quint16(Streamed().gameTypeFlags), quint16(4));
        // The chosen button selects a list, and a list button has no page to show.
        QVERIFY(Model()->currentGameUrl().isEmpty());
    }

    // Quick seating changes the view and nothing else: no game, filter or
    // list signal, and no list selection.
    void quickSeatingSendsNoSelection()
    {
        // Starts from a type with a list of its own, so there is a streamed selection that quick
        // seating could disturb.
        Model()->qmlsetSelectedGametype(IndexOf("QL_TOURNAMENTS_HEADER"));
        const ListSelectionStruct before = Streamed();
        QSignalSpy type(Model(), &CGameSelectionModel::selectedGametypeChanged);
        QSignalSpy view(Model(), &CGameSelectionModel::viewChanged);
        QSignalSpy game(Model(), &CGameSelectionModel::selectedGameChanged);
        QSignalSpy filter(Model(), &CGameSelectionModel::selectedGameFilterChanged);
        QSignalSpy list(Model(), &CGameSelectionModel::listtypeChanged);
        Model()->qmlsetSelectedGametype(0);
        QCOMPARE(type.count(), 1);
        QCOMPARE(view.count(), 1);
        // Counts cannot be negative, so a sum of zero means that none of the three signals was
        // sent.
        QCOMPARE(game.count() + filter.count() + list.count(), 0);
        QVERIFY(Model()->quickRG());
        // Compares the whole structure at once, so a change in any of its fields shows without
        // naming them one by one.
        QCOMPARE(std::memcmp(&before, &Streamed(), sizeof before), 0);
    }

    // Indexes QML writes that name nothing change nothing, and a button
    // that gives no selection leaves the streamed list.
    void indexesThatNameNothing_data()
    {
        QTest::addColumn<QString>("property");
        QTest::addColumn<int>("value");
        // Tells whether the model stores the value. The streamed list must stay as it is in both
        // cases.
        QTest::addColumn<bool>("taken");
        QTest::newRow("type -1") << "selectedGametype" << -1 << false;
        // The shipped entries give six types, 0 to 5, so 6 is the first index past the end.
        QTest::newRow("type past the last") << "selectedGametype" << 6 << false;
        QTest::newRow("game -1") << "selectedGame" << -1 << false;
        QTest::newRow("game past the last") << "selectedGame" << 2 << false;
        QTest::newRow("filter -1") << "selectedGameFilter" << -1 << false;
        // The filter index is held to 0 to 5, however many buttons the game has. 6 is therefore
        // refused, while 4 in the next row is stored although hold'em has just two buttons.
        QTest::newRow("filter past six") << "selectedGameFilter" << 6 << false;
        QTest::newRow("filter not configured") << "selectedGameFilter" << 4 << true;
    }
    void indexesThatNameNothing()
    {
        QFETCH(QString, property);
        QFETCH(int, value);
        QFETCH(bool, taken);
        Model()->qmlsetSelectedGametype(IndexOf("QL_RINGGAMES_HEADER"));
        const ListSelectionStruct before = Streamed();
        const QList<int> selection = {Model()->selectedGametype(), Model()->selectedGame(),
                                      Model()->selectedGameFilter()};
        QSignalSpy list(Model(), &CGameSelectionModel::listtypeChanged);
        // Goes through the property system, as a write from QML does. setProperty gives true when
        // the property exists and the type fits, even if the setter then ignores the value, so the
        // checks below decide whether it was taken.
        QVERIFY(Model()->setProperty(qPrintable(property), value));
        QCOMPARE(std::memcmp(&before, &Streamed(), sizeof before), 0);
        if (taken) {
            QCOMPARE(Model()->property(qPrintable(property)).toInt(), value);
            // A stored filter without a button selects no list: the list type falls from 1 to 0,
            // announced once, while the controller keeps streaming the former list.
            QCOMPARE(Model()->listtype(), 0);
            QCOMPARE(list.count(), 1);
        } else {
            QCOMPARE((QList<int>{Model()->selectedGametype(), Model()->selectedGame(), Model()->selectedGameFilter()}),
                     selection);
            QCOMPARE(list.count(), 0);
        }
    }

    // "setQuickIndexes": a change at one level resets those below it, and
    // the lists are reloaded once, only for a change.
    void quickIndexes_data()
    {
        QTest::addColumn<QList<int>>("before");
        QTest::addColumn<QList<int>>("call");
        QTest::addColumn<QList<int>>("after");
        QTest::addColumn<int>("updates");
        // Game 1, limit 0, seat choice 3, stakes 1. The model keeps indexes as given and does not
        // hold them against the configured entries: game 2 in the first row already lies past the
        // two games of RingTree.
        const QList<int> set = {1, 0, 3, 1};
        QTest::newRow("new game") << set << QList<int>{2} << QList<int>{2, -1, -1, -1} << 1;
        QTest::newRow("same four") << set << set << set << 0;
        // The limit goes from 0 to 1, so the 3 and the 1 given in the same call are dropped: they
        // were chosen under the old limit.
        QTest::newRow("new limit") << set << QList<int>{1, 1, 3, 1} << QList<int>{1, 1, -1, -1} << 1;
        QTest::newRow("new stakes") << set << QList<int>{1, 0, 3, 2} << QList<int>{1, 0, 3, 2} << 1;
        // Without a game the three other indexes mean nothing, so the fours are not stored and all
        // levels go back to -1.
        QTest::newRow("no game") << set << QList<int>{-1, 4, 4, 4} << QList<int>{-1, -1, -1, -1} << 1;
        QTest::newRow("nothing to nothing") << QList<int>{-1} << QList<int>{-1, 2, 3, 4} << QList<int>{-1, -1, -1, -1}
                                            << 0;
        // All four at once from nothing: a new game leaves the rest unchosen.
        QTest::newRow("four at once") << QList<int>{-1} << set << QList<int>{1, -1, -1, -1} << 1;
    }
    void quickIndexes()
    {
        QFETCH(QList<int>, before);
        QFETCH(QList<int>, call);
        QFETCH(QList<int>, after);
        QFETCH(int, updates);
        ChooseQuick(before);
        // Compares just the levels the row sets, so a short start such as {-1} checks the game
        // index alone.
        QCOMPARE(QuickIndexes(Model()).mid(0, before.size()), before);
        // Made after the starting choice, whose own steps reload the lists too, so the count
        // belongs to the one call under test.
        QSignalSpy reload(Model(), &CGameSelectionModel::quickUpdateModels);
        // Fills short calls up to at least four entries. A call that already has four grows to
        // seven, of which the first four are read.
        call.append({-1, -1, -1});
        Model()->setQuickIndexes(call.at(0), call.at(1), call.at(2), call.at(3));
        QCOMPARE(QuickIndexes(Model()), after);
        QCOMPARE(reload.count(), updates);
    }

    // Stakes are asked for when those of the choice are older than sixty
    // seconds; only the answer for the current choice reloads the lists.
    void stakesAskedAgainAfterSixtySeconds()
    {
        QSignalSpy sent(m_Lobby.Lobby(), &CPluginInterfaceFunctions::signal_SendEvent);
        Model()->qmlsetMoneytype(true);
        // Game 0 is hold'em, limit 1 is NL because FL sorts before it, and seat choice 0 is the
        // "2" of NL's [2,6]. The answers below must therefore be for two seats to fit.
        ChooseQuick({0, 1, 0});
        QCOMPARE(Model()->quickRGGames().size(), 2);
        QCOMPARE(Model()->quickRGLimits().size(), 2);
        QCOMPARE(Model()->quickRGSeater(), (QStringList{"2", "6"}));
        QVERIFY(Model()->quickRGBlinds().isEmpty());
        QCOMPARE(SentPackets(Events(sent), "LLQS").size(), 1);
        QSignalSpy reload(Model(), &CGameSelectionModel::quickUpdateModels);
        // For another seat count: nothing for this choice.
        QVERIFY(CQuickEntries::GetInstance()->ProcessQuickListStakes(Lqsr(1, 1, 6, {{5, 10, 'R'}})));
        QCOMPARE(reload.count(), 0);
        QVERIFY(CQuickEntries::GetInstance()->ProcessQuickListStakes(
            Lqsr(1, 1, 2, {{100, 200, 'R'}, {1, 2, 'P'}, {300, 600, 'E'}})));
        QCOMPARE(reload.count(), 1);
        // At exactly 60 seconds the stakes still count as fresh and no new request goes out. One
        // second later, at 61, they are withheld and a second request is sent.
        g_llNow += 60;
        QCOMPARE(Model()->quickRGBlinds().size(), 2); // real money and euro, not play money
        QCOMPARE(SentPackets(Events(sent), "LLQS").size(), 1);
        g_llNow += 1;
        // Reading the stakes is what notices their age: the same call gives an empty list and
        // sends the new request.
        QVERIFY(Model()->quickRGBlinds().isEmpty());
        QCOMPARE(SentPackets(Events(sent), "LLQS").size(), 2);
        // The choice stays the same and just the money changes, so the single play money entry of
        // the next answer is now the one that counts.
        Model()->qmlsetMoneytype(false);
        QVERIFY(CQuickEntries::GetInstance()->ProcessQuickListStakes(Lqsr(1, 1, 2, {{1, 2, 'P'}})));
        QCOMPARE(Model()->quickRGBlinds().size(), 1);
    }

    // Who may take a quick seat: play money everybody, real money players
    // of status 3 or 4; the others are told why, with the upgrade offer
    // where a link for it is configured.
    void quickSeatByPlayerStatus_data()
    {
        QTest::addColumn<bool>("realMoney");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("upgradeLink");
        QTest::addColumn<bool>("sent");
        // The translation key of the message expected when no seat is requested; it is not read in
        // the rows that send.
        QTest::addColumn<QString>("boxKey");
        const QString link = QStringLiteral("http://127.0.0.1:29180/upgrade");
        // Statuses that are refused for real money, to show that the status does not matter for
        // play money.
        for (int status : {0, 1, 2, 5})
            QTest::addRow("play money, status %d", status) << false << status << QString() << true << QString();
        QTest::newRow("real money, status 3") << true << 3 << QString() << true << QString();
        QTest::newRow("real money, status 4") << true << 4 << QString() << true << QString();
        QTest::newRow("real money, status 2, upgrade") << true << 2 << link << false << "NOTREALMONEYPLAYER";
        QTest::newRow("real money, status 0, upgrade") << true << 0 << link << false << "NOTREALMONEYPLAYER";
        QTest::newRow("real money, status 5, no upgrade") << true << 5 << QString() << false << "NOTREALMONEYPLAYER2";
    }
    void quickSeatByPlayerStatus()
    {
        QFETCH(bool, realMoney);
        QFETCH(int, status);
        QFETCH(QString, upgradeLink);
        QFETCH(bool, sent);
        QFETCH(QString, boxKey);
        QVERIFY(TestStores::SetConfig(QStringLiteral("link_upgradeaccount"), upgradeLink));
        // Quick seating asks for a login first; logged in it goes at once.
        SetLoggedIn(true);
        CUserInfo::GetInstance()->SetPlayerStatus(quint8(status));
        Model()->qmlsetMoneytype(realMoney);
        ChooseQuick({0, 1, 0});
        // Called for its effect, not its result: reading the stakes asks the server for those of
        // the current choice.
        Model()->quickRGBlinds();
        // One entry for each kind of money. Stake index 0 counts within the entries that fit the
        // money switch, so it means 100/200 with real money and 1/2 with play money.
        QVERIFY(CQuickEntries::GetInstance()->ProcessQuickListStakes(Lqsr(1, 1, 2, {{100, 200, 'R'}, {1, 2, 'P'}})));
        // Walks through the levels again from the game down, which resets the stakes on the way,
        // and ends with stake 0. The stakes just received stay known for the choice, so the last
        // step has something to point at.
        ChooseQuick({0, 1, 0, 0});
        // Starts after the choices, so their stakes requests are not among the packets looked at.
        QSignalSpy out(m_Lobby.Lobby(), &CPluginInterfaceFunctions::signal_SendEvent);
        Model()->takeQuickSeat();
        if (sent)
            QTRY_COMPARE(SentPackets(Events(out), "TQSR").size(), 1);
        const QList<SSentPacket> seats = SentPackets(Events(out), "TQSR");
        if (sent) {
            // Tag, game 1, money bit, limit 1, two seats, rating, the stake.
            const QByteArray expected = CWireWriter()
                                            .WriteTag("TQSR")
                                            .WriteU16(1)
                                            .WriteU8(realMoney ? 2 : 1)
                                            .WriteU8(1)
                                            .WriteU8(2)
                                            .WriteU8(CUserInfo::GetInstance()->GetPlayerRating())
                                            .WriteU32(realMoney ? 200 : 2)
                                            .Data();
            QCOMPARE(seats.first().payload, expected);
            QVERIFY(ShownMessageBox().isEmpty());
        } else {
            // The expected text is looked up through its key, so the comparison holds in whatever
            // language the texts are loaded.
            CTranslationItem text;
            text.SetTranslationKey(boxKey, QStringLiteral("CORE"));
            QTRY_COMPARE(ShownMessageBox().value(1), text.GetTranslatedText());
            QVERIFY(SentPackets(Events(out), "TQSR").isEmpty());
            QPushButton* pYes = MessageBoxButton("PB_MBYes");
            // The Yes button must be on show exactly when an upgrade link is configured. A missing
            // button and a hidden one both count as not offered.
            QCOMPARE(pYes && !pYes->isHidden(), !upgradeLink.isEmpty());
            if (!upgradeLink.isEmpty()) {
                // Yes opens the upgrade page.
                QSignalSpy page(m_Lobby.Lobby(), &CPluginInterfaceFunctions::signal_SendEvent);
                pYes->click();
                QTRY_VERIFY(!Events(page).isEmpty());
                // The tag is four characters read with an explicit length, so no ending zero is
                // needed.
                QCOMPARE(QByteArray(Events(page).first().tag1, 4), QByteArray("P2ME"));
            }
        }
        QVERIFY(TestStores::SetConfig(QStringLiteral("link_upgradeaccount"), QString()));
        SetLoggedIn(false);
    }

    // Quick seating without all four choices sends nothing.
    void quickSeatNeedsAllFour()
    {
        QSignalSpy out(m_Lobby.Lobby(), &CPluginInterfaceFunctions::signal_SendEvent);
        Model()->qmlsetMoneytype(false);
        // Three levels are set and the stakes stay at -1. takeQuickSeat then ends without a packet
        // and also without a message box.
        ChooseQuick({0, 1, 0});
        Model()->takeQuickSeat();
        QVERIFY(SentPackets(Events(out), "TQSR").isEmpty());
        QVERIFY(ShownMessageBox().isEmpty());
    }

    // A link button asks for its session once; the answer shows while the
    // button is still chosen and is kept for its next choice; a login
    // change drops it, and a stale answer is not taken.
    void linkButtonThroughWebSession()
    {
        const int ot = IndexOf("QL_OTHERS_HEADER");
        // The text asked for is type, game, button and link, joined by bars. The answer brings the
        // same text back, and this is how the model finds the button it belongs to.
        const QString prefix = QStringLiteral("%1|0|1|").arg(ot);
        const QString link = QStringLiteral("http://127.0.0.1:29180/rules/holdem?s=%SESSION%");
        QSignalSpy sent(m_Lobby.Lobby(), &CPluginInterfaceFunctions::signal_SendEvent);
        // Choosing the type already chooses its first button, which sends the first request;
        // choosing button 1 then sends the second. Link buttons share list type 99.
        Model()->qmlsetSelectedGametype(ot);
        QCOMPARE(Model()->listtype(), 99);
        Model()->qmlsetSelectedGameFilter(1);
        QCOMPARE(SessionRequests(sent), (QStringList{QStringLiteral("%1|0|0|http://127.0.0.1:29180/rules").arg(ot),
                                                     prefix + link}));
        QVERIFY(Model()->currentGameUrl().isEmpty());
        // A link button shows a page instead of a list, so no list is asked for.
        QVERIFY(SentPackets(Events(sent), "LLSL").isEmpty());

        // The answer for the chosen button shows its page.
        QSignalSpy url(Model(), &CGameSelectionModel::currentGameUrlChanged);
        QVERIFY(Answer(prefix + link, "s1"));
        QCOMPARE(Model()->currentGameUrl(), QStringLiteral("http://127.0.0.1:29180/rules/holdem?s=s1"));
        QCOMPARE(url.count(), 1);
        // The other button's late answer is kept, not shown.
        QVERIFY(Answer(QStringLiteral("%1|0|0|http://127.0.0.1:29180/rules").arg(ot)));
        QCOMPARE(Model()->currentGameUrl(), QStringLiteral("http://127.0.0.1:29180/rules/holdem?s=s1"));
        // Going back to the first button shows the page kept from its late answer, and the number
        // of requests stays at two.
        Model()->qmlsetSelectedGameFilter(0);
        QCOMPARE(Model()->currentGameUrl(), QStringLiteral("http://127.0.0.1:29180/rules"));
        QCOMPARE(SessionRequests(sent).size(), 2);

        // A login change drops the kept pages and asks again for the chosen.
        const QString general = QStringLiteral("%1|0|0|http://127.0.0.1:29180/rules").arg(ot);
        // The third request is for button 0, the one chosen now. Its page came from a session of
        // the former login state, so it is cleared until the new answer arrives.
        SetLoggedIn(true);
        QCOMPARE(SessionRequests(sent).size(), 3);
        QCOMPARE(SessionRequests(sent).last(), general);
        QVERIFY(Model()->currentGameUrl().isEmpty());
        QVERIFY(Answer(general, "s2"));
        QCOMPARE(Model()->currentGameUrl(), QStringLiteral("http://127.0.0.1:29180/rules"));

        // An answer asked for before a login change is stale: dropped, and
        // its button asks again at its next choice.
        Model()->qmlsetSelectedGameFilter(1);
        QCOMPARE(SessionRequests(sent).size(), 4);
        Model()->qmlsetSelectedGametype(IndexOf("QL_RINGGAMES_HEADER"));
        QVERIFY(Model()->currentGameUrl().isEmpty());
        // The logout asks again for what still waits, for the new login.
        SetLoggedIn(false);
        QCOMPARE(SessionRequests(sent).size(), 5);
        // The handler accepts this answer, but the model must not show a page, since a list type
        // is chosen now.
        QVERIFY(Answer(prefix + link, "old"));
        QVERIFY(Model()->currentGameUrl().isEmpty());
        Model()->qmlsetSelectedGametype(ot);
        Model()->qmlsetSelectedGameFilter(1);
        // The answer with "old" left no page behind, so the button has to ask once more, and just
        // the answer with "new" is shown.
        QCOMPARE(SessionRequests(sent).size(), 6);
        QVERIFY(Model()->currentGameUrl().isEmpty());
        QVERIFY(Answer(prefix + link, "new"));
        QCOMPARE(Model()->currentGameUrl(), QStringLiteral("http://127.0.0.1:29180/rules/holdem?s=new"));
    }

    // Answers whose button is not one: another requester, indexes naming
    // no link button, a text without its three bars, a page of another
    // scheme.
    void sessionAnswersThatNameNoButton_data()
    {
        // Where a text starts with %1, the test puts in the index of the others section; each row
        // then differs from a good answer in one respect.
        QTest::addColumn<QString>("text");
        QTest::addColumn<quint32>("requester");
        // Text and button are right here; the requester is 12 where the other rows have 11.
        QTest::newRow("another requester") << "%1|0|1|http://127.0.0.1:29180/rules/holdem?s=%SESSION%" << 12u;
        QTest::newRow("type past the last") << "9|0|1|http://127.0.0.1:29180/rules/holdem?s=%SESSION%" << 11u;
        QTest::newRow("negative game") << "%1|-1|1|http://127.0.0.1:29180/rules/holdem?s=%SESSION%" << 11u;
        QTest::newRow("letters") << "x|y|z|http://127.0.0.1:29180/rules/holdem?s=%SESSION%" << 11u;
        // Type 1 is the ring games. Its button exists but selects a list, so it cannot take a
        // page.
        QTest::newRow("a list button") << "1|0|0|http://127.0.0.1:29180/rules/holdem?s=%SESSION%" << 11u;
        QTest::newRow("two bars") << "%1|1|http://127.0.0.1:29180/rules/holdem?s=%SESSION%" << 11u;
        // The three indexes name a real link button, so it is the scheme of the address alone that
        // must keep the page out.
        QTest::newRow("another scheme") << "%1|0|1|file:///etc/passwd" << 11u;
    }
    void sessionAnswersThatNameNoButton()
    {
        QFETCH(QString, text);
        QFETCH(quint32, requester);
        const int ot = IndexOf("QL_OTHERS_HEADER");
        // Texts without %1 are left alone, since arg would have nothing to replace. The % signs of
        // %SESSION% are not followed by a digit, so arg does not touch them.
        if (text.contains(QLatin1String("%1")))
            text = text.arg(ot);
        Model()->qmlsetSelectedGametype(ot);
        // With button 1 chosen, an answer wrongly taken for it would show at once.
        Model()->qmlsetSelectedGameFilter(1);
        // The text is asked for as it stands, so the handler takes its answer.
        CWebSessionHandler::GetInstance()->RequestWebSessionForLink(text, requester);
        CEvent answer("LGIN", "WSI2", 1, requester, Wsi2(text, "abc"));
        answer.origin = EEventOrigin::Server;
        QVERIFY(CWebSessionHandler::GetInstance()->ProcessWebSessionID2(answer));
        QVERIFY(Model()->currentGameUrl().isEmpty());
        // Leaving the button and coming back would bring up a page that had been kept without
        // being shown.
        Model()->qmlsetSelectedGameFilter(0);
        Model()->qmlsetSelectedGameFilter(1);
        QVERIFY(Model()->currentGameUrl().isEmpty());
    }

    // The money switch: real money shows real and euro games, play money
    // play money ones; the same value again still reloads and re-filters.
    void moneySwitch_data()
    {
        QTest::addColumn<QString>("roomMoney");
        QTest::addColumn<bool>("startsReal");
        QTest::newRow("play money only") << "1" << false;
        QTest::newRow("real and play money") << "3" << true;
    }
    void moneySwitch()
    {
        QFETCH(QString, roomMoney);
        QFETCH(bool, startsReal);
        m_Lobby.Stop();
        // The room's money setting is read by the casino information, so the old instance has to
        // be gone before the lobby starts with the new value.
        CCasinoInfo::DestroyInstance();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(TestStores::SetConfig(QStringLiteral("moneytype"), roomMoney));
        m_Lobby.Start();
        CFilterModel* pFilter = CFilterModel::GetInstance();
        // The switch starts on real money where the room offers it, and on play money otherwise.
        QCOMPARE(Model()->moneytype(), startsReal);
        const QList<GlobalDefines::MoneyType> real = {GlobalDefines::MONEYTYPE_DOLLAR, GlobalDefines::MONEYTYPE_EURO};
        const QList<GlobalDefines::MoneyType> start = startsReal ? real
                                                                 : QList<GlobalDefines::MoneyType>{GlobalDefines::MONEYTYPE_PLAY};
        QCOMPARE(pFilter->GetEnabledRinggamesMoneyTypes(), start);
        QCOMPARE(Model()->MoneyTypes(), start);
        QSignalSpy money(Model(), &CGameSelectionModel::moneytypeChanged);
        QSignalSpy reload(Model(), &CGameSelectionModel::quickUpdateModels);
        QSignalSpy filter(pFilter, &CFilterModel::signal_FilterChanged);
        // In the play money row this sets the value the switch already has, as the second call
        // does in both rows. Each call must still announce the money and reload the lists, which
        // gives 2.
        Model()->qmlsetMoneytype(false);
        const QList<GlobalDefines::MoneyType> play = {GlobalDefines::MONEYTYPE_PLAY};
        QCOMPARE(pFilter->GetEnabledRinggamesMoneyTypes(), play);
        QCOMPARE(pFilter->GetEnabledTournamentsMoneyTypes(), play);
        QCOMPARE(pFilter->GetEnabledSNGsMoneyTypes(), play);
        Model()->qmlsetMoneytype(false);
        QCOMPARE(money.count(), 2);
        QCOMPARE(reload.count(), 2);
        QVERIFY(filter.count() >= 2);
        // Checked in both rows: the model takes the switch to real money even in the room that
        // starts with play money, and the filter then shows dollar and euro games.
        Model()->qmlsetMoneytype(true);
        QCOMPARE(pFilter->GetEnabledSNGsMoneyTypes(), real);
        // Puts the setting back and drops the casino information built from the other value, so
        // that later tests start in a play money room again.
        QVERIFY(TestStores::SetConfig(QStringLiteral("moneytype"), QStringLiteral("1")));
        CCasinoInfo::DestroyInstance();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // The cashier only for a logged-in player.
    void cashierOnlyLoggedIn_data()
    {
        QTest::addColumn<bool>("loggedIn");
        QTest::newRow("logged out") << false;
        QTest::newRow("logged in") << true;
    }
    void cashierOnlyLoggedIn()
    {
        QFETCH(bool, loggedIn);
        SetLoggedIn(loggedIn);
        QSignalSpy out(m_Lobby.Lobby(), &CPluginInterfaceFunctions::signal_SendEvent);
        Model()->cashierClicked();
        // Counts the events that open a page, told by their first tag. They are read right after
        // the click without waiting, as the event goes out within cashierClicked.
        int links = 0;
        for (const CEvent& e : Events(out))
            links += QByteArray(e.tag1, 4) == "P2ME" ? 1 : 0;
        QCOMPARE(links, loggedIn ? 1 : 0);
        SetLoggedIn(false);
    }
};

// Supplies main with a widget application, which the message boxes need. The moc output is
// included below because a class with Q_OBJECT is defined in this source file.
QTEST_MAIN(TestQmlGameSelection)
#include "tst_qmlgameselection.moc"
