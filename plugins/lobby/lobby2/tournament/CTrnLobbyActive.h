#pragma once

#include "CTrnLobbyActiveDataModel.h"
#include "Singleton.h"

// The tournament in focus, one per process: its model, and while the
// tournament is in play the request for its top players once a second.
class CTrnLobbyActive : public CTrnLobbyActiveDataModel
{
    Q_OBJECT
    KV_DECLARE_SINGLETON(CTrnLobbyActive)

public:
    ~CTrnLobbyActive() override;

    bool IsActive(quint32 id) const { return id == m_ulID; }
    // Takes the model of the id and lets go of the one before.
    void Init();
    // Runs the timer while the model is complete and in play.
    void UpdateTopPlayerTimer();
    void InitListCaching() {}

public slots:
    void slot_IDChanged(quint32 id);
    void slot_InitChanged(bool init);
    void slot_StatusChanged(quint8 status);
    void slot_TopPlayersTimer();

private:
    CTrnLobbyActive();
};

// Deletes at once: nothing of it may outlive the plug-in's shutdown.
void InstanceDelete(CTrnLobbyActive* pActive);
