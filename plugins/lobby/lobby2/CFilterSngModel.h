#pragma once

#include "CLobbyFilterModel.h"

class CListSngItem;

// The filter of the sit-and-go list: buy-in steps and presets, status
// boxes, no table options; the list selection asks for every game and limit.
class CFilterSngModel : public CLobbyFilterModel
{
    Q_OBJECT

public:
    CFilterSngModel();
    ~CFilterSngModel() override;

    void LoadedFromStream() override;
    quint16 GetGameTypeFlags() override;
    quint16 GetLimitTypeFlags() override;
    const FilterConfig::SmallFilterData& GetSmallFilterData() const override;

    // One row of the list: true when it passes every test. The fee takes
    // no part.
    bool CheckSng(int maxPlayers, GlobalDefines::MoneyType money, GlobalDefines::GameType game,
                  GlobalDefines::LimitType limit, quint32 buyIn, quint8 status) const;
    // A row of the sit-and-go list: CheckSng on its fields. Defined beside
    // the list items.
    bool CheckItem(const CListSngItem* item) const;
};
