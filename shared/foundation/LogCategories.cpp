/*
 * Defines the logging categories for packets, plug-ins and events, one each.
 */
#include "LogCategories.h"

Q_LOGGING_CATEGORY(lcPacket, "kestrova.packet")
Q_LOGGING_CATEGORY(lcPlugin, "kestrova.plugin")
Q_LOGGING_CATEGORY(lcEvent, "kestrova.event")
