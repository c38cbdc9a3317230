#pragma once

#include "CGameInterface.h"
#include "GlobalDefines.h"

// The common base of every game class and the home of the creation function.
// It adds no data and no behaviour of its own; the game classes declare no
// signals or slots, so all of them report the engine's meta-object.
class CGameFactory : public CGameInterface
{
public:
    CGameFactory(QObject* parent, CTableDialogController* controller, CGameModel* model);

    // The engine for a table's game type, with parent as its Qt parent; the
    // caller owns it. Null for a game type without a class (no bad beat
    // hold'em, 0, anything above 10): the caller then has no engine to feed
    // or call, and the table shows what its table information says.
    static CGameInterface* CreateGameInstance(GlobalDefines::GameType type, QObject* parent,
                                              CTableDialogController* dialog, CGameModel* model);

protected:
    // The game's cards per player and card display, set by every game's
    // constructor after its base's.
    void SetGameCards(quint8 maxPlayerCards);
};
