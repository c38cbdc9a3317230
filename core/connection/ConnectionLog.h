#pragma once

#include <QLoggingCategory>

// Everything between the client and the game server: frames, sockets, hello.
Q_DECLARE_LOGGING_CATEGORY(lcConnection)
