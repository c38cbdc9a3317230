#include "Themes.h"

#include "CThemeCardBack.h"
#include "CThemeCardFaces.h"
#include "CThemeCartoonAvatars.h"
#include "CThemeChips.h"
#include "CThemeDealer.h"
#include "CThemeEmoticons.h"
#include "CThemeGeneral.h"
#include "CThemePokerTable.h"

namespace Themes {

CThemeContainer* General()
{
    static CThemeGeneral theme;
    return &theme;
}

CThemeContainer* PokerTable()
{
    static CThemePokerTable theme;
    return &theme;
}

CThemeContainer* Emoticons()
{
    static CThemeEmoticons theme;
    return &theme;
}

CThemeContainer* CartoonAvatars()
{
    static CThemeCartoonAvatars theme;
    return &theme;
}

CThemeContainer* Dealer()
{
    static CThemeDealer theme;
    return &theme;
}

CThemeContainer* CardFaces()
{
    static CThemeCardFaces theme;
    return &theme;
}

CThemeContainer* CardBack()
{
    static CThemeCardBack theme;
    return &theme;
}

CThemeContainer* Chips()
{
    static CThemeChips theme;
    return &theme;
}

void ReloadAll()
{
    General()->Reload();
    PokerTable()->Reload();
    Emoticons()->Reload();
    CartoonAvatars()->Reload();
    Dealer()->Reload();
    CardFaces()->Reload();
    CardBack()->Reload();
    Chips()->Reload();
}

} // namespace Themes
