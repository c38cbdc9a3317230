#pragma once

namespace CoreResources {
// Registers the core's compiled-in forms and icons. A static library's resources only
// come along when something names them; safe to call any number of times.
void Init();
} // namespace CoreResources
