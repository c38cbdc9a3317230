/*
 * Describes the sound page to the options dialog through a translated name and category and two
 * icon paths, leaving the page's content to the controller type given to the base template.
 */
#include "CSoundOptionsPage.h"

#include "CSoundOptionsDialogController.h"
#include "CTranslationItem.h"
#include "CoreResources.h"
#include "Pathes.h"

namespace {
// Looks the key up afresh through a short-lived item, so no text is kept between calls.
QString Translated(const char* key)
{
    CTranslationItem item;
    item.SetTranslationKey(QLatin1String(key), QStringLiteral("CORE"));
    return item.GetTranslatedText();
}
} // namespace

CSoundOptionsPage::CSoundOptionsPage(QObject* parent) : CControlledOptionsPage(parent)
{
    // Runs only after the base constructor, which therefore cannot count on it.
    CoreResources::Init();
}

CSoundOptionsPage::~CSoundOptionsPage() = default;

QString CSoundOptionsPage::Name() const
{
    return Translated("OPTIONS_SOUNDSHEADER");
}

QString CSoundOptionsPage::Category() const
{
    // The sound page sits in the general category.
    return Translated("MENU_OPTIONS_GENERAL");
}

QString CSoundOptionsPage::CategoryIcon() const
{
    return Pathes::ToCommonRes(QStringLiteral("res/icon/options_category_general.png"), false);
}

QString CSoundOptionsPage::PageIcon() const
{
    return Pathes::ToCommonRes(QStringLiteral("res/icon/options_page_sound.png"), false);
}
