#pragma once

// Test harness of the table engine.
//
// A CTableFixture is one table as the table window holds it: the window
// controller of a table id (with its table dialog controller), a game model
// set on both, and a CTableRecorder listening to everything the engine does
// outside the model. Build packets with Packet(tag), which starts a "TMSG"
// table packet for the fixture's table with the project's packet builder
// (Bytes, testsupport/TestPacket.h), and append the fields:
//
//     CTableFixture table;                              // table 1001, 6 seats
//     table.SeatPlayer(2, "alice", 5000, GameDefines::PS_OCCUPIED | GameDefines::PS_IN_HAND);
//     table.CreateEngine(GlobalDefines::GT_HOLDEM);     // or CreateRecordingEngine()
//     table.Recorder().Clear();
//     QVERIFY(table.Feed(table.Packet("BTMV").U32(4711).U8(3)));   // queued, then worked off
//     QCOMPARE(table.Recorder().Lines(), QStringList{"DealerChanged()"});
//
// Feed() goes through the engine's queue and turns the event loop until the
// queue is empty; Handle() calls the dispatch directly. CheckPrefixes()
// hands every prefix of a packet to the dispatch and reports the first one
// that changed the model or made the engine do anything.
//
// The recorder's canonical lines, in the order things happened:
//   dialog signals  "UpdatePot(3)", "PlayerAction(2, 4, \"Bet\")" (enums as numbers, texts quoted,
//                   booleans true/false), "MoveCardsToPlayer(seat 2: 255 255 ... > 12 255 ...)",
//                   "ChipsToPot(rake 0 pots [...] money [...] bets [...] amounts [seat>pot:amount ...])",
//                   "AddChatMessage(2, \"\", KEY@AREA{#name#=value,...})" (a fixed text shows quoted)
//   packets sent    "send PKRT 2 1001 TMSG/PLMV <payload after the tag, hex>[ needlogin]"
//   hand history    "history game <game id>[ own]" (the record, text, start time and flag are in args)
//   dealer voice    "speech sound_increaseblinds", "speech winning <hand> <rank1> <rank2>"
//   table sounds    "sound sound_bet"
//   game-type hooks "hook PlayerCardsChanged(2)", "hook DealerChat(5, 255, 4711 0 0 0 0)" (with a
//                   CRecordingGame only; see CRecordingGame.h)
//   message boxes   "box KEY@AREA{...}" (the text; a fixed text shows quoted)
// Lines(kind) and SignalLines(names) filter them; Arguments(name) gives the raw values.
//
// Tests that read settings or texts keep one CTableTestEnvironment alive from
// initTestCase to cleanupTestCase.

#include "CTableRecorder.h"
#include "GameDefines.h"
#include "GlobalDefines.h"
#include "TestPacket.h"

#include <QPointer>
#include <QString>

#include <memory>

class CGameInterface;
class CGameModel;
class CRecordingGame;
class CTableDialogController;
class CTableMainWindowController;
class CTestInstallation;

// Every field of a model as text, one field per line: equal texts mean
// equal models (e.g. before and after a refused packet).
QString DescribeModel(const CGameModel& model);

// A test installation with the shipped databases, the stores open and the
// language English.
class CTableTestEnvironment
{
public:
    CTableTestEnvironment();
    ~CTableTestEnvironment();

    bool IsValid() const { return m_bValid; }

private:
    std::unique_ptr<CTestInstallation> m_pInstall;
    bool m_bValid = false;
};

class CTableFixture
{
public:
    static constexpr quint32 DefaultTableID = 1001;

    explicit CTableFixture(quint32 tableId = DefaultTableID, quint8 seatCount = 6);
    ~CTableFixture();

    CTableFixture(const CTableFixture&) = delete;
    CTableFixture& operator=(const CTableFixture&) = delete;

    quint32 TableID() const { return m_ulTableID; }
    CGameModel* Model() const { return m_pModel.get(); }
    // Null once the test closed the window.
    CTableMainWindowController* Window() const;
    CTableDialogController* Dialog() const;
    CTableRecorder& Recorder() { return *m_pRecorder; }

    // A table packet of this table: "TMSG", the table id, the inner tag.
    Bytes Packet(const char* tag) const { return TablePacket(m_ulTableID, tag); }
    static Bytes TablePacket(quint32 tableId, const char* tag);

    // Seats a player with money and state (flags of GameDefines::PlayerState).
    void SeatPlayer(quint8 seat, const QString& nickname, quint32 money, GameDefines::PlayerStates state);

    // The engine of the factory for a game type (null for a type without
    // one), with the window controller as parent, replacing any earlier one.
    CGameInterface* CreateEngine(GlobalDefines::GameType type);
    // A game that records its hook calls as "hook ..." lines (CRecordingGame.h).
    CRecordingGame* CreateRecordingEngine(quint8 maxPlayerCards = 5);
    CGameInterface* Engine() const;

    // Queues the packet and works the queue off; false when it was not taken.
    bool Feed(const QByteArray& packet);
    // Turns the event loop until the engine's queue is empty.
    bool RunQueue(int timeoutMs = 2000);
    // The packet straight to the dispatch; true when a handler ran.
    bool Handle(const QByteArray& packet);
    // Each prefix of packet (0 to size - 1 bytes) through the dispatch: the
    // first one that changed the model or was recorded, described; empty
    // when none did. The refusals' log lines are muted meanwhile.
    QString CheckPrefixes(const QByteArray& packet);

private:
    quint32 m_ulTableID;
    std::unique_ptr<CGameModel> m_pModel;
    // A test may close the window itself.
    QPointer<CTableMainWindowController> m_pWindow;
    std::unique_ptr<CTableRecorder> m_pRecorder;
    QPointer<CGameInterface> m_pEngine;
};
