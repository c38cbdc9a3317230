#include "CoreResources.h"

#include <QtGlobal>

static void InitCoreForms()
{
    Q_INIT_RESOURCE(coredialogs);
    // The options pages' icons, rendered from their drawings by the build.
    Q_INIT_RESOURCE(optionsicons);
    // The designer pages' connection list and browser test page.
    Q_INIT_RESOURCE(designer);
}

namespace CoreResources {

void Init()
{
    static const bool s_bDone = (InitCoreForms(), true);
    Q_UNUSED(s_bDone)
}

} // namespace CoreResources
