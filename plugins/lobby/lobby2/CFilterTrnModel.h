#pragma once

#include "CLobbyFilterModel.h"

class CListTrnItem;

// The filter of the tournament list: as the sit-and-go filter (its steps
// and presets too) without any seat-count filter.
class CFilterTrnModel : public CLobbyFilterModel
{
    Q_OBJECT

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
    // A row of the tournament list: CheckTrn on its fields. Defined beside
    // the list items.
    bool CheckItem(const CListTrnItem* item) const;
};
