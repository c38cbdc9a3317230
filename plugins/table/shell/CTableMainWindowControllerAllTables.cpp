#include "CGameInterface.h"
#include "CTableMainWindowController.h"

// The deal-me-out sub-menu acts on every open table at once.

void CTableMainWindowController::DoDealMeOutOnAllTables()
{
    for (quint32 table : TableIDs()) {
        if (CGameInterface* engine = GetInstance(table)->GetGameEngine())
            engine->DoDealMeOut();
    }
}

void CTableMainWindowController::DoImBackOnAllTables()
{
    for (quint32 table : TableIDs()) {
        if (CGameInterface* engine = GetInstance(table)->GetGameEngine())
            engine->DoImBack();
    }
}
