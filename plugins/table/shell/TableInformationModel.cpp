// The table built from a table information that was read whole: apart from
// the reader, which stays a plain function of the packet's bytes.
#include "TableInformation.h"

#include "CPlayerModel.h"
#include "EngineLog.h"

namespace TableInformation {

// Expects a record that Parse accepted: the counts are not tested again, the game code is handed
// over as a bare pointer to its bytes, and each exchange round is indexed by seat. The model is
// made with new and no pointer to it is kept here, so it is the caller's to delete.
CGameModel* BuildModel(const STable& t)
{
    auto* pModel = new CGameModel(t.ulTableID);
    pModel->SetTableID(t.ulTableID);
    pModel->SetTableName(t.strTableName);
    pModel->SetLimitType(t.cLimitType);
    pModel->SetTableType(t.cTableType);
    pModel->SetMoneyType(t.cMoneyType);
    pModel->SetGameType(t.gameCode.constData());
    pModel->SetGameState(t.usGameState);
    pModel->SetSeatCount(t.ucSeatCount);
    pModel->SetCurrentPlayer(t.ucCurrentPlayer);
    pModel->SetCurrentPlayerTime(t.ucCurrentPlayerTime);
    pModel->SetDealerChipPlayer(t.ucDealerChipPlayer);
    pModel->SetStakesLow(t.ulStakesLow);
    pModel->SetStakesHigh(t.ulStakesHigh);
    pModel->SetSmallBlind(t.ulSmallBlind);
    // The record has one field for small blind and ante, and one for big blind and bring-in, so
    // each value is set twice.
    pModel->SetAnte(t.ulSmallBlind);
    pModel->SetBigBlind(t.ulBigBlind);
    pModel->SetBringIn(t.ulBigBlind);
    pModel->SetGameID(t.ulGameID);
    pModel->SetMoveID(t.ulMoveID);
    for (int kind = 0; kind < CGameModel::MaxMoveTimes; ++kind)
        pModel->SetMoveTime(GameDefines::MoveTimeTypes(kind), t.aMoveTimes[kind]);
    pModel->SetMaxBets(t.ucMaxBets);
    pModel->SetCurrentBetsCount(quint8(t.currentBets.size()));
    for (int i = 0; i < t.currentBets.size(); ++i)
        pModel->SetCurrentBet(quint8(i), t.currentBets.at(i));
    for (int i = 0; i < t.tableCards.size(); ++i)
        pModel->SetTableCard(quint8(i), quint8(t.tableCards.at(i)));
    bool droppedPlayers = false;
    for (int seat = 0; seat < t.players.size(); ++seat) {
        const SPlayer& player = t.players.at(seat);
        // Records past the table's seats name seats it does not have.
        if (!pModel->IsValidSeat(quint8(seat))) {
            // Only a record with a nickname or a state other than 0 counts as a dropped player;
            // blank filler records past the last seat raise no warning. The flag gathers them into
            // one log line after the loop.
            droppedPlayers = droppedPlayers || !player.strNickname.isEmpty() || player.usState != 0;
            continue;
        }
        pModel->ResetPlayer(quint8(seat));
        // A seat without a nickname gets no player set, yet its money, state, bet and cards below
        // are still written.
        if (!player.strNickname.isEmpty()) {
            pModel->SetPlayer(quint8(seat), player.strNickname);
            if (CPlayerModel* pData = pModel->GetPlayer(quint8(seat))) {
                pData->SetInfoText(player.strInfoText);
                pData->SetSex(player.ucSex);
                pData->SetCartoonAvatar(player.usCartoonAvatar);
            }
        }
        pModel->SetPlayerMoney(quint8(seat), player.ulMoney);
        pModel->SetPlayerState(quint8(seat), player.usState);
        pModel->SetDefaultCartoonAvatar(quint8(seat), player.usDefaultCartoonAvatar);
        pModel->SetPlayerBet(quint8(seat), player.ulBet);
        for (int i = 0; i < player.cards.size(); ++i)
            pModel->SetPlayerCard(quint8(seat), quint8(i), quint8(player.cards.at(i)));
    }
    if (droppedPlayers)
        qCWarning(lcTableEngine) << "table information: players past its" << int(t.ucSeatCount) << "seats dropped";
    pModel->SetPotCount(quint8(t.potAmounts.size()));
    quint32 rake = 0;
    for (int i = 0; i < t.potAmounts.size(); ++i) {
        pModel->SetPot(quint8(i), t.potAmounts.at(i));
        // The model takes one rake for the table, so the pots' shares are added up: rakes of 5, 2
        // and 1 give 8.
        rake += t.potRakes.at(i);
    }
    pModel->SetRake(0);
    pModel->SetRake(rake);
    // A second pass, since whether a player sits is asked of the model, which has to have its
    // players and states from the loop above first.
    for (quint8 seat = 0; seat < CGameModel::MaxSeats; ++seat) {
        if (!pModel->IsPlayerSitting(seat))
            continue;
        CPlayerModel* pData = pModel->GetPlayer(seat);
        if (seat < t.ucSeatCount && pData) {
            pData->SetCustomAvatar(t.aCustomAvatars[seat]);
            pData->SetRating(t.aRatings[seat]);
        }
        // The packet orders the counts by round, then seat; the model is addressed by seat, then
        // round. A 2 at byte 3 of round 1 becomes two cards for seat 3 in round 1.
        for (int round = 0; round < t.exchangeRounds.size(); ++round)
            pModel->SetPlayerExchangeCardCount(seat, quint8(round), quint8(t.exchangeRounds.at(round).at(seat)));
        if (pData)
            pData->SetVipLevel(t.aVipLevels[seat]);
        pModel->SetPlayerBounty(seat, t.aBounties[seat]);
    }
    pModel->SetTableConfigBits(t.ulConfigBits);
    pModel->SetNBBCutoff(t.ulBadBeatCutoff);
    pModel->SetMaxBetCap(t.ulMaxBetCap);
    pModel->SetCurrentBetCap(t.ulCurrentBetCap);
    // The packet holds no burn card count, so it is derived from the game state: below 12 none, 12
    // gives 1, 13 gives 2 and anything higher 3. Without the flag the count is not set here.
    if (t.ulConfigBits & GameDefines::TC_BURN_CARDS) {
        const quint16 state = t.usGameState;
        pModel->SetBurnCardCount(state > 13 ? 3 : state == 13 ? 2 : state == 12 ? 1 : 0);
    }
    return pModel;
}

} // namespace TableInformation
