#pragma once

#include "CGame2To7.h"

// Five card draw: everything as deuce-to-seven, but a high game: its
// winner's line is the engine's, named by the high hand.
class CGame5Card : public CGame2To7
{
public:
    CGame5Card(QObject* parent, CTableDialogController* controller, CGameModel* model);

    bool CreateCustomDealerChatMessage(GameDefines::ChatMessageType type, quint8 seat, quint32* values) override;
};
