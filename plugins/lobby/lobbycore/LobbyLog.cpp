/*
 * Defines the lobby's log categories; all but lcLobby start at warning level.
 */
#include "LobbyLog.h"

Q_LOGGING_CATEGORY(lcLobby, "kestrova.lobby")
Q_LOGGING_CATEGORY(lcLobbyLists, "kestrova.lobby.lists", QtWarningMsg)
Q_LOGGING_CATEGORY(lcLobbyRows, "kestrova.lobby.rows", QtWarningMsg)
Q_LOGGING_CATEGORY(lcLobby2, "kestrova.lobby2", QtWarningMsg)
