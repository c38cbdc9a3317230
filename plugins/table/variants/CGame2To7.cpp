#include "CGame2To7.h"

CGame2To7::CGame2To7(QObject* parent, CTableDialogController* controller, CGameModel* model)
    : CGameBadugi(parent, controller, model)
{
    SetGameCards(5);
    GameStateChanged();
}

GameDefines::CardDisplayType CGame2To7::GetDefaultCardDisplayType()
{
    return GameDefines::CDT_FIVE_CARDS;
}
