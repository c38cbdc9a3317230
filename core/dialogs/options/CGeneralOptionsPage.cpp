/*
 * Gives the general options page its translated name, its category and its icon paths, which the
 * options dialog reads when it builds or renews its tree.
 */
#include "CGeneralOptionsPage.h"

#include "CGeneralOptionsDialogController.h"
#include "CTranslationItem.h"
#include "CoreResources.h"
#include "Pathes.h"

CGeneralOptionsPage::CGeneralOptionsPage(QObject* parent) : CControlledOptionsPage(parent)
{
    CoreResources::Init();
}

CGeneralOptionsPage::~CGeneralOptionsPage() = default;

QString CGeneralOptionsPage::Name() const
{
    // Looked up on every call rather than cached, so the dialog's text renewal asks for the
    // translation again.
    CTranslationItem item;
    item.SetTranslationKey(QStringLiteral("MENU_OPTIONS_GENERAL"), QStringLiteral("CORE"));
    return item.GetTranslatedText();
}

QString CGeneralOptionsPage::Category() const
{
    return Name();
}

QString CGeneralOptionsPage::CategoryIcon() const
{
    return Pathes::ToCommonRes(QStringLiteral("res/icon/options_category_general.png"), false);
}

QString CGeneralOptionsPage::PageIcon() const
{
    return Pathes::ToCommonRes(QStringLiteral("res/icon/options_page_general.png"), false);
}
