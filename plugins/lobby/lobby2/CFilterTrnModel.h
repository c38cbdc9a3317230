#pragma once

#include "CLobbyFilterModel.h"

// The filter of the tournament list: as the sit-and-go filter (its steps
// and presets too) without any seat-count filter.
class CFilterTrnModel : public CLobbyFilterModel
{
public:
    CFilterTrnModel();
    ~CFilterTrnModel() override;

    void LoadedFromStream() override;
    quint16 GetGameTypeFlags() override;
    quint16 GetLimitTypeFlags() override;
    const FilterConfig::SmallFilterData& GetSmallFilterData() const override;

    // One row of the list: true when it passes every test.
    bool CheckTrn(GlobalDefines::MoneyType money, GlobalDefines::GameType game, GlobalDefines::LimitType limit,
                  quint32 buyIn, quint8 status) const;
};
