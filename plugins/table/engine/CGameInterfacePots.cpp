// The end of a hand: the pot winners with their captions, chat lines,
// spoken hands and chip flights, the bad-beat return and the jackpot hit.

#include "CDealer.h"
#include "CGameInterface.h"
#include "CGameModel.h"
#include "CHandEvaluator.h"
#include "CSettings.h"
#include "CStatisticsManager.h"
#include "CStatisticsModel.h"
#include "CTableDialogController.h"
#include "CTranslation.h"
#include "EngineLog.h"
#include "EnginePackets.h"
#include "MoneySum.h"
#include "PotPackets.h"
#include "TableComposition.h"

#include <QWidget>

#include <algorithm>

using namespace GameDefines;
using namespace EnginePackets;

namespace {

// Layout of the values array for a win: 0 amount, 1 pot, 2 win type, 3 to 7 the five cards, 8 the
// kicker.
constexpr int WinsValueCount = 9;

// Chips go only to a player sitting at this table: a record for an empty
// seat, or one the table does not have, would pay nobody by name.
bool SeatAndPotOk(const CGameModel& model, quint8 seat, quint8 pot, const char* tag)
{
    // Callers index per-seat and per-pot arrays right after this test, so it has to come first.
    // The jackpot code has no pot and passes 0, which leaves only the seat to be tested.
    if (model.IsTakenSeat(seat) && pot < CGameModel::MaxPots)
        return true;
    qCWarning(lcTableEngine).nospace() << tag << " entry for seat " << seat << " and pot " << pot
                                       << " ignored: no player there or no such pot";
    return false;
}

// Five cards of a winning hand kept for the dealer's voice, by seat.
struct SSpokenHands
{
    // The cards of a seat mean something only while its present flag is set.
    bool present[CGameModel::MaxSeats] = {};
    quint8 cards[CGameModel::MaxSeats][5] = {};

    void Keep(quint8 seat, const quint8* hand)
    {
        // There is one hand per seat, so a seat that wins several pots is still spoken once, with
        // the hand kept last.
        present[seat] = true;
        std::copy(hand, hand + 5, cards[seat]);
    }

    // Split winners with equal hands: only the lowest seat's is spoken.
    template <typename Rate>
    void DropSplitWinners(int seatCount, Rate rate)
    {
        // With seats 2, 5 and 7 kept and equal strengths at 2 and 7, the pass for seat 2 drops
        // seat 7, and seat 5 stays to be spoken as well.
        for (int i = 0; i < seatCount; ++i) {
            if (!present[i])
                continue;
            const quint32 strength = rate(cards[i]);
            for (int j = i + 1; j < seatCount; ++j) {
                if (present[j] && rate(cards[j]) == strength)
                    present[j] = false;
            }
        }
    }
};

// Both the split test and the spoken text rate a hand through this function, so two hands counted
// as equal would also be named alike.
quint32 HighStrength(const quint8* c)
{
    return CHandEvaluator::GetHighHandStrength(c[0], c[1], c[2], c[3], c[4], nullptr, true);
}

quint32 LowStrength(const quint8* c)
{
    return CHandEvaluator::GetLowHandStrength(c[0], c[1], c[2], c[3], c[4], nullptr);
}

} // namespace

// A snapshot of the table for a chip flight. The bets field carries what a seat has won so far,
// not its current bet, and seats without a player keep the struct's initial values.
ChipMoveStruct CGameInterface::SeatChipRecord() const
{
    ChipMoveStruct chips;
    const CGameModel* m = m_pGameModel;
    const quint8 seatCount = m->GetSeatCount();
    for (quint8 seat = 0; seat < seatCount && seat < CGameModel::MaxSeats; ++seat) {
        if (!m->IsPlayerSitting(seat))
            continue;
        chips.money[seat] = m->GetPlayerMoney(seat);
        chips.bets[seat] = m->GetPlayerWonMoney(seat);
    }
    // A hand has at most one pot fewer than players, since each pot needs two contenders: six
    // seats give pots 0 to 4.
    for (int pot = 0; pot + 1 < seatCount && pot < CGameModel::MaxPots; ++pot)
        chips.pots[pot] = m->GetPot(quint8(pot));
    return chips;
}

bool CGameInterface::ProcessPotWinners(const QByteArray& packet)
{
    if (TagAt(packet, InnerTagOffset) != KvTag("PWIN") || !m_pGameModel)
        return false;
    PotPackets::SPotWinners pwin;
    if (!PotPackets::ReadPotWinners(packet, &pwin))
        return false;
    CGameModel* m = m_pGameModel;
    // A late record of the hand before would pay into this one and write
    // its history twice.
    if (pwin.gameId != m->GetGameID()) {
        qCWarning(lcTableEngine) << "PWIN of game" << pwin.gameId << "ignored during game" << m->GetGameID();
        return false;
    }

    m->SetGameState(GS_SHOWDOWN);
    GameStateChanged();

    // Must be taken before the loop below pays anybody. For a stack of 500 and a win of 120 the
    // record holds money 500 and amount 120, while the model already says 620.
    ChipMoveStruct chips = SeatChipRecord();
    CTranslation* pTranslation = CTranslation::GetInstance();
    const QString winnerText = pTranslation->GetTranslatedString(QStringLiteral("WINNER"), QStringLiteral("CORE"), -1);
    const QString loserText = pTranslation->GetTranslatedString(QStringLiteral("LOSER"), QStringLiteral("CORE"), -1);
    QWidget* pWidget = Dialog() ? Dialog()->GetWidget() : nullptr;
    const bool speech =
        !m_bClosing && pWidget && pWidget->isActiveWindow() && CSettings::GetInstance()->GetDealerSpeech();

    bool losers[CGameModel::MaxSeats] = {};
    // Whoever is in the hand or still holds cards starts as a loser, and each accepted winner
    // record clears its seat. The loser captions therefore wait until all records are read.
    for (quint8 seat = 0; seat < CGameModel::MaxSeats; ++seat)
        losers[seat] = m->HasPlayerState(seat, PS_IN_HAND) || m->GetPlayerCardCount(seat) != 0;

    const bool hiLo = m->GetGameType() == GlobalDefines::GT_OMAHA_HILO ||
                      m->GetGameType() == GlobalDefines::GT_SEVEN_CARD_HILO;
    SSpokenHands high;
    SSpokenHands low;
    bool iHaveWon = false;
    for (const PotPackets::SWinner& w : qAsConst(pwin.winners)) {
        if (!SeatAndPotOk(*m, w.seat, w.pot, "PWIN"))
            continue;
        losers[w.seat] = false;
        chips.amounts[w.seat][w.pot] = w.amount;
        // Winnings add up over the records: 300 from pot 0 and 50 from pot 1 raise both the won
        // money and the stack by 350.
        m->SetPlayerWonMoney(w.seat, MoneySum::Add(m->GetPlayerWonMoney(w.seat), w.amount));
        m->SetPlayerMoney(w.seat, MoneySum::Add(m->GetPlayerMoney(w.seat), w.amount));
        if (Dialog())
            Dialog()->emit_PlayerAction(w.seat, MT_WINNER, winnerText);
        if (IsMySeat(w.seat))
            iHaveWon = true;
        // A record of nothing still earns the winner caption and keeps the seat off the losers,
        // but gets no chat line and no speech.
        if (w.amount == 0)
            continue;
        // Outside the two hi-lo games the win type goes out as 0, whatever the packet says.
        quint32 values[WinsValueCount] = {w.amount, w.pot, hiLo ? w.winType : 0u};
        for (int i = 0; i < 5; ++i)
            values[3 + i] = w.cards[i];
        values[8] = w.kicker;
        // Win type 1 files the hand as a high one, any other value as a low one.
        if (speech)
            (w.winType == 1 ? high : low).Keep(w.seat, w.cards);
        CreateDealerChatMessage(CMT_WINS, w.seat, values);
    }

    for (quint8 seat = 0; seat < CGameModel::MaxSeats; ++seat) {
        if (losers[seat] && Dialog())
            Dialog()->emit_PlayerAction(seat, MT_LOSER, loserText);
    }
    // A table that closes congratulates nobody.
    const bool winningSounds = !m_bClosing && CSettings::GetInstance()->GetWinningSounds();

    const int seatCount = m->GetSeatCount();
    if (speech) {
        high.DropSplitWinners(seatCount, HighStrength);
        low.DropSplitWinners(seatCount, LowStrength);
    }
    // The dealer names the winning hands only when the player's own seat won nothing; otherwise
    // the congratulation and the statistics entry take their place.
    if (!iHaveWon) {
        if (!pwin.winners.isEmpty() && speech && seatCount > 0) {
            // Speaking starts at the first winner's seat and wraps round: with six seats and a
            // first winner at 4 the order is 4, 5, 0, 1, 2, 3. The test for a seat count above 0
            // keeps the remainder from dividing by zero.
            const int first = pwin.winners.first().seat % seatCount;
            for (int i = 0; i < seatCount; ++i) {
                const quint8 seat = quint8((first + i) % seatCount);
                if (high.present[seat])
                    PlayWinningDealerSpeech(seat, high.cards[seat], true);
            }
            // The lows get a round of their own, so every high hand is spoken before the first
            // low.
            for (int i = 0; i < seatCount; ++i) {
                const quint8 seat = quint8((first + i) % seatCount);
                if (low.present[seat])
                    PlayWinningDealerSpeech(seat, low.cards[seat], false);
            }
        }
    } else {
        if (winningSounds)
            TableComposition::PlayCongratulationsSound(pWidget);
        // Runs after the loop, so the won money passed on is the sum over all pots and not one
        // record's share.
        CStatisticsManager::GetInstance()
            ->GetStatisticsModel(m->GetTableID())
            ->AddWin(m->GetPlayerWonMoney(MySeat()), m_bSeveralPlayersAtShowdown);
    }

    chips.rake = m->GetRake();
    m->SetMoveID(pwin.moveId);
    if (Dialog())
        Dialog()->emit_ChipsToPlayer(chips);
    GameHasEnded();
    // The pots are emptied last, when the chip record that copied them has already been handed to
    // the dialog.
    m->ResetPots();
    return true;
}

void CGameInterface::PlayWinningDealerSpeech(quint8 seat, quint8* cards, bool high)
{
    if (!m_pGameModel || m_pGameModel->GetTableConfigBits().testFlag(TC_NO_WIN_SPEECH))
        return;
    // A custom speech takes precedence; the standard one below is only the fallback.
    if (PlayCustomWinningDealerSpeech(seat, cards, high))
        return;
    CHandEvaluator::HandStrengthValue v;
    if (high) {
        v.ulValue = HighStrength(cards);
        if (v.ulValue == 0)
            return;
        const quint8 category = v.GetCategory();
        // Only two pair and a full house are named by two ranks. Elsewhere 255 stands for no rank,
        // and a royal flush needs none at all.
        quint8 rank1 = v.GetSlot(0);
        quint8 rank2 = (category == CHandEvaluator::HC_TWO_PAIR || category == CHandEvaluator::HC_FULL_HOUSE)
                           ? v.GetSlot(1)
                           : quint8(255);
        if (category == CHandEvaluator::HC_ROYAL_FLUSH)
            rank1 = rank2 = 255;
        CDealer::GetInstance()->PlayWinningSpeech(CDealer::WinningHand(category), rank1, rank2, nullptr);
        return;
    }
    // Hands outside the low categories from eight to five stay silent. The slot counts against the
    // rank, hence the subtraction below: slot value 0 is passed on as 7, slot value 3 as 4.
    v.ulValue = LowStrength(cards);
    if (v.GetCategory() < CHandEvaluator::HC_LOW_EIGHT || v.GetCategory() > CHandEvaluator::HC_LOW_FIVE)
        return;
    // A low is named by its highest card: "eight low". Slot 0 holds it.
    CDealer::GetInstance()->PlayWinningSpeech(CDealer::WH_LOW, quint8(7 - v.GetSlot(0)), 255, nullptr);
}

bool CGameInterface::ProcessNoBadBeatReturn(const QByteArray& packet)
{
    if (TagAt(packet, InnerTagOffset) != KvTag("NBBR") || !m_pGameModel)
        return false;
    PotPackets::SBadBeatReturn nbbr;
    if (!PotPackets::ReadBadBeatReturn(packet, &nbbr))
        return false;
    CGameModel* m = m_pGameModel;
    // A return belonging to another hand would change this hand's pot and stack, so it is dropped.
    if (nbbr.gameId != m->GetGameID())
        return false;
    if (!SeatAndPotOk(*m, nbbr.seat, nbbr.pot, "NBBR"))
        return false;

    // Taken before the stack and pot change. The money entry stays at the stack before the return,
    // while the pot entry is then replaced by what remains.
    ChipMoveStruct chips = SeatChipRecord();
    m->SetMoveID(nbbr.moveId);
    chips.money[nbbr.seat] = m->GetPlayerMoney(nbbr.seat);
    m->SetPlayerMoney(nbbr.seat, MoneySum::Add(m->GetPlayerMoney(nbbr.seat), nbbr.amount));
    m->SetPlayerWonMoney(nbbr.seat, MoneySum::Add(m->GetPlayerWonMoney(nbbr.seat), nbbr.amount));
    // The remaining pot comes from the packet and is not worked out here by subtracting the
    // amount.
    m->SetPot(nbbr.pot, nbbr.potAfter);
    chips.pots[nbbr.pot] = nbbr.potAfter;
    chips.amounts[nbbr.seat][nbbr.pot] = nbbr.amount;

    quint32 values[DealerValueCount] = {nbbr.amount, nbbr.pot, nbbr.winningChance, nbbr.cutoff};
    CreateDealerChatMessage(CMT_BAD_BEAT, nbbr.seat, values);
    m->SetPlayerBadBeated(nbbr.seat);
    if (Dialog()) {
        Dialog()->emit_BadBeatOccurred();
        Dialog()->emit_ChipsToPlayer(chips);
    }
    return true;
}

bool CGameInterface::ProcessJackpotHit(const QByteArray& packet)
{
    if (TagAt(packet, InnerTagOffset) != KvTag("JCKH") || !m_pGameModel)
        return false;
    PotPackets::SJackpotHit jckh;
    if (!PotPackets::ReadJackpotHit(packet, &jckh))
        return false;
    // Runs for every readable packet, even one whose hit is not 1, and before any jackpot data
    // goes into the model.
    ResetGame();
    if (jckh.hit != 1)
        return false;

    CGameModel* m = m_pGameModel;
    JackpotStruct jackpot;
    jackpot.hit = 1;
    m->SetJackpotMoneyType(jckh.moneyType);
    m->SetIsBadBeatJackpot();
    m->SetCardDisplayType(CDT_FIVE_CARDS);
    if (Dialog())
        Dialog()->emit_CardDisplayTypeChanged();
    for (const PotPackets::SJackpotHand& hand : qAsConst(jckh.hands)) {
        if (!SeatAndPotOk(*m, hand.seat, 0, "JCKH"))
            continue;
        // Adds the in-hand flag and keeps the seat's other state bits.
        m->SetPlayerState(hand.seat, m->GetPlayerState(hand.seat) | PS_IN_HAND);
        for (quint8 slot = 0; slot < 5; ++slot)
            m->SetPlayerCard(hand.seat, slot, hand.cards[slot]);
        if (Dialog())
            Dialog()->emit_UpdatePlayerCards(hand.seat);
    }
    for (const PotPackets::SJackpotWinner& winner : qAsConst(jckh.winners)) {
        if (!SeatAndPotOk(*m, winner.seat, 0, "JCKH"))
            continue;
        // Replaces the won money where a pot win adds to it, and leaves the stack alone.
        m->SetPlayerWonMoney(winner.seat, winner.amount);
        jackpot.amounts[winner.seat] = winner.amount;
        quint32 values[DealerValueCount] = {winner.amount};
        CreateDealerChatMessage(CMT_JACKPOT_HIT, winner.seat, values);
    }
    // Sent once, after all hands and winners are in, so the dialog gets the amounts of all seats
    // together.
    if (Dialog())
        Dialog()->emit_Jackpot(jackpot);
    return true;
}
