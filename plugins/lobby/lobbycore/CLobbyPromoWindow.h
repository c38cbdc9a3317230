#pragma once

#include "CPromoWindow.h"

// The lobby's promotion window: follows the promotion settings of the lobby
// data controller.
class CLobbyPromoWindow : public CPromoWindow
{
public:
    explicit CLobbyPromoWindow(QWidget* content, Fit fit = Fit::Now);
};
