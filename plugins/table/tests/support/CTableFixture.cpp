/*
 * Builds the world a table test runs in, drives packets through it and describes the outcome. The
 * environment sets up the installation, stores and language; a table fixture then joins a game
 * model, the table's window and a recorder, and an engine is added on request. Packets reach the
 * engine through its queue with Feed() or directly with Handle(). DescribeModel() turns the model
 * into text, which CheckPrefixes() compares to show that a truncated packet changed nothing.
 * Teardown order matters throughout, because these objects hold plain pointers to one another.
 */
#include "CTableFixture.h"

#include "CConfig.h"
#include "CGameFactory.h"
#include "CGameInterface.h"
#include "CGameModel.h"
#include "CHandHistoryModel.h"
#include "CPlayerModel.h"
#include "CRecordingGame.h"
#include "CSecretStore.h"
#include "CSettings.h"
#include "CTableDialogController.h"
#include "CTableMainWindowController.h"
#include "CTestInstallation.h"
#include "CTestStores.h"
#include "CTranslation.h"
#include "SignalHelpers.h"

#include <QCoreApplication>
#include <QLoggingCategory>

// m_bValid is set last, so a failed installation or store leaves the constructor early without it.
// Callers have to check IsValid() before they build a table.
CTableTestEnvironment::CTableTestEnvironment() : m_pInstall(new CTestInstallation)
{
    if (!m_pInstall->IsValid())
        return;
    // Chosen ahead of OpenAll(), so the memory backend is already in place while the stores open.
    CSecretStore::GetInstance()->SetBackend(CSecretStore::eMemory);
    if (!TestStores::OpenAll())
        return;
    // 2 is the language id that TableOptionsTest calls English.
    CSettings::GetInstance()->SetSelectedLanguage(2, nullptr, false);
    m_bValid = true;
}

CTableTestEnvironment::~CTableTestEnvironment()
{
    // Takes things down in the reverse of their setup: the singletons first, then the events they
    // may have left pending, then the stores, and last the installation. Closing the stores
    // earlier would let a late event run against closed databases.
    CTranslation::DestroyInstance();
    CSettings::DestroyInstance();
    CConfig::DestroyInstance();
    SpinEventLoop();
    TestStores::CloseAll();
    m_pInstall.reset();
}

// The model belongs to the fixture, but the window comes from a registry keyed by table id, so two
// fixtures alive at once need different ids.
CTableFixture::CTableFixture(quint32 tableId, quint8 seatCount)
    : m_ulTableID(tableId), m_pModel(new CGameModel(tableId))
{
    m_pModel->SetSeatCount(seatCount);
    m_pWindow = CTableMainWindowController::GetInstance(tableId);
    m_pWindow->SetGameModel(m_pModel.get());
    // Created after the model is installed, so nothing the window signals during that step appears
    // among the test's records.
    m_pRecorder.reset(new CTableRecorder(m_pWindow));
}

CTableFixture::~CTableFixture()
{
    // The engine goes first because it was given the window, the dialog and the model, and a
    // recording engine also writes to the recorder released next.
    delete m_pEngine.data();
    m_pRecorder.reset();
    // The window may already be gone, as the registry owns it. If it lives, it must let go of the
    // model before the fixture frees it.
    if (m_pWindow)
        m_pWindow->SetGameModel(nullptr);
    CTableMainWindowController::DestroyInstance(m_ulTableID);
    // The registry defers the deletion; let it happen while the model lives.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Hand histories are also kept per table id; without this a later fixture with the same id
    // would meet this one's history.
    CHandHistoryModel::DestroyInstance(m_ulTableID);
}

CTableMainWindowController* CTableFixture::Window() const
{
    return m_pWindow.data();
}

CTableDialogController* CTableFixture::Dialog() const
{
    // Needs a living window, since the pointer is followed without a check.
    return m_pWindow->GetTableDialogController();
}

// Starts a table packet with the marker, the table id and the message's own tag; the caller
// appends the body to the returned bytes.
Bytes CTableFixture::TablePacket(quint32 tableId, const char* tag)
{
    Bytes bytes;
    bytes.Tag("TMSG").U32(tableId).Tag(tag);
    return bytes;
}

// Writes straight to the model, with no packet or engine involved, so it also works before an
// engine exists.
void CTableFixture::SeatPlayer(quint8 seat, const QString& nickname, quint32 money, GameDefines::PlayerStates state)
{
    m_pModel->SetPlayer(seat, nickname);
    m_pModel->SetPlayerMoney(seat, money);
    m_pModel->SetPlayerState(seat, state);
}

CGameInterface* CTableFixture::CreateEngine(GlobalDefines::GameType type)
{
    // The old engine is deleted before the new one is made, so two never work on the same model.
    // The fixture keeps ownership of the one returned.
    delete m_pEngine.data();
    m_pEngine = CGameFactory::CreateGameInstance(type, m_pWindow, Dialog(), m_pModel.get());
    return m_pEngine.data();
}

CRecordingGame* CTableFixture::CreateRecordingEngine(quint8 maxPlayerCards)
{
    delete m_pEngine.data();
    // Hooks and window events go to the same recorder, so a test can check their order relative to
    // each other. The concrete type is returned to let the test set the hooks' answers.
    CRecordingGame* pGame = new CRecordingGame(m_pWindow, Dialog(), m_pModel.get(), m_pRecorder.get(), maxPlayerCards);
    m_pEngine = pGame;
    return pGame;
}

CGameInterface* CTableFixture::Engine() const
{
    return m_pEngine.data();
}

// Takes the queued path and runs the event loop. False means that there is no engine, that it
// refused the packet, or that the queue did not empty in time.
bool CTableFixture::Feed(const QByteArray& packet)
{
    if (!m_pEngine || !m_pEngine->AddGamePacket(packet))
        return false;
    return RunQueue();
}

bool CTableFixture::RunQueue(int timeoutMs)
{
    // The engine is looked up again at each check, because handling a packet may delete it; a
    // missing engine counts as an empty queue.
    return WaitUntil([this]() { return !m_pEngine || m_pEngine->GetQueuedPacketCount() == 0; }, timeoutMs);
}

// Bypasses the queue: the packet is handled before this returns, and the result is the engine's
// own answer, or false without an engine.
bool CTableFixture::Handle(const QByteArray& packet)
{
    return m_pEngine && m_pEngine->ProcessGamePacket(packet);
}

// Returns an empty string when no shortened form of the packet leaves a trace, otherwise the first
// failure. A packet of 12 bytes is tried at lengths 0 to 11, never whole. The engine's return
// value is ignored; only new records and model changes count.
QString CTableFixture::CheckPrefixes(const QByteArray& packet)
{
    if (!m_pEngine)
        return QStringLiteral("no engine");
    // Cut packets can make the engine warn at each length, so its warnings are silenced for the
    // loop. A failure ends the loop by its condition instead of returning, so the rules are always
    // reset below.
    QLoggingCategory::setFilterRules(QStringLiteral("kestrova.table.engine.warning=false"));
    QString failure;
    for (int length = 0; length < packet.size() && failure.isEmpty(); ++length) {
        const QString before = DescribeModel(*m_pModel);
        // The old count is also the index of the first new record: with 5 records before, at(5) is
        // the line reported.
        const int records = m_pRecorder->Records().size();
        m_pEngine->ProcessGamePacket(packet.left(length));
        if (m_pRecorder->Records().size() != records)
            failure = QStringLiteral("prefix of %1 bytes: %2").arg(length).arg(m_pRecorder->Records().at(records).line);
        else if (DescribeModel(*m_pModel) != before)
            failure = QStringLiteral("prefix of %1 bytes changed the model").arg(length);
    }
    // Clears all rules set through this call, including those a test set earlier.
    QLoggingCategory::setFilterRules(QString());
    return failure;
}

// Writes the model as "name=value" entries for comparing two states. A model value not listed here
// can change without CheckPrefixes() noticing, so new model fields need an entry.
QString DescribeModel(const CGameModel& m)
{
    using namespace GameDefines;
    QStringList out;
    auto add = [&out](const char* name, const QVariant& v) {
        out << QLatin1String(name) + QLatin1Char('=') + v.toString();
    };
    add("table", m.GetTableID());
    add("beamBreak", m.IsBeamBreak());
    add("tournament", m.GetTournamentID());
    add("tournamentLevelByte", m.GetCurrentTournamentLevel());
    add("my", m.GetMyPlayer());
    add("waitingList", m.GetWaitingListPosition());
    add("dealer", m.GetDealerChipPlayer());
    add("seats", m.GetSeatCount());
    add("maxBetCap", m.GetMaxBetCap());
    add("currentBetCap", m.GetCurrentBetCap());
    add("name", m.GetTableName());
    add("limit", int(m.GetLimitType()));
    add("tableType", int(m.GetTableType()));
    add("money", int(m.GetMoneyType()));
    add("jackpotMoney", int(m.GetJackpotMoneyType()));
    add("game", int(m.GetGameType()));
    add("state", int(m.GetGameState()));
    add("current", m.GetCurrentPlayer());
    add("currentTime", m.GetCurrentPlayerTime());
    add("currentMaxTime", m.GetCurrentPlayerMaxTime());
    const quint32 stakes[] = {m.GetStakesLow(),      m.GetStakesHigh(),   m.GetSmallBlind(),    m.GetBigBlind(),
                              m.GetAnte(),           m.GetBringIn(),      m.GetNextStakesLow(), m.GetNextStakesHigh(),
                              m.GetNextSmallBlind(), m.GetNextBigBlind(), m.GetNextAnte(),      m.GetNextBringIn()};
    QStringList list;
    for (quint32 v : stakes)
        list << QString::number(v);
    add("stakes", list.join(QLatin1Char(' ')));
    add("gameId", m.GetGameID());
    add("previousGameId", m.GetPreviousGameID());
    add("moveId", m.GetMoveID());
    add("maxBets", m.GetMaxBets());
    list.clear();
    // Every slot is written, not just those within the count, so a stray write behind the last bet
    // shows up too. The pots below are treated alike.
    for (int i = 0; i < CGameModel::MaxCurrentBets; ++i)
        list << QString::number(m.GetCurrentBet(quint8(i)));
    // The explicit QString is needed where + yields a string builder expression, which QVariant
    // does not accept.
    add("currentBets",
        QString(QString::number(m.GetCurrentBetsCount()) + QLatin1Char(':') + list.join(QLatin1Char(' '))));
    // Runs over all possible seats, not the table's seat count, to catch writes to seats the table
    // does not have.
    for (quint8 s = 0; s < CGameModel::MaxSeats; ++s) {
        QStringList seat;
        // The nickname is read only for a sitting player, as GetPlayer() is followed without a
        // check; an open seat shows "-". The state is in hexadecimal, so 0x0083 reads "83".
        seat << (m.IsPlayerSitting(s) ? m.GetPlayer(s)->GetNickname() : QStringLiteral("-"))
             << QString::number(m.GetPlayerMoney(s)) << QString::number(m.GetPlayerBet(s))
             << QString::number(m.GetPlayerWonMoney(s)) << QString::number(int(m.GetPlayerState(s)), 16)
             << QString::number(m.GetPlayerBounty(s)) << QString::number(m.GetPlayerCartoonAvatar(s));
        // Put together without arg(): the table chain's fuzz target describes
        // the model twice for every packet of another table.
        for (quint8 c = 0; c < CGameModel::MaxPlayerCards; ++c)
            seat << QString::number(m.GetPlayerCard(s, c)) + QLatin1Char('/') +
                        QString::number(int(m.GetPlayerCardEffectFlags(s, c))) + QLatin1Char('/') +
                        QLatin1Char(m.IsPlayerCardWinning(s, c) ? '1' : '0');
        seat << QString::number(m.IsPlayerCardSelectionEnabled(s)) << QString::number(m.UsePlayerWinningCardDisplay(s));
        for (quint8 r = 0; r < CGameModel::MaxDrawRounds; ++r)
            seat << QString::number(m.GetPlayerExchangeCardCount(s, r));
        for (quint8 p = 0; p < CGameModel::MaxPots; ++p)
            seat << QString::number(m.GetWinningChance(p, s));
        seat << QString::number(m.IsPlayerBadBeated(s)) << m.GetPlayerToolTip(s);
        out << QStringLiteral("seat%1=").arg(s) + seat.join(QLatin1Char(' '));
    }
    list.clear();
    // Card and winning mark form one field: card 13 that is not winning reads "13/0".
    for (quint8 i = 0; i < CGameModel::MaxTableCards; ++i)
        list << QString::number(m.GetTableCard(i)) + QLatin1Char('/') + QLatin1Char(m.IsTableCardWinning(i) ? '1' : '0');
    add("tableCards", list.join(QLatin1Char(' ')));
    add("maxPlayerCards", m.GetMaxPlayerCards());
    list.clear();
    for (quint8 p = 0; p < CGameModel::MaxPots; ++p)
        list << QString::number(m.GetPot(p));
    add("pots", QString(QString::number(m.GetPotCount()) + QLatin1Char(':') + list.join(QLatin1Char(' '))));
    add("rake", m.GetRake());
    add("rotation", m.GetTableRotation());
    add("config", int(m.GetTableConfigBits()));
    add("nbb", m.GetNBBCutoff());
    add("moveTimes", QStringLiteral("%1 %2 %3")
                         .arg(m.GetMoveTime(MTT_POSTING))
                         .arg(m.GetMoveTime(MTT_ACTION))
                         .arg(m.GetMoveTime(MTT_SHOWDOWN)));
    add("interval",
        QStringLiteral("%1 %2").arg(int(m.GetTournamentIntervalType())).arg(m.GetTournamentLevelGamesInterval()));
    add("tournamentTimes", QStringLiteral("%1 %2 %3")
                               .arg(m.GetTournamentLevelEndTimestamp())
                               .arg(m.GetTournamentBreakStartTimestamp())
                               .arg(m.GetTournamentBreakEndTimestamp()));
    add("clock", m.GetTournamentClock());
    add("tournamentFigures", QStringLiteral("%1 %2 %3 %4 %5 %6 %7 %8 %9")
                                 .arg(m.GetTournamentStartChips())
                                 .arg(m.GetTournamentCurrentLevel())
                                 .arg(m.GetTournamentEnrolledPlayers())
                                 .arg(m.GetTournamentRemainingPlayers())
                                 .arg(m.GetTournamentRemainingTables())
                                 .arg(m.GetTournamentPlayerRank())
                                 .arg(m.GetTournamentLeastStack())
                                 .arg(m.GetTournamentLargestStack())
                                 .arg(m.GetTournamentAverageStack()));
    add("cardDisplay", int(m.GetCardDisplayType()));
    add("messages",
        QStringList{m.GetTableMessage(), m.GetDealerMessage(), m.GetMyHandStrengthMessage(), m.GetTournamentInfo()}
            .join(QLatin1Char('|')));
    add("bigCards", m.GetShowOtherPlayersBigCards());
    add("isHistory", m.IsHandHistory());
    // This text can contain line breaks, so the description is fit for comparing as a whole but
    // not for splitting into one entry per line.
    add("historyText", m.GetHandHistoryText());
    add("fullHistory", m.IsFullHandHistoryAvailable());
    add("startTime", m.GetLocalHandStartTime());
    add("badBeatJackpot", m.IsBadBeatJackpot());
    list.clear();
    for (quint8 i = 0; i < CGameModel::MaxPlayerCards; ++i)
        list << QString::number(m.GetPlayerFoldedCard(i));
    add("folded", list.join(QLatin1Char(' ')));
    add("burn", m.GetBurnCardCount());
    add("deckCut", m.GetDeckCutPosition());
    return out.join(QLatin1Char('\n'));
}
