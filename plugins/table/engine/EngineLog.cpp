/*
 * Defines the logging category that the table engine's warnings go to.
 */
#include "EngineLog.h"

Q_LOGGING_CATEGORY(lcTableEngine, "kestrova.table.engine")
