#pragma once

// The game lists' row icons, compiled into the lobby's library: the plug-in
// and the tests make them known once before a list draws a row.
namespace LobbyListIcons {
void Init();
}
