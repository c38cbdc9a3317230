/*
 * Makes the menu enum usable from QML by registering its class.
 */
#include "LobbyEnums.h"

#include <QQmlEngine>

void LobbyEnums::RegisterForQml()
{
    qmlRegisterType<LobbyEnums>("LobbyEnums", 1, 0, "LobbyEnums");
}
