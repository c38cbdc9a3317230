#pragma once

#include "lumeth_global.h"

class CThemeContainer;

// The eight theme kinds, each built on first use and alive until the process
// ends; never null.
namespace Themes {
LUMETH_EXPORT CThemeContainer* General();
LUMETH_EXPORT CThemeContainer* PokerTable();
LUMETH_EXPORT CThemeContainer* Emoticons();
LUMETH_EXPORT CThemeContainer* CartoonAvatars();
LUMETH_EXPORT CThemeContainer* Dealer();
LUMETH_EXPORT CThemeContainer* CardFaces();
LUMETH_EXPORT CThemeContainer* CardBack();
LUMETH_EXPORT CThemeContainer* Chips();

// Every theme of every kind reads its config.xml again.
LUMETH_EXPORT void ReloadAll();
} // namespace Themes
