#pragma once

#include "CTrnLobbyModel.h"

#include <QObject>
#include <QPointer>

// The tournament the second-generation lobby's tournament panel shows. A
// tournament chosen in a list becomes pending; the panel keeps showing the
// one before until the pending model holds its data, then switches in one
// step. The panel is a user of both models in the registry, and lets go of
// every model it no longer needs, so abandoned choices leave none behind.
class CTrnWidgetModel : public QObject
{
    Q_OBJECT
    Q_PROPERTY(CTrnLobbyModel* pModel READ GetModel NOTIFY signal_ModelChanged)

public:
    explicit CTrnWidgetModel(QObject* parent = nullptr);
    ~CTrnWidgetModel() override;

    void SetID(quint32 id);
    CTrnLobbyModel* GetModel() const { return m_pModel.data(); }
    CTrnLobbyModel* GetPendingModel() const { return m_pPending.data(); }

signals:
    void signal_ModelChanged();

public slots:
    void slot_InitChanged();

private:
    void DropPending();

    QPointer<CTrnLobbyModel> m_pModel;
    QPointer<CTrnLobbyModel> m_pPending;
};
