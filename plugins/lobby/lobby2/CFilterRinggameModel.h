#pragma once

#include "CLobbyFilterModel.h"

class CListRinggameItem;

// The filter of the cash-table list: blinds steps, the ring-game presets,
// no tournament status and no 10+ seat box.
class CFilterRinggameModel : public CLobbyFilterModel
{
    Q_OBJECT

public:
    CFilterRinggameModel();
    ~CFilterRinggameModel() override;

    void LoadedFromStream() override;
    const FilterConfig::SmallFilterData& GetSmallFilterData() const override;

    // One row of the list: true when it passes. The first failing test
    // decides; hide-full, hide-empty, CAP and NBB look at the boxes'
    // checked state alone.
    bool CheckTable(int maxPlayers, int currentPlayers, GlobalDefines::MoneyType money, GlobalDefines::GameType game,
                    GlobalDefines::LimitType limit, quint32 smallBlind, quint32 stakeLow, quint64 configBits) const;

    // A row of the ring-game or beam list: CheckTable on its fields.
    // Defined beside the list items, which know their fields.
    bool CheckItem(const CListRinggameItem* item) const;

    // The table's configuration bits the others pop-up hides.
    static constexpr quint64 CapBit = 0x100;
    static constexpr quint64 NoBadBeatBit = 0x40;
};
