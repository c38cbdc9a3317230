// The packets that carry a hand through its phases and move its cards and
// chips. Each handler reads every field it needs first and changes the
// model only when the whole layout was there.

#include "CCasinoTime.h"
#include "CDealer.h"
#include "CGameInterface.h"
#include "CGameModel.h"
#include "CStatisticsManager.h"
#include "CStatisticsModel.h"
#include "CTableDialogController.h"
#include "EngineLog.h"
#include "MoneySum.h"
#include "EnginePackets.h"
#include "GamePackets.h"
#include "TableComposition.h"

#include <QVector>

#include <algorithm>

using namespace GameDefines;
using namespace EnginePackets;

// False means the packet was not this handler's or could not be read, and nothing changed.
// Otherwise the order is fixed: the model's state, the dealer line and reset, the variant's hook,
// the table message, and last the turn with its buttons.
bool CGameInterface::ProcessGameChangedState(const QByteArray& packet)
{
    if (TagAt(packet, InnerTagOffset) != KvTag("GSCD") || !m_pGameModel)
        return false;
    GamePackets::SGameState read;
    if (!GamePackets::ReadGameState(packet, read))
        return false;
    const quint16 state = read.state;
    const quint8 seat = read.seat;

    CGameModel* m = m_pGameModel;
    m->SetGameState(state);
    quint32 values[DealerValueCount] = {};
    // The phase lines concern no single seat and carry no numbers, so they share one zeroed value
    // array.
    const auto chat = [&](ChatMessageType type) { CreateDealerChatMessage(type, CGameModel::NoSeat, values); };
    switch (state) {
    case GS_WAITING_FOR_PLAYERS:
    case GS_TOURN_STARTING_BREAK: ResetGame(); break;
    case GS_GAME_STARTS_SOON:
        chat(CMT_GAME_STARTS_SOON);
        ResetGame();
        break;
    case GS_WAIT_ALLIN_REBUY:
        ResetGame();
        chat(CMT_WAIT_ALLIN_REBUY);
        if (MySeat() != CGameModel::NoSeat && m->HasPlayerState(MySeat(), PS_BUSTED) &&
            m->GetTableType() != GlobalDefines::TT_TOURNAMENT && m->GetTableType() != GlobalDefines::TT_SITANDGO &&
            TableComposition::IsTableExisting(m->GetTableID())) {
            const QPointer<CGameInterface> self(this);
            TableComposition::RequestRebuy(m->GetTableID());
            // The rebuy request may have left the table, and this engine with it.
            if (!self)
                return true;
        }
        break;
    case GS_TOURN_WAITING_START: chat(CMT_TOURN_WAITING_START); break;
    case GS_TOURN_ON_BREAK:
        chat(CMT_TOURN_ON_BREAK);
        ResetGame();
        break;
    case GS_TOURN_ON_HOLD: chat(CMT_TOURN_ON_HOLD); break;
    case GS_TOURN_WAITING_FOR_TABLES:
        chat(CMT_TOURN_WAITING_FOR_TABLES);
        ResetGame();
        break;
    case GS_TOURN_TABLE_BREAKUP: chat(CMT_TOURN_TABLE_BREAKUP); break;
    case GS_TOURN_IN_ADDON:
        chat(CMT_TOURN_IN_ADDON);
        ResetGame();
        break;
    case GS_VOID_GAME: chat(CMT_DEALT_VOID_GAME); break;
    case GS_GAME_FINISHED: GameFinished(); break;
    default: break;
    }

    // After the switch, so the variant's hook finds the table already reset where the state calls
    // for it.
    GameStateChanged();
    CreateTableMessageForGameState(GameState(state));
    // My own turn comes with the move request.
    if (IsMySeat(seat))
        return true;
    // Between hands the seat's own choices come back (wait for the big
    // blind); when the next hand's blinds start they go.
    const bool running = state == GS_POSTING || (state >= GS_ROUND_1 && state <= GS_SHOWDOWN);
    // This comes down to GS_POSTING and every state outside GS_ROUND_1 to GS_SHOWDOWN. If the
    // model still names me as the player to act, my buttons are left alone.
    if ((!running || state == GS_POSTING) && MySeat() != CGameModel::NoSeat && m->GetCurrentPlayer() != MySeat())
        SetActionButtons();
    SetCurrentPlayer(seat, 0);
    // Has to be set before the next call, which hands it to MayOfferPreActions.
    m_bPreActionsAllowed = true;
    SetPreActionButtons();
    return true;
}

bool CGameInterface::ProcessGameStart(const QByteArray& packet)
{
    if (TagAt(packet, InnerTagOffset) != KvTag("GBGN") || !m_pGameModel)
        return false;
    GamePackets::SGameStart start;
    if (!GamePackets::ReadGameStart(packet, start))
        return false;
    const quint32 gameId = start.gameId;
    const QString& tableName = start.tableName;
    const QByteArray& gameCode = start.gameCode;
    const char limit = start.limit;
    const char tableType = start.tableType;
    const char moneyType = start.moneyType;
    const quint32 stakesLow = start.stakesLow;
    const quint32 stakesHigh = start.stakesHigh;
    const quint32 smallBlind = start.smallBlind;
    const quint32 bigBlind = start.bigBlind;
    const quint8 dealer = start.dealer;
    const quint8 currentSeat = start.currentSeat;
    const quint8 seatCount = start.seatCount;
    // Both pointers lead into start and hold only as long as this call; each array has an entry
    // for all MaxSeats seats.
    const quint16* states = start.states;
    const quint32* money = start.money;

    CGameModel* m = m_pGameModel;
    // The old hand is cleared before the first new value is stored, so the reset cannot wipe
    // anything of the new hand.
    ResetGame();
    // The old id has to be saved before the next line overwrites it.
    m->SetPreviousGameID(m->GetGameID());
    m->SetGameID(gameId);
    m->SetTableName(tableName);
    m->SetGameType(gameCode.constData());
    m->SetLimitType(limit);
    m->SetTableType(tableType);
    m->SetMoneyType(moneyType);
    m->SetStakesLow(stakesLow);
    m->SetStakesHigh(stakesHigh);
    // One field carries the small blind and the ante, one the big blind and
    // the bring-in.
    m->SetSmallBlind(smallBlind);
    m->SetAnte(smallBlind);
    m->SetBigBlind(bigBlind);
    m->SetBringIn(bigBlind);
    // Kept before the new count goes in, to tell below whether the scene needs another layout.
    const quint8 previousSeatCount = m->GetSeatCount();
    m->SetSeatCount(seatCount);
    // The button and the turn are seats of this game's table; a seat the
    // table lacks is nobody's.
    const auto seatOfTable = [m](quint8 seat, const char* what) {
        if (seat == CGameModel::NoSeat || m->IsValidSeat(seat))
            return seat;
        qCWarning(lcTableEngine) << "GBGN:" << what << "seat" << int(seat) << "outside the table's"
                                 << int(m->GetSeatCount()) << "seats taken as none";
        return CGameModel::NoSeat;
    };
    m->SetDealerChipPlayer(seatOfTable(dealer, "dealer"));
    // Another seat count is another table layout: the scene builds its seats
    // anew before the seats are redrawn below.
    if (m->GetSeatCount() != previousSeatCount && Dialog())
        Dialog()->SetGameModel(m);
    // The packet itself opens the blinds phase, so the state, the hook and the table message are
    // handled here as ProcessGameChangedState does it for its own packet.
    m->SetGameState(GS_POSTING);
    m->SetLocalHandStartTime(quint32(CCasinoTime::GetSystemTimeUTC()));
    GameStateChanged();
    // The hand runs: the line of the pause before it ("waiting for players")
    // goes, as with every other setting of the game state.
    CreateTableMessageForGameState(GS_POSTING);

    // Runs over all MaxSeats entries, not just the table's seats, so nothing of a larger table
    // stays in the upper ones.
    for (quint8 seat = 0; seat < CGameModel::MaxSeats; ++seat) {
        m->SetPlayerState(seat, states[seat]);
        m->SetPlayerMoney(seat, money[seat]);
        if (Dialog())
            Dialog()->emit_PlayerMoneyChanged(seat);
    }
    if (Dialog()) {
        Dialog()->emit_DealerChanged();
        for (quint8 seat = 0; seat < m->GetSeatCount(); ++seat) {
            Dialog()->emit_UpdatePlayerBet(seat);
            Dialog()->emit_UpdatePlayerCards(seat);
        }
        Dialog()->emit_UpdateTableCards();
        // One pot fewer than there are seats: with six seats the pots 0 to 4 are redrawn. With no
        // seats the loop does not run.
        for (int pot = 0; pot + 1 < m->GetSeatCount(); ++pot)
            Dialog()->emit_UpdatePot(quint8(pot));
    }
    // Only now that the seats' states and money are stored may the turn be set.
    SetCurrentPlayer(seatOfTable(currentSeat, "current"), 0);
    if (Dialog())
        Dialog()->emit_GameIDChanged(gameId);

    quint32 values[DealerValueCount] = {gameId};
    CreateDealerChatMessage(CMT_GAME_STARTS, CGameModel::NoSeat, values);

    if (m->GetTableType() == GlobalDefines::TT_SITANDGO || m->GetTableType() == GlobalDefines::TT_TOURNAMENT) {
        quint32 remaining = 0;
        bool levelKnown = true;
        if (m->IsTournamentLevelTypeGames()) {
            // This game is counted; a count already at 0 stays there.
            const quint16 gamesLeft = m->GetTournamentLevelGamesInterval();
            // With 10 games left the line says 9, as this hand uses one up. The check for 0 keeps
            // the unsigned subtraction from wrapping round to a huge number.
            remaining = gamesLeft > 0 ? gamesLeft - 1u : 0u;
            m->SetTournamentGamesInterval(quint16(remaining));
        } else if (m->IsTournamentLevelTypeSeconds()) {
            // Here the number is the time the level ends, not a count of games. The interval type
            // passed along in the level line tells the two apart.
            remaining = m->GetTournamentLevelEndTimestamp();
            StartTournamentClock(remaining);
        } else {
            // The level's kind comes with the next level packet; until then
            // there is no level line, but the hand keeps its history.
            levelKnown = false;
        }
        if (levelKnown) {
            // The order is level, small blind, big blind, interval type, remaining. The type goes
            // through quint8 first, so that a negative char does not turn into a huge number.
            quint32 level[DealerValueCount] = {m->GetTournamentCurrentLevel(), m->GetSmallBlind(), m->GetBigBlind(),
                                               quint32(quint8(m->GetTournamentIntervalType())), remaining};
            CreateDealerChatMessage(CMT_TABLE_LEVEL_WARNING, CGameModel::NoSeat, level);
        }
    }

    CreateHandHistoryHeader();
    if (MySeat() != CGameModel::NoSeat && m->HasPlayerState(MySeat(), PS_IN_HAND))
        CStatisticsManager::GetInstance()->GetStatisticsModel(m->GetTableID())->AddHand();
    // A new hand can change whether the box is shown. While this packet is being dispatched the
    // answer itself waits, so the engine still exists at the return.
    UpdateFoldAnyBet();
    return true;
}

bool CGameInterface::ProcessButtonMove(const QByteArray& packet)
{
    if (TagAt(packet, InnerTagOffset) != KvTag("BTMV") || !m_pGameModel)
        return false;
    GamePackets::SButtonMove read;
    if (!GamePackets::ReadButtonMove(packet, read))
        return false;
    const quint32 gameId = read.gameId;
    const quint8 seat = read.seat;
    // Game id 0 takes the button off the table, so its seat is not checked. With any other id the
    // seat must be one of the table's, or 255 for nobody.
    if (gameId != 0 && seat != CGameModel::NoSeat && !m_pGameModel->IsValidSeat(seat))
        return Refuse("BTMV", packet, "no such seat");
    m_pGameModel->SetDealerChipPlayer(gameId == 0 ? CGameModel::NoSeat : seat);
    if (Dialog())
        Dialog()->emit_DealerChanged();
    return true;
}

bool CGameInterface::ProcessDeckCut(const QByteArray& packet)
{
    if (TagAt(packet, InnerTagOffset) != KvTag("CUTD") || !m_pGameModel)
        return false;
    GamePackets::SDeckCut read;
    if (!GamePackets::ReadDeckCut(packet, read))
        return false;
    const quint8 seat = read.seat;
    const quint8 seconds = read.seconds;

    quint32 values[DealerValueCount] = {};
    CreateDealerChatMessage(CMT_WAITING_DECK_CUT, CGameModel::NoSeat, values);
    // The waiting state is stored before the scene is told to redraw the deck cut at the end.
    m_pGameModel->SetDeckCutPosition(CGameModel::DCP_WAITING);
    SetCurrentPlayer(seat, seconds);
    // Set after SetCurrentPlayer, so that the packet's own seconds stand as the maximum whatever
    // that call put there.
    m_pGameModel->SetCurrentPlayerMaxTime(seconds);
    if (Dialog())
        Dialog()->emit_UpdateDeckCut();
    return true;
}

bool CGameInterface::ProcessShowdownStart(const QByteArray& packet)
{
    if (TagAt(packet, InnerTagOffset) != KvTag("SDWN") || !m_pGameModel)
        return false;
    GamePackets::SShowdownStart read;
    if (!GamePackets::ReadShowdownStart(packet, read))
        return false;
    const quint32 moveId = read.moveId;
    const quint8 firstSeat = read.firstSeat;
    const quint8 players = read.players;

    // Two or more players make it true; a lone player at the showdown does not.
    m_bSeveralPlayersAtShowdown = players > 1;
    m_pGameModel->SetMoveID(moveId);
    // The showdown state is set by this packet itself and the variant's hook told, before the
    // first seat gets the turn.
    m_pGameModel->SetGameState(GS_SHOWDOWN);
    GameStateChanged();
    SetCurrentPlayer(firstSeat, 0);
    // The cards are being shown, so the all-in chat block ends with the showdown.
    m_bAllInChatBlocked = false;
    if (Dialog())
        Dialog()->emit_AllInChatBlocked(false);
    return true;
}

bool CGameInterface::ProcessWinningChances(const QByteArray& packet)
{
    if (TagAt(packet, InnerTagOffset) != KvTag("WCHA") || !m_pGameModel)
        return false;
    GamePackets::SWinningChances read;
    if (!GamePackets::ReadWinningChances(packet, read))
        return false;
    const quint32 gameId = read.gameId;
    const quint32 moveId = read.moveId;
    const QVector<GamePackets::SChancesPot>& pots = read.pots;
    const int potCount = pots.size();
    // Chances of another hand are stale.
    if (gameId != m_pGameModel->GetGameID())
        return true;

    m_pGameModel->SetMoveID(moveId);
    for (int i = 0; i < potCount; ++i) {
        // The pot's number in the packet, its state and its amount; the chances of its seats
        // follow this line in seat order.
        quint32 potValues[DealerValueCount] = {quint32(i), pots[i].state, pots[i].amount};
        CreateDealerChatMessage(CMT_ALLIN_POT, CGameModel::NoSeat, potValues);
        for (quint8 seat = 0; seat < CGameModel::MaxSeats; ++seat) {
            const qint32 chance = pots[i].chances[seat];
            // Zero or less means no chance for this seat: neither stored nor spoken.
            if (chance <= 0)
                continue;
            // The model takes no chance beyond a whole pot; nor does the chat.
            m_pGameModel->SetWinningChance(quint8(i), seat, chance);
            // Reading the value back tells whether the model took it. If it differs, the chat
            // stays silent too, so both show the same chances.
            if (m_pGameModel->GetWinningChance(quint8(i), seat) != chance)
                continue;
            quint32 chanceValues[DealerValueCount] = {quint32(chance)};
            CreateDealerChatMessage(CMT_WINNING_CHANCE, seat, chanceValues);
        }
    }
    // Once, after all pots are stored, so that each tooltip is built from the complete chances.
    for (quint8 seat = 0; seat < CGameModel::MaxSeats; ++seat)
        UpdatePlayerToolTip(seat);
    if (Dialog())
        Dialog()->emit_WinningChancesChanged();
    return true;
}

bool CGameInterface::ProcessTableLevelInformation(const QByteArray& packet)
{
    if (TagAt(packet, InnerTagOffset) != KvTag("TLIN") || !m_pGameModel)
        return false;
    GamePackets::STableLevel read;
    if (!GamePackets::ReadTableLevel(packet, read))
        return false;
    const quint32 tournamentId = read.tournamentId;
    const quint8 level = read.level;
    const char intervalType = read.intervalType;
    // Twelve numbers in two runs of the same order: 0 to 5 for the current level, 6 to 11 for the
    // next, each with small blind, big blind, ante, bring-in, low and high stakes.
    const quint32* stakes = read.stakes;
    const quint16 enrolled = read.enrolled;
    const quint16 remainingPlayers = read.remainingPlayers;
    const quint16 remainingTables = read.remainingTables;
    const quint32 startChips = read.startChips;
    const quint32 breakStart = read.breakStart;
    const quint32 breakEnd = read.breakEnd;
    const quint32 levelEnd = read.levelEnd;
    const quint16 gamesLeft = read.gamesLeft;

    CGameModel* m = m_pGameModel;
    m->SetTournamentID(tournamentId);
    m->SetCurrentTournamentLevel(level);
    // Has to come before SetSmallBlind, as it compares with the old blind. Going from 50 to 100 at
    // level 3 is spoken; the same change at level 1 is not, and neither is a repeated packet with
    // equal blinds.
    if (stakes[0] != m->GetSmallBlind() && level >= 2) {
        const auto speech = m->GetLimitType() == GlobalDefines::LT_FIXED_LIMIT ? CDealer::AS_INCREASE_BLINDS
                                                                               : CDealer::AS_INCREASE_LIMITS;
        SpeakAction(speech);
    }
    m->SetSmallBlind(stakes[0]);
    m->SetBigBlind(stakes[1]);
    m->SetAnte(stakes[2]);
    m->SetBringIn(stakes[3]);
    m->SetStakesLow(stakes[4]);
    m->SetStakesHigh(stakes[5]);
    m->SetNextSmallBlind(stakes[6]);
    m->SetNextBigBlind(stakes[7]);
    m->SetNextAnte(stakes[8]);
    m->SetNextBringIn(stakes[9]);
    m->SetNextStakesLow(stakes[10]);
    m->SetNextStakesHigh(stakes[11]);
    m->SetTournamentCurrentLevel(level);
    const bool tournament = m->GetTableType() == GlobalDefines::TT_TOURNAMENT;
    // Only a real tournament has these three counts; elsewhere, at sit-and-gos too, they are set
    // to 0 whatever the packet says.
    m->SetTournamentEnrolledPlayers(tournament ? enrolled : 0);
    m->SetTournamentRemainingPlayers(tournament ? remainingPlayers : 0);
    m->SetTournamentRemainingTables(tournament ? remainingTables : 0);
    m->SetTournamentBreakStartTimestamp(breakStart);
    m->SetTournamentBreakEndTimestamp(breakEnd);
    m->SetTournamentLevelEndTimestamp(levelEnd);
    m->SetTournamentGamesInterval(gamesLeft);
    m->SetTournamentIntervalType(intervalType);
    m->SetTournamentStartChips(startChips);

    // Level 0 gets no chat line, but its values are stored all the same.
    if (level != 0) {
        quint32 values[DealerValueCount] = {level};
        CreateDealerChatMessage(CMT_LEVEL, CGameModel::NoSeat, values);
    }
    // Follows all the setters, so that the information is built from the new level alone.
    UpdateTournamentInfo();
    const bool onBreak = m->GetGameState() == GS_TOURN_ON_BREAK || m->GetGameState() == GS_TOURN_IN_ADDON;
    // During a break or the add-on phase the clock runs to the end of the break, otherwise to the
    // end of the level.
    StartTournamentClock(onBreak ? breakEnd : levelEnd);
    return true;
}

bool CGameInterface::ProcessDealCards(const QByteArray& packet)
{
    if (TagAt(packet, InnerTagOffset) != KvTag("DCDS") || !m_pGameModel)
        return false;
    // The variants read the same record, so the whole of it is checked here.
    GamePackets::SDealCards deal;
    if (!GamePackets::ReadDealCards(packet, deal))
        return false;
    const quint16 dealType = deal.type;
    const quint8 firstSeat = deal.firstSeat;

    // These types are the variant's business, and its result becomes this handler's. Of the others
    // only the cards dealt for the button are handled below; an unknown type counts as handled and
    // changes nothing.
    if ((dealType >= DT_DOWN_CARDS && dealType <= DT_COMMUNITY_CARD) ||
        (dealType >= DT_SET_HOLE_CARDS && dealType <= DT_REVEAL_SELECTED))
        return ProcessCustomDealCards(packet);
    if (dealType != DT_BUTTON_CARDS)
        return true;

    CGameModel* m = m_pGameModel;
    // The cards are dealt to find the button, so the old one leaves the table first.
    if (m->GetDealerChipPlayer() != CGameModel::NoSeat) {
        m->SetDealerChipPlayer(CGameModel::NoSeat);
        if (Dialog())
            Dialog()->emit_DealerChanged();
    }
    // One card per seat, going round from the first seat.
    const int seatCount = m->GetSeatCount();
    for (int step = 0; step < seatCount; ++step) {
        // With six seats and first seat 4 the order is 4, 5, 0, 1, 2, 3. With no seats the loop
        // does not run, so the remainder is never taken by 0.
        const quint8 seat = quint8((firstSeat + step) % seatCount);
        const quint8 card = deal.SeatCard(seat, 0);
        // Stored even when the seat gets no card, which empties its first slot; only a real card
        // gets a flight.
        m->SetPlayerCard(seat, 0, card);
        if (card == CGameModel::NoCard)
            continue;
        DealCardStruct flight;
        flight.seat = seat;
        flight.cardsAfter[0] = card;
        EmitDealFlight(&CTableDialogController::emit_MoveCardsToPlayer, flight);
    }
    return true;
}

bool CGameInterface::ProcessBurnCard(const QByteArray& packet)
{
    if (TagAt(packet, InnerTagOffset) != KvTag("BURN") || !m_pGameModel)
        return false;
    GamePackets::SBurnCards read;
    if (!GamePackets::ReadBurnCards(packet, read))
        return false;
    const quint32 moveId = read.moveId;
    const int shown = read.count;

    m_pGameModel->SetMoveID(moveId);
    m_pGameModel->SetBurnCardCount(quint8(shown));
    // No burn cards: the count is stored as 0 and there is nothing to fly.
    if (shown == 0)
        return true;
    DealCardStruct deal;
    // The last card is the one that flies. With a count of 3, slots 0 to 2 are face down
    // afterwards but only 0 and 1 before; with a count of 1 no slot is filled before.
    for (int slot = 0; slot < shown; ++slot) {
        deal.cardsAfter[slot] = CGameModel::FaceDownCard;
        if (slot < shown - 1)
            deal.cardsBefore[slot] = CGameModel::FaceDownCard;
    }
    EmitDealFlight(&CTableDialogController::emit_MoveCardsToBurn, deal);
    return true;
}

bool CGameInterface::ProcessRemoveCards(const QByteArray& packet)
{
    if (TagAt(packet, InnerTagOffset) != KvTag("RMVC") || !m_pGameModel)
        return false;
    QByteArray removed;
    if (!GamePackets::ReadRemoveCards(packet, removed))
        return false;

    const quint8 mySeat = MySeat();
    // Only my own hand is changed by this packet; without a seat it is handled and nothing
    // happens.
    if (mySeat == CGameModel::NoSeat)
        return true;
    for (quint8 slot = 0; slot < CGameModel::MaxPlayerCards; ++slot) {
        const quint8 card = m_pGameModel->GetPlayerCard(mySeat, slot);
        // Empty slots are skipped, so the byte for "no card" in the list can match nothing. A
        // removed card leaves its slot empty; the others do not move up.
        if (card != CGameModel::NoCard && removed.contains(char(card)))
            m_pGameModel->SetPlayerCard(mySeat, slot, CGameModel::NoCard);
    }
    // Called even when no card matched, once for the whole hand rather than per card.
    PlayerCardsChanged(mySeat);
    return true;
}

bool CGameInterface::ProcessDealGameCards(const QByteArray& packet)
{
    if (TagAt(packet, InnerTagOffset) != KvTag("DGCD") || !m_pGameModel)
        return false;
    GamePackets::SDealGameCards read;
    if (!GamePackets::ReadDealGameCards(packet, read))
        return false;
    const quint32 moveId = read.moveId;
    const quint8 dealType = read.dealType;
    const quint8 seat = read.seat;
    const quint8 nextSeat = read.nextSeat;
    const QByteArray& newCards = read.cards;

    // These types are not accepted in this packet, and the model is still untouched at this point.
    // A type that passes but is no draw only sets the move id and the turn.
    switch (dealType) {
    case DT_DOWN_CARDS:
    case DT_FLOP:
    case DT_TURN:
    case DT_RIVER:
    case DT_SEVENTH_STREET:
    case DT_COMMUNITY_CARD:
    case 8:
    case DT_SET_STUD_CARDS:
    case DT_REVEAL_SELECTED:
    case DT_BUTTON_CARDS: return false;
    default: break;
    }
    CGameModel* m = m_pGameModel;
    if (dealType == DT_DRAW_CARDS) {
        if (!m->IsValidSeat(seat))
            return Refuse("DGCD", packet, "no seat to receive the cards");
        DealCardStruct deal;
        deal.seat = seat;
        // Both sides start as the hand in the model, so that in the end they differ only in the
        // slots that get a new card.
        for (quint8 slot = 0; slot < CGameModel::MaxPlayerCards; ++slot)
            deal.cardsBefore[slot] = deal.cardsAfter[slot] = m->GetPlayerCard(seat, slot);
        // Each new card fills the first empty slot the game uses; the rest are dropped.
        const int usedSlots = std::min<int>(m->GetMaxPlayerCards(), CGameModel::MaxPlayerCards);
        // With five used slots of which 1 and 3 are empty, three new cards go like this: the first
        // into 1, the second into 3, the third is dropped.
        for (const char c : newCards) {
            quint8* freeSlot = std::find(deal.cardsAfter, deal.cardsAfter + usedSlots, CGameModel::NoCard);
            if (freeSlot == deal.cardsAfter + usedSlots)
                break;
            *freeSlot = quint8(c);
        }
        for (quint8 slot = 0; slot < CGameModel::MaxPlayerCards; ++slot) {
            // Only slots that were filled are written back; the cards already held are not set
            // again.
            if (deal.cardsAfter[slot] != deal.cardsBefore[slot])
                m->SetPlayerCard(seat, slot, deal.cardsAfter[slot]);
        }
        PlayerCardsChanged(seat);
        EmitDealFlight(&CTableDialogController::emit_MoveCardsToPlayer, deal);
    }
    m->SetMoveID(moveId);
    SetCurrentPlayer(nextSeat, 0);
    return true;
}

bool CGameInterface::ProcessChipsIntoPots(const QByteArray& packet)
{
    if (TagAt(packet, InnerTagOffset) != KvTag("CH2P") || !m_pGameModel)
        return false;
    GamePackets::SChipsIntoPots read;
    if (!GamePackets::ReadChipsIntoPots(packet, read))
        return false;
    const quint32 moveId = read.moveId;
    const QVector<GamePackets::SChipsPot>& pots = read.pots;
    const int potCount = pots.size();

    CGameModel* m = m_pGameModel;
    // A picture of money, bets and pots before anything changes. The animation starts from it, and
    // further down the bets are reset and the pots overwritten in the model.
    ChipMoveStruct chips;
    for (quint8 seat = 0; seat < m->GetSeatCount(); ++seat) {
        if (!m->IsPlayerSitting(seat))
            continue;
        chips.money[seat] = m->GetPlayerMoney(seat);
        chips.bets[seat] = m->GetPlayerBet(seat);
    }
    for (int pot = 0; pot + 1 < m->GetSeatCount(); ++pot)
        chips.pots[pot] = m->GetPot(quint8(pot));

    // Counted anew from the pots of this packet: each that is not empty afterwards adds one.
    m->SetPotCount(0);
    for (int i = 0; i < potCount; ++i) {
        const GamePackets::SChipsPot& pot = pots[i];
        // Only a pot that grew takes the seats' chips; summed wide so that a
        // huge rake cannot make a grown pot look unchanged.
        if (quint64(m->GetPot(quint8(i))) < quint64(pot.amount) + pot.rake) {
            for (int seat = 0; seat < CGameModel::MaxSeats; ++seat)
                chips.amounts[seat][i] = pot.seats[seat];
            m->SetPot(quint8(i), pot.amount);
        }
        if (m->GetPot(quint8(i)) != 0)
            m->SetPotCount(quint8(m->GetPotCount() + 1));
        // The rake is added to the hand's total for every pot in the packet, grown or not.
        m->SetRake(MoneySum::Add(m->GetRake(), pot.rake));
    }
    // Only after the picture above was taken, or the chips would have no bets to leave from.
    m->ResetPlayerBets();
    m->ResetCurrentBets();
    m->SetMoveID(moveId);
    if (Dialog())
        Dialog()->emit_ChipsToPot(chips);
    return true;
}

bool CGameInterface::ProcessChipsReturnedToPlayer(const QByteArray& packet)
{
    if (TagAt(packet, InnerTagOffset) != KvTag("CR2P") || !m_pGameModel)
        return false;
    GamePackets::SChipsReturned read;
    if (!GamePackets::ReadChipsReturned(packet, read))
        return false;
    const quint8 seat = read.seat;
    const quint32 amount = read.amount;
    const quint32 bet = read.bet;
    // A seat number within the table is not enough here: somebody has to sit there to get the
    // chips, or the packet is refused before any change.
    if (!m_pGameModel->IsTakenSeat(seat))
        return Refuse("CR2P", packet, "no player on that seat");

    CGameModel* m = m_pGameModel;
    // The bet is replaced by the packet's value, while the amount is added to the money. A player
    // with 500 who gets 200 back with bet 100 ends with money 700 and bet 100.
    m->SetPlayerBet(seat, bet);
    m->SetPlayerMoney(seat, MoneySum::Add(m->GetPlayerMoney(seat), amount));
    if (Dialog()) {
        Dialog()->emit_UpdatePlayerBet(seat);
        Dialog()->emit_PlayerMoneyChanged(seat);
    }
    // Returned chips were never really at stake, so they are taken out of my statistics for this
    // table; other players' returns do not count there.
    if (IsMySeat(seat))
        CStatisticsManager::GetInstance()->GetStatisticsModel(m->GetTableID())->RemoveBet(amount);
    return true;
}
