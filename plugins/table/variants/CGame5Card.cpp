#include "CGame5Card.h"

CGame5Card::CGame5Card(QObject* parent, CTableDialogController* controller, CGameModel* model)
    : CGame2To7(parent, controller, model)
{
    CGameBadugi::GameStateChanged();
}
