/*
 * Supplies the translated title and the icon of the general table options page; the controller
 * type is handed to the base template in the class declaration.
 */
#include "CGeneralTableOptionsPage.h"

CGeneralTableOptionsPage::CGeneralTableOptionsPage(QObject* parent) : CTableOptionsPage(parent) {}

CGeneralTableOptionsPage::~CGeneralTableOptionsPage() = default;

QString CGeneralTableOptionsPage::Name() const
{
    return TableOptionsPages::Translated(QStringLiteral("MENU_OPTIONS_GENERAL"), QStringLiteral("CORE"));
}

QString CGeneralTableOptionsPage::PageIcon() const
{
    return TableOptionsPages::Icon(QStringLiteral("options_page_tablegeneral"));
}
