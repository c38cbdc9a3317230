#include "CGeneralOptionsPage.h"

#include "CDynamicWidget.h"
#include "CGeneralOptionsDialogController.h"
#include "CGeneralOptionsDialogViewController.h"
#include "CTranslationItem.h"
#include "CoreResources.h"
#include "Pathes.h"

CGeneralOptionsPage::CGeneralOptionsPage(QObject* parent) : COptionsPage(parent)
{
    CoreResources::Init();
}

CGeneralOptionsPage::~CGeneralOptionsPage()
{
    delete m_pController.data();
}

QString CGeneralOptionsPage::Name() const
{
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

QWidget* CGeneralOptionsPage::CreatePage()
{
    delete m_pController.data();
    m_pController = new CGeneralOptionsDialogController(this);
    CUiViewController* pView = m_pController->GetView();
    return pView ? pView->GetDynamicWidget() : nullptr;
}

void CGeneralOptionsPage::Apply()
{
    if (m_pController)
        m_pController->Apply();
}

void CGeneralOptionsPage::Finish()
{
    delete m_pController.data();
}
