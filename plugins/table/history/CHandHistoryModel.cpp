/*
 * Keeps one hand-history model per table in a function-local hash: GetInstance makes a table's
 * model on first request, the queries look it up without creating one, and DestroyInstance deletes
 * it. AppendHistory adds a hand, drops the oldest ones beyond MaxGames and only then signals the
 * change.
 */
#include "CHandHistoryModel.h"

#include <QHash>

#include <cstring>

namespace {

QHash<quint32, CHandHistoryModel*>& Instances()
{
    static QHash<quint32, CHandHistoryModel*> s_hInstances;
    return s_hInstances;
}

} // namespace

CHandHistoryModel* CHandHistoryModel::GetInstance(quint32 tableId)
{
    CHandHistoryModel*& rpModel = Instances()[tableId];
    if (!rpModel)
        rpModel = new CHandHistoryModel(tableId);
    return rpModel;
}

bool CHandHistoryModel::IsExisting(quint32 tableId)
{
    return Instances().value(tableId) != nullptr;
}

bool CHandHistoryModel::HasGames(quint32 tableId)
{
    const CHandHistoryModel* pModel = Instances().value(tableId);
    return pModel && !pModel->IsEmpty();
}

void CHandHistoryModel::DestroyInstance(quint32 tableId)
{
    delete Instances().take(tableId);
}

CHandHistoryModel::SHandHistoryGame CHandHistoryModel::EmptyGame()
{
    SHandHistoryGame game;
    std::memset(&game, 0, sizeof game);
    return game;
}

CHandHistoryModel::CHandHistoryModel(quint32 tableId) : m_ulTableID(tableId) {}

CHandHistoryModel::~CHandHistoryModel()
{
    // DestroyInstance has already taken the entry out when it deletes, so this matters for a model
    // deleted directly. The comparison keeps another model registered for the same table in place.
    if (Instances().value(m_ulTableID) == this)
        Instances().remove(m_ulTableID);
}

void CHandHistoryModel::AppendHistory(const SHandHistoryGame& record, const QString& text, unsigned int startTime,
                                      bool ownHand)
{
    m_lstGames.append(SGame{record, text, startTime, ownHand});
    while (m_lstGames.size() > MaxGames)
        m_lstGames.removeFirst();
    emit signal_GamesChanged();
}
