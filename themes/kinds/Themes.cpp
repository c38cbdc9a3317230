/*
 * Describes each theme kind by a constant record of its name and pointers to the settings and
 * configuration members that serve it, and makes one container type per record. The accessors hand
 * out a single instance per kind as a base pointer, so callers depend on no concrete type.
 * ReloadAll goes through the same accessors and therefore also builds kinds not used before.
 */
#include "Themes.h"

#include "CThemeKind.h"

namespace ThemeKinds {

// The eight kinds, in the order of the accessors.
#define KV_THEME_KIND(Kind, name)                                                                                      \
    const SThemeKind Kind{QStringLiteral(name), &CSettingsBase::GetTheme##Kind, &CSettingsBase::SetTheme##Kind,        \
                          &CSettingsBase::signal_Theme##Kind##Changed, &CConfigBase::GetTheme##Kind};
// The first argument is pasted into member names: General yields GetThemeGeneral, SetThemeGeneral
// and signal_ThemeGeneralChanged, so its spelling must match theirs.
KV_THEME_KIND(General, "general")
KV_THEME_KIND(PokerTable, "pokertable")
KV_THEME_KIND(Emoticons, "emoticons")
KV_THEME_KIND(CartoonAvatars, "cartoonavatars")
KV_THEME_KIND(Dealer, "dealer")
KV_THEME_KIND(CardFaces, "cardfaces")
KV_THEME_KIND(CardBack, "cardback")
KV_THEME_KIND(Chips, "chips")
#undef KV_THEME_KIND

} // namespace ThemeKinds

using CThemeGeneral = CThemeKind<ThemeKinds::General>;
using CThemePokerTable = CThemeKind<ThemeKinds::PokerTable>;
using CThemeEmoticons = CThemeKind<ThemeKinds::Emoticons>;
using CThemeCartoonAvatars = CThemeKind<ThemeKinds::CartoonAvatars>;
using CThemeDealer = CThemeKind<ThemeKinds::Dealer>;
using CThemeCardFaces = CThemeKind<ThemeKinds::CardFaces>;
using CThemeCardBack = CThemeKind<ThemeKinds::CardBack>;
using CThemeChips = CThemeKind<ThemeKinds::Chips>;

namespace Themes {

// Each kind is built on first use, under the guard of function-local statics.
template <typename Kind> CThemeContainer* Instance()
{
    // Each instantiation has a static of its own; callers must not delete the pointer.
    static Kind theme;
    return &theme;
}

CThemeContainer* General()
{
    return Instance<CThemeGeneral>();
}

CThemeContainer* PokerTable()
{
    return Instance<CThemePokerTable>();
}

CThemeContainer* Emoticons()
{
    return Instance<CThemeEmoticons>();
}

CThemeContainer* CartoonAvatars()
{
    return Instance<CThemeCartoonAvatars>();
}

CThemeContainer* Dealer()
{
    return Instance<CThemeDealer>();
}

CThemeContainer* CardFaces()
{
    return Instance<CThemeCardFaces>();
}

CThemeContainer* CardBack()
{
    return Instance<CThemeCardBack>();
}

CThemeContainer* Chips()
{
    return Instance<CThemeChips>();
}

void ReloadAll()
{
    // A kind missing from this list is not reloaded.
    for (CThemeContainer* (*kind)() :
         {General, PokerTable, Emoticons, CartoonAvatars, Dealer, CardFaces, CardBack, Chips})
        kind()->Reload();
}

} // namespace Themes
