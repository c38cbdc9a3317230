#pragma once

#include "LobbyListRecords.h"

// The cached main information of sit-and-gos (see TableMainInfo).
namespace SNGMainInfo {
bool GetSNGMainInfo(quint32 sngID, _LL_SNG_MAIN_INFO& info);
quint32 GetTimestamp(quint32 sngID);
// Stores the first 60 characters of the name.
bool UpdateSNGMainInfo(const _LL_SNG_MAIN_INFO& info);
} // namespace SNGMainInfo
