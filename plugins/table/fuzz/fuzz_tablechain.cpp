// Feeds one table window a session of server packets: a table information
// "TBIN" first, then in-game packets (wrapped as the server wraps them, and
// the unwrapped waiting-list answers), the window's own answers, other
// tables' packets, play-money and tournament-standing packets. The engine's
// queue is worked off after every packet, as its timer would.
//
// Input: a list of records, each one kind byte, a 16-bit little-endian length
// and that many bytes (a record cut short by the input's end takes what is
// left). Kinds (low four bits):
//   0 in-game or answer packet of this table: tag and payload, wrapped here
//   1 the same for table 0 (any table)
//   2 the same for another table: refused, nothing may change
//   3 raw bytes, as they came (unwrapped answers, garbage)
//   4 a whole table information built from the record (FuzzTableInfo below)
//   5 the same, then damaged: cut at, or a byte flipped at, a place the
//     record's last bytes give
//   6 a play-money answer of group "CASH" (tag at 0)
//   7 my tournament standing "CTIR" (tag at 0)
//   8 a stored hand-history record (the 928 bytes), read back as the
//     hand-history store's row; a record taken writes back the same bytes
//   9 a reserved-seat offer "SRSV" (tag at 0) to the plug-in object, in
//     group "GLOB" (low bit of the kind byte's high half clear) or "PKRT"
// Everything else is one more kind 0.
//
// Checked after every record, besides "no crash":
//   - no money wraps: a pot-winner, returned-chips or bad-beat record never
//     leaves a seat's stack or winnings below what it was, the rake only
//     grows with chips into the pots, and the total pot is never below a pot;
//   - no seat index at or above the seat count is written: such seats keep
//     what they held, unless it is emptied (a game start's ten fixed seat
//     records aside), and my, the current and the dealer's seat stay inside
//     the table;
//   - a refused table information leaves the model, the engine, the queue
//     and the scene as they were;
//   - a packet of another table changes nothing;
//   - a reserved-seat offer opens one dialog when it is whole and none when
//     it is short, and sends nothing.
//
// Message boxes are recorded, never made as windows; outside the scene mode
// so is what the window asks of its buy-in and rebuy dialogs (the window's
// decision is what runs). With KV_FUZZ_SCENE=1 in the environment the window
// is shown, so every table information builds the scene and the engine's
// signals reach its elements (dealing, chips, pots, player boxes), and the
// dialogs are made; that mode is much slower. It paints the window after
// every input only with KV_FUZZ_PAINT=1 as well.
#include "CChatDataModel.h"
#include "CEvent.h"
#include "CGameInterface.h"
#include "CGameModel.h"
#include "CHandHistoryModel.h"
#include "CHandHistoryReader.h"
#include "CMessageBox.h"
#include "CPlayerModel.h"
#include "CPokerTableInterface.h"
#include "CReservedSeatDlgController.h"
#include "CSettings.h"
#include "CSoundManager.h"
#include "CTableDialogController.h"
#include "CTableDialogViewController.h"
#include "CTableFixture.h"
#include "CTableMainWindowController.h"
#include "CTableCustomView.h"
#include "CCustomScene.h"
#include "CCustomViewManager.h"
#include "CDeckCut.h"
#include "CPokerTableConfig.h"
#include "Themes.h"
#include "CUserInfo.h"
#include "BuyInRecords.h"
#include "CWireReader.h"
#include "CWireWriter.h"
#include "EnginePackets.h"
#include "FuzzSupport.h"
#include "GameDefines.h"
#include "GlobalsTexts.h"
#include "FuzzBoxes.h"
#include "TableDialogSeam.h"
#include "TableInformation.h"
#include "Tags.h"

#include <QCoreApplication>
#include <QPointer>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <type_traits>
#include <vector>

using EnginePackets::TagAt;
using FuzzSupport::Fail;

namespace {

constexpr quint32 TableID = 1001;
constexpr quint32 OtherTableID = 1002;
const char MyNickname[] = "Fuzzer";
// Records beyond this are not read: longer sessions only slow the search.
constexpr int MaxRecords = 64;
// The queue is worked off one packet per turn; a handler that queues more
// must still come to an end.
constexpr int MaxQueueTurns = 256;

// Names the packet a seat check failed after.
[[noreturn]] void FailAfter(const char* what, quint32 tag, int record)
{
    QByteArray name(reinterpret_cast<const char*>(&tag), 4);
    for (char c : name) {
        if (c < '0' || c > 'Z')
            name = "other";
    }
    const QByteArray message = QByteArray(what) + " after " + name;
    Fail(message.constData(), record);
}

// KV_FUZZ_TRACE=1 names every record of a replayed input, for triage.
bool Tracing()
{
    static const bool on = qgetenv("KV_FUZZ_TRACE") == "1";
    return on;
}

bool SceneMode()
{
    static const bool on = qgetenv("KV_FUZZ_SCENE") == "1";
    return on;
}

// The scene mode paints its window after every input only with
// KV_FUZZ_PAINT=1 (the replay of the committed corpus does): the paint read
// nothing the checks look at and was a sixth of an input's time.
bool Painting()
{
    static const bool on = qgetenv("KV_FUZZ_PAINT") == "1";
    return on;
}

// Everything the checks compare about one seat.
struct SSeat
{
    const CPlayerModel* player = nullptr;
    quint32 money = 0;
    quint32 bet = 0;
    quint32 won = 0;
    quint32 state = 0;
    quint32 bounty = 0;
    std::array<quint8, CGameModel::MaxPlayerCards> cards = {};

    bool operator==(const SSeat& o) const
    {
        return player == o.player && money == o.money && bet == o.bet && won == o.won && state == o.state &&
               bounty == o.bounty && cards == o.cards;
    }
    bool operator!=(const SSeat& o) const { return !(*this == o); }
};

struct SSnapshot
{
    quint8 seatCount = 0;
    quint8 mine = CGameModel::NoSeat;
    quint8 current = CGameModel::NoSeat;
    quint8 dealer = CGameModel::NoSeat;
    quint32 rake = 0;
    std::array<SSeat, CGameModel::MaxSeats> seats = {};
};

SSnapshot Snap(const CGameModel* m)
{
    SSnapshot s;
    if (!m)
        return s;
    s.seatCount = m->GetSeatCount();
    s.mine = m->GetMyPlayer();
    s.current = m->GetCurrentPlayer();
    s.dealer = m->GetDealerChipPlayer();
    s.rake = m->GetRake();
    for (quint8 i = 0; i < CGameModel::MaxSeats; ++i) {
        SSeat& seat = s.seats[i];
        seat.player = m->GetPlayer(i);
        seat.money = m->GetPlayerMoney(i);
        seat.bet = m->GetPlayerBet(i);
        seat.won = m->GetPlayerWonMoney(i);
        seat.state = quint32(m->GetPlayerState(i));
        seat.bounty = m->GetPlayerBounty(i);
        for (quint8 c = 0; c < CGameModel::MaxPlayerCards; ++c)
            seat.cards[c] = m->GetPlayerCard(i, c);
    }
    return s;
}

// What an emptied seat holds, taken from a model nobody wrote to.
const SSeat& EmptySeat()
{
    static const SSeat empty = [] {
        CGameModel fresh(TableID);
        return Snap(&fresh).seats[0];
    }();
    return empty;
}

bool InsideOrNone(quint8 seat, quint8 seatCount)
{
    return seat == CGameModel::NoSeat || seat < seatCount;
}

// The window as the checks see it: model, engine, queue and scene.
struct SWindowState
{
    const CGameModel* model = nullptr;
    const CGameInterface* engine = nullptr;
    int queued = 0;
    const CTableDialogController* dialog = nullptr;
    const void* view = nullptr;
    // The scene's elements and animations: a count of all its graphics items
    // sorted them all, a tenth of a scene-mode input.
    int sceneElements = -1;
    int sceneAnimations = -1;
    QString description;
};

SWindowState WindowState(CTableMainWindowController* w, bool describe)
{
    SWindowState s;
    s.model = w->GetGameModel();
    s.engine = w->GetGameEngine();
    s.queued = s.engine ? s.engine->GetQueuedPacketCount() : 0;
    CTableDialogController* pDialog = w->GetTableDialogController();
    s.dialog = pDialog;
    if (pDialog && pDialog->HasViewController()) {
        CTableCustomView* pView = pDialog->GetViewController()->GetView();
        s.view = pView;
        if (CCustomScene* pScene = pView ? pView->GetScene() : nullptr) {
            s.sceneElements = pScene->GetRegisteredItems().size();
            s.sceneAnimations = pScene->GetRegisteredAnimations().size();
        }
    }
    if (describe && s.model)
        s.description = DescribeModel(*s.model);
    return s;
}

bool operator==(const SWindowState& a, const SWindowState& b)
{
    return a.model == b.model && a.engine == b.engine && a.queued == b.queued && a.dialog == b.dialog &&
           a.view == b.view && a.sceneElements == b.sceneElements && a.sceneAnimations == b.sceneAnimations &&
           a.description == b.description;
}

// A whole table information from a record; fields the record lacks are zero.
// Layout of the record: game (index into the factory's games), seat count,
// occupied seats (16-bit mask), my seat, table type, money type, limit,
// game state (16), dealer, current player, current time, small and big blind
// (32 each), game id (32), configuration bits (32), table card count and
// cards, pot count and amounts (32 each), then per seat: money (32), state
// (16), bet (32), card count and cards.
QByteArray FuzzTableInfo(CWireReader& r, quint32 tableId)
{
    static const char tableTypes[] = {'N', 'P', 'R', 'T', 'S'};
    static const char moneyTypes[] = {'R', 'P', 'E', 'T', 'S'};
    static const char limits[] = {'N', 'P', 'F'};

    // Every game type of the factory, and one code nobody knows.
    char game[4] = {'X', 'X', 'X', 'X'};
    const int gameIndex = r.ReadU8() % (GlobalDefines::GT_5CARD + 1);
    if (gameIndex > 0)
        Globals::GetGameType(GlobalDefines::GameType(gameIndex), game);
    const quint8 seatCount = quint8(1 + r.ReadU8() % CGameModel::MaxSeats);
    const quint16 occupied = r.ReadU16();
    const quint8 mySeat = r.ReadU8();
    const char tableType = tableTypes[r.ReadU8() % sizeof tableTypes];
    const char moneyType = moneyTypes[r.ReadU8() % sizeof moneyTypes];
    const char limit = limits[r.ReadU8() % sizeof limits];
    const quint16 gameState = r.ReadU16();
    const quint8 dealer = r.ReadU8();
    const quint8 current = r.ReadU8();
    const quint8 currentTime = r.ReadU8();
    const quint32 smallBlind = r.ReadU32();
    const quint32 bigBlind = r.ReadU32();
    const quint32 gameId = r.ReadU32();
    const quint32 configBits = r.ReadU32();

    CWireWriter w;
    w.WriteTag("TMSG").WriteU32(tableId).WriteTag("TBIN");
    w.WriteLatin1Fixed(QStringLiteral("Fuzz Table"), 20);
    w.WriteU8(quint8(limit)).WriteU8(quint8(tableType)).WriteU8(quint8(moneyType));
    w.WriteBytes(game, 4);
    w.WriteU16(gameState).WriteU8(seatCount);
    w.WriteU8(current == CGameModel::NoSeat ? current : quint8(current % seatCount)).WriteU8(currentTime);
    w.WriteU8(dealer == CGameModel::NoSeat ? dealer : quint8(dealer % seatCount));
    w.WriteU32(smallBlind).WriteU32(bigBlind).WriteU32(smallBlind).WriteU32(bigBlind);
    w.WriteU32(gameId).WriteU32(gameId ^ 0x5A5A);
    for (int i = 0; i < CGameModel::MaxMoveTimes; ++i)
        w.WriteU8(quint8(5 + i));
    w.WriteU8(0).WriteU8(4).WriteZeros(3);
    w.WriteU8(2).WriteU32(bigBlind).WriteU32(bigBlind * 2u);

    const quint8 tableCards = quint8(r.ReadU8() % (CGameModel::MaxTableCards + 1));
    w.WriteTag("TCDS").WriteU8(tableCards);
    for (int i = 0; i < tableCards; ++i)
        w.WriteU8(r.ReadU8());
    const quint8 pots = quint8(r.ReadU8() % (CGameModel::MaxPots + 1));
    QByteArray potBytes;
    for (int i = 0; i < pots; ++i)
        potBytes += CWireWriter().WriteU32(r.ReadU32()).WriteU32(0).Data();

    w.WriteTag("PLYS").WriteU8(seatCount);
    for (quint8 seat = 0; seat < seatCount; ++seat) {
        const bool taken = occupied & (1u << seat);
        const bool mine = seat == mySeat;
        const QString nickname = mine ? QLatin1String(MyNickname)
                                 : taken ? QStringLiteral("player%1").arg(seat)
                                         : QString();
        const quint32 money = r.ReadU32();
        const quint16 state = r.ReadU16();
        const quint32 bet = r.ReadU32();
        const quint8 cardCount = quint8(r.ReadU8() % (CGameModel::MaxPlayerCards + 1));
        w.WriteTag("PLYR").WriteLatin1Fixed(nickname, 12).WriteLatin1Fixed(QStringLiteral("info"), 40);
        w.WriteU8(seat & 1).WriteU16(seat).WriteU8(0);
        w.WriteU32(money).WriteU16(nickname.isEmpty() ? 0 : state).WriteU16(3).WriteU16(0);
        w.WriteU32(bet).WriteU8(cardCount);
        for (int c = 0; c < cardCount; ++c)
            w.WriteU8(r.ReadU8());
    }
    w.WriteTag("POTS").WriteU8(pots).WriteBytes(potBytes);
    w.WriteTag("PICS");
    for (int seat = 0; seat < CGameModel::MaxSeats; ++seat)
        w.WriteU32(0);
    w.WriteTag("RATS");
    for (int seat = 0; seat < CGameModel::MaxSeats; ++seat)
        w.WriteU8(quint8(seat % 4));
    w.WriteU32(configBits).WriteU32(0).WriteU32(0).WriteU32(0).WriteU8(0);
    w.WriteU32(0).WriteU32(0);
    for (int seat = 0; seat < CGameModel::MaxSeats; ++seat)
        w.WriteU8(0);
    for (int seat = 0; seat < CGameModel::MaxSeats; ++seat)
        w.WriteU32(0);
    return w.Data();
}

// Cuts the packet or flips one byte of it, at a place the record's last
// three bytes give.
QByteArray Damage(QByteArray packet, const QByteArray& record)
{
    if (record.size() < 3 || packet.isEmpty())
        return packet.left(packet.size() - 1);
    const quint8 how = quint8(record.at(record.size() - 3));
    const int at = (quint8(record.at(record.size() - 2)) | quint8(record.at(record.size() - 1)) << 8) % packet.size();
    if (how & 1)
        return packet.left(at);
    packet[at] = char(packet.at(at) ^ char(how | 1));
    return packet;
}

// A wrapped packet the window reads: its table's or any table's (0).
bool ForThisTable(const QByteArray& packet)
{
    CWireReader r(packet);
    r.Skip(4);
    const quint32 tableId = r.ReadU32();
    return r.IsOk() && (tableId == 0 || tableId == TableID);
}

QByteArray Wrapped(quint32 tableId, const QByteArray& inner)
{
    return CWireWriter().WriteTag("TMSG").WriteU32(tableId).WriteBytes(inner).Data();
}


// What the window asked of its buy-in and rebuy dialogs, when they are not
// made (all but the scene mode).
int& DialogRequests()
{
    static int s_requests = 0;
    return s_requests;
}

void RecordDialog(CTableMainWindowController*, CTableMainWindowController::EDialogRequest, const QByteArray&)
{
    ++DialogRequests();
}

struct SFuzzer
{
    std::unique_ptr<CTableTestEnvironment> environment;
    CTableMainWindowController* window = nullptr;

    SFuzzer()
    {
        environment = std::make_unique<CTableTestEnvironment>();
        if (!environment->IsValid())
            Fail("no test installation", -1);
        CSettings::GetInstance()->SetThemePokerTable(1, nullptr, false);
        // Every sound opens an audio device: the handlers run, nothing plays.
        CSettings::GetInstance()->SetSoundsEnabled(false, nullptr, false);
        CUserInfo::GetInstance()->SetLoggedIn(QLatin1String(MyNickname));
        FuzzBoxes::Install();
        // The scene mode is the whole client: its dialogs are made too.
        if (!SceneMode())
            TableDialogSeam::SetOpener(&RecordDialog);
        window = CTableMainWindowController::GetInstance(TableID);
        if (SceneMode()) {
            window->ShowWindow(true);
            // The theme and the scene load through posted events: here, not in
            // the first input's time.
            QCoreApplication::processEvents();
            QCoreApplication::sendPostedEvents();
        }
        // The first speech of a process makes the sound channels' media
        // players, which took seconds on a loaded machine and made the input
        // that met it a slow one: here, before any input.
        CSoundManager::GetInstance();
        // The first table of each size reads its layout and pictures: also
        // here, so that every input meets the same warm caches.
        for (int seats = 1; seats <= CGameModel::MaxSeats; ++seats) {
            const QByteArray record = CWireWriter().WriteU8(1).WriteU8(quint8(seats - 1)).WriteU16(0xFFFF)
                                          .WriteU8(CGameModel::NoSeat).Data();
            CWireReader spec(record);
            window->ProcessPacket(FuzzTableInfo(spec, TableID));
            Tidy();
        }
        // A view keeps the layouts of its last few seat counts; the inputs
        // change the count all the time, and each count's layout dropped
        // was read and parsed again. Held here, all ten stay.
        if (SceneMode()) {
            HoldLayouts();
            // The theme kinds made on the way reload on the next turn: that
            // turn is here, not in the first input.
            QCoreApplication::processEvents();
            if (!Painting())
                FuzzSupport::SkipPaints();
        }
    }

    void HoldLayouts()
    {
        CTableDialogController* pDialog = window->GetTableDialogController();
        CTableCustomView* pView = pDialog && pDialog->HasViewController() ? pDialog->GetViewController()->GetView()
                                                                          : nullptr;
        if (!pView)
            return;
        const CPokerTableConfig::SSubTheme* subTheme = CPokerTableConfig::GetInstance()->GetSubTheme(-1);
        for (quint8 seats = 1; seats <= CGameModel::MaxSeats; ++seats) {
            CGameModel model(TableID);
            model.SetSeatCount(seats);
            auto* pManager = new CCustomViewManager(nullptr, Themes::PokerTable(), pView->GetViewName(),
                                                    CTableDialogViewController::VariableElements(
                                                        &model, subTheme ? subTheme->strElementId : QString()));
            pManager->Init();
            pManager->GetCustomViewData(pView->size());
            layouts.push_back(pManager);
        }
    }

    std::vector<CCustomViewManager*> layouts;

    void WorkOffQueue()
    {
        for (int turn = 0; turn < MaxQueueTurns; ++turn) {
            CGameInterface* pEngine = window->GetGameEngine();
            if (!pEngine || pEngine->GetQueuedPacketCount() == 0)
                return;
            pEngine->slot_GamePacketQueueTimer();
        }
    }

    // What one input leaves behind that the next would see: boxes, the
    // chat's games. The window itself stays (making it costs more than most
    // inputs): the next input's opening table information gives it a new
    // model and engine, as a refreshed table does. The table's hand history
    // stays, as it does over table informations in the client (it holds the
    // last hands only, and it would come back from the store anyway), and the
    // statistics' counts go on adding up; so do the buy-in and rebuy dialogs
    // of the scene mode, which the next offer reuses or replaces.
    void Tidy()
    {
        FuzzBoxes::DeleteAll();
        if (SceneMode()) {
            // A deck cut panel goes by its own timer or a later cut, which no
            // input waits for: left up, every table information of every
            // later input made it anew (a fourteenth of a scene input).
            CTableDialogController* pDialog = window->GetTableDialogController();
            if (pDialog && pDialog->HasViewController()) {
                for (CDeckCut* pDeckCut : pDialog->GetViewController()->findChildren<CDeckCut*>())
                    pDeckCut->deleteLater();
            }
            QCoreApplication::processEvents();
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        CChatDataModel::GetInstance(TableID)->GetGameHistory().clear();
    }
};

SFuzzer& Fuzzer()
{
    static SFuzzer s_fuzzer;
    return s_fuzzer;
}

void CheckMoney(const SSnapshot& before, const SSnapshot& after, quint32 tag, const CGameModel* m, int record)
{
    if (m) {
        const quint32 total = m->GetTotalPot();
        for (quint8 pot = 0; pot < m->GetPotCount() && pot < CGameModel::MaxPots; ++pot) {
            if (total < m->GetPot(pot))
                Fail("the total pot is below one of its pots", record);
        }
    }
    const bool adds = tag == KvTag("PWIN") || tag == KvTag("CR2P") || tag == KvTag("NBBR");
    if (adds && before.seatCount == after.seatCount) {
        for (int seat = 0; seat < CGameModel::MaxSeats; ++seat) {
            const SSeat& b = before.seats[seat];
            const SSeat& a = after.seats[seat];
            if (b.player != a.player)
                continue;
            if (a.money < b.money)
                Fail("a stack wrapped", record);
            if (tag != KvTag("CR2P") && a.won < b.won)
                Fail("winnings wrapped", record);
        }
    }
    if (tag == KvTag("CH2P") && after.rake < before.rake)
        Fail("the rake wrapped", record);
}

void CheckSeats(const SSnapshot& before, const SSnapshot& after, quint32 tag, int record)
{
    const quint8 count = std::min(before.seatCount, after.seatCount);
    for (int seat = count; seat < CGameModel::MaxSeats; ++seat) {
        const SSeat& b = before.seats[seat];
        SSeat a = after.seats[seat];
        // A game start carries a state and a stack for each of the ten seats
        // by its layout, whatever the seat count, and clears every seat's
        // cards, bet and winnings for the new hand: no index from the wire.
        // Chips going into the pots empty every seat's bet.
        if (tag == KvTag("CH2P") && a.bet == 0)
            a.bet = b.bet;
        if (tag == KvTag("GBGN")) {
            a.state = b.state;
            a.money = b.money;
            a.bet = b.bet;
            a.won = b.won;
            a.cards = b.cards;
        }
        if (a != b && a != EmptySeat()) {
            std::fprintf(stderr, "seat %d of %d: money %u>%u bet %u>%u won %u>%u state %x>%x bounty %u>%u player %d>%d\n",
                         seat, int(after.seatCount), b.money, a.money, b.bet, a.bet, b.won, a.won, b.state, a.state,
                         b.bounty, a.bounty, b.player != nullptr, a.player != nullptr);
            FailAfter("a seat outside the table was written", tag, record);
        }
    }
    const auto outside = [&after](quint8 seatBefore, quint8 seatAfter) {
        return seatAfter != seatBefore && !InsideOrNone(seatAfter, after.seatCount);
    };
    if (outside(before.mine, after.mine))
        FailAfter("my seat was set outside the table", tag, record);
    if (outside(before.current, after.current))
        FailAfter("the current seat was set outside the table", tag, record);
    if (outside(before.dealer, after.dealer))
        FailAfter("the dealer's seat was set outside the table", tag, record);
}

// A table information the window took: nothing outside its seat count.
void CheckInstalled(const CGameModel* m, int record)
{
    if (!m)
        return;
    const SSnapshot s = Snap(m);
    for (int seat = s.seatCount; seat < CGameModel::MaxSeats; ++seat) {
        if (s.seats[seat] != EmptySeat())
            Fail("a table information filled a seat outside the table", record);
    }
    if (!InsideOrNone(s.mine, s.seatCount))
        Fail("a table information set my seat outside the table", record);
    if (!InsideOrNone(s.current, s.seatCount) || !InsideOrNone(s.dealer, s.seatCount))
        Fail("a table information set the current or dealer's seat outside the table", record);
}

} // namespace

// Every input makes and drops a window's worth of small objects: with the
// default quarantine (256 MB of freed memory held back) each allocation took
// fresh pages, and with memory handed back to the system the pages faulted
// in again; a third of the chain's time. 64 MB still holds what an input
// frees. ASAN_OPTIONS given at the start still win.
extern "C" const char* __asan_default_options()
{
    return "quarantine_size_mb=64:allocator_release_to_os_interval_ms=-1";
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    // Both modes reach over 20,000 coverage features, none run often enough
    // to leave the entropic schedule's count of rare ones: in a replay of the
    // scene corpus that count cost nearly as much as the inputs. Off, as
    // scripts/fuzz runs it, unless the command line says otherwise (the
    // later flag wins). libFuzzer reads its flags after this call.
    static char s_entropic[] = "-entropic=0";
    static std::vector<char*> s_args;
    if (*argc >= 1) {
        s_args.assign(*argv, *argv + *argc);
        s_args.insert(s_args.begin() + 1, s_entropic);
        s_args.push_back(nullptr);
        *argc = int(s_args.size()) - 1;
        *argv = s_args.data();
    }
    // The installation, the theme and the window are made once.
    FuzzSupport::Initialize("fuzz_tablechain", *argv, [] { Fuzzer(); });
    return 0;
}

// The record's padding: the bytes the writer zeroes and the reader skips.
// Every field written as all ones leaves only the padding at zero.
const QByteArray& StoredHandFields()
{
    static const QByteArray fields = [] {
        static_assert(std::is_trivially_copyable<CHandHistoryModel::SHandHistoryGame>::value, "a plain record");
        CHandHistoryModel::SHandHistoryGame all;
        std::memset(&all, 0xFF, sizeof all);
        return CHandHistoryReader::ToBytes(all);
    }();
    return fields;
}

// A stored hand is outside input: the row reader refuses what it cannot take
// whole, and what it takes is what the record says, field by field (what
// another writer left in the padding is not part of the hand).
void CheckStoredHand(const QByteArray& bytes, int record)
{
    const QHash<QString, QVariant> row{
        {QStringLiteral("PHH_iGameID"), QStringLiteral("1")},
        {QStringLiteral("PHH_iHistoryVersion"), QStringLiteral("1")},
        {QStringLiteral("PHH_cHistoryText"), QString()},
        {QStringLiteral("PHH_cHistoryData"), QString::fromLatin1(bytes.toBase64())}};
    CHandHistoryModel::SHandHistoryInfo hand;
    if (!CHandHistoryModel::HandFromRow(row, hand))
        return;
    const QByteArray again = CHandHistoryReader::ToBytes(hand.record);
    const QByteArray& fields = StoredHandFields();
    if (again.size() != bytes.size() || fields.size() != bytes.size())
        Fail("a stored hand read back has another size", record);
    for (int i = 0; i < bytes.size(); ++i) {
        if (fields[i] != 0 && again[i] != bytes[i])
            Fail("a stored hand read back differs from its bytes", record);
    }
}

// An offer read whole opens one dialog, a short one none; neither sends
// anything until the player answers. A plug-in object of its own for each:
// the table window's packets keep going nowhere. While it lives it is the
// plug-in the windows send through, so what the shown table window sends
// meanwhile (its own packets, not the offer's) passes it too: the offer's
// answers are the waiting-list leave and the connect request for its table.
void CheckReservedSeat(const QByteArray& bytes, const char* group, int record)
{
    CPokerTableInterface plugin;
    QList<CEvent> sent;
    QObject::connect(&plugin, &CPluginInterfaceFunctions::signal_SendEvent, [&sent](CEvent e) { sent.append(e); });
    plugin.ReceiveEvent(CEvent(group, "SRSV", 0, 0, bytes));
    const QList<CReservedSeatDlgController*> dialogs = plugin.GetReservedSeatDialogs();
    const bool whole = bytes.startsWith("SRSV") && bytes.size() >= CPokerTableInterface::ReservedSeatRecordSize;
    if (dialogs.size() != (whole ? 1 : 0))
        Fail("a reserved-seat offer opened the wrong number of dialogs", record);
    BuyInRecords::SReservedSeatOffer offer;
    const bool read = BuyInRecords::Read(bytes, offer);
    for (const CEvent& e : sent) {
        const QByteArray tag = e.data.left(4);
        if (tag == "RLWL" || tag == "RQTC" || (read && e.targetID == offer.tableId)) {
            std::fprintf(stderr, "fuzz_tablechain: sent %s for table %u\n", tag.constData(), e.targetID);
            Fail("a reserved-seat offer sent something by itself", record);
        }
        // Rare; named so that a campaign's log shows what the window sent.
        std::fprintf(stderr, "fuzz_tablechain: a window sent %s for table %u beside an offer\n", tag.constData(),
                     e.targetID);
    }
    for (const CReservedSeatDlgController* pDialog : dialogs) {
        if (pDialog->GetReservedSeat() != CGameModel::NoSeat && pDialog->GetReservedSeat() >= CGameModel::MaxSeats)
            Fail("a reserved-seat dialog holds a seat no table has", record);
    }
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    SFuzzer& fuzzer = Fuzzer();
    CTableMainWindowController* w = fuzzer.window;
    CWireReader input = FuzzSupport::Input(data, size);

    bool installed = false;
    FuzzSupport::SRecord next;
    for (int record = 0; record < MaxRecords && FuzzSupport::NextRecord(input, next); ++record) {
        const quint8 kind = next.kind & 0x0F;
        const QByteArray& bytes = next.bytes;

        if (kind == 8) {
            CheckStoredHand(bytes, record);
            continue;
        }
        if (kind == 9) {
            CheckReservedSeat(bytes, (next.kind & 0x10) ? "PKRT" : "GLOB", record);
            // The plugin routes the offer's bytes by the table id they carry:
            // what reached the window's queue is this record's, worked off
            // here as after every other record, not in the next one's check.
            fuzzer.WorkOffQueue();
            continue;
        }
        // Every session opens with a table information the window takes.
        if (!installed && kind != 4)
            continue;

        // The packet for the window's chain; empty for the two outside it.
        QByteArray packet;
        switch (kind) {
        case 1: packet = Wrapped(0, bytes); break;
        case 2: packet = Wrapped(OtherTableID, bytes); break;
        case 3: packet = bytes; break;
        case 4:
        case 5: {
            CWireReader spec(bytes);
            packet = FuzzTableInfo(spec, TableID);
            if (kind == 5)
                packet = Damage(packet, bytes);
            break;
        }
        case 6:
        case 7: break;
        default: packet = Wrapped(TableID, bytes); break;
        }
        const quint32 tag = TagAt(packet, 8);
        const bool tableInfo = tag == KvTag("TBIN");
        // Describing the whole model costs more than most packets: only a
        // table information the parser refuses needs the picture of before.
        TableInformation::STable parsed;
        const bool refusable = tableInfo && (!ForThisTable(packet) || !TableInformation::Parse(packet, parsed));
        const SWindowState windowBefore = WindowState(w, refusable || kind == 2);
        const SSnapshot before = Snap(w->GetGameModel());

        bool taken = false;
        if (kind == 6)
            taken = w->ProcessCASHPacket(bytes);
        else if (kind == 7)
            taken = w->ProcessMyTournInfo(bytes);
        else
            taken = w->ProcessPacket(packet);
        if (kind == 4 && !taken)
            Fail("a whole table information was refused", record);
        if (Tracing()) {
            const QByteArray hex = (kind == 6 || kind == 7 ? bytes : packet).toHex();
            std::fprintf(stderr, "record %d kind %d %s: %s\n", record, int(kind), taken ? "taken" : "dropped",
                         hex.constData());
        }
        fuzzer.WorkOffQueue();

        if (kind == 2) {
            if (taken || !(WindowState(w, true) == windowBefore))
                Fail("a packet of another table changed the window", record);
            continue;
        }
        const bool newModel = w->GetGameModel() != windowBefore.model;
        if (tableInfo && !taken && !refusable)
            Fail("the window refused a table information its parser took", record);
        if (refusable && !(WindowState(w, true) == windowBefore))
            Fail("a refused table information changed the window", record);
        if (newModel && !(tableInfo && taken))
            Fail("the model was replaced without a table information", record);
        if (newModel) {
            CheckInstalled(w->GetGameModel(), record);
            installed = true;
            continue;
        }
        const SSnapshot after = Snap(w->GetGameModel());
        CheckMoney(before, after, tag, w->GetGameModel(), record);
        CheckSeats(before, after, tag, record);
    }
    fuzzer.Tidy();
    return 0;
}
