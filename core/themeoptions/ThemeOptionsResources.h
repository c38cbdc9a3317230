#pragma once

// The built-in form and the icons of the theme option pages live in this
// library's own resources, which a static library only brings along when
// something names them.
namespace ThemeOptionsResources {
void Ensure();
}
