#include "CSoundOptionsPage.h"

#include "CDynamicWidget.h"
#include "CSoundOptionsDialogController.h"
#include "CTranslationItem.h"
#include "CUiViewController.h"
#include "CoreResources.h"
#include "Pathes.h"

namespace {
QString Translated(const char* key)
{
    CTranslationItem item;
    item.SetTranslationKey(QLatin1String(key), QStringLiteral("CORE"));
    return item.GetTranslatedText();
}
} // namespace

CSoundOptionsPage::CSoundOptionsPage(QObject* parent) : COptionsPage(parent)
{
    CoreResources::Init();
}

CSoundOptionsPage::~CSoundOptionsPage()
{
    delete m_pController.data();
}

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

QWidget* CSoundOptionsPage::CreatePage()
{
    delete m_pController.data();
    m_pController = new CSoundOptionsDialogController(this);
    CUiViewController* pView = m_pController->GetView();
    return pView ? pView->GetDynamicWidget() : nullptr;
}

void CSoundOptionsPage::Apply()
{
    if (m_pController)
        m_pController->Apply();
}

void CSoundOptionsPage::Finish()
{
    delete m_pController.data();
}
