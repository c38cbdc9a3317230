/*
 * Keeps the state of one table: the seats with their players, money and cards, the pots and bets,
 * the board, the turn and the hand-history text. An index out of range makes a setter do nothing,
 * usually with a logged warning, and makes a getter return a neutral value such as 0, NoCard or
 * -1, so callers may ask about any seat. Writing a value does not tell the dialog; the game
 * interface does that after its changes. Resets come in layers: small ones clear one kind of data,
 * ResetPlayer empties a seat, and ResetGameInfo combines the small ones to clear a hand while the
 * players stay seated.
 */
#include "CGameModel.h"

#include "CPlayerLists.h"
#include "CPlayerModel.h"
#include "CSettings.h"
#include "EngineLog.h"
#include "MoneySum.h"
#include "PlayerDisplayHelper.h"
#include "GlobalsMoney.h"
#include "GlobalsTexts.h"
#include "TableComposition.h"

#include <algorithm>

using namespace GameDefines;

namespace {

// Ids whose top four bits are 3 are beam tables.
constexpr quint32 BeamTableMask = 0xF0000000u;
constexpr quint32 BeamTableBits = 0x30000000u;

// The last index of the bet array, used also as the upper limit of the bet count, so that the
// count can always serve as the index of the next write.
constexpr quint8 MaxStoredCurrentBetIndex = CGameModel::MaxCurrentBets - 1;

} // namespace

CGameModel::CGameModel(quint32 tableId)
{
    // Empty is not zero for these fields: a missing card is NoCard and a missing chance is -1, so
    // they have to be filled by hand.
    for (Seat& seat : m_Seats) {
        seat.cardSelectionEnabled = false;
        ResetSeatCards(seat);
        std::fill(std::begin(seat.winningChances), std::end(seat.winningChances), -1);
    }
    std::fill(std::begin(m_ucTableCards), std::end(m_ucTableCards), NoCard);
    std::fill(std::begin(m_ucMyFoldedCards), std::end(m_ucMyFoldedCards), NoCard);
    SetTableID(tableId);
}

CGameModel::~CGameModel() = default;

// Only texts held as translation items can follow a change of language. The hand history and the
// tournament clock are plain strings and keep the language they were written in.
void CGameModel::Retranslate()
{
    m_TableMessage.ReTranslate();
    m_DealerMessage.ReTranslate();
    m_MyHandStrengthMessage.ReTranslate();
    m_TournamentInfo.ReTranslate();
    for (CTranslationItem& tip : m_PlayerToolTips)
        tip.ReTranslate();
}

// Checks against the size of the seat array and not the table's seat count, so data may be stored
// for a seat before the count is known. The second argument is the caller's name for the log.
bool CGameModel::SeatOk(quint8 seat, const char* what)
{
    if (seat < MaxSeats)
        return true;
    qCWarning(lcTableEngine) << what << "ignored for seat" << int(seat);
    return false;
}

// The stricter check, for the turn and the dealer button: these may only rest on a seat this table
// has.
bool CGameModel::ValidSeatOk(quint8 seat, const char* what) const
{
    if (IsValidSeat(seat))
        return true;
    qCWarning(lcTableEngine) << what << "ignored for seat" << int(seat);
    return false;
}

// The limit is the array size, not the hand size of the current game in m_ucMaxPlayerCards.
bool CGameModel::SlotOk(quint8 slot, const char* what)
{
    if (slot < MaxPlayerCards)
        return true;
    qCWarning(lcTableEngine) << what << "ignored for card slot" << int(slot);
    return false;
}

// Checks against MaxPots and not the current pot count; otherwise AddToPot could never open a new
// pot.
bool CGameModel::PotOk(quint8 pot, const char* what)
{
    if (pot < MaxPots)
        return true;
    qCWarning(lcTableEngine) << what << "ignored for pot" << int(pot);
    return false;
}

bool CGameModel::RoundOk(quint8 round, const char* what)
{
    if (round < MaxDrawRounds)
        return true;
    qCWarning(lcTableEngine) << what << "ignored for draw round" << int(round);
    return false;
}

bool CGameModel::TableCardOk(quint8 index, const char* what)
{
    if (index < MaxTableCards)
        return true;
    qCWarning(lcTableEngine) << what << "ignored for table card" << int(index);
    return false;
}

void CGameModel::SetTableID(quint32 id)
{
    m_ulTableID = id;
    // The flag is derived from the id and must change along with it: 0x30000005 masks to
    // 0x30000000 and is a beam table, 0x40000005 is not.
    m_bBeamTable = (id & BeamTableMask) == BeamTableBits;
}

bool CGameModel::IsBeamBreak() const
{
    // A beam table with nobody or a single player seated is in a break; other tables never are.
    return m_bBeamTable && GetCurrentPlayerCount() < 2;
}

void CGameModel::SetMyPlayer(quint8 seat)
{
    // Setting the same seat again must not turn the table once more, so it ends here.
    if (seat == m_ucMyPlayer)
        return;
    if (seat != NoSeat && !SeatOk(seat, "SetMyPlayer"))
        return;
    m_ucMyPlayer = seat;
    // May rotate the displayed table. PresetMyPlayer is the way to set the seat without that.
    ApplyPreferredSeat();
}

void CGameModel::ApplyPreferredSeat()
{
    // A preferred place needs a known own seat and a seat count from 2 to MaxSeats; before both
    // are there, nothing is turned.
    if (m_ucMyPlayer == NoSeat || m_ucSeatCount < 2 || m_ucSeatCount > MaxSeats)
        return;

    const quint8 preferred = PlayerDisplayHelper::PreferredPlace(
        PlayerDisplayHelper::StoredPreferredSeat(CSettings::GetInstance(), m_ucSeatCount), m_ucSeatCount);
    if (preferred == PlayerDisplayHelper::NoPlace)
        return;
    // The rotation is carried out by the composition, so a table it does not hold yet is left
    // alone. PreferredRotation gives the same preference as a plain value.
    if (TableComposition::IsTableExisting(m_ulTableID))
        TableComposition::RotateMyPlayerTo(m_ulTableID, preferred);
}

// Works out the rotation that puts the own seat at the preferred place, without applying it. With
// no own seat, no usable seat count or no preference it returns the current rotation, so the
// result can be used as it is.
quint8 CGameModel::PreferredRotation() const
{
    if (m_ucMyPlayer == NoSeat || m_ucSeatCount < 2 || m_ucSeatCount > MaxSeats)
        return m_ucTableRotation;
    const quint8 preferred = PlayerDisplayHelper::PreferredPlace(
        PlayerDisplayHelper::StoredPreferredSeat(CSettings::GetInstance(), m_ucSeatCount), m_ucSeatCount);
    if (preferred == PlayerDisplayHelper::NoPlace)
        return m_ucTableRotation;
    return PlayerDisplayHelper::RotationPutting(m_ucSeatCount, m_ucMyPlayer, preferred);
}

// Compares names exactly, upper and lower case included. The loop does not stop at a hit, so if a
// name appeared twice the highest seat would be returned. An empty name gives NoSeat.
quint8 CGameModel::FindSeatOf(const QString& nickname) const
{
    quint8 found = NoSeat;
    if (nickname.isEmpty())
        return found;
    for (quint8 seat = 0; seat < m_ucSeatCount && seat < MaxSeats; ++seat) {
        const CPlayerModel* pPlayer = GetPlayer(seat);
        if (pPlayer && pPlayer->GetNickname() == nickname)
            found = seat;
    }
    return found;
}

// Sets seat and rotation together and leaves the stored preference out of it. The rotation is
// taken over unchecked.
void CGameModel::PresetMyPlayer(quint8 seat, quint8 rotation)
{
    if (seat != NoSeat && !SeatOk(seat, "PresetMyPlayer"))
        return;
    m_ucMyPlayer = seat;
    m_ucTableRotation = rotation;
}

void CGameModel::SetDealerChipPlayer(quint8 seat)
{
    if (seat != NoSeat && !ValidSeatOk(seat, "SetDealerChipPlayer"))
        return;
    m_ucDealerChipPlayer = seat;
}

void CGameModel::SetSeatCount(quint8 count)
{
    // Other methods loop up to m_ucSeatCount and some rely on it alone, so it must never exceed
    // the array.
    if (count > MaxSeats) {
        qCWarning(lcTableEngine) << "seat count" << int(count) << "held at" << MaxSeats;
        count = MaxSeats;
    }
    m_ucSeatCount = count;
    // A smaller table has no turn or button on the seats it lost.
    if (m_ucDealerChipPlayer != NoSeat && !IsValidSeat(m_ucDealerChipPlayer))
        m_ucDealerChipPlayer = NoSeat;
    if (m_ucCurrentPlayer != NoSeat && !IsValidSeat(m_ucCurrentPlayer))
        m_ucCurrentPlayer = NoSeat;
}

void CGameModel::SetLimitType(char letter)
{
    m_eLimitType = Globals::GetLimitType(letter);
}

void CGameModel::SetTableType(char letter)
{
    m_eTableType = Globals::GetTableType(letter);
}

void CGameModel::SetMoneyType(char letter)
{
    m_eMoneyType = Globals::GetMoneyType(letter);
}

// Kept apart from the table's own money type, so that a jackpot paid in another kind of money does
// not change how the table is described.
void CGameModel::SetJackpotMoneyType(char letter)
{
    m_eJackpotMoneyType = Globals::GetMoneyType(letter);
}

void CGameModel::SetGameType(const char* code)
{
    // A tag is four bytes, from the wire or a record without a zero after
    // it: never read past them.
    m_eGameType = Globals::GetGameType(code ? QString::fromLatin1(code, int(qstrnlen(code, 4))) : QString());
}

void CGameModel::SetCurrentPlayer(quint8 seat)
{
    // NoSeat is let through without a warning, because it is how the turn is taken from everybody.
    if (seat != NoSeat && !ValidSeatOk(seat, "SetCurrentPlayer"))
        return;
    m_ucCurrentPlayer = seat;
}

void CGameModel::SetMaxBets(quint8 count)
{
    // This limit may equal MaxCurrentBets, while the stored count below stops one short of it.
    m_ucMaxBets = std::min<quint8>(count, MaxCurrentBets);
}

void CGameModel::SetCurrentBetsCount(quint8 count)
{
    // Held at the last index and not at the array size, because AddCurrentBet writes at this
    // position.
    m_ucCurrentBetsCount = std::min(count, MaxStoredCurrentBetIndex);
}

quint32 CGameModel::GetCurrentBet(quint8 index) const
{
    return index < MaxCurrentBets ? m_ulCurrentBets[index] : 0;
}

void CGameModel::SetCurrentBet(quint8 index, quint32 amount)
{
    if (index < MaxCurrentBets)
        m_ulCurrentBets[index] = amount;
}

void CGameModel::AddCurrentBet(quint32 amount)
{
    if (m_ucCurrentBetsCount > MaxStoredCurrentBetIndex)
        return;
    // Writes at the count, then moves it on: with a count of 2 the bet lands at index 2 and the
    // count becomes 3. At the last index the count stays put, so a further bet replaces the one
    // stored there.
    m_ulCurrentBets[m_ucCurrentBetsCount] = amount;
    m_ucCurrentBetsCount = std::min<quint8>(m_ucCurrentBetsCount + 1, MaxStoredCurrentBetIndex);
}

CPlayerModel* CGameModel::GetPlayer(quint8 seat) const
{
    // Null means either an empty seat or a seat number out of range; callers have to test for it
    // before use.
    return IsSeat(seat) ? m_Seats[seat].player.data() : nullptr;
}

bool CGameModel::IsPlayerSitting(quint8 seat) const
{
    // The player model alone decides whether a seat is taken; money, cards or state flags have no
    // say.
    return GetPlayer(seat) != nullptr;
}

void CGameModel::SetPlayer(quint8 seat, const QString& nickname)
{
    // Player models are looked up by nickname in the shared lists. Only the player changes here:
    // money, state and cards of the seat stay as they were, so a new arrival needs them set
    // separately.
    if (SeatOk(seat, "SetPlayer"))
        m_Seats[seat].player = CPlayerLists::GetInstance()->GetPlayerModel(nickname);
}

QStringList CGameModel::GetPlayerNickList() const
{
    // The names come in seat order with empty seats left out, so a position in the list is not a
    // seat number.
    QStringList list;
    for (quint8 seat = 0; seat < m_ucSeatCount; ++seat) {
        if (const CPlayerModel* pPlayer = GetPlayer(seat))
            list << pPlayer->GetNickname();
    }
    return list;
}

int CGameModel::GetCurrentPlayerCount() const
{
    int count = 0;
    for (quint8 seat = 0; seat < m_ucSeatCount; ++seat) {
        if (IsPlayerSitting(seat))
            ++count;
    }
    return count;
}

quint32 CGameModel::GetPlayerMoney(quint8 seat) const
{
    return IsSeat(seat) ? m_Seats[seat].money : 0;
}

void CGameModel::SetPlayerMoney(quint8 seat, quint32 money)
{
    if (SeatOk(seat, "SetPlayerMoney"))
        m_Seats[seat].money = money;
}

quint32 CGameModel::GetPlayerBet(quint8 seat) const
{
    return IsSeat(seat) ? m_Seats[seat].bet : 0;
}

void CGameModel::SetPlayerBet(quint8 seat, quint32 bet)
{
    if (SeatOk(seat, "SetPlayerBet"))
        m_Seats[seat].bet = bet;
}

quint32 CGameModel::GetPlayerWonMoney(quint8 seat) const
{
    return IsSeat(seat) ? m_Seats[seat].wonMoney : 0;
}

void CGameModel::SetPlayerWonMoney(quint8 seat, quint32 money)
{
    // Overwrites the old sum. A caller that adds a win has to read the value first, as the pot
    // winners do.
    if (SeatOk(seat, "SetPlayerWonMoney"))
        m_Seats[seat].wonMoney = money;
}

quint32 CGameModel::GetPlayerBounty(quint8 seat) const
{
    return IsSeat(seat) ? m_Seats[seat].bounty : 0;
}

void CGameModel::SetPlayerBounty(quint8 seat, quint32 bounty)
{
    if (SeatOk(seat, "SetPlayerBounty"))
        m_Seats[seat].bounty = bounty;
}

PlayerStates CGameModel::GetPlayerState(quint8 seat) const
{
    return IsSeat(seat) ? m_Seats[seat].state : PlayerStates();
}

bool CGameModel::HasPlayerState(quint8 seat, PlayerStates flags) const
{
    // All the given flags must be set, not just one of them. An empty set of flags is therefore
    // true for every seat in range.
    return IsSeat(seat) && (m_Seats[seat].state & flags) == flags;
}

void CGameModel::SetPlayerState(quint8 seat, PlayerStates state)
{
    if (SeatOk(seat, "SetPlayerState"))
        m_Seats[seat].state = state;
}

void CGameModel::SetPlayerState(quint8 seat, quint16 state)
{
    // The explicit conversion selects the other overload; passing the number on as it is would
    // call this method again without end.
    SetPlayerState(seat, PlayerStates(int(state)));
}

quint16 CGameModel::GetPlayerCartoonAvatar(quint8 seat) const
{
    const CPlayerModel* pPlayer = GetPlayer(seat);
    // An empty seat shows no avatar even if a default is stored for it. A player found here also
    // proves the seat in range, which the array access below depends on.
    if (!pPlayer)
        return 0;
    return pPlayer->GetCartoonAvatar() != 0 ? pPlayer->GetCartoonAvatar() : m_usDefaultCartoonAvatars[seat];
}

void CGameModel::SetDefaultCartoonAvatar(quint8 seat, quint16 avatar)
{
    // Defaults live outside the seat record, so ResetPlayer leaves them in place for the next
    // player.
    if (SeatOk(seat, "SetDefaultCartoonAvatar"))
        m_usDefaultCartoonAvatars[seat] = avatar;
}

quint8 CGameModel::GetPlayerCard(quint8 seat, quint8 slot) const
{
    return IsSeat(seat) && slot < MaxPlayerCards ? m_Seats[seat].cards[slot] : NoCard;
}

void CGameModel::SetPlayerCard(quint8 seat, quint8 slot, quint8 card)
{
    if (!SeatOk(seat, "SetPlayerCard") || !SlotOk(slot, "SetPlayerCard"))
        return;
    m_Seats[seat].cards[slot] = card;
    // Selection and mark belonged to the card that lay here before, so a new card starts without
    // them, even if it has the same value.
    m_Seats[seat].cardEffects[slot] = CardEffectFlags();
}

int CGameModel::GetPlayerCardCount(quint8 seat) const
{
    if (!IsSeat(seat))
        return 0;
    const quint8* cards = m_Seats[seat].cards;
    // Looks at all slots, so gaps between cards do not matter: cards in slots 0 and 3 count as 2.
    return int(std::count_if(cards, cards + MaxPlayerCards, [](quint8 c) { return c != NoCard; }));
}

CardEffectFlags CGameModel::GetPlayerCardEffectFlags(quint8 seat, quint8 slot) const
{
    return IsSeat(seat) && slot < MaxPlayerCards ? m_Seats[seat].cardEffects[slot] : CardEffectFlags();
}

bool CGameModel::IsPlayerCardSelected(quint8 seat, quint8 slot) const
{
    return GetPlayerCardEffectFlags(seat, slot).testFlag(CE_SELECTED);
}

bool CGameModel::IsPlayerCardMarked(quint8 seat, quint8 slot) const
{
    return GetPlayerCardEffectFlags(seat, slot).testFlag(CE_MARKED);
}

int CGameModel::GetCurrentSelectedCardsCount(quint8 seat) const
{
    int count = 0;
    // Only the slots the current game deals are looked at, with the array size as a second limit.
    const int slotCount = std::min<int>(m_ucMaxPlayerCards, MaxPlayerCards);
    for (int slot = 0; slot < slotCount; ++slot) {
        if (IsPlayerCardSelected(seat, quint8(slot)))
            ++count;
    }
    return count;
}

void CGameModel::SetPlayerCardSelected(quint8 seat, quint8 slot, bool selected)
{
    // Does not ask whether selection is enabled for the seat; that is up to the caller.
    if (SeatOk(seat, "SetPlayerCardSelected") && SlotOk(slot, "SetPlayerCardSelected"))
        m_Seats[seat].cardEffects[slot].setFlag(CE_SELECTED, selected);
}

void CGameModel::SetPlayerCardMarked(quint8 seat, quint8 slot, bool marked)
{
    if (SeatOk(seat, "SetPlayerCardMarked") && SlotOk(slot, "SetPlayerCardMarked"))
        m_Seats[seat].cardEffects[slot].setFlag(CE_MARKED, marked);
}

bool CGameModel::IsPlayerCardSelectionEnabled(quint8 seat) const
{
    return IsSeat(seat) && m_Seats[seat].cardSelectionEnabled;
}

void CGameModel::SetPlayerCardSelectionEnabled(quint8 seat, bool enabled)
{
    if (!SeatOk(seat, "SetPlayerCardSelectionEnabled"))
        return;
    Seat& rSeat = m_Seats[seat];
    // Switching on works only for a player in the hand; for anyone else the request leaves the
    // setting unchanged. Switching off always works.
    if (!enabled)
        rSeat.cardSelectionEnabled = false;
    else if (rSeat.state.testFlag(PS_IN_HAND))
        rSeat.cardSelectionEnabled = true;
    // Either way the old selection is dropped, also when the setting did not change. Marks stay.
    for (CardEffectFlags& effects : rSeat.cardEffects)
        effects.setFlag(CE_SELECTED, false);
}

bool CGameModel::IsPlayerCardWinning(quint8 seat, quint8 slot) const
{
    return IsSeat(seat) && slot < MaxPlayerCards && m_Seats[seat].cardWinning[slot];
}

void CGameModel::SetPlayerCardIsWinning(quint8 seat, quint8 slot, bool winning)
{
    if (SeatOk(seat, "SetPlayerCardIsWinning") && SlotOk(slot, "SetPlayerCardIsWinning"))
        m_Seats[seat].cardWinning[slot] = winning;
}

bool CGameModel::UsePlayerWinningCardDisplay(quint8 seat) const
{
    return IsSeat(seat) && m_Seats[seat].useWinningCardDisplay;
}

void CGameModel::SetPlayerUseWinningCardDisplay(quint8 seat, bool use)
{
    if (SeatOk(seat, "SetPlayerUseWinningCardDisplay"))
        m_Seats[seat].useWinningCardDisplay = use;
}

quint8 CGameModel::GetPlayerExchangeCardCount(quint8 seat, quint8 round) const
{
    // NoCard means no count is known, while 0 is a real count: the player exchanged nothing.
    return IsSeat(seat) && round < MaxDrawRounds ? m_Seats[seat].exchangeCardCounts[round] : NoCard;
}

void CGameModel::SetPlayerExchangeCardCount(quint8 seat, quint8 round, quint8 count)
{
    if (!SeatOk(seat, "SetPlayerExchangeCardCount") || !RoundOk(round, "SetPlayerExchangeCardCount"))
        return;
    // More cards than a hand holds is no count: the seat shows none.
    if (count > MaxPlayerCards && count != NoCard) {
        qCWarning(lcTableEngine) << "SetPlayerExchangeCardCount took count" << int(count) << "as none";
        count = NoCard;
    }
    m_Seats[seat].exchangeCardCounts[round] = count;
}

// The pot comes first in the arguments but second in the array. Both are quint8, so swapped
// arguments would compile without complaint.
int CGameModel::GetWinningChance(quint8 pot, quint8 seat) const
{
    return IsSeat(seat) && pot < MaxPots ? m_Seats[seat].winningChances[pot] : -1;
}

void CGameModel::SetWinningChance(quint8 pot, quint8 seat, int chance)
{
    if (!PotOk(pot, "SetWinningChance") || !SeatOk(seat, "SetWinningChance"))
        return;
    // A chance of 0 or less is none to show, and none is above a whole pot.
    if (!IsWinningChance(chance)) {
        // Only a chance that is too high is logged. Zero and negative values are ordinary ways to
        // say there is none and become -1 silently.
        if (chance > MaxWinningChance)
            qCWarning(lcTableEngine) << "SetWinningChance took chance" << chance << "as none";
        chance = -1;
    }
    m_Seats[seat].winningChances[pot] = chance;
}

bool CGameModel::IsPlayerBadBeated(quint8 seat) const
{
    return IsSeat(seat) && m_Seats[seat].badBeated;
}

void CGameModel::SetPlayerBadBeated(quint8 seat)
{
    // The mark can only be set here; ResetBadBeatedPlayers or ResetPlayer takes it away.
    if (SeatOk(seat, "SetPlayerBadBeated"))
        m_Seats[seat].badBeated = true;
}

quint8 CGameModel::GetTableCard(quint8 index) const
{
    return index < MaxTableCards ? m_ucTableCards[index] : NoCard;
}

void CGameModel::SetTableCard(quint8 index, quint8 card)
{
    if (TableCardOk(index, "SetTableCard"))
        m_ucTableCards[index] = card;
}

bool CGameModel::IsTableCardWinning(quint8 index) const
{
    return index < MaxTableCards && m_bTableCardWinning[index];
}

void CGameModel::SetTableCardIsWinning(quint8 index, bool winning)
{
    if (TableCardOk(index, "SetTableCardIsWinning"))
        m_bTableCardWinning[index] = winning;
}

void CGameModel::SetMaxPlayerCards(quint8 count)
{
    if (count > MaxPlayerCards) {
        qCWarning(lcTableEngine) << "max player cards" << int(count) << "held at" << MaxPlayerCards;
        count = MaxPlayerCards;
    }
    // Cards already held in higher slots stay where they are and still count in
    // GetPlayerCardCount.
    m_ucMaxPlayerCards = count;
}

void CGameModel::SetPotCount(quint8 count)
{
    if (count > MaxPots) {
        qCWarning(lcTableEngine) << "pot count" << int(count) << "held at" << MaxPots;
        count = MaxPots;
    }
    // Decides how many pots GetTotalPot adds up. The amounts themselves are not touched.
    m_ucPotCount = count;
}

quint32 CGameModel::GetPot(quint8 pot) const
{
    return pot < MaxPots ? m_ulPots[pot] : 0;
}

void CGameModel::SetPot(quint8 pot, quint32 amount)
{
    // Does not raise the pot count, unlike AddToPot, so an amount set beyond the count is stored
    // but left out of the total.
    if (PotOk(pot, "SetPot"))
        m_ulPots[pot] = amount;
}

void CGameModel::AddToPot(quint8 pot, quint32 amount)
{
    if (!PotOk(pot, "AddToPot"))
        return;
    m_ulPots[pot] = MoneySum::Add(m_ulPots[pot], amount);
    // Opens pots up to this one as needed: with a count of 1, adding 50 to pot 2 makes the count
    // 3, and pot 1 joins the total with whatever it holds, normally 0.
    if (m_ucPotCount < pot + 1)
        m_ucPotCount = quint8(pot + 1);
}

quint32 CGameModel::GetTotalPot() const
{
    quint32 total = 0;
    for (quint8 pot = 0; pot < m_ucPotCount && pot < MaxPots; ++pot)
        total = MoneySum::Add(total, m_ulPots[pot]);
    return total;
}

quint8 CGameModel::GetMoveTime(MoveTimeTypes type) const
{
    // An enum can carry a number without a named value, so both ends of the range are tested
    // before it becomes an index.
    return int(type) >= 0 && int(type) < MaxMoveTimes ? m_ucMoveTimes[type] : 0;
}

void CGameModel::SetMoveTime(MoveTimeTypes type, quint8 seconds)
{
    if (int(type) >= 0 && int(type) < MaxMoveTimes)
        m_ucMoveTimes[type] = seconds;
    else
        qCWarning(lcTableEngine) << "SetMoveTime ignored for move time type" << int(type);
}

void CGameModel::SetTournamentLevelEndTimestamp(quint32 t)
{
    m_ulTournamentLevelEnd = t;
    // The old clock text belongs to the old level end. Emptying it also makes StartTournamentClock
    // see a difference and write the text again, even if the countdown reads the same as before.
    m_strTournamentClock.clear();
}

QString CGameModel::GetPlayerToolTip(quint8 seat) const
{
    // Tooltips are kept outside the seat records, so ResetPlayer does not clear them; they change
    // when a new one is set.
    return IsSeat(seat) ? m_PlayerToolTips[seat].GetTranslatedText() : QString();
}

void CGameModel::SetPlayerToolTip(quint8 seat, const CTranslationItem& item)
{
    if (SeatOk(seat, "SetPlayerToolTip"))
        m_PlayerToolTips[seat] = item;
}

void CGameModel::AddHandHistoryText(const QString& text)
{
    // Every piece ends with a line break, so an empty one would leave a blank line in the history.
    if (text.isEmpty())
        return;
    m_strHandHistoryText += text;
    m_strHandHistoryText += QLatin1Char('\n');
}

void CGameModel::ResetHandHistoryText()
{
    m_strHandHistoryText.clear();
    // Without its header a history is not complete. CreateHandHistoryHeader raises the flag again
    // after adding the header, and WriteHandHistory writes nothing while it is down.
    m_bFullHandHistoryAvailable = false;
}

quint8 CGameModel::GetPlayerFoldedCard(quint8 slot) const
{
    // The folded cards are stored apart from the seat's cards, so they outlast a reset of those
    // and can still be shown after the fold.
    return slot < MaxPlayerCards ? m_ucMyFoldedCards[slot] : NoCard;
}

void CGameModel::SetPlayerFoldedCard(quint8 slot, quint8 card)
{
    if (SlotOk(slot, "SetPlayerFoldedCard"))
        m_ucMyFoldedCards[slot] = card;
}

// Everything tied to the cards a seat holds, exchange counts included. Winning chances are not
// part of it and have a reset of their own.
void CGameModel::ResetSeatCards(Seat& seat)
{
    std::fill(std::begin(seat.cards), std::end(seat.cards), NoCard);
    std::fill(std::begin(seat.cardEffects), std::end(seat.cardEffects), CardEffectFlags());
    std::fill(std::begin(seat.cardWinning), std::end(seat.cardWinning), false);
    seat.useWinningCardDisplay = false;
    std::fill(std::begin(seat.exchangeCardCounts), std::end(seat.exchangeCardCounts), NoCard);
}

void CGameModel::ResetPlayer(quint8 seat)
{
    if (!SeatOk(seat, "ResetPlayer"))
        return;
    Seat& rSeat = m_Seats[seat];
    rSeat.player = nullptr;
    rSeat.money = 0;
    rSeat.bet = 0;
    rSeat.wonMoney = 0;
    rSeat.state = PlayerStates();
    ResetSeatCards(rSeat);
    std::fill(std::begin(rSeat.winningChances), std::end(rSeat.winningChances), -1);
    rSeat.badBeated = false;
    // The bounty goes with the player and not with the hand, which is why ResetGameInfo does not
    // clear it.
    rSeat.bounty = 0;
    // If the own player leaves, no seat may still pass for the own one, or the next player there
    // would be taken for the user.
    if (seat == m_ucMyPlayer)
        m_ucMyPlayer = NoSeat;
}

void CGameModel::ResetPlayerCards()
{
    for (Seat& seat : m_Seats)
        ResetSeatCards(seat);
}

void CGameModel::ResetPlayerCards(quint8 seat)
{
    if (SeatOk(seat, "ResetPlayerCards"))
        ResetSeatCards(m_Seats[seat]);
}

void CGameModel::ResetExchangeCardCount(quint8 seat)
{
    // Only the counts go; the cards in hand and their effects stay.
    if (SeatOk(seat, "ResetExchangeCardCount"))
        std::fill(std::begin(m_Seats[seat].exchangeCardCounts), std::end(m_Seats[seat].exchangeCardCounts), NoCard);
}

void CGameModel::ResetPots()
{
    // Count and amounts have to go together: with the count alone at 0, the next AddToPot would
    // add to the old amount, so 50 put on a leftover 200 would read 250.
    m_ucPotCount = 0;
    std::fill(std::begin(m_ulPots), std::end(m_ulPots), 0u);
}

void CGameModel::ResetCurrentBets()
{
    // A count of 0 makes AddCurrentBet start over at the first slot.
    m_ucCurrentBetsCount = 0;
    std::fill(std::begin(m_ulCurrentBets), std::end(m_ulCurrentBets), 0u);
}

void CGameModel::ResetPlayerBets()
{
    // Covers the whole array and not just the seats in use, so nothing is left over on seats
    // beyond the current count.
    for (Seat& seat : m_Seats)
        seat.bet = 0;
}

void CGameModel::ResetTableCards()
{
    std::fill(std::begin(m_ucTableCards), std::end(m_ucTableCards), NoCard);
    // The winning flags belong to the cards laid out, so they go with them and do not highlight
    // the next board.
    std::fill(std::begin(m_bTableCardWinning), std::end(m_bTableCardWinning), false);
}

void CGameModel::ResetWinningChances()
{
    for (Seat& seat : m_Seats)
        std::fill(std::begin(seat.winningChances), std::end(seat.winningChances), -1);
}

void CGameModel::ResetPlayerWonMoney()
{
    // Only the record of winnings is cleared; the stacks they were paid into are not touched.
    for (Seat& seat : m_Seats)
        seat.wonMoney = 0;
}

void CGameModel::ResetBadBeatedPlayers()
{
    for (Seat& seat : m_Seats)
        seat.badBeated = false;
}

void CGameModel::ResetPlayerFoldedCards()
{
    std::fill(std::begin(m_ucMyFoldedCards), std::end(m_ucMyFoldedCards), NoCard);
}

// Clears what belongs to a single hand. Players, stacks, state flags, bounties, the dealer button
// and the hand-history text all survive it.
void CGameModel::ResetGameInfo()
{
    m_ucCurrentPlayer = NoSeat;
    m_usCurrentPlayerTime = 0;
    m_ulMoveID = 0;
    m_ucBurnCardCount = 0;
    m_ucDeckCutPosition = DCP_NONE;
    ResetPots();
    ResetCurrentBets();
    ResetPlayerBets();
    ResetTableCards();
    ResetPlayerCards();
    ResetWinningChances();
    ResetPlayerWonMoney();
    ResetBadBeatedPlayers();
    ResetPlayerFoldedCards();
    m_ulRake = 0;
    // Lowers the jackpot flag too, so a jackpot hit has to raise it after the reset and not
    // before.
    m_bBadBeatJackpot = false;
}
