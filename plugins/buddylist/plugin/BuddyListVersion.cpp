/*
 * Defines the plug-in's strings; CBuddyListInterface reports strName as its own name.
 */
#include "BuddyListVersion.h"

namespace BuddyListVersion {
const QString strName = QStringLiteral("BuddyList");
const QString strVersion = QStringLiteral("11245");
const QString strVersionMain = QStringLiteral("11245");
const QString strVersionShared = QStringLiteral("11245");
} // namespace BuddyListVersion
