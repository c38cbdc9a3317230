/*
 * Sets the ring-game filter up a second time under the beam section, since the base constructor
 * has already run for the ringgame one.
 */
#include "CFilterBeamModel.h"

CFilterBeamModel::CFilterBeamModel()
{
    InitConfig(QStringLiteral("beam"));
    SetStakeRangeType(QStringLiteral("Ringgame"));
    InitFilter(FilterConfig::GetBlindsEntriesList());
    CFilterBeamModel::LoadedFromStream();
}

CFilterBeamModel::~CFilterBeamModel() = default;

void CFilterBeamModel::LoadedFromStream()
{
    CFilterRinggameModel::LoadedFromStream();
    SetFilter(FilterConfig::GetBlindsEntriesList());
    UpdateVisibility();
}
