#pragma once

#include "Singleton.h"

#include <QHash>
#include <QObject>
#include <QPointer>

class CStatisticsModel;

// The session statistics models, one per table, made on first use. The
// manager owns them: a model goes when its table is left, when another
// model is moved onto its table, and with the manager.
class CStatisticsManager : public QObject
{
    Q_OBJECT
    KV_DECLARE_SINGLETON(CStatisticsManager)

public:
    ~CStatisticsManager() override;

    CStatisticsModel* GetStatisticsModel(quint32 tableId);
    bool HasStatisticsModel(quint32 tableId) const { return m_hModels.contains(tableId); }
    void DeleteStatisticsModel(quint32 tableId);
    // A tournament table change: the model of `from` goes on at `to`; a model
    // `to` already had is deleted, not left behind.
    void MoveStatisticsModel(quint32 to, quint32 from);

private:
    CStatisticsManager();

    QHash<quint32, QPointer<CStatisticsModel>> m_hModels;
};
