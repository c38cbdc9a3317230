/*
 * Sets up the lobby filter of the tournament list and tests one row's values against it.
 * Construction and loading end in the same reset, which puts back the buy-in steps and turns off
 * the table switches. CheckTrn then stops at the first failing test.
 */
#include "CFilterTrnModel.h"

CFilterTrnModel::CFilterTrnModel()
{
    InitConfig(QStringLiteral("trn"));
    SetStakeRangeType(QStringLiteral("Tournament"));
    InitFilter(FilterConfig::GetBuyInEntriesList());
    CFilterTrnModel::LoadedFromStream();
}

CFilterTrnModel::~CFilterTrnModel() = default;

void CFilterTrnModel::LoadedFromStream()
{
    CLobbyFilterModel::LoadedFromStream();
    SetFilter(FilterConfig::GetBuyInEntriesList());
    for (ESwitch which : {ShowHideCAP, ShowHideNBB, ShowOnlyPrivate, ShowHideFull, ShowHideEmpty, ShowSeats10plus,
                          ShowSeats7to10, ShowSeats3to6, ShowSeatsHeadsUp})
        SetSwitch(which, false);
    // The four seat switches above are off, so the seat-count control goes with them; CheckTrn
    // takes no seat count either.
    m_PB_FilterSeatCount.SetVisible(false);
    UpdateVisibility();
}

quint16 CFilterTrnModel::GetGameTypeFlags()
{
    return 7;
}

quint16 CFilterTrnModel::GetLimitTypeFlags()
{
    return 7;
}

const FilterConfig::SmallFilterData& CFilterTrnModel::GetSmallFilterData() const
{
    return FilterConfig::GetSmallFilterSNG();
}

bool CFilterTrnModel::CheckTrn(GlobalDefines::MoneyType money, GlobalDefines::GameType game,
                               GlobalDefines::LimitType limit, quint32 buyIn, quint8 status) const
{
    return CheckMoneyType(money) && CheckGameType(game) && CheckLimitType(limit) && CheckBuyin(buyIn, money) &&
           CheckTrnStatus(status);
}
