// The one place that knows every floor of the table plug-in: it answers what
// the engine and the table's parts ask of the window and the plug-in.
#include "TableComposition.h"

namespace TableComposition {

} // namespace TableComposition
