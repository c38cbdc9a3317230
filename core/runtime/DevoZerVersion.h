#pragma once

#include "Startup.h"

// Name and version of the main program as its windows show them.
namespace DevoZerVersion {
constexpr const char* strName = Startup::ApplicationName;
constexpr const char* strVersion = Startup::ApplicationVersion;
constexpr unsigned long ulVersion = 11245;
} // namespace DevoZerVersion
