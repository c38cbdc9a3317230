/*
 * Registers the compiled-in forms on the first call of Init().
 */
#include "LobbyForms.h"

#include <QtGlobal>

// Stands outside the namespace because Q_INIT_RESOURCE cannot be used inside one.
static void InitSalvixForms()
{
    Q_INIT_RESOURCE(salvix_forms);
}

namespace LobbyForms {
void Init()
{
    static const bool done = (InitSalvixForms(), true);
    Q_UNUSED(done)
}
} // namespace LobbyForms
