/*
 * Works out the texts and flags of a buy-in row at each read from its stored fields. Registration
 * is asked of the user object every time, so the row keeps no copy that could go stale.
 */
#include "CQMLBuyInItem.h"

#include "CUserInfo.h"
#include "GlobalsMoney.h"

CQMLBuyInItem::~CQMLBuyInItem() = default;

GlobalDefines::MoneyType CQMLBuyInItem::GetMoneyType() const
{
    return Globals::GetMoneyType(m_mtMoneyType);
}

QString CQMLBuyInItem::GetGameRoleTextKey() const
{
    return Globals::GetGameNameKey(m_eGameType);
}

QString CQMLBuyInItem::GetBuyInRoleText() const
{
    return QMLListTexts::BuyInText(m_mtMoneyType, m_mvBuyIn, m_mvFee, m_ullConfigBits);
}

bool CQMLBuyInItem::GetRegisteredRole() const
{
    const CUserInfo* pUser = CUserInfo::GetInstance();
    return pUser && pUser->IsLoggedIn() && pUser->IsInTournament(m_ulID);
}

bool CQMLBuyInItem::GameLess(const CQMLBuyInItem& a, const CQMLBuyInItem& b)
{
    // Rows equal in both game and limit compare false either way round, as a sort needs.
    if (a.m_eGameType != b.m_eGameType)
        return a.m_eGameType < b.m_eGameType;
    return a.GetLimitOrder() < b.GetLimitOrder();
}
