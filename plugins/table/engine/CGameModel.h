/*
 * Keeps what a client needs to draw and play one poker table: the seats with their players, money
 * and cards, the bets and pots, the stakes, the tournament figures and the texts. Most single
 * values go straight in and out through inline accessors with no check, while values held in
 * arrays go through methods that take an index and have range helpers behind them. What belongs to
 * one seat sits in a Seat record, and the seat number is its index. The seat count has to be set
 * before the seat checks can accept a seat. Setters of related values do not keep each other in
 * step, so the caller updates each of them, and the reset methods at the end clear groups of
 * values between hands.
 */
#pragma once

#include "CTranslationItem.h"
#include "GameDefines.h"
#include "GlobalDefines.h"

#include <QPointer>
#include <QString>
#include <QStringList>

// A forward declaration is enough here because the class is used through pointers alone. Code that
// calls into a player has to include the full definition itself.
class CPlayerModel;

// The state of one poker table as the client knows it. A plain class: it
// never announces its own changes; whoever changes it emits the matching
// signal of the table dialog controller afterwards.
//
// Seats are 0 to 9 (255 none), cards 0 to 51 (255 none, 254 face down).
// Indices come from server packets, so every indexed setter refuses an index
// the arrays cannot hold with one log line, and every indexed getter answers
// the field's default for it.
class CGameModel
{
public:
    // Sizes the seat records, the default avatars and the tool tips alike, so one seat number fits
    // all three. It has to stay below NoSeat, or that marker would become a real index.
    static constexpr int MaxSeats = 10;
    // Sizes the cards of a seat, their effect flags and winning marks, and the own folded cards.
    // One slot number, 0 to 6, therefore means the same card in each array of a seat.
    static constexpr int MaxPlayerCards = 7;
    static constexpr int MaxDrawRounds = 3;
    // Bounds both the pot amounts and the winning chances of each seat, so a pot index that fits
    // one also fits the other.
    static constexpr int MaxPots = 9;
    static constexpr int MaxTableCards = 5;
    // Slots run from 0 to 49. With the count held at 49 or below, a write to the slot numbered by
    // the count stays inside the array.
    static constexpr int MaxCurrentBets = 50;
    // The array of this size is read and written by a MoveTimeTypes value, so a type numbered 3 or
    // higher would need a larger size here.
    static constexpr int MaxMoveTimes = 3;
    // Lies above the last seat on purpose: IsSeat(255) is false, so a "no seat" value fails
    // IsValidSeat and IsTakenSeat without a test of its own.
    static constexpr quint8 NoSeat = 255;
    // Zero cannot stand for "no card", since 0 is a real card. Card arrays must therefore be
    // filled with this value; clearing them to zero would put card 0 in every slot.
    static constexpr quint8 NoCard = 255;
    // The slot holds a card whose value is not known. A test against NoCard alone lets this value
    // through, so code that needs the rank or suit has to check for a value below 52.
    static constexpr quint8 FaceDownCard = 254;
    // A winning chance in hundredths of a per cent: 10000 is the whole pot.
    static constexpr int MaxWinningChance = 10000;
    // Zero fails as well as negative numbers, so "no chance" and "not known" are treated alike.
    // For example 2550, which is 25.5 per cent, and 10000 pass, while 0, -1 and 10001 do not.
    static constexpr bool IsWinningChance(int chance) { return chance > 0 && chance <= MaxWinningChance; }

    // Deck cut positions besides the cut itself (10 to 39).
    enum DeckCutPosition : quint8 { DCP_NONE = 0, DCP_WAITING = 253, DCP_NO_CUT = 254, DCP_TIMED_OUT = 255 };

    // Explicit, so that a bare table number is not turned into a whole model by an implicit
    // conversion.
    explicit CGameModel(quint32 tableId);
    ~CGameModel();

    // A copy would be a second state of the same table, pointing at the same player objects and
    // drifting apart with the next change. Pass the model by pointer or reference.
    CGameModel(const CGameModel&) = delete;
    CGameModel& operator=(const CGameModel&) = delete;

    void Retranslate();

    // Identity and kind of the table.
    quint32 GetTableID() const { return m_ulTableID; }
    // IsBeamTable depends on the id, and its flag has no setter of its own. Change the id through
    // this method rather than by writing the field, or the two can disagree.
    void SetTableID(quint32 id);
    bool IsBeamBreak() const;
    // A table of the beam id range: its players are moved on when too few remain.
    bool IsBeamTable() const { return m_bBeamTable; }
    quint32 GetTournamentID() const { return m_ulTournamentID; }
    void SetTournamentID(quint32 id) { m_ulTournamentID = id; }
    quint8 GetCurrentTournamentLevel() const { return m_ucCurrentTournamentLevel; }
    // This level and the one set by SetTournamentCurrentLevel are separate fields of different
    // width. Setting one leaves the other as it was.
    void SetCurrentTournamentLevel(quint8 level) { m_ucCurrentTournamentLevel = level; }
    quint8 GetMyPlayer() const { return m_ucMyPlayer; }
    void SetMyPlayer(quint8 seat);
    // Turns the table so that the own seat is drawn at the place the player
    // chose for this table size; nothing without an own seat or a choice.
    void ApplyPreferredSeat();
    // The turn ApplyPreferredSeat gives; the model's own without an own seat
    // or a choice.
    quint8 PreferredRotation() const;
    // The last seat holding the nickname; NoSeat for none (or no nickname).
    quint8 FindSeatOf(const QString& nickname) const;
    // The own seat and the turn of a model no window shows yet, set as they
    // are: nobody is told, nothing is turned.
    void PresetMyPlayer(quint8 seat, quint8 rotation);
    quint8 GetWaitingListPosition() const { return m_ucWaitingListPosition; }
    void SetWaitingListPosition(quint8 position) { m_ucWaitingListPosition = position; }
    quint8 GetDealerChipPlayer() const { return m_ucDealerChipPlayer; }
    void SetDealerChipPlayer(quint8 seat);
    quint8 GetSeatCount() const { return m_ucSeatCount; }
    // This count is the bound behind IsValidSeat and IsTakenSeat. It starts at 0, so both refuse
    // every seat until a count is set; with a count of 6, seat 5 is valid and seat 6 is not.
    void SetSeatCount(quint8 count);
    quint32 GetMaxBetCap() const { return m_ulMaxBetCap; }
    void SetMaxBetCap(quint32 cap) { m_ulMaxBetCap = cap; }
    quint32 GetCurrentBetCap() const { return m_ulCurrentBetCap; }
    void SetCurrentBetCap(quint32 cap) { m_ulCurrentBetCap = cap; }
    QString GetTableName() const { return m_strTableName; }
    void SetTableName(const QString& name) { m_strTableName = name; }

    GlobalDefines::LimitType GetLimitType() const { return m_eLimitType; }
    void SetLimitType(GlobalDefines::LimitType type) { m_eLimitType = type; }
    // The argument type picks the overload: an enum value is stored as it is, while a char comes
    // here as a letter that stands for a limit type. The table and money types follow the same
    // pattern.
    void SetLimitType(char letter);
    GlobalDefines::TableType GetTableType() const { return m_eTableType; }
    void SetTableType(GlobalDefines::TableType type) { m_eTableType = type; }
    void SetTableType(char letter);
    GlobalDefines::MoneyType GetMoneyType() const { return m_eMoneyType; }
    void SetMoneyType(GlobalDefines::MoneyType type) { m_eMoneyType = type; }
    void SetMoneyType(char letter);
    GlobalDefines::MoneyType GetJackpotMoneyType() const { return m_eJackpotMoneyType; }
    void SetJackpotMoneyType(GlobalDefines::MoneyType type) { m_eJackpotMoneyType = type; }
    // The jackpot has its own money type, so setting the money type of the table does not change
    // it.
    void SetJackpotMoneyType(char letter);
    GlobalDefines::GameType GetGameType() const { return m_eGameType; }
    void SetGameType(GlobalDefines::GameType type) { m_eGameType = type; }
    // The code up to its terminating zero; only its first four letters count.
    void SetGameType(const char* code);

    // The cast does not check the number. A state the enum does not list comes out as it went in,
    // so a switch over the result needs a default branch.
    GameDefines::GameState GetGameState() const { return GameDefines::GameState(m_ulGameState); }
    void SetGameState(GameDefines::GameState state) { m_ulGameState = quint32(state); }
    // Takes the state as a raw number and keeps it unchanged, even when no enum name matches it.
    void SetGameState(quint16 state) { m_ulGameState = state; }

    quint8 GetCurrentPlayer() const { return m_ucCurrentPlayer; }
    void SetCurrentPlayer(quint8 seat);
    quint16 GetCurrentPlayerTime() const { return m_usCurrentPlayerTime; }
    void SetCurrentPlayerTime(quint16 seconds) { m_usCurrentPlayerTime = seconds; }
    // Starts at 0, so code that works out a share of the time must test for zero before it
    // divides. It holds at most 255 seconds, while the current time is 16 bits wide and can be
    // larger.
    quint8 GetCurrentPlayerMaxTime() const { return m_ucCurrentPlayerMaxTime; }
    void SetCurrentPlayerMaxTime(quint8 seconds) { m_ucCurrentPlayerMaxTime = seconds; }

    // Stakes.
    quint32 GetStakesLow() const { return m_ulStakesLow; }
    void SetStakesLow(quint32 v) { m_ulStakesLow = v; }
    quint32 GetStakesHigh() const { return m_ulStakesHigh; }
    void SetStakesHigh(quint32 v) { m_ulStakesHigh = v; }
    quint32 GetSmallBlind() const { return m_ulSmallBlind; }
    void SetSmallBlind(quint32 v) { m_ulSmallBlind = v; }
    quint32 GetBigBlind() const { return m_ulBigBlind; }
    void SetBigBlind(quint32 v) { m_ulBigBlind = v; }
    quint32 GetAnte() const { return m_ulAnte; }
    void SetAnte(quint32 v) { m_ulAnte = v; }
    quint32 GetBringIn() const { return m_ulBringIn; }
    void SetBringIn(quint32 v) { m_ulBringIn = v; }
    quint32 GetNextStakesLow() const { return m_ulNextStakesLow; }
    // The "next" values are stored beside the current ones and do not replace them. When the new
    // level begins, the current setters have to be called too.
    void SetNextStakesLow(quint32 v) { m_ulNextStakesLow = v; }
    quint32 GetNextStakesHigh() const { return m_ulNextStakesHigh; }
    void SetNextStakesHigh(quint32 v) { m_ulNextStakesHigh = v; }
    quint32 GetNextSmallBlind() const { return m_ulNextSmallBlind; }
    void SetNextSmallBlind(quint32 v) { m_ulNextSmallBlind = v; }
    quint32 GetNextBigBlind() const { return m_ulNextBigBlind; }
    void SetNextBigBlind(quint32 v) { m_ulNextBigBlind = v; }
    quint32 GetNextAnte() const { return m_ulNextAnte; }
    void SetNextAnte(quint32 v) { m_ulNextAnte = v; }
    quint32 GetNextBringIn() const { return m_ulNextBringIn; }
    void SetNextBringIn(quint32 v) { m_ulNextBringIn = v; }

    quint32 GetGameID() const { return m_ulGameID; }
    // Does not move the old id to the previous one. To keep it, pass GetGameID() to
    // SetPreviousGameID first and call this afterwards; in the other order both fields end up with
    // the new id.
    void SetGameID(quint32 id) { m_ulGameID = id; }
    quint32 GetPreviousGameID() const { return m_ulPreviousGameID; }
    void SetPreviousGameID(quint32 id) { m_ulPreviousGameID = id; }
    quint32 GetMoveID() const { return m_ulMoveID; }
    void SetMoveID(quint32 id) { m_ulMoveID = id; }

    // Bet levels of the betting round: the count never passes 49, and once it
    // is 49 every further AddCurrentBet overwrites slot 49.
    quint8 GetMaxBets() const { return m_ucMaxBets; }
    void SetMaxBets(quint8 count);
    quint8 GetCurrentBetsCount() const { return m_ucCurrentBetsCount; }
    void SetCurrentBetsCount(quint8 count);
    quint32 GetCurrentBet(quint8 index) const;
    void SetCurrentBet(quint8 index, quint32 amount);
    void AddCurrentBet(quint32 amount);

    // Seats.
    CPlayerModel* GetPlayer(quint8 seat) const;
    bool IsPlayerSitting(quint8 seat) const;
    // The seat exists at this table: below its seat count.
    bool IsValidSeat(quint8 seat) const { return IsSeat(seat) && seat < m_ucSeatCount; }
    // The seat exists at this table and a player sits on it. A seat index
    // from the wire that names a player is checked with this before use.
    bool IsTakenSeat(quint8 seat) const { return IsValidSeat(seat) && IsPlayerSitting(seat); }
    void SetPlayer(quint8 seat, const QString& nickname);
    QStringList GetPlayerNickList() const;
    int GetCurrentPlayerCount() const;
    quint32 GetPlayerMoney(quint8 seat) const;
    void SetPlayerMoney(quint8 seat, quint32 money);
    quint32 GetPlayerBet(quint8 seat) const;
    void SetPlayerBet(quint8 seat, quint32 bet);
    quint32 GetPlayerWonMoney(quint8 seat) const;
    void SetPlayerWonMoney(quint8 seat, quint32 money);
    quint32 GetPlayerBounty(quint8 seat) const;
    void SetPlayerBounty(quint8 seat, quint32 bounty);
    GameDefines::PlayerStates GetPlayerState(quint8 seat) const;
    bool HasPlayerState(quint8 seat, GameDefines::PlayerStates flags) const;
    void SetPlayerState(quint8 seat, GameDefines::PlayerStates state);
    void SetPlayerState(quint8 seat, quint16 state);
    quint16 GetPlayerCartoonAvatar(quint8 seat) const;
    void SetDefaultCartoonAvatar(quint8 seat, quint16 avatar);

    // Seat cards.
    quint8 GetPlayerCard(quint8 seat, quint8 slot) const;
    void SetPlayerCard(quint8 seat, quint8 slot, quint8 card);
    int GetPlayerCardCount(quint8 seat) const;
    GameDefines::CardEffectFlags GetPlayerCardEffectFlags(quint8 seat, quint8 slot) const;
    bool IsPlayerCardSelected(quint8 seat, quint8 slot) const;
    bool IsPlayerCardMarked(quint8 seat, quint8 slot) const;
    int GetCurrentSelectedCardsCount(quint8 seat) const;
    void SetPlayerCardSelected(quint8 seat, quint8 slot, bool selected);
    void SetPlayerCardMarked(quint8 seat, quint8 slot, bool marked);
    bool IsPlayerCardSelectionEnabled(quint8 seat) const;
    // Enabling takes effect only while the seat is in the hand; both clear the
    // selection marks.
    void SetPlayerCardSelectionEnabled(quint8 seat, bool enabled);
    bool IsPlayerCardWinning(quint8 seat, quint8 slot) const;
    void SetPlayerCardIsWinning(quint8 seat, quint8 slot, bool winning);
    bool UsePlayerWinningCardDisplay(quint8 seat) const;
    void SetPlayerUseWinningCardDisplay(quint8 seat, bool use);
    quint8 GetPlayerExchangeCardCount(quint8 seat, quint8 round) const;
    // A count above MaxPlayerCards is stored as none (NoCard).
    void SetPlayerExchangeCardCount(quint8 seat, quint8 round, quint8 count);
    // The pot comes first here, although other methods start with the seat. Both are quint8, so
    // swapped arguments still compile: (2, 5) is pot 2 for seat 5, and (5, 2) is pot 5 for seat 2.
    // The result is signed because -1 means none.
    int GetWinningChance(quint8 pot, quint8 seat) const;
    // A chance outside 1 to MaxWinningChance is stored as none (-1).
    void SetWinningChance(quint8 pot, quint8 seat, int chance);
    bool IsPlayerBadBeated(quint8 seat) const;
    // Takes no value, so it can only raise the mark. ResetBadBeatedPlayers is the counterpart for
    // all seats.
    void SetPlayerBadBeated(quint8 seat);

    // Table cards and pots.
    quint8 GetTableCard(quint8 index) const;
    void SetTableCard(quint8 index, quint8 card);
    bool IsTableCardWinning(quint8 index) const;
    void SetTableCardIsWinning(quint8 index, bool winning);
    quint8 GetMaxPlayerCards() const { return m_ucMaxPlayerCards; }
    void SetMaxPlayerCards(quint8 count);
    quint8 GetPotCount() const { return m_ucPotCount; }
    void SetPotCount(quint8 count);
    quint32 GetPot(quint8 pot) const;
    void SetPot(quint8 pot, quint32 amount);
    void AddToPot(quint8 pot, quint32 amount);
    // The sum is returned in 32 bits, so it can show at most 4294967295 chips or money units.
    quint32 GetTotalPot() const;
    quint32 GetRake() const { return m_ulRake; }
    void SetRake(quint32 rake) { m_ulRake = rake; }

    quint8 GetTableRotation() const { return m_ucTableRotation; }
    void SetTableRotation(quint8 rotation) { m_ucTableRotation = rotation; }
    GameDefines::TableConfigFlags GetTableConfigBits() const { return m_TableConfigBits; }
    // The flags type is built from an int, hence the double conversion. The bit pattern is meant
    // to pass through whole, including bits that have no name in the enum.
    void SetTableConfigBits(quint32 bits) { m_TableConfigBits = GameDefines::TableConfigFlags(int(bits)); }
    void SetTableConfigBits(GameDefines::TableConfigFlags bits) { m_TableConfigBits = bits; }
    quint32 GetNBBCutoff() const { return m_ulNBBCutoff; }
    void SetNBBCutoff(quint32 cutoff) { m_ulNBBCutoff = cutoff; }
    quint8 GetMoveTime(GameDefines::MoveTimeTypes type) const;
    void SetMoveTime(GameDefines::MoveTimeTypes type, quint8 seconds);

    // Tournament figures.
    bool IsTournamentLevelTypeGames() const { return m_cTournamentIntervalType == 'G'; }
    // Not the opposite of IsTournamentLevelTypeGames: the type starts as 0 and may be another
    // letter, and then both answer false. Test for each one instead of concluding one from the
    // other.
    bool IsTournamentLevelTypeSeconds() const { return m_cTournamentIntervalType == 'S'; }
    char GetTournamentIntervalType() const { return m_cTournamentIntervalType; }
    void SetTournamentIntervalType(char type) { m_cTournamentIntervalType = type; }
    quint16 GetTournamentLevelGamesInterval() const { return m_usTournamentGamesInterval; }
    void SetTournamentGamesInterval(quint16 games) { m_usTournamentGamesInterval = games; }
    quint32 GetTournamentLevelEndTimestamp() const { return m_ulTournamentLevelEnd; }
    // Also empties the tournament clock text.
    void SetTournamentLevelEndTimestamp(quint32 t);
    quint32 GetTournamentBreakStartTimestamp() const { return m_ulTournamentBreakStart; }
    void SetTournamentBreakStartTimestamp(quint32 t) { m_ulTournamentBreakStart = t; }
    quint32 GetTournamentBreakEndTimestamp() const { return m_ulTournamentBreakEnd; }
    void SetTournamentBreakEndTimestamp(quint32 t) { m_ulTournamentBreakEnd = t; }
    QString GetTournamentClock() const { return m_strTournamentClock; }
    // Set the text after the level end, not before it, because setting the level end empties it
    // again.
    void SetTournamentClock(const QString& clock) { m_strTournamentClock = clock; }
    quint32 GetTournamentStartChips() const { return m_ulTournamentStartChips; }
    void SetTournamentStartChips(quint32 v) { m_ulTournamentStartChips = v; }
    quint16 GetTournamentCurrentLevel() const { return m_usTournamentCurrentLevel; }
    // Independent of the 8-bit value behind GetCurrentTournamentLevel; a level change that
    // concerns both needs both setters.
    void SetTournamentCurrentLevel(quint16 v) { m_usTournamentCurrentLevel = v; }
    quint16 GetTournamentEnrolledPlayers() const { return m_usTournamentEnrolledPlayers; }
    void SetTournamentEnrolledPlayers(quint16 v) { m_usTournamentEnrolledPlayers = v; }
    quint16 GetTournamentRemainingPlayers() const { return m_usTournamentRemainingPlayers; }
    void SetTournamentRemainingPlayers(quint16 v) { m_usTournamentRemainingPlayers = v; }
    quint16 GetTournamentRemainingTables() const { return m_usTournamentRemainingTables; }
    void SetTournamentRemainingTables(quint16 v) { m_usTournamentRemainingTables = v; }
    quint32 GetTournamentPlayerRank() const { return m_ulTournamentPlayerRank; }
    void SetTournamentPlayerRank(quint32 v) { m_ulTournamentPlayerRank = v; }
    quint32 GetTournamentLeastStack() const { return m_ulTournamentLeastStack; }
    void SetTournamentLeastStack(quint32 v) { m_ulTournamentLeastStack = v; }
    quint32 GetTournamentLargestStack() const { return m_ulTournamentLargestStack; }
    void SetTournamentLargestStack(quint32 v) { m_ulTournamentLargestStack = v; }
    quint32 GetTournamentAverageStack() const { return m_ulTournamentAverageStack; }
    void SetTournamentAverageStack(quint32 v) { m_ulTournamentAverageStack = v; }

    GameDefines::CardDisplayType GetCardDisplayType() const { return m_eCardDisplayType; }
    void SetCardDisplayType(GameDefines::CardDisplayType type) { m_eCardDisplayType = type; }

    // Texts shown on the table; the getters answer the translated text.
    QString GetTableMessage() const { return m_TableMessage.GetTranslatedText(); }
    void SetTableMessage(const CTranslationItem& item) { m_TableMessage = item; }
    void SetTableMessage(const QString& key, const QString& area) { m_TableMessage.SetTranslationKey(key, area); }
    // A single string is taken as finished text. A translation key needs the overload with key and
    // area; passed here, it would be stored as the text itself.
    void SetTableMessage(const QString& text) { m_TableMessage.SetText(text); }
    QString GetDealerMessage() const { return m_DealerMessage.GetTranslatedText(); }
    void SetDealerMessage(const CTranslationItem& item) { m_DealerMessage = item; }
    QString GetMyHandStrengthMessage() const { return m_MyHandStrengthMessage.GetTranslatedText(); }
    void SetMyHandStrengthMessage(const CTranslationItem& item) { m_MyHandStrengthMessage = item; }
    // HTML: the rich form, with the language texts in its cells escaped.
    QString GetTournamentInfo() const { return m_TournamentInfo.GetRichText(); }
    void SetTournamentInfo(const CTranslationItem& item) { m_TournamentInfo = item; }
    QString GetPlayerToolTip(quint8 seat) const;
    void SetPlayerToolTip(quint8 seat, const CTranslationItem& item);

    bool GetShowOtherPlayersBigCards() const { return m_bShowOtherPlayersBigCards; }
    void SetShowOtherPlayersBigCards(bool show) { m_bShowOtherPlayersBigCards = show; }
    bool IsHandHistory() const { return m_bIsHandHistory; }
    void SetIsHandHistory(bool is) { m_bIsHandHistory = is; }

    // Hand-history text of the running hand, one line per entry.
    QString GetHandHistoryText() const { return m_strHandHistoryText; }
    void AddHandHistoryText(const QString& text);
    void ResetHandHistoryText();
    bool IsFullHandHistoryAvailable() const { return m_bFullHandHistoryAvailable; }
    void SetFullHandHistoryAvailable(bool available) { m_bFullHandHistoryAvailable = available; }
    quint32 GetLocalHandStartTime() const { return m_ulLocalHandStartTime; }
    void SetLocalHandStartTime(quint32 t) { m_ulLocalHandStartTime = t; }
    bool IsBadBeatJackpot() const { return m_bBadBeatJackpot; }
    // Can only raise the flag, as there is no argument to lower it.
    void SetIsBadBeatJackpot() { m_bBadBeatJackpot = true; }

    quint8 GetPlayerFoldedCard(quint8 slot) const;
    // There is no seat argument because these are the folded cards of the own player alone. The
    // slot runs from 0 to 6, as for the cards of a seat.
    void SetPlayerFoldedCard(quint8 slot, quint8 card);
    quint8 GetBurnCardCount() const { return m_ucBurnCardCount; }
    void SetBurnCardCount(quint8 count) { m_ucBurnCardCount = count; }
    quint8 GetDeckCutPosition() const { return m_ucDeckCutPosition; }
    // Stored as a plain byte, since it carries either a cut or one of the DeckCutPosition values.
    // The ranges do not overlap: 25 is a cut at 25, while 254 is DCP_NO_CUT.
    void SetDeckCutPosition(quint8 position) { m_ucDeckCutPosition = position; }

    // Resets.
    void ResetPlayer(quint8 seat);
    void ResetPlayerCards();
    // Clears the cards of one seat, whereas the overload without an argument is for all seats.
    // Leaving out the seat by mistake still compiles and reaches much further.
    void ResetPlayerCards(quint8 seat);
    void ResetExchangeCardCount(quint8 seat);
    void ResetPots();
    void ResetCurrentBets();
    void ResetPlayerBets();
    void ResetTableCards();
    void ResetWinningChances();
    void ResetPlayerWonMoney();
    void ResetBadBeatedPlayers();
    void ResetPlayerFoldedCards();
    // What one hand leaves behind; players, money, states, stakes and
    // messages stay.
    void ResetGameInfo();

private:
    // One record exists for each possible seat, whether it is taken or not. The arrays over card
    // slots run in parallel, so slot 3 of cards, cardEffects and cardWinning describes the same
    // card. Several arrays have no initial value here and must be filled before the first read.
    struct Seat
    {
        // Does not own the player. QPointer turns null by itself when the object is destroyed, so
        // test it before each use; the money, cards and state in this record stay as they were
        // when that happens.
        QPointer<CPlayerModel> player;
        quint32 money = 0;
        quint32 bet = 0;
        quint32 wonMoney = 0;
        GameDefines::PlayerStates state;
        // Has no initial value here because the empty value is NoCard and not zero.
        quint8 cards[MaxPlayerCards];
        bool cardSelectionEnabled = false;
        // Selection and marking have no arrays of their own in this record, so these flags are the
        // place where a card carries them. Change single bits and not the whole value, or one mark
        // wipes out another.
        GameDefines::CardEffectFlags cardEffects[MaxPlayerCards];
        // Applies to the whole seat and is stored apart from the winning marks of the single cards
        // below, so setting one does not set the other.
        bool useWinningCardDisplay = false;
        bool cardWinning[MaxPlayerCards];
        // One count for each draw round, 0 to 2. Zero is a real count, a player who exchanged
        // nothing, so "none" needs the separate value NoCard; a count of 8 would be stored as
        // that.
        quint8 exchangeCardCounts[MaxDrawRounds];
        // Indexed by pot. Signed, since "none" is -1; a record cleared to zero would not hold the
        // agreed empty value.
        qint32 winningChances[MaxPots];
        bool badBeated = false;
        quint32 bounty = 0;
    };

    // Each logs and refuses an index the arrays cannot hold; `what` names
    // the setter in the log line.
    static bool SeatOk(quint8 seat, const char* what);
    // The seat exists at this table (its seat count), else one log line.
    bool ValidSeatOk(quint8 seat, const char* what) const;
    // The limits of these checks are constants, so they can be static. ValidSeatOk cannot, as it
    // needs the seat count of this table.
    static bool SlotOk(quint8 slot, const char* what);
    // Knows the size of the array but not the current pot count, which a static method cannot see.
    // With two pots in play, index 5 is still accepted.
    static bool PotOk(quint8 pot, const char* what);
    static bool RoundOk(quint8 round, const char* what);
    static bool TableCardOk(quint8 index, const char* what);
    // The silent check, for code where a wrong index is no reason to log. IsValidSeat asks it
    // before it looks at the seat count, so even with a count of 12 seat 10 is refused and the
    // arrays are not overrun.
    static bool IsSeat(quint8 seat) { return seat < MaxSeats; }
    // Takes the record and not an index, so the caller must have checked the seat before picking
    // the record.
    void ResetSeatCards(Seat& seat);

    quint32 m_ulTableID = 0;
    quint32 m_ulTournamentID = 0;
    quint8 m_ucCurrentTournamentLevel = 0;
    // Starts as NoSeat because 0 is a real seat. The same holds for the dealer chip and the
    // current player.
    quint8 m_ucMyPlayer = NoSeat;
    quint8 m_ucWaitingListPosition = 0;
    quint8 m_ucDealerChipPlayer = NoSeat;
    quint8 m_ucSeatCount = 0;
    quint32 m_ulMaxBetCap = 0;
    quint32 m_ulCurrentBetCap = 0;
    QString m_strTableName;
    GlobalDefines::LimitType m_eLimitType = GlobalDefines::LT_FIXED_LIMIT;
    GlobalDefines::TableType m_eTableType = GlobalDefines::TT_NORMAL;
    GlobalDefines::MoneyType m_eMoneyType = GlobalDefines::MONEYTYPE_PLAY;
    GlobalDefines::MoneyType m_eJackpotMoneyType = GlobalDefines::MONEYTYPE_PLAY;
    GlobalDefines::GameType m_eGameType = GlobalDefines::GT_HOLDEM;
    // Kept as a number and not as the enum, so that any state sent can be stored and handed back.
    quint32 m_ulGameState = GameDefines::GS_NONE;
    quint8 m_ucCurrentPlayer = NoSeat;
    quint16 m_usCurrentPlayerTime = 0;
    quint8 m_ucCurrentPlayerMaxTime = 0;
    quint32 m_ulStakesLow = 0;
    quint32 m_ulStakesHigh = 0;
    quint32 m_ulSmallBlind = 0;
    quint32 m_ulBigBlind = 0;
    quint32 m_ulAnte = 0;
    quint32 m_ulBringIn = 0;
    quint32 m_ulNextStakesLow = 0;
    quint32 m_ulNextStakesHigh = 0;
    quint32 m_ulNextSmallBlind = 0;
    quint32 m_ulNextBigBlind = 0;
    quint32 m_ulNextAnte = 0;
    quint32 m_ulNextBringIn = 0;
    quint32 m_ulGameID = 0;
    quint32 m_ulPreviousGameID = 0;
    quint32 m_ulMoveID = 0;
    quint8 m_ucMaxBets = 4;
    quint8 m_ucCurrentBetsCount = 0;
    quint32 m_ulCurrentBets[MaxCurrentBets] = {};
    Seat m_Seats[MaxSeats];
    // Kept outside the Seat record, so clearing or replacing a record does not lose the default
    // avatar of that seat.
    quint16 m_usDefaultCartoonAvatars[MaxSeats] = {};
    // No initial value here, for the same reason as the cards of a seat: zero would be a real
    // card. The winning marks next to it can start as zero, which is false.
    quint8 m_ucTableCards[MaxTableCards];
    bool m_bTableCardWinning[MaxTableCards] = {};
    quint8 m_ucMaxPlayerCards = 0;
    // Kept apart from the amounts, so writing a pot does not by itself say how many are in play. A
    // count of 2 means pots 0 and 1.
    quint8 m_ucPotCount = 0;
    quint32 m_ulPots[MaxPots] = {};
    quint32 m_ulRake = 0;
    quint8 m_ucTableRotation = 0;
    GameDefines::TableConfigFlags m_TableConfigBits;
    quint32 m_ulNBBCutoff = 0;
    quint8 m_ucMoveTimes[MaxMoveTimes] = {};
    quint16 m_usTournamentGamesInterval = 0;
    quint32 m_ulTournamentLevelEnd = 0;
    quint32 m_ulTournamentBreakStart = 0;
    quint32 m_ulTournamentBreakEnd = 0;
    char m_cTournamentIntervalType = 0;
    quint32 m_ulTournamentStartChips = 0;
    quint16 m_usTournamentCurrentLevel = 0;
    quint16 m_usTournamentEnrolledPlayers = 0;
    quint16 m_usTournamentRemainingPlayers = 0;
    quint16 m_usTournamentRemainingTables = 0;
    quint32 m_ulTournamentPlayerRank = 0;
    quint32 m_ulTournamentLeastStack = 0;
    quint32 m_ulTournamentLargestStack = 0;
    quint32 m_ulTournamentAverageStack = 0;
    GameDefines::CardDisplayType m_eCardDisplayType = GameDefines::CDT_NONE;
    // Holds the item and not a finished string; the getter asks it for the translated text at each
    // call. The other message items work in the same way.
    CTranslationItem m_TableMessage;
    CTranslationItem m_DealerMessage;
    CTranslationItem m_MyHandStrengthMessage;
    // Unlike the other items, this one is read through GetRichText, so whoever shows it must treat
    // the result as HTML and not as plain text.
    CTranslationItem m_TournamentInfo;
    CTranslationItem m_PlayerToolTips[MaxSeats];
    bool m_bShowOtherPlayersBigCards = false;
    bool m_bIsHandHistory = false;
    QString m_strHandHistoryText;
    bool m_bFullHandHistoryAvailable = false;
    quint32 m_ulLocalHandStartTime = 0;
    bool m_bBadBeatJackpot = false;
    QString m_strTournamentClock;
    // Separate from the cards in the seat record, so the folded cards can still be shown once the
    // cards of the own seat are cleared. It has no initial value here and needs NoCard in each
    // slot.
    quint8 m_ucMyFoldedCards[MaxPlayerCards];
    quint8 m_ucBurnCardCount = 0;
    quint8 m_ucDeckCutPosition = DCP_NONE;
    // Has a getter but no setter, because it follows from the table id.
    bool m_bBeamTable = false;
};
