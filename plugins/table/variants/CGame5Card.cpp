/*
 * Reuses the deuce-to-seven table, refreshes the state once more after the base constructor, and
 * declines the winner's line before the base can rate it.
 */
#include "CGame5Card.h"

CGame5Card::CGame5Card(QObject* parent, CTableDialogController* controller, CGameModel* model)
    : CGame2To7(parent, controller, model)
{
    CGameBadugi::GameStateChanged();
}

bool CGame5Card::CreateCustomDealerChatMessage(GameDefines::ChatMessageType type, quint8 seat, quint32* values)
{
    if (type == GameDefines::CMT_WINS)
        return false;
    return CGame2To7::CreateCustomDealerChatMessage(type, seat, values);
}
