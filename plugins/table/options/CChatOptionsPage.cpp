/*
 * Supplies the chat options page's translated title and its icon, while the CTableOptionsPage
 * template ties it to CChatOptionsController.
 */
#include "CChatOptionsPage.h"

CChatOptionsPage::CChatOptionsPage(QObject* parent) : CTableOptionsPage(parent) {}

CChatOptionsPage::~CChatOptionsPage() = default;

QString CChatOptionsPage::Name() const
{
    return TableOptionsPages::Translated(QStringLiteral("CHAT"), QStringLiteral("CORE"));
}

QString CChatOptionsPage::PageIcon() const
{
    return TableOptionsPages::Icon(QStringLiteral("options_page_chat"));
}
