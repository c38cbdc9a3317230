#pragma once

#include "dervel_global.h"

// The model types QML pages create and bind to, under "CppModels" 1.0.
namespace CustomQml {
// The theme folder a display's pages come from: "qml" for the first QML
// lobby, "qml2" for everything since.
enum EQmlType
{
    eQml = 0,
    eQml2 = 1
};


// Called once by the program at start-up, before any QML display exists.
DERVEL_EXPORT void RegisterTypes();
} // namespace CustomQml
