#include "CGameInterface.h"
#include "CTableMainWindowController.h"

// The deal-me-out sub-menu acts on every open table at once.

namespace {

void OnAllTables(void (CGameInterface::*action)())
{
    for (quint32 table : CTableMainWindowController::TableIDs()) {
        // A table without an engine is skipped.
        if (CGameInterface* engine = CTableMainWindowController::GetInstance(table)->GetGameEngine())
            (engine->*action)();
    }
}

} // namespace

void CTableMainWindowController::DoDealMeOutOnAllTables()
{
    OnAllTables(&CGameInterface::DoDealMeOut);
}

void CTableMainWindowController::DoImBackOnAllTables()
{
    OnAllTables(&CGameInterface::DoImBack);
}
