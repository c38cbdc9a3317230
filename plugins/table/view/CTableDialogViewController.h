#pragma once

#include <QObject>

class CGameModel;

// Creates and drives the scene of one table. For now it only holds the game
// model that the table view hands to its elements, and relays rotations.
class CTableDialogViewController : public QObject
{
    Q_OBJECT

public:
    explicit CTableDialogViewController(QObject* parent = nullptr);
    ~CTableDialogViewController() override;

    // The table window keeps the model; it sets null before destroying it.
    void SetGameModel(CGameModel* model) { m_pGameModel = model; }
    CGameModel* GetGameModel() const { return m_pGameModel; }

signals:
    void signal_TableRotationChanged();

private:
    CGameModel* m_pGameModel = nullptr;
};
