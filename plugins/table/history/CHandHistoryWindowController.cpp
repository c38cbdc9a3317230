#include "CHandHistoryWindowController.h"

#include "CHandHistoryModel.h"

#include <QHash>

namespace {

QHash<quint32, CHandHistoryWindowController*>& Instances()
{
    static QHash<quint32, CHandHistoryWindowController*> s_hInstances;
    return s_hInstances;
}

} // namespace

CHandHistoryWindowController* CHandHistoryWindowController::GetInstance(quint32 tableId)
{
    CHandHistoryWindowController*& rpController = Instances()[tableId];
    if (!rpController)
        rpController = new CHandHistoryWindowController(tableId);
    return rpController;
}

bool CHandHistoryWindowController::IsExisting(quint32 tableId)
{
    return Instances().value(tableId) != nullptr;
}

void CHandHistoryWindowController::DestroyInstance(quint32 tableId)
{
    delete Instances().take(tableId);
}

void CHandHistoryWindowController::DestroyInstances()
{
    const QList<CHandHistoryWindowController*> controllers = Instances().values();
    Instances().clear();
    qDeleteAll(controllers);
}

CHandHistoryWindowController::CHandHistoryWindowController(quint32 tableId) : m_ulTableID(tableId) {}

CHandHistoryWindowController::~CHandHistoryWindowController()
{
    if (Instances().value(m_ulTableID) == this)
        Instances().remove(m_ulTableID);
}

void CHandHistoryWindowController::ShowGameID(quint32 gameId)
{
    const CHandHistoryModel::SHandHistoryInfo* hand =
        CHandHistoryModel::GetInstance(m_ulTableID)->GetHandHistoryInfo(gameId, CHandHistoryModel::NT_None);
    if (!hand)
        return;
    m_ulSelectedGameID = hand->record.gameId;
    emit signal_ShowGame(m_ulSelectedGameID);
}
