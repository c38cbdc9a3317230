#pragma once

#include <QtGlobal>

// What the floors below the table window ask of the floors above them. The
// engine and the parts that draw a table know no window, plug-in or dialog
// by its class; the one file that knows them all (plugin/TableComposition.cpp)
// answers here.
namespace TableComposition {

// Asked by the engine.

// Asked by the parts that draw a table.

} // namespace TableComposition
