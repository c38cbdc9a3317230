/*
 * Sets up the lobby filter of the sit-and-go list and tests one row's values against it. The
 * constructor names its configuration and stake range, fills the buy-in steps and then resets the
 * switches. CheckSng joins the base class's tests and stops at the first that fails.
 */
#include "CFilterSngModel.h"

CFilterSngModel::CFilterSngModel()
{
    InitConfig(QStringLiteral("sng"));
    SetStakeRangeType(QStringLiteral("SNG"));
    InitFilter(FilterConfig::GetBuyInEntriesList());
    CFilterSngModel::LoadedFromStream();
}

CFilterSngModel::~CFilterSngModel() = default;

void CFilterSngModel::LoadedFromStream()
{
    CLobbyFilterModel::LoadedFromStream();
    SetFilter(FilterConfig::GetBuyInEntriesList());
    // These follow the base call, so whatever it loaded for these five switches is overridden.
    for (ESwitch which : {ShowHideCAP, ShowHideNBB, ShowOnlyPrivate, ShowHideFull, ShowHideEmpty})
        SetSwitch(which, false);
    UpdateVisibility();
}

quint16 CFilterSngModel::GetGameTypeFlags()
{
    return 0x1F;
}

quint16 CFilterSngModel::GetLimitTypeFlags()
{
    return 0x1F;
}

const FilterConfig::SmallFilterData& CFilterSngModel::GetSmallFilterData() const
{
    return FilterConfig::GetSmallFilterSNG();
}

bool CFilterSngModel::CheckSng(int maxPlayers, GlobalDefines::MoneyType money, GlobalDefines::GameType game,
                               GlobalDefines::LimitType limit, quint32 buyIn, quint8 status) const
{
    return CheckMaxPlayers(maxPlayers) && CheckMoneyType(money) && CheckGameType(game) && CheckLimitType(limit) &&
           CheckBuyin(buyIn, money) && CheckTrnStatus(status);
}
