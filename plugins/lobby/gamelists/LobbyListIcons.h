#pragma once

// The game lists' row icons, compiled into the lobby's library: the plug-in
// and the tests make them known once before a list draws a row.
class QString;

namespace LobbyListIcons {
void Init();
// The installed picture of a relative resource path, looked for once per
// path: every row of a list asks for the same few.
QString Path(const QString& relative);
}
