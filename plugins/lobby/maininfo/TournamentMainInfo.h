#pragma once

#include "LobbyListRecords.h"

// The cached main information of scheduled tournaments (see TableMainInfo).
namespace TournamentMainInfo {
bool GetTournMainInfo(quint32 tournamentID, _LL_TOURN_MAIN_INFO& info);
quint32 GetTimestamp(quint32 tournamentID);
bool UpdateTournMainInfo(const _LL_TOURN_MAIN_INFO& info);
} // namespace TournamentMainInfo
