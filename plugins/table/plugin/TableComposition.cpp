// The one place that knows every floor of the table plug-in: it answers what
// the engine and the table's parts ask of the window and the plug-in.
#include "TableComposition.h"

#include "CHandHistorySaver.h"
#include "CTableMainWindowController.h"
#include "CTablePopupManager.h"
#include "CTableSounds.h"

#include <QPointer>

namespace TableComposition {

// Asked by the engine.

bool IsTableWindowExisting(quint32 tableId)
{
    return CTableMainWindowController::IsExisting(tableId);
}

void SendPacket(quint32 tableId, char* buffer, unsigned short length, bool needLogin)
{
    CTableMainWindowController::GetInstance(tableId)->SendPacket(buffer, length, needLogin);
}

void SendToServer(quint32 tableId, const char* group, const QByteArray& payload, bool needLogin)
{
    CTableMainWindowController::GetInstance(tableId)->SendToServer(group, payload, needLogin);
}

void RequestRebuy(quint32 tableId)
{
    CTableMainWindowController::GetInstance(tableId)->RequestRebuy();
}

void RotateMyPlayerTo(quint32 tableId, quint8 position)
{
    CTableMainWindowController::GetInstance(tableId)->RotateMyPlayerTo(position);
}

void TellLostSeat(quint32 tableId, const CTranslationItem* text, bool leave)
{
    // The box may close the table window.
    QPointer<CTableMainWindowController> window = CTableMainWindowController::GetInstance(tableId);
    if (text)
        window->ShowMessageBox(CTranslationItem(), *text);
    if (leave && window)
        window->RequestDisconnectFromTable("TRCS");
}

void UpdateTablePopup(quint32 tableId, quint32 dueTime)
{
    CTablePopupManager::GetInstance()->UpdateTable(tableId, dueTime);
}

void PlayTableSound(int sound, QWidget* widget)
{
    CTableSounds::GetInstance()->PlaySound(CTableSounds::TableSounds(sound), widget);
}

void PlayCongratulationsSound(QWidget* widget)
{
    CTableSounds::GetInstance()->PlaySound(CTableSounds::TS_CONGRATULATIONS, widget);
}

void SaveOwnHand(const CHandHistoryModel::SHandHistoryInfo& hand)
{
    if (CHandHistorySaver* saver = CHandHistorySaver::GetInstance())
        saver->Save(hand);
}

// Asked by the parts that draw a table.

} // namespace TableComposition
