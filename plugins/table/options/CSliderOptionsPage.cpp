/*
 * Gives the bet slider's options page its translated name and its icon; the shared template
 * creates, applies and finishes the form.
 */
#include "CSliderOptionsPage.h"

CSliderOptionsPage::CSliderOptionsPage(QObject* parent) : CTableOptionsPage(parent) {}

CSliderOptionsPage::~CSliderOptionsPage() = default;

QString CSliderOptionsPage::Name() const
{
    return TableOptionsPages::Translated(QStringLiteral("SLIDEROPTIONS"), QStringLiteral("SLIDERSETTINGS"));
}

QString CSliderOptionsPage::PageIcon() const
{
    return TableOptionsPages::Icon(QStringLiteral("options_page_slider"));
}
