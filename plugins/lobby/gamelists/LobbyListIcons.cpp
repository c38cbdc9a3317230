#include "LobbyListIcons.h"

#include <QtGlobal>

static void InitLobbyListIcons()
{
    Q_INIT_RESOURCE(lobbylisticons);
}

namespace LobbyListIcons {

void Init()
{
    static const bool s_bDone = (InitLobbyListIcons(), true);
    Q_UNUSED(s_bDone)
}

} // namespace LobbyListIcons
