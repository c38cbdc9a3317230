/*
 * Defines the connection code's log category, filtered by the name kv.connection.
 */
#include "ConnectionLog.h"

Q_LOGGING_CATEGORY(lcConnection, "kv.connection")
