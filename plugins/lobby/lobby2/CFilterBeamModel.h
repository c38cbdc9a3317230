#pragma once

#include "CFilterRinggameModel.h"

// The filter of the beam list: the ring-game filter under the "beam"
// section of the configuration, with the ring-game steps and presets.
class CFilterBeamModel : public CFilterRinggameModel
{
    Q_OBJECT

public:
    CFilterBeamModel();
    ~CFilterBeamModel() override;

    void LoadedFromStream() override;
};
