// Engine operations whose behaviour comes with the player packets, the pot
// winners, the buttons, the hand history and the tournament display. Until
// each lands here it does nothing beyond what the hand flow relies on:
// handlers refuse their packets. Whoever builds one of them moves it into a
// file of its own and deletes it here.

#include "CGameInterface.h"

using namespace GameDefines;

// Player packets.

bool CGameInterface::ProcessPlayerChangedState(const QByteArray& packet)
{
    Q_UNUSED(packet)
    return false;
}

bool CGameInterface::ProcessPlayerMove(const QByteArray& packet)
{
    Q_UNUSED(packet)
    return false;
}

bool CGameInterface::ProcessPlayerChangedDetails(const QByteArray& packet)
{
    Q_UNUSED(packet)
    return false;
}

bool CGameInterface::ProcessPlayerLostSeat(const QByteArray& packet)
{
    Q_UNUSED(packet)
    return false;
}

bool CGameInterface::ProcessPlayerMoveRequest(const QByteArray& packet)
{
    Q_UNUSED(packet)
    return false;
}

bool CGameInterface::ProcessPlayerMoveTimeChanged(const QByteArray& packet)
{
    Q_UNUSED(packet)
    return false;
}

bool CGameInterface::ProcessIsPlayerOnWaitingList(const QByteArray& packet)
{
    Q_UNUSED(packet)
    return false;
}

// Pot winners and jackpots.

bool CGameInterface::ProcessPotWinners(const QByteArray& packet)
{
    Q_UNUSED(packet)
    return false;
}

bool CGameInterface::ProcessNoBadBeatReturn(const QByteArray& packet)
{
    Q_UNUSED(packet)
    return false;
}

bool CGameInterface::ProcessJackpotHit(const QByteArray& packet)
{
    Q_UNUSED(packet)
    return false;
}

// Buttons, moves and the waiting list.

void CGameInterface::SetActionButtons() {}

void CGameInterface::SetPreActionButtons() {}

void CGameInterface::UpdateFoldAnyBet() {}

void CGameInterface::RequestIsPlayerOnWaitingList() {}

void CGameInterface::slot_ActionButtonClicked(ActionAreaType areaType, ActionButtonType buttonType, quint32 value)
{
    Q_UNUSED(areaType)
    Q_UNUSED(buttonType)
    Q_UNUSED(value)
}

void CGameInterface::slot_FoldAnyBetClicked() {}

void CGameInterface::slot_GameplayOptionClicked(ActionButtonType option, int on)
{
    Q_UNUSED(option)
    Q_UNUSED(on)
}

// Hand history.

void CGameInterface::CreateHandHistoryHeader() {}

void CGameInterface::WriteHandHistory() {}

// Tournament information, seat tooltips and the table popup.

void CGameInterface::UpdatePlayerToolTip(quint8 seat)
{
    Q_UNUSED(seat)
}

void CGameInterface::UpdateTournamentInfo() {}

void CGameInterface::UpdateTablePopup() {}

void CGameInterface::slot_TournamentClockCountdownChanged() {}

void CGameInterface::slot_StatsTextChanged() {}

// Turn countdown, auto-play and beam tables.

void CGameInterface::CheckBeamState() {}

void CGameInterface::slot_CurrentPlayerTimer() {}

void CGameInterface::slot_AutoPlayChanged() {}

void CGameInterface::slot_AutoPlayTimeout() {}
