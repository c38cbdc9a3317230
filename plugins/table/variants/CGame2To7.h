#pragma once

#include "CGameBadugi.h"

// Deuce-to-seven triple draw: five cards, the draws of badugi.
class CGame2To7 : public CGameBadugi
{
public:
    CGame2To7(QObject* parent, CTableDialogController* controller, CGameModel* model);

    GameDefines::CardDisplayType GetDefaultCardDisplayType() override;
};
