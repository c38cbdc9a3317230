#include "CoreResources.h"

#include <QtGlobal>

static void InitCoreForms()
{
    Q_INIT_RESOURCE(coredialogs);
}

namespace CoreResources {

void Init()
{
    static const bool s_bDone = (InitCoreForms(), true);
    Q_UNUSED(s_bDone)
}

} // namespace CoreResources
