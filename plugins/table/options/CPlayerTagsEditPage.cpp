/*
 * Supplies the title and icon of the player tags page and ties its creation to a login.
 */
#include "CPlayerTagsEditPage.h"

#include "CUserInfo.h"

CPlayerTagsEditPage::CPlayerTagsEditPage(QObject* parent) : CTableOptionsPage(parent) {}

CPlayerTagsEditPage::~CPlayerTagsEditPage() = default;

QString CPlayerTagsEditPage::Name() const
{
    // The room names this page the same in every language.
    return QStringLiteral("Player Tags");
}

QString CPlayerTagsEditPage::PageIcon() const
{
    return TableOptionsPages::Icon(QStringLiteral("options_page_playertags"));
}

// The login state is read on each call and not remembered, so the answer follows later logins and
// logouts.
bool CPlayerTagsEditPage::MayCreate() const
{
    return CUserInfo::GetInstance()->IsLoggedIn();
}
