#include "LobbyEnums.h"

#include <QQmlEngine>

void LobbyEnums::RegisterForQml()
{
    qmlRegisterUncreatableType<LobbyEnums>("LobbyEnums", 1, 0, "LobbyEnums",
                                           QStringLiteral("LobbyEnums only names the menu entries"));
}
