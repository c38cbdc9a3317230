#include "LobbyLog.h"

Q_LOGGING_CATEGORY(lcLobby, "kestrova.lobby")
