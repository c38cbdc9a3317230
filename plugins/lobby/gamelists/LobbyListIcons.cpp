/*
 * Registers the compiled-in icon resources once per process, and resolves relative picture paths
 * through a shared cache that keeps its entries until exit.
 */
#include "LobbyListIcons.h"

#include "Pathes.h"

#include <QHash>
#include <QString>
#include <QtGlobal>

// Stands outside the namespace because Q_INIT_RESOURCE cannot be used inside one.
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

QString Path(const QString& relative)
{
    static QHash<QString, QString> s_hFound;
    auto it = s_hFound.constFind(relative);
    if (it == s_hFound.constEnd())
        it = s_hFound.insert(relative, Pathes::ToCommonRes(relative, false));
    return it.value();
}

} // namespace LobbyListIcons
