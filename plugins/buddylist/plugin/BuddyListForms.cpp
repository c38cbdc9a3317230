/*
 * Registers the compiled-in resources, once, through a static that the first Init call sets.
 */
#include "BuddyListForms.h"

#include <QtGlobal>

// Kept outside the namespace because Q_INIT_RESOURCE cannot be used inside one.
static void InitFendrelForms()
{
    Q_INIT_RESOURCE(fendrel_forms);
    Q_INIT_RESOURCE(buddylisticons);
}

namespace BuddyListForms {
void Init()
{
    static const bool done = (InitFendrelForms(), true);
    Q_UNUSED(done)
}
} // namespace BuddyListForms
