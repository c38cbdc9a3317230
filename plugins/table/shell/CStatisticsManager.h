#pragma once

#include "Singleton.h"

#include <QHash>
#include <QObject>

class CStatisticsModel;

// The session statistics models, one per table, made on first use.
class CStatisticsManager : public QObject
{
    Q_OBJECT
    KV_DECLARE_SINGLETON(CStatisticsManager)

public:
    CStatisticsModel* GetStatisticsModel(quint32 tableId);

private:
    CStatisticsManager();

    QHash<quint32, CStatisticsModel*> m_hModels; // children of the manager
};
