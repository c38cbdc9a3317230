#pragma once

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcLobby)
// What the lists and the players panel show, for the scripts that check the
// lobby against the local room and time it (off unless asked for with
// QT_LOGGING_RULES): a list's complete rows and the panel's players; each
// row that a reply filled.
Q_DECLARE_LOGGING_CATEGORY(lcLobbyLists)
Q_DECLARE_LOGGING_CATEGORY(lcLobbyRows)
// What the second-generation lobby's page shows (its items' places and
// texts) and the close confirmation it asks for, for the script that checks
// it against the local room (off unless asked for).
Q_DECLARE_LOGGING_CATEGORY(lcLobby2)
