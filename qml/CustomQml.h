#pragma once

#include "dervel_global.h"

// The model types QML pages create and bind to, under "CppModels" 1.0.
namespace CustomQml {
// Called once by the program at start-up, before any QML display exists.
DERVEL_EXPORT void RegisterTypes();
} // namespace CustomQml
