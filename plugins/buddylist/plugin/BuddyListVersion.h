#pragma once

#include <QString>

// The buddy-list plug-in's name and version strings.
namespace BuddyListVersion {
extern const QString strName;
extern const QString strVersion;
extern const QString strVersionMain;
extern const QString strVersionShared;
} // namespace BuddyListVersion
