// Engine operations whose behaviour comes with the pot winners, the hand
// history and the tournament display. Until each lands here it does nothing
// beyond what the hand flow relies on: handlers refuse their packets.
// Whoever builds one of them moves it into a file of its own and deletes it
// here.

#include "CGameInterface.h"

using namespace GameDefines;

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
