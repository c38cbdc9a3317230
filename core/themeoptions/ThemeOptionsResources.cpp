/*
 * Registers the form and icon resources once, however often Ensure is called.
 */
#include "ThemeOptionsResources.h"

#include <QtGlobal>

// Kept at global scope because Q_INIT_RESOURCE cannot be used inside a namespace.
static void InitThemeOptionsResources()
{
    Q_INIT_RESOURCE(themeoptionsforms);
    Q_INIT_RESOURCE(themeoptionsicons);
}

namespace ThemeOptionsResources {
void Ensure()
{
    static const bool s_bDone = (InitThemeOptionsResources(), true);
    Q_UNUSED(s_bDone)
}
} // namespace ThemeOptionsResources
