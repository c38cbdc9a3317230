/*
 * Supplies the translated title and the icon of the preferred seat page; the controller type is
 * handed to the base template in the class declaration.
 */
#include "CPreferredSeatOptionsPage.h"

CPreferredSeatOptionsPage::CPreferredSeatOptionsPage(QObject* parent) : CTableOptionsPage(parent) {}

CPreferredSeatOptionsPage::~CPreferredSeatOptionsPage() = default;

QString CPreferredSeatOptionsPage::Name() const
{
    return TableOptionsPages::Translated(QStringLiteral("PREFERRED_SEAT"), QStringLiteral("CORE"));
}

QString CPreferredSeatOptionsPage::PageIcon() const
{
    return TableOptionsPages::Icon(QStringLiteral("options_page_preferredseat"));
}
