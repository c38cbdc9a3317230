#pragma once

#include "CGame2To7.h"

// Five card draw: everything as deuce-to-seven.
class CGame5Card : public CGame2To7
{
public:
    CGame5Card(QObject* parent, CTableDialogController* controller, CGameModel* model);
};
